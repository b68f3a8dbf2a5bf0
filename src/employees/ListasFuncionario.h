#pragma once

#include "GravaFuncionario.h"

#include <QList>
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
};
const QList<ListaFuncionario> &ListasFuncionario();

// "O código "12" informado em "Grau de Instrução" não consta da lista de graus de
// instrução. Escolha um código da lista."
QString TextoCodigoForaDaLista(const ListaFuncionario &lista, const QString &codigo);

// The save's check of the listed codes: the first code that is not in its list refuses
// the save, naming the field, on its tab. An empty code is not checked (the required
// fields are checked elsewhere); a list whose table holds no row (a database made before
// the lists were delivered) checks nothing.
Checagem ChecaListasFuncionario(db::Connection &con, ClientDataSet &func);

} // namespace zuzaz
