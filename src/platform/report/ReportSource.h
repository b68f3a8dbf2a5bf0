#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace zuzaz::report {

// What the report kit needs of a data source: walk the rows, read a field's
// value and display text, and keep the caller's state (current row, filter,
// order, parameters) across a preparation. ClientDataSet satisfies it through
// DataSetSource; tests and forms may give their own.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    // For messages ("Campo ... não encontrado em CDS_Zuzaz").
    virtual QString name() const = 0;
    virtual bool isActive() const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual bool hasField(const QString &field) const = 0;
    // The field's value on the current row (null when the field is null).
    virtual QVariant value(const QString &field) const = 0;
    // The field's text as displayed, by its display format ("#,##0.00" for money).
    virtual QString displayText(const QString &field) const = 0;
    // The field's value as money, exact; nullopt for null. The default reads
    // value() through Currency::fromVariant.
    virtual std::optional<Currency> currencyValue(const QString &field) const;
    // True for money fields: their texts go to spreadsheets as numbers.
    virtual bool isCurrencyField(const QString &) const { return false; }

    // A position to come back to; an invalid QVariant when the source keeps none.
    virtual QVariant bookmark() const { return {}; }
    virtual void gotoBookmark(const QVariant &) {}

    // The caller's state, saved before a preparation and given back after it.
    class State {
    public:
        virtual ~State() = default;
    };
    virtual std::unique_ptr<State> saveState() { return nullptr; }
    virtual void restoreState(const State &) {}
};

} // namespace zuzaz::report
