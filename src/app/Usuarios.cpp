#include "Usuarios.h"

#include "DireitosUsuario.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/SenhaUsuario.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const QStringList SimNao{QStringLiteral("Sim"), QStringLiteral("Não")};

QPushButton *novoBotao(QWidget *parent, const QString &nome, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

QLineEdit *campoSenha(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMaxLength(8);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));  // "#"
    e->setFixedWidth(110);
    return e;
}

// Text of the value, cut to the width of the field it goes into.
QString cabeNoCampo(const QString &texto, const Field &campo)
{
    return campo.size() > 0 ? texto.left(campo.size()) : texto;
}

} // namespace

TFR_Usuarios::TFR_Usuarios(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Usuarios"));
    setWindowTitle(QStringLiteral("TOLV - Usuários"));
    DataSource *usuarios = DMDados ? DMDados->DS_Usuarios : nullptr;
    DataSource *acessos = DMdados1 ? DMdados1->DS_NivUsuario : nullptr;

    ItemMenu_CDS = new ClientDataSet(QStringLiteral("ItemMenu_CDS"), this);
    ItemMenu_CDS->setCommandText(QStringLiteral("select * from ITEM_MENU order by ITEMVER"));
    ItemMenu_DS = new DataSource(ItemMenu_CDS, this);
    Modulos_CDS = new ClientDataSet(QStringLiteral("Modulos_CDS"), this);
    Modulos_CDS->setCommandText(
        QStringLiteral("select * from SISTEMA_MODULOS where codusu = :wcod order by item, subitem"));
    Modulos_CDS->setUpdateTable(QStringLiteral("SISTEMA_MODULOS"));
    Modulos_CDS->setKeyFields(QStringLiteral("CODIGO"));
    Modulos_CDS->persistentField(QStringLiteral("LIBERADO")).onGetText = [](const Field &f) {
        return f.asString().trimmed() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    Modulos_DS = new DataSource(Modulos_CDS, this);
    if (DMDados) {
        ItemMenu_CDS->setConnection(&DMDados->TOLV.connection());
        Modulos_CDS->setConnection(&DMDados->TOLV.connection());
    }
    if (DMdados1) {
        ClientDataSet &niv = *DMdados1->CDS_NivUsuario;
        for (const char *nome : {"INCLUIR", "ALTERAR", "EXCLUIR", "IMPRIMIR"})
            niv.persistentField(QString::fromLatin1(nome)).onGetText = [](const Field &f) {
                return f.isNull() ? QString() : f.asInteger() == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
            };
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // --- "Ficha" ---------------------------------------------------------------------
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = new DBGrid(usuarios, TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODUSU"), QStringLiteral("Código"), 55);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 160);
    DBGrid1->addColumn(QStringLiteral("DATNAS"), QStringLiteral("Dt. Nascto"), 85);
    DBGrid1->setMinimumWidth(320);

    auto edit = [&](const char *campo, const char *nome) {
        auto *e = new DBEdit(usuarios, QString::fromLatin1(campo), TabSheet1);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    DBNome = edit("NOME", "DBNome");
    DBEndereco = edit("ENDERECO", "DBEndereco");
    DBFone = edit("FONE", "DBFone");
    DBCelular = edit("CELULAR", "DBCelular");
    DBEmail = edit("EMAIL", "DBEmail");
    DBEmail->setCharCase(DBEdit::CharCase::Lower);
    DBDatNas = new DBDateEdit(usuarios, QStringLiteral("DATNAS"), TabSheet1);
    DBDatNas->setObjectName(QStringLiteral("DBDatNas"));
    DBDataBaixa = new DBDateEdit(usuarios, QStringLiteral("DATABAIXA"), TabSheet1);
    DBDataBaixa->setObjectName(QStringLiteral("DBDataBaixa"));
    for (QLineEdit *e : {static_cast<QLineEdit *>(DBDatNas), static_cast<QLineEdit *>(DBDataBaixa),
                         static_cast<QLineEdit *>(DBFone), static_cast<QLineEdit *>(DBCelular)})
        e->setMaximumWidth(130);

    RGNivel = new DBRadioGroup(usuarios, QStringLiteral("NIVEL"), QStringLiteral(" Nível "), TabSheet1);
    RGNivel->setObjectName(QStringLiteral("RGNivel"));
    RGNivel->setItems({QStringLiteral("Usuário"), QStringLiteral("Chefia"), QStringLiteral("Gestão"),
                       QStringLiteral("Suporte")});
    RGNivel->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("9")});
    RGNivel->setColumns(2);
    RGStatus = new DBRadioGroup(usuarios, QStringLiteral("STATUS"), QStringLiteral("Ativo"), TabSheet1);
    RGStatus->setObjectName(QStringLiteral("RGStatus"));
    RGStatus->setItems(SimNao);
    RGStatus->setValues({QStringLiteral("0"), QStringLiteral("1")});
    RGZuzaz = new DBRadioGroup(usuarios, QStringLiteral("ZUZAZ"), QStringLiteral("Tipo de Acesso "), TabSheet1);
    RGZuzaz->setObjectName(QStringLiteral("RGZuzaz"));
    // "Recadastro": the user who logs in only to the re-registration screen.
    RGZuzaz->setItems({QStringLiteral("Zuzaz"), QStringLiteral("C Cheque"), QStringLiteral("1º Acesso"),
                       QStringLiteral("Recadastro")});
    RGZuzaz->setValues({QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("R")});
    CKCalculos = new DBCheckBox(usuarios, QStringLiteral("CALCULOS"), QStringLiteral("Libera Calculos"), TabSheet1);
    CKCalculos->setObjectName(QStringLiteral("CKCalculos"));

    GBAbas = new QGroupBox(QStringLiteral("Configuração de acesso ao módulo de consultas/Autorizações"), TabSheet1);
    GBAbas->setObjectName(QStringLiteral("GBAbas"));
    const char *const abas[] = {"0 Admissões (Autorizar)", "1 Zuzaz de Pagamento (Autorizar)",
                                "2 Zuzaz de Pagamento (Relatórios)", "3 Zuzaz de Pagamento (Resumos)",
                                "4 Comparativos", "5 Lançamentos Externos"};
    auto *abasLayout = new QGridLayout(GBAbas);
    for (int i = 0; i < 6; ++i) {
        CKAba[i] = new DBCheckBox(usuarios, QStringLiteral("ABA%1").arg(i), QString::fromUtf8(abas[i]), GBAbas);
        CKAba[i]->setObjectName(QStringLiteral("CKAba%1").arg(i));
        abasLayout->addWidget(CKAba[i], i % 3, i / 3);
    }

    GBSenha = new QGroupBox(QStringLiteral("Senha"), TabSheet1);
    GBSenha->setObjectName(QStringLiteral("GBSenha"));
    Edit1 = campoSenha(GBSenha, QStringLiteral("Edit1"));
    Edit2 = campoSenha(GBSenha, QStringLiteral("Edit2"));
    BTAltSenha = novoBotao(GBSenha, QStringLiteral("BTAltSenha"), QStringLiteral("Alterar"));
    BTAltSenha->setVisible(false);
    auto *senhaLayout = new QHBoxLayout(GBSenha);
    senhaLayout->addWidget(new QLabel(QStringLiteral("1a Digitação"), GBSenha));
    senhaLayout->addWidget(Edit1);
    senhaLayout->addSpacing(12);
    senhaLayout->addWidget(new QLabel(QStringLiteral("Conferência"), GBSenha));
    senhaLayout->addWidget(Edit2);
    senhaLayout->addWidget(BTAltSenha);
    senhaLayout->addStretch();

    auto *ficha = new QFormLayout;
    ficha->setLabelAlignment(Qt::AlignRight);
    ficha->addRow(QStringLiteral("Nome"), DBNome);
    ficha->addRow(QStringLiteral("Dt. Nascto"), DBDatNas);
    ficha->addRow(QStringLiteral("Endereço Completo"), DBEndereco);
    auto *fones = new QHBoxLayout;
    fones->addWidget(DBFone);
    fones->addSpacing(12);
    fones->addWidget(new QLabel(QStringLiteral("Celular"), TabSheet1));
    fones->addWidget(DBCelular);
    fones->addStretch();
    ficha->addRow(QStringLiteral("Fone Fixo"), fones);
    ficha->addRow(QStringLiteral("E-mail"), DBEmail);
    auto *baixa = new QHBoxLayout;
    baixa->addWidget(DBDataBaixa);
    baixa->addSpacing(12);
    baixa->addWidget(CKCalculos);
    baixa->addStretch();
    ficha->addRow(QStringLiteral("Dt. Baixa"), baixa);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(RGNivel);
    grupos->addWidget(RGStatus);
    grupos->addWidget(RGZuzaz);
    auto *direita = new QVBoxLayout;
    direita->addLayout(ficha);
    direita->addLayout(grupos);
    direita->addWidget(GBAbas);
    direita->addWidget(GBSenha);
    direita->addStretch();
    auto *fichaLayout = new QHBoxLayout(TabSheet1);
    fichaLayout->addWidget(DBGrid1, 2);
    fichaLayout->addLayout(direita, 3);
    PageControl1->addTab(TabSheet1, QStringLiteral("Ficha"));

    // --- "Acesso as Tabelas" ------------------------------------------------------------
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    LBNomeTab = new QLabel(TabSheet2);
    LBNomeTab->setObjectName(QStringLiteral("LBNomeTab"));
    QFont negrito = LBNomeTab->font();
    negrito.setBold(true);
    LBNomeTab->setFont(negrito);
    DBGrid2 = new DBGrid(acessos, TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("NOMETABELA"), QStringLiteral("Tabela"), 280);
    for (const auto &[campo, titulo] : {std::pair{"INCLUIR", "Inclui"}, std::pair{"ALTERAR", "Altera"},
                                        std::pair{"EXCLUIR", "Exclui"}, std::pair{"IMPRIMIR", "Imprime"}}) {
        DBGridColumn coluna;
        coluna.fieldName = QString::fromLatin1(campo);
        coluna.title = QString::fromLatin1(titulo);
        coluna.width = 80;
        coluna.alignment = Qt::AlignCenter;
        DBGrid2->addColumn(coluna);
    }
    DBGrid2->setColumnSearch(true);
    PanelDireitos = new QWidget(TabSheet2);
    PanelDireitos->setObjectName(QStringLiteral("PanelDireitos"));
    auto radio = [&](const char *campo, const char *caption, const char *nome) {
        auto *r = new DBRadioGroup(acessos, QString::fromLatin1(campo), QString::fromUtf8(caption), PanelDireitos);
        r->setObjectName(QString::fromLatin1(nome));
        r->setItems(SimNao);
        r->setValues({QStringLiteral("0"), QStringLiteral("1")});
        return r;
    };
    RGIncluir = radio("INCLUIR", "Incluir", "RGIncluir");
    RGAlterar = radio("ALTERAR", "Alterar", "RGAlterar");
    RGExcluir = radio("EXCLUIR", "Excluir", "RGExcluir");
    RGImprimir = radio("IMPRIMIR", "Imprimir", "RGImprimir");
    auto *radios = new QVBoxLayout(PanelDireitos);
    radios->setContentsMargins(0, 0, 0, 0);
    for (DBRadioGroup *r : {RGIncluir, RGAlterar, RGExcluir, RGImprimir})
        radios->addWidget(r);
    radios->addStretch();
    BTAltTab = novoBotao(TabSheet2, QStringLiteral("BTAltTab"), QStringLiteral("Alterar"));
    BTSalTab = novoBotao(TabSheet2, QStringLiteral("BTSalTab"), QStringLiteral("Salvar"));
    BTCanTab = novoBotao(TabSheet2, QStringLiteral("BTCanTab"), QStringLiteral("Cancelar"));
    auto *tabBotoes = new QHBoxLayout;
    tabBotoes->addWidget(BTAltTab);
    tabBotoes->addWidget(BTSalTab);
    tabBotoes->addWidget(BTCanTab);
    tabBotoes->addStretch();
    auto *tabCentro = new QHBoxLayout;
    tabCentro->addWidget(DBGrid2, 1);
    tabCentro->addWidget(PanelDireitos);
    auto *tabLayout = new QVBoxLayout(TabSheet2);
    tabLayout->addWidget(LBNomeTab);
    tabLayout->addLayout(tabCentro, 1);
    tabLayout->addLayout(tabBotoes);
    PageControl1->addTab(TabSheet2, QStringLiteral("Acesso as Tabelas"));

    // --- "Acesso aos Menus" -------------------------------------------------------------
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    DBGrid3 = new DBGrid(ItemMenu_DS, TabSheet3);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    DBGrid4 = new DBGrid(Modulos_DS, TabSheet3);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360);
    DBGridColumn liberar;
    liberar.fieldName = QStringLiteral("LIBERADO");
    liberar.title = QStringLiteral("Liberar");
    liberar.width = 80;
    liberar.alignment = Qt::AlignCenter;
    DBGrid4->addColumn(liberar);
    Panel5 = new QLabel(QStringLiteral("Clique duplo no grid acima marcar/desmarcar um"), TabSheet3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAlignment(Qt::AlignCenter);
    Panel5->setFrameShape(QFrame::StyledPanel);
    auto *menuLayout = new QVBoxLayout(TabSheet3);
    menuLayout->addWidget(DBGrid3, 2);
    menuLayout->addWidget(DBGrid4, 3);
    menuLayout->addWidget(Panel5);
    PageControl1->addTab(TabSheet3, QStringLiteral("Acesso aos Menus"));

    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Acessos"));

    // --- buttons -------------------------------------------------------------------------
    BTNovo = novoBotao(this, QStringLiteral("BTNovo"), QStringLiteral("Novo"));
    BTAlterar = novoBotao(this, QStringLiteral("BTAlterar"), QStringLiteral("Alterar"));
    BTSalvar = novoBotao(this, QStringLiteral("BTSalvar"), QStringLiteral("Salvar"));
    BTCancelar = novoBotao(this, QStringLiteral("BTCancelar"), QStringLiteral("Cancelar"));
    BTFunc = novoBotao(this, QStringLiteral("BTFunc"), QStringLiteral("Funcionário"));
    BTSetores = novoBotao(this, QStringLiteral("BTSetores"), QStringLiteral("Setores"));
    BTSetores->setVisible(false);
    BTFechar = novoBotao(this, QStringLiteral("BTFechar"), QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTNovo, BTAlterar, BTSalvar, BTCancelar, BTFunc, BTSetores})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BTFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);
    resize(980, 620);

    m_cadastro = new CadastroPadrao(usuarios, this);
    m_cadastro->setButton(CadastroPadrao::Novo, BTNovo);
    m_cadastro->setButton(CadastroPadrao::Alterar, BTAlterar);
    m_cadastro->setButton(CadastroPadrao::Salvar, BTSalvar);
    m_cadastro->setButton(CadastroPadrao::Cancelar, BTCancelar);
    m_cadastro->showWhileBrowsing(BTFechar);
    m_cadastro->showWhileEditing(BTFunc);
    m_cadastro->enableWhileBrowsing(DBGrid1);
    m_cadastro->setAfter(CadastroPadrao::Novo, [this] { BTNovoDepois(); });
    m_cadastro->setAction(CadastroPadrao::Salvar, [this] { BTSalvarClick(); });
    m_cadastro->setAfter(CadastroPadrao::Cancelar, [this] {
        Edit1->clear();
        Edit2->clear();
    });

    m_cadastroTabelas = new CadastroPadrao(acessos, this);
    m_cadastroTabelas->setButton(CadastroPadrao::Alterar, BTAltTab);
    m_cadastroTabelas->setButton(CadastroPadrao::Salvar, BTSalTab);
    m_cadastroTabelas->setButton(CadastroPadrao::Cancelar, BTCanTab);
    m_cadastroTabelas->showWhileEditing(PanelDireitos);
    m_cadastroTabelas->enableWhileBrowsing(DBGrid2);

    auto clique = [this](QPushButton *b, void (TFR_Usuarios::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    clique(BTFunc, &TFR_Usuarios::BTFuncClick);
    clique(BTAltSenha, &TFR_Usuarios::BTAltSenhaClick);
    clique(BTSetores, &TFR_Usuarios::BTSetoresClick);
    clique(BTFechar, &TFR_Usuarios::BTFecharClick);
    onExit(Edit2, [this] { Edit2Exit(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { guarded([this] { PageControl1Change(); }); });
    connect(ItemMenu_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { DBGrid3Mudou(); }); });
    connect(DBGrid4, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid4DblClick(); }); });
    if (usuarios)
        connect(usuarios->dataSet(), &ClientDataSet::afterScrolled, this,
                [this] { guarded([this] { usuarioMudou(); }); });
}

TFR_Usuarios::~TFR_Usuarios() = default;

void TFR_Usuarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

int TFR_Usuarios::usuarioAtual() const
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    if (!usuarios.active() || usuarios.isEmpty())
        return 0;
    return int(usuarios.fieldByName(QStringLiteral("CODUSU")).asInteger());
}

void TFR_Usuarios::FormShow()
{
    const Sessao &s = sessao();
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    // Opened before any login (first access): only the user the chooser found.
    const int doPrimeiroAcesso = s.CodUsuario == 0 ? usuarioAtual() : 0;
    m_primeiroAcesso = doPrimeiroAcesso > 0;

    BTSetores->setVisible(s.NivelUsuario == 7 || s.NivelUsuario == 9);
    usuarios.close();
    usuarios.setFiltered(false);
    usuarios.open();
    if (m_primeiroAcesso) {
        usuarios.setFilter(QStringLiteral("CODUSU = %1").arg(doPrimeiroAcesso));
        usuarios.setFiltered(true);
        BTNovo->setVisible(false);
        m_cadastro->setButton(CadastroPadrao::Novo, nullptr);
        BTNovo->setVisible(false);
        setPageVisible(PageControl1, TabSheet2, false);
        setPageVisible(PageControl1, TabSheet3, false);
        // Only his password and personal data: level, status, profile and rights are
        // given by a level-9 user.
        for (DBRadioGroup *rg : {RGNivel, RGStatus, RGZuzaz})
            rg->setDataReadOnly(true);
        CKCalculos->setDataReadOnly(true);
        for (DBCheckBox *aba : CKAba)
            aba->setDataReadOnly(true);
        DBDataBaixa->setDataReadOnly(true);
        GBAbas->setEnabled(false);
        BTFunc->setEnabled(false);
    }
    usuarios.first();
    DMdados1->Tabelas_CDS->close();
    DMdados1->Tabelas_CDS->open();
    ItemMenu_CDS->close();
    ItemMenu_CDS->open();
    abreDireitos(usuarioAtual());
    setPageVisible(PageControl1, TabSheet4, false);
    PageControl1->setCurrentWidget(TabSheet1);
    m_cadastro->updateState();
    m_cadastroTabelas->updateState();
    m_aberto = true;
}

void TFR_Usuarios::abreDireitos(int codUsu)
{
    ClientDataSet &acessos = *DMdados1->CDS_NivUsuario;
    acessos.close();
    acessos.setCommandText(
        QStringLiteral("SELECT * FROM USUARIOS_ACESSO WHERE CODUSU= :WCOD order by nometabela"));
    acessos.paramByName(QStringLiteral("WCOD")).setAsInteger(codUsu);
    acessos.open();

    Modulos_CDS->close();
    Modulos_CDS->paramByName(QStringLiteral("wcod")).setAsInteger(codUsu);
    Modulos_CDS->open();
    DBGrid3Mudou();

    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    LBNomeTab->setText(usuarios.active() && !usuarios.isEmpty()
                           ? usuarios.fieldByName(QStringLiteral("NOME")).asString()
                           : QString());
}

void TFR_Usuarios::usuarioMudou()
{
    if (!m_aberto || !DMDados->CDS_Usuarios->active())
        return;
    const int codUsu = usuarioAtual();
    if (codUsu > 0)
        abreDireitos(codUsu);
}

void TFR_Usuarios::BTNovoDepois()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    usuarios.fieldByName(QStringLiteral("NIVEL")).setAsInteger(0);
    usuarios.fieldByName(QStringLiteral("STATUS")).setAsInteger(0);
    usuarios.fieldByName(QStringLiteral("ZUZAZ")).setAsString(QStringLiteral("F"));
    usuarios.fieldByName(QStringLiteral("CALCULOS")).setAsString(QStringLiteral("N"));
    for (int i = 0; i < 10; ++i)
        if (Field *aba = usuarios.findField(QStringLiteral("ABA%1").arg(i)))
            aba->setAsString(QStringLiteral("N"));
    usuarios.fieldByName(QStringLiteral("DATACAD")).setAsDate(QDate::currentDate());
    Edit1->clear();
    Edit2->clear();
    GBSenha->setVisible(true);
    PageControl1->setCurrentWidget(TabSheet1);
    DBNome->setFocus();
}

void TFR_Usuarios::BTSalvarClick()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    const bool inserindo = usuarios.state() == DataSetState::Insert;
    if (inserindo && Edit1->text().length() < 6) {
        ShowMessage(TextoSenhaCurta);
        Edit1->setFocus();
        throw Abort();
    }
    if (usuarios.state() == DataSetState::Browse)
        usuarios.edit();
    if (m_primeiroAcesso && usuarios.state() == DataSetState::Edit) {
        // Whatever reached the protected columns, his own save keeps them as stored.
        for (int i = 0; i < usuarios.fieldCount(); ++i) {
            Field &f = usuarios.field(i);
            if (CampoProtegidoPrimeiroAcesso(f.fieldName()) && f.value() != f.oldValue())
                f.setValue(f.oldValue());
        }
    }
    {
        Field &nivel = usuarios.fieldByName(QStringLiteral("NIVEL"));
        const int anterior = inserindo ? 0 : int(nivel.oldValue().toLongLong());
        if (!NivelPodeSerGravado(int(nivel.asInteger()), anterior, sessao().NivelUsuario)) {
            ShowMessage(TextoNivelAcimaDoSeu);
            RGNivel->setFocus();
            throw Abort();
        }
    }
    if (!Edit1->text().isEmpty())
        DefineSenhaRegistro(usuarios, Edit1->text());
    Field &perfil = usuarios.fieldByName(QStringLiteral("ZUZAZ"));
    const QString novoPerfil = PerfilAoSalvar(perfil.asString(), sessao().NivelUsuario);
    if (novoPerfil != perfil.asString())
        perfil.setAsString(novoPerfil);
    usuarios.post();
    if (usuarios.applyUpdates(0) > 0)
        throw Abort();
    // The code the database gave a new user is read back by the apply.
    const int codUsu = int(usuarios.fieldByName(QStringLiteral("CODUSU")).asInteger());
    usuarios.refresh();
    Edit1->clear();
    Edit2->clear();
    BTAltSenha->setVisible(false);
    if (inserindo)
        FechaMenusNovoUsuario(DMDados->TOLV.connection(), codUsu);

    CompletaSetoresUsuario(DMDados->TOLV.connection(), codUsu, sessao().CodEmpresa);
    completaSetoresDeTodos();
    abreDireitos(usuarioAtual());
}

void TFR_Usuarios::completaSetoresDeTodos()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    const int empresa = sessao().CodEmpresa;
    QList<int> codigos;
    for (int row = 0; row < usuarios.recordCount(); ++row)
        usuarios.withRow(row, [&] { codigos << int(usuarios.fieldByName(QStringLiteral("CODUSU")).asInteger()); });
    for (int codUsu : codigos)
        if (codUsu > 0)
            CompletaSetoresUsuario(DMDados->TOLV.connection(), codUsu, empresa);
}

void TFR_Usuarios::BTSetoresClick()
{
    completaSetoresDeTodos();
}

void TFR_Usuarios::BTFuncClick()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    if (m_primeiroAcesso)
        return;
    if (usuarios.state() != DataSetState::Edit && usuarios.state() != DataSetState::Insert)
        return;
    const int resultado = openScreen(QStringLiteral("TFR_PesquisaFunc"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(1);
    });
    if (resultado == mrCancel)
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active() || func.isEmpty())
        return;
    auto copia = [&](const char *destino, const char *origem) {
        Field &d = usuarios.fieldByName(QString::fromLatin1(destino));
        const Field &o = func.fieldByName(QString::fromLatin1(origem));
        if (d.dataType() == FieldType::String || d.dataType() == FieldType::FixedChar)
            d.setAsString(cabeNoCampo(o.asString().trimmed(), d));
        else
            d.setValue(o.value());
    };
    copia("MATFUN", "CODIGO");
    copia("EMAIL", "EMAIL");
    copia("DATNAS", "DNASCTO");
    usuarios.fieldByName(QStringLiteral("DATACAD")).setAsDate(QDate::currentDate());
    copia("ENDERECO", "ENDERECO");
    copia("FONE", "FONE");
    copia("NOME", "NOME");
    usuarios.fieldByName(QStringLiteral("SETOR")).setAsString(func.fieldByName(QStringLiteral("SETOR")).asString().left(2));
}

void TFR_Usuarios::Edit2Exit()
{
    BTAltSenha->setVisible(false);
    if (Edit1->text() != Edit2->text() && !Edit2->text().isEmpty()) {
        ShowMessage(TextoSegundaSenhaDifere);
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    if (Edit1->text() == Edit2->text())
        BTAltSenha->setVisible(true);
}

void TFR_Usuarios::BTAltSenhaClick()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    if (usuarios.isEmpty() && usuarios.state() != DataSetState::Insert)
        return;
    if (usuarios.state() == DataSetState::Browse)
        usuarios.edit();
    m_cadastro->click(CadastroPadrao::Salvar);
}

void TFR_Usuarios::BTFecharClick()
{
    ClientDataSet &usuarios = *DMDados->CDS_Usuarios;
    usuarios.setFiltered(false);
    usuarios.close();
    DMdados1->CDS_NivUsuario->close();
    DMdados1->Tabelas_CDS->close();
    done(mrCancel);
}

void TFR_Usuarios::PageControl1Change()
{
    if (!m_aberto)
        return;
    if (PageControl1->currentWidget() == TabSheet2)
        TabSheet2Show();
    else if (PageControl1->currentWidget() == TabSheet3)
        TabSheet3Show();
}

void TFR_Usuarios::TabSheet2Show()
{
    const int codUsu = usuarioAtual();
    ClientDataSet &acessos = *DMdados1->CDS_NivUsuario;
    if (codUsu <= 0 || !acessos.active() || !acessos.isEmpty())
        return;
    if (CompletaAcessoTabelas(DMDados->TOLV.connection(), codUsu) > 0)
        abreDireitos(codUsu);
}

void TFR_Usuarios::TabSheet3Show()
{
    const int codUsu = usuarioAtual();
    if (codUsu <= 0 || !Modulos_CDS->active())
        return;
    // The entries he has no row for yet (all of them on the first visit; after his
    // creation all but the ones closed for a new user) are copied denied.
    if (CopiaMenusDoUsuario1(DMDados->TOLV.connection(), codUsu) > 0) {
        Modulos_CDS->close();
        Modulos_CDS->open();
        DBGrid3Mudou();
    }
}

void TFR_Usuarios::DBGrid3Mudou()
{
    if (!Modulos_CDS->active())
        return;
    if (!ItemMenu_CDS->active() || ItemMenu_CDS->isEmpty()) {
        Modulos_CDS->setFiltered(false);
        return;
    }
    Modulos_CDS->setFilter(
        QStringLiteral("ITEM = %1").arg(ItemMenu_CDS->fieldByName(QStringLiteral("ITEMVER")).asInteger()));
    Modulos_CDS->setFiltered(true);
}

void TFR_Usuarios::DBGrid4DblClick()
{
    if (!Modulos_CDS->active() || Modulos_CDS->isEmpty())
        return;
    Field &liberado = Modulos_CDS->fieldByName(QStringLiteral("LIBERADO"));
    Modulos_CDS->edit();
    liberado.setAsString(AlternaLiberado(liberado.asString()));
    Modulos_CDS->post();
    Modulos_CDS->applyUpdates(0);
}

} // namespace zuzaz
