#include "ESocialDM.h"

namespace zuzaz {

TDM_ESocial *DM_ESocial = nullptr;

} // namespace zuzaz
