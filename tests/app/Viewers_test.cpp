// The document viewer, the web page viewer and the help-topic browser.
#include "app/Menu.h"
#include "app/MostraPdf.h"
#include "app/PagWeb.h"
#include "app/VerPDF.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/Cp1252.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DocumentViewer.h"
#include "platform/widgets/ScreenRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// --- help topics: the order and the current topic, without the screen -------------------

QList<TopicoAjuda> topicosExemplo()
{
    // Titles as CHAR(80) gives them, blank-padded.
    return {{1, QStringLiteral("Relatórios").leftJustified(80), 10},
            {2, QStringLiteral("Admissão").leftJustified(80), 20},
            {3, QStringLiteral("Cálculo da Folha").leftJustified(80), 10},
            {10, QStringLiteral("Benefícios").leftJustified(80), 30}};
}

QList<int> codigos(const OrdemTopicos &ordem)
{
    QList<int> list;
    for (const TopicoAjuda &t : ordem.topicos)
        list << t.codigo;
    return list;
}

struct OrdemCase {
    const char *name;
    const char *caption;
    QList<int> order;
    int currentCode;  // 0: none
    bool error;
};

class HelpTopicOrderTest : public ::testing::TestWithParam<OrdemCase> {};

TEST_P(HelpTopicOrderTest, CaptionPrefixChoosesOrderAndTopic)
{
    const OrdemCase &c = GetParam();
    const OrdemTopicos ordem = ordenaTopicosAjuda(topicosExemplo(), QString::fromUtf8(c.caption));
    EXPECT_EQ(codigos(ordem), c.order);
    ASSERT_GE(ordem.atual, 0);
    EXPECT_EQ(ordem.topicos.at(ordem.atual).codigo, c.currentCode);
    EXPECT_EQ(!ordem.erro.isEmpty(), c.error) << ordem.erro.toStdString();
}

// By title: Admissão(2), Benefícios(10), Cálculo(3), Relatórios(1).
INSTANTIATE_TEST_SUITE_P(
    Captions, HelpTopicOrderTest,
    ::testing::Values(
        OrdemCase{"zeros_keep_title_order_first_current", "000-Manual", {2, 10, 3, 1}, 2, false},
        OrdemCase{"topic_one_in_number_order", "001-Manual de Instruções", {1, 2, 3, 10}, 1, false},
        OrdemCase{"topic_three", "003-Manual de Instruções", {1, 2, 3, 10}, 3, false},
        OrdemCase{"two_digit_topic_number", "010-Benefícios", {1, 2, 3, 10}, 10, false},
        OrdemCase{"missing_number_keeps_title_first_current", "099-Manual", {1, 2, 3, 10}, 2, false},
        OrdemCase{"letters_fail_the_conversion", "abc-Manual", {1, 2, 3, 10}, 2, true},
        OrdemCase{"short_prefix_fails_the_conversion", "01-Manual", {1, 2, 3, 10}, 2, true}),
    [](const ::testing::TestParamInfo<OrdemCase> &info) { return std::string(info.param.name); });

TEST(HelpTopicOrder, ConversionMessageNamesThePrefixAndNoTopicsMeansNoCurrent)
{
    EXPECT_EQ(escolhaTopicoAjuda(QStringLiteral("ab-Manual")).erro,
              QStringLiteral("'ab-' não é um número inteiro válido"));
    EXPECT_FALSE(escolhaTopicoAjuda(QStringLiteral("000-Manual")).porCodigo);
    EXPECT_EQ(escolhaTopicoAjuda(QStringLiteral("002-Manual de Instruções")).codigo, 2);
    EXPECT_EQ(ordenaTopicosAjuda({}, QStringLiteral("001-Manual")).atual, -1);
}

// --- document viewer ----------------------------------------------------------------------

void writePdf(const QString &path, int pages)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Manual"));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(200, 400), QStringLiteral("Página %1").arg(page));
    }
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A temporary install root and a desktop that records what it was asked to open.
class DocumentViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousHome = qgetenv("VELMO_HOME");
        qputenv("VELMO_HOME", m_dir.path().toUtf8());
        m_previousOpener = DocumentViewer::setExternalOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        DocumentViewer::setExternalOpener(m_previousOpener);
        if (m_previousHome.isNull())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", m_previousHome);
    }
    QString file(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    QList<QUrl> opened;
    test::ScopedPrompter prompter;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    DocumentViewer::ExternalOpener m_previousOpener;
};

TEST_F(DocumentViewerTest, VerPdfStartsAsDescribed)
{
    TFR_VerPDF form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TOLV - Arquivo PDF"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Label1"));
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("Informações do Arquivo"));
    EXPECT_EQ(form.BTFec->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(form.WebBrowser1->objectName(), QStringLiteral("WebBrowser1"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(DocumentViewerTest, PdfOpensWithItsPageCount)
{
    const QString path = file(QStringLiteral("DOC/Manual.pdf"));
    writePdf(path, 3);

    TFR_VerPDF form;
    form.Label1->setText(QStringLiteral("Manual.pdf"));
    form.WebBrowser1->navigate(path);
    EXPECT_EQ(form.WebBrowser1->kind(), DocumentKind::Pdf);
    EXPECT_EQ(form.WebBrowser1->pageCount(), 3);
    EXPECT_EQ(form.WebBrowser1->pdfDocument()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(form.WebBrowser1->currentPage()->isAncestorOf(form.WebBrowser1->pdfView()), true);
    EXPECT_TRUE(form.WebBrowser1->noticeText().isEmpty());

    // "Fechar" closes the shown viewer.
    form.show();
    form.BTFec->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DocumentViewerTest, WindowsPathIsMappedAndFoundWhateverTheLetterCase)
{
    writePdf(file(QStringLiteral("Ajudas/Manual Zuzaz.pdf")), 2);
    DocumentViewer viewer;
    viewer.navigate(QStringLiteral("C:\\VELMO\\AJUDAS\\MANUAL ZUZAZ.PDF"));
    EXPECT_EQ(viewer.kind(), DocumentKind::Pdf);
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.localPath(), QFileInfo(file(QStringLiteral("Ajudas/Manual Zuzaz.pdf"))).absoluteFilePath());
}

TEST_F(DocumentViewerTest, TextAndXmlOpenInTheTextBrowser)
{
    // The system's own text files are Windows-1252; XML files are UTF-8.
    writeBytes(file(QStringLiteral("RET/RETORNO.TXT")), cp1252::encode(QStringLiteral("Ação concluída\r\nLinha 2\r\n")));
    writeBytes(file(QStringLiteral("XML/evento.xml")),
               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eSocial><nome>João Conceição</nome></eSocial>\n")
                   .toUtf8());

    DocumentViewer viewer;
    viewer.navigate(file(QStringLiteral("RET/RETORNO.TXT")));
    EXPECT_EQ(viewer.kind(), DocumentKind::PlainText);
    EXPECT_EQ(viewer.currentPage(), viewer.textBrowser());
    EXPECT_TRUE(viewer.textBrowser()->toPlainText().startsWith(QStringLiteral("Ação concluída")));

    viewer.navigate(QStringLiteral("C:\\Velmo\\XML\\evento.xml"));
    EXPECT_EQ(viewer.kind(), DocumentKind::PlainText);
    EXPECT_EQ(viewer.currentPage(), viewer.textBrowser());
    // Shown as written, tags included.
    EXPECT_TRUE(viewer.textBrowser()->toPlainText().contains(QStringLiteral("<nome>João Conceição</nome>")));
    EXPECT_EQ(viewer.pageCount(), 0);
}

TEST_F(DocumentViewerTest, HtmlIsRenderedAndItsLinksFollowed)
{
    writeBytes(file(QStringLiteral("WEB/index.html")),
               QStringLiteral("<html><body><h1>Ajuda</h1><a href=\"notas.txt\">notas</a>"
                              "<a href=\"https://exemplo.gov.br/\">site</a></body></html>")
                   .toUtf8());
    writeBytes(file(QStringLiteral("WEB/notas.txt")), QByteArray("Notas da versão"));

    DocumentViewer viewer;
    viewer.show();
    viewer.navigate(file(QStringLiteral("WEB/index.html")));
    EXPECT_EQ(viewer.kind(), DocumentKind::Html);
    EXPECT_TRUE(viewer.textBrowser()->toPlainText().startsWith(QStringLiteral("Ajuda")));
    EXPECT_FALSE(viewer.textBrowser()->toPlainText().contains(QStringLiteral("<h1>")));

    emit viewer.textBrowser()->anchorClicked(QUrl(QStringLiteral("notas.txt")));
    EXPECT_EQ(viewer.kind(), DocumentKind::PlainText);
    EXPECT_EQ(viewer.textBrowser()->toPlainText(), QStringLiteral("Notas da versão"));

    viewer.navigate(file(QStringLiteral("WEB/index.html")));
    emit viewer.textBrowser()->anchorClicked(QUrl(QStringLiteral("https://exemplo.gov.br/")));
    QApplication::processEvents();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://exemplo.gov.br/"))});
}

TEST_F(DocumentViewerTest, MissingOrDamagedFileIsSaidInTheViewer)
{
    DocumentViewer viewer;
    viewer.navigate(QStringLiteral("C:\\Velmo\\DOC\\NAOEXISTE.PDF"));
    EXPECT_EQ(viewer.kind(), DocumentKind::Missing);
    EXPECT_TRUE(viewer.noticeText().startsWith(QStringLiteral("Arquivo não encontrado:")));

    writeBytes(file(QStringLiteral("DOC/estragado.pdf")), QByteArray("%PDF-1.4 pedaço de arquivo"));
    viewer.navigate(file(QStringLiteral("DOC/estragado.pdf")));
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_TRUE(viewer.noticeText().startsWith(QStringLiteral("Não foi possível abrir o arquivo PDF")));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(DocumentViewerTest, WebAddressGoesToTheDesktopBrowserOnceTheViewerIsShown)
{
    TFR_PagWeb form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Abrir Página na Web"));
    EXPECT_EQ(form.Titulo->text(), QStringLiteral("Titulo"));
    EXPECT_EQ(form.BTFec->text(), QStringLiteral("Fechar e Voltar a tela Anterior"));

    form.WebBrowser1->navigate(TFR_PagWeb::EnderecoBuscaCep);
    form.Titulo->setText(QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(form.WebBrowser1->kind(), DocumentKind::WebPage);
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());  // not before the window is up

    form.show();
    QApplication::processEvents();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(TFR_PagWeb::EnderecoBuscaCep));
    EXPECT_TRUE(form.WebBrowser1->noticeText().contains(TFR_PagWeb::EnderecoBuscaCep));
    form.BTFec->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(DocumentViewerTest, PagWebCallerShowsTheTitledPageModally)
{
    QString title;
    QUrl url;
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TFR_PagWeb *>(object);
        title = form->Titulo->text();
        url = form->WebBrowser1->url();
        return int(mrCancel);
    });
    TFR_PagWeb::abrePagina(TFR_PagWeb::EnderecoCBO, QStringLiteral("AUXILIAR ADMINISTRATIVO"));
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("FR_PagWeb")});
    EXPECT_EQ(title, QStringLiteral("AUXILIAR ADMINISTRATIVO"));
    EXPECT_EQ(url, QUrl(TFR_PagWeb::EnderecoCBO));
}

TEST_F(DocumentViewerTest, ManualCallerRefusesAMissingFileAndShowsAnExistingOne)
{
    EXPECT_FALSE(TFR_VerPDF::mostraManual(QStringLiteral("C:\\Velmo\\Ajudas\\Manual.pdf")));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo de Ajuda não Localizado")});
    EXPECT_TRUE(prompter->modalForms().isEmpty());

    writePdf(file(QStringLiteral("Ajudas/Manual.pdf")), 1);
    QString label;
    int pages = -1;
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TFR_VerPDF *>(object);
        label = form->Label1->text();
        pages = form->WebBrowser1->pageCount();
        return int(mrCancel);
    });
    EXPECT_TRUE(TFR_VerPDF::mostraManual(QStringLiteral("C:\\Velmo\\Ajudas\\Manual.pdf")));
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("FR_VerPDF")});
    EXPECT_EQ(label, QStringLiteral("Manual.pdf"));
    EXPECT_EQ(pages, 1);
}

// --- help-topic browser over the database ---------------------------------------------------

class HelpBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &conn = db.connection();
        conn.execute(QStringLiteral("insert into AJUDA_GRUPO (CODIGO, DESCRICAO) values (?, ?)"),
                     {10, QStringLiteral("Folha de Pagamento")});
        conn.execute(QStringLiteral("insert into AJUDA_GRUPO (CODIGO, DESCRICAO) values (?, ?)"),
                     {20, QStringLiteral("Cadastro")});
        const QList<TopicoAjuda> topicos = topicosExemplo();
        for (const TopicoAjuda &t : topicos)
            conn.execute(QStringLiteral("insert into AJUDA_TOPICOS (CODIGO, DESCRICAO, GRUPO) values (?, ?, ?)"),
                         {t.codigo, t.descricao.trimmed(), t.grupo});
        const struct {
            int codigo, topico, grupo;
            const char *caminho, *descricao;
        } detalhes[] = {{1, 1, 10, "C:\\Velmo\\Ajudas\\calculo.pdf", "Calcular a folha"},
                        {2, 3, 10, "C:\\Velmo\\Ajudas\\liberar.pdf", "Liberar para o histórico"},
                        {3, 2, 20, "C:\\Velmo\\Ajudas\\admissao.pdf", "Admitir um funcionário"}};
        for (const auto &d : detalhes)
            conn.execute(QStringLiteral("insert into AJUDA_DETALHE (CODIGO, TOPICO, GRUPO, CAMINHO, DESCRICAO) "
                                        "values (?, ?, ?, ?, ?)"),
                         {d.codigo, d.topico, d.grupo, QString::fromUtf8(d.caminho), QString::fromUtf8(d.descricao)});
    }

    static QStringList column(QTableView *grid)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, 0).data().toString();
        return texts;
    }
    static QString current(QTableView *grid)
    {
        return grid->currentIndex().isValid() ? grid->currentIndex().data().toString() : QString();
    }

    test::TestDatabase db;
    test::ScopedPrompter prompter;
};

TEST_F(HelpBrowserTest, ZerosShowTheTopicsInTitleOrderWithTheFirstCurrent)
{
    TFR_MostraPDF form(&db.connection());
    form.setWindowTitle(QStringLiteral("000-Manual de Instruções"));
    form.show();
    EXPECT_EQ(column(form.DBGrid1), (QStringList{QStringLiteral("Admissão"), QStringLiteral("Benefícios"),
                                                 QStringLiteral("Cálculo da Folha"), QStringLiteral("Relatórios")}));
    EXPECT_EQ(current(form.DBGrid1), QStringLiteral("Admissão"));
    EXPECT_EQ(column(form.DBGrid2), QStringList{QStringLiteral("Cadastro")});
    EXPECT_EQ(column(form.DBGrid3), QStringList{QStringLiteral("Admitir um funcionário")});
    EXPECT_EQ(form.DBGrid1->model()->columnCount(), 1);
    EXPECT_EQ(form.DBGrid3->model()->columnCount(), 1);
    EXPECT_EQ(form.Titulo->text(), QStringLiteral("Manual de Instruções"));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(HelpBrowserTest, TopicNumberShowsNumberOrderWithThatTopicItsGroupAndDetails)
{
    TFR_MostraPDF form(&db.connection());
    form.setWindowTitle(QStringLiteral("001-Manual de Instruções"));
    form.show();
    EXPECT_EQ(column(form.DBGrid1), (QStringList{QStringLiteral("Relatórios"), QStringLiteral("Admissão"),
                                                 QStringLiteral("Cálculo da Folha"), QStringLiteral("Benefícios")}));
    EXPECT_EQ(current(form.DBGrid1), QStringLiteral("Relatórios"));
    EXPECT_EQ(form.CDS_Topicos->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(column(form.DBGrid2), QStringList{QStringLiteral("Folha de Pagamento")});
    // The details of the group, whatever topic they were written for.
    EXPECT_EQ(column(form.DBGrid3),
              (QStringList{QStringLiteral("Calcular a folha"), QStringLiteral("Liberar para o histórico")}));
}

TEST_F(HelpBrowserTest, UnknownNumberKeepsTheTitleFirstTopicInNumberOrder)
{
    TFR_MostraPDF form(&db.connection());
    form.setWindowTitle(QStringLiteral("042-Manual"));
    form.show();
    EXPECT_EQ(column(form.DBGrid1).first(), QStringLiteral("Relatórios"));
    EXPECT_EQ(form.CDS_Topicos->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);  // Admissão
    EXPECT_EQ(column(form.DBGrid2), QStringList{QStringLiteral("Cadastro")});
}

TEST_F(HelpBrowserTest, PrefixThatIsNotANumberIsReported)
{
    TFR_MostraPDF form(&db.connection());
    form.setWindowTitle(QStringLiteral("Manual"));
    form.show();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("'Man' não é um número inteiro válido")});
    EXPECT_EQ(column(form.DBGrid1).first(), QStringLiteral("Relatórios"));
}

TEST_F(HelpBrowserTest, MovingTheTopicReloadsGroupAndDetailsAndMovingDetailsReloadsNothing)
{
    TFR_MostraPDF form(&db.connection());
    form.setWindowTitle(QStringLiteral("001-Manual de Instruções"));
    form.show();

    // The user picks "Admissão" in the topic grid.
    form.DBGrid1->setCurrentIndex(form.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(form.CDS_Topicos->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(column(form.DBGrid2), QStringList{QStringLiteral("Cadastro")});
    EXPECT_EQ(column(form.DBGrid3), QStringList{QStringLiteral("Admitir um funcionário")});

    // Back to a topic of group 10, then a move in the details grid.
    form.CDS_Topicos->locate(QStringLiteral("CODIGO"), {3});
    EXPECT_EQ(column(form.DBGrid3).size(), 2);
    int queries = 0;
    form.CDS_Grupo->setStatementLog([&](const QString &, const std::vector<QVariant> &) { ++queries; });
    form.CDS_Detalhes->setStatementLog([&](const QString &, const std::vector<QVariant> &) { ++queries; });
    form.DBGrid3->setCurrentIndex(form.DBGrid3->model()->index(1, 0));
    EXPECT_EQ(form.CDS_Detalhes->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(queries, 0);

    form.BTRetorna->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace

namespace {

// The browser is reached by name, as the registry report centre's help button opens it.
TEST(HelpBrowserRegistry, TheShellRegistersTheBrowserByName)
{
    registraTelasShell();
    std::unique_ptr<QDialog> tela = createScreen(QStringLiteral("TFR_MostraPDF"));
    EXPECT_NE(qobject_cast<TFR_MostraPDF *>(tela.get()), nullptr);
}

} // namespace
