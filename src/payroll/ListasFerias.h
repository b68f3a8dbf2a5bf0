#pragma once

#include "payroll/ProgramacaoFerias.h"

#include <QDate>
#include <QString>
#include <vector>

// What the vacation planning prints: the yearly schedule by sector or by month (the
// planning rows as the screen's filter shows them, with the sector's and the job's names)
// and the return date of the list of employees on vacation.
namespace zuzaz {

namespace db { class Connection; }

// A line of the printed schedule.
struct LinhaEscalaFerias {
    int matFun = 0;
    QString nome;
    QDate admissao, iniAqu, fimAqu, inicio, fim, limite;
    QString cargo, setor;  // the job's and the sector's names
    QString observacao;
    int mes = 0;  // month of the start, 0 without one
    int status = 0;
};

// "Setor": by sector name and employee name; "Mês": by month of the start (rows without a
// start first) and name.
enum class OrdemEscala { Setor, Mes };

// The planning rows of the year of the session's company that pass the filter, with the
// names of their sector (the company's sectors) and job (the company's jobs of the
// session's salary table), ordered. Three queries, whatever the number of rows.
std::vector<LinhaEscalaFerias> EscalaFerias(db::Connection &c, int ano, const FiltroProgramacao &filtro,
                                            OrdemEscala ordem);

// "Programação de Férias Para o Ano..: " + year.
QString TituloEscalaFerias(int ano);
// The monthly form's group heading: "Para o Mês - " + month name, or "Periodo de Gozo não
// definido " without a start.
QString TituloMesEscala(int mes, const QString &nomeMes);
// The monthly form's start column: the date followed by " OK" when taken, " PR" when only
// planned; empty without a start.
QString GozoEscala(const LinhaEscalaFerias &l);
// The sector form's observation column: "Ult-" + start + "/" + end of the row's own
// enjoyment when it has a start, otherwise its observation.
QString ObservacaoEscala(const LinhaEscalaFerias &l);

// The month names of MESES by month (1..12), read once; a month missing there gets its
// name in capitals.
std::vector<QString> NomesDosMeses(db::Connection &c);

// The day the employee returns: the day after the second period's end when there is one,
// otherwise after the first's.
QDate RetornoFerias(const QDate &fimg01, const QDate &fimg02);

// The enjoyment of the company's receipts of a month (MESPER1), by employee: what the list
// of employees on vacation prints beside the credit.
struct GozoRecibo {
    QDate iniAqu, fimAqu, inig01, retorno;
};
std::vector<std::pair<int, GozoRecibo>> GozoDoMes(db::Connection &c, const QString &mesAno);

} // namespace zuzaz
