#include "employees/HistoricoSalario.h"
#include "employees/RegrasOcorrencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

void folha(db::Connection &c, int matfun, int empresa, const char *mesAno, const char *salario)
{
    c.execute(QStringLiteral("insert into FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, FUNCAO) values (?, ?, ?, ?, ?)"),
              {matfun, empresa, QString::fromLatin1(mesAno), QString::fromLatin1(salario), QStringLiteral("01.001")});
}

TEST(HistoricoSalario, BuildsTheHistoryOnceFromThePayrollHistory)
{
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    folha(c, 9, 1, "012026", "1000");
    folha(c, 9, 1, "022026", "1000");
    folha(c, 9, 2, "032026", "1500");  // another company's employee 9 is another person
    folha(c, 9, 1, "042026", "1200");
    folha(c, 9, 1, "132026", "5000");  // the 13th salary is left out
    folha(c, 8, 1, "042026", "3000");  // another employee

    EXPECT_EQ(GeraHistoricoSalario(c, 9, 1), 2);
    const auto r = c.execute(
        QStringLiteral("select DATA, VL_SALARIO, MOTIVO, EMPRESA, FUNCAO from FUNCIONARIOS_SAL where MATFUN = 9 "
                       "order by DATA"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(r.rows[0][1].value<Currency>(), Currency::fromInt(1000));
    EXPECT_EQ(r.rows[0][2].toString(), MotivoSalarioInicial);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("01.001"));
    EXPECT_EQ(r.rows[1][0].toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(r.rows[1][1].value<Currency>(), Currency::fromInt(1200));
    EXPECT_EQ(r.rows[1][2].toString(), MotivoReajuste);

    EXPECT_EQ(GeraHistoricoSalario(c, 9, 1), 0) << "building again adds nothing";
    EXPECT_EQ(GeraHistoricoSalario(c, 7, 1), 0) << "no payroll history";
}

} // namespace
