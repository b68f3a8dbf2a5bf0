#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;

// "Folhas Outros Sistemas": another payroll system's month, read from that system's
// Firebird database (opened read-only), brought into the payroll history of the session
// company; the differences found are listed below and the month's totals on both sides
// shown.
class TFR_Importa : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Importa(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Importa() override;

    QLineEdit *EdBanco;       // the other system's database (path or host:path)
    QPushButton *BtBanco;     // "..."
    QComboBox *CBMes;         // "Mês": "Jan" .. "Dez"
    QSpinBox *SpinAno;        // "Ano"
    QPushButton *IncFl;       // "Executar": the month
    QPushButton *BitBtn3;     // "Importar": the batch as it stands
    QPushButton *BitBtn11;    // "Importar Rescisões": the month's terminations
    QLineEdit *EdFeriasCod;   // "Apenas Um": the other system's employee code (empty: "Todos")
    QPushButton *BitBtn12;    // "Imp Férias": the vacations starting in the month
    QPushButton *BitBtn2;     // "Importar Eventos": the other system's event list from a workbook
    QLineEdit *EdFuncItens;   // the employee whose items are brought again
    QPushButton *BtReimporta; // "Reimportar Itens"
    QLabel *LbTotais;         // the month's totals here and there (FOL_CONF)
    // The other system's totals of the month, keyed by hand: "Comparar" opens them for
    // editing, "Salvar" records them with the differences, "Cancelar" drops the editing.
    QSpinBox *SpinNrFunOut;
    QLineEdit *EdBrutOut, *EdDesctoOut, *EdLiquidoOut;
    QPushButton *BitBtn7;     // "Comparar"
    QPushButton *BitBtn8;     // "Salvar"
    QPushButton *BitBtn9;     // "Cancelar"
    ClientDataSet *ErrosImp_CDS;  // ERROS_IMPFOL of the month
    DBGrid *DBGridErros;
    QPushButton *BitBtn1;     // "Fechar"

    void IncFlClick();
    void BitBtn3Click();
    void BitBtn11Click();
    void BtReimportaClick();
    void BitBtn2Click();
    void BitBtn12Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

private:
    void importa(bool lote);
    void mostraMes();
    void editaTotais(bool editando);
    QString mesAno() const;
    db::Connection *m_conexao;
    DataSource *ErrosImp_DS;
};

} // namespace zuzaz
