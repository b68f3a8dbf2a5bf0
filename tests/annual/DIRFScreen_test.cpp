#include "AnualFixture.h"

#include "annual/screens/AbaInfComplementar.h"
#include "annual/screens/AbaRais.h"
#include "annual/screens/DIRF.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace zuzaz::test {
namespace {

class DIRFScreenTest : public AnualFixture {
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        AnualFixture::SetUp();
        DMDados = dados.get();
        anoExemplo();
    }
    void TearDown() override
    {
        DMDados = nullptr;
        AnualFixture::TearDown();
    }
};

// A beneficiary's row the database refuses: the clerk reads whose row and why, sees the
// rows written before it, and is not offered the file of a summary left unfinished.
TEST_F(DIRFScreenTest, ARefusedSummaryRowIsToldAndTheFileIsNotOffered)
{
    exec(QStringLiteral("ALTER TABLE RESUMO_ANUAL ADD CONSTRAINT CK_TESTE_RECUSA CHECK (CPF <> '22222222303')"));
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().value(0).startsWith(
        QStringLiteral("O resumo anual do funcionário 2 - BRUNO LIMA (CPF 22222222303) não foi gravado: ")))
        << qPrintable(prompter->messages().value(0));
    EXPECT_TRUE(tela.PageControl1->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BTGravaDIRF->isVisibleTo(&tela));
    EXPECT_EQ(dados->CDS_DIRF->recordCount(), 1);
}

TEST_F(DIRFScreenTest, ExecuteBuildsTheYearAndDirfChecksBeforeWriting)
{
    TFR_DIRF tela;
    EXPECT_EQ(tela.SpinEdit1->maximum(), QDate::currentDate().year() + 1);
    EXPECT_FALSE(tela.PageControl1->isVisibleTo(&tela));
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    EXPECT_TRUE(tela.PageControl1->isVisibleTo(&tela));
    EXPECT_TRUE(tela.BTGravaDIRF->isVisibleTo(&tela));
    ClientDataSet &dirf = *dados->CDS_DIRF;
    ASSERT_EQ(dirf.recordCount(), 2);
    EXPECT_EQ(dirf.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA SOUZA"));

    tela.pDblClick();  // ANA selected
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM RESUMO_ANUAL WHERE CPF = '11111111200'")).toInt(), 0);

    tela.BTGravaDIRFClick();
    EXPECT_EQ(prompter->messages().value(0),
              QStringLiteral("Informe o \"Identificador de retificadora\" para gerar o arquivo."));
    tela.RBRetificadora->setChecked(true);
    EXPECT_TRUE(tela.GBRecibo->isVisibleTo(&tela));
    tela.BTGravaDIRFClick();
    EXPECT_TRUE(prompter->messages().value(1).startsWith(QStringLiteral("Informe o \"Número do recibo\"")));
    tela.RBOriginal->setChecked(true);
    EXPECT_FALSE(tela.GBRecibo->isVisibleTo(&tela));

    // A base year without a layout writes nothing.
    const QString destino = pasta.path() + QStringLiteral("/");
    tela.EdPasta->setText(destino);
    tela.SpinEdit1->setValue(2015);
    tela.BTGravaDIRFClick();
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("DIRF2015.TXT")));
    EXPECT_EQ(prompter->messages().value(2), QStringLiteral("Não há leiaute da DIRF para o ano base 2015."));

    // A year typed other than the one opened is refused: its file would carry the
    // opened year's amounts.
    tela.SpinEdit1->setValue(2020);
    tela.BTGravaDIRFClick();
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("DIRF2020.TXT")));
    EXPECT_EQ(prompter->messages().value(3),
              QStringLiteral("O ano base 2020 é diferente do ano do resumo aberto (2024): clique em Executar com o ano "
                             "2020 antes de gravar; arquivo não gerado."));

    // The year opened and written are one: the file carries its selected rows.
    exec(QStringLiteral("UPDATE RESUMO_ANUAL SET ANO = '2020' WHERE EMPRESA = 1"));
    tela.BTExecClick();
    tela.BTGravaDIRFClick();
    EXPECT_EQ(prompter->messages().value(4), QStringLiteral("Arquivo DIRF gerado com sucesso na pasta: ") + destino);
    QFile f(destino + QStringLiteral("DIRF2020.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("BPFDEC|11111111200|ANA SOUZA"));
    EXPECT_FALSE(conteudo.contains("BPFDEC|22222222303"));
    EXPECT_EQ(tela.Linha_CDS->recordCount(), conteudo.count("\r\n"));
}

// The screen opens on the base year due in the processing month (the year before while
// its returns are being delivered), whatever the clock says, and offers the client's
// working folder on this machine; a folder that cannot be made is named as it really is.
TEST_F(DIRFScreenTest, OpensOnTheBaseYearDueAndThisMachinesFolder)
{
    QTemporaryDir velmo;
    qputenv("VELMO_HOME", velmo.path().toUtf8());
    const struct {
        const char *mesAno;
        int anoBase;
    } casos[] = {{"122026", 2026}, {"012027", 2026}, {"042027", 2026}, {"052027", 2027}, {"112025", 2025}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mesAno);
        sessao().MesAno = QString::fromLatin1(c.mesAno);
        TFR_DIRF tela;
        EXPECT_EQ(tela.SpinEdit1->value(), c.anoBase);
        EXPECT_EQ(tela.TabRais->SpinAnoRais->value(), c.anoBase);
        EXPECT_GE(tela.SpinEdit1->maximum(), c.anoBase + 1);
        EXPECT_EQ(tela.EdPasta->text(), QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ZUZAZ/")));
    }

    QFile ocupado(velmo.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    const QString impossivel = QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ocupado/DIRF"));
    TFR_DIRF tela;
    tela.EdPasta->setText(impossivel);
    tela.RBOriginal->setChecked(true);
    tela.BTGravaDIRFClick();
    prompter->answerConfirm(true);  // no confederative contribution code: go on
    tela.TabRais->BtGravaRAISClick();
    EXPECT_EQ(prompter->messages(),
              (QStringList{QStringLiteral("Não foi possivel criar o diretório ") + impossivel +
                               QStringLiteral(" para gravar o arquivo. Crie manualmente..."),
                           QStringLiteral("Não foi possivel criar o diretório ") + impossivel +
                               QStringLiteral(" para gravar o Arquivo Crie Manualmente...")}));
    qunsetenv("VELMO_HOME");
}

TEST_F(DIRFScreenTest, TheCurrentBeneficiaryShowsHisHistoryAndTerminations)
{
    TFR_DIRF tela;
    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    ClientDataSet &dirf = *dados->CDS_DIRF;
    EXPECT_EQ(dirf.fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Não"));
    EXPECT_EQ(tela.Zuzaz_CDS->recordCount(), 6);  // January to March, November and both 13th-salary months
    EXPECT_EQ(tela.RdeGeral_CDS->recordCount(), 4);
    EXPECT_EQ(tela.Resc_CDS->recordCount(), 0);

    ASSERT_TRUE(dirf.locate(QStringLiteral("CPF"), {QStringLiteral("22222222303")}));
    EXPECT_EQ(tela.Zuzaz_CDS->recordCount(), 1);
    EXPECT_EQ(tela.Resc_CDS->recordCount(), 1);
    EXPECT_EQ(tela.RdeRes_CDS->recordCount(), 7);
    EXPECT_EQ(tela.EdLimite->text(), QStringLiteral("3.333,33"));
}

// The "Analitico" tab holds the beneficiary's months and items and converts his 13th-salary
// advances into month 13; the "Inf. Complentar " tab writes each pay-item mark at once.
TEST_F(DIRFScreenTest, AnaliticoAndComplementaryTabs)
{
    folha(1, 2, QStringLiteral("112024"), QStringLiteral("2000"));
    item(1, 2, QStringLiteral("112024"), QStringLiteral("109"), QStringLiteral("1000"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES ('101', 1, 'SALARIO', 0)"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES ('109', 1, "
                        "'ADIANTAMENTO 13', 1)"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, IMPRIM) VALUES ('101', 2, 'OUTRA', 0)"));

    TFR_DIRF tela;
    QStringList abas;
    for (int i = 0; i < tela.PageControl1->count(); ++i)
        abas << tela.PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("DIRF"), QStringLiteral("Analitico"), QStringLiteral("Linhas"),
                                 QStringLiteral("RAIS"), QStringLiteral("Inf Sindical"),
                                 QStringLiteral("Inf. Complentar ")}));
    QWidget *analitico = tela.PageControl1->widget(1);
    EXPECT_TRUE(analitico->isAncestorOf(tela.DBGrid3));
    EXPECT_TRUE(analitico->isAncestorOf(tela.DBGrid7));
    EXPECT_TRUE(analitico->isAncestorOf(tela.BitBtn5));

    tela.SpinEdit1->setValue(2024);
    tela.BTExecClick();
    ClientDataSet &dirf = *dados->CDS_DIRF;

    // Ana's month 13 is there: refused, nothing written.
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(prompter->questions().value(0), QStringLiteral("Confirma Conversão "));
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Décimo Já Lançado"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 1 AND MESANO = '132024'")).toInt(), 3);

    // Bruno: "No" writes nothing; "Yes" creates his month 13 and shows it.
    ASSERT_TRUE(dirf.locate(QStringLiteral("CPF"), {QStringLiteral("22222222303")}));
    prompter->answerConfirm(false);
    tela.BitBtn5Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '132024'")).toInt(), 0);
    prompter->answerConfirm(true);
    tela.BitBtn5Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 2 AND MESANO = '132024'")).toInt(), 1);
    EXPECT_EQ(tela.Zuzaz_CDS->fieldByName(QStringLiteral("MESANO")).asString(), QStringLiteral("132024"));
    ASSERT_EQ(tela.RdeGeral_CDS->recordCount(), 1);
    EXPECT_EQ(tela.RdeGeral_CDS->fieldByName(QStringLiteral("CODRDE")).asString(), QStringLiteral("101"));
    // The item's description from the pay-item table (the item's own column is empty).
    EXPECT_EQ(tela.RdeGeral_CDS->fieldByName(QStringLiteral("NOMERDE")).asString(), QStringLiteral("SALARIO"));

    // The company's pay items with "Sim" for 0; a double click is in the database at once.
    AbaInfComplementar &inf = *tela.TabInfComplementar;
    ClientDataSet &rde = *inf.CDS_RdeMarca;
    ASSERT_EQ(rde.recordCount(), 2);
    rde.first();
    EXPECT_EQ(rde.fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Sim"));
    inf.DBGridRubricasDblClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM TABREMDESC WHERE CODIGO = '101' AND EMPRESA = 1")).toInt(), 1);
    EXPECT_EQ(rde.fieldByName(QStringLiteral("IMPRIM")).displayText(), QStringLiteral("Não"));
    rde.next();
    inf.DBGridRubricasDblClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM TABREMDESC WHERE CODIGO = '109' AND EMPRESA = 1")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT IMPRIM FROM TABREMDESC WHERE EMPRESA = 2")).toInt(), 0);

    if (const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !fotos.isEmpty()) {
        tela.resize(1366, 768);
        tela.show();
        for (int i : {0, 1, 5}) {
            tela.PageControl1->setCurrentIndex(i);
            EXPECT_TRUE(tela.grab().save(fotos + QStringLiteral("/TFR_DIRF_aba%1.png").arg(i)));
        }
    }
}

TEST_F(DIRFScreenTest, DirfBeforeExecuteAsksForTheYear)
{
    TFR_DIRF tela;
    tela.RBOriginal->setChecked(true);
    tela.EdPasta->setText(pasta.path() + QStringLiteral("/"));
    tela.BTGravaDIRFClick();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Escolha o ano e clique no botão executar antes de gravar"));
}

} // namespace
} // namespace zuzaz::test
