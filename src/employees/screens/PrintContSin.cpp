#include "PrintContSin.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

namespace {
const QString mascaraValor = QStringLiteral("#,##0.00");
}

TFR_PrintContSin::TFR_PrintContSin(ClientDataSet *contrib, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(QStringLiteral("FR_PrintContSin"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("Mensalidade Sindical"));
    RLReport1->setDataSource(contrib);
    ReportSource *src = RLReport1->source(contrib);

    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral("Mensalidade Sindical");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel1 = cab.title;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 12, QStringLiteral("SEQ"));
    cab.addCaption(QStringLiteral("RLLabel3"), 13, 18, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 32, 80, QStringLiteral("NOME DO FUNCIONÁRIO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 113, 24, QStringLiteral("CTPS"));
    cab.addCaption(QStringLiteral("RLLabel6"), 138, 16, QStringLiteral("SÉRIE"));
    cab.addCaption(QStringLiteral("RLLabel7"), 155, 35, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CNPJ"), QStringLiteral("RLGroup1"));
    RLGroup1->setPageBreaking(pbBeforePrint);   // each union on its own page
    RLBand2 = RLGroup1->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    RLBand2->setFont(QStringLiteral("Arial"), 9, true);
    RLBand2->setBeforePrint([this](Band *, bool &) { m_seq = 0; });
    RLBand2->addDBText(QStringLiteral("RLDBText1"), {0, 1, 40, 5}, src, QStringLiteral("CNPJ"));
    RLBand2->addDBText(QStringLiteral("RLDBText2"), {42, 1, 148, 5}, src, QStringLiteral("SINDICATO"));

    RLBand3 = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    RLBand3->setFont(QStringLiteral("Arial"), 8);
    // The members are numbered from 1 in each union.
    RLBand3->addDBText(QStringLiteral("RLDBText3"), {0, 0, 12, 4.5}, src, QStringLiteral("MATFUN"))
        ->setBeforePrint([this](Element *, QString &text, bool &) { text = QString::number(++m_seq); });
    RLBand3->addDBText(QStringLiteral("RLDBText4"), {13, 0, 18, 4.5}, src, QStringLiteral("MATFUN"));
    RLBand3->addDBText(QStringLiteral("RLDBText5"), {32, 0, 80, 4.5}, src, QStringLiteral("NOME"));
    RLBand3->addDBText(QStringLiteral("RLDBText6"), {113, 0, 24, 4.5}, src, QStringLiteral("CTPS"));
    RLBand3->addDBText(QStringLiteral("RLDBText7"), {138, 0, 16, 4.5}, src, QStringLiteral("SERIE"));
    RLBand3->addDBText(QStringLiteral("RLDBText8"), {155, 0, 35, 4.5}, src, QStringLiteral("VALOR"),
                       Qt::AlignRight | Qt::AlignVCenter)
        ->setDisplayMask(mascaraValor);

    RLBand4 = RLGroup1->addBand(btSummary, 6, QStringLiteral("RLBand4"));
    RLBand4->setFont(QStringLiteral("Arial"), 8, true);
    RLBand4->addHLine(QStringLiteral("RLDraw1"), 113, 0.5, 77);
    RLBand4->addLabel(QStringLiteral("RLLabel8"), {113, 1, 40, 4.5}, QStringLiteral("TOTAL"));
    RLBand4->addDBResult(QStringLiteral("RLDBResult1"), {155, 1, 35, 4.5}, src, QStringLiteral("VALOR"))
        ->setDisplayMask(mascaraValor);

    RLBand5 = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand5"));
    RLBand5->setFont(QStringLiteral("Arial"), 9, true);
    RLBand5->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 190);
    RLBand5->addLabel(QStringLiteral("RLLabel9"), {113, 1.5, 40, 5}, QStringLiteral("TOTAL"));
    RLBand5->addDBResult(QStringLiteral("RLDBResult2"), {155, 1.5, 35, 5}, src, QStringLiteral("VALOR"))
        ->setDisplayMask(mascaraValor);
}

} // namespace zuzaz
