// Lists of the report module that other screens borrow: averages, food basket,
// employees by sector, yearly items, net check and the company they belong to.
#include "RelatorioFixture.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Sets only the parameters passed in; the others keep their values from the previous opening. The
// company is not filled in here, so the first opening of a dataset has to pass "wemp", and later
// calls can name just what changes.
void abre(ClientDataSet &cds, const QVariantMap &valores)
{
    cds.close();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        cds.paramByName(it.key()).setValue(it.value());
    cds.open();
}

// Four months of item 101 are set up for employee 1 and only two may count. October starts before
// the period, and "132026" is left out although its start date lies inside it.
TEST_F(Relatorio, VacationAveragesTakeOrdinaryMonthsInThePeriod)
{
    exec(QStringLiteral("UPDATE TABREMDESC SET FERIAS = 'S' WHERE CODIGO = '101' AND EMPRESA = 1"));
    exec(QStringLiteral("UPDATE RDEGERAL SET DATINI = '2026-11-01', QUANT = 30 WHERE MESANO = '112026'"));
    exec(QStringLiteral("UPDATE RDEGERAL SET DATINI = '2026-12-01', QUANT = 30 WHERE MESANO = '122026'"));
    item(1, 1, QStringLiteral("132026"), "101", "500.00", 8);
    // item() isn't given a start date, so each inserted row gets its date from an update that has
    // to come after it.
    exec(QStringLiteral("UPDATE RDEGERAL SET DATINI = '2026-12-01' WHERE MESANO = '132026'"));
    item(1, 1, QStringLiteral("102026"), "101", "1900.00");
    exec(QStringLiteral("UPDATE RDEGERAL SET DATINI = '2026-10-01' WHERE MESANO = '102026'"));

    ClientDataSet &m = *relat->CDS_MedFerias;
    abre(m, {{QStringLiteral("wmat"), 1}, {QStringLiteral("wemp"), 1}, {QStringLiteral("wcod"), QStringLiteral("101")},
             {QStringLiteral("wdi"), QDate(2026, 11, 1)}, {QStringLiteral("wdf"), QDate(2026, 12, 31)}});
    ASSERT_EQ(m.recordCount(), 1);
    // November and December give 2 months, 30 + 30 = 60 in quantity and 2.000,00 + 2.345,67 =
    // 4.345,67. Had "132026" been counted, it would be 3 months and 4.845,67.
    EXPECT_EQ(m.fieldByName(QStringLiteral("WMES")).asInteger(), 2);
    EXPECT_EQ(m.fieldByName(QStringLiteral("QTD")).asCurrency(), dinheiro("60"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("VALOR")).asCurrency(), dinheiro("4345.67"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("FERIAS")).asString(), QStringLiteral("S"));

    // Employee, company and period stay as set above; only the item changes. An item without
    // entries gives no row at all, not a row of zeros.
    abre(m, {{QStringLiteral("wcod"), QStringLiteral("120")}});
    EXPECT_TRUE(m.isEmpty());
}

// Separates two absence codes: 15 removes employee 3 from the list, while 115 keeps employee 4.
// Employees 5 to 7 drop out because their CESTA is 0.
TEST_F(Relatorio, FoodBasketListsEmployeesInThePayroll)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CESTA = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 15 WHERE CODIGO = 3"));   // dismissed
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 115 WHERE CODIGO = 4"));  // on leave
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CESTA = 0 WHERE CODIGO IN (5, 6, 7)"));
    ClientDataSet &c = *relat->CDS_Cesta;
    abre(c, {{QStringLiteral("wemp"), 1}});
    c.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
    QStringList linhas;
    for (c.first(); !c.eof(); c.next())
        linhas << c.fieldByName(QStringLiteral("SETOR")).asString() + QLatin1Char(' ')
                + c.fieldByName(QStringLiteral("NOMESETOR")).asString() + QLatin1Char(' ')
                + c.fieldByName(QStringLiteral("NOME")).asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("001001001 SAUDE ANA"), QStringLiteral("001001002 OBRAS BRUNO"),
                                   QStringLiteral("002001001 ESCOLA DIEGO")}));
}

// A JORNADA of 180 comes out as 36 hours, while 150 gives 44, the same as employee 1, whose value
// isn't touched here. The result is read from the field named CASE.
TEST_F(Relatorio, EmployeesBySectorWithTheirWeeklyHours)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 180 WHERE CODIGO = 4"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET JORNADA = 150 WHERE CODIGO = 5"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 15 WHERE CODIGO IN (2, 3, 6, 7)"));
    // Only department 002001 gets a name. Employee 1's department has none and the employee must
    // still be listed, with an empty name: hence the two spaces in "1 001001  ADMINISTRACAO".
    exec(QStringLiteral("INSERT INTO DEPARTAMENTO (CODIGO, CODSEC, EMPRESA, NOMEDEP) VALUES ('002001', '002', 1, 'ENSINO')"));
    ClientDataSet &f = *relat->CDS_FuncSetor;
    abre(f, {{QStringLiteral("wemp"), 1}, {QStringLiteral("wtab"), 1}});
    f.setIndexFieldNames(QStringLiteral("CODSEC;CODDEP;SETOR;NOME"));
    QStringList linhas;
    for (f.first(); !f.eof(); f.next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(f.fieldByName(QStringLiteral("CODFUN")).asString(),
                           f.fieldByName(QStringLiteral("CODDEP")).asString(),
                           f.fieldByName(QStringLiteral("NOMEDEP")).asString(),
                           f.fieldByName(QStringLiteral("NOMESEC")).asString(),
                           f.fieldByName(QStringLiteral("CASE")).asString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 001001  ADMINISTRACAO 44"),
                                   QStringLiteral("4 002001 ENSINO EDUCACAO 36"),
                                   QStringLiteral("5 002001 ENSINO EDUCACAO 44")}));
}

TEST_F(Relatorio, YearlyItemsOfPayrollAndTerminations)
{
    ClientDataSet &a = *relat->ResRdeAno_CDS;
    abre(a, {{QStringLiteral("wano"), QStringLiteral("2026")}, {QStringLiteral("wemp"), 1}});
    // Rescans the open rows from the first on every call, so calls can come in any order. TIPO is
    // trimmed before comparing, so padding doesn't matter.
    auto soma = [&](const QString &tipo, const QString &mes, const QString &codigo) {
        Currency total;
        for (a.first(); !a.eof(); a.next())
            if (a.fieldByName(QStringLiteral("TIPO")).asString().trimmed() == tipo
                && a.fieldByName(QStringLiteral("MES")).asString() == mes
                && a.fieldByName(QStringLiteral("CODRDE")).asString() == codigo)
                total += a.fieldByName(QStringLiteral("VALOR")).asCurrency();
        return total;
    };
    // Payroll and termination amounts of the same month and item stay in separate rows, told apart
    // by TIPO; merged, December would show 26.864,08 + 1.277,77 = 28.141,85.
    EXPECT_EQ(soma(QStringLiteral("ZUZAZ"), QStringLiteral("12"), QStringLiteral("101")), dinheiro("26864.08"));
    EXPECT_EQ(soma(QStringLiteral("ZUZAZ"), QStringLiteral("11"), QStringLiteral("101")), dinheiro("2000.00"));
    EXPECT_EQ(soma(QString::fromUtf8("RESCISÃO"), QStringLiteral("12"), QStringLiteral("101")), dinheiro("1277.77"));

    abre(a, {{QStringLiteral("wano"), QStringLiteral("2025")}});
    EXPECT_TRUE(a.isEmpty());
}

TEST_F(Relatorio, NetFromTheItemsOfOnePayrollRow)
{
    ClientDataSet &c = *relat->CDS_ConfLiq;
    abre(c, {{QStringLiteral("wmat"), 5}, {QStringLiteral("wmes"), Mes}, {QStringLiteral("wemp"), 1}});
    EXPECT_EQ(c.fieldByName(QStringLiteral("LIQ")).asCurrency(), dinheiro("2657.95"));
    // Month and company carry over from the opening above. For an employee without items the net
    // reads as zero, so a caller can't tell that from items that cancel out.
    abre(c, {{QStringLiteral("wmat"), 99}});
    EXPECT_EQ(c.fieldByName(QStringLiteral("LIQ")).asCurrency(), Currency());
}

// Runs the same check over three lists. Employee number 1 exists in both companies, so a query
// that matched only by number would mix them; company 2's amount of 7.777,77 shows whose row was
// read.
TEST_F(Relatorio, ListsOfAMonthBelongToTheCompanyAsked)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (1, '11222333000181', 'SIND')"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '11222333000181'"));
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('104', 'CAIXA')"));
    // Registers item 101 as a loan item, so the loan list returns the same employees as the other
    // two lists and can share their expected values.
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('104', '101')"));
    const struct {
        ClientDataSet *cds;
        QVariantMap parametros;
        QList<qint64> daEmpresa1;
    } casos[] = {
        {relat->CDS_CodRDESetor, {{QStringLiteral("wano"), Mes}, {QStringLiteral("wcod"), QStringLiteral("101")}},
         {1, 2, 3, 4, 5}},
        {relat->CDS_Contrib, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wcod"), QStringLiteral("101")}},
         {1, 2, 3, 4, 5}},
        {relat->Consig_CDS, {{QStringLiteral("wmes"), Mes}}, {1, 2, 3, 4, 5}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cds->name().toStdString());
        QVariantMap p = c.parametros;
        p[QStringLiteral("wemp")] = 1;
        abre(*c.cds, p);
        EXPECT_EQ(inteiros(*c.cds, QStringLiteral("MATFUN")), c.daEmpresa1);
        abre(*c.cds, {{QStringLiteral("wemp"), 2}});
        EXPECT_EQ(inteiros(*c.cds, QStringLiteral("MATFUN")), (QList<qint64>{1}));
        EXPECT_EQ(c.cds->sum(QStringLiteral("VALOR")), dinheiro("7777.77"));
    }
    ClientDataSet &s = *relat->CDS_CodRDESetor;
    // The loop left this dataset opened for company 2, so it's opened again for company 1; month
    // and item are still set. locate() then moves to employee 4, and the ASSERT keeps the sector
    // name from being read off another row.
    abre(s, {{QStringLiteral("wemp"), 1}});
    ASSERT_TRUE(s.locate(QStringLiteral("MATFUN"), {4}));
    EXPECT_EQ(s.fieldByName(QStringLiteral("NOMESETOR")).asString(), QStringLiteral("ESCOLA"));
    ClientDataSet &k = *relat->Consig_CDS;
    abre(k, {{QStringLiteral("wemp"), 1}});
    EXPECT_EQ(k.fieldByName(QStringLiteral("NOMEBANCO")).asString(), QStringLiteral("CAIXA"));
}

} // namespace
