#include "DataSetFixture.h"

#include "platform/dataset/ClientDataSet.h"


using namespace zuzaz;

namespace {

class ReadNavigateTest : public test::DataSetTest {
protected:
    void SetUp() override { createEmployees(); }
};

TEST_F(ReadNavigateTest, NamedParametersAnyCaseAndByPosition)
{
    ClientDataSet ds(QStringLiteral("CDS_Funcionarios"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC WHERE EMP= :WEMP AND CODAFT < :wAft ORDER BY CODIGO"));
    ASSERT_EQ(ds.params().count(), 2);
    EXPECT_EQ(ds.params()[0].name(), QStringLiteral("WEMP"));
    ds.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    ds.params()[1].setValue(100);
    ds.open();
    EXPECT_TRUE(ds.active());
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(column(ds, QStringLiteral("CODIGO")), (QStringList{"1", "2", "3"}));

    // Values survive a reopen; a replaced text keeps the values of names it still uses.
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT CODIGO, NOME FROM TDS_FUNC WHERE EMP = :WEMP ORDER BY CODIGO DESC"));
    EXPECT_EQ(ds.params().count(), 1);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("codigo")).asInteger(), 4);
    EXPECT_THROW(ds.paramByName(QStringLiteral("WAFT")), DataSetError);
}

// Reopened on the columns it had, a dataset keeps its fields; any other columns lay them out
// again. A name a statement repeats is read under NAME, NAME_1 ... in column order, whatever
// the statement before it returned.
TEST_F(ReadNavigateTest, ReopenedEachValueIsReadUnderItsOwnName)
{
    const QString juncao = QStringLiteral(" FROM TDS_FUNC a JOIN TDS_FUNC b ON b.CODIGO = 1 AND b.EMP = 1 "
                                          "WHERE a.CODIGO = :WCOD AND a.EMP = 1");
    struct Caso {
        const char *colunas;
        int codigo;
        QStringList nomes;    // the fields, in order
        QStringList valores;  // their values
    };
    const Caso casos[] = {
        {"a.NOME, b.NOME", 2, {"NOME", "NOME_1"}, {"BRUNO D'ÁVILA", "ANA MARIA"}},
        // the same statement for another employee: the same fields, his values
        {"a.NOME, b.NOME", 3, {"NOME", "NOME_1"}, {"CARLOS", "ANA MARIA"}},
        // a column named as the other's second name: the names follow the columns
        {"a.NOME AS NOME_1, b.NOME", 2, {"NOME_1", "NOME"}, {"BRUNO D'ÁVILA", "ANA MARIA"}},
        {"a.NOME, b.NOME", 2, {"NOME", "NOME_1"}, {"BRUNO D'ÁVILA", "ANA MARIA"}},
        {"a.NOME, b.NOME, a.SETOR, a.NOME", 3, {"NOME", "NOME_1", "SETOR", "NOME_2"},
         {"CARLOS", "ANA MARIA", "002001", "CARLOS"}},
        {"a.SETOR AS NOME, b.NOME, a.NOME, a.NOME", 3, {"NOME", "NOME_1", "NOME_2", "NOME_3"},
         {"002001", "ANA MARIA", "CARLOS", "CARLOS"}},
        {"a.NOME, b.NOME", 3, {"NOME", "NOME_1"}, {"CARLOS", "ANA MARIA"}},
    };
    ClientDataSet ds(QStringLiteral("CDS_Juncao"));
    ds.setConnection(&conn());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.colunas);
        ds.close();
        ds.setCommandText(QStringLiteral("SELECT ") + QString::fromUtf8(caso.colunas) + juncao);
        ds.paramByName(QStringLiteral("WCOD")).setAsInteger(caso.codigo);
        ds.open();
        EXPECT_EQ(ds.fieldNames(), caso.nomes);
        for (qsizetype i = 0; i < caso.nomes.size(); ++i) {
            EXPECT_EQ(ds.fieldByName(caso.nomes[i]).asString().trimmed(), caso.valores[i]) << caso.nomes[i].toStdString();
            EXPECT_EQ(ds.field(int(i)).asString().trimmed(), caso.valores[i]);
        }
        // a refresh reads the same statement again
        ds.refresh();
        EXPECT_EQ(ds.fieldByName(caso.nomes[0]).asString().trimmed(), caso.valores[0]);
    }
}

TEST_F(ReadNavigateTest, FieldsTypesAndAccessors)
{
    ClientDataSet ds(QStringLiteral("CDS_Geral"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC WHERE CODIGO = 2"));
    ds.open();
    EXPECT_EQ(ds.fieldNames(),
              (QStringList{"CODIGO", "EMP", "NOME", "SETOR", "ADMISSAO", "SALARIO", "CODAFT", "IMPRIM", "OBS"}));
    Field &nome = ds.fieldByName(QStringLiteral("nome"));
    EXPECT_EQ(nome.dataType(), FieldType::String);
    EXPECT_EQ(nome.size(), 50);
    EXPECT_EQ(nome.asString(), QStringLiteral("BRUNO D'ÁVILA"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SETOR")).dataType(), FieldType::FixedChar);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).dataType(), FieldType::Currency);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).size(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).asCurrency(), Currency::fromInt(2500));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).asString(), QStringLiteral("2500"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SALARIO")).displayText(), QStringLiteral("2.500,00"));
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("SALARIO")).asFloat(), 2500.0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ADMISSAO")).dataType(), FieldType::Date);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ADMISSAO")).asString(), QStringLiteral("15/03/2021"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ADMISSAO")).asDateTime(), QDateTime(QDate(2021, 3, 15), QTime(0, 0)));
    EXPECT_EQ(ds.field(0).asInteger(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OBS")).dataType(), FieldType::Memo);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("OBS")).isNull());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OBS")).asString(), QString());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OBS")).asInteger(), 0);
    EXPECT_EQ(ds.findField(QStringLiteral("NAO_EXISTE")), nullptr);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NAO_EXISTE")), DataSetError);
    // Reading values is not editing.
    EXPECT_THROW(nome.setAsString(QStringLiteral("X")), DataSetError);
}

TEST_F(ReadNavigateTest, ScratchDataSetTakesAnySelectAndExecutes)
{
    ClientDataSet geral(QStringLiteral("CDS_Geral"));
    geral.setConnection(&conn());
    geral.setCommandText(QStringLiteral("SELECT MAX(CODIGO) AS COD FROM TDS_FUNC"));
    geral.open();
    EXPECT_EQ(geral.fieldNames(), QStringList{"COD"});
    EXPECT_EQ(geral.fieldByName(QStringLiteral("cod")).asInteger(), 5);
    Field &cod = geral.fieldByName(QStringLiteral("COD"));
    geral.close();
    geral.setCommandText(QStringLiteral("SELECT S.NOMESETOR, COUNT(*) AS QTD FROM TDS_FUNC F JOIN TDS_SETOR S "
                                        "ON S.CODIGO = F.SETOR GROUP BY S.NOMESETOR ORDER BY 1"));
    geral.open();
    EXPECT_EQ(geral.fieldNames(), (QStringList{"NOMESETOR", "QTD"}));
    EXPECT_EQ(geral.field(0).asString(), QStringLiteral("ADMINISTRAÇÃO"));
    EXPECT_EQ(geral.field(1).asInteger(), 2);
    EXPECT_EQ(geral.findField(QStringLiteral("COD")), nullptr);
    EXPECT_TRUE(cod.isNull());  // the old field object stays valid, out of the layout

    geral.close();
    geral.setCommandText(QStringLiteral("UPDATE TDS_FUNC SET CODAFT = :AFT WHERE EMP = :EMP"));
    geral.paramByName(QStringLiteral("aft")).setAsInteger(7);
    geral.paramByName(QStringLiteral("emp")).setAsInteger(1);
    EXPECT_EQ(geral.execute(), 4);
    EXPECT_FALSE(geral.active());
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM TDS_FUNC WHERE CODAFT = 7")).rows[0][0].toInt(), 4);
}

TEST_F(ReadNavigateTest, NavigationEofBofRecNoAndBookmarks)
{
    ClientDataSet ds(QStringLiteral("CDS_Funcionarios"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT CODIGO FROM TDS_FUNC ORDER BY CODIGO"));
    ds.open();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.next();
    ds.next();
    EXPECT_EQ(ds.recNo(), 3);
    const Bookmark b = ds.bookmark();
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);
    ds.next();  // stays on the last row
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 4);
    ds.first();
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    ds.setRecNo(5);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);
    EXPECT_EQ(ds.moveBy(-3), -3);
    EXPECT_EQ(ds.recNo(), 2);

    int walked = 0;
    for (ds.first(); !ds.eof(); ds.next())
        ++walked;
    EXPECT_EQ(walked, 5);

    // An empty result: Bof and Eof at once, a walk does nothing.
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT CODIGO FROM TDS_FUNC WHERE CODIGO < 0"));
    ds.open();
    EXPECT_TRUE(ds.bof() && ds.eof() && ds.isEmpty());
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("CODIGO")).isNull());
}

TEST_F(ReadNavigateTest, ScrollAndStateEventsFireOnMovesMadeByCode)
{
    ClientDataSet ds(QStringLiteral("CDS_Funcionarios"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT CODIGO, NOME FROM TDS_FUNC ORDER BY CODIGO"));
    QStringList seen;
    ds.afterScroll = [&](ClientDataSet &d) {
        seen << (d.eof() ? QStringLiteral("eof") : d.fieldByName(QStringLiteral("CODIGO")).asString());
    };
    int scrolled = 0, state = 0;
    QObject::connect(&ds, &ClientDataSet::afterScrolled, [&] { ++scrolled; });
    QObject::connect(&ds, &ClientDataSet::stateChanged, [&] { ++state; });
    ds.open();
    EXPECT_EQ(seen, QStringList{"1"});  // opening lands on the first row
    seen.clear();
    ds.disableControls();  // hooks still run while controls are disabled
    for (ds.first(); !ds.eof(); ds.next()) {
    }
    ds.enableControls();
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "4", "5", "eof"}));
    EXPECT_GE(scrolled, 7);
    EXPECT_EQ(state, 1);  // Inactive -> Browse
    ds.edit();
    ds.cancel();
    ds.close();
    EXPECT_EQ(state, 4);
}

TEST_F(ReadNavigateTest, RefreshKeepsThePositionByKey)
{
    ClientDataSet ds(QStringLiteral("CDS_Funcionarios"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM TDS_FUNC ORDER BY NOME"));
    ds.setKeyFields(QStringLiteral("CODIGO;EMP"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    const int before = ds.recNo();
    // Another workstation adds a row that sorts before the current one.
    conn().execute(QStringLiteral("INSERT INTO TDS_FUNC (CODIGO, EMP, NOME) VALUES (9, 1, 'AAA')"));
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    EXPECT_EQ(ds.recNo(), before + 1);
}

TEST_F(ReadNavigateTest, DataBaseErrorOnOpenLeavesTheDataSetClosed)
{
    ClientDataSet ds(QStringLiteral("CDS_X"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT NAO_EXISTE FROM TDS_FUNC"));
    EXPECT_THROW(ds.open(), db::DbError);
    EXPECT_FALSE(ds.active());
    ClientDataSet noConn(QStringLiteral("CDS_Y"));
    noConn.setCommandText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_THROW(noConn.open(), DataSetError);
}

TEST_F(ReadNavigateTest, ConnectionsCanBeRepointedBetweenOpens)
{
    test::TestDatabase other;
    other.connection().execute(QStringLiteral("CREATE TABLE TDS_FUNC (CODIGO INTEGER, NOME VARCHAR(10))"));
    other.connection().execute(QStringLiteral("INSERT INTO TDS_FUNC VALUES (77, 'OUTRA')"));
    db::Connection moving;
    moving.open(database.params());
    ClientDataSet ds(QStringLiteral("CDS_Log"));
    ds.setConnection(&moving);
    ds.setCommandText(QStringLiteral("SELECT CODIGO FROM TDS_FUNC ORDER BY CODIGO"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    ds.close();
    moving.close();
    moving.open(other.params());
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 77);
}

} // namespace
