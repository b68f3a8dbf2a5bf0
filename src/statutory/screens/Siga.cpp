#include "Siga.h"

#include "PrintSiga.h"

#include "statutory/ArquivoSIGA.h"
#include "statutory/CodigosSIGA.h"
#include "statutory/FolhaMesSIGA.h"
#include "statutory/TabelaSIGA.h"

#include "data/Dados.h"
#include "data/RegistroFixo.h"
#include "data/RotinasSistema.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ColunasInteiras.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <optional>

namespace zuzaz {

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

const char *const Meses[] = {"Janeiro", "Fevereiro", "Março", "Abril",    "Maio",     "Junho",
                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QComboBox *comboMeses(QWidget *parent, const char *nome)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(S(nome));
    for (const char *m : Meses)
        c->addItem(S(m));
    return c;
}

QSpinBox *campoAno(QWidget *parent, const char *nome)
{
    auto *e = new QSpinBox(parent);
    e->setObjectName(S(nome));
    e->setRange(2000, QDate::currentDate().year() + 1);
    return e;
}

// A radio group whose buttons are numbered in order.
QButtonGroup *grupoRadio(QGroupBox *caixa, const QStringList &itens, int marcado, bool vertical = false)
{
    auto *grupo = new QButtonGroup(caixa);
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(caixa))
                             : static_cast<QBoxLayout *>(new QHBoxLayout(caixa));
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens[i], caixa);
        grupo->addButton(b, i);
        l->addWidget(b);
        if (i == marcado)
            b->setChecked(true);
    }
    return grupo;
}

// A list read from the database into a combo: "code - description", the code as data.
void carregaLista(QComboBox *combo, db::Connection *con, const QString &sql)
{
    combo->clear();
    combo->addItem(QString(), QVariant());
    if (!con)
        return;
    for (const auto &row : con->execute(sql).rows) {
        const QString codigo = row[0].toString().trimmed();
        combo->addItem(codigo + S(" - ") + row[1].toString().trimmed(), codigo);
    }
}

void escolheCodigo(QComboBox *combo, const QString &codigo)
{
    const int i = combo->findData(codigo);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

QString codigoEscolhido(const QComboBox *combo)
{
    return combo->currentData().toString();
}

ClientDataSet *listaMemoria(QObject *dono, const char *nome,
                            std::initializer_list<std::tuple<const char *, FieldType, int>> campos)
{
    auto *c = new ClientDataSet(S(nome), dono);
    for (const auto &[campo, tipo, tamanho] : campos)
        c->addFieldDef(S(campo), tipo, tamanho);
    c->createDataSet();
    return c;
}

} // namespace

TFR_Siga::TFR_Siga(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Siga"));
    setWindowTitle(S("ZUZAZ - Arquivos para Importação SIGA"));
    resize(1300, 720);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    BTFechar = botaoNomeado(this, "BTFechar", S("Fechar"));
    setLeavesWithoutChecks(BTFechar);
    montaMes();
    montaCadastros();
    monta2017();
    TabPendencias = new QWidget(PageControl1);
    TabPendencias->setObjectName(S("TabPendencias"));
    PageControl1->addTab(TabPendencias, S("Pendências"));
    PageControl1->setCurrentWidget(Tab2017);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The month pickers start on the processing month.
    const QString mes = sessao().MesAno;
    const int m = qBound(1, mes.left(2).toInt(), 12);
    const int a = mes.size() == 6 ? mes.right(4).toInt() : QDate::currentDate().year();
    for (QComboBox *c : {CBMes, CBMes2017})
        c->setCurrentIndex(m - 1);
    for (QSpinBox *e : {EdAno, EdAno2017})
        e->setValue(a);
    BTComparar->setVisible(sessao().NivelUsuario == 9);

    if (m_conexao)
        guarded([this] {
            GaranteTabelasSIGA(*m_conexao);
            abreCadastros();
        });
}

TFR_Siga::~TFR_Siga() = default;

QString TFR_Siga::pastaMes()
{
    return paths::mapPath(S("C:\\VELMO\\SIGA"));
}

QString TFR_Siga::mesAnoMes() const
{
    return StrZero(CBMes->currentIndex() + 1, 2) + StrZero(EdAno->value(), 4);
}

QString TFR_Siga::mesAno2017() const
{
    return StrZero(CBMes2017->currentIndex() + 1, 2) + StrZero(EdAno2017->value(), 4);
}

// ---------------------------------------------------------------- "Zuzaz do Mês"

void TFR_Siga::montaMes()
{
    TabMes = new QWidget(PageControl1);
    TabMes->setObjectName(S("TabMes"));
    CBMes = comboMeses(TabMes, "CBMes");
    EdAno = campoAno(TabMes, "EdAno");
    auto *caixaVersao = new QGroupBox(S("Versão"), TabMes);
    RGVersao = grupoRadio(caixaVersao, {S("Salário"), S("Salário 2")}, 1);
    auto *caixaDecimo = new QGroupBox(S(" Incluir decimo? "), TabMes);
    RGDecimo = grupoRadio(caixaDecimo, {S("Sim"), S("Não")}, 1);
    BTExecutarMes = botaoNomeado(TabMes, "BTExecutarMes", S("Executar"));
    BTGerarMes = botaoNomeado(TabMes, "BTGerarMes", S("Gerar Aquivos"));
    BTGerarMes->setVisible(false);
    LBSetor = new QLabel(TabMes);
    LBSetor->setObjectName(S("LBSetor"));

    CDS_Pessoal = listaMemoria(this, "CDS_Pessoal",
                               {{"MATFUN", FieldType::Integer, 0}, {"NOME", FieldType::String, 50},
                                {"CPF", FieldType::String, 11}, {"ADMISSAO", FieldType::Date, 0},
                                {"SALMES", FieldType::Currency, 0}, {"LIQUIDO", FieldType::Currency, 0},
                                {"IMPRIM", FieldType::String, 3}});
    DS_Pessoal = new DataSource(CDS_Pessoal, this);
    DBGridPessoal = new DBGrid(DS_Pessoal, TabMes);
    DBGridPessoal->setObjectName(S("DBGridPessoal"));
    DBGridPessoal->addColumn(S("MATFUN"), S("Código"), 60);
    DBGridPessoal->addColumn(S("NOME"), S("Nome do Servidor"), 280);
    DBGridPessoal->addColumn(S("CPF"), S("CPF"), 100);
    DBGridPessoal->addColumn(S("ADMISSAO"), S("Admissão"), 85);
    DBGridPessoal->addColumn(S("SALMES"), S("Salário Mês"), 95);
    DBGridPessoal->addColumn(S("LIQUIDO"), S("Liquido"), 95);
    DBGridPessoal->addColumn(S("IMPRIM"), S("Gerar"), 50);
    DBGridPessoal->setReadOnly(true);
    DBGridPessoal->setColumnSearch(true);

    auto *selecao = new QGroupBox(S("Seleção"), TabMes);
    BTMarcarTodos = botaoNomeado(selecao, "BTMarcarTodos", S("Marcar Todos"));
    BTDesmarcarTodos = botaoNomeado(selecao, "BTDesmarcarTodos", S("Desmarcar Todos"));
    BTMarcar1 = botaoNomeado(selecao, "BTMarcar1", S("Marcar 1"));
    BTDesmarcar1 = botaoNomeado(selecao, "BTDesmarcar1", S("Desmarcar 1"));
    auto *ls = new QGridLayout(selecao);
    ls->addWidget(BTMarcarTodos, 0, 0);
    ls->addWidget(BTDesmarcarTodos, 0, 1);
    ls->addWidget(BTMarcar1, 1, 0);
    ls->addWidget(BTDesmarcar1, 1, 1);

    auto *classe = new QGroupBox(S("Classificação do Servidor"), TabMes);
    CBTipoCargo = new QComboBox(classe);
    CBTipoCargo->setObjectName(S("CBTipoCargo"));
    CBFuncao = new QComboBox(classe);
    CBFuncao->setObjectName(S("CBFuncao"));
    CBClasse = new QComboBox(classe);
    CBClasse->setObjectName(S("CBClasse"));
    BTAlterarFunc = botaoNomeado(classe, "BTAlterarFunc", S("Alterar"));
    BTSalvarFunc = botaoNomeado(classe, "BTSalvarFunc", S("Salvar"));
    BTCancelarFunc = botaoNomeado(classe, "BTCancelarFunc", S("Cancelar"));
    setLeavesWithoutChecks(BTCancelarFunc);
    auto *fc = new QFormLayout(classe);
    fc->addRow(S("Tipo Cargo (Campo 9 Layout)"), CBTipoCargo);
    fc->addRow(S("Função Atual (Campo 10 a 11 Layout)"), CBFuncao);
    fc->addRow(S("Classe (12-12 Layout)"), CBClasse);
    auto *bc = new QHBoxLayout;
    bc->addWidget(BTAlterarFunc);
    bc->addWidget(BTSalvarFunc);
    bc->addWidget(BTCancelarFunc);
    fc->addRow(bc);
    for (QWidget *w : {static_cast<QWidget *>(CBTipoCargo), static_cast<QWidget *>(CBFuncao),
                       static_cast<QWidget *>(CBClasse), static_cast<QWidget *>(BTSalvarFunc),
                       static_cast<QWidget *>(BTCancelarFunc)})
        w->setEnabled(false);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Mês"), TabMes));
    topo->addWidget(CBMes);
    topo->addWidget(new QLabel(S("Ano"), TabMes));
    topo->addWidget(EdAno);
    topo->addWidget(caixaVersao);
    topo->addWidget(caixaDecimo);
    topo->addWidget(BTExecutarMes);
    topo->addWidget(BTGerarMes);
    topo->addWidget(LBSetor);
    topo->addStretch();
    auto *lateral = new QVBoxLayout;
    lateral->addWidget(selecao);
    lateral->addWidget(classe);
    lateral->addStretch();
    auto *meio = new QHBoxLayout;
    meio->addWidget(DBGridPessoal, 1);
    meio->addLayout(lateral);
    auto *l = new QVBoxLayout(TabMes);
    l->addLayout(topo);
    l->addLayout(meio, 1);
    PageControl1->addTab(TabMes, S("Zuzaz do Mês"));

    connect(BTExecutarMes, &QPushButton::clicked, this, [this] { guarded([this] { BTExecutarMesClick(); }); });
    connect(BTGerarMes, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarMesClick(); }); });
    connect(BTMarcarTodos, &QPushButton::clicked, this, [this] { guarded([this] { marcaFuncionarios(true, true); }); });
    connect(BTDesmarcarTodos, &QPushButton::clicked, this,
            [this] { guarded([this] { marcaFuncionarios(false, true); }); });
    connect(BTMarcar1, &QPushButton::clicked, this, [this] { guarded([this] { marcaFuncionarios(true, false); }); });
    connect(BTDesmarcar1, &QPushButton::clicked, this, [this] { guarded([this] { marcaFuncionarios(false, false); }); });
    connect(BTAlterarFunc, &QPushButton::clicked, this, [this] { guarded([this] { BTAlterarFuncClick(); }); });
    connect(BTSalvarFunc, &QPushButton::clicked, this, [this] { guarded([this] { BTSalvarFuncClick(); }); });
    connect(BTCancelarFunc, &QPushButton::clicked, this, [this] {
        for (QWidget *w : {static_cast<QWidget *>(CBTipoCargo), static_cast<QWidget *>(CBFuncao),
                           static_cast<QWidget *>(CBClasse), static_cast<QWidget *>(BTSalvarFunc),
                           static_cast<QWidget *>(BTCancelarFunc)})
            w->setEnabled(false);
        BTAlterarFunc->setEnabled(true);
    });
}

void TFR_Siga::carregaPessoal()
{
    const int atual = CDS_Pessoal->isEmpty() ? 0 : int(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger());
    CDS_Pessoal->emptyDataSet();
    for (const PessoalSIGA &p : LePessoalSIGA(*m_conexao, sessao().CodEmpresa, mesAnoMes(), sessao().NumTabSalarios)) {
        CDS_Pessoal->append();
        CDS_Pessoal->fieldByName(S("MATFUN")).setAsInteger(p.matfun);
        CDS_Pessoal->fieldByName(S("NOME")).setAsString(p.nome);
        CDS_Pessoal->fieldByName(S("CPF")).setAsString(p.cpf);
        if (p.admissao.isValid())
            CDS_Pessoal->fieldByName(S("ADMISSAO")).setAsDate(p.admissao);
        CDS_Pessoal->fieldByName(S("SALMES")).setAsCurrency(p.salMes);
        CDS_Pessoal->fieldByName(S("LIQUIDO")).setAsCurrency(p.liquido);
        CDS_Pessoal->fieldByName(S("IMPRIM")).setAsString(p.selecionado ? S("Sim") : S("Não"));
        CDS_Pessoal->post();
    }
    CDS_Pessoal->first();
    if (atual)
        CDS_Pessoal->locate(S("MATFUN"), {atual});
}

void TFR_Siga::BTExecutarMesClick()
{
    if (!m_conexao)
        return;
    carregaPessoal();
    const int movimentos = PreparaAtosSIGA(*m_conexao, sessao().CodEmpresa, mesAnoMes());
    CDS_CompSiga->close();
    CDS_CompSiga->paramByName(S("wmes")).setAsString(mesAnoMes());
    CDS_CompSiga->open();
    BTGerarMes->setVisible(true);
    LBSetor->setText(StrZero(movimentos, 4));
}

void TFR_Siga::BTGerarMesClick()
{
    if (!m_conexao)
        return;
    const QString dir = pastaMes();
    if (!QDir(dir).exists())
        CriaPasta(dir);
    if (!QDir(dir).exists()) {
        ShowMessage(S("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(dir) +
                    S(" para gravar o Arquivo Crie Manualmente..."));
        return;
    }
    const int empresa = sessao().CodEmpresa;
    const int tabela = sessao().NumTabSalarios;
    const QString mes = mesAnoMes();
    const bool versao2 = RGVersao->checkedId() == 1;
    const SalariosMesSIGA salarios = LeSalariosMesSIGA(*m_conexao, empresa, mes, tabela, RGDecimo->checkedId() == 0);
    ArquivosMesSIGA dados{LeCargosSIGA(*m_conexao, empresa, tabela), LeAtosSIGA(*m_conexao, empresa, mes, tabela),
                          salarios.salario, salarios.salario2, versao2};
    const ArquivoSIGA arquivo(LeEmpresaSIGA(*m_conexao, empresa), mes.left(2).toInt(), mes.right(4).toInt(),
                              QDateTime::currentDateTime());
    QString erro;
    if (!GravaArquivosMesSIGA(arquivo, dados, dir, &erro)) {
        ShowMessage(erro);
        return;
    }
    if (versao2) {
        ShowMessage(S("Aquivos Gerado na Pasta ") + QDir::toNativeSeparators(dir));
        accept();
    }
}

void TFR_Siga::marcaFuncionarios(bool marca, bool todos)
{
    if (!m_conexao)
        return;
    if (todos)
        MarcaFuncionariosSIGA(*m_conexao, marca, sessao().CodEmpresa);
    else if (!CDS_Pessoal->isEmpty())
        MarcaFuncionariosSIGA(*m_conexao, marca, sessao().CodEmpresa, int(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger()));
    carregaPessoal();
}

void TFR_Siga::BTAlterarFuncClick()
{
    if (!m_conexao || CDS_Pessoal->isEmpty())
        return;
    const auto r = m_conexao->execute(
        S("SELECT TIPO_CARGO, TIPO_SIGA, SIGA_CLASSE FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
        {int(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger()), sessao().CodEmpresa});
    if (r.rows.empty())
        return;
    escolheCodigo(CBTipoCargo, r.rows[0][0].toString());
    escolheCodigo(CBFuncao, r.rows[0][1].toString());
    escolheCodigo(CBClasse, r.rows[0][2].toString().trimmed());
    for (QWidget *w : {static_cast<QWidget *>(CBTipoCargo), static_cast<QWidget *>(CBFuncao),
                       static_cast<QWidget *>(CBClasse), static_cast<QWidget *>(BTSalvarFunc),
                       static_cast<QWidget *>(BTCancelarFunc)})
        w->setEnabled(true);
    BTAlterarFunc->setEnabled(false);
}

void TFR_Siga::BTSalvarFuncClick()
{
    if (!m_conexao || CDS_Pessoal->isEmpty())
        return;
    const int matfun = int(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger());
    SalvaClassificacaoSIGA(*m_conexao, sessao().CodEmpresa, matfun,
                           {codigoEscolhido(CBTipoCargo).toInt(), codigoEscolhido(CBFuncao).toInt(),
                            codigoEscolhido(CBClasse)});
    BTCancelarFunc->click();
    carregaPessoal();
    CDS_Pessoal->locate(S("MATFUN"), {matfun});
}

// ---------------------------------------------------------------- "Versão 2017"

void TFR_Siga::monta2017()
{
    Tab2017 = new QWidget(PageControl1);
    Tab2017->setObjectName(S("Tab2017"));
    CBMes2017 = comboMeses(Tab2017, "CBMes2017");
    EdAno2017 = campoAno(Tab2017, "EdAno2017");
    BTExecutar = botaoNomeado(Tab2017, "BTExecutar", S("Executar"));

    SIGA_CDS = listaMemoria(this, "SIGA_CDS",
                            {{"CODIGO", FieldType::Integer, 0}, {"MATFUN", FieldType::Integer, 0},
                             {"NOME", FieldType::String, 50}, {"CPF", FieldType::String, 11},
                             {"IMPRIM", FieldType::String, 1}, {"STATUS", FieldType::String, 1},
                             {"PROTOCOLO", FieldType::String, 15}, {"LIQUIDO", FieldType::Currency, 0},
                             {"TIPO_CARGO", FieldType::Integer, 0}, {"TIPO_FUNCAO", FieldType::Integer, 0},
                             {"CLASSE", FieldType::String, 1}, {"CARGO_SIGA", FieldType::String, 10},
                             {"FUNCAO_TMP", FieldType::Integer, 0}, {"ORGAO_SIGA", FieldType::String, 4}});
    SIGA_CDS->fieldByName(S("STATUS")).onGetText = [](const Field &f) { return TextoSituacaoSIGA(f.asString()); };
    SIGA_DS = new DataSource(SIGA_CDS, this);
    DBGridSiga = new DBGrid(SIGA_DS, Tab2017);
    DBGridSiga->setObjectName(S("DBGridSiga"));
    DBGridSiga->addColumn(S("MATFUN"), S("Mat."), 50);
    DBGridSiga->addColumn(S("NOME"), S("Nome"), 250);
    DBGridSiga->addColumn(S("CPF"), S("CPF"), 95);
    DBGridSiga->addColumn(S("IMPRIM"), S("Gerar"), 45);
    DBGridSiga->addColumn(S("STATUS"), S("Situação"), 70);
    DBGridSiga->addColumn(S("PROTOCOLO"), S("Protocolo"), 100);
    DBGridSiga->addColumn(S("LIQUIDO"), S("Líquido"), 90);
    DBGridSiga->setReadOnly(true);
    DBGridSiga->setColumnSearch(true);

    Setores_CDS = listaMemoria(this, "Setores_CDS",
                               {{"CODSET", FieldType::String, 9}, {"NOMESETOR", FieldType::String, 50},
                                {"QTD", FieldType::Integer, 0}, {"IMPRIM", FieldType::String, 3}});
    Setores_DS = new DataSource(Setores_CDS, this);
    DBGridSetores2017 = new DBGrid(Setores_DS, Tab2017);
    DBGridSetores2017->setObjectName(S("DBGridSetores2017"));
    DBGridSetores2017->addColumn(S("CODSET"), S("Setor"), 70);
    DBGridSetores2017->addColumn(S("NOMESETOR"), S("Nome"), 190);
    DBGridSetores2017->addColumn(S("QTD"), S("Qtd"), 40);
    DBGridSetores2017->addColumn(S("IMPRIM"), S("Gerar"), 45);
    DBGridSetores2017->setReadOnly(true);
    DBGridSetores2017->setColumnSearch(true);

    auto *setores = new QGroupBox(S("Setores"), Tab2017);
    auto *lse = new QGridLayout(setores);
    const char *const acoes[] = {"Marcar Todos", "Desmarcar Todos", "Marcar 1", "Desmarcar 1", "Marca Sec",
                                 "Desmarca Sec"};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(S(acoes[i]), setores);
        b->setObjectName(S("BTSetor%1").arg(i));
        b->setAutoDefault(false);
        lse->addWidget(b, i / 2, i % 2);
        connect(b, &QPushButton::clicked, this, [this, i] { guarded([this, i] { acaoSetor(i); }); });
    }
    auto *clique = new QGroupBox(S("Ação do Clique Duplo ?"), Tab2017);
    RGClique = grupoRadio(clique, {S("A Enviar"), S("Aceito"), S("Enviado")}, -1);
    GBRegistos = new QGroupBox(S("Registos"), Tab2017);
    GBRegistos->setObjectName(S("GBRegistos"));
    auto *lr = new QGridLayout(GBRegistos);
    const char *const registos[] = {"Marcar Todos", "Desmarcar Todos", "Marcar 1", "Desmarcar 1"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(S(registos[i]), GBRegistos);
        b->setObjectName(S("BTRegisto%1").arg(i));
        b->setAutoDefault(false);
        lr->addWidget(b, i / 2, i % 2);
        connect(b, &QPushButton::clicked, this,
                [this, i] { guarded([this, i] { acaoRegistos(i % 2 == 0, i < 2); }); });
    }
    auto *filtro = new QGroupBox(S("Filtro"), Tab2017);
    RGFiltro = grupoRadio(filtro, {S("Todos"), S("Enviados"), S("Aceitos"), S("A Enviar"), S("Protocolo")}, 0, true);

    // "Inf SIGA": the current row's classification; "Inf. Zuzaz": its month.
    auto *info = new QTabWidget(Tab2017);
    info->setObjectName(S("PageControl2"));
    auto *infSiga = new QWidget(info);
    LBInfSiga = new QLabel(infSiga);
    LBInfSiga->setObjectName(S("LBInfSiga"));
    CBLinTipoCargo = new QComboBox(infSiga);
    CBLinTipoCargo->setObjectName(S("CBLinTipoCargo"));
    CBLinFuncao = new QComboBox(infSiga);
    CBLinFuncao->setObjectName(S("CBLinFuncao"));
    CBLinClasse = new QComboBox(infSiga);
    CBLinClasse->setObjectName(S("CBLinClasse"));
    CBLinFuncaoTmp = new QComboBox(infSiga);
    CBLinFuncaoTmp->setObjectName(S("CBLinFuncaoTmp"));
    EdCargoSiga = new QLineEdit(infSiga);
    EdCargoSiga->setObjectName(S("EdCargoSiga"));
    EdCargoSiga->setMaxLength(10);
    BTPesqCargo = botaoNomeado(infSiga, "BTPesqCargo", S("..."));
    BTPesqCargo->setMaximumWidth(30);
    auto *cadastro = new QGroupBox(S("Cadastro"), infSiga);
    BTAlterar = botaoNomeado(cadastro, "BTAlterar", S("Alterar"));
    BTSalvar = botaoNomeado(cadastro, "BTSalvar", S("Salvar"));
    BTCancelar = botaoNomeado(cadastro, "BTCancelar", S("Cancelar"));
    setLeavesWithoutChecks(BTCancelar);
    auto *lc = new QHBoxLayout(cadastro);
    lc->addWidget(BTAlterar);
    lc->addWidget(BTSalvar);
    lc->addWidget(BTCancelar);
    auto *fi = new QFormLayout;
    fi->addRow(S("Tipo Cargo"), CBLinTipoCargo);
    fi->addRow(S("Função"), CBLinFuncao);
    fi->addRow(S("Classe"), CBLinClasse);
    auto *cargo = new QHBoxLayout;
    cargo->addWidget(EdCargoSiga);
    cargo->addWidget(BTPesqCargo);
    fi->addRow(S("Cargo SIGA"), cargo);
    auto *rotuloTmp = new QLabel(S("Cargo Temporário"), infSiga);
    rotuloTmp->setObjectName(S("LBFuncaoTmp"));
    fi->addRow(rotuloTmp, CBLinFuncaoTmp);
    // The amounts the SIGA file sends for the row: one line per SIGA item type of the
    // detail, then the net pay.
    InfSiga_CDS = listaMemoria(this, "InfSiga_CDS",
                               {{"TIPO", FieldType::String, 5}, {"DESCRICAO", FieldType::String, 40},
                                {"VALOR", FieldType::Currency, 0}});
    InfSiga_DS = new DataSource(InfSiga_CDS, this);
    DBGridInfSiga = new DBGrid(InfSiga_DS, infSiga);
    DBGridInfSiga->setObjectName(S("DBGridInfSiga"));
    DBGridInfSiga->addColumn(S("TIPO"), S("Tipo"), 50);
    DBGridInfSiga->addColumn(S("DESCRICAO"), S("Descrição"), 150);
    DBGridInfSiga->addColumn(S("VALOR"), S("Valor"), 90);
    DBGridInfSiga->setReadOnly(true);
    // The amounts read whole (type, description, value) beside the classification: the
    // grid as wide as its columns, never scrolled sideways.
    mostraColunasInteiras(*DBGridInfSiga);
    auto *li = new QHBoxLayout(infSiga);
    auto *li2 = new QVBoxLayout;
    li2->addLayout(fi);
    li2->addWidget(LBInfSiga, 1);
    li2->addWidget(cadastro);
    li->addLayout(li2, 1);
    li->addWidget(DBGridInfSiga);
    info->addTab(infSiga, S("Inf SIGA"));

    auto *infZuzaz = new QWidget(info);
    RdeGeral_CDS = listaMemoria(this, "RdeGeral_CDS",
                                {{"CODRDE", FieldType::String, 3}, {"DESCRICAO", FieldType::String, 40},
                                 {"DESC_SIGA", FieldType::String, 40}, {"QUANT", FieldType::Currency, 0},
                                 {"REMUN", FieldType::Currency, 0}, {"DESCTO", FieldType::Currency, 0}});
    RdeGeral_DS = new DataSource(RdeGeral_CDS, this);
    DBGridRde = new DBGrid(RdeGeral_DS, infZuzaz);
    DBGridRde->setObjectName(S("DBGridRde"));
    DBGridRde->addColumn(S("CODRDE"), S("Cód"), 40);
    DBGridRde->addColumn(S("DESCRICAO"), S("Descrição"), 170);
    DBGridRde->addColumn(S("DESC_SIGA"), S("Tipo SIGA"), 130);
    DBGridRde->addColumn(S("REMUN"), S("Provento"), 80);
    DBGridRde->addColumn(S("DESCTO"), S("Desconto"), 80);
    DBGridRde->setReadOnly(true);
    ResSIGA_CDS = listaMemoria(this, "ResSIGA_CDS",
                               {{"CODOUT", FieldType::String, 5}, {"DESCRICAO", FieldType::String, 40},
                                {"VLREM", FieldType::Currency, 0}, {"VLDES", FieldType::Currency, 0}});
    ResSIGA_DS = new DataSource(ResSIGA_CDS, this);
    DBGridResSiga = new DBGrid(ResSIGA_DS, infZuzaz);
    DBGridResSiga->setObjectName(S("DBGridResSiga"));
    DBGridResSiga->addColumn(S("CODOUT"), S("Tipo"), 50);
    DBGridResSiga->addColumn(S("DESCRICAO"), S("Descrição"), 150);
    DBGridResSiga->addColumn(S("VLREM"), S("Provento"), 80);
    DBGridResSiga->addColumn(S("VLDES"), S("Desconto"), 80);
    DBGridResSiga->setReadOnly(true);
    auto *lz = new QHBoxLayout(infZuzaz);
    lz->addWidget(DBGridRde, 3);
    lz->addWidget(DBGridResSiga, 2);
    info->addTab(infZuzaz, S("Inf. Zuzaz"));

    auto *arquivo = new QGroupBox(S("Arquivo"), Tab2017);
    EdPasta = new QLineEdit(paths::localPath(S("C:\\Velmo\\SIGA")), arquivo);
    EdPasta->setObjectName(S("EdPasta"));
    EdArquivo = new QLineEdit(arquivo);
    EdArquivo->setObjectName(S("EdArquivo"));
    EdProtocolo = new QLineEdit(arquivo);
    EdProtocolo->setObjectName(S("EdProtocolo"));
    EdProtocolo->setMaxLength(15);
    BTGerar = botaoNomeado(arquivo, "BTGerar", S("Gerar"));
    BTGerar->setToolTip(S("Gerar arquivo para envio ao TCM"));
    BTAceitos = botaoNomeado(arquivo, "BTAceitos", S("Aceitos"));
    BTAceitos->setToolTip(S("Marcar Registro como Aceitos Pelo TCM E PÕE NR DO PROTOCOLO DE ENTREGA"));
    BTReenviar = botaoNomeado(arquivo, "BTReenviar", S("Reenviar"));
    BTReenviar->setToolTip(S("Marcar Registro para Reenvio"));
    BTComparar = botaoNomeado(arquivo, "BTComparar", S("Comparar"));
    auto *fa = new QGridLayout(arquivo);
    fa->addWidget(new QLabel(S("Pasta"), arquivo), 0, 0);
    fa->addWidget(EdPasta, 0, 1);
    fa->addWidget(new QLabel(S("Arquivo"), arquivo), 1, 0);
    fa->addWidget(EdArquivo, 1, 1);
    fa->addWidget(new QLabel(S("Protocolo SIGA"), arquivo), 2, 0);
    fa->addWidget(EdProtocolo, 2, 1);
    auto *ba = new QHBoxLayout;
    ba->addWidget(BTGerar);
    ba->addWidget(BTAceitos);
    ba->addWidget(BTReenviar);
    ba->addWidget(BTComparar);
    fa->addLayout(ba, 3, 0, 1, 2);
    BTPadraoSiga = botaoNomeado(arquivo, "BTPadraoSiga", S("Padrão Siga"));
    MenuPadraoSiga = new QMenu(BTPadraoSiga);
    MenuPadraoSiga->setObjectName(S("MenuPadraoSiga"));
    connect(MenuPadraoSiga->addAction(S("Zuzaz Padrão SIGA")), &QAction::triggered, this,
            [this] { guarded([this] { imprimePadraoSiga(); }); });
    MenuPadraoSiga->addAction(S("Zuzaz Nosso Padrão"));
    BTPadraoSiga->setMenu(MenuPadraoSiga);
    BTNossoPadrao = botaoNomeado(arquivo, "BTNossoPadrao", S("Nosso Padrão"));
    connect(BTNossoPadrao, &QPushButton::clicked, this, [this] { guarded([this] { imprimeNossoPadrao(); }); });
    BTPadraoSiga->setVisible(false);
    BTNossoPadrao->setVisible(false);

    LBQtd = new QLabel(Tab2017);
    LBQtd->setObjectName(S("LBQtd"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Mês"), Tab2017));
    topo->addWidget(CBMes2017);
    topo->addWidget(new QLabel(S("Ano"), Tab2017));
    topo->addWidget(EdAno2017);
    topo->addWidget(BTExecutar);
    topo->addStretch();
    topo->addWidget(new QLabel(S("Registros:"), Tab2017));
    topo->addWidget(LBQtd);
    auto *direita = new QGridLayout;
    direita->addWidget(DBGridSetores2017, 0, 0, 1, 2);
    direita->addWidget(setores, 1, 0);
    direita->addWidget(clique, 1, 1);
    direita->addWidget(GBRegistos, 2, 0);
    direita->addWidget(filtro, 2, 1, 2, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGridSiga, 3);
    esquerda->addWidget(info, 2);
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda, 3);
    auto *dir2 = new QVBoxLayout;
    dir2->addLayout(direita, 1);
    dir2->addWidget(arquivo);
    meio->addLayout(dir2, 2);
    auto *l = new QVBoxLayout(Tab2017);
    l->addLayout(topo);
    l->addLayout(meio, 1);
    PageControl1->addTab(Tab2017, S("Versão 2017"));
    editaLinha(false);

    connect(BTExecutar, &QPushButton::clicked, this, [this] { guarded([this] { BTExecutarClick(); }); });
    connect(RGFiltro, &QButtonGroup::idClicked, this, [this](int id) { guarded([this, id] { RGFiltroClick(id); }); });
    connect(BTGerar, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarClick(); }); });
    connect(BTAceitos, &QPushButton::clicked, this, [this] { guarded([this] { BTAceitosClick(); }); });
    connect(BTReenviar, &QPushButton::clicked, this, [this] { guarded([this] { BTReenviarClick(); }); });
    connect(BTComparar, &QPushButton::clicked, this, [this] { guarded([this] { BTCompararClick(); }); });
    connect(BTAlterar, &QPushButton::clicked, this, [this] { guarded([this] { BTAlterarClick(); }); });
    connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([this] { BTSalvarClick(); }); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { guarded([this] { BTCancelarClick(); }); });
    connect(DBGridSiga, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridSigaDblClick(); }); });
    connect(SIGA_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { linhaMudou(); }); });
    connect(BTPesqCargo, &QPushButton::clicked, this, [this] {
        guarded([this] {
            openScreen(
                S("TFR_PesqFuncao"), this,
                [](QDialog &d) {
                    auto *paginas = d.findChild<QTabWidget *>(S("PageControl1"));
                    if (!paginas)
                        return;
                    for (const char *aba : {"TabSetor", "TabLotes"})
                        setPageVisible(paginas, d.findChild<QWidget *>(S(aba)), false);
                    paginas->setCurrentWidget(d.findChild<QWidget *>(S("TabFuncao")));
                },
                [this](QDialog &d, int resultado) {
                    auto *siga = d.findChild<ClientDataSet *>(S("CargosSiga_CDS"));
                    if (resultado != mrCancel && siga && siga->active() && !siga->isEmpty())
                        EdCargoSiga->setText(siga->fieldByName(S("SIGACOD")).asString().trimmed());
                });
        });
    });
}

void TFR_Siga::carregaSetores2017()
{
    const QString atual = Setores_CDS->isEmpty() ? QString() : Setores_CDS->fieldByName(S("CODSET")).asString();
    Setores_CDS->emptyDataSet();
    const auto r = m_conexao->execute(
        S("SELECT G.CODSET, MAX(S.NOMESETOR), COUNT(*), MAX(S.IMPRIM) FROM FOLGERAL G "
          "JOIN SETORES S ON S.CODIGO = G.CODSET AND S.EMPRESA = G.EMPRESA "
          "WHERE G.EMPRESA = ? AND G.MESANO = ? GROUP BY G.CODSET ORDER BY G.CODSET"),
        {sessao().CodEmpresa, m_mes2017});
    for (const auto &row : r.rows) {
        Setores_CDS->append();
        Setores_CDS->fieldByName(S("CODSET")).setAsString(row[0].toString().trimmed());
        Setores_CDS->fieldByName(S("NOMESETOR")).setAsString(row[1].toString().trimmed());
        Setores_CDS->fieldByName(S("QTD")).setAsInteger(row[2].toInt());
        Setores_CDS->fieldByName(S("IMPRIM")).setAsString(row[3].toInt() == 0 ? S("Sim") : S("Não"));
        Setores_CDS->post();
    }
    Setores_CDS->first();
    if (!atual.isEmpty())
        Setores_CDS->locate(S("CODSET"), {atual});
    if (CDS_Setores->active() && CDS_Setores->state() == DataSetState::Browse)
        CDS_Setores->refresh();
}

void TFR_Siga::carregaLinhas(int manterCodigo)
{
    const int atual = manterCodigo ? manterCodigo
                                   : (SIGA_CDS->isEmpty() ? 0 : int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger()));
    SIGA_CDS->emptyDataSet();
    for (const LinhaSIGA &l : LeLinhasSIGA(*m_conexao, sessao().CodEmpresa, m_mes2017)) {
        SIGA_CDS->append();
        SIGA_CDS->fieldByName(S("CODIGO")).setAsInteger(l.codigo);
        SIGA_CDS->fieldByName(S("MATFUN")).setAsInteger(l.matfun);
        SIGA_CDS->fieldByName(S("NOME")).setAsString(l.nome);
        SIGA_CDS->fieldByName(S("CPF")).setAsString(l.cpf);
        SIGA_CDS->fieldByName(S("IMPRIM")).setAsString(l.imprim);
        SIGA_CDS->fieldByName(S("STATUS")).setAsString(l.status);
        SIGA_CDS->fieldByName(S("PROTOCOLO")).setAsString(l.protocolo);
        SIGA_CDS->fieldByName(S("LIQUIDO")).setAsCurrency(l.liquido);
        SIGA_CDS->fieldByName(S("TIPO_CARGO")).setAsInteger(l.tipoCargo);
        SIGA_CDS->fieldByName(S("TIPO_FUNCAO")).setAsInteger(l.tipoFuncao);
        SIGA_CDS->fieldByName(S("CLASSE")).setAsString(l.classe);
        SIGA_CDS->fieldByName(S("CARGO_SIGA")).setAsString(l.cargoSiga);
        SIGA_CDS->fieldByName(S("FUNCAO_TMP")).setAsInteger(l.funcaoTmp);
        SIGA_CDS->fieldByName(S("ORGAO_SIGA")).setAsString(l.orgaoSiga);
        SIGA_CDS->post();
    }
    SIGA_CDS->first();
    if (atual)
        SIGA_CDS->locate(S("CODIGO"), {atual});
    linhaMudou();
}

void TFR_Siga::BTExecutarClick()
{
    if (!m_conexao)
        return;
    const QString mes = mesAno2017();
    if (const QString recusa = VerificaMesSIGA(*m_conexao, mes, sessao().MesAno); !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    m_mes2017 = mes;
    BTGerarMes->setVisible(false);
    MontaTabelaSIGA(*m_conexao, sessao().CodEmpresa, sessao().NumTabSalarios, mes);
    RGFiltro->button(0)->setChecked(true);
    SIGA_CDS->setFiltered(false);
    carregaSetores2017();
    carregaLinhas();
}

void TFR_Siga::acaoSetor(int acao)
{
    if (!m_conexao || m_mes2017.isEmpty())
        return;
    const QString setor = Setores_CDS->isEmpty() ? QString() : Setores_CDS->fieldByName(S("CODSET")).asString();
    MarcaSetoresSIGA(*m_conexao, sessao().CodEmpresa, AcaoSetorSIGA(acao), setor);
    carregaSetores2017();
    if (acao >= 2)
        Setores_CDS->next();
    carregaLinhas();
}

void TFR_Siga::acaoRegistos(bool marca, bool todos)
{
    if (!m_conexao || SIGA_CDS->isEmpty())
        return;
    std::vector<int> codigos;
    if (todos) {
        SIGA_CDS->first();
        while (!SIGA_CDS->eof()) {
            codigos.push_back(int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger()));
            SIGA_CDS->next();
        }
    } else {
        codigos.push_back(int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger()));
    }
    const int atual = todos ? 0 : codigos.front();
    MarcaLinhasSIGA(*m_conexao, sessao().CodEmpresa, codigos, marca);
    carregaLinhas(atual);
}

void TFR_Siga::RGFiltroClick(int indice)
{
    static const char *const filtros[] = {"", "STATUS = 'E'", "STATUS = 'C'", "STATUS = 'A'", ""};
    if (indice == 0) {
        SIGA_CDS->setFiltered(false);
    } else if (indice == 4) {
        const QString protocolo = EdProtocolo->text().trimmed();
        SIGA_CDS->setFilter(S("PROTOCOLO = '") + QString(protocolo).replace(S("'"), S("''")) + S("'"));
        SIGA_CDS->setFiltered(true);
    } else {
        SIGA_CDS->setFilter(S(filtros[indice]));
        SIGA_CDS->setFiltered(true);
    }
    SIGA_CDS->first();
    linhaMudou();
}

QString TFR_Siga::caminho2017() const
{
    if (EdArquivo->text().trimmed().isEmpty()) {
        ShowMessage(S("Informe o nome do arquivo"));
        return QString();
    }
    const QString dir = paths::mapPath(EdPasta->text().trimmed());
    if (!QDir(dir).exists())
        CriaPasta(dir);
    if (!QDir(dir).exists()) {
        ShowMessage(S("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(dir) +
                    S(" para gravar o Arquivo Crie Manualmente..."));
        return QString();
    }
    return QDir(dir).filePath(EdArquivo->text().trimmed() + S(".TXT"));
}

void TFR_Siga::BTGerarClick()
{
    if (!m_conexao || m_mes2017.isEmpty())
        return;
    const QString caminho = caminho2017();
    if (caminho.isEmpty())
        return;
    const ResultadoSIGA2017 r =
        GeraArquivoSIGA2017(*m_conexao, sessao().CodEmpresa, m_mes2017, caminho, QDateTime::currentDateTime());
    ShowMessage(r.mensagem);
    if (!r.ok)
        return;
    EdArquivo->clear();
    RGFiltro->button(0)->setChecked(true);
    SIGA_CDS->setFiltered(false);
    carregaLinhas();
}

void TFR_Siga::BTAceitosClick()
{
    if (!m_conexao || m_mes2017.isEmpty())
        return;
    std::vector<int> codigos;
    SIGA_CDS->first();
    while (!SIGA_CDS->eof()) {
        codigos.push_back(int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger()));
        SIGA_CDS->next();
    }
    if (const QString recusa = AceitaLinhasSIGA(*m_conexao, sessao().CodEmpresa, codigos, EdProtocolo->text());
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    carregaLinhas();
}

void TFR_Siga::BTReenviarClick()
{
    if (!m_conexao || SIGA_CDS->isEmpty())
        return;
    const int codigo = int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger());
    MudaSituacaoSIGA(*m_conexao, sessao().CodEmpresa, codigo, SigaAEnviar);
    carregaLinhas(codigo);
}

void TFR_Siga::DBGridSigaDblClick()
{
    if (!m_conexao || SIGA_CDS->isEmpty())
        return;
    const int acao = RGClique->checkedId();
    if (acao < 0) {
        ShowMessage(S("Marque a ação do clique"));
        return;
    }
    static const QString status[] = {SigaAEnviar, SigaAceito, SigaEnviado};
    const int codigo = int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger());
    MudaSituacaoSIGA(*m_conexao, sessao().CodEmpresa, codigo, status[acao], EdProtocolo->text());
    // The next row of the view, or the same place when the changed row left it.
    SIGA_CDS->next();
    const int proximo = SIGA_CDS->eof() ? codigo : int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger());
    carregaLinhas(proximo);
}

void TFR_Siga::BTCompararClick()
{
    if (!m_conexao || m_mes2017.isEmpty())
        return;
    const QString caminho = escolheArquivo ? escolheArquivo()
                                           : QFileDialog::getOpenFileName(this, S("Arquivo SIGA"),
                                                                          paths::mapPath(EdPasta->text().trimmed()),
                                                                          S("Arquivos texto (*.txt *.TXT)"));
    if (caminho.isEmpty())
        return;
    TextFileReader leitor(TextEncoding::Windows1252);
    if (!leitor.open(caminho)) {
        ShowMessage(S("Não foi possível abrir o arquivo ") + caminho);
        return;
    }
    QStringList linhas;
    while (!leitor.atEnd())
        linhas << leitor.readLine();
    if (const QString recusa = ComparaArquivoSIGA(*m_conexao, sessao().CodEmpresa, m_mes2017, linhas);
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    carregaLinhas();
}

void TFR_Siga::linhaMudou()
{
    if (m_editandoLinha)
        return;
    const bool vazio = SIGA_CDS->isEmpty();
    LBQtd->setText(StrZero(SIGA_CDS->recordCount(), 5));
    RdeGeral_CDS->emptyDataSet();
    ResSIGA_CDS->emptyDataSet();
    InfSiga_CDS->emptyDataSet();
    if (vazio) {
        LBInfSiga->clear();
        CBLinFuncaoTmp->setVisible(false);
        BTReenviar->setVisible(false);
        return;
    }
    const auto campo = [this](const char *n) -> Field & { return SIGA_CDS->fieldByName(S(n)); };
    const QString status = campo("STATUS").asString();
    const bool temporario = campo("TIPO_CARGO").asInteger() == 4;
    CBLinFuncaoTmp->setVisible(temporario);
    if (auto *rotulo = findChild<QLabel *>(S("LBFuncaoTmp")))
        rotulo->setVisible(temporario);
    BTReenviar->setVisible(status != SigaAceito || sessao().NivelUsuario == 9);
    GBRegistos->setVisible(status != SigaAceito);
    escolheCodigo(CBLinTipoCargo, campo("TIPO_CARGO").asString());
    escolheCodigo(CBLinFuncao, campo("TIPO_FUNCAO").asString());
    escolheCodigo(CBLinClasse, campo("CLASSE").asString());
    escolheCodigo(CBLinFuncaoTmp, campo("FUNCAO_TMP").asString());
    EdCargoSiga->setText(campo("CARGO_SIGA").asString());
    LBInfSiga->setText(S("Mat/Nome: %1 - %2\nSituação: %3  Protocolo: %4")
                           .arg(campo("MATFUN").asString(), campo("NOME").asString(),
                                TextoSituacaoSIGA(status).trimmed(), campo("PROTOCOLO").asString()));
    if (!m_conexao)
        return;
    mostraDetalheSiga(int(campo("CODIGO").asInteger()));
    const int matfun = int(campo("MATFUN").asInteger());
    const auto itens = m_conexao->execute(
        S("SELECT R.CODRDE, T.DESCRICAO, S.DESCRICAO, R.QUANT, R.VALREM, R.VALDES FROM RDEGERAL R "
          "JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
          "JOIN SIGA_TIPORDE S ON S.COD_SIGA = T.CODOUT "
          "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.MATFUN = ? ORDER BY R.CODRDE"),
        {sessao().CodEmpresa, m_mes2017, matfun});
    for (const auto &row : itens.rows) {
        RdeGeral_CDS->append();
        RdeGeral_CDS->fieldByName(S("CODRDE")).setAsString(row[0].toString().trimmed());
        RdeGeral_CDS->fieldByName(S("DESCRICAO")).setAsString(row[1].toString().trimmed());
        RdeGeral_CDS->fieldByName(S("DESC_SIGA")).setAsString(row[2].toString().trimmed());
        RdeGeral_CDS->fieldByName(S("QUANT")).setAsCurrency(Currency::fromVariant(row[3]).value_or(Currency()));
        RdeGeral_CDS->fieldByName(S("REMUN")).setAsCurrency(Currency::fromVariant(row[4]).value_or(Currency()));
        RdeGeral_CDS->fieldByName(S("DESCTO")).setAsCurrency(Currency::fromVariant(row[5]).value_or(Currency()));
        RdeGeral_CDS->post();
    }
    RdeGeral_CDS->first();
    for (const ResumoTipoSIGA &r : ResumoSIGA(*m_conexao, sessao().CodEmpresa, m_mes2017, matfun)) {
        ResSIGA_CDS->append();
        ResSIGA_CDS->fieldByName(S("CODOUT")).setAsString(r.tipo);
        ResSIGA_CDS->fieldByName(S("DESCRICAO")).setAsString(r.descricao);
        ResSIGA_CDS->fieldByName(S("VLREM")).setAsCurrency(r.remuneracao);
        ResSIGA_CDS->fieldByName(S("VLDES")).setAsCurrency(r.desconto);
        ResSIGA_CDS->post();
    }
    ResSIGA_CDS->first();
}

// "Inf SIGA": the row's classification and amounts as the SIGA file writes them.
void TFR_Siga::mostraDetalheSiga(int codigo)
{
    const std::optional<Salario2SIGA> d = DetalheLinhaSIGA2017(*m_conexao, sessao().CodEmpresa, m_mes2017, codigo);
    if (!d)
        return;
    LBInfSiga->setText(LBInfSiga->text() +
                       S("\nÓrgão SIGA: %1  Tipo Cargo: %2  Função: %3  Classe: %4\nCargo SIGA: %5  Jornada: %6")
                           .arg(d->orgaoSiga, d->tipoCargo, d->tipoFuncao, d->classe,
                                d->temporario ? S("(temporário) ") + d->funcaoTemporaria : d->cargoSiga)
                           .arg(d->jornada));
    std::map<QString, QString> descricoes;
    for (const auto &row : m_conexao->execute(S("SELECT COD_SIGA, DESCRICAO FROM SIGA_TIPORDE")).rows)
        descricoes.emplace(row[0].toString().trimmed(), row[1].toString().trimmed());
    for (int i = 0; i < int(d->valores.size()); ++i) {
        const QString tipo = TipoSIGA2017(i);
        if (tipo.isEmpty() && i != slot2::Liquido)
            continue;  // written as zeros
        InfSiga_CDS->append();
        InfSiga_CDS->fieldByName(S("TIPO")).setAsString(tipo);
        const auto desc = descricoes.find(tipo);
        InfSiga_CDS->fieldByName(S("DESCRICAO"))
            .setAsString(tipo.isEmpty() ? S("Líquido") : desc == descricoes.end() ? QString() : desc->second);
        InfSiga_CDS->fieldByName(S("VALOR")).setAsCurrency(d->valores[size_t(i)]);
        InfSiga_CDS->post();
    }
    InfSiga_CDS->first();
}

void TFR_Siga::editaLinha(bool editando)
{
    m_editandoLinha = editando;
    for (QWidget *w : {static_cast<QWidget *>(CBLinTipoCargo), static_cast<QWidget *>(CBLinFuncao),
                       static_cast<QWidget *>(CBLinClasse), static_cast<QWidget *>(CBLinFuncaoTmp),
                       static_cast<QWidget *>(EdCargoSiga), static_cast<QWidget *>(BTPesqCargo),
                       static_cast<QWidget *>(BTSalvar), static_cast<QWidget *>(BTCancelar)})
        w->setEnabled(editando);
    BTAlterar->setEnabled(!editando);
    DBGridSiga->setEnabled(!editando);
}

void TFR_Siga::BTAlterarClick()
{
    if (!m_conexao || SIGA_CDS->isEmpty())
        return;
    // While the row is edited the functions are those of the employee's secretariat, or
    // of every secretariat ("999") when it has none of its own.
    const int codigo = int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger());
    const auto sec = m_conexao->execute(S("SELECT SUBSTRING(CODSET FROM 1 FOR 3) FROM SIGA_SALARIO "
                                          "WHERE EMPRESA = ? AND CODIGO = ?"),
                                        {sessao().CodEmpresa, codigo});
    QString secretaria = sec.rows.empty() ? QString() : sec.rows[0][0].toString().trimmed();
    if (m_conexao->execute(S("SELECT FIRST 1 1 FROM SIGA_FUNCAO WHERE CODSEC = ?"), {secretaria}).rows.empty())
        secretaria = S("999");
    const QString atual = codigoEscolhido(CBLinFuncao);
    CBLinFuncao->clear();
    CBLinFuncao->addItem(QString(), QVariant());
    for (const auto &row : m_conexao->execute(S("SELECT CODIGO, DESCRICAO FROM SIGA_FUNCAO WHERE CODSEC = ? "
                                                "ORDER BY DESCRICAO"),
                                              {secretaria})
                               .rows)
        CBLinFuncao->addItem(row[0].toString() + S(" - ") + row[1].toString().trimmed(), row[0].toString());
    escolheCodigo(CBLinFuncao, atual);
    editaLinha(true);
}

void TFR_Siga::BTSalvarClick()
{
    if (!m_conexao || SIGA_CDS->isEmpty())
        return;
    const int codigo = int(SIGA_CDS->fieldByName(S("CODIGO")).asInteger());
    const EdicaoLinhaSIGA e{codigo,
                            codigoEscolhido(CBLinTipoCargo).toInt(),
                            codigoEscolhido(CBLinFuncao).toInt(),
                            codigoEscolhido(CBLinTipoCargo).toInt() == 4 ? codigoEscolhido(CBLinFuncaoTmp).toInt() : 0,
                            codigoEscolhido(CBLinClasse),
                            EdCargoSiga->text().trimmed()};
    if (const QString recusa = SalvaLinhaSIGA(*m_conexao, sessao().CodEmpresa, sessao().NumTabSalarios, e);
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        CBLinFuncaoTmp->setVisible(true);
        if (auto *rotulo = findChild<QLabel *>(S("LBFuncaoTmp")))
            rotulo->setVisible(true);
        CBLinFuncaoTmp->setFocus();
        return;
    }
    editaLinha(false);
    abreCadastros();
    carregaLinhas(codigo);
}

void TFR_Siga::BTCancelarClick()
{
    editaLinha(false);
    linhaMudou();
}

int TFR_Siga::imprimePadraoSiga(const QString &arquivo)
{
    return imprime(true, arquivo);
}

int TFR_Siga::imprimeNossoPadrao(const QString &arquivo)
{
    return imprime(false, arquivo);
}

int TFR_Siga::imprime(bool padrao, const QString &arquivo)
{
    if (!m_conexao || m_mes2017.isEmpty() || SIGA_CDS->isEmpty())
        return 0;
    std::unique_ptr<TFR_PrintSiga> form;
    {
        // The walk over the rows must not reload the current row's panels at every step.
        SIGA_CDS->disableControls();
        const QSignalBlocker bloqueio(SIGA_CDS);
        form = std::make_unique<TFR_PrintSiga>(padrao ? TFR_PrintSiga::PadraoSiga : TFR_PrintSiga::NossoPadrao,
                                               *SIGA_CDS, *m_conexao, sessao().CodEmpresa, m_mes2017,
                                               DMDados ? DMDados->CDS_Empresa : nullptr);
    }
    SIGA_CDS->enableControls();
    if (arquivo.isEmpty())
        form->RLReport1->preview();
    else
        form->RLReport1->saveToFile(arquivo);
    return form->funcionarios;
}

} // namespace zuzaz
