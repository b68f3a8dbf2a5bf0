#pragma once

#include <QString>

// The Yes/No confirmation over the installed prompter. The delete confirmation
// (ConfirmaExclusao) and the grid-title search (LocalizaColuna) are the screens'
// own, in platform/widgets.
namespace zuzaz {

// A question with Yes and No; true only for Yes.
bool ConfirmaSimNao(const QString &mensagem, const QString &titulo);

} // namespace zuzaz
