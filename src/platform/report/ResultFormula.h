#pragma once

#include "ReportSource.h"
#include "ReportTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz::report {

// The computation behind a result: aggregates (SUM, COUNT, AVG, MIN, MAX) of
// row expressions over fields, combined by + - * / and parentheses, in exact
// Currency. "SUM(REMMUN)-SUM(DESCTO)"; "SUM(VALOR*QUANT)"; a plain row
// expression ("REMMUN-DESCTO") is aggregated by the result's info. Products
// and quotients round to 1/10000 ties to even; a division by zero gives zero.
class ResultFormula {
public:
    // One field aggregated by info, or the formula when it is not empty.
    // Throws ReportError on a formula it cannot read.
    static ResultFormula build(const QString &field, const QString &formula, ResultInfo info);

    // Fields the formula reads.
    QStringList fields() const;
    // True when the result is a plain count (printed as an integer by default).
    bool isCount() const;

    void reset();
    // Adds the current row of the source.
    void addRow(const ReportSource &source);
    // The value now; fields outside aggregates read the source's current row.
    Currency value(const ReportSource *source) const;

private:
    enum Op { Number, Field, Neg, Add, Sub, Mul, Div, Sum, Count, Avg, Min, Max };
    struct Node {
        Op op = Number;
        Currency number;
        QString field;
        int left = -1;
        int right = -1;
        // aggregate state
        Currency total;
        std::int64_t rows = 0;
        std::int64_t valued = 0;
        bool hasExtreme = false;
        Currency extreme;
    };

    class Parser;
    std::optional<Currency> evalRow(int node, const ReportSource &source) const;
    Currency evalFinal(int node, const ReportSource *source) const;

    std::vector<Node> m_nodes;
    std::vector<int> m_aggregates;
    int m_root = -1;
};

} // namespace zuzaz::report
