// The conference prints of an open calculation, on the demo's 13th-salary run (second
// instalment of 2026, calculated): the alphabetical preview, the conference sheet "Alfa
// Mod II" and the summary by sector add up to the run's headers and items to the cent,
// leave out what the selection leaves out, and carry the caller's reference. With
// ZUZAZ_RELATORIOS_PDF set to a folder the three are also written there as PDF.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/DecimoTerceiro.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/CalculoAberto.h"
#include "reports/screens/PrintFolAnalitica.h"
#include "reports/screens/PrintFolhaAnalitica.h"
#include "reports/screens/PrintResRde.h"
#include "reports/screens/TelasReports.h"
#include "TextosRelatorio.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::ModuloDados;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

// Month 13 of 2026 in the MMYYYY form of the MESANO columns. The expected figures are read from
// FOLMES and RDEMES under this key, and the same key opens the prints, so both sides look at one
// run.
const QString Chave = QStringLiteral("132026");

// Builds and calculates the 13th-salary run before each test, because the tests go on to change
// marks and statuses. Each test takes its expected figures straight from the tables by SQL and
// compares them with the texts of the prepared report.
class PreviasDecimo : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        ModuloDados::SetUp();
        // The demo data has to be in before the December preparation and the run, which work on
        // the same data module.
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        test::preparaDezembroDemo(*dados);
        OpcoesDecimo o;
        o.empresa = 1;
        o.ano = 2026;
        o.parcela = ParcelaDecimo::Segunda;
        o.referencia = QDate(2026, 12, 31);
        // Both table numbers are copied from the session at this point, so whatever sets them
        // there must run earlier.
        o.tabParametros = sessao().NumTabParametros;
        o.tabSalarios = sessao().NumTabSalarios;
        // The headers are created first and calculated next, with the same options. A failed
        // ASSERT here leaves SetUp at once: googletest then skips the test body but still calls
        // TearDown, with relat still null.
        ASSERT_GT(CriaFolhaDecimo(dados->TOLV.connection(), o), 2);
        ASSERT_FALSE(CalculoDecimo(dados->TOLV.connection(), o).calculaTodos().interrompido);
        relat = std::make_unique<TDMRelat>(*dados);
        dados->CDS_Empresa->open();
        // Leaves the company dataset standing on company 1, the company of the run and of every
        // query below.
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
    }
    void TearDown() override
    {
        // Both modules were built over *dados, so they go before the base class takes its own part
        // down.
        relat.reset();
        calc.reset();
        ModuloDados::TearDown();
    }
    // Adds up in the database. A result that does not convert to Currency counts as zero, so a
    // test comparing such sums should first make sure that they are not zero.
    Currency soma(const QString &sql, const std::vector<QVariant> &p = {})
    {
        return Currency::fromVariant(valor(sql, p)).value_or(Currency());
    }
    static QStringList textos(const PreparedReport &p, const char *elemento)
    {
        return test::textosDoElemento(p, elemento);
    }
    // Adds up the printed figures of one element, read in Brazilian notation: "1.234,56" and
    // "100,00" give 1334.56. A text that does not parse adds nothing, so a garbled amount shows up
    // as a difference in the total.
    static Currency somaTextos(const QStringList &l)
    {
        Currency c;
        for (const QString &t : l)
            c += Currency::parseBrazilian(t).value_or(Currency());
        return c;
    }
    void grava(Report *r, const char *nome) { test::gravaPdfSePedido(r, nome); }
};

TEST_F(PreviasDecimo, AlphabeticalPreviewAddsUpToTheRunAndFollowsTheSelection)
{
    const int cabecalhos = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave}).toInt();
    const Currency bruto = soma(QStringLiteral("SELECT SUM(BRUTO) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave});
    const Currency descto = soma(QStringLiteral("SELECT SUM(DESCTO) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave});
    const Currency liquido = soma(QStringLiteral("SELECT SUM(LIQUIDO) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave});
    const Currency itens = soma(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave});
    // Without this an empty run would pass, since zero totals would match zero totals.
    ASSERT_GT(bruto, Currency());
    {
        // The block ends the life of this form before the marks are changed and a second form is
        // opened over the same modules.
        TFR_PrintFolhaAnalitica form(Modelo::PrintPreviaAlfa, *relat, *dados);
        EXPECT_EQ(form.Previa->abre(Chave, 1, 1), cabecalhos);
        // The caption is set before prepare(), which produces the pages that the checks read; it
        // is looked for in them further down.
        form.Referencia->setCaption(QStringLiteral("Ref. ao Mês - Dec. Parc II/2026"));
        const PreparedReport p = form.RLReport1->prepare();
        // Comparing with a list of one text also demands that the total is printed exactly once in
        // the whole report.
        EXPECT_EQ(textos(p, "RLDBResult5"), QStringList{QString::number(cabecalhos)}) << p.dump().toStdString();
        EXPECT_EQ(textos(p, "RLDBResult6"), QStringList{bruto.toBrazilian(2)});
        EXPECT_EQ(textos(p, "RLDBResult7"), QStringList{descto.toBrazilian(2)});
        EXPECT_EQ(textos(p, "RLDBResult8"), QStringList{liquido.toBrazilian(2)});
        // each employee's gross is his header's; every item of the run is printed
        EXPECT_EQ(somaTextos(textos(p, "RLDBText24")), bruto);
        EXPECT_EQ(somaTextos(textos(p, "RLDBText13")), itens);
        EXPECT_FALSE(p.pagesWith(QStringLiteral("R E S U M O")).isEmpty());
        // Pages with the notice are counted against all pages, so a single page without it fails.
        EXPECT_EQ(p.pagesWith(QStringLiteral("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS")).size(),
                  p.pageCount());
        EXPECT_EQ(textos(p, "RLLabel2").value(0), QStringLiteral("Ref. ao Mês - Dec. Parc II/2026"));
        grava(form.RLReport1, "decimo_previa_alfa");
    }
    // a sector and a contract type left out are not printed
    const QString setor = valor(QStringLiteral("SELECT FIRST 1 CODSET FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 "
                                               "ORDER BY MATFUN"),
                                {Chave})
                              .toString();
    // IMPRIM = 1 takes a sector out of the print; the same holds for the contract type below.
    exec(QStringLiteral("UPDATE SETORES SET IMPRIM = 1 WHERE CODIGO = ? AND EMPRESA = 1"), {setor});
    // The contract is taken from a header outside the sector already left out, so the second mark
    // removes at least one more header. With 10 headers, 4 in the sector and 3 of the others under
    // the contract, 3 remain.
    const int contrato = valor(QStringLiteral("SELECT FIRST 1 CODCON FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 "
                                              "AND CODSET <> ? ORDER BY MATFUN"),
                               {Chave, setor})
                             .toInt();
    exec(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 1 WHERE CODIGO = ? AND EMPRESA = 1"), {contrato});
    const int restantes = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 AND "
                                               "CODSET <> ? AND CODCON <> ?"),
                                {Chave, setor, contrato})
                              .toInt();
    // Proves that the marks really drop something; otherwise a print that ignored them would also
    // pass.
    ASSERT_LT(restantes, cabecalhos);
    TFR_PrintFolhaAnalitica form(Modelo::PrintPreviaAlfa, *relat, *dados);
    EXPECT_EQ(form.Previa->abre(Chave, 1, 1), restantes);
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "RLDBResult5"), QStringList{QString::number(restantes)});
}

TEST_F(PreviasDecimo, ConferenceSheetLeavesOutReleasedHeadersAndTotalsEachEmployee)
{
    // A header with a gross above zero is chosen, so that leaving it out changes the amounts and
    // not just the number of employees.
    const int liberado = valor(QStringLiteral("SELECT FIRST 1 MATFUN FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 "
                                              "AND BRUTO > 0 ORDER BY MATFUN"),
                               {Chave})
                             .toInt();
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MESANO = ? AND EMPRESA = 1 AND MATFUN = ?"), {Chave, liberado});
    // The lists below are compared position by position, so this ORDER BY has to be the order of
    // the sheet; MATFUN settles employees of the same name.
    const auto linhas = exec(QStringLiteral("SELECT BRUTO, DESCTO, LIQUIDO FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 "
                                            "AND STATUS IN (0, 1) ORDER BY NOMEFUN, MATFUN"),
                             {Chave});
    QStringList brutos, descontos, liquidos;
    for (const auto &l : linhas.rows) {
        brutos << Currency::fromVariant(l[0])->toBrazilian(2);
        descontos << Currency::fromVariant(l[1])->toBrazilian(2);
        liquidos << Currency::fromVariant(l[2])->toBrazilian(2);
    }
    TFR_PrintFolAnalitica form(*dados);
    // With true as the fourth argument the count must equal the headers of STATUS 0 or 1, without
    // the one just set to 2.
    EXPECT_EQ(form.Previa->abre(Chave, 1, 1, true), int(linhas.rows.size()));
    form.RLLabel2->setCaption(QStringLiteral("Referente A Segunda parcela do Décimo do Ano..: 2026"));
    const PreparedReport p = form.RLReport1->prepare();
    // "TOTAIS" of each employee's items are his header's gross and deductions
    EXPECT_EQ(textos(p, "RLDBResult1"), brutos) << p.dump().toStdString();
    EXPECT_EQ(textos(p, "RLDBResult2"), descontos);
    EXPECT_EQ(textos(p, "RLDBText23"), liquidos);
    const QStringList funcionarios = textos(p, "RLLabel3");
    EXPECT_EQ(funcionarios.size(), linhas.rows.size());
    // The label's text before the number and the " - " after it keep the match exact: looking for
    // employee 1 does not hit "Funcionário..: 12 - ".
    EXPECT_TRUE(funcionarios.filter(QStringLiteral("Funcionário..: %1 - ").arg(liberado)).isEmpty());
    EXPECT_EQ(textos(p, "RLLabel38").size(), linhas.rows.size());
    EXPECT_TRUE(textos(p, "RLLabel9").value(0).startsWith(QStringLiteral("Cargo........: ")));
    EXPECT_TRUE(textos(p, "GeralBruto").isEmpty()) << "no GPS table on the conference sheet";
    EXPECT_EQ(textos(p, "RLLabel2").value(0), QStringLiteral("Referente A Segunda parcela do Décimo do Ano..: 2026"));
    grava(form.RLReport1, "decimo_alfa_mod_ii");
}

TEST_F(PreviasDecimo, SectorSummaryTotalsBySecretariatAndOverall)
{
    // The first three digits of a sector code are its secretariat, so 001001001 and 001001002 both
    // fall in group 001. The order by that prefix must be the order in which the summary prints
    // its groups.
    const auto porSec = exec(QStringLiteral("SELECT SUBSTRING(CODSET FROM 1 FOR 3), COUNT(*), SUM(BRUTO), SUM(DESCTO), "
                                            "SUM(LIQUIDO) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1 GROUP BY 1 "
                                            "ORDER BY 1"),
                             {Chave});
    ASSERT_GT(porSec.rows.size(), 1u) << "the demo has more than one secretariat";
    QStringList nr, bruto, liquido;
    int total = 0;
    Currency brutoGeral;
    for (const auto &l : porSec.rows) {
        // Counts are printed with at least three digits, padded with zeros: 7 becomes "007" and
        // 120 stays as it is.
        nr << QStringLiteral("%1").arg(l[1].toInt(), 3, 10, QLatin1Char('0'));
        bruto << Currency::fromVariant(l[2])->toBrazilian(2);
        liquido << Currency::fromVariant(l[4])->toBrazilian(2);
        // The overall figures are added up from the groups, so the last line of the print is
        // checked against the same rows as the secretariat totals.
        total += l[1].toInt();
        brutoGeral += *Currency::fromVariant(l[2]);
    }
    TFR_PrintResRde form(*relat, *dados);
    // Only a non-empty result is asked for here; the exact numbers are checked on the printed
    // texts.
    EXPECT_GT(form.abre(Chave, 1), 0);
    form.RLLabel2->setCaption(QStringLiteral("Ref. ao Mês - Dec. Parc II/2026"));
    const PreparedReport p = form.RLReport1->prepare();
    EXPECT_EQ(textos(p, "SecNr"), nr) << p.dump().toStdString();
    EXPECT_EQ(textos(p, "SecBruto"), bruto);
    EXPECT_EQ(textos(p, "SecLiquido"), liquido);
    EXPECT_EQ(textos(p, "GeralNr"), QStringList{QStringLiteral("%1").arg(total, 3, 10, QLatin1Char('0'))});
    EXPECT_EQ(textos(p, "GeralBruto"), QStringList{brutoGeral.toBrazilian(2)});
    EXPECT_EQ(textos(p, "RLLabel10").size(), porSec.rows.size());
    // The label opens with the secretariat's code and a hyphen, as in "001-"; the code is trimmed
    // so that padding from the database cannot spoil the comparison.
    EXPECT_TRUE(textos(p, "RLLabel10").value(0).startsWith(porSec.rows[0][0].toString().trimmed() + QLatin1Char('-')));
    grava(form.RLReport1, "decimo_resumo_setor");
}

TEST_F(PreviasDecimo, PrintsByNameWriteTheirPdfAndAnswerTheRowsPrinted)
{
    // runAction receives a name and parameters but no data modules, so the global pointers are
    // aimed at the fixture's own. The former DMDados is kept to be put back at the end.
    TDMDados *antes = DMDados;
    DMDados = dados.get();
    DMRelat = relat.get();
    // The prints must be registered before runAction can find them by name.
    registraTelasReports();
    QTemporaryDir pasta;
    const int cabecalhos = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = 1"), {Chave}).toInt();
    // The checks in this loop are EXPECT and not ASSERT, so a failure still reaches the lines
    // after it that reset the globals.
    for (const char *nome : {"TFR_PrintPreviaAlfa", "TFR_PrintFlConf", "TFR_PrintResRde"}) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf"));
        const QVariant n = runAction(QString::fromLatin1(nome), nullptr,
                                     {{QStringLiteral("MESANO"), Chave}, {QStringLiteral("REFERENCIA"), QStringLiteral("x")},
                                      {QStringLiteral("ARQUIVO"), arquivo}});
        EXPECT_GT(n.toInt(), 0) << nome;
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers a PDF
        // never written as well as one with next to nothing in it.
        EXPECT_GT(QFileInfo(arquivo).size(), 1000) << nome;
        // The two employee prints answer one row per header; for the sector summary a positive
        // answer is enough.
        if (QString::fromLatin1(nome) != QStringLiteral("TFR_PrintResRde"))
            EXPECT_EQ(n.toInt(), cabecalhos) << nome;
    }
    // The globals must let go of the fixture's modules before TearDown destroys them, or they
    // would point at dead objects in the next test.
    DMRelat = nullptr;
    DMDados = antes;
}

} // namespace
