#pragma once

#include <QString>

// Walking a statement's text: where a quoted text, a quoted name or a comment that starts
// at a given position ends, so that what is inside is never taken for SQL (a ":name", a
// "?", a keyword). Every scanner of statement text in the database layer goes through here.
namespace zuzaz::db {

// Past the closing quote of the text or name opened by the quote at i ('' or "" inside it
// stand for one quote); -1 when the text never closes.
inline int fimDoCitado(const QString &sql, int i)
{
    const QChar aspas = sql.at(i);
    const int n = int(sql.size());
    for (++i; i < n; ++i) {
        if (sql.at(i) != aspas)
            continue;
        if (i + 1 < n && sql.at(i + 1) == aspas) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// Past the comment that starts at i ("--" to the end of the line, the line's end left to
// the caller; "/*" past its "*/"); i itself when no comment starts there; -1 when a "/*"
// never closes.
inline int fimDoComentario(const QString &sql, int i)
{
    const int n = int(sql.size());
    if (i + 1 >= n)
        return i;
    if (sql.at(i) == QLatin1Char('-') && sql.at(i + 1) == QLatin1Char('-')) {
        const int fim = int(sql.indexOf(QLatin1Char('\n'), i + 2));
        return fim < 0 ? n : fim;
    }
    if (sql.at(i) == QLatin1Char('/') && sql.at(i + 1) == QLatin1Char('*')) {
        const int fim = int(sql.indexOf(QLatin1String("*/"), i + 2));
        return fim < 0 ? -1 : fim + 2;
    }
    return i;
}

} // namespace zuzaz::db
