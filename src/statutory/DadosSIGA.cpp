#include "DadosSIGA.h"

namespace zuzaz {

TDados_SIGA *Dados_SIGA = nullptr;

} // namespace zuzaz
