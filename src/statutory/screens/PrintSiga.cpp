#include "PrintSiga.h"

#include "statutory/ImpressaoSIGA.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;

namespace {

#define S QStringLiteral

const QString mascaraValor = S("#,##0.00");
constexpr Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

struct Coluna {
    const char *legenda;
    const char *campo;
    double esquerda, largura;
    bool valor;
};

} // namespace

TFR_PrintSiga::TFR_PrintSiga(Modelo modelo, ClientDataSet &linhas, db::Connection &conexao, int empresa,
                             const QString &mesAno, ClientDataSet *empresaCds, QObject *owner)
    : QObject(owner)
{
    const bool padrao = modelo == PadraoSiga;
    setObjectName(padrao ? S("FR_PrintSigaPadrao") : S("FR_PrintSigaNosso"));
    Relacao_CDS = new ClientDataSet(S("Relacao_CDS"), this);
    auto *c = Relacao_CDS;
    c->addFieldDef(S("ORDEM"), FieldType::Integer);
    c->addFieldDef(S("SEQ"), FieldType::Integer);
    c->addFieldDef(S("MATFUN"), FieldType::Integer);
    c->addFieldDef(S("NOME"), FieldType::String, 50);
    c->addFieldDef(S("CPF"), FieldType::String, 14);
    for (const char *campo : {"CLASSE", "TIPOCARGO", "CARGO", "FUNCAO", "DESCRICAO", "DESC_SIGA"})
        c->addFieldDef(QString::fromLatin1(campo), FieldType::String, 60);
    c->addFieldDef(S("COD"), FieldType::String, 5);
    for (const char *campo : {"PROVENTO", "DESCONTO", "LIQUIDO"})
        c->addFieldDef(QString::fromLatin1(campo), FieldType::Currency);
    c->createDataSet();

    const auto itens = padrao ? ItensPadraoSIGA(conexao, empresa, mesAno) : ItensNossoPadraoSIGA(conexao, empresa, mesAno);
    const DescricoesSIGA descricoes(conexao);
    const int atual = linhas.recNo();
    int ordem = 0;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const auto campo = [&linhas](const char *n) -> Field & { return linhas.fieldByName(QString::fromLatin1(n)); };
        const int matfun = int(campo("MATFUN").asInteger());
        ++ordem;
        const auto cabeca = [&] {
            c->append();
            c->fieldByName(S("ORDEM")).setAsInteger(ordem);
            c->fieldByName(S("MATFUN")).setAsInteger(matfun);
            c->fieldByName(S("NOME")).setAsString(campo("NOME").asString().trimmed());
            c->fieldByName(S("CPF")).setAsString(campo("CPF").asString().trimmed());
            c->fieldByName(S("CLASSE")).setAsString(descricoes.classe(campo("CLASSE").asString(), QString()));
            c->fieldByName(S("TIPOCARGO")).setAsString(descricoes.tipoCargo(int(campo("TIPO_CARGO").asInteger())));
            c->fieldByName(S("CARGO")).setAsString(descricoes.cargo(campo("CARGO_SIGA").asString()));
            c->fieldByName(S("FUNCAO")).setAsString(descricoes.funcao(int(campo("TIPO_FUNCAO").asInteger())));
            c->fieldByName(S("LIQUIDO")).setAsCurrency(campo("LIQUIDO").asCurrency());
        };
        const auto it = itens.find(matfun);
        if (it == itens.end() || it->second.empty()) {
            // The employee still prints, with nothing under his heading and zero totals.
            cabeca();
            c->fieldByName(S("SEQ")).setAsInteger(0);
            c->post();
            continue;
        }
        int seq = 0;
        for (const ItemImpressaoSIGA &i : it->second) {
            cabeca();
            c->fieldByName(S("SEQ")).setAsInteger(++seq);
            c->fieldByName(S("COD")).setAsString(i.codigo);
            c->fieldByName(S("DESCRICAO")).setAsString(i.descricao);
            c->fieldByName(S("DESC_SIGA")).setAsString(i.descricaoSiga);
            c->fieldByName(S("PROVENTO")).setAsCurrency(i.provento);
            c->fieldByName(S("DESCONTO")).setAsCurrency(i.desconto);
            c->post();
        }
    }
    funcionarios = ordem;
    if (atual > 0)
        linhas.setRecNo(atual);
    c->setIndexFieldNames(S("ORDEM;SEQ"));
    c->first();

    const QString titulo = padrao ? S("Zuzaz de Pagamento Padrão SIGA") : S("Zuzaz de Pagamento SIGA Nosso Padrão");
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(titulo);
    RLReport1->setDataSource(c);
    RLReport1->setPageSetup(PageSetup::a4(poPortrait));
    ReportSource *src = RLReport1->source(c);

    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresaCds ? RLReport1->source(empresaCds) : nullptr;
    opcoes.referenceLines = 1;
    opcoes.captionHeight = 0;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, opcoes);
    RLLabel1 = cab.reference1;
    RLLabel1->setObjectName(S("RLLabel1"));
    RLLabel1->setCaption(S("Referente ao Mês..: ") + mesAno.left(2) + S("/") + mesAno.mid(2));

    const std::vector<Coluna> colunas =
        padrao ? std::vector<Coluna>{{"COD", "COD", 0, 14, false},
                                     {"DESCRIÇÃO", "DESCRICAO", 16, 96, false},
                                     {"PROVENTO", "PROVENTO", 114, 26, true},
                                     {"DESCONTO", "DESCONTO", 142, 26, true}}
               : std::vector<Coluna>{{"COD", "COD", 0, 10, false},
                                     {"DESCRIÇÃO NOSSO SISTEMA", "DESCRICAO", 12, 56, false},
                                     {"DESCRIÇÃO SIGA", "DESC_SIGA", 70, 50, false},
                                     {"PROVENTO", "PROVENTO", 122, 22, true},
                                     {"DESCONTO", "DESCONTO", 146, 22, true}};

    Group *grupo = RLReport1->addGroup(S("ORDEM"), S("RLGroup1"));
    Band *cabecalho = grupo->addBand(btHeader, 24, S("RLBand2"));
    cabecalho->setFont(S("Arial"), 8);
    const struct {
        const char *legenda;
        const char *campo;
        double esquerda, topo, largura;
    } dados[] = {
        {"Mat/Nome", "NOME", 0, 1, 120}, {"CPF", "CPF", 140, 1, 50},       {"Classe", "CLASSE", 0, 6, 90},
        {"Tipo Cargo", "TIPOCARGO", 95, 6, 95}, {"Cargo", "CARGO", 0, 11, 90}, {"Função", "FUNCAO", 95, 11, 95},
    };
    int n = 1;
    for (const auto &d : dados) {
        const double rotulo = QString::fromUtf8(d.legenda).size() * 1.9 + 2;
        auto *l = cabecalho->addLabel(S("RLLabelCab") + QString::number(n), {d.esquerda, d.topo, rotulo, 4.5},
                                      QString::fromUtf8(d.legenda) + S(":"));
        l->setFont(S("Arial"), 8, true);
        auto *t = cabecalho->addDBText(S("RLDBTextCab") + QString::number(n++),
                                       {d.esquerda + rotulo, d.topo, d.largura - rotulo, 4.5}, src,
                                       QString::fromLatin1(d.campo));
        if (QLatin1String(d.campo) == QLatin1String("NOME"))
            t->setBeforePrint([src](Element *, QString &text, bool &) {
                text = QString::number(src->value(S("MATFUN")).toInt()) + S(" - ") + text.trimmed();
            });
    }
    n = 1;
    for (const Coluna &k : colunas)
        cabecalho->addLabel(S("RLLabelCol") + QString::number(n++), {k.esquerda, 17.5, k.largura, 4.5},
                            QString::fromUtf8(k.legenda), k.valor ? direita : Qt::AlignLeft | Qt::AlignVCenter)
            ->setFont(S("Arial"), 8, true);
    cabecalho->addHLine(S("RLDraw1"), 0, 22.5, 190);

    Band *detalhe = grupo->addBand(btDetail, 4.5, S("RLBand3"));
    detalhe->setFont(S("Arial"), 8);
    n = 1;
    for (const Coluna &k : colunas) {
        auto *t = detalhe->addDBText(S("RLDBText") + QString::number(n++), {k.esquerda, 0, k.largura, 4.5}, src,
                                     QString::fromLatin1(k.campo), k.valor ? direita : Qt::AlignLeft | Qt::AlignVCenter);
        if (k.valor)
            t->setDisplayMask(mascaraValor);
    }
    // The blank line of an employee without items does not print.
    detalhe->setBeforePrint([src](Band *, bool &imprime) { imprime = src->value(S("SEQ")).toInt() > 0; });

    Band *totais = grupo->addBand(btSummary, 9, S("RLBand4"));
    totais->setFont(S("Arial"), 8, true);
    totais->addHLine(S("RLDraw2"), 0, 0.5, 190);
    totais->addLabel(S("RLLabelTotais"), {0, 1.5, 40, 4.5}, S("TOTAIS"));
    n = 1;
    for (const Coluna &k : colunas)
        if (k.valor)
            totais->addDBResult(S("RLDBResult") + QString::number(n++), {k.esquerda, 1.5, k.largura, 4.5}, src,
                                QString::fromLatin1(k.campo))
                ->setDisplayMask(mascaraValor);
    // The row's net pay: at the right of the sums, or after "LÍQUIDO" under the SIGA description.
    if (!padrao)
        totais->addLabel(S("RLLabelLiquido"), {72, 1.5, 20, 4.5}, S("LÍQUIDO"));
    totais->addDBText(S("RLDBTextLiquido"), padrao ? QRectF{170, 1.5, 20, 4.5} : QRectF{92, 1.5, 28, 4.5}, src,
                      S("LIQUIDO"), direita)
        ->setDisplayMask(mascaraValor);
}

} // namespace zuzaz
