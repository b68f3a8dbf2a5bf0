// The vacation page "S-1210 Férias" of the eSocial screen: the vacation receipts whose
// first period is paid in a month, the items the payment event declares for the current
// receipt, and the employee's send history.
#include "GerarEsocial.h"
#include "PainelSuporteHistorico.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/PeriodoFolha.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

QWidget *TFR_GerarEsocial::criaPaginaFerias()
{
    TabFeriasES = new QWidget;
    TabFeriasES->setObjectName(QStringLiteral("TabFeriasES"));
    MesFerias = new QComboBox(TabFeriasES);
    MesFerias->setObjectName(QStringLiteral("MesFerias"));
    MesFerias->addItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                         QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                         QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")});
    MesFerias->setCurrentIndex(QDate::currentDate().month() - 1);
    AnoFerias = new QSpinBox(TabFeriasES);
    AnoFerias->setObjectName(QStringLiteral("AnoFerias"));
    AnoFerias->setRange(2000, 2100);
    AnoFerias->setValue(QDate::currentDate().year());
    BitBtn29 = new QPushButton(QStringLiteral("Executa"), TabFeriasES);
    BitBtn29->setObjectName(QStringLiteral("BitBtn29"));
    LBFerias = new QLabel(TabFeriasES);
    LBFerias->setObjectName(QStringLiteral("LBFerias"));

    Ferias_CDS = new ClientDataSet(QStringLiteral("Ferias_CDS"), this);
    if (DMDados)
        Ferias_CDS->setConnection(&DMDados->TOLV.connection());
    Ferias_CDS->setCommandText(QStringLiteral(
        "select RECFER.*, FUNCIONARIOS.NOME, FUNCIONARIOS.CPF, FUNCIONARIOS.ES2200_108 from RECFER join FUNCIONARIOS on "
        "FUNCIONARIOS.CODIGO = RECFER.MATFUN and FUNCIONARIOS.EMP = RECFER.EMPRESA "
        "where RECFER.MESPER1 = :wmes and RECFER.EMPRESA = :wemp order by RECFER.MATFUN"));
    Ferias_CDS->setUpdateTable(QStringLiteral("RECFER"));
    Ferias_CDS->setKeyFields(QStringLiteral("MATFUN;EMPRESA;INIG01"));
    auto textoSituacao = [](const Field &f) {
        return f.asString() == QLatin1String("9") ? QStringLiteral("Pg. Conf.") : QStringLiteral("A Enviar");
    };
    Ferias_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText = textoSituacao;
    GridFerias = new DBGrid(new DataSource(Ferias_CDS, this), TabFeriasES);
    GridFerias->setObjectName(QStringLiteral("GridFerias"));
    GridFerias->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"));
    GridFerias->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"));
    GridFerias->addColumn(QStringLiteral("INIG01"), QStringLiteral("Início"));
    GridFerias->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    GridFerias->addColumn(QStringLiteral("LIQU01"), QStringLiteral("Líquido1"));
    GridFerias->addColumn(QStringLiteral("LIQU02"), QStringLiteral("Líquido2"));
    GridFerias->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    GridFerias->setReadOnly(true);
    GridFerias->setColumnSearch(true);

    GridItensFerias = new QTableWidget(0, 6, TabFeriasES);
    GridItensFerias->setObjectName(QStringLiteral("GridItensFerias"));
    GridItensFerias->setHorizontalHeaderLabels({QStringLiteral("Cód"), QStringLiteral("Descrição"),
                                                QStringLiteral("Quant"), QStringLiteral("Valor"),
                                                QStringLiteral("Cod eSocial"), QStringLiteral("Id eSocial")});
    GridItensFerias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItensFerias->verticalHeader()->setVisible(false);
    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), TabFeriasES);
    GridHistFerias = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistFerias->setObjectName(QStringLiteral("GridHistFerias"));
    colunasHistorico(GridHistFerias);
    PainelHistFerias = new PainelSuporteHistorico(QStringLiteral("PainelHistFerias"), [this] { botoesHistorico(); }, historico);
    auto *layoutHistorico = new QVBoxLayout(historico);
    layoutHistorico->addWidget(GridHistFerias);
    layoutHistorico->addWidget(PainelHistFerias);

    IrrfFerias = new QLineEdit(TabFeriasES);
    IrrfFerias->setObjectName(QStringLiteral("IrrfFerias"));
    IrrfFerias->setReadOnly(true);
    CodESFerias = new QLineEdit(TabFeriasES);
    CodESFerias->setObjectName(QStringLiteral("CodESFerias"));
    CodESFerias->setReadOnly(true);
    IdePgFerias = new QLineEdit(TabFeriasES);
    IdePgFerias->setObjectName(QStringLiteral("IdePgFerias"));
    IdePgFerias->setMaxLength(30);
    IdePgFerias->setEnabled(false);
    SitFerias = new DBRadioGroup(QStringLiteral("Situação"), TabFeriasES);
    SitFerias->setObjectName(QStringLiteral("SitFerias"));
    SitFerias->setItems({QStringLiteral("A Enviar"), QStringLiteral("Pag. Conf")});
    SitFerias->setColumns(2);
    SitFerias->setEnabled(false);
    AltFer = new QPushButton(QStringLiteral("Alterar"), TabFeriasES);
    AltFer->setObjectName(QStringLiteral("AltFer"));
    SalFer = new QPushButton(QStringLiteral("Salvar"), TabFeriasES);
    SalFer->setObjectName(QStringLiteral("SalFer"));
    CanFer = new QPushButton(QStringLiteral("Cancelar"), TabFeriasES);
    CanFer->setObjectName(QStringLiteral("CanFer"));
    SalFer->setVisible(false);
    CanFer->setVisible(false);
    BitBtn32 = new QPushButton(QStringLiteral("S-1210 Pagamento "), TabFeriasES);
    BitBtn32->setObjectName(QStringLiteral("BitBtn32"));
    BitBtn34 = new QPushButton(QStringLiteral("Consultar"), TabFeriasES);
    BitBtn34->setObjectName(QStringLiteral("BitBtn34"));
    BitBtn35 = new QPushButton(QStringLiteral("Excluir"), TabFeriasES);
    BitBtn35->setObjectName(QStringLiteral("BitBtn35"));

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(new QLabel(QStringLiteral("Mês"), TabFeriasES));
    selecao->addWidget(MesFerias);
    selecao->addWidget(new QLabel(QStringLiteral("Ano"), TabFeriasES));
    selecao->addWidget(AnoFerias);
    selecao->addWidget(BitBtn29);
    selecao->addWidget(LBFerias);
    selecao->addStretch(1);
    selecao->addWidget(BitBtn32);
    selecao->addWidget(BitBtn34);
    selecao->addWidget(BitBtn35);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(GridItensFerias, 1);
    baixo->addWidget(historico, 1);
    auto *layout = new QVBoxLayout(TabFeriasES);
    layout->addLayout(selecao);
    layout->addWidget(GridFerias, 2);
    layout->addLayout(baixo, 1);
    auto *edicao = new QHBoxLayout;
    edicao->addWidget(AltFer);
    edicao->addWidget(SalFer);
    edicao->addWidget(CanFer);
    edicao->addWidget(new QLabel(QStringLiteral("IRRF"), TabFeriasES));
    edicao->addWidget(IrrfFerias);
    edicao->addWidget(new QLabel(QStringLiteral("Ident Pg"), TabFeriasES));
    edicao->addWidget(IdePgFerias);
    edicao->addWidget(new QLabel(QStringLiteral("Código eSocial"), TabFeriasES));
    edicao->addWidget(CodESFerias);
    edicao->addWidget(SitFerias);
    edicao->addStretch(1);
    layout->addLayout(edicao);

    connect(AltFer, &QPushButton::clicked, this, [this] { guarded([&] { AltFerClick(); }); });
    connect(SalFer, &QPushButton::clicked, this, [this] { guarded([&] { SalFerClick(); }); });
    connect(CanFer, &QPushButton::clicked, this, [this] { guarded([&] { CanFerClick(); }); });
    connect(BitBtn29, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn29Click(); }); });
    connect(BitBtn32, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn32Click(); }); });
    connect(BitBtn34, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn34Click(); }); });
    connect(BitBtn35, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn35Click(); }); });
    connect(Ferias_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { Ferias_DSDataChange(); }); });
    return TabFeriasES;
}

void TFR_GerarEsocial::BitBtn29Click()
{
    EstadoESocial &e = estadoESocial();
    e.wMesAno = mesAnoPeriodo(false, MesFerias->currentIndex(), AnoFerias->value());
    Ferias_CDS->close();
    Ferias_CDS->paramByName(QStringLiteral("wmes")).setValue(e.wMesAno);
    Ferias_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    Ferias_CDS->open();
    LBFerias->setText(StrZero(Ferias_CDS->recordCount(), 3) + QStringLiteral(" Funcionários"));
    Ferias_DSDataChange();
}

void TFR_GerarEsocial::Ferias_DSDataChange()
{
    GridItensFerias->setRowCount(0);
    const bool temLinha = Ferias_CDS->active() && !Ferias_CDS->isEmpty();
    IrrfFerias->setText(temLinha ? Ferias_CDS->fieldByName(QStringLiteral("IRRF01")).asCurrency().toBrazilian(2)
                                 : QString());
    CodESFerias->setText(temLinha ? Ferias_CDS->fieldByName(QStringLiteral("ES2200_108")).asString() : QString());
    IdePgFerias->setText(temLinha ? Ferias_CDS->fieldByName(QStringLiteral("IDEPG_ES")).asString() : QString());
    if (!temLinha || !DMDados)
        return;
    const int matFun = int(Ferias_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    CPF_Func->setText(Ferias_CDS->fieldByName(QStringLiteral("CPF")).asString());
    const QDate aviso = Ferias_CDS->fieldByName(QStringLiteral("DATA_AVISO")).asDate();
    const QString mesAviso = aviso.isValid() ? StrZero(aviso.month(), 2) + StrZero(aviso.year(), 4) : QString();
    if (DM_ESocial) {
        ClientDataSet &c = *DM_ESocial->Controle_CDS;
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MATFUN = :wmat and (ARQUIVO = 'S-2230' "
                                        "or MESANO = :waviso or MESANO = :wmes) order by CODIGO"));
        c.paramByName(QStringLiteral("wmat")).setValue(matFun);
        c.paramByName(QStringLiteral("waviso")).setValue(mesAviso);
        c.paramByName(QStringLiteral("wmes")).setValue(estadoESocial().wMesAno);
        c.open();
        c.last();
    }
    mostraItens(GridItensFerias, itensFerias(DMDados->TOLV.connection(), sessao().CodEmpresa, matFun,
                                             Ferias_CDS->fieldByName(QStringLiteral("INIG01")).asDate()));
}

void TFR_GerarEsocial::AltFerClick()
{
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty())
        return;
    SitFerias->setItemIndex(Ferias_CDS->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed()
                                    == QLatin1String("9")
                                ? 1
                                : 0);
    IdePgFerias->setText(Ferias_CDS->fieldByName(QStringLiteral("IDEPG_ES")).asString());
    SitFerias->setEnabled(true);
    IdePgFerias->setEnabled(true);
    GridFerias->setEnabled(false);
    AltFer->setVisible(false);
    SalFer->setVisible(true);
    CanFer->setVisible(true);
}

void TFR_GerarEsocial::SalFerClick()
{
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty())
        return;
    Ferias_CDS->edit();
    Ferias_CDS->fieldByName(QStringLiteral("SIT_ES"))
        .setAsString(SitFerias->itemIndex() == 1 ? QStringLiteral("9") : QStringLiteral("0"));
    Ferias_CDS->fieldByName(QStringLiteral("IDEPG_ES")).setAsString(IdePgFerias->text().trimmed());
    Ferias_CDS->post();
    Ferias_CDS->applyUpdates(0);
    CanFerClick();
}

void TFR_GerarEsocial::CanFerClick()
{
    if (Ferias_CDS->active())
        Ferias_CDS->cancel();
    SitFerias->setEnabled(false);
    IdePgFerias->setEnabled(false);
    GridFerias->setEnabled(true);
    AltFer->setVisible(true);
    SalFer->setVisible(false);
    CanFer->setVisible(false);
    Ferias_DSDataChange();
}

} // namespace zuzaz
