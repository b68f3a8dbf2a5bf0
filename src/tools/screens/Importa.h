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
    QLabel *LbTotais;         // the month's totals here and there (FOL_CONF)
    ClientDataSet *ErrosImp_CDS;  // ERROS_IMPFOL of the month
    DBGrid *DBGridErros;
    QPushButton *BitBtn1;     // "Fechar"

    void IncFlClick();
    void BitBtn3Click();

private:
    void importa(bool lote);
    void mostraMes();
    QString mesAno() const;
    db::Connection *m_conexao;
    DataSource *ErrosImp_DS;
};

} // namespace zuzaz
