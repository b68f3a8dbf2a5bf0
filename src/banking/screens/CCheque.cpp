#include "CCheque.h"

#include "data/RotinasDatas.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

// The months of the radio, by the number MESANO carries: the 13th salary's first instalment
// is run "14", its second "13".
struct MesDoRadio {
    int mes;
    const char *rotulo;
};
constexpr MesDoRadio Meses[] = {{1, "Jan"},  {2, "Fev"},  {3, "Mar"},  {4, "Abr"},        {5, "Mai"},
                                {6, "Jun"},  {7, "Jul"},  {8, "Ago"},  {9, "Set"},        {10, "Out"},
                                {11, "Nov"}, {12, "Dez"}, {14, "13º 1ª Parc."}, {13, "13º 2ª Parc."}};

} // namespace

TFR_CCheque::TFR_CCheque(ClientDataSet *folha, ClientDataSet *itens, ClientDataSet *carimbos, QWidget *parent)
    : QDialog(parent)
    , m_folha(folha)
    , m_itens(itens)
    , m_carimbos(carimbos)
{
    setObjectName(S("FR_CCheque"));
    setWindowTitle(S("TOLV - Contra Cheque"));

    RGMes = new QGroupBox(QString::fromUtf8("Mês"), this);
    RGMes->setObjectName(S("RGMes"));
    GrupoMes = new QButtonGroup(this);
    auto *grade = new QGridLayout(RGMes);
    int i = 0;
    for (const MesDoRadio &m : Meses) {
        auto *b = new QRadioButton(QString::fromUtf8(m.rotulo), RGMes);
        b->setObjectName(S("RGMes%1").arg(m.mes));
        GrupoMes->addButton(b, m.mes);
        grade->addWidget(b, i / 7, i % 7);
        ++i;
    }
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(1990, 2100);
    SpinEdit1->setValue(QDate::currentDate().year());

    m_dsItens = new DataSource(m_itens, this);
    DBGrid1 = new DBGrid(m_dsItens, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODRDE"), QString::fromUtf8("Cód"), 50);
    DBGrid1->addColumn(S("DESCRICAO"), QString::fromUtf8("Descrição"), 300);
    DBGrid1->addColumn(S("QUANT"), S("Quant."), 80);
    DBGrid1->addColumn(S("VALOR"), S("Valor"), 100);

    BTImprimir = new QPushButton(S("Imprimir"), this);
    BTImprimir->setObjectName(S("BTImprimir"));
    BTFechar = new QPushButton(S("Fechar"), this);
    BTFechar->setObjectName(S("BTFechar"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(RGMes, 1);
    auto *ano = new QVBoxLayout;
    ano->addWidget(new QLabel(S("Ano"), this));
    ano->addWidget(SpinEdit1);
    ano->addStretch();
    topo->addLayout(ano);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTImprimir);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    resize(720, 460);

    connect(GrupoMes, &QButtonGroup::idClicked, this, [this](int) { guarded([this] { RGMesClick(); }); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int) {
        if (GrupoMes->checkedId() > 0)
            guarded([this] { RGMesClick(); });
    });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([this] { BTImprimirClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });

    // the stamps the slip prints under the signature
    if (m_carimbos && !m_carimbos->active())
        m_carimbos->open();
}

TFR_CCheque::~TFR_CCheque() = default;

QString TFR_CCheque::mesAno() const
{
    const int mes = GrupoMes->checkedId();
    if (mes <= 0)
        return QString();
    return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(SpinEdit1->value(), 4, 10, QLatin1Char('0'));
}

bool TFR_CCheque::RGMesClick()
{
    if (!m_folha || !m_itens)
        return false;
    const QString mes = mesAno();
    if (mes.isEmpty())
        return false;
    const Sessao &s = sessao();
    // the rows of the user's printed sectors and contract types (the payroll query's own
    // selection), narrowed to the employee of the login: never another one
    m_folha->close();
    m_folha->setFiltered(false);
    m_folha->paramByName(S("wmes")).setAsString(mes);
    m_folha->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    m_folha->paramByName(S("wusu")).setAsInteger(s.CodUsuario);
    m_folha->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    m_folha->open();
    m_folha->setFilter(S("MATFUN = %1 AND MESANO = '%2'").arg(qMax(s.MatFunUsuario, 0)).arg(mes));
    m_folha->setFiltered(true);
    if (m_folha->isEmpty()) {
        ShowMessage(QString::fromUtf8("Registro não localizado"));
        return false;
    }
    recarregaItens();
    return true;
}

void TFR_CCheque::recarregaItens()
{
    // the stored items of the row: a summary line of an earlier print is dropped
    m_itens->close();
    m_itens->setFilter(S("TIPORDE <> 9"));
    m_itens->setFiltered(true);
    m_itens->open();
    m_itens->first();
}

void TFR_CCheque::BTImprimirClick()
{
    const QString mes = mesAno();
    if (mes.isEmpty()) {
        ShowMessage(QString::fromUtf8("Escolha o mês do contra cheque."));
        return;
    }
    if (m_folha && m_folha->active() && !m_folha->isEmpty())
        recarregaItens();
    const QString referencia = QString::fromUtf8(" Ref. ao Mês..: ") + NomeMes(mes.left(2).toInt() - 1)
        + QLatin1Char('/') + mes.mid(2);
    runAction(S("TFR_PrintCChequeAtual"), this, {{S("REFERENCIA"), referencia}});
    // the items back as stored: the condensed 13th line never outlives the print
    if (m_folha && m_folha->active() && !m_folha->isEmpty())
        recarregaItens();
}

void TFR_CCheque::BTFecharClick()
{
    if (m_itens)
        m_itens->close();
    if (m_folha) {
        m_folha->close();
        m_folha->setFiltered(false);
        m_folha->setFilter(QString());
    }
    accept();
}

} // namespace zuzaz
