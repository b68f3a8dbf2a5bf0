#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <stdexcept>

namespace zuzaz {

// Silent abort: a hook (BeforePost, BeforeDelete, OnValidate ...) throws Abort to stop
// the operation without a message. The operation is undone (the state stays as it was
// before it), the exception travels up to the user action that started it, and the
// handler of that action swallows it quietly (see guardAbort below; the application-wide
// handler and the DataSource's grid editing ignore it too).
struct Abort {};

// Runs one user action; an Abort thrown inside ends it quietly. Returns false when aborted.
template <typename F>
bool guardAbort(F &&action)
{
    try {
        action();
        return true;
    } catch (const Abort &) {
        return false;
    }
}

// A misuse of a dataset or a field (unknown field, wrong state, bad value for a field's
// type, required field left empty). The message is the text the user sees.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class FieldType {
    String,     // VARCHAR
    FixedChar,  // CHAR (the value keeps the blank padding the database returns)
    Integer,    // SMALLINT, INTEGER, BIGINT (qint64 values)
    Currency,   // NUMERIC/DECIMAL, exact (zuzaz::Currency values)
    Float,      // DOUBLE PRECISION, FLOAT
    Date,
    Time,
    DateTime,   // TIMESTAMP
    Memo,       // text BLOB
    Blob,       // binary BLOB (QByteArray)
    Boolean,
};

// Where a row is found when it is written back.
enum class UpdateMode {
    WhereKeyOnly,  // by the key fields alone
    WhereAll,      // by every column read (the key and all other written columns, original values)
    WhereChanged,  // by the key and the columns this change touched (original values)
};

enum class UpdateKind { Modify, Insert, Delete };

// What the refused-row callback tells ApplyUpdates to do with the row.
enum class ReconcileAction {
    Skip,     // leave the change pending (unapplied) and go on
    Abort,    // leave it pending and stop applying (the whole apply is rolled back)
    Merge,    // same as Skip here: the row keeps the user's values, still pending
    Correct,  // same as Skip: the callback has corrected the row's values; it stays pending
    Cancel,   // drop the change: the row goes back to its original values
    Refresh,  // drop the change and re-read the row from the database
};

// Options of Locate.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // a text value matches the start of the field's text
};

// Options of the filter text.
struct FilterOptions {
    bool caseInsensitive = false;
    // Without noPartialCompare a text literal ending in '*' matches by prefix ("NOME = 'JO*'").
    bool noPartialCompare = false;
};

// A position in a dataset that survives filters, index changes, inserts and deletes of
// other rows (not Refresh or reopen). Invalid when default-constructed.
struct Bookmark {
    quint64 id = 0;
    bool isValid() const { return id != 0; }
    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

} // namespace zuzaz
