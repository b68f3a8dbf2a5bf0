// The page "Lotação Trib" of the eSocial screen: the company's tax allocation units and
// their event S-1020.
#include "GerarEsocialLotacoes.h"

#include "GerarEsocial.h"
#include "GerarEsocialCampos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/RegistroEnvioTabela.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz {

using namespace paginaES;

namespace {

ClientDataSet *lotacoes()
{
    return DM_ESocial ? DM_ESocial->TabLotTrib_CDS : nullptr;
}

const QStringList CnpjCpf = {QStringLiteral("CNPJ"), QStringLiteral("CPF")};
const QStringList UmDois = {QStringLiteral("1"), QStringLiteral("2")};

} // namespace

PaginaLotacoes::PaginaLotacoes(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabLotacao"));
    DataSource *ds = DM_ESocial ? DM_ESocial->TabLotTrib_DS : nullptr;
    DataSource *fpas = DM_ESocial ? DM_ESocial->TB04_DS : nullptr;

    GridLotacao = new DBGrid(ds, this);
    GridLotacao->setObjectName(QStringLiteral("GridLotacao"));
    GridLotacao->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridLotacao->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
    GridLotacao->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 60);
    GridLotacao->setReadOnly(true);
    GridLotacao->setMaximumWidth(400);

    QScrollArea *rolagem = nullptr;
    QWidget *corpo = corpoRolavel(this, rolagem);
    auto *g = new QGridLayout(corpo);

    edita(g, 0, 0, ds, "DESCRICAO", QStringLiteral("Descrição"), 3);
    edita(g, 0, 3, ds, "COD_ES", QStringLiteral("Cód Portal eSocial"));
    g->addWidget(opcoes(corpo, ds, "ES1020_09", QStringLiteral("09-Tipo Insc"), CnpjCpf, UmDois, 2), 1, 0);
    edita(g, 1, 1, ds, "ES1020_10", QStringLiteral("10-Nr. Inscrição"));
    edita(g, 1, 2, ds, "ES1020_15", QStringLiteral("15-Dt. Inicial"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    edita(g, 1, 3, ds, "ES1020_16", QStringLiteral("16-Dt. Final"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    TipoLotacao = edita(g, 2, 0, ds, "ES1020_18", QStringLiteral("18-Tipo "));
    TipoLotacao->setReadOnly(true);
    PesqTipoLot = botao(corpo, "PesqTipoLot", QStringLiteral("..."));
    PesqTipoLot->setFixedWidth(28);
    g->addWidget(PesqTipoLot, 2, 1, Qt::AlignBottom | Qt::AlignLeft);
    g->addWidget(opcoes(corpo, ds, "ES1020_19", QStringLiteral("19-Tipo de Inscrição"),
                        {QStringLiteral("CNPJ"), QStringLiteral("CPF"),
                         QStringLiteral("CAEPF (Cadastro de Atividade Econômica de Pessoa Física)"),
                         QStringLiteral("CNO (Cadastro Nacional de Obra)")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2),
                 3, 0, 1, 3);
    edita(g, 3, 3, ds, "ES1020_20", QStringLiteral("20-Nr. Inscrição"));

    // A code of the FPAS list in the cell, its caption above.
    auto listaFpas = [&](QGridLayout *grade, int linha, int coluna, const char *campo, const QString &rotulo) {
        escolhe(grade, linha, coluna, ds, campo, rotulo, fpas, QStringLiteral("TB04_COD"), QStringLiteral("TB04_COD"));
    };
    auto *terceiros = new QGroupBox(QStringLiteral("21-FPAS Terceiros"), corpo);
    auto *gt = new QGridLayout(terceiros);
    listaFpas(gt, 0, 0, "ES1020_22", QStringLiteral("22-FPAS"));
    edita(gt, 0, 1, ds, "ES1020_23", QStringLiteral("23-Código"));
    edita(gt, 0, 2, ds, "ES1020_24", QStringLiteral("24-Combinado"));
    g->addWidget(terceiros, 4, 0, 1, 2);
    auto *judicial = new QGroupBox(QStringLiteral("25-Processo Judicial"), corpo);
    auto *gj = new QGridLayout(judicial);
    listaFpas(gj, 0, 0, "ES1020_27", QStringLiteral("27-Cód"));
    edita(gj, 0, 1, ds, "ES1020_28", QStringLiteral("28-Numero"));
    edita(gj, 0, 2, ds, "ES1020_29", QStringLiteral("29-Cód Suspensão"));
    g->addWidget(judicial, 4, 2, 1, 2);

    auto *obras = new QGroupBox(QStringLiteral("30-Informações Contratante Obras"), corpo);
    auto *go = new QGridLayout(obras);
    go->addWidget(opcoes(obras, ds, "ES1020_31", QStringLiteral("31-Tipo Insc"), CnpjCpf, UmDois, 2), 0, 0);
    edita(go, 0, 1, ds, "ES1020_32", QStringLiteral("32-Nr. Inscrição"));
    auto *proprietario = new QGroupBox(QStringLiteral("Informações Propietário CNO"), obras);
    auto *gp = new QGridLayout(proprietario);
    gp->addWidget(opcoes(proprietario, ds, "ES1020_33", QStringLiteral("33-Tipo Insc"), CnpjCpf, UmDois, 2), 0, 0);
    edita(gp, 0, 1, ds, "ES1020_34", QStringLiteral("34-Nr. Inscrição"));
    go->addWidget(proprietario, 0, 2, 1, 2);
    g->addWidget(obras, 5, 0, 1, 4);
    g->setRowStretch(6, 1);

    auto *botoes = new QHBoxLayout;
    NovoLot = botao(this, "NovoLot", QStringLiteral("Novo"));
    AlteraLot = botao(this, "AlteraLot", QStringLiteral("Altera"));
    ExcluiLot = botao(this, "ExcluiLot", QStringLiteral("Exclui"));
    SalvaLot = botao(this, "SalvaLot", QStringLiteral("Salva"));
    CancelaLot = botao(this, "CancelaLot", QStringLiteral("Cancela"));
    GerarS1020 = botao(this, "GerarS1020", QStringLiteral("Gerar"));
    for (QPushButton *b : {NovoLot, AlteraLot, ExcluiLot, SalvaLot, CancelaLot, GerarS1020})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *colunas = new QHBoxLayout;
    colunas->addWidget(GridLotacao, 1);
    colunas->addWidget(rolagem, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colunas, 1);
    layout->addLayout(botoes);

    m_cadastro = new CadastroPadrao(ds, this);
    ligaBotoes(*m_cadastro, NovoLot, AlteraLot, ExcluiLot, SalvaLot, CancelaLot);
    m_cadastro->showWhileEditing(PesqTipoLot);
    m_cadastro->enableWhileBrowsing(GridLotacao);
    m_cadastro->enableWhileBrowsing(GerarS1020);
    m_cadastro->setAfter(CadastroPadrao::Novo, [] {
        ClientDataSet *l = lotacoes();
        l->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        l->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
    });
    m_cadastro->setAfter(CadastroPadrao::Salvar, [] { lotacoes()->refresh(); });
    m_cadastro->updateState();

    connect(PesqTipoLot, &QPushButton::clicked, this, [this] { guarded([&] { PesqTipoLotClick(); }); });
    connect(GerarS1020, &QPushButton::clicked, this, [this] { guarded([&] { GerarS1020Click(); }); });
}

PaginaLotacoes::~PaginaLotacoes() = default;

void PaginaLotacoes::abre()
{
    ClientDataSet *l = lotacoes();
    if (!l)
        return;
    l->close();
    l->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    l->open();
    if (DM_ESocial && !DM_ESocial->TB04_CDS->active())
        DM_ESocial->TB04_CDS->open();
}

void PaginaLotacoes::PesqTipoLotClick()
{
    const int r = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(5);
    });
    ClientDataSet *l = lotacoes();
    if (r == mrCancel || !l || !DM_ESocial)
        return;
    ClientDataSet &tb10 = *DM_ESocial->TB10_CDS;
    if (!tb10.active() || tb10.isEmpty())
        return;
    l->fieldByName(QStringLiteral("ES1020_18")).setAsString(tb10.fieldByName(QStringLiteral("TB10_COD")).asString().trimmed());
}

void PaginaLotacoes::GerarS1020Click()
{
    ClientDataSet *l = lotacoes();
    if (!l || !DM_ESocial)
        return;
    if (!l->active())
        abre();
    qint64 codigo = l->isEmpty() ? 0 : l->fieldByName(QStringLiteral("CODIGO")).asInteger();
    const monitor::Envio envio = m_tela.Envia(QStringLiteral("S1020"), monitor::varianteTabela(QStringLiteral("S1020")),
                                              [&](ArquivoEvento &) { return DM_ESocial->GeraS1020(*l); });
    if (!envio.respondido())
        return;
    const int empresa = sessao().CodEmpresa;
    const bool marcado = registraEnvioTabela(*DM_ESocial, DMDados->TOLV.connection(), QStringLiteral("S-1020"),
                                             [&](db::Connection &conn) {
                                                 conn.execute(QStringLiteral("update TAB_LOTTRIB set SIT_ES = '2' "
                                                                             "where CODIGO = ? and EMPRESA = ?"),
                                                              {codigo, empresa});
                                             });
    if (marcado) {
        l->refresh();
        l->locate(QStringLiteral("CODIGO"), {codigo});
    }
}

} // namespace zuzaz
