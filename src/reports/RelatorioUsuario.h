#pragma once

// The users' own reports (MEUS_RELATORIOS) of the registry report centre: a statement
// typed by the user runs only as one query, read-only, with its declared parameters
// bound as values, its rows, bytes, time and the database's growth bounded, and a
// refusal said in Portuguese.
//
// The statement runs on an attachment of its own as the database user ZUZAZ_RELATORIO,
// whose only rights are SELECT on the report views (RU_<table>, db script
// 2160_relatorio_usuario_visoes.sql): the rows of the company the report runs for, of the
// tables a report is meant to read. The clerk types the tables' own names; they are read
// through their views. Whatever the text says, the database itself refuses the users
// table, the log, the secrets and another company's rows.
#include "platform/db/FbConnection.h"

#include <QChar>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>
#include <vector>

namespace zuzaz::relat {

// A declared parameter: its name (used as :NAME in the statement), its type ('V' text,
// 'I' integer, 'D' date) and the value the user typed for this run.
struct ParametroRelatorio {
    QString nome;
    QChar tipo = QLatin1Char('V');
    QString valor;
};

// How far one run may go: the rows and bytes read, the seconds the server may work on it
// and how much the database file may grow meanwhile (temporary blobs live in it).
struct LimitesRelatorio {
    long linhas = 20000;
    int segundos = 30;
    long long bytes = 32LL * 1024 * 1024;
    long long crescimentoBanco = 64LL * 1024 * 1024;
};

// What one statement may be: its characters, the depth of its parentheses (the engine's
// parser takes memory by both), and the width a pad (LPAD, RPAD) may reach.
inline constexpr int MaximoCaracteresComando = 16000;
inline constexpr int MaximoParentesesAninhados = 32;
inline constexpr int MaximoPreenchimento = 32765;
// The characters of one print line (the print's line holds no more).
inline constexpr int LarguraLinhaRelatorio = 4000;

// The database user the reports run as.
inline constexpr const char *UsuarioRelatorios = "ZUZAZ_RELATORIO";

// A run the system or the database refused; the message is the clerk's.
class RelatorioRecusado : public std::runtime_error {
public:
    explicit RelatorioRecusado(const QString &mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Why a typed statement cannot run as a report (empty when it can): one statement only
// (a single ";" at its end is allowed), a query (SELECT, or WITH ... SELECT), and no
// generator step (GEN_ID, NEXT VALUE FOR), which no transaction undoes, and nothing of
// the system's catalogue or monitoring (RDB$..., MON$..., SEC$..., but RDB$DATABASE).
// Comments and quoted texts (q'{...}' too) are read as such, so neither hides nor fakes a
// second statement. A first line only: the database's rights are what holds.
// Refused too, before the database sees it, is what the engine cannot stop at a bound or
// what costs beyond one: a statement longer than MaximoCaracteresComando or with more
// than MaximoParentesesAninhados levels of parentheses, SIMILAR (regular expressions,
// matched without looking at a cancel), and a value built whole as a blob (LIST,
// BLOB_APPEND, a cast to BLOB, LPAD/RPAD past MaximoPreenchimento or to a computed size).
// Last, the statement is read piece by piece as the engine's lexer reads it (a CR, a LF or
// both end a "--" comment), and only the grammar of a query reaches the engine: the
// functions a report uses (aggregates, the usual text, number, date and conditional ones;
// REPLACE with written texts, the replacing one no longer than the searched one; CAST to
// numbers, dates and texts of a written size), joins, subqueries, WHERE/GROUP/HAVING/ORDER,
// UNION and WITH; never a recursion, a window, a blob, another column's type, a procedure,
// NOT over a BETWEEN, nor "*" inside a subquery. The long-text (BLOB) columns of the views,
// colunasLongas (names in capitals), are shown only as they are in the main query's column
// list, so no report builds a blob in the database. Some of these statements end the
// engine itself (and with it the program, or every workstation's server).
QString verificaComandoRelatorio(const QString &sql, const QSet<QString> &colunasLongas = {});

// The statement with the tables named where a table is read (after FROM, JOIN, or a comma
// of a FROM list) turned into their views: visoes maps a table's name (upper case) to its
// view's. Names in quotes, comments, columns and aliases are left alone.
QString comandoNasVisoes(const QString &sql, const QHash<QString, QString> &visoes);

// The typed values as the statement binds them, named; throws RelatorioRecusado naming
// the parameter whose value does not fit its type.
QVariantMap valoresParametros(const std::vector<ParametroRelatorio> &parametros);

// The Portuguese reason for a database's refusal of a report statement.
QString motivoRecusaRelatorio(const db::DbError &erro, const LimitesRelatorio &limites);

// One key of a statement's closing ORDER BY: the result's column (from 0), its direction
// and where its nulls go (the engine's default: first ascending, last descending).
struct ChaveOrdem {
    int coluna = 0;
    bool decrescente = false;
    bool nulosPrimeiro = true;
};

// A statement whose closing ORDER BY the workstation sorts itself: the statement without
// it and its keys. Done for a database on a server, whose temporary (sort) space the
// workstation cannot see: the server then sends the rows as it reads them, which the
// row and byte bounds stop, and sorts nothing for the ORDER BY.
struct OrdemNaEstacao {
    QString comando;
    std::vector<ChaveOrdem> chaves;  // empty: the statement is kept as it was
};

// The closing ORDER BY of the main query taken out, when each of its keys names a column
// of the result without doubt: a position; a name that is exactly one column's alias or
// field name; an expression written as exactly one column's. Kept as it is (no keys) when
// there is none, when a key is something else, or when the query limits its rows (FIRST,
// SKIP, ROWS, OFFSET, FETCH): those need the order where the rows are read. After a UNION,
// or with "*" in the column list, only positions are taken. Expects a statement that
// passed verificaComandoRelatorio.
OrdemNaEstacao ordemNaEstacao(const QString &sql);

// The rows sorted by the keys as the engine sorts them: texts by their characters in the
// database's character set (WIN1252) with trailing blanks ignored, numbers, dates and
// times by value, nulls where the key says; rows equal in every key keep their order.
// Throws RelatorioRecusado when a key's position is past the result's columns.
void ordenaLinhasRelatorio(db::QueryResult &resultado, const std::vector<ChaveOrdem> &chaves);

// What a run read: the rows (at most the limit) and whether more were left.
struct ResultadoRelatorio {
    db::QueryResult dados;
    bool limiteAtingido = false;
};

// Runs the report for the company: the check above, then the statement, its tables read
// through their views, on an attachment of the report user to conexao's database, in a
// read-only transaction with its parameters bound; at most limites.linhas rows and
// limites.bytes bytes (the result says when more were left); stopped after
// limites.segundos, or once the database file (with, on this machine, the engine's
// temporary files) grew by limites.crescimentoBanco. The statement runs on a thread of its
// own while this one watches and keeps the window painted; at a bound the statement is
// cancelled, its attachment dropped (on a server ended from the server's side too), and
// the refusal comes within a few seconds of the bound even when the engine is slow to let
// go. On a server the closing ORDER BY is sorted here when ordemNaEstacao can take it
// out (a run that reaches the row or byte bound is then refused). The database ends the
// statement by itself at limites.segundos too (the moment is recorded with the
// attachment's company), so a workstation gone meanwhile leaves nothing
// running; the next run drops the attachments such a workstation left. Nothing
// it runs can write: the user may only read, the transaction is read-only and is rolled
// back, and the attachment is closed after. conexao records the attachment's company for
// the views and is left as it was. Throws RelatorioRecusado.
ResultadoRelatorio executaRelatorioUsuario(db::Connection &conexao, int empresa, const QString &sql,
                                           const std::vector<ParametroRelatorio> &parametros,
                                           const LimitesRelatorio &limites = {});

// A result printed as fixed-width text: the header line of the column names, then one line
// per row. Per column (ORDENAR, in any case, skipped): integers in 7 left-aligned, nothing
// after; texts in their declared size, cut to it, left-aligned; dates in 10, left-aligned;
// numbers "#,##0.00" right-aligned in 11 (a null in 11 blanks); each but the integer followed
// by one blank; times and timestamps print nothing. A cell longer than its width (an
// integer of more than 7 digits) is kept whole. Blanks are written only before something
// shown (a line ends at its last shown character), and a line stops at
// LarguraLinhaRelatorio characters.
QStringList linhasRelatorioUsuario(const db::QueryResult &resultado);

// One cell of a result as the print writes it, without its padding: numbers "#,##0.00",
// dates "dd/MM/yyyy", the rest as read, trimmed; empty for a null, a time or a timestamp.
QString textoCelulaRelatorioUsuario(const db::ColumnInfo &coluna, const QVariant &valor);

} // namespace zuzaz::relat
