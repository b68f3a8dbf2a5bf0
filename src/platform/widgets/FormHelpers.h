#pragma once

#include <QElapsedTimer>
#include <functional>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCalendarWidget;
class QDateEdit;
class QFocusEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QVBoxLayout;
class QWidget;

class QFormLayout;
class QGroupBox;

namespace zuzaz {

// --- page controls ---------------------------------------------------------------------
// Shows or hides a page's tab (a hidden page keeps its widgets and data). Hiding the
// current page moves to the next visible one.
void setPageVisible(QTabWidget *pages, QWidget *page, bool visible);
bool isPageVisible(const QTabWidget *pages, const QWidget *page);
// Makes the page current, showing its tab first when hidden.
void showPage(QTabWidget *pages, QWidget *page);

// --- status bar panels -------------------------------------------------------------------
// Panels of fixed widths, left to right, in a status bar ("480, 150, 150, 300").
class StatusPanels : public QObject {
    Q_OBJECT

public:
    StatusPanels(QStatusBar *bar, const QList<int> &widths, const QStringList &texts = {});

    int count() const { return int(m_panels.size()); }
    void setText(int panel, const QString &text);
    QString text(int panel) const;
    QLabel *panel(int index) const;

private:
    QList<QLabel *> m_panels;
};

// --- progress on long runs -------------------------------------------------------------
// A progress bar for one run: range 0..total, step() per item; the bar repaints while the
// run goes on (at most every 100 ms, user input held back). When the run ends the bar
// returns to 0, and is hidden again when it was hidden before.
class ProgressRun {
public:
    ProgressRun(QProgressBar *bar, int total);
    ~ProgressRun();
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;

    void step(int count = 1);
    void setPosition(int value);
    int position() const { return m_value; }

private:
    void repaint(bool force);

    QPointer<QProgressBar> m_bar;
    int m_value = 0;
    bool m_wasHidden = false;
    QElapsedTimer m_sinceRepaint;
};

// --- control exits ---------------------------------------------------------------------
// Runs a handler when the control loses the focus (the control's exit), before the control
// writes what was typed; exceptions reach the application-wide handler. A message box,
// pop-up or other window taking the focus never counts as leaving (the parameter stays
// for older callers), nor does going to a button that leaves without checks (below).
void onExit(QWidget *control, std::function<void()> handler, bool ignoreWindowChanges = true);

// A button that gives up what is being typed ("Cancelar", "Fechar"): going to it does not
// run the exit checks of the control left, nor write what was typed into the row; the
// checks still run before a save. Buttons captioned "Cancelar", "Fechar" or "Sair" count
// without being marked.
void setLeavesWithoutChecks(QWidget *button, bool on = true);
bool leavesWithoutChecks(const QWidget *widget);
// The focus leaves a control in a way that must not run its exit checks: another window
// or a pop-up takes it (a screen closing gives the focus to another window), or it goes
// to a button that leaves without checks.
bool exitWithoutChecks(const QWidget *control, const QFocusEvent &event);

// --- tab order ---------------------------------------------------------------------------
// Sets the Tab order of a screen to the order the clerk reads it: within each container,
// top to bottom and, on one line, left to right; a group, page or scrolling area is gone
// through whole where it stands. Pages not shown yet are laid out first so that they take
// their places. Controls that take the focus themselves (edits, combos, grids) are not
// gone into.
void setTabOrderByPosition(QWidget *window);
// The controls a Tab goes through from the first, in order (for checks).
QList<QWidget *> tabChain(QWidget *window);

// --- radio groups in forms ---------------------------------------------------------------
// Places a radio group in a form as one of its fields: the group's caption becomes the
// row's label and the group loses its frame and title, so that its choices read on one line
// beside the caption like the edits above and below it.
void addRadioRow(QFormLayout *form, QGroupBox *group);

// --- scrolling pages ---------------------------------------------------------------------
// Adds a page to the page control whose groups stand one under the other in a scroll area;
// returns the layout that takes the groups. The page widget is named nome.
QVBoxLayout *addScrollingPage(QTabWidget *pages, QWidget *&page, const char *nome, const QString &titulo);

// --- dates -------------------------------------------------------------------------------
// A date picker in the Brazilian form: "dd/MM/yyyy", calendar pop-up, Portuguese names.
void setupDatePicker(QDateEdit *edit);
// A month calendar in Portuguese, weeks from Sunday, with a grid.
void setupMonthCalendar(QCalendarWidget *calendar);

// --- buttons -----------------------------------------------------------------------------
// A push button with its component name that never acts as the dialog's default button
// (Enter in an edit does not press it).
QPushButton *botaoNomeado(QWidget *parent, const char *nome, const QString &texto);

} // namespace zuzaz
