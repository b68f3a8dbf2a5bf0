#include "statutory/screens/Siga.h"
#include "statutory/screens/PrintSiga.h"
#include "statutory/screens/TelasStatutory.h"

#include "SigaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/textfile/TextFile.h"
#include "statutory/ArquivoSIGA.h"
#include "support/ScriptedPrompter.h"
#include "support/TextoInteiro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace zuzaz;

namespace {

// The installation folder of the screen's own folders, set before the screen is made.
struct InstalacaoTemporaria {
    QTemporaryDir pasta;
    InstalacaoTemporaria() { qputenv("VELMO_HOME", pasta.path().toUtf8()); }
    ~InstalacaoTemporaria() { qunsetenv("VELMO_HOME"); }
};

struct SigaTela : test::SigaFixture, InstalacaoTemporaria {
    test::ScopedPrompter prompter;
    TFR_Siga tela{&c};

    QString status(int matfun)
    {
        return um("SELECT STATUS FROM SIGA_SALARIO WHERE EMPRESA = 1 AND MATFUN = ?", {matfun}).toString();
    }
};

} // namespace

TEST(SigaScreen, OpensOnThe2017TabWithTheTabsInOrder)
{
    SigaTela t;
    EXPECT_EQ(t.tela.objectName(), QStringLiteral("FR_Siga"));
    EXPECT_EQ(t.tela.windowTitle(), QStringLiteral("ZUZAZ - Arquivos para Importação SIGA"));
    QStringList abas;
    for (int i = 0; i < t.tela.PageControl1->count(); ++i)
        abas << t.tela.PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Zuzaz do Mês"), QStringLiteral("Atos"), QStringLiteral("Cargos_Sistema"),
                                 QStringLiteral("Setores"), QStringLiteral("Atos de Pessoal"),
                                 QStringLiteral("Versão 2017"), QStringLiteral("Pendências")}));
    EXPECT_EQ(t.tela.PageControl1->currentWidget(), t.tela.Tab2017);
    EXPECT_EQ(t.tela.mesAno2017(), QStringLiteral("042026"));
    EXPECT_FALSE(t.tela.BTComparar->isHidden());  // level 9
    EXPECT_EQ(t.tela.CDS_Cargos->recordCount(), 2);  // the jobs of salary table 1
}

TEST(SigaScreen, Version2017FromExecuteToAccepted)
{
    SigaTela t;
    t.tela.BTExecutar->click();
    EXPECT_EQ(t.prompter->messages().value(0), QStringLiteral("Mês informado é igual ao mês em calculo"));
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutar->click();
    ASSERT_EQ(t.tela.SIGA_CDS->recordCount(), 2);
    EXPECT_EQ(t.tela.SIGA_CDS->fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("A Enviar"));
    EXPECT_EQ(t.tela.Setores_CDS->recordCount(), 2);

    // The double click needs its action.
    t.prompter->clear();
    t.tela.DBGridSigaDblClick();
    EXPECT_EQ(t.prompter->messages().value(0), QStringLiteral("Marque a ação do clique"));

    // Only ANA selected ("Marcar 1" on the first row), then the file.
    t.tela.acaoRegistos(true, false);
    t.tela.BTGerarClick();
    EXPECT_EQ(t.prompter->messages().last(), QStringLiteral("Informe o nome do arquivo"));
    // The folder offered is the installation's SIGA folder as this machine names it.
    EXPECT_EQ(t.tela.EdPasta->text(), QDir::toNativeSeparators(t.pasta.path() + QStringLiteral("/SIGA")));
    t.tela.EdArquivo->setText(QStringLiteral("MARCO"));
    t.tela.BTGerarClick();
    EXPECT_EQ(t.prompter->messages().last(), QStringLiteral("Aquivos Gerado"));
    EXPECT_TRUE(QFile::exists(QDir(t.pasta.path()).filePath(QStringLiteral("SIGA/MARCO.TXT"))));
    EXPECT_TRUE(t.tela.EdArquivo->text().isEmpty());
    EXPECT_EQ(t.status(17), QStringLiteral("E"));
    EXPECT_EQ(t.status(18), QStringLiteral("A"));

    // "Aceitos" with the filter "Enviados": the one sent row, once.
    t.tela.RGFiltro->button(1)->click();
    EXPECT_EQ(t.tela.SIGA_CDS->recordCount(), 1);
    t.tela.EdProtocolo->setText(QStringLiteral("TCM-77"));
    t.tela.BTAceitosClick();
    EXPECT_EQ(t.status(17), QStringLiteral("C"));
    EXPECT_EQ(t.status(18), QStringLiteral("A"));

    // Double click "Enviado" on BIA.
    t.tela.RGFiltro->button(0)->click();
    t.tela.SIGA_CDS->locate(QStringLiteral("MATFUN"), {18});
    t.tela.RGClique->button(2)->click();
    t.tela.DBGridSigaDblClick();
    EXPECT_EQ(t.status(18), QStringLiteral("E"));
}

TEST(SigaScreen, MonthlySheetWritesTheFourFilesAndTheActRows)
{
    SigaTela t;
    t.tela.CBMes->setCurrentIndex(2);
    t.tela.BTExecutarMesClick();
    EXPECT_EQ(t.tela.CDS_Pessoal->recordCount(), 3);
    EXPECT_FALSE(t.tela.BTGerarMes->isHidden());
    EXPECT_EQ(t.tela.LBSetor->text(), QStringLiteral("0000"));
    t.tela.RGVersao->button(0)->click();  // "Salário": no message, the screen stays open
    t.tela.BTGerarMesClick();
    EXPECT_TRUE(t.prompter->messages().isEmpty()) << t.prompter->messages().join(QLatin1Char('|')).toStdString();
    const QDir dir(QDir(t.pasta.path()).filePath(QStringLiteral("SIGA")));
    for (const char *n : {"Cargo.TXT", "Pessoal.TXT", "Salario.TXT", "Salario2.TXT"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(n)))) << n;
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("Salario2.TXT"))).size(), 0);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("Salario.TXT"))).size(), 0);
    // The acts marker under the 2017 tab's folder and name.
    t.tela.EdArquivo->setText(QStringLiteral("ATOS"));
    t.tela.BTGerarAtosClick();
    QFile marcador(dir.filePath(QStringLiteral("ATOS.TXT")));
    ASSERT_TRUE(marcador.open(QIODevice::ReadOnly));
    EXPECT_EQ(marcador.readAll().size(), 117);  // 115 and CR LF
    t.tela.RGVersao->button(1)->click();
    t.tela.BTGerarMesClick();
    EXPECT_EQ(t.prompter->messages().value(0),
              QStringLiteral("Aquivos Gerado na Pasta ") + QDir::toNativeSeparators(dir.path()));
}

TEST(SigaScreen, AJobReportedToSigaIsNotEdited)
{
    SigaTela t;
    t.x("UPDATE CARGOSSALARIOS SET DATA_SIGA = '2025-01-15' WHERE CODIGO = '01001' AND EMPRESA = 1");
    t.tela.CDS_Cargos->refresh();
    t.tela.CDS_Cargos->locate(QStringLiteral("CODIGO"), {QStringLiteral("01001")});
    t.tela.BarraCargos->BTAlterar->click();
    EXPECT_EQ(t.prompter->messages().value(0),
              QStringLiteral("Cargo informado ao siga em..: 15/01/2025 Impossivel alterar"));
    EXPECT_EQ(t.tela.CDS_Cargos->state(), DataSetState::Browse);
}

// With ZUZAZ_SIGA_TELAS=<folder> every tab is written as a PNG of the screen at the size
// it takes on a 1366x768 desktop, to be looked at.
TEST(SigaScreen, EveryTabShowsItsListsAtTheClerksScreenSize)
{
    SigaTela t;
    t.x("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (18, 1, 1, '2026-03-31', 11)");
    t.x("INSERT INTO SIGA_MOVATOS (EMPRESA, MATFUN, TIPOATO, DATAATO, MESANO, STATUS) "
        "VALUES (1, 17, '01', '2026-03-02', '032026', 0)");
    t.tela.CBMes->setCurrentIndex(2);
    t.tela.BTExecutarMesClick();
    EXPECT_EQ(t.tela.CDS_CompSiga->recordCount(), 1);
    EXPECT_EQ(t.tela.CDS_MovSIGA->recordCount(), 1);  // ANA, the first of the month's list
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    t.tela.resize(1340, 720);
    t.tela.show();
    const QString pasta = qEnvironmentVariable("ZUZAZ_SIGA_TELAS");
    for (int i = 0; i < t.tela.PageControl1->count(); ++i) {
        t.tela.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_LE(t.tela.width(), 1366);
        EXPECT_LE(t.tela.height(), 768);
        if (!pasta.isEmpty())
            t.tela.grab().save(QDir(pasta).filePath(QStringLiteral("siga_%1.png").arg(i)));
    }
}

// "Inf SIGA" follows the row the clerk is on and shows what the SIGA file sends for that
// employee: for ANA (every kind of item) and BIA (a temporary job, two items of her own)
// the page's classification and amounts are the ones their detail lines of the file carry.
TEST(SigaScreen, InfSigaShowsWhatTheFileSendsForTheCurrentRow)
{
    SigaTela t;
    t.item(18, "101", "1518,00");
    t.item(18, "501", "113,85");
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    ASSERT_EQ(t.tela.SIGA_CDS->recordCount(), 2);
    t.x("UPDATE SIGA_SALARIO SET FUNCAO_TMP = 101 WHERE EMPRESA = 1 AND MATFUN = 18");
    t.tela.acaoRegistos(true, true);

    // What the page shows for each employee, the row reached as the clerk moves.
    struct Pagina {
        QString texto;
        std::map<QString, QString> valores;  // type ("" for the net pay) -> amount in the file's form
    };
    std::map<int, Pagina> paginas;
    for (int matfun : {18, 17}) {
        ASSERT_TRUE(t.tela.SIGA_CDS->locate(QStringLiteral("MATFUN"), {matfun}));
        Pagina &p = paginas[matfun];
        p.texto = t.tela.LBInfSiga->text();
        ClientDataSet &inf = *t.tela.InfSiga_CDS;
        for (inf.first(); !inf.eof(); inf.next()) {
            const qint64 centavos = inf.fieldByName(QStringLiteral("VALOR")).asCurrency().raw() / 100;
            p.valores[inf.fieldByName(QStringLiteral("TIPO")).asString()] =
                QString::number(centavos).rightJustified(16, QLatin1Char('0'));
        }
    }
    EXPECT_EQ(t.tela.DBGridInfSiga->model()->rowCount(), 17);  // 16 item types and the net pay
    EXPECT_TRUE(paginas[18].texto.contains(QStringLiteral("BIA SANTOS"))) << paginas[18].texto.toStdString();

    t.tela.EdArquivo->setText(QStringLiteral("CONFERE"));
    t.tela.BTGerarClick();
    ASSERT_EQ(t.prompter->messages().value(0), QStringLiteral("Aquivos Gerado"))
        << t.prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto linhas = TextFileReader::readAll(QDir(t.pasta.path()).filePath(QStringLiteral("SIGA/CONFERE.TXT")));
    ASSERT_TRUE(linhas.has_value());
    int conferidos = 0;
    for (const QString &linha : *linhas) {
        if (!linha.startsWith(QLatin1Char('1')))
            continue;
        const int matfun = linha.mid(74, 10).toInt();
        SCOPED_TRACE(matfun);
        ASSERT_TRUE(paginas.count(matfun));
        const Pagina &p = paginas[matfun];
        // The classification: the sector's SIGA body, job type, function and class.
        EXPECT_TRUE(p.texto.contains(QStringLiteral("Órgão SIGA: %1").arg(linha.mid(5, 4).trimmed())))
            << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(QStringLiteral("Tipo Cargo: %1").arg(linha.mid(9, 1)))) << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(QStringLiteral("Função: %1").arg(linha.mid(10, 2).trimmed())))
            << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(QStringLiteral("Classe: %1").arg(linha.mid(12, 1)))) << p.texto.toStdString();
        // Every amount of positions 95 to 414: a type's amount is the page's line of that type;
        // the places without a type carry zeros; the last is the net pay.
        for (int i = 0; i < 20; ++i) {
            const QString noArquivo = linha.mid(94 + 16 * i, 16);
            const QString tipo = TipoSIGA2017(i);
            if (tipo.isEmpty() && i != 19) {
                EXPECT_EQ(noArquivo, QString(16, QLatin1Char('0'))) << "place " << i;
                continue;
            }
            ASSERT_TRUE(p.valores.count(tipo)) << tipo.toStdString();
            EXPECT_EQ(p.valores.at(tipo), noArquivo) << "type " << tipo.toStdString();
        }
        ++conferidos;
    }
    EXPECT_EQ(conferidos, 2);
    // Amounts that are not zero were compared: ANA's base, BIA's INSS and net pay.
    EXPECT_EQ(paginas[17].valores[QStringLiteral("00001")], QStringLiteral("0000000000300000"));
    EXPECT_EQ(paginas[18].valores[QStringLiteral("00501")], QStringLiteral("0000000000011385"));
    EXPECT_EQ(paginas[18].valores[QString()], QStringLiteral("0000000000140415"));
}

// "Inf SIGA" at the clerk's 1366x768: type, description and amount of every line read whole
// beside the row's classification, the widest descriptions the table holds included, on each
// row the clerk clicks in the list; the grid never needs scrolling sideways, so a row change
// has nothing to scroll back.
TEST(SigaScreen, InfSigaReadsWholeOnEveryRowAtTheClerksScreenSize)
{
    SigaTela t;
    t.x("UPDATE SIGA_TIPORDE SET DESCRICAO = 'CONSIGNACOES EM FOLHA DE INSTITUICAO FIN' WHERE COD_SIGA = '00511'");
    t.x("UPDATE SIGA_TIPORDE SET DESCRICAO = 'CONTRIBUICAO PREVIDENCIARIA DO SERVIDOR' WHERE COD_SIGA = '00501'");
    t.item(18, "101", "1518,00");
    t.item(18, "501", "113,85");
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    ASSERT_EQ(t.tela.SIGA_CDS->recordCount(), 2);
    t.tela.resize(1366 - 16, 768 - 40);
    t.tela.show();
    QApplication::processEvents();
    DBGrid &lista = *t.tela.DBGridSiga;
    DBGrid &inf = *t.tela.DBGridInfSiga;
    for (int linha : {1, 0, 1}) {
        SCOPED_TRACE(linha);
        lista.setCurrentIndex(lista.model()->index(linha, 1));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(t.tela.SIGA_CDS->recNo(), linha + 1);
        ASSERT_EQ(inf.model()->rowCount(), 17);
        EXPECT_EQ(test::textosCortados(&inf), QStringList());
        EXPECT_EQ(inf.horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
        EXPECT_EQ(test::textosCortados(t.tela.LBInfSiga), QStringList());
        EXPECT_LE(t.tela.frameGeometry().width(), 1366);
        EXPECT_LE(t.tela.frameGeometry().height(), 768);
    }
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_SIGA_TELAS"); !pasta.isEmpty())
        t.tela.grab().save(QDir(pasta).filePath(QStringLiteral("siga_inf.png")));
}

namespace {

// The texts of the prepared report's lines of one band kind, each line's texts joined by "|".
QStringList linhasDe(const report::PreparedReport &pronto, report::BandType tipo)
{
    QStringList linhas;
    QString linha;
    double topo = -1;
    int pagina = 0;
    for (const report::TextEntry &e : pronto.textModel()) {
        if (e.bandType != tipo)
            continue;
        if ((e.rect.top() != topo || e.page != pagina) && !linha.isEmpty()) {
            linhas << linha;
            linha.clear();
        }
        topo = e.rect.top();
        pagina = e.page;
        linha += (linha.isEmpty() ? QString() : QStringLiteral("|")) + e.text;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

} // namespace

// The two pay prints of the salary rows: one group per employee in the list's view and
// order, the items under it, the totals line with the row's net pay.
TEST(SigaScreen, PayPrintsGroupTheListedRowsByEmployee)
{
    SigaTela t;
    t.x("INSERT INTO SIGA_CARGOS (CODIGO, NOSSOCOD, SIGACOD, SIGADESC, TIPO) "
        "VALUES (1, '01001', '0000101001', 'PROFESSOR DE ENSINO BASICO', 1)");
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    ASSERT_EQ(t.tela.SIGA_CDS->recordCount(), 2);
    // Never shown on the tab; the drop-down's second entry does nothing.
    EXPECT_TRUE(t.tela.BTPadraoSiga->isHidden());
    EXPECT_TRUE(t.tela.BTNossoPadrao->isHidden());
    ASSERT_EQ(t.tela.MenuPadraoSiga->actions().size(), 2);
    EXPECT_EQ(t.tela.MenuPadraoSiga->actions()[0]->text(), QStringLiteral("Zuzaz Padrão SIGA"));
    EXPECT_EQ(t.tela.MenuPadraoSiga->actions()[1]->text(), QStringLiteral("Zuzaz Nosso Padrão"));

    // Listed in reverse order, BIA current: the print follows the order and gives the row back.
    t.tela.SIGA_CDS->addIndex(QStringLiteral("Inversa"), QStringLiteral("MATFUN"), QStringLiteral("MATFUN"));
    t.tela.SIGA_CDS->setIndexName(QStringLiteral("Inversa"));
    t.tela.SIGA_CDS->locate(QStringLiteral("MATFUN"), {18});
    const int naLista = t.tela.SIGA_CDS->recNo();
    {
        TFR_PrintSiga form(TFR_PrintSiga::PadraoSiga, *t.tela.SIGA_CDS, t.c, 1, QStringLiteral("032026"), nullptr);
        EXPECT_EQ(form.funcionarios, 2);
        const report::PreparedReport pronto = form.RLReport1->prepare();
        const QStringList p1 = pronto.pageTexts(1);
        for (const char *c : {"Zuzaz de Pagamento Padrão SIGA", "Referente ao Mês..: 03/2026", "COD", "DESCRIÇÃO",
                              "PROVENTO", "DESCONTO", "TIPO 1", "CLASSE A", "PROFESSOR DE ENSINO BASICO",
                              "ADMINISTRATIVA", "52998224725"})
            EXPECT_TRUE(p1.contains(QString::fromUtf8(c))) << c << "\n" << pronto.dump().toStdString();
        const QStringList cabecalhos = linhasDe(pronto, report::btHeader);
        const int bia = cabecalhos.indexOf(QRegularExpression(QStringLiteral(".*18 - BIA SANTOS.*")));
        const int ana = cabecalhos.indexOf(QRegularExpression(QStringLiteral(".*17 - ANA PAULA CONCEIÇÃO.*")));
        ASSERT_GE(bia, 0) << cabecalhos.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(ana, bia);
        // ANA's month by SIGA type: company 2's item of the same employee number stays out.
        const QStringList itens = linhasDe(pronto, report::btDetail);
        EXPECT_EQ(itens.size(), 11) << itens.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(itens.contains(QStringLiteral("00001|SIGA 00001|3.000,00|0,00")));
        EXPECT_TRUE(itens.contains(QStringLiteral("00006|SIGA 00006|150,00|0,00")));   // two items of one type
        EXPECT_TRUE(itens.contains(QStringLiteral("00511|SIGA 00511|0,00|100,00")));   // the four loans
        // BIA has no item: her heading and zero totals; ANA's totals and her net.
        const QStringList totais = linhasDe(pronto, report::btSummary);
        ASSERT_EQ(totais.size(), 2) << totais.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(totais[0].startsWith(QStringLiteral("TOTAIS|0,00|0,00|"))) << totais[0].toStdString();
        EXPECT_TRUE(totais[1].startsWith(QStringLiteral("TOTAIS|5.215,00|750,00|"))) << totais[1].toStdString();
        if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
            form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("siga_padrao.pdf")));
    }
    EXPECT_EQ(t.tela.SIGA_CDS->recNo(), naLista);
    EXPECT_EQ(t.tela.SIGA_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger(), 18);

    // "Nosso Padrão" over the filtered list: ANA alone, her own items beside their SIGA type.
    t.tela.SIGA_CDS->setFilter(QStringLiteral("MATFUN = 17"));
    t.tela.SIGA_CDS->setFiltered(true);
    TFR_PrintSiga form(TFR_PrintSiga::NossoPadrao, *t.tela.SIGA_CDS, t.c, 1, QStringLiteral("032026"), nullptr);
    EXPECT_EQ(form.funcionarios, 1);
    const report::PreparedReport pronto = form.RLReport1->prepare();
    const QStringList p1 = pronto.pageTexts(1);
    for (const char *c : {"Zuzaz de Pagamento SIGA Nosso Padrão", "DESCRIÇÃO NOSSO SISTEMA", "DESCRIÇÃO SIGA", "LÍQUIDO"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(c))) << c;
    const QStringList itens = linhasDe(pronto, report::btDetail);
    EXPECT_EQ(itens.size(), 16) << itens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("125|ITEM 125|SIGA 00006|50,00|0,00")));
    EXPECT_TRUE(itens.contains(QStringLiteral("563|ITEM 563|SIGA 00511|0,00|40,00")));
    const QStringList totais = linhasDe(pronto, report::btSummary);
    ASSERT_EQ(totais.size(), 1);
    EXPECT_TRUE(totais[0].startsWith(QStringLiteral("TOTAIS|5.215,00|750,00|LÍQUIDO|")) ||
                totais[0].startsWith(QStringLiteral("TOTAIS|LÍQUIDO|")))
        << totais[0].toStdString();
    if (const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR"); !dir.isEmpty())
        form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("siga_nosso.pdf")));
}

// By name: the SIGA screen asking prints its list; the PDF is the clerk's alone.
TEST(SigaScreen, PayPrintsAreReachedByName)
{
    SigaTela t;
    registraTelasStatutory();
    t.tela.CBMes2017->setCurrentIndex(2);
    t.tela.BTExecutarClick();
    for (const char *nome : {"TFR_PrintSigaPadrao", "TFR_PrintSigaNossoPadrao"}) {
        const QString pdf = QDir(t.pasta.path()).filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf"));
        EXPECT_EQ(runAction(QString::fromLatin1(nome), &t.tela, {{QStringLiteral("ARQUIVO"), pdf}}).toInt(), 2) << nome;
        ASSERT_TRUE(QFile::exists(pdf)) << nome;
        EXPECT_EQ(QFile(pdf).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
}
