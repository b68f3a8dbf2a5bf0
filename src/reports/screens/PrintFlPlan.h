#pragma once

// The summarised payroll sheet ("1 - Alfa/Matricula"): one line per employee of
// TDMRelat.CDS_Zuzaz (the centre's list, its order and filter) with the salary, the other
// earnings and the gross, INSS, IRRF, the other deductions and the deductions, and the net;
// a "TOTAIS" line with the eight sums. Landscape; the caller sets the title.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class TDMDados;
class TDMRelat;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintFlPlan : public QObject {
public:
    TFR_PrintFlPlan(TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);

    // Fills Plan_CDS from the payroll list as it stands (one read of the month's salaries).
    void preenche();

    ClientDataSet *Plan_CDS;     // MATFUN, NOME, SALBASE, OUTREM, TOTREM, INSS, IRRF, OUTDES, TOTDES, LIQUIDO
    report::Report *RLReport1;
    report::Label *Titulo;       // "ZUZAZ DE PAGAMENTO RESUMIDA MÊS " + month, set by the caller

private:
    TDMRelat &m_relat;
    TDMDados &m_dados;
};

} // namespace zuzaz
