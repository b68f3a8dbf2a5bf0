/*
 * Checks the employee registration screen by driving it as a clerk would and comparing widgets,
 * current row and database. The fixture loads company 1 and sets December 2026 as the processing
 * month. The tests build the screen, move through the shared employee data set, change tabs, leave
 * fields or press buttons, then read the result. Rows changed by direct SQL reach the screen only
 * after the data set is read again. Questions and modal forms are answered through the prompter,
 * whose answers must be queued before the action that asks.
 */
#include "app/ShellFixture.h"
#include "employees/screens/Funcionarios.h"
#include "app/Menu.h"
#include "employees/RegrasFuncionarios.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ScreenRegistry.h"
#include "payroll/FuncCalc.h"
#include "statutory/DadosSIGA.h"
#include "support/EmpresaGrande.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "platform/widgets/DBLookupComboBox.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Reads the literal's bytes as UTF-8, so accented captions compare correctly. With fromLatin1 an
// "é", two bytes in UTF-8, would become two characters and the comparison would fail.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The fixture shares one employee data set between test and screen: a move made through func() is
// what the screen reacts to, and what the screen writes is read back through campo(). The screen
// is not built in SetUp, so a test can prepare rows, flags and filters first and then call abre().
class Funcionarios : public test::ShellFixture {
protected:
    std::unique_ptr<TDados_SIGA> siga;
    std::unique_ptr<TFR_Funcionarios> tela;

    // The base set-up comes first because the SIGA module is built on its dados. The session
    // values must be in place before carrega(), which takes the company number from them.
    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        siga = std::make_unique<TDados_SIGA>(*dados);
        Dados_SIGA = siga.get();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        // Month followed by year: "122026" is December 2026. The opening test derives from it the
        // first day 01/12/2026, the last day 31/12/2026 and the title 12/2026.
        s.MesAno = QStringLiteral("122026");
        s.NumTabSalarios = 1;
        s.NumTabParametros = 1;
        carrega();
    }
    // Takes things down in reverse order of use. The screen goes while the data modules it is
    // bound to still exist, and the global Dados_SIGA is cleared before its object is freed, so it
    // is not left dangling.
    void TearDown() override
    {
        tela.reset();
        Dados_SIGA = nullptr;
        siga.reset();
        ShellFixture::TearDown();
    }

    // Reads the company's employees again from the database. The parameter is set after the
    // command text because the text is what declares :WEMP. Tests that change FUNCIONARIOS with
    // exec() call this before looking at the rows, since an open data set still holds the old
    // ones.
    void carrega()
    {
        ClientDataSet &f = func();
        f.close();
        f.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
        f.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        f.open();
    }
    // Runs the two opening steps by hand without putting a window on screen, which is enough for
    // tests that don't depend on layout, focus or painting. Those that do call show() as well.
    void abre()
    {
        tela = std::make_unique<TFR_Funcionarios>();
        tela->FormActivate();
        tela->FormShow();
    }
    ClientDataSet &func() { return *DMDados->CDS_Funcionarios; }
    // Looks the field up in the row that is current at the moment of the call, so the same
    // expression gives another employee's value after a move.
    Field &campo(const char *nome) { return func().fieldByName(QString::fromLatin1(nome)); }
    // ASSERT_TRUE returns only from this helper. If the code is not found the failure is recorded,
    // but the calling test carries on with whatever row is current.
    void vaiPara(int codigo) { ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {codigo})); }
    // Asks for the page as a click on its tab would. The screen may refuse and go back to another
    // page, so tests read abaAtual() afterwards instead of assuming the change took place.
    void aba(QWidget *pagina) { tela->PageControl1->setCurrentWidget(pagina); }
    QString abaAtual() { return tela->PageControl1->currentWidget()->objectName(); }
    // The values run opposite to what the name suggests: 0 marks company 1 as a public body and 1
    // marks it as not one. Only the database is changed; a screen that is already open gets no
    // notice.
    void orgaoPublico(int valor) { exec(QStringLiteral("update EMPRESA set ORGAO_PUB = ? where CODIGO = 1"), {valor}); }
    // Shown by the screen (widgets of another tab are not on screen, but not hidden).
    bool visivel(QWidget *w) { return !w->isHidden(); }
    // Stands in for typing: the text is placed in the edit and its link is marked as modified by
    // hand. The row is not expected to change until the edit is committed.
    void digita(DBEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        edit->dataLink().setModified();
    }
    // Emits the header's click signal directly, so neither a mouse event nor a visible grid is
    // needed. The column is found by field name, which keeps the tests independent of the column
    // order.
    void tituloClicado(const char *campo)
    {
        emit tela->DBGrid1->horizontalHeader()->sectionClicked(
            tela->DBGrid1->columnOf(QString::fromLatin1(campo)));
    }
    // Finds a control by object name for those used without a member of the screen. It gives null
    // if the name is missing or the widget is not a T.
    template <class T> T *filho(const char *nome)
    {
        return tela->findChild<T *>(QString::fromLatin1(nome));
    }
};

TEST_F(Funcionarios, TabsAndSubTabsInTheirOrderWithTheirCaptions)
{
    abre();
    // Pairs of page name and caption, in tab order. The captions are compared exactly, so the
    // blank at the end of "Rem_Desc Fixos " is part of what is expected.
    const char *abas[][2] = {{"IDENT", "Identificação"},     {"DADOS", "Dados Funcionais"},
                             {"FIXOS", "Rem_Desc Fixos "},   {"DOCTO", "Doc e Dependentes"},
                             {"OCORE", "Ocorrências"},       {"FERIAS", "Férias"},
                             {"ANUAL", "Financeira"},        {"FORMULARIO", "Formulários"},
                             {"TCM", "Orgão Público"},       {"DOCPDF", "Documento_PDF"},
                             {"CONTR", "Contratos"}};
    QTabWidget *pc = tela->PageControl1;
    // Must be an ASSERT: the loop below dereferences widget(i), which is null beyond the last
    // page.
    ASSERT_EQ(pc->count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(pc->widget(i)->objectName(), QString::fromLatin1(abas[i][0]));
        EXPECT_EQ(pc->tabText(i), S(abas[i][1]));
    }
    auto titulos = [](QTabWidget *t) {
        QStringList l;
        for (int i = 0; i < t->count(); ++i)
            l << t->tabText(i);
        return l;
    };
    EXPECT_EQ(titulos(tela->PageControl2), QStringList({S("Remunerações e Descontos Fixos"), S("Emprestimos")}));
    EXPECT_EQ(titulos(tela->PageControl4),
              QStringList({S("Atestados/Afastamentos"), S("PCMSO"), S("Historio Funcional")}));
    EXPECT_EQ(titulos(tela->PageControl5), QStringList({S("Ficha"), S("Rescisão")}));
    EXPECT_EQ(tela->PageControl3->currentWidget(), tela->TabRemDescRecibo);
    EXPECT_EQ(tela->GroupBox16->title(), S("Manutenção Cadastro Funcoionário"));
    EXPECT_EQ(tela->BTNovo->text(), S("&Novo"));
    EXPECT_EQ(tela->BTFechar->text(), S("&Fechar"));
    EXPECT_EQ(pc->currentWidget(), tela->IDENT);
    QStringList grade;
    for (int i = 0; i < tela->DBGrid1->columnCount(); ++i)
        grade << tela->DBGrid1->columnTitle(i);
    EXPECT_EQ(grade, QStringList({S("Código"), S("Cartão"), S("Nome"), S("Admissão"), S("Deslig"), S("Aft"),
                                  S("Nascto"), S("Venc. Fer"), S("Dep SF"), S("Dep IR"), S("Seq")}));
}

TEST_F(Funcionarios, OpeningShowsTheCountTheMonthAndTheCaption)
{
    abre();
    // The count is padded to six digits, so the eight employees of the demonstration data read
    // "000008".
    EXPECT_EQ(tela->LBContagem->text(), S("000008 Funcionários"));
    EXPECT_EQ(tela->PrimeiroDia, QStringLiteral("01/12/2026"));
    EXPECT_EQ(tela->UltimoDia, QStringLiteral("31/12/2026"));
    EXPECT_EQ(tela->GBInfMes->title(), S("Inf. Para o Mês..: 12/2026"));
    // Goes to a known row first, so the title and the NOME it is compared with belong to the same
    // employee.
    func().first();
    EXPECT_EQ(tela->windowTitle(), S("Cadastro de Funcionários - ") + campo("NOME").asString());
    // another employee chosen: the title follows him
    func().next();
    EXPECT_EQ(tela->windowTitle(), S("Cadastro de Funcionários - ") + campo("NOME").asString());
    // Every sector of the database selected for printing again.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SETORES where IMPRIM <> 0")).toInt(), 0);
}

// A public body's company: the list shows its first employees at once, with the count of all,
// and reads the others as the clerk scrolls or searches.
TEST_F(Funcionarios, ALargeCompanyShowsItsFirstEmployeesBeforeReadingThemAll)
{
    test::multiplicaFuncionarios(dados->TOLV.connection(), 1500);
    // Both figures come from the database and not from the data set, so they stay right however
    // few rows have been read. The highest code serves later as an employee who is not yet in the
    // list.
    const int total = scalar(QStringLiteral("select count(*) from FUNCIONARIOS where EMP = 1")).toInt();
    const int ultimo = scalar(QStringLiteral("select max(CODIGO) from FUNCIONARIOS where EMP = 1")).toInt();
    ASSERT_GE(total, 1500);
    // SetUp had already opened the data set with the small company; it has to be read again to
    // include the added employees.
    carrega();
    abre();
    // Fetching on scroll depends on how many rows fit, so the window gets a real size, is shown,
    // and has its events processed before the grid is examined.
    tela->resize(1366, 768);
    tela->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->LBContagem->text(), RotuloContagem(total));
    // With rows still unread, the full total in the label cannot come from counting the rows
    // fetched so far.
    EXPECT_FALSE(func().allFetched());
    QAbstractItemModel *grade = tela->DBGrid1->model();
    const int mostradas = grade->rowCount();
    EXPECT_GT(mostradas, 0);
    EXPECT_LT(mostradas, total);
    // scrolled to the end, the grid gets the next ones and keeps the clerk's row
    func().setRecNo(5);
    // The name is kept besides the record number, since number 5 alone could point at another
    // employee after more rows are added.
    const QString quinto = campo("NOME").asString();
    tela->DBGrid1->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(grade->rowCount(), mostradas);
    EXPECT_EQ(func().recNo(), 5);
    EXPECT_EQ(campo("NOME").asString(), quinto);
    // a search finds an employee not read yet, and the grid shows him
    vaiPara(ultimo);
    QCoreApplication::processEvents();
    // Finding the highest code made the data set read on to the end, so the grid now holds the
    // whole company.
    EXPECT_EQ(grade->rowCount(), total);
    // Record numbers start at 1 and grid rows at 0: record 5 is on row 4.
    EXPECT_EQ(tela->DBGrid1->currentIndex().row(), func().recNo() - 1);
    EXPECT_EQ(func().recordCount(), total);
}

TEST_F(Funcionarios, MenuEntryOpensTheRegisteredScreen)
{
    // Fills the screen registry that createScreen() looks names up in.
    registraTelasShell();
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_Funcionarios")));
    auto screen = createScreen(QStringLiteral("TFR_Funcionarios"));
    // The cast checks the concrete type. It also yields null for a null screen, so a failed
    // creation fails the test here without a crash.
    EXPECT_NE(dynamic_cast<TFR_Funcionarios *>(screen.get()), nullptr);
}

// Follows an edit through both stages: the controls change the row in memory, checked with
// campo(), and saving carries it to the database, checked with scalar(). Comparing only the row
// would not show that the changes were applied.
TEST_F(Funcionarios, ControlsWriteIntoTheRowAndSaveAppliesIt)
{
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // Typed in lower case on purpose: the field is expected to hold the name in capitals after the
    // commit.
    digita(tela->DBNOME, QStringLiteral("jose roberto da silva filho"));
    ASSERT_TRUE(tela->DBNOME->commit());
    // A radio group stores the code belonging to the item, not its index. Here index 2 becomes
    // ESTCIV 3, and index 1 of RGPROLABORE becomes "108".
    filho<DBRadioGroup>("RGESTCIV")->setItemIndex(2);
    filho<DBCheckBox>("CKCCHEQUE_EMAIL")->setChecked(true);
    filho<DBRadioGroup>("RGPROLABORE")->setItemIndex(1);
    EXPECT_EQ(campo("NOME").asString(), QStringLiteral("JOSE ROBERTO DA SILVA FILHO"));
    EXPECT_EQ(campo("ESTCIV").asInteger(), 3);
    // The stored value is the reverse of what a check box suggests: ticked writes 0.
    EXPECT_EQ(campo("CCHEQUE_EMAIL").asInteger(), 0);
    EXPECT_EQ(campo("PROLABORE").asString().trimmed(), QStringLiteral("108"));
    // Queued before saving because the question is asked inside run().
    prompter->answerConfirm(true);  // "Confirma Dados"
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select NOME from FUNCIONARIOS where CODIGO = 2 and EMP = 1")).toString(),
              QStringLiteral("JOSE ROBERTO DA SILVA FILHO"));
    EXPECT_EQ(scalar(QStringLiteral("select ESTCIV from FUNCIONARIOS where CODIGO = 2 and EMP = 1")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select PROLABORE from FUNCIONARIOS where CODIGO = 2 and EMP = 1"))
                  .toString()
                  .trimmed(),
              QStringLiteral("108"));
}

TEST_F(Funcionarios, ControlsDoNotWriteWhileBrowsing)
{
    abre();
    vaiPara(2);
    const QString nome = campo("NOME").asString();
    digita(tela->DBNOME, QStringLiteral("OUTRO"));
    // The result is ignored on purpose; what counts is that the row keeps its name and the data
    // set does not slip into editing.
    tela->DBNOME->commit();
    EXPECT_EQ(campo("NOME").asString(), nome);
    EXPECT_EQ(func().state(), DataSetState::Browse);
}

TEST_F(Funcionarios, ButtonsAndLookUpsFollowTheState)
{
    abre();
    EXPECT_TRUE(visivel(tela->BTNovo));
    EXPECT_TRUE(visivel(tela->BTEs));
    EXPECT_FALSE(visivel(tela->BTSalvar));
    EXPECT_FALSE(visivel(tela->LocFun));
    EXPECT_TRUE(tela->DBGrid1->isEnabled());
    EXPECT_TRUE(visivel(tela->GBManutDepend));
    // Entering edit swaps the whole set of controls: the record buttons give way to save and
    // cancel, the look-ups appear, and the list is disabled so the clerk cannot move off the row
    // being changed.
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    EXPECT_FALSE(visivel(tela->BTNovo));
    EXPECT_FALSE(visivel(tela->BTFechar));
    EXPECT_FALSE(visivel(tela->BTEs));
    EXPECT_TRUE(visivel(tela->BTSalvar));
    EXPECT_TRUE(visivel(tela->BTCancelar));
    // The list type is spelled out because the pointers have different widget types, from which no
    // common element type could be deduced. The object name in the message tells which one failed.
    for (QWidget *w : std::initializer_list<QWidget *>{tela->LocFun, tela->LocSet, tela->LocLote, tela->BTLog,
                                                       tela->Pesq27, tela->PesqIBGE, tela->PesqCidade, tela->BTCep,
                                                       tela->BTCancFiliacao, tela->BTCta1})
        EXPECT_TRUE(visivel(w)) << w->objectName().toStdString();
    EXPECT_FALSE(tela->DBGrid1->isEnabled());
    EXPECT_FALSE(visivel(tela->GBManutDepend));
    EXPECT_FALSE(visivel(tela->GBDependentes));
    // Cancelling must undo the swap completely, so the list and the dependants' buttons are
    // checked again.
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Cancelar));
    EXPECT_TRUE(visivel(tela->GBManutDepend));
    EXPECT_TRUE(tela->DBGrid1->isEnabled());
}

TEST_F(Funcionarios, TitleClickSearchesTheListByTheColumn)
{
    abre();
    // The click handler asks for the search text during the signal, so the answer has to be
    // waiting. "pedro" in lower case must still find employee 6.
    prompter->answerInput(QStringLiteral("pedro"));
    tituloClicado("NOME");
    EXPECT_EQ(campo("CODIGO").asInteger(), 6);
    EXPECT_TRUE(prompter->allTexts().contains(S("Informe Nome")));
    prompter->answerInput(QStringLiteral("4"));
    tituloClicado("CODIGO");
    EXPECT_EQ(campo("CODIGO").asInteger(), 4);
    prompter->answerInput(std::nullopt);  // cancelled: stays
    tituloClicado("NOME");
    EXPECT_EQ(campo("CODIGO").asInteger(), 4);
}

TEST_F(Funcionarios, PerRowGroupsLabelsAndLevels)
{
    // Occurrence "05" is what brings up the INSS group for employee 3. Employee 1, checked first,
    // serves as the contrast with the group hidden.
    exec(QStringLiteral("update FUNCIONARIOS set CODOCO = '05' where CODIGO = 3"));
    // Fills salary levels 3 and 4 of employee 1's job. The column number is one more than the
    // button index: SALARIO03 shows on button 2 as "3 - 1.234,50".
    exec(QStringLiteral("update CARGOSSALARIOS set SALARIO03 = 1234.5, SALARIO04 = 12 "
                        "where EMPRESA = 1 and TABELA = 1 and CODIGO = "
                        "(select FUNCAO from FUNCIONARIOS where CODIGO = 1 and EMP = 1)"));
    carrega();
    abre();
    vaiPara(1);
    EXPECT_EQ(tela->RGNIVSAL->button(2)->text(), QStringLiteral("3 - 1.234,50"));
    EXPECT_EQ(tela->RGNIVSAL->button(3)->text(), QStringLiteral("4 - 12,00"));
    // The first three characters of a sector code are its secretariat: sector 001002001 belongs to
    // secretariat 001.
    const QString setor = campo("SETOR").asString().trimmed();
    const QString nomeSec =
        scalar(QStringLiteral("select NOMESEC from SECRETARIAS where CODIGO = ? and EMPRESA = 1"), {setor.left(3)})
            .toString();
    EXPECT_EQ(tela->LBSecretaria->text(), setor.left(3) + QStringLiteral(" - ") + nomeSec);
    EXPECT_FALSE(visivel(tela->GBInssDescontado));
    EXPECT_FALSE(visivel(tela->EdCPFNovo));
    EXPECT_EQ(tela->BtFoto->text(), S("Anexar Foto"));
    EXPECT_FALSE(visivel(tela->LimpFoto));
    vaiPara(3);
    EXPECT_TRUE(visivel(tela->GBInssDescontado));
    // An inserted row brings up the edit for the new employee's CPF, and cancelling the insertion
    // hides it again.
    func().append();
    EXPECT_TRUE(visivel(tela->EdCPFNovo));
    EXPECT_TRUE(visivel(tela->LBInformeCPF));
    func().cancel();
    EXPECT_FALSE(visivel(tela->EdCPFNovo));
}

TEST_F(Funcionarios, UnreadablePhotoReachesTheHandler)
{
    exec(QStringLiteral("update FUNCIONARIOS set LOCAL_FOTO = '/nao/existe/foto.jpg' where CODIGO = 2"));
    carrega();
    abre();
    // Starts on another employee and drops any messages so far, so that the single message counted
    // below comes from the move to employee 2.
    vaiPara(1);
    prompter->clear();
    func().locate(QStringLiteral("CODIGO"), {2});  // the move reaches the application-wide handler
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().contains(QStringLiteral("/nao/existe/foto.jpg")));
    // The caption depends on a path being stored, not on the picture being readable: with the bad
    // path the button still offers to enlarge and the clear button shows.
    EXPECT_EQ(tela->BtFoto->text(), S("Ampliar"));
    EXPECT_TRUE(visivel(tela->LimpFoto));
    // Another column of the same row changing does not report the picture again.
    func().edit();
    campo("BAIRRO").setAsString(QStringLiteral("CENTRO"));
    // Calls the change handler directly, as a field change would, and the message count must stay
    // at one.
    EXPECT_NO_THROW(tela->DS_FuncionariosDataChange());
    EXPECT_EQ(prompter->messages().size(), 1);
    func().cancel();
}

TEST_F(Funcionarios, MovingInTheListShowsTheRowsData)
{
    exec(QStringLiteral("update FUNCIONARIOS set CODOCO = '05' where CODIGO = 3"));
    carrega();
    abre();
    vaiPara(1);
    const int linha = DMDados->DS_Funcionarios->currentRow();
    // Moves through the data source's row, the way the list does, instead of through locate(). Row
    // 0 is chosen unless it is already current, in which case row 1 is, so there is a real move
    // either way.
    DMDados->DS_Funcionarios->setCurrentRow(linha == 0 ? 1 : 0);
    EXPECT_NE(campo("CODIGO").asInteger(), 1);
    ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_TRUE(visivel(tela->GBInssDescontado));
    const QString setor = campo("SETOR").asString().trimmed();
    EXPECT_TRUE(tela->LBSecretaria->text().startsWith(setor.left(3) + QStringLiteral(" - ")));
    EXPECT_EQ(tela->CBUF->currentText(), ItemDaUF(campo("UF").asString()));
    // Goes to the last row and back so that the state box has to be filled again by a move, not
    // left over from earlier.
    func().last();
    func().first();
    EXPECT_EQ(tela->CBUF->currentText(), ItemDaUF(campo("UF").asString()));
}

// The list shows the situation as a code ("Aft"); beside the count the employee under the
// cursor has it by its name from the occurrence table, following every move.
TEST_F(Funcionarios, ListShowsTheSituationOfTheCurrentEmployeeByName)
{
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 116 where CODIGO = 4 and EMP = 1"));
    carrega();
    abre();
    // The order matters: the employee with no absence stands between two who have one, so a label
    // left over from the previous row would be noticed.
    const struct {
        int codigo;
        const char *esperado;
    } casos[] = {
        {3, "Afastado: 115 - LICENÇA MATERNIDADE"},
        {2, ""},
        {4, "Afastado: 116 - AUXÍLIO DOENÇA"},
    };
    for (const auto &c : casos) {
        vaiPara(c.codigo);
        EXPECT_EQ(tela->LBSituacao->text(), S(c.esperado)) << c.codigo;
    }
    // The count and the situation sit between the list and its filters.
    tela->show();
    QApplication::processEvents();
    auto *filtro = tela->findChild<QWidget *>(QStringLiteral("RGFiltro"));
    ASSERT_NE(filtro, nullptr);
    // Converts to the screen's own coordinates, because the y() of widgets with different parents
    // cannot be compared.
    const auto topo = [&](QWidget *w) { return w->mapTo(tela.get(), QPoint(0, 0)).y(); };
    EXPECT_LT(topo(tela->DBGrid1), topo(tela->LBSituacao));
    EXPECT_EQ(topo(tela->LBContagem), topo(tela->LBSituacao));
    EXPECT_LT(topo(tela->LBSituacao), topo(filtro));
    // A code the table does not know is shown bare.
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 177 where CODIGO = 4 and EMP = 1"));
    // Unlike carrega(), this rereads the rows of the open data set. The move to 3 and back to 4
    // then makes the label be worked out again from the new code.
    func().refresh();
    vaiPara(3);
    vaiPara(4);
    EXPECT_EQ(tela->LBSituacao->text(), S("Afastado: 177"));
}

// The SIOPE category and location are chosen from SIOPE's lists, read again on every
// show (the SIOPE screen may have added to them).
TEST_F(Funcionarios, SiopeClassificationFromItsLists)
{
    // The module lives on this test's stack while a global pointer refers to it. It must therefore
    // outlive the screen, which is why the screen is destroyed inside the test.
    TFuncCalc_DM calc(*dados);
    FuncCalc_DM = &calc;
    exec(QStringLiteral("insert into SIOPE_CAT (CODIGO, ID_CAT, DESCRICAO) values (7, '7', 'PROFESSOR')"));
    exec(QStringLiteral("insert into SIOPE_LOCAIS (CODIGO, COD_SIOPE, DESCRICAO) values (3, '29000001', 'ESCOLA A')"));
    orgaoPublico(1);
    abre();
    func().edit();
    func().fieldByName(QStringLiteral("SIOPE_TPCAT")).setAsInteger(7);
    func().fieldByName(QStringLiteral("SIOPE_LOC")).setAsInteger(3);
    auto *categoria = tela->findChild<DBLookupComboBox *>(QStringLiteral("LCSIOPE_TPCAT"));
    auto *local = tela->findChild<DBLookupComboBox *>(QStringLiteral("LCSIOPE_LOC"));
    ASSERT_NE(categoria, nullptr);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(categoria->currentText().contains(QStringLiteral("PROFESSOR"))) << categoria->currentText().toStdString();
    EXPECT_TRUE(local->currentText().contains(QStringLiteral("ESCOLA A"))) << local->currentText().toStdString();
    exec(QStringLiteral("insert into SIOPE_LOCAIS (CODIGO, COD_SIOPE, DESCRICAO) values (4, '29000002', 'ESCOLA B')"));
    func().cancel();
    // The second location went straight into the database after the screen was opened. Only a
    // fresh read on show can bring the count to 2.
    tela->FormShow();
    EXPECT_EQ(calc.SIOPELocal_CDS->recordCount(), 2);
    // TearDown would be too late: calc is destroyed when the test body ends, so the screen has to
    // go first and the global pointer be cleared after it. An ASSERT that fails earlier skips both
    // steps.
    tela.reset();
    FuncCalc_DM = nullptr;
}

TEST_F(Funcionarios, PublicBodyTabNeedsAPublicBody)
{
    orgaoPublico(1);
    abre();
    aba(tela->TCM);
    EXPECT_EQ(abaAtual(), QStringLiteral("IDENT"));
    EXPECT_EQ(prompter->messages(), QStringList({TextoNaoOrgaoPublico}));
    prompter->clear();
    orgaoPublico(0);
    // The company flag changed in the database, so the opening step is run again before the tab is
    // tried.
    tela->FormShow();
    aba(tela->TCM);
    EXPECT_EQ(abaAtual(), QStringLiteral("TCM"));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_TRUE(visivel(tela->GBSigaSiope));
    // The lists of the employee's secretariat, or of "999" when it has none.
    EXPECT_EQ(Dados_SIGA->CDS_Funcao->recordCount(), 2);
    // Gives the employee's own secretariat one function. Until now the list held the two general
    // ones; after leaving the tab and coming back, which loads the lists again, it must hold just
    // this one.
    exec(QStringLiteral("insert into SIGA_FUNCAO (CODIGO, DESCRICAO, CODSEC) values (9, 'PROPRIA', ?)"),
         {campo("SETOR").asString().left(3)});
    aba(tela->IDENT);
    aba(tela->TCM);
    EXPECT_EQ(Dados_SIGA->CDS_Funcao->recordCount(), 1);
}

TEST_F(Funcionarios, TemplatesTabIsLockedAndAnEmptyListDoesNothing)
{
    abre();
    aba(tela->FORMULARIO);
    EXPECT_EQ(abaAtual(), QStringLiteral("IDENT"));
    EXPECT_EQ(prompter->messages(), QStringList({TextoModuloBloqueado}));
    prompter->clear();
    // No employee has this code, so the filter leaves the list empty. With no current employee the
    // tab opens and the locked-module message is not shown.
    func().setFilter(QStringLiteral("CODIGO = 999"));
    func().setFiltered(true);
    aba(tela->FORMULARIO);
    EXPECT_EQ(abaAtual(), QStringLiteral("FORMULARIO"));
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().setFiltered(false);
}

TEST_F(Funcionarios, WhileInsertingOnlyThreeTabsOpen)
{
    abre();
    func().append();
    aba(tela->FIXOS);
    EXPECT_EQ(abaAtual(), QStringLiteral("IDENT"));
    aba(tela->FERIAS);
    EXPECT_EQ(abaAtual(), QStringLiteral("IDENT"));
    // Two refused tabs give two messages, so the second refusal is reported just like the first.
    EXPECT_EQ(prompter->messages(), QStringList({TextoIncluindoAbaBloqueada, TextoIncluindoAbaBloqueada}));
    prompter->clear();
    aba(tela->DADOS);
    EXPECT_EQ(abaAtual(), QStringLiteral("DADOS"));
    aba(tela->DOCTO);
    EXPECT_EQ(abaAtual(), QStringLiteral("DOCTO"));
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().cancel();
}

TEST_F(Funcionarios, OccurrenceSubTabsShowTheJobAndRefuseWhileInserting)
{
    abre();
    vaiPara(1);
    aba(tela->OCORE);
    // Page 1 is "PCMSO". Opening it fills the label with the job code and name joined by a hyphen,
    // which the query below builds independently.
    tela->PageControl4->setCurrentIndex(1);
    const QString funcao = campo("FUNCAO").asString().trimmed();
    const QString nome =
        scalar(QStringLiteral("select NOMECARGO from CARGOSSALARIOS where CODIGO = ? and TABELA = 1 and EMPRESA = 1"),
               {funcao})
            .toString()
            .trimmed();
    EXPECT_EQ(tela->LBCargoAtual->text(), funcao + QStringLiteral("-") + nome);
    // Back to the first page before inserting, so the refused sub-tab can be shown to leave the
    // clerk on IDENT.
    aba(tela->IDENT);
    func().append();
    tela->PageControl4->setCurrentIndex(2);
    EXPECT_EQ(abaAtual(), QStringLiteral("IDENT"));
    EXPECT_EQ(prompter->messages(), QStringList({TextoIncluindoAbaBloqueada}));
    func().cancel();
}

TEST_F(Funcionarios, TerminatedEmployeeHidesMaintenanceFromLevelOne)
{
    exec(QStringLiteral("update FUNCIONARIOS set CODAFT = 5 where CODIGO = 2"));
    carrega();
    // Logs in at level 1, the level for which a terminated employee's maintenance buttons are
    // hidden. The row must be reloaded before this counts, since the situation was changed in the
    // database.
    logaUsuario(1, QStringLiteral("SUPORTE"), 1);
    abre();
    vaiPara(2);
    aba(tela->FIXOS);
    EXPECT_FALSE(visivel(tela->GBManutFixos));
    EXPECT_FALSE(visivel(tela->GBManutDepend));
    EXPECT_FALSE(visivel(tela->GBManutAtestados));
    EXPECT_FALSE(visivel(tela->GBManutFerias));
    // The buttons are worked out on a tab change, so the new level shows only after leaving FIXOS
    // and entering it again.
    aba(tela->IDENT);
    sessao().NivelUsuario = 2;
    aba(tela->FIXOS);
    EXPECT_TRUE(visivel(tela->GBManutFixos));
    EXPECT_TRUE(visivel(tela->GBManutDepend));
}

// At 1366x768, editing, the buttons beside the bank account and the health plan are as
// wide as their captions, never stretched across the page.
TEST_F(Funcionarios, FormRowButtonsKeepTheirWidthWhileEditing)
{
    abre();
    vaiPara(1);
    tela->resize(1366, 768);
    tela->show();
    aba(tela->DADOS);
    func().edit();
    QApplication::processEvents();
    // Four pixels of tolerance over the size hint allow for style rounding while still catching a
    // button stretched by its row.
    for (QPushButton *b : {tela->BTCta1, tela->LocLote, tela->BitBtn30})
        EXPECT_LE(b->width(), b->sizeHint().width() + 4) << b->objectName().toStdString();
    func().cancel();
    tela->hide();
}

TEST_F(Funcionarios, TabChangeReloadsTheEmployeesSatellites)
{
    abre();
    vaiPara(1);
    // Outside the first tab the window title changes form: it gives the selected employee's code
    // and name instead of the register's caption.
    aba(tela->FIXOS);
    EXPECT_EQ(tela->windowTitle(), S("Funcionário Selecionado.: 1-") + campo("NOME").asString());
    vaiPara(2);
    EXPECT_EQ(tela->windowTitle(), S("Funcionário Selecionado.: 2-") + campo("NOME").asString());
    // Returns to employee 1 after a move within the tab, so the counts below also prove that the
    // related data sets follow the move and do not keep employee 2's rows.
    vaiPara(1);
    ClientDataSet &fixos = *DMDados->CDS_RdeFix;
    ASSERT_TRUE(fixos.active());
    EXPECT_EQ(fixos.recordCount(),
              scalar(QStringLiteral("select count(*) from RDEFIXAS where MATFUN = 1 and EMPRESA = 1")).toInt());
    EXPECT_EQ(DMDados->CDS_Depend->recordCount(),
              scalar(QStringLiteral("select count(*) from DEPENDENTES where MATFUN = 1 and EMP = 1")).toInt());
    EXPECT_EQ(DMDados->CDS_Ocorrencias->recordCount(),
              scalar(QStringLiteral("select count(*) from OCORRENCIAS where MATFUN = 1 and EMPRESA = 1")).toInt());
    // The sex decides the pregnant-leave choice.
    EXPECT_EQ(visivel(tela->RGGestante), campo("SEXO").asInteger() == 1);
}

// The salary kind is chosen from the list TIPO_SALARIO; the variable salary shows the
// period valid in the processing month and refuses the job table.
TEST_F(Funcionarios, VariableSalaryShowsTheMonthsPeriodAndRefusesTheJobTable)
{
    TFuncCalc_DM calc(*dados);
    FuncCalc_DM = &calc;
    // Two adjoining periods: 2000 until October and 2500 for November and December. The processing
    // month is December 2026, so the second one has to be shown, from 01/11/2026 to 31/12/2026.
    exec(QStringLiteral("insert into TAB_SALARIOS (MATFUN, EMPRESA, DATA_INI, DATA_FIM, VALOR) "
                        "values (2, 1, '2026-01-01', '2026-10-31', 2000)"));
    exec(QStringLiteral("insert into TAB_SALARIOS (MATFUN, EMPRESA, DATA_INI, DATA_FIM, VALOR) "
                        "values (2, 1, '2026-11-01', '2026-12-31', 2500)"));
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("TIPO_SALARIO").setAsInteger(7);
    // Writing the field directly moves no focus, so the step run on leaving the control is called
    // by hand.
    tela->LCTIPO_SALARIOExit();
    EXPECT_TRUE(tela->LCTIPO_SALARIO->currentText().contains(QStringLiteral("Variável")))
        << tela->LCTIPO_SALARIO->currentText().toStdString();
    EXPECT_TRUE(visivel(tela->GBSalarioVariavel));
    EXPECT_FALSE(visivel(tela->BTCar));
    EXPECT_EQ(tela->DBSalVarDe->text(), QStringLiteral("01/11/2026"));
    EXPECT_EQ(tela->DBSalVarAte->text(), QStringLiteral("31/12/2026"));
    // Accepts the value either formatted or as a plain number, since the point is which period was
    // chosen and not how it is displayed.
    EXPECT_TRUE(tela->DBSalVarValor->text().startsWith(QStringLiteral("2.500,00")) ||
                tela->DBSalVarValor->text().startsWith(QStringLiteral("2500")))
        << tela->DBSalVarValor->text().toStdString();
    EXPECT_TRUE(tela->DBSalVarValor->dataReadOnly());
    // The button is hidden at this point, so its handler is called directly: the refusal must hold
    // in the handler too, not rest on the hidden button.
    tela->BTCarClick();
    EXPECT_EQ(prompter->messages(), QStringList({TextoCargosSalarioVariavel}));
    campo("TIPO_SALARIO").setAsInteger(1);
    tela->LCTIPO_SALARIOExit();
    EXPECT_TRUE(tela->LCTIPO_SALARIO->currentText().contains(QStringLiteral("Cargo/Nível")));
    EXPECT_FALSE(visivel(tela->GBSalarioVariavel));
    EXPECT_TRUE(visivel(tela->BTCar));
    func().cancel();
    tela.reset();
    FuncCalc_DM = nullptr;
}

// --- leaving fields ---------------------------------------------------------------------------

TEST_F(Funcionarios, PisExitKeepsTheFocusOnTenDigits)
{
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // One digit short of the eleven a PIS number has. An empty number passes without a message,
    // and so does this same short one once the row is no longer being edited.
    tela->DBPIS->setText(QStringLiteral("1234567890"));
    tela->DBPISExit();
    EXPECT_EQ(prompter->messages(), QStringList({TextoPISTamanho}));
    prompter->clear();
    tela->DBPIS->setText(QString());
    tela->DBPISExit();
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().cancel();
    tela->DBPIS->setText(QStringLiteral("1234567890"));
    tela->DBPISExit();  // not editing: nothing
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(Funcionarios, CpfExitChecksTheDigitsInAnyState)
{
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // Only the last check digit is wrong. For 529982247 the modulo 11 sums are 295 and 347, which
    // give the digits 2 and 5, so the valid ending is 25 and not 26.
    campo("CPF").setAsString(QStringLiteral("52998224726"));
    tela->DBCPFExit();
    EXPECT_EQ(prompter->messages(), QStringList({TextoCPFInvalidoFunc}));
    prompter->clear();
    campo("CPF").setAsString(QStringLiteral("52998224725"));
    tela->DBCPFExit();
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().cancel();
}

TEST_F(Funcionarios, AdmissionOfANewEmployeeSetsTheFgtsOption)
{
    abre();
    func().append();
    // The boundary is 6 October 1988: an admission on that day is copied to DATAFGTS and locks it,
    // while one on the 5th leaves it empty and open to typing.
    campo("ADMISSAO").setAsDate(QDate(1988, 10, 6));
    tela->DBADMISSAOExit();
    EXPECT_EQ(campo("DATAFGTS").asDate(), QDate(1988, 10, 6));
    EXPECT_TRUE(tela->DBDATAFGTS->dataReadOnly());
    // Emptied before the second case, so a date left from the first one could not be taken for a
    // result.
    campo("DATAFGTS").clear();
    campo("ADMISSAO").setAsDate(QDate(1988, 10, 5));
    tela->DBADMISSAOExit();
    EXPECT_TRUE(campo("DATAFGTS").isNull());
    EXPECT_FALSE(tela->DBDATAFGTS->dataReadOnly());
    campo("ADMISSAO").setAsDate(QDate(2020, 3, 15));
    tela->DBTEMPOSERExit();
    // For a new employee this exit fills VENCATS from the admission: 15/03/2020 is expected to
    // give 15/03/2016, the same day and month.
    EXPECT_EQ(campo("VENCATS").asDate(), QDate(2016, 3, 15));
    func().cancel();
}

TEST_F(Funcionarios, AdmissionOfAnExistingEmployeeLeavesTheFgtsOption)
{
    abre();
    vaiPara(2);
    // Kept as variants so that an empty date also compares as empty. The admission entered below
    // would fill both fields on a new employee; on an existing one they must come out unchanged.
    const QVariant antes = campo("DATAFGTS").value();
    const QVariant reajuste = campo("VENCATS").value();
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    campo("ADMISSAO").setAsDate(QDate(2020, 3, 15));
    tela->DBADMISSAOExit();
    tela->DBTEMPOSERExit();
    EXPECT_EQ(campo("DATAFGTS").value(), antes);
    EXPECT_EQ(campo("VENCATS").value(), reajuste);
    func().cancel();
}

TEST_F(Funcionarios, StateListAndUnionCancellation)
{
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // The box holds the display text of each state, not the bare abbreviation, so the item is
    // found through ItemDaUF(). Leaving the box writes just "SE" to the row.
    tela->CBUF->setCurrentIndex(tela->CBUF->findText(ItemDaUF(QStringLiteral("SE"))));
    tela->CBUFExit();
    EXPECT_EQ(campo("UF").asString(), QStringLiteral("SE"));
    campo("CNPJSIND").setAsString(QStringLiteral("13927581000153"));
    tela->BTCancFiliacaoClick();
    // Either null or an empty string counts as cancelled.
    EXPECT_TRUE(campo("CNPJSIND").isNull() || campo("CNPJSIND").asString().isEmpty());
    func().cancel();
}

TEST_F(Funcionarios, SigaChecksOnlyInAPublicBody)
{
    orgaoPublico(0);
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // Three ways of being unanswered: a kind of 0, a null type and an empty class. The three exits
    // give three different messages, in the order they are called.
    campo("TIPO_CARGO").setAsInteger(0);
    campo("TIPO_SIGA").clear();
    campo("SIGA_CLASSE").setAsString(QString());
    tela->LCTIPO_CARGOExit();
    tela->LCTIPO_SIGAExit();
    tela->LCSIGA_CLASSEExit();
    EXPECT_EQ(prompter->messages(), QStringList({TextoSigaTipo, TextoSigaFuncao, TextoSigaClasse}));
    prompter->clear();
    campo("TIPO_CARGO").setAsInteger(1);
    campo("TIPO_SIGA").setAsInteger(2);
    campo("SIGA_CLASSE").setAsString(QStringLiteral("A"));
    tela->LCTIPO_CARGOExit();
    tela->LCTIPO_SIGAExit();
    tela->LCSIGA_CLASSEExit();
    EXPECT_TRUE(prompter->messages().isEmpty());
    // The company stops being a public body while the screen stays open. The same 0 that was
    // refused above now passes, so the exit has to notice the change without a new FormShow().
    orgaoPublico(1);
    campo("TIPO_CARGO").setAsInteger(0);
    tela->LCTIPO_CARGOExit();
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().cancel();
}

TEST_F(Funcionarios, MandatoryFieldsAreCheckedOnExit)
{
    // Marks BAIRRO as mandatory, with OBRIGA 'S'. The message must end with the description
    // "Bairro", not with the column name.
    exec(QStringLiteral("insert into CAMPOS_OBRIG (CODIGO, TABELA, DESCRICAO, CAMPO, OBRIGA, TIPOCAMPO) "
                        "values (9001, 'FUNCIONARIOS', 'Bairro', 'BAIRRO', 'S', 'C')"));
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    tela->DBBAIRRO->setText(QString());
    tela->CampoObrigatorioExit(tela->DBBAIRRO, QStringLiteral("BAIRRO"), QStringLiteral("C"),
                               tela->DBBAIRRO->valueText());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().endsWith(QStringLiteral("Bairro")))
        << prompter->messages().first().toStdString();
    prompter->clear();
    tela->DBBAIRRO->setText(QStringLiteral("CENTRO"));
    tela->CampoObrigatorioExit(tela->DBBAIRRO, QStringLiteral("BAIRRO"), QStringLiteral("C"),
                               tela->DBBAIRRO->valueText());
    EXPECT_TRUE(prompter->messages().isEmpty());
    func().cancel();
}

TEST_F(Funcionarios, NumericEditsDropOtherKeys)
{
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    // Sends the key press straight to the widget, so the key filter runs without the edit needing
    // focus or a visible window.
    auto tecla = [](QWidget *w, Qt::Key key, const QString &text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    };
    // The keys a, 5, - and 7 must leave "57": letters and signs are dropped and digits kept in
    // order. DBCTPS below is the contrast, since it takes a letter.
    for (DBEdit *edit : {tela->DBRG, tela->DBPIS}) {
        edit->setText(QString());
        tecla(edit, Qt::Key_A, QStringLiteral("a"));
        tecla(edit, Qt::Key_5, QStringLiteral("5"));
        tecla(edit, Qt::Key_Minus, QStringLiteral("-"));
        tecla(edit, Qt::Key_7, QStringLiteral("7"));
        EXPECT_EQ(edit->text(), QStringLiteral("57")) << edit->objectName().toStdString();
    }
    tela->DBCTPS->setText(QString());
    tecla(tela->DBCTPS, Qt::Key_A, QStringLiteral("A"));
    EXPECT_EQ(tela->DBCTPS->text(), QStringLiteral("A"));
    func().cancel();
}

TEST_F(Funcionarios, CloseReturnsCancelAndDropsTheOccurrenceFilter)
{
    abre();
    // The filter sits on a data set of the shared module, which outlives the screen; left on after
    // closing, it would go on narrowing the table to occurrence 1.
    DMDados->CDS_TabOco->setFilter(QStringLiteral("CODIGO = 1"));
    DMDados->CDS_TabOco->setFiltered(true);
    tela->BTFecharClick();
    EXPECT_EQ(tela->result(), 2);
    EXPECT_FALSE(DMDados->CDS_TabOco->filtered());
}

} // namespace

namespace {

TEST_F(Funcionarios, ListLockedByTheOpenerStaysLocked)
{
    // Does not use abre(), because the opener's lock has to be set between building the screen and
    // showing it. The two opening steps also run in the opposite order here.
    tela = std::make_unique<TFR_Funcionarios>();
    tela->GroupBox16->setVisible(false);
    tela->DBGrid1->setEnabled(false);
    tela->FormShow();
    tela->FormActivate();
    EXPECT_FALSE(tela->DBGrid1->isEnabled());
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Cancelar));
    // Cancelling normally enables the list again, as the button test shows. Here it must remember
    // that it was locked from outside.
    EXPECT_FALSE(tela->DBGrid1->isEnabled());
}

TEST_F(Funcionarios, EsocialButtonValuesTheSalaryAndLeavesTheRowInEdit)
{
    abre();
    vaiPara(1);
    const QString cargo = campo("FUNCAO").asString().trimmed();
    const int nivel = campo("NIVSAL").asInteger();
    // Reads the expected salary from the column of the employee's level: level 3 is padded to two
    // digits and gives SALARIO03. A column name cannot be a bound parameter, so it goes into the
    // text, while the job code is bound.
    const Currency salario = *Currency::fromVariant(scalar(
        QStringLiteral("select SALARIO%1 from CARGOSSALARIOS where CODIGO = ? and EMPRESA = 1 and TABELA = 1")
            .arg(nivel, 2, 10, QLatin1Char('0')),
        {cargo}));
    QString titulo;
    // Runs in place of the modal form. The title is copied here, while the form exists, and the
    // form is answered with cancel.
    prompter->answerModal([&](QObject *form) {
        titulo = static_cast<QWidget *>(form)->windowTitle();
        return int(mrCancel);
    });
    tela->BTEsClick();
    EXPECT_EQ(titulo, S("Dados Complementares eSocial - 00001 - ") + campo("NOME").asString());
    // Although the form was cancelled, the row stays in edit with the salary values already
    // written, so the test has to cancel it itself.
    EXPECT_EQ(func().state(), DataSetState::Edit);
    EXPECT_EQ(campo("SALARIO").asCurrency(), salario);
    EXPECT_EQ(campo("ES2200_156").asCurrency(), salario);
    EXPECT_EQ(campo("SALTOTAL").asCurrency(), salario + campo("FIXOS").asCurrency());
    func().cancel();
}

TEST_F(Funcionarios, LookUpsWriteTheChoiceOnlyWhenChosen)
{
    registraTelasShell();
    abre();
    vaiPara(2);
    ASSERT_TRUE(tela->cadastro().run(CadastroPadrao::Alterar));
    ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
    // Cancelled: nothing changes.
    campo("ES2200_25").setAsString(QStringLiteral("2927408"));
    campo("UFNAT").setAsString(QStringLiteral("SE"));
    const QVariant antes = campo("ES2200_25").value();
    // Closes the look-up without a choice; the code set above must remain.
    prompter->answerModal([](QObject *) { return int(mrCancel); });
    tela->PesqIBGEClick();
    EXPECT_EQ(campo("ES2200_25").value(), antes);
    // Chosen: the municipality and its state.
    prompter->answerModal([&](QObject *) {
        ibge.close();
        ibge.setCommandText(QStringLiteral("select * from CIDADES_IBGE where CODIGO = '2910800'"));
        ibge.open();
        return int(mrOk);
    });
    // The answer just queued plays the clerk: it points the look-up's data set at one municipality
    // and accepts. UFNAT was "SE", so "BA" afterwards shows that the state is replaced together
    // with the code.
    tela->PesqIBGEClick();
    ASSERT_FALSE(ibge.isEmpty());
    EXPECT_EQ(campo("ES2200_25").asString(), ibge.fieldByName(QStringLiteral("CODIGO")).asString());
    EXPECT_EQ(campo("ES2200_25").asString(), QStringLiteral("2910800"));
    EXPECT_EQ(campo("UFNAT").asString(), QStringLiteral("BA"));
    // The sector look-up shows only its sectors tab and hands back the chosen sector.
    QStringList abasVisiveis;
    // Notes which tabs the look-up form shows while it is open, then narrows its sector list to
    // one row and accepts, so that row is the one handed back.
    prompter->answerModal([&](QObject *form) {
        auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i))
                abasVisiveis << pages->widget(i)->objectName();
        auto *setores = form->findChild<ClientDataSet *>(QStringLiteral("Setores_CDS"));
        setores->close();
        setores->setCommandText(QStringLiteral("select * from SETORES where CODIGO = '001002001' and EMPRESA = 1"));
        setores->open();
        return int(mrOk);
    });
    tela->LocSetClick();
    EXPECT_EQ(abasVisiveis, QStringList({QStringLiteral("TabSetor")}));
    EXPECT_EQ(campo("SETOR").asString().trimmed(), QStringLiteral("001002001"));
    func().cancel();
}

} // namespace

namespace {

TEST_F(Funcionarios, ShownForRealItRunsItsOpeningOnce)
{
    // Leaves out abre() on purpose: showing the window must trigger the opening by itself, and
    // without raising any message.
    tela = std::make_unique<TFR_Funcionarios>();
    tela->show();
    QApplication::processEvents();
    EXPECT_EQ(tela->LBContagem->text(), S("000008 Funcionários"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QStringLiteral(" | ")).toStdString();
    tela->BTFechar->click();
    EXPECT_FALSE(tela->isVisible());
}

} // namespace

namespace {

TEST_F(Funcionarios, PhotoAndImportButtonsRunTheirOwnSteps)
{
    registraTelasShell();
    abre();
    vaiPara(2);
    // "Anexar Foto" asks for the file (cancelled here): no placeholder, the row waits in edit.
    tela->escolheFoto = [] { return QString(); };
    tela->BtFoto->click();
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    // The row was left in edit by the photo button; it is put back to browsing before the next
    // button is tried.
    DMDados->CDS_Funcionarios->cancel();
    // "Importar" opens the other system's list.
    tela->BitBtn28->click();
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("FR_ImpOutros")});
}

} // namespace

namespace {

TEST_F(Funcionarios, CancelOnANewEmployeeWithAnInvalidCpfLeavesWithoutAMessage)
{
    abre();
    tela->show();
    // A widget takes keyboard focus only in an active window. Without this, leaving the CPF edit
    // would not be exercised at all, which is why hasFocus() is asserted below.
    QApplication::setActiveWindow(tela.get());
    QApplication::processEvents();
    const int antes = func().recordCount();
    tela->BTNovo->click();
    ASSERT_EQ(func().state(), DataSetState::Insert);
    tela->EdCPFNovo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(tela->EdCPFNovo->hasFocus());
    tela->EdCPFNovo->setText(QStringLiteral("123.456.789-00"));  // check digits wrong
    tela->EdCPFNovo->dataLink().setModified();
    // Focus is moved first because click() alone does not move it. Leaving the edit is what could
    // start the CPF check, so this order reproduces a mouse click on cancel.
    tela->BTCancelar->setFocus(Qt::MouseFocusReason);
    tela->BTCancelar->click();
    EXPECT_TRUE(prompter->allTexts().isEmpty()) << prompter->allTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(func().recordCount(), antes);
    tela->hide();
}

} // namespace

namespace {

// The record's reference codes are chosen from lists that show each code with its
// description, and the employee's code shows as its item.
TEST_F(Funcionarios, ReferenceCodesAreChosenFromListsWithTheirDescriptions)
{
    abre();
    vaiPara(2);  // schooling "09", Brazilian, first job, occurrence "01"
    struct Caso {
        const char *combo;
        // The number of items expected in the list, or -1 to leave the count unchecked.
        int itens;
        const char *atual;
    };
    const Caso casos[] = {
        {"LCGRAU", 11, "09 - Educação Superior completa"},
        {"LCNACIONALIDADE", -1, "105 - Brasil"},
        {"LCTIPODEFIC", 7, "0 - Não possui"},
        {"LCTIPOADMISSAO", 9, "1 - Primeiro emprego"},
        {"LCCODOCO", 8, "01 - Não exposição a agente nocivo (trabalhador já esteve exposto)"},
    };
    for (const Caso &c : casos) {
        // Adds the control's name to any failure in this round of the loop.
        SCOPED_TRACE(c.combo);
        auto *combo = filho<DBLookupComboBox>(c.combo);
        ASSERT_NE(combo, nullptr);
        if (c.itens >= 0) {
            EXPECT_EQ(combo->count(), c.itens);
        }
        EXPECT_EQ(combo->currentText(), S(c.atual));
    }
    // A stored code the list lacks shows as itself, not as a blank.
    exec(QStringLiteral("update FUNCIONARIOS set GRAU = '12' where CODIGO = 2 and EMP = 1"));
    carrega();
    vaiPara(2);
    auto *grau = filho<DBLookupComboBox>("LCGRAU");
    // With no matching item the box has no selection, and only then does Qt display the
    // placeholder, which carries the stored code.
    EXPECT_EQ(grau->currentIndex(), -1);
    EXPECT_EQ(grau->placeholderText(), S("12 - fora da lista"));
}

// The fixed items and the occurrences show their descriptions in their grids.
TEST_F(Funcionarios, GridsShowTheItemAndOccurrenceDescriptions)
{
    abre();
    vaiPara(2);
    aba(tela->FIXOS);
    ClientDataSet &fixos = *DMDados->CDS_RdeFix;
    ASSERT_TRUE(fixos.locate(QStringLiteral("CODRDE"), {QStringLiteral("104")}));
    EXPECT_EQ(fixos.fieldByName(QStringLiteral("DESCRDE")).asString(),
              scalar(QStringLiteral("select DESCRICAO from TABREMDESC where CODIGO = '104' and EMPRESA = 1")).toString());
    // Guards the comparison above: if both sides were empty they would be equal and prove nothing.
    EXPECT_FALSE(fixos.fieldByName(QStringLiteral("DESCRDE")).asString().isEmpty());

    vaiPara(3);
    aba(tela->OCORE);
    ClientDataSet &oco = *DMDados->CDS_Ocorrencias;
    ASSERT_TRUE(oco.active());
    // Occurrence 115 is the maternity leave of employee 3, whose row was chosen before opening the
    // tab so that the grid holds it.
    ASSERT_TRUE(oco.locate(QStringLiteral("CODIGO"), {115}));
    EXPECT_EQ(oco.fieldByName(QStringLiteral("DESC")).asString(),
              scalar(QStringLiteral("select DESCRICAO from TABOCO where CODIGO = 115")).toString());
    EXPECT_FALSE(oco.fieldByName(QStringLiteral("DESC")).asString().isEmpty());
}

} // namespace
