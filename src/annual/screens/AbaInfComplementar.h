#pragma once

#include <QWidget>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;

// The "Inf. Complentar " tab of the annual returns screen: the company's pay items with
// their mark (IMPRIM, "OK": "Sim" for 0, "Não" otherwise). A double click switches the
// mark and writes it to the database at once; a title click sorts and searches.
class AbaInfComplementar : public QWidget {
    Q_OBJECT

public:
    explicit AbaInfComplementar(QWidget *parent = nullptr);

    ClientDataSet *CDS_RdeMarca;  // the company's TABREMDESC rows
    DataSource *DS_RdeMarca;
    DBGrid *DBGridRubricas;

    // Reads the current company's pay items.
    void abre();
    void DBGridRubricasDblClick();
    void DBGridRubricasTitleClick(int column);
};

} // namespace zuzaz
