#pragma once

// What the printouts of one employee share: the employee row and the company row, read by
// their keys, and the standard head of their pages.
#include <QString>

class QObject;

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Report;
struct StandardPageHeader;
} // namespace report

// The employee row (FUNCIONARIOS, :WMAT and :WEMP).
ClientDataSet *consultaFuncionario(QObject *owner, db::Connection &conexao);
// The company row (EMPRESA, :WEMP).
ClientDataSet *consultaEmpresa(QObject *owner, db::Connection &conexao);
// The employee's dependants (DEPENDENTES, :WMAT and :WEMP), in the order they were entered.
ClientDataSet *consultaDependentes(QObject *owner, db::Connection &conexao);

// Opens the datasets on the employee of the company; false when he is not in it.
bool abreFuncionario(ClientDataSet &funcionario, ClientDataSet &empresa, int empresaCodigo, int matfun);
void abreEmpresa(ClientDataSet &empresa, int empresaCodigo);
void abreDependentes(ClientDataSet &dependentes, int empresaCodigo, int matfun);

// The form's report "RLReport1" over the master rows: title, A4 (landscape when asked) and
// the font size of its texts.
report::Report *novoRelatorio(QObject *owner, const QString &titulo, ClientDataSet *mestre, double pontos = 8,
                              bool paisagem = false);

// Logo, company name, title, "Data...: ", "Hora...: " and "Pag....: ".
report::StandardPageHeader cabecalhoPadrao(report::Report &relatorio, ClientDataSet *empresa, const QString &titulo,
                                           double alturaTitulos = 0);

} // namespace zuzaz
