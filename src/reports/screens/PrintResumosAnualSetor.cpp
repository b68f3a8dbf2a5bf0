/*
 * Lays out a landscape report that prints one four-line block per sector under fourteen columns,
 * and loads the rows it prints. The constructor defines the dataset and binds the bands to it but
 * leaves it empty, so preenche has to run before printing. The month fields are defined, printed
 * and loaded through names from coluna, and captions and cells take their position from esquerda,
 * so a column index means the same month throughout. Yearly totals arrive ready in the rows;
 * nothing is added up here.
 */
#include "PrintResumosAnualSetor.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSource.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// Indexed like coluna: 0 to 11 are the months, 12 the 13th salary and 13 the year's total.
// Reordering the entries would move the captions but not the amounts below them.
const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",    "JULHO",
                             "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "13 SALÁRIO", "TOTAL"};
// The four lines of a sector: the field prefix, the caption and the display mask.
const struct {
    // The prefix also selects the field type: 'N' becomes an integer field, the others currency.
    // The printing loop and the band height count on four entries, so a fifth would get fields but
    // no printed line.
    char prefixo;
    const char *legenda;
    const char *mascara;
} Linhas[] = {{'N', "Funcionários", "#,##0"},
              {'B', "Remuneração", "#,##0.00"},
              {'D', "Desconto", "#,##0.00"},
              {'L', "Valor liquido", "#,##0.00"}};
// Columns: the sector, the line's caption, then fourteen amounts across the landscape page.
constexpr double Setor = 55, Legenda = 17, Largura = (277.0 - Setor - Legenda) / 14, Linha = 3.8;

// Field name for column i of a line: ('N', 0) gives N01, ('N', 12) gives N13 and ('N', 13) gives
// TOTN. The zero padding to two digits has to match the names defined in the constructor.
QString coluna(char prefixo, int i)
{
    return i < 13 ? QStringLiteral("%1%2").arg(QLatin1Char(prefixo)).arg(i + 1, 2, 10, QLatin1Char('0'))
                  : QStringLiteral("TOT%1").arg(QLatin1Char(prefixo));
}

// Left edge of column i. Each column is (277 - 55 - 17) / 14, about 14.64 wide, so column 0 starts
// at 72 and column 13 at about 262.4, ending on the 277 edge.
double esquerda(int i)
{
    return Setor + Legenda + i * Largura;
}

} // namespace

TFR_PrintResPgAnual::TFR_PrintResPgAnual(ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintResPgAnual"));
    CDS_ResPgAnual = new ClientDataSet(QStringLiteral("CDS_ResPgAnual"), this);
    CDS_ResPgAnual->addFieldDef(QStringLiteral("CODSET"), FieldType::String, 9);
    CDS_ResPgAnual->addFieldDef(QStringLiteral("NOMESET"), FieldType::String, 50);
    // Adds 4 x 14 = 56 amount fields, which must all be defined before createDataSet builds the
    // dataset from the definitions.
    for (const auto &l : Linhas)
        for (int i = 0; i < 14; ++i)
            CDS_ResPgAnual->addFieldDef(coluna(l.prefixo, i), l.prefixo == 'N' ? FieldType::Integer : FieldType::Currency);
    CDS_ResPgAnual->createDataSet();

    const QString titulo = QStringLiteral("Zuzaz de pagamento mensal/anual");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(CDS_ResPgAnual);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    cab.addCaption(QStringLiteral("RLLabel1"), 0, Setor, QStringLiteral("SETOR"));
    for (int i = 0; i < 14; ++i)
        cab.addCaption(QStringLiteral("RLLabel%1").arg(i + 2), esquerda(i), Largura - 0.5, QString::fromUtf8(Meses[i]), dir)
            ->setFontSize(6.5);

    ReportSource *src = RLReport1->source(CDS_ResPgAnual);
    // Four lines of 3.8 plus 2.5 give a height of 17.7, which leaves room for the rule at 16.7
    // below the last line.
    Band *detalhe = RLReport1->addBand(btDetail, 4 * Linha + 2.5, QStringLiteral("RLBand2"));
    detalhe->setFont(QStringLiteral("Arial"), 6.5);
    poe(detalhe, src, {campo("RLDBText1", {0, 0.5, Setor - 1, Linha}, "CODSET", Esq, 0, true),
                     campo("RLDBText2", {0, 0.5 + Linha, Setor - 1, Linha}, "NOMESET"),
                     campo("RLDBText3", {0, 0.5 + 2 * Linha, Setor - 1, Linha}, "NOMESET"),
                     linha("RLDraw1", 0, 4 * Linha + 1.5, 277)});
    // The sector's name in two parts: up to 35 characters on the first line, the rest below.
    elemento<DBText>(detalhe, QStringLiteral("RLDBText2"))->setBeforePrint([src](Element *, QString &text, bool &) {
        text = src->value(QStringLiteral("NOMESET")).toString().trimmed().left(35);
    });
    elemento<DBText>(detalhe, QStringLiteral("RLDBText3"))->setBeforePrint([src](Element *, QString &text, bool &) {
        // A name of 40 characters prints 35 above and 5 here. With 35 or fewer, mid starts at or
        // past the end and the line stays blank.
        text = src->value(QStringLiteral("NOMESET")).toString().trimmed().mid(35, 15);
    });
    // RLDBText1 to 3 are taken above, so the amounts run from RLDBText4 to RLDBText59; line l,
    // column i is number 4 + 14 * l + i.
    int n = 4;
    for (int l = 0; l < 4; ++l) {
        const double topo = 0.5 + l * Linha;
        const QByteArray legenda = "RLLabel" + QByteArray::number(20 + l);
        poe(detalhe, src, {texto(legenda.constData(), {Setor, topo, Legenda, Linha}, Linhas[l].legenda)});
        for (int i = 0; i < 14; ++i) {
            const QByteArray nome = "RLDBText" + QByteArray::number(n++);
            const QByteArray campoNome = coluna(Linhas[l].prefixo, i).toLatin1();
            poe(detalhe, src, {mascara(campo(nome.constData(), {esquerda(i), topo, Largura - 0.5, Linha},
                                             campoNome.constData(), Dir, 0, i == 13),
                                       Linhas[l].mascara)});
        }
    }
}

// Replaces the previous rows, so the same report object can be loaded again; an empty vector
// leaves it with no sectors.
void TFR_PrintResPgAnual::preenche(const std::vector<LinhaAnualSetor> &linhas)
{
    ClientDataSet &c = *CDS_ResPgAnual;
    c.emptyDataSet();
    for (const LinhaAnualSetor &s : linhas) {
        c.append();
        c.fieldByName(QStringLiteral("CODSET")).setAsString(s.codSet);
        c.fieldByName(QStringLiteral("NOMESET")).setAsString(s.nomeSet);
        // Index i holds month i + 1 and index 12 the 13th salary, so each array needs at least 13
        // entries.
        for (int i = 0; i < 13; ++i) {
            c.fieldByName(coluna('N', i)).setAsInteger(s.n[i]);
            c.fieldByName(coluna('B', i)).setAsCurrency(s.b[i]);
            c.fieldByName(coluna('D', i)).setAsCurrency(s.d[i]);
            c.fieldByName(coluna('L', i)).setAsCurrency(s.l[i]);
        }
        c.fieldByName(QStringLiteral("TOTN")).setAsInteger(s.totN);
        c.fieldByName(QStringLiteral("TOTB")).setAsCurrency(s.totB);
        c.fieldByName(QStringLiteral("TOTD")).setAsCurrency(s.totD);
        c.fieldByName(QStringLiteral("TOTL")).setAsCurrency(s.totL);
        c.post();
    }
    // Sectors print in code order whatever the order of the input, and first puts the cursor back
    // at the start after the appends.
    c.setIndexFieldNames(QStringLiteral("CODSET"));
    c.first();
}

} // namespace zuzaz
