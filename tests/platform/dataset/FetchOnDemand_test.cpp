// A dataset read on demand opens with its first rows and reads the rest when they are
// needed: whatever a caller does, it must see exactly what a dataset that read every row at
// open sees (same rows, same order, eof only after the last row, exact counts), and the
// statement it keeps open must never be left behind.
#include "DataSetFixture.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"

#include <functional>

using namespace zuzaz;

namespace {

constexpr int Linhas = 1200;
constexpr int Primeiras = 50;

class FetchOnDemandTest : public test::DataSetTest {
public:
    void SetUp() override
    {
        conn().execute(QStringLiteral("CREATE TABLE TDS_MUITOS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
                                      "VALOR NUMERIC(18,4), OBS BLOB SUB_TYPE TEXT)"));
        // names out of the ID's order, values with repeats, a blob now and then
        conn().execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO TDS_MUITOS (ID, NOME, VALOR, OBS) VALUES (:I, 'NOME ' || LPAD(MOD(:I * 7919, %1), 5, '0'), "
            "MOD(:I, 97) * 10.25, IIF(MOD(:I, 100) = 0, 'obs ' || :I, NULL)); I = I + 1; END END")
                           .arg(Linhas));
    }

    std::unique_ptr<ClientDataSet> dataset(int primeiras, const QString &sql = QStringLiteral(
                                                              "SELECT * FROM TDS_MUITOS ORDER BY ID"))
    {
        auto ds = std::make_unique<ClientDataSet>(QStringLiteral("CDS_Muitos"));
        ds->setConnection(&conn());
        ds->setCommandText(sql);
        ds->setKeyFields(QStringLiteral("ID"));
        ds->setFetchOnDemand(primeiras);
        ds->setQueryOrder(QStringLiteral("ID"));
        // a calculated field is computed for the rows read later too
        ds->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Currency);
        ds->onCalcFields = [](ClientDataSet &d) {
            d.fieldByName(QStringLiteral("DOBRO")).setValue(QVariant::fromValue(
                d.fieldByName(QStringLiteral("VALOR")).asCurrency() * Currency::fromInt(2)));
        };
        return ds;
    }

    static QString atual(ClientDataSet &ds)
    {
        if (ds.recNo() == 0)
            return QStringLiteral("<nenhuma>");
        return QStringLiteral("%1/%2/%3/%4 rec %5 eof %6 bof %7")
            .arg(ds.fieldByName(QStringLiteral("ID")).asString(), ds.fieldByName(QStringLiteral("NOME")).asString(),
                 ds.fieldByName(QStringLiteral("DOBRO")).asString(), ds.fieldByName(QStringLiteral("OBS")).asString())
            .arg(ds.recNo())
            .arg(ds.eof())
            .arg(ds.bof());
    }

    static QString percorre(ClientDataSet &ds)
    {
        QStringList ids;
        int passos = 0;
        for (ds.first(); !ds.eof(); ds.next())
            if (passos++ % 37 == 0 || ds.recNo() > Linhas - 3)
                ids << atual(ds);
        return QStringLiteral("%1 passos: %2").arg(passos).arg(ids.join(QLatin1Char('|')));
    }

    QString gravado(int id)
    {
        const auto r = conn().execute(QStringLiteral("SELECT NOME FROM TDS_MUITOS WHERE ID = ?"), {id});
        return r.rows.empty() ? QStringLiteral("<sem linha>") : r.rows[0][0].toString();
    }
};

// Every case runs on a dataset that read all at open and on one read on demand; the two
// traces must be equal. `parcial` says whether the case may leave rows unread.
struct Caso {
    const char *nome;
    std::function<QString(ClientDataSet &, FetchOnDemandTest &)> faz;
    bool parcial;
};

TEST_F(FetchOnDemandTest, EveryOperationSeesWhatAWholeReadSees)
{
    const auto valores = [](ClientDataSet &ds) {
        return QStringLiteral("sum %1 min %2 max %3")
            .arg(ds.sum(QStringLiteral("VALOR")).toSqlText(), ds.min(QStringLiteral("NOME")).toString(),
                 ds.max(QStringLiteral("NOME")).toString());
    };
    const std::vector<Caso> casos = {
        {"open then iterate to the end", [](ClientDataSet &ds, FetchOnDemandTest &t) { return t.percorre(ds); }, false},
        {"recordCount right after open",
         [](ClientDataSet &ds, FetchOnDemandTest &t) { return QString::number(ds.recordCount()) + QLatin1Char(' ') + t.atual(ds); },
         false},
        {"queryRecordCount counts without reading, less a row deleted here",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             const int antes = ds.queryRecordCount();
             ds.setRecNo(3);
             ds.deleteRecord();
             return QStringLiteral("%1 %2 %3").arg(antes).arg(ds.queryRecordCount()).arg(t.atual(ds));
         },
         true},
        {"isEmpty does not read everything",
         [](ClientDataSet &ds, FetchOnDemandTest &t) { return QString::number(ds.isEmpty()) + QLatin1Char(' ') + t.atual(ds); }, true},
        {"next past the first rows",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             for (int i = 0; i < Primeiras + 5; ++i)
                 ds.next();
             return t.atual(ds);
         },
         true},
        {"moveBy far and back",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             const int a = ds.moveBy(700);
             const QString la = t.atual(ds);
             const int b = ds.moveBy(-20);
             return QStringLiteral("%1 %2 %3 %4").arg(a).arg(la).arg(b).arg(t.atual(ds));
         },
         true},
        {"moveBy past the end stops at the last row",
         [](ClientDataSet &ds, FetchOnDemandTest &t) { return QString::number(ds.moveBy(5000)) + QLatin1Char(' ') + t.atual(ds); },
         false},
        {"setRecNo beyond the rows read",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setRecNo(900);
             return t.atual(ds);
         },
         true},
        {"last",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.last();
             return t.atual(ds);
         },
         false},
        {"locate beyond the rows read, then a missing value",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             const bool a = ds.locate(QStringLiteral("NOME"), {QStringLiteral("NOME 00011")});
             const QString la = t.atual(ds);
             const bool b = ds.locate(QStringLiteral("ID"), {99999});
             return QStringLiteral("%1 %2 %3 %4").arg(a).arg(la).arg(b).arg(t.atual(ds));
         },
         false},
        {"locate within the rows read",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             const bool a = ds.locate(QStringLiteral("ID"), {7});
             return QStringLiteral("%1 %2").arg(a).arg(t.atual(ds));
         },
         true},
        {"lookup beyond the rows read",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             return ds.lookup(QStringLiteral("ID"), {1150}, QStringLiteral("NOME")).toString() + QLatin1Char(' ')
                    + t.atual(ds);
         },
         false},
        {"filter", [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setFilter(QStringLiteral("VALOR > 900"));
             ds.setFiltered(true);
             return QString::number(ds.recordCount()) + QLatin1Char(' ') + t.percorre(ds);
         },
         false},
        {"an order of its own",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setIndexFieldNames(QStringLiteral("NOME;ID"));
             return t.percorre(ds);
         },
         false},
        {"the query's own order, then a key past the rows read",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setIndexFieldNames(QStringLiteral("ID"));
             const QString antes = t.atual(ds);
             const bool achou = ds.findKey({1100});
             const QString la = t.atual(ds);
             const bool nao = ds.findKey({5000});
             ds.findNearest({3});
             return QStringLiteral("%1 %2 %3 %4 %5").arg(antes).arg(achou).arg(la).arg(nao).arg(t.atual(ds));
         },
         false},
        {"a key within the rows read in the query's order",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setIndexFieldNames(QStringLiteral("ID"));
             const bool achou = ds.findKey({20});
             return QStringLiteral("%1 %2").arg(achou).arg(t.atual(ds));
         },
         true},
        {"sum, min and max", [valores](ClientDataSet &ds, FetchOnDemandTest &) { return valores(ds); }, false},
        {"edit and post a row read later",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setRecNo(1100);
             ds.edit();
             ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MUDOU"));
             ds.post();
             ds.applyUpdates(0);
             return t.atual(ds) + QLatin1Char(' ') + t.gravado(1100) + QLatin1Char(' ') + t.percorre(ds);
         },
         false},
        {"append goes after every row of the query, and comes once",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.append();
             ds.fieldByName(QStringLiteral("ID")).setAsInteger(5000);
             ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
             ds.post();
             ds.applyUpdates(0);
             const QString la = t.atual(ds);
             return la + QLatin1Char(' ') + QString::number(ds.recordCount()) + QLatin1Char(' ') + t.percorre(ds);
         },
         false},
        {"deleting the last row read makes the next one current",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setRecNo(Primeiras);
             ds.deleteRecord();
             return t.atual(ds);
         },
         true},
        {"refresh comes back to a row read later",
         [](ClientDataSet &ds, FetchOnDemandTest &t) {
             ds.setRecNo(1000);
             ds.refresh();
             return t.atual(ds);
         },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // the table as the set up left it, for each case
        conn().execute(QStringLiteral("DELETE FROM TDS_MUITOS WHERE ID > ?"), {Linhas});
        conn().execute(QStringLiteral("UPDATE TDS_MUITOS SET NOME = 'NOME ' || LPAD(MOD(ID * 7919, ?), 5, '0')"), {Linhas});
        auto inteiro = dataset(0);
        inteiro->open();
        const QString esperado = c.faz(*inteiro, *this);
        inteiro->close();
        conn().execute(QStringLiteral("DELETE FROM TDS_MUITOS WHERE ID > ?"), {Linhas});
        conn().execute(QStringLiteral("UPDATE TDS_MUITOS SET NOME = 'NOME ' || LPAD(MOD(ID * 7919, ?), 5, '0')"), {Linhas});

        auto aos = dataset(Primeiras);
        aos->open();
        ASSERT_FALSE(aos->allFetched());
        EXPECT_EQ(aos->fetchedCount(), Primeiras);
        EXPECT_EQ(c.faz(*aos, *this), esperado);
        if (c.parcial)
            EXPECT_FALSE(aos->allFetched()) << "read every row for what the first ones answer";
    }
}

TEST_F(FetchOnDemandTest, RowsComeOnceWhenAnotherWorkstationWritesMeanwhile)
{
    auto ds = dataset(Primeiras);
    ds->open();
    // changed and added after the open, committed: the rows not read yet come as they are
    // now, the rows read stay as they were read, none comes twice
    conn().execute(QStringLiteral("UPDATE TDS_MUITOS SET NOME = 'DEPOIS' WHERE ID IN (10, 1000)"));
    conn().execute(QStringLiteral("INSERT INTO TDS_MUITOS (ID, NOME) VALUES (2000, 'NOVA')"));
    QSet<int> vistos;
    int linhas = 0;
    for (ds->first(); !ds->eof(); ds->next()) {
        ++linhas;
        vistos.insert(ds->fieldByName(QStringLiteral("ID")).asInteger());
    }
    EXPECT_EQ(linhas, vistos.size());
    EXPECT_GE(linhas, Linhas);
    EXPECT_TRUE(ds->locate(QStringLiteral("ID"), {10}));
    EXPECT_NE(ds->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DEPOIS"));
}

TEST_F(FetchOnDemandTest, CloseWhilePartlyReadEndsTheStatement)
{
    auto ds = dataset(Primeiras);
    ds->open();
    ASSERT_FALSE(ds->allFetched());
    ds->close();
    // nothing holds the table any more: its definition can change, and the connection can
    // end (Firebird refuses to detach with a transaction open)
    conn().execute(QStringLiteral("ALTER TABLE TDS_MUITOS ADD EXTRA INTEGER"));
    ds->open();
    EXPECT_EQ(ds->fieldCount(), 6);  // the new column, and the calculated one
    EXPECT_EQ(ds->recordCount(), Linhas);
}

TEST_F(FetchOnDemandTest, TheConnectionClosingUnderAPartlyReadDatasetIsAnErrorNotAShortList)
{
    auto ds = dataset(Primeiras);
    ds->open();
    conn().close();
    ds->setRecNo(Primeiras);
    EXPECT_THROW(ds->next(), db::DbError);
    EXPECT_FALSE(ds->active());
}

TEST_F(FetchOnDemandTest, AnErrorWhileReadingLaterClosesTheDatasetAsAFailedOpenWould)
{
    const QString sql = QStringLiteral("SELECT ID, NOME, VALOR, OBS, 1000 / (ID - 700) AS Q FROM TDS_MUITOS ORDER BY ID");
    auto inteiro = dataset(0, sql);
    EXPECT_THROW(inteiro->open(), db::DbError);
    EXPECT_FALSE(inteiro->active());

    auto ds = dataset(Primeiras, sql);
    ds->open();
    ASSERT_TRUE(ds->active());
    int vistos = 0;
    try {
        for (ds->first(); !ds->eof(); ds->next())
            ++vistos;
        ADD_FAILURE() << "the walk ended without the error";
    } catch (const db::DbError &) {
    }
    EXPECT_FALSE(ds->active());
    EXPECT_LT(vistos, 700);
    // the connection goes on
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM TDS_MUITOS")).rows[0][0].toInt(), Linhas);
    // and so does the dataset, opened again on a sound statement
    ds->setCommandText(QStringLiteral("SELECT * FROM TDS_MUITOS ORDER BY ID"));
    ds->open();
    EXPECT_EQ(ds->recordCount(), Linhas);
}

TEST_F(FetchOnDemandTest, InsideATransactionTheQueryIsReadWholeAndSeesItsWrites)
{
    conn().startTransaction();
    conn().execute(QStringLiteral("INSERT INTO TDS_MUITOS (ID, NOME) VALUES (3000, 'NA TRANSACAO')"));
    auto ds = dataset(Primeiras);
    ds->open();
    EXPECT_TRUE(ds->allFetched());
    EXPECT_EQ(ds->recordCount(), Linhas + 1);
    conn().rollback();
}

// The connection's statement observer sees the held cursor's statement once, as it opens
// (the rows read later are no new statement), as it sees a whole read's.
TEST_F(FetchOnDemandTest, TheStatementObserverSeesTheHeldCursorOpen)
{
    QStringList vistos;
    conn().setAoExecutar([&](const QString &sql) { vistos << sql; });
    auto ds = dataset(Primeiras);
    ds->open();
    ASSERT_FALSE(ds->allFetched());
    EXPECT_EQ(vistos, QStringList{ds->commandText()});
    ds->setRecNo(Primeiras);
    ds->next();
    ds->fetchAll();
    EXPECT_EQ(vistos.size(), 1);
    auto inteiro = dataset(0);
    inteiro->open();
    conn().setAoExecutar(nullptr);
    EXPECT_EQ(vistos, (QStringList{ds->commandText(), inteiro->commandText()}));
}

// A join's two columns of one name (the header's and the employee's admission) are two
// fields of the dataset; the server still counts the query's rows for a label.
TEST_F(FetchOnDemandTest, TheServerCountsAQueryWhoseColumnsShareAName)
{
    auto ds = dataset(Primeiras, QStringLiteral("SELECT A.*, B.NOME FROM TDS_MUITOS A JOIN TDS_MUITOS B ON B.ID = A.ID "
                                                "WHERE A.ID > :DESDE ORDER BY A.ID"));
    ds->paramByName(QStringLiteral("DESDE")).setAsInteger(100);
    ds->open();
    EXPECT_EQ(ds->queryRecordCount(), Linhas - 100);
    EXPECT_FALSE(ds->allFetched());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME_1")).asString(), ds->fieldByName(QStringLiteral("NOME")).asString());
}

// The server counts a query's rows for a label without sorting them first: the order that
// ends the statement is left out of the count, unless it decides which rows come (FIRST,
// ROWS, OFFSET/FETCH), belongs to a part of the statement, or is named by a PLAN. Whatever
// the text, the count is the rows a whole read gives.
TEST_F(FetchOnDemandTest, TheServerCountsWithoutSortingUnlessTheOrderDecidesTheRows)
{
    const struct {
        const char *sql;
        bool contagemOrdena;  // the count's plan still sorts
    } casos[] = {
        {"SELECT * FROM TDS_MUITOS WHERE ID > :DESDE ORDER BY NOME DESC, VALOR", false},
        {"SELECT * FROM TDS_MUITOS /* order by ID */ WHERE NOME <> 'ORDER BY' AND ID > :DESDE\n"
         "-- order by ID\nORDER BY NOME", false},
        {"SELECT A.*, (SELECT FIRST 1 B.NOME FROM TDS_MUITOS B WHERE B.ID > A.ID ORDER BY B.ID) AS SEGUINTE "
         "FROM TDS_MUITOS A WHERE A.ID > :DESDE ORDER BY A.NOME", false},
        {"SELECT * FROM TDS_MUITOS WHERE ID > :DESDE UNION ALL SELECT * FROM TDS_MUITOS WHERE ID < 10 ORDER BY 2", false},
        {"SELECT FIRST 100 * FROM TDS_MUITOS WHERE ID > :DESDE ORDER BY NOME", true},
        {"SELECT * FROM TDS_MUITOS WHERE ID > :DESDE ORDER BY NOME ROWS 40 TO 900", true},
        {"SELECT * FROM TDS_MUITOS WHERE ID > :DESDE ORDER BY NOME OFFSET 5 ROWS FETCH NEXT 700 ROWS ONLY", true},
        {"SELECT * FROM TDS_MUITOS WHERE ID > :DESDE PLAN SORT (TDS_MUITOS NATURAL) ORDER BY NOME", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        const auto aberto = [&](int primeiras) {
            auto ds = dataset(primeiras, QString::fromLatin1(c.sql));
            ds->setQueryOrder(QString());
            ds->paramByName(QStringLiteral("DESDE")).setAsInteger(100);
            ds->open();
            return ds;
        };
        auto inteiro = aberto(0);
        auto ds = aberto(Primeiras);
        ASSERT_FALSE(ds->allFetched());
        QString contagem;
        conn().setAoExecutar([&](const QString &sql) { contagem = sql; });
        EXPECT_EQ(ds->queryRecordCount(), inteiro->recordCount());
        conn().setAoExecutar(nullptr);
        ASSERT_TRUE(contagem.startsWith(QLatin1String("SELECT COUNT(*) FROM ("))) << contagem.toStdString();
        const QString plano = conn().plano(contagem);
        EXPECT_EQ(plano.contains(QLatin1String("-> Sort")), c.contagemOrdena) << plano.toStdString();
        EXPECT_FALSE(ds->allFetched());
    }
}

// The order set for a query is that query's: another text, which may order its rows
// otherwise, is not taken as ordered (its index reads every row and sorts them).
TEST_F(FetchOnDemandTest, AnotherCommandTextForgetsTheQueryOrder)
{
    auto ds = dataset(Primeiras);
    ds->setIndexFieldNames(QStringLiteral("ID"));
    ds->open();
    EXPECT_FALSE(ds->allFetched()) << "the index follows the query's order";
    ds->close();
    ds->setCommandText(QStringLiteral("SELECT * FROM TDS_MUITOS ORDER BY NOME DESC"));
    ds->open();
    EXPECT_TRUE(ds->allFetched());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    ds->last();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID")).asInteger(), Linhas);
    EXPECT_EQ(ds->queryOrder(), QString());
    // the order set again for the ordered text, which is set again unchanged: kept
    ds->close();
    const QString porId = QStringLiteral("SELECT * FROM TDS_MUITOS ORDER BY ID");
    ds->setCommandText(porId);
    ds->setQueryOrder(QStringLiteral("ID"));
    ds->setCommandText(porId);
    ds->open();
    EXPECT_FALSE(ds->allFetched());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID")).asInteger(), 1);
}

TEST_F(FetchOnDemandTest, AGridShowsTheFirstRowsAndGetsMoreAsItScrolls)
{
    auto ds = dataset(Primeiras);
    ds->open();
    DataSource fonte(ds.get());
    EXPECT_EQ(fonte.rowCount(), Primeiras);
    EXPECT_TRUE(fonte.canFetchMore(QModelIndex()));
    std::vector<std::pair<int, int>> inseridas;
    int reiniciado = 0;
    QObject::connect(&fonte, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int de, int ate) {
        inseridas.emplace_back(de, ate);
    });
    QObject::connect(&fonte, &QAbstractItemModel::modelReset, [&] { ++reiniciado; });
    fonte.fetchMore(QModelIndex());
    ASSERT_EQ(inseridas.size(), 1u);
    EXPECT_EQ(reiniciado, 0);  // the views keep their place
    EXPECT_EQ(inseridas[0].first, Primeiras);
    EXPECT_EQ(fonte.rowCount(), inseridas[0].second + 1);
    EXPECT_EQ(fonte.data(fonte.index(Primeiras, 0)).toString(), QStringLiteral("51"));
    // a walk by code shows its rows too
    ds->last();
    EXPECT_EQ(fonte.rowCount(), Linhas);
    EXPECT_FALSE(fonte.canFetchMore(QModelIndex()));
    EXPECT_EQ(fonte.currentRow(), Linhas - 1);
}

} // namespace
