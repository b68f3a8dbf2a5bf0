#include "CalcDecimo.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "events/ConsultasDecimo.h"
#include "payroll/AuditoriaItens.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FiltroFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/ItensDecimo.h"
#include "payroll/LiberaFolha.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/GradeTexto.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFR_CalcDecimo::TFR_CalcDecimo(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("FR_CalcDecimo"));
    setWindowTitle(QStringLiteral("TOLV - Cálculos Décimo Terceiro Salário"));
    const Sessao &s = sessao();

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(2009, 2099);
    SpinEdit1->setValue(s.MesAno.size() == 6 ? s.MesAno.mid(2).toInt() : QDate::currentDate().year());
    auto *parcela = new QGroupBox(QStringLiteral(" Parcela "), this);
    parcela->setObjectName(QStringLiteral("RadioGroup1"));
    Primeira = new QRadioButton(QStringLiteral("Primeira"), parcela);
    Primeira->setObjectName(QStringLiteral("Primeira"));
    Segunda = new QRadioButton(QStringLiteral("Segunda"), parcela);
    Segunda->setObjectName(QStringLiteral("Segunda"));
    auto *lp = new QHBoxLayout(parcela);
    lp->addWidget(Primeira);
    lp->addWidget(Segunda);
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    ProporT = new QCheckBox(QStringLiteral("Calc Propor Data Todos"), this);
    ProporT->setObjectName(QStringLiteral("ProporT"));

    DBGrid1 = new DBGrid(m_dados.DS_FolMes, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumnSearch(true);
    DBGrid1->setColumns({{QStringLiteral("MATFUN"), QStringLiteral("Código"), 60},
                         {QStringLiteral("NOMEFUN"), QStringLiteral("Nome"), 260},
                         {QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80},
                         {QStringLiteral("BRUTO"), QStringLiteral("Bruto"), 90},
                         {QStringLiteral("DESCTO"), QStringLiteral("Desconto"), 90},
                         {QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 90},
                         {QStringLiteral("STATUS"), QStringLiteral("Lib"), 35}});

    Itens_CDS = new ClientDataSet(QStringLiteral("Itens_CDS"), this);
    Itens_CDS->setConnection(&m_dados.TOLV.connection());
    Itens_CDS->setCommandText(QStringLiteral(
        "SELECT R.CODRDE, R.TIPO, T.DESCRICAO, R.TIPORDE, R.QUANT, R.VALOR, IIF(R.TIPO = 1, 'Digitado', 'Calculado') AS ORIGEM, "
        "R.INCINSS, R.INCIRRF, R.INCFGTS, R.INCEXTRA FROM RDEMES R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
        "AND T.EMPRESA = R.EMPRESA WHERE R.MATFUN = :WMAT AND R.MESANO = :WMES AND R.EMPRESA = :WEMP "
        "ORDER BY R.CODRDE, R.TIPORDE"));
    m_itensDS = new DataSource(Itens_CDS, this);
    DBGrid2 = new DBGrid(m_itensDS, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{QStringLiteral("CODRDE"), QStringLiteral("Cód"), 45},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 230},
                         {QStringLiteral("TIPORDE"), QStringLiteral("Tipo Lanc"), 60},
                         {QStringLiteral("QUANT"), QStringLiteral("Quant"), 60},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
                         {QStringLiteral("ORIGEM"), QStringLiteral("Tipo"), 75},
                         {QStringLiteral("INCINSS"), QStringLiteral("INSS"), 40},
                         {QStringLiteral("INCIRRF"), QStringLiteral("IR"), 35},
                         {QStringLiteral("INCFGTS"), QStringLiteral("FG"), 35},
                         {QStringLiteral("INCEXTRA"), QStringLiteral("EXT"), 40}});

    db::Connection *con = &m_dados.TOLV.connection();
    auto conjunto = [this, con](const char *nome, const QString &sql) {
        auto *cds = new ClientDataSet(QString::fromLatin1(nome), this);
        cds->setConnection(con);
        cds->setCommandText(sql);
        return cds;
    };
    auto grade = [this](const char *nome, ClientDataSet *cds, const std::vector<DBGridColumn> &colunas) {
        auto *g = new DBGrid(new DataSource(cds, this), this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setReadOnly(true);
        g->setColumns(colunas);
        return g;
    };

    // "Filtro": sectors with their marks, the run's employees of the sector, contracts.
    Setores_CDS = conjunto("Setores_CDS", QStringLiteral("SELECT CODIGO, NOMESETOR, IIF(IMPRIM = 1, 'N', 'S') AS OK, "
                                                         "LOTE FROM SETORES WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    GradeSetores = grade("GradeSetores", Setores_CDS,
                         {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80},
                          {QStringLiteral("NOMESETOR"), QStringLiteral("Descrição"), 200},
                          {QStringLiteral("OK"), QStringLiteral("OK"), 30},
                          {QStringLiteral("LOTE"), QStringLiteral("Lote"), 40}});
    FuncSetor_CDS = conjunto("FuncSetor_CDS", QStringLiteral("SELECT MATFUN, NOMEFUN FROM FOLMES WHERE MESANO = :WMES "
                                                             "AND EMPRESA = :WEMP AND CODSET = :WSET ORDER BY NOMEFUN"));
    GradeFuncSetor = grade("GradeFuncSetor", FuncSetor_CDS,
                           {{QStringLiteral("MATFUN"), QStringLiteral("Código"), 60},
                            {QStringLiteral("NOMEFUN"), QStringLiteral("Nome"), 240}});
    Contratos_CDS = conjunto("Contratos_CDS", QStringLiteral("SELECT CODIGO, DESCRICAO, IIF(IMPRIM = 1, 'Não', 'Sim') "
                                                             "AS CALCULAR FROM TIPOCONTRATO WHERE EMPRESA = :WEMP "
                                                             "ORDER BY CODIGO"));
    GradeContratos = grade("GradeContratos", Contratos_CDS,
                           {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 50},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Tipo de Contrato"), 200},
                            {QStringLiteral("CALCULAR"), QStringLiteral("Calcular"), 60}});
    auto *abaFiltro = new QWidget(this);
    abaFiltro->setObjectName(QStringLiteral("TabFiltro"));
    auto *lf = new QGridLayout(abaFiltro);
    lf->addWidget(GradeSetores, 0, 0);
    lf->addWidget(GradeFuncSetor, 0, 1);
    auto *marcas = new QHBoxLayout;
    for (const bool marcar : {true, false}) {
        auto *grupo = new QGroupBox(marcar ? QStringLiteral("Marcar") : QStringLiteral("Desmarcar"), abaFiltro);
        auto *lg = new QHBoxLayout(grupo);
        const std::pair<const char *, AlcanceSetor> escolhas[] = {
            {"Um", AlcanceSetor::Um}, {"Secretaria", AlcanceSetor::Secretaria}, {"Todos", AlcanceSetor::Todos}};
        for (const auto &[texto, alcance] : escolhas) {
            auto *b = botao(grupo, "", QString::fromLatin1(texto));
            b->setObjectName((marcar ? QStringLiteral("BTMarca") : QStringLiteral("BTDesmarca")) +
                             QString::fromLatin1(texto));
            lg->addWidget(b);
            connect(b, &QPushButton::clicked, this,
                    [this, marcar, a = alcance] { guarded([this, marcar, a] { MarcaSetorClick(marcar, a); }); });
        }
        grupo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        marcas->addWidget(grupo);
    }
    auto *lm1 = new QVBoxLayout;
    lm1->addLayout(marcas);
    lm1->addStretch();
    lf->addLayout(lm1, 1, 0);
    auto *lc2 = new QVBoxLayout;
    lc2->addWidget(new QLabel(QStringLiteral("Duplo clique no contrato inclui ou deixa de fora do cálculo"), abaFiltro));
    lc2->addWidget(GradeContratos);
    lf->addLayout(lc2, 1, 1);
    lf->setRowStretch(0, 2);
    lf->setRowStretch(1, 1);

    // "Médias" and "Ficha Financeira".
    Medias_CDS = conjunto("Medias_CDS", sqlMediasDecimo());
    GradeMedias = grade("GradeMedias", Medias_CDS,
                        {{QStringLiteral("MESANO"), QStringLiteral("Mês"), 70},
                         {QStringLiteral("QUANT"), QStringLiteral("Quant"), 70},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100}});
    LbMedias = new QLabel(this);
    LbMedias->setObjectName(QStringLiteral("LbMedias"));
    auto *abaMedias = new QWidget(this);
    abaMedias->setObjectName(QStringLiteral("TabMedias"));
    auto *lm = new QVBoxLayout(abaMedias);
    lm->addWidget(LbMedias);
    lm->addWidget(GradeMedias);
    Ficha_CDS = conjunto("Ficha_CDS", sqlFichaFinanceira());
    FichaItens_CDS = conjunto("FichaItens_CDS", sqlFichaFinanceiraItens());
    GradeFicha = grade("GradeFicha", Ficha_CDS,
                       {{QStringLiteral("MESANO"), QStringLiteral("Mês"), 55},
                        {QStringLiteral("BRUTO"), QStringLiteral("Bruto"), 72},
                        {QStringLiteral("DESCTO"), QStringLiteral("Desconto"), 72},
                        {QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 72},
                        {QStringLiteral("BASINSS"), QStringLiteral("Base INSS"), 72},
                        {QStringLiteral("BASIRRF"), QStringLiteral("Base IRRF"), 72},
                        {QStringLiteral("BASFGTS"), QStringLiteral("Base FGTS"), 72}});
    GradeFichaItens = grade("GradeFichaItens", FichaItens_CDS,
                            {{QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 190},
                             {QStringLiteral("QUANT"), QStringLiteral("Quant"), 55},
                             {QStringLiteral("VALREM"), QStringLiteral("Provento"), 75},
                             {QStringLiteral("VALDES"), QStringLiteral("Desconto"), 75}});
    LbFicha = new QLabel(this);
    LbFicha->setObjectName(QStringLiteral("LbFicha"));
    auto *abaFicha = new QWidget(this);
    abaFicha->setObjectName(QStringLiteral("TabFicha"));
    auto *lfi = new QVBoxLayout(abaFicha);
    lfi->addWidget(LbFicha);
    auto *fichas = new QHBoxLayout;
    fichas->addWidget(GradeFicha, 4);
    fichas->addWidget(GradeFichaItens, 3);
    lfi->addLayout(fichas);

    // "Importar Excel"
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BTLocalizar = botao(this, "BTLocalizar", QStringLiteral("Localizar"));
    BTGravar = botao(this, "BTGravar", QStringLiteral("Gravar"));
    auto *abaImportar = new QWidget(this);
    abaImportar->setObjectName(QStringLiteral("TabImportar"));
    auto *li = new QVBoxLayout(abaImportar);
    li->addWidget(new QLabel(QStringLiteral("Colunas a partir da 3ª linha: matrícula, nome, código, tipo, quantidade, "
                                            "valor"),
                             abaImportar));
    li->addWidget(StringGrid1);
    auto *lbi = new QHBoxLayout;
    lbi->addWidget(BTLocalizar);
    lbi->addWidget(BTGravar);
    lbi->addStretch();
    li->addLayout(lbi);

    LbNrFunc = new QLabel(this);
    LbNrFunc->setObjectName(QStringLiteral("LbNrFunc"));
    LbSituacao = new QLabel(QStringLiteral("Normal"), this);
    LbSituacao->setObjectName(QStringLiteral("LbSituacao"));

    BTCalcUm = botao(this, "BTCalcUm", QStringLiteral("Calcula Um"));
    BTCalcTodos = botao(this, "BTCalcTodos", QStringLiteral("Calcula Todos"));
    BTIncluir = botao(this, "BTIncluir", QStringLiteral(" Incluir "));
    BTExcluirFunc = botao(this, "BTExcluirFunc", QStringLiteral("Excluir"));
    BTIncItem = botao(this, "BTIncItem", QStringLiteral("&Incluir"));
    BTAltItem = botao(this, "BTAltItem", QStringLiteral("&Alterar"));
    BTExcItem = botao(this, "BTExcItem", QStringLiteral("Excluir"));
    BTLiberaUm = botao(this, "BTLiberaUm", QStringLiteral("Liberar UM"));
    BTLiberaTodos = botao(this, "BTLiberaTodos", QStringLiteral("Liberar Todos"));
    BTRecalcular = botao(this, "BTRecalcular", QStringLiteral("Recalcular"));
    BTConferencia = botao(this, "BTConferencia", QStringLiteral("Conferência"));
    BTCadastro = botao(this, "BTCadastro", QStringLiteral("Cadastro"));
    BTFechar = botao(this, "BTFechar", QStringLiteral("Fechar"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano"), this));
    topo->addWidget(SpinEdit1);
    topo->addWidget(parcela);
    topo->addWidget(new QLabel(QStringLiteral("Data Ref Calculos Proporc"), this));
    topo->addWidget(DateTimePicker1);
    topo->addWidget(ProporT);
    topo->addStretch();
    auto *paraCalcular = new QGroupBox(QStringLiteral("Para Calcular"), this);
    paraCalcular->setObjectName(QStringLiteral("GBCalcular"));
    auto *lc = new QVBoxLayout(paraCalcular);
    lc->addWidget(BTCalcUm);
    lc->addWidget(BTCalcTodos);
    lc->addWidget(BTIncluir);
    lc->addWidget(BTExcluirFunc);
    lc->addWidget(BTCadastro);
    auto *paraLiberar = new QGroupBox(QStringLiteral("Para Liberar"), this);
    paraLiberar->setObjectName(QStringLiteral("GBLiberar"));
    auto *ll = new QVBoxLayout(paraLiberar);
    ll->addWidget(BTLiberaUm);
    ll->addWidget(BTLiberaTodos);
    ll->addWidget(BTRecalcular);
    auto *lado = new QVBoxLayout;
    lado->addWidget(paraCalcular);
    lado->addWidget(paraLiberar);
    lado->addWidget(BTConferencia);
    lado->addStretch();
    lado->addWidget(BTFechar);

    // "Calculados": the current employee's items and the hand-item buttons.
    auto *abaCalculados = new QWidget(this);
    abaCalculados->setObjectName(QStringLiteral("TabCalculados"));
    auto *linhaItens = new QHBoxLayout(abaCalculados);
    linhaItens->addWidget(DBGrid2, 1);
    auto *botoesItens = new QVBoxLayout;
    botoesItens->addWidget(BTIncItem);
    botoesItens->addWidget(BTAltItem);
    botoesItens->addWidget(BTExcItem);
    botoesItens->addStretch();
    linhaItens->addLayout(botoesItens);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(abaCalculados, QStringLiteral("Calculados"));
    PageControl2->addTab(abaMedias, QStringLiteral("Médias"));
    PageControl2->addTab(abaImportar, QStringLiteral("Importar Excel"));

    auto *abaCalculos = new QWidget(this);
    abaCalculos->setObjectName(QStringLiteral("TabCalculos"));
    auto *grades = new QVBoxLayout(abaCalculos);
    grades->addWidget(DBGrid1, 3);
    auto *info = new QHBoxLayout;
    info->addWidget(LbNrFunc);
    info->addStretch();
    info->addWidget(LbSituacao);
    grades->addLayout(info);
    grades->addWidget(PageControl2, 2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(abaCalculos, QStringLiteral("Cálculos"));
    PageControl1->addTab(abaFicha, QStringLiteral("Ficha Financeira"));
    PageControl1->addTab(abaFiltro, QStringLiteral("Filtro"));

    auto *meio = new QHBoxLayout;
    meio->addWidget(PageControl1, 1);
    meio->addLayout(lado);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio);
    resize(1100, 720);

    // the payroll list as the screen found it, restored on close
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    m_listaAberta = fol.active();
    m_mesAnterior = fol.paramByName(QStringLiteral("wmes")).asString();
    m_empresaAnterior = fol.paramByName(QStringLiteral("wemp")).value().toInt();
    // Nothing is listed until an instalment is chosen: the month's own rows are not the 13th's.
    fol.close();

    // every sector and contract of the company included
    db::Connection &c = m_dados.TOLV.connection();
    c.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 0 WHERE EMPRESA = ?"), {s.CodEmpresa});
    c.execute(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0 WHERE EMPRESA = ?"), {s.CodEmpresa});
    const auto par = c.execute(QStringLiteral("SELECT COUNT(*) FROM TABPARAMETROS P JOIN EMPRESA E ON "
                                              "E.TABPARAMETROS = P.NUMERO WHERE E.CODIGO = ?"),
                               {s.CodEmpresa});
    m_temParametros = !par.rows.empty() && par.rows[0][0].toLongLong() > 0;
    Setores_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    Setores_CDS->open();
    reabreContratos();
    for (QWidget *w : {static_cast<QWidget *>(paraCalcular), static_cast<QWidget *>(paraLiberar),
                       static_cast<QWidget *>(BTConferencia), static_cast<QWidget *>(BTGravar)})
        w->setEnabled(false);

    connect(Primeira, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { EscolheParcela(); });
    });
    connect(Segunda, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { EscolheParcela(); });
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        if (Primeira->isChecked() || Segunda->isChecked())
            guarded([this] { EscolheParcela(); });
    });
    connect(&fol, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { AtualizaRdeDec(); }); });
    connect(BTCalcUm, &QPushButton::clicked, this, [this] { guarded([this] { CalculaUmClick(); }); });
    connect(BTCadastro, &QPushButton::clicked, this, [this] { guarded([this] { CadastroClick(); }); });
    connect(BTCalcTodos, &QPushButton::clicked, this, [this] { guarded([this] { CalculaTodosClick(); }); });
    connect(BTIncluir, &QPushButton::clicked, this, [this] { guarded([this] { IncluirClick(); }); });
    connect(BTExcluirFunc, &QPushButton::clicked, this, [this] { guarded([this] { ExcluirFuncClick(); }); });
    connect(BTIncItem, &QPushButton::clicked, this, [this] { guarded([this] { IncItemClick(); }); });
    connect(BTAltItem, &QPushButton::clicked, this, [this] { guarded([this] { AltItemClick(); }); });
    connect(BTExcItem, &QPushButton::clicked, this, [this] { guarded([this] { ExcItemClick(); }); });
    connect(BTLiberaUm, &QPushButton::clicked, this, [this] { guarded([this] { LiberaUmClick(); }); });
    connect(BTLiberaTodos, &QPushButton::clicked, this, [this] { guarded([this] { LiberaTodosClick(); }); });
    connect(BTRecalcular, &QPushButton::clicked, this, [this] { guarded([this] { RecalcularClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(GradeContratos, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { GradeContratosDblClick(); }); });
    connect(Itens_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { AtualizaMedias(); }); });
    connect(Ficha_CDS, &ClientDataSet::afterScrolled, this, [this] {
        guarded([this] {
            FichaItens_CDS->close();
            FichaItens_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFunAtual());
            FichaItens_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
            FichaItens_CDS->paramByName(QStringLiteral("WMES"))
                .setAsString(Ficha_CDS->isEmpty() ? QString() : Ficha_CDS->fieldByName(QStringLiteral("MESANO")).asString());
            FichaItens_CDS->open();
        });
    });
    connect(Setores_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { AtualizaFuncSetor(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        guarded([this] {
            AtualizaFicha();
            AtualizaFuncSetor();
        });
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { guarded([this] { AtualizaMedias(); }); });
    connect(BTLocalizar, &QPushButton::clicked, this, [this] { guarded([this] { LocalizarClick(); }); });
    connect(BTGravar, &QPushButton::clicked, this, [this] { guarded([this] { GravarClick(); }); });
    auto *menu = new QMenu(BTConferencia);
    menu->setObjectName(QStringLiteral("PopupConferencia"));
    const std::pair<const char *, Impressao> impressoes[] = {{"Zuzaz Analitica", Impressao::Analitica},
                                                             {"Resumo Setor", Impressao::ResumoSetor},
                                                             {"Zuzaz Alfa Mod II", Impressao::AlfaModII}};
    for (const auto &[texto, qual] : impressoes)
        menu->addAction(QString::fromUtf8(texto), this, [this, q = qual] { guarded([this, q] { ImprimeClick(q); }); });
    connect(BTConferencia, &QPushButton::clicked, this, [this, menu] { menu->popup(mapToGlobal(QPoint(650, 350))); });
    for (QRadioButton *r : {Primeira, Segunda})
        connect(r, &QRadioButton::toggled, paraCalcular, [paraCalcular, paraLiberar, this] {
            for (QWidget *w : {static_cast<QWidget *>(paraCalcular), static_cast<QWidget *>(paraLiberar),
                               static_cast<QWidget *>(BTConferencia), static_cast<QWidget *>(BTGravar)})
                w->setEnabled(m_temParametros);
        });
}

TFR_CalcDecimo::~TFR_CalcDecimo()
{
    try {
        ClientDataSet &fol = *m_dados.CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(m_mesAnterior);
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(m_empresaAnterior);
        if (m_listaAberta)
            fol.open();
    } catch (...) {
        handleCurrentException();
    }
}

OpcoesDecimo TFR_CalcDecimo::opcoes() const
{
    const Sessao &s = sessao();
    OpcoesDecimo o;
    o.empresa = s.CodEmpresa;
    o.ano = SpinEdit1->value();
    o.parcela = Primeira->isChecked() ? ParcelaDecimo::Primeira : ParcelaDecimo::Segunda;
    o.referencia = DateTimePicker1->date();
    o.proporcionalData = ProporT->isChecked();
    o.permiteDesligado = s.PermiteIncDesligado.trimmed() == QLatin1String("S");
    o.tabParametros = s.NumTabParametros;
    o.tabSalarios = s.NumTabSalarios;
    return o;
}

int TFR_CalcDecimo::matFunAtual() const
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return 0;
    return int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

void TFR_CalcDecimo::reabreCabecalhos(int matFun)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(opcoes().chave());
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    if (matFun > 0)
        fol.locate(QStringLiteral("MATFUN"), {matFun});
    LbNrFunc->setText(QStringLiteral("Nr Funcionarios ") + StrZero(fol.recordCount(), 4));
    AtualizaRdeDec();
}

void TFR_CalcDecimo::EscolheParcela()
{
    if (!m_temParametros) {
        ShowMessage(QStringLiteral("Tabela de Parametros do Mês Não Existe"));
        return;
    }
    const OpcoesDecimo o = opcoes();
    if (o.parcela == ParcelaDecimo::Segunda) {
        DateTimePicker1->setDate(QDate(o.ano, 12, 31));
        DateTimePicker1->setEnabled(false);
    } else {
        DateTimePicker1->setEnabled(true);
        if (DateTimePicker1->date().year() != o.ano)
            DateTimePicker1->setDate(QDate::currentDate());
    }
    CriaFolhaDecimo(m_dados.TOLV.connection(), opcoes());
    reabreCabecalhos();
}

void TFR_CalcDecimo::AtualizaRdeDec()
{
    const int matFun = matFunAtual();
    Itens_CDS->close();
    Itens_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    Itens_CDS->paramByName(QStringLiteral("WMES")).setAsString(opcoes().chave());
    Itens_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Itens_CDS->open();
    const bool liberado =
        matFun > 0 && m_dados.CDS_FolMes->fieldByName(QStringLiteral("STATUS")).asInteger() == 2;
    BTCalcUm->setVisible(!liberado);
    BTLiberaUm->setVisible(!liberado);
    BTRecalcular->setVisible(liberado);
    for (QPushButton *b : {BTIncItem, BTAltItem, BTExcItem})
        b->setVisible(matFun > 0 && !liberado);
    // the employee's open leave, when he has exactly one
    const auto oco = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT T.DESCRICAO, O.DATINI, O.DATFIM FROM OCORRENCIAS O LEFT JOIN TABOCO T ON T.CODIGO = "
                       "O.CODIGO WHERE O.MATFUN = ? AND O.EMPRESA = ? AND O.STATUS = 0 AND O.CODIGO > 100"),
        {matFun, sessao().CodEmpresa});
    if (oco.rows.size() == 1) {
        const auto &r = oco.rows[0];
        LbSituacao->setText(r[0].toString().trimmed() + QStringLiteral(" ") +
                            r[1].toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                            r[2].toDate().toString(QStringLiteral("dd/MM/yyyy")));
        LbSituacao->setStyleSheet(QStringLiteral("color: red"));
    } else {
        LbSituacao->setText(QStringLiteral("Normal"));
        LbSituacao->setStyleSheet(QString());
    }
    AtualizaMedias();
    AtualizaFicha();
}

void TFR_CalcDecimo::CalculaUmClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    if (!m_tabelas.confirma(m_dados.TOLV.connection(), opcoes().tabParametros, opcoes().referencia))
        return;
    try {
        CalculoDecimo calculo(m_dados.TOLV.connection(), opcoes());
        calculo.calcula(matFun);
        if (!calculo.deixadosPorRescisao().isEmpty())
            ShowMessage(TextoDeixadosPorRescisao(calculo.deixadosPorRescisao()));
        if (const QString avisos = calculo.avisosVinculos(); !avisos.isEmpty())
            ShowMessage(avisos);
    } catch (const RecusaCalculo &e) {
        ShowMessage(e.mensagem());
    }
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::CalculaTodosClick()
{
    std::vector<int> lista;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    for (fol.first(); !fol.eof(); fol.next())
        lista.push_back(int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger()));
    if (lista.empty())
        return;
    if (!m_tabelas.confirma(m_dados.TOLV.connection(), opcoes().tabParametros, opcoes().referencia))
        return;
    const auto r = CalculoDecimo(m_dados.TOLV.connection(), opcoes()).calculaTodos(lista);
    reabreCabecalhos();
    QString deixados = TextoDeixadosPorRescisao(r.deixadosPorRescisao);
    if (!r.avisosVinculos.isEmpty())
        deixados += (deixados.isEmpty() ? QString() : QStringLiteral("\n\n")) + r.avisosVinculos;
    if (r.interrompido)
        ShowMessage(r.mensagem + (deixados.isEmpty() ? QString() : QStringLiteral("\n\n") + deixados));
    else
        ShowMessage(QStringLiteral("Cálculo concluído: %1 funcionário(s) calculado(s).").arg(r.calculados) +
                    (deixados.isEmpty() ? QString() : QStringLiteral("\n\n") + deixados));
}

void TFR_CalcDecimo::IncluirClick()
{
    const auto codigo = InputBox(QStringLiteral("Incluir"), QStringLiteral("Código do funcionário"), QString());
    if (!codigo || codigo->trimmed().isEmpty())
        return;
    bool ok = false;
    const int matFun = codigo->trimmed().toInt(&ok);
    if (!ok || matFun <= 0) {
        ShowMessage(QStringLiteral("Informe o código do funcionário"));
        return;
    }
    const QString recusa = IncluiNaFolhaDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    reabreCabecalhos(matFun);
    CalculaUmClick();
}

void TFR_CalcDecimo::LiberaUmClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar este funcionário"),
                            QStringLiteral("Liberação de Calculos")))
        return;
    LiberacaoFolha libera(m_dados, m_calc);
    LiberaDecimo(m_dados, libera, {matFun});
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::LiberaTodosClick()
{
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar Todos os funcionários"),
                            QStringLiteral("Liberação de Calculos")))
        return;
    std::vector<int> lista;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    for (fol.first(); !fol.eof(); fol.next())
        lista.push_back(int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger()));
    LiberacaoFolha libera(m_dados, m_calc);
    LiberaDecimo(m_dados, libera, lista);
    reabreCabecalhos();
}

void TFR_CalcDecimo::RecalcularClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    if (!prompter().confirm(QStringLiteral("Tem Certeza que quer recalcular..."), QStringLiteral("Calculos Zuzaz")))
        return;
    const QString recusa = DesfazLiberacaoDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::ExcluirFuncClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !prompter().confirm(QStringLiteral("Quer Realmente Excluir"), QStringLiteral("Décimo")))
        return;
    const QString recusa = RemoveDaFolhaDecimo(m_dados.TOLV.connection(), opcoes(), matFun);
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(recusa.isEmpty() ? 0 : matFun);
}

namespace {

// Quantity and value typed by the clerk; nullopt when cancelled or not a number (said).
std::optional<std::pair<Currency, Currency>> PedeQuantValor(const QString &codigo, const QString &quant,
                                                            const QString &valor)
{
    const auto q = InputBox(QStringLiteral("Código - ") + codigo, QStringLiteral("Quantidade"), quant);
    if (!q)
        return std::nullopt;
    const auto v = InputBox(QStringLiteral("Código - ") + codigo, QStringLiteral("Valor"), valor);
    if (!v)
        return std::nullopt;
    const auto cq = Currency::parseBrazilian(q->trimmed().isEmpty() ? QStringLiteral("0") : *q);
    const auto cv = Currency::parseBrazilian(*v);
    if (!cq || !cv) {
        ShowMessage(QStringLiteral("Código - ") + codigo + QStringLiteral(": quantidade ou valor inválido"));
        return std::nullopt;
    }
    return std::make_pair(*cq, *cv);
}

} // namespace

void TFR_CalcDecimo::IncItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int resultado = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    const bool escolhido = resultado != mrCancel && cat.active() && !cat.isEmpty();
    const QString codigo = escolhido ? cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed() : QString();
    if (cat.active())
        cat.setFiltered(false);
    if (codigo.isEmpty())
        return;
    // the months due as counted from the admission (a leave may change them)
    const OpcoesDecimo o = opcoes();
    const QDate admissao = m_dados.CDS_FolMes->fieldByName(QStringLiteral("ADMISSAO")).asDate();
    const int meios = meiosMesesDecimo(admissao, o.ano, o.parcela, o.referencia, o.proporcionalData);
    const auto qv = PedeQuantValor(codigo, Currency::fromRaw(meios * Currency::Scale / 2).toBrazilianPlain(1),
                                   QString());
    if (!qv)
        return;
    const QString recusa = AlteraItemMesAuditado(
        m_dados, {matFun, o.empresa, o.chave(), codigo, TipoRdeDoCodigo(codigo, 0), ItemDigitado}, LogInclusao, [&] {
            return IncluiItemDecimo(m_dados.TOLV.connection(), o,
                                    {matFun, codigo, 0, qv->first, qv->second, QString()});
        });
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::AltItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !Itens_CDS->active() || Itens_CDS->isEmpty())
        return;
    if (Itens_CDS->fieldByName(QStringLiteral("TIPO")).asInteger() != 1) {
        ShowMessage(QStringLiteral("Não é possivel alterar este lançamento"));
        return;
    }
    const QString codigo = Itens_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const int tipoRde = int(Itens_CDS->fieldByName(QStringLiteral("TIPORDE")).asInteger());
    const auto antigo = [this](const char *campo) {
        const auto c = Currency::fromVariant(Itens_CDS->fieldByName(QString::fromLatin1(campo)).value());
        return c ? c->toBrazilianPlain(2) : QString();
    };
    const auto qv = PedeQuantValor(codigo, antigo("QUANT"), antigo("VALOR"));
    if (!qv)
        return;
    const OpcoesDecimo o = opcoes();
    const QString recusa = AlteraItemMesAuditado(
        m_dados, {matFun, o.empresa, o.chave(), codigo, TipoRdeDoCodigo(codigo, tipoRde), ItemDigitado}, LogAlteracao,
        [&] {
            return AlteraItemDecimo(m_dados.TOLV.connection(), o,
                                    {matFun, codigo, tipoRde, qv->first, qv->second, QString()});
        });
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::ExcItemClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || !Itens_CDS->active() || Itens_CDS->isEmpty())
        return;
    if (Itens_CDS->fieldByName(QStringLiteral("TIPO")).asInteger() != 1) {
        ShowMessage(QStringLiteral("Não é possivel excluir este lançamento"));
        return;
    }
    if (!ConfirmaExclusao())
        return;
    const OpcoesDecimo o = opcoes();
    const QString codigo = Itens_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const int tipoRde = int(Itens_CDS->fieldByName(QStringLiteral("TIPORDE")).asInteger());
    const QString recusa = AlteraItemMesAuditado(
        m_dados, {matFun, o.empresa, o.chave(), codigo, TipoRdeDoCodigo(codigo, tipoRde), ItemDigitado}, LogExclusao,
        [&] { return ExcluiItemDecimo(m_dados.TOLV.connection(), o, matFun, codigo, tipoRde); });
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    reabreCabecalhos(matFun);
}

void TFR_CalcDecimo::MarcaSetorClick(bool marcar, AlcanceSetor alcance)
{
    const QString setor =
        Setores_CDS->active() && !Setores_CDS->isEmpty() ? Setores_CDS->fieldByName(QStringLiteral("CODIGO")).asString()
                                                         : QString();
    if (alcance != AlcanceSetor::Todos && setor.isEmpty())
        return;
    const MarcacaoSetor m = MarcacaoDaEscolha((marcar ? MarcarTodos : DesmarTodos) + int(alcance), setor);
    m_calc.MarcaSetores(m.marca, m.codigo, sessao().CodEmpresa);
    Setores_CDS->close();
    Setores_CDS->open();
    if (!setor.isEmpty())
        Setores_CDS->locate(QStringLiteral("CODIGO"), {setor});
    if (Primeira->isChecked() || Segunda->isChecked())
        reabreCabecalhos(matFunAtual());
}

void TFR_CalcDecimo::reabreContratos(const QVariant &codigo)
{
    Contratos_CDS->close();
    Contratos_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Contratos_CDS->open();
    if (codigo.isValid())
        Contratos_CDS->locate(QStringLiteral("CODIGO"), {codigo});
}

void TFR_CalcDecimo::GradeContratosDblClick()
{
    if (!Contratos_CDS->active() || Contratos_CDS->isEmpty())
        return;
    const QVariant codigo = Contratos_CDS->fieldByName(QStringLiteral("CODIGO")).value();
    AlternaContrato(m_dados.TOLV.connection(), sessao().CodEmpresa, codigo.toInt());
    reabreContratos(codigo);
    if (Primeira->isChecked() || Segunda->isChecked())
        reabreCabecalhos(matFunAtual());
}

void TFR_CalcDecimo::AtualizaMedias()
{
    // read only while the page is shown
    if (PageControl2->currentWidget() != GradeMedias->parentWidget())
        return;
    const bool temItem = Itens_CDS->active() && !Itens_CDS->isEmpty();
    const QString codigo = temItem ? Itens_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed() : QString();
    Medias_CDS->close();
    Medias_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFunAtual());
    Medias_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Medias_CDS->paramByName(QStringLiteral("WCOD")).setAsString(codigo);
    Medias_CDS->paramByName(QStringLiteral("WANO")).setAsString(QString::number(SpinEdit1->value()));
    Medias_CDS->open();
    LbMedias->setText(temItem ? TituloMediasDecimo(codigo, Itens_CDS->fieldByName(QStringLiteral("DESCRICAO")).asString())
                              : QString());
}

void TFR_CalcDecimo::AtualizaFicha()
{
    if (PageControl1->currentWidget() != GradeFicha->parentWidget())
        return;
    const int matFun = matFunAtual();
    Ficha_CDS->close();
    Ficha_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    Ficha_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Ficha_CDS->paramByName(QStringLiteral("WANO")).setAsString(QString::number(SpinEdit1->value()));
    Ficha_CDS->open();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    LbFicha->setText(matFun == 0 ? QString()
                                 : TituloFichaFinanceira(matFun, fol.fieldByName(QStringLiteral("NOMEFUN")).asString(),
                                                         fol.fieldByName(QStringLiteral("ADMISSAO")).asDate()));
}

void TFR_CalcDecimo::AtualizaFuncSetor()
{
    if (PageControl1->currentWidget() != GradeSetores->parentWidget())
        return;
    FuncSetor_CDS->close();
    FuncSetor_CDS->paramByName(QStringLiteral("WMES")).setAsString(opcoes().chave());
    FuncSetor_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    FuncSetor_CDS->paramByName(QStringLiteral("WSET"))
        .setAsString(Setores_CDS->active() && !Setores_CDS->isEmpty()
                         ? Setores_CDS->fieldByName(QStringLiteral("CODIGO")).asString()
                         : QString());
    FuncSetor_CDS->open();
}

bool TFR_CalcDecimo::CarregaPlanilha(const QString &arquivo)
{
    const office::ReadResult lido = office::readFirstSheet(arquivo);
    if (lido.ok)
        PreencheGrade(StringGrid1, office::toImportGrid(lido.sheet));
    else
        ShowMessage(lido.error);
    return lido.ok;
}

void TFR_CalcDecimo::LocalizarClick()
{
    if (const QString arquivo = EscolhePlanilha(this); !arquivo.isEmpty())
        CarregaPlanilha(arquivo);
}

void TFR_CalcDecimo::GravarClick()
{
    if (!Primeira->isChecked() && !Segunda->isChecked())
        return;
    // the whole sheet checked first, then every row written in one transaction, or none
    const ResultadoImportacao r =
        ImportaItensGrade(m_dados.TOLV.connection(), sessao().CodEmpresa, opcoes().chave(), LinhasDaGrade(StringGrid1));
    if (!r.ok()) {
        ShowMessage(r.mensagem());
        return;
    }
    reabreCabecalhos(matFunAtual());
    ShowMessage(QStringLiteral("Valores gravados com sucesso"));
    PageControl2->setCurrentIndex(0);
}

void TFR_CalcDecimo::ImprimeClick(Impressao qual, const QVariantMap &extra)
{
    if (!Primeira->isChecked() && !Segunda->isChecked())
        return;
    const OpcoesDecimo o = opcoes();
    QVariantMap args = extra;
    args.insert(QStringLiteral("MESANO"), o.chave());
    switch (qual) {
    case Impressao::Analitica:
        runAction(QStringLiteral("TFR_PrintPreviaAlfa"), this, args);
        break;
    case Impressao::ResumoSetor:
        args.insert(QStringLiteral("REFERENCIA"), ReferenciaResumoDecimo(o.chave()));
        runAction(QStringLiteral("TFR_PrintResRde"), this, args);
        break;
    case Impressao::AlfaModII:
        args.insert(QStringLiteral("REFERENCIA"), ReferenciaConferenciaDecimo(o.parcela, o.ano));
        args.insert(QStringLiteral("SO_NAO_LIBERADOS"), true);
        runAction(QStringLiteral("TFR_PrintFlConf"), this, args);
        break;
    }
}

void TFR_CalcDecimo::CadastroClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0)
        return;
    ClientDataSet &cadastro = *m_dados.CDS_Funcionarios;
    cadastro.close();
    cadastro.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    cadastro.open();
    cadastro.locate(QStringLiteral("CODIGO"), {matFun});
    openScreen(QStringLiteral("TFR_Funcionarios"), this, [](QDialog &ficha) {
        if (QWidget *lista = ficha.findChild<QWidget *>(QStringLiteral("DBGrid1")))
            lista->setEnabled(false);
    });
    if (matFunAtual() == matFun)
        CalculaUmClick();
}

} // namespace zuzaz
