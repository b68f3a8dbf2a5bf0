#include "RelatorioUsuario.h"

#include "platform/currency/DisplayMask.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/ConsultaRestrita.h"

#include <QCoreApplication>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace zuzaz::relat {

namespace {

// Firebird status codes (ibase.h) the refusals are told by.
constexpr long GdsSomenteLeitura = 335544361L;  // isc_read_only_trans
constexpr long GdsCancelado = 335544794L;       // isc_cancelled
constexpr long GdsOrdenacao = 335544675L;       // isc_sort_err (its temporary space full, among others)

// The statement with its comments and the insides of its quoted texts turned into blanks,
// position for position (line breaks kept), so that what is left is only the words the
// server reads; false when a comment or a quoted text is never closed.
bool semComentariosNemTextos(const QString &sql, QString &saida, QStringList *identificadores = nullptr)
{
    saida = sql;
    const int n = int(sql.size());
    auto apaga = [&](int de, int ate) {
        for (int k = de; k < ate && k < n; ++k)
            if (saida[k] != QLatin1Char('\n') && saida[k] != QLatin1Char('\r'))
                saida[k] = QLatin1Char(' ');
    };
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // As the engine reads it: a CR, a LF or both end the comment.
            int fim = i + 2;
            while (fim < n && sql[fim] != QLatin1Char('\n') && sql[fim] != QLatin1Char('\r'))
                ++fim;
            apaga(i, fim);
            i = fim;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int fim = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (fim < 0)
                return false;
            apaga(i, fim + 2);
            i = fim + 2;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && sql[i + 1] == QLatin1Char('\'')
                   && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_')
                                   || sql[i - 1] == QLatin1Char('$')))) {
            // q'<d>...<d>': the text runs to its closing delimiter followed by a quote.
            const QChar abre = sql[i + 2];
            const QChar fecha = abre == QLatin1Char('(')   ? QLatin1Char(')')
                                : abre == QLatin1Char('[') ? QLatin1Char(']')
                                : abre == QLatin1Char('{') ? QLatin1Char('}')
                                : abre == QLatin1Char('<') ? QLatin1Char('>')
                                                           : abre;
            const int fim = int(sql.indexOf(QString(fecha) + QLatin1Char('\''), i + 3));
            if (fim < 0)
                return false;
            apaga(i + 2, fim + 1);
            i = fim + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // '' (or "") inside is the quote itself.
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (c == QLatin1Char('"') && identificadores)
                identificadores->append(sql.mid(i + 1, j - i - 1));
            apaga(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return true;
}

// The position of the statement's closing ";" (the last thing in it but blanks and
// comments), or -1 when it has none.
int pontoFinal(const QString &limpo)
{
    int k = int(limpo.size()) - 1;
    while (k >= 0 && limpo[k].isSpace())
        --k;
    return k >= 0 && limpo[k] == QLatin1Char(';') ? k : -1;
}

// The first argument after the one a function call at `abre` (its "(") starts with, up to
// the comma or ")" that ends it at the call's own depth; empty when there is none.
QString segundoArgumento(const QString &limpo, int abre)
{
    int profundidade = 0;
    int inicio = -1;
    for (int k = abre; k < int(limpo.size()); ++k) {
        const QChar c = limpo[k];
        if (c == QLatin1Char('('))
            ++profundidade;
        else if (c == QLatin1Char(')') && --profundidade == 0)
            return inicio < 0 ? QString() : limpo.mid(inicio, k - inicio);
        else if (c == QLatin1Char(',') && profundidade == 1) {
            if (inicio >= 0)
                return limpo.mid(inicio, k - inicio);
            inicio = k + 1;
        }
    }
    return {};
}

// One piece of a statement as the engine's lexer reads it.
struct Simbolo {
    enum Tipo { Palavra, Nome, Texto, Numero, Parametro, Sinal } tipo;
    QString valor;  // a word in capitals; a quoted name as written; a text's characters; a sign
    int inicio = 0;
};

// Whether the piece at k is that sign or word (a word in capitals).
bool ehSimbolo(const std::vector<Simbolo> &s, size_t k, Simbolo::Tipo tipo, const char *valor)
{
    return k < s.size() && s[k].tipo == tipo && s[k].valor == QLatin1String(valor);
}

// The statement (with its comments blanked, its quoted texts' insides blanked: `limpo`)
// cut into its pieces; the texts and quoted names are read from `sql`. A character the
// statement may not hold outside a quoted text gives an error.
bool simbolos(const QString &sql, const QString &limpo, std::vector<Simbolo> &saida, QString &erro)
{
    const int n = int(limpo.size());
    auto ehLetra = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    auto ehDigito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    auto ehPalavra = [&](QChar c) {
        return ehLetra(c) || ehDigito(c) || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    // What closes a quoted text or name: the next quote of its kind (the insides are blank).
    auto fecha = [&](int de, QChar aspa) { return int(limpo.indexOf(aspa, de)); };
    for (int i = 0; i < n;) {
        const QChar c = limpo[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c == QLatin1Char('\f') || c == QLatin1Char('\v')) {
            ++i;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 1 < n && limpo[i + 1] == QLatin1Char('\'')) {
            // q'<d>...<d>': its inside (the delimiters too) is blank up to the closing quote
            const int j = fecha(i + 2, QLatin1Char('\''));
            if (j < 0) {
                erro = QStringLiteral("O comando do relatório tem um comentário ou um texto entre aspas que não foi "
                                      "fechado.");
                return false;
            }
            saida.push_back({Simbolo::Texto, sql.mid(i + 3, std::max(0, j - i - 4)), i});
            i = j + 1;
        } else if (ehLetra(c) || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && ehPalavra(limpo[j]))
                ++j;
            saida.push_back({Simbolo::Palavra, limpo.mid(i, j - i).toUpper(), i});
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int j = fecha(i + 1, c);
            if (j < 0) {
                erro = QStringLiteral("O comando do relatório tem um comentário ou um texto entre aspas que não foi "
                                      "fechado.");
                return false;
            }
            QString dentro = sql.mid(i + 1, j - i - 1);
            dentro.replace(QString(2, c), QString(c));
            saida.push_back({c == QLatin1Char('"') ? Simbolo::Nome : Simbolo::Texto, dentro, i});
            i = j + 1;
        } else if (ehDigito(c) || (c == QLatin1Char('.') && i + 1 < n && ehDigito(limpo[i + 1]))) {
            int j = i;
            while (j < n && (ehDigito(limpo[j]) || limpo[j] == QLatin1Char('.')))
                ++j;
            if (j < n && (limpo[j] == QLatin1Char('e') || limpo[j] == QLatin1Char('E'))) {
                ++j;
                if (j < n && (limpo[j] == QLatin1Char('+') || limpo[j] == QLatin1Char('-')))
                    ++j;
                while (j < n && ehDigito(limpo[j]))
                    ++j;
            }
            saida.push_back({Simbolo::Numero, limpo.mid(i, j - i), i});
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && (ehLetra(limpo[i + 1]) || limpo[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && ehPalavra(limpo[j]))
                ++j;
            saida.push_back({Simbolo::Parametro, limpo.mid(i + 1, j - i - 1).toUpper(), i});
            i = j;
        } else {
            static const QStringList duplos{QStringLiteral("||"), QStringLiteral("<>"), QStringLiteral("!="),
                                            QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("^="),
                                            QStringLiteral("~="), QStringLiteral("!<"), QStringLiteral("!>"),
                                            QStringLiteral("^<"), QStringLiteral("^>"), QStringLiteral("~<"),
                                            QStringLiteral("~>")};
            const QString dois = limpo.mid(i, 2);
            if (duplos.contains(dois)) {
                saida.push_back({Simbolo::Sinal, dois, i});
                i += 2;
            } else if (QStringLiteral("(),.*+-/=<>;").contains(c)) {
                saida.push_back({Simbolo::Sinal, QString(c), i});
                ++i;
            } else {
                erro = QStringLiteral("O relatório não aceita o caractere \"%1\" fora de um texto entre aspas.")
                           .arg(c.isPrint() ? QString(c) : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
                return false;
            }
        }
    }
    return true;
}

// The functions a report may call: aggregates, the usual text, number and date functions
// and the conditional ones. What each computes is bounded by its arguments; those whose
// size depends on an argument (the pads, REPLACE, CAST) have their own rule below.
const QSet<QString> &funcoesPermitidas()
{
    static const QSet<QString> f{
        QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("MIN"),
        QStringLiteral("MAX"), QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("IIF"),
        QStringLiteral("DECODE"), QStringLiteral("MAXVALUE"), QStringLiteral("MINVALUE"), QStringLiteral("ABS"),
        QStringLiteral("ROUND"), QStringLiteral("TRUNC"), QStringLiteral("MOD"), QStringLiteral("FLOOR"),
        QStringLiteral("CEIL"), QStringLiteral("CEILING"), QStringLiteral("SIGN"), QStringLiteral("POWER"),
        QStringLiteral("SQRT"), QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("TRIM"),
        QStringLiteral("SUBSTRING"), QStringLiteral("CHAR_LENGTH"), QStringLiteral("CHARACTER_LENGTH"),
        QStringLiteral("OCTET_LENGTH"), QStringLiteral("POSITION"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("LPAD"), QStringLiteral("RPAD"), QStringLiteral("REPLACE"), QStringLiteral("REVERSE"),
        QStringLiteral("ASCII_VAL"), QStringLiteral("ASCII_CHAR"), QStringLiteral("EXTRACT"),
        QStringLiteral("DATEADD"), QStringLiteral("DATEDIFF"), QStringLiteral("CAST")};
    return f;
}

// Words of the query's own grammar that a "(" may follow.
const QSet<QString> &palavrasAntesDeParenteses()
{
    static const QSet<QString> p{
        QStringLiteral("IN"), QStringLiteral("EXISTS"), QStringLiteral("SINGULAR"), QStringLiteral("ANY"),
        QStringLiteral("SOME"), QStringLiteral("ALL"), QStringLiteral("AS"), QStringLiteral("FROM"),
        QStringLiteral("JOIN"), QStringLiteral("ON"), QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("SELECT"), QStringLiteral("BY"),
        QStringLiteral("HAVING"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("WHEN"),
        QStringLiteral("CASE"), QStringLiteral("USING"), QStringLiteral("UNION"), QStringLiteral("DISTINCT"),
        QStringLiteral("LIKE"), QStringLiteral("CONTAINING"), QStringLiteral("WITH"), QStringLiteral("ESCAPE"),
        QStringLiteral("BETWEEN"), QStringLiteral("FIRST"), QStringLiteral("SKIP"), QStringLiteral("ROWS"),
        QStringLiteral("TO"), QStringLiteral("FOR"), QStringLiteral("IS"), QStringLiteral("ASC"),
        QStringLiteral("DESC"), QStringLiteral("LATERAL")};
    return p;
}

// Words the engine reads as something a report never needs and that escapes the bounds:
// a recursion or a window runs with no row of a report view read (the database's own time
// bound is checked at each such row), a window over a subquery ends the engine; a blob, a
// column's or a domain's type, a regular expression, a procedure or a block.
QString palavraRecusada(const QString &palavra)
{
    static const QHash<QString, QString> recusadas{
        {QStringLiteral("RECURSIVE"), QStringLiteral("consultas recursivas (WITH RECURSIVE)")},
        {QStringLiteral("OVER"), QStringLiteral("funções de janela (OVER)")},
        {QStringLiteral("PARTITION"), QStringLiteral("funções de janela (PARTITION)")},
        {QStringLiteral("WINDOW"), QStringLiteral("funções de janela (WINDOW)")},
        {QStringLiteral("BLOB"), QStringLiteral("textos longos (BLOB)")},
        {QStringLiteral("TYPE"), QStringLiteral("tipos de outras colunas (TYPE OF)")},
        {QStringLiteral("DOMAIN"), QStringLiteral("domínios (DOMAIN)")},
        {QStringLiteral("EXECUTE"), QStringLiteral("execução de procedimentos (EXECUTE)")},
        {QStringLiteral("PROCEDURE"), QStringLiteral("procedimentos (PROCEDURE)")},
        {QStringLiteral("BLOCK"), QStringLiteral("blocos (BLOCK)")},
        {QStringLiteral("RETURNING"), QStringLiteral("gravações (RETURNING)")},
        {QStringLiteral("DB_KEY"), QStringLiteral("chaves internas (DB_KEY)")},
        {QStringLiteral("COLLATE"), QStringLiteral("ordens de caracteres (COLLATE)")},
        {QStringLiteral("CHARACTER"), QStringLiteral("conjuntos de caracteres (CHARACTER SET)")},
        {QStringLiteral("OVERLAY"), QStringLiteral("a função OVERLAY")},
        {QStringLiteral("SIMILAR"), QStringLiteral("SIMILAR")}};
    return recusadas.value(palavra);
}

// The types a CAST may give: numbers, dates and times, and texts of a written size up to
// what a pad may reach (never a blob, nor another column's or a domain's type).
QString verificaTipoConversao(const std::vector<Simbolo> &s, size_t de, size_t ate)
{
    static const QSet<QString> tipos{
        QStringLiteral("SMALLINT"), QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("BIGINT"),
        QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("DOUBLE"), QStringLiteral("PRECISION"),
        QStringLiteral("FLOAT"), QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("TIMESTAMP"),
        QStringLiteral("VARCHAR"), QStringLiteral("CHAR"), QStringLiteral("BOOLEAN")};
    const QString recusa = QStringLiteral("O relatório converte (CAST) apenas para números, datas, horas e textos "
                                          "de tamanho escrito em números, de até %1 caracteres.")
                               .arg(MaximoPreenchimento);
    bool texto = false;
    for (size_t k = de; k < ate; ++k) {
        const Simbolo &t = s[k];
        if (t.tipo == Simbolo::Palavra) {
            if (!tipos.contains(t.valor))
                return recusa;
            texto = texto || t.valor == QLatin1String("VARCHAR") || t.valor == QLatin1String("CHAR");
        } else if (t.tipo == Simbolo::Numero) {
            bool ok = false;
            const int tamanho = t.valor.toInt(&ok);
            if (!ok || (texto && (tamanho < 1 || tamanho > MaximoPreenchimento)))
                return recusa;
        } else if (!(t.tipo == Simbolo::Sinal
                     && (t.valor == QLatin1String("(") || t.valor == QLatin1String(")")
                         || t.valor == QLatin1String(",")))) {
            return recusa;
        }
    }
    return {};
}

// The position of the ")" that closes the "(" at `abre`, or s.size().
size_t fechaParenteses(const std::vector<Simbolo> &s, size_t abre)
{
    int profundidade = 0;
    for (size_t k = abre; k < s.size(); ++k) {
        if (s[k].tipo != Simbolo::Sinal)
            continue;
        if (s[k].valor == QLatin1String("("))
            ++profundidade;
        else if (s[k].valor == QLatin1String(")") && --profundidade == 0)
            return k;
    }
    return s.size();
}

// The arguments of the call whose "(" is at `abre`: for each, its first and its end.
std::vector<std::pair<size_t, size_t>> argumentos(const std::vector<Simbolo> &s, size_t abre)
{
    std::vector<std::pair<size_t, size_t>> r;
    const size_t fim = fechaParenteses(s, abre);
    int profundidade = 0;
    size_t inicio = abre + 1;
    for (size_t k = abre + 1; k < fim; ++k) {
        if (s[k].tipo != Simbolo::Sinal)
            continue;
        if (s[k].valor == QLatin1String("("))
            ++profundidade;
        else if (s[k].valor == QLatin1String(")"))
            --profundidade;
        else if (s[k].valor == QLatin1String(",") && profundidade == 0) {
            r.emplace_back(inicio, k);
            inicio = k + 1;
        }
    }
    r.emplace_back(inicio, fim);
    return r;
}

// REPLACE(texto, procura, troca): the searched and the replacing texts written as quoted
// texts, the replacing one no longer than the searched one, so the result is never longer
// than the text it came from (a longer result ends the engine).
QString verificaReplace(const std::vector<Simbolo> &s, size_t abre)
{
    const auto args = argumentos(s, abre);
    const QString recusa = QStringLiteral("O relatório aceita REPLACE apenas com o texto procurado e o texto que o "
                                          "substitui escritos entre aspas, o segundo não mais longo que o primeiro.");
    if (args.size() != 3)
        return recusa;
    const auto [p0, p1] = args[1];
    const auto [t0, t1] = args[2];
    if (p1 != p0 + 1 || t1 != t0 + 1 || s[p0].tipo != Simbolo::Texto || s[t0].tipo != Simbolo::Texto)
        return recusa;
    if (s[p0].valor.isEmpty() || s[t0].valor.size() > s[p0].valor.size())
        return recusa;
    return {};
}

// The statement read piece by piece: only the grammar of a query over the report views,
// with the functions above, reaches the engine. Long-text (BLOB) columns of the views,
// named in colunasLongas, are shown only as they are, in the main query's column list:
// a function, a comparison or a subquery over one would build a blob in the database.
QString verificaVocabulario(const QString &sql, const QString &limpo, const QSet<QString> &colunasLongas)
{
    std::vector<Simbolo> s;
    QString erro;
    if (!simbolos(sql, limpo, s, erro))
        return erro;
    auto sinal = [&](size_t k, const char *v) { return ehSimbolo(s, k, Simbolo::Sinal, v); };
    auto palavra = [&](size_t k, const char *v) { return ehSimbolo(s, k, Simbolo::Palavra, v); };
    // The word before each open "(" (empty for a bare one), and whether the main query's
    // column list is being read.
    std::vector<QString> abertos;
    bool listaPrincipal = false;
    bool listaWith = false;
    for (size_t k = 0; k < s.size(); ++k) {
        const Simbolo &t = s[k];
        const bool principal = abertos.empty();
        if (t.tipo == Simbolo::Palavra) {
            if (const QString r = palavraRecusada(t.valor); !r.isEmpty())
                return QStringLiteral("O relatório não aceita %1.").arg(r);
            if (principal && t.valor == QLatin1String("WITH") && k == 0)
                listaWith = true;
            if (principal && t.valor == QLatin1String("SELECT")) {
                listaPrincipal = true;
                listaWith = false;
            } else if (principal && t.valor == QLatin1String("FROM")) {
                listaPrincipal = false;
            }
            if (t.valor == QLatin1String("NOT")) {
                // NOT over a BETWEEN that fails on a value ends the engine: the two
                // comparisons are written instead.
                int profundidade = 0;
                for (size_t j = k + 1; j < s.size(); ++j) {
                    if (sinal(j, "(") && palavra(j + 1, "SELECT"))
                        j = fechaParenteses(s, j);  // a subquery is a query of its own
                    else if (sinal(j, "("))
                        ++profundidade;
                    else if (sinal(j, ")") && --profundidade < 0)
                        break;
                    else if (profundidade == 0
                             && (sinal(j, ",") || palavra(j, "OR") || palavra(j, "AND") || palavra(j, "THEN")
                                 || palavra(j, "ELSE") || palavra(j, "WHEN") || palavra(j, "END")
                                 || palavra(j, "GROUP") || palavra(j, "ORDER") || palavra(j, "HAVING")
                                 || palavra(j, "UNION") || palavra(j, "FROM") || palavra(j, "WHERE")))
                        break;
                    if (palavra(j, "BETWEEN"))
                        return QStringLiteral("O relatório não aceita NOT junto de BETWEEN; escreva as duas "
                                              "comparações (valor < início OR valor > fim).");
                }
            }
        }
        if (t.tipo == Simbolo::Sinal && t.valor == QLatin1String("(")) {
            const Simbolo *antes = k > 0 ? &s[k - 1] : nullptr;
            QString abridor;
            if (antes && antes->tipo == Simbolo::Palavra) {
                abridor = antes->valor;
                const bool qualificada = k > 1 && sinal(k - 2, ".");
                if (!qualificada && funcoesPermitidas().contains(abridor)) {
                    QString r;
                    if (abridor == QLatin1String("REPLACE"))
                        r = verificaReplace(s, k);
                    else if (abridor == QLatin1String("CAST")) {
                        const size_t fim = fechaParenteses(s, k);
                        int profundidade = 0;
                        size_t as = fim;
                        for (size_t j = k + 1; j < fim; ++j) {
                            if (sinal(j, "("))
                                ++profundidade;
                            else if (sinal(j, ")"))
                                --profundidade;
                            else if (profundidade == 0 && palavra(j, "AS"))
                                as = j;
                        }
                        r = verificaTipoConversao(s, as + 1, fim);
                    }
                    if (!r.isEmpty())
                        return r;
                } else if (palavrasAntesDeParenteses().contains(abridor)) {
                } else if (k > 1 && (sinal(k - 2, ")") || (palavra(k - 2, "AS") && k > 2 && sinal(k - 3, ")")))) {
                    // the names of a derived table's columns
                } else if (listaWith && k > 1 && (palavra(k - 2, "WITH") || sinal(k - 2, ","))) {
                    // the names of a common table expression's columns
                } else if (abridor == QLatin1String("VARCHAR")
                           || abridor == QLatin1String("CHAR") || abridor == QLatin1String("NUMERIC")
                           || abridor == QLatin1String("DECIMAL")) {
                    // a type's size, inside a CAST (checked with its CAST)
                } else {
                    return QStringLiteral("O relatório não aceita a função %1: use as funções de texto, número e "
                                          "data de uso comum.")
                        .arg(abridor);
                }
            } else if (antes && antes->tipo == Simbolo::Nome) {
                return QStringLiteral("O relatório não aceita a função \"%1\".").arg(antes->valor);
            }
            abertos.push_back(abridor);
            continue;
        }
        if (t.tipo == Simbolo::Sinal && t.valor == QLatin1String(")")) {
            if (!abertos.empty())
                abertos.pop_back();
            continue;
        }
        if (t.tipo == Simbolo::Sinal && t.valor == QLatin1String("*")) {
            // "*" for every column (not a product): in the main query's column list only,
            // or inside EXISTS, where no value is read.
            const bool todas = k == 0 || sinal(k - 1, ".") || sinal(k - 1, ",") || palavra(k - 1, "SELECT")
                               || palavra(k - 1, "DISTINCT") || palavra(k - 1, "ALL")
                               || (k > 1 && (palavra(k - 2, "FIRST") || palavra(k - 2, "SKIP")));
            if (todas && !sinal(k - 1, "(") && !principal && abertos.back() != QLatin1String("EXISTS")
                && abertos.back() != QLatin1String("SINGULAR"))
                return QStringLiteral("O relatório aceita * apenas na lista de colunas da consulta principal; nas "
                                      "subconsultas, nomeie as colunas.");
            continue;
        }
        if ((t.tipo == Simbolo::Palavra || t.tipo == Simbolo::Nome)
            && colunasLongas.contains(t.valor)) {
            if (sinal(k + 1, ".") || sinal(k + 1, "("))
                continue;  // a qualifier or a function's name, not the column
            const size_t primeiro = k > 1 && sinal(k - 1, ".") ? k - 2 : k;
            const bool antesOk = primeiro > 0
                                 && (palavra(primeiro - 1, "SELECT") || palavra(primeiro - 1, "DISTINCT")
                                     || palavra(primeiro - 1, "ALL") || sinal(primeiro - 1, ","));
            const bool depoisOk = k + 1 >= s.size() || sinal(k + 1, ",") || palavra(k + 1, "FROM")
                                  || palavra(k + 1, "AS")
                                  || (s[k + 1].tipo == Simbolo::Palavra && (sinal(k + 2, ",") || palavra(k + 2, "FROM")))
                                  || (s[k + 1].tipo == Simbolo::Nome);
            if (!(principal && listaPrincipal && antesOk && depoisOk))
                return QStringLiteral("O relatório mostra a coluna %1 (texto longo) apenas como está, na lista de "
                                      "colunas da consulta principal: ela não entra em funções, comparações, "
                                      "ordenações nem subconsultas.")
                    .arg(t.valor);
        }
    }
    return {};
}

// What the database engine cannot stop once it started, or what makes one statement cost
// memory or file space beyond any bound, refused before it is sent. The engine checks
// its cancel flag between rows, not inside a regular-expression match (SIMILAR TO, and
// SUBSTRING ... SIMILAR) nor while it builds one value; a blob built by one expression
// (LIST, BLOB_APPEND, a cast to BLOB, a pad to millions of characters) grows the database
// file at once; the parser takes memory by the statement's size and depth.
QString verificaCustoRelatorio(qsizetype tamanho, const QString &limpo)
{
    if (tamanho > MaximoCaracteresComando)
        return QStringLiteral("O comando do relatório tem %1 caracteres; o máximo aceito é %2. Simplifique a consulta.")
            .arg(tamanho)
            .arg(MaximoCaracteresComando);
    int profundidade = 0;
    int maior = 0;
    for (const QChar c : limpo) {
        if (c == QLatin1Char('('))
            maior = std::max(maior, ++profundidade);
        else if (c == QLatin1Char(')'))
            --profundidade;
    }
    if (maior > MaximoParentesesAninhados)
        return QStringLiteral("O comando do relatório tem %1 níveis de parênteses um dentro do outro; o máximo aceito "
                              "é %2. Simplifique a consulta.")
            .arg(maior)
            .arg(MaximoParentesesAninhados);
    static const QRegularExpression similar(QStringLiteral("(?<![\\w$])SIMILAR(?![\\w$])"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (similar.match(limpo).hasMatch())
        return QStringLiteral("O relatório não aceita SIMILAR (expressões regulares): uma comparação dessas não pode "
                              "ser interrompida pelo banco de dados. Use LIKE, STARTING WITH ou CONTAINING.");
    static const QRegularExpression blob(
        QStringLiteral("(?<![\\w$])(LIST|BLOB_APPEND)\\s*\\(|(?<![\\w$])AS\\s+BLOB(?![\\w$])"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = blob.match(limpo); m.hasMatch())
        return QStringLiteral("O relatório não monta textos longos (%1): um valor desses cresce o banco de dados "
                              "sem limite. Liste os valores em linhas.")
            .arg(m.captured(1).isEmpty() ? QStringLiteral("conversão para BLOB") : m.captured(1).toUpper());
    static const QRegularExpression preenche(QStringLiteral("(?<![\\w$])([LR]PAD)\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    for (auto it = preenche.globalMatch(limpo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int largura = segundoArgumento(limpo, int(m.capturedEnd(0)) - 1).trimmed().toInt(&ok);
        if (!ok || largura < 0 || largura > MaximoPreenchimento)
            return QStringLiteral("O relatório aceita %1 apenas com um tamanho escrito em números, de até %2 "
                                  "caracteres.")
                .arg(m.captured(1).toUpper())
                .arg(MaximoPreenchimento);
    }
    return {};
}

} // namespace

RelatorioRecusado::RelatorioRecusado(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString verificaComandoRelatorio(const QString &sql, const QSet<QString> &colunasLongas)
{
    QString limpo;
    if (!semComentariosNemTextos(sql, limpo))
        return QStringLiteral("O comando do relatório tem um comentário ou um texto entre aspas que não foi fechado.");
    const int fim = pontoFinal(limpo);
    if (fim >= 0)
        limpo.truncate(fim);
    limpo = limpo.trimmed();
    if (limpo.isEmpty())
        return QStringLiteral("Informe o comando SQL do relatório.");
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z_]+"));
    const QString primeira = palavra.match(limpo).captured(0).toUpper();
    if (primeira != QLatin1String("SELECT") && primeira != QLatin1String("WITH"))
        return QStringLiteral("O relatório aceita apenas uma consulta (comando SELECT); \"%1\" não é permitido.")
            .arg(primeira.isEmpty() ? limpo.left(20) : primeira);
    if (limpo.contains(QLatin1Char(';')))
        return QStringLiteral("O relatório aceita um único comando SELECT: retire o \";\" do meio do comando e o que "
                              "vem depois dele.");
    static const QRegularExpression gerador(QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (gerador.match(limpo).hasMatch())
        return QStringLiteral("O relatório não pode avançar geradores (GEN_ID, NEXT VALUE FOR): isso altera o banco "
                              "de dados.");
    // The catalogue, the monitoring and the security tables, and the context functions
    // (the database's path, the session's variables): none of them is a report's business.
    static const QRegularExpression sistema(QStringLiteral("(?<![\\w$])((?:RDB|MON|SEC)\\$[\\w$]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList nomes;
    for (auto it = sistema.globalMatch(limpo); it.hasNext();)
        nomes << it.next().captured(1).toUpper();
    QStringList citados;
    semComentariosNemTextos(sql, limpo, &citados);
    for (const QString &c : std::as_const(citados))
        if (sistema.match(c).capturedStart() == 0)
            nomes << c;
    for (const QString &nome : std::as_const(nomes))
        if (nome != QLatin1String("RDB$DATABASE"))
            return QStringLiteral("O relatório não lê tabelas nem funções internas do banco de dados (%1).").arg(nome);
    if (QString r = verificaCustoRelatorio(sql.size(), limpo); !r.isEmpty())
        return r;
    // Read again, position for position with the typed text, up to its closing ";".
    semComentariosNemTextos(sql, limpo);
    if (const int fim = pontoFinal(limpo); fim >= 0)
        limpo.truncate(fim);
    return verificaVocabulario(sql, limpo, colunasLongas);
}

QString comandoNasVisoes(const QString &sql, const QHash<QString, QString> &visoes)
{
    QString limpo;
    if (!semComentariosNemTextos(sql, limpo))
        return sql;
    // Per depth of parentheses: whether a FROM list is open there. After FROM, JOIN or a
    // comma of such a list, the next word names what is read.
    std::vector<bool> emFrom{false};
    bool esperaTabela = false;
    QString saida;
    int copiado = 0;
    const int n = int(limpo.size());
    auto ehLetra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (int i = 0; i < n;) {
        const QChar c = limpo[i];
        if (ehLetra(c)) {
            int j = i;
            while (j < n && ehLetra(limpo[j]))
                ++j;
            const QString palavra = limpo.mid(i, j - i).toUpper();
            if (esperaTabela) {
                esperaTabela = false;
                const auto it = visoes.constFind(palavra);
                if (it != visoes.cend() && (j >= n || limpo[j] != QLatin1Char('.'))) {
                    saida += sql.mid(copiado, i - copiado) + *it;
                    copiado = j;
                }
            } else if (palavra == QLatin1String("FROM") || palavra == QLatin1String("JOIN")) {
                emFrom.back() = true;
                esperaTabela = true;
            } else if (palavra == QLatin1String("WHERE") || palavra == QLatin1String("GROUP")
                       || palavra == QLatin1String("ORDER") || palavra == QLatin1String("HAVING")
                       || palavra == QLatin1String("UNION") || palavra == QLatin1String("PLAN")
                       || palavra == QLatin1String("ROWS") || palavra == QLatin1String("ON")
                       || palavra == QLatin1String("SELECT") || palavra == QLatin1String("WINDOW")
                       || palavra == QLatin1String("USING") || palavra == QLatin1String("WITH")) {
                emFrom.back() = false;
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('(')) {
            esperaTabela = false;
            emFrom.push_back(false);
        } else if (c == QLatin1Char(')')) {
            esperaTabela = false;
            if (emFrom.size() > 1)
                emFrom.pop_back();
        } else if (c == QLatin1Char(',')) {
            esperaTabela = emFrom.back();
        } else if (!c.isSpace()) {
            esperaTabela = false;
        }
        ++i;
    }
    return saida + sql.mid(copiado);
}

namespace {

// The pieces of an expression compared as the engine reads them (type and value).
bool mesmosSimbolos(const std::vector<Simbolo> &s, size_t a0, size_t a1, size_t b0, size_t b1)
{
    if (a1 - a0 != b1 - b0)
        return false;
    for (size_t k = 0; k < a1 - a0; ++k)
        if (s[a0 + k].tipo != s[b0 + k].tipo || s[a0 + k].valor != s[b0 + k].valor)
            return false;
    return true;
}

// One column of the main query's list: where its expression lies among the pieces, and
// the name the column gets (its alias, or the field it shows; empty for an expression).
struct ItemLista {
    size_t de = 0, ate = 0;
    QString nome;
};

} // namespace

OrdemNaEstacao ordemNaEstacao(const QString &sql)
{
    OrdemNaEstacao fica{sql, {}};
    QString limpo;
    if (!semComentariosNemTextos(sql, limpo))
        return fica;
    if (const int fim = pontoFinal(limpo); fim >= 0)
        limpo.truncate(fim);
    std::vector<Simbolo> s;
    QString erro;
    if (!simbolos(sql, limpo, s, erro))
        return fica;
    auto sinal = [&](size_t k, const char *v) { return ehSimbolo(s, k, Simbolo::Sinal, v); };
    auto palavra = [&](size_t k, const char *v) { return ehSimbolo(s, k, Simbolo::Palavra, v); };
    // The pieces at the main query's own depth (outside every parenthesis).
    std::vector<size_t> fora;
    int profundidade = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        if (sinal(k, "("))
            ++profundidade;
        else if (sinal(k, ")"))
            --profundidade;
        else if (profundidade == 0)
            fora.push_back(k);
    }
    size_t order = s.size(), select = s.size(), from = s.size();
    bool uniao = false;
    for (size_t i = 0; i < fora.size(); ++i) {
        const size_t k = fora[i];
        if (palavra(k, "SELECT") && select == s.size())
            select = k;
        else if (palavra(k, "FROM") && from == s.size() && select != s.size())
            from = k;
        else if (palavra(k, "UNION"))
            uniao = true;
        else if (palavra(k, "ORDER") && palavra(k + 1, "BY"))
            order = k;
        else if (((palavra(k, "FIRST") || palavra(k, "LAST")) && !(k > 0 && palavra(k - 1, "NULLS")))
                 || palavra(k, "SKIP") || palavra(k, "ROWS") || palavra(k, "OFFSET") || palavra(k, "FETCH")
                 || palavra(k, "PLAN") || palavra(k, "FOR") || (palavra(k, "WITH") && k > 0))
            return fica;
    }
    if (order == s.size() || select == s.size() || from == s.size() || from > order)
        return fica;

    // The main query's column list.
    std::vector<ItemLista> itens;
    bool todas = false;
    {
        size_t k = select + 1;
        if (palavra(k, "DISTINCT") || palavra(k, "ALL"))
            ++k;
        size_t inicio = k;
        for (size_t i = 0; i < fora.size(); ++i) {
            const size_t j = fora[i];
            if (j < k || j > from)
                continue;
            if (!(sinal(j, ",") || j == from))
                continue;
            ItemLista item{inicio, j, {}};
            const size_t n = j - inicio;
            if (n == 0)
                return fica;
            for (size_t t = inicio; t < j; ++t)
                if (sinal(t, "*") && (t == inicio || sinal(t - 1, ".")) && t + 1 == j)
                    todas = true;
            const Simbolo &ultimo = s[j - 1];
            const bool nome = ultimo.tipo == Simbolo::Palavra || ultimo.tipo == Simbolo::Nome;
            if (n >= 3 && nome && palavra(j - 2, "AS")) {
                item = {inicio, j - 2, ultimo.valor};
            } else if (n >= 2 && nome && !palavra(j - 1, "END") && !palavra(j - 1, "NULL")
                       && (s[j - 2].tipo != Simbolo::Sinal || sinal(j - 2, ")"))
                       && s[j - 2].tipo != Simbolo::Parametro) {
                // an alias written without AS, after a name, a value or a ")"
                if (s[j - 2].tipo == Simbolo::Palavra && (palavra(j - 2, "DISTINCT") || palavra(j - 2, "ALL")))
                    return fica;
                item = {inicio, j - 1, ultimo.valor};
            } else if (nome && (n == 1 || (n == 3 && sinal(j - 2, ".")))) {
                item.nome = ultimo.valor;
            }
            itens.push_back(item);
            inicio = j + 1;
        }
    }

    // The keys, each a column of the result.
    std::vector<size_t> virgulas;
    for (size_t i = 0; i < fora.size(); ++i)
        if (fora[i] > order + 1 && sinal(fora[i], ","))
            virgulas.push_back(fora[i]);
    virgulas.push_back(s.size());
    size_t inicio = order + 2;
    for (size_t fimChave : virgulas) {
        size_t ate = fimChave;
        ChaveOrdem chave;
        bool nulosEscritos = false;
        if (ate - inicio >= 2 && palavra(ate - 2, "NULLS") && (palavra(ate - 1, "FIRST") || palavra(ate - 1, "LAST"))) {
            chave.nulosPrimeiro = palavra(ate - 1, "FIRST");
            nulosEscritos = true;
            ate -= 2;
        }
        if (ate > inicio && (palavra(ate - 1, "DESC") || palavra(ate - 1, "DESCENDING"))) {
            chave.decrescente = true;
            --ate;
        } else if (ate > inicio && (palavra(ate - 1, "ASC") || palavra(ate - 1, "ASCENDING"))) {
            --ate;
        }
        if (!nulosEscritos)
            chave.nulosPrimeiro = !chave.decrescente;
        if (ate <= inicio)
            return fica;
        int coluna = -1;
        bool ok = false;
        if (ate - inicio == 1 && s[inicio].tipo == Simbolo::Numero) {
            const int posicao = s[inicio].valor.toInt(&ok);
            if (!ok || posicao < 1)
                return fica;
            coluna = posicao - 1;
        } else {
            if (uniao || todas)
                return fica;
            const bool umNome = ate - inicio == 1
                                && (s[inicio].tipo == Simbolo::Palavra || s[inicio].tipo == Simbolo::Nome);
            for (size_t c = 0; c < itens.size(); ++c) {
                const bool cabe = (umNome && itens[c].nome == s[inicio].valor)
                                  || mesmosSimbolos(s, inicio, ate, itens[c].de, itens[c].ate);
                if (!cabe)
                    continue;
                if (coluna >= 0)
                    return fica;  // two columns answer to it
                coluna = int(c);
            }
            if (coluna < 0)
                return fica;
        }
        chave.coluna = coluna;
        fica.chaves.push_back(chave);
        inicio = fimChave + 1;
    }
    fica.comando = sql.left(s[order].inicio);
    return fica;
}

namespace {

// A character's place in the database's character set (WIN1252): the Latin-1 code
// points are their own bytes; the signs WIN1252 keeps in 0x80..0x9F take those bytes.
uint lugarWin1252(char32_t c)
{
    static const char16_t especiais[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return uint(c);
    for (uint b = 0; b < 32; ++b)
        if (especiais[b] != 0 && especiais[b] == c)
            return 0x80 + b;
    return 0x100 + uint(c);  // none of the set's: after all of them
}

int comparaTextos(const QString &a, const QString &b)
{
    qsizetype na = a.size(), nb = b.size();
    while (na > 0 && a[na - 1] == QLatin1Char(' '))
        --na;
    while (nb > 0 && b[nb - 1] == QLatin1Char(' '))
        --nb;
    const QList<uint> ca = QStringView(a).left(na).toUcs4(), cb = QStringView(b).left(nb).toUcs4();
    for (qsizetype k = 0; k < std::min(ca.size(), cb.size()); ++k) {
        const uint x = lugarWin1252(ca[k]), y = lugarWin1252(cb[k]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return ca.size() == cb.size() ? 0 : (ca.size() < cb.size() ? -1 : 1);
}

} // namespace

void ordenaLinhasRelatorio(db::QueryResult &resultado, const std::vector<ChaveOrdem> &chaves)
{
    for (const ChaveOrdem &c : chaves)
        if (c.coluna < 0 || size_t(c.coluna) >= resultado.columns.size())
            throw RelatorioRecusado(QStringLiteral("O relatório não foi executado: o comando ordena pela coluna %1, e "
                                                   "a consulta tem %2 coluna(s).")
                                        .arg(c.coluna + 1)
                                        .arg(resultado.columns.size()));
    // Texts by the database's character set; the rest as the dataset engine compares values.
    std::vector<FieldType> tipos;
    for (const ChaveOrdem &c : chaves)
        tipos.push_back(Field::typeOf(int(resultado.columns[size_t(c.coluna)].type)));
    std::stable_sort(resultado.rows.begin(), resultado.rows.end(), [&](const db::Row &x, const db::Row &y) {
        for (size_t k = 0; k < chaves.size(); ++k) {
            const ChaveOrdem &c = chaves[k];
            const QVariant &a = x[size_t(c.coluna)];
            const QVariant &b = y[size_t(c.coluna)];
            int r;
            if (a.isNull() || b.isNull()) {
                r = a.isNull() == b.isNull() ? 0 : ((a.isNull() == c.nulosPrimeiro) ? -1 : 1);
            } else {
                r = fieldvalues::isText(tipos[k]) ? comparaTextos(a.toString(), b.toString())
                                                  : fieldvalues::compare(a, b, tipos[k], false);
                if (c.decrescente)
                    r = -r;
            }
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}

QVariantMap valoresParametros(const std::vector<ParametroRelatorio> &parametros)
{
    QVariantMap valores;
    for (const ParametroRelatorio &p : parametros) {
        const QString nome = p.nome.trimmed().toUpper();
        if (nome.isEmpty())
            continue;
        const QString texto = p.valor.trimmed();
        const char tipo = p.tipo.toUpper().toLatin1();
        if (texto.isEmpty() && tipo != 'V') {
            valores.insert(nome, QVariant());
        } else if (tipo == 'I') {
            bool ok = false;
            const qlonglong v = texto.toLongLong(&ok);
            if (!ok)
                throw RelatorioRecusado(
                    QStringLiteral("Parâmetro %1: informe um número inteiro (foi informado \"%2\").").arg(nome, texto));
            valores.insert(nome, v);
        } else if (tipo == 'D') {
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw RelatorioRecusado(
                    QStringLiteral("Parâmetro %1: informe uma data no formato dd/mm/aaaa (foi informado \"%2\").")
                        .arg(nome, texto));
            valores.insert(nome, d);
        } else {
            valores.insert(nome, p.valor);
        }
    }
    return valores;
}

QString motivoRecusaRelatorio(const db::DbError &erro, const LimitesRelatorio &limites)
{
    QString motivo;
    const long gds = erro.gdsCode();
    const int sqlCode = erro.sqlCode();
    const QString texto = erro.message();
    if (gds == GdsSomenteLeitura || sqlCode == -817)
        motivo = QStringLiteral("o comando tenta gravar no banco de dados, e um relatório apenas consulta.");
    else if (gds == GdsCancelado || texto.contains(QLatin1String("RELATORIO_PRAZO_ESGOTADO")))
        motivo = QStringLiteral("o relatório passou do tempo máximo de %1 segundos e foi interrompido; restrinja a "
                                "consulta.").arg(limites.segundos);
    else if (gds == GdsOrdenacao || texto.contains(QLatin1String("temporary directories")))
        motivo = QStringLiteral("a consulta precisou ordenar mais do que cabe no espaço temporário do servidor de "
                                "banco de dados e foi interrompida; restrinja a consulta.");
    else if (sqlCode == -104)
        motivo = QStringLiteral("há um erro de escrita no comando SQL.");
    else if (sqlCode == -204)
        motivo = QStringLiteral("o comando cita uma tabela, procedimento ou objeto que não existe.");
    else if (sqlCode == -206)
        motivo = QStringLiteral("o comando cita uma coluna que não existe.");
    else if (sqlCode == -551)
        motivo = QStringLiteral("o relatório lê apenas as tabelas oferecidas aos relatórios, e delas só as linhas "
                                "da empresa em uso; o comando cita uma tabela, procedimento ou função fora delas.");
    else if (sqlCode == -413 || sqlCode == -802)
        motivo = QStringLiteral("um valor do comando ou de um parâmetro não pôde ser convertido ou calculado.");
    else if (texto.startsWith(QStringLiteral("Parâmetro")))
        motivo = texto;
    else
        motivo = QStringLiteral("o banco de dados não aceitou o comando.");
    QString mensagem = QStringLiteral("O relatório não foi executado: ") + motivo;
    if (!texto.isEmpty() && texto != motivo)
        mensagem += QStringLiteral("\n\nResposta do banco de dados:\n") + texto;
    return mensagem;
}

namespace {

constexpr long GdsLogin = 335544472L;  // isc_login: user name or password refused

bool ehServidor(const QString &banco)
{
    return banco.indexOf(QLatin1Char(':')) > 1;  // "C:\..." is a drive, "host:path" a server
}

// The report user's password on a server, this program's own; set again on the server
// whenever it is refused (another workstation set its own).
QString &senhaRelatorios()
{
    static QString senha;
    return senha;
}

void definePalavraPasse(db::Connection &dono)
{
    static const QString letras = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString senha;
    for (int i = 0; i < 20; ++i)
        senha += letras.at(int(QRandomGenerator::system()->bounded(int(letras.size()))));
    dono.execute(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'")
                     .arg(QLatin1String(UsuarioRelatorios), senha));
    senhaRelatorios() = senha;
}

// Attaches the report user to the owner's database: embedded, the engine takes the name
// as given; on a server the user has a password this program sets.
void conectaRelatorios(db::Connection &dono, db::Connection &relatorio)
{
    db::ConnectionParams p = dono.params();
    p.user = QString::fromLatin1(UsuarioRelatorios);
    p.role.clear();
    p.password.clear();
    if (!ehServidor(p.database)) {
        relatorio.open(p);
        return;
    }
    if (senhaRelatorios().isEmpty())
        definePalavraPasse(dono);
    for (int tentativa = 0;; ++tentativa) {
        p.password = senhaRelatorios();
        try {
            relatorio.open(p);
            return;
        } catch (const db::DbError &e) {
            if (e.gdsCode() != GdsLogin || tentativa >= 2)
                throw;
        }
        definePalavraPasse(dono);
    }
}

// Table -> view of everything the report user may read (db script 2160).
QHash<QString, QString> visoesRelatorio(db::Connection &dono)
{
    const db::QueryResult r = dono.execute(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = ?"
                       " AND RDB$PRIVILEGE = 'S' AND RDB$RELATION_NAME STARTING WITH 'RU_'"),
        {QString::fromLatin1(UsuarioRelatorios)});
    QHash<QString, QString> visoes;
    for (const db::Row &row : r.rows) {
        const QString visao = row[0].toString();
        visoes.insert(visao.mid(3), visao);
    }
    return visoes;
}

// The long-text (BLOB) columns of the report views, in capitals.
QSet<QString> colunasLongasRelatorio(db::Connection &dono)
{
    const db::QueryResult r = dono.execute(
        QStringLiteral("SELECT DISTINCT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                       " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                       " WHERE RF.RDB$RELATION_NAME STARTING WITH 'RU_' AND F.RDB$FIELD_TYPE = 261"));
    QSet<QString> colunas;
    for (const db::Row &row : r.rows)
        colunas.insert(row[0].toString());
    return colunas;
}

// The pages the database file holds now and the size of one.
std::pair<qint64, qint64> paginasBanco(db::Connection &c)
{
    const db::QueryResult r = c.execute(QStringLiteral("SELECT MON$PAGES, MON$PAGE_SIZE FROM MON$DATABASE"));
    return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
}

enum class Parada { Nenhuma, Tempo, Espaco };

// Lets the program's window repaint while a report runs on the thread that draws it; the
// clerk's clicks and keys wait for the run's end.
void atendeJanela()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
}

// What the run shares with the thread that runs the statement: that thread may outlive
// the run (a statement the engine does not stop at once), so it holds its own reference.
struct Execucao {
    db::Connection relatorio;
    std::mutex m;
    std::condition_variable cv;
    bool terminou = false;  // the statement returned, with its rows or its error
    bool fechada = false;   // and its attachment was closed
    db::QueryResult dados;
    bool limiteAtingido = false;
    std::exception_ptr erro;

    void sinaliza(bool Execucao::*marca)
    {
        {
            std::lock_guard<std::mutex> lock(m);
            this->*marca = true;
        }
        cv.notify_all();
    }
    // Waits at most `prazo` for the mark, the window answered every tenth of a second.
    bool espera(bool Execucao::*marca, std::chrono::milliseconds prazo)
    {
        const auto fim = std::chrono::steady_clock::now() + prazo;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m);
                const auto agora = std::chrono::steady_clock::now();
                const auto ate = std::min(fim, agora + std::chrono::milliseconds(100));
                if (cv.wait_until(lock, ate, [&] { return this->*marca; }))
                    return true;
            }
            atendeJanela();
            if (std::chrono::steady_clock::now() >= fim)
                return false;
        }
    }
    // Asks the engine to stop the statement, while it still runs (the attachment is the
    // thread's to close once it returned).
    void interrompe(void (*como)(db::Connection &))
    {
        std::lock_guard<std::mutex> lock(m);
        if (!terminou)
            como(relatorio);
    }
};

// The bytes an embedded engine of this program holds in its temporary files now (the
// sort files, removed from their folder as soon as they are opened: found by what the
// process keeps open).
qint64 arquivosTemporariosEngine()
{
    qint64 total = 0;
    QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString fd = it.next();
        const QString alvo = QFile::symLinkTarget(fd);
        if (!QFileInfo(alvo).fileName().startsWith(QLatin1String("fb_")))
            continue;
        struct stat st;
        if (::stat(QFile::encodeName(fd).constData(), &st) == 0 && S_ISREG(st.st_mode))
            total += st.st_size;
    }
    return total;
}

// How much the database and the engine's temporary files grew since the run began. A
// database on this machine is measured by its file and this process's temporary files,
// with no question to the engine; one on a server by its pages, asked on an attachment of
// its own from a thread of its own, so that a server slow to answer never holds the run
// past its time.
class MedidorCrescimento {
public:
    explicit MedidorCrescimento(const db::ConnectionParams &p)
    {
        if (!ehServidor(p.database) && QFileInfo(p.database).isFile()) {
            m_arquivo = p.database;
            m_inicio = QFileInfo(m_arquivo).size() + arquivosTemporariosEngine();
            return;
        }
        auto estado = m_estado;
        std::thread([estado, p] {
            try {
                db::Connection olho;
                olho.open(p);
                const qint64 paginas0 = paginasBanco(olho).first;
                while (!estado->fim) {
                    const auto [paginas, tamanho] = paginasBanco(olho);
                    estado->bytes = (paginas - paginas0) * tamanho;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                olho.close();
            } catch (...) {
            }
            estado->acabou = true;
        }).detach();
    }
    qint64 bytes() const
    {
        if (!m_arquivo.isEmpty())
            return QFileInfo(m_arquivo).size() + arquivosTemporariosEngine() - m_inicio;
        return m_estado->bytes;
    }
    // Ends the asking (waits a moment for its attachment to close).
    void encerra()
    {
        m_estado->fim = true;
        for (int i = 0; m_arquivo.isEmpty() && i < 20 && !m_estado->acabou; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

private:
    struct Estado {
        std::atomic<qint64> bytes{0};
        std::atomic<bool> fim{false};
        std::atomic<bool> acabou{false};
    };
    QString m_arquivo;
    qint64 m_inicio = 0;
    std::shared_ptr<Estado> m_estado = std::make_shared<Estado>();
};

std::unique_ptr<MedidorCrescimento> medidorCrescimento(const db::ConnectionParams &p)
{
    return std::make_unique<MedidorCrescimento>(p);
}

// Ends the report's attachment from the server's side (a statement the server does not
// stop when asked keeps its worker until its attachment is gone), on an attachment of its
// own, from a thread that the run waits for a moment at most.
void encerraNoServidor(const db::ConnectionParams &p, qint64 conexao)
{
    auto pronto = std::make_shared<std::atomic<bool>>(false);
    std::thread([p, conexao, pronto] {
        try {
            db::Connection dono;
            dono.open(p);
            dono.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {conexao});
            dono.close();
        } catch (...) {
        }
        *pronto = true;
    }).detach();
    for (int i = 0; i < 30 && !*pronto; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        atendeJanela();
    }
}

} // namespace

ResultadoRelatorio executaRelatorioUsuario(db::Connection &conexao, int empresa, const QString &sql,
                                           const std::vector<ParametroRelatorio> &parametros,
                                           const LimitesRelatorio &limites)
{
    const QString erro = verificaComandoRelatorio(sql, colunasLongasRelatorio(conexao));
    if (!erro.isEmpty())
        throw RelatorioRecusado(erro);
    // The closing ";" is the clerk's habit, not part of the statement the server reads.
    QString comando = sql;
    QString limpo;
    semComentariosNemTextos(sql, limpo);
    const int fim = pontoFinal(limpo);
    if (fim >= 0)
        comando[fim] = QLatin1Char(' ');
    // On a server the closing ORDER BY is sorted here: the server's sort files are out of
    // this workstation's sight, the rows it sends are not.
    OrdemNaEstacao ordem;
    if (ehServidor(conexao.params().database)) {
        ordem = ordemNaEstacao(comando);
        comando = ordem.comando;
    }
    const QVariantMap valores = valoresParametros(parametros);
    const db::ParsedSql analisado = db::parseNamedParameters(comando);
    for (const QString &nome : analisado.parameterNames)
        if (!valores.contains(nome))
            throw RelatorioRecusado(QStringLiteral("O comando usa o parâmetro :%1, que não foi declarado na aba "
                                                   "\"Parametros\".").arg(nome));
    if (conexao.inTransaction())
        throw RelatorioRecusado(QStringLiteral("Há uma gravação em andamento; execute o relatório depois dela."));

    comando = comandoNasVisoes(comando, visoesRelatorio(conexao));
    auto execucao = std::make_shared<Execucao>();
    db::Connection &relatorio = execucao->relatorio;
    qint64 conexaoId = 0;
    try {
        conectaRelatorios(conexao, relatorio);
        conexaoId = relatorio.execute(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).rows[0][0]
                        .toLongLong();
        // The company the views show to this attachment; rows of attachments gone are dropped,
        // and so are the attachments a workstation left behind past their run's end (a
        // workstation switched off: the database ended its statement at that moment).
        try {
            conexao.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID IN"
                                           " (SELECT CONEXAO FROM RELATORIO_CONEXAO"
                                           " WHERE LIMITE < DATEADD(-10 SECOND TO CAST('NOW' AS TIMESTAMP)))"));
        } catch (const db::DbError &e) {
            if (e.conexaoPerdida())
                throw;
        }
        conexao.execute(QStringLiteral("DELETE FROM RELATORIO_CONEXAO WHERE CONEXAO NOT IN"
                                       " (SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS)"));
        // and the moment the database itself ends the run (db script 2198), should this
        // workstation be gone by then
        conexao.execute(QStringLiteral("UPDATE OR INSERT INTO RELATORIO_CONEXAO (CONEXAO, EMPRESA, LIMITE)"
                                       " VALUES (?, ?, DATEADD(? SECOND TO CAST('NOW' AS TIMESTAMP)))"
                                       " MATCHING (CONEXAO)"),
                        {conexaoId, empresa, limites.segundos});
    } catch (const db::DbError &e) {
        if (e.conexaoPerdida())
            throw;
        throw RelatorioRecusado(QStringLiteral("O relatório não foi executado: o usuário de relatórios (%1) não "
                                               "pôde entrar no banco de dados.\n\nResposta do banco de dados:\n%2")
                                    .arg(QLatin1String(UsuarioRelatorios), e.message()));
    }
    const auto esqueceConexao = [&] {
        try {
            conexao.execute(QStringLiteral("DELETE FROM RELATORIO_CONEXAO WHERE CONEXAO = ?"), {conexaoId});
        } catch (const db::DbError &) {
            // dropped with the next run's rows of attachments gone
        }
    };

    // The statement runs on a thread of its own, so that the program goes on answering;
    // this one watches the time and the space the run takes and, past either bound, asks
    // the engine to stop it, then drops its attachment (on a server, also from the server's
    // side). A statement that still does not return is left to end by itself: the clerk is
    // told at the bound, whatever the engine does.
    db::defineLimiteLinhas(execucao->relatorio, limites.linhas);
    db::defineLimiteBytes(execucao->relatorio, limites.bytes);
    std::thread([execucao, comando, valores] {
        try {
            db::iniciaTransacaoSomenteLeitura(execucao->relatorio);
            execucao->dados = execucao->relatorio.executeNamed(comando, valores);
            execucao->limiteAtingido = db::limiteLinhasAtingido(execucao->relatorio);
        } catch (...) {
            execucao->erro = std::current_exception();
        }
        execucao->sinaliza(&Execucao::terminou);
        try {
            if (execucao->relatorio.inTransaction())
                execucao->relatorio.rollback();
        } catch (...) {
        }
        try {
            execucao->relatorio.close();
        } catch (...) {
        }
        execucao->sinaliza(&Execucao::fechada);
    }).detach();

    const auto crescimento = medidorCrescimento(conexao.params());
    const auto inicio = std::chrono::steady_clock::now();
    Parada parada = Parada::Nenhuma;
    while (!execucao->espera(&Execucao::terminou, std::chrono::milliseconds(100))) {
        if (std::chrono::steady_clock::now() - inicio >= std::chrono::seconds(limites.segundos))
            parada = Parada::Tempo;
        else if (crescimento->bytes() > limites.crescimentoBanco)
            parada = Parada::Espaco;
        if (parada != Parada::Nenhuma)
            break;
    }
    crescimento->encerra();
    if (parada != Parada::Nenhuma) {
        execucao->interrompe(db::cancelaOperacao);
        if (!execucao->espera(&Execucao::terminou, std::chrono::seconds(3))) {
            execucao->interrompe(db::abandonaConexao);
            if (ehServidor(conexao.params().database))
                encerraNoServidor(conexao.params(), conexaoId);
            execucao->espera(&Execucao::terminou, std::chrono::seconds(2));
        }
    }
    const bool terminou = execucao->espera(&Execucao::terminou, std::chrono::milliseconds(0));
    if (terminou)
        execucao->espera(&Execucao::fechada, std::chrono::seconds(5));
    esqueceConexao();
    if (parada == Parada::Espaco)
        throw RelatorioRecusado(
            QStringLiteral("O relatório não foi executado: o relatório passou do espaço de trabalho de %1 MB no "
                           "banco de dados e foi interrompido; restrinja a consulta.")
                .arg(limites.crescimentoBanco / (1024 * 1024)));
    if (parada == Parada::Tempo)
        throw RelatorioRecusado(motivoRecusaRelatorio(db::DbError(QString(), 0, GdsCancelado), limites));
    if (execucao->erro) {
        try {
            std::rethrow_exception(execucao->erro);
        } catch (const db::DbError &e) {
            if (e.conexaoPerdida())
                throw;
            throw RelatorioRecusado(motivoRecusaRelatorio(e, limites));
        }
    }
    ResultadoRelatorio resultado;
    resultado.dados = std::move(execucao->dados);
    resultado.limiteAtingido = execucao->limiteAtingido;
    if (!ordem.chaves.empty()) {
        // The first rows in the report's order are known only once every row came.
        if (resultado.limiteAtingido)
            throw RelatorioRecusado(
                QStringLiteral("O relatório não foi executado: a consulta passou de %1 linhas (ou de %2 MB), e as "
                               "linhas de um banco de dados no servidor são ordenadas nesta estação quando todas "
                               "chegaram; restrinja a consulta.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(limites.linhas)))
                    .arg(limites.bytes / (1024 * 1024)));
        ordenaLinhasRelatorio(resultado.dados, ordem.chaves);
    }
    return resultado;
}

namespace {

enum class Celula { Inteiro, Texto, Data, Numero, Nenhuma };

Celula celulaDe(const db::ColumnInfo &c)
{
    switch (c.type) {
    case db::ColumnType::Integer:
    case db::ColumnType::Boolean:
        return Celula::Inteiro;
    case db::ColumnType::Text:
    case db::ColumnType::FixedText:
        return Celula::Texto;
    case db::ColumnType::Date:
        return Celula::Data;
    case db::ColumnType::Numeric:
    case db::ColumnType::Double:
        return Celula::Numero;
    default:
        return Celula::Nenhuma;
    }
}

QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

namespace {

// A print line under construction: the blanks that pad a cell are written only when
// something shown follows them, and nothing past the width a print line holds.
class LinhaImpressa {
public:
    // The text trimmed, then padded to the width (left-aligned, or right-aligned); a text
    // longer than the width is kept whole.
    void celula(const QString &texto, int largura, bool direita = false)
    {
        const QString t = texto.trimmed();
        const qsizetype brancos = std::max<qsizetype>(0, largura - t.size());
        if (direita)
            m_brancos += brancos;
        poe(t);
        if (!direita)
            m_brancos += brancos;
    }
    void branco(qsizetype n = 1) { m_brancos += n; }
    QString texto() const { return m_texto; }

private:
    void poe(const QString &t)
    {
        if (t.isEmpty())
            return;
        const qsizetype cabe = LarguraLinhaRelatorio - m_texto.size();
        if (cabe <= 0)
            return;
        m_texto += QString(std::min(m_brancos, cabe), QLatin1Char(' '));
        m_brancos = 0;
        m_texto += t.left(LarguraLinhaRelatorio - m_texto.size());
    }
    QString m_texto;
    qsizetype m_brancos = 0;
};

} // namespace

QStringList linhasRelatorioUsuario(const db::QueryResult &resultado)
{
    std::vector<int> colunas;
    for (int j = 0; j < int(resultado.columns.size()); ++j)
        if (resultado.columns[size_t(j)].name.compare(QLatin1String("ORDENAR"), Qt::CaseInsensitive) != 0)
            colunas.push_back(j);
    auto linha = [&](const db::Row *row) {
        LinhaImpressa l;
        for (int j : colunas) {
            const db::ColumnInfo &c = resultado.columns[size_t(j)];
            const QVariant v = row ? (*row)[size_t(j)] : QVariant();
            switch (celulaDe(c)) {
            case Celula::Inteiro:
                l.celula(row ? textoDe(v) : c.name.left(7), 7);
                break;
            case Celula::Texto: {
                const int n = std::max(c.length, 1);
                l.celula((row ? textoDe(v) : c.name).left(n), n);
                l.branco();
                break;
            }
            case Celula::Data:
                l.celula((row ? textoDe(v) : c.name).left(10), 10);
                l.branco();
                break;
            case Celula::Numero:
                if (!row)
                    l.celula(c.name.left(11), 11, true);
                else if (v.isNull())
                    l.branco(11);
                else
                    l.celula(report::formatMask(Currency::fromVariant(v).value_or(Currency()), QStringLiteral("#,##0.00")),
                             11, true);
                l.branco();
                break;
            case Celula::Nenhuma:
                break;
            }
        }
        return l.texto();
    };
    QStringList r{linha(nullptr)};
    r.reserve(qsizetype(resultado.rows.size()) + 1);
    for (const db::Row &row : resultado.rows)
        r << linha(&row);
    return r;
}

QString textoCelulaRelatorioUsuario(const db::ColumnInfo &coluna, const QVariant &valor)
{
    if (valor.isNull())
        return {};
    switch (celulaDe(coluna)) {
    case Celula::Numero:
        return report::formatMask(Currency::fromVariant(valor).value_or(Currency()), QStringLiteral("#,##0.00"));
    case Celula::Nenhuma:
        return {};
    default:
        return textoDe(valor).trimmed();
    }
}

} // namespace zuzaz::relat
