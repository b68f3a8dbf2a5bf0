#include "ScriptedPrompter.h"

#include <QObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zuzaz::test {

namespace {

// A message box shows its text as written: a caption quoted with the mark of its shortcut
// ("&Alterar") reaches the clerk with the "&" in it.
void semAtalhoCitado(const QString &texto)
{
    static const QRegularExpression citado(QStringLiteral("[\"'\u201C]&\\p{L}"));
    if (texto.contains(citado))
        ADD_FAILURE() << "A caption quoted with its shortcut mark: " << texto.toStdString();
}

} // namespace

void ScriptedPrompter::showMessage(const QString &text, Icon)
{
    semAtalhoCitado(text);
    m_messages << text;
    m_all << text;
}

bool ScriptedPrompter::confirm(const QString &text, const QString &)
{
    semAtalhoCitado(text);
    m_questions << text;
    m_all << text;
    if (m_confirms.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
        return false;
    }
    const bool answer = m_confirms.front();
    m_confirms.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::inputBox(const QString &, const QString &prompt, const QString &)
{
    m_questions << prompt;
    m_all << prompt;
    if (m_inputs.empty()) {
        ADD_FAILURE() << "Unexpected input prompt: " << prompt.toStdString();
        return std::nullopt;
    }
    const bool given = m_inputs.front().has_value();
    const QString text = given ? *m_inputs.front() : QString();
    m_inputs.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}

int ScriptedPrompter::showModal(QObject *form)
{
    m_modalForms << (form ? form->objectName() : QString());
    if (m_modals.empty())
        return mrCancel;
    auto handler = std::move(m_modals.front());
    m_modals.pop_front();
    return handler(form);
}

void ScriptedPrompter::clear()
{
    m_messages.clear();
    m_questions.clear();
    m_all.clear();
    m_modalForms.clear();
    m_confirms.clear();
    m_inputs.clear();
    m_modals.clear();
}

ScopedPrompter::ScopedPrompter()
    : m_prompter(std::make_shared<ScriptedPrompter>())
{
    m_previous = installPrompter(m_prompter);
}

ScopedPrompter::~ScopedPrompter()
{
    installPrompter(m_previous);
}

} // namespace zuzaz::test
