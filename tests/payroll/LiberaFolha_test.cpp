// The release of a calculated month into the history on real Firebird: the history
// header and items, the lot and the provisions, the paid lot, the comparison with the
// month before when payments need authorisation, and the recalculation of a released
// employee.
#include "FolhaDoMesFixture.h"

#include "payroll/CalculoFolha.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "platform/db/Viagens.h"
#include "support/LinhasGravadas.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

class LiberacaoDaFolha : public FolhaDoMes {
public:
    std::unique_ptr<CalculoFolha> run;
    std::unique_ptr<LiberacaoFolha> libera;

    void SetUp() override
    {
        FolhaDoMes::SetUp();
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        abreLista();
        run = std::make_unique<CalculoFolha>(*dados, *calc);
        run->CalculaTodos();
        libera = std::make_unique<LiberacaoFolha>(*dados, *calc);
    }
    QString historico(int matfun, const char *colunas)
    {
        const auto r = exec(QStringLiteral("SELECT %1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 "
                                           "AND MESANO = '032026'")
                                .arg(QString::fromLatin1(colunas)),
                            {matfun});
        if (r.rows.empty())
            return QStringLiteral("(nenhum)");
        QStringList p;
        for (const QVariant &v : r.rows[0])
            p << (Currency::fromVariant(v) && v.userType() != QMetaType::LongLong && v.userType() != QMetaType::Int
                      ? Currency::fromVariant(v)->toBrazilianPlain(2)
                      : v.toString());
        return p.join(QLatin1Char(';'));
    }
};

TEST_F(LiberacaoDaFolha, ReleaseOneCopiesTheMonthWithLotAndProvisions)
{
    ASSERT_TRUE(vaiPara(1));
    prompter->answerConfirm(true);
    ASSERT_TRUE(libera->LiberaUm());
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Quer realmente Liberar este funcionário")});
    EXPECT_EQ(cabecalho(1).left(2), QStringLiteral("2;"));
    EXPECT_EQ(itens(1, 1, "RDEGERAL"), itens(1));
    // lot = the month; provisions on the FGTS base 3000: 11,11 % = 333,30; / 12 = 250; 40 % = 1200
    EXPECT_EQ(historico(1, "LOTE, STATUS, PROV_FER, PROV_DEC, MULTA_FGTS, DATINI, DATFIM"),
              QStringLiteral("3;2;333,30;250,00;1200,00;2026-03-01;2026-03-31"));
    EXPECT_EQ(historico(1, "BRUTO"), QStringLiteral("3000,00"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALREM FROM RDEGERAL WHERE MATFUN = 1 AND CODRDE = '101'")), moeda("3000"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALDES FROM RDEGERAL WHERE MATFUN = 1 AND CODRDE = '501'")),
              dinheiro(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = 1 AND CODRDE = '501'")));
    EXPECT_EQ(historico(2, "STATUS"), QStringLiteral("(nenhum)"));

    // a second release is refused; the calculation is refused too
    prompter->clear();
    EXPECT_FALSE(libera->LiberaUm());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Calculos deste funcionário já foi liberado")});
    prompter->clear();
    EXPECT_FALSE(run->CalculaUm());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Calculo deste funcionário já liberado")});
}

TEST_F(LiberacaoDaFolha, PaidLotSendsTheReleaseToLot99)
{
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LOTE, STATUS, LIQUIDO) "
                        "VALUES (50, 1, '032026', 3, 9, 100)"));
    // the same lot paid in another company does not count
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LOTE, STATUS, LIQUIDO) "
                        "VALUES (51, 2, '032026', 7, 9, 100)"));
    exec(QStringLiteral("UPDATE EMPRESA SET PAG_LOTE = 'S'"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET LOTE_PAGTO = 7 WHERE CODIGO = 2"));
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), 2);
    EXPECT_EQ(historico(1, "LOTE"), QStringLiteral("99"));
    EXPECT_EQ(historico(2, "LOTE"), QStringLiteral("7"));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Situação do Lote - 003 Não permite incluir novo funcionário \rpor isso - "
                                         "ANA Será incluso no lote 99")});
}

TEST_F(LiberacaoDaFolha, ReleaseAllPassesOverNegativeNetAndReleased)
{
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (2, 1, '032026', '530', 0, 1, 9000)"));
    abreLista();
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), 1);
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(cabecalho(2).left(2), QStringLiteral("0;"));
    EXPECT_EQ(historico(2, "STATUS"), QStringLiteral("(nenhum)"));
    ASSERT_TRUE(vaiPara(2));
    EXPECT_FALSE(libera->LiberaUm());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Líquido negativo")});
}

TEST_F(LiberacaoDaFolha, FineDivisorZeroIsRefusedBeforeWriting)
{
    exec(QStringLiteral("UPDATE EMPRESA SET DIV_MULTAFGTS = 0"));
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), 0);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Liberação interrompida no funcionário 1 - ANA:")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE STATUS <> 0")).toInt(), 0);
}

TEST_F(LiberacaoDaFolha, ChangedGrossWaitsForAuthorisation)
{
    parametro("AUT_PAG", "S");
    // February paid 2500 of salary
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, STATUS) VALUES (1, 1, '022026', 0, 9)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (1, 1, '022026', '101', 0, 2500)"));
    // Bruno's February was the same as March: no comparison
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, STATUS) VALUES (2, 1, '022026', 0, 9)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (2, 1, '022026', '101', 0, 3000)"));
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), 2);
    EXPECT_EQ(historico(1, "STATUS"), QStringLiteral("3"));
    EXPECT_EQ(historico(2, "STATUS"), QStringLiteral("2"));
    EXPECT_EQ(cabecalho(1).left(2), QStringLiteral("2;"));
    const auto fl = exec(QStringLiteral("SELECT MATFUN, VL_ANT, VL_ATU, DIFERENCA FROM FLCOMP"));
    ASSERT_EQ(fl.rows.size(), 1u);
    EXPECT_EQ(fl.rows[0][0].toInt(), 1);
    EXPECT_EQ(*Currency::fromVariant(fl.rows[0][1]), moeda("2500"));
    EXPECT_EQ(*Currency::fromVariant(fl.rows[0][3]), moeda("500"));
    const auto rd = exec(QStringLiteral("SELECT CODRDE, VL_ANT, VL_ATU, DIFERENCA FROM RDCOMP"));
    ASSERT_EQ(rd.rows.size(), 1u);
    EXPECT_EQ(rd.rows[0][0].toString(), QStringLiteral("101"));
    EXPECT_EQ(*Currency::fromVariant(rd.rows[0][3]), moeda("500"));
}

TEST_F(LiberacaoDaFolha, RecalculationUndoesTheReleaseUnlessPaid)
{
    prompter->answerConfirm(true);
    ASSERT_EQ(libera->LiberaTodos(), 2);

    // Ana's payment was confirmed by the bank: refused, nothing changes
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 9 WHERE MATFUN = 1"));
    abreLista();
    ASSERT_TRUE(vaiPara(1));
    prompter->clear();
    EXPECT_FALSE(libera->Recalcular());
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Pagamento deste funcionário já foi confirmado: não é possível recalcular")});
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(historico(1, "STATUS"), QStringLiteral("9"));
    EXPECT_EQ(cabecalho(1).left(2), QStringLiteral("2;"));

    // Bruno's is only to pay: his history goes and he can be calculated again
    ASSERT_TRUE(vaiPara(2));
    prompter->clear();
    prompter->answerConfirm(true);
    EXPECT_TRUE(libera->Recalcular());
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Tem Certeza que quer recalcular...")});
    EXPECT_EQ(historico(2, "STATUS"), QStringLiteral("(nenhum)"));
    EXPECT_TRUE(itens(2, 1, "RDEGERAL").isEmpty());
    EXPECT_EQ(cabecalho(2).left(2), QStringLiteral("0;"));
    EXPECT_TRUE(run->CalculaUm());
}

// Many employees, each with something of his own: hand items on some, on one code and kind
// two items of different types (the history keeps the last by type), a complementary item
// (never copied), an accounting account on the salary's code, and lots of their own, one
// of them paid.
class LiberacaoDeMuitos : public LiberacaoDaFolha {
public:
    static constexpr int Total = 30;

    void SetUp() override
    {
        LiberacaoDaFolha::SetUp();
        for (int m = 3; m <= Total; ++m)
            empregado(m, QStringLiteral("FUNCIONÁRIO %1").arg(m), QStringLiteral("3%1").arg(m, 10, 10, QLatin1Char('0')));
        exec(QStringLiteral("UPDATE EMPRESA SET PAG_LOTE = 'S'"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET LOTE_PAGTO = 7 WHERE MOD(CODIGO, 3) = 0"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET LOTE_PAGTO = 5 WHERE MOD(CODIGO, 5) = 0 AND MOD(CODIGO, 3) <> 0"));
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LOTE, STATUS, LIQUIDO) "
                            "VALUES (900, 1, '032026', 7, 9, 100)"));
        exec(QStringLiteral("UPDATE TABREMDESC SET CTACONTABIL = '3.1.01' WHERE CODIGO = '101' AND EMPRESA = 1"));
        exec(QStringLiteral("DELETE FROM RDEMES"));
        exec(QStringLiteral("DELETE FROM FOLMES"));
        PreparaMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
        for (int m = 2; m <= Total; m += 4)
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS, "
                                "INCIRRF, INCFGTS) VALUES (?, 1, '032026', '150', 0, 1, ?, 'S', 'S', 'S')"),
                 {m, 100 + m});
        abreLista();
        run->CalculaTodos();
        for (int m = 4; m <= Total; m += 7) {
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                                "VALUES (?, 1, '032026', '101', 0, 2, 10)"),
                 {m});
            exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                                "VALUES (?, 1, '032026', '109', 9, 0, 77)"),
                 {m});
        }
        abreLista();
    }
    // Every history row of the month, every column, in key order.
    QStringList historicoInteiro()
    {
        QStringList out;
        for (const char *sql : {"SELECT * FROM FOLGERAL WHERE MESANO = '032026' ORDER BY EMPRESA, MATFUN",
                                "SELECT * FROM RDEGERAL WHERE MESANO = '032026' ORDER BY EMPRESA, MATFUN, CODRDE, TIPORDE"})
            for (const auto &r : exec(QString::fromLatin1(sql)).rows) {
                QStringList l;
                for (const QVariant &v : r)
                    l << test::textoExato(v);
                out << l.join(QLatin1Char('|'));
            }
        return out;
    }
    int conta(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return valor(sql, params).toInt();
    }
};

// The run reads ahead and holds its writes; releasing the employees one at a time goes
// statement by statement. Both leave the same history, column by column.
TEST_F(LiberacaoDeMuitos, ReleaseAllStoresWhatReleasingOneByOneStores)
{
    prompter->answerConfirm(true);
    ASSERT_EQ(libera->LiberaTodos(), Total);
    const QStringList todos = historicoInteiro();
    const QStringList avisos = prompter->messages();
    // lot 7 was paid: its ten employees went to lot 99, each told
    EXPECT_EQ(avisos.size(), 10);
    EXPECT_EQ(historico(3, "LOTE"), QStringLiteral("99"));
    EXPECT_EQ(historico(5, "LOTE"), QStringLiteral("5"));
    EXPECT_EQ(historico(1, "LOTE"), QStringLiteral("3"));
    // the salary's two items of employee 4: the one of the last type; the complementary one left out
    const auto r = exec(QStringLiteral("SELECT TIPO, VALOR, CTA_CONTABIL FROM RDEGERAL WHERE MATFUN = 4 AND "
                                       "CODRDE = '101' AND MESANO = '032026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(*Currency::fromVariant(r.rows[0][1]), moeda("10"));
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("3.1.01"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE TIPORDE = 9")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '032026' AND STATUS = 2")), Total);

    for (int m = 1; m <= Total; ++m) {
        abreLista();
        ASSERT_TRUE(vaiPara(m));
        prompter->answerConfirm(true);
        ASSERT_TRUE(libera->Recalcular()) << m;
    }
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL")), 0);
    prompter->clear();
    for (int m = 1; m <= Total; ++m) {
        abreLista();
        ASSERT_TRUE(vaiPara(m));
        prompter->answerConfirm(true);
        ASSERT_TRUE(libera->LiberaUm()) << m;
    }
    EXPECT_EQ(historicoInteiro(), todos);
    EXPECT_EQ(prompter->messages(), avisos);
}

// The headers, registry rows and items of the run's employees are read a block at a time,
// and each employee's writes go with his commit: about three round trips for him (start,
// writes, commit) where each read and each row went on its own before (24 here).
TEST_F(LiberacaoDeMuitos, ReleaseAllInFewRoundTripsPerEmployee)
{
    prompter->answerConfirm(true);
    const long antes = db::viagensAoBanco();
    ASSERT_EQ(libera->LiberaTodos(), Total);
    const double viagens = double(db::viagensAoBanco() - antes) / Total;
    EXPECT_LE(viagens, 5.0) << viagens;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '032026' AND MATFUN <> 900")), Total);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '032026' AND STATUS = 2")), Total);
    // the list is whole again, on its first row
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), Total);
    EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
}

// Whether a lot was paid is asked by the lot's own key: the month's history headers already
// released (600 of other employees here, to pay) are not read for each block of the run, so
// what the run reads of the history does not grow with what the month already holds. The
// paid lot still sends its employees to lot 99.
TEST_F(LiberacaoDeMuitos, ReleaseAllDoesNotReadTheMonthsOtherHistoryHeaders)
{
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 1600) DO BEGIN "
                        "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LOTE, STATUS, LIQUIDO) "
                        "VALUES (:I, 1, '032026', 3, 2, 100); I = I + 1; END END"));
    // the history headers this connection has read so far
    const auto lidas = [this] {
        return valor(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS), 0) "
                                    "FROM MON$TABLE_STATS t JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = "
                                    "t.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
                                    "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME = 'FOLGERAL'"))
            .toLongLong();
    };
    prompter->answerConfirm(true);
    const qlonglong antes = lidas();
    ASSERT_EQ(libera->LiberaTodos(), Total);
    const qlonglong leituras = lidas() - antes;
    // each employee's own header (written, totalled) and the paid lot's header for those of lot 7
    EXPECT_LT(leituras, 10 * Total) << leituras;
    EXPECT_EQ(prompter->messages().size(), 10);
    EXPECT_EQ(historico(3, "LOTE"), QStringLiteral("99"));
    EXPECT_EQ(historico(1, "LOTE"), QStringLiteral("3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '032026' AND LOTE = 3")), 600 + 16);
}

// The database refuses a history item of the seventh employee, the last of his writes held
// to his commit: he stays as he was, those before him stay released, the run stops there
// and names him; once the cause is gone, the run goes on from him.
TEST_F(LiberacaoDeMuitos, RefusalOnTheSeventhLeavesHimAsHeWasAndTheSixBeforeReleased)
{
    const QString cabecalho7 = cabecalho(7);
    exec(QStringLiteral("CREATE EXCEPTION E_HISTORICO 'Item recusado pelo banco'"));
    exec(QStringLiteral("CREATE TRIGGER RDEGERAL_RECUSA FOR RDEGERAL ACTIVE BEFORE INSERT POSITION 10 AS BEGIN "
                        "IF (NEW.MATFUN = 7 AND NEW.CODRDE = '501') THEN EXCEPTION E_HISTORICO; END"));
    abreLista();
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), 6);
    for (int m = 1; m <= 6; ++m) {
        EXPECT_EQ(cabecalho(m).left(2), QStringLiteral("2;")) << m;
        EXPECT_EQ(historico(m, "STATUS"), QStringLiteral("2")) << m;
        EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = ?"), {m}), 0) << m;
    }
    EXPECT_EQ(cabecalho(7), cabecalho7);
    EXPECT_EQ(historico(7, "STATUS"), QStringLiteral("(nenhum)"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 7")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN > 7 AND MATFUN <> 900")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE STATUS <> 0")), 6);
    ASSERT_FALSE(prompter->messages().isEmpty());
    const QString ultima = prompter->messages().last();
    EXPECT_TRUE(ultima.startsWith(QStringLiteral("Liberação interrompida no funcionário 7 - FUNCIONÁRIO 7:\n")))
        << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("RDEGERAL_RECUSA"))) << ultima.toStdString();
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), Total);

    exec(QStringLiteral("DROP TRIGGER RDEGERAL_RECUSA"));
    prompter->clear();
    prompter->answerConfirm(true);
    EXPECT_EQ(libera->LiberaTodos(), Total - 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE STATUS = 2")), Total);
}

} // namespace

