// The closing page "Fechamento Eventos" of the eSocial screen: one row per period
// (S_1299) with the person responsible and the six closing declarations (a new row's
// answers taken from the events its period holds), the closing
// (S-1299), totalisation (S-1295) and reopening (S-1298) sends, the consult that sets the
// period's situation and the history of those sends. The rules are
// esocial/FechamentoPeriodico.h.
#include "GerarEsocial.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/FechamentoPeriodico.h"
#include "esocial/TextosCodigo.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const char *const Declaracoes[][2] = {
    {"ES1299_19", "Possui informações relativas remuneração de trabalhadores no período de apuração?"},
    {"ES1299_20", "Possui informações de pagamento de rendimentos do trabalho no período de apuração?"},
    {"ES1299_21", "Possui informações sobre a aquisição de produto rural de pessoas físicas?"},
    {"ES1299_22", "Possui informações de comercialização de produção?"},
    {"ES1299_23", "Contratou, por intermédio de sindicato, serviços de trabalhadores avulsos não portuários?"},
    {"ES1299_24", "Possui informações de desoneração de folha de pagamento ou, sendo empresa enquadrada no Simples,"},
};

} // namespace

QWidget *TFR_GerarEsocial::criaPaginaFechamento()
{
    auto *pagina = new QWidget;
    AnoFec = new QLineEdit(pagina);
    AnoFec->setObjectName(QStringLiteral("AnoFec"));
    AnoFec->setInputMask(QStringLiteral("0000"));
    AnoFec->setText(QString::number(QDate::currentDate().year()));
    AnoFec->setMaximumWidth(60);
    BitBtn25 = new QPushButton(QStringLiteral("Executar"), pagina);
    BitBtn25->setObjectName(QStringLiteral("BitBtn25"));

    S1299_CDS = new ClientDataSet(QStringLiteral("S1299_CDS"), this);
    if (DMDados)
        S1299_CDS->setConnection(&DMDados->TOLV.connection());
    S1299_CDS->setCommandText(QStringLiteral("select * from S_1299 where substring(MESANO from 3 for 4) = :wano "
                                             "and (EMPRESA = :wemp or EMPRESA is null) order by MESANO"));
    S1299_CDS->setUpdateTable(QStringLiteral("S_1299"));
    S1299_CDS->setKeyFields(QStringLiteral("CODIGO"));
    S1299_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textosDoCodigo({{QStringLiteral("0"), QStringLiteral("Aberto")}, {QStringLiteral("9"), QStringLiteral("Fechado ")}});
    S1299_CDS->persistentField(QStringLiteral("MESANO")).setEditMask(QStringLiteral("00/0000;0;_"));
    // A new row's answers start from what its period holds, the moment the period is typed
    // (a closing that contradicts them is refused at its send).
    S1299_CDS->persistentField(QStringLiteral("MESANO")).onChange = [this](Field &campo) {
        const QString mesAno = campo.asString().trimmed();
        if (!DMDados || S1299_CDS->state() != DataSetState::Insert || mesAno.size() != 6)
            return;
        FechamentoPeriodo f;
        f.mesAno = mesAno;
        respostasDoPeriodo(f, eventosDoPeriodo(DMDados->TOLV.connection(), sessao().CodEmpresa, mesAno));
        respostasNaLinha(*S1299_CDS, f);
    };
    auto *fonte = new DataSource(S1299_CDS, this);
    GridFechamento = new DBGrid(fonte, pagina);
    GridFechamento->setObjectName(QStringLiteral("GridFechamento"));
    GridFechamento->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês/Ano"));
    GridFechamento->addColumn(QStringLiteral("NOMERES"), QStringLiteral("Responsável"), 280);
    GridFechamento->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    GridFechamento->setReadOnly(true);

    PainelFechamento = new QGroupBox(QStringLiteral("Fechamento do período"), pagina);
    PainelFechamento->setObjectName(QStringLiteral("PainelFechamento"));
    // The fields in two columns above the declarations, whose captions are long.
    auto *campos = new QGridLayout;
    auto edit = [&](const char *campo, const char *rotulo, int linha, int coluna, int largura) {
        auto *e = new DBEdit(fonte, QLatin1String(campo), PainelFechamento);
        e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(campo));
        e->setMinimumWidth(largura);
        campos->addWidget(new QLabel(QString::fromUtf8(rotulo), PainelFechamento), linha, coluna);
        campos->addWidget(e, linha, coluna + 1);
        return e;
    };
    edit("MESANO", "Mês/Ano", 0, 0, 90);
    edit("NOMERES", "Responsável", 0, 2, 280);
    edit("CPFRES", "CPF", 1, 0, 130);
    edit("EMAIL", "E-mail", 1, 2, 280);
    edit("FONE", "Telefone", 2, 0, 130);
    campos->setColumnStretch(3, 1);
    auto *declaracoes = new QVBoxLayout;
    for (const auto &d : Declaracoes) {
        auto *c = new DBCheckBox(fonte, QLatin1String(d[0]), QString::fromUtf8(d[1]), PainelFechamento);
        c->setObjectName(QLatin1String(d[0]));
        c->setValues(QStringLiteral("S"), QStringLiteral("N"));
        declaracoes->addWidget(c);
    }
    SitFec = new DBRadioGroup(QStringLiteral("Situação"), PainelFechamento);
    SitFec->setObjectName(QStringLiteral("SitFec"));
    SitFec->setItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    SitFec->setValues({QStringLiteral("0"), QStringLiteral("9")});
    SitFec->setColumns(2);
    SitFec->setDataSource(fonte);
    SitFec->setDataField(QStringLiteral("SIT_ES"));
    declaracoes->addWidget(SitFec, 0, Qt::AlignLeft);
    auto *painel = new QVBoxLayout(PainelFechamento);
    painel->addLayout(campos);
    painel->addLayout(declaracoes);

    NovFec = new QPushButton(QStringLiteral("Novo"), pagina);
    ExcFec = new QPushButton(QStringLiteral("Excluir"), pagina);
    SalFec = new QPushButton(QStringLiteral("Salvar"), pagina);
    CanFec = new QPushButton(QStringLiteral("Cancelar"), pagina);
    BTFec = new QPushButton(QStringLiteral("S1299 Fechamento"), pagina);
    BTTot = new QPushButton(QStringLiteral("S1295 Totalizadores"), pagina);
    BtReab = new QPushButton(QStringLiteral("S1298 Reabertura"), pagina);
    ConFec = new QPushButton(QStringLiteral("Consultar"), pagina);
    for (auto [b, n] : {std::pair{NovFec, "NovFec"}, {ExcFec, "ExcFec"}, {SalFec, "SalFec"}, {CanFec, "CanFec"},
                        {BTFec, "BTFec"}, {BTTot, "BTTot"}, {BtReab, "BtReab"}, {ConFec, "ConFec"}})
        b->setObjectName(QLatin1String(n));
    BtReab->setVisible(false);

    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), pagina);
    DBGrid31 = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    DBGrid31->setObjectName(QStringLiteral("DBGrid31"));
    DBGrid31->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês"));
    DBGrid31->addColumn(QStringLiteral("ARQUIVO"), QStringLiteral("Evento"));
    DBGrid31->addColumn(QStringLiteral("DATA_ENV"), QStringLiteral("Data Envio"));
    DBGrid31->addColumn(QStringLiteral("HORA_ENV"), QStringLiteral("H. Envio"));
    DBGrid31->addColumn(QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"));
    DBGrid31->addColumn(QStringLiteral("RECIBO"), QStringLiteral("Recibo"));
    DBGrid31->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    DBGrid31->setReadOnly(true);
    (new QVBoxLayout(historico))->addWidget(DBGrid31);

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(new QLabel(QStringLiteral("Ano"), pagina));
    selecao->addWidget(AnoFec);
    selecao->addWidget(BitBtn25);
    selecao->addSpacing(20);
    for (QPushButton *b : {NovFec, ExcFec, SalFec, CanFec})
        selecao->addWidget(b);
    selecao->addStretch(1);
    auto *envios = new QHBoxLayout;
    for (QPushButton *b : {BTFec, BtReab, BTTot, ConFec})
        envios->addWidget(b);
    envios->addStretch(1);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(selecao);
    layout->addWidget(GridFechamento, 1);
    layout->addWidget(PainelFechamento);
    layout->addLayout(envios);
    layout->addWidget(historico, 1);

    connect(BitBtn25, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn25Click(); }); });
    connect(S1299_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { S1299_DSDataChange(); }); });
    connect(fonte, &DataSource::stateChanged, this, [this] { guarded([&] { S1299_DSStateChange(); }); });
    connect(NovFec, &QPushButton::clicked, this, [this] { guarded([&] { NovFecClick(); }); });
    connect(ExcFec, &QPushButton::clicked, this, [this] { guarded([&] { ExcFecClick(); }); });
    connect(SalFec, &QPushButton::clicked, this, [this] { guarded([&] { SalFecClick(); }); });
    connect(CanFec, &QPushButton::clicked, this, [this] { guarded([&] { CanFecClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([&] { BTFecClick(); }); });
    connect(BTTot, &QPushButton::clicked, this, [this] { guarded([&] { BTTotClick(); }); });
    connect(BtReab, &QPushButton::clicked, this, [this] { guarded([&] { BtReabClick(); }); });
    connect(ConFec, &QPushButton::clicked, this, [this] { guarded([&] { ConFecClick(); }); });
    connect(DBGrid31, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { HistoricoDblClick(); }); });
    S1299_DSStateChange();
    return pagina;
}

void TFR_GerarEsocial::BitBtn25Click()
{
    if (!DMDados)
        return;
    S1299_CDS->close();
    S1299_CDS->paramByName(QStringLiteral("wano")).setValue(AnoFec->text().trimmed());
    S1299_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    S1299_CDS->open();
    S1299_DSDataChange();
}

void TFR_GerarEsocial::S1299_DSStateChange()
{
    const bool editando = S1299_CDS->state() == DataSetState::Edit || S1299_CDS->state() == DataSetState::Insert;
    NovFec->setVisible(!editando);
    ExcFec->setVisible(!editando);
    SalFec->setVisible(editando);
    CanFec->setVisible(editando);
    PainelFechamento->setEnabled(S1299_CDS->active());
}

void TFR_GerarEsocial::S1299_DSDataChange()
{
    const bool temLinha = S1299_CDS->active() && !S1299_CDS->isEmpty();
    const QString mesAno = temLinha ? S1299_CDS->fieldByName(QStringLiteral("MESANO")).asString().trimmed() : QString();
    if (DM_ESocial) {
        ClientDataSet &c = *DM_ESocial->Controle_CDS;
        c.close();
        c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MESANO = :wmes and ARQUIVO in "
                                        "('S-1299', 'S-1295', 'S-1298') order by CODIGO"));
        c.paramByName(QStringLiteral("wmes")).setValue(mesAno);
        c.open();
        c.last();
    }
    const bool fechado = temLinha && S1299_CDS->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed()
        == QLatin1String("9");
    BTFec->setVisible(!fechado);
    BtReab->setVisible(fechado);
}

void TFR_GerarEsocial::NovFecClick()
{
    if (!S1299_CDS->active())
        BitBtn25Click();
    if (!S1299_CDS->active())
        return;
    S1299_CDS->append();
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select ES_CPF, ES_EMAIL, ES_FONE, ES_NOME from EMPRESA where CODIGO = ?"), {sessao().CodEmpresa});
    if (!r.rows.empty()) {
        S1299_CDS->fieldByName(QStringLiteral("CPFRES")).setAsString(r.rows[0][0].toString());
        S1299_CDS->fieldByName(QStringLiteral("EMAIL")).setAsString(r.rows[0][1].toString());
        S1299_CDS->fieldByName(QStringLiteral("FONE")).setAsString(r.rows[0][2].toString());
        S1299_CDS->fieldByName(QStringLiteral("NOMERES")).setAsString(r.rows[0][3].toString());
    }
    S1299_CDS->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    S1299_CDS->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
    for (const auto &d : Declaracoes)
        S1299_CDS->fieldByName(QLatin1String(d[0])).setAsString(QStringLiteral("N"));
    if (auto *e = PainelFechamento->findChild<DBEdit *>(QStringLiteral("DBEdit_MESANO")))
        e->setFocus();
}

void TFR_GerarEsocial::SalFecClick()
{
    const bool novo = S1299_CDS->state() == DataSetState::Insert;
    const QString mesAno = S1299_CDS->fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    if (novo && periodoJaLancado(DMDados->TOLV.connection(), sessao().CodEmpresa, mesAno)) {
        ShowMessage(QStringLiteral("Mês e ano já lançado"));
        return;
    }
    S1299_CDS->post();
    S1299_CDS->applyUpdates(0);
    const QString ano = mesAno.mid(2, 4);
    if (!ano.isEmpty())
        AnoFec->setText(ano);
    BitBtn25Click();
    S1299_CDS->locate(QStringLiteral("MESANO"), {mesAno});
}

void TFR_GerarEsocial::CanFecClick()
{
    S1299_CDS->cancel();
}

void TFR_GerarEsocial::ExcFecClick()
{
    if (!S1299_CDS->active() || S1299_CDS->isEmpty())
        return;
    if (fechamentoProtegido(S1299_CDS->fieldByName(QStringLiteral("SIT_ES")).asString())) {
        ShowMessage(QStringLiteral("Evento já lançado no esocial"));
        return;
    }
    S1299_CDS->deleteRecord();
    S1299_CDS->applyUpdates(0);
    S1299_DSDataChange();
}

void TFR_GerarEsocial::enviaFechamento(const QString &evento)
{
    if (!DM_ESocial || !DMDados || !S1299_CDS->active() || S1299_CDS->isEmpty())
        return;
    EnvioFechamento envio(*DM_ESocial, DMDados->TOLV.connection());
    envio.empresa = sessao().CodEmpresa;
    envio.verProc = estadoESocial().wVerProc;
    envio.valida = [this] { return ValidaEnvio(); };
    envio.envia = enviador();
    envio.envia1(evento, fechamentoDaLinha(*S1299_CDS), S1299_CDS->fieldByName(QStringLiteral("SIT_ES")).asString());
    S1299_DSDataChange();
}

void TFR_GerarEsocial::BTFecClick()
{
    enviaFechamento(QStringLiteral("S1299"));
}

void TFR_GerarEsocial::BTTotClick()
{
    enviaFechamento(QStringLiteral("S1295"));
}

void TFR_GerarEsocial::BtReabClick()
{
    enviaFechamento(QStringLiteral("S1298"));
}

void TFR_GerarEsocial::ConFecClick()
{
    if (!DM_ESocial || !DMDados || !S1299_CDS->active() || S1299_CDS->isEmpty())
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (!c.active() || c.isEmpty())
        return;
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString();
    ConsultaProtocolo();
    if (estadoESocial().wRecibo.isEmpty())
        return;
    const QString atual = S1299_CDS->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed();
    const QString nova = situacaoAposConsulta(arquivo, atual);
    const qlonglong codigo = S1299_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger();
    DMDados->TOLV.connection().execute(QStringLiteral("update S_1299 set SIT_ES = ? where CODIGO = ?"), {nova, codigo});
    S1299_CDS->refresh();
    S1299_CDS->locate(QStringLiteral("CODIGO"), {codigo});
    S1299_DSDataChange();
}

} // namespace zuzaz
