// What the month's first calculation shows before it opens: the open leaves' day counts
// brought up to date (every company, the same counts when run again) and the summary of
// the company's month.
#include "FolhaDoMesFixture.h"

#include "payroll/InformacoesCalculo.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;

namespace {

class InformacoesDoCalculo : public FolhaDoMes {};

TEST_F(InformacoesDoCalculo, LeaveDaysAreRecomputedForEveryCompany)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(1, QStringLiteral("ANA OUTRA"), QStringLiteral("99999999999"), 2);
    // illness from 12/03 (11 days paid), a closed one and a code not above 111 stay as they are
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG) "
                        "VALUES (1, 1, 116, '2026-03-12', 0, 99)"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG) "
                        "VALUES (1, 2, 116, '2026-03-20', 0, 99)"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG) "
                        "VALUES (1, 1, 113, '2026-01-05', 1, 99)"));
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, STATUS, DIAS_PG) "
                        "VALUES (1, 1, 111, '2026-03-05', 0, 99)"));
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(AtualizaDiasAfastamentos(dados->TOLV.connection(), QStringLiteral("032026")), 2);
        EXPECT_EQ(valor(QStringLiteral("SELECT DIAS_PG FROM OCORRENCIAS WHERE EMPRESA = 1 AND CODIGO = 116")).toInt(), 11);
        EXPECT_EQ(valor(QStringLiteral("SELECT DIAS_PG FROM OCORRENCIAS WHERE EMPRESA = 2 AND CODIGO = 116")).toInt(), 19);
        EXPECT_EQ(valor(QStringLiteral("SELECT DIAS_PG FROM OCORRENCIAS WHERE CODIGO = 113")).toInt(), 99);
        EXPECT_EQ(valor(QStringLiteral("SELECT DIAS_PG FROM OCORRENCIAS WHERE CODIGO = 111")).toInt(), 99);
    }
}

TEST_F(InformacoesDoCalculo, SummaryOfTheMonth)
{
    empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
    empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
    empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"), 1, 1, 112);
    empregado(4, QStringLiteral("DANI"), QStringLiteral("44444444444"), 1, 1, 21);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2026-03-10' WHERE CODIGO IN (2, 3)"));
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (4, 1, 1, '2026-03-15')"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 1, '032026')"));
    const ResumoMes r = ResumoDoMes(dados->TOLV.connection(), 1, QStringLiteral("032026"));
    EXPECT_EQ(r.saldoInicial, 1);
    EXPECT_EQ(r.entradas, 2);
    EXPECT_EQ(r.saidas, 1);
    EXPECT_EQ(r.saldoFinal, 2);
    // Ana, Bruno and Carla (on leave 112) and Dani, dismissed in the month.
    EXPECT_EQ(r.funcionarios, 4);
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (4, 1, 2, '2026-02-15')"));
    EXPECT_EQ(ResumoDoMes(dados->TOLV.connection(), 1, QStringLiteral("032026")).funcionarios, 4) << "only the month's";
}

} // namespace
