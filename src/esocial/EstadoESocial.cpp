#include "EstadoESocial.h"

#include "platform/system/MachineInfo.h"

namespace zuzaz {

QString versaoProcessoEmissao()
{
    return (QStringLiteral("Zuzaz_") + machine::executableVersion()).left(20);
}

EstadoESocial &estadoESocial()
{
    static EstadoESocial estado;
    return estado;
}

bool reciboDaConsulta(const std::function<void()> &consulta)
{
    EstadoESocial &e = estadoESocial();
    if (e.wProtocolo.isEmpty() || !consulta)
        return false;
    e.wRecibo.clear();
    consulta();
    return !e.wRecibo.isEmpty();
}

} // namespace zuzaz
