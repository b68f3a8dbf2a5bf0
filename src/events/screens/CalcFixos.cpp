#include "CalcFixos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "events/ReajusteFixos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_CalcFixos::TFR_CalcFixos(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("FR_CalcFixos"));
    setWindowTitle(QStringLiteral("TOLV - Calculos Fixos "));
    const int empresa = sessao().CodEmpresa;

    ComboCodigo = new QComboBox(this);
    ComboCodigo->setObjectName(QStringLiteral("ComboCodigo"));
    for (const auto &r : m_dados.TOLV.connection()
                             .execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TABREMDESC WHERE EMPRESA = ? "
                                                     "ORDER BY DESCRICAO"),
                                      {empresa})
                             .rows)
        ComboCodigo->addItem(r[1].toString().trimmed() + QStringLiteral(" (") + r[0].toString().trimmed() +
                                 QLatin1Char(')'),
                             r[0].toString().trimmed());
    EdPercentual = new QLineEdit(this);
    EdPercentual->setObjectName(QStringLiteral("EdPercentual"));
    EdPercentual->setMaximumWidth(90);
    BTFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BTFiltrar->setObjectName(QStringLiteral("BTFiltrar"));
    BTDesativar = new QPushButton(QStringLiteral("Desativar Filtros"), this);
    BTDesativar->setObjectName(QStringLiteral("BTDesativar"));
    BTCalcular = new QPushButton(QStringLiteral("Calcular"), this);
    BTCalcular->setObjectName(QStringLiteral("BTCalcular"));
    BTGravar = new QPushButton(QStringLiteral("Gravar"), this);
    BTGravar->setObjectName(QStringLiteral("BTGravar"));
    BTFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    for (QPushButton *b : {BTFiltrar, BTDesativar, BTCalcular, BTGravar, BTFechar})
        b->setAutoDefault(false);

    Lista_CDS = new ClientDataSet(QStringLiteral("Lista_CDS"), this);
    Lista_CDS->setConnection(&m_dados.TOLV.connection());
    Lista_CDS->setCommandText(ConsultaFixosEmpresa());
    DBGrid1 = new DBGrid(new DataSource(Lista_CDS, this), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("MATFUN"), QStringLiteral("Matric"), 60},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 260},
                         {QStringLiteral("CODRDE"), QStringLiteral("Cód"), 45},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                         {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 80},
                         {QStringLiteral("INCIDENCIA"), QStringLiteral("Incidência"), 80},
                         {QStringLiteral("VALRDE"), QStringLiteral("Valor"), 100}});

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Fitrar Codigo"), this));
    filtro->addWidget(ComboCodigo, 1);
    filtro->addWidget(BTFiltrar);
    filtro->addWidget(BTDesativar);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Reajustar %"), this));
    botoes->addWidget(EdPercentual);
    botoes->addWidget(BTCalcular);
    botoes->addWidget(BTGravar);
    botoes->addStretch();
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    resize(980, 560);

    abreLista();
    connect(BTFiltrar, &QPushButton::clicked, this, [this] { guarded([this] { FiltrarClick(); }); });
    connect(BTDesativar, &QPushButton::clicked, this, [this] { Lista_CDS->setFiltered(false); });
    connect(BTCalcular, &QPushButton::clicked, this, [this] { guarded([this] { CalcularClick(); }); });
    connect(BTGravar, &QPushButton::clicked, this, [this] { guarded([this] { GravarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TFR_CalcFixos::abreLista()
{
    Lista_CDS->close();
    Lista_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Lista_CDS->open();
}

void TFR_CalcFixos::FiltrarClick()
{
    const QString codigo = ComboCodigo->currentData().toString();
    if (codigo.isEmpty())
        return;
    Lista_CDS->setFilter(QStringLiteral("CODRDE='") + codigo + QLatin1Char('\''));
    Lista_CDS->setFiltered(true);
}

void TFR_CalcFixos::CalcularClick()
{
    const auto percentual = Currency::parseBrazilian(EdPercentual->text().trimmed());
    if (!percentual || percentual->isZero()) {
        ShowMessage(QStringLiteral("Informe o percentual de reajuste"));
        return;
    }
    for (Lista_CDS->first(); !Lista_CDS->eof(); Lista_CDS->next()) {
        if (Lista_CDS->fieldByName(QStringLiteral("TIPRDE")).asString().trimmed() != QLatin1String("V"))
            continue;
        Field &v = Lista_CDS->fieldByName(QStringLiteral("VALRDE"));
        Lista_CDS->edit();
        v.setAsCurrency(valorReajustado(v.asCurrency(), *percentual));
        Lista_CDS->post();
    }
    Lista_CDS->first();
}

void TFR_CalcFixos::GravarClick()
{
    std::vector<std::pair<int, Currency>> valores;
    for (Lista_CDS->first(); !Lista_CDS->eof(); Lista_CDS->next())
        valores.emplace_back(int(Lista_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger()),
                             Lista_CDS->fieldByName(QStringLiteral("VALRDE")).asCurrency());
    const int n = GravaReajusteFixos(m_dados.TOLV.connection(), sessao().CodEmpresa, valores);
    abreLista();
    ShowMessage(QStringLiteral("Valores gravados: %1 item(ns) fixo(s).").arg(n));
}

} // namespace zuzaz
