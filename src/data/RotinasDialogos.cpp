#include "RotinasDialogos.h"

#include "platform/ui/Prompter.h"

namespace zuzaz {

bool ConfirmaSimNao(const QString &mensagem, const QString &titulo)
{
    return prompter().confirm(mensagem, titulo);
}

} // namespace zuzaz
