// The report centre's summaries of the year per sector, of the employer charges, of the net pay
// per sector and of the complementary payment, and its "Outros Relatórios" tab, run from the
// centre as a clerk does: each total equals the sum of the header rows or items it covers.
#include "CentroRelatorio.h"
#include "TextosRelatorio.h"

#include "platform/currency/DisplayMask.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/ResumosCalculados.h"
#include "reports/ResumosSetorLote.h"
#include "reports/screens/PrintResumosTipo.h"
#include "reports/screens/RelZuzaz.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;
using report::PreparedReport;

namespace {

// The centre's fixture; every preview the centre shows is kept to be read.
class CentroResumos : public Centro {
protected:
    using Centro::folha;      // the centre's payroll list
    using Relatorio::folha;   // a history header written by the fixture
    std::vector<PreparedReport> previas;

    // Runs a handler of the centre and gives the report it previewed.
    PreparedReport imprime(const std::function<void()> &acao)
    {
        previas.clear();
        prompter->answerModal([this](QObject *form) {
            if (auto *p = qobject_cast<report::ReportPreview *>(form))
                previas.push_back(p->report());
            return 1;
        });
        acao();
        EXPECT_EQ(previas.size(), 1u);
        return previas.empty() ? PreparedReport() : previas.front();
    }
    // With ZUZAZ_SCREENSHOT_DIR set, the centre at 1366x768 on the tab given, to be looked at.
    static void foto(TFR_RelZuzaz &tela, QWidget *aba, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        tela.resize(1366, 768);
        tela.PageControl1->setCurrentWidget(aba);
        tela.grab().save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
    }
    QString somaFormatada(const QString &sql, const std::vector<QVariant> &params)
    {
        return report::formatMask(Currency::fromVariant(exec(sql, params).rows[0][0]).value_or(Currency()),
                                  QStringLiteral("#,##0.00"));
    }
};

} // namespace

// --- employer charges per sector ---------------------------------------------------------------

TEST(ResumosCalculados, ChargesOfASectorAreItsBaseTimesEachRateRoundedToTheCent)
{
    const TaxasEncargos taxas{dinheiro("20"), dinheiro("5.8"), dinheiro("2"), dinheiro("1.5")};
    const struct {
        const char *base;
        const char *fgts, *emp, *ter, *rat, *fap;
    } casos[] = {
        {"1250.05", "100.00", "250.01", "72.50", "25.00", "18.75"},
        {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"333.33", "26.67", "66.67", "19.33", "6.67", "5.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        const auto r = EncargosDosSetores({{QStringLiteral("001001001"), BasesDasSomas(dinheiro(c.base), dinheiro(c.base))}},
                                          taxas);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].fgts, dinheiro(c.fgts));
        EXPECT_EQ(r[0].emp, dinheiro(c.emp));
        EXPECT_EQ(r[0].ter, dinheiro(c.ter));
        EXPECT_EQ(r[0].rat, dinheiro(c.rat));
        EXPECT_EQ(r[0].fap, dinheiro(c.fap));
    }
}

// Every sector of the company's month (no selection), the bases of another month or company
// left out; the secretariat's and the general totals are the sums of their sectors' lines.
TEST_F(CentroResumos, ChargesSummaryTotalsEachSecretariatAndTheWholeOverTheMonthsSectors)
{
    const struct {
        int emp, matfun;
        const char *mes, *base;
    } bases[] = {{1, 1, "122026", "1000.00"}, {1, 3, "122026", "250.05"}, {1, 2, "122026", "500.00"},
                 {1, 4, "122026", "2000.00"}, {1, 5, "122026", "100.00"}, {1, 1, "112026", "9999.00"},
                 {2, 1, "122026", "7777.00"}};
    for (const auto &b : bases)
        exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = ? WHERE EMPRESA = ? AND MATFUN = ? AND MESANO = ?"),
             {QVariant::fromValue(dinheiro(b.base)), b.emp, b.matfun, QString::fromLatin1(b.mes)});
    TFR_RelZuzaz tela;
    tela.show();
    const PreparedReport p = imprime([&] { tela.N19911ResumocomEncargos1Click(); });
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"),
              (QStringList{QStringLiteral("001 - ADMINISTRACAO"), QStringLiteral("002 - EDUCACAO")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText3"),
              (QStringList{QStringLiteral("SAUDE"), QStringLiteral("OBRAS"), QStringLiteral("ESCOLA")}));
    // 1.250,05: 250,01 + (72,50 + 25,00 + 18,75) + 100,00; 500,00: 100 + 46,50 + 40; 2.100,00
    EXPECT_EQ(textosDoElemento(p, "RLDBText8"),
              (QStringList{QStringLiteral("466,26"), QStringLiteral("186,50"), QStringLiteral("783,30")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult15"), (QStringList{QStringLiteral("652,76"), QStringLiteral("783,30")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult25"), QStringList{QStringLiteral("1.436,06")});
    EXPECT_EQ(textosDoElemento(p, "RLDBResult22"), QStringList{QStringLiteral("358,05")});   // third parties
    EXPECT_EQ(textosDoElemento(p, "RLLabel2"), QStringList{QString::fromUtf8("Referente ao Mês...: DEZEMBRO/2026")});
}

// --- the year per sector -----------------------------------------------------------------------

// The user's ticked sectors (the centre ticks every contract when it opens), months "01" to
// "13"; each sector's year is the sum of its months' header rows, and a long sector name
// prints in two parts.
TEST_F(CentroResumos, AnnualSectorSummaryTotalsEachSectorsHeaderRowsOfTheYear)
{
    const QString longo = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCACAO E CULTURA - ESCOLA CENTRAL");
    exec(QStringLiteral("UPDATE SETORES SET NOMESETOR = ? WHERE CODIGO = '002001001' AND EMPRESA = 1"),
         {longo.left(50)});
    folha(1, 4, QStringLiteral("132026"), "002001001", 3, "01002");   // second 13th instalment
    item(1, 4, QStringLiteral("132026"), "101", "759.17");
    folha(1, 4, QStringLiteral("142026"), "002001001", 3, "01002");   // not a month of the summary
    item(1, 4, QStringLiteral("142026"), "101", "1000.00");
    TFR_RelZuzaz tela;
    tela.show();
    const PreparedReport p = imprime([&] { tela.N19904Resumoanualporsetor1Click(); });
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), (QStringList{QStringLiteral("001001001"), QStringLiteral("002001001")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText2"), (QStringList{QStringLiteral("SAUDE"), longo.left(35)}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText3"), QStringList{longo.mid(35, 15)});   // nothing under "SAUDE"
    // the year's column of the four lines: employees, gross, deductions, net
    const char *totais[] = {"RLDBText17", "RLDBText31", "RLDBText45", "RLDBText59"};
    QStringList doAno;
    for (const char *t : totais)
        doAno << textosDoElemento(p, t).join(QLatin1Char('|'));
    const QString bruto = QStringLiteral("select sum(BRUTO) from FOLGERAL where EMPRESA = 1 and CODSET = ?"
                                         " and MESANO in ('112026', '122026', '132026')");
    EXPECT_EQ(doAno, (QStringList{QStringLiteral("3|3"),
                                  somaFormatada(bruto, {QStringLiteral("001001001")}) + QLatin1Char('|')
                                      + somaFormatada(bruto, {QStringLiteral("002001001")}),
                                  QStringLiteral("187,65|456,22"), QStringLiteral("14.158,01|4.886,58")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText31").value(0), QStringLiteral("14.345,66"));
    // the 13th's column of the gross line
    EXPECT_EQ(textosDoElemento(p, "RLDBText30"), (QStringList{QStringLiteral("0,00"), QStringLiteral("759,17")}));
}

// --- net pay per sector ------------------------------------------------------------------------

TEST_F(CentroResumos, NetListsTotalEachSectorAndTheMonthOrTheBatchAndLeaveTheListUnfiltered)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 2, STATUS = 2 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = ?"),
         {Mes});
    exec(QStringLiteral("UPDATE FOLGERAL SET BRUTOCOMP = 100, DESCTOCOMP = 10.01, LIQUIDOCOMP = 89.99"
                        " WHERE MATFUN IN (1, 4) AND EMPRESA = 1 AND MESANO = ?"),
         {Mes});
    ASSERT_GT(CarregaFolhaRelatorio(*relat, Mes), 0);
    TFR_RelZuzaz tela;
    tela.show();
    const QString liquidoSetor = QStringLiteral(
        "select sum(f.LIQUIDO) from FOLGERAL f join SETUSU su on su.CODIGO = f.CODSET and su.EMPRESA = f.EMPRESA"
        " and su.CODUSU = 3 and su.IMPRIM = 0 where f.EMPRESA = 1 and f.MESANO = ? and f.CODSET = ?");
    struct Caso {
        const char *nome;
        int soLote;   // RadioGroup4: 0 "Sim", 1 "Não"
        bool complementar;
        QStringList matriculas, setores, totalGeral;
    };
    const Caso casos[] = {
        {"month", 1, false, {"1", "3", "4", "5"},
         {somaFormatada(liquidoSetor, {Mes, QStringLiteral("001001001")}),
          somaFormatada(liquidoSetor, {Mes, QStringLiteral("002001001")})},
         {QStringLiteral("16.285,42")}},
        {"batch", 0, false, {"4"}, {QStringLiteral("1.469,46")}, {QStringLiteral("1.469,46")}},
        {"complementary", 1, true, {"1", "3", "4", "5"}, {QStringLiteral("89,99"), QStringLiteral("89,99")},
         {QStringLiteral("179,98")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(relat->CDS_ResLotes->locate(QStringLiteral("LOTE"), {2}));
        tela.RadioGroup4->setItemIndex(c.soLote);
        const PreparedReport p =
            imprime([&] { c.complementar ? tela.BitBtn14Click() : tela.LiquidosGeralSetor1Click(); });
        EXPECT_EQ(textosDoElemento(p, "RLDBText2"), c.matriculas);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult13"), c.setores);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult23"), c.totalGeral);
        EXPECT_TRUE(textosDoElemento(p, "RLLabel2").value(0).startsWith(
            c.soLote == 0 ? QString::fromUtf8(" Ref. ao Lote - 2 do Mês..: ") : QString::fromUtf8(" Ref. ao Mês..: ")));
        EXPECT_FALSE(relat->CDS_RelBco->filtered());
    }
}

// --- the complementary payment -----------------------------------------------------------------

// The month's complementary items of the company (another company's and another month's left
// out), or one employee's; the totals are the items' sums.
TEST_F(CentroResumos, ComplementarySummaryTotalsTheCompanysComplementaryItemsOfTheMonth)
{
    item(1, 1, Mes, "120", "50.00", 9);
    item(1, 4, Mes, "120", "30.00", 9);
    item(1, 4, Mes, "501", "5.00", 9);
    item(2, 1, Mes, "120", "999.99", 9);                  // another company
    item(1, 1, QStringLiteral("112026"), "120", "77.00", 9);   // another month
    const struct {
        std::optional<qint64> matfun;
        QStringList codigos, totais;
    } casos[] = {
        {std::nullopt, {"120", "501"}, {"80,00", "5,00", "75,00"}},
        {1, {"120"}, {"50,00", "0,00", "50,00"}},
        {6, {}, {"0,00", "0,00", "0,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.matfun.value_or(0));
        ClientDataSet itens;
        relat::abreResumoComplementar(itens, dados->TOLV.connection(), Mes, 1, c.matfun);
        TFR_PrintResComp form(&itens, nullptr);
        const PreparedReport p = form.RLReport1->prepare();
        EXPECT_EQ(textosDoElemento(p, "RLDBText2"), c.codigos);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult11") + textosDoElemento(p, "RLDBResult12")
                      + textosDoElemento(p, "RLDBResult13"),
                  c.totais);
    }
}

// 'Resumo Lote' of "Complemento": the complementary items of the current batch's employees
// with a complementary net, their count and net in the heading; the list is left unfiltered.
TEST_F(CentroResumos, ComplementaryBatchSummaryCoversTheBatchsEmployeesWithAComplementaryNet)
{
    exec(QStringLiteral("UPDATE FOLGERAL SET LOTE = 2, STATUS = 2 WHERE MATFUN IN (4, 5) AND EMPRESA = 1"
                        " AND MESANO = ?"),
         {Mes});
    // the complementary items make the rows' complementary gross and net
    item(1, 1, Mes, "120", "50.00", 9);   // batch 1
    item(1, 4, Mes, "120", "30.00", 9);
    item(1, 4, Mes, "501", "5.00", 9);
    item(1, 5, Mes, "501", "8.00", 9);    // batch 2, no complementary net
    ASSERT_GT(CarregaFolhaRelatorio(*relat, Mes), 0);
    ASSERT_TRUE(relat->CDS_ResLotes->locate(QStringLiteral("LOTE"), {2}));
    TFR_RelZuzaz tela;
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.COMP);
    ASSERT_TRUE(relat->CDS_ZuzazComp->active());
    const int linhas = relat->CDS_ZuzazComp->recordCount();
    const PreparedReport p = imprime([&] { tela.BitBtn13Click(); });
    EXPECT_EQ(textosDoElemento(p, "RLDBText1"), (QStringList{QStringLiteral("120"), QStringLiteral("501")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{QStringLiteral("30,00")});
    EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), QStringList{QStringLiteral("5,00")});
    EXPECT_EQ(textosDoElemento(p, "RLLabel8"), QStringList{QString::fromUtf8("00001 Funcionários Líquido..R$ 25,00")});
    EXPECT_EQ(textosDoElemento(p, "RLLabel7"), QStringList{QStringLiteral("LOTE 2")});
    EXPECT_FALSE(relat->CDS_ZuzazComp->filtered());
    EXPECT_EQ(relat->CDS_ZuzazComp->recordCount(), linhas);

    // 'Resumo Geral' with "Lote": every complementary item of the month, whatever the batch
    const PreparedReport geral = imprime([&] { tela.BitBtn24Click(); });
    EXPECT_EQ(textosDoElemento(geral, "RLDBResult11"), QStringList{QStringLiteral("80,00")});
    EXPECT_EQ(textosDoElemento(geral, "RLDBResult12"), QStringList{QStringLiteral("13,00")});
    EXPECT_EQ(textosDoElemento(geral, "RLLabel2"), QStringList{QStringLiteral("COMPLEMENTAR - 12/2026")});
    foto(tela, tela.COMP, "centro_complemento");
}

// --- "Outros Relatórios" -----------------------------------------------------------------------

// "Sindicatos": nothing prints before an item is chosen; then the union's members' deductions
// of that item in the month, headed by the item and the union.
TEST_F(CentroResumos, UnionTabListsTheChosenUnionsDeductionsOfTheChosenItem)
{
    exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, CNPJ, NOME) VALUES (1, '11222333000181', 'SIND SERVIDORES')"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CNPJSIND = '11222333000181' WHERE CODIGO IN (1, 4)"));
    TFR_RelZuzaz tela;
    tela.show();
    ASSERT_EQ(tela.PageControl1->tabText(tela.PageControl1->indexOf(tela.TabSheet2)), QString::fromUtf8("Outros Relatórios"));
    EXPECT_EQ(tela.PageControl3->tabText(0), QStringLiteral("Sindicatos"));
    EXPECT_EQ(tela.PageControl3->tabText(1), QStringLiteral("Consignados"));
    tela.PageControl1->setCurrentWidget(tela.TabSheet2);
    ASSERT_TRUE(dados->CDS_Sindicatos->active());

    tela.BitBtn2Click();
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Escolha o código a listar (Localizar).")});

    // the item look-up leaves its choice as the catalogue's current row
    registerScreen(QStringLiteral("TFR_PesqRde"), [this](QWidget *pai) -> QDialog * {
        dados->CDS_TabRde->open();
        dados->CDS_TabRde->locate(QStringLiteral("CODIGO;EMPRESA"), {QStringLiteral("101"), 1});
        return new QDialog(pai);
    });
    prompter->answerModal([](QObject *) { return 1; });
    tela.BitBtn32Click();
    unregisterScreen(QStringLiteral("TFR_PesqRde"));
    EXPECT_EQ(tela.CodigoLista->text(), QStringLiteral("101 - SALARIO"));
    const PreparedReport p = imprime([&] { tela.BitBtn2Click(); });
    EXPECT_EQ(textosDoElemento(p, "RLDBText2"), (QStringList{QStringLiteral("ANA"), QStringLiteral("DIEGO")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), QStringList{QStringLiteral("3.864,00")});
    EXPECT_EQ(textosDoElemento(p, "RLLabel1"), QStringList{QString::fromUtf8("Relatório..: 101 - SALARIO  12/2026")});
    EXPECT_EQ(textosDoElemento(p, "CNPJ"), QStringList{QStringLiteral("11222333000181")});
    foto(tela, tela.TabSheet2, "centro_sindicatos");
}

// "Consignados": by sector a page per sector with its totals; by bank the sectors give way to
// the banks: one page, no sector totals, the same general total.
TEST_F(CentroResumos, LoanTabPrintsBySectorOrByBankWithTheSameTotal)
{
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('104', 'CAIXA')"));
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('001', 'BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('104', '520')"));
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (BANCO, CODRDE) VALUES ('001', '521')"));
    item(1, 1, Mes, "520", "100.10");
    item(1, 4, Mes, "521", "50.05");
    item(1, 5, Mes, "520", "20.00");
    TFR_RelZuzaz tela;
    tela.show();
    tela.BitBtn21Click();
    ASSERT_EQ(relat->Consig_CDS->recordCount(), 3);
    const struct {
        int modelo;
        QStringList bancos, setores;
        int paginas;
    } casos[] = {{0, {"100,10", "50,05", "20,00"}, {"100,10", "70,05"}, 2},
                 {1, {"50,05", "120,10"}, {}, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        tela.Modelo->setItemIndex(c.modelo);
        const PreparedReport p = imprime([&] { tela.BitBtn31Click(); });
        EXPECT_EQ(textosDoElemento(p, "RLDBResult1"), c.bancos);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult2"), c.setores);
        EXPECT_EQ(textosDoElemento(p, "RLDBResult3"), QStringList{QStringLiteral("170,15")});
        EXPECT_EQ(p.pageCount(), c.paginas);
        if (const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF"); !pasta.isEmpty())
            report::saveByExtension(p, QDir(pasta).filePath(QStringLiteral("consignados_%1.pdf").arg(c.modelo)));
    }
    tela.PageControl3->setCurrentWidget(tela.Consignados);
    foto(tela, tela.TabSheet2, "centro_consignados");
}
