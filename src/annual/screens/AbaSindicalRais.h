#pragma once

#include <QWidget>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class MaintenanceBar;
class TFR_DIRF;

// The "Inf Sindical" tab of the annual returns screen: the contributions the company
// paid to employers' unions in the base year (RAIS_CONTSIND), which the RAIS file
// declares in the establishment's record.
class AbaSindicalRais : public QWidget {
    Q_OBJECT

public:
    explicit AbaSindicalRais(TFR_DIRF &tela);

    ClientDataSet *CDS_Sind_Rais;
    DataSource *DS_Sind_Rais;
    MaintenanceBar *Barra;

    // Opens the row of the current company and base year.
    void abre(const QString &ano);

private:
    TFR_DIRF &m_tela;
    QString m_ano;
};

} // namespace zuzaz
