/*
 * Proposes and checks the dates of an occurrence, decides whether one may be deleted, and works
 * out which salary rows a payroll history adds. The functions keep no state, so callers can run
 * them in any order. HistoricoSalarioAIncluir filters and sorts its own copy of the months, then
 * walks them once against the rows already on file.
 */
#include "RegrasOcorrencias.h"

#include <algorithm>

namespace zuzaz {

QDate DataFinalSugerida(int codigo, const QDate &inicio)
{
    if (!inicio.isValid())
        return {};
    if (codigo == OcorrenciaMaternidade)
        return inicio.addDays(120);
    if (codigo == OcorrenciaAtestado)
        return inicio.addDays(14);
    return {};
}

QString RecusaDataFinal(int codigo, const QDate &inicio, const QDate &fim)
{
    if ((codigo == OcorrenciaAtestado || codigo == OcorrenciaMaternidade) && !fim.isValid())
        return TextoOcoColoqueDataFinal;
    // With a start of 1 March the last end accepted is 15 March, since the first day counts too.
    // Without a valid start the length is not checked.
    if (codigo == OcorrenciaAtestado && inicio.isValid() && fim > inicio.addDays(14))
        return TextoOcoAtestadoLongo;
    return {};
}

bool MesesDecimoExcedem(int mesesPagos, int mesesInss)
{
    return mesesPagos + mesesInss >= 13;
}

int DiasAfastamentoRais(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return 0;
    return int(inicio.daysTo(fim));
}

bool PodeExcluirOcorrencia(int status, int codigo)
{
    return status <= 0 || codigo == OcorrenciaAtestado;
}

namespace {

int mesDe(const QString &mesAno)
{
    // Text that is not a number gives 0, which the month filter below drops.
    return mesAno.left(2).toInt();
}

int anoDe(const QString &mesAno)
{
    return mesAno.mid(2, 4).toInt();
}

} // namespace

QList<LinhaHistoricoSalario> HistoricoSalarioAIncluir(QList<MesFolha> meses,
                                                      const QList<LinhaHistoricoSalario> &existentes)
{
    meses.erase(std::remove_if(meses.begin(), meses.end(),
                               [](const MesFolha &m) { return mesDe(m.mesAno) < 1 || mesDe(m.mesAno) >= 13; }),
                meses.end());
    // Stable, so when a month appears twice its first payroll entry decides the row; the second
    // then finds that date in novas.
    std::stable_sort(meses.begin(), meses.end(), [](const MesFolha &a, const MesFolha &b) {
        return std::pair(anoDe(a.mesAno), mesDe(a.mesAno)) < std::pair(anoDe(b.mesAno), mesDe(b.mesAno));
    });
    const bool vazio = existentes.isEmpty();
    QList<LinhaHistoricoSalario> novas;
    Currency atual;
    bool mudou = true;
    for (const MesFolha &m : meses) {
        if (!mudou && m.salario.toBrazilian() != atual.toBrazilian())
            mudou = true;
        if (!mudou)
            continue;
        const QDate data(anoDe(m.mesAno), mesDe(m.mesAno), 1);
        const auto igual = [&](const LinhaHistoricoSalario &l) { return l.data == data; };
        if (auto it = std::find_if(existentes.begin(), existentes.end(), igual); it != existentes.end()) {
            // The stored salary becomes the base, not the month's own. With March on file at 1000
            // and payroll at 1100 in March and April, March adds nothing and April gets a row.
            atual = it->salario;
        } else if (auto n = std::find_if(novas.begin(), novas.end(), igual); n != novas.end()) {
            atual = n->salario;
        } else {
            novas.append({data, m.salario, m.funcao,
                          vazio && novas.isEmpty() ? MotivoSalarioInicial : MotivoReajuste});
            atual = m.salario;
        }
        mudou = false;
    }
    return novas;
}

} // namespace zuzaz
