/*
 * Checks the month's receipts first as a dataset and then as a printed list. The fixture inserts
 * two providers and four receipts into a test database and opens the receipt query for one month
 * and one company, so both tests start from the same open dataset. One test reads that dataset
 * directly; the other hands it to the print form, prepares the report and searches the texts of
 * its page. The expected totals follow from the amounts inserted during set-up, so changing an
 * amount there means changing both tests.
 */
#include "banking/ReciboTerceiro.h"
#include "banking/screens/PrintServTerceiros.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Amounts go in as parsed decimal text, not as doubles, so the sums can be compared exactly. The
// parse result is dereferenced unchecked: v must be a valid amount with a decimal point.
QVariant R(const char *v)
{
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(v)));
}

// The month's receipts of the company, as the receipt screen loads them and the list
// of services prints them: receipts of another month or paid by another company never
// appear, and the totals are the exact sums of the amounts shown.
class ServicosTerceiros : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int jose = prestador("JOSÉ PINTOR", "52998224725");
        const int ana = prestador("ANA ELETRICISTA", "11144477735");
        // Each net amount is the gross less the three deductions, here 1518.33 - 75.92 - 166.99 -
        // 0 = 1275.42.
        recibo(jose, 1, "122026", "1518.33", "75.92", "166.99", "0", "1275.42");
        recibo(ana, 1, "122026", "4000.00", "200.00", "440.00", "61.32", "3298.68");
        recibo(ana, 1, "112026", "999.00", "0", "0", "0", "999.00");   // another month
        recibo(jose, 2, "122026", "777.00", "0", "0", "0", "777.00");  // another company
        recibos.setConnection(&db.connection());
        // The query text has to be in place before its parameters can be named, and both
        // parameters need values before open().
        recibos.setCommandText(ConsultaRecibosMes());
        recibos.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("122026"));
        recibos.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        recibos.open();
    }

    // Returns the key the database gave the new row, which recibo() needs as ID_TERCEIRO.
    int prestador(const char *nome, const char *cpf)
    {
        return db.connection()
            .execute(QStringLiteral("INSERT INTO TERCEIROS (NOME, CPF) VALUES (?, ?) RETURNING CODIGO"),
                     {QString::fromUtf8(nome), QString::fromLatin1(cpf)})
            .rows[0][0]
            .toInt();
    }

    void recibo(int prestador, int empresa, const char *mesAno, const char *bruto, const char *iss, const char *inss,
                const char *irrf, const char *liquido)
    {
        db.connection().execute(QStringLiteral("INSERT INTO TERCEIROS_FIN (ID_TERCEIRO, EMPRESA, MESANO, VL_BRUTO, "
                                               "ISS_VALOR, INSS_VALOR, IR_VALOR, VL_LIQUIDO) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {prestador, empresa, QString::fromLatin1(mesAno), R(bruto), R(iss), R(inss), R(irrf),
                                 R(liquido)});
    }

    // Declared before the dataset, so it is destroyed after it: recibos keeps a pointer to this
    // connection.
    test::TestDatabase db;
    ClientDataSet recibos{QStringLiteral("TerceirosFinCDS")};
};

TEST_F(ServicosTerceiros, TheMonthsReceiptsOfTheCompanyByName)
{
    ASSERT_EQ(recibos.recordCount(), 2);
    recibos.first();
    // ANA was inserted after JOSÉ, so finding her first shows the ordering by name.
    EXPECT_EQ(recibos.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA ELETRICISTA"));
    EXPECT_EQ(recibos.fieldByName(QStringLiteral("CPF")).asString(), QStringLiteral("11144477735"));
    EXPECT_EQ(recibos.sum(QStringLiteral("VL_BRUTO")), *Currency::parse(QStringLiteral("5518.33")));
    EXPECT_EQ(recibos.sum(QStringLiteral("VL_LIQUIDO")), *Currency::parse(QStringLiteral("4574.10")));
}

TEST_F(ServicosTerceiros, ListOfServicesWithItsTotals)
{
    // Leaves the cursor on JOSÉ, the second of the two by name, for the position check after
    // printing.
    recibos.last();
    TFR_PrintServTerceiros form(&recibos, nullptr);
    const report::PreparedReport pronto = form.RLReport1->prepare();
    ASSERT_EQ(pronto.pageCount(), 1);
    const QStringList t = pronto.pageTexts(1);
    // QStringList::contains compares whole entries, so the trailing blank is part of the expected
    // text.
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE SERVIÇOS PRESTADOS "))) << pronto.dump().toStdString();
    for (const char *c : {"CPF", "NOME", "BRUTO", "ISS", "INSS", "IRRF", "LÍQUIDO", "TOTAIS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(t.contains(QStringLiteral("JOSÉ PINTOR")));
    EXPECT_FALSE(t.contains(QStringLiteral("999,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("777,00")));
    // Gross, ISS, INSS, IRRF and net in turn; for example 75.92 + 200.00 = 275.92 for ISS.
    for (const char *total : {"5.518,33", "275,92", "606,99", "61,32", "4.574,10"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(total))) << total;
    // The caller's list is given back where it stood.
    EXPECT_EQ(recibos.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ PINTOR"));
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("servicos_terceiros.pdf")));
}

} // namespace
