// The terminations' bank credit ("Arq Banco"): marks, the deposit list and the file,
// written by the deposit-list remittance on the demo client's registry.
#include "RescisaoFixture.h"

#include "banking/RemessaDeposito.h"
#include "banking/screens/TelasBanking.h"
#include "events/CreditoRescisao.h"
#include "events/screens/TelasEvents.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "support/Golden.h"

#include <QTemporaryDir>

namespace zuzaz::test {
namespace {

TEST(MarcaCreditoRescisao, OnlyReleasedTerminationsAreMarkedOrSwitched)
{
    ScopedPrompter prompter;
    EXPECT_EQ(MarcaInicialCreditoRescisao(0), MarcaCreditoNao);
    EXPECT_EQ(MarcaInicialCreditoRescisao(1), MarcaCreditoSim);
    EXPECT_EQ(MarcaInicialCreditoRescisao(2), MarcaCreditoSim);
    EXPECT_EQ(AlternaMarcaCreditoRescisao(1, MarcaCreditoSim), MarcaCreditoNao);
    EXPECT_EQ(AlternaMarcaCreditoRescisao(1, MarcaCreditoNao), MarcaCreditoSim);
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(AlternaMarcaCreditoRescisao(0, MarcaCreditoNao), MarcaCreditoNao);
    EXPECT_EQ(prompter->messages(), QStringList{TextoRescisaoNaoLiberada});
    EXPECT_EQ(TituloListaCreditoRescisoes(QDate(2026, 12, 1), QDate(2026, 12, 31)),
              QStringLiteral("Rescisões Período..: 01/12/2026 a 31/12/2026"));
    EXPECT_EQ(DescricaoRemessaRescisoes.size(), 16);
}

class CreditoRescisaoDemo : public RescisaoFixture {
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        demo();
        sessao().MesAno = QStringLiteral("122026");
        exec(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 17 WHERE CODIGO = '237'"));
        // released: JOSÉ ROBERTO (2) and LUÍS FERNANDO (8); MARIA (1) not released; a
        // termination of the period in another company with the same code.
        rescisao(8, 1, 1, 1, QStringLiteral("122026"), 2, QDate(2026, 12, 10));
        rescisao(2, 1, 1, 1, QStringLiteral("122026"), 2, QDate(2026, 12, 11));
        rescisao(1, 1, 1, 0, QStringLiteral("122026"), 2, QDate(2026, 12, 12));
        rescisao(3, 1, 1, 1, QStringLiteral("112026"), 2, QDate(2026, 11, 30));  // out of the period
        liquido(8, "1204.30");
        liquido(2, "8912.47");
        liquido(1, "1500.00");
    }
    void liquido(int codigo, const char *valor)
    {
        exec(QStringLiteral("update rescisoes set liquido = ? where codigo = ? and empresa = 1"),
             {QVariant::fromValue(dinheiro(valor)), codigo});
    }
    std::vector<RescisaoCredito> lista()
    {
        return RescisoesParaCredito(conexao(), 1, QDate(2026, 12, 1), QDate(2026, 12, 31));
    }
    QStringList linhas(ClientDataSet &l)
    {
        QStringList r;
        for (l.first(); !l.eof(); l.next())
            r << QStringLiteral("%1 %2 %3 %4").arg(l.fieldByName(QStringLiteral("MATFUN")).asInteger())
                     .arg(l.fieldByName(QStringLiteral("BCOSAL")).asString().trimmed())
                     .arg(l.fieldByName(QStringLiteral("LIQUIDO")).asCurrency().toPlainText())
                     .arg(l.fieldByName(QStringLiteral("IMPRIM")).asString());
        return r;
    }
};

// Entering the tab every termination of the period is listed with its mark; "Banco" and
// "Gerar Arq." take only the released ones marked "Sim", by bank and name.
TEST_F(CreditoRescisaoDemo, DepositListTakesTheReleasedMarkedTerminations)
{
    auto r = lista();
    ASSERT_EQ(r.size(), 3u);  // by name: JOSÉ, LUÍS, MARIA
    EXPECT_EQ(r[0].codigo, 2);
    EXPECT_EQ(r[2].marca, MarcaCreditoNao);
    ClientDataSet &arq = *DMRelat->CDS_ArqBco;
    EXPECT_EQ(PreencheListaCreditoRescisoes(conexao(), 1, r, arq, false), 3);
    EXPECT_EQ(linhas(arq).size(), 3);
    r[2].marca = MarcaCreditoSim;  // marked by hand while not released: still left out
    EXPECT_EQ(PreencheListaCreditoRescisoes(conexao(), 1, r, arq, true), 2);
    EXPECT_EQ(linhas(arq), (QStringList{QStringLiteral("2 237 8912.47 S"), QStringLiteral("8 237 1204.30 S")}));
    r[1].marca = AlternaMarcaCreditoRescisao(r[1].status, r[1].marca);
    EXPECT_EQ(PreencheListaCreditoRescisoes(conexao(), 1, r, arq, true), 1);
}

// The file of the two released terminations through the deposit-list remittance, byte
// for byte the bank files' copy of a terminations remittance.
TEST_F(CreditoRescisaoDemo, FileMatchesTheTerminationsRemittanceGoldenCopy)
{
    ClientDataSet &arq = *DMRelat->CDS_ArqBco;
    ASSERT_EQ(PreencheListaCreditoRescisoes(conexao(), 1, lista(), arq, true), 2);
    const QString caminho =
        GravaArqBanco(conexao(), 1, arq, QStringLiteral("0003"), DescricaoRemessaRescisoes, QStringLiteral("237"),
                      pasta.path(), QDate(2026, 12, 30), [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15, 0)); });
    ASSERT_EQ(caminho, pasta.path() + QStringLiteral("/Rescisões0003.TXT"))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    comparaComGolden(f.readAll(), QStringLiteral(ZUZAZ_BANKING_GOLDEN_DIR), QStringLiteral("cnab240_deposito_rescisoes.rem"));
}

// The tab's buttons by name: "Banco" previews the list of the marked released
// terminations under the period's caption; "Gerar Arq." writes the same file. A
// termination the clerk unmarked stays out of both.
TEST_F(CreditoRescisaoDemo, TabActionsPrintAndWriteTheMarkedTerminations)
{
    registraTelasBanking();
    registraTelasEvents();
    QVariantMap a{{QStringLiteral("EMPRESA"), 1},
                  {QStringLiteral("DATAINI"), QDate(2026, 12, 1)},
                  {QStringLiteral("DATAFIM"), QDate(2026, 12, 31)},
                  {QStringLiteral("MARCAS"), QVariantMap{{QStringLiteral("8/1"), MarcaCreditoNao}}}};
    QString paginas;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            paginas = p->report().pageTexts(1).join(QLatin1Char('|'));
        return 2;
    });
    EXPECT_FALSE(runAction(QStringLiteral("RescisoesImprimeBanco"), nullptr, a).toStringList().isEmpty());
    EXPECT_TRUE(paginas.contains(QStringLiteral("Rescisões Período..: 01/12/2026 a 31/12/2026"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("JOSÉ ROBERTO DA SILVA"))) << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("LUÍS FERNANDO")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("MARIA DAS DORES")));

    a.insert(QStringLiteral("BANCO"), QStringLiteral("237"));
    a.insert(QStringLiteral("LOTE"), QStringLiteral("0004"));
    a.insert(QStringLiteral("PASTA"), pasta.path());
    a.insert(QStringLiteral("DATACREDITO"), QDate(2026, 12, 30));
    const QString caminho = runAction(QStringLiteral("RescisoesGeraArqBanco"), nullptr, a).toString();
    ASSERT_EQ(caminho, pasta.path() + QStringLiteral("/Rescisões0004.TXT"))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray arquivo = f.readAll();
    EXPECT_TRUE(arquivo.contains("JOSE ROBERTO") || arquivo.contains("JOS\xc9 ROBERTO"));
    EXPECT_GE(arquivo.count("0000000891247"), 1);  // the person and the batch total
    EXPECT_EQ(arquivo.count("0000000120430"), 0);
}

} // namespace
} // namespace zuzaz::test
