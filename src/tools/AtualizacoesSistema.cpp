/*
 * Keeps the name of the update support database as a parameter in the main database, and the lists
 * of systems, changes and readings in the support database itself. On a new support database the
 * tables must be created before the change query or the reader list is run.
 */
#include "AtualizacoesSistema.h"

#include "ParametrosConsole.h"
#include "platform/db/FbConnection.h"

#include <QHash>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
// Shared by the read and the write below, so both reach the same parameter.
const QString Parametro = QStringLiteral("BANCO_ATZ");
} // namespace

QString BancoSuporteAtualizacoes(db::Connection &principal)
{
    return ParametroTexto(principal, Parametro);
}

void DefineBancoSuporteAtualizacoes(db::Connection &principal, const QString &banco)
{
    DefineParametroTexto(principal, Parametro, S("Banco de Suporte das Atualizações"), banco);
}

void GaranteListasAtualizacao(db::Connection &suporte)
{
    // Each pair is a table name and its creation command. The name must be in capitals, as
    // Firebird stores unquoted names, or the check below would miss an existing table and the
    // CREATE would fail. The keys allow one change per system and day, and one reading per user
    // for each of those.
    static const char *const tabelas[][2] = {
        {"ATZ_SISTEMAS", "CREATE TABLE ATZ_SISTEMAS (CODIGO INTEGER NOT NULL, NOME VARCHAR(80), SIGLA VARCHAR(10), "
                         "MODULO VARCHAR(15), CONSTRAINT PK_ATZ_SISTEMAS PRIMARY KEY (CODIGO))"},
        {"ATZ_MANUTENCAO", "CREATE TABLE ATZ_MANUTENCAO (SISTEMA INTEGER NOT NULL, DATA DATE NOT NULL, HORA TIME, "
                           "VERSAO VARCHAR(10), ALTERACAO VARCHAR(80), DETALHES BLOB SUB_TYPE TEXT, "
                           "DETALHES_SUPORTE BLOB SUB_TYPE TEXT, CONSTRAINT PK_ATZ_MANUTENCAO PRIMARY KEY (SISTEMA, DATA))"},
        {"ATZ_LIDO", "CREATE TABLE ATZ_LIDO (SISTEMA INTEGER NOT NULL, USUARIO INTEGER NOT NULL, DATAATZ DATE NOT NULL, "
                     "DATALEITURA DATE, HORALEITURA TIME, CONSTRAINT PK_ATZ_LIDO PRIMARY KEY (SISTEMA, DATAATZ, USUARIO))"},
    };
    // Only missing tables are created, so repeated calls are harmless; an existing table is not
    // compared with its definition here.
    for (const auto &t : tabelas)
        if (suporte.execute(S("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {S(t[0])}).rows.empty())
            suporte.execute(S(t[1]));
}

QString SqlAlteracoes()
{
    // WSIS = 0 lists every system, WSIS = 3 only system 3; WDAT itself is included.
    return S("SELECT SISTEMA, DATA, HORA, VERSAO, ALTERACAO, DETALHES, DETALHES_SUPORTE FROM ATZ_MANUTENCAO "
             "WHERE (:WSIS = 0 OR SISTEMA = :WSIS) AND DATA >= :WDAT ORDER BY SISTEMA, DATA");
}

QList<LeitorAtualizacao> LeitoresAtualizacao(db::Connection &suporte, db::Connection &principal, int sistema,
                                             const QDate &dataAtz)
{
    // Users and readings come from different connections, so they are matched in memory by user
    // code.
    QHash<int, QString> nomes;
    for (const db::Row &r : principal.execute(S("SELECT CODUSU, NOME FROM USUARIOS")).rows)
        nomes.insert(r[0].toInt(), r[1].toString().trimmed());
    QList<LeitorAtualizacao> l;
    // A reader whose code is no longer in USUARIOS stays in the list with an empty name.
    for (const db::Row &r : suporte.execute(S("SELECT USUARIO, DATALEITURA, HORALEITURA FROM ATZ_LIDO WHERE SISTEMA = ? "
                                              "AND DATAATZ = ? ORDER BY DATALEITURA, HORALEITURA, USUARIO"),
                                            {sistema, dataAtz})
                                .rows)
        l.append(LeitorAtualizacao{r[0].toInt(), nomes.value(r[0].toInt()), r[1].toDate(), r[2].toTime()});
    return l;
}

} // namespace zuzaz
