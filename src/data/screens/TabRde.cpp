#include "TabRde.h"

#include "PrintTabRde.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RegrasTabRde.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ColunasInteiras.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QPushButton *botao(QWidget *parent, const char *nome, const char *caption)
{
    auto *b = new QPushButton(S(caption), parent);
    b->setObjectName(S(nome));
    b->setAutoDefault(false);
    return b;
}

DBEdit *edit(DataSource *ds, const char *campo, const char *nome, QWidget *parent)
{
    auto *e = new DBEdit(ds, S(campo), parent);
    e->setObjectName(S(nome));
    return e;
}

DBCheckBox *check(DataSource *ds, const char *campo, const char *nome, const char *caption, QWidget *parent)
{
    auto *c = new DBCheckBox(ds, S(campo), S(caption), parent);
    c->setObjectName(S(nome));
    return c;
}

DBRadioGroup *radio(DataSource *ds, const char *campo, const char *nome, const char *caption,
                    const QStringList &itens, const QStringList &valores, QWidget *parent)
{
    auto *r = ds ? new DBRadioGroup(ds, S(campo), S(caption), parent) : new DBRadioGroup(S(caption), parent);
    r->setObjectName(S(nome));
    r->setItems(itens);
    if (!valores.isEmpty())
        r->setValues(valores);
    return r;
}

ClientDataSet &tabRde()
{
    return *DMDados->CDS_TabRde;
}

db::Connection &conexao()
{
    return DMDados->TOLV.connection();
}

QString codigoAtual()
{
    ClientDataSet &cds = tabRde();
    return cds.active() && !cds.isEmpty() ? cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()
                                          : QString();
}

// The eSocial picker on one of its tables (its "Tabela a Pesquisar" choice).
int abreTabelaEsocial(QWidget *parent, int tabela)
{
    return openScreen(QStringLiteral("TFR_TabEsocial"), parent, [tabela](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(tabela);
    });
}

const QStringList simNaoMedia{S("Sim"), S("Não"), S("Média")};
const QStringList snm{S("S"), S("N"), S("M")};

} // namespace

TFR_TabRde::TFR_TabRde(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_TabRde"));
    setWindowTitle(S("TOLV - Tabela de Remuneração de Descontos"));

    auto own = [this](const char *nome, const QString &sql, const char *tabela, ClientDataSet *&cds,
                      DataSource *&ds) {
        cds = new ClientDataSet(S(nome) + QStringLiteral("_CDS"), this);
        if (DMDados)
            cds->setConnection(&conexao());
        cds->setCommandText(sql);
        cds->setUpdateTable(S(tabela));
        cds->setKeyFields(QStringLiteral("CODIGO"));
        ds = new DataSource(cds, this);
        ds->setObjectName(S(nome) + QStringLiteral("_DS"));
    };
    own("Terceiros", QStringLiteral("select * from TERCEIROS order by NOME"), "TERCEIROS", Terceiros_CDS, Terceiros_DS);
    own("Outros", QStringLiteral("select * from RDE_OUTROS order by COD_OUTRO"), "RDE_OUTROS", Outros_CDS, Outros_DS);
    own("DePara", QStringLiteral("select * from TABREMDEPARA order by NOSSO_COD"), "TABREMDEPARA", DePara_CDS,
        DePara_DS);
    own("PlanoCta", QStringLiteral("select * from PLANO_CONTAS order by CONTAS"), "PLANO_CONTAS", PlanoCta_CDS,
        PlanoCta_DS);
    Outros_DS->setAutoEdit(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    BTFec = botao(this, "BTFec", "&Fechar");

    montaTabela();
    montaFormula();
    montaRescisao();
    montaOutros();
    montaContabil();
    montaEsocial();

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(baixo);
    resize(1000, 680);

    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { guarded([this] { PageControl1Change(); }); });

    // On creation: the rubric list, the company's catalogue and the third parties.
    if (DM_ESocial) {
        guarded([] {
            DM_ESocial->ES1010_CDS->close();
            DM_ESocial->ES1010_CDS->open();
            DM_ESocial->ES1010_CDS->setIndexFieldNames(QStringLiteral("ES1010_14"));
        });
    }
    if (DMDados) {
        guarded([this] {
            ClientDataSet &cds = tabRde();
            cds.close();
            cds.setFiltered(false);
            cds.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
            cds.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
            cds.open();
            Terceiros_CDS->close();
            Terceiros_CDS->open();
            connect(&cds, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { mostraIncidencias(); }); });
            connect(&cds, &ClientDataSet::layoutReset, this, [this] { guarded([this] { mostraIncidencias(); }); });
            connect(&cds, &ClientDataSet::stateChanged, this, [this] {
                EdCodigo->setDataReadOnly(tabRde().state() != DataSetState::Insert);
            });
        });
    }
}

TFR_TabRde::~TFR_TabRde() = default;

// --- construction ------------------------------------------------------------------------

void TFR_TabRde::montaTabela()
{
    DataSource *ds = DMDados ? DMDados->DS_TabRde : nullptr;
    TabTabela = new QWidget;
    TabTabela->setObjectName(QStringLiteral("TabTabela"));
    PageControl1->addTab(TabTabela, S("Tabela"));

    DBGrid1 = new DBGrid(ds, TabTabela);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODIGO"), S("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 260);
    DBGrid1->addColumn(QStringLiteral("SIGLA"), S("Sigla"), 90);
    DBGrid1->setColumnSearch(true);
    // The list reads whole at the window's opening size: the fields beside it give way.
    mostraColunasInteiras(*DBGrid1);

    auto *aviso = new QLabel(S("Códigos   de 001 a 500 Remunerações  de 501 a 999 Descontos\n"
                               "de 001 a 150 Uso excluisivo do Sistema  de 501 a 550 Uso Exclusivo do Sistema"),
                             TabTabela);
    aviso->setObjectName(QStringLiteral("Label1"));

    EdCodigo = edit(ds, "CODIGO", "EdCodigo", TabTabela);
    EdCodigo->setEditMask(QStringLiteral("999;0;_"));
    EdCodigo->setDataReadOnly(true);
    EdDescricao = edit(ds, "DESCRICAO", "EdDescricao", TabTabela);
    EdDescricao->setCharCase(DBEdit::CharCase::Upper);
    EdSigla = edit(ds, "SIGLA", "EdSigla", TabTabela);

    auto *incid = new QGroupBox(S("Quadro de Incidência"), TabTabela);
    CKInss = check(ds, "INSS", "CKInss", "INSS", incid);
    CKIr = check(ds, "IR", "CKIr", "IRRF", incid);
    CKFgts = check(ds, "FGTS", "CKFgts", "FGTS", incid);
    CKSindical = check(ds, "SINDICAL", "CKSindical", "C. Sindical", incid);
    CKExtra = check(ds, "EXTRA", "CKExtra", "Extra", incid);
    CKAdc = check(ds, "ADC", "CKAdc", "Adc. Noturno", incid);
    CKUmTerco = check(ds, "UMTERCO", "CKUmTerco", "1/3 Férias", incid);
    CKPis = check(ds, "INC_PIS", "CKPis", "PIS", incid);
    CKSiope = check(ds, "INC_SIOPE", "CKSiope", "SIOPE", incid);
    auto *gi = new QGridLayout(incid);
    int n = 0;
    for (DBCheckBox *c : {CKInss, CKIr, CKFgts, CKSindical, CKExtra, CKAdc, CKUmTerco, CKPis, CKSiope}) {
        gi->addWidget(c, n / 3, n % 3);
        ++n;
    }

    CKRsr = check(ds, "RSR", "CKRsr", "Pg. DSR Com o Cód:", TabTabela);
    EdCodRef = edit(ds, "COD_REF", "EdCodRef", TabTabela);
    EdCodRef->setDataReadOnly(true);
    EdCodRef->setMaximumWidth(60);

    RGDecimo = radio(ds, "DECIMO", "RGDecimo", "No Décimo ", simNaoMedia, snm, TabTabela);
    RGFerias = radio(ds, "FERIAS", "RGFerias", "Nas Férias", simNaoMedia, snm, TabTabela);
    RGTipo = radio(ds, "TIPO", "RGTipo", "Tipo", {S("Valor"), S("Quant")}, {S("0"), S("1")}, TabTabela);
    RGMedia = radio(ds, "TIPO", "RGMedia", "Média", {S("Valor"), S("Quant")}, {S("0"), S("1")}, TabTabela);
    CKSalMat = check(ds, "SALMAT", "CKSalMat", "Ded Sal. Mat.", TabTabela);
    CKSalMat->setValues(QStringLiteral("0"), QStringLiteral("1"));
    CKAtivo = check(ds, "ATIVO", "CKAtivo", "Ativo", TabTabela);
    CKPagAut = check(ds, "PAG_AUT", "CKPagAut", "Monitorar", TabTabela);
    EdCodMedia = edit(ds, "COD_MEDIA", "EdCodMedia", TabTabela);
    EdCodMedia->setDataReadOnly(true);
    EdCodMedia->setMaximumWidth(60);
    EdCtaContabil = edit(ds, "CTACONTABIL", "EdCtaContabil", TabTabela);
    CBTerceiro = new DBLookupComboBox(TabTabela);
    CBTerceiro->setObjectName(QStringLiteral("CBTerceiro"));
    CBTerceiro->setDataSource(ds);
    CBTerceiro->setDataField(QStringLiteral("COD_TERCEIRO"));
    CBTerceiro->setLookup(Terceiros_DS, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    RGProxCod = radio(nullptr, "", "RGProxCod", "Próx Cód", {S("Rem"), S("Desc")}, {}, TabTabela);

    Barra = new MaintenanceBar(ds, TabTabela);
    Barra->cadastro().setTabela(QStringLiteral("TABREMDESC"));
    BTImprimir = Barra->addButton(QStringLiteral("BTImprimir"), S("Imprimir"), MaintenanceBar::Shown::WhileBrowsing);
    BTDefCod = Barra->addButton(QStringLiteral("BTDefCod"), S("Definir Código"), MaintenanceBar::Shown::WhileEditing);
    BTMedia = botao(TabTabela, "BTMedia", "...");
    Barra->cadastro().showWhileBrowsing(BTMedia);
    Barra->cadastro().showWhileBrowsing(BTFec);
    Barra->cadastro().enableWhileBrowsing(DBGrid1);

    auto *form = new QFormLayout;
    form->addRow(S("Código"), EdCodigo);
    form->addRow(S("Descrição"), EdDescricao);
    form->addRow(S("Sigla"), EdSigla);
    auto *dsr = new QHBoxLayout;
    dsr->addWidget(CKRsr);
    dsr->addWidget(EdCodRef);
    dsr->addStretch(1);
    form->addRow(dsr);
    auto *media = new QHBoxLayout;
    media->addWidget(EdCodMedia);
    media->addWidget(BTMedia);
    media->addStretch(1);
    form->addRow(S("Pagar Média com o Código"), media);
    // Its long caption above the field: beside it, it would leave the other fields no room.
    auto *ligacao = new QLabel(S("Ligação com Formulário de Rescisão / Associação Sistema Contabil"), TabTabela);
    ligacao->setBuddy(EdCtaContabil);
    form->addRow(ligacao);
    form->addRow(EdCtaContabil);
    form->addRow(S("Terceiro"), CBTerceiro);
    auto *escolhas = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(RGDecimo), static_cast<QWidget *>(RGFerias),
                       static_cast<QWidget *>(RGTipo), static_cast<QWidget *>(RGMedia),
                       static_cast<QWidget *>(RGProxCod)})
        escolhas->addWidget(w);
    auto *flags = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(CKSalMat), static_cast<QWidget *>(CKAtivo),
                       static_cast<QWidget *>(CKPagAut)})
        flags->addWidget(w);
    flags->addStretch(1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(aviso);
    direita->addLayout(form);
    direita->addWidget(incid);
    direita->addLayout(escolhas);
    direita->addLayout(flags);
    direita->addStretch(1);
    auto *topo = new QHBoxLayout;
    topo->addWidget(DBGrid1, 2);
    topo->addLayout(direita, 3);
    auto *l = new QVBoxLayout(TabTabela);
    l->addLayout(topo, 1);
    l->addWidget(Barra);

    CadastroPadrao &cad = Barra->cadastro();
    cad.setBefore(CadastroPadrao::Novo, [this] { return BTNovoAntes(); });
    cad.setAfter(CadastroPadrao::Novo, [this] { BTNovoDepois(); });
    cad.setBefore(CadastroPadrao::Salvar, [this] { return BTSalvarAntes(); });
    cad.setAction(CadastroPadrao::Salvar, [this] { BTSalvarClick(); });
    cad.setAction(CadastroPadrao::Excluir, [] { DMDados->ConfirmaExclusao(tabRde()); });
    connect(BTDefCod, &QPushButton::clicked, this, [this] { guarded([this] { BTDefCodClick(); }); });
    connect(BTMedia, &QPushButton::clicked, this, [this] { guarded([this] { BTMediaClick(); }); });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([this] { BTImprimirClick(); }); });
}

void TFR_TabRde::montaFormula()
{
    DataSource *ds = DMdados1 ? DMdados1->DS_Formula : nullptr;
    TabFormula = new QWidget;
    TabFormula->setObjectName(QStringLiteral("TabFormula"));
    PageControl1->addTab(TabFormula, S("Formula para calculos"));

    RGBaseCalc = radio(ds, "BASE_CALC", "RGBaseCalc", "Base Para Cálculos",
                       {S("Sal. Base"), S("Sal. Minimo"), S("Total Bruto"), S("Soma de")},
                       {S("0"), S("1"), S("2"), S("3")}, TabFormula);
    RGBaseOper = radio(ds, "BASE_OPERACAO", "RGBaseOper", "Base Oper", {S("Jornada"), S("30  Dias"), S("Um")},
                       {S("0"), S("1"), S("2")}, TabFormula);
    RGDependQtd = radio(ds, "DEPEND_QTD", "RGDependQtd", "Depend Qt Para Operação", {S("Sim"), S("Não")},
                        {S("0"), S("1")}, TabFormula);
    RGExtras = radio(ds, "EXTRAS", "RGExtras", "Calculos em Horas Extras", {S("Sim"), S("Não")}, {S("0"), S("1")},
                     TabFormula);
    EdTipoForm = edit(ds, "TIPO", "EdTipoForm", TabFormula);
    EdTipoForm->setDataReadOnly(true);
    EdFator = edit(ds, "FATOR", "EdFator", TabFormula);
    BTCriar = botao(TabFormula, "BTCriar", "Criar");
    BTAltForm = botao(TabFormula, "BTAltForm", "Alterar");
    BTExcForm = botao(TabFormula, "BTExcForm", "Excluir");
    BTSalForm = botao(TabFormula, "BTSalForm", "Salvar");
    BTCanForm = botao(TabFormula, "BTCanForm", "Cancelar");

    GBSoma = new QGroupBox(S("Soma de"), TabFormula);
    GBSoma->setObjectName(QStringLiteral("GBSoma"));
    DBGridSoma = new DBGrid(DMdados1 ? DMdados1->DS_CodForm : nullptr, GBSoma);
    DBGridSoma->setObjectName(QStringLiteral("DBGridSoma"));
    DBGridSoma->addColumn(QStringLiteral("CODIGO"), S("Código"), 60);
    DBGridSoma->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 240);
    DBGridSoma->addColumn(QStringLiteral("TIPO"), S("Tipo"), 40);
    BTIncCod = botao(GBSoma, "BTIncCod", "Incluir");
    BTExcCod = botao(GBSoma, "BTExcCod", "Excluir");
    BTSalCod = botao(GBSoma, "BTSalCod", "Salvar");
    BTCanCod = botao(GBSoma, "BTCanCod", "Cancelar");
    auto *bs = new QHBoxLayout;
    for (QPushButton *b : {BTIncCod, BTExcCod, BTSalCod, BTCanCod})
        bs->addWidget(b);
    auto *ls = new QVBoxLayout(GBSoma);
    ls->addWidget(DBGridSoma, 1);
    ls->addLayout(bs);

    auto *form = new QFormLayout;
    form->addRow(S("Tipo"), EdTipoForm);
    form->addRow(S("Fator(%)"), EdFator);
    auto *esquerda = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(RGBaseCalc), static_cast<QWidget *>(RGBaseOper),
                       static_cast<QWidget *>(RGDependQtd), static_cast<QWidget *>(RGExtras)})
        esquerda->addWidget(w);
    esquerda->addLayout(form);
    auto *bf = new QHBoxLayout;
    for (QPushButton *b : {BTCriar, BTAltForm, BTExcForm, BTSalForm, BTCanForm})
        bf->addWidget(b);
    esquerda->addLayout(bf);
    esquerda->addStretch(1);
    auto *l = new QHBoxLayout(TabFormula);
    l->addLayout(esquerda, 1);
    l->addWidget(GBSoma, 1);

    connect(BTCriar, &QPushButton::clicked, this, [this] { guarded([this] { BTCriarClick(); }); });
    connect(BTAltForm, &QPushButton::clicked, this, [this] { guarded([this] { BTAltFormClick(); }); });
    connect(BTExcForm, &QPushButton::clicked, this, [this] { guarded([this] { BTExcFormClick(); }); });
    connect(BTSalForm, &QPushButton::clicked, this, [this] { guarded([this] { BTSalFormClick(); }); });
    connect(BTCanForm, &QPushButton::clicked, this, [this] { guarded([this] { BTCanFormClick(); }); });
    connect(BTIncCod, &QPushButton::clicked, this, [this] { guarded([this] { BTIncCodClick(); }); });
    connect(BTExcCod, &QPushButton::clicked, this, [this] { guarded([this] { BTExcCodClick(); }); });
    connect(BTSalCod, &QPushButton::clicked, this, [this] { guarded([this] { BTSalCodClick(); }); });
    connect(BTCanCod, &QPushButton::clicked, this, [this] { guarded([this] { BTCanCodClick(); }); });
    connect(RGBaseCalc, &DBRadioGroup::itemChosen, this, [this] { guarded([this] { RGBaseCalcClick(); }); });
    connect(EdFator, &QLineEdit::editingFinished, this, [this] { guarded([this] { EdFatorExit(); }); });
    if (DMdados1) {
        connect(DMdados1->CDS_Formula, &ClientDataSet::stateChanged, this, [this] { mostraBotoesFormula(); });
        connect(DMdados1->CDS_CodForm, &ClientDataSet::stateChanged, this, [this] { mostraBotoesFormula(); });
    }
    mostraBotoesFormula();
}

void TFR_TabRde::montaRescisao()
{
    TabRescisao = new QWidget;
    TabRescisao->setObjectName(QStringLiteral("TabRescisao"));
    PageControl1->addTab(TabRescisao, S("Cód Rescisões"));
    DBGridCampos = new DBGrid(DMdados1 ? DMdados1->DS_CodRes : nullptr, TabRescisao);
    DBGridCampos->setObjectName(QStringLiteral("DBGridCampos"));
    DBGridCampos->addColumn(QStringLiteral("CODIGO"), S("Id"), 40);
    DBGridCampos->addColumn(QStringLiteral("CODRES"), S("Cód"), 60);
    DBGridCampos->addColumn(QStringLiteral("CODRDE"), S("Nosso"), 50);
    DBGridCampos->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 260);
    DBGridCampos->addColumn(QStringLiteral("TIPO"), S("Tipo"), 40);
    DBGridRdeRes = new DBGrid(DMDados ? DMDados->DS_TabRde : nullptr, TabRescisao);
    DBGridRdeRes->setObjectName(QStringLiteral("DBGridRdeRes"));
    DBGridRdeRes->addColumn(QStringLiteral("CODIGO"), S("Cód"), 50);
    DBGridRdeRes->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 240);
    DBGridRdeRes->addColumn(QStringLiteral("CODRES"), S("Nosso"), 60);
    auto *l = new QHBoxLayout(TabRescisao);
    l->addWidget(DBGridCampos, 1);
    l->addWidget(DBGridRdeRes, 1);
    connect(DBGridCampos, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridCamposDblClick(); }); });
}

void TFR_TabRde::montaOutros()
{
    TabOutros = new QWidget;
    TabOutros->setObjectName(QStringLiteral("TabOutros"));
    PageControl1->addTab(TabOutros, S("Int Outros Sistemas"));
    DBGridOutros = new DBGrid(Outros_DS, TabOutros);
    DBGridOutros->setObjectName(QStringLiteral("DBGridOutros"));
    DBGridOutros->addColumn(QStringLiteral("CODIGO"), S("Código"), 50);
    DBGridOutros->addColumn(QStringLiteral("COD_OUTRO"), S("Cód"), 50);
    DBGridOutros->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 220);
    DBGridOutros->addColumn(QStringLiteral("NOSSOCOD"), S("Nosso"), 50);
    DBGridOutros->addColumn(QStringLiteral("TIPORDE"), S("Tp"), 30);
    DBGridOutros->addColumn(QStringLiteral("TIPO"), S("Tipo"), 30);
    RGFiltroOutros = radio(nullptr, "", "RGFiltroOutros", "Filtro", {S("Todos"), S("Associados"), S("Não Associados")},
                           {}, TabOutros);
    RGFiltroOutros->setColumns(3);
    RGTipoFixo = radio(Outros_DS, "TIPO_FIXO", "RGTipoFixo", "Tipo Fixo", {S("Valor"), S("Percentual")},
                       {S("V"), S("P")}, TabOutros);
    RGIncidir = radio(Outros_DS, "INCIDE", "RGIncidir", "Incidir", {S("Salário Mensal"), S("Minímo"), S("Depende")},
                      {S("S"), S("M"), S("D")}, TabOutros);
    DBGridRdeOut = new DBGrid(DMDados ? DMDados->DS_TabRde : nullptr, TabOutros);
    DBGridRdeOut->setObjectName(QStringLiteral("DBGridRdeOut"));
    DBGridRdeOut->addColumn(QStringLiteral("CODIGO"), S("Cód"), 50);
    DBGridRdeOut->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 220);
    DBGridRdeOut->addColumn(QStringLiteral("COD_TERCEIRO"), S("Terceiro"), 60);
    DBGridRdeOut->addColumn(QStringLiteral("ID_1010"), S("ID ES"), 50);
    DBGridRdeOut->addColumn(QStringLiteral("COD_ES"), S("Cod ES"), 60);
    DBGridDePara = new DBGrid(DePara_DS, TabOutros);
    DBGridDePara->setObjectName(QStringLiteral("DBGridDePara"));
    DBGridDePara->addColumn(QStringLiteral("CODIGO"), S("Cod"), 40);
    DBGridDePara->addColumn(QStringLiteral("NOSSO_COD"), S("Nosso"), 50);
    DBGridDePara->addColumn(QStringLiteral("COD_OUT"), S("Out"), 50);
    DBGridDePara->addColumn(QStringLiteral("NOSSA_DESC"), S("Nossa Desc"), 200);
    DBGridDePara->addColumn(QStringLiteral("DESC_OUT"), S("Desc Outro"), 200);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(RGFiltroOutros);
    esquerda->addWidget(DBGridOutros, 1);
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(RGTipoFixo);
    escolhas->addWidget(RGIncidir);
    esquerda->addLayout(escolhas);
    auto *topo = new QHBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addWidget(DBGridRdeOut, 1);
    auto *l = new QVBoxLayout(TabOutros);
    l->addLayout(topo, 2);
    l->addWidget(DBGridDePara, 1);
    connect(DBGridOutros, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridOutrosDblClick(); }); });
    connect(RGFiltroOutros, &DBRadioGroup::itemChosen, this, [this] { guarded([this] { RGFiltroOutrosClick(); }); });
}

void TFR_TabRde::montaContabil()
{
    TabContabil = new QWidget;
    TabContabil->setObjectName(QStringLiteral("TabContabil"));
    PageControl1->addTab(TabContabil, S("Plano Contabíl"));
    DBGridContas = new DBGrid(PlanoCta_DS, TabContabil);
    DBGridContas->setObjectName(QStringLiteral("DBGridContas"));
    DBGridContas->addColumn(QStringLiteral("CODIGO"), S("Cód"), 50);
    DBGridContas->addColumn(QStringLiteral("CONTAS"), S("Conta"), 120);
    DBGridContas->addColumn(QStringLiteral("NOME"), S("Descrição"), 320);
    EdConta = edit(PlanoCta_DS, "CONTAS", "EdConta", TabContabil);
    EdNomeConta = edit(PlanoCta_DS, "NOME", "EdNomeConta", TabContabil);
    BarraContas = new MaintenanceBar(PlanoCta_DS, TabContabil);
    BarraContas->setObjectName(QStringLiteral("BarraContas"));
    BarraContas->cadastro().enableWhileBrowsing(DBGridContas);
    auto *form = new QFormLayout;
    form->addRow(S("Conta"), EdConta);
    form->addRow(S("Descrição"), EdNomeConta);
    auto *l = new QVBoxLayout(TabContabil);
    l->addWidget(DBGridContas, 1);
    l->addLayout(form);
    l->addWidget(BarraContas);

    CadastroPadrao &cad = BarraContas->cadastro();
    cad.setAfter(CadastroPadrao::Novo, [this] { BTNovoContaDepois(); });
    cad.setBefore(CadastroPadrao::Salvar, [this] { return BTSalvarContaAntes(); });
    cad.setAfter(CadastroPadrao::Salvar, [this] { PlanoCta_CDS->refresh(); });
    cad.setBefore(CadastroPadrao::Excluir, [this] { return BTExcluirContaAntes(); });
}

void TFR_TabRde::montaEsocial()
{
    DataSource *ds = DMDados ? DMDados->DS_TabRde : nullptr;
    TabEsocial = new QWidget;
    TabEsocial->setObjectName(QStringLiteral("TabEsocial"));
    PageControl1->addTab(TabEsocial, S("E Social"));
    DBGridEs = new DBGrid(ds, TabEsocial);
    DBGridEs->setObjectName(QStringLiteral("DBGridEs"));
    DBGridEs->addColumn(QStringLiteral("CODIGO"), S("Cód"), 50);
    DBGridEs->addColumn(QStringLiteral("DESCRICAO"), S("Descrição"), 240);

    EdEs14 = edit(ds, "ES1010_14", "EdEs14", TabEsocial);
    EdEs15 = edit(ds, "ES1010_15", "EdEs15", TabEsocial);
    EdEs16 = edit(ds, "ES1010_16", "EdEs16", TabEsocial);
    EdEs17 = edit(ds, "ES1010_17", "EdEs17", TabEsocial);
    EdEs16->setEditMask(QStringLiteral("9999-99;1;_"));
    EdEs17->setEditMask(QStringLiteral("9999-99;1;_"));
    EdEs20 = edit(ds, "ES1010_20", "EdEs20", TabEsocial);
    EdEs22 = edit(ds, "ES1010_22", "EdEs22", TabEsocial);
    EdEs23 = edit(ds, "ES1010_23", "EdEs23", TabEsocial);
    EdEs24 = edit(ds, "ES1010_24", "EdEs24", TabEsocial);
    EdEs25 = edit(ds, "ES1010_25", "EdEs25", TabEsocial);
    RGEs21 = radio(ds, "ES1010_21", "RGEs21", "21-Tipo Para Esocial",
                   {S("Vencimentos, provento ou pensão"), S("Desconto"), S("Informativa"), S("Informativa Dedutora")},
                   {S("1"), S("2"), S("3"), S("4")}, TabEsocial);
    RGEs21->setColumns(2);
    MemoEs26 = new DBMemo(ds, QStringLiteral("ES1010_26"), TabEsocial);
    MemoEs26->setObjectName(QStringLiteral("MemoEs26"));
    MemoEs26->setMaximumHeight(70);
    LbInc22 = new QLabel(TabEsocial);
    LbInc23 = new QLabel(TabEsocial);
    LbInc24 = new QLabel(TabEsocial);
    LbInc25 = new QLabel(TabEsocial);
    LbInc22->setObjectName(QStringLiteral("LbInc22"));
    LbInc23->setObjectName(QStringLiteral("LbInc23"));
    LbInc24->setObjectName(QStringLiteral("LbInc24"));
    LbInc25->setObjectName(QStringLiteral("LbInc25"));
    BTRubrica = botao(TabEsocial, "BTRubrica", "...");
    BTNatureza = botao(TabEsocial, "BTNatureza", "...");
    BTInc22 = botao(TabEsocial, "BTInc22", "...");
    BTInc23 = botao(TabEsocial, "BTInc23", "...");
    BTInc24 = botao(TabEsocial, "BTInc24", "...");
    BTInc25 = botao(TabEsocial, "BTInc25", "...");
    BTLimpar = botao(TabEsocial, "BTLimpar", "Limpar");
    BTAltEs = botao(TabEsocial, "BTAltEs", "Alterar");
    BTSalEs = botao(TabEsocial, "BTSalEs", "Salvar");
    BTCanEs = botao(TabEsocial, "BTCanEs", "Cancelar");
    BTAtualizar = botao(TabEsocial, "BTAtualizar", "Atualizar ");

    CadastroPadrao &cad = Barra->cadastro();
    for (QWidget *w : {BTRubrica, BTNatureza, BTInc22, BTInc23, BTInc24, BTInc25, BTLimpar, BTSalEs, BTCanEs})
        cad.showWhileEditing(w);
    for (QWidget *w : {BTAltEs, BTAtualizar})
        cad.showWhileBrowsing(w);
    cad.enableWhileBrowsing(DBGridEs);
    cad.enableWhileBrowsing(DBGridRdeRes);
    cad.enableWhileBrowsing(DBGridRdeOut);

    auto linha = [](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        if (c)
            h->addWidget(c, 1);
        else
            h->addStretch(1);
        return h;
    };
    auto *form = new QFormLayout;
    form->addRow(S("Cód Esocial"), linha(EdEs14, BTRubrica));
    form->addRow(S("Ident Esocial"), EdEs15);
    form->addRow(S("16-Início"), EdEs16);
    form->addRow(S("17-Final"), EdEs17);
    form->addRow(S("Natureza das Rubricas"), linha(EdEs20, BTNatureza));
    form->addRow(RGEs21);
    form->addRow(S("22-Incidência Previdência Social"), linha(EdEs22, BTInc22, LbInc22));
    form->addRow(S("23-Incidência IR"), linha(EdEs23, BTInc23, LbInc23));
    form->addRow(S("24-Incidência FGTS"), linha(EdEs24, BTInc24, LbInc24));
    form->addRow(S("25-Incidência Cont. Sindical"), linha(EdEs25, BTInc25, LbInc25));
    form->addRow(S("Observações"), MemoEs26);
    auto *bt = new QHBoxLayout;
    for (QPushButton *b : {BTLimpar, BTAltEs, BTSalEs, BTCanEs, BTAtualizar})
        bt->addWidget(b);
    auto *direita = new QVBoxLayout;
    direita->addLayout(form);
    direita->addLayout(bt);
    direita->addStretch(1);
    auto *l = new QHBoxLayout(TabEsocial);
    l->addWidget(DBGridEs, 1);
    l->addLayout(direita, 2);

    connect(BTRubrica, &QPushButton::clicked, this, [this] { guarded([this] { BTRubricaClick(); }); });
    connect(BTNatureza, &QPushButton::clicked, this, [this] { guarded([this] { BTNaturezaClick(); }); });
    const std::pair<QPushButton *, int> incidencias[] = {{BTInc22, 0}, {BTInc23, 1}, {BTInc24, 2}, {BTInc25, 3}};
    for (const auto &[b, sigla] : incidencias) {
        const int s = sigla;
        connect(b, &QPushButton::clicked, this, [this, s] { guarded([this, s] { BTIncidenciaClick(s); }); });
    }
    connect(BTLimpar, &QPushButton::clicked, this, [this] { guarded([this] { BTLimparClick(); }); });
    connect(BTAltEs, &QPushButton::clicked, this, [this] { guarded([this] { BTAltEsClick(); }); });
    connect(BTSalEs, &QPushButton::clicked, this, [this] { guarded([this] { BTSalEsClick(); }); });
    connect(BTCanEs, &QPushButton::clicked, this, [this] { guarded([this] { BTCanEsClick(); }); });
    connect(BTAtualizar, &QPushButton::clicked, this, [this] { guarded([this] { BTAtualizarClick(); }); });
}

// --- show and close ----------------------------------------------------------------------

void TFR_TabRde::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_TabRde::FormShow()
{
    db::Connection &c = conexao();
    const auto r = c.execute(QStringLiteral("select count(*) from plano_contas"));
    if (!r.rows.empty() && r.rows[0][0].toInt() == 0)
        c.execute(QStringLiteral("insert into plano_contas(plano_contas.contas,plano_contas.nome) "
                                 "values('00000','Não Contabilizar')"));
    PlanoCta_CDS->close();
    PlanoCta_CDS->open();
    DMdados1->CDS_CodRes->close();
    DMdados1->CDS_CodRes->open();
    carregaFormula();
    Outros_CDS->close();
    Outros_CDS->open();
    DePara_CDS->close();
    DePara_CDS->open();
    if (DM_ESocial) {
        DM_ESocial->TB03_CDS->close();
        DM_ESocial->TB03_CDS->open();
    }
    PageControl1->setCurrentIndex(0);
    mostraIncidencias();
}

void TFR_TabRde::BTFecClick()
{
    for (ClientDataSet *cds : {PlanoCta_CDS, Outros_CDS, DePara_CDS, DMdados1->CDS_CodRes, DMdados1->CDS_Formula,
                               DMdados1->CDS_CodForm})
        cds->close();
    if (DM_ESocial)
        DM_ESocial->TB03_CDS->close();
    tabRde().close();
    Terceiros_CDS->close();
    Terceiros_CDS->open();
    done(mrCancel);
}

// --- the catalogue -----------------------------------------------------------------------

bool TFR_TabRde::BTNovoAntes()
{
    if (RGProxCod->itemIndex() < 0) {
        ShowMessage(TextoEscolhaTipoCodigo);
        RGProxCod->setFocus();
        return false;
    }
    const auto tipo = RGProxCod->itemIndex() == 0 ? TipoCodigoRde::Remuneracao : TipoCodigoRde::Desconto;
    if (ProximoCodigoRde(conexao(), tipo).isEmpty()) {
        ShowMessage(TextoFaixaCodigosCheia);
        return false;
    }
    return true;
}

void TFR_TabRde::BTNovoDepois()
{
    const auto tipo = RGProxCod->itemIndex() == 0 ? TipoCodigoRde::Remuneracao : TipoCodigoRde::Desconto;
    tabRde().fieldByName(QStringLiteral("CODIGO")).setAsString(ProximoCodigoRde(conexao(), tipo));
    EdDescricao->setFocus();
}

bool TFR_TabRde::BTSalvarAntes()
{
    ClientDataSet &cds = tabRde();
    const bool incluindo = cds.state() == DataSetState::Insert;
    switch (VerificaSalvarRde(cds.fieldByName(QStringLiteral("CODIGO")).asString(),
                              cds.fieldByName(QStringLiteral("RSR")).asString(),
                              cds.fieldByName(QStringLiteral("COD_REF")).asString(), incluindo,
                              sessao().NivelUsuario)) {
    case RecusaSalvarRde::FaltaCodigoDsr:
        ShowMessage(TextoFaltaCodigoDsr);
        EdCodRef->setFocus();
        return false;
    case RecusaSalvarRde::CodigoSistema:
        ShowMessage(TextoCodigoSistema);
        cds.cancel();
        return false;
    case RecusaSalvarRde::Nenhuma:
        break;
    }
    return true;
}

void TFR_TabRde::BTSalvarClick()
{
    ClientDataSet &cds = tabRde();
    const bool incluindo = cds.state() == DataSetState::Insert;
    AplicaRegrasSalvarRde(cds, incluindo, sessao().CodEmpresa);
    const QString codigo = cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    cds.post();
    if (cds.applyUpdates(0) > 0)
        throw Abort{};
    if (CodigoEmLancamentoManual(conexao(), sessao().CodEmpresa, codigo))
        ShowMessage(TextoRecalculeFolha);
}

QString TFR_TabRde::pesquisaRde(bool primeiraLista)
{
    QString escolhido;
    const int resultado = openScreen(QStringLiteral("TFR_PesqRde"), this, [primeiraLista](QDialog &d) {
        if (!primeiraLista)
            return;
        if (auto *paginas = d.findChild<QTabWidget *>())
            paginas->setCurrentIndex(0);
    });
    if (resultado == 2)
        return QString();
    ClientDataSet &cds = tabRde();
    if (cds.active() && !cds.isEmpty())
        escolhido = cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    return escolhido;
}

void TFR_TabRde::voltaAoItem(const QString &codigo)
{
    ClientDataSet &cds = tabRde();
    if (cds.filtered())
        cds.setFiltered(false);
    cds.locate(QStringLiteral("CODIGO"), {codigo});
}

void TFR_TabRde::BTDefCodClick()
{
    ClientDataSet &cds = tabRde();
    if (cds.fieldByName(QStringLiteral("RSR")).asString().trimmed() != QLatin1String("S")) {
        ShowMessage(TextoDsrNaoMarcado);
        return;
    }
    // The look-up moves the catalogue, which posts the item being defined: it gets the
    // save rules first, so that what the move posts is what a save would write.
    const bool incluindo = cds.state() == DataSetState::Insert;
    const QString item = cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    if (incluindo && sessao().NivelUsuario != 9 && CodigoReservadoSistema(item)) {
        ShowMessage(TextoCodigoSistema);
        cds.cancel();
        return;
    }
    AplicaRegrasSalvarRde(cds, incluindo, sessao().CodEmpresa);
    const QString escolhido = pesquisaRde(false);
    voltaAoItem(item);
    if (!escolhido.isNull()) {
        if (cds.state() == DataSetState::Browse)
            cds.edit();
        cds.fieldByName(QStringLiteral("COD_REF")).setAsString(escolhido);
        cds.fieldByName(QStringLiteral("RSR")).setAsString(QStringLiteral("S"));
    }
    if (cds.state() == DataSetState::Browse && cds.changeCount() == 0)
        return;  // cancelled with the item still as it was typed: the user goes on editing
    if (cds.state() != DataSetState::Browse && escolhido.isNull())
        return;
    cds.post();
    cds.applyUpdates(0);
}

void TFR_TabRde::BTMediaClick()
{
    const QString item = codigoAtual();
    if (item.isEmpty())
        return;
    const QString escolhido = pesquisaRde(true);
    if (escolhido.isNull()) {
        voltaAoItem(item);
        return;
    }
    voltaAoItem(item);
    ClientDataSet &cds = tabRde();
    cds.edit();
    cds.fieldByName(QStringLiteral("COD_MEDIA")).setAsString(escolhido);
    cds.post();
    cds.applyUpdates(0);
}

void TFR_TabRde::BTImprimirClick()
{
    ClientDataSet &cds = tabRde();
    const QString indice = cds.indexFieldNames();
    cds.setIndexFieldNames(QStringLiteral("ES1010_21;CODIGO"));
    auto relatorio = MontaPrintTabRde(cds, DMDados->CDS_Empresa);
    relatorio->preview();
    cds.setIndexFieldNames(indice);
}

// --- formula -----------------------------------------------------------------------------

void TFR_TabRde::PageControl1Change()
{
    if (!DMDados || !tabRde().active())
        return;
    carregaFormula();
}

void TFR_TabRde::carregaFormula()
{
    const QString codigo = codigoAtual();
    for (ClientDataSet *cds : {DMdados1->CDS_Formula, DMdados1->CDS_CodForm}) {
        cds->close();
        cds->paramByName(QStringLiteral("wcod")).setValue(codigo);
        cds->open();
    }
    mostraBotoesFormula();
}

void TFR_TabRde::mostraBotoesFormula()
{
    if (!DMdados1)
        return;
    ClientDataSet &f = *DMdados1->CDS_Formula;
    ClientDataSet &c = *DMdados1->CDS_CodForm;
    const bool editando = f.state() == DataSetState::Edit || f.state() == DataSetState::Insert;
    const bool temFormula = f.active() && !f.isEmpty();
    BTCriar->setVisible(!editando && !temFormula);
    BTAltForm->setVisible(!editando && temFormula);
    BTExcForm->setVisible(!editando && temFormula);
    BTSalForm->setVisible(editando);
    BTCanForm->setVisible(editando);
    const bool soma = f.active() && (temFormula || editando)
                      && f.fieldByName(QStringLiteral("BASE_CALC")).asString() == QLatin1String("3");
    GBSoma->setVisible(soma);
    const bool inserindo = c.state() == DataSetState::Insert;
    BTSalCod->setVisible(inserindo);
    BTCanCod->setVisible(inserindo);
    BTIncCod->setVisible(!inserindo);
    BTExcCod->setVisible(!inserindo);
}

void TFR_TabRde::BTCriarClick()
{
    ClientDataSet &f = *DMdados1->CDS_Formula;
    f.append();
    f.fieldByName(QStringLiteral("CODRDE")).setAsString(codigoAtual());
    RGBaseCalc->setFocus();
}

void TFR_TabRde::BTAltFormClick()
{
    DMdados1->CDS_Formula->edit();
}

void TFR_TabRde::BTExcFormClick()
{
    DMDados->ConfirmaExclusao(*DMdados1->CDS_Formula);
    mostraBotoesFormula();
}

void TFR_TabRde::RGBaseCalcClick()
{
    GBSoma->setVisible(RGBaseCalc->itemIndex() == 3);
}

void TFR_TabRde::EdFatorExit()
{
    ClientDataSet &f = *DMdados1->CDS_Formula;
    if (f.state() != DataSetState::Edit && f.state() != DataSetState::Insert)
        return;
    if (!EdFator->commit())
        return;
    if (f.fieldByName(QStringLiteral("FATOR")).asCurrency() == Currency())
        ShowMessage(TextoFatorZero);
}

void TFR_TabRde::BTSalFormClick()
{
    ClientDataSet &f = *DMdados1->CDS_Formula;
    EdFator->commit();
    const QString pergunta = S("Voce quer realmente criar uma formula para o codigo") + QChar(13) + codigoAtual()
                             + QStringLiteral(" - ") + tabRde().fieldByName(QStringLiteral("DESCRICAO")).asString();
    if (!ConfirmaSimNao(pergunta, S(" Tabelas")))
        return;
    f.post();
    if (f.applyUpdates(0) > 0)
        return;
    f.refresh();
    mostraBotoesFormula();
    PageControl1->setCurrentIndex(0);
}

void TFR_TabRde::BTCanFormClick()
{
    DMdados1->CDS_Formula->cancel();
    mostraBotoesFormula();
}

void TFR_TabRde::BTIncCodClick()
{
    const QString item = codigoAtual();
    const QString escolhido = pesquisaRde(false);
    if (escolhido.isNull()) {
        voltaAoItem(item);
        return;
    }
    const QString descricao = tabRde().fieldByName(QStringLiteral("DESCRICAO")).asString();
    voltaAoItem(item);
    if (!CodigoPermitidoNaFormula(conexao(), escolhido)) {
        ShowMessage(TextoSoCodigosFixos);
        return;
    }
    ClientDataSet &c = *DMdados1->CDS_CodForm;
    if (c.locate(QStringLiteral("CODIGO"), {escolhido})) {
        ShowMessage(TextoCodigoJaNaFormula);
        return;
    }
    c.append();
    c.fieldByName(QStringLiteral("CODREF")).setAsString(item);
    c.fieldByName(QStringLiteral("CODIGO")).setAsString(escolhido);
    c.fieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
    c.fieldByName(QStringLiteral("TIPO")).setAsString(TipoCodigoFormula(escolhido));
    c.post();
    c.applyUpdates(0);
}

void TFR_TabRde::BTExcCodClick()
{
    DMDados->ConfirmaExclusao(*DMdados1->CDS_CodForm);
}

void TFR_TabRde::BTSalCodClick()
{
    ClientDataSet &c = *DMdados1->CDS_CodForm;
    const auto r = conexao().execute(QStringLiteral("select count(*) from formulas_cod where codref = ? and codigo = ?"),
                                     {c.fieldByName(QStringLiteral("CODREF")).asString(),
                                      c.fieldByName(QStringLiteral("CODIGO")).asString()});
    if (!r.rows.empty() && r.rows[0][0].toInt() > 0) {
        ShowMessage(TextoCodigoJaCadastrado);
        return;
    }
    c.post();
    c.applyUpdates(0);
}

void TFR_TabRde::BTCanCodClick()
{
    DMdados1->CDS_CodForm->cancel();
}

// --- links -------------------------------------------------------------------------------

void TFR_TabRde::DBGridCamposDblClick()
{
    ClientDataSet &campos = *DMdados1->CDS_CodRes;
    const QString item = codigoAtual();
    if (item.isEmpty() || !campos.active() || campos.isEmpty())
        return;
    VinculaCampoRescisao(conexao(), tabRde(), campos);
    tabRde().refresh();
    voltaAoItem(item);
}

void TFR_TabRde::DBGridOutrosDblClick()
{
    if (!Outros_CDS->active() || Outros_CDS->isEmpty() || codigoAtual().isEmpty())
        return;
    const ResultadoAssociacao r =
        AssociaOutroSistema(conexao(), sessao().CodEmpresa, *Outros_CDS, tabRde(), *DePara_CDS);
    switch (r.recusa) {
    case RecusaAssociacao::JaAssociado:
        ShowMessage(TextoCodigoJaAssociado + r.itemAssociado);
        break;
    case RecusaAssociacao::TiposDivergem:
        ShowMessage(TextoTiposDivergem);
        break;
    case RecusaAssociacao::Nenhuma:
        break;
    }
}

void TFR_TabRde::RGFiltroOutrosClick()
{
    const QString filtro = FiltroOutrosSistemas(RGFiltroOutros->itemIndex());
    Outros_CDS->setFiltered(false);
    Outros_CDS->setFilter(filtro);
    Outros_CDS->setFiltered(!filtro.isEmpty());
}

// --- accounting chart --------------------------------------------------------------------

bool TFR_TabRde::BTNovoContaDepois()
{
    EdConta->setFocus();
    return true;
}

bool TFR_TabRde::BTSalvarContaAntes()
{
    ClientDataSet &cds = *PlanoCta_CDS;
    Field &conta = cds.fieldByName(QStringLiteral("CONTAS"));
    conta.setAsString(SoDigitos(conta.asString()));
    if (cds.state() == DataSetState::Insert && ContaExiste(conexao(), conta.asString())) {
        ShowMessage(TextoContaJaCadastrada);
        return false;
    }
    return true;
}

bool TFR_TabRde::BTExcluirContaAntes()
{
    ClientDataSet &cds = *PlanoCta_CDS;
    if (!cds.active() || cds.isEmpty())
        return true;
    if (ContaProtegida(cds.fieldByName(QStringLiteral("CONTAS")).asString())) {
        ShowMessage(TextoContaNaoExclui);
        return false;
    }
    return true;
}

// --- eSocial -----------------------------------------------------------------------------

void TFR_TabRde::mostraIncidencias()
{
    if (!DMDados)
        return;
    ClientDataSet &cds = tabRde();
    const bool temLinha = cds.active() && !cds.isEmpty();
    const std::pair<QLabel *, const char *> caixas[] = {
        {LbInc22, "ES1010_22"}, {LbInc23, "ES1010_23"}, {LbInc24, "ES1010_24"}, {LbInc25, "ES1010_25"}};
    int sigla = 0;
    for (const auto &[label, campo] : caixas) {
        label->setText(temLinha ? DescricaoIncidencia(conexao(), cds.fieldByName(S(campo)).asString().trimmed(),
                                                      QString::number(sigla))
                                : QString());
        ++sigla;
    }
}

void TFR_TabRde::BTIncidenciaClick(int sigla)
{
    ClientDataSet &incid = *DM_ESocial->Incid_CDS;
    incid.close();
    incid.paramByName(QStringLiteral("wid")).setValue(QString::number(sigla));
    incid.open();
    if (abreTabelaEsocial(this, 23) == 2)
        return;
    if (!incid.active() || incid.isEmpty())
        return;
    static const char *const campos[] = {"ES1010_22", "ES1010_23", "ES1010_24", "ES1010_25"};
    tabRde().fieldByName(S(campos[sigla])).setAsString(incid.fieldByName(QStringLiteral("INCID_COD")).asString());
    mostraIncidencias();
}

void TFR_TabRde::BTNaturezaClick()
{
    if (abreTabelaEsocial(this, 1) == 2)
        return;
    ClientDataSet &tb03 = *DM_ESocial->TB03_CDS;
    if (!tb03.active() || tb03.isEmpty())
        return;
    tabRde().fieldByName(QStringLiteral("ES1010_20")).setAsString(tb03.fieldByName(QStringLiteral("TB03_COD")).asString());
}

void TFR_TabRde::BTRubricaClick()
{
    openScreen(QStringLiteral("TFR_TabRubricas"), this);
}

void TFR_TabRde::BTLimparClick()
{
    tabRde().fieldByName(QStringLiteral("ES1010_16")).clear();
    tabRde().fieldByName(QStringLiteral("ES1010_17")).clear();
}

void TFR_TabRde::BTAltEsClick()
{
    Barra->cadastro().click(CadastroPadrao::Alterar);
}

void TFR_TabRde::BTSalEsClick()
{
    Barra->cadastro().click(CadastroPadrao::Salvar);
}

void TFR_TabRde::BTCanEsClick()
{
    Barra->cadastro().click(CadastroPadrao::Cancelar);
}

void TFR_TabRde::BTAtualizarClick()
{
    const QString item = codigoAtual();
    AtualizaRubricasEsocial(conexao(), tabRde());
    voltaAoItem(item);
}

} // namespace zuzaz
