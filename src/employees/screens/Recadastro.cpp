#include "Recadastro.h"

#include "PesquisaComum.h"
#include "PrintRecadI.h"

#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "employees/Recadastro.h"
#include "employees/RegrasFuncionarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QPushButton *botao(QWidget *pai, const char *nome, const char *texto)
{
    auto *b = botaoNomeado(pai, nome, S(texto));
    return b;
}


} // namespace

TFR_Recadastro::TFR_Recadastro(TDMDados &dados, QWidget *parent)
    : QDialog(parent), m_dados(dados)
{
    setObjectName(S("FR_Recadastro"));
    setWindowTitle(S("TOLV - Recadastramento"));
    DataSource *fonte = dados.DS_Funcionarios;
    ClientDataSet &f = *dados.CDS_Funcionarios;
    // A user who only re-registers opens this screen alone: the company's employees
    if (!f.active()) {
        f.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        f.open();
    }

    auto edita = [fonte](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new DBEdit(fonte, QString::fromLatin1(campo), pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    auto data = [fonte](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new DBDateEdit(fonte, QString::fromLatin1(campo), pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };

    EdPesquisa = new QLineEdit(this);
    EdPesquisa->setObjectName(S("EdPesquisa"));
    EdPesquisa->setPlaceholderText(S("CPF ou Parte do Nome"));
    DBGrid1 = new DBGrid(fonte, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Matric"), 60);
    DBGrid1->addColumn(S("NOME"), S("Nome do Servidor"), 300);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    TabCadastro = new QWidget;
    TabCadastro->setObjectName(S("TabCadastro"));
    TabZuzaz = new QWidget;
    TabZuzaz->setObjectName(S("TabZuzaz"));
    PageControl1->addTab(TabCadastro, S("Cadastro"));
    PageControl1->addTab(TabZuzaz, S("Zuzaz Pagamento"));
    GBMeses = new QGroupBox(S("Meses"), TabZuzaz);
    GBMeses->setObjectName(S("GBMeses"));
    (new QVBoxLayout(TabZuzaz))->addWidget(GBMeses);

    auto *grupo = new QGroupBox(S("Dados do Servidor em cadastramento"), TabCadastro);
    EdCPF = edita(grupo, "EdCPF", "CPF");
    EdNome = edita(grupo, "EdNome", "NOME");
    EdNascto = data(grupo, "EdNascto", "DNASCTO");
    EdAdmissao = data(grupo, "EdAdmissao", "ADMISSAO");
    // the company's sectors (CODIGO shown as NOMESETOR) and jobs of its salary table
    auto *setores = new ClientDataSet(S("Setores_CDS"), this);
    setores->setConnection(&dados.TOLV.connection());
    setores->setCommandText(S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = :WEMP ORDER BY NOMESETOR"));
    setores->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    setores->open();
    CBSetor = new DBLookupComboBox(grupo);
    CBSetor->setObjectName(S("CBSetor"));
    CBSetor->setDataSource(fonte);
    CBSetor->setDataField(S("SETOR"));
    CBSetor->setLookup(new DataSource(setores, this), S("CODIGO"), S("NOMESETOR"));
    CBFuncao = new DBLookupComboBox(grupo);
    CBFuncao->setObjectName(S("CBFuncao"));
    CBFuncao->setDataSource(fonte);
    CBFuncao->setDataField(S("FUNCAO"));
    CBFuncao->setLookup(dados.DS_Cargos, S("CODIGO"), S("NOMECARGO"));
    BTLocSetor = botao(grupo, "BTLocSetor", "...");
    BTLocFuncao = botao(grupo, "BTLocFuncao", "...");
    EdRG = edita(grupo, "EdRG", "RG");
    EdOrgEmi = edita(grupo, "EdOrgEmi", "ORGEMI");
    EdDataEmi = data(grupo, "EdDataEmi", "DATAEMI");
    EdTitulo = edita(grupo, "EdTitulo", "TITTULO");
    EdZona = edita(grupo, "EdZona", "ZONA");
    EdSecao = edita(grupo, "EdSecao", "SECCAO");
    EdPIS = edita(grupo, "EdPIS", "PIS");
    EdCTPS = edita(grupo, "EdCTPS", "CTPS");
    EdSerie = edita(grupo, "EdSerie", "SERIE");
    EdEndereco = edita(grupo, "EdEndereco", "ENDERECO");
    EdNumero = edita(grupo, "EdNumero", "NUMERO");
    EdComplemento = edita(grupo, "EdComplemento", "COMPLEMENTO");
    EdBairro = edita(grupo, "EdBairro", "BAIRRO");
    EdCidade = edita(grupo, "EdCidade", "NOMCID");
    CBUF = new QComboBox(grupo);
    CBUF->setObjectName(S("CBUF"));
    CBUF->addItems(ItensUF());
    CBUF->setCurrentIndex(-1);
    EdCEP = edita(grupo, "EdCEP", "NUMCEP");
    EdFone = edita(grupo, "EdFone", "FONE");
    EdCelular = edita(grupo, "EdCelular", "CELULAR");

    auto *g = new QGridLayout(grupo);
    int linha = 0;
    auto poe = [&](int col, const char *rotulo, QWidget *w, int span = 1) {
        g->addWidget(new QLabel(S(rotulo), grupo), linha, col, 1, span);
        g->addWidget(w, linha + 1, col, 1, span);
    };
    poe(0, "CPF", EdCPF);
    poe(1, "Nome", EdNome, 3);
    poe(4, "Dt. Nascto", EdNascto);
    poe(5, "Admissão", EdAdmissao);
    linha += 2;
    auto comBotao = [grupo](QWidget *w, QPushButton *b) {
        auto *c = new QWidget(grupo);
        auto *l = new QHBoxLayout(c);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(w, 1);
        b->setMaximumWidth(28);
        l->addWidget(b);
        return c;
    };
    poe(0, "Setor", comBotao(CBSetor, BTLocSetor), 3);
    poe(3, "Função", comBotao(CBFuncao, BTLocFuncao), 3);
    linha += 2;
    poe(0, "RG", EdRG);
    poe(1, "Emissor", EdOrgEmi);
    poe(2, "Emissão", EdDataEmi);
    poe(3, "Titulo", EdTitulo);
    poe(4, "Zona", EdZona);
    poe(5, "Secção", EdSecao);
    linha += 2;
    poe(0, "PIS/PASEP", EdPIS);
    poe(1, "CTPS", EdCTPS);
    poe(2, "Série", EdSerie);
    linha += 2;
    poe(0, "Logradouro", EdEndereco, 3);
    poe(3, "Numero", EdNumero);
    poe(4, "Complemento", EdComplemento, 2);
    linha += 2;
    poe(0, "Bairro", EdBairro, 2);
    poe(2, "Cidade", EdCidade, 2);
    poe(4, "UF", CBUF);
    poe(5, "CEP", EdCEP);
    linha += 2;
    poe(0, "Fone", EdFone);
    poe(1, "Celular", EdCelular);
    (new QVBoxLayout(TabCadastro))->addWidget(grupo);

    Incluir = botao(this, "Incluir", "Novo");
    Alterar = botao(this, "Alterar", "Alterar");
    Salvar = botao(this, "Salvar", "Salvar");
    Cancela = botao(this, "Cancela", "Cancelar");
    Imprime = botao(this, "Imprime", "Imprimir");
    Fecha = botao(this, "Fecha", "Fechar");
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {Incluir, Alterar, Salvar, Cancela, Imprime, Fecha})
        barra->addWidget(b);
    barra->addStretch();

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("CPF ou Parte do Nome"), this));
    esquerda->addWidget(EdPesquisa);
    esquerda->addWidget(DBGrid1, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 2);
    corpo->addWidget(PageControl1, 5);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(corpo, 1);
    raiz->addLayout(barra);
    resize(1100, 560);

    m_cadastro = new CadastroPadrao(fonte, this);
    m_cadastro->setButton(CadastroPadrao::Novo, Incluir);
    m_cadastro->setButton(CadastroPadrao::Alterar, Alterar);
    m_cadastro->setButton(CadastroPadrao::Salvar, Salvar);
    m_cadastro->setButton(CadastroPadrao::Cancelar, Cancela);
    m_cadastro->showWhileBrowsing(Imprime);
    m_cadastro->showWhileBrowsing(Fecha);
    m_cadastro->enableWhileBrowsing(DBGrid1);
    m_cadastro->enableWhileBrowsing(EdPesquisa);
    m_cadastro->setAfter(CadastroPadrao::Novo, [this] {
        ClientDataSet &f = *m_dados.CDS_Funcionarios;
        PadroesNovoRecadastro(f, m_dados.NovoCod(S("FUNCIONARIOS"), S("CODIGO"), f.fieldByName(S("CODIGO"))),
                              sessao().CodEmpresa);
        PageControl1->setCurrentWidget(TabCadastro);
        EdCPF->setFocus();
    });
    m_cadastro->setBefore(CadastroPadrao::Salvar, [this] {
        gravaUF();
        return ConfirmaSimNao(S("Confirmação Dados"), S("Recadastramento"));
    });
    m_cadastro->updateState();

    connect(EdPesquisa, &QLineEdit::textChanged, this, [this] { guarded([&] { EdPesquisaChange(); }); });
    onExit(EdCPF, [this] { EdCPFExit(); });
    connect(BTLocFuncao, &QPushButton::clicked, this, [this] { guarded([&] { BTLocFuncaoClick(); }); });
    connect(BTLocSetor, &QPushButton::clicked, this, [this] { guarded([&] { BTLocSetorClick(); }); });
    connect(Imprime, &QPushButton::clicked, this, [this] { guarded([&] { ImprimeClick(); }); });
    connect(Fecha, &QPushButton::clicked, this, &QDialog::accept);
    connect(CBUF, &QComboBox::activated, this, [this] { guarded([&] { gravaUF(); }); });
    connect(&f, &ClientDataSet::afterScrolled, this, [this] { mostraUF(); });
    mostraUF();
    setTabOrderByPosition(this);
}

void TFR_Recadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded([&] { FormShow(); });
}

void TFR_Recadastro::FormShow()
{
    ClientDataSet &cargos = *m_dados.CDS_Cargos;
    if (!cargos.active()) {
        cargos.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        cargos.paramByName(S("WTAB")).setAsInteger(sessao().NumTabSalarios);
        cargos.open();
    }
}

// A CPF typed (digits) goes to the employee of that CPF, anything else to the first name
// that begins so.
void TFR_Recadastro::EdPesquisaChange()
{
    const QString t = EdPesquisa->text().trimmed();
    if (t.isEmpty() || m_cadastro->editing())
        return;
    QString digitos;
    for (const QChar c : t)
        if (c.isDigit())
            digitos += c;
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    LocateOptions o;
    o.partialKey = true;
    o.caseInsensitive = true;
    if (!digitos.isEmpty() && digitos.size() == t.size())
        f.locate(S("CPF"), {digitos}, o);
    else
        f.locate(S("NOME"), {t}, o);
}

void TFR_Recadastro::EdCPFExit()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (f.state() != DataSetState::Insert)
        return;
    const ChecagemCpf c = ChecaCpfRecadastro(m_dados.TOLV.connection(), f.fieldByName(S("CPF")).asString());
    if (c.situacao == SituacaoCpf::Aceito)
        return;
    ShowMessage(c.mensagem);
    if (c.situacao == SituacaoCpf::JaCadastrado) {
        m_cadastro->run(CadastroPadrao::Cancelar);
        return;
    }
    // the focus goes back once the message has closed
    QTimer::singleShot(0, EdCPF, [e = EdCPF] { e->setFocus(); });
}

void TFR_Recadastro::BTLocFuncaoClick()
{
    abrePesqFuncao(this, "TabFuncao", [this](QDialog &d) {
        auto *cargos = d.findChild<ClientDataSet *>(S("Cargos_CDS"));
        ClientDataSet &f = *m_dados.CDS_Funcionarios;
        if (cargos && cargos->active() && !cargos->isEmpty() && m_cadastro->editing())
            f.fieldByName(S("FUNCAO")).setValue(cargos->fieldByName(S("CODIGO")).asString());
    });
}

void TFR_Recadastro::BTLocSetorClick()
{
    abrePesqFuncao(this, "TabSetor", [this](QDialog &d) {
        auto *setores = d.findChild<ClientDataSet *>(S("Setores_CDS"));
        ClientDataSet &f = *m_dados.CDS_Funcionarios;
        if (setores && setores->active() && !setores->isEmpty() && m_cadastro->editing())
            f.fieldByName(S("SETOR")).setValue(setores->fieldByName(S("CODIGO")).asString());
    });
}

// The declaration of the employee shown; the list stays as it is.
void TFR_Recadastro::ImprimeClick()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || f.isEmpty())
        return;
    TFR_PrintRecadI form(m_dados.TOLV.connection());
    if (form.abre(int(f.fieldByName(S("EMP")).asInteger()), int(f.fieldByName(S("CODIGO")).asInteger())))
        form.RLReport1->preview();
}

void TFR_Recadastro::mostraUF()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || CBUF->hasFocus())
        return;
    const QString uf = ItemDaUF(f.fieldByName(S("UF")).asString().trimmed());
    CBUF->setCurrentIndex(uf.isEmpty() ? -1 : CBUF->findText(uf));
}

void TFR_Recadastro::gravaUF()
{
    if (!m_cadastro->editing() || CBUF->currentIndex() < 0)
        return;
    m_dados.CDS_Funcionarios->fieldByName(S("UF")).setValue(UFDoItem(CBUF->currentText()));
}

} // namespace zuzaz
