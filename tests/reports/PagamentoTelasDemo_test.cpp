// The report centre's payment tabs used on the demo December as a clerk would: a batch
// confirmed as paid from the screen, its bank document, the post-closing tab. With
// ZUZAZ_GRAB_DIR set, each tab is written there as a picture of the 1366x768 screen.
#include "ModulosCentro.h"
#include "RelatoriosDezembroDemo.h"
#include "TextosRelatorio.h"

#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/PagamentoFolha.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/TelasReports.h"
#include "reports/screens/RelZuzazPagamento.h"
#include "reports/screens/RelZuzazComplemento.h"
#include "reports/screens/ImpressaoRelatorio.h"
#include "reports/screens/PrintResumosTipo.h"
#include "reports/ResumosSetorLote.h"
#include "reports/LiberacaoCalculos.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "reports/ListaLoteBanco.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Works the report centre's screen through its own combo boxes, tabs and buttons, then checks the
// outcome in the client datasets, the database, the prompter's record and the prepared reports.
// SetUp builds the process-wide modules over the base fixture's objects, which has to happen
// before a screen is created. Each screen test chooses December first, as the tabs work on the
// month loaded by that choice. Questions and modal forms are answered in advance through the
// prompter, so a click can run to its end without a user.
class PagamentoTelasDemo : public RelatoriosDezembroDemo {
protected:
    std::unique_ptr<ModulosCentro> modulos;

    void SetUp() override
    {
        RelatoriosDezembroDemo::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // lines below could use modules that were never created.
        if (HasFatalFailure())
            return;
        modulos = std::make_unique<ModulosCentro>(*dados, *relat, *calc);
        sessao().MesAno = Mes;
        // Forgets what the base setup may have asked or shown, so the tests count from zero.
        prompter->clear();
    }
    void TearDown() override
    {
        // The modules refer to the base fixture's data module and clear the process-wide pointers
        // as they go, so they are released before the base tears its objects down.
        modulos.reset();
        RelatoriosDezembroDemo::TearDown();
    }
    QString pastaFotos() const { return qEnvironmentVariable("ZUZAZ_GRAB_DIR"); }
    // Saves a picture of the widget as a PNG file under the given name, without extension. When no
    // folder is set it does nothing, so the tests can call it freely.
    void foto(QWidget &tela, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        tela.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    // Counts in the table and not in the loaded list, so filters and the current row on the screen
    // have no influence.
    int contaStatus(int lote, int status)
    {
        return exec(QStringLiteral("SELECT count(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"
                                   " AND STATUS = ?"),
                    {Mes, lote, status})
            .rows[0][0]
            .toInt();
    }
};

TEST_F(PagamentoTelasDemo, BatchConfirmedFromTheScreenThenItsDocumentAndThePostClosingTab)
{
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    auto *pag = tela.findChild<PagamentoRelZuzaz *>();
    ASSERT_NE(pag, nullptr);
    const int dezembro = tela.DBLookupComboBox3->findText(QStringLiteral("DEZEMBRO"), Qt::MatchStartsWith);
    // findText returns -1 when no entry matches, which would otherwise clear the selection and
    // load nothing.
    ASSERT_GE(dezembro, 0);
    tela.DBLookupComboBox3->setCurrentIndex(dezembro);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user; it is emitted by hand so that the month is loaded.
    emit tela.DBLookupComboBox3->activated(dezembro);
    ASSERT_TRUE(relat->CDS_Zuzaz->active());
    ASSERT_FALSE(relat->CDS_ResLotes->isEmpty());

    // the first batch of the summary, every row of it still to pay
    ClientDataSet &lotes = *relat->CDS_ResLotes;
    lotes.first();
    // Batch, status and row count are copied out now, because the confirmation reloads the lists
    // and the current row may change.
    const int lote = int(lotes.fieldByName(QStringLiteral("LOTE")).asInteger());
    const int status = int(lotes.fieldByName(QStringLiteral("STATUS")).asInteger());
    const int linhas = int(lotes.fieldByName(QStringLiteral("WQTD")).asInteger());
    ASSERT_EQ(status, 2);
    ASSERT_GT(linhas, 0);
    EXPECT_TRUE(pag->BitBtn3->isVisibleTo(&tela));
    // A page that is not current is hidden, and isVisibleTo takes that into account, so the tab is
    // selected before its contents are checked.
    tela.PageControl2->setCurrentWidget(tela.PosFechamento);
    EXPECT_TRUE(pag->Remuneracoes->isVisibleTo(&tela));
    foto(tela, QStringLiteral("relzuzaz-pos-fechamento"));
    EXPECT_GT(dados->CDS_RdeGeral->recordCount(), 0);  // the current row's items

    // The second choice confirms the whole batch; the count of changed rows below depends on it.
    pag->RGConf->setItemIndex(1);
    // This date is the one expected in DATALT on the batch's rows.
    tela.DataPg->setDate(QDate(2026, 12, 30));
    prompter->answerConfirm(true);
    pag->BitBtn3->click();
    EXPECT_EQ(prompter->questions().value(0), TextoConfirmaPagamento);
    EXPECT_EQ(contaStatus(lote, 9), linhas);
    // Together with the count above, this shows that the rows moved from 2 to 9 and that none was
    // left behind.
    EXPECT_EQ(contaStatus(lote, 2), 0);
    EXPECT_EQ(exec(QStringLiteral("SELECT count(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"
                                  " AND DATALT = '2026-12-30'"),
                   {Mes, lote})
                  .rows[0][0]
                  .toInt(),
              linhas);
    // One change record is expected for each confirmed row, read from the separate audit
    // connection.
    EXPECT_EQ(dados->TOLV_LOG.connection()
                  .execute(QStringLiteral("SELECT count(*) FROM TAB_LOG WHERE NOMETABELA = 'FOLGERAL' AND TIPOMOV = 1"))
                  .rows[0][0]
                  .toInt(),
              linhas);
    // the paid batch hides the confirmation; a paid row hides the post-closing edits
    ASSERT_TRUE(lotes.locate(QStringLiteral("LOTE;STATUS"), {lote, 9}));
    EXPECT_FALSE(pag->BitBtn3->isVisibleTo(&tela));
    tela.PageControl2->setCurrentWidget(tela.RemDescontos);
    foto(tela, QStringLiteral("relzuzaz-normal-pago"));

    // the paid batch's bank document: a level-9 user completes it
    tela.PageControl1->setCurrentWidget(tela.DOC);
    // A user below level 9 would get a message here, since the batch is already paid; the messages
    // are printed if there are some.
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pag->DocLote->isVisibleTo(&tela));
    EXPECT_TRUE(pag->BitBtn12->isVisibleTo(&tela));
    ClientDataSet &doc = *relat->LotePag_CDS;
    // The document starts with the number of rows in the batch as the quantity sent.
    EXPECT_EQ(doc.fieldByName(QStringLiteral("QUANT_ENV")).asInteger(), linhas);
    // One fewer than was sent, so the stored figure cannot be mistaken for the default. No edit
    // call is needed, as a new document opens ready for input.
    doc.fieldByName(QStringLiteral("QUANT_ACEITA")).setAsInteger(linhas - 1);
    foto(tela, QStringLiteral("relzuzaz-doc-credito"));
    pag->BitBtn12->click();
    // The save button goes away once the document is stored.
    EXPECT_FALSE(pag->BitBtn12->isVisibleTo(&tela));
    EXPECT_EQ(exec(QStringLiteral("SELECT QUANT_ACEITA FROM LOTE_DOCPAG WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"),
                   {Mes, lote})
                  .rows[0][0]
                  .toInt(),
              linhas - 1);
    tela.BTFecClick();
}

// At 1366x768 with the month loaded, the payroll grid is the largest part of the screen
// (it showed five rows under the sector and batch grids; the splitters give it more), and
// the batches name their secretariat by the session company's register: LOTES carries the
// code alone, and another company may use the same code for another secretariat.
TEST_F(PagamentoTelasDemo, PayrollGridReadsAtTheDesktopSizeAndBatchesNameTheirSecretariat)
{
    // The same code 002 under company 2, with a name that must not appear in the grid.
    exec(QStringLiteral("INSERT INTO SECRETARIAS (CODIGO, EMPRESA, NOMESEC) VALUES ('002', 2, 'OUTRA EMPRESA')"));
    exec(QStringLiteral("INSERT INTO LOTES (LOTE, DESCRICAO, CODSEC) VALUES (12, 'EDUCAÇÃO', '002')"));
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    const int dezembro = tela.DBLookupComboBox3->findText(QStringLiteral("DEZEMBRO"), Qt::MatchStartsWith);
    ASSERT_GE(dezembro, 0);
    tela.DBLookupComboBox3->setCurrentIndex(dezembro);
    emit tela.DBLookupComboBox3->activated(dezembro);
    // Lets the pending layout events run; the grid's height would otherwise be measured before the
    // screen has settled.
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.DBGrid1->isVisible());
    // Whole rows that fit in the visible area. The division drops the remainder, so a height of
    // 200 with rows of 24 counts as 8.
    const int linhas = tela.DBGrid1->viewport()->height() / tela.DBGrid1->verticalHeader()->defaultSectionSize();
    EXPECT_GE(linhas, 8) << "payroll rows visible without scrolling";
    foto(tela, QStringLiteral("relzuzaz-dezembro-1366"));

    // Looked up by object name, since the screen holds several grids of this class.
    auto *grade = tela.findChild<DBGrid *>(QStringLiteral("DBGrid14"));
    ASSERT_NE(grade, nullptr);
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    // The column is found by its title, so the check does not depend on the order of the columns.
    const int coluna = titulos.indexOf(QStringLiteral("Secretaria"));
    ASSERT_GE(coluna, 0) << titulos.join(u'|').toStdString();
    ASSERT_GE(grade->model()->rowCount(), 1);
    // The expected name is the one registered for code 002 in company 1; a join on the code alone
    // could bring in the other company's.
    EXPECT_EQ(grade->model()->index(0, coluna).data().toString().trimmed(), QString::fromUtf8("SECRETARIA DE EDUCAÇÃO"));
}

// The maintenance console's "Zuzaz Alfabética" asks the report centre's analytic sheet by
// name for the month it chose: every released employee of the month, one PDF; a month
// without released payroll prints nothing.
TEST_F(PagamentoTelasDemo, AnalyticSheetByNameForTheConsole)
{
    // Screens are run by name further down, so their actions have to be registered first.
    registraTelasReports();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("alfabetica.pdf"));
    const QVariant n = runAction(QStringLiteral("TFR_PrintFolAnalitica"), nullptr,
                                 {{QStringLiteral("MESANO"), Mes},
                                  {QStringLiteral("REFERENCIA"), QString::fromUtf8("Referente ao Mês..: DEZEMBRO/2026")},
                                  {QStringLiteral("ARQUIVO"), pdf}});
    // The action returns the number of employees printed, 19 for the demo December.
    EXPECT_EQ(n.toInt(), 19);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // January 2020 has no released payroll, and the result is 0 rather than an error.
    EXPECT_EQ(runAction(QStringLiteral("TFR_PrintFolAnalitica"), nullptr, {{QStringLiteral("MESANO"), QStringLiteral("012020")}})
                  .toInt(),
              0);
}

// The complementary payroll, the release request and the loan list on the demo December,
// with a complementary payment, a comparison waiting for release and a payroll loan added.
TEST_F(PagamentoTelasDemo, ComplementReleaseRequestAndLoansOnTheDemo)
{
    const auto primeiros = exec(QStringLiteral("SELECT FIRST 2 MATFUN, CODSET, FUNCAO, CODCON, BRUTO FROM FOLGERAL"
                                               " WHERE EMPRESA = 1 AND MESANO = ? ORDER BY MATFUN"),
                                {Mes});
    // Both rows are indexed below, so the test stops here if the demo has fewer.
    ASSERT_EQ(primeiros.rows.size(), 2u);
    // Adds a complementary item; TIPORDE 9 is what sets it apart from the month's ordinary items.
    // The amount must be a valid number, as the parsed result is used without a check.
    const auto itemComp = [&](const QVariant &mat, const char *codigo, const char *valor) {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT, INCINSS)"
                            " VALUES (?, 1, ?, ?, 9, ?, 1, 'S')"),
             {mat, Mes, QString::fromLatin1(codigo), QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
    };
    for (const auto &r : primeiros.rows) {
        // An earning of 250.00 and a deduction of 27.50 leave 222.50 net for each of the two
        // employees.
        itemComp(r[0], "101", "250.00");
        itemComp(r[0], "501", "27.50");
        // The comparison waiting for release: 1000 before, the row's gross pay now, and the gross
        // pay less 1000 as the difference.
        exec(QStringLiteral("INSERT INTO FLCOMP (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, VL_ANT, VL_ATU,"
                            " DIFERENCA) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
             {r[0], Mes, r[1], r[2], r[3], QVariant::fromValue(Currency::fromInt(1000)), r[4],
              QVariant::fromValue(Currency::fromVariant(r[4]).value_or(Currency()) - Currency::fromInt(1000))});
        // The same comparison for one item, from 1000 to 1200 with a difference of 200.
        exec(QStringLiteral("INSERT INTO RDCOMP (MATFUN, EMPRESA, MESANO, CODRDE, VL_ANT, VL_ATU, DIFERENCA)"
                            " VALUES (?, 1, ?, '101', 1000, 1200, 200)"),
             {r[0], Mes});
    }
    // Updates the bank if the code is already there and inserts it if not, so the setup works
    // whether or not the demo has it.
    exec(QStringLiteral("UPDATE OR INSERT INTO BANCOS (CODIGO, DESCRICAO) VALUES ('001', 'BANCO DO BRASIL') MATCHING (CODIGO)"));
    exec(QStringLiteral("UPDATE OR INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('540', 1,"
                        " 'EMPRESTIMO CONSIGNADO') MATCHING (CODIGO, EMPRESA)"));
    // Ties deduction code 540 to bank 001; the loan list needs this link to recognise the item
    // added below as a loan.
    exec(QStringLiteral("INSERT INTO BANCOS_CONSIG (CODIGO, BANCO, CODRDE) VALUES (1, '001', '540')"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT)"
                        " VALUES (?, 1, ?, '540', 0, 180.35, 1)"),
         {primeiros.rows[0][0], Mes});

    QTemporaryDir pdfs;
    // Created once the added rows are in place, so that the lists it loads include them.
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    auto *comp = tela.findChild<ComplementoRelZuzaz *>();
    ASSERT_NE(comp, nullptr);
    const int dezembro = tela.DBLookupComboBox3->findText(QStringLiteral("DEZEMBRO"), Qt::MatchStartsWith);
    tela.DBLookupComboBox3->setCurrentIndex(dezembro);
    emit tela.DBLookupComboBox3->activated(dezembro);

    // "Complemento": the two rows, their items follow the current row, the summary previews
    tela.PageControl1->setCurrentWidget(tela.COMP);
    EXPECT_EQ(relat->CDS_ZuzazComp->recordCount(), 2);
    // Four complementary items exist, but the list shows the two that belong to the current
    // employee.
    EXPECT_EQ(relat->CDS_RdeComp->recordCount(), 2);
    EXPECT_EQ(relat->CDS_ZuzazComp->fieldByName(QStringLiteral("LIQUIDOCOMP")).asCurrency(),
              *Currency::parse(QStringLiteral("222.50")));
    foto(tela, QStringLiteral("relzuzaz-complemento"));
    // Answers the modal preview beforehand; without it the click below would wait for someone to
    // close the form.
    prompter->answerModal([](QObject *) { return int(mrOk); });
    tela.BitBtn24->click();
    EXPECT_EQ(prompter->modalForms().size(), 1);
    {
        ClientDataSet resumo(QStringLiteral("ClientDataSet1"));
        // The summary is built a second time, directly, because the preview opened by the button
        // is closed before its texts can be read.
        relat::abreResumoComplementar(resumo, dados->TOLV.connection(), Mes, 1, std::nullopt);
        TFR_PrintResComp form(&resumo, dados->CDS_Empresa);
        form.RLLabel2->setCaption(QStringLiteral("COMPLEMENTAR - 12/2026"));
        // The PDF goes to the picture folder if one is set, otherwise to a temporary one that is
        // removed with the test.
        const QString pasta = pastaFotos().isEmpty() ? pdfs.path() : pastaFotos();
        GravaRelatorio(*form.RLReport1, dados->TOLV.connection(), QDir(pasta).filePath(QStringLiteral("resumo-complementar.pdf")));
        const auto pronto = form.RLReport1->prepare();
        // Two employees at 250,00 each make 500,00; less two deductions of 27,50 the net below is
        // 445,00.
        EXPECT_EQ(textosDoElemento(pronto, "RLDBResult11"), QStringList{QStringLiteral("500,00")});
        EXPECT_EQ(textosDoElemento(pronto, "RLDBResult13"), QStringList{QStringLiteral("445,00")});
    }

    // "Pedir Liberação": the rows waiting, the PDF written twice under one name, the e-mail
    struct Email {
        QString para, assunto, texto, anexo;
    };
    std::vector<Email> enviados;
    const auto antes = TFuncCalc_DM::enviaEmailMonitor;
    // Replaces the sending function, so no message leaves the test and its four arguments are kept
    // for checking. The function is shared by the whole process, which is why the former one is
    // saved just above.
    TFuncCalc_DM::enviaEmailMonitor = [&](const QString &p, const QString &a, const QString &t, const QString &x) {
        enviados.push_back({p, a, t, x});
    };
    tela.PageControl1->setCurrentWidget(tela.ConfPag);
    // The list belongs to the module set as the process-wide Dados2, which is how the screen
    // reaches it.
    EXPECT_EQ(modulos->dados2->FLCompara_CDS->recordCount(), 2);
    comp->EdtPDF->setText(pastaFotos().isEmpty() ? pdfs.path() : pastaFotos());
    const QString arquivo = comp->BitBtn25Click();
    EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("FLCOMPARATIVA_122026.pdf")));
    // Writing again gives the same path, so a second run replaces the file and does not add a
    // numbered copy.
    EXPECT_EQ(comp->BitBtn25Click(), arquivo);
    foto(tela, QStringLiteral("relzuzaz-pedir-liberacao"));
    // Without the parameter's address nothing is sent.
    comp->BitBtn34->click();
    EXPECT_TRUE(enviados.empty());
    EXPECT_EQ(prompter->messages().value(0), TextoSemDestinatarioLiberacao);
    // Drops the refusal just checked, so the later checks on messages start from an empty list.
    prompter->clear();
    exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VLTEXTO) VALUES ('EMAIL_LIB', 'rh@prefeitura.gov.br')"));
    // Closed so that the next read opens it again and finds the address, which was inserted behind
    // its back.
    calc->ParSis_CDS->close();
    comp->BitBtn34->click();
    // Put back before the assertion that follows, which could leave the test early with the
    // replacement still pointing at its local variables.
    TFuncCalc_DM::enviaEmailMonitor = antes;
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].para, QStringLiteral("rh@prefeitura.gov.br"));
    EXPECT_EQ(enviados[0].assunto, QString::fromUtf8("Solicitação de Liberação de Calculos"));
    EXPECT_EQ(enviados[0].texto, QString::fromUtf8("Solicito liberação dos calculos dos servidores constante na folha anexa"));
    // Compared as files and not as strings, so a different way of writing the same path does not
    // matter.
    EXPECT_EQ(QFileInfo(enviados[0].anexo), QFileInfo(arquivo));

    // "Outros Relatórios": the month's loan deductions, printed by bank
    tela.PageControl1->setCurrentWidget(tela.TabSheet2);
    tela.BitBtn21->click();
    // One loan was added, and it is the single row expected for the month.
    EXPECT_EQ(relat->Consig_CDS->recordCount(), 1);
    foto(tela, QStringLiteral("relzuzaz-outros"));
    tela.Modelo->setItemIndex(1);
    prompter->answerModal([](QObject *) { return int(mrOk); });
    tela.BitBtn31->click();
    EXPECT_EQ(prompter->modalForms().size(), 1);  // counted since the e-mail refusal was read
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    tela.BTFecClick();
}

// The complementary pay slips and the bank-sheet list of "Doc Crédito Banco" on the demo
// December, with a complementary payment added to two employees. With ZUZAZ_GRAB_DIR set, the
// tabs are pictured and the two printouts written there as PDF files.
TEST_F(PagamentoTelasDemo, ComplementarySlipsAndTheBankSheetListOnTheDemo)
{
    const auto primeiros = exec(QStringLiteral("SELECT FIRST 2 MATFUN FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ?"
                                               " ORDER BY MATFUN"),
                                {Mes});
    ASSERT_EQ(primeiros.rows.size(), 2u);
    for (const auto &r : primeiros.rows)
        for (const auto &[codigo, valor] : {std::pair{"101", "250.00"}, std::pair{"501", "27.50"}})
            exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT, INCINSS)"
                                " VALUES (?, 1, ?, ?, 9, ?, 1, 'S')"),
                 {r[0], Mes, QString::fromLatin1(codigo), QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});

    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    auto *comp = tela.findChild<ComplementoRelZuzaz *>();
    auto *pag = tela.findChild<PagamentoRelZuzaz *>();
    ASSERT_TRUE(comp && pag);
    const int dezembro = tela.DBLookupComboBox3->findText(QStringLiteral("DEZEMBRO"), Qt::MatchStartsWith);
    tela.DBLookupComboBox3->setCurrentIndex(dezembro);
    emit tela.DBLookupComboBox3->activated(dezembro);

    // Clicks the button and returns the report its preview was given, so that pages and texts can
    // be examined.
    auto imprime = [&](QPushButton *botao) { return previaDe(*prompter, [botao] { botao->click(); }); };
    // Writes a printout only when a picture folder is set; the ending of the name decides the
    // format.
    auto grava = [this](const report::PreparedReport &p, const char *nome) {
        if (!pastaFotos().isEmpty())
            report::saveByExtension(p, QDir(pastaFotos()).filePath(QString::fromLatin1(nome)));
    };

    // "Complemento": the slip of the second employee, then of the whole list
    tela.PageControl1->setCurrentWidget(tela.COMP);
    ClientDataSet &lista = *relat->CDS_ZuzazComp;
    ASSERT_EQ(lista.recordCount(), 2);
    // With the second choice of FiltroComp just the current employee is printed, so the row is
    // selected first. Taking the second one shows that the slip does not simply use the first row.
    ASSERT_TRUE(lista.locate(QStringLiteral("MATFUN"), {primeiros.rows[1][0]}));
    tela.FiltroComp->setItemIndex(1);
    foto(tela, QStringLiteral("relzuzaz-complemento-contra-cheque"));
    report::PreparedReport p = imprime(comp->BitBtn19);
    ASSERT_EQ(p.pageCount(), 1);
    grava(p, "contra-cheque-complementar.pdf");
    // The slip lists both items, with the earnings, deductions and net totals checked below.
    EXPECT_EQ(textosDoElemento(p, "RLDBText11"), (QStringList{QStringLiteral("101"), QStringLiteral("501")}));
    EXPECT_EQ(textosDoElemento(p, "RLDBText18"), QStringList{QStringLiteral("250,00")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText19"), QStringList{QStringLiteral("27,50")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText25"), QStringList{QStringLiteral("222,50")});
    EXPECT_EQ(textosDoElemento(p, "RLLabel3").value(0), QString::fromUtf8(" Zuzaz Complementar Ref. ao Mês..: DEZEMBRO/2026"));
    tela.FiltroComp->setItemIndex(0);
    // The first choice prints the whole list, one page for each of the two employees.
    EXPECT_EQ(imprime(comp->BitBtn19).pageCount(), 2);
    // "Checagem" shows the month's payroll list (entering "Doc Crédito Banco" narrows it)
    tela.PageControl1->setCurrentWidget(tela.TabSheet9);
    foto(tela, QStringLiteral("relzuzaz-checagem"));

    // "Doc Crédito Banco": the bank's sheet of the first batch as another program would
    // leave it, one employee paid ten reais less
    ClientDataSet &fol = *relat->CDS_Zuzaz;
    ClientDataSet &planilha = *pag->LibLote;
    pag->Compara->setItemIndex(1);  // the payroll list stays where it is while it is walked
    int n = 0;
    // Takes at most six rows of the payroll list; n counts from 0, so n == 2 is the third
    // employee.
    for (fol.first(); !fol.eof() && n < 6; fol.next(), ++n) {
        const Currency liquido = fol.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        // The third employee is accepted at 10 less than the net sent; the others match, so their
        // difference is zero.
        const Currency aceito = n == 2 ? liquido - Currency::fromInt(10) : liquido;
        planilha.append();
        planilha.fieldByName(QStringLiteral("MATFUN")).setAsInteger(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
        planilha.fieldByName(QStringLiteral("NOME")).setAsString(fol.fieldByName(QStringLiteral("NOME")).asString());
        planilha.fieldByName(QStringLiteral("CONTA")).setAsString(fol.fieldByName(QStringLiteral("CTASAL")).asString());
        planilha.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(liquido);
        planilha.fieldByName(QStringLiteral("LIQACEITO")).setAsCurrency(aceito);
        planilha.fieldByName(QStringLiteral("VLDIF")).setAsCurrency(liquido - aceito);
        planilha.fieldByName(QStringLiteral("STATUS")).setAsString(n == 2 ? QStringLiteral("Divergente") : QStringLiteral("Pago"));
        planilha.fieldByName(QStringLiteral("OK")).setAsString(n == 2 ? QString::fromUtf8("Não") : QStringLiteral("Sim"));
        planilha.post();
    }
    // The label holds the row count padded to five digits and follows the sheet as rows are
    // posted.
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00006"));
    tela.PageControl1->setCurrentWidget(tela.DOC);
    foto(tela, QStringLiteral("relzuzaz-doc-credito-planilha"));
    pag->FiltroPlanilha->setItemIndex(1);
    // The second choice of the filter leaves the one divergent row.
    EXPECT_EQ(pag->Label49->text(), QStringLiteral("00001"));
    // Shows the whole sheet again before printing, since the printout is expected to hold six
    // rows.
    pag->FiltroPlanilha->setItemIndex(0);
    p = imprime(pag->BTImprimeDif);
    grava(p, "divergencias-lote.pdf");
    // One row differs by 10 and five by nothing, so the total difference is 10,00.
    EXPECT_EQ(textosDoElemento(p, "SumVLDIF"), QStringList{QStringLiteral("10,00")});
    EXPECT_EQ(textosDoElemento(p, "RLDBText1").size(), 6);

    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    tela.BTFecClick();
}

} // namespace
