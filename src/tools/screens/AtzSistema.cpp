#include "AtzSistema.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/AtualizacoesSistema.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TFR_AtzSistema::TFR_AtzSistema(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_AtzSistema"));
    setWindowTitle(S("Controle de Atualizações do Sistema"));

    EdBanco = new QLineEdit(this);
    EdBanco->setObjectName(S("EdBanco"));
    EdBanco->setPlaceholderText(S("servidor:caminho do banco de suporte (vazio: este banco)"));
    BtBanco = botaoNomeado(this, "BtBanco", S("Conectar"));
    CBSistema = new QComboBox(this);
    CBSistema->setObjectName(S("CBSistema"));
    CBSistema->setMinimumWidth(200);
    DtDesde = new QDateEdit(QDate(QDate::currentDate().year() - 1, 1, 1), this);
    DtDesde->setObjectName(S("DtDesde"));
    DtDesde->setCalendarPopup(true);
    DtDesde->setDisplayFormat(S("dd/MM/yyyy"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("Ativar"));

    CDS_Sistemas = new ClientDataSet(S("CDS_Sistemas"), this);
    CDS_Sistemas->setCommandText(S("SELECT CODIGO, NOME, SIGLA, MODULO FROM ATZ_SISTEMAS ORDER BY CODIGO"));
    DS_Sistemas = new DataSource(CDS_Sistemas, this);
    CDS_manut = new ClientDataSet(S("CDS_manut"), this);
    CDS_manut->setCommandText(SqlAlteracoes());
    CDS_manut->setUpdateTable(S("ATZ_MANUTENCAO"));
    CDS_manut->setKeyFields(S("SISTEMA;DATA"));
    DS_manut = new DataSource(CDS_manut, this);
    CDS_AtzSistema = new ClientDataSet(S("CDS_AtzSistema"), this);
    CDS_AtzSistema->setConnection(m_conexao);
    CDS_AtzSistema->setCommandText(S("SELECT * FROM ATUALIZACAO ORDER BY CODIGO DESC"));
    DS_AtzSistema = new DataSource(CDS_AtzSistema, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // The changes of the modules, edited below the list.
    auto *abaManut = new QWidget(PageControl1);
    DBGridManut = new DBGrid(DS_manut, abaManut);
    DBGridManut->setObjectName(S("DBGridManut"));
    DBGridManut->addColumn(S("SISTEMA"), S("Sistema"), 60);
    DBGridManut->addColumn(S("DATA"), S("Data"), 90);
    DBGridManut->addColumn(S("HORA"), S("Hora"), 60);
    DBGridManut->addColumn(S("VERSAO"), S("Versão"), 80);
    DBGridManut->addColumn(S("ALTERACAO"), S("Alteração"), 420);
    DBGridManut->setReadOnly(true);
    auto *edicao = new QFormLayout;
    edicao->addRow(S("Data"), new DBEdit(DS_manut, S("DATA"), abaManut));
    edicao->addRow(S("Hora"), new DBEdit(DS_manut, S("HORA"), abaManut));
    edicao->addRow(S("Versão"), new DBEdit(DS_manut, S("VERSAO"), abaManut));
    edicao->addRow(S("Alteração"), new DBEdit(DS_manut, S("ALTERACAO"), abaManut));
    auto *detalhes = new QTabWidget(abaManut);
    detalhes->addTab(new DBMemo(DS_manut, S("DETALHES"), detalhes), S("Detalhes"));
    detalhes->addTab(new DBMemo(DS_manut, S("DETALHES_SUPORTE"), detalhes), S("Detalhes Suporte"));
    GridLido = new QTableWidget(0, 4, abaManut);
    GridLido->setObjectName(S("GridLido"));
    GridLido->setHorizontalHeaderLabels({S("Usuário"), S("Nome"), S("Data Leitura"), S("Hora Leitura")});
    GridLido->horizontalHeader()->setStretchLastSection(true);
    GridLido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *baixo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(edicao);
    esquerda->addWidget(detalhes, 1);
    baixo->addLayout(esquerda, 2);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Lido por"), abaManut));
    direita->addWidget(GridLido, 1);
    baixo->addLayout(direita, 1);
    auto *lm = new QVBoxLayout(abaManut);
    lm->addWidget(DBGridManut, 1);
    lm->addLayout(baixo, 1);
    PageControl1->addTab(abaManut, S("Alterações"));

    // The changes this database received.
    auto *abaAtz = new QWidget(PageControl1);
    DBGridAtz = new DBGrid(DS_AtzSistema, abaAtz);
    DBGridAtz->setObjectName(S("DBGridAtz"));
    DBGridAtz->addColumn(S("CODIGO"), S("Numero"), 60);
    DBGridAtz->addColumn(S("DATA"), S("Data"), 85);
    DBGridAtz->addColumn(S("HORA"), S("Hora"), 60);
    DBGridAtz->addColumn(S("VERSAO"), S("Versão"), 80);
    DBGridAtz->addColumn(S("TITULO"), S("Título"), 340);
    DBGridAtz->addColumn(S("DATA_ACEITE"), S("Aceite"), 85);
    DBGridAtz->addColumn(S("USUARIO"), S("Usuário"), 90);
    DBGridAtz->addColumn(S("FEITA_POR"), S("Feita Por"), 80);
    DBGridAtz->setReadOnly(true);
    auto *memos = new QTabWidget(abaAtz);
    memos->addTab(new DBMemo(DS_AtzSistema, S("DESCRICAO"), memos), S("Detalhes da Alteração"));
    memos->addTab(new DBMemo(DS_AtzSistema, S("OBS_USUARIO"), memos), S("Observações Usuário"));
    memos->addTab(new DBMemo(DS_AtzSistema, S("OBS_SUPORTE"), memos), S("Informações Para o Suporte"));
    for (int i = 0; i < memos->count(); ++i)
        memos->widget(i)->setEnabled(false);
    auto *la = new QVBoxLayout(abaAtz);
    la->addWidget(DBGridAtz, 1);
    la->addWidget(memos, 1);
    PageControl1->addTab(abaAtz, S("Atualizações Recebidas"));

    BTNov = botaoNomeado(this, "BTNov", S("&Novo"));
    BTAlt = botaoNomeado(this, "BTAlt", S("&Alterar"));
    BTExc = botaoNomeado(this, "BTExc", S("&Excluir"));
    BTSal = botaoNomeado(this, "BTSal", S("Salvar"));
    BTCan = botaoNomeado(this, "BTCan", S("Cancelar"));
    BTFec = botaoNomeado(this, "BTFec", S("&Fechar"));

    auto *banco = new QHBoxLayout;
    banco->addWidget(new QLabel(S("Banco de suporte"), this));
    banco->addWidget(EdBanco, 1);
    banco->addWidget(BtBanco);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(S("Sistema"), this));
    filtro->addWidget(CBSistema);
    filtro->addWidget(new QLabel(S("A partir de"), this));
    filtro->addWidget(DtDesde);
    filtro->addWidget(BitBtn1);
    filtro->addStretch();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTNov, BTAlt, BTExc, BTSal, BTCan})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BTFec);
    auto *l = new QVBoxLayout(this);
    l->addLayout(banco);
    l->addLayout(filtro);
    l->addWidget(PageControl1, 1);
    l->addLayout(botoes);
    resize(1100, 700);

    auto liga = [this](QPushButton *b, void (TFR_AtzSistema::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn1, &TFR_AtzSistema::BitBtn1Click);
    liga(BTNov, &TFR_AtzSistema::BTNovClick);
    liga(BTAlt, &TFR_AtzSistema::BTAltClick);
    liga(BTExc, &TFR_AtzSistema::BTExcClick);
    liga(BTSal, &TFR_AtzSistema::BTSalClick);
    liga(BTCan, &TFR_AtzSistema::BTCanClick);
    connect(BTFec, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtBanco, &QPushButton::clicked, this, [this] {
        guarded([this] {
            DefineBancoSuporteAtualizacoes(*m_conexao, EdBanco->text());
            FormShow();
        });
    });
    connect(CDS_manut, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { mostraLeitores(); }); });
    connect(DS_manut, &DataSource::stateChanged, this, [this] { ajustaBotoes(); });
    guarded([this] { FormShow(); });
}

TFR_AtzSistema::~TFR_AtzSistema() = default;

void TFR_AtzSistema::FormShow()
{
    if (!m_conexao)
        return;
    CDS_manut->close();
    CDS_Sistemas->close();
    const QString banco = BancoSuporteAtualizacoes(*m_conexao);
    EdBanco->setText(banco);
    if (banco.isEmpty()) {
        m_conexaoSuporte.reset();
        m_suporte = m_conexao;
    } else {
        auto c = std::make_unique<db::Connection>();
        db::ConnectionParams p = m_conexao->params();
        p.database = banco;
        c->open(p);
        GaranteListasAtualizacao(*c);
        m_conexaoSuporte = std::move(c);
        m_suporte = m_conexaoSuporte.get();
    }
    CDS_Sistemas->setConnection(m_suporte);
    CDS_manut->setConnection(m_suporte);
    CDS_Sistemas->open();
    CBSistema->clear();
    CBSistema->addItem(S("Todos"), 0);
    for (CDS_Sistemas->first(); !CDS_Sistemas->eof(); CDS_Sistemas->next())
        CBSistema->addItem(CDS_Sistemas->fieldByName(S("MODULO")).asString().trimmed(),
                           int(CDS_Sistemas->fieldByName(S("CODIGO")).asInteger()));
    BitBtn1Click();
    CDS_AtzSistema->close();
    CDS_AtzSistema->open();
}

void TFR_AtzSistema::BitBtn1Click()
{
    CDS_manut->close();
    CDS_manut->paramByName(S("WSIS")).setAsInteger(CBSistema->currentData().toInt());
    CDS_manut->paramByName(S("WDAT")).setAsDate(DtDesde->date());
    CDS_manut->open();
    mostraLeitores();
    ajustaBotoes();
}

void TFR_AtzSistema::mostraLeitores()
{
    GridLido->setRowCount(0);
    if (!CDS_manut->active() || CDS_manut->isEmpty() || CDS_manut->state() == DataSetState::Insert)
        return;
    const QList<LeitorAtualizacao> l = LeitoresAtualizacao(*m_suporte, *m_conexao, int(CDS_manut->fieldByName(S("SISTEMA")).asInteger()),
                                                           CDS_manut->fieldByName(S("DATA")).asDate());
    GridLido->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        GridLido->setItem(i, 0, new QTableWidgetItem(QString::number(l[i].usuario)));
        GridLido->setItem(i, 1, new QTableWidgetItem(l[i].nome));
        GridLido->setItem(i, 2, new QTableWidgetItem(l[i].data.toString(S("dd/MM/yyyy"))));
        GridLido->setItem(i, 3, new QTableWidgetItem(l[i].hora.toString(S("HH:mm"))));
    }
}

void TFR_AtzSistema::ajustaBotoes()
{
    const bool editando = CDS_manut->state() == DataSetState::Edit || CDS_manut->state() == DataSetState::Insert;
    for (QPushButton *b : {BTNov, BTAlt, BTExc, BTFec})
        b->setVisible(!editando);
    for (QPushButton *b : {BTSal, BTCan})
        b->setVisible(editando);
}

void TFR_AtzSistema::BTNovClick()
{
    if (!CDS_manut->active())
        return;
    const QString versao = CDS_manut->isEmpty() ? QString() : CDS_manut->fieldByName(S("VERSAO")).asString();
    int sistema = CBSistema->currentData().toInt();
    if (sistema == 0 && !CDS_manut->isEmpty())
        sistema = int(CDS_manut->fieldByName(S("SISTEMA")).asInteger());
    if (sistema == 0) {
        ShowMessage(S("Escolha o sistema da alteração."));
        return;
    }
    CDS_manut->append();
    CDS_manut->fieldByName(S("SISTEMA")).setAsInteger(sistema);
    CDS_manut->fieldByName(S("DATA")).setAsDate(QDate::currentDate());
    CDS_manut->fieldByName(S("HORA")).setValue(QTime::currentTime());
    CDS_manut->fieldByName(S("VERSAO")).setAsString(versao);
    ajustaBotoes();
}

void TFR_AtzSistema::BTAltClick()
{
    if (CDS_manut->active() && !CDS_manut->isEmpty())
        CDS_manut->edit();
    ajustaBotoes();
}

void TFR_AtzSistema::BTExcClick()
{
    if (CDS_manut->active() && ConfirmaExclusao()) {
        CDS_manut->deleteRecord();
        CDS_manut->applyUpdates(0);
    }
}

void TFR_AtzSistema::BTSalClick()
{
    CDS_manut->post();
    CDS_manut->applyUpdates(0);
    CDS_manut->refresh();
    ajustaBotoes();
    mostraLeitores();
}

void TFR_AtzSistema::BTCanClick()
{
    CDS_manut->cancel();
    ajustaBotoes();
}

} // namespace zuzaz
