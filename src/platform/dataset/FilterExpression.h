#pragma once

#include "platform/dataset/DataSetTypes.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace zuzaz {

class ClientDataSet;

// A filter text compiled once into a tree and evaluated row by row.
//
// Language (case-insensitive keywords and field names):
//   expr    := or
//   or      := and { OR and }
//   and     := not { AND not }          (AND binds tighter than OR)
//   not     := NOT not | ( expr ) | cmp
//   cmp     := term [ (= | <> | != | < | > | <= | >=) term ]
//            | term [NOT] LIKE term      ('%' any run, '_' one character)
//            | term IS [NOT] NULL
//            | term [NOT] IN ( term {, term} )
//   term    := field | 'text' (quote doubled inside) | "text" | number (point decimals)
//            | NULL | TRUE | FALSE | UPPER(term) | LOWER(term) | TRIM(term) | -number
//   a bare term used as a condition is true when it is a true boolean
//   field   := a name of letters, digits and '_', or [name with blanks]
//
// A literal compared with a field takes the field's type: '31/12/2026' against a date,
// '501' against an integer, 5 against a text. Texts compare case-sensitively unless
// the options say otherwise; CHAR fields ignore their trailing blanks. A comparison with
// null is false (IS NULL tests it). A text literal ending in '*' compares by prefix
// unless noPartialCompare is set.
class FilterExpression {
public:
    // Compiles the text against the dataset's fields; throws DataSetError with the
    // position of a syntax error or an unknown field.
    FilterExpression(const QString &text, const ClientDataSet &dataSet, FilterOptions options);
    ~FilterExpression();

    // row: the values of the row being tested, in the dataset's field order.
    bool matches(const std::vector<QVariant> &row) const;
    // The same, reading each value of the row by its field index.
    bool matches(const std::function<QVariant(int)> &valueOf) const;
    // The tree in prefix form, e.g. "(OR (= CODIGO '501') (AND ...))" (for tests).
    QString dump() const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    FilterOptions m_options;
};

} // namespace zuzaz
