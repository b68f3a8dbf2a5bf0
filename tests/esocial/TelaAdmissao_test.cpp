// The eSocial screen's admission page: the employee list by selection and situation, the
// qualification batch file from the list and its answer read back with the inconsistency
// report, the admission send and the consult that accepts the employee together with the
// log row. With ZUZAZ_TELAS_PNG=<folder> the page and the report are saved to look at.
#include "AdmissaoFixture.h"
#include "CondicaoAmbientalFixture.h"
#include "Golden.h"
#include "esocial/screens/GerarEsocial.h"
#include "esocial/screens/PrintQC.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaAdmissao : public AdmissaoFixture {
protected:
    std::unique_ptr<VelmoTemporario> velmo;
    std::unique_ptr<TFR_GerarEsocial> tela;

    void SetUp() override
    {
        AdmissaoFixture::SetUp();
        velmo = std::make_unique<VelmoTemporario>();
        TFR_GerarEsocial::intervaloEsperaMs = 1;
        TFR_GerarEsocial::tempoMaximoEsperaMs = 20000;
        admitida(7);
        funcionario(8, QStringLiteral("BRUNO COSTA"));
        // (the CPF the qualification-check batch of the golden file carries)
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1985-12-01', ADMISSAO = '2026-04-01', SIT_ES = '1', "
                            "CPF = '31847620508' WHERE CODIGO = 8"));
        funcionario(9, QStringLiteral("CARLA MENDES"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DNASCTO = '1979-07-30', ADMISSAO = '2019-02-11' WHERE CODIGO = 9"));
        dependente(7, "JOÃO D'ÁVILA", "03", 0, 0);
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
    }
    void TearDown() override
    {
        tela.reset();
        velmo.reset();
        AdmissaoFixture::TearDown();
    }
    void matriculas(int de, int ate)
    {
        tela->FiltroFunc->setItemIndex(0);
        tela->FiltroFuncClick();
        tela->MatI->setText(QString::number(de));
        tela->MatF->setText(QString::number(ate));
        tela->BtFuncClick();
    }
    void foto(const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        tela->setWindowState(Qt::WindowNoState);
        tela->show();
        tela->resize(1366, 768);
        tela->PageControl1->setCurrentWidget(tela->TabNaoPeriodicos);
        tela->PageNaoPeriodicos->setCurrentWidget(tela->S2190);
        tela->Funcionarios_DSDataChange();
        QCoreApplication::processEvents();
        QDir().mkpath(pasta);
        tela->grab().save(QDir(pasta).filePath(nome));
    }
    ClientDataSet &lista() { return *dados->CDS_Funcionarios; }
};

} // namespace

TEST_F(TelaAdmissao, SelecaoFiltroEEdicaoDaSituacao)
{
    EXPECT_EQ(tela->PageNaoPeriodicos->tabText(tela->PageNaoPeriodicos->indexOf(tela->S2190)),
              QStringLiteral("S-2190 Admissão"));
    EXPECT_TRUE(tela->BtFunc->isHidden());
    matriculas(7, 9);
    ASSERT_EQ(lista().recordCount(), 3);
    EXPECT_EQ(tela->Label92->text(), QStringLiteral("00003 Funcionários"));
    EXPECT_EQ(tela->CPF_Func->text(), QStringLiteral("31847620507"));
    EXPECT_EQ(dados->CDS_Depend->recordCount(), 1);
    EXPECT_FALSE(tela->PanFun->isHidden());

    // "A Enviar/Devolvido" takes the employees never sent too; "Aceito" only Bruno.
    tela->FiltroFun->setItemIndex(0);
    tela->FiltroFunClick();
    EXPECT_EQ(lista().recordCount(), 2);
    tela->FiltroFun->setItemIndex(1);
    tela->FiltroFunClick();
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(lista().fieldByName(QStringLiteral("CODIGO")).asInteger(), 8);
    tela->FiltroFun->setItemIndex(2);
    tela->FiltroFunClick();
    EXPECT_EQ(lista().recordCount(), 3);

    // The CPF typed with punctuation or an apostrophe is a value, never part of the statement.
    tela->FiltroFunc->setItemIndex(2);
    tela->FiltroFuncClick();
    EXPECT_TRUE(tela->PanFun->isHidden()) << "the buttons wait for the new list";
    tela->EditCPF->setText(QStringLiteral("318.476.205-08'"));
    tela->BtFuncClick();
    ASSERT_EQ(lista().recordCount(), 1);
    EXPECT_EQ(lista().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNO COSTA"));

    tela->FiltroFunc->setItemIndex(1);
    tela->FiltroFuncClick();
    tela->DataAdmI->setDate(QDate(2026, 4, 1));
    tela->DataAdmF->setDate(QDate(2026, 5, 31));
    tela->BtFuncClick();
    EXPECT_EQ(lista().recordCount(), 2);

    // The clerk marks Ana accepted and types her eSocial registration.
    tela->AltFunClick();
    EXPECT_FALSE(tela->SalFun->isHidden());
    EXPECT_TRUE(tela->AltFun->isHidden());
    tela->DBRadioGroup42->setItemIndex(1);
    tela->MatEsocial->setFocus();
    tela->MatEsocial->setText(QStringLiteral("ES-0007"));
    Q_EMIT tela->MatEsocial->textEdited(QStringLiteral("ES-0007"));
    tela->SalFunClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES || '|' || ES2200_108 FROM FUNCIONARIOS WHERE CODIGO = 7")).toString(),
              QStringLiteral("1|ES-0007"));
    EXPECT_FALSE(tela->AltFun->isHidden());
    foto(QStringLiteral("admissao_lista.png"));
}

TEST_F(TelaAdmissao, QualificacaoDaListaERetornoLido)
{
    matriculas(7, 8);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = 'BRUNO COSTA', PIS = '12073456108' WHERE CODIGO = 8"));
    lista().refresh();
    tela->BitBtn5Click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Informe o nome do arquivo de qualificação (Nome Arq Qualif.).")});
    prompter->clear();
    tela->Edit5->setText(QStringLiteral("QUALIF0526"));
    tela->BitBtn5Click();
    ASSERT_TRUE(troca.tem(QStringLiteral("QUALIF0526.TXT"))) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const QByteArray lote = troca.le(QStringLiteral("QUALIF0526.TXT"));
    EXPECT_TRUE(confereGolden(QStringLiteral("QC_lote.TXT"), lote));

    // The registry answers each line with its codes: Ana's name is found invalid.
    QByteArray resposta = "CPF;NIS;NOME;DN;COD_NIS_INV;COD_CPF_INV;COD_NOME_INV;COD_DN_INV\r\n";
    const QList<QByteArray> linhas = lote.split('\n');
    resposta += linhas[0].trimmed() + ";0;0;1;0\r\n";
    resposta += linhas[1].trimmed() + ";0;0;0;0\r\n";
    resposta += "Numero de registros: 2\r\n";
    troca.escreve(QStringLiteral("RETORNO.TXT"), resposta);
    TFR_GerarEsocial::escolheRetornoQC = [this](QWidget *) { return troca.arq(QStringLiteral("RETORNO.TXT")); };
    prompter->clear();
    tela->BitBtn9Click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Retorno da qualificação lido: 2 registro(s) gravado(s), 1 com inconsistência.")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(L, '/') FROM (SELECT MATFUN || ':' || CPF || ':' || COD_NOME_INV AS L "
                                    "FROM FUNCIONARIOS_QC ORDER BY CODIGO)"))
                  .toString(),
              QStringLiteral("7:31847620507:1/8:31847620508:0"));
    ASSERT_EQ(tela->ErrosQua_CDS->recordCount(), 1);

    TFR_PrintQC impressao(tela->ErrosQua_CDS, dados->CDS_Empresa);
    const QStringList textos = impressao.RLReport1->prepare().pageTexts(1);
    for (const char *t : {"RELATÓRIOS DE INCOSSITÊNCIAS NA QUALIFICAÇÃO", "C.P.F", "NOME", "31847620507",
                          "ANA PAULA D'ÁVILA", "nome inválido"})
        EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(QString::fromUtf8(t))) << t;
    const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
    if (!pasta.isEmpty())
        impressao.RLReport1->saveToFile(QDir(pasta).filePath(QStringLiteral("qualificacao.pdf")));
}

TEST_F(TelaAdmissao, EnvioEConsultaAceitamOFuncionarioJuntoComOControle)
{
    matriculas(7, 7);
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    QTimer::singleShot(0, tela.get(), [this] {
        troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202605.5555\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\"
                                                 "11222333000181\\eSocial\\052026\\eSocial\\ID1-S2200.xml\r\n");
    });
    tela->BitBtn10Click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S2200.INI")).startsWith("[evtAdmissao]\r\n"));
    ClientDataSet &c = *esocial->Controle_CDS;
    ASSERT_EQ(c.recordCount(), 1) << "the employee's history shows the send";
    EXPECT_EQ(c.fieldByName(QStringLiteral("PROTOCOLO")).asString().trimmed(), QStringLiteral("1.2.202605.5555"));
    EXPECT_EQ(situacao(7), QString());

    // A consult whose situation cannot be written keeps the log row as it was.
    QTimer::singleShot(0, tela.get(), [this] { troca.escreve(QStringLiteral("SAI.TXT"), "nrRecibo=1.2.0000000000321\r\n"); });
    EXPECT_THROW(tela->ConsultaProtocolo([](db::Connection &) { throw db::DbError(QStringLiteral("recusado")); }), db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(RECIBO, '') FROM ES_CONTROLE WHERE ARQUIVO = 'S-2200'"))
                  .toString()
                  .trimmed(),
              QString());
    EXPECT_TRUE(c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty()) << "the row shows the database";

    // The consult with a receipt accepts the employee in the same transaction as the row.
    QTimer::singleShot(0, tela.get(), [this] { troca.escreve(QStringLiteral("SAI.TXT"), "nrRecibo=1.2.0000000000321\r\n"); });
    tela->BitBtn26Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECIBO FROM ES_CONTROLE WHERE ARQUIVO = 'S-2200'")).toString().trimmed(),
              QStringLiteral("1.2.0000000000321"));
    EXPECT_EQ(situacao(7), QStringLiteral("1"));

    // The refused admission says who and what is missing, and sends nothing.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_152 = NULL WHERE CODIGO = 7"));
    prompter->clear();
    tela->BitBtn10Click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Admissão (S-2200) do funcionário 7 - ANA PAULA D'ÁVILA não enviada: "
                                         "informe 152-Categoria no cadastro do funcionário.")});
    EXPECT_EQ(logRows(QStringLiteral("S-2200")), 1);
}

// "2240" sends the employee's first risk period not yet sent (S-2240) and shows it in his
// history; "Excluir 2240" excludes (S-3000) the one chosen there once it has a receipt. With
// no period left to send, the clerk is told where to enter one.
TEST_F(TelaAdmissao, CondicoesAmbientaisEnviadasEExcluidasDoCadastro)
{
    exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1"));
    const int p = periodoRiscoCompleto(dados->TOLV.connection(), 7);
    matriculas(7, 7);
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    QTimer::singleShot(0, tela.get(), [this] { troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202603.2240\r\n"); });
    tela->BT2240->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S2240.INI")).startsWith("[evtExpRisco]\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT_ES FROM ES_2240 WHERE CODIGO = ?"), {p}).toString(), QStringLiteral("A"));
    ClientDataSet &c = *esocial->Controle_CDS;
    ASSERT_EQ(c.recordCount(), 1) << "the employee's history shows the send";
    EXPECT_EQ(c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed(), QStringLiteral("S-2240"));

    prompter->clear();
    tela->BT2240->click();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("O funcionário não tem período de exposição a riscos a enviar: cadastre-o em "
                                         "Dados Complementares eSocial, aba Ambiente/Vinculos.")});
    EXPECT_EQ(logRows(QStringLiteral("S-2240")), 1);

    // The receipt comes with the consult; then the exclusion of the row chosen.
    QTimer::singleShot(0, tela.get(), [this] { troca.escreve(QStringLiteral("SAI.TXT"), "nrRecibo=1.2.0000000002240\r\n"); });
    tela->BitBtn26Click();
    c.last();
    ASSERT_EQ(c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed(), QStringLiteral("1.2.0000000002240"));
    QTimer::singleShot(0, tela.get(), [this] { troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202603.3000\r\n"); });
    prompter->clear();
    tela->BtExc2240->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S3000.INI")).contains("tpEvento=S-2240\r\nnrRecEvt=1.2.0000000002240\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVENTO FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000'")).toString().trimmed(),
              QStringLiteral("S-2240"));
    foto(QStringLiteral("admissao-2240.png"));
}
