/*
 * Builds six comparison reports with a single constructor, where FormaComparacao picks the title,
 * the header options and the layout. The common part creates the report, its main source and the
 * page header; a switch then adds the bands of the chosen form. Money columns in four of the forms
 * go through colunas, which keeps caption, detail field and sum of a column aligned. After
 * construction the caller completes the texts left open, through Referencia and, for CompMes, the
 * four summary labels. The second dataset, itens, is used by FolCompara alone.
 */
#include "PrintComparacoes.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

const double Linha = 4.2;
const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;

const char *titulo(FormaComparacao f)
{
    // Two forms share one title on purpose of the case labels, so a change to it affects both. The
    // literals are UTF-8 and callers must decode them with fromUtf8, or the accents are lost. The
    // empty string after the switch covers a value outside the enumeration.
    switch (f) {
    case FormaComparacao::CompMes:
        return "RELATÓRIO COMPARATIVO FOLHAS";
    case FormaComparacao::FLComparaSint:
    case FormaComparacao::FolCompara:
        return "ZUZAZ DE PAGAMENTO COMPARATIVA";
    case FormaComparacao::Comparativo:
        return "RELATÓRIO COMPARATIVO DE VALOR PAGOS";
    case FormaComparacao::INSSDif:
        return "ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR";
    case FormaComparacao::DifCalc:
        return "DIVERGÊNCIAS ENCONTRADAS LOTE ENVIADO X PROCESSADO";
    }
    return "";
}

// A money column: field, caption, left and width in mm.
struct Coluna {
    // campo is both the dataset field and the tail of the element names, so a field can appear
    // only once in a table if those names are to stay distinct.
    const char *campo, *titulo;
    double esq, larg;
};

// Captions, detail fields and their sums for a table of money columns.
void colunas(StandardPageHeader &cab, Band *det, Band *tot, ReportSource *src, std::initializer_list<Coluna> cols,
             int primeiroSomado)
{
    // Position of the column in the list, counted from 0 and compared with primeiroSomado. With
    // primeiroSomado at 2, the first two columns get a caption and a detail field but no sum.
    int i = 0;
    for (const Coluna &c : cols) {
        const QString campoC = QString::fromLatin1(c.campo);
        cab.addCaption(QStringLiteral("Cap%1").arg(c.campo), c.esq, c.larg, QString::fromUtf8(c.titulo), Direita);
        det->addDBText(QStringLiteral("Txt%1").arg(c.campo), {c.esq, 0, c.larg, Linha}, src, campoC, Direita)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        // A null tot means a table without totals. The sum starts 4 mm further left and is 4 mm
        // wider, which gives a longer figure room without moving its right edge: a column at 126
        // with width 21 and its sum at 122 with width 25 both end at 147 mm.
        if (tot && i >= primeiroSomado)
            tot->addDBResult(QStringLiteral("Sum%1").arg(c.campo), {c.esq - 4, 1.5, c.larg + 4, 5}, src, campoC)
                ->setBold(true);
        ++i;
    }
}

// A long name cut to the characters its column holds.
void limita(Band *banda, const char *nome, int caracteres)
{
    // Looks the field up by name, so it has to be called after poe has added that field to the
    // band. Surrounding blanks are removed before the cut, so they do not use up the allowed
    // characters, and shorter names pass whole.
    elemento<DBText>(banda, QString::fromLatin1(nome))->setBeforePrint([caracteres](Element *, QString &t, bool &) {
        t = t.trimmed().left(caracteres);
    });
}

} // namespace

TFR_PrintComparacao::TFR_PrintComparacao(FormaComparacao forma, ClientDataSet *lista, ClientDataSet *itens,
                                         ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8(titulo(forma)));
    RLReport1->setDataSource(lista);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(lista);

    StandardHeaderOptions op;
    op.title = QString::fromUtf8(titulo(forma));
    // The company is optional: a null dataset leaves the header without a company source.
    op.company = empresa ? RLReport1->source(empresa) : nullptr;
    op.lastPageNumber = true;
    // FolCompara prints its column captions inside each employee's group, so it reserves no
    // caption row in the page header.
    op.captionHeight = forma == FormaComparacao::FolCompara ? 0 : 5;
    // the movement's title is the caller's ("Relatório Comparativo Folhas - ...")
    op.referenceLines = forma == FormaComparacao::CompMes ? 0 : 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    // Gives the caller one pointer for the text that varies, whichever form was chosen. For
    // CompMes that is the title, so setting it replaces the default from titulo; for the other
    // forms it is the first reference line, below a fixed title.
    Referencia = forma == FormaComparacao::CompMes ? cab.title : cab.reference1;
    Referencia->setObjectName(forma == FormaComparacao::CompMes ? QStringLiteral("RLLabel22")
                                                                : QStringLiteral("RLLabel2"));

    switch (forma) {
    case FormaComparacao::CompMes: {
        setObjectName(QStringLiteral("FR_PrintCompMes"));
        cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QStringLiteral("COD"));
        cab.addCaption(QStringLiteral("RLLabel4"), 16, 78, QStringLiteral("NOME"));
        cab.addCaption(QStringLiteral("RLLabel5"), 96, 20, QString::fromUtf8("ADMISSÃO"));
        cab.addCaption(QStringLiteral("RLLabel6"), 117, 20, QStringLiteral("DESLIG"));
        cab.addCaption(QStringLiteral("RLLabel7"), 138, 52, QStringLiteral("SETOR"));
        // Movements are grouped by the text in TIPOMOV, which is also printed as the group's
        // heading.
        Group *g = RLReport1->addGroup(QStringLiteral("TIPOMOV"), QStringLiteral("RLGroup1"));
        Band *cabTipo = g->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
        cabTipo->setColor(QColor(235, 235, 235));
        poe(cabTipo, src, {campo("RLDBText10", {0, 1, 190, 4.5}, "TIPOMOV", Esq, 9, true)});
        Band *det = g->addBand(btDetail, Linha, QStringLiteral("RLBand3"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {16, 0, 78, Linha}, "NOME"),
            campo("RLDBText3", {96, 0, 20, Linha}, "ADMISSAO"),
            campo("RLDBText4", {117, 0, 20, Linha}, "DESLIG"),
            campo("RLDBText5", {138, 0, 52, Linha}, "NOMESET", Esq, 7),
        });
        limita(det, "RLDBText5", 32);
        Band *totTipo = g->addBand(btSummary, 6, QStringLiteral("RLBand4"));
        // The count belongs to the group's own summary band, so it gives the employees of one
        // movement type and not of the whole list.
        poe(totTipo, src, {
            linha("RLDraw1", 0, 0.5, 190),
            texto("RLLabel8", {16, 1, 40, 4.5}, "Funcionários", Esq, 8, true),
            conta("RLDBResult1", {56, 1, 20, 4.5}, "MATFUN", Dir, 8, true),
        });
        // Added to the report and not to the group, so the box comes once, after the last movement
        // type.
        Band *resumo = RLReport1->addBand(btSummary, 34, QStringLiteral("RLBand5"));
        poe(resumo, src, {
            caixa("RLDraw2", {0, 3, 190, 30}),
            texto("RLLabel9", {0, 4.5, 190, 5}, "R E S U M O   D A   M O V I M E N T A Ç Ã O", Centro, 9, true),
            texto("WANT", {10, 11, 170, 4.5}, ""),
            texto("WATU", {10, 16, 170, 4.5}, ""),
            texto("WENT", {10, 21, 170, 4.5}, ""),
            texto("WSAI", {10, 26, 170, 4.5}, ""),
        });
        // The four lines are created blank and exposed as members for the caller to fill before
        // printing. They are looked up by the names given just above, so a renamed element needs
        // the same change here. This is the only form that sets these pointers.
        WANT = elemento<Label>(resumo, QStringLiteral("WANT"));
        WATU = elemento<Label>(resumo, QStringLiteral("WATU"));
        WENT = elemento<Label>(resumo, QStringLiteral("WENT"));
        WSAI = elemento<Label>(resumo, QStringLiteral("WSAI"));
        break;
    }
    case FormaComparacao::FLComparaSint: {
        setObjectName(QStringLiteral("FR_PrintFLComparaSint"));
        cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QString::fromUtf8("CÓDIGO"));
        cab.addCaption(QStringLiteral("RLLabel4"), 16, 56, QStringLiteral("NOME"));
        cab.addCaption(QStringLiteral("RLLabel5"), 74, 50, QStringLiteral("SETOR"));
        Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {16, 0, 56, Linha}, "NOME"),
            campo("RLDBText3", {74, 0, 50, Linha}, "SETOR", Esq, 7),
        });
        limita(det, "RLDBText2", 34);
        limita(det, "RLDBText3", 30);
        Band *tot = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
        poe(tot, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel6", {16, 1.5, 40, 5}, "TOTAIS", Esq, 8, true)});
        // The three columns follow the sector, which ends at 124 mm, and run from 126 to 190 mm.
        // The 0 means that all of them are summed.
        colunas(cab, det, tot, src, {{"VLANT", "ANTERIOR", 126, 21}, {"VLATUAL", "ATUAL", 148, 21},
                                     {"DIFERENCA", "DIFERENÇA", 170, 20}}, 0);
        break;
    }
    case FormaComparacao::Comparativo: {
        setObjectName(QStringLiteral("FR_PrintComparativo"));
        cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QStringLiteral("MATRIC"));
        cab.addCaption(QStringLiteral("RLLabel4"), 16, 66, QStringLiteral("NOME"));
        Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {16, 0, 66, Linha}, "NOME"),
        });
        Band *tot = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
        poe(tot, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel6", {16, 1.5, 40, 5}, "TOTAIS", Esq, 8, true)});
        // The 2 leaves SALATU and SALANT without a sum, so the totals start at VL_ATUAL. Putting a
        // new column ahead of it would shift that limit, and the number would have to move too.
        colunas(cab, det, tot, src,
                {{"SALATU", "SAL ATUAL", 83, 21}, {"SALANT", "SAL ANT.", 104, 21}, {"VL_ATUAL", "MÊS ATUAL", 125, 22},
                 {"VL_ANT", "MÊS ANT.", 147, 22}, {"DIF", "DIFERENÇA", 169, 21}},
                2);
        break;
    }
    case FormaComparacao::INSSDif: {
        setObjectName(QStringLiteral("FR_PrintINSSDif"));
        cab.addCaption(QStringLiteral("RLLabel3"), 0, 16, QStringLiteral("MATRIC."));
        cab.addCaption(QStringLiteral("RLLabel4"), 18, 100, QStringLiteral("NOME"));
        Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 16, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {18, 0, 100, Linha}, "NOME"),
        });
        // No summary band exists in this form, so null is passed and the two bases are listed
        // without totals.
        colunas(cab, det, nullptr, src, {{"BASEMP", "EMPRESA", 124, 32}, {"BASINSS", "EMPREGADO", 158, 32}}, 0);
        break;
    }
    case FormaComparacao::DifCalc: {
        setObjectName(QStringLiteral("FR_PrintDifCalc"));
        cab.addCaption(QStringLiteral("RLLabel3"), 0, 14, QString::fromUtf8("CÓDIGO"));
        cab.addCaption(QStringLiteral("RLLabel4"), 16, 60, QStringLiteral("NOME"));
        cab.addCaption(QStringLiteral("RLLabel5"), 78, 22, QStringLiteral("CONTA"));
        // The status caption sits at 168 mm, after the money columns added by colunas below, which
        // end at 165 mm (144 + 21). Its detail field uses the same left and width.
        cab.addCaption(QStringLiteral("RLLabel6"), 168, 22, QString::fromUtf8("SITUAÇÃO"));
        Band *det = RLReport1->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
        poe(det, src, {
            mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
            campo("RLDBText2", {16, 0, 60, Linha}, "NOME"),
            campo("RLDBText3", {78, 0, 22, Linha}, "CONTA"),
            campo("RLDBText4", {168, 0, 22, Linha}, "STATUS"),
        });
        limita(det, "RLDBText2", 36);
        Band *tot = RLReport1->addBand(btSummary, 7, QStringLiteral("RLBand3"));
        poe(tot, src, {linha("RLDraw1", 0, 0.5, 190), texto("RLLabel7", {16, 1.5, 40, 5}, "TOTAIS", Esq, 8, true)});
        // These columns fill the gap between the account, which ends at 100 mm, and the status at
        // 168 mm. The difference is read from VLDIF and is not calculated here.
        colunas(cab, det, tot, src, {{"LIQUIDO", "VL. ENVIADO", 100, 21}, {"LIQACEITO", "VL. ZUZAZ", 122, 21},
                                     {"VLDIF", "DIFERENÇA", 144, 21}}, 0);
        break;
    }
    case FormaComparacao::FolCompara: {
        setObjectName(QStringLiteral("FR_PrintFolCompara"));
        // One group per employee holds two heading bands, the item lines and his totals, in that
        // order.
        Group *g = RLReport1->addGroup(QStringLiteral("MATFUN"), QStringLiteral("RLGroup1"));
        Band *func = g->addBand(btHeader, 10, QStringLiteral("RLBand2"));
        func->setColor(QColor(235, 235, 235));
        poe(func, src, {
            texto("RLLabel3", {0, 0.5, 12, 4}, "Código"),
            mascara(campo("RLDBText1", {12, 0.5, 12, 4}, "MATFUN", Esq, 8, true), "00000"),
            texto("RLLabel4", {26, 0.5, 10, 4}, "Nome"),
            campo("RLDBText2", {36, 0.5, 68, 4}, "NOME", Esq, 8, true),
            texto("RLLabel5", {106, 0.5, 14, 4}, "Admissão"),
            campo("RLDBText3", {120, 0.5, 18, 4}, "ADMISSAO"),
            campo("RLDBText4", {140, 0.5, 50, 4}, "NOMCON", Dir, 7),
            texto("RLLabel6", {0, 5, 12, 4}, "Setor"),
            campo("RLDBText5", {12, 5, 84, 4}, "NOMESETOR"),
            texto("RLLabel7", {98, 5, 12, 4}, "Função"),
            campo("RLDBText6", {110, 5, 80, 4}, "NOMECARGO"),
        });
        // A separate band for the captions keeps them outside the shaded heading. The lefts and
        // widths must match the detail fields below, as colunas is not used for this table.
        Band *caps = g->addBand(btHeader, 5, QStringLiteral("RLBand3"));
        poe(caps, src, {
            texto("RLLabel8", {4, 0.5, 12, 4}, "COD", Esq, 7, true),
            texto("RLLabel9", {18, 0.5, 90, 4}, "DESCRIÇÃO", Esq, 7, true),
            texto("RLLabel10", {110, 0.5, 26, 4}, "ANTERIOR", Dir, 7, true),
            texto("RLLabel11", {138, 0.5, 26, 4}, "ATUAL", Dir, 7, true),
            texto("RLLabel12", {166, 0.5, 24, 4}, "DIFERENÇA", Dir, 7, true),
            linha("RLDraw1", 0, 4.7, 190),
        });
        // Item lines come from the second dataset, so itens has to be supplied for this form. The
        // constructor adds no filter or key of its own to tie the items to the current employee.
        ReportSource *rde = RLReport1->source(itens);
        SubDetail *sub = g->addSubDetail(rde, QStringLiteral("RLSubDetail1"));
        Band *det = sub->addBand(btDetail, Linha, QStringLiteral("RLBand4"));
        poe(det, rde, {
            campo("RLDBText10", {4, 0, 12, Linha}, "CODRDE"),
            campo("RLDBText11", {18, 0, 90, Linha}, "DESCRDE"),
            mascara(campo("RLDBText12", {110, 0, 26, Linha}, "VL_ANT", Dir), "#,##0.00"),
            mascara(campo("RLDBText13", {138, 0, 26, Linha}, "VL_ATU", Dir), "#,##0.00"),
            mascara(campo("RLDBText14", {166, 0, 24, Linha}, "DIFERENCA", Dir), "#,##0.00"),
        });
        // the employee's totals: his gross in both months and its difference
        Band *tot = g->addBand(btSummary, 9, QStringLiteral("RLBand5"));
        // The fields bear the same names as those of the items but are read from src, the employee
        // list. They are stored values of the current row and not sums of the lines printed above.
        poe(tot, src, {
            linha("RLDraw2", 110, 0.5, 80),
            texto("RLLabel13", {18, 1.5, 60, 5}, "TOTAIS", Esq, 8, true),
            mascara(campo("RLDBText20", {110, 1.5, 26, 5}, "VL_ANT", Dir, 8, true), "#,##0.00"),
            mascara(campo("RLDBText21", {138, 1.5, 26, 5}, "VL_ATU", Dir, 8, true), "#,##0.00"),
            mascara(campo("RLDBText22", {166, 1.5, 24, 5}, "DIFERENCA", Dir, 8, true), "#,##0.00"),
        });
        Band *geral = RLReport1->addBand(btSummary, 9, QStringLiteral("RLBand6"));
        // The grand totals add up the employee rows of the main list, one amount per row, and not
        // the item lines. Each sum ends where its column does, although it is wider: 104 + 32 =
        // 110 + 26 = 136, and 160 + 30 = 166 + 24 = 190.
        poe(geral, src, {
            linha("RLDraw3", 0, 0.5, 190),
            linha("RLDraw4", 0, 1.2, 190),
            texto("RLLabel14", {18, 2.5, 60, 5}, "TOTAIS GERAL", Esq, 8, true),
            soma("RLDBResult1", {104, 2.5, 32, 5}, "VL_ANT", Dir, 8, true),
            soma("RLDBResult2", {132, 2.5, 32, 5}, "VL_ATU", Dir, 8, true),
            soma("RLDBResult3", {160, 2.5, 30, 5}, "DIFERENCA", Dir, 8, true),
        });
        break;
    }
    }
}

} // namespace zuzaz
