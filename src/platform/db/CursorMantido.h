#pragma once

#include "FbConnection.h"

#include <functional>
#include <memory>

namespace zuzaz::db {

// A SELECT whose rows are read when they are asked for, not all at once: the statement
// runs at construction in a read-only, read committed transaction of its own on the
// connection's attachment. Firebird starts such a transaction already committed: however
// long a screen keeps the cursor open, it holds back no cleaning of old row versions (a
// snapshot would, for as long as the screen stays open, on the whole database). The price:
// rows read later are as committed when they are read - a row another workstation changed
// or added meanwhile comes as it is then, as a refresh would show it. A statement the server
// sorts (ORDER BY without an index) is sorted whole at the execute, so its rows are those of
// that moment anyway.
//
// It never sees an uncommitted write of the connection's own transaction: a reader that
// must see those (a statement inside a unit of work) reads with Connection::execute.
// Closing the connection (or losing it) closes every cursor on it; reading one then throws.
class CursorMantido {
public:
    CursorMantido(Connection &connection, const QString &sql, const std::vector<QVariant> &params);
    ~CursorMantido();
    CursorMantido(const CursorMantido &) = delete;
    CursorMantido &operator=(const CursorMantido &) = delete;

    const std::vector<ColumnInfo> &columns() const;
    // Hands up to n more rows to cadaLinha, in the statement's order; returns how many.
    // Fewer than n: the last row was read and the cursor closed itself. A failure closes
    // the cursor and is thrown (DbError).
    int le(int n, const std::function<void(Row &)> &cadaLinha);
    // Every row read (or closed).
    bool fim() const;
    // Ends the statement and its transaction; the rows not read are not read.
    void fecha();

    struct Estado;

private:
    std::unique_ptr<Estado> m_e;
};

} // namespace zuzaz::db
