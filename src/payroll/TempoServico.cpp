#include "TempoServico.h"

#include "SalarioNivel.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

Currency ValorTempoServico(int incTempoSer, const Currency &tempoSer, int divisor, int quantidade,
                           const Currency &base, const Currency &salarioMinimo,
                           const std::optional<Currency> &baseFormula)
{
    if (divisor <= 0)
        return Currency();
    Currency sobre;
    switch (incTempoSer) {
    case 0:
        sobre = salarioMinimo;
        break;
    case 1:
        sobre = base;
        break;
    case 2:
        if (!baseFormula)
            return Currency();
        sobre = *baseFormula;
        break;
    default:
        return Currency();
    }
    // quantity x percent x base / (divisor x 100): both factors carry four decimals
    const __int128 num = __int128(quantidade) * tempoSer.raw() * sobre.raw();
    const __int128 den = __int128(Currency::Scale) * divisor * 100;
    return Currency::fromRaw(std::int64_t(divideRounded(num, den, Rounding::HalfEven)));
}

Currency CalculaTempoServico(TDMDados &dados, int divisor, int quantidade, const Currency &base)
{
    ClientDataSet &f = *dados.CDS_Funcionarios;
    if (!f.active() || f.isEmpty())
        return Currency();
    // a kind never chosen reads as 0, the minimum wage
    const int incTempoSer = int(f.fieldByName(QStringLiteral("INCTEMPOSER")).asInteger());
    const Currency tempoSer = f.fieldByName(QStringLiteral("TEMPOSER")).asCurrency();
    std::optional<Currency> baseFormula;
    if (incTempoSer == 2) {
        ClientDataSet &folha = *dados.CDS_FolMes;
        if (!folha.active() || folha.isEmpty())
            return Currency();
        const int matFun = int(folha.fieldByName(QStringLiteral("MATFUN")).asInteger());
        baseFormula = BaseFormulaMes(dados, QStringLiteral("105"), matFun, sessao().MesAno);
    }
    return ValorTempoServico(incTempoSer, tempoSer, divisor, quantidade, base, sessao().SalarioMinimo, baseFormula);
}

} // namespace zuzaz
