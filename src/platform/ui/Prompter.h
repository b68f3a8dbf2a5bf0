#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace zuzaz {

// Modal results of a form shown modally, as the screens test them.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// Every message box, question and input prompt of the system goes through the one
// installed prompter. The program installs the Qt dialogs; the tests install a
// scripted one that records each text and answers as the test says.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Prompter() = default;

    virtual void showMessage(const QString &text, Icon icon = Icon::None) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString &text, const QString &caption = QString()) = 0;
    // Input prompt; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultValue) = 0;
    // Shows a form (a QDialog) modally and returns its modal result (mrCancel when
    // it was closed without one).
    virtual int showModal(QObject *form) = 0;
};

Prompter &prompter();
// Installs a prompter; returns the previous one. Null restores the default.
std::shared_ptr<Prompter> installPrompter(std::shared_ptr<Prompter> prompter);

// The system's own short forms.
void ShowMessage(const QString &text);
bool Confirma(const QString &text);
// "Excluir Este Registro ?"
bool ConfirmaExclusao();
std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &defaultValue);
int ShowModal(QObject *form);

inline const QString TextoExcluirRegistro = QStringLiteral("Excluir Este Registro ?");

} // namespace zuzaz
