#pragma once

#include <QString>

// The SELECT texts of the report data module's chains. Every value comes in as a
// parameter, set by name (a name used twice is one parameter); every selection of a
// company's data carries :wemp.
//
// The sector selection of a user is SETUSU (IMPRIM 0, CODUSU :wusu, the company's
// rows); contract types and jobs are selected by their own IMPRIM (0 = selected).
namespace zuzaz::relat {

// Released payroll of a month with the employee, the user's selected sectors, the job
// of table :wtab, the sector's debit account, the selected contract types and the
// secretariat (:wmes, :wemp, :wusu, :wtab), in the employee's order.
QString sqlZuzaz();
// History items of one payroll row (:wmat, :wmes, :wemp).
QString sqlRdeGeral();
// The items of sqlRdeGeral for a block of the month's employees ("{BLOCO}"), each row
// followed by its employee's code, in the employee's order and then each one's own.
QString sqlRdeGeralEmBloco();
// Payroll rows of the month with the employee's bank data, selected sectors only
// (:wmes, :wemp, :wusu, :wtab).
QString sqlRelBco();
// Per month of the company's history: the sums of the bases (no parameter but :wemp).
QString sqlResBases();
QString sqlBasesRes();
// Employees with the food basket who are in the payroll (:wemp).
QString sqlCesta();
// Members of a union (:wcnpj, :wtab, :wemp).
QString sqlAssociados();
// Union fees of a month and item (:wmes, :wcod, :wemp).
QString sqlContrib();
// Deduction items above "502" (:wemp).
QString sqlRemDesc();
// Active employees born in month :wm (:wemp).
QString sqlAniversario();
// Active employees by sector (:wemp, :wtab).
QString sqlFuncSetor();
// Per batch, remittance and status of the month (:wmes, :wemp).
QString sqlResLotes();
// Per secretariat and sector of the open month (:wmes, :wemp).
QString sqlResPrevSet();
// Registry list: selected sectors, jobs and contract types (:wemp, :wtab, :wusu).
QString sqlRelCad();
// Items of a code in a month, by sector (:wano = "MMYYYY", :wcod, :wemp).
QString sqlCodRdeSetor();
// The month's rows of one pay item (wmes, wcod) with the sector of the payroll row, over the
// sectors the company prints, by sector and name.
QString sqlVlDesc();
// Sums of each item per sector of the month, payroll and terminations (:wmes, :wemp).
QString sqlResSet();
// Averages of an item over ordinary months (:wmat, :wdi, :wdf, :wcod, :wemp).
QString sqlMedFerias();
// All history items of an employee (:wmat, :wemp).
QString sqlRdeAno();
// One job of a salary table (:wemp, :wtab, :wcod).
QString sqlTabSal();
// Per sector and month of a year up to a month (:wano LIKE pattern, :wmesano, :wemp, :wusu).
QString sqlResPgAnual();
// One payroll row (:wmat, :wmesano, :wemp).
QString sqlDecimo();
// Employees with their dependants (:wemp).
QString sqlFuncDep();
// Complementary items of one payroll row (:wmat, :wmes, :wemp).
QString sqlRdeComp();
// Payroll rows with a complementary payment, sectors marked in the register
// (:wmes, :wemp, :wtab).
QString sqlZuzazComp();
// Count and sums of the complementary payments of a month (:wmes, :wemp) in the sectors
// marked in the register (the rows the complementary sheets list), of one batch and
// remittance (:wlt, :wrem) unless :wtodos is 1: QT, BT (BRUTOCOMP), DE (DESCTOCOMP),
// LI (LIQUIDOCOMP).
QString sqlSomaComp();
// Complementary payments of the month paid on a date, with the employee and sector names
// (:wmes, :wemp, :wdat).
QString sqlFolComp();
// Net from the items of one payroll row (:wmat, :wmes, :wemp).
QString sqlConfLiq();
// Item totals of the month: payroll (selected sectors and contracts) and terminations
// (selected sectors) (:wmes, :wemp, :wusu). TIPO "ZUZAZ" or "RESCISÃO"; a termination
// line's TIPORDE and RDETIPO are its launch kind (RDERES.TIPOLAN) and that kind's name.
QString sqlResGer();
// Bases of the month: payroll row and terminations row (:wmesano, :wemp, :wusu).
QString sqlBases();
// Loans (:wemp), instalments found (:wmat, :wori, :wemp), skipped months (:wid).
QString sqlEmprestimo();
QString sqlEmpParc();
QString sqlEmprestPP();
// Bank document of a batch (:WMES, :WLOTE, :wemp).
QString sqlLotePag();
// Consigned-loan items of the month (:wmes, :wemp).
QString sqlConsig();
// Per contract type and secretariat (:wmes, :wemp, :wusu).
QString sqlTipoCont();
// Per month and debit account of a year (:wano, :wemp).
QString sqlResRecurso();
// Per month and item of a year, payroll and terminations (:wano, :wemp).
QString sqlResRdeAno();
// Per sector of the month with the company's charge rates (:wmes, :wemp).
QString sqlResSetEnc();

} // namespace zuzaz::relat
