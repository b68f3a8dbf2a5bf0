#pragma once

// The list "Encontrados na Planilha (Banco)" of the report centre's bank-documents tab
// (LibLote): one row per employee of a batch as found on the bank's sheet, beside what the
// payroll sent: the net sent and the net the bank took, their difference, the situation and
// whether the employee was found ("Sim"/"Não"). Its two filters, and the place of its
// employee in the payroll list. The list is kept in memory; nothing here writes to the
// database.
#include <QString>

namespace zuzaz {

class ClientDataSet;

// The list's fields (MATFUN; NOME "Nome"; CONTA "Conta"; LIQUIDO "Vl. Eviado"; LIQACEITO
// "Vl Zuzaz"; VLDIF "Diferença"; STATUS "Situação"; OK "Loc"; VLBCO), created empty.
void CriaListaLote(ClientDataSet &libLote);

// "Filtro Planilha": 0 "Todos" (no filter), 1 "Com Dif" (the rows not found, "OK = 'Não'").
QString FiltroPlanilhaLote(int escolha);
// "Filtro": 0 "Todos", 1 "Pag = Sim" ("OK = 'Sim'"), 2 "Pag = Não" ("OK = 'Não'").
QString FiltroPagamentoLote(int escolha);
// The list under the filter given (empty: every row), on its first row.
void FiltraListaLote(ClientDataSet &libLote, const QString &filtro);

// "Compara" "Lote x Zuzaz": moves the payroll list to the list's employee by MATFUN or, when
// he is not in it, to the nearest NOME (the payroll list is then ordered by name). False
// when the payroll list is closed or empty.
bool LocalizaFuncionarioLote(ClientDataSet &folha, qint64 matFun, const QString &nome);

// 'Rejeitado' of the bank documents: the question and its title.
inline const QString TextoConfirmaRejeitado = QStringLiteral("Confirma Rejeitado");
inline const QString TituloConfirmaRejeitado = QStringLiteral("Lotes");

} // namespace zuzaz
