#include "PrintCredFer.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintCredFer::TFR_PrintCredFer(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
#define S QStringLiteral
    setObjectName(S("FR_PrintCredFer"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Férias Para Credito Em Conta"));
    RLReport1->setDataSource(lista);
    RLReport1->setPageSetup(PageSetup::a4());
    ReportSource *src = RLReport1->source(lista);

    StandardHeaderOptions opcoes;
    opcoes.title = S("RELAÇÃO DE FÉRIAS  PARA CREDITO EM CONTA ");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel1 = cab.reference1;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(S("RLLabel2"), 0, 14, S("CÓDIGO"));
    cab.addCaption(S("RLLabel3"), 15, 70, S("NOME"));
    cab.addCaption(S("RLLabel4"), 86, 25, S("CPF"));
    cab.addCaption(S("RLLabel5"), 112, 30, S("CONTA"));
    cab.addCaption(S("RLLabel6"), 143, 22, S("LIQUIDO"), direita);
    cab.addCaption(S("RLLabel7"), 167, 12, S("AG"));
    cab.addCaption(S("RLLabel8"), 180, 10, S("BANCO"));

    RLBand2 = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8);
    poe(RLBand2, src,
        {
            campo("RLDBText1", {0, 0, 14, 4.5}, "MATFUN"),
            campo("RLDBText2", {15, 0, 70, 4.5}, "NOME"),
            campo("RLDBText3", {86, 0, 25, 4.5}, "CPF"),
            campo("RLDBText4", {112, 0, 30, 4.5}, "CONTA"),
            mascara(campo("RLDBText5", {143, 0, 22, 4.5}, "LIQUIDO", Dir), "#,##0.00"),
            campo("RLDBText6", {167, 0, 12, 4.5}, "AGENCIA"),
            campo("RLDBText7", {180, 0, 10, 4.5}, "BANCO"),
        });
    // The account with its check digit.
    if (auto *conta = elemento<DBText>(RLBand2, S("RLDBText4")))
        conta->setBeforePrint([src](Element *, QString &text, bool &) {
            text = src->value(S("CONTA")).toString().trimmed() + S("-") + src->value(S("DVCTA")).toString().trimmed();
        });

    RLBand3 = RLReport1->addBand(btSummary, 8, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8, true);
    poe(RLBand3, src,
        {
            linha("RLDraw1", 0, 0.5, 190),
            texto("RLLabel9", {15, 2, 40, 4.5}, "TOTAL"),
            mascara(soma("RLDBResult1", {130, 2, 35, 4.5}, "LIQUIDO"), "#,##0.00"),
        });
#undef S
}

} // namespace zuzaz
