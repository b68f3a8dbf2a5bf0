#include "MesProc.h"

#include "MesesProcessamento.h"
#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "data/RotinasDatas.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_MesProc::TFR_MesProc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_MesProc"));
    setWindowTitle(QStringLiteral("TOLV - Meses Processados"));

    MesProc_CDS = new ClientDataSet(QStringLiteral("MesProc_CDS"), this);
    if (DMDados)
        MesProc_CDS->setConnection(&DMDados->TOLV.connection());
    MesProc_CDS->setCommandText(QStringLiteral("select * from mes_proc order by mesano"));
    MesProc_CDS->setUpdateTable(QStringLiteral("MES_PROC"));
    MesProc_CDS->setKeyFields(QStringLiteral("CODIGO"));
    MesProc_CDS->persistentField(QStringLiteral("MESANO")).setEditMask(QStringLiteral("00/0000;0;_"));
    for (const char *money : {"BRUTO", "DESCTO", "LIQUIDO"})
        MesProc_CDS->persistentField(QString::fromLatin1(money)).setDisplayFormat(QStringLiteral("#,##0.00"));
    MesProc_CDS->persistentField(QStringLiteral("STATUS")).onGetText = [](const Field &f) {
        const QString status = f.asString().trimmed();
        if (status == QLatin1String("P"))
            return QStringLiteral("Processando");
        if (status == QLatin1String("F"))
            return QStringLiteral("Fechado");
        return status;
    };
    MesProc_DS = new DataSource(MesProc_CDS, this);
    MesProc_DS->setObjectName(QStringLiteral("MesProc_DS"));

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setStyleSheet(QStringLiteral("QLabel { background: #fff6d8; border: 1px solid #e0c46c; padding: 6px; "
                                         "font-weight: bold; color: #6b4e00; }"));

    DBGrid1 = new DBGrid(MesProc_DS, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês"), 80);
    DBGrid1->addColumn(QStringLiteral("NRFUNC"), QStringLiteral("Quant"), 60);
    DBGrid1->addColumn(QStringLiteral("BRUTO"), QStringLiteral("Vl. Bruto"), 120);
    DBGrid1->addColumn(QStringLiteral("DESCTO"), QStringLiteral("Desconto"), 120);
    DBGrid1->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 120);
    DBGrid1->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 100);

    RGMes = new DBRadioGroup(MesProc_DS, QStringLiteral("MESPROC"), QStringLiteral("Mês"), this);
    RGMes->setObjectName(QStringLiteral("RGMes"));
    RGMes->setItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                     QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                     QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")});
    RGMes->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                      QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                      QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    RGMes->setColumns(6);

    auto *grupoAno = new QGroupBox(QStringLiteral("Ano"), this);
    EdAno = new QLineEdit(grupoAno);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setInputMask(QStringLiteral("9999"));
    EdAno->setFixedWidth(70);
    auto *anoLayout = new QVBoxLayout(grupoAno);
    anoLayout->addWidget(EdAno);
    anoLayout->addStretch();

    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    const QStringList sn{QStringLiteral("S"), QStringLiteral("N")};
    RGAtual = new DBRadioGroup(MesProc_DS, QStringLiteral("ATUAL"), QStringLiteral("Mês Em Cálculos"), this);
    RGAtual->setObjectName(QStringLiteral("RGAtual"));
    RGAtual->setItems(simNao);
    RGAtual->setValues(sn);
    RGAltera = new DBRadioGroup(MesProc_DS, QStringLiteral("ALTERA"), QStringLiteral("Altera Valor"), this);
    RGAltera->setObjectName(QStringLiteral("RGAltera"));
    RGAltera->setItems(simNao);
    RGAltera->setValues(sn);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Barra = new MaintenanceBar(MesProc_DS, Panel2);
    BTFechaMes = Barra->addButton(QStringLiteral("BTFechaMes"), QStringLiteral("Fecha Mês"),
                                  MaintenanceBar::Shown::WhileBrowsing);
    auto *panel2Layout = new QHBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->addWidget(Barra);

    BTFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    BTFechar->setAutoDefault(false);
    Barra->cadastro().showWhileBrowsing(BTFechar);
    Barra->cadastro().enableWhileBrowsing(DBGrid1);

    auto *campos = new QHBoxLayout;
    campos->addWidget(RGMes, 3);
    campos->addWidget(grupoAno);
    campos->addWidget(RGAtual);
    campos->addWidget(RGAltera);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Panel2);
    botoes->addStretch(1);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(760, 480);

    CadastroPadrao &cad = Barra->cadastro();
    cad.setAfter(CadastroPadrao::Alterar, [this] { BTAlterarClick(); });
    cad.setBefore(CadastroPadrao::Salvar, [this] { return BTSalvarAntes(); });
    cad.setAction(CadastroPadrao::Salvar, [this] { BTSalvarClick(); });
    connect(BTFechaMes, &QPushButton::clicked, this, [this] { guarded([this] { BTFechaMesClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(MesProc_CDS, &ClientDataSet::afterScrolled, this, [this] { mostraBotoes(); });
    connect(MesProc_CDS, &ClientDataSet::layoutReset, this, [this] { mostraBotoes(); });
    connect(MesProc_CDS, &ClientDataSet::dataChanged, this, [this] { mostraBotoes(); });
}

TFR_MesProc::~TFR_MesProc() = default;

void TFR_MesProc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_MesProc::FormShow()
{
    MesProc_CDS->close();
    MesProc_CDS->open();
    MesProc_CDS->first();
    Panel1->setText(QStringLiteral("Atenção o Mês de Processamento Atual é ") + CompetenciaLegivel(sessao().MesAno));
    EdAno->setText(QString::number(QDate::currentDate().year()));
    RGAltera->setDataReadOnly(sessao().NivelUsuario != 9);
    mostraBotoes();
}

void TFR_MesProc::mostraBotoes()
{
    const bool fechado = MesProc_CDS->active() && !MesProc_CDS->isEmpty()
                         && MesProc_CDS->state() == DataSetState::Browse
                         && MesProc_CDS->fieldByName(QStringLiteral("STATUS")).asString().trimmed()
                                == QLatin1String("F");
    Panel2->setVisible(!fechado);
}

void TFR_MesProc::BTAlterarClick()
{
    EdAno->setText(MesProc_CDS->fieldByName(QStringLiteral("MESANO")).asString().mid(2, 4));
}

bool TFR_MesProc::BTSalvarAntes()
{
    const DataSetState estado = MesProc_CDS->state();
    if (estado != DataSetState::Insert && estado != DataSetState::Edit)
        return true;
    const QString mesAno =
        MesAnoDe(int(MesProc_CDS->fieldByName(QStringLiteral("MESPROC")).asInteger()), EdAno->text());
    // A changed month may keep its own MESANO, never take another row's.
    const int proprio =
        estado == DataSetState::Edit ? int(MesProc_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    if (MesAnoLancado(DMDados->TOLV.connection(), mesAno, proprio)) {
        ShowMessage(TextoMesAnoJaLancado);
        return false;
    }
    return true;
}

void TFR_MesProc::BTSalvarClick()
{
    ClientDataSet &cds = *MesProc_CDS;
    cds.fieldByName(QStringLiteral("MESANO"))
        .setAsString(MesAnoDe(int(cds.fieldByName(QStringLiteral("MESPROC")).asInteger()), EdAno->text()));
    cds.post();
    if (cds.applyUpdates(0) > 0)
        throw Abort();
    cds.refresh();
}

void TFR_MesProc::BTFechaMesClick()
{
    if (MesProc_CDS->isEmpty())
        return;
    if (!ConfirmaSimNao(QStringLiteral("Confirma fechamento do Mês"), QStringLiteral("Parametros")))
        return;
    MesProc_CDS->edit();
    MesProc_CDS->fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("F"));
    MesProc_CDS->post();
    MesProc_CDS->applyUpdates(0);
    mostraBotoes();
}

void TFR_MesProc::DBGrid1DblClick()
{
    if (sessao().NivelUsuario != 9 || MesProc_CDS->isEmpty() || MesProc_CDS->state() != DataSetState::Browse)
        return;
    // A closed month has no buttons to save or cancel an edit with.
    if (MesProc_CDS->fieldByName(QStringLiteral("STATUS")).asString().trimmed() == QLatin1String("F"))
        return;
    MesProc_CDS->edit();
    BTAlterarClick();
}

void TFR_MesProc::BTFecharClick()
{
    MesProc_CDS->close();
    if (DMDados)
        DMDados->CDS_Meses->close();
    done(mrCancel);
}

} // namespace zuzaz
