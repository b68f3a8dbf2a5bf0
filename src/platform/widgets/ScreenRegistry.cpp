#include "ScreenRegistry.h"
#include "ActionRights.h"

#include "platform/ui/Legenda.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/WindowTitleFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QBoxLayout>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QTabWidget>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace zuzaz {

namespace {

QMap<QString, ScreenFactory> &registry()
{
    static QMap<QString, ScreenFactory> screens;
    return screens;
}

QMap<QString, ScreenAction> &actions()
{
    static QMap<QString, ScreenAction> registered;
    return registered;
}

QString key(const QString &name)
{
    return name.trimmed().toUpper();
}

// Pages of the screen's page controls that hold nothing yet say so.
void markEmptyPages(QWidget *screen)
{
    for (QTabWidget *pages : screen->findChildren<QTabWidget *>()) {
        for (int i = 0; i < pages->count(); ++i) {
            QWidget *page = pages->widget(i);
            if (page && page->findChildren<QWidget *>().isEmpty())
                markPageNotAvailable(page, pages->tabText(i));
        }
    }
}

// What every screen gets when it first shows: the Tab order of its reading order, and a
// size that fits the desktop it is shown on.
class FirstShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *screen = static_cast<QWidget *>(watched);
        screen->removeEventFilter(this);
        markEmptyPages(screen);
        fitTitle(screen);
        fitToDesktop(screen);
        setTabOrderByPosition(screen);
        deleteLater();
        return false;
    }
};

QMap<QString, QString> &captions()
{
    static QMap<QString, QString> known;
    return known;
}

} // namespace

namespace {

// Moves what a window's box layout holds into a scrolling area filling the window, so that
// a window taller or wider than the desktop scrolls instead of being cut. False when the
// window is not laid out by a box layout.
bool wrapInScrollArea(QWidget *window)
{
    auto *box = qobject_cast<QBoxLayout *>(window->layout());
    if (!box)
        return false;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ConteudoRolavel"));
    auto *inner = new QBoxLayout(box->direction(), content);
    inner->setContentsMargins(box->contentsMargins());
    inner->setSpacing(box->spacing());
    while (box->count() > 0) {
        const int stretch = box->stretch(0);
        QLayoutItem *item = box->takeAt(0);
        if (QWidget *w = item->widget()) {
            inner->addWidget(w, stretch, item->alignment());
            delete item;
        } else if (QLayout *l = item->layout()) {
            l->setParent(nullptr);
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
        }
    }
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("AreaRolavel"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
    return true;
}

} // namespace

void fitToDesktop(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's title bar and borders as the window manager adds them.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.width() <= 0 || frame.height() <= 0)
        frame = QSize(8, 32);
    const QSize room = area.size() - frame;
    QSize needed = window->size().expandedTo(window->minimumSizeHint());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    if (window->minimumSizeHint().width() > room.width() || window->minimumSizeHint().height() > room.height())
        wrapInScrollArea(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(needed.boundedTo(room));
    window->move(area.left() + std::max(0, (area.width() - window->width() - frame.width()) / 2),
                 area.top() + std::max(0, (area.height() - window->height() - frame.height()) / 2));
}

void fitTitle(QWidget *window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty() || !window->isWindow())
        return;
    // Title bars print in a bold face of the application's size; the frame's icon and its
    // three buttons take about 150 pixels beside the text.
    QFont font = window->font();
    font.setBold(true);
    int needed = QFontMetrics(font).horizontalAdvance(title) + 150;
    if (QScreen *screen = window->screen())
        needed = std::min(needed, screen->availableGeometry().width() - 16);
    if (window->width() < needed)
        window->resize(needed, window->height());
}

void setScreenCaption(const QString &name, const QString &caption)
{
    const QString plain = plainCaption(caption);
    if (!plain.isEmpty())
        captions().insert(key(name), plain);
}

QString screenCaption(const QString &name)
{
    return captions().value(key(name));
}

QString plainCaption(const QString &caption)
{
    QString text = semAtalho(caption);
    static const QRegularExpression numbering(QStringLiteral("^\\s*\\d+(\\.\\d+)*\\s*-\\s*"));
    text.remove(numbering);
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

QString notAvailableText(const QString &caption)
{
    if (caption.isEmpty())
        return QStringLiteral("Esta tela ainda não está disponível nesta versão.");
    return QStringLiteral("A tela \u201C%1\u201D ainda não está disponível nesta versão.").arg(caption);
}

int showNotAvailable(const QString &caption, QWidget *parent)
{
    PlaceholderScreen screen(QString(), plainCaption(caption), parent);
    return ShowModal(&screen);
}

void wireNotAvailable(QAbstractButton *button)
{
    if (!button)
        return;
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        showNotAvailable(button->text(), button->window());
    });
}

void markPageNotAvailable(QWidget *page, const QString &caption)
{
    if (!page)
        return;
    auto *label = new QLabel(QStringLiteral("\u201C%1\u201D ainda não está disponível nesta versão.")
                                 .arg(plainCaption(caption)),
                             page);
    label->setObjectName(QStringLiteral("LabelNaoDisponivel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (QLayout *layout = page->layout())
        layout->addWidget(label);
    else
        (new QVBoxLayout(page))->addWidget(label);
}

void registerScreen(const QString &name, ScreenFactory factory)
{
    if (factory)
        registry().insert(key(name), std::move(factory));
    else
        registry().remove(key(name));
}

void registerScreenOnce(const QString &name, ScreenFactory factory)
{
    if (!isScreenRegistered(name))
        registerScreen(name, std::move(factory));
}

void registerAction(const QString &name, ScreenAction action)
{
    if (action)
        actions().insert(key(name), std::move(action));
    else
        actions().remove(key(name));
}

void registerActionOnce(const QString &name, ScreenAction action)
{
    if (!isActionRegistered(name))
        registerAction(name, std::move(action));
}

void unregisterAction(const QString &name)
{
    actions().remove(key(name));
}

bool isActionRegistered(const QString &name)
{
    return actions().contains(key(name));
}

QStringList registeredActions()
{
    return actions().keys();
}

namespace {
QMap<QString, QStringList> &actionRights()
{
    static QMap<QString, QStringList> rights;
    return rights;
}
} // namespace

void setActionRights(const QString &name, const QStringList &screens)
{
    actionRights().insert(key(name), screens);
}

bool hasActionRights(const QString &name)
{
    return actionRights().contains(key(name));
}

bool isActionDenied(const QString &name, QString *screen)
{
    // An action that is a screen of the menu obeys the menu's right.
    if (isScreenDenied(name)) {
        if (screen)
            *screen = name.trimmed();
        return true;
    }
    const QStringList governing = actionRights().value(key(name));
    if (governing.isEmpty())
        return false;
    for (const QString &s : governing)
        if (!isScreenDenied(s))
            return false;
    if (screen)
        *screen = governing.first();
    return true;
}

QVariant runAction(const QString &name, QWidget *caller, const QVariantMap &args)
{
    const auto it = actions().constFind(key(name));
    if (it == actions().constEnd() || !*it)
        return {};
    // Refused by the right of the menu entry that governs it, whoever asks for it.
    QString governing;
    if (isActionDenied(name, &governing)) {
        prompter().showMessage(deniedScreenText(governing), Prompter::Icon::Warning);
        return {};
    }
    // A copy: the action may register or unregister names while it runs.
    const ScreenAction action = *it;
    return action(caller, args);
}

void unregisterScreen(const QString &name)
{
    registry().remove(key(name));
}

bool isScreenRegistered(const QString &name)
{
    return registry().contains(key(name));
}

QStringList registeredScreens()
{
    return registry().keys();
}

std::unique_ptr<QDialog> createScreen(const QString &name, QWidget *parent)
{
    const auto it = registry().constFind(key(name));
    if (it != registry().constEnd() && *it) {
        if (QDialog *screen = (*it)(parent)) {
            screen->installEventFilter(new FirstShow(screen));
            return std::unique_ptr<QDialog>(screen);
        }
    }
    return std::make_unique<PlaceholderScreen>(name.trimmed(), screenCaption(name), parent);
}

namespace {
QSet<QString> &denied()
{
    static QSet<QString> names;
    return names;
}
} // namespace

void setDeniedScreens(const QStringList &names)
{
    denied().clear();
    for (const QString &n : names)
        denied().insert(key(n));
}

bool isScreenDenied(const QString &name)
{
    return denied().contains(key(name));
}

QString deniedScreenText(const QString &name)
{
    const QString caption = plainCaption(screenCaption(name));
    return QStringLiteral("Seu usuário não tem acesso a \"%1\". Peça a liberação a quem administra os usuários.")
        .arg(caption.isEmpty() ? name.trimmed() : caption);
}

int openScreen(const QString &name, QWidget *parent, const std::function<void(QDialog &)> &prepare,
               const std::function<void(QDialog &, int)> &after)
{
    if (isScreenDenied(name)) {
        prompter().showMessage(deniedScreenText(name), Prompter::Icon::Warning);
        return 2;
    }
    std::unique_ptr<QDialog> screen = createScreen(name, parent);
    if (prepare)
        prepare(*screen);
    const int result = ShowModal(screen.get());
    if (after)
        after(*screen, result);
    return result;
}

PlaceholderScreen::PlaceholderScreen(const QString &name, QWidget *parent)
    : PlaceholderScreen(name, screenCaption(name), parent)
{
}

PlaceholderScreen::PlaceholderScreen(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent), m_name(name), m_caption(caption)
{
    setObjectName(QStringLiteral("PlaceholderScreen"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Tela não disponível") : caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);

    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    Label1 = new QLabel(notAvailableText(caption), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    row->addWidget(Label1, 1);
    layout->addLayout(row);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BTFec = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setDefault(true);
    buttons->addWidget(BTFec);
    layout->addLayout(buttons);
    connect(BTFec, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setMinimumWidth(440);
}

} // namespace zuzaz
