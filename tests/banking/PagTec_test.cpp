#include "banking/screens/PagTec.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

Currency R(const char *v)
{
    return *Currency::parse(QString::fromLatin1(v));
}

class PagTecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = sessao();
        sessao().CodEmpresa = 1;
        sessao().NumTabParametros = 1;
        auto &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, MAXINSS, FAIXA1IRRF, FAIXA2IRRFF, FAIXA3IRRFF, "
                                 "FAIXA4IRRFF, ALQ1IRRF, ALQ2IRRF, ALQ3IRRF, ALQ4IRRF, ALQ5IRRF, DEDUC1IRRF, DEDUC2IRRF, "
                                 "DEDUC3IRRF, DEDUC4IRRF, DEDUC5IRRF, MAXIRRF, FAIXA4IRRFI, FAIXA5IRRF, AUX_CRECHE, "
                                 "VLALIMENT, PERCENALIMENT) VALUES (1, 908.85, 2259.20, 2826.65, "
                                 "3751.05, 4664.68, 0, 7.5, 15, 22.5, 27.5, 0, 169.44, 381.44, 662.77, 896, 10, "
                                 "3751.06, 4664.69, 0, 0, 0)"));
        terceiros.setConnection(&c);
        terceiros.setCommandText(QStringLiteral("select * from TERCEIROS"));
        terceiros.setUpdateTable(QStringLiteral("TERCEIROS"));
        terceiros.setKeyFields(QStringLiteral("CODIGO"));
        tela = std::make_unique<TFR_PagTec>(&c, &terceiros);
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        sessao() = anterior;
    }

    Sessao anterior;
    test::TestDatabase db;
    test::ScopedPrompter prompts;
    ClientDataSet terceiros{QStringLiteral("TerceiosCDS")};
    std::unique_ptr<TFR_PagTec> tela;
};

// The receipts' year is the processing month's, not the clock's: January 2027 opens on 2027.
TEST_F(PagTecTest, OpensOnTheProcessingMonthsYear)
{
    for (const auto &[mesAno, ano] : {std::pair{"122026", 2026}, std::pair{"012027", 2027}}) {
        SCOPED_TRACE(mesAno);
        sessao().MesAno = QString::fromLatin1(mesAno);
        TFR_PagTec outra(&db.connection(), &terceiros);
        outra.show();
        EXPECT_EQ(outra.SEAno->value(), ano);
    }
}

TEST_F(PagTecTest, NewProviderAndReceiptWithTheInssCeiling)
{
    // A new provider starts with CBO 225125; saving a person copies the CPF into the CNPJ.
    CadastroPadrao &cad = tela->BarraTerceiros->cadastro();
    ASSERT_TRUE(cad.run(CadastroPadrao::Novo));
    EXPECT_EQ(terceiros.fieldByName(QStringLiteral("CODCBO")).asString(), QStringLiteral("225125"));
    terceiros.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOSE PINTOR"));
    terceiros.fieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("52998224725"));
    terceiros.fieldByName(QStringLiteral("INSS")).setAsCurrency(R("11"));
    terceiros.fieldByName(QStringLiteral("ISS")).setAsCurrency(R("5"));
    terceiros.fieldByName(QStringLiteral("SERVICO")).setAsString(QStringLiteral("PINTURA"));
    ASSERT_TRUE(cad.run(CadastroPadrao::Salvar));
    EXPECT_EQ(db.connection().execute(QStringLiteral("SELECT CNPJ FROM TERCEIROS")).rows[0][0].toString(),
              QStringLiteral("52998224725"));

    // A second provider with the same CPF is told about it.
    ASSERT_TRUE(cad.run(CadastroPadrao::Novo));
    tela->EdCPF->setText(QStringLiteral("52998224725"));
    tela->EdCPFExit();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("CPF Já Cadastrado"));
    cad.run(CadastroPadrao::Cancelar);
    terceiros.first();

    // A receipt of December: the provider chosen in the look-up, INSS capped, IRRF on leaving INSS.
    tela->SEAno->setValue(2026);
    tela->RGMes->setCurrentIndex(11);
    tela->RGMesClick();
    prompts->answerModal([](QObject *) { return int(mrOk); });
    ASSERT_TRUE(tela->BarraRecibos->cadastro().run(CadastroPadrao::Novo));
    ClientDataSet &rec = *tela->TerceirosFinCDS;
    EXPECT_EQ(rec.fieldByName(QStringLiteral("SERVICO")).asString(), QStringLiteral("PINTURA"));
    EXPECT_EQ(rec.fieldByName(QStringLiteral("MESANO")).asString(), QStringLiteral("122026"));
    rec.fieldByName(QStringLiteral("VL_BRUTO")).setAsCurrency(R("10000"));
    tela->EdBrutoExit();
    EXPECT_EQ(rec.fieldByName(QStringLiteral("INSS_VALOR")).asCurrency(), R("908.85"));
    EXPECT_EQ(rec.fieldByName(QStringLiteral("ISS_VALOR")).asCurrency(), R("500"));
    tela->EdInssExit();
    EXPECT_EQ(rec.fieldByName(QStringLiteral("IR_VALOR")).asCurrency(), R("1604.07"));
    ASSERT_TRUE(tela->BarraRecibos->cadastro().run(CadastroPadrao::Salvar));
    const auto r = db.connection().execute(
        QStringLiteral("SELECT EMPRESA, VL_DESCTO, VL_LIQUIDO FROM TERCEIROS_FIN WHERE MESANO = '122026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), R("3012.92"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), R("6987.08"));
}

// The screen opens on the receipts: a clerk closes it from there with "Fechar", as from
// the providers' tab, and the providers' list is closed with it.
TEST_F(PagTecTest, BothTabsCloseTheScreen)
{
    ASSERT_EQ(tela->PageControl1->currentWidget(), tela->TabRecibos);
    EXPECT_TRUE(tela->BTFecharRecibos->isVisible());
    EXPECT_EQ(tela->BTFecharRecibos->text(), QStringLiteral("Fechar"));
    ASSERT_TRUE(terceiros.active());
    tela->BTFecharRecibos->click();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), 2);
    EXPECT_FALSE(terceiros.active());
}

} // namespace
