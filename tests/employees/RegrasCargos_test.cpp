#include "app/ShellFixture.h"
#include "employees/RegrasCargos.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency C(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(RegrasCargos, JobCodesFollowTheLastJobOfTheGroup)
{
    const struct {
        const char *grupo, *ultimo, *esperado;
    } casos[] = {
        {"01", "", "01001"},       // first job of an empty group
        {"01", "01007", "01008"},
        {"02", "02009", "02010"},
        {"03", "03099", "03100"},
        {"04", "04999", "041000"}, // the sequence outgrows its three digits
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ultimo);
        EXPECT_EQ(ProximoCodigoCargo(QString::fromLatin1(c.grupo), QString::fromLatin1(c.ultimo)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(RegrasCargos, AdjustedValuesRoundTheIncreaseOnceHalfToEven)
{
    const struct {
        const char *valor, *percentual, *esperado;
    } casos[] = {
        {"1000.00", "10", "1100.00"},
        {"1593.90", "5", "1673.595"},
        {"1.0001", "50", "1.5001"},    // 0.50005 -> 0.5000 (even)
        {"1.0003", "50", "1.5005"},    // 0.50015 -> 0.5002 (even)
        {"2361.12", "0", "2361.12"},
        {"100.00", "-10", "90.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ValorReajustado(C(c.valor), C(c.percentual)), C(c.esperado));
    }
    EXPECT_EQ(ColunaReajusteSindicato(1), QStringLiteral("SALARIO01"));
    EXPECT_EQ(ColunaReajusteSindicato(5), QStringLiteral("SALARIO05"));
    EXPECT_TRUE(ColunaReajusteSindicato(6).isEmpty());
    EXPECT_TRUE(ColunaReajusteSindicato(0).isEmpty());
}

class RegrasCargosBanco : public test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
    }
    void cargo(const QString &codigo, int empresa, int tabela, const QString &grupo = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO, SALARIO01) "
                            "VALUES (?, ?, ?, ?, ?, 100)"),
             {codigo, empresa, tabela, grupo, QStringLiteral("CARGO ") + codigo});
    }
};

TEST_F(RegrasCargosBanco, NewSalaryTableCopiesLevelsOneToSixGroupsAndJobsAllOrNothing)
{
    exec(QStringLiteral("UPDATE GRUPOCARGOS SET REAJUS = 7 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET IMPRIM = 1, SALARIO07 = 9999, LEI = '12/2010' WHERE CODIGO = '01001'"));
    exec(QStringLiteral("INSERT INTO TABCARGOS (EMPRESA, DATAINI, DATAFIM) VALUES (2, '2026-01-01', '2026-12-31')"));
    const int nova = CriaTabelaSalarios(dados->TOLV.connection(), 1, 1, QDate(2027, 1, 1), QDate(2027, 12, 31));
    EXPECT_EQ(nova, 3);  // the database gives the number
    const auto tab = exec(QStringLiteral("select EMPRESA, DATAINI, DATAFIM from TABCARGOS where TABELA = ?"), {nova});
    ASSERT_EQ(tab.rows.size(), 1u);
    EXPECT_EQ(tab.rows[0][0].toInt(), 1);
    EXPECT_EQ(tab.rows[0][1].toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(tab.rows[0][2].toDate(), QDate(2027, 12, 31));

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CARGOSSALARIOS where TABELA = ?"), {nova}).toInt(),
              scalar(QStringLiteral("select count(*) from CARGOSSALARIOS where TABELA = 1")).toInt());
    const auto job = exec(QStringLiteral("select SALARIO01, SALARIO06, SALARIO07, SALARIO12, IMPRIM, LEI, ES1030_14, "
                                         "ATIVO, GRUPO, NOMECARGO from CARGOSSALARIOS "
                                         "where CODIGO = '01001' and EMPRESA = 1 and TABELA = ?"),
                          {nova});
    ASSERT_EQ(job.rows.size(), 1u);
    EXPECT_EQ(job.rows[0][0].value<Currency>(), C("1518"));
    EXPECT_EQ(job.rows[0][1].value<Currency>(), C("1937.4"));
    EXPECT_EQ(job.rows[0][2].value<Currency>(), Currency());  // levels 7 to 12: the default
    EXPECT_EQ(job.rows[0][3].value<Currency>(), Currency());
    EXPECT_EQ(job.rows[0][4].toInt(), 0);
    EXPECT_EQ(job.rows[0][5].toString(), QStringLiteral("12/2010"));
    EXPECT_TRUE(job.rows[0][6].isNull());
    EXPECT_EQ(job.rows[0][7].toString(), QStringLiteral("S"));
    EXPECT_EQ(job.rows[0][8].toString(), QStringLiteral("01"));
    const auto grupos = exec(QStringLiteral("select CODIGO, DESCRICAO, REAJUS from GRUPOCARGOS where TABELA = ? "
                                            "and EMPRESA = 1 order by CODIGO"),
                             {nova});
    ASSERT_EQ(grupos.rows.size(), 3u);
    EXPECT_EQ(grupos.rows[1][1].toString(), QStringLiteral("EDUCAÇÃO"));
    for (const auto &g : grupos.rows)
        EXPECT_EQ(g[2].value<Currency>(), Currency());
    // The company's current table stays.
    EXPECT_EQ(scalar(QStringLiteral("select TABSALARIOS from EMPRESA where CODIGO = 1")).toInt(), 1);

    // A copy that fails leaves no table behind.
    const int antes = scalar(QStringLiteral("select count(*) from TABCARGOS")).toInt();
    exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('01001', 1, 4, 'X')"));
    EXPECT_THROW(CriaTabelaSalarios(dados->TOLV.connection(), 1, 1, QDate(2028, 1, 1), QDate(2028, 12, 31)),
                 db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TABCARGOS")).toInt(), antes);
}

TEST_F(RegrasCargosBanco, OccupiedPostsCountOnlyActiveEmployeesOfTheJobsCompany)
{
    // Employee 1 (active) holds 01001; employee 3 (on leave) holds 02001.
    EXPECT_EQ(OcupantesCargo(dados->TOLV.connection(), 1, 1, QStringLiteral("01001")), 1);
    EXPECT_EQ(OcupantesCargo(dados->TOLV.connection(), 1, 1, QStringLiteral("02001")), 0);
    // Another company with a job of the same code and an active employee holding it.
    exec(QStringLiteral("INSERT INTO TABCARGOS (TABELA, EMPRESA) VALUES (50, 2)"));
    cargo(QStringLiteral("01001"), 2, 50);
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, CODAFT) "
                        "VALUES (1, 2, 'OUTRA EMPRESA', '01001', 1, 0)"));
    EXPECT_EQ(OcupantesCargo(dados->TOLV.connection(), 1, 1, QStringLiteral("01001")), 1);
    EXPECT_EQ(OcupantesCargo(dados->TOLV.connection(), 2, 50, QStringLiteral("01001")), 1);

    ClientDataSet cargos(QStringLiteral("CDS_Cargos"));
    cargos.setConnection(&dados->TOLV.connection());
    cargos.setCommandText(SqlCargosImpressao());
    cargos.setUpdateTable(QStringLiteral("CARGOSSALARIOS"));
    cargos.setKeyFields(QStringLiteral("CODIGO;EMPRESA;TABELA"));
    cargos.paramByName(QStringLiteral("WTAB")).setValue(1);
    cargos.paramByName(QStringLiteral("WEMP")).setValue(1);
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET QTD_OCUP = 9"));
    cargos.open();
    AtualizaOcupacaoCargos(dados->TOLV.connection(), cargos);
    const auto r = exec(QStringLiteral("select CODIGO, QTD_OCUP from CARGOSSALARIOS where TABELA = 1 order by CODIGO"));
    for (const auto &row : r.rows) {
        SCOPED_TRACE(row[0].toString().toStdString());
        const QString codigo = row[0].toString();
        const int esperado = scalar(QStringLiteral("select count(*) from FUNCIONARIOS where EMP = 1 and CODAFT = 0 "
                                                   "and FUNCAO = ?"),
                                    {codigo})
                                 .toInt();
        EXPECT_EQ(row[1].toInt(), esperado);  // 0 is stored too
    }
    EXPECT_EQ(scalar(QStringLiteral("select QTD_OCUP from CARGOSSALARIOS where TABELA = 50")).toInt(), 9);
}

TEST_F(RegrasCargosBanco, PayrollLinesAndDuplicateEsocialCodesAreFound)
{
    EXPECT_FALSE(CargoTemLancamentos(dados->TOLV.connection(), QStringLiteral("03002"), 1));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (8, 1, '112026', '03002')"));
    EXPECT_TRUE(CargoTemLancamentos(dados->TOLV.connection(), QStringLiteral("03002"), 1));
    EXPECT_FALSE(CargoTemLancamentos(dados->TOLV.connection(), QStringLiteral("03002"), 2));
    // A quote in a code is a value, never SQL.
    EXPECT_FALSE(CargoTemLancamentos(dados->TOLV.connection(), QStringLiteral("1' or '1"), 1));

    EXPECT_EQ(CargoComCodigoEsocial(dados->TOLV.connection(), QStringLiteral("01002"), QStringLiteral("01001")),
              std::optional<QString>(QStringLiteral("ASSISTENTE ADMINISTRATIVO")));
    EXPECT_FALSE(CargoComCodigoEsocial(dados->TOLV.connection(), QStringLiteral("01002"), QStringLiteral("01002")));
    EXPECT_TRUE(CboCadastrado(dados->TOLV.connection(), QStringLiteral("411005")));
    EXPECT_FALSE(CboCadastrado(dados->TOLV.connection(), QStringLiteral("999999")));
}

} // namespace
