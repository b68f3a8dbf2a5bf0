#pragma once

// The look-ups of the calculation preview by sector (TFR_PrintPrevia), each read once for
// the whole month: contract names, birth dates, launch-type names and the vacation, leave
// or termination line of each employee.
#include <QDate>
#include <QHash>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The company's contract types' descriptions, by code.
QHash<qint64, QString> NomesDosContratos(db::Connection &conexao, int empresa);
// The company's employees' birth dates, by code (employees without one are absent).
QHash<qint64, QDate> DatasNascimento(db::Connection &conexao, int empresa);
// The launch-type names, by code.
QHash<qint64, QString> TiposLancamento(db::Connection &conexao);
// An item's text on the preview: its description + "-" + the name of its launch type
// (the item's kind), the description alone when the kind has no name.
QString DescricaoItemPrevia(const QString &descricao, qint64 tipoRde, const QHash<qint64, QString> &tipos);
// The line under an employee's totals: the alphabetical sheet's vacation or leave line,
// replaced for an employee in termination (CODAFT 1 to 99) by his termination's cause +
// " " + leaving date ("dd/MM/yyyy"), even when a vacation receipt exists. By employee.
QHash<qint64, QString> LinhasSituacaoPrevia(db::Connection &conexao, int empresa, const QString &mesAno);

} // namespace zuzaz
