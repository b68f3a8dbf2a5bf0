#include "ResultFormula.h"

#include <QHash>

namespace zuzaz::report {

class ResultFormula::Parser {
public:
    Parser(ResultFormula &f, const QString &text) : m_f(f), m_text(text) {}

    int parse()
    {
        const int node = expression(false);
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("caractere inesperado \"%1\"").arg(m_text.at(m_pos)));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw ReportError(QStringLiteral("Fórmula \"%1\" inválida: %2").arg(m_text, why));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    bool take(QChar ch)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == ch) {
            ++m_pos;
            return true;
        }
        return false;
    }

    int add(Node node)
    {
        m_f.m_nodes.push_back(std::move(node));
        return int(m_f.m_nodes.size()) - 1;
    }

    int binary(Op op, int l, int r)
    {
        Node n;
        n.op = op;
        n.left = l;
        n.right = r;
        return add(n);
    }

    int expression(bool inAggregate)
    {
        int left = term(inAggregate);
        for (;;) {
            if (take(QLatin1Char('+')))
                left = binary(Add, left, term(inAggregate));
            else if (take(QLatin1Char('-')))
                left = binary(Sub, left, term(inAggregate));
            else
                return left;
        }
    }

    int term(bool inAggregate)
    {
        int left = factor(inAggregate);
        for (;;) {
            if (take(QLatin1Char('*')))
                left = binary(Mul, left, factor(inAggregate));
            else if (take(QLatin1Char('/')))
                left = binary(Div, left, factor(inAggregate));
            else
                return left;
        }
    }

    int factor(bool inAggregate)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("expressão incompleta"));
        if (take(QLatin1Char('-'))) {
            Node n;
            n.op = Neg;
            n.left = factor(inAggregate);
            return add(n);
        }
        if (take(QLatin1Char('('))) {
            const int inner = expression(inAggregate);
            if (!take(QLatin1Char(')')))
                fail(QStringLiteral("falta \")\""));
            return inner;
        }
        const QChar ch = m_text.at(m_pos);
        if (ch.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            const auto value = Currency::parse(m_text.mid(start, m_pos - start));
            if (!value)
                fail(QStringLiteral("número \"%1\"").arg(m_text.mid(start, m_pos - start)));
            Node n;
            n.number = *value;
            return add(n);
        }
        if (ch.isLetter() || ch == QLatin1Char('_')) {
            const int start = m_pos;
            while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
                ++m_pos;
            const QString name = m_text.mid(start, m_pos - start);
            if (take(QLatin1Char('('))) {
                static const QHash<QString, Op> functions = {
                    {QStringLiteral("SUM"), Sum},     {QStringLiteral("COUNT"), Count},
                    {QStringLiteral("AVG"), Avg},     {QStringLiteral("AVERAGE"), Avg},
                    {QStringLiteral("MIN"), Min},     {QStringLiteral("MAX"), Max},
                };
                const auto it = functions.find(name.toUpper());
                if (it == functions.end())
                    fail(QStringLiteral("função \"%1\" desconhecida").arg(name));
                if (inAggregate)
                    fail(QStringLiteral("agregado dentro de agregado"));
                Node n;
                n.op = it.value();
                if (n.op == Count && take(QLatin1Char(')'))) {
                    n.left = -1; // COUNT(): every row
                } else {
                    n.left = expression(true);
                    if (!take(QLatin1Char(')')))
                        fail(QStringLiteral("falta \")\""));
                }
                const int node = add(n);
                m_f.m_aggregates.push_back(node);
                return node;
            }
            Node n;
            n.op = Field;
            n.field = name;
            return add(n);
        }
        fail(QStringLiteral("caractere inesperado \"%1\"").arg(ch));
    }

    ResultFormula &m_f;
    const QString &m_text;
    int m_pos = 0;
};

ResultFormula ResultFormula::build(const QString &field, const QString &formula, ResultInfo info)
{
    ResultFormula f;
    int rowExpr = -1;
    if (!formula.trimmed().isEmpty()) {
        Parser parser(f, formula);
        rowExpr = parser.parse();
        if (!f.m_aggregates.empty()) {
            f.m_root = rowExpr;
            return f;
        }
    } else if (!field.trimmed().isEmpty()) {
        Node n;
        n.op = Field;
        n.field = field.trimmed();
        f.m_nodes.push_back(n);
        rowExpr = int(f.m_nodes.size()) - 1;
    }
    Node agg;
    switch (info) {
    case riSum: agg.op = Sum; break;
    case riCount: agg.op = Count; break;
    case riAverage: agg.op = Avg; break;
    case riMinimum: agg.op = Min; break;
    case riMaximum: agg.op = Max; break;
    }
    if (rowExpr < 0 && agg.op != Count)
        throw ReportError(QStringLiteral("Resultado sem campo nem fórmula"));
    agg.left = rowExpr;
    f.m_nodes.push_back(agg);
    f.m_root = int(f.m_nodes.size()) - 1;
    f.m_aggregates.push_back(f.m_root);
    return f;
}

QStringList ResultFormula::fields() const
{
    QStringList out;
    for (const Node &n : m_nodes)
        if (n.op == Field && !out.contains(n.field, Qt::CaseInsensitive))
            out << n.field;
    return out;
}

bool ResultFormula::isCount() const
{
    return m_root >= 0 && m_nodes[size_t(m_root)].op == Count;
}

void ResultFormula::reset()
{
    for (int a : m_aggregates) {
        Node &n = m_nodes[size_t(a)];
        n.total = Currency();
        n.rows = 0;
        n.valued = 0;
        n.hasExtreme = false;
        n.extreme = Currency();
    }
}

void ResultFormula::addRow(const ReportSource &source)
{
    for (int a : m_aggregates) {
        Node &n = m_nodes[size_t(a)];
        ++n.rows;
        if (n.left < 0)
            continue;
        const std::optional<Currency> v = evalRow(n.left, source);
        if (!v)
            continue;
        ++n.valued;
        n.total += *v;
        if (!n.hasExtreme || (n.op == Min && *v < n.extreme) || (n.op == Max && *v > n.extreme)) {
            n.extreme = *v;
            n.hasExtreme = true;
        }
    }
}

std::optional<Currency> ResultFormula::evalRow(int index, const ReportSource &source) const
{
    const Node &n = m_nodes[size_t(index)];
    switch (n.op) {
    case Number:
        return n.number;
    case Field: {
        if (!source.hasField(n.field))
            throw ReportError(QStringLiteral("Campo \"%1\" não encontrado em %2").arg(n.field, source.name()));
        const QVariant raw = source.value(n.field);
        if (raw.isNull() || !raw.isValid())
            return std::nullopt;
        const auto v = source.currencyValue(n.field);
        if (!v)
            throw ReportError(QStringLiteral("Campo \"%1\" de %2 não é numérico: \"%3\"")
                                  .arg(n.field, source.name(), raw.toString()));
        return v;
    }
    case Neg: {
        const auto v = evalRow(n.left, source);
        return v ? std::optional<Currency>(-*v) : std::nullopt;
    }
    default:
        break;
    }
    // Binary: a null operand counts as zero, as the summed fields do.
    const Currency l = evalRow(n.left, source).value_or(Currency());
    const Currency r = evalRow(n.right, source).value_or(Currency());
    switch (n.op) {
    case Add: return l + r;
    case Sub: return l - r;
    case Mul: return l.multiply(r, Rounding::HalfEven);
    case Div: return r.isZero() ? Currency() : l.divide(r, Rounding::HalfEven);
    default: return Currency();
    }
}

Currency ResultFormula::evalFinal(int index, const ReportSource *source) const
{
    const Node &n = m_nodes[size_t(index)];
    switch (n.op) {
    case Number: return n.number;
    case Field: return source ? evalRow(index, *source).value_or(Currency()) : Currency();
    case Neg: return -evalFinal(n.left, source);
    case Add: return evalFinal(n.left, source) + evalFinal(n.right, source);
    case Sub: return evalFinal(n.left, source) - evalFinal(n.right, source);
    case Mul: return evalFinal(n.left, source).multiply(evalFinal(n.right, source), Rounding::HalfEven);
    case Div: {
        const Currency r = evalFinal(n.right, source);
        return r.isZero() ? Currency() : evalFinal(n.left, source).divide(r, Rounding::HalfEven);
    }
    case Sum: return n.total;
    case Count: return Currency::fromInt(n.left < 0 ? n.rows : n.valued);
    case Avg: return n.valued == 0 ? Currency() : n.total.mulDiv(1, n.valued, Rounding::HalfEven);
    case Min:
    case Max: return n.extreme;
    }
    return Currency();
}

Currency ResultFormula::value(const ReportSource *source) const
{
    return m_root < 0 ? Currency() : evalFinal(m_root, source);
}

} // namespace zuzaz::report
