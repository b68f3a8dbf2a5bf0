#pragma once

#include "payroll/LancaFixa.h"
#include "platform/currency/Currency.h"

// The benefit and deduction steps of the monthly calculation that come after the health
// plan: loan instalments, transport voucher, 13th-salary advance, day-care aid and union
// dues. Each writes through the calculation's item writer, without proration; the
// header's totals are the database's (DMDados.CDS_FolMes on the employee's header).
// DMDados.CDS_Funcionarios is on the employee, CDS_Ferias holds his vacation receipt of
// the month (or nothing), CDS_Parametros the company's statutory row.
namespace zuzaz {

class LancamentoRde;
class TDMDados;
class TabelasDaExecucao;

// What the earnings part of the calculation left for these steps.
struct EstadoCalculo {
    int matFun = 0;
    DiasCalculo dias;           // days worked, leave days, leave kind
    Currency salarioBase;       // the month's base salary
    Currency salarioMesFerias;  // the salary item of a vacation month
    // The run's company tables (null: read them for this employee).
    TabelasDaExecucao *tabelas = nullptr;
};

// Loan instalments: one item per open loan of the employee in the company (instalments
// paid below instalments, STATUS not "Q") whose month is not skipped (EMPRESTIMO_PULA),
// code the loan's CODRDE, quantity the instalment being paid, value VALOR_PAR, the loan
// recorded as the item's ORIGEM and "NNNCCC" as its instalment text. The writer's
// instalment text is "000000" afterwards.
void LancaEmprestimos(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e);

// Transport voucher (505, quantity 6) from the employee's voucher row of the month in
// the company: 6 % of the base salary, per voucher day when the company discounts by
// day (EMPRESA.DESC_VT not 0), never above the vouchers' cost; a vacation month with
// FUNCIONARIOS.VTRANSP above 0 takes 6 % of the vacation-month salary instead.
void LancaValeTransporte(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e);

// 13th-salary advance (109, kind 8) in the birth month (PAGDEC "S", not December) or
// every month (PAGDEC "M"): the month's 13th base / 12 x the months of the year worked,
// halved for a company paying by halves (CONDIC_DEC "C") in the admission year, at the
// company's percentage when it has one.
void LancaAdiantamentoDecimo(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e);

// Day-care aid (133, quantity the children) at the union's amount per child, prorated on
// the days paid (receipt days + days worked + leave days) up to 30. Nothing when the
// employee's union is not registered.
void LancaAuxilioCreche(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e);

// Union dues under the union's CODRDE, quantity PERCENTUAL: the percentage of the base
// the union's TIPO names (0 base salary, 1 minimum wage, 2 the header's union base, 3 the
// formula base of the code; nothing for a formula without items or any other kind).
void LancaMensalidadeSindical(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e);

} // namespace zuzaz
