// A clerk's entries on the demo December, screen by screen: a hand item on the
// calculation screen, overtime from "Extras", a batch entry released at once, an entry
// by lot released with "Liberar", and the mass generation; each seen in the employee's
// items after "&Calcular Um". ZUZAZ_TELAS_PNG=<folder> writes pictures of the screens.
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "FolhaDemoNaTela.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/FuncCalc.h"
#include "payroll/AjustaMP936.h"
#include "payroll/screens/AcordoCalc.h"
#include "payroll/screens/CadastroCalc.h"
#include "payroll/screens/CalcZuzaz.h"
#include "payroll/screens/ExtraInd.h"
#include "payroll/screens/GerarRDE.h"
#include "payroll/screens/ImportarItensCalc.h"
#include "payroll/screens/LancRde.h"
#include "payroll/screens/LancamentosCalc.h"
#include "payroll/screens/LotesCalc.h"
#include "payroll/screens/TotaisCodigoCalc.h"
#include "platform/db/Schema.h"
#include "platform/office/WorkbookWriter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QLayout>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class LancamentosNaTela : public test::FolhaDemoNaTela {
protected:
    // The employee's items as the screen lists them: "code value".
    QStringList itensNaTela()
    {
        QStringList r;
        ClientDataSet &i = *dados->CDS_RdeMes;
        for (i.first(); !i.eof(); i.next())
            r << i.fieldByName(QStringLiteral("CODRDE")).asString().trimmed() + QLatin1Char(' ') +
                     i.fieldByName(QStringLiteral("VALOR")).asCurrency().toBrazilianPlain(2);
        return r;
    }
    void foto(QWidget &w, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        w.grab().save(pasta + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
    }
};

TEST_F(LancamentosNaTela, HandItemAndOvertimeOnTheCalculationScreen)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *painel = tela.findChild<PainelLancamentos *>();
    ASSERT_NE(painel, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    EXPECT_TRUE(painel->BTIncR->isVisibleTo(painel));
    EXPECT_FALSE(painel->BTSal->isVisibleTo(painel));

    painel->BTIncRClick();
    EXPECT_TRUE(painel->BTSal->isVisibleTo(painel));
    painel->EdCodigo->setText(QStringLiteral("117"));
    painel->EdQuant->setText(QStringLiteral("1"));
    painel->EdValor->setText(QStringLiteral("123,45"));
    foto(tela, "calculo_item_manual");
    painel->BTSalClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("117 123,45"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("101 1673,60"))) << "the employee was calculated";

    // a double click marks the item among the imported payroll's differences, once
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    painel->DBGrid2DblClick();
    painel->DBGrid2DblClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS_IMPFOL WHERE MATFUN = 13 AND MESANO = '122026' "
                                   "AND CODRDE = '117'")).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT NOSSO_VAL FROM ERROS_IMPFOL WHERE MATFUN = 13"))),
              *Currency::parse(QStringLiteral("123.45")));

    // the month's totals by code, and the employees of the code moved to
    auto *totais = tela.findChild<AbaTotaisCodigo *>();
    ASSERT_NE(totais, nullptr);
    EXPECT_EQ(tela.PageControl2->tabText(tela.PageControl2->indexOf(totais)), QStringLiteral("Por Códido Rem/Desc"));
    tela.PageControl2->setCurrentWidget(totais);
    ASSERT_TRUE(totais->CDS_resRde->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    EXPECT_EQ(totais->CDS_resRde->fieldByName(QStringLiteral("VL")).asCurrency(), *Currency::parse(QStringLiteral("123.45")));
    ASSERT_EQ(totais->CDS_rdeFunc->recordCount(), 1);
    EXPECT_EQ(totais->CDS_rdeFunc->fieldByName(QStringLiteral("MATFUN")).asInteger(), 13);
    foto(tela, "calculo_totais_por_codigo");
    tela.PageControl2->setCurrentIndex(0);

    // the same code again is refused
    painel->BTIncRClick();
    painel->EdCodigo->setText(QStringLiteral("117"));
    painel->EdValor->setText(QStringLiteral("1"));
    painel->BTSalClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Codigo já lançado")});
    painel->BTcanClick();
    prompter->clear();

    // a calculated item is never deleted
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    painel->BtExcrClick();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Codigo não pode ser excluido")});
    prompter->clear();

    // "Extras": ten hours of overtime, paid by the calculation that follows
    prompter->answerModal([&](QObject *o) {
        auto *extras = qobject_cast<TFR_ExtraInd *>(o);
        EXPECT_NE(extras, nullptr);
        if (!extras)
            return 2;
        EXPECT_TRUE(extras->EdFuncionario->text().startsWith(QStringLiteral("13 - ROBERTO")));
        // at its own size the employee's number and whole name are in view
        extras->adjustSize();
        extras->layout()->activate();
        EXPECT_GE(extras->EdFuncionario->width(),
                  extras->EdFuncionario->fontMetrics().horizontalAdvance(extras->EdFuncionario->text()));
        extras->EdQtdExt->setText(QStringLiteral("10"));
        extras->EdQtdFolga->setText(QStringLiteral("2"));
        extras->CalculaDSR();
        foto(*extras, "extras_individual");
        extras->BTSalvarClick();
        return extras->result();
    });
    painel->BTIncEClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM EXTMES WHERE MATFUN = 13 AND MESANO = '122026'")).toInt(), 9);
    bool horaExtra = false;
    for (const QString &i : itensNaTela())
        horaExtra = horaExtra || i.startsWith(QStringLiteral("110 "));
    EXPECT_TRUE(horaExtra) << itensNaTela().join(QLatin1Char('|')).toStdString();
    foto(tela, "calculo_depois_extras");
}

// "Extras": two unjustified absences in one week typed beside their week take away that
// week's paid rest day too (Lei 605/1949 art. 6º): item 507 the two days, item 514 the rest
// day, a day's pay each. More weeks than absence days are refused, naming both.
TEST_F(LancamentosNaTela, AbsencesAndTheirWeeksOnTheOvertimeWindow)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *painel = tela.findChild<PainelLancamentos *>();
    ASSERT_NE(painel, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    QStringList recusas;
    prompter->answerModal([&](QObject *o) {
        auto *extras = qobject_cast<TFR_ExtraInd *>(o);
        EXPECT_NE(extras, nullptr);
        if (!extras)
            return 2;
        extras->EdQtdFalta->setText(QStringLiteral("1"));
        extras->EdSemFalta->setText(QStringLiteral("3"));
        extras->BTSalvarClick();
        recusas = prompter->messages();
        prompter->clear();
        extras->EdQtdFalta->setText(QStringLiteral("2"));
        extras->EdSemFalta->setText(QStringLiteral("1"));
        extras->resize(extras->sizeHint());
        foto(*extras, "extras_faltas_semanas");
        extras->BTSalvarClick();
        return extras->result();
    });
    painel->BTIncEClick();
    EXPECT_EQ(recusas, QStringList{QStringLiteral("Semanas com faltas (3) maior que os dias de falta (1,00)")});
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SEMFALTA FROM EXTMES WHERE MATFUN = 13 "
                                                         "AND MESANO = '122026'"))),
              Currency::fromInt(1));
    const Currency dia = Currency::fromVariant(valor(QStringLiteral("SELECT BASEXT FROM FOLMES WHERE MATFUN = 13 "
                                                                    "AND MESANO = '122026'")))
                             .value_or(Currency()) /
                         30;
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("507 ") + (dia * 2).toBrazilianPlain(2)))
        << itensNaTela().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("514 ") + dia.toBrazilianPlain(2)))
        << itensNaTela().join(QLatin1Char('|')).toStdString();
}

// A calculated item altered by the clerk becomes a hand item the calculation keeps
// ("Alterado" on the grid): "&Calcular Um" no longer writes 1.673,60 over the 1.234,56
// typed. Every hand change of an item writes its "RDEMES" audit record with it.
TEST_F(LancamentosNaTela, AnAlteredCalculatedItemIsKeptAndEveryHandChangeIsAudited)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *painel = tela.findChild<PainelLancamentos *>();
    ASSERT_NE(painel, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    tela.BTCalcUMClick();
    ASSERT_TRUE(itensNaTela().contains(QStringLiteral("101 1673,60"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
    const auto registros = [&](int operacao) {
        return execLog(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE NOMETABELA = 'RDEMES' AND MATFUN = 13 "
                                      "AND TIPOMOV = ?"),
                       {operacao})
            .rows[0][0]
            .toInt();
    };
    const auto ultimoRegistro = [&] {
        return execLog(QStringLiteral("SELECT FIRST 1 E.CONTEUDO FROM ESP_LOG E JOIN TAB_LOG T ON T.CODIGO = E.ID_LOG "
                                      "WHERE T.NOMETABELA = 'RDEMES' ORDER BY T.CODIGO DESC"))
            .rows[0][0]
            .toString();
    };

    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    painel->BTAltRClick();
    painel->EdValor->setText(QStringLiteral("1.234,56"));
    painel->BTSalClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("101 1234,56"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
    tela.BTCalcUMClick();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("101 1234,56"))) << "kept by a later calculation";
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    EXPECT_EQ(dados->CDS_RdeMes->fieldByName(QStringLiteral("TIPO")).displayText(), QStringLiteral("Alterado"));
    EXPECT_EQ(registros(LogAlteracao), 1);
    EXPECT_TRUE(ultimoRegistro().contains(QStringLiteral("1234,56"))) << ultimoRegistro().toStdString();

    // a hand item included and deleted: one record each, the deleted row as it was
    painel->BTIncRClick();
    painel->EdCodigo->setText(QStringLiteral("117"));
    painel->EdQuant->setText(QStringLiteral("1"));
    painel->EdValor->setText(QStringLiteral("77,00"));
    painel->BTSalClick();
    EXPECT_EQ(registros(LogInclusao), 1);
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("117")}));
    prompter->answerConfirm(true);
    painel->BtExcrClick();
    EXPECT_FALSE(itensNaTela().join(QLatin1Char('|')).contains(QStringLiteral("117 ")));
    EXPECT_EQ(registros(LogExclusao), 1);
    EXPECT_TRUE(ultimoRegistro().contains(QStringLiteral("CODRDE.....: 117"))) << ultimoRegistro().toStdString();

    // the altered item deleted: the next calculation writes the calculated value again
    ASSERT_TRUE(dados->CDS_RdeMes->locate(QStringLiteral("CODRDE"), {QStringLiteral("101")}));
    prompter->answerConfirm(true);
    painel->BtExcrClick();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("101 1673,60"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
}

TEST_F(LancamentosNaTela, ItemsSpreadsheetTabAndBatchEntries)
{
    QTemporaryDir pasta;
    office::WorkbookWriter w;
    w.addSheet();
    w.writeText(0, 0, QStringLiteral("MAT"));
    w.writeNumber(1, 0, 14);
    w.writeText(1, 1, QStringLiteral("SANDRA"));
    w.writeText(1, 2, QStringLiteral("118"));
    w.writeNumber(1, 3, 0);
    w.writeNumber(1, 4, 2);
    w.writeNumber(1, 5, 80.5);
    w.writeNumber(2, 0, 14);
    w.writeText(2, 2, QStringLiteral("999"));
    w.writeNumber(2, 3, 0);
    w.writeNumber(2, 4, 1);
    w.writeText(2, 5, QStringLiteral("abc"));
    const QString arq = pasta.filePath(QStringLiteral("itens.xlsx"));
    ASSERT_TRUE(w.save(arq));

    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *importar = tela.findChild<AbaImportarItens *>();
    ASSERT_NE(importar, nullptr);
    ASSERT_TRUE(importar->carrega(arq));
    importar->BitBtn15Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("Linha 3: "))) << prompter->messages()[0].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = 14")).toInt(), 0);
    prompter->clear();
    importar->StringGrid1->removeRow(3);
    importar->BitBtn15Click();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Valores gravados com sucesso")});
    prompter->clear();

    // a batch entry released at once
    auto *lotes = tela.findChild<AbaLotes *>();
    ASSERT_NE(lotes, nullptr);
    tela.PageControl2->setCurrentWidget(lotes);
    lotes->novoLancamento(16, QStringLiteral("508"));
    dados->CDS_Lotes->fieldByName(QStringLiteral("QUANT")).setAsInteger(1);
    lotes->DBEdit29Exit();
    dados->CDS_Lotes->fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromInt(45));
    lotes->CBLibera->setCurrentIndex(0);
    foto(tela, "calculo_lancamentos_lote");
    lotes->SalLanClick();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("MATFUN")).asInteger(), 16);
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("508 45,00"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
    // the spreadsheet's item is Sandra's
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {14}));
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("118 80,50"))) << itensNaTela().join(QLatin1Char('|')).toStdString();

    // the demo's waiting entries, released with "Liberar"
    const int esperando =
        valor(QStringLiteral("SELECT COUNT(*) FROM LOTE_LANCTO WHERE MESANO = '122026' AND STATUS = 0")).toInt();
    EXPECT_GT(esperando, 0);
    prompter->answerConfirm(true);
    lotes->LibLanClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LOTE_LANCTO WHERE MESANO = '122026' AND STATUS = 0")).toInt(), 0)
        << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(LancamentosNaTela, EntryByLotAndMassGeneration)
{
    {
        TFR_LancRde lote(*dados, *calc);
        lote.show();
        EXPECT_EQ(lote.CBMes->itemText(12), QStringLiteral("Décimo Parcela II"));
        EXPECT_EQ(lote.mesAnoEscolhido(), QStringLiteral("122026"));
        const int antes = dados->CDS_Lotes->recordCount();
        lote.novoLancamento(18);
        lote.defineCodigo(QStringLiteral("117"));
        dados->CDS_Lotes->fieldByName(QStringLiteral("QUANT")).setAsInteger(2);
        lote.EdQuantExit();
        dados->CDS_Lotes->fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromInt(150));
        foto(lote, "lancamento_por_lote");
        lote.BTSalvarClick();
        EXPECT_EQ(dados->CDS_Lotes->recordCount(), antes + 1);
        // the same employee and code again
        lote.novoLancamento(18);
        lote.defineCodigo(QStringLiteral("117"));
        lote.BTSalvarClick();
        EXPECT_EQ(prompter->messages(),
                  QStringList{QStringLiteral("Já existe um lançamento com este código para este funcionário")});
        prompter->clear();
    }
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *lotes = tela.findChild<AbaLotes *>();
    prompter->answerConfirm(true);
    lotes->LibLanClick();
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {18}));
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("117 150,00"))) << itensNaTela().join(QLatin1Char('|')).toStdString();

    // mass generation: 25,00 for everyone of the company's selection, under a bonus item
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, TIPO, ATIVO) "
                        "VALUES ('201', 1, 'PRÊMIO POR PRODUTIVIDADE', 'S', 'S', 'S', 0, 'S')"));
    {
        TFR_GerarRDE gerar(*dados);
        gerar.show();
        gerar.BTExecutarClick();
        ASSERT_GT(gerar.FuncRDE_CDS->recordCount(), 10);
        gerar.RGBase->button(2)->setChecked(true);
        gerar.RGForma->button(1)->setChecked(true);
        gerar.EdPerVal->setText(QStringLiteral("25"));
        gerar.BTCalcularClick();
        gerar.EdCodigo->setText(QStringLiteral("201"));
        foto(gerar, "gerar_valores");
        prompter->clear();
        gerar.BTGravarClick();
        EXPECT_TRUE(prompter->messages().contains(QStringLiteral("Valores Gravados com sucesso.. Recalcule todos funcionáios")));
    }
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {17}));
    tela.BTCalcUMClick();
    EXPECT_TRUE(itensNaTela().contains(QStringLiteral("201 25,00"))) << itensNaTela().join(QLatin1Char('|')).toStdString();
}

TEST_F(LancamentosNaTela, VoucherFieldsOfTheEmployeeSavedAndCalculated)
{
    exec(QStringLiteral("UPDATE EMPRESA SET CUSTOVT = 4.75 WHERE CODIGO = 1"));
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *cad = tela.findChild<AbaCadastroCalc *>();
    ASSERT_NE(cad, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    tela.PageControl2->setCurrentWidget(cad);
    ClientDataSet &f = *dados->CDS_Funcionarios;
    ASSERT_EQ(f.fieldByName(QStringLiteral("CODIGO")).asInteger(), 13);
    EXPECT_TRUE(cad->BTSalVT->isHidden());
    f.edit();
    EXPECT_FALSE(cad->BTSalVT->isHidden());
    struct Caso {
        int quantidade;
        const char *custo;
    } casos[] = {{2, "9.50"}, {0, "9.50"}};  // no vouchers: the cost is left as it was
    for (const Caso &c : casos) {
        f.fieldByName(QStringLiteral("VTRANSP")).setAsInteger(c.quantidade);
        cad->DBEdit40Exit();
        EXPECT_EQ(f.fieldByName(QStringLiteral("CUSTOVT")).asCurrency(), *Currency::parse(QString::fromLatin1(c.custo)))
            << c.quantidade;
    }
    f.fieldByName(QStringLiteral("VTRANSP")).setAsInteger(2);
    cad->DBEdit40Exit();
    f.fieldByName(QStringLiteral("DIASALIM")).setAsInteger(22);
    foto(tela, "calculo_cadastro");
    cad->BTSalVTClick();
    EXPECT_EQ(tela.PageControl2->tabText(tela.PageControl2->currentIndex()), QStringLiteral("Lançamentos"));
    const auto r = exec(QStringLiteral("SELECT VTRANSP, CUSTOVT, DIASALIM FROM FUNCIONARIOS WHERE CODIGO = 13 AND EMP = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][1]), *Currency::parse(QStringLiteral("9.50")));
    EXPECT_EQ(r.rows[0][2].toInt(), 22);
}

TEST_F(LancamentosNaTela, AgreementRowIsTheCompanysAndOnePerMonth)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *acordo = tela.findChild<AbaAcordo *>();
    ASSERT_NE(acordo, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    tela.PageControl2->setCurrentWidget(acordo);
    EXPECT_TRUE(acordo->BTIncVinc->isVisibleTo(acordo));
    acordo->BTIncVincClick();
    acordo->MP936_CDS->fieldByName(QStringLiteral("DIAS_RED")).setAsInteger(10);
    acordo->MP936_CDS->fieldByName(QStringLiteral("PER_RED")).setAsCurrency(Currency::fromInt(50));
    acordo->MP936_CDS->fieldByName(QStringLiteral("DIAS_TRAB")).setAsInteger(20);
    acordo->BTSalVincClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT EMPRESA FROM FUNCIONARIOS_MP936 WHERE MATFUN = 13 AND MESANO = '122026'")).toInt(), 1);
    EXPECT_TRUE(TemAcordoMP936(*dados, 13)) << "the calculation finds the row";
    EXPECT_FALSE(acordo->BTIncVinc->isVisibleTo(acordo)) << "one row per employee and month";
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {14}));
    EXPECT_TRUE(acordo->BTIncVinc->isVisibleTo(acordo));
}

} // namespace
