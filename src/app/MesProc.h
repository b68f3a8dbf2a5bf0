#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;
class MaintenanceBar;

// The processed months (caption "TOLV - Meses Processados", MES_PROC, one list for the
// whole client database): opens a new month, changes one, deletes one and closes one
// ("Fecha Mês"). A closed month cannot be changed, deleted or closed again from here:
// the button panel hides while it is the current row.
class TFR_MesProc : public QDialog {
    Q_OBJECT

public:
    explicit TFR_MesProc(QWidget *parent = nullptr);
    ~TFR_MesProc() override;

    ClientDataSet *MesProc_CDS;
    DataSource *MesProc_DS;

    QLabel *Panel1;            // "Atenção o Mês de Processamento Atual é ..."
    DBGrid *DBGrid1;
    DBRadioGroup *RGMes;       // MESPROC, "Jan" to "Dez"
    QLineEdit *EdAno;          // the year
    DBRadioGroup *RGAtual;     // ATUAL, "Mês Em Cálculos"
    DBRadioGroup *RGAltera;    // ALTERA, "Altera Valor"
    QWidget *Panel2;           // the buttons
    MaintenanceBar *Barra;     // Novo, Alterar, Excluir, Salvar, Cancelar
    QPushButton *BTFechaMes;   // "Fecha Mês"
    QPushButton *BTFechar;     // "Fechar"

    void FormShow();
    void BTAlterarClick();     // after the edit starts: the year field from the row
    bool BTSalvarAntes();      // the duplicate test of a new month
    void BTSalvarClick();
    void BTFechaMesClick();
    void BTFecharClick();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraBotoes();
    bool m_shown = false;
};

} // namespace zuzaz
