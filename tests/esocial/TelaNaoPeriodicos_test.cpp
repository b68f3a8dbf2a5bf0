// The eSocial screen's termination, exclusion and closing pages: what they list, which
// sends they offer by the row's situation, the closing refused through its button and the
// duplicate period. With ZUZAZ_TELAS_PNG=<folder> the pages are saved as pictures.
#include "EventosPagamentoFixture.h"
#include "esocial/ESocialDM.h"
#include "esocial/screens/PainelSuporteHistorico.h"
#include "support/TextoInteiro.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaNaoPeriodicos : public EventosPagamento {
protected:
    std::unique_ptr<TFR_GerarEsocial> tela;
    QTemporaryDir velmo;
    QByteArray velmoAnterior = qgetenv("VELMO_HOME");

    void SetUp() override
    {
        EventosPagamento::SetUp();
        qputenv("VELMO_HOME", velmo.path().toLocal8Bit());
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        funcionario(8, QStringLiteral("BRUNO COSTA"));
        rescisao(7, "3200", "50");
        verba(7, "101", "20", "2000");
        verba(7, "110", "10", "250");
        verba(7, "501", "9", "180");
        aviso(7);
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
        tela->resize(1280, 800);
    }
    void TearDown() override
    {
        tela.reset();
        if (velmoAnterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", velmoAnterior);
        EventosPagamento::TearDown();
    }
    void foto(QWidget *pagina, QTabWidget *abas, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        tela->show();
        tela->resize(1280, 820);
        QCoreApplication::processEvents();
        tela->PageControl1->setCurrentWidget(abas == tela->PageControl1 ? pagina : tela->TabNaoPeriodicos);
        if (abas != tela->PageControl1)
            abas->setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        QDir().mkpath(pasta);
        tela->grab().save(QDir(pasta).filePath(nome));
    }
    // Typing into an edit as the user does.
    static void digita(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    // The May 2026 terminations of the company on the page.
    void abreMaio()
    {
        tela->RadioGroup7->setItemIndex(4);
        tela->SpinEdit3->setValue(2026);
        tela->BitBtn61Click();
    }
    // Situation and receipt of a termination of any company.
    QString rescisaoDe(int empresa, int viaRes)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SIT_ES, '') || '|' || COALESCE(NRREC_ES, '') FROM RESCISOES "
                                     "WHERE CODIGO = 7 AND EMPRESA = ? AND VIARES = ?"),
                      {empresa, viaRes})
            .toString()
            .trimmed();
    }
    void botoesEdicao(bool editando)
    {
        EXPECT_EQ(!tela->AltFol1->isHidden(), !editando);
        EXPECT_EQ(!tela->Sal_Fol->isHidden(), editando);
        EXPECT_EQ(!tela->CanFol1->isHidden(), editando);
    }
};

} // namespace

// At 1366x768 the termination's items read whole, the longest description of the catalogue
// ("1/3 CONSTITUCIONAL ...") included, beside the send history. The screen opens maximized,
// on the test platform's desktop 800 pixels wide: it is brought back to the clerk's desktop
// less its frame and title (1350x728), whatever desktop the tests run on.
TEST_F(TelaNaoPeriodicos, ItensDaRescisaoInteirosEm1366x768)
{
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) "
                        "VALUES ('148', 1, '1/3 CONSTITUCIONAL DE FÉRIAS INDENIZADAS')"));
    verba(7, "148", "1", "1066.67");
    tela->show();
    QCoreApplication::processEvents();
    tela->setWindowState(Qt::WindowNoState);
    tela->resize(1366 - 16, 768 - 40);
    tela->PageControl1->setCurrentWidget(tela->TabNaoPeriodicos);
    tela->PageNaoPeriodicos->setCurrentWidget(tela->TabDesligamento);
    abreMaio();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(tela->GridVerbas->rowCount(), 4);
    ASSERT_EQ(tela->size(), QSize(1366 - 16, 768 - 40));
    EXPECT_EQ(test::textosCortados(tela->GridVerbas), QStringList());
    foto(tela->TabDesligamento, tela->PageNaoPeriodicos, QStringLiteral("esocial-desligamento-itens.png"));
}

TEST_F(TelaNaoPeriodicos, DesligamentosDoMesEBotoesPelaSituacao)
{
    EXPECT_EQ(tela->PageNaoPeriodicos->tabText(0), QStringLiteral("S-2250/S-2299 Aviso/Desligamento"));
    EXPECT_EQ(tela->PageNaoPeriodicos->tabText(1), QStringLiteral("S-3000 Exclusão de Evento"));
    EXPECT_FALSE(!tela->BitBtn61->isHidden());
    tela->RadioGroup7->setItemIndex(4);
    emit tela->RadioGroup7->itemChosen(4);
    EXPECT_TRUE(!tela->BitBtn61->isHidden());
    tela->SpinEdit3->setValue(2026);
    tela->BitBtn61Click();
    EXPECT_EQ(estadoESocial().wMesAno, QStringLiteral("052026"));
    ASSERT_EQ(tela->Rescisao_CDS->recordCount(), 1);
    EXPECT_EQ(tela->Edit13->text(), QStringLiteral("31847620507"));
    EXPECT_EQ(tela->MatEsRes->text(), QStringLiteral("MAT0007"));
    EXPECT_EQ(tela->GridVerbas->rowCount(), 3);
    // A termination not sent yet offers its S-2299 (which carries the notice); the extinct
    // notice event S-2250 is never offered.
    EXPECT_FALSE(!tela->S2250->isHidden());
    EXPECT_TRUE(!tela->BT2299->isHidden());
    EXPECT_FALSE(!tela->BTPGR->isHidden());
    EXPECT_TRUE(!tela->Panel40->isHidden());
    foto(tela->TabDesligamento, tela->PageNaoPeriodicos, QStringLiteral("esocial-desligamento.png"));

    struct Caso {
        const char *sit;
        bool aviso, rescisao, pagto, painel;
    } casos[] = {{"", false, true, false, true},   {"1", false, true, false, true},
                 {"2", false, true, false, true},  {"3", false, false, true, true},
                 {"9", false, false, false, false}};
    for (const Caso &c : casos) {
        exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = ?"), {QString::fromLatin1(c.sit)});
        tela->BitBtn61Click();
        EXPECT_EQ(!tela->S2250->isHidden(), c.aviso) << c.sit;
        EXPECT_EQ(!tela->BT2299->isHidden(), c.rescisao) << c.sit;
        EXPECT_EQ(!tela->BTPGR->isHidden(), c.pagto) << c.sit;
        EXPECT_EQ(!tela->Panel40->isHidden(), c.painel) << c.sit;
    }
    // a month closed by an accepted S-1299 offers no send
    exec(QStringLiteral("UPDATE RESCISOES SET SIT_ES = '0'"));
    exec(QStringLiteral("INSERT INTO S_1299 (MESANO, EMPRESA, SIT_ES) VALUES ('052026', 1, '9')"));
    tela->BitBtn61Click();
    EXPECT_FALSE(!tela->Panel40->isHidden());
}

// The hand edit of the situation and receipt: "Salvar" writes this termination alone (not
// another copy of the employee's, nor the same key of another company), "Cancelar" keeps
// what was stored, a situation outside the workflow is refused before anything is written.
TEST_F(TelaNaoPeriodicos, AlteracaoManualDaSituacaoEReciboDaRescisao)
{
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, SIT_ES, NRREC_ES) "
                        "VALUES (7, 1, 2, '052026', '2026-05-20', '0', 'SEGUNDA VIA')"));
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, SAIDA, SIT_ES, NRREC_ES) "
                        "VALUES (7, 2, 1, '052026', '2026-05-20', '0', 'OUTRA EMPRESA')"));
    botoesEdicao(false);
    abreMaio();
    ASSERT_EQ(tela->Rescisao_CDS->recordCount(), 2);
    ASSERT_EQ(tela->Rescisao_CDS->fieldByName(QStringLiteral("VIARES")).asInteger(), 1);
    EXPECT_EQ(tela->SitRes->text(), QStringLiteral("0"));
    EXPECT_EQ(tela->NrRecRes->text(), QStringLiteral("1.2.0000000000777"));
    botoesEdicao(false);
    EXPECT_TRUE(tela->GridRescisoes->isEnabled());

    // "Cancelar" drops what was typed
    tela->AltFol1->click();
    EXPECT_EQ(tela->Rescisao_CDS->state(), DataSetState::Edit);
    botoesEdicao(true);
    EXPECT_FALSE(tela->GridRescisoes->isEnabled());
    EXPECT_FALSE(tela->Panel40->isEnabled());
    EXPECT_FALSE(tela->ConsRes->isEnabled());
    digita(tela->SitRes, QStringLiteral("3"));
    digita(tela->NrRecRes, QStringLiteral("1.2.0000000000999"));
    tela->CanFol1->click();
    EXPECT_EQ(tela->Rescisao_CDS->state(), DataSetState::Browse);
    botoesEdicao(false);
    EXPECT_TRUE(tela->GridRescisoes->isEnabled());
    EXPECT_TRUE(tela->Panel40->isEnabled());
    EXPECT_EQ(tela->SitRes->text(), QStringLiteral("0"));
    EXPECT_EQ(tela->NrRecRes->text(), QStringLiteral("1.2.0000000000777"));
    EXPECT_EQ(rescisaoDe(1, 1), QStringLiteral("0|1.2.0000000000777"));

    // a situation outside the workflow: refused, still editing, nothing written
    for (const char *ruim : {"4", "X", "8"}) {
        prompter->clear();
        tela->AltFol1->click();
        digita(tela->SitRes, QString::fromLatin1(ruim));
        digita(tela->NrRecRes, QStringLiteral("1.2.0000000000999"));
        tela->Sal_Fol->click();
        EXPECT_EQ(prompter->messages(),
                  QStringList{QStringLiteral("Situação inválida: informe 0, 1, 2, 3, 9 ou deixe em branco")})
            << ruim;
        EXPECT_EQ(tela->Rescisao_CDS->state(), DataSetState::Edit) << ruim;
        botoesEdicao(true);
        EXPECT_EQ(rescisaoDe(1, 1), QStringLiteral("0|1.2.0000000000777")) << ruim;
        tela->CanFol1->click();
    }

    // "Salvar" writes both columns of this termination and offers the sends of the new situation
    prompter->clear();
    tela->AltFol1->click();
    digita(tela->SitRes, QStringLiteral("3"));
    digita(tela->NrRecRes, QStringLiteral("1.2.0000000000999"));
    tela->Sal_Fol->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tela->Rescisao_CDS->state(), DataSetState::Browse);
    botoesEdicao(false);
    EXPECT_EQ(rescisaoDe(1, 1), QStringLiteral("3|1.2.0000000000999"));
    EXPECT_EQ(rescisaoDe(1, 2), QStringLiteral("0|SEGUNDA VIA"));
    EXPECT_EQ(rescisaoDe(2, 1), QStringLiteral("0|OUTRA EMPRESA"));
    EXPECT_TRUE(!tela->BTPGR->isHidden());
    EXPECT_FALSE(!tela->S2250->isHidden());

    // every value of the workflow is taken, and an empty situation too
    for (const char *bom : {"0", "1", "2", "9", ""}) {
        tela->AltFol1->click();
        digita(tela->SitRes, QString::fromLatin1(bom));
        tela->Sal_Fol->click();
        EXPECT_EQ(rescisaoDe(1, 1), QString::fromLatin1(bom) + QStringLiteral("|1.2.0000000000999")) << bom;
        EXPECT_EQ(tela->Rescisao_CDS->state(), DataSetState::Browse) << bom;
    }
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('/')).toStdString();
    foto(tela->TabDesligamento, tela->PageNaoPeriodicos, QStringLiteral("esocial-desligamento-edicao.png"));
}

TEST_F(TelaNaoPeriodicos, ExclusaoSemEscolhaRecusaPelaTela)
{
    EXPECT_EQ(tela->RadioGroup8->itemIndex(), -1);
    EXPECT_EQ(tela->RadioGroup5->itemIndex(), QDate::currentDate().month() - 1);
    tela->wnrecibo->setText(QStringLiteral("1.1.0000000000000000855"));
    tela->ExcluirClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Escolha o funcionário do evento a excluir")});
    foto(tela->S3000, tela->PageNaoPeriodicos, QStringLiteral("esocial-exclusao.png"));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
}

TEST_F(TelaNaoPeriodicos, FechamentoNovoDuplicadoERecusaDoEnvio)
{
    tela->AnoFec->setText(QStringLiteral("2026"));
    tela->BitBtn25Click();
    EXPECT_EQ(tela->S1299_CDS->recordCount(), 0);
    exec(QStringLiteral("UPDATE EMPRESA SET ES_NOME = 'MARIA RESPONSÁVEL', ES_CPF = '52998224725', "
                        "ES_FONE = '1133334444', ES_EMAIL = 'rh@empresa.com.br' WHERE CODIGO = 1"));
    tela->NovFecClick();
    EXPECT_TRUE(!tela->SalFec->isHidden());
    EXPECT_FALSE(!tela->NovFec->isHidden());
    EXPECT_EQ(tela->S1299_CDS->fieldByName(QStringLiteral("NOMERES")).asString(), QStringLiteral("MARIA RESPONSÁVEL"));
    // the period typed, its answers open as the send log holds it: a remuneration accepted,
    // no payment yet
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MATFUN, MESANO, PROTOCOLO, RECIBO) "
                        "VALUES ('S-1200', 7, '052026', 'P1', '1.1.1')"));
    tela->S1299_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("052026"));
    const auto marcada = [&](const char *campo) {
        auto *c = tela->PainelFechamento->findChild<QCheckBox *>(QLatin1String(campo));
        return c && c->isChecked();
    };
    EXPECT_TRUE(marcada("ES1299_19"));
    EXPECT_FALSE(marcada("ES1299_20"));
    EXPECT_EQ(tela->S1299_CDS->fieldByName(QStringLiteral("ES1299_19")).asString(), QStringLiteral("S"));
    EXPECT_EQ(tela->S1299_CDS->fieldByName(QStringLiteral("ES1299_20")).asString(), QStringLiteral("N"));
    tela->SalFecClick();
    ASSERT_EQ(tela->S1299_CDS->recordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMPRESA FROM S_1299")).toInt(), 1);

    // the same period again stays in insertion
    tela->NovFecClick();
    tela->S1299_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("052026"));
    tela->SalFecClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Mês e ano já lançado"));
    EXPECT_EQ(tela->S1299_CDS->state(), DataSetState::Insert);
    tela->CanFecClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM S_1299")).toInt(), 1);

    // the closing through its button: refused while the period's payroll is not accepted
    folha(7, QStringLiteral("052026"), QStringLiteral("1"));
    item(7, QStringLiteral("052026"), "101", "30", "1800");  // paid: owes his remuneration and payment
    prompter->clear();
    tela->BTFecClick();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().endsWith(QStringLiteral("00007 - ANA PAULA SANTOS: S-1210 não aceito")))
        << prompter->messages().first().toStdString();
    EXPECT_FALSE(troca.tem(QStringLiteral("S1299.INI")));
    foto(tela->TabFechamento, tela->PageControl1, QStringLiteral("esocial-fechamento.png"));

    // a closed row: reopening offered, delete refused
    exec(QStringLiteral("UPDATE S_1299 SET SIT_ES = '9'"));
    tela->BitBtn25Click();
    EXPECT_FALSE(!tela->BTFec->isHidden());
    EXPECT_TRUE(!tela->BtReab->isHidden());
    tela->ExcFecClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Evento já lançado no esocial"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM S_1299")).toInt(), 1);
}

// The support row of the send history (users of level 9) is the payroll page's and is on the
// vacation-payment and termination pages too: "Alterar Recibo" writes the receipt typed into
// the row selected in that page's history, "Excluir" deletes it after the question. A user
// of another level does not see it.
TEST_F(TelaNaoPeriodicos, PainelDeSuporteNasHistoriasDeFeriasERescisao)
{
    const int nivelAnterior = sessao().NivelUsuario;
    struct Volta {
        int nivel;
        ~Volta() { sessao().NivelUsuario = nivel; }
    } volta{nivelAnterior};
    sessao().NivelUsuario = 1;
    tela = std::make_unique<TFR_GerarEsocial>();
    for (QWidget *p : {tela->PainelHistorico, tela->PainelHistFerias, tela->PainelHistRes})
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();

    sessao().NivelUsuario = 9;
    tela = std::make_unique<TFR_GerarEsocial>();
    tela->FormShow();
    tela->PastaAcbr->setText(troca.pasta());
    for (QWidget *p : {tela->PainelHistorico, tela->PainelHistFerias, tela->PainelHistRes})
        EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();  // its page may be behind another
    EXPECT_EQ(tela->PainelHistFerias->EditRecibo->text().trimmed(), QStringLiteral("1.1.000000000855"));

    auto log = [&](int matfun, const char *arquivo, const char *mesano, const char *protocolo) {
        exec(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, MESANO, MATFUN, PROTOCOLO, SIT_ES) VALUES (?, ?, ?, ?, '0')"),
             {QString::fromLatin1(arquivo), QString::fromLatin1(mesano), matfun, QString::fromLatin1(protocolo)});
    };
    auto recibo = [&](const char *protocolo) {
        return scalar(QStringLiteral("SELECT COALESCE(RECIBO, '') FROM ES_CONTROLE WHERE PROTOCOLO = ?"),
                      {QString::fromLatin1(protocolo)})
            .toString()
            .trimmed();
    };
    auto linhas = [&](const char *protocolo) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE PROTOCOLO = ?"), {QString::fromLatin1(protocolo)})
            .toInt();
    };

    // Termination page: the history of employee 7's May termination.
    log(7, "S-2250", "052026", "1.2.2250");
    log(7, "S-2299", "052026", "1.2.2299");
    log(8, "S-2299", "052026", "1.2.OUTRO");
    abreMaio();
    ClientDataSet &historico = *DM_ESocial->Controle_CDS;
    ASSERT_EQ(historico.recordCount(), 2);
    ASSERT_TRUE(historico.locate(QStringLiteral("PROTOCOLO"), {QStringLiteral("1.2.2250")}));
    tela->PainelHistRes->EditRecibo->setText(QStringLiteral("1.1.000000002250"));
    tela->PainelHistRes->AltRecibo->click();
    EXPECT_EQ(recibo("1.2.2250"), QStringLiteral("1.1.000000002250"));
    EXPECT_EQ(recibo("1.2.2299"), QString());
    EXPECT_EQ(tela->PainelHistRes->EditRecibo->text().trimmed(), QStringLiteral("1.1.000000000855"));
    ASSERT_TRUE(historico.locate(QStringLiteral("PROTOCOLO"), {QStringLiteral("1.2.2299")}));
    prompter->answerConfirm(false);
    tela->PainelHistRes->Excluir->click();
    EXPECT_EQ(linhas("1.2.2299"), 1) << "declined: nothing deleted";
    ASSERT_TRUE(historico.locate(QStringLiteral("PROTOCOLO"), {QStringLiteral("1.2.2299")}));
    prompter->answerConfirm(true);
    tela->PainelHistRes->Excluir->click();
    EXPECT_EQ(linhas("1.2.2299"), 0);
    EXPECT_EQ(linhas("1.2.2250"), 1);
    EXPECT_EQ(linhas("1.2.OUTRO"), 1);
    foto(tela->TabDesligamento, tela->PageNaoPeriodicos, QStringLiteral("PainelSuporteRescisao.png"));

    // Vacation-payment page: employee 8's receipt paid in May 2026.
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, MESPER1) VALUES (8, 1, '2026-05-04', 30, '052026')"));
    log(8, "S-1210", "052026", "1.2.1210");
    tela->MesFerias->setCurrentIndex(4);
    tela->AnoFerias->setValue(2026);
    tela->BitBtn29Click();
    ASSERT_TRUE(historico.locate(QStringLiteral("PROTOCOLO"), {QStringLiteral("1.2.1210")}));
    tela->PainelHistFerias->EditRecibo->setText(QStringLiteral("1.1.000000001210"));
    tela->PainelHistFerias->AltRecibo->click();
    EXPECT_EQ(recibo("1.2.1210"), QStringLiteral("1.1.000000001210"));
    EXPECT_EQ(recibo("1.2.OUTRO"), QString());
    ASSERT_TRUE(historico.locate(QStringLiteral("PROTOCOLO"), {QStringLiteral("1.2.OUTRO")}));
    prompter->answerConfirm(true);
    tela->PainelHistFerias->Excluir->click();
    EXPECT_EQ(linhas("1.2.OUTRO"), 0);
    EXPECT_EQ(linhas("1.2.1210"), 1);
    foto(tela->TabFeriasES, tela->PagePeriodicos, QStringLiteral("PainelSuporteFerias.png"));

    // Emptied, the history answers "Excluir" as every empty list does and deletes nothing.
    for (int i = 0; i < 5 && !historico.isEmpty(); ++i) {
        prompter->answerConfirm(true);
        tela->PainelHistFerias->Excluir->click();
    }
    ASSERT_TRUE(historico.isEmpty());
    prompter->clear();
    tela->PainelHistFerias->Excluir->click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo Vazio Excluir ???")});
    EXPECT_EQ(linhas("1.2.2250"), 1);
}
