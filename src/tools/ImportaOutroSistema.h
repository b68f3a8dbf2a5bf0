#pragma once

#include "tools/ReconstrucoesRotinas.h"

#include <QList>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The months another payroll system calculated, read from its own Firebird database
// (tables FPREMESSA batches, FPFUNC employees, FPFICHAF payroll records, FPFICHA_EVENTO
// and FPEVENTO items, FPFERIAS vacations, FPRESCISAO terminations) and written into this
// system's payroll history (FOLGERAL / RDEGERAL) of the session company. Employees are
// matched by CPF within the company; the other system's event codes are translated
// through TABREMDEPARA (COD_OUT -> NOSSO_COD, TIPOLAN the entry type). What could not be
// brought over, and each month whose items do not add up to the other system's net pay,
// is listed in ERROS_IMPFOL; the month's totals on both sides go to FOL_CONF.

// Opens the other system's database for reading only (every statement in a read-only
// transaction). A file of an older on-disk version, or one that is not a database, is
// refused (RecusaLancamento) with a message saying to restore it from a backup (gbak)
// first.
void AbreBancoOutroSistema(db::Connection &outro, const QString &caminho, const QString &usuario = QStringLiteral("SYSDBA"),
                           const QString &senha = QStringLiteral("masterkey"));

enum class FormaImportacao {
    // "Importar": the batch as it stands; employees with a termination in the batch are
    // left to the termination import; only maps with TIPOLAN below 3; items TIPO 1;
    // an employee with a vacation the history lacks gets the totals of the items brought.
    Lote,
    // "Executar": the month, refused when this system's history already has it; every
    // employee, every map; items TIPO 0.
    Mes,
};

// One line of ERROS_IMPFOL written by a run.
struct DiferencaImportacao {
    int matFun = 0;        // 0: the employee was not found
    QString codOutro;      // the other system's employee or event code
    QString codRde;
    QString observacao;
    Currency nossoValor, valorOutro, diferenca;
};

struct ResultadoFolhaOutroSistema {
    ResultadoLancamento linhas;        // rows per table
    int funcionarios = 0;              // payroll records brought over
    int conferidos = 0;                // with STATUS 9: the items give the other system's net
    QList<DiferencaImportacao> diferencas;
    QString mensagem() const;
};

// The first batch (lowest ID_REMESSA) of the month of the other system, in one
// transaction of the main database: headers and items found (by employee, company,
// month, item code and entry type) are updated, the others added; refuses (nothing
// written) a month without a batch in the other system, a company missing here, and in
// the month import a month already in this system's history. The question names the
// month, the company and how many payroll records will be brought.
ResultadoFolhaOutroSistema ImportaFolhaOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                             FormaImportacao forma, const PerguntaPasse &pergunta);

} // namespace zuzaz
