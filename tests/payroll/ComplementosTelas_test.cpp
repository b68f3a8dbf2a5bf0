// The calculation screen's advance, net-to-gross and complementary tabs and the time
// clock on the demo December, as a clerk uses them. ZUZAZ_TELAS_PNG=<folder> writes
// pictures of the screens, ZUZAZ_RELATORIOS_PDF=<folder> the attendance sheet.
#include "data/Dados.h"
#include "FolhaDemoNaTela.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/FuncCalc.h"
#include "payroll/screens/AdiantamentoCalc.h"
#include "payroll/screens/CalcZuzaz.h"
#include "payroll/screens/ComplementarCalc.h"
#include "payroll/screens/Frequencia.h"
#include "payroll/screens/LiquidoCalc.h"
#include "payroll/screens/PrintPonto.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/widgets/DBGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

class ComplementosNaTela : public test::FolhaDemoNaTela {
protected:
    void foto(QWidget &w, const char *nome)
    {
        const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        w.grab().save(pasta + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
    }
    Currency item(int matFun, const char *codigo, const char *mes = "122026")
    {
        return Currency::fromVariant(valor(QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = 1 "
                                                          "AND MESANO = ? AND CODRDE = ?"),
                                           {matFun, QString::fromLatin1(mes), QString::fromLatin1(codigo)}))
            .value_or(Currency());
    }
};

TEST_F(ComplementosNaTela, AdvanceTabShowsWithItsCodeAndWritesTheListedEmployees)
{
    {
        TFR_CalcZuzaz tela(*dados, *calc);
        tela.show();
        auto *aba = tela.findChild<AbaAdiantamento *>();
        ASSERT_NE(aba, nullptr);
        EXPECT_FALSE(tela.PageControl1->isTabVisible(tela.PageControl1->indexOf(aba))) << "no code 141 in the catalogue";
    }
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('141', 1, 'ADIANTAMENTO SALARIAL')"));
    // the salaries a calculation would have set
    exec(QStringLiteral("UPDATE FOLMES SET SALMES = 1000 + MATFUN * 100 WHERE MESANO = '122026' AND EMPRESA = 1"));
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *aba = tela.findChild<AbaAdiantamento *>();
    ASSERT_TRUE(tela.PageControl1->isTabVisible(tela.PageControl1->indexOf(aba)));
    tela.PageControl1->setCurrentWidget(aba);
    EXPECT_FALSE(aba->PanelBanco->isVisibleTo(aba)) << "no advance yet";

    aba->EdNumero->setText(QStringLiteral("quinze"));
    aba->BitBtn13Click();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("'quinze' não é um número inteiro válido"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE CODRDE = '141'")).toInt(), 0);

    aba->RadioGroup5->button(1)->click();
    EXPECT_EQ(aba->LabelNumero->text(), QStringLiteral("% A Calcular"));
    aba->EdNumero->setText(QStringLiteral("40"));
    aba->BitBtn13Click();
    const int n = valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                       "AND SALMES > 0"))
                      .toInt();
    ASSERT_GT(n, 0);
    EXPECT_EQ(aba->Adiant_CDS->recordCount(), n);
    EXPECT_TRUE(aba->PanelBanco->isVisibleTo(aba));
    foto(tela, "adiantamento");

    // again: the question, answered No, leaves them
    prompter->answerConfirm(false);
    aba->EdNumero->setText(QStringLiteral("10"));
    aba->BitBtn13Click();
    ASSERT_FALSE(prompter->questions().isEmpty());
    EXPECT_EQ(prompter->questions().last(), QStringLiteral("Já existe adiantamento calculado quer refazer tudo ??"));
    EXPECT_EQ(aba->Adiant_CDS->recordCount(), n);
}

TEST_F(ComplementosNaTela, NetToGrossTabSavesTheItemFoundAndCalculatesTheEmployee)
{
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *aba = tela.findChild<AbaLiquido *>();
    ASSERT_NE(aba, nullptr);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    tela.PageControl2->setCurrentWidget(aba);
    tela.BTCalcUMClick();
    const Currency antes = dados->CDS_FolMes->fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
    const Currency desejado = antes + *Currency::parse(QStringLiteral("500"));
    aba->escolheCodigo(QStringLiteral("117"));
    EXPECT_TRUE(aba->Calcular->isVisibleTo(aba));
    EXPECT_FALSE(aba->BitBtn9->isVisibleTo(aba));

    aba->EdLiquido->setText(QStringLiteral("0"));
    aba->CalcularClick();
    EXPECT_EQ(prompter->messages().value(0), QStringLiteral("Informe o valor líquido desejado"));
    EXPECT_FALSE(aba->BitBtn9->isVisibleTo(aba));

    aba->EdLiquido->setText(desejado.toBrazilian(2));
    aba->CalcularClick();
    ASSERT_TRUE(aba->BitBtn9->isVisibleTo(aba)) << aba->LabelResultado->text().toStdString();
    const Currency bruto = *Currency::parseBrazilian(aba->EdBruto->text());
    foto(tela, "calc_liquido");
    aba->BitBtn9Click();
    EXPECT_EQ(item(13, "117"), bruto);
    EXPECT_EQ(tela.PageControl2->currentIndex(), 0);
    ASSERT_TRUE(dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {13}));
    EXPECT_EQ(dados->CDS_FolMes->fieldByName(QStringLiteral("LIQUIDO")).asCurrency(), desejado)
        << "the calculated month pays the wanted net";

}

TEST_F(ComplementosNaTela, ComplementaryTabReopensAPaidMonthAndShowsBothSides)
{
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOMEFUN, CODSET, STATUS) "
                        "VALUES (2, 1, '112026', 'JOSÉ ROBERTO DA SILVA', '001002001', 9)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                        "INCINSS, INCIRRF, INCFGTS) VALUES (2, 1, '112026', '101', 0, 0, 4630.50, 30, 'S', 'S', 'S')"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT) "
                        "VALUES (2, 1, '112026', '501', 0, 0, 494.87, 0)"));
    TFR_CalcZuzaz tela(*dados, *calc);
    tela.show();
    auto *aba = tela.findChild<AbaComplementar *>();
    ASSERT_NE(aba, nullptr);
    tela.PageControl1->setCurrentWidget(aba);
    aba->RadioGroup6->setCurrentIndex(10);
    aba->EdAno->setValue(2026);
    aba->localiza(2);
    EXPECT_TRUE(aba->GBItens->isVisibleTo(aba));
    EXPECT_EQ(aba->ItensCom_CDS->recordCount(), 2);
    EXPECT_TRUE(aba->JaRecebeu->text().contains(QStringLiteral("4.630,50")));
    aba->ExcComClick();  // the first row is an ordinary item
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Lançamento da Zuzaz Normal impossivel excluir"));
    foto(tela, "complementar");
}

TEST_F(ComplementosNaTela, TimeClockImportRefusesABadFileAndPrintsTheSheet)
{
    exec(QStringLiteral("INSERT INTO FUNC_HORARIOS (MATFUN, EMPRESA, SEG, TER, QUA, QUI, SEX, JOR_SEG, JOR_TER, JOR_QUA, "
                        "JOR_QUI, JOR_SEX) VALUES (1, 1, 'S', 'S', 'S', 'S', 'S', 480, 480, 480, 480, 480)"));
    exec(QStringLiteral("INSERT INTO FERIADOS (ID_FER, DATA, DESCRICAO, INI_FER, FIM_FER) "
                        "VALUES (0, '2026-12-25', 'NATAL', '00:00', '23:59')"));
    TFR_Frequencia tela(*dados);
    tela.show();
    ASSERT_TRUE(tela.Func_CDS->locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_TRUE(tela.LabelSelecionado->text().contains(QStringLiteral("MARIA DAS DORES")));
    foto(tela, "frequencia_funcionarios");
    tela.PageControl1->setCurrentIndex(1);
    tela.RadioGroup1->button(12)->click();
    EXPECT_EQ(tela.DataIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(tela.DataFim->date(), QDate(2026, 12, 31));
    tela.BitBtn3Click();
    EXPECT_EQ(tela.Freq_CDS->recordCount(), 31);

    QTemporaryDir pasta;
    auto arquivo = [&](const QStringList &linhas) {
        const QString caminho = pasta.path() + QStringLiteral("/12_2026.TXT");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString &l : linhas)
            f.write(l.toLatin1() + "\r\n");
        return caminho;
    };
    auto linha = [](const char *mat, const char *data, const char *hora) {
        return QString::fromLatin1(mat) + QString(52, QLatin1Char(' ')) + QString::fromLatin1(data) +
               QString::fromLatin1(hora);
    };
    tela.ArquivoEscolhido = arquivo({linha("00001", "01122026", "0755"), linha("00001", "01122026", "12h0"),
                                     linha("00077", "01122026", "0800")});
    prompter->answerConfirm(true);
    tela.BitBtn1Click();
    const QString recusa = prompter->messages().last();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Linha 2: hora \"12:h0\" com letras"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Linha 3: funcionário 00077 não cadastrado nesta empresa")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_FREQ WHERE HORA_ENTM IS NOT NULL")).toInt(), 0);

    // a file with none of his punches imports nothing, and says so
    tela.ArquivoEscolhido = arquivo({linha("00002", "01122026", "0800"), QString()});
    prompter->answerConfirm(true);
    tela.BitBtn1Click();
    EXPECT_EQ(prompter->messages().last(), QString::fromUtf8("O arquivo não tem batidas deste funcionário: nada foi importado."));

    QStringList boas;
    for (int d = 1; d <= 24; ++d) {
        const QDate dia(2026, 12, d);
        if (dia.dayOfWeek() > 5)
            continue;
        const QByteArray data = dia.toString(QStringLiteral("ddMMyyyy")).toLatin1();
        for (const char *h : {"0758", "1201", "1302", d % 3 ? "1704" : "1832"})
            boas << linha("00001", data.constData(), h);
    }
    boas << linha("00002", "01122026", "0800");  // another employee: passed over
    tela.ArquivoEscolhido = arquivo(boas);
    prompter->answerConfirm(true);
    tela.BitBtn1Click();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("72 batida(s) importada(s)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_FREQ WHERE HORA_SAIT IS NOT NULL")).toInt(), 18);

    // a day corrected by hand
    ASSERT_TRUE(tela.Freq_CDS->locate(QStringLiteral("DATA"), {QDate(2026, 12, 28)}));
    tela.AltIndClick();
    tela.EdEntM->setText(QStringLiteral("08:00"));
    tela.EdSaiM->setText(QStringLiteral("12:00"));
    tela.EdFaltas->setText(QStringLiteral("0,5"));
    tela.EdObs->setText(QStringLiteral("SAIU PARA CONSULTA"));
    tela.SalIndClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTHS_TRAB FROM FUNCIONARIOS_FREQ WHERE DATA = '2026-12-28'")).toInt(), 240);
    tela.PageControl1->setCurrentIndex(1);
    foto(tela, "frequencia_dias");

    // the attendance sheet
    ClientDataSet empresa(QStringLiteral("EmpresaPonto"));
    empresa.setConnection(&dados->TOLV.connection());
    empresa.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = 1"));
    empresa.open();
    TFR_PrintPonto folha(tela.Freq_CDS, &empresa);
    folha.RLLabelPeriodo->setCaption(QStringLiteral("Referente ao Período - 01/12/2026 a 31/12/2026"));
    const report::PreparedReport preparado = folha.RLReport1->prepare();
    QStringList paginas;
    for (int p = 1; p <= preparado.pageCount(); ++p)
        paginas << preparado.pageTexts(p);
    const QString texto = paginas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Controle de Ponto")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA DAS DORES OLIVEIRA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("25 Sex"))) << "Christmas";
    EXPECT_TRUE(texto.contains(QStringLiteral("NATAL 00:00 as 23:59")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12:01 - 13:02")));
    const QString pdf = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (!pdf.isEmpty()) {
        QDir().mkpath(pdf);
        folha.RLReport1->saveToFile(pdf + QStringLiteral("/controle_ponto.pdf"));
    }

    // the month's quantities from the summary
    tela.LanExClick();
    EXPECT_TRUE(tela.SalEx->isVisibleTo(&tela));
    EXPECT_EQ(tela.EdQtdFalta->text(), QStringLiteral("0,50"));
    tela.SalExClick();
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT QTDFALTA FROM EXTMES WHERE MATFUN = 1 AND EMPRESA = 1 "
                                                         "AND MESANO = '122026'"))),
              *Currency::parse(QStringLiteral("0.5")));
}

} // namespace
