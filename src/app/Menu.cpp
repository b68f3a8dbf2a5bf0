#include "Menu.h"

#include <QApplication>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

namespace zuzaz {

TFR_Menu *FR_Menu = nullptr;

TFR_Menu::TFR_Menu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FR_Menu"));
    setWindowTitle(QStringLiteral("Zuzaz - Folha de Pagamento"));
    resize(1024, 700);
    statusBar();
}

void TFR_Menu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // After the window is on screen, as the first show of the main form does.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFR_Menu::FormShow()
{
}

} // namespace zuzaz
