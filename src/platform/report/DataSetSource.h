#pragma once

#include "ReportSource.h"

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QPointer>

namespace zuzaz::report {

// A client dataset as a report's data source. The report walks it with
// disableControls() on, so grids on screen do not follow every row, and gives
// it back with the caller's parameters, filter, order and current row.
//
// Forms usually write report->source(DMRelat->CDS_Zuzaz): see Report::source().
class DataSetSource final : public ReportSource {
public:
    explicit DataSetSource(ClientDataSet *dataSet);

    ClientDataSet *dataSet() const { return m_dataSet; }

    QString name() const override;
    bool isActive() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString &field) const override;
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;
    std::optional<Currency> currencyValue(const QString &field) const override;
    bool isCurrencyField(const QString &field) const override;
    QVariant bookmark() const override;
    void gotoBookmark(const QVariant &bookmark) override;
    std::unique_ptr<State> saveState() override;
    void restoreState(const State &state) override;

private:
    const Field *field(const QString &name) const;

    QPointer<ClientDataSet> m_dataSet;
};

} // namespace zuzaz::report
