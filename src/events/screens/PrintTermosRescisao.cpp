#include "PrintTermosRescisao.h"

#include "FormularioTermo.h"

#include "events/DocumentosRescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using termo::caixa;

#define S QStringLiteral

namespace {
const double L = 190;
struct Caixa {
    const char *nome;
    QRectF mm;
    const char *legenda;
};
} // namespace

TermoRescisaoBase::TermoRescisaoBase(db::Connection &conexao, bool homologacao, QObject *owner)
    : QObject(owner), m_conexao(conexao), m_homologacao(homologacao)
{
    Linha_CDS = new ClientDataSet(S("Linha_CDS"), this);
    termo::criaLinhaUnica(*Linha_CDS);
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(homologacao ? S("TOLV - Termo de Rescisão do Contrato de Trabalho")
                                    : S("TOLV - Termo de Quitação de Rescisão de contrato de Trabalho"));
    RLReport1->setDataSource(Linha_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 8));

    Band *p = RLReport1->addBand(btDetail, 270, S("RLBand1"));
    m_pagina = p;
    Label *t = p->addLabel(S("Titulo"), {0, 0, L, 7},
                           homologacao ? S("TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO")
                                       : S("TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO"),
                           Qt::AlignCenter);
    t->setBold(true);
    t->setFontSize(11);
    termo::titulo(p, S("RLLabel1"), 9, L, S("EMPREGADOR"));
    termo::titulo(p, S("RLLabel2"), 33, L, S("TRABALHADOR"));
    termo::titulo(p, S("RLLabel3"), 67, L, S("CONTRATO"));
    const double h = 9.5;
    const Caixa caixas[] = {
        {"Cnpj", {0, 14, 50, h}, "01 - CNPJ/CEI"},
        {"RazaoSocial", {50, 14, 140, h}, "02 - Razão Social/Nome"},
        {"Endereco", {0, 23.5, 190, h}, "03 - Endereço"},
        {"Pis", {0, 38, 45, h}, "10 - PIS/PASEP"},
        {"Nome", {45, 38, 145, h}, "11 - Nome"},
        {"Ctps", {0, 47.5, 60, h}, "17 - CTPS (nº, série, UF)"},
        {"Cpf", {60, 47.5, 40, h}, "18 - CPF"},
        {"Nascimento", {100, 47.5, 35, h}, "19 - Data de Nascimento"},
        {"Mae", {0, 57, 190, h}, "20 - Nome da Mãe"},
        {"TipoContrato", {0, 72, 95, h}, "21 - Tipo de Contrato"},
        {"Causa", {95, 72, 95, h}, "22 - Causa do Afastamento"},
        {"Admissao", {0, 81.5, 35, h}, "24 - Data de Admissão"},
        {"Aviso", {35, 81.5, 35, h}, "25 - Data do Aviso Prévio"},
        {"Afastamento", {70, 81.5, 35, h}, "26 - Data do Afastamento"},
        {"CodAfastamento", {105, 81.5, 30, h}, "27 - Cód. Afastamento"},
        {"PensaoFgts", {135, 81.5, 55, h}, "29 - Pensão Alim. (%) (FGTS)"},
        {"Categoria", {0, 91, 190, h}, "30 - Categoria do Trabalhador"},
    };
    for (const Caixa &k : caixas)
        caixa(p, QString::fromLatin1(k.nome), k.mm, QString::fromUtf8(k.legenda));
    Label *texto = p->addLabel(S("Declaracao"), {0, 106, L, 22}, QString(), Qt::AlignLeft | Qt::AlignTop);
    texto->setWordWrap(true);
    texto->setFontSize(9);
    p->addLabel(S("Local"), {0, 132, L, 5}, QString());
    // the signature boxes
    const double a = 30;
    caixa(p, S("Assinatura150"), {0, 142, 95, a}, S("150 Assinatura do Empregador ou Preposto"));
    caixa(p, S("Assinatura151"), {95, 142, 95, a}, S("151 Assinatura do Trabalhador"));
    caixa(p, S("Assinatura152"), {0, 142 + a, 95, a}, S("152 Assinatura do Responsável Legal do Trabalhador"));
    double y = 142 + a;
    if (homologacao) {
        caixa(p, S("Assinatura153"), {95, y, 95, a}, S("153 Carimbo e Assinatura do Assistente"));
        y += a;
        caixa(p, S("Orgao154"), {0, y, 95, 15}, S("154 Nome do Órgão Homologador"));
        caixa(p, S("Ressalvas155"), {95, y, 95, 15}, S("155 Resalvas"));
        y += 15;
    } else {
        y += a;
    }
    caixa(p, S("Caixa156"), {0, y, L, 15}, S("156 Informações à CAIXA:"));
    Label *g = p->addLabel(S("Gratuita"), {0, y + 18, L, 5}, S("A ASSISTÊNCIA NO ATO DE RESCISÃO CONTRATUAL É GRATUITA"),
                           Qt::AlignCenter);
    g->setBold(true);
}

bool TermoRescisaoBase::abre(const ChaveRescisao &chave)
{
    const QVariantMap f = LeFichaRescisao(m_conexao, chave);
    if (f.isEmpty())
        return false;
    using termo::texto;
    Band *c = m_pagina;
    auto poe = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), v); };
    poe("Cnpj", texto(f, "E_CNPJ"));
    poe("RazaoSocial", texto(f, "E_NOME"));
    poe("Endereco", texto(f, "E_ENDERECO") + S(" - ") + texto(f, "E_BAIRRO") + S(" - ") + texto(f, "E_CIDADE") + S("/") +
                        texto(f, "E_UF") + S(" - CEP ") + texto(f, "E_NUMCEP"));
    poe("Pis", texto(f, "F_PIS"));
    poe("Nome", QString::number(chave.codigo) + S(" - ") + texto(f, "F_NOME"));
    poe("Ctps", (texto(f, "F_CTPS") + QLatin1Char(' ') + texto(f, "F_SERIE") + QLatin1Char(' ') + texto(f, "F_UFCTPS")).trimmed());
    poe("Cpf", texto(f, "F_CPF"));
    poe("Nascimento", termo::data(f, "F_DNASCTO"));
    poe("Mae", texto(f, "F_MAE"));
    poe("TipoContrato", texto(f, "TIPOCONTRATO"));
    poe("Causa", texto(f, "CAUSA"));
    poe("Admissao", termo::data(f, "F_ADMISSAO"));
    poe("Aviso", texto(f, "IMP_AVISO") == S("N") ? QString() : termo::data(f, "AVISO"));
    poe("Afastamento", termo::data(f, "SAIDA"));
    poe("CodAfastamento", texto(f, "CODSAQUE"));
    poe("PensaoFgts", termo::dinheiro(f, "PERC_FGTS_PENSAO"));
    poe("Categoria", (texto(f, "F_CODCAT") + S("  ") + texto(f, "CATEGORIA")).trimmed());
    const QString liquido = S("R$ ") + termo::dinheiro(f, "LIQUIDO");
    poe("Declaracao",
        m_homologacao
            ? S("Foi prestada, gratuitamente, assistência na rescisão do contrato de trabalho acima qualificado, nos "
                "termos do art. 477 da Consolidação das Leis do Trabalho (CLT), sendo comprovado neste ato o efetivo "
                "pagamento das verbas rescisórias especificadas no Termo de Rescisão do Contrato de Trabalho, no valor "
                "líquido de %1.")
                  .arg(liquido)
            : S("Foi realizada a rescisão do contrato de trabalho do trabalhador acima qualificado, nos termos do art. "
                "477 da Consolidação das Leis do Trabalho (CLT). O trabalhador declara ter recebido as verbas "
                "rescisórias especificadas no Termo de Rescisão do Contrato de Trabalho, no valor líquido de %1, "
                "dando plena quitação dos valores nele discriminados.")
                  .arg(liquido));
    poe("Local", texto(f, "E_CIDADE") + S(" - ") + texto(f, "E_UF") + S(", ______ de ____________________ de ________."));
    return true;
}

TFR_PrintTermoQuitacaoRescisao::TFR_PrintTermoQuitacaoRescisao(db::Connection &conexao, QObject *owner)
    : TermoRescisaoBase(conexao, false, owner)
{
    setObjectName(S("FR_PrintTermoQuitacaoRescisao"));
}

TFR_PrintTermoHomologacaoRescisao::TFR_PrintTermoHomologacaoRescisao(db::Connection &conexao, QObject *owner)
    : TermoRescisaoBase(conexao, true, owner)
{
    setObjectName(S("FR_PrintTermoHomologacaoRescisao"));
}

#undef S

} // namespace zuzaz
