#pragma once

#include "platform/currency/Currency.h"

#include <QString>

// The older transport-voucher register by supplying company: the suppliers (EMP_TRANSP,
// with the cost of one fare) and their monthly entries on VALETRANSP (CODEMP the supplier,
// DIAS the days of the month, QTDDIA the vouchers a day, QUANT the month's vouchers,
// GRUPO the employee's voucher group). An entry is the employee's voucher row of the
// month like the fortnight screen's: one per employee, month and company.
namespace zuzaz {

namespace db {
class Connection;
}

// QUANT of an entry: the days of the month × the vouchers a day.
int QuantidadeValesFornecedor(int dias, int qtdDia);
// CUSTO of an entry: the month's vouchers × the supplier's fare, to the cent.
Currency CustoValeFornecedor(int quant, const Currency &custoPassagem);
// The supplier's fare (EMP_TRANSP.CUSTO; 0 when none).
Currency CustoPassagemFornecedor(db::Connection &c, int fornecedor);

// Why a supplier may not be deleted ("Existe lançamentos para esta empresa impossivel
// excluir" while an entry names him), or empty.
QString RecusaExcluiFornecedor(db::Connection &c, int fornecedor);

// The supplier's entries of the company in the month "MMYYYY".
int ContaValesFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &mesAno);

// Copies the company's entries of the supplier in the month `origem` into `destino`
// (employee, quantity, cost, days, vouchers a day, group), in one transaction, when the
// supplier has none in `destino` yet (otherwise copies nothing). Returns how many.
int DuplicaValesFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &origem,
                           const QString &destino);

// "Atualiza Custo": every entry of the company, supplier and month priced again at the
// supplier's fare, in one transaction. Returns how many.
int AtualizaCustoFornecedor(db::Connection &c, int empresa, int fornecedor, const QString &mesAno);

// The entries of a month (:wmes), supplier (:wforn) and company (:wemp) with the employee's
// NOME, by name.
QString ConsultaValesFornecedor();

} // namespace zuzaz
