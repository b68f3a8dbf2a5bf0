#include "RelCad.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ColunasInteiras.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "reports/RelatorioUsuario.h"
#include "reports/SelecaoCadastro.h"
#include "reports/screens/ImpressaoRelatorio.h"
#include "reports/screens/PrintProprio.h"
#include "reports/screens/PrintRelCad.h"
#include "platform/report/ReportElements.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

// The limits of one run of a user report, said on the tab.
const relat::LimitesRelatorio LimitesGerador{20000, 30};

QGroupBox *grupoBotoes(QWidget *parent, const char *nome, const QString &titulo, const QStringList &itens,
                       const std::function<void(int)> &acao)
{
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(QString::fromLatin1(nome));
    auto *l = new QGridLayout(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QPushButton(itens[i], g);
        b->setAutoDefault(false);
        l->addWidget(b, i / 3, i % 3);
        QObject::connect(b, &QPushButton::clicked, g, [acao, i] { guarded([&] { acao(i); }); });
    }
    return g;
}

} // namespace

TFR_RelCad::TFR_RelCad(TDMDados &dados, TDMRelat &relat, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_relat(relat)
{
    setObjectName(S("FR_RelCad"));
    setWindowTitle(S("TOLV - Relatório Cadastro de Funcionários"));
    db::Connection *con = &m_dados.TOLV.connection();
    auto cria = [&](const char *nome) {
        auto *c = new ClientDataSet(QString::fromLatin1(nome), this);
        c->setConnection(con);
        return c;
    };
    m_setores = cria("CDS_SetUsuRel");
    m_setores->setCommandText(S("SELECT CODIGO, NOMESETOR, IMPRIM FROM SETUSU WHERE EMPRESA = :wemp AND CODUSU = :wusu"
                                " ORDER BY CODIGO"));
    m_cargos = cria("CDS_CargosRel");
    m_cargos->setCommandText(S("SELECT CODIGO, NOMECARGO, IMPRIM FROM CARGOSSALARIOS WHERE EMPRESA = :wemp"
                               " AND TABELA = :wtab ORDER BY CODIGO"));
    m_contratos = cria("CDS_ContratosRel");
    m_contratos->setCommandText(S("SELECT CODIGO, DESCRICAO, IMPRIM FROM TIPOCONTRATO WHERE EMPRESA = :wemp ORDER BY CODIGO"));
    m_meus = cria("CDS_MeusRelatorios");
    m_meus->setCommandText(S("SELECT * FROM MEUS_RELATORIOS ORDER BY CODIGO"));
    m_meus->setUpdateTable(S("MEUS_RELATORIOS"));
    m_meus->setKeyFields(S("CODIGO"));
    // The marks read as the clerk reads them: 0 is chosen for the report.
    for (ClientDataSet *lista : {m_setores, m_cargos, m_contratos})
        lista->persistentField(S("IMPRIM")).onGetText = [](const Field &f) {
            return f.isNull() ? QString() : f.asInteger() == 0 ? S("Sim") : S("Não");
        };
    m_dsSetores = new DataSource(m_setores, this);
    m_dsCargos = new DataSource(m_cargos, this);
    m_dsContratos = new DataSource(m_contratos, this);
    m_dsMeus = new DataSource(m_meus, this);
    m_dsRelCad = new DataSource(m_relat.CDS_RelCad, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    auto pagina = [&](const char *nome, const QString &titulo) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, titulo);
        return w;
    };
    TabCriterios = pagina("TabCriterios", S("Critérios "));
    TabSelecionados = pagina("TabSelecionados", S("Funcionários Selecionados"));
    TabAniversario = pagina("TabAniversario", S("Aniversariantes"));
    TabEtiqueta = pagina("TabEtiqueta", S("Etq. Carteira"));
    TabGerador = pagina("TabGerador", S("Gerador"));
    TabNomeados = pagina("TabNomeados", S("Nomeados"));
    TabContratos = pagina("TabContratos", S("Contratos/ Word"));
    TabTipoContrato = pagina("TabTipoContrato", S("Tipo Contrato"));

    montaCriterios();
    montaSelecionados();
    montaGerador();
    montaAniversario();
    montaEtiquetas();
    montaTipoContrato();
    montaNomeados();
    montaContratos();

    BTFechar = botaoNomeado(this, "BTFechar", S("&Fechar"));
    setLeavesWithoutChecks(BTFechar);
    connect(BTFechar, &QPushButton::clicked, this, [this] {
        guarded([this] {
            m_relat.CDS_RelCad->close();
            m_relat.CDS_Aniversario->close();
            done(2);
        });
    });
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(1300, 680);
    // The lists a clerk marks and reads keep their columns whole.
    for (DBGrid *grade : {GridSetores, GridCargos, GridContratos, GridFuncSel, GridRelCad, GridRelatorios})
        mostraColunasInteiras(*grade);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_aberto && PageControl1->widget(i) == TabSelecionados)
            guarded([this] { executar(); });
    });
}

void TFR_RelCad::montaCriterios()
{
    GridSetores = new DBGrid(m_dsSetores, TabCriterios);
    GridSetores->setObjectName(S("GridSetores"));
    GridSetores->addColumn(S("CODIGO"), S("Código"), 80);
    GridSetores->addColumn(S("NOMESETOR"), S("Descrição"), 220);
    GridSetores->addColumn(S("IMPRIM"), S("OK"), 30);
    GridSetores->setColumnSearch(true);
    RGMarcar = grupoBotoes(TabCriterios, "RGMarcar", S("Marcar"),
                           {S("Marcar Todos"), S("Marcar Uma Sec."), S("Marcar Um Setor"), S("Desmar Todos"),
                            S("Desmar Uma Sec."), S("Desmar Um Setor")},
                           [this](int i) { marcaSetores(i); });
    GridCargos = new DBGrid(m_dsCargos, TabCriterios);
    GridCargos->setObjectName(S("GridCargos"));
    GridCargos->addColumn(S("CODIGO"), S("Código"), 60);
    GridCargos->addColumn(S("NOMECARGO"), S("Descrição"), 220);
    GridCargos->addColumn(S("IMPRIM"), S("OK"), 30);
    RGCargos = grupoBotoes(TabCriterios, "RGCargos", S("Ação do Clique Duplo Funções"),
                           {S("Marcar Um"), S("Desm. Um"), S("Marcar Todos"), S("Desm. Todos")},
                           [this](int i) { marcaCargos(i); });
    GridContratos = new DBGrid(m_dsContratos, TabCriterios);
    GridContratos->setObjectName(S("GridContratos"));
    GridContratos->addColumn(S("CODIGO"), S("Código"), 50);
    GridContratos->addColumn(S("DESCRICAO"), S("Descrição"), 200);
    GridContratos->addColumn(S("IMPRIM"), S("OK"), 30);
    connect(GridContratos, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { inverteContrato(); }); });
    GridFuncSel = new DBGrid(m_dsRelCad, TabCriterios);
    GridFuncSel->setObjectName(S("GridFuncSel"));
    GridFuncSel->addColumn(S("CODIGO"), S("Código"), 60);
    GridFuncSel->addColumn(S("NOME"), S("Nome"), 240);
    BTAjuda = botaoNomeado(TabCriterios, "BTAjuda", S("Ajuda"));
    connect(BTAjuda, &QPushButton::clicked, this, [this] {
        guarded([this] {
            openScreen(S("TFR_MostraPDF"), this,
                       [](QDialog &d) { d.setWindowTitle(QString::fromUtf8("001-Manual de Instruções")); });
        });
    });

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("Setores"), TabCriterios));
    esquerda->addWidget(GridSetores, 1);
    esquerda->addWidget(RGMarcar);
    auto *meio = new QVBoxLayout;
    meio->addWidget(new QLabel(S("Funções"), TabCriterios));
    meio->addWidget(GridCargos, 1);
    meio->addWidget(RGCargos);
    meio->addWidget(new QLabel(S("Tipo de Contrato(Clique duplo marcar/desmarcar)"), TabCriterios));
    meio->addWidget(GridContratos);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Funcionários Selecionados"), TabCriterios));
    direita->addWidget(GridFuncSel, 1);
    direita->addWidget(BTAjuda);
    auto *l = new QHBoxLayout(TabCriterios);
    l->addLayout(esquerda, 3);
    l->addLayout(meio, 3);
    l->addLayout(direita, 3);
}

void TFR_RelCad::montaSelecionados()
{
    QWidget *t = TabSelecionados;
    LBTotal = new QLabel(S("Nenhum Funcionário selecionado"), t);
    LBTotal->setObjectName(S("LBTotal"));
    EdTitulo = new QLineEdit(t);
    EdTitulo->setObjectName(S("EdTitulo"));
    CBFiltro = new QComboBox(t);
    CBFiltro->setObjectName(S("CBFiltro"));
    CBFiltro->addItems({S("Ativos"), S("Afastados"), S("Desligados"), S("Todos")});
    CBFiltro->setCurrentIndex(3);
    connect(CBFiltro, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { aplicaFiltro(); }); });
    CBAtzSal = new QComboBox(t);
    CBAtzSal->setObjectName(S("CBAtzSal"));
    CBAtzSal->addItems({S("Sim"), S("Não")});
    CBAtzSal->setCurrentIndex(1);
    CBAtzSal->setToolTip(S("Com \"Sim\", \"Executar\" atualiza salário, fixos e total dos funcionários listados "
                           "pela tabela de salários (após confirmação)."));
    BTExecutar = botaoNomeado(t, "BTExecutar", S("Executar"));
    connect(BTExecutar, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (CBAtzSal->currentIndex() == 0)
                atualizaSalarios();
            executar();
        });
    });
    BTImprimir = botaoNomeado(t, "BTImprimir", S("&Imprimir"));
    MenuImprimir = new QMenu(BTImprimir);
    MenuImprimir->setObjectName(S("MenuImprimir"));
    for (const QString &item : {S("Modelo - 01"), S("Modelo - 02"), S("Modelo - 03"), S("Ficha Conferência"),
                                S("1.2 - Por Setor "), S("1.3 - Por faixa salárial"), S("1.4 - Por Tipo Contrato"),
                                S("1.5 - Por Secretária"), S("1.6 - Custo Operacional Setor")}) {
        QAction *a = MenuImprimir->addAction(item);
        a->setObjectName(S("Menu") + QString::number(MenuImprimir->actions().size()));
        connect(a, &QAction::triggered, this, [this, item] { guarded([this, item] { imprime(item); }); });
    }
    connect(BTImprimir, &QPushButton::clicked, this,
            [this] { MenuImprimir->popup(BTImprimir->mapToGlobal(QPoint(0, BTImprimir->height()))); });
    BTExcel = botaoNomeado(t, "BTExcel", S("Salvar Excel"));
    connect(BTExcel, &QPushButton::clicked, this,
            [this] { guarded([this] { salvaPlanilha(ColunasPlanilhaCadastro(), S("Cadastro")); }); });
    BTPlanilhaRde = botaoNomeado(t, "BTPlanilhaRde", S("Planilha RDE"));
    connect(BTPlanilhaRde, &QPushButton::clicked, this,
            [this] { guarded([this] { salvaPlanilha(ColunasPlanilhaRde(), S("RDE")); }); });
    CBMes = new QComboBox(t);
    CBMes->setObjectName(S("CBMes"));
    for (int m = 1; m <= 12; ++m)
        CBMes->addItem(QString::number(m).rightJustified(2, QLatin1Char('0')));
    CBMes->setCurrentIndex(QDate::currentDate().month() - 1);
    EdAno = new QSpinBox(t);
    EdAno->setObjectName(S("EdAno"));
    EdAno->setRange(1990, 2100);
    EdAno->setValue(QDate::currentDate().year());
    ProgressBar1 = new QProgressBar(t);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    GridRelCad = new DBGrid(m_dsRelCad, t);
    GridRelCad->setObjectName(S("GridRelCad"));
    GridRelCad->addColumn(S("IMPRIM"), S("Gerar"), 45);
    GridRelCad->addColumn(S("CODIGO"), S("Código"), 60);
    GridRelCad->addColumn(S("NOME"), S("Nome"), 260);
    GridRelCad->addColumn(S("NOMESETOR"), S("Setor"), 180);
    GridRelCad->addColumn(S("NOMECARGO"), S("Função"), 180);
    GridRelCad->addColumn(S("DESCRICAO"), S("Contrato"), 120);
    GridRelCad->addColumn(S("ADMISSAO"), S("Admissão"), 80);
    GridRelCad->addColumn(S("SALARIO"), S("Salário"), 90);
    GridRelCad->addColumn(S("CODAFT"), S("Afast."), 50);
    GridRelCad->setColumnSearch(true);
    connect(GridRelCad, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { inverteFuncionario(); }); });
    BTMarcarTodos = botaoNomeado(t, "BTMarcarTodos", S("Marcar"));
    BTDesmarcarTodos = botaoNomeado(t, "BTDesmarcarTodos", S("Desmarcar"));
    for (QPushButton *b : {BTMarcarTodos, BTDesmarcarTodos})
        connect(b, &QPushButton::clicked, this, [this, b] {
            guarded([this, b] {
                relat::marcaFuncionarios(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                         b == BTMarcarTodos ? S("S") : S("N"));
                executar();
            });
        });

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(LBTotal, 1);
    linha1->addWidget(new QLabel(S("Filtro"), t));
    linha1->addWidget(CBFiltro);
    linha1->addWidget(new QLabel(S("Atz Salários"), t));
    linha1->addWidget(CBAtzSal);
    linha1->addWidget(new QLabel(S("Mês"), t));
    linha1->addWidget(CBMes);
    linha1->addWidget(new QLabel(S("Ano"), t));
    linha1->addWidget(EdAno);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(S("Informe o Titulo que deseja no seu relatório"), t));
    linha2->addWidget(EdTitulo, 1);
    for (QPushButton *b : {BTExecutar, BTImprimir, BTExcel, BTPlanilhaRde})
        linha2->addWidget(b);
    auto *linha3 = new QHBoxLayout;
    linha3->addWidget(new QLabel(S("Todos"), t));
    linha3->addWidget(BTMarcarTodos);
    linha3->addWidget(BTDesmarcarTodos);
    linha3->addWidget(ProgressBar1, 1);
    auto *l = new QVBoxLayout(t);
    l->addLayout(linha1);
    l->addLayout(linha2);
    l->addWidget(GridRelCad, 1);
    l->addLayout(linha3);
    BTImprimir->hide();
    BTExcel->hide();
}

void TFR_RelCad::montaAniversario()
{
    QWidget *t = TabAniversario;
    CBMesAniv = new QComboBox(t);
    CBMesAniv->setObjectName(S("CBMesAniv"));
    CBMesAniv->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                         S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro")});
    CBMesAniv->setCurrentIndex(QDate::currentDate().month() - 1);
    connect(CBMesAniv, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { carregaAniversarios(); }); });
    GridAniversario = new DBGrid(m_relat.DS_Aniversario, t);
    GridAniversario->setObjectName(S("GridAniversario"));
    GridAniversario->addColumn(S("DIA"), S("Dia"), 45);
    GridAniversario->addColumn(S("CODIGO"), S("Código"), 60);
    GridAniversario->addColumn(S("NOME"), S("Nome"), 300);
    GridAniversario->addColumn(S("NOMESETOR"), S("Setor"), 260);
    BTImprimirAniv = botaoNomeado(t, "BTImprimirAniv", S("Imprimir"));
    connect(BTImprimirAniv, &QPushButton::clicked, this, [this] { guarded([this] { imprimeAniversarios(); }); });
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(S("Mês"), t));
    linha->addWidget(CBMesAniv);
    linha->addStretch(1);
    linha->addWidget(BTImprimirAniv);
    auto *l = new QVBoxLayout(t);
    l->addLayout(linha);
    l->addWidget(GridAniversario, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabAniversario && !m_relat.CDS_Aniversario->active())
            guarded([this] { carregaAniversarios(); });
    });
}

void TFR_RelCad::carregaAniversarios()
{
    ClientDataSet &a = *m_relat.CDS_Aniversario;
    a.close();
    a.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    a.paramByName(S("wm")).setAsInteger(CBMesAniv->currentIndex() + 1);
    a.open();
    a.first();
    BTImprimirAniv->setEnabled(!a.isEmpty());
}

void TFR_RelCad::imprimeAniversarios()
{
    ClientDataSet &a = *m_relat.CDS_Aniversario;
    if (!a.active())
        carregaAniversarios();
    if (a.isEmpty())
        return;
    ClientDataSet *empresa = empresaAtual();
    const QString mes = m_dados.DescricaoMes(CBMesAniv->currentIndex() + 1);
    TFR_PrintAniv form(&a, empresa, mes, this);
    a.first();
    VisualizaRelatorio(*form.RLReport1, m_dados.TOLV.connection());
}

void TFR_RelCad::montaGerador()
{
    PageGerador = new QTabWidget(TabGerador);
    PageGerador->setObjectName(S("PageGerador"));
    auto *relatorios = new QWidget;
    relatorios->setObjectName(S("TabRelatorios"));
    auto *comando = new QWidget;
    comando->setObjectName(S("TabComandoSQL"));
    auto *parametros = new QWidget;
    parametros->setObjectName(S("TabParametros"));
    PageGerador->addTab(relatorios, S("Relatórios"));
    PageGerador->addTab(comando, S("Comando SQL"));
    PageGerador->addTab(parametros, S("Parametros"));

    GridRelatorios = new DBGrid(m_dsMeus, relatorios);
    GridRelatorios->setObjectName(S("GridRelatorios"));
    GridRelatorios->addColumn(S("CODIGO"), S("Código"), 50);
    GridRelatorios->addColumn(S("TITULO"), S("Título"), 300);
    GridRelatorios->addColumn(S("TIPO"), S("Orientação"), 70);
    GridRelatorios->addColumn(S("TAM_FONTE"), S("Tam Fonte"), 70);
    // The paper's orientation read as the radio group names it ("V" Vertical, "F" Horizontal).
    m_meus->persistentField(S("TIPO")).onGetText = [](const Field &f) {
        const QString t = f.asString().trimmed();
        return t == QLatin1String("F") ? S("Horizontal") : t == QLatin1String("V") ? S("Vertical") : t;
    };
    connect(GridRelatorios, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { executaRelatorio(); }); });
    EdTituloRel = new DBEdit(m_dsMeus, S("TITULO"), relatorios);
    EdTituloRel->setObjectName(S("EdTituloRel"));
    EdTamFonte = new DBEdit(m_dsMeus, S("TAM_FONTE"), relatorios);
    EdTamFonte->setObjectName(S("EdTamFonte"));
    RGOrientacao = new DBRadioGroup(S("Orientação Papel"), relatorios);
    RGOrientacao->setObjectName(S("RGOrientacao"));
    RGOrientacao->setItems({S("Vertical"), S("Horizontal")});
    RGOrientacao->setValues({S("V"), S("F")});
    RGOrientacao->setColumns(2);
    RGOrientacao->setDataSource(m_dsMeus);
    RGOrientacao->setDataField(S("TIPO"));
    BarraGerador = new MaintenanceBar(m_dsMeus, relatorios);
    BarraGerador->setObjectName(S("BarraGerador"));
    BarraGerador->cadastro().setButton(CadastroPadrao::Excluir, nullptr);
    BarraGerador->BTExcluir->hide();
    BTImprimirGer = BarraGerador->addButton(S("BTImprimirGer"), S("Imprimir"), MaintenanceBar::Shown::WhileBrowsing);
    connect(BTImprimirGer, &QPushButton::clicked, this, [this] { guarded([this] { imprimeGerador(); }); });
    BTExcelGer = BarraGerador->addButton(S("BTExcelGer"), S("Excel"), MaintenanceBar::Shown::WhileBrowsing);
    connect(BTExcelGer, &QPushButton::clicked, this, [this] { guarded([this] { salvaPlanilhaGerador(); }); });
    CadastroPadrao &c = BarraGerador->cadastro();
    c.setTabela(S("MEUS_RELATORIOS"));
    c.enableWhileBrowsing(GridRelatorios);
    c.setAfter(CadastroPadrao::Novo, [this] {
        m_meus->fieldByName(S("TIPO")).setAsString(S("V"));
        m_meus->fieldByName(S("TAM_FONTE")).setAsInteger(8);
        EdTituloRel->setFocus();
    });
    c.setAfter(CadastroPadrao::Salvar, [this] { m_meus->refresh(); });

    LBResultado = new QLabel(relatorios);
    LBResultado->setObjectName(S("LBResultado"));
    LBResultado->setWordWrap(true);
    LBResultado->setText(S("Clique duplo no grid acima para executar o relatório. Cada execução lê no máximo %1 "
                           "linhas e é interrompida após %2 segundos; o comando deve ser uma única consulta (SELECT).")
                             .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(LimitesGerador.linhas)))
                             .arg(LimitesGerador.segundos));
    GridResultado = new QTableWidget(relatorios);
    GridResultado->setObjectName(S("GridResultado"));
    GridResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridResultado->setSortingEnabled(true);
    GridResultado->verticalHeader()->setDefaultSectionSize(20);

    auto *form = new QFormLayout;
    form->addRow(S("Titulo do Relatório"), EdTituloRel);
    auto *fonte = new QHBoxLayout;
    fonte->addWidget(EdTamFonte);
    fonte->addWidget(RGOrientacao, 1);
    form->addRow(S("Tam Fonte"), fonte);
    auto *l = new QVBoxLayout(relatorios);
    l->addWidget(GridRelatorios, 2);
    l->addLayout(form);
    l->addWidget(BarraGerador);
    auto *caixa = new QGroupBox(S("Relatório"), relatorios);
    auto *lc = new QVBoxLayout(caixa);
    lc->addWidget(LBResultado);
    lc->addWidget(GridResultado, 1);
    l->addWidget(caixa, 3);

    MemoSQL = new DBMemo(comando);
    MemoSQL->setObjectName(S("MemoSQL"));
    MemoSQL->setDataSource(m_dsMeus);
    MemoSQL->setDataField(S("COMANDOSQL"));
    auto *lm = new QVBoxLayout(comando);
    lm->addWidget(MemoSQL);

    auto *lp = new QVBoxLayout(parametros);
    DBEdit **eds[] = {&EdPar01, &EdPar02, &EdPar03};
    DBRadioGroup **rgs[] = {&RGTipoPar01, &RGTipoPar02, &RGTipoPar03};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto *g = new QGroupBox(S("Parametro ") + n, parametros);
        g->setObjectName(S("GBParametro") + n);
        *eds[i] = new DBEdit(m_dsMeus, S("PAR0") + n, g);
        (*eds[i])->setObjectName(S("EdPar0") + n);
        *rgs[i] = new DBRadioGroup(S("Tipo"), g);
        (*rgs[i])->setObjectName(S("RGTipoPar0") + n);
        (*rgs[i])->setItems({S("Varchar"), S("Inteiro"), S("Data")});
        (*rgs[i])->setValues({S("V"), S("I"), S("D")});
        (*rgs[i])->setColumns(3);
        (*rgs[i])->setDataSource(m_dsMeus);
        (*rgs[i])->setDataField(S("TIPOPAR0") + n);
        auto *lg = new QFormLayout(g);
        lg->addRow(S("Nome (use :NOME no comando)"), *eds[i]);
        lg->addRow(*rgs[i]);
        // declaring parameters belongs to the users of full level
        g->setVisible(sessao().NivelUsuario == 9);
        lp->addWidget(g);
    }
    lp->addStretch(1);

    auto *lt = new QVBoxLayout(TabGerador);
    lt->addWidget(PageGerador);
}

void TFR_RelCad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_aberto)
        guarded([this] { abre(); });
}

void TFR_RelCad::abre()
{
    const Sessao &s = sessao();
    m_setores->close();
    m_setores->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    m_setores->paramByName(S("wusu")).setAsInteger(s.CodUsuario);
    m_setores->open();
    m_cargos->close();
    m_cargos->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    m_cargos->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    m_cargos->open();
    m_contratos->close();
    m_contratos->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    m_contratos->open();
    m_meus->close();
    m_meus->open();
    m_setoresTipo->close();
    m_setoresTipo->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    m_setoresTipo->open();
    contaPorTipo();
    PageControl1->setCurrentWidget(TabCriterios);
    m_aberto = true;
    executar();
}

void TFR_RelCad::executar()
{
    const Sessao &s = sessao();
    ClientDataSet &c = *m_relat.CDS_RelCad;
    c.close();
    c.paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    c.paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    c.paramByName(S("wusu")).setAsInteger(s.CodUsuario);
    c.open();
    c.setIndexFieldNames(S("NOME"));
    aplicaFiltro();
}

ClientDataSet *TFR_RelCad::empresaAtual()
{
    ClientDataSet *empresa = m_dados.CDS_Empresa;
    if (!empresa->active())
        empresa->open();
    empresa->locate(S("CODIGO"), {sessao().CodEmpresa});
    return empresa;
}

void TFR_RelCad::imprimeGerador()
{
    if (m_linhasGerador.size() < 2 || !m_meus->active() || m_meus->isEmpty())
        return;
    ClientDataSet linhas(S("Linhas_CDS"));
    carregaLinhasProprio(linhas, m_linhasGerador);
    ClientDataSet *empresa = empresaAtual();
    const QString titulo = m_meus->fieldByName(S("TITULO")).asString().trimmed();
    // The preview window is named after the report; one without a title by its code.
    const QString nome = titulo.isEmpty() ? S("Relatório ") + m_meus->fieldByName(S("CODIGO")).asString().trimmed()
                                          : titulo;
    db::Connection &con = m_dados.TOLV.connection();
    if (m_meus->fieldByName(S("TIPO")).asString().trimmed() == S("F")) {
        TFR_PrintProprioHor form(&linhas, empresa, m_linhasGerador.first(),
                                 m_meus->fieldByName(S("TAM_FONTE")).asInteger(), this);
        form.RLLabel1->setCaption(titulo);
        form.RLReport1->setTitle(nome);  // the preview window reads the report's name
        VisualizaRelatorio(*form.RLReport1, con);
        return;
    }
    QString contratos = S("Tipo Contrato ");
    const auto tipos = con.execute(
        S("select DESCRICAO from TIPOCONTRATO where EMPRESA = ? and IMPRIM = 0 order by CODIGO"), {sessao().CodEmpresa});
    for (const auto &t : tipos.rows)
        contratos += t[0].toString().trimmed() + S(" - ");
    TFR_PrintProprioVert form(&linhas, empresa, m_linhasGerador.first(), this);
    form.RLLabel1->setCaption(titulo);
    form.RLReport1->setTitle(nome);
    form.RLLabel2->setCaption(contratos);
    VisualizaRelatorio(*form.RLReport1, con);
}

void TFR_RelCad::imprime(const QString &item)
{
    ClientDataSet &lista = *m_relat.CDS_RelCad;
    if (!lista.active() || lista.isEmpty())
        return;
    ClientDataSet *empresa = empresaAtual();
    db::Connection &con = m_dados.TOLV.connection();
    auto mostra = [&](auto &form, const char *ordem) {
        if (ordem)
            lista.setIndexFieldNames(QString::fromLatin1(ordem));
        lista.first();
        VisualizaRelatorio(*form.RLReport1, con);
    };
    if (item == S("Modelo - 01")) {
        TFR_PrintRelCad01 form(&lista, empresa, EdTitulo->text(), this);
        mostra(form, "DESCRICAO;NOME");
    } else if (item == S("Modelo - 02")) {
        ClientDataSet mes(S("RelatII_CDS"));
        relat::abreFolhaMesCadastro(mes, con, CBMes->currentText() + QString::number(EdAno->value()),
                                    sessao().CodEmpresa, sessao().NumTabSalarios);
        if (mes.isEmpty()) {
            prompter().showMessage(S("Nenhum registro encontrado para estes parametros"));
            return;
        }
        TFR_PrintRelcad02 form(&mes, empresa, this);
        form.RLLabel1->setCaption(S("Relatório ref ao Mês..: ") + CBMes->currentText() + S("/")
                                  + QString::number(EdAno->value()));
        mostra(form, nullptr);
    } else if (item == S("Modelo - 03")) {
        TFR_PrintModelII form(&lista, empresa, EdTitulo->text(), this);
        mostra(form, nullptr);
    } else if (item == S("Ficha Conferência")) {
        TFR_PrintFichaConf form(&lista, empresa, this);
        mostra(form, nullptr);
    } else if (item == S("1.2 - Por Setor ")) {
        TFR_PrintFuncSet form(&lista, empresa, this);
        mostra(form, "SETOR;NOME");
    } else if (item == S("1.3 - Por faixa salárial")) {
        TFR_PrintFxSalario form(&lista, empresa, this);
        mostra(form, "FUNCAO;NOME");
    } else if (item == S("1.4 - Por Tipo Contrato")) {
        // Grouped by the contract type whose description heads each group.
        TFR_PrintTipoCont form(&lista, empresa, this);
        mostra(form, "CODCON;NOME");
    } else if (item == S("1.5 - Por Secretária")) {
        TFR_PrintRelSecrt form(&lista, empresa, &con, this);
        mostra(form, "CODSEC;SETOR;NOME");
    } else if (item == S("1.6 - Custo Operacional Setor")) {
        imprimeCustoOperacional();
    }
}

void TFR_RelCad::aplicaFiltro()
{
    ClientDataSet &c = *m_relat.CDS_RelCad;
    if (!c.active())
        return;
    const QString filtro = relat::filtroSituacao(CBFiltro->currentIndex());
    c.setFilter(filtro);
    c.setFiltered(!filtro.isEmpty());
    c.first();
    LBTotal->setText(relat::textoTotalSelecionados(c.recordCount()));
    BTImprimir->setVisible(!c.isEmpty());
    BTExcel->setVisible(!c.isEmpty());
}

void TFR_RelCad::marcaSetores(int indice)
{
    const Sessao &s = sessao();
    const int marca = indice < 3 ? 0 : 1;
    QString codigo;
    if (indice % 3 != 0) {
        if (m_setores->isEmpty())
            return;
        codigo = m_setores->fieldByName(S("CODIGO")).asString().trimmed();
        if (indice % 3 == 1)
            codigo = codigo.left(3);
    }
    relat::marcaSetoresUsuario(m_dados.TOLV.connection(), s.CodEmpresa, s.CodUsuario, marca, codigo);
    m_setores->refresh();
    executar();
}

void TFR_RelCad::marcaCargos(int indice)
{
    const Sessao &s = sessao();
    const int marca = (indice == 0 || indice == 2) ? 0 : 1;
    QString codigo;
    if (indice < 2) {
        if (m_cargos->isEmpty())
            return;
        codigo = m_cargos->fieldByName(S("CODIGO")).asString();
    }
    relat::marcaCargos(m_dados.TOLV.connection(), s.CodEmpresa, s.NumTabSalarios, marca, codigo);
    m_cargos->refresh();
    executar();
}

void TFR_RelCad::inverteContrato()
{
    if (m_contratos->isEmpty())
        return;
    relat::inverteContrato(m_dados.TOLV.connection(), sessao().CodEmpresa,
                           m_contratos->fieldByName(S("CODIGO")).asInteger());
    m_contratos->refresh();
    executar();
}

void TFR_RelCad::inverteFuncionario()
{
    ClientDataSet &c = *m_relat.CDS_RelCad;
    if (!c.active() || c.isEmpty())
        return;
    const int codigo = c.fieldByName(S("CODIGO")).asInteger();
    const bool marcado = c.fieldByName(S("IMPRIM")).asString() == QLatin1String("S");
    relat::marcaFuncionarios(m_dados.TOLV.connection(), sessao().CodEmpresa, marcado ? S("N") : S("S"), codigo);
    executar();
    c.locate(S("CODIGO"), {codigo});
}

namespace {

// A cell of the result grid: shown as text, ordered by the value read.
class ItemResultado : public QTableWidgetItem {
public:
    bool operator<(const QTableWidgetItem &outro) const override
    {
        const QVariant a = data(Qt::UserRole);
        const QVariant b = outro.data(Qt::UserRole);
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        if (const auto x = Currency::fromVariant(a), y = Currency::fromVariant(b); x && y &&
            a.metaType().id() != QMetaType::QString && b.metaType().id() != QMetaType::QString)
            return *x < *y;
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less || o == QPartialOrdering::Greater)
            return o == QPartialOrdering::Less;
        return text() < outro.text();
    }
};

} // namespace

void TFR_RelCad::executaRelatorio()
{
    if (!m_meus->active() || m_meus->isEmpty())
        return;
    m_linhasGerador.clear();
    m_resultadoGerador.reset();
    GridResultado->clear();
    GridResultado->setRowCount(0);
    GridResultado->setColumnCount(0);
    std::vector<relat::ParametroRelatorio> parametros;
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        const QString nome = m_meus->fieldByName(S("PAR0") + n).asString().trimmed();
        if (nome.isEmpty())
            continue;
        QString tipo = m_meus->fieldByName(S("TIPOPAR0") + n).asString().trimmed().toUpper();
        if (tipo.isEmpty())
            tipo = S("V");
        const QString dica = tipo == QLatin1String("D") ? S(" (dd/mm/aaaa)") : tipo == QLatin1String("I") ? S(" (número inteiro)") : QString();
        const std::optional<QString> valor = prompter().inputBox(S("Parâmetro"), S("Informe ") + nome + dica, QString());
        if (!valor)
            return;
        parametros.push_back({nome, tipo.at(0), *valor});
    }
    try {
        const relat::ResultadoRelatorio r = relat::executaRelatorioUsuario(
            m_dados.TOLV.connection(), sessao().CodEmpresa, m_meus->fieldByName(S("COMANDOSQL")).asString(), parametros, LimitesGerador);
        const db::QueryResult &d = r.dados;
        m_linhasGerador = relat::linhasRelatorioUsuario(d);
        m_resultadoGerador = std::make_shared<db::QueryResult>(d);
        GridResultado->setSortingEnabled(false);
        GridResultado->setColumnCount(int(d.columns.size()));
        QStringList titulos;
        for (const db::ColumnInfo &c : d.columns)
            titulos << c.name;
        GridResultado->setHorizontalHeaderLabels(titulos);
        GridResultado->setRowCount(int(d.rows.size()));
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < int(d.rows.size()); ++i)
            for (int j = 0; j < int(d.columns.size()); ++j) {
                const QVariant &v = d.rows[size_t(i)][size_t(j)];
                const db::ColumnInfo &coluna = d.columns[size_t(j)];
                // The cell reads as the print writes it; it sorts by its value.
                auto *item = new ItemResultado;
                item->setText(relat::textoCelulaRelatorioUsuario(coluna, v));
                item->setData(Qt::UserRole, v);
                if (coluna.type == db::ColumnType::Numeric || coluna.type == db::ColumnType::Double ||
                    coluna.type == db::ColumnType::Integer)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                GridResultado->setItem(i, j, item);
            }
        GridResultado->setSortingEnabled(true);
        // Every cell read whole.
        GridResultado->resizeColumnsToContents();
        LBResultado->setText(r.limiteAtingido
                                 ? S("Mostradas as primeiras %1 linhas: o relatório tem mais. Restrinja a consulta.")
                                       .arg(br.toString(qlonglong(d.rows.size())))
                                 : S("%1 linha(s).").arg(d.rows.size()));
    } catch (const relat::RelatorioRecusado &e) {
        LBResultado->setText(S("Relatório não executado."));
        prompter().showMessage(e.mensagem(), Prompter::Icon::Warning);
    }
}

} // namespace zuzaz
