#include "EnvioTabelas.h"

#include "EnvioEvento.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

ResultadoTabela recusaEventoTabelaExtinto(const QString &evento)
{
    ResultadoTabela res;
    res.recusado = true;
    res.motivo = monitor::eventoNaoRecebido(evento);
    if (!res.motivo.isEmpty())
        ShowMessage(res.motivo);
    return res;
}

} // namespace zuzaz
