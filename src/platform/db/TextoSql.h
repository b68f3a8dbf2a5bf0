#pragma once

#include <QString>
#include <QStringList>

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

// The statement without the ORDER BY that ends it at its outer level, for a count of its
// rows (kept, the order makes the server sort every row before it counts them). The
// statement is returned unchanged when it has no such ORDER BY, or when the order may decide
// which rows come or how they are read: FIRST, SKIP, ROWS, OFFSET, FETCH or a PLAN at the
// outer level, a lock (FOR UPDATE, WITH LOCK) or a parameter in the order.
inline QString semOrdemFinal(const QString &sql)
{
    const int n = int(sql.size());
    int nivel = 0;
    int ordem = -1;      // where the outer ORDER of the last "ORDER BY" starts
    int parametros = 0;  // parameters ('?' or ":name") at the outer level past it
    QString anterior;    // the outer level's previous word
    int inicioAnterior = -1;
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = fimDoCitado(sql, i);
            if (fim < 0)
                return sql;
            i = fim;
            continue;
        }
        const int fimComentario = fimDoComentario(sql, i);
        if (fimComentario < 0)
            return sql;
        if (fimComentario != i) {
            i = fimComentario;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            nivel += c == QLatin1Char('(') ? 1 : -1;
            ++i;
            continue;
        }
        if (c == QLatin1Char('?') || c == QLatin1Char(':')) {
            parametros += ordem >= 0 ? 1 : 0;
            ++i;
            continue;
        }
        if (!(c.unicode() < 128 && (c.isLetter() || c == QLatin1Char('_')))) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && sql.at(j).unicode() < 128 && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') ||
                                                      sql.at(j) == QLatin1Char('$')))
            ++j;
        if (nivel == 0) {
            const QString palavra = sql.mid(i, j - i).toUpper();
            static const QStringList quemDecide = {QStringLiteral("FIRST"), QStringLiteral("SKIP"),
                                                   QStringLiteral("ROWS"),  QStringLiteral("OFFSET"),
                                                   QStringLiteral("FETCH"), QStringLiteral("PLAN"),
                                                   QStringLiteral("LOCK"),  QStringLiteral("UPDATE")};
            if (quemDecide.contains(palavra))
                return sql;
            if (palavra == QLatin1String("BY") && anterior == QLatin1String("ORDER")) {
                ordem = inicioAnterior;
                parametros = 0;
            } else if (ordem >= 0 && (palavra == QLatin1String("SELECT") || palavra == QLatin1String("UNION"))) {
                ordem = -1;  // an ORDER BY before the statement's end belongs to a part of it
            }
            anterior = palavra;
            inicioAnterior = i;
        }
        i = j;
    }
    if (ordem < 0 || parametros > 0)
        return sql;
    return sql.left(ordem);  // a "--" comment before the ORDER keeps its line's end
}

} // namespace zuzaz::db
