#include "Setores.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "data/UsoCadastro.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

QString ProximoCodigoNivel(const QString &pai, const QString &ultimo)
{
    const QString proprio = ultimo.trimmed().mid(pai.size(), 3);
    bool ok = false;
    const int numero = proprio.toInt(&ok);
    const int proximo = (ok && !proprio.isEmpty()) ? numero + 1 : 1;
    if (proximo > 999)
        return QString();
    return pai + QStringLiteral("%1").arg(proximo, 3, 10, QLatin1Char('0'));
}

int CriaSetUsu(db::Connection &con, ClientDataSet &usuarios, const QString &codigo, const QString &nomeSetor,
               const QVariant &contaDeb, const QVariant &lote)
{
    if (!usuarios.active())
        usuarios.open();
    int criados = 0;
    usuarios.disableControls();
    const Bookmark marca = usuarios.bookmark();
    struct Volta {
        ClientDataSet &ds;
        const Bookmark &marca;
        ~Volta()
        {
            if (ds.bookmarkValid(marca))
                ds.gotoBookmark(marca);
            ds.enableControls();
        }
    } volta{usuarios, marca};
    for (usuarios.first(); !usuarios.eof(); usuarios.next()) {
        const QVariant usu = usuarios.fieldByName(QStringLiteral("CODUSU")).value();
        const auto achou =
            con.execute(QStringLiteral("select count(*) from SETUSU where CODIGO = ? and CODUSU = ?"), {codigo, usu});
        if (!achou.rows.empty() && achou.rows[0][0].toInt() > 0)
            continue;
        con.execute(QStringLiteral("INSERT INTO SETUSU (CODIGO, CODDEP, CODUSU, EMPRESA, NOMESETOR, CONTA_DEB, LOTE) "
                                   "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                    {codigo, codigo.left(6), usu, nomeSetor, contaDeb.isNull() ? QVariant(0) : contaDeb,
                     lote.isNull() ? QVariant(0) : lote});
        ++criados;
    }
    return criados;
}

namespace {

QWidget *grupo(const QString &titulo, QWidget *parent)
{
    auto *g = new QGroupBox(titulo, parent);
    return g;
}

QString codigoAtual(ClientDataSet &cds)
{
    if (!cds.active() || cds.isEmpty())
        return QString();
    return cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
}

// The last code of the level's list (in code order), or "" when it is empty.
QString ultimoCodigo(ClientDataSet &cds)
{
    if (!cds.active() || cds.isEmpty())
        return QString();
    cds.setIndexFieldNames(QStringLiteral("CODIGO"));
    cds.last();
    return cds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
}

} // namespace

TFR_Setores::TFR_Setores(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Setores"));
    setWindowTitle(QStringLiteral("TOLV - Tabela de Setores"));

    FuncSet_CDS = new ClientDataSet(QStringLiteral("FuncSet_CDS"), this);
    ImpSet_CDS = new ClientDataSet(QStringLiteral("ImpSet_CDS"), this);
    if (DMDados) {
        FuncSet_CDS->setConnection(&DMDados->TOLV.connection());
        ImpSet_CDS->setConnection(&DMDados->TOLV.connection());
    }
    FuncSet_CDS->setCommandText(QStringLiteral(
        "select funcionarios.codigo, funcionarios.nome, funcionarios.salario, funcionarios.admissao, "
        "funcionarios.deslig from funcionarios "
        "inner join cargossalarios on (cargossalarios.codigo = funcionarios.funcao "
        "and cargossalarios.empresa = funcionarios.emp and cargossalarios.tabela = :wtab) "
        "where funcionarios.setor = :wset and funcionarios.emp = :wemp and funcionarios.codaft = 0 "
        "order by funcionarios.nome"));
    FuncSet_CDS->persistentField(QStringLiteral("SALARIO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    DS_FuncSet = new DataSource(FuncSet_CDS, this);
    DS_FuncSet->setObjectName(QStringLiteral("DS_FuncSet"));
    // Active sectors with their department and secretariat, of the company only (the
    // codes repeat from one company to the next).
    ImpSet_CDS->setCommandText(QStringLiteral(
        "select setores.codigo, setores.nomesetor, setores.nrfunc, setores.coddep, setores.cod_contabil, "
        "departamento.nomedep, secretarias.nomesec, departamento.codsec, setores.lote "
        "from setores "
        "inner join departamento on (setores.coddep = departamento.codigo and departamento.empresa = setores.empresa) "
        "inner join secretarias on (departamento.codsec = secretarias.codigo and secretarias.empresa = setores.empresa) "
        "where setores.status = 0 and setores.empresa = :wemp "
        "order by setores.codigo"));
    DS_ImpSet = new DataSource(ImpSet_CDS, this);
    DS_ImpSet->setObjectName(QStringLiteral("DS_ImpSet"));
    Lotes_CDS = new ClientDataSet(QStringLiteral("Lotes_CDS"), this);
    CtaDeb_CDS = new ClientDataSet(QStringLiteral("CtaDeb_CDS"), this);
    if (DMDados) {
        Lotes_CDS->setConnection(&DMDados->TOLV.connection());
        CtaDeb_CDS->setConnection(&DMDados->TOLV.connection());
    }
    Lotes_CDS->setCommandText(QStringLiteral("select * from LOTES order by LOTE"));
    CtaDeb_CDS->setCommandText(QStringLiteral("select * from CONTA_DEB order by TITULAR"));
    DS_Lotes = new DataSource(Lotes_CDS, this);
    DS_Lotes->setObjectName(QStringLiteral("DS_Lotes"));
    DS_CtaDeb = new DataSource(CtaDeb_CDS, this);
    DS_CtaDeb->setObjectName(QStringLiteral("DS_CtaDeb"));

    // Department and sector codes are shown with their separators (stored as digits).
    if (DMDados) {
        DMDados->CDS_Depart->persistentField(QStringLiteral("CODIGO")).setEditMask(QStringLiteral("000.000;0;_"));
        DMDados->CDS_Setores->persistentField(QStringLiteral("CODIGO"))
            .setEditMask(QStringLiteral("000.000-000;0;_"));
    }

    DataSource *dsSec = DMDados ? DMDados->DS_Secretarias : nullptr;
    DataSource *dsDep = DMDados ? DMDados->DS_Depart : nullptr;
    DataSource *dsSet = DMDados ? DMDados->DS_Setores : nullptr;

    auto *paginas = new QTabWidget(this);
    auto *pagina = new QWidget(paginas);
    paginas->addTab(pagina, QStringLiteral("Setores"));
    paginas->addTab(new QWidget(paginas), QStringLiteral("eSocial"));

    // Secretariats
    GrupoSec = grupo(QStringLiteral("Secretarias"), pagina);
    GrupoSec->setObjectName(QStringLiteral("GrupoSec"));
    GridSec = new DBGrid(dsSec, GrupoSec);
    GridSec->setObjectName(QStringLiteral("GridSec"));
    GridSec->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridSec->addColumn(QStringLiteral("NOMESEC"), QStringLiteral("Descrição"), 260);
    EdNomeSec = new DBEdit(dsSec, QStringLiteral("NOMESEC"), GrupoSec);
    EdNomeSec->setObjectName(QStringLiteral("EdNomeSec"));
    EdNomeSec->setCharCase(DBEdit::CharCase::Upper);
    BarraSec = new MaintenanceBar(dsSec, GrupoSec);
    BarraSec->setObjectName(QStringLiteral("BarraSec"));
    BarraSec->BTNovo->setText(QStringLiteral("Nova"));
    auto *secLayout = new QVBoxLayout(GrupoSec);
    secLayout->addWidget(GridSec, 1);
    secLayout->addWidget(EdNomeSec);
    secLayout->addWidget(BarraSec);

    // Departments
    GrupoDep = grupo(QStringLiteral("Departamentos"), pagina);
    GrupoDep->setObjectName(QStringLiteral("GrupoDep"));
    GridDep = new DBGrid(dsDep, GrupoDep);
    GridDep->setObjectName(QStringLiteral("GridDep"));
    GridDep->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    GridDep->addColumn(QStringLiteral("NOMEDEP"), QStringLiteral("Descrição"), 260);
    EdNomeDep = new DBEdit(dsDep, QStringLiteral("NOMEDEP"), GrupoDep);
    EdNomeDep->setObjectName(QStringLiteral("EdNomeDep"));
    EdNomeDep->setCharCase(DBEdit::CharCase::Upper);
    BarraDep = new MaintenanceBar(dsDep, GrupoDep);
    BarraDep->setObjectName(QStringLiteral("BarraDep"));
    auto *depLayout = new QVBoxLayout(GrupoDep);
    depLayout->addWidget(GridDep, 1);
    depLayout->addWidget(EdNomeDep);
    depLayout->addWidget(BarraDep);

    // Sectors
    GrupoSet = grupo(QStringLiteral("Setores"), pagina);
    GrupoSet->setObjectName(QStringLiteral("GrupoSet"));
    GridSet = new DBGrid(dsSet, GrupoSet);
    GridSet->setObjectName(QStringLiteral("GridSet"));
    GridSet->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 90);
    GridSet->addColumn(QStringLiteral("NOMESETOR"), QStringLiteral("Descrição"), 260);
    GridSet->addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote"), 50);
    GridSet->setColumnSearch(true);
    EdNomeSet = new DBEdit(dsSet, QStringLiteral("NOMESETOR"), GrupoSet);
    EdNomeSet->setObjectName(QStringLiteral("EdNomeSet"));
    CBLote = new DBLookupComboBox(GrupoSet);
    CBLote->setObjectName(QStringLiteral("CBLote"));
    CBLote->setDataSource(dsSet);
    CBLote->setDataField(QStringLiteral("LOTE"));
    CBLote->setLookup(DS_Lotes, QStringLiteral("LOTE"), QStringLiteral("DESCRICAO"));
    EdOrgaoSiga = new DBEdit(dsSet, QStringLiteral("ORGAO_SIGA"), GrupoSet);
    EdOrgaoSiga->setObjectName(QStringLiteral("EdOrgaoSiga"));
    LbOrgaoSiga = new QLabel(QStringLiteral("Orgão Siga"), GrupoSet);
    CBContaDeb = new DBLookupComboBox(GrupoSet);
    CBContaDeb->setObjectName(QStringLiteral("CBContaDeb"));
    CBContaDeb->setDataSource(dsSet);
    CBContaDeb->setDataField(QStringLiteral("CONTA_DEB"));
    CBContaDeb->setLookup(DS_CtaDeb, QStringLiteral("CODIGO"), QStringLiteral("TITULAR"));
    RGStatus = new DBRadioGroup(dsSet, QStringLiteral("STATUS"), QStringLiteral("Ativo"), GrupoSet);
    RGStatus->setObjectName(QStringLiteral("RGStatus"));
    RGStatus->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    RGStatus->setValues({QStringLiteral("0"), QStringLiteral("1")});
    RGStatus->setColumns(2);
    RGClasse = new DBRadioGroup(dsSet, QStringLiteral("CLASSE"), QStringLiteral("Recurso SIOPE"), GrupoSet);
    RGClasse->setObjectName(QStringLiteral("RGClasse"));
    RGClasse->setItems({QStringLiteral("Próprio"), QStringLiteral("40%"), QStringLiteral("60%"), QStringLiteral("Nenhum")});
    RGClasse->setValues({QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("N")});
    RGClasse->setColumns(4);
    BarraSet = new MaintenanceBar(dsSet, GrupoSet);
    BarraSet->setObjectName(QStringLiteral("BarraSet"));
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Descrição"), GrupoSet));
    campos->addWidget(EdNomeSet, 3);
    campos->addWidget(new QLabel(QStringLiteral("Lote Pagamento"), GrupoSet));
    campos->addWidget(CBLote, 2);
    campos->addWidget(LbOrgaoSiga);
    campos->addWidget(EdOrgaoSiga);
    campos->addWidget(new QLabel(QStringLiteral("Pagar Com Recurso"), GrupoSet));
    campos->addWidget(CBContaDeb, 2);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RGStatus);
    radios->addWidget(RGClasse, 2);
    auto *setLayout = new QVBoxLayout(GrupoSet);
    setLayout->addWidget(GridSet, 1);
    setLayout->addLayout(campos);
    setLayout->addLayout(radios);
    setLayout->addWidget(BarraSet);

    // Employees of the sector
    GridFunc = new DBGrid(DS_FuncSet, pagina);
    GridFunc->setObjectName(QStringLiteral("GridFunc"));
    GridFunc->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridFunc->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 250);
    GridFunc->addColumn(QStringLiteral("SALARIO"), QStringLiteral("Salário"), 90);
    GridFunc->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    GridFunc->addColumn(QStringLiteral("DESLIG"), QStringLiteral("Deslig"), 80);
    GridFunc->setColumnSearch(true);
    LbTotal = new QLabel(pagina);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));

    BTImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BTImprimir->setObjectName(QStringLiteral("BTImprimir"));
    auto *menuImprimir = new QMenu(BTImprimir);
    TabelaSetores = menuImprimir->addAction(QStringLiteral("Tabela de Setores"));
    TabelaSetores->setObjectName(QStringLiteral("TabelaSetores"));
    FuncionariosSetor = menuImprimir->addAction(QStringLiteral("Funcionários do Setor"));
    FuncionariosSetor->setObjectName(QStringLiteral("FuncionariosSetor"));
    BTImprimir->setMenu(menuImprimir);
    BTSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    BTSelecionar->setObjectName(QStringLiteral("BTSelecionar"));
    BTFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    for (QPushButton *b : {BTImprimir, BTSelecionar, BTFechar})
        b->setAutoDefault(false);

    auto *topo = new QHBoxLayout;
    topo->addWidget(GrupoSec, 1);
    topo->addWidget(GrupoDep, 1);
    auto *paginaLayout = new QVBoxLayout(pagina);
    paginaLayout->addLayout(topo, 2);
    paginaLayout->addWidget(GrupoSet, 2);
    paginaLayout->addWidget(GridFunc, 1);
    paginaLayout->addWidget(LbTotal);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BTImprimir);
    botoes->addStretch(1);
    botoes->addWidget(BTSelecionar);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paginas, 1);
    layout->addLayout(botoes);
    resize(1000, 720);

    CadastroPadrao &sec = BarraSec->cadastro();
    sec.setTabela(QStringLiteral("SECRETARIAS"));
    sec.setAction(CadastroPadrao::Novo, [this] { NovaSecretaria(); });
    sec.setBefore(CadastroPadrao::Salvar, [] {
        DMDados->CDS_Secretarias->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        return true;
    });
    sec.setAfter(CadastroPadrao::Salvar, [this] { salvaSecretaria(); });
    // A secretariat that still has departments, sectors or employees is kept.
    sec.setBefore(CadastroPadrao::Excluir, [] {
        ClientDataSet &s = *DMDados->CDS_Secretarias;
        return s.isEmpty() || PodeExcluir(UsoSecretaria(DMDados->TOLV.connection(), sessao().CodEmpresa,
                                                        s.fieldByName(QStringLiteral("CODIGO")).asString()));
    });

    CadastroPadrao &dep = BarraDep->cadastro();
    dep.setTabela(QStringLiteral("DEPARTAMENTO"));
    dep.setAction(CadastroPadrao::Novo, [this] { NovoDepartamento(); });
    dep.setBefore(CadastroPadrao::Salvar, [] {
        DMDados->CDS_Depart->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        return true;
    });
    dep.setAfter(CadastroPadrao::Salvar, [this] { salvaDepartamento(); });
    dep.setBefore(CadastroPadrao::Excluir, [] {
        ClientDataSet &d = *DMDados->CDS_Depart;
        return d.isEmpty() || PodeExcluir(UsoDepartamento(DMDados->TOLV.connection(), sessao().CodEmpresa,
                                                          d.fieldByName(QStringLiteral("CODIGO")).asString()));
    });

    CadastroPadrao &set = BarraSet->cadastro();
    set.setTabela(QStringLiteral("SETORES"));
    set.setAction(CadastroPadrao::Novo, [this] { NovoSetor(); });
    set.setAction(CadastroPadrao::Excluir, [] {
        ShowMessage(TextoNaoExcluiSetor);
        throw Abort();
    });
    set.setBefore(CadastroPadrao::Salvar, [] {
        DMDados->CDS_Setores->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        return true;
    });
    set.setAfter(CadastroPadrao::Salvar, [this] { salvaSetor(); });

    connect(TabelaSetores, &QAction::triggered, this, [this] { guarded([this] { BTImprimirClick(); }); });
    connect(FuncionariosSetor, &QAction::triggered, this, [this] { guarded([this] { FuncionariosSetorClick(); }); });
    connect(BTSelecionar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });

    if (DMDados) {
        // Moving in a list (click, keys) reloads the levels under it.
        connect(DMDados->CDS_Secretarias, &ClientDataSet::afterScrolled, this, [this] {
            if (!m_carregando && DMDados->CDS_Secretarias->state() == DataSetState::Browse)
                guarded([this] {
                    AtzDepSet(0);
                    AtzDepSet(1);
                });
        });
        connect(DMDados->CDS_Depart, &ClientDataSet::afterScrolled, this, [this] {
            if (!m_carregando && DMDados->CDS_Depart->state() == DataSetState::Browse)
                guarded([this] { AtzDepSet(1); });
        });
        connect(DMDados->CDS_Setores, &ClientDataSet::afterScrolled, this, [this] {
            if (!m_carregando && DMDados->CDS_Setores->state() == DataSetState::Browse)
                guarded([this] { carregaEmpregados(); });
        });
        for (ClientDataSet *cds : {DMDados->CDS_Secretarias, DMDados->CDS_Depart, DMDados->CDS_Setores})
            connect(cds, &ClientDataSet::stateChanged, this, [this] { mostraGrupos(); });
        guarded([this] {
            carregaSecretarias();
            AtzDepSet(0);
            AtzDepSet(1);
        });
    }
    mostraGrupos();
}

TFR_Setores::~TFR_Setores() = default;

void TFR_Setores::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_Setores::carregaSecretarias()
{
    ClientDataSet &sec = *DMDados->CDS_Secretarias;
    m_carregando = true;
    sec.close();
    sec.setCommandText(QStringLiteral("SELECT * FROM SECRETARIAS WHERE EMPRESA= :WEMP ORDER BY CODIGO"));
    sec.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    sec.open();
    m_carregando = false;
}

void TFR_Setores::FormShow()
{
    if (!DMDados)
        return;
    // The SIGA body belongs to public bodies only (ORGAO_PUB 0).
    const auto orgao = DMDados->TOLV.connection().execute(
        QStringLiteral("select ORGAO_PUB from EMPRESA where CODIGO = ?"), {sessao().CodEmpresa});
    const bool publico = !orgao.rows.empty() && !orgao.rows[0][0].isNull() && orgao.rows[0][0].toInt() == 0;
    EdOrgaoSiga->setVisible(publico);
    LbOrgaoSiga->setVisible(publico);
    for (ClientDataSet *lista : {CtaDeb_CDS, Lotes_CDS}) {
        lista->close();
        lista->open();
    }
    AtzDepSet(0);
    AtzDepSet(1);
}

void TFR_Setores::AtzDepSet(int tipo)
{
    m_carregando = true;
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_carregando};
    const int empresa = sessao().CodEmpresa;
    if (tipo == 0) {
        ClientDataSet &dep = *DMDados->CDS_Depart;
        dep.close();
        dep.setCommandText(
            QStringLiteral("select * from departamento where empresa= :wemp AND CODSEC= :wsec ORDER BY CODIGO"));
        dep.paramByName(QStringLiteral("wemp")).setValue(empresa);
        dep.paramByName(QStringLiteral("wsec")).setValue(codigoAtual(*DMDados->CDS_Secretarias));
        dep.open();
    } else {
        ClientDataSet &set = *DMDados->CDS_Setores;
        set.close();
        set.setIndexFieldNames(QString());
        set.setCommandText(
            QStringLiteral("SELECT * FROM SETORES WHERE CODDEP= :WDEP AND EMPRESA= :wemp ORDER BY CODIGO"));
        set.paramByName(QStringLiteral("WDEP")).setValue(codigoAtual(*DMDados->CDS_Depart));
        set.paramByName(QStringLiteral("wemp")).setValue(empresa);
        set.open();
    }
    carregaEmpregados();
}

void TFR_Setores::carregaEmpregados()
{
    FuncSet_CDS->close();
    FuncSet_CDS->paramByName(QStringLiteral("wtab")).setValue(sessao().NumTabSalarios);
    FuncSet_CDS->paramByName(QStringLiteral("wset")).setValue(codigoAtual(*DMDados->CDS_Setores));
    FuncSet_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    FuncSet_CDS->open();
    LbTotal->setText(QStringLiteral("%1").arg(FuncSet_CDS->recordCount(), 5, 10, QLatin1Char('0'))
                     + QStringLiteral(" Funcionários ativos neste Setor"));
}

void TFR_Setores::NovaSecretaria()
{
    ClientDataSet &sec = *DMDados->CDS_Secretarias;
    const QString codigo = ProximoCodigoNivel(QString(), ultimoCodigo(sec));
    if (codigo.isEmpty()) {
        ShowMessage(TextoSemCodigoLivre);
        throw Abort();
    }
    sec.append();
    sec.fieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
    sec.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    EdNomeSec->setFocus();
}

void TFR_Setores::NovoDepartamento()
{
    const QString secretaria = codigoAtual(*DMDados->CDS_Secretarias);
    if (secretaria.isEmpty())
        throw Abort();
    ClientDataSet &dep = *DMDados->CDS_Depart;
    const QString codigo = ProximoCodigoNivel(secretaria, ultimoCodigo(dep));
    if (codigo.isEmpty()) {
        ShowMessage(TextoSemCodigoLivre);
        throw Abort();
    }
    dep.append();
    dep.fieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
    dep.fieldByName(QStringLiteral("CODSEC")).setAsString(secretaria);
    dep.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    EdNomeDep->setFocus();
}

void TFR_Setores::NovoSetor()
{
    const QString departamento = codigoAtual(*DMDados->CDS_Depart);
    if (departamento.isEmpty())
        throw Abort();
    ClientDataSet &set = *DMDados->CDS_Setores;
    const QString codigo = ProximoCodigoNivel(departamento, ultimoCodigo(set));
    if (codigo.isEmpty()) {
        ShowMessage(TextoSemCodigoLivre);
        throw Abort();
    }
    set.append();
    set.fieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
    set.fieldByName(QStringLiteral("CODDEP")).setAsString(departamento);
    set.fieldByName(QStringLiteral("CODSEC")).setAsString(departamento.left(3));
    set.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    set.fieldByName(QStringLiteral("STATUS")).setAsInteger(0);
    set.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(0);
    EdNomeSet->setFocus();
}

void TFR_Setores::salvaSecretaria()
{
    AtzDepSet(0);
    AtzDepSet(1);
}

void TFR_Setores::salvaDepartamento()
{
    ClientDataSet &dep = *DMDados->CDS_Depart;
    const QString codigo = codigoAtual(dep);
    AtzDepSet(0);
    dep.locate(QStringLiteral("CODIGO"), {codigo});
    AtzDepSet(1);
    // Every user gets the company's first sector in his own list.
    const auto primeiro = DMDados->TOLV.connection().execute(
        QStringLiteral("select first 1 CODIGO, NOMESETOR, CONTA_DEB, LOTE from SETORES where EMPRESA = ? "
                       "order by CODIGO"),
        {sessao().CodEmpresa});
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    usuarios.close();
    usuarios.setCommandText(QStringLiteral("SELECT * FROM USUARIOS"));
    usuarios.open();
    if (!primeiro.rows.empty()) {
        const auto &r = primeiro.rows[0];
        CriaSetUsu(DMDados->TOLV.connection(), usuarios, r[0].toString().trimmed(), r[1].toString(), r[2], r[3]);
    }
}

void TFR_Setores::salvaSetor()
{
    ClientDataSet &set = *DMDados->CDS_Setores;
    const QString codigo = codigoAtual(set);
    CriaSetUsu(DMDados->TOLV.connection(), *DMDados->CDS_Usuarios, codigo, set.fieldByName(QStringLiteral("NOMESETOR")).asString(),
               set.fieldByName(QStringLiteral("CONTA_DEB")).value(), set.fieldByName(QStringLiteral("LOTE")).value());
    carregaEmpregados();
}

void TFR_Setores::mostraGrupos()
{
    if (!DMDados)
        return;
    auto editando = [](ClientDataSet *cds) {
        return cds->state() == DataSetState::Edit || cds->state() == DataSetState::Insert;
    };
    const bool sec = editando(DMDados->CDS_Secretarias);
    const bool dep = editando(DMDados->CDS_Depart);
    const bool set = editando(DMDados->CDS_Setores);
    // Only the bar of the level being edited stays; no list moves meanwhile.
    BarraSec->setVisible(!dep && !set);
    BarraDep->setVisible(!sec && !set);
    BarraSet->setVisible(!sec && !dep);
    const bool algumEditando = sec || dep || set;
    for (DBGrid *g : {GridSec, GridDep, GridSet})
        g->setEnabled(!algumEditando);
    BTFechar->setVisible(!sec && !dep && !set);
    BTSelecionar->setVisible(!sec && !dep && !set);
    BTImprimir->setVisible(!sec && !dep && !set);
}

void TFR_Setores::BTImprimirClick()
{
    ImpSet_CDS->close();
    ImpSet_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    ImpSet_CDS->open();
    ImpSet_CDS->setIndexFieldNames(QStringLiteral("CODSEC;CODDEP;CODIGO"));
    ImpSet_CDS->first();
    // The sector table is a report form of the reports subsystem, printed by name
    // (without it the list is only built).
    runAction(QStringLiteral("TFR_PrintSetores"), this,
              {{QStringLiteral("ImpSet_CDS"), QVariant::fromValue<QObject *>(ImpSet_CDS)}});
}

// The employees by sector is a report form of the reports subsystem, printed by name.
void TFR_Setores::FuncionariosSetorClick() { runAction(QStringLiteral("TFR_PrintFuncSet"), this, {}); }

void TFR_Setores::BTFecharClick()
{
    for (ClientDataSet *cds : {DMDados->CDS_Depart, DMDados->CDS_Setores, DMDados->CDS_Secretarias,
                               DMDados->CDS_Empresa, FuncSet_CDS, CtaDeb_CDS})
        cds->close();
    done(2);
}

} // namespace zuzaz
