// The eSocial screen's employer, establishment, tax allocation unit and process pages:
// the sends through the monitor with their log row and situation, a refusal that sends
// nothing, the process checks. With ZUZAZ_TELAS_PNG=<folder> the pages are saved as
// pictures at 1366x768.
#include "ESocialFixture.h"
#include "VelmoTemporario.h"

#include "data/Dados.h"
#include "esocial/screens/GerarEsocial.h"
#include "esocial/screens/GerarEsocialEmpregador.h"
#include "esocial/screens/GerarEsocialEstabelecimentos.h"
#include "esocial/screens/GerarEsocialLotacoes.h"
#include "esocial/screens/GerarEsocialProcessos.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaIniciais : public ESocialFixture {
protected:
    std::unique_ptr<TFR_GerarEsocial> tela;
    std::unique_ptr<VelmoTemporario> velmo;

    void SetUp() override
    {
        ESocialFixture::SetUp();
        velmo = std::make_unique<VelmoTemporario>();
        TFR_GerarEsocial::intervaloEsperaMs = 1;
        TFR_GerarEsocial::tempoMaximoEsperaMs = 10000;
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, RSOCIAL, CNPJ, CODIBGE, ES1000_14, ES1000_18, "
                            "ES1000_22, ES1000_23, SIT_ES) "
                            "VALUES (1, 'PREFEITURA', 'PREFEITURA MUNICIPAL DE SÃO JOÃO', '13927581000153', "
                            "'5208707', '2026-01', '85', '1', '1', '0')"));
        exec(QStringLiteral("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, "
                            "ES1005_16, ALQ_FAP, SIT_ES) VALUES (1, 1, '1', '13927581000153', 'SEDE', '8411600', '2', "
                            "'2026-01', 1, '0')"));
        exec(QStringLiteral("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, "
                            "ES1005_16, SIT_ES) VALUES (2, 1, '1', '13927581000234', 'ESCOLA', '8513900', '2', "
                            "'2026-01', '3')"));
        exec(QStringLiteral("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, "
                            "ES1005_16, SIT_ES) VALUES (3, 2, '1', '99888777000166', 'OUTRA', '8411600', '2', "
                            "'2026-01', '0')"));
        exec(QStringLiteral("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, ES1020_15, ES1020_18, ES1020_22, "
                            "ES1020_23, SIT_ES) VALUES (7, 1, 'SAÚDE', '2026-01', '01', '582', '0079', '0')"));
        exec(QStringLiteral("INSERT INTO TAB_LOTTRIB (CODIGO, EMPRESA, DESCRICAO, SIT_ES) "
                            "VALUES (8, 2, 'DE OUTRA EMPRESA', '0')"));
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
    }
    void TearDown() override
    {
        tela.reset();
        velmo.reset();
        ESocialFixture::TearDown();
    }
    void escolhe(int acao)
    {
        tela->TipoEnvio->setItemIndex(acao);
        tela->Versao->setItemIndex(0);
    }
    // The monitor takes the command and answers while the screen waits.
    QStringList comandos;
    void monitorResponde(const QByteArray &resposta)
    {
        QTimer::singleShot(0, tela.get(), [this, resposta] {
            comandos << QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
            troca.escreve(QStringLiteral("SAI.TXT"), resposta);
        });
    }
    // Typing into an edit as the user does.
    static void digita(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    QString sit(const QString &sql) { return scalar(sql).toString().trimmed(); }
    int linhasLog(const char *arquivo)
    {
        return scalar(QStringLiteral("select count(*) from ES_CONTROLE where ARQUIVO = ?"), {QString::fromLatin1(arquivo)})
            .toInt();
    }
    void foto(QWidget *pagina, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        tela->setWindowState(Qt::WindowNoState);
        tela->show();
        tela->resize(1366, 768);
        tela->PageControl1->setCurrentWidget(tela->TabIniciais);
        tela->PageIniciais->setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        QDir().mkpath(pasta);
        tela->grab().save(QDir(pasta).filePath(nome));
    }
};

} // namespace

TEST_F(TelaIniciais, PaginasNoLugarDasVazias)
{
    for (QWidget *p : {static_cast<QWidget *>(tela->TabEmpregador), static_cast<QWidget *>(tela->TabEstabelecimentos),
                       static_cast<QWidget *>(tela->TabLotacao), static_cast<QWidget *>(tela->TabProcessos)}) {
        const int i = tela->PageIniciais->indexOf(p);
        ASSERT_GE(i, 0);
        EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("AvisoPaginaVazia")), nullptr);
    }
    EXPECT_EQ(tela->PageIniciais->tabText(tela->PageIniciais->indexOf(tela->TabEmpregador)),
              QStringLiteral("Empreagador"));
    EXPECT_EQ(tela->PageIniciais->tabText(tela->PageIniciais->indexOf(tela->TabProcessos)),
              QStringLiteral("Processos Adm/Juridico"));
    // Each page lists the current company's rows alone.
    EXPECT_EQ(dados->CDS_CadCEI->recordCount(), 2);
    EXPECT_EQ(esocial->TabLotTrib_CDS->recordCount(), 1);
    foto(tela->TabEmpregador, QStringLiteral("s1000_empregador.png"));
    foto(tela->TabEstabelecimentos, QStringLiteral("s1005_estabelecimentos.png"));
    foto(tela->TabLotacao, QStringLiteral("s1020_lotacao.png"));
    foto(tela->TabProcessos, QStringLiteral("s1070_processos.png"));
}

TEST_F(TelaIniciais, AcaoExclusaoNoCabecalho)
{
    tela->TipoEnvio->setItemIndex(2);
    EXPECT_EQ(estadoESocial().wModoLancamento, QStringLiteral("exclusao"));
    tela->TipoEnvio->setItemIndex(1);
    EXPECT_EQ(estadoESocial().wModoLancamento, QStringLiteral("alteracao"));
}

TEST_F(TelaIniciais, S1005EnviaORegistraEMarcaOsEnviados)
{
    escolhe(0);
    monitorResponde("Protocolo=1.2.202612.0000000000000042\r\n"
                    "OK: C:\\ACBrMonitorPLUS\\Arqs\\13927581000153\\eSocial\\122026\\eSocial\\ID1-S1005.xml\r\n");
    tela->TabEstabelecimentos->GerarS1005->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1005.ini\",1)\r\n")});
    const QByteArray ini = troca.le(QStringLiteral("S1005.INI"));
    EXPECT_TRUE(ini.contains("nrInsc=13927581000153\r\n"));
    EXPECT_FALSE(ini.contains("13927581000234"));   // accepted: not sent again
    EXPECT_FALSE(ini.contains("99888777000166"));   // another company's
    EXPECT_EQ(linhasLog("S-1005"), 1);
    EXPECT_EQ(sit(QStringLiteral("select PROTOCOLO from ES_CONTROLE where ARQUIVO = 'S-1005'")),
              QStringLiteral("1.2.202612.0000000000000042"));
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from SEFIP_CADCEI where CODIGO = 1")), QStringLiteral("2"));
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from SEFIP_CADCEI where CODIGO = 2")), QStringLiteral("3"));
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from SEFIP_CADCEI where CODIGO = 3")), QStringLiteral("0"));
    EXPECT_EQ(tela->PageIniciais->currentWidget(), tela->TabRet);
    // The page shows the row as it is now.
    dados->CDS_CadCEI->locate(QStringLiteral("CODIGO"), {1});
    EXPECT_EQ(dados->CDS_CadCEI->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed(), QStringLiteral("2"));
}

// One establishment goes per click: while others wait "A Enviar" the page says how many,
// and the last send says nothing more.
TEST_F(TelaIniciais, S1005DizQuantosAindaEsperam)
{
    exec(QStringLiteral("UPDATE SEFIP_CADCEI SET SIT_ES = '0' WHERE CODIGO = 2"));
    exec(QStringLiteral("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, CNAE, ALQ_CNAE, "
                        "ES1005_16, ALQ_FAP, SIT_ES) VALUES (4, 1, '1', '13927581000315', 'POSTO', '8630503', '2', "
                        "'2026-01', 1, '0')"));
    exec(QStringLiteral("UPDATE SEFIP_CADCEI SET ALQ_FAP = 1 WHERE CODIGO = 2"));
    dados->CDS_CadCEI->refresh();  // the page shows the rows as they are now
    escolhe(0);
    const QStringList esperado[] = {
        {QStringLiteral("Evento S-1005 enviado para um estabelecimento. Restam 2 estabelecimentos \"A Enviar\": "
                        "clique em \"Gerar\" de novo para enviar o próximo.")},
        {QStringLiteral("Evento S-1005 enviado para um estabelecimento. Resta 1 estabelecimento \"A Enviar\": "
                        "clique em \"Gerar\" de novo para enviar o próximo.")},
        {},
    };
    for (const QStringList &mensagens : esperado) {
        prompter->clear();
        monitorResponde("Protocolo=1.2.202612.0000000000000042\r\n");
        tela->TabEstabelecimentos->GerarS1005->click();
        EXPECT_EQ(prompter->messages(), mensagens);
    }
    EXPECT_EQ(linhasLog("S-1005"), 3);
    EXPECT_EQ(sit(QStringLiteral("select count(*) from SEFIP_CADCEI where EMPRESA = 1 and SIT_ES = '0'")),
              QStringLiteral("0"));
}

TEST_F(TelaIniciais, S1000RecusadoNaoEnviaNada)
{
    exec(QStringLiteral("UPDATE EMPRESA SET ES1000_18 = NULL WHERE CODIGO = 1"));
    dados->CDS_Empresa->refresh();
    escolhe(0);
    tela->TabEmpregador->GerarS1000->click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1000 não gerado.\nEmpregador PREFEITURA MUNICIPAL DE SÃO JOÃO: "
                                         "falta 18-Classificação Tributária")});
    EXPECT_FALSE(troca.tem(QStringLiteral("S1000.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(linhasLog("S-1000"), 0);
}

TEST_F(TelaIniciais, S1000SemProtocoloRegistraENaoMarca)
{
    estadoESocial().wProtocolo = QStringLiteral("PROTOCOLO-DE-OUTRO-ENVIO");
    escolhe(1);
    monitorResponde("Erro: certificado vencido\r\n");
    tela->TabEmpregador->GerarS1000->click();
    EXPECT_TRUE(troca.le(QStringLiteral("S1000.INI")).contains("ModoLancamento=alteracao\r\n"));
    EXPECT_EQ(linhasLog("S-1000"), 1);
    // The protocol of an earlier send is not taken for this one.
    EXPECT_EQ(sit(QStringLiteral("select coalesce(PROTOCOLO, '') from ES_CONTROLE where ARQUIVO = 'S-1000'")),
              QString());
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from EMPRESA where CODIGO = 1")), QStringLiteral("0"));
}

TEST_F(TelaIniciais, S1020DaLotacaoAtual)
{
    exec(QStringLiteral("UPDATE EMPRESA SET COD_ES = 'ZZ' WHERE CODIGO = 1"));
    escolhe(0);
    monitorResponde("Protocolo=1.2.202612.0000000000000043\r\n");
    tela->TabLotacao->GerarS1020->click();
    EXPECT_TRUE(troca.le(QStringLiteral("S1020.INI")).contains("codLotacao=ZZ00007\r\n"));
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from TAB_LOTTRIB where CODIGO = 7")), QStringLiteral("2"));
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from TAB_LOTTRIB where CODIGO = 8")), QStringLiteral("0"));
    EXPECT_EQ(linhasLog("S-1020"), 1);
}

TEST_F(TelaIniciais, ProcessoNumeroTipoEEnvio)
{
    PaginaProcessos &p = *tela->TabProcessos;
    p.IncProc->click();
    ClientDataSet &cds = *esocial->ES1070_CDS;
    ASSERT_TRUE(p.cadastro().editing());
    p.TipoProc->setItemIndex(0);
    digita(p.NrProc, QStringLiteral("123456789012345678"));  // 18 characters
    EXPECT_FALSE(p.NrProcExit());
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Numero do processo deve ter 17 ou 21 digitos para este tipo "
                                         "123456789012345678")});
    prompter->clear();
    // Type 3 forces the subject "6" and locks it until another type is chosen.
    p.TipoProc->setItemIndex(2);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ES1070_20")).asString(), QStringLiteral("6"));
    EXPECT_FALSE(p.AssuntoProc->mayChange());
    p.TipoProc->setItemIndex(0);
    EXPECT_TRUE(p.AssuntoProc->mayChange());
    digita(p.NrProc, QStringLiteral("12345678901234567"));
    EXPECT_TRUE(p.NrProcExit());
    cds.fieldByName(QStringLiteral("ES1070_16")).setAsString(QStringLiteral("2026-01"));
    p.AssuntoProc->setItemIndex(0);
    p.SalProc->click();
    EXPECT_FALSE(p.cadastro().editing());
    EXPECT_EQ(scalar(QStringLiteral("select EMPRESA from TAB_ES1070 where ES1070_15 = '12345678901234567'")).toInt(), 1);

    escolhe(0);
    monitorResponde("Protocolo=1.2.202612.0000000000000044\r\n");
    p.GerarS1070->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join('|').toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S1070.INI")).contains("[ideProcesso]\r\ntpProc=1\r\nnrProc=12345678901234567\r\n"));
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1070.ini\",1)\r\n")});
    EXPECT_EQ(sit(QStringLiteral("select SIT_ES from TAB_ES1070")), QStringLiteral("Enviado"));
    EXPECT_EQ(linhasLog("S-1070"), 1);
}

TEST_F(TelaIniciais, FecharDevolveAsConsultasDosDadosCompartilhados)
{
    const QString antes = QStringLiteral("select * from TAB_ES1070");
    tela->BTFecharClick();
    EXPECT_EQ(esocial->ES1070_CDS->commandText(), antes);
    EXPECT_EQ(dados->CDS_CadCEI->commandText(), QStringLiteral("SELECT * FROM SEFIP_CADCEI"));
}
