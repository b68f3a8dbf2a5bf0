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

// The statement's first word (its letters), upper case, past blanks and comments; empty
// when it starts with anything else.
inline QString primeiraPalavra(const QString &sql)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
            continue;
        }
        const int fim = fimDoComentario(sql, i);
        if (fim == i)
            break;
        if (fim < 0 || fim == n)
            return {};
        i = fim;
    }
    int j = i;
    while (j < n && sql.at(j).unicode() < 128 && sql.at(j).isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

// A statement that only reads: it starts with SELECT or WITH.
inline bool soLeitura(const QString &sql)
{
    const QString palavra = primeiraPalavra(sql);
    return palavra == QLatin1String("SELECT") || palavra == QLatin1String("WITH");
}

} // namespace zuzaz::db
