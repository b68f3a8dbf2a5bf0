#pragma once

// Which employees the record's list holds: the situation filter ("Filtro"), the work unit
// ("Local Trab", the first three characters of the sector) and the search by name or code
// ("Pesquisar Por"). Each gives the list's SELECT with its values as parameters (:WEMP and,
// where used, :WUNI / :WTXT); every list is of the session's company.
#include "RegrasPesquisa.h"

#include <QString>

namespace zuzaz {

// "Filtro": "Todos", "Ativos" (CODAFT 0), "Desligados" (1 to 99), "Afastados/Férias"
// (above 100). An employee with CODAFT 100 is listed only under "Todos".
enum class SituacaoLista { Todos = 0, Ativos = 1, Desligados = 2, AfastadosFerias = 3 };
// "Pesquisar Por": "Nome", "Código".
enum class PesquisaPor { Nome = 0, Codigo = 1 };

// The list of the situation within the company, of one work unit when unidade is given
// (both filters always apply together).
ConsultaPesquisa ConsultaListaFuncionarios(SituacaoLista situacao, const QString &unidade, int empresa);

// The company's employees whose name (upper case) or code begins with the text typed.
ConsultaPesquisa ConsultaPesquisaFuncionarios(PesquisaPor por, const QString &texto, int empresa);


} // namespace zuzaz
