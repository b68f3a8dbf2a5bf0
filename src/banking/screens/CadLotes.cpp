#include "CadLotes.h"

#include "platform/widgets/PesquisaSetor.h"
#include "banking/RegrasBancos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "data/UsoCadastro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

bool vazio(const ClientDataSet &cds)
{
    return !cds.active() || cds.isEmpty();
}

} // namespace

TFR_CadLotes::TFR_CadLotes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(S("FR_CadLotes"));
    setWindowTitle(S("TOLV - Lotes Pagto"));

    Lotes_CDS = new ClientDataSet(S("Lotes_CDS"), this);
    SetLote_CDS = new ClientDataSet(S("SetLote_CDS"), this);
    if (DMDados) {
        Lotes_CDS->setConnection(&DMDados->TOLV.connection());
        SetLote_CDS->setConnection(&DMDados->TOLV.connection());
    }
    Lotes_CDS->setCommandText(S("select * from LOTES"));
    Lotes_CDS->setUpdateTable(S("LOTES"));
    Lotes_CDS->setKeyFields(S("LOTE"));
    SetLote_CDS->setCommandText(ConsultaSetoresLote());
    DS_Lotes = new DataSource(Lotes_CDS, this);
    DS_Lotes->setObjectName(S("DS_Lotes"));
    DS_SetLote = new DataSource(SetLote_CDS, this);
    DS_SetLote->setObjectName(S("DS_SetLote"));

    DBGridLotes = new DBGrid(DS_Lotes, this);
    DBGridLotes->setObjectName(S("DBGridLotes"));
    DBGridLotes->addColumn(S("LOTE"), S("Lote"), 60);
    DBGridLotes->addColumn(S("DESCRICAO"), S("Descrição"), 300);
    EdDescricao = new DBEdit(DS_Lotes, S("DESCRICAO"), this);
    EdDescricao->setObjectName(S("EdDescricao"));
    BarraLotes = new MaintenanceBar(DS_Lotes, this);
    BarraLotes->setObjectName(S("BarraLotes"));
    BTFechar = BarraLotes->addButton(S("BTFechar"), S("&Fechar"), MaintenanceBar::Shown::WhileBrowsing);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    auto *tabSetores = new QWidget(PageControl1);
    PageControl1->addTab(tabSetores, S("Setores Deste Lote"));
    DBGridSetores = new DBGrid(DS_SetLote, tabSetores);
    DBGridSetores->setObjectName(S("DBGridSetores"));
    DBGridSetores->addColumn(S("CODIGO"), S("Código"), 90);
    DBGridSetores->addColumn(S("NOMESETOR"), S("Nome do Setor"), 300);
    BTIncluir = new QPushButton(S("Incluir"), tabSetores);
    BTIncluir->setObjectName(S("BTIncluir"));
    BTExcluir = new QPushButton(S("Excluir"), tabSetores);
    BTExcluir->setObjectName(S("BTExcluir"));
    for (QPushButton *b : {BTIncluir, BTExcluir})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BTIncluir);
    botoes->addWidget(BTExcluir);
    botoes->addStretch(1);
    auto *setLayout = new QVBoxLayout(tabSetores);
    setLayout->addWidget(DBGridSetores, 1);
    setLayout->addLayout(botoes);
    auto *tabFunc = new QWidget(PageControl1);
    PageControl1->addTab(tabFunc, S("Funcionários do Setor"));
    DBGridFunc = new DBGrid(tabFunc);
    DBGridFunc->setObjectName(S("DBGridFunc"));
    auto *funcLayout = new QVBoxLayout(tabFunc);
    funcLayout->addWidget(DBGridFunc);

    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(S("Descrição"), this));
    campos->addWidget(EdDescricao, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(S("Lotes"), this));
    layout->addWidget(DBGridLotes, 1);
    layout->addLayout(campos);
    layout->addWidget(BarraLotes);
    layout->addWidget(PageControl1, 1);
    resize(700, 560);

    CadastroPadrao &lotes = BarraLotes->cadastro();
    lotes.setTabela(S("LOTES"));
    lotes.setAfter(CadastroPadrao::Novo, [this] { EdDescricao->setFocus(); });
    lotes.setAfter(CadastroPadrao::Alterar, [this] { EdDescricao->setFocus(); });
    lotes.setAfter(CadastroPadrao::Salvar, [this] {
        Lotes_CDS->refresh();
        LoteMudou();
    });
    lotes.setBefore(CadastroPadrao::Excluir, [this] {
        return Lotes_CDS->isEmpty() || !DMDados ||
               PodeExcluir(UsoLote(DMDados->TOLV.connection(), Lotes_CDS->fieldByName(S("LOTE")).asInteger()));
    });
    lotes.setAfter(CadastroPadrao::Excluir, [this] { LoteMudou(); });

    connect(BTIncluir, &QPushButton::clicked, this, [this] { guarded([this] { BTIncluirClick(); }); });
    connect(BTExcluir, &QPushButton::clicked, this, [this] { guarded([this] { BTExcluirClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
    connect(Lotes_CDS, &ClientDataSet::afterScrolled, this, [this] {
        if (m_shown && Lotes_CDS->state() == DataSetState::Browse)
            guarded([this] { LoteMudou(); });
    });
}

TFR_CadLotes::~TFR_CadLotes() = default;

void TFR_CadLotes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        guarded([this] { FormShow(); });
}

int TFR_CadLotes::loteAtual() const
{
    return vazio(*Lotes_CDS) ? 0 : Lotes_CDS->fieldByName(S("LOTE")).asInteger();
}

void TFR_CadLotes::FormShow()
{
    m_shown = true;
    Lotes_CDS->close();
    Lotes_CDS->open();
    LoteMudou();
}

void TFR_CadLotes::LoteMudou()
{
    // A batch without a number (not saved yet) keeps the list shown before.
    const int lote = loteAtual();
    if (lote > 0)
        recarregaSetores(lote);
}

void TFR_CadLotes::recarregaSetores(int lote)
{
    SetLote_CDS->close();
    SetLote_CDS->paramByName(S("wlote")).setAsInteger(lote);
    SetLote_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    SetLote_CDS->open();
}

void TFR_CadLotes::BTIncluirClick()
{
    const int lote = loteAtual();
    if (lote <= 0)
        return;
    const QString setor = EscolheSetor(this);
    if (setor.isEmpty())
        return;
    // A sector of another batch moves to this one without a question.
    DefineLoteSetor(DMDados->TOLV.connection(), sessao().CodEmpresa, setor, lote);
    recarregaSetores(lote);
}

void TFR_CadLotes::BTExcluirClick()
{
    if (vazio(*SetLote_CDS))
        return;
    DefineLoteSetor(DMDados->TOLV.connection(), sessao().CodEmpresa,
                    SetLote_CDS->fieldByName(S("CODIGO")).asString(), 0);
    recarregaSetores(loteAtual());
}

void TFR_CadLotes::BTFecharClick()
{
    Lotes_CDS->close();
    SetLote_CDS->setFiltered(false);
    SetLote_CDS->close();
    done(mrCancel);
}

} // namespace zuzaz
