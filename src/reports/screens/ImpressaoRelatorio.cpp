/*
 * Prepares a report inside one transaction, then either previews it or saves it to a file. Both
 * routes work on the prepared pages, after the transaction has ended, so none opened here stays
 * open while the user reads the preview.
 */
#include "ImpressaoRelatorio.h"

#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

// The preparation in one transaction; given back (rolled back: it only read) at the end.
void prepara(report::Report &relatorio, db::Connection &conexao)
{
    db::TransactionScope leitura(conexao);
    relatorio.prepare();
}

} // namespace

bool VisualizaRelatorio(report::Report &relatorio, db::Connection &conexao)
{
    try {
        prepara(relatorio, conexao);
    } catch (const Abort &) {
        // An Abort ends the preparation without a message; other standard exceptions are shown
        // with the report's name.
        return false;
    } catch (const std::exception &e) {
        ShowMessage(QStringLiteral("Erro ao preparar o relatório %1:\n%2")
                        .arg(relatorio.displayName(), QString::fromStdString(e.what())));
        return false;
    }
    if (relatorio.prepared().pageCount() == 0)
        return false;
    report::ReportPreview dialog(relatorio.prepared());
    ShowModal(&dialog);
    return true;
}

void GravaRelatorio(report::Report &relatorio, db::Connection &conexao, const QString &arquivo)
{
    // Nothing is caught here, so errors reach the caller. A report without pages writes no file
    // and raises no error.
    prepara(relatorio, conexao);
    if (relatorio.prepared().pageCount() == 0)
        return;
    report::saveByExtension(relatorio.prepared(), arquivo);
}

} // namespace zuzaz
