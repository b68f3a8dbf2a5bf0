/*
 * Runs a printing form, and a report with a linked sub-detail, over in-memory datasets, then
 * checks both the printed pages and the state of the datasets. The fixture fills one company row
 * and 60 employee rows; the form gets both datasets by pointer, so its report walks the same rows
 * the test reads afterwards. Modal windows are answered by a scripted prompter, whose answer must
 * be given before the call that opens the window. Raw currency values carry four decimals, so
 * 15001010 is 1.500,1010.
 */
#include "TestForms.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedPrompter.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;

namespace {

// The caller's datasets: the company and a list of employees in sectors.
class ReportOverDataSets : public ::testing::Test {
protected:
    ClientDataSet empresa{QStringLiteral("CDS_Empresa")};
    ClientDataSet func{QStringLiteral("CDS_FuncSetor")};
    test::ScopedPrompter prompter;
    QTemporaryDir dir;

    // Googletest calls this on a new fixture before each test, so a test may change filter, order
    // or parameters without putting them back.
    void SetUp() override
    {
        empresa.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
        empresa.addFieldDef(QStringLiteral("LOGO"), FieldType::Blob);
        empresa.createDataSet();
        empresa.append();
        empresa.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        // The logo is a real PNG encoded in memory, so the report has to decode the blob before it
        // can place a picture on the page.
        QImage logo(60, 40, QImage::Format_RGB32);
        logo.fill(QColor(20, 80, 160));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        empresa.fieldByName(QStringLiteral("LOGO")).setValue(png);
        empresa.post();

        func.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
        func.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
        func.addFieldDef(QStringLiteral("SETOR"), FieldType::String, 9);
        func.addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency, 2);
        // No command text uses these parameters here; their values give a test something to
        // compare before and after a report.
        func.params().add(QStringLiteral("wemp")).setAsInteger(1);
        func.params().add(QStringLiteral("wtab")).setAsInteger(3);
        func.createDataSet();
        // Sectors follow i % 4, which puts 15 employees in each of SETOR 0 to SETOR 3. Names run
        // against the numbers: employee 1 is SERVIDOR 60 and employee 60 is SERVIDOR 01, so
        // sorting by name differs from sorting by MATFUN. Salaries rise by 0,1010 and so carry
        // digits below the cent.
        for (int i = 1; i <= 60; ++i) {
            func.append();
            func.fieldByName(QStringLiteral("MATFUN")).setAsInteger(i);
            func.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SERVIDOR %1").arg(61 - i, 2, 10, QLatin1Char('0')));
            func.fieldByName(QStringLiteral("SETOR")).setAsString(QStringLiteral("SETOR %1").arg(i % 4));
            func.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(Currency::fromRaw(15000000 + i * 1010));
            func.post();
        }
    }

    // Walks the dataset itself: it leaves the position at the end and adds just the rows the
    // active filter lets through, so set the filter first and don't count on the current row
    // afterwards. An empty setor takes every visible row. Unfiltered, SETOR 0 gives 15 x 1.500 +
    // 480 x 0,1010 = 22.548,48.
    Currency sumOf(const QString &setor)
    {
        Currency total;
        for (func.first(); !func.eof(); func.next())
            if (setor.isEmpty() || func.fieldByName(QStringLiteral("SETOR")).asString() == setor)
                total += func.fieldByName(QStringLiteral("SALARIO")).asCurrency();
        return total;
    }
};

// After the preview closes, the caller's dataset has its parameters, filter,
// order and current row back, whatever the form's handlers did meanwhile.
TEST_F(ReportOverDataSets, CallerDataSetKeepsItsStateAcrossThePreview)
{
    func.setFilter(QStringLiteral("MATFUN <> 7"));
    func.setFiltered(true);
    func.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
    // Filter and order are set before this, because both change row numbers. Employee 17 is in
    // SETOR 1 and stands 26th: the 15 rows of SETOR 0 come first, then 57, 53 and so on down to
    // 17, since a higher number has a lower name.
    ASSERT_TRUE(func.locate(QStringLiteral("MATFUN"), {17}));
    const int recNo = func.recNo();

    auto form = std::make_unique<test::TFR_PrintListaTeste>(&func, &empresa);
    // A handler that looks things up on the caller's dataset the careless way.
    form->RLBand4->setBeforePrint([this](Band *, bool &) {
        // The 99 must be gone after the preview; the check below expects 3 again.
        func.params().paramByName(QStringLiteral("wtab")).setAsInteger(99);
    });
    int scrolls = 0;
    QObject::connect(&func, &ClientDataSet::afterScrolled, [&] { ++scrolls; });
    // Queued before preview() is called, because that call blocks until the window is answered.
    prompter->answerModal([&](QObject *) { return mrCancel; });
    EXPECT_TRUE(form->RLReport1->preview());
    // Freed before the checks, so that they also cover what destroying the form does to the
    // dataset.
    form.reset();

    EXPECT_TRUE(func.active());
    EXPECT_EQ(func.params().paramByName(QStringLiteral("wemp")).value().toLongLong(), 1);
    EXPECT_EQ(func.params().paramByName(QStringLiteral("wtab")).value().toLongLong(), 3);
    EXPECT_EQ(func.filter(), QStringLiteral("MATFUN <> 7"));
    EXPECT_TRUE(func.filtered());
    EXPECT_EQ(func.indexFieldNames(), QStringLiteral("SETOR;NOME"));
    // 60 rows less employee 7: the filter is really in force, not just stored.
    EXPECT_EQ(func.recordCount(), 59);
    EXPECT_EQ(func.fieldByName(QStringLiteral("MATFUN")).asInteger(), 17);
    EXPECT_EQ(func.recNo(), recNo);
    EXPECT_FALSE(func.controlsDisabled());
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('\n').toStdString();
}

// The six steps of a printing screen, with the report form above.
TEST_F(ReportOverDataSets, PrintingScreenRoadWithPreview)
{
    // 1. Prepare the data: order (and a filter) as the report needs.
    func.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
    // Leaves 45 rows in three whole sectors, so the sector totals can be compared with plain sums.
    func.setFilter(QStringLiteral("SETOR <> 'SETOR 3'"));
    func.setFiltered(true);
    func.first();
    // 2. Create the report form.
    auto form = std::make_unique<test::TFR_PrintListaTeste>(&func, &empresa);
    // A QPointer turns null when its object is destroyed, which is how step 5 proves that the form
    // is gone.
    QPointer<QObject> alive(form.get());
    // 3. Set the run-time texts of the header labels.
    form->RLLabel2->setCaption(QStringLiteral(" Ref. ao Mês..: Março/2026"));
    // 4. Preview, modally; the user saves a PDF there.
    PreparedReport seen;
    // Runs while the preview is open. The report goes into a variable of the test, because the
    // preview and the form no longer exist when the pages are examined.
    prompter->answerModal([&](QObject *f) {
        auto *preview = qobject_cast<ReportPreview *>(f);
        seen = preview->report();
        preview->saveTo(dir.filePath(QStringLiteral("lista.pdf")));
        return mrCancel;
    });
    EXPECT_TRUE(form->RLReport1->preview());
    // One call in total, although the report was both shown and saved as a PDF.
    EXPECT_EQ(form->beforePrintCalls, 1);
    // 5. Free the form.
    form.reset();
    EXPECT_TRUE(alive.isNull());
    // 6. The caller's dataset is still open as it was.
    EXPECT_TRUE(func.active());
    EXPECT_TRUE(func.filtered());

    ASSERT_GE(seen.pageCount(), 1);
    const QStringList header = seen.bandTexts(1, btColumnHeader);
    EXPECT_TRUE(header.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(header.contains(QStringLiteral("RELAÇÃO DE FUNCIONÁRIOS POR SETOR")));
    EXPECT_TRUE(header.contains(QStringLiteral(" Ref. ao Mês..: Março/2026")));
    bool logo = false;
    for (const PageItem &item : seen.pages.first().items)
        logo = logo || (item.kind == PageItem::Picture && item.element == QLatin1String("LogoEmpresa") && !item.image.isNull());
    EXPECT_TRUE(logo);
    // Sectors in index order, their totals exact, the money fields by their display format.
    QStringList sectors;
    QStringList totals;
    for (const TextEntry &e : seen.textModel()) {
        if (e.element == QLatin1String("RLDBText1"))
            sectors << e.text;
        if (e.element == QLatin1String("RLDBResult1"))
            totals << e.text;
    }
    EXPECT_EQ(sectors, (QStringList{"SETOR 0", "SETOR 1", "SETOR 2"}));
    // Switched off after the check of filtered() above; sumOf() picks the sector by itself.
    func.setFiltered(false);
    EXPECT_EQ(totals, (QStringList{sumOf("SETOR 0").toBrazilian(), sumOf("SETOR 1").toBrazilian(), sumOf("SETOR 2").toBrazilian()}));
    // Employee 1 has the raw value 15001010. The next salary already shows as 1.500,20, so this
    // text can stand on one page only.
    EXPECT_EQ(seen.pagesWith(QStringLiteral("1.500,10")), QList<int>{1}); // employee 1's salary "#,##0.00"
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("lista.pdf"))).size() > 1000);
    // Keeps a copy for looking at by eye, only when the variable names a folder.
    if (const QString keep = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !keep.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("lista.pdf")), QDir(keep).filePath(QStringLiteral("lista.pdf")));
}

// PDF files without preview, one per employee, as the web pay slips do: a
// folder that does not exist stops the loop at that employee, the form is
// freed all the same and the error reaches the caller.
TEST_F(ReportOverDataSets, PdfFilesWithoutPreviewStopAtAFailedWrite)
{
    // Creates 2026/03 but not 2026/99, so the write for employee 3 has no folder to go to.
    QDir(dir.path()).mkpath(QStringLiteral("2026/03"));
    const QList<int> employees = {1, 2, 3};
    QStringList written;
    QString error;
    try {
        for (int matfun : employees) {
            // The filter cuts the dataset to a single employee, so each file holds one person's
            // data.
            func.setFilter(QStringLiteral("MATFUN=") + QString::number(matfun));
            func.setFiltered(true);
            const QString folder = matfun == 3 ? QStringLiteral("2026/99") : QStringLiteral("2026/03");
            const QString file = dir.filePath(folder + QStringLiteral("/%1.pdf").arg(matfun, 5, 10, QLatin1Char('0')));
            // The form belongs to one turn of the loop, so stack unwinding destroys it when
            // saveToFile() throws.
            auto form = std::make_unique<test::TFR_PrintListaTeste>(&func, &empresa);
            form->RLLabel2->setCaption(QStringLiteral(" Ref. ao Mês..: Março/2026"));
            form->RLPDFFilter1->setFileName(file);
            form->RLReport1->saveToFile(file);
            // Reached only when the save returned without an exception, hence two entries for
            // three employees.
            written << file;
        }
    } catch (const ReportError &e) {
        error = e.message();
    }
    EXPECT_EQ(written.size(), 2);
    EXPECT_TRUE(error.contains(QStringLiteral("00003.pdf"))) << error.toStdString();
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    for (const QString &file : written) {
        QProcess p;
        // Needs the pdftotext program on the path; the "-" sends the text to standard output. If
        // it cannot start, waitForFinished() returns false and the test stops.
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The employee number comes back from the file name: 00001 gives 1, whose name is SERVIDOR
        // 60.
        const int matfun = QFileInfo(file).baseName().toInt();
        EXPECT_TRUE(text.contains(QStringLiteral("SERVIDOR %1").arg(61 - matfun, 2, 10, QLatin1Char('0')))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("SERVIDOR")), 1);
    }
}

// Pay items under each payroll row: a detail dataset linked to the master.
TEST_F(ReportOverDataSets, LinkedDetailDataSetAsSubDetail)
{
    ClientDataSet itens(QStringLiteral("CDS_RdeGeral"));
    itens.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    itens.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    itens.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency, 2);
    itens.createDataSet();
    Currency all;
    for (int m = 1; m <= 60; ++m) {
        // Employee 1 gets two items, employee 2 three and employee 3 one, then the pattern
        // repeats: 20 rounds of six make the 120 codes expected below.
        for (int k = 0; k < m % 3 + 1; ++k) {
            itens.append();
            itens.fieldByName(QStringLiteral("MATFUN")).setAsInteger(m);
            itens.fieldByName(QStringLiteral("CODRDE")).setAsString(QStringLiteral("%1").arg(k * 250 + 1, 3, 10, QLatin1Char('0')));
            // The k * 33 part lies below the cent. The exact grand total is 3.640,2640, shown as
            // 3.640,26; items rounded to cents before adding would give 3.640,20.
            const Currency v = Currency::fromRaw(m * 10000 + k * 33);
            itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(v);
            itens.post();
            all += v;
        }
    }
    // From here on itens shows just the rows whose MATFUN equals that of func's current row.
    itens.setMasterSource(&func, QStringLiteral("MATFUN"));
    // Ordering by number makes position 0 of the collected totals employee 1 and position 2
    // employee 3.
    func.setIndexFieldNames(QStringLiteral("MATFUN"));

    Report report;
    report.setDataSource(&func);
    ReportSource *master = report.source(&func);
    ReportSource *detail = report.source(&itens);
    // Asking again for the same dataset returns the same adapter, so a band bound to either one
    // reads the same source.
    EXPECT_EQ(report.source(&func), master);
    // Bound through the report's adapters, or straight to the datasets.
    report.addBand(btDetail, 5)->addDBText(QStringLiteral("Nome"), {0, 0, 60, 5}, master, QStringLiteral("NOME"));
    SubDetail *sub = report.addSubDetail(&itens);
    EXPECT_EQ(sub->dataSource(), detail);
    sub->addBand(btDetail, 4)->addDBText(QStringLiteral("Cod"), {5, 0, 10, 4}, &itens, QStringLiteral("CODRDE"));
    sub->addBand(btSummary, 4)->addDBResult(QStringLiteral("TotFunc"), {60, 0, 30, 4}, &itens, QStringLiteral("VALOR"));
    // This band is outside the sub-detail, while itens shows one employee at a time, so the sum
    // has to build up across the master rows.
    report.addBand(btSummary, 5)->addDBResult(QStringLiteral("TotGeral"), {60, 0, 30, 5}, detail, QStringLiteral("VALOR"));
    const PreparedReport r = report.prepare();

    QStringList perEmployee;
    int codes = 0;
    QString grand;
    for (const TextEntry &e : r.textModel()) {
        if (e.element == QLatin1String("TotFunc"))
            perEmployee << e.text;
        codes += e.element == QLatin1String("Cod");
        if (e.element == QLatin1String("TotGeral"))
            grand = e.text;
    }
    // Stops here on a wrong count, because at() below needs the entries to exist.
    ASSERT_EQ(perEmployee.size(), 60);
    EXPECT_EQ(perEmployee.at(0), QStringLiteral("2,00"));   // employee 1: 1,00 + 1,0033 shown with two decimals
    EXPECT_EQ(perEmployee.at(2), QStringLiteral("3,00"));   // employee 3: one item
    EXPECT_EQ(codes, 120);
    EXPECT_EQ(grand, all.toBrazilian());
}

} // namespace
