/*
 * Checks how edits buffered in a dataset become SQL against a real database. The usual path is to
 * open a query, change rows, post them to the list of pending changes, call applyUpdates, then
 * compare the table's contents and the logged statements with what is expected. applyUpdates
 * returns the number of refused rows, while changeCount tells how many changes are still pending.
 * Unless a test says otherwise, a dataset finds its row by the key plus the old values of the
 * changed columns.
 */
#include "DataSetFixture.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/InsercoesSemRetorno.h"

using namespace zuzaz;

namespace {

class EditApplyTest : public test::DataSetTest {
protected:
    void SetUp() override { createEmployees(); }

    // A chain as the data modules set it up: update table, key, statement log.
    std::unique_ptr<ClientDataSet> employees(const QString &sql = QStringLiteral("SELECT * FROM TDS_FUNC ORDER BY CODIGO"))
    {
        auto ds = std::make_unique<ClientDataSet>(QStringLiteral("CDS_Funcionarios"));
        ds->setConnection(&conn());
        ds->setCommandText(sql);
        // Both columns are needed, as the table's primary key is (CODIGO, EMP); code alone could
        // match a row of another company.
        ds->setKeyFields(QStringLiteral("CODIGO;EMP"));
        // The log appends to the fixture's list for as long as the test runs. Tests that count
        // statements clear the list just before the apply they measure.
        ds->setStatementLog([this](const QString &sql, const std::vector<QVariant> &) { statements << sql; });
        return ds;
    }
    // Reads the table straight through the connection, so a value the dataset merely holds in
    // memory cannot pass for a stored one. The column name goes into the SQL text because a
    // parameter cannot stand for a name. A missing row gives a marker text, which keeps it apart
    // from a null column.
    QVariant stored(const QString &column, int codigo, int emp = 1)
    {
        const auto r = conn().execute(QStringLiteral("SELECT %1 FROM TDS_FUNC WHERE CODIGO = ? AND EMP = ?").arg(column),
                                      {codigo, emp});
        return r.rows.empty() ? QVariant(QStringLiteral("<no row>")) : r.rows[0][0];
    }
    QStringList statements;
};

// Walks one row through insert, post, edit, cancel and delete, and pins both the state after a
// step and the order in which the hooks run.
TEST_F(EditApplyTest, StatesAndHookOrder)
{
    auto ds = employees();
    QStringList calls;
    // Builds a hook that records its own name. The name is copied as a pointer to a string
    // literal, which outlives the hook, while the list is shared by reference so that all hooks
    // write into one sequence.
    const auto hook = [&](const char *name) { return [&calls, name](ClientDataSet &) { calls << QString::fromLatin1(name); }; };
    ds->beforeInsert = hook("beforeInsert");
    ds->onNewRecord = hook("onNewRecord");
    ds->afterInsert = hook("afterInsert");
    ds->beforeEdit = hook("beforeEdit");
    ds->beforePost = hook("beforePost");
    ds->afterPost = hook("afterPost");
    ds->beforeCancel = hook("beforeCancel");
    ds->beforeDelete = hook("beforeDelete");
    ds->afterDelete = hook("afterDelete");
    ds->open();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    ds->append();
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(10);
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    ds->post();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    ds->edit();
    EXPECT_EQ(ds->state(), DataSetState::Edit);
    ds->cancel();
    // Cancelling the edit leaves the posted row 10 current, so this removes that row and not one
    // read from the table.
    ds->deleteRecord();
    EXPECT_EQ(calls, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "beforePost", "afterPost", "beforeEdit",
                                  "beforeCancel", "beforeDelete", "afterDelete"}));
    EXPECT_EQ(ds->changeCount(), 0);  // inserted then deleted before any apply: nothing to write
    ds->close();
    EXPECT_EQ(ds->state(), DataSetState::Inactive);
}

// A hook refuses an operation by throwing Abort. guardAbort swallows it and returns false, or
// returns true when the operation ran through, so callers can tell the two apart without an error.
TEST_F(EditApplyTest, AbortFromAHookStopsTheOperationQuietly)
{
    auto ds = employees();
    ds->open();
    ds->beforeDelete = [](ClientDataSet &) { throw Abort{}; };
    EXPECT_FALSE(guardAbort([&] { ds->deleteRecord(); }));
    EXPECT_EQ(ds->recordCount(), 5);

    // The check runs before the row is posted. Throwing here leaves the dataset in Edit with the
    // typed values, and the same post succeeds once the name is filled in.
    ds->beforePost = [](ClientDataSet &d) {
        if (d.fieldByName(QStringLiteral("NOME")).asString().isEmpty())
            throw Abort{};
    };
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME")).clear();
    EXPECT_FALSE(guardAbort([&] { ds->post(); }));
    EXPECT_EQ(ds->state(), DataSetState::Edit);  // still editing, nothing stored
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA M."));
    EXPECT_TRUE(guardAbort([&] { ds->post(); }));

    // Refusing beforeInsert stops the append before a row exists: the state stays Browse and the
    // count stays at five.
    ds->beforeInsert = [](ClientDataSet &) { throw Abort{}; };
    EXPECT_FALSE(guardAbort([&] { ds->append(); }));
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 5);
}

// Covers the three field handlers: one that can refuse a value, one told about accepted changes,
// and one that only alters the text displayed.
TEST_F(EditApplyTest, FieldValidateChangeAndDisplayText)
{
    auto ds = employees();
    // The field is fetched before open() and the same reference is used afterwards, so opening
    // must keep the object and the handlers attached to it.
    Field &adm = ds->persistentField(QStringLiteral("ADMISSAO"));
    // During validation the field already answers with the new value, which is why the handler can
    // test f.asDate(). When it throws, the former value has to come back, as the check after the
    // refusal shows.
    adm.onValidate = [](Field &f) {
        if (f.asDate() > QDate(2030, 1, 1))
            throw DataSetError(QStringLiteral("Data inválida"));
    };
    QStringList changes;
    ds->persistentField(QStringLiteral("NOME")).onChange = [&](Field &f) { changes << f.asString(); };
    ds->persistentField(QStringLiteral("IMPRIM")).onGetText = [](const Field &f) {
        return f.asString() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Sim"));
    ds->edit();
    EXPECT_THROW(adm.setAsString(QStringLiteral("01/01/2031")), DataSetError);
    EXPECT_EQ(adm.asString(), QStringLiteral("01/02/2020"));  // refused value not stored
    adm.setAsString(QStringLiteral("02/02/2020"));
    EXPECT_EQ(adm.asDate(), QDate(2020, 2, 2));
    // oldValue keeps the date read from the table, 1 February, while the field holds 2 February.
    // Conditions that look for the row by its former values depend on this difference.
    EXPECT_EQ(adm.oldValue().toDate(), QDate(2020, 2, 1));
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA"));
    EXPECT_EQ(changes, QStringList{"ANA"});
    // Text that is not a number is refused by the conversion itself; no handler is attached to
    // this field.
    EXPECT_THROW(ds->fieldByName(QStringLiteral("CODAFT")).setAsString(QStringLiteral("abc")), DataSetError);
    ds->post();
}

// Three ways a new row gets or demands values: a field default, the onNewRecord hook and the
// required mark. They are set on the dataset before open() and take effect on append().
TEST_F(EditApplyTest, DefaultsRequiredFieldsAndNewRecordValues)
{
    auto ds = employees();
    ds->persistentField(QStringLiteral("CODAFT")).setDefaultValue(0);
    ds->persistentField(QStringLiteral("NOME")).setRequired(true);
    // Supplies half of the primary key, so the test only has to fill in CODIGO.
    ds->onNewRecord = [](ClientDataSet &d) { d.fieldByName(QStringLiteral("EMP")).setAsInteger(1); };
    ds->open();
    ds->append();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODAFT")).asInteger(), 0);
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("CODAFT")).isNull());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP")).asInteger(), 1);
    EXPECT_FALSE(ds->modified());  // values of a new row do not count as changes
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(20);
    // NOME is required and still empty. The post throws and the dataset stays in Insert, so the
    // same row can be completed and posted again.
    EXPECT_THROW(ds->post(), DataSetError);
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("CODAFT"), 20).toInt(), 0);

    // An unchanged new row is dropped when the cursor moves on.
    ds->append();
    // Only defaults and hook values are in this row, so moving away discards it rather than
    // posting it. Five original rows plus the saved code 20 make six.
    ds->first();
    EXPECT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(ds->changeCount(), 0);
}

// Checks that text with quotes and four-decimal amounts come back unchanged from each path they
// take: bound parameters, locate, filter text and repeated saves.
TEST_F(EditApplyTest, ApostropheAndExactNumericRoundTrip)
{
    // The named parameter limits the dataset to company 1, which is why code 5 cannot be located
    // further down.
    auto ds = employees(QStringLiteral("SELECT * FROM TDS_FUNC WHERE EMP = :WEMP ORDER BY CODIGO"));
    ds->paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(30);
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    // Holds one single quote and one doubled quote. Both must be stored as typed, since a
    // parameter value is data and doubled quotes in it are not collapsed.
    const QString nome = QStringLiteral("JOANA D'ARC O''NEIL");
    ds->fieldByName(QStringLiteral("NOME")).setAsString(nome);
    // The largest amount a column takes, to the last of its four decimals.
    const Currency salario = *Currency::parse(QStringLiteral("999999999.9999"));
    ds->fieldByName(QStringLiteral("SALARIO")).setAsCurrency(salario);
    ds->post();
    ASSERT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 30).toString(), nome);
    EXPECT_EQ(stored(QStringLiteral("SALARIO"), 30).value<Currency>(), salario);

    ds->refresh();
    ASSERT_TRUE(ds->locate(QStringLiteral("NOME"), {nome}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 30);
    // Inside a filter the value is a quoted literal, so each quote of the name is doubled: D'ARC
    // becomes D''ARC and O''NEIL becomes O''''NEIL.
    ds->setFilter(QStringLiteral("NOME = 'JOANA D''ARC O''''NEIL'"));
    ds->setFiltered(true);
    EXPECT_EQ(ds->recordCount(), 1);
    ds->setFiltered(false);

    // Read, edit by a tenth of a cent at a time and write back: no drift.
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {5}, {}) == false);  // other company
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {3}));
    const Currency start = ds->fieldByName(QStringLiteral("SALARIO")).asCurrency();
    EXPECT_EQ(start, *Currency::parse(QStringLiteral("1800.25")));
    // Each turn adds a raw 1, that is 0.0001, saves and reads back, so a loss in either direction
    // would pile up. Ten turns take 1800.2500 to 1800.2510.
    for (int i = 0; i < 10; ++i) {
        ds->edit();
        Field &f = ds->fieldByName(QStringLiteral("SALARIO"));
        f.setAsCurrency(f.asCurrency() + Currency::fromRaw(1));
        ds->post();
        ASSERT_EQ(ds->applyUpdates(0), 0);
        // The next turn edits without locating again, so it relies on refresh keeping the cursor
        // on the same record.
        ds->refresh();
    }
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SALARIO")).asCurrency(), *Currency::parse(QStringLiteral("1800.2510")));
    EXPECT_EQ(stored(QStringLiteral("SALARIO"), 3).value<Currency>(), *Currency::parse(QStringLiteral("1800.2510")));
    // Brazilian text into a money field is exact too.
    ds->edit();
    // Dots are thousands separators and the comma starts the decimals; all four decimals must
    // reach the column.
    ds->fieldByName(QStringLiteral("SALARIO")).setAsString(QStringLiteral("1.234.567,8901"));
    ds->post();
    ds->applyUpdates(0);
    EXPECT_EQ(stored(QStringLiteral("SALARIO"), 3).value<Currency>(), *Currency::parse(QStringLiteral("1234567.8901")));
}

// Follows a refused insert from the server's error through the callback to its correction. The row
// must survive the refusal, the table must stay as it was, and a later apply must be able to write
// the corrected row.
TEST_F(EditApplyTest, KeyViolationReachesTheRefusedRowCallbackAndStaysUnapplied)
{
    auto ds = employees();
    // Copies what the callback was given, because the checks run after applyUpdates has returned.
    struct Seen {
        QString message;
        UpdateKind kind;
        QVariant codigo;
    };
    std::vector<Seen> seen;
    ds->setOnReconcileError([&](ClientDataSet &d, const db::DbError &e, UpdateKind kind) {
        // reconcileNewValues is read inside the callback, where it holds the values of the row
        // being refused; the duplicate code identifies that row here.
        seen.push_back({e.message(), kind, d.reconcileNewValues().value(QStringLiteral("CODIGO"))});
        // Skip leaves the change pending and still counts it as refused, so the apply returns 1
        // and changeCount stays 1.
        return ReconcileAction::Skip;
    });
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(2);  // taken by BRUNO
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DUPLICADO"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, UpdateKind::Insert);
    EXPECT_EQ(seen[0].codigo.toInt(), 2);
    // The server may name the constraint or describe a unique key, so either wording is accepted.
    EXPECT_TRUE(seen[0].message.contains(QStringLiteral("PRIMARY")) || seen[0].message.contains(QStringLiteral("unique")))
        << seen[0].message.toStdString();
    EXPECT_EQ(ds->changeCount(), 1);  // still pending
    EXPECT_EQ(stored(QStringLiteral("NOME"), 2).toString(), QStringLiteral("BRUNO D'ÁVILA"));
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM TDS_FUNC")).rows[0][0].toInt(), 5);
    // The apply opened its own transaction and must have ended it even though the row was refused.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_THROW(ds->refresh(), DataSetError);  // would lose the refused row

    // The user corrects the code; the next apply writes it.
    ds->edit();
    // The cursor is still on the refused row. It remains a pending insert, so changing its code
    // from 2 to 12 makes the next apply insert it as a new record.
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(12);
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 12).toString(), QStringLiteral("DUPLICADO"));
}

// Compares a refusal with no callback, where the error is thrown to the caller, and one answered
// with Cancel. In both cases the pair (1, 1) is already taken.
TEST_F(EditApplyTest, RefusedRowActionsAndNoCallbackThrows)
{
    auto ds = employees();
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    ds->post();
    // Without a callback the server's error reaches the caller; the row stays pending.
    EXPECT_THROW(ds->applyUpdates(0), db::DbError);
    EXPECT_EQ(ds->changeCount(), 1);
    // Cancel drops the change.
    ds->setOnReconcileError([](ClientDataSet &, const db::DbError &, UpdateKind) { return ReconcileAction::Cancel; });
    // Cancel still counts the row as refused, hence 1, but drops the pending change; as it was an
    // insert, the row leaves the dataset and five remain.
    EXPECT_EQ(ds->applyUpdates(0), 1);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->recordCount(), 5);
}

// The argument of applyUpdates is the number of refusals tolerated. With 0, a single refusal
// undoes the rows already written in that call; with -1 there is no limit, and the good rows are
// kept.
TEST_F(EditApplyTest, StopAtTheFirstRefusedRowRollsTheWholeApplyBack)
{
    auto ds = employees();
    ds->setOnReconcileError([](ClientDataSet &, const db::DbError &, UpdateKind) { return ReconcileAction::Skip; });
    ds->open();
    // This change to code 1 is valid and comes first in the list, so it has been written by the
    // time the duplicate (2, 1) is refused.
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("PRIMEIRO"));
    ds->post();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(2);
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 1);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 1).toString(), QStringLiteral("ANA MARIA"));
    // Both changes are pending again, including the one that had succeeded, because its write was
    // rolled back.
    EXPECT_EQ(ds->changeCount(), 2);
    // With room for errors the good row goes through and only the bad one stays.
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 1).toString(), QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(ds->changeCount(), 1);
}

// A query may mix columns of its update table with joined and computed ones. Edits to the latter
// stay in the dataset and must not reach the SQL.
TEST_F(EditApplyTest, JoinedAndExpressionColumnsAreNeverWritten)
{
    // The joined table's column comes first: the update table is still the one after FROM.
    auto ds = employees(QStringLiteral("SELECT S.NOMESETOR, F.*, F.SALARIO * 2 AS DOBRO FROM TDS_FUNC F "
                                       "LEFT JOIN TDS_SETOR S ON S.CODIGO = F.SETOR ORDER BY F.CODIGO"));
    ds->open();
    EXPECT_EQ(ds->updateTable(), QStringLiteral("TDS_FUNC"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOMESETOR")).originTable(), QStringLiteral("TDS_SETOR"));
    ds->edit();
    // Three fields change but only NOME belongs to TDS_FUNC. NOMESETOR comes from the joined table
    // and DOBRO from an expression, so a single statement with one SET column is expected.
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA M."));
    ds->fieldByName(QStringLiteral("NOMESETOR")).setAsString(QStringLiteral("OUTRO NOME"));
    ds->fieldByName(QStringLiteral("DOBRO")).setAsInteger(1);
    ds->post();
    statements.clear();
    ASSERT_EQ(ds->applyUpdates(0), 0);
    ASSERT_EQ(statements.size(), 1);
    const QString sql = statements[0];
    // Only the beginning is compared, because the default update mode goes on with a condition on
    // the changed column and the columns to read back.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("UPDATE TDS_FUNC SET NOME = ? WHERE CODIGO = ? AND EMP = ?"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("NOMESETOR")));
    EXPECT_FALSE(sql.contains(QStringLiteral("DOBRO")));
    EXPECT_EQ(ds->lastSql(), sql);
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT NOMESETOR FROM TDS_SETOR WHERE CODIGO = '001001'")).rows[0][0].toString(),
              QStringLiteral("ADMINISTRAÇÃO"));

    // A field marked "not in update" is read only as far as the database goes.
    ds->fieldByName(QStringLiteral("IMPRIM")).providerFlags().inUpdate = false;
    ds->edit();
    ds->fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("X"));
    ds->fieldByName(QStringLiteral("CODAFT")).setAsInteger(9);
    ds->post();
    statements.clear();
    ds->applyUpdates(0);
    ASSERT_EQ(statements.size(), 1);
    // Cutting at WHERE leaves the SET list alone, so the check does not depend on how the row is
    // found.
    const QString setPart = statements[0].section(QStringLiteral(" WHERE "), 0, 0);
    EXPECT_EQ(setPart, QStringLiteral("UPDATE TDS_FUNC SET CODAFT = ?")) << statements[0].toStdString();
    EXPECT_EQ(stored(QStringLiteral("IMPRIM"), 1).toString(), QStringLiteral("S"));
    // The row is read back as stored.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("IMPRIM")).asString(), QStringLiteral("S"));
    EXPECT_EQ(stored(QStringLiteral("CODAFT"), 1).toInt(), 9);
}

// The update mode decides which old values go into WHERE and therefore which changes made by
// others cause a refusal. The three cases make the same edit while another write alters CODAFT.
TEST_F(EditApplyTest, UpdateModesFindTheRowByKeyAllOrChangedColumns)
{
    struct Case {
        const char *name;
        UpdateMode mode;
        const char *expectedWhere;
        bool refusedAfterOtherChange;  // another workstation changed CODAFT meanwhile
    };
    const Case cases[] = {
        {"key only", UpdateMode::WhereKeyOnly, "WHERE CODIGO = ? AND EMP = ?", false},
        {"all", UpdateMode::WhereAll,
         "WHERE CODIGO = ? AND EMP = ? AND NOME = ? AND SETOR = ? AND ADMISSAO = ? AND SALARIO = ? AND CODAFT = ? AND IMPRIM = ?",
         true},
        {"changed", UpdateMode::WhereChanged, "WHERE CODIGO = ? AND EMP = ? AND NOME = ?", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so row 1 is put back to its starting values before the
        // next dataset reads it.
        conn().execute(QStringLiteral("UPDATE TDS_FUNC SET NOME = 'ANA MARIA', CODAFT = 0 WHERE CODIGO = 1"));
        auto ds = employees();
        ds->setUpdateMode(c.mode);
        // With a callback in place a refusal comes back as a count; without one, applyUpdates
        // would throw.
        ds->setOnReconcileError([](ClientDataSet &, const db::DbError &, UpdateKind) { return ReconcileAction::Cancel; });
        ds->open();
        ds->edit();
        ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA B"));
        ds->post();
        // Runs after the dataset has read the row, so the dataset still holds CODAFT 0 while the
        // table has 3. Comparing all columns finds no row and refuses the save; comparing the key,
        // or the key and NOME, still finds it.
        conn().execute(QStringLiteral("UPDATE TDS_FUNC SET CODAFT = 3 WHERE CODIGO = 1"));
        statements.clear();
        const int refused = ds->applyUpdates(0);
        ASSERT_EQ(statements.size(), 1);
        EXPECT_TRUE(statements[0].contains(QString::fromLatin1(c.expectedWhere))) << statements[0].toStdString();
        EXPECT_EQ(refused, c.refusedAfterOtherChange ? 1 : 0);
        EXPECT_EQ(stored(QStringLiteral("NOME"), 1).toString(),
                  c.refusedAfterOtherChange ? QStringLiteral("ANA MARIA") : QStringLiteral("ANA B"));
    }
}

// Two workstations save the same field of one record: the second is refused naming the
// record, keeps what its clerk typed, and writes it over the first at the next save; a
// column the second did not touch keeps the first one's value.
TEST_F(EditApplyTest, TheSecondSaveOfTheSameFieldIsRefusedAndKeptForARetry)
{
    auto primeira = employees();
    auto segunda = employees();
    for (auto *ds : {primeira.get(), segunda.get()}) {
        // In this mode the save looks for the row with the NOME it first read, which is what lets
        // the second dataset notice the first one's change. Both read record 2 before either
        // writes.
        ds->setUpdateMode(UpdateMode::WhereChanged);
        ds->open();
        ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {2}));
    }
    primeira->edit();
    primeira->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("PRIMEIRA"));
    primeira->fieldByName(QStringLiteral("CODAFT")).setAsInteger(7);
    primeira->post();
    ASSERT_EQ(primeira->applyUpdates(0), 0);

    segunda->edit();
    segunda->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEGUNDA"));
    segunda->post();
    // No callback is set, so the refusal arrives as an exception. ADD_FAILURE covers the case in
    // which the save is wrongly accepted and nothing is thrown.
    try {
        segunda->applyUpdates(0);
        ADD_FAILURE() << "the second save went through";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O registro TDS_FUNC (CODIGO = 2, EMP = 1) foi alterado")))
            << e.message().toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("NOME"), 2).toString(), QStringLiteral("PRIMEIRA"));
    // What the clerk typed is still there, and the retry writes it.
    EXPECT_EQ(segunda->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(segunda->changeCount(), 1);
    // The stored name is now PRIMEIRA, so a condition on the name first read would fail again.
    // After the refusal the dataset must therefore look for the row in a way that matches what is
    // stored.
    ASSERT_EQ(segunda->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 2).toString(), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(stored(QStringLiteral("CODAFT"), 2).toInt(), 7);
    // This dataset did not change CODAFT, so the 7 saved by the other one is left alone in the
    // table and shows up here after the write.
    EXPECT_EQ(segunda->fieldByName(QStringLiteral("CODAFT")).asInteger(), 7);

    // Different fields of the same record: both saves go through.
    primeira->refresh();
    ASSERT_TRUE(primeira->locate(QStringLiteral("CODIGO"), {2}));
    primeira->edit();
    primeira->fieldByName(QStringLiteral("SETOR")).setAsString(QStringLiteral("002001"));
    primeira->post();
    // This dataset has not seen the new SETOR, and need not: its statement compares only the key
    // and IMPRIM.
    segunda->edit();
    segunda->fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("1"));
    segunda->post();
    EXPECT_EQ(primeira->applyUpdates(0), 0);
    EXPECT_EQ(segunda->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("SETOR"), 2).toString(), QStringLiteral("002001"));
    EXPECT_EQ(stored(QStringLiteral("IMPRIM"), 2).toString(), QStringLiteral("1"));
}

// Covers a delete that succeeds and one whose row has already gone. A delete that matches no row
// counts as a refusal, not as done.
TEST_F(EditApplyTest, DeleteAndRowsGoneMeanwhile)
{
    auto ds = employees();
    // Both checks run inside the callback, so they apply only when a row is refused; the first
    // delete must go through without reaching it.
    ds->setOnReconcileError([](ClientDataSet &, const db::DbError &e, UpdateKind kind) {
        EXPECT_EQ(kind, UpdateKind::Delete);
        EXPECT_FALSE(e.message().isEmpty());
        return ReconcileAction::Cancel;
    });
    ds->open();
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {4}));
    ds->deleteRecord();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);  // the next row becomes current
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(stored(QStringLiteral("NOME"), 4).toString(), QStringLiteral("<no row>"));

    // A row deleted elsewhere first: the delete is refused, Cancel brings the row back.
    conn().execute(QStringLiteral("DELETE FROM TDS_FUNC WHERE CODIGO = 3"));
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {3}));
    ds->deleteRecord();
    EXPECT_EQ(ds->applyUpdates(0), 1);
    // Code 4 is gone and code 3 is back, so the dataset holds four records, although the table
    // itself has only three.
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_TRUE(ds->locate(QStringLiteral("CODIGO"), {3}));
}

// The triggers and the column default change what is stored, so a row is right only if the dataset
// reads it back after writing. The generated CODIGO matters most: without it the record could not
// be found for a later change.
TEST_F(EditApplyTest, KeysAssignedByTheDatabaseAreReadBack)
{
    conn().execute(QStringLiteral("CREATE TABLE TDS_LOTE (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30), "
                                  "STATUS INTEGER DEFAULT 0, CRIADO DATE)"));
    conn().execute(QStringLiteral("CREATE GENERATOR GEN_TDS_LOTE"));
    conn().execute(QStringLiteral("CREATE TRIGGER TDS_LOTE_BI FOR TDS_LOTE BEFORE INSERT AS BEGIN "
                                  "IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_TDS_LOTE, 1); "
                                  "NEW.CRIADO = DATE '2026-01-31'; END"));
    conn().execute(QStringLiteral("CREATE TRIGGER TDS_LOTE_BU FOR TDS_LOTE BEFORE UPDATE AS BEGIN "
                                  "NEW.DESCRICAO = UPPER(NEW.DESCRICAO); END"));
    ClientDataSet ds(QStringLiteral("Lotes_CDS"));
    ds.setConnection(&conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM TDS_LOTE ORDER BY CODIGO"));
    ds.setKeyFields(QStringLiteral("CODIGO"));
    // Posting and deleting write at once, so this test has no applyUpdates call and changeCount is
    // 0 straight after a post.
    ds.setAutoApply(true);  // a dataset that writes on every post
    ds.open();
    // The new generator hands out 1 and then 2, so the loop counter is also the code expected.
    for (int i = 1; i <= 2; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("lote %1").arg(i));
        ds.post();
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), i);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("STATUS")).asInteger(), 0);  // the column default applied
        EXPECT_EQ(ds.fieldByName(QStringLiteral("CRIADO")).asDate(), QDate(2026, 1, 31));
    }
    // The fresh key finds the row for the next change.
    ds.edit();
    // Typed in lower case; the update trigger stores it in capitals, and the field must show
    // SEGUNDO after the post.
    ds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("segundo"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("SEGUNDO"));
    // The cursor is still on the second row, and the delete is written immediately, leaving one of
    // the two.
    ds.deleteRecord();
    EXPECT_EQ(conn().execute(QStringLiteral("SELECT COUNT(*) FROM TDS_LOTE")).rows[0][0].toInt(), 1);
}

// A dataset told that its posted rows are the rows stored inserts without reading the row
// back, and its record then holds what the server would have returned (fixed-width text
// padded); a row with a key or a table-filled column empty still reads it back, and
// changes always do.
TEST_F(EditApplyTest, InsertsWithoutReturningOnlyWhenTheRowIsComplete)
{
    // relido tells whether the insert is expected to carry RETURNING. With the option on, an empty
    // IMPRIM matters only if it is listed in preenchidas; the lower-case entry checks that names
    // are matched without regard to case.
    const struct {
        const char *nome;
        bool ligado;
        QStringList preenchidas;
        const char *imprim;  // nullptr: left empty
        bool relido;
    } casos[] = {
        {"off: the row is read back", false, {}, "S", true},
        {"on: no read back", true, {}, nullptr, false},
        {"on, a table-filled column set", true, {QStringLiteral("imprim")}, "N", false},
        {"on, a table-filled column empty", true, {QStringLiteral("IMPRIM")}, nullptr, true},
    };
    // Raised before use, giving codes 101 to 104. Rows of earlier cases stay in the table, so the
    // codes must differ.
    int codigo = 100;
    for (const auto &c : casos) {
        auto ds = employees();
        setInsertsWithoutReturning(*ds, c.ligado, c.preenchidas);
        ds->open();
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(++codigo);
        ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
        // Four characters in a CHAR(6) column are stored with two trailing spaces. Where nothing
        // is read back, the dataset has to pad its own copy in the same way.
        ds->fieldByName(QStringLiteral("SETOR")).setAsString(QStringLiteral("0011"));
        if (c.imprim)
            ds->fieldByName(QStringLiteral("IMPRIM")).setAsString(QString::fromLatin1(c.imprim));
        statements.clear();
        ds->post();
        ds->applyUpdates(0);
        ASSERT_EQ(statements.size(), 1) << c.nome;
        EXPECT_EQ(statements[0].contains(QStringLiteral(" RETURNING ")), c.relido) << c.nome;
        EXPECT_EQ(ds->changeCount(), 0) << c.nome;
        EXPECT_EQ(ds->fieldByName(QStringLiteral("SETOR")).asString(), stored(QStringLiteral("SETOR"), codigo).toString())
            << c.nome;
        EXPECT_EQ(ds->fieldByName(QStringLiteral("SETOR")).asString(), QStringLiteral("0011  ")) << c.nome;
        // the row is found by what the record holds for the next change
        statements.clear();
        // This change is found by the record's own values, including the old SETOR, so a wrong
        // local copy of the inserted row would show up as a refusal. The update is expected to
        // read back in all four cases.
        ds->edit();
        ds->fieldByName(QStringLiteral("SETOR")).setAsString(QStringLiteral("001002"));
        ds->post();
        EXPECT_EQ(ds->applyUpdates(0), 0) << c.nome;
        EXPECT_EQ(stored(QStringLiteral("SETOR"), codigo).toString(), QStringLiteral("001002")) << c.nome;
        ASSERT_EQ(statements.size(), 1) << c.nome;
        EXPECT_TRUE(statements[0].contains(QStringLiteral(" RETURNING "))) << c.nome;
    }

    // A key the database gives is always read back.
    conn().execute(QStringLiteral("CREATE TABLE TDS_LOTE (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30))"));
    conn().execute(QStringLiteral("CREATE GENERATOR GEN_TDS_LOTE"));
    conn().execute(QStringLiteral("CREATE TRIGGER TDS_LOTE_BI FOR TDS_LOTE BEFORE INSERT AS BEGIN "
                                  "IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_TDS_LOTE, 7); END"));
    ClientDataSet lotes(QStringLiteral("Lotes_CDS"));
    lotes.setConnection(&conn());
    lotes.setCommandText(QStringLiteral("SELECT * FROM TDS_LOTE"));
    lotes.setKeyFields(QStringLiteral("CODIGO"));
    // Even with the option on, the empty key forces a read back. The generator steps by 7, so the
    // code 7 can only have come from the trigger.
    setInsertsWithoutReturning(lotes, true);
    lotes.open();
    lotes.append();
    lotes.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("lote"));
    lotes.post();
    EXPECT_EQ(lotes.applyUpdates(0), 0);
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("CODIGO")).asInteger(), 7);
}

// A dataset writes row after row: each statement is the one its row and the settings of
// the moment give, whatever the dataset wrote before - a column null or set, changed or
// not, found by value or by IS NULL, the update mode, a provider flag (also set straight on
// the field), the key, the update table, the columns the table fills, the statement opened.
TEST_F(EditApplyTest, EachWriteIsTheStatementOfItsRowAndOfTheSettingsOfTheMoment)
{
    using Valores = std::vector<std::pair<const char *, QVariant>>;
    using Acao = std::function<void(ClientDataSet &)>;
    // Sets fields by name through setValue; an empty QVariant makes the column null.
    const auto poe = [](ClientDataSet &ds, const Valores &valores) {
        for (const auto &[campo, valor] : valores)
            ds.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    };
    // These helpers only build an action, to be run later by the loop at the end. They capture by
    // value because their arguments are gone by then. This one inserts a row of company 1.
    const auto novo = [poe](int codigo, Valores valores) -> Acao {
        return [=](ClientDataSet &ds) {
            ds.append();
            poe(ds, {{"CODIGO", codigo}, {"EMP", 1}});
            poe(ds, valores);
            ds.post();
        };
    };
    // Locates the row first, because reopening or an earlier step may have moved the cursor. A
    // failed ASSERT leaves only the action, not the whole test; the checks in the loop then report
    // the step.
    const auto altera = [poe](int codigo, Valores valores) -> Acao {
        return [=](ClientDataSet &ds) {
            ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {codigo}));
            ds.edit();
            poe(ds, valores);
            ds.post();
        };
    };
    const auto apaga = [](int codigo) -> Acao {
        return [=](ClientDataSet &ds) {
            ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {codigo}));
            ds.deleteRecord();
        };
    };
    // Applies a setting and then makes the change, so the statement must follow the new setting
    // although the dataset has already written under the old one.
    const auto depois = [](Acao ajuste, Acao mudanca) -> Acao {
        return [=](ClientDataSet &ds) {
            ajuste(ds);
            mudanca(ds);
        };
    };
    const auto modo = [](UpdateMode m) -> Acao { return [=](ClientDataSet &ds) { ds.setUpdateMode(m); }; };
    const auto reabre = [](const char *sql) -> Acao {
        return [=](ClientDataSet &ds) {
            ds.close();
            ds.setCommandText(QString::fromLatin1(sql));
            ds.open();
        };
    };
    const auto semRetorno = [](bool ligado, QStringList preenchidas) -> Acao {
        return [=](ClientDataSet &ds) { setInsertsWithoutReturning(ds, ligado, preenchidas); };
    };
    const auto tabela = [](const char *t) -> Acao {
        return [=](ClientDataSet &ds) { ds.setUpdateTable(QString::fromLatin1(t)); };
    };
    // Takes the field name first and the change to its flags second. It alters the flags on the
    // field itself, without a dataset call that could announce the change.
    const auto flags = [](const char *campo) {
        return [=](std::function<void(ProviderFlags &)> muda) -> Acao {
            return [=](ClientDataSet &ds) { muda(ds.fieldByName(QString::fromLatin1(campo)).providerFlags()); };
        };
    };
    const auto chave = [](const char *campos) -> Acao {
        return [=](ClientDataSet &ds) { ds.setKeyFields(QString::fromLatin1(campos)); };
    };

    // The columns read back are those of the query that belong to the update table, except the
    // text blob OBS.
    const QString lidas = QStringLiteral(" RETURNING CODIGO, EMP, NOME, SETOR, ADMISSAO, SALARIO, CODAFT, IMPRIM");
    // Fits rows inserted with nothing but key and NOME. Their other columns are null, and a null
    // is tested with IS NULL, which takes no parameter.
    const QString porTodas = QStringLiteral(
        " AND SETOR IS NULL AND ADMISSAO IS NULL AND SALARIO IS NULL AND CODAFT IS NULL AND IMPRIM IS NULL");
    const QString tres = QStringLiteral("INSERT INTO TDS_FUNC (CODIGO, EMP, NOME) VALUES (?, ?, ?)");
    const QString quatro = QStringLiteral("INSERT INTO TDS_FUNC (CODIGO, EMP, NOME, CODAFT) VALUES (?, ?, ?, ?)");
    const QString peloNome = QStringLiteral("UPDATE TDS_FUNC SET NOME = ? WHERE CODIGO = ? AND EMP = ? AND NOME = ?");
    // Left open at the end, because the old value decides how it goes on: IS NULL when CODAFT was
    // empty, = ? when it had a value.
    const QString doCodaft = QStringLiteral("UPDATE TDS_FUNC SET CODAFT = ? WHERE CODIGO = ? AND EMP = ? AND CODAFT");
    const char *const juncao = "SELECT F.CODIGO, F.EMP, F.NOME, S.NOMESETOR FROM TDS_FUNC F "
                               "JOIN TDS_SETOR S ON S.CODIGO = F.SETOR ORDER BY F.CODIGO";

    // One step: an action, the whole statement expected and its parameters joined by "|". SET
    // values come first, then the key, then old values, so "6|111|1|5" sets CODAFT to 6 on row
    // (111, 1), where it was 5.
    struct Passo {
        Acao acao;  // settings of the moment, then the row's change, posted
        QString sql;
        const char *params;
    };
    // Steps of a case run in order on one dataset, and a setting lasts until another step changes
    // it. For example, NOME with inWhere off stays out of later conditions; once the key is
    // emptied as well, the delete compares the remaining columns, null or not. With an alias such
    // as SETOR AS NOME, the statement must use the table's column name.
    const struct {
        const char *nome;
        const char *select;
        std::vector<Passo> passos;
    } casos[] = {
        {"insert: a column null or set, then other columns read",
         nullptr,
         {
             {novo(101, {{"NOME", "UM"}, {"CODAFT", 7}}), quatro + lidas, "101|1|UM|7"},
             {novo(102, {{"NOME", "DOIS"}}), tres + lidas, "102|1|DOIS"},
             {novo(103, {{"NOME", "TRES"}, {"CODAFT", 8}}), quatro + lidas, "103|1|TRES|8"},
             {depois(reabre("SELECT CODIGO, EMP, NOME FROM TDS_FUNC ORDER BY CODIGO"), novo(104, {{"NOME", "QUATRO"}})),
              tres + QStringLiteral(" RETURNING CODIGO, EMP, NOME"), "104|1|QUATRO"},
         }},
        {"update and delete: the columns changed, found by value or by null",
         nullptr,
         {
             {novo(111, {{"NOME", "UM"}}), tres + lidas, "111|1|UM"},
             {altera(111, {{"NOME", "UM B"}}), peloNome + lidas, "UM B|111|1|UM"},
             {altera(111, {{"CODAFT", 5}}), doCodaft + QStringLiteral(" IS NULL") + lidas, "5|111|1"},
             {altera(111, {{"CODAFT", 6}}), doCodaft + QStringLiteral(" = ?") + lidas, "6|111|1|5"},
             {altera(111, {{"CODAFT", QVariant()}}), doCodaft + QStringLiteral(" = ?") + lidas, "<null>|111|1|6"},
             {apaga(111), QStringLiteral("DELETE FROM TDS_FUNC WHERE CODIGO = ? AND EMP = ?"), "111|1"},
         }},
        {"the update mode changed between two posts",
         nullptr,
         {
             {novo(121, {{"NOME", "UM"}}), tres + lidas, "121|1|UM"},
             {altera(121, {{"NOME", "DOIS"}}), peloNome + lidas, "DOIS|121|1|UM"},
             {depois(modo(UpdateMode::WhereAll), altera(121, {{"NOME", "TRES"}})), peloNome + porTodas + lidas,
              "TRES|121|1|DOIS"},
             {depois(modo(UpdateMode::WhereKeyOnly), altera(121, {{"NOME", "QUATRO"}})),
              QStringLiteral("UPDATE TDS_FUNC SET NOME = ? WHERE CODIGO = ? AND EMP = ?") + lidas, "QUATRO|121|1"},
             {depois(modo(UpdateMode::WhereAll), apaga(121)),
              QStringLiteral("DELETE FROM TDS_FUNC WHERE CODIGO = ? AND EMP = ? AND NOME = ?") + porTodas,
              "121|1|QUATRO"},
         }},
        {"a provider flag or the key changed between two posts",
         nullptr,
         {
             {novo(131, {{"NOME", "UM"}, {"CODAFT", 1}}), quatro + lidas, "131|1|UM|1"},
             {altera(131, {{"NOME", "DOIS"}, {"CODAFT", 2}}),
              QStringLiteral("UPDATE TDS_FUNC SET NOME = ?, CODAFT = ? WHERE CODIGO = ? AND EMP = ? AND NOME = ? AND CODAFT = ?") + lidas,
              "DOIS|2|131|1|UM|1"},
             {depois(flags("NOME")([](ProviderFlags &f) { f.inUpdate = false; }), altera(131, {{"NOME", "TRES"}, {"CODAFT", 3}})),
              QStringLiteral("UPDATE TDS_FUNC SET CODAFT = ? WHERE CODIGO = ? AND EMP = ? AND NOME = ? AND CODAFT = ?") + lidas,
              "3|131|1|DOIS|2"},
             {depois(flags("NOME")([](ProviderFlags &f) { f.inUpdate = true; f.inWhere = false; }),
                     altera(131, {{"NOME", "QUATRO"}, {"CODAFT", 4}})),
              QStringLiteral("UPDATE TDS_FUNC SET NOME = ?, CODAFT = ? WHERE CODIGO = ? AND EMP = ? AND CODAFT = ?") + lidas,
              "QUATRO|4|131|1|3"},
             {depois(chave("CODIGO"), altera(131, {{"CODAFT", 5}})),
              QStringLiteral("UPDATE TDS_FUNC SET CODAFT = ? WHERE CODIGO = ? AND CODAFT = ?") + lidas, "5|131|4"},
             {depois(flags("EMP")([](ProviderFlags &f) { f.inKey = true; }), altera(131, {{"CODAFT", 6}})),
              doCodaft + QStringLiteral(" = ?") + lidas, "6|131|1|5"},
             {depois(flags("CODAFT")([](ProviderFlags &f) { f.inUpdate = false; }),
                     novo(132, {{"NOME", "CINCO"}, {"CODAFT", 1}})),
              tres + lidas, "132|1|CINCO"},
             {depois(chave(""), apaga(131)),
              QStringLiteral("DELETE FROM TDS_FUNC WHERE CODIGO = ? AND EMP = ? AND SETOR IS NULL AND ADMISSAO IS NULL "
                             "AND SALARIO IS NULL AND CODAFT = ? AND IMPRIM IS NULL"),
              "131|1|6"},
         }},
        {"inserts without RETURNING switched between two posts",
         nullptr,
         {
             {novo(141, {{"NOME", "UM"}, {"CODAFT", 1}}), quatro + lidas, "141|1|UM|1"},
             {depois(semRetorno(true, {}), novo(142, {{"NOME", "DOIS"}, {"CODAFT", 2}})), quatro, "142|1|DOIS|2"},
             {depois(semRetorno(true, {QStringLiteral("CODAFT")}), novo(143, {{"NOME", "TRES"}})), tres + lidas, "143|1|TRES"},
             {depois(semRetorno(true, {}), novo(144, {{"NOME", "QUATRO"}})), tres, "144|1|QUATRO"},
             {depois(semRetorno(false, {}), novo(145, {{"NOME", "CINCO"}, {"CODAFT", 5}})), quatro + lidas, "145|1|CINCO|5"},
         }},
        {"the update table set, then found again",
         juncao,
         {
             {altera(1, {{"NOME", "ANA B"}}), peloNome + QStringLiteral(" RETURNING CODIGO, EMP, NOME"), "ANA B|1|1|ANA MARIA"},
             {depois(tabela("TDS_SETOR"), altera(1, {{"NOMESETOR", "ADM B"}})),
              QStringLiteral("UPDATE TDS_SETOR SET NOMESETOR = ? WHERE NOMESETOR = ? RETURNING NOMESETOR"),
              "ADM B|ADMINISTRAÇÃO"},
             {depois(tabela(""), altera(1, {{"NOME", "ANA C"}})), peloNome + QStringLiteral(" RETURNING CODIGO, EMP, NOME"),
              "ANA C|1|1|ANA B"},
         }},
        {"the update table set, reopened with other columns",
         nullptr,
         {
             {depois(tabela("TDS_FUNC"), novo(151, {{"NOME", "UM"}})), tres + lidas, "151|1|UM"},
             {depois(reabre("SELECT CODIGO, EMP, NOME FROM TDS_FUNC ORDER BY CODIGO"), novo(152, {{"NOME", "DOIS"}})),
              tres + QStringLiteral(" RETURNING CODIGO, EMP, NOME"), "152|1|DOIS"},
             {depois(reabre("SELECT CODIGO, EMP, CODAFT AS NOME FROM TDS_FUNC ORDER BY CODIGO"), novo(153, {{"NOME", 9}})),
              QStringLiteral("INSERT INTO TDS_FUNC (CODIGO, EMP, CODAFT) VALUES (?, ?, ?) RETURNING CODIGO, EMP, CODAFT"),
              "153|1|9"},
         }},
        {"reopened: the same columns from another table first, then a column under another name",
         "SELECT S.NOMESETOR, F.CODIGO, F.EMP, F.NOME FROM TDS_FUNC F JOIN TDS_SETOR S ON S.CODIGO = F.SETOR "
         "ORDER BY F.CODIGO",
         {
             {altera(2, {{"NOME", "BRUNO B"}}), peloNome + QStringLiteral(" RETURNING CODIGO, EMP, NOME"),
              "BRUNO B|2|1|BRUNO D'ÁVILA"},
             {depois(reabre("SELECT S.NOMESETOR, F.CODIGO, F.EMP, F.NOME FROM TDS_SETOR S JOIN TDS_FUNC F "
                            "ON F.SETOR = S.CODIGO ORDER BY F.CODIGO"),
                     altera(2, {{"NOMESETOR", "FIN B"}})),
              QStringLiteral("UPDATE TDS_SETOR SET NOMESETOR = ? WHERE NOMESETOR = ? RETURNING NOMESETOR"),
              "FIN B|FINANÇAS"},
             {depois(reabre("SELECT CODIGO, EMP, SETOR AS NOME FROM TDS_FUNC ORDER BY CODIGO"),
                     altera(2, {{"NOME", "002001"}})),
              QStringLiteral("UPDATE TDS_FUNC SET SETOR = ? WHERE CODIGO = ? AND EMP = ? AND SETOR = ? RETURNING CODIGO, EMP, SETOR"),
              "002001|2|1|001002"},
         }},
    };
    // Cases run on the same database and leave their changes behind, so they use codes of their
    // own or rows the earlier ones did not alter. Reordering them can change the old values
    // expected as parameters.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto ds = c.select ? employees(QString::fromUtf8(c.select)) : employees();
        QStringList sqls, params;
        // Replaces the log set by employees(), as this test needs the parameters as well as the
        // SQL. A null is written as <null>, which keeps it apart from an empty text.
        ds->setStatementLog([&](const QString &sql, const std::vector<QVariant> &valores) {
            QStringList v;
            for (const QVariant &x : valores)
                v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            sqls << sql;
            params << v.join(QLatin1Char('|'));
        });
        ds->open();
        int n = 0;
        for (const Passo &p : c.passos) {
            // Adds the step's number to a failure message, since the steps of a case share the
            // same checks.
            SCOPED_TRACE(++n);
            p.acao(*ds);
            // Cleared after the action, so only what applyUpdates sends is counted: exactly one
            // statement per step.
            sqls.clear();
            params.clear();
            ASSERT_EQ(ds->applyUpdates(0), 0);
            ASSERT_EQ(sqls.size(), 1);
            EXPECT_EQ(sqls[0], p.sql);
            EXPECT_EQ(params[0], QString::fromUtf8(p.params));
        }
    }
}

// When the caller has already opened a transaction, applyUpdates writes inside it and leaves it
// open. The caller's rollback must therefore undo a save that reported no refusals.
TEST_F(EditApplyTest, ApplyInsideTheCallersTransaction)
{
    auto ds = employees();
    ds->open();
    conn().startTransaction();
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DENTRO"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(conn().inTransaction());
    conn().rollback();
    EXPECT_EQ(stored(QStringLiteral("NOME"), 1).toString(), QStringLiteral("ANA MARIA"));
}

// Covers where insert places a row, what cancel returns to, and what happens to a row still being
// edited when the cursor moves.
TEST_F(EditApplyTest, InsertPositionCancelAndMovingPostsTheEdit)
{
    auto ds = employees();
    ds->open();
    ds->setRecNo(3);
    ds->insert();
    // The new row takes the current position and pushes code 3 down, so recNo stays 3; cancelling
    // makes code 3 current again.
    EXPECT_EQ(ds->recNo(), 3);
    ds->cancel();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    ds->insert();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(40);
    ds->fieldByName(QStringLiteral("EMP")).setAsInteger(1);
    ds->next();  // moving on posts the new row
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(column(*ds, QStringLiteral("CODIGO")), (QStringList{"1", "2", "40", "3", "4", "5"}));
    // Until here the new row stands where it was inserted. An index orders the rows by value, so
    // 40 moves to the end.
    ds->setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(column(*ds, QStringLiteral("CODIGO")), (QStringList{"1", "2", "3", "4", "5", "40"}));
    // Drops the change still pending, which is the insert of code 40, and leaves the five rows
    // read from the table.
    ds->cancelUpdates();
    EXPECT_EQ(ds->recordCount(), 5);
    // Edit on an empty dataset starts a new row.
    ds->setFilter(QStringLiteral("CODIGO > 100"));
    ds->setFiltered(true);
    ds->edit();
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->cancel();
}

// A date or an amount no payroll has, or a character the database cannot keep, is refused
// by the field, naming it, whoever sets it;
// the row keeps its value and nothing is written.
TEST_F(EditApplyTest, DatesAmountsAndTextsNoColumnTakesAreRefusedNamingTheField)
{
    // The limits themselves are among the accepted cases: both end dates, and the largest amount
    // with either sign. Positions in messages count characters from 1, so the Ł after "JOÃO " is
    // at 6, and an emoji is quoted as one character though it takes two UTF-16 units.
    const struct {
        const char *campo;
        QVariant valor;
        const char *recusa;  // empty: accepted
    } casos[] = {
        {"ADMISSAO", QDate(9999, 1, 1), "Admissão: a data 01/01/9999 está fora do intervalo aceito (de 01/01/1900 a 31/12/2100)."},
        {"ADMISSAO", QDate(1800, 5, 1), "Admissão: a data 01/05/1800 está fora do intervalo aceito (de 01/01/1900 a 31/12/2100)."},
        {"ADMISSAO", QStringLiteral("31/12/2101"), "Admissão: a data 31/12/2101 está fora do intervalo aceito (de 01/01/1900 a 31/12/2100)."},
        {"ADMISSAO", QDate(1900, 1, 1), ""},
        {"ADMISSAO", QDate(2100, 12, 31), ""},
        {"SALARIO", QStringLiteral("9.999.999.999.999,99"), "Salário: o valor 9.999.999.999.999,99 está fora do intervalo aceito (até 999.999.999,99)."},
        {"SALARIO", QStringLiteral("-1.000.000.000,00"), "Salário: o valor -1.000.000.000,00 está fora do intervalo aceito (até 999.999.999,99)."},
        {"SALARIO", QStringLiteral("999.999.999,99"), ""},
        {"SALARIO", QStringLiteral("-999.999.999,99"), ""},
        {"NOME", QStringLiteral("JOÃO ŁUKASZ"), "Nome: o caractere \"Ł\" (na posição 6) não pode ser gravado; use só letras, números e sinais do teclado."},
        {"NOME", QStringLiteral("ANA 😀"), "Nome: o caractere \"😀\" (na posição 5) não pode ser gravado; use só letras, números e sinais do teclado."},
        {"NOME", QStringLiteral("JOSÉ D'ÁVILA – Nº 1 €"), ""},
    };
    auto ds = employees();
    ds->open();
    // The message begins with the display label, not the column name, so labels are set before the
    // values are tried.
    ds->fieldByName(QStringLiteral("ADMISSAO")).setDisplayLabel(QStringLiteral("Admissão"));
    ds->fieldByName(QStringLiteral("SALARIO")).setDisplayLabel(QStringLiteral("Salário"));
    ds->fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), {1}));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        Field &f = ds->fieldByName(QString::fromLatin1(c.campo));
        ds->edit();
        const QVariant antes = f.value();
        const QString recusa = QString::fromUtf8(c.recusa);
        try {
            // Text goes through the parser and other values straight in, so the same limits are
            // checked on both ways into a field.
            if (c.valor.typeId() == QMetaType::QString)
                f.setAsString(c.valor.toString());
            else
                f.setValue(c.valor);
            EXPECT_TRUE(recusa.isEmpty()) << "accepted";
        } catch (const DataSetError &e) {
            // Also catches a wrong refusal: for a value that should be accepted, recusa is empty
            // and cannot equal the error's text.
            EXPECT_EQ(QString::fromUtf8(e.what()), recusa);
            EXPECT_EQ(f.value(), antes);
        }
        // Leaves Edit without posting, so the next case starts from the stored row and no accepted
        // value reaches the table.
        ds->cancel();
    }
    // In-memory fields (a report's working rows) are not database columns: not bounded.
    ClientDataSet memoria;
    memoria.addFieldDef(QStringLiteral("TOTAL"), FieldType::Currency);
    memoria.createDataSet();
    memoria.append();
    EXPECT_NO_THROW(memoria.fieldByName(QStringLiteral("TOTAL")).setAsCurrency(Currency::fromInt(5000000000LL)));
}

} // namespace
