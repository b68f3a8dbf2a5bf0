// The exclusion page "S-3000 Exclusão de Evento" of the eSocial screen: the employee, the
// event to exclude, its receipt and period; the send and the employee's exclusion history.
// The rules are esocial/ExclusaoAvulsa.h.
#include "GerarEsocial.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EnvioExclusao.h"
#include "esocial/EstadoESocial.h"
#include "esocial/ExclusaoAvulsa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

QWidget *TFR_GerarEsocial::criaPaginaExclusao()
{
    S3000 = new QWidget;
    S3000->setObjectName(QStringLiteral("S3000"));
    wnrecibo = new QLineEdit(S3000);
    wnrecibo->setObjectName(QStringLiteral("wnrecibo"));
    wnrecibo->setMaxLength(40);
    Edit16 = new QLineEdit(S3000);
    Edit16->setObjectName(QStringLiteral("Edit16"));
    Edit16->setReadOnly(true);
    BitBtn45 = new QPushButton(QStringLiteral("..."), S3000);
    BitBtn45->setObjectName(QStringLiteral("BitBtn45"));
    BitBtn45->setToolTip(QStringLiteral("Localizar Funcionário"));
    BitBtn45->setMaximumWidth(32);
    RadioGroup8 = new DBRadioGroup(QStringLiteral("Evento a Excluir"), S3000);
    RadioGroup8->setObjectName(QStringLiteral("RadioGroup8"));
    RadioGroup8->setItems(legendasEventosExcluiveis());
    RadioGroup8->setColumns(1);
    RadioGroup5 = new DBRadioGroup(QStringLiteral("Mês"), S3000);
    RadioGroup5->setObjectName(QStringLiteral("RadioGroup5"));
    RadioGroup5->setItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                           QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez"),
                           QStringLiteral("Dec")});
    RadioGroup5->setColumns(7);
    RadioGroup5->setItemIndex(QDate::currentDate().month() - 1);
    SpinEdit2 = new QSpinBox(S3000);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(2000, 2100);
    SpinEdit2->setValue(QDate::currentDate().year());
    Excluir = new QPushButton(QStringLiteral("Excluir"), S3000);
    Excluir->setObjectName(QStringLiteral("Excluir"));
    BitBtn33 = new QPushButton(QStringLiteral("Consultar"), S3000);
    BitBtn33->setObjectName(QStringLiteral("BitBtn33"));
    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), S3000);
    GridHistExc = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistExc->setObjectName(QStringLiteral("GridHistExc"));
    GridHistExc->addColumn(QStringLiteral("ARQUIVO"), QStringLiteral("Evento"));
    GridHistExc->addColumn(QStringLiteral("EVENTO"), QStringLiteral("Evt Excluido"));
    GridHistExc->addColumn(QStringLiteral("DATA_ENV"), QStringLiteral("Data Envio"));
    GridHistExc->addColumn(QStringLiteral("HORA_ENV"), QStringLiteral("H. Envio"));
    GridHistExc->addColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"));
    GridHistExc->addColumn(QStringLiteral("RECIBO"), QStringLiteral("Recibo"));
    GridHistExc->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    GridHistExc->addColumn(QStringLiteral("RETORNO"), QStringLiteral("Mensagem de Envio"));
    GridHistExc->setReadOnly(true);
    (new QVBoxLayout(historico))->addWidget(GridHistExc);

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QStringLiteral("Funcionário"), S3000));
    linha1->addWidget(Edit16, 2);
    linha1->addWidget(BitBtn45);
    linha1->addWidget(new QLabel(QStringLiteral("Nr Recibo"), S3000));
    linha1->addWidget(wnrecibo, 1);
    linha1->addWidget(new QLabel(QStringLiteral("Ano"), S3000));
    linha1->addWidget(SpinEdit2);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(RadioGroup8, 1);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(Excluir);
    botoes->addWidget(BitBtn33);
    botoes->addStretch(1);
    linha2->addLayout(botoes);
    auto *layout = new QVBoxLayout(S3000);
    layout->addLayout(linha1);
    layout->addWidget(RadioGroup5);
    layout->addLayout(linha2);
    layout->addWidget(historico, 1);

    connect(BitBtn45, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn45Click(); }); });
    connect(Excluir, &QPushButton::clicked, this, [this] { guarded([&] { ExcluirClick(); }); });
    connect(BitBtn33, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn33Click(); }); });
    return S3000;
}

int TFR_GerarEsocial::pesquisaFuncionario()
{
    if (!DMDados)
        return 0;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || !func.active() || func.isEmpty())
        return 0;
    return int(func.fieldByName(QStringLiteral("CODIGO")).asInteger());
}

void TFR_GerarEsocial::BitBtn45Click()
{
    if (!DMDados)
        return;
    if (const int escolhido = pesquisaFuncionario()) {
        m_matExclusao = escolhido;
        Edit16->setText(StrZero(m_matExclusao, 5) + QLatin1Char('-')
                        + DMDados->CDS_Funcionarios->fieldByName(QStringLiteral("NOME")).asString());
    }
    EstadoESocial &e = estadoESocial();
    e.wMesAno = mesAnoExclusao(RadioGroup5->itemIndex(), SpinEdit2->value());
    historicoDe(m_matExclusao, e.wMesAno, {QStringLiteral("S-3000")});
}

void TFR_GerarEsocial::ExcluirClick()
{
    if (!DM_ESocial || !DMDados)
        return;
    const int escolha = RadioGroup8->itemIndex();
    const QString evento = escolha >= 0 && escolha < eventosExcluiveis().size() ? eventosExcluiveis().at(escolha)
                                                                                 : QString();
    EstadoESocial &e = estadoESocial();
    const QString mesAno = mesAnoExclusao(RadioGroup5->itemIndex(), SpinEdit2->value());
    ExclusaoAvulsa x(*DM_ESocial, DMDados->TOLV.connection());
    x.empresa = sessao().CodEmpresa;
    x.verProc = e.wVerProc;
    x.envia = enviador();
    historicoDe(m_matExclusao, mesAno, {QStringLiteral("S-3000")});
    x.exclui(m_matExclusao, evento, wnrecibo->text(), mesAno);
    historicoDe(m_matExclusao, mesAno, {QStringLiteral("S-3000")});
}

void TFR_GerarEsocial::BitBtn33Click()
{
    ConsultaProtocolo();
}

bool TFR_GerarEsocial::historicoExcluivel(const QString &evento) const
{
    ClientDataSet *c = DM_ESocial ? DM_ESocial->Controle_CDS : nullptr;
    return c && c->active() && !c->isEmpty()
        && c->fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed() == evento
        && !c->fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty();
}

void TFR_GerarEsocial::excluiDoHistorico(const QString &evento)
{
    if (!DM_ESocial || !DMDados)
        return;
    // The action chosen is not asked: an exclusion is its own event; the version is.
    excluiEventoTrabalhador(*DM_ESocial, DMDados->TOLV.connection(), enviador(),
                            [this] {
                                if (Versao->itemIndex() >= 0)
                                    return true;
                                ShowMessage(QStringLiteral("Marque a Versão"));
                                return false;
                            },
                            sessao().CodEmpresa, estadoESocial().wVerProc, {evento});
}

} // namespace zuzaz
