#include "Auditoria.h"

#include "app/ConfVelmo.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    return b;
}

bool identificador(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

} // namespace

TFR_Auditoria::TFR_Auditoria(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Auditoria"));
    setWindowTitle(QStringLiteral("TOLV - Auditoria Registro"));
    encerraPrograma = [] { QCoreApplication::quit(); };

    // Datasets of the screen.
    CDS_Log = new ClientDataSet(QStringLiteral("CDS_Log"), this);
    CDS_Log->setConnection(&DMDados->TOLV_LOG.connection());
    CDS_Log->setCommandText(QStringLiteral("select CODIGO, NOMETABELA, DATAMOV, HORAMOV, CODUSU, TIPOMOV, IPMOV, "
                                           "MACEQUIP, NOMEUSU, MATFUN from TAB_LOG "
                                           "where tab_log.datamov between :i and :f"));
    CDS_Log->persistentField(QStringLiteral("TIPOMOV")).onGetText = [](const Field &f) {
        return f.isNull() ? QString() : textoOperacaoLog(int(f.asInteger()));
    };
    // The table as the clerk knows it (its full name in the catalogue), else its name.
    CDS_Log->persistentField(QStringLiteral("NOMETABELA")).onGetText = [this](const Field &f) {
        const QString nome = f.asString().trimmed();
        return m_nomesTabelas.value(nome.toUpper(), nome);
    };
    DS_Log = new DataSource(CDS_Log, this);
    DS_Log->setObjectName(QStringLiteral("DS_Log"));

    Campo_CDS = new ClientDataSet(QStringLiteral("Campo_CDS"), this);
    Campo_CDS->setConnection(&DMDados->TOLV.connection());
    Campo_CDS->setCommandText(QStringLiteral("select * from log_campos where tabela= :wtab"));
    Campo_CDS->setUpdateTable(QStringLiteral("LOG_CAMPOS"));
    Campo_CDS->setKeyFields(QStringLiteral("CODIGO"));
    Campo_DS = new DataSource(Campo_CDS, this);
    Campo_DS->setObjectName(QStringLiteral("Campo_DS"));

    CDS_Trabalho = new ClientDataSet(QStringLiteral("CDS_Trabalho"), this);
    CDS_Trabalho->addFieldDef(QStringLiteral("CAMPO"), FieldType::String, 31);
    CDS_Trabalho->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    DS_Trabalho = new DataSource(CDS_Trabalho, this);
    DS_Trabalho->setObjectName(QStringLiteral("DS_Trabalho"));
    DS_Trabalho->setAutoEdit(true);

    // Layout.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabConsulta = new QWidget;
    TabConsulta->setObjectName(QStringLiteral("TabConsulta"));
    TabManutencao = new QWidget;
    TabManutencao->setObjectName(QStringLiteral("TabManutencao"));
    PageControl1->addTab(TabConsulta, QStringLiteral("Consulta"));
    PageControl1->addTab(TabManutencao, QStringLiteral("Manutenção"));

    DTInicial = new QDateEdit(TabConsulta);
    DTInicial->setObjectName(QStringLiteral("DTInicial"));
    setupDatePicker(DTInicial);
    DTFinal = new QDateEdit(TabConsulta);
    DTFinal->setObjectName(QStringLiteral("DTFinal"));
    setupDatePicker(DTFinal);
    BTExecutar = botao(QStringLiteral("BTExecutar"), QStringLiteral("Executar"), TabConsulta);
    LBFuncionario = new QLabel(QStringLiteral("TODOS"), TabConsulta);
    LBFuncionario->setObjectName(QStringLiteral("LBFuncionario"));
    RGTabela = new DBRadioGroup(QStringLiteral("Tabela"), TabConsulta);
    RGTabela->setObjectName(QStringLiteral("RGTabela"));
    RGTabela->setItems({QStringLiteral("Todas"), QStringLiteral("Selecionar")});
    RGTabela->setColumns(2);
    RGTabela->setItemIndex(0);
    GridTabelas = new DBGrid(DMdados1->Tabelas_DS, TabConsulta);
    GridTabelas->setObjectName(QStringLiteral("GridTabelas"));
    // The registers by the names the clerk knows (the catalogue's full names).
    GridTabelas->addColumn(QStringLiteral("NOMECOMPLETO"), QStringLiteral("Tabela"), 220);
    BTFuncionario = botao(QStringLiteral("BTFuncionario"), QStringLiteral("Funcionário"), TabConsulta);
    BTFiltrar = botao(QStringLiteral("BTFiltrar"), QStringLiteral("Filtrar"), TabConsulta);
    BTDesativa = botao(QStringLiteral("BTDesativa"), QStringLiteral("Desativa"), TabConsulta);
    BTFec = botao(QStringLiteral("BTFec"), QStringLiteral("Fechar"), TabConsulta);
    DBGrid1 = new DBGrid(DS_Log, TabConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("ID"), 60},
                         {QStringLiteral("DATAMOV"), QStringLiteral("Data"), 80},
                         {QStringLiteral("HORAMOV"), QStringLiteral("Hora"), 70},
                         {QStringLiteral("NOMETABELA"), QStringLiteral("Tabela"), 140},
                         {QStringLiteral("TIPOMOV"), QStringLiteral("Ação"), 80},
                         {QStringLiteral("NOMEUSU"), QStringLiteral("Usuário"), 140},
                         {QStringLiteral("MATFUN"), QStringLiteral("Matric"), 60}});
    MemoConteudo = new QPlainTextEdit(TabConsulta);
    MemoConteudo->setObjectName(QStringLiteral("MemoConteudo"));
    MemoConteudo->setReadOnly(true);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), TabConsulta));
    periodo->addWidget(DTInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), TabConsulta));
    periodo->addWidget(DTFinal);
    periodo->addWidget(BTExecutar);
    periodo->addStretch();
    auto *filtros = new QGridLayout;
    filtros->addWidget(LBFuncionario, 0, 0, 1, 2);
    filtros->addWidget(RGTabela, 1, 0, 1, 2);
    filtros->addWidget(GridTabelas, 2, 0, 1, 2);
    filtros->addWidget(BTFuncionario, 3, 0);
    filtros->addWidget(BTFiltrar, 3, 1);
    filtros->addWidget(BTDesativa, 4, 0);
    filtros->addWidget(BTFec, 4, 1);
    auto *lista = new QVBoxLayout;
    lista->addWidget(DBGrid1, 3);
    lista->addWidget(MemoConteudo, 2);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(filtros);
    corpo->addLayout(lista, 1);
    auto *consulta = new QVBoxLayout(TabConsulta);
    consulta->addLayout(periodo);
    consulta->addLayout(corpo, 1);

    GridSistema = new DBGrid(DMdados1->DS_TabSistema, TabManutencao);
    GridSistema->setObjectName(QStringLiteral("GridSistema"));
    GridSistema->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), 160},
                             {QStringLiteral("NOMECOMPLETO"), QStringLiteral("Descrição"), 240}});
    GridCampos = new DBGrid(Campo_DS, TabManutencao);
    GridCampos->setObjectName(QStringLiteral("GridCampos"));
    GridCampos->setColumns({{QStringLiteral("CAMPO"), QStringLiteral("Campo"), 140},
                            {QStringLiteral("NOME"), QStringLiteral("Descrição do Campo"), 240}});
    GridTrabalho = new DBGrid(DS_Trabalho, TabManutencao);
    GridTrabalho->setObjectName(QStringLiteral("GridTrabalho"));
    GridTrabalho->setColumns({{QStringLiteral("CAMPO"), QStringLiteral("Campo"), 140, true, true},
                              {QStringLiteral("NOME"), QStringLiteral("Descrição"), 240}});
    GridTrabalho->setReadOnly(false);
    BTGerar = botao(QStringLiteral("BTGerar"), QStringLiteral("Gerar"), TabManutencao);
    BTSalvar = botao(QStringLiteral("BTSalvar"), QStringLiteral("Salvar"), TabManutencao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTGerar);
    botoes->addWidget(BTSalvar);
    auto *manutencao = new QGridLayout(TabManutencao);
    manutencao->addWidget(GridSistema, 0, 0, 2, 1);
    manutencao->addWidget(GridCampos, 0, 1);
    manutencao->addWidget(GridTrabalho, 1, 1);
    manutencao->addLayout(botoes, 2, 0, 1, 2);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(PageControl1);
    resize(900, 560);

    // Wiring.
    auto liga = [this](QPushButton *b, void (TFR_Auditoria::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    liga(BTExecutar, &TFR_Auditoria::BTExecutarClick);
    liga(BTFuncionario, &TFR_Auditoria::BTFuncionarioClick);
    liga(BTFiltrar, &TFR_Auditoria::BTFiltrarClick);
    liga(BTDesativa, &TFR_Auditoria::BTDesativaClick);
    liga(BTFec, &TFR_Auditoria::BTFecClick);
    liga(BTGerar, &TFR_Auditoria::BTGerarClick);
    liga(BTSalvar, &TFR_Auditoria::BTSalvarClick);
    connect(GridTabelas, &QAbstractItemView::clicked, this, [this] { GridTabelasClick(); });
    connect(CDS_Log, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { MostraConteudo(); }); });
    connect(CDS_Log, &ClientDataSet::layoutReset, this, [this] { guarded([&] { MostraConteudo(); }); });
    connect(DMdados1->CDS_TabSistema, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { AbreCampos(); }); });
}

TFR_Auditoria::~TFR_Auditoria()
{
    restauraBancoLog();
}

void TFR_Auditoria::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        guarded([&] { FormShow(); });
    }
}

void TFR_Auditoria::FormShow()
{
    const QDate hoje = agoraAuditoria().date();
    DTInicial->setDate(hoje);
    DTFinal->setDate(hoje);
    ClientDataSet &tabelas = *DMdados1->Tabelas_CDS;
    tabelas.close();
    tabelas.open();
    m_nomesTabelas = nomesDasTabelas(DMDados->TOLV.connection());
    const bool suporte = sessao().NivelUsuario == 9;
    setPageVisible(PageControl1, TabManutencao, suporte);
    if (suporte) {
        ClientDataSet &sistema = *DMdados1->CDS_TabSistema;
        sistema.close();
        sistema.open();
        AbreCampos();
        if (!CDS_Trabalho->active())
            CDS_Trabalho->createDataSet();
    }
}

void TFR_Auditoria::BTExecutarClick()
{
    if (!PodeConsultarAuditoria(sessao().NivelUsuario)) {
        ShowMessage(TextoAuditoriaNegada);
        return;
    }
    const QDate inicial = DTInicial->date(), final = DTFinal->date();
    if (inicial.year() != final.year()) {
        ShowMessage(TextoPeriodo);
        return;
    }
    const QString pasta = m_pastaTrabalho.isEmpty() ? QDir::currentPath() : m_pastaTrabalho;
    const auto local = logHostFromConfVelmo(QDir(pasta).filePath(ConfVelmo::FileName));
    if (!local) {
        ShowMessage(ConfVelmo::MissingMessage);
        close();
        if (encerraPrograma)
            encerraPrograma();
        return;
    }
    if (local->host.isEmpty()) {
        ShowMessage(TextoSemBancoLog);
        return;
    }

    db::Database &log = DMDados->TOLV_LOG;
    if (!m_repontado) {
        m_logOriginal = log.database();
        m_repontado = true;
    }
    CDS_Log->close();
    DMRelat->Log_CDS->close();
    log.disconnect();
    log.setDatabase(local->host.trimmed() + QLatin1Char(':') + local->pasta + QStringLiteral("\\TOLV_LOG") +
                    QString::number(inicial.year()) + QStringLiteral(".fdb"));
    log.connect();

    CDS_Log->paramByName(QStringLiteral("i")).setAsDate(inicial);
    CDS_Log->paramByName(QStringLiteral("f")).setAsDate(final);
    CDS_Log->open();
    MostraConteudo();
}

void TFR_Auditoria::MostraConteudo()
{
    ClientDataSet &snap = *DMRelat->Log_CDS;
    if (!CDS_Log->active() || CDS_Log->isEmpty()) {
        MemoConteudo->clear();
        return;
    }
    snap.close();
    snap.paramByName(QStringLiteral("WID")).setAsInteger(CDS_Log->fieldByName(QStringLiteral("CODIGO")).asInteger());
    snap.open();
    // With the names support gave the table's fields, when it gave them.
    const QString tabela = CDS_Log->fieldByName(QStringLiteral("NOMETABELA")).asString();
    MemoConteudo->setPlainText(
        snap.isEmpty() ? QString()
                       : nomeiaCamposDoRegistro(ocultaSenhasDoRegistro(snap.fieldByName(QStringLiteral("CONTEUDO")).asString()),
                                                nomesDosCampos(DMDados->TOLV.connection(), tabela)));
}

void TFR_Auditoria::BTFuncionarioClick()
{
    const int resultado = openScreen(QStringLiteral("TFR_PesquisaFunc"), this);
    if (resultado == mrCancel)
        return;
    ClientDataSet &f = *DMDados->CDS_Funcionarios;
    if (!f.active() || f.isEmpty())
        return;
    LBFuncionario->setText(StrZero(f.fieldByName(QStringLiteral("CODIGO")).asInteger(), 5) + QStringLiteral(" - ") +
                           f.fieldByName(QStringLiteral("NOME")).asString());
}

void TFR_Auditoria::GridTabelasClick()
{
    RGTabela->setItemIndex(1);
}

void TFR_Auditoria::BTFiltrarClick()
{
    CDS_Log->setFiltered(false);
    const bool todos = LBFuncionario->text() == QLatin1String("TODOS");
    const bool selecionar = RGTabela->itemIndex() == 1;
    const QString funcionario = LBFuncionario->text().left(5);
    QString tabela;
    const ClientDataSet &tabelas = *DMdados1->Tabelas_CDS;
    if (tabelas.active() && !tabelas.isEmpty())
        tabela = tabelas.findField(QStringLiteral("NOME"))->asString().trimmed();

    if (!todos && !selecionar)
        CDS_Log->setFilter(QStringLiteral("MATFUN = ") + funcionario);
    else if (!todos && selecionar)
        CDS_Log->setFilter(QStringLiteral("MATFUN = ") + funcionario + QStringLiteral(" AND NOMETABELA = ") +
                           db::quoted(tabela));
    else if (todos && selecionar)
        CDS_Log->setFilter(QStringLiteral("NOMETABELA = ") + db::quoted(tabela));
    else
        CDS_Log->setFilter(QString());  // every employee and table: no condition left from before
    if (CDS_Log->active())
        CDS_Log->setFiltered(true);
}

void TFR_Auditoria::BTDesativaClick()
{
    CDS_Log->setFiltered(false);
}

void TFR_Auditoria::BTFecClick()
{
    DMRelat->Log_CDS->close();
    DMdados1->Tabelas_CDS->close();
    DMdados1->CDS_TabSistema->close();
    CDS_Log->close();
    restauraBancoLog();
    close();
}

void TFR_Auditoria::AbreCampos()
{
    ClientDataSet &sistema = *DMdados1->CDS_TabSistema;
    Campo_CDS->close();
    if (!sistema.active() || sistema.isEmpty())
        return;
    Campo_CDS->paramByName(QStringLiteral("wtab")).setAsString(sistema.fieldByName(QStringLiteral("NOME")).asString().trimmed());
    Campo_CDS->open();
}

void TFR_Auditoria::BTGerarClick()
{
    ClientDataSet &sistema = *DMdados1->CDS_TabSistema;
    if (!sistema.active() || sistema.isEmpty())
        return;
    const QString tabela = sistema.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    if (!identificador(tabela))
        throw db::DbError(QStringLiteral("Nome de tabela inválido: %1").arg(tabela));
    // Only the columns are needed: the statement is described, not run.
    const auto colunas = DMDados->TOLV.connection().describe(QStringLiteral("select * from ") + tabela);
    if (!CDS_Trabalho->active())
        CDS_Trabalho->createDataSet();
    CDS_Trabalho->emptyDataSet();
    for (const db::ColumnInfo &c : colunas) {
        CDS_Trabalho->append();
        CDS_Trabalho->fieldByName(QStringLiteral("CAMPO")).setAsString(c.name);
        CDS_Trabalho->post();
    }
    CDS_Trabalho->first();
}

void TFR_Auditoria::BTSalvarClick()
{
    ClientDataSet &sistema = *DMdados1->CDS_TabSistema;
    if (!sistema.active() || sistema.isEmpty() || !CDS_Trabalho->active())
        return;
    CDS_Trabalho->checkBrowseMode();
    const QString tabela = sistema.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    Campo_CDS->close();
    Campo_CDS->paramByName(QStringLiteral("wtab")).setAsString(tabela);
    Campo_CDS->open();
    for (CDS_Trabalho->first(); !CDS_Trabalho->eof(); CDS_Trabalho->next()) {
        const QString campo = CDS_Trabalho->fieldByName(QStringLiteral("CAMPO")).asString();
        const QString nome = CDS_Trabalho->fieldByName(QStringLiteral("NOME")).asString();
        if (nome.startsWith(QLatin1Char('*')))
            continue;
        // A column already configured is not listed twice.
        if (Campo_CDS->locate(QStringLiteral("CAMPO"), {campo}))
            continue;
        Campo_CDS->append();
        Campo_CDS->fieldByName(QStringLiteral("CAMPO")).setAsString(campo);
        Campo_CDS->fieldByName(QStringLiteral("NOME")).setAsString(nome);
        Campo_CDS->fieldByName(QStringLiteral("TABELA")).setAsString(tabela);
        Campo_CDS->post();
    }
    Campo_CDS->applyUpdates(0);
    Campo_CDS->refresh();
}

void TFR_Auditoria::restauraBancoLog()
{
    // Later audit records of the run go to the current year's database, not to the one
    // viewed last.
    if (!m_repontado || !DMDados)
        return;
    m_repontado = false;
    CDS_Log->close();
    if (DMRelat)
        DMRelat->Log_CDS->close();
    db::Database &log = DMDados->TOLV_LOG;
    log.disconnect();
    log.setDatabase(m_logOriginal);
    try {
        log.connect();
    } catch (const std::exception &) {
        // left closed: the next audit record connects (or creates) the year's database
    }
}

void registraTelaAuditoria()
{
    registerScreen(QStringLiteral("TFR_Auditoria"), [](QWidget *parent) -> QDialog * { return new TFR_Auditoria(parent); });
}

} // namespace zuzaz
