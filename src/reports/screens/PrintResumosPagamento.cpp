/*
 * Builds two payment summaries, one by contract type and secretariat, the other by secretariat and
 * sector with the employer's charges. Each constructor lays out the page header, then one group
 * with heading, detail and summary bands, then a summary band for the whole report. Plain columns
 * are bound to dataset fields, while the composite values of the cost report are worked out in
 * before-print handlers that read the current row. The same composites are repeated as SUM
 * formulas for the totals, so the two forms have to change together. The cost report also queries
 * the database while it prints, to find the secretariat's name.
 */
#include "PrintResumosPagamento.h"

#include "data/Sessao.h"
#include "platform/currency/DisplayMask.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const char *const Valor = "#,##0.00";
const char *const Contagem = "#,##0";
// Has to name the same five fields as the `gps` lambda below, or the GPS totals stop matching the
// lines above them.
const char *const GpsSoma = "SUM(INSSEMP)+SUM(INSSFAT)+SUM(INSSTER)+SUM(RAT)+SUM(RATAJUS)";
// The five fields of GpsSoma plus BT, FGTSREC and PISREC, the same terms the handler of RLDBText9
// adds up for one line.
const char *const TotalSoma = "SUM(INSSEMP)+SUM(INSSFAT)+SUM(INSSTER)+SUM(RAT)+SUM(RATAJUS)+SUM(BT)+SUM(FGTSREC)+SUM(PISREC)";

// Reads a field from the source's current row, so it gives a meaningful result only while a line
// is being printed. A value that does not convert falls back to a default Currency instead of
// breaking off the addition.
Currency dinheiro(ReportSource *src, const char *campo)
{
    return Currency::fromVariant(src->value(QString::fromLatin1(campo))).value_or(Currency());
}

} // namespace

TFR_PrintFolTipCon::TFR_PrintFolTipCon(ClientDataSet *tipos, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFolTipCon"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("RESUMO POR TIPO DE CONTRATO"));
    RLReport1->setDataSource(tipos);
    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral("RESUMO POR TIPO DE CONTRATO");
    // The company dataset is optional; without it the header gets a null source.
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel1 = cab.title;
    RLLabel3 = cab.reference1;
    RLLabel3->setObjectName(QStringLiteral("RLLabel3"));
    // The caption positions and widths are repeated by hand in the detail band and in both totals
    // bands. Moving a column means changing all four places.
    cab.addCaption(QStringLiteral("RLLabel4"), 0, 14, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 15, 75, QStringLiteral("SECRETARIA"));
    cab.addCaption(QStringLiteral("RLLabel6"), 90, 16, QStringLiteral("NR FUNC"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel7"), 107, 27, QStringLiteral("VL. BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel8"), 135, 27, QStringLiteral("DESCONTOS"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel9"), 163, 27, QStringLiteral("LÍQUIDO"), Qt::AlignRight | Qt::AlignVCenter);
    ReportSource *src = RLReport1->source(tipos);

    // The group follows CODCON, so the rows of one contract type must arrive next to each other
    // for its totals to cover them all.
    RLGroup1 = RLReport1->addGroup(QStringLiteral("CODCON"), QStringLiteral("RLGroup1"));
    Band *cabTipo = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabTipo->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabTipo, src, {campo("RLDBText1", {0, 1.5, 190, 5}, "DESCRICAO")});
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 14, 4.5}, "CODSEC"), campo("RLDBText3", {15, 0, 75, 4.5}, "NOMESEC"),
                     campo("RLDBText4", {90, 0, 16, 4.5}, "WQT", Dir),
                     mascara(campo("RLDBText5", {107, 0, 27, 4.5}, "VLB", Dir), Valor),
                     mascara(campo("RLDBText6", {135, 0, 27, 4.5}, "VLD", Dir), Valor),
                     mascara(campo("RLDBText7", {163, 0, 27, 4.5}, "VLI", Dir), Valor)});
    Band *totTipo = RLGroup1->addBand(btSummary, 6.5, QStringLiteral("RLBand4"));
    totTipo->setFont(QStringLiteral("Arial"), 8, true);
    // The rule starts at 15, under the secretariat column, and is 175 long, so it ends at 190 with
    // the last amount column.
    poe(totTipo, src, {linha("RLDraw1", 15, 0.5, 175),
                       texto("RLLabel10", {15, 1.2, 75, 4.5}, "TOTAIS DESTE TIPO DE CONTRATO"),
                       mascara(soma("RLDBResult1", {90, 1.2, 16, 4.5}, "WQT"), Contagem),
                       mascara(soma("RLDBResult2", {107, 1.2, 27, 4.5}, "VLB"), Valor),
                       mascara(soma("RLDBResult3", {135, 1.2, 27, 4.5}, "VLD"), Valor),
                       mascara(soma("RLDBResult4", {163, 1.2, 27, 4.5}, "VLI"), Valor)});
    // Carries the same four sums as the group's band. It belongs to the report and not to the
    // group, which is what makes these the general totals.
    Band *totGeral = RLReport1->addBand(btSummary, 7.5, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    poe(totGeral, src, {linha("RLDraw2", 0, 0.5, 190), texto("RLLabel11", {15, 1.5, 75, 5}, "TOTAIS GERAL"),
                        mascara(soma("RLDBResult5", {90, 1.5, 16, 5}, "WQT"), Contagem),
                        mascara(soma("RLDBResult6", {107, 1.5, 27, 5}, "VLB"), Valor),
                        mascara(soma("RLDBResult7", {135, 1.5, 27, 5}, "VLD"), Valor),
                        mascara(soma("RLDBResult8", {163, 1.5, 27, 5}, "VLI"), Valor)});
}

// Keeps `connection` for the heading's handler, which runs during printing and not here. The
// connection must therefore stay alive until the report has been printed; null is accepted and
// leaves the name out.
TFR_PrintResSetEnc::TFR_PrintResSetEnc(ClientDataSet *setores, ClientDataSet *empresa, db::Connection *connection,
                                       QObject *owner)
    : QObject(owner), m_connection(connection)
{
    setObjectName(QStringLiteral("FR_PrintResSetEnc"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("RESUMO DE CUSTO POR SETOR"));
    RLReport1->setDataSource(setores);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardHeaderOptions opcoes;
    opcoes.title = QStringLiteral("RESUMO DE CUSTO POR SETOR");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel2 = cab.reference1;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 22, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 23, 85, QStringLiteral("NOME DO SETOR"));
    cab.addCaption(QStringLiteral("RLLabel5"), 108, 17, QStringLiteral("NR FUNC"), dir);
    cab.addCaption(QStringLiteral("RLLabel6"), 126, 28, QStringLiteral("VL. BRUTO"), dir);
    cab.addCaption(QStringLiteral("RLLabel7"), 155, 28, QStringLiteral("FGTS"), dir);
    cab.addCaption(QStringLiteral("RLLabel8"), 184, 28, QStringLiteral("GPS"), dir);
    cab.addCaption(QStringLiteral("RLLabel9"), 213, 28, QStringLiteral("PIS"), dir);
    cab.addCaption(QStringLiteral("RLLabel10"), 242, 35, QStringLiteral("TOTAL"), dir);
    ReportSource *src = RLReport1->source(setores);

    RLGroup1 = RLReport1->addGroup(QStringLiteral("WSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = RLGroup1->addBand(btHeader, 7, QStringLiteral("RLBand2"));
    cabSec->setFont(QStringLiteral("Arial"), 9, true);
    poe(cabSec, src, {campo("RLDBText1", {0, 1.5, 277, 5}, "WSEC")});
    // The secretariat's name, read once per secretariat.
    elemento<DBText>(cabSec, QStringLiteral("RLDBText1"))->setBeforePrint([this, src](Element *, QString &text, bool &) {
        // Trimmed once, because the same value goes into the query and into the printed heading.
        const QString codigo = src->value(QStringLiteral("WSEC")).toString().trimmed();
        QString nome;
        if (m_connection) {
            const auto r = m_connection->execute(
                QStringLiteral("select NOMESEC from SECRETARIAS where CODIGO = ? and EMPRESA = ?"),
                {codigo, sessao().CodEmpresa});
            if (!r.rows.empty())
                nome = r.rows[0][0].toString().trimmed();
        }
        text = codigo + QStringLiteral(" - ") + nome;
    });
    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    // RLDBText7 and RLDBText9 are bound to INSSEMP and BT only to have a field. Their handlers
    // below overwrite the text and apply the mask themselves, which is why these two have no
    // `mascara`.
    poe(detalhe, src, {campo("RLDBText2", {0, 0, 22, 4.5}, "CODIGO"), campo("RLDBText3", {23, 0, 85, 4.5}, "NOMESETOR"),
                     campo("RLDBText4", {108, 0, 17, 4.5}, "WQT", Dir),
                     mascara(campo("RLDBText5", {126, 0, 28, 4.5}, "BT", Dir), Valor),
                     mascara(campo("RLDBText6", {155, 0, 28, 4.5}, "FGTSREC", Dir), Valor),
                     campo("RLDBText7", {184, 0, 28, 4.5}, "INSSEMP", Dir),
                     mascara(campo("RLDBText8", {213, 0, 28, 4.5}, "PISREC", Dir), Valor),
                     campo("RLDBText9", {242, 0, 35, 4.5}, "BT", Dir)});
    // Adds the five GPS parts of the current row. With 200, 10, 58, 20 and 5 the result is 293. It
    // captures `src` by value because copies of it live on in the handlers after the constructor
    // has returned.
    auto gps = [src] {
        return dinheiro(src, "INSSEMP") + dinheiro(src, "INSSFAT") + dinheiro(src, "INSSTER") + dinheiro(src, "RAT")
            + dinheiro(src, "RATAJUS");
    };
    elemento<DBText>(detalhe, QStringLiteral("RLDBText7"))->setBeforePrint([gps](Element *, QString &text, bool &) {
        text = formatMask(gps(), QString::fromLatin1(Valor));
    });
    // The line's total is GPS plus gross, FGTS and PIS: 293 + 1000 + 80 + 10 gives 1383.
    elemento<DBText>(detalhe, QStringLiteral("RLDBText9"))->setBeforePrint([gps, src](Element *, QString &text, bool &) {
        text = formatMask(gps() + dinheiro(src, "BT") + dinheiro(src, "FGTSREC") + dinheiro(src, "PISREC"),
                          QString::fromLatin1(Valor));
    });
    // Fills a totals band for either level. `n` keeps the element names apart: 1 gives RLLabel10
    // and RLDBResult11 to 16, 2 gives RLLabel20 and RLDBResult21 to 26. `topo` shifts the whole
    // row down. Capturing by reference works because the lambda is called only inside this
    // constructor, unlike the handlers above.
    auto totais = [&](Band *b, const char *rotulo, int n, double topo) {
        auto nome = [n](const char *base, int i) { return QByteArray(base) + QByteArray::number(n * 10 + i); };
        // The names are held in locals because the element helpers receive raw character pointers,
        // which must remain valid through the `poe` call.
        const QByteArray r[] = {nome("RLDBResult", 1), nome("RLDBResult", 2), nome("RLDBResult", 3),
                                nome("RLDBResult", 4), nome("RLDBResult", 5), nome("RLDBResult", 6)};
        const QByteArray l = nome("RLLabel", 0);
        // GPS and the total combine several fields, so they need `formula`; the other columns are
        // sums of a single field.
        poe(b, src, {texto(l.constData(), {23, topo, 85, 4.5}, rotulo),
                     mascara(soma(r[0].constData(), {108, topo, 17, 4.5}, "WQT"), Contagem),
                     mascara(soma(r[1].constData(), {126, topo, 28, 4.5}, "BT"), Valor),
                     mascara(soma(r[2].constData(), {155, topo, 28, 4.5}, "FGTSREC"), Valor),
                     mascara(formula(r[3].constData(), {184, topo, 28, 4.5}, GpsSoma), Valor),
                     mascara(soma(r[4].constData(), {213, topo, 28, 4.5}, "PISREC"), Valor),
                     mascara(formula(r[5].constData(), {242, topo, 35, 4.5}, TotalSoma), Valor)});
    };
    Band *totSec = RLGroup1->addBand(btSummary, 6.5, QStringLiteral("RLBand4"));
    totSec->setFont(QStringLiteral("Arial"), 8, true);
    // From 23 with a length of 254 the rule ends at 277, the right edge of the total column.
    totSec->addHLine(QStringLiteral("RLDraw1"), 23, 0.5, 254);
    totais(totSec, "TOTAIS DA SECRETARIA/DIRETORIA", 1, 1.2);
    Band *totGeral = RLReport1->addBand(btSummary, 7.5, QStringLiteral("RLBand5"));
    totGeral->setFont(QStringLiteral("Arial"), 9, true);
    totGeral->addHLine(QStringLiteral("RLDraw2"), 0, 0.5, 277);
    totais(totGeral, "TOTAIS GERAL", 2, 1.5);
}

} // namespace zuzaz
