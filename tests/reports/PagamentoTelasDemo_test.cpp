// The report centre's payment tabs used on the demo December as a clerk would: a batch
// confirmed as paid from the screen, its bank document, the post-closing tab. With
// ZUZAZ_GRAB_DIR set, each tab is written there as a picture of the 1366x768 screen.
#include "RelatoriosDezembroDemo.h"

#include "data/Dados1.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/PagamentoFolha.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazPagamento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class PagamentoTelasDemo : public RelatoriosDezembroDemo {
protected:
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TDadosTerc> terc;

    void SetUp() override
    {
        RelatoriosDezembroDemo::SetUp();
        if (HasFatalFailure())
            return;
        dados1 = std::make_unique<TDMdados1>(*dados);
        terc = std::make_unique<TDadosTerc>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        DadosTerc = terc.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        sessao().MesAno = Mes;
        prompter->clear();
    }
    void TearDown() override
    {
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DadosTerc = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        terc.reset();
        dados1.reset();
        RelatoriosDezembroDemo::TearDown();
    }
    void foto(QWidget &tela, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        tela.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    int contaStatus(int lote, int status)
    {
        return exec(QStringLiteral("SELECT count(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"
                                   " AND STATUS = ?"),
                    {Mes, lote, status})
            .rows[0][0]
            .toInt();
    }
};

TEST_F(PagamentoTelasDemo, BatchConfirmedFromTheScreenThenItsDocumentAndThePostClosingTab)
{
    TFR_RelZuzaz tela;
    tela.resize(1366, 768);
    tela.show();
    auto *pag = tela.findChild<PagamentoRelZuzaz *>();
    ASSERT_NE(pag, nullptr);
    const int dezembro = tela.DBLookupComboBox3->findText(QStringLiteral("DEZEMBRO"), Qt::MatchStartsWith);
    ASSERT_GE(dezembro, 0);
    tela.DBLookupComboBox3->setCurrentIndex(dezembro);
    emit tela.DBLookupComboBox3->activated(dezembro);
    ASSERT_TRUE(relat->CDS_Zuzaz->active());
    ASSERT_FALSE(relat->CDS_ResLotes->isEmpty());

    // the first batch of the summary, every row of it still to pay
    ClientDataSet &lotes = *relat->CDS_ResLotes;
    lotes.first();
    const int lote = int(lotes.fieldByName(QStringLiteral("LOTE")).asInteger());
    const int status = int(lotes.fieldByName(QStringLiteral("STATUS")).asInteger());
    const int linhas = int(lotes.fieldByName(QStringLiteral("WQTD")).asInteger());
    ASSERT_EQ(status, 2);
    ASSERT_GT(linhas, 0);
    EXPECT_TRUE(pag->BitBtn3->isVisibleTo(&tela));
    tela.PageControl2->setCurrentWidget(tela.PosFechamento);
    EXPECT_TRUE(pag->Remuneracoes->isVisibleTo(&tela));
    foto(tela, QStringLiteral("relzuzaz-pos-fechamento"));
    EXPECT_GT(dados->CDS_RdeGeral->recordCount(), 0);  // the current row's items

    pag->RGConf->setItemIndex(1);
    tela.DataPg->setDate(QDate(2026, 12, 30));
    prompter->answerConfirm(true);
    pag->BitBtn3->click();
    EXPECT_EQ(prompter->questions().value(0), TextoConfirmaPagamento);
    EXPECT_EQ(contaStatus(lote, 9), linhas);
    EXPECT_EQ(contaStatus(lote, 2), 0);
    EXPECT_EQ(exec(QStringLiteral("SELECT count(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"
                                  " AND DATALT = '2026-12-30'"),
                   {Mes, lote})
                  .rows[0][0]
                  .toInt(),
              linhas);
    EXPECT_EQ(dados->TOLV_LOG.connection()
                  .execute(QStringLiteral("SELECT count(*) FROM TAB_LOG WHERE NOMETABELA = 'FOLGERAL' AND TIPOMOV = 1"))
                  .rows[0][0]
                  .toInt(),
              linhas);
    // the paid batch hides the confirmation; a paid row hides the post-closing edits
    ASSERT_TRUE(lotes.locate(QStringLiteral("LOTE;STATUS"), {lote, 9}));
    EXPECT_FALSE(pag->BitBtn3->isVisibleTo(&tela));
    tela.PageControl2->setCurrentWidget(tela.RemDescontos);
    foto(tela, QStringLiteral("relzuzaz-normal-pago"));

    // the paid batch's bank document: a level-9 user completes it
    tela.PageControl1->setCurrentWidget(tela.DOC);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pag->DocLote->isVisibleTo(&tela));
    EXPECT_TRUE(pag->BitBtn12->isVisibleTo(&tela));
    ClientDataSet &doc = *relat->LotePag_CDS;
    EXPECT_EQ(doc.fieldByName(QStringLiteral("QUANT_ENV")).asInteger(), linhas);
    doc.fieldByName(QStringLiteral("QUANT_ACEITA")).setAsInteger(linhas - 1);
    foto(tela, QStringLiteral("relzuzaz-doc-credito"));
    pag->BitBtn12->click();
    EXPECT_FALSE(pag->BitBtn12->isVisibleTo(&tela));
    EXPECT_EQ(exec(QStringLiteral("SELECT QUANT_ACEITA FROM LOTE_DOCPAG WHERE EMPRESA = 1 AND MESANO = ? AND LOTE = ?"),
                   {Mes, lote})
                  .rows[0][0]
                  .toInt(),
              linhas - 1);
    tela.BTFecClick();
}

} // namespace
