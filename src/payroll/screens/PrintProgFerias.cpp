#include "PrintProgFerias.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QFontMetricsF>

namespace zuzaz {

using namespace report;
using namespace report::forma;

namespace {

#define S QStringLiteral

// The standard header of the four forms: logo, company, title, one reference line.
StandardPageHeader cabecalho(Report &r, ClientDataSet *empresa, const QString &titulo)
{
    StandardHeaderOptions o;
    o.title = titulo;
    o.company = empresa ? r.source(empresa) : nullptr;
    return addStandardPageHeader(r, o);
}

Report *novoRelatorio(QObject *dono, const QString &titulo, ClientDataSet *dados, bool paisagem)
{
    auto *r = new Report(dono);
    r->setObjectName(S("RLReport1"));
    r->setTitle(titulo);
    r->setDataSource(dados);
    r->setPageSetup(paisagem ? PageSetup::a4(poLandscape) : PageSetup::a4());
    return r;
}

// Texts longer than their column (sector and job names) are cut with "…" at its edge
// instead of running into the next column.
void cortaNaColuna(Band *banda, const char *nome, double larguraMm)
{
    elemento<TextElement>(banda, QString::fromLatin1(nome))
        ->setBeforePrint([larguraMm](Element *e, QString &t, bool &) {
            QFont f = e->font();
            const double mmPorUnidade = f.pointSizeF() * 25.4 / 72.0 / 1000.0;
            f.setPixelSize(1000);
            t = QFontMetricsF(f).elidedText(t, Qt::ElideRight, larguraMm / mmPorUnidade);
        });
}

// The "a" between two dates printed only when the period has its start.
void soComData(Band *banda, const char *nome, ReportSource *src, const char *campo)
{
    elemento<Label>(banda, QString::fromLatin1(nome))
        ->setBeforePrint([src, campo](Element *, QString &, bool &imprime) {
            imprime = src->value(QString::fromLatin1(campo)).toDate().isValid();
        });
}

} // namespace

ClientDataSet *CriaProgCDS(QObject *owner)
{
    auto *c = new ClientDataSet(S("Prog_CDS"), owner);
    c->addFieldDef(S("MATFUN"), FieldType::Integer);
    c->addFieldDef(S("NOME"), FieldType::String, 60);
    for (const char *d : {"ADMISSAO", "INIAQU", "FIMAQU", "INICIO", "LIMITE"})
        c->addFieldDef(QString::fromLatin1(d), FieldType::Date);
    c->addFieldDef(S("CARGO"), FieldType::String, 50);
    c->addFieldDef(S("SETOR"), FieldType::String, 50);
    c->addFieldDef(S("OBSERVACAO"), FieldType::String, 100);
    c->addFieldDef(S("MES"), FieldType::Integer);
    c->addFieldDef(S("STATUS"), FieldType::Integer);
    c->addFieldDef(S("GOZO"), FieldType::String, 14);
    c->addFieldDef(S("OBSSETOR"), FieldType::String, 100);
    c->addFieldDef(S("TITMES"), FieldType::String, 40);
    c->createDataSet();
    return c;
}

void PreencheProgCDS(ClientDataSet &b, const std::vector<LinhaEscalaFerias> &linhas,
                     const std::vector<QString> &nomesMeses)
{
    b.setFiltered(false);
    b.setIndexFieldNames(QString());
    b.emptyDataSet();
    for (const LinhaEscalaFerias &l : linhas) {
        b.append();
        auto data = [&](const char *n, const QDate &d) {
            if (d.isValid())
                b.fieldByName(QString::fromLatin1(n)).setAsDate(d);
        };
        auto texto = [&](const char *n, const QString &v) { b.fieldByName(QString::fromLatin1(n)).setAsString(v); };
        b.fieldByName(S("MATFUN")).setAsInteger(l.matFun);
        texto("NOME", l.nome);
        data("ADMISSAO", l.admissao);
        data("INIAQU", l.iniAqu);
        data("FIMAQU", l.fimAqu);
        data("INICIO", l.inicio);
        data("LIMITE", l.limite);
        texto("CARGO", l.cargo);
        texto("SETOR", l.setor);
        texto("OBSERVACAO", l.observacao);
        b.fieldByName(S("MES")).setAsInteger(l.mes);
        b.fieldByName(S("STATUS")).setAsInteger(l.status);
        texto("GOZO", GozoEscala(l));
        texto("OBSSETOR", ObservacaoEscala(l));
        texto("TITMES", TituloMesEscala(l.mes, l.mes >= 1 && l.mes < int(nomesMeses.size()) ? nomesMeses[l.mes]
                                                                                               : QString()));
        b.post();
    }
    b.first();
}

TFR_PrintProgFerias::TFR_PrintProgFerias(ClientDataSet *prog, ClientDataSet *empresa, int ano, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintProgFerias"));
    RLReport1 = novoRelatorio(this, S("TOLV - Escala de Férias Por Setor"), prog, true);
    ReportSource *src = RLReport1->source(prog);
    StandardPageHeader h = cabecalho(*RLReport1, empresa, TituloEscalaFerias(ano));
    RLLabel1 = h.title;
    h.reference1->setCaption(S("Ordem: Setor"));
    h.addCaption(S("RLLabel2"), 0, 11, S("MAT"));
    h.addCaption(S("RLLabel3"), 12, 60, S("NOME"));
    h.addCaption(S("RLLabel4"), 73, 19, S("ADMISSÃO"));
    h.addCaption(S("RLLabel5"), 92, 43, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel6"), 135, 19, S("DT. LIMITE"));
    h.addCaption(S("RLLabel7"), 155, 54, S("CARGO"));
    h.addCaption(S("RLLabel8"), 210, 67, S("OBSERVAÇÃO"));

    Group *g = RLReport1->addGroup(S("SETOR"), S("RLGroup1"));
    Band *setor = g->addBand(btHeader, 6, S("RLBand2"));
    setor->setFont(S("Arial"), 8, true);
    poe(setor, src, {texto("RLLabel9", {0, 0.5, 16, 5}, "SETOR:"), campo("RLDBText9", {16, 0.5, 200, 5}, "SETOR")});

    Band *d = g->addBand(btDetail, 4.5, S("RLBand3"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 11, 4.5}, "MATFUN"),
        campo("RLDBText2", {12, 0, 60, 4.5}, "NOME"),
        campo("RLDBText3", {73, 0, 19, 4.5}, "ADMISSAO"),
        campo("RLDBText4", {92, 0, 18, 4.5}, "INIAQU"),
        texto("RLLabel10", {110, 0, 5, 4.5}, "a", Centro),
        campo("RLDBText5", {115, 0, 19, 4.5}, "FIMAQU"),
        campo("RLDBText6", {135, 0, 19, 4.5}, "LIMITE"),
        campo("RLDBText7", {155, 0, 54, 4.5}, "CARGO"),
        campo("RLDBText8", {210, 0, 67, 4.5}, "OBSSETOR"),
    });
    soComData(d, "RLLabel10", src, "INIAQU");
    cortaNaColuna(d, "RLDBText2", 60);
    cortaNaColuna(d, "RLDBText7", 54);
    cortaNaColuna(d, "RLDBText8", 67);

    Band *total = g->addBand(btSummary, 6, S("RLBand4"));
    total->setFont(S("Arial"), 8, true);
    poe(total, src, {
        linha("RLDraw1", 0, 0.5, 277),
        texto("RLLabel11", {13, 1, 40, 4.5}, "Funcionários do setor:"),
        conta("RLDBResult1", {53, 1, 12, 4.5}, "MATFUN"),
    });
}

TFR_PrintFerPer::TFR_PrintFerPer(ClientDataSet *prog, ClientDataSet *empresa, int ano, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintFerPer"));
    RLReport1 = novoRelatorio(this, S("KVD - Escala de Férias Por Período"), prog, true);
    ReportSource *src = RLReport1->source(prog);
    StandardPageHeader h = cabecalho(*RLReport1, empresa, TituloEscalaFerias(ano));
    RLLabel1 = h.title;
    h.reference1->setCaption(S("Ordem: Mês do início do gozo"));
    h.addCaption(S("RLLabel2"), 0, 11, S("MAT"));
    h.addCaption(S("RLLabel3"), 12, 55, S("NOME"));
    h.addCaption(S("RLLabel4"), 68, 19, S("ADMISSÃO"));
    h.addCaption(S("RLLabel5"), 87, 43, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel6"), 131, 24, S("DT. GOZO"));
    h.addCaption(S("RLLabel7"), 155, 19, S("DT. LIMITE"));
    h.addCaption(S("RLLabel8"), 175, 52, S("SETOR"));
    h.addCaption(S("RLLabel9"), 228, 49, S("CARGO"));

    Group *g = RLReport1->addGroup(S("MES"), S("RLGroup1"));
    Band *mes = g->addBand(btHeader, 6, S("RLBand2"));
    mes->setFont(S("Arial"), 9, true);
    poe(mes, src, {campo("RLDBText9", {0, 0.5, 200, 5}, "TITMES")});

    Band *d = g->addBand(btDetail, 4.5, S("RLBand3"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 11, 4.5}, "MATFUN"),
        campo("RLDBText2", {12, 0, 55, 4.5}, "NOME"),
        campo("RLDBText3", {68, 0, 19, 4.5}, "ADMISSAO"),
        campo("RLDBText4", {87, 0, 18, 4.5}, "INIAQU"),
        texto("RLLabel10", {105, 0, 5, 4.5}, "a", Centro),
        campo("RLDBText5", {110, 0, 19, 4.5}, "FIMAQU"),
        campo("RLDBText6", {131, 0, 24, 4.5}, "GOZO"),
        campo("RLDBText7", {155, 0, 19, 4.5}, "LIMITE"),
        campo("RLDBText8", {175, 0, 52, 4.5}, "SETOR"),
        campo("RLDBText10", {228, 0, 49, 4.5}, "CARGO"),
    });
    soComData(d, "RLLabel10", src, "INIAQU");
    cortaNaColuna(d, "RLDBText2", 55);
    cortaNaColuna(d, "RLDBText8", 52);
    cortaNaColuna(d, "RLDBText10", 49);

    Band *total = g->addBand(btSummary, 6, S("RLBand4"));
    total->setFont(S("Arial"), 8, true);
    poe(total, src, {
        linha("RLDraw1", 0, 0.5, 277),
        texto("RLLabel11", {13, 1, 40, 4.5}, "Funcionários do mês:"),
        conta("RLDBResult1", {53, 1, 12, 4.5}, "MATFUN"),
    });

    Band *legenda = RLReport1->addBand(btSummary, 8, S("RLBand5"));
    legenda->setFont(S("Arial"), 8, true);
    poe(legenda, src, {texto("RLLabel12", {0, 2, 277, 5},
                             "Legenda Coluna DT. GOZO = OK Férias gozadas   PR Férias Programada ")});
}

TFR_PrintFerGoz::TFR_PrintFerGoz(ClientDataSet *recibos, ClientDataSet *empresa, const QString &referencia,
                                 QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintFerGoz"));
    RLReport1 = novoRelatorio(this, S("Relatório de Fperias Gozadas"), recibos, false);
    ReportSource *src = RLReport1->source(recibos);
    StandardPageHeader h = cabecalho(*RLReport1, empresa, S("Relatório de Fperias Gozadas"));
    h.reference1->setCaption(referencia);
    h.addCaption(S("RLLabel2"), 0, 12, S("MAT"));
    h.addCaption(S("RLLabel3"), 13, 55, S("NOME"));
    h.addCaption(S("RLLabel4"), 69, 40, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel5"), 110, 40, S("1º PERÍODO DE GOZO"));
    h.addCaption(S("RLLabel6"), 151, 39, S("2º PERÍODO DE GOZO"));

    Group *g = RLReport1->addGroup(S("MESPER1"), S("RLGroup1"));
    Band *mes = g->addBand(btHeader, 6, S("RLBand2"));
    mes->setFont(S("Arial"), 8, true);
    poe(mes, src, {texto("RLLabel7", {0, 0.5, 12, 5}, "MÊS:"), campo("RLDBText9", {12, 0.5, 30, 5}, "MESPER1")});
    elemento<DBText>(mes, S("RLDBText9"))->setBeforePrint([src](Element *, QString &t, bool &) {
        const QString m = src->value(S("MESPER1")).toString().trimmed();
        t = m.size() == 6 ? m.left(2) + QLatin1Char('/') + m.mid(2) : m;
    });

    Band *d = g->addBand(btDetail, 4.5, S("RLBand3"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 12, 4.5}, "MATFUN"),
        campo("RLDBText2", {13, 0, 55, 4.5}, "NOME"),
        campo("RLDBText3", {69, 0, 18, 4.5}, "INIAQU"),
        texto("RLLabel8", {87, 0, 4, 4.5}, "a", Centro),
        campo("RLDBText4", {91, 0, 18, 4.5}, "FIMAQU"),
        campo("RLDBText5", {110, 0, 18, 4.5}, "INIG01"),
        texto("RLLabel9", {128, 0, 4, 4.5}, "a", Centro),
        campo("RLDBText6", {132, 0, 18, 4.5}, "FIMG01"),
        campo("RLDBText7", {151, 0, 18, 4.5}, "INIG02"),
        campo("RLDBText8", {173, 0, 17, 4.5}, "FIMG02"),
        texto("RLLabel10", {169, 0, 4, 4.5}, "a", Centro),
    });
    soComData(d, "RLLabel8", src, "INIAQU");
    soComData(d, "RLLabel9", src, "INIG01");
    soComData(d, "RLLabel10", src, "INIG02");

    Band *total = RLReport1->addBand(btSummary, 7, S("RLBand4"));
    total->setFont(S("Arial"), 8, true);
    poe(total, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel11", {13, 1.5, 40, 4.5}, "Total de recibos:"),
        conta("RLDBResult1", {53, 1.5, 12, 4.5}, "MATFUN"),
    });
}

TFR_PrintRelFerias::TFR_PrintRelFerias(ClientDataSet *lista, ClientDataSet *empresa, const QString &referencia,
                                       QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintRelFerias"));
    RLReport1 = novoRelatorio(this, S("RELAÇÃO DE FUNCIONÁRIOS EM GOZO DE FÉRIAS "), lista, false);
    ReportSource *src = RLReport1->source(lista);
    StandardPageHeader h = cabecalho(*RLReport1, empresa, S("RELAÇÃO DE FUNCIONÁRIOS EM GOZO DE FÉRIAS "));
    h.reference1->setCaption(referencia);
    h.addCaption(S("RLLabel2"), 0, 12, S("MAT"));
    h.addCaption(S("RLLabel3"), 13, 62, S("NOME"));
    h.addCaption(S("RLLabel4"), 76, 40, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel5"), 117, 20, S("INÍCIO GOZO"));
    h.addCaption(S("RLLabel6"), 138, 20, S("RETORNO"));
    h.addCaption(S("RLLabel7"), 159, 31, S("LÍQUIDO"), Qt::AlignRight | Qt::AlignVCenter);

    Band *d = RLReport1->addBand(btDetail, 4.5, S("RLBand2"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 12, 4.5}, "MATFUN"),
        campo("RLDBText2", {13, 0, 62, 4.5}, "NOME"),
        campo("RLDBText3", {76, 0, 18, 4.5}, "INIAQU"),
        texto("RLLabel8", {94, 0, 4, 4.5}, "a", Centro),
        campo("RLDBText4", {98, 0, 18, 4.5}, "FIMAQU"),
        campo("RLDBText5", {117, 0, 20, 4.5}, "INIG01"),
        campo("RLDBText6", {138, 0, 20, 4.5}, "RETORNO"),
        mascara(campo("RLDBText7", {159, 0, 31, 4.5}, "LIQUIDO", Dir), "#,##0.00"),
    });
    soComData(d, "RLLabel8", src, "INIAQU");
    cortaNaColuna(d, "RLDBText2", 62);

    Band *total = RLReport1->addBand(btSummary, 7, S("RLBand3"));
    total->setFont(S("Arial"), 8, true);
    poe(total, src, {
        linha("RLDraw1", 0, 0.5, 190),
        texto("RLLabel9", {13, 1.5, 30, 4.5}, "Funcionários:"),
        conta("RLDBResult1", {43, 1.5, 12, 4.5}, "MATFUN"),
        texto("RLLabel10", {117, 1.5, 30, 4.5}, "TOTAL"),
        mascara(soma("RLDBResult2", {150, 1.5, 40, 4.5}, "LIQUIDO"), "#,##0.00"),
    });
}

} // namespace zuzaz
