#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

// Averages of variable pay over an averaging period (MEDIAS): the released history items
// of the period copied month by month, months left out by hand, and the summary per item
// that vacations and terminations pay. Every read is of one company and one purpose.
namespace zuzaz {

namespace db { class Connection; }

// MEDIAS.MEDIA_PARA.
enum class FinalidadeMedia { Rescisao = 0, Ferias = 1, Decimo = 2 };

struct PeriodoMedia {
    int empresa = 0;
    int matFun = 0;
    QDate inicio, fim;  // DATAINI, DATAFIM
    FinalidadeMedia para = FinalidadeMedia::Ferias;
    // FIMAQU of the vacation the period belongs to: a month starting before it is due
    // ("V"), otherwise proportional ("P"). Null: every month proportional.
    QDate fimAquisitivo;
};

// One summary row: the months not left out of one code and PAGAR.
struct ResumoMedia {
    QString codigo;
    QString pagar;
    int meses = 0;
    Currency quantidade;
    Currency valor;
    Currency media() const;    // valor / 12
    Currency mediaQt() const;  // quantidade / 12
};

// "Calcular": copies into MEDIAS, in one transaction, every released history item
// (RDEGERAL of the company) of the employee with DATINI after the period start and DATFIM
// on or before its end, of a month below "13", whose code is "110", "111" or "125" or
// whose catalogue FERIAS is "M". Returns the rows written.
int ApuraMedias(db::Connection &c, const PeriodoMedia &p);
// "Recalcular": the period's rows of the purpose deleted and copied again, one transaction.
int RecalculaMedias(db::Connection &c, const PeriodoMedia &p);
// "Excluir": the month row left out of the averages (PAGAR "N").
void ExcluiMesMedia(db::Connection &c, int empresa, int codigo);
// The summary of the period: rows of the company, employee, purpose and exactly these
// dates, PAGAR other than "N", grouped by code and PAGAR, ordered by code.
std::vector<ResumoMedia> ResumoMedias(db::Connection &c, const PeriodoMedia &p);

// One MEDIAS row as read for display.
struct LinhaMedia {
    int codigo = 0;
    QString mesAno;  // as stored (yyyyMM)
    QString codRde;
    Currency quant, valor;
    QDate inicio, fim;
    QString pagar;
    int para = 0;
    Currency media() const;  // valor / 12
};
// Every MEDIAS row of the employee in the company, of any period and purpose, ordered by
// period, code and month.
std::vector<LinhaMedia> MediasDoFuncionario(db::Connection &c, int empresa, int matFun);
// The summary of every MEDIAS row of the employee in the company, of every period and
// including the months left out, grouped by code and PAGAR, ordered by code.
std::vector<ResumoMedia> ResumoTodasMedias(db::Connection &c, int empresa, int matFun);

} // namespace zuzaz
