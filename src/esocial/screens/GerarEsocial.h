#pragma once

#include "esocial/EnvioEvento.h"
#include "esocial/EnvioExclusao.h"
#include "esocial/EventoS1200.h"
#include "esocial/LoteS1200.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableWidget;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class DocumentViewer;
class EnvioDesligamento;
class PaginaAmbientes;
class PaginaCargos;
class PaginaHorarios;
class PaginaEmpregador;
class PaginaEstabelecimentos;
class PaginaLotacoes;
class PaginaProcessos;
class PainelSuporteHistorico;
struct ResultadoDesligamento;

// The eSocial screen (caption "TOLV - eSocial"): the exchange folder, the action and
// version every send must choose, the answer memo ("Retorno"), the send log with its
// protocol consult, and the "Arquivo Xml" page showing the sent and returned XML. The
// event pages hang below "Iniciais", "Periódicos", "Não Periódicos" and "Fechamento
// Eventos"; each of their "Gerar" buttons sends through Envia.
//
// A wait for the monitor keeps the screen painted and can be cancelled ("Cancelar
// Espera"); the pages are disabled while it lasts.
class TFR_GerarEsocial : public QDialog {
    Q_OBJECT

public:
    explicit TFR_GerarEsocial(QWidget *parent = nullptr);
    ~TFR_GerarEsocial() override;

    // Top panel
    QLineEdit *PastaAcbr;       // "Pasta "
    DBRadioGroup *TipoEnvio;    // "Tipo de ação": "Inlusão", "Alteração", "Exclusão"
    DBRadioGroup *Versao;       // "Versão": "S-1.3"
    DBRadioGroup *Consultar;    // "Conultar Retorno ?": "Sim", "Não"
    QLineEdit *CPF_Func;        // "CPF Funcionário"
    QProgressBar *ProgressBar1;
    QLabel *NomUsu;             // "Lançado Por"
    QPushButton *BTCancelaEspera;  // "Cancelar Espera", enabled while a wait lasts
    QPushButton *BTFechar;      // "Fechar"

    // Pages
    QTabWidget *PageControl1;   // "Iniciais", "Periódicos", "Não Periódicos", "Fechamento Eventos", "Arquivo Xml"
    QWidget *TabIniciais, *TabPeriodicos, *TabNaoPeriodicos, *TabFechamento, *TabXml;
    QTabWidget *PageIniciais;   // the table-event pages and "Retorno"
    QWidget *TabRet;            // "Retorno"
    QPlainTextEdit *Memo1;      // the answer of the last send or consult
    QPushButton *BTConsultarRetorno;  // "Consultar Retorno"
    QTabWidget *PageXml;        // "Envio", "Retorno"
    DocumentViewer *WebEnvio, *WebRetorno;

    // The employer, establishment, tax allocation unit and process pages (S-1000, S-1005,
    // S-1020, S-1070).
    PaginaEmpregador *TabEmpregador;
    PaginaEstabelecimentos *TabEstabelecimentos;
    PaginaLotacoes *TabLotacao;
    PaginaProcessos *TabProcessos;

    // "Tab de Rubricas": the company's active pay items (TDMDados.CDS_TabRde) with their
    // rubric columns, the S-1010 send and its history.
    QWidget *TabRubricas;
    DBGrid *GridRubricas;
    QPushButton *AltRub, *SalRub, *CanRub, *GerarRub;  // "Alterar", "Salvar", "Cancelar", "Gerar"
    QPushButton *ImpRub;        // "Imprimir": the rubric report of the items as shown
    DBRadioGroup *FiltroRub;    // "Filtro": "A Enviar", "Aceito"
    DBGrid *GridHistRub;        // "Historico de Envios"
    QPlainTextEdit *MemoRub;    // "Mensagem Envio/Retorno"

    // "Cargos / Funções / Carreiras Pública " (S-1030, S-1035, S-1040), "Horários" (S-1050)
    // and "Ambientes" (S-1060): pages of their own (GerarEsocialCargos.h, ...Horarios.h,
    // ...Ambientes.h).
    PaginaCargos *TabCargos;
    PaginaHorarios *TabHorarios;
    PaginaAmbientes *TabAmbientes;

    // "Periódicos": the payroll page "S-1200/S-1210 Zuzaz/Pagamento".
    QTabWidget *PagePeriodicos;
    QWidget *TabFolhaES;
    DBRadioGroup *TipoZuzaz;    // "Tipo": "Mensal", "Décimo"
    QComboBox *MesZuzaz;        // "Mês": "Jan" ... "Dez"
    QSpinBox *AnoZuzaz;         // "Ano"
    QLineEdit *Edit8, *Edit9;   // employee range, from and to
    DBRadioGroup *Sequencia;    // "Sequência": "Matriculas", "CPF"
    DBRadioGroup *RadioGroup9;  // "Filtro": "A Enviar", "Aceito", "Pg Conf.", "Todos"
    QPushButton *BitBtn28;      // "Executar"
    QLabel *LBContagem, *LBPeriodo;
    DBGrid *GridFolha;          // the payroll list (TDMRelat.CDS_Zuzaz)
    QTableWidget *GridItens;    // the remuneration items of the current employee
    DBGrid *GridHistFolha;      // the current employee's send history
    QWidget *GrupoEnvio;        // "Gerar e Enviar xml"
    QPushButton *S1200I;        // "Remuneração S1200"
    QPushButton *BTRet;         // "Consultar"
    // "Excluir": the exclusion (S-3000) of the event of the selected history row, shown
    // while that row has a receipt.
    QPushButton *Exc1200;
    QPushButton *AltFol, *SalFol, *CanFol;  // "Alterar", "Salvar", "Cancelar" of the payroll list
    DBRadioGroup *SitFolha;     // "Situação" of the current row: "A Enviar", "Aceito", "Pg Conf"
    QLineEdit *IdePgFolha;      // "Ident Pg" of the current row
    // Below the history (users of level 9): "Excluir" deletes the selected log row,
    // "Alterar Recibo" writes the receipt typed beside it into the selected row. The
    // vacation and termination pages carry the same panel (PainelHistFerias, PainelHistRes).
    PainelSuporteHistorico *PainelHistorico;
    QPushButton *ExcHistorico, *AltRecibo;
    QLineEdit *EditRecibo;

    // "Periódicos": the vacation page "S-1210 Férias" (the receipts paid in a month).
    QWidget *TabFeriasES;
    QComboBox *MesFerias;
    QSpinBox *AnoFerias;
    QPushButton *BitBtn29;      // "Executa"
    QLabel *LBFerias;
    ClientDataSet *Ferias_CDS;  // RECFER of the month with the employee's name and CPF
    DBGrid *GridFerias;
    QTableWidget *GridItensFerias;
    DBGrid *GridHistFerias;
    PainelSuporteHistorico *PainelHistFerias;
    // The current receipt: "IRRF" (IRRF01) and the employee's "Código eSocial"
    // (ES2200_108) shown; "Ident Pg" (IDEPG_ES) and "Situação" ("A Enviar" "0", "Pag. Conf"
    // "9") changed by "Alterar", written by "Salvar", dropped by "Cancelar".
    QLineEdit *IrrfFerias, *CodESFerias, *IdePgFerias;
    DBRadioGroup *SitFerias;
    QPushButton *AltFer, *SalFer, *CanFer;
    // The payment of the current receipt (S-1210), the consult of the selected history row
    // and the exclusion (S-3000) of it.
    QPushButton *BitBtn32, *BitBtn34, *BitBtn35;  // "S-1210 Pagamento ", "Consultar", "Excluir"
    // Payroll page: "Pagamento S1210" of every row of the list.
    QPushButton *BitBtn50;

    // "Não Periódicos": the termination page "S-2250/S-2299 Aviso/Desligamento" and the
    // exclusion page "S-3000 Exclusão de Evento".
    QTabWidget *PageNaoPeriodicos;
    QWidget *TabDesligamento;
    DBRadioGroup *RadioGroup7;  // "Mês"
    QSpinBox *SpinEdit3;        // "Ano"
    QPushButton *BitBtn61;      // "Executar"
    ClientDataSet *Rescisao_CDS; // the company's terminations of the month with the employee
    DBGrid *GridRescisoes;
    QLineEdit *Edit13, *MatEsRes;  // the employee's CPF and eSocial registration
    QWidget *Panel40;           // the send panel
    QPushButton *S2250, *BT2299, *BTPGR;  // "Aviso S2250", "Rescisão S2299", "Pagto S1210"
    QPushButton *ConsRes, *ExcRes;        // "Consulta", "Excluir"
    QTableWidget *GridVerbas;   // the termination's pay items
    // The hand edit of the current termination: "Situação" (SIT_ES) and "Recibo Entrega
    // S-2299" (NRREC_ES); "Alterar" while browsing, "Salvar" and "Cancelar" while editing.
    DBEdit *SitRes, *NrRecRes;
    QPushButton *AltFol1, *Sal_Fol, *CanFol1;
    DBGrid *GridHistRes;
    PainelSuporteHistorico *PainelHistRes;

    QWidget *S3000;             // "S-3000 Exclusão de Evento"
    QLineEdit *wnrecibo;        // "Nr Recibo"
    QLineEdit *Edit16;          // "Funcionário": code in five digits, "-", name
    QPushButton *BitBtn45;      // "..."
    DBRadioGroup *RadioGroup8;  // "Evento a Excluir"
    DBRadioGroup *RadioGroup5;  // "Mês": "Jan" ... "Dez", "Dec" (13th salary)
    QSpinBox *SpinEdit2;        // "Ano"
    QPushButton *Excluir, *BitBtn33;  // "Excluir", "Consultar"
    DBGrid *GridHistExc;

    // "Não Periódicos": the admission page "S-2190 Admissão" (GerarEsocialAdmissao.cpp): the
    // employee list (TDMDados.CDS_Funcionarios) with its selection and situation filter, the
    // qualification-check file and its answer, the S-2190, S-2200 and S-2300 sends.
    QWidget *S2190;
    DBRadioGroup *FiltroFun;    // "Filtro": "A Enviar/Devolvido", "Aceito", "Todos"
    DBRadioGroup *FiltroFunc;   // "Filtrar": "Matriculas", "Admitidos", "CPF"
    QWidget *PanMat, *PanAdm, *PanCPF, *PanExecutar;
    QLineEdit *MatI, *MatF, *EditCPF;
    QDateEdit *DataAdmI, *DataAdmF;
    QPushButton *BtFunc;        // "Executar"
    DBGrid *DBGrid2;            // the employee list
    QLabel *Label92;            // "00012 Funcionários"
    DBRadioGroup *DBRadioGroup42;  // "Situação" of the current employee: "A Enviar/Devolvido" "0", "Aceito" "1"
    DBEdit *MatEsocial;         // "Mat eSocial" (ES2200_108)
    QPushButton *AltFun, *SalFun, *CanFun;  // "Alterar", "Salvar", "Cancelar"
    QWidget *PanFun;            // the qualification and admission buttons
    QPushButton *BT2190;        // "Cadastro"
    QLineEdit *Edit5;           // "Nome Arq Qualif."
    QPushButton *BitBtn5, *BitBtn9, *BitBtn20;  // "Gerar Q C", "Retorno TXT", "Imprimir"
    QPushButton *BitBtn18;      // "2190"
    DBRadioGroup *RadioGroup11; // "Cadastro Trab": "2200", "2300"
    QPushButton *BitBtn10, *BitBtn26;  // "S 2200", "Consultar"
    QPushButton *BT2205;               // "2205": the registry change (S-2205) of the employee
    QPushButton *BT2206;               // "2206": the contract change (S-2206) of the employee
    QPushButton *BtExc2206;            // "Excluir 2206": S-3000 of the S-2206 chosen in the history
    QPushButton *BT2240;               // "2240": the work-environment conditions (S-2240) of the employee
    QPushButton *BtExc2240;            // "Excluir 2240": S-3000 of the S-2240 chosen in the history
    // The date a registry change is declared with (dtAlteracao): the day it is sent; tests
    // set their own.
    static inline std::function<QDate()> dataAlteracaoCadastral = [] { return QDate::currentDate(); };
    DBGrid *GridDependentes, *GridHistAdm;
    ClientDataSet *ErrosQua_CDS;  // the qualification inconsistencies: NOME, ERRO, CPF
    // The answer file "Retorno TXT" reads (an open dialog); tests replace it.
    static std::function<QString(QWidget *)> escolheRetornoQC;

    // "Não Periódicos": the leave page "S-2230 Afast Temp" (S_2230 of a month through
    // TDados2::S2230_CDS), its maintenance, the send of the current leave and its consult.
    QWidget *TabAfastamento;
    DBRadioGroup *MesAft;       // "Mês"
    QSpinBox *AnoAft;           // "Ano"
    QPushButton *BTexeaft;      // "Executar"
    DBGrid *GridAfastamentos, *GridHistAft;
    QWidget *PainelAfastamento; // the current leave's fields
    DBEdit *CodAft;             // "Motivo do Afastamento"
    QLabel *DescMotivo;         // the reason's text in table 18
    QPushButton *LocMot;        // "..." beside the reason
    QPushButton *IncAft, *AltAft, *ExcAft, *SalAft, *CanAft;
    QPushButton *BT2230, *RetAft, *BtExcAft;  // "Gerar", "Consultar", "Excluir" (S-3000 of the history row)
    CadastroPadrao *CadAfastamento;
    void BTexeaftClick();
    void IncAftClick();
    void AltAftClick();
    void ExcAftClick();
    void SalAftClick();
    void CanAftClick();
    void LocMotClick();
    void S2230_DSStateChange();
    void S2230_DSDataChange();
    void BT2230Click();
    void RetAftClick();
    void BtExcAftClick();

    // "Não Periódicos": the health page "S-2220 Monit Saúde": the employee's ASO records
    // (TDados2::S2220_CDS), the exams of the current one (S2220Exe_CDS), the S-2220 send and
    // its consult; and the work-accident page "S-2210 CAC" (S2210_CDS), its send and consult.
    QWidget *TabSaude;
    QLineEdit *FuncSaude;       // the employee chosen, as on the exclusion page
    QPushButton *BitBtn31;      // "..."
    QWidget *GrupoAso, *PainelAso, *GrupoExames;
    DBGrid *GridAso, *GridExames, *GridHistSaude;
    QPushButton *IncASO, *AltASO, *ExcASO, *SalASO, *CanASO;
    QPushButton *IncPCM, *AltPCM, *ExcPCM, *SalPCM, *CanPCM;
    QPushButton *Pesq27, *PesMed1, *PesMed2;  // "..." of the procedure and of the two doctors
    QPushButton *BT2220, *RetSaude, *BtExcSaude;  // "Gerar", "Consultar", "Excluir" (S-3000)
    CadastroPadrao *CadAso, *CadExame;
    void BitBtn31Click();
    void S2220_DSStateChange();
    void S2220Exe_DSStateChange();
    void S2220_DSDataChange();
    void Pesq27Click();
    void PesMed1Click();
    void PesMed2Click();
    void BT2220Click();
    void RetSaudeClick();
    void BtExcSaudeClick();

    QWidget *TabCAT;
    QLineEdit *FuncCAT;
    QPushButton *BitBtn14;      // "Localizar Funcionario"
    ClientDataSet *Ocorrencias_CDS;
    DBGrid *GridOcorrencias, *GridCAT, *GridHistCAT;
    QWidget *PainelCAT;
    QPushButton *TipoAcid, *BTCep, *PesMedCat;
    QPushButton *IncCat, *AltCat, *ExcCat, *SalCat, *CanCat;
    QPushButton *BT2210, *RetCat, *BtExcCat;  // "Gerar", "Consultar", "Excluir" (S-3000)
    CadastroPadrao *CadCAT;
    int m_matCAT = 0;
    void BitBtn14Click();
    void TipoAcidClick();
    void BTCepClick();
    void PesMedCatClick();
    void S2210_DSDataChange();
    void BT2210Click();
    void RetCatClick();
    void BtExcCatClick();

    // "Fechamento Eventos": the closing rows of a year (S_1299), their sends and history.
    QLineEdit *AnoFec;
    QPushButton *BitBtn25;      // "Executar"
    ClientDataSet *S1299_CDS;
    DBGrid *GridFechamento;
    QWidget *PainelFechamento;  // the current row's fields
    DBRadioGroup *SitFec;       // "Situação": "Aberto", "Fechado"
    QPushButton *NovFec, *ExcFec, *SalFec, *CanFec;
    QPushButton *BTFec, *BTTot, *BtReab, *ConFec;  // "S1299 Fechamento", "S1295 Totalizadores", "S1298 Reabertura", "Consultar"
    DBGrid *DBGrid31;

    // Rubric page
    void RubricaRowChanged();
    void FiltroRubClick();
    void GerarRubClick();
    void ImpRubClick();
    // Payroll page
    void TipoZuzazClick();
    void BitBtn28Click();
    void RadioGroup9Click();
    void ZuzazES_DSDataChange();
    void S1200IClick();
    void BTRetClick();
    void Edit8Exit();
    void AltFolClick();
    void SalFolClick();
    void CanFolClick();
    void ExcHistoricoClick();
    void AltReciboClick();
    void Exc1200Click();
    // Vacation page
    void BitBtn29Click();
    void Ferias_DSDataChange();
    void AltFerClick();
    void SalFerClick();
    void CanFerClick();
    void BitBtn50Click();
    void BitBtn32Click();
    void BitBtn34Click();
    void BitBtn35Click();
    // Termination page
    void BitBtn61Click();
    void Rescisao_DSDataChange();
    void S2250Click();
    // Sends the current termination's notice or termination event, then shows its row again.
    void enviaDaRescisao(ResultadoDesligamento (EnvioDesligamento::*evento)(int, int));
    void BT2299Click();
    void BTPGRClick();
    void ConsResClick();
    void ExcResClick();
    void AltFol1Click();
    void Sal_FolClick();
    void CanFol1Click();
    void Rescisao_DSStateChange();
    // Exclusion page
    void BitBtn45Click();
    void ExcluirClick();
    void BitBtn33Click();
    // Admission page
    void FiltroFunClick();
    void FiltroFuncClick();
    void BtFuncClick();
    void AltFunClick();
    void SalFunClick();
    void CanFunClick();
    void Funcionarios_DSStateChange();
    void Funcionarios_DSDataChange();
    void BT2190Click();
    void BitBtn5Click();
    void BitBtn9Click();
    void BitBtn20Click();
    void BitBtn18Click();
    void BitBtn10Click();
    void BitBtn26Click();
    void BT2205Click();
    void BT2206Click();
    // S-2240 of the employee of the list: his first risk period not sent yet or, with
    // "Retificação", his last one sent, correcting the S-2240 chosen in the history.
    void BT2240Click();
    // The registry or contract change ("S-2205", "S-2206") of the employee of the list.
    void enviaAlteracao(const QString &evento);
    // The events of the employee's record shown in his history.
    static QStringList eventosDoCadastro();
    // Closing page
    void BitBtn25Click();
    void S1299_DSDataChange();
    void NovFecClick();
    void ExcFecClick();
    void SalFecClick();
    void CanFecClick();
    void S1299_DSStateChange();
    void BTFecClick();
    void BTTotClick();
    void BtReabClick();
    void ConFecClick();
    // The remuneration items of the current payroll row, as the grid shows them.
    const QList<ItemRemuneracao> &itensAtuais() const { return m_itens; }

    void FormShow();
    void TipoEnvioClick();
    void VersaoClick();
    // True when both an action and a version are chosen; otherwise shows what is missing.
    bool ValidaEnvio();
    // ValidaEnvio for a worker or payroll event, whose "indRetif" knows only an original (1) or
    // a rectification (2): "Exclusão" is refused (those events are excluded by S-3000).
    bool ValidaEnvioTrabalhador();
    // Consults the protocol of the current send-log row and stores the outcome in it;
    // `junto` (a page's own table) is written in the same transaction as the log row.
    // True when the answer was read and stored.
    bool ConsultaProtocolo(const GravaJunto &junto = {});
    // The current send-log row changed: its return occurrences and who sent it.
    void ControleRowChanged();
    // Double click on a history grid: the row's sent and returned XML.
    void HistoricoDblClick();
    void BTConsultarRetornoClick();
    void BTFecharClick();

    // One send of an event page: clears the last protocol when the sender logs, runs the
    // send steps on the screen's folder (the event written by `escreve` into the data
    // module's event file), shows the answer in the memo and keeps its protocol and XML
    // name; "Retorno" comes to the front when the variant says so. Logging the send
    // (TDM_ESocial::GravaControle) is the sender's next step.
    monitor::Envio Envia(const QString &evento, const monitor::VarianteEnvio &variante,
                         const std::function<bool(ArquivoEvento &)> &escreve);

    // The wait of this screen: painting, the cancel button, and the bar. In a run over
    // several employees the bar tells how many are done of the total ("3 de 19
    // funcionários"); a single send or consult shows the seconds really waited
    // ("Aguardando o monitor: 4 s"). The bar moves only while the monitor is awaited, so
    // it stands still behind any message.
    monitor::Espera novaEspera();

    // One run of sends and consults (a batch of employees, or one send and its consult)
    // shares one time limit and one bar: while one lives every wait of the screen ends by
    // the same moment. Nested runs join the outer one.
    class Lote {
    public:
        // total: the employees of the run (the bar counts them); 0 or 1: the bar shows the
        // seconds waited.
        explicit Lote(TFR_GerarEsocial &tela, int total = 0);
        ~Lote();
        // Employees of the run done so far (sent, consulted or stopped at).
        void feitos(int n);
        Lote(const Lote &) = delete;
        Lote &operator=(const Lote &) = delete;

    private:
        TFR_GerarEsocial &m_tela;
    };
    // True when a wait of the current run ended without the monitor's answer (absent,
    // time limit, cancelled): the run's next employees are not tried.
    bool monitorParou() const { return m_monitorParou; }
    // The employee of the current payroll row (the consult's return name); 0 when none.
    int matFunFolhaAtual() const;

    // The file the "Consultar Retorno" button opens (an open dialog); tests replace it.
    static std::function<QString(QWidget *)> escolheArquivo;
    // Milliseconds between checks and time limit of every wait; tests shorten them.
    static int intervaloEsperaMs;
    static int tempoMaximoEsperaMs;
    // Milliseconds the monitor has to take a command before the clerk is told it is not
    // answering (monitor::Espera::prazoMonitorMs); tests shorten it.
    static int prazoMonitorMs;

    bool esperando() const { return m_esperando; }
    // While a wait for the monitor lasts the screen is not closed (Esc, the window).
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void mostraResposta(const monitor::Resposta &resposta, bool consulta);
    void emEspera(bool esperando);
    QWidget *paginaVazia(QTabWidget *pages, const QString &caption);
    QWidget *criaPaginaRubricas();
    QWidget *criaPaginaFolha();
    QWidget *criaPaginaFerias();
    QWidget *criaPaginaDesligamento();
    QWidget *criaPaginaExclusao();
    QWidget *criaPaginaFechamento();
    QWidget *criaPaginaAdmissao();
    QWidget *criaPaginaAfastamento();
    QWidget *criaPaginaSaude();
    QWidget *criaPaginaCAT();
    // The send of a page's engine: this screen's road.
    LoteS1200::Enviador enviador();
    // The send history of one employee and period for the given events, on its last row.
    void historicoDe(int matFun, const QString &mesAno, const QStringList &eventos);
    // The worker-event pages' "Excluir" of the send panel: shown while the current history
    // row is an accepted send (with receipt) of `evento`; it sends the S-3000 of that row.
    bool historicoExcluivel(const QString &evento) const;
    void excluiDoHistorico(const QString &evento);
    void enviaFechamento(const QString &evento);
    // The employee look-up on the company's employee list: the chosen employee's code (the
    // list stays on him), 0 when the clerk cancelled.
    int pesquisaFuncionario();
    int m_matExclusao = 0;
    static void mostraItens(QTableWidget *grade, const QList<ItemRemuneracao> &itens);
    void historicoFolha(int matFun);
    // The columns of a send-history grid: "Evento" ... "Situação".
    static void colunasHistorico(DBGrid *grid);
    // The page buttons that depend on the selected history row.
    void botoesHistorico();
    QList<ItemRemuneracao> m_itens;
    bool m_shown = false;
    bool m_cancelar = false;
    bool m_esperando = false;
    int m_lotes = 0;
    bool m_monitorParou = false;
    QDeadlineTimer m_fimDoLote;
    QElapsedTimer m_inicioDoLote;
    int m_totalDoLote = 0;  // employees the bar counts; 0: it shows the seconds waited
};

// The return name of a consult: "C:\Velmo\Esocial\Xml_Ret\S1210_" + MMYYYY + "_" + the
// employee code in five digits + ".xml", whatever the event.
QString nomeRetornoConsulta(const QString &mesAno, int matFun);
// The situation a consult records: "1" for "S-1200", "9" for "S-1210", "0" otherwise.
QString situacaoConsulta(const QString &arquivo);

} // namespace zuzaz
