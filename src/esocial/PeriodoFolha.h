#pragma once

#include <optional>

#include "EventoS1200.h"

#include <QList>
#include <QString>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
struct FormaAntecipada;
}

// The period of the payroll page: month index 0..11 and year give MMYYYY; the 13th
// salary ("Décimo") gives "13" + year.
QString mesAnoPeriodo(bool decimo, int mesIndice, int ano);

// A period closed by an accepted closing event (an S_1299 row at "9" of the session's
// company, or of none) takes no more events; no row, a null or any other situation
// leaves it open.
bool periodoAberto(db::Connection &conn, const QString &mesAno);
// periodoAberto, saying "Mês já esta fechado" when it is closed.
bool VerMesFechado(db::Connection &conn, const QString &mesAno);

// The remuneration items of one employee's released period, in code order: every
// RDEGERAL row of the period with a value above zero except "502", "513" and "521"; no
// item whose value comes to 0,00 as the event writes it.
// Monthly: each of those rows; in December, when the employee has exactly one run of the
// first 13th-salary instalment ("14" + year), an item "109" with quantity 1 and that run's
// net. An item whose code is not in the company's catalogue comes without rubric (the
// rubric check then refuses it). 13th salary: only the deductions (codes above "500"), then an item "107" with the
// quantity of the last one copied (0 when none) and the gross `bruto`.
// `catalogo`: the catalogue item the period adds, read once for many employees
// (catalogoDoPeriodo); without it, read for this employee.
QList<ItemRemuneracao> itensRemuneracao(db::Connection &conn, int empresa, int matFun, const QString &mesAno,
                                        Currency bruto, const ItemRemuneracao *catalogo = nullptr);
// The catalogue item (description and rubric columns) itensRemuneracao adds in the period:
// "107" for the 13th salary, "109" in December; nothing in another month.
std::optional<ItemRemuneracao> catalogoDoPeriodo(db::Connection &conn, int empresa, const QString &mesAno);

// Whether the employee owes the period's remuneration event (S-1200 or S-1202): he does
// when his items of the period (itensRemuneracao) hold one to declare. The remuneration batch
// leaves out, and the closing does not wait for, whoever owes none.
bool deveRemuneracao(const QList<ItemRemuneracao> &itens);
// Of these employees of the company's period (code and gross of the payroll row), the codes
// of those who owe the remuneration event, their items read ahead by blocks as the batch
// reads them.
QList<int> devemRemuneracao(db::Connection &conn, int empresa, const QString &mesAno,
                            const QList<QPair<int, Currency>> &funcionarios);

// The items of one vacation receipt (employee, first enjoyment day) as the payment event
// declares them, in code order: every deduction (code above "500", "502" left out) and
// item "121" with the value of both periods; every other earning summed into an item
// "133" with the days of both periods as its quantity.
QList<ItemRemuneracao> itensFerias(db::Connection &conn, int empresa, int matFun, QDate inicioGozo);

// The rubric check before an employee's items are declared: one message per item
// without eSocial rubric code or rubric table identifier ("Codigo de Rem/Desc..: " +
// code + " - " + description + " Não Informado no Portal do Esocial"); false when any.
bool VerRubricas(const QList<ItemRemuneracao> &itens);

// The worker snapshot of the event (FUNCIONARIOS of the company) and the period's dates;
// `inss` is what the payroll list shows withheld. False when the employee is not found.
bool leTrabalhador(db::Connection &conn, int empresa, int matFun, const QString &mesAno, Currency inss,
                   TrabalhadorS1200 &trabalhador);
// The employee's other links (of his company, or stored before links had one) whose period
// covers the whole of [inicio, fim], in key order.
QList<VinculoS1200> leVinculos(db::Connection &conn, int empresa, int matFun, QDate inicio, QDate fim);
// The employee's other links in this database (the same CPF) paid by a company of another
// CNPJ root, with a released header of the period (FOLGERAL of mesAno): the other company's
// CNPJ, the link's category and its INSS base, marked as shared (VinculoS1200::rateado).
// Links of the same root are the same declarant and are not other employers.
QList<VinculoS1200> leVinculosDaBase(db::Connection &conn, int empresa, int matFun, const QString &mesAno);
// The reads above of one employee (his items, his worker row, his links of the period),
// each with its read for a block of employees, for the remuneration batch to read ahead.
std::vector<db::FormaAntecipada> formasDoS1200(int empresa, const QString &mesAno);
// leVinculosDaBase with its read for a block of employees, for the remuneration batch to
// read ahead beside formasDoS1200. The rows it reads are not the employees' alone: every
// write to a registry or payroll row drops its answers, but those the caller names in the
// form's escritasSemEfeito (its marks of the payroll rows' eSocial columns).
db::FormaAntecipada formaDosVinculosDaBase(int empresa, const QString &mesAno);
// The company's CNPJ, tax allocation unit and overtime rates, and the contribution
// ceiling of the parameter table.
EmpregadorS1200 leEmpregador(db::Connection &conn, int empresa, int numTabParametros);

} // namespace zuzaz
