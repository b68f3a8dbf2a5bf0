#pragma once

#include "platform/currency/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Pay items entered by hand into the open month (RDEMES.TIPO 1), outside the item panel
// of the calculation screen: the items spreadsheet and the inclusion and removal of an
// employee in the month's payroll. Each is one transaction: all or nothing.
namespace zuzaz {

namespace db {
class Connection;
}

// One hand item of an employee in the month.
struct ItemManual {
    int matFun = 0;
    QString codigo;       // pay-item code, three digits
    int tipoRde = 0;      // item kind (TIPORDE); the 13th-salary codes always take 8
    Currency quant;
    Currency valor;
    QString observacao;
};

// Writes the item as a hand item of the month and company (TIPO 1, TOTPARC "000000",
// the header's CODSET, the nine incidence flags of the company's catalogue row) in the
// connection's open transaction, or in one of its own. One row, always: under a
// db::AdiaEscritas it is held and sent with the next statement.
void GravaItemManual(db::Connection &c, int empresa, const QString &mesAno, const ItemManual &item);

// A refused line of an imported file: its line in the file and the reason.
struct LinhaRecusada {
    int linha = 0;
    QString motivo;
};

struct ResultadoImportacao {
    QString erroArquivo;                // the file could not be read (nothing written)
    std::vector<LinhaRecusada> recusadas;  // bad lines (nothing written when any)
    int gravados = 0;
    bool ok() const { return erroArquivo.isEmpty() && recusadas.empty(); }
    // The refusal as the clerk reads it: the file's error, or one line per bad row
    // ("Linha 3: ...").
    QString mensagem() const;
};

// The items spreadsheet in the import grid's shape (office::toImportGrid: grid row 1
// holds the sheet's titles, data from row 2; columns 0 employee, 1 name, 2 pay-item
// code, 3 kind, 4 quantity (whole number), 5 value). The whole grid is checked first:
// an employee without a header of the month in the company or with his header released,
// a code missing from the company's catalogue, a kind, quantity or value that is not a
// number, an item the employee already has in the month (same code and kind) or that
// the file repeats, are refused with their line; then nothing is written. Otherwise
// every row is written in one transaction, each employee's rows together and sent in
// blocks, his header's totals recomputed once for them; a refusal of the database throws
// from here (its own transaction rolled back: nothing written). Blank rows are passed over.
ResultadoImportacao ImportaItensGrade(db::Connection &c, int empresa, const QString &mesAno,
                                      const QList<QStringList> &grade);
// The same for a workbook on disk (its first sheet); an unreadable file is refused with
// the spreadsheet layer's message.
ResultadoImportacao ImportaItensPlanilha(db::Connection &c, int empresa, const QString &mesAno,
                                         const QString &arquivo);

// Why the employee cannot be removed from the month's payroll, or empty when he can:
// "Guias, Pagamento, ou informações sociais já foram efetuado<s>..." when his history
// row of the month is paid (STATUS 9), "Registro liberado recalcule antes de excluir"
// when it is released (STATUS 2).
QString RecusaRemocaoDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun);
// Removes the employee's header and his items of that month and company only, in one
// transaction. False (nothing removed) when RecusaRemocaoDoMes refuses.
bool RemoveFuncionarioDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun);

// Why the employee cannot be included in the month's payroll, or empty when he can:
// "Funcionário já consta nesta folha" when he has a header of the month,
// "Funcionário Já lançado e liberado na folha do mês" when the history has him.
QString RecusaInclusaoNoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun);

// Marks an item of the employee's month as a difference to look at in the comparison with
// another system's payroll (ERROS_IMPFOL): a row with the company, the code, the employee,
// the month and this system's value (NOSSO_VAL). False, nothing written, when the
// employee's month in that company already has a row of that code.
bool MarcaDiferencaImportacao(db::Connection &c, int empresa, int matFun, const QString &mesAno, const QString &codigo,
                              const Currency &nossoValor);

// The month's items of the company summed by pay-item code (every kind and origin), by
// code, with the code's description and print mark from the company's catalogue.
struct TotalCodigo {
    QString codigo;
    QString descricao;
    int imprim = 0;
    Currency valor;
};
std::vector<TotalCodigo> TotaisPorCodigo(db::Connection &c, int empresa, const QString &mesAno);

// The employees of the company with items of the code in the month, the value summed per
// employee, by name.
struct FuncionarioCodigo {
    int matFun = 0;
    QString nome;
    Currency valor;
};
std::vector<FuncionarioCodigo> FuncionariosDoCodigo(db::Connection &c, int empresa, const QString &mesAno,
                                                    const QString &codigo);

} // namespace zuzaz
