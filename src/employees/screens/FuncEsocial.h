#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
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
// work-environment risks (S-2240: TDM_ESocial.ES2240_CDS, their environments and harmful
// agents entered in ES2240Amb_CDS and ES2240Ag_CDS) and the employee's other employment links (FUNCIONARIOS_VINC,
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

    // The risk periods (S-2240) with who answers for their records, and the environments
    // and harmful agents of the period at the cursor, each panel with its own four buttons.
    DBGrid *DBGrid2240 = nullptr, *DBGridAmb = nullptr, *DBGridAg = nullptr;
    QPushButton *I_2240 = nullptr, *E_2240 = nullptr, *S_2240 = nullptr, *C_2240 = nullptr, *B_2240 = nullptr,
                *IA_2240 = nullptr, *EA_2240 = nullptr, *SA_2240 = nullptr, *CA_2240 = nullptr, *IG_2240 = nullptr,
                *EG_2240 = nullptr, *SG_2240 = nullptr, *CG_2240 = nullptr;
    // The EPI certificates (CA) of the agent at the cursor, one a line, saved with it.
    QPlainTextEdit *CAs2240 = nullptr;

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
    // The environments (ES2240Amb_CDS) and agents (ES2240Ag_CDS) of the period at the cursor:
    // include, delete, save (one unit each), cancel.
    void IA_2240Click();
    void EA_2240Click();
    void SA_2240Click();
    void CA_2240Click();
    void IG_2240Click();
    void EG_2240Click();
    void SG_2240Click();
    void CG_2240Click();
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
    QWidget *montaAmbientesRisco();
    QWidget *montaAgentesRisco();
    // Appends a row to the environments or agents of the period at the cursor.
    void incluiLinhaRisco(ClientDataSet *linhas, const char *foco);
    // Shows the certificates of the agent at the cursor (none while a new one is typed).
    void carregaCertificados();
    bool m_carregandoCertificados = false;
    void foca(const QString &campo, QWidget *pagina);
    // Connects the button to the handler, run under the application-wide handler.
    void clique(QPushButton *botao, std::function<void()> handler);
    bool m_shown = false;
};

} // namespace zuzaz
