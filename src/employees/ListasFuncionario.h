#pragma once

#include "GravaFuncionario.h"

#include <QList>
#include <QStringList>
#include <QString>

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// The employee record's codes that have reference lists: each column, its caption on the
// record, its tab, and the table that holds its codes (with a second table some codes
// may come from: the full eSocial country table for the nationality).
struct ListaFuncionario {
    QString campo;
    QString rotulo;
    QString aba;
    QString tabela;
    QString nomeLista;           // "lista de graus de instrução"
    bool numerica = false;       // integer codes
    QString outraTabela;         // may be empty
    QString outraColuna;
    QString script;              // the db/main script that creates and fills the table (none
                                 // for a company's own list)
    QString colunaCodigo = QStringLiteral("CODIGO");  // the table's code column
    bool daEmpresa = false;      // the company's own rows (EMPRESA = the employee's EMP)
};
const QList<ListaFuncionario> &ListasFuncionario();

// "O código "12" informado em "Grau de Instrução" não consta da lista de graus de
// instrução. Escolha um código da lista."
QString TextoCodigoForaDaLista(const ListaFuncionario &lista, const QString &codigo);

// "A lista de graus de instrução está vazia neste banco de dados ..." (the code typed in
// "Grau de Instrução" cannot be checked).
QString TextoListaVazia(const ListaFuncionario &lista);

// The save's check of the listed codes: the first code that is not in its list refuses
// the save, naming the field, on its tab. An empty code is not checked (the required
// fields are checked elsewhere). A list whose table is missing or holds no row refuses a
// code typed in its field too, saying the list is empty: the login fills the lists (a
// company's own list, such as its tax allocation units, is filled by the clerk). With
// campos given only those columns are checked (the eSocial complement checks its own).
Checagem ChecaListasFuncionario(db::Connection &con, ClientDataSet &func, const QStringList &campos = {});

// Brings a client database made before the lists (or before a list gained codes) up to
// date: creates a missing table and adds the official codes a table lacks, keeping the
// rows already there. Runs at login on the main database; it writes nothing when the lists
// are complete, and waits for another workstation doing it at the same moment.
void AtualizaListasFuncionario(db::Connection &con);

} // namespace zuzaz
