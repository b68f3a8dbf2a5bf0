#include "data/DigitosVerificadores.h"
#include "employees/RegrasFuncionarios.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(RegrasFuncionarios, TabGuardsInTheirOrder)
{
    const struct {
        const char *nome;
        QString aba;
        bool publico;
        bool inserindo;
        QString mensagem;
    } casos[] = {
        {"public-body tab of a company that is not one", AbaOrgaoPublico, false, false, TextoNaoOrgaoPublico},
        {"public-body tab of a public body", AbaOrgaoPublico, true, false, {}},
        {"not a public body wins over the insertion", AbaOrgaoPublico, false, true, TextoNaoOrgaoPublico},
        {"templates tab is always locked", AbaFormularios, true, false, TextoModuloBloqueado},
        {"templates tab while inserting", AbaFormularios, true, true, TextoModuloBloqueado},
        {"fixed items while inserting", AbaFixos, true, true, TextoIncluindoAbaBloqueada},
        {"vacations while inserting", AbaFerias, true, true, TextoIncluindoAbaBloqueada},
        {"public-body tab while inserting", AbaOrgaoPublico, true, true, TextoIncluindoAbaBloqueada},
        {"identification while inserting", AbaIdentificacao, false, true, {}},
        {"employment data while inserting", AbaDadosFuncionais, false, true, {}},
        {"documents while inserting", AbaDocumentos, false, true, {}},
        {"fixed items while browsing", AbaFixos, false, false, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RecusaAba(c.aba, c.publico, c.inserindo), c.mensagem) << c.nome;
    EXPECT_EQ(RecusaSubAbaOcorrencias(true), TextoIncluindoAbaBloqueada);
    EXPECT_EQ(RecusaSubAbaOcorrencias(false), QString());
}

TEST(RegrasFuncionarios, PublicBodyIsOnlyZero)
{
    EXPECT_TRUE(EhOrgaoPublico(0));
    EXPECT_FALSE(EhOrgaoPublico(1));
    EXPECT_FALSE(EhOrgaoPublico(QVariant()));
}

TEST(RegrasFuncionarios, InssAlreadyWithheldGroupAboveOccurrence04)
{
    EXPECT_TRUE(MostraInssJaDescontado(QStringLiteral("05")));
    EXPECT_TRUE(MostraInssJaDescontado(QStringLiteral("08")));
    EXPECT_FALSE(MostraInssJaDescontado(QStringLiteral("04")));
    EXPECT_FALSE(MostraInssJaDescontado(QStringLiteral("01")));
    EXPECT_FALSE(MostraInssJaDescontado(QString()));
}

TEST(RegrasFuncionarios, TerminatedEmployeesHideMaintenanceFromLowLevels)
{
    const struct {
        const char *nome;
        QVariant codAft;
        int nivel;
        bool esconde;
    } casos[] = {
        {"terminated, level 1", 5, 1, true},       {"terminated, level 0", 1, 0, true},
        {"terminated 98, level 1", 98, 1, true},   {"terminated, level 2", 5, 2, false},
        {"code 99, level 1", 99, 1, false},        {"active, level 1", 0, 1, false},
        {"on leave, level 1", 101, 1, false},      {"no situation, level 1", QVariant(), 1, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EscondeManutencaoDesligado(c.codAft, c.nivel), c.esconde) << c.nome;
}

TEST(RegrasFuncionarios, LevelCaptionsKeepTwoIntegerDigits)
{
    EXPECT_EQ(LegendaNivel(3, *Currency::parse(QStringLiteral("1234.5"))), QStringLiteral("3 - 1.234,50"));
    EXPECT_EQ(FormataValorNivel(Currency::fromInt(12)), QStringLiteral("12,00"));
    EXPECT_EQ(FormataValorNivel(Currency::fromInt(5)), QStringLiteral("05,00"));
    EXPECT_EQ(FormataValorNivel(Currency()), QStringLiteral("00,00"));
    EXPECT_EQ(FormataValorNivel(*Currency::parse(QStringLiteral("1234567.891"))), QStringLiteral("1.234.567,89"));
}

TEST(RegrasFuncionarios, LabelsAndCaptions)
{
    EXPECT_EQ(RotuloContagem(42), S("000042 Funcionários"));
    EXPECT_EQ(TituloCadastro(QStringLiteral("ANA")), S("Cadastro de Funcionários - ANA"));
    EXPECT_EQ(TituloSelecionado(7, QStringLiteral("ANA")), S("Funcionário Selecionado.: 7-ANA"));
    EXPECT_EQ(TituloEsocial(7, QStringLiteral("ANA")), S("Dados Complementares eSocial - 00007 - ANA"));
    EXPECT_EQ(RotuloSecretaria(QStringLiteral("001002003"), QStringLiteral("ADM")), QStringLiteral("001 - ADM"));
    EXPECT_EQ(RotuloSecretaria(QString(), QStringLiteral("ADM")), QString());
    EXPECT_EQ(TipoLogradouroCurto(QStringLiteral("Rodovia Estadual de Acesso")), QStringLiteral("Rodovia Estadual de "));
    EXPECT_EQ(TituloBuscaCep(QStringLiteral("Rua"), QStringLiteral("DAS FLORES"), QStringLiteral("10"),
                             QStringLiteral("CENTRO"), QStringLiteral("SALVADOR"), QStringLiteral("BA")),
              QStringLiteral("Rua DAS FLORES 10 Bairro..: CENTRO Cidade...: SALVADOR - BA"));
    EXPECT_EQ(RotuloCargoAtual(QStringLiteral("00010"), QStringLiteral("AUXILIAR")), QStringLiteral("00010-AUXILIAR"));
    EXPECT_EQ(RotuloCargoAtual(QStringLiteral("00010"), std::nullopt), QString());
    EXPECT_EQ(TituloInfMes(QStringLiteral("122026")), S("Inf. Para o Mês..: 12/2026"));
}

// The situation beside the list's count: terminations and leaves by their names, an
// unknown code still shown, an active employee shows nothing.
TEST(RegrasFuncionarios, SituationLabelNamesTheOccurrence)
{
    const struct {
        int codigo;
        const char *descricao;
        const char *esperado;
    } casos[] = {
        {0, "", ""},
        {0, "ATIVO", ""},
        {2, "RESCISÃO SEM JUSTA CAUSA ", "Desligado: 2 - RESCISÃO SEM JUSTA CAUSA"},
        {99, "", "Desligado: 99"},
        {101, "FÉRIAS", "Afastado: 101 - FÉRIAS"},
        {115, "LICENÇA MATERNIDADE", "Afastado: 115 - LICENÇA MATERNIDADE"},
        {116, "  ", "Afastado: 116"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RotuloSituacao(c.codigo, S(c.descricao)), S(c.esperado)) << c.codigo;
}

TEST(RegrasFuncionarios, FirstAndLastDayOfTheProcessingMonth)
{
    EXPECT_EQ(PrimeiroDiaMes(QStringLiteral("022024")), QStringLiteral("01/02/2024"));
    EXPECT_EQ(UltimoDiaMes(QStringLiteral("022024")), QStringLiteral("29/02/2024"));
    EXPECT_EQ(UltimoDiaMes(QStringLiteral("022026")), QStringLiteral("28/02/2026"));
    EXPECT_EQ(UltimoDiaMes(QStringLiteral("122026")), QStringLiteral("31/12/2026"));
    EXPECT_EQ(UltimoDiaMes(QStringLiteral("132026")), QString());
    EXPECT_EQ(PrimeiroDiaMes(QString()), QString());
}

TEST(RegrasFuncionarios, StateListFromAcreToTocantins)
{
    const QStringList itens = ItensUF();
    ASSERT_EQ(itens.size(), 27);
    EXPECT_TRUE(itens.first().startsWith(QStringLiteral("AC  Acre ")));
    EXPECT_TRUE(itens.last().startsWith(QStringLiteral("TO  Tocantins")));
    for (const QString &item : itens)
        EXPECT_EQ(item.size(), itens.first().size()) << item.toStdString();
    EXPECT_EQ(UFDoItem(ItemDaUF(QStringLiteral("ba"))), QStringLiteral("BA"));
    EXPECT_TRUE(ItemDaUF(QStringLiteral("XX")).isEmpty());
}

TEST(RegrasFuncionarios, OnlyDigitKeysReachNumericEdits)
{
    EXPECT_TRUE(TeclaNumericaAceita(QStringLiteral("0")));
    EXPECT_TRUE(TeclaNumericaAceita(QStringLiteral("9")));
    EXPECT_FALSE(TeclaNumericaAceita(QStringLiteral("a")));
    EXPECT_FALSE(TeclaNumericaAceita(QStringLiteral("-")));
    EXPECT_FALSE(TeclaNumericaAceita(QString(QChar(8))));  // Backspace is dropped too
    EXPECT_FALSE(TeclaNumericaAceita(QString()));
}

TEST(RegrasFuncionarios, FgtsOptionFollowsAdmissionsAfterOctober1988)
{
    EXPECT_FALSE(OpcaoFgtsPelaAdmissao(QDate(1988, 10, 5)));
    EXPECT_TRUE(OpcaoFgtsPelaAdmissao(QDate(1988, 10, 6)));
    EXPECT_FALSE(OpcaoFgtsPelaAdmissao(QDate()));
}

TEST(RegrasFuncionarios, NextIncreaseProposedIn2016)
{
    EXPECT_EQ(ProximoReajustePelaAdmissao(QDate(2020, 3, 15)), QDate(2016, 3, 15));
    EXPECT_EQ(ProximoReajustePelaAdmissao(QDate(2020, 2, 29)), QDate(2016, 2, 29));
    EXPECT_FALSE(ProximoReajustePelaAdmissao(QDate()));
}

TEST(RegrasFuncionarios, PisExit)
{
    const QString valido = QStringLiteral("1207345618") + CalculaDigitoPIS(QStringLiteral("1207345618"));
    QString errado = valido;
    errado[10] = QChar(u'0' + (errado[10].digitValue() + 1) % 10);
    EXPECT_EQ(ChecaSaidaPIS(QString(), true), QString());
    EXPECT_EQ(ChecaSaidaPIS(QStringLiteral("1234567890"), true), TextoPISTamanho);
    EXPECT_EQ(ChecaSaidaPIS(QStringLiteral("1234567890"), false), QString());  // not editing
    EXPECT_EQ(ChecaSaidaPIS(valido + QStringLiteral("1"), true), TextoPISTamanho);
    EXPECT_EQ(ChecaSaidaPIS(valido, true), QString());
    EXPECT_EQ(ChecaSaidaPIS(errado, true), TextoPISErrado);
}

TEST(RegrasFuncionarios, CpfExit)
{
    EXPECT_EQ(ChecaSaidaCPF(QStringLiteral("52998224725")), QString());
    EXPECT_EQ(ChecaSaidaCPF(QStringLiteral("52998224726")), TextoCPFInvalidoFunc);
    EXPECT_EQ(ChecaSaidaCPF(QStringLiteral("5299822")), TextoCPFInvalidoFunc);
}

TEST(RegrasFuncionarios, MissingSigaData)
{
    EXPECT_TRUE(SigaNumeroFalta(QVariant()));
    EXPECT_TRUE(SigaNumeroFalta(0));
    EXPECT_FALSE(SigaNumeroFalta(3));
    EXPECT_TRUE(SigaClasseFalta(QVariant()));
    EXPECT_TRUE(SigaClasseFalta(QStringLiteral(" ")));
    EXPECT_FALSE(SigaClasseFalta(QStringLiteral("A")));
}

} // namespace
