#pragma once

// The general payment summary "RESUMO GERAL ZUZAZ  DE PAGAMENTO ": every pay item of the
// month's payroll and terminations (the user's ticked sectors), grouped by kind, with the
// contribution bases, the social-security guide and the FGTS to collect. Two members:
//   TFR_PrintResGer ("1.04.1a- Geral II")
//   TFR_PrinsResGer, the older summary (no menu entry opens it): the launch kind on every
//   line, the four incidences, the employees of each line and the net; below, the bases
//   table, the GPS table of the analytic sheets with the company's rates, the terminations'
//   FGTS, the taxes and the provisions.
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
class ReportSource;
} // namespace report

class TFR_PrintResGer : public QObject {
public:
    enum class Modelo { GeralII, Antigo };
    TFR_PrintResGer(TDMDados &dados, QObject *owner = nullptr) : TFR_PrintResGer(Modelo::GeralII, dados, owner) {}
    TFR_PrintResGer(Modelo modelo, TDMDados &dados, QObject *owner = nullptr);

    // Opens the item totals (ResRde_CDS) for the month, company and user, and works out the
    // bases, GPS and FGTS; nocivos is the month's RAT for harmful agents.
    void abre(const QString &mesAno, int empresa, int usuario, const Currency &nocivos);

    ClientDataSet *ResRde_CDS;
    report::Report *RLReport1;
    report::Group *RLGroup1;          // TIPO
    report::Label *MesAno;            // the reference: month name + "/" + year
    const ResumoGeralMes &resumo() const { return m_resumo; }
    const ResumoGeralAntigo &resumoAntigo() const { return m_antigo; }

private:
    void preencheQuadros();
    void poeQuadrosAntigos(report::ReportSource *src);
    void preencheQuadrosAntigos();
    Modelo m_modelo;
    TDMDados &m_dados;
    ResumoGeralMes m_resumo;
    ResumoGeralAntigo m_antigo;
    TaxasEmpresa m_taxas;
    report::Band *m_impostos = nullptr;
    report::Band *m_bases = nullptr, *m_gps = nullptr, *m_fgts = nullptr;
};

} // namespace zuzaz
