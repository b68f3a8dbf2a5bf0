#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class DBGrid;

// The company chooser (caption "TOLV - Selecione uma Empresa"): lists the companies of
// the client database and switches the session to the chosen one ("Selecionar" or a
// double click). Closed by its close box, the company set before stays.
class TFR_EscEmpresa : public QDialog {
    Q_OBJECT

public:
    explicit TFR_EscEmpresa(QWidget *parent = nullptr);

    DBGrid *DBGrid1;
    QLabel *Label1;
    QPushButton *BTSel;

    void FormShow();
    void BTSelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace zuzaz
