/*
 * Builds one of two reports over a yearly sheet with a column for each month. With comparativo
 * set, the constructor lays out a portrait list of two chosen months, their difference and totals,
 * and returns early. Otherwise it lays out a landscape sheet of twelve months, grouped by
 * secretariat and, inside it, by sector, with totals for both. Month positions run from 0 to 11
 * and are turned into field names by colunaDoMes, which both layouts use. The secretariat names
 * are read when the landscape report starts, so the database is not queried for them during
 * construction.
 */
#include "PrintComparaAnual.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/FolhasPagamento.h"

#include <memory>

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const double Linha = 4;
const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;
// These are field names of the sheet as well as parts of element names, so they must match its
// columns exactly. Nomes holds the printed captions and must keep the same order, since both
// arrays are indexed by the same month position.
const char *const Colunas[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char *const Nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                             "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

int posicao(int p)
{
    // A position outside the arrays falls back to January instead of reading past their end: -1
    // and 12 both give 0, while 11 stays 11.
    return p < 0 || p > 11 ? 0 : p;
}

} // namespace

QString TFR_PrintCompAnual::colunaDoMes(int p)
{
    return QString::fromLatin1(Colunas[posicao(p)]);
}

TFR_PrintCompAnual::TFR_PrintCompAnual(TDMDados &dados, ClientDataSet *planilha, bool comparativo, int mes1, int mes2,
                                       QObject *owner)
    : QObject(owner)
{
    setObjectName(comparativo ? QStringLiteral("FR_PrintComp") : QStringLiteral("FR_PrintCompara"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setDataSource(planilha);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), comparativo ? 8 : 7));
    ReportSource *src = RLReport1->source(planilha);

    StandardHeaderOptions op;
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = true;

    if (comparativo) {
        // DescricaoMes is given months from 1 to 12, while positions here start at 0, hence the +
        // 1: position 2 asks for month 3. The position goes through posicao first, so the caption
        // and the column always name the same month.
        const QString nome1 = dados.DescricaoMes(posicao(mes1) + 1).trimmed();
        const QString nome2 = dados.DescricaoMes(posicao(mes2) + 1).trimmed();
        op.title = QString::fromUtf8("RELATÓRIO COMPARATIVO ");
        RLReport1->setTitle(op.title);
        StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
        cab.reference1->setObjectName(QStringLiteral("RLLabel3"));
        cab.reference1->setCaption(QString::fromUtf8("Relatório Comparativo dos meses de: ") + nome1 +
                                   QStringLiteral(" X ") + nome2);
        cab.addCaption(QStringLiteral("RLLabel5"), 0, 16, QStringLiteral("MATRIC"));
        cab.addCaption(QStringLiteral("RLLabel6"), 18, 76, QStringLiteral("NOME"));
        cab.addCaption(QStringLiteral("RLLabel7"), 96, 20, QString::fromUtf8("ADMISSÃO"));
        cab.addCaption(QStringLiteral("RLLabel8"), 118, 24, nome1.toUpper(), Direita);   // "MÊS ATUAL"
        cab.addCaption(QStringLiteral("RLLabel9"), 144, 24, nome2.toUpper(), Direita);   // "MÊS ANT."
        cab.addCaption(QStringLiteral("RLLabel10"), 168, 22, QString::fromUtf8("DIFERENÇA"), Direita);
        Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 16, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {18, 0, 76, Linha}, "NOME"),
            campo("RLDBText3", {96, 0, 20, Linha}, "ADMISSAO"),
        });
        det->addDBText(QStringLiteral("RLATU"), {118, 0, 24, Linha}, src, colunaDoMes(mes1), Direita)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        det->addDBText(QStringLiteral("RLANT"), {144, 0, 24, Linha}, src, colunaDoMes(mes2), Direita)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        // The difference is a field of the sheet and is not calculated here, so whoever fills DIF
        // must use the same two months as mes1 and mes2.
        poe(det, src, {mascara(campo("RLDBText4", {168, 0, 22, Linha}, "DIF", Dir), "#,##0.00")});
        Band *tot = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
        poe(tot, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel11", {18, 1.5, 40, 5}, "TOTAIS", Esq, 8, true)});
        // The totals are wider than their columns but end at the same right edge, so the figures
        // line up: 112 + 30 = 118 + 24 = 142, and 164 + 26 = 168 + 22 = 190.
        tot->addDBResult(QStringLiteral("RLDBResult1"), {112, 1.5, 30, 5}, src, colunaDoMes(mes1))->setBold(true);
        tot->addDBResult(QStringLiteral("RLDBResult2"), {138, 1.5, 30, 5}, src, colunaDoMes(mes2))->setBold(true);
        tot->addDBResult(QStringLiteral("RLDBResult3"), {164, 1.5, 26, 5}, src, QStringLiteral("DIF"))->setBold(true);
        // Leaves before the landscape layout, so RLLabel22 and RLLabel4 remain null in this
        // variant and a caller must not use them.
        return;
    }

    RLReport1->setTitle(QStringLiteral("PLANILHA ZUZAZ DO ANO"));
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    op.referenceLines = 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    RLLabel22 = cab.title;
    RLLabel22->setObjectName(QStringLiteral("RLLabel22"));
    RLLabel4 = cab.reference1;
    RLLabel4->setObjectName(QStringLiteral("RLLabel4"));
    // Twelve columns of 16.4 mm starting at 80 mm end at 276.8 mm, just inside the 277 mm used by
    // the full-width rules. A wider column would need a smaller start.
    const double larg = 16.4, inicio = 80;
    cab.addCaption(QStringLiteral("RLLabel5"), 0, 11, QStringLiteral("COD"));
    cab.addCaption(QStringLiteral("RLLabel6"), 12, 50, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel7"), 62, 17, QString::fromUtf8("ADMISSÃO"));
    for (int m = 0; m < 12; ++m)
        cab.addCaption(QStringLiteral("RLMes%1").arg(m), inicio + m * larg, larg, QString::fromUtf8(Nomes[m]), Direita)
            ->setFont(QStringLiteral("Liberation Sans"), 6, true);

    // the secretariats' names, read once when the report starts
    auto secretarias = std::make_shared<QHash<QString, QString>>();
    // The map is shared by this callback and the group heading's, and both run after the
    // constructor has ended, so a shared pointer keeps it alive. dados is captured by reference
    // and must outlive the report.
    RLReport1->setBeforePrint([secretarias, &dados](Report *, bool &) {
        *secretarias = NomesDasSecretarias(dados.TOLV.connection(), sessao().CodEmpresa);
    });
    Group *sec = RLReport1->addGroup(QStringLiteral("CODSEC"), QStringLiteral("RLGroup1"));
    Band *cabSec = sec->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    cabSec->setColor(QColor(225, 225, 225));
    poe(cabSec, src, {texto("RLLabel20", {0, 0.8, 277, 4.5}, "", Esq, 8, true)});
    // The code is trimmed before the look-up because the map is searched by exact text. A code
    // without a name still prints, followed by the dash and nothing more.
    elemento<Label>(cabSec, QStringLiteral("RLLabel20"))->setBeforePrint([src, secretarias](Element *, QString &t, bool &) {
        const QString codigo = src->value(QStringLiteral("CODSEC")).toString().trimmed();
        t = codigo + QStringLiteral(" - ") + secretarias->value(codigo);
    });
    // The sector group is created inside the secretariat group, so the same sector name under two
    // secretariats is totalled separately. It groups on the name in SETOR, while the heading also
    // shows the code.
    Group *set = sec->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup2"));
    Band *cabSet = set->addBand(btHeader, 5.5, QStringLiteral("RLBand3"));
    cabSet->setColor(QColor(242, 242, 242));
    poe(cabSet, src, {texto("RLLabel21", {0, 0.6, 277, 4.5}, "", Esq, 7.5, true)});
    elemento<Label>(cabSet, QStringLiteral("RLLabel21"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = src->value(QStringLiteral("CODSET")).toString().trimmed() + QStringLiteral(" - ") +
            src->value(QStringLiteral("SETOR")).toString().trimmed();
    });
    Band *det = set->addBand(btDetail, Linha, QStringLiteral("RLBand4"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 11, Linha}, "MATFUN"), "00000"),
        campo("RLDBText2", {12, 0, 50, Linha}, "NOME"),
        campo("RLDBText3", {62, 0, 17, Linha}, "ADMISSAO"),
    });
    // The name is cut to 30 characters to suit its 50 mm column.
    elemento<DBText>(det, QStringLiteral("RLDBText2"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = t.trimmed().left(30);
    });
    Band *totSet = set->addBand(btSummary, 5.5, QStringLiteral("RLBand5"));
    Band *totSec = sec->addBand(btSummary, 6.5, QStringLiteral("RLBand6"));
    poe(totSet, src, {linha("RLDraw1", inicio, 0.3, 12 * larg), texto("RLLabel23", {12, 1, 50, 4}, "TOTAIS SETOR", Esq, 7, true)});
    poe(totSec, src, {linha("RLDraw2", 0, 0.3, 277), texto("RLLabel24", {12, 1.5, 50, 4}, "TOTAIS SECRETARIA", Esq, 7, true)});
    // Each month gets one detail field and two sums over the same column, placed from the same
    // rectangle so that they stay aligned. For m = 2 the field is MAR and the left edge 80 + 2 *
    // 16.4 = 112.8 mm. The shifts of 1 and 1.5 mm put the sums level with their captions.
    for (int m = 0; m < 12; ++m) {
        const QString coluna = colunaDoMes(m);
        const QRectF r{inicio + m * larg, 0, larg, Linha};
        det->addDBText(QStringLiteral("RLDB%1").arg(coluna), r, src, coluna, Direita)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        totSet->addDBResult(QStringLiteral("RLSet%1").arg(coluna), r.translated(0, 1), src, coluna)->setBold(true);
        totSec->addDBResult(QStringLiteral("RLSec%1").arg(coluna), r.translated(0, 1.5), src, coluna)->setBold(true);
    }
}

} // namespace zuzaz
