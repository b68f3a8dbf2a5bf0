#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TDMDados;

// The readjustment of fixed items (form TFR_CalcFixos): the session company's fixed
// items, filtered by code; "Calcular" raises the listed value items by the percentage in
// the list only, "Gravar" stores them (events/ReajusteFixos.h) and reloads the list.
class TFR_CalcFixos : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CalcFixos(TDMDados &dados, QWidget *parent = nullptr);

    QComboBox *ComboCodigo = nullptr;  // "Fitrar Codigo"
    QLineEdit *EdPercentual = nullptr; // "Reajustar %"
    QPushButton *BTFiltrar = nullptr;
    QPushButton *BTDesativar = nullptr;
    QPushButton *BTCalcular = nullptr;
    QPushButton *BTGravar = nullptr;
    QPushButton *BTFechar = nullptr;
    DBGrid *DBGrid1 = nullptr;
    ClientDataSet *Lista_CDS = nullptr;

    void FiltrarClick();
    void CalcularClick();
    void GravarClick();

private:
    void abreLista();
    TDMDados &m_dados;
};

} // namespace zuzaz
