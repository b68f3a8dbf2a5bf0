#pragma once

// The payroll report centre's "Complemento" items and pay slips, and "Pedir Liberação" (the
// comparison PDF and the e-mail asking for the release). Their rules are in
// reports/ContraCheque.h and reports/LiberacaoCalculos.h.
#include <QObject>
#include <memory>

class QLineEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class DBRadioGroup;
class TFR_PrintComparacao;
class TFR_RelZuzaz;

class ComplementoRelZuzaz : public QObject {
    Q_OBJECT

public:
    explicit ComplementoRelZuzaz(TFR_RelZuzaz &centro);
    ~ComplementoRelZuzaz() override;

    // "Complemento".
    DBGrid *DBGrid22;          // the current complementary row's items (DMRelat.CDS_RdeComp)
    QPushButton *BitBtn19;     // 'Contra Cheque'
    // "Pedir Liberação".
    DBGrid *DBGrid23;          // comparison rows waiting for release (Dados2.FLCompara_CDS)
    QLineEdit *EdtPDF;         // the folder of the comparison PDF
    QPushButton *BitBtn25;     // 'Salvar PDF'
    QPushButton *BitBtn34;     // 'Enviar Email'

    // 'Contra Cheque': the complementary slips (TFR_PrintCChequeC) of the employee the
    // complementary grid stands on ("Funcionário") or of the whole list ("Lote"), previewed;
    // the list is left unfiltered on that employee.
    void BitBtn19Click();
    void PedirLiberacao();
    // Writes the comparison PDF; returns the file written (empty when nothing).
    QString BitBtn25Click();
    void BitBtn34Click();

private:
    TFR_RelZuzaz &m_centro;
    // the comparison form of the last 'Salvar PDF' and its lists, kept until the next one
    std::unique_ptr<ClientDataSet> m_lista, m_itens;
    std::unique_ptr<TFR_PrintComparacao> m_comparacao;
};

} // namespace zuzaz
