#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace zuzaz {

// The rules of the look-up dialogs: the statements and filters each search builds from
// what the user typed, and the checks before a choice is handed to the caller. Typed
// text always travels as a bound parameter or as a quoted filter literal.

// A statement with its :NAME parameters.
struct ConsultaPesquisa {
    QString sql;
    QVariantMap params;
};

// --- employee look-up ------------------------------------------------------------------
// Search modes of "Pesquisar Por:".
enum ModoPesquisaFunc { PesquisaInicioNome = 0, PesquisaParteNome = 1, PesquisaCodigo = 2 };

// The employees of the company whose name starts with (mode 0) or contains (mode 1) the
// text upper-cased, or whose code is the text (mode 2). Mode 2 with an empty text gives
// nothing: the list keeps the query it had. A code that is not a number finds nobody.
std::optional<ConsultaPesquisa> ConsultaPesquisaFunc(int modo, const QString &texto, int empresa);
// The label over the search edit for a mode.
QString RotuloPesquisaFunc(int modo);
// With the "Ativos" preset (1) an employee whose CODAFT lies between 1 and 99 cannot be
// chosen; 0 and 100 upward can.
bool FuncionarioRecusadoPeloFiltro(int filtro, const QVariant &codAft);

inline const QString TextoArquivoVazio = QStringLiteral("Selecionar ? Arquivo esta vazio");
QString TextoFuncionarioAfastado(const QString &deslig, const QString &codAft);
QString TextoNivelNaoDefinido(const QString &nome);

// --- general look-up -------------------------------------------------------------------
// "(CAMPO LIKE '%text%')", the text quoted with its apostrophes doubled.
QString FiltroContem(const QString &campo, const QString &texto);
// "CAMPO like 'text%'", quoted the same way (start of the value, case-sensitive).
QString FiltroComeca(const QString &campo, const QString &texto);
// Employees of every company, active, whose name starts with the text upper-cased.
ConsultaPesquisa ConsultaDuploVinculo(const QString &texto);

// --- pay items -------------------------------------------------------------------------
// The filter text of a preset of " Filtro " (0 none).
QString FiltroPesqRde(int preset);
// The filter is switched on only above preset 0 and for a user below level 9.
bool FiltroPesqRdeAtivo(int preset, int nivelUsuario);
// "Localizar" looks a code up when the text starts with a digit, a description otherwise.
bool TextoEhCodigo(const QString &texto);

inline const QString TextoCodigoNaoLocalizado = QStringLiteral("Código não localizado...");
inline const QString TextoCodigoNaoAssociado = QStringLiteral("Codigo não associado a nossa tabela");

// --- occurrence codes, municipalities, CBO ----------------------------------------------
// Occurrence filter: 0 every code, 1 terminations (below 100), 2 leaves (above 100).
ConsultaPesquisa ConsultaPesqOco(int filtro, const QString &texto);
// With a UF: its cities starting with the text; without: every city containing it.
ConsultaPesquisa ConsultaPesqIBGE(const QString &cidade, const QString &uf);
// The CBO list filter: an exact code when the text starts with a digit, else a part of
// the description.
QString FiltroCBO(const QString &texto);

// --- display of codes ------------------------------------------------------------------
// A code shown through a mask of digit places and literals: "01001" with "00.000" shows
// "01.001", "001002003" with "000.000.000" shows "001.002.003". A code longer than the
// mask's places keeps the rest; a shorter one stops where it ends.
QString MascaraCodigo(const QString &codigo, const QString &mascara);

// --- sectors ----------------------------------------------------------------------------
// Employees of the company whose name starts with the text upper-cased.
ConsultaPesquisa ConsultaFuncionarioPorNome(const QString &texto, int empresa);

} // namespace zuzaz
