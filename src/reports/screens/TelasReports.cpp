#include "TelasReports.h"

#include "PrintCCheque.h"
#include "PrintConferencia.h"
#include "PrintSetores.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "esocial/DMDados2.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasReports()
{
    // The pay-slip PDF list of the web publication, when that module holds it.
    registerScreenOnce(QStringLiteral("TFR_RelZuzaz"), [](QWidget *p) -> QDialog * {
        return new TFR_RelZuzaz(Dados2 ? Dados2->dataSet(QStringLiteral("CCPDF_CDS")) : nullptr, p);
    });
    // The sector table of the sector register ("Imprimir"): previews its print list
    // ("ImpSet_CDS") and frees the form.
    registerActionOnce(QStringLiteral("TFR_PrintSetores"), [](QWidget *, const QVariantMap &args) -> QVariant {
        auto *setores = qobject_cast<ClientDataSet *>(args.value(QStringLiteral("ImpSet_CDS")).value<QObject *>());
        TFR_PrintSetores form(setores, DMDados ? DMDados->CDS_Empresa : nullptr,
                              DMDados ? &DMDados->TOLV.connection() : nullptr);
        form.RLReport1->preview();
        return true;
    });
    // The calculation screen's previews, conference sheets and comparisons.
    registraFormsConferencia();
}

} // namespace zuzaz
