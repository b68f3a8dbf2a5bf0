/*
 * Builds three general payment summaries: by type, by contract type, and one without groups. A
 * shared helper creates the report with its page header and hands the header and the reference
 * label back to the constructor. The first and the last summary also share their captions, detail
 * line and totals block, which include the INSS, FGTS and IRRF flags and a net amount. The
 * contract type summary has no flags and no net, so it lays out its own wider columns. In each
 * constructor the header has to exist before captions are added to it.
 */
#include "PrintResumosTipo.h"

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

// Returns the report and fills two further results through references: `referencia`, which is the
// caller's RLLabel2 member, and `cab`, which starts out default-constructed and is needed
// afterwards for the captions.
Report *novoRelatorio(QObject *dono, ClientDataSet *dados, ClientDataSet *empresa, const QString &titulo,
                      Label *&referencia, StandardPageHeader &cab)
{
    auto *r = new Report(dono);
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(dados);
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    // A null `empresa` is allowed and leaves the header without a company source.
    opcoes.company = empresa ? r->source(empresa) : nullptr;
    cab = addStandardPageHeader(*r, opcoes);
    referencia = cab.reference1;
    referencia->setObjectName(QStringLiteral("RLLabel2"));
    return r;
}

// The captions of the item summaries with the INSS, FGTS and IRRF flags.
void legendasComIncidencias(StandardPageHeader &cab)
{
    // Positions and widths here, in `linhaComIncidencias` and in `totaisComLiquido` describe the
    // same columns and must be kept in step.
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 15, 75, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 91, 10, QStringLiteral("INSS"));
    cab.addCaption(QStringLiteral("RLLabel6"), 102, 10, QStringLiteral("FGTS"));
    cab.addCaption(QStringLiteral("RLLabel7"), 113, 10, QStringLiteral("IRRF"));
    cab.addCaption(QStringLiteral("RLLabel8"), 124, 32, QString::fromUtf8("REMUNERAÇÃO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel9"), 158, 32, QStringLiteral("DESCONTOS"), Direita);
}

// Their line: code, description, the three flags, earnings and deductions.
void linhaComIncidencias(Band *detalhe, ReportSource *src)
{
    // Numbering starts at RLDBText2 because RLDBText1 is the group heading in the report by type.
    // The flags are printed as the dataset delivers them, without a mask.
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 14, 4.5}, "CODRDE"), campo("RLDBText3", {15, 0, 75, 4.5}, "DESCRICAO"),
                     campo("RLDBText4", {91, 0, 10, 4.5}, "INCINSS"), campo("RLDBText5", {102, 0, 10, 4.5}, "INCFGTS"),
                     campo("RLDBText6", {113, 0, 10, 4.5}, "INCIRRF"),
                     mascara(campo("RLDBText7", {124, 0, 32, 4.5}, "REM", Dir), Valor),
                     mascara(campo("RLDBText8", {158, 0, 32, 4.5}, "DESCTO", Dir), Valor)});
}

// A totals band: the caption, the sums of earnings and deductions and "Liquido..: " their
// difference; the elements are numbered n * 10 + 0..3.
void totaisComLiquido(Band *b, ReportSource *src, const char *rotulo, int n)
{
    // With `n` 1 this gives RLLabel10 and 11 and RLDBResult11 to 13; with 2, RLLabel20 and 21 and
    // RLDBResult21 to 23. A distinct `n` for each band keeps the names within a report apart.
    auto nome = [n](const char *base, int i) { return QByteArray(base) + QByteArray::number(n * 10 + i); };
    // Held in locals so that the pointers from `constData()` stay valid while `poe` creates the
    // elements.
    const QByteArray rotuloNome = nome("RLLabel", 0), liquidoNome = nome("RLLabel", 1);
    const QByteArray r1 = nome("RLDBResult", 1), r2 = nome("RLDBResult", 2), r3 = nome("RLDBResult", 3);
    poe(b, src, {texto(rotuloNome.constData(), {15, 1.2, 75, 4.5}, rotulo),
                 mascara(soma(r1.constData(), {124, 1.2, 32, 4.5}, "REM"), Valor),
                 mascara(soma(r2.constData(), {158, 1.2, 32, 4.5}, "DESCTO"), Valor),
                 texto(liquidoNome.constData(), {124, 6, 32, 4.5}, "Liquido..: ", Dir),
                 mascara(formula(r3.constData(), {158, 6, 32, 4.5}, "SUM(REM)-SUM(DESCTO)"), Valor)});
}

} // namespace

TFR_PrintResgerFol::TFR_PrintResgerFol(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResgerFol"));
    StandardPageHeader cab;
    RLReport1 = novoRelatorio(this, itens, empresa,
                              QString::fromUtf8("RESUMO GERAL ZUZAZ  DE PAGAMENTO (RESCISÕES NÃO INCLUSAS)"), RLLabel2, cab);
    legendasComIncidencias(cab);
    ReportSource *src = RLReport1->source(itens);

    // Rows are grouped by TIPO but headed by NOMETIPO, so the dataset has to supply both, with the
    // rows of one type together.
    RLGroup1 = RLReport1->addGroup(QStringLiteral("TIPO"), QStringLiteral("RLGroup1"));
    Band *cabTipo = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "NOMETIPO")});
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    linhaComIncidencias(detalhe, src);
    // Fixes `src` so that the two totals bands below differ only in band, caption and number.
    auto totais = [src](Band *b, const char *rotulo, int n) { totaisComLiquido(b, src, rotulo, n); };
    Band *totTipo = RLGroup1->addBand(btSummary, 11.5, QStringLiteral("RLBand4"));
    totTipo->setFont(QStringLiteral("Arial"), 8, true);
    totTipo->addHLine(QStringLiteral("RLDraw1"), 0, 0.5, 190);
    totais(totTipo, "TOTAL DO TIPO", 1);
    // Added to the report instead of the group, so the same block here sums all types.
    Band *totGeral = RLReport1->addBand(btSummary, 11.5, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    totGeral->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 190);
    totais(totGeral, "TOTAIL GERAL", 2);
}

// Reads its earnings from REMMUN, whereas the two summaries with flags read REM, so their datasets
// are not interchangeable.
TFR_PrintResTipo::TFR_PrintResTipo(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResTipo"));
    StandardPageHeader cab;
    RLReport1 = novoRelatorio(this, itens, empresa, QStringLiteral("RESUMO DA ZUZAZ DE PAGAMENTO POR TIPO CONTRATO "),
                              RLLabel2, cab);
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 15, 100, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 120, 34, QString::fromUtf8("REMUNERAÇÃO"), Direita);
    cab.addCaption(QStringLiteral("RLLabel6"), 156, 34, QStringLiteral("DESCONTOS"), Direita);
    ReportSource *src = RLReport1->source(itens);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODCON"), QStringLiteral("RLGroup1"));
    // Breaks the page before a group is printed, which separates the contract types by page.
    RLGroup1->setPageBreaking(pbBeforePrint);
    Band *cabTipo = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "CODCON")});
    // Prints code and name from the current row in place of the bound code: "3" and "TEMPORARIO"
    // become "3 - TEMPORARIO".
    elemento<DBText>(cabTipo, QStringLiteral("RLDBText1"))->setBeforePrint([src](Element *, QString &text, bool &) {
        text = src->value(QStringLiteral("CODCON")).toString().trimmed() + QStringLiteral(" - ")
            + src->value(QStringLiteral("NOMECON")).toString().trimmed();
    });
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 14, 4.5}, "CODRDE"), campo("RLDBText3", {15, 0, 100, 4.5}, "DESCRICAO"),
                     mascara(campo("RLDBText4", {120, 0, 34, 4.5}, "REMMUN", Dir), Valor),
                     mascara(campo("RLDBText5", {156, 0, 34, 4.5}, "DESCTO", Dir), Valor)});
    Band *sub = RLGroup1->addBand(btSummary, 6.5, QStringLiteral("RLBand4"));
    sub->setFont(QStringLiteral("Arial"), 8, true);
    poe(sub, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel7", {15, 1.2, 100, 4.5}, "SUB TOTAL"),
                   mascara(soma("RLDBResult1", {120, 1.2, 34, 4.5}, "REMMUN"), Valor),
                   mascara(soma("RLDBResult2", {156, 1.2, 34, 4.5}, "DESCTO"), Valor)});
    // Repeats the subtotal's two sums at report level, for all contract types together.
    Band *geral = RLReport1->addBand(btSummary, 7.5, QStringLiteral("RLBand5"));
    geral->setFont(QStringLiteral("Arial"), 9, true);
    poe(geral, src, {linha("RLDraw2", 0, 0.5, 190), texto("RLLabel8", {15, 1.5, 100, 5}, "TOTAL GERAL"),
                     mascara(soma("RLDBResult3", {120, 1.5, 34, 5}, "REMMUN"), Valor),
                     mascara(soma("RLDBResult4", {156, 1.5, 34, 5}, "DESCTO"), Valor)});
}

// Uses the same caption, line and totals helpers as TFR_PrintResgerFol, so a change to any of them
// alters both reports. With no group there is a single totals block, numbered 1.
TFR_PrintResComp::TFR_PrintResComp(ClientDataSet *itens, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResComp"));
    StandardPageHeader cab;
    RLReport1 = novoRelatorio(this, itens, empresa, QStringLiteral("RESUMO GERAL ZUZAZ  DE PAGAMENTO "), RLLabel2, cab);
    legendasComIncidencias(cab);
    ReportSource *src = RLReport1->source(itens);
    Band *detalhe = RLReport1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    linhaComIncidencias(detalhe, src);
    Band *totais = RLReport1->addBand(btSummary, 11.5, QStringLiteral("RLBand4"));
    totais->setFont(QStringLiteral("Arial"), 9, true);
    // The rule is drawn here because `totaisComLiquido` adds only texts and amounts, the first of
    // them at 1.2, just below it.
    totais->addHLine(QStringLiteral("RLDraw1"), 0, 0.5, 190);
    totaisComLiquido(totais, src, "TOTAIS", 1);
}

} // namespace zuzaz
