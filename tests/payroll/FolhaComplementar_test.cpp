// The complementary payroll of a paid month on real Firebird: the month reopened from the
// history, kind-9 items, the INSS and IRRF differences and the *COMP totals the database
// keeps, and the release of the extra items into the history.
#include "data/ModuloDadosFixture.h"
#include "payroll/FolhaComplementar.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency money(const char *t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

class FolhaComplementar : public test::ModuloDados {
protected:
    const QString mes = QStringLiteral("112026");

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(con(), QStringLiteral("demo"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPIR = 0 WHERE CODIGO = 2 AND EMP = 1"));
        pago(2, 1, 9);
        pago(2, 2, 9);  // the same code in another company, paid too
        pago(3, 1, 8);  // sent to the bank, not confirmed
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    // A paid month: salary 3.000,00 and its INSS 248,60 (2026 table), no income tax.
    void pago(int matFun, int empresa, int status)
    {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOMEFUN, CODSET, STATUS) "
                            "VALUES (?, ?, '112026', 'PAGO', '001001001', ?)"),
             {matFun, empresa, status});
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                            "INCINSS, INCIRRF, INCFGTS) VALUES (?, ?, '112026', '101', 0, 0, 3000, 30, 'S', 'S', 'S')"),
             {matFun, empresa});
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                            "VALUES (?, ?, '112026', '501', 0, 0, 248.60, 12)"),
             {matFun, empresa});
        // the same code paid under another kind (vacation) in the same month
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                            "VALUES (?, ?, '112026', '501', 1, 0, 10, 0)"),
             {matFun, empresa});
    }
    Currency cab(const char *coluna, int matFun = 2)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                                               QStringLiteral(" FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1 "
                                                              "AND MESANO = '112026'"),
                                           {matFun}))
            .value_or(Currency::fromInt(-1));
    }
    Currency item(const char *codigo, int tipoRde = 9)
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MATFUN = 2 AND EMPRESA = 1 "
                                                          "AND MESANO = '112026' AND CODRDE = ? AND TIPORDE = ?"),
                                           {QString::fromLatin1(codigo), tipoRde}))
            .value_or(Currency::fromInt(-1));
    }
};

TEST_F(FolhaComplementar, OnlyAConfirmedPaymentOfTheCompanyIsReopened)
{
    const QString recusa = QStringLiteral("Para fazer folha complementar o pagamento precisa ser confirmado");
    EXPECT_EQ(AbreComplementar(con(), 1, 3, mes), recusa) << "status 8, sent to the bank";
    EXPECT_EQ(AbreComplementar(con(), 1, 4, mes), recusa) << "no history of the month";
    exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = 2 WHERE MATFUN = 2 AND EMPRESA = 1"));
    EXPECT_EQ(AbreComplementar(con(), 1, 2, mes), recusa) << "company 2's confirmed payment does not count";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '112026'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = '112026'")).toInt(), 0);
}

TEST_F(FolhaComplementar, ExtraItemsDifferencesAndCompTotals)
{
    ASSERT_EQ(AbreComplementar(con(), 1, 2, mes), QString());
    // the history's items are the month's ordinary items, each with its kind
    EXPECT_EQ(item("101", 0), money("3000"));
    EXPECT_EQ(item("501", 0), money("248.60"));
    EXPECT_EQ(item("501", 1), money("10"));
    EXPECT_EQ(cab("BRUTO"), money("3000"));
    EXPECT_EQ(cab("BRUTOCOMP"), Currency());
    // reopening again copies nothing twice
    ASSERT_EQ(AbreComplementar(con(), 1, 2, mes), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 2 AND MESANO = '112026'")).toInt(), 3);

    ASSERT_EQ(IncluiItemComplementar(con(), 1, 2, mes, QStringLiteral("104"), money("30"), money("1000")), QString());
    EXPECT_EQ(IncluiItemComplementar(con(), 1, 2, mes, QStringLiteral("104"), money("30"), money("5")),
              QStringLiteral("Codigo já lançado"));
    EXPECT_EQ(ExcluiItemComplementar(con(), 1, 2, mes, QStringLiteral("101"), 0),
              QStringLiteral("Lançamento da Zuzaz Normal impossivel excluir"));
    EXPECT_EQ(item("101", 0), money("3000"));
    EXPECT_EQ(cab("BRUTOCOMP"), money("1000"));
    EXPECT_EQ(cab("BASINSSCOMP"), money("1000"));
    EXPECT_EQ(cab("BRUTO"), money("3000")) << "the ordinary totals stay";

    // INSS on 4.000,00 (2026 tiers) = 368,5998, less the 258,60 withheld (salary and vacation)
    const DiferencasComplementar d = CalculaComplementar(con(), 1, 2, mes, 1);
    ASSERT_TRUE(d.recusa.isEmpty()) << d.recusa.toStdString();
    EXPECT_EQ(d.inss, money("109.9998"));
    EXPECT_EQ(item("501"), money("110.00"));
    EXPECT_EQ(cab("INSSCOMP"), money("110.00"));
    EXPECT_EQ(item("502"), Currency::fromInt(-1)) << "a taxable income of 4.000,00 is reduced to no tax";
    EXPECT_EQ(cab("DESCTOCOMP"), money("110.00"));
    EXPECT_EQ(cab("LIQUIDOCOMP"), money("890.00"));

    // a larger complement is taxed: the tax on the whole base, its 502 in the COMP columns
    ASSERT_EQ(ExcluiItemComplementar(con(), 1, 2, mes, QStringLiteral("104"), 9), QString());
    ASSERT_EQ(IncluiItemComplementar(con(), 1, 2, mes, QStringLiteral("104"), money("30"), money("4000")), QString());
    const DiferencasComplementar d2 = CalculaComplementar(con(), 1, 2, mes, 1);
    // By hand, on the month's taxable income of 7.000,00 (Lei 9.250/1995 arts. 3º-A and 4º,
    // worded by Lei 15.270/2025): INSS 781,5144, its items 258,60 + 522,91; the base
    // 7.000,00 - 781,51 = 6.218,49 is smaller than the simplified 6.392,80; 6.218,49 x
    // 27,5 % - 908,73 = 801,3548, less the reduction 978,62 - 13,3145 % x 7.000,00 = 46,605:
    // 754,7498. (Measured on the net base the tax came out 483,70.)
    EXPECT_EQ(d2.irrf, money("754.7498"));
    EXPECT_EQ(item("502"), money("754.75"));
    EXPECT_EQ(item("502"), d2.irrf.rounded(2, Rounding::HalfAwayZero));
    EXPECT_EQ(cab("IRRFCOMP"), item("502"));
    EXPECT_EQ(cab("DESCTOCOMP"), item("501") + item("502"));
    EXPECT_EQ(cab("LIQUIDOCOMP"), money("4000") - item("501") - item("502"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 2 AND MESANO = '112026' "
                                   "AND CODRDE IN ('501', '502') AND TIPORDE = 9"))
                  .toInt(),
              2)
        << "the second calculation replaced the first differences";

    // release: the kind-9 items into the history with the period and the ledger account
    exec(QStringLiteral("UPDATE TABREMDESC SET CTACONTABIL = '3.1.1.04' WHERE CODIGO = '104' AND EMPRESA = 1"));
    EXPECT_EQ(LiberaComplementar(con(), 1, 2, mes, QDate(2026, 12, 1), QDate(2026, 12, 31)), 3);
    EXPECT_EQ(LiberaComplementar(con(), 1, 2, mes, QDate(2026, 12, 1), QDate(2026, 12, 31)), 3) << "again: replaced";
    const auto h = exec(QStringLiteral("SELECT CODRDE, VALOR, CTA_CONTABIL, DATINI, DATFIM FROM RDEGERAL "
                                       "WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '112026' AND TIPORDE = 9 "
                                       "ORDER BY CODRDE"));
    ASSERT_EQ(h.rows.size(), 3u);
    EXPECT_EQ(h.rows[0][0].toString(), QStringLiteral("104"));
    EXPECT_EQ(Currency::fromVariant(h.rows[0][1]), money("4000"));
    EXPECT_EQ(h.rows[0][2].toString().trimmed(), QStringLiteral("3.1.1.04"));
    EXPECT_EQ(h.rows[0][3].toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(h.rows[0][4].toDate(), QDate(2026, 12, 31));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE EMPRESA = 2 AND TIPORDE = 9")).toInt(), 0);
}

} // namespace
