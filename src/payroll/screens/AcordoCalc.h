#pragma once

#include <QWidget>

class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's job-retention agreement tab ("Acordo MP936"): the current
// employee's periods of the month in FUNCIONARIOS_MP936 (work, reduction, suspension,
// with their days and percentages, typed by the clerk), which his next calculation
// applies. One row per employee and month, in the session's company.
class AbaAcordo : public QWidget {
    Q_OBJECT

public:
    AbaAcordo(TFR_CalcZuzaz &tela, TDMDados &dados);

    ClientDataSet *MP936_CDS;
    DataSource *MP936_Ds;
    QPushButton *BTIncVinc, *BTExcVinc, *BTSalVinc, *BTCanVinc;

    // Reloads the current header's rows of the month.
    void recarrega();
    void BTIncVincClick();
    void BTExcVincClick();
    void BTSalVincClick();
    void BTCanVincClick();
    void MP936_DsStateChange();

private:
    TDMDados &m_dados;
};

void instalaAcordoCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
