#include "EscritasAdiadas.h"

#include "TextoSql.h"

#include <ibase.h>

namespace zuzaz::db::adiadas {

namespace {

// A piece of a statement's text as the server reads it: a word, a literal, a quoted
// name or one sign; comments and blanks are skipped. depth counts the parentheses open.
struct Peca {
    enum Tipo { Palavra, Literal, NomeCitado, Sinal } tipo;
    int inicio;
    int fim;
    int depth;
    QString palavra;  // upper case, for words
    QChar sinal;
};

// False when the text holds something this reading does not follow (a Q'...' literal, an
// unclosed literal or comment): such a statement is never held nor merged.
bool pecas(const QString &sql, std::vector<Peca> &out)
{
    const int n = int(sql.size());
    int depth = 0;
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (const int fimComentario = fimDoComentario(sql, i); fimComentario != i) {
            if (fimComentario < 0)
                return false;
            i = fimComentario;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i;
            i = fimDoCitado(sql, i);
            if (i < 0)
                return false;
            out.push_back({c == QLatin1Char('\'') ? Peca::Literal : Peca::NomeCitado, start, i, depth, {}, {}});
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            const int start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_') || sql.at(i) == QLatin1Char('$')
                             || sql.at(i) == QLatin1Char('.')))
                ++i;
            const QString w = sql.mid(start, i - start).toUpper();
            if ((w == QLatin1String("Q") || w == QLatin1String("N")) && i < n && sql.at(i) == QLatin1Char('\''))
                return false;
            out.push_back({Peca::Palavra, start, i, depth, w, {}});
        } else {
            if (c == QLatin1Char(')'))
                --depth;
            out.push_back({Peca::Sinal, i, i + 1, depth, {}, c});
            if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
    }
    return depth == 0;
}

bool ehPalavra(const Peca &p, const char *w)
{
    return p.tipo == Peca::Palavra && p.palavra == QLatin1String(w);
}

bool ehSinal(const Peca &p, char s)
{
    return p.tipo == Peca::Sinal && p.sinal == QLatin1Char(s);
}

bool temNoTopo(const std::vector<Peca> &ps, const char *w)
{
    for (const Peca &p : ps)
        if (p.depth == 0 && ehPalavra(p, w))
            return true;
    return false;
}

// The pieces without a final ";" (one statement only: another ";" refuses it).
bool semFinal(std::vector<Peca> &ps)
{
    if (!ps.empty() && ehSinal(ps.back(), ';'))
        ps.pop_back();
    for (const Peca &p : ps)
        if (ehSinal(p, ';'))
            return false;
    return !ps.empty();
}

Forma formaDeConsulta(const std::vector<Peca> &ps)
{
    for (size_t k = 0; k < ps.size(); ++k) {
        const Peca &p = ps[k];
        // A ":" outside literals (a variable's sign in a block), a cursor or lock clause, an
        // INTO, a set operation: read as the statement it is, never inside a block.
        if (ehSinal(p, ':'))
            return Forma::Outra;
        if (p.depth == 0
            && (ehPalavra(p, "UNION") || ehPalavra(p, "INTO") || ehPalavra(p, "FOR")
                || (ehPalavra(p, "WITH") && k + 1 < ps.size() && ehPalavra(ps[k + 1], "LOCK"))
                || ehPalavra(p, "INTERSECT") || ehPalavra(p, "EXCEPT")))
            return Forma::Outra;
        // FIRST ?, SKIP ?, ROWS ? ... TO ?: the block's variables do not go there as markers do.
        if ((ehPalavra(p, "FIRST") || ehPalavra(p, "SKIP") || ehPalavra(p, "ROWS") || ehPalavra(p, "TO")
             || ehPalavra(p, "OFFSET") || ehPalavra(p, "FETCH"))
            && k + 1 < ps.size() && ehSinal(ps[k + 1], '?'))
            return Forma::Outra;
    }
    return Forma::Consulta;
}

} // namespace

Forma forma(const QString &sql)
{
    std::vector<Peca> ps;
    if (!pecas(sql, ps) || ps.empty())
        return Forma::Outra;
    if (ps.size() > 1 && ehPalavra(ps[0], "EXECUTE") && ehPalavra(ps[1], "BLOCK"))
        return desmontaBloco(sql) ? Forma::Bloco : Forma::Outra;
    if (!semFinal(ps))
        return Forma::Outra;
    const Peca &primeira = ps.front();
    if (ehPalavra(primeira, "SELECT"))
        return formaDeConsulta(ps);
    if (ehPalavra(primeira, "INSERT")) {
        if (ps.size() < 2 || !ehPalavra(ps[1], "INTO") || temNoTopo(ps, "SELECT") || !temNoTopo(ps, "VALUES"))
            return Forma::Outra;
        return temNoTopo(ps, "RETURNING") ? Forma::InsercaoRetornando : Forma::Insercao;
    }
    if (ehPalavra(primeira, "UPDATE") || ehPalavra(primeira, "DELETE")) {
        if (temNoTopo(ps, "RETURNING") || temNoTopo(ps, "CURRENT"))
            return Forma::Outra;
        // UPDATE OR INSERT ... VALUES writes its one row, by the key it matches
        if (ps.size() > 1 && ehPalavra(ps[1], "OR")
            && (!ehPalavra(primeira, "UPDATE") || ps.size() < 4 || !ehPalavra(ps[2], "INSERT")
                || !ehPalavra(ps[3], "INTO") || temNoTopo(ps, "SELECT") || !temNoTopo(ps, "VALUES")))
            return Forma::Outra;
        return Forma::Escrita;
    }
    return Forma::Outra;
}

namespace {

// A name as the server keeps it: a plain word in upper case, a quoted one as written.
QString nomeDe(const QString &sql, const Peca &p)
{
    if (p.tipo == Peca::Palavra)
        return p.palavra;
    QString nome = sql.mid(p.inicio + 1, p.fim - p.inicio - 2);
    nome.replace(QLatin1String("\"\""), QLatin1String("\""));
    return nome;
}

bool ehNome(const Peca &p)
{
    return p.tipo == Peca::NomeCitado || (p.tipo == Peca::Palavra && !p.palavra.contains(QLatin1Char('.')));
}

} // namespace

std::optional<AtualizacaoRetornando> atualizacaoRetornando(const QString &sql)
{
    std::vector<Peca> ps;
    if (!pecas(sql, ps) || !semFinal(ps) || ps.size() < 4 || !ehPalavra(ps[0], "UPDATE") || !ehNome(ps[1])
        || ehPalavra(ps[1], "OR"))
        return std::nullopt;
    AtualizacaoRetornando a;
    a.tabela = nomeDe(sql, ps[1]);
    size_t k = 2;
    while (k < ps.size() && !(ps[k].depth == 0 && ehPalavra(ps[k], "RETURNING")))
        ++k;
    if (k >= ps.size())
        return std::nullopt;
    // Each output: [qualifier.]column [[AS] alias], split at the commas.
    for (++k; k < ps.size(); ++k) {
        const Peca &p = ps[k];
        QString coluna;
        if (p.tipo == Peca::NomeCitado) {
            coluna = nomeDe(sql, p);
        } else if (p.tipo == Peca::Palavra) {
            const QStringList partes = p.palavra.split(QLatin1Char('.'));
            // (the row as it was, OLD, is not the row updated)
            if (partes.size() > 2 || partes.last().isEmpty() || !partes.last().at(0).isLetter()
                || partes.first().isEmpty() || (partes.size() == 2 && partes.first() == QLatin1String("OLD")))
                return std::nullopt;
            coluna = partes.last();
        } else {
            return std::nullopt;
        }
        if (coluna == QLatin1String("RETURNING") || coluna == QLatin1String("AS"))
            return std::nullopt;
        a.colunas << coluna;
        ++k;
        if (k < ps.size() && ehPalavra(ps[k], "AS"))
            ++k;
        if (k < ps.size() && ehNome(ps[k]) && !ehSinal(ps[k], ','))
            ++k;
        if (k < ps.size() && !ehSinal(ps[k], ','))
            return std::nullopt;
    }
    if (a.colunas.isEmpty())
        return std::nullopt;
    return a;
}

QStringList pedacosEntreMarcadores(const QString &sql)
{
    std::vector<Peca> ps;
    pecas(sql, ps);
    QStringList out;
    int desde = 0;
    for (const Peca &p : ps) {
        if (!ehSinal(p, '?'))
            continue;
        out << sql.mid(desde, p.inicio - desde);
        desde = p.fim;
    }
    out << sql.mid(desde);
    return out;
}

QString comMarcadores(const QStringList &pedacos, int primeiro)
{
    QString out = pedacos.value(0);
    for (int i = 1; i < pedacos.size(); ++i)
        out += QStringLiteral(":P") + QString::number(primeiro + i - 1) + pedacos[i];
    return out;
}

QString nomeiaMarcadores(const QString &sql, int primeiro, int *quantos)
{
    const QStringList p = pedacosEntreMarcadores(sql);
    if (quantos)
        *quantos = int(p.size()) - 1;
    return comMarcadores(p, primeiro);
}

std::optional<Bloco> desmontaBloco(const QString &sql)
{
    std::vector<Peca> ps;
    if (!pecas(sql, ps) || ps.size() < 4 || !ehPalavra(ps[0], "EXECUTE") || !ehPalavra(ps[1], "BLOCK"))
        return std::nullopt;
    Bloco b;
    size_t k = 2;
    if (ehSinal(ps[k], '(')) {
        // "NOME tipo = ?" each, split at the commas outside the type's own parentheses.
        size_t inicio = k + 1;
        for (++k; k < ps.size(); ++k) {
            const bool fim = ehSinal(ps[k], ')') && ps[k].depth == 0;
            if (!fim && !(ehSinal(ps[k], ',') && ps[k].depth == 1))
                continue;
            if (k < inicio + 3 || !ehSinal(ps[k - 1], '?') || !ehSinal(ps[k - 2], '='))
                return std::nullopt;
            b.parametros << sql.mid(ps[inicio].inicio, ps[k - 2].inicio - ps[inicio].inicio).trimmed();
            inicio = k + 1;
            if (fim)
                break;
        }
        if (k >= ps.size())
            return std::nullopt;
        ++k;
    }
    if (k >= ps.size() || !ehPalavra(ps[k], "AS") || k + 1 >= ps.size())
        return std::nullopt;
    // What follows AS: local declarations and BEGIN ... END, ending the text.
    if (!ehPalavra(ps.back(), "END") && !(ehSinal(ps.back(), ';') && ps.size() > 1 && ehPalavra(ps[ps.size() - 2], "END")))
        return std::nullopt;
    for (size_t j = k + 1; j < ps.size(); ++j)
        if (ehSinal(ps[j], '?') || ehPalavra(ps[j], "SUSPEND"))
            return std::nullopt;
    b.corpo = semPontoEVirgula(sql.mid(ps[k + 1].inicio));
    return b;
}

QString semPontoEVirgula(const QString &sql)
{
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s = s.chopped(1).trimmed();
    return s;
}

QString tipoSql(int sqltype, int sqlscale, int sqlsubtype, int sqllen)
{
    const auto conjunto = [](int id, int *bytes) -> QString {
        *bytes = 1;
        switch (id & 0xFF) {
        case 0: return QStringLiteral("NONE");
        case 1: return QStringLiteral("OCTETS");
        case 2: return QStringLiteral("ASCII");
        case 3: *bytes = 3; return QStringLiteral("UNICODE_FSS");
        case 4: *bytes = 4; return QStringLiteral("UTF8");
        case 21: return QStringLiteral("ISO8859_1");
        case 51: return QStringLiteral("WIN1250");
        case 52: return QStringLiteral("WIN1251");
        case 53: return QStringLiteral("WIN1252");
        default: return QString();
        }
    };
    const int decimais = -sqlscale;
    switch (sqltype & ~1) {
    case SQL_SHORT:
        return sqlscale < 0 ? QStringLiteral("NUMERIC(4,%1)").arg(decimais) : QStringLiteral("SMALLINT");
    case SQL_LONG:
        return sqlscale < 0 ? QStringLiteral("NUMERIC(9,%1)").arg(decimais) : QStringLiteral("INTEGER");
    case SQL_INT64:
        return sqlscale < 0 ? QStringLiteral("NUMERIC(18,%1)").arg(decimais) : QStringLiteral("BIGINT");
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case SQL_TEXT:
    case SQL_VARYING: {
        int bytes = 1;
        const QString cs = conjunto(sqlsubtype, &bytes);
        if (cs.isEmpty() || sqllen <= 0 || sqllen % bytes != 0)
            return QString();
        return QStringLiteral("%1(%2) CHARACTER SET %3")
            .arg((sqltype & ~1) == SQL_TEXT ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
            .arg(sqllen / bytes)
            .arg(cs);
    }
    case SQL_BLOB: {
        if (sqlsubtype != 1)
            return QStringLiteral("BLOB SUB_TYPE %1").arg(sqlsubtype);
        // A text blob's character set is in sqlscale.
        int bytes = 1;
        const QString cs = conjunto(sqlscale, &bytes);
        return cs.isEmpty() ? QString() : QStringLiteral("BLOB SUB_TYPE TEXT CHARACTER SET ") + cs;
    }
    default:
        return QString();
    }
}

} // namespace zuzaz::db::adiadas
