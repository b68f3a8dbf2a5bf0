#include "DocumentViewer.h"

#include "platform/system/PathMapper.h"
#include "platform/textfile/Cp1252.h"

#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zuzaz {

namespace {

DocumentViewer::ExternalOpener &externalOpener()
{
    static DocumentViewer::ExternalOpener opener;
    return opener;
}

bool openOutside(const QUrl &url)
{
    if (const auto &opener = externalOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

bool isWebAddress(const QString &text)
{
    static const QStringList schemes = {QStringLiteral("http:"), QStringLiteral("https:"),
                                        QStringLiteral("mailto:"), QStringLiteral("ftp:")};
    for (const QString &scheme : schemes) {
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

DocumentKind kindBySuffix(const QString &suffix)
{
    static const QStringList text = {QStringLiteral("txt"), QStringLiteral("xml"), QStringLiteral("log"),
                                     QStringLiteral("csv"), QStringLiteral("ini"), QStringLiteral("json"),
                                     QStringLiteral("sql"), QStringLiteral("bat"), QStringLiteral("xsd"),
                                     QStringLiteral("rem"), QStringLiteral("ret")};
    static const QStringList html = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml")};
    static const QStringList image = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    const QString s = suffix.toLower();
    if (s == QLatin1String("pdf"))
        return DocumentKind::Pdf;
    if (text.contains(s))
        return DocumentKind::PlainText;
    if (html.contains(s))
        return DocumentKind::Html;
    if (image.contains(s))
        return DocumentKind::Image;
    return DocumentKind::None;
}

// The office documents the desktop's programs open (text, spreadsheet, presentation).
bool documentoDeEscritorio(const QString &caminho)
{
    static const QStringList escritorio = {
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("rtf"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("ppt"),
        QStringLiteral("pptx"), QStringLiteral("odp"), QStringLiteral("tif"), QStringLiteral("tiff")};
    return escritorio.contains(QFileInfo(caminho).suffix().toLower()) && QFileInfo(caminho).isFile();
}

// A file of no known kind: a PDF by its signature, text when its start holds no zero
// byte, something for the desktop otherwise.
DocumentKind kindByContent(const QString &path)
{
    QFile file(path);
    if (!textfile::abreParaLeitura(file, 0, nullptr))
        return DocumentKind::OtherFile;
    const QByteArray head = file.read(4096);
    if (head.startsWith("%PDF-"))
        return DocumentKind::Pdf;
    if (head.contains('\0'))
        return DocumentKind::OtherFile;
    return DocumentKind::PlainText;
}

} // namespace

QString findFileIgnoringCase(const QString &path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (const QString &part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        current = QDir(current).filePath(found);
    }
    return current;
}

QString decodeTextFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(bytes);
}

DocumentLocation resolveDocumentLocation(const QString &pathOrUrl)
{
    DocumentLocation location;
    const QString text = pathOrUrl.trimmed();
    if (text.isEmpty())
        return location;

    if (isWebAddress(text)) {
        location.kind = DocumentKind::WebPage;
        location.url = QUrl::fromUserInput(text);
        return location;
    }

    QString path;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(text).toLocalFile();
    else
        path = paths::mapPath(text);

    const QString found = findFileIgnoringCase(path);
    if (found.isEmpty()) {
        location.kind = DocumentKind::Missing;
        location.localPath = path;
        location.url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        return location;
    }
    const QFileInfo info(found);
    location.localPath = info.absoluteFilePath();
    location.url = QUrl::fromLocalFile(location.localPath);
    if (info.isDir()) {
        location.kind = DocumentKind::OtherFile;
        return location;
    }
    location.kind = kindBySuffix(info.suffix());
    if (location.kind == DocumentKind::None)
        location.kind = kindByContent(location.localPath);
    return location;
}

DocumentViewer::ExternalOpener DocumentViewer::setExternalOpener(ExternalOpener opener)
{
    ExternalOpener previous = externalOpener();
    externalOpener() = std::move(opener);
    return previous;
}

DocumentViewer::DocumentViewer(QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Text, HTML and pictures.
    m_text = new QTextBrowser(m_stack);
    m_text->setObjectName(QStringLiteral("TextoDocumento"));
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, &DocumentViewer::followLink);
    m_stack->addWidget(m_text);

    // PDF: a bar of page and zoom buttons above the pages.
    m_pdfPage = new QWidget(m_stack);
    m_pdf = new QPdfDocument(this);
    m_pdfView = new QPdfView(m_pdfPage);
    m_pdfView->setObjectName(QStringLiteral("PaginasPdf"));
    m_pdfView->setDocument(m_pdf);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_pdfView->setPageSpacing(8);

    auto makeButton = [this](const QString &text, const QString &tip) {
        auto *button = new QToolButton(m_pdfPage);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    m_prior = makeButton(QStringLiteral("◀"), QStringLiteral("Página anterior"));
    m_next = makeButton(QStringLiteral("▶"), QStringLiteral("Próxima página"));
    m_pageLabel = new QLabel(m_pdfPage);
    m_pageLabel->setMinimumWidth(140);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    auto *zoomOut = makeButton(QStringLiteral("−"), QStringLiteral("Reduzir"));
    auto *zoomIn = makeButton(QStringLiteral("+"), QStringLiteral("Ampliar"));
    auto *fitWidth = makeButton(QStringLiteral("Largura da página"), QStringLiteral("Ajustar à largura da janela"));
    auto *fitPage = makeButton(QStringLiteral("Página inteira"), QStringLiteral("Mostrar a página inteira"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 2, 6, 2);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addSpacing(18);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(fitWidth);
    bar->addWidget(fitPage);
    bar->addStretch();
    auto *pdfLayout = new QVBoxLayout(m_pdfPage);
    pdfLayout->setContentsMargins(0, 0, 0, 0);
    pdfLayout->setSpacing(0);
    pdfLayout->addLayout(bar);
    pdfLayout->addWidget(m_pdfView, 1);
    m_stack->addWidget(m_pdfPage);

    connect(m_prior, &QToolButton::clicked, this,
            [this] { goToPage(m_pdfView->pageNavigator()->currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { goToPage(m_pdfView->pageNavigator()->currentPage() + 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(1 / 1.25); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(1.25); });
    connect(fitWidth, &QToolButton::clicked, this,
            [this] { m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(fitPage, &QToolButton::clicked, this, [this] {
        m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
        m_pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
    });
    connect(m_pdfView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &DocumentViewer::updatePageLabel);
    connect(m_pdf, &QPdfDocument::pageCountChanged, this, &DocumentViewer::updatePageLabel);

    // Notices: missing file, page handed to the browser, file that cannot be read.
    m_noticePage = new QWidget(m_stack);
    m_noticePage->setObjectName(QStringLiteral("AvisoDocumento"));
    m_notice = new QLabel(m_noticePage);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont noticeFont = m_notice->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * 1.2);
    m_notice->setFont(noticeFont);
    m_reopen = new QPushButton(QStringLiteral("Abrir novamente"), m_noticePage);
    m_reopen->setVisible(false);
    connect(m_reopen, &QPushButton::clicked, this, &DocumentViewer::openExternally);
    auto *noticeLayout = new QVBoxLayout(m_noticePage);
    noticeLayout->addStretch();
    noticeLayout->addWidget(m_notice);
    noticeLayout->addWidget(m_reopen, 0, Qt::AlignHCenter);
    noticeLayout->addStretch();
    m_stack->addWidget(m_noticePage);

    m_stack->setCurrentWidget(m_text);
}

DocumentViewer::~DocumentViewer()
{
    // The document goes first, while the view and the page label still exist.
    disconnect(m_pdf, nullptr, this, nullptr);
    m_pdfView->setDocument(nullptr);
    delete m_pdf;
}

int DocumentViewer::pageCount() const
{
    return m_location.kind == DocumentKind::Pdf ? m_pdf->pageCount() : 0;
}

QString DocumentViewer::noticeText() const
{
    return m_stack->currentWidget() == m_noticePage ? m_notice->text() : QString();
}

QWidget *DocumentViewer::currentPage() const
{
    return m_stack->currentWidget();
}

void DocumentViewer::navigate(const QString &pathOrUrl)
{
    m_locationName = pathOrUrl;
    m_location = resolveDocumentLocation(pathOrUrl);
    m_externalPending = false;
    if (m_location.kind != DocumentKind::Pdf)
        m_pdf->close();

    // What the viewer reads itself must be a regular file of a size it can hold.
    const bool lidoAqui = m_location.kind == DocumentKind::Pdf || m_location.kind == DocumentKind::PlainText
                       || m_location.kind == DocumentKind::Html || m_location.kind == DocumentKind::Image;
    if (const QString motivo = lidoAqui ? textfile::motivoLeituraRecusada(
                                              m_location.localPath, m_location.kind == DocumentKind::Pdf
                                                                        ? 4 * textfile::LimitePadraoLeitura
                                                                        : textfile::LimitePadraoLeitura)
                                        : QString();
        !motivo.isEmpty()) {
        showNotice(QStringLiteral("Não foi possível ler o arquivo:\n%1\n%2")
                       .arg(QDir::toNativeSeparators(m_location.localPath), motivo),
                   false);
        emit navigated(pathOrUrl);
        return;
    }
    switch (m_location.kind) {
    case DocumentKind::None:
        m_text->clear();
        m_stack->setCurrentWidget(m_text);
        break;
    case DocumentKind::Pdf:
        showPdf();
        break;
    case DocumentKind::PlainText:
        showText(false);
        break;
    case DocumentKind::Html:
        showText(true);
        break;
    case DocumentKind::Image:
        showImage();
        break;
    case DocumentKind::Missing:
        showNotice(QStringLiteral("Arquivo não encontrado:\n%1").arg(QDir::toNativeSeparators(m_location.localPath)),
                   false);
        break;
    case DocumentKind::WebPage:
    case DocumentKind::OtherFile:
        // The desktop opens it once the viewer is on screen, so the browser's window
        // comes up over the viewer and not behind it.
        m_externalPending = true;
        showNotice(m_location.kind == DocumentKind::WebPage
                       ? QStringLiteral("A página será aberta no navegador:\n%1").arg(m_location.url.toString())
                       : QStringLiteral("O arquivo será aberto no programa do computador para esse tipo de "
                                        "arquivo:\n%1")
                             .arg(QDir::toNativeSeparators(m_location.localPath)),
                   false);
        if (isVisible())
            QTimer::singleShot(0, this, [this] {
                if (m_externalPending)
                    openExternally();
            });
        break;
    }
    emit navigated(pathOrUrl);
}

void DocumentViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_externalPending)
        QTimer::singleShot(0, this, [this] {
            if (m_externalPending)
                openExternally();
        });
}

void DocumentViewer::showPdf()
{
    const QPdfDocument::Error error = m_pdf->load(m_location.localPath);
    if (error != QPdfDocument::Error::None) {
        const QString path = QDir::toNativeSeparators(m_location.localPath);
        showNotice(error == QPdfDocument::Error::IncorrectPassword
                       ? QStringLiteral("O arquivo PDF está protegido por senha e não pode ser mostrado:\n%1").arg(path)
                       : QStringLiteral("Não foi possível abrir o arquivo PDF:\n%1").arg(path),
                   false);
        return;
    }
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_pdfView->pageNavigator()->jump(0, QPointF(), 0);
    updatePageLabel();
    m_stack->setCurrentWidget(m_pdfPage);
}

void DocumentViewer::showText(bool html)
{
    QString motivo;
    const std::optional<QByteArray> lido =
        textfile::leArquivo(m_location.localPath, textfile::LimitePadraoLeitura, &motivo);
    if (!lido) {
        showNotice(QStringLiteral("Não foi possível ler o arquivo:\n%1\n%2")
                       .arg(QDir::toNativeSeparators(m_location.localPath), motivo),
                   false);
        return;
    }
    const QString text = decodeTextFile(*lido);
    const QString folder = QFileInfo(m_location.localPath).absolutePath();
    m_text->setSearchPaths({folder});
    if (html) {
        m_text->setFont(QFont());
        m_text->setHtml(text);
    } else {
        m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_text->setLineWrapMode(QTextEdit::NoWrap);
        m_text->setPlainText(text);
    }
    if (html)
        m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->document()->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    m_stack->setCurrentWidget(m_text);
}

void DocumentViewer::showImage()
{
    m_text->setFont(QFont());
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setHtml(QStringLiteral("<p align=\"center\"><img src=\"%1\"></p>")
                        .arg(m_location.url.toString().toHtmlEscaped()));
    m_stack->setCurrentWidget(m_text);
}

void DocumentViewer::showNotice(const QString &text, bool offerReopen)
{
    m_notice->setText(text);
    m_reopen->setVisible(offerReopen);
    m_stack->setCurrentWidget(m_noticePage);
}

void DocumentViewer::openExternally()
{
    m_externalPending = false;
    const bool web = m_location.kind == DocumentKind::WebPage;
    const QString target = web ? m_location.url.toString() : QDir::toNativeSeparators(m_location.localPath);
    // An office document goes to the desktop's program for it; a file of any other kind
    // (a program, a script, a shortcut) only when the clerk says so, knowing what it is.
    if (!web && !documentoDeEscritorio(m_location.localPath)
        && !prompter().confirm(QStringLiteral("O arquivo %1 não é um documento (PDF, imagem, texto ou arquivo de "
                                              "escritório) e pode ser um programa. Abrir assim mesmo?")
                                   .arg(target),
                               QStringLiteral("Abrir arquivo"))) {
        showNotice(QStringLiteral("O arquivo não foi aberto:\n%1").arg(target), true);
        return;
    }
    if (openOutside(m_location.url)) {
        showNotice(web ? QStringLiteral("A página foi aberta no navegador:\n%1").arg(target)
                       : QStringLiteral("O arquivo foi aberto no programa do computador para esse tipo de "
                                        "arquivo:\n%1")
                             .arg(target),
                   true);
    } else {
        showNotice(web ? QStringLiteral("Não foi possível abrir o navegador para o endereço:\n%1").arg(target)
                       : QStringLiteral("Nenhum programa deste computador abre o arquivo:\n%1").arg(target),
                   true);
    }
}

void DocumentViewer::followLink(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_text->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = m_location.url.isValid() ? m_location.url.resolved(link) : link;
    if (target.isLocalFile())
        navigate(target.toLocalFile());
    else
        navigate(target.toString());
}

void DocumentViewer::updatePageLabel()
{
    const int pages = m_pdf->pageCount();
    const int current = pages > 0 ? m_pdfView->pageNavigator()->currentPage() : -1;
    m_pageLabel->setText(pages > 0 ? QStringLiteral("Página %1 de %2").arg(current + 1).arg(pages) : QString());
    m_prior->setEnabled(current > 0);
    m_next->setEnabled(current >= 0 && current + 1 < pages);
}

void DocumentViewer::goToPage(int page)
{
    if (page < 0 || page >= m_pdf->pageCount())
        return;
    m_pdfView->pageNavigator()->jump(page, QPointF(), m_pdfView->zoomFactor());
    updatePageLabel();
}

void DocumentViewer::zoomBy(double factor)
{
    // While the pages fit the window the view's factor is not the scale shown: start
    // from the scale of the first page's width in the window.
    double current = m_pdfView->zoomFactor();
    if (m_pdfView->zoomMode() != QPdfView::ZoomMode::Custom && m_pdf->pageCount() > 0) {
        const double pagePixels = m_pdf->pagePointSize(0).width() * logicalDpiX() / 72.0;
        const QMargins margins = m_pdfView->documentMargins();
        const int width = m_pdfView->viewport()->width() - margins.left() - margins.right();
        if (pagePixels > 0 && width > 0)
            current = width / pagePixels;
    }
    const double zoom = std::clamp(current * factor, 0.1, 8.0);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    m_pdfView->setZoomFactor(zoom);
}

} // namespace zuzaz
