#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace zuzaz {

class StatusPanels;

// The main form: alive for the whole run, maximised. Its first show runs the client
// chooser and the login, then either runs the single screen of a restricted profile
// and ends, or applies the user's menu and button rights and sets the company and
// processing month. Every screen is reached from its main menu, its toolbar and its
// four popup menus; each entry creates its screen by form name (the screen registry),
// shows it modally and frees it.
//
// Rights address entries by position: MainMenu1's top items 0 "&Arquivos",
// 1 "&Calculos", 2 "&Utilitários", 3 "Ajudas", and each entry by its index in its
// menu, separators included.
class TFR_Menu : public QMainWindow {
    Q_OBJECT

public:
    explicit TFR_Menu(QWidget *parent = nullptr);
    ~TFR_Menu() override;

    // The login run by the first show (the client chooser): true when a user logged in;
    // false ends the run. Replaceable by tests.
    std::function<bool(QWidget *parent)> loginHook;
    // The session record's close run when the main form closes after a login.
    std::function<void()> fechaSessaoHook;

    // Main menu (top items and their entries, in order)
    QMenuBar *MainMenu1;
    QMenu *Arquivos1, *FolhadePagamento1, *Utilitrios3, *Ajudas1;
    QAction *Empresa1, *Setores1, *CargosSalarios1, *Funcionarios1, *Sindicatos1, *PlanodeSaude1, *Terceiros1,
        *Modelosdeformularios1, *CadastrodeMedicos1, *N1, *Usuarios1, *Sair1;
    QAction *Calcular1, *Rescisoes1, *DecimoTerceiro1;
    QAction *LiberarMes1, *Rotinas1, *FecharMesProcessamento1, *TabelaseSocial1, *ParamentosSistema1,
        *LancarOutrosMeses1, *FolhasOutrosSistemas1, *ProgramacaoFerias1, *LancamentosZuzaz1,
        *ReajusteFixos1, *ComparativoSetor1, *GerirDocumentos1;
    QAction *Manuais1, *Contatos1;

    // Popup menus: reports, tables, files and returns, calculations
    QMenu *PopupMenu1, *PopupMenu2, *PopupMenu3, *PopupMenu4;
    QMenu *Diversos1;  // PopupMenu1 entry 2 "9 - Diversos"
    QAction *ZuzazdePagtoMensal1, *Cadastro1, *Diversos1Item;
    QAction *CestaBasica1, *MalaDireta1, *CestaBasicaSetor1, *SalarioContribuicao1, *ControleEmprestimos1;
    QAction *Parametros1, *Ocorrencias1, *RemuneracoesDescontos1, *Feriados1, *Bancos1, *Horario1, *LotesPagto1,
        *ValeTransporte1;
    QAction *SEFIP1, *GRRF1, *DIRFRAIS1, *CAGED1, *SIGA1, *MANAD1, *SeguroDesemprego1, *IntegracaoRelogioPonto1,
        *SIOPE1, *eSocial1;
    QAction *Mensal1, *Rescisoes2, *DecimoTerceiro2;

    // Toolbar
    QWidget *Panel1;
    QToolButton *BTEmpresa, *BTSetor, *BTCarg, *BTTabelas, *BtFunc, *BtCalc, *BTMagneticos, *BTSair,
        *BTRelatorios, *BTEmp, *BTAuditoria, *BTSuporte;

    // Status bar: 0 company, 1 month, 2 user, 3 version
    StatusPanels *StatusBar1;
    // The start page filling the rest of the form.
    QWidget *WebBrowser1;

    // Lifecycle
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();

    // Sets the session's company values and the status bar from the current row of
    // TDMDados.CDS_Empresa.
    void DefEmpresa();
    // LIBERADO of the user's SISTEMA_MODULOS row for (item, subitem); empty when there
    // is none.
    QString HabBotoes(int codUsu, int item, int subitem);
    // Disables the entries and buttons the logged user's menu rights deny.
    void AplicaDireitos();

    // Handlers with more than opening a screen
    void FuncionariosClick();
    void Calcular1Click();
    void Mensal1Click();
    void ZuzazdePagtoMensal1Click();
    void CestaBasica1Click();
    void CestaBasicaSetor1Click();
    void GRRF1Click();
    void SeguroDesemprego1Click();
    void Sindicatos1Click();
    void BTEmpClick();
    void Sair1Click();

    // Opens a screen by form name, modally, and frees it; the modal result.
    int abreTela(const QString &nome);

    // Texts of the status bar panels.
    QString textoPainel(int painel) const;
    void setTextoPainel(int painel, const QString &texto);

    // The skin: the main form's style sheet (menus, toolbar, status bar). Screens that
    // must not be skinned switch it off while they show.
    void setSkinAtivo(bool ativo);
    bool skinAtivo() const { return m_skin; }

    // True once the run was ended (failed login, a restricted profile's screen closed).
    bool execucaoEncerrada() const { return m_encerrada; }

    // The program file whose presence shows the version panel (the running program by
    // default).
    void setArquivoPrograma(const QString &arquivo) { m_arquivoPrograma = arquivo; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montaMenus();
    void montaBarra();
    void montaPaginaInicial();
    QAction *entrada(QMenu *menu, const QString &nome, const QString &caption, const QString &tela);
    QAction *entrada(QMenu *menu, const QString &nome, const QString &caption, void (TFR_Menu::*handler)());
    QToolButton *botao(const QString &nome, const QString &caption, const QString &icone);
    void abrePopup(QMenu *popup, QToolButton *botao);
    void encerraExecucao();
    void carregaFuncionarios();
    void preparaCalculo();
    void previewCesta(const QString &tela, const QString &titulo, const QString &ordem);

    bool m_shown = false;
    bool m_activated = false;
    bool m_logado = false;
    bool m_encerrada = false;
    bool m_fechado = false;
    bool m_skin = true;
    QString m_arquivoPrograma;
    QLabel *m_empresaInicio = nullptr;
    QLabel *m_mesInicio = nullptr;
};

extern TFR_Menu *FR_Menu;

// Registers the screens of the application shell under their form names
// (TFR_EscEmpresa, TFR_Empresa, TFR_MesProc, TFR_Usuarios, TFR_Contato, TFR_Setores,
// TFR_ParSistema, TFR_Feriados, TFR_TabPar, TFR_TabCNAE); done by the main form.
void registraTelasShell();

} // namespace zuzaz
