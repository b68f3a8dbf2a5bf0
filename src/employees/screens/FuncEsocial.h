#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;

// The employee's eSocial complement (caption "TOLV - Cadastro Funcionários (eSocial)";
// the record captions it "Dados Complementares eSocial - " + code + " - " + name): the
// admission data of the current row of the shared TDMDados.CDS_Funcionarios ("Inf do
// Trabalahdor", "+ Informações I"), which the admission event reads from the row, and
// the employee's schedule per weekday ("Horários": TDMdados1.Horario_CDS, drawn from the
// schedule table TDMDados.CDS_Horario kept on the same tab), the periods of exposure to
// work-environment risks (S-2240: TDM_ESocial.ES2240_CDS, their environments listed from
// ES2240Amb_CDS) and the employee's other employment links (FUNCIONARIOS_VINC,
// "Ambiente/Vinculos"), which the INSS calculation reads. Saves are checked first
// (employees/RegrasFuncEsocial.h, HorarioFuncionario.h, RiscosAmbiente.h and the lists
// of ListasFuncionario.h).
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
    ClientDataSet *Vinc_CDS = nullptr;
    DataSource *Vinc_DS = nullptr;
    DBGrid *DBGridVinc = nullptr;
    QPushButton *NovVin = nullptr, *AltVin = nullptr, *ExcVin = nullptr, *SalVin = nullptr, *CanVin = nullptr,
                *LocVin = nullptr;

    // "Horários": the weekday rows, the day chosen for a new one, their buttons; the
    // schedule table and its maintenance buttons.
    DBGrid *DBGridHorFunc = nullptr, *DBGridHorario = nullptr;
    DBRadioGroup *RGDiaSem = nullptr;
    QPushButton *BTInc = nullptr, *BTExc = nullptr, *BTSalH = nullptr, *BTCanH = nullptr, *BtGer = nullptr;
    QPushButton *Novo = nullptr, *Alte = nullptr, *Excl = nullptr, *Salv = nullptr, *Canc = nullptr,
                *Limpa1 = nullptr, *Limpa2 = nullptr;
    CadastroPadrao *CadHorario = nullptr;

    // The risk periods (S-2240) and the environments of the period at the cursor; the
    // environment panel's four buttons act on the periods.
    DBGrid *DBGrid2240 = nullptr, *DBGridAmb = nullptr;
    QPushButton *I_2240 = nullptr, *E_2240 = nullptr, *S_2240 = nullptr, *C_2240 = nullptr, *B_2240 = nullptr,
                *IA_2240 = nullptr, *EA_2240 = nullptr, *SA_2240 = nullptr, *CA_2240 = nullptr;

    void FormShow();
    void PageControl1Change();
    void BTIncClick();
    void BTExcClick();
    void BTSalHClick();
    void BTCanHClick();
    void BtGerClick();
    void Limpa1Click();
    void Limpa2Click();
    void I_2240Click();
    void E_2240Click();
    void S_2240Click();
    void C_2240Click();
    void B_2240Click();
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
    void montaHorarios();
    QWidget *montaRiscos();
    void abreHorarios();
    void abreRiscos();
    void abreAmbientes();
    void mostraBotoes();
    void mostraBotoesHorario();
    void mostraBotoesRiscos();
    void foca(const QString &campo, QWidget *pagina);
    // Connects the button to the handler, run under the application-wide handler.
    void clique(QPushButton *botao, std::function<void()> handler);
    bool m_shown = false;
};

} // namespace zuzaz
