/*
 * Builds payment summaries of earnings and deductions per item, by sector or by batch. Both
 * layouts share a helper that creates the report and another that places the four column captions.
 * The sector report groups its rows, gives each sector its own page and can add a line of bases
 * from a second dataset. The batch report is a flat list with one totals band, and its layout
 * serves two classes that differ only in their object name. Labels left empty here are exposed as
 * public members for the caller to fill in before printing.
 */
#include "PrintResumosSetorLote.h"

#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";
const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;

// The captions shared by both summaries: code, description, earnings and deductions.
void legendas(StandardPageHeader &cab)
{
    // These positions and widths are matched by the detail and totals bands of both reports, so a
    // column has to be moved in all of them.
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 20, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 21, 95, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 117, 35, QString::fromUtf8("REMUNERAÇÃO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel6"), 155, 35, QStringLiteral("DESCONTOS"), Direita);
}

// Creates the report under `dono` and binds its main dataset. The header is left to the caller,
// because the two reports ask for a different number of reference lines.
Report *novoRelatorio(QObject *dono, ClientDataSet *dados, const QString &titulo)
{
    auto *r = new Report(dono);
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(dados);
    return r;
}

} // namespace

// `empresa` and `bases` may both be null. Without `bases` the footer is shorter and its two extra
// labels are hidden.
TFR_PrintResSet::TFR_PrintResSet(ClientDataSet *itens, ClientDataSet *empresa, ClientDataSet *bases, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResSet"));
    const QString titulo = QStringLiteral("RESUMO DE PAGAMENTO POR SETOR");
    RLReport1 = novoRelatorio(this, itens, titulo);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    legendas(cab);
    ReportSource *src = RLReport1->source(itens);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODSET"), QStringLiteral("RLGroup1"));
    // Breaking the page after each group puts the next sector on a new page.
    RLGroup1->setPageBreaking(pbAfterPrint);
    Band *cabSetor = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabSetor->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSetor, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "CODSET")});
    // Replaces the bound code with code and name from the current row, so "12" and "OBRAS" print
    // as "12 - OBRAS". The element must already exist, hence the `poe` call first.
    elemento<DBText>(cabSetor, QStringLiteral("RLDBText1"))->setBeforePrint([src](Element *, QString &text, bool &) {
        text = src->value(QStringLiteral("CODSET")).toString().trimmed() + QStringLiteral(" - ")
            + src->value(QStringLiteral("NOMESETOR")).toString().trimmed();
    });
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 20, 4.5}, "CODRDE"), campo("RLDBText3", {21, 0, 95, 4.5}, "DESCRICAO"),
                     mascara(campo("RLDBText4", {117, 0, 35, 4.5}, "REMMUN", Dir), Valor),
                     mascara(campo("RLDBText5", {155, 0, 35, 4.5}, "DESCTO", Dir), Valor)});

    // The height follows the last visible line. The bases sit at 23.5 and are 4.5 high, ending at
    // 28 inside 29; without them the net line ends at 10.5 inside 12.
    Band *totais = RLGroup1->addBand(btSummary, bases ? 29 : 12, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), 8, true);
    poe(totais, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel7", {21, 1.2, 95, 4.5}, "TOTAIS"),
                      mascara(soma("RLDBResult1", {117, 1.2, 35, 4.5}, "REMMUN"), Valor),
                      mascara(soma("RLDBResult2", {155, 1.2, 35, 4.5}, "DESCTO"), Valor),
                      texto("RLLabel8", {21, 6, 95, 4.5}, "LÍQUIDO"),
                      mascara(formula("RLDBResult3", {155, 6, 35, 4.5}, "SUM(REMMUN)-SUM(DESCTO)"), Valor),
                      texto("RLLabel10", {0, 13, 190, 4.5}, ""), texto("RLLabel9", {0, 18.5, 190, 4.5}, "")});
    RLLabel9 = elemento<Label>(totais, QStringLiteral("RLLabel9"));
    RLLabel10 = elemento<Label>(totais, QStringLiteral("RLLabel10"));
    if (bases) {
        ReportSource *b = RLReport1->source(bases);
        // Under the ends of the captions the caller writes in RLLabel9, in a fixed-pitch font.
        RLLabel9->setFont(QStringLiteral("Courier New"), 8, true);
        // These fields read from `b`, not from the items. Being right-aligned, what counts is
        // where each box ends: 33.9, 61, 93.1, 125.3, 155.8 and 182.9. Changing the font or the
        // spacing of the caller's captions means moving them again.
        poe(totais, b, {mascara(campo("RLDBText6", {5.9, 23.5, 28, 4.5}, "BEMP", Dir), Valor),
                        mascara(campo("RLDBText7", {33, 23.5, 28, 4.5}, "BINSS", Dir), Valor),
                        mascara(campo("RLDBText8", {65.1, 23.5, 28, 4.5}, "BFGTS", Dir), Valor),
                        mascara(campo("RLDBText9", {97.3, 23.5, 28, 4.5}, "SMAT", Dir), Valor),
                        mascara(campo("RLDBText10", {127.8, 23.5, 28, 4.5}, "SFAM", Dir), Valor),
                        mascara(campo("RLDBText11", {154.9, 23.5, 28, 4.5}, "VLINSS", Dir), Valor)});
    } else {
        // At 13 and 18.5 the labels would lie below the end of the 12-high band.
        RLLabel9->setVisible(false);
        RLLabel10->setVisible(false);
    }
}

TFR_PrintResLote::TFR_PrintResLote(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : TFR_PrintResLote(itens, empresa, "FR_PrintResLote", owner)
{
}

// Does the whole layout for both batch classes; `nome` only sets the object name. A change here
// therefore shows up in the complementary summary too.
TFR_PrintResLote::TFR_PrintResLote(ClientDataSet *itens, ClientDataSet *empresa, const char *nome, QObject *owner)
    : QObject(owner)
{
    setObjectName(QString::fromLatin1(nome));
    const QString titulo = QStringLiteral("RESUMO DE PAGAMENTO POR LOTE");
    RLReport1 = novoRelatorio(this, itens, titulo);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    // The second line is needed because `cab.reference2` is taken and used below without a check.
    opcoes.referenceLines = 2;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel2 = cab.reference1;
    RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
    legendas(cab);
    ReportSource *src = RLReport1->source(itens);

    // The batch and its employees and net, on the second reference line.
    RLLabel7 = cab.reference2;
    RLLabel7->setObjectName(QStringLiteral("RLLabel7"));
    const QRectF linha2 = RLLabel7->geometry();
    RLLabel7->setGeometry(linha2.left(), linha2.top(), 45, linha2.height());
    RLLabel8 = cab.band->addLabel(QStringLiteral("RLLabel8"),
                                  QRectF(linha2.left() + 46, linha2.top(), linha2.width() - 46, linha2.height()), QString());
    RLLabel8->setFont(QStringLiteral("Arial"), 9);

    // The bands hang directly on the report, with no group, so the sums below run over all items
    // of the batch.
    Band *detalhe = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText1", {0, 0, 20, 4.5}, "COD"), campo("RLDBText2", {21, 0, 95, 4.5}, "DESCRICAO"),
                     mascara(campo("RLDBText3", {117, 0, 35, 4.5}, "VALREM", Dir), Valor),
                     mascara(campo("RLDBText4", {155, 0, 35, 4.5}, "VALDES", Dir), Valor)});
    Band *totais = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), 8, true);
    poe(totais, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel9", {21, 1.5, 95, 4.5}, "TOTAIS"),
                      mascara(soma("RLDBResult1", {117, 1.5, 35, 4.5}, "VALREM"), Valor),
                      mascara(soma("RLDBResult2", {155, 1.5, 35, 4.5}, "VALDES"), Valor)});
}

TFR_PrintResLotComp::TFR_PrintResLotComp(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : TFR_PrintResLote(itens, empresa, "FR_PrintResLotComp", owner)
{
}

} // namespace zuzaz
