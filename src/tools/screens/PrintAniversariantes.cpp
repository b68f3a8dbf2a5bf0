/*
 * Builds the two printed birthday lists, one grouped by day with pictures and one as a plain table
 * with a line per employee. Each constructor creates a Report that belongs to the new object, ties
 * it to the caller's birthday dataset, and has cabecalho add the page header before its own bands
 * follow. The report title and the page title come from the same function, so they agree. The
 * picture callback reads the dataset while the report is printing, so the dataset has to outlive
 * the construction.
 */
#include "PrintAniversariantes.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "platform/system/PathMapper.h"

#include <QFileInfo>

namespace zuzaz {

#define S QStringLiteral

using namespace report;

QString TituloAniversariantes(const QString &nomeMes)
{
    return S("ANIVERSARIANTES DO MÊS: ") + nomeMes.trimmed();
}

namespace {

// The height legendas reserves the caption strip under the page title: 0 for the grouped list,
// which labels its values inside the bands, and 5 for the table, which adds captions to the
// returned header. A null empresa becomes a null company source instead of being looked up in the
// report.
StandardPageHeader cabecalho(Report &r, ClientDataSet *empresa, const QString &nomeMes, double legendas)
{
    StandardHeaderOptions o;
    o.title = TituloAniversariantes(nomeMes);
    o.company = empresa ? r.source(empresa) : nullptr;
    o.referenceLines = 0;
    o.captionHeight = legendas;
    return addStandardPageHeader(r, o);
}

} // namespace

TFR_PrintAniversariantes::TFR_PrintAniversariantes(ClientDataSet *aniversario, ClientDataSet *empresa,
                                                   const QString &nomeMes, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintAniversariantes"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(TituloAniversariantes(nomeMes));
    RLReport1->setDataSource(aniversario);
    ReportSource *src = RLReport1->source(aniversario);
    cabecalho(*RLReport1, empresa, nomeMes, 0);

    // Grouping follows the value of DIA from row to row, so the rows must come in day order or a
    // day would get more than one heading.
    RLGroup1 = RLReport1->addGroup(S("DIA"), S("RLGroup1"));
    RLBand2 = RLGroup1->addBand(btHeader, 9, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 11, true);
    RLBand2->addLabel(S("RLLabel1"), {0, 2, 60, 6}, S("Aniversariantes Do Dia:"));
    RLBand2->addDBText(S("RLDBText1"), {62, 2, 20, 6}, src, S("DIA"));
    RLBand2->addHLine(S("RLDraw1"), 0, 8.5, 180);

    // The 32 mm height holds the picture, which runs from 1 to 31 mm, and the rule at 31.5 mm.
    RLBand3 = RLGroup1->addBand(btDetail, 32, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 10);
    RLImage1 = RLBand3->addPicture(S("RLImage1"), {2, 1, 24, 30});
    // Each employee's own picture; none when the employee has none or the file is gone.
    RLImage1->setBeforePrint([this, src](Element *, bool &printIt) {
        const QString foto = src->value(S("LOCAL_FOTO")).toString().trimmed();
        const QString arquivo = foto.isEmpty() ? QString() : paths::mapPath(foto);
        // The picture prints only if a path is stored and the mapped file exists at that moment.
        printIt = !arquivo.isEmpty() && QFileInfo::exists(arquivo);
        // The name is cleared when nothing prints, so the previous employee's picture is not kept
        // on this one.
        RLImage1->setFileName(printIt ? arquivo : QString());
    });
    RLBand3->addLabel(S("RLLabel2"), {30, 8, 16, 5}, S("Nome:"));
    RLBand3->addDBText(S("RLDBText2"), {47, 8, 133, 5}, src, S("NOME"));
    RLBand3->addLabel(S("RLLabel3"), {30, 15, 16, 5}, S("Setor:"));
    RLBand3->addDBText(S("RLDBText3"), {47, 15, 133, 5}, src, S("NOMESETOR"));
    RLBand3->addHLine(S("RLDraw2"), 30, 31.5, 150, 0.1);
}

TFR_PrintAniversariantes2::TFR_PrintAniversariantes2(ClientDataSet *aniversario, ClientDataSet *empresa,
                                                     const QString &nomeMes, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintAniversariantes2"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(TituloAniversariantes(nomeMes));
    RLReport1->setDataSource(aniversario);
    ReportSource *src = RLReport1->source(aniversario);
    // Captions and detail fields share the same left edges and widths (0/12, 16/90, 108/72, ending
    // at 180 mm); move a column in both places.
    StandardPageHeader cab = cabecalho(*RLReport1, empresa, nomeMes, 5);
    cab.addCaption(S("RLLabel1"), 0, 12, S("Dia"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(S("RLLabel2"), 16, 90, S("Nome"));
    cab.addCaption(S("RLLabel3"), 108, 72, S("Setor"));

    RLBand2 = RLReport1->addBand(btDetail, 5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 9);
    RLBand2->addDBText(S("RLDBText1"), {0, 0, 12, 5}, src, S("DIA"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RLBand2->addDBText(S("RLDBText2"), {16, 0, 90, 5}, src, S("NOME"));
    RLBand2->addDBText(S("RLDBText3"), {108, 0, 72, 5}, src, S("NOMESETOR"));
}

} // namespace zuzaz
