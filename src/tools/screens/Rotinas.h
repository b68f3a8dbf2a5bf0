#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;

// The maintenance console ("Utilitários" > "Rotinas"), a support tool: a row of tabs, each
// a set of passes over the client's database. Every pass that writes is one transaction
// and ends with what it changed. The tab "Lançar" keys another payroll system's results of
// one employee and month into the payroll history.
class TFR_Rotinas : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Rotinas(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Rotinas() override;

    QTabWidget *PageControl1;  // the console's tabs
    QWidget *TabLancar;        // "Lançar"
    QTabWidget *PageControl2;  // the sub-tabs of "Lançar"
    QWidget *TabZuzaz;         // "Zuzaz"

    QComboBox *CBMes;        // "Mês": "Janeiro" .. "Dezembro", "Dec Parcela II", "Dec Parcela I"
    QSpinBox *SpinAno;       // "Ano"
    QLineEdit *EdCodigo;     // employee code
    QLabel *LbNome;          // the employee found
    QPushButton *BitBtn20;   // "Localizar"
    QTableWidget *GridOutro; // "Informações do Outro Sistema": Código, Quant, Valor, our item
    QPushButton *BtIncluir;  // "Incluir" (a line)
    QPushButton *BtExcluir;  // "Excluir" (a line)
    QPushButton *BtLancar;   // "Lançar": the pass
    ClientDataSet *CDS_Rde;  // RDEGERAL of the loaded employee and month
    DBGrid *DBGridRde;
    QLabel *LbTotais;        // the header's totals and bases
    QPushButton *BtFechar;   // "&Fechar"

    void BitBtn20Click();
    void BtIncluirClick();
    void BtExcluirClick();
    void BtLancarClick();

private:
    QString mesAno() const;
    void mostraMes();
    void descreveLinha(int linha);
    db::Connection *m_conexao;
    DataSource *DS_Rde;
    int m_matFun = 0;
};

} // namespace zuzaz
