#pragma once

#include "payroll/ExtrasMes.h"
#include "payroll/ItensManuais.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

// The time clock: one employee's attendance day by day (FUNCIONARIOS_FREQ), the day rows
// of a period made from his weekly schedule (FUNC_HORARIOS) and the holidays, the punches
// of a time-clock file read into them, and the period's overtime and absences handed to
// the month's quantities (EXTMES). Every write is on the session's company.
namespace zuzaz {

namespace db {
class Connection;
}

// One punch of the file: columns 1-5 the employee, 58-59 day, 60-61 month, 62-65 year,
// 66-67 hour, 68-69 minute. BATIDA: its order among the employee's punches of that
// day, in file order.
struct Batida {
    int linha = 0;
    int matFun = 0;
    QDate data;
    QTime hora;
    int batida = 0;
};

struct LeituraPonto {
    QString erroArquivo;
    std::vector<Batida> batidas;          // the chosen employee's punches
    std::vector<LinhaRecusada> recusadas;  // bad lines: nothing is stored when any
    int outros = 0;                        // lines of other employees and "00000" lines, skipped
    bool ok() const { return erroArquivo.isEmpty() && recusadas.empty(); }
    // "Linha N: ..." per bad line after a heading, or the file's error.
    QString mensagem() const;
};

// Reads every line before anything is stored. A line shorter than 69 characters, with a
// character other than a digit in the employee or in the date and time columns, with an
// impossible date or time (hour above 23, minute above 59, 31/02), or of an employee
// who is not in `funcionarios` (the company's), is refused with its line number. Lines
// starting "00000" and lines of other employees of the company are skipped. Blank
// lines are passed over.
LeituraPonto LeLinhasPonto(const QStringList &linhas, const QSet<int> &funcionarios, int matFun);
// The same on a file (Windows-1252); a file that cannot be read gives erroArquivo.
LeituraPonto LeArquivoPonto(const QString &caminho, const QSet<int> &funcionarios, int matFun);

// The company's employees (for the employee check of a punch file).
QSet<int> FuncionariosDaEmpresa(db::Connection &c, int empresa);

// The employee's weekly schedule: the work flag and the day's time in minutes, indexed
// by Qt's day of the week (1 Monday .. 7 Sunday; index 0 unused).
struct HorarioSemanal {
    std::array<bool, 8> trabalha{};
    std::array<int, 8> jornada{};
};
std::optional<HorarioSemanal> LeHorarioSemanal(db::Connection &c, int empresa, int matFun);

// "Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb".
QString DiaDaSemana(const QDate &data);

// The day rows of the month of `inicio` (day 1 to its last day) when the employee has
// none between `inicio` and `fim`: a weekday he does not work gets TIPO_DATA "6"; a
// holiday (FERIADOS) "1" and its description with its hours; JORNADA_DIA the schedule's
// time of a working day. One transaction. Returns the rows made (0 when rows existed).
int CriaDiasPeriodo(db::Connection &c, int empresa, int matFun, const QDate &inicio, const QDate &fim,
                    const HorarioSemanal &horario);

// The punches into the day rows in one transaction: punch 1 the morning entry, 2 its
// exit, 3 and 4 the afternoon shift, 5 and 6 the night shift, a seventh or later changes
// nothing; the time worked of each shift with both ends, TOTHS_TRAB their sum in
// minutes, EXTRAS_DIA TOTHS_TRAB - JORNADA_DIA. A punch on a day without a row makes
// one. Returns the punches stored.
int GravaBatidas(db::Connection &c, int empresa, int matFun, const std::vector<Batida> &batidas);

// The period's summary of the day rows: overtime (the positive EXTRAS_DIA) in hours with
// two decimals and the absences.
struct ResumoPonto {
    Currency horasExtras;
    Currency faltas;
    Currency semanasFalta;  // weeks (Sunday to Saturday) with an absence
};
ResumoPonto ResumoDoPeriodo(db::Connection &c, int empresa, int matFun, const QDate &inicio, const QDate &fim);

// "Lançar": the employee's EXTMES row of the month when there is one (kept as it is,
// true), otherwise a new row with the summary's overtime (QTDEXT), absences (QTDFALTA)
// and weeks with an absence (SEMFALTA), not yet stored (false).
bool ExtrasParaLancar(db::Connection &c, int empresa, const QString &mesAno, int matFun, const ResumoPonto &resumo,
                      ExtrasFuncionario &extras);

// The employee's day rows of a period with his name, CPF, CTPS and series, his job's
// name in the salary table and his schedule's hours (HORARIO), by day; an employee
// without a job or schedule keeps his rows. Parameters :wmat, :wemp, :di, :df, :wtab.
extern const QString SqlDiasPonto;

// A day corrected by hand ("Alterar" / "Salvar"): the first and second shifts' times
// (empty for none), the absence, the kind of day and the observation; the worked times
// and the day's overtime are worked out again. False when the day is not the company's.
struct DiaPonto {
    int codigo = 0;
    QTime entradaM, saidaM, entradaT, saidaT;
    Currency faltas;
    QString tipoData = QStringLiteral("0");
    QString observacoes;
};
bool SalvaDiaPonto(db::Connection &c, int empresa, const DiaPonto &dia);

// Minutes as "hh:mm" ("-hh:mm" when negative, empty for 0 when `vazioZero`).
QString HorasMinutos(int minutos, bool vazioZero = true);

} // namespace zuzaz
