#include "ExceptionHandler.h"

#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QDebug>

namespace zuzaz {

namespace {

ErrorTranslator &translator()
{
    static ErrorTranslator instance;
    return instance;
}

QString defaultTranslation(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const DataSetError *>(&error))
        return e->message();
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

void show(const QString &text)
{
    try {
        prompter().showMessage(text, Prompter::Icon::Error);
    } catch (...) {
        // A failing message box must not take the program down with it.
        qWarning().noquote() << text;
    }
}

} // namespace

void setErrorTranslator(ErrorTranslator t)
{
    translator() = std::move(t);
}

QString translateError(const std::exception &error)
{
    if (translator()) {
        try {
            const QString text = translator()(error);
            if (!text.isEmpty())
                return text;
        } catch (...) {
            // fall back to the exception's own text
        }
    }
    return defaultTranslation(error);
}

void handleException(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const Abort &) {
        // a silent stop
    } catch (const std::exception &e) {
        show(translateError(e));
    } catch (...) {
        show(QStringLiteral("Ocorreu um erro inesperado."));
    }
}

void handleCurrentException()
{
    handleException(std::current_exception());
}

ZuzazApplication::ZuzazApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool ZuzazApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool ZuzazApplication::deliverGuarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

} // namespace zuzaz
