/*
 * Prints the comparison of net pay between two systems as a portrait list with sums at the end.
 * One table of columns drives the captions, the detail fields and the totals, so adding or moving
 * a column there changes all three. The amounts, the difference included, are read from the
 * dataset and not calculated here.
 */
#include "PrintLiqFol.h"

#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;

namespace {
// A function and not the QStringLiteral macro, because it also converts texts held in the column
// table, which are not literals at the point of use. The source texts are UTF-8.
QString S(const char *t) { return QString::fromUtf8(t); }
const QString Valor = QStringLiteral("#,##0.00");
constexpr Qt::Alignment Dir = Qt::AlignRight | Qt::AlignVCenter;

// Columns (mm, on a portrait A4 with 10 mm margins): left and width.
struct Coluna {
    // The field name also ends the names of the caption, detail and total elements, so it should
    // appear only once in the table.
    const char *campo;
    const char *titulo;
    double esquerda, largura;
    // Marks an amount: right-aligned, shown with the two-decimal mask and summed in the totals.
    // The other columns are left-aligned and have no sum.
    bool valor;
};
// Each column starts 1 mm after the previous one ends (0 + 14, then 15), and the last ends at 171
// + 19 = 190 mm, the full width between the margins.
const Coluna colunas[] = {
    {"MATFUN", "CÓDIGO", 0, 14, false},      {"NOME", "NOME", 15, 62, false},
    {"ADMISSAO", "ADMISSÃO", 78, 17, false}, {"NOMECARGO", "FUNÇÃO", 96, 34, false},
    {"LIQUIDO", "TOLV", 131, 19, true},      {"LIQUIDOCOMP", "SPDATA", 151, 19, true},
    {"BRUTOCOMP", "DIFERENÇA", 171, 19, true},
};
} // namespace

TFR_PrintLiqFol::TFR_PrintLiqFol(ClientDataSet *folha, ClientDataSet *empresa, QObject *owner) : QObject(owner)
{
    setObjectName(S("FR_PrintLiqFol"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Relatório de Liquidos"));
    RLReport1->setDataSource(folha);
    RLReport1->setPageSetup(PageSetup::a4());
    ReportSource *src = RLReport1->source(folha);

    StandardHeaderOptions o;
    o.title = S("RELATÓRIO GERAL ALFABETICO ");
    o.company = empresa ? RLReport1->source(empresa) : nullptr;
    o.referenceLines = 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, o);
    // The one reference line asked for above is kept without a text, so that the caller can write
    // its title line after construction.
    RLLabel2 = cab.reference1;
    for (const Coluna &c : colunas)
        cab.addCaption(S("Cab%1").arg(QString::fromLatin1(c.campo)), c.esquerda, c.largura, S(c.titulo),
                       c.valor ? Dir : Qt::AlignLeft | Qt::AlignVCenter);

    Band *det = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    det->setFont(S("Arial"), 8);
    for (const Coluna &c : colunas) {
        DBText *t = det->addDBText(S("RLDBText%1").arg(QString::fromLatin1(c.campo)), {c.esquerda, 0, c.largura, 4.5}, src,
                                   QString::fromLatin1(c.campo), c.valor ? Dir : Qt::AlignLeft | Qt::AlignVCenter);
        if (c.valor)
            t->setDisplayMask(Valor);
    }

    // The two total lines of the end, each with the sums of the three amounts.
    Band *tot = RLReport1->addBand(btSummary, 12, S("RLBand3"));
    tot->setFont(S("Arial"), 8, true);
    tot->addHLine(S("RLDraw1"), 0, 0.5, 190, 0.1);
    const char *rotulos[] = {"TOTAIS DESTE SETOR", "TOTAL GERAL"};
    for (int linha = 0; linha < 2; ++linha) {
        // The lines start at 1.5 and 6.5 mm; with a height of 4.5 the second ends at 11, inside
        // the 12 mm band.
        const double topo = 1.5 + linha * 5;
        tot->addLabel(S("RLLabelTotal%1").arg(linha + 1), {0, topo, 60, 4.5}, S(rotulos[linha]));
        for (const Coluna &c : colunas) {
            if (!c.valor)
                continue;
            // The box begins 4 mm further left and is 4 mm wider, so a longer sum has room while
            // its right edge stays on the column's. For LIQUIDO that is 127 to 150 mm, against 131
            // to 150 in the detail.
            DBResult *r = tot->addDBResult(S("RLDBResult%1%2").arg(QString::fromLatin1(c.campo)).arg(linha + 1),
                                           {c.esquerda - 4, topo, c.largura + 4, 4.5}, src, QString::fromLatin1(c.campo));
            r->setDisplayMask(Valor);
        }
    }
}

} // namespace zuzaz
