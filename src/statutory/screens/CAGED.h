#pragma once

#include "statutory/ArquivoCAGED.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBGrid;

// The CAGED screen (caption "CAGED-Cadastro Geral de Empregados e Desempregados") of
// the current company: lists the month's admissions and dismissals ("Executar"), lets
// the user leave rows out (double click) and writes the declaration file ("Gravar")
// with the selected rows in the list's current order. The selection lives in the
// list only; nothing is saved in the database.
class TFR_CAGED : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CAGED(db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFR_CAGED() override;

    QComboBox *CBMes;          // the month
    QSpinBox *SpinEdit1;       // the year
    QLineEdit *EdPasta;        // the folder of the file
    QLineEdit *EdPrimeiroDia;  // "Primeiro Dia": employees on the first day
    QGroupBox *RGTipo;         // "Tipo"
    QRadioButton *RBNormal;
    QRadioButton *RBAcerto;
    QPushButton *BitBtn1;  // "Executar"
    QPushButton *BitBtn3;  // "Gravar"
    QPushButton *BitBtn4;  // "Imprimir"
    QPushButton *BitBtn2;  // "Fechar"
    ClientDataSet *Caged_CDS;  // the movement list
    DataSource *DS_Caged;
    DBGrid *DBGrid1;

    void FormShow();
    void BitBtn1Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn2Click();

    // The file's inputs from the list as it stands: every row in its current order,
    // those with IMPRIM "1" left out.
    DadosCAGED dadosArquivo() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection *m_conexao;
    std::vector<MovimentoCAGED> m_movimentos;  // the rows read, by INDICE
    int m_mes = 0;
    int m_ano = 0;
    bool m_shown = false;
};

} // namespace zuzaz
