#include "ParSistema.h"

#include "payroll/TravaCalculo.h"
#include "data/CamposObrigatorios.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/ParametrosSistema.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// A value field in a titled frame, so that the frame shows or hides with it.
QGroupBox *quadro(const QString &nome, const QString &titulo, QWidget *campo, QWidget *parent)
{
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(nome);
    auto *l = new QVBoxLayout(g);
    l->addWidget(campo);
    return g;
}

ClientDataSet *parSis() { return FuncCalc_DM ? FuncCalc_DM->ParSis_CDS : nullptr; }
ClientDataSet *camposObr() { return FuncCalc_DM ? FuncCalc_DM->CamposObr_CDS : nullptr; }
ClientDataSet *travas() { return FuncCalc_DM ? FuncCalc_DM->Calc_CDS : nullptr; }
ClientDataSet *tabelas() { return DMdados1 ? DMdados1->Tabelas_CDS : nullptr; }

const QString TituloCampos = QStringLiteral("Clique duplo marcar/desmarcar campo - ");

} // namespace

TFR_ParSistema::TFR_ParSistema(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_ParSistema"));
    setWindowTitle(QStringLiteral("TOLV - Parametros"));

    DataSource *parSisDS = FuncCalc_DM ? FuncCalc_DM->ParSis_DS : nullptr;
    DataSource *camposDS = FuncCalc_DM ? FuncCalc_DM->CamposObr_DS : nullptr;
    DataSource *travasDS = FuncCalc_DM ? FuncCalc_DM->Calc_DS : nullptr;
    DataSource *tabelasDS = DMdados1 ? DMdados1->Tabelas_DS : nullptr;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // --- "Parametros" -------------------------------------------------------------------
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = new DBGrid(parSisDS, TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("PAR_ID"), QStringLiteral("Parametro"), 110);
    DBGrid1->addColumn(QStringLiteral("PAR_NOME"), QStringLiteral("Descrição"), 380);
    DBGrid1->addColumn(QStringLiteral("PAR_TIPO"), QStringLiteral("Tipo"), 50);

    DBTexto = new DBEdit(parSisDS, QStringLiteral("PAR_VLTEXTO"));
    DBTexto->setObjectName(QStringLiteral("DBTexto"));
    DBTexto->setMaxLength(100);
    GBTexto = quadro(QStringLiteral("GBTexto"), QStringLiteral("Texto"), DBTexto, TabSheet1);
    DBPercentual = new DBEdit(parSisDS, QStringLiteral("PAR_DECIMAL"));
    DBPercentual->setObjectName(QStringLiteral("DBPercentual"));
    GBPercentual = quadro(QStringLiteral("GBPercentual"), QStringLiteral("Valor (%)"), DBPercentual, TabSheet1);
    DBMoeda = new DBEdit(parSisDS, QStringLiteral("PAR_VLMOEDA"));
    DBMoeda->setObjectName(QStringLiteral("DBMoeda"));
    GBMoeda = quadro(QStringLiteral("GBMoeda"), QStringLiteral("Valor (Moeda)"), DBMoeda, TabSheet1);
    RGRetorno = new DBRadioGroup(parSisDS, QStringLiteral("PAR_VALOR"), QStringLiteral("Retorno"), TabSheet1);
    RGRetorno->setObjectName(QStringLiteral("RGRetorno"));
    RGRetorno->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    RGRetorno->setValues({QStringLiteral("S"), QStringLiteral("N")});
    RGRetorno->setColumns(2);

    BTAlterar = botao(QStringLiteral("BTAlterar"), QStringLiteral("Alterar"), TabSheet1);
    BTSalvar = botao(QStringLiteral("BTSalvar"), QStringLiteral("Salvar"), TabSheet1);
    BTCancelar = botao(QStringLiteral("BTCancelar"), QStringLiteral("Cancelar"), TabSheet1);
    BTAtualizar = botao(QStringLiteral("BTAtualizar"), QStringLiteral("Atualizar"), TabSheet1);

    auto *valores = new QHBoxLayout;
    valores->addWidget(GBTexto, 3);
    valores->addWidget(GBPercentual, 1);
    valores->addWidget(GBMoeda, 1);
    valores->addWidget(RGRetorno, 1);
    auto *botoesPar = new QHBoxLayout;
    for (QPushButton *b : {BTAlterar, BTSalvar, BTCancelar, BTAtualizar})
        botoesPar->addWidget(b);
    botoesPar->addStretch(1);
    auto *pagina1 = new QVBoxLayout(TabSheet1);
    pagina1->addWidget(DBGrid1, 1);
    pagina1->addLayout(valores);
    pagina1->addLayout(botoesPar);
    PageControl1->addTab(TabSheet1, QStringLiteral("Parametros"));

    // --- "CamposObrigatórios" -----------------------------------------------------------
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid2 = new DBGrid(tabelasDS, TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("NOMECOMPLETO"), QStringLiteral("Nome da Tabela"), 400);

    GBCampos = new QGroupBox(TituloCampos, TabSheet2);
    GBCampos->setObjectName(QStringLiteral("GBCampos"));
    DBGrid3 = new DBGrid(camposDS, GBCampos);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do campo"), 400);
    DBGrid3->addColumn(QStringLiteral("OBRIGA"), QStringLiteral("Ogrig"), 60);
    // "Alterar" edits the row in the grid; while browsing a double click only marks.
    DBGrid3->setReadOnly(true);
    auto *camposLayout = new QVBoxLayout(GBCampos);
    camposLayout->addWidget(DBGrid3);

    PanelCampos = new QWidget(TabSheet2);
    PanelCampos->setObjectName(QStringLiteral("PanelCampos"));
    BTGerar = botao(QStringLiteral("BTGerar"), QStringLiteral("Gerar Campos"), PanelCampos);
    BTAltCampo = botao(QStringLiteral("BTAltCampo"), QStringLiteral("Alterar"), PanelCampos);
    BTExcCampo = botao(QStringLiteral("BTExcCampo"), QStringLiteral("Excluir"), PanelCampos);
    BTSalCampo = botao(QStringLiteral("BTSalCampo"), QStringLiteral("Salvar"), PanelCampos);
    BTCanCampo = botao(QStringLiteral("BTCanCampo"), QStringLiteral("Cancela"), PanelCampos);
    auto *painel = new QHBoxLayout(PanelCampos);
    painel->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {BTGerar, BTAltCampo, BTExcCampo, BTSalCampo, BTCanCampo})
        painel->addWidget(b);
    painel->addStretch(1);
    PanelCampos->setVisible(false);

    auto *pagina2 = new QVBoxLayout(TabSheet2);
    pagina2->addWidget(DBGrid2, 1);
    pagina2->addWidget(GBCampos, 1);
    pagina2->addWidget(PanelCampos);
    PageControl1->addTab(TabSheet2, QStringLiteral("CamposObrigatórios"));

    // --- "Cálculos" ---------------------------------------------------------------------
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    DBGrid4 = new DBGrid(travasDS, TabSheet3);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->addColumn(QStringLiteral("DATAACESSO"), QStringLiteral("Data"), 90);
    DBGrid4->addColumn(QStringLiteral("HORAACESSO"), QStringLiteral("Hora"), 80);
    DBGrid4->addColumn(QStringLiteral("CODUSU"), QStringLiteral("Usuário"), 70);
    DBGrid4->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 70);
    DBGrid4->addColumn(QStringLiteral("IPACESSO"), QStringLiteral("IP"), 160);
    BTLibera = botao(QStringLiteral("BTLibera"), QStringLiteral("Liberar módulo de cálculos"), TabSheet3);
    BTLibera->setVisible(false);
    auto *pagina3 = new QVBoxLayout(TabSheet3);
    pagina3->addWidget(DBGrid4, 1);
    auto *liberaLayout = new QHBoxLayout;
    liberaLayout->addWidget(BTLibera);
    liberaLayout->addStretch(1);
    pagina3->addLayout(liberaLayout);
    PageControl1->addTab(TabSheet3, QStringLiteral("Cálculos"));

    BTFechar = botao(QStringLiteral("BTFechar"), QStringLiteral("Fechar"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(760, 540);

    // The parameters: change, save, cancel; "Atualizar" and "Fechar" while browsing.
    m_parametros = new CadastroPadrao(parSisDS, this);
    m_parametros->setButton(CadastroPadrao::Alterar, BTAlterar);
    m_parametros->setButton(CadastroPadrao::Salvar, BTSalvar);
    m_parametros->setButton(CadastroPadrao::Cancelar, BTCancelar);
    m_parametros->showWhileBrowsing(BTAtualizar);
    m_parametros->showWhileBrowsing(BTFechar);
    m_parametros->enableWhileBrowsing(DBGrid1);
    m_parametros->setBefore(CadastroPadrao::Alterar, [] { return parSis() && !parSis()->isEmpty(); });

    // The mandatory fields (level 9): change in the grid, save, cancel, delete without a
    // question.
    m_campos = new CadastroPadrao(camposDS, this);
    m_campos->setButton(CadastroPadrao::Alterar, BTAltCampo);
    m_campos->setButton(CadastroPadrao::Excluir, BTExcCampo);
    m_campos->setButton(CadastroPadrao::Salvar, BTSalCampo);
    m_campos->setButton(CadastroPadrao::Cancelar, BTCanCampo);
    m_campos->showWhileBrowsing(BTGerar);
    m_campos->enableWhileBrowsing(DBGrid2);
    m_campos->setBefore(CadastroPadrao::Alterar, [] { return camposObr() && !camposObr()->isEmpty(); });
    m_campos->setAction(CadastroPadrao::Excluir, [this] { BTExcCampoClick(); });
    m_campos->setAction(CadastroPadrao::Salvar, [] {
        if (!SalvaRegistro(*camposObr()))
            throw Abort{};
        camposObr()->refresh();
    });

    connect(BTAtualizar, &QPushButton::clicked, this, [this] { guarded([this] { BTAtualizarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
    connect(BTGerar, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarClick(); }); });
    connect(BTLibera, &QPushButton::clicked, this, [this] { guarded([this] { BTLiberaClick(); }); });
    connect(DBGrid3, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid3DblClick(); }); });
    if (ClientDataSet *ds = parSis()) {
        connect(ds, &ClientDataSet::afterScrolled, this, [this] { parametroMudou(); });
        connect(ds, &ClientDataSet::layoutReset, this, [this] { parametroMudou(); });
    }
    if (ClientDataSet *ds = tabelas())
        connect(ds, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { tabelaMudou(); }); });
    if (ClientDataSet *ds = camposObr()) {
        connect(ds, &ClientDataSet::afterScrolled, this, [this] { campoMudou(); });
        connect(ds, &ClientDataSet::layoutReset, this, [this] { campoMudou(); });
        connect(ds, &ClientDataSet::dataChanged, this, [this] { campoMudou(); });
        connect(ds, &ClientDataSet::stateChanged, this,
                [this, ds] { DBGrid3->setReadOnly(!m_campos->editing()); });
    }
    if (ClientDataSet *ds = travas()) {
        connect(ds, &ClientDataSet::stateChanged, this, [this] { mostraLibera(); });
        connect(ds, &ClientDataSet::layoutReset, this, [this] { mostraLibera(); });
    }
    parametroMudou();
}

TFR_ParSistema::~TFR_ParSistema() = default;

void TFR_ParSistema::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_ParSistema::FormShow()
{
    m_shown = true;
    PanelCampos->setVisible(sessao().NivelUsuario == 9);

    ClientDataSet &par = *parSis();
    par.close();
    par.open();
    par.setIndexFieldNames(QStringLiteral("PAR_ID"));
    par.first();

    if (ClientDataSet *cat = tabelas()) {
        cat->close();
        cat->setFilter(QStringLiteral("SISTEMA = 0"));
        cat->setFiltered(true);
        cat->open();
        cat->setIndexFieldNames(QStringLiteral("NOMECOMPLETO"));
        cat->first();
    }
    tabelaMudou();

    ClientDataSet &calc = *travas();
    calc.close();
    calc.open();
    mostraLibera();
    parametroMudou();
    m_parametros->updateState();
    m_campos->updateState();
}

// --- "Parametros" -------------------------------------------------------------------------

void TFR_ParSistema::parametroMudou()
{
    ClientDataSet *ds = parSis();
    CampoParametro campo = CampoParametro::Nenhum;
    if (ds && ds->active() && !ds->isEmpty())
        campo = CampoDoTipo(ds->fieldByName(QStringLiteral("PAR_TIPO")).asString());
    GBTexto->setVisible(campo == CampoParametro::Texto);
    GBPercentual->setVisible(campo == CampoParametro::Percentual);
    GBMoeda->setVisible(campo == CampoParametro::Moeda);
    RGRetorno->setVisible(campo == CampoParametro::SimNao);
}

void TFR_ParSistema::BTAtualizarClick()
{
    AtualizaParametros(*parSis());
    parametroMudou();
}

void TFR_ParSistema::BTFecharClick()
{
    if (ClientDataSet *ds = parSis())
        ds->close();
    if (ClientDataSet *ds = camposObr(); ds && m_campos->editing())
        ds->cancel();
    done(mrCancel);
}

void TFR_ParSistema::reject()
{
    // Esc or the title bar's close: what was being typed is dropped.
    guarded([this] {
        if (ClientDataSet *ds = parSis(); ds && m_parametros->editing())
            ds->cancel();
        BTFecharClick();
    });
}

// --- "CamposObrigatórios" -----------------------------------------------------------------

void TFR_ParSistema::tabelaMudou()
{
    ClientDataSet *campos = camposObr();
    if (!campos)
        return;
    ClientDataSet *cat = tabelas();
    const QString nome = cat && cat->active() && !cat->isEmpty()
                             ? cat->fieldByName(QStringLiteral("NOME")).asString().trimmed()
                             : QString();
    AbreCamposObrig(*campos, nome);
    campoMudou();
}

void TFR_ParSistema::campoMudou()
{
    ClientDataSet *ds = camposObr();
    const QString campo = ds && ds->active() && !ds->isEmpty()
                              ? ds->fieldByName(QStringLiteral("CAMPO")).asString().trimmed()
                              : QString();
    GBCampos->setTitle(TituloCampos + campo);
}

void TFR_ParSistema::DBGrid3DblClick()
{
    // While a row is being changed in the grid a double click is for typing.
    if (camposObr() && camposObr()->state() == DataSetState::Browse)
        MarcaCampoObrig(*camposObr());
}

void TFR_ParSistema::GravaCampoBr(ClientDataSet &dataSet, const QString &tabela)
{
    zuzaz::GravaCampoBr(*camposObr(), CamposDoDataSet(dataSet), tabela);
}

void TFR_ParSistema::BTGerarClick()
{
    ClientDataSet *cat = tabelas();
    if (!cat || !cat->active() || cat->isEmpty() || !DMDados)
        return;
    const QString nome = cat->fieldByName(QStringLiteral("NOME")).asString().trimmed();
    const QString origem = DataSetDosCampos(nome);
    if (origem.isEmpty())
        return;
    if (ClientDataSet *ds = DMDados->dataSet(origem))
        GravaCampoBr(*ds, nome);
}

void TFR_ParSistema::BTExcCampoClick()
{
    ClientDataSet &ds = *camposObr();
    if (!ds.active() || ds.isEmpty())
        throw Abort{};
    ds.deleteRecord();
    if (ds.applyUpdates(0) > 0)
        throw Abort{};
}

// --- "Cálculos" ---------------------------------------------------------------------------

void TFR_ParSistema::mostraLibera()
{
    ClientDataSet *ds = travas();
    BTLibera->setVisible(ds && ds->active() && !ds->isEmpty());
}

void TFR_ParSistema::BTLiberaClick()
{
    ClientDataSet &calc = *travas();
    if (!calc.active() || calc.isEmpty())
        return;
    // The row shown may have been let go by its holder meanwhile: then there is nothing
    // to release, and the list shows what is held now. A row whose attachment is still on
    // the server belongs to a run that is working: it is not released. A row written
    // before attachments were recorded cannot be told apart and is released as asked.
    TravaCalculo trava(*calc.connection());
    const int codigo = int(calc.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const Field *conexao = calc.findField(QStringLiteral("CONEXAO"));
    const bool semConexao = !conexao || conexao->isNull();
    if (!(semConexao ? trava.libera(codigo) : trava.liberaAbandonada(codigo))) {
        const auto atual = trava.detentor();
        if (atual && atual->codigo == codigo && atual->conexaoAtiva)
            ShowMessage(MensagemTravaAtiva);
    }
    calc.close();
    calc.open();
    mostraLibera();
}

} // namespace zuzaz
