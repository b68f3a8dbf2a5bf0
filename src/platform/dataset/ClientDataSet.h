#pragma once

#include "platform/currency/Currency.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Params.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
class CursorMantido;
class DbError;
}  // namespace db

class FilterExpression;

// The client dataset: every screen and routine reads and writes the databases through
// objects of this one class (the CDS_X of a dataset chain, the scratch dataset, the
// in-memory lists).
//
// Reading: close(); set params() by name (":WEMP" = paramByName("wemp")) or by position,
// or replace the command text; open(). The whole result is held in memory; the fields
// are (re)built from the columns the SELECT returns on every open, so a scratch dataset
// takes any SELECT. Fields configured before (persistentField) keep their settings.
//
// Position: first/next/prior/last/eof/bof/recNo/bookmarks, a key search on the index
// fields (findKey, findNearest), locate, a filter. Every move - by code or by a grid -
// runs beforeScroll/afterScroll and emits afterScrolled(); detail datasets follow.
//
// Writing: edit()/append()/insert(), set fields, post(), then applyUpdates(0) writes the
// change at once by key in a transaction of its own (setAutoApply(true) does it inside
// post/deleteRecord). Rows the database refuses reach the reconcile callback with the
// server's message and stay pending. Moving to another row, applyUpdates and refresh
// post a modified row first (cancel an unmodified one), as the original platform did.
//
// In memory: addFieldDef(...) + createDataSet(), no connection needed; applyUpdates
// then just accepts the changes (mergeChangeLog).
//
// Errors: the server's refusals reach the caller as db::DbError (open, execute, refresh,
// applyUpdates without a reconcile callback); misuse (unknown field, wrong state, a value
// a field cannot take, a filter that does not compile, a required field left empty) as
// DataSetError, whose message is meant for the user. A hook throws Abort to stop an
// operation silently (see DataSetTypes.h).
class ClientDataSet : public QObject {
    Q_OBJECT

public:
    explicit ClientDataSet(const QString &name = QString(), QObject *parent = nullptr);
    ~ClientDataSet() override;

    QString name() const { return objectName(); }

    // --- connection and SQL ------------------------------------------------------------
    // The attachment statements run on (may be re-pointed/reopened by its owner between
    // opens; not owned). Null for an in-memory dataset.
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection *connection() const { return m_connection; }
    // Replaces the SQL text (the dataset keeps running the old one until reopened). The
    // parameter list follows the new text; values of names that stay are kept.
    void setCommandText(const QString &sql);
    QString commandText() const { return m_commandText; }
    Params &params() { return m_params; }
    Param &paramByName(const QString &name) { return m_params.paramByName(name); }

    // --- open / close ------------------------------------------------------------------
    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Runs the command text as a statement (UPDATE, DELETE, INSERT, DDL) with the
    // parameters; returns the rows it affected. Does not open the dataset.
    long execute();
    // Re-runs the query with the same parameters and returns to the same row (found by
    // the key fields, else by position). A row being edited is posted first; changes not
    // yet applied (a refused row) make it throw DataSetError instead of losing them.
    // Does nothing on an in-memory dataset.
    void refresh();

    // --- navigation --------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    // Rows under the current filter (a row being inserted counts once posted). Exact: a
    // dataset read on demand reads its remaining rows first.
    int recordCount() const;
    int recNo() const;                                     // 1-based; 0 when empty
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &b) const;
    void gotoBookmark(const Bookmark &b);  // throws DataSetError when the row is gone

    // Stops emitting the signals that grids follow (DataSource), for long walks; the
    // dataset's own hooks and afterScrolled() still run. Nested; enableControls at the
    // last level resets the attached models once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- reading on demand --------------------------------------------------------------
    // A large query read as it is needed: open() reads the first firstRows rows (a screenful
    // or a few hundred) and keeps the statement open (db::CursorMantido: read-only, read
    // committed, holding back no cleaning of the database); the rest are read when a grid
    // scrolls near the end (fetchMore), when a walk goes past the rows read (next, moveBy,
    // setRecNo: eof() is true only after the last row of the query), and all at once for
    // whatever needs every row: recordCount, last, locate/lookup/findKey past the rows read,
    // a filter, an order other than the query's own (setQueryOrder), sum/min/max, append and
    // insert (the new row must not come back from the statement). The rows are then the
    // same, in the same order, as a dataset reading everything at open would hold.
    // 0 (the default) reads every row at open. A query opened while the connection is in a
    // transaction is read whole (it must see that transaction's own writes). An error while
    // reading later closes the dataset and is thrown (DbError), as a failed open would.
    static constexpr int LinhasNaAbertura = 300;  // a few screenfuls
    void setFetchOnDemand(int firstRows) { m_fetchOnDemand = std::max(0, firstRows); }
    int fetchOnDemand() const { return m_fetchOnDemand; }
    // Every row of the query read (always, unless reading on demand).
    bool allFetched() const { return !m_cursor; }
    // Reads up to rows more rows; returns how many were read.
    int fetchMore(int rows);
    void fetchAll();
    // The rows of the query for a label ("50000 funcionários"): recordCount() once every row
    // was read; before, the server counts the query's rows (less those deleted here and not
    // yet applied) instead of the dataset reading them.
    int queryRecordCount() const;
    // Rows read so far under the filter (grids: what they can show without reading more).
    int fetchedCount() const { return int(m_view.size()); }
    // The order the query's ORDER BY gives its rows, as index fields ("MATFUN"): an index on
    // exactly these fields is applied without reading the remaining rows (each row read later
    // takes its place). Only for fields the database orders as the index compares them (a
    // number, a date; not a text, whose collation may differ).
    void setQueryOrder(const QString &fields);
    QString queryOrder() const { return m_queryOrder.join(QLatin1Char(';')); }

    // --- fields ------------------------------------------------------------------------
    Field &fieldByName(const QString &name);  // case-insensitive; throws DataSetError
    Field *findField(const QString &name);
    const Field *findField(const QString &name) const;
    Field &field(int index);  // 0-based, in the order of the SELECT (then calculated fields)
    const Field &field(int index) const;
    Field &operator[](const QString &name) { return fieldByName(name); }
    int fieldCount() const { return int(m_fields.size()); }
    QStringList fieldNames() const;
    // The field object of that name, created (as a String) when it does not exist yet, so
    // its labels, formats, flags and hooks can be set before the first open. The query
    // decides its type when it opens.
    Field &persistentField(const QString &name);
    // Values of the current row, in field order (a copy).
    QVariantList currentValues() const;

    // --- in-memory datasets and calculated fields ---------------------------------------
    void addFieldDef(const QString &name, FieldType type, int size = 0, bool required = false);
    void clearFieldDefs();
    // Opens an empty in-memory dataset with the defined fields (and the calculated ones).
    void createDataSet();
    // Removes every row (in-memory: no change log; over a database: rows just disappear,
    // nothing is deleted there).
    void emptyDataSet();
    // A field computed by onCalcFields for each row (never written back).
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);
    std::function<void(ClientDataSet &)> onCalcFields;
    // A lookup field: shows resultField of the lookupDataSet row whose lookupKeyFields equal
    // this row's keyFields ("GRUPO" -> GRUPOCARGOS "CODIGO" -> "DESCRICAO"). Computed with the
    // calculated fields (as the row is loaded, changed or scrolled to); null when not found.
    Field &addLookupField(const QString &name, FieldType type, int size, const QString &keyFields,
                          ClientDataSet *lookupDataSet, const QString &lookupKeyFields, const QString &resultField);

    // --- aggregates (over the rows under the current filter) ---------------------------
    Currency sum(const QString &fieldName) const;  // exact; Integer, Currency and Float fields
    int count() const { return recordCount(); }
    QVariant min(const QString &fieldName) const;
    QVariant max(const QString &fieldName) const;

    // --- index and search --------------------------------------------------------------
    // Orders the rows by the fields ("CODSEC;CODDEP;SETOR;NOME"); empty = query order.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexFieldNames; }
    // A named index; descFields (a subset of fields) sort descending, caseInsFields
    // compare without case.
    void addIndex(const QString &name, const QString &fields, const QString &descFields = QString(),
                  const QString &caseInsFields = QString());
    void deleteIndex(const QString &name);
    void setIndexName(const QString &name);  // empty = query order
    QString indexName() const { return m_indexName; }
    // Exact search on the first values.size() fields of the current index; moves there
    // and returns true, or stays and returns false.
    bool findKey(const QVariantList &values);
    // Moves to the first row whose index fields are >= the values (the last row when none).
    void findNearest(const QVariantList &values);
    // First row (in the current order, under the filter) whose fields ("A;B") equal the
    // values; moves there and returns true, or stays and returns false.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    // Same search without moving: the value of resultFields ("X" or "X;Y" -> QVariantList)
    // of the row found, or a null QVariant.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields);

    // --- filters -----------------------------------------------------------------------
    // Filter text in the expression language of the callers (see FilterExpression.h). The
    // text is compiled once when it takes effect (filtered and open); a syntax error or
    // an unknown field throws DataSetError there. Changing the filter goes to the first row.
    void setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    void setFilterOptions(FilterOptions options);
    FilterOptions filterOptions() const { return m_filterOptions; }
    // Row-by-row filter in code, applied together with the filter text while filtered.
    std::function<bool(ClientDataSet &)> onFilterRecord;
    void setOnFilterRecord(std::function<bool(ClientDataSet &)> f);

    // --- editing -----------------------------------------------------------------------
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    DataSetState state() const { return m_state; }
    bool modified() const { return m_modified; }
    // Posts a row being edited when it was changed (cancels it otherwise).
    void checkBrowseMode();

    // --- provider rules and apply -------------------------------------------------------
    // Table the changes are written to. By default the table of the first column that
    // comes from a table. Columns of other tables (joins) are never written.
    void setUpdateTable(const QString &table) { m_updateTable = table.trimmed().toUpper(); }
    QString updateTable() const;
    // Key fields ("CODIGO;EMP"): marks providerFlags().inKey; rows are found by them.
    void setKeyFields(const QString &fields);
    QStringList keyFields() const;
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    UpdateMode updateMode() const { return m_updateMode; }
    // Post and deleteRecord apply at once (as if followed by applyUpdates(0)).
    void setAutoApply(bool on) { m_autoApply = on; }
    bool autoApply() const { return m_autoApply; }

    // Writes the pending changes in one transaction (or in the caller's open transaction).
    // Returns the number of refused rows. More refused rows than maxErrors (0 = stop at the
    // first; -1 = no limit) rolls the whole apply back and leaves every change pending.
    // Each refused row goes to the reconcile callback with the server's message; without a
    // callback the first error is thrown (DbError) after the rollback. Applied rows become
    // current and complete: values assigned by the database (generator keys, trigger
    // defaults) are read back with RETURNING.
    int applyUpdates(int maxErrors = 0);
    int changeCount() const;
    // Accepts the pending changes without writing them (in-memory datasets).
    void mergeChangeLog();
    // Drops every pending change (rows go back to their original values).
    void cancelUpdates();
    // Drops the pending change of the current row.
    void revertRecord();
    // What must commit with the rows of an apply (the audit log), in the apply's own
    // transaction or, when the caller has one open, in the caller's:
    //   begin  - before the first row is written; it may start the apply's own transaction
    //            itself (over the dataset's database and another) and returns true when it
    //            did (false: a plain transaction on the dataset's connection);
    //   write  - after the last row, inside the transaction; a throw rolls the apply back
    //            and leaves every change pending;
    //   end    - whether the rows were written (committed, or left in the caller's
    //            transaction) or not (rolled back, refused).
    struct ApplyParticipant {
        std::function<bool(ClientDataSet &, db::Connection &)> begin;
        std::function<void(ClientDataSet &, db::Connection &)> write;
        std::function<void(ClientDataSet &, bool written)> end;
    };
    void setApplyParticipant(ApplyParticipant participant) { m_applyParticipant = std::move(participant); }

    using ReconcileHandler = std::function<ReconcileAction(ClientDataSet &, const db::DbError &, UpdateKind)>;
    void setOnReconcileError(ReconcileHandler handler) { m_onReconcileError = std::move(handler); }
    // While the reconcile callback runs: the refused row's values (field name -> value),
    // as sent (newValues) and as read (oldValues). Empty otherwise.
    QVariantMap reconcileNewValues() const { return m_reconcileNew; }
    QVariantMap reconcileOldValues() const { return m_reconcileOld; }

    // Every statement the dataset runs (SELECT, INSERT/UPDATE/DELETE) with its positional
    // values, for logs and tests. lastSql() is the last one.
    void setStatementLog(std::function<void(const QString &sql, const std::vector<QVariant> &params)> log)
    {
        m_statementLog = std::move(log);
    }
    QString lastSql() const { return m_lastSql; }

    // --- master / detail ---------------------------------------------------------------
    // This dataset follows master's current row: on every move, open and refresh of the
    // master, the parameters named in detailParams (default: the same names as
    // masterFields, "MATFUN;INIG01" -> "WMAT;WDAT") take the master's field values and the
    // dataset is re-queried (when it is active). An in-memory detail (no command text)
    // is restricted to the rows whose fields named in detailParams equal the master's.
    void setMasterSource(ClientDataSet *master, const QString &masterFields, const QString &detailParams = QString());
    ClientDataSet *masterSource() const { return m_master; }

    // --- hooks (a hook may throw Abort to stop the operation silently) ------------------
    using Hook = std::function<void(ClientDataSet &)>;
    Hook beforeOpen, afterOpen, beforeClose, afterClose;
    Hook beforeInsert, afterInsert, onNewRecord;
    Hook beforeEdit, afterEdit;
    Hook beforePost, afterPost;
    Hook beforeCancel, afterCancel;
    Hook beforeDelete, afterDelete;
    Hook beforeScroll, afterScroll;
    Hook beforeRefresh, afterRefresh;

    // --- for DataSource and the filter engine -------------------------------------------
    // Reads the row at a 0-based view position without moving the cursor (grids).
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;
    // Runs f with the fields reading the row at that view position (no scroll events).
    void withRow(int row, const std::function<void()> &f) const;

signals:
    void afterScrolled();   // the current row changed (any move, by code or by a grid)
    void stateChanged();    // Inactive/Browse/Edit/Insert changed
    void dataChanged();     // a value of the current row changed (field set, post, cancel)
    void layoutReset();     // rows or fields changed as a whole (open, close, filter, order, post, delete)
    void controlsEnabled(); // enableControls reached its last level
    // Rows read on demand joined the view (not while controls are disabled): atEnd when
    // they all went after the rows there before (otherwise they went between them).
    void rowsFetched(bool atEnd);

private:
    friend class Field;
    struct Record;
    struct IndexDef {
        QString name;
        QStringList fields;
        QStringList descFields;
        QStringList caseInsFields;
    };
    struct SortKey {
        int slot;
        bool descending;
        bool caseInsensitive;
        FieldType type;
    };
    struct ColumnLayout {
        QString name;
        FieldType type;
        int size;
        QString table;   // update table candidate (relation), upper case
        QString column;  // underlying column, upper case
    };
    struct FieldDef {
        QString name;
        FieldType type;
        int size;
        bool required;
    };
    struct LookupDef {
        Field *field;
        QStringList keyFields;
        QPointer<ClientDataSet> dataSet;
        QStringList lookupKeyFields;
        QString resultField;
        QString lookupKeyNames;  // lookupKeyFields as Lookup takes them
    };
    struct WriteStatement {
        QString sql;
        std::vector<QVariant> params;
        std::vector<int> returningSlots;
    };

    // values of the row the fields read
    const QVariant &activeValue(int slot) const;
    const Record *activeRecord() const;
    Record *currentRecord() const;
    QVariant oldValueOf(int slot) const;
    void setActiveValue(Field &f, const QVariant &v);
    void calcFields(Record &r) const;
    Field *fieldForSlot(int slot) const;
    void layoutFields(const std::vector<ColumnLayout> &columns);

    // query
    db::Connection &requireConnection() const;
    void requireActive() const;
    void runQuery();
    // reading on demand: n more rows (n < 0: all) into the rows and the view
    int readMore(int n, bool notify = true);
    // reads on until the view has count rows, or the query has no more
    void ensureRows(int count);
    void readAllRows() const;
    bool sortFollowsQuery() const;
    void logStatement(const QString &sql, const std::vector<QVariant> &params);

    // view
    void compileFilter() const;
    bool passesFilter(const Record &r) const;
    std::vector<SortKey> currentSortKeys() const;
    int compareRecords(const Record &a, const Record &b, const std::vector<SortKey> &keys) const;
    void sortView();
    void rebuildView();
    int viewIndexOf(const Record *r) const;
    void placeInView(Record *r);
    void resortKeepingRow();
    void refilter();
    void refilterOrRestore(const std::function<void()> &restore);

    // navigation and events
    void moveToRow(int viewPos);
    void doBeforeScroll();
    void doAfterScroll(bool forceDetails);
    void setState(DataSetState s);
    void emitLayoutReset();

    // search
    std::vector<Field *> resolveFields(const QString &names) const;
    bool matchValues(const Record &r, const std::vector<Field *> &fields, const std::vector<QVariant> &values,
                     const LocateOptions &options) const;
    int searchIndex(const QVariantList &values, bool exactOnly);

    // editing and apply
    void startInsert(bool atEnd);
    void undoInsert();
    void revertOne(Record *r);
    std::vector<Record *> pendingRows() const;
    WriteStatement writeStatement(const Record &r, UpdateKind kind) const;

    // master / detail
    void pullMasterValues();
    void notifyDetails(bool force, bool onlyIfLinkChanged = false);
    void masterChanged(bool onlyIfLinkChanged);
    QVariantList masterLinkValues() const;

    db::Connection *m_connection = nullptr;
    QString m_commandText;
    QString m_openedText;  // the text the open rows came from
    std::vector<QVariant> m_openedValues;  // and its parameters' values
    Params m_params;
    DataSetState m_state = DataSetState::Inactive;

    // every field object ever made (by upper-case name), and the open layout
    QHash<QString, Field *> m_fieldPool;
    std::vector<std::unique_ptr<Field>> m_ownedFields;
    std::vector<Field *> m_fields;
    // the open layout's fields by upper-case name (the first of a name)
    QHash<QString, Field *> m_fieldIndex;
    int m_dataFieldCount = 0;
    std::vector<FieldDef> m_fieldDefs;
    std::vector<Field *> m_calcFields;
    std::vector<LookupDef> m_lookups;
    bool m_inMemory = false;
    QStringList m_keyFieldNames;

    std::vector<std::unique_ptr<Record>> m_rows;     // every live row, in query/insert order
    std::vector<std::unique_ptr<Record>> m_deleted;  // deleted rows waiting for apply
    std::vector<Record *> m_view;                    // rows under the filter, in index order
    std::vector<Record *> m_dirty;                   // live rows posted with a change (may repeat)
    int m_pos = -1;                                  // position in m_view
    bool m_eof = true;
    bool m_bof = true;
    quint64 m_nextId = 1;
    quint64 m_changeSeq = 0;

    // row being edited (a copy) or inserted (also in m_view while inserting)
    std::unique_ptr<Record> m_editBuffer;
    bool m_modified = false;
    Record *m_insertBefore = nullptr;
    mutable const Record *m_rowOverride = nullptr;  // withRow, calculated fields, filter hook
    mutable bool m_inCalc = false;

    // index and filter
    QString m_indexFieldNames;
    QString m_indexName;
    std::vector<IndexDef> m_indexes;
    QStringList m_sortFields, m_sortDesc, m_sortCi;
    QString m_filterText;
    bool m_filtered = false;
    FilterOptions m_filterOptions;
    mutable std::unique_ptr<FilterExpression> m_filterExpr;

    // provider
    QString m_updateTable;
    // A row is found by its key and the original values of the columns the change
    // touched: of two workstations saving one field of a row, the second is refused
    // rather than silently writing over the first.
    UpdateMode m_updateMode = UpdateMode::WhereChanged;
    bool m_autoApply = false;
    ReconcileHandler m_onReconcileError;
    ApplyParticipant m_applyParticipant;
    QVariantMap m_reconcileNew, m_reconcileOld;
    std::function<void(const QString &, const std::vector<QVariant> &)> m_statementLog;
    QString m_lastSql;

    // master / detail
    ClientDataSet *m_master = nullptr;
    std::vector<ClientDataSet *> m_details;
    QStringList m_masterFields, m_detailParams;
    std::vector<std::pair<int, QVariant>> m_masterRange;  // in-memory detail: slot -> master value
    quint64 m_notifiedId = 0;
    QVariantList m_lastLinkValues;  // master values the detail rows were fetched for

    int m_disableCount = 0;

    // reading on demand
    int m_fetchOnDemand = 0;
    std::unique_ptr<db::CursorMantido> m_cursor;  // the open statement while rows remain
    QStringList m_queryOrder;
};

} // namespace zuzaz
