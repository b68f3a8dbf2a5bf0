/*
 * Builds the pre-release check sheets and dispatches form names to the printouts that serve them.
 * A form object holds a report whose bands, groups and totals are laid out in its constructor over
 * an in-memory list; heading texts that depend on the current row are computed by callbacks at
 * print time. imprimeFormConferencia looks the name up, creates the form on the stack, sets its
 * labels and passes the report to the caller's function, so that function must be done with the
 * report when it returns. registraFormsConferencia exposes the same names as actions that preview.
 */
#include "PrintConferencia.h"

#include "PrintComparaAnual.h"
#include "PrintComparacoes.h"
#include "PrintFlSinterica.h"
#include "PrintPrevia.h"

#include "data/Dados.h"
#include "payroll/ConferenciaCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

// Height of a detail row, shared by the three layouts: each detail band and the fields in it use
// the same value.
const double Linha = 4.2;

// A money column of the sheet by lot: field, caption, left (mm of the landscape 277).
struct Coluna {
    // The captions hold UTF-8 accents, so titulo has to go through QString::fromUtf8; campo is
    // plain ASCII.
    const char *campo, *titulo;
    double esq;
};
// Ten columns of 19 starting at 84 end at 274, just inside the 277 of the landscape page; a wider
// column or an eleventh one would run past it.
const double Larg = 19;
// The order matters: the first five columns stand under the earnings heading, the next four under
// the deductions heading, and the net amount stands alone at the right. Captions, detail fields
// and both rows of totals are all generated from this table.
const Coluna ColunasLote[] = {
    {"SALMES", "SAL. BASE", 84},         {"SALARIO", "SAL. MÊS", 84 + Larg},
    {"SALFAM", "S. FAMILIA", 84 + 2 * Larg}, {"OUTPAG", "OUTROS", 84 + 3 * Larg},
    {"BRUTO", "BRUTO", 84 + 4 * Larg},   {"INSS", "INSS", 84 + 5 * Larg},
    {"IRRF", "IRRF", 84 + 6 * Larg},     {"OUTDES", "OUTROS", 84 + 7 * Larg},
    {"DESCTO", "TOT DESC", 84 + 8 * Larg}, {"LIQUIDO", "LÍQUIDO", 84 + 9 * Larg},
};

// Returns UTF-8 bytes that the caller decodes. The text serves both as the report's title and as
// the title in the page header.
const char *titulo(FormaConferencia f)
{
    switch (f) {
    case FormaConferencia::PlanPrevia:
        return "PLANILHA DE CONFERÊNCIA POR LOTE";
    case FormaConferencia::ResPrevia:
        return "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA";
    case FormaConferencia::ConfRDE:
        return "REMUNERAÇÃO OU DESCONTOS INFORMADOS/CALCULADOS";
    }
    return "";
}

// Lays out the sheet by lot: a two-row caption, a group on LOTE with heading, detail and totals,
// and a grand total outside the group. Only the pointer lotes is kept, and it is read while
// printing, so the map must outlive the report and may be filled after this call.
void montaPlanPrevia(Report *r, ReportSource *src, StandardPageHeader &cab, const QHash<int, QString> *lotes)
{
    // The captions take two rows of 4.5, which together are the 9 the constructor reserves as
    // caption height for this form. The group headings go in the upper row, then captionsTop moves
    // down for the column captions.
    const double meio = cab.captionsTop;
    cab.captionsHeight = 4.5;
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 14, QStringLiteral("MATRIC"));
    cab.addCaption(QStringLiteral("RLLabel3"), 15, 58, QStringLiteral("NOME"));
    // Starts over the DIAS column at 75 and is 5 * 19 + 9 = 104 wide, so it ends at 179, where
    // INSS and the deductions heading begin.
    cab.addCaption(QStringLiteral("RLLabel4"), 75, 5 * Larg + 9, QString::fromUtf8("R E M U N E R A Ç Õ E S"),
                   Qt::AlignCenter);
    cab.addCaption(QStringLiteral("RLLabel5"), 84 + 5 * Larg, 4 * Larg, QStringLiteral("D E S C O N T O S"),
                   Qt::AlignCenter);
    cab.captionsTop = meio + 4.5;
    cab.addCaption(QStringLiteral("RLLabel6"), 75, 8, QStringLiteral("DIAS"), Qt::AlignRight | Qt::AlignVCenter);
    int n = 7;
    for (const Coluna &c : ColunasLote)
        cab.addCaption(QStringLiteral("RLLabel%1").arg(n++), c.esq, Larg, QString::fromUtf8(c.titulo),
                       Qt::AlignRight | Qt::AlignVCenter);
    // The rules underline the two group headings: 76 to 179 for the earnings and 180 to 255 for
    // the deductions. The gap of 1 keeps them apart, and the net column from 255 on has none.
    cab.band->addHLine(QStringLiteral("RLDraw1"), 76, meio + 4.3, 5 * Larg + 8);
    cab.band->addHLine(QStringLiteral("RLDraw2"), 85 + 5 * Larg, meio + 4.3, 4 * Larg - 1);

    Group *g = r->addGroup(QStringLiteral("LOTE"), QStringLiteral("RLGroup1"));
    Band *cabLote = g->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    cabLote->setColor(QColor(235, 235, 235));
    poe(cabLote, src, {texto("RLLabel30", {0, 1, 200, 4.5}, "", Esq, 9, true)});
    // The heading is computed when the band prints, because the lot number comes from the row
    // current at that moment and the descriptions are set only after the layout is built.
    elemento<Label>(cabLote, QStringLiteral("RLLabel30"))->setBeforePrint([src, lotes](Element *, QString &t, bool &) {
        t = QStringLiteral("LOTE: ") + CabecalhoLote(src->value(QStringLiteral("LOTE")).toInt(), *lotes);
    });
    Band *det = g->addBand(btDetail, Linha, QStringLiteral("RLBand3"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 14, Linha}, "MATFUN"), "00000"),
        campo("RLDBText2", {15, 0, 58, Linha}, "NOME"),
        mascara(campo("RLDBText3", {75, 0, 8, Linha}, "DIAS", Dir), "0"),
    });
    // Both total bands are created before the column loop, since each pass adds one result to each
    // of them.
    Band *totLote = g->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    Band *totGeral = r->addBand(btSummary, 8, QStringLiteral("RLBand5"));
    poe(totLote, src, {linha("RLDraw3", 84, 0.5, 10 * Larg), texto("RLLabel31", {15, 1.5, 30, 5}, "TOTAIS DO LOTE", Esq, 8, true),
                       conta("RLDBResult30", {46, 1.5, 28, 5}, "MATFUN", Esq, 8)});
    poe(totGeral, src, {linha("RLDraw4", 0, 0.5, 277), linha("RLDraw5", 0, 1.2, 277),
                        texto("RLLabel32", {15, 2.5, 30, 5}, "TOTAIS GERAL", Esq, 8, true),
                        conta("RLDBResult40", {46, 2.5, 28, 5}, "MATFUN", Esq, 8)});
    // The count results get their text after creation. They are looked up through their own band
    // because names repeat between bands: the loop below also names the grand total of IRRF
    // RLDBResult30 (10 + 20).
    for (auto [banda, nome] : {std::pair{totLote, "RLDBResult30"}, std::pair{totGeral, "RLDBResult40"}})
        elemento<DBResult>(banda, QString::fromLatin1(nome))->setText(QString::fromUtf8("Funcionários: "));
    // Numbering goes on after the three fixed detail fields, so the columns become RLDBText4 to
    // RLDBText13. The lot totals use the same numbers, the grand totals the number plus 20.
    int i = 4;
    for (const Coluna &c : ColunasLote) {
        const QString campoC = QString::fromLatin1(c.campo);
        det->addDBText(QStringLiteral("RLDBText%1").arg(i), {c.esq, 0, Larg, Linha}, src, campoC,
                       Qt::AlignRight | Qt::AlignVCenter)
            ->setDisplayMask(QStringLiteral("#,##0.00"));
        // Totals can be longer than the row values, so their box starts 3 further left and is 3
        // wider. The right edge stays the same: for SALMES 81 + 22 = 84 + 19 = 103.
        totLote->addDBResult(QStringLiteral("RLDBResult%1").arg(i), {c.esq - 3, 1.5, Larg + 3, 5}, src, campoC)
            ->setBold(true);
        totGeral->addDBResult(QStringLiteral("RLDBResult%1").arg(i + 20), {c.esq - 3, 2.5, Larg + 3, 5}, src, campoC)
            ->setBold(true);
        ++i;
    }
}

// Lays out the summary by code: one ungrouped detail row per code and a closing band with both
// totals and the net amount.
void montaResPrevia(Report *r, ReportSource *src, StandardPageHeader &cab)
{
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 12, QStringLiteral("COD"));
    cab.addCaption(QStringLiteral("RLLabel4"), 14, 90, QString::fromUtf8("DESCRIÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 110, 38, QString::fromUtf8("REMUNEERAÇÕES"), Qt::AlignRight | Qt::AlignVCenter);
    cab.addCaption(QStringLiteral("RLLabel6"), 152, 38, QStringLiteral("DESCONTOS"), Qt::AlignRight | Qt::AlignVCenter);
    Band *det = r->addBand(btDetail, Linha, QStringLiteral("RLBand2"));
    poe(det, src, {
        campo("RLDBText1", {0, 0, 12, Linha}, "CODRDE"),
        campo("RLDBText2", {14, 0, 94, Linha}, "DESCRICAO"),
        mascara(campo("RLDBText3", {110, 0, 38, Linha}, "VLREM", Dir), "#,##0.00"),
        mascara(campo("RLDBText4", {152, 0, 38, Linha}, "VLDES", Dir), "#,##0.00"),
    });
    // zero columns print blank: an earning has no deduction and the other way round
    for (const char *n : {"RLDBText3", "RLDBText4"}) {
        // The field name is taken from the element and copied into the callback, so each of the
        // two columns tests its own value.
        DBText *e = elemento<DBText>(det, QString::fromLatin1(n));
        e->setBeforePrint([src, f = e->dataField()](Element *, QString &, bool &p) {
            // A null amount counts as zero here and is left blank too.
            p = !src->currencyValue(f).value_or(Currency()).isZero();
        });
    }
    Band *tot = r->addBand(btSummary, 22, QStringLiteral("RLBand3"));
    // The net amount is worked out from the two sums, so earnings of 1,500.00 and deductions of
    // 200.00 give 1,300.00. The result boxes are wider than the columns but end at the same right
    // edges, 148 and 190.
    poe(tot, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel7", {14, 1.5, 60, 5}, "TOTAIS", Esq, 8, true),
        soma("RLDBResult1", {104, 1.5, 44, 5}, "VLREM", Dir, 8, true),
        soma("RLDBResult2", {146, 1.5, 44, 5}, "VLDES", Dir, 8, true),
        texto("RLLabel8", {14, 7, 60, 5}, "LÍQUIDO", Esq, 8, true),
        formula("RLDBResult3", {146, 7, 44, 5}, "SUM(VLREM)-SUM(VLDES)", Dir, 8, true),
        texto("RLLabel9", {0, 14, 190, 4}, "ATENÇÃO ESTE RESUMO É GERAL E NÃO CONSIDERA O FILTRO SETOR", Centro, 7, true),
    });
}

// Lays out the employees by code: a group on CODRDE whose heading names the code and whose summary
// counts the employees and adds up VALOR.
void montaConfRDE(Report *r, ReportSource *src, StandardPageHeader &cab)
{
    cab.addCaption(QStringLiteral("RLLabel3"), 0, 16, QString::fromUtf8("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel4"), 18, 120, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel5"), 150, 40, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter);
    Group *g = r->addGroup(QStringLiteral("CODRDE"), QStringLiteral("RLGroup1"));
    Band *cabCod = g->addBand(btHeader, 6.5, QStringLiteral("RLBand2"));
    cabCod->setColor(QColor(235, 235, 235));
    poe(cabCod, src, {texto("RLLabel6", {0, 1, 190, 4.5}, "", Esq, 9, true)});
    // Code and description are trimmed before joining, so "12 " and "HORAS " print as "12 -
    // HORAS".
    elemento<Label>(cabCod, QStringLiteral("RLLabel6"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = src->value(QStringLiteral("CODRDE")).toString().trimmed() + QStringLiteral(" - ") +
            src->value(QStringLiteral("DESCRICAO")).toString().trimmed();
    });
    Band *det = g->addBand(btDetail, Linha, QStringLiteral("RLBand3"));
    poe(det, src, {
        mascara(campo("RLDBText1", {0, 0, 16, Linha}, "MATFUN"), "00000"),
        campo("RLDBText2", {18, 0, 120, Linha}, "NOME"),
        mascara(campo("RLDBText3", {150, 0, 40, Linha}, "VALOR", Dir), "#,##0.00"),
    });
    Band *tot = g->addBand(btSummary, 7, QStringLiteral("RLBand4"));
    poe(tot, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel7", {18, 1.5, 80, 5}, "TOTAL DESTE CÓDIGO", Esq, 8, true),
        conta("RLDBResult2", {100, 1.5, 30, 5}, "MATFUN", Dir, 8, true),
        soma("RLDBResult1", {140, 1.5, 50, 5}, "VALOR", Dir, 8, true),
    });
}

// Fetches a list the caller passed as a QObject pointer. An absent argument or an object of
// another class gives null rather than an error, and that null goes on to the form.
ClientDataSet *lista(const QVariantMap &args, const char *nome = "Lista")
{
    return qobject_cast<ClientDataSet *>(args.value(QString::fromLatin1(nome)).value<QObject *>());
}

} // namespace

TFR_PrintConferencia::TFR_PrintConferencia(FormaConferencia forma, ClientDataSet *dados, ClientDataSet *empresa,
                                           QObject *owner)
    : QObject(owner)
{
    setObjectName(forma == FormaConferencia::PlanPrevia ? QStringLiteral("FR_PlanPrevia")
                  : forma == FormaConferencia::ResPrevia ? QStringLiteral("FR_PrintResPrevia")
                                                         : QStringLiteral("FR_PrintConfRDE"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8(titulo(forma)));
    // Only the sheet by lot needs the width of 277; the other two layouts stay within 190 and keep
    // the default page.
    if (forma == FormaConferencia::PlanPrevia)
        RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    RLReport1->setDataSource(dados);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(dados);

    StandardHeaderOptions op;
    op.title = QString::fromUtf8(titulo(forma));
    op.company = empresa ? RLReport1->source(empresa) : nullptr;
    op.lastPageNumber = true;
    // The second reference line exists for ResPrevia alone, which is why reference2 is tested
    // before use below.
    op.referenceLines = forma == FormaConferencia::ResPrevia ? 2 : 1;
    op.captionHeight = forma == FormaConferencia::PlanPrevia ? 9 : 5;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    Referencia = cab.reference1;
    Referencia->setObjectName(forma == FormaConferencia::PlanPrevia ? QStringLiteral("RLLabel17")
                                                                     : QStringLiteral("RLLabel2"));
    if (cab.reference2) {
        cab.reference2->setCaption(QString::fromUtf8("ATENÇÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADO"));
        cab.reference2->setBold(true);
    }
    switch (forma) {
    case FormaConferencia::PlanPrevia:
        // The map is still empty here. Its address stays valid because setDescricoesLotes assigns
        // into the same member, so the descriptions must be set before the report prints.
        montaPlanPrevia(RLReport1, src, cab, &m_lotes);
        break;
    case FormaConferencia::ResPrevia:
        montaResPrevia(RLReport1, src, cab);
        break;
    case FormaConferencia::ConfRDE:
        montaConfRDE(RLReport1, src, cab);
        break;
    }
}

bool imprimeFormConferencia(TDMDados &dados, const QString &nome, const QVariantMap &args,
                            const std::function<void(report::Report &)> &saida)
{
    const QString referencia = args.value(QStringLiteral("Referencia")).toString();
    const std::pair<const char *, FormaConferencia> conferencias[] = {
        {"TFR_PlanPrevia", FormaConferencia::PlanPrevia},
        {"TFR_PrintResPrevia", FormaConferencia::ResPrevia},
        {"TFR_PrintConfRDE", FormaConferencia::ConfRDE},
    };
    // The form lives only inside this branch, so caption and lot descriptions have to be set
    // before saida runs. The descriptions are read from the database for PlanPrevia only.
    for (const auto &[n, forma] : conferencias)
        if (nome == QLatin1String(n)) {
            TFR_PrintConferencia form(forma, lista(args), dados.CDS_Empresa);
            form.Referencia->setCaption(referencia);
            if (forma == FormaConferencia::PlanPrevia)
                form.setDescricoesLotes(DescricoesLotes(dados.TOLV.connection()));
            saida(*form.RLReport1);
            return true;
        }
    // DifCalc has no entry here, so that form cannot be requested by name through this function.
    const std::pair<const char *, FormaComparacao> comparacoes[] = {
        {"TFR_PrintCompMes", FormaComparacao::CompMes},
        {"TFR_PrintFLComparaSint", FormaComparacao::FLComparaSint},
        {"TFR_PrintComparativo", FormaComparacao::Comparativo},
        {"TFR_PrintFolCompara", FormaComparacao::FolCompara},
        {"TFR_PrintINSSDif", FormaComparacao::INSSDif},
    };
    for (const auto &[n, forma] : comparacoes)
        if (nome == QLatin1String(n)) {
            TFR_PrintComparacao form(forma, lista(args), lista(args, "Itens"), dados.CDS_Empresa);
            form.Referencia->setCaption(referencia);
            // WANT is set only by the CompMes form, so it tells whether the four count lines
            // exist. They are filled in the order WANT, WATU, WENT, WSAI; a shorter Resumo leaves
            // the rest untouched and extra entries are ignored.
            if (form.WANT) {
                const QStringList r = args.value(QStringLiteral("Resumo")).toStringList();
                Label *l[] = {form.WANT, form.WATU, form.WENT, form.WSAI};
                for (int i = 0; i < 4 && i < r.size(); ++i)
                    l[i]->setCaption(r[i]);
            }
            saida(*form.RLReport1);
            return true;
        }
    // Two names share one class and differ by the flag. Only TFR_PrintCompara receives the
    // reference and contract captions; an absent month arrives as 0.
    if (nome == QLatin1String("TFR_PrintCompara") || nome == QLatin1String("TFR_PrintComp")) {
        const bool comparativo = nome == QLatin1String("TFR_PrintComp");
        TFR_PrintCompAnual form(dados, lista(args), comparativo, args.value(QStringLiteral("Mes1")).toInt(),
                                args.value(QStringLiteral("Mes2")).toInt());
        if (!comparativo) {
            form.RLLabel22->setCaption(referencia);
            form.RLLabel4->setCaption(args.value(QStringLiteral("Contratos")).toString());
        }
        saida(*form.RLReport1);
        return true;
    }
    if (nome == QLatin1String("TFR_PrintFlSinterica")) {
        TFR_PrintFlSinterica form(lista(args), dados.CDS_Empresa);
        form.Referencia->setCaption(referencia);
        saida(*form.RLReport1);
        return true;
    }
    if (nome == QLatin1String("TFR_PrintPrevia")) {
        TFR_PrintPrevia form(dados, lista(args), lista(args, "Itens"), lista(args, "ResRdeSet"), lista(args, "Totais"));
        form.Referencia->setCaption(referencia);
        saida(*form.RLReport1);
        return true;
    }
    return false;
}

void registraFormsConferencia()
{
    // Each name here must also be handled by imprimeFormConferencia, otherwise its action would
    // just return false. The lambda keeps its own copy of the name, as it runs long after the
    // loop.
    for (const char *nome : {"TFR_PlanPrevia", "TFR_PrintResPrevia", "TFR_PrintConfRDE", "TFR_PrintCompMes",
                             "TFR_PrintFLComparaSint", "TFR_PrintComparativo", "TFR_PrintFolCompara",
                             "TFR_PrintINSSDif", "TFR_PrintCompara", "TFR_PrintComp", "TFR_PrintPrevia",
                             "TFR_PrintFlSinterica"})
        registerActionOnce(QString::fromLatin1(nome), [n = QString::fromLatin1(nome)](QWidget *, const QVariantMap &args) -> QVariant {
            // The data module is checked when the action runs, not at registration, so registering
            // does not require it to exist yet.
            if (!DMDados)
                return false;
            return imprimeFormConferencia(*DMDados, n, args, [](Report &r) { r.preview(); });
        });
}

} // namespace zuzaz
