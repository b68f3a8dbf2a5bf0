/*
 * Drives the loans page of the employee record through its widgets, exit handlers and button
 * slots, and checks the dataset, the messages shown and the rows stored. A test normally inserts
 * its loans and payroll rows by SQL, calls abre to open the record and bind pag, then runs page
 * actions and reads the result back. The page and the test share one loan dataset, so a locate in
 * the test chooses the loan the page acts on. Answers to questions must be queued on prompter
 * before the action that asks them.
 */
#include "RegistroFixture.h"
#include "support/SegundaEmpresa.h"
#include "employees/screens/FuncEmprestimos.h"
#include "employees/screens/Funcionarios.h"
#include "employees/RegrasFixos.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"
#include "statutory/DadosSIGA.h"

#include "platform/office/WorkbookWriter.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The employee record on the demo company with its loans' page.
class EmprestimosFuncionario : public test::RegistroFixture {
protected:
    // Borrowed from tela, which owns the page: null until abre has run, and not to be used after
    // tela is reset until abre binds it again.
    PaginaEmprestimos *pag = nullptr;

    // The processing month is May 2026, so rows dated '042026' in the tests belong to the month
    // before it.
    void SetUp() override
    {
        ShellFixture::SetUp();
        preparaRegistro(QStringLiteral("052026"), QDate(2026, 5, 20));
    }

    // An ASSERT inside abreRegistro ends that function alone, so the failure has to be looked for
    // here before tela is dereferenced. The rows a test wants on the page are best inserted before
    // this call.
    void abre(int codigo)
    {
        abreRegistro(codigo);
        if (HasFatalFailure())
            return;
        pag = tela->Emprestimos;
        ASSERT_NE(pag, nullptr);
        tela->PageControl1->setCurrentWidget(tela->FIXOS);
        ASSERT_TRUE(emp().active());
    }
    // The same dataset the page works on, cursor and edit state included: locating a loan here is
    // how a test selects it for the page.
    ClientDataSet &emp() { return *DMRelat->Emprestimo_CDS; }
    Field &campo(const char *nome) { return emp().fieldByName(QString::fromLatin1(nome)); }
    // Stands in for typing: the text is set, then the edit's data link is marked as modified so
    // that the text counts as a change. No focus moves, so the test must call the edit's exit
    // handler itself.
    void digita(DBEdit *e, const QString &texto)
    {
        e->setText(texto);
        e->dataLink().setModified();
    }
    // A loan of the employee; returns its key.
    int emprestimo(int matfun, int total, int pagas, const char *obs = "", const char *status = "A")
    {
        // Item 551, company 1 and an instalment of 150 are fixed, so 10 instalments make a loan of
        // 1500. The status is independent of the counts: 10 paid out of 10 is still an open loan
        // unless "Q" is passed.
        const auto r = exec(QStringLiteral("insert into EMPRESTIMOS (MATFUN, EMPRESA, CODRDE, TOTAL_PAR, TOTAL_PAG, "
                                           "VALOR_PAR, STATUS, OBSERVACAO) values (?, 1, '551', ?, ?, 150, ?, ?) "
                                           "returning CODIGO"),
                            {matfun, total, pagas, QString::fromLatin1(status), QString::fromLatin1(obs)});
        return r.rows[0][0].toInt();
    }
    // Reads the first column of the first row, so the statement must return at least one row, as a
    // count does even when nothing matches.
    int contagem(const QString &sql, const std::vector<QVariant> &params)
    {
        return exec(sql, params).rows[0][0].toInt();
    }
};

// The exit handler of the instalment works out the three amounts from the counts: 10 x 150 = 1500
// for the loan, 4 x 150 = 600 paid and 1500 - 600 = 900 still owed.
TEST_F(EmprestimosFuncionario, ANewLoanGetsItsTotalsWhenTheInstalmentIsLeft)
{
    abre(5);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    // A new loan is already open before anything is typed.
    EXPECT_EQ(campo("STATUS").asString(), QStringLiteral("A"));
    campo("CODRDE").setAsString(QStringLiteral("551"));
    campo("TOTAL_PAR").setAsInteger(10);
    campo("TOTAL_PAG").setAsInteger(4);
    digita(pag->DBVALOR_PAR, QStringLiteral("150,00"));
    pag->DBVALOR_PARExit();
    EXPECT_EQ(campo("VALOR_EMP").asCurrency(), Currency::fromInt(1500));
    EXPECT_EQ(campo("VALOR_PAG").asCurrency(), Currency::fromInt(600));
    EXPECT_EQ(campo("VALOR_SAL").asCurrency(), Currency::fromInt(900));
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar));
    // There is no where clause because the loan just saved must be the sole row. The test never
    // typed MATFUN, EMPRESA or TOTAL_APAG, so the page has to have filled them by the time of the
    // save.
    const auto r = exec(QStringLiteral("select MATFUN, EMPRESA, TOTAL_APAG, VALOR_SAL, CODIGO from EMPRESTIMOS"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 5);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].toInt(), 4);
    EXPECT_EQ(r.rows[0][3].value<Currency>(), Currency::fromInt(900));

    // Leaving the instalment while editing changes nothing.
    ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {r.rows[0][4]}));
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Alterar));
    // Recomputing would give 10 x 200 = 2000. The total staying at 1500 shows that the handler
    // fills the amounts for a new loan and not for one being altered.
    digita(pag->DBVALOR_PAR, QStringLiteral("200,00"));
    pag->DBVALOR_PARExit();
    EXPECT_EQ(campo("VALOR_EMP").asCurrency(), Currency::fromInt(1500));
    pag->cadastro().run(CadastroPadrao::Cancelar);
}

TEST_F(EmprestimosFuncionario, AnotherOpenLoanOnTheSameItemIsOnlyAWarning)
{
    // An open loan on item 551 exists before the page opens, so choosing 551 for a second one
    // meets it. The exit handler shows one message and the insert goes on.
    emprestimo(5, 10, 4);
    abre(5);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    digita(pag->DBCODRDEEmp, QStringLiteral("551"));
    pag->DBCODRDEExit();
    EXPECT_EQ(prompter->messages(), QStringList({TextoEmprestimoAberto}));
    EXPECT_EQ(emp().state(), DataSetState::Insert);
}

// Three loans alike in employee, item and counts: the first differs by its note, the second by a
// payroll row drawn from it, and the third has neither and can be deleted.
TEST_F(EmprestimosFuncionario, DeletingRefusesImportedLoansAndLoansWithInstalments)
{
    const int importado = emprestimo(5, 10, 0, "Importado da folha anterior");
    const int descontado = emprestimo(5, 10, 0);
    // ORIGEM holds the loan's key and is what ties this payroll row to one loan. Employee and item
    // would match the other two loans as well, and the last of them must still be deletable.
    exec(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, TOTPARC, ORIGEM) "
                        "values (5, 1, '042026', '551', 0, 150, '01/10', ?)"),
         {descontado});
    const int livre = emprestimo(5, 10, 0);
    abre(5);
    const struct {
        int codigo;
        QString mensagem;
    } recusas[] = {{importado, TextoEmprestimoImportado}, {descontado, TextoEmprestimoComParcelas}};
    for (const auto &c : recusas) {
        prompter->clear();
        ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {c.codigo}));
        EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Excluir));
        EXPECT_EQ(prompter->messages(), QStringList({c.mensagem}));
    }
    // The cursor is still on the loan of the last refusal, which has one payroll row. The count is
    // shown padded to five digits.
    EXPECT_EQ(pag->LBParcelasPagas->text(), QStringLiteral("00001 Parcelas Pagas"));
    ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {livre}));
    prompter->answerConfirm(true);
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Excluir));
    // Three loans were inserted and one deleted, so the two refused ones remain.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from EMPRESTIMOS where MATFUN = ?"), {5}), 2);
}

TEST_F(EmprestimosFuncionario, PayingOffEarlyNeedsANote)
{
    // Four of ten instalments are paid and there is no note, so the pay-off is refused even though
    // a Yes is waiting. The other loan has all ten paid and needs no note.
    const int cedo = emprestimo(5, 10, 4);
    const int pago = emprestimo(5, 10, 10);
    abre(5);
    // Asks the database and not the dataset, so a status changed on the screen but never saved
    // would not pass.
    const auto status = [&](int codigo) {
        return exec(QStringLiteral("select STATUS from EMPRESTIMOS where CODIGO = ?"), {codigo})
            .rows[0][0]
            .toString();
    };
    ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {cedo}));
    prompter->answerConfirm(true);
    pag->BTQuitarClick();
    EXPECT_EQ(prompter->messages(), QStringList({TextoQuitacaoAntecipada}));
    EXPECT_EQ(status(cedo), QStringLiteral("A"));

    ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {pago}));
    prompter->answerConfirm(true);
    pag->BTQuitarClick();
    EXPECT_EQ(status(pago), QStringLiteral("Q"));
    // The loan is located again and the row-change handler called directly, so that the button is
    // judged for this loan with its new status.
    ASSERT_TRUE(emp().locate(QStringLiteral("CODIGO"), {pago}));
    pag->EmprestimoMudou();
    EXPECT_FALSE(visivel(pag->BTQuitar)) << "a loan paid off is not paid off again";
}

TEST_F(EmprestimosFuncionario, SkippingTheInstalmentOfTheProcessingMonth)
{
    const int codigo = emprestimo(5, 10, 4);
    // A skip in April, one month before the processing month, which must be neither deletable nor
    // in the way of a skip for May.
    exec(QStringLiteral("insert into EMPRESTIMO_PULA (ID_EMPREST, MATFUN, MESANO, VALOR) values (?, 5, '042026', 150)"),
         {codigo});
    abre(5);
    ClientDataSet &pula = *DMRelat->EmprestPP_CDS;
    ASSERT_EQ(pula.recordCount(), 1);
    EXPECT_FALSE(visivel(pag->BarraPula->BTExcluir)) << "a month already gone stays";
    // The rule is held by the action as well as by the hidden button.
    EXPECT_FALSE(pag->cadastroPula().run(CadastroPadrao::Excluir));

    ASSERT_TRUE(pag->cadastroPula().run(CadastroPadrao::Novo));
    // Both values are proposed by the page: the month is the processing month and the amount is
    // the loan's own instalment.
    EXPECT_EQ(pula.fieldByName(QStringLiteral("MESANO")).asString(), QStringLiteral("052026"));
    EXPECT_EQ(pula.fieldByName(QStringLiteral("VALOR")).asCurrency(), Currency::fromInt(150));
    ASSERT_TRUE(pag->cadastroPula().run(CadastroPadrao::Salvar));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from EMPRESTIMO_PULA where ID_EMPREST = ?"), {codigo}), 2);

    // One skip for each loan and month: May has just been saved, so a second is refused as soon as
    // it is begun. The last message is read because the list was not cleared after the refused
    // delete.
    EXPECT_FALSE(pag->cadastroPula().run(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages().last(), TextoPulaJaLancada);
}

// The limit is a percentage of the gross pay of month MES_EMP: 30% of 3000 is 900. The net pay
// would give 750, so the expected figure tells the two bases apart.
TEST_F(EmprestimosFuncionario, TheLimitLeftForLoans)
{
    exec(QStringLiteral("update FUNCIONARIOS set PERCEN_EMP = 30, MES_EMP = '042026' where CODIGO = 5"));
    exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO) "
                        "values (5, 1, '042026', 3000, 2500)"));
    // The employee was changed by SQL behind the dataset, which must be read again before the
    // record opens.
    func().refresh();
    abre(5);
    ASSERT_NE(tela->findChild<QWidget *>(QStringLiteral("DBPERCEN_EMP")), nullptr) << "the edit whose exit computes it";
    pag->PERCEN_EMPExit();
    EXPECT_EQ(pag->LBBruto->text(), QStringLiteral("3.000,00"));
    EXPECT_EQ(pag->LBLiquido->text(), QStringLiteral("2.500,00"));
    EXPECT_EQ(pag->LBComprometido->text(), QStringLiteral("0,00")) << "no open loan commits nothing";
    EXPECT_EQ(pag->LBDisponivel->text(), QStringLiteral("900,00"));

    // Inserted while the page is open, so the handler has to read the loans again each time. Two
    // open loans commit 2 x 150 = 300 and leave 900 - 300 = 600; counting the one paid off would
    // commit 450.
    emprestimo(5, 10, 4);
    emprestimo(5, 10, 2);
    emprestimo(5, 10, 10, "", "Q");
    pag->PERCEN_EMPExit();
    EXPECT_EQ(pag->LBComprometido->text(), QStringLiteral("300,00")) << "loans paid off do not count";
    EXPECT_EQ(pag->LBDisponivel->text(), QStringLiteral("600,00"));
}

TEST_F(EmprestimosFuncionario, AuthorisationCarriesTheBankAndTheLimitShown)
{
    exec(QStringLiteral("update FUNCIONARIOS set PERCEN_EMP = 30, MES_EMP = '042026' where CODIGO = 5"));
    exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO) "
                        "values (5, 1, '042026', 3000, 2500)"));
    const int codigo = emprestimo(5, 10, 4);
    // The loan stores the bank's code alone; the page must turn it into the bank's name for the
    // authorisation.
    exec(QStringLiteral("update EMPRESTIMOS set CREDOR = '104' where CODIGO = ?"), {codigo});
    func().refresh();
    abre(5);
    QVariantMap recebido;
    // Takes the place of the print screen and keeps the arguments it is given. The lambda holds a
    // reference to a local, so the action must be unregistered before the test returns.
    registerAction(QStringLiteral("TFR_PrintAutEmprest"), [&](QWidget *, const QVariantMap &a) -> QVariant {
        recebido = a;
        return true;
    });
    pag->BTAutoriza->click();
    unregisterAction(QStringLiteral("TFR_PrintAutEmprest"));
    EXPECT_EQ(recebido.value(QStringLiteral("MATFUN")).toInt(), 5);
    EXPECT_EQ(recebido.value(QStringLiteral("BANCO")).toString(), QString::fromUtf8("CAIXA ECONÔMICA FEDERAL"));
    EXPECT_EQ(recebido.value(QStringLiteral("RENDA")).toString(), QStringLiteral("3.000,00"));
    EXPECT_EQ(recebido.value(QStringLiteral("JACOMP")).toString(), QStringLiteral("150,00"));
    // The limit of 900 less the one open instalment of 150.
    EXPECT_EQ(recebido.value(QStringLiteral("DISP")).toString(), QStringLiteral("750,00"));
}

// Employee 5 of another company has a greater pay and loans of his own: the record of
// company 1's employee 5 shows and prints only his own figures.
TEST_F(EmprestimosFuncionario, TheLoanLimitIgnoresAnotherCompanysEmployeeOfTheSameCode)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {5});
    exec(QStringLiteral("update FUNCIONARIOS set PERCEN_EMP = 30, MES_EMP = '042026' where CODIGO = 5"));
    // Both companies get a payroll row for code 5 in the same month, so a lookup by code and month
    // alone would find two rows with different pay.
    exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO) values "
                        "(5, 2, '042026', 9000, 8000)"));
    exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO, LIQUIDO) values "
                        "(5, 1, '042026', 3000, 2500)"));
    // Unlike emprestimo, this takes the company and the instalment, so the amounts can differ by
    // company.
    const auto emprestimoDe = [&](int empresa, const char *valor) {
        exec(QStringLiteral("insert into EMPRESTIMOS (MATFUN, EMPRESA, CODRDE, TOTAL_PAR, TOTAL_PAG, VALOR_PAR, STATUS) "
                            "values (5, ?, '551', 10, 4, ?, 'A')"),
             {empresa, QString::fromLatin1(valor)});
    };
    emprestimoDe(1, "150");
    emprestimoDe(1, "100");
    emprestimoDe(2, "400");
    func().refresh();
    abre(5);
    pag->PERCEN_EMPExit();
    EXPECT_EQ(pag->LBBruto->text(), QStringLiteral("3.000,00"));
    EXPECT_EQ(pag->LBLiquido->text(), QStringLiteral("2.500,00"));
    // Company 1 commits 150 + 100 = 250 and keeps 900 - 250 = 650. With company 2's 400 mixed in,
    // the same two figures would come out swapped.
    EXPECT_EQ(pag->LBComprometido->text(), QStringLiteral("250,00"));
    EXPECT_EQ(pag->LBDisponivel->text(), QStringLiteral("650,00"));

    QVariantMap recebido;
    registerAction(QStringLiteral("TFR_PrintAutEmprest"), [&](QWidget *, const QVariantMap &a) -> QVariant {
        recebido = a;
        return true;
    });
    pag->BTAutoriza->click();
    unregisterAction(QStringLiteral("TFR_PrintAutEmprest"));
    EXPECT_EQ(recebido.value(QStringLiteral("RENDA")).toString(), QStringLiteral("3.000,00"));
    EXPECT_EQ(recebido.value(QStringLiteral("JACOMP")).toString(), QStringLiteral("250,00"));
    EXPECT_EQ(recebido.value(QStringLiteral("DISP")).toString(), QStringLiteral("650,00"));

    // The other company's open loan on item 551 is no warning here.
    exec(QStringLiteral("delete from EMPRESTIMOS where EMPRESA = 1"));
    // The loans went by SQL, so the dataset is read again before a new one is started; company 2's
    // loan is now the one open loan on item 551.
    emp().refresh();
    prompter->clear();
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
    digita(pag->DBCODRDEEmp, QStringLiteral("551"));
    pag->DBCODRDEExit();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QStringLiteral("|")).toStdString();
    pag->cadastro().run(CadastroPadrao::Cancelar);
}

TEST_F(EmprestimosFuncionario, LoanFileToolsOnlyForLevelNine)
{
    sessao().NivelUsuario = 1;
    abre(5);
    // isHidden tells whether the widget itself was hidden. The window is never shown at this
    // point, so a test of isVisible would be false at either level.
    EXPECT_TRUE(pag->GBArqEmprestimo->isHidden());
    // Closes the first record so that the second abre builds its page under the new level. Until
    // then pag points to a page that is gone.
    tela.reset();
    sessao().NivelUsuario = 9;
    abre(5);
    EXPECT_FALSE(pag->GBArqEmprestimo->isHidden());

    QTemporaryDir pasta;
    office::WorkbookWriter w;
    w.addSheet();
    w.writeText(0, 0, QStringLiteral("CONTRATO"));
    w.writeText(0, 1, QStringLiteral("PARCELA"));
    w.writeText(1, 0, QStringLiteral("A123"));
    w.writeCurrency(1, 1, Currency::fromInt(150));
    const QString arquivo = pasta.filePath(QStringLiteral("emprestimos.xlsx"));
    ASSERT_TRUE(w.save(arquivo));
    ASSERT_TRUE(pag->LeArquivo(arquivo));
    EXPECT_FALSE(pag->StringGridEmp->isHidden());
    // Row 0 of the grid carries the column numbers, so the file's row 1, the contract, stands at
    // grid row 2.
    EXPECT_EQ(pag->StringGridEmp->rowCount(), 3) << "the column numbers, then the two rows";
    ASSERT_NE(pag->StringGridEmp->item(2, 0), nullptr);
    EXPECT_EQ(pag->StringGridEmp->item(2, 0)->text(), QStringLiteral("A123"));
    // Runs when the variable names a folder and leaves a picture there. This pasta hides the
    // temporary folder inside the block alone.
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        tela->resize(1366, 768);
        tela->show();
        tela->PageControl2->setCurrentIndex(1);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(QStringLiteral("emprestimos.png")));
    }

    EXPECT_FALSE(pag->LeArquivo(QString())) << "a cancelled dialog";
    EXPECT_TRUE(prompter->messages().isEmpty()) << "reads nothing and says nothing";
    EXPECT_FALSE(pag->LeArquivo(pasta.filePath(QStringLiteral("nao_existe.xlsx"))));
    EXPECT_EQ(prompter->messages().size(), 1) << "an unreadable file says so";
    EXPECT_EQ(pag->StringGridEmp->rowCount(), 3) << "and leaves the grid as it was";
}

} // namespace
