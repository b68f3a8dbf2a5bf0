#pragma once

#include <QDate>
#include <vector>

// The vacation periods of an employee not yet enjoyed at his exit, as the averages of a
// termination and the rights screen list them: the first acquisition year when he has no
// receipt and more than a year of service, then every receipt not calculated; when that
// leaves nothing, one period ending at the exit that starts at (or a year before) the
// vacation due date.
namespace zuzaz {

namespace db {
class Connection;
}

struct PeriodoFeriasAberto {
    QDate iniAqu, fimAqu;    // INIAQU, FIMAQU
    QDate iniGozo, fimGozo;  // INIGOZO, FIMGOZO (INIG01, FIMG01 of a receipt)
};

// What the list is built from: the employee's row and his receipts in the company.
struct FeriasDoFuncionario {
    QDate admissao, vencFer;
    bool temRecibo = false;
    QDate ultimoFimAqu;  // FIMAQU of his latest receipt
    std::vector<PeriodoFeriasAberto> recibosAbertos;  // SITREC 0, by FIMAQU
};
// Two reads: the employee and his receipts in the company.
FeriasDoFuncionario LeFeriasDoFuncionario(db::Connection &conexao, int empresa, int matFun);

// Where the period used when the list stays empty starts: a year before the vacation due
// date (the averages of the termination) or at it (the rights screen).
enum class InicioSemFerias { AnoAntesDoVencimento, NoVencimento };

// The list: without a receipt and with more than 365 days from admission to exit, the
// admission to admission + 364; then each receipt not calculated; when still empty and
// the due date is known, the period from the due date (less 365 days, or not) to the exit.
std::vector<PeriodoFeriasAberto> MontaFeriasNaoGozadas(const FeriasDoFuncionario &f, const QDate &saida,
                                                       InicioSemFerias inicio);
std::vector<PeriodoFeriasAberto> FeriasNaoGozadas(db::Connection &conexao, int empresa, int matFun,
                                                  const QDate &saida, InicioSemFerias inicio);

} // namespace zuzaz
