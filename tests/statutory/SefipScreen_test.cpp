#include "SefipFixture.h"

#include "statutory/screens/PrintSEFIP.h"
#include "statutory/screens/Sefip.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/system/PathMapper.h"
#include "platform/report/ReportElements.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zuzaz;

namespace {

class SefipScreen : public test::SefipFixture {
protected:
    void SetUp() override
    {
        SefipFixture::SetUp();
        anterior = sessao();
        sessao().CodEmpresa = Empresa;
        sessao().CodUsuario = Usuario;
        sessao().MesAno = QStringLiteral("112026");
        sessao().NumTabSalarios = Tabela;
        exec("UPDATE SETUSU SET IMPRIM = 1");  // an earlier visit left the sectors unticked
        exec("INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, TIPO_INSC, INSCRICAO, NOME, STATUS) "
             "VALUES (3, 1, '1', '13927581000234', 'ESCOLA MUNICIPAL SAO JOSE DO RIO', 'S')");
        funcionario(1, "ANA", "12073456180", "01", "2015-02-02", "101", 0, 3);
        folha(1, "112026", "3000", "3000", "270");
        funcionario(2, "BRUNO", "11952876340", "01", "2020-05-04");
        folha(2, "112026", "2000", "2000", "160");
        // The sector marks go through the calculation module, as in the program.
        dados = std::make_unique<TDMDados>();
        dados->TOLV.setDatabase(db.path());
        dados->TOLV.connect();
        calculo = std::make_unique<TFuncCalc_DM>(*dados);
        FuncCalc_DM = calculo.get();
        tela = std::make_unique<TFR_Sefip>(&db.connection());
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        FuncCalc_DM = nullptr;
        calculo.reset();
        dados.reset();
        sessao() = anterior;
    }

    Sessao anterior;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TFuncCalc_DM> calculo;
    std::unique_ptr<TFR_Sefip> tela;
};

TEST_F(SefipScreen, OpensOnTheProcessingMonthWithEverySectorSelected)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Davrin - SEFIP"));
    EXPECT_EQ(tela->CBMes->count(), 13);
    EXPECT_EQ(tela->CBMes->itemText(12), QStringLiteral("Décimo Parcela II"));
    EXPECT_EQ(tela->CBMes->currentIndex(), 10);
    EXPECT_EQ(tela->SpinEdit1->value(), 2026);
    // the real folder, as this machine names it, never a Windows path
    EXPECT_EQ(tela->EdPasta->text(), QDir::toNativeSeparators(paths::mapPath(QStringLiteral("C:\\VELMO\\ZUZAZ"))));
    EXPECT_FALSE(tela->EdPasta->text().contains(QLatin1Char(':')));
    EXPECT_FALSE(tela->BitBtn3->isVisible());
    EXPECT_EQ(db.connection().execute(QStringLiteral("SELECT COUNT(*) FROM SETUSU WHERE IMPRIM = 1")).rows[0][0].toInt(),
              0);
}

// The folder kept in the parameters as the system writes it ("C:\Velmo\Zuzaz") is shown as
// this machine names it.
TEST_F(SefipScreen, StoredFolderShowsAsThisMachineNamesIt)
{
    exec("DELETE FROM PAR_SISTEMA WHERE PAR_ID = 'PASTA_SEFI' OR CODIGO = 7");
    exec("INSERT INTO PAR_SISTEMA (CODIGO, PAR_ID, PAR_NOME, PAR_TIPO, PAR_VALOR, PAR_VLMOEDA, PAR_VLTEXTO, "
         "PAR_DECIMAL) VALUES (7, 'PASTA_SEFI', 'Pasta para gerar o SEFIP', 'C', 'S', 0.0, 'C:\\Velmo\\Zuzaz', 0)");
    tela = std::make_unique<TFR_Sefip>(&db.connection());
    tela->show();
    EXPECT_EQ(tela->EdPasta->text(), QDir::toNativeSeparators(paths::mapPath(QStringLiteral("C:\\Velmo\\Zuzaz"))));
    EXPECT_FALSE(tela->EdPasta->text().contains(QLatin1Char('\\')));
}

TEST_F(SefipScreen, ExecutarBuildsShowsTheRowsAndGerarWritesTheFile)
{
    tela->BitBtn1Click();
    EXPECT_TRUE(tela->BitBtn3->isVisible());
    EXPECT_EQ(tela->Sefip_CDS->recordCount(), 2);
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("002 Funcionários"));
    EXPECT_EQ(tela->Resumo->text(), QStringLiteral("Total de Funcionários..: 00002 Na Zuzaz 00002 No SEFIP"));
    EXPECT_FALSE(tela->GBBasePrev->isVisibleTo(tela.get()));

    // The establishment column: "Não Part." for none, else the first 15 characters of its name.
    tela->Sefip_CDS->first();
    EXPECT_EQ(tela->Sefip_CDS->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNO"));
    EXPECT_EQ(tela->Sefip_CDS->fieldByName(QStringLiteral("COD_CEI")).displayText(), QStringLiteral("Não Part."));
    tela->Sefip_CDS->next();
    EXPECT_EQ(tela->Sefip_CDS->fieldByName(QStringLiteral("COD_CEI")).displayText(), QStringLiteral("ESCOLA MUNICIPA"));

    // A double click takes the worker out of the collection and saves the row.
    tela->DBGrid1DblClick();
    EXPECT_EQ(coluna("112026", "12073456180", "REC_FGTS").toString(), QStringLiteral("Não"));
    EXPECT_EQ(tela->Resumo->text(), QStringLiteral("Total de Funcionários..: 00002 Na Zuzaz 00001 No SEFIP"));

    // "Gerar" asks for the indicators, then writes into the folder typed.
    QTemporaryDir dir;
    tela->EdPasta->setText(dir.path());
    tela->BitBtn3Click();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Marque os Indicadores de Rec. e GPS"));
    tela->CBIndFgts->setCurrentIndex(1);
    tela->CBIndPrev->setCurrentIndex(0);
    tela->BitBtn3Click();
    EXPECT_EQ(prompts->messages().last(),
              QStringLiteral("Arquivo gerado em..: ") + QDir::toNativeSeparators(dir.filePath(QStringLiteral("SEFIP.RE"))));
    const QByteArray arquivo = leArquivo(dir.filePath(QStringLiteral("SEFIP.RE")));
    // The company has an establishment: 00, 10, its 20, ANA's 30 (written under her establishment
    // though out of the collection), 90; BRUNO belongs to no establishment.
    EXPECT_EQ(arquivo.size(), 5 * 362);

    // "Salvar Arq" keeps it under the competence's name and releases the rows.
    prompts->answerConfirm(true);
    tela->BitBtn11Click();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Arquivo salvo com sucesso"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SEFIP_112026.RE"))));
    EXPECT_EQ(coluna("112026", "11952876340", "STATUS").toString(), QStringLiteral("L"));
}

TEST_F(SefipScreen, SectorFilterAndThirteenthSalaryGroup)
{
    tela->BitBtn1Click();
    tela->SetUsu_CDS->first();  // sector 001001001: both workers
    tela->RadioGroup6Click(3);  // "Desmar Todos"
    EXPECT_EQ(tela->Sefip_CDS->recordCount(), 0);
    EXPECT_EQ(tela->LbTotal->text(), QStringLiteral("000 Funcionários"));
    tela->RadioGroup6Click(1);  // "Marcar Uma Sec."
    EXPECT_EQ(tela->Sefip_CDS->recordCount(), 2);

    exec("UPDATE SEFIP SET STATUS = 'L'");
    folha(1, "132026", "3000", "3000", "300");
    tela->CBMes->setCurrentIndex(12);
    tela->BitBtn1Click();
    EXPECT_TRUE(tela->GBBasePrev->isVisibleTo(tela.get()));
    EXPECT_EQ(tela->Sefip_CDS->recordCount(), 1);
}

TEST_F(SefipScreen, OpenTerminationsAreShownOnTheirTab)
{
    rescisao(2, "112026", "2026-11-20", 4, 0, 1, "0", "0", "0", "0", "0");
    tela->BitBtn1Click();
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabRescisoes);
    EXPECT_EQ(tela->Rescisoes_CDS->recordCount(), 1);
    EXPECT_FALSE(tela->BitBtn3->isVisible());
    EXPECT_EQ(linhasDe("112026"), 0);
}

// Keeps the screen as PNG in $ZUZAZ_SCREENSHOT_DIR, to be looked at.
void guardaTela(QWidget &w, const QString &nome)
{
    if (const QString dir = qEnvironmentVariable("ZUZAZ_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QDir(dir).filePath(nome));
}

void guardaPdf(report::Report &r, const QString &nome)
{
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        r.saveToFile(QDir(dir).filePath(nome));
}

TEST_F(SefipScreen, PeriodPickersFollowTheCompetence)
{
    EXPECT_EQ(tela->DTInicio->date(), QDate(2026, 11, 1));
    EXPECT_EQ(tela->DTFim->date(), QDate(2026, 11, 30));
    tela->CBMes->setCurrentIndex(12);  // "Décimo Parcela II": the whole year
    EXPECT_EQ(tela->DTInicio->date(), QDate(2026, 1, 1));
    EXPECT_EQ(tela->DTFim->date(), QDate(2026, 12, 31));
    tela->CBMes->setCurrentIndex(1);
    tela->SpinEdit1->setValue(2024);
    EXPECT_EQ(tela->DTFim->date(), QDate(2024, 2, 29));
}

TEST_F(SefipScreen, LeftOutWorkersArePrintedWithTheirTotals)
{
    funcionario(3, "CARLA", "10845670023", "01", "2021-03-01");
    folha(3, "112026", "1234.56", "1234.56", "98.77");
    tela->BitBtn1Click();
    EXPECT_FALSE(!tela->BitBtn17->isHidden());
    tela->BitBtn16Click();
    EXPECT_FALSE(!tela->BitBtn17->isHidden());  // everybody collected: nothing to print
    ASSERT_TRUE(tela->Sefip_CDS->locate(QStringLiteral("NOME"), {QStringLiteral("BRUNO")}));
    tela->DBGrid1DblClick();
    ASSERT_TRUE(tela->Sefip_CDS->locate(QStringLiteral("NOME"), {QStringLiteral("CARLA")}));
    tela->DBGrid1DblClick();
    tela->BitBtn16Click();
    EXPECT_TRUE(!tela->BitBtn17->isHidden());
    ASSERT_EQ(tela->NaoRec_CDS->recordCount(), 2);

    TFR_PrintNaoSEFIP form(tela->NaoRec_CDS, nullptr);
    form.RLLabel1->setCaption(QStringLiteral("Funcionários não lançados no SEFIP - 11/2026"));
    const report::PreparedReport pronto = form.RLReport1->prepare();
    const QStringList t = pronto.pageTexts(1);
    EXPECT_TRUE(t.contains(QStringLiteral("Funcionários não lançados no SEFIP - 11/2026"))) << pronto.dump().toStdString();
    for (const char *c : {"CÓDIGO", "NOME", "PIS", "BASE CALC", "ADMISSÃO", "JNSS DESCTO", "TOTAIS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(t.contains(QStringLiteral("BRUNO")));
    EXPECT_TRUE(t.contains(QStringLiteral("CARLA")));
    EXPECT_FALSE(t.contains(QStringLiteral("ANA")));
    EXPECT_TRUE(t.contains(QStringLiteral("04/05/2020")));
    EXPECT_TRUE(t.contains(QStringLiteral("3.234,56")));  // 2000.00 + 1234.56
    EXPECT_TRUE(t.contains(QStringLiteral("258,77")));    // 160.00 + 98.77
    guardaPdf(*form.RLReport1, QStringLiteral("sefip_nao_recolhidos.pdf"));
}

TEST_F(SefipScreen, MissingDocumentsAreShownAndPrinted)
{
    funcionario(3, "CARLA SEM DOCUMENTOS", "", "01", "2021-03-01");
    exec("UPDATE FUNCIONARIOS SET CTPS = NULL, DNASCTO = NULL WHERE CODIGO = 3");
    folha(3, "112026", "1000", "1000", "75");
    prompts->answerConfirm(true);  // "Deseja visualizar"
    tela->BitBtn1Click();
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabFaltaDoc);
    ASSERT_EQ(tela->FaltaDoc_CDS->recordCount(), 1);
    // the list shown, the run went on: the rows are built and "Gerar" is there
    EXPECT_GT(tela->Sefip_CDS->recordCount(), 0);
    EXPECT_TRUE(tela->BitBtn3->isVisibleTo(tela.get()));
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        tela->resize(1366, 768);
        tela->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(pasta + QStringLiteral("/sefip-falta-doc.png"));
    }
    tela->PageControl1->setCurrentWidget(tela->TabFuncionarios);
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_CAPTURA"); !pasta.isEmpty()) {
        tela->resize(1366, 768);
        tela->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        tela->grab().save(pasta + QStringLiteral("/sefip-funcionarios.png"));
    }

    TFR_PrintSEFIPDoc form(tela->FaltaDoc_CDS, nullptr);
    form.RLLabel1->setCaption(QStringLiteral("Relatório de pedências para gerar SEFIP do mês - Novembro/2026"));
    const report::PreparedReport pronto = form.RLReport1->prepare();
    const QStringList t = pronto.pageTexts(1);
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de pedências para gerar SEFIP do mês - Novembro/2026")))
        << pronto.dump().toStdString();
    for (const char *c : {"CÓDIGO", "NOME", "PIS", "DT NASCTO", "CTPS", "SÉRIE", "LOCAL DE TRABALHO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(t.contains(QStringLiteral("CARLA SEM DOCUMENTOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("SECRETARIA DE EDUCAÇÃO")));
    EXPECT_FALSE(t.contains(QStringLiteral("BRUNO")));
    guardaPdf(*form.RLReport1, QStringLiteral("sefip_falta_documentos.pdf"));

    // answering "No" goes on: the rows are built and "Gerar" is there
    prompts->answerConfirm(false);
    tela->BitBtn1Click();
    EXPECT_GT(tela->Sefip_CDS->recordCount(), 0);
    EXPECT_TRUE(tela->BitBtn3->isVisibleTo(tela.get()));
    // "Mov" shows a movement, never the "XX" that only orders the rows
    for (tela->Sefip_CDS->first(); !tela->Sefip_CDS->eof(); tela->Sefip_CDS->next())
        EXPECT_NE(tela->Sefip_CDS->fieldByName(QStringLiteral("CODMOV")).displayText(), QStringLiteral("XX"));
}

TEST_F(SefipScreen, RegistryGroupEditsTheCurrentWorkerAndMissingManualIsTold)
{
    tela->BitBtn1Click();
    tela->Sefip_CDS->first();  // BRUNO
    ASSERT_TRUE(tela->Func_CDS->active());
    EXPECT_EQ(tela->Func_CDS->fieldByName(QStringLiteral("PIS")).asString(), QStringLiteral("11952876340"));
    EXPECT_EQ(tela->Func_CDS->fieldByName(QStringLiteral("CODCBO")).asString(), QStringLiteral("411010"));
    tela->BTAltCadClick();
    EXPECT_TRUE(tela->BTSalCad->isVisibleTo(tela.get()));
    tela->Func_CDS->fieldByName(QStringLiteral("CTPS")).setAsString(QStringLiteral("0054321"));
    tela->BTSalCadClick();
    EXPECT_FALSE(tela->BTSalCad->isVisibleTo(tela.get()));
    const auto ctps = db.connection().execute(QStringLiteral("SELECT CODIGO, CTPS FROM FUNCIONARIOS ORDER BY CODIGO"));
    EXPECT_EQ(ctps.rows[0][1].toString(), QStringLiteral("0012345"));  // ANA unchanged
    EXPECT_EQ(ctps.rows[1][1].toString(), QStringLiteral("0054321"));
    tela->Sefip_CDS->next();  // ANA
    EXPECT_EQ(tela->Func_CDS->fieldByName(QStringLiteral("PIS")).asString(), QStringLiteral("12073456180"));
    guardaTela(*tela, QStringLiteral("sefip_funcionarios.png"));

    tela->BitBtn12Click();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Arquivo de Ajuda não Localizado"));
}

TEST_F(SefipScreen, CboChosenIsWrittenToTheWorkersJobOfTheCompany)
{
    exec("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO) "
         "VALUES ('101', 2, 1, 'AUXILIAR DE OUTRA EMPRESA', '411010')");
    // The CBO look-up played by a stand-in that chooses at once.
    registerScreen(QStringLiteral("TFR_PesqCBO"), [](QWidget *p) -> QDialog * {
        auto *d = new QDialog(p);
        auto *cbo = new ClientDataSet(QStringLiteral("CDS_TabCBO"), d);
        cbo->addFieldDef(QStringLiteral("CODIGO"), FieldType::String, 6);
        cbo->addFieldDef(QStringLiteral("CBOSEFIP"), FieldType::String, 6);
        cbo->createDataSet();
        cbo->append();
        cbo->fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("411005"));
        cbo->fieldByName(QStringLiteral("CBOSEFIP")).setAsString(QStringLiteral("41100"));
        cbo->post();
        return d;
    });
    tela->BitBtn1Click();
    tela->Sefip_CDS->first();
    prompts->answerModal([](QObject *) { return int(mrOk); });
    prompts->answerConfirm(true);
    tela->BitBtn8Click();
    unregisterScreen(QStringLiteral("TFR_PesqCBO"));
    EXPECT_EQ(prompts->questions().last(), QStringLiteral("Confirma CBO para Função - AUXILIAR ADMINISTRATIVO"));
    const auto r = db.connection().execute(
        QStringLiteral("SELECT EMPRESA, CODCBO, CBOSEFIP FROM CARGOSSALARIOS WHERE CODIGO = '101' ORDER BY EMPRESA"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("411005"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("41100"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("411010"));  // the other company's job untouched
    EXPECT_EQ(tela->Func_CDS->fieldByName(QStringLiteral("CODCBO")).asString(), QStringLiteral("411005"));
}

TEST_F(SefipScreen, TerceirosTabImportsTheSecondDatabasePayroll)
{
    test::TestDatabase outro;
    outro.connection().execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, PIS, CODCAT, ADMISSAO, "
                                              "FUNCAO, RECFGTS) VALUES (10, 5, 'HELENA', '12073456181', '01', "
                                              "'2018-04-02', '101', 0)"));
    outro.connection().execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, BASFGTS, "
                                              "BASEMP, BASINSS, INSS) VALUES (10, 5, '112026', '101', 1800, 1800, "
                                              "1800, 144)"));
    tela->BitBtn9Click();
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("Informe o banco de dados da outra folha"));
    tela->BitBtn1Click();
    tela->EdBancoTerc->setText(outro.path());
    tela->BitBtn9Click();
    EXPECT_EQ(tela->SegFolha_CDS->recordCount(), 1);
    tela->PageControl1->setCurrentWidget(tela->TabTerceiros);
    guardaTela(*tela, QStringLiteral("sefip_terceiros.png"));
    EXPECT_EQ(tela->Sefip_CDS->recordCount(), 3);  // a row without sector is shown with the user's
    EXPECT_EQ(valorDe("112026", "12073456181", "BASFGTS_FOL"), *Currency::parse(QStringLiteral("1800")));
}

} // namespace
