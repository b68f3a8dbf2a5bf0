#include "ESocialFixture.h"
#include "app/Menu.h"
#include "esocial/screens/GerarEsocial.h"
#include "platform/system/MachineInfo.h"
#include "platform/textfile/Cp1252.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/DocumentViewer.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaESocial : public ESocialFixture {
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
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->PastaAcbr->setText(troca.pasta());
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

    // The monitor answers while the screen waits (it takes the command and writes its
    // answer at the screen's first painting pass).
    QStringList comandos;
    void monitorResponde(const QByteArray &resposta)
    {
        QTimer::singleShot(0, tela.get(), [this, resposta] {
            comandos << QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
            troca.escreve(QStringLiteral("SAI.TXT"), resposta);
        });
    }

    int linhaControle(const QString &arquivo, const QString &protocolo, int codUsu = 0)
    {
        const auto r = exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, PROTOCOLO, CODUSU, NOME_XML, PASTA_XML) "
                                           "VALUES (?, ?, ?, 'ID9-S1010.xml', NULL) RETURNING CODIGO"),
                            {arquivo, protocolo, codUsu});
        return r.rows[0][0].toInt();
    }
    void abreControle()
    {
        esocial->Controle_CDS->close();  // the payroll page may have opened the history of its row
        esocial->Controle_CDS->setCommandText(QStringLiteral("select * from ES_CONTROLE order by CODIGO"));
        esocial->Controle_CDS->open();
    }
};

} // namespace

TEST_F(TelaESocial, RegistradaNoMenu)
{
    registraTelasShell();
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_GerarEsocial")));
    auto criada = createScreen(QStringLiteral("TFR_GerarEsocial"));
    EXPECT_NE(dynamic_cast<TFR_GerarEsocial *>(criada.get()), nullptr);
    EXPECT_EQ(criada->windowTitle(), QStringLiteral("TOLV - eSocial"));
}

// Every page fits a 1366-pixel desktop beside the window's frame: no page pushes the top
// bar's "Fechar" or a page's right side out of sight.
TEST_F(TelaESocial, CabeNaLarguraDaTela)
{
    tela->FormShow();
    tela->show();
    QCoreApplication::processEvents();
    EXPECT_LE(tela->minimumSizeHint().width(), 1366 - 16);
    QStringList largas;
    for (QTabWidget *abas : tela->findChildren<QTabWidget *>())
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->minimumSizeHint().width() > 1366 - 16)
                largas << abas->tabText(i);
    EXPECT_TRUE(largas.isEmpty()) << largas.join(QLatin1Char('|')).toStdString();
    tela->resize(1366 - 16, 768 - 40);
    QCoreApplication::processEvents();
    EXPECT_LE(tela->BTFechar->mapTo(tela.get(), QPoint(tela->BTFechar->width(), 0)).x(), tela->width());
}

TEST_F(TelaESocial, AberturaLePastaEModo)
{
    exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VLTEXTO) VALUES ('XML_INI', 'C:\\Velmo\\Esocial')"));
    estadoESocial().wModoLancamento = QStringLiteral("alteracao");  // left by an earlier opening
    tela->FormShow();
    // the folder as this machine names it (the install root, its own "Esocial" folder)
    EXPECT_EQ(tela->PastaAcbr->text(), QDir::toNativeSeparators(velmo.path() + QStringLiteral("/Esocial")));
    EXPECT_FALSE(tela->PastaAcbr->text().contains(QLatin1Char('\\')));
    EXPECT_EQ(estadoESocial().wModoLancamento, QStringLiteral("inclusao"));
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabPeriodicos);
    EXPECT_EQ(tela->TipoEnvio->itemIndex(), -1);
    EXPECT_EQ(tela->Versao->itemIndex(), -1);
    EXPECT_EQ(tela->Consultar->itemIndex(), 0);
}

TEST_F(TelaESocial, ValidaEnvioAcaoEVersao)
{
    EXPECT_FALSE(tela->ValidaEnvio());
    EXPECT_EQ(prompter->messages(), (QStringList{QStringLiteral("Marque o Tipo de Ação: Incusão, Alteração, Exclusão"),
                                                 QStringLiteral("Marque a Versão")}));
    prompter->clear();
    tela->TipoEnvio->setItemIndex(1);
    EXPECT_EQ(estadoESocial().wModoLancamento, QStringLiteral("alteracao"));
    EXPECT_FALSE(tela->ValidaEnvio());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Marque a Versão")});
    prompter->clear();
    tela->Versao->setItemIndex(0);
    // verProc is the system's version, not the layout number chosen
    EXPECT_EQ(estadoESocial().wVerProc, QStringLiteral("Zuzaz_") + machine::executableVersion());
    EXPECT_LE(estadoESocial().wVerProc.size(), 20);
    tela->TipoEnvio->setItemIndex(0);
    EXPECT_EQ(estadoESocial().wModoLancamento, QStringLiteral("inclusao"));
    EXPECT_TRUE(tela->ValidaEnvio());
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(TelaESocial, EnvioPelaTelaMostraRespostaERegistra)
{
    empresa(QStringLiteral("11222333000181"));
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    estadoESocial().wProtocolo = QStringLiteral("DE OUTRO ENVIO");
    int fechada = 0;
    QObject::connect(tela.get(), &QDialog::finished, [&] { ++fechada; });
    QTimer::singleShot(0, tela.get(), [this] { tela->reject(); });  // Esc while the screen waits
    monitorResponde("Protocolo=1.2.202603.77\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\032026\\eSocial\\"
                    "ID1-S1030.xml\r\n");
    const auto envio = tela->Envia(QStringLiteral("S1005"), monitor::varianteTabela(QStringLiteral("S1005")),
                                   [](ArquivoEvento &) {
                                       DM_ESocial->GravaCabecalho(QStringLiteral("[evtTabEstab]"));
                                       return true;
                                   });
    ASSERT_EQ(envio.resultado, monitor::ResultadoEnvio::Respondido);
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1005.ini\",1)\r\n")});
    EXPECT_TRUE(troca.le(QStringLiteral("S1005.INI")).startsWith("[evtTabEstab]\r\nSequencial=0\r\nModoLancamento=inclusao\r\n"));
    EXPECT_EQ(estadoESocial().wProtocolo, QStringLiteral("1.2.202603.77"));
    EXPECT_EQ(estadoESocial().wXmlGerado, QStringLiteral("ID1-S1030.xml"));
    EXPECT_EQ(tela->Memo1->toPlainText().split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(tela->PageIniciais->currentWidget(), tela->TabRet);
    EXPECT_TRUE(tela->PageControl1->isEnabled());  // usable again after the wait
    EXPECT_EQ(fechada, 0);

    esocial->GravaControle(QString(), estadoESocial().wXmlGerado, QStringLiteral("S-1030"), estadoESocial().wProtocolo,
                           QString(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select RETORNO from ES_CONTROLE")).toString(), tela->Memo1->toPlainText());
}

TEST_F(TelaESocial, ConsultaDeProtocoloGuardaReciboESituacao)
{
    sessao().CodUsuario = 1;
    linhaControle(QStringLiteral("S-1030"), QStringLiteral("1.2.3"));
    abreControle();
    estadoESocial().wMesAno = QStringLiteral("032026");
    monitorResponde(QStringLiteral("nrRecibo=1.1.0000000000123456789\r\nDescrição=Sucesso\r\n").toUtf8());
    tela->ConsultaProtocolo();
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.ConsultareSocial(1.2.3)\r\n")});
    const auto r = exec(QStringLiteral("select RECIBO, SIT_ES, XML_RETORNO, MENS_RETORNO from ES_CONTROLE"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("1.1.0000000000123456789"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("0"));  // neither S-1200 nor S-1210
    // Stored even though no situation XML was there to copy.
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("C:\\Velmo\\Esocial\\Xml_Ret\\S1210_032026_00000.xml"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("nrRecibo=1.1.0000000000123456789\nDescrição=Sucesso"));
    EXPECT_EQ(estadoESocial().wRecibo, QStringLiteral("1.1.0000000000123456789"));
    EXPECT_EQ(estadoESocial().wSituacao, QStringLiteral("0"));
}

TEST_F(TelaESocial, ConsultaDoS1210CopiaOXmlDeSituacao)
{
    linhaControle(QStringLiteral("S-1210"), QStringLiteral("9.9"));
    abreControle();
    estadoESocial().wMesAno = QStringLiteral("042026");
    QDir(velmo.path()).mkpath(QStringLiteral("Esocial/Ret_Xml"));
    grava(velmo.path() + QStringLiteral("/Esocial/Ret_Xml/eSocial-sit.xml"), "<eSocial/>");
    monitorResponde("nrRecibo=1.1.55\r\n");
    tela->ConsultaProtocolo();
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from ES_CONTROLE")).toString(), QStringLiteral("9"));
    EXPECT_EQ(conteudo(velmo.path() + QStringLiteral("/Esocial/Xml_Ret/S1210_042026_00000.xml")), QByteArray("<eSocial/>"));
}

TEST_F(TelaESocial, ConsultaSemProtocolo)
{
    linhaControle(QStringLiteral("S-1010"), QString());
    abreControle();
    tela->ConsultaProtocolo();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Numero de Protocolo não localizado")});
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_TRUE(scalar(QStringLiteral("select RECIBO from ES_CONTROLE")).isNull());
}

TEST_F(TelaESocial, ConsultaQueNaoTemRespostaNaoMudaALinha)
{
    TFR_GerarEsocial::tempoMaximoEsperaMs = 60;
    linhaControle(QStringLiteral("S-1200"), QStringLiteral("7.7"));
    abreControle();
    tela->ConsultaProtocolo();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Tempo esgotado")));
    EXPECT_TRUE(scalar(QStringLiteral("select SIT_ES from ES_CONTROLE")).toString() == QStringLiteral("0")
                || scalar(QStringLiteral("select SIT_ES from ES_CONTROLE")).isNull());
    EXPECT_TRUE(tela->BTFechar->isEnabled());
}

TEST_F(TelaESocial, LinhaDoHistoricoMostraQuemEnviou)
{
    exec(QStringLiteral("UPDATE USUARIOS SET NOME = 'MARIA DAS GRACAS' WHERE CODUSU = 1"));
    linhaControle(QStringLiteral("S-1010"), QStringLiteral("1"), 1);
    linhaControle(QStringLiteral("S-1010"), QStringLiteral("2"), 0);
    abreControle();
    esocial->Controle_CDS->first();
    EXPECT_EQ(tela->NomUsu->text(), QStringLiteral("MARIA DAS GRACAS"));
    esocial->Controle_CDS->next();  // no CODUSU: the previous name stays
    EXPECT_EQ(tela->NomUsu->text(), QStringLiteral("MARIA DAS GRACAS"));
    EXPECT_TRUE(esocial->ControleRet_CDS->active());
}

TEST_F(TelaESocial, DuploCliqueAbreOsXml)
{
    linhaControle(QStringLiteral("S-1010"), QStringLiteral("1"));
    abreControle();
    tela->HistoricoDblClick();
    EXPECT_EQ(tela->WebEnvio->locationName(), QStringLiteral("ID9-S1010.xml"));  // empty PASTA_XML: the bare name
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabXml);

    // The same from every page's history of sends.
    QStringList grades;
    for (DBGrid *g : tela->findChildren<DBGrid *>()) {
        if (!g->objectName().startsWith(QLatin1String("GridHist")) && g->objectName() != QLatin1String("DBGrid31"))
            continue;
        grades << g->objectName();
        tela->PageControl1->setCurrentIndex(0);
        abreControle();
        emit g->rowDoubleClicked();
        if (g == tela->GridHistAdm)
            emit g->doubleClicked(QModelIndex());
        EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabXml) << g->objectName().toStdString();
    }
    EXPECT_GE(grades.size(), 12) << grades.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TelaESocial, ConsultaUsaOFuncionarioDaFolhaAtual)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (42, 1, 'JOSE', '11122233344')"));
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (43, 1, 'ANA', '55566677788')"));
    // The payroll list keeps the user's marked sectors and the contract types marked for printing.
    exec(QStringLiteral("UPDATE OR INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, DESCRICAO, IMPRIM) "
                        "VALUES (1, 1, 'EFETIVO', 0) MATCHING (CODIGO, EMPRESA)"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET, CODCON, SIT_ES) "
                        "VALUES (42, 1, '032026', 'JOSE', '001001001', 1, '1')"));
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET, CODCON, SIT_ES) "
                        "VALUES (43, 1, '032026', 'ANA', '002001001', 1, '0')"));
    exec(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, IMPRIM) VALUES ('001001001', 1, 1, 0)"));
    exec(QStringLiteral("INSERT INTO SETUSU (CODIGO, EMPRESA, CODUSU, IMPRIM) VALUES ('002001001', 1, 1, 1)"));
    ClientDataSet &folha = *relat->CDS_Zuzaz;
    folha.close();  // opened by the screen with no month yet
    folha.paramByName(QStringLiteral("wmes")).setValue(QStringLiteral("032026"));
    folha.paramByName(QStringLiteral("wemp")).setValue(1);
    folha.paramByName(QStringLiteral("wusu")).setValue(1);
    folha.paramByName(QStringLiteral("wtab")).setValue(1);
    folha.open();
    ASSERT_EQ(folha.recordCount(), 1);  // only the sectors the user marked
    EXPECT_EQ(folha.fieldByName(QStringLiteral("CPF")).asString(), QStringLiteral("11122233344"));
    EXPECT_EQ(folha.fieldByName(QStringLiteral("SIT_ES")).displayText(), QStringLiteral("Aceito   "));
    // An edit of the list goes to the payroll header.
    folha.edit();
    folha.fieldByName(QStringLiteral("IDEPG_ES")).setAsString(QStringLiteral("PG1"));
    folha.post();
    folha.applyUpdates(0);
    EXPECT_EQ(scalar(QStringLiteral("select IDEPG_ES from FOLGERAL where MATFUN = 42")).toString(), QStringLiteral("PG1"));

    linhaControle(QStringLiteral("S-1210"), QStringLiteral("5.5"));
    abreControle();
    estadoESocial().wMesAno = QStringLiteral("032026");
    monitorResponde("nrRecibo=1.1.9\r\n");
    tela->ConsultaProtocolo();
    EXPECT_EQ(scalar(QStringLiteral("select XML_RETORNO from ES_CONTROLE")).toString(),
              QStringLiteral("C:\\Velmo\\Esocial\\Xml_Ret\\S1210_032026_00042.xml"));
}

TEST_F(TelaESocial, EmailPeloMonitorDoModuloDeCalculo)
{
    registraTelasShell();  // installs the monitor's e-mail road
    ASSERT_TRUE(QDir(velmo.path()).mkpath(QStringLiteral("Esocial")));
    const QString ent = velmo.path() + QStringLiteral("/Esocial/ENT.TXT");
    QStringList recebidos;
    QTimer monitorEmail;
    QObject::connect(&monitorEmail, &QTimer::timeout, [&] {
        if (QFile::exists(ent)) {
            recebidos << cp1252::decode(conteudo(ent)).trimmed();  // the command files are in the Windows code page
            QFile::remove(ent);
        }
    });
    monitorEmail.start(0);
    calc->EnviaEmailMonitor(QStringLiteral("rh@cliente.com.br"), QStringLiteral("Solicitação de Liberação de Calculos"),
                            QStringLiteral("Solicito liberação dos calculos dos servidores constante na folha anexa"),
                            QStringLiteral("/tmp/compara.pdf"));
    monitorEmail.stop();
    ASSERT_EQ(recebidos.size(), 7);
    EXPECT_EQ(recebidos.at(3), QStringLiteral("EMAIL.Assunto(Solicitação de Liberação de Calculos)"));
    EXPECT_EQ(recebidos.at(6), QStringLiteral("EMAIL.Enviar"));
    EXPECT_TRUE(prompter->messages().isEmpty());
}
