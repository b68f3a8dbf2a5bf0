#pragma once

// The leave and occupational-health events with the monitor played by the test: the
// remuneration fixture's company and employees, the eSocial screen for its protocol
// consult, and builders of leaves, ASO records, exams, accidents and professionals.
#include "RemuneracaoMonitor.h"
#include "esocial/DMDados2.h"
#include "esocial/screens/GerarEsocial.h"
#include "platform/dataset/ClientDataSet.h"

#include <QLineEdit>
#include <QTimer>

namespace zuzaz::test {

class AfastamentoFixture : public Remuneracao {
protected:
    std::unique_ptr<TDados2> dados2;
    std::unique_ptr<TFR_GerarEsocial> tela;
    QTemporaryDir velmo;
    QByteArray velmoAnterior = qgetenv("VELMO_HOME");

    void SetUp() override
    {
        Remuneracao::SetUp();
        qputenv("VELMO_HOME", velmo.path().toLocal8Bit());
        TFR_GerarEsocial::intervaloEsperaMs = 1;
        TFR_GerarEsocial::tempoMaximoEsperaMs = 10000;
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        funcionario(8, QStringLiteral("BRUNO D'ÁVILA"));
        dados2 = std::make_unique<TDados2>(*dados);
        Dados2 = dados2.get();
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->PastaAcbr->setText(troca.pasta());
    }
    void TearDown() override
    {
        tela.reset();
        Dados2 = nullptr;
        dados2.reset();
        if (velmoAnterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", velmoAnterior);
        Remuneracao::TearDown();
    }
    // The monitor answers the screen's consult with this receipt (none: an answer without).
    void consultaResponde(const QString &recibo)
    {
        QTimer::singleShot(0, tela.get(), [this, recibo] {
            troca.escreve(QStringLiteral("SAI.TXT"),
                          recibo.isEmpty() ? QByteArray("Descrição=Em processamento\r\n")
                                           : (QStringLiteral("nrRecibo=") + recibo + QStringLiteral("\r\n")).toUtf8());
        });
    }
    std::function<void(const GravaJunto &)> consultaDaTela()
    {
        return [this](const GravaJunto &junto) { tela->ConsultaProtocolo(junto); };
    }
    // The send history of one event, on its last row, as the pages show it.
    void historico(const QString &arquivo)
    {
        ClientDataSet &c = *esocial->Controle_CDS;
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where ARQUIVO = '%1' order by CODIGO").arg(arquivo));
        c.open();
        c.last();
    }
    int afastamento(int matfun, const char *mesAno, const char *dataAft, const char *codAft, int empresa = 1)
    {
        return exec(QStringLiteral("INSERT INTO S_2230 (MATFUN, EMPRESA, MESANO, DATA_AFT, COD_AFT, TIPO_AFT, SIT_ES) "
                                   "VALUES (?, ?, ?, ?, ?, 'N', '0') RETURNING CODIGO"),
                    {matfun, empresa, QString::fromLatin1(mesAno), QDate::fromString(QString::fromLatin1(dataAft), Qt::ISODate),
                     QString::fromLatin1(codAft)})
            .rows[0][0]
            .toInt();
    }
    int medico(const char *nome, const char *orgao, const char *nr, const char *uf)
    {
        return exec(QStringLiteral("INSERT INTO MEDICOS (CPF, ORG_CLASSE, NOME, NR_ORGAO, UF_ORGAO, NIS) VALUES "
                                   "('52998224725', ?, ?, ?, ?, '12345678919') RETURNING CODIGO"),
                    {QString::fromLatin1(orgao), QString::fromUtf8(nome), QString::fromLatin1(nr),
                     QString::fromLatin1(uf)})
            .rows[0][0]
            .toInt();
    }
    QString coluna(const char *tabela, const char *col, int codigo)
    {
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(QLatin1String(col), QLatin1String(tabela)),
                                  {codigo});
        return v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
    }
};

} // namespace zuzaz::test
