// The web payroll mirror: an employee and a released month copied once, the mirror's month
// written year first, the class letter of the salary level and the month's FGTS (8 % of the
// FGTS base the history keeps from its items).
#include "banking/EspelhoWeb.h"

#include "platform/currency/Currency.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

TEST(EspelhoWebRegras, ClassLetterOfTheLevelAndTheMonthYearFirst)
{
    const struct {
        int nivel;
        const char *classe;
    } casos[] = {{1, "A"}, {0, "A"}, {-3, "A"}, {3, "C"}, {25, "Y"}, {26, "X"}, {27, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(ClasseDoNivel(c.nivel), QString::fromLatin1(c.classe)) << c.nivel;
    EXPECT_EQ(MesEspelho(S("122024")), S("202412"));
}

class EspelhoWeb : public ::testing::Test {
protected:
    test::TestDatabase principal;
    test::TestDatabase espelhoBanco{S("espelho")};
    db::Connection &p() { return principal.connection(); }
    db::Connection &e() { return espelhoBanco.connection(); }

    void SetUp() override
    {
        p().execute(S("INSERT INTO MESES (MESANO, NOME, MES) VALUES ('122026', 'DEZEMBRO', 12)"));
        p().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, NIVSAL, SEXO, ESTCIV, CODCON, "
                      "CODAFT, CPF) VALUES (7, 1, 'ANA', '001001001', '01001', 3, 1, 2, 1, 0, '12345678909')"));
        p().execute(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, CODCON, BASFGTS, BRUTO, "
                      "DESCTO, LIQUIDO, STATUS, LOTE) VALUES (7, 1, '122026', '001001001', '01001', 1, 1000, 1500, "
                      "200, 1300, 9, 2)"));
        p().execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT, INCFGTS) "
                      "VALUES (7, 1, '122026', '101', 0, 1500, 30, 'S')"));
        p().execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT) "
                      "VALUES (7, 1, '122026', '601', 1, 200, 0)"));
        e().execute(S("INSERT INTO FUNCIONARIOS_FUNCOES (CODIGO, NOME_FUNCAO, CODANT) VALUES (40, 'AUXILIAR', '01001')"));
        e().execute(S("INSERT INTO SETORES (CODIGO, EMPRESA, DESC_SETOR, CODANT) VALUES (50, 1, 'ADM', '001001001')"));
    }
    QStringList linha(const QString &sql)
    {
        QStringList r;
        const auto q = e().execute(sql);
        if (!q.rows.empty())
            for (const QVariant &v : q.rows[0])
                r << (v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toPlainText(2)
                                                            : v.toString().trimmed());
        return r;
    }
};

TEST_F(EspelhoWeb, AnEmployeeIsCopiedOnceAndOnlyHisOccurrenceFollows)
{
    ASSERT_TRUE(ImportaFuncionarioEspelho(p(), e(), 1, 7));
    EXPECT_EQ(linha(S("SELECT NOME, SEXO, ESTCIV, FUNCAO, SETOR, CLASSE, COD_OCORRENCIA FROM FUNCIONARIOS")),
              (QStringList{S("ANA"), S("F"), S("2"), S("40"), S("50"), S("C"), S("0")}));
    p().execute(S("UPDATE FUNCIONARIOS SET NOME = 'ANA MARIA', CODAFT = 2 WHERE CODIGO = 7"));
    ASSERT_TRUE(ImportaFuncionarioEspelho(p(), e(), 1, 7));
    EXPECT_EQ(linha(S("SELECT NOME, COD_OCORRENCIA FROM FUNCIONARIOS")), (QStringList{S("ANA"), S("2")}));
    EXPECT_FALSE(ImportaFuncionarioEspelho(p(), e(), 2, 7));  // not an employee of company 2
}

TEST_F(EspelhoWeb, AMonthIsCopiedOnceWithItsItems)
{
    ASSERT_TRUE(ImportaFolhaEspelho(p(), e(), 1, 7, S("122026")));
    EXPECT_EQ(linha(S("SELECT MESANO, MES, TIPO, FGTS, LIQUIDO, COD_FUNCAO, COD_SETOR, STATUS, LOTE FROM ZUZAZ_ESPELHO")),
              (QStringList{S("202612"), S("DEZEMBRO"), S("M"), S("120.00"), S("1300.00"), S("40"), S("50"), S("9"),
                           S("2")}));
    EXPECT_EQ(e().execute(S("SELECT COUNT(*) FROM ZUZAZ_REMDESC WHERE MESANO = '202612'")).rows[0][0].toInt(), 2);
    EXPECT_FALSE(ImportaFolhaEspelho(p(), e(), 1, 7, S("122026")));
    EXPECT_EQ(e().execute(S("SELECT COUNT(*) FROM ZUZAZ_REMDESC")).rows[0][0].toInt(), 2);

    // No job or sector with the old code in the mirror: 0.
    e().execute(S("DELETE FROM SETORES"));
    p().execute(S("UPDATE FOLGERAL SET MESANO = '112026' WHERE MATFUN = 7"));
    ASSERT_TRUE(ImportaFolhaEspelho(p(), e(), 1, 7, S("112026")));
    EXPECT_EQ(linha(S("SELECT COD_SETOR, SETOR FROM ZUZAZ_ESPELHO WHERE MESANO = '202611'")),
              (QStringList{S("0"), S("0")}));
}

} // namespace
