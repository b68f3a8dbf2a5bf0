#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class DocumentViewer;

// The web page viewer: the caller navigates WebBrowser1 to an address, sets Titulo,
// shows it modally and releases it. The page itself opens in the desktop's browser; the
// window says which page it is and closes with "Fechar e Voltar a tela Anterior".
class TFR_PagWeb : public QDialog {
    Q_OBJECT

public:
    explicit TFR_PagWeb(QWidget *parent = nullptr);

    QLabel *Titulo = nullptr;  // the title band
    QPushButton *BTFec = nullptr;
    DocumentViewer *WebBrowser1 = nullptr;

    void BTFecClick();

    // Creates the viewer, navigates it to the address, sets the title, shows it modally
    // and releases it.
    static void abrePagina(const QString &url, const QString &titulo, QWidget *parent = nullptr);

    // The public pages the registry screens open.
    // Occupation classification (CBO) search of the labour ministry, by the job's name.
    static inline const QString EnderecoCBO =
        QStringLiteral("https://cbo.mte.gov.br/cbosite/pages/pesquisas/BuscaPorTitulo.jsf");
    // Postal-code search of the postal service, by the address.
    static inline const QString EnderecoBuscaCep =
        QStringLiteral("https://buscacepinter.correios.com.br/app/endereco/index.php");
};

} // namespace zuzaz
