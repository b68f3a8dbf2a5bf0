/*
 * Drives the eSocial complement of employee 1 and checks what it shows, what it refuses and what
 * reaches the database. SetUp builds the data module before the screen, and FormShow loads the
 * lists, so a test that adds rows by SQL must call FormShow or PageControl1Change again to have
 * them seen. Edits go into the shared datasets or through real key presses, and the save slots
 * then either write and return to Browse or show a message and stay in Insert or Edit. Answers to
 * questions are queued on prompter before the click that asks them.
 */
#include "RegistroFixture.h"
#include "support/SegundaEmpresa.h"
#include "data/CadeiasPorNome.h"
#include "data/Dados1.h"
#include "employees/HorarioFuncionario.h"
#include "employees/RegrasFuncEsocial.h"
#include "employees/RiscosAmbiente.h"
#include "employees/screens/FuncEsocial.h"
#include "esocial/ESocialDM.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace zuzaz::test {
namespace {

// The eSocial complement over a demo employee: what it saves reaches the columns and table
// the admission event and the INSS calculation read, and a save it refuses writes nothing.
class FuncEsocial : public RegistroFixture {
protected:
    // The order matters: the global DM_ESocial must be set and the employee located before the
    // screen is built and shown, because the screen works on the employee at the cursor of func().
    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        esocial = std::make_unique<TDM_ESocial>(*dados);
        DM_ESocial = esocial.get();
        carrega();
        ASSERT_TRUE(func().locate(QStringLiteral("CODIGO"), {1}));
        es = std::make_unique<TFR_FuncEsocial>();
        es->FormShow();
    }
    // Taken down in the reverse order: the screen goes before the data module it works on, and the
    // module before the base fixture takes down the data it was built from.
    void TearDown() override
    {
        es.reset();
        DM_ESocial = nullptr;
        esocial.reset();
        RegistroFixture::TearDown();
    }
    // Looked up by name on each call and dereferenced at once, so the name must be one the module
    // knows.
    ClientDataSet &dias() { return *cadeiaPorNome(DMdados1, "Horario_CDS"); }
    ClientDataSet &periodos() { return *cadeiaPorNome(DM_ESocial, "ES2240_CDS"); }
    int contagem(const QString &sql) { return scalar(sql).toInt(); }
    // The column's name goes into the SQL text because a parameter cannot stand for an identifier;
    // the day is bound. A null time comes back as an empty string and so fails the comparison.
    QString hora(const char *coluna, const char *dia)
    {
        return scalar(QStringLiteral("select %1 from HORARIO_FUNC where MATFUN = 1 and DIA_SEM = ?")
                          .arg(QString::fromLatin1(coluna)),
                      {QString::fromLatin1(dia)})
            .toTime()
            .toString(QStringLiteral("hh:mm"));
    }
    // Declared before es so that, even without TearDown, the screen would be destroyed first.
    std::unique_ptr<TDM_ESocial> esocial;
    // This dataset belongs to the screen, so the reference is good while es lives.
    ClientDataSet &vinc() { return *es->Vinc_CDS; }
    // Writes the field directly, past the edit widgets. A row has to be open first, through
    // NovVinClick or AltVinClick.
    void poe(const char *campo, const QVariant &v) { vinc().fieldByName(QString::fromLatin1(campo)).setValue(v); }
    int vinculos() { return scalar(QStringLiteral("select count(*) from FUNCIONARIOS_VINC where MATFUN = 1")).toInt(); }
    // Does nothing unless ZUZAZ_CAPTURA names a folder. Otherwise it shows the window and changes
    // the current tab, so the tests call it after the checks of the state it would disturb.
    void captura(QWidget *aba, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
        if (pasta.isEmpty())
            return;
        es->resize(1366, 768);
        es->show();
        es->PageControl1->setCurrentWidget(aba);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        es->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
    std::unique_ptr<TFR_FuncEsocial> es;
};

TEST_F(FuncEsocial, OtherEmploymentLinkIsCheckedThenStoredAsDigits)
{
    es->NovVinClick();
    // isVisibleTo answers as if the screen were shown, so the buttons can be checked without
    // opening a window.
    EXPECT_TRUE(es->SalVin->isVisibleTo(es.get()));
    poe("TIPOINSC", QStringLiteral("1"));
    poe("CNPJ", QStringLiteral("12345678000195"));
    poe("NOME", QStringLiteral("OUTRA EMPRESA"));
    poe("DATA_INI", QDate(2026, 1, 1));
    poe("DATA_FIM", QDate(2026, 12, 31));
    poe("ES1200_24", QStringLiteral("1500"));
    // Every field but INSSDESC is filled: the pay of 1500 without the INSS withheld on it is
    // refused, and the row stays open with what was typed.
    es->SalVinClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoVinculoSemValores});
    EXPECT_EQ(vinc().state(), DataSetState::Insert) << "the edit stays open";
    EXPECT_EQ(vinculos(), 0);

    // The missing value is added to the same open row; nothing else has to be typed again.
    poe("INSSDESC", QStringLiteral("120"));
    es->SalVinClick();
    ASSERT_EQ(vinculos(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CNPJ from FUNCIONARIOS_VINC where MATFUN = 1")).toString(),
              QStringLiteral("12345678000195"));
    EXPECT_EQ(vinc().state(), DataSetState::Browse);
    captura(es->TabAmbiente, "esocial-vinculos.png");
}

TEST_F(FuncEsocial, AdmissionDataSavedOnlyWhenConsistent)
{
    es->BtAltClick();
    ASSERT_EQ(func().state(), DataSetState::Edit);
    EXPECT_TRUE(es->BTSal->isVisibleTo(es.get()));
    EXPECT_FALSE(es->BtAlt->isVisibleTo(es.get()));
    // Code 2 here asks for the date in ES2200_161, which is left out. The save is refused until
    // that date is given further down.
    func().fieldByName(QStringLiteral("ES2200_160")).setAsString(QStringLiteral("2"));
    func().fieldByName(QStringLiteral("ES2200_142")).setAsString(QStringLiteral("99"));
    es->BTSalClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(func().state(), DataSetState::Edit) << "refused: still in edit";
    // The employee's earlier value is not assumed: it may be null or anything but the "2" just
    // refused. Blanks are trimmed because a fixed-length column comes back padded.
    EXPECT_TRUE(scalar(QStringLiteral("select ES2200_160 from FUNCIONARIOS where CODIGO = 1 and EMP = 1")).isNull()
                || scalar(QStringLiteral("select ES2200_160 from FUNCIONARIOS where CODIGO = 1 and EMP = 1"))
                           .toString()
                           .trimmed()
                       != QStringLiteral("2"));

    // Adding the date is enough for the save to pass, and the 99 typed before the refusal is saved
    // with it.
    func().fieldByName(QStringLiteral("ES2200_161")).setAsDate(QDate(2027, 6, 30));
    es->BTSalClick();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    const auto r = exec(QStringLiteral("select ES2200_160, ES2200_161, ES2200_142 from FUNCIONARIOS where CODIGO = 1 and EMP = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2027, 6, 30));
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("99"));
    captura(es->TabTrabalhador, "esocial-trabalhador.png");
    captura(es->TabInformacoes, "esocial-informacoes.png");
}

// The statutory servant's plan in a regime of his own is chosen among the layout's codes,
// with the ceiling and permanence-bonus marks and the bonus's start, all kept in the row the
// admission and contract-change events read.
TEST_F(FuncEsocial, StatutoryPlanChosenByTheLayoutsCodesAndSaved)
{
    // The controls are found by object name, and findChild gives null for a name that is missing
    // or of another class, so the four are asserted before use.
    auto *plano = es->findChild<DBRadioGroup *>(QStringLiteral("RGES2200_146"));
    auto *teto = es->findChild<DBRadioGroup *>(QStringLiteral("RGES2200_TETORGPS"));
    auto *abono = es->findChild<DBRadioGroup *>(QStringLiteral("RGES2200_ABONOPERM"));
    auto *inicio = es->findChild<DBDateEdit *>(QStringLiteral("DBES2200_DTABONO"));
    ASSERT_TRUE(plano && teto && abono && inicio);
    // The codes start at 0 and run in order, so an item's index equals its code: index 2 below is
    // stored as "2".
    EXPECT_EQ(plano->items(), (QStringList{QString::fromUtf8("0 - Sem segregação da massa"),
                                           QString::fromUtf8("1 - Fundo em capitalização"),
                                           QString::fromUtf8("2 - Fundo em repartição"),
                                           QString::fromUtf8("3 - Mantido pelo Tesouro")}));
    EXPECT_TRUE(es->TabInformacoes->isAncestorOf(plano) && es->TabInformacoes->isAncestorOf(inicio))
        << "beside the other statutory fields";
    es->BtAltClick();
    plano->setItemIndex(2);
    // In these two groups the first item is stored as the letter S, not as its index.
    teto->setItemIndex(0);
    abono->setItemIndex(0);
    func().fieldByName(QStringLiteral("ES2200_DTABONO")).setAsDate(QDate(2024, 2, 1));
    es->BTSalClick();
    EXPECT_EQ(func().state(), DataSetState::Browse) << prompter->messages().join('|').toStdString();
    const auto r = exec(QStringLiteral("select ES2200_146, ES2200_TETORGPS, ES2200_ABONOPERM, ES2200_DTABONO "
                                       "from FUNCIONARIOS where CODIGO = 1 and EMP = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][2].toString().trimmed(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2024, 2, 1));
    captura(es->TabInformacoes, "esocial-estatutario.png");
}

// "Gerar Horários Do Funcionário" asks day by day, Seg to Var; the days answered Yes get
// a row drawn from the schedule at the cursor, the others none, and the button goes once
// the employee has rows.
TEST_F(FuncEsocial, ScheduleGeneratedDayByDayFromTheSchedule)
{
    // The generated rows are worked out from these times: in at 08:00, out at 12:00, back at 13:00
    // and out at 17:00.
    exec(QStringLiteral("insert into HORARIO (CODIGO, DESCRICAO, ENTRADA01, SAIDA01, ENTRADA02, SAIDA02, ES1050_14) "
                        "values (9, 'COMERCIAL', '08:00', '12:00', '13:00', '17:00', 'HOR-COM')"));
    es->FormShow();
    // The cursor of the schedules chooses what the button copies, so it must stand on schedule 9
    // before the click.
    ASSERT_TRUE(DMDados->CDS_Horario->locate(QStringLiteral("CODIGO"), {9}));
    EXPECT_TRUE(visivel(es->BtGer)) << "no rows yet";
    prompter->clear();
    // Seg .. Sex yes, Sab no, Dom no, Var yes
    for (bool sim : {true, true, true, true, true, false, false, true})
        prompter->answerConfirm(sim);
    // One click asks all eight questions in a row, taking the answers queued above in order.
    es->BtGerClick();
    // The day codes run from 1 to 8: 1 is Seg, 6 Sab, 7 Dom and 8 Var. A day answered No is still
    // asked, so the list holds all eight.
    QStringList perguntas;
    for (int d = 1; d <= 8; ++d)
        perguntas << TextoGravarHorarioPara(d);
    EXPECT_EQ(prompter->questions(), perguntas);
    // Seg to Sex make five rows and Var the sixth.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1")), 6);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1 and DIA_SEM in ('6', '7')")),
              0);
    for (const char *dia : {"1", "5", "8"}) {
        SCOPED_TRACE(dia);
        EXPECT_EQ(hora("ENTRADA", dia), QStringLiteral("08:00"));
        EXPECT_EQ(hora("SAIDA", dia), QStringLiteral("17:00"));
        EXPECT_EQ(hora("INTER_SAI", dia), QStringLiteral("12:00"));
        EXPECT_EQ(hora("INTER_RET", dia), QStringLiteral("13:00"));
        // The day's length is the whole span from entry to exit, 17:00 - 08:00 = 09:00, with the
        // break left in. The break is stored apart as 13:00 - 12:00 = 01:00.
        EXPECT_EQ(hora("JOR_DIA", dia), QStringLiteral("09:00"));
        EXPECT_EQ(hora("INTER_MIN", dia), QStringLiteral("01:00"));
    }
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1 and ID_HORARIO = 9")), 6);
    EXPECT_EQ(dias().recordCount(), 6);
    ASSERT_TRUE(dias().locate(QStringLiteral("DIA_SEM"), {QStringLiteral("1")}));
    // The code comes from the schedule's ES1050_14, and the weekday is shown by name while the
    // field keeps its digit.
    EXPECT_EQ(dias().fieldByName(QStringLiteral("COD_ES")).asString().trimmed(), QStringLiteral("HOR-COM"));
    EXPECT_EQ(dias().fieldByName(QStringLiteral("DIA_SEM")).displayText(), QStringLiteral("Seg"));
    EXPECT_FALSE(visivel(es->BtGer)) << "hidden once the employee has rows";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 2")), 5) << "another's untouched";
    captura(es->TabHorarios, "esocial-horarios.png");
}

// Another company's employee 1 has every day of the week: company 1's employee 1 neither
// sees those rows nor is refused a day for them, and the days he stores are his own.
TEST_F(FuncEsocial, AnotherCompanysScheduleOfTheSameCodeIsNotHis)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {1});
    exec(QStringLiteral("insert into HORARIO (CODIGO, DESCRICAO, ENTRADA01, SAIDA01, ENTRADA02, SAIDA02, ES1050_14) "
                        "values (9, 'COMERCIAL', '08:00', '12:00', '13:00', '17:00', 'HOR-COM')"));
    // Company 2's employee 1 takes all eight days, so a check by employee code alone would find
    // none free for company 1's.
    for (int d = 1; d <= 8; ++d)
        exec(QStringLiteral("insert into HORARIO_FUNC (MATFUN, EMPRESA, ID_HORARIO, DIA_SEM, ENTRADA, SAIDA) "
                            "values (1, 2, 9, ?, '07:00', '16:00')"),
             {QString::number(d)});
    es->FormShow();
    EXPECT_EQ(dias().recordCount(), 0);
    // The same employee code and day are asked for twice and just the company differs: day 1 is
    // free in company 1 and taken in company 2.
    EXPECT_FALSE(HorarioDiaGravado(dados->TOLV.connection(), 1, 1, QStringLiteral("1")));
    EXPECT_TRUE(HorarioDiaGravado(dados->TOLV.connection(), 1, 2, QStringLiteral("1")));
    ASSERT_TRUE(DMDados->CDS_Horario->locate(QStringLiteral("CODIGO"), {9}));
    prompter->clear();
    // Yes for Seg alone, so one row is expected, while the eight questions show that no day was
    // skipped as already stored.
    for (bool sim : {true, false, false, false, false, false, false, false})
        prompter->answerConfirm(sim);
    es->BtGerClick();
    EXPECT_EQ(prompter->questions().size(), 8) << "every day asked: none is his yet";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1 and EMPRESA = 1")), 1);
    // The eight rows of the other company are neither replaced nor added to.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1 and EMPRESA = 2")), 8);
    EXPECT_EQ(dias().recordCount(), 1);
}

// Other employment links belong to one company's employee: company 1's employee 1 does not
// see company 2's employee 1's link; a link stored before links had a company, whose code
// both companies use, is shown to each and becomes the company's that saves it.
TEST_F(FuncEsocial, OtherLinksOfTheSameCodeInAnotherCompanyAreNotHis)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {1});
    // The company is a QVariant so that a link can also be stored with a null company.
    auto link = [&](const QVariant &empresa, const char *nome) {
        exec(QStringLiteral("insert into FUNCIONARIOS_VINC (MATFUN, EMPRESA, TIPOINSC, CNPJ, NOME, DATA_INI, DATA_FIM, "
                            "ES1200_24, INSSDESC) values (1, ?, '1', '12345678000195', ?, '2026-01-01', '2026-12-31', "
                            "1000, 90)"),
             {empresa, QString::fromLatin1(nome)});
    };
    link(2, "DA OUTRA");
    es->FormShow();
    EXPECT_EQ(vinc().recordCount(), 0);

    link(QVariant(), "ANTIGO");  // both companies have an employee 1: the insert cannot tell whose
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from FUNCIONARIOS_VINC where EMPRESA is null")), 1);
    // A link without a company is listed for this employee, while company 2's link stays out: one
    // row, not two.
    es->FormShow();
    ASSERT_EQ(vinc().recordCount(), 1);
    // Opened and saved with nothing changed: the save itself gives the link its company.
    es->AltVinClick();
    es->SalVinClick();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from FUNCIONARIOS_VINC where EMPRESA = 1 and NOME = 'ANTIGO'")), 1);

    es->NovVinClick();
    poe("TIPOINSC", QStringLiteral("1"));
    poe("CNPJ", QStringLiteral("12345678000195"));
    poe("NOME", QStringLiteral("NOVA"));
    poe("DATA_INI", QDate(2026, 1, 1));
    poe("DATA_FIM", QDate(2026, 12, 31));
    poe("ES1200_24", QStringLiteral("1500"));
    poe("INSSDESC", QStringLiteral("120"));
    es->SalVinClick();
    // Not a count in this one case: the helper returns the first value as a number, here the
    // company stored with the new link.
    EXPECT_EQ(contagem(QStringLiteral("select EMPRESA from FUNCIONARIOS_VINC where NOME = 'NOVA'")), 1);
}

// "Incluir" leaves the day to the clerk; a day already stored is refused at "Salvar" and
// the new row stays open for another day.
TEST_F(FuncEsocial, WeekdayAlreadyStoredIsRefusedAtSave)
{
    // Day 1 is stored before the screen loads, which is why the button that generates the week is
    // already hidden.
    exec(QStringLiteral("insert into HORARIO_FUNC (MATFUN, ID_HORARIO, DIA_SEM, ENTRADA, SAIDA) "
                        "values (1, 1, '1', '08:00', '18:00')"));
    es->FormShow();
    // The new row takes its times from the schedule at the cursor; no time is typed in this test.
    ASSERT_TRUE(DMDados->CDS_Horario->locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_FALSE(visivel(es->BtGer));
    es->BTIncClick();
    ASSERT_EQ(dias().state(), DataSetState::Insert);
    EXPECT_TRUE(visivel(es->BTSalH));
    EXPECT_FALSE(visivel(es->BTInc));
    EXPECT_FALSE(visivel(es->BtGer));

    // A save without a day is refused by a message of its own, and the row stays open for the next
    // two attempts.
    es->BTSalHClick();  // no day chosen
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(dias().state(), DataSetState::Insert);

    dias().fieldByName(QStringLiteral("DIA_SEM")).setAsString(QStringLiteral("1"));
    prompter->clear();
    es->BTSalHClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoHorarioDiaExiste});
    EXPECT_EQ(dias().state(), DataSetState::Insert) << "the insert stays open";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1")), 1);

    // The same open row is moved to a free day and saved; it was never cancelled or begun again.
    dias().fieldByName(QStringLiteral("DIA_SEM")).setAsString(QStringLiteral("2"));
    es->BTSalHClick();
    EXPECT_EQ(dias().state(), DataSetState::Browse);
    // The length and the break are worked out for a row added by hand too, not just for generated
    // ones.
    EXPECT_EQ(hora("JOR_DIA", "2"), QStringLiteral("10:00"));
    EXPECT_EQ(hora("INTER_MIN", "2"), QStringLiteral("02:00"));
    EXPECT_EQ(dias().recordCount(), 2);

    // "Excluir" asks first; No keeps the row.
    prompter->answerConfirm(false);
    // With No queued the two rows stay; the second click, with Yes, removes one.
    es->BTExcClick();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1")), 2);
    prompter->answerConfirm(true);
    es->BTExcClick();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from HORARIO_FUNC where MATFUN = 1")), 1);
}

// A risk period is saved only with its start, deleted whole with its environments, never
// deleted once sent, and closed with "Baixar" on today's date.
TEST_F(FuncEsocial, RiskPeriodSavedCheckedAndDeletedWhole)
{
    EXPECT_TRUE(visivel(es->I_2240)) << "no period yet";
    EXPECT_FALSE(visivel(es->B_2240));
    es->I_2240Click();
    ASSERT_EQ(periodos().state(), DataSetState::Insert);
    EXPECT_TRUE(visivel(es->S_2240));
    EXPECT_FALSE(visivel(es->IA_2240)) << "environments come once the period is saved";
    // The start date is missing, so the save is refused and no row is written.
    es->S_2240Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(periodos().state(), DataSetState::Insert) << "refused: still typing";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 1")), 0);

    periodos().fieldByName(QStringLiteral("DATA_INI")).setAsDate(QDate(2026, 3, 1));
    periodos().fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("RUÍDO NA OFICINA"));
    // Goes through the button and not the slot, so the connection between the two is tested as
    // well.
    es->S_2240->click();
    EXPECT_EQ(periodos().state(), DataSetState::Browse);
    ASSERT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 1")), 1);
    EXPECT_FALSE(visivel(es->I_2240)) << "one period: no second one here";
    EXPECT_TRUE(visivel(es->B_2240));

    const int periodo = scalar(QStringLiteral("select CODIGO from ES_2240 where MATFUN = 1")).toInt();
    // The environments are inserted by SQL, so they are not listed until PageControl1Change reads
    // the period's lists again.
    exec(QStringLiteral("insert into ES_2240AMBIENTE (ID_2240, MATFUN, COD_AMB) values (?, 1, 'OFICINA')"), {periodo});
    exec(QStringLiteral("insert into ES_2240AMBIENTE (ID_2240, MATFUN, COD_AMB) values (?, 1, 'PATIO')"), {periodo});
    es->PageControl1Change();
    EXPECT_EQ(cadeiaPorNome(DM_ESocial, "ES2240Amb_CDS")->recordCount(), 2) << "the period's environments are listed";

    // "Baixar" closes it today.
    es->B_2240Click();
    // "Baixar" takes its date from the day the fixture was prepared with, 15 December 2026, so the
    // result does not depend on the day the tests run.
    EXPECT_EQ(scalar(QStringLiteral("select DATA_FIM from ES_2240 where CODIGO = ?"), {periodo}).toDate(),
              QDate(2026, 12, 15));

    // Sent: refused, nothing deleted.
    exec(QStringLiteral("update ES_2240 set SIT_ES = 'A' where CODIGO = ?"), {periodo});
    // SIT_ES was changed behind the dataset; without this the slot would still judge the period by
    // the old value.
    es->PageControl1Change();
    prompter->clear();
    es->E_2240Click();
    EXPECT_EQ(prompter->messages(), QStringList{TextoRegistroJaLancado});
    // The refusal comes before the question: a clerk is never asked to confirm a deletion that
    // cannot happen.
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 1")), 1);
    captura(es->TabAmbiente, "esocial-ambiente.png");

    // Not sent: after the question, the period goes with its environments.
    exec(QStringLiteral("update ES_2240 set SIT_ES = null where CODIGO = ?"), {periodo});
    es->PageControl1Change();
    prompter->clear();
    prompter->answerConfirm(true);
    es->E_2240->click();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 1")), 0);
    // Looked for by the period's key, because the environments must go with the period and not be
    // left without one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ES_2240AMBIENTE where ID_2240 = ?"), {periodo}).toInt(), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 2")), 1) << "another's untouched";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AMBIENTE where MATFUN = 2")), 1);
    EXPECT_TRUE(visivel(es->I_2240));
    EXPECT_EQ(cadeiaPorNome(DM_ESocial, "ES2240Amb_CDS")->recordCount(), 0);
}

// The environments and harmful agents of a saved period are typed in their own panels, each
// saved as one unit: an environment without its name or with an inscription of the wrong
// size is refused and stays open, nothing written; the agent's code takes table 24's form.
TEST_F(FuncEsocial, EnvironmentAndAgentTypedIntoTheirPanels)
{
    // Uses EXPECT because a lambda that returns a value cannot hold an ASSERT. A wrong name
    // therefore gives null, and the callers go on with it.
    auto campo = [&](const char *nome) {
        QWidget *w = es->TabAmbiente->findChild<QWidget *>(QStringLiteral("DB2240") + QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    };
    // Types as a clerk would: Ctrl+A selects the old text and the first key replaces it. Calling
    // this again on a field overwrites it rather than adding to it.
    auto digita = [&](const char *nome, const QString &texto) {
        QWidget *w = campo(nome);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    };
    auto escolhe = [&](const char *nome, int item) {
        auto *r = qobject_cast<DBRadioGroup *>(campo(nome));
        ASSERT_NE(r, nullptr);
        r->button(item)->click();
    };
    // The window has to be shown and its tab current before the widgets can take focus for the key
    // presses.
    es->show();
    es->PageControl1->setCurrentWidget(es->TabAmbiente);
    QApplication::processEvents();
    ClientDataSet &amb = *cadeiaPorNome(DM_ESocial, "ES2240Amb_CDS");
    ClientDataSet &ag = *cadeiaPorNome(DM_ESocial, "ES2240Ag_CDS");
    EXPECT_FALSE(visivel(es->IA_2240)) << "no period: no environment";
    es->I_2240->click();
    periodos().fieldByName(QStringLiteral("DATA_INI")).setAsDate(QDate(2026, 3, 1));
    digita("CPF_RESP", QStringLiteral("52998224725"));
    // The index is not the code: the second item of this group is stored as 4.
    escolhe("IDE_OC", 1);
    es->S_2240->click();
    ASSERT_EQ(periodos().state(), DataSetState::Browse);
    const int periodo = scalar(QStringLiteral("select CODIGO from ES_2240 where MATFUN = 1")).toInt();
    // The company was not typed; the save fills it in.
    EXPECT_EQ(scalar(QStringLiteral("select EMPRESA from ES_2240 where CODIGO = ?"), {periodo}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select IDE_OC from ES_2240 where CODIGO = ?"), {periodo}).toString(),
              QStringLiteral("4"));

    ASSERT_TRUE(visivel(es->IA_2240));
    es->IA_2240->click();
    ASSERT_EQ(amb.state(), DataSetState::Insert);
    EXPECT_TRUE(visivel(es->SA_2240));
    EXPECT_FALSE(visivel(es->IA_2240));
    escolhe("LOCAL_AMB", 0);
    escolhe("TP_INSC", 0);
    // Thirteen digits, one short of the 14 that the chosen type of inscription asks for.
    digita("NR_INSC", QStringLiteral("1234567800019"));
    prompter->clear();
    // Both the name and the inscription are wrong, yet one message comes: the name is checked
    // first and the save stops there. The inscription's turn comes once the name is given.
    es->SA_2240->click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Informe o Nome do Ambiente")});
    digita("COD_AMB", QStringLiteral("OFICINA"));
    prompter->clear();
    es->SA_2240->click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("A Inscrição do Ambiente deve ter 14 dígitos")});
    EXPECT_EQ(amb.state(), DataSetState::Insert) << "refused: still typing";
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AMBIENTE where MATFUN = 1")), 0);
    digita("NR_INSC", QStringLiteral("12345678000195"));
    digita("DESC_ATV", QStringLiteral("Operar prensa"));
    prompter->clear();
    es->SA_2240->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(amb.state(), DataSetState::Browse);
    const auto linha = exec(QStringLiteral("select ID_2240, COD_AMB, LOCAL_AMB, TP_INSC, NR_INSC, DESC_ATV from "
                                           "ES_2240AMBIENTE where MATFUN = 1"));
    ASSERT_EQ(linha.rows.size(), 1u);
    // The environment is tied to the saved period by its key, and the first item of both groups is
    // stored as 1, not 0.
    EXPECT_EQ(linha.rows[0][0].toInt(), periodo);
    EXPECT_EQ(linha.rows[0][1].toString(), QStringLiteral("OFICINA"));
    EXPECT_EQ(linha.rows[0][2].toString(), QStringLiteral("1"));
    EXPECT_EQ(linha.rows[0][3].toString(), QStringLiteral("1"));
    EXPECT_EQ(linha.rows[0][4].toString(), QStringLiteral("12345678000195"));
    EXPECT_EQ(linha.rows[0][5].toString(), QStringLiteral("Operar prensa"));
    EXPECT_EQ(amb.recordCount(), 1) << "the panel lists it";
    EXPECT_TRUE(visivel(es->EA_2240));

    // The agent: its code in table 24's form, then saved with its assessment.
    es->IG_2240->click();
    ASSERT_EQ(ag.state(), DataSetState::Insert);
    // The first group lacks its leading zero: table 24 writes it with two digits, as in 02.01.001.
    digita("COD_AGNOC", QStringLiteral("2.01.001"));
    escolhe("TP_AVAL", 1);
    escolhe("UTILIZ_EPC", 0);
    escolhe("UTILIZ_EPI", 2);
    prompter->clear();
    es->SG_2240->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Informe o Código do Agente")));
    digita("COD_AGNOC", QStringLiteral("02.01.001"));
    es->SG_2240->click();
    ASSERT_EQ(ag.state(), DataSetState::Browse);
    const auto agente = exec(QStringLiteral("select ID_2240, COD_AGNOC, TP_AVAL, UTILIZ_EPC, UTILIZ_EPI from ES_2240AGENTE "
                                            "where MATFUN = 1"));
    ASSERT_EQ(agente.rows.size(), 1u);
    EXPECT_EQ(agente.rows[0][0].toInt(), periodo);
    EXPECT_EQ(agente.rows[0][1].toString(), QStringLiteral("02.01.001"));
    // How an index becomes a code depends on the group: item 1 of TP_AVAL is stored as 2, while
    // items 0 and 2 of the two protection groups are stored as 0 and 2.
    EXPECT_EQ(agente.rows[0][2].toString(), QStringLiteral("2"));
    EXPECT_EQ(agente.rows[0][3].toString(), QStringLiteral("0"));
    EXPECT_EQ(agente.rows[0][4].toString(), QStringLiteral("2"));
    captura(es->TabAmbiente, "esocial-ambiente-agentes.png");

    // Removed after the question; the period stays.
    prompter->answerConfirm(true);
    es->EA_2240->click();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AMBIENTE where MATFUN = 1")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240 where MATFUN = 1")), 1);
    // Environments and agents both hang from the period, not from one another, so removing the
    // environment leaves the agent.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AGENTE where MATFUN = 1")), 1);
}

// An agent's judicial process number and its EPI certificates (one a line in their box) are
// checked at the save and written with the agent as one unit: a refused save writes nothing
// and stays open, a changed list replaces the old one, and a save the database refuses
// half-way leaves neither the agent nor its certificates.
TEST_F(FuncEsocial, AgentProcessAndCertificatesSavedAsOneUnit)
{
    // Delete empties the field after Ctrl+A, before the new text is typed.
    auto digita = [&](const char *nome, const QString &texto) {
        auto *w = es->TabAmbiente->findChild<QWidget *>(QStringLiteral("DB2240") + QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, texto);
    };
    QPlainTextEdit *cas = es->TabAmbiente->findChild<QPlainTextEdit *>(QStringLiteral("CAs2240"));
    ASSERT_NE(cas, nullptr);
    // Return is pressed after every line, the last included, so the box always ends with an empty
    // line that the save has to drop.
    auto digitaCAs = [&](const QString &texto) {
        cas->setFocus();
        QTest::keyClick(cas, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(cas, Qt::Key_Delete);
        for (const QString &linha : texto.split(QLatin1Char('\n'))) {
            QTest::keyClicks(cas, linha);
            QTest::keyClick(cas, Qt::Key_Return);
        }
    };
    // Ordered by the certificate's key, which follows the order of insertion, so the list also
    // shows whether the order typed was kept. The join limits it to the agents of employee 1.
    auto certificados = [&] {
        QStringList l;
        for (const auto &r : exec(QStringLiteral("select e.DOC_AVAL from ES_2240EPI e join ES_2240AGENTE a on a.CODIGO = "
                                                 "e.ID_AGENTE where a.MATFUN = 1 order by e.CODIGO"))
                                 .rows)
            l << r[0].toString();
        return l;
    };
    // The period is already there when the tab is read, so the test can start from the agent.
    exec(QStringLiteral("insert into ES_2240 (MATFUN, EMPRESA, DATA_INI) values (1, 1, '2026-03-01')"));
    es->show();
    es->PageControl1->setCurrentWidget(es->TabAmbiente);
    es->PageControl1Change();
    QApplication::processEvents();
    ClientDataSet &ag = *cadeiaPorNome(DM_ESocial, "ES2240Ag_CDS");
    EXPECT_TRUE(cas->isReadOnly()) << "no agent: no certificate";
    es->IG_2240->click();
    ASSERT_EQ(ag.state(), DataSetState::Insert);
    EXPECT_FALSE(cas->isReadOnly());

    struct Caso {
        const char *codigo, *processo, *cas, *recusa;
    };
    // One refusal for each rule: a process number on an agent other than 05.01.001, a number of 16
    // digits where 17, 20 or 21 are accepted, and a certificate given twice. The last case has a
    // valid code and number, so the repeated CA 111 alone stops it.
    const Caso recusas[] = {
        {"02.01.001", "12345678901234567", "CA 111",
         "O Nº do Processo Judicial é só do agente 05.01.001 (incluído por decisão judicial ou administrativa)"},
        {"05.01.001", "1234567890123456", "CA 111",
         "Informe o Nº do Processo Judicial com 17, 20 ou 21 dígitos, só números"},
        {"05.01.001", "12345678901234567", "CA 111\nCA 222\nCA 111", "Informe CA do EPI CA 111 uma só vez"},
    };
    // The cases share one open insert. Every pass retypes the three values, so nothing wrong is
    // carried over from the case before.
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.recusa);
        digita("COD_AGNOC", QString::fromLatin1(c.codigo));
        digita("NR_PROC_JUD", QString::fromLatin1(c.processo));
        digitaCAs(QString::fromLatin1(c.cas));
        prompter->clear();
        es->SG_2240->click();
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(c.recusa)});
        EXPECT_EQ(ag.state(), DataSetState::Insert) << "refused: still typing";
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AGENTE where MATFUN = 1")), 0);
        EXPECT_EQ(certificados(), QStringList());
    }

    // Blanks around a certificate and empty lines are not kept; the order typed is.
    digita("COD_AGNOC", QStringLiteral("05.01.001"));
    // Twenty digits, one of the accepted sizes. The leading zeros must survive, so the number is
    // kept as text.
    digita("NR_PROC_JUD", QStringLiteral("00012345620248260100"));
    digitaCAs(QStringLiteral("  CA 222 \n\nCA 111"));
    prompter->clear();
    es->SG_2240->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ag.state(), DataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select NR_PROC_JUD from ES_2240AGENTE where MATFUN = 1")).toString(),
              QStringLiteral("00012345620248260100"));
    EXPECT_EQ(certificados(), (QStringList{QStringLiteral("CA 222"), QStringLiteral("CA 111")}));
    // After the save the box shows the list as stored, without the blanks and empty lines typed.
    EXPECT_EQ(cas->toPlainText(), QStringLiteral("CA 222\nCA 111"));
    captura(es->TabAmbiente, "esocial-ambiente-cas.png");

    // Typing in the box edits the agent; the new list replaces the old.
    digitaCAs(QStringLiteral("CA 333"));
    // No edit button was pressed: changing the text of the box is enough to put the agent in Edit
    // and bring up the save button.
    ASSERT_EQ(ag.state(), DataSetState::Edit);
    EXPECT_TRUE(visivel(es->SG_2240));
    es->SG_2240->click();
    ASSERT_EQ(ag.state(), DataSetState::Browse);
    EXPECT_EQ(certificados(), QStringList{QStringLiteral("CA 333")});

    // Cancelled: the box shows the agent's certificates again.
    digitaCAs(QStringLiteral("CA 999"));
    // The box is not bound to a field of the agent's row, since its lines live in a table of their
    // own, so cancelling has to fill it again from what is stored.
    es->CG_2240->click();
    EXPECT_EQ(cas->toPlainText(), QStringLiteral("CA 333"));

    // The database refuses the second certificate of a new agent: neither is kept.
    exec(QStringLiteral("CREATE EXCEPTION CA_RECUSADO 'certificado recusado'"));
    exec(QStringLiteral("CREATE TRIGGER ES_2240EPI_RECUSA FOR ES_2240EPI ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
                        "IF (NEW.DOC_AVAL = 'CA RECUSADO') THEN EXCEPTION CA_RECUSADO; END"));
    es->IG_2240->click();
    ASSERT_EQ(ag.state(), DataSetState::Insert);
    EXPECT_TRUE(cas->toPlainText().isEmpty()) << "a new agent starts with none";
    digita("COD_AGNOC", QStringLiteral("02.01.002"));
    // CA 444 is accepted before the second certificate fails, so it and the new agent must both be
    // undone.
    digitaCAs(QStringLiteral("CA 444\nCA RECUSADO"));
    prompter->clear();
    es->SG_2240->click();
    EXPECT_EQ(prompter->messages().size(), 1);
    // The one agent left is the one saved earlier, with CA 333 still its certificate.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from ES_2240AGENTE where MATFUN = 1")), 1);
    EXPECT_EQ(certificados(), QStringList{QStringLiteral("CA 333")});
    EXPECT_EQ(ag.recordCount(), 1) << "the list shows what the database kept";
}

// The codes the complement takes from lists: the CNH's state, the foreigner's condition
// and the company's tax allocation unit. A code outside its list is refused naming the
// field, and nothing is written; a code of the list is saved.
TEST_F(FuncEsocial, ListedCodesAreCheckedAtSave)
{
    // Unit 7 exists but belongs to company 2. The two units listed for company 1 come from the
    // demo data.
    exec(QStringLiteral("insert into TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO) values (7, 2, 'DA OUTRA EMPRESA')"));
    es->FormShow();
    EXPECT_EQ(cadeiaPorNome(DM_ESocial, "TabLotTrib_CDS")->recordCount(), 2) << "only the company's units";
    ASSERT_NE(es->findChild<DBLookupComboBox *>(QStringLiteral("LCES2200_56")), nullptr);
    ASSERT_NE(es->findChild<DBLookupComboBox *>(QStringLiteral("LCES2200_80")), nullptr);
    ASSERT_NE(es->findChild<DBLookupComboBox *>(QStringLiteral("LCES1200_47")), nullptr);
    struct Caso {
        const char *campo;
        QVariant fora;
        QVariant bom;
        const char *rotulo;
    };
    // ES1200_47 is tried twice: 99 is no unit at all, while 7 is a real one of the wrong company,
    // which a check by code alone would accept.
    const Caso casos[] = {
        {"ES2200_56", QStringLiteral("XX"), QStringLiteral("SP"), "56-UF"},
        {"ES2200_80", QStringLiteral("13"), QStringLiteral("4"), "80-Ingresso no Brasil"},
        {"ES1200_47", 99, 2, "Lotação Tributária"},
        {"ES1200_47", 7, 1, "Lotação Tributária"},  // another company's unit
    };
    es->BtAltClick();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        // Read from the database before the attempt, so that the comparison after the refusal
        // holds whatever the demo employee had.
        const QVariant antes = scalar(QStringLiteral("select %1 from FUNCIONARIOS where CODIGO = 1 and EMP = 1")
                                          .arg(QString::fromLatin1(c.campo)));
        func().fieldByName(QString::fromLatin1(c.campo)).setValue(c.fora);
        prompter->clear();
        es->BTSalClick();
        // Exactly one message: the other fields are valid at this point, so the refusal can come
        // from the field under test alone.
        ASSERT_EQ(prompter->messages().size(), 1);
        const QString m = prompter->messages().first();
        EXPECT_TRUE(m.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.rotulo)))) << m.toStdString();
        EXPECT_EQ(func().state(), DataSetState::Edit);
        EXPECT_EQ(scalar(QStringLiteral("select %1 from FUNCIONARIOS where CODIGO = 1 and EMP = 1")
                             .arg(QString::fromLatin1(c.campo))),
                  antes);
        // The good value is put in but not saved yet. It clears the way for the next case, and the
        // four are written by the single save after the loop.
        func().fieldByName(QString::fromLatin1(c.campo)).setValue(c.bom);
    }
    prompter->clear();
    es->BTSalClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(func().state(), DataSetState::Browse);
    const auto r = exec(QStringLiteral("select ES2200_56, ES2200_80, ES1200_47 from FUNCIONARIOS where CODIGO = 1 and EMP = 1"));
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), QStringLiteral("SP"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), QStringLiteral("4"));
    // The last good value for this field wins: 2 from the third case was replaced by 1 in the
    // fourth.
    EXPECT_EQ(r.rows[0][2].toInt(), 1);

    // A company without tax allocation units cannot have one checked.
    exec(QStringLiteral("delete from TAB_LOTTRIB where EMPRESA = 1"));
    es->BtAltClick();
    prompter->clear();
    es->BTSalClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().contains(QStringLiteral("vazia"))) << prompter->messages().first().toStdString();
}

} // namespace
} // namespace zuzaz::test
