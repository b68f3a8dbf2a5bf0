// The eSocial screen's health, work-accident and leave pages: the month's leaves of the
// company, a new leave in the month listed, the duplicate reason refused on saving, the
// send buttons by the leave's situation; the ASO and its exams; the professionals
// register as picker. With ZUZAZ_TELAS_PNG=<folder> the pages are saved as pictures.
#include "AfastamentoFixture.h"
#include "esocial/screens/CadMed.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TelaSaude : public AfastamentoFixture {
protected:
    void SetUp() override
    {
        AfastamentoFixture::SetUp();
        // The employee look-up is the employee registry's; here a stand-in that the
        // clerk "confirms" on the employee the test positions.
        registerScreenOnce(QStringLiteral("TFR_PesquisaFunc"), [](QWidget *p) -> QDialog * { return new QDialog(p); });
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
    }
    void escolheFuncionario(int matfun)
    {
        prompter->answerModal([matfun](QObject *) {
            ClientDataSet &f = *DMDados->CDS_Funcionarios;
            f.locate(QStringLiteral("CODIGO"), QVariantList{matfun});
            return int(mrOk);
        });
    }
    ClientDataSet &leaves() { return *Dados2->S2230_CDS; }
    void marco()
    {
        tela->MesAft->setItemIndex(2);
        tela->AnoAft->setValue(2026);
        tela->BTexeaftClick();
    }
    void foto(QWidget *pagina, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        // Not put on the offscreen platform's small screen, so the window keeps 1366x768.
        tela->setAttribute(Qt::WA_DontShowOnScreen);
        tela->show();
        tela->resize(1366, 768);
        tela->PageControl1->setCurrentWidget(tela->TabNaoPeriodicos);
        tela->PageNaoPeriodicos->setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        QDir().mkpath(pasta);
        tela->grab().save(QDir(pasta).filePath(nome));
    }
};

} // namespace

TEST_F(TelaSaude, PaginasDosNaoPeriodicos)
{
    QStringList abas;
    for (int i = 0; i < tela->PageNaoPeriodicos->count(); ++i)
        abas << tela->PageNaoPeriodicos->tabText(i);
    EXPECT_TRUE(abas.contains(QStringLiteral("S-2220 Monit Saúde")));
    EXPECT_TRUE(abas.contains(QStringLiteral("S-2210 CAC")));
    EXPECT_TRUE(abas.contains(QStringLiteral("S-2230 Afast Temp")));
}

TEST_F(TelaSaude, AfastamentosDoMesDaEmpresa)
{
    afastamento(7, "032026", "2026-03-16", "01");
    afastamento(8, "032026", "2026-03-20", "03");
    afastamento(7, "042026", "2026-04-02", "03");
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'OUTRA', '98765432000198')"));
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (9, 2, 'DE OUTRA EMPRESA')"));
    afastamento(9, "032026", "2026-03-05", "01", 2);
    marco();
    EXPECT_EQ(estadoESocial().wMesAno, QStringLiteral("032026"));
    ASSERT_EQ(leaves().recordCount(), 2);
    EXPECT_EQ(leaves().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA PAULA SANTOS"));
    EXPECT_EQ(leaves().fieldByName(QStringLiteral("SIT_ES")).displayText(), QStringLiteral("A Enviar"));
    EXPECT_FALSE(tela->BT2230->isHidden());
    EXPECT_TRUE(tela->RetAft->isHidden());
    foto(tela->TabAfastamento, QStringLiteral("afastamentos.png"));

    exec(QStringLiteral("UPDATE S_2230 SET SIT_ES = '1' WHERE MATFUN = 7"));
    marco();
    EXPECT_TRUE(tela->BT2230->isHidden());  // accepted: not sent again
}

TEST_F(TelaSaude, NovoAfastamentoNoMesEMotivoRepetidoRecusado)
{
    afastamento(7, "032026", "2026-03-16", "01");
    marco();
    escolheFuncionario(8);
    tela->IncAftClick();
    ASSERT_EQ(leaves().state(), DataSetState::Insert);
    EXPECT_EQ(leaves().fieldByName(QStringLiteral("MATFUN")).asInteger(), 8);
    EXPECT_EQ(leaves().fieldByName(QStringLiteral("MESANO")).asString(), QStringLiteral("032026"));
    EXPECT_FALSE(tela->LocMot->isHidden());
    leaves().fieldByName(QStringLiteral("DATA_AFT")).setAsDate(QDate(2026, 3, 18));
    leaves().fieldByName(QStringLiteral("COD_AFT")).setAsString(QStringLiteral("01"));
    tela->SalAftClick();
    EXPECT_EQ(leaves().state(), DataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM S_2230 WHERE MATFUN = 8 AND MESANO = '032026' AND EMPRESA = 1"))
                  .toInt(),
              1);

    // The same employee, month and reason again: refused and the new row dropped.
    escolheFuncionario(7);
    tela->IncAftClick();
    leaves().fieldByName(QStringLiteral("DATA_AFT")).setAsDate(QDate(2026, 3, 25));
    leaves().fieldByName(QStringLiteral("COD_AFT")).setAsString(QStringLiteral("01"));
    tela->SalAftClick();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Já existe um afastamento com este código neste mês"));
    EXPECT_EQ(leaves().state(), DataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM S_2230 WHERE MATFUN = 7")).toInt(), 1);

    // Editing a saved leave is not checked again.
    prompter->clear();
    leaves().locate(QStringLiteral("MATFUN"), QVariantList{7});
    tela->AltAftClick();
    leaves().fieldByName(QStringLiteral("QUANT_AFT")).setAsInteger(20);
    tela->SalAftClick();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANT_AFT FROM S_2230 WHERE MATFUN = 7")).toInt(), 20);
}

TEST_F(TelaSaude, AsoEExamesDoFuncionario)
{
    EXPECT_TRUE(tela->GrupoAso->isHidden());
    escolheFuncionario(7);
    tela->BitBtn31Click();
    EXPECT_EQ(tela->FuncSaude->text(), QStringLiteral("00007-ANA PAULA SANTOS"));
    EXPECT_FALSE(tela->GrupoAso->isHidden());
    ClientDataSet &aso = *Dados2->S2220_CDS;
    ClientDataSet &exames = *Dados2->S2220Exe_CDS;

    tela->CadExame->click(CadastroPadrao::Novo);  // no ASO yet
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Grave o ASO antes de incluir os exames."));
    EXPECT_EQ(exames.state(), DataSetState::Browse);

    tela->CadAso->click(CadastroPadrao::Novo);
    aso.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("1"));
    aso.fieldByName(QStringLiteral("DATA_ASO")).setAsDate(QDate(2026, 3, 10));
    tela->findChild<DBRadioGroup *>(QStringLiteral("ResultadoAso"))->setItemIndex(1);  // "Inapto"
    tela->CadAso->click(CadastroPadrao::Salvar);
    const int codigo = int(aso.fieldByName(QStringLiteral("CODIGO")).asInteger());
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(coluna("S_2220", "RESULTADO", codigo), QStringLiteral("I"));
    EXPECT_EQ(coluna("S_2220", "MATFUN", codigo), QStringLiteral("7"));
    EXPECT_EQ(exames.recordCount(), 0);  // a new ASO has no exams

    tela->CadExame->click(CadastroPadrao::Novo);
    EXPECT_FALSE(tela->Pesq27->isHidden());
    exames.fieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 3, 9));
    exames.fieldByName(QStringLiteral("COD_PROC")).setAsString(QStringLiteral("0281"));
    // The register closed without a choice leaves the exam's doctor as it was.
    tela->PesMed1Click();
    EXPECT_TRUE(exames.fieldByName(QStringLiteral("MEDICO_ASO")).isNull());
    tela->CadExame->click(CadastroPadrao::Salvar);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_S2220 FROM S_2220EXAMES")).toInt(), codigo);
    EXPECT_FALSE(tela->BT2220->isHidden());
    foto(tela->TabSaude, QStringLiteral("saude.png"));

    // An ASO with exams is not deleted under them.
    prompter->clear();
    tela->CadAso->click(CadastroPadrao::Excluir);
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Exclua os exames deste ASO antes de excluí-lo."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM S_2220")).toInt(), 1);
}

TEST_F(TelaSaude, CadastroDeProfissionaisComoEscolha)
{
    const int dr = medico("JOSÉ CARLOS MÉDICO", "0", "123456", "SP");
    medico("ANA DENTISTA", "1", "777", "RJ");
    TFR_CadMed cad(Dados2);
    cad.FormShow();
    ASSERT_EQ(Dados2->Medicos_CDS->recordCount(), 2);
    Dados2->Medicos_CDS->locate(QStringLiteral("CODIGO"), QVariantList{dr});
    int resultado = -1;
    QObject::connect(&cad, &QDialog::finished, [&](int r) { resultado = r; });
    cad.SelMedClick();
    EXPECT_EQ(resultado, int(mrOk));
    EXPECT_TRUE(Dados2->Medicos_CDS->active());
    cad.BTFecClick();
    EXPECT_EQ(resultado, int(mrCancel));
    EXPECT_FALSE(Dados2->Medicos_CDS->active());

    // A professional without council data is not saved.
    TFR_CadMed outro(Dados2);
    outro.FormShow();
    outro.IncMedClick();
    Dados2->Medicos_CDS->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEM REGISTRO"));
    outro.SalMedClick();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Preencha: Orgão Classe, Nº Inscrição, UF da inscrição."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MEDICOS")).toInt(), 2);
    outro.CanMedClick();

    const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
    if (!pasta.isEmpty()) {
        outro.setAttribute(Qt::WA_DontShowOnScreen);
        outro.show();
        QCoreApplication::processEvents();
        outro.grab().save(QDir(pasta).filePath(QStringLiteral("cadmed.png")));
    }
}

TEST_F(TelaSaude, PaginaDaCat)
{
    escolheFuncionario(7);
    tela->BitBtn14Click();
    EXPECT_EQ(tela->FuncCAT->text(), QStringLiteral("00007-ANA PAULA SANTOS"));
    ClientDataSet &cat = *Dados2->S2210_CDS;
    tela->CadCAT->click(CadastroPadrao::Novo);
    cat.fieldByName(QStringLiteral("DATA_ACIDENTE")).setAsDate(QDate(2026, 3, 16));
    tela->CadCAT->click(CadastroPadrao::Salvar);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN || '/' || EMPRESA || '/' || TIPO_CAT FROM S_2210")).toString(),
              QStringLiteral("7/1/1"));
    EXPECT_FALSE(tela->BT2210->isHidden());
    foto(tela->TabCAT, QStringLiteral("cat.png"));
}

// The leave page's "Excluir" of the send panel shows only on an accepted send (receipt) of
// the leave and sends its exclusion (S-3000), logged with the excluded event.
TEST_F(TelaSaude, ExcluirDoAfastamentoAceito)
{
    afastamento(7, "032026", "2026-03-16", "01");
    exec(QStringLiteral("INSERT INTO ES_CONTROLE (MESANO, ARQUIVO, PROTOCOLO, MATFUN) "
                        "VALUES ('032026', 'S-2230', '1.2.202603.1', 7)"));
    marco();
    EXPECT_TRUE(tela->BtExcAft->isHidden()) << "no receipt yet";
    EXPECT_FALSE(tela->RetAft->isHidden());
    exec(QStringLiteral("UPDATE ES_CONTROLE SET RECIBO = '1.1.0000000000000002230' WHERE ARQUIVO = 'S-2230'"));
    exec(QStringLiteral("UPDATE S_2230 SET SIT_ES = '1' WHERE MATFUN = 7"));
    marco();
    ASSERT_FALSE(tela->BtExcAft->isHidden());
    tela->TipoEnvio->setItemIndex(0);
    tela->Versao->setItemIndex(0);
    arquivoEvento = QStringLiteral("S3000.INI");
    QTimer::singleShot(0, tela.get(), [this] {
        troca.escreve(QStringLiteral("SAI.TXT"), "Protocolo=1.2.202603.3000\r\n");
    });
    tela->BtExcAft->click();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(troca.le(QStringLiteral("S3000.INI")).contains("[infoExclusao]\r\ntpEvento=S-2230\r\n"
                                                               "nrRecEvt=1.1.0000000000000002230\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVENTO FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000' AND MATFUN = 7"))
                  .toString()
                  .trimmed(),
              QStringLiteral("S-2230"));
}
