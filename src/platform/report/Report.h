#pragma once

#include "PageSetup.h"
#include "PreparedReport.h"
#include "ReportBands.h"

#include <QDateTime>
#include <memory>
#include <vector>

namespace zuzaz {
class ClientDataSet;
}

namespace zuzaz::report {

// A banded report: the master data source (one detail pass per row), its
// bands, groups and sub-details, and the page set-up.
//
//   Report *RLReport1 = new Report(form);
//   RLReport1->setDataSource(master);
//   Band *cab = RLReport1->addBand(btColumnHeader, 20, "RLBand1");
//   cab->addLabel("RLLabel1", {0, 0, 100, 5}, "RELAÇÃO DE SETORES");
//   ...
//   RLReport1->preview();                  // modal; returns when closed
//   RLReport1->saveToFile(".../x.pdf");    // no preview; throws ReportError
class Report : public Container {
    Q_OBJECT
public:
    // Runs once before the report is prepared; clearing printIt cancels it.
    using PrintHook = std::function<void(Report *sender, bool &printIt)>;

    explicit Report(QObject *owner = nullptr);
    ~Report() override;

    // Title: the preview's caption, the PDF's title, the name in error messages.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    ReportSource *dataSource() const { return m_source; }
    void setDataSource(ReportSource *master) { m_source = master; }
    void setDataSource(ClientDataSet *master) { m_source = source(master); }

    // The report's adapter over a client dataset (made once per dataset, owned by
    // the report): what elements, groups and sub-details bind to.
    ReportSource *source(ClientDataSet *dataSet);

    PageSetup &pageSetup() { return m_pageSetup; }
    const PageSetup &pageSetup() const { return m_pageSetup; }
    void setPageSetup(const PageSetup &setup) { m_pageSetup = setup; }

    void setBeforePrint(PrintHook hook) { m_beforePrint = std::move(hook); }
    const PrintHook &beforePrint() const { return m_beforePrint; }

    // The moment the date and time fields print; now unless set (tests).
    void setPrintMoment(const QDateTime &moment) { m_moment = moment; }
    QDateTime printMoment() const { return m_moment; }

    // Computes every page. The data sources are walked and then given back as
    // the caller left them (current row, filter, order, parameters). Throws
    // ReportError (or the error a handler raised).
    PreparedReport prepare();

    // Prepares the report and shows it in the preview window, modally; the user
    // prints, searches, zooms or saves there. An error while preparing is shown
    // with the report's name and the call returns. Returns false when the report
    // was not shown (error, or cancelled by its before-print hook).
    bool preview();

    // Prepares the report and writes it to the file through the export filter
    // its extension selects (".pdf", ".xlsx"); nothing is shown. Throws
    // ReportError when preparing or writing fails.
    void saveToFile(const QString &path);

    // The pages of the last preparation.
    const PreparedReport &prepared() const { return m_prepared; }

    // The name used in messages: the title, else the owner's name, else this one's.
    QString displayName() const;

private:
    QString m_title;
    ReportSource *m_source = nullptr;
    PageSetup m_pageSetup;
    PrintHook m_beforePrint;
    QDateTime m_moment;
    PreparedReport m_prepared;
    std::vector<std::unique_ptr<ReportSource>> m_adapters;
    std::vector<ClientDataSet *> m_adapted;
};

} // namespace zuzaz::report
