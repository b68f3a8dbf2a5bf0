#include "AnualFixture.h"

#include "annual/ConversaoDecimo.h"
#include "platform/db/FbConnection.h"

namespace zuzaz::test {
namespace {

// Employee 7 of company 1 took his 13th salary as advances "109" in June and November of
// 2024; another employee and another year have advances too.
class ConversaoDecimoTest : public AnualFixture {
protected:
    void SetUp() override
    {
        AnualFixture::SetUp();
        empregado(1, 7, QStringLiteral("JOSE PEREIRA"), QStringLiteral("33333333414"));
        empregado(1, 8, QStringLiteral("MARIA"), QStringLiteral("44444444525"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET SETOR = '010203', CODCON = 4, FUNCAO = '02.001' "
                            "WHERE CODIGO = 7 AND EMP = 1"));
        adiantamento(7, QStringLiteral("062024"), QStringLiteral("800.10"), QStringLiteral("N"));
        adiantamento(7, QStringLiteral("112024"), QStringLiteral("799.90"), QStringLiteral("S"));
        adiantamento(7, QStringLiteral("112023"), QStringLiteral("500"), QStringLiteral("S"));
        adiantamento(8, QStringLiteral("112024"), QStringLiteral("300"), QStringLiteral("S"));
        item(1, 7, QStringLiteral("112024"), QStringLiteral("001"), QStringLiteral("1600"));
    }
    void adiantamento(int matfun, const QString &mesano, const QString &valor, const QString &incInss)
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCINSS, INCIRRF, "
                            "INCFGTS, DECIMO, FERIAS, QUANT, TIPO) VALUES (?, 1, ?, '109', ?, ?, 'S', 'S', 'S', 'N', "
                            "15, 1)"),
             {matfun, mesano, moeda(valor), incInss});
    }
    int contaMes13(int matfun)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = ? AND MESANO = '132024'"), {matfun})
                   .toInt() +
               valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = ? AND MESANO = '132024'"), {matfun})
                   .toInt();
    }
};

TEST_F(ConversaoDecimoTest, CreatesMonth13WithTheYearsAdvancesAsThe13thSalary)
{
    const auto r = ConverteDecimo(dados->TOLV.connection(), 1, 7, QStringLiteral("2024"));
    ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
    EXPECT_EQ(r.itensConvertidos, 2);

    const auto folha = exec(QStringLiteral("SELECT STATUS, LOTE, DATINI, DATFIM, CODSET, CODCON, FUNCAO FROM FOLGERAL "
                                           "WHERE MATFUN = 7 AND EMPRESA = 1 AND MESANO = '132024'"));
    ASSERT_EQ(folha.rows.size(), 1u);
    const auto &f = folha.rows[0];
    EXPECT_EQ(f[0].toInt(), 9);
    EXPECT_EQ(f[1].toInt(), 0);
    EXPECT_EQ(f[2].toDate(), QDate(2024, 12, 1));
    EXPECT_EQ(f[3].toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(f[4].toString().trimmed(), QStringLiteral("010203"));
    EXPECT_EQ(f[5].toInt(), 4);
    EXPECT_EQ(f[6].toString(), QStringLiteral("02.001"));

    // One "101" of quantity 30 and type 0 holding both advances, the incidences of November's.
    const auto itens = exec(QStringLiteral("SELECT CODRDE, VALOR, QUANT, TIPO, INCINSS, INCIRRF, DECIMO, FERIAS "
                                           "FROM RDEGERAL WHERE MATFUN = 7 AND EMPRESA = 1 AND MESANO = '132024'"));
    ASSERT_EQ(itens.rows.size(), 1u);
    const auto &i = itens.rows[0];
    EXPECT_EQ(i[0].toString(), QStringLiteral("101"));
    EXPECT_EQ(Currency::fromVariant(i[1]), Currency::fromInt(1600));
    EXPECT_EQ(Currency::fromVariant(i[2]), Currency::fromInt(30));
    EXPECT_EQ(i[3].toInt(), 0);
    EXPECT_EQ(i[4].toString(), QStringLiteral("S"));
    EXPECT_EQ(i[5].toString(), QStringLiteral("S"));
    EXPECT_EQ(i[6].toString(), QStringLiteral("S"));
    EXPECT_EQ(i[7].toString(), QStringLiteral("N"));
    // The advances stay where they were; other employees are untouched.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 7 AND CODRDE = '109'")).toInt(), 3);
    EXPECT_EQ(contaMes13(8), 0);

    // A second click finds the month there.
    const auto de_novo = ConverteDecimo(dados->TOLV.connection(), 1, 7, QStringLiteral("2024"));
    EXPECT_FALSE(de_novo.convertido);
    EXPECT_EQ(de_novo.mensagem, QStringLiteral("Décimo Já Lançado"));
    EXPECT_EQ(contaMes13(7), 2);
}

TEST_F(ConversaoDecimoTest, RefusalsWriteNothing)
{
    // Month 13 already released: refused, its items untouched.
    folha(1, 8, QStringLiteral("132024"), QStringLiteral("300"));
    auto r = ConverteDecimo(dados->TOLV.connection(), 1, 8, QStringLiteral("2024"));
    EXPECT_FALSE(r.convertido);
    EXPECT_EQ(r.mensagem, QStringLiteral("Décimo Já Lançado"));
    EXPECT_EQ(contaMes13(8), 1);

    // No advance in the year, or no such employee: nothing to convert.
    r = ConverteDecimo(dados->TOLV.connection(), 1, 7, QStringLiteral("2022"));
    EXPECT_FALSE(r.convertido);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("sem adiantamento de 13º"))) << r.mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '132022'")).toInt(), 0);
    r = ConverteDecimo(dados->TOLV.connection(), 1, 99, QStringLiteral("2024"));
    EXPECT_FALSE(r.convertido);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não encontrado"))) << r.mensagem.toStdString();

    // The item cannot be written (a "101" left in month 13 without its payroll row): the
    // payroll row written before it is undone with it.
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (7, 1, '132024', '101', 5)"));
    EXPECT_THROW(ConverteDecimo(dados->TOLV.connection(), 1, 7, QStringLiteral("2024")), db::DbError);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 7 AND MESANO = '132024'")).toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEGERAL WHERE MATFUN = 7 "
                                                          "AND MESANO = '132024'"))),
              Currency::fromInt(5));
}

} // namespace
} // namespace zuzaz::test
