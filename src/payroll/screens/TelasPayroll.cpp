#include "TelasPayroll.h"

#include "CalcZuzaz.h"
#include "CntAfastamentos.h"
#include "ExtraInd.h"
#include "GerarRDE.h"
#include "LancRde.h"
#include "Horarios.h"

#include "data/Dados.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasPayroll()
{
    registerScreenOnce(QStringLiteral("TFR_Horarios"), [](QWidget *p) -> QDialog * { return new TFR_Horarios(p); });
    registerScreenOnce(QStringLiteral("TFR_CalcZuzaz"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcZuzaz(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_CntAfastamentos"),
                       [](QWidget *p) -> QDialog * { return new TFR_CntAfastamentos(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_LancRde"),
                       [](QWidget *p) -> QDialog * { return new TFR_LancRde(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_GerarRDE"),
                       [](QWidget *p) -> QDialog * { return new TFR_GerarRDE(*DMDados, p); });
    // the current employee of the shared employee dataset (the termination screen's)
    registerScreenOnce(QStringLiteral("TFR_ExtraInd"), [](QWidget *p) -> QDialog * {
        ClientDataSet &f = *DMDados->CDS_Funcionarios;
        const bool ha = f.active() && !f.isEmpty();
        return new TFR_ExtraInd(*DMDados, ha ? int(f.fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0,
                                ha ? f.fieldByName(QStringLiteral("NOME")).asString().trimmed() : QString(), p);
    });
}

} // namespace zuzaz
