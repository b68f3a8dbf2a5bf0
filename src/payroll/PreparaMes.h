#pragma once

#include <QDate>
#include <QString>
#include <vector>

// The preparation of a processing month: one payroll header (FOLMES) per employee of the
// company who is active or on leave or vacation (CODAFT 0 or above 99), made once, when
// the company has no header at all in the month and the month is the current processing
// month (MES_PROC.ATUAL "S"). Never a second header: a month with any header, listed or
// not, is left as it is.
//
// Afterwards, for a company that asks for the check (EMPRESA.CHECA_FOL "S"), the active
// employees still without a header (admitted later, for instance) are offered one by one,
// and the clerk may add the header of each.
namespace zuzaz {

namespace db {
class Connection;
}

// Creates the headers in one transaction (all or none): MATFUN, NOMEFUN, EMPRESA, CODSET
// (the employee's sector), MESANO, FUNCAO, CODCON and, for an hourly employee
// (TIPO_SALARIO 5), DIASTRAB = his JORNADA. Returns how many were created (0 when the
// month already had headers or is not current).
int PreparaMes(db::Connection &c, int empresa, const QString &mesAno);

// EMPRESA.CHECA_FOL = "S".
bool ChecaFuncionariosFaltando(db::Connection &c, int empresa);

// An active employee without a header in the month, as the missing-employee dialog shows
// him.
struct FuncionarioFaltando {
    int codigo = 0;
    QString nome;
    QDate admissao;
    QString funcao;  // job name in the salary table
    QString setor;   // sector name
};

// The company's employees with CODAFT 0 or above 111, admitted before the last day of
// the month, who have no header in the month (whatever the list's sector and contract
// marks show), by code. A month without any header has no missing employee: it has not
// been prepared yet.
std::vector<FuncionarioFaltando> FuncionariosFaltando(db::Connection &c, int empresa, const QString &mesAno,
                                                      int tabelaSalarios);

// Adds the header of one employee with the columns of the preparation, in one
// statement; false when he already has one in the month (nothing is written).
bool IncluiCabecalho(db::Connection &c, int empresa, const QString &mesAno, int matFun);

// "Atualizar Calculos": the header of every employee of the company who is active or on
// leave or vacation (CODAFT 0 or above 99), admitted before the last day of the month,
// and has no header of the month (looked up in FOLMES itself, whatever the list shows),
// in one transaction. Returns how many were added.
int AtualizaCalculos(db::Connection &c, int empresa, const QString &mesAno);

} // namespace zuzaz
