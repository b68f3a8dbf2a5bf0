#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// "Conv Decimo": puts an employee's 13th salary paid as advances (pay item "109") into
// the payroll of month 13 of the base year, so that the RAIS build finds it. Creates the
// month-13 payroll row (status 9, 1 to 31 December, the employee's sector, contract and
// function from the registry) and one pay item "101" holding every "109" of the year's
// months 01 to 12 (their amounts added, the incidences of the latest), quantity 30. All
// of it in one transaction, or nothing: a month 13 already there is refused with
// "Décimo Já Lançado".
struct ResultadoConversaoDecimo {
    bool convertido = false;
    QString mensagem;  // the refusal, or what was written
    int itensConvertidos = 0;
};

ResultadoConversaoDecimo ConverteDecimo(db::Connection &con, int empresa, int matfun, const QString &ano);

} // namespace zuzaz
