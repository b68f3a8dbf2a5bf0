// The leave page "S-2230 Afast Temp" of the eSocial screen: the company's leaves of a
// month (S_2230), their maintenance, the send of the current leave and its consult. The
// rules are esocial/AfastamentoTemporario.h.
#include "GerarEsocial.h"
#include "PaginasSaude.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/AfastamentoTemporario.h"
#include "esocial/DMDados2.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

constexpr int TabelaMotivosAfastamento = 13;  // "13.18-Motivos Afastamento" of the eSocial picker

ClientDataSet *afastamentos()
{
    return Dados2 ? Dados2->S2230_CDS : nullptr;
}

// The text of a reason of eSocial table 18.
QString DescricaoMotivoAfastamento(const QString &codigo)
{
    if (!DMDados || codigo.trimmed().isEmpty())
        return QString();
    const auto r = DMDados->TOLV.connection().execute(QStringLiteral("select TB18_DESC from TB18_MOTAFT where TB18_COD = ?"),
                                                      {codigo.trimmed()});
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

} // namespace

QWidget *TFR_GerarEsocial::criaPaginaAfastamento()
{
    TabAfastamento = new QWidget;
    TabAfastamento->setObjectName(QStringLiteral("TabAfastamento"));
    QWidget *p = TabAfastamento;
    ClientDataSet *cds = afastamentos();
    auto *fonte = cds ? new DataSource(cds, this) : nullptr;
    if (cds && Dados2)
        Dados2->Medicos_CDS->open();

    MesAft = new DBRadioGroup(QStringLiteral("Mês"), p);
    MesAft->setObjectName(QStringLiteral("MesAft"));
    MesAft->setItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                      QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                      QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")});
    MesAft->setColumns(12);
    MesAft->setItemIndex(QDate::currentDate().month() - 1);
    AnoAft = new QSpinBox(p);
    AnoAft->setObjectName(QStringLiteral("AnoAft"));
    AnoAft->setRange(2000, QDate::currentDate().year() + 1);
    AnoAft->setValue(QDate::currentDate().year());
    BTexeaft = new QPushButton(QStringLiteral("Executar"), p);
    BTexeaft->setObjectName(QStringLiteral("BTexeaft"));

    GridAfastamentos = new DBGrid(fonte, p);
    GridAfastamentos->setObjectName(QStringLiteral("GridAfastamentos"));
    GridAfastamentos->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 60);
    GridAfastamentos->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    GridAfastamentos->addColumn(QStringLiteral("DATA_AFT"), QStringLiteral("Dt. Afastamento"), 115);
    GridAfastamentos->addColumn(QStringLiteral("COD_AFT"), QStringLiteral("Motivo"), 60);
    GridAfastamentos->addColumn(QStringLiteral("QUANT_AFT"), QStringLiteral("Dias"), 50);
    GridAfastamentos->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 80);
    GridAfastamentos->setReadOnly(true);

    // The current leave's fields.
    PainelAfastamento = new QWidget(p);
    PainelAfastamento->setObjectName(QStringLiteral("PainelAfastamento"));
    auto *dataAft = new DBDateEdit(fonte, QStringLiteral("DATA_AFT"), PainelAfastamento);
    dataAft->setObjectName(QStringLiteral("DataAft"));
    CodAft = new DBEdit(fonte, QStringLiteral("COD_AFT"), PainelAfastamento);
    CodAft->setObjectName(QStringLiteral("CodAft"));
    CodAft->setMaxLength(2);
    CodAft->setFixedWidth(50);
    LocMot = new QPushButton(QStringLiteral("..."), PainelAfastamento);
    LocMot->setObjectName(QStringLiteral("LocMot"));
    LocMot->setMaximumWidth(32);
    DescMotivo = new QLabel(PainelAfastamento);
    DescMotivo->setObjectName(QStringLiteral("DescMotivo"));
    auto *tipoAcidente = new DBRadioGroup(fonte, QStringLiteral("COD_MOTIV"), QStringLiteral("Tipo de Acidente"),
                                          PainelAfastamento);
    tipoAcidente->setObjectName(QStringLiteral("CodMotiv"));
    tipoAcidente->setItems({QStringLiteral("Atropelamento"), QStringLiteral("Colisão"), QStringLiteral("Outros")});
    tipoAcidente->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    tipoAcidente->setColumns(3);
    auto *mesmaDoenca = new DBRadioGroup(fonte, QStringLiteral("TIPO_AFT"), QStringLiteral("Mesma Doença"),
                                         PainelAfastamento);
    mesmaDoenca->setObjectName(QStringLiteral("TipoAft"));
    mesmaDoenca->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    mesmaDoenca->setValues({QStringLiteral("S"), QStringLiteral("N")});
    mesmaDoenca->setColumns(2);
    auto *situacao = new DBRadioGroup(fonte, QStringLiteral("SIT_ES"), QStringLiteral("Situação"), PainelAfastamento);
    situacao->setObjectName(QStringLiteral("SitAft"));
    situacao->setItems({QStringLiteral("A Enviar"), QStringLiteral("Aceito")});
    situacao->setValues({QStringLiteral("0"), QStringLiteral("1")});
    situacao->setColumns(2);
    auto *observacao = new DBMemo(fonte, QStringLiteral("OBSERVACAO"), PainelAfastamento);
    observacao->setObjectName(QStringLiteral("ObsAft"));
    observacao->setMaximumHeight(60);

    auto *doenca = new QGroupBox(QStringLiteral("Em Caso de Doença"), PainelAfastamento);
    auto *cid = new DBEdit(fonte, QStringLiteral("COD_CID"), doenca);
    cid->setObjectName(QStringLiteral("CodCid"));
    cid->setMaxLength(4);
    cid->setCharCase(DBEdit::CharCase::Upper);
    auto *dias = new DBEdit(fonte, QStringLiteral("QUANT_AFT"), doenca);
    dias->setObjectName(QStringLiteral("QuantAft"));
    auto *medico = new DBLookupComboBox(doenca);
    medico->setObjectName(QStringLiteral("CodMed"));
    medico->setDataSource(fonte);
    medico->setDataField(QStringLiteral("COD_MED"));
    if (Dados2)
        medico->setLookup(new DataSource(Dados2->Medicos_CDS, this), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    auto *fDoenca = new QFormLayout(doenca);
    fDoenca->addRow(QStringLiteral("CID"), cid);
    fDoenca->addRow(QStringLiteral("Dias de Afastamento"), dias);
    fDoenca->addRow(QStringLiteral("Médico que Atendeu"), medico);

    auto *cessao = new QGroupBox(QStringLiteral("Cessão para outro orgão"), PainelAfastamento);
    auto *cnpjOrgao = new DBEdit(fonte, QStringLiteral("CNPJ_ORGAO"), cessao);
    cnpjOrgao->setObjectName(QStringLiteral("CnpjOrgao"));
    cnpjOrgao->setMaxLength(14);
    auto *onusOrgao = new DBRadioGroup(fonte, QStringLiteral("ONUS_ORGAO"), QStringLiteral("Onus Cessão/Requisição"), cessao);
    onusOrgao->setObjectName(QStringLiteral("OnusOrgao"));
    onusOrgao->setItems({QStringLiteral("Cedente"), QStringLiteral("Cessionário"), QStringLiteral("Ambos")});
    onusOrgao->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    onusOrgao->setColumns(3);
    auto *fCessao = new QFormLayout(cessao);
    fCessao->addRow(QStringLiteral("CNPJ"), cnpjOrgao);
    fCessao->addRow(onusOrgao);

    auto *sindical = new QGroupBox(QStringLiteral("Afastamento Mandato Sindical"), PainelAfastamento);
    auto *cnpjSind = new DBEdit(fonte, QStringLiteral("CNPJ_SIND"), sindical);
    cnpjSind->setObjectName(QStringLiteral("CnpjSind"));
    cnpjSind->setMaxLength(14);
    auto *onusRem = new DBRadioGroup(fonte, QStringLiteral("ONUS_REM"), QStringLiteral("Ônus Remuneração"), sindical);
    onusRem->setObjectName(QStringLiteral("OnusRem"));
    onusRem->setItems({QStringLiteral("Empregador"), QStringLiteral("Sindicato"), QStringLiteral("Ambos")});
    onusRem->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    onusRem->setColumns(3);
    auto *fSind = new QFormLayout(sindical);
    fSind->addRow(QStringLiteral("CNPJ Sindicato"), cnpjSind);
    fSind->addRow(onusRem);

    auto *motivo = new QHBoxLayout;
    motivo->addWidget(CodAft);
    motivo->addWidget(LocMot);
    motivo->addWidget(DescMotivo, 1);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Dt. Afastamento"), dataAft);
    campos->addRow(QStringLiteral("Motivo do Afastamento"), motivo);
    campos->addRow(QStringLiteral("Observação"), observacao);
    auto *radios = new QHBoxLayout;
    radios->addWidget(tipoAcidente);
    radios->addWidget(mesmaDoenca);
    radios->addWidget(situacao);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(doenca, 1);
    grupos->addWidget(cessao, 1);
    grupos->addWidget(sindical, 1);
    auto *painel = new QVBoxLayout(PainelAfastamento);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addLayout(campos);
    painel->addLayout(radios);
    painel->addLayout(grupos);

    IncAft = new QPushButton(QStringLiteral("Incluir"), p);
    IncAft->setObjectName(QStringLiteral("IncAft"));
    AltAft = new QPushButton(QStringLiteral("Alterar"), p);
    AltAft->setObjectName(QStringLiteral("AltAft"));
    ExcAft = new QPushButton(QStringLiteral("Excluir"), p);
    ExcAft->setObjectName(QStringLiteral("ExcAft"));
    SalAft = new QPushButton(QStringLiteral("Salvar"), p);
    SalAft->setObjectName(QStringLiteral("SalAft"));
    CanAft = new QPushButton(QStringLiteral("Cancelar"), p);
    CanAft->setObjectName(QStringLiteral("CanAft"));
    auto *envio = new QGroupBox(QStringLiteral("Gerar e Enviar xml"), p);
    BT2230 = new QPushButton(QStringLiteral("Gerar"), envio);
    BT2230->setObjectName(QStringLiteral("BT2230"));
    RetAft = new QPushButton(QStringLiteral("Consultar"), envio);
    RetAft->setObjectName(QStringLiteral("RetAft"));
    BtExcAft = new QPushButton(QStringLiteral("Excluir"), envio);
    BtExcAft->setObjectName(QStringLiteral("BtExcAft"));
    BtExcAft->setToolTip(QStringLiteral("Exclui no eSocial (S-3000) o envio escolhido no histórico"));
    auto *lEnvio = new QHBoxLayout(envio);
    lEnvio->addWidget(BT2230);
    lEnvio->addWidget(RetAft);
    lEnvio->addWidget(BtExcAft);

    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), p);
    GridHistAft = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistAft->setObjectName(QStringLiteral("GridHistAft"));
    colunasHistorico(GridHistAft);
    (new QVBoxLayout(historico))->addWidget(GridHistAft);

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(MesAft);
    selecao->addWidget(new QLabel(QStringLiteral("Ano"), p));
    selecao->addWidget(AnoAft);
    selecao->addWidget(BTexeaft);
    selecao->addStretch(1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncAft, AltAft, ExcAft, SalAft, CanAft})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(envio);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(PainelAfastamento, 3);
    baixo->addWidget(historico, 2);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(selecao);
    layout->addWidget(GridAfastamentos, 2);
    layout->addLayout(botoes);
    layout->addLayout(baixo, 3);

    if (fonte) {
        CadAfastamento = new CadastroPadrao(fonte, this);
        CadAfastamento->setTabela(QStringLiteral("S_2230"));
        CadAfastamento->setButton(CadastroPadrao::Novo, IncAft);
        CadAfastamento->setButton(CadastroPadrao::Alterar, AltAft);
        CadAfastamento->setButton(CadastroPadrao::Excluir, ExcAft);
        CadAfastamento->setButton(CadastroPadrao::Salvar, SalAft);
        CadAfastamento->setButton(CadastroPadrao::Cancelar, CanAft);
        CadAfastamento->showWhileEditing(LocMot);
        CadAfastamento->enableWhileBrowsing(GridAfastamentos);
        CadAfastamento->enableWhileBrowsing(envio);
        CadAfastamento->enableWhileBrowsing(BTexeaft);
        CadAfastamento->enableWhileEditing(PainelAfastamento);
        // "Incluir": the leave of an employee chosen in the look-up, in the month listed.
        CadAfastamento->setBefore(CadastroPadrao::Novo, [this] {
            if (!afastamentos()->active()) {
                ShowMessage(QStringLiteral("Escolha o mês e clique em Executar antes de incluir um afastamento."));
                return false;
            }
            return pesquisaFuncionario() != 0;
        });
        CadAfastamento->setAfter(CadastroPadrao::Novo, [this] {
            ClientDataSet &a = *afastamentos();
            ClientDataSet &func = *DMDados->CDS_Funcionarios;
            a.fieldByName(QStringLiteral("MATFUN")).setAsInteger(func.fieldByName(QStringLiteral("CODIGO")).asInteger());
            a.fieldByName(QStringLiteral("NOME")).setAsString(func.fieldByName(QStringLiteral("NOME")).asString());
            a.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
            a.fieldByName(QStringLiteral("MESANO")).setAsString(estadoESocial().wMesAno);
            a.fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
        });
        // A new leave with a reason the employee already has in the month is dropped.
        CadAfastamento->setBefore(CadastroPadrao::Salvar, [this] {
            ClientDataSet &a = *afastamentos();
            if (a.state() != DataSetState::Insert)
                return true;
            if (!afastamentoRepetido(DMDados->TOLV.connection(), sessao().CodEmpresa,
                                     int(a.fieldByName(QStringLiteral("MATFUN")).asInteger()), estadoESocial().wMesAno,
                                     a.fieldByName(QStringLiteral("COD_AFT")).asString()))
                return true;
            ShowMessage(MensagemAfastamentoRepetido);
            CadAfastamento->run(CadastroPadrao::Cancelar);
            return false;
        });
        CadAfastamento->setAfter(CadastroPadrao::Salvar, [this] { S2230_DSDataChange(); });
        CadAfastamento->setAfter(CadastroPadrao::Cancelar, [this] { S2230_DSDataChange(); });
        CadAfastamento->setAfter(CadastroPadrao::Excluir, [this] { S2230_DSDataChange(); });
        connect(fonte, &DataSource::stateChanged, this, [this] { guarded([&] { S2230_DSStateChange(); }); });
        connect(cds, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { S2230_DSDataChange(); }); });
    } else {
        CadAfastamento = nullptr;
    }
    connect(BTexeaft, &QPushButton::clicked, this, [this] { guarded([&] { BTexeaftClick(); }); });
    connect(LocMot, &QPushButton::clicked, this, [this] { guarded([&] { LocMotClick(); }); });
    connect(BT2230, &QPushButton::clicked, this, [this] { guarded([&] { BT2230Click(); }); });
    connect(RetAft, &QPushButton::clicked, this, [this] { guarded([&] { RetAftClick(); }); });
    connect(BtExcAft, &QPushButton::clicked, this, [this] { guarded([&] { BtExcAftClick(); }); });
    connect(CodAft, &QLineEdit::textChanged, this, [this] {
        DescMotivo->setText(DescricaoMotivoAfastamento(CodAft->text()));
    });
    BT2230->setVisible(false);
    RetAft->setVisible(false);
    BtExcAft->setVisible(false);
    S2230_DSStateChange();
    return TabAfastamento;
}

void TFR_GerarEsocial::BTexeaftClick()
{
    ClientDataSet *a = afastamentos();
    if (!a || !DMDados || MesAft->itemIndex() < 0)
        return;
    EstadoESocial &e = estadoESocial();
    e.wMesAno = StrZero(MesAft->itemIndex() + 1, 2) + StrZero(AnoAft->value(), 4);
    a->close();
    a->setCommandText(sqlAfastamentosDoMes());
    a->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    a->paramByName(QStringLiteral("wmes")).setValue(e.wMesAno);
    a->open();
    S2230_DSDataChange();
}

void TFR_GerarEsocial::IncAftClick()
{
    if (CadAfastamento)
        CadAfastamento->click(CadastroPadrao::Novo);
}

void TFR_GerarEsocial::AltAftClick()
{
    if (CadAfastamento)
        CadAfastamento->click(CadastroPadrao::Alterar);
}

void TFR_GerarEsocial::ExcAftClick()
{
    if (CadAfastamento)
        CadAfastamento->click(CadastroPadrao::Excluir);
}

void TFR_GerarEsocial::SalAftClick()
{
    if (CadAfastamento)
        CadAfastamento->click(CadastroPadrao::Salvar);
}

void TFR_GerarEsocial::CanAftClick()
{
    if (CadAfastamento)
        CadAfastamento->click(CadastroPadrao::Cancelar);
}

void TFR_GerarEsocial::LocMotClick()
{
    ClientDataSet *a = afastamentos();
    if (!a || !DM_ESocial || (a->state() != DataSetState::Edit && a->state() != DataSetState::Insert))
        return;
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(TabelaMotivosAfastamento);
    });
    ClientDataSet &tb18 = *DM_ESocial->TB18_CDS;
    if (resultado == mrCancel || !temLinha(&tb18))
        return;
    a->fieldByName(QStringLiteral("COD_AFT")).setAsString(tb18.fieldByName(QStringLiteral("TB18_COD")).asString().trimmed());
}

void TFR_GerarEsocial::S2230_DSStateChange()
{
    if (CadAfastamento)
        CadAfastamento->updateState();
}

void TFR_GerarEsocial::S2230_DSDataChange()
{
    ClientDataSet *a = afastamentos();
    BT2230->setVisible(false);
    RetAft->setVisible(false);
    if (!temLinha(a) || a->state() == DataSetState::Insert) {
        DescMotivo->clear();
        return;
    }
    DescMotivo->setText(DescricaoMotivoAfastamento(a->fieldByName(QStringLiteral("COD_AFT")).asString()));
    const int matFun = int(a->fieldByName(QStringLiteral("MATFUN")).asInteger());
    historicoDe(matFun, estadoESocial().wMesAno, {QStringLiteral("S-2230")});
    BT2230->setVisible(a->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() != QLatin1String("1"));
    ClientDataSet *c = DM_ESocial ? DM_ESocial->Controle_CDS : nullptr;
    RetAft->setVisible(temLinha(c) && !c->fieldByName(QStringLiteral("PROTOCOLO")).asString().trimmed().isEmpty()
                       && c->fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty());
    BtExcAft->setVisible(historicoExcluivel(QStringLiteral("S-2230")));
}

void TFR_GerarEsocial::BtExcAftClick()
{
    excluiDoHistorico(QStringLiteral("S-2230"));
    S2230_DSDataChange();
}

void TFR_GerarEsocial::BT2230Click()
{
    ClientDataSet *a = afastamentos();
    if (!temLinha(a) || !DM_ESocial || !DMDados)
        return;
    const int codigo = int(a->fieldByName(QStringLiteral("CODIGO")).asInteger());
    EnvioAfastamento envio(*DM_ESocial, DMDados->TOLV.connection());
    envio.empresa = sessao().CodEmpresa;
    envio.indRetif = TipoEnvio->itemIndex() + 1;
    envio.verProc = estadoESocial().wVerProc;
    envio.envia = enviador();
    envio.valida = [this] { return ValidaEnvioTrabalhador(); };
    envio.gera(codigo);
    S2230_DSDataChange();
}

void TFR_GerarEsocial::RetAftClick()
{
    ClientDataSet *a = afastamentos();
    if (!temLinha(a) || !DM_ESocial || !DMDados)
        return;
    const int codigo = int(a->fieldByName(QStringLiteral("CODIGO")).asInteger());
    EnvioAfastamento envio(*DM_ESocial, DMDados->TOLV.connection());
    envio.empresa = sessao().CodEmpresa;
    envio.consulta = [this](const GravaJunto &junto) { ConsultaProtocolo(junto); };
    if (envio.consultaLinha(codigo).aceito) {
        a->refresh();
        a->locate(QStringLiteral("CODIGO"), QVariantList{codigo});
    }
    S2230_DSDataChange();
}

} // namespace zuzaz
