#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class TDMDados;

// The payroll office's consigned-loan control ("TOLV - Relatório emprestimos"): per creditor
// bank, each loan's instalments found in the payroll history, the months skipped, the level-9
// recount and correction, and the loan report. Its rules are in banking/ControleEmprestimos.h.
class TFR_ControleEmprestimos : public QDialog {
    Q_OBJECT

public:
    TFR_ControleEmprestimos(TDMDados &dados, QWidget *parent = nullptr);
    ~TFR_ControleEmprestimos() override;

    // top bar
    QComboBox *CBBanco;
    QPushButton *BTFiltrar, *BTFechar;
    QGroupBox *RGTodos;               // "Todos" (level 9): "Sim" from the first loan, "Não" only this one
    QRadioButton *RBTodosSim, *RBTodosNao;
    QPushButton *BTCalc;              // the recount (level 9)
    // the loans
    ClientDataSet *Emprestimos_CDS;
    DataSource *Emprestimos_DS;
    DBGrid *DBGrid1;
    // "Parcelas"
    QGroupBox *GBParcelas;
    QLabel *LBQtdeParcelas;           // instalments found, four digits
    ClientDataSet *EmpParc_CDS, *EmprestPP_CDS;
    DataSource *EmpParc_DS, *EmprestPP_DS;
    DBGrid *DBGridParcelas, *DBGridPula;
    QPushButton *BTExcluirPula;
    // the correction (level 9)
    QGroupBox *GBCorrecao;
    DBEdit *EdJaPagou, *EdDescto, *EdPagas, *EdCodRef;
    QPushButton *BTSalvar, *BTPulaParc;
    QPushButton *BTImprimir;

    void FormShow();
    void BTFiltrarClick();
    void EmprestimoMudou();
    void BTCalcClick();
    void DBGrid1DblClick();
    void BTSalvarClick();
    void BTPulaParcClick();
    void BTExcluirPulaClick();
    void BTImprimirClick();
    void BTFecharClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 emprestimoAtual() const;
    int funcionarioAtual() const;
    void mostraEdicao();

    TDMDados &m_dados;
    db::Connection &m_conexao;
    bool m_shown = false;
};

} // namespace zuzaz
