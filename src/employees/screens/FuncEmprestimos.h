#pragma once

#include <QObject>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zuzaz {

class CadastroPadrao;
class DBEdit;
class DBGrid;
class MaintenanceBar;
class TFR_Funcionarios;

// The payroll loans of the employee record ("Emprestimos" of "Rem_Desc Fixos "): the
// loans over TDMRelat.Emprestimo_CDS, the instalments already deducted ("Parcelas Já
// Pagas", EmpParc_CDS) and the months whose instalment is skipped ("Pula Parcela",
// EmprestPP_CDS, always for the processing month). Its rules are in
// employees/RegrasFixos.h.
class PaginaEmprestimos : public QObject {
    Q_OBJECT

public:
    explicit PaginaEmprestimos(TFR_Funcionarios &tela);

    DBGrid *DBGridEmp, *DBGridParcelas, *DBGridPula;
    DBEdit *DBCODEMP, *DBCREDOR, *DBCODRDEEmp, *DBTOTAL_PAR, *DBTOTAL_PAG, *DBVALOR_PAR, *DBVALOR_EMP, *DBVALOR_PAG,
        *DBVALOR_SAL, *DBOBSERVACAOEmp;
    QLabel *LBParcelasPagas;
    // The group " Limites": the month's gross and net pay, the instalments of the open
    // loans and the room left ("#,##0.00").
    QLabel *LBBruto, *LBLiquido, *LBComprometido, *LBDisponivel;
    MaintenanceBar *BarraEmp, *BarraPula;
    QPushButton *BTQuitar;
    // "Autorização": the loan authorisation of the current loan's bank (TFR_PrintAutEmprest).
    QPushButton *BTAutoriza;
    // The loan-file tools, shown only to users of level 9: "Ler Arq" reads a spreadsheet
    // into the grid; "Gravar" does nothing yet.
    QGroupBox *GBArqEmprestimo;
    QPushButton *BTLerArq, *BTGravarArq;
    QTableWidget *StringGridEmp;

    CadastroPadrao &cadastro();
    CadastroPadrao &cadastroPula();

    // Reopens the employee's loans (every tab change of the record).
    void Recarrega();
    // A move in the loan list.
    void EmprestimoMudou();
    void DBCODRDEExit();
    void DBVALOR_PARExit();
    void BTQuitarClick();
    void BTAutorizaClick();
    // Reads the workbook into the grid; false (and a message) when it cannot be read, false
    // and nothing said for no file (the dialog cancelled).
    bool LeArquivo(const QString &arquivo);
    void BTLerArqClick();
    // Leaving "% a Utilizar" of the employee row.
    void PERCEN_EMPExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void monta();
    bool antesExcluir();
    bool antesNovaPula();
    void novaPula();
    void mostraExcluiPula();

    TFR_Funcionarios &m_tela;
    QWidget *m_percentual = nullptr;
};

} // namespace zuzaz
