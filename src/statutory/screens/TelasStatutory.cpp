#include "TelasStatutory.h"

#include "CAGED.h"
#include "GRRF.h"
#include "ImpExp.h"
#include "Manad.h"
#include "SalCont.h"
#include "Sefip.h"
#include "Siga.h"
#include "Siope.h"

#include "data/Dados.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasStatutory()
{
    registerScreenOnce(QStringLiteral("TFR_CAGED"), [](QWidget *p) -> QDialog * {
        return new TFR_CAGED(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_GRRF"), [](QWidget *p) -> QDialog * {
        return new TFR_GRRF(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Manad"), [](QWidget *p) -> QDialog * {
        return new TFR_Manad(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Siga"), [](QWidget *p) -> QDialog * {
        return new TFR_Siga(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_SIOPE"), [](QWidget *p) -> QDialog * {
        return new TFR_SIOPE(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Sefip"), [](QWidget *p) -> QDialog * {
        return new TFR_Sefip(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    // No menu opens the pick list: it is reached by name only.
    registerScreenOnce(QStringLiteral("TFR_ImpExp"), [](QWidget *p) -> QDialog * { return new TFR_ImpExp(p); });
    registerScreenOnce(QStringLiteral("TFR_SalCont"), [](QWidget *p) -> QDialog * {
        return new TFR_SalCont(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
}

} // namespace zuzaz
