#include "RotinasDialogos.h"

#include "platform/ui/Prompter.h"

namespace zuzaz {

bool ConfirmaSimNao(const QString &mensagem, const QString &titulo)
{
    return prompter().confirm(mensagem, titulo);
}

bool ConfirmaExclusaoRegistro(bool datasetVazio)
{
    if (datasetVazio) {
        ShowMessage(TextoArquivoVazio);
        return false;
    }
    return ConfirmaSimNao(TextoExcluirRegistro, TituloExclusaoRegistro);
}

std::optional<QString> PerguntaLocalizar(const QString &tituloColuna)
{
    return InputBox(TituloLocalizar, QStringLiteral("Informe ") + tituloColuna, QString());
}

} // namespace zuzaz
