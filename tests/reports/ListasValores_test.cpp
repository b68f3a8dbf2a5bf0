// The month's short lists: one pay item by sector, the gross amounts, the food-basket
// signature lists, the union fees and the payroll-loan deductions, and the DARF.
#include "RelatorioFixture.h"

#include "employees/screens/PrintContSin.h"
#include "platform/currency/DisplayMask.h"
#include "platform/office/Spreadsheet.h"
#include "platform/report/Report.h"
#include "reports/Darf.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "reports/ResumosCalculados.h"
#include "reports/screens/PrintDARF.h"
#include "reports/screens/PrintListasValores.h"
#include "reports/screens/PrintResumosPagamento.h"
#include "reports/screens/PrintResumosCalculados.h"

#include <QTemporaryDir>

using namespace zuzaz;
using namespace zuzaz::report;
using namespace zuzaz::test;

namespace {

// The texts of an element, in print order, with their page.
QStringList textos(const PreparedReport &p, const char *elemento, bool comPagina = false)
{
    QStringList r;
    // Names are matched exactly, and an element that printed nothing gives an empty list, which is
    // what the tests for absent groups and totals compare against. With comPagina, an entry on
    // page 2 reads "2:SIND OBRAS".
    for (const TextEntry &t : p.textModel())
        if (t.element == QString::fromLatin1(elemento))
            r << (comPagina ? QString::number(t.page) + QLatin1Char(':') + t.text : t.text);
    return r;
}

// Closes the dataset before setting its parameters and opens it again, so the query runs with the
// new values. Company 1 is set first and the map after it, so a "wemp" in the map would win.
// Parameters the map doesn't name keep what the previous call left in them, and some tests depend
// on that to rerun a query by passing only what changes, or nothing at all.
void abre(ClientDataSet &cds, const QVariantMap &valores)
{
    cds.close();
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        cds.paramByName(it.key()).setValue(it.value());
    cds.open();
}

// Covers two forms over one pay item. The first has sector totals and a grand total: 12.345,66 +
// 9.999,99 + 4.518,43 = 26.864,08. The second is checked for its sector totals only.
TEST_F(Relatorio, ItemListTotalsEachSectorAndTheWholeOverThePrintedSectors)
{
    ClientDataSet &v = *relat->CDS_VlDesc;
    abre(v, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wcod"), QStringLiteral("101")}});
    TFR_PrintVlDesc form(&v, nullptr);
    PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText2"), (QStringList{QStringLiteral("SAUDE"), QStringLiteral("OBRAS"),
                                                   QStringLiteral("ESCOLA")}));
    // each sector's total is the sum of its rows; the general one the sum of the sectors
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{QStringLiteral("12.345,66"), QStringLiteral("9.999,99"),
                                                     QStringLiteral("4.518,43")}));
    EXPECT_EQ(textos(p, "RLDBResult2"), QStringList{QStringLiteral("26.864,08")});
    EXPECT_FALSE(textos(p, "RLDBText4").contains(QStringLiteral("OUTRA EMPRESA")));

    // a sector the company does not print is left out of the list and of its total
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE CODIGO = '001001002' AND EMPRESA = 1"));
    // The empty map keeps the month and item from the first opening. The form holds a pointer to
    // the same dataset, so a second prepare() picks up the reopened rows: 26.864,08 less the
    // 9.999,99 of sector 001001002 leaves 16.864,09.
    abre(v, {});
    p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBResult2"), QStringList{QStringLiteral("16.864,09")});

    // by sector (the payroll row's), no grand total
    ClientDataSet &s = *relat->CDS_CodRDESetor;
    // The parameter is called wano but takes the same month key as wmes above. The sector without
    // item 501 gets no group, so two names and two totals come out instead of three.
    abre(s, {{QStringLiteral("wano"), Mes}, {QStringLiteral("wcod"), QStringLiteral("501")}});
    TFR_PrintRDESetor setor(&s, nullptr);
    p = setor.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText1"), (QStringList{QStringLiteral("SAUDE"), QStringLiteral("ESCOLA")}));
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{QStringLiteral("187,65"), QStringLiteral("443,88")}));
    EXPECT_TRUE(p.pageTexts(1).contains(QStringLiteral("RELA´TORIO DDE VALOR PAGO OU DESCONTADO")));
}

// The expected total is added up from the dataset itself, not written as a constant, so the test
// holds for whatever rows abreZuzaz() opens.
TEST_F(Relatorio, GrossListTotalsTheRowsTheCentreHolds)
{
    ClientDataSet &z = abreZuzaz();
    Currency soma;
    // This loop leaves the cursor past the last row. The report must still print recordCount()
    // rows, so it can't depend on where the cursor stood when prepare() was called.
    for (z.first(); !z.eof(); z.next())
        soma += z.fieldByName(QStringLiteral("BRUTO")).asCurrency();
    TFR_PrintVlBruto form(&z, nullptr);
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText1").size(), z.recordCount());
    EXPECT_EQ(textos(p, "RLDBResult1"), QStringList{formatMask(soma, QStringLiteral("#,##0.00"))});
}

// The same seven rows go through the form twice: numbered 1 to 7 over the whole list, then
// restarting at 1 in each sector, with groups of 3, 2 and 2.
TEST_F(Relatorio, FoodBasketListNumbersRowsOverTheListOrWithinEachSector)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CESTA = 1"));
    ClientDataSet &c = *relat->CDS_Cesta;
    abre(c, {{QStringLiteral("wemp"), 1}});
    const struct {
        bool porSetor;
        const char *ordem;
        QStringList seq;
    } casos[] = {
        {false, "NOME", {"1", "2", "3", "4", "5", "6", "7"}},
        // SAUDE: ANA, CARLA, FABIO; OBRAS: BRUNO, GUSTAVO; ESCOLA: DIEGO, ELISA
        {true, "SETOR;NOME", {"1", "2", "3", "1", "2", "1", "2"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ordem);
        // Index and flag have to agree. Numbering by sector restarts where the sector changes, so
        // SETOR must lead the index to keep each sector's rows together; sorted by name alone, one
        // sector would be split over several groups.
        c.setIndexFieldNames(QString::fromLatin1(caso.ordem));
        TFR_PrintCestaBasica form(&c, nullptr, caso.porSetor);
        // The caption is set before prepare(), because the prepared report already holds the texts
        // that are searched below.
        form.RLLabel1->setCaption(QStringLiteral("Relatório cesta básica no mês..: DEZEMBRO/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBText2"), caso.seq);
        EXPECT_TRUE(p.pageTexts(1).contains(QStringLiteral("Relatório cesta básica no mês..: DEZEMBRO/2026")));
        if (caso.porSetor)
            EXPECT_EQ(textos(p, "RLDBText1"), (QStringList{QStringLiteral("SAUDE"), QStringLiteral("OBRAS"),
                                                           QStringLiteral("ESCOLA")}));
    }
}

// Unions are linked to employees through the CNPJ, not through the union's code. The third union
// has no members and must not appear in any of the cases, whichever item is asked for.
TEST_F(Relatorio, UnionFeesListOnlyUnionsWithTheItemEachOnItsPageFromOne)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (1, '11222333000181', 'SIND SAUDE')"));
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (2, '44555666000100', 'SIND OBRAS')"));
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (3, '77888999000155', 'SIND VAZIO')"));
    // Company 2 also has an employee numbered 1, so the update is limited to EMP = 1; employee
    // numbers are unique only within a company.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '11222333000181' WHERE CODIGO IN (1, 3, 4) AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '44555666000100' WHERE CODIGO IN (2, 5) AND EMP = 1"));
    ClientDataSet &c = *relat->CDS_Contrib;
    const struct {
        const char *rde;
        QStringList seq;
        QStringList sindicatos;
        QStringList totais;
    } casos[] = {
        // members of both unions have the item: each union on its page, numbered from 1
        {"101", {"1", "2", "3", "1", "2"}, {"1:SIND SAUDE", "2:SIND OBRAS"}, {"13.863,99", "13.000,09"}},
        // the second union's members have no fee in the month: it is absent
        {"120", {"1"}, {"1:SIND SAUDE"}, {"65,00"}},
        // nobody: an empty list
        {"999", {}, {}, {}},
    };
    // With item 999 there are no groups, so not even a zero total is printed and all three lists
    // are empty. The page prefix in the union names proves the page break: "2:SIND OBRAS" means
    // that the second union opened page 2.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rde);
        abre(c, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wcod"), QString::fromLatin1(caso.rde)}});
        TFR_PrintContSin form(&c, nullptr);
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBText3"), caso.seq);
        EXPECT_EQ(textos(p, "RLDBText2", true), caso.sindicatos);
        EXPECT_EQ(textos(p, "RLDBResult1"), caso.totais);
    }
}

// Unlike the forms that are handed an open dataset, this one takes the connection and runs its own
// query through form.abre(), with month, union CNPJ and item. The total is printed even when no
// row is found, as 0,00.
TEST_F(Relatorio, UnionDeductionListsTheUnionsMembersWithTheItemInTheCompany)
{
    // members 1 and 4 in company 1; company 2's employee 1 is a member there too
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '11222333000181', CTPS = '1234567', SERIE = '001'"
                        " WHERE CODIGO IN (1, 4)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '44555666000100' WHERE CODIGO = 5 AND EMP = 1"));
    const struct {
        const char *cnpj, *rde;
        QStringList nomes;
        QStringList total;
    } casos[] = {
        {"11222333000181", "101", {"ANA", "DIEGO"}, {"3.864,00"}},
        {"11222333000181", "120", {"DIEGO"}, {"65,00"}},
        {"44555666000100", "120", {}, {"0,00"}},   // a member without the item
        {"77888999000155", "101", {}, {"0,00"}},   // a union without members
    };
    // One form serves all the cases, so each abre() must fully replace the rows of the one before.
    // The last two cases would show leftovers from earlier ones, since they expect no names and a
    // zero total.
    TFR_PrintDescSind form(&dados->TOLV.connection(), nullptr);
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.cnpj) + " " + caso.rde);
        form.abre(Mes, QString::fromLatin1(caso.cnpj), QString::fromLatin1(caso.rde));
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textos(p, "RLDBText2"), caso.nomes);
        EXPECT_EQ(textos(p, "RLDBResult1"), caso.total);
        // With no detail rows there is no work-card number to look at, so the check is skipped.
        // value(0) gives an empty string on an empty list, which makes a missing element fail the
        // comparison instead of reading out of range.
        if (!caso.nomes.isEmpty())
            EXPECT_EQ(textos(p, "RLDBText4").value(0), QStringLiteral("1234567"));
    }
}

// These are plain functions over the connection, tested without a form. The items of employees 1
// and 4 are merged by code, with earnings going to valRem and deductions to valDes.
TEST_F(Relatorio, BatchSummaryReadsTheListedEmployeesItemsOfTheCompanyAndMonth)
{
    auto &con = dados->TOLV.connection();
    // The arguments are company, employee, month, item code, amount and kind. If kind 9 were let
    // in, code 777 would add a fourth line and the size check below would fail.
    item(1, 1, Mes, "777", "5.00", 9);   // kind 9 stays out
    const auto linhas = ResumoPorLote(ItensDosFuncionarios(con, 1, Mes, {1, 4}), DescricoesItens(con, 1));
    // An ASSERT, because the lines below index up to linhas[2] and must not run on a shorter list.
    // The lines come ordered by item code, which is why 101 is first and 501 last.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].cod, QStringLiteral("101"));
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("SALARIO"));
    EXPECT_EQ(linhas[0].valRem, dinheiro("3864.00"));   // company 2's employee 1 not added
    EXPECT_EQ(linhas[2].cod, QStringLiteral("501"));
    EXPECT_EQ(linhas[2].valDes, dinheiro("301.52"));
    // the month's net of the company, by month
    const auto liq = LiquidoPorMes(con, 1, QStringLiteral("2026"));
    EXPECT_EQ(liq.value(QStringLiteral("112026")), dinheiro("2000.00"));
    EXPECT_EQ(liq.value(Mes), dinheiro("26280.41"));   // 26.929,28 earned less 648,87 deducted
    EXPECT_EQ(NomesSetores(con, 1).value(QStringLiteral("001001002")), QStringLiteral("OBRAS"));
}

// Totals are nested three deep: bank within sector, sector, and the whole list. A loan item is
// recognised by its code in BANCOS_CONSIG, which also tells the bank: 520 belongs to 104 and 521
// to 001.
TEST_F(Relatorio, LoanListTotalsEachBankSectorAndTheWhole)
{
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('104', 'CAIXA')"));
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('001', 'BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('104', '520')"));
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('001', '521')"));
    item(1, 1, Mes, "520", "100.10", 1);
    item(1, 3, Mes, "521", "50.05", 1);
    item(1, 6, Mes, "520", "0.01", 1);   // no payroll row: no sector
    item(1, 4, Mes, "520", "20.00", 1);
    item(2, 1, Mes, "520", "999.99", 1); // another company
    ClientDataSet &c = *relat->Consig_CDS;
    abre(c, {{QStringLiteral("wmes"), Mes}});
    // The group breaks follow this order. The row without a sector sorts first, then within the
    // first real sector bank 001 (50,05) comes before bank 104 (100,10), giving 150,15 for the
    // sector. The whole is 0,01 + 150,15 + 20,00 = 170,16, without company 2's 999,99.
    c.setIndexFieldNames(QStringLiteral("CODSET;BANCO;NOME"));
    TFR_PrintConsigMes form(&c, nullptr);
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{QStringLiteral("0,01"), QStringLiteral("50,05"),
                                                     QStringLiteral("100,10"), QStringLiteral("20,00")}));
    EXPECT_EQ(textos(p, "RLDBResult2"), (QStringList{QStringLiteral("0,01"), QStringLiteral("150,15"),
                                                     QStringLiteral("20,00")}));
    EXPECT_EQ(textos(p, "RLDBResult3"), QStringList{QStringLiteral("170,16")});
    // a new page for every sector
    EXPECT_EQ(p.pageCount(), 3);
}

// "1.234,56" as money.
Currency valorImpresso(QString texto)
{
    // The thousands dots must go before the comma becomes the decimal point; the other way round
    // the decimal point would be removed too, and "1.234,56" would end as 123456. The parsed
    // result is dereferenced unchecked, so the text has to be a printed amount.
    return *Currency::parse(texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
}

TEST_F(Relatorio, SummariesByContractAndSectorTotalTheRowsTheyCover)
{
    // The amounts are derived from the employee number so that each total shows which rows it
    // covers. The thousands add up the numbers and the cents count the rows: employees 1 and 5
    // give 1.001,11 + 5.001,11 = 6.002,22. The net follows as gross less deduction, so it has the
    // same 1,11 per row.
    exec(QStringLiteral("UPDATE FOLGERAL SET BRUTO = MATFUN * 1000 + 1.11, DESCTO = MATFUN * 100,"
                        " LIQUIDO = MATFUN * 900 + 1.11, BASFGTS = MATFUN * 1000 WHERE MESANO = ?"),
         {Mes});
    // by contract: the user's sectors (SAUDE, ESCOLA) and the ticked contracts (1, 3):
    // contract 1 = employees 1 and 5, contract 3 = employee 4
    ClientDataSet &t = *relat->TipoCont_CDS;
    abre(t, {{QStringLiteral("wmes"), Mes}, {QStringLiteral("wusu"), Usuario}});
    t.setIndexFieldNames(QStringLiteral("CODCON;CODSEC"));
    // Employee 3 is in one of the user's sectors and would raise the first or second total by
    // 3.001,11, but isn't under a ticked contract. The grand total is therefore 6.002,22 +
    // 4.001,11 = 10.003,33.
    TFR_PrintFolTipCon tipos(&t, nullptr);
    PreparedReport p = tipos.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBResult2"), (QStringList{QStringLiteral("6.002,22"), QStringLiteral("4.001,11")}));
    EXPECT_EQ(textos(p, "RLDBResult4"), (QStringList{QStringLiteral("5.402,22"), QStringLiteral("3.601,11")}));
    EXPECT_EQ(textos(p, "RLDBResult1"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(textos(p, "RLDBResult6"), QStringList{QStringLiteral("10.003,33")});

    // cost by sector: secretariat 001 = SAUDE (1, 3) and OBRAS (2), 002 = ESCOLA (4, 5)
    ClientDataSet &e = *relat->ResSetEnc_CDS;
    abre(e, {{QStringLiteral("wmes"), Mes}});
    e.setIndexFieldNames(QStringLiteral("WSEC;CODIGO"));
    // WSEC leads the index above so that each secretariat is one group. The first covers employees
    // 1, 2 and 3 (6.003,33) and the second 4 and 5 (9.002,22), together 15.005,55.
    TFR_PrintResSetEnc custo(&e, nullptr, &dados->TOLV.connection());
    p = custo.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBText1"), (QStringList{QStringLiteral("001 - ADMINISTRACAO"), QStringLiteral("002 - EDUCACAO")}));
    EXPECT_EQ(textos(p, "RLDBResult12"), (QStringList{QStringLiteral("6.003,33"), QStringLiteral("9.002,22")}));
    EXPECT_EQ(textos(p, "RLDBResult22"), QStringList{QStringLiteral("15.005,55")});
    // each secretariat's GPS and total are the sums of its lines'
    const QStringList linhasGps = textos(p, "RLDBText7"), linhasTotal = textos(p, "RLDBText9");
    ASSERT_EQ(linhasTotal.size(), 3);
    const QStringList gps = textos(p, "RLDBResult14"), total = textos(p, "RLDBResult16");
    ASSERT_EQ(total.size(), 2);
    EXPECT_EQ(valorImpresso(gps[0]), valorImpresso(linhasGps[0]) + valorImpresso(linhasGps[1]));
    EXPECT_EQ(valorImpresso(total[0]), valorImpresso(linhasTotal[0]) + valorImpresso(linhasTotal[1]));
    EXPECT_EQ(valorImpresso(total[1]), valorImpresso(linhasTotal[2]));
    // A GPS column full of zeros would satisfy the sums above, so at least this one must be
    // greater than zero.
    EXPECT_GT(valorImpresso(gps[1]), Currency());
    EXPECT_EQ(valorImpresso(textos(p, "RLDBResult26").value(0)), valorImpresso(total[0]) + valorImpresso(total[1]));
}

// Reads the exported workbook back: its sheet, and the sum of a money column.
struct Lida {
    office::Sheet planilha;
    Currency soma(int coluna) const
    {
        // Row 0 holds the titles, so adding starts at row 1. A cell that can't be read as money
        // counts as zero, and an amount exported as plain text would then show up as a wrong sum.
        Currency s;
        for (int r = 1; r < planilha.rowCount(); ++r)
            s += planilha.at(r, coluna).currency().value_or(Currency());
        return s;
    }
};

// Writes the workbook and reads it back. The temporary folder and its file are removed when the
// function returns, so the sheet is read first and returned by value. The checks are EXPECT
// because ASSERT can't be used in a function that returns a value.
Lida exporta(ClientDataSet &dados, const std::vector<ColunaPlanilha> &colunas, const QString &nome)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("planilha.xlsx"));
    QString erro;
    EXPECT_TRUE(GravaPlanilha(dados, colunas, nome, arquivo, &erro)) << erro.toStdString();
    office::ReadResult r = office::readFirstSheet(arquivo);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return {r.sheet};
}

TEST_F(Relatorio, SpreadsheetExportsHoldTitlesNumbersAndMoneyThatAddUp)
{
    // by sector: payroll and termination items of the month
    ClientDataSet &s = *relat->CDS_ResSet;
    abre(s, {{QStringLiteral("wmes"), Mes}});
    Lida l = exporta(s, ColunasPlanilhaResumoSetor(), QStringLiteral("Resumo Setor"));
    EXPECT_EQ(l.planilha.name, QStringLiteral("Resumo Setor"));
    QStringList titulos;
    for (int c = 0; c < l.planilha.columnCount(); ++c)
        titulos << l.planilha.at(0, c).text;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("COD SETOR"), QStringLiteral("NOME DO SETOR"), QStringLiteral("COD"),
                                    QStringLiteral("DESCRIÇÃO"), QStringLiteral("TIPO_RDE"), QStringLiteral("REMUNERAÇÃO"),
                                    QStringLiteral("DESCONTO")}));
    EXPECT_EQ(l.planilha.rowCount(), s.recordCount() + 1);
    // The expected sum comes from separate SQL, not from the dataset under test. Payroll items
    // count only when the employee has a payroll row in that month, tested with exists so that the
    // row can't multiply the items; termination items are joined by code, company and VIARES.
    // RDB$DATABASE is Firebird's one-row table, which gives a single result row.
    const Currency rem = Currency::fromVariant(
        exec(QStringLiteral("select (select sum(VALREM) from RDEGERAL r where r.MESANO = ? and r.EMPRESA = 1 and exists"
                            " (select 1 from FOLGERAL f where f.MATFUN = r.MATFUN and f.EMPRESA = 1 and f.MESANO = r.MESANO))"
                            " + (select sum(rr.VALREM) from RDERES rr inner join RESCISOES rc on (rc.CODIGO = rr.CODIGO"
                            " and rc.EMPRESA = rr.EMPRESA and rc.VIARES = rr.VIARES) where rc.MESANO = ? and rc.EMPRESA = 1)"
                            " from RDB$DATABASE"),
             {Mes, Mes}).rows.at(0).at(0)).value();
    EXPECT_EQ(l.soma(5), rem);
    // money as numbers in a money format, codes as texts
    const office::Cell &valor = l.planilha.at(1, 5);
    EXPECT_EQ(valor.kind, office::CellKind::Number);
    EXPECT_EQ(valor.numberFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(l.planilha.at(1, 0).kind, office::CellKind::Text);
    EXPECT_EQ(l.planilha.at(1, 0).text, QStringLiteral("001001001"));

    // the payroll list: exactly its rows (its filter applies), the number as a number
    ClientDataSet &z = abreZuzaz();
    z.setIndexFieldNames(QStringLiteral("NOME"));
    // The filter drops employee 4 in the dataset, and recordCount() follows it. Names are then
    // compared in order, which proves both that the export skips filtered rows and that it keeps
    // the index order.
    z.setFilter(QStringLiteral("MATFUN <> 4"));
    z.setFiltered(true);
    l = exporta(z, ColunasPlanilhaFolhaAlfa(), QStringLiteral("Zuzaz Alfa"));
    ASSERT_EQ(l.planilha.rowCount(), z.recordCount() + 1);
    Currency liquido;
    QStringList nomes;
    for (z.first(); !z.eof(); z.next()) {
        liquido += z.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        nomes << z.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    }
    QStringList lidos;
    for (int r = 1; r < l.planilha.rowCount(); ++r)
        lidos << l.planilha.at(r, 1).text;
    EXPECT_EQ(lidos, nomes);
    EXPECT_FALSE(lidos.contains(QStringLiteral("DIEGO")));
    EXPECT_EQ(l.planilha.at(1, 0).kind, office::CellKind::Number);
    EXPECT_EQ(l.soma(3), liquido);

    // no rows: the title row alone
    abre(s, {{QStringLiteral("wmes"), QStringLiteral("012020")}});
    l = exporta(s, ColunasPlanilhaResumoSetor(), QStringLiteral("Resumo Setor"));
    EXPECT_EQ(l.planilha.rowCount(), 1);
}

// Needs no database: the collection row and the company are plain maps. The given total, 1.500,00,
// differs on purpose from the sum of the parts, so the first case proves that a filled total is
// used as it is; left empty, it becomes 1.200,50 + 24,01 + 13,21 = 1.237,72.
TEST(Darf, BoxesComeFromTheCollectionRowAndTheCompany)
{
    const QVariantMap empresa{{QStringLiteral("NOME"), QStringLiteral("PREFEITURA DE VALE ")},
                              {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")}};
    const struct {
        const char *caso;
        QVariant total;
        const char *esperado;
    } casos[] = {
        {"total given", QStringLiteral("1500.00"), "1.500,00"},
        {"total empty: the sum", QVariant(), "1.237,72"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QVariantMap guia{{QStringLiteral("APURACAO"), QStringLiteral("12/2026")},
                               {QStringLiteral("COD_IRRF"), QStringLiteral("0561")},
                               {QStringLiteral("IRRF_VENC"), QDate(2027, 1, 20)},
                               {QStringLiteral("IRRF_VALOR"), QStringLiteral("1200.50")},
                               {QStringLiteral("IRRF_MULTA"), QStringLiteral("24.01")},
                               {QStringLiteral("IRRF_JUROS"), QStringLiteral("13.21")},
                               {QStringLiteral("IRRF_TOTAL"), c.total}};
        const DadosDarf d = DarfDaGuia(guia, empresa, {{QStringLiteral("LINHA1"), QStringLiteral("FOLHA 12/2026")}});
        // The company name is given with a trailing space, which must not reach the form.
        EXPECT_EQ(d.nome, QStringLiteral("PREFEITURA DE VALE"));
        EXPECT_EQ(d.codReceita, QStringLiteral("0561"));
        EXPECT_EQ(ValorDarf(d.total), QString::fromLatin1(c.esperado));

        TFR_PrintDARF form(d);
        const PreparedReport p = form.RLReport1->prepare();
        ASSERT_EQ(p.pageCount(), 1);
        const QStringList t = p.pageTexts(1);
        // The slip is printed twice on one page, so each value must appear exactly twice. A count
        // of 1 would mean a copy with an empty box.
        EXPECT_EQ(t.count(QStringLiteral("1.200,50")), 2);   // both copies
        EXPECT_EQ(t.count(QString::fromLatin1(c.esperado)), 2);
        EXPECT_EQ(t.count(QStringLiteral("20/01/2027")), 2);
        EXPECT_EQ(t.count(QStringLiteral("FOLHA 12/2026")), 2);
        EXPECT_TRUE(t.contains(QStringLiteral("Corte Aqui")));
    }
}

} // namespace
