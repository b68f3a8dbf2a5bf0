/*
 * Lays out the yearly sector comparison on landscape A4, with secretariat groups, department
 * groups inside them and one line per sector. Captions and detail fields are generated from the
 * same list of column names and the same width constants, which keeps the amounts under their
 * months. The report only reads the dataset, so the grouping depends on the order in which the
 * caller sorted the rows.
 */
#include "PrintCompSetores.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "tools/ComparativoSetores.h"

namespace zuzaz {

#define S QStringLiteral

using namespace report;

namespace {

// Columns of a sector line (mm, on a landscape A4 with 10 mm margins).
constexpr double LarguraCodigo = 20;
constexpr double LarguraSetor = 50;
constexpr double LarguraValor = 15.9;
// Values start at 20 + 50 + 1 = 71 mm, and column i at 71 + i * 15.9, so the third month starts at
// 102.8 mm.
constexpr double InicioValores = LarguraCodigo + LarguraSetor + 1;

} // namespace

TFR_PrintCompSetores::TFR_PrintCompSetores(ClientDataSet *setores, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintCompSetores"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA"));
    RLReport1->setDataSource(setores);
    // The month columns need the long side of the sheet; they would run past the 190 mm a portrait
    // page leaves between its margins.
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    ReportSource *src = RLReport1->source(setores);

    StandardHeaderOptions o;
    o.title = S("ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA");
    o.company = empresa ? RLReport1->source(empresa) : nullptr;
    o.referenceLines = 0;
    o.captionHeight = 5;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, o);
    cab.addCaption(S("RLLabel1"), 0, LarguraCodigo, S("SETOR"));
    cab.addCaption(S("RLLabel2"), LarguraCodigo + 1, LarguraSetor - 1, S("NOME"));
    const QStringList &meses = ColunasMesesComparativo();
    // Each entry is both the printed caption and the name of the field read below, so every name
    // here must exist in setores, including TOT for the year's total.
    const QStringList colunas = meses + QStringList{S("TOT")};
    // Element names count from 1 while the position counts from 0: RLLabelMes1 sits at 71 mm. The
    // 0.5 mm taken off the width keeps neighbouring amounts apart.
    for (int i = 0; i < colunas.size(); ++i)
        cab.addCaption(S("RLLabelMes%1").arg(i + 1), InicioValores + i * LarguraValor, LarguraValor - 0.5,
                       colunas[i], Qt::AlignRight | Qt::AlignVCenter);

    RLGroup1 = RLReport1->addGroup(S("CODSEC"), S("RLGroup1"));
    RLBand2 = RLGroup1->addBand(btHeader, 7, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 9, true);
    RLBand2->addLabel(S("RLLabel3"), {0, 1, 26, 5}, S("SECRETARIA"));
    RLBand2->addDBText(S("RLDBText1"), {27, 1, 10, 5}, src, S("CODSEC"));
    RLBand2->addDBText(S("RLDBText2"), {38, 1, 200, 5}, src, S("NOMSEC"));

    // The department group is created inside the secretariat group, and the sector band inside the
    // department group, so the headings nest in the order CODSEC, CODDEP, sector. Rows not sorted
    // that way would repeat headings.
    RLGroup2 = RLGroup1->addGroup(S("CODDEP"), S("RLGroup2"));
    RLBand3 = RLGroup2->addBand(btHeader, 6.5, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8, true);
    RLBand3->addLabel(S("RLLabel4"), {6, 0.5, 30, 5}, S("DEPARTAMENTO"));
    RLBand3->addDBText(S("RLDBText3"), {37, 0.5, 16, 5}, src, S("CODDEP"));
    RLBand3->addDBText(S("RLDBText4"), {54, 0.5, 180, 5}, src, S("NOMDEP"));
    RLBand3->addHLine(S("RLDraw1"), 6, 6, 271, 0.1);

    RLBand4 = RLGroup2->addBand(btDetail, 4.5, S("RLBand4"));
    RLBand4->setFont(S("Arial"), 7);
    RLBand4->addDBText(S("RLDBText5"), {0, 0, LarguraCodigo, 4.5}, src, S("CODIGO"));
    RLBand4->addDBText(S("RLDBText6"), {LarguraCodigo + 1, 0, LarguraSetor - 1, 4.5}, src, S("SETOR"));
    for (int i = 0; i < colunas.size(); ++i)
        RLBand4->addDBText(S("RLDBTextMes%1").arg(i + 1), {InicioValores + i * LarguraValor, 0, LarguraValor - 0.5, 4.5},
                           src, colunas[i], Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace zuzaz
