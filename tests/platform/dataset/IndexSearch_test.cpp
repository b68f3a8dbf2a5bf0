#include "DataSetFixture.h"

#include "platform/dataset/ClientDataSet.h"

using namespace zuzaz;

namespace {

class IndexSearchTest : public test::DataSetTest {
protected:
    void SetUp() override
    {
        createEmployees();
        ds.setConnection(&conn());
        ds.setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC"));
        ds.open();
    }
    ClientDataSet ds{QStringLiteral("CDS_Funcionarios")};
};

TEST_F(IndexSearchTest, IndexFieldNamesOrderTheRowsAndKeepTheCurrentOne)
{
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);  // still on CARLOS
    // Accented names sort with their letter, as people read them.
    EXPECT_EQ(column(ds, QStringLiteral("NOME")),
              (QStringList{"ÁLVARO", "ANA MARIA", "BRUNO D'ÁVILA", "CARLOS", "DANIELA"}));
    ds.setIndexFieldNames(QStringLiteral("EMP;SETOR;NOME"));
    EXPECT_EQ(column(ds, QStringLiteral("CODIGO")), (QStringList{"4", "1", "2", "3", "5"}));
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("EMP;SETOR;NOME"));
    ds.setIndexFieldNames(QString());
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_THROW(ds.setIndexFieldNames(QStringLiteral("NAO_EXISTE")), DataSetError);
    EXPECT_EQ(ds.indexFieldNames(), QString());
    ds.first();
}

TEST_F(IndexSearchTest, NamedIndexWithDescendingFields)
{
    ds.addIndex(QStringLiteral("PorSetorSalario"), QStringLiteral("SETOR;SALARIO"), QStringLiteral("SALARIO"));
    ds.setIndexName(QStringLiteral("PorSetorSalario"));
    EXPECT_EQ(column(ds, QStringLiteral("CODIGO")), (QStringList{"4", "1", "2", "5", "3"}));
    ds.addIndex(QStringLiteral("NomeDesc"), QStringLiteral("NOME"), QStringLiteral("NOME"));
    ds.setIndexName(QStringLiteral("NomeDesc"));
    EXPECT_EQ(column(ds, QStringLiteral("NOME")).first(), QStringLiteral("DANIELA"));
    EXPECT_TRUE(ds.findKey({QStringLiteral("BRUNO D'ÁVILA")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_THROW(ds.setIndexName(QStringLiteral("Nenhum")), DataSetError);
}

TEST_F(IndexSearchTest, FindKeyAndFindNearestOnTheIndexFields)
{
    EXPECT_THROW(ds.findKey({1}), DataSetError);  // no index
    ds.setIndexFieldNames(QStringLiteral("EMP;CODIGO"));
    EXPECT_TRUE(ds.findKey({1, 3}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("CARLOS"));
    EXPECT_TRUE(ds.findKey({QStringLiteral("2")}));  // text for an integer key, first field only
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);
    ds.first();
    EXPECT_FALSE(ds.findKey({1, 99}));
    EXPECT_EQ(ds.recNo(), 1);  // stays where it was
    EXPECT_FALSE(ds.findKey({QStringLiteral("x")}));

    ds.setIndexFieldNames(QStringLiteral("NOME"));
    ds.findNearest({QStringLiteral("B")});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNO D'ÁVILA"));
    ds.findNearest({QStringLiteral("CZ")});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DANIELA"));
    ds.findNearest({QStringLiteral("ZZZ")});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DANIELA"));

    ds.setIndexFieldNames(QStringLiteral("ADMISSAO"));
    ds.findNearest({QStringLiteral("01/01/2021")});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    // CHAR keys match without their padding.
    ds.setIndexFieldNames(QStringLiteral("SETOR;CODIGO"));
    EXPECT_TRUE(ds.findKey({QStringLiteral("002001")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
}

TEST_F(IndexSearchTest, LocateOnSeveralFieldsWithOptions)
{
    struct Case {
        const char *name;
        const char *fields;
        QVariantList values;
        LocateOptions options;
        int codigo;  // 0: not found
    };
    const Case cases[] = {
        {"exact", "NOME", {QStringLiteral("CARLOS")}, {}, 3},
        {"two fields", "EMP;SETOR", {1, QStringLiteral("001002")}, {}, 2},
        {"number as text", "CODIGO;EMP", {QStringLiteral("5"), QStringLiteral("2")}, {}, 5},
        {"case differs", "NOME", {QStringLiteral("carlos")}, {}, 0},
        {"case insensitive", "NOME", {QStringLiteral("carlos")}, {true, false}, 3},
        {"partial", "NOME", {QStringLiteral("BRU")}, {false, true}, 2},
        {"partial without case", "NOME", {QStringLiteral("dan")}, {true, true}, 5},
        {"partial is not a contains", "NOME", {QStringLiteral("ARIA")}, {false, true}, 0},
        {"money", "SALARIO", {QStringLiteral("1234,5678")}, {}, 5},
        {"date", "ADMISSAO", {QDate(2019, 10, 10)}, {}, 3},
        {"null", "IMPRIM", {QVariant()}, {}, 4},
        {"unreadable value", "CODIGO", {QStringLiteral("abc")}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ds.last();
        const bool found = ds.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.codigo != 0);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), c.codigo != 0 ? c.codigo : 5);
    }
    EXPECT_EQ(ds.lookup(QStringLiteral("CODIGO;EMP"), {2, 1}, QStringLiteral("NOME")).toString(),
              QStringLiteral("BRUNO D'ÁVILA"));
    EXPECT_FALSE(ds.lookup(QStringLiteral("CODIGO"), {99}, QStringLiteral("NOME")).isValid());
    EXPECT_THROW(ds.locate(QStringLiteral("NAO_EXISTE"), {1}), DataSetError);
}

// Under an index that leads with searched fields the search looks only where the index
// holds their values: it still finds the first matching row in the index's order, as a walk
// of every row does, and a row moved by an edit is found at its new place.
TEST_F(IndexSearchTest, LocateAndLookupUnderAnIndexFindTheFirstRowInItsOrder)
{
    ds.addIndex(QStringLiteral("SetorDesc"), QStringLiteral("SETOR;NOME"), QStringLiteral("SETOR;NOME"));
    ds.addIndex(QStringLiteral("NomeSemCaixa"), QStringLiteral("NOME"), QString(), QStringLiteral("NOME"));
    struct Indice {
        const char *fields, *name;
    };
    const Indice indices[] = {{"", ""}, {"NOME", ""}, {"EMP;SETOR;NOME", ""}, {"SETOR;EMP", ""},
                              {"IMPRIM;CODIGO", ""}, {"", "SetorDesc"}, {"", "NomeSemCaixa"}};
    struct Case {
        const char *fields;
        QVariantList values;
        int codigo[7];  // per index above; 0: not found
    };
    const Case cases[] = {
        {"EMP", {1}, {1, 4, 4, 1, 4, 3, 4}},
        {"SETOR", {QStringLiteral("001002")}, {2, 2, 2, 2, 2, 5, 2}},
        {"EMP;SETOR", {1, QStringLiteral("001001")}, {1, 4, 4, 1, 4, 1, 4}},
        {"SETOR;EMP", {QStringLiteral("001002"), 2}, {5, 5, 5, 5, 5, 5, 5}},
        {"NOME", {QStringLiteral("carlos")}, {0, 0, 0, 0, 0, 0, 0}},
        {"NOME", {QStringLiteral("ALVARO")}, {0, 0, 0, 0, 0, 0, 0}},
        {"NOME", {QStringLiteral("ÁLVARO")}, {4, 4, 4, 4, 4, 4, 4}},
        {"IMPRIM", {QVariant()}, {4, 4, 4, 4, 4, 4, 4}},
        {"IMPRIM;EMP", {QStringLiteral("S"), 2}, {5, 5, 5, 5, 5, 5, 5}},
        {"CODIGO;EMP", {5, 1}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(indices); ++i) {
        if (*indices[i].name)
            ds.setIndexName(QString::fromLatin1(indices[i].name));
        else
            ds.setIndexFieldNames(QString::fromLatin1(indices[i].fields));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(indices[i].fields) + indices[i].name + " / " + c.fields);
            const QVariant achado = ds.lookup(QString::fromLatin1(c.fields), c.values, QStringLiteral("CODIGO"));
            EXPECT_EQ(achado.isValid() ? achado.toInt() : 0, c.codigo[i]);
            ds.first();
            ds.next();
            const int antes = int(ds.fieldByName(QStringLiteral("CODIGO")).asInteger());
            EXPECT_EQ(ds.locate(QString::fromLatin1(c.fields), c.values), c.codigo[i] != 0);
            EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), c.codigo[i] != 0 ? c.codigo[i] : antes);
        }
    }

    ds.setIndexFieldNames(QStringLiteral("NOME"));
    ASSERT_TRUE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("CARLOS")}));
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("AARON"));
    // while it is edited the row keeps its place and its stored values
    EXPECT_EQ(ds.lookup(QStringLiteral("NOME"), {QStringLiteral("CARLOS")}, QStringLiteral("CODIGO")).toInt(), 3);
    ds.post();
    EXPECT_FALSE(ds.lookup(QStringLiteral("NOME"), {QStringLiteral("CARLOS")}, QStringLiteral("CODIGO")).isValid());
    ds.last();
    ASSERT_TRUE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("AARON")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    EXPECT_EQ(ds.recNo(), 1);
    ds.cancelUpdates();
}

TEST_F(IndexSearchTest, LocateRespectsTheFilter)
{
    ds.setFilter(QStringLiteral("EMP = 2"));
    ds.setFiltered(true);
    EXPECT_FALSE(ds.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_TRUE(ds.locate(QStringLiteral("CODIGO"), {5}));
}

} // namespace
