#pragma once

// The users' own reports (MEUS_RELATORIOS) of the registry report centre: a statement
// typed by the user runs only as one query, read-only, with its declared parameters
// bound as values, its rows and its time bounded, and a refusal said in Portuguese.
#include "platform/db/FbConnection.h"

#include <QChar>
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

// How far one run may go: the rows read and the seconds the server may work on it.
struct LimitesRelatorio {
    long linhas = 20000;
    int segundos = 30;
};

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
// generator step (GEN_ID, NEXT VALUE FOR), which no transaction undoes. Comments and
// quoted texts are read as such, so neither hides nor fakes a second statement.
QString verificaComandoRelatorio(const QString &sql);

// The typed values as the statement binds them, named; throws RelatorioRecusado naming
// the parameter whose value does not fit its type.
QVariantMap valoresParametros(const std::vector<ParametroRelatorio> &parametros);

// The Portuguese reason for a database's refusal of a report statement.
QString motivoRecusaRelatorio(const db::DbError &erro, const LimitesRelatorio &limites);

// What a run read: the rows (at most the limit) and whether more were left.
struct ResultadoRelatorio {
    db::QueryResult dados;
    bool limiteAtingido = false;
};

// Runs the report: the check above, then the statement in a read-only transaction with
// its parameters bound, at most limites.linhas rows (the result says when more were
// left) and stopped by the server after limites.segundos. Nothing it runs can write: the
// transaction is read-only and is rolled back. Throws RelatorioRecusado.
ResultadoRelatorio executaRelatorioUsuario(db::Connection &conexao, const QString &sql,
                                           const std::vector<ParametroRelatorio> &parametros,
                                           const LimitesRelatorio &limites = {});

// A result printed as fixed-width text: the header line of the column names, then one line
// per row. Per column (ORDENAR, in any case, skipped): integers in 7 left-aligned, nothing
// after; texts in their declared size, cut to it, left-aligned; dates in 10, left-aligned;
// numbers "#,##0.00" right-aligned in 11 (a null in 11 blanks); each but the integer followed
// by one blank; times and timestamps print nothing. A cell longer than its width (an
// integer of more than 7 digits) is kept whole.
QStringList linhasRelatorioUsuario(const db::QueryResult &resultado);

} // namespace zuzaz::relat
