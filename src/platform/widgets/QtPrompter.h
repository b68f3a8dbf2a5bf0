#pragma once

#include "platform/ui/Prompter.h"

namespace zuzaz {

// The program's prompter: Qt's message boxes and input dialog, with the
// system's Portuguese button texts.
class QtPrompter final : public Prompter {
public:
    void showMessage(const QString &text, Icon icon) override;
    bool confirm(const QString &text, const QString &caption) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    int showModal(QObject *form) override;
};

} // namespace zuzaz
