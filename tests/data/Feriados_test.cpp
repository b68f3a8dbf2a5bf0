#include "app/ShellFixture.h"
#include "app/Menu.h"
#include "data/screens/Feriados.h"
#include "data/TraduzErro.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

void typeInto(DBEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

class HolidaysScreen : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Feriados> tela;
    const int anoAtual = QDate::currentDate().year();

    void SetUp() override
    {
        ShellFixture::SetUp();
        sessao().CodEmpresa = 1;
    }
    void TearDown() override
    {
        tela.reset();
        ShellFixture::TearDown();
    }
    void abre()
    {
        tela = std::make_unique<TFR_Feriados>(*FuncCalc_DM->Feriados_CDS);
        tela->FormShow();
    }
    // The holidays tab, as the user sees it.
    void cadastro(const QString &ano)
    {
        tela->PageControl1->setCurrentIndex(1);
        tela->EdParaAno->setText(ano);
    }
    ClientDataSet &calend() { return *DMDados->CDS_Calend; }
    ClientDataSet &feriados() { return *FuncCalc_DM->Feriados_CDS; }
    void mes(const QString &mesAno, int empresa, int domingos, int feriados, int util)
    {
        exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, SABADOS, FERIASDOS, UTIL) "
                            "VALUES (?, ?, ?, 4, ?, ?)"),
             {mesAno, empresa, domingos, feriados, util});
    }
    void feriado(const QDate &data, const QString &descricao, const QString &tipo = QStringLiteral("1"))
    {
        exec(QStringLiteral("INSERT INTO FERIADOS (DATA, DESCRICAO, ANO, TIPO_DATA, INI_FER, FIM_FER) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {data, descricao, QString::number(data.year()), tipo, QTime(0, 1), QTime(23, 59)});
    }
    int count(const QString &sql, const std::vector<QVariant> &params = {}) { return scalar(sql, params).toInt(); }
    bool visivel(QWidget *w) { return w->isVisibleTo(tela.get()); }
    QStringList mesesMostrados()
    {
        QStringList r;
        for (calend().first(); !calend().eof(); calend().next())
            r << calend().fieldByName(QStringLiteral("MESANO")).asString();
        r.sort();
        return r;
    }
    QString mesAno(int mes, int ano) { return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); }
};

TEST_F(HolidaysScreen, OnShowOnlyThisYearsMonthsOfTheCompanyAndTheFilterButtons)
{
    mes(mesAno(3, anoAtual), 1, 5, 0, 26);
    mes(mesAno(4, anoAtual), 1, 4, 1, 25);
    mes(mesAno(3, anoAtual - 1), 1, 5, 0, 26);
    mes(mesAno(5, anoAtual), 2, 5, 1, 25);  // another company
    abre();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TOLV - Tabela de Feriados"));
    EXPECT_EQ(tela->EdAno->text(), QString::number(anoAtual));
    EXPECT_EQ(tela->EdParaAno->text(), QString::number(anoAtual));
    EXPECT_EQ(mesesMostrados(), (QStringList{mesAno(3, anoAtual), mesAno(4, anoAtual)}));
    EXPECT_FALSE(visivel(tela->GBFeriados));

    tela->BTDesativar->click();
    EXPECT_EQ(mesesMostrados(), (QStringList{mesAno(3, anoAtual - 1), mesAno(3, anoAtual), mesAno(4, anoAtual)}));

    tela->EdAno->setText(QString::number(anoAtual - 1));
    tela->BTFiltrar->click();
    EXPECT_EQ(mesesMostrados(), QStringList{mesAno(3, anoAtual - 1)});

    // Closing leaves the month rows closed and unfiltered, the holidays open.
    tela->BTFechar->click();
    EXPECT_FALSE(calend().active());
    EXPECT_FALSE(calend().filtered());
    EXPECT_TRUE(feriados().active());
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// The months read as the clerk reads them, and Escape pressed wherever the focus is closes
// the screen (a row being typed is only cancelled).
// The year shown and the year the holidays are registered for are the processing month's,
// whatever the clock says: January 2027 opens on 2027.
TEST_F(HolidaysScreen, OpensOnTheProcessingMonthsYear)
{
    mes(QStringLiteral("122026"), 1, 4, 1, 22);
    mes(QStringLiteral("012027"), 1, 5, 1, 21);
    for (const auto &[mesAno, ano] : {std::pair{"122026", "2026"}, std::pair{"012027", "2027"}}) {
        SCOPED_TRACE(mesAno);
        sessao().MesAno = QString::fromLatin1(mesAno);
        abre();
        EXPECT_EQ(tela->EdAno->text(), QString::fromLatin1(ano));
        EXPECT_EQ(tela->EdParaAno->text(), QString::fromLatin1(ano));
        EXPECT_EQ(mesesMostrados(), QStringList{QString::fromLatin1(mesAno)});
        tela.reset();
    }
}

TEST_F(HolidaysScreen, MonthsReadMonthSlashYearAndEscapeCloses)
{
    mes(mesAno(3, anoAtual), 1, 5, 0, 26);
    abre();
    tela->resize(1366, 740);
    tela->show();
    tela->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(tela->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 0).data().toString(),
              QStringLiteral("03/%1").arg(anoAtual));
    if (const QByteArray pasta = qgetenv("ZUZAZ_GRAB_DIR"); !pasta.isEmpty())
        tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("feriados.png")));
    for (QWidget *onde : {static_cast<QWidget *>(tela->DBGrid1), static_cast<QWidget *>(tela->EdAno)}) {
        SCOPED_TRACE(onde->objectName().toStdString());
        tela->show();
        onde->setFocus();
        QApplication::processEvents();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : tela.get(), &esc);
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(tela->result(), int(QDialog::Rejected));
        FuncCalc_DM->Feriados_CDS->open();
        tela->FormShow();
    }
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(HolidaysScreen, TheCalendarShowsTheMonthOfTheSelectedRow)
{
    mes(QStringLiteral("022026"), 1, 4, 0, 24);
    mes(QStringLiteral("112026"), 1, 5, 3, 22);
    abre();
    tela->BTDesativarClick();
    ASSERT_TRUE(calend().locate(QStringLiteral("MESANO"), {QStringLiteral("112026")}));
    EXPECT_EQ(tela->MonthCalendar1->yearShown(), 2026);
    EXPECT_EQ(tela->MonthCalendar1->monthShown(), 11);
    ASSERT_TRUE(calend().locate(QStringLiteral("MESANO"), {QStringLiteral("022026")}));
    EXPECT_EQ(tela->MonthCalendar1->monthShown(), 2);
    // Today's day number, kept inside a short month.
    const QDate escolhida = tela->MonthCalendar1->selectedDate();
    EXPECT_EQ(escolhida.month(), 2);
    EXPECT_EQ(escolhida.day(), qMin(QDate::currentDate().day(), 28));
}

// "Filtrar" and "Desativar" put the cursor on another month: the calendar shows that month,
// not the one the cursor was on before (a clerk filtering next year read this year's days).
TEST_F(HolidaysScreen, TheCalendarFollowsTheCursorWhenTheFilterChangesTheMonths)
{
    mes(mesAno(11, anoAtual), 1, 5, 3, 22);
    mes(mesAno(1, anoAtual + 1), 1, 5, 1, 25);
    mes(mesAno(2, anoAtual + 1), 1, 4, 0, 24);
    abre();
    ASSERT_EQ(calend().fieldByName(QStringLiteral("MESANO")).asString(), mesAno(11, anoAtual));

    struct Caso {
        const char *botao;
        int ano;
    } casos[] = {{"Filtrar", anoAtual + 1}, {"Filtrar", anoAtual}, {"Desativar", anoAtual}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + std::to_string(c.ano));
        tela->EdAno->setText(QString::number(c.ano));
        (QLatin1String(c.botao) == QLatin1String("Filtrar") ? tela->BTFiltrar : tela->BTDesativar)->click();
        const QString noCursor = calend().fieldByName(QStringLiteral("MESANO")).asString();
        EXPECT_EQ(tela->MonthCalendar1->yearShown(), noCursor.mid(2).toInt());
        EXPECT_EQ(tela->MonthCalendar1->monthShown(), noCursor.left(2).toInt());
        EXPECT_EQ(tela->MonthCalendar1->selectedDate().year(), noCursor.mid(2).toInt());
    }
    tela->EdAno->setText(QString::number(anoAtual + 1));
    tela->BTFiltrar->click();
    EXPECT_EQ(tela->MonthCalendar1->yearShown(), anoAtual + 1);
    EXPECT_EQ(tela->MonthCalendar1->monthShown(), 1);
}

TEST_F(HolidaysScreen, GerarAddsTheMissingMonthsOfTheYearAndKeepsTheOthers)
{
    mes(QStringLiteral("012026"), 1, 9, 9, 9);
    mes(QStringLiteral("052026"), 1, 8, 8, 8);
    mes(QStringLiteral("092026"), 1, 7, 7, 7);
    abre();
    tela->EdAno->setText(QStringLiteral("2026"));
    tela->BTFiltrar->click();
    tela->BTGerar->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from CALENDARIO where EMPRESA = 1 and MESANO like '%2026'")), 12);
    EXPECT_EQ(count(QStringLiteral("select UTIL from CALENDARIO where MESANO = '052026'")), 8);
    EXPECT_EQ(count(QStringLiteral("select UTIL from CALENDARIO where MESANO = '112026'")), 23);  // 15/11 falls on a Sunday
    EXPECT_EQ(calend().recordCount(), 12);

    tela->BTGerar->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from CALENDARIO")), 12);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(HolidaysScreen, AYearBoxThatMakesNoDateStopsWithTheInvalidDateMessage)
{
    abre();
    for (const char *ano : {"", "20a6"}) {
        prompter->clear();
        tela->EdAno->setText(QString::fromLatin1(ano));
        tela->BTGerar->click();
        EXPECT_EQ(prompter->messages(), QStringList{TextoDataInvalida}) << ano;
        tela->EdParaAno->setText(QString::fromLatin1(ano));
        tela->BTExecutar->click();
        EXPECT_FALSE(visivel(tela->GBFeriados));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from CALENDARIO")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 0);
}

TEST_F(HolidaysScreen, CorrectingTheHolidaysOfAMonthRecomputesItsWorkingDays)
{
    mes(QStringLiteral("042026"), 1, 4, 1, 25);
    mes(QStringLiteral("022024"), 1, 4, 0, 25);
    abre();
    tela->EdAno->setText(QStringLiteral("2026"));
    tela->BTFiltrar->click();
    EXPECT_TRUE(visivel(tela->BTAlterar));
    EXPECT_FALSE(visivel(tela->BTSalvar));

    tela->BTAlterar->click();
    EXPECT_EQ(calend().state(), DataSetState::Edit);
    EXPECT_FALSE(visivel(tela->BTAlterar));
    EXPECT_FALSE(visivel(tela->GBFiltro));
    EXPECT_TRUE(visivel(tela->BTSalvar));
    EXPECT_TRUE(visivel(tela->BTCancelar));
    typeInto(tela->EdFeriados, QStringLiteral("2"));
    tela->BTSalvar->click();
    EXPECT_EQ(calend().state(), DataSetState::Browse);
    EXPECT_EQ(count(QStringLiteral("select FERIASDOS from CALENDARIO where MESANO = '042026'")), 2);
    EXPECT_EQ(count(QStringLiteral("select UTIL from CALENDARIO where MESANO = '042026'")), 24);
    EXPECT_TRUE(visivel(tela->GBFiltro));

    // Leap February: 29 days less the Sundays typed.
    tela->BTDesativar->click();
    ASSERT_TRUE(calend().locate(QStringLiteral("MESANO"), {QStringLiteral("022024")}));
    tela->BTAlterar->click();
    typeInto(tela->EdDomingos, QStringLiteral("5"));
    tela->BTSalvar->click();
    EXPECT_EQ(count(QStringLiteral("select UTIL from CALENDARIO where MESANO = '022024'")), 24);

    // Cancelar keeps the row.
    tela->BTAlterar->click();
    typeInto(tela->EdFeriados, QStringLiteral("7"));
    tela->BTCancelar->click();
    EXPECT_EQ(calend().state(), DataSetState::Browse);
    EXPECT_EQ(count(QStringLiteral("select FERIASDOS from CALENDARIO where MESANO = '022024'")), 0);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(HolidaysScreen, ExecutarCreatesTheStandardHolidaysOnceForAYearWithoutAny)
{
    abre();
    cadastro(QStringLiteral("2027"));
    tela->BTExecutar->click();
    EXPECT_TRUE(visivel(tela->GBFeriados));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS where ANO = '2027'")), 9);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS where ANO = '2027' and TIPO_DATA = '1' "
                                   "and INI_FER = '00:01:00' and FIM_FER = '23:59:00'")),
              9);
    const auto natal = exec(QStringLiteral("select DESCRICAO from FERIADOS where DATA = '2027-12-25'"));
    ASSERT_EQ(natal.rows.size(), 1u);
    EXPECT_EQ(natal.rows[0][0].toString(), QStringLiteral("Natal"));
    EXPECT_EQ(feriados().recordCount(), 9);

    // Again for the same year: nothing more.
    tela->BTExecutar->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 9);

    // A year that already has one holiday, even typed by hand, gets no standard ones.
    feriado(QDate(2028, 3, 19), QStringLiteral("Dia de São José"));
    cadastro(QStringLiteral("2028"));
    tela->BTExecutar->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS where DATA between '2028-01-01' and '2028-12-31'")),
              1);
    EXPECT_EQ(feriados().recordCount(), 1);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(HolidaysScreen, AHolidayIsIncludedTypedSavedAndDeleted)
{
    abre();
    cadastro(QStringLiteral("2028"));
    feriado(QDate(2028, 3, 19), QStringLiteral("Dia de São José"));
    tela->BTExecutar->click();
    EXPECT_TRUE(visivel(tela->BTIncluir));
    EXPECT_FALSE(visivel(tela->BTSalvarFer));

    tela->BTIncluir->click();
    EXPECT_EQ(feriados().state(), DataSetState::Insert);
    EXPECT_FALSE(visivel(tela->BTIncluir));
    EXPECT_FALSE(visivel(tela->BTExcluir));
    EXPECT_FALSE(visivel(tela->BTExecutar));
    EXPECT_TRUE(visivel(tela->BTSalvarFer));
    typeInto(tela->EdData, QStringLiteral("24/06/2028"));
    typeInto(tela->EdDescricao, QStringLiteral("São João"));
    tela->BTSalvarFer->click();
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(feriados().state(), DataSetState::Browse);
    const auto r = exec(QStringLiteral("select ID_FER, ANO, TIPO_DATA, INI_FER, FIM_FER from FERIADOS "
                                       "where DATA = '2028-06-24' and DESCRICAO = 'São João'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_GT(r.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("2028"));
    EXPECT_TRUE(r.rows[0][2].isNull());
    EXPECT_EQ(r.rows[0][3].toTime(), QTime(0, 1));
    EXPECT_EQ(r.rows[0][4].toTime(), QTime(23, 59));
    EXPECT_EQ(feriados().recordCount(), 2);

    // Deleted after the question.
    ASSERT_TRUE(feriados().locate(QStringLiteral("DESCRICAO"), {QStringLiteral("São João")}));
    prompter->answerConfirm(true);
    tela->BTExcluir->click();
    EXPECT_EQ(prompter->questions(), QStringList{TextoExcluirRegistro});
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 1);

    // Cancelar drops a new row.
    tela->BTIncluir->click();
    tela->BTCancelarFer->click();
    EXPECT_EQ(feriados().recordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 1);
}

TEST_F(HolidaysScreen, AHolidayTheDatabaseRefusesIsReportedAndNotKeptInTheList)
{
    exec(QStringLiteral("ALTER TABLE FERIADOS ADD CONSTRAINT CK_FERIADOS_TESTE CHECK (DESCRICAO <> 'RECUSADO')"));
    abre();
    cadastro(QStringLiteral("2028"));
    feriado(QDate(2028, 3, 19), QStringLiteral("Dia de São José"));
    tela->BTExecutar->click();
    tela->BTIncluir->click();
    typeInto(tela->EdData, QStringLiteral("24/06/2028"));
    typeInto(tela->EdDescricao, QStringLiteral("RECUSADO"));
    tela->BTSalvarFer->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().contains(QStringLiteral("CK_FERIADOS_TESTE")))
        << prompter->messages().first().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 1);
    EXPECT_EQ(feriados().changeCount(), 0);
    EXPECT_EQ(feriados().recordCount(), 1);

    // The next holiday is written alone.
    prompter->clear();
    tela->BTIncluir->click();
    typeInto(tela->EdData, QStringLiteral("24/06/2028"));
    typeInto(tela->EdDescricao, QStringLiteral("São João"));
    tela->BTSalvarFer->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FERIADOS where DESCRICAO = 'RECUSADO'")), 0);
}

TEST_F(HolidaysScreen, ExcluirOnAnEmptyYearSaysTheTableIsEmpty)
{
    feriado(QDate(2030, 1, 1), QStringLiteral("Confraternização Universal"));
    abre();
    cadastro(QStringLiteral("2030"));
    tela->BTExecutar->click();
    ASSERT_TRUE(feriados().locate(QStringLiteral("DESCRICAO"), {QStringLiteral("Confraternização Universal")}));
    prompter->answerConfirm(true);
    tela->BTExcluir->click();
    prompter->clear();
    tela->BTExcluir->click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Vazio Excluir ???")});
    EXPECT_TRUE(prompter->questions().isEmpty());
}

TEST_F(HolidaysScreen, TheHoursGroupAppearsForAHalfPeriodAndStays)
{
    feriado(QDate(2029, 2, 13), QStringLiteral("Carnaval"), QStringLiteral("3"));
    feriado(QDate(2029, 2, 14), QStringLiteral("Quarta-feira de Cinzas"), QStringLiteral("2"));
    abre();
    cadastro(QStringLiteral("2029"));
    tela->BTExecutar->click();
    ASSERT_TRUE(feriados().locate(QStringLiteral("DATA"), {QDate(2029, 2, 13)}));
    EXPECT_FALSE(visivel(tela->GBPeriodo));
    // Moving to a half-period row shows it; moving back does not hide it.
    ASSERT_TRUE(feriados().locate(QStringLiteral("DATA"), {QDate(2029, 2, 14)}));
    EXPECT_TRUE(visivel(tela->GBPeriodo));
    ASSERT_TRUE(feriados().locate(QStringLiteral("DATA"), {QDate(2029, 2, 13)}));
    EXPECT_TRUE(visivel(tela->GBPeriodo));
}

TEST_F(HolidaysScreen, ChoosingHalfPeriodEditsTheRowShowsTheHoursAndSavesThem)
{
    feriado(QDate(2029, 2, 13), QStringLiteral("Carnaval"), QStringLiteral("3"));
    abre();
    cadastro(QStringLiteral("2029"));
    tela->BTExecutar->click();
    EXPECT_FALSE(visivel(tela->GBPeriodo));
    EXPECT_EQ(tela->RGTipoData->itemIndex(), 2);
    tela->RGTipoData->setItemIndex(1);
    EXPECT_EQ(feriados().state(), DataSetState::Edit);
    EXPECT_TRUE(visivel(tela->GBPeriodo));
    typeInto(tela->EdIniFer, QStringLiteral("12:00"));
    tela->BTSalvarFer->click();
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto r = exec(QStringLiteral("select TIPO_DATA, INI_FER, FIM_FER from FERIADOS where DATA = '2029-02-13'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("2"));
    EXPECT_EQ(r.rows[0][1].toTime(), QTime(12, 0));
    EXPECT_EQ(r.rows[0][2].toTime(), QTime(23, 59));
}

TEST_F(HolidaysScreen, TheMenuEntryOpensThisScreen)
{
    registraTelasShell();
    auto tela = createScreen(QStringLiteral("TFR_Feriados"), nullptr);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(qobject_cast<TFR_Feriados *>(tela.get()));
}

} // namespace
