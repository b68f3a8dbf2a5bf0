#pragma once

#include "Importacao.h"

#include <QString>
#include <QVariant>

namespace zuzaz {

namespace db {
class Connection;
}

// The migration of a client's data from the DOS version of this system: its dBase
// tables (FUNC, TABFUN, TABSET, rdefix, TABRDE, CADDEP, CREDCTA in one folder, names in
// any case, read as code page 850 or the one their header names) into the company's
// tables. The work list INTEGDOSWIN holds one row per DOS employee with the sector,
// job, level and salary of this system chosen for its DOS sector, job and salary; the
// employee records are written from it. Every pass checks its whole table first and
// writes in one transaction or not at all (Importacao.h).

// The DOS tables of a folder.
struct PastaDos {
    QString pasta;
    int empresa = 1;
};

// Code and name of each row of a DOS table (TABSET: sectors, TABFUN: jobs), for the
// pickers; empty and *erro set when the table cannot be read.
QList<std::pair<QString, QString>> CodigosDos(const QString &pasta, const QString &tabela, QString *erro);

// Adds to the work list the DOS employees it lacks, from the code `apartirDe` on (all
// when 0), with their DOS sector, job, salary, leave and the job's occupation codes
// (TABFUN). A row already in the list (same code and company) is kept as it is.
// Refused: a code that is not a number above 0, an empty name, a name of more than 40
// characters, a salary or leave that is not a number, a job code TABFUN lacks.
ResultadoImportador MontaListaDos(db::Connection &con, const PastaDos &p, int apartirDe = 0);

// Every work row of the DOS sector gets the system's sector (which must exist in the
// company). The rows changed; throws RecusaIntegracao for an unknown sector.
long AtribuiSetorDos(db::Connection &con, int empresa, const QString &setorDos, const QString &novoSetor);

// Every work row of the DOS job and salary gets the system's job (CARGOSSALARIOS of the
// company and salary table), the level (1 to 6) and that level's salary; the job takes
// the DOS job's occupation codes (CBOSEFIP, CODCBO) from the work list. One transaction.
long AtribuiFuncaoDos(db::Connection &con, int empresa, const QString &funcaoDos, const Currency &salarioDos,
                      const QString &cargo, int tabela, int nivel);

class RecusaIntegracao : public std::runtime_error {
public:
    explicit RecusaIntegracao(const QString &texto)
        : std::runtime_error(texto.toStdString()), m_texto(texto)
    {
    }
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// Which work rows "Cadastro" writes: all, the active ones (no DOS leave), or those not
// yet written (DATAIMP empty).
enum class FiltroListaDos { Todos, Ativos, AImportar };

// "Cadastro": each work row's employee record (FUNCIONARIOS, the DOS code as the
// employee's code) written from FUNC, inserted or updated, and the row's DATAIMP set to
// today. Refused: a work row without the system's sector or job, or with one the company
// lacks; a DOS employee missing from FUNC; a CPF or PIS with wrong check digits; a date,
// number or text that does not fit its column. Updating with the values already there
// changes nothing.
ResultadoImportador ImportaCadastroDos(db::Connection &con, const PastaDos &p, FiltroListaDos filtro,
                                       const QDate &hoje);

// "Fixos": rdefix.dbf into the employees' fixed items (RDEFIXAS), one per employee and
// code: inserted, or updated when the employee has that item. Refused: an employee the
// company lacks, a code its pay-item table lacks.
ResultadoImportador ImportaFixosDos(db::Connection &con, const PastaDos &p);

// "Tab Rde": TABRDE.DBF rows whose code the company's pay-item table (TABREMDESC) lacks.
ResultadoImportador ImportaTabRdeDos(db::Connection &con, const PastaDos &p);

// "Dependentes": CADDEP into DEPENDENTES; refused whole ("Cadastro já foi importado")
// when the company already has dependants. A dependant whose BAIXA is before today
// counts for neither family allowance nor income tax (DEPSF, DEPIR 1).
ResultadoImportador ImportaDependentesDos(db::Connection &con, const PastaDos &p, const QDate &hoje);

// "Atualizar": each company employee found in FUNC takes the DOS leave (codes 1 to 8)
// with its termination date, the union fee MENSIN and, when above 0, INCSIN "3".
ResultadoImportador AtualizaDos(db::Connection &con, const PastaDos &p);

// "Outros": CREDCTA.DBF into the account credits (CRED_CONTA) at bank 0237, kind
// "01051", the account's eighth character its check digit (checked by bank 237's rule).
// A credit to the same agency and account already there is kept.
ResultadoImportador ImportaCreditosDos(db::Connection &con, const PastaDos &p);

// The title search of the work list: in a column's values in ascending order (the
// null ones first), the first row at or after the typed text (the last row when none
// is; -1 for an empty list). A column of numbers reads the text as a number ("1.500,50"
// or "1500.50"), one of dates as dd/mm/yyyy, any other compares the text. A text the
// column cannot read gives -1 and *erro "'<text>' não é um valor válido para <title>.".
int LinhaMaisProxima(const QList<QVariant> &valores, const QString &texto, const QString &titulo = QString(),
                     QString *erro = nullptr);

} // namespace zuzaz
