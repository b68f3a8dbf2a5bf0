/*
 * Runs the occurrence, sector-move and salary-history pages of the employee record against the
 * demo database, with 05/2026 as the processing month. A test opens an employee, sets fields or
 * calls the exit handlers directly, runs the page's bar or buttons, and then compares the dataset
 * state, the prompter's texts and the tables themselves. Answers to confirmations are queued
 * before the action that asks for them, so their order has to match the order of the questions.
 * The company starts as one that is not a public body; one test switches it back to reach the rule
 * for public bodies.
 */
#include "RegistroFixture.h"
#include "support/SegundaEmpresa.h"
#include "employees/screens/FuncOcorrencias.h"
#include "employees/screens/FuncHistSalario.h"
#include "employees/screens/FuncSetorMov.h"
#include "employees/screens/Funcionarios.h"
#include "employees/RegrasOcorrencias.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "statutory/DadosSIGA.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The employee record on the demo company with its occurrences' page.
class OcorrenciasFuncionario : public test::RegistroFixture {
protected:
    PaginaOcorrencias *pag = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        // These two values decide later results: a transfer is dated 20 May 2026, and a salary
        // change dated in May 2026 counts as one of the processing month.
        preparaRegistro(QStringLiteral("052026"), QDate(2026, 5, 20));
        exec(QStringLiteral("update EMPRESA set ORGAO_PUB = 1"));  // not a public body
    }

    // The record on the employee's "Ocorrências".
    void abre(int codigo)
    {
        abreRegistro(codigo);
        // An ASSERT in a called helper returns from that helper alone, so its failure has to be
        // asked for here before the screen is used.
        if (HasFatalFailure())
            return;
        pag = tela->Ocorrencias;
        ASSERT_NE(pag, nullptr);
        tela->PageControl1->setCurrentWidget(tela->OCORE);
        ASSERT_TRUE(oco().active());
    }
    ClientDataSet &oco() { return *DMDados->CDS_Ocorrencias; }
    Field &campo(const char *nome) { return oco().fieldByName(QString::fromLatin1(nome)); }
    // Setting the text from code is not typing, so the data link is marked as modified by hand;
    // the exit handler called next then finds an edit to take over.
    void digita(DBEdit *e, const QString &texto)
    {
        e->setText(texto);
        e->dataLink().setModified();
    }
    // A new occurrence with its code and start typed.
    void nova(int codigo, const QString &inicio)
    {
        // The code goes in before the start date, because the end date and the status that are
        // filled in depend on both: 111 and 115 give different ones below. A failed ASSERT here
        // ends this helper and not the calling test.
        ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Novo));
        campo("CODIGO").setAsInteger(codigo);
        pag->LCCODIGOExit();
        digita(pag->DBDATINIOco, inicio);
        pag->DBDATINIExit();
    }
    // Counts in the table, not in the dataset, so an unsaved row does not show. There is no filter
    // on company: rows of an employee with the same code elsewhere are counted too, which is why
    // tests compare with a count taken beforehand.
    int noBanco(int matfun)
    {
        return dados->TOLV.connection()
            .execute(QStringLiteral("select count(*) from OCORRENCIAS where MATFUN = ?"), {matfun})
            .rows[0][0]
            .toInt();
    }
};

TEST_F(OcorrenciasFuncionario, ACertificateIsEnteredClosedAndAtMostFifteenDays)
{
    abre(5);
    nova(111, QStringLiteral("03/05/2026"));
    // The proposed end makes fifteen days with both ends counted: 3 May to 17 May. The certificate
    // is born closed, with STATUS 1, and the group for the month's information stays hidden until
    // the save.
    EXPECT_EQ(campo("DATFIM").asDate(), QDate(2026, 5, 17));
    EXPECT_EQ(campo("STATUS").asInteger(), 1);
    EXPECT_FALSE(visivel(tela->GBInfMes));

    // One day more, 3 to 18 May, is sixteen days and is refused on leaving the field. Going back
    // to the 17th, the longest period allowed, is accepted without a second message.
    digita(pag->DBDATFIMOco, QStringLiteral("18/05/2026"));
    EXPECT_FALSE(pag->DBDATFIMExit());
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoAtestadoLongo}));
    digita(pag->DBDATFIMOco, QStringLiteral("17/05/2026"));
    EXPECT_TRUE(pag->DBDATFIMExit());

    prompter->answerConfirm(true);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar)) << prompter->allTexts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(visivel(tela->GBInfMes));
    const auto r = dados->TOLV.connection().execute(
        QStringLiteral("select STATUS, DIAS_AFTRAIS, EMPRESA from OCORRENCIAS where MATFUN = 5"), {});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    // The days away are stored as the difference between the dates, 17 - 3 = 14, and not as the
    // fifteen days counted with both ends.
    EXPECT_EQ(r.rows[0][1].toInt(), 14);
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
}

TEST_F(OcorrenciasFuncionario, AMaternityLeaveEndsAfterOneHundredAndTwentyDays)
{
    abre(5);
    nova(115, QStringLiteral("01/03/2026"));
    // The end is the start plus 120 days: 30 days lead to 31 March, 30 more to 30 April, 31 to 31
    // May and 29 to 29 June. Unlike the certificate, the leave stays open, with STATUS 0, and the
    // month's information shows at once.
    EXPECT_EQ(campo("DATFIM").asDate(), QDate(2026, 6, 29));
    EXPECT_EQ(campo("STATUS").asInteger(), 0);
    EXPECT_TRUE(visivel(tela->GBInfMes));
    // With the proposed end wiped out, leaving the field is refused and asks for a final date.
    campo("DATFIM").clear();
    EXPECT_FALSE(pag->DBDATFIMExit());
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoColoqueDataFinal}));
}

TEST_F(OcorrenciasFuncionario, OnlyOneOpenOccurrenceAtATime)
{
    abre(3);  // an open maternity leave
    const int antes = noBanco(3);
    // No answer is queued, as the refusal has to come before any confirmation. This refusal also
    // ends the insertion, while the field checks further down keep the row, so the next attempt
    // must begin with a new record.
    nova(116, QStringLiteral("10/05/2026"));
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoAtivaExiste}));
    EXPECT_EQ(oco().state(), DataSetState::Browse) << "the new row is dropped";
    EXPECT_EQ(noBanco(3), antes);

    nova(116, QStringLiteral("10/01/2026"));
    // A closed occurrence is accepted although the open leave is still there: the limit concerns
    // open ones. The days stored are 25 - 10 = 15.
    campo("STATUS").setAsInteger(1);
    campo("DATFIM").setAsDate(QDate(2026, 1, 25));
    prompter->answerConfirm(true);
    ASSERT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(noBanco(3), antes + 1);
    EXPECT_EQ(dados->TOLV.connection()
                  .execute(QStringLiteral("select DIAS_AFTRAIS from OCORRENCIAS where MATFUN = 3 and CODIGO = 116"))
                  .rows[0][0]
                  .toInt(),
              15);
}

// Employee 5 of company 1 has no open leave; an employee of the same code in another
// company has one. That is no reason to refuse his new open occurrence.
TEST_F(OcorrenciasFuncionario, AnotherCompanysOpenLeaveDoesNotBlockANewOne)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {5});
    // Written straight to the table, before the record is opened, as an open leave (STATUS 0) of
    // company 2.
    exec(QStringLiteral("insert into OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS) "
                        "values (5, 2, 115, '2026-03-01', 0)"));
    abre(5);
    const int antes = noBanco(5);
    nova(115, QStringLiteral("10/05/2026"));
    prompter->answerConfirm(true);
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar)) << prompter->allTexts().join(QStringLiteral("|")).toStdString();
    EXPECT_FALSE(prompter->messages().contains(TextoOcoAtivaExiste));
    // The count taken before already holds company 2's row, so one more means that just the new
    // occurrence was written.
    EXPECT_EQ(noBanco(5), antes + 1);
}

TEST_F(OcorrenciasFuncionario, SaveChecksTheThirteenthMonthsAndTheStart)
{
    abre(5);
    nova(116, QStringLiteral("10/05/2026"));
    // The two months of the thirteenth salary disagree, 7 against 6, and the save is refused.
    // Setting the first to 6 as well lifts this refusal and lets the next check be reached.
    campo("MES_DECPG").setAsInteger(7);
    campo("MES_DECINSS").setAsInteger(6);
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoMesesDecimo}));
    campo("MES_DECPG").setAsInteger(6);
    // The row is still being inserted after each refusal, so the faults are made and mended on the
    // same record, one at a time.
    campo("DATINI").clear();
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages().last(), TextoOcoInformeMotivo);
    campo("DATINI").setAsDate(QDate(2026, 5, 10));
    exec(QStringLiteral("update EMPRESA set ORGAO_PUB = 0"));  // a public body needs the act type
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages().last(), TextoOcoAtoSiga);
    // With the act type filled in, the checks are through and the confirmation is asked for the
    // first time; a No has to leave the insertion open for the Yes that follows.
    campo("ATO_SIGA").setAsString(QStringLiteral("01"));
    prompter->answerConfirm(false);
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(oco().state(), DataSetState::Insert) << "No keeps the row";
    prompter->answerConfirm(true);
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Salvar));
    // Exactly one row: the three refusals and the No before it wrote nothing.
    EXPECT_EQ(noBanco(5), 1);
}

TEST_F(OcorrenciasFuncionario, DeletingAndClosing)
{
    abre(7);  // a closed certificate
    prompter->answerConfirm(true);
    EXPECT_TRUE(pag->cadastro().run(CadastroPadrao::Excluir));
    EXPECT_EQ(noBanco(7), 0);

    // The messages are compared as a whole list below, so those of the deletion above are dropped
    // first.
    prompter->clear();
    // A closed occurrence of code 116, against the closed certificate that could be deleted. It
    // goes in behind the dataset's back, hence the refresh before the page is asked to act on it.
    exec(QStringLiteral("insert into OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM, STATUS) "
                        "values (7, 1, 116, '2026-01-10', '2026-01-25', 1)"));
    oco().refresh();
    EXPECT_FALSE(pag->cadastro().run(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoNaoExclui}));
    // A row whose STATUS is already 1 cannot be closed again; the page says so and the row stays.
    pag->BTBaixarClick();
    EXPECT_EQ(prompter->messages().last(), TextoOcoJaBaixada);
    EXPECT_EQ(noBanco(7), 1);
}

TEST_F(OcorrenciasFuncionario, ClosingAnOpenLeaveAsksForItsEnd)
{
    abre(5);
    // Employee 5 has no occurrence, so there is nothing to close and no question is put.
    pag->BTBaixarClick();
    EXPECT_EQ(prompter->messages(), QStringList({TextoOcoSemLancamento}));

    // The employee is changed from the identification tab, and the occurrences' tab is opened
    // again with employee 3 current, so that the page works on his open leave.
    tela->PageControl1->setCurrentWidget(tela->IDENT);
    ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {3}));
    tela->PageControl1->setCurrentWidget(tela->OCORE);
    prompter->answerConfirm(false);
    pag->BTBaixarClick();
    EXPECT_EQ(oco().state(), DataSetState::Browse);
    prompter->answerConfirm(true);
    pag->BTBaixarClick();
    // Yes does not write anything by itself: the row is put in edit with STATUS already 1 and the
    // save button showing, so that the end can still be entered.
    EXPECT_EQ(oco().state(), DataSetState::Edit);
    EXPECT_EQ(campo("STATUS").asInteger(), 1);
    EXPECT_TRUE(visivel(pag->BTSalvarOco));
}

} // namespace

namespace {

TEST_F(OcorrenciasFuncionario, ATransferSavesTheEmployeeAndRecordsTheMove)
{
    abre(5);
    PaginaSetorMov *mov = tela->SetorMov;
    ASSERT_NE(mov, nullptr);
    const QString atual = func().fieldByName(QStringLiteral("SETOR")).asString().trimmed();
    // Takes a sector of the same company other than the present one, so that the move is a real
    // change. Codes are trimmed on both sides to keep trailing blanks out of the comparisons.
    const auto setores =
        exec(QStringLiteral("select CODIGO, NOMESETOR from SETORES where EMPRESA = 1 and CODIGO <> ?"), {atual});
    ASSERT_FALSE(setores.rows.empty());
    const QString destino = setores.rows[0][0].toString().trimmed();
    EXPECT_TRUE(visivel(tela->BTTransferir));
    EXPECT_FALSE(visivel(mov->BTConfirmarMov));

    mov->BTTransferirClick();
    ASSERT_EQ(func().state(), DataSetState::Edit);
    EXPECT_TRUE(visivel(mov->BTConfirmarMov));
    // Cancelling takes the employee out of edit and must leave no trace in SETOR_MOV.
    mov->BTCancelarClick();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(exec(QStringLiteral("select count(*) from SETOR_MOV")).rows[0][0].toInt(), 0);

    mov->BTTransferirClick();
    func().fieldByName(QStringLiteral("SETOR")).setAsString(destino);
    // One click does two things: it saves the employee with the new sector and records the move.
    // Both tables are read to see that neither went without the other.
    mov->BTConfirmarClick();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(exec(QStringLiteral("select SETOR from FUNCIONARIOS where CODIGO = 5")).rows[0][0].toString().trimmed(),
              destino);
    const auto r = exec(QStringLiteral("select CODSET, DATA, EMPRESA from SETOR_MOV where MATFUN = 5"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), destino);
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 5, 20));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    // The page's own list must show the move without being reopened, with the name of the sector
    // and not just its code.
    ASSERT_EQ(mov->CDS_MovSetor->recordCount(), 1);
    EXPECT_EQ(mov->CDS_MovSetor->fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed(),
              setores.rows[0][1].toString().trimmed());
}

} // namespace

namespace {

TEST_F(OcorrenciasFuncionario, ASalaryChangeOfAnotherMonthLeavesTheEmployeeAlone)
{
    abre(5);
    PaginaHistSalario *hist = tela->HistSalario;
    ASSERT_NE(hist, nullptr);
    ClientDataSet &h = *DMDados->CDS_HistSala;
    ASSERT_TRUE(h.active());
    const QString funcao = func().fieldByName(QStringLiteral("FUNCAO")).asString();
    ASSERT_TRUE(hist->cadastro().run(CadastroPadrao::Novo));
    // March lies outside the processing month of May. The function is set to one unlike the
    // employee's, so that a wrong copy to his record would be noticed.
    h.fieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 3, 10));
    h.fieldByName(QStringLiteral("VL_SALARIO")).setAsCurrency(Currency::fromInt(2000));
    h.fieldByName(QStringLiteral("FUNCAO")).setAsString(QStringLiteral("99.999"));
    ASSERT_TRUE(hist->cadastro().run(CadastroPadrao::Salvar));
    // The history row is written with its company, while the employee's record is neither put in
    // edit nor changed.
    const auto r = exec(QStringLiteral("select EMPRESA, VL_SALARIO from FUNCIONARIOS_SAL where MATFUN = 5"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(func().fieldByName(QStringLiteral("FUNCAO")).asString(), funcao);
}

TEST_F(OcorrenciasFuncionario, ASalaryChangeOfTheProcessingMonthGoesThroughTheEmployeeSave)
{
    abre(5);
    PaginaHistSalario *hist = tela->HistSalario;
    ClientDataSet &h = *DMDados->CDS_HistSala;
    ASSERT_TRUE(hist->cadastro().run(CadastroPadrao::Novo));
    h.fieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 5, 1));
    h.fieldByName(QStringLiteral("VL_SALARIO")).setAsCurrency(Currency::fromInt(2000));
    h.fieldByName(QStringLiteral("FUNCAO")).setAsString(func().fieldByName(QStringLiteral("FUNCAO")).asString());
    // The level is what is followed here: 3 in the history has to arrive in the employee's NIVSAL.
    h.fieldByName(QStringLiteral("NIVEL")).setAsInteger(3);
    // The save passes through the employee's own save, which puts questions of its own. More than
    // enough yeses are queued, since this test does not count them.
    for (int i = 0; i < 6; ++i)
        prompter->answerConfirm(true);
    ASSERT_TRUE(hist->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(exec(QStringLiteral("select NIVSAL from FUNCIONARIOS where CODIGO = 5")).rows[0][0].toInt(), 3)
        << prompter->allTexts().join(QStringLiteral("|")).toStdString();
}

TEST_F(OcorrenciasFuncionario, TheHistoryIsBuiltFromThePayrollHistory)
{
    // Two payroll months with the same salary of 1500 must give a single history entry, marked as
    // the initial salary.
    for (const char *mes : {"012026", "022026"})
        exec(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) values (5, 1, ?, 1500)"),
             {QString::fromLatin1(mes)});
    abre(5);
    tela->HistSalario->GeraDaFolha();
    ASSERT_EQ(DMDados->CDS_HistSala->recordCount(), 1);
    EXPECT_EQ(DMDados->CDS_HistSala->fieldByName(QStringLiteral("MOTIVO")).asString(), MotivoSalarioInicial);
}

} // namespace
