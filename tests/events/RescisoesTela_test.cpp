#include "RescisaoFixture.h"

#include "employees/screens/TelasPesquisa.h"
#include "events/ItemRescisao.h"
#include "events/RegrasRescisao.h"
#include "events/screens/Rescisoes.h"
#include "events/screens/TelasEvents.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace zuzaz::test {
namespace {

class TelaRescisoes : public RescisaoFixture {
protected:
    std::unique_ptr<TFR_Rescisoes> tela;

    void SetUp() override
    {
        RescisaoFixture::SetUp();
        registraTelasPesquisa();
        funcionario(10, 1, QDate(2024, 3, 1));
        funcionario(11, 1, QDate(2020, 1, 6));
        aviso(10, 1, QDate(2026, 3, 2), QDate(2026, 4, 5));
        rescisao(11, 1, 1, 0, QStringLiteral("022026"), 2, QDate(2026, 2, 20));
        rescisao(11, 1, 2, 0, QStringLiteral("032025"), 2, QDate(2025, 3, 20));  // outside the year
        tela = std::make_unique<TFR_Rescisoes>();
        tela->FormShow();
        tela->FormActivate();
    }
    void TearDown() override
    {
        tela.reset();
        RescisaoFixture::TearDown();
    }
    ClientDataSet &cds() { return *dados->CDS_Rescisoes; }
    // The employee look-up answers with the employee of that code.
    void escolheFuncionario(int codigo)
    {
        prompter->answerModal([this, codigo](QObject *) {
            dados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {codigo});
            return int(mrOk);
        });
    }
};

// Every page is there under its caption, the bank credit, posting and import pages built
// (no "not available" note on them).
TEST_F(TelaRescisoes, EveryPageIsThereUnderItsCaption)
{
    registraTelasEvents();
    auto d = createScreen(QStringLiteral("TFR_Rescisoes"));
    ASSERT_NE(d, nullptr);
    d->show();
    auto *abas = d->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(abas, nullptr);
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
        titulos << abas->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Rescisões"), QStringLiteral("Fixos"), QStringLiteral("Aviso Prévio"),
                                    QStringLiteral("Configuração"), QStringLiteral("Arq Banco"),
                                    QStringLiteral("Coletiva"), QStringLiteral("Importar")}));
    for (const char *nome : {"TabArqBanco", "TabColetiva", "TabImportar"}) {
        auto *pagina = d->findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(pagina, nullptr) << nome;
        EXPECT_EQ(pagina->findChild<QLabel *>(QStringLiteral("LabelNaoDisponivel")), nullptr) << nome;
    }
    EXPECT_NE(d->findChild<QPushButton *>(QStringLiteral("BTGerarArq")), nullptr);
    EXPECT_NE(d->findChild<QPushButton *>(QStringLiteral("BTGravar")), nullptr);
    EXPECT_NE(d->findChild<QPushButton *>(QStringLiteral("BTImportar")), nullptr);
    d->hide();
}

TEST_F(TelaRescisoes, OpensOnTheCurrentYearsExits)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Kesh - Rescisões"));
    EXPECT_EQ(tela->DTIni->date(), QDate(2026, 1, 1));  // the processing month's year (03/2026)
    tela->DTIni->setDate(QDate(2026, 1, 1));
    tela->DTFim->setDate(QDate(2026, 12, 31));
    tela->BTFiltrarClick();
    ASSERT_EQ(cds().recordCount(), 1);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("VIARES")).asInteger(), 1);
    EXPECT_EQ(tela->LBRemAnt->text(), QStringLiteral("Base Dezembro"));
    EXPECT_EQ(tela->LBRemPenultimo->text(), QStringLiteral("Base Janeiro"));
    EXPECT_EQ(tela->LBRemAtual->text(), QStringLiteral("Base Fevereiro"));
}

// The period of exits and of notices is the processing month's year, whatever the clock
// says: December 2026 lists 2026's exits, January 2027 those of 2027.
TEST_F(TelaRescisoes, ThePeriodIsTheProcessingMonthsYear)
{
    rescisao(10, 1, 1, 0, QStringLiteral("012027"), 2, QDate(2027, 1, 8));
    for (const auto &[mesAno, ano, codigo] : {std::tuple{"122026", 2026, 11}, std::tuple{"012027", 2027, 10}}) {
        SCOPED_TRACE(mesAno);
        sessao().MesAno = QString::fromLatin1(mesAno);
        tela = std::make_unique<TFR_Rescisoes>();
        tela->FormShow();
        EXPECT_EQ(tela->DTIni->date(), QDate(ano, 1, 1));
        EXPECT_EQ(tela->DTFim->date(), QDate(ano, 12, 31));
        EXPECT_EQ(tela->DTAvisoIni->date(), QDate(ano, 1, 1));
        EXPECT_EQ(tela->DTAvisoFim->date(), QDate(ano, 12, 31));
        ASSERT_EQ(cds().recordCount(), 1);
        EXPECT_EQ(cds().fieldByName(QStringLiteral("CODIGO")).asInteger(), codigo);
    }
}

TEST_F(TelaRescisoes, NewTerminationWithDateDefaultsIsSavedAndListed)
{
    tela->DTIni->setDate(QDate(2026, 1, 1));
    tela->DTFim->setDate(QDate(2026, 12, 31));
    escolheFuncionario(10);
    tela->BTNovClick();
    ASSERT_EQ(cds().state(), DataSetState::Insert);
    EXPECT_EQ(tela->DireitosPendentes, QStringLiteral("S"));
    EXPECT_TRUE(tela->BTSal->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->BTNov->isVisibleTo(tela.get()));

    cds().fieldByName(QStringLiteral("AVISO")).setAsDate(QDate(2026, 3, 1));
    tela->DBAVISOExit();
    EXPECT_EQ(cds().fieldByName(QStringLiteral("SAIDA")).asDate(), QDate(2026, 3, 30));
    tela->DBSAIDAExit();
    EXPECT_EQ(cds().fieldByName(QStringLiteral("DIASSALARIO")).asInteger(), 30);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("DATA_PAG_VERBAS")).asDate(), QDate(2026, 4, 6));

    // an exit before the notice is refused and changes nothing else
    cds().fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 2, 27));
    tela->DBSAIDAExit();
    EXPECT_EQ(prompter->messages().last(), TextoSaidaAntesAviso);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("DIASSALARIO")).asInteger(), 30);
    cds().fieldByName(QStringLiteral("SAIDA")).setAsDate(QDate(2026, 3, 30));

    cds().fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(QDate(2026, 4, 10));
    cds().fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
    tela->BTSalClick();
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(statusRescisao(10, 1, 1), 0);
    // the rights of the cause are opened after the first save; they did not run (the
    // screen was closed without writing them), so the next save opens them again
    // (the placeholder, or the rights screen when another test of the run registered it)
    EXPECT_EQ(prompter->modalForms().count(QStringLiteral("PlaceholderScreen"))
                  + prompter->modalForms().count(QStringLiteral("FR_RescisaoDireitos")),
              1);
    EXPECT_EQ(tela->DireitosPendentes, QStringLiteral("S"));
    EXPECT_EQ(cds().fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);
    EXPECT_EQ(cds().recordCount(), 2);  // the period filter is back
    EXPECT_EQ(scalar(QStringLiteral("select mesano from rescisoes where codigo = 10")).toString(),
              QStringLiteral("032026"));
}

// A termination whose exit falls after the period shown (a notice given in December ends
// in January) stays in the list once saved: the period widens to its month. The period
// boxes take a date typed with its slashes.
TEST_F(TelaRescisoes, SavedTerminationStaysInTheListWhenItsExitIsNextYear)
{
    tela->DTIni->setDate(QDate(2026, 1, 1));
    tela->DTFim->setDate(QDate(2026, 12, 31));
    escolheFuncionario(10);
    tela->BTNovClick();
    ASSERT_EQ(cds().state(), DataSetState::Insert);
    cds().fieldByName(QStringLiteral("AVISO")).setAsDate(QDate(2026, 12, 10));
    tela->DBAVISOExit();
    const QDate saida = cds().fieldByName(QStringLiteral("SAIDA")).asDate();
    ASSERT_GT(saida, QDate(2026, 12, 31));
    tela->DBSAIDAExit();
    cds().fieldByName(QStringLiteral("DATA_GRRF")).setAsDate(saida.addDays(10));
    cds().fieldByName(QStringLiteral("CODAFT")).setAsInteger(2);
    tela->BTSalClick();
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    ASSERT_FALSE(cds().isEmpty());
    EXPECT_EQ(cds().fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);
    EXPECT_EQ(tela->DTIni->date(), QDate(2026, 1, 1));
    EXPECT_EQ(tela->DTFim->date(), QDate(saida.year(), saida.month(), saida.daysInMonth()));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        tela->resize(1366, 768);
        tela->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(pasta + QStringLiteral("/rescisoes-proximo-ano.png"));
    }

    // the period typed as a clerk writes it, tabbing into the box
    tela->show();
    QApplication::setActiveWindow(tela.get());
    tela->DTFim->setFocus(Qt::TabFocusReason);
    for (const QChar c : QStringLiteral("31/12/2026")) {
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(tela->DTFim, &press);
    }
    EXPECT_EQ(tela->DTFim->date(), QDate(2026, 12, 31));
    tela->BTFiltrarClick();
    EXPECT_EQ(cds().recordCount(), 1);  // the January exit is outside the typed period
}

TEST_F(TelaRescisoes, NewTerminationRefusedWithoutNoticeAndCancelledLookUp)
{
    escolheFuncionario(11);
    tela->BTNovClick();
    EXPECT_EQ(prompter->messages(), QStringList{TextoFacaAviso});
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    tela->BTNovClick();  // no answer: the look-up is cancelled
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(prompter->messages().size(), 1);
}

TEST_F(TelaRescisoes, ReleaseFromTheScreenRefreshesTheRow)
{
    tela->DTIni->setDate(QDate(2026, 1, 1));
    tela->DTFim->setDate(QDate(2026, 12, 31));
    tela->BTFiltrarClick();
    prompter->answerConfirm(true);  // the fine without the FGTS balance typed
    prompter->answerConfirm(true);
    tela->BTLibClick();
    EXPECT_EQ(cds().fieldByName(QStringLiteral("STATUS")).asInteger(), 1);
    EXPECT_EQ(codAft(11, 1), 2);
    // a released termination is not altered below level 9
    sessao().NivelUsuario = 5;
    tela->BTAltClick();
    EXPECT_EQ(prompter->messages().last(), TextoJaLiberadaAlterar);
    EXPECT_EQ(cds().state(), DataSetState::Browse);
}

} // namespace
} // namespace zuzaz::test

namespace zuzaz::test {
namespace {

TEST_F(TelaRescisoes, HandItemsOfTheItemsBox)
{
    tela->DTIni->setDate(QDate(2026, 1, 1));
    tela->DTFim->setDate(QDate(2026, 12, 31));
    sessao().MesAno = QStringLiteral("022026");  // the termination's month is open
    exec(QStringLiteral("update or insert into tabremdesc (codigo, empresa, descricao) values ('110', 1, "
                        "'HORAS EXTRAS 50%') matching (codigo, empresa)"));
    item(11, 1, 1, "110", "500.00");                               // calculated
    exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, valor) "
                        "values (11, 1, 1, '130', 0, 1, 40)"));    // by hand
    tela->BTFiltrarClick();
    ClientDataSet &itens = *dados->CDS_RdeRes;
    ASSERT_EQ(itens.recordCount(), 2);

    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("110")}));
    // the item's description beside its code, from the catalogue (read, never written)
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESC_RDE")).asString().trimmed(), QStringLiteral("HORAS EXTRAS 50%"));
    EXPECT_EQ(tela->DBGrid2->columnField(1)->fieldName(), QStringLiteral("DESC_RDE"));
    tela->BTAltRdeClick();
    tela->BTExcRdeClick();
    EXPECT_EQ(prompter->messages(), QStringList({TextoCalculadoAlterar, TextoCalculadoExcluir}));
    EXPECT_EQ(itens.state(), DataSetState::Browse);

    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("130")}));
    tela->BTAltRdeClick();
    ASSERT_EQ(itens.state(), DataSetState::Edit);
    EXPECT_TRUE(tela->BTSalRde->isVisibleTo(tela.get()));
    itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(dinheiro("55.00"));
    tela->BTSalRdeClick();
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("select valrem from rderes where codrde = '130'"))),
              dinheiro("55.00"));
    // the save recalculates the termination: the calculated 110 of this fixture (no month
    // quantities behind it) is not written again
    EXPECT_EQ(cds().fieldByName(QStringLiteral("BRUTO")).asCurrency(), dinheiro("55.00"));

    prompter->answerConfirm(true);
    ASSERT_TRUE(itens.locate(QStringLiteral("CODRDE"), {QStringLiteral("130")}));
    tela->BTExcRdeClick();
    EXPECT_EQ(contaItens(11, 1, 1), 0);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("BRUTO")).asCurrency(), dinheiro("0"));
}

} // namespace
} // namespace zuzaz::test
