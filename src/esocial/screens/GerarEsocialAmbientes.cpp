// The page "Ambientes" of the eSocial screen.
#include "GerarEsocialAmbientes.h"

#include "GerarEsocial.h"
#include "GerarEsocialCamposTabela.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/RegrasTabEsocial.h"
#include "esocial/ESocialDM.h"
#include "esocial/EnvioTabelas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// The index of the risk-factor list (table 23) in the eSocial table picker.
int indiceFatoresRisco()
{
    const auto &tabelas = TabelasEsocial();
    for (size_t i = 0; i < tabelas.size(); ++i)
        if (tabelas[i].dataSet == QLatin1String("TB23_CDS"))
            return int(i);
    return -1;
}

bool editando(ClientDataSet &d)
{
    return d.state() == DataSetState::Edit || d.state() == DataSetState::Insert;
}

} // namespace

PaginaAmbientes::PaginaAmbientes(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabAmbientes"));
    DataSource *fonte = DM_ESocial ? DM_ESocial->Ambiente_DS : nullptr;

    GridAmbientes = new DBGrid(fonte, this);
    GridAmbientes->setObjectName(QStringLiteral("GridAmbientes"));
    GridAmbientes->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridAmbientes->addColumn(QStringLiteral("ES1060_18"), QStringLiteral("Descrição"), 260);
    GridAmbientes->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 110);

    auto *dados = new QGroupBox(QStringLiteral("Informações para o evento S-1060"), this);
    dados->setObjectName(QStringLiteral("PainelAmbiente"));
    auto *campos = new QGridLayout(dados);
    auto edit = [&](const char *campo, const QString &rotulo, int linha, int coluna, int largura) {
        return campoTabela(campos, dados, fonte, campo, rotulo, linha, coluna, largura);
    };
    auto radio = [&](const char *campo, const QString &titulo, const QStringList &itens, const QStringList &valores,
                     int colunas) { return radioTabela(dados, fonte, campo, titulo, itens, valores, colunas); };
    EdIniValid = edit("ES1060_15", QStringLiteral("15-Dt. Inicial"), 0, 0, 80);
    EdIniValid->setToolTip(QStringLiteral("Início da validade: AAAA-MM"));
    EdFimValid = edit("ES1060_16", QStringLiteral("16-Dt. Final"), 0, 2, 80);
    EdFimValid->setToolTip(QStringLiteral("Fim da validade: AAAA-MM (vazio: sem fim)"));
    MemoDescricao = new DBMemo(fonte, QStringLiteral("ES1060_18"), dados);
    MemoDescricao->setObjectName(QStringLiteral("MemoDescricao"));
    MemoDescricao->setMaximumHeight(80);
    campos->addWidget(new QLabel(QStringLiteral("18-Descrição"), dados), 1, 0);
    campos->addWidget(MemoDescricao, 1, 1, 1, 3);
    RGLocal = radio("ES1060_19", QStringLiteral("19-Local"),
                    {QStringLiteral("Estabelecimento do próprio empregador"),
                     QStringLiteral("Estabelecimentos de Teceiros")},
                    {QStringLiteral("1"), QStringLiteral("2")}, 1);
    campos->addWidget(RGLocal, 2, 0, 1, 2);
    RGTipoInsc = radio("ES1060_20", QStringLiteral("20-Tipo Inscrição"), {QStringLiteral("CNPJ"), QStringLiteral("CAEPF")},
                       {QStringLiteral("1"), QStringLiteral("3")}, 2);
    campos->addWidget(RGTipoInsc, 2, 2, 1, 2);
    EdNrInsc = edit("ES1060_21", QStringLiteral("21-Numero Inscrição"), 3, 0, 140);
    SitAmbiente = radio("SIT_ES", QStringLiteral("Situação eSocial"),
                        {QStringLiteral("A Enviar"), QStringLiteral("Não Enviar"), QStringLiteral("Enviado"),
                         QStringLiteral("Aceito")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 4);
    SitAmbiente->setObjectName(QStringLiteral("SitAmbiente"));
    campos->addWidget(SitAmbiente, 4, 0, 1, 4);
    campos->setColumnStretch(3, 1);

    auto *fatores = new QGroupBox(QStringLiteral("Fatores de Risco Associados ao Ambiente"), this);
    GridFatores = new DBGrid(DM_ESocial ? DM_ESocial->AmbFat_DS : nullptr, fatores);
    GridFatores->setObjectName(QStringLiteral("GridFatores"));
    GridFatores->addColumn(QStringLiteral("COD_FATOR"), QStringLiteral("Código"), 90);
    GridFatores->addColumn(QStringLiteral("DESC_RISCO"), QStringLiteral("Descrição"), 420);
    GridFatores->setReadOnly(true);
    IncFator = botaoNomeado(fatores, "IncFator", QStringLiteral("Incluir"));
    ExcFator = botaoNomeado(fatores, "ExcFator", QStringLiteral("Excluir"));
    auto *fatBotoes = new QVBoxLayout;
    fatBotoes->addWidget(IncFator);
    fatBotoes->addWidget(ExcFator);
    fatBotoes->addStretch(1);
    auto *fatLayout = new QHBoxLayout(fatores);
    fatLayout->addWidget(GridFatores, 1);
    fatLayout->addLayout(fatBotoes);

    IncAmb = botaoNomeado(this, "IncAmb", QStringLiteral("Incluir"));
    AltAmb = botaoNomeado(this, "AltAmb", QStringLiteral("Alterar"));
    SalAmb = botaoNomeado(this, "SalAmb", QStringLiteral("Salvar"));
    CanAmb = botaoNomeado(this, "CanAmb", QStringLiteral("Cancelar"));
    GerarAmb = botaoNomeado(this, "GerarAmb", QStringLiteral("Gerar"));

    auto *direita = new QVBoxLayout;
    direita->addWidget(dados);
    direita->addStretch(1);
    auto *cima = new QHBoxLayout;
    cima->addWidget(GridAmbientes, 1);
    cima->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncAmb, AltAmb, SalAmb, CanAmb})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(GerarAmb);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cima, 3);
    layout->addLayout(botoes);
    layout->addWidget(fatores, 2);
    estado();

    connect(IncAmb, &QPushButton::clicked, this, [this] { guarded([&] { IncAmbClick(); }); });
    connect(AltAmb, &QPushButton::clicked, this, [this] { guarded([&] { AltAmbClick(); }); });
    connect(SalAmb, &QPushButton::clicked, this, [this] { guarded([&] { SalAmbClick(); }); });
    connect(CanAmb, &QPushButton::clicked, this, [this] { guarded([&] { CanAmbClick(); }); });
    connect(GerarAmb, &QPushButton::clicked, this, [this] { guarded([&] { GerarAmbClick(); }); });
    connect(IncFator, &QPushButton::clicked, this, [this] { guarded([&] { IncFatorClick(); }); });
    connect(ExcFator, &QPushButton::clicked, this, [this] { guarded([&] { ExcFatorClick(); }); });
    if (DM_ESocial)
        connect(DM_ESocial->Ambiente_CDS, &ClientDataSet::afterScrolled, this,
                [this] { guarded([&] { AmbienteRowChanged(); }); });
}

ClientDataSet &PaginaAmbientes::ambientes()
{
    return *DM_ESocial->Ambiente_CDS;
}

void PaginaAmbientes::estado()
{
    const bool ed = DM_ESocial && ambientes().active() && editando(ambientes());
    IncAmb->setVisible(!ed);
    AltAmb->setVisible(!ed);
    GerarAmb->setVisible(!ed);
    SalAmb->setVisible(ed);
    CanAmb->setVisible(ed);
}

void PaginaAmbientes::abre()
{
    if (!DM_ESocial)
        return;
    ClientDataSet &a = ambientes();
    a.close();
    a.paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    a.open();
    if (!DM_ESocial->TB23_CDS->active())
        DM_ESocial->TB23_CDS->open();
    AmbienteRowChanged();
}

void PaginaAmbientes::fecha()
{
    if (!DM_ESocial)
        return;
    DM_ESocial->AmbFat_CDS->close();
    ambientes().close();
}

void PaginaAmbientes::AmbienteRowChanged()
{
    ClientDataSet &a = ambientes();
    ClientDataSet &f = *DM_ESocial->AmbFat_CDS;
    f.close();
    const bool tem = a.active() && !a.isEmpty();
    f.paramByName(QStringLiteral("wfat")).setValue(tem ? a.fieldByName(QStringLiteral("CODIGO")).asInteger() : 0);
    f.open();
    estado();
}

void PaginaAmbientes::IncAmbClick()
{
    ClientDataSet &a = ambientes();
    if (!a.active())
        abre();
    a.append();
    estado();
}

void PaginaAmbientes::AltAmbClick()
{
    ClientDataSet &a = ambientes();
    if (!a.active() || a.isEmpty())
        return;
    a.edit();
    estado();
}

void PaginaAmbientes::SalAmbClick()
{
    ClientDataSet &a = ambientes();
    a.post();
    a.applyUpdates(0);
    const QVariant codigo = a.fieldByName(QStringLiteral("CODIGO")).value();
    a.refresh();
    a.locate(QStringLiteral("CODIGO"), {codigo});
    estado();
    AmbienteRowChanged();
}

void PaginaAmbientes::CanAmbClick()
{
    ambientes().cancel();
    estado();
    AmbienteRowChanged();
}

void PaginaAmbientes::GerarAmbClick()
{
    ClientDataSet &a = ambientes();
    if (!a.active() || a.isEmpty())
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    c.close();
    c.setCommandText(QStringLiteral("select * from ES_CONTROLE where ARQUIVO = 'S-1060' order by CODIGO"));
    c.open();
    recusaEventoTabelaExtinto(QStringLiteral("S1060"));
}

void PaginaAmbientes::IncFatorClick()
{
    ClientDataSet &a = ambientes();
    if (!a.active() || a.isEmpty())
        return;
    if (a.state() == DataSetState::Insert) {
        ShowMessage(QStringLiteral("Salve o ambiente antes de incluir os fatores de risco."));
        return;
    }
    const int indice = indiceFatoresRisco();
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [indice](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(indice);
    });
    if (resultado == mrCancel)
        return;
    ClientDataSet &tb23 = *DM_ESocial->TB23_CDS;
    if (!tb23.active() || tb23.isEmpty())
        return;
    ClientDataSet &f = *DM_ESocial->AmbFat_CDS;
    f.append();
    f.fieldByName(QStringLiteral("ID_AMB")).setAsInteger(a.fieldByName(QStringLiteral("CODIGO")).asInteger());
    f.fieldByName(QStringLiteral("COD_FATOR")).setAsString(tb23.fieldByName(QStringLiteral("TB23_COD")).asString().trimmed());
    f.fieldByName(QStringLiteral("DESC_RISCO")).setAsString(tb23.fieldByName(QStringLiteral("TB23_DESC")).asString());
    f.post();
    f.applyUpdates(0);
    f.refresh();
}

void PaginaAmbientes::ExcFatorClick()
{
    ClientDataSet &f = *DM_ESocial->AmbFat_CDS;
    if (!f.active())
        return;
    ConfirmaExclusao(f);
}

} // namespace zuzaz
