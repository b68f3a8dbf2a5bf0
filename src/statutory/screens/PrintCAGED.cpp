/*
 * Lays out the printed list of CAGED movements: the constructor builds the whole report, with a
 * page header, its column captions and one detail band, and leaves the printing to the caller. The
 * rows are read straight from the caller's movimentos, not copied, so that dataset has to outlive
 * the report. Captions and fields are placed at the same left edges and widths, so a change to one
 * needs the same change in the other.
 */
#include "PrintCAGED.h"

#include "statutory/ArquivoCAGED.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

#define S QStringLiteral

TFR_PrintCAGED::TFR_PrintCAGED(ClientDataSet *movimentos, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintCAGED"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("CAGED"));
    RLReport1->setDataSource(movimentos);
    ReportSource *src = RLReport1->source(movimentos);

    StandardHeaderOptions opcoes;
    opcoes.title = S("Cadastro Geral de Empreagdos e Desempregados - CAGED");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel1 = cab.reference1;
    RLLabel1->setObjectName(S("RLLabel1"));
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    cab.addCaption(S("RLLabel2"), 0, 15, S("CÓDIGO"));
    cab.addCaption(S("RLLabel3"), 16, 94, S("NOME DO FUNCIONÁRIO"));
    cab.addCaption(S("RLLabel4"), 112, 22, S("ADMISSÃO"), centro);
    cab.addCaption(S("RLLabel5"), 135, 22, S("SAÍDA"), centro);
    cab.addCaption(S("RLLabel6"), 158, 32, S("TIPO DE MOVIMENTO"), centro);

    RLBand2 = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8);
    poe(RLBand2, src, {
        campo("RLDBText1", {0, 0, 15, 4.5}, "CODIGO"),
        campo("RLDBText2", {16, 0, 94, 4.5}, "NOME"),
        campo("RLDBText3", {112, 0, 22, 4.5}, "ADMISSAO", Centro),
        campo("RLDBText4", {135, 0, 22, 4.5}, "DESLIG", Centro),
        campo("RLDBText5", {158, 0, 32, 4.5}, "CADGED_OCO", Centro),
    });
    // The movement type the file declares: an admission row has no occurrence's code
    // and declares its admission type's.
    elemento<DBText>(RLBand2, S("RLDBText5"))->setBeforePrint([src](Element *, QString &t, bool &) {
        // Runs as each movement prints, after the constructor has returned, hence src captured by
        // value. The text bound to CADGED_OCO is discarded: t gets what TipoMovimentoCAGED makes
        // of the row's two codes.
        MovimentoCAGED m;
        m.cagedOcorrencia = src->value(S("CADGED_OCO")).toString();
        m.cagedAdmissao = src->value(S("CAGED_ADM")).toString();
        t = TipoMovimentoCAGED(m);
    });
}

} // namespace zuzaz
