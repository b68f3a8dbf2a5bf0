// Lays out a 10,000-row payroll list in two levels of groups and writes it to PDF.
#include "../TableSource.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zuzaz;
using namespace zuzaz::report;

namespace {

// Must stay in step with the divisors in BigList: 10000 / 2500 gives 4 secretariats and 10000 /
// 125 gives 80 sectors, or 20 sectors in each secretariat.
constexpr int Rows = 10000;

// The month's payroll of 10,000 employees, ordered by secretariat and sector as
// the callers order it: in a client dataset (as the forms will have it), or in
// a plain table (the kit's own cost, without the dataset's).
struct BigList {
    ClientDataSet table{QStringLiteral("CDS_Zuzaz")};
    test::TableSource plain{QStringLiteral("CDS_Zuzaz"),
                            {QStringLiteral("CODSEC"), QStringLiteral("SETOR"), QStringLiteral("MATFUN"),
                             QStringLiteral("NOME"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO")}};
    // Declared after both tables and therefore destroyed before them, so the report never outlives
    // the rows it points to.
    Report report;

    // Both tables are filled whatever the flag says; it only chooses which one the report reads.
    // The setup is therefore the same for both variants.
    explicit BigList(bool fromDataSet)
    {
        table.addFieldDef(QStringLiteral("CODSEC"), FieldType::String, 3);
        table.addFieldDef(QStringLiteral("SETOR"), FieldType::String, 9);
        table.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
        table.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
        table.addFieldDef(QStringLiteral("BRUTO"), FieldType::Currency, 2);
        table.addFieldDef(QStringLiteral("DESCTO"), FieldType::Currency, 2);
        table.createDataSet();
        for (int i = 0; i < Rows; ++i) {
            // Integer division cuts the rows into blocks. Row 2624 gives 2624 / 2500 = 1 and 2624
            // / 125 = 20, stored as "002" and "000021". The zero padding makes text order equal to
            // numeric order, so the groups stay in sequence when sorted.
            const int sec = i / 2500;     // 4 secretariats
            const int setor = i / 125;    // 80 sectors
            table.append();
            table.field(0).setValue(QStringLiteral("%1").arg(sec + 1, 3, 10, QLatin1Char('0')));
            table.field(1).setValue(QStringLiteral("%1").arg(setor + 1, 6, 10, QLatin1Char('0')));
            table.field(2).setAsInteger(i + 1);
            table.field(3).setValue(QStringLiteral("FUNCIONÁRIO NÚMERO %1").arg(i + 1));
            table.field(4).setAsCurrency(Currency::fromRaw(15000000 + std::int64_t(i) * 1237));
            // The remainder repeats every 97 rows and keeps the raw deduction between 1200000 and
            // 1209600, far below the smallest gross of 15000000, so the net is positive on each
            // row.
            table.field(5).setAsCurrency(Currency::fromRaw(1200000 + std::int64_t(i % 97) * 100));
            table.post();
            // Copies the row just posted, so the columns of the plain table must stand in the same
            // order as the field definitions.
            plain.addRow(table.currentValues());
        }
        // Names sort as text, so number 10 comes before number 2. Within a sector the dataset can
        // therefore give its rows in another order than the plain table, while the groups
        // themselves match.
        table.setIndexFieldNames(QStringLiteral("CODSEC;SETOR;NOME"));
        ReportSource *src = fromDataSet ? report.source(&table) : &plain;
        report.setDataSource(src);
        report.setTitle(QStringLiteral("Folha por secretaria e setor"));
        StandardHeaderOptions options;
        options.title = QStringLiteral("ZUZAZ DE PAGAMENTO SINTÉTICA");
        options.lastPageNumber = true;
        StandardPageHeader h = addStandardPageHeader(report, options);
        h.addCaption(QStringLiteral("C1"), 0, 15, QStringLiteral("CÓDIGO"));
        h.addCaption(QStringLiteral("C2"), 17, 80, QStringLiteral("NOME"));
        h.addCaption(QStringLiteral("C3"), 100, 30, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
        h.addCaption(QStringLiteral("C4"), 132, 28, QStringLiteral("DESCTO"), Qt::AlignRight | Qt::AlignVCenter);
        h.addCaption(QStringLiteral("C5"), 162, 28, QStringLiteral("LIQUIDO"), Qt::AlignRight | Qt::AlignVCenter);

        Group *sec = report.addGroup(QStringLiteral("CODSEC"));
        sec->addBand(btHeader, 6)->addDBText(QStringLiteral("Sec"), {0, 0.5, 60, 5}, src, QStringLiteral("CODSEC"));
        Group *setor = sec->addGroup(QStringLiteral("SETOR"));
        setor->addBand(btHeader, 5)->addDBText(QStringLiteral("Set"), {5, 0, 60, 5}, src, QStringLiteral("SETOR"));
        Band *d = setor->addBand(btDetail, 4.2);
        d->setFont(QStringLiteral("Arial"), 8);
        d->addDBText(QStringLiteral("M"), {0, 0, 15, 4.2}, src, QStringLiteral("MATFUN"));
        d->addDBText(QStringLiteral("N"), {17, 0, 80, 4.2}, src, QStringLiteral("NOME"));
        d->addDBText(QStringLiteral("B"), {100, 0, 30, 4.2}, src, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter);
        d->addDBText(QStringLiteral("D"), {132, 0, 28, 4.2}, src, QStringLiteral("DESCTO"), Qt::AlignRight | Qt::AlignVCenter);
        // The sector, the secretariat and the whole report close with the same three totals. The
        // casts give the list a single element type, which the loop needs.
        for (Container *c : {static_cast<Container *>(setor), static_cast<Container *>(sec), static_cast<Container *>(&report)}) {
            Band *s = c->addBand(btSummary, 5);
            s->setFont(QStringLiteral("Arial"), 8, true);
            s->addDBResult(QStringLiteral("TB"), {100, 0, 30, 5}, src, QStringLiteral("BRUTO"));
            s->addDBResult(QStringLiteral("TD"), {132, 0, 28, 5}, src, QStringLiteral("DESCTO"));
            // No column holds the net, so it is worked out from the two sums instead of being read
            // from a field.
            s->addDBResult(QStringLiteral("TL"), {162, 0, 28, 5}, src, QString())->setDataFormula(QStringLiteral("SUM(BRUTO)-SUM(DESCTO)"));
        }
        Band *f = report.addBand(btFooter, 5);
        f->addSystemInfo(QStringLiteral("P"), {150, 0, 40, 5}, itPagePreview, QStringLiteral("Página "), Qt::AlignRight | Qt::AlignVCenter);
    }
};

void BM_LayoutOnly(benchmark::State &state)
{
    // An argument of 1 reads through the client dataset and 0 reads the plain table. Building the
    // list stands outside the loop, so its cost is not timed.
    BigList list(state.range(0) == 1);
    int pages = 0;
    for (auto _ : state) {
        PreparedReport r = list.report.prepare();
        pages = r.pageCount();
        benchmark::DoNotOptimize(r);
    }
    state.counters["pages"] = pages;
    // Each pass lays out all the rows, so rows times passes is the work done; kIsRate divides it
    // by the elapsed time.
    state.counters["rows/s"] = benchmark::Counter(double(Rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutOnly)->ArgName("clientdataset")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LayoutToPdf(benchmark::State &state)
{
    BigList list(state.range(0) == 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folha.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Each pass writes to the same path, so the directory does not grow with the number of
        // passes and the size read after the loop belongs to the last file.
        list.report.saveToFile(path);
        pages = list.report.prepared().pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_LayoutToPdf)->ArgName("clientdataset")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // value already set is respected; otherwise the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt removes the arguments it knows from argc and argv first, and the benchmark library then
    // reads what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
