#pragma once

#include "platform/currency/Currency.h"

// The bases of the employer's charges on a month's pay, one rule for every guide and
// summary that prints them (the contribution guide, the GPS tables of the general
// summaries, the SEFIP conference, the calculation conference, the sector summaries and
// charges), the monthly run and the 13th alike. The database keeps the employer's base of
// each header and termination by this rule (BASEMP = BASINSS less SALMAT, never below 0:
// db/main/2193_base_empregador_maternidade.sql), so a sum of BASEMP is already the
// employer's base of those rows. The employee's own INSS and the FGTS
// keep maternity pay in their bases: it is salário de contribuição (Lei 8.212/1991 art.
// 28 §2º) and FGTS is due on it (Decreto 99.684/1990 art. 28 IV).
namespace zuzaz {

struct BasesEmpregador {
    // Employer's 20 % (Lei 8.212/1991 art. 22 I): the employees' INSS base less maternity
    // pay. STF RE 576.967 (Tema 72, repercussão geral, 2020) held the employer's
    // contribution on maternity pay unconstitutional: the benefit is paid for no work.
    Currency patronal;
    // RAT/GILRAT and the adjusted RAT (Lei 8.212/1991 art. 22 II; Lei 10.666/2003 art. 10):
    // the same base as art. 22 I, "o total das remunerações pagas ou creditadas", so the
    // same reasoning leaves maternity pay out.
    Currency rat;
    // Third parties (salário-educação, Lei 9.424/1996 art. 15; Sistema S, INCRA, SEBRAE):
    // the employees' INSS base, maternity pay included. Tema 72 judged art. 22 I only and
    // no binding precedent has yet carried it to these contributions, so they are kept on
    // the whole pay (a contribution collected in excess can be claimed back; one left out
    // is charged with interest and a fine).
    Currency terceiros;
};

// From one header's (or a sum of headers') INSS base (BASINSS) and maternity pay (SALMAT,
// the items of kind 2), never below 0.
BasesEmpregador BasesDoEmpregador(const Currency &baseInss, const Currency &salarioMaternidade);

// From the sums of stored rows: their INSS base (sum of BASINSS) and their employer's base
// (sum of BASEMP, the rule above applied row by row). Never below 0.
BasesEmpregador BasesDasSomas(const Currency &somaBaseInss, const Currency &somaBaseEmpregador);

} // namespace zuzaz
