#include "RegrasIRRF.h"

#include "Dados.h"
#include "Sessao.h"

#include <algorithm>

namespace zuzaz {

namespace {

Currency campoMoeda(const ClientDataSet &ds, const QString &nome)
{
    const Field *f = ds.findField(nome);
    return f ? f->asCurrency() : Currency();
}

} // namespace

TabelaIRRF tabelaIRRF(const ClientDataSet &parametros)
{
    TabelaIRRF t;
    if (!parametros.active() || (parametros.isEmpty() && parametros.state() != DataSetState::Insert))
        return t;
    t.faixa = {campoMoeda(parametros, QStringLiteral("FAIXA1IRRF")), campoMoeda(parametros, QStringLiteral("FAIXA2IRRFF")),
               campoMoeda(parametros, QStringLiteral("FAIXA3IRRFF")), campoMoeda(parametros, QStringLiteral("FAIXA4IRRFF"))};
    for (int n = 0; n < 5; ++n) {
        t.aliquota[size_t(n)] = campoMoeda(parametros, QStringLiteral("ALQ%1IRRF").arg(n + 1));
        t.deducao[size_t(n)] = campoMoeda(parametros, QStringLiteral("DEDUC%1IRRF").arg(n + 1));
    }
    t.minimo = campoMoeda(parametros, QStringLiteral("MAXIRRF"));
    t.descontoSimplificado = campoMoeda(parametros, QStringLiteral("DESCSIMPIRRF"));
    t.reducaoIsento = campoMoeda(parametros, QStringLiteral("REDIRRFISENTO"));
    t.reducaoMaxima = campoMoeda(parametros, QStringLiteral("REDIRRFMAX"));
    t.reducaoLimite = campoMoeda(parametros, QStringLiteral("REDIRRFLIMITE"));
    t.reducaoConstante = campoMoeda(parametros, QStringLiteral("REDIRRFCONST"));
    t.reducaoPercentual = campoMoeda(parametros, QStringLiteral("REDIRRFPERC"));
    return t;
}

namespace {

// The reduction of the tax on the month's taxable income (0 on a table without one).
Currency reducaoIRRF(const Currency &rendimento, const Currency &imposto, const TabelaIRRF &t)
{
    Currency reducao;
    if (t.reducaoIsento > Currency() && rendimento <= t.reducaoIsento)
        reducao = t.reducaoMaxima;
    else if (t.reducaoLimite > Currency() && rendimento <= t.reducaoLimite)
        reducao = t.reducaoConstante - rendimento.percent(t.reducaoPercentual, Rounding::HalfEven);
    if (reducao < Currency())
        reducao = Currency();
    return std::min(reducao, imposto);
}

} // namespace

ResultadoIRRF regraIRRF(const Currency &baseInformada, const TabelaIRRF &t, const std::optional<Currency> &rendimento)
{
    ResultadoIRRF r;
    const Currency renda = rendimento.value_or(baseInformada);
    r.base = baseInformada;
    if (t.descontoSimplificado > Currency()) {
        const Currency simplificada = std::max(Currency(), renda - t.descontoSimplificado);
        if (simplificada < r.base) {
            r.base = simplificada;
            r.simplificado = true;
        }
    }
    int indice = 4;
    for (int n = 0; n < 4; ++n) {
        if (r.base <= t.faixa[size_t(n)]) {
            indice = n;
            break;
        }
    }
    r.faixa = indice + 1;
    r.aliquota = t.aliquota[size_t(indice)];
    Currency imposto = r.base.percent(r.aliquota, Rounding::HalfEven) - t.deducao[size_t(indice)];
    if (imposto < Currency())
        imposto = Currency();
    r.reducao = reducaoIRRF(renda, imposto, t);
    r.valor = imposto - r.reducao;
    // Lei 9.430/1996 art. 67: a tax of R$ 10,00 or less (MAXIRRF) is not withheld.
    if (r.valor <= t.minimo || r.valor.isZero())
        r.valor = Currency();
    return r;
}

ResultadoIRRF regraIRRFDecimo(const Currency &base, TabelaIRRF tabela, const Currency &rendimento)
{
    // The simplified discount that may replace the legal deductions (Lei 9.250/1995
    // art. 4º as amended) is written for the monthly base only: the 13th keeps its
    // legal deductions (Lei 7.713/1988 art. 26). The reduction of Lei 9.250/1995 art. 3º-A, worded by Lei
    // 15.270/2025, applies to the 13th too (its §3º), measured on the 13th's own
    // taxable income with the same table columns.
    tabela.descontoSimplificado = Currency();
    return regraIRRF(base, tabela, rendimento);
}

Currency CalculaIRRF(TDMDados &dados, const Currency &base, const std::optional<Currency> &rendimento)
{
    const ResultadoIRRF r = regraIRRF(base, tabelaIRRF(*dados.CDS_Parametros), rendimento);
    sessao().AliquotaAtual = r.aliquota;
    return r.valor;
}

} // namespace zuzaz
