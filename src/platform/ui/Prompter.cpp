#include "Prompter.h"

#include <QDebug>

namespace zuzaz {

namespace {

// Used before the program installs its dialogs (and by command-line tools):
// writes to the log and answers No / cancel, so nothing is ever done unasked.
class LogPrompter final : public Prompter {
public:
    void showMessage(const QString &text, Icon) override { qInfo().noquote() << text; }
    bool confirm(const QString &text, const QString &) override
    {
        qInfo().noquote() << text << "-> Não";
        return false;
    }
    std::optional<QString> inputBox(const QString &, const QString &prompt, const QString &) override
    {
        qInfo().noquote() << prompt << "-> cancelado";
        return std::nullopt;
    }
    int showModal(QObject *) override { return mrCancel; }
};

std::shared_ptr<Prompter> &current()
{
    static std::shared_ptr<Prompter> instance = std::make_shared<LogPrompter>();
    return instance;
}

} // namespace

Prompter &prompter()
{
    return *current();
}

std::shared_ptr<Prompter> installPrompter(std::shared_ptr<Prompter> p)
{
    auto previous = current();
    current() = p ? std::move(p) : std::make_shared<LogPrompter>();
    return previous;
}

void ShowMessage(const QString &text)
{
    prompter().showMessage(text);
}

bool Confirma(const QString &text)
{
    return prompter().confirm(text);
}

bool ConfirmaExclusao()
{
    return prompter().confirm(TextoExcluirRegistro);
}

std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    return prompter().inputBox(caption, prompt, defaultValue);
}

int ShowModal(QObject *form)
{
    return prompter().showModal(form);
}

} // namespace zuzaz
