// A result of many rows is kept packed (a few bytes a value): what the dataset reads,
// searches, orders, filters, edits and writes must be exactly what it would with the rows
// as read.
#include "DataSetFixture.h"

#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/PackedRow.h"

#include <QDateTime>

#include <limits>

using namespace zuzaz;

namespace {

// Same type, same value, same null-ness (a null text is not an empty one).
void expectIdentical(const QVariant &got, const QVariant &want, const QString &where)
{
    ASSERT_EQ(got.metaType(), want.metaType()) << where.toStdString();
    EXPECT_EQ(got, want) << where.toStdString();
    EXPECT_EQ(got.isNull(), want.isNull()) << where.toStdString();
    if (want.metaType() == QMetaType::fromType<QString>()) {
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull()) << where.toStdString();
    }
    if (want.metaType() == QMetaType::fromType<QByteArray>()) {
        EXPECT_EQ(got.toByteArray().isNull(), want.toByteArray().isNull()) << where.toStdString();
    }
}

TEST(PackedRowTest, EveryValueARowReadHoldsComesBackIdentical)
{
    const std::vector<QVariant> values = {
        QVariant(),
        QVariant(qlonglong(0)),
        QVariant(qlonglong(-128)),
        QVariant(qlonglong(300)),
        QVariant(qlonglong(-70000)),
        QVariant(qlonglong(5000000000LL)),
        QVariant(qlonglong(std::numeric_limits<qint64>::min())),
        QVariant::fromValue(Currency::fromRaw(12345)),
        QVariant::fromValue(Currency::fromRaw(-99999999999LL)),
        QVariant::fromValue(Currency()),
        QVariant(3.25),
        QVariant(true),
        QVariant(false),
        QVariant(QDate(2026, 12, 31)),
        QVariant(QDate()),
        QVariant(QTime(23, 59, 58, 999)),
        QVariant(QTime()),
        QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 30))),
        QVariant(QDateTime()),
        QVariant(QString()),
        QVariant(QString(0, Qt::Uninitialized)),
        QVariant(QStringLiteral("JOSÉ DA SILVA      ")),
        QVariant(QStringLiteral("     ")),
        QVariant(QStringLiteral("  leading")),
        QVariant(QStringLiteral("Ωmega ✓ \U0001F600  ")),
        QVariant(QByteArray()),
        QVariant(QByteArray(0, Qt::Uninitialized)),
        QVariant(QByteArray("\x00\x01\xff", 3)),
        QVariant(QString(300, QLatin1Char('x'))),
    };
    PackedRow row;
    ASSERT_TRUE(row.pack(values, values.size()));
    ASSERT_EQ(row.count(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        expectIdentical(row.at(i), values[i], QStringLiteral("value %1").arg(i));
    std::vector<QVariant> all;
    row.unpackInto(all);
    ASSERT_EQ(all.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        expectIdentical(all[i], values[i], QStringLiteral("unpacked %1").arg(i));
    const PackedRow copy(row);
    expectIdentical(copy.at(21), values[21], QStringLiteral("copy"));
    EXPECT_LT(row.bytes(), values.size() * sizeof(QVariant));
}

TEST(PackedRowTest, ARowWithAValueOfAnotherKindOrTooBigStaysUnpacked)
{
    PackedRow row;
    EXPECT_FALSE(row.pack({QVariant(1), QVariant(QVariantList{1, 2})}, 2));
    EXPECT_TRUE(row.empty());
    EXPECT_FALSE(row.pack({QVariant(QDateTime(QDate(2026, 1, 1), QTime(1, 0), Qt::UTC))}, 1));
    // the table of positions holds 16 bits: a row past 64 KB is kept as it is
    EXPECT_FALSE(row.pack({QVariant(QByteArray(70000, 'a')), QVariant(qlonglong(1))}, 2));
    EXPECT_TRUE(row.empty());
}

class LargeResultTest : public test::DataSetTest {
protected:
    static constexpr int Rows = 1200;

    void SetUp() override
    {
        createEmployees();
        conn().execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO TDS_FUNC (CODIGO, EMP, NOME, SETOR, ADMISSAO, SALARIO, CODAFT, IMPRIM, OBS) VALUES (:I, 1, "
            "IIF(MOD(:I, 7) = 0, NULL, 'FUNCIONÁRIO ' || :I), IIF(MOD(:I, 2) = 0, '001001', '002001'), "
            "DATEADD(:I DAY TO DATE '2000-01-01'), :I * 10.1234, MOD(:I, 3), IIF(MOD(:I, 5) = 0, '', 'S'), "
            "IIF(MOD(:I, 11) = 0, 'obs ' || :I, NULL)); I = I + 1; END END")
                           .arg(Rows + 5));
    }
    std::unique_ptr<ClientDataSet> employees()
    {
        auto ds = std::make_unique<ClientDataSet>(QStringLiteral("CDS_Funcionarios"));
        ds->setConnection(&conn());
        ds->setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC ORDER BY EMP, CODIGO"));
        ds->setKeyFields(QStringLiteral("CODIGO;EMP"));
        return ds;
    }
    QVariant stored(const QString &column, int codigo)
    {
        const auto r = conn().execute(QStringLiteral("SELECT %1 FROM TDS_FUNC WHERE CODIGO = ? AND EMP = 1").arg(column),
                                      {codigo});
        return r.rows.empty() ? QVariant(QStringLiteral("<no row>")) : r.rows[0][0];
    }
};

TEST_F(LargeResultTest, EveryValueReadsAsTheDatabaseGaveIt)
{
    auto ds = employees();
    ds->open();
    const auto direct = conn().execute(QStringLiteral("SELECT * FROM TDS_FUNC ORDER BY EMP, CODIGO"));
    ASSERT_EQ(ds->recordCount(), int(direct.rows.size()));
    int row = 0;
    for (ds->first(); !ds->eof(); ds->next(), ++row)
        for (int c = 0; c < ds->fieldCount(); ++c) {
            expectIdentical(ds->field(c).value(), direct.rows[size_t(row)][size_t(c)],
                            QStringLiteral("row %1 column %2").arg(row).arg(c));
            expectIdentical(ds->valueAt(row, c), direct.rows[size_t(row)][size_t(c)],
                            QStringLiteral("grid row %1 column %2").arg(row).arg(c));
        }
}

TEST_F(LargeResultTest, OrderSearchFilterAndTotalsOverPackedRows)
{
    auto ds = employees();
    ds->open();
    EXPECT_EQ(ds->sum(QStringLiteral("SALARIO")),
              Currency::fromVariant(conn().execute(QStringLiteral("SELECT SUM(SALARIO) FROM TDS_FUNC")).rows[0][0]).value());
    EXPECT_EQ(ds->max(QStringLiteral("CODIGO")).toInt(), Rows + 4);

    // ties keep the query's order
    ds->addIndex(QStringLiteral("porSetor"), QStringLiteral("SETOR;CODAFT;SALARIO"), QStringLiteral("CODAFT"));
    ds->setIndexName(QStringLiteral("porSetor"));
    const auto ordered = conn().execute(QStringLiteral(
        "SELECT CODIGO FROM TDS_FUNC ORDER BY SETOR, CODAFT DESC, SALARIO, EMP, CODIGO"));
    QStringList want;
    for (const auto &r : ordered.rows)
        want << r[0].toString();
    EXPECT_EQ(column(*ds, QStringLiteral("CODIGO")), want);

    ds->setIndexFieldNames(QStringLiteral("CODIGO;EMP"));
    ASSERT_TRUE(ds->findKey({778, 1}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).asString(), QString::fromUtf8("FUNCIONÁRIO 778"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OBS")).isNull());
    ASSERT_TRUE(ds->findKey({777, 1}));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("NOME")).isNull());
    ASSERT_TRUE(ds->locate(QStringLiteral("NOME"), {QString::fromUtf8("FUNCIONÁRIO 1002")}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1002);
    EXPECT_EQ(ds->lookup(QStringLiteral("CODIGO;EMP"), {500, 1}, QStringLiteral("SETOR")).toString(), QStringLiteral("001001"));

    ds->setFilter(QStringLiteral("SETOR = '002001' and CODAFT = 2 and NOME like 'FUNC%'"));
    ds->setFiltered(true);
    const int filtered = conn()
                             .execute(QStringLiteral("SELECT COUNT(*) FROM TDS_FUNC WHERE SETOR = '002001' AND CODAFT = 2 "
                                                     "AND NOME LIKE 'FUNC%'"))
                             .rows[0][0]
                             .toInt();
    EXPECT_EQ(ds->recordCount(), filtered);
    ds->setFiltered(false);
}

TEST_F(LargeResultTest, EditsAndDeletesOfPackedRowsAreWrittenAndRevertedAsReadRows)
{
    auto ds = employees();
    ds->open();
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {900}));
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO NOME"));
    ds->post();
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {901}));
    ds->deleteRecord();
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {902}));
    ds->edit();
    ds->fieldByName(QStringLiteral("SALARIO")).setAsCurrency(Currency::fromInt(1));
    ds->post();
    ds->revertRecord();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SALARIO")).asCurrency(), Currency::fromRaw(91313068));
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 900).toString(), QStringLiteral("NOVO NOME"));
    EXPECT_EQ(stored(QStringLiteral("NOME"), 901).toString(), QStringLiteral("<no row>"));
    EXPECT_EQ(Currency::fromVariant(stored(QStringLiteral("SALARIO"), 902)).value(), Currency::fromRaw(91313068));
    // the row whose name only was changed keeps its other values
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {900}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ADMISSAO")).asDate(), QDate(2000, 1, 1).addDays(900));

    ds->refresh();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 900);
    EXPECT_EQ(ds->recordCount(), Rows + 4 - 5);  // codes 10 to Rows + 4 and the fixture's five, less the one deleted
}

TEST_F(LargeResultTest, CalculatedAndLookupFieldsOfPackedRows)
{
    ClientDataSet setores(QStringLiteral("CDS_Setor"));
    setores.setConnection(&conn());
    setores.setCommandText(QStringLiteral("SELECT * FROM TDS_SETOR"));
    setores.open();
    auto ds = employees();
    ds->addLookupField(QStringLiteral("NOMESETOR"), FieldType::String, 40, QStringLiteral("SETOR"), &setores,
                       QStringLiteral("CODIGO"), QStringLiteral("NOMESETOR"));
    ds->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Integer);
    ds->onCalcFields = [](ClientDataSet &d) {
        d.fieldByName(QStringLiteral("DOBRO")).setAsInteger(d.fieldByName(QStringLiteral("CODIGO")).asInteger() * 2);
    };
    ds->open();
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {1100}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOMESETOR")).asString(), QString::fromUtf8("ADMINISTRAÇÃO"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DOBRO")).asInteger(), 2200);
    ds->edit();
    ds->fieldByName(QStringLiteral("SETOR")).setAsString(QStringLiteral("002001"));
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(5000);
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOMESETOR")).asString(), QString::fromUtf8("SAÚDE"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DOBRO")).asInteger(), 10000);
    ds->setFilter(QStringLiteral("DOBRO > 2390"));
    ds->setFiltered(true);
    EXPECT_EQ(column(*ds, QStringLiteral("CODIGO")), (QStringList{"5000", "1196", "1197", "1198", "1199", "1200", "1201",
                                                                  "1202", "1203", "1204"}));
}

} // namespace
