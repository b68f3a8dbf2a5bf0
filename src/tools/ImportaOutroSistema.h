#pragma once

#include "platform/currency/Currency.h"
#include "tools/Importacao.h"
#include "tools/ReconstrucoesRotinas.h"

#include <QDate>
#include <QList>
#include <QStringList>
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
// is listed in ERROS_IMPFOL with the company; the month's totals on both sides go to
// FOL_CONF.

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

// The other system's terminations whose dismissal date falls from `de` to `ate` (both
// days included), in one transaction of the main database: for each, the employee (by
// CPF within the company) must have his termination here; its payment date becomes the
// day after the dismissal, its items (RDERES of that termination's via) are replaced by
// the other system's items mapped through TABREMDEPARA (any entry type), and the history
// month of the termination's batch (FOLGERAL and its RDEGERAL items) is removed, as the
// termination carries that pay. An item whose code came earlier in the same termination
// is not added and goes to the log (repetidos: "00012 - NOME", a line of "-", "code |
// description | amount"). Employees not found, terminations missing here and events
// without a map are listed in ERROS_IMPFOL. Refuses a period without terminations.
struct ResultadoRescisoesOutroSistema {
    ResultadoLancamento linhas;
    int rescisoes = 0;      // terminations brought over
    QString mesAno;         // MMYYYY of the first termination's batch (names the log)
    QStringList repetidos;  // the log's lines
    QList<DiferencaImportacao> diferencas;
    QString mensagem() const;
};
ResultadoRescisoesOutroSistema ImportaRescisoesOutroSistema(db::Connection &con, db::Connection &outro, int empresa,
                                                            const QDate &de, const QDate &ate, const PerguntaPasse &pergunta);

// The items of one employee brought again from the other system's first batch of the
// month (the employee found there by his CPF), into his history month that is already
// here: items found (code and entry type) updated, the others added, every map row
// counted (any entry type), the header left as it is. Events without a map are listed
// in ERROS_IMPFOL. Refuses (nothing written) an employee missing here or in the batch,
// and a month his history lacks.
ResultadoFolhaOutroSistema ReimportaItensOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                                      int matFun, const PerguntaPasse &pergunta);

// "Importar" of "Tabela RDE": the other system's event list from a workbook (first sheet,
// first row a heading): column A the event code (a positive whole number), B its name
// (kept with its first letter and the rest in lower case, 60 characters), C TIPORDE and
// D TIPO (one character each), into the company's RDE_OUTROS (COD_OUTRO). Codes the
// company's map (or a shared row) already has are passed over; a line that does not read
// as stated refuses the whole sheet.
ResultadoImportador ImportaEventosOutroSistema(db::Connection &con, const QString &planilha, int empresa);

// The other system's vacations whose enjoyment starts in the month, in one transaction:
// for each (or only the one of the other system's employee codFunc, when above 0), the
// active employee (by CPF within the company, from the month's first batch) gets the
// receipt (RECFER: acquisition, enjoyment, days, MESPER1 the start's month) in place of
// those of that month, and his history month in place of the one there: the header as
// the month import writes it with CODAFT 21, the items of the vacation's batch (entry
// type 1 for the other system's vacation items, else 0; INSS incidence from the
// catalogue), the vacation items also into RDEFER. Not found, unmapped and net
// differences listed in ERROS_IMPFOL. Refuses a month without a batch or without
// vacations. resumo: one line per vacation brought (code, name, gross, deductions, net,
// INSS base of the header).
struct ResumoFeriasOutroSistema {
    int matFun = 0;
    QString nome;
    Currency bruto, descto, liquido, baseInss;
};
struct ResultadoFeriasOutroSistema {
    ResultadoLancamento linhas;
    QList<ResumoFeriasOutroSistema> resumo;
    QList<DiferencaImportacao> diferencas;
    QString mensagem() const;
};
ResultadoFeriasOutroSistema ImportaFeriasOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                                      int codFunc, const PerguntaPasse &pergunta);

// "Salvar" of the month's comparison: the other system's totals keyed by the user into
// the company's FOL_CONF row of the month, and the differences (this system's minus the
// other's) worked out again. Refuses a month not imported yet. Answers the rows changed.
struct TotaisOutroSistema {
    int nrFunc = 0;
    Currency bruto, descto, liquido;
};
ResultadoLancamento GravaTotaisOutroSistema(db::Connection &con, int empresa, const QString &mesAno, const TotaisOutroSistema &t);

// The log of the repeated items, "Rescisao" + MMYYYY + ".txt" in the folder, written
// owner-only (it holds pay); false when it could not be written.
bool GravaLogRescisoes(const QString &pasta, const ResultadoRescisoesOutroSistema &r, QString *caminho = nullptr);

} // namespace zuzaz
