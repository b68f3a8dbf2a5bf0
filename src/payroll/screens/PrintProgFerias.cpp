#include "PrintProgFerias.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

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
    h.addCaption(S("RLLabel2"), 0, 12, S("MAT"));
    h.addCaption(S("RLLabel3"), 13, 66, S("NOME"));
    h.addCaption(S("RLLabel4"), 80, 20, S("ADMISSÃO"));
    h.addCaption(S("RLLabel5"), 101, 44, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel6"), 146, 20, S("DT. LIMITE"));
    h.addCaption(S("RLLabel7"), 167, 50, S("CARGO"));
    h.addCaption(S("RLLabel8"), 218, 59, S("OBSERVAÇÃO"));

    Group *g = RLReport1->addGroup(S("SETOR"), S("RLGroup1"));
    Band *setor = g->addBand(btHeader, 6, S("RLBand2"));
    setor->setFont(S("Arial"), 8, true);
    poe(setor, src, {texto("RLLabel9", {0, 0.5, 16, 5}, "SETOR:"), campo("RLDBText9", {16, 0.5, 200, 5}, "SETOR")});

    Band *d = g->addBand(btDetail, 4.5, S("RLBand3"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 12, 4.5}, "MATFUN"),
        campo("RLDBText2", {13, 0, 66, 4.5}, "NOME"),
        campo("RLDBText3", {80, 0, 20, 4.5}, "ADMISSAO"),
        campo("RLDBText4", {101, 0, 19, 4.5}, "INIAQU"),
        texto("RLLabel10", {120, 0, 5, 4.5}, "a", Centro),
        campo("RLDBText5", {125, 0, 20, 4.5}, "FIMAQU"),
        campo("RLDBText6", {146, 0, 20, 4.5}, "LIMITE"),
        campo("RLDBText7", {167, 0, 50, 4.5}, "CARGO"),
        campo("RLDBText8", {218, 0, 59, 4.5}, "OBSSETOR"),
    });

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
    h.addCaption(S("RLLabel2"), 0, 12, S("MAT"));
    h.addCaption(S("RLLabel3"), 13, 62, S("NOME"));
    h.addCaption(S("RLLabel4"), 76, 20, S("ADMISSÃO"));
    h.addCaption(S("RLLabel5"), 97, 44, S("PERÍODO AQUISITIVO"));
    h.addCaption(S("RLLabel6"), 142, 26, S("DT. GOZO"));
    h.addCaption(S("RLLabel7"), 169, 20, S("DT. LIMITE"));
    h.addCaption(S("RLLabel8"), 190, 44, S("SETOR"));
    h.addCaption(S("RLLabel9"), 235, 42, S("CARGO"));

    Group *g = RLReport1->addGroup(S("MES"), S("RLGroup1"));
    Band *mes = g->addBand(btHeader, 6, S("RLBand2"));
    mes->setFont(S("Arial"), 9, true);
    poe(mes, src, {campo("RLDBText9", {0, 0.5, 200, 5}, "TITMES")});

    Band *d = g->addBand(btDetail, 4.5, S("RLBand3"));
    d->setFont(S("Arial"), 8);
    poe(d, src, {
        campo("RLDBText1", {0, 0, 12, 4.5}, "MATFUN"),
        campo("RLDBText2", {13, 0, 62, 4.5}, "NOME"),
        campo("RLDBText3", {76, 0, 20, 4.5}, "ADMISSAO"),
        campo("RLDBText4", {97, 0, 19, 4.5}, "INIAQU"),
        texto("RLLabel10", {116, 0, 5, 4.5}, "a", Centro),
        campo("RLDBText5", {121, 0, 20, 4.5}, "FIMAQU"),
        campo("RLDBText6", {142, 0, 26, 4.5}, "GOZO"),
        campo("RLDBText7", {169, 0, 20, 4.5}, "LIMITE"),
        campo("RLDBText8", {190, 0, 44, 4.5}, "SETOR"),
        campo("RLDBText10", {235, 0, 42, 4.5}, "CARGO"),
    });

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
    // the "a" of the second period only when there is one
    elemento<Label>(d, S("RLLabel10"))->setBeforePrint([src](Element *, QString &, bool &imprime) {
        imprime = src->value(S("INIG02")).toDate().isValid();
    });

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
