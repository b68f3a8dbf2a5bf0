#include "PrintSeguro.h"

#include "FormularioTermo.h"

#include "data/RotinasTexto.h"
#include "events/DocumentosRescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;

#define S QStringLiteral

namespace {
// a character cell of the spread boxes: four characters of 5.5 pt monospace
const double C = 4.66;
struct Caixa {
    const char *nome;
    double x, y, w;
    const char *legenda;
};
} // namespace

TFR_PrintSeguro::TFR_PrintSeguro(db::Connection &conexao, QObject *owner)
    : QObject(owner), m_conexao(conexao)
{
    setObjectName(S("FR_PrintSeguro"));
    Linha_CDS = new ClientDataSet(S("Linha_CDS"), this);
    termo::criaLinhaUnica(*Linha_CDS);
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Seguro Desemprego"));
    RLReport1->setDataSource(Linha_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 8));

    Pagina = RLReport1->addBand(btDetail, 140, S("RLBand1"));
    Label *t = Pagina->addLabel(S("Titulo"), {0, 0, 190, 7}, S("REQUERIMENTO DE SEGURO-DESEMPREGO"), Qt::AlignCenter);
    t->setBold(true);
    t->setFontSize(11);
    const double h = 9.5;
    auto y = [h](int linha) { return 10 + linha * h; };
    const Caixa caixas[] = {
        {"NomeFun", 0, y(0), 190, "Nome do Trabalhador"},
        {"NomeMae", 0, y(1), 190, "Nome da Mãe"},
        {"Endereco", 0, y(2), 190, "Endereço (logradouro, número, bairro)"},
        {"cep", 0, y(3), 8 * C + 2, "CEP"},
        {"uf", 8 * C + 2, y(3), 2 * C + 4, "UF"},
        {"fone", 10 * C + 6, y(3), 12 * C + 2, "Telefone"},
        {"PIS", 0, y(4), 11 * C + 2, "PIS/PASEP"},
        {"CPF", 11 * C + 2, y(4), 11 * C + 2, "CPF"},
        {"CTPS", 22 * C + 4, y(4), 7 * C + 2, "CTPS (número)"},
        {"Serie", 29 * C + 6, y(4), 4 * C + 2, "Série"},
        {"UFCTPS", 33 * C + 8, y(4), 2 * C + 6, "UF"},
        {"CBO", 0, y(5), 6 * C + 2, "CBO"},
        {"DESCBO", 6 * C + 2, y(5), 190 - 6 * C - 2, "Ocupação"},
        {"CNPJ", 0, y(6), 14 * C + 2, "CNPJ/CEI do Empregador"},
        {"ATVECO", 14 * C + 2, y(6), 7 * C + 2, "Atividade Econômica"},
        {"Admissao", 0, y(7), 6 * C + 2, "Admissão"},
        {"Saida", 6 * C + 2, y(7), 6 * C + 2, "Dispensa"},
        {"Nascto", 12 * C + 4, y(7), 6 * C + 2, "Nascimento"},
        {"Sexo", 18 * C + 6, y(7), 12, "Sexo"},
        {"Grau", 18 * C + 18, y(7), 18, "Grau Instrução"},
        {"Jornada", 18 * C + 36, y(7), 2 * C + 12, "Horas Trab./Semana"},
        {"Mes01", 0, y(8), 2 * C + 4, "Mês"},
        {"VlMes01", 2 * C + 4, y(8), 9 * C + 2, "Antepenúltimo Salário"},
        {"Mes02", 11 * C + 6, y(8), 2 * C + 4, "Mês"},
        {"VlMes02", 13 * C + 10, y(8), 9 * C + 2, "Penúltimo Salário"},
        {"Mes03", 22 * C + 12, y(8), 2 * C + 4, "Mês"},
        {"VlMes03", 24 * C + 16, y(8), 9 * C + 2, "Último Salário"},
        {"SomaSal", 0, y(9), 9 * C + 2, "Soma dos 3 Últimos Salários"},
        {"Banco", 9 * C + 2, y(9), 9 * C + 2, "Banco / Agência"},
        {"MesTrab", 18 * C + 4, y(9), 2 * C + 14, "Meses Trabalhados"},
        {"RecebSal", 20 * C + 18, y(9), 40, "Recebeu Salários (últimos 6 meses)"},
        {"Aviso", 20 * C + 58, y(9), 24, "Aviso Prévio Indenizado"},
    };
    for (const Caixa &k : caixas) {
        Label *v = termo::caixa(Pagina, QString::fromLatin1(k.nome), {k.x, k.y, k.w, h}, QString::fromUtf8(k.legenda));
        v->setFont(S("Liberation Mono"), 5.5);
    }
    Pagina->addLabel(S("RLLabel1"), {0, y(10) + 2, 190, 4.5},
                     S("Aviso: 1 - indenizado (aviso na data da dispensa ou depois); 2 - trabalhado. Sexo: 1 - masculino; "
                       "2 - feminino."))
        ->setFontSize(6.5);
}

bool TFR_PrintSeguro::abre(const ChaveRescisao &chave)
{
    const QVariantMap f = LeFichaRescisao(m_conexao, chave);
    if (f.isEmpty())
        return false;
    using termo::texto;
    Band *c = Pagina;
    auto espaca = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), EspacaTexto(v)); };
    auto poe = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), v); };
    auto ddmmyy = [&f](const char *coluna) {
        const QDate d = f.value(QString::fromLatin1(coluna)).toDate();
        return d.isValid() ? d.toString(S("ddMMyy")) : QString();
    };
    auto moeda = [&f](const char *coluna) {
        return Currency::fromVariant(f.value(QString::fromLatin1(coluna))).value_or(Currency());
    };
    espaca("NomeFun", texto(f, "F_NOME"));
    espaca("NomeMae", texto(f, "F_MAE"));
    espaca("Endereco", texto(f, "F_ENDERECO") + texto(f, "F_NUMERO") + S("  ") + texto(f, "F_BAIRRO"));
    espaca("cep", texto(f, "F_NUMCEP"));
    espaca("uf", texto(f, "F_UF"));
    espaca("fone", texto(f, "F_FONE"));
    espaca("PIS", texto(f, "F_PIS"));
    espaca("CPF", texto(f, "F_CPF"));
    espaca("CTPS", StrZero(texto(f, "F_CTPS").toLongLong(), 7));
    espaca("Serie", StrZero(texto(f, "F_SERIE").toLongLong(), 4));
    espaca("UFCTPS", texto(f, "F_UFCTPS"));
    espaca("CBO", texto(f, "CODCBO"));
    espaca("DESCBO", texto(f, "DESCBO"));
    espaca("CNPJ", texto(f, "E_CNPJ"));
    espaca("ATVECO", texto(f, "E_ATIVIDADE"));
    espaca("Admissao", ddmmyy("F_ADMISSAO"));
    espaca("Saida", ddmmyy("SAIDA"));
    espaca("Nascto", ddmmyy("F_DNASCTO"));
    poe("Sexo", f.value(S("F_SEXO")).toInt() == 0 ? S("1") : S("2"));
    poe("Grau", texto(f, "F_GRAU"));
    espaca("Jornada", QString::number(JornadaSeguroDesemprego(f.value(S("F_JORNADA")).toInt())));
    const QStringList meses = MesesSeguroDesemprego(f.value(S("SAIDA")).toDate());
    espaca("Mes01", meses.value(0));
    espaca("Mes02", meses.value(1));
    espaca("Mes03", meses.value(2));
    espaca("VlMes01", ValorSeguroDesemprego(moeda("REM_ANT")));
    espaca("VlMes02", ValorSeguroDesemprego(moeda("REM_PENULTIMO")));
    espaca("VlMes03", ValorSeguroDesemprego(moeda("REM_ATUAL")));
    espaca("SomaSal", ValorSeguroDesemprego(moeda("REM_ANT") + moeda("REM_PENULTIMO") + moeda("REM_ATUAL")));
    espaca("Banco", texto(f, "F_BCOSAL") + S("  ") + texto(f, "F_AGESAL"));
    espaca("MesTrab", StrZero(f.value(S("MESES_TRAB")).toInt(), 2));
    poe("RecebSal", texto(f, "SAL_ULTIMOSMESES"));
    poe("Aviso", AvisoSeguroDesemprego(f.value(S("AVISO")).toDate(), f.value(S("SAIDA")).toDate()));
    return true;
}

#undef S

} // namespace zuzaz
