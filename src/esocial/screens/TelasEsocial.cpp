#include "TelasEsocial.h"

#include "CadMed.h"
#include "GerarEsocial.h"
#include "TabelasESocial.h"

#include "data/Dados.h"
#include "esocial/DMDados2.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasEsocial()
{
    registerScreenOnce(QStringLiteral("TFR_GerarEsocial"), [](QWidget *p) -> QDialog * { return new TFR_GerarEsocial(p); });
    registerScreenOnce(QStringLiteral("TFR_EsocialTab"), [](QWidget *p) -> QDialog * {
        return new TFR_EsocialTab(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_CadMed"), [](QWidget *p) -> QDialog * { return new TFR_CadMed(Dados2, p); });
}

} // namespace zuzaz
