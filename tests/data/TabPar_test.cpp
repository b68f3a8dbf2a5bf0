// Statutory parameter tables: the band chaining, the screen's save, delete and close.
#include "ModuloDadosFixture.h"

#include "data/DataModule.h"
#include "data/screens/TabPar.h"
#include "data/TabParRegras.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency money(const char *text)
{
    return *Currency::parseBrazilian(QString::fromLatin1(text));
}

// --- the chaining rule ------------------------------------------------------------------------

TEST(FaixaSeguinte, EachChainedBoxSetsItsNextLowerLimit)
{
    const struct {
        const char *saido;
        const char *destino;  // empty: none
    } casos[] = {
        {"FAIXA1INSS", "FAIXA2INSSI"},   {"FAIXA2INSSF", "FAIXA3INSSI"}, {"FAIXA3INSSF", "FAIXA4INSSI"},
        {"FAIXA1IRRF", "FAIXA2IRRFI"},   {"FAIXA2IRRFF", "FAIXA3IRRFI"}, {"FAIXA3IRRFF", "FAIXA4IRRFI"},
        {"ALQ4IRRF", "FAIXA5IRRF"},      {"faixa1inss", "FAIXA2INSSI"},
        // the upper limits with nothing after them, lower limits and rates
        {"FAIXA4INSSF", ""},             {"FAIXA4IRRFF", ""},            {"FAIXA2INSSI", ""},
        {"ALQINSS1", ""},                {"ALQ3IRRF", ""},               {"SALMIN", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.saido);
        const auto destino = faixaSeguinte(QString::fromLatin1(c.saido));
        if (*c.destino == 0)
            EXPECT_FALSE(destino.has_value());
        else
            EXPECT_EQ(destino.value_or(QString()), QString::fromLatin1(c.destino));
    }
}

// A required column left empty is refused under the clerk's name for it, never the column's.
TEST(CamposParametros, RequiredColumnsAreNamedInWords)
{
    ClientDataSet cds;
    for (const QString &c : camposObrigatoriosParametros())
        cds.addFieldDef(c, FieldType::Currency);
    cds.createDataSet();
    defineCamposParametros(cds);
    for (const QString &c : camposObrigatoriosParametros())
        EXPECT_FALSE(cds.fieldByName(c).displayLabel().contains(c)) << c.toStdString();
    cds.append();
    try {
        cds.post();
        ADD_FAILURE() << "posted without the required values";
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_FALSE(texto.contains(QStringLiteral("FAIXA4IRRFI"))) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("IRRF 4ª faixa - de"))) << e.what();
    }
}

// An in-memory row with the band columns.
class Faixas : public ::testing::Test {
protected:
    ClientDataSet cds;
    void SetUp() override
    {
        for (const char *c : {"FAIXA1INSS", "FAIXA2INSSI", "FAIXA2INSSF", "FAIXA3INSSI", "FAIXA4IRRFF",
                              "ALQ4IRRF", "FAIXA5IRRF"})
            cds.addFieldDef(QString::fromLatin1(c), FieldType::Currency);
        cds.createDataSet();
        cds.append();
    }
    Field &f(const char *nome) { return cds.fieldByName(QString::fromLatin1(nome)); }
};

TEST_F(Faixas, LeavingTheUpperLimitSetsTheNextLowerOneCentAbove)
{
    f("FAIXA1INSS").setAsCurrency(money("1412,00"));
    EXPECT_TRUE(encadeiaFaixa(cds, QStringLiteral("FAIXA1INSS")));
    EXPECT_EQ(f("FAIXA2INSSI").asCurrency(), money("1412,01"));
}

TEST_F(Faixas, TheFifthIrrfBandFollowsTheFourthRateBoxNotItsLimit)
{
    f("FAIXA4IRRFF").setAsCurrency(money("4664,68"));
    EXPECT_FALSE(encadeiaFaixa(cds, QStringLiteral("FAIXA4IRRFF")));
    EXPECT_TRUE(f("FAIXA5IRRF").isNull());
    f("ALQ4IRRF").setAsCurrency(money("22,5"));
    EXPECT_TRUE(encadeiaFaixa(cds, QStringLiteral("ALQ4IRRF")));
    EXPECT_EQ(f("FAIXA5IRRF").asCurrency(), money("4664,69"));
}

TEST_F(Faixas, AnEmptyLimitOrARowNotBeingEditedSetsNothing)
{
    EXPECT_FALSE(encadeiaFaixa(cds, QStringLiteral("FAIXA1INSS")));
    EXPECT_TRUE(f("FAIXA2INSSI").isNull());
    f("FAIXA1INSS").setAsCurrency(money("1412,00"));
    cds.post();
    EXPECT_FALSE(encadeiaFaixa(cds, QStringLiteral("FAIXA1INSS")));
    EXPECT_TRUE(f("FAIXA2INSSI").isNull());
}

TEST_F(Faixas, ALowerLimitTypedAfterwardsStays)
{
    f("FAIXA1INSS").setAsCurrency(money("1412,00"));
    encadeiaFaixa(cds, QStringLiteral("FAIXA1INSS"));
    f("FAIXA2INSSI").setAsCurrency(money("1500,00"));
    encadeiaFaixa(cds, QStringLiteral("FAIXA2INSSI"));
    EXPECT_EQ(f("FAIXA2INSSI").asCurrency(), money("1500,00"));
}

// --- the screen --------------------------------------------------------------------------------

class TelaTabPar : public test::ModuloDados {
protected:
    std::unique_ptr<TFR_TabPar> tela;
    QStringList recusas;

    void SetUp() override
    {
        ModuloDados::SetUp();
        DMDados = dados.get();
        installReconcileDialog([this](ClientDataSet &, const db::DbError &e, UpdateKind) {
            recusas << e.message();
            return ReconcileAction::Skip;
        });
    }
    void TearDown() override
    {
        tela.reset();
        installReconcileDialog(nullptr);
        DMDados = nullptr;
        ModuloDados::TearDown();
    }

    void tabela(int numero, const char *salMin)
    {
        exec(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, SALMIN, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, "
                            "FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                            "VALUES (?, ?, 3751.06, 4664.68, 675.49, 4664.69, 908.73, 0, 25, 20)"),
             {numero, QVariant::fromValue(money(salMin))});
    }
    void abre()
    {
        tela = std::make_unique<TFR_TabPar>();
        tela->show();
    }
    // Types a value into a box (not yet written: the box is still being edited).
    void digita(const char *campo, const char *texto)
    {
        DBEdit *e = tela->edit(QString::fromLatin1(campo));
        ASSERT_NE(e, nullptr) << campo;
        e->setText(QString::fromLatin1(texto));
        Q_EMIT e->textEdited(e->text());
    }
    // Focus leaves the box for the reason given (Tab: the user moved on).
    void sai(const char *campo, Qt::FocusReason motivo = Qt::TabFocusReason)
    {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QCoreApplication::sendEvent(tela->edit(QString::fromLatin1(campo)), &saida);
    }
    void preenche(const char *campo, const char *texto)
    {
        digita(campo, texto);
        sai(campo);
    }
    Currency valorDe(const char *campo) { return cds().fieldByName(QString::fromLatin1(campo)).asCurrency(); }
    bool nulo(const char *campo) { return cds().fieldByName(QString::fromLatin1(campo)).isNull(); }
    ClientDataSet &cds() { return *dados->CDS_Parametros; }
    bool clica(CadastroPadrao::Acao acao) { return tela->Barra->cadastro().click(acao); }
};

TEST_F(TelaTabPar, OpensOnTheLastTableWithBrowseButtons)
{
    tabela(2, "1412,00");
    tabela(1, "1320,00");
    abre();
    ASSERT_TRUE(cds().active());
    EXPECT_EQ(cds().recordCount(), 2);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("NUMERO")).asInteger(), 2);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TOLV - Tabela de Parametros"));
    EXPECT_TRUE(tela->Barra->BTNovo->isVisible());
    EXPECT_FALSE(tela->Barra->BTSalvar->isVisible());
    EXPECT_TRUE(tela->BTFec->isVisible());
}

TEST_F(TelaTabPar, NewTableSavedWithChainedBands)
{
    abre();
    ASSERT_TRUE(clica(CadastroPadrao::Novo));
    EXPECT_TRUE(tela->Barra->BTSalvar->isVisible());
    EXPECT_FALSE(tela->BTFec->isVisible());
    cds().fieldByName(QStringLiteral("NUMERO")).setAsInteger(5);
    preenche("FAIXA1INSS", "1412,00");
    EXPECT_EQ(valorDe("FAIXA2INSSI"), money("1412,01"));
    preenche("FAIXA2INSSF", "2666,68");
    preenche("FAIXA3INSSF", "4000,03");
    EXPECT_EQ(valorDe("FAIXA3INSSI"), money("2666,69"));
    EXPECT_EQ(valorDe("FAIXA4INSSI"), money("4000,04"));
    preenche("FAIXA1IRRF", "2259,20");
    preenche("FAIXA2IRRFF", "2826,65");
    preenche("FAIXA3IRRFF", "3751,05");
    EXPECT_EQ(valorDe("FAIXA2IRRFI"), money("2259,21"));
    EXPECT_EQ(valorDe("FAIXA3IRRFI"), money("2826,66"));
    EXPECT_EQ(valorDe("FAIXA4IRRFI"), money("3751,06"));
    // the fifth band waits for the fourth band's rate
    preenche("FAIXA4IRRFF", "4664,68");
    EXPECT_TRUE(nulo("FAIXA5IRRF"));
    preenche("ALQ4IRRF", "22,5");
    EXPECT_EQ(valorDe("FAIXA5IRRF"), money("4664,69"));
    preenche("DEDUC4IRRF", "675,49");
    preenche("DEDUC5IRRF", "908,73");
    preenche("AUX_CRECHE", "0");
    preenche("VLALIMENT", "25");
    digita("PERCENALIMENT", "20");  // still in the box when "Salvar" is clicked
    ASSERT_TRUE(clica(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto r = exec(QStringLiteral(
        "select FAIXA2INSSI, FAIXA5IRRF, FAIXA1INSS, PERCENALIMENT from TABPARAMETROS where NUMERO = 5"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][0]), money("1412,01"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), money("4664,69"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), money("1412,00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][3]), money("20"));
    EXPECT_EQ(cds().state(), DataSetState::Browse);
}

TEST_F(TelaTabPar, SimplifiedDiscountAndReductionOfTheTaxAreTypedOnTheTable)
{
    tabela(1, "1621,00");
    abre();
    ASSERT_TRUE(clica(CadastroPadrao::Alterar));
    const struct {
        const char *campo;
        const char *texto;
    } valores[] = {{"DESCSIMPIRRF", "607,20"},   {"REDIRRFISENTO", "5000,00"}, {"REDIRRFMAX", "312,89"},
                   {"REDIRRFLIMITE", "7350,00"}, {"REDIRRFCONST", "978,62"},   {"REDIRRFPERC", "13,3145"}};
    for (const auto &v : valores)
        preenche(v.campo, v.texto);
    ASSERT_TRUE(clica(CadastroPadrao::Salvar)) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto r = exec(QStringLiteral("select DESCSIMPIRRF, REDIRRFISENTO, REDIRRFMAX, REDIRRFLIMITE, REDIRRFCONST, "
                                       "REDIRRFPERC from TABPARAMETROS where NUMERO = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Currency::fromVariant(r.rows[0][i]), money(valores[i].texto)) << valores[i].campo;
}

TEST_F(TelaTabPar, ALowerLimitTypedLaterStaysAndAMessageOverTheBoxIsNotLeavingIt)
{
    tabela(1, "1412,00");
    abre();
    ASSERT_TRUE(clica(CadastroPadrao::Alterar));
    preenche("FAIXA1INSS", "1518,00");
    EXPECT_EQ(valorDe("FAIXA2INSSI"), money("1518,01"));
    preenche("FAIXA2INSSI", "1520,00");
    EXPECT_EQ(valorDe("FAIXA2INSSI"), money("1520,00"));
    EXPECT_EQ(valorDe("FAIXA1INSS"), money("1518,00"));

    // another window coming up over the box does not chain the next band
    digita("FAIXA2INSSF", "2793,88");
    sai("FAIXA2INSSF", Qt::ActiveWindowFocusReason);
    EXPECT_EQ(valorDe("FAIXA3INSSI"), Currency());
    sai("FAIXA2INSSF");
    EXPECT_EQ(valorDe("FAIXA3INSSI"), money("2793,89"));
}

TEST_F(TelaTabPar, LeavingABoxWhileBrowsingChangesNothing)
{
    tabela(1, "1412,00");
    exec(QStringLiteral("UPDATE TABPARAMETROS SET FAIXA1INSS = 1412, FAIXA2INSSI = 1500"));
    abre();
    sai("FAIXA1INSS");
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(valorDe("FAIXA2INSSI"), money("1500"));
}

TEST_F(TelaTabPar, MissingRequiredColumnIsRefusedAtPostNamingIt)
{
    abre();
    ASSERT_TRUE(clica(CadastroPadrao::Novo));
    cds().fieldByName(QStringLiteral("NUMERO")).setAsInteger(7);
    EXPECT_FALSE(clica(CadastroPadrao::Salvar));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().contains(QStringLiteral("IRRF 4ª faixa - de"))) << prompter->messages().first().toStdString();
    EXPECT_EQ(cds().state(), DataSetState::Insert);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABPARAMETROS")).toInt(), 0);
}

TEST_F(TelaTabPar, SecondTableWithAnExistingNumberIsRefusedByTheKey)
{
    tabela(1, "1412,00");
    abre();
    ASSERT_TRUE(clica(CadastroPadrao::Alterar));
    ASSERT_TRUE(clica(CadastroPadrao::Cancelar));
    ASSERT_TRUE(clica(CadastroPadrao::Novo));
    cds().fieldByName(QStringLiteral("NUMERO")).setAsInteger(1);
    for (const char *c : {"FAIXA4IRRFI", "FAIXA4IRRFF", "DEDUC4IRRF", "FAIXA5IRRF", "DEDUC5IRRF", "AUX_CRECHE",
                          "VLALIMENT", "PERCENALIMENT"})
        cds().fieldByName(QString::fromLatin1(c)).setAsCurrency(money("1,00"));
    EXPECT_FALSE(clica(CadastroPadrao::Salvar));
    EXPECT_EQ(recusas.size(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABPARAMETROS")).toInt(), 1);
}

TEST_F(TelaTabPar, ATableACompanyPointsAtIsNotDeleted)
{
    tabela(1, "1412,00");
    tabela(2, "1518,00");
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, TABPARAMETROS) VALUES (1, 'PREFEITURA', 2)"));
    abre();
    ASSERT_EQ(cds().fieldByName(QStringLiteral("NUMERO")).asInteger(), 2);
    EXPECT_FALSE(clica(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Tabela de Parâmetros em uso pela(s) empresa(s): 1. Exclusão não permitida.")});
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABPARAMETROS")).toInt(), 2);

    // A table no company uses goes after the question.
    cds().first();
    prompter->answerConfirm(true);
    EXPECT_TRUE(clica(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Excluir Este Registro ?")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABPARAMETROS where NUMERO = 1")).toInt(), 0);
}

TEST_F(TelaTabPar, FecharClosesTheSharedDataset)
{
    tabela(1, "1412,00");
    abre();
    tela->BTFec->click();
    EXPECT_FALSE(cds().active());
    EXPECT_EQ(tela->result(), int(mrCancel));
}

} // namespace
