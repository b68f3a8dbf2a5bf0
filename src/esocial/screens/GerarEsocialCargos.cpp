// The page "Cargos / Funções / Carreiras Pública " of the eSocial screen.
#include "GerarEsocialCargos.h"

#include "GerarEsocial.h"
#include "GerarEsocialCamposTabela.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EnvioTabelas.h"
#include "esocial/EstadoESocial.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const QString HistoricoCargos =
    QStringLiteral("select * from ES_CONTROLE where ARQUIVO in ('S-1030', 'S-1035', 'S-1040') order by CODIGO");

} // namespace

PaginaCargos::PaginaCargos(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabCargos"));
    DataSource *fonte = DMDados ? DMDados->DS_Cargos : nullptr;

    GridCargos = new DBGrid(fonte, this);
    GridCargos->setObjectName(QStringLiteral("GridCargos"));
    GridCargos->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridCargos->addColumn(QStringLiteral("NOMECARGO"), QStringLiteral("Descrição"), 260);
    GridCargos->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 110);
    GridCargos->setColumnSearch(true);

    auto *dados = new QGroupBox(QStringLiteral("Informações para os eventos  S-1030, S-1035 e S-1040"), this);
    dados->setObjectName(QStringLiteral("PainelCargo"));
    auto *campos = new QGridLayout(dados);
    auto edit = [&](const char *campo, const QString &rotulo, int linha, int coluna, int largura, int colunas = 1) {
        return campoTabela(campos, dados, fonte, campo, rotulo, linha, coluna, largura, colunas);
    };
    const auto radio = radioTabela;
    EdNomeCargo = edit("NOMECARGO", QStringLiteral("18-Nome do Cargo"), 0, 0, 240, 4);
    EdCBO = edit("CODCBO", QStringLiteral("19-CBO"), 1, 0, 80);
    BTCBO = botaoNomeado(dados, "BTCBO", QStringLiteral("..."));
    BTCBO->setMaximumWidth(30);
    BTCBO->setVisible(false);
    campos->addWidget(BTCBO, 1, 2);
    DescCBO = new DBLookupComboBox(dados);
    DescCBO->setObjectName(QStringLiteral("DescCBO"));
    DescCBO->setDataSource(fonte);
    DescCBO->setDataField(QStringLiteral("CODCBO"));
    if (DadosTerc)
        DescCBO->setLookup(DadosTerc->DS_CboRais, QStringLiteral("CODCBO"), QStringLiteral("DESCCBO"));
    campos->addWidget(new QLabel(QStringLiteral("Descrição CBO"), dados), 2, 0);
    campos->addWidget(DescCBO, 2, 1, 1, 4);
    EdCodES = edit("ES1030_14", QStringLiteral("Código eSocial"), 1, 3, 120);
    EdCodES->setReadOnly(true);
    EdIniValid = edit("ES1030_15", QStringLiteral("Identicação eSocial"), 3, 0, 80);
    EdIniValid->setToolTip(QStringLiteral("Início da validade: AAAA-MM"));
    EdFimValid = edit("ES1030_16", QStringLiteral("Inicio Validade"), 3, 3, 80);
    EdFimValid->setToolTip(QStringLiteral("Fim da validade: AAAA-MM (vazio: sem fim)"));
    SitCargo = radio(dados, fonte, "SIT_ES", QStringLiteral("Situação eSocial"),
                     {QStringLiteral("A Enviar/Devolvido"), QStringLiteral("Aceito"), QStringLiteral("Enviado")},
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, 3);
    SitCargo->setObjectName(QStringLiteral("SitCargo"));
    campos->addWidget(SitCargo, 4, 0, 1, 5);
    campos->setColumnStretch(4, 1);

    GrupoPublico = new QGroupBox(QStringLiteral("20-Detalhamento de informações exclusivas Cargos e Emprego Públicos"),
                                 this);
    GrupoPublico->setObjectName(QStringLiteral("GrupoPublico"));
    RGAcumulo = radio(GrupoPublico, fonte, "ES1030_21", QStringLiteral("21-Acumulo Cargo"),
                      {QStringLiteral("1 Não Acumulável"), QStringLiteral("2 Profissional de Saúde"),
                       QStringLiteral("3 Professor"), QStringLiteral("4 Técnico/Cientifico")},
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2);
    RGContagem = radio(GrupoPublico, fonte, "ES1030_22", QStringLiteral("22-Contagem Tempo Especial"),
                       {QStringLiteral("1 Não"), QStringLiteral("2 Professor (Infantil, Fundamental e Médio)"),
                        QStringLiteral("3 Profissional de Saúde"), QStringLiteral("4 Atividade de Risco")},
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2);
    RGDedicacao = radio(GrupoPublico, fonte, "ES1030_23", QStringLiteral("23-Dedicação Exclusiva"),
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")}, 2);
    auto *lei = new QGroupBox(QStringLiteral("Lei que criou/estinguiu/restruturou o cargo"), GrupoPublico);
    auto *leiLayout = new QGridLayout(lei);
    EdLei = new DBEdit(fonte, QStringLiteral("LEI"), lei);
    EdLei->setObjectName(QStringLiteral("DBEdit_LEI"));
    EdDataLei = new DBDateEdit(fonte, QStringLiteral("DATA_LEI"), lei);
    EdDataLei->setObjectName(QStringLiteral("DBEdit_DATA_LEI"));
    leiLayout->addWidget(new QLabel(QStringLiteral("25-Numero"), lei), 0, 0);
    leiLayout->addWidget(EdLei, 0, 1);
    leiLayout->addWidget(new QLabel(QStringLiteral("26-Data"), lei), 0, 2);
    leiLayout->addWidget(EdDataLei, 0, 3);
    RGSitCarreira = radio(lei, fonte, "ES1030_27", QStringLiteral("27-Situação"),
                          {QStringLiteral("1 Criação"), QStringLiteral("2 Extinção"), QStringLiteral("3 Reestruturação")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 3);
    leiLayout->addWidget(RGSitCarreira, 1, 0, 1, 4);
    EdDescCarreira = new DBEdit(fonte, QStringLiteral("ES1040_18"), GrupoPublico);
    EdDescCarreira->setObjectName(QStringLiteral("DBEdit_ES1040_18"));
    auto *pub = new QGridLayout(GrupoPublico);
    pub->addWidget(RGAcumulo, 0, 0);
    pub->addWidget(RGContagem, 0, 1);
    pub->addWidget(RGDedicacao, 1, 0);
    pub->addWidget(lei, 1, 1, 2, 1);
    auto *carreira = new QVBoxLayout;
    carreira->addWidget(new QLabel(QStringLiteral("1035-18-Descrição da Carreira Pública"), GrupoPublico));
    carreira->addWidget(EdDescCarreira);
    pub->addLayout(carreira, 2, 0);
    GrupoPublico->setVisible(false);

    AltCargo = botaoNomeado(this, "AltCargo", QStringLiteral("Alterar"));
    SalCargo = botaoNomeado(this, "SalCargo", QStringLiteral("Salvar"));
    CanCargo = botaoNomeado(this, "CanCargo", QStringLiteral("Cancelar"));
    BTS1030 = botaoNomeado(this, "BTS1030", QStringLiteral("S-1030"));
    BTS1035 = botaoNomeado(this, "BTS1035", QStringLiteral("S-1035"));
    BTS1040 = botaoNomeado(this, "BTS1040", QStringLiteral("S-1040"));
    FiltroCargo = new DBRadioGroup(QStringLiteral("Filtro"), this);
    FiltroCargo->setObjectName(QStringLiteral("FiltroCargo"));
    FiltroCargo->setItems({QStringLiteral("A Enviar/Devolvido"), QStringLiteral("Aceito"), QStringLiteral("Enviado"),
                           QStringLiteral("Todos")});
    FiltroCargo->setColumns(4);
    SalCargo->setVisible(false);
    CanCargo->setVisible(false);

    QGroupBox *historicoBox = historicoTabela(this, DM_ESocial ? DM_ESocial->Controle_DS : nullptr, GridHistCargos,
                                              MemoCargos, "GridHistCargos", "MemoCargos");

    auto *direita = new QVBoxLayout;
    direita->addWidget(dados);
    direita->addWidget(GrupoPublico);
    direita->addStretch(1);
    auto *cima = new QHBoxLayout;
    cima->addWidget(GridCargos, 1);
    cima->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {AltCargo, SalCargo, CanCargo})
        botoes->addWidget(b);
    botoes->addWidget(FiltroCargo);
    botoes->addStretch(1);
    for (QPushButton *b : {BTS1030, BTS1035, BTS1040})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cima, 3);
    layout->addLayout(botoes);
    layout->addWidget(historicoBox, 1);

    connect(AltCargo, &QPushButton::clicked, this, [this] { guarded([&] { AltCargoClick(); }); });
    connect(SalCargo, &QPushButton::clicked, this, [this] { guarded([&] { SalCargoClick(); }); });
    connect(CanCargo, &QPushButton::clicked, this, [this] { guarded([&] { CanCargoClick(); }); });
    connect(FiltroCargo, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { FiltroCargoClick(); }); });
    connect(BTCBO, &QPushButton::clicked, this, [this] { guarded([&] { BTCBOClick(); }); });
    connect(BTS1030, &QPushButton::clicked, this, [this] { guarded([&] { BTS1030Click(); }); });
    connect(BTS1035, &QPushButton::clicked, this, [this] { guarded([&] { BTS1035Click(); }); });
    connect(BTS1040, &QPushButton::clicked, this, [this] { guarded([&] { BTS1040Click(); }); });
    if (DMDados)
        connect(DMDados->CDS_Cargos, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { CargoRowChanged(); }); });
}

ClientDataSet &PaginaCargos::cargos()
{
    return *DMDados->CDS_Cargos;
}

void PaginaCargos::abre()
{
    bool publico = false;
    if (DMDados) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select ORGAO_PUB from EMPRESA where CODIGO = ?"), {sessao().CodEmpresa});
        publico = !r.rows.empty() && !r.rows[0][0].isNull() && r.rows[0][0].toInt() == 0;
    }
    GrupoPublico->setVisible(publico);
    if (DadosTerc && !DadosTerc->CDS_CboRais->active())
        DadosTerc->CDS_CboRais->open();
    CargoRowChanged();
}

void PaginaCargos::CargoRowChanged()
{
    if (!DMDados)
        return;
    ClientDataSet &c = cargos();
    const bool tem = c.active() && !c.isEmpty();
    BTS1030->setVisible(tem && c.fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() != QLatin1String("3"));
}

void PaginaCargos::editando(bool sim)
{
    AltCargo->setVisible(!sim);
    FiltroCargo->setVisible(!sim);
    SalCargo->setVisible(sim);
    CanCargo->setVisible(sim);
    BTCBO->setVisible(sim);
}

void PaginaCargos::AltCargoClick()
{
    ClientDataSet &c = cargos();
    if (!c.active() || c.isEmpty())
        return;
    c.edit();
    editando(true);
}

void PaginaCargos::SalCargoClick()
{
    ClientDataSet &c = cargos();
    c.post();
    c.applyUpdates(0);
    editando(false);
}

void PaginaCargos::CanCargoClick()
{
    cargos().cancel();
    editando(false);
}

void PaginaCargos::FiltroCargoClick()
{
    ClientDataSet &c = cargos();
    c.setFiltered(false);
    const int i = FiltroCargo->itemIndex();
    if (i >= 0 && i <= 2) {
        c.setFilter(QStringLiteral("SIT_ES = '%1'").arg(i));
        c.setFiltered(true);
    }
}

void PaginaCargos::BTCBOClick()
{
    ClientDataSet &c = cargos();
    openScreen(QStringLiteral("TFR_PesqCBO"), this, {}, [&c](QDialog &dialogo, int resultado) {
        if (resultado == mrCancel)
            return;
        ClientDataSet *escolha = dialogo.findChild<ClientDataSet *>(QStringLiteral("CDS_TabCBO"));
        if (!escolha || !escolha->active() || escolha->isEmpty())
            return;
        if (c.state() != DataSetState::Edit && c.state() != DataSetState::Insert)
            c.edit();
        c.fieldByName(QStringLiteral("CODCBO")).setAsString(escolha->fieldByName(QStringLiteral("CODIGO")).asString());
        c.fieldByName(QStringLiteral("CBOSEFIP")).setAsString(escolha->fieldByName(QStringLiteral("CBOSEFIP")).asString());
    });
}

void PaginaCargos::historico()
{
    if (!DM_ESocial)
        return;
    ClientDataSet &h = *DM_ESocial->Controle_CDS;
    h.close();
    h.setCommandText(HistoricoCargos);
    h.open();
    h.last();
}

bool PaginaCargos::podeGerar()
{
    ClientDataSet &c = cargos();
    if (!c.active())
        return false;
    if (c.state() == DataSetState::Edit || c.state() == DataSetState::Insert) {
        ShowMessage(QStringLiteral("Salve ou cancele a alteração do cargo antes de gerar o evento."));
        return false;
    }
    // What another workstation saved goes too.
    c.refresh();
    return true;
}

void PaginaCargos::enviaCargoAtual(const QString &evento)
{
    ClientDataSet &c = cargos();
    if (!podeGerar() || c.isEmpty())
        return;
    historico();
    recusaEventoTabelaExtinto(evento);
    c.refresh();
}

void PaginaCargos::BTS1030Click()
{
    enviaCargoAtual(QStringLiteral("S1030"));
}

void PaginaCargos::BTS1035Click()
{
    enviaCargoAtual(QStringLiteral("S1035"));
}

void PaginaCargos::BTS1040Click()
{
    ClientDataSet &c = cargos();
    if (!podeGerar())
        return;
    historico();
    recusaEventoTabelaExtinto(QStringLiteral("S1040"));
    c.refresh();
}

} // namespace zuzaz
