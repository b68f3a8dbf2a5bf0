#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QStringList names(ClientDataSet &ds, const QString &field)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(field).asString();
    return out;
}

TEST(InMemoryDataSet, ClientDatabaseListIndexedByName)
{
    ClientDataSet bases(QStringLiteral("CDS_Bases"));
    bases.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60, true);
    bases.addFieldDef(QStringLiteral("CAMINHO"), FieldType::String, 255);
    bases.createDataSet();
    EXPECT_TRUE(bases.active());
    EXPECT_TRUE(bases.isEmpty());
    bases.setIndexFieldNames(QStringLiteral("NOME"));
    for (const char *n : {"PREFEITURA DE SÃO JOSÉ", "CÂMARA MUNICIPAL", "ASSOCIAÇÃO", "BANCO"}) {
        bases.append();
        bases.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(n));
        bases.fieldByName(QStringLiteral("CAMINHO")).setAsString(QStringLiteral("C:\\ZUZAZ\\") + QString::fromUtf8(n).left(3));
        bases.post();
    }
    EXPECT_EQ(names(bases, QStringLiteral("NOME")),
              (QStringList{"ASSOCIAÇÃO", "BANCO", "CÂMARA MUNICIPAL", "PREFEITURA DE SÃO JOSÉ"}));
    EXPECT_TRUE(bases.findKey({QStringLiteral("CÂMARA MUNICIPAL")}));
    EXPECT_EQ(bases.fieldByName(QStringLiteral("CAMINHO")).asString(), QStringLiteral("C:\\ZUZAZ\\CÂM"));
    bases.append();
    EXPECT_THROW(bases.post(), DataSetError);  // NOME is required
    bases.cancel();
    EXPECT_EQ(bases.applyUpdates(0), 0);  // nothing behind it: changes are simply accepted
    EXPECT_EQ(bases.changeCount(), 0);
    bases.emptyDataSet();
    EXPECT_EQ(bases.recordCount(), 0);
    bases.close();
    bases.open();  // reopens empty with the same fields
    EXPECT_EQ(bases.fieldNames(), (QStringList{"NOME", "CAMINHO"}));
}

TEST(InMemoryDataSet, CalculatedFieldsAndExactSums)
{
    ClientDataSet ferias(QStringLiteral("CDS_RdeFerias"));
    ferias.addFieldDef(QStringLiteral("COD"), FieldType::FixedChar, 3);
    ferias.addFieldDef(QStringLiteral("VL01"), FieldType::Currency, 2);
    ferias.addFieldDef(QStringLiteral("VL02"), FieldType::Currency, 2);
    ferias.addCalculatedField(QStringLiteral("VLTOT"), FieldType::Currency);
    ferias.onCalcFields = [](ClientDataSet &d) {
        d.fieldByName(QStringLiteral("VLTOT")).setAsCurrency(d.fieldByName(QStringLiteral("VL01")).asCurrency()
                                                             + d.fieldByName(QStringLiteral("VL02")).asCurrency());
    };
    ferias.createDataSet();
    // A thousand items of 0,10 and 0,01: a double would drift, the sum must not.
    for (int i = 0; i < 1000; ++i) {
        ferias.append();
        ferias.fieldByName(QStringLiteral("COD")).setAsString(i % 2 ? QStringLiteral("101") : QStringLiteral("501"));
        ferias.fieldByName(QStringLiteral("VL01")).setAsString(QStringLiteral("0,10"));
        ferias.fieldByName(QStringLiteral("VL02")).setAsFloat(0.01);
        EXPECT_EQ(ferias.fieldByName(QStringLiteral("VLTOT")).asCurrency(), *Currency::parse(QStringLiteral("0.11")));
        ferias.post();
    }
    EXPECT_EQ(ferias.sum(QStringLiteral("VL01")), Currency::fromInt(100));
    EXPECT_EQ(ferias.sum(QStringLiteral("VLTOT")), Currency::fromInt(110));
    EXPECT_EQ(ferias.count(), 1000);
    ferias.setFilter(QStringLiteral("COD < '500'"));
    ferias.setFiltered(true);
    EXPECT_EQ(ferias.count(), 500);
    EXPECT_EQ(ferias.sum(QStringLiteral("VLTOT")), Currency::fromInt(55));
    // A calculated field can be filtered on, and cannot be set outside the calculation.
    ferias.setFilter(QStringLiteral("VLTOT > 0.1"));
    EXPECT_EQ(ferias.count(), 1000);
    ferias.first();
    ferias.edit();
    EXPECT_THROW(ferias.fieldByName(QStringLiteral("VLTOT")).setAsInteger(1), DataSetError);
    ferias.fieldByName(QStringLiteral("VL01")).setAsInteger(1);
    EXPECT_EQ(ferias.fieldByName(QStringLiteral("VLTOT")).asString(), QStringLiteral("1,01"));
    ferias.post();
    EXPECT_EQ(ferias.fieldByName(QStringLiteral("VLTOT")).displayText(), QStringLiteral("1,01"));
    EXPECT_EQ(ferias.max(QStringLiteral("VL01")).value<Currency>(), Currency::fromInt(1));
}

TEST(InMemoryDataSet, LookupFieldShowsTheDescriptionOfACode)
{
    ClientDataSet grupos(QStringLiteral("CDS_Grupos"));
    grupos.addFieldDef(QStringLiteral("CODIGO"), FieldType::FixedChar, 2);
    grupos.addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 30);
    grupos.createDataSet();
    for (const auto &[c, d] : {std::pair{"01", "ADMINISTRATIVO"}, std::pair{"02", "OPERACIONAL"}}) {
        grupos.append();
        grupos.fieldByName(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(c));
        grupos.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromLatin1(d));
        grupos.post();
    }
    ClientDataSet cargos(QStringLiteral("CDS_Cargos"));
    cargos.addFieldDef(QStringLiteral("GRUPO"), FieldType::FixedChar, 2);
    cargos.addLookupField(QStringLiteral("NOMGRU"), FieldType::String, 30, QStringLiteral("GRUPO"), &grupos,
                          QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    cargos.createDataSet();
    cargos.append();
    cargos.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("02"));
    EXPECT_EQ(cargos.fieldByName(QStringLiteral("NOMGRU")).asString(), QStringLiteral("OPERACIONAL"));
    cargos.post();
    cargos.append();
    cargos.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("09"));
    cargos.post();
    EXPECT_TRUE(cargos.fieldByName(QStringLiteral("NOMGRU")).isNull());
    cargos.first();
    EXPECT_EQ(cargos.fieldByName(QStringLiteral("NOMGRU")).displayText(), QStringLiteral("OPERACIONAL"));
    // The lookup does not move the looked-up dataset.
    EXPECT_EQ(grupos.recNo(), 2);
}

TEST(InMemoryDataSet, LookupFieldFollowsItsKeyWhateverElseIsSet)
{
    ClientDataSet grupos(QStringLiteral("CDS_Grupos"));
    grupos.addFieldDef(QStringLiteral("CODIGO"), FieldType::FixedChar, 2);
    grupos.addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 30);
    grupos.createDataSet();
    for (const auto &[c, d] : {std::pair{"01", "ADMINISTRATIVO"}, std::pair{"02", "OPERACIONAL"}}) {
        grupos.append();
        grupos.fieldByName(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(c));
        grupos.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromLatin1(d));
        grupos.post();
    }
    ClientDataSet cargos(QStringLiteral("CDS_Cargos"));
    cargos.addFieldDef(QStringLiteral("GRUPO"), FieldType::FixedChar, 2);
    cargos.addFieldDef(QStringLiteral("NOME"), FieldType::String, 30);
    cargos.addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency, 2);
    cargos.addLookupField(QStringLiteral("NOMGRU"), FieldType::String, 30, QStringLiteral("grupo"), &grupos,
                          QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    cargos.createDataSet();
    const auto descricao = [&] { return cargos.fieldByName(QStringLiteral("NOMGRU")).asString(); };

    cargos.append();
    cargos.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ESCRITURARIO"));
    EXPECT_TRUE(cargos.fieldByName(QStringLiteral("NOMGRU")).isNull());
    cargos.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("02"));
    EXPECT_EQ(descricao(), QStringLiteral("OPERACIONAL"));
    cargos.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("AUXILIAR"));
    cargos.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(Currency::fromInt(1500));
    EXPECT_EQ(descricao(), QStringLiteral("OPERACIONAL"));
    cargos.post();
    EXPECT_EQ(descricao(), QStringLiteral("OPERACIONAL"));

    cargos.edit();
    cargos.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("01"));
    EXPECT_EQ(descricao(), QStringLiteral("ADMINISTRATIVO"));
    cargos.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(Currency::fromInt(1600));
    EXPECT_EQ(descricao(), QStringLiteral("ADMINISTRATIVO"));
    cargos.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("09"));
    EXPECT_TRUE(cargos.fieldByName(QStringLiteral("NOMGRU")).isNull());
    cargos.cancel();
    EXPECT_EQ(descricao(), QStringLiteral("OPERACIONAL"));
}

TEST(InMemoryDataSet, DisplayFormatsAndTextConversions)
{
    ClientDataSet ds(QStringLiteral("CDS_Ficha"));
    ds.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency, 2);
    ds.addFieldDef(QStringLiteral("TAXA"), FieldType::Float);
    ds.addFieldDef(QStringLiteral("DATA"), FieldType::Date);
    ds.addFieldDef(QStringLiteral("HORA"), FieldType::DateTime);
    ds.addFieldDef(QStringLiteral("QTD"), FieldType::Integer);
    ds.addFieldDef(QStringLiteral("SIGLA"), FieldType::FixedChar, 2);
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("-1234567,891"));
    ds.fieldByName(QStringLiteral("TAXA")).setAsString(QStringLiteral("7,5"));
    ds.fieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("29/02/2024"));
    ds.fieldByName(QStringLiteral("HORA")).setAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 5, 0)));
    ds.fieldByName(QStringLiteral("QTD")).setAsString(QStringLiteral(" 12 "));
    ds.fieldByName(QStringLiteral("SIGLA")).setAsString(QStringLiteral("BAHIA"));
    EXPECT_THROW(ds.fieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("31/02/2024")), DataSetError);
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).asString(), QStringLiteral("-1234567,891"));
    ds.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("0.000"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("-1234567,891"));
    ds.fieldByName(QStringLiteral("TAXA")).setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TAXA")).displayText(), QStringLiteral("7,50"));
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("TAXA")).asFloat(), 7.5);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DATA")).displayText(), QStringLiteral("29/02/2024"));
    ds.fieldByName(QStringLiteral("DATA")).setDisplayFormat(QStringLiteral("mm/yyyy"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DATA")).displayText(), QStringLiteral("02/2024"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("HORA")).asString(), QStringLiteral("01/03/2026 08:05:00"));
    ds.fieldByName(QStringLiteral("HORA")).setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("HORA")).displayText(), QStringLiteral("01/03/2026 08:05"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("QTD")).asInteger(), 12);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SIGLA")).asString(), QStringLiteral("BA"));  // cut to the size
    EXPECT_EQ(ds.fieldByName(QStringLiteral("QTD")).asCurrency(), Currency::fromInt(12));
}

TEST(InMemoryDataSet, TimeFieldsShowInTheirDisplayFormat)
{
    ClientDataSet ds(QStringLiteral("CDS_Turno"));
    ds.addFieldDef(QStringLiteral("ENTRADA"), FieldType::Time);
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("ENTRADA")).setAsTime(QTime(7, 5, 30));
    ds.post();
    Field &entrada = ds.fieldByName(QStringLiteral("ENTRADA"));
    EXPECT_EQ(entrada.displayText(), QStringLiteral("07:05:30"));  // no format: with seconds
    entrada.setDisplayFormat(QStringLiteral("hh:mm"));
    EXPECT_EQ(entrada.displayText(), QStringLiteral("07:05"));
    entrada.setDisplayFormat(QStringLiteral("hh:nn"));
    EXPECT_EQ(entrada.displayText(), QStringLiteral("07:05"));
    EXPECT_EQ(entrada.asTime(), QTime(7, 5, 30));  // the value keeps its seconds
    ds.edit();
    entrada.clear();
    ds.post();
    EXPECT_EQ(entrada.displayText(), QString());
}

TEST(InMemoryDataSet, BookmarksSurviveOrderAndFilterChanges)
{
    ClientDataSet ds(QStringLiteral("X"));
    ds.addFieldDef(QStringLiteral("N"), FieldType::Integer);
    ds.createDataSet();
    for (int i = 0; i < 10; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("N")).setAsInteger((i * 7) % 10);
        ds.post();
    }
    ASSERT_TRUE(ds.locate(QStringLiteral("N"), {4}));
    const Bookmark b = ds.bookmark();
    ds.addIndex(QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("N"));
    ds.setIndexName(QStringLiteral("D"));
    ds.first();
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N")).asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 6);
    ds.setFilter(QStringLiteral("N > 5"));
    ds.setFiltered(true);
    EXPECT_FALSE(ds.bookmarkValid(b));
    EXPECT_THROW(ds.gotoBookmark(b), DataSetError);
    ds.setFiltered(false);
    ds.gotoBookmark(b);
    ds.deleteRecord();
    EXPECT_FALSE(ds.bookmarkValid(b));
}

} // namespace
