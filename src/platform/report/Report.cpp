/*
 * Takes a report from its layout to a preview window or a file. Both outputs run prepare() first,
 * which stores the computed pages in m_prepared, and neither goes on when there are no pages.
 * Datasets are wrapped in adapters that the report owns and shares between bindings.
 */
#include "Report.h"

#include "DataSetSource.h"
#include "ExportFilters.h"
#include "LayoutEngine.h"
#include "ReportPreview.h"

#include "platform/dataset/DataSetTypes.h"
#include "platform/ui/Prompter.h"

namespace zuzaz::report {

Report::Report(QObject *owner) : Container(nullptr)
{
    // The owner is only the Qt parent, so the report stays the root of its container chain.
    setParent(owner);
}

Report::~Report() = default;

ReportSource *Report::source(ClientDataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    // m_adapted[i] and m_adapters[i] describe the same dataset, so both lists must grow together.
    for (size_t i = 0; i < m_adapted.size(); ++i)
        if (m_adapted[i] == dataSet)
            return m_adapters[i].get();
    m_adapted.push_back(dataSet);
    m_adapters.push_back(std::make_unique<DataSetSource>(dataSet));
    return m_adapters.back().get();
}

QString Report::displayName() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (parent() && !parent()->objectName().isEmpty())
        return parent()->objectName();
    // Keeps the last part of a qualified class name: "a::b::Form" gives "Form".
    if (parent())
        return QString::fromLatin1(parent()->metaObject()->className()).section(QLatin1String("::"), -1);
    return objectName();
}

PreparedReport Report::prepare()
{
    LayoutEngine engine(*this);
    m_prepared = engine.run();
    return m_prepared;
}

bool Report::preview()
{
    try {
        prepare();
    } catch (const Abort &) {
        // An Abort ends the preview without a message.
        return false;
    } catch (const std::exception &e) {
        ShowMessage(QStringLiteral("Erro ao preparar o relatório %1:\n%2")
                        .arg(displayName(), QString::fromStdString(e.what())));
        return false;
    }
    if (m_prepared.pageCount() == 0)
        return false;
    ReportPreview dialog(m_prepared);
    ShowModal(&dialog);
    return true;
}

void Report::saveToFile(const QString &path)
{
    prepare();
    if (m_prepared.pageCount() == 0)
        return;
    saveByExtension(m_prepared, path);
}

} // namespace zuzaz::report
