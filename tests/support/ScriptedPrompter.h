#pragma once

#include "platform/ui/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

namespace zuzaz::test {

// A prompter for tests: records every text shown and answers from queues the
// test fills. An unexpected question fails loudly instead of blocking, and so does a text
// that quotes a caption with its shortcut mark ('"&Alterar"').
class ScriptedPrompter : public Prompter {
public:
    void showMessage(const QString &text, Icon icon) override;
    bool confirm(const QString &text, const QString &caption) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    int showModal(QObject *form) override;

    // Answers, used in order.
    void answerConfirm(bool yes) { m_confirms.push_back(yes); }
    void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    // What a form shown modally does: the handler may drive the form and returns
    // its modal result. Without one, a modal form returns mrCancel.
    void answerModal(std::function<int(QObject *)> handler) { m_modals.push_back(std::move(handler)); }

    const QStringList &messages() const { return m_messages; }
    const QStringList &questions() const { return m_questions; }
    // Every text shown, messages and questions alike, in order.
    const QStringList &allTexts() const { return m_all; }
    QStringList modalForms() const { return m_modalForms; }
    void clear();

private:
    QStringList m_messages;
    QStringList m_questions;
    QStringList m_all;
    QStringList m_modalForms;
    std::deque<bool> m_confirms;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::function<int(QObject *)>> m_modals;
};

// Installs a scripted prompter for the scope of a test and restores the previous one.
class ScopedPrompter {
public:
    ScopedPrompter();
    ~ScopedPrompter();
    ScriptedPrompter &operator*() { return *m_prompter; }
    ScriptedPrompter *operator->() { return m_prompter.get(); }

private:
    std::shared_ptr<ScriptedPrompter> m_prompter;
    std::shared_ptr<Prompter> m_previous;
};

} // namespace zuzaz::test
