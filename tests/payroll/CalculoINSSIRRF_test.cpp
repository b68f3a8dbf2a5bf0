// INSS and IRRF as the calculation asks for them: on the current parameter row and the
// current employee, with his contract type, his other employment links of the month and
// the session's current rate; the vacation tab's IRRF and a released month's INSS base.
#include "data/Dados1.h"
#include "data/ModuloDadosFixture.h"
#include "data/RegrasIRRF.h"
#include "payroll/FuncCalc.h"
#include "payroll/RegrasINSS.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

class CalculoINSSIRRF : public ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMdados1> dados1;

    void SetUp() override
    {
        ModuloDados::SetUp();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        dados1 = std::make_unique<TDMdados1>(*dados);
        // table 1 progressive (March 2020), table 2 single rate (2019)
        parametros(1, "2020-03-01", "1045", "2089.60", "3134.40", "6101.06", "7.5", "9", "12", "14", "713.10");
        parametros(2, "2019-01-01", "1751.81", "2919.72", "5839.45", "0", "8", "9", "11", "0", "642.34");
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, CODTCM) VALUES (1, 1, 'CT')"));
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, CODTCM) VALUES (2, 1, 'TA')"));
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, CODTCM) VALUES (3, 2, 'TA')"));  // other company
        exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, CODTCM) VALUES (3, 1, 'CT')"));
        funcionario(7, QStringLiteral("MARIA"));
        sessao().AliquotaAtual = money("99");
    }

    void parametros(int numero, const char *inicio, const char *f1, const char *f2, const char *f3, const char *f4,
                    const char *a1, const char *a2, const char *a3, const char *a4, const char *maximo)
    {
        // IRRF: the 2020 bands (exempt up to 1903,98; ...; 27,5 % less 869,36); smallest 10,00
        exec(QStringLiteral(
                 "INSERT INTO TABPARAMETROS (NUMERO, DATAINI, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, "
                 "ALQINSS1, ALQINSS2, ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, "
                 "FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, "
                 "ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 10, 1903.98, 0, 0, 2826.65, 7.5, 142.80, 3751.05, 15, "
                 "354.80, 3751.06, 4664.68, 22.5, 636.13, 4664.69, 27.5, 869.36, 0, 0, 0)"),
             {numero, QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate), QVariant::fromValue(money(f1)),
              QVariant::fromValue(money(f2)), QVariant::fromValue(money(f3)), QVariant::fromValue(money(f4)),
              QVariant::fromValue(money(a1)), QVariant::fromValue(money(a2)), QVariant::fromValue(money(a3)),
              QVariant::fromValue(money(a4)), QVariant::fromValue(money(maximo))});
    }
    // Positions the parameter dataset on a table, as the calculation does before calling.
    void usaTabela(int numero)
    {
        ClientDataSet &p = *dados->CDS_Parametros;
        if (!p.active())
            p.open();
        p.setIndexFieldNames(QStringLiteral("NUMERO"));
        ASSERT_TRUE(p.findKey({numero}));
    }
    void altera(const QString &sets, const std::vector<QVariant> &params = {})
    {
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ") + sets + QStringLiteral(" WHERE CODIGO = 7"), params);
    }
    void vinculo(const char *inicio, const char *fim, const char *remuneracao, const char *inssDesc, int matfun = 7,
                 QVariant empresa = {})
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS_VINC (MATFUN, EMPRESA, TIPOINSC, CNPJ, NOME, DATA_INI, DATA_FIM, "
                            "ES1200_24, INSSDESC) VALUES (?, ?, '1', '12345678000199', 'OUTRA', ?, ?, ?, ?)"),
             {matfun, empresa, QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate),
              QDate::fromString(QString::fromLatin1(fim), Qt::ISODate), QVariant::fromValue(money(remuneracao)),
              QVariant::fromValue(money(inssDesc))});
    }
    Currency inss(const char *base)
    {
        abreFuncionario(7);
        return CalculaINSS(*calc, 0, money(base));
    }
    QVariant tier(const char *campo) { return calc->INSS_CDS->fieldByName(QString::fromLatin1(campo)).value(); }
};

TEST_F(CalculoINSSIRRF, ProgressiveRowFillsTheTiersAndLeavesTheRate)
{
    usaTabela(1);
    EXPECT_EQ(inss("3000"), money("281.6370"));
    ASSERT_EQ(calc->INSS_CDS->recordCount(), 1);
    EXPECT_EQ(tier("f1").value<Currency>(), money("78.375"));
    EXPECT_EQ(tier("f2").value<Currency>(), money("94.014"));
    EXPECT_EQ(tier("f3").value<Currency>(), money("109.248"));
    EXPECT_FALSE(tier("f4").isValid()) << "a tier the base does not reach stays empty";
    EXPECT_EQ(sessao().AliquotaAtual, money("99"));

    // the next employee's tiers replace the last ones
    EXPECT_EQ(inss("1000"), money("75"));
    ASSERT_EQ(calc->INSS_CDS->recordCount(), 1);
    EXPECT_FALSE(tier("f2").isValid());
    EXPECT_EQ(CalculaINSS(*calc, 1, money("1000")), money("75")) << "the mode does not change the result";
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(CalculoINSSIRRF, OtherLinksCoveringTheMonthsFirstDay)
{
    usaTabela(1);
    // March 2026: a link from January to the 1st of March counts, one from the 2nd does not
    vinculo("2026-01-01", "2026-03-01", "1500", "120");
    vinculo("2026-03-02", "2026-12-31", "9000", "900");
    vinculo("2026-01-01", "2026-12-31", "9000", "900", 8);  // another employee
    vinculo("2026-01-01", "2026-12-31", "9000", "900", 7, 2);  // another company's employee 7
    // 3000 + 1500 = 4500: 78,375 + 94,014 + 125,376 + 1365,60 x 14 % = 488,949; less 120
    EXPECT_EQ(inss("3000"), money("368.949"));

    vinculo("2026-02-01", "2026-04-30", "7000", "600");  // 720 withheld in all: more than 713,10
    EXPECT_EQ(inss("3000"), Currency());
    EXPECT_TRUE(calc->INSS_CDS->isEmpty()) << "no tiers were computed for this employee";
}

TEST_F(CalculoINSSIRRF, ContractTypeOfTheCompanyAndTIPCON)
{
    usaTabela(1);
    altera(QStringLiteral("CODCON = 2, TIPCON = 1"));
    EXPECT_EQ(inss("10000"), money("1100")) << "TA: 11 % above the ceiling, TIPCON does not cancel it";
    EXPECT_EQ(sessao().AliquotaAtual, money("11"));

    altera(QStringLiteral("CODCON = 3, TIPCON = 0"));  // "TA" only in company 2
    EXPECT_EQ(inss("10000"), money("713.0974"));
    altera(QStringLiteral("TIPCON = 1"));
    EXPECT_EQ(inss("10000"), Currency());
}

TEST_F(CalculoINSSIRRF, SingleRateRowSetsTheRate)
{
    usaTabela(2);
    EXPECT_EQ(inss("2000"), money("180"));
    EXPECT_EQ(sessao().AliquotaAtual, money("9"));
    altera(QStringLiteral("PROLABORE = '108'"));
    EXPECT_EQ(inss("1000"), money("110"));
    EXPECT_EQ(sessao().AliquotaAtual, money("11"));
    vinculo("2026-03-01", "2026-03-31", "3000", "642.34");
    EXPECT_EQ(inss("1000"), Currency()) << "links withheld the largest contribution";
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(CalculoINSSIRRF, INSSWithheldElsewhereWithoutValidityInterruptsTheEmployee)
{
    usaTabela(2);
    altera(QStringLiteral("INSSDESC = 100, NOME = ?"), {QStringLiteral("JOSÉ D'ÁVILA")});
    EXPECT_EQ(inss("3000"), Currency());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages()[0], QStringLiteral("Voce informou INSS já descontado para :JOSÉ D'ÁVILA\n informe "
                                                      "Mês e Ano da validade. O Cálculo deste funcionário foi "
                                                      "interrompido"));
    EXPECT_EQ(sessao().AliquotaAtual, money("99"));

    altera(QStringLiteral("INSSPG_VALIDADE = '032026'"));
    EXPECT_EQ(inss("3000"), money("330"));
    EXPECT_EQ(prompter->messages().size(), 1);
}

TEST_F(CalculoINSSIRRF, IRRFOfTheCalculationAndOfTheVacationTabAgree)
{
    usaTabela(1);
    struct Caso {
        const char *base;
        const char *irrf;
        const char *aliquota;
    } casos[] = {
        {"1903.98", "0", "0"},
        {"3000", "95.20", "15"},
        // 10000 x 27,5 % less 869,36
        {"10000", "1880.64", "27.5"},
    };
    for (const Caso &c : casos) {
        sessao().AliquotaAtual = money("99");
        EXPECT_EQ(CalculaIRRF(*dados, money(c.base)), money(c.irrf)) << c.base;
        EXPECT_EQ(sessao().AliquotaAtual, money(c.aliquota)) << c.base;
        sessao().AliquotaAtual = money("99");
        EXPECT_EQ(dados1->CalculaIRRF(money(c.base)), money(c.irrf)) << c.base;
        EXPECT_EQ(sessao().AliquotaAtual, money(c.aliquota)) << c.base;
    }
}

TEST_F(CalculoINSSIRRF, INSSBaseOfAReleasedMonthOfTheTerminatedEmployee)
{
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (7, 1, '022026', 3456.78)"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (7, 2, '012026', 999)"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (7, 1, '122025', NULL)"));
    EXPECT_EQ(dados1->BaseINSSMes(2, 2026), Currency()) << "no terminations row is current";

    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (7, 1, 1)"));
    ClientDataSet &r = *dados->CDS_Rescisoes;
    r.setCommandText(QStringLiteral("SELECT * FROM RESCISOES"));
    r.open();
    EXPECT_EQ(dados1->BaseINSSMes(2, 2026), money("3456.78"));
    EXPECT_EQ(dados1->BaseINSSMes(1, 2026), Currency()) << "another company's month";
    EXPECT_EQ(dados1->BaseINSSMes(12, 2025), Currency()) << "a null base";
    EXPECT_EQ(dados1->BaseINSSMes(3, 2026), Currency()) << "no month";
}

} // namespace
