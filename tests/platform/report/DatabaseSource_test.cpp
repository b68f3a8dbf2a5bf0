/*
 * Prepares a report over a dataset fed by an SQL query, while a band handler reopens that dataset
 * for another company. The printed rows and the total must still be those of the first company,
 * and afterwards the dataset must stand open on its old company and row.
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;

namespace {

// A dataset over the database: exact NUMERIC totals, and a handler that reopens
// the caller's dataset with other parameters does not leave it that way.
TEST(ReportOverDatabase, ReopenedCallerDataSetIsRunAgainWithItsParameters)
{
    // Declared first and so destroyed last: the dataset below holds a pointer to its connection.
    test::TestDatabase db;
    db::Connection &c = db.connection();
    for (int emp : {1, 2}) {
        // Company 1 gets five sectors and company 2 three, with the same codes in both. CODIGO
        // alone thus cannot tell which company is open; the row count can.
        for (int i = 1; i <= (emp == 1 ? 5 : 3); ++i) {
            c.execute(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR, ORCAMENTO) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("001001%1").arg(i, 3, 10, QLatin1Char('0')), emp,
                       QStringLiteral("SETOR %1 DA EMPRESA %2").arg(i).arg(emp),
                       QVariant::fromValue(Currency::fromRaw(123456789 + i * 1111))});
        }
    }
    ClientDataSet setores(QStringLiteral("CDS_Setores"));
    setores.setConnection(&c);
    setores.setCommandText(QStringLiteral("SELECT CODIGO, NOMESETOR, ORCAMENTO FROM SETORES WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    setores.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    setores.open();
    setores.moveBy(2);
    const QString current = setores.fieldByName(QStringLiteral("CODIGO")).asString();
    // 5 x 12.345,6789 + 15 x 0,1111 = 61.730,0610; the four-decimal mask shows every digit of it.
    Currency expected;
    for (int i = 1; i <= 5; ++i)
        expected += Currency::fromRaw(123456789 + i * 1111);

    Report report;
    report.setDataSource(&setores);
    ReportSource *src = report.source(&setores);
    report.addBand(btDetail, 5)->addDBText(QStringLiteral("Nome"), {0, 0, 80, 5}, src, QStringLiteral("NOMESETOR"));
    Band *summary = report.addBand(btSummary, 5);
    summary->addDBResult(QStringLiteral("Total"), {100, 0, 40, 5}, src, QStringLiteral("ORCAMENTO"))
        ->setDisplayMask(QStringLiteral("#,##0.0000"));
    // The summary comes after the five detail rows, so the switch happens between the last row and
    // the printing of the total.
    summary->setBeforePrint([&](Band *, bool &) {
        setores.close();
        setores.paramByName(QStringLiteral("WEMP")).setAsInteger(2);
        setores.open();
    });
    const PreparedReport r = report.prepare();

    QStringList names;
    QString total;
    for (const TextEntry &e : r.textModel()) {
        if (e.element == QLatin1String("Nome"))
            names << e.text;
        if (e.element == QLatin1String("Total"))
            total = e.text;
    }
    EXPECT_EQ(names.size(), 5);
    EXPECT_EQ(total, expected.toBrazilian(4));
    EXPECT_TRUE(setores.active());
    EXPECT_EQ(setores.paramByName(QStringLiteral("WEMP")).asInteger(), 1);
    EXPECT_EQ(setores.recordCount(), 5);
    EXPECT_EQ(setores.fieldByName(QStringLiteral("CODIGO")).asString(), current);
}

} // namespace
