#include "ShellFixture.h"
#include "app/DemoClient.h"
#include "app/DireitosAcoes.h"
#include "app/EscCliente.h"
#include "app/Menu.h"
#include "data/TraduzErro.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ActionRights.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/DireitosUsuario.h"
#include "data/Auditoria.h"

using namespace zuzaz;

namespace {

// The form name of a screen shown modally: the placeholder's name, or "T" + the form's
// object name for a screen that exists ("FR_Usuarios" -> "TFR_Usuarios").
QString nomeDaTela(QObject *form)
{
    if (auto *p = qobject_cast<PlaceholderScreen *>(form))
        return p->screenName();
    return form ? QStringLiteral("T") + form->objectName() : QString();
}

class MainForm : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_Menu> menu;
    int sessoesFechadas = 0;
    QStringList telas;    // every screen shown modally, by form name
    QStringList textos;   // and what a placeholder among them said

    void SetUp() override
    {
        ShellFixture::SetUp();
        menu = std::make_unique<TFR_Menu>();
        menu->loginHook = [](QWidget *) { return true; };
        menu->fechaSessaoHook = [this] { ++sessoesFechadas; };
    }
    void TearDown() override
    {
        menu.reset();
        ShellFixture::TearDown();
    }

    // Every modal screen answers as cancelled and is recorded.
    void registraTelas(int quantas = 8)
    {
        for (int i = 0; i < quantas; ++i)
            prompter->answerModal([this](QObject *form) {
                telas << nomeDaTela(form);
                auto *p = qobject_cast<PlaceholderScreen *>(form);
                textos << (p ? p->windowTitle() + QLatin1Char('|') + p->Label1->text() : QString());
                return int(mrCancel);
            });
    }

    void empresa(int codigo, const QString &nome, const QString &mes, int tabParametros = 1)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC, TABSALARIOS, TABPARAMETROS) "
                            "VALUES (?, ?, ?, 1, ?)"),
             {codigo, nome, mes, tabParametros});
    }
    // A statutory parameter table with its minimum wage (the other columns zero).
    void parametros(int numero, int salMin)
    {
        exec(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, SALMIN, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, "
                            "FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                            "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {numero, salMin});
    }
    void direito(int usuario, int item, int subitem, const QString &liberado)
    {
        exec(QStringLiteral("INSERT INTO SISTEMA_MODULOS (CODUSU, DESCRICAO, LIBERADO, ITEM, SUBITEM) "
                            "VALUES (?, 'x', ?, ?, ?)"),
             {usuario, liberado, item, subitem});
    }

    // Entries and buttons of the main form that are disabled now.
    QSet<QString> desabilitados() const
    {
        QSet<QString> s;
        QList<QMenu *> menus{menu->Arquivos1, menu->FolhadePagamento1, menu->Utilitrios3, menu->Ajudas1,
                             menu->PopupMenu1, menu->Diversos1, menu->PopupMenu2, menu->PopupMenu3,
                             menu->PopupMenu4};
        for (QMenu *m : menus)
            for (QAction *a : m->actions())
                if (!a->isSeparator() && !a->isEnabled())
                    s << a->objectName();
        for (QToolButton *b : menu->Panel1->findChildren<QToolButton *>())
            if (!b->isEnabled())
                s << b->objectName();
        return s;
    }
};

TEST_F(MainForm, MenuRightsDisableEntriesButtonsAndPopupsAsTheirItemSays)
{
    const struct {
        const char *name;
        int item, subitem;
        QSet<QString> desabilita;
    } cases[] = {
        {"employees: the menu entry and its button", 0, 3, {"Funcionarios1", "BtFunc"}},
        {"company: the menu entry and its button", 0, 0, {"Empresa1", "BTEmpresa"}},
        {"index 10 counts the separator: users", 0, 10, {"Usuarios1"}},
        {"main-menu calculation and the calculations button", 1, 0, {"Calcular1", "BtCalc"}},
        {"utilities entry 2", 2, 2, {"FecharMesProcessamento1"}},
        {"report popup entry only, never the main menu", 3, 0, {"ZuzazdePagtoMensal1"}},
        {"one entry of the miscellaneous submenu", 4, 1, {"MalaDireta1"}},
        {"one entry of the returns popup", 5, 2, {"DIRFRAIS1"}},
        {"the whole tables popup follows one right", 6, 0,
         {"Parametros1", "Ocorrencias1", "RemuneracoesDescontos1", "Feriados1", "Bancos1", "Horario1",
          "LotesPagto1", "ValeTransporte1"}},
        {"a calculations entry and its twin of the calculations popup", 1, 1, {"Rescisoes1", "Rescisoes2"}},
        {"the thirteenth salary in both places", 1, 2, {"DecimoTerceiro1", "DecimoTerceiro2"}},
        {"a subitem the menu does not have", 0, 40, {}},
    };
    const QSet<QString> antes = desabilitados();
    EXPECT_EQ(antes, QSet<QString>{QStringLiteral("IntegracaoRelogioPonto1")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM SISTEMA_MODULOS"));
        menu = std::make_unique<TFR_Menu>();
        direito(1, c.item, c.subitem, QStringLiteral("N"));
        // Released rows and another user's denials change nothing.
        direito(1, 0, 1, QStringLiteral("S"));
        direito(2, 0, 2, QStringLiteral("N"));
        direito(2, 6, 0, QStringLiteral("N"));
        menu->AplicaDireitos();
        EXPECT_EQ(desabilitados() - antes, c.desabilita);
    }
}

// A level-0 user created on the users screen: his menu and toolbar keep the users
// screen, the maintenance console, the system parameters and the audit log closed.
TEST_F(MainForm, ALevelZeroUserFindsTheSensitiveEntriesClosed)
{
    logaUsuario(7, QStringLiteral("AUXILIAR"), 0);
    EXPECT_EQ(FechaMenusNovoUsuario(dados->TOLV.connection(), 7), 3);
    menu->AplicaDireitos();
    const QSet<QString> fechados = desabilitados();
    for (const char *nome : {"Usuarios1", "Rotinas1", "ParamentosSistema1", "BTAuditoria"})
        EXPECT_TRUE(fechados.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_FALSE(fechados.contains(QStringLiteral("Funcionarios1")));
    EXPECT_FALSE(fechados.contains(QStringLiteral("BTSuporte")));
    // Reached another way, the viewer refuses to list the log.
    for (const auto &[nivel, pode] : {std::pair{0, false}, std::pair{1, false}, std::pair{8, true}, std::pair{9, true}})
        EXPECT_EQ(PodeConsultarAuditoria(nivel), pode) << nivel;
}

// A screen the user's rights close in the menu stays closed when another screen opens it
// (the 13th salary's "Cadastro", DIRF, the eSocial admission page open the employee record).
TEST_F(MainForm, AScreenTheMenuClosesIsRefusedFromAnotherScreen)
{
    direito(1, 0, 3, QStringLiteral("N"));   // Funcionários
    direito(1, 0, 10, QStringLiteral("N"));  // Usuarios
    menu->AplicaDireitos();
    EXPECT_TRUE(isScreenDenied(QStringLiteral("TFR_Funcionarios")));
    EXPECT_TRUE(isScreenDenied(QStringLiteral("tfr_usuarios")));
    EXPECT_FALSE(isScreenDenied(QStringLiteral("TFR_CargosSal")));
    EXPECT_FALSE(isScreenDenied(QStringLiteral("TFR_Frequencia"))) << "closed from the start, not by a right";
    prompter->clear();
    bool preparada = false;
    EXPECT_EQ(openScreen(QStringLiteral("TFR_Funcionarios"), nullptr, [&](QDialog &) { preparada = true; }), 2);
    EXPECT_FALSE(preparada) << "the screen is never made";
    EXPECT_EQ(prompter->messages(),
              QStringList{QString::fromUtf8("Seu usuário não tem acesso a \"Funcionários\". Peça a liberação a quem "
                                            "administra os usuários.")});
    // An action of that name, asked by any screen, is refused the same way and never runs.
    bool rodou = false;
    registerAction(QStringLiteral("TFR_Funcionarios"), [&](QWidget *, const QVariantMap &) -> QVariant {
        rodou = true;
        return 1;
    });
    prompter->clear();
    EXPECT_FALSE(runAction(QStringLiteral("tfr_funcionarios")).isValid());
    EXPECT_FALSE(rodou);
    EXPECT_EQ(prompter->messages().size(), 1);
    unregisterAction(QStringLiteral("TFR_Funcionarios"));

    // The next user's rights replace the list; closing the menu empties it.
    exec(QStringLiteral("DELETE FROM SISTEMA_MODULOS"));
    menu = std::make_unique<TFR_Menu>();
    menu->AplicaDireitos();
    EXPECT_FALSE(isScreenDenied(QStringLiteral("TFR_Funcionarios")));
    direito(1, 0, 3, QStringLiteral("N"));
    menu->AplicaDireitos();
    menu.reset();
    EXPECT_FALSE(isScreenDenied(QStringLiteral("TFR_Funcionarios")));
    menu = std::make_unique<TFR_Menu>();
}

// Every named action a subsystem registers declares the menu rights that govern it, so a
// new printout cannot slip past the rights by a name of its own.
TEST_F(MainForm, EveryNamedActionDeclaresTheRightThatGovernsIt)
{
    const QStringList acoes = registeredActions();
    EXPECT_GT(acoes.size(), 40);
    for (const QString &acao : acoes)
        EXPECT_TRUE(hasActionRights(acao)) << acao.toStdString();
    // And every screen a rule names is one the menu governs (or the one screen of a profile).
    QSet<QString> governadas;
    for (const QAction *a : menu->findChildren<QAction *>())
        for (const char *p : {"tela", "direitoDe"})
            if (const QString t = a->property(p).toString(); !t.isEmpty())
                governadas << t.toUpper();
    for (const DireitoAcao &d : direitosAcoes())
        for (const QString &t : d.telas)
            EXPECT_TRUE(governadas.contains(t.toUpper()) || t == QLatin1String("TFR_CCheque"))
                << d.acao << " " << t.toStdString();
}

// A restricted user asking a named action of each kind, from whatever screen: refused in
// Portuguese naming the menu entry that governs it, and never run; an action several
// entries lead to runs while one of them is open to him; the viewers are open to all.
TEST_F(MainForm, ANamedActionIsRefusedByTheMenuRightThatGovernsIt)
{
    using Direito = std::pair<int, int>;
    const struct {
        const char *tipo;
        const char *acao;
        std::vector<Direito> negados;
        const char *recusa;  // the entry named, or null when it runs
    } casos[] = {
        {"a printout of the employee record", "TFR_PrintFicha", {{0, 3}}, "Funcionários"},
        {"a document of a termination", "TFR_PrintRescisao", {{1, 1}}, "Rescisões"},
        {"a termination's bank file", "RescisoesGeraArqBanco", {{1, 1}}, "Rescisões"},
        {"a check of the monthly calculation", "TFR_PrintPrevia", {{1, 0}}, "Zuzaz de Pagamento"},
        {"a check of both calculations, both closed", "TFR_PrintPreviaAlfa", {{1, 0}, {1, 2}}, "Zuzaz de Pagamento"},
        {"a check of both calculations, the 13th open", "TFR_PrintPreviaAlfa", {{1, 0}}, nullptr},
        {"a printout of the report centre", "TFR_PrintINSSDif", {{3, 0}}, "Zuzaz de Pagto Mensal"},
        {"a printout of the report centre, other entries closed", "ImprimeContribuicao", {{1, 0}, {0, 3}}, nullptr},
        {"a check of the maintenance console", "TFR_PrintCC_Compara", {{2, 1}}, "Rotinas"},
        {"a list of the sectors", "TFR_PrintSetores", {{0, 1}}, "Setores"},
        {"a list that is a menu entry opened by a handler", "TFR_PrintCestaBasica", {{4, 0}}, "Cesta Básica"},
        {"a printout of a statutory file", "TFR_PrintSigaPadrao", {{5, 4}}, "SIGA"},
        {"the averages, reached from employees and terminations", "TFR_CalcMedias", {{0, 3}}, nullptr},
        {"the averages, both closed", "TFR_CalcMedias", {{0, 3}, {1, 1}}, "Funcionários"},
        {"a viewer, everything above closed", "TFR_VerPDF", {{0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {3, 0}}, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        exec(QStringLiteral("DELETE FROM SISTEMA_MODULOS"));
        menu = std::make_unique<TFR_Menu>();
        for (const auto &[item, subitem] : c.negados)
            direito(1, item, subitem, QStringLiteral("N"));
        menu->AplicaDireitos();
        const QString acao = QString::fromLatin1(c.acao);
        ASSERT_TRUE(isActionRegistered(acao));
        // The real action stands in for a stub that records it ran.
        int rodou = 0;
        registerAction(acao, [&](QWidget *, const QVariantMap &) -> QVariant { return ++rodou; });
        prompter->clear();
        const QVariant r = runAction(acao, menu.get(), {{QStringLiteral("MATFUN"), 1}});
        if (c.recusa) {
            EXPECT_FALSE(r.isValid());
            EXPECT_EQ(rodou, 0);
            EXPECT_EQ(prompter->messages(),
                      QStringList{QStringLiteral("Seu usuário não tem acesso a \"%1\". Peça a liberação a quem "
                                                 "administra os usuários.")
                                      .arg(QString::fromUtf8(c.recusa))});
        } else {
            EXPECT_EQ(r.toInt(), 1);
            EXPECT_EQ(rodou, 1);
            EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
        }
        unregisterAction(acao);
    }
}

TEST_F(MainForm, HabBotoesReadsTheUsersRowOrNothing)
{
    direito(4, 5, 9, QStringLiteral("N"));
    direito(4, 5, 8, QStringLiteral("S"));
    EXPECT_EQ(menu->HabBotoes(4, 5, 9), QStringLiteral("N"));
    EXPECT_EQ(menu->HabBotoes(4, 5, 8), QStringLiteral("S"));
    EXPECT_EQ(menu->HabBotoes(4, 5, 7), QString());
    EXPECT_EQ(menu->HabBotoes(1, 5, 9), QString());
}

TEST_F(MainForm, FirstShowAppliesRightsAndSetsTheCompanyAndMonth)
{
    parametros(1, 1518);
    empresa(1, QStringLiteral("MUNICIPIO DE VALE DO RIO CLARO"), QStringLiteral("012027"));
    direito(1, 0, 3, QStringLiteral("N"));
    menu->FormShow();

    const Sessao &s = sessao();
    EXPECT_EQ(s.CodEmpresa, 1);
    EXPECT_EQ(s.MesAno, QStringLiteral("012027"));
    EXPECT_EQ(s.MesAnterior, QStringLiteral("122026"));  // January: December of the year before
    EXPECT_EQ(s.NumTabParametros, 1);
    EXPECT_EQ(s.SalarioMinimo, Currency::fromInt(1518));
    EXPECT_EQ(s.DataHoje, QDate::currentDate());
    EXPECT_FALSE(menu->Funcionarios1->isEnabled());
    EXPECT_TRUE(FuncCalc_DM->SetUsu_CDS->active());
    EXPECT_FALSE(menu->BTEmp->isVisibleTo(menu.get()));  // one company: no "Mudar Empressa"
    EXPECT_TRUE(prompter->modalForms().isEmpty());       // and no chooser

    EXPECT_EQ(menu->textoPainel(0), QStringLiteral("   Empresa Ativa.: 001-MUNICIPIO DE VALE DO RIO CLARO"));
    EXPECT_EQ(menu->textoPainel(1), QStringLiteral(" Mês..: 01/2027"));
    EXPECT_EQ(menu->textoPainel(2), QStringLiteral(" Usuário..: SUPORTE"));
    EXPECT_TRUE(menu->textoPainel(3).startsWith(QStringLiteral("  Versão.: ")));
    EXPECT_FALSE(menu->execucaoEncerrada());
}

TEST_F(MainForm, PreviousMonthRule)
{
    const struct {
        const char *mes, *anterior;
    } cases[] = {{"012027", "122026"}, {"112026", "102026"}, {"102026", "092026"}, {"022026", "012026"},
                 {"132026", "122026"}};
    for (const auto &c : cases)
        EXPECT_EQ(mesAnteriorDe(QString::fromLatin1(c.mes)), QString::fromLatin1(c.anterior)) << c.mes;
}

TEST_F(MainForm, StatusBarStartsWithItsFourPanelsAndKeepsVersionWithoutTheProgramFile)
{
    const QList<int> larguras{480, 150, 150, 300};
    const QStringList textos{QStringLiteral("Nome da Empresa"), QStringLiteral("Mês"), QStringLiteral("Usuario"),
                             QStringLiteral("Versão")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->StatusBar1->panel(i)->width(), larguras[i]);
        EXPECT_EQ(menu->textoPainel(i), textos[i]);
    }
    empresa(1, QStringLiteral("MUNICIPIO"), QStringLiteral("112026"));
    menu->setArquivoPrograma(QStringLiteral("/nao/existe/ZUZAZ.EXE"));
    menu->FormShow();
    EXPECT_EQ(menu->textoPainel(1), QStringLiteral(" Mês..: 11/2026"));
    EXPECT_EQ(menu->textoPainel(3), QStringLiteral("Versão"));
}

TEST_F(MainForm, LaterActivationsKeepTheCompanyTheChooserSet)
{
    empresa(1, QStringLiteral("MUNICIPIO"), QStringLiteral("112026"));
    empresa(2, QStringLiteral("CAMARA"), QStringLiteral("102026"));
    registraTelas(1);
    menu->FormShow();
    EXPECT_EQ(telas, QStringList{QStringLiteral("TFR_EscEmpresa")});  // two companies: the chooser
    EXPECT_TRUE(menu->BTEmp->isVisibleTo(menu.get()));

    sessao().CodEmpresa = 2;  // what the chooser did
    sessao().MesAno = QStringLiteral("102026");
    menu->FormActivate();     // after a modal screen closed
    EXPECT_EQ(sessao().CodEmpresa, 2);
    EXPECT_EQ(sessao().MesAno, QStringLiteral("102026"));
}

TEST_F(MainForm, RestrictedProfilesRunTheirScreenAndEndTheRun)
{
    const struct {
        const char *perfil, *tela;
    } cases[] = {{"T", "TFR_PagTec"}, {"C", "TFR_CCheque"}, {"R", "TFR_Recadastro"}};
    empresa(1, QStringLiteral("MUNICIPIO"), QStringLiteral("112026"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.perfil);
        exec(QStringLiteral("UPDATE USUARIOS SET ZUZAZ = ? WHERE CODUSU = 1"), {QString::fromLatin1(c.perfil)});
        menu = std::make_unique<TFR_Menu>();
        menu->loginHook = [](QWidget *) { return true; };
        sessoesFechadas = 0;
        menu->fechaSessaoHook = [this] { ++sessoesFechadas; };
        telas.clear();
        registraTelas(1);
        menu->FormShow();
        EXPECT_EQ(telas, QStringList{QString::fromLatin1(c.tela)});
        EXPECT_TRUE(menu->execucaoEncerrada());
        EXPECT_EQ(sessoesFechadas, 1);  // the main form's close ended the session record
        EXPECT_FALSE(FuncCalc_DM->UsuMod_CDS->active());  // no rights, no company
        FuncCalc_DM->UsuMod_CDS->close();
    }
}

TEST_F(MainForm, TheParameterEntryOpensTheParameterTablesScreen)
{
    QString titulo;
    bool indisponivel = true;
    prompter->answerModal([&](QObject *form) {
        indisponivel = qobject_cast<PlaceholderScreen *>(form) != nullptr;
        titulo = qobject_cast<QWidget *>(form)->windowTitle();
        return int(mrCancel);
    });
    menu->Parametros1->trigger();
    EXPECT_FALSE(indisponivel);
    EXPECT_EQ(titulo, QStringLiteral("TOLV - Tabela de Parametros"));
    // the company registry's CNAE look-up is there by its form name as well
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_TabCNAE")));
    EXPECT_TRUE(isScreenRegistered(QStringLiteral("TFR_DIRF")));
}

TEST_F(MainForm, TheDirfRaisEntryOpensTheAnnualReturnsScreen)
{
    QString titulo;
    bool indisponivel = true;
    prompter->answerModal([&](QObject *form) {
        indisponivel = qobject_cast<PlaceholderScreen *>(form) != nullptr;
        titulo = qobject_cast<QWidget *>(form)->windowTitle();
        return int(mrCancel);
    });
    menu->DIRFRAIS1->trigger();
    EXPECT_FALSE(indisponivel);
    EXPECT_EQ(titulo, QStringLiteral("ZUZAZ - DIRF/RAIS"));
}

TEST_F(MainForm, TheCagedEntryOpensTheCagedScreen)
{
    QString titulo;
    bool indisponivel = true;
    prompter->answerModal([&](QObject *form) {
        indisponivel = qobject_cast<PlaceholderScreen *>(form) != nullptr;
        titulo = qobject_cast<QWidget *>(form)->windowTitle();
        return int(mrCancel);
    });
    menu->CAGED1->trigger();
    EXPECT_FALSE(indisponivel);
    EXPECT_EQ(titulo, QStringLiteral("CAGED-Cadastro Geral de Empregados e Desempregados"));
}

TEST_F(MainForm, AFailedLoginEndsTheRunWithoutASessionToClose)
{
    menu->loginHook = [](QWidget *) { return false; };
    menu->FormShow();
    EXPECT_TRUE(menu->execucaoEncerrada());
    EXPECT_EQ(sessoesFechadas, 0);
    EXPECT_TRUE(prompter->modalForms().isEmpty());
    EXPECT_FALSE(DMDados->TOLV.connected());
}

TEST_F(MainForm, EveryEntryOpensItsScreenOrAPlaceholderNamingIt)
{
    demo();
    menu->FormShow();
    ASSERT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();

    const QHash<QString, QString> esperado{
        {"Empresa1", "TFR_Empresa"},
        {"Setores1", "TFR_Setores"},
        {"CargosSalarios1", "TFR_CargosSal"},
        {"Funcionarios1", "TFR_Funcionarios"},
        {"Sindicatos1", "TFR_Sindicatos"},
        {"PlanodeSaude1", "TFR_PlanoSaude"},
        {"Terceiros1", "TFR_PagTec"},
        {"Modelosdeformularios1", "TFR_ModFormulario"},
        {"CadastrodeMedicos1", "TFR_CadMed"},
        {"Usuarios1", "TFR_Usuarios"},
        {"Calcular1", "TFR_CntAfastamentos"},  // no payroll rows yet: information first
        {"Rescisoes1", "TFR_Rescisoes"},
        {"DecimoTerceiro1", "TFR_CalcDecimo"},
        {"LiberarMes1", "TFR_ViraMes"},
        {"Rotinas1", "TFR_Rotinas"},
        {"FecharMesProcessamento1", "TFR_MesProc"},
        {"TabelaseSocial1", "TFR_EsocialTab"},
        {"ParamentosSistema1", "TFR_ParSistema"},
        {"LancarOutrosMeses1", "TFR_LibCCWeb"},
        {"FolhasOutrosSistemas1", "TFR_Importa"},
        {"ProgramacaoFerias1", "TFR_ProgFerias"},
        {"LancamentosZuzaz1", "TFR_LancRde"},
        {"ReajusteFixos1", "TFR_CalcFixos"},
        {"Manuais1", "TFR_Ajudas"},
        {"Contatos1", "TFR_Contato"},
        {"ZuzazdePagtoMensal1", "TFR_RelZuzaz"},
        {"Cadastro1", "TFR_RelCad"},
        {"CestaBasica1", "TRLPreviewForm"},  // the signature list's preview
        {"MalaDireta1", "TFR_MalaDireta"},
        {"CestaBasicaSetor1", "TRLPreviewForm"},
        {"SalarioContribuicao1", "TFR_SalCont"},
        {"ControleEmprestimos1", "TFR_ControleEmprestimos"},
        {"ComparativoSetor1", "TFR_CompSetor"},
        {"GerirDocumentos1", "TFR_GED"},
        {"Parametros1", "TFR_TabPar"},
        {"Ocorrencias1", "TFR_TabOco"},
        {"RemuneracoesDescontos1", "TFR_TabRde"},
        {"Feriados1", "TFR_Feriados"},
        {"Bancos1", "TFR_Bancos"},
        {"Horario1", "TFR_Horarios"},
        {"LotesPagto1", "TFR_CadLotes"},
        {"ValeTransporte1", "TFR_VTransp"},
        {"SEFIP1", "TFR_Sefip"},
        {"GRRF1", "TFR_GRRF"},
        {"DIRFRAIS1", "TFR_DIRF"},
        {"CAGED1", "TFR_CAGED"},
        {"SIGA1", "TFR_Siga"},
        {"MANAD1", "TFR_Manad"},
        {"SeguroDesemprego1", "TFR_GRRF"},
        {"SIOPE1", "TFR_SIOPE"},
        {"eSocial1", "TFR_GerarEsocial"},
        {"Mensal1", "TFR_CalcZuzaz"},  // demo: one open month, employees
        {"Rescisoes2", "TFR_Rescisoes"},
        {"DecimoTerceiro2", "TFR_CalcDecimo"},
    };

    QList<QMenu *> menus{menu->Arquivos1, menu->FolhadePagamento1, menu->Utilitrios3, menu->Ajudas1,
                         menu->PopupMenu1, menu->Diversos1, menu->PopupMenu2, menu->PopupMenu3, menu->PopupMenu4};
    QSet<QString> visitados;
    for (QMenu *m : menus) {
        for (QAction *a : m->actions()) {
            if (a->isSeparator() || a->menu() || a == menu->Sair1)
                continue;
            SCOPED_TRACE(a->objectName().toStdString());
            if (a == menu->IntegracaoRelogioPonto1) {
                EXPECT_FALSE(a->isEnabled());  // disabled from the start
                EXPECT_EQ(a->property("tela").toString(), QStringLiteral("TFR_Frequencia"));
                continue;
            }
            telas.clear();
            textos.clear();
            prompter->clear();
            registraTelas();
            a->trigger();
            ASSERT_TRUE(esperado.contains(a->objectName()));
            EXPECT_EQ(telas.value(0), esperado.value(a->objectName()));
            // A screen not built yet is named after the entry clicked, never by its form name.
            if (!textos.value(0).isEmpty() && a->property("tela").isValid()) {
                const QString caption = plainCaption(a->text());
                EXPECT_EQ(textos.value(0), caption + QStringLiteral("|A tela \u201C") + caption
                                               + QStringLiteral("\u201D ainda não está disponível nesta versão."));
            }
            EXPECT_FALSE(textos.value(0).contains(QStringLiteral("TFR_")));
            EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
            visitados << a->objectName();
        }
    }
    EXPECT_EQ(visitados.size(), esperado.size());
    // The main menu's top items and their order, as the rights address them.
    QStringList topo;
    for (QAction *a : menu->MainMenu1->actions())
        topo << a->text();
    EXPECT_EQ(topo, (QStringList{QStringLiteral("&Arquivos"), QStringLiteral("&Calculos"),
                                 QStringLiteral("&Utilitários"), QStringLiteral("Ajudas")}));
    EXPECT_TRUE(menu->Arquivos1->actions().value(9)->isSeparator());
    EXPECT_EQ(menu->Arquivos1->actions().value(10), menu->Usuarios1);
    EXPECT_EQ(menu->PopupMenu1->actions().value(2), menu->Diversos1->menuAction());
    EXPECT_EQ(menu->PopupMenu3->actions().size(), 10);
    EXPECT_EQ(menu->PopupMenu2->actions().size(), 8);
    // The employee screen is opened from the menu, not from another screen.
    EXPECT_EQ(sessao().AbertoDoCalculo, QStringLiteral("N"));
}

TEST_F(MainForm, ToolbarButtonsOpenTheirScreensAndPopups)
{
    demo();
    menu->FormShow();
    const struct {
        QToolButton *botao;
        const char *tela;
    } telasDosBotoes[] = {
        {menu->BTEmpresa, "TFR_Empresa"},   {menu->BTSetor, "TFR_Setores"},   {menu->BTCarg, "TFR_CargosSal"},
        {menu->BtFunc, "TFR_Funcionarios"}, {menu->BTEmp, "TFR_EscEmpresa"}, {menu->BTAuditoria, "TFR_Auditoria"},
        {menu->BTSuporte, "TFR_Suporte"},
    };
    for (const auto &c : telasDosBotoes) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        telas.clear();
        registraTelas(1);
        c.botao->click();
        EXPECT_EQ(telas, QStringList{QString::fromLatin1(c.tela)});
    }
    const struct {
        QToolButton *botao;
        QMenu *popup;
    } popups[] = {{menu->BTTabelas, menu->PopupMenu2},
                  {menu->BtCalc, menu->PopupMenu4},
                  {menu->BTMagneticos, menu->PopupMenu3},
                  {menu->BTRelatorios, menu->PopupMenu1}};
    for (const auto &c : popups) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        c.botao->click();
        EXPECT_TRUE(c.popup->isVisible());
        c.popup->hide();
    }
    EXPECT_EQ(menu->BTSair->text(), QStringLiteral("&Sair"));
    menu->BTSair->click();
    EXPECT_EQ(sessoesFechadas, 1);
}

TEST_F(MainForm, PresetsOfTheStatutoryFileEntries)
{
    // A stand-in for the GRRF screen with the fields the entries preset.
    registerScreen(QStringLiteral("TFR_GRRF"), [](QWidget *p) -> QDialog * {
        auto *d = new QDialog(p);
        d->setObjectName(QStringLiteral("FR_GRRF"));
        for (const char *nome : {"Pasta", "Arquivo"})
            (new QLineEdit(d))->setObjectName(QString::fromLatin1(nome));
        return d;
    });
    // The folders are offered as this machine names them, under the installation.
    QTemporaryDir velmo;
    qputenv("VELMO_HOME", velmo.path().toUtf8());
    QString pasta, arquivo, titulo;
    bool arquivoEditavel = true;
    auto le = [&](QObject *form) {
        auto *d = static_cast<QDialog *>(form);
        titulo = d->windowTitle();
        pasta = d->findChild<QLineEdit *>(QStringLiteral("Pasta"))->text();
        arquivo = d->findChild<QLineEdit *>(QStringLiteral("Arquivo"))->text();
        arquivoEditavel = d->findChild<QLineEdit *>(QStringLiteral("Arquivo"))->isEnabled();
        return int(mrCancel);
    };
    prompter->answerModal(le);
    menu->GRRF1->trigger();
    EXPECT_EQ(pasta, QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ZUZAZ/GRRF")));
    EXPECT_EQ(arquivo, QStringLiteral("GRRF.RE"));
    EXPECT_FALSE(arquivoEditavel);
    EXPECT_NE(titulo, QStringLiteral("Gerar Arquivo Seguro Desemprego"));

    prompter->answerModal(le);
    menu->SeguroDesemprego1->trigger();
    EXPECT_EQ(pasta, QDir::toNativeSeparators(velmo.path() + QStringLiteral("/ZUZAZ/SD/")));
    EXPECT_FALSE(pasta.contains(QLatin1Char('\\')));
    EXPECT_EQ(arquivo, QStringLiteral("SEGDES_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    EXPECT_TRUE(arquivoEditavel);
    EXPECT_EQ(titulo, QStringLiteral("Gerar Arquivo Seguro Desemprego"));
    unregisterScreen(QStringLiteral("TFR_GRRF"));
    qunsetenv("VELMO_HOME");
}

TEST_F(MainForm, InstallsTheErrorTranslatorAndTheRightsCheck)
{
    const std::runtime_error erro("lock time-out on wait transaction");
    EXPECT_EQ(translateError(erro), TraduzMensagemErro(erro));
    EXPECT_NE(translateError(erro), QString::fromLatin1(erro.what()));

    logaUsuario(3, QStringLiteral("CLARA"), 0);
    exec(QStringLiteral("INSERT INTO USUARIOS_ACESSO (CODUSU, TABELA, EXCLUIR) VALUES (3, 'FUNCIONARIOS', 1)"));
    EXPECT_FALSE(verificaAcesso(Operacao::Excluir, QStringLiteral("FUNCIONARIOS")));
    EXPECT_TRUE(verificaAcesso(Operacao::Alterar, QStringLiteral("FUNCIONARIOS")));
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Seu Nível de usuário não permite excluir registro nesta tabela")});
}

} // namespace

namespace {

// Pictures of the main form and the shell's screens on the demo client, for a person to
// look at: written only when ZUZAZ_GRAB_DIR names a folder.
TEST_F(MainForm, PicturesOfTheShellScreens)
{
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ZUZAZ_GRAB_DIR not set";
    demo();
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC, TABSALARIOS, TABPARAMETROS, CNPJ) "
                        "VALUES (2, 'CAMARA MUNICIPAL DE VALE DO RIO CLARO', '122026', 1, 1, '04912377000163')"));
    exec(QStringLiteral("INSERT INTO MES_PROC (MESANO, NRFUNC, BRUTO, DESCTO, LIQUIDO, STATUS, MESPROC) "
                        "VALUES ('112026', 42, 187345.12, 31877.40, 155467.72, 'F', 11)"));
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, NIVEL, STATUS, ZUZAZ, DATNAS, EMAIL) VALUES "
                        "(2, 'CLARA MENDES', 0, 0, 'F', '1990-03-02', 'clara@valedorioclaro.ba.gov.br')"));
    FR_Menu = menu.get();
    prompter->answerModal([](QObject *) { return int(mrCancel); });  // the chooser: keep company 1
    menu->resize(1366, 768);
    menu->show();
    menu->FormShow();
    menu->Arquivos1->setEnabled(true);
    QCoreApplication::processEvents();
    menu->grab().save(pasta + QStringLiteral("/menu.png"));
    menu->Arquivos1->grab().save(pasta + QStringLiteral("/menu-arquivos.png"));
    const QImage barra = menu->Panel1->grab().toImage();
    barra.copy(0, 0, 700, barra.height()).scaled(1400, barra.height() * 2).save(pasta + QStringLiteral("/barra.png"));
    menu->PopupMenu1->grab().save(pasta + QStringLiteral("/popup-relatorios.png"));
    menu->PopupMenu3->grab().save(pasta + QStringLiteral("/popup-magneticos.png"));

    auto foto = [&](QDialog *d, const QString &nome) {
        d->show();
        QCoreApplication::processEvents();
        d->grab().save(pasta + QLatin1Char('/') + nome);
        d->hide();
    };
    auto empresa = createScreen(QStringLiteral("TFR_EscEmpresa"), menu.get());
    foto(empresa.get(), QStringLiteral("escempresa.png"));
    sessao().MesAno = QStringLiteral("122026");
    auto meses = createScreen(QStringLiteral("TFR_MesProc"), menu.get());
    foto(meses.get(), QStringLiteral("mesproc.png"));
    auto usuarios = createScreen(QStringLiteral("TFR_Usuarios"), menu.get());
    foto(usuarios.get(), QStringLiteral("usuarios.png"));
    auto *tabs = usuarios->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    usuarios->show();
    tabs->setCurrentIndex(1);
    foto(usuarios.get(), QStringLiteral("usuarios-tabelas.png"));
    usuarios->show();
    tabs->setCurrentIndex(2);
    foto(usuarios.get(), QStringLiteral("usuarios-menus.png"));
    auto placeholder = createScreen(QStringLiteral("TFR_CalcZuzaz"), menu.get());
    foto(placeholder.get(), QStringLiteral("placeholder.png"));
    menu->hide();
    FR_Menu = nullptr;
}

} // namespace

namespace {

// The program's own start on the demo client: the real client chooser and login, then
// the main form's rights, company and month; closing the main form ends the session row.
class DemoStart : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString antes = QDir::currentPath();
    test::ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<TDMRelat> relat;

    void SetUp() override
    {
        ASSERT_EQ(demo::create(home.path()), QString());  // sets VELMO_HOME
        QDir::setCurrent(home.filePath(QStringLiteral("ZUZAZ")));
        dados = std::make_unique<TDMDados>();
        dados1 = std::make_unique<TDMdados1>(*dados);
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        relat = std::make_unique<TDMRelat>(*dados);
        DMDados = dados.get();
        DMdados1 = dados1.get();
        FuncCalc_DM = calc.get();
        DMRelat = relat.get();
        sessao() = Sessao();
    }
    void TearDown() override
    {
        DMRelat = nullptr;
        FuncCalc_DM = nullptr;
        DMdados1 = nullptr;
        DMDados = nullptr;
        relat.reset();
        calc.reset();
        dados1.reset();
        dados.reset();
        sessao() = Sessao();
        QDir::setCurrent(antes);
        qunsetenv("VELMO_HOME");
    }
};

TEST_F(DemoStart, TheDemoUserLogsInAndTheMainFormIsReady)
{
    prompter->answerModal([](QObject *form) {
        auto *chooser = qobject_cast<TFR_EscCliente *>(form);
        if (!chooser)
            return int(mrCancel);
        chooser->FormShow();
        chooser->Edit1->setText(QStringLiteral("1"));
        chooser->Edit1Exit();
        chooser->Edit2->setText(QStringLiteral("1234"));
        chooser->BTSelClick();
        return chooser->result();
    });
    TFR_Menu menu;
    menu.FormShow();
    ASSERT_FALSE(menu.execucaoEncerrada()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();

    const Sessao &s = sessao();
    EXPECT_EQ(s.CodUsuario, 1);
    EXPECT_EQ(s.CodEmpresa, 1);
    EXPECT_EQ(s.MesAno, QStringLiteral("122026"));
    EXPECT_EQ(s.MesAnterior, QStringLiteral("112026"));
    EXPECT_FALSE(s.SalarioMinimo.isZero());
    EXPECT_EQ(menu.textoPainel(2), QStringLiteral(" Usuário..: SUPORTE"));
    EXPECT_TRUE(menu.textoPainel(0).startsWith(QStringLiteral("   Empresa Ativa.: 001-")));
    EXPECT_TRUE(menu.Funcionarios1->isEnabled());

    db::Connection &c = DMDados->TOLV.connection();
    const QString aberta = QStringLiteral("select count(*) from USUARIOS_ACESSOS where CODUSU = 1 and STATUS = 'A'");
    EXPECT_EQ(c.execute(aberta).rows[0][0].toInt(), 1);
    menu.close();
    EXPECT_FALSE(DMDados->TOLV.connected());
    db::ConnectionParams p;
    p.database = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
    db::Connection depois;
    depois.open(p);
    EXPECT_EQ(depois.execute(aberta).rows[0][0].toInt(), 0);
}

} // namespace
