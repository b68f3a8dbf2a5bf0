#include "employees/RegrasOcorrencias.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QDate d(int dia, int mes, int ano)
{
    return QDate(ano, mes, dia);
}

Currency R(const char *texto)
{
    return *Currency::parseBrazilian(QString::fromUtf8(texto));
}

TEST(RegrasOcorrencias, ProposedEndDate)
{
    EXPECT_EQ(DataFinalSugerida(111, d(3, 5, 2024)), d(17, 5, 2024)) << "certificate: 15 days counting the first";
    EXPECT_EQ(DataFinalSugerida(115, d(1, 3, 2024)), d(29, 6, 2024)) << "maternity: 120 days later";
    EXPECT_EQ(DataFinalSugerida(111, d(25, 12, 2024)), d(8, 1, 2025)) << "across the year";
    EXPECT_FALSE(DataFinalSugerida(116, d(1, 3, 2024)).isValid()) << "other codes propose nothing";
    EXPECT_FALSE(DataFinalSugerida(111, QDate()).isValid());
}

TEST(RegrasOcorrencias, EndDateChecks)
{
    const struct {
        const char *nome;
        int codigo;
        QDate inicio, fim;
        QString recusa;
    } casos[] = {
        {"certificate of 15 days", 111, d(3, 5, 2024), d(17, 5, 2024), QString()},
        {"certificate of 16 days", 111, d(3, 5, 2024), d(18, 5, 2024), TextoOcoAtestadoLongo},
        {"certificate of one day", 111, d(3, 5, 2024), d(3, 5, 2024), QString()},
        {"certificate without end", 111, d(3, 5, 2024), QDate(), TextoOcoColoqueDataFinal},
        {"maternity without end", 115, d(3, 5, 2024), QDate(), TextoOcoColoqueDataFinal},
        {"maternity of 121 days", 115, d(1, 3, 2024), d(29, 6, 2024), QString()},
        {"illness without end runs on", 116, d(3, 5, 2024), QDate(), QString()},
        {"illness longer than 15 days", 116, d(3, 5, 2024), d(30, 6, 2024), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RecusaDataFinal(c.codigo, c.inicio, c.fim), c.recusa) << c.nome;
}

TEST(RegrasOcorrencias, SaveAndDeleteChecks)
{
    EXPECT_TRUE(MesesDecimoExcedem(7, 6));
    EXPECT_FALSE(MesesDecimoExcedem(6, 6));
    EXPECT_FALSE(MesesDecimoExcedem(12, 0));
    EXPECT_TRUE(MesesDecimoExcedem(13, 0));

    EXPECT_EQ(DiasAfastamentoRais(d(10, 1, 2024), d(25, 1, 2024)), 15);
    EXPECT_EQ(DiasAfastamentoRais(d(10, 1, 2024), QDate()), 0);

    EXPECT_TRUE(PodeExcluirOcorrencia(0, 116)) << "open";
    EXPECT_TRUE(PodeExcluirOcorrencia(1, 111)) << "closed certificate";
    EXPECT_FALSE(PodeExcluirOcorrencia(1, 116)) << "closed leave";
}

MesFolha mes(const char *mesAno, const char *salario, const char *funcao = "01.001")
{
    return {QString::fromLatin1(mesAno), R(salario), QString::fromLatin1(funcao)};
}

TEST(RegrasOcorrencias, SalaryHistoryFromThePayrollHistory)
{
    const QList<MesFolha> folha{mes("012024", "1.000,00"), mes("022024", "1.000,00"), mes("032024", "1.200,00"),
                                mes("042024", "1.200,00")};
    const QList<LinhaHistoricoSalario> esperado{
        {d(1, 1, 2024), R("1.000,00"), QStringLiteral("01.001"), MotivoSalarioInicial},
        {d(1, 3, 2024), R("1.200,00"), QStringLiteral("01.001"), MotivoReajuste}};
    EXPECT_EQ(HistoricoSalarioAIncluir(folha, {}), esperado);
    EXPECT_TRUE(HistoricoSalarioAIncluir(folha, esperado).isEmpty()) << "building again adds nothing";
}

TEST(RegrasOcorrencias, SalaryHistoryOrderAndThirteenth)
{
    // Stored out of order (MMYYYY sorts by month first), with a 13th-salary month.
    const QList<MesFolha> folha{mes("012025", "1.300,00"), mes("132024", "9.999,00"), mes("122024", "1.200,00"),
                                mes("112024", "1.200,00")};
    const auto linhas = HistoricoSalarioAIncluir(folha, {});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].data, d(1, 11, 2024));
    EXPECT_EQ(linhas[0].motivo, MotivoSalarioInicial);
    EXPECT_EQ(linhas[1].data, d(1, 1, 2025));
    EXPECT_EQ(linhas[1].salario, R("1.300,00"));
    EXPECT_EQ(linhas[1].motivo, MotivoReajuste);
}

TEST(RegrasOcorrencias, SalaryHistoryComparesWithTheRowFound)
{
    // The history already holds March with another value: March is not added again, and
    // April is compared with it.
    const QList<LinhaHistoricoSalario> existentes{
        {d(1, 3, 2024), R("1.500,00"), QStringLiteral("01.001"), QStringLiteral("manual")}};
    const QList<MesFolha> folha{mes("032024", "1.400,00"), mes("042024", "1.500,00"), mes("052024", "1.600,00")};
    const auto linhas = HistoricoSalarioAIncluir(folha, existentes);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].data, d(1, 5, 2024));
    EXPECT_EQ(linhas[0].motivo, MotivoReajuste) << "the history was not empty";
    EXPECT_TRUE(HistoricoSalarioAIncluir({}, {}).isEmpty());
}

} // namespace
