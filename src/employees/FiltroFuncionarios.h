#pragma once

// Which employees the record's list holds: the situation filter ("Filtro"), the work unit
// ("Local Trab", the first three characters of the sector) and the search by name or code
// ("Pesquisar Por"). Each gives the list's SELECT with its values as parameters; every
// list is of the session's company.
#include <QString>
#include <QVariantMap>

namespace zuzaz {

class ClientDataSet;

// "Filtro": "Todos", "Ativos" (CODAFT 0), "Desligados" (1 to 99), "Afastados/Férias"
// (above 100). An employee with CODAFT 100 is listed only under "Todos".
enum class SituacaoLista { Todos = 0, Ativos = 1, Desligados = 2, AfastadosFerias = 3 };
// "Pesquisar Por": "Nome", "Código".
enum class PesquisaPor { Nome = 0, Codigo = 1 };

struct ConsultaLista {
    QString sql;         // with :WEMP and, where used, :WUNI / :WTXT
    QVariantMap params;  // by name
};

// The list of the situation within the company, of one work unit when unidade is given
// (both filters always apply together).
ConsultaLista ConsultaListaFuncionarios(SituacaoLista situacao, const QString &unidade, int empresa);

// The company's employees whose name (upper case) or code begins with the text typed.
ConsultaLista ConsultaPesquisaFuncionarios(PesquisaPor por, const QString &texto, int empresa);

// Closes the list, sets the query and its parameters, opens it; answers the rows listed.
int AplicaConsultaLista(ClientDataSet &lista, const ConsultaLista &consulta);

} // namespace zuzaz
