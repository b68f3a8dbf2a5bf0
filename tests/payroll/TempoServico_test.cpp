// The length-of-service allowance: a percentage of the minimum wage, of a given base or
// of the formula base of item "105", for days (divisor 30) or months (divisor 12).
#include "data/ModuloDadosFixture.h"

#include "payroll/TempoServico.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

struct Caso {
    const char *nome;
    int incTempoSer;
    const char *tempoSer;
    int divisor;
    int quantidade;
    const char *base;
    const char *baseFormula;  // empty: the month has no formula base
    const char *esperado;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

const Caso casos[] = {
    {"base dada, 15 dias", 1, "5", 30, 15, "2000", "", "50"},
    {"base dada, mes inteiro", 1, "5", 30, 30, "2345.67", "", "117.2835"},
    {"base dada, 11 dias arredonda a 4 casas", 1, "7", 30, 11, "1234.56", "", "31.687"},
    {"salario minimo, mes inteiro", 0, "5", 30, 30, "9999", "", "70.6"},
    {"salario minimo, 7 meses do decimo terceiro", 0, "5", 12, 7, "9999", "", "41.1833"},
    {"base dada, 12 meses", 1, "10", 12, 12, "1500", "", "150"},
    {"formula, 30 dias", 2, "3", 30, 30, "9999", "3000", "90"},
    {"formula, 10 dias", 2, "3", 30, 10, "9999", "3000", "30"},
    {"formula sem base no mes", 2, "3", 30, 30, "9999", "", "0"},
    {"tipo desconhecido", 3, "5", 30, 30, "2000", "", "0"},
    {"percentual zero", 1, "0", 30, 30, "2000", "", "0"},
    {"zero dias", 1, "5", 30, 0, "2000", "", "0"},
    {"divisor zero", 1, "5", 0, 30, "2000", "", "0"},
    {"empate arredonda para o par (abaixo)", 1, "1", 30, 1, "0.15", "", "0"},
    {"empate arredonda para o par (acima)", 1, "1", 30, 1, "0.45", "", "0.0002"},
};

class ValorDoTempoDeServico : public ::testing::TestWithParam<Caso> {};

TEST_P(ValorDoTempoDeServico, Valor)
{
    const Caso &c = GetParam();
    const std::optional<Currency> baseFormula =
        *c.baseFormula ? std::optional<Currency>(money(c.baseFormula)) : std::nullopt;
    EXPECT_EQ(ValorTempoServico(c.incTempoSer, money(c.tempoSer), c.divisor, c.quantidade, money(c.base),
                                money("1412"), baseFormula),
              money(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Bases, ValorDoTempoDeServico, ::testing::ValuesIn(casos));

class TempoDeServico : public ModuloDados {
protected:
    void empregado(int codigo, const QVariant &inc, const char *temposer)
    {
        funcionario(codigo, QStringLiteral("FUNC %1").arg(codigo));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET INCTEMPOSER = ?, TEMPOSER = ? WHERE CODIGO = ?"),
             {inc, QVariant::fromValue(money(temposer)), codigo});
    }
    void item(int matfun, const char *mes, const char *codrde, const char *valor, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (?, ?, ?, ?, 0, 0, ?)"),
             {matfun, empresa, QString::fromLatin1(mes), QString::fromLatin1(codrde), QVariant::fromValue(money(valor))});
    }
    // The payroll headers of the month, without the sector and contract filters.
    void abreFolha(int matFun)
    {
        ClientDataSet &folha = *dados->CDS_FolMes;
        folha.close();
        folha.setCommandText(QStringLiteral("SELECT * FROM FOLMES WHERE MESANO = :wmes AND EMPRESA = :wemp"));
        folha.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("032026"));
        folha.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        folha.open();
        ASSERT_TRUE(folha.locate(QStringLiteral("MATFUN"), {matFun}));
    }
};

TEST_F(TempoDeServico, KindOfTheCurrentEmployeeChoosesTheBase)
{
    empregado(7, 0, "5");
    empregado(8, 1, "5");
    empregado(9, QVariant(), "5");
    abreFuncionario(7);
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 30, money("2000")), money("70.6"));  // 5 % of 1 412,00
    abreFuncionario(8);
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 15, money("2000")), money("50"));
    EXPECT_EQ(CalculaTempoServico(*dados, 12, 6, money("2000")), money("50"));
    abreFuncionario(9);  // no kind chosen: the minimum wage
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 30, money("2000")), money("70.6"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET INCTEMPOSER = 4 WHERE CODIGO = 9"));
    abreFuncionario(9);
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 30, money("2000")), Currency());
}

TEST_F(TempoDeServico, FormulaBaseIsTheHeadersEmployeesItemsOfTheMonth)
{
    empregado(7, 2, "10");
    empregado(8, 2, "10");
    exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('105', '101')"));
    exec(QStringLiteral("INSERT INTO FORMULAS_COD (CODREF, CODIGO) VALUES ('105', '120')"));
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (7, 1, '032026')"));
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO) VALUES (8, 1, '032026')"));
    item(7, "032026", "101", "2000");
    item(7, "032026", "120", "500");
    item(7, "032026", "130", "999");   // not a component
    item(7, "022026", "101", "9000");  // another month
    item(7, "032026", "101", "7000", 2);  // another company
    item(8, "022026", "101", "3000");  // Maria has no item in the month

    abreFuncionario(7);
    abreFolha(7);
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 30, money("1")), money("250"));
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 7, money("1")), money("58.3333"));
    abreFuncionario(8);
    abreFolha(8);
    EXPECT_EQ(CalculaTempoServico(*dados, 30, 30, money("1")), Currency());
}

} // namespace
