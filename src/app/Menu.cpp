#include "Menu.h"

#include "Auditoria.h"
#include "DireitosAcoes.h"
#include "EmpresaSessao.h"
#include "EscCliente.h"
#include "EscEmpresa.h"
#include "IconesMenu.h"
#include "ImageWin.h"
#include "PagWeb.h"
#include "MesProc.h"
#include "MesesProcessamento.h"
#include "ParSistema.h"
#include "VerPDF.h"
#include "MostraPdf.h"
#include "payroll/TravaCalculo.h"
#include "Usuarios.h"
#include "annual/screens/TelasAnnual.h"
#include "banking/screens/TelasBanking.h"
#include "data/screens/TelasData.h"
#include "employees/screens/TelasEmployees.h"
#include "esocial/screens/TelasEsocial.h"
#include "events/screens/TelasEvents.h"
#include "payroll/screens/TelasPayroll.h"
#include "reports/screens/TelasReports.h"
#include "statutory/screens/TelasStatutory.h"
#include "tools/screens/TelasTools.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDatas.h"
#include "data/RotinasSistema.h"
#include "data/Auditoria.h"
#include "data/Sessao.h"
#include "data/TraduzErro.h"
#include "esocial/ESocialDM.h"
#include "esocial/TrocaMonitor.h"
#include "payroll/FuncCalc.h"
#include "platform/system/MachineInfo.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "esocial/DMDados2.h"
#include "platform/report/Report.h"

#include <QSet>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zuzaz {

TFR_Menu *FR_Menu = nullptr;

namespace {

// The page the start page offers when the working folder holds "WEB.TXT".
const QString EnderecoPaginaWeb = QStringLiteral("https://www.gov.br/esocial/pt-br");

// The skin of the main form: menus, toolbar and status bar.
const QString EstiloSkin = QStringLiteral(R"(
QMenuBar { background: #24466e; color: #ffffff; padding: 2px; }
QMenuBar::item { background: transparent; padding: 4px 12px; }
QMenuBar::item:selected { background: #35649a; border-radius: 3px; }
QMenuBar::item:disabled { color: #8ea4bf; }
QMenu { background: #ffffff; border: 1px solid #9aaabd; padding: 3px 0px; }
QMenu::item { padding: 5px 28px 5px 22px; color: #1e2a38; }
QMenu::item:selected { background: #dce7f5; color: #10243c; }
QMenu::item:disabled { color: #a0a8b2; }
QMenu::separator { height: 1px; background: #d3d9e0; margin: 4px 10px; }
QWidget#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fc, stop:1 #e3e9f1);
                 border-bottom: 1px solid #b8c4d2; }
QWidget#Panel1 QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 3px 6px;
                             color: #1e2a38; }
QWidget#Panel1 QToolButton:hover { background: #dce7f5; border-color: #9db6d6; }
QWidget#Panel1 QToolButton:pressed { background: #c5d7ee; }
QWidget#Panel1 QToolButton:disabled { color: #a0a8b2; }
QStatusBar { background: #eef1f5; border-top: 1px solid #c5ced8; }
QStatusBar QLabel { color: #1e2a38; }
QWidget#WebBrowser1 { background: #f4f6f9; }
)");

// A screen that some entry prepares: a line edit of the screen, when it has it.
QLineEdit *campo(QDialog &tela, const char *nome)
{
    return tela.findChild<QLineEdit *>(QString::fromLatin1(nome));
}

// A dataset of a data module that may not be there yet (a later subsystem adds it).
ClientDataSet *dataSetDe(DataModule *modulo, const QString &nome)
{
    return modulo ? modulo->dataSet(nome) : nullptr;
}

// The contacts form of the "Ajudas" menu.
class TFR_Contato : public QDialog {
public:
    explicit TFR_Contato(QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("FR_Contato"));
        setWindowTitle(QStringLiteral("TOLV - Contatos"));
        auto *texto = new QLabel(
            QStringLiteral("<h3>Zuzaz - Folha de Pagamento</h3>"
                           "<p>Suporte ao usuário: abra um chamado pelo botão <b>Suporte</b> da barra "
                           "de ferramentas, informando o código do cliente e o usuário.</p>"
                           "<p>Os manuais do sistema estão no menu <b>Ajudas &gt; Manuais</b>.</p>"),
            this);
        texto->setObjectName(QStringLiteral("Label1"));
        texto->setWordWrap(true);
        auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
        fechar->setObjectName(QStringLiteral("BTFec"));
        connect(fechar, &QPushButton::clicked, this, [this] { done(mrCancel); });
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(fechar);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(texto);
        layout->addLayout(botoes);
        resize(420, 200);
    }
};

// The lock of a monthly calculation run: released when the run ends, whatever way it
// ends (the calculation screen releases it itself when it closes; then this finds it
// free already).
class TravaDaExecucao {
public:
    TravaDaExecucao(TravaCalculo &trava, int codigo)
        : m_trava(trava)
        , m_codigo(codigo)
    {
    }
    ~TravaDaExecucao()
    {
        try {
            m_trava.libera(m_codigo);
        } catch (...) {
            handleCurrentException();
        }
    }
    TravaDaExecucao(const TravaDaExecucao &) = delete;
    TravaDaExecucao &operator=(const TravaDaExecucao &) = delete;

private:
    TravaCalculo &m_trava;
    int m_codigo;
};

// Takes the calculation lock for a run of this workstation: refused (said so) while
// another run holds it; a lock left by a workstation that fell may be released here, on
// the clerk's word, when the server says its attachment is gone.
std::optional<int> tomaTravaCalculo(TravaCalculo &trava)
{
    Sessao &s = sessao();
    ClientDataSet &calc = *FuncCalc_DM->Calc_CDS;
    // 1. Somebody holds the lock (the same user at the same machine too).
    calc.close();
    calc.open();
    if (!calc.isEmpty()) {
        // The held row, with whether the workstation that took it is still attached.
        TravaDetida detida;
        detida.codigo = int(calc.fieldByName(QStringLiteral("CODIGO")).asInteger());
        detida.ip = calc.fieldByName(QStringLiteral("IPACESSO")).asString().trimmed();
        detida.codUsu = int(calc.fieldByName(QStringLiteral("CODUSU")).asInteger());
        if (const auto atual = trava.detentor(); atual && atual->codigo == detida.codigo)
            detida.conexaoAtiva = atual->conexaoAtiva;
        calc.close();
        // A workstation that fell holding it: the server says its attachment is gone, so
        // the lock may be released here; a live one never is.
        if (!liberaTravaCaida(trava, detida))
            return std::nullopt;
    }
    // 2. Take it. Another workstation that took it in the meantime wins.
    const std::optional<int> codigo = trava.toma(s.CodUsuario, IPLocal());
    if (!codigo) {
        const std::optional<TravaDetida> detentor = trava.detentor(20, 50);
        ShowMessage(detentor ? MensagemTravaDetida(*detentor) : MensagemCalculoAberto(QString(), 0));
        calc.close();
        return std::nullopt;
    }
    return codigo;
}

} // namespace

void registraTelasShell()
{
    registerScreenOnce(QStringLiteral("TFR_EscEmpresa"), [](QWidget *p) -> QDialog * { return new TFR_EscEmpresa(p); });
    registerScreenOnce(QStringLiteral("TFR_MesProc"), [](QWidget *p) -> QDialog * { return new TFR_MesProc(p); });
    registerScreenOnce(QStringLiteral("TFR_Usuarios"), [](QWidget *p) -> QDialog * { return new TFR_Usuarios(p); });
    registerScreenOnce(QStringLiteral("TFR_Contato"), [](QWidget *p) -> QDialog * { return new TFR_Contato(p); });
    registerScreenOnce(QStringLiteral("TFR_ParSistema"), [](QWidget *p) -> QDialog * { return new TFR_ParSistema(p); });
    registerScreenOnce(QStringLiteral("TFR_VerPDF"), [](QWidget *p) -> QDialog * { return new TFR_VerPDF(p); });
    // The help topics; the caller sets the caption ("001-Manual de Instruções").
    registerScreenOnce(QStringLiteral("TFR_MostraPDF"), [](QWidget *p) -> QDialog * {
        return new TFR_MostraPDF(DMDados ? &DMDados->TOLV.connection() : nullptr, p);
    });
    // The viewers, for the subsystems' screens: a document with its description, a web
    // page with its title (a page of TFR_PagWeb by its name or an address), a picture
    // file chosen (an invalid answer when closed without one).
    registerActionOnce(QStringLiteral("TFR_VerPDF"), [](QWidget *caller, const QVariantMap &args) -> QVariant {
        TFR_VerPDF::mostraDocumento(args.value(QStringLiteral("documento")).toString(),
                                    args.value(QStringLiteral("descricao")).toString(), caller);
        return true;
    });
    registerActionOnce(QStringLiteral("TFR_PagWeb"), [](QWidget *caller, const QVariantMap &args) -> QVariant {
        QString endereco = args.value(QStringLiteral("endereco")).toString();
        if (endereco == QLatin1String("EnderecoBuscaCep"))
            endereco = TFR_PagWeb::EnderecoBuscaCep;
        else if (endereco == QLatin1String("EnderecoCBO"))
            endereco = TFR_PagWeb::EnderecoCBO;
        TFR_PagWeb::abrePagina(endereco, args.value(QStringLiteral("titulo")).toString(), caller);
        return true;
    });
    registerActionOnce(QStringLiteral("TImageForm"), [](QWidget *caller, const QVariantMap &) -> QVariant {
        const std::optional<QString> arquivo = TImageForm::escolheFoto(caller);
        return arquivo ? QVariant(*arquivo) : QVariant();
    });

    registraTelasData();
    registraTelasEmployees();
    registraTelasPayroll();
    registraTelasReports();
    registraTelasEvents();
    registraTelasBanking();
    registraTelasStatutory();
    registraTelasEsocial();
    registraTelasAnnual();
    registraTelasTools();
    if (!isScreenRegistered(QStringLiteral("TFR_Auditoria")))
        registraTelaAuditoria();
    declaraDireitosAcoes();

    // The e-mail commands reach the monitor through the eSocial exchange.
    if (!TFuncCalc_DM::enviaEmailMonitor)
        monitor::instalaEnvioEmail();
}

TFR_Menu::TFR_Menu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FR_Menu"));
    setWindowTitle(QStringLiteral("Zuzaz - Folha de Pagamento"));
    resize(1280, 800);

    loginHook = [](QWidget *p) { return executaLogin(p); };
    fechaSessaoHook = [] { fechaSessao(); };
    m_arquivoPrograma = QCoreApplication::applicationFilePath();

    // Every exception that reaches the message loop is shown in Portuguese.
    setErrorTranslator([](const std::exception &e) { return TraduzMensagemErro(e); });
    // The maintenance screens ask the table rights before New, Alter and Delete.
    setVerificaAcesso([](Operacao operacao, const QString &tabela, ClientDataSet *dataSet) {
        return DMdados1 ? DMdados1->VerificaAcesso(int(operacao), tabela, dataSet) : true;
    });
    registraTelasShell();

    montaMenus();
    montaBarra();
    montaPaginaInicial();
    StatusBar1 = new StatusPanels(statusBar(), {480, 150, 150, 300},
                                  {QStringLiteral("Nome da Empresa"), QStringLiteral("Mês"), QStringLiteral("Usuario"),
                                   QStringLiteral("Versão")});
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setSkinAtivo(true);
    FormCreate();
}

TFR_Menu::~TFR_Menu()
{
    if (FR_Menu == this)
        FR_Menu = nullptr;
    setDeniedScreens({});
}

// --- construction -------------------------------------------------------------------

QAction *TFR_Menu::entrada(QMenu *menu, const QString &nome, const QString &caption, const QString &tela)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(nome);
    a->setProperty("tela", tela);
    // A screen not built yet is named after the entry the clerk clicked.
    if (screenCaption(tela).isEmpty())
        setScreenCaption(tela, caption);
    connect(a, &QAction::triggered, this, [this, tela] { guarded([&] { abreTela(tela); }); });
    return a;
}

QAction *TFR_Menu::entrada(QMenu *menu, const QString &nome, const QString &caption, void (TFR_Menu::*handler)())
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    return a;
}

void TFR_Menu::montaMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto topo = [this](const QString &nome, const QString &caption) {
        QMenu *m = MainMenu1->addMenu(caption);
        m->setObjectName(nome);
        m->menuAction()->setObjectName(nome + QStringLiteral("Item"));
        return m;
    };
    const auto S = [](const char *s) { return QString::fromUtf8(s); };

    Arquivos1 = topo(QStringLiteral("Arquivos1"), S("&Arquivos"));
    Empresa1 = entrada(Arquivos1, S("Empresa1"), S("&Empresa"), S("TFR_Empresa"));
    Setores1 = entrada(Arquivos1, S("Setores1"), S("&Setores"), S("TFR_Setores"));
    CargosSalarios1 = entrada(Arquivos1, S("CargosSalarios1"), S("Cargos/Salários"), S("TFR_CargosSal"));
    Funcionarios1 = entrada(Arquivos1, S("Funcionarios1"), S("Funcionários"), &TFR_Menu::FuncionariosClick);
    Funcionarios1->setProperty("tela", S("TFR_Funcionarios"));
    if (screenCaption(S("TFR_Funcionarios")).isEmpty())
        setScreenCaption(S("TFR_Funcionarios"), Funcionarios1->text());
    Sindicatos1 = entrada(Arquivos1, S("Sindicatos1"), S("Sindicatos"), &TFR_Menu::Sindicatos1Click);
    PlanodeSaude1 = entrada(Arquivos1, S("PlanodeSaude1"), S("Plano de Saúde"), S("TFR_PlanoSaude"));
    Terceiros1 = entrada(Arquivos1, S("Terceiros1"), S("Terceiros"), S("TFR_PagTec"));
    Modelosdeformularios1 =
        entrada(Arquivos1, S("Modelosdeformularios1"), S("Modelos de formulários"), S("TFR_ModFormulario"));
    CadastrodeMedicos1 = entrada(Arquivos1, S("CadastrodeMedicos1"), S("Cadastro de Médicos"), S("TFR_CadMed"));
    N1 = Arquivos1->addSeparator();
    N1->setObjectName(S("N1"));
    Usuarios1 = entrada(Arquivos1, S("Usuarios1"), S("Usuarios"), S("TFR_Usuarios"));
    Sair1 = entrada(Arquivos1, S("Sair1"), S("Sair"), &TFR_Menu::Sair1Click);

    FolhadePagamento1 = topo(QStringLiteral("FolhadePagamento1"), S("&Calculos"));
    Calcular1 = entrada(FolhadePagamento1, S("Calcular1"), S("&Zuzaz de Pagamento"), &TFR_Menu::Calcular1Click);
    Rescisoes1 = entrada(FolhadePagamento1, S("Rescisoes1"), S("&Rescisões"), S("TFR_Rescisoes"));
    DecimoTerceiro1 = entrada(FolhadePagamento1, S("DecimoTerceiro1"), S("Décimo Terceiro"), S("TFR_CalcDecimo"));

    Utilitrios3 = topo(QStringLiteral("Utilitrios3"), S("&Utilitários"));
    LiberarMes1 = entrada(Utilitrios3, S("LiberarMes1"), S("&Liberar Mês P/ Calculos"), S("TFR_ViraMes"));
    Rotinas1 = entrada(Utilitrios3, S("Rotinas1"), S("Rotinas"), S("TFR_Rotinas"));
    FecharMesProcessamento1 =
        entrada(Utilitrios3, S("FecharMesProcessamento1"), S("Fechar Mês Processamento"), S("TFR_MesProc"));
    TabelaseSocial1 = entrada(Utilitrios3, S("TabelaseSocial1"), S("Tabelas eSocial"), S("TFR_EsocialTab"));
    ParamentosSistema1 = entrada(Utilitrios3, S("ParamentosSistema1"), S("Paramentos Sistema"), S("TFR_ParSistema"));
    LancarOutrosMeses1 = entrada(Utilitrios3, S("LancarOutrosMeses1"), S("Lançar Outros Meses"), S("TFR_LibCCWeb"));
    FolhasOutrosSistemas1 =
        entrada(Utilitrios3, S("FolhasOutrosSistemas1"), S("Folhas Outros Sistemas"), S("TFR_Importa"));
    ProgramacaoFerias1 = entrada(Utilitrios3, S("ProgramacaoFerias1"), S("Programação Férias"), S("TFR_ProgFerias"));
    LancamentosZuzaz1 = entrada(Utilitrios3, S("LancamentosZuzaz1"), S("Lançamentos Zuzaz"), S("TFR_LancRde"));
    ReajusteFixos1 = entrada(Utilitrios3, S("ReajusteFixos1"), S("Reajuste de Fixos"), S("TFR_CalcFixos"));
    // Added after the original entries, so the rights kept by position stay where they were.
    ComparativoSetor1 =
        entrada(Utilitrios3, S("ComparativoSetor1"), S("Comparativo Valores Por Setor"), S("TFR_CompSetor"));
    GerirDocumentos1 = entrada(Utilitrios3, S("GerirDocumentos1"), S("Gerir Documentos"), S("TFR_GED"));

    Ajudas1 = topo(QStringLiteral("Ajudas1"), S("Ajudas"));
    Manuais1 = entrada(Ajudas1, S("Manuais1"), S("Manuais"), S("TFR_Ajudas"));
    Contatos1 = entrada(Ajudas1, S("Contatos1"), S("Contatos"), S("TFR_Contato"));

    // Reports
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(S("PopupMenu1"));
    ZuzazdePagtoMensal1 = entrada(PopupMenu1, S("ZuzazdePagtoMensal1"), S("1 - Zuzaz de Pagto Mensal"),
                                  &TFR_Menu::ZuzazdePagtoMensal1Click);
    Cadastro1 = entrada(PopupMenu1, S("Cadastro1"), S("2 - Cadastro"), S("TFR_RelCad"));
    Diversos1 = PopupMenu1->addMenu(S("9 - Diversos"));
    Diversos1->setObjectName(S("Diversos1"));
    Diversos1Item = Diversos1->menuAction();
    Diversos1Item->setObjectName(S("Diversos1Item"));
    CestaBasica1 = entrada(Diversos1, S("CestaBasica1"), S("9.01 - Cesta Básica"), &TFR_Menu::CestaBasica1Click);
    MalaDireta1 = entrada(Diversos1, S("MalaDireta1"), S("9.02 - Mala Direta"), S("TFR_MalaDireta"));
    CestaBasicaSetor1 = entrada(Diversos1, S("CestaBasicaSetor1"), S("9.03 - Cesta básica por setor"),
                                &TFR_Menu::CestaBasicaSetor1Click);
    // Entries that open their screen through a handler: the screen whose right they are, so
    // that the screen and the actions it governs are refused wherever they are asked for.
    for (const auto &[a, tela] : {std::pair{Calcular1, "TFR_CalcZuzaz"}, std::pair{ZuzazdePagtoMensal1, "TFR_RelZuzaz"},
                                  std::pair{CestaBasica1, "TFR_PrintCestaBasica"},
                                  std::pair{CestaBasicaSetor1, "TFR_PrintCestaBasicaSetor"}}) {
        a->setProperty("direitoDe", QString::fromLatin1(tela));
        if (screenCaption(QString::fromLatin1(tela)).isEmpty())
            setScreenCaption(QString::fromLatin1(tela), a->text());
    }
    SalarioContribuicao1 =
        entrada(Diversos1, S("SalarioContribuicao1"), S("9.04 - Salário Contribuição INSS"), S("TFR_SalCont"));
    ControleEmprestimos1 = entrada(Diversos1, S("ControleEmprestimos1"), S("9.05 - Controle de Emprestimos"),
                                   S("TFR_ControleEmprestimos"));

    // Tables
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(S("PopupMenu2"));
    Parametros1 = entrada(PopupMenu2, S("Parametros1"), S("Parametros"), S("TFR_TabPar"));
    Ocorrencias1 = entrada(PopupMenu2, S("Ocorrencias1"), S("Ocorrências"), S("TFR_TabOco"));
    RemuneracoesDescontos1 =
        entrada(PopupMenu2, S("RemuneracoesDescontos1"), S("Remunerações/Descontos"), S("TFR_TabRde"));
    Feriados1 = entrada(PopupMenu2, S("Feriados1"), S("Feriados"), S("TFR_Feriados"));
    Bancos1 = entrada(PopupMenu2, S("Bancos1"), S("Bancos"), S("TFR_Bancos"));
    Horario1 = entrada(PopupMenu2, S("Horario1"), S("Horário"), S("TFR_Horarios"));
    LotesPagto1 = entrada(PopupMenu2, S("LotesPagto1"), S("Lotes Pagto"), S("TFR_CadLotes"));
    ValeTransporte1 = entrada(PopupMenu2, S("ValeTransporte1"), S("Vale Transporte"), S("TFR_VTransp"));

    // Files and returns
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(S("PopupMenu3"));
    SEFIP1 = entrada(PopupMenu3, S("SEFIP1"), S("&SEFIP"), S("TFR_Sefip"));
    GRRF1 = entrada(PopupMenu3, S("GRRF1"), S("G.R.R.F."), &TFR_Menu::GRRF1Click);
    DIRFRAIS1 = entrada(PopupMenu3, S("DIRFRAIS1"), S("DIRF/RAIS"), S("TFR_DIRF"));
    CAGED1 = entrada(PopupMenu3, S("CAGED1"), S("CAGED"), S("TFR_CAGED"));
    SIGA1 = entrada(PopupMenu3, S("SIGA1"), S("SIGA"), S("TFR_Siga"));
    MANAD1 = entrada(PopupMenu3, S("MANAD1"), S("MANAD-Receita Federal"), S("TFR_Manad"));
    SeguroDesemprego1 =
        entrada(PopupMenu3, S("SeguroDesemprego1"), S("Seguro Desemprego"), &TFR_Menu::SeguroDesemprego1Click);
    IntegracaoRelogioPonto1 =
        entrada(PopupMenu3, S("IntegracaoRelogioPonto1"), S("Integração Relógio Ponto"), S("TFR_Frequencia"));
    IntegracaoRelogioPonto1->setEnabled(false);
    SIOPE1 = entrada(PopupMenu3, S("SIOPE1"), S("SIOPE-FUNDEB"), S("TFR_SIOPE"));
    eSocial1 = entrada(PopupMenu3, S("eSocial1"), S("eSocial"), S("TFR_GerarEsocial"));

    // Calculations
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(S("PopupMenu4"));
    Mensal1 = entrada(PopupMenu4, S("Mensal1"), S("Mensal"), &TFR_Menu::Mensal1Click);
    Rescisoes2 = entrada(PopupMenu4, S("Rescisoes2"), S("Rescisões"), S("TFR_Rescisoes"));
    DecimoTerceiro2 = entrada(PopupMenu4, S("DecimoTerceiro2"), S("Décimo Terceiro"), S("TFR_CalcDecimo"));
}

QToolButton *TFR_Menu::botao(const QString &nome, const QString &caption, const QString &icone)
{
    auto *b = new QToolButton(Panel1);
    b->setObjectName(nome);
    b->setText(caption);
    b->setIcon(IconeMenu(icone));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(84);
    b->setFocusPolicy(Qt::NoFocus);
    Panel1->layout()->addWidget(b);
    return b;
}

void TFR_Menu::abrePopup(QMenu *popup, QToolButton *b)
{
    // Right under the button that called it.
    popup->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void TFR_Menu::montaBarra()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAttribute(Qt::WA_StyledBackground, true);
    auto *layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    const auto S = [](const char *s) { return QString::fromUtf8(s); };

    BTEmpresa = botao(S("BTEmpresa"), S("&Empresa"), S("empresa"));
    BTSetor = botao(S("BTSetor"), S("&Setores"), S("setores"));
    BTCarg = botao(S("BTCarg"), S("&Cargos/Salários"), S("cargos"));
    BTTabelas = botao(S("BTTabelas"), S("&Tabelas"), S("tabelas"));
    BtFunc = botao(S("BtFunc"), S("&Funcionários"), S("funcionarios"));
    BtCalc = botao(S("BtCalc"), S("Calculos"), S("calculos"));
    BTMagneticos = botao(S("BTMagneticos"), S("&Magneticos"), S("magneticos"));
    BTRelatorios = botao(S("BTRelatorios"), S("&Relatórios"), S("relatorios"));
    BTEmp = botao(S("BTEmp"), S("Mudar Empressa"), S("mudarempresa"));
    BTAuditoria = botao(S("BTAuditoria"), S("Auditoria"), S("auditoria"));
    BTSuporte = botao(S("BTSuporte"), S("Suporte"), S("suporte"));
    layout->addStretch();
    BTSair = botao(S("BTSair"), S("&Sair"), S("sair"));

    auto clique = [this](QToolButton *b, auto f) {
        connect(b, &QToolButton::clicked, this, [this, f] { guarded([&] { f(); }); });
    };
    clique(BTEmpresa, [this] { abreTela(QStringLiteral("TFR_Empresa")); });
    clique(BTSetor, [this] { abreTela(QStringLiteral("TFR_Setores")); });
    clique(BTCarg, [this] { abreTela(QStringLiteral("TFR_CargosSal")); });
    clique(BTTabelas, [this] { abrePopup(PopupMenu2, BTTabelas); });
    clique(BtFunc, [this] { FuncionariosClick(); });
    clique(BtCalc, [this] { abrePopup(PopupMenu4, BtCalc); });
    clique(BTMagneticos, [this] { abrePopup(PopupMenu3, BTMagneticos); });
    clique(BTSair, [this] { Sair1Click(); });
    clique(BTRelatorios, [this] { abrePopup(PopupMenu1, BTRelatorios); });
    clique(BTEmp, [this] { BTEmpClick(); });
    clique(BTAuditoria, [this] { abreTela(QStringLiteral("TFR_Auditoria")); });
    clique(BTSuporte, [this] { abreTela(QStringLiteral("TFR_Suporte")); });
    setScreenCaption(QStringLiteral("TFR_Auditoria"), BTAuditoria->text());
    setScreenCaption(QStringLiteral("TFR_Suporte"), BTSuporte->text());
}

void TFR_Menu::montaPaginaInicial()
{
    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Panel1);

    WebBrowser1 = new QWidget(central);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAttribute(Qt::WA_StyledBackground, true);
    auto *pagina = new QVBoxLayout(WebBrowser1);
    pagina->setContentsMargins(48, 40, 48, 40);
    pagina->addStretch(2);
    auto *titulo = new QLabel(QStringLiteral("Zuzaz"), WebBrowser1);
    QFont f = titulo->font();
    f.setPointSize(30);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: #24466e;"));
    titulo->setAlignment(Qt::AlignCenter);
    auto *sub = new QLabel(QStringLiteral("Folha de Pagamento e Recursos Humanos"), WebBrowser1);
    QFont fs = sub->font();
    fs.setPointSize(13);
    sub->setFont(fs);
    sub->setStyleSheet(QStringLiteral("color: #50627a;"));
    sub->setAlignment(Qt::AlignCenter);
    m_empresaInicio = new QLabel(WebBrowser1);
    m_empresaInicio->setObjectName(QStringLiteral("LBEmpresa"));
    QFont fe = m_empresaInicio->font();
    fe.setPointSize(12);
    fe.setBold(true);
    m_empresaInicio->setFont(fe);
    m_empresaInicio->setStyleSheet(QStringLiteral("color: #1e2a38; margin-top: 28px;"));
    m_empresaInicio->setAlignment(Qt::AlignCenter);
    m_mesInicio = new QLabel(WebBrowser1);
    m_mesInicio->setObjectName(QStringLiteral("LBMes"));
    m_mesInicio->setStyleSheet(QStringLiteral("color: #50627a;"));
    m_mesInicio->setAlignment(Qt::AlignCenter);
    pagina->addWidget(titulo);
    pagina->addWidget(sub);
    pagina->addWidget(m_empresaInicio);
    pagina->addWidget(m_mesInicio);
    pagina->addStretch(3);
    v->addWidget(WebBrowser1, 1);
    setCentralWidget(central);
}

void TFR_Menu::setSkinAtivo(bool ativo)
{
    m_skin = ativo;
    setStyleSheet(ativo ? EstiloSkin : QString());
}

QString TFR_Menu::textoPainel(int painel) const
{
    return StatusBar1->text(painel);
}

void TFR_Menu::setTextoPainel(int painel, const QString &texto)
{
    StatusBar1->setText(painel, texto);
    // The start page repeats the company and the month.
    if (painel == 0 && m_empresaInicio)
        m_empresaInicio->setText(texto.section(QStringLiteral(".: "), 1).trimmed());
    if (painel == 1 && m_mesInicio)
        m_mesInicio->setText(QStringLiteral("Mês de processamento: ") + texto.section(QStringLiteral(": "), 1).trimmed());
}

// --- lifecycle ----------------------------------------------------------------------

void TFR_Menu::FormCreate()
{
    if (!QFileInfo::exists(QDir::current().filePath(QStringLiteral("WEB.TXT"))))
        return;
    auto *link = new QLabel(WebBrowser1);
    link->setObjectName(QStringLiteral("LBPaginaWeb"));
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(EnderecoPaginaWeb));
    link->setAlignment(Qt::AlignCenter);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
    static_cast<QVBoxLayout *>(WebBrowser1->layout())->insertWidget(5, link);
}

void TFR_Menu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // After the window is on screen, as the first show of the main form does.
        QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
    }
}

void TFR_Menu::FormShow()
{
    if (!loginHook || !loginHook(this)) {
        encerraExecucao();
        return;
    }
    m_logado = true;

    // Restricted profiles run their one screen, then the run ends.
    if (DMDados && DMDados->TOLV.connected()) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select ZUZAZ from USUARIOS where CODUSU = ?"), {sessao().CodUsuario});
        const QString perfil = r.rows.empty() ? sessao().PerfilUsuario : r.rows[0][0].toString().trimmed();
        QString tela;
        if (perfil == QLatin1String("T"))
            tela = QStringLiteral("TFR_PagTec");
        else if (perfil == QLatin1String("C"))
            tela = QStringLiteral("TFR_CCheque");
        else if (perfil == QLatin1String("R"))
            tela = QStringLiteral("TFR_Recadastro");
        if (!tela.isEmpty()) {
            abreTela(tela);
            encerraExecucao();
            return;
        }
    }

    AplicaDireitos();
    FormActivate();
}

void TFR_Menu::AplicaDireitos()
{
    const int usuario = sessao().CodUsuario;

    // The user's sectors, kept open for the report screens.
    ClientDataSet &setUsu = *FuncCalc_DM->SetUsu_CDS;
    setUsu.close();
    setUsu.paramByName(QStringLiteral("wcod")).setAsInteger(usuario);
    setUsu.open();

    // Main-menu entries: ITEM is the top item, SUBITEM the entry's index in it.
    ClientDataSet &modulos = *FuncCalc_DM->UsuMod_CDS;
    modulos.close();
    modulos.paramByName(QStringLiteral("wcod")).setAsInteger(usuario);
    modulos.open();
    const QList<QAction *> topo = MainMenu1->actions();
    for (modulos.first(); !modulos.eof(); modulos.next()) {
        if (modulos.fieldByName(QStringLiteral("LIBERADO")).asString().trimmed() != QLatin1String("N"))
            continue;
        const int item = int(modulos.fieldByName(QStringLiteral("ITEM")).asInteger());
        const int subitem = int(modulos.fieldByName(QStringLiteral("SUBITEM")).asInteger());
        QMenu *menu = topo.value(item) ? topo.value(item)->menu() : nullptr;
        if (QAction *a = menu ? menu->actions().value(subitem) : nullptr)
            a->setEnabled(false);
    }

    // Toolbar buttons and popup entries.
    auto negado = [&](int item, int subitem) { return HabBotoes(usuario, item, subitem) == QLatin1String("N"); };
    QToolButton *const arquivos[] = {BTEmpresa, BTSetor, BTCarg, BtFunc};
    for (int i = 0; i < 4; ++i)
        if (negado(0, i))
            arquivos[i]->setEnabled(false);
    if (negado(1, 0))
        BtCalc->setEnabled(false);
    for (int i = 0; i < 2; ++i)
        if (negado(3, i))
            PopupMenu1->actions().value(i)->setEnabled(false);
    const QList<QAction *> diversos = Diversos1->actions();
    for (int i = 0; i < 5; ++i)
        if (negado(4, i))
            diversos.value(i)->setEnabled(false);
    const QList<QAction *> magneticos = PopupMenu3->actions();
    for (int i = 0; i < 10; ++i)
        if (negado(5, i))
            magneticos.value(i)->setEnabled(false);
    if (negado(6, 0))
        for (QAction *a : PopupMenu2->actions())
            a->setEnabled(false);
    // The calculations popup repeats the "Calculos" menu: an entry denied there is
    // denied here too.
    if (!Rescisoes1->isEnabled())
        Rescisoes2->setEnabled(false);
    if (!DecimoTerceiro1->isEnabled())
        DecimoTerceiro2->setEnabled(false);
    // The audit log shows every user's changes: management and support only.
    BTAuditoria->setEnabled(PodeConsultarAuditoria(sessao().NivelUsuario));

    // A screen every entry of which is closed to the user stays closed when another
    // screen opens it ("Cadastro" of the 13th salary, DIRF, the eSocial admission page).
    QSet<QString> fechadas, abertas;
    // (An entry closed from the start, as the time-clock integration, is no right.)
    for (const QAction *a : findChildren<QAction *>()) {
        QString tela = a->property("tela").toString();
        if (tela.isEmpty())
            tela = a->property("direitoDe").toString();
        if (!tela.isEmpty() && a != IntegracaoRelogioPonto1)
            (a->isEnabled() ? abertas : fechadas).insert(tela);
    }
    for (const auto &[botao, tela] : {std::pair{BTEmpresa, "TFR_Empresa"}, std::pair{BTSetor, "TFR_Setores"},
                                      std::pair{BTCarg, "TFR_CargosSal"}, std::pair{BtFunc, "TFR_Funcionarios"}})
        (botao->isEnabled() ? abertas : fechadas).insert(QString::fromLatin1(tela));
    setDeniedScreens(QStringList((fechadas - abertas).values()));
}

QString TFR_Menu::HabBotoes(int codUsu, int item, int subitem)
{
    ClientDataSet &geral = *DMDados->CDS_Geral;
    geral.close();
    geral.setCommandText(QStringLiteral(
        "select liberado from SISTEMA_MODULOS where codusu = :wusu and item = :witem and subitem = :wsub"));
    geral.paramByName(QStringLiteral("wusu")).setAsInteger(codUsu);
    geral.paramByName(QStringLiteral("witem")).setAsInteger(item);
    geral.paramByName(QStringLiteral("wsub")).setAsInteger(subitem);
    geral.open();
    const QString liberado =
        geral.isEmpty() ? QString() : geral.fieldByName(QStringLiteral("LIBERADO")).asString().trimmed();
    geral.close();
    return liberado;
}

void TFR_Menu::FormActivate()
{
    // The company and month are set by the first activation only; later activations
    // (after every modal screen) keep what the company chooser set.
    if (m_activated)
        return;
    m_activated = true;

    ClientDataSet &empresa = *DMDados->CDS_Empresa;
    empresa.close();
    empresa.open();
    if (empresa.isEmpty()) {
        BTEmp->setVisible(false);
        return;
    }
    Sessao &s = sessao();
    s.CodEmpresa = int(empresa.fieldByName(QStringLiteral("CODIGO")).asInteger());
    s.MesAno = empresa.fieldByName(QStringLiteral("MESPROC")).asString().trimmed();
    s.MesAnterior = mesAnteriorDe(s.MesAno);
    DefEmpresa();
    if (empresa.recordCount() == 1)
        BTEmp->setVisible(false);
    else
        abreTela(QStringLiteral("TFR_EscEmpresa"));
}

void TFR_Menu::DefEmpresa()
{
    ClientDataSet &empresa = *DMDados->CDS_Empresa;
    if (!empresa.active() || empresa.isEmpty())
        return;
    const qlonglong codigo = empresa.fieldByName(QStringLiteral("CODIGO")).asInteger();
    const QString mesProc = empresa.fieldByName(QStringLiteral("MESPROC")).asString().trimmed();
    setTextoPainel(0, TextoEmpresaAtiva(codigo, empresa.fieldByName(QStringLiteral("RSOCIAL")).asString()));
    setTextoPainel(1, TextoMesInicio(mesProc));
    setTextoPainel(2, QStringLiteral(" Usuário..: ") + sessao().NomeUsuario);
    if (!m_arquivoPrograma.isEmpty() && QFileInfo::exists(m_arquivoPrograma)) {
        const QString versao = machine::executableVersion();
        setTextoPainel(3, QStringLiteral("  Versão.: ") + (versao.isEmpty() ? QStringLiteral("1.0.0") : versao));
    }
    Sessao &s = sessao();
    s.CodEmpresa = int(codigo);
    s.NumTabSalarios = int(empresa.fieldByName(QStringLiteral("TABSALARIOS")).asInteger());
    s.NumTabParametros = int(empresa.fieldByName(QStringLiteral("TABPARAMETROS")).asInteger());
    s.MesAno = mesProc;
    s.DataHoje = QDate::currentDate();
    DMDados->CDS_Parametros->close();
    s.SalarioMinimo = SalarioMinimoDaTabela(*DMDados, s.NumTabParametros);
}

void TFR_Menu::closeEvent(QCloseEvent *event)
{
    guarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

void TFR_Menu::FormClose()
{
    if (m_fechado)
        return;
    m_fechado = true;
    if (m_logado) {
        if (fechaSessaoHook)
            fechaSessaoHook();
    } else if (DMDados) {
        DMDados->closeAll();
        DMDados->TOLV.disconnect();
    }
}

void TFR_Menu::encerraExecucao()
{
    m_encerrada = true;
    close();
}

void TFR_Menu::Sair1Click()
{
    close();
}

// --- entries ------------------------------------------------------------------------

int TFR_Menu::abreTela(const QString &nome)
{
    // The 13th-salary run writes the month's items as the monthly calculation does: one
    // workstation at a time, under the same lock, released when its screen closes.
    if (nome == QLatin1String("TFR_CalcDecimo")) {
        TravaCalculo trava(DMDados->TOLV.connection());
        const std::optional<int> codigo = tomaTravaCalculo(trava);
        if (!codigo)
            return mrCancel;
        TravaDaExecucao execucao(trava, *codigo);
        return openScreen(nome, this);
    }
    return openScreen(nome, this);
}

void TFR_Menu::carregaFuncionarios()
{
    ClientDataSet &funcionarios = *DMDados->CDS_Funcionarios;
    funcionarios.close();
    funcionarios.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"));
    funcionarios.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    funcionarios.open();
}

void TFR_Menu::preparaCalculo()
{
    const Sessao &s = sessao();
    ClientDataSet &sindicatos = *DMDados->CDS_Sindicatos;
    if (!sindicatos.active())
        sindicatos.open();
    sindicatos.setIndexFieldNames(QStringLiteral("CNPJ"));

    ClientDataSet &folMes = *DMDados->CDS_FolMes;
    folMes.close();
    folMes.paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    folMes.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    folMes.open();
    folMes.setFiltered(false);
    folMes.setIndexFieldNames(QStringLiteral("MATFUN"));

    carregaFuncionarios();
}

void TFR_Menu::FuncionariosClick()
{
    Sessao &s = sessao();
    s.AbertoDoCalculo = QStringLiteral("N");
    if (ClientDataSet *parSis = dataSetDe(FuncCalc_DM, QStringLiteral("ParSis_CDS")); parSis && !parSis->active())
        parSis->open();
    carregaFuncionarios();
    abreTela(QStringLiteral("TFR_Funcionarios"));

    DMDados->CDS_Sindicatos->close();
    ClientDataSet &secretarias = *DMDados->CDS_Secretarias;
    secretarias.close();
    secretarias.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    secretarias.open();
    // Every sector of every company selected for printing again, as the reports expect.
    DMDados->TOLV.connection().execute(QStringLiteral("update setores set setores.imprim=0"));
    ClientDataSet &setores = *DMDados->CDS_Setores;
    setores.close();
    setores.setCommandText(QStringLiteral("SELECT * FROM SETORES WHERE EMPRESA= :WEMP"));
    setores.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    setores.open();
    secretarias.close();
    secretarias.open();
}

void TFR_Menu::Calcular1Click()
{
    preparaCalculo();
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select first 1 MATFUN from FOLMES where MESANO = ? and EMPRESA = ?"),
        {sessao().MesAno, sessao().CodEmpresa});
    if (r.rows.empty()) {
        const int resultado = abreTela(QStringLiteral("TFR_CntAfastamentos"));
        if (resultado == mrCancel)
            return;
    }
    abreTela(QStringLiteral("TFR_CalcZuzaz"));
}

void TFR_Menu::Mensal1Click()
{
    Sessao &s = sessao();
    ClientDataSet &calc = *FuncCalc_DM->Calc_CDS;
    TravaCalculo trava(DMDados->TOLV.connection());

    const std::optional<int> codigo = tomaTravaCalculo(trava);
    if (!codigo)
        return;
    TravaDaExecucao execucao(trava, *codigo);
    calc.close();
    calc.open();
    calc.locate(QStringLiteral("CODIGO"), {*codigo});

    // 3-4. Exactly one open processing month.
    const MesEmProcessamento mes = MesEmProcessamentoUnico(DMDados->TOLV.connection());
    if (!mes.ok()) {
        ShowMessage(mes.erro);
        return;
    }
    s.MesAno = mes.mesAno;
    s.MesAnterior = mesAnteriorDe(s.MesAno);

    // 5-8.
    ClientDataSet &sindicatos = *DMDados->CDS_Sindicatos;
    sindicatos.close();
    sindicatos.open();
    sindicatos.setIndexFieldNames(QStringLiteral("CNPJ"));
    // Only this company's sectors: another workstation may be calculating another company.
    DMDados->TOLV.connection().execute(QStringLiteral("UPDATE SETORES SET SETORES.IMPRIM=0 WHERE EMPRESA = ?"),
                                       {s.CodEmpresa});
    ClientDataSet &setUsu = *FuncCalc_DM->SetUsu_CDS;
    if (setUsu.active()) {
        setUsu.refresh();
    } else {
        setUsu.paramByName(QStringLiteral("wcod")).setAsInteger(s.CodUsuario);
        setUsu.open();
    }
    preparaCalculo();

    // 9.
    if (DMDados->CDS_Funcionarios->isEmpty()) {
        ShowMessage(QStringLiteral("Nenhum funcionário cadastrado"));
        return;
    }
    abreTela(QStringLiteral("TFR_CalcZuzaz"));
}

void TFR_Menu::ZuzazdePagtoMensal1Click()
{
    if (ClientDataSet *zuzaz = dataSetDe(DMRelat, QStringLiteral("CDS_Zuzaz"))) {
        const Sessao &s = sessao();
        zuzaz->close();
        zuzaz->paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
        zuzaz->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        zuzaz->paramByName(QStringLiteral("wusu")).setAsInteger(s.CodUsuario);
        zuzaz->paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
        zuzaz->open();
    }
    abreTela(QStringLiteral("TFR_RelZuzaz"));
}

void TFR_Menu::previewCesta(const QString &tela, const QString &titulo, const QString &ordem)
{
    if (ClientDataSet *cesta = dataSetDe(DMRelat, QStringLiteral("CDS_Cesta"))) {
        cesta->close();
        cesta->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
        cesta->open();
        cesta->setIndexFieldNames(ordem);
    }
    const QString mesAno = sessao().MesAno;
    const QString texto = titulo + NomeMes(mesAno.left(2).toInt() - 1) + QLatin1Char('/') + mesAno.mid(2, 4);
    if (isActionRegistered(tela)) {
        runAction(tela, this, {{QStringLiteral("titulo"), texto}});
        return;
    }
    openScreen(tela, this, [&](QDialog &d) {
        d.setProperty("titulo", texto);
        if (auto *label = d.findChild<QLabel *>(QStringLiteral("RLLabel1")))
            label->setText(texto);
    });
}

void TFR_Menu::CestaBasica1Click()
{
    previewCesta(QStringLiteral("TFR_PrintCestaBasica"), QStringLiteral("Relatório cesta básica no mês..: "),
                 QStringLiteral("NOME"));
}

void TFR_Menu::CestaBasicaSetor1Click()
{
    previewCesta(QStringLiteral("TFR_PrintCestaBasicaSetor"),
                 QStringLiteral("Relatório cesta básica por setor no mês..: "), QStringLiteral("SETOR;NOME"));
}

void TFR_Menu::GRRF1Click()
{
    openScreen(QStringLiteral("TFR_GRRF"), this, [](QDialog &d) {
        if (QLineEdit *pasta = campo(d, "Pasta"))
            pasta->setText(paths::localPath(QStringLiteral("C:\\VELMO\\ZUZAZ\\GRRF")));
        if (QLineEdit *arquivo = campo(d, "Arquivo")) {
            arquivo->setText(QStringLiteral("GRRF.RE"));
            arquivo->setEnabled(false);
        }
        for (const char *nome : {"DTRec", "DateTimePicker1"})
            if (auto *w = d.findChild<QWidget *>(QString::fromLatin1(nome)))
                w->setVisible(true);
    });
}

void TFR_Menu::SeguroDesemprego1Click()
{
    openScreen(QStringLiteral("TFR_GRRF"), this, [](QDialog &d) {
        // The same list of dismissed workers, opened for the unemployment-insurance requests.
        d.setWindowTitle(QStringLiteral("Gerar Arquivo Seguro Desemprego"));
        if (QLineEdit *pasta = campo(d, "Pasta"))
            pasta->setText(paths::localPath(QStringLiteral("C:\\VELMO\\ZUZAZ\\SD\\")));
        if (QLineEdit *arquivo = campo(d, "Arquivo"))
            arquivo->setText(QStringLiteral("SEGDES_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    });
}

void TFR_Menu::Sindicatos1Click()
{
    abreTela(QStringLiteral("TFR_Sindicatos"));
    DMDados->CDS_Sindicatos->close();
}

void TFR_Menu::BTEmpClick()
{
    abreTela(QStringLiteral("TFR_EscEmpresa"));
}

} // namespace zuzaz
