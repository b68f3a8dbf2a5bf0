#include "AnualFixture.h"

#include "annual/screens/DIRF.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "annual/screens/PrintInfRend.h"

#include <QDate>
#include <QSpinBox>

namespace zuzaz::test {
namespace {

class InformeRendimentosTest : public AnualFixture {
protected:
    int empresaAnterior = 0;

    void SetUp() override
    {
        AnualFixture::SetUp();
        DMDados = dados.get();
        empresaAnterior = sessao().CodEmpresa;
        sessao().CodEmpresa = 1;
        anoExemplo();
        exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'ALFA COMERCIO LTDA', NOMERES = 'CARLOS DIAS' "
                            "WHERE CODIGO = 1"));
        dados->CDS_Empresa->open();
        ASSERT_TRUE(dados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {1}));
    }
    void TearDown() override
    {
        sessao().CodEmpresa = empresaAnterior;
        DMDados = nullptr;
        AnualFixture::TearDown();
    }
    void dependente(int matfun, const QString &nome, const QString &cpf, const QString &nascto, int depPlano)
    {
        exec(QStringLiteral("INSERT INTO DEPENDENTES (CODIGO, MATFUN, EMP, NOME, CPF, NASCTO, DEPPLANO) "
                            "VALUES (GEN_ID(GEN_DEPENDENTES, 1), ?, 1, ?, ?, ?, ?)"),
             {matfun, nome, cpf, QDate::fromString(nascto, Qt::ISODate), depPlano});
    }
    // The statement of the summary row of this CPF, as the screen fills it.
    report::PreparedReport informe(TFR_DIRF &tela, const QString &cpf)
    {
        ClientDataSet &dirf = *dados->CDS_DIRF;
        EXPECT_TRUE(dirf.locate(QStringLiteral("CPF"), {cpf}));
        return tela.preparaInforme()->RLReport1->prepare();
    }
};

TEST_F(InformeRendimentosTest, StatementOfTheCurrentRowWithTotalsAndHealthPlanShares)
{
    // Plan cost of the year 300.00, two dependants in the plan (plan 1): 100.00 each.
    dependente(1, QStringLiteral("PEDRO SOUZA"), QStringLiteral("44444444525"), QStringLiteral("2015-03-01"), 1);
    dependente(1, QStringLiteral("LIA SOUZA"), QStringLiteral("33333333414"), QStringLiteral("2012-05-01"), 1);
    dependente(1, QStringLiteral("FORA DO PLANO"), QStringLiteral("55555555636"), QStringLiteral("2010-01-01"), 0);

    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    ASSERT_EQ(resumo(QStringLiteral("11111111200"), QStringLiteral("PLANO_SAUDE")), Currency::fromInt(300));
    // ANA is not selected for the file: the statement is still printed for her row.
    ASSERT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RESUMO_ANUAL WHERE CPF = '11111111200'")).toInt(), 1);

    const report::PreparedReport pagina = informe(tela, QStringLiteral("11111111200"));
    ASSERT_EQ(pagina.pageCount(), 1) << pagina.dump().toStdString();
    const QStringList textos = pagina.pageTexts(1);
    const std::string tudo = textos.join(QLatin1Char('|')).toStdString();
    for (const QString &t : {QStringLiteral("Comproante de Rendimentos e de Imposto de Renda Retido na Fonte"),
                             QStringLiteral("Ano-Calanedário de 2024"), QStringLiteral("12345678000195"),
                             QStringLiteral("ALFA COMERCIO LTDA"), QStringLiteral("11111111200"),
                             QStringLiteral("ANA SOUZA"), QStringLiteral("Rendimento do Trabalho Assalariado"),
                             QStringLiteral("5. Imposto \\sobre a Renda retido na Fonte"),
                             QStringLiteral("CARLOS DIAS"),
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << tudo;
    EXPECT_FALSE(textos.contains(QStringLiteral("BRUNO LIMA"))) << tudo;

    // Totals straight from the summary row, and the net 13th salary 3000 - 330 - 150.
    const auto apos = [&](const QString &rotulo) { return textos.value(textos.indexOf(rotulo) + 1); };
    EXPECT_EQ(apos(QStringLiteral("1. Total dos Rendimentos (Inclusive Férias")),
              resumo(QStringLiteral("11111111200"), QStringLiteral("RENDTOT")).toBrazilian(2));
    EXPECT_EQ(apos(QStringLiteral("2. Contribuição Previdência Oficial")),
              resumo(QStringLiteral("11111111200"), QStringLiteral("INSSTOT")).toBrazilian(2));
    EXPECT_EQ(apos(QStringLiteral("5. Imposto \\sobre a Renda retido na Fonte")),
              resumo(QStringLiteral("11111111200"), QStringLiteral("IRRFTOT")).toBrazilian(2));
    EXPECT_EQ(apos(QStringLiteral("1. Décimo terceiro salário")), QStringLiteral("2.520,00")) << tudo;
    EXPECT_EQ(apos(QStringLiteral("2. Imposto sobre a renda retido na f onte sobre 13º salário")),
              QStringLiteral("150,00"));

    const QStringList plano{
        QStringLiteral("  *** PAGAMENTO A PLANO DE SAÚDE ***"),
        QStringLiteral("  11222333000181 - SAUDE BOA"),
        QStringLiteral("  Valor Pago no ano ref. ao titular..: 100,00"),
        QStringLiteral("  Valor Pago no ano ref. ao Dependente..: 33333333414    - LIA SOUZA") + QString(31, QLatin1Char(' ')) +
            QStringLiteral(" - 100,00"),
        QStringLiteral("  Valor Pago no ano ref. ao Dependente..: 44444444525    - PEDRO SOUZA") +
            QString(29, QLatin1Char(' ')) + QStringLiteral(" - 100,00")};
    EXPECT_TRUE(textos.contains(plano.join(QLatin1Char('\n')))) << tudo;
}

// The registry stores the dependant's plan in DEPPLANO and the database counts those
// above 0 in DEPEND_PLANO; the statement lists the same dependants, so the shares add
// up to the plan's cost.
TEST_F(InformeRendimentosTest, HealthPlanDependantsAreThoseWithAPlanInDepplano)
{
    dependente(1, QStringLiteral("LIA SOUZA"), QStringLiteral("33333333414"), QStringLiteral("2012-05-01"), 1);
    dependente(1, QStringLiteral("RUI SOUZA"), QStringLiteral("44444444525"), QStringLiteral("2014-05-01"), 1);
    dependente(1, QStringLiteral("FORA DO PLANO"), QStringLiteral("55555555636"), QStringLiteral("2010-01-01"), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT DEPEND_PLANO FROM FUNCIONARIOS WHERE CODIGO = 1 AND EMP = 1")).toInt(), 2);
    const QStringList linhas = LinhasPlanoSaude(dados->TOLV.connection(), 1, 1, Currency::fromInt(300));
    ASSERT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("titular..: 100,00")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("LIA SOUZA")) && linhas[3].endsWith(QStringLiteral(" - 100,00")));
    EXPECT_TRUE(linhas[4].contains(QStringLiteral("RUI SOUZA")) && linhas[4].endsWith(QStringLiteral(" - 100,00")));
    EXPECT_FALSE(linhas.join(QLatin1Char('|')).contains(QStringLiteral("FORA DO PLANO")));
}

TEST_F(InformeRendimentosTest, NoPlanLeavesTheBoxEmptyAndANegativeNetThirteenthPrints)
{
    // More dependants counted than listed: the share still divides by DEPEND_PLANO + 1.
    dependente(1, QStringLiteral("LIA SOUZA"), QStringLiteral("33333333414"), QStringLiteral("2012-05-01"), 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DEPEND_PLANO = 3 WHERE CODIGO = 1 AND EMP = 1"));
    const QStringList linhas =
        LinhasPlanoSaude(DMDados->TOLV.connection(), 1, 1, *Currency::parse(QStringLiteral("1000.00")));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[2], QStringLiteral("  Valor Pago no ano ref. ao titular..: 250,00"));
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral(" - 250,00")));
    EXPECT_TRUE(LinhasPlanoSaude(DMDados->TOLV.connection(), 1, 1, Currency()).isEmpty());
    EXPECT_EQ(LiquidoDecimoTerceiro(Currency::fromInt(100), Currency::fromInt(80), Currency::fromInt(50)).toBrazilian(2),
              QStringLiteral("-30,00"));

    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    const report::PreparedReport pagina = informe(tela, QStringLiteral("22222222303"));
    const QStringList textos = pagina.pageTexts(1);
    const std::string tudo = textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("BRUNO LIMA"))) << tudo;
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("PLANO DE SAÚDE"))) << tudo;
    EXPECT_FALSE(textos.contains(QStringLiteral("ANA SOUZA"))) << tudo;
}

} // namespace
} // namespace zuzaz::test
