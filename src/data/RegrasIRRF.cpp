#include "RegrasIRRF.h"

#include "Dados.h"
#include "Sessao.h"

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
    return t;
}

ResultadoIRRF regraIRRF(const Currency &base, const TabelaIRRF &t)
{
    ResultadoIRRF r;
    int indice = 4;
    for (int n = 0; n < 4; ++n) {
        if (base <= t.faixa[size_t(n)]) {
            indice = n;
            break;
        }
    }
    r.faixa = indice + 1;
    r.aliquota = t.aliquota[size_t(indice)];
    r.valor = base.percent(r.aliquota, Rounding::HalfEven) - t.deducao[size_t(indice)];
    if (r.valor < t.minimo)
        r.valor = Currency();
    return r;
}

Currency CalculaIRRF(TDMDados &dados, const Currency &base)
{
    const ResultadoIRRF r = regraIRRF(base, tabelaIRRF(*dados.CDS_Parametros));
    sessao().AliquotaAtual = r.aliquota;
    return r.valor;
}

} // namespace zuzaz
