// The eSocial screen's pages of jobs, schedules and work environments: the filters and
// buttons by the row's situation, the day's minutes from its hours, a send from the page
// that writes back the row's situation, and the environment with its risk factors. With
// ZUZAZ_TELAS_PNG=<folder> the pages are saved as pictures (1366x768).
#include "ESocialFixture.h"
#include "esocial/screens/GerarEsocial.h"
#include "esocial/screens/GerarEsocialAmbientes.h"
#include "esocial/screens/GerarEsocialCargos.h"
#include "esocial/screens/GerarEsocialHorarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaTabelas : public ESocialFixture {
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
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, ORGAO_PUB) "
                            "VALUES (1, 'PREFEITURA TESTE', '11222333000181', 'ZZ', 0)"));
        sessao().NumTabSalarios = 1;
        cargo("00101", "PROFESSOR", "231210", "0");
        cargo("00102", "MERENDEIRA", "513205", "1");
        cargo("00103", "VIGIA", "517420", "3");
        exec(QStringLiteral("INSERT INTO HORARIO (DESCRICAO, ES1050_15, ENTRADA01, SAIDA02, ES1050_20, ES1050_21, "
                            "SAIDA01, ENTRADA02, ES1050_23, ES1050_24, JORDIA, SIT_ES) VALUES ('COMERCIAL', "
                            "'2026-01', '08:00', '17:00', 0, 'N', '12:00', '13:00', '1', 60, 8, '0')"));
        exec(QStringLiteral("INSERT INTO HORARIO (DESCRICAO, SIT_ES) VALUES ('PLANTÃO 12X36', '3')"));
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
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
    void cargo(const char *codigo, const char *nome, const char *cbo, const char *sit)
    {
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO, ES1030_15, "
                            "SIT_ES, ATIVO) VALUES (?, 1, 1, ?, ?, '2026-01', ?, 'S')"),
             {QString::fromLatin1(codigo), QString::fromLatin1(nome), QString::fromLatin1(cbo),
              QString::fromLatin1(sit)});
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
    // The monitor answers while the screen waits.
    QStringList comandos;
    void monitorResponde(const QByteArray &resposta)
    {
        QTimer::singleShot(0, tela.get(), [this, resposta] {
            comandos << QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
            troca.escreve(QStringLiteral("SAI.TXT"), resposta);
        });
    }
    ClientDataSet &cargos() { return *dados->CDS_Cargos; }
};

} // namespace

TEST_F(TelaTabelas, PaginasNoLugarDasVazias)
{
    for (QWidget *p : {static_cast<QWidget *>(tela->TabCargos), static_cast<QWidget *>(tela->TabHorarios),
                       static_cast<QWidget *>(tela->TabAmbientes)}) {
        EXPECT_GE(tela->PageIniciais->indexOf(p), 0);
        EXPECT_EQ(p->findChild<QLabel *>(QStringLiteral("AvisoPaginaVazia")), nullptr);
    }
    EXPECT_EQ(tela->PageIniciais->tabText(tela->PageIniciais->indexOf(tela->TabCargos)),
              QStringLiteral("Cargos / Funções / Carreiras Pública "));
    // A public body sees the public-job group.
    EXPECT_FALSE(tela->TabCargos->GrupoPublico->isHidden());
    foto(tela->TabCargos, QStringLiteral("TFR_GerarEsocial_Cargos.png"));
    foto(tela->TabHorarios, QStringLiteral("TFR_GerarEsocial_Horarios.png"));
    exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_15, ES1060_18, ES1060_19, ES1060_20, ES1060_21, SIT_ES) "
                        "VALUES (1, '2026-01', 'Cozinha da escola', '1', '1', '11222333000181', '0')"));
    exec(QStringLiteral("INSERT INTO AMBIENTE_FATOR (ID_AMB, COD_FATOR, DESC_RISCO) "
                        "VALUES (1, '02.01.014', 'Trabalhos com exposição ao calor')"));
    tela->TabAmbientes->abre();
    foto(tela->TabAmbientes, QStringLiteral("TFR_GerarEsocial_Ambientes.png"));
}

TEST_F(TelaTabelas, FiltroDeCargosEBotaoS1030)
{
    PaginaCargos &p = *tela->TabCargos;
    EXPECT_EQ(cargos().recordCount(), 3);
    p.FiltroCargo->setItemIndex(1);  // "Aceito"
    EXPECT_EQ(cargos().recordCount(), 1);
    p.FiltroCargo->setItemIndex(3);  // "Todos"
    EXPECT_EQ(cargos().recordCount(), 3);
    ASSERT_TRUE(cargos().locate(QStringLiteral("CODIGO"), {QStringLiteral("00103")}));
    EXPECT_TRUE(p.BTS1030->isHidden());  // situation "3"
    ASSERT_TRUE(cargos().locate(QStringLiteral("CODIGO"), {QStringLiteral("00101")}));
    EXPECT_FALSE(p.BTS1030->isHidden());
    // Editing: the occupation picker and the save show, the filter hides.
    p.AltCargo->click();
    EXPECT_FALSE(p.BTCBO->isHidden());
    EXPECT_FALSE(p.SalCargo->isHidden());
    EXPECT_TRUE(p.AltCargo->isHidden());
    cargos().fieldByName(QStringLiteral("ES1030_15")).setAsString(QStringLiteral("2026-02"));
    p.SalCargo->click();
    EXPECT_EQ(scalar(QStringLiteral("select ES1030_15 from CARGOSSALARIOS where CODIGO = '00101'")).toString(),
              QStringLiteral("2026-02"));
}

// eSocial no longer receives the job events: each button says so, and nothing is sent,
// logged or marked, whatever the action chosen.
TEST_F(TelaTabelas, BotoesDosEventosExtintosDizemPorQue)
{
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    monitorResponde("Protocolo=1.2.202603.0001\r\n");
    ASSERT_TRUE(cargos().locate(QStringLiteral("CODIGO"), {QStringLiteral("00101")}));
    tela->TabCargos->BTS1030->click();
    tela->TabCargos->BTS1040->click();
    ASSERT_EQ(prompter->messages().size(), 2);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O eSocial não recebe mais o evento S-1030 (")));
    EXPECT_TRUE(prompter->messages()[1].startsWith(QStringLiteral("O eSocial não recebe mais o evento S-1040 (")));
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from CARGOSSALARIOS where CODIGO = '00101'")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ES_CONTROLE")).toInt(), 0);
}

TEST_F(TelaTabelas, HorarioJornadaEmMinutosAoSairDaSaida)
{
    PaginaHorarios &p = *tela->TabHorarios;
    ClientDataSet &h = *dados->CDS_Horario;
    ASSERT_TRUE(h.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("COMERCIAL")}));
    p.AltHorClick();
    p.EdSaidaExit();
    EXPECT_EQ(h.fieldByName(QStringLiteral("ES1050_20")).asInteger(), 480);
    p.SalHorClick();
    EXPECT_EQ(scalar(QStringLiteral("select ES1050_20 from HORARIO where DESCRICAO = 'COMERCIAL'")).toInt(), 480);
    // Browsing: leaving the box changes nothing.
    exec(QStringLiteral("UPDATE HORARIO SET JORDIA = 6 WHERE DESCRICAO = 'COMERCIAL'"));
    h.refresh();
    p.EdSaidaExit();
    EXPECT_EQ(h.fieldByName(QStringLiteral("ES1050_20")).asInteger(), 480);

    p.FiltroHor->setItemIndex(3);  // "Aceito"
    EXPECT_EQ(h.recordCount(), 1);
    p.FiltroHor->setItemIndex(4);  // "Todos"
    EXPECT_EQ(h.recordCount(), 2);
}

TEST_F(TelaTabelas, GerarArqDeHorariosRecusadoDizPorQue)
{
    exec(QStringLiteral("UPDATE HORARIO SET ES1050_20 = 480 WHERE DESCRICAO = 'COMERCIAL'"));
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    monitorResponde("Protocolo=1.2.202603.0009\r\n");
    tela->TabHorarios->GerarHor->click();
    EXPECT_TRUE(comandos.isEmpty());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O eSocial não recebe mais o evento S-1050 (")));
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from HORARIO where DESCRICAO = 'COMERCIAL'")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ES_CONTROLE where ARQUIVO = 'S-1050'")).toInt(), 0);
}

TEST_F(TelaTabelas, AmbienteIncluidoComFatorEEnviado)
{
    PaginaAmbientes &p = *tela->TabAmbientes;
    p.IncAmb->click();
    EXPECT_TRUE(p.IncAmb->isHidden());
    EXPECT_FALSE(p.SalAmb->isHidden());
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.fieldByName(QStringLiteral("ES1060_15")).setAsString(QStringLiteral("2026-01"));
    a.fieldByName(QStringLiteral("ES1060_18")).setAsString(QStringLiteral("Cozinha da escola"));
    a.fieldByName(QStringLiteral("ES1060_19")).setAsString(QStringLiteral("1"));
    a.fieldByName(QStringLiteral("ES1060_20")).setAsString(QStringLiteral("1"));
    a.fieldByName(QStringLiteral("ES1060_21")).setAsString(QStringLiteral("11222333000181"));
    // A factor needs the environment saved first.
    p.IncFator->click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Salve o ambiente antes de incluir os fatores de risco.")});
    p.SalAmb->click();
    const int codigo = scalar(QStringLiteral("select CODIGO from AMBIENTE")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select EMPRESA from AMBIENTE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from AMBIENTE")).toString(), QStringLiteral("0"));

    // The picker of the eSocial tables, played by the test: the risk factor chosen.
    exec(QStringLiteral("INSERT INTO TB23_FRISCO (TB23_COD, TB23_DESC) VALUES ('02.01.014', 'Calor')"));
    esocial->TB23_CDS->close();
    esocial->TB23_CDS->open();
    prompter->answerModal([](QObject *) { return int(mrOk); });
    p.IncFator->click();
    const auto f = exec(QStringLiteral("select ID_AMB, COD_FATOR, DESC_RISCO from AMBIENTE_FATOR"));
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0][0].toInt(), codigo);
    EXPECT_EQ(f.rows[0][1].toString(), QStringLiteral("02.01.014"));
    EXPECT_EQ(esocial->AmbFat_CDS->recordCount(), 1);

    // The environment event left the layout (environments go in S-2240): refused, nothing sent.
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    monitorResponde("Protocolo=1.2.202603.0042\r\n");
    prompter->clear();
    p.GerarAmb->click();
    EXPECT_TRUE(comandos.isEmpty());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("O eSocial não recebe mais o evento S-1060 (")));
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from AMBIENTE")).toString(), QStringLiteral("0"));

    // The factor deleted after the question.
    prompter->answerConfirm(true);
    p.ExcFator->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AMBIENTE_FATOR")).toInt(), 0);
}
