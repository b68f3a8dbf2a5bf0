#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zuzaz {

class DataSource;
class DBEdit;
class DBDateEdit;

// A new user's own registration, shown over the placeholder account's row when
// its name still begins with "CAD": name, contacts and the password typed twice.
class TFR_CadUsu : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CadUsu(DataSource *usuarios, QWidget *parent = nullptr);

    DBEdit *DBEdit1;      // NOME
    DBDateEdit *DBEdit2;  // DATNAS
    DBEdit *DBEdit3;      // ENDERECO
    DBEdit *DBEdit4;      // FONE
    DBEdit *DBEdit5;      // CELULAR
    DBEdit *DBEdit6;      // EMAIL
    QLineEdit *Edit1;     // password, first typing
    QLineEdit *Edit2;     // password, check
    QPushButton *BitBtn1; // Salvar
    QPushButton *BitBtn3; // Cancelar

    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;  // no close box: Esc does nothing

private:
    DataSource *m_usuarios;
    bool m_shown = false;
};

} // namespace zuzaz
