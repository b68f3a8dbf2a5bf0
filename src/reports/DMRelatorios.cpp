#include "DMRelatorios.h"

namespace zuzaz {

TDMRelat *DMRelat = nullptr;

} // namespace zuzaz
