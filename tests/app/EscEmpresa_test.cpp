#include "ShellFixture.h"
#include "app/EmpresaSessao.h"
#include "app/EscEmpresa.h"
#include "app/Menu.h"
#include "app/MesProc.h"
#include "app/MesesProcessamento.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class CompanyChoice : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Menu> menu;

    void SetUp() override
    {
        ShellFixture::SetUp();
        parametros(1, 1412);
        parametros(2, 1518);
        empresa(1, QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO"), QStringLiteral("112026"), 1);
        empresa(2, QStringLiteral("CAMARA MUNICIPAL"), QStringLiteral("012027"), 2);
        menu = std::make_unique<TFR_Menu>();
        menu->loginHook = [](QWidget *) { return true; };
        menu->fechaSessaoHook = [] {};
        FR_Menu = menu.get();
    }
    void TearDown() override
    {
        FR_Menu = nullptr;
        menu.reset();
        ShellFixture::TearDown();
    }
    void parametros(int numero, int salMin)
    {
        exec(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, SALMIN, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, "
                            "FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                            "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {numero, salMin});
    }
    void empresa(int codigo, const QString &nome, const QString &mes, int tabParametros)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC, TABSALARIOS, TABPARAMETROS) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {codigo, nome, mes, codigo, tabParametros});
    }
};

TEST_F(CompanyChoice, ChoosingACompanySwitchesTheSessionAndTheStatusBar)
{
    // Start-up with two companies: the chooser is shown; its close box keeps the first.
    menu->FormShow();
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("FR_EscEmpresa")});
    EXPECT_EQ(sessao().CodEmpresa, 1);
    EXPECT_EQ(sessao().SalarioMinimo, Currency::fromInt(1412));

    TFR_EscEmpresa chooser;
    chooser.FormShow();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("TOLV - Selecione uma Empresa"));
    EXPECT_EQ(chooser.Label1->text(), QStringLiteral("Clique duplo seleciona empresa"));
    ASSERT_TRUE(DMDados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {2}));
    emit chooser.DBGrid1->rowDoubleClicked();

    const Sessao &s = sessao();
    EXPECT_EQ(chooser.result(), int(mrOk));
    EXPECT_EQ(s.CodEmpresa, 2);
    EXPECT_EQ(s.NumTabSalarios, 2);
    EXPECT_EQ(s.NumTabParametros, 2);
    EXPECT_EQ(s.MesAno, QStringLiteral("012027"));
    EXPECT_EQ(s.MesAnterior, QStringLiteral("122026"));
    EXPECT_EQ(s.SalarioMinimo, Currency::fromInt(1518));  // its own parameter table
    EXPECT_EQ(menu->textoPainel(0), QStringLiteral("   Empresa Ativa.: 002-CAMARA MUNICIPAL"));
    EXPECT_EQ(menu->textoPainel(1), QStringLiteral("   Mês Processamento..: 01/2027"));
    EXPECT_EQ(DMDados->CDS_Empresa->indexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(DMDados->CDS_Empresa->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);

    // A later activation keeps the chosen company.
    menu->FormActivate();
    EXPECT_EQ(sessao().CodEmpresa, 2);
}

TEST_F(CompanyChoice, AParameterTableThatDoesNotExistGivesTheLowestNumberedOne)
{
    exec(QStringLiteral("UPDATE EMPRESA SET TABPARAMETROS = 9 WHERE CODIGO = 2"));
    TFR_EscEmpresa chooser;
    chooser.FormShow();
    ASSERT_TRUE(DMDados->CDS_Empresa->locate(QStringLiteral("CODIGO"), {2}));
    chooser.BTSelClick();
    EXPECT_EQ(sessao().NumTabParametros, 9);
    EXPECT_EQ(sessao().SalarioMinimo, Currency::fromInt(1412));
}

// The processed months screen.
class ProcessedMonths : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_MesProc> tela;

    void SetUp() override
    {
        ShellFixture::SetUp();
        mes(QStringLiteral("102026"), QStringLiteral("F"));
        mes(QStringLiteral("112026"), QStringLiteral("P"));
        sessao().MesAno = QStringLiteral("112026");
    }
    void TearDown() override
    {
        tela.reset();
        ShellFixture::TearDown();
    }
    void mes(const QString &mesAno, const QString &status)
    {
        exec(QStringLiteral("INSERT INTO MES_PROC (MESANO, STATUS, MESPROC) VALUES (?, ?, ?)"),
             {mesAno, status, mesAno.left(2).toInt()});
    }
    void abre()
    {
        tela = std::make_unique<TFR_MesProc>();
        tela->FormShow();
    }
    bool botoesVisiveis() const { return tela->Panel2->isVisibleTo(tela.get()); }
    QStringList meses()
    {
        QStringList m;
        for (const auto &r : exec(QStringLiteral("select MESANO, STATUS from MES_PROC order by MESANO")).rows)
            m << r[0].toString() + QLatin1Char('/') + r[1].toString();
        return m;
    }
};

TEST_F(ProcessedMonths, AClosedMonthHidesEveryButtonWhileItIsTheCurrentRow)
{
    abre();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TOLV - Meses Processados"));
    EXPECT_EQ(tela->Panel1->text(), QStringLiteral("Atenção o Mês de Processamento Atual é 11/2026"));
    EXPECT_EQ(tela->EdAno->text(), QString::number(QDate::currentDate().year()));
    ClientDataSet &cds = *tela->MesProc_CDS;
    EXPECT_EQ(cds.fieldByName(QStringLiteral("MESANO")).asString(), QStringLiteral("102026"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Fechado"));
    EXPECT_FALSE(botoesVisiveis());
    cds.next();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Processando"));
    EXPECT_TRUE(botoesVisiveis());
    cds.prior();
    EXPECT_FALSE(botoesVisiveis());
}

TEST_F(ProcessedMonths, ANewMonthIsRefusedWhenItsMonthAndYearExist)
{
    abre();
    tela->Barra->cadastro().click(CadastroPadrao::Novo);
    tela->RGMes->setItemIndex(10);  // "Nov"
    tela->EdAno->setText(QStringLiteral("2026"));
    EXPECT_FALSE(tela->Barra->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoMesAnoJaLancado});
    EXPECT_EQ(tela->MesProc_CDS->state(), DataSetState::Insert);

    tela->RGMes->setItemIndex(11);  // "Dez"
    EXPECT_TRUE(tela->Barra->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(meses(), (QStringList{QStringLiteral("102026/F"), QStringLiteral("112026/P"),
                                    QStringLiteral("122026/P")}));
    const auto r = exec(QStringLiteral("select MESPROC, ATUAL, ALTERA, NRFUNC from MES_PROC where MESANO = '122026'"));
    EXPECT_EQ(r.rows[0][0].toInt(), 12);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
}

TEST_F(ProcessedMonths, ChangingAMonthIntoOneThatExistsIsRefused)
{
    abre();
    tela->MesProc_CDS->last();
    tela->EdAno->setText(QStringLiteral("1999"));
    tela->Barra->cadastro().click(CadastroPadrao::Alterar);
    EXPECT_EQ(tela->EdAno->text(), QStringLiteral("2026"));  // the year of the row
    tela->RGMes->setItemIndex(9);  // "Out": 102026 exists already
    EXPECT_FALSE(tela->Barra->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_EQ(prompter->messages(), QStringList{TextoMesAnoJaLancado});
    EXPECT_EQ(tela->MesProc_CDS->state(), DataSetState::Edit) << "the change stays to be mended";
    EXPECT_EQ(meses(), (QStringList{QStringLiteral("102026/F"), QStringLiteral("112026/P")}));

    // Its own month and year again, or a free one, is saved.
    prompter->clear();
    tela->RGMes->setItemIndex(10);  // "Nov", the row's own
    EXPECT_TRUE(tela->Barra->cadastro().click(CadastroPadrao::Salvar));
    tela->MesProc_CDS->last();
    tela->Barra->cadastro().click(CadastroPadrao::Alterar);
    tela->RGMes->setItemIndex(11);  // "Dez"
    EXPECT_TRUE(tela->Barra->cadastro().click(CadastroPadrao::Salvar));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(meses(), (QStringList{QStringLiteral("102026/F"), QStringLiteral("122026/P")}));

    // The database itself keeps one row per month and year.
    EXPECT_THROW(mes(QStringLiteral("102026"), QStringLiteral("P")), db::DbError);
}

TEST_F(ProcessedMonths, ClosingAMonthAsksFirstAndDeletingUsesTheStandardQuestion)
{
    abre();
    tela->MesProc_CDS->last();
    prompter->answerConfirm(false);
    tela->BTFechaMesClick();
    EXPECT_EQ(prompter->questions(), QStringList{QStringLiteral("Confirma fechamento do Mês")});
    EXPECT_EQ(meses().value(1), QStringLiteral("112026/P"));

    prompter->answerConfirm(true);
    tela->BTFechaMes->click();
    EXPECT_EQ(meses().value(1), QStringLiteral("112026/F"));
    EXPECT_FALSE(botoesVisiveis());

    mes(QStringLiteral("122026"), QStringLiteral("P"));
    abre();
    tela->MesProc_CDS->last();
    prompter->answerConfirm(true);
    EXPECT_TRUE(tela->Barra->cadastro().click(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->questions().last(), QStringLiteral("Excluir Este Registro ?"));
    EXPECT_EQ(meses(), (QStringList{QStringLiteral("102026/F"), QStringLiteral("112026/F")}));
}

TEST_F(ProcessedMonths, OnlyLevelNineChangesAlteraValorAndEditsByDoubleClick)
{
    logaUsuario(2, QStringLiteral("CLARA"), 0);
    abre();
    tela->MesProc_CDS->last();
    EXPECT_TRUE(tela->RGAltera->dataLink().readOnly());
    emit tela->DBGrid1->rowDoubleClicked();
    EXPECT_EQ(tela->MesProc_CDS->state(), DataSetState::Browse);

    logaUsuario(1, QStringLiteral("SUPORTE"), 9);
    abre();
    EXPECT_FALSE(tela->RGAltera->dataLink().readOnly());
    tela->MesProc_CDS->first();  // closed: no edit, there would be no button to save it
    emit tela->DBGrid1->rowDoubleClicked();
    EXPECT_EQ(tela->MesProc_CDS->state(), DataSetState::Browse);
    tela->MesProc_CDS->last();
    tela->EdAno->clear();
    emit tela->DBGrid1->rowDoubleClicked();
    EXPECT_EQ(tela->MesProc_CDS->state(), DataSetState::Edit);
    EXPECT_EQ(tela->EdAno->text(), QStringLiteral("2026"));
}

TEST_F(ProcessedMonths, OneOpenMonthIsWhatTheCalculationRunsOn)
{
    EXPECT_EQ(MesEmProcessamentoUnico(dados->TOLV.connection()).mesAno, QStringLiteral("112026"));
    mes(QStringLiteral("122026"), QStringLiteral("P"));
    EXPECT_EQ(MesEmProcessamentoUnico(dados->TOLV.connection()).erro, TextoMaisDeUmMesAberto);
    EXPECT_EQ(MesAnoDe(3, QStringLiteral("2027")), QStringLiteral("032027"));
}

} // namespace
