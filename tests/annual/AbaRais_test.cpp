#include "AnualFixture.h"

#include "annual/screens/AbaRais.h"
#include "annual/screens/AbaSindicalRais.h"
#include "platform/widgets/MaintenanceBar.h"
#include "annual/screens/DIRF.h"
#include "platform/dataset/ClientDataSet.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSpinBox>

namespace zuzaz::test {
namespace {

class AbaRaisTest : public AnualFixture {
protected:
    void SetUp() override
    {
        AnualFixture::SetUp();
        DMDados = dados.get();
        anoExemplo();
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO01) "
                            "VALUES ('001', 1, 1, 'AUXILIAR', 1800)"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET FUNCAO = '001', NIVSAL = 1"));
    }
    void TearDown() override
    {
        DMDados = nullptr;
        AnualFixture::TearDown();
    }
};

TEST_F(AbaRaisTest, ExecuteOffersTheBuildOfAYearWithoutRowsAndTheTabShowsThem)
{
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    AbaRais &aba = *tela.TabRais;
    EXPECT_EQ(aba.SpinAnoRais->value(), 2024);
    EXPECT_FALSE(aba.BtnExecutarRAIS->isHidden());

    aba.BtnExecutarRAISClick();
    ClientDataSet &rais = *dados->CDS_Rais;
    ASSERT_EQ(rais.recordCount(), 2);
    EXPECT_EQ(rais.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(rais.fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Não"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = '2024' AND EMPRESA = 1")).toInt(), 2);

    aba.preparaAno(QStringLiteral("2024"));
    EXPECT_TRUE(aba.BtnExecutarRAIS->isHidden());
}

// "Gravar": nothing marked writes nothing; a base year without its layout says so; the
// marked rows go to "RAIS" + the tab's year + ".DEC" in the screen's folder.
TEST_F(AbaRaisTest, WriteTheFileOfTheMarkedRows)
{
    QTemporaryDir pasta;
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    AbaRais &aba = *tela.TabRais;
    aba.BtnExecutarRAISClick();
    tela.EdPasta->setText(pasta.path());
    aba.EdContAssociativa->setText(QStringLiteral("512-CONTRIBUICAO"));

    aba.BtGravaRAISClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Nenhum funcionario marcado"));
    const QString arquivo = pasta.filePath(QStringLiteral("RAIS2024.DEC"));
    EXPECT_FALSE(QFile::exists(arquivo));

    exec(QStringLiteral("UPDATE RAIS SET IMPRIM = 0"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1990-01-01', NACIONALIDADE = '105'"));
    exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '13927581000153' WHERE CODIGO = 1"));
    aba.BtGravaRAISClick();
    EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("2024"))) << prompter->messages().last().toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));

    tela.SpinEdit1->setValue(2020);
    aba.SpinAnoRais->setValue(2024);
    aba.BtGravaRAISClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Arquivo RAIS gerado com sucesso na pasta: ") + pasta.path());
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(QFile(arquivo).size(), 5 * (584 + 2));  // two employees between the three other records
}

// " Todos " marks the company's rows with a PIS and a remuneration (another company's row
// of the year stays as it was); a double click switches one row; the employer's union
// contributions are kept for the company and the screen's base year.
TEST_F(AbaRaisTest, MarkingAndTheEmployerContributions)
{
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    AbaRais &aba = *tela.TabRais;
    aba.BtnExecutarRAISClick();
    exec(QStringLiteral("INSERT INTO RAIS (ANO, CODIGO, EMPRESA, IMPRIM, RENDTOT, NUMPIS) "
                        "VALUES ('2024', 1, 2, 1, 100, '12345678900')"));
    exec(QStringLiteral("UPDATE RAIS SET NUMPIS = '12345678900', RENDTOT = 100 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE RAIS SET RENDTOT = 0 WHERE EMPRESA = 1 AND CODIGO = (SELECT MAX(CODIGO) FROM RAIS "
                        "WHERE EMPRESA = 1)"));  // no remuneration: not marked

    aba.todosClick(true);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE EMPRESA = 1 AND IMPRIM = 0")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RAIS WHERE EMPRESA = 2")).toInt(), 1);
    dados->CDS_Rais->first();
    aba.DBGridRaisDblClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE EMPRESA = 1 AND IMPRIM = 0")).toInt(), 0);
    aba.todosClick(false);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE EMPRESA = 1 AND IMPRIM = 1")).toInt(), 2);

    AbaSindicalRais &sind = *tela.TabSindical;
    CadastroPadrao &cad = sind.Barra->cadastro();
    ASSERT_TRUE(cad.run(CadastroPadrao::Novo));
    sind.CDS_Sind_Rais->fieldByName(QStringLiteral("CNPJ_SINDPATRONAL")).setAsString(QStringLiteral("44555666000177"));
    sind.CDS_Sind_Rais->fieldByName(QStringLiteral("VALOR_SINDPATRONAL")).setAsCurrency(Currency::fromInt(350));
    ASSERT_TRUE(cad.run(CadastroPadrao::Salvar));
    const auto r = dados->TOLV.connection().execute(
        QStringLiteral("SELECT EMPRESA, ANOBASE, VALOR_SINDPATRONAL FROM RAIS_CONTSIND"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("2024"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][2]), Currency::fromInt(350));

    if (const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !fotos.isEmpty()) {
        tela.resize(1366, 768);
        tela.show();

        for (QWidget *aba : {static_cast<QWidget *>(tela.TabRais), static_cast<QWidget *>(tela.TabSindical)}) {
            tela.PageControl1->setCurrentWidget(aba);
            EXPECT_TRUE(tela.grab().save(fotos + QStringLiteral("/TFR_DIRF_") + aba->objectName() + QStringLiteral(".png")));
        }
    }
}

} // namespace
} // namespace zuzaz::test
