#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;

// The second credit-in-account screen (caption "Crédito Em Conta"): its layout only.
// Nothing fills its list and its buttons do nothing but close; it touches neither the
// database nor the shared bank-deposit list.
class TFR_NovoCrdCta : public QDialog {
    Q_OBJECT

public:
    explicit TFR_NovoCrdCta(QWidget *parent = nullptr);
    ~TFR_NovoCrdCta() override;

    QComboBox *CbContaDeb;    // "Conta Para Débito"
    QComboBox *CbBanco;       // "Banco Para Crédito"
    QDateEdit *DataCredito;   // "Data Crédito"
    QPushButton *BTGrava;     // "Gravar Arquivo"
    QPushButton *BTAlfa;      // "Alfabética"
    QPushButton *BTSetor;     // "Setor"
    QTabWidget *PageControl1;
    DBGrid *DBGrid1;
    QLabel *LbTotal;          // "Total"
    QPushButton *BitBtn4;     // "Fechar"

    ClientDataSet *CDS_ArqBco;
    DataSource *DS_ArqBco;

    void BitBtn4Click();
};

} // namespace zuzaz
