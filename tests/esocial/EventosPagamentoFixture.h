#pragma once

// The payment, closing and termination sends with the monitor played by the test: the
// remuneration fixture's company, plus vacation receipts, terminations with their pay
// items, notices, a health plan and its dependants, and the screen's consult as a fake
// that records the receipt in the log row.
#include "RemuneracaoMonitor.h"
#include "esocial/screens/GerarEsocial.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz::test {

class EventosPagamento : public Remuneracao {
protected:
    int validacoes = 0;
    bool reciboNaConsulta = true;

    void SetUp() override
    {
        Remuneracao::SetUp();
        exec(QStringLiteral("UPDATE TABPARAMETROS SET DEDDEP = 189.59 WHERE NUMERO = 1"));
        exec(QStringLiteral("UPDATE EMPRESA SET IND_SIMPLES = 1 WHERE CODIGO = 1"));
        rubrica("133", "FÉRIAS", "ZZ133", "TAB01");
        rubrica("121", "1/3 FÉRIAS", "ZZ121", "TAB01");
        rubrica("507", "FALTAS", "ZZ507", "TAB01");
        rubrica("540", "PLANO DE SAÚDE", "ZZ540", "TAB01");
    }
    // The screen's consult: the receipt and situation of the log row just written.
    std::function<void()> consultaFalsa()
    {
        return [this] {
            ++consultas;
            ClientDataSet &c = *esocial->Controle_CDS;
            if (!reciboNaConsulta || !c.active() || c.isEmpty())
                return;
            const int codigo = int(c.fieldByName(QStringLiteral("CODIGO")).asInteger());
            const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
            estadoESocial().wRecibo = QStringLiteral("1.1.00000000%1").arg(900 + codigo);
            estadoESocial().wSituacao = situacaoConsulta(arquivo);
            exec(QStringLiteral("UPDATE ES_CONTROLE SET RECIBO = ?, SIT_ES = ? WHERE CODIGO = ?"),
                 {estadoESocial().wRecibo, estadoESocial().wSituacao, codigo});
            c.refresh();
            c.last();
        };
    }
    std::function<bool()> validaContando()
    {
        return [this] { return ++validacoes > 0; };
    }
    void recibo(int matfun, const QString &inig01, const char *liq1, const char *liq2, const char *ir1,
                const char *ir2, int dias = 20)
    {
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, DIAS01, IDEPG_ES, SIT_ES) "
                            "VALUES (?, 1, ?, ?, ?, 'FER072026', '0')"),
             {matfun, QDate::fromString(inig01, Qt::ISODate), QStringLiteral("072026"), dias});
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (?, 1, ?, '133', 20, 1600, 0)"),
             {matfun, QDate::fromString(inig01, Qt::ISODate)});
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (?, 1, ?, '121', 0, 533.33, 0)"),
             {matfun, QDate::fromString(inig01, Qt::ISODate)});
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (?, 1, ?, '501', 9, 180.5, 0)"),
             {matfun, QDate::fromString(inig01, Qt::ISODate)});
        // the net and tax as the receipt holds them, set after the items' totals
        exec(QStringLiteral("UPDATE RECFER SET LIQU01 = ?, LIQU02 = ?, IRRF01 = ?, IRRF02 = ? WHERE MATFUN = ? "
                            "AND EMPRESA = 1 AND INIG01 = ?"),
             {QString::fromLatin1(liq1), QString::fromLatin1(liq2), QString::fromLatin1(ir1), QString::fromLatin1(ir2),
              matfun, QDate::fromString(inig01, Qt::ISODate)});
    }
    // A termination of May 2026 (reason 02) with the net and tax given, after its items.
    void rescisao(int matfun, const char *liquido, const char *irrf, const QString &sitEs = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO TABOCO (CODIGO, DESCRICAO, COD_ES) VALUES (31, 'DISPENSA SEM JUSTA CAUSA', "
                            "'02')"));
        exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, CODAFT, DATA_PAG_VERBAS, "
                            "SIT_ES, IDEPG_ES, NRREC_ES) VALUES (?, 1, 1, '052026', '2026-05-20', 31, '2026-05-30', ?, "
                            "'052026', '1.2.0000000000777')"),
             {matfun, sitEs});
        exec(QStringLiteral("UPDATE RESCISOES SET LIQUIDO = ?, IRRF = ? WHERE CODIGO = ? AND EMPRESA = 1"),
             {QString::fromLatin1(liquido), QString::fromLatin1(irrf), matfun});
    }
    void verba(int matfun, const char *codigo, const char *quant, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, QUANT, VALOR, MESANO) "
                            "VALUES (?, 1, 1, ?, 0, ?, ?, '052026')"),
             {matfun, QString::fromLatin1(codigo), QString::fromLatin1(quant), QString::fromLatin1(valor)});
    }
    void aviso(int matfun)
    {
        exec(QStringLiteral("INSERT INTO RESCISAO_AVISO (MATFUN, EMPRESA, DATA_AVISO, DATA_SAIDA, TIPO, OBS_AVISO) "
                            "VALUES (?, 1, '2026-04-20', '2026-05-20', '2', 'AVISO INDENIZADO')"),
             {matfun});
    }
    QString rescisoes(int matfun, const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = 1 AND VIARES = 1")
                          .arg(QLatin1String(coluna)),
                      {matfun})
            .toString()
            .trimmed();
    }
};

} // namespace zuzaz::test
