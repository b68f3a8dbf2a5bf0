#pragma once

#include <QObject>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class DBDateEdit;
class DBEdit;
class DBGrid;
class TFR_Funcionarios;

// The vacation receipts of the employee record (tab "Férias"): the receipts of the
// employee (TDMDados.CDS_Ferias) with their dates, the maintenance group "Manut. Férias"
// and the receipt's items (TDMDados.CDS_RdeFer) on "Rem/Desc Recibo" with "Liberar". The
// periods, the calculation, the averages, the release and the delete are the payroll
// engine's (payroll/ReciboFerias.h, payroll/MediasVariaveis.h).
class PaginaFerias : public QObject {
    Q_OBJECT

public:
    explicit PaginaFerias(TFR_Funcionarios &tela);

    DBGrid *DBGridFerias, *DBGridRdeFer;
    DBDateEdit *DBINIAQU, *DBFIMAQU, *DBINIG01, *DBFIMG01, *DBINIG02, *DBFIMG02, *DBINIABO, *DBFIMABO;
    DBEdit *DBFALTAS, *DBDIAS01, *DBDIAS02, *DBDIASTRAB_INI, *DBDIASTRAB_FIM, *DBDIASABO;
    QPushButton *BTNovaFer, *BTSalvarFer, *BTCancelarFer, *BTCalcularFer, *BTExcluirFer, *BTImprimirFer,
        *BTMediasFer, *BTLiberar;
    // "Limpa" of the cash allowance and the two quick-help "?" buttons.
    QPushButton *BTLimpaAbono, *BTAjudaGozo, *BTAjudaAbono;
    // The item panel: a hand item's code (chosen in TFR_PesqRde), quantity and value.
    QPushButton *BTIncluirRde, *BTExcluirRde, *BTSalvarRde, *BTCancelarRde, *BTAjustarEsocial;
    QLineEdit *EDCodRde, *EDDescRde, *EDQuantRde, *EDValorRde;

    // Handlers.
    void BTNovaFerClick();
    void BTSalvarFerClick();
    void BTCancelarFerClick();
    void BTCalcularFerClick();
    void BTExcluirFerClick();
    void BTMediasFerClick();
    void BTLiberarClick();
    void BTIncluirRdeClick();
    void BTSalvarRdeClick();
    void BTCancelarRdeClick();
    void BTExcluirRdeClick();
    void BTAjustarEsocialClick();
    // "Imprimir": the vacation print menu; "Aviso, Recibo / Abono" previews TFR_PrintFerias.
    void BTImprimirFerClick();
    void DBINIAQUExit();
    void DBINIG01Exit();
    void DBFIMAQUExit();
    void DBINIABOExit();
    void DBFIMABOExit();
    void BTLimpaAboClick();
    // "?": the quick help of the tab, modal.
    void BTAjudaClick();
    // Buttons by the receipt's state: while it is edited only "Salvar" and "Cancelar".
    void mostraBotoes();

private:
    void monta(QGroupBox *manut, QWidget *itens);
    bool calcula();
    void mostraItem(bool editando);
    void recarrega();

    TFR_Funcionarios &m_tela;
};

} // namespace zuzaz
