// The release tells a header calculated to nothing from one never calculated by the
// calculation's own mark. On the demo's December, VALÉRIA CAMPOS (16) moves to a job that
// pays 0,00 and has only a hand item of 500,00 without any tax: her calculation writes no item
// of its own and no salary of the month, and she is still released after "Calcular Um" (or
// "Calcular Todos"); without a calculation she is refused and named, as before.
#include "FolhaDemoNaTela.h"
#include "payroll/CalculoFolha.h"
#include "payroll/ItensManuais.h"
#include "payroll/screens/CalcZuzaz.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

struct Roteiro {
    const char *nome;
    const char *calculo;  // "Um", "Todos" or "" (never calculated)
    const char *liberacao;  // "Um" or "Todos"
    bool liberada;
};

class LiberacaoDoCabecalho : public test::FolhaDemoNaTela, public ::testing::WithParamInterface<Roteiro> {};

const QString Nome16 = QStringLiteral("16 - VALÉRIA CAMPOS");

TEST_P(LiberacaoDoCabecalho, AHeaderCalculatedToNothingIsReleasedOneNeverCalculatedIsNot)
{
    const Roteiro &r = GetParam();
    exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO, CARGA_HORARIA, ATIVO) "
                        "SELECT '999', 1, 1, 'CARGO SEM VENCIMENTO', CODCBO, 200, ATIVO FROM CARGOSSALARIOS "
                        "WHERE EMPRESA = 1 AND TABELA = 1 AND CODIGO = (SELECT FUNCAO FROM FUNCIONARIOS "
                        "WHERE CODIGO = 16 AND EMP = 1)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '999' WHERE CODIGO = 16 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, "
                        "ADC, DECIMO, FERIAS, TIPO_LANC) VALUES ('150', 1, 'AJUDA DE CUSTO', 'N', 'N', 'N', 'N', 'N', "
                        "'N', 'N', 'N', 'N', 'MANUAL')"));

    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    ItemManual ajuda;
    ajuda.matFun = 16;
    ajuda.codigo = QStringLiteral("150");
    ajuda.quant = Currency::fromInt(1);
    ajuda.valor = Currency::fromInt(500);
    GravaItemManual(dados->TOLV.connection(), 1, QStringLiteral("122026"), ajuda);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {16}));

    prompter->clear();
    if (r.calculo == std::string("Um"))
        tela.BTCalcUM->click();
    else if (r.calculo == std::string("Todos"))
        tela.BTCalcTD->click();
    const auto cabecalho = [this](const char *coluna) {
        return valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = 16 AND EMPRESA = 1 AND MESANO = '122026'")
                         .arg(QLatin1String(coluna)));
    };
    // what the calculation came to: no salary, no item of its own, the hand item's net
    EXPECT_TRUE(Currency::fromVariant(cabecalho("SALMES")).value_or(Currency()).isZero());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 16 AND EMPRESA = 1 AND "
                                   "MESANO = '122026' AND TIPO = 0")).toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(cabecalho("LIQUIDO"))->toPlainText(2), QStringLiteral("500.00"));
    EXPECT_EQ(cabecalho("CALCULADO").toString().trimmed(), QString::fromLatin1(*r.calculo ? "S" : ""));

    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {16}));
    prompter->clear();
    prompter->answerConfirm(true);
    (r.liberacao == std::string("Um") ? tela.BitBtn2 : tela.BitBtn5)->click();
    const QString ditas = prompter->messages().join(QLatin1Char('\n'));
    const auto historico = valor(QStringLiteral("SELECT LIQUIDO FROM FOLGERAL WHERE MATFUN = 16 AND EMPRESA = 1 AND "
                                                "MESANO = '122026'"));
    if (r.liberada) {
        ASSERT_FALSE(historico.isNull()) << ditas.toStdString();
        EXPECT_EQ(Currency::fromVariant(historico)->toPlainText(2), QStringLiteral("500.00"));
        EXPECT_EQ(cabecalho("STATUS").toInt(), 2);
        EXPECT_FALSE(ditas.contains(Nome16)) << ditas.toStdString();
        EXPECT_FALSE(ditas.contains(QStringLiteral("não foi calculado"))) << ditas.toStdString();
    } else {
        EXPECT_TRUE(historico.isNull());
        EXPECT_EQ(cabecalho("STATUS").toInt(), 0);
        EXPECT_TRUE(ditas.contains(r.liberacao == std::string("Um") ? QStringLiteral("não foi calculado neste mês")
                                                                    : QStringLiteral("nunca calculado(s)")))
            << ditas.toStdString();
        if (r.liberacao == std::string("Todos"))
            EXPECT_TRUE(ditas.contains(Nome16)) << ditas.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roteiros, LiberacaoDoCabecalho,
    ::testing::Values(Roteiro{"CalcularUmLiberarUm", "Um", "Um", true},
                      Roteiro{"CalcularUmLiberarTodos", "Um", "Todos", true},
                      Roteiro{"CalcularTodosLiberarTodos", "Todos", "Todos", true},
                      Roteiro{"NuncaCalculadoLiberarUm", "", "Um", false},
                      Roteiro{"NuncaCalculadoLiberarTodos", "", "Todos", false}),
    [](const ::testing::TestParamInfo<Roteiro> &i) { return std::string(i.param.nome); });

// The rule the release applies to a header: its mark, or for a header without one (an older
// version's, or never calculated) a salary of the month or an item of the calculation.
TEST(CabecalhoCalculadoRegra, TheMarkOrForAnOlderHeaderItsSalaryOrItsCalculatedItems)
{
    struct Caso {
        const char *marca;
        const char *salario;
        bool itemDoCalculo;
        bool calculado;
    } casos[] = {
        {"S", "0", false, true},   // calculated to nothing
        {"", "0", false, false},   // never calculated: a hand item only
        {"", "1500", false, true}, // an older version's header with its salary
        {"", "0", true, true},     // an older version's header with the calculation's items
        {" ", "0", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.marca) + "/" + c.salario + "/" + (c.itemDoCalculo ? "item" : "-"));
        EXPECT_EQ(CabecalhoCalculado(QString::fromLatin1(c.marca), *Currency::parse(QString::fromLatin1(c.salario)),
                                     c.itemDoCalculo),
                  c.calculado);
    }
}

} // namespace
