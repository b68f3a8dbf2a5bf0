// The employee's own pay-slip screen on the demo's released December: the login's employee
// and no other, a month without his row said plainly, the condensed first 13th instalment,
// and a second print equal to the first.
#include "CreditoDemoFixture.h"
#include "banking/screens/CCheque.h"
#include "banking/screens/TelasBanking.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/screens/TelasReports.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSpinBox>

using namespace zuzaz;
using test::CreditoDemo;

namespace {

class CChequeDemo : public CreditoDemo {
protected:
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        CreditoDemo::SetUp();
        if (HasFatalFailure())
            return;
        relat = std::make_unique<TDMRelat>(*dados);
        DMRelat = relat.get();
        DMDados = dados.get();
        registraTelasReports();
        registraTelasBanking();
        Sessao &s = sessao();
        s.CodUsuario = 1;  // the demo user whose sectors are all printed
        s.MatFunUsuario = 3;
    }
    void TearDown() override
    {
        DMRelat = nullptr;
        DMDados = nullptr;
        relat.reset();
        CreditoDemo::TearDown();
    }

    // Chooses the month on the radio as a click would.
    static void escolhe(TFR_CCheque &tela, int mes, int ano)
    {
        tela.SpinEdit1->setValue(ano);
        tela.GrupoMes->button(mes)->click();
    }
    // The preview's pages of one "Imprimir", each page's texts joined.
    QStringList imprime(TFR_CCheque &tela)
    {
        QStringList paginas;
        prompter->answerModal([&](QObject *form) {
            if (auto *p = qobject_cast<report::ReportPreview *>(form))
                for (int i = 1; i <= p->pageCount(); ++i)
                    paginas << p->report().pageTexts(i).join(QLatin1Char('|'));
            return int(mrCancel);
        });
        tela.BTImprimirClick();
        return paginas;
    }
    QString nome(int matfun)
    {
        return valor(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = 1"), {matfun})
            .toString()
            .trimmed();
    }
};

TEST_F(CChequeDemo, ShowsAndPrintsOnlyTheLoginsEmployee)
{
    std::unique_ptr<QDialog> aberta(createScreen(QStringLiteral("TFR_CCheque"), nullptr));
    auto *tela = qobject_cast<TFR_CCheque *>(aberta.get());
    ASSERT_NE(tela, nullptr) << "registered by name, as the login of a profile \"C\" user opens it";
    EXPECT_EQ(tela->SpinEdit1->value(), QDate::currentDate().year());

    escolhe(*tela, 12, 2026);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(relat->CDS_Zuzaz->recordCount(), 1);
    EXPECT_EQ(relat->CDS_Zuzaz->fieldByName(QStringLiteral("MATFUN")).asInteger(), 3);
    const int itens = valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE EMPRESA = 1 AND MATFUN = 3 AND "
                                           "MESANO = '122026' AND TIPORDE <> 9")).toInt();
    ASSERT_GT(itens, 0);
    EXPECT_EQ(relat->CDS_RdeGeral->recordCount(), itens);

    const QStringList primeira = imprime(*tela);
    ASSERT_EQ(primeira.size(), 1) << "one slip: his own";
    EXPECT_TRUE(primeira[0].contains(nome(3)));
    EXPECT_FALSE(primeira[0].contains(nome(4)));
    EXPECT_TRUE(primeira[0].contains(QString::fromUtf8(" Ref. ao Mês..: Dezembro/2026"))) << primeira[0].toStdString();
    EXPECT_EQ(imprime(*tela), primeira) << "a second print gives the same slip";

    // a month without his released row
    prompter->clear();
    escolhe(*tela, 11, 2026);
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Registro não localizado")});
    EXPECT_TRUE(imprime(*tela).isEmpty());

    // a login naming no employee never reaches anyone's slip
    prompter->clear();
    sessao().MatFunUsuario = 0;
    escolhe(*tela, 12, 2026);
    EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8("Registro não localizado")});

    tela->BTFecharClick();
    EXPECT_FALSE(relat->CDS_Zuzaz->active());
    EXPECT_EQ(tela->result(), int(QDialog::Accepted));
}

// The first 13th instalment of a company that condenses it: one earnings line "Décimo
// Terceiro Parcela I" with the sum of the earnings, then the deductions; the line is never
// stored, and printing again neither counts nor repeats it. Without the condensing every
// item prints.
TEST_F(CChequeDemo, TheFirstThirteenthInstalmentCondensedAndPrintedTwiceAlike)
{
    // his December released as the first instalment's run
    exec(QStringLiteral("UPDATE FOLGERAL SET MESANO = '142026' WHERE EMPRESA = 1 AND MATFUN = 3 AND MESANO = '122026'"));
    exec(QStringLiteral("UPDATE RDEGERAL SET MESANO = '142026' WHERE EMPRESA = 1 AND MATFUN = 3 AND MESANO = '122026'"));
    const Currency proventos = *Currency::fromVariant(valor(QStringLiteral(
        "SELECT SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = 1 AND MATFUN = 3 AND MESANO = '142026' AND CODRDE < '501'"
        " AND TIPORDE <> 9")));
    exec(QStringLiteral("UPDATE EMPRESA SET RESUMIR_DECI = 0 WHERE CODIGO = 1"));

    TFR_CCheque tela(relat->CDS_Zuzaz, relat->CDS_RdeGeral, dados->CDS_Carimbo);
    escolhe(tela, 14, 2026);
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('\n')).toStdString();
    const QStringList primeira = imprime(tela);
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_TRUE(primeira[0].contains(QString::fromUtf8("Décimo Terceiro Parcela I"))) << primeira[0].toStdString();
    EXPECT_TRUE(primeira[0].contains(proventos.toBrazilian()))
        << proventos.toBrazilian().toStdString() << " in " << primeira[0].toStdString();
    EXPECT_TRUE(primeira[0].contains(QString::fromUtf8(" Ref. ao Mês..: Dec. Parc I/2026")));
    EXPECT_EQ(imprime(tela), primeira);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEGERAL WHERE CODRDE = '109'")).toInt(), 0);
    EXPECT_EQ(relat->CDS_RdeGeral->locate(QStringLiteral("CODRDE"), {QStringLiteral("109")}), false)
        << "the summary line is gone from the loaded items after the print";

    exec(QStringLiteral("UPDATE EMPRESA SET RESUMIR_DECI = 1 WHERE CODIGO = 1"));
    const QStringList inteira = imprime(tela);
    ASSERT_EQ(inteira.size(), 1);
    EXPECT_FALSE(inteira[0].contains(QString::fromUtf8("Décimo Terceiro Parcela I")));
}

} // namespace
