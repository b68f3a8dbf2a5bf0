#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The calculation of a termination copy ("Calcular"): the calculated items of the
// current DMDados.CDS_Rescisoes row rebuilt through the item writer (GravaRdeRes): fixed
// items, absences, delays, night work and overtime of the exit month, due and
// proportional vacation with their third, family allowance, INSS and IRRF of the
// termination and of its 13th-salary share, health plan, 13th-salary advances and earlier
// payments of the same termination. Items entered by hand, by the rights and by the
// averages stay (except 005, 006 and 007, always rebuilt); the taxes are computed over
// them.
namespace zuzaz {

class TDMDados;
namespace db {
class Connection;
}

// The vacation value after the absences: the band of FERIAS_DIREITOS (DE <= absences <=
// ATE, the last matching row in table order) gives base / 30 x DIAS. No band: nullopt.
struct FaixaFaltas {
    int de = 0, ate = 0, dias = 0;
};
std::optional<Currency> ValorFeriasPorFaltas(const std::vector<FaixaFaltas> &faixas, int faltas,
                                             const Currency &base);

// Family allowance of the termination: a base up to MENORFX pays MAIORSF per dependant,
// above it and below MAIORFX MENORSF, a higher base nothing; each over 30 x salary days.
Currency SalarioFamiliaRescisao(int dependentes, const Currency &baseINSS, const Currency &menorFx,
                                const Currency &maiorFx, const Currency &maiorSf, const Currency &menorSf,
                                int diasSalario);

// The calculation of the current termination inside the caller's transaction: the items
// above, the FGTS fine and its base (AtualizaMultaFGTS) and the digest of what it left
// (GuardaAssinaturaCalculo). "Calcular" and the rights' "Fechar e Gravar Valores" both end
// with it, so a termination is the same whichever of them ran last. Throws
// RecusaRescisao naming the employee. Returns the person's later links (the same CPF)
// whose header of the month or 13th run was calculated before this termination and is
// marked to be calculated again ("code - name (empresa n)").
QStringList CalculaRescisaoNaTransacao(TDMDados &dados);

// The refusals of a termination of a person with several links (the same CPF): an earlier
// link whose pay of the month is not calculated yet, and a later link whose month is
// released already on sums without the termination. Each names the links and says what to
// do.
QString TextoRescisaoAguardaVinculo(const QString &funcionario, const QStringList &anteriores);
QString TextoRescisaoAntesDeLiberado(const QString &funcionario, const QStringList &liberados);

// "Calcular" on the current termination, one transaction: a released termination is
// refused ("Rescisão já foi liberada..."), an employee without monthly hours (JORNADA 0)
// is refused naming him; a refusal of the item writer (a code the catalogue lacks, a
// rest-day reflex without working days) undoes the whole calculation. The message goes
// through the prompter. True when calculated.
bool CalculaRescisao(TDMDados &dados);

} // namespace zuzaz
