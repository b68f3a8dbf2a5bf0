// Writes held on the connection and sent with the next statement that needs the server:
// a query reads them in the same round trip and returns its rows exactly as it does
// alone; a failure of a held write ends the transaction whole; rollback drops them.

#include "platform/currency/Currency.h"
#include "platform/db/ComandosGuardados.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::DbError;
namespace ad = zuzaz::db::adiadas;

namespace {

TEST(EscritasAdiadasTexto, TellsWhatCanBeHeldAndWhatCanBeReadInABlock)
{
    const struct {
        const char *sql;
        ad::Forma forma;
    } casos[] = {
        {"INSERT INTO T (A, B) VALUES (?, ?)", ad::Forma::Insercao},
        {"insert into T (A) values ((SELECT MAX(X) FROM U));", ad::Forma::Insercao},
        {"INSERT INTO T (A) VALUES (?) RETURNING ID", ad::Forma::InsercaoRetornando},
        {"INSERT INTO T (A) SELECT A FROM U RETURNING ID", ad::Forma::Outra},
        {"INSERT INTO T (A) SELECT A FROM U", ad::Forma::Outra},
        {"UPDATE T SET A = ? WHERE ID = ?", ad::Forma::Escrita},
        {"DELETE FROM T WHERE ID = ?", ad::Forma::Escrita},
        {"UPDATE T SET A = 1 RETURNING A", ad::Forma::Outra},
        {"UPDATE OR INSERT INTO T (A) VALUES (1)", ad::Forma::Escrita},
        {"UPDATE OR INSERT INTO T (A, B) VALUES (?, ?) MATCHING (A)", ad::Forma::Escrita},
        {"UPDATE OR INSERT INTO T (A) VALUES (?) MATCHING (A) RETURNING B", ad::Forma::Outra},
        {"DELETE OR INSERT INTO T (A) VALUES (1)", ad::Forma::Outra},
        {"EXECUTE BLOCK (V TYPE OF COLUMN T.A = ?, N NUMERIC(15, 2) = ?) AS BEGIN UPDATE T SET A = :V; END",
         ad::Forma::Bloco},
        {"EXECUTE BLOCK RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END", ad::Forma::Outra},
        {"SELECT * FROM T WHERE ID = ? PLAN (T INDEX (PK_T)) ORDER BY ID", ad::Forma::Consulta},
        {"SELECT FIRST 1 A FROM P(?, ?) ORDER BY A", ad::Forma::Consulta},
        {"SELECT A FROM T WHERE NOME STARTING WITH ?", ad::Forma::Consulta},
        {"SELECT FIRST ? A FROM T", ad::Forma::Outra},
        {"SELECT A FROM T UNION SELECT A FROM U", ad::Forma::Outra},
        {"SELECT A FROM T WITH LOCK", ad::Forma::Outra},
        {"SELECT A FROM T FOR UPDATE", ad::Forma::Outra},
        {"WITH X AS (SELECT 1 A FROM RDB$DATABASE) SELECT A FROM X", ad::Forma::Outra},
        {"SELECT 'a''b' FROM T; SELECT 1 FROM T", ad::Forma::Outra},
        {"SELECT q'{it's}' FROM T", ad::Forma::Outra},
        {"CREATE TABLE X (A INTEGER)", ad::Forma::Outra},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ad::forma(QString::fromUtf8(c.sql)), c.forma) << c.sql;
}

TEST(EscritasAdiadasTexto, MarkersAreNamedOnlyOutsideLiteralsNamesAndComments)
{
    int n = 0;
    EXPECT_EQ(ad::nomeiaMarcadores(QStringLiteral("SELECT '?', \"A?\" FROM T /* ? */ WHERE A = ? -- ?\n AND B=?"), 3,
                                   &n),
              QStringLiteral("SELECT '?', \"A?\" FROM T /* ? */ WHERE A = :P3 -- ?\n AND B=:P4"));
    EXPECT_EQ(n, 2);

    const auto b = ad::desmontaBloco(QStringLiteral(
        "EXECUTE BLOCK (V0 TYPE OF COLUMN T.V = ?, S VARCHAR(10) = ?) AS DECLARE X INTEGER; BEGIN X = 1; END;"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parametros, QStringList({QStringLiteral("V0 TYPE OF COLUMN T.V"), QStringLiteral("S VARCHAR(10)")}));
    EXPECT_EQ(b->corpo, QStringLiteral("DECLARE X INTEGER; BEGIN X = 1; END"));
    EXPECT_FALSE(ad::desmontaBloco(QStringLiteral("EXECUTE BLOCK (V INTEGER = 1) AS BEGIN END")));
}

TEST(EscritasAdiadasTexto, AnUpdateReturningNamesItsTableAndTheColumnsOfTheRowUpdated)
{
    const auto a = ad::atualizacaoRetornando(
        QStringLiteral("UPDATE FOLMES SET SALMES = ? WHERE MATFUN = ? RETURNING MATFUN, new.Empresa AS E, \"Mês\" m;"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tabela, QStringLiteral("FOLMES"));
    EXPECT_EQ(a->colunas, QStringList({QStringLiteral("MATFUN"), QStringLiteral("EMPRESA"), QStringLiteral("Mês")}));
    EXPECT_EQ(ad::atualizacaoRetornando(QStringLiteral("UPDATE \"Tab\"\"x\" SET A = 1 RETURNING A"))->tabela,
              QStringLiteral("Tab\"x"));
    for (const char *sql : {
             "UPDATE T SET A = 1",
             "UPDATE T SET A = 1 RETURNING OLD.A",
             "UPDATE T SET A = 1 RETURNING A + 1",
             "UPDATE T SET A = 1 RETURNING (SELECT B FROM U)",
             "UPDATE T SET A = 1 RETURNING 1",
             "UPDATE T SET A = 1 RETURNING A, COALESCE(B, 0)",
             "UPDATE T SET A = 1 RETURNING \"T\".\"A\"",
             "UPDATE OR INSERT INTO T (A) VALUES (1) RETURNING A",
             "DELETE FROM T WHERE A = 1 RETURNING A",
             "UPDATE T SET A = 1 RETURNING A; UPDATE T SET A = 2",
         })
        EXPECT_FALSE(ad::atualizacaoRetornando(QString::fromUtf8(sql))) << sql;
}

class EscritasAdiadasTest : public ::testing::Test {
protected:
    test::TestDatabase database;
    db::Connection &conn() { return database.connection(); }

    static inline const QString Insere = QStringLiteral(
        "INSERT INTO AD (ID, NOME, TXT, V2, V4, N9, D, TS, F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Columns of every kind, aliases, an expression, a join and a '?' inside a literal.
    static inline const QString Le = QStringLiteral(
        "SELECT A.*, A.V2 * 2 AS DOBRO, COALESCE(A.TXT, 'sem?') TXT2, B.NOME AS OUTRO, CAST(NULL AS INTEGER) NADA "
        "FROM AD A LEFT JOIN AD B ON B.ID = A.ID + 1 WHERE A.ID >= ? AND A.TXT IS DISTINCT FROM '?' ORDER BY A.ID");

    void SetUp() override
    {
        conn().execute(QStringLiteral(
            "CREATE TABLE AD (ID INTEGER NOT NULL PRIMARY KEY, NOME CHAR(10), TXT VARCHAR(30), V2 NUMERIC(15,2), "
            "V4 NUMERIC(18,4), N9 NUMERIC(9,2), D DATE, TS TIMESTAMP, OBS BLOB SUB_TYPE TEXT, F DOUBLE PRECISION)"));
        conn().execute(QStringLiteral("CREATE PROCEDURE AD_DOBRA (X INTEGER) RETURNS (Y INTEGER, T VARCHAR(5)) AS "
                                      "BEGIN Y = X * 2; T = 'é'; SUSPEND; END"));
        // a row with a text blob, written the ordinary way
        conn().execute(QStringLiteral("INSERT INTO AD (ID, NOME, OBS) VALUES (1, 'JOSÉ', ?)"),
                       {QStringLiteral("Observação: ação, pão")});
    }

    std::vector<QVariant> linha(int id)
    {
        return {id,
                QStringLiteral("CONCEIÇÃO"),
                id % 2 ? QVariant() : QVariant(QStringLiteral("São João d'Ávila ?")),
                QVariant::fromValue(Currency::fromRaw(1234567 * 100LL + id * 100)),
                QStringLiteral("1.234,5678"),
                QVariant::fromValue(Currency::fromRaw(-99 * 100)),
                QDate(2026, 12, id % 28 + 1),
                QDateTime(QDate(2026, 1, 31), QTime(23, 59, 58, 123)),
                2.5 * id};
    }

    static void mesmasColunas(const db::QueryResult &a, const db::QueryResult &b)
    {
        ASSERT_EQ(a.columns.size(), b.columns.size());
        for (size_t i = 0; i < a.columns.size(); ++i) {
            const auto &x = a.columns[i];
            const auto &y = b.columns[i];
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.field, y.field) << x.name.toStdString();
            EXPECT_EQ(x.relation, y.relation) << x.name.toStdString();
            EXPECT_EQ(x.type, y.type) << x.name.toStdString();
            EXPECT_EQ(x.scale, y.scale) << x.name.toStdString();
            EXPECT_EQ(x.length, y.length) << x.name.toStdString();
            EXPECT_EQ(x.nullable, y.nullable) << x.name.toStdString();
        }
    }

    static void mesmasLinhas(const db::QueryResult &a, const db::QueryResult &b)
    {
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (size_t r = 0; r < a.rows.size(); ++r)
            for (size_t c = 0; c < a.rows[r].size(); ++c) {
                EXPECT_EQ(a.rows[r][c].metaType(), b.rows[r][c].metaType()) << r << "," << c;
                EXPECT_EQ(a.rows[r][c], b.rows[r][c]) << r << "," << c;
            }
    }

    int conta(db::Connection &c)
    {
        return c.execute(QStringLiteral("SELECT COUNT(*) FROM AD")).rows[0][0].toInt();
    }
};

TEST_F(EscritasAdiadasTest, AQueryReadsTheHeldWritesInOneRoundTripWithItsOwnColumns)
{
    const auto umaVez = [&](int primeiro) {
        conn().startTransaction();
        db::AdiaEscritas adia(conn());
        for (int id = primeiro; id < primeiro + 3; ++id)
            EXPECT_EQ(conn().execute(Insere, linha(id)).rowsAffected, 1);
        EXPECT_EQ(db::escritasRetidas(conn()), 3);
        const long viagens = db::viagensAoBanco();
        const long preparados = db::estatisticasComandos(conn()).preparados;
        auto lido = conn().execute(Le, {1});
        const long gastas = db::viagensAoBanco() - viagens;
        const long novos = db::estatisticasComandos(conn()).preparados - preparados;
        EXPECT_EQ(db::escritasRetidas(conn()), 0);
        conn().commit();
        return std::make_tuple(lido, gastas, novos);
    };
    // The first time prepares the writes, the query and their block.
    umaVez(10);
    // The same shape with other values: no prepare, and the writes cost no trip of their
    // own: as many as the query alone (one, and the blob's calls).
    const auto [lido, viagens, preparados] = umaVez(20);
    EXPECT_EQ(preparados, 0);

    // Exactly what the query alone returns, with every write in place.
    conn().startTransaction();
    const long antes = db::viagensAoBanco();
    const auto sozinho = conn().execute(Le, {1});
    EXPECT_EQ(viagens, db::viagensAoBanco() - antes);
    conn().commit();
    mesmasColunas(lido, sozinho);
    mesmasLinhas(lido, sozinho);
    ASSERT_EQ(sozinho.rows.size(), 7u);
    const int obs = sozinho.columnIndex(QStringLiteral("OBS"));
    EXPECT_EQ(sozinho.rows[0][size_t(obs)].toString(), QStringLiteral("Observação: ação, pão"));
    EXPECT_EQ(sozinho.rows[0][1].toString(), QStringLiteral("JOSÉ      "));
    EXPECT_EQ(sozinho.rows[6][size_t(sozinho.columnIndex(QStringLiteral("TXT")))].toString(),
              QStringLiteral("São João d'Ávila ?"));
    EXPECT_EQ(sozinho.rows[6][size_t(sozinho.columnIndex(QStringLiteral("V4")))].value<Currency>(),
              *Currency::parse(QStringLiteral("1234.5678")));

    // A selectable procedure and a query of the header kind read the same way.
    const QString proc = QStringLiteral("SELECT Y, T AS TEXTO FROM AD_DOBRA(?)");
    const auto procSozinho = conn().execute(proc, {21});
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(30));
        const auto procLido = conn().execute(proc, {21});
        mesmasColunas(procLido, procSozinho);
        mesmasLinhas(procLido, procSozinho);
    }
    conn().commit();
}

TEST_F(EscritasAdiadasTest, HeldBlocksUpdatesAndDeletesManyOfThemGoInOrder)
{
    conn().startTransaction();
    db::AdiaEscritas adia(conn());
    for (int id = 100; id < 250; ++id)
        conn().execute(Insere, linha(id));
    const QString bloco = QStringLiteral("EXECUTE BLOCK (V TYPE OF COLUMN AD.V2 = ?, I TYPE OF COLUMN AD.ID = ?) AS "
                                         "DECLARE X INTEGER; BEGIN X = :I; UPDATE AD SET V2 = :V WHERE ID = :X; END");
    db::escreveSemContagem(conn(), bloco, {QVariant::fromValue(Currency::fromRaw(77700)), 100});
    db::escreveSemContagem(conn(), bloco, {QVariant::fromValue(Currency::fromRaw(88800)), 101});
    db::escreveSemContagem(conn(), QStringLiteral("DELETE FROM AD WHERE ID >= ? AND ID < ?"), {200, 250});
    db::escreveSemContagem(conn(), QStringLiteral("UPDATE AD SET TXT = 'x?' WHERE ID = ?"), {102});
    // the same key written twice by UPDATE OR INSERT: the second wins, as sent one by one
    const QString atualizaOuInsere = QStringLiteral("UPDATE OR INSERT INTO AD (ID, TXT) VALUES (?, ?) MATCHING (ID)");
    db::escreveSemContagem(conn(), atualizaOuInsere, {103, QStringLiteral("primeira")});
    db::escreveSemContagem(conn(), atualizaOuInsere, {103, QStringLiteral("segunda")});
    EXPECT_EQ(db::escritasRetidas(conn()), 156);
    // Too many for one block: several go, the last with the read.
    const long viagens = db::viagensAoBanco();
    const auto r = conn().execute(QStringLiteral("SELECT ID, V2, TXT FROM AD WHERE ID BETWEEN ? AND ? ORDER BY ID"),
                                  {100, 102});
    EXPECT_LE(db::viagensAoBanco() - viagens, 8);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1].value<Currency>(), Currency::fromRaw(77700));
    EXPECT_EQ(r.rows[1][1].value<Currency>(), Currency::fromRaw(88800));
    EXPECT_EQ(r.rows[2][2].toString(), QStringLiteral("x?"));
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT TXT FROM AD WHERE ID = 103")).rows.at(0).at(0).toString(),
              QStringLiteral("segunda"));
    EXPECT_EQ(conta(conn()), 101);
    // An INSERT ... VALUES ... RETURNING runs at once and wrote its one row: one trip, once prepared.
    for (int id = 300; id < 302; ++id) {
        const long antes = db::viagensAoBanco();
        const auto r = conn().execute(QStringLiteral("INSERT INTO AD (ID, TXT) VALUES (?, 'r') RETURNING ID, TXT"), {id});
        EXPECT_EQ(r.rowsAffected, 1);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].toInt(), id);
        if (id == 301)
            EXPECT_EQ(db::viagensAoBanco() - antes, 1);
    }
    conn().commit();
    EXPECT_EQ(conta(*database.newConnection()), 103);
}

TEST_F(EscritasAdiadasTest, CommitSendsRollbackDropsAndNothingIsHeldOutsideTheScope)
{
    auto outra = database.newConnection();
    // commit: one trip for the writes, one for the commit (once their block is prepared)
    for (int vez = 0; vez < 2; ++vez) {
        conn().startTransaction();
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(2 + 2 * vez));
        conn().execute(Insere, linha(3 + 2 * vez));
        const long viagens = db::viagensAoBanco();
        conn().commit();
        if (vez == 1)
            EXPECT_EQ(db::viagensAoBanco() - viagens, 2);
    }
    EXPECT_EQ(conta(*outra), 5);

    // rollback: nothing held survives it, nothing goes with the next transaction
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(6));
        // a write with a blob parameter runs at once (its blob is written before it), after
        // what is held
        EXPECT_EQ(conn().execute(QStringLiteral("INSERT INTO AD (ID, OBS) VALUES (?, ?)"), {9, QStringLiteral("ô")})
                      .rowsAffected,
                  1);
        EXPECT_EQ(db::escritasRetidas(conn()), 0);
        conn().execute(Insere, linha(8));
        EXPECT_EQ(db::escritasRetidas(conn()), 1);
        conn().rollback();
        EXPECT_EQ(db::escritasRetidas(conn()), 0);
        conn().startTransaction();
        conn().commit();
    }
    EXPECT_EQ(conta(*outra), 5);

    // without a scope, or without a transaction, writes run at once with their real count
    conn().startTransaction();
    EXPECT_EQ(conn().execute(QStringLiteral("UPDATE AD SET TXT = 'z'")).rowsAffected, 5);
    conn().execute(Insere, linha(7));
    EXPECT_EQ(db::escritasRetidas(conn()), 0);
    conn().rollback();
    db::AdiaEscritas adia(conn());
    conn().execute(Insere, linha(7));
    EXPECT_EQ(db::escritasRetidas(conn()), 0);
    EXPECT_EQ(conta(*outra), 6);
}

TEST_F(EscritasAdiadasTest, ARowsUpdateReturningTakesTheHeldWritesAlongInOneRoundTrip)
{
    const QString muda = QStringLiteral("UPDATE AD SET V2 = ?, NOME = ? WHERE ID = ? AND V2 IS NULL "
                                        "RETURNING ID, NOME, V2, V4, TS, F -- o registro gravado");
    // What the UPDATE alone returns, with no write held.
    conn().startTransaction();
    const auto sozinho = conn().execute(muda, {QVariant::fromValue(Currency::fromRaw(120000)), QStringLiteral("ANA"), 1});
    const auto sozinhoNenhum = conn().execute(muda, {QVariant::fromValue(Currency::fromRaw(1)), QStringLiteral("X"), 99});
    conn().rollback();
    ASSERT_EQ(sozinho.rowsAffected, 1);
    ASSERT_EQ(sozinhoNenhum.rowsAffected, 0);

    for (int vez = 0; vez < 2; ++vez) {
        conn().startTransaction();
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(10));
        conn().execute(Insere, linha(11));
        const long viagens = db::viagensAoBanco();
        const long preparados = db::estatisticasComandos(conn()).preparados;
        const auto junto = conn().execute(muda, {QVariant::fromValue(Currency::fromRaw(120000)), QStringLiteral("ANA"), 1});
        if (vez == 1) {
            EXPECT_EQ(db::viagensAoBanco() - viagens, 1);
            EXPECT_EQ(db::estatisticasComandos(conn()).preparados - preparados, 0);
        }
        EXPECT_EQ(db::escritasRetidas(conn()), 0);
        EXPECT_EQ(junto.rowsAffected, 1);
        mesmasColunas(junto, sozinho);
        mesmasLinhas(junto, sozinho);
        // No row matched: the count is 0 and the row what the UPDATE alone gives.
        conn().execute(Insere, linha(12));
        const auto nenhum = conn().execute(muda, {QVariant::fromValue(Currency::fromRaw(1)), QStringLiteral("X"), 99});
        EXPECT_EQ(nenhum.rowsAffected, 0);
        mesmasColunas(nenhum, sozinhoNenhum);
        mesmasLinhas(nenhum, sozinhoNenhum);
        // The writes are in, in order, before the update.
        EXPECT_EQ(conta(conn()), 4);
        conn().rollback();
    }

    // More than one row is the server's error, and the held writes went with it: the
    // transaction cannot be committed without them.
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(20));
        conn().execute(Insere, linha(21));
        EXPECT_THROW(conn().execute(QStringLiteral("UPDATE AD SET TXT = 'a' WHERE ID > ? RETURNING ID"), {0}), DbError);
        EXPECT_THROW(conn().commit(), DbError);
    }
    conn().rollback();
    EXPECT_EQ(conta(conn()), 1);
}

TEST_F(EscritasAdiadasTest, AFailedHeldWriteFailsTheStatementThatSentItAndTheWholeTransaction)
{
    // Whatever statement sends them: a merged query, one that cannot be merged, the commit.
    const QString naoMescla = QStringLiteral("SELECT ID FROM AD UNION SELECT 0 FROM RDB$DATABASE");
    for (const QString &envia : {Le, naoMescla, QString()}) {
        SCOPED_TRACE(envia.toStdString());
        conn().startTransaction();
        db::AdiaEscritas adia(conn());
        conn().execute(QStringLiteral("UPDATE AD SET TXT = 'antes' WHERE ID = 1"));
        conn().execute(Insere, linha(7));
        conn().execute(Insere, linha(1));  // the key is taken: refused when sent
        conn().execute(Insere, linha(8));
        try {
            if (envia.isEmpty())
                conn().commit();
            else
                conn().execute(envia, envia == Le ? std::vector<QVariant>{1} : std::vector<QVariant>{});
            FAIL() << "the held write's failure did not come out";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY")) || e.message().contains(QStringLiteral("unique")))
                << e.message().toStdString();
            EXPECT_EQ(e.sqlCode(), -803);
        }
        if (!envia.isEmpty()) {
            // A caller that swallowed it cannot go on, nor commit without it.
            EXPECT_THROW(conn().execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), DbError);
            EXPECT_THROW(conn().commit(), DbError);
        }
        EXPECT_FALSE(conn().inTransaction());
        conn().rollback();
        const auto r = conn().execute(QStringLiteral("SELECT COUNT(*), MAX(TXT) FROM AD"));
        EXPECT_EQ(r.rows[0][0].toInt(), 1);
        EXPECT_TRUE(r.rows[0][1].isNull());
    }
}

// A run of writes the database can do some work once for (a total kept by a trigger):
// within a block, consecutive grouped writes go between the opening and the closing.
TEST_F(EscritasAdiadasTest, GroupedWritesGoBetweenTheOpeningAndTheClosingOfTheirRun)
{
    conn().execute(QStringLiteral("CREATE TABLE AD_LOG (SEQ INTEGER, TXT VARCHAR(20))"));
    conn().execute(QStringLiteral("CREATE SEQUENCE AD_SEQ"));
    conn().execute(QStringLiteral("CREATE PROCEDURE AD_ABRE AS BEGIN "
                                  "INSERT INTO AD_LOG VALUES (NEXT VALUE FOR AD_SEQ, 'abre'); END"));
    conn().execute(QStringLiteral("CREATE PROCEDURE AD_FECHA AS BEGIN "
                                  "INSERT INTO AD_LOG VALUES (NEXT VALUE FOR AD_SEQ, 'fecha'); END"));
    conn().execute(QStringLiteral("CREATE TRIGGER AD_AI FOR AD AFTER INSERT AS BEGIN "
                                  "INSERT INTO AD_LOG VALUES (NEXT VALUE FOR AD_SEQ, 'AD ' || NEW.ID); END"));
    const auto grupo = [](const QString &fecho) {
        auto g = std::make_shared<db::Agrupamento>();
        g->aceita = [](const QString &sql) { return sql.startsWith(QStringLiteral("INSERT INTO AD ")); };
        g->abertura = QStringLiteral("EXECUTE PROCEDURE AD_ABRE;");
        g->fecho = fecho;
        return std::shared_ptr<const db::Agrupamento>(std::move(g));
    };
    const QString lista = QStringLiteral("SELECT LIST(TXT, ',') FROM (SELECT TXT FROM AD_LOG ORDER BY SEQ)");
    const QString outra = QStringLiteral("INSERT INTO AD_LOG (SEQ, TXT) VALUES (NEXT VALUE FOR AD_SEQ, ?)");
    const auto log = [&] {
        const QString t = conn().execute(lista).rows[0][0].toString();
        conn().execute(QStringLiteral("DELETE FROM AD_LOG"));
        return t;
    };

    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn(), grupo(QStringLiteral("EXECUTE PROCEDURE AD_FECHA;")));
        conn().execute(Insere, linha(10));
        conn().execute(Insere, linha(11));
        conn().execute(outra, {QStringLiteral("outra")});
        {
            // one inside it without a grouping of its own keeps the outer one's
            db::AdiaEscritas dentro(conn());
            conn().execute(Insere, linha(12));
        }
        // read in the same block: the run is closed before the query
        EXPECT_EQ(conn().execute(lista).rows[0][0].toString(),
                  QStringLiteral("abre,AD 10,AD 11,fecha,outra,abre,AD 12,fecha"));
        conn().execute(QStringLiteral("DELETE FROM AD_LOG"));
        // a write sent alone runs as it is
        conn().execute(Insere, linha(13));
        conn().commit();
    }
    EXPECT_EQ(log(), QStringLiteral("AD 13"));

    // Once the AdiaEscritas is gone, nothing is grouped (or held).
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn());
        conn().execute(Insere, linha(20));
        conn().execute(Insere, linha(21));
        conn().commit();
    }
    EXPECT_EQ(log(), QStringLiteral("AD 20,AD 21"));

    // A block the server refuses (here the closing names no procedure) is not half run:
    // its writes go one by one, as they are.
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn(), grupo(QStringLiteral("EXECUTE PROCEDURE AD_NAO_HA;")));
        conn().execute(Insere, linha(30));
        conn().execute(Insere, linha(31));
        EXPECT_EQ(conn().execute(lista).rows[0][0].toString(), QStringLiteral("AD 30,AD 31"));
        conn().commit();
    }
    EXPECT_EQ(conta(conn()), 9);
}

} // namespace
