#include "Bancos.h"

#include "platform/widgets/PesquisaSetor.h"
#include "PrintBanco.h"
#include "banking/RegrasBancos.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "data/UsoCadastro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

db::Connection &conexao()
{
    return DMDados->TOLV.connection();
}

ClientDataSet *lista(const QString &nome, const QString &sql, QObject *parent)
{
    auto *cds = new ClientDataSet(nome, parent);
    if (DMDados)
        cds->setConnection(&DMDados->TOLV.connection());
    cds->setCommandText(sql);
    return cds;
}

DataSource *fonte(ClientDataSet *cds, const QString &nome, QObject *parent)
{
    auto *ds = new DataSource(cds, parent);
    ds->setObjectName(nome);
    return ds;
}

DBEdit *campo(DataSource *ds, const QString &field, const QString &nome, QWidget *parent)
{
    auto *e = new DBEdit(ds, field, parent);
    e->setObjectName(nome);
    return e;
}

QPushButton *botao(const QString &nome, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

bool vazio(const ClientDataSet &cds)
{
    return !cds.active() || cds.isEmpty();
}

} // namespace

TFR_Bancos::TFR_Bancos(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(S("FR_Bancos"));
    setWindowTitle(S("TOLV - Cadastro de Bancos"));

    CtaDeb_CDS = lista(S("CtaDeb_CDS"), S("select * from CONTA_DEB"), this);
    CtaDeb_CDS->setUpdateTable(S("CONTA_DEB"));
    CtaDeb_CDS->setKeyFields(S("CODIGO"));
    SetConta_CDS = lista(S("SetConta_CDS"), ConsultaSetoresConta(), this);
    FuncConta_CDS = lista(S("FuncConta_CDS"), ConsultaFuncionariosConta(), this);
    FuncBco_CDS = lista(S("FuncBco_CDS"), ConsultaFuncionariosBanco(), this);
    DS_CtaDeb = fonte(CtaDeb_CDS, S("DS_CtaDeb"), this);
    DS_SetConta = fonte(SetConta_CDS, S("DS_SetConta"), this);
    DS_FuncConta = fonte(FuncConta_CDS, S("DS_FuncConta"), this);
    DS_FuncBco = fonte(FuncBco_CDS, S("DS_FuncBco"), this);

    DataSource *dsBancos = DMDados ? DMDados->DS_Bancos : nullptr;
    DataSource *dsContas = DMDados ? DMDados->DS_Contas : nullptr;
    DataSource *dsConsig = DadosTerc ? DadosTerc->CodConsig_DS : nullptr;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // --- Bancos -------------------------------------------------------------------------
    auto *tabBancos = new QWidget(PageControl1);
    PageControl1->addTab(tabBancos, S("Bancos"));
    GrupoBanco = new QGroupBox(S("Cadastro de bancos"), tabBancos);
    GrupoBanco->setObjectName(S("GrupoBanco"));
    DBGridBancos = new DBGrid(dsBancos, GrupoBanco);
    DBGridBancos->setObjectName(S("DBGridBancos"));
    DBGridBancos->addColumn(S("DESCRICAO"), S("Nome do Banco"), 260);
    EdCodigo = campo(dsBancos, S("CODIGO"), S("EdCodigo"), GrupoBanco);
    EdNome = campo(dsBancos, S("DESCRICAO"), S("EdNome"), GrupoBanco);
    EdNome->setCharCase(DBEdit::CharCase::Upper);
    EdLayout = campo(dsBancos, S("LAYOUT"), S("EdLayout"), GrupoBanco);
    EdArquivo = campo(dsBancos, S("ARQUIVO"), S("EdArquivo"), GrupoBanco);
    RGPadrao = new DBRadioGroup(dsBancos, S("PADRAO"), S("Padrão"), GrupoBanco);
    RGPadrao->setObjectName(S("RGPadrao"));
    RGPadrao->setItems({S("Próprio"), S("CNAB 240")});
    RGPadrao->setValues({S("0"), S("1")});
    RGPadrao->setColumns(2);
    BarraBancos = new MaintenanceBar(dsBancos, GrupoBanco);
    BarraBancos->setObjectName(S("BarraBancos"));
    BTImprimir = BarraBancos->addButton(S("BTImprimir"), S("Imprimir"), MaintenanceBar::Shown::WhileBrowsing);
    BTFechar = BarraBancos->addButton(S("BTFechar"), S("&Fechar"), MaintenanceBar::Shown::WhileBrowsing);
    auto *camposBanco = new QFormLayout;
    camposBanco->addRow(S("Código"), EdCodigo);
    camposBanco->addRow(S("Nome do Banco"), EdNome);
    camposBanco->addRow(S("Layout"), EdLayout);
    camposBanco->addRow(S("Última Remessa"), EdArquivo);
    auto *bancoLayout = new QVBoxLayout(GrupoBanco);
    bancoLayout->addWidget(DBGridBancos, 1);
    bancoLayout->addLayout(camposBanco);
    bancoLayout->addWidget(RGPadrao);
    bancoLayout->addWidget(BarraBancos);

    GrupoContas = new QGroupBox(S("Tipos de Contas"), tabBancos);
    GrupoContas->setObjectName(S("GrupoContas"));
    DBGridContas = new DBGrid(dsContas, GrupoContas);
    DBGridContas->setObjectName(S("DBGridContas"));
    DBGridContas->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridContas->addColumn(S("DESCRICAO"), S("Descrição"), 200);
    EdCodConta = campo(dsContas, S("CODIGO"), S("EdCodConta"), GrupoContas);
    EdDescConta = campo(dsContas, S("DESCRICAO"), S("EdDescConta"), GrupoContas);
    BarraContas = new MaintenanceBar(dsContas, GrupoContas, Qt::Vertical);
    BarraContas->setObjectName(S("BarraContas"));
    auto *camposConta = new QFormLayout;
    camposConta->addRow(S("Código"), EdCodConta);
    camposConta->addRow(S("Descrição"), EdDescConta);
    auto *contasLayout = new QHBoxLayout(GrupoContas);
    auto *contasEsq = new QVBoxLayout;
    contasEsq->addWidget(DBGridContas, 1);
    contasEsq->addLayout(camposConta);
    contasLayout->addLayout(contasEsq, 1);
    contasLayout->addWidget(BarraContas);
    auto *bancosLayout = new QHBoxLayout(tabBancos);
    bancosLayout->addWidget(GrupoBanco, 3);
    bancosLayout->addWidget(GrupoContas, 2);

    // --- Contas Para Débito ---------------------------------------------------------------
    auto *tabCtaDeb = new QWidget(PageControl1);
    PageControl1->addTab(tabCtaDeb, S("Contas Para Débito"));
    DBGridCtaDeb = new DBGrid(DS_CtaDeb, tabCtaDeb);
    DBGridCtaDeb->setObjectName(S("DBGridCtaDeb"));
    DBGridCtaDeb->addColumn(S("BANCO"), S("Banco"), 50);
    DBGridCtaDeb->addColumn(S("AGENCIA"), S("Agência"), 70);
    DBGridCtaDeb->addColumn(S("CONTA"), S("Conta"), 100);
    DBGridCtaDeb->addColumn(S("TITULAR"), S("Descrição"), 250);
    DBGridCtaDeb->addColumn(S("CNPJ"), S("CNPJ"), 120);
    DBGridCtaDeb->addColumn(S("CONVENIO"), S("Código Convênio"), 100);
    CBBanco = new DBLookupComboBox(tabCtaDeb);
    CBBanco->setObjectName(S("CBBanco"));
    CBBanco->setDataSource(DS_CtaDeb);
    CBBanco->setDataField(S("BANCO"));
    CBBanco->setLookup(dsBancos, S("CODIGO"), S("DESCRICAO"));
    EdTitular = campo(DS_CtaDeb, S("TITULAR"), S("EdTitular"), tabCtaDeb);
    EdCnpj = campo(DS_CtaDeb, S("CNPJ"), S("EdCnpj"), tabCtaDeb);
    EdConta = campo(DS_CtaDeb, S("CONTA"), S("EdConta"), tabCtaDeb);
    EdDvConta = campo(DS_CtaDeb, S("DVCONTA"), S("EdDvConta"), tabCtaDeb);
    EdAgencia = campo(DS_CtaDeb, S("AGENCIA"), S("EdAgencia"), tabCtaDeb);
    EdDvAgencia = campo(DS_CtaDeb, S("DVAGE"), S("EdDvAgencia"), tabCtaDeb);
    EdConvenio = campo(DS_CtaDeb, S("CONVENIO"), S("EdConvenio"), tabCtaDeb);
    EdParametro = campo(DS_CtaDeb, S("PARAMETRO"), S("EdParametro"), tabCtaDeb);
    BarraCtaDeb = new MaintenanceBar(DS_CtaDeb, tabCtaDeb);
    BarraCtaDeb->setObjectName(S("BarraCtaDeb"));
    BarraCtaDeb->BTNovo->setText(S("Incluir"));
    auto *camposCta = new QFormLayout;
    camposCta->addRow(S("Banco"), CBBanco);
    camposCta->addRow(S("Descrição"), EdTitular);
    camposCta->addRow(S("Vinculada ao CNPJ"), EdCnpj);
    auto *conta = new QHBoxLayout;
    conta->addWidget(EdConta, 3);
    conta->addWidget(new QLabel(S("DV"), tabCtaDeb));
    conta->addWidget(EdDvConta, 1);
    camposCta->addRow(S("Conta"), conta);
    auto *agencia = new QHBoxLayout;
    agencia->addWidget(EdAgencia, 3);
    agencia->addWidget(new QLabel(S("DV"), tabCtaDeb));
    agencia->addWidget(EdDvAgencia, 1);
    camposCta->addRow(S("Agência"), agencia);
    camposCta->addRow(S("Código Convênio"), EdConvenio);
    camposCta->addRow(S("Parametro"), EdParametro);
    auto *ctaLayout = new QVBoxLayout(tabCtaDeb);
    ctaLayout->addWidget(DBGridCtaDeb, 1);
    ctaLayout->addLayout(camposCta);
    ctaLayout->addWidget(BarraCtaDeb);

    // --- Funcionários Pago com o Recurso ----------------------------------------------------
    auto *tabRecurso = new QWidget(PageControl1);
    PageControl1->addTab(tabRecurso, S("Funcionários Pago com o Recurso"));
    auto *grupoSetores = new QGroupBox(S("Setor Pagos Com a Conta"), tabRecurso);
    DBGridSetConta = new DBGrid(DS_SetConta, grupoSetores);
    DBGridSetConta->setObjectName(S("DBGridSetConta"));
    DBGridSetConta->addColumn(S("CODIGO"), S("Código"), 90);
    DBGridSetConta->addColumn(S("NOMESETOR"), S("Nome do Setor"), 250);
    BTIncSetor = botao(S("BTIncSetor"), S("Incluir"), grupoSetores);
    BTExcSetor = botao(S("BTExcSetor"), S("Excluir"), grupoSetores);
    auto *setBotoes = new QHBoxLayout;
    setBotoes->addWidget(BTIncSetor);
    setBotoes->addWidget(BTExcSetor);
    setBotoes->addStretch(1);
    auto *setLayout = new QVBoxLayout(grupoSetores);
    setLayout->addWidget(DBGridSetConta, 1);
    setLayout->addLayout(setBotoes);
    auto *grupoFunc = new QGroupBox(S("Funcionários Pagos com este recurso"), tabRecurso);
    DBGridFuncConta = new DBGrid(DS_FuncConta, grupoFunc);
    DBGridFuncConta->setObjectName(S("DBGridFuncConta"));
    DBGridFuncConta->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridFuncConta->addColumn(S("NOME"), S("Nome"), 250);
    DBGridFuncConta->addColumn(S("SETOR"), S("Setor"), 90);
    DBGridFuncConta->addColumn(S("NOMESETOR"), S("Nome do Setor"), 220);
    DBGridFuncConta->setColumnSearch(true);
    auto *funcLayout = new QVBoxLayout(grupoFunc);
    funcLayout->addWidget(DBGridFuncConta);
    auto *recursoLayout = new QVBoxLayout(tabRecurso);
    recursoLayout->addWidget(grupoSetores, 1);
    recursoLayout->addWidget(grupoFunc, 2);

    // --- Código Consiguinados ----------------------------------------------------------------
    auto *tabConsig = new QWidget(PageControl1);
    PageControl1->addTab(tabConsig, S("Código Consiguinados"));
    DBGridConsig = new DBGrid(dsConsig, tabConsig);
    DBGridConsig->setObjectName(S("DBGridConsig"));
    DBGridConsig->addColumn(S("CODRDE"), S("Código"), 60);
    DBGridConsig->addColumn(S("DESCRICAO"), S("Descrição"), 250);
    BTNovoConsig = botao(S("BTNovoConsig"), S("Novo"), tabConsig);
    BTExcluiConsig = botao(S("BTExcluiConsig"), S("Excluir"), tabConsig);
    BTSalvaConsig = botao(S("BTSalvaConsig"), S("Salva"), tabConsig);
    BTCancelaConsig = botao(S("BTCancelaConsig"), S("Cancela"), tabConsig);
    auto *consigBotoes = new QHBoxLayout;
    for (QPushButton *b : {BTNovoConsig, BTExcluiConsig, BTSalvaConsig, BTCancelaConsig})
        consigBotoes->addWidget(b);
    consigBotoes->addStretch(1);
    auto *consigLayout = new QVBoxLayout(tabConsig);
    consigLayout->addWidget(DBGridConsig, 1);
    consigLayout->addLayout(consigBotoes);

    // --- Funcionários ----------------------------------------------------------------------
    auto *tabFunc = new QWidget(PageControl1);
    PageControl1->addTab(tabFunc, S("Funcionários"));
    DBGridFuncBco = new DBGrid(DS_FuncBco, tabFunc);
    DBGridFuncBco->setObjectName(S("DBGridFuncBco"));
    DBGridFuncBco->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridFuncBco->addColumn(S("EMP"), S("Empresa"), 60);
    DBGridFuncBco->addColumn(S("NOME"), S("Nome"), 250);
    DBGridFuncBco->addColumn(S("AGESAL"), S("Agência"), 70);
    DBGridFuncBco->addColumn(S("DVAGESAL"), S("DV"), 30);
    DBGridFuncBco->addColumn(S("CTASAL"), S("Conta"), 100);
    DBGridFuncBco->addColumn(S("DIGCTA"), S("DV"), 30);
    DBGridFuncBco->addColumn(S("CPF"), S("CPF"), 100);
    auto *funcBcoLayout = new QVBoxLayout(tabFunc);
    funcBcoLayout->addWidget(DBGridFuncBco);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(900, 600);

    // The banks: a new bank takes its code and name; an altered one keeps them.
    CadastroPadrao &bancos = BarraBancos->cadastro();
    bancos.setTabela(S("BANCOS"));
    bancos.showWhileBrowsing(GrupoContas);
    bancos.setAfter(CadastroPadrao::Novo, [this] {
        EdCodigo->setDataReadOnly(false);
        EdNome->setDataReadOnly(false);
        EdCodigo->setFocus();
    });
    bancos.setAfter(CadastroPadrao::Alterar, [this] {
        EdCodigo->setDataReadOnly(true);
        EdNome->setDataReadOnly(true);
        EdLayout->setFocus();
    });
    bancos.setBefore(CadastroPadrao::Excluir, [this] {
        if (BancoTemFuncionarios(conexao(), bancoAtual())) {
            ShowMessage(TextoBancoComFuncionarios);
            return false;
        }
        return true;
    });
    bancos.setAfter(CadastroPadrao::Excluir, [this] { BancoMudou(); });
    bancos.setAfter(CadastroPadrao::Salvar, [this] { BancoMudou(); });
    bancos.setAfter(CadastroPadrao::Cancelar, [this] { BancoMudou(); });

    // The account types of the bank: saved under the bank at the cursor.
    CadastroPadrao &contas = BarraContas->cadastro();
    contas.setTabela(S("TIPOSCONTAS"));
    contas.showWhileBrowsing(GrupoBanco);
    contas.setAfter(CadastroPadrao::Novo, [this] { EdCodConta->setFocus(); });
    contas.setBefore(CadastroPadrao::Salvar, [this] {
        DMDados->CDS_Contas->fieldByName(S("BANCO")).setAsString(bancoAtual());
        return true;
    });

    // The debit accounts.
    CadastroPadrao &ctaDeb = BarraCtaDeb->cadastro();
    ctaDeb.setTabela(S("CONTA_DEB"));
    ctaDeb.setAfter(CadastroPadrao::Novo, [this] { CBBanco->setFocus(); });
    ctaDeb.setAfter(CadastroPadrao::Salvar, [this] {
        CtaDeb_CDS->refresh();
        ContaMudou();
    });
    ctaDeb.setBefore(CadastroPadrao::Excluir, [this] {
        return CtaDeb_CDS->isEmpty() ||
               PodeExcluir(UsoContaDebito(conexao(), CtaDeb_CDS->fieldByName(S("CODIGO")).asInteger()));
    });
    ctaDeb.setAfter(CadastroPadrao::Excluir, [this] { ContaMudou(); });

    // The consigned codes: "Novo" picks the pay item; "Salva" writes it.
    m_consig = new CadastroPadrao(dsConsig, this);
    m_consig->setTabela(S("BANCOS_CONSIG"));
    m_consig->setButton(CadastroPadrao::Novo, BTNovoConsig);
    m_consig->setButton(CadastroPadrao::Excluir, BTExcluiConsig);
    m_consig->setButton(CadastroPadrao::Salvar, BTSalvaConsig);
    m_consig->setButton(CadastroPadrao::Cancelar, BTCancelaConsig);
    m_consig->setAction(CadastroPadrao::Novo, [this] { novoConsig(); });
    m_consig->setAfter(CadastroPadrao::Salvar, [] { DadosTerc->CodConsig_CDS->refresh(); });

    connect(BTIncSetor, &QPushButton::clicked, this, [this] { guarded([this] { BTIncSetorClick(); }); });
    connect(BTExcSetor, &QPushButton::clicked, this, [this] { guarded([this] { BTExcSetorClick(); }); });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([this] { BTImprimirClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });

    if (DMDados) {
        connect(DMDados->CDS_Bancos, &ClientDataSet::afterScrolled, this, [this] {
            if (m_shown && DMDados->CDS_Bancos->state() == DataSetState::Browse)
                guarded([this] { BancoMudou(); });
        });
    }
    connect(CtaDeb_CDS, &ClientDataSet::afterScrolled, this, [this] {
        if (m_shown && CtaDeb_CDS->state() == DataSetState::Browse)
            guarded([this] { ContaMudou(); });
    });
}

TFR_Bancos::~TFR_Bancos() = default;

void TFR_Bancos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        guarded([this] { FormShow(); });
}

QString TFR_Bancos::bancoAtual() const
{
    ClientDataSet &bancos = *DMDados->CDS_Bancos;
    return vazio(bancos) ? QString() : bancos.fieldByName(S("CODIGO")).asString().trimmed();
}

int TFR_Bancos::contaAtual() const
{
    return vazio(*CtaDeb_CDS) ? 0 : CtaDeb_CDS->fieldByName(S("CODIGO")).asInteger();
}

void TFR_Bancos::FormShow()
{
    m_shown = true;
    ClientDataSet &contas = *DMDados->CDS_Contas;
    contas.close();
    contas.open();
    // The pay-item catalogue of the company, for the consigned-code look-up.
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    rde.close();
    rde.setCommandText(S("SELECT * FROM TABREMDESC WHERE EMPRESA = :WEMP ORDER BY DESCRICAO"));
    rde.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    rde.open();
    rde.setIndexFieldNames(S("DESCRICAO"));
    ClientDataSet &bancos = *DMDados->CDS_Bancos;
    bancos.close();
    bancos.open();
    bancos.setIndexFieldNames(S("CODIGO"));
    CtaDeb_CDS->close();
    CtaDeb_CDS->open();
    BancoMudou();
    ContaMudou();
}

void TFR_Bancos::BancoMudou()
{
    const QString banco = bancoAtual();
    ClientDataSet &consig = *DadosTerc->CodConsig_CDS;
    consig.close();
    consig.paramByName(S("wbanco")).setAsString(banco);
    consig.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    consig.open();
    ClientDataSet &contas = *DMDados->CDS_Contas;
    if (contas.active() && contas.state() == DataSetState::Browse) {
        contas.setFilter(S("BANCO = ") + db::quoted(banco));
        contas.setFiltered(true);
    }
    FuncBco_CDS->close();
    FuncBco_CDS->paramByName(S("wbanco")).setAsString(banco);
    FuncBco_CDS->open();
}

void TFR_Bancos::ContaMudou()
{
    recarregaSetoresConta();
}

void TFR_Bancos::recarregaSetoresConta()
{
    const int conta = contaAtual();
    for (ClientDataSet *cds : {SetConta_CDS, FuncConta_CDS}) {
        cds->close();
        cds->paramByName(S("wconta")).setAsInteger(conta);
        cds->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
        cds->open();
    }
}

void TFR_Bancos::novoConsig()
{
    const QString banco = bancoAtual();
    if (banco.isEmpty())
        throw Abort{};
    QString codigo;
    const int resultado = openScreen(
        S("TFR_PesqRde"), this,
        [](QDialog &d) {
            if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
                filtro->setItemIndex(3);
        },
        [&codigo](QDialog &, int r) {
            ClientDataSet &rde = *DMDados->CDS_TabRde;
            if (r != mrCancel && !vazio(rde))
                codigo = rde.fieldByName(S("CODIGO")).asString().trimmed();
        });
    if (resultado == mrCancel) {
        DMDados->CDS_TabRde->setFiltered(false);
        throw Abort{};
    }
    if (codigo.isEmpty())
        throw Abort{};
    if (ConsigCadastrado(conexao(), banco, codigo)) {
        ShowMessage(TextoConsigJaCadastrado);
        throw Abort{};
    }
    ClientDataSet &consig = *DadosTerc->CodConsig_CDS;
    consig.append();
    consig.fieldByName(S("BANCO")).setAsString(banco);
    consig.fieldByName(S("CODRDE")).setAsString(codigo);
}

void TFR_Bancos::BTIncSetorClick()
{
    const int conta = contaAtual();
    if (conta <= 0)
        return;
    const QString setor = EscolheSetor(this);
    if (setor.isEmpty())
        return;
    const int empresa = sessao().CodEmpresa;
    const int atual = ContaDebSetor(conexao(), empresa, setor);
    if (atual > 0 && atual != conta && !ConfirmaSimNao(TextoRecursoOutraConta, TituloContas))
        return;
    DefineContaDebSetor(conexao(), empresa, setor, conta);
    recarregaSetoresConta();
}

void TFR_Bancos::BTExcSetorClick()
{
    if (vazio(*SetConta_CDS))
        return;
    DefineContaDebSetor(conexao(), sessao().CodEmpresa, SetConta_CDS->fieldByName(S("CODIGO")).asString(), 0);
    recarregaSetoresConta();
}

void TFR_Bancos::BTImprimirClick()
{
    ClientDataSet &bancos = *DMDados->CDS_Bancos;
    const QString nome = vazio(bancos) ? QString() : bancos.fieldByName(S("DESCRICAO")).asString().trimmed();
    TFR_PrintFuncBco form(FuncBco_CDS, DMDados->CDS_Empresa, nome);
    form.RLReport1->preview();
}

void TFR_Bancos::BTFecharClick()
{
    ClientDataSet &contas = *DMDados->CDS_Contas;
    contas.setFiltered(false);
    contas.close();
    DMDados->CDS_Bancos->close();
    FuncBco_CDS->close();
    done(mrCancel);
}

} // namespace zuzaz
