#pragma once

namespace zuzaz {

// Creates the eight process-wide data modules in the system's order (TDMDados,
// TDadosTerc, TDMRelat, TDados_SIGA, TDMdados1, TFuncCalc_DM, TDM_ESocial,
// TDados2) and sets their instance pointers; destroyDataModules frees them in the
// reverse order. Creating twice is refused.
void createDataModules();
void destroyDataModules();

} // namespace zuzaz
