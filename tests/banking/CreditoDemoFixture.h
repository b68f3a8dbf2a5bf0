#pragma once

// The demo client's December calculated and released as a clerk would, ready to be
// credited: shared by the credit engine's tests and the credit screen's.
#include "banking/CreditoConta.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Schema.h"
#include "support/Golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuzaz::test {

class CreditoDemo : public test::ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo_folha"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.MesAno = QStringLiteral("122026");
        s.MesAnterior = QStringLiteral("112026");
        s.NumTabParametros = valor(QStringLiteral("SELECT TABPARAMETROS FROM EMPRESA WHERE CODIGO = 1")).toInt();
        s.NumTabSalarios = 1;
        s.NivelUsuario = 9;
        ClientDataSet &fol = *dados->CDS_FolMes;
        PreparaMes(dados->TOLV.connection(), 1, s.MesAno);
        fol.paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        fol.open();
        fol.setIndexFieldNames(QStringLiteral("MATFUN"));
        CalculoFolha run(*dados, *calc);
        ASSERT_FALSE(run.CalculaTodos().interrompido);
        LiberacaoFolha libera(*dados, *calc);
        prompter->answerConfirm(true);
        ASSERT_EQ(libera.LiberaTodos(), 19);
        prompter->clear();
    }

    db::Connection &con() { return dados->TOLV.connection(); }

    // Every released row of the batch marked, as "Todos" / "Marcar" does.
    PedidoCredito pedido()
    {
        PedidoCredito p;
        p.empresa = 1;
        p.mesAno = QStringLiteral("122026");
        p.lote = 12;
        p.banco = QStringLiteral("237");
        for (const auto &l : exec(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE MESANO = '122026'")).rows)
            p.marcados << l[0].toInt();
        p.sequencia = 1;
        p.dataCredito = QDate(2026, 12, 30);
        p.pasta = pasta.path();
        p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("BANCO BRADESCO S.A."), p.mesAno, p.lote);
        return p;
    }
    static RemessaCNAB240::Relogio relogio()
    {
        return [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15, 0)); };
    }
    QString estado()
    {
        QStringList r;
        for (const auto &l : exec(QStringLiteral("SELECT MATFUN, STATUS, REMERSSA FROM FOLGERAL WHERE MESANO = '122026' "
                                                 "ORDER BY MATFUN")).rows)
            r << QStringLiteral("%1:%2:%3").arg(l[0].toString(), l[1].toString(), l[2].toString());
        r << valor(QStringLiteral("SELECT ARQUIVO FROM BANCOS WHERE CODIGO = '237'")).toString();
        r << valor(QStringLiteral("SELECT COUNT(*) FROM LOTE_DOCPAG")).toString();
        return r.join(QLatin1Char(' '));
    }
    Currency liquido(int matFun)
    {
        return *Currency::fromVariant(
            valor(QStringLiteral("SELECT LIQUIDO FROM FOLGERAL WHERE MATFUN = ? AND MESANO = '122026'"), {matFun}));
    }
};

} // namespace zuzaz::test
