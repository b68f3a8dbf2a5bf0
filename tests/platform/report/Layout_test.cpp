/*
 * Checks where the report engine puts things and what it adds up: page breaks, repeated headers,
 * totals per group, page and report, hooks, sub-details, grids, page sizes and growing bands. Each
 * test builds a small table or the shared payroll data, prepares the report without any output
 * device, and reads the resulting page model by element name. Positions are in millimetres from
 * the page corner, margins included. Expected totals come from sums made apart from the report, or
 * from amounts written out by hand.
 */
#include "PayrollList.h"
#include "TableSource.h"

#include "platform/report/Report.h"

#include <gtest/gtest.h>
#include <map>

using namespace zuzaz;
using namespace zuzaz::report;
using zuzaz::test::entriesOf;
using zuzaz::test::textsOf;

namespace {

// 250 employees in eight sectors: pages break where they must, every page has
// its column header and "page / last", every total is exact to the cent.
TEST(ReportLayout, LongGroupedListPaginatesWithExactTotals)
{
    // Without arguments the data has 250 employees; other tests pass a list of sector sizes
    // instead.
    test::PayrollData data;
    ASSERT_EQ(data.rows, 250);
    test::PayrollReport pr(data);
    const PreparedReport r = pr.report.prepare();
    const int pages = r.pageCount();
    // The checks on repeated headers and on breaks inside groups mean little on a short report, so
    // a few pages are required. On failure the dump shows the whole layout.
    ASSERT_GT(pages, 4) << r.dump().toStdString();

    // Page 1 must already show the final count, which is known only once the whole report has been
    // laid out.
    const QString last = QString::number(pages);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList header = r.bandTexts(p, btColumnHeader);
        EXPECT_TRUE(header.contains(QStringLiteral("RELAÇÃO DE TESTE POR SETOR")));
        EXPECT_TRUE(header.contains(QStringLiteral("NOME")));
        EXPECT_TRUE(header.contains(QStringLiteral("LÍQUIDO")));
        EXPECT_TRUE(header.contains(QStringLiteral(" Ref. ao Mês..: Março/2026")));
        EXPECT_TRUE(header.contains(QStringLiteral("Data...: 31/03/2026")));
        EXPECT_TRUE(header.contains(QStringLiteral("Hora...: 14:05:09")));
        EXPECT_TRUE(header.contains(QStringLiteral("Pag....: %1").arg(p)));
        EXPECT_TRUE(header.contains(QStringLiteral("/ ") + last));
        EXPECT_EQ(r.bandTexts(p, btFooter), QStringList{QStringLiteral("Página %1/%2").arg(p).arg(pages)});
        // The column header is the first thing on the page, the footer the last.
        const QList<TextEntry> all = [&] {
            // Collects the page's texts in model order, so the first and last entries tell which
            // bands open and close the page.
            QList<TextEntry> out;
            for (const TextEntry &e : r.textModel())
                if (e.page == p)
                    out << e;
            return out;
        }();
        EXPECT_EQ(all.first().bandType, btColumnHeader);
        EXPECT_EQ(all.last().bandType, btFooter);
        // Nothing runs into the footer.
        const double footerTop = 297 - 10 - 6;
        // 297 less 10 and 6 puts the top of the footer at 281 mm. The small tolerance takes up
        // rounding in the sums of band heights.
        for (const TextEntry &e : all) {
            if (e.bandType != btFooter) {
                EXPECT_LE(e.rect.bottom(), footerTop + 1e-6) << e.element.toStdString();
            }
        }
    }

    // Every employee once, in order.
    const QStringList matfuns = textsOf(r, QStringLiteral("DetMatfun"));
    // Checked before the loop, since at(i) needs all 250 entries.
    ASSERT_EQ(matfuns.size(), 250);
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(matfuns.at(i), QString::number(i + 1));

    // Sector totals restart per sector; the footer reads the sector's own last row.
    const QStringList names = textsOf(r, QStringLiteral("FimNomeSetor"));
    // Each list has one entry per sector in print order, so index s stands for the same sector in
    // all of them and in data.sectors.
    const QStringList gross = textsOf(r, QStringLiteral("TotBrutoSetor"));
    const QStringList deductions = textsOf(r, QStringLiteral("TotDesctoSetor"));
    const QStringList net = textsOf(r, QStringLiteral("TotLiqSetor"));
    const QStringList heads = textsOf(r, QStringLiteral("QtdSetor"));
    ASSERT_EQ(gross.size(), int(data.sectors.size()));
    for (size_t s = 0; s < data.sectors.size(); ++s) {
        const QString &setor = data.sectors[s];
        SCOPED_TRACE(setor.toStdString());
        EXPECT_EQ(names.at(s), QStringLiteral("SETOR ") + setor);
        EXPECT_EQ(gross.at(s), data.gross[setor].toBrazilian());
        EXPECT_EQ(deductions.at(s), data.deductions[setor].toBrazilian());
        // The report adds up a net column; the test takes deductions from gross, so the two
        // figures are reached by different ways.
        EXPECT_EQ(net.at(s), (data.gross[setor] - data.deductions[setor]).toBrazilian());
        EXPECT_EQ(heads.at(s), QStringLiteral("Func.: %1").arg(data.heads[setor]));
    }
    EXPECT_EQ(textsOf(r, QStringLiteral("TotBrutoGeral")), QStringList{data.totalGross.toBrazilian()});
    EXPECT_EQ(textsOf(r, QStringLiteral("TotDesctoGeral")), QStringList{data.totalDeductions.toBrazilian()});
    EXPECT_EQ(textsOf(r, QStringLiteral("TotLiqGeral")),
              QStringList{(data.totalGross - data.totalDeductions).toBrazilian()});
    EXPECT_EQ(textsOf(r, QStringLiteral("QtdGeral")), QStringList{QStringLiteral("Func.: 250")});
    // The grand total stands on the last page and on no other.
    EXPECT_EQ(r.pagesWith(QStringLiteral("TOTAL GERAL")), QList<int>{pages});

    // A sector header is never left alone at the foot of a page.
    for (const TextEntry &e : entriesOf(r, QStringLiteral("GrpSetor"))) {
        // At least one detail row has to stand lower on the same page than the sector header.
        bool detailAfter = false;
        for (const TextEntry &d : entriesOf(r, QStringLiteral("DetMatfun")))
            if (d.page == e.page && d.rect.top() > e.rect.top())
                detailAfter = true;
        EXPECT_TRUE(detailAfter) << "setor " << e.text.toStdString() << " page " << e.page;
    }
}

// Runs the same report with three break settings and small groups whose page numbers can be worked
// out by hand.
TEST(ReportLayout, GroupPageBreaking)
{
    struct Case {
        const char *name;
        PageBreaking breaking;
        // One entry per sector, its number of employees: {3, 2, 4} makes sectors 001 to 003 with
        // nine employees in total.
        std::vector<int> sizes;
        int pages;
    };
    const Case cases[] = {
        // One group per row (the field changes on every row): each its own totals, each ends
        // its page; the report's summary follows on a page of its own.
        {"after_print_one_row_groups", pbAfterPrint, {1, 1, 1, 1, 1}, 6},
        // A new page before each group, but not a blank first page.
        {"before_print", pbBeforePrint, {3, 2, 4}, 3},
        {"no_breaking_fits_one_page", pbNone, {3, 2, 4}, 1},
    };
    // Data and report are built anew for each case, so no setting or total carries over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::PayrollData data(c.sizes);
        test::PayrollReport pr(data);
        pr.group->setPageBreaking(c.breaking);
        const PreparedReport r = pr.report.prepare();
        EXPECT_EQ(r.pageCount(), c.pages) << r.dump().toStdString();
        const QList<TextEntry> totals = entriesOf(r, QStringLiteral("TotBrutoSetor"));
        ASSERT_EQ(totals.size(), int(c.sizes.size()));
        for (size_t s = 0; s < c.sizes.size(); ++s) {
            EXPECT_EQ(totals.at(s).text, data.gross[data.sectors[s]].toBrazilian());
            if (c.breaking != pbNone) {
                // With a break around each group, group s closes on page s + 1. In the five-group
                // case that fills pages 1 to 5 and leaves page 6 to the summary.
                EXPECT_EQ(totals.at(s).page, int(s) + 1);
            }
        }
        // Each group's header sits on the page of its first row.
        if (c.breaking != pbNone) {
            for (const TextEntry &e : entriesOf(r, QStringLiteral("GrpSetor"))) {
                // The header prints the sector code, and codes count from 001, so code 002 must
                // stand on page 2.
                EXPECT_EQ(e.page, e.text.toInt());
            }
        }
    }
}

// A group's column header repeats on every page the group runs over; the
// column footer closes every page with the total of that page's rows.
TEST(ReportLayout, GroupColumnHeaderAndPageTotalsRepeatPerPage)
{
    // The two outer sectors are too short to fill a page, so the middle one, with 150 rows, has a
    // part on every page.
    test::PayrollData data({5, 150, 5});
    test::PayrollReport pr(data);
    // This band belongs to the group and repeats while the group runs on; the footer below belongs
    // to the report and closes each page.
    Band *groupCaption = pr.group->addBand(btColumnHeader, 5, QStringLiteral("RLBandSetor"));
    groupCaption->addDBText(QStringLiteral("SetorCont"), {0, 0, 60, 5}, &data.table, QStringLiteral("NOMESETOR"));
    Band *pageFoot = pr.report.addBand(btColumnFooter, 6, QStringLiteral("RLBandTransporte"));
    pageFoot->addLabel(QStringLiteral("LblPagina"), {0, 0.5, 60, 5}, QStringLiteral("TOTAL DA PÁGINA"));
    pageFoot->addDBResult(QStringLiteral("TotPagina"), {100, 0.5, 30, 5}, &data.table, QStringLiteral("BRUTO"));
    const PreparedReport r = pr.report.prepare();
    ASSERT_GE(r.pageCount(), 3);

    // Adds up the gross amounts as printed, page by page, so the expected page total rests on what
    // stands on the paper and not on the engine's own counters.
    std::map<int, Currency> rowsPerPage;
    for (const TextEntry &e : entriesOf(r, QStringLiteral("DetBruto")))
        rowsPerPage[e.page] += *Currency::parseBrazilian(e.text);
    Currency pages;
    for (int p = 1; p <= r.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList totals = [&] {
            QStringList out;
            for (const TextEntry &e : entriesOf(r, QStringLiteral("TotPagina")))
                if (e.page == p)
                    out << e.text;
            return out;
        }();
        // The page total has to appear exactly once per page; first() below relies on it.
        ASSERT_EQ(totals.size(), 1);
        // The total must start again from zero on each page. A page without detail rows would get
        // a zero from the map and so expect 0,00.
        EXPECT_EQ(totals.first(), rowsPerPage[p].toBrazilian());
        pages += rowsPerPage[p];
        // The long sector's caption opens every page it runs over.
        QStringList captions;
        for (const TextEntry &e : entriesOf(r, QStringLiteral("SetorCont")))
            if (e.page == p)
                captions << e.text;
        // Other captions may stand on the page too, such as SETOR 001 on the first, so the test
        // asks only whether the long sector's is among them.
        EXPECT_TRUE(captions.contains(QStringLiteral("SETOR 002")));
    }
    // The page totals together give the report total, so no row was lost or counted twice at a
    // break.
    EXPECT_EQ(pages, data.totalGross);
}

// Three totals over the same field differ only in the level they belong to, and each starts again
// with its own group.
TEST(ReportLayout, NestedGroupsRestartInnerTotals)
{
    test::TableSource t(QStringLiteral("CDS_Nested"), {QStringLiteral("SEC"), QStringLiteral("SETOR"), QStringLiteral("VALOR")});
    // SEC A: sectors 1 (2 rows), 2 (1 row); SEC B: sector 1 again (1 row): a new group, the outer key changed.
    t.addRow({QStringLiteral("A"), 1, test::money("10.10")});
    t.addRow({QStringLiteral("A"), 1, test::money("0.20")});
    t.addRow({QStringLiteral("A"), 2, test::money("5.00")});
    t.addRow({QStringLiteral("B"), 1, test::money("7.05")});
    Report report;
    report.setDataSource(&t);
    Group *sec = report.addGroup(QStringLiteral("SEC"));
    // Created through sec and not through the report, which is what makes it the inner level.
    Group *setor = sec->addGroup(QStringLiteral("SETOR"));
    setor->addBand(btDetail, 5)->addDBText(QStringLiteral("V"), {0, 0, 30, 5}, &t, QStringLiteral("VALOR"));
    setor->addBand(btSummary, 5)->addDBResult(QStringLiteral("TotSetor"), {0, 0, 30, 5}, &t, QStringLiteral("VALOR"));
    sec->addBand(btSummary, 5)->addDBResult(QStringLiteral("TotSec"), {0, 0, 30, 5}, &t, QStringLiteral("VALOR"));
    report.addBand(btSummary, 5)->addDBResult(QStringLiteral("Tot"), {0, 0, 30, 5}, &t, QStringLiteral("VALOR"));
    const PreparedReport r = report.prepare();
    EXPECT_EQ(textsOf(r, QStringLiteral("TotSetor")), (QStringList{"10,30", "5,00", "7,05"}));
    // Sector 1 of A gives 10,10 + 0,20 = 10,30. With the 5,00 of sector 2, SEC A reaches 15,30,
    // and the 7,05 of SEC B brings the report to 22,35.
    EXPECT_EQ(textsOf(r, QStringLiteral("TotSec")), (QStringList{"15,30", "7,05"}));
    EXPECT_EQ(textsOf(r, QStringLiteral("Tot")), QStringList{"22,35"});
}

// Combines hooks on element, band, group and report, to show how far each one's refusal reaches:
// one text, one row, a whole group or the entire report.
TEST(ReportLayout, HooksReplaceHideAndSkip)
{
    // Employees 1 to 3 are in sector 001, 4 and 5 in 002, and 6 to 9 in 003.
    test::PayrollData data({3, 2, 4});
    test::PayrollReport pr(data);
    // Elements can be found by name as child objects of the report, which is how a hook gets
    // attached after the report was built.
    auto *nome = pr.report.findChild<DBText *>(QStringLiteral("DetNome"));
    ASSERT_NE(nome, nullptr);
    // An element's hook sees the text and may replace or suppress it.
    nome->setBeforePrint([&](Element *, QString &text, bool &printIt) {
        if (text.endsWith(QLatin1String("002")))
            text = QStringLiteral("TROCADO");
        // Leaves out this one text. The row itself still prints, so number 3 is in the DetMatfun
        // list and counts in the sector.
        if (text.endsWith(QLatin1String("003")))
            printIt = false;
    });
    // A band hook hides employee 5's line: not printed, not counted.
    pr.detail->setBeforePrint([&](Band *, bool &printIt) { printIt = data.table.value(QStringLiteral("MATFUN")).toInt() != 5; });
    // A group hook passes over the third sector entirely.
    int groupCalls = 0;
    // Called once per group with the table on a row of that group, so the hook can decide by the
    // current sector. Refusing drops the four rows of 003 from the print and from the totals.
    pr.group->setBeforePrint([&](Group *, bool &printIt) {
        ++groupCalls;
        printIt = data.table.value(QStringLiteral("SETOR")).toString() != QLatin1String("003");
    });
    int reportCalls = 0;
    pr.report.setBeforePrint([&](Report *, bool &) { ++reportCalls; });

    const PreparedReport r = pr.report.prepare();
    EXPECT_EQ(reportCalls, 1);
    EXPECT_EQ(groupCalls, 3);
    EXPECT_EQ(textsOf(r, QStringLiteral("DetMatfun")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(textsOf(r, QStringLiteral("DetNome")),
              (QStringList{QStringLiteral("FUNCIONÁRIO 001"), QStringLiteral("TROCADO"), QStringLiteral("FUNCIONÁRIO 004")}));
    // Sector 001 counts all three rows although one name is missing; sector 002 counts one,
    // because employee 5's band was refused.
    EXPECT_EQ(textsOf(r, QStringLiteral("QtdSetor")), (QStringList{"Func.: 3", "Func.: 1"}));
    // Rows count from 0, so row 3 is employee 4, the one row left of sector 002.
    const Currency expected = data.gross[QStringLiteral("001")] + data.table.cell(3, QStringLiteral("BRUTO")).value<Currency>();
    EXPECT_EQ(textsOf(r, QStringLiteral("TotBrutoGeral")), QStringList{expected.toBrazilian()});

    // The report's own hook may call the whole thing off.
    pr.report.setBeforePrint([](Report *, bool &printIt) { printIt = false; });
    // A report called off has no pages at all, not one empty page.
    EXPECT_EQ(pr.report.prepare().pageCount(), 0);
}

// With no rows, the report still gives one page with its column header and a summary that reads
// zero.
TEST(ReportLayout, EmptyMasterGivesHeadersAndZeroTotals)
{
    // The empty list is given explicitly, because the default constructor would make 250
    // employees.
    test::PayrollData data(std::vector<int>{});
    test::PayrollReport pr(data);
    const PreparedReport r = pr.report.prepare();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(r.bandTexts(1, btColumnHeader).contains(QStringLiteral("NOME")));
    EXPECT_TRUE(textsOf(r, QStringLiteral("DetMatfun")).isEmpty());
    // A sum over nothing prints as 0,00 and not as an empty text.
    EXPECT_EQ(textsOf(r, QStringLiteral("TotBrutoGeral")), QStringList{"0,00"});
    EXPECT_EQ(textsOf(r, QStringLiteral("QtdGeral")), QStringList{"Func.: 0"});
}

// The pay items under each employee: a second source the sub-detail's hook
// filters to the current employee, with its own header and totals.
TEST(ReportLayout, SubDetailPrintsItemsOfEachMasterRow)
{
    test::TableSource master(QStringLiteral("CDS_Zuzaz"), {QStringLiteral("MATFUN"), QStringLiteral("NOME")});
    master.addRow({1, QStringLiteral("ANA")});
    master.addRow({2, QStringLiteral("BRUNO")});
    master.addRow({3, QStringLiteral("CARLA")});
    // Nothing links this table to the master; the hook below does the matching.
    test::TableSource items(QStringLiteral("CDS_RdeGeral"), {QStringLiteral("MATFUN"), QStringLiteral("CODRDE"), QStringLiteral("VALOR")});
    items.addRow({1, QStringLiteral("001"), test::money("1500.00")});
    items.addRow({1, QStringLiteral("501"), test::money("120.35")});
    items.addRow({2, QStringLiteral("001"), test::money("2100.10")});
    items.addRow({3, QStringLiteral("001"), test::money("900.00")});
    items.addRow({3, QStringLiteral("050"), test::money("0.05")});
    items.addRow({3, QStringLiteral("502"), test::money("33.33")});

    Report report;
    report.setDataSource(&master);
    report.addBand(btDetail, 6)->addDBText(QStringLiteral("Nome"), {0, 0, 50, 6}, &master, QStringLiteral("NOME"));
    SubDetail *sub = report.addSubDetail(&items, QStringLiteral("RLSubDetail1"));
    // Runs for each master row before the items are read, so the filter it sets decides which of
    // them print.
    sub->setBeforePrint([&](SubDetail *, bool &) {
        const int matfun = master.value(QStringLiteral("MATFUN")).toInt();
        // The number is captured by value, because the table keeps the filter after this hook has
        // returned and matfun is gone.
        items.setFilter([matfun](const test::TableSource &t, int row) { return t.cell(row, QStringLiteral("MATFUN")).toInt() == matfun; });
    });
    // Breaks after each employee's items: three employees fill three pages and the report summary
    // lands on the fourth.
    sub->setPageBreaking(pbAfterPrint);
    sub->addBand(btHeader, 5)->addLabel(QStringLiteral("CapCod"), {0, 0, 20, 5}, QStringLiteral("CÓD"));
    Band *line = sub->addBand(btDetail, 5);
    line->addDBText(QStringLiteral("Cod"), {0, 0, 20, 5}, &items, QStringLiteral("CODRDE"));
    line->addDBText(QStringLiteral("Valor"), {30, 0, 30, 5}, &items, QStringLiteral("VALOR"));
    sub->addBand(btSummary, 5)->addDBResult(QStringLiteral("TotItens"), {30, 0, 30, 5}, &items, QStringLiteral("VALOR"));
    // A report total over the items of every employee.
    report.addBand(btSummary, 5)->addDBResult(QStringLiteral("TotGeral"), {30, 0, 30, 5}, &items, QStringLiteral("VALOR"));

    const PreparedReport r = report.prepare();
    ASSERT_EQ(r.pageCount(), 4) << r.dump().toStdString(); // one page per employee, the summary after the last break
    // Page texts follow print order: master row, sub-detail header, items, then their total, here
    // 1.500,00 + 120,35 = 1.620,35.
    EXPECT_EQ(r.pageTexts(1), (QStringList{"ANA", "CÓD", "001", "1.500,00", "501", "120,35", "1.620,35"}));
    EXPECT_EQ(r.pageTexts(2), (QStringList{"BRUNO", "CÓD", "001", "2.100,10", "2.100,10"}));
    EXPECT_EQ(r.pageTexts(3), (QStringList{"CARLA", "CÓD", "001", "900,00", "050", "0,05", "502", "33,33", "933,38"}));
    // The filter changes for every employee, yet this total covers them all: 1.620,35 + 2.100,10 +
    // 933,38 = 4.653,83.
    EXPECT_EQ(textsOf(r, QStringLiteral("TotGeral")), QStringList{"4.653,83"});
}

// Records fill the grid from left to right, then downwards. Five records in two columns make three
// rows, the last of them half full.
TEST(ReportLayout, DetailGridPrintsRecordsSideBySide)
{
    test::TableSource t(QStringLiteral("CDS_Etq"), {QStringLiteral("NOME")});
    for (const char *n : {"A", "B", "C", "D", "E"})
        t.addRow({QString::fromLatin1(n)});
    Report report;
    report.setDataSource(&t);
    DetailGrid *grid = report.addDetailGrid(2, 10, QStringLiteral("RLDetailGrid1"));
    grid->setColSpacing(10);
    grid->addDBText(QStringLiteral("Nome"), {2, 2, 30, 5}, &t, QStringLiteral("NOME"));
    // Counts records and not grid rows, so five records in three rows give 5.
    report.addBand(btSummary, 5)->addDBResult(QStringLiteral("Qtd"), {0, 0, 20, 5}, &t, QString(), riCount);
    const PreparedReport r = report.prepare();
    const QList<TextEntry> cells = entriesOf(r, QStringLiteral("Nome"));
    ASSERT_EQ(cells.size(), 5);
    // Of the 190 mm between the margins, 10 go to the gap, which leaves 90 for each column.
    const double columnWidth = (190 - 10) / 2.0;
    // The margin of 10 plus the element's own offset of 2 gives 12; the second column starts 90 +
    // 10 further, at 112.
    const double lefts[] = {12, 12 + columnWidth + 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells.at(i).text, QString(QChar('A' + i)));
        EXPECT_DOUBLE_EQ(cells.at(i).rect.left(), lefts[i % 2]);
        // Integer division gives the grid row: record 4, the fifth, is in row 2 and so at 12 + 20
        // = 32 mm.
        EXPECT_DOUBLE_EQ(cells.at(i).rect.top(), 12 + 10 * (i / 2));
    }
    EXPECT_EQ(textsOf(r, QStringLiteral("Qtd")), QStringList{"5"});
}

// Checks paper size, margins and system texts together. The report has no data source, so the
// title band alone has to bring out the page.
TEST(ReportLayout, PageSetupsAndSystemFields)
{
    struct Case {
        const char *name;
        PageSetup setup;
        QSizeF page;
        double left;
    };
    PageSetup wideLeft = PageSetup::a4();
    wideLeft.leftMargin = 20;
    PageSetup siga = PageSetup::a4(poLandscape);
    siga.leftMargin = 5;
    const Case cases[] = {
        {"a4_portrait", PageSetup::a4(), {210, 297}, 10},
        {"a4_landscape", PageSetup::a4(poLandscape), {297, 210}, 10},
        {"pay_slip_paper", PageSetup::custom(210, 279), {210, 279}, 10},
        {"half_page", PageSetup::custom(210, 148.5), {210, 148.5}, 10},
        {"left_margin_20", wideLeft, {210, 297}, 20},
        {"landscape_left_5", siga, {297, 210}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Report report;
        report.setTitle(QStringLiteral("Título"));
        report.setPageSetup(c.setup);
        // A fixed moment replaces the clock, so the date and time texts can be compared exactly.
        report.setPrintMoment(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        Band *b = report.addBand(btTitle, 10);
        b->addSystemInfo(QStringLiteral("D"), {0, 0, 30, 5}, itDate);
        b->addSystemInfo(QStringLiteral("T"), {30, 0, 30, 5}, itTime);
        b->addSystemInfo(QStringLiteral("N"), {60, 0, 30, 5}, itTitle);
        b->addSystemInfo(QStringLiteral("P"), {90, 0, 30, 5}, itPagePreview);
        // A line as wide as the band ends at the right margin.
        b->addHLine(QStringLiteral("L"), 0, 8, b->width());
        // The line was as wide as band->width(), read after the page setup was applied, so it
        // depends on both paper and margins.
        const PreparedReport r = report.prepare();
        ASSERT_EQ(r.pageCount(), 1);
        EXPECT_EQ(r.pages.first().sizeMm, c.page);
        EXPECT_EQ(r.pageTexts(1), (QStringList{"02/01/2026", "03:04:05", QStringLiteral("Título"), "1/1"}));
        EXPECT_DOUBLE_EQ(entriesOf(r, QStringLiteral("D")).first().rect.left(), c.left);
        // The line was the last element added to the only band, so it is the last item on the
        // page.
        const PageItem &line = r.pages.first().items.last();
        // On landscape A4 with a left margin of 5 the line must still end at 297 less the right
        // margin, so a wider left margin narrows the band instead of moving its end.
        EXPECT_NEAR(line.line.x2(), c.page.width() - c.setup.rightMargin, 1e-9);
    }
}

// A band set to expand grows with its word-wrapped text; the next band follows it.
TEST(ReportLayout, ExpandingBandFitsItsWrappedText)
{
    test::TableSource t(QStringLiteral("CDS_Obs"), {QStringLiteral("OBS")});
    t.addRow({QStringLiteral("curta")});
    t.addRow({QStringLiteral("Observação longa que não cabe numa linha só da coluna estreita, e continua por "
                             "mais algumas palavras para ocupar três ou quatro linhas")});
    t.addRow({QStringLiteral("outra curta")});
    Report report;
    report.setDataSource(&t);
    Band *b = report.addBand(btDetail, 5);
    b->setAutoExpand(true);
    // Gives each printed band a frame item, which the end of the test uses to see how tall the
    // band became.
    b->setBorders(bsBottom);
    DBText *obs = b->addDBText(QStringLiteral("Obs"), {0, 0, 60, 5}, &t, QStringLiteral("OBS"));
    obs->setWordWrap(true);
    const PreparedReport r = report.prepare();
    const QList<TextEntry> e = entriesOf(r, QStringLiteral("Obs"));
    ASSERT_EQ(e.size(), 3);
    EXPECT_DOUBLE_EQ(e.at(0).rect.height(), 5);
    // A range and not an exact height, because the number of wrapped lines depends on the font.
    // The text needs more than two 5 mm heights and less than five.
    EXPECT_GT(e.at(1).rect.height(), 10);
    EXPECT_LT(e.at(1).rect.height(), 25);
    // Bands must join without gap or overlap: the long row starts where the short one ends, and
    // the third starts at the grown bottom edge.
    EXPECT_DOUBLE_EQ(e.at(1).rect.top(), e.at(0).rect.bottom());
    EXPECT_DOUBLE_EQ(e.at(2).rect.top(), e.at(1).rect.bottom());
    // The band's frame line moved down with it.
    int frames = 0;
    for (const PageItem &item : r.pages.first().items) {
        // Frames have no element name, which tells them from rectangles placed as elements. The
        // counter rises only for a frame, and the second one belongs to the long row.
        if (item.kind == PageItem::Rectangle && item.element.isEmpty() && ++frames == 2) {
            EXPECT_DOUBLE_EQ(item.rect.bottom(), e.at(1).rect.bottom());
        }
    }
    EXPECT_EQ(frames, 3);
}

// Checks that drawing attributes arrive in the page model and that items keep their order, with
// the background ahead of the elements that lie on it.
TEST(ReportLayout, AngleLabelsImagesAndShadingReachThePage)
{
    Report report;
    Band *b = report.addBand(btTitle, 40);
    b->setColor(QColor(220, 220, 220));
    b->addAngleLabel(QStringLiteral("Vertical"), {0, 0, 8, 40}, QStringLiteral("TOTAIS"), 90);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The frame is 40 x 20 mm and the image 40 x 20 pixels; the item must carry the image at its
    // own pixel size.
    b->addPicture(QStringLiteral("Logo"), {20, 0, 40, 20})->setImage(logo);
    b->addBox(QStringLiteral("Quadro"), {70, 0, 50, 20}, 0.3, QColor(240, 240, 240));
    const PreparedReport r = report.prepare();
    const QList<PageItem> &items = r.pages.first().items;
    // One item for the shading and one for each of the three elements; the checks below go by
    // index.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0).kind, PageItem::Rectangle); // the band's shading
    EXPECT_EQ(items.at(0).fill, QColor(220, 220, 220));
    EXPECT_EQ(items.at(1).text, QStringLiteral("TOTAIS"));
    EXPECT_EQ(items.at(1).angle, 90);
    EXPECT_EQ(items.at(2).kind, PageItem::Picture);
    EXPECT_EQ(items.at(2).image.size(), QSize(40, 20));
    EXPECT_EQ(items.at(3).kind, PageItem::Rectangle);
    EXPECT_EQ(items.at(3).borders, bsAll);
}

} // namespace
