// Mass generation of pay items on a small month: the value by base and form, writing
// only the session's company and month, released headers passed over, and the two
// difference lists on a released month.
#include "FolhaDoMesFixture.h"

#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/GeracaoItens.h"
#include "payroll/ItensManuais.h"
#include "payroll/PreparaMes.h"
#include "payroll/screens/PrintLancamentos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::FolhaDoMes;
using zuzaz::test::moeda;

namespace {

const QString Mes = QStringLiteral("032026");

class GeracaoDeItens : public FolhaDoMes {
public:
    void SetUp() override
    {
        FolhaDoMes::SetUp();
        sessao().MesAno = Mes;
        sessao().NumTabSalarios = 1;
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"));
        empregado(2, QStringLiteral("BRUNO"), QStringLiteral("22222222222"));
        empregado(3, QStringLiteral("CARLA"), QStringLiteral("33333333333"));
        empregado(1, QStringLiteral("ANA"), QStringLiteral("11111111111"), 2);  // same code, company 2
        PreparaMes(con(), 1, Mes);
        PreparaMes(con(), 2, Mes);
        exec(QStringLiteral("UPDATE FOLMES SET BRUTO = 2000, SALFAM = 100, SALMES = 1800"));
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    test::ScopedPrompter prompter;
};

TEST_F(GeracaoDeItens, ValueByBaseAndForm)
{
    struct Caso {
        const char *nome;
        BaseGeracao base;
        FormaGeracao forma;
        const char *informado, *esperado;
    } casos[] = {
        {"a value whatever the base", BaseGeracao::Bruto, FormaGeracao::Valor, "150", "150"},
        {"gross less family allowance at 10 %", BaseGeracao::Bruto, FormaGeracao::Percentual, "10", "190"},
        {"the header's salary", BaseGeracao::SalarioBase, FormaGeracao::CalcularPercentual, "5", "90"},
        {"the minimum wage", BaseGeracao::Minimo, FormaGeracao::Percentual, "50", "706"},
        {"level salary and fixed earnings", BaseGeracao::SalBaseFixos, FormaGeracao::Percentual, "10", "320"},
    };
    exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, VALRDE, OCORRE) VALUES (1, 1, '150', 'V', 200, 999)"));
    for (const Caso &c : casos) {
        auto lista = PopulacaoGeracao(con(), 1, Mes, 1);
        ASSERT_EQ(lista.size(), 3u);
        EXPECT_EQ(lista[0].nome, QStringLiteral("ANA"));
        CalculaGeracao(*dados, 1, Mes, 1, c.base, c.forma, moeda(c.informado), lista);
        EXPECT_EQ(lista[0].valor, moeda(c.esperado)) << c.nome;
    }
}

TEST_F(GeracaoDeItens, MarkedPopulationAndWritingOnlyTheMonthOfTheCompany)
{
    exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES ('002002002', 1, 1)"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SETOR = '002002002' WHERE CODIGO = 3 AND EMP = 1"));
    auto lista = PopulacaoGeracao(con(), 1, Mes, 1);
    ASSERT_EQ(lista.size(), 2u) << "Carla's sector is not marked";
    // Ana already has a hand item of the code this month, and items in another month and company
    GravaItemManual(con(), 1, Mes, {1, QStringLiteral("150"), 0, moeda("30"), moeda("1"), QString()});
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 1, '022026', '150', 0, 1, 7)"));
    exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                        "VALUES (1, 2, '032026', '150', 0, 1, 8)"));
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 2 AND EMPRESA = 1"));
    CalculaGeracao(*dados, 1, Mes, 1, BaseGeracao::Bruto, FormaGeracao::Valor, moeda("150"), lista);
    const ResultadoGeracao r = GravaGeracao(con(), 1, Mes, QStringLiteral("150"), lista);
    EXPECT_EQ(r.gravados, 1);
    ASSERT_EQ(r.avisos.size(), 1);
    // The refusal names the item (code and description) and the employee.
    EXPECT_EQ(r.avisos[0], QString::fromUtf8("Código - 150 - ITEM 150 Não Foi lançado para - BRUNO\r"
                                             "Pois o calculo deste funcionário ja foi liberado"));
    EXPECT_EQ(itens(1), QStringList{QStringLiteral("150 k0 t1 150,00")}) << "overwritten, not doubled";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALOR FROM RDEMES WHERE MESANO = '022026'")), moeda("7"));
    EXPECT_EQ(itens(1, 2), QStringList{QStringLiteral("150 k0 t1 8,00")});
    EXPECT_TRUE(itens(2).isEmpty());
}

TEST_F(GeracaoDeItens, DifferencesOnAReleasedMonth)
{
    // February released: Ana 1000 under "150" and 1800 salary; Bruno nothing under "150"
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS, SALMES) VALUES (1, 1, '022026', 2, 1800)"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS, SALMES) VALUES (2, 1, '022026', 2, 2000)"));
    for (const char *sql : {"INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (1, 1, '022026', '150', 0, 1, 1000)",
                            "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (1, 1, '022026', '101', 0, 0, 900)",
                            "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (2, 1, '022026', '101', 0, 0, 2000)"})
        exec(QString::fromLatin1(sql));
    const auto reajuste = DiferencasReajuste(con(), 1, QStringLiteral("022026"), QStringLiteral("150"), moeda("5"));
    ASSERT_EQ(reajuste.size(), 1u);
    EXPECT_EQ(reajuste[0].diferenca, moeda("50"));
    const auto salario = DiferencasReajuste(con(), 1, QStringLiteral("022026"), QStringLiteral("101"), moeda("5"));
    ASSERT_EQ(salario.size(), 2u);
    EXPECT_EQ(salario[0].diferenca, moeda("90")) << "on the month's salary 1800, not the 900 paid";
    EXPECT_TRUE(DiferencasReajuste(con(), 1, QStringLiteral("022026"), QStringLiteral("101"), moeda("5"),
                                   QStringLiteral("99999999000199"))
                    .empty())
        << "nobody of that union";

    GravaItemManual(con(), 1, Mes, {1, QStringLiteral("150"), 0, moeda("30"), moeda("1200"), QString()});
    GravaItemManual(con(), 1, Mes, {2, QStringLiteral("150"), 0, moeda("30"), moeda("300"), QString()});
    const auto entreMeses = DiferencasEntreMeses(con(), 1, Mes, QStringLiteral("022026"), QStringLiteral("150"));
    ASSERT_EQ(entreMeses.size(), 2u);
    EXPECT_EQ(entreMeses[0].valorPago, moeda("1000"));
    EXPECT_EQ(entreMeses[0].diferenca, moeda("200"));
    EXPECT_EQ(entreMeses[1].valorPago, Currency()) << "nothing then: the whole value";
    EXPECT_EQ(entreMeses[1].diferenca, moeda("300"));

    // the two printouts of the differences, with their totals
    ClientDataSet lista(QStringLiteral("DifPg_CDS"));
    PreencheDiferencas(lista, entreMeses);
    const QStringList dif = MontaPrintDifPg(lista, nullptr, QStringLiteral("02/2026"), QStringLiteral("150 - ITEM 150"))
                                ->prepare()
                                .pageTexts(1);
    for (const char *t : {"DIFERENÇA A SER LANÇADA NA ZUZAZ ", "Totais", "Referente ao Mês..: 02/2026", "150 - ITEM 150", "CÓDIGO",
                          "VL. PAGO", "VL DEVIDO", "DIF A PAGAR", "ANA", "BRUNO", "1.000,00", "1.500,00", "500,00"})
        EXPECT_TRUE(dif.contains(QString::fromUtf8(t))) << t << " in " << dif.join(QLatin1Char('|')).toStdString();
    PreencheDiferencas(lista, salario);
    const QStringList reaj = MontaPrintReajuste(lista, nullptr)->prepare().pageTexts(1);
    for (const char *t : {"MATRIC", "NOME DO FUNCIONÁRIO", "PERCEN", "DIFERENÇA", "90,00", "100,00", "190,00"})
        EXPECT_TRUE(reaj.contains(QString::fromUtf8(t))) << t << " in " << reaj.join(QLatin1Char('|')).toStdString();

    const ResultadoGeracao r = GravaDiferencas(con(), 1, Mes, QStringLiteral("133"), 0, QStringLiteral("DIF FEV"), entreMeses);
    EXPECT_EQ(r.gravados, 2);
    EXPECT_TRUE(itens(1).contains(QStringLiteral("133 k0 t1 200,00")));
    // written again: each already has it and keeps it
    const ResultadoGeracao deNovo = GravaDiferencas(con(), 1, Mes, QStringLiteral("133"), 0, QString(), entreMeses);
    EXPECT_EQ(deNovo.gravados, 0);
    EXPECT_EQ(deNovo.avisos.size(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACAO FROM RDEMES WHERE MATFUN = 1 AND CODRDE = '133'")).toString(),
              QStringLiteral("DIF FEV"));
}

} // namespace

namespace {

TEST_F(GeracaoDeItens, BatchEntriesPrintout)
{
    exec(QStringLiteral("UPDATE SETORES SET NOMESETOR = 'SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS' WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, CODRDE, QUANT, VALOR) "
                        "VALUES (1, 1, '032026', 'ANA', '133', 1, 77.5)"));
    exec(QStringLiteral("INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, CODRDE, QUANT, VALOR) "
                        "VALUES (2, 2, '032026', 'OUTRA EMPRESA', '133', 1, 10)"));
    ClientDataSet lista(QStringLiteral("ImpLotes_CDS"));
    PreencheLotesImpressao(lista, con(), 1, Mes);
    ASSERT_EQ(lista.recordCount(), 1);
    const QStringList t = MontaPrintInfLanc(lista, nullptr, QStringLiteral("Para o Mês de - 032026"))->prepare().pageTexts(1);
    for (const char *s : {"Lançamentos para Zuzaz de Pagamento", "Para o Mês de - 032026", "CÓDIGO", "SETOR", "DESCRIÇÃO",
                          "ANA", "SECRETARIA MUNICIPAL DE ADMINI", "ITEM 133", "77,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join(QLatin1Char('|')).toStdString();
}

} // namespace
