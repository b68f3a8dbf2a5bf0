// The report centre's "C Cheque PDF" tab: the month's folder under PASTA_WEB, the list of
// employees who take their pay slip by e-mail, one PDF each with the payroll row marked and
// audited, the web registration made once, and the e-mail outcome read from the monitor.
#include "CentroRelatorio.h"

#include "../esocial/MonitorFixture.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/ContraChequeWeb.h"
#include "reports/screens/RelZuzaz.h"
#include "reports/screens/RelZuzazContraChequeWeb.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

#define S QStringLiteral

TEST(ContraChequeWebRegras, TheMonthFolderPutsTheYearBeforeTheMonth)
{
    EXPECT_EQ(PastaMesContraChequeWeb(S("C:\\wamp64\\www\\CCheque"), S("122026")),
              S("C:\\wamp64\\www\\CCheque\\2026\\12"));
    EXPECT_EQ(PastaMesContraChequeWeb(S("C:\\wamp64\\www\\CCheque\\"), S("142026")),
              S("C:\\wamp64\\www\\CCheque\\2026\\14"));
}

class ContraChequeWeb : public Centro {
protected:
    QTemporaryDir raiz;
    TestDatabase web{S("web")};
    std::unique_ptr<TFR_RelZuzaz> tela;
    ContraChequeWebRelZuzaz *aba = nullptr;

    void SetUp() override
    {
        Centro::SetUp();
        dados->CC_Web.setDatabase(web.path());
        dados->CC_Web.connect();
        exec(S("INSERT INTO PAR_SISTEMA (CODIGO, PAR_ID, PAR_NOME, PAR_TIPO, PAR_VLTEXTO) VALUES "
               "(19, 'PASTA_WEB', 'Pasta para Contra Cheque WEB', 'C', ?)"),
             {raiz.path()});
        // ANA, DIEGO and ELISA take their pay slip by e-mail; CARLA does not.
        exec(S("UPDATE FUNCIONARIOS SET CCHEQUE_EMAIL = 0, EMAIL = 'func' || CODIGO || '@mail.com' "
               "WHERE EMP = 1 AND CODIGO IN (1, 4, 5)"));
        exec(S("UPDATE FUNCIONARIOS SET CCHEQUE_EMAIL = 1 WHERE EMP = 1 AND CODIGO = 3"));
        exec(S("UPDATE FUNCIONARIOS SET CCHEQUE_EMAIL = 0 WHERE EMP = 2"));
        exec(S("UPDATE EMPRESA SET RESUMIR_DECI = 1"));
        dados->CDS_Empresa->open();
        dados->CDS_Empresa->locate(S("CODIGO"), {1});
        CarregaFolhaRelatorio(*relat, Mes);
        tela = std::make_unique<TFR_RelZuzaz>(modulos->dados2->CCPDF_CDS);
        aba = tela->findChild<ContraChequeWebRelZuzaz *>();
        ASSERT_NE(aba, nullptr);
    }
    void TearDown() override
    {
        tela.reset();
        Centro::TearDown();
    }
    ClientDataSet &lista() { return *modulos->dados2->CCPDF_CDS; }
    QList<qint64> listados()
    {
        QList<qint64> r;
        if (lista().active())
            for (lista().first(); !lista().eof(); lista().next())
                r << lista().fieldByName(S("MATFUN")).asInteger();
        return r;
    }
    QStringList marcas(const char *coluna)
    {
        QStringList r;
        for (const auto &l : exec(S("SELECT MATFUN, %1 FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? ORDER BY MATFUN")
                                      .arg(QLatin1String(coluna)),
                                  {Mes})
                                 .rows)
            r << l[0].toString() + QLatin1Char('=') + l[1].toString().trimmed();
        return r;
    }
    void prepara(int escolha)
    {
        QDir(raiz.path()).mkpath(S("2026/12"));
        aba->RadioGroup16->setItemIndex(escolha);
        aba->BitBtn39Click();
    }
};

TEST_F(ContraChequeWeb, ExecutarNeedsTheParameterAndTheMonthFolder)
{
    exec(S("DELETE FROM PAR_SISTEMA WHERE PAR_ID = 'PASTA_WEB'"));
    aba->RadioGroup16->setItemIndex(1);
    aba->BitBtn39Click();
    EXPECT_EQ(prompter->messages(), QStringList{TextoPastaWebAusente});
    EXPECT_TRUE(aba->BitBtn10->isHidden());

    exec(S("INSERT INTO PAR_SISTEMA (CODIGO, PAR_ID, PAR_TIPO, PAR_VLTEXTO) VALUES (19, 'PASTA_WEB', 'C', ?)"),
         {raiz.path()});
    aba->BitBtn39Click();
    const QString pastaMes = raiz.path() + S("\\2026\\12");
    EXPECT_EQ(prompter->messages().last(), TextoPastaMesAusente(pastaMes));
    EXPECT_TRUE(prompter->messages().last().contains(S("Peça TI para criar a pasta - ") + pastaMes));
    EXPECT_TRUE(aba->BitBtn10->isHidden());
    EXPECT_FALSE(lista().active());
}

TEST_F(ContraChequeWeb, TheListHoldsTheCompanysEmployeesWhoTakeThePaySlipByEmail)
{
    QDir(raiz.path()).mkpath(S("2026/12"));
    aba->BitBtn39Click();  // no choice made: the list stays closed
    EXPECT_TRUE(listados().isEmpty());
    EXPECT_FALSE(aba->BitBtn10->isHidden());

    prepara(0);
    EXPECT_EQ(listados(), (QList<qint64>{1, 4, 5}));
    EXPECT_EQ(aba->PastaRede->text(), raiz.path());
    ASSERT_TRUE(lista().locate(S("MATFUN"), {4}));
    EXPECT_EQ(lista().fieldByName(S("NOME")).asString().trimmed(), S("DIEGO"));
    EXPECT_EQ(lista().fieldByName(S("EMAIL")).asString().trimmed(), S("func4@mail.com"));
}

TEST_F(ContraChequeWeb, SavingWritesAPdfPerMarkedEmployeeMarksTheRowAndRegistersHimOnce)
{
    exec(S("UPDATE FOLGERAL SET IMPRIM = 'N' WHERE EMPRESA = 1 AND MESANO = ?"), {Mes});
    exec(S("UPDATE FOLGERAL SET IMPRIM = 'S' WHERE EMPRESA = 1 AND MESANO = ? AND MATFUN IN (1, 5)"), {Mes});
    // DIEGO is already on the web under the old name: his row is never changed.
    web.connection().execute(S("INSERT INTO FUNCIONARIOS (MATFUN, ID_EMPRESA, NOME_FUNC) VALUES (4, 2, 'OUTRO')"));
    prepara(0);

    const QStringList arquivos = aba->BitBtn10Click();
    const QString pasta = QDir(raiz.path()).filePath(S("2026/12"));
    EXPECT_EQ(arquivos, (QStringList{QDir(pasta).filePath(S("00001.pdf")), QDir(pasta).filePath(S("00005.pdf"))}));
    for (const QString &a : arquivos)
        EXPECT_GT(QFileInfo(a).size(), 1000) << a.toStdString();
    EXPECT_EQ(marcas("LIB_WEB"), (QStringList{S("1=0"), S("2="), S("3="), S("4="), S("5=0")}));
    EXPECT_EQ(marcas("STATUS").filter(S("=9")), (QStringList{S("1=9"), S("5=9")}));
    EXPECT_EQ(exec(S("SELECT INF_PAGTO FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = ? AND MATFUN = 5"), {Mes})
                  .rows[0][0].toString(),
              arquivos.last());
    EXPECT_EQ(dados->TOLV_LOG.connection()
                  .execute(S("SELECT COUNT(*) FROM TAB_LOG WHERE NOMETABELA = 'FOLGERAL' AND TIPOMOV = 1"))
                  .rows[0][0].toInt(),
              2);
    // The centre shows the whole month again.
    EXPECT_FALSE(folha().filtered() && folha().filter().contains(S("MATFUN=")));

    // "Para Web": every listed employee, the marks ignored; the web rows made once.
    aba->RadioGroup16->setItemIndex(1);
    EXPECT_EQ(aba->BitBtn10Click().size(), 3);
    const auto registrados = web.connection().execute(
        S("SELECT MATFUN, NOME_FUNC, EMAIL_FUNC, ID_EMPRESA FROM FUNCIONARIOS ORDER BY MATFUN"));
    ASSERT_EQ(registrados.rows.size(), 3u);
    EXPECT_EQ(registrados.rows[0][1].toString().trimmed(), S("ANA"));
    EXPECT_EQ(registrados.rows[0][2].toString().trimmed(), S("func1@mail.com"));
    EXPECT_EQ(registrados.rows[0][3].toInt(), 1);
    EXPECT_EQ(registrados.rows[1][1].toString().trimmed(), S("OUTRO"));
}

TEST_F(ContraChequeWeb, EmailOutcomeComesFromTheMonitorsAnswer)
{
    PastaTroca troca;
    MonitorSimulado monitorTeste(troca);
    monitorTeste.apagaComando = true;
    monitor::Espera espera;
    monitorTeste.instala(espera);
    ContraChequeWebRelZuzaz::pastaMonitor = troca.pasta();
    ContraChequeWebRelZuzaz::esperaMonitor = &espera;

    exec(S("UPDATE FOLGERAL SET IMPRIM = 'N', LIB_WEB = '0', INF_PAGTO = '/web/00001.pdf' WHERE EMPRESA = 1 AND MESANO = ?"),
         {Mes});
    exec(S("UPDATE FOLGERAL SET IMPRIM = 'S' WHERE EMPRESA = 1 AND MESANO = ? AND MATFUN = 1"), {Mes});
    prepara(0);

    monitorTeste.respostas = {{S("SAI.TXT"), QByteArray("OK: E-mail enviado com sucesso!\r\n")}};
    aba->BitBtn28Click();
    // The seven command lines, character for character (the subject between double quotes).
    QStringList comandos;
    for (const QString &c : monitorTeste.comandosRecebidos)
        comandos << c.trimmed();
    EXPECT_EQ(comandos, (QStringList{S("EMAIL.Novo(\"CONF_EMAIL.INI\""), S("EMAIL.ConfirmarLeitura(True)"),
                                     S("EMAIL.AdicionaPara(func1@mail.com)"), S("EMAIL.Assunto(\"Contra Cheque - \")"),
                                     S("EMAIL.TextoMensagem(')"), S("EMAIL.AdicionaAnexo(/web/00001.pdf)"),
                                     S("EMAIL.Enviar")}));
    EXPECT_EQ(marcas("LIB_WEB"), (QStringList{S("1=1"), S("2=0"), S("3=0"), S("4=0"), S("5=0")}));

    // The success text without the four-character prefix is a refusal.
    monitorTeste.comandosRecebidos.clear();
    monitorTeste.respostas = {{S("SAI.TXT"), QByteArray("E-mail enviado com sucesso!\r\n")}};
    aba->BitBtn28Click();
    EXPECT_EQ(marcas("LIB_WEB").first(), S("1=2"));

    ContraChequeWebRelZuzaz::pastaMonitor = monitor::PastaMonitor;
    ContraChequeWebRelZuzaz::esperaMonitor = nullptr;
}

} // namespace
