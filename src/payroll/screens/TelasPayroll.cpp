#include "TelasPayroll.h"

#include "CalcZuzaz.h"
#include "CntAfastamentos.h"
#include "ExtraInd.h"
#include "Horarios.h"

#include "data/Dados.h"
#include "payroll/FuncCalc.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasPayroll()
{
    registerScreenOnce(QStringLiteral("TFR_Horarios"), [](QWidget *p) -> QDialog * { return new TFR_Horarios(p); });
    registerScreenOnce(QStringLiteral("TFR_CalcZuzaz"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcZuzaz(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_CntAfastamentos"),
                       [](QWidget *p) -> QDialog * { return new TFR_CntAfastamentos(*DMDados, p); });
}

} // namespace zuzaz
