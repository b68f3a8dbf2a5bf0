#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class DBGrid;
struct ConfiguracaoImportacao;

// The import from another payroll system (caption "TOLV-Importar dados de Outro Sistema"):
// the other system's employees (CDS_OutFunc of the main data module's import source, on the database the switch file
// "C:\VELMO\IMPORTA.TXT" names), found by the first letters of the name. "Selecionar" creates an employee
// of this system from the row at the cursor and moves on to the next row, so repeated
// clicks import the list row by row; a row that cannot be read, or whose CPF is already
// registered, is refused with the reason and stays at the cursor. "Fechar" closes with the
// modal result 2 (cancelled).
class TFR_ImpOutros : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ImpOutros(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;  // the name box
    DBGrid *DBGrid1;
    QPushButton *BitBtn2;   // "Selecionar"
    QPushButton *BTFechar;  // "Fechar"

    void FormShow();
    void Edit1Change();
    void BitBtn2Click();
    void BTFecharClick();

    // The switch file read for the settings (the system's own by default); tests set it.
    void setArquivoImportacao(const QString &arquivo) { m_arquivo = arquivo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ConfiguracaoImportacao configuracao() const;
    bool m_shown = false;
    QString m_arquivo;
};

} // namespace zuzaz
