#include "EstadoESocial.h"

namespace zuzaz {

EstadoESocial &estadoESocial()
{
    static EstadoESocial estado;
    return estado;
}

} // namespace zuzaz
