#include "TelasEsocial.h"

#include "GerarEsocial.h"
#include "TabelasESocial.h"

#include "data/Dados.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasEsocial()
{
    registerScreenOnce(QStringLiteral("TFR_GerarEsocial"), [](QWidget *p) -> QDialog * { return new TFR_GerarEsocial(p); });
    registerScreenOnce(QStringLiteral("TFR_EsocialTab"), [](QWidget *p) -> QDialog * {
        return new TFR_EsocialTab(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
}

} // namespace zuzaz
