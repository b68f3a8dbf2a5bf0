#include "TelasTools.h"

#include "Ajudas.h"
#include "AtzSistema.h"
#include "CompSetor.h"
#include "GED.h"
#include "IntDosWin.h"
#include "Importa.h"
#include "MalaDireta.h"
#include "Rotinas.h"
#include "Suporte.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"


namespace zuzaz {

void registraTelasTools()
{
    registerScreenOnce(QStringLiteral("TFR_Ajudas"), [](QWidget *p) -> QDialog * {
        return new TFR_Ajudas(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Suporte"), [](QWidget *p) -> QDialog * {
        return new TFR_Suporte(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_MalaDireta"), [](QWidget *p) -> QDialog * {
        return new TFR_MalaDireta(DMRelat, DMDados, p);
    });
    registerScreenOnce(QStringLiteral("TFR_CompSetor"), [](QWidget *p) -> QDialog * {
        return new TFR_CompSetor(DMDados ? &DMDados->TOLV.connection() : nullptr,
                                 DMDados ? DMDados->CDS_Empresa : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Rotinas"), [](QWidget *p) -> QDialog * {
        return new TFR_Rotinas(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_IntDosWin"), [](QWidget *p) -> QDialog * {
        return new TFR_IntDosWin(DMDados ? &DMDados->TOLV.connection() : nullptr, sessao().CodEmpresa, p);
    });
    registerScreenOnce(QStringLiteral("TFR_Importa"), [](QWidget *p) -> QDialog * {
        return new TFR_Importa(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_AtzSistema"), [](QWidget *p) -> QDialog * {
        return new TFR_AtzSistema(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    registerScreenOnce(QStringLiteral("TFR_GED"), [](QWidget *p) -> QDialog * {
        return new TFR_GED(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
}

} // namespace zuzaz
