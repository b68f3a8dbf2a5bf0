#pragma once

// The calculation screen's "Ficha Financeira" tab: the selected employee's payroll history of
// the year of the month (FOLGERAL rows of the company) and the items of the history month
// chosen in it.
#include <QWidget>

class QLabel;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

class AbaFichaFinanceira : public QWidget {
    Q_OBJECT

public:
    AbaFichaFinanceira(TFR_CalcZuzaz &tela, TDMDados &dados);

    ClientDataSet *FolGeral_CDS;  // the employee's history months of the year
    ClientDataSet *RdeGeral_CDS;  // the items of the current history month
    DBGrid *DBGrid17;
    DBGrid *DBGrid18;
    QLabel *LBFuncionario;        // MATFUN - NOMEFUN - Admissão..: date

    // Entering the tab: the current header's employee and year.
    void recarrega();
    // A new current history month: its items.
    void DS_FolGeralDataChange();

private:
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    int m_matFun = 0;
};

// Adds the tab after "Normal" and reloads it whenever it is shown.
void instalaFichaCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
