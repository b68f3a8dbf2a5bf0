#pragma once

// "FICHA DE SALÁRIO FAMILIA" (landscape): the employee and the company, his children
// numbered one by one, and the blanks for the values, vaccines and notes filled by hand.
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report { class Report; }

class TFR_PrintFichaSF : public QObject {
public:
    TFR_PrintFichaSF(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(int empresa, int matfun);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS, *Depend_CDS;
    report::Report *RLReport1;

private:
    int m_num = 0;  // the dependant's running number
};

} // namespace zuzaz
