#pragma once

#include "payroll/MediasVariaveis.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The vacation receipt (RECFER with its items RDEFER) before and at its release: the two
// enjoyment periods from the start date, the days of right by absences, the calculation
// of every item and the release. The receipt's per-period totals are kept by the database
// (0715_recfer_totais.sql); the calculation reads them back after each item it writes.
// One receipt's calculation, and its release, is one transaction on the connection.
namespace zuzaz {

namespace db { class Connection; }

// The enjoyment of a vacation split per calendar month.
struct PeriodosGozo {
    QDate fim1;            // FIMG01: the earlier of the last day of right and the month end
    int dias1 = 0;         // DIAS01
    QDate inicio2, fim2;   // INIG02, FIMG02: the rest of the days of right (null when none)
    int dias2 = 0;         // DIAS02
    QString mesPer1, mesPer2;  // MESPER1, MESPER2 ("MMYYYY"; empty without period 2)
    int diasTrabIni = 0;   // DIASTRAB_INI: days of work to pay in the month of departure
    int diasTrabFim = 0;   // DIASTRAB_FIM: days of work to pay in the month of return
};

// The periods of a vacation starting on inicio with diasDireito days of right.
//  - period 1 ends on the earlier of inicio + days - 1 and the month's last day; period 2
//    holds the remaining days in the next month;
//  - days of work of the commercial month (30 days): with a period 2, the days before the
//    start (day - 1) in the first month and 30 - the day of return's eve in the second,
//    plus one when pagaDia31 (EMPRESA.PGFERIAS31DIAS 0) and that month has 31 days;
//    without one, 30 - DIAS01 in the first month.
PeriodosGozo CalculaPeriodosGozo(const QDate &inicio, int diasDireito, bool pagaDia31);

// The days of right of FERIAS_DIREITOS for a number of unjustified absences (DE <= faltas
// <= ATE); nullopt when no row covers it.
std::optional<int> DiasDeDireito(db::Connection &c, int faltas);

// "Calcular" of a receipt of the session's company (rules in ReciboFerias.cpp): the
// receipt's calculated items (TIPO 0) rebuilt from the averages accepted, the salary, the
// fixed items, the health plan, the one third, the cash allowance, the family allowance,
// the union contribution and fee, INSS and IRRF; SALMES written. All in one transaction:
// a refusal (a message naming the employee and why) leaves the receipt as it was.
// Returns false after a refusal.
bool CalculaReciboFerias(db::Connection &c, int matFun, const QDate &inig01,
                         const std::vector<ResumoMedia> &medias = {});

// "Liberar": a receipt not yet released, after the confirmation "Quer Realmente
// Liberar...", gets SITREC 2 and its employee VENCFER := FIMAQU + 365 days, in one
// transaction. A released receipt answers "Recibo já foi liberado". True when released.
bool LiberaReciboFerias(db::Connection &c, int matFun, const QDate &inig01);

// The eSocial log key of a released receipt: year and month of its notice date, year
// first ("202403").
QString MesAnoAvisoFerias(const QDate &dataAviso);

} // namespace zuzaz

namespace zuzaz {

// "Excluir" of a receipt: "Férias não é do mês em calculos" for a receipt released
// (SITREC not 0) outside the processing month; empty when it may be deleted.
QString RecusaExclusaoFerias(const QString &mesPer1, int sitrec, const QString &mesAno);
// Deletes the receipt of the session's company and its items, in one transaction.
void ExcluiReciboFerias(db::Connection &c, int matFun, const QDate &inig01);
// "Já existe férias lançada neste período refaça" when the employee already has another
// receipt of the session's company whose MESPER1 is the month of inicio; empty otherwise.
QString RecusaInicioFerias(db::Connection &c, int matFun, const QDate &inicio, const QDate &inig01Atual);

} // namespace zuzaz

namespace zuzaz {

// An item typed by hand on a receipt of the session's company ("Salvar" of the item
// panel): TIPO 1, the catalogue's seven flags; with a second period the typed value is
// split, VALOR01 := value / 30 x DIAS01 (in cents) and VALOR02 := the rest. Refused,
// before anything is written, for a released receipt ("Recibo já foi liberado"), a code
// not in the catalogue or already on the receipt ("Código - X  description Já Lançado
// Corrija") and a value not above 0. Returns the refusal, empty when written; the caller
// then calculates the receipt again.
QString GravaItemManualFerias(db::Connection &c, int matFun, const QDate &inig01, const QString &codigo,
                              const Currency &quant, const Currency &valor);

// "Excluir" of an item: "Valor calculado não exclui" for a calculated one (TIPO 0) and
// for any item of a released receipt; empty when it may be deleted.
QString RecusaExclusaoItemFerias(int tipo, int sitrec);
// Deletes an item of the receipt of the session's company.
void ExcluiItemFerias(db::Connection &c, int matFun, const QDate &inig01, const QString &codigo);

// "Ajustar Esocial": the receipt's items copied, in one transaction, into the payroll
// history of its first month (RDEGERAL of MESPER1, TIPORDE 1, the session's company)
// for the eSocial: the vacation items of that month deleted first (so a second run
// leaves one set), then each item with its first-period value as VALREM (codes below
// "501") or VALDES, INCINSS as the INSS, FGTS, extra, rest-day and premium incidences,
// INCIRRF as the income-tax one, and the sector and dates of the month's history header
// (FOLGERAL). Refused, with the month named, when that month has no history header.
// Returns the refusal, empty when copied.
QString AjustaEsocialFerias(db::Connection &c, int matFun, const QDate &inig01);

} // namespace zuzaz

namespace zuzaz {

// A line of the printed receipt: an item (code below "500" an earning, else a deduction)
// or one of the totals "500" "TOTAL DE REMUNERAÇÕES" and "998" "TOTAL DE DESCONTOS".
struct LinhaReciboFerias {
    QString cod, desc;
    Currency vl01, vl02;
    Currency total() const { return vl01 + vl02; }
};

// The lines of a receipt of the session's company, by code, with the two totals.
std::vector<LinhaReciboFerias> LinhasReciboFerias(db::Connection &c, int matFun, const QDate &inig01);

// The day of return: the day after the second period when it has days, else after the first.
QDate RetornoFerias(const QDate &fimg01, const QDate &fimg02, int dias02);

} // namespace zuzaz
