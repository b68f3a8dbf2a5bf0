#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;

// The employee's own pay slips: a user of profile "C" sees and prints the slip of any released
// month of the employee his login names (USUARIOS.MATFUN), never another's. It is the only
// screen such a user reaches; closing it ends the run. Nothing is written: the condensed
// 13th-salary line lives only in the loaded items.
class TFR_CCheque : public QDialog {
    Q_OBJECT

public:
    // folha, itens: the report module's payroll rows and their items (TDMRelat.CDS_Zuzaz,
    // CDS_RdeGeral); carimbos: the signature stamps the slip prints (may be null).
    TFR_CCheque(ClientDataSet *folha, ClientDataSet *itens, ClientDataSet *carimbos, QWidget *parent = nullptr);
    ~TFR_CCheque() override;

    QGroupBox *RGMes;       // "Mês": Jan ... Dez and the two 13th-salary runs
    QButtonGroup *GrupoMes; // id = the MESANO month (1..12, 14 first instalment, 13 second)
    QSpinBox *SpinEdit1;    // year
    DBGrid *DBGrid1;        // the chosen month's items
    QPushButton *BTImprimir, *BTFechar;

    // The chosen month "MMYYYY".
    QString mesAno() const;
    // Loads the employee's payroll row of the chosen month; "Registro não localizado" when
    // there is none. Answers whether there is one.
    bool RGMesClick();
    void BTImprimirClick();
    void BTFecharClick();

private:
    void recarregaItens();

    ClientDataSet *m_folha, *m_itens, *m_carimbos;
    DataSource *m_dsItens;
};

} // namespace zuzaz
