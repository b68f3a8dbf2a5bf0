#pragma once

#include "RegrasPesquisa.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace zuzaz {

// The rules of the eSocial table picker: which table each item of "Tabela a Pesquisar"
// shows, the statement of its search and of its group choices, the titles and the rows
// that cannot be chosen. Typed text travels as a bound parameter.

// One item of "Tabela a Pesquisar".
struct TabelaEsocial {
    QString item;      // the item text, as the radio group shows it
    QString aba;       // caption of the tab shown for it
    QString dataSet;   // the eSocial module's dataset the grid shows and the caller reads
    QString tabela;    // its table
    QString codigo;    // code column of the grid ("Código"); empty: the grid shows every column
    QString descricao; // description column ("Descrição")
    QString pesquisa;  // column the search edit looks in; empty: no search
    QString titulo;    // title panel text; null: the panel keeps what it had
    QString memo;      // column of the long-description view; empty: none
};

// The 25 items, by index (the caller's preset).
const std::vector<TabelaEsocial> &TabelasEsocial();
// The item of an index, or nullptr out of range.
const TabelaEsocial *TabelaEsocialDoIndice(int indice);

// The text the title panel shows after choosing an index: the index's title, or the
// current text for the indices without one.
QString TituloTabelaEsocial(int indice, const QString &atual);

// The search of an index: "SELECT * FROM table WHERE column like :TEXTO" with the text
// between percent signs (compared as stored, case included); nothing for the indices
// without a search column.
std::optional<ConsultaPesquisa> ConsultaTabelaEsocial(int indice, const QString &texto);

// The categories of workers of a group of "Categoria Trabalhadores (Grupo)" (index 0-5,
// group index + 1 in TB01GRU_ID), and the legal natures of a group of "Natureza Juridica
// (Grupo)" (index 0-4, TB21_GR).
ConsultaPesquisa ConsultaGrupoCategoria(int grupo);
ConsultaPesquisa ConsultaGrupoNaturezaJuridica(int grupo);
// The risk-factor list's filter for a group: "TB23_IDGR=" + the group's key.
QString FiltroGrupoRisco(const QVariant &idGrupo);

// The group rows of the incidence table (INCID_COD "AA") are painted and cannot be chosen.
bool IncidenciaEhGrupo(const QString &codigo);

inline const QString TextoItemNaoSelecionavel = QStringLiteral("Item não pode ser selecionado");

// Index of the incidence table and of the processes.
constexpr int IndiceIncidencias = 23;
constexpr int IndiceProcessos = 24;
constexpr int IndiceFatoresRisco = 18;

} // namespace zuzaz
