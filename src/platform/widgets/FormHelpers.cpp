#include "FormHelpers.h"
#include "CampoMesAno.h"

#include "platform/ui/Legenda.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DBEdit.h"
#include "ExceptionHandler.h"

namespace zuzaz {

namespace {

QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace

void setPageVisible(QTabWidget *pages, QWidget *page, bool visible)
{
    const int index = pages->indexOf(page);
    if (index < 0)
        return;
    if (!visible && pages->currentIndex() == index) {
        for (int i = 1; i < pages->count(); ++i) {
            const int next = (index + i) % pages->count();
            if (pages->isTabVisible(next)) {
                pages->setCurrentIndex(next);
                break;
            }
        }
    }
    pages->setTabVisible(index, visible);
}

bool isPageVisible(const QTabWidget *pages, const QWidget *page)
{
    const int index = pages->indexOf(const_cast<QWidget *>(page));
    return index >= 0 && pages->isTabVisible(index);
}

void showPage(QTabWidget *pages, QWidget *page)
{
    const int index = pages->indexOf(page);
    if (index < 0)
        return;
    pages->setTabVisible(index, true);
    pages->setCurrentIndex(index);
}

StatusPanels::StatusPanels(QStatusBar *bar, const QList<int> &widths, const QStringList &texts) : QObject(bar)
{
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(i < texts.size() ? texts[i] : QString(), bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(widths[i]);
        label->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(label);
        m_panels.append(label);
    }
}

void StatusPanels::setText(int panel, const QString &text)
{
    if (QLabel *l = this->panel(panel))
        l->setText(text);
}

QString StatusPanels::text(int panel) const
{
    const QLabel *l = this->panel(panel);
    return l ? l->text() : QString();
}

QLabel *StatusPanels::panel(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}

ProgressRun::ProgressRun(QProgressBar *bar, int total) : m_bar(bar)
{
    if (!bar)
        return;
    m_wasHidden = bar->isHidden();
    bar->setRange(0, std::max(0, total));
    bar->setValue(0);
    bar->show();
    m_sinceRepaint.start();
    repaint(true);
}

ProgressRun::~ProgressRun()
{
    if (!m_bar)
        return;
    m_bar->setValue(0);
    if (m_wasHidden)
        m_bar->hide();
}

void ProgressRun::step(int count)
{
    setPosition(m_value + count);
}

void ProgressRun::setPosition(int value)
{
    m_value = value;
    if (!m_bar)
        return;
    m_bar->setValue(std::min(value, m_bar->maximum()));
    repaint(false);
}

void ProgressRun::repaint(bool force)
{
    if (!force && m_sinceRepaint.elapsed() < 100)
        return;
    m_sinceRepaint.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// Typing a date as it is written ("10/01/2027") into a date box: a digit that fills its
// part already moves to the next one, so the separator typed after it is swallowed; a
// separator typed after a shorter part ("1/") moves on to the next part itself.
class DateTypingFilter : public QObject {
public:
    explicit DateTypingFilter(QDateEdit *edit) : QObject(edit), m_edit(edit) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_forwarding)
            return false;
        if (event->type() == QEvent::FocusIn) {
            m_advanced = false;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.size() != 1) {
            m_advanced = false;
            return false;
        }
        const QChar c = text.at(0);
        if (c.isDigit()) {
            const int before = m_edit->currentSectionIndex();
            m_forwarding = true;
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(m_edit, &copy);
            m_forwarding = false;
            m_advanced = m_edit->currentSectionIndex() != before;
            return true;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            if (!m_advanced && m_edit->currentSectionIndex() + 1 < m_edit->sectionCount())
                m_edit->setSelectedSection(m_edit->sectionAt(m_edit->currentSectionIndex() + 1));
            m_advanced = false;
            return true;
        }
        m_advanced = false;
        return false;
    }

private:
    QDateEdit *m_edit;
    bool m_forwarding = false;
    bool m_advanced = false;
};

} // namespace

QLineEdit *campoMesAno(QWidget *pai, const QString &mmaaaa)
{
    auto *e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/9999;_"));
    e->setText(mmaaaa.left(2) + QLatin1Char('/') + mmaaaa.mid(2));
    e->setMaximumWidth(90);
    return e;
}

QString mesAnoDoCampo(const QLineEdit *campo)
{
    QString t = campo->text();
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('_'));
    return t.trimmed();
}

void setupDatePicker(QDateEdit *edit)
{
    edit->setLocale(brazil());
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    if (QCalendarWidget *calendar = edit->calendarWidget())
        setupMonthCalendar(calendar);
    edit->installEventFilter(new DateTypingFilter(edit));
}

void setupMonthCalendar(QCalendarWidget *calendar)
{
    calendar->setLocale(brazil());
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
}

namespace {

const char *const PropriedadeSemChecagem = "zuzazLeavesWithoutChecks";

QString plainCaption(const QString &text)
{
    return semAtalho(text).trimmed().toLower();
}

} // namespace

void setLeavesWithoutChecks(QWidget *button, bool on)
{
    if (button)
        button->setProperty(PropriedadeSemChecagem, on);
}

bool leavesWithoutChecks(const QWidget *widget)
{
    if (!widget)
        return false;
    const QVariant marked = widget->property(PropriedadeSemChecagem);
    if (marked.isValid())
        return marked.toBool();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        static const QStringList captions{QStringLiteral("cancelar"), QStringLiteral("fechar"),
                                          QStringLiteral("sair")};
        return captions.contains(plainCaption(button->text()));
    }
    return false;
}

bool exitWithoutChecks([[maybe_unused]] const QWidget *control, const QFocusEvent &event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return true;
    // While the focus moves, the application already names the control that receives it.
    return leavesWithoutChecks(QApplication::focusWidget());
}

namespace {

class ExitFilter : public QObject {
public:
    ExitFilter(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || m_entregando)
            return false;
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (exitWithoutChecks(qobject_cast<QWidget *>(watched), *focus))
            return false;
        // The exit rule reads the field: a data-aware box first has its own focus-out
        // (which writes what was typed), then the rule runs; a value the box refused stays
        // in it, shown once, and the rule does not run on it.
        if (auto *edit = qobject_cast<DBEdit *>(watched)) {
            QFocusEvent copia(QEvent::FocusOut, focus->reason());
            m_entregando = true;
            QCoreApplication::sendEvent(edit, &copia);
            m_entregando = false;
            if (!edit->dataLink().modified())
                guarded([this] { m_handler(); });
            return true;
        }
        guarded([this] { m_handler(); });
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_entregando = false;
};

} // namespace

void onExit(QWidget *control, std::function<void()> handler, bool)
{
    control->installEventFilter(new ExitFilter(control, std::move(handler)));
}

namespace {

// Lays out pages that were never shown, so that their controls have their places.
void layOutHiddenPages(QWidget *container)
{
    for (QStackedWidget *stack : container->findChildren<QStackedWidget *>()) {
        const QSize size = stack->size();
        for (int i = 0; i < stack->count(); ++i) {
            QWidget *page = stack->widget(i);
            if (page->isVisible())
                continue;
            if (page->size() != size && size.isValid())
                page->resize(size);
            if (QLayout *layout = page->layout())
                layout->activate();
        }
    }
}

bool takesTabFocus(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// A control the Tab stops at, not gone into.
bool isTabStop(const QWidget *w)
{
    if (!takesTabFocus(w))
        return false;
    return w->inherits("QLineEdit") || w->inherits("QAbstractButton") || w->inherits("QAbstractSpinBox")
           || w->inherits("QComboBox") || w->inherits("QAbstractScrollArea") || w->inherits("QTabBar")
           || w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// The controls of a container in reading order; controls hidden now (shown by the state of
// the screen later) come after the others of their container, in the order they were made.
void collectInReadingOrder(QWidget *container, QWidget *window, QList<QWidget *> &out)
{
    QList<QWidget *> shown;
    QList<QWidget *> hidden;
    if (auto *stack = qobject_cast<QStackedWidget *>(container)) {
        // The pages of a page control, in page order.
        for (int i = 0; i < stack->count(); ++i)
            shown << stack->widget(i);
    } else {
        for (QObject *o : container->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow())
                continue;
            (w->isHidden() ? hidden : shown) << w;
        }
        std::stable_sort(shown.begin(), shown.end(), [window](QWidget *a, QWidget *b) {
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            // On one line when the middle of one is within the height of the other.
            const bool sameLine = (ra.center().y() >= rb.top() && ra.center().y() <= rb.bottom())
                                  || (rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom());
            if (!sameLine)
                return ra.top() < rb.top();
            return ra.left() < rb.left();
        });
    }
    for (QWidget *w : shown + hidden) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            if (scroll->widget())
                collectInReadingOrder(scroll->widget(), window, out);
        } else if (isTabStop(w)) {
            out << w;
        } else {
            collectInReadingOrder(w, window, out);
        }
    }
}

} // namespace

void setTabOrderByPosition(QWidget *window)
{
    if (!window)
        return;
    if (QLayout *layout = window->layout())
        layout->activate();
    layOutHiddenPages(window);
    QList<QWidget *> order;
    collectInReadingOrder(window, window, order);
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    QWidget *first = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w == first)
            break;
        if (!first)
            first = w;
        if (takesTabFocus(w) && w->isEnabled())
            chain << w;
    }
    return chain;
}

void addRadioRow(QFormLayout *form, QGroupBox *group)
{
    const QString caption = group->title().trimmed();
    group->setTitle(QString());
    group->setFlat(true);
    group->setAccessibleName(caption);
    if (QLayout *l = group->layout())
        l->setContentsMargins(0, 0, 0, 0);
    form->addRow(caption, group);
}

QVBoxLayout *addScrollingPage(QTabWidget *pages, QWidget *&page, const char *nome, const QString &titulo)
{
    page = new QWidget;
    page->setObjectName(QString::fromLatin1(nome));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    auto *layout = new QVBoxLayout(conteudo);
    scroll->setWidget(conteudo);
    auto *externo = new QVBoxLayout(page);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(scroll);
    pages->addTab(page, titulo);
    return layout;
}

QPushButton *botaoNomeado(QWidget *parent, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace zuzaz
