#include "EstadoESocial.h"

namespace zuzaz {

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
