#include "PagWeb.h"

#include "platform/ui/Prompter.h"
#include "platform/widgets/DocumentViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_PagWeb::TFR_PagWeb(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_PagWeb"));
    setWindowTitle(QStringLiteral("Abrir Página na Web"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Panel1"));
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xFA));
    band->setPalette(bandPalette);

    Titulo = new QLabel(QStringLiteral("Titulo"), band);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont titleFont = Titulo->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    Titulo->setFont(titleFont);
    QPalette titlePalette = Titulo->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0xCC));
    Titulo->setPalette(titlePalette);
    Titulo->setAlignment(Qt::AlignCenter);
    Titulo->setWordWrap(true);
    Titulo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    BTFec = new QPushButton(QStringLiteral("Fechar e Voltar a tela Anterior"), band);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setAutoDefault(false);

    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(12, 10, 12, 10);
    bandLayout->addWidget(Titulo, 1);
    bandLayout->addWidget(BTFec, 0, Qt::AlignVCenter);

    WebBrowser1 = new DocumentViewer(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(WebBrowser1, 1);

    connect(BTFec, &QPushButton::clicked, this, &TFR_PagWeb::BTFecClick);
}

void TFR_PagWeb::BTFecClick()
{
    close();
}

void TFR_PagWeb::abrePagina(const QString &url, const QString &titulo, QWidget *parent)
{
    TFR_PagWeb form(parent);
    form.WebBrowser1->navigate(url);
    form.Titulo->setText(titulo);
    ShowModal(&form);
}

} // namespace zuzaz
