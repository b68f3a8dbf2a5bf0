#include "platform/dataset/FilterExpression.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"

#include <QTime>

namespace zuzaz {

namespace fv = fieldvalues;

namespace {

enum class Tok { End, Name, String, Number, Op, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;  // name (as written), string contents, number text, operator
    int pos = 0;
};

enum class CmpOp { Eq, Ne, Lt, Gt, Le, Ge };

enum class Func { None, Upper, Lower, Trim };

struct Term {
    enum Kind { Field, Literal, Function } kind = Literal;
    int field = -1;
    FieldType type = FieldType::String;  // of the field, or the literal's natural type
    QVariant literal;
    bool nullLiteral = false;
    Func func = Func::None;
    std::unique_ptr<Term> arg;
};

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        int i = 0;
        const int n = int(m_text.size());
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const QChar q = c;
                ++i;
                QString s;
                bool closed = false;
                while (i < n) {
                    if (m_text[i] == q) {
                        if (i + 1 < n && m_text[i + 1] == q) {
                            s += q;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    s += m_text[i++];
                }
                if (!closed)
                    fail(t.pos, QStringLiteral("texto sem aspas de fechamento"));
                t.kind = Tok::String;
                t.text = s;
            } else if (c == QLatin1Char('[')) {
                const int close = int(m_text.indexOf(QLatin1Char(']'), i));
                if (close < 0)
                    fail(i, QStringLiteral("nome sem ']' de fechamento"));
                t.kind = Tok::Name;
                t.text = m_text.mid(i + 1, close - i - 1).trimmed();
                i = close + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && m_text[i + 1].isDigit())) {
                int j = i;
                while (j < n && (m_text[j].isDigit() || m_text[j] == QLatin1Char('.')))
                    ++j;
                t.kind = Tok::Number;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == QLatin1Char('_') || m_text[j] == QLatin1Char('.')))
                    ++j;
                t.kind = Tok::Name;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('(')) {
                t.kind = Tok::LParen;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.kind = Tok::RParen;
                ++i;
            } else if (c == QLatin1Char(',')) {
                t.kind = Tok::Comma;
                ++i;
            } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')
                       || c == QLatin1Char('-')) {
                QString op(c);
                if (i + 1 < n) {
                    const QChar d = m_text[i + 1];
                    if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('=')))
                        || (c == QLatin1Char('>') && d == QLatin1Char('=')) || (c == QLatin1Char('!') && d == QLatin1Char('=')))
                        op += d;
                }
                if (op == QLatin1String("!"))
                    fail(i, QStringLiteral("operador inválido"));
                t.kind = Tok::Op;
                t.text = op;
                i += int(op.size());
            } else {
                fail(i, QStringLiteral("caractere inesperado '%1'").arg(c));
            }
            out.push_back(t);
        }
        Token end;
        end.pos = n;
        out.push_back(end);
        return out;
    }

    [[noreturn]] void fail(int pos, const QString &what) const
    {
        throw DataSetError(QStringLiteral("Filtro inválido (%1, posição %2): %3").arg(what).arg(pos + 1).arg(m_text));
    }

private:
    const QString &m_text;
};

} // namespace

struct FilterExpression::Node {
    enum Kind { Or, And, Not, Cmp, Like, IsNull, In, BoolTerm, Const } kind = Const;
    std::vector<std::unique_ptr<Node>> children;
    CmpOp op = CmpOp::Eq;
    std::unique_ptr<Term> left, right;
    FieldType type = FieldType::String;  // type the comparison is made in
    bool negate = false;
    bool partial = false;  // literal prefix compare ("JO*")
    bool constValue = false;
    std::vector<QVariant> list;
    QString pattern;
};

namespace {

class Parser {
public:
    Parser(const QString &text, const ClientDataSet &ds, FilterOptions options)
        : m_text(text), m_ds(ds), m_options(options), m_tokens(Lexer(text).run())
    {
    }

    std::unique_ptr<FilterExpression::Node> parse()
    {
        if (peek().kind == Tok::End)
            fail(QStringLiteral("expressão vazia"));
        auto node = parseOr();
        if (peek().kind != Tok::End)
            fail(QStringLiteral("texto sobrando"));
        return node;
    }

private:
    using Node = FilterExpression::Node;

    const Token &peek(int ahead = 0) const { return m_tokens[std::min(size_t(m_pos + ahead), m_tokens.size() - 1)]; }
    Token take() { return m_tokens[std::min(size_t(m_pos++), m_tokens.size() - 1)]; }
    bool isKeyword(const Token &t, const char *kw) const
    {
        return t.kind == Tok::Name && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool acceptKeyword(const char *kw)
    {
        if (isKeyword(peek(), kw)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const QString &what) const
    {
        throw DataSetError(
            QStringLiteral("Filtro inválido (%1, posição %2): %3").arg(what).arg(peek().pos + 1).arg(m_text));
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        if (!isKeyword(peek(), "OR"))
            return left;
        auto node = std::make_unique<Node>();
        node->kind = Node::Or;
        node->children.push_back(std::move(left));
        while (acceptKeyword("OR"))
            node->children.push_back(parseAnd());
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        if (!isKeyword(peek(), "AND"))
            return left;
        auto node = std::make_unique<Node>();
        node->kind = Node::And;
        node->children.push_back(std::move(left));
        while (acceptKeyword("AND"))
            node->children.push_back(parseNot());
        return node;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (acceptKeyword("NOT")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Not;
            node->children.push_back(parseNot());
            return node;
        }
        if (peek().kind == Tok::LParen) {
            ++m_pos;
            auto inner = parseOr();
            if (peek().kind != Tok::RParen)
                fail(QStringLiteral("falta ')'"));
            ++m_pos;
            return inner;
        }
        return parseComparison();
    }

    static bool isFieldTerm(const Term &t) { return t.kind == Term::Field; }

    std::unique_ptr<Term> parseTerm()
    {
        const Token t = take();
        auto term = std::make_unique<Term>();
        switch (t.kind) {
        case Tok::String:
            term->kind = Term::Literal;
            term->type = FieldType::String;
            term->literal = t.text;
            return term;
        case Tok::Number:
            return numberTerm(t.text, false);
        case Tok::Op:
            if (t.text == QLatin1String("-") && peek().kind == Tok::Number)
                return numberTerm(take().text, true);
            fail(QStringLiteral("operando esperado"));
        case Tok::Name: {
            if (isKeywordText(t.text, "NULL")) {
                term->kind = Term::Literal;
                term->nullLiteral = true;
                return term;
            }
            if (isKeywordText(t.text, "TRUE") || isKeywordText(t.text, "FALSE")) {
                term->kind = Term::Literal;
                term->type = FieldType::Boolean;
                term->literal = isKeywordText(t.text, "TRUE");
                return term;
            }
            if (peek().kind == Tok::LParen) {
                Func f = Func::None;
                if (isKeywordText(t.text, "UPPER"))
                    f = Func::Upper;
                else if (isKeywordText(t.text, "LOWER"))
                    f = Func::Lower;
                else if (isKeywordText(t.text, "TRIM"))
                    f = Func::Trim;
                else
                    fail(QStringLiteral("função desconhecida '%1'").arg(t.text));
                ++m_pos;
                term->kind = Term::Function;
                term->func = f;
                term->type = FieldType::String;
                term->arg = parseTerm();
                if (peek().kind != Tok::RParen)
                    fail(QStringLiteral("falta ')'"));
                ++m_pos;
                return term;
            }
            const Field *f = m_ds.findField(t.text);
            if (!f && t.text.contains(QLatin1Char('.')))
                f = m_ds.findField(t.text.mid(t.text.lastIndexOf(QLatin1Char('.')) + 1));
            if (!f || f->fieldNo() <= 0) {
                m_pos--;
                fail(QStringLiteral("campo '%1' não encontrado").arg(t.text));
            }
            term->kind = Term::Field;
            term->field = f->fieldNo() - 1;
            term->type = f->dataType();
            return term;
        }
        default:
            m_pos--;
            fail(QStringLiteral("operando esperado"));
        }
    }

    static bool isKeywordText(const QString &text, const char *kw)
    {
        return text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Term> numberTerm(const QString &text, bool negative)
    {
        auto term = std::make_unique<Term>();
        term->kind = Term::Literal;
        const QString s = negative ? QLatin1Char('-') + text : text;
        if (!text.contains(QLatin1Char('.'))) {
            bool ok = false;
            const qlonglong n = s.toLongLong(&ok);
            if (ok) {
                term->type = FieldType::Integer;
                term->literal = QVariant::fromValue(n);
                return term;
            }
        }
        if (const auto c = Currency::parse(s)) {
            term->type = FieldType::Currency;
            term->literal = QVariant::fromValue(*c);
            return term;
        }
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("número inválido '%1'").arg(s));
        term->type = FieldType::Float;
        term->literal = d;
        return term;
    }

    // The literal in the comparison type; an unreadable literal is a filter error.
    QVariant coerce(const Term &lit, FieldType type)
    {
        const auto v = fv::convert(lit.literal, type);
        if (!v)
            fail(QStringLiteral("valor '%1' incompatível com o campo").arg(lit.literal.toString()));
        return *v;
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseTerm();
        auto node = std::make_unique<Node>();
        const Token &t = peek();

        if (isKeyword(t, "IS")) {
            ++m_pos;
            node->kind = Node::IsNull;
            node->negate = acceptKeyword("NOT");
            if (!acceptKeyword("NULL"))
                fail(QStringLiteral("NULL esperado"));
            node->left = std::move(left);
            return node;
        }
        bool negate = false;
        if (isKeyword(t, "NOT") && (isKeyword(peek(1), "LIKE") || isKeyword(peek(1), "IN"))) {
            ++m_pos;
            negate = true;
        }
        if (acceptKeyword("LIKE")) {
            node->kind = Node::Like;
            node->negate = negate;
            node->left = std::move(left);
            node->right = parseTerm();
            if (node->right->kind == Term::Literal && !node->right->nullLiteral)
                node->pattern = node->right->literal.toString();
            return node;
        }
        if (acceptKeyword("IN")) {
            node->kind = Node::In;
            node->negate = negate;
            if (peek().kind != Tok::LParen)
                fail(QStringLiteral("falta '('"));
            ++m_pos;
            node->type = left->kind == Term::Field ? left->type : FieldType::String;
            while (true) {
                auto item = parseTerm();
                if (item->kind != Term::Literal || item->nullLiteral)
                    fail(QStringLiteral("valor esperado na lista"));
                node->list.push_back(coerce(*item, node->type));
                if (peek().kind == Tok::Comma) {
                    ++m_pos;
                    continue;
                }
                if (peek().kind != Tok::RParen)
                    fail(QStringLiteral("falta ')'"));
                ++m_pos;
                break;
            }
            node->left = std::move(left);
            return node;
        }
        if (t.kind == Tok::Op && t.text != QLatin1String("-")) {
            const QString op = take().text;
            CmpOp cmp = CmpOp::Eq;
            if (op == QLatin1String("="))
                cmp = CmpOp::Eq;
            else if (op == QLatin1String("<>") || op == QLatin1String("!="))
                cmp = CmpOp::Ne;
            else if (op == QLatin1String("<"))
                cmp = CmpOp::Lt;
            else if (op == QLatin1String(">"))
                cmp = CmpOp::Gt;
            else if (op == QLatin1String("<="))
                cmp = CmpOp::Le;
            else if (op == QLatin1String(">="))
                cmp = CmpOp::Ge;
            auto right = parseTerm();
            return makeComparison(std::move(left), cmp, std::move(right));
        }
        // A bare term as a condition.
        node->kind = Node::BoolTerm;
        node->left = std::move(left);
        return node;
    }

    static CmpOp mirror(CmpOp op)
    {
        switch (op) {
        case CmpOp::Lt: return CmpOp::Gt;
        case CmpOp::Gt: return CmpOp::Lt;
        case CmpOp::Le: return CmpOp::Ge;
        case CmpOp::Ge: return CmpOp::Le;
        default: return op;
        }
    }

    std::unique_ptr<Node> makeComparison(std::unique_ptr<Term> left, CmpOp op, std::unique_ptr<Term> right)
    {
        auto node = std::make_unique<Node>();
        // "X = NULL" / "X <> NULL" read as IS [NOT] NULL.
        if (right->nullLiteral || left->nullLiteral) {
            if (op != CmpOp::Eq && op != CmpOp::Ne)
                fail(QStringLiteral("NULL só pode ser comparado com = ou <>"));
            node->kind = Node::IsNull;
            node->negate = op == CmpOp::Ne;
            node->left = right->nullLiteral ? std::move(left) : std::move(right);
            return node;
        }
        // Literal on the left: turn it round so the field leads.
        if (left->kind == Term::Literal && right->kind != Term::Literal) {
            std::swap(left, right);
            op = mirror(op);
        }
        node->kind = Node::Cmp;
        node->op = op;
        if (left->kind == Term::Literal && right->kind == Term::Literal) {
            // Constant comparison: numbers as numbers, anything else as text.
            FieldType type = FieldType::String;
            if (fv::isNumeric(left->type) && fv::isNumeric(right->type))
                type = FieldType::Currency;
            const QVariant a = coerce(*left, type), b = coerce(*right, type);
            node->kind = Node::Const;
            node->constValue = evalCmp(fv::compare(a, b, type, m_options.caseInsensitive), op);
            return node;
        }
        node->type = left->type;
        // A date compared with a date-time text ("31/01/2026 23:59:59"): the day itself
        // lies before that moment.
        if (node->type == FieldType::Date && right->kind == Term::Literal && right->type == FieldType::String) {
            const auto dt = fv::convert(right->literal, FieldType::DateTime);
            if (dt && !dt->isNull() && dt->toDateTime().time() != QTime(0, 0)) {
                switch (op) {
                case CmpOp::Lt: op = CmpOp::Le; break;
                case CmpOp::Ge: op = CmpOp::Gt; break;
                case CmpOp::Eq:
                    node->kind = Node::Const;
                    node->constValue = false;
                    return node;
                case CmpOp::Ne:
                    node->kind = Node::IsNull;
                    node->negate = true;
                    node->left = std::move(left);
                    return node;
                default: break;
                }
                node->op = op;
            }
        }
        if (right->kind == Term::Literal) {
            QString text = right->literal.toString();
            if (fv::isText(node->type) && right->type == FieldType::String && !m_options.noPartialCompare
                && text.endsWith(QLatin1Char('*')) && (op == CmpOp::Eq || op == CmpOp::Ne)) {
                node->partial = true;
                text.chop(1);
                right->literal = text;
            }
            right->literal = coerce(*right, node->type);
            right->type = node->type;
        }
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

public:
    static bool evalCmp(int c, CmpOp op)
    {
        switch (op) {
        case CmpOp::Eq: return c == 0;
        case CmpOp::Ne: return c != 0;
        case CmpOp::Lt: return c < 0;
        case CmpOp::Gt: return c > 0;
        case CmpOp::Le: return c <= 0;
        case CmpOp::Ge: return c >= 0;
        }
        return false;
    }

private:
    const QString &m_text;
    const ClientDataSet &m_ds;
    FilterOptions m_options;
    std::vector<Token> m_tokens;
    int m_pos = 0;
};

const QVariant &nullVariant()
{
    static const QVariant v;
    return v;
}

// The row being tested: its values in field order, or how to read one of them (a packed row).
struct Linha {
    const std::vector<QVariant> *valores = nullptr;
    const std::function<QVariant(int)> *leitor = nullptr;
};

// Value of a term for the row; functions (and fields read through the reader) build a
// temporary in holder.
const QVariant &termValue(const Term &t, const Linha &row, QVariant &holder)
{
    switch (t.kind) {
    case Term::Field:
        if (row.leitor) {
            holder = (*row.leitor)(t.field);
            return holder;
        }
        return size_t(t.field) < row.valores->size() ? (*row.valores)[size_t(t.field)] : nullVariant();
    case Term::Literal:
        return t.literal;
    case Term::Function: {
        QVariant inner;
        const QVariant &v = termValue(*t.arg, row, inner);
        if (fv::isNull(v)) {
            holder = QVariant();
            return holder;
        }
        QString s = fv::toText(v, t.arg->type);
        switch (t.func) {
        case Func::Upper: s = s.toUpper(); break;
        case Func::Lower: s = s.toLower(); break;
        case Func::Trim: s = s.trimmed(); break;
        case Func::None: break;
        }
        holder = s;
        return holder;
    }
    }
    return nullVariant();
}

bool evaluate(const FilterExpression::Node &n, const Linha &row, const FilterOptions &options)
{
    using Node = FilterExpression::Node;
    switch (n.kind) {
    case Node::Const:
        return n.constValue;
    case Node::Or:
        for (const auto &c : n.children)
            if (evaluate(*c, row, options))
                return true;
        return false;
    case Node::And:
        for (const auto &c : n.children)
            if (!evaluate(*c, row, options))
                return false;
        return true;
    case Node::Not:
        return !evaluate(*n.children.front(), row, options);
    case Node::IsNull: {
        QVariant h;
        const bool isNull = fv::isNull(termValue(*n.left, row, h));
        return n.negate ? !isNull : isNull;
    }
    case Node::BoolTerm: {
        QVariant h;
        const QVariant &v = termValue(*n.left, row, h);
        return !fv::isNull(v) && v.toBool();
    }
    case Node::Cmp: {
        QVariant h1, h2;
        const QVariant &a = termValue(*n.left, row, h1);
        const QVariant &b0 = termValue(*n.right, row, h2);
        if (fv::isNull(a) || fv::isNull(b0))
            return false;
        const QVariant *b = &b0;
        QVariant converted;
        if (n.right->type != n.type) {
            const auto c = fv::convert(b0, n.type);
            if (!c || c->isNull())
                return false;
            converted = *c;
            b = &converted;
        }
        if (n.partial) {
            QStringView s = fv::textView(a), p = fv::textView(*b);
            const bool starts = s.startsWith(p, options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return n.op == CmpOp::Eq ? starts : !starts;
        }
        return Parser::evalCmp(fv::compare(a, *b, n.type, options.caseInsensitive), n.op);
    }
    case Node::Like: {
        QVariant h1, h2;
        const QVariant &a = termValue(*n.left, row, h1);
        if (fv::isNull(a))
            return false;
        QString patternHolder;
        QStringView pattern(n.pattern);
        if (n.right->kind != Term::Literal) {
            const QVariant &p = termValue(*n.right, row, h2);
            if (fv::isNull(p))
                return false;
            patternHolder = fv::toText(p, n.right->type);
            pattern = patternHolder;
        }
        QString textHolder;
        QStringView text = fv::textView(a);
        if (!fv::isText(n.left->type) && n.left->kind != Term::Function) {
            textHolder = fv::toText(a, n.left->type);
            text = textHolder;
        } else if (n.left->type == FieldType::FixedChar) {
            text = fv::chopBlanks(text);
        }
        const bool m = fv::like(text, pattern, options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return n.negate ? !m : m;
    }
    case Node::In: {
        QVariant h;
        const QVariant &a = termValue(*n.left, row, h);
        if (fv::isNull(a))
            return false;
        bool found = false;
        for (const QVariant &v : n.list)
            if (!fv::isNull(v) && fv::compare(a, v, n.type, options.caseInsensitive) == 0) {
                found = true;
                break;
            }
        return n.negate ? !found : found;
    }
    }
    return false;
}

QString dumpTerm(const Term &t)
{
    switch (t.kind) {
    case Term::Field: return QStringLiteral("#%1").arg(t.field);
    case Term::Literal: return t.nullLiteral ? QStringLiteral("NULL") : QLatin1Char('\'') + t.literal.toString() + QLatin1Char('\'');
    case Term::Function: return QStringLiteral("F%1(%2)").arg(int(t.func)).arg(dumpTerm(*t.arg));
    }
    return {};
}

QString dumpNode(const FilterExpression::Node &n)
{
    using Node = FilterExpression::Node;
    static const char *ops[] = {"=", "<>", "<", ">", "<=", ">="};
    switch (n.kind) {
    case Node::Const: return n.constValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Node::Or:
    case Node::And: {
        QString s = n.kind == Node::Or ? QStringLiteral("(OR") : QStringLiteral("(AND");
        for (const auto &c : n.children)
            s += QLatin1Char(' ') + dumpNode(*c);
        return s + QLatin1Char(')');
    }
    case Node::Not: return QStringLiteral("(NOT %1)").arg(dumpNode(*n.children.front()));
    case Node::IsNull: return QStringLiteral("(%1 %2)").arg(n.negate ? "NOTNULL" : "NULL", dumpTerm(*n.left));
    case Node::BoolTerm: return dumpTerm(*n.left);
    case Node::Cmp:
        return QStringLiteral("(%1%2 %3 %4)")
            .arg(QLatin1String(ops[int(n.op)]), n.partial ? QStringLiteral("*") : QString(), dumpTerm(*n.left),
                 dumpTerm(*n.right));
    case Node::Like: return QStringLiteral("(%1 %2 %3)").arg(n.negate ? "NOTLIKE" : "LIKE", dumpTerm(*n.left), dumpTerm(*n.right));
    case Node::In: return QStringLiteral("(%1 %2 [%3])").arg(n.negate ? "NOTIN" : "IN", dumpTerm(*n.left)).arg(n.list.size());
    }
    return {};
}

} // namespace

FilterExpression::FilterExpression(const QString &text, const ClientDataSet &dataSet, FilterOptions options)
    : m_options(options)
{
    m_root = Parser(text, dataSet, options).parse();
}

FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const std::vector<QVariant> &row) const
{
    return evaluate(*m_root, Linha{&row, nullptr}, m_options);
}

bool FilterExpression::matches(const std::function<QVariant(int)> &valueOf) const
{
    return evaluate(*m_root, Linha{nullptr, &valueOf}, m_options);
}

QString FilterExpression::dump() const
{
    return dumpNode(*m_root);
}

} // namespace zuzaz
