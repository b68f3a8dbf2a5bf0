#include "FuncContratos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ContratoWord.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

namespace {

// What the run fills, as the tab lists it.
const char *const Variaveis[] = {
    "01-Nome = @NOME",      "02-Nacionalidade = @NACI", "03-Estado Civil = @ECIV", "04-Endereço = @ENDERECO",
    "05-Cargo = @CARGO",    "06-CPF = @CPF",            "07-RG = @RG",             "08-CTPS = @CTPS",
    "09-Série = @SERIE",    "10-CEP = @CEP",            "11-Cidade = @CIDADE",     "12-Salário = @SALARIO",
    "13-Contrato = @CONTRATO", "14-Jornada = @JORNADA", "15-Linha 1 = @LINHA1",   "16-Linha 2 = @LINHA2",
    "17-Linha 3 = @LINHA3",
};

db::Connection &conexao()
{
    return DMDados->TOLV.connection();
}

} // namespace

PainelContratos::PainelContratos(DBGrid *funcionarios, QWidget *parent)
    : QWidget(parent)
    , DBGrid12(funcionarios)
{
    setObjectName(S("PainelContratos"));
    Contrato_CDS = new ClientDataSet(S("Contrato_CDS"), this);
    if (DMDados)
        Contrato_CDS->setConnection(&conexao());
    Contrato_CDS->setCommandText(S("select * from CONTRATO"));
    Contrato_CDS->setUpdateTable(S("CONTRATO"));
    Contrato_CDS->setKeyFields(S("CODIGO"));
    // The template as this machine names it (rows keep the system's own path, "C:\VELMO\DOC\...").
    Contrato_CDS->persistentField(S("MODELO")).onGetText = [](const Field &f) {
        const QString modelo = f.asString().trimmed();
        return modelo.isEmpty() ? modelo : paths::localPath(modelo);
    };
    Contrato_DS = new DataSource(Contrato_CDS, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *cima = new QHBoxLayout;
    layout->addLayout(cima);

    auto *textos = new QGroupBox(S("Contratos"), this);
    textos->setObjectName(S("GBContratos"));
    auto *lt = new QVBoxLayout(textos);
    DBGridContratos = new DBGrid(Contrato_DS, textos);
    DBGridContratos->setObjectName(S("DBGridContratos"));
    DBGridContratos->setColumns({{S("NUMERO"), S("Número"), 110},
                                 {S("DESCRICAO"), S("Descrição"), 260},
                                 {S("DATA"), S("Data"), 90},
                                 {S("CIDADE"), S("Local"), 160}});
    DBGridContratos->setMinimumHeight(110);
    lt->addWidget(DBGridContratos);
    auto *f = new QGridLayout;
    auto edit = [&](DBEdit *&e, const char *nome, const QString &campo) {
        e = new DBEdit(Contrato_DS, campo, textos);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    EdData = new DBDateEdit(Contrato_DS, S("DATA"), textos);
    EdData->setObjectName(S("EdData"));
    f->addWidget(new QLabel(S("Número"), textos), 0, 0);
    f->addWidget(edit(EdNumero, "EdNumero", S("NUMERO")), 0, 1);
    f->addWidget(new QLabel(S("Data"), textos), 0, 2);
    f->addWidget(EdData, 0, 3);
    f->addWidget(new QLabel(S("Descrição"), textos), 1, 0);
    f->addWidget(edit(EdDescricao, "EdDescricao", S("DESCRICAO")), 1, 1, 1, 3);
    f->addWidget(new QLabel(S("Local"), textos), 2, 0);
    f->addWidget(edit(EdCidade, "EdCidade", S("CIDADE")), 2, 1, 1, 3);
    f->addWidget(new QLabel(S("Modelo"), textos), 3, 0);
    EdModelo = new QLineEdit(textos);
    EdModelo->setObjectName(S("EdModelo"));
    EdModelo->setReadOnly(true);
    f->addWidget(EdModelo, 3, 1, 1, 3);
    const auto mostraModelo = [this] {
        EdModelo->setText(Contrato_CDS->active() && !Contrato_CDS->isEmpty()
                              ? Contrato_CDS->fieldByName(S("MODELO")).displayText()
                              : QString());
        EdModelo->setCursorPosition(0);
    };
    connect(Contrato_DS, &DataSource::currentRowChanged, this, mostraModelo);
    connect(Contrato_DS, &DataSource::dataChange, this, mostraModelo);
    connect(Contrato_DS, &DataSource::stateChanged, this, mostraModelo);
    f->addWidget(new QLabel(S("Linha 1"), textos), 4, 0);
    f->addWidget(edit(EdLinha1, "EdLinha1", S("LINHA01")), 4, 1, 1, 3);
    f->addWidget(new QLabel(S("Linha 2"), textos), 5, 0);
    f->addWidget(edit(EdLinha2, "EdLinha2", S("LINHA02")), 5, 1, 1, 3);
    f->addWidget(new QLabel(S("Linha 3"), textos), 6, 0);
    f->addWidget(edit(EdLinha3, "EdLinha3", S("LINHA03")), 6, 1, 1, 3);
    lt->addLayout(f);
    BarraContratos = new MaintenanceBar(Contrato_DS, textos);
    BarraContratos->setObjectName(S("BarraContratos"));
    BTGerar = BarraContratos->addButton(S("BTGerar"), S("Gerar"), MaintenanceBar::Shown::WhileBrowsing);
    lt->addWidget(BarraContratos);
    cima->addWidget(textos, 3);

    auto *variaveis = new QGroupBox(S("Variavéis de Substituição"), this);
    variaveis->setObjectName(S("GBVariaveis"));
    auto *lv = new QVBoxLayout(variaveis);
    lv->setSpacing(1);
    for (const char *v : Variaveis)
        lv->addWidget(new QLabel(QString::fromUtf8(v), variaveis));
    lv->addStretch();
    cima->addWidget(variaveis, 1);

    auto *marcas = new QHBoxLayout;
    layout->addLayout(marcas);
    auto *todos = new QGroupBox(S("Marcar"), this);
    auto *l1 = new QVBoxLayout(todos);
    RBMarcarTodos = new QRadioButton(S("Marcar Todos"), todos);
    RBMarcarTodos->setObjectName(S("RBMarcarTodos"));
    RBDesmarcarTodos = new QRadioButton(S("Desmarcar Todos"), todos);
    RBDesmarcarTodos->setObjectName(S("RBDesmarcarTodos"));
    l1->addWidget(RBMarcarTodos);
    l1->addWidget(RBDesmarcarTodos);
    marcas->addWidget(todos);
    auto *codigo = new QGroupBox(S("Por Código"), this);
    auto *l2 = new QHBoxLayout(codigo);
    EdCodDe = new QSpinBox(codigo);
    EdCodDe->setObjectName(S("EdCodDe"));
    EdCodAte = new QSpinBox(codigo);
    EdCodAte->setObjectName(S("EdCodAte"));
    for (QSpinBox *s : {EdCodDe, EdCodAte})
        s->setRange(0, 99999999);
    BTExecCodigo = botaoNomeado(codigo, "BTExecCodigo", S("Executar"));
    l2->addWidget(new QLabel(S("De"), codigo));
    l2->addWidget(EdCodDe);
    l2->addWidget(new QLabel(S("Até"), codigo));
    l2->addWidget(EdCodAte);
    l2->addWidget(BTExecCodigo);
    marcas->addWidget(codigo);
    auto *admissao = new QGroupBox(S("Data Admissão"), this);
    auto *l3 = new QHBoxLayout(admissao);
    EdAdmDe = new QDateEdit(admissao);
    EdAdmDe->setObjectName(S("EdAdmDe"));
    EdAdmAte = new QDateEdit(admissao);
    EdAdmAte->setObjectName(S("EdAdmAte"));
    const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
    for (QDateEdit *d : {EdAdmDe, EdAdmAte}) {
        setupDatePicker(d);
        d->setDate(hoje);
    }
    BTExecAdmissao = botaoNomeado(admissao, "BTExecAdmissao", S("Executar"));
    l3->addWidget(new QLabel(S("De"), admissao));
    l3->addWidget(EdAdmDe);
    l3->addWidget(new QLabel(S("Até"), admissao));
    l3->addWidget(EdAdmAte);
    l3->addWidget(BTExecAdmissao);
    marcas->addWidget(admissao);
    marcas->addStretch();

    CadastroPadrao &c = BarraContratos->cadastro();
    c.enableWhileBrowsing(DBGridContratos);
    c.setBefore(CadastroPadrao::Novo, [this] {
        const QString arquivo = escolheModelo ? escolheModelo() : QString();
        if (arquivo.isEmpty())
            return false;
        if (arquivo.size() > 80) {
            ShowMessage(S("O caminho do modelo tem mais de 80 caracteres e não cabe no cadastro do contrato. "
                          "Mova o arquivo para uma pasta de caminho mais curto e escolha de novo."));
            return false;
        }
        m_modeloEscolhido = arquivo;
        return true;
    });
    c.setAfter(CadastroPadrao::Novo, [this] {
        Contrato_CDS->fieldByName(S("MODELO")).setAsString(m_modeloEscolhido);
        EdNumero->setFocus();
    });
    c.setAfter(CadastroPadrao::Salvar, [this] { Contrato_CDS->refresh(); });
    escolheModelo = [this] {
        return QFileDialog::getOpenFileName(this, S("Modelo do contrato"), pastaContratos(),
                                            S("Documentos do Word (*.docx);;Todos os arquivos (*)"));
    };

    connect(BTGerar, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarClick(); }); });
    connect(RBMarcarTodos, &QRadioButton::clicked, this, [this] { guarded([this] { marcaTodos(true); }); });
    connect(RBDesmarcarTodos, &QRadioButton::clicked, this, [this] { guarded([this] { marcaTodos(false); }); });
    connect(BTExecCodigo, &QPushButton::clicked, this, [this] { guarded([this] { BTExecCodigoClick(); }); });
    connect(BTExecAdmissao, &QPushButton::clicked, this, [this] { guarded([this] { BTExecAdmissaoClick(); }); });
    if (DBGrid12)
        connect(DBGrid12, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid12DblClick(); }); });
}

void PainelContratos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guarded([this] { abre(); });
}

void PainelContratos::abre()
{
    if (!DMDados || Contrato_CDS->state() == DataSetState::Edit || Contrato_CDS->state() == DataSetState::Insert)
        return;
    Contrato_CDS->close();
    Contrato_CDS->open();
}

QString PainelContratos::pastaContratos()
{
    return paths::mapPath(S("C:\\VELMO\\DOC"));
}

QString PainelContratos::modeloContratos()
{
    return paths::mapPath(S("C:\\VELMO\\DOC\\CONTRATO.DOCX"));
}

void PainelContratos::recarregaFuncionarios()
{
    ClientDataSet &f = *DMDados->CDS_Funcionarios;
    if (!f.active())
        return;
    const QVariant atual = f.isEmpty() ? QVariant() : f.fieldByName(S("CODIGO")).value();
    f.refresh();
    if (atual.isValid())
        f.locate(S("CODIGO"), {atual});
}

// The marks and the run write the employees' rows: the record must not hold one half typed.
static void exigeFuncionarioGravado()
{
    const DataSetState s = DMDados->CDS_Funcionarios->state();
    if (s == DataSetState::Edit || s == DataSetState::Insert) {
        ShowMessage(S("Salve ou cancele a alteração do funcionário antes de marcar ou gerar contratos."));
        throw Abort{};
    }
}

void PainelContratos::marcaTodos(bool marcar)
{
    exigeFuncionarioGravado();
    marcaTodosContrato(conexao(), sessao().CodEmpresa, marcar);
    recarregaFuncionarios();
}

void PainelContratos::BTExecCodigoClick()
{
    exigeFuncionarioGravado();
    marcaContratoPorCodigo(conexao(), sessao().CodEmpresa, EdCodDe->value(), EdCodAte->value());
    recarregaFuncionarios();
}

void PainelContratos::BTExecAdmissaoClick()
{
    exigeFuncionarioGravado();
    marcaContratoPorAdmissao(conexao(), sessao().CodEmpresa, EdAdmDe->date(), EdAdmAte->date());
    recarregaFuncionarios();
}

void PainelContratos::DBGrid12DblClick()
{
    ClientDataSet &f = *DMDados->CDS_Funcionarios;
    if (f.isEmpty() || f.state() != DataSetState::Browse)
        return;
    f.edit();
    f.fieldByName(S("IMPRIM")).setAsString(proximaMarcaContrato(f.fieldByName(S("IMPRIM")).asString()));
    f.post();
    f.applyUpdates(0);
}

void PainelContratos::BTGerarClick()
{
    exigeFuncionarioGravado();
    if (Contrato_CDS->isEmpty()) {
        ShowMessage(S("Cadastre o texto do contrato antes de gerar."));
        return;
    }
    TextoContrato c;
    c.numero = Contrato_CDS->fieldByName(S("NUMERO")).asString().trimmed();
    c.cidade = Contrato_CDS->fieldByName(S("CIDADE")).asString().trimmed();
    c.linha1 = Contrato_CDS->fieldByName(S("LINHA01")).asString().trimmed();
    c.linha2 = Contrato_CDS->fieldByName(S("LINHA02")).asString().trimmed();
    c.linha3 = Contrato_CDS->fieldByName(S("LINHA03")).asString().trimmed();
    ResultadoContratos r;
    try {
        r = geraContratos(conexao(), sessao().CodEmpresa, sessao().NumTabSalarios, c, modeloContratos(),
                          pastaContratos());
    } catch (const std::runtime_error &e) {
        recarregaFuncionarios();
        ShowMessage(QString::fromStdString(e.what()));
        return;
    }
    if (r.arquivos.isEmpty()) {
        ShowMessage(S("Nenhum funcionário está marcado para o contrato: marque-os na lista (duplo clique), "
                      "por código ou por admissão e use \"Gerar\" de novo."));
        return;
    }
    recarregaFuncionarios();
    ShowMessage(S("%1 contrato(s) gerado(s) na pasta %2.").arg(r.arquivos.size()).arg(QDir::toNativeSeparators(pastaContratos())));
}

} // namespace zuzaz
