#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;

// The employee's eSocial complement (caption "TOLV - Cadastro Funcionários (eSocial)";
// the record captions it "Dados Complementares eSocial - " + code + " - " + name): the
// admission data of the current row of the shared TDMDados.CDS_Funcionarios ("Inf do
// Trabalahdor", "+ Informações I"), which the admission event reads from the row, and
// the employee's other employment links (FUNCIONARIOS_VINC, "Ambiente/Vinculos"), which
// the INSS calculation reads. Saves are checked first (employees/RegrasFuncEsocial.h).
// The row is left in the state the clerk left it: the record saves or cancels it.
class TFR_FuncEsocial : public QDialog {
    Q_OBJECT

public:
    explicit TFR_FuncEsocial(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabTrabalhador, *TabInformacoes, *TabHorarios, *TabAmbiente;
    QPushButton *BtAlt, *BTSal, *BTCan, *BTFec;
    QPushButton *Pesq25, *Pesq27, *Pesq28, *Pesq148, *Pesq152, *BTAfast;

    // The other employment links of the employee (parameter WMAT).
    ClientDataSet *Vinc_CDS;
    DataSource *Vinc_DS;
    DBGrid *DBGridVinc;
    QPushButton *NovVin, *AltVin, *ExcVin, *SalVin, *CanVin, *LocVin;

    void FormShow();
    void BtAltClick();
    void BTSalClick();
    void BTCanClick();
    void NovVinClick();
    void AltVinClick();
    void ExcVinClick();
    void SalVinClick();
    void CanVinClick();
    void LocVinClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaTrabalhador();
    void montaInformacoes();
    void montaAmbiente();
    void mostraBotoes();
    void foca(const QString &campo, QWidget *pagina);
    bool m_shown = false;
};

} // namespace zuzaz
