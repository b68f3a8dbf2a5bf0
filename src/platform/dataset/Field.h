#pragma once

#include "platform/currency/Currency.h"
#include "platform/dataset/DataSetTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>
#include <qnamespace.h>

namespace zuzaz {

class ClientDataSet;

// How a field takes part when its dataset writes a change back.
struct ProviderFlags {
    bool inUpdate = true;  // written in INSERT/UPDATE (false: read, never written)
    bool inWhere = true;   // used to find the row in the where-all / where-changed modes
    bool inKey = false;    // one of the key fields (set by ClientDataSet::setKeyFields)
};

// One column of a dataset. The object belongs to its dataset and keeps its settings
// and hooks across closes and reopens (a field that a new SELECT no longer returns
// simply stops being listed; a reference to it stays valid). Values are read from the
// dataset's current row (or from the row being edited).
//
// Value forms by type: String/FixedChar/Memo QString, Integer qlonglong, Currency
// zuzaz::Currency, Float double, Date QDate, Time QTime, DateTime QDateTime,
// Blob QByteArray, Boolean bool; a null value is an invalid QVariant.
class Field {
public:
    Field(ClientDataSet *dataSet, const QString &name, FieldType type, int size);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    ClientDataSet &dataSet() const { return *m_dataSet; }
    QString fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }          // characters of a text; decimals of a Currency
    int fieldNo() const { return m_index + 1; }  // 1-based position among the dataset's fields
    bool isCalculated() const { return m_calculated; }
    // Table and column the value comes from ("FUNCIONARIOS", "NOME"); empty for
    // expressions, calculated and in-memory fields.
    QString originTable() const { return m_originTable; }
    QString originField() const { return m_originField; }

    // --- value -------------------------------------------------------------------------
    QVariant value() const;
    // Sets the value (dataset in Edit or Insert state; a calculated field inside
    // onCalcFields). Runs onValidate (which sees the new value and may throw to refuse it),
    // stores it, then runs onChange.
    void setValue(const QVariant &value);
    bool isNull() const { return !value().isValid() || value().isNull(); }
    void clear() { setValue(QVariant()); }

    // Null gives "", 0, a null date. Texts given to the setters are read the Brazilian
    // way ("1.234,56", "31/12/2026"); an empty text sets null on non-text fields.
    QString asString() const;
    void setAsString(const QString &text);
    qint64 asInteger() const;
    void setAsInteger(qint64 v);
    double asFloat() const;
    void setAsFloat(double v);
    Currency asCurrency() const;
    void setAsCurrency(Currency v);
    QDate asDate() const;
    void setAsDate(QDate v);
    QDateTime asDateTime() const;
    void setAsDateTime(QDateTime v);
    QTime asTime() const;
    void setAsTime(QTime v);
    bool asBoolean() const;
    void setAsBoolean(bool v);

    // The value before the pending change of the current row (the value read from the
    // database); equals value() for an unchanged row.
    QVariant oldValue() const;

    // Text shown by grids and labels: onGetText when set, else the value formatted by
    // displayFormat ("#,##0.00", "0.00", "dd/mm/yyyy"); money without a format shows
    // "#,##0.00", dates "dd/mm/yyyy". Empty for null.
    QString displayText() const;
    // Text for an editor: the plain text of the value (asString).
    QString text() const;
    // Sets the value from an editor's text: onSetText when set, else setAsString.
    void setText(const QString &text);

    // --- settings ----------------------------------------------------------------------
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    int displayWidth() const;  // characters; by default from size and type
    void setDisplayWidth(int chars) { m_displayWidth = chars; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    Qt::Alignment alignment() const;
    bool required() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    ProviderFlags &providerFlags() { return m_providerFlags; }
    const ProviderFlags &providerFlags() const { return m_providerFlags; }
    // Value a new row starts with (set before onNewRecord runs).
    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant &v) { m_defaultValue = v; }

    // --- hooks -------------------------------------------------------------------------
    std::function<void(Field &)> onValidate;  // value() is the new value; throw to refuse
    std::function<void(Field &)> onChange;    // after the value is stored
    // Display text of a code ("Sim" for 0): what grids and labels show.
    std::function<QString(const Field &)> onGetText;
    std::function<void(Field &, const QString &)> onSetText;

    // Converts a value of any form into this field's value form (nullopt when the value
    // cannot be read as this type). Used by setValue, Locate, FindKey and the filters.
    static std::optional<QVariant> convert(const QVariant &value, FieldType type);
    static FieldType typeOf(int dbColumnType);  // from db::ColumnType

private:
    friend class ClientDataSet;
    QVariant readValue() const;

    ClientDataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index = -1;  // slot in the row; -1 while the field is not part of the open layout
    bool m_calculated = false;
    bool m_inMemoryDefined = false;  // declared with addFieldDef
    QString m_originTable;
    QString m_originField;

    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_displayFormat;
    QString m_editMask;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    ProviderFlags m_providerFlags;
    QVariant m_defaultValue;

    // While onValidate runs, value() answers the value being validated.
    bool m_validating = false;
    QVariant m_validatingValue;
};

} // namespace zuzaz
