#pragma once

#include <QStringList>
#include <vector>

namespace zuzaz {

// The menu rights of the subsystems' named actions (printouts, documents, viewers that
// one screen asks of another subsystem): each action runs only for a user who may open
// at least one of the menu screens that lead to it, whoever asks for it
// (platform/widgets/ActionRights.h). An empty list: open to every user.
struct DireitoAcao {
    const char *acao;
    QStringList telas;
};
const std::vector<DireitoAcao> &direitosAcoes();

// Declares them all to the screen registry (the shell, once its subsystems registered).
void declaraDireitosAcoes();

} // namespace zuzaz
