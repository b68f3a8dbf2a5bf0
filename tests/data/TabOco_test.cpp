#include "app/ShellFixture.h"
#include "app/Menu.h"
#include "data/screens/TabOco.h"
#include "employees/screens/TabEsocial.h"
#include "esocial/ESocialDM.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class Ocorrencias : public test::ShellFixture {
protected:
    std::unique_ptr<TDM_ESocial> esocial;
    std::unique_ptr<TFR_TabOco> tela;

    void SetUp() override
    {
        ShellFixture::SetUp();
        esocial = std::make_unique<TDM_ESocial>(*dados);
        DM_ESocial = esocial.get();
        demo();
    }
    void TearDown() override
    {
        tela.reset();
        DM_ESocial = nullptr;
        esocial.reset();
        ShellFixture::TearDown();
    }
    void abre()
    {
        tela = std::make_unique<TFR_TabOco>();
        tela->FormShow();
    }
    ClientDataSet &oco() { return *DMDados->CDS_TabOco; }
    void vaiPara(int codigo) { ASSERT_TRUE(oco().locate(QStringLiteral("CODIGO"), {codigo})) << codigo; }
    QVariant coluna(const QString &col, int codigo)
    {
        return scalar(QStringLiteral("select %1 from TABOCO where CODIGO = ?").arg(col), {codigo});
    }
};

TEST_F(Ocorrencias, TheMenuEntriesOpenTheTableScreens)
{
    registraTelasShell();
    for (const char *tela : {"TFR_TabOco", "TFR_TabRde", "TFR_TabRubricas"})
        EXPECT_TRUE(isScreenRegistered(QString::fromLatin1(tela))) << tela;
}

TEST_F(Ocorrencias, ShowsTheRowsOfTheQueryTheSharedDatasetLastReceived)
{
    const int todas = scalar(QStringLiteral("select count(*) from TABOCO")).toInt();
    abre();
    EXPECT_EQ(oco().recordCount(), todas);
    tela->BTFecharClick();
    EXPECT_EQ(tela->result(), 2);
    EXPECT_FALSE(oco().active());

    // A search of the occurrence look-up left its query behind.
    oco().setCommandText(QStringLiteral("SELECT * FROM TABOCO WHERE CODIGO > 100"));
    abre();
    EXPECT_EQ(oco().recordCount(), scalar(QStringLiteral("select count(*) from TABOCO where CODIGO > 100")).toInt());
    EXPECT_LT(oco().recordCount(), todas);
}

TEST_F(Ocorrencias, SaveAndCancelShowOnlyWhileARowIsEdited)
{
    abre();
    tela->show();
    EXPECT_FALSE(tela->BTSalvar->isVisible());
    EXPECT_FALSE(tela->BTCancelar->isVisible());
    vaiPara(2);
    tela->DBGrid1DblClick();
    EXPECT_EQ(oco().state(), DataSetState::Edit);
    EXPECT_TRUE(tela->BTSalvar->isVisible());
    EXPECT_TRUE(tela->BTCancelar->isVisible());
    tela->BTCancelarClick();
    EXPECT_FALSE(tela->BTSalvar->isVisible());
    tela->hide();
}

TEST_F(Ocorrencias, ChoosingAWithdrawalCodeEditsTheRowAndSaveWritesIt)
{
    abre();
    vaiPara(1);
    EXPECT_TRUE(coluna(QStringLiteral("CODSAQUE"), 1).isNull());
    tela->CBCodSaque->setKeyValue(QStringLiteral("23"));
    EXPECT_EQ(oco().state(), DataSetState::Edit);
    EXPECT_EQ(oco().fieldByName(QStringLiteral("CODSAQUE")).asString().trimmed(), QStringLiteral("23"));
    tela->CBCodEs->setKeyValue(QStringLiteral("33"));
    tela->BTSalvarClick();
    EXPECT_EQ(oco().state(), DataSetState::Browse);
    EXPECT_EQ(coluna(QStringLiteral("CODSAQUE"), 1).toString(), QStringLiteral("23"));
    EXPECT_EQ(coluna(QStringLiteral("COD_ES"), 1).toString(), QStringLiteral("33"));
    // Nothing else of the row changes.
    EXPECT_EQ(coluna(QStringLiteral("CODSEFIP"), 1).toString(), QStringLiteral("H"));
}

TEST_F(Ocorrencias, ThePickersChoiceSetsTheEsocialReasonOnlyWhenSelected)
{
    abre();
    vaiPara(2);
    tela->DBGrid1DblClick();
    // Left with "Fechar" after moving to another reason.
    prompter->answerModal([](QObject *) {
        DM_ESocial->TB19_CDS->locate(QStringLiteral("TB19_COD"), {QStringLiteral("33")});
        return 2;
    });
    tela->BTPesqEsClick();
    EXPECT_EQ(oco().fieldByName(QStringLiteral("COD_ES")).asString(), QStringLiteral("02"));
    EXPECT_EQ(DM_ESocial->Incid_CDS->paramByName(QStringLiteral("wid")).value().toString(), QStringLiteral("0"));

    // The picker opens on the termination reasons; the user picks one of them.
    registraTelasShell();
    prompter->answerModal([](QObject *form) {
        auto *picker = qobject_cast<TFR_TabEsocial *>(form);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 2;
        picker->FormShow();
        EXPECT_EQ(picker->RGTabelas->itemIndex(), 14);
        EXPECT_TRUE(picker->PageControl1->isTabVisible(14));
        EXPECT_EQ(picker->PageControl1->tabText(14), QStringLiteral("19"));
        picker->Edit1->setText(QStringLiteral("acordo"));
        EXPECT_EQ(DM_ESocial->TB19_CDS->recordCount(), 1);
        picker->BTSelClick();
        return picker->result();
    });
    tela->BTPesqEsClick();
    EXPECT_EQ(oco().fieldByName(QStringLiteral("COD_ES")).asString(), QStringLiteral("33"));
    tela->BTSalvarClick();
    EXPECT_EQ(coluna(QStringLiteral("COD_ES"), 2).toString(), QStringLiteral("33"));
}

TEST_F(Ocorrencias, PickingWithoutEditingPutsTheRowInEditAndKeepsTheChoice)
{
    abre();
    vaiPara(2);
    prompter->answerModal([](QObject *) {
        DM_ESocial->TB19_CDS->locate(QStringLiteral("TB19_COD"), {QStringLiteral("33")});
        return 1;
    });
    EXPECT_TRUE(guarded([&] { tela->BTPesqEsClick(); }));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(oco().state(), DataSetState::Edit);
    EXPECT_EQ(oco().fieldByName(QStringLiteral("COD_ES")).asString(), QStringLiteral("33"));
    EXPECT_EQ(coluna(QStringLiteral("COD_ES"), 2).toString(), QStringLiteral("02")) << "saved only by Salvar";
    tela->BTSalvarClick();
    EXPECT_EQ(oco().state(), DataSetState::Browse);
    EXPECT_EQ(coluna(QStringLiteral("COD_ES"), 2).toString(), QStringLiteral("33"));
}

TEST_F(Ocorrencias, ARowTheDatabaseRefusesIsNotSilent)
{
    abre();
    vaiPara(2);
    tela->DBGrid1DblClick();
    oco().fieldByName(QStringLiteral("COD_ES")).setAsString(QStringLiteral("44"));
    // The database refuses the value: the user hears of it and nothing is written.
    exec(QStringLiteral("ALTER TABLE TABOCO ADD CONSTRAINT CHK_TABOCO_COD_ES CHECK (COD_ES <> '44')"));
    EXPECT_FALSE(guarded([&] { tela->BTSalvarClick(); }));
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(coluna(QStringLiteral("COD_ES"), 2).toString(), QStringLiteral("02"));
}

} // namespace
