// The released payroll of the report module: the user's sector selection, the contract
// types ticked, the company, the joins that must not lose a row, the totals and the items.
#include "RelatorioFixture.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

TEST_F(Relatorio, ZuzazKeepsOnlyTickedSectorsAndContractsOfTheCompany)
{
    ClientDataSet &z = abreZuzaz();
    // BRUNO's sector and CARLA's contract are unticked; company 2's employee 1 and the
    // November row of ANA are other selections.
    EXPECT_EQ(inteiros(z, QStringLiteral("MATFUN")), (QList<qint64>{1, 4, 5}));
    EXPECT_EQ(relat->TOTAL(), dinheiro("6285.43"));
    EXPECT_EQ(relat->TBRUTO(), dinheiro("6929.30"));
    EXPECT_EQ(relat->TDESC(), dinheiro("643.87"));

    // Another user's selection is his own.
    abreZuzaz(4);
    EXPECT_EQ(inteiros(z, QStringLiteral("MATFUN")), (QList<qint64>{2}));
    EXPECT_EQ(relat->TOTAL(), dinheiro("9999.99"));
}

TEST_F(Relatorio, ZuzazTotalsFollowTheFilter)
{
    ClientDataSet &z = abreZuzaz();
    z.setFilter(QStringLiteral("CODSET = '002001001'"));
    z.setFiltered(true);
    EXPECT_EQ(z.recordCount(), 2);
    EXPECT_EQ(relat->TOTAL(), dinheiro("4127.41"));
    EXPECT_EQ(relat->TBRUTO(), dinheiro("4583.63"));
    EXPECT_EQ(relat->TDESC(), dinheiro("456.22"));
    z.setFiltered(false);
    EXPECT_EQ(relat->TOTAL(), dinheiro("6285.43"));
}

TEST_F(Relatorio, ZuzazSelectionChangesWithTheMarks)
{
    ClientDataSet &z = abreZuzaz();
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE CODIGO = 3 AND EMPRESA = 1"));
    exec(QStringLiteral("UPDATE SETUSU SET IMPRIM = 0 WHERE CODIGO = '001001002' AND CODUSU = ?"), {Usuario});
    z.refresh();
    EXPECT_EQ(inteiros(z, QStringLiteral("MATFUN")), (QList<qint64>{1, 2, 5}));
    // Another company's marks do not count.
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE SETUSU SET IMPRIM = 1 WHERE EMPRESA = 1 AND CODUSU = ?"), {Usuario});
    z.refresh();
    EXPECT_TRUE(z.isEmpty());
    EXPECT_EQ(relat->TOTAL(), Currency());
}

TEST_F(Relatorio, ZuzazJoinsTheRegistryWithoutLosingRows)
{
    ClientDataSet &z = abreZuzaz();
    auto texto = [&](const char *campo) { return z.fieldByName(QString::fromLatin1(campo)).asString(); };

    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_EQ(texto("NOME"), QStringLiteral("ANA"));
    EXPECT_EQ(texto("NOMESETOR"), QStringLiteral("SAUDE"));
    EXPECT_EQ(texto("NOMECARGO"), QStringLiteral("AUXILIAR"));  // salary table 1, not 2
    EXPECT_EQ(texto("nomcon"), QStringLiteral("EFETIVO"));
    EXPECT_EQ(texto("CODSEC"), QStringLiteral("001"));
    EXPECT_EQ(texto("CONTA"), QStringLiteral("12345"));
    EXPECT_EQ(texto("TITULAR"), QStringLiteral("FUNDO MUNICIPAL"));
    EXPECT_EQ(texto("CLASSE"), QStringLiteral("Classe B"));
    EXPECT_EQ(texto("CPF"), QStringLiteral("12345678909"));
    EXPECT_EQ(z.fieldByName(QStringLiteral("LIQUIDO")).displayText(), QStringLiteral("2.158,02"));

    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {4}));
    EXPECT_EQ(texto("CLASSE"), QString());  // level 7
    EXPECT_EQ(texto("nomcon"), QStringLiteral("COMISSIONADO"));
    EXPECT_EQ(texto("CONTA"), QString());    // sector without a debit account

    // A job missing from the salary table keeps the row (and its money in the totals).
    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {5}));
    EXPECT_TRUE(z.fieldByName(QStringLiteral("NOMECARGO")).isNull());
    EXPECT_EQ(texto("CLASSE"), QStringLiteral("Classe F"));
    EXPECT_EQ(texto("CODSEC"), QStringLiteral("002"));

    abreZuzaz(Usuario, 2);
    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {1}));
    EXPECT_EQ(texto("NOMECARGO"), QStringLiteral("OUTRA TABELA"));
}

TEST_F(Relatorio, ItemsFollowThePayrollRow)
{
    ClientDataSet &z = abreZuzaz();
    ClientDataSet &r = *relat->CDS_RdeGeral;
    r.open();
    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {5}));
    QStringList codigos;
    QStringList tipos;
    for (r.first(); !r.eof(); r.next()) {
        codigos << r.fieldByName(QStringLiteral("CODRDE")).asString();
        tipos << r.fieldByName(QStringLiteral("TIPORDE")).displayText();
    }
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("101"), QStringLiteral("110"), QStringLiteral("501"),
                                    QStringLiteral("502")}));
    // kind 8 (13th salary) shows the default word, like every kind not listed
    EXPECT_EQ(tipos, (QStringList{QString::fromUtf8("Salário    "), QString::fromUtf8("Férias     "),
                                  QString::fromUtf8("Salário    "), QString::fromUtf8("Salário    ")}));
    EXPECT_EQ(r.sum(QStringLiteral("VALREM")) - r.sum(QStringLiteral("VALDES")),
              z.fieldByName(QStringLiteral("LIQUIDO")).asCurrency());

    ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {1}));
    ASSERT_EQ(r.recordCount(), 2);  // not the November items, not company 2's
    r.first();
    EXPECT_EQ(r.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("SALARIO"));
    EXPECT_EQ(r.fieldByName(QStringLiteral("VALOR")).asCurrency(), dinheiro("2345.67"));
}

TEST_F(Relatorio, PayrollStatusWordsAndWriteBack)
{
    const struct {
        QVariant status;
        QVariant sitEs;
        QVariant imprim;
        const char *textoStatus;
        const char *textoSit;
        const char *textoImprim;
    } casos[] = {
        {2, QStringLiteral("0"), QStringLiteral("0"), "Liberado", "A Enviar ", "Sim"},
        {3, QStringLiteral("1"), QStringLiteral("1"), "Dep. Aut.", "Aceito   ", "Não "},
        {4, QStringLiteral("9"), QStringLiteral("2"), "Não Aut. ", "Pag Conf.", "Dep. Autor"},
        {8, QVariant(), QStringLiteral("3"), "Env. Bco", "A Enviar  ", "Não  Autor"},
        {9, QStringLiteral("5"), QStringLiteral("9"), "Pag. OK.", "A Enviar  ", "Autorizado"},
        {5, QStringLiteral("2"), QStringLiteral("S"), "", "A Enviar  ", "Sim"},
    };
    ClientDataSet &z = abreZuzaz();
    for (const auto &c : casos) {
        exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = ?, SIT_ES = ?, IMPRIM = ? WHERE MATFUN = 1 AND EMPRESA = 1"
                            " AND MESANO = ?"),
             {c.status, c.sitEs, c.imprim, Mes});
        z.refresh();
        ASSERT_TRUE(z.locate(QStringLiteral("MATFUN"), {1}));
        EXPECT_EQ(z.fieldByName(QStringLiteral("STATUS")).displayText(), QString::fromUtf8(c.textoStatus));
        EXPECT_EQ(z.fieldByName(QStringLiteral("SIT_ES")).displayText(), QString::fromUtf8(c.textoSit));
        EXPECT_EQ(z.fieldByName(QStringLiteral("IMPRIM")).displayText(), QString::fromUtf8(c.textoImprim));
    }

    // A screen writes the payment state back; only the header row changes.
    z.edit();
    z.fieldByName(QStringLiteral("STATUS")).setAsInteger(9);
    z.fieldByName(QStringLiteral("INF_PAGTO")).setAsString(QStringLiteral("C:\\WEB\\1.PDF"));
    z.post();
    EXPECT_EQ(z.applyUpdates(0), 0);
    const auto linha = exec(QStringLiteral("SELECT STATUS, INF_PAGTO, LIQUIDO FROM FOLGERAL WHERE MATFUN = 1 AND"
                                           " EMPRESA = 1 AND MESANO = ?"),
                            {Mes});
    EXPECT_EQ(linha.rows[0][0].toInt(), 9);
    EXPECT_EQ(linha.rows[0][1].toString(), QStringLiteral("C:\\WEB\\1.PDF"));
    EXPECT_EQ(Currency::fromVariant(linha.rows[0][2]), dinheiro("2158.02"));
    EXPECT_EQ(exec(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 1 AND EMPRESA = 2")).rows[0][0].toInt(), 2);
}

TEST_F(Relatorio, ComplementaryPayrollUsesTheSectorRegisterMarks)
{
    item(1, 1, Mes, "101", "100.00", 9);
    item(1, 3, Mes, "101", "50.00", 9);
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE CODIGO = '002001001'"));
    ClientDataSet &c = *relat->CDS_ZuzazComp;
    c.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    c.paramByName(QStringLiteral("wtab")).setAsInteger(1);
    c.open();
    // ANA only: CARLA's contract is unticked, the others had no complementary payment.
    EXPECT_EQ(inteiros(c, QStringLiteral("MATFUN")), (QList<qint64>{1}));
    ClientDataSet &itens = *relat->CDS_RdeComp;
    itens.open();
    c.first();
    ASSERT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VALOR")).asCurrency(), dinheiro("100.00"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("BRUTOCOMP")).asCurrency(), dinheiro("100.00"));
}

} // namespace

namespace {

TEST_F(Relatorio, ComplementaryPaymentsOfOneDateWithTheEmployeeAndSector)
{
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, CODSET, BRUTO, DESCTO, LIQUIDO)"
                        " VALUES (1, 1, ?, '2026-12-20', '001001001', 300, 30, 270)"), {Mes});
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, CODSET, BRUTO, DESCTO, LIQUIDO)"
                        " VALUES (4, 1, ?, '2026-12-27', '002001001', 100, 0, 100)"), {Mes});
    exec(QStringLiteral("INSERT INTO FOLCOMP (MATFUN, EMPRESA, MESANO, DATPAG, CODSET, BRUTO, DESCTO, LIQUIDO)"
                        " VALUES (1, 2, ?, '2026-12-20', '001001001', 999, 0, 999)"), {Mes});
    ClientDataSet &c = *relat->CDS_FolComp;
    c.paramByName(QStringLiteral("wmes")).setAsString(Mes);
    c.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    c.paramByName(QStringLiteral("wdat")).setAsDate(QDate(2026, 12, 20));
    c.open();
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("NOMESETOR")).asString(), QStringLiteral("SAUDE"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("LIQUIDO")).displayText(), QStringLiteral("270,00"));
}

} // namespace
