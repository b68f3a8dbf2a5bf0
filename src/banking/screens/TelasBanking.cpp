#include "TelasBanking.h"

#include "Bancos.h"
#include "CadLotes.h"
#include "PagTec.h"
#include "PlanoSaude.h"
#include "VTransp.h"

#include "data/Dados.h"
#include "data/Dados1.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasBanking()
{
    registerScreenOnce(QStringLiteral("TFR_Bancos"), [](QWidget *p) -> QDialog * { return new TFR_Bancos(p); });
    registerScreenOnce(QStringLiteral("TFR_CadLotes"), [](QWidget *p) -> QDialog * { return new TFR_CadLotes(p); });
    registerScreenOnce(QStringLiteral("TFR_PlanoSaude"), [](QWidget *p) -> QDialog * {
        if (!DadosTerc || !DMDados)
            return nullptr;
        return new TFR_PlanoSaude(DadosTerc->PlanoSaudeCDS, DMDados->CDS_TabRde, p);
    });
    registerScreenOnce(QStringLiteral("TFR_PagTec"), [](QWidget *p) -> QDialog * {
        if (!DMDados || !DMdados1)
            return nullptr;
        return new TFR_PagTec(&DMDados->TOLV.connection(), DMdados1->TerceiosCDS, p);
    });
    registerScreenOnce(QStringLiteral("TFR_VTransp"), [](QWidget *p) -> QDialog * {
        if (!DMDados)
            return nullptr;
        return new TFR_VTransp(*DMDados, p);
    });
}

} // namespace zuzaz
