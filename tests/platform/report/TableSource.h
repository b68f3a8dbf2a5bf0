#pragma once

// A small table of rows for the report tests: just enough of a data source to
// walk, read and filter, so layouts are tested without the dataset engine.

#include "platform/currency/BrDate.h"
#include "platform/report/ReportSource.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace zuzaz::test {

class TableSource final : public report::ReportSource {
public:
    TableSource(QString name, QStringList columns) : m_name(std::move(name)), m_columns(std::move(columns)) {}

    void addRow(QVariantList values) { m_rows.push_back(std::move(values)); refilter(); }
    int rowCount() const { return int(m_visible.size()); }

    // Rows for which the predicate holds (null: all).
    void setFilter(std::function<bool(const TableSource &, int row)> f)
    {
        m_filter = std::move(f);
        refilter();
        first();
    }
    QVariant cell(int row, const QString &column) const { return m_rows[size_t(row)][index(column)]; }

    int position() const { return m_pos; }
    void setPosition(int pos) { m_pos = pos; }
    int moves = 0; // rows stepped through by next()

    QString name() const override { return m_name; }
    bool isActive() const override { return m_active; }
    void setActive(bool on) { m_active = on; }
    void first() override { m_pos = 0; }
    void next() override
    {
        ++moves;
        if (m_pos < int(m_visible.size()))
            ++m_pos;
    }
    bool eof() const override { return m_pos >= int(m_visible.size()); }
    bool hasField(const QString &field) const override { return index(field) >= 0; }
    QVariant value(const QString &field) const override
    {
        const int i = index(field);
        if (i < 0 || m_visible.empty())
            return {};
        const int row = m_visible[size_t(qMin(m_pos, int(m_visible.size()) - 1))];
        return m_rows[size_t(row)][i];
    }
    QString displayText(const QString &field) const override
    {
        const QVariant v = value(field);
        if (v.isNull() || !v.isValid())
            return {};
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toBrazilian(2);
        if (v.metaType().id() == QMetaType::QDate)
            return brdate::format(v.toDate());
        return v.toString();
    }
    bool isCurrencyField(const QString &field) const override
    {
        return !m_rows.empty() && m_rows.front()[index(field)].metaType() == QMetaType::fromType<Currency>();
    }
    QVariant bookmark() const override { return eof() ? QVariant() : QVariant(m_pos); }
    void gotoBookmark(const QVariant &b) override { m_pos = b.toInt(); }

    struct Saved : State {
        int pos;
    };
    std::unique_ptr<State> saveState() override
    {
        auto s = std::make_unique<Saved>();
        s->pos = m_pos;
        return s;
    }
    void restoreState(const State &s) override { m_pos = static_cast<const Saved &>(s).pos; }

private:
    int index(const QString &field) const { return int(m_columns.indexOf(field.toUpper())); }
    void refilter()
    {
        m_visible.clear();
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (!m_filter || m_filter(*this, i))
                m_visible.push_back(i);
    }

    QString m_name;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_visible;
    std::function<bool(const TableSource &, int)> m_filter;
    int m_pos = 0;
    bool m_active = true;
};

inline QVariant money(const char *text)
{
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text)));
}

} // namespace zuzaz::test
