#pragma once

#include "statutory/ArquivoGRRF.h"

#include <QDate>
#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}

// What the GRRF and unemployment-insurance files read from the company's database:
// the company row, and for a listed worker the registry row, the job (salary table of
// the company), the work schedule, the termination with its occurrence's codes and
// the sum of the termination's notice-pay items (code "001"). Reads only.

EmpresaGRRF CarregaEmpresaGRRF(db::Connection &con, int empresa);

// The exit date of the worker's released termination (STATUS 1) in the company;
// nothing when there is none ("Rescisão não localizada ").
std::optional<QDate> SaidaRescisaoLiberada(db::Connection &con, int empresa, int codigo);

// The worker with the termination the files read: the released one when the worker has
// one (the list only takes workers with a released termination), else, unless
// soLiberada, the worker's first copy. Nothing when the worker or the termination is
// missing. The notice items are those of that same termination copy.
std::optional<RescindidoGRRF> CarregaRescindidoGRRF(db::Connection &con, int empresa, int tabelaSalarios, int codigo,
                                                    bool soLiberada);

} // namespace zuzaz
