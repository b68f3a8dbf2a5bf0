#include "Funcionarios.h"
#include "FuncContratos.h"
#include "FuncDocumentos.h"
#include "FuncNomeacoes.h"

#include "FuncDependentes.h"
#include "FuncEmprestimos.h"
#include "FuncFerias.h"
#include "FuncFiltros.h"
#include "FuncFinanceira.h"
#include "FuncRelatorios.h"
#include "FuncFixos.h"
#include "FuncHistSalario.h"
#include "FuncOcorrencias.h"
#include "FuncListas.h"
#include "FuncSetorMov.h"
#include "PesquisaComum.h"
#include "data/CadeiasPorNome.h"
#include "data/Dados.h"
#include "data/RecibosFerias.h"
#include "data/Dados1.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "employees/CopiaContasSalario.h"
#include "employees/ImportaOutroSistema.h"
#include "employees/RegrasContasFuncionario.h"
#include "employees/RegrasFuncionarios.h"
#include "esocial/ESocialDM.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/BrDate.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/DBImage.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"
#include "statutory/DadosSIGA.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Runs a check on every character key before it is typed; the check answers false to
// drop the key.
class AoTeclar : public QObject {
public:
    AoTeclar(QObject *parent, std::function<bool(const QString &)> f)
        : QObject(parent)
        , m_f(std::move(f))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Backspace reaches the edit as the character #8, as a character key does.
        const QString texto = key->key() == Qt::Key_Backspace ? QString(QChar(8)) : key->text();
        if (texto.isEmpty() || (texto.size() == 1 && texto[0].unicode() < 32 && texto[0].unicode() != 8))
            return false;  // navigation and other non-character keys
        bool aceita = true;
        guarded([&] { aceita = m_f(texto); });
        return !aceita;
    }

private:
    std::function<bool(const QString &)> m_f;
};

QPushButton *botao(QWidget *parent, const char *nome, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    // As wide as its caption: a button on a form row never stretches across the page.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QGroupBox *grupoVazio(const char *nome, const QString &caption)
{
    auto *g = new QGroupBox(caption);
    g->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(g);
    return g;
}

// Builds the controls bound to the employee row with their object names.
class Montador {
public:
    Montador(DataSource *source, QSet<QString> &nomes)
        : m_source(source)
        , m_nomes(nomes)
    {
    }

    QString nome(const QString &prefixo, const QString &campo)
    {
        QString n = prefixo + campo;
        for (int i = 2; m_nomes.contains(n); ++i)
            n = prefixo + campo + QString::number(i);
        m_nomes.insert(n);
        return n;
    }

    DBEdit *edit(QFormLayout *form, const char *campo, const QString &rotulo, const QString &mascara = {})
    {
        auto *e = new DBEdit(m_source, QString::fromLatin1(campo));
        e->setObjectName(nome(QStringLiteral("DB"), QString::fromLatin1(campo)));
        if (!mascara.isEmpty())
            e->setEditMask(mascara);
        form->addRow(rotulo, e);
        return e;
    }

    DBDateEdit *data(QFormLayout *form, const char *campo, const QString &rotulo)
    {
        auto *e = new DBDateEdit(m_source, QString::fromLatin1(campo));
        e->setObjectName(nome(QStringLiteral("DB"), QString::fromLatin1(campo)));
        form->addRow(rotulo, e);
        return e;
    }

    DBLookupComboBox *lookup(QFormLayout *form, const char *campo, const QString &rotulo, DataSource *lista,
                             const QString &chave, const QString &mostra)
    {
        auto *c = new DBLookupComboBox;
        c->setObjectName(nome(QStringLiteral("LC"), QString::fromLatin1(campo)));
        c->setDataSource(m_source);
        c->setDataField(QString::fromLatin1(campo));
        if (lista)
            c->setLookup(lista, chave, mostra);
        form->addRow(rotulo, c);
        return c;
    }

    DBRadioGroup *radio(QFormLayout *form, const char *campo, const QString &titulo, const QStringList &itens,
                        const QStringList &valores, int colunas = 1)
    {
        auto *r = new DBRadioGroup(m_source, QString::fromLatin1(campo), titulo);
        r->setObjectName(nome(QStringLiteral("RG"), QString::fromLatin1(campo)));
        r->setItems(itens);
        r->setValues(valores);
        r->setColumns(colunas);
        addRadioRow(form, r);
        return r;
    }

    DBCheckBox *check(QFormLayout *form, const char *campo, const QString &texto, const QString &marcado,
                      const QString &desmarcado)
    {
        auto *c = new DBCheckBox(m_source, QString::fromLatin1(campo), texto);
        c->setObjectName(nome(QStringLiteral("CK"), QString::fromLatin1(campo)));
        c->setValues(marcado, desmarcado);
        form->addRow(c);
        return c;
    }

private:
    DataSource *m_source;
    QSet<QString> &m_nomes;
};

QFormLayout *grupo(QVBoxLayout *pagina, const QString &titulo, QGroupBox **box = nullptr, const char *nome = nullptr)
{
    auto *g = new QGroupBox(titulo);
    if (nome)
        g->setObjectName(QString::fromLatin1(nome));
    auto *form = new QFormLayout(g);
    form->setLabelAlignment(Qt::AlignRight);
    pagina->addWidget(g);
    if (box)
        *box = g;
    return form;
}

QWidget *subPagina(QTabWidget *pages, const char *nome, const QString &titulo)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(page);
    pages->addTab(page, titulo);
    return page;
}

ClientDataSet &funcionarios()
{
    return *DMDados->CDS_Funcionarios;
}

QString texto(const char *campo)
{
    const Field *f = funcionarios().findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

int codigoAtual()
{
    return funcionarios().fieldByName(QStringLiteral("CODIGO")).asInteger();
}

void abre(ClientDataSet *cds)
{
    if (cds && !cds->active())
        cds->open();
}

// A dataset of a data module that may not be built yet.
ClientDataSet *dataSetDe(const DataModule *modulo, const char *nome)
{
    return modulo ? modulo->dataSet(QString::fromLatin1(nome)) : nullptr;
}

// Writes a value into a column of the employee row while it is edited or inserted.
void grava(const char *campo, const QVariant &valor)
{
    funcionarios().fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

} // namespace

TFR_Funcionarios::TFR_Funcionarios(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Funcionarios"));
    resize(1100, 760);

    db::Connection *con = DMDados ? &DMDados->TOLV.connection() : nullptr;
    CDS_Setor = new ClientDataSet(QStringLiteral("CDS_Setor"), this);
    CDS_Setor->setCommandText(
        QStringLiteral("SELECT * FROM SETORES WHERE EMPRESA= :WEMP AND STATUS = 0 ORDER BY NOMESETOR"));
    DS_Setor = new DataSource(CDS_Setor, this);
    CDS_FunPesq = new ClientDataSet(QStringLiteral("CDS_FunPesq"), this);
    CDS_FunPesq->setCommandText(QStringLiteral(
        "SELECT * FROM CARGOSSALARIOS WHERE TABELA= :WTAB AND EMPRESA= :WEMP ORDER BY NOMECARGO"));
    DS_FunPesq = new DataSource(CDS_FunPesq, this);
    if (con) {
        CDS_Setor->setConnection(con);
        CDS_FunPesq->setConnection(con);
    }

    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    montaIdentificacao();
    montaDadosFuncionais();
    montaFixos();
    montaDocumentos();
    montaOcorrencias();
    montaFerias();
    montaFinanceira();
    montaPaginasVazias();
    montaOrgaoPublico();
    montaBarra();
    Dependentes = new PaginaDependentes(*this);
    Fixos = new PaginaFixos(*this);
    Emprestimos = new PaginaEmprestimos(*this);
    Listas = new ListasRegistro(*this);
    Ocorrencias = new PaginaOcorrencias(*this);
    SetorMov = new PaginaSetorMov(*this);
    HistSalario = new PaginaHistSalario(*this);
    Ferias = new PaginaFerias(*this);
    Financeira = new PaginaFinanceira(*this);
    Filtros = new FiltrosLista(*this);
    Impressao = new MenusImpressao(*this);
    layout->addWidget(GroupBox16);
    ligaSaidas();
    ligaManutencao();

    // FormCreate
    PageControl1->setCurrentWidget(IDENT);
    if (DMDados) {
        abre(DMDados->CDS_RdeFer);
        setWindowTitle(TituloCadastro(funcionarios().active() ? texto("NOME") : QString()));
        abre(DMDados->CDS_Bancos);
        // The reference lists of the record's codes.
        for (ClientDataSet *lista : {DMDados->CDS_GrauInst, DMDados->CDS_Nacion, DMDados->CDS_TipoDef,
                                     DMDados->CDS_OcoSefip, cadeiaPorNome(DMDados, "CDS_Categoria"),
                                     cadeiaPorNome(DMDados, "CDS_VincRais")})
            abre(lista);
    }
    if (DMdados1) {
        abre(DMdados1->CDS_TipoAdm);
        abre(DMdados1->CDS_TipoSalario);
    }
    GroupBox16->setVisible(true);
    if (Dados_SIGA) {
        abre(Dados_SIGA->CDS_Funcao);
        abre(Dados_SIGA->CDS_TipoAto);
        abre(Dados_SIGA->CDS_Classe);
    }

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_mudandoAba)
            guarded([&] { PageControl1Change(); });
    });
    connect(PageControl4, &QTabWidget::currentChanged, this, [this] {
        if (!m_mudandoAba)
            guarded([&] { PageControl4Change(); });
    });
    if (DMDados) {
        DataSource *ds = DMDados->DS_Funcionarios;
        connect(ds, &DataSource::dataChange, this, [this] { guarded([&] { DS_FuncionariosDataChange(); }); });
        connect(ds, &DataSource::currentRowChanged, this,
                [this] { guarded([&] { DS_FuncionariosDataChange(); }); });
        connect(ds, &DataSource::stateChanged, this, [this] { guarded([&] { DS_FuncionariosDataChange(); }); });
    }
}

TFR_Funcionarios::~TFR_Funcionarios() = default;

CadastroPadrao &TFR_Funcionarios::cadastro()
{
    return *m_cadastro;
}

bool TFR_Funcionarios::editando() const
{
    return DMDados && (funcionarios().state() == DataSetState::Edit || funcionarios().state() == DataSetState::Insert);
}

bool TFR_Funcionarios::inserindo() const
{
    return DMDados && funcionarios().state() == DataSetState::Insert;
}

bool TFR_Funcionarios::orgaoPublico() const
{
    if (!DMDados)
        return false;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select ORGAO_PUB from EMPRESA where CODIGO = ?"), {sessao().CodEmpresa});
    return !r.rows.empty() && EhOrgaoPublico(r.rows[0][0]);
}

// --- building -------------------------------------------------------------------------------

void TFR_Funcionarios::montaIdentificacao()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados;
    Montador m(func, usados);
    QVBoxLayout *pagina = addScrollingPage(PageControl1, IDENT, "IDENT", S("Identificação"));

    DBGrid1 = new DBGrid(func);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("CODIGO"), S("Código")},
                         {QStringLiteral("CARTAO"), S("Cartão")},
                         {QStringLiteral("NOME"), S("Nome")},
                         {QStringLiteral("ADMISSAO"), S("Admissão")},
                         {QStringLiteral("DESLIG"), S("Deslig")},
                         {QStringLiteral("CODAFT"), S("Aft")},
                         {QStringLiteral("DNASCTO"), S("Nascto")},
                         {QStringLiteral("VENCFER"), S("Venc. Fer")},
                         {QStringLiteral("DEPSF"), S("Dep SF")},
                         {QStringLiteral("DEPIR"), S("Dep IR")},
                         {QStringLiteral("SEQCPF"), S("Seq")}});
    DBGrid1->setColumnSearch(true);
    DBGrid1->setMinimumHeight(160);
    pagina->addWidget(DBGrid1);
    LBContagem = new QLabel;
    LBContagem->setObjectName(QStringLiteral("LBContagem"));
    // The situation of the employee under the cursor, by its name: the list shows its code.
    LBSituacao = new QLabel;
    LBSituacao->setObjectName(QStringLiteral("LBSituacao"));
    auto *contagem = new QHBoxLayout;
    contagem->addWidget(LBContagem);
    contagem->addSpacing(24);
    contagem->addWidget(LBSituacao, 1);
    pagina->addLayout(contagem);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    pagina->addWidget(ProgressBar1);

    QFormLayout *f = grupo(pagina, QString());
    LBInformeCPF = new QLabel(S("Informe CPF"));
    LBInformeCPF->setObjectName(QStringLiteral("LBInformeCPF"));
    EdCPFNovo = new DBEdit(func, QStringLiteral("CPF"));
    EdCPFNovo->setObjectName(QStringLiteral("EdCPFNovo"));
    EdCPFNovo->setEditMask(QStringLiteral("000.000.000-00;0;_"));
    f->addRow(LBInformeCPF, EdCPFNovo);
    DBNOME = m.edit(f, "NOME", S("Nome"));
    DBNOME->setCharCase(DBEdit::CharCase::Upper);
    DBENDERECO = m.edit(f, "ENDERECO", S("Logradouro"));
    DBES2200_62 = m.edit(f, "ES2200_62", S("Tipo"));
    DBES2200_62->setDataReadOnly(true);
    LBTipoLog = new QLabel;
    LBTipoLog->setObjectName(QStringLiteral("LBTipoLog"));
    BTLog = botao(this, "BTLog", QStringLiteral("..."));
    auto *linha = new QHBoxLayout;
    linha->addWidget(LBTipoLog, 1);
    linha->addWidget(BTLog);
    f->addRow(QString(), linha);
    DBNUMERO = m.edit(f, "NUMERO", S("Numero"));
    m.edit(f, "COMPLEMENTO", S("Complemento"))->setToolTip(S("Apartamento,  Condominio etc"));
    DBBAIRRO = m.edit(f, "BAIRRO", S("Bairro"));
    DBNUMCEP = m.edit(f, "NUMCEP", S("CEP"), QStringLiteral("00000-999;0;_"));
    BTCep = botao(this, "BTCep", S("Busca CEP"));
    PesqCidade = botao(this, "PesqCidade", QStringLiteral("..."));
    linha = new QHBoxLayout;
    linha->addWidget(BTCep);
    linha->addWidget(PesqCidade);
    f->addRow(QString(), linha);
    DBNOMCID = m.edit(f, "NOMCID", S("Cidade"));
    CBUF = new QComboBox;
    CBUF->setObjectName(QStringLiteral("CBUF"));
    CBUF->addItems(ItensUF());
    CBUF->setCurrentIndex(-1);
    // As wide as its longest state, not the whole row.
    CBUF->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CBUF->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    f->addRow(S("UF"), CBUF);
    DBDNASCTO = m.data(f, "DNASCTO", S("Dt. Nascto"));
    DBFONE = m.edit(f, "FONE", S("Telefone"), QStringLiteral("(00)00000000;0;_"));
    DBCELULAR = m.edit(f, "CELULAR", S("Celular"), QStringLiteral("(00)00000000;0;_"));
    m.radio(f, "SEXO", S("Sexo"), {S("Masculino"), S("Feminino")}, {QStringLiteral("0"), QStringLiteral("1")}, 2);
    m.radio(f, "ESTCIV", S("Estado Civíl"), {S("Solteiro"), S("Casado"), S("Divorciado"), S("Separado"), S("Viúvo")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
            5);
    m.lookup(f, "GRAU", S("Grau de Instrução"), DMDados ? DMDados->DS_GrauInst : nullptr, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    m.lookup(f, "NACIONALIDADE", S("Nacionalidade"), DMDados ? DMDados->DS_Nacion : nullptr, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    DBES2200_27 = m.edit(f, "ES2200_27", S("País de Nascimento"));
    DBES2200_27->setDataReadOnly(true);
    Pesq27 = botao(this, "Pesq27", QStringLiteral("..."));
    f->addRow(QString(), Pesq27);
    m.edit(f, "ANOCHEG", S("Ano Cheg"));
    LCES2200_25 = m.lookup(f, "ES2200_25", S("Natural de"), DMdados1 ? DMdados1->DS_CodIbge : nullptr,
                           QStringLiteral("CODIGO"), QStringLiteral("CIDADE"));
    DBES2200_25 = m.edit(f, "ES2200_25", QString());
    DBES2200_25->setDataReadOnly(true);
    PesqIBGE = botao(this, "PesqIBGE", QStringLiteral("..."));
    f->addRow(QString(), PesqIBGE);
    m.edit(f, "UFNAT", S("UF Nat."))->setDataReadOnly(true);
    m.edit(f, "CONJUGE", S("Conjuge"));
    m.edit(f, "PAI", S("Nome do Pai"));
    m.edit(f, "MAE", S("Nome da Mãe"));
    m.radio(f, "RACA", S("Raça \\ Cor"),
            {S("1 Branca"), S("2 Preta"), S("3 Parda"), S("4 Amarela"), S("5 Indigena"), S("6 Não Informada")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
             QStringLiteral("6")},
            3);
    QFormLayout *def = grupo(pagina, S("Portador de Deficiência"));
    m.lookup(def, "TIPODEFIC", S("Tipo"), DMDados ? DMDados->DS_TipoDef : nullptr, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    m.check(def, "DEFICIENTE", S("Tem Alvará"), QStringLiteral("1"), QStringLiteral("2"));
    f = grupo(pagina, QString());
    m.edit(f, "ES2200_108", S("Matricula eSocial"))->setToolTip(S("Informe o mesmo numero do cartão de ponto"));
    DBEMAIL = m.edit(f, "EMAIL", S("Email"));
    DBEMAIL->setCharCase(DBEdit::CharCase::Lower);
    m.check(f, "CCHEQUE_EMAIL", S("Enviar Contra Cheque Para Email"), QStringLiteral("0"), QStringLiteral("1"));
    Foto = new QLabel;
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setFixedSize(120, 150);
    Foto->setScaledContents(true);
    BtFoto = botao(this, "BtFoto", S("Anexar Foto"));
    LimpFoto = botao(this, "LimpFoto", S("Limpar"));
    linha = new QHBoxLayout;
    linha->addWidget(Foto);
    linha->addWidget(BtFoto);
    linha->addWidget(LimpFoto);
    linha->addStretch();
    pagina->addLayout(linha);
    pagina->addStretch();
}

void TFR_Funcionarios::montaDadosFuncionais()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados;
    Montador m(func, usados);
    auto lista = [](DataSource *TDMDados::*ds) { return DMDados ? DMDados->*ds : nullptr; };
    const QString C = QStringLiteral("CODIGO");
    QVBoxLayout *pagina = addScrollingPage(PageControl1, DADOS, "DADOS", S("Dados Funcionais"));
    QFormLayout *f = grupo(pagina, QString());
    DBADMISSAO = m.data(f, "ADMISSAO", S("Admissão"));
    BTLimpAdmissao = botao(this, "BTLimpAdmissao", S("Limpar"));
    BTLimpAdmissao->setVisible(false);
    f->addRow(QString(), BTLimpAdmissao);
    DBDESLIG = m.data(f, "DESLIG", S("Dt. Desligamento"));
    DBDESLIG->setDataReadOnly(true);
    LCCODAFT = m.lookup(f, "CODAFT", S("Motivo do Desligamento/Afastamento"), lista(&TDMDados::DS_TabOco), C,
                        QStringLiteral("DESCRICAO"));
    LCCODAFT->setDataReadOnly(true);
    LCSETOR = m.lookup(f, "SETOR", S("Setor"), DS_Setor, C, QStringLiteral("NOMESETOR"));
    DBSETOR = m.edit(f, "SETOR", QString(), QStringLiteral("000.000.000;0;_"));
    DBSETOR->setDataReadOnly(true);
    LocSet = botao(this, "LocSet", QStringLiteral("..."));
    LBSecretaria = new QLabel;
    LBSecretaria->setObjectName(QStringLiteral("LBSecretaria"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(LocSet);
    linha->addWidget(LBSecretaria, 1);
    f->addRow(S("Secretaria/Local de Trabalho"), linha);
    LCHORARIO = m.lookup(f, "HORARIO", S("Horário de Trabalho"), lista(&TDMDados::DS_Horario), C,
                         QStringLiteral("DESCRICAO"));
    m.edit(f, "JORNADA", S("Jornada Mensal/Semanal"));
    m.lookup(f, "CODCON", S("Tipo de Contrato"), lista(&TDMDados::DS_Contrato), C, QStringLiteral("DESCRICAO"));
    m.lookup(f, "TIPOADMISSAO", S("Tipo Admissão"), DMdados1 ? DMdados1->DS_TipoAdm : nullptr, C,
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    m.radio(f, "TIPCON", S("Inss"), {S("Normal"), S("Não Desc")}, {QStringLiteral("0"), QStringLiteral("1")}, 2)
        ->setToolTip(QString());
    m.radio(f, "PAGDEC", S("Adiant Décimo"), {S("Sim"), S("Não"), S("Mês")},
            {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("M")}, 3)
        ->setToolTip(S("Deseja pagar 50% do décimo na data de aniversário"));
    m.radio(f, "PROLABORE", S("Gravar Como"), {S("101 Salário "), S("108 Pro Labore"), S("129 Subsidio")},
            {QStringLiteral("101"), QStringLiteral("108"), QStringLiteral("129")}, 3);
    m.radio(f, "CESTA", S("C. Básica"), {S("Sim"), S("Não"), S("Valor")},
            {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")}, 3)
        ->setToolTip(S("O Valor será Lançado no Código  503"));
    m.radio(f, "CSINDICAL", S("C. Sindical"), {S("Sim"), S("Não")}, {QStringLiteral("0"), QStringLiteral("1")}, 2);
    m.radio(f, "PGDSR", S("Pagar DSR"), {S("Sim"), S("Não")}, {QStringLiteral("0"), QStringLiteral("1")}, 2);
    m.radio(f, "DESC_IR", S("Desc IRRF"), {S("Sim"), S("Não")}, {QStringLiteral("S"), QStringLiteral("N")}, 2);
    QStringList meses, valores;
    const char *nomesMes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int i = 0; i < 12; ++i) {
        meses << S(nomesMes[i]);
        valores << QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    m.radio(f, "MES_CONV", S("Convenção(Data Base)"), meses, valores, 6);
    DBCNPJSIND = m.edit(f, "CNPJSIND", S("Filado ao Sindicato"), QStringLiteral("00.000.000/0000-00;0;_"));
    BTCancFiliacao = botao(this, "BTCancFiliacao", S("Canc Filiação"));
    f->addRow(QString(), BTCancFiliacao);
    m.check(f, "SINDICALIZADO", S("Sindicalizado"), QStringLiteral("1"), QStringLiteral("2"))->setDataReadOnly(true);

    f = grupo(pagina, S("Cargo"));
    DBFUNCAO = m.edit(f, "FUNCAO", S("Cargo"));
    DBFUNCAO->setDataReadOnly(true);
    LCFUNCAO = m.lookup(f, "FUNCAO", QString(), DS_FunPesq, C, QStringLiteral("NOMECARGO"));
    LocFun = botao(this, "LocFun", QStringLiteral("..."));
    BTCar = botao(this, "BTCar", S("&Tabela de Cargos e Salários"));
    linha = new QHBoxLayout;
    linha->addWidget(LocFun);
    linha->addWidget(BTCar);
    linha->addStretch();
    f->addRow(QString(), linha);
    RGNIVSAL = m.radio(f, "NIVSAL", S("Nível "),
                       {QStringLiteral("1 - "), QStringLiteral("2 - "), QStringLiteral("3 - "), QStringLiteral("4 - "),
                        QStringLiteral("5 - "), QStringLiteral("6 - ")},
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("6")},
                       3);
    GBNivel = RGNIVSAL;
    LCTIPO_SALARIO = m.lookup(f, "TIPO_SALARIO", S("Tipo Salário"), DMdados1 ? DMdados1->DS_TipoSalario : nullptr,
                              QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    LCTIPO_SALARIO->setShowKey(true);
    GBSalarioVariavel = new QGroupBox(S("Salário Variável"));
    GBSalarioVariavel->setObjectName(QStringLiteral("GBSalarioVariavel"));
    auto *sv = new QHBoxLayout(GBSalarioVariavel);
    BTTalSal = botao(this, "BTTalSal", S("Tabela"));
    sv->addWidget(BTTalSal);
    DataSource *periodo = FuncCalc_DM ? FuncCalc_DM->TabSal1_DS : nullptr;
    const auto mostra = [&](const char *nome, const QString &rotulo, const char *campo) {
        auto *e = new DBEdit(periodo, QString::fromLatin1(campo), GBSalarioVariavel);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataReadOnly(true);
        e->setReadOnly(true);
        e->setMaximumWidth(100);
        sv->addWidget(new QLabel(rotulo, GBSalarioVariavel));
        sv->addWidget(e);
        return e;
    };
    DBSalVarDe = mostra("DBSalVarDe", S("De"), "DATA_INI");
    DBSalVarAte = mostra("DBSalVarAte", S("Até"), "DATA_FIM");
    DBSalVarValor = mostra("DBSalVarValor", S("Salário"), "VALOR");
    DBSalVarValor->setAlignment(Qt::AlignRight);
    sv->addStretch();
    f->addRow(GBSalarioVariavel);
    GBSalarioVariavel->setVisible(false);
    m.data(f, "DATALT", S("Mudar Nível"));

    f = grupo(pagina, S("Adicional Tempo Serviço"));
    DBTEMPOSER = m.edit(f, "TEMPOSER", S("% Atual"));
    m.edit(f, "PERCTEMSERV", S("% Periodo"));
    m.edit(f, "INTERV", S("Intervalo/Ano"));
    m.data(f, "VENCATS", S("Prox Reajuste"));
    m.radio(f, "INCTEMPOSER", S("Sobre"), {S("Minimo"), S("Salário"), S("Soma de")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, 3);

    f = grupo(pagina, S("Dados Para Deposito"));
    LCBCOSAL = m.lookup(f, "BCOSAL", S("Banco"), lista(&TDMDados::DS_Bancos), C, QStringLiteral("DESCRICAO"));
    DBAGESAL = m.edit(f, "AGESAL", S("Agência/DV"));
    m.edit(f, "DVAGESAL", QString());
    DBCTASAL = m.edit(f, "CTASAL", S("Nr da Conta"));
    DBDIGCTA = m.edit(f, "DIGCTA", S("DV"));
    DBTIPOCTADEP = m.edit(f, "TIPOCTADEP", S("Tipo Conta"));
    BTCta1 = botao(this, "BTCta1", S("Ver Contas"));
    f->addRow(QString(), BTCta1);
    LCLOTE_PAGTO = m.lookup(f, "LOTE_PAGTO", S("Lote Pagto"), DadosTerc ? DadosTerc->Lotes_DS : nullptr,
                            QStringLiteral("LOTE"), QStringLiteral("DESCRICAO"));
    LocLote = botao(this, "LocLote", QStringLiteral("..."));
    f->addRow(QString(), LocLote);

    f = grupo(pagina, S(" Dados RAIS "));
    m.lookup(f, "RAIS_VINC", S("Vinculo"), fontePorNome(DMDados, "DS_VincRais"), QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    const QString sim = QStringLiteral("S"), nao = QStringLiteral("N");
    m.check(f, "RAIS_GRAVIDA", S("Vinc Aprendiz Grávida"), sim, nao);
    m.check(f, "RAIS_PARCIAL", S("Trabalho Parcial"), sim, nao);
    m.check(f, "RAIS_TELETRAB", S("Teletrabalho"), sim, nao);
    m.check(f, "RAIS_INTERMIT", S("Intermitente"), sim, nao);
    m.edit(f, "DIASALIM", S("Dias Valor"));

    f = grupo(pagina, S("Plano de Saude"));
    m.edit(f, "PLANO_SAUDE", S("Plano"));
    m.edit(f, "VALOR_PLANO", S("Vl. Titular"));
    m.edit(f, "RDE_PLANO", S("Cód Desc"))->setDataReadOnly(true);
    BitBtn30 = botao(this, "BitBtn30", S("Cód Desc"));
    f->addRow(QString(), BitBtn30);
    pagina->addStretch();
}

void TFR_Funcionarios::montaFixos()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados;
    Montador m(func, usados);
    QVBoxLayout *pagina = addScrollingPage(PageControl1, FIXOS, "FIXOS", S("Rem_Desc Fixos "));
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    QWidget *fixos = subPagina(PageControl2, "TabFixos", S("Remunerações e Descontos Fixos"));
    GBManutFixos = grupoVazio("GBManutFixos", S("Manut Fixos"));
    fixos->layout()->addWidget(GBManutFixos);
    RGGestante = grupoVazio("RGGestante", S("Afast Gestante Pg."));
    fixos->layout()->addWidget(RGGestante);
    QWidget *emprestimos = subPagina(PageControl2, "TabEmprestimos", S("Emprestimos"));
    auto *fe = new QFormLayout;
    static_cast<QVBoxLayout *>(emprestimos->layout())->addLayout(fe);
    m.edit(fe, "PERCEN_EMP", S("% a Utilizar"));
    m.edit(fe, "MES_EMP", S("Mês Ref."), QStringLiteral("00/0000;0;_"));
    m.radio(fe, "BASE_EMP", S("Calcular Sobre"), {S("Bruto"), S("Liquido")}, {QStringLiteral("B"), QStringLiteral("L")},
            2);
    m.edit(fe, "LIMITE_EMP", S("Limite"));
    pagina->addWidget(PageControl2);
}

void TFR_Funcionarios::montaDocumentos()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados;
    Montador m(func, usados);
    QVBoxLayout *pagina = addScrollingPage(PageControl1, DOCTO, "DOCTO", S("Doc e Dependentes"));
    QFormLayout *f = grupo(pagina, QString());
    DBRG = m.edit(f, "RG", S("RG"));
    m.data(f, "DATAEMI", S("Emissão"));
    m.edit(f, "ORGEMI", S("Org Emissor"));
    DBCPF = m.edit(f, "CPF", S("CPF"), QStringLiteral("000.000.000-00;0;_"));
    m.edit(f, "SEQCPF", S("Seq"));
    DBCTPS = m.edit(f, "CTPS", S("CTPS Nº"));
    DBSERIE = m.edit(f, "SERIE", S("Série"));
    DBUFCTPS = m.edit(f, "UFCTPS", S("UF "));
    DBUFCTPS->setCharCase(DBEdit::CharCase::Upper);
    m.edit(f, "HAPPROF", S("Hab. Profissional"));
    DBTITTULO = m.edit(f, "TITTULO", S("Titulo"));
    m.edit(f, "ZONA", S("Zona"));
    m.edit(f, "SECCAO", S("Secção"));
    DBPIS = m.edit(f, "PIS", S("PIS/PASEP"));
    m.data(f, "DATACAD", S("Cadast PIS"));
    DBDATAFGTS = m.data(f, "DATAFGTS", S("Opção"));
    m.check(f, "RECFGTS", S("Recolher"), QStringLiteral("0"), QStringLiteral("1"));
    m.radio(f, "RECFGTS", S("Op FGTS"), {S("Sim"), S("Não")}, {QStringLiteral("0"), QStringLiteral("1")}, 2);
    m.lookup(f, "CODCAT", S("Categoria(SEFIP)"), fontePorNome(DMDados, "DS_Categoria"), QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    m.lookup(f, "CODOCO", S("Ocorrência"), DMDados ? DMDados->DS_OcoSefip : nullptr, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"))
        ->setShowKey(true);
    m.edit(f, "ES2200_152", S("Categoria eSocial"))->setDataReadOnly(true);
    Pesq152 = botao(this, "Pesq152", QStringLiteral("..."));
    f->addRow(QString(), Pesq152);
    GBInssDescontado = new QGroupBox(S("INSS Já Descontado"));
    GBInssDescontado->setObjectName(QStringLiteral("GBInssDescontado"));
    auto *nota = new QVBoxLayout(GBInssDescontado);
    auto *aviso = new QLabel(S("Para o eSocial, os dados de mais de um vínculo agora são informados na tela do "
                               "eSocial, botão \"Esocial\" da barra de manutenção."));
    aviso->setWordWrap(true);
    nota->addWidget(aviso);
    GBInssDescontado->setVisible(false);
    pagina->addWidget(GBInssDescontado);
    QFormLayout *totais = grupo(pagina, S(" Totais "));
    m.edit(totais, "DEPSF", S("Sal Família"))->setDataReadOnly(true);
    m.edit(totais, "DEPIR", S("IRRF"));
    m.edit(totais, "AUX_CRECHE", S("Aux. Creche"));
    m.edit(totais, "DEPEND_PLANO", S("Plano Saúde"))->setDataReadOnly(true);
    // The dependants' own groups (their list, detail and maintenance).
    GBManutDepend = grupoVazio("GBManutDepend", S("Manut Depend."));
    GBDependentes = grupoVazio("GBDependentes", S("Dependentes"));
    GBPlanoSaude = grupoVazio("GBPlanoSaude", S("Informações Para Plano de Saúde"));
    GBSalFamiliaIR = grupoVazio("GBSalFamiliaIR", S("Informações Para Salário Familia e Imposto de Renda"));
    for (QGroupBox *g : {GBDependentes, GBManutDepend, GBPlanoSaude, GBSalFamiliaIR})
        pagina->addWidget(g);
    pagina->addStretch();
}

void TFR_Funcionarios::montaOcorrencias()
{
    QVBoxLayout *pagina = addScrollingPage(PageControl1, OCORE, "OCORE", S("Ocorrências"));
    GBInfMes = grupoVazio("GBInfMes", S("Inf. Para Calculos"));
    pagina->addWidget(GBInfMes);
    LBCargoAtual = new QLabel;
    LBCargoAtual->setObjectName(QStringLiteral("LBCargoAtual"));
    pagina->addWidget(LBCargoAtual);
    PageControl4 = new QTabWidget;
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    QWidget *atestados = subPagina(PageControl4, "TabAtestados", S("Atestados/Afastamentos"));
    GBManutAtestados = grupoVazio("GBManutAtestados", S("Manut Atest/Afast"));
    atestados->layout()->addWidget(GBManutAtestados);
    GBAtoSiga = grupoVazio("GBAtoSiga", S("Tipo de Ato SIGA "));
    atestados->layout()->addWidget(GBAtoSiga);
    QWidget *pcmso = subPagina(PageControl4, "TabPCMSO", S("PCMSO"));
    pcmso->layout()->addWidget(grupoVazio("GBExames", S("Exames Já Realizados")));
    subPagina(PageControl4, "TabHistorico", S("Historio Funcional"));
    pagina->addWidget(PageControl4);
}

void TFR_Funcionarios::montaFerias()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados{QStringLiteral("DBNOME")};
    Montador m(func, usados);
    QVBoxLayout *pagina = addScrollingPage(PageControl1, FERIAS, "FERIAS", S("Férias"));
    QFormLayout *f = grupo(pagina, QString());
    m.edit(f, "NOME", S("Nome"))->setDataReadOnly(true);
    m.data(f, "VENCFER", S("Venc. Férias"));
    PageControl3 = new QTabWidget;
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    QWidget *recibos = subPagina(PageControl3, "TabRecibos", S("Recibos"));
    GBManutFerias = grupoVazio("GBManutFerias", S("Manut. Férias"));
    recibos->layout()->addWidget(GBManutFerias);
    TabRemDescRecibo = subPagina(PageControl3, "TabRemDescRecibo", S("Rem/Desc Recibo"));
    pagina->addWidget(PageControl3);
}

void TFR_Funcionarios::montaFinanceira()
{
    QVBoxLayout *pagina = addScrollingPage(PageControl1, ANUAL, "ANUAL", S("Financeira"));
    PageControl5 = new QTabWidget;
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    subPagina(PageControl5, "TabFicha", S("Ficha"));
    subPagina(PageControl5, "TabRescisao", S("Rescisão"));
    pagina->addWidget(PageControl5);
}

void TFR_Funcionarios::montaPaginasVazias()
{
    addScrollingPage(PageControl1, FORMULARIO, "FORMULARIO", S("Formulários"));
}

void TFR_Funcionarios::montaOrgaoPublico()
{
    DataSource *func = DMDados ? DMDados->DS_Funcionarios : nullptr;
    QSet<QString> usados;
    Montador m(func, usados);
    auto siga = [](DataSource *TDados_SIGA::*ds) { return Dados_SIGA ? Dados_SIGA->*ds : nullptr; };
    QVBoxLayout *pagina = addScrollingPage(PageControl1, TCM, "TCM", S("Orgão Público"));
    QFormLayout *f = grupo(pagina, S("Informações SIGA/SIOPE(Apenas Orgão Público)"), &GBSigaSiope, "GBSigaSiope");
    const QString C = QStringLiteral("CODIGO"), D = QStringLiteral("DESCRICAO");
    LCTIPO_CARGO = m.lookup(f, "TIPO_CARGO", S("Tipo Cargo (09)"), siga(&TDados_SIGA::DS_TipoCargos), C, D);
    LCTIPO_SIGA = m.lookup(f, "TIPO_SIGA", S("Função (10 a 11)"), siga(&TDados_SIGA::DS_Funcao), C, D);
    LCSIGA_CLASSE = m.lookup(f, "SIGA_CLASSE", S("Classe (12)"), siga(&TDados_SIGA::DS_Classe), C, D);
    const auto siope = [](DataSource *TFuncCalc_DM::*ds) { return FuncCalc_DM ? FuncCalc_DM->*ds : nullptr; };
    m.lookup(f, "SIOPE_TPCAT", S("Categoria SIOPE"), siope(&TFuncCalc_DM::SIOPECat_DS), C, D)->setShowKey(true);
    m.radio(f, "SIOPE_CAT", S("Tipo Categoria"), {S("Profissionais do magistério"), S("Outros Prof. da Educação")},
            {QStringLiteral("1"), QStringLiteral("2")}, 2);
    m.lookup(f, "SIOPE_LOC", S("Localização SIOPE"), siope(&TFuncCalc_DM::SIOPELocal_DS), C, D)->setShowKey(true);
    GBSigaSiope->setVisible(false);
    f = grupo(pagina, S("informações para MANAD"));
    m.radio(f, "VIN_MANAD", S("Vinculo MANAD"),
            {S("1 Vinculo Normal"), S("2 Vínculo Temporário com redução de contribuições/obrigação"),
             S("3 Servidor público efetivo estatutário"), S("4 Servidor público efetivo CLT"),
             S("5 Servidor público comissionado"), S("6 Servidor público Cedido"), S("7 Agentes Políticos"),
             S("8 Contribuinte Individual"), S("9 Outros Vinculos")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
             QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    m.radio(f, "TIPATO_MANAD", S("Tipo Nomeação"), {S("1 Lei"), S("2 Decreto"), S("3 Portaria"), S("4 Contrato"),
                                                    S("9 Outros")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")},
            5);
    m.edit(f, "NUMATO_MANAD", S("Nr do Ato"));
    m.data(f, "DATATO_MANAD", S("Data Nomeação"));
    Nomeacoes = new PainelNomeacoes;
    pagina->addWidget(Nomeacoes);
    pagina->addStretch();

    QWidget *pdf = nullptr;
    QVBoxLayout *documentos = addScrollingPage(PageControl1, pdf, "DOCPDF", S("Documento_PDF"));
    DOCPDF = pdf;
    Documentos = new PainelDocumentos;
    documentos->addWidget(Documentos, 1);
    QVBoxLayout *contratos = addScrollingPage(PageControl1, CONTR, "CONTR", S("Contratos"));
    DBGrid12 = new DBGrid(func);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    DBGrid12->setColumns({{QStringLiteral("CODIGO"), S("Código")},
                          {QStringLiteral("NOME"), S("Nome")},
                          {QStringLiteral("ADMISSAO"), S("Admissão")},
                          {QStringLiteral("CONTRATO"), S("Contrato")},
                          {QStringLiteral("IMPRIM"), S("Gerar")}});
    DBGrid12->setColumnSearch(true);
    DBGrid12->setMinimumHeight(160);
    Contratos = new PainelContratos(DBGrid12);
    contratos->addWidget(Contratos);
    contratos->addWidget(DBGrid12, 1);
}

void TFR_Funcionarios::montaBarra()
{
    GroupBox16 = new QGroupBox(S("Manutenção Cadastro Funcoionário"), this);
    GroupBox16->setObjectName(QStringLiteral("GroupBox16"));
    auto *l = new QHBoxLayout(GroupBox16);
    Barra = new MaintenanceBar(DMDados ? DMDados->DS_Funcionarios : nullptr, GroupBox16);
    Barra->setObjectName(QStringLiteral("Barra"));
    l->addWidget(Barra, 1);
    m_cadastro = &Barra->cadastro();
    m_cadastro->setTabela(QStringLiteral("FUNCIONARIOS"));
    BTNovo = Barra->BTNovo;
    BTAlterar = Barra->BTAlterar;
    BTExcluir = Barra->BTExcluir;
    BTSalvar = Barra->BTSalvar;
    BTCancelar = Barra->BTCancelar;
    BTNovo->setText(S("&Novo"));
    BTAlterar->setText(S("&Alterar"));
    BTExcluir->setText(S("&Excluir"));
    BTSalvar->setText(S("&Salvar"));
    BTCancelar->setText(S("&Cancelar"));
    using Shown = MaintenanceBar::Shown;
    BTRelatorios = Barra->addButton(QStringLiteral("BTRelatorios"), S("&Relatórios"), Shown::WhileBrowsing);
    BtSimp = Barra->addButton(QStringLiteral("BtSimp"), S("Simplificado"), Shown::Always);
    BtSimp->setVisible(false);
    BTVale = Barra->addButton(QStringLiteral("BTVale"), S("Cadastro Vales"), Shown::WhileBrowsing);
    BTEs = Barra->addButton(QStringLiteral("BTEs"), S("Esocial"), Shown::WhileBrowsing);
    BitBtn28 = Barra->addButton(QStringLiteral("BitBtn28"), S("Importar"), Shown::Always);
    BitBtn28->setVisible(false);
    BitBtn33 = Barra->addButton(QStringLiteral("BitBtn33"), QStringLiteral("?"), Shown::Always);
    BTFechar = Barra->addButton(QStringLiteral("BTFechar"), S("&Fechar"), Shown::WhileBrowsing);
    BTTransferir = botao(this, "BTTransferir", S("Transferir Para"));
    BTTransferir->setVisible(false);

    CadastroPadrao &c = *m_cadastro;
    for (QWidget *w : std::initializer_list<QWidget *>{BTTransferir, BtFoto})
        c.showWhileBrowsing(w);
    for (QWidget *w : std::initializer_list<QWidget *>{BTCancFiliacao, BTTalSal, BTCar, BTCta1, BTCep, LocFun, LocSet,
                                                       LocLote, BTLog, Pesq27, PesqIBGE, PesqCidade, Pesq152,
                                                       BitBtn30})
        c.showWhileEditing(w);
    for (QWidget *w : std::initializer_list<QWidget *>{GBManutFixos, GBManutDepend, GBManutAtestados, GBManutFerias,
                                                       GBDependentes, GBPlanoSaude, GBSalFamiliaIR})
        c.showWhileBrowsing(w);

    auto clique = [this](QPushButton *b, void (TFR_Funcionarios::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    clique(BTFechar, &TFR_Funcionarios::BTFecharClick);
    clique(BTCar, &TFR_Funcionarios::BTCarClick);
    clique(BTEs, &TFR_Funcionarios::BTEsClick);
    clique(BTCep, &TFR_Funcionarios::BTCepClick);
    clique(PesqCidade, &TFR_Funcionarios::PesqCidadeClick);
    clique(PesqIBGE, &TFR_Funcionarios::PesqIBGEClick);
    clique(BTLog, &TFR_Funcionarios::BTLogClick);
    clique(Pesq27, &TFR_Funcionarios::Pesq27Click);
    clique(Pesq152, &TFR_Funcionarios::Pesq152Click);
    clique(LocFun, &TFR_Funcionarios::LocFunClick);
    clique(LocSet, &TFR_Funcionarios::LocSetClick);
    clique(LocLote, &TFR_Funcionarios::LocLoteClick);
    clique(BitBtn30, &TFR_Funcionarios::BitBtn30Click);
    clique(BitBtn33, &TFR_Funcionarios::BitBtn33Click);
    clique(BTVale, &TFR_Funcionarios::BTValeClick);
    clique(BtSimp, &TFR_Funcionarios::BtSimpClick);
    clique(BTCta1, &TFR_Funcionarios::BTCta1Click);
    clique(BTCancFiliacao, &TFR_Funcionarios::BTCancFiliacaoClick);
    clique(BTTalSal, &TFR_Funcionarios::BTTalSalClick);
    clique(BtFoto, &TFR_Funcionarios::BtFotoClick);
    clique(LimpFoto, &TFR_Funcionarios::LimpFotoClick);
    clique(BitBtn28, &TFR_Funcionarios::BitBtn28Click);
}

void TFR_Funcionarios::ligaSaidas()
{
    auto aoSair = [](QWidget *w, std::function<void()> f) { onExit(w, std::move(f)); };
    // Mandatory-field checks of text edits.
    const std::pair<DBEdit *, const char *> textos[] = {
        {DBNOME, "NOME"},     {DBENDERECO, "ENDERECO"}, {DBNUMERO, "NUMERO"}, {DBBAIRRO, "BAIRRO"},
        {DBNUMCEP, "NUMCEP"}, {DBNOMCID, "NOMCID"},     {DBCTASAL, "CTASAL"}, {DBDIGCTA, "DIGCTA"},
        {DBAGESAL, "AGESAL"}, {DBTIPOCTADEP, "TIPOCTADEP"},
    };
    for (const auto &[edit, campo] : textos) {
        const QString nome = QString::fromLatin1(campo);
        aoSair(edit, [this, edit, nome] { CampoObrigatorioExit(edit, nome, QStringLiteral("C"), edit->valueText()); });
    }
    for (const auto &[edit, campo] : {std::pair<DBEdit *, const char *>{DBFONE, "FONE"}, {DBCELULAR, "CELULAR"}}) {
        const QString nome = QString::fromLatin1(campo);
        aoSair(edit, [this, edit, nome] { CampoObrigatorioExit(edit, nome, QStringLiteral("F"), edit->valueText()); });
    }
    aoSair(LCSETOR, [this] { CampoObrigatorioExit(LCSETOR, QStringLiteral("SETOR"), QStringLiteral("C"),
                                                  LCSETOR->currentText()); });
    aoSair(DBDNASCTO, [this] {
        DBDNASCTO->commit();
        CampoObrigatorioExit(DBDNASCTO, QStringLiteral("DNASCTO"), QStringLiteral("D"), texto("DNASCTO"));
    });
    aoSair(DBCPF, [this] { DBCPFExit(); });
    aoSair(DBPIS, [this] { DBPISExit(); });
    aoSair(LCFUNCAO, [this] { LCFUNCAOExit(); });
    aoSair(LCBCOSAL, [this] { LCBCOSALExit(); });
    aoSair(DBADMISSAO, [this] { DBADMISSAOExit(); });
    aoSair(DBTEMPOSER, [this] { DBTEMPOSERExit(); });
    aoSair(LCTIPO_SALARIO, [this] { LCTIPO_SALARIOExit(); });
    aoSair(LCTIPO_CARGO, [this] { LCTIPO_CARGOExit(); });
    aoSair(LCTIPO_SIGA, [this] { LCTIPO_SIGAExit(); });
    aoSair(LCSIGA_CLASSE, [this] { LCSIGA_CLASSEExit(); });
    aoSair(LCES2200_25, [this] { LCES2200_25Exit(); });
    aoSair(CBUF, [this] { CBUFExit(); });

    // Key presses: digits only, and the mandatory check on the text before the key.
    auto aoTeclar = [](QWidget *w, std::function<bool(const QString &)> f) {
        w->installEventFilter(new AoTeclar(w, std::move(f)));
    };
    auto checaAntes = [this](DBEdit *edit, const QString &campo) {
        return [this, edit, campo](const QString &) {
            if (FuncCalc_DM)
                FuncCalc_DM->ChecaCampoObrig(QStringLiteral("FUNCIONARIOS"), campo, QStringLiteral("C"),
                                             edit->valueText());
            return true;
        };
    };
    aoTeclar(DBCTPS, checaAntes(DBCTPS, QStringLiteral("CTPS")));
    aoTeclar(DBSERIE, checaAntes(DBSERIE, QStringLiteral("SERIE")));
    aoTeclar(DBUFCTPS, checaAntes(DBUFCTPS, QStringLiteral("UFCTPS")));
    aoTeclar(DBTITTULO, checaAntes(DBTITTULO, QStringLiteral("TITULO")));
    aoTeclar(DBRG, [checa = checaAntes(DBRG, QStringLiteral("RG"))](const QString &tecla) {
        if (!TeclaNumericaAceita(tecla))
            return false;
        return checa(tecla);
    });
    aoTeclar(DBCPF, [](const QString &tecla) { return TeclaNumericaAceita(tecla); });
    aoTeclar(DBPIS, [](const QString &tecla) { return TeclaNumericaAceita(tecla); });
}

// --- opening ----------------------------------------------------------------------------------

void TFR_Funcionarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        guarded([&] { FormShow(); });
}

void TFR_Funcionarios::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([&] { FormActivate(); });
}

void TFR_Funcionarios::FormActivate()
{
    if (!DMDados)
        return;
    const Sessao &s = sessao();
    for (ClientDataSet *cds : {DMDados->CDS_Horario, DMDados->CDS_TabOco, DMDados->CDS_Empresa, DMDados->CDS_Contrato,
                               DMDados->CDS_Depend})
        abre(cds);
    ClientDataSet &secretarias = *DMDados->CDS_Secretarias;
    if (!secretarias.active()) {
        secretarias.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        secretarias.open();
    }
    ClientDataSet &cargos = *DMDados->CDS_Cargos;
    cargos.close();
    cargos.setCommandText(QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA= :WEMP"));
    cargos.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    cargos.open();
    cargos.setIndexFieldNames(QStringLiteral("NOMECARGO"));
    CDS_Setor->close();
    CDS_Setor->paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    CDS_Setor->open();
    if (DMDados->CDS_Setores->active())
        DMDados->CDS_Setores->setIndexFieldNames(QStringLiteral("NOMESETOR"));
    CDS_FunPesq->close();
    CDS_FunPesq->paramByName(QStringLiteral("WTAB")).setAsInteger(s.NumTabSalarios);
    CDS_FunPesq->paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    CDS_FunPesq->open();
    ClientDataSet &tabRde = *DMDados->CDS_TabRde;
    tabRde.close();
    tabRde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC ORDER BY CODIGO"));
    tabRde.open();
    DS_FuncionariosDataChange();
}

void TFR_Funcionarios::FormShow()
{
    m_shown = true;
    // An opener that disabled the list (the calculation screen, the annual returns)
    // keeps the record on its one employee: the list stays disabled whatever the state.
    m_gradeTravada = !DBGrid1->isEnabled();
    if (!DMDados)
        return;
    const Sessao &s = sessao();
    // When the record is opened from the calculation screen, the bar and the grid are
    // the opener's to set; everything else is the same.
    BtSimp->setVisible(s.CadastroSimplificado == QStringLiteral("S"));
    if (DadosTerc)
        abre(DadosTerc->Lotes_CDS);
    BitBtn28->setVisible(QFileInfo::exists(paths::mapPath(ArquivoImportacao)));
    abre(DMDados->CDS_Carimbo);
    if (DMdados1)
        abre(DMdados1->CDS_CodIbge);
    if (Dados_SIGA)
        abre(Dados_SIGA->CDS_TipoCargos);
    if (FuncCalc_DM) {
        // SIOPE's lists are read again: the SIOPE screen may have added to them.
        for (ClientDataSet *lista : {FuncCalc_DM->SIOPECat_CDS, FuncCalc_DM->SIOPELocal_CDS}) {
            lista->close();
            lista->open();
        }
    }
    GBInfMes->setTitle(TituloInfMes(s.MesAno));
    PrimeiroDia = PrimeiroDiaMes(s.MesAno);
    UltimoDia = UltimoDiaMes(s.MesAno);
    // Every sector of the database selected for printing, as the reports expect.
    DMDados->TOLV.connection().execute(QStringLiteral("update setores set setores.imprim=0"));
    ClientDataSet &setores = *DMDados->CDS_Setores;
    setores.close();
    setores.setCommandText(QStringLiteral("SELECT * FROM SETORES WHERE EMPRESA= :WEMP"));
    setores.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    setores.open();
    if (Dados_SIGA)
        abre(Dados_SIGA->CDS_Orgao);
    ClientDataSet &func = funcionarios();
    LBContagem->setText(RotuloContagem(func.active() ? func.queryRecordCount() : 0));
    PageControl3->setCurrentWidget(TabRemDescRecibo);
    const bool nivel9 = s.NivelUsuario == 9;
    DBDESLIG->setDataReadOnly(!nivel9);
    LCCODAFT->setDataReadOnly(!nivel9);
    GBSigaSiope->setVisible(orgaoPublico());
    abre(DMDados->CDS_Meses);
    if (Listas)
        Listas->Abre();
    DS_FuncionariosDataChange();
}

// --- the current row ------------------------------------------------------------------------

void TFR_Funcionarios::DS_FuncionariosDataChange()
{
    if (!DMDados)
        return;
    ClientDataSet &func = funcionarios();
    const bool ativo = func.active() && func.findField(QStringLiteral("CODIGO"));
    GBInssDescontado->setVisible(ativo && MostraInssJaDescontado(texto("CODOCO")));
    EdCPFNovo->setVisible(inserindo());
    LBInformeCPF->setVisible(inserindo());
    if (m_shown)
        DBGrid1->setEnabled(!editando() && !m_gradeTravada);
    if (!ativo)
        return;
    // The title names the employee shown, never the one shown before.
    if (!inserindo())
        setWindowTitle(PageControl1->currentWidget() == IDENT ? TituloCadastro(texto("NOME"))
                                                              : TituloSelecionado(codigoAtual(), texto("NOME")));
    const QString uf = ItemDaUF(texto("UF"));
    if (!CBUF->hasFocus())
        CBUF->setCurrentIndex(uf.isEmpty() ? -1 : CBUF->findText(uf));
    mostraNiveis();
    mostraFoto();
    mostraSecretaria();
    mostraSituacao();
    if (Listas)
        Listas->DadosMudaram();
    if (ClientDataSet *tb20 = dataSetDe(DM_ESocial, "TB20_CDS")) {
        tb20->close();
        tb20->setCommandText(QStringLiteral("select * FROM TB20_TPLOG WHERE TB20_COD = :COD"));
        tb20->paramByName(QStringLiteral("COD")).setAsString(texto("ES2200_62"));
        tb20->open();
        LBTipoLog->setText(tb20->isEmpty() ? QString()
                                           : TipoLogradouroCurto(tb20->fieldByName(QStringLiteral("TB20_DESC")).asString()));
    }
}

void TFR_Funcionarios::mostraNiveis()
{
    ClientDataSet &cargo = AbreCargoTabela(*DMDados, texto("FUNCAO").trimmed());
    QStringList itens;
    for (int nivel = 1; nivel <= 6; ++nivel)
        itens << LegendaNivel(nivel, cargo.isEmpty() ? Currency() : salarioDoNivel(cargo, nivel));
    for (int i = 0; i < itens.size(); ++i)
        if (QAbstractButton *b = RGNIVSAL->button(i))
            b->setText(itens[i]);
}

void TFR_Funcionarios::mostraFoto()
{
    const QString arquivo = texto("LOCAL_FOTO").trimmed();
    // A value change of another column leaves the picture shown (and a picture that
    // could not be read is reported once for the row, not on every change).
    const QString chave = QString::number(codigoAtual()) + QLatin1Char('|') + arquivo;
    if (chave == m_fotoMostrada)
        return;
    m_fotoMostrada = chave;
    Foto->clear();
    LimpFoto->setVisible(false);
    if (arquivo.isEmpty()) {
        BtFoto->setText(S("Anexar Foto"));
        return;
    }
    BtFoto->setText(S("Ampliar"));
    LimpFoto->setVisible(true);
    QString motivo;
    const QPixmap imagem = carregaImagem(paths::mapPath(arquivo), &motivo);
    if (imagem.isNull())
        throw std::runtime_error(
            QStringLiteral("Não foi possível carregar a imagem %1%2").arg(arquivo, motivo).toStdString());
    Foto->setPixmap(imagem);
}

void TFR_Funcionarios::mostraSecretaria()
{
    const QString setor = texto("SETOR").trimmed();
    if (setor.isEmpty())
        return;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select nomesec from SECRETARIAS where codigo = ? and empresa = ?"),
        {SecretariaDoSetor(setor), sessao().CodEmpresa});
    LBSecretaria->setText(RotuloSecretaria(setor, r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed()));
}

void TFR_Funcionarios::mostraSituacao()
{
    const Field &campo = funcionarios().fieldByName(QStringLiteral("CODAFT"));
    const int codigo = campo.isNull() ? 0 : campo.asInteger();
    QString descricao;
    if (codigo != 0) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select descricao from TABOCO where codigo = ?"), {codigo});
        if (!r.rows.empty())
            descricao = r.rows[0][0].toString().trimmed();
    }
    LBSituacao->setText(RotuloSituacao(codigo, descricao));
}

// --- tabs ---------------------------------------------------------------------------------------

void TFR_Funcionarios::voltaIdentificacao()
{
    m_mudandoAba = true;
    PageControl1->setCurrentWidget(IDENT);
    m_mudandoAba = false;
}

void TFR_Funcionarios::PageControl1Change()
{
    if (!DMDados || !funcionarios().active() || funcionarios().isEmpty())
        return;
    const Sessao &s = sessao();
    QWidget *aba = PageControl1->currentWidget();
    const QString nomeAba = aba ? aba->objectName() : QString();
    const bool publico = orgaoPublico();
    if (nomeAba == AbaOrgaoPublico && !publico) {
        ShowMessage(TextoNaoOrgaoPublico);
        voltaIdentificacao();
        return;
    }
    DMDados->CDS_RdeFix->setFiltered(false);
    if (const QString recusa = RecusaAba(nomeAba, publico, inserindo()); !recusa.isEmpty()) {
        ShowMessage(recusa);
        voltaIdentificacao();
        return;
    }
    for (QWidget *g : std::initializer_list<QWidget *>{GBManutFixos, GBManutDepend, GBManutFerias, RGGestante})
        g->setVisible(true);
    LCCODAFT->setDataReadOnly(s.NivelUsuario != 9);
    RGGestante->setVisible(texto("SEXO") == QStringLiteral("1"));
    if (EscondeManutencaoDesligado(funcionarios().fieldByName(QStringLiteral("CODAFT")).value(), s.NivelUsuario))
        for (QWidget *g :
             std::initializer_list<QWidget *>{GBManutFixos, GBManutDepend, GBManutAtestados, GBManutFerias})
            g->setVisible(false);
    reabreSatelites();
    setWindowTitle(TituloSelecionado(codigoAtual(), texto("NOME")));

    const int codigo = codigoAtual();
    ClientDataSet &rdeFix = *DMDados->CDS_RdeFix;
    if (aba == FIXOS || aba == TCM) {
        rdeFix.close();
        // The item's description (DESCRDE) from the company's catalogue; never written.
        rdeFix.setCommandText(QStringLiteral(
            "SELECT RDEFIXAS.*, TABREMDESC.DESCRICAO AS DESCRDE FROM RDEFIXAS "
            "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEFIXAS.CODRDE AND TABREMDESC.EMPRESA = RDEFIXAS.EMPRESA) "
            "WHERE RDEFIXAS.MATFUN= :WMAT AND RDEFIXAS.EMPRESA= :WEMPRESA ORDER BY RDEFIXAS.CODRDE"));
        rdeFix.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
        rdeFix.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(s.CodEmpresa);
        rdeFix.open();
    }
    if (aba == FIXOS)
        Emprestimos->Recarrega();
    const bool variavel = aba == DADOS && funcionarios().fieldByName(QStringLiteral("TIPO_SALARIO")).asInteger() ==
                                              TipoSalarioVariavel;
    mostraSalarioVariavel(variavel);
    if (aba == FERIAS) {
        ClientDataSet &ferias = *DMDados->CDS_Ferias;
        ferias.close();
        // every receipt of the employee, also after a calculation left the month's alone
        ferias.setCommandText(SqlRecibosFeriasFuncionario());
        ferias.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
        ferias.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(s.CodEmpresa);
        ferias.open();
        ferias.setFiltered(false);
        ferias.last();
    }
    if (aba == TCM)
        reabreListasSiga();
    if (aba == OCORE) {
        SetorMov->Recarrega();
        HistSalario->Recarrega();
        GBAtoSiga->setVisible(false);
        GBAtoSiga->setVisible(publico);
    }
    if (aba == ANUAL || aba == OCORE) {
        ClientDataSet &rescisoes = *DMDados->CDS_Rescisoes;
        rescisoes.close();
        rescisoes.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        rescisoes.open();
        rescisoes.setFilter(QStringLiteral("CODIGO = %1").arg(codigo));
        rescisoes.setFiltered(true);
        ClientDataSet &folGeral = *DMDados->CDS_FolGeral;
        folGeral.close();
        folGeral.setCommandText(
            QStringLiteral("SELECT * FROM FOLGERAL WHERE MATFUN= :WMAT AND EMPRESA= :WEMP order by mesano"));
        folGeral.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
        folGeral.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        folGeral.open();
        folGeral.first();
        if (!folGeral.isEmpty())
            AbreRdeGeral(*DMDados, codigo, folGeral.fieldByName(QStringLiteral("MESANO")).asString());
        if (aba == ANUAL)
            Financeira->Recarrega();
    }
}

void TFR_Funcionarios::reabreSatelites()
{
    const Sessao &s = sessao();
    const int codigo = codigoAtual();
    ClientDataSet &depend = *DMDados->CDS_Depend;
    depend.close();
    depend.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
    depend.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    depend.open();
    ClientDataSet &ocorrencias = *DMDados->CDS_Ocorrencias;
    ocorrencias.close();
    // The occurrence's description (DESC) is joined from its table; it is never written.
    ocorrencias.setCommandText(
        QStringLiteral("SELECT OCORRENCIAS.*, TABOCO.DESCRICAO AS \"DESC\" FROM OCORRENCIAS "
                       "LEFT JOIN TABOCO ON (TABOCO.CODIGO = OCORRENCIAS.CODIGO) "
                       "WHERE OCORRENCIAS.MATFUN= :WFUN AND OCORRENCIAS.EMPRESA= :WEMP"));
    ocorrencias.paramByName(QStringLiteral("WFUN")).setAsInteger(codigo);
    ocorrencias.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    ocorrencias.open();
    ClientDataSet &tabRde = *DMDados->CDS_TabRde;
    abre(&tabRde);
    tabRde.setIndexFieldNames(QStringLiteral("DESCRICAO"));
    DMDados->CDS_TabOco->setFiltered(false);
}

void TFR_Funcionarios::mostraSalarioVariavel(bool variavel)
{
    // The group shows the period valid in the processing month.
    if (variavel && FuncCalc_DM && codigoAtual() > 0)
        FuncCalc_DM->SalarioNoMes(codigoAtual());
    GBSalarioVariavel->setVisible(variavel);
    GBNivel->setVisible(true);
    BTCar->setVisible(!variavel && editando());
}

void TFR_Funcionarios::reabreListasSiga()
{
    if (!Dados_SIGA)
        return;
    const QString secretaria = SecretariaDoSetor(texto("SETOR").trimmed());
    auto reabreDaSecretaria = [&](ClientDataSet &cds, const QString &tabela) {
        for (const QString &codsec : {secretaria, SecretariaSigaPadrao}) {
            cds.close();
            cds.setCommandText(QStringLiteral("select * from %1 where codsec = :CODSEC").arg(tabela));
            cds.paramByName(QStringLiteral("CODSEC")).setAsString(codsec);
            cds.open();
            if (!cds.isEmpty())
                return;
        }
    };
    reabreDaSecretaria(*Dados_SIGA->CDS_Funcao, QStringLiteral("siga_funcao"));
    reabreDaSecretaria(*Dados_SIGA->CDS_Classe, QStringLiteral("siga_classe"));
}

void TFR_Funcionarios::PageControl4Change()
{
    if (!DMDados || !funcionarios().active())
        return;
    const QString funcao = texto("FUNCAO").trimmed();
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select nomecargo from cargossalarios where codigo = ? and tabela = ? and empresa = ?"),
        {funcao, sessao().NumTabSalarios, sessao().CodEmpresa});
    LBCargoAtual->setText(
        RotuloCargoAtual(funcao, r.rows.empty() ? std::nullopt
                                                : std::optional<QString>(r.rows[0][0].toString().trimmed())));
    if (const QString recusa = RecusaSubAbaOcorrencias(inserindo()); !recusa.isEmpty()) {
        ShowMessage(recusa);
        voltaIdentificacao();
    }
}

// --- buttons ------------------------------------------------------------------------------------

void TFR_Funcionarios::BTFecharClick()
{
    if (DMDados) {
        DMDados->CDS_Carimbo->close();
        DMDados->CDS_TabOco->setFiltered(false);
    }
    if (Dados_SIGA)
        for (ClientDataSet *cds : {Dados_SIGA->CDS_Funcao, Dados_SIGA->CDS_TipoCargos, Dados_SIGA->CDS_TipoAto,
                                   Dados_SIGA->CDS_Classe, Dados_SIGA->CDS_Orgao})
            cds->close();
    done(mrCancel);
}

void TFR_Funcionarios::BTCarClick()
{
    if (funcionarios().fieldByName(QStringLiteral("TIPO_SALARIO")).asInteger() == TipoSalarioVariavel) {
        ShowMessage(TextoCargosSalarioVariavel);
        return;
    }
    openScreen(QStringLiteral("TFR_CargosSal"), this);
    CDS_FunPesq->close();
    CDS_FunPesq->paramByName(QStringLiteral("WTAB")).setAsInteger(sessao().NumTabSalarios);
    CDS_FunPesq->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    CDS_FunPesq->open();
}

void TFR_Funcionarios::BTTalSalClick()
{
    openScreen(QStringLiteral("TFR_TabSal"), this);
    // The group shows the period valid in the processing month again.
    if (FuncCalc_DM && codigoAtual() > 0)
        FuncCalc_DM->SalarioNoMes(codigoAtual());
}

void TFR_Funcionarios::BTEsClick()
{
    ClientDataSet &func = funcionarios();
    if (!func.active() || func.isEmpty())
        return;
    const QString cargo = texto("FUNCAO").trimmed();
    const int nivel = func.fieldByName(QStringLiteral("NIVSAL")).asInteger();
    const int codigo = codigoAtual();
    func.edit();
    const Currency salario = DMDados->SalarioNivel(cargo, nivel, true);
    const Currency fixos = SalarioNivelFixos(*DMDados, codigo, 30);
    func.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(salario);
    func.fieldByName(QStringLiteral("FIXOS")).setAsCurrency(fixos);
    func.fieldByName(QStringLiteral("SALTOTAL")).setAsCurrency(salario + fixos);
    func.fieldByName(QStringLiteral("ES2200_156")).setAsCurrency(salario);
    const QString titulo = TituloEsocial(codigo, texto("NOME"));
    openScreen(QStringLiteral("TFR_FuncEsocial"), this, [titulo](QDialog &d) { d.setWindowTitle(titulo); });
}

void TFR_Funcionarios::BTCepClick()
{
    const QString titulo = TituloBuscaCep(LBTipoLog->text(), texto("ENDERECO"), texto("NUMERO"), texto("BAIRRO"),
                                          texto("NOMCID"), texto("UF"));
    // The web page viewer is the shell's.
    runAction(QStringLiteral("TFR_PagWeb"), this,
              {{QStringLiteral("endereco"), QStringLiteral("EnderecoBuscaCep")}, {QStringLiteral("titulo"), titulo}});
}

void TFR_Funcionarios::PesqCidadeClick()
{
    openScreen(QStringLiteral("TFR_PesqCEP"), this, {}, [](QDialog &d, int resultado) {
        if (resultado == mrCancel)
            return;
        const QStringList r = d.property("resultado").toStringList();
        if (r.size() < 3)
            return;
        grava("NUMCEP", r[0]);
        grava("NOMCID", r[1]);
        grava("UF", r[2]);
    });
}

void TFR_Funcionarios::PesqIBGEClick()
{
    if (openScreen(QStringLiteral("TFR_PesqIBGE"), this) == mrCancel || !DMdados1)
        return;
    ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
    if (!ibge.active() || ibge.isEmpty())
        return;
    grava("ES2200_25", ibge.fieldByName(QStringLiteral("CODIGO")).asString());
    grava("UFNAT", ibge.fieldByName(QStringLiteral("UF")).asString());
}

namespace {

// The eSocial picker on one of its tables; on a choice the column takes the code of the
// picked row of that table's dataset.
void escolheTabelaEsocial(QWidget *parent, int tabela, const char *dataSet, const char *campoCodigo,
                          const char *coluna)
{
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), parent, [tabela](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(tabela);
    });
    if (resultado == mrCancel)
        return;
    ClientDataSet *cds = dataSetDe(DM_ESocial, dataSet);
    if (!cds || !cds->active() || cds->isEmpty())
        return;
    grava(coluna, cds->fieldByName(QString::fromLatin1(campoCodigo)).asString());
}


} // namespace

void TFR_Funcionarios::BTLogClick()
{
    escolheTabelaEsocial(this, 15, "TB20_CDS", "TB20_COD", "ES2200_62");
}

void TFR_Funcionarios::Pesq27Click()
{
    escolheTabelaEsocial(this, 2, "TB06_CDS", "TB06_COD", "ES2200_27");
}

void TFR_Funcionarios::Pesq152Click()
{
    escolheTabelaEsocial(this, 0, "TB01_CDS", "TB01CAT_COD", "ES2200_152");
}

void TFR_Funcionarios::LocFunClick()
{
    abrePesqFuncao(this, "TabFuncao", [](QDialog &d) {
        auto *cargos = d.findChild<ClientDataSet *>(QStringLiteral("Cargos_CDS"));
        if (cargos && cargos->active() && !cargos->isEmpty())
            grava("FUNCAO", cargos->fieldByName(QStringLiteral("CODIGO")).asString());
    });
}

void TFR_Funcionarios::LocSetClick()
{
    abrePesqFuncao(this, "TabSetor", [](QDialog &d) {
        auto *setores = d.findChild<ClientDataSet *>(QStringLiteral("Setores_CDS"));
        if (setores && setores->active() && !setores->isEmpty())
            grava("SETOR", setores->fieldByName(QStringLiteral("CODIGO")).asString());
    });
}

void TFR_Funcionarios::LocLoteClick()
{
    abrePesqFuncao(this, "TabLotes", [](QDialog &) {
        ClientDataSet *lotes = DadosTerc ? DadosTerc->Lotes_CDS : nullptr;
        if (lotes && lotes->active() && !lotes->isEmpty())
            grava("LOTE_PAGTO", lotes->fieldByName(QStringLiteral("LOTE")).value());
    });
}

void TFR_Funcionarios::BitBtn30Click()
{
    if (openScreen(QStringLiteral("TFR_PesqRde"), this) == mrCancel)
        return;
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    if (rde.active() && !rde.isEmpty())
        grava("RDE_PLANO", rde.fieldByName(QStringLiteral("CODIGO")).asString());
}

void TFR_Funcionarios::BitBtn33Click()
{
    runAction(S("TFR_VerPDF"), this,
              {{S("documento"), S("C:\\Velmo\\Cadastro Funcionários.pdf")}, {S("descricao"), S("Cadastro de Funcionários")}});
}

void TFR_Funcionarios::BTValeClick()
{
    openScreen(QStringLiteral("TFR_VTransp"), this);
}

void TFR_Funcionarios::BtSimpClick()
{
    // The record steps aside while the re-registration is open and comes back after. It is
    // hidden as a widget: hiding the dialog would end its modal run, closing the record
    // under the re-registration.
    QWidget::setVisible(false);
    openScreen(QStringLiteral("TFR_Recadastro"), parentWidget());
    QWidget::setVisible(true);
    activateWindow();
}

void TFR_Funcionarios::BTCta1Click()
{
    if (DMdados1) {
        // While "CTASAL.TXT" is in the working folder every employee's salary account is
        // first copied into his list (the accounts already there are not added again). The
        // list and the employee at the cursor stay as they are: the accounts shown are his.
        if (DMDados && CopiaContasLigada(m_pastaTrabalho.isEmpty() ? QDir::currentPath() : m_pastaTrabalho)) {
            std::optional<ProgressRun> barra;
            CopiaContasSalario(*DMDados, *DMdados1->CDS_FuncCtaSal, [&](int feitos, int total) {
                if (!barra)
                    barra.emplace(ProgressBar1, total);
                barra->setPosition(feitos);
            });
        }
        AbreContasFuncionario(*DMdados1->CDS_FuncCtaSal, codigoAtual(),
                              int(funcionarios().fieldByName(QStringLiteral("EMP")).asInteger()));
    }
    openScreen(QStringLiteral("TFR_CtaFunc"), this);
}

void TFR_Funcionarios::BTCancFiliacaoClick()
{
    if (editando())
        grava("CNPJSIND", QVariant());
}

// --- leaving fields -----------------------------------------------------------------------------

void TFR_Funcionarios::refoca(QWidget *controle)
{
    if (controle)
        controle->setFocus();
}

void TFR_Funcionarios::CampoObrigatorioExit(QWidget *controle, const QString &campo, const QString &tipo,
                                            const QString &valor)
{
    if (FuncCalc_DM && FuncCalc_DM->ChecaCampoObrig(QStringLiteral("FUNCIONARIOS"), campo, tipo, valor))
        refoca(controle);
}

void TFR_Funcionarios::DBCPFExit()
{
    DBCPF->commit();
    if (const QString erro = ChecaSaidaCPF(texto("CPF")); !erro.isEmpty()) {
        ShowMessage(erro);
        refoca(DBCPF);
    }
}

void TFR_Funcionarios::DBPISExit()
{
    if (const QString erro = ChecaSaidaPIS(DBPIS->valueText(), editando()); !erro.isEmpty()) {
        ShowMessage(erro);
        refoca(DBPIS);
    }
}

void TFR_Funcionarios::LCFUNCAOExit()
{
    if (inserindo()) {
        ClientDataSet &cargo = *DMDados->CDS_Cargos;
        if (cargo.active() && !cargo.isEmpty())
            grava("CBOSEFIP", cargo.fieldByName(QStringLiteral("CBOSEFIP")).value());
    }
    CampoObrigatorioExit(LCFUNCAO, QStringLiteral("FUNCAO"), QStringLiteral("C"), LCFUNCAO->currentText());
}

void TFR_Funcionarios::LCBCOSALExit()
{
    if (ClientDataSet *contas = dataSetDe(DMDados, "CDS_Contas"); contas && contas->active()) {
        contas->setFilter(QStringLiteral("BANCO = '%1'").arg(texto("BCOSAL").trimmed().replace(
            QLatin1Char('\''), QStringLiteral("''"))));
        contas->setFiltered(true);
    }
    CampoObrigatorioExit(LCBCOSAL, QStringLiteral("BCOSAL"), QStringLiteral("C"), LCBCOSAL->currentText());
}

void TFR_Funcionarios::DBADMISSAOExit()
{
    DBADMISSAO->commit();
    DBDATAFGTS->setDataReadOnly(false);
    const QDate admissao = funcionarios().fieldByName(QStringLiteral("ADMISSAO")).asDate();
    if (inserindo() && OpcaoFgtsPelaAdmissao(admissao)) {
        grava("DATAFGTS", admissao);
        DBDATAFGTS->setDataReadOnly(true);
    }
}

void TFR_Funcionarios::DBTEMPOSERExit()
{
    if (!inserindo())
        return;
    if (const auto data = ProximoReajustePelaAdmissao(funcionarios().fieldByName(QStringLiteral("ADMISSAO")).asDate()))
        grava("VENCATS", *data);
}

void TFR_Funcionarios::LCTIPO_SALARIOExit()
{
    const bool variavel =
        funcionarios().fieldByName(QStringLiteral("TIPO_SALARIO")).asInteger() == TipoSalarioVariavel;
    BTCar->setVisible(!variavel && editando());
    if (variavel && FuncCalc_DM && codigoAtual() > 0)
        FuncCalc_DM->SalarioNoMes(codigoAtual());
    GBSalarioVariavel->setVisible(variavel);
}

void TFR_Funcionarios::LCTIPO_CARGOExit()
{
    if (editando() && orgaoPublico() &&
        SigaNumeroFalta(funcionarios().fieldByName(QStringLiteral("TIPO_CARGO")).value())) {
        ShowMessage(TextoSigaTipo);
        refoca(LCTIPO_CARGO);
    }
}

void TFR_Funcionarios::LCTIPO_SIGAExit()
{
    if (editando() && orgaoPublico() &&
        SigaNumeroFalta(funcionarios().fieldByName(QStringLiteral("TIPO_SIGA")).value())) {
        ShowMessage(TextoSigaFuncao);
        refoca(LCTIPO_SIGA);
    }
}

void TFR_Funcionarios::LCSIGA_CLASSEExit()
{
    if (orgaoPublico() && SigaClasseFalta(funcionarios().fieldByName(QStringLiteral("SIGA_CLASSE")).value())) {
        ShowMessage(TextoSigaClasse);
        refoca(LCSIGA_CLASSE);
    }
}

void TFR_Funcionarios::LCES2200_25Exit()
{
    if (!editando() || !DMdados1)
        return;
    ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
    if (!ibge.active() || ibge.isEmpty())
        return;
    grava("UFNAT", ibge.fieldByName(QStringLiteral("UF")).asString());
    grava("ES2200_25", ibge.fieldByName(QStringLiteral("CODIGO")).asString());
}

void TFR_Funcionarios::CBUFExit()
{
    if (!editando() || CBUF->currentIndex() < 0)
        return;
    grava("UF", UFDoItem(CBUF->currentText()));
}

} // namespace zuzaz
