#include "platform/widgets/FormHelpers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(FormHelpers, HiddenPagesKeepTheirWidgetsAndTheCurrentPageMovesOn)
{
    QTabWidget pages;
    auto *ficha = new QWidget;
    auto *tabelas = new QWidget;
    auto *quarta = new QWidget;
    pages.addTab(ficha, QStringLiteral("Ficha"));
    pages.addTab(tabelas, QStringLiteral("Acesso as Tabelas"));
    pages.addTab(quarta, QStringLiteral("Quarta"));
    pages.setCurrentWidget(quarta);
    setPageVisible(&pages, quarta, false);
    EXPECT_FALSE(isPageVisible(&pages, quarta));
    EXPECT_EQ(pages.currentWidget(), ficha);  // on to the next visible page, wrapping round
    EXPECT_EQ(pages.count(), 3);
    showPage(&pages, quarta);
    EXPECT_TRUE(isPageVisible(&pages, quarta));
    EXPECT_EQ(pages.currentWidget(), quarta);
}

TEST(FormHelpers, StatusPanelsHaveFixedWidthsAndTexts)
{
    QStatusBar bar;
    StatusPanels panels(&bar, {480, 150, 150, 300}, {QStringLiteral("Nome da Empresa")});
    ASSERT_EQ(panels.count(), 4);
    EXPECT_EQ(panels.panel(0)->minimumWidth(), 480);
    EXPECT_EQ(panels.panel(3)->maximumWidth(), 300);
    EXPECT_EQ(panels.text(0), QStringLiteral("Nome da Empresa"));
    panels.setText(1, QStringLiteral("   Mês Processamento..: 12/2026"));
    EXPECT_EQ(panels.text(1), QStringLiteral("   Mês Processamento..: 12/2026"));
    EXPECT_EQ(panels.text(9), QString());
}

TEST(FormHelpers, ProgressRunCountsAndPutsTheBarBack)
{
    QProgressBar bar;
    bar.hide();
    {
        ProgressRun run(&bar, 3);
        EXPECT_FALSE(bar.isHidden());
        EXPECT_EQ(bar.maximum(), 3);
        run.step();
        run.step();
        EXPECT_EQ(bar.value(), 2);
        run.step(5);  // past the end stays at the end
        EXPECT_EQ(bar.value(), 3);
    }
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(bar.value(), 0);
}

TEST(FormHelpers, DatePickersAndCalendarsSpeakPortuguese)
{
    QDateEdit picker;
    setupDatePicker(&picker);
    picker.setDate(QDate(2026, 3, 5));
    EXPECT_EQ(picker.text(), QStringLiteral("05/03/2026"));
    EXPECT_TRUE(picker.calendarPopup());
    QCalendarWidget calendar;
    setupMonthCalendar(&calendar);
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar.locale().monthName(3), QStringLiteral("março"));
}

// A period box takes a date typed as it is written, with or without its slashes.
TEST(FormHelpers, DatePickerTakesADateTypedAsItIsWritten)
{
    const struct {
        const char *digitado;
        QDate esperado;
    } casos[] = {{"10012027", QDate(2027, 1, 10)},
                 {"10/01/2027", QDate(2027, 1, 10)},
                 {"5/1/2027", QDate(2027, 1, 5)},
                 {"05/1/2027", QDate(2027, 1, 5)}};
    for (const auto &c : casos) {
        QWidget janela;
        auto *picker = new QDateEdit(&janela);
        setupDatePicker(picker);
        picker->setDate(QDate(2026, 12, 31));
        janela.show();
        QApplication::setActiveWindow(&janela);
        picker->setFocus(Qt::TabFocusReason);  // the clerk tabs into the box
        for (const QChar ch : QString::fromLatin1(c.digitado)) {
            const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : int(ch.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(picker, &press);
        }
        EXPECT_EQ(picker->date(), c.esperado) << c.digitado << " -> " << picker->text().toStdString();
    }
}

} // namespace

namespace {

TEST(FormHelpers, TabFollowsTheReadingOrderWhateverTheOrderControlsWereMade)
{
    QWidget screen;
    auto *pages = new QTabWidget(&screen);
    auto *ficha = new QWidget;
    auto *vazia = new QWidget;
    pages->addTab(ficha, QStringLiteral("Ficha"));
    pages->addTab(vazia, QStringLiteral("Outros"));
    // Made in another order than they stand: the birth date after the phone.
    auto *nome = new QLineEdit(ficha);
    auto *fone = new QLineEdit(ficha);
    auto *nascimento = new QLineEdit(ficha);
    auto *celular = new QLineEdit(ficha);
    auto *form = new QFormLayout(ficha);
    form->addRow(QStringLiteral("Nome"), nome);
    form->addRow(QStringLiteral("Dt. Nascto"), nascimento);
    auto *fones = new QHBoxLayout;
    fones->addWidget(fone);
    fones->addWidget(celular);
    form->addRow(QStringLiteral("Fone"), fones);
    // A second page never shown yet still takes its place after the first.
    auto *obs = new QLineEdit(vazia);
    (new QVBoxLayout(vazia))->addWidget(obs);
    auto *ok = new QPushButton(QStringLiteral("OK"), &screen);
    auto *layout = new QVBoxLayout(&screen);
    layout->addWidget(ok);  // above the pages, though made after them
    layout->addWidget(pages);
    screen.resize(500, 400);
    screen.show();

    setTabOrderByPosition(&screen);
    const QList<QWidget *> chain = tabChain(&screen);
    const QList<QWidget *> expected{ok, pages->tabBar(), nome, nascimento, fone, celular, obs};
    QList<QWidget *> seen;
    for (QWidget *w : chain)
        if (expected.contains(w))
            seen << w;
    EXPECT_EQ(seen, expected);
}

} // namespace
