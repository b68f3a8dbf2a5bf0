#pragma once

#include <QDate>
#include <QString>

// The month rows of CALENDARIO and the standard holidays of a year: the counts and
// the generation the holidays screen runs, kept free of the screen.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// Sundays and Saturdays of a month and its number of days.
struct ContagemMes {
    int dias = 0;
    int domingos = 0;
    int sabados = 0;
};
ContagemMes ContaDiasMes(int mes, int ano);

// Working days: the days of the month less its Sundays and holidays (Saturdays are
// working days). The holidays are those that fall off Sundays, so no day is subtracted
// twice.
int DiasUteis(int diasNoMes, int domingos, int feriados);

// The same for a CALENDARIO key "MMYYYY"; throws the invalid-date error when the key
// does not make a date.
int DiasUteisMesAno(const QString &mesAno, int domingos, int feriados);

// The year typed in a year box (four digits, 1 to 9999); throws the invalid-date
// error ("Data inválida, proceda a correção" once translated) otherwise.
int AnoDaCaixa(const QString &texto);

// The filter of the month rows of one year ("MESANO LIKE '%2026%'"); only the digits
// of the box reach the expression.
QString FiltroAnoCalendario(const QString &ano);

// Standard holidays (FERIADOS_PADRAO) that fall in the month of the year on a day other
// than Sunday: a holiday on a Sunday is already a rest day, counted among the Sundays.
int FeriadosPadraoDoMes(db::Connection &conexao, int mes, int ano);

// Writes, in the caller's transaction, the company's CALENDARIO rows of the year that
// are missing (counted as "Gerar" counts them) and, when the year has no holiday yet, the
// year's FERIADOS from the standard holidays. Rows already there are left as they are.
struct CalendarioCriado {
    int meses = 0;
    int feriados = 0;
};
CalendarioCriado CriaCalendarioDoAno(db::Connection &conexao, int empresa, int ano);

// Appends the missing month rows of the year to the company's CALENDARIO dataset
// (open, on the company), one row posted and applied at a time; rows already in the
// database are left as they are, also when the dataset's filter hides them.
// Answers how many rows were added.
int GeraCalendarioAno(db::Connection &conexao, ClientDataSet &calend, int empresa, const QString &ano);

// The date of a standard holiday in a year from its DIA_MES ("ddmm"); throws the
// invalid-date error when it does not make a date.
QDate DataFeriadoPadrao(const QString &diaMes, int ano);

// Opens the holidays dataset on the year (parameters DI and DF) and, when the year has
// no holiday yet, appends the standard holidays (ANO = the year's text, 00:01 to 23:59,
// TIPO_DATA "1"), one row posted and applied at a time. Answers how many were added.
int GeraFeriadosAno(db::Connection &conexao, ClientDataSet &feriados, const QString &ano);

// Reopens the holidays dataset (FERIADOS rows whose DATA lies between :DI and :DF)
// on the whole year.
void AbreFeriadosAno(ClientDataSet &feriados, int ano);

} // namespace zuzaz
