#include "platform/currency/Currency.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Schema.h"
#include "platform/db/Viagens.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::DbError;

namespace {

class FbConnectionTest : public ::testing::Test {
protected:
    test::TestDatabase database;
    db::Connection &conn() { return database.connection(); }

    void SetUp() override
    {
        conn().execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(18,4), "
                                      "NOME VARCHAR(40), SIGLA CHAR(3), D DATE, H TIME, M BLOB SUB_TYPE TEXT)"));
    }
    Currency readBack(int id)
    {
        const auto r = conn().execute(QStringLiteral("SELECT V FROM T WHERE ID = ?"), {id});
        return r.rows.at(0).at(0).value<Currency>();
    }
};

// A reader that noted escritasAoBanco() when it read knows whether anything may have been
// written since: reads leave it, every other statement moves it, held or prepared ones too.
TEST_F(FbConnectionTest, WritesAreCountedReadsAreNot)
{
    const struct {
        const char *sql;
        bool escrita;
    } casos[] = {
        {"SELECT COUNT(*) FROM T", false},
        {"  /* lista */ -- de novo\n select ID from T where ID = 1", false},
        {"WITH X AS (SELECT ID FROM T) SELECT COUNT(*) FROM X", false},
        {"INSERT INTO T (ID, NOME) VALUES (1, 'a')", true},
        {"UPDATE T SET NOME = 'b' WHERE ID = 1", true},
        {"-- comentado\nDELETE FROM T WHERE ID = 99", true},
        {"EXECUTE BLOCK AS BEGIN UPDATE T SET NOME = 'c' WHERE ID = 1; END", true},
        {"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM T INTO :N; SUSPEND; END", true},
        {"SELECTED_NOT_A_WORD", true},
    };
    for (const auto &c : casos) {
        const long antes = db::escritasAoBanco();
        try {
            conn().execute(QString::fromUtf8(c.sql));
        } catch (const DbError &) {
            // (the last one is not a statement: it still may have written, as far as a reader knows)
        }
        EXPECT_EQ(db::escritasAoBanco() - antes, c.escrita ? 1 : 0) << c.sql;
    }
    // held in a transaction and sent with the next read: counted when handed over
    conn().startTransaction();
    {
        db::AdiaEscritas adia(conn());
        const long antes = db::escritasAoBanco();
        conn().execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (?, 'd')"), {2});
        EXPECT_EQ(db::escritasRetidas(conn()), 1);
        EXPECT_EQ(db::escritasAoBanco() - antes, 1);
        EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM T")).rows.at(0).at(0).toInt(), 2);
        EXPECT_EQ(db::escritasAoBanco() - antes, 1);
    }
    conn().commit();
    db::PreparedStatement insere(conn(), QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    const long antes = db::escritasAoBanco();
    insere.execute({3});
    EXPECT_EQ(db::escritasAoBanco() - antes, 1);
}

TEST_F(FbConnectionTest, NumericRoundTripIsExactAtTheExtremes)
{
    const std::vector<Currency> values = {
        Currency::fromRaw(INT64_MAX),  Currency::fromRaw(-INT64_MAX), Currency::fromRaw(1),
        Currency::fromRaw(-1),         *Currency::parse(QStringLiteral("-1234567890.1234")),
        *Currency::parse(QStringLiteral("99999999999999.9999")), Currency()};
    int id = 0;
    for (const Currency &v : values) {
        conn().execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"), {++id, QVariant::fromValue(v)});
        EXPECT_EQ(readBack(id), v) << v.toSqlText().toStdString();
    }
    // exact text and Brazilian text bind exactly too
    conn().execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"), {100, QStringLiteral("-922337203685477.5807")});
    EXPECT_EQ(readBack(100), Currency::fromRaw(-INT64_MAX));
    conn().execute(QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"), {101, QStringLiteral("1.234,5678")});
    EXPECT_EQ(readBack(101), *Currency::parse(QStringLiteral("1234.5678")));
    // sums the database makes stay exact
    const auto sum = conn().execute(QStringLiteral("SELECT SUM(V) FROM T WHERE ID IN (3, 4, 101)"));
    EXPECT_EQ(sum.rows[0][0].value<Currency>(), *Currency::parse(QStringLiteral("1234.5678")));
}

TEST_F(FbConnectionTest, TextDatesBlobsAndNamedParameters)
{
    const QString nome = QStringLiteral("JOÃO D'ÁVILA – “€”");
    conn().executeNamed(QStringLiteral("INSERT INTO T (ID, NOME, SIGLA, D, H, M) VALUES (:id, :NOME, :sigla, :d, :h, :m)"),
                        {{QStringLiteral("ID"), 1},
                         {QStringLiteral("nome"), nome},
                         {QStringLiteral("Sigla"), QStringLiteral("A")},
                         {QStringLiteral("d"), QStringLiteral("31/12/2026")},
                         {QStringLiteral("h"), QTime(13, 45, 10)},
                         {QStringLiteral("m"), QStringLiteral("Observação\r\nlinha 2")}});
    const auto r = conn().executeNamed(QStringLiteral("SELECT NOME, SIGLA, D, H, M FROM T WHERE NOME = :WNOME"),
                                       {{QStringLiteral("wnome"), nome}});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), nome);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("A  "));  // CHAR keeps its declared width
    EXPECT_EQ(r.rows[0][2].toDate(), QDate(2026, 12, 31));
    EXPECT_EQ(r.rows[0][3].toTime(), QTime(13, 45, 10));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("Observação\r\nlinha 2"));
    EXPECT_EQ(r.columns[1].type, db::ColumnType::FixedText);
    EXPECT_EQ(r.columns[1].length, 3);
    EXPECT_EQ(r.columns[0].length, 40);
    EXPECT_EQ(r.columns[0].relation, QStringLiteral("T"));
}

// A blob parameter up to the longest text a message carries goes inside the statement
// (the server makes the blob); a longer one is written as a blob first. Both read back
// byte for byte, text blobs in the column's character set, binary ones untouched, and the
// short one costs no round trip beyond the statement's own.
TEST_F(FbConnectionTest, BlobParametersReadBackExactlyShortOnesWithoutTripsOfTheirOwn)
{
    conn().execute(QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, M BLOB SUB_TYPE TEXT, "
                                  "X BLOB SUB_TYPE BINARY)"));
    QByteArray binario;
    for (int b = 0; b < 256; ++b)
        binario.append(char(b));
    // 32,760 + "ção" = 32,765 bytes of UTF-8: the longest that goes inside the message
    const QString noLimite = QString(32760, QLatin1Char('a')) + QStringLiteral("ção");
    ASSERT_EQ(noLimite.toUtf8().size(), 32765);
    const struct {
        QString texto;
        QByteArray bytes;
        bool semViagemPropria;
    } casos[] = {
        {QStringLiteral("Mensagem=Lote Aguardando Processamento\r\nNão há erro – “€”"), binario, true},
        {QStringLiteral(""), QByteArrayLiteral(""), true},
        {QStringLiteral("\n"), QByteArray(1, '\0'), true},
        {noLimite, binario.repeated(127), true},                                 // 32,512 bytes
        {noLimite + QLatin1Char('a'), binario.repeated(128) + "x", false},      // written as blobs
        {QString(70000, QChar(0x00E9)), binario.repeated(300), false},
    };
    const QString insere = QStringLiteral("INSERT INTO B (ID, M, X) VALUES (?, ?, ?)");
    conn().execute(insere, {0, QVariant(), QVariant()});  // (prepared once, before the counts)
    int id = 0;
    for (const auto &c : casos) {
        ++id;
        const long antes = db::viagensAoBanco();
        conn().execute(insere, {id, c.texto, c.bytes});
        const long comBlobs = db::viagensAoBanco() - antes;
        const long antes2 = db::viagensAoBanco();
        conn().execute(insere, {1000 + id, QVariant(), QVariant()});
        const long semBlobs = db::viagensAoBanco() - antes2;
        if (c.semViagemPropria)
            EXPECT_EQ(comBlobs, semBlobs) << "case " << id;
        else
            EXPECT_GT(comBlobs, semBlobs) << "case " << id;
        const auto r = conn().execute(QStringLiteral("SELECT M, X, OCTET_LENGTH(X) FROM B WHERE ID = ?"), {id});
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].toString(), c.texto) << "case " << id;
        EXPECT_FALSE(r.rows[0][0].isNull()) << "an empty text is an empty blob, not NULL; case " << id;
        EXPECT_EQ(r.rows[0][1].toByteArray(), c.bytes) << "case " << id;
        EXPECT_EQ(r.rows[0][2].toLongLong(), c.bytes.size()) << "case " << id;
    }
    // what the database itself compares: the text as stored, not a conversion of it
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM B WHERE M = ?"), {casos[0].texto}).rows[0][0].toInt(), 1);
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT CHAR_LENGTH(M) FROM B WHERE ID = 4")).rows[0][0].toInt(), 32763);
}

TEST_F(FbConnectionTest, ReturningAndAffectedRows)
{
    conn().execute(QStringLiteral("CREATE GENERATOR G_T"));
    const auto ins = conn().execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (GEN_ID(G_T, 1), ?) RETURNING ID"),
                                    {QStringLiteral("a")});
    ASSERT_EQ(ins.rows.size(), 1u);
    EXPECT_EQ(ins.rows[0][0].toLongLong(), 1);
    conn().execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, 'b')"));
    EXPECT_EQ(conn().execute(QStringLiteral("UPDATE T SET NOME = 'x'")).rowsAffected, 2);
    EXPECT_EQ(conn().execute(QStringLiteral("DELETE FROM T WHERE ID = 99")).rowsAffected, 0);
}

// An UPDATE ... RETURNING returns one row at most, all NULL when no row matched. When it
// returns a column of the row that cannot be NULL, its count is known from the row; otherwise
// the server is asked, as for any write.
TEST_F(FbConnectionTest, UpdateReturningKnowsItsCountFromAColumnThatCannotBeNull)
{
    conn().execute(QStringLiteral("CREATE DOMAIN D_SIGLA AS CHAR(3) NOT NULL"));
    conn().execute(QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY, SIGLA D_SIGLA, V INTEGER, "
                                  "DOBRO COMPUTED BY (V * 2))"));
    conn().execute(QStringLiteral("CREATE VIEW VU AS SELECT ID, V FROM U"));
    conn().execute(QStringLiteral("INSERT INTO U (ID, SIGLA, V) VALUES (1, 'A', 10)"));
    conn().execute(QStringLiteral("INSERT INTO U (ID, SIGLA, V) VALUES (2, 'B', NULL)"));
    const struct {
        const char *sql;
        bool semPerguntar;  // the count comes from the row returned
    } casos[] = {
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING ID, SIGLA, V", true},
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING V, SIGLA", true},  // a NOT NULL domain
        {"update u x set v = v + ? where x.id = ? returning x.v, new.id as chave", true},
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING V", false},       // may be NULL in a row that matched
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING DOBRO", false},   // computed
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING OLD.ID, OLD.V", false},
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING ID + 0, V", false},
        {"UPDATE U SET V = V + ? WHERE ID = ? RETURNING (SELECT FIRST 1 ID FROM U), V", false},
        {"UPDATE VU SET V = V + ? WHERE ID = ? RETURNING ID, V", false},  // a view
    };
    for (const auto &c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        for (int vez = 0; vez < 2; ++vez) {
            conn().startTransaction();
            for (const int id : {1, 2, 99}) {
                const long antes = db::viagensAoBanco();
                const auto r = conn().execute(sql, {1, id});
                const long viagens = db::viagensAoBanco() - antes;
                EXPECT_EQ(r.rowsAffected, id == 99 ? 0 : 1) << c.sql << " " << id;
                if (vez == 1)  // prepared, and the table's columns known
                    EXPECT_EQ(viagens, c.semPerguntar ? 1 : 2) << c.sql << " " << id;
            }
            conn().rollback();
        }
    }
    // Outside an explicit transaction too (start, write, commit, once prepared), and a row
    // that matched gives its values back.
    const QString muda = QStringLiteral("UPDATE U SET V = ? WHERE ID = ? RETURNING ID, SIGLA, V");
    conn().execute(muda, {4, 2});
    const long antes = db::viagensAoBanco();
    const auto r = conn().execute(muda, {5, 2});
    EXPECT_EQ(db::viagensAoBanco() - antes, 3);
    EXPECT_EQ(r.rowsAffected, 1);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("B  "));
    EXPECT_EQ(r.rows[0][2].toInt(), 5);
    EXPECT_EQ(conn().execute(muda, {5, 98}).rowsAffected, 0);
    // More than one row is the server's error, as ever.
    EXPECT_THROW(conn().execute(QStringLiteral("UPDATE U SET V = 0 WHERE ID > 0 RETURNING ID")), DbError);
    // A schema change run here is seen: a column no longer NOT NULL is asked about again.
    conn().execute(QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL, S CHAR(1) NOT NULL)"));
    conn().execute(QStringLiteral("INSERT INTO W (ID, S) VALUES (1, 'x')"));
    const QString poeS = QStringLiteral("UPDATE W SET S = ? WHERE ID = ? RETURNING S");
    EXPECT_EQ(conn().execute(poeS, {QStringLiteral("y"), 1}).rowsAffected, 1);
    conn().execute(QStringLiteral("ALTER TABLE W ALTER S DROP NOT NULL"));
    EXPECT_EQ(conn().execute(poeS, {QVariant(), 1}).rowsAffected, 1);
    EXPECT_EQ(conn().execute(poeS, {QVariant(), 2}).rowsAffected, 0);
}

TEST_F(FbConnectionTest, KeyViolationCarriesTheServerCodes)
{
    conn().execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    try {
        conn().execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.message().contains(QLatin1String("PRIMARY or UNIQUE KEY"))) << e.what();
    }
}

TEST_F(FbConnectionTest, ExplicitTransactionRollsBack)
{
    {
        db::TransactionScope tr(conn());
        conn().execute(QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
        // no commit: the scope rolls back
    }
    EXPECT_TRUE(conn().execute(QStringLiteral("SELECT ID FROM T")).rows.empty());
}

TEST_F(FbConnectionTest, SecondAttachmentSeesCommittedRows)
{
    conn().execute(QStringLiteral("INSERT INTO T (ID) VALUES (8)"));
    auto other = database.newConnection();
    EXPECT_EQ(other->execute(QStringLiteral("SELECT COUNT(*) FROM T")).rows[0][0].toLongLong(), 1);
}

// Each test gets its own copy of the template: what one writes, the next never sees.
class TemplateIsolation : public ::testing::Test {
protected:
    test::TestDatabase database;
    long long count()
    {
        return database.connection()
            .execute(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO"))
            .rows[0][0]
            .toLongLong();
    }
    void writeOne()
    {
        database.connection().execute(QStringLiteral("INSERT INTO CONTROLE_VERSAO (VERSAO) VALUES ('1')"));
    }
};

TEST_F(TemplateIsolation, FirstWriterSeesOnlyItsRow)
{
    EXPECT_EQ(count(), 0);
    writeOne();
    EXPECT_EQ(count(), 1);
}

TEST_F(TemplateIsolation, SecondWriterSeesOnlyItsRow)
{
    EXPECT_EQ(count(), 0);
    writeOne();
    EXPECT_EQ(count(), 1);
}

TEST(SchemaScripts, SplitsStatementsAndTriggerBodies)
{
    const QString script = QStringLiteral(
        "-- comment; not a statement\n"
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
        "/* block; comment */\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN NEW.X = 'a;b'; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('x');\n");
    const QStringList s = db::schema::splitStatements(script);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    EXPECT_TRUE(s[1].startsWith(QLatin1String("CREATE TRIGGER")));
    EXPECT_TRUE(s[1].endsWith(QLatin1String("END")));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO A VALUES ('x')"));
}

TEST(SchemaScripts, KeysAreAssignedByTheDatabase)
{
    test::TestDatabase database;
    auto &c = database.connection();
    const auto a = c.execute(QStringLiteral("INSERT INTO CONTROLE_VERSAO (VERSAO) VALUES ('1') RETURNING CODIGO"));
    const auto b = c.execute(QStringLiteral("INSERT INTO CONTROLE_VERSAO (VERSAO) VALUES ('2') RETURNING CODIGO"));
    EXPECT_EQ(b.rows[0][0].toLongLong(), a.rows[0][0].toLongLong() + 1);
}

TEST(NamedParameters, ParsesOutsideQuotesAndComments)
{
    const auto p = db::parseNamedParameters(
        QStringLiteral("select ':x' , \":y\" from t where a = :WEMP and b = :wemp -- :z\n and c=:Mes_Ano"));
    EXPECT_EQ(p.parameterNames, (QStringList{QStringLiteral("WEMP"), QStringLiteral("WEMP"), QStringLiteral("MES_ANO")}));
    EXPECT_EQ(p.sql, QStringLiteral("select ':x' , \":y\" from t where a = ? and b = ? -- :z\n and c=?"));
}

TEST(NamedParameters, DoubledQuotesBlockCommentsAndUnclosedTexts)
{
    const struct {
        const char *sql, *esperado;
        QStringList nomes;
    } casos[] = {
        {"select 'it''s :x' from t where a = :A", "select 'it''s :x' from t where a = ?", {QStringLiteral("A")}},
        {"select \"a\"\":y\" from t where b = :B", "select \"a\"\":y\" from t where b = ?", {QStringLiteral("B")}},
        {"select /* :x */ a from t where c = :C /* :y", "select /* :x */ a from t where c = ? /* :y", {QStringLiteral("C")}},
        {"select a from t where d = :D and e = 'x :E", "select a from t where d = ? and e = 'x :E", {QStringLiteral("D")}},
    };
    for (const auto &c : casos) {
        const auto p = db::parseNamedParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(p.parameterNames, c.nomes) << c.sql;
    }
}

} // namespace
