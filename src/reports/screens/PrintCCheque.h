#pragma once

// The pay slip "COMPROVANTE DE PAGAMENTO": one page per payroll row of TDMRelat.CDS_Zuzaz
// (as the caller filtered it) with the items of CDS_RdeGeral in earnings and deductions
// columns, the header's totals, the bases, the FGTS of the month, the signature line, the
// stamp of the paying body and the company's message lines. TFR_PrintCChequeC is the same
// slip over the complementary payroll (CDS_ZuzazComp with its items CDS_RdeComp and the
// header's complementary totals and bases).
#include <QHash>
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class TDMDados;
class TDMRelat;

namespace report {
class Band;
class Label;
class Report;
class SubDetail;
} // namespace report

// Which payroll a slip prints: its rows, their items and the header columns of its totals
// and bases.
struct FolhaDoContraCheque {
    ClientDataSet *folha = nullptr, *itens = nullptr;
    const char *bruto, *descto, *liquido, *basInss, *basFgts, *basIrrf;
    // The items' statement for a block of employees (empty: each employee's read alone).
    QString itensEmBloco = {};
    // The month's payroll (CDS_Zuzaz, CDS_RdeGeral) or its complementary payment
    // (CDS_ZuzazComp, CDS_RdeComp and the *COMP columns).
    static FolhaDoContraCheque mensal(TDMRelat &relat);
    static FolhaDoContraCheque complementar(TDMRelat &relat);
};

class TFR_PrintCCheque : public QObject {
public:
    // The slips of relat.CDS_Zuzaz with their items; the company, stamp and job look-ups of dados.
    TFR_PrintCCheque(TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);
    ~TFR_PrintCCheque() override;

    report::Report *RLReport1;
    report::Band *RLBand1;      // heading: company, employee
    report::SubDetail *RLSubDetail1;
    report::Band *RLBand3;      // one item line
    report::Band *RLBand4;      // totals, bases, signature
    report::Band *RLBand5;      // stamp and messages
    report::Label *RLLabel3;    // reference: " Ref. ao Mês..: " + month name + "/" + year

    // The half-sheet paper (210 x 148.5 mm) of the single slip when the company asks for it.
    void meiaFolha();
    // The first 13th-salary instalment condensed into one earnings line ("109").
    void setResumeDecimo(bool on) { m_resumeDecimo = on; }

protected:
    TFR_PrintCCheque(TDMRelat &relat, TDMDados &dados, const FolhaDoContraCheque &folha, QObject *owner);

private:
    void carregaConsultas();
    TDMRelat &m_relat;
    TDMDados &m_dados;
    FolhaDoContraCheque m_folha;
    QHash<qint64, int> m_recibos;
    QHash<QString, QString> m_funcoes;
    bool m_resumeDecimo = false;
};

// The complementary pay slip of "Complemento": one page per row of relat.CDS_ZuzazComp as the
// caller filtered it, with that row's complementary items (kind 9) and the header's
// complementary totals (BRUTOCOMP, DESCTOCOMP, LIQUIDOCOMP) and bases (BASINSSCOMP,
// BASFGTSCOMP, BASIRRFCOMP).
class TFR_PrintCChequeC : public TFR_PrintCCheque {
public:
    TFR_PrintCChequeC(TDMRelat &relat, TDMDados &dados, QObject *owner = nullptr);
};

// Writes one PDF per payroll row of relat.CDS_Zuzaz as it is filtered, without preview, at
// <pasta>/YYYY/MM/NNNNN.pdf (folders made when missing), and gives back the list's filter.
// referencia: the text of RLLabel3. Returns the files written, in the list's order.
// Writes the slips of relat.CDS_Zuzaz as it is filtered into one PDF file, without preview;
// resumeDecimo: the first 13th-salary instalment condensed.
void GravaContraChequePdf(TDMRelat &relat, TDMDados &dados, const QString &arquivo, const QString &referencia,
                          bool resumeDecimo = false);
QStringList GravaContraChequesPdf(TDMRelat &relat, TDMDados &dados, const QString &pasta,
                                  const QString &referencia);

} // namespace zuzaz
