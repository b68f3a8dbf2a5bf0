// The eSocial screen's rubric and payroll pages on the demo client's December, calculated
// and released as a clerk does, and the worker-event data module's display texts.
#include "ESocialFixture.h"
#include "MonitorTela.h"
#include "esocial/DMDados2.h"
#include "esocial/screens/GerarEsocial.h"
#include "esocial/screens/PrintTabRub.h"
#include "platform/db/FbConnection.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "support/DezembroDemo.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// The monitor's answers are queued on the screen: an answer a refused send never waited for
// dies with the screen instead of running in a later test against a fixture already gone.
class TelaPeriodicos : public ESocialFixture {
protected:
    std::unique_ptr<TFR_GerarEsocial> tela;
    QTemporaryDir velmo;
    QByteArray velmoAnterior = qgetenv("VELMO_HOME");

    void SetUp() override
    {
        ESocialFixture::SetUp();
        qputenv("VELMO_HOME", velmo.path().toLocal8Bit());
        TFR_GerarEsocial::intervaloEsperaMs = 1;
        TFR_GerarEsocial::tempoMaximoEsperaMs = 10000;
    }
    void TearDown() override
    {
        tela.reset();
        if (velmoAnterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", velmoAnterior);
        ESocialFixture::TearDown();
    }
    // The demo December: prepared, calculated and released.
    void dezembroLiberado()
    {
        demo();
        preparaDezembroDemo(*dados);
        ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, *calc, prompter));
        prompter->clear();
    }
    void abreTela()
    {
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
    }
    // The payroll page on December's rows of the employees `de` to `ate`, sending as an
    // inclusion without consulting.
    void listaDezembro(const char *de, const char *ate)
    {
        tela->TipoEnvio->setItemIndex(0);
        tela->Versao->setItemIndex(0);
        tela->Consultar->setItemIndex(1);
        tela->MesZuzaz->setCurrentIndex(11);
        tela->AnoZuzaz->setValue(2026);
        tela->Edit8->setText(QString::fromLatin1(de));
        tela->Edit9->setText(QString::fromLatin1(ate));
        tela->BitBtn28Click();
    }
};

} // namespace

TEST_F(TelaPeriodicos, PaginasAindaVaziasDizemQueEstaoVazias)
{
    abreTela();
    int vazias = 0;
    for (QTabWidget *pages : {tela->PageIniciais, tela->PagePeriodicos, tela->PageControl1}) {
        for (int i = 0; i < pages->count(); ++i) {
            auto *aviso = pages->widget(i)->findChild<QLabel *>(QStringLiteral("AvisoPaginaVazia"),
                                                                Qt::FindDirectChildrenOnly);
            if (aviso) {
                ++vazias;
                EXPECT_EQ(aviso->text(), QStringLiteral("Esta página ainda não está disponível nesta versão do sistema."));
            }
        }
    }
    // How many pages are still empty changes as pages are built; each of them says so.
    (void)vazias;
    EXPECT_EQ(tela->PageIniciais->widget(2), tela->TabRubricas);
    EXPECT_EQ(tela->PageIniciais->tabText(2), QStringLiteral("Tab de Rubricas"));
    EXPECT_EQ(tela->TabRubricas->findChild<QLabel *>(QStringLiteral("AvisoPaginaVazia")), nullptr);
    EXPECT_EQ(tela->PagePeriodicos->tabText(0), QStringLiteral("S-1200/S-1210 Zuzaz/Pagamento"));
}

// Cláudio's second link (20) put back to calculate after his first (9) was released: the
// page's S-1200 and S-1210 for 9 say which link to release first, and nothing goes.
TEST_F(TelaPeriodicos, OutroVinculoAindaSemLiberarPeloBotao)
{
    dezembroLiberado();
    exec(QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = 20 AND MESANO = '122026'"));
    exec(QStringLiteral("DELETE FROM FOLGERAL WHERE MATFUN = 20 AND MESANO = '122026'"));
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 0 WHERE MATFUN = 20 AND MESANO = '122026'"));
    abreTela();
    listaDezembro("9", "9");
    ASSERT_EQ(relat->CDS_Zuzaz->recordCount(), 1);
    for (QPushButton *botao : {tela->S1200I, tela->BitBtn50}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        prompter->clear();
        botao->click();
        ASSERT_EQ(prompter->messages().size(), 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(prompter->messages()[0].contains(
            QStringLiteral("o outro vínculo dele do mesmo CPF, 20 - CLÁUDIO MARCOS ROCHA, ainda não foi liberado")))
            << prompter->messages()[0].toStdString();
    }
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1210.INI")));
}

TEST_F(TelaPeriodicos, DezembroLiberadoListaItensEEnviaS1200)
{
    dezembroLiberado();
    abreTela();
    listaDezembro("9", "9");
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estadoESocial().wMesAno, QStringLiteral("122026"));
    ClientDataSet &folha = *relat->CDS_Zuzaz;
    ASSERT_EQ(folha.recordCount(), 1);
    EXPECT_EQ(tela->LBContagem->text(), QStringLiteral("00001"));
    // the employee with overtime: the items of the released month, income tax left out
    QStringList codigos;
    for (const ItemRemuneracao &i : tela->itensAtuais())
        codigos << i.codRde;
    EXPECT_TRUE(codigos.contains(QStringLiteral("110"))) << codigos.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(codigos.contains(QStringLiteral("502")));
    EXPECT_EQ(tela->GridItens->rowCount(), codigos.size());
    EXPECT_FALSE(tela->S1200I->isHidden());

    // "Exclusão" has no "indRetif" in a worker's or payroll event: refused, nothing written.
    tela->TipoEnvio->setItemIndex(2);
    tela->S1200IClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("S-3000 Exclusão de Evento")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));
    prompter->clear();
    tela->TipoEnvio->setItemIndex(0);

    QTimer::singleShot(0, tela.get(), [this] {
        troca.escreve(QStringLiteral("SAI.TXT"),
                      "Protocolo=1.2.202612.4242\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\13927581000153\\eSocial\\122026\\"
                      "eSocial\\ID1-S1200.xml\r\n");
    });
    tela->S1200IClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QByteArray ini = troca.le(QStringLiteral("S1200.INI"));
    EXPECT_TRUE(ini.startsWith("[evtRemun]\r\nSequencial=0\r\n \r\n[ideEvento]\r\nindRetif=1\r\nnrRecibo=\r\n"
                               "indApuracao=1\r\nperApur=2026-12\r\n"));
    EXPECT_TRUE(ini.contains("nrInsc=13927581000153\r\n"));
    EXPECT_TRUE(ini.contains("fatorRubr=50,00\r\n")) << "the company's overtime rate of item 110";
    // Cláudio (9) has a second link (20): one event for both, a statement for each
    EXPECT_EQ(scalar(QStringLiteral("SELECT IDEPG_ES FROM FOLGERAL WHERE MATFUN = 9 AND MESANO = '122026'")).toString(),
              QStringLiteral("122026-9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IDEPG_ES FROM FOLGERAL WHERE MATFUN = 20 AND MESANO = '122026'")).toString(),
              QStringLiteral("122026-20"));
    EXPECT_TRUE(ini.contains("[dmDev001]\r\nideDmDev=122026-9\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[dmDev002]\r\nideDmDev=122026-20\r\n")) << ini.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE ARQUIVO = 'S-1200' AND MATFUN = 9 "
                                    "AND PROTOCOLO = '1.2.202612.4242'"))
                  .toInt(),
              1);
    // the history of the current employee shows the send
    EXPECT_EQ(esocial->Controle_CDS->recordCount(), 1);
    // sent without a consult: the row takes the log row's situation "0", still to send
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM FOLGERAL WHERE MATFUN = 9 AND MESANO = '122026'")).toString(),
              QStringLiteral("0"));
    EXPECT_FALSE(tela->S1200I->isHidden());

    // The clerk marks the row by hand and corrects the receipt of the send.
    tela->AltFolClick();
    tela->SitFolha->setItemIndex(1);
    tela->IdePgFolha->setText(QStringLiteral("PG122026"));
    tela->SalFolClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES || '/' || IDEPG_ES FROM FOLGERAL WHERE MATFUN = 9 "
                                    "AND MESANO = '122026'")).toString(),
              QStringLiteral("1/PG122026"));
    EXPECT_FALSE(tela->AltFol->isHidden());
    tela->EditRecibo->setText(QStringLiteral("1.1.000000000999"));
    tela->AltReciboClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECIBO FROM ES_CONTROLE WHERE MATFUN = 9")).toString(),
              QStringLiteral("1.1.000000000999"));
    EXPECT_EQ(tela->EditRecibo->text(), QStringLiteral("1.1.000000000855       "));

    // With its receipt the send can be excluded (S-3000) from the page.
    ASSERT_FALSE(tela->Exc1200->isHidden());
    QTimer::singleShot(0, tela.get(), [this] {
        troca.escreve(QStringLiteral("SAI.TXT"), "OK: C:\\ACBrMonitorPLUS\\eSocial\\ID2-S3000.xml\r\n");
    });
    tela->Exc1200Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S3000.INI")).contains("[infoExclusao]\r\ntpEvento=S-1200\r\n"
                                                               "nrRecEvt=1.1.000000000999\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVENTO FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000' AND MATFUN = 9 "
                                    "AND MESANO = '122026'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("S-1200"));
    EXPECT_TRUE(tela->Exc1200->isHidden()) << "the history's last row is the exclusion, without receipt yet";
}

// The payroll list the report centre left open for December, while another page chose
// November since: the S-1200 button sends the listed month, each employee in the event his
// regime requires (the municipal regime's servant in S-1202), with the items paid to him;
// nothing is blamed on items not loaded yet.
TEST_F(TelaPeriodicos, S1200AntesDeExecutarEnviaOMesListadoNoEventoDeCadaRegime)
{
    dezembroLiberado();
    db::Connection &c = dados->TOLV.connection();
    const auto servidores = c.execute(QStringLiteral(
        "SELECT FIRST 1 f.CODIGO FROM FUNCIONARIOS f JOIN FOLGERAL g ON g.MATFUN = f.CODIGO AND g.EMPRESA = f.EMP "
        "WHERE f.EMP = 1 AND f.ES2200_110 = '2' AND f.ES2200_152 STARTING WITH '3' AND g.MESANO = '122026' "
        "AND g.BRUTO > 0 ORDER BY f.CODIGO"));
    ASSERT_EQ(servidores.rows.size(), 1u) << "the demo town hall has servants of its own regime";
    const int servidor = servidores.rows[0][0].toInt();
    ClientDataSet &folha = *relat->CDS_Zuzaz;
    folha.close();
    folha.paramByName(QStringLiteral("wmes")).setValue(QStringLiteral("122026"));
    folha.paramByName(QStringLiteral("wemp")).setValue(1);
    folha.paramByName(QStringLiteral("wusu")).setValue(sessao().CodUsuario);
    folha.paramByName(QStringLiteral("wtab")).setValue(sessao().NumTabSalarios);
    folha.open();
    folha.setFilter(QStringLiteral("MATFUN = 9 OR MATFUN = %1").arg(servidor));
    folha.setFiltered(true);
    ASSERT_EQ(folha.recordCount(), 2);
    estadoESocial().wMesAno = QStringLiteral("112026");  // the vacation page's month
    abreTela();
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    tela->Consultar->setItemIndex(1);

    // The monitor takes each command and answers it.
    QStringList comandos;
    std::map<QString, QByteArray> eventos;
    QTimer monitor;
    monitor.setInterval(5);
    QObject::connect(&monitor, &QTimer::timeout, [&] {
        if (!troca.tem(QStringLiteral("ENT.TXT")))
            return;
        const QString comando = QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
        comandos << comando;
        for (const QString &e : {QStringLiteral("S1200"), QStringLiteral("S1202")})
            if (comando.contains(e + QStringLiteral(".ini")))
                eventos[e] = troca.le(e + QStringLiteral(".INI"));
        QFile::remove(troca.arq(QStringLiteral("ENT.TXT")));
        troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202612.77" + QByteArray::number(comandos.size())
                                                     + "\r\nOK: C:\\ACBrMonitorPLUS\\eSocial\\ID"
                                                     + QByteArray::number(comandos.size()) + "-S1200.xml\r\n");
    });
    monitor.start();
    prompter->answerConfirm(true);  // "Confirma seleção de..: 00002 Funcionários Para envio ?"
    tela->S1200IClick();
    monitor.stop();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(comandos.size(), 2);
    ASSERT_EQ(eventos.size(), 2u);
    for (const auto &[evento, ini] : eventos) {
        SCOPED_TRACE(evento.toStdString());
        EXPECT_TRUE(ini.contains("indApuracao=1\r\nperApur=2026-12\r\n")) << ini.left(400).toStdString();
        EXPECT_TRUE(ini.contains("[itensRemun0010011001]\r\n")) << "his items, read by the batch itself";
    }
    EXPECT_TRUE(eventos[QStringLiteral("S1202")].startsWith("[evtRmnRPPS]\r\n"));
    const auto log = c.execute(QStringLiteral("SELECT MATFUN, ARQUIVO, MESANO FROM ES_CONTROLE ORDER BY MATFUN"));
    // Cláudio's event declares his second link (20) too: its history holds the event's row
    QStringList linhas;
    for (const auto &l : log.rows)
        linhas << l[0].toString() + QLatin1Char(' ') + l[1].toString().trimmed() + QLatin1Char(' ') + l[2].toString();
    QStringList esperado = {QStringLiteral("9 S-1200 122026"), QStringLiteral("20 S-1200 122026"),
                            QStringLiteral("%1 S-1202 122026").arg(servidor)};
    std::sort(esperado.begin(), esperado.end(),
              [](const QString &a, const QString &b) { return a.section(' ', 0, 0).toInt() < b.section(' ', 0, 0).toInt(); });
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(estadoESocial().wMesAno, QStringLiteral("122026")) << "the page now on the listed month";
}

// A clerk reading a message: the message box runs its own event loop for a while; what the
// screen behind it shows is noted as the message comes and as it goes.
namespace {
class LeitorDeMensagens : public ScriptedPrompter {
public:
    std::function<QString()> olha;
    QStringList aoChegar, aoSair;
    void showMessage(const QString &text, Icon icon) override
    {
        aoChegar << olha();
        QEventLoop lendo;
        QTimer::singleShot(1200, &lendo, &QEventLoop::quit);
        lendo.exec();
        aoSair << olha();
        ScriptedPrompter::showMessage(text, icon);
    }
};
} // namespace

// The December's S-1200 to a folder no monitor watches: within the monitor's time the clerk is
// told it is not answering and where, the send is withdrawn and the batch stops at the first
// employee, nothing logged. The bar counts the batch's employees (never the time limit) and
// stands still behind the messages.
TEST_F(TelaPeriodicos, S1200SemMonitorAvisaEmSegundosEParaOLote)
{
    dezembroLiberado();
    abreTela();
    TFR_GerarEsocial::prazoMonitorMs = 1300;
    struct Volta {
        ~Volta() { TFR_GerarEsocial::prazoMonitorMs = 10000; }
    } volta;
    TFR_GerarEsocial::tempoMaximoEsperaMs = 600000;
    listaDezembro("1", "99999");
    const int total = relat->CDS_Zuzaz->recordCount();
    ASSERT_GT(total, 1);
    auto leitor = std::make_shared<LeitorDeMensagens>();
    leitor->olha = [this] { return tela->ProgressBar1->text(); };
    leitor->answerConfirm(true);  // "Confirma seleção de..: ... Funcionários Para envio ?"
    auto anterior = installPrompter(leitor);
    struct Devolve {
        std::shared_ptr<Prompter> p;
        ~Devolve() { installPrompter(p); }
    } devolve{anterior};

    QString formato;
    bool visivel = false;
    QTimer::singleShot(1150, tela.get(), [&] {
        formato = tela->ProgressBar1->text();
        visivel = tela->ProgressBar1->isVisible() || !tela->ProgressBar1->isHidden();
        if (const QByteArray pasta = qgetenv("ZUZAZ_GRAB_DIR"); !pasta.isEmpty()) {
            tela->resize(1366, 740);
            tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("esocial-sem-monitor.png")));
        }
    });
    QElapsedTimer relogio;
    relogio.start();
    tela->S1200IClick();
    // two messages read for over a second each
    EXPECT_LT(relogio.elapsed(), 9000) << "told within seconds, not after the ten-minute limit";
    EXPECT_TRUE(visivel);
    const QString nenhum = QStringLiteral("0 de %1 funcionários").arg(total);
    EXPECT_EQ(formato, nenhum);
    ASSERT_EQ(leitor->messages().size(), 2) << leitor->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(leitor->aoChegar, QStringList({nenhum, nenhum}));
    EXPECT_EQ(leitor->aoSair, leitor->aoChegar) << "nothing counts behind a message";
    EXPECT_EQ(tela->ProgressBar1->text(), nenhum) << "the count stays to be read";
    EXPECT_TRUE(leitor->messages()[0].startsWith(QStringLiteral("O monitor do eSocial não está respondendo: o comando "
                                                                "ficou 2 segundos na pasta \"")))
        << leitor->messages()[0].toStdString();
    EXPECT_TRUE(leitor->messages()[0].contains(QDir::toNativeSeparators(troca.pasta())));
    // the first listed is a statutory servant of the municipal regime: his event is the S-1202
    EXPECT_TRUE(leitor->messages()[1].startsWith(QStringLiteral("Envio do S-1202 interrompido no funcionário 1 - ")))
        << leitor->messages()[1].toStdString();
    EXPECT_TRUE(leitor->messages()[1].endsWith(QStringLiteral(": o monitor do eSocial não está respondendo. "
                                                              "0 funcionários enviados antes dele.")))
        << leitor->messages()[1].toStdString();
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1202.INI")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE")).toInt(), 0);
    EXPECT_TRUE(tela->BTFechar->isEnabled());
    EXPECT_FALSE(tela->esperando());
}

// One send waits for the monitor: the bar shows the seconds really waited, stands still behind
// the message that the monitor is not answering, and goes once the send is over.
TEST_F(TelaPeriodicos, UmEnvioMostraOsSegundosEsperados)
{
    dezembroLiberado();
    abreTela();
    TFR_GerarEsocial::prazoMonitorMs = 2300;
    struct Volta {
        ~Volta() { TFR_GerarEsocial::prazoMonitorMs = 10000; }
    } volta;
    TFR_GerarEsocial::tempoMaximoEsperaMs = 600000;
    listaDezembro("9", "9");
    ASSERT_EQ(relat->CDS_Zuzaz->recordCount(), 1);
    auto leitor = std::make_shared<LeitorDeMensagens>();
    leitor->olha = [this] { return tela->ProgressBar1->text(); };
    auto anterior = installPrompter(leitor);
    struct Devolve {
        std::shared_ptr<Prompter> p;
        ~Devolve() { installPrompter(p); }
    } devolve{anterior};
    QString aos1s;
    QTimer::singleShot(1300, tela.get(), [&] { aos1s = tela->ProgressBar1->text(); });
    tela->S1200IClick();
    EXPECT_TRUE(aos1s == QStringLiteral("Aguardando o monitor: 1 s") || aos1s == QStringLiteral("Aguardando o monitor: 0 s"))
        << aos1s.toStdString();
    ASSERT_GE(leitor->messages().size(), 1) << "the monitor is not answering";
    EXPECT_TRUE(leitor->aoChegar.value(0).startsWith(QStringLiteral("Aguardando o monitor: ")));
    EXPECT_EQ(leitor->aoSair, leitor->aoChegar) << "nothing counts behind a message";
    EXPECT_TRUE(tela->ProgressBar1->isHidden()) << "the wait is over";
}

TEST_F(TelaPeriodicos, RubricasGeraS1010ERegistra)
{
    demo();
    sessao().CodEmpresa = 1;
    abreTela();
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    QTimer::singleShot(0, tela.get(), [this] {
        troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202612.77\r\n");
    });
    tela->GerarRubClick();
    const QByteArray ini = troca.le(QStringLiteral("S1010.INI"));
    EXPECT_TRUE(ini.contains("[ideRubrica]\r\ncodRubr=VRC101\r\nideTabRubr=VRC101\r\n")) << ini.left(600).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE ARQUIVO = 'S-1010' "
                                    "AND PROTOCOLO = '1.2.202612.77'"))
                  .toInt(),
              1);
    EXPECT_TRUE(dados->CDS_TabRde->filtered());
    tela->FiltroRub->setItemIndex(1);
    EXPECT_EQ(dados->CDS_TabRde->recordCount(), 0) << "no demo pay item is accepted yet";
}

TEST_F(TelaPeriodicos, TextosDoModuloDeEventos)
{
    TDados2 d2(*dados);
    EXPECT_EQ(TDados2::nomeDoPeriodo(QStringLiteral("132026")), QStringLiteral("Décimo  "));
    EXPECT_EQ(TDados2::nomeDoPeriodo(QStringLiteral("052026")), QStringLiteral("Maio"));
    EXPECT_EQ(TDados2::nomeDoPeriodo(QStringLiteral("142026")), QString());
    exec(QStringLiteral("INSERT INTO S_1299 (CODIGO, MESANO, SIT_ES) VALUES (1, '052026', '9')"));
    exec(QStringLiteral("INSERT INTO S_1299 (CODIGO, MESANO, SIT_ES) VALUES (2, '132026', '0')"));
    exec(QStringLiteral("INSERT INTO S_1299 (CODIGO, MESANO, SIT_ES) VALUES (3, '062026', '5')"));
    ClientDataSet &s1299 = *d2.S1299_CDS;
    s1299.open();
    QStringList textos;
    for (s1299.first(); !s1299.eof(); s1299.next())
        textos << s1299.fieldByName(QStringLiteral("MESANO")).displayText() + QLatin1Char('/')
                + s1299.fieldByName(QStringLiteral("SIT_ES")).displayText();
    EXPECT_EQ(textos, (QStringList{"Maio/Fechado ", "Junho/", "Décimo  /Aberto"}));
    EXPECT_EQ(s1299.fieldByName(QStringLiteral("SIT_ES")).asString(), QStringLiteral("0")) << "stored value kept";

    demo();
    ClientDataSet &pdf = *d2.CCPDF_CDS;
    pdf.paramByName(QStringLiteral("wmes")).setValue(QStringLiteral("112026"));
    pdf.paramByName(QStringLiteral("wemp")).setValue(1);
    pdf.open();  // the pay-slip list of a month of the company
    EXPECT_EQ(d2.dataSet(QStringLiteral("Contrato_CDS")), d2.Contrato_CDS);
    EXPECT_EQ(d2.dataSets().size(), 18);
}

TEST_F(TelaPeriodicos, FeriasPagasNoMes)
{
    demo();
    sessao().CodEmpresa = 1;
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1, SIT_ES) "
                        "VALUES (1, 1, '2026-11-03', 30, '112026', '9')"));
    exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01) "
                        "VALUES (1, 1, '2026-11-03', '121', 30, 1593.9)"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1) "
                        "VALUES (2, 1, '2026-10-03', 30, '102026')"));
    abreTela();
    tela->MesFerias->setCurrentIndex(10);
    tela->AnoFerias->setValue(2026);
    tela->BitBtn29Click();
    EXPECT_EQ(estadoESocial().wMesAno, QStringLiteral("112026"));
    EXPECT_EQ(tela->LBFerias->text(), QStringLiteral("001 Funcionários"));
    EXPECT_EQ(tela->Ferias_CDS->fieldByName(QStringLiteral("SIT_ES")).displayText(), QStringLiteral("Pg. Conf."));
    EXPECT_EQ(tela->CPF_Func->text(), QStringLiteral("31847620507"));
    ASSERT_EQ(tela->GridItensFerias->rowCount(), 2);  // "121" and the earnings item "133"
    EXPECT_EQ(tela->GridItensFerias->item(0, 0)->text(), QStringLiteral("121"));
    EXPECT_EQ(tela->GridItensFerias->item(0, 3)->text(), QStringLiteral("1.593,90"));
    EXPECT_EQ(tela->GridItensFerias->item(1, 0)->text(), QStringLiteral("133"));
    EXPECT_EQ(tela->GridItensFerias->item(1, 3)->text(), QStringLiteral("0,00"));
}

// "S-1210 Pagamento " of the vacation page sends the current receipt's payment (consulted at
// once), which the page's history then shows; without a receipt chosen, or with one whose
// payment eSocial confirmed, it says why nothing went.
TEST_F(TelaPeriodicos, FeriasS1210PeloBotaoEnviaOuDizPorQue)
{
    demo();
    sessao().CodEmpresa = 1;
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_108 = 'MAT0001' WHERE CODIGO = 1 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1, SIT_ES, LIQU01, IDEPG_ES) "
                        "VALUES (1, 1, '2026-11-03', 30, '112026', '0', 1500, '112026')"));
    exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01) "
                        "VALUES (1, 1, '2026-11-03', '121', 30, 1593.9)"));
    abreTela();
    auto *monitorTela = new MonitorDaTela(troca, tela.get());
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);

    // no receipt chosen yet
    tela->BitBtn32->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(
        QStringLiteral("Pagamento de férias (S-1210) não enviado: nenhum recibo de férias escolhido.")));
    EXPECT_EQ(monitorTela->comandos, 0);

    prompter->clear();
    tela->MesFerias->setCurrentIndex(10);
    tela->AnoFerias->setValue(2026);
    tela->BitBtn29->click();
    ASSERT_EQ(tela->Ferias_CDS->recordCount(), 1);
    tela->BitBtn32->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(monitorTela->escritos.size(), 1);
    EXPECT_EQ(monitorTela->escritos[0].arquivo, QStringLiteral("S1210.INI"));
    EXPECT_TRUE(monitorTela->escritos[0].ini.startsWith("[evtPgtos]"));
    EXPECT_EQ(monitorTela->comandos, 2) << "the send and its consult";
    ClientDataSet &historico = *esocial->Controle_CDS;
    ASSERT_FALSE(historico.isEmpty());
    EXPECT_EQ(historico.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed(), QStringLiteral("S-1210"));
    EXPECT_EQ(historico.fieldByName(QStringLiteral("MATFUN")).asInteger(), 1);
    EXPECT_FALSE(historico.fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty());
    EXPECT_EQ(tela->Ferias_CDS->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed(), QStringLiteral("9"));

    // confirmed: not sent again, and the clerk is told so
    tela->BitBtn32->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("já foi confirmado"))) << prompter->messages()[0].toStdString();
    EXPECT_EQ(monitorTela->escritos.size(), 1);
}

TEST_F(TelaPeriodicos, RelatorioDeRubricasComparaComAsDoESocial)
{
    demo();
    sessao().CodEmpresa = 1;
    // the demo rubric rows of "101" and "501"; "103" has none
    abreTela();
    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.setFilter(QStringLiteral("CODIGO = '101' OR CODIGO = '501' OR CODIGO = '103'"));
    rde.setFiltered(true);
    rde.setIndexFieldNames(QStringLiteral("CODIGO"));
    TFR_PrintTabRub impressao(&rde, dados->CDS_Empresa);
    const QStringList textos = impressao.RLReport1->prepare().pageTexts(1);
    const QString tudo = textos.join(QLatin1Char('|'));
    for (const char *t : {"TABELA DE REMUNERAÇÕES E DESCONTOS", "COMPARATIVA COM TAB RUBRICAS ESOCIAL.", "CÓD",
                          "DESCRIÇÃO ESOCIAL", "Vencto", "Descto", "9201", "GA0001", "ADICIONAL DE INSALUBRIDADE"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << tudo.toStdString();
    // a pay item without rubric row prints empty eSocial columns
    const int i103 = textos.indexOf(QStringLiteral("ADICIONAL DE INSALUBRIDADE"));
    ASSERT_GE(i103, 0);
    EXPECT_EQ(textos.value(i103 + 1), QStringLiteral("501"));
    EXPECT_FALSE(textos.contains(QStringLiteral("SALÁRIO FAMÍLIA"))) << "only the items the page shows";
    EXPECT_EQ(TFR_PrintTabRub::textoTipo(QStringLiteral("3")), QStringLiteral("Intomat"));
    EXPECT_EQ(TFR_PrintTabRub::textoTipo(QStringLiteral("4")), QStringLiteral("Inf Ded"));
    EXPECT_EQ(TFR_PrintTabRub::textoTipo(QStringLiteral("7")), QString());
}

TEST_F(TelaPeriodicos, FeriasAlteraSituacaoEIdentificadorDoReciboAtual)
{
    demo();
    sessao().CodEmpresa = 1;
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_108 = 'MAT0001' WHERE CODIGO = 1 AND EMP = 1"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1, SIT_ES, IRRF01) "
                        "VALUES (1, 1, '2026-11-03', 30, '112026', '9', 123.45)"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1, SIT_ES) "
                        "VALUES (2, 1, '2026-11-10', 30, '112026', '9')"));
    abreTela();
    tela->MesFerias->setCurrentIndex(10);
    tela->AnoFerias->setValue(2026);
    tela->BitBtn29Click();
    ASSERT_EQ(tela->Ferias_CDS->recordCount(), 2);
    EXPECT_EQ(tela->IrrfFerias->text(), QStringLiteral("123,45"));
    EXPECT_EQ(tela->CodESFerias->text(), QStringLiteral("MAT0001"));
    EXPECT_FALSE(tela->IdePgFerias->isEnabled());
    auto situacao = [&](int matfun) {
        return scalar(QStringLiteral("SELECT SIT_ES || '/' || COALESCE(IDEPG_ES, '') FROM RECFER WHERE MATFUN = ?"),
                      {matfun})
            .toString();
    };

    // "Cancelar" drops what was typed
    tela->AltFerClick();
    EXPECT_TRUE(tela->AltFer->isHidden());
    EXPECT_FALSE(tela->SalFer->isHidden());
    EXPECT_EQ(tela->SitFerias->itemIndex(), 1) << "\"9\" is \"Pag. Conf\"";
    tela->IdePgFerias->setText(QStringLiteral("DESCARTADO"));
    tela->CanFerClick();
    EXPECT_FALSE(tela->AltFer->isHidden());
    EXPECT_TRUE(tela->SalFer->isHidden());
    EXPECT_EQ(situacao(1), QStringLiteral("9/"));

    // "Salvar" writes the current receipt alone
    tela->AltFerClick();
    tela->SitFerias->setItemIndex(0);
    tela->IdePgFerias->setText(QStringLiteral("112026"));
    tela->SalFerClick();
    EXPECT_EQ(situacao(1), QStringLiteral("0/112026"));
    EXPECT_EQ(situacao(2), QStringLiteral("9/"));
    EXPECT_FALSE(tela->AltFer->isHidden());
    EXPECT_FALSE(tela->IdePgFerias->isEnabled());
    EXPECT_EQ(tela->Ferias_CDS->fieldByName(QStringLiteral("SIT_ES")).displayText(), QStringLiteral("A Enviar"));
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

// Every dataset of the worker-event module opens on a client database the system makes
// (the web pay-slip employees are on a database of their own), and the return
// occurrences of a send come with their texts.
TEST_F(TelaPeriodicos, ConjuntosDoModuloDeEventosAbremNoBancoDoCliente)
{
    TDados2 d2(*dados);
    int abertos = 0;
    for (ClientDataSet *cds : d2.dataSets()) {
        if (cds == d2.FuncWeb_CDS)
            continue;
        SCOPED_TRACE(cds->name().toStdString());
        for (int i = 0; i < cds->params().count(); ++i)
            cds->params()[i].setValue(cds->params()[i].name().compare(QLatin1String("wmes"), Qt::CaseInsensitive) == 0
                                          ? QVariant(QStringLiteral("112026"))
                                          : QVariant(1));
        EXPECT_NO_THROW(cds->open());
        abertos += cds->active() ? 1 : 0;
    }
    EXPECT_EQ(abertos, 17);

    exec(QStringLiteral("INSERT INTO TAB_RETORNO (CODIGO, COD_RETORNO, DESC_RETORNO, DESC_RESUMIDA) "
                        "VALUES (1, '0201', 'Evento recebido com advertência', 'Advertência')"));
    exec(QStringLiteral("INSERT INTO S_2200 (MATFUN, STATUS) VALUES (1, '1')"));
    const int envio = scalar(QStringLiteral("SELECT MAX(CODIGO) FROM S_2200")).toInt();
    exec(QStringLiteral("INSERT INTO S_2200RETORNO (ID_S2200, COD_RET) VALUES (?, '0201')"), {envio});
    ClientDataSet &ret = *d2.S2200Ret_CDS;
    ret.close();
    ret.paramByName(QStringLiteral("wid")).setValue(envio);
    ret.open();
    ASSERT_EQ(ret.recordCount(), 1);
    EXPECT_EQ(ret.fieldByName(QStringLiteral("DESC_RESUMIDA")).asString(), QStringLiteral("Advertência"));
    d2.S2200_CDS->refresh();
    EXPECT_EQ(d2.S2200_CDS->fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Aceito"));
}

// The payroll page's S-1210 batch and its "Consultar" with the demo's worker of two links
// (9 and 20, one CPF), his remuneration sent with a statement per link: one event pays both
// statements, and the consult of the list marks each link's row with what eSocial says.
TEST_F(TelaPeriodicos, DoisVinculosNumSoS1210EAConsultaMarcaCadaUm)
{
    dezembroLiberado();
    exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '122026' WHERE EMPRESA = 1 AND MESANO = '122026'"));
    exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = '122026-' || MATFUN WHERE EMPRESA = 1 AND MESANO = '122026' "
                        "AND MATFUN IN (9, 20)"));
    abreTela();
    listaDezembro("9", "20");
    const int listados = relat->CDS_Zuzaz->recordCount();
    ASSERT_GT(listados, 2);
    auto *monitor = new MonitorDaTela(troca, tela.get());
    prompter->clear();
    prompter->answerConfirm(true);
    tela->BitBtn50Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(monitor->escritos.size(), listados - 1);
    QByteArray claudio;
    for (const EventoEscrito &e : monitor->escritos)
        if (e.ini.contains("cpfBenef=41827365080\r\n")) {
            EXPECT_TRUE(claudio.isEmpty()) << "a second S-1210 of the CPF";
            claudio = e.ini;
        }
    EXPECT_TRUE(claudio.contains("ideDmDev=122026-9\r\n")) << claudio.toStdString();
    EXPECT_TRUE(claudio.contains("[infoPgto02]\r\n")) << claudio.toStdString();
    EXPECT_TRUE(claudio.contains("ideDmDev=122026-20\r\n")) << claudio.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT PROTOCOLO) || '/' || COUNT(*) FROM ES_CONTROLE "
                                    "WHERE ARQUIVO = 'S-1210' AND MATFUN IN (9, 20)"))
                  .toString(),
              QStringLiteral("1/2"));
    auto situacao = [&](int matFun) {
        return scalar(QStringLiteral("SELECT SIT_ES FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 "
                                     "AND MESANO = '122026'"),
                      {matFun})
            .toString();
    };
    EXPECT_EQ(situacao(9), QStringLiteral("0"));
    EXPECT_EQ(situacao(20), QStringLiteral("0"));

    prompter->answerConfirm(true);  // "Confirma seleção de..: N Funcionários Para Consulta ?"
    tela->BTRetClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(situacao(9), QStringLiteral("9"));
    EXPECT_EQ(situacao(20), QStringLiteral("9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 1 AND MESANO = '122026' "
                                    "AND MATFUN BETWEEN 9 AND 20 AND SIT_ES <> '9'"))
                  .toInt(),
              0);
}
