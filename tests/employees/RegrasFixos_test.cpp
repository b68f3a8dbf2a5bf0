#include "employees/RegrasFixos.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *texto)
{
    return *Currency::parseBrazilian(QString::fromUtf8(texto));
}

TEST(RegrasFixos, SavingAFixedItem)
{
    const struct {
        const char *nome;
        int ocorre;
        const char *tipo;
        const char *incide;
        RecusaFixo recusa;
    } casos[] = {
        {"one instalment belongs on the calculation screen", 1, "V", "", RecusaFixo::UmaParcela},
        {"one instalment is refused before the base is checked", 1, "P", "", RecusaFixo::UmaParcela},
        {"two instalments save", 2, "V", "", RecusaFixo::Nenhuma},
        {"every month (999) saves", 999, "V", " ", RecusaFixo::Nenhuma},
        {"a percentage needs its base", 999, "P", "", RecusaFixo::SemIncidencia},
        {"a blank base is no base", 999, "P", " ", RecusaFixo::SemIncidencia},
        {"a percentage of the salary saves", 999, "P", "S", RecusaFixo::Nenhuma},
        {"a percentage of the formula base saves", 12, "P", "D", RecusaFixo::Nenhuma},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RecusaSalvarFixo(c.ocorre, QString::fromLatin1(c.tipo), QString::fromLatin1(c.incide)), c.recusa)
            << c.nome;
}

TEST(RegrasFixos, ItemsAndTheirTexts)
{
    EXPECT_TRUE(ItemAutomatico(QStringLiteral("AUTOMATICO")));
    EXPECT_TRUE(ItemAutomatico(QStringLiteral("AUTO")));
    EXPECT_FALSE(ItemAutomatico(QStringLiteral("DIGITADO")));
    EXPECT_FALSE(ItemAutomatico(QString()));
    EXPECT_EQ(TextoItemNaoFixo(QStringLiteral("601"), QStringLiteral("INSS")),
              QString::fromUtf8("Este Código - 601 - INSS Não Pode ser lançado como fixo"));
    EXPECT_TRUE(PodeExcluirFixo(0));
    EXPECT_FALSE(PodeExcluirFixo(1));
    EXPECT_EQ(TextoFixoJaPostado(3), QString::fromUtf8("Já houve lançamento(s) 3 Imposivel excluir"));
}

TEST(RegrasFixos, HealthPlanFromTheFixedItems)
{
    const auto L = [](std::initializer_list<const char *> l) {
        QStringList r;
        for (const char *c : l)
            r << QString::fromLatin1(c);
        return r;
    };
    EXPECT_EQ(PlanoSaudeDosFixos(L({"001", "552"}), 0), 1);
    EXPECT_EQ(PlanoSaudeDosFixos(L({"552", "556"}), 0), 2) << "the last of them wins";
    EXPECT_EQ(PlanoSaudeDosFixos(L({"556"}), 0), 2);
    EXPECT_EQ(PlanoSaudeDosFixos(L({"001", "501"}), 5), 5) << "no plan item leaves the flag";
    EXPECT_EQ(PlanoSaudeDosFixos({}, 1), 1);
}

TEST(RegrasFixos, LoanValues)
{
    const struct {
        const char *nome;
        int total, pagas;
        const char *parcela;
        ValoresEmprestimo v;
    } casos[] = {
        {"ten of 150,00 with four paid", 10, 4, "150,00", {R("1.500,00"), R("600,00"), R("900,00")}},
        {"nothing paid", 24, 0, "87,33", {R("2.095,92"), R("0,00"), R("2.095,92")}},
        {"all paid", 3, 3, "100,01", {R("300,03"), R("300,03"), R("0,00")}},
        {"no instalments", 0, 0, "50,00", {R("0,00"), R("0,00"), R("0,00")}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalculaValoresEmprestimo(c.total, c.pagas, R(c.parcela)), c.v) << c.nome;
}

TEST(RegrasFixos, LoanDeletePayOffAndSkip)
{
    EXPECT_TRUE(EmprestimoImportado(QStringLiteral("Importado em 01/2024")));
    EXPECT_FALSE(EmprestimoImportado(QStringLiteral("importado")));
    EXPECT_FALSE(EmprestimoImportado(QString()));

    EXPECT_FALSE(QuitacaoPrecisaJustificativa(10, 10, QString())) << "all paid needs no note";
    EXPECT_TRUE(QuitacaoPrecisaJustificativa(4, 10, QString()));
    EXPECT_TRUE(QuitacaoPrecisaJustificativa(4, 10, QStringLiteral("   ")));
    EXPECT_FALSE(QuitacaoPrecisaJustificativa(4, 10, QStringLiteral("acordo com o banco")));

    EXPECT_EQ(TextoParcelasPagas(4), QStringLiteral("00004 Parcelas Pagas"));
    EXPECT_EQ(TextoParcelasPagas(0), QStringLiteral("00000 Parcelas Pagas"));
    EXPECT_EQ(DescricaoStatusEmprestimo(QStringLiteral("Q")), QStringLiteral("Quitado"));
    EXPECT_EQ(DescricaoStatusEmprestimo(QStringLiteral("A")), QStringLiteral("Aberto"));
    EXPECT_EQ(DescricaoStatusEmprestimo(QStringLiteral("C")), QStringLiteral("Checado"));

    EXPECT_TRUE(PodeExcluirPulaParcela(QStringLiteral("062024"), QStringLiteral("062024")));
    EXPECT_FALSE(PodeExcluirPulaParcela(QStringLiteral("052024"), QStringLiteral("062024")));
}

TEST(RegrasFixos, RoomLeftForLoans)
{
    EXPECT_EQ(DisponivelEmprestimo(R("3.000,00"), R("30,00"), R("250,00")), R("650,00"));
    EXPECT_EQ(DisponivelEmprestimo(R("3.000,00"), R("30,00"), Currency()), R("900,00")) << "no open loan";
    EXPECT_EQ(DisponivelEmprestimo(R("1.000,00"), R("10,00"), R("150,00")), R("-50,00")) << "over the limit";
    EXPECT_EQ(DisponivelEmprestimo(Currency(), R("30,00"), Currency()), Currency()) << "no pay that month";
}

} // namespace
