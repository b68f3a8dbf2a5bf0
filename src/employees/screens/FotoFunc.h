#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

// The employee's photograph enlarged (caption "TOLV - Foto do Funcionário"): the picture
// of the file named in LOCAL_FOTO of the current employee of the shared list, and his
// name. A file that cannot be read is reported and the screen opens without a picture.
class TFR_FotoFunc : public QDialog {
    Q_OBJECT

public:
    explicit TFR_FotoFunc(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *DBText1;  // the employee's name
    QPushButton *BitBtn1;  // "&Fechar"

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace zuzaz
