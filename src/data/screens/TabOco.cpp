#include "TabOco.h"

#include "data/Dados.h"
#include "esocial/ESocialDM.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// Preset of the eSocial picker for table 19, the termination reasons.
constexpr int TabelaMotivosDesligamento = 14;

} // namespace

TFR_TabOco::TFR_TabOco(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_TabOco"));
    setWindowTitle(QStringLiteral("TOLV - tabela de Ocorrências"));

    TabMov_CDS = new ClientDataSet(QStringLiteral("TabMov_CDS"), this);
    if (DMDados)
        TabMov_CDS->setConnection(&DMDados->TOLV.connection());
    TabMov_CDS->setCommandText(QStringLiteral("select * from SEFIPTABMOV"));
    TabMov_DS = new DataSource(TabMov_CDS, this);
    TabMov_DS->setObjectName(QStringLiteral("TabMov_DS"));
    DS_Oco = new DataSource(DMDados ? DMDados->CDS_TabOco : nullptr, this);
    DS_Oco->setObjectName(QStringLiteral("DS_Oco"));
    DS_Oco->setAutoEdit(true);

    DBGrid1 = new DBGrid(DS_Oco, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODAFT"), QStringLiteral("Cód"), 50, false);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Cód"), 50);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição (Esocial)"), 300);
    DBGrid1->addColumn(QStringLiteral("CODRAIS"), QStringLiteral("RAIS"), 50, false);
    DBGrid1->addColumn(QStringLiteral("CODSEFIP"), QStringLiteral("SEFIP"), 50);
    DBGrid1->addColumn(QStringLiteral("CODSAQUE"), QStringLiteral("Saque"), 50);
    DBGrid1->addColumn(QStringLiteral("IMP_AVISO"), QStringLiteral("IMP_AVISO"), 40, false);
    DBGrid1->addColumn(QStringLiteral("COD_ES"), QStringLiteral("eSocial"), 60);

    CBCodEs = new DBLookupComboBox(this);
    CBCodEs->setObjectName(QStringLiteral("CBCodEs"));
    CBCodEs->setDataSource(DS_Oco);
    CBCodEs->setDataField(QStringLiteral("COD_ES"));
    if (DM_ESocial)
        CBCodEs->setLookup(DM_ESocial->TB19_DS, QStringLiteral("TB19_COD"), QStringLiteral("TB19_DESC"));
    BTPesqEs = new QToolButton(this);
    BTPesqEs->setObjectName(QStringLiteral("BTPesqEs"));
    BTPesqEs->setText(QStringLiteral("..."));
    CBCodSaque = new DBLookupComboBox(this);
    CBCodSaque->setObjectName(QStringLiteral("CBCodSaque"));
    CBCodSaque->setDataSource(DS_Oco);
    CBCodSaque->setDataField(QStringLiteral("CODSAQUE"));
    CBCodSaque->setLookup(TabMov_DS, QStringLiteral("COD_SAQUE"), QStringLiteral("DESCRICAO"));
    BTPesqSaque = new QToolButton(this);
    BTPesqSaque->setObjectName(QStringLiteral("BTPesqSaque"));
    BTPesqSaque->setText(QStringLiteral("..."));

    BTSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    BTSalvar->setObjectName(QStringLiteral("BTSalvar"));
    BTCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BTCancelar->setObjectName(QStringLiteral("BTCancelar"));
    BTFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    for (QPushButton *b : {BTSalvar, BTCancelar, BTFechar})
        b->setAutoDefault(false);

    auto linha = [](QWidget *a, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b);
        return h;
    };
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Código para o eSocial"), linha(CBCodEs, BTPesqEs));
    form->addRow(QStringLiteral("Código Para Saque FGTS"), linha(CBCodSaque, BTPesqSaque));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BTSalvar);
    botoes->addWidget(BTCancelar);
    botoes->addStretch(1);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(form);
    layout->addLayout(botoes);
    resize(760, 520);

    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(BTPesqEs, &QToolButton::clicked, this, [this] { guarded([this] { BTPesqEsClick(); }); });
    connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([this] { BTSalvarClick(); }); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { guarded([this] { BTCancelarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
    connect(DS_Oco, &DataSource::stateChanged, this, [this] { mostraBotoes(); });
    mostraBotoes();
}

TFR_TabOco::~TFR_TabOco() = default;

void TFR_TabOco::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_TabOco::FormShow()
{
    TabMov_CDS->close();
    TabMov_CDS->open();
    // The shared dataset keeps the query it last received (a search of the occurrence
    // look-up, an import) and, when open, its rows.
    if (!DMDados->CDS_TabOco->active())
        DMDados->CDS_TabOco->open();
    if (DM_ESocial && !DM_ESocial->TB19_CDS->active())
        DM_ESocial->TB19_CDS->open();
    mostraBotoes();
}

void TFR_TabOco::mostraBotoes()
{
    ClientDataSet *cds = DS_Oco->dataSet();
    const bool editando = cds && cds->state() == DataSetState::Edit;
    BTSalvar->setVisible(editando);
    BTCancelar->setVisible(editando);
}

void TFR_TabOco::DBGrid1DblClick()
{
    ClientDataSet &cds = *DMDados->CDS_TabOco;
    if (cds.active() && !cds.isEmpty())
        cds.edit();
}

void TFR_TabOco::BTPesqEsClick()
{
    ClientDataSet &incid = *DM_ESocial->Incid_CDS;
    incid.close();
    incid.paramByName(QStringLiteral("wid")).setValue(QStringLiteral("0"));
    incid.open();
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(TabelaMotivosDesligamento);
    });
    if (resultado == 2)
        return;
    ClientDataSet &tb19 = *DM_ESocial->TB19_CDS;
    ClientDataSet &oco = *DMDados->CDS_TabOco;
    if (!tb19.active() || tb19.isEmpty() || !oco.active() || oco.isEmpty())
        return;
    // The choice is kept: the row goes into edit, as a choice in the combo does, and is
    // saved with "Salvar".
    if (oco.state() == DataSetState::Browse)
        oco.edit();
    oco.fieldByName(QStringLiteral("COD_ES")).setAsString(tb19.fieldByName(QStringLiteral("TB19_COD")).asString());
}

void TFR_TabOco::BTSalvarClick()
{
    ClientDataSet &cds = *DMDados->CDS_TabOco;
    cds.post();
    cds.applyUpdates(0);
}

void TFR_TabOco::BTCancelarClick()
{
    DMDados->CDS_TabOco->cancel();
}

void TFR_TabOco::BTFecharClick()
{
    TabMov_CDS->close();
    DMDados->CDS_TabOco->close();
    if (DM_ESocial)
        DM_ESocial->TB19_CDS->close();
    done(mrCancel);
}

} // namespace zuzaz
