#include "QtPrompter.h"

#include "WindowTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace zuzaz {

namespace {

QString applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zuzaz") : name;
}

QMessageBox::Icon toQt(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box is as wide as its text: a short text leaves its title cut by the window
// manager. An empty column as wide as the title (as fitTitle measures it) keeps it whole.
void cabeOTitulo(QMessageBox &box)
{
    auto *grade = qobject_cast<QGridLayout *>(box.layout());
    if (!grade)
        return;
    QFont font = box.font();
    font.setBold(true);
    // the window manager shows the program's name after the title
    QString titulo = box.windowTitle();
    const QString programa = QApplication::applicationDisplayName();
    if (!programa.isEmpty() && titulo != programa)
        titulo += QStringLiteral(" \u2014 ") + programa;
    int largura = QFontMetrics(font).horizontalAdvance(titulo) + 150;
    if (QScreen *tela = box.screen())
        largura = std::min(largura, tela->availableGeometry().width() - 16);
    // the box's own margins lie outside the column
    const QMargins margens = grade->contentsMargins();
    largura -= margens.left() + margens.right();
    if (largura <= 0)
        return;
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grade->rowCount(), 0, 1,
                   grade->columnCount());
}

} // namespace

void QtPrompter::showMessage(const QString &text, Icon icon)
{
    QMessageBox box(toQt(icon), applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    cabeOTitulo(box);
    box.exec();
}

bool QtPrompter::confirm(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption.isEmpty() ? QStringLiteral("Confirmação") : caption, text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(QMessageBox::No);
    cabeOTitulo(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultValue)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

int QtPrompter::showModal(QObject *form)
{
    auto *dialog = qobject_cast<QDialog *>(form);
    if (!dialog)
        return mrCancel;
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    fitTitle(dialog);
    // Modal before its run, so it stays modal after: a form that leaves its run still
    // shown (a handler that hid and showed it again) then lets the windows under it go
    // when it closes, instead of leaving them blocked to the mouse.
    if (dialog->windowModality() == Qt::NonModal)
        dialog->setWindowModality(Qt::ApplicationModal);
    const int result = dialog->exec();
    if (dialog->isVisible())
        dialog->hide();
    // QDialog::Rejected (0) is a close without a result: the system calls that cancel.
    if (result == QDialog::Rejected)
        return mrCancel;
    if (result == QDialog::Accepted)
        return mrOk;
    return result;
}

} // namespace zuzaz
