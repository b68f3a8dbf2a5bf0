// The vacation-pay credit of the demo client's December: the receipts paid in the
// month, who is paid, and the generic CNAB 240-style file for Itaú.
#include "banking/CreditoFerias.h"
#include "CreditoDemoFixture.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using test::leArquivo;

namespace {

class CreditoFeriasDemo : public test::ModuloDados {
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo_folha"));
        exec(QStringLiteral("UPDATE BANCOS SET ARQUIVO = 5 WHERE CODIGO = '341'"));
        // PATRÍCIA GOMES (the demo's December vacation) banks at Itaú.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '341', AGESAL = '3310', DVAGESAL = '2', "
                            "CTASAL = '0991234', DIGCTA = 'x' WHERE CODIGO = 12 AND EMP = 1"));
        // PEDRO HENRIQUE ALVES: a vacation over two months, 1.000,00 net in December and 500,00 in January.
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, INIG02, FIMG02, DIAS02, "
                            "MESPER1, MESPER2, SITREC) VALUES (6, 1, '2026-12-22', '2026-12-31', 10, '2027-01-01', "
                            "'2027-01-10', 10, '122026', '012027', 2)"));
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (6, 1, '2026-12-22', '101', 20, 1000, 500)"));
        // CLÁUDIO MARCOS ROCHA: paid at Itaú but no account on record.
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '341' WHERE CODIGO = 9 AND EMP = 1"));
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, FIMG01, DIAS01, MESPER1, SITREC) "
                            "VALUES (9, 1, '2026-12-10', '2026-12-19', 10, '122026', 2)"));
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01) "
                            "VALUES (9, 1, '2026-12-10', '101', 10, 700)"));
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    PedidoCreditoFerias pedido()
    {
        PedidoCreditoFerias p;
        p.empresa = 1;
        p.banco = QStringLiteral("341");
        p.mesAno = QStringLiteral("122026");
        p.lote = 7;
        p.dataCredito = QDate(2026, 12, 18);
        p.pasta = pasta.path();
        p.arquivo = NomeArquivoFerias(p.mesAno, QStringLiteral("ITAÚ UNIBANCO S.A."));
        p.linhas = CarregaCreditoFerias(con(), 1, p.mesAno);
        return p;
    }
    static RemessaCNAB240::Relogio relogio()
    {
        return [] { return QDateTime(QDate(2026, 12, 16), QTime(17, 40, 5)); };
    }
};

TEST_F(CreditoFeriasDemo, TheMonthsReceiptsWithTheWholeNetAndNobodyPaidAtFirst)
{
    const auto linhas = CarregaCreditoFerias(con(), 1, QStringLiteral("122026"));
    ASSERT_EQ(linhas.size(), 3u);
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3 %4").arg(l.f.nome, l.f.banco, l.f.liquido.toBrazilian(2)).arg(l.pagar);
    EXPECT_EQ(r, (QStringList{QStringLiteral("CLÁUDIO MARCOS ROCHA 341 700,00 1"),
                              QStringLiteral("PATRÍCIA GOMES DE ALMEIDA 341 2.428,67 1"),
                              QStringLiteral("PEDRO HENRIQUE ALVES 341 1.500,00 1")}));
    EXPECT_TRUE(CarregaCreditoFerias(con(), 2, QStringLiteral("122026")).empty());
    EXPECT_EQ(AlternaPagar(PagarNao), PagarSim);
    EXPECT_EQ(AlternaPagar(PagarSim), PagarNao);
    EXPECT_EQ(NomeArquivoFerias(QStringLiteral("042026")), QStringLiteral("FERIAS_042026.TXT"));
}

TEST_F(CreditoFeriasDemo, TheGenericFileMatchesItsGoldenCopyAndLeavesOutWhoHasNoAccount)
{
    PedidoCreditoFerias p = pedido();
    for (auto &l : p.linhas)
        l.pagar = PagarSim;
    const ResultadoCredito r = GravaCreditoFerias(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.deixados, QStringList{QStringLiteral("CLÁUDIO MARCOS ROCHA sem nr de conta ou agência corrija")});
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(r.total, *Currency::parseBrazilian(QStringLiteral("3928,67")));
    EXPECT_EQ(r.caminho, pasta.path() + QStringLiteral("/FERIAS_ITAÚ UNIBANCO S.A.122026.TXT"));

    const QByteArray gerado = leArquivo(r.caminho);
    test::comparaComGolden(gerado, QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("ferias_generico_itau.rem"));
    const QList<QByteArray> l = gerado.split('\n');
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].mid(3, 4), QByteArray("0000"));   // the file header's batch field
    EXPECT_EQ(l[1].mid(7, 2), QByteArray("1C"));     // a credit batch
    for (int i : {1, 2, 3})
        EXPECT_EQ(l[i].mid(3, 4), QByteArray("0001")) << "the file's one batch, not the typed 7 (FEBRABAN G002)";
    EXPECT_EQ(l[2].mid(8, 5), QByteArray("00003"));  // the first detail is number 3
    EXPECT_EQ(l[3].mid(8, 5), QByteArray("00004"));
    EXPECT_EQ(l[2].mid(121, 13), QByteArray("0000000242867"));
    EXPECT_EQ(l[4].mid(23, 6), QByteArray("000005"));  // rows + 3
}

TEST_F(CreditoFeriasDemo, NobodyToPayOrAFaultyRowWritesNothing)
{
    PedidoCreditoFerias p = pedido();
    ResultadoCredito r = GravaCreditoFerias(con(), p, relogio());
    EXPECT_EQ(r.falhas, QStringList{TextoNenhumDeposito});

    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CTASAL = '0991-234' WHERE CODIGO = 12 AND EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET AGESAL = '33A0' WHERE CODIGO = 6 AND EMP = 1"));
    p = pedido();
    for (auto &l : p.linhas)
        l.pagar = PagarSim;
    r = GravaCreditoFerias(con(), p, relogio());
    EXPECT_FALSE(r.gravado);
    ASSERT_EQ(r.falhas.size(), 2) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.falhas[0].startsWith(QStringLiteral("PATRÍCIA GOMES DE ALMEIDA - Conta"))) << r.falhas[0].toStdString();
    EXPECT_TRUE(r.falhas[1].startsWith(QStringLiteral("PEDRO HENRIQUE ALVES - Agência")))
        << r.falhas[1].toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // A bank of its own layout other than HSBC writes nothing.
    p.banco = QStringLiteral("001");
    r = GravaCreditoFerias(con(), p, relogio());
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.falhas.isEmpty());
}

// HSBC (its own layout, PADRAO 0): HSBC's CNAB 240 records with the batch typed as the
// records' batch number, the chosen month in segment A and the registry's address.
TEST_F(CreditoFeriasDemo, TheHsbcFormMatchesItsGoldenCopy)
{
    exec(QStringLiteral("INSERT INTO BANCOS (CODIGO, DESCRICAO, LAYOUT, PADRAO, ARQUIVO, TIPOSERV, FORMALAN) "
                        "VALUES ('399', 'HSBC BANK BRASIL S.A.', '020', 0, 4, '30', '01')"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '399' WHERE CODIGO IN (6, 12) AND EMP = 1"));
    exec(QStringLiteral("UPDATE EMPRESA SET CODPGSAL = '4521' WHERE CODIGO = 1"));
    PedidoCreditoFerias p = pedido();
    p.banco = QStringLiteral("399");
    p.arquivo = NomeArquivoFerias(p.mesAno, QStringLiteral("HSBC BANK BRASIL S.A."));
    for (auto &l : p.linhas)
        l.pagar = PagarSim;
    const ResultadoCredito r = GravaCreditoFerias(con(), p, relogio());
    ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 2);
    const QByteArray gerado = leArquivo(r.caminho);
    test::comparaComGolden(gerado, QStringLiteral(ZUZAZ_GOLDEN_DIR), QStringLiteral("ferias_hsbc.rem"));
    const QList<QByteArray> l = gerado.split('\n');
    ASSERT_EQ(l.size(), 8);  // two headers, A and B for two people, the trailer
    EXPECT_EQ(l[1].mid(3, 4), QByteArray("0007"));         // the batch typed
    EXPECT_EQ(l[2].mid(83, 6), QByteArray("122026"));      // the chosen month
    EXPECT_EQ(l[6].mid(23, 6), QByteArray("000005"));      // rows + 3
}

} // namespace

#include "banking/screens/CredFerias.h"
#include "banking/screens/PrintCredFer.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

TEST_F(CreditoFeriasDemo, TheScreenListsTheMonthPaysTheChosenRowsAndWritesTheFile)
{
    TFR_CredFerias tela(&con(), 1, QStringLiteral("112026"), nullptr);
    tela.resize(1366, 740);
    tela.show();
    EXPECT_EQ(tela.CbMes->currentText(), QStringLiteral("Dezembro"));  // the month after November
    tela.SpinAno->setValue(2026);
    tela.BitBtn4Click();
    ASSERT_EQ(tela.CDS_ArqBco->recordCount(), 3);
    EXPECT_EQ(tela.EdArquivo->text(), QStringLiteral("FERIAS_122026.TXT"));
    EXPECT_TRUE(tela.BitBtn3->isVisibleTo(&tela));

    tela.CbBanco->setCurrentIndex(tela.CbBanco->findData(QStringLiteral("341")));
    tela.BitBtn3Click();
    EXPECT_TRUE(tela.BitBtn2->isVisibleTo(&tela));
    tela.EdPasta->setText(pasta.path());
    for (tela.CDS_ArqBco->first(); !tela.CDS_ArqBco->eof(); tela.CDS_ArqBco->next())
        if (tela.CDS_ArqBco->fieldByName(QStringLiteral("MATFUN")).asInteger() == 12)
            tela.DBGrid3DblClick();
    tela.CDS_ArqBco->first();
    const QString pastaGrab = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pastaGrab.isEmpty())
        tela.grab().save(pastaGrab + QStringLiteral("/credferias.png"));

    tela.BitBtn2Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages()[0], QStringLiteral("Arquivo gerado com sucesso na pasta ") + pasta.path() +
                                           QStringLiteral(" Com o nome.: FERIAS_ITAÚ UNIBANCO S.A.122026.TXT"));
    const QList<QByteArray> l = leArquivo(pasta.path() + QStringLiteral("/FERIAS_ITAÚ UNIBANCO S.A.122026.TXT")).split('\n');
    ASSERT_EQ(l.size(), 5);  // PATRÍCIA GOMES alone
    EXPECT_EQ(l[2].mid(43, 14), QByteArray("PATR\xcd" "CIA GOMES"));
}

// "Imprimir" after "Validar": the chosen bank's rows, paid or not, with the month in the
// title and their total. With ZUZAZ_GRAB_DIR set the printout is also written as a PDF.
TEST_F(CreditoFeriasDemo, ThePrintListsTheChosenBanksRowsWithTheirTotal)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET BCOSAL = '237' WHERE CODIGO = 6 AND EMP = 1"));
    TFR_CredFerias tela(&con(), 1, QStringLiteral("112026"), nullptr);
    tela.show();
    tela.SpinAno->setValue(2026);
    tela.BitBtn4Click();
    tela.CbBanco->setCurrentIndex(tela.CbBanco->findData(QStringLiteral("341")));
    tela.BitBtn3Click();
    tela.BitBtn5Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(tela.ultimaImpressao(), nullptr);
    const report::PreparedReport &r = *tela.ultimaImpressao();
    ASSERT_EQ(r.pageCount(), 1);
    const QString texto = r.pageTexts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(texto.contains(QStringLiteral("BANCO - 341 - ITAÚ UNIBANCO S.A. Mês - 12/2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE FÉRIAS  PARA CREDITO EM CONTA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CLÁUDIO MARCOS ROCHA")));      // unpaid rows are listed too
    EXPECT_TRUE(texto.contains(QStringLiteral("0991234-x")));                 // account and check digit
    EXPECT_FALSE(texto.contains(QStringLiteral("PEDRO HENRIQUE ALVES")));     // another bank
    EXPECT_EQ(r.bandTexts(1, report::btSummary).join(QLatin1Char('|')), QStringLiteral("TOTAL|3.128,67"));

    const QString pastaGrab = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pastaGrab.isEmpty()) {
        ClientDataSet empresa(QStringLiteral("EmpresaPdf"));
        empresa.setConnection(&con());
        empresa.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = 1"));
        empresa.open();
        TFR_PrintCredFer form(tela.CDS_ArqBco, &empresa);
        form.RLLabel1->setCaption(TituloCreditoFerias(QStringLiteral("341"), tela.CbBanco->currentText(), tela.mesAno()));
        form.RLReport1->saveToFile(pastaGrab + QStringLiteral("/print_credfer.pdf"));
    }
}

} // namespace
