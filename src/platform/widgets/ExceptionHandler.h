#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace zuzaz {

// The application-wide exception handler: every exception that escapes a user action
// (a button's handler, a menu entry, a grid's move, an edit's exit) ends here and is
// shown to the user as one Portuguese message through the prompter; the program goes on.
// An Abort (a hook's silent stop) is swallowed without a message.
//
// The text comes from the installed translator (the main form installs the system's
// error translation table); without one, the exception's own message is shown
// (DataSetError and db::DbError carry the message the user should read).
using ErrorTranslator = std::function<QString(const std::exception &)>;
void setErrorTranslator(ErrorTranslator translator);  // null restores the default
QString translateError(const std::exception &error);

// Shows the exception (nothing for an Abort). Never throws.
void handleException(std::exception_ptr error);
// The same for the exception being handled: call it inside a catch (...).
void handleCurrentException();

// Runs a handler body under the application-wide handler; false when it ended with an
// exception (already shown, or an Abort). Used by connect() lambdas:
//     connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([&] { BTSalvarClick(); }); });
template <typename F>
bool guarded(F &&body)
{
    try {
        body();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

// The program's application object: an exception thrown while Qt delivers an event
// (a slot, an event handler, a timer) reaches the application-wide handler instead of
// ending the program.
class ZuzazApplication : public QApplication {
    Q_OBJECT

public:
    ZuzazApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // What notify does around the delivery: runs it and hands an exception to the
    // handler (false is then the event's result).
    static bool deliverGuarded(const std::function<bool()> &deliver);
};

} // namespace zuzaz
