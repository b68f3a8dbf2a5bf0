#pragma once

#include <QString>
#include <QStringList>

namespace zuzaz {

// The rights of the actions by name (ScreenRegistry.h's runAction). An action is governed by
// the menu screen of its own name, and by the screens given here (the shell declares them
// for every action: a printout of the employee record by "TFR_Funcionarios", a
// termination's documents by "TFR_Rescisoes"): runAction refuses it, whoever asks for it,
// when its own name is a denied screen or when every screen that governs it is denied,
// saying so as the menu does (deniedScreenText of that screen) without running it, and
// answers an invalid QVariant. An empty list declares an action open to every user (the
// document and page viewers).
void setActionRights(const QString &name, const QStringList &screens);
// Whether rights were declared for the action.
bool hasActionRights(const QString &name);
// Whether the user's rights refuse the action now; screen receives the screen the refusal
// names.
bool isActionDenied(const QString &name, QString *screen = nullptr);
// The names of the registered actions.
QStringList registeredActions();

} // namespace zuzaz
