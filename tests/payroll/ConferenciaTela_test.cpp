// The calculation screen's checks on the demo client's December, calculated and not yet
// released: the "Prévia Conf." previews, the conference sheet by lot, the print of one
// code, the entries and exits against November and the comparison with November's
// released payroll, each printed through its real report form (with ZUZAZ_RELATORIOS_PDF
// set to a folder, every form is also written there as PDF, to be looked at).
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/ConferenciaCalculo.h"
#include "payroll/FuncCalc.h"
#include "payroll/screens/CalcZuzaz.h"
#include "payroll/screens/ConferenciaCalc.h"
#include "payroll/screens/FichaCalc.h"
#include "payroll/screens/TotaisCodigoCalc.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/screens/PrintCCCompara.h"
#include "reports/screens/PrintConferencia.h"
#include "support/DezembroDemo.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::ModuloDados;

namespace {

// SetUp registers these names and TearDown removes them from the same list, so a form added here
// is handled in both places.
const char *const Formas[] = {"TFR_PrintPrevia",      "TFR_PrintResPrevia",     "TFR_PlanPrevia",
                              "TFR_PrintConfRDE",     "TFR_PrintCompMes",       "TFR_PrintFolCompara",
                              "TFR_PrintFLComparaSint", "TFR_PrintComparativo", "TFR_PrintPreviaAlfa",
                              "TFR_PrintFlSinterica"};

// Opens the real calculation screen on the demo database and stands in for the part that opens
// report forms. Each form the screen asks for is laid out at once, and its texts and arguments are
// kept by form name. A test clicks a button, then checks the datasets handed over and the printed
// texts against SQL on the same tables.
class ConferenciaTela : public ModuloDados {
protected:
    // Built on *dados, so it must be gone before the base fixture takes the data module down.
    std::unique_ptr<TFuncCalc_DM> calc;
    // per form opened: the texts of its pages and the arguments the screen gave it
    QHash<QString, QStringList> impressos;
    // The lists inside are pointers to the datasets, not copies of their rows, so they are read
    // while the screen of the test is alive.
    QHash<QString, QVariantMap> argumentos;

    void SetUp() override
    {
        ModuloDados::SetUp();
        // The schema comes before the December data, which needs its tables.
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        zuzaz::test::preparaDezembroDemo(*dados);
        sessao().NivelUsuario = 9;
        sessao().UsuCalculos = QStringLiteral("S");
        dados->CDS_Empresa->open();
        // The list of companies is placed on company 1, the one all the SQL in these tests asks
        // for.
        dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1});
        // every form the screen opens is made, laid out and (when asked) written as PDF
        for (const char *nome : Formas)
            registerAction(QString::fromLatin1(nome), [this, n = QString::fromLatin1(nome)](QWidget *, const QVariantMap &a) {
                // Stored before the form is laid out. Opening the same form again replaces its
                // entry, so a test sees the latest arguments only. The name was captured by value
                // because the action runs long after the loop has ended.
                argumentos.insert(n, a);
                imprimeFormConferencia(*dados, n, a, [&](Report &r) {
                    QStringList textos;
                    // Flattens all the pages into one list, so a test can ask for a text without
                    // knowing its page, but cannot tell which element printed it.
                    for (const TextEntry &t : r.prepare().textModel())
                        textos << t.text;
                    impressos.insert(n, textos);
                    // With the variable unset or empty nothing is written, and the checks run just
                    // the same.
                    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
                    if (!pasta.isEmpty()) {
                        QDir().mkpath(pasta);
                        r.saveToFile(QDir(pasta).filePath(n + QStringLiteral(".pdf")));
                    }
                });
                return QVariant(true);
            });
    }
    void TearDown() override
    {
        // The registered actions hold a pointer to this fixture, so they have to go before it
        // does.
        for (const char *nome : Formas)
            unregisterAction(QString::fromLatin1(nome));
        // Released before the base TearDown, as it refers to the data module.
        calc.reset();
        ModuloDados::TearDown();
    }
    // A result that gives no amount counts as zero instead of ending the test.
    Currency soma(const QString &sql) { return Currency::fromVariant(valor(sql)).value_or(Currency()); }
    // Takes a dataset out of a form's arguments. The result is null when the name is missing or
    // holds some other kind of object.
    static ClientDataSet *lista(const QVariantMap &a, const char *nome = "Lista")
    {
        return qobject_cast<ClientDataSet *>(a.value(QString::fromLatin1(nome)).value<QObject *>());
    }
    static Currency total(ClientDataSet *d, const char *campo)
    {
        Currency t;
        // The walk moves the current record, so the place is kept and restored: the screen's own
        // lists are summed here too, and tests go on reading from them.
        const auto volta = d->bookmark();
        for (d->first(); !d->eof(); d->next())
            t += d->fieldByName(QString::fromLatin1(campo)).asCurrency();
        d->gotoBookmark(volta);
        return t;
    }
    // November released: December's items copied, with two salaries lower, one employee
    // missing (an entry in December) and one who left before December (an exit).
    void novembroLiberado()
    {
        // It copies from FOLMES and RDEMES, so December has to be calculated before this is
        // called. Leaving employee 5 out makes him an entry in December.
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, SALMES, "
                            "STATUS) SELECT MATFUN, NOMEFUN, EMPRESA, CODSET, '112026', FUNCAO, CODCON, SALMES, 2 "
                            "FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 AND MATFUN <> 5"));
        // Item 101 of employees 1 and 2 is 150 lower than in December, so the comparison must find
        // exactly 150,00 more for each of them. Complementary items, type 9, are not copied.
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                            "SELECT MATFUN, EMPRESA, '112026', CODRDE, TIPORDE, TIPO, "
                            "IIF(CODRDE = '101' AND MATFUN IN (1, 2), VALOR - 150, VALOR), QUANT FROM RDEMES "
                            "WHERE MESANO = '122026' AND EMPRESA = 1 AND MATFUN <> 5 AND TIPORDE <> 9"));
        // FIRST 1 borrows the sector and job of some existing header for an employee number found
        // only in November. He gets no items, since only his presence matters. November then has
        // 18 copied headers + 1 = 19.
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, STATUS) "
                            "SELECT FIRST 1 9999, 'SAIU EM NOVEMBRO', EMPRESA, CODSET, '112026', FUNCAO, CODCON, 2 "
                            "FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1"));
    }
};

TEST_F(ConferenciaTela, PreviasDoMesCalculadoFechamComOsItens)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    ConferenciaCalc *c = tela.findChild<ConferenciaCalc *>();
    // Everything below goes through this object, so its absence must end the test here.
    ASSERT_NE(c, nullptr);
    // one employee released: the previews leave him out, the sheet by lot keeps him
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {3}));
    // The answer is prepared before the click, because the release asks for confirmation while it
    // runs. It applies to the current record, hence the locate above.
    prompter->answerConfirm(true);
    tela.BitBtn2Click();
    // Fatal, since the counts of 18 and the sums below hold only if the release went through.
    ASSERT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = 3 AND MESANO = '122026'")).toInt(), 2);
    // The shared end of the control queries; the SELECT part is added in front. Status below 2
    // leaves the released employee out, and type 9 the complementary items.
    const QString naoLiberados = QStringLiteral("FROM RDEMES R JOIN FOLMES F ON F.MATFUN = R.MATFUN AND "
                                                "F.EMPRESA = R.EMPRESA AND F.MESANO = R.MESANO WHERE R.MESANO = '122026' "
                                                "AND R.EMPRESA = 1 AND R.TIPORDE <> 9 AND F.STATUS < 2");

    c->ZuzazAnalitica1Click();
    ASSERT_TRUE(impressos.contains(QStringLiteral("TFR_PrintPrevia"))) << prompter->messages().join(QLatin1Char('|')).toStdString();
    // A reference into the hash, good only until another form is opened: an insertion may move the
    // entries. It is not used after the next click.
    const QVariantMap &previa = argumentos[QStringLiteral("TFR_PrintPrevia")];
    ClientDataSet *totais = lista(previa, "Totais");
    // 19 employees calculated less the one released.
    EXPECT_EQ(totais->fieldByName(QStringLiteral("QTD")).asInteger(), 18);
    EXPECT_EQ(totais->fieldByName(QStringLiteral("TBRUTO")).asCurrency(), soma(QStringLiteral("SELECT SUM(R.VALREM) ") + naoLiberados));
    EXPECT_EQ(totais->fieldByName(QStringLiteral("TDESC")).asCurrency(), soma(QStringLiteral("SELECT SUM(R.VALDES) ") + naoLiberados));
    ClientDataSet *resumo = lista(previa, "ResRdeSet");
    // The summary by code and the totals arrive as separate datasets and have to agree on both
    // columns.
    EXPECT_EQ(total(resumo, "VLREM"), totais->fieldByName(QStringLiteral("TBRUTO")).asCurrency());
    EXPECT_EQ(total(resumo, "VLDES"), totais->fieldByName(QStringLiteral("TDESC")).asCurrency());
    const QStringList &textos = impressos[QStringLiteral("TFR_PrintPrevia")];
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Prévia Para Conferência Zuzaz - 12/2026")));
    EXPECT_TRUE(textos.contains(totais->fieldByName(QStringLiteral("TBRUTO")).asCurrency().toBrazilian(2)));
    EXPECT_TRUE(textos.contains(QStringLiteral("R E SU M O - G E R A L")));
    // The net's caption is spelled "LÍQUIDO".
    EXPECT_TRUE(textos.contains(QString::fromUtf8("LÍQUIDO")));
    EXPECT_FALSE(textos.contains(QString::fromUtf8("LIQUÍDO")));
    // the released employee is not printed, and the list is given back as the screen shows it
    EXPECT_FALSE(textos.contains(valor(QStringLiteral("SELECT NOMEFUN FROM FOLMES WHERE MATFUN = 3 AND MESANO = '122026'"))
                                     .toString()
                                     .trimmed()));
    // Back to 19 after the report was printed with 18, in the order the screen had.
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 19);
    EXPECT_EQ(dados->CDS_FolMes->indexFieldNames(), QStringLiteral("MATFUN"));

    c->ResumoGeral1Click();
    EXPECT_TRUE(impressos[QStringLiteral("TFR_PrintResPrevia")].contains(
        QString::fromUtf8("RESUMO DE REMUNERÇÃOES E DESCONTOS - Mês...: 12/2026")));

    c->PorLote1Click();
    ClientDataSet *plan = lista(argumentos[QStringLiteral("TFR_PlanPrevia")]);
    // The sheet by lot has no filter on the status, so all 19 are there and the control sum below
    // has none either.
    EXPECT_EQ(plan->recordCount(), 19);
    EXPECT_EQ(total(plan, "BRUTO"), soma(QStringLiteral("SELECT SUM(BRUTO) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1")));
    // Checked on the totals of the sheet: the three earnings columns make up the gross, and the
    // three deduction columns in the next check make up the deductions.
    EXPECT_EQ(total(plan, "SALARIO") + total(plan, "SALFAM") + total(plan, "OUTPAG"), total(plan, "BRUTO"));
    EXPECT_EQ(total(plan, "INSS") + total(plan, "IRRF") + total(plan, "OUTDES"), total(plan, "DESCTO"));
    EXPECT_TRUE(impressos[QStringLiteral("TFR_PlanPrevia")].contains(QStringLiteral("TOTAIS GERAL")));

    // the "Alfa" preview is the 13th-salary screen's form: opened by name with the list
    c->ZuzazAnaliticaAlfa1Click();
    EXPECT_EQ(lista(argumentos[QStringLiteral("TFR_PrintPreviaAlfa")], "Totais")->fieldByName(QStringLiteral("QTD")).asInteger(), 18);
    // the reports' form reads the open run of the month it is given
    EXPECT_EQ(argumentos[QStringLiteral("TFR_PrintPreviaAlfa")].value(QStringLiteral("MESANO")).toString(),
              QStringLiteral("122026"));

    // the current code's employees
    auto *aba = tela.findChild<AbaTotaisCodigo *>();
    ASSERT_NE(aba, nullptr);
    // The print takes the current code, so the order matters: open the summary, move it to 101,
    // refresh the employees of that code, and only then click.
    aba->AbreResumo();
    ASSERT_TRUE(aba->CDS_resRde->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    aba->AtzResumo();
    c->BitBtn10Click();
    const QStringList &codigo = impressos[QStringLiteral("TFR_PrintConfRDE")];
    EXPECT_TRUE(codigo.contains(QString::fromUtf8("Para o Mês - ") + dados->DescricaoMes(12) + QStringLiteral("/2026")));
    // Compared with a sum that has no condition on the status: the released employee is part of
    // this report.
    EXPECT_TRUE(codigo.contains(soma(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                                    "AND CODRDE = '101'"))
                                    .toBrazilian(2)));
}

// The synthetic sheet by sector: the headers not released, their sector totals adding up to
// the general ones and these to the headers' sums.
TEST_F(ConferenciaTela, SinteticaPorSetorSomaOsNaoLiberados)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    ConferenciaCalc *c = tela.findChild<ConferenciaCalc *>();
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {3}));
    // Employee 3 is released first, so that the sheet has somebody to leave out.
    prompter->answerConfirm(true);
    tela.BitBtn2Click();

    c->ZuzazSintetica1Click();
    ASSERT_TRUE(impressos.contains(QStringLiteral("TFR_PrintFlSinterica")));
    // A copy, used again below to print the same form a second time with the same arguments.
    const QVariantMap args = argumentos[QStringLiteral("TFR_PrintFlSinterica")];
    ClientDataSet *zuzaz = lista(args);
    const QString naoLiberados = QStringLiteral(" FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 AND STATUS < 2");
    EXPECT_EQ(zuzaz->recordCount(), valor(QStringLiteral("SELECT COUNT(*)") + naoLiberados).toInt());
    // The count alone could be right with the wrong person missing, so employee 3 is looked for by
    // number.
    EXPECT_FALSE(zuzaz->locate(QStringLiteral("MATFUN"), {3}));
    // Each pair is the field in the report's list and the FOLMES column it must add up to.
    const std::pair<const char *, const char *> colunas[] = {
        {"VLBRUTO", "BRUTO"}, {"VLDESC", "DESCTO"}, {"VLLIQUIDO", "LIQUIDO"}};
    for (const auto &[campo, coluna] : colunas)
        EXPECT_EQ(total(zuzaz, campo), soma(QStringLiteral("SELECT SUM(%1)").arg(QString::fromLatin1(coluna)) + naoLiberados))
            << campo;
    EXPECT_EQ(total(zuzaz, "TOTAL"), total(zuzaz, "SALBASE") + total(zuzaz, "FIXOS"));

    // Printed again by a direct call, because the texts kept by the fixture no longer say which
    // element they came from, and the checks below need that.
    imprimeFormConferencia(*dados, QStringLiteral("TFR_PrintFlSinterica"), args, [&](Report &r) {
        const PreparedReport p = r.prepare();
        auto textos = [&](const QString &elemento) {
            QStringList l;
            for (const TextEntry &t : p.textModel())
                if (t.element == elemento)
                    l << t.text;
            return l;
        };
        // Reads the printed amounts back into numbers. Each text has to be an amount, as the
        // parsed value is used without a check.
        auto somaTextos = [](const QStringList &l) {
            Currency c;
            for (const QString &t : l)
                c += *Currency::parseBrazilian(t);
            return c;
        };
        // Every column is checked at three levels: the employees' lines (Txt), the sector totals
        // (SumSet) and the general total (Sum). The first two are added up from the printed texts,
        // while the general total must appear once and already be the full sum.
        for (const char *campo : {"SALBASE", "FIXOS", "TOTAL", "VLBRUTO", "VLDESC", "VLLIQUIDO"}) {
            const QString f = QString::fromLatin1(campo);
            EXPECT_EQ(somaTextos(textos(QStringLiteral("Txt") + f)), total(zuzaz, campo)) << campo;
            EXPECT_EQ(somaTextos(textos(QStringLiteral("SumSet") + f)), total(zuzaz, campo)) << campo;
            EXPECT_EQ(textos(QStringLiteral("Sum") + f), QStringList{total(zuzaz, campo).toBrazilian(2)}) << campo;
        }
        EXPECT_TRUE(textos(QStringLiteral("Referencia2")).contains(
            QString::fromUtf8("ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS")));
    });
    EXPECT_TRUE(impressos[QStringLiteral("TFR_PrintFlSinterica")].contains(QString::fromUtf8("Prévia Para Conferência Zuzaz - 12/2026")));
}

// The console's comparison slip of the stored comparison of December against November.
TEST_F(ConferenciaTela, ComparativoPorFuncionarioDoMes)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    // After the calculation, because it copies December's rows.
    novembroLiberado();
    // The print reads a comparison already stored, so the rows are written by hand here: two
    // employees, each with 150 more than before.
    exec(QStringLiteral("INSERT INTO FLCOMP (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, VL_ANT, VL_ATU, DIFERENCA) "
                        "SELECT MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, BRUTO - 150, BRUTO, 150 FROM FOLMES "
                        "WHERE MESANO = '122026' AND EMPRESA = 1 AND MATFUN IN (1, 2)"));
    // The items behind the same difference: one row for each of the two employees, code 101 only.
    exec(QStringLiteral("INSERT INTO RDCOMP (MATFUN, EMPRESA, MESANO, CODRDE, VL_ANT, VL_ATU, DIFERENCA) "
                        "SELECT MATFUN, EMPRESA, MESANO, CODRDE, VALOR - 150, VALOR, 150 FROM RDEMES "
                        "WHERE MESANO = '122026' AND EMPRESA = 1 AND MATFUN IN (1, 2) AND CODRDE = '101' AND TIPORDE = 0"));
    // The print below is given no month, so the session has to carry it.
    sessao().MesAno = QStringLiteral("122026");
    QStringList diferencas, nomes;
    int paginas = 0;
    // Only what the checks need leaves the callback: the number of pages, the differences and the
    // names, picked by the element that printed them.
    const int n = imprimeCCCompara(*dados, {}, [&](Report &r) {
        const PreparedReport p = r.prepare();
        paginas = p.pageCount();
        for (const TextEntry &t : p.textModel()) {
            if (t.element == QLatin1String("RLDBResult3"))
                diferencas << t.text;
            if (t.element == QLatin1String("RLLabel5"))
                nomes << t.text;
        }
        const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            r.saveToFile(QDir(pasta).filePath(QStringLiteral("TFR_PrintCC_Compara.pdf")));
        }
    });
    EXPECT_EQ(n, 2);
    // One page for each of the two employees compared.
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(diferencas, (QStringList{QStringLiteral("150,00"), QStringLiteral("150,00")}));
    // Fatal, because the first name is read by index next.
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_EQ(nomes[0], QStringLiteral("01 - ") +
                            valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).toString().trimmed());
}

TEST_F(ConferenciaTela, PreviasRecusadasSemNadaAConferirOuComUmSetor)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    // Checks the messages left by the calculation before they are cleared, so that an unexpected
    // one does not get lost.
    EXPECT_EQ(prompter->messages(), test::mensagensDoCalcularTodosDemo());
    // A fatal failure inside a helper only leaves the helper; the wrapper makes it stop this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(test::calculaVinculosDoCpfNaTela(*dados, tela));
    // From here on the messages must come from the previews alone.
    prompter->clear();
    ConferenciaCalc *c = tela.findChild<ConferenciaCalc *>();
    // In this mode the two analytic previews are refused and the general summary still prints, so
    // three clicks leave two messages.
    tela.gModoSetor = 2;
    c->ZuzazAnalitica1Click();
    c->ZuzazAnaliticaAlfa1Click();
    c->ResumoGeral1Click();
    EXPECT_EQ(prompter->messages(), (QStringList{MensagemApenasUmSetor(), MensagemApenasUmSetor()}));
    EXPECT_FALSE(impressos.contains(QStringLiteral("TFR_PrintPrevia")));
    EXPECT_TRUE(impressos.contains(QStringLiteral("TFR_PrintResPrevia")));

    // Back to the first mode, so the refusals that follow can only come from everything being
    // released.
    tela.gModoSetor = 0;
    prompter->answerConfirm(true);
    // Releases all the employees in one go, after the confirmation prepared above.
    tela.BitBtn5Click();
    prompter->clear();
    // The summary printed in the first part must be forgotten, or the check for no form at all
    // would fail.
    impressos.clear();
    c->ZuzazAnalitica1Click();
    c->ResumoGeral1Click();
    EXPECT_EQ(prompter->messages(), (QStringList{MensagemTodosLiberados(), MensagemTodosLiberados()}));
    EXPECT_TRUE(impressos.isEmpty());
    // A refused preview must also leave the screen's list complete.
    EXPECT_EQ(dados->CDS_FolMes->recordCount(), 19);
}

TEST_F(ConferenciaTela, MovimentacaoEComparacaoComNovembro)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    tela.BTCalcTDClick();
    novembroLiberado();
    ConferenciaCalc *c = tela.findChild<ConferenciaCalc *>();

    c->BitBtn12Click();  // prints after running the comparison itself
    // The one entry is employee 5, missing from November's copy; the one exit is number 9999, who
    // exists only there.
    EXPECT_EQ(c->WENT->text(), QString::fromUtf8("Funcionários Inclusos...........: 0001"));
    EXPECT_EQ(c->WSAI->text(), QString::fromUtf8("Funcionários Retirados..........: 0001"));
    const QStringList &mov = impressos[QStringLiteral("TFR_PrintCompMes")];
    EXPECT_TRUE(mov.contains(QString::fromUtf8("Relatório Comparativo Folhas - 11/2026 - 12/2026")));
    // November's 19 are the 18 copied headers and the one who left; December also has 19.
    EXPECT_TRUE(mov.contains(QString::fromUtf8("0019 Funcionários Na folha do mês..: 11/2026")));
    EXPECT_TRUE(mov.contains(QStringLiteral("SAIU EM NOVEMBRO")));

    // one employee released before the comparison keeps his status
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {2}));
    // Releases employee 2, so that the comparison meets a header it must not reopen.
    prompter->answerConfirm(true);
    tela.BitBtn2Click();
    c->EdAno->setValue(2026);
    // The comparison asks for a confirmation too, so a second answer is needed.
    prompter->answerConfirm(true);
    // The option counts from zero, so 10 is November, as the titles checked below confirm.
    c->RadioGroup8Click(10);
    // isHidden looks at the panel's own state; isVisible would also be false whenever the tab
    // around it is not the one showing.
    EXPECT_FALSE(c->PainelComparacao->isHidden());
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = 2 AND MESANO = '122026'")).toInt(), 2);
    // The comparison must leave no header with status 3 and, as checked next, no row stored in
    // FLCOMP.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND STATUS = 3")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FLCOMP")).toInt(), 0);

    // employees 1 and 2 earn 150,00 more, employee 5 is new
    c->RadioGroup9Click(3);
    EXPECT_EQ(c->FLComparativa_CDS->recordCount(), 3);
    // 150 + 150 from employees 1 and 2, plus the whole gross of employee 5, who had nothing in
    // November.
    EXPECT_EQ(total(c->FLComparativa_CDS, "DIFERENCA"),
              Currency::fromVariant(valor(QStringLiteral("SELECT 300 + BRUTO FROM FOLMES WHERE MATFUN = 5 AND MESANO = '122026'")))
                  .value());
    // The list of codes follows the current employee, so moving to employee 1 must leave just his
    // item 101.
    ASSERT_TRUE(c->FLComparativa_CDS->locate(QStringLiteral("MATFUN"), {1}));
    ASSERT_EQ(c->DIFRDE_CDS->recordCount(), 1);
    EXPECT_EQ(c->DIFRDE_CDS->fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("101"));
    // The raw value has four decimal places: 1500000 stands for 150,00.
    EXPECT_EQ(c->DIFRDE_CDS->fieldByName(QStringLiteral("DIFERENCA")).asCurrency(), Currency::fromRaw(1500000));

    c->BitBtn19Click();
    c->BitBtn21Click();
    c->BitBtn6Click();
    // The three prints use the list as filtered now, so each must show the same months and the
    // total of those 3 employees.
    for (const char *nome : {"TFR_PrintFolCompara", "TFR_PrintFLComparaSint", "TFR_PrintComparativo"}) {
        const QStringList &t = impressos[QString::fromLatin1(nome)];
        EXPECT_TRUE(t.contains(QStringLiteral("Mês...: 12/2026 X 11/2026"))) << nome;
        EXPECT_TRUE(t.contains(total(c->FLComparativa_CDS, "DIFERENCA").toBrazilian(2))) << nome;
    }
    // The first option lifts the filter and brings all 19 back.
    c->RadioGroup9Click(0);
    EXPECT_EQ(c->FLComparativa_CDS->recordCount(), 19);
}

} // namespace

namespace {

// Releases one December and follows it into the employee's yearly record: the tab must list his
// released months of the year and, under the month selected, that month's items. The expected
// counts are read from FOLGERAL and RDEGERAL.
TEST_F(ConferenciaTela, FichaFinanceiraMostraOAnoDoFuncionarioEOsItensDoMes)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *ficha = tela.findChild<AbaFichaFinanceira *>();
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(tela.PageControl1->tabText(tela.PageControl1->indexOf(ficha)), QStringLiteral("Ficha Financeira"));
    // one employee calculated and released: his December joins the year's history
    tela.BTCalcTDClick();
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {3}));
    prompter->answerConfirm(true);
    tela.BitBtn2Click();
    // The tab shows the current employee of the list, so he is located again after the release and
    // before the tab is opened.
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {3}));
    // Changing to the tab is what loads it; no other call is made before its contents are checked.
    tela.PageControl1->setCurrentWidget(ficha);
    EXPECT_TRUE(ficha->LBFuncionario->text().startsWith(QStringLiteral("3 - ")));
    // The year is the last four characters of the month text: from position 3, 122026 gives 2026.
    const int meses = valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 3 AND EMPRESA = 1 "
                                           "AND SUBSTRING(MESANO FROM 3 FOR 4) = '2026'"))
                          .toInt();
    // Without this, an empty history would pass the next check as 0 equal to 0.
    ASSERT_GT(meses, 0) << "the demo has released months of the year";
    EXPECT_EQ(ficha->FolGeral_CDS->recordCount(), meses);
    // Moving to another month has to change the items as well, which the count for that month then
    // verifies.
    ficha->FolGeral_CDS->last();
    const QString mes = ficha->FolGeral_CDS->fieldByName(QStringLiteral("MESANO")).asString();
    EXPECT_EQ(ficha->RdeGeral_CDS->recordCount(),
              valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 3 AND EMPRESA = 1 AND MESANO = ?"), {mes})
                  .toInt());
    // Guards against the count above agreeing only because both sides are empty.
    EXPECT_GT(ficha->RdeGeral_CDS->recordCount(), 0);
}

} // namespace
