#include "TelasEvents.h"

#include "CalcDecimo.h"
#include "CalcFixos.h"
#include "RescisaoDireitos.h"
#include "Rescisoes.h"
#include "ViraMesTela.h"

#include "data/Dados.h"
#include "payroll/FuncCalc.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasEvents()
{
    registerScreenOnce(QStringLiteral("TFR_Rescisoes"), [](QWidget *p) -> QDialog * { return new TFR_Rescisoes(p); });
    registerScreenOnce(QStringLiteral("TFR_RescisaoDireitos"),
                       [](QWidget *p) -> QDialog * { return new TFR_RescisaoDireitos(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_CalcDecimo"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcDecimo(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_ViraMes"), [](QWidget *p) -> QDialog * { return new TFR_ViraMes(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_CalcFixos"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcFixos(*DMDados, p); });
}

} // namespace zuzaz
