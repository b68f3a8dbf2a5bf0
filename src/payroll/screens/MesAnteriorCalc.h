#pragma once

#include <QWidget>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's tab "Mês Anterior": the current employee's released items of the
// month before the processing month (RDEGERAL of MesAnterior), in the session's company, by
// code. Read only; reloaded when the tab is shown and when the employee changes under it.
class AbaMesAnterior : public QWidget {
    Q_OBJECT

public:
    AbaMesAnterior(TFR_CalcZuzaz &tela, TDMDados &dados);

    ClientDataSet *MesAnterior_CDS;
    DataSource *MesAnterior_DS;
    DBGrid *DBGridMesAnterior;

    void recarrega();

private:
    TDMDados &m_dados;
};

void instalaMesAnteriorCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
