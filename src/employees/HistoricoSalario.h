#pragma once

namespace zuzaz {

namespace db {
class Connection;
}

// Builds the employee's salary history (FUNCIONARIOS_SAL) from his monthly payroll
// history (FOLGERAL of any company, without the 13th-salary months): a row on the first
// day of the first month and of every month whose salary changed (rules in
// RegrasOcorrencias.h). Rows already on those dates are kept. Returns the rows added.
int GeraHistoricoSalario(db::Connection &con, int matFun, int empresa);

} // namespace zuzaz
