#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zuzaz {

class DocumentViewer;

// The document viewer: a PDF (or any document the viewer shows) filling a maximised
// window, with a short description of the file above it. The caller creates it, may set
// Label1, navigates WebBrowser1, shows it modally and releases it; "Fechar" closes it.
class TFR_VerPDF : public QDialog {
    Q_OBJECT

public:
    explicit TFR_VerPDF(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr;  // "Informações do Arquivo"
    QLabel *Label1 = nullptr;
    QPushButton *BTFec = nullptr;    // "Fechar"
    DocumentViewer *WebBrowser1 = nullptr;

    void BTFecClick();

    // Shows a document in the viewer: Label1 gets the description, the viewer the path
    // (Windows paths are mapped), then the viewer is shown modally and released.
    static void mostraDocumento(const QString &pathOrUrl, const QString &descricao, QWidget *parent = nullptr);
    // What the screens with a manual do: a missing file gets "Arquivo de Ajuda não
    // Localizado" and nothing opens (false); otherwise the manual is shown (true).
    static bool mostraManual(const QString &path, QWidget *parent = nullptr);

    static inline const QString TextoAjudaNaoLocalizada = QStringLiteral("Arquivo de Ajuda não Localizado");
};

} // namespace zuzaz
