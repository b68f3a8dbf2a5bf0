/*
 * Builds a whole employee list in one constructor, so a caller supplies two datasets and then
 * works through the public pointers. The master dataset is wrapped once as a ReportSource, and
 * that one source feeds the detail fields and the totals of both levels, while the second dataset
 * serves the page header alone. The form does no sorting, so the rows are printed in the order the
 * caller's dataset gives them.
 */
#pragma once

// A report form as the report subsystem will write them, used to prove the
// calling road: a sector list over the caller's dataset, with the standard page
// header (company logo and name), one group per sector with its totals, the
// report total, and a PDF filter for writing files without preview.

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QObject>

namespace zuzaz::test {

// The pointers are plain and public so that a caller can reach each part and change it before
// printing. The report and the filter are created with this object as parent, so they end with the
// form and must not be deleted apart from it.
class TFR_PrintListaTeste : public QObject {
public:
    report::Report *RLReport1;
    report::Band *RLBand1;             // standard page header
    report::Label *RLLabel2;           // reference line, set by the caller
    report::Group *RLGroup1;
    report::Band *RLBand2, *RLBand3, *RLBand4, *RLBand5;
    report::DBText *RLDBText3;         // NOME, with a before-print hook
    report::DBResult *RLDBResult1, *RLDBResult2, *RLDBResult3;
    report::PdfFilter *RLPDFFilter1;
    // Raised by the hook set on RLReport1 and not reset here, so a caller that runs the report
    // more than once sees the sum of the runs.
    int beforePrintCalls = 0;

    TFR_PrintListaTeste(ClientDataSet *master, ClientDataSet *empresa, QObject *owner = nullptr) : QObject(owner)
    {
        using namespace report;
        setObjectName(QStringLiteral("FR_PrintListaTeste"));
        RLReport1 = new Report(this);
        RLReport1->setObjectName(QStringLiteral("RLReport1"));
        RLReport1->setDataSource(master);
        // The hook leaves its bool argument untouched, so it counts the call without deciding
        // whether the report prints.
        RLReport1->setBeforePrint([this](Report *, bool &) { ++beforePrintCalls; });
        ReportSource *src = RLReport1->source(master);

        StandardHeaderOptions header;
        header.title = QStringLiteral("RELAÇÃO DE FUNCIONÁRIOS POR SETOR");
        header.company = RLReport1->source(empresa);
        header.lastPageNumber = true;
        StandardPageHeader h = addStandardPageHeader(*RLReport1, header);
        RLBand1 = h.band;
        RLLabel2 = h.reference1;
        // The label was created by the header helper, so it gets this form's name afterwards.
        RLLabel2->setObjectName(QStringLiteral("RLLabel2"));
        // Left and width repeat those of the detail fields in RLBand3 (0 and 18, 20 and 90, 150
        // and 40), which keeps each caption over its column. Change both places together.
        h.addCaption(QStringLiteral("RLLabel3"), 0, 18, QStringLiteral("CÓDIGO"));
        h.addCaption(QStringLiteral("RLLabel4"), 20, 90, QStringLiteral("NOME DO FUNCIONÁRIO"));
        h.addCaption(QStringLiteral("RLLabel5"), 150, 40, QStringLiteral("SALÁRIO"), Qt::AlignRight | Qt::AlignVCenter);

        RLGroup1 = RLReport1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
        RLBand2 = RLGroup1->addBand(btHeader, 6, QStringLiteral("RLBand2"));
        RLBand2->addDBText(QStringLiteral("RLDBText1"), {0, 0.5, 100, 5}, src, QStringLiteral("SETOR"))->setBold(true);
        RLBand3 = RLGroup1->addBand(btDetail, 5, QStringLiteral("RLBand3"));
        RLBand3->addDBText(QStringLiteral("RLDBText2"), {0, 0, 18, 5}, src, QStringLiteral("MATFUN"));
        RLDBText3 = RLBand3->addDBText(QStringLiteral("RLDBText3"), {20, 0, 90, 5}, src, QStringLiteral("NOME"));
        RLBand3->addDBText(QStringLiteral("RLDBText4"), {150, 0, 40, 5}, src, QStringLiteral("SALARIO"),
                           Qt::AlignRight | Qt::AlignVCenter);
        RLBand4 = RLGroup1->addBand(btSummary, 7, QStringLiteral("RLBand4"));
        RLBand4->setFont(QStringLiteral("Arial"), 9, true);
        RLDBResult1 = RLBand4->addDBResult(QStringLiteral("RLDBResult1"), {150, 1, 40, 5}, src, QStringLiteral("SALARIO"));
        // A count needs no field, hence the empty name beside riCount.
        RLDBResult2 = RLBand4->addDBResult(QStringLiteral("RLDBResult2"), {20, 1, 60, 5}, src, QString(), riCount);
        RLDBResult2->setText(QStringLiteral("Total de Func.: "));
        RLDBResult2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        RLBand5 = RLReport1->addBand(btSummary, 8, QStringLiteral("RLBand5"));
        RLBand5->setFont(QStringLiteral("Arial"), 10, true);
        RLBand5->addLabel(QStringLiteral("RLLabel6"), {0, 1, 40, 6}, QStringLiteral("TOTAL"));
        // The same field as RLDBResult1, but on a band owned by the report instead of the group,
        // which makes it the total of the whole list.
        RLDBResult3 = RLBand5->addDBResult(QStringLiteral("RLDBResult3"), {150, 1, 40, 6}, src, QStringLiteral("SALARIO"));

        RLPDFFilter1 = new PdfFilter(this);
        RLPDFFilter1->setObjectName(QStringLiteral("RLPDFFilter1"));
    }
};

} // namespace zuzaz::test
