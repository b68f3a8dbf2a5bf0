#pragma once

#include <QDialog>
#include <memory>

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
namespace report {
class PreparedReport;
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
    // "Imprimir": TFR_PrintCredFer over the list as it is filtered, previewed.
    void BitBtn5Click();
    // The pages of the last print (for a look without the preview).
    const report::PreparedReport *ultimaImpressao() const { return m_ultimaImpressao.get(); }

    QString mesAno() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection *m_con;
    int m_empresa;
    QString m_mesProcessamento;
    bool m_shown = false;
    std::unique_ptr<report::PreparedReport> m_ultimaImpressao;
};

} // namespace zuzaz
