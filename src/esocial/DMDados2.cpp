#include "DMDados2.h"

namespace zuzaz {

TDados2 *Dados2 = nullptr;

} // namespace zuzaz
