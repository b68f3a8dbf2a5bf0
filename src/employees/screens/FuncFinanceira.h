#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TFR_Funcionarios;

// The "Financeira" tab of the employee record. "Ficha": the employee's payroll history
// month by month (TDMDados.CDS_FolGeral, which the record reopens on the tab) with the
// current month's items and bases, the year filter, the pay slip of the current month
// ("&Contra Cheque", the report subsystem's action TFR_PrintCCheque) and the yearly
// financial sheet ("Ficha Financeira", employees/FichaFinanceira.h and
// TFR_PrintFichaFin), which prints the sector and job of the month last double-clicked.
// "Rescisão": the employee's terminations (TDMDados.CDS_Rescisoes) and their items.
class PaginaFinanceira : public QObject {
    Q_OBJECT

public:
    explicit PaginaFinanceira(TFR_Funcionarios &tela);

    DBGrid *DBGridMeses, *DBGridItens, *DBGridRescisoes, *DBGridItensRes;
    QLineEdit *EdAno;
    QPushButton *BTAtivar, *BTDesativar, *BTContraCheque, *BTFicha;
    QLabel *LBObservacao;
    ClientDataSet *CDS_Ficha;  // the sheet printed last

    // The month the sheet prints the sector and job of ("MMYYYY"; empty: the current month).
    QString mesFicha() const { return m_mesFicha; }

    // After the record reopened the history: the year filter as the clerk left it.
    void Recarrega();
    void MesMudou();
    void MesDuploClique();
    void BTAtivarClick();
    void BTDesativarClick();
    void BTContraChequeClick();
    void BTFichaClick();
    void RescisaoMudou();

private:
    TFR_Funcionarios &m_tela;
    QString m_mesFicha;
    QString m_anoFiltro;  // the year filtered on, empty when off
};

} // namespace zuzaz
