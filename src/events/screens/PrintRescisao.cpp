#include "PrintRescisao.h"

#include "FormularioTermo.h"

#include "events/DocumentosRescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;
using termo::caixa;

#define S QStringLiteral

namespace {

// One numbered box of the form: its value's name, place and caption.
struct Caixa {
    const char *nome;
    QRectF mm;
    const char *legenda;
};

const double L = 190;  // printable width

// The items grouped by kind with the columns and the group's total.
void bandasItens(Report *rel, ReportSource *src, ClientDataSet *itens, bool comNosso)
{
    Group *grupo = rel->addGroup(S("TIPORDE"), S("RLGroup1"));
    Band *cab = grupo->addBand(btHeader, 10, S("RLBand2"));
    Label *tit = cab->addLabel(S("Grupo"), {0, 0.5, L, 4.5}, QString(), Qt::AlignCenter);
    tit->setBold(true);
    cab->setBeforePrint([itens, tit](Band *, bool &) {
        tit->setCaption(CabecalhoGrupoItens(int(itens->fieldByName(S("TIPORDE")).asInteger())));
    });
    if (comNosso)
        poe(cab, src, {
            texto("RLLabel20", {0, 5.5, 12, 4}, "COD", Esq, 7, true),
            texto("RLLabel21", {13, 5.5, 12, 4}, "NOSSO", Esq, 7, true),
            texto("RLLabel22", {27, 5.5, 100, 4}, "DESCRIÇÃO", Esq, 7, true),
            texto("RLLabel23", {128, 5.5, 25, 4}, "REFERÊNCIA", Dir, 7, true),
            texto("RLLabel24", {155, 5.5, 35, 4}, "VALOR", Dir, 7, true),
            linha("RLDraw20", 0, 9.7, L),
        });
    else
        poe(cab, src, {
            texto("RLLabel20", {0, 5.5, 15, 4}, "CAMPO", Esq, 7, true),
            texto("RLLabel22", {17, 5.5, 110, 4}, "DESCRIÇÃO", Esq, 7, true),
            texto("RLLabel23", {128, 5.5, 25, 4}, "REFERÊNCIA", Dir, 7, true),
            texto("RLLabel24", {155, 5.5, 35, 4}, "VALOR", Dir, 7, true),
            linha("RLDraw20", 0, 9.7, L),
        });
    Band *det = grupo->addBand(btDetail, 4.2, S("RLBand3"));
    if (comNosso)
        poe(det, src, {
            campo("RLDBText20", {0, 0, 12, 4.2}, "CAMPO"),
            campo("RLDBText21", {13, 0, 12, 4.2}, "CODRDE"),
            campo("RLDBText22", {27, 0, 100, 4.2}, "DESCRICAO"),
            campo("RLDBText23", {128, 0, 25, 4.2}, "REFERENCIA", Dir),
            campo("RLDBText24", {155, 0, 35, 4.2}, "VALOR", Dir),
        });
    else
        poe(det, src, {
            campo("RLDBText20", {0, 0, 15, 4.2}, "CAMPO"),
            campo("RLDBText22", {17, 0, 110, 4.2}, "DESCRICAO"),
            campo("RLDBText23", {128, 0, 25, 4.2}, "REFERENCIA", Dir),
            campo("RLDBText24", {155, 0, 35, 4.2}, "VALOR", Dir),
        });
    Band *tot = grupo->addBand(btSummary, 6, S("RLBand4"));
    poe(tot, src, {
        linha("RLDraw21", 128, 0.5, 62),
        texto("RLLabel25", {128, 1, 25, 4.5}, "TOTAL", Dir, 8, true),
        mascara(report::forma::soma("RLDBResult20", {155, 1, 35, 4.5}, "VALOR", Dir, 8, true), "#,##0.00"),
    });
}

// The net, the place and date line and the signatures.
Band *bandaFim(Report *rel, ReportSource *src)
{
    Band *fim = rel->addBand(btSummary, 42, S("RLBand5"));
    poe(fim, src, {
        linha("RLDraw30", 0, 1, L),
        texto("RLLabel30", {110, 2, 43, 5}, "LÍQUIDO", Dir, 10, true),
        texto("Liquido", {155, 2, 35, 5}, "", Dir, 10, true),
        linha("RLDraw31", 0, 8, L),
        texto("Local", {0, 10, L, 4.5}, ""),
        linha("RLDraw32", 0, 30, 85),
        linha("RLDraw33", 105, 30, 85),
        texto("RLLabel31", {0, 30.5, 85, 4}, "150 Assinatura do Empregador ou Preposto", Centro, 7),
        texto("RLLabel32", {105, 30.5, 85, 4}, "151 Assinatura do Trabalhador", Centro, 7),
        texto("RLLabel33", {0, 37, L, 4}, "A ASSISTÊNCIA NO ATO DE RESCISÃO CONTRATUAL É GRATUITA", Centro, 7, true),
    });
    return fim;
}

void preencheFim(Band *fim, const QVariantMap &f)
{
    termo::poeTexto(fim, S("Liquido"), termo::dinheiro(f, "LIQUIDO"));
    termo::poeTexto(fim, S("Local"), termo::texto(f, "E_CIDADE") + S(" - ") + termo::texto(f, "E_UF") +
                                         S(", ______ de ____________________ de ________."));
}

} // namespace

TFR_PrintRescisaoNovo::TFR_PrintRescisaoNovo(db::Connection &conexao, QObject *owner)
    : QObject(owner), m_conexao(conexao)
{
    setObjectName(S("FR_PrintRescisaoNovo"));
    Itens_CDS = new ClientDataSet(S("Itens_CDS"), this);
    termo::criaItens(*Itens_CDS);

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Rescisão Contratual Modelo (2013)"));
    RLReport1->setDataSource(Itens_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Itens_CDS);

    Band *c = RLReport1->addBand(btTitle, 133, S("RLBand1"));
    m_cabecalho = c;
    Label *titulo = c->addLabel(S("Titulo"), {0, 0, L, 7}, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    titulo->setBold(true);
    titulo->setFontSize(11);
    termo::titulo(c, S("RLLabel1"), 9, L, S("IDENTIFICAÇÃO DO EMPREGADOR"));
    termo::titulo(c, S("RLLabel2"), 42.5, L, S("IDENTIFICAÇÃO DO TRABALHADOR"));
    termo::titulo(c, S("RLLabel3"), 85, L, S("DADOS DO CONTRATO"));
    termo::titulo(c, S("RLLabel4"), 127.5, L, S("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS"));
    const double h = 9.5;
    auto y = [h](double base, int linha) { return base + linha * h; };
    const double e = 14, t = 47.5, d = 90;
    const Caixa caixas[] = {
        {"Cnpj", {0, y(e, 0), 50, h}, "01 - CNPJ/CEI"},
        {"RazaoSocial", {50, y(e, 0), 140, h}, "02-Razão Social/Nome"},
        {"EnderecoEmp", {0, y(e, 1), 120, h}, "03 - Endereço (logradouro,nº, andar apartamento)"},
        {"BairroEmp", {120, y(e, 1), 70, h}, "04 - Bairro"},
        {"MunicipioEmp", {0, y(e, 2), 70, h}, "05 - Municipio"},
        {"UfEmp", {70, y(e, 2), 15, h}, "06 - UF"},
        {"CepEmp", {85, y(e, 2), 30, h}, "07 - CEP"},
        {"Cnae", {115, y(e, 2), 30, h}, "08 - CNAE"},
        {"CnpjTomador", {145, y(e, 2), 45, h}, "09 - CNPJ/CEI Tomador/Obra"},
        {"Pis", {0, y(t, 0), 45, h}, "10-PIS/PASEP"},
        {"Nome", {45, y(t, 0), 145, h}, "11 - Nome"},
        {"EnderecoFun", {0, y(t, 1), 120, h}, "12 - Endereço (logradouro, nº,andar,apartamento)"},
        {"BairroFun", {120, y(t, 1), 70, h}, "13 - Bairro"},
        {"MunicipioFun", {0, y(t, 2), 60, h}, "14 - Municipio"},
        {"UfFun", {60, y(t, 2), 15, h}, "15 - UF"},
        {"CepFun", {75, y(t, 2), 25, h}, "16 - CEP"},
        {"Ctps", {100, y(t, 2), 55, h}, "17 - CTPS (nº, série,UF)"},
        {"Cpf", {155, y(t, 2), 35, h}, "18 - CPF"},
        {"Nascimento", {0, y(t, 3), 40, h}, "19 - Data de Nascimento"},
        {"Mae", {40, y(t, 3), 150, h}, "20 - Nome da Mãe"},
        {"TipoContrato", {0, y(d, 0), 95, h}, "21 - Tipo de contrato"},
        {"Causa", {95, y(d, 0), 95, h}, "22 - Causa do Afastamento"},
        {"Remuneracao", {0, y(d, 1), 38, h}, "23 - Remuneração Mês Anterior"},
        {"Admissao", {38, y(d, 1), 30, h}, "24 - Data de Admissão"},
        {"Aviso", {68, y(d, 1), 32, h}, "25 - Data do Aviso Prévio"},
        {"Afastamento", {100, y(d, 1), 32, h}, "26 - Data do Afastamento"},
        {"CodAfastamento", {132, y(d, 1), 26, h}, "27 - Cód. Afastamento"},
        {"PensaoTrct", {158, y(d, 1), 32, h}, "28 - Pensão Alim.(%) (TRCT)"},
        {"PensaoFgts", {0, y(d, 2), 38, h}, "29 - Pensão Alim.(%) (FGTS)"},
        {"Categoria", {38, y(d, 2), 152, h}, "30 - Categoria do Trabalhador"},
        {"CodSindical", {0, y(d, 3), 38, h}, "31 - Código sindical"},
        {"Sindicato", {38, y(d, 3), 152, h}, "32 - CNPJ e Nome da Entidade Sindical Laboral"},
    };
    for (const Caixa &k : caixas)
        caixa(c, QString::fromLatin1(k.nome), k.mm, QString::fromUtf8(k.legenda));

    bandasItens(RLReport1, src, Itens_CDS, true);
    m_fim = bandaFim(RLReport1, src);
}

bool TFR_PrintRescisaoNovo::abre(const ChaveRescisao &chave)
{
    const QVariantMap f = LeFichaRescisao(m_conexao, chave);
    if (f.isEmpty())
        return false;
    termo::leItens(*Itens_CDS, m_conexao, chave);
    Band *c = m_cabecalho;
    using termo::texto;
    auto poe = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), v); };
    const TituloTermo tt = TituloTermoRescisao(f.value(S("STATUS")).toInt(), chave.via);
    if (Label *l = elemento<Label>(c, S("Titulo"))) {
        l->setCaption(tt.texto);
        l->setGeometry(tt.esquerda, 0, L - tt.esquerda, 7);
    }
    poe("Cnpj", CnpjFormatado(texto(f, "E_CNPJ")));
    poe("RazaoSocial", texto(f, "E_NOME"));
    poe("EnderecoEmp", EnderecoComNumero(texto(f, "E_ENDERECO"), texto(f, "E_NUMERO")));
    poe("BairroEmp", texto(f, "E_BAIRRO"));
    poe("MunicipioEmp", texto(f, "E_CIDADE"));
    poe("UfEmp", texto(f, "E_UF"));
    poe("CepEmp", CepFormatado(texto(f, "E_NUMCEP")));
    // The company's economic activity (CNAE), not its income-tax receipt code.
    poe("Cnae", texto(f, "E_ATIVIDADE"));
    poe("CnpjTomador", QString());
    poe("Pis", texto(f, "F_PIS"));
    poe("Nome", QString::number(chave.codigo) + S(" - ") + texto(f, "F_NOME"));
    poe("EnderecoFun", EnderecoComNumero(texto(f, "F_ENDERECO"), texto(f, "F_NUMERO")));
    poe("BairroFun", texto(f, "F_BAIRRO"));
    poe("MunicipioFun", texto(f, "F_NOMCID"));
    poe("UfFun", texto(f, "F_UF"));
    poe("CepFun", CepFormatado(texto(f, "F_NUMCEP")));
    poe("Ctps", (texto(f, "F_CTPS") + QLatin1Char(' ') + texto(f, "F_SERIE") + QLatin1Char(' ') + texto(f, "F_UFCTPS")).trimmed());
    poe("Cpf", texto(f, "F_CPF"));
    poe("Nascimento", termo::data(f, "F_DNASCTO"));
    poe("Mae", texto(f, "F_MAE"));
    poe("TipoContrato", texto(f, "TIPOCONTRATO"));
    poe("Causa", texto(f, "CAUSA"));
    poe("Remuneracao", termo::dinheiro(f, "REMBAS"));
    poe("Admissao", termo::data(f, "F_ADMISSAO"));
    // The notice's date: the termination's, or the notice given when it was made from one.
    poe("Aviso", texto(f, "IMP_AVISO") == S("N") ? QString()
                 : f.value(S("AVISO")).toDate().isValid() ? termo::data(f, "AVISO")
                                                          : termo::data(f, "AVISO_DADO"));
    poe("Afastamento", termo::data(f, "SAIDA"));
    poe("CodAfastamento", texto(f, "CODSAQUE"));
    poe("PensaoTrct", termo::dinheiro(f, "VL_PENSAO"));
    poe("PensaoFgts", termo::dinheiro(f, "PERC_FGTS_PENSAO"));
    poe("Categoria", (texto(f, "F_CODCAT") + S("  ") + texto(f, "CATEGORIA")).trimmed());
    poe("CodSindical", texto(f, "F_CODSIN"));
    poe("Sindicato", (texto(f, "F_CNPJSIND") + S("  ") + texto(f, "SINDICATO")).trimmed());
    preencheFim(m_fim, f);
    return true;
}

TFR_PrintRescisao::TFR_PrintRescisao(db::Connection &conexao, QObject *owner)
    : QObject(owner), m_conexao(conexao)
{
    setObjectName(S("FR_PrintRescisao"));
    Itens_CDS = new ClientDataSet(S("Itens_CDS"), this);
    termo::criaItens(*Itens_CDS);

    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV"));
    RLReport1->setDataSource(Itens_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 8));
    ReportSource *src = RLReport1->source(Itens_CDS);

    Band *c = RLReport1->addBand(btTitle, 84, S("RLBand1"));
    m_cabecalho = c;
    Label *titulo = c->addLabel(S("Titulo"), {0, 0, L, 7}, S("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO"), Qt::AlignCenter);
    titulo->setBold(true);
    titulo->setFontSize(11);
    termo::titulo(c, S("RLLabel1"), 9, L, S("EMPREGADOR"));
    termo::titulo(c, S("RLLabel2"), 33, L, S("TRABALHADOR"));
    termo::titulo(c, S("RLLabel3"), 57, L, S("CONTRATO"));
    const double h = 9.5;
    const Caixa caixas[] = {
        {"Cnpj", {0, 14, 50, h}, "CNPJ/CEI"},
        {"RazaoSocial", {50, 14, 140, h}, "Razão Social/Nome"},
        {"Endereco", {0, 23.5, 190, h}, "Endereço"},
        {"Nome", {0, 38, 120, h}, "Nome"},
        {"Pis", {120, 38, 35, h}, "PIS/PASEP"},
        {"Cpf", {155, 38, 35, h}, "CPF"},
        {"Ctps", {0, 47.5, 60, h}, "CTPS (nº, série, UF)"},
        {"Nascimento", {60, 47.5, 35, h}, "Data de Nascimento"},
        {"Mae", {95, 47.5, 95, h}, "Nome da Mãe"},
        {"Admissao", {0, 62, 30, h}, "Admissão"},
        {"Aviso", {30, 62, 30, h}, "Aviso Prévio"},
        {"Afastamento", {60, 62, 30, h}, "Afastamento"},
        {"Causa", {90, 62, 75, h}, "Causa do Afastamento"},
        {"CodAfastamento", {165, 62, 25, h}, "Cód. Saque"},
        {"Remuneracao", {0, 71.5, 45, h}, "Remuneração p/ fins rescisórios"},
    };
    for (const Caixa &k : caixas)
        caixa(c, QString::fromLatin1(k.nome), k.mm, QString::fromUtf8(k.legenda));
    bandasItens(RLReport1, src, Itens_CDS, false);
    m_fim = bandaFim(RLReport1, src);
}

bool TFR_PrintRescisao::abre(const ChaveRescisao &chave)
{
    AtualizaCamposItensRescisao(m_conexao, chave);
    const QVariantMap f = LeFichaRescisao(m_conexao, chave);
    if (f.isEmpty())
        return false;
    termo::leItens(*Itens_CDS, m_conexao, chave);
    Band *c = m_cabecalho;
    using termo::texto;
    auto poe = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), v); };
    poe("Cnpj", texto(f, "E_CNPJ"));
    poe("RazaoSocial", texto(f, "E_NOME"));
    poe("Endereco", texto(f, "E_ENDERECO") + S(" - ") + texto(f, "E_BAIRRO") + S(" - ") + texto(f, "E_CIDADE") + S("/") +
                        texto(f, "E_UF") + S(" - CEP ") + texto(f, "E_NUMCEP"));
    poe("Nome", QString::number(chave.codigo) + S(" - ") + texto(f, "F_NOME"));
    poe("Pis", texto(f, "F_PIS"));
    poe("Cpf", texto(f, "F_CPF"));
    poe("Ctps", (texto(f, "F_CTPS") + QLatin1Char(' ') + texto(f, "F_SERIE") + QLatin1Char(' ') + texto(f, "F_UFCTPS")).trimmed());
    poe("Nascimento", termo::data(f, "F_DNASCTO"));
    poe("Mae", texto(f, "F_MAE"));
    poe("Admissao", termo::data(f, "F_ADMISSAO"));
    poe("Aviso", texto(f, "IMP_AVISO") == S("N") ? QString() : termo::data(f, "AVISO"));
    poe("Afastamento", termo::data(f, "SAIDA"));
    poe("Causa", texto(f, "CAUSA"));
    poe("CodAfastamento", texto(f, "CODSAQUE"));
    poe("Remuneracao", termo::dinheiro(f, "REMBAS"));
    preencheFim(m_fim, f);
    return true;
}

#undef S

} // namespace zuzaz
