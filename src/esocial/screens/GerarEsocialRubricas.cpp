// The page "Tab de Rubricas" of the eSocial screen: the company's pay items with their
// eSocial rubric, the rubric table event S-1010 and its send history.
#include "GerarEsocial.h"

#include "PrintTabRub.h"

#include "data/Dados.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/report/Report.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

void TFR_GerarEsocial::colunasHistorico(DBGrid *grid)
{
    grid->addColumn(QStringLiteral("ARQUIVO"), QStringLiteral("Evento"));
    grid->addColumn(QStringLiteral("EVENTO"), QStringLiteral("Evt Ref"));
    grid->addColumn(QStringLiteral("DATA_ENV"), QStringLiteral("Data Envio"));
    grid->addColumn(QStringLiteral("HORA_ENV"), QStringLiteral("H. Envio"));
    grid->addColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"));
    grid->addColumn(QStringLiteral("RECIBO"), QStringLiteral("Recibo"));
    grid->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    grid->setReadOnly(true);
}

QWidget *TFR_GerarEsocial::criaPaginaRubricas()
{
    TabRubricas = new QWidget;
    TabRubricas->setObjectName(QStringLiteral("TabRubricas"));
    GridRubricas = new DBGrid(DMDados ? DMDados->DS_TabRde : nullptr, TabRubricas);
    GridRubricas->setObjectName(QStringLiteral("GridRubricas"));
    GridRubricas->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    GridRubricas->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    GridRubricas->addColumn(QStringLiteral("ES1010_15"), QStringLiteral("Identificador"));
    GridRubricas->addColumn(QStringLiteral("ES1010_14"), QStringLiteral("Cód eSocial"));
    GridRubricas->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    GridRubricas->setColumnSearch(true);

    AltRub = new QPushButton(QStringLiteral("Alterar"), TabRubricas);
    AltRub->setObjectName(QStringLiteral("AltRub"));
    SalRub = new QPushButton(QStringLiteral("Salvar"), TabRubricas);
    SalRub->setObjectName(QStringLiteral("SalRub"));
    CanRub = new QPushButton(QStringLiteral("Cancelar"), TabRubricas);
    CanRub->setObjectName(QStringLiteral("CanRub"));
    ImpRub = new QPushButton(QStringLiteral("Imprimir"), TabRubricas);
    ImpRub->setObjectName(QStringLiteral("ImpRub"));
    GerarRub = new QPushButton(QStringLiteral("Gerar"), TabRubricas);
    GerarRub->setObjectName(QStringLiteral("GerarRub"));
    SalRub->setVisible(false);
    CanRub->setVisible(false);
    FiltroRub = new DBRadioGroup(QStringLiteral("Filtro"), TabRubricas);
    FiltroRub->setObjectName(QStringLiteral("FiltroRub"));
    FiltroRub->setItems({QStringLiteral("A Enviar"), QStringLiteral("Aceito")});
    FiltroRub->setColumns(2);

    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), TabRubricas);
    GridHistRub = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistRub->setObjectName(QStringLiteral("GridHistRub"));
    colunasHistorico(GridHistRub);
    GridHistRub->setReadOnly(true);
    auto *mensagem = new QGroupBox(QStringLiteral("Mensagem Envio/Retorno"), historico);
    MemoRub = new QPlainTextEdit(mensagem);
    MemoRub->setObjectName(QStringLiteral("MemoRub"));
    MemoRub->setReadOnly(true);
    (new QVBoxLayout(mensagem))->addWidget(MemoRub);
    auto *histLayout = new QHBoxLayout(historico);
    histLayout->addWidget(GridHistRub, 2);
    histLayout->addWidget(mensagem, 1);

    auto *botoes = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(AltRub), static_cast<QWidget *>(SalRub),
                       static_cast<QWidget *>(CanRub), static_cast<QWidget *>(ImpRub),
                       static_cast<QWidget *>(GerarRub)})
        botoes->addWidget(w);
    botoes->addWidget(FiltroRub);
    botoes->addStretch(1);
    auto *layout = new QVBoxLayout(TabRubricas);
    layout->addWidget(GridRubricas, 2);
    layout->addLayout(botoes);
    layout->addWidget(historico, 1);

    auto editando = [this](bool sim) {
        AltRub->setVisible(!sim);
        SalRub->setVisible(sim);
        CanRub->setVisible(sim);
    };
    connect(AltRub, &QPushButton::clicked, this, [this, editando] {
        guarded([&] {
            ClientDataSet &rde = *DMDados->CDS_TabRde;
            if (!rde.active() || rde.isEmpty())
                return;
            rde.edit();
            editando(true);
        });
    });
    connect(SalRub, &QPushButton::clicked, this, [this, editando] {
        guarded([&] {
            ClientDataSet &rde = *DMDados->CDS_TabRde;
            rde.post();
            rde.applyUpdates(0);
            rde.refresh();
            editando(false);
        });
    });
    connect(CanRub, &QPushButton::clicked, this, [this, editando] {
        guarded([&] {
            DMDados->CDS_TabRde->cancel();
            editando(false);
        });
    });
    connect(FiltroRub, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { FiltroRubClick(); }); });
    connect(ImpRub, &QPushButton::clicked, this, [this] { guarded([&] { ImpRubClick(); }); });
    connect(GerarRub, &QPushButton::clicked, this, [this] { guarded([&] { GerarRubClick(); }); });
    return TabRubricas;
}

void TFR_GerarEsocial::RubricaRowChanged()
{
    if (!DM_ESocial || !DMDados)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (PageIniciais->currentWidget() == TabRubricas || !c.active()) {
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where ARQUIVO = 'S-1010' order by CODIGO"));
        c.open();
        c.last();
        MemoRub->setPlainText(c.isEmpty() ? QString() : c.fieldByName(QStringLiteral("RETORNO")).asString());
    }
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    GerarRub->setVisible(!rde.active() || rde.isEmpty()
                         || rde.fieldByName(QStringLiteral("SIT_ES")).asString() != QLatin1String("9"));
}

void TFR_GerarEsocial::FiltroRubClick()
{
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    rde.setFiltered(false);
    const int i = FiltroRub->itemIndex();
    if (i >= 0 && i < 4) {
        rde.setFilter(QStringLiteral("SIT_ES = '%1'").arg(i));
        rde.setFiltered(true);
    }
}

void TFR_GerarEsocial::GerarRubClick()
{
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    const monitor::Envio envio = Envia(QStringLiteral("S1010"), monitor::varianteTabela(QStringLiteral("S1010")),
                                       [&](ArquivoEvento &) { return DM_ESocial->GeraS1010(rde); });
    if (!envio.respondido())
        return;
    EstadoESocial &e = estadoESocial();
    DM_ESocial->GravaControle(e.wMesAno, e.wXmlGerado, QStringLiteral("S-1010"), e.wProtocolo, QString(), 0);
    MemoRub->setPlainText(e.Memo1);
}

} // namespace zuzaz

namespace zuzaz {

void TFR_GerarEsocial::ImpRubClick()
{
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    rde.disableControls();
    struct Libera {
        ClientDataSet &d;
        ~Libera() { d.enableControls(); }
    } libera{rde};
    TFR_PrintTabRub impressao(&rde, DMDados->CDS_Empresa);
    impressao.RLReport1->preview();
}

} // namespace zuzaz
