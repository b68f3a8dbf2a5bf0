// The release request's month, file and rows waiting for release, and the complementary
// payroll's item summary.
#include "RelatorioFixture.h"

#include "reports/LiberacaoCalculos.h"
#include "reports/screens/PrintCCCompara.h"
#include "TextosRelatorio.h"
#include "reports/ResumosSetorLote.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Checks what happens around the release of a compared payroll month: which month it is set
// against, which rows still wait for release, how complementary items are summed and what the
// comparison slip prints. The database tests write small sets of rows by hand, run the production
// query or print call on them, and compare the result with amounts worked out from those rows.
// Rows that must not appear, from another company, month or status, are stored next to the
// expected ones, so a lost filter changes a count or a total.
TEST(LiberacaoCalculos, MonthBeforeAndFileName)
{
    // Months are written as month then year, so January has to step the year back too: 012027
    // gives 122026, and 012000 gives 121999.
    const struct {
        const char *mes, *anterior;
    } casos[] = {{"122026", "112026"}, {"022026", "012026"}, {"012027", "122026"}, {"012000", "121999"}};
    for (const auto &c : casos)
        EXPECT_EQ(MesAnteriorComparacao(QString::fromLatin1(c.mes)), QString::fromLatin1(c.anterior)) << c.mes;
    // the same folder gives the same name every time
    EXPECT_EQ(ArquivoComparacao(PastaPdfPadrao, QStringLiteral("012027")),
              QStringLiteral("C:\\Velmo\\PDF\\FLCOMPARATIVA_012027.pdf"));
}

class Liberacao : public Relatorio {
protected:
    // Writes the employee's header row and one item, code 101, with the same two amounts, so
    // header and item agree unless a test adds more items. The difference is current less
    // previous: 2000.00 and 2345.67 give 345.67.
    void comparacao(int emp, int matfun, const char *status, const char *ant, const char *atu)
    {
        // The values follow the column list, employee before company, the reverse of this method's
        // arguments. A null status becomes an empty QVariant and is stored as NULL, which is how a
        // row that was never authorised is told apart from A and S.
        exec(QStringLiteral("INSERT INTO FLCOMP (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, VL_ANT, VL_ATU,"
                            " DIFERENCA, STATUS) VALUES (?, ?, ?, '001001001', '01001', 1, ?, ?, ?, ?)"),
             {matfun, emp, Mes, QVariant::fromValue(dinheiro(ant)), QVariant::fromValue(dinheiro(atu)),
              QVariant::fromValue(dinheiro(atu) - dinheiro(ant)),
              status ? QVariant(QString::fromLatin1(status)) : QVariant()});
        // The item row has no status; whether it counts as released depends on the FLCOMP row of
        // the same employee, company and month.
        exec(QStringLiteral("INSERT INTO RDCOMP (MATFUN, EMPRESA, MESANO, CODRDE, VL_ANT, VL_ATU, DIFERENCA)"
                            " VALUES (?, ?, ?, '101', ?, ?, ?)"),
             {matfun, emp, Mes, QVariant::fromValue(dinheiro(ant)), QVariant::fromValue(dinheiro(atu)),
              QVariant::fromValue(dinheiro(atu) - dinheiro(ant))});
    }
};

TEST_F(Liberacao, RowsWaitingForReleaseIncludeTheNeverAuthorisedOnesOfTheCompanyOnly)
{
    comparacao(1, 1, nullptr, "2000.00", "2345.67");  // never authorised
    comparacao(1, 4, "A", "1500.00", "1518.33");     // sent back after a recalculation
    comparacao(1, 5, "S", "2900.00", "3000.10");     // released
    comparacao(2, 1, nullptr, "7000.00", "7777.77"); // another company

    // This starting query limits the month only, so the company and status limits seen in the
    // result have to come from AbrePedidoLiberacao.
    ClientDataSet fl(QStringLiteral("FLCompara_CDS"));
    fl.setConnection(&dados->TOLV.connection());
    fl.setCommandText(QStringLiteral("select * from FLCOMP where MESANO = :wmes"));
    AbrePedidoLiberacao(fl, Mes, 1);
    // Employee 5 is out because his row is released. Company 2's row would show up as a second 1,
    // since both companies have an employee with that number.
    EXPECT_EQ(inteiros(fl, QStringLiteral("MATFUN")), (QList<qint64>{1, 4}));

    ClientDataSet lista(QStringLiteral("Lista")), itens(QStringLiteral("Itens"));
    EXPECT_EQ(MontaComparacaoLiberacao(dados->TOLV.connection(), Mes, 1, 1, lista, itens), 2);
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOMECARGO")).asString(), QStringLiteral("AUXILIAR"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOMCON")).asString(), QStringLiteral("EFETIVO"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("DIFERENCA")).asCurrency(), dinheiro("345.67"));
    // Each waiting employee has one item, so the same two numbers come back; the item of released
    // employee 5 must stay out although RDCOMP holds no status.
    EXPECT_EQ(inteiros(itens, QStringLiteral("MATFUN")), (QList<qint64>{1, 4}));
    itens.first();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESCRDE")).asString(), QStringLiteral("SALARIO"));
}

TEST_F(Liberacao, ComplementarySummaryCountsTheCompanysItemsOnce)
{
    // code 101 is in both companies' catalogues: each item is summed once, with its own
    // company's description, and the other company's items stay out
    item(1, 1, Mes, "101", "100.00", 9);
    // Adds to employee 1's 100.00 under the same code, which makes the 150.00 expected below.
    item(1, 4, Mes, "101", "50.00", 9);
    item(1, 4, Mes, "501", "11.00", 9);
    item(2, 1, Mes, "101", "999.00", 9);
    // Names type 9, the type given to the items above; the summary shows this text in RDETIPO.
    exec(QStringLiteral("UPDATE OR INSERT INTO TIPO_LANC (CODIGO, DESCRICAO) VALUES (9, 'COMPLEMENTAR') MATCHING (CODIGO)"));

    ClientDataSet resumo(QStringLiteral("ClientDataSet1"));
    // With nullopt in place of an employee number the summary covers the whole company.
    relat::abreResumoComplementar(resumo, dados->TOLV.connection(), Mes, 1, std::nullopt);
    // Three items of company 1 fall under two codes, 101 and 501, hence two rows. Joining the
    // catalogue by code alone would count 101 twice.
    ASSERT_EQ(resumo.recordCount(), 2);
    resumo.first();
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("CODRDE")).asString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("SALARIO"));
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("RDETIPO")).asString(), QStringLiteral("COMPLEMENTAR"));
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("REM")).asCurrency(), dinheiro("150.00"));
    resumo.next();
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("DESCTO")).asCurrency(), dinheiro("11.00"));

    // one employee's
    relat::abreResumoComplementar(resumo, dados->TOLV.connection(), Mes, 1, 1);
    // Code 501 belongs to employee 4, so employee 1 alone leaves only his own 100.00 under 101.
    ASSERT_EQ(resumo.recordCount(), 1);
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("REM")).asCurrency(), dinheiro("100.00"));
}

// The comparison slip: one page per compared employee of the company, his codes and totals
// equal to them, the code padded to two digits, and one employee alone when asked.
TEST_F(Liberacao, ComparisonSlipPrintsEachEmployeesCodesAndTheirTotalsOnHisPage)
{
    comparacao(1, 1, "S", "2000.00", "2345.67");   // released rows print too
    comparacao(1, 5, nullptr, "2900.00", "3000.10");
    // A second item with a negative difference, so employee 5's totals really have to be added:
    // 2900.00 + 100 = 3000.00, 3000.10 + 80 = 3080.10 and 100.10 - 20 = 80.10.
    exec(QStringLiteral("INSERT INTO RDCOMP (MATFUN, EMPRESA, MESANO, CODRDE, VL_ANT, VL_ATU, DIFERENCA)"
                        " VALUES (5, 1, ?, '501', 100, 80, -20)"),
         {Mes});
    comparacao(2, 1, nullptr, "7000.00", "7777.77");  // another company's employee 1
    exec(QStringLiteral("INSERT INTO FLCOMP (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, VL_ANT, VL_ATU, DIFERENCA)"
                        " VALUES (4, 1, '112026', '002001001', '01002', 1, 2, 1)"));  // another month

    ClientDataSet linhas(QStringLiteral("Linhas"));
    // The return value counts employees, not rows: employee 5 has two item rows but counts once.
    ASSERT_EQ(MontaComparacaoContraCheque(dados->TOLV.connection(), Mes, 1, 1, 0, linhas), 2);
    EXPECT_EQ(inteiros(linhas, QStringLiteral("MATFUN")), (QList<qint64>{1, 5, 5}));
    linhas.first();
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("NOMECARGO")).asString(), QStringLiteral("AUXILIAR"));
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("NOMESETOR")).asString(), QStringLiteral("SAUDE"));
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("DESCRDE")).asString(), QStringLiteral("SALARIO"));
    // Padding is a minimum width, so 5 becomes 05 while 123 keeps its three digits; the trailing
    // space of the name is dropped.
    EXPECT_EQ(MatriculaNomeComparacao(5, QStringLiteral("ELISA ")), QStringLiteral("05 - ELISA"));
    EXPECT_EQ(MatriculaNomeComparacao(123, QStringLiteral("X")), QStringLiteral("123 - X"));

    // The print call receives neither month nor company, so the session and the current company
    // record must be set before it runs.
    sessao().MesAno = Mes;
    sessao().NumTabSalarios = 1;
    dados->CDS_Empresa->open();
    dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    // An employee number of 0 asks for everybody. The lists hold one text per page, in page order.
    struct Caso {
        int matfun;
        int funcionarios;
        QStringList nomes, anteriores, atuais, diferencas;
    } casos[] = {
        {0, 2, {QStringLiteral("01 - ANA"), QStringLiteral("05 - ELISA")}, {QStringLiteral("2.000,00"), QStringLiteral("3.000,00")},
         {QStringLiteral("2.345,67"), QStringLiteral("3.080,10")}, {QStringLiteral("345,67"), QStringLiteral("80,10")}},
        {5, 1, {QStringLiteral("05 - ELISA")}, {QStringLiteral("3.000,00")}, {QStringLiteral("3.080,10")},
         {QStringLiteral("80,10")}},
    };
    for (const Caso &c : casos) {
        report::PreparedReport p;
        EXPECT_EQ(imprimeCCCompara(*dados, {{QStringLiteral("MATFUN"), c.matfun}},
                                   [&](report::Report &r) {
                                       p = r.prepare();
                                       // Both cases would use the same file name, so only the run
                                       // with all employees is written.
                                       if (c.matfun == 0)
                                           gravaPdfSePedido(&r, "comparativo_contracheque");
                                   }),
                  c.funcionarios);
        EXPECT_EQ(p.pageCount(), c.funcionarios) << c.matfun;
        EXPECT_EQ(textosDoElemento(p, "RLLabel5"), c.nomes) << c.matfun;
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), c.anteriores) << c.matfun;
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), c.atuais) << c.matfun;
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), c.diferencas) << c.matfun;
        EXPECT_EQ(textosDoElemento(p, "RLLabel3").value(0), QStringLiteral("Mês/Ano...: 12/2026"));
    }

    // nothing compared: said, nothing printed
    bool imprimiu = false;
    // Employee 4 has a comparison for November only, so December finds nothing: the call returns 0
    // and must not reach the callback.
    EXPECT_EQ(imprimeCCCompara(*dados, {{QStringLiteral("MATFUN"), 4}}, [&](report::Report &) { imprimiu = true; }), 0);
    EXPECT_FALSE(imprimiu);
    EXPECT_EQ(prompter->messages().value(0), QString::fromUtf8("Nenhuma comparação gravada para o funcionário 4 no mês 12/2026."));
}

} // namespace
