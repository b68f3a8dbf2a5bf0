#include "TelasReports.h"

#include "PrintCCheque.h"
#include "PrintListasValores.h"
#include "PrintSetores.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "esocial/DMDados2.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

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
    // The food-basket signature lists of the main menu over TDMRelat.CDS_Cesta as the menu
    // opened and ordered it; "titulo": the heading.
    for (const bool porSetor : {false, true}) {
        const QString nome = porSetor ? QStringLiteral("TFR_PrintCestaBasicaSetor") : QStringLiteral("TFR_PrintCestaBasica");
        registerActionOnce(nome, [porSetor](QWidget *, const QVariantMap &args) -> QVariant {
            if (!DMRelat || !DMDados)
                return {};
            TFR_PrintCestaBasica form(DMRelat->CDS_Cesta, DMDados->CDS_Empresa, porSetor);
            form.RLLabel1->setCaption(args.value(QStringLiteral("titulo")).toString());
            form.RLReport1->preview();
            return true;
        });
    }
}

} // namespace zuzaz
