#pragma once

// The general payment summary "RESUMO GERAL ZUZAZ  DE PAGAMENTO ": every pay item of the
// month's payroll and terminations (the user's ticked sectors), grouped by kind, with the
// contribution bases, the social-security guide and the FGTS to collect.
#include "platform/currency/Currency.h"
#include "reports/ResumoGeral.h"

#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

class TFR_PrintResGer : public QObject {
public:
    TFR_PrintResGer(TDMDados &dados, QObject *owner = nullptr);

    // Opens the item totals (ResRde_CDS) for the month, company and user, and works out the
    // bases, GPS and FGTS; nocivos is the month's RAT for harmful agents.
    void abre(const QString &mesAno, int empresa, int usuario, const Currency &nocivos);

    ClientDataSet *ResRde_CDS;
    report::Report *RLReport1;
    report::Group *RLGroup1;          // TIPO
    report::Label *MesAno;            // the reference: month name + "/" + year
    const ResumoGeralMes &resumo() const { return m_resumo; }

private:
    void preencheQuadros();
    TDMDados &m_dados;
    ResumoGeralMes m_resumo;
    report::Band *m_bases = nullptr, *m_gps = nullptr, *m_fgts = nullptr;
};

} // namespace zuzaz
