/*
 * Shows a document in a maximised modal dialog, with a line of text above the viewer and one
 * button to close it. The constructor only builds the widgets; the document arrives later through
 * navigate(). mostraDocumento runs the whole cycle of create, fill, navigate and show, and
 * mostraManual goes through it after checking that the path resolves to something.
 */
#include "VerPDF.h"

#include "platform/ui/Prompter.h"
#include "platform/widgets/DocumentViewer.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_VerPDF::TFR_VerPDF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_VerPDF"));
    setWindowTitle(QStringLiteral("TOLV - Arquivo PDF"));
    // No title-bar buttons: only "Fechar" closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    GroupBox1 = new QGroupBox(QStringLiteral("Informações do Arquivo"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Label1"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *infoLayout = new QHBoxLayout(GroupBox1);
    infoLayout->addWidget(Label1, 1);

    BTFec = new QPushButton(QStringLiteral("Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setMinimumWidth(110);
    // Push buttons in a dialog are auto-default, so without this Enter could press "Fechar" and
    // close the window.
    BTFec->setAutoDefault(false);

    WebBrowser1 = new DocumentViewer(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addWidget(BTFec, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    // The stretch of 1 gives the viewer the height left over by the top row.
    layout->addWidget(WebBrowser1, 1);

    connect(BTFec, &QPushButton::clicked, this, &TFR_VerPDF::BTFecClick);
}

void TFR_VerPDF::BTFecClick()
{
    close();
}

void TFR_VerPDF::mostraDocumento(const QString &pathOrUrl, const QString &descricao, QWidget *parent)
{
    // The form lives on the stack: it must stay in scope until ShowModal returns, and its child
    // widgets are destroyed with it.
    TFR_VerPDF form(parent);
    // Null and empty differ here: a null description keeps the label text set by the constructor,
    // while an empty one blanks it.
    if (!descricao.isNull())
        form.Label1->setText(descricao);
    form.WebBrowser1->navigate(pathOrUrl);
    ShowModal(&form);
}

bool TFR_VerPDF::mostraManual(const QString &path, QWidget *parent)
{
    const DocumentLocation location = resolveDocumentLocation(path);
    if (location.kind == DocumentKind::Missing || location.kind == DocumentKind::None) {
        ShowMessage(TextoAjudaNaoLocalizada);
        return false;
    }
    // The resolved location supplies only the file name for the label; the viewer gets the path as
    // it was passed in.
    mostraDocumento(path, QFileInfo(location.localPath).fileName(), parent);
    return true;
}

} // namespace zuzaz
