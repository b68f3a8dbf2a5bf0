#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;

namespace zuzaz {

// What the document viewer makes of a location.
enum class DocumentKind {
    None,       // nothing navigated yet
    Pdf,        // shown by Qt PDF
    PlainText,  // .txt, .xml, .log ... shown as text (fixed-width font)
    Html,       // .htm, .html shown by the text browser
    Image,      // .jpg, .png, .bmp, .gif shown by the text browser
    WebPage,    // http(s) address: handed to the desktop's browser
    OtherFile,  // a local file of another kind (.docx, .xlsx ...): handed to the desktop
    Missing,    // a local path with no file behind it
};

// Where a location leads. Windows paths ("C:\Velmo\...") go through the path mapping;
// a local path that does not exist as written is looked up again without regard to the
// letter case of its folders and name, as the Windows paths were written.
struct DocumentLocation {
    DocumentKind kind = DocumentKind::None;
    QString localPath;  // the file on this machine (local kinds)
    QUrl url;           // the address (WebPage) or the file's URL
};
DocumentLocation resolveDocumentLocation(const QString &pathOrUrl);

// The existing file a path names, looking up every part of it without regard to letter
// case when it does not exist as written; empty when there is none.
QString findFileIgnoringCase(const QString &path);

// Text of a text file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is
// dropped), Windows-1252 otherwise, as the system's own files are written.
QString decodeTextFile(const QByteArray &bytes);

// The document viewer that stands where a screen had an embedded web browser: it is
// driven through navigate() with a file path or an address. PDFs are shown with Qt PDF
// (page buttons and zoom above the pages), text, XML and HTML files and pictures in a
// text browser; a web address is handed to the desktop's browser (when the viewer is
// on screen) and the viewer says so; a missing or unreadable file is said in the viewer.
class DocumentViewer : public QWidget {
    Q_OBJECT

public:
    explicit DocumentViewer(QWidget *parent = nullptr);
    ~DocumentViewer() override;

    void navigate(const QString &pathOrUrl);

    QString locationName() const { return m_locationName; }  // as navigated
    DocumentKind kind() const { return m_location.kind; }
    QString localPath() const { return m_location.localPath; }
    QUrl url() const { return m_location.url; }
    int pageCount() const;  // pages of the PDF shown; 0 otherwise
    // The notice shown instead of a document (missing file, page opened outside ...);
    // empty while a document is shown.
    QString noticeText() const;

    QPdfDocument *pdfDocument() const { return m_pdf; }
    QPdfView *pdfView() const { return m_pdfView; }
    QTextBrowser *textBrowser() const { return m_text; }
    QWidget *currentPage() const;

    // Hands an address or a file to the desktop (browser, office program). Tests install
    // their own; returns the previous one. Null restores QDesktopServices::openUrl.
    using ExternalOpener = std::function<bool(const QUrl &)>;
    static ExternalOpener setExternalOpener(ExternalOpener opener);

signals:
    void navigated(const QString &pathOrUrl);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPdf();
    void showText(bool html);
    void showImage();
    void showNotice(const QString &text, bool offerReopen);
    void openExternally();
    void followLink(const QUrl &link);
    void updatePageLabel();
    void goToPage(int page);
    void zoomBy(double factor);

    QString m_locationName;
    DocumentLocation m_location;
    bool m_externalPending = false;

    QStackedWidget *m_stack = nullptr;
    // PDF page
    QWidget *m_pdfPage = nullptr;
    QPdfDocument *m_pdf = nullptr;
    QPdfView *m_pdfView = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;
    QLabel *m_pageLabel = nullptr;
    // text page
    QTextBrowser *m_text = nullptr;
    // notice page
    QWidget *m_noticePage = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_reopen = nullptr;
};

} // namespace zuzaz
