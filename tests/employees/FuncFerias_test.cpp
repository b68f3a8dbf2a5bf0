// The vacation tab of the employee record on the demo data: the receipts of the employee,
// a new receipt's periods filled from its start date, its save calculating the items,
// the release and its refusal of a released receipt. With ZUZAZ_CAPTURA set to a folder
// the tab is saved there as a picture (run under Xvfb to look at it).
#include "RegistroFixture.h"
#include "employees/AuxiliosFerias.h"
#include "payroll/FaltasFerias.h"
#include "payroll/PreparaMes.h"
#include "payroll/SituacaoMes.h"
#include "support/SegundaEmpresa.h"
#include "support/TextoInteiro.h"
#include "employees/screens/FuncFerias.h"
#include "employees/screens/Funcionarios.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBGridModel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class Ferias : public test::RegistroFixture {
protected:
    PaginaFerias *pag = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 10));
        // the demo's December, with its released vacation receipt
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo_folha"));
        carrega();
    }
    void abre(int codigo)
    {
        abreRegistro(codigo);
        if (HasFatalFailure())
            return;
        pag = tela->Ferias;
        ASSERT_NE(pag, nullptr);
        tela->PageControl1->setCurrentWidget(tela->FERIAS);
        ASSERT_TRUE(rec().active());
    }
    ClientDataSet &rec() { return *DMDados->CDS_Ferias; }
    // The clerk types into a box and leaves it with Tab.
    void digita(QWidget *caixa, const QString &texto)
    {
        for (const QChar c : texto) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(caixa, &press);
        }
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &sai);
    }
    Field &campo(const char *nome) { return rec().fieldByName(QString::fromLatin1(nome)); }
    void captura(const char *nome, bool itens = false)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA");
        if (pasta.isEmpty())
            return;
        tela->resize(1366, 768);
        if (!tela->isVisible()) {
            tela->show();
            QApplication::processEvents();
        }
        if (tela->PageControl1->currentWidget() != tela->FERIAS)
            tela->PageControl1->setCurrentWidget(tela->FERIAS);
        tela->PageControl3->setCurrentWidget(itens ? tela->TabRemDescRecibo : tela->PageControl3->widget(0));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
};

TEST_F(Ferias, ReleasedDemoReceiptIsShownAndNotReleasedAgain)
{
    abre(12);
    EXPECT_EQ(rec().recordCount(), 1);
    EXPECT_EQ(campo("INIG01").asDate(), QDate(2026, 12, 1));
    EXPECT_FALSE(DMDados->CDS_RdeFer->isEmpty());
    // Each item of the receipt reads with its catalogue description beside its code.
    ClientDataSet &itens = *DMDados->CDS_RdeFer;
    for (itens.first(); !itens.eof(); itens.next())
        EXPECT_FALSE(itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed().isEmpty())
            << itens.fieldByName(QStringLiteral("CODRDE")).asString().toStdString();
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("121")}));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed(), QStringLiteral("FÉRIAS"));
    EXPECT_EQ(pag->DBGridRdeFer->columnField(1)->fieldName(), QStringLiteral("DESC_RDE"));
    captura("ferias-recibos.png");
    captura("ferias-itens.png", true);
    pag->BTLiberarClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Recibo já foi liberado")});
}

// At 1366x768, while a new receipt is keyed, the receipts' list above it shows every date
// whole, the new row's among them.
TEST_F(Ferias, DatesOfTheListReadWholeWhileAReceiptIsKeyed)
{
    abre(12);
    tela->resize(1366, 768);
    tela->show();
    QApplication::processEvents();
    pag->BTNovaFerClick();
    campo("INIAQU").setAsDate(QDate(2025, 3, 2));
    campo("FIMAQU").setAsDate(QDate(2026, 3, 1));
    campo("FALTAS").setAsInteger(0);
    campo("INIG01").setAsDate(QDate(2027, 1, 11));
    pag->DBINIG01Exit();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(test::textosCortados(pag->DBGridFerias), QStringList());
    captura("ferias-novo-1366.png");
    pag->BTCancelarFerClick();
}

TEST_F(Ferias, NewReceiptFromItsStartDateIsSavedCalculatedAndReleased)
{
    abre(1);
    const int antes = rec().recordCount();
    pag->BTNovaFerClick();
    EXPECT_FALSE(pag->BTSalvarFer->isHidden());
    EXPECT_TRUE(pag->BTNovaFer->isHidden());
    campo("INIAQU").setAsDate(QDate(2025, 3, 2));
    campo("FIMAQU").setAsDate(QDate(2026, 3, 1));
    campo("FALTAS").setAsInteger(0);
    campo("INIG01").setAsDate(QDate(2027, 1, 11));
    pag->DBINIG01Exit();
    // 11/01 + 30 days: 21 in January, 9 in February (to 09/02); notice 30 days before
    EXPECT_EQ(campo("FIMG01").asDate(), QDate(2027, 1, 31));
    EXPECT_EQ(campo("DIAS01").asInteger(), 21);
    EXPECT_EQ(campo("INIG02").asDate(), QDate(2027, 2, 1));
    EXPECT_EQ(campo("FIMG02").asDate(), QDate(2027, 2, 9));
    EXPECT_EQ(campo("DIAS02").asInteger(), 9);
    EXPECT_EQ(campo("MESPER1").asString(), QStringLiteral("012027"));
    EXPECT_EQ(campo("DATA_AVISO").asDate(), QDate(2026, 12, 12));
    captura("ferias-novo.png");
    pag->BTSalvarFerClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rec().recordCount(), antes + 1);
    EXPECT_FALSE(pag->BTNovaFer->isHidden());
    // the salary and its third were calculated, split between the two months
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDEFER WHERE MATFUN = 1 AND INIG01 = '2027-01-11' "
                                   "AND CODRDE IN ('101', '121') AND VALOR02 > 0"))
                  .toInt(),
              2);
    captura("ferias-calculado.png", true);

    // a second receipt starting in January is refused at its start date
    pag->BTNovaFerClick();
    campo("INIG01").setAsDate(QDate(2027, 1, 20));
    pag->DBINIG01Exit();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Já existe férias lançada neste período refaça"));
    EXPECT_TRUE(campo("INIG01").isNull());
    pag->BTCancelarFerClick();

    ASSERT_TRUE(rec().locate(QStringLiteral("INIG01"), {QDate(2027, 1, 11)}));
    prompter->answerConfirm(true);
    pag->BTLiberarClick();
    EXPECT_EQ(campo("SITREC").asInteger(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VENCFER FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).toDate(),
              QDate(2027, 3, 1));
}

// The dates typed box after box fill the period, the days and the second period on the
// first exit of each box; the receipt saved is in the list at once and after the record is
// opened again.
TEST_F(Ferias, DatesTypedFillOnTheFirstExitAndTheSavedReceiptStaysInTheList)
{
    abre(1);
    const int antes = rec().recordCount();
    pag->BTNovaFerClick();
    campo("INIAQU").clear();
    digita(pag->DBINIAQU, QStringLiteral("02032025"));
    EXPECT_EQ(campo("INIAQU").asDate(), QDate(2025, 3, 2));
    EXPECT_EQ(campo("FIMAQU").asDate(), QDate(2026, 3, 1));  // twelve months less a day
    digita(pag->DBINIG01, QStringLiteral("11012027"));
    EXPECT_EQ(campo("DIAS01").asInteger(), 21);
    EXPECT_EQ(campo("INIG02").asDate(), QDate(2027, 2, 1));
    EXPECT_EQ(campo("DIAS02").asInteger(), 9);
    pag->BTSalvarFerClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rec().recordCount(), antes + 1);
    EXPECT_EQ(pag->DBGridFerias->model()->rowCount(), antes + 1);
    EXPECT_TRUE(rec().locate(QStringLiteral("INIG01"), {QDate(2027, 1, 11)}));
    captura("ferias-salvo.png");

    // the record closed and opened again
    tela.reset();
    abre(1);
    EXPECT_EQ(rec().recordCount(), antes + 1);
    EXPECT_EQ(pag->DBGridFerias->model()->rowCount(), antes + 1);
}

// The month's calculation screen showed an employee (which reopens the shared receipts on
// the processing month's alone): the record still lists every receipt of the employee,
// and a receipt saved for January is listed at once.
TEST_F(Ferias, AfterTheCalculationScreenTheListStillShowsEveryReceipt)
{
    db::Connection &c = dados->TOLV.connection();
    PreparaMes(c, 1, QStringLiteral("122026"));
    ClientDataSet &fol = *DMDados->CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("122026"));
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    fol.open();
    ASSERT_TRUE(fol.locate(QStringLiteral("MATFUN"), {12}));
    ASSERT_TRUE(MostraSituacao(*dados));

    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1, SITREC) "
                        "VALUES (12, 1, '2024-03-01', '2025-02-28', '2025-07-01', '2025-07-30', 30, '072025', 2)"));
    abre(12);
    EXPECT_EQ(rec().recordCount(), 2) << "the receipt of July 2025 and December's";
    const int antes = pag->DBGridFerias->model()->rowCount();
    EXPECT_EQ(antes, 2);
    pag->BTNovaFerClick();
    campo("INIAQU").setAsDate(QDate(2025, 12, 1));
    campo("FIMAQU").setAsDate(QDate(2026, 11, 30));
    campo("INIG01").setAsDate(QDate(2027, 1, 11));
    pag->BTSalvarFerClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pag->DBGridFerias->model()->rowCount(), antes + 1);
    EXPECT_TRUE(rec().locate(QStringLiteral("INIG01"), {QDate(2027, 1, 11)}));
}

// A receipt is never saved without its days: "Salvar" names the date that is missing,
// fills the periods from a start date whose exit did not run, and refuses 0 days.
TEST_F(Ferias, SaveNamesTheMissingDateAndNeverStoresAReceiptWithoutDays)
{
    abre(1);
    const struct {
        const char *falta;
        const char *aviso;
    } casos[] = {{"INIAQU", "Informe o início do período aquisitivo"},
                 {"FIMAQU", "Informe o fim do período aquisitivo"},
                 {"INIG01", "Informe o início do 1º período de gozo"}};
    for (const auto &c : casos) {
        prompter->clear();
        pag->BTNovaFerClick();
        campo("INIAQU").setAsDate(QDate(2025, 3, 2));
        campo("FIMAQU").setAsDate(QDate(2026, 3, 2));
        campo("INIG01").setAsDate(QDate(2027, 1, 11));
        campo(c.falta).clear();
        pag->BTSalvarFerClick();
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(c.aviso)}) << c.falta;
        EXPECT_FALSE(pag->BTSalvarFer->isHidden());  // still being typed
        pag->BTCancelarFerClick();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1 "
                                    "AND INIG01 = '2027-01-11'"))
                  .toInt(),
              0);

    // the start date set without its exit: "Salvar" fills the periods and saves whole
    prompter->clear();
    pag->BTNovaFerClick();
    campo("INIAQU").setAsDate(QDate(2025, 3, 2));
    campo("FIMAQU").setAsDate(QDate(2026, 3, 2));
    campo("FALTAS").setAsInteger(0);
    campo("INIG01").setAsDate(QDate(2027, 1, 11));
    pag->BTSalvarFerClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DIAS01 + DIAS02 FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1 "
                                    "AND INIG01 = '2027-01-11'"))
                  .toInt(),
              30);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 1 AND DIAS01 = 0")).toInt(), 0);
}

// The acquisition period's absences come from the employee's own history (7 days in two
// months), not 0 from a money value read as a number, nor the 20 days of another
// company's employee of the same code: 7 absences leave 24 days of right.
TEST_F(Ferias, AbsencesOfTheAcquisitionPeriodAreReadAndGiveTheDaysOfRight)
{
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {1});
    const auto falta = [&](int empresa, const char *mesAno, const char *inicio, const char *fim, const char *dias) {
        exec(QStringLiteral("insert into RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR, DATINI, "
                            "DATFIM) values (1, ?, ?, '507', 1, ?, 10, ?, ?)"),
             {empresa, QString::fromLatin1(mesAno), QString::fromLatin1(dias), QString::fromLatin1(inicio),
              QString::fromLatin1(fim)});
    };
    falta(1, "052025", "2025-05-01", "2025-05-31", "3");
    falta(1, "082025", "2025-08-01", "2025-08-31", "4");
    falta(1, "042026", "2026-04-01", "2026-04-30", "9");  // after the period
    falta(2, "062025", "2025-06-01", "2025-06-30", "20");
    EXPECT_EQ(FaltasNoPeriodo(dados->TOLV.connection(), 1, 1, QDate(2025, 3, 2), QDate(2026, 3, 1)), 7);
    EXPECT_EQ(FaltasNoPeriodo(dados->TOLV.connection(), 1, 1, QDate(2024, 3, 2), QDate(2025, 3, 1)), std::nullopt);

    abre(1);
    pag->BTNovaFerClick();
    campo("INIAQU").setAsDate(QDate(2025, 3, 2));
    campo("FIMAQU").setAsDate(QDate(2026, 3, 1));
    campo("FALTAS").setAsInteger(2);  // what the clerk had typed
    pag->DBFIMAQUExit();
    EXPECT_EQ(campo("FALTAS").asInteger(), 7);
    campo("INIG01").setAsDate(QDate(2027, 1, 11));
    pag->DBINIG01Exit();
    EXPECT_EQ(campo("DIAS01").asInteger() + campo("DIAS02").asInteger(), 24);
    pag->BTCancelarFerClick();
}

// Another company's employee 12 has a receipt of the same start: the record of company
// 1's employee 12 lists only his own receipt's items.
TEST_F(Ferias, AReceiptsItemsAreOnlyThoseOfTheEmployeesCompany)
{
    abre(12);
    const int proprios = DMDados->CDS_RdeFer->recordCount();
    ASSERT_GT(proprios, 0);
    tela.reset();
    test::criaSegundaEmpresa(dados->TOLV.connection(), 2, {12});
    exec(QStringLiteral("insert into RDEFER (MATFUN, EMPRESA, INIG01, CODRDE) values (12, 2, '2026-12-01', '999')"));
    abre(12);
    EXPECT_EQ(DMDados->CDS_RdeFer->recordCount(), proprios);
    EXPECT_FALSE(DMDados->CDS_RdeFer->locate(QStringLiteral("CODRDE"), {QStringLiteral("999")}));
}

// The tab's date aids: the acquisition end from its start, the cash allowance's end and
// days, "Limpa" and the quick help.
TEST_F(Ferias, TheDateAidsOfTheReceipt)
{
    EXPECT_EQ(FimAquisitivo(QDate(2023, 3, 1)), QDate(2024, 2, 29)) << "through the leap day";
    EXPECT_EQ(FimAquisitivo(QDate(2025, 7, 1)), QDate(2026, 6, 30)) << "twelve months, CLT art. 130";
    EXPECT_EQ(FimAquisitivo(QDate(2024, 3, 1)), QDate(2025, 2, 28)) << "a leap year's start";
    EXPECT_EQ(FimAbono(QDate(2027, 1, 10)), QDate(2027, 1, 19));
    EXPECT_EQ(DiasAbono(QDate(2027, 1, 10), QDate(2027, 1, 19)), 10);
    EXPECT_EQ(DiasAbono(QDate(2027, 1, 10), QDate(2027, 1, 9)), 0);
    EXPECT_EQ(DiasAbono(QDate(), QDate(2027, 1, 9)), 0);

    abre(1);
    pag->BTNovaFerClick();
    campo("INIAQU").setAsDate(QDate(2025, 3, 2));
    pag->DBINIAQUExit();
    EXPECT_EQ(campo("FIMAQU").asDate(), QDate(2026, 3, 1));
    campo("INIABO").setAsDate(QDate(2027, 1, 10));
    pag->DBINIABOExit();
    EXPECT_EQ(campo("FIMABO").asDate(), QDate(2027, 1, 19));
    EXPECT_EQ(campo("DIASABO").asInteger(), 10);
    campo("FIMABO").setAsDate(QDate(2027, 1, 14));
    pag->DBFIMABOExit();
    EXPECT_EQ(campo("DIASABO").asInteger(), 5);
    EXPECT_EQ(pag->BTLimpaAbono->toolTip(), DicaLimpaAbono);
    pag->BTLimpaAbono->click();
    EXPECT_TRUE(campo("INIABO").isNull());
    EXPECT_TRUE(campo("FIMABO").isNull());
    EXPECT_EQ(campo("DIASABO").asInteger(), 0);
    pag->BTCancelarFerClick();

    QString ajuda;
    prompter->answerModal([&](QObject *form) {
        auto *d = qobject_cast<QDialog *>(form);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_EQ(d->windowTitle(), TituloAjudaRapida);
            if (auto *memo = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
                ajuda = memo->toPlainText();
        }
        return 2;
    });
    pag->BTAjudaGozo->click();
    EXPECT_EQ(ajuda, AjudaRapidaFerias().join(QLatin1Char('\n')));
}

} // namespace
