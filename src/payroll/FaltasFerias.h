#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The unjustified absences (item 507 of the payroll history) inside a vacation receipt's
// acquisition period, month by month, and the days of right they leave: what the
// "COMUNICADO PERDA DE FÉRIAS" tells the employee.
namespace zuzaz {

namespace db { class Connection; }

struct FaltasDoMes {
    QString mesAno;        // "MMYYYY" of the history
    QDate inicio, fim;     // the history month's dates
    Currency quantidade;   // days of absence
};

struct FaltasDoPeriodo {
    QDate iniAqu, fimAqu;
    std::vector<FaltasDoMes> meses;  // by date, only months with absences
    int faltas = 0;                  // whole days of the months summed
    int diasDireito = 30;            // FERIAS_DIREITOS of faltas; 0 beyond its last band
    int diasPerdidos() const { return 30 - diasDireito; }
};

// Whole days of unjustified absence (item 507 of the history) of the employee of the
// company whose history dates lie inside inicio..fim: the FALTAS of a receipt of that
// acquisition period; nullopt when the history has no absence item in it.
std::optional<int> FaltasNoPeriodo(db::Connection &c, int matFun, int empresa, const QDate &inicio, const QDate &fim);

// The absences of the receipt (employee, session's company, start of the enjoyment):
// history rows of the same employee and company whose dates lie inside INIAQU..FIMAQU.
// nullopt when the receipt does not exist.
std::optional<FaltasDoPeriodo> FaltasDoPeriodoAquisitivo(db::Connection &c, int matFun, const QDate &inig01);

} // namespace zuzaz
