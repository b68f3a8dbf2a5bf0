/*
 * Builds the SIOPE listing in one of two forms, by payment order or by fund share. The constructor
 * first copies the screen's rows into Relacao_CDS, joining each with the amounts of its order's
 * cover, then sorts the copy by the chosen group and name, and last lays out the report over it.
 * The form decides the group field, the columns and whether the cover's amounts are printed.
 * Working on a copy lets the print have its own order without changing the index of the caller's
 * dataset.
 */
#include "PrintSIOPE.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

namespace {

#define S QStringLiteral

const QString mascaraValor = S("#,##0.00");
const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

// PrintSEFIP.cpp has a struct of the same name with other members; the unnamed namespace keeps the
// two types apart.
struct Coluna {
    const char *legenda;
    const char *campo;
    double esquerda, largura;
    bool valor = false;
};

} // namespace

TFR_PrintSIOPE::TFR_PrintSIOPE(ClientDataSet &linhas, const std::map<QString, CapaSIOPE> &capas, Forma forma,
                               ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    setObjectName(S("FR_PrintSIOPE"));
    Relacao_CDS = new ClientDataSet(S("Relacao_CDS"), this);
    auto *c = Relacao_CDS;
    c->addFieldDef(S("ORDEM"), FieldType::String, 6);
    c->addFieldDef(S("RECURSO"), FieldType::String, 12);
    c->addFieldDef(S("MATFUN"), FieldType::Integer);
    c->addFieldDef(S("NOME"), FieldType::String, 40);
    for (const char *campo : {"C15", "BRUTO", "DESCTO", "LIQUIDO", "VALDED", "FUNDEB60", "FUNDEB40", "OUTROS", "TOTAL",
                              "CAPABRUTO", "CAPADESC", "CAPALIQ"})
        c->addFieldDef(QString::fromLatin1(campo), FieldType::Currency);
    c->addFieldDef(S("MESPRO"), FieldType::String, 6);
    c->createDataSet();
    // This walk moves the caller's cursor, which is put back on the first row afterwards and not
    // on the row it stood on.
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString ordem = linhas.fieldByName(S("ORDEM")).asString().trimmed();
        const QString recurso = linhas.fieldByName(S("RECURSO")).asString().trimmed();
        c->append();
        c->fieldByName(S("ORDEM")).setAsString(ordem);
        // Only "002" is the 60% share; any other code, an empty one included, falls under 40%. The
        // text stored is both the group's key and the heading printed.
        c->fieldByName(S("RECURSO")).setAsString(recurso == QLatin1String("002") ? S("FUNDEB 60%") : S("FUNDEB 40%"));
        c->fieldByName(S("MATFUN")).setAsInteger(linhas.fieldByName(S("MATFUN")).asInteger());
        // Cut to the 40 characters of the field defined above.
        c->fieldByName(S("NOME")).setAsString(linhas.fieldByName(S("NOME")).asString().left(40));
        for (const char *campo : {"C15", "BRUTO", "DESCTO", "LIQUIDO", "VALDED", "FUNDEB60", "FUNDEB40", "OUTROS", "TOTAL"})
            c->fieldByName(QString::fromLatin1(campo))
                .setAsCurrency(linhas.fieldByName(QString::fromLatin1(campo)).asCurrency());
        // The lookup uses the trimmed order number, so the keys of capas must be without padding
        // too. An order without a cover leaves the three fields unset. Every row of an order
        // receives the same cover amounts.
        if (const auto it = capas.find(ordem); it != capas.end()) {
            c->fieldByName(S("CAPABRUTO")).setAsCurrency(it->second.bruto);
            c->fieldByName(S("CAPADESC")).setAsCurrency(it->second.descto);
            c->fieldByName(S("CAPALIQ")).setAsCurrency(it->second.liquido);
        }
        c->fieldByName(S("MESPRO")).setAsString(linhas.fieldByName(S("MESPRO")).asString().trimmed());
        c->post();
    }
    linhas.first();
    const QString grupo = forma == PorOrdem ? S("ORDEM") : S("RECURSO");
    // Sorting on the group field first brings the rows of a group together: orders 0002, 0001,
    // 0002 become 0001, 0002, 0002. By fund share, "FUNDEB 40%" therefore comes before "FUNDEB
    // 60%". Within a group the rows go by name.
    c->setIndexFieldNames(grupo + S(";NOME"));
    c->first();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("SIOPE"));
    RLReport1->setDataSource(c);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    ReportSource *src = RLReport1->source(c);

    // This table drives captions, detail fields and totals alike, so a column is added or moved
    // here only. The positions of BRUTO, DESCTO and LIQUIDO are repeated in the cover's line
    // further down and must change together with it.
    const std::vector<Coluna> colunas =
        forma == PorOrdem
            ? std::vector<Coluna>{{"MATRIC", "MATFUN", 0, 16},        {"NOME", "NOME", 17, 80},
                                  {"VL BRUTO", "C15", 98, 24, true},   {"BRUTO", "BRUTO", 123, 24, true},
                                  {"DEDUÇÕES", "DESCTO", 148, 24, true}, {"A LANÇAR SIOPE", "LIQUIDO", 173, 28, true},
                                  {"ZUZAZ DE PAGTO", "VALDED", 202, 28, true}, {"MÊS PROC", "MESPRO", 235, 20}}
            : std::vector<Coluna>{{"MATRIC", "MATFUN", 0, 16},          {"NOME", "NOME", 17, 90},
                                  {"FUDEB 60%", "FUNDEB60", 108, 28, true}, {"FUNDEB 40%", "FUNDEB40", 137, 28, true},
                                  {"OUTROS ", "OUTROS", 166, 26, true},  {"TOTAL", "TOTAL", 193, 28, true},
                                  {"MÊS PROC", "MESPRO", 230, 20}};

    StandardHeaderOptions opcoes;
    opcoes.title = S("RELATÓRIO DE SERVIDORES PARA INFORMAÇÕES AO SIOPE");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    int n = 10;
    for (const Coluna &k : colunas)
        cab.addCaption(S("RLLabel") + QString::number(n++), k.esquerda, k.largura, QString::fromUtf8(k.legenda),
                       k.valor ? direita : Qt::AlignLeft | Qt::AlignVCenter);
    RLLabel1 = cab.reference1;
    RLLabel1->setObjectName(S("RLLabel1"));

    RLGroup1 = RLReport1->addGroup(grupo, S("RLGroup1"));
    Band *cabecalho = RLGroup1->addBand(btHeader, 7, S("RLBand2"));
    cabecalho->setFont(S("Arial"), 9, true);
    cabecalho->addLabel(S("RLLabelGrupo"), {0, 1, 30, 5}, forma == PorOrdem ? S("NR. ORDEM") : S("RECURSO"));
    cabecalho->addDBText(S("RLDBTextGrupo"), {31, 1, 60, 5}, src, grupo);

    Band *detalhe = RLGroup1->addBand(btDetail, 4.5, S("RLBand3"));
    detalhe->setFont(S("Arial"), 8);
    n = 1;
    for (const Coluna &k : colunas) {
        auto *t = detalhe->addDBText(S("RLDBText") + QString::number(n++), {k.esquerda, 0, k.largura, 4.5}, src,
                                     QString::fromLatin1(k.campo), k.valor ? direita : Qt::AlignLeft | Qt::AlignVCenter);
        if (k.valor)
            t->setDisplayMask(mascaraValor);
    }

    // Fills a totals band, for the group and for the whole report alike. The prefix keeps the
    // element names of the two bands distinct, as in RLDBResultGrupo1 and RLDBResultGeral1. The
    // sums cover the money columns of the current form: five by order, four by fund share.
    const auto totais = [&](Band *b, const QString &legenda, const QString &prefixo) {
        b->setFont(S("Arial"), 8, true);
        b->addHLine(prefixo + S("Linha"), 98, 0.5, 150);
        b->addLabel(prefixo + S("Label"), {17, 1.5, 80, 4.5}, legenda);
        int m = 1;
        for (const Coluna &k : colunas)
            if (k.valor)
                b->addDBResult(prefixo + QString::number(m++), {k.esquerda, 1.5, k.largura, 4.5}, src,
                               QString::fromLatin1(k.campo))
                    ->setDisplayMask(mascaraValor);
    };
    // By order the band is taller to hold a second line: the cover's amounts start at 6.5 and are
    // 4.5 high, so they end at 11 of the 12 mm.
    Band *rodape = RLGroup1->addBand(btSummary, forma == PorOrdem ? 12 : 7, S("RLBand4"));
    totais(rodape, forma == PorOrdem ? S("TOTAL ORDEM") : S("TOTAL RECURSO"), S("RLDBResultGrupo"));
    if (forma == PorOrdem) {
        // The cover's own amounts under the rows' sums.
        rodape->addLabel(S("RLLabelCapa"), {17, 6.5, 80, 4.5}, S("CAPA DA ORDEM"));
        int m = 1;
        // Printed as plain fields and not as sums, because each row of the order repeats the
        // cover: a gross of 1000 on three rows would add up to 3000. The positions put them under
        // BRUTO, DESCTO and LIQUIDO, for comparison with the sums above.
        for (const auto &[campo, esquerda] : {std::pair{"CAPABRUTO", 123.0}, std::pair{"CAPADESC", 148.0},
                                              std::pair{"CAPALIQ", 173.0}})
            rodape->addDBText(S("RLDBTextCapa") + QString::number(m++), {esquerda, 6.5, esquerda == 173.0 ? 28 : 24, 4.5},
                              src, QString::fromLatin1(campo), direita)
                ->setDisplayMask(mascaraValor);
    }
    // The general total has no cover line, so 7 mm are enough in both forms.
    totais(RLReport1->addBand(btSummary, 7, S("RLBand5")), S("TOTAL GERAL"), S("RLDBResultGeral"));
}

} // namespace zuzaz
