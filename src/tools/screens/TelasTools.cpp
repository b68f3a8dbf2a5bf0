#include "TelasTools.h"

#include "Ajudas.h"
#include "Suporte.h"

#include "data/Dados.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasTools()
{
    registerScreenOnce(QStringLiteral("TFR_Ajudas"), [](QWidget *p) -> QDialog * {
        return new TFR_Ajudas(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Suporte"), [](QWidget *p) -> QDialog * {
        return new TFR_Suporte(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
}

} // namespace zuzaz
