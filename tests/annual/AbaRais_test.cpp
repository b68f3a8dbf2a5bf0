#include "AnualFixture.h"

#include "annual/screens/AbaRais.h"
#include "annual/screens/AbaSindicalRais.h"
#include "platform/widgets/MaintenanceBar.h"
#include "annual/screens/DIRF.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "data/ItemMes.h"
#include "data/Sessao.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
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

// The panel under the grid follows the current row: the months' remuneration and
// overtime and the 13th-salary months are shown only; the contract salary and the two
// instalments are corrected by "Altera" and "Salva".
TEST_F(AbaRaisTest, ThePanelShowsTheRowsMonthsAndTakesTheThreeCorrections)
{
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    AbaRais &aba = *tela.TabRais;
    aba.BtnExecutarRAISClick();
    exec(QStringLiteral("UPDATE RAIS SET TOTMAR = 1234.5, EXTRA_MAR = 7, TOTDEZ = 3000, EXTRA_DEZ = 12, "
                        "ADIDEC = 1500, MESADI = '11', SEGDEC = 1500, PAGDEC = '12' WHERE EMPRESA = 1 AND CODIGO = 1"));
    ClientDataSet &rais = *dados->CDS_Rais;
    rais.refresh();
    ASSERT_TRUE(rais.locate(QStringLiteral("CODIGO"), {1}));
    const auto caixa = [&aba](const char *campo) {
        auto *e = aba.findChild<DBEdit *>(QStringLiteral("Ed") + QLatin1String(campo));
        EXPECT_NE(e, nullptr) << campo;
        return e;
    };
    const struct {
        const char *campo, *texto;
        bool editavel;
    } casos[] = {{"TOTMAR", "1.234,50", false}, {"EXTRA_MAR", "7", false}, {"TOTDEZ", "3.000,00", false},
                 {"EXTRA_DEZ", "12", false},    {"TOTJAN", "", false},     {"ADIDEC", "1.500,00", true},
                 {"MESADI", "11", false},       {"SEGDEC", "1.500,00", true}, {"PAGDEC", "12", false},
                 {"ULT_SAL", "", true}};
    for (const auto &c : casos) {
        DBEdit *e = caixa(c.campo);
        if (!e)
            continue;
        if (*c.texto)
            EXPECT_EQ(e->text(), QString::fromUtf8(c.texto)) << c.campo;
        EXPECT_EQ(e->dataReadOnly(), !c.editavel) << c.campo;
    }
    QStringList rotulos;
    for (QLabel *l : aba.findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *r : {"Jan Valor/Extras", "Dez Valor/Extras", "Dec I Valor/Mês", "Dec II Valor/Mês",
                          "Ultimo Salário", "Cod. Cont Associativa 2"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;

    aba.BTAlt->click();
    caixa("SEGDEC")->setText(QStringLiteral("1.600,00"));
    Q_EMIT caixa("SEGDEC")->textEdited(QStringLiteral("1.600,00"));
    ASSERT_TRUE(caixa("SEGDEC")->commit());
    EXPECT_EQ(rais.fieldByName(QStringLiteral("SEGDEC")).asCurrency(), Currency::fromInt(1600));
    EXPECT_EQ(rais.state(), DataSetState::Edit);
    caixa("MESADI")->setText(QStringLiteral("05"));  // shown only: never reaches the row
    Q_EMIT caixa("MESADI")->textEdited(QStringLiteral("05"));
    caixa("MESADI")->commit();
    EXPECT_EQ(rais.fieldByName(QStringLiteral("MESADI")).asString(), QStringLiteral("11"));
    aba.BTSal->click();
    EXPECT_EQ(rais.state(), DataSetState::Browse);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SEGDEC FROM RAIS WHERE EMPRESA = 1 AND CODIGO = 1"))),
              Currency::fromInt(1600));
    EXPECT_EQ(valor(QStringLiteral("SELECT MESADI FROM RAIS WHERE EMPRESA = 1 AND CODIGO = 1")).toString(),
              QStringLiteral("11"));
}

// The two "..." of the confederative pay items fill each its own box; "Fechar" on the
// search changes nothing.
TEST_F(AbaRaisTest, EachPayItemChooserFillsItsOwnBox)
{
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('547', 1, 'CONTRIB CONFEDERATIVA')"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('548', 1, 'CONTRIB ASSOCIATIVA')"));
    sessao().CodEmpresa = 1;
    TFR_DIRF tela;
    AbaRais &aba = *tela.TabRais;
    ScopedPrompter prompter;
    registerScreen(QStringLiteral("TFR_PesqRde"), [](QWidget *parent) -> QDialog * { return new QDialog(parent); });
    prompter->answerModal([this](QObject *) { return LocalizaRubrica(*dados, QStringLiteral("548")) ? 1 : 2; });
    aba.BitBtn6->click();
    prompter->answerModal([this](QObject *) { return LocalizaRubrica(*dados, QStringLiteral("547")) ? 1 : 2; });
    aba.BitBtn1->click();
    prompter->answerModal([](QObject *) { return 2; });  // closed with "Fechar"
    aba.BitBtn6->click();
    unregisterScreen(QStringLiteral("TFR_PesqRde"));
    EXPECT_EQ(aba.EdContAssociativa->text(), QStringLiteral("547-CONTRIB CONFEDERATIVA"));
    EXPECT_EQ(aba.EdContAssociativa2->text(), QStringLiteral("548-CONTRIB ASSOCIATIVA"));
}

// "..." beside "Gravar na Pasta": the dialog opens on the year's DIRF file of the folder;
// the folder of the file accepted becomes the folder; a cancel keeps it.
TEST_F(AbaRaisTest, TheFolderChooserTakesTheFolderOfTheFileAccepted)
{
    QTemporaryDir raiz;
    qputenv("VELMO_HOME", raiz.path().toUtf8());
    const auto anterior = TFR_DIRF::escolheArquivo;
    QString proposto;
    QString resposta = QDir(raiz.path()).filePath(QStringLiteral("SAIDA/DIRF2024.TXT"));
    TFR_DIRF::escolheArquivo = [&](QWidget *, const QString &arquivo) {
        proposto = arquivo;
        return resposta;
    };
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BitBtn3->click();
    EXPECT_EQ(proposto, QDir(raiz.path()).filePath(QStringLiteral("ZUZAZ/DIRF2024.TXT")));
    EXPECT_EQ(tela.EdPasta->text(), QDir(raiz.path()).filePath(QStringLiteral("SAIDA")) + QLatin1Char('/'));
    resposta.clear();
    tela.BitBtn3->click();
    EXPECT_EQ(tela.EdPasta->text(), QDir(raiz.path()).filePath(QStringLiteral("SAIDA")) + QLatin1Char('/'));
    TFR_DIRF::escolheArquivo = anterior;
    qunsetenv("VELMO_HOME");
}

} // namespace
} // namespace zuzaz::test
