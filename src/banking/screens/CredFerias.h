#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
namespace db {
class Connection;
}

// Vacation-pay credit (caption "TOLV - Férias Credito em Conta"): the vacation nets of
// one month to a bank's file. The list, the choice of who is paid and the file are the
// engine's (banking/CreditoFerias.h); the screen holds the list in memory.
class TFR_CredFerias : public QDialog {
    Q_OBJECT

public:
    TFR_CredFerias(db::Connection *con, int empresa, const QString &mesAno, QWidget *parent = nullptr);
    ~TFR_CredFerias() override;

    QLabel *LbEmpresa;
    QComboBox *CbMes;         // "Férias Gozadas no Mês"
    QSpinBox *SpinAno;
    QDateEdit *DataCredito;   // "Data Crédito"
    QPushButton *BitBtn4;     // "Executar"
    QPushButton *BitBtn5;     // "Imprimir"
    QComboBox *CbBanco;
    QLineEdit *EdPasta;       // "Pasta Para Gravação do Arquivo"
    QLineEdit *EdArquivo;     // "Nome do Arquivo"
    QLineEdit *EdLoteValidar; // "Lote Validar"
    QPushButton *BitBtn3;     // "Validar"
    QPushButton *BitBtn2;     // "Gerar Arquivo"
    DBGrid *DBGrid3;
    QLineEdit *EdLote;        // the batch of the records (hidden)
    QPushButton *BTFechar;

    ClientDataSet *CDS_ArqBco;
    DataSource *DS_ArqBco;

    void FormShow();
    void BitBtn4Click();
    void BitBtn3Click();
    void DBGrid3DblClick();
    void BitBtn2Click();

    QString mesAno() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection *m_con;
    int m_empresa;
    QString m_mesProcessamento;
    bool m_shown = false;
};

} // namespace zuzaz
