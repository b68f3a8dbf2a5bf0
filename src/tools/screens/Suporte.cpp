#include "Suporte.h"

#include "PrintSuporte.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/Suporte.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

std::function<QString(QWidget *)> TFR_Suporte::escolheArquivo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, S("Anexar Arquivo"), QString(),
                                        S("Arquivos (*.pdf *.jpg *.dmp);;Todos os arquivos (*)"));
};

std::function<int(QWidget *)> TFR_Suporte::escolheFuncionario = [](QWidget *parent) -> int {
    if (!DMDados)
        return 0;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    const int resultado = openScreen(S("TFR_PesquisaFunc"), parent, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(S("RadioGroup1")))
            filtro->setItemIndex(1);  // "Ativos"
    });
    if (resultado == mrCancel || !func.active() || func.isEmpty())
        return 0;
    return func.fieldByName(S("CODIGO")).asInteger();
};

namespace {

bool emEdicao(const ClientDataSet *c)
{
    return c->active() && (c->state() == DataSetState::Insert || c->state() == DataSetState::Edit);
}

QPushButton *botao(QWidget *pai, const char *nome, const char *texto)
{
    return botaoNomeado(pai, nome, QString::fromUtf8(texto));
}

DBEdit *somenteLeitura(DataSource *ds, const char *campo, QWidget *pai, const char *nome)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(campo), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataReadOnly(true);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFR_Suporte::TFR_Suporte(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Suporte"));
    setWindowTitle(S("TOLV - Modulo de Suporte ao Cliente"));

    Chamados_CDS = new ClientDataSet(S("Chamados_CDS"), this);
    Chamados_CDS->setConnection(m_conexao);
    Chamados_CDS->setUpdateTable(S("CHAMADOS"));
    Chamados_CDS->setKeyFields(S("ID_CHAMADO"));
    Chamados_CDS->setUpdateMode(UpdateMode::WhereChanged);
    Chamados_CDS->persistentField(S("STATUS")).onGetText = [](const Field &f) {
        return TextoSituacaoChamado(f.asString());
    };
    ChamadosDet_CDS = new ClientDataSet(S("ChamadosDet_CDS"), this);
    ChamadosDet_CDS->setConnection(m_conexao);
    ChamadosDet_CDS->setCommandText(ConsultaDetalhesChamado);
    ChamadosDet_CDS->setUpdateTable(S("CHAMADOS_DET"));
    ChamadosDet_CDS->setKeyFields(S("ID_DETALHE"));
    ChamadosDet_CDS->setMasterSource(Chamados_CDS, S("ID_CHAMADO"), S("WID"));
    Assuntos_CDS = new ClientDataSet(S("Assuntos_CDS"), this);
    Assuntos_CDS->setConnection(m_conexao);
    Assuntos_CDS->setCommandText(ConsultaAssuntos);
    DS_Chamados = new DataSource(Chamados_CDS, this);
    DS_ChamadosDet = new DataSource(ChamadosDet_CDS, this);
    DS_Assuntos = new DataSource(Assuntos_CDS, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    TabChamados = new QWidget;
    TabChamados->setObjectName(S("TabChamados"));
    TabAssuntos = new QWidget;
    TabAssuntos->setObjectName(S("TabAssuntos"));
    PageControl1->addTab(TabChamados, S("Chamados"));
    PageControl1->addTab(TabAssuntos, S("Assuntos"));

    // --- "Chamados" ---
    DBGrid1 = new DBGrid(DS_Chamados, TabChamados);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("MATFUN"), S("Mat"), 60);
    DBGrid1->addColumn(S("ID_CHAMADO"), S("id"), 60);
    DBGrid1->addColumn(S("DATA_INI"), S("Data"), 90);
    DBGrid1->addColumn(S("HORA_INI"), S("Hora"), 70);
    DBGrid1->addColumn(S("STATUS"), S("Situação"), 80);
    DBGrid1->addColumn(S("NOMEUSU"), S("Usuário"), 150);
    DBGrid1->setReadOnly(true);

    PanelChamado = new QGroupBox(S("Chamado"), TabChamados);
    PanelChamado->setObjectName(S("PanelChamado"));
    EdFuncionario = somenteLeitura(DS_Chamados, "NOMEFUNC", PanelChamado, "EdFuncionario");
    BTLocFun = botao(PanelChamado, "BTLocFun", "Funcionário");
    EdAssunto = somenteLeitura(DS_Chamados, "ASSUNTO", PanelChamado, "EdAssunto");
    EdUsuario = somenteLeitura(DS_Chamados, "NOMEUSU", PanelChamado, "EdUsuario");
    DBEdit2 = new DBDateEdit(DS_Chamados, S("DATA_LIMITE"), PanelChamado);
    DBEdit2->setObjectName(S("DBEdit2"));
    RGUrgencia = new DBRadioGroup(DS_Chamados, S("URGENCIA"), S("Urgência"), PanelChamado);
    RGUrgencia->setObjectName(S("RGUrgencia"));
    RGUrgencia->setItems({S("Baixo"), S("Médio"), S("Alto")});
    RGUrgencia->setValues({S("B"), S("M"), S("A")});
    RGUrgencia->setColumns(3);
    auto *func = new QHBoxLayout;
    func->addWidget(EdFuncionario, 1);
    func->addWidget(BTLocFun);
    auto *fc = new QFormLayout;
    fc->addRow(S("Funcionário (Referenciar ?)"), func);
    fc->addRow(S("Assunto"), EdAssunto);
    fc->addRow(S("Usuário"), EdUsuario);
    fc->addRow(S("Dt Limite para execusão"), DBEdit2);
    auto *lc = new QVBoxLayout(PanelChamado);
    lc->addLayout(fc);
    lc->addWidget(RGUrgencia);

    BTNov = botao(TabChamados, "BTNov", "Nova");
    BtExc = botao(TabChamados, "BtExc", "Exclui");
    BTSal = botao(TabChamados, "BTSal", "Salva");
    BTCan = botao(TabChamados, "BTCan", "Cancela");
    BitBtn11 = botao(TabChamados, "BitBtn11", "Imprimir");
    auto *botoesChamado = new QHBoxLayout;
    for (QPushButton *b : {BTNov, BtExc, BTSal, BTCan, BitBtn11})
        botoesChamado->addWidget(b);
    botoesChamado->addStretch();

    RGSituacao = new DBRadioGroup(S("Filtro Situação"), TabChamados);
    RGSituacao->setObjectName(S("RGSituacao"));
    RGSituacao->setItems({S("Todos"), S("Abertos"), S("Fechados")});
    RGSituacao->setColumns(3);
    RGSituacao->setItemIndex(1);
    CBUsuario = new QComboBox(TabChamados);
    CBUsuario->setObjectName(S("CBUsuario"));
    CBUsuario->setMinimumWidth(180);
    LbUsuario = new QLabel(S("Filtrar Usuário"), TabChamados);
    BitBtn1 = botao(TabChamados, "BitBtn1", "Filtrar");
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(RGSituacao);
    filtro->addWidget(LbUsuario);
    filtro->addWidget(CBUsuario);
    filtro->addWidget(BitBtn1);
    filtro->addStretch();

    auto *direita = new QVBoxLayout;
    direita->addWidget(PanelChamado);
    direita->addLayout(botoesChamado);
    direita->addLayout(filtro);
    direita->addStretch();
    auto *topo = new QHBoxLayout;
    topo->addWidget(DBGrid1, 1);
    topo->addLayout(direita, 1);

    auto *acompanhamentos = new QGroupBox(S("Acompanhamentos"), TabChamados);
    acompanhamentos->setObjectName(S("PanelDetalhes"));
    DBGrid2 = new DBGrid(DS_ChamadosDet, acompanhamentos);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("DATA"), S("Data"), 90);
    DBGrid2->addColumn(S("HORA"), S("Hora"), 70);
    DBGrid2->addColumn(S("NOMEUSU"), S("Usuário"), 150);
    DBGrid2->setReadOnly(true);
    DBMemo1 = new DBMemo(DS_ChamadosDet, S("DETALHE"), acompanhamentos);
    DBMemo1->setObjectName(S("DBMemo1"));
    RGFechar = new DBRadioGroup(S("Fechar ?"), acompanhamentos);
    RGFechar->setObjectName(S("RGFechar"));
    RGFechar->setItems({S("Sim"), S("Não")});
    RGFechar->setColumns(2);
    NovD = botao(acompanhamentos, "NovD", "Nova");
    ExcD = botao(acompanhamentos, "ExcD", "Excluir");
    SalD = botao(acompanhamentos, "SalD", "Salvar");
    CanD = botao(acompanhamentos, "CanD", "Cancelar");
    BTAnexa = botao(acompanhamentos, "BTAnexa", "Anexar Aquivo ");
    BTVer = botao(acompanhamentos, "BTVer", "Ver Arq.");
    auto *botoesDet = new QVBoxLayout;
    botoesDet->addWidget(RGFechar);
    for (QPushButton *b : {NovD, ExcD, SalD, CanD, BTAnexa, BTVer})
        botoesDet->addWidget(b);
    botoesDet->addStretch();
    auto *ld = new QHBoxLayout(acompanhamentos);
    ld->addWidget(DBGrid2, 2);
    ld->addWidget(DBMemo1, 3);
    ld->addLayout(botoesDet);

    auto *lChamados = new QVBoxLayout(TabChamados);
    lChamados->addLayout(topo, 1);
    lChamados->addWidget(acompanhamentos, 1);

    // --- "Assuntos" ---
    auto *ident = new QGroupBox(S("Identificação do Chamado"), TabAssuntos);
    Edit1 = new QLineEdit(ident);
    Edit1->setObjectName(S("Edit1"));
    Edit1->setMaxLength(60);
    DBGrid3 = new DBGrid(DS_Assuntos, ident);
    DBGrid3->setObjectName(S("DBGrid3"));
    DBGrid3->addColumn(S("DESCRICAO"), S("Assunto"), 480);
    DBGrid3->setReadOnly(true);
    auto *instrucao = new QLabel(
        S("Digite as iniciais do tipo de chamado. Se o assunto estiver na lista, escolha-o e clique em "
          "\"Selecionar\"; caso contrário, clique em \"Novo\" para incluí-lo."),
        ident);
    instrucao->setWordWrap(true);
    NovAss = botao(ident, "NovAss", "Novo");
    BTSel = botao(ident, "BTSel", "Selecionar");
    BTFec = botao(ident, "BTFec", "Voltar");
    auto *bAss = new QHBoxLayout;
    for (QPushButton *b : {NovAss, BTSel, BTFec})
        bAss->addWidget(b);
    bAss->addStretch();
    auto *li = new QVBoxLayout(ident);
    li->addWidget(Edit1);
    li->addWidget(DBGrid3, 1);
    li->addWidget(instrucao);
    li->addLayout(bAss);
    auto *lAssuntos = new QVBoxLayout(TabAssuntos);
    lAssuntos->addWidget(ident);

    BitBtn10 = botao(this, "BitBtn10", "Fechar");
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn10);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(1300, 700);

    auto liga = [this](QPushButton *b, void (TFR_Suporte::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BTNov, &TFR_Suporte::BTNovClick);
    liga(BtExc, &TFR_Suporte::BtExcClick);
    liga(BTSal, &TFR_Suporte::BTSalClick);
    liga(BTCan, &TFR_Suporte::BTCanClick);
    liga(BitBtn11, &TFR_Suporte::BitBtn11Click);
    liga(BitBtn1, &TFR_Suporte::BitBtn1Click);
    liga(BTLocFun, &TFR_Suporte::BTLocFunClick);
    liga(NovD, &TFR_Suporte::NovDClick);
    liga(ExcD, &TFR_Suporte::ExcDClick);
    liga(SalD, &TFR_Suporte::SalDClick);
    liga(CanD, &TFR_Suporte::CanDClick);
    liga(BTAnexa, &TFR_Suporte::BTAnexaClick);
    liga(BTVer, &TFR_Suporte::BTVerClick);
    liga(NovAss, &TFR_Suporte::NovAssClick);
    liga(BTSel, &TFR_Suporte::BTSelClick);
    liga(BTFec, &TFR_Suporte::BTFecClick);
    liga(BitBtn10, &TFR_Suporte::BitBtn10Click);
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        // What is typed turns into capitals.
        const int pos = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(pos);
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit1Change(); }); });
    connect(DBGrid3, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { BTSelClick(); }); });
    onExit(DBEdit2, [this] { DBEdit2Exit(); });
    for (ClientDataSet *c : {Chamados_CDS, ChamadosDet_CDS}) {
        connect(c, &ClientDataSet::stateChanged, this, [this] { mostraBotoes(); });
        connect(c, &ClientDataSet::afterScrolled, this, [this] { mostraBotoes(); });
    }
    mostraBotoes();
}

TFR_Suporte::~TFR_Suporte() = default;

void TFR_Suporte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_Suporte::abreChamados(int nivel, int usuarioLogado, int usuarioEscolhido, int situacao)
{
    const FiltroChamados f =
        FiltroChamadosVisiveis(nivel, usuarioLogado, usuarioEscolhido > 0 ? std::optional<int>(usuarioEscolhido)
                                                                          : std::nullopt,
                               SituacaoChamados(qBound(0, situacao, 2)));
    Chamados_CDS->close();
    Chamados_CDS->setCommandText(ConsultaChamados(f.condicao));
    Chamados_CDS->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    for (auto it = f.parametros.cbegin(); it != f.parametros.cend(); ++it)
        Chamados_CDS->paramByName(it.key()).setValue(it.value());
    Chamados_CDS->open();
    if (!ChamadosDet_CDS->active())
        ChamadosDet_CDS->open();
    mostraBotoes();
}

void TFR_Suporte::FormShow()
{
    const Sessao &s = sessao();
    const bool suporte = s.NivelUsuario == NivelSuporte;
    LbUsuario->setVisible(suporte);
    CBUsuario->setVisible(suporte);
    CBUsuario->clear();
    CBUsuario->addItem(QString(), 0);
    if (suporte && m_conexao) {
        const db::QueryResult r = m_conexao->execute(S("SELECT CODUSU, NOME FROM USUARIOS ORDER BY NOME"));
        for (const auto &l : r.rows)
            CBUsuario->addItem(l[1].toString().trimmed(), l[0].toInt());
    }
    RGSituacao->setItemIndex(1);
    abreChamados(s.NivelUsuario, s.CodUsuario, 0, int(SituacaoChamados::Abertos));
    Assuntos_CDS->close();
    Assuntos_CDS->setCommandText(ConsultaAssuntos);
    Assuntos_CDS->open();
    PageControl1->setCurrentWidget(TabChamados);
}

bool TFR_Suporte::recusaDoChamadoAtual(bool exclusao)
{
    const int id = Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger();
    const QString status = Chamados_CDS->fieldByName(S("STATUS")).asString();
    const int dono = Chamados_CDS->fieldByName(S("ID_USUARIO")).asInteger();
    const Sessao &s = sessao();
    const QString recusa = exclusao ? RecusaExclusaoChamado(id, status, dono, s.NivelUsuario, s.CodUsuario)
                                    : RecusaNovoDetalhe(id, status, dono, s.NivelUsuario, s.CodUsuario);
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    return !recusa.isEmpty();
}

QString TFR_Suporte::nomeUsuarioLogado() const
{
    if (!m_conexao)
        return {};
    const db::QueryResult u = m_conexao->execute(S("SELECT NOME FROM USUARIOS WHERE CODUSU = ?"), {sessao().CodUsuario});
    return u.rows.empty() ? QString() : u.rows[0][0].toString().trimmed();
}

bool TFR_Suporte::chamadoAberto() const
{
    return Chamados_CDS->active() && !Chamados_CDS->isEmpty() &&
           Chamados_CDS->fieldByName(S("STATUS")).asString().trimmed() != StatusFechado;
}

void TFR_Suporte::mostraBotoes()
{
    const bool chamadoEditando = emEdicao(Chamados_CDS);
    const bool detalheEditando = emEdicao(ChamadosDet_CDS);
    const bool temChamado = Chamados_CDS->active() && !Chamados_CDS->isEmpty() && !chamadoEditando;
    const bool aberto = chamadoAberto() || chamadoEditando;
    const bool semAnexo = !ChamadosDet_CDS->active() || ChamadosDet_CDS->isEmpty() ||
                          ChamadosDet_CDS->fieldByName(S("PASTA_ARQUIVO")).asString().trimmed().isEmpty();

    BTNov->setVisible(!chamadoEditando && !detalheEditando);
    BtExc->setVisible(!chamadoEditando && !detalheEditando && aberto);
    BTSal->setVisible(chamadoEditando);
    BTCan->setVisible(chamadoEditando);
    BTLocFun->setVisible(chamadoEditando);
    BitBtn11->setVisible(!chamadoEditando && !detalheEditando);
    PanelChamado->setVisible(!detalheEditando);
    DBEdit2->setEnabled(chamadoEditando);

    // A ticket being entered takes its follow-ups once saved; a closed one takes none.
    const bool detalhes = !chamadoEditando && temChamado && aberto;
    NovD->setVisible(detalhes && !detalheEditando);
    ExcD->setVisible(detalhes && !detalheEditando);
    SalD->setVisible(detalhes && detalheEditando);
    CanD->setVisible(detalhes && detalheEditando);
    RGFechar->setVisible(detalhes && detalheEditando);
    BTAnexa->setVisible(detalhes && detalheEditando && semAnexo);
    BTVer->setVisible(!chamadoEditando && !detalheEditando && !semAnexo);
}

void TFR_Suporte::BTNovClick()
{
    const QDateTime agora = QDateTime::currentDateTime();
    Chamados_CDS->append();
    Chamados_CDS->fieldByName(S("DATA_INI")).setValue(agora.date());
    Chamados_CDS->fieldByName(S("HORA_INI")).setValue(agora.time());
    Chamados_CDS->fieldByName(S("ID_USUARIO")).setAsInteger(sessao().CodUsuario);
    Chamados_CDS->fieldByName(S("STATUS")).setAsString(StatusAberto);
    Chamados_CDS->fieldByName(S("DATA_LIMITE")).setValue(DataLimitePadrao(agora.date()));
    Chamados_CDS->fieldByName(S("HORA_LIMITE")).setValue(agora.time());
    Chamados_CDS->fieldByName(S("NOMEUSU")).setAsString(nomeUsuarioLogado());
    Edit1->clear();
    PageControl1->setCurrentWidget(TabAssuntos);
    Edit1->setFocus();
}

void TFR_Suporte::Edit1Change()
{
    // The typed text is bound as a prefix: a quote in it is searched for, never run.
    Assuntos_CDS->close();
    if (Edit1->text().isEmpty()) {
        Assuntos_CDS->setCommandText(ConsultaAssuntos);
    } else {
        Assuntos_CDS->setCommandText(ConsultaAssuntosPorInicio);
        Assuntos_CDS->paramByName(S("WTEXTO")).setValue(PadraoAssunto(Edit1->text()));
    }
    Assuntos_CDS->open();
}

void TFR_Suporte::selecionaAssunto()
{
    if (emEdicao(Chamados_CDS) && Assuntos_CDS->active() && !Assuntos_CDS->isEmpty()) {
        Chamados_CDS->fieldByName(S("ID_ASSUNTO")).setAsInteger(Assuntos_CDS->fieldByName(S("ID_ASSUNTO")).asInteger());
        Chamados_CDS->fieldByName(S("ASSUNTO")).setAsString(Assuntos_CDS->fieldByName(S("DESCRICAO")).asString().trimmed());
    }
    Edit1->blockSignals(true);
    Edit1->clear();
    Edit1->blockSignals(false);
    Assuntos_CDS->close();
    Assuntos_CDS->setCommandText(ConsultaAssuntos);
    Assuntos_CDS->open();
    PageControl1->setCurrentWidget(TabChamados);
}

void TFR_Suporte::BTSelClick()
{
    if (!Assuntos_CDS->active() || Assuntos_CDS->isEmpty()) {
        ShowMessage(S("Nenhum assunto listado: digite o assunto e clique em \"Novo\"."));
        return;
    }
    selecionaAssunto();
}

void TFR_Suporte::NovAssClick()
{
    const QString texto = Edit1->text().trimmed().toUpper();
    if (texto.isEmpty()) {
        ShowMessage(S("Digite a descrição do assunto."));
        Edit1->setFocus();
        return;
    }
    if (!prompter().confirm(S("Confirma inclusão de assunto"), S("Assunto")))
        return;
    const int id = IncluiAssunto(*m_conexao, texto);
    Assuntos_CDS->close();
    Assuntos_CDS->setCommandText(ConsultaAssuntos);
    Assuntos_CDS->open();
    Assuntos_CDS->locate(S("ID_ASSUNTO"), {id});
    selecionaAssunto();
}

void TFR_Suporte::BTFecClick()
{
    PageControl1->setCurrentWidget(TabChamados);
}

void TFR_Suporte::BTLocFunClick()
{
    if (!emEdicao(Chamados_CDS))
        return;
    const int codigo = escolheFuncionario ? escolheFuncionario(this) : 0;
    if (codigo <= 0)
        return;
    Chamados_CDS->fieldByName(S("MATFUN")).setAsInteger(codigo);
    if (m_conexao) {
        const db::QueryResult f = m_conexao->execute(S("SELECT NOME FROM FUNCIONARIOS WHERE EMP = ? AND CODIGO = ?"),
                                                     {sessao().CodEmpresa, codigo});
        Chamados_CDS->fieldByName(S("NOMEFUNC")).setAsString(f.rows.empty() ? QString()
                                                                            : f.rows[0][0].toString().trimmed());
    }
}

void TFR_Suporte::DBEdit2Exit()
{
    if (Chamados_CDS->state() != DataSetState::Insert)
        return;
    DBEdit2->commit();
    const QString recusa = RecusaDataLimite(Chamados_CDS->fieldByName(S("DATA_INI")).asDateTime().date(),
                                            Chamados_CDS->fieldByName(S("DATA_LIMITE")).asDateTime().date());
    if (recusa.isEmpty())
        return;
    ShowMessage(recusa);
    Chamados_CDS->fieldByName(S("DATA_LIMITE")).setValue(DataLimitePadrao(QDate::currentDate()));
    DBEdit2->setFocus();
}

void TFR_Suporte::BTSalClick()
{
    if (!emEdicao(Chamados_CDS))
        return;
    DBEdit2->commit();
    QString recusa = RecusaUrgencia(Chamados_CDS->fieldByName(S("URGENCIA")).asString());
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        RGUrgencia->setFocus();
        return;
    }
    // Checked again here: the save may come without leaving the due date.
    recusa = RecusaDataLimite(Chamados_CDS->fieldByName(S("DATA_INI")).asDateTime().date(),
                              Chamados_CDS->fieldByName(S("DATA_LIMITE")).asDateTime().date());
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        Chamados_CDS->fieldByName(S("DATA_LIMITE")).setValue(DataLimitePadrao(QDate::currentDate()));
        DBEdit2->setFocus();
        return;
    }
    Chamados_CDS->post();
    Chamados_CDS->applyUpdates(0);
    const int id = Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger();
    Chamados_CDS->refresh();
    if (!Chamados_CDS->locate(S("ID_CHAMADO"), {id})) {
        // The list's filter hides the new ticket (closed ones, another user's): show the
        // user's open tickets, where it is, so its first follow-up goes to it.
        RGSituacao->setItemIndex(int(SituacaoChamados::Abertos));
        CBUsuario->setCurrentIndex(0);
        abreChamados(sessao().NivelUsuario, sessao().CodUsuario,
                     sessao().NivelUsuario == NivelSuporte ? sessao().CodUsuario : 0,
                     int(SituacaoChamados::Abertos));
        Chamados_CDS->locate(S("ID_CHAMADO"), {id});
    }
    NovDClick();
}

void TFR_Suporte::BTCanClick()
{
    Chamados_CDS->cancel();
}

void TFR_Suporte::BtExcClick()
{
    if (!Chamados_CDS->active() || Chamados_CDS->isEmpty()) {
        ConfirmaExclusao(*Chamados_CDS);  // says the list is empty
        return;
    }
    if (recusaDoChamadoAtual(true))
        return;
    // The follow-ups go with the ticket (the database removes them in the same delete).
    if (ConfirmaExclusao(*Chamados_CDS))
        ChamadosDet_CDS->refresh();
}

void TFR_Suporte::NovDClick()
{
    if (!Chamados_CDS->active() || Chamados_CDS->isEmpty())
        return;
    if (recusaDoChamadoAtual(false))
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    ChamadosDet_CDS->append();
    ChamadosDet_CDS->fieldByName(S("DATA")).setValue(agora.date());
    ChamadosDet_CDS->fieldByName(S("HORA")).setValue(agora.time());
    ChamadosDet_CDS->fieldByName(S("ID_CHAMADO")).setAsInteger(Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger());
    ChamadosDet_CDS->fieldByName(S("ID_USUARIO")).setAsInteger(sessao().CodUsuario);
    ChamadosDet_CDS->fieldByName(S("NOMEUSU")).setAsString(nomeUsuarioLogado());
    RGFechar->clearItem();
    mostraBotoes();
    DBMemo1->setFocus();
}

void TFR_Suporte::BTAnexaClick()
{
    if (!emEdicao(ChamadosDet_CDS))
        return;
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    if (arquivo.isEmpty())
        return;
    const QString recusa = RecusaArquivoAnexo(arquivo);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    ChamadosDet_CDS->fieldByName(S("PASTA_ARQUIVO")).setAsString(arquivo);
}

void TFR_Suporte::SalDClick()
{
    if (ChamadosDet_CDS->state() != DataSetState::Insert)
        return;
    DBMemo1->commit();
    const QString recusa = RecusaFechar(RGFechar->itemIndex());
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        RGFechar->setFocus();
        return;
    }
    NovoDetalhe d;
    d.idChamado = ChamadosDet_CDS->fieldByName(S("ID_CHAMADO")).asInteger();
    d.usuario = ChamadosDet_CDS->fieldByName(S("ID_USUARIO")).asInteger();
    d.data = ChamadosDet_CDS->fieldByName(S("DATA")).asDateTime().date();
    d.hora = ChamadosDet_CDS->fieldByName(S("HORA")).value().toTime();
    d.detalhe = ChamadosDet_CDS->fieldByName(S("DETALHE")).asString();
    d.pastaArquivo = ChamadosDet_CDS->fieldByName(S("PASTA_ARQUIVO")).asString();
    // The follow-up and the closing of the ticket are written together or not at all; a
    // refusal keeps the follow-up in entry.
    const bool fechar = RGFechar->itemIndex() == 0;
    const QDateTime agora = QDateTime::currentDateTime();
    const int idDetalhe = GravaDetalheChamado(*m_conexao, d, fechar, agora, sessao().NivelUsuario);
    ChamadosDet_CDS->cancel();
    if (fechar && Chamados_CDS->locate(S("ID_CHAMADO"), {d.idChamado})) {
        // The ticket stays on screen as it now is in the database (closed), even under a
        // filter of open tickets: its row takes the values written, with nothing left to apply.
        Chamados_CDS->edit();
        Chamados_CDS->fieldByName(S("STATUS")).setAsString(StatusFechado);
        Chamados_CDS->fieldByName(S("DATA_FIM")).setValue(agora.date());
        Chamados_CDS->fieldByName(S("HORA_FIM")).setValue(agora.time());
        Chamados_CDS->post();
        Chamados_CDS->mergeChangeLog();
    }
    ChamadosDet_CDS->refresh();
    ChamadosDet_CDS->locate(S("ID_DETALHE"), {idDetalhe});
    RGFechar->clearItem();
    mostraBotoes();
}

void TFR_Suporte::CanDClick()
{
    ChamadosDet_CDS->cancel();
    RGFechar->clearItem();
}

void TFR_Suporte::ExcDClick()
{
    if (!ChamadosDet_CDS->active() || ChamadosDet_CDS->isEmpty()) {
        ConfirmaExclusao(*ChamadosDet_CDS);  // says the list is empty
        return;
    }
    if (recusaDoChamadoAtual(false))
        return;
    ConfirmaExclusao(*ChamadosDet_CDS);
}

void TFR_Suporte::BTVerClick()
{
    if (!ChamadosDet_CDS->active() || ChamadosDet_CDS->isEmpty())
        return;
    const QString arquivo = ChamadosDet_CDS->fieldByName(S("PASTA_ARQUIVO")).asString().trimmed();
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo::exists(arquivo)) {
        ShowMessage(S("Arquivo não localizado: ") + arquivo);
        return;
    }
    runAction(S("TFR_VerPDF"), this, {{S("documento"), arquivo}, {S("descricao"), QFileInfo(arquivo).fileName()}});
}

void TFR_Suporte::BitBtn1Click()
{
    const int escolhido = sessao().NivelUsuario == NivelSuporte ? CBUsuario->currentData().toInt() : 0;
    const int situacao = RGSituacao->itemIndex() < 0 ? int(SituacaoChamados::Todos) : RGSituacao->itemIndex();
    abreChamados(sessao().NivelUsuario, sessao().CodUsuario, escolhido, situacao);
}

void TFR_Suporte::BitBtn11Click()
{
    if (!Chamados_CDS->active() || Chamados_CDS->isEmpty()) {
        ShowMessage(S("Nenhum chamado para imprimir."));
        return;
    }
    const ChamadoImpresso dados =
        LeChamadoImpresso(*m_conexao, Chamados_CDS->fieldByName(S("ID_CHAMADO")).asInteger());
    TFR_PrintSuporte impresso(dados, DMDados ? DMDados->CDS_Empresa : nullptr, this);
    impresso.RLReport1->preview();
}

bool TFR_Suporte::podeFechar()
{
    // A ticket or follow-up being written is not dropped without the clerk's word.
    if (!emEdicao(Chamados_CDS) && !emEdicao(ChamadosDet_CDS))
        return true;
    if (!Confirma(S("Há alterações não salvas. Deseja descartá-las e fechar a tela?")))
        return false;
    if (emEdicao(ChamadosDet_CDS))
        ChamadosDet_CDS->cancel();
    if (emEdicao(Chamados_CDS))
        Chamados_CDS->cancel();
    return true;
}

void TFR_Suporte::reject()
{
    bool fecha = true;
    guarded([&] { fecha = podeFechar(); });
    if (fecha)
        QDialog::reject();
}

void TFR_Suporte::BitBtn10Click()
{
    if (!podeFechar())
        return;
    ChamadosDet_CDS->close();
    Chamados_CDS->close();
    done(2);
}

} // namespace zuzaz
