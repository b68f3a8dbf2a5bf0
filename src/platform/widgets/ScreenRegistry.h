#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

namespace zuzaz {

// Screens by name: a menu entry or a caller creates a screen on demand, shows it
// modally and frees it, without knowing its class. Each screen registers a factory under
// its form name ("TFR_Usuarios") when its subsystem starts; a name nobody registered yet
// opens a placeholder that says so, so menus and callers can be wired first.
using ScreenFactory = std::function<QDialog *(QWidget *parent)>;

void registerScreen(const QString &name, ScreenFactory factory);
// Registers the factory unless the name has one already (a test's stand-in stays).
void registerScreenOnce(const QString &name, ScreenFactory factory);
void unregisterScreen(const QString &name);
bool isScreenRegistered(const QString &name);
QStringList registeredScreens();

// A new screen of that name (the placeholder when none is registered), owned by the
// caller.
std::unique_ptr<QDialog> createScreen(const QString &name, QWidget *parent = nullptr);

// Creates the screen, lets the caller prepare it (hide a bar, set a search kind), shows
// it modally (ShowModal), lets the caller read it after it closed, frees it, and returns
// its modal result (mrCancel = 2 when it was closed without one).
int openScreen(const QString &name, QWidget *parent = nullptr,
               const std::function<void(QDialog &)> &prepare = {},
               const std::function<void(QDialog &, int result)> &after = {});

// Screens the user's rights deny (the shell names them after login, from the menu entries
// it closed): opened from another screen they are refused as the menu refuses them, with
// the message below naming the screen, and openScreen answers mrCancel (2) without
// creating them; an action of such a name (runAction) is refused the same way and
// answers an invalid QVariant. An empty list denies nothing.
void setDeniedScreens(const QStringList &names);
bool isScreenDenied(const QString &name);
// "Seu usuário não tem acesso a "<caption>". Peça a liberação a quem administra os
// usuários."
QString deniedScreenText(const QString &name);

// Actions by name: what a screen asks of a screen it does not link (a viewer of the
// shell, a report form of another subsystem), with its arguments by name. The library
// that holds the screen registers the action; running a name nobody registered does
// nothing and answers an invalid QVariant.
using ScreenAction = std::function<QVariant(QWidget *caller, const QVariantMap &args)>;

void registerAction(const QString &name, ScreenAction action);
void registerActionOnce(const QString &name, ScreenAction action);
void unregisterAction(const QString &name);
bool isActionRegistered(const QString &name);
QVariant runAction(const QString &name, QWidget *caller = nullptr, const QVariantMap &args = {});

// Makes a window no larger than the desktop it is shown on (1366×768 included), centred.
// Every registered screen gets it on its first show, with the Tab order of its reading
// order (setTabOrderByPosition).
void fitToDesktop(QWidget *window);

// The caption the clerk knows a screen by (the menu entry that opens it): a placeholder
// for the screen names it instead of the form name. The menus record their entries'
// captions here.
void setScreenCaption(const QString &name, const QString &caption);
QString screenCaption(const QString &name);
// A menu or button caption as a title: without the "&" of its shortcut, the numbering of
// a report list ("9.01 - ") and the trailing dots ("Importar...").
QString plainCaption(const QString &caption);

// Says that what the clerk asked for ("Anexar Foto") is not built yet, in a placeholder
// shown modally (modal result 2).
int showNotAvailable(const QString &caption, QWidget *parent = nullptr);
// A button whose screen or action is not built yet: its click says so under its caption.
void wireNotAvailable(QAbstractButton *button);
// A page left for later work: says so on the page (a label added to it, or to a new
// layout when it has none).
void markPageNotAvailable(QWidget *page, const QString &caption);

// The text of a placeholder for that caption.
QString notAvailableText(const QString &caption);

// The screen shown for a name nobody registered (and for anything else not built yet):
// titled with the screen's caption, the text "A tela "<caption>" ainda não está
// disponível nesta versão." and "&Fechar" (modal result 2). Without a known caption it
// speaks of "Esta tela".
class PlaceholderScreen : public QDialog {
    Q_OBJECT

public:
    explicit PlaceholderScreen(const QString &name, QWidget *parent = nullptr);
    PlaceholderScreen(const QString &name, const QString &caption, QWidget *parent = nullptr);

    QString screenName() const { return m_name; }
    QString caption() const { return m_caption; }
    QLabel *Label1;
    QPushButton *BTFec;

private:
    QString m_name;
    QString m_caption;
};

} // namespace zuzaz
