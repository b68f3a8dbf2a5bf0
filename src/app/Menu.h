#pragma once

#include <QMainWindow>

namespace zuzaz {

// The main form: alive for the whole run. Its first show runs the client chooser
// and the login; everything else is reached from its menu.
class TFR_Menu : public QMainWindow {
    Q_OBJECT

public:
    explicit TFR_Menu(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    bool m_shown = false;
};

extern TFR_Menu *FR_Menu;

} // namespace zuzaz
