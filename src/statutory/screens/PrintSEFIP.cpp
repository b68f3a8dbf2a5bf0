/*
 * Builds the SEFIP printouts: the conference grouped by unit, the workers left out of the file and
 * the workers with missing documents. Each constructor describes its list once as a vector of
 * Coluna, and cabecalho, detalhe and somas turn that one table into captions, detail fields and
 * totals, so the three stay aligned. The conference copies its lines into a dataset of its own;
 * the other two read the caller's dataset directly, which must stay alive while the report is
 * used. The caller fills RLLabel1 after construction.
 */
#include "PrintSEFIP.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

namespace {

#define S QStringLiteral

const QString mascaraValor = S("#,##0.00");
const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;

// A column of a list: its caption, its field, where it prints and how.
struct Coluna {
    // Held as UTF-8, since captions carry accents; campo below is plain ASCII and goes through
    // fromLatin1.
    const char *legenda;
    const char *campo;
    double esquerda, largura;
    bool valor = false;    // money: "#,##0.00", right-aligned
    // Looked at only when valor is false: a money column is right-aligned even if this is set too.
    bool centrado = false;
};

// The header of a list with its captions. RLLabel1 is the text the caller sets: the
// line under a fixed heading, or the title itself when there is none.
report::Label *cabecalho(report::Report &r, ClientDataSet *empresa, const QString &titulo,
                         const std::vector<Coluna> &colunas)
{
    using namespace report;
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa ? r.source(empresa) : nullptr;
    // With a fixed title, one line is reserved under it for the caller's text. With an empty title
    // the caller's text takes the title's own place, so no line is reserved.
    opcoes.referenceLines = titulo.isEmpty() ? 0 : 1;
    StandardPageHeader cab = addStandardPageHeader(r, opcoes);
    // Captions are named from RLLabel10 upwards, which leaves the name RLLabel1 free for the
    // caller's label below.
    int n = 10;
    for (const Coluna &c : colunas)
        cab.addCaption(S("RLLabel") + QString::number(n++), c.esquerda, c.largura, QString::fromUtf8(c.legenda),
                       c.valor ? direita : (c.centrado ? centro : Qt::AlignLeft | Qt::AlignVCenter));
    Label *rotulo = titulo.isEmpty() ? cab.title : cab.reference1;
    rotulo->setObjectName(S("RLLabel1"));
    return rotulo;
}

// Puts one field per column on the band, as tall as the band itself, so the band's height must be
// set before this call. Names count every column in order: the third column is RLDBText3.
void detalhe(report::Band *b, report::ReportSource *src, const std::vector<Coluna> &colunas)
{
    int n = 1;
    for (const Coluna &c : colunas) {
        auto *t = b->addDBText(S("RLDBText") + QString::number(n++), {c.esquerda, 0, c.largura, b->height()}, src,
                               QString::fromLatin1(c.campo),
                               c.valor ? direita : (c.centrado ? centro : Qt::AlignLeft | Qt::AlignVCenter));
        if (c.valor)
            t->setDisplayMask(mascaraValor);
    }
}

// Adds a total for the money columns only, at the height topo and at the column's own left edge
// and width, so each sum falls under its amounts. The names count just the columns summed, so
// RLDBResult1 is the first money column and not the first column.
void somas(report::Band *b, report::ReportSource *src, const std::vector<Coluna> &colunas, double topo)
{
    int n = 1;
    for (const Coluna &c : colunas)
        if (c.valor)
            b->addDBResult(S("RLDBResult") + QString::number(n++), {c.esquerda, topo, c.largura, 4.5}, src,
                           QString::fromLatin1(c.campo))
                ->setDisplayMask(mascaraValor);
}

} // namespace

TFR_PrintSEFIP::TFR_PrintSEFIP(const std::vector<LinhaConferenciaSEFIP> &linhas, ClientDataSet *empresa,
                               QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(S("FR_PrintSEFIP"));
    // A child of this object, so it lives as long as the report that reads it.
    Conferencia_CDS = new ClientDataSet(S("Conferencia_CDS"), this);
    auto *c = Conferencia_CDS;
    c->addFieldDef(S("UNID"), FieldType::String, 3);
    c->addFieldDef(S("NOMEUNID"), FieldType::String, 60);
    c->addFieldDef(S("CODIGO"), FieldType::Integer);
    c->addFieldDef(S("PIS"), FieldType::String, 15);
    c->addFieldDef(S("NOME"), FieldType::String, 50);
    c->addFieldDef(S("CODCAT"), FieldType::String, 2);
    c->addFieldDef(S("PERFGTS"), FieldType::Currency);
    c->addFieldDef(S("BASFGTS"), FieldType::Currency);
    c->addFieldDef(S("FGTSREC"), FieldType::Currency);
    c->addFieldDef(S("BASINSS"), FieldType::Currency);
    c->addFieldDef(S("SALFAM"), FieldType::Currency);
    c->addFieldDef(S("SALMAT"), FieldType::Currency);
    c->addFieldDef(S("INSS"), FieldType::Currency);
    c->addFieldDef(S("CODMOV"), FieldType::String, 2);
    c->createDataSet();
    // No index is set on the dataset, so the lines print in the order of linhas; the caller has to
    // deliver the lines of one unit next to each other for them to share a group.
    for (const LinhaConferenciaSEFIP &l : linhas) {
        c->append();
        c->fieldByName(S("UNID")).setAsString(l.unidade);
        // The heading of the unit: its code, " - " and its secretariat's name.
        c->fieldByName(S("NOMEUNID"))
            .setAsString(l.unidade.isEmpty() ? S("Sem unidade") : l.unidade + S(" - ") + l.nomeUnidade);
        // A line without a code leaves the field unset instead of storing 0.
        if (l.codigo != 0)
            c->fieldByName(S("CODIGO")).setAsInteger(l.codigo);
        c->fieldByName(S("PIS")).setAsString(l.pis);
        c->fieldByName(S("NOME")).setAsString(l.nome);
        c->fieldByName(S("CODCAT")).setAsString(l.categoria);
        c->fieldByName(S("PERFGTS")).setAsCurrency(l.perFgts);
        c->fieldByName(S("BASFGTS")).setAsCurrency(l.basFgts);
        c->fieldByName(S("FGTSREC")).setAsCurrency(l.fgts);
        c->fieldByName(S("BASINSS")).setAsCurrency(l.basInss);
        c->fieldByName(S("SALFAM")).setAsCurrency(l.salFam);
        c->fieldByName(S("SALMAT")).setAsCurrency(l.salMat);
        c->fieldByName(S("INSS")).setAsCurrency(l.inss);
        c->fieldByName(S("CODMOV")).setAsString(MovimentoImpressoSEFIP(l.movimento));
        c->post();
    }
    // Appending left the cursor on the last line.
    c->first();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Conferência SEFIP"));
    RLReport1->setDataSource(c);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    ReportSource *src = RLReport1->source(c);

    // Landscape: 277 mm across.
    const std::vector<Coluna> colunas{
        {"CÓDIGO", "CODIGO", 0, 14, false, false},     {"PIS", "PIS", 15, 22},
        {"NOME", "NOME", 38, 72},                      {"CAT", "CODCAT", 111, 8, false, true},
        {"% FGTS", "PERFGTS", 120, 12, true},          {"B. FGTS", "BASFGTS", 133, 22, true},
        {"VL. FGTS", "FGTSREC", 156, 19, true},        {"B. INSS", "BASINSS", 176, 22, true},
        {"S. FAMILIA", "SALFAM", 199, 18, true},       {"S. MATERNID", "SALMAT", 218, 20, true},
        {"INSS", "INSS", 239, 20, true},               {"MOV", "CODMOV", 262, 15, false, true}};
    RLLabel1 = cabecalho(*RLReport1, empresa, S("RELAÓRIO DE CONFERÊNCIA RECOLHIMENTO SEFIP POR UNIDADE"), colunas);

    // Grouped by the unit's code while the heading prints NOMEUNID. Lines without a unit have an
    // empty code and so gather under "Sem unidade".
    RLGroup1 = RLReport1->addGroup(S("UNID"), S("RLGroup1"));
    RLBand2 = RLGroup1->addBand(btHeader, 7, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 9, true);
    RLBand2->addDBText(S("RLDBTextUnid"), {0, 1, 200, 5}, src, S("NOMEUNID"));

    RLBand3 = RLGroup1->addBand(btDetail, 4.5, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8);
    detalhe(RLBand3, src, colunas);

    RLBand4 = RLGroup1->addBand(btSummary, 7, S("RLBand4"));
    RLBand4->setFont(S("Arial"), 8, true);
    // From the "% FGTS" column to the right edge: 120 + 157 = 277 mm.
    RLBand4->addHLine(S("RLDraw1"), 120, 0.5, 157);
    RLBand4->addLabel(S("RLLabelTotal"), {38, 1.5, 72, 4.5}, S("TOTAL DA UNIDADE"));
    std::vector<Coluna> totais;
    // PERFGTS is formatted like money but is a percentage, and a sum of rates means nothing: two
    // workers at 8% would total 16. The six other money columns remain, so RLDBResult1 is BASFGTS
    // and RLDBResult6 is INSS.
    for (const Coluna &k : colunas)
        if (k.valor && QLatin1String(k.campo) != QLatin1String("PERFGTS"))
            totais.push_back(k);
    somas(RLBand4, src, totais, 1.5);
}

// One flat list without groups, printed in the order of the caller's dataset. The columns end at
// 162 + 28 = 190 mm, which is also the width of the rule over the totals.
TFR_PrintNaoSEFIP::TFR_PrintNaoSEFIP(ClientDataSet *naoRecolhidos, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(S("FR_PrintNaoSEFIP"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Funcionários não lançados no SEFIP"));
    RLReport1->setDataSource(naoRecolhidos);
    ReportSource *src = RLReport1->source(naoRecolhidos);

    const std::vector<Coluna> colunas{{"CÓDIGO", "CODIGO", 0, 14},        {"NOME", "NOME", 15, 74},
                                      {"PIS", "PIS", 90, 22},             {"BASE CALC", "BASE", 113, 24, true},
                                      {"ADMISSÃO", "ADMISSAO", 140, 20, false, true},
                                      {"JNSS DESCTO", "INSS", 162, 28, true}};
    // The empty title makes RLLabel1 the heading itself, so the page has no heading text until the
    // caller sets it.
    RLLabel1 = cabecalho(*RLReport1, empresa, QString(), colunas);

    RLBand2 = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8);
    detalhe(RLBand2, src, colunas);

    RLBand3 = RLReport1->addBand(btSummary, 7, S("RLBand3"));
    RLBand3->setFont(S("Arial"), 8, true);
    RLBand3->addHLine(S("RLDraw1"), 0, 0.5, 190);
    RLBand3->addLabel(S("RLLabelTotal"), {15, 1.5, 60, 4.5}, S("TOTAIS"));
    // The full column list can be passed here, since somas skips what is not money: only BASE and
    // INSS get a total.
    somas(RLBand3, src, colunas, 1.5);
}

TFR_PrintSEFIPDoc::TFR_PrintSEFIPDoc(ClientDataSet *faltaDocumentos, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(S("FR_PrintSEFIPDoc"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Pendências para gerar SEFIP"));
    RLReport1->setDataSource(faltaDocumentos);
    ReportSource *src = RLReport1->source(faltaDocumentos);

    // No column is marked as money, so detalhe sets no mask, and the list has no summary band. The
    // last column ends at 148 + 42 = 190 mm, as in the list of workers left out.
    const std::vector<Coluna> colunas{{"CÓDIGO", "CODIGO", 0, 14},
                                      {"NOME", "NOME", 15, 62},
                                      {"PIS", "PIS", 78, 22},
                                      {"DT NASCTO", "DNASCTO", 101, 19, false, true},
                                      {"CTPS", "CTPS", 121, 15},
                                      {"SÉRIE", "SERIE", 137, 10},
                                      {"LOCAL DE TRABALHO", "NOMESEC", 148, 42}};
    // As in the list of workers left out, the caller's text is the whole heading.
    RLLabel1 = cabecalho(*RLReport1, empresa, QString(), colunas);

    RLBand2 = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    RLBand2->setFont(S("Arial"), 8);
    detalhe(RLBand2, src, colunas);
}

} // namespace zuzaz
