// The termination page "S-2250/S-2299 Aviso/Desligamento" of the eSocial screen: the
// company's terminations of a month, their termination (S-2299, which carries the notice
// since the extinct S-2250) and payment (S-1210) sends in the order their situation allows, the consult and the
// exclusion (S-3000) of the termination. The rules are esocial/Desligamento.h.
#include "GerarEsocial.h"
#include "PainelSuporteHistorico.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/Desligamento.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/PagamentoS1210.h"
#include "esocial/PeriodoFolha.h"
#include "esocial/TextosCodigo.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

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

namespace {

const QStringList Meses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                           QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};

EnvioDesligamento envioDesligamento(TFR_GerarEsocial &tela)
{
    EnvioDesligamento d(*DM_ESocial, DMDados->TOLV.connection());
    d.empresa = sessao().CodEmpresa;
    d.verProc = estadoESocial().wVerProc;
    d.valida = [&tela] { return tela.ValidaEnvioTrabalhador(); };
    return d;
}

} // namespace

QWidget *TFR_GerarEsocial::criaPaginaDesligamento()
{
    TabDesligamento = new QWidget;
    TabDesligamento->setObjectName(QStringLiteral("TabDesligamento"));
    RadioGroup7 = new DBRadioGroup(QStringLiteral("Mês"), TabDesligamento);
    RadioGroup7->setObjectName(QStringLiteral("RadioGroup7"));
    RadioGroup7->setItems(Meses);
    RadioGroup7->setColumns(6);
    SpinEdit3 = new QSpinBox(TabDesligamento);
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit3->setRange(2000, 2100);
    SpinEdit3->setValue(QDate::currentDate().year());
    BitBtn61 = new QPushButton(QStringLiteral("Executar"), TabDesligamento);
    BitBtn61->setObjectName(QStringLiteral("BitBtn61"));
    BitBtn61->setVisible(false);

    Rescisao_CDS = new ClientDataSet(QStringLiteral("Rescisao_CDS"), this);
    if (DMDados)
        Rescisao_CDS->setConnection(&DMDados->TOLV.connection());
    Rescisao_CDS->setCommandText(QStringLiteral(
        "select r.CODIGO, r.EMPRESA, r.VIARES, r.MESANO, r.SAIDA, r.LIQUIDO, r.IRRF, r.SIT_ES, r.NRREC_ES, "
        "r.IDEPG_ES, f.NOME, f.ADMISSAO from RESCISOES r join FUNCIONARIOS f on f.CODIGO = r.CODIGO and f.EMP = r.EMPRESA "
        "where r.EMPRESA = :wemp and r.MESANO = :wmes order by r.CODIGO, r.VIARES"));
    // The hand edit writes its two columns to this termination alone.
    Rescisao_CDS->setUpdateTable(QStringLiteral("RESCISOES"));
    Rescisao_CDS->setKeyFields(QStringLiteral("CODIGO;EMPRESA;VIARES"));
    Rescisao_CDS->beforePost = [](ClientDataSet &r) {
        if (!situacaoRescisaoValida(r.fieldByName(QStringLiteral("SIT_ES")).asString()))
            throw DataSetError(QStringLiteral("Situação inválida: informe 0, 1, 2, 3, 9 ou deixe em branco"));
    };
    Rescisao_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textosDoCodigo({{QStringLiteral("0"), QStringLiteral("Enviar Aviso   ")},
                        {QStringLiteral("1"), QStringLiteral("Enviar Rescisão")},
                        {QStringLiteral("2"), QStringLiteral("1200 OK")},
                        {QStringLiteral("3"), QStringLiteral("2299 OK")},
                        {QStringLiteral("9"), QStringLiteral("Pg. Conf")}});
    auto *fonteRescisao = new DataSource(Rescisao_CDS, this);
    GridRescisoes = new DBGrid(fonteRescisao, TabDesligamento);
    GridRescisoes->setObjectName(QStringLiteral("GridRescisoes"));
    GridRescisoes->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    GridRescisoes->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    GridRescisoes->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 90);
    GridRescisoes->addColumn(QStringLiteral("SAIDA"), QStringLiteral("Saída"));
    GridRescisoes->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"));
    GridRescisoes->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 120);
    GridRescisoes->setReadOnly(true);

    Edit13 = new QLineEdit(TabDesligamento);
    Edit13->setObjectName(QStringLiteral("Edit13"));
    Edit13->setReadOnly(true);
    MatEsRes = new QLineEdit(TabDesligamento);
    MatEsRes->setObjectName(QStringLiteral("MatEsRes"));
    MatEsRes->setReadOnly(true);

    Panel40 = new QGroupBox(QStringLiteral("Gerar e Enviar xml"), TabDesligamento);
    Panel40->setObjectName(QStringLiteral("Panel40"));
    S2250 = new QPushButton(QStringLiteral("Aviso S2250"), Panel40);
    S2250->setObjectName(QStringLiteral("S2250"));
    BT2299 = new QPushButton(QStringLiteral("Rescisão S2299"), Panel40);
    BT2299->setObjectName(QStringLiteral("BT2299"));
    BTPGR = new QPushButton(QStringLiteral("Pagto S1210"), Panel40);
    BTPGR->setObjectName(QStringLiteral("BTPGR"));
    auto *painel = new QHBoxLayout(Panel40);
    painel->addWidget(S2250);
    painel->addWidget(BT2299);
    painel->addWidget(BTPGR);
    Panel40->setVisible(false);
    ConsRes = new QPushButton(QStringLiteral("Consulta"), TabDesligamento);
    ConsRes->setObjectName(QStringLiteral("ConsRes"));
    ExcRes = new QPushButton(QStringLiteral("Excluir"), TabDesligamento);
    ExcRes->setObjectName(QStringLiteral("ExcRes"));
    ExcRes->setVisible(false);

    SitRes = new DBEdit(fonteRescisao, QStringLiteral("SIT_ES"), TabDesligamento);
    SitRes->setObjectName(QStringLiteral("SitRes"));
    SitRes->setMaxLength(1);
    SitRes->setFixedWidth(40);
    NrRecRes = new DBEdit(fonteRescisao, QStringLiteral("NRREC_ES"), TabDesligamento);
    NrRecRes->setObjectName(QStringLiteral("NrRecRes"));
    NrRecRes->setMaxLength(40);
    AltFol1 = new QPushButton(QStringLiteral("Alterar"), TabDesligamento);
    AltFol1->setObjectName(QStringLiteral("AltFol1"));
    Sal_Fol = new QPushButton(QStringLiteral("Salvar"), TabDesligamento);
    Sal_Fol->setObjectName(QStringLiteral("Sal_Fol"));
    CanFol1 = new QPushButton(QStringLiteral("Cancelar"), TabDesligamento);
    CanFol1->setObjectName(QStringLiteral("CanFol1"));

    GridVerbas = new QTableWidget(0, 6, TabDesligamento);
    GridVerbas->setObjectName(QStringLiteral("GridVerbas"));
    GridVerbas->setHorizontalHeaderLabels({QStringLiteral("Cód"), QStringLiteral("Descrição"), QStringLiteral("Quant"),
                                           QStringLiteral("Valor"), QStringLiteral("Ide ES"), QStringLiteral("Cod ES")});
    GridVerbas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridVerbas->verticalHeader()->setVisible(false);
    // The description takes what the short columns leave: the longest reads whole at 1366x768.
    GridVerbas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridVerbas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), TabDesligamento);
    GridHistRes = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistRes->setObjectName(QStringLiteral("GridHistRes"));
    colunasHistorico(GridHistRes);
    PainelHistRes = new PainelSuporteHistorico(QStringLiteral("PainelHistRes"), [this] { botoesHistorico(); }, historico);
    auto *layoutHistorico = new QVBoxLayout(historico);
    layoutHistorico->addWidget(GridHistRes);
    layoutHistorico->addWidget(PainelHistRes);

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(RadioGroup7);
    selecao->addWidget(new QLabel(QStringLiteral("Ano"), TabDesligamento));
    selecao->addWidget(SpinEdit3);
    selecao->addWidget(BitBtn61);
    selecao->addStretch(1);
    auto *dados = new QHBoxLayout;
    dados->addWidget(new QLabel(QStringLiteral("CPF"), TabDesligamento));
    dados->addWidget(Edit13);
    dados->addWidget(new QLabel(QStringLiteral("Matrícula eSocial"), TabDesligamento));
    dados->addWidget(MatEsRes);
    dados->addWidget(Panel40);
    dados->addWidget(ConsRes);
    dados->addWidget(ExcRes);
    dados->addStretch(1);
    auto *edicao = new QHBoxLayout;
    edicao->addWidget(new QLabel(QStringLiteral("Situação"), TabDesligamento));
    edicao->addWidget(SitRes);
    edicao->addWidget(new QLabel(QStringLiteral("Recibo Entrega S-2299"), TabDesligamento));
    edicao->addWidget(NrRecRes, 1);
    edicao->addWidget(AltFol1);
    edicao->addWidget(Sal_Fol);
    edicao->addWidget(CanFol1);
    edicao->addStretch(1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(GridVerbas, 3);
    baixo->addWidget(historico, 2);
    auto *layout = new QVBoxLayout(TabDesligamento);
    layout->addLayout(selecao);
    layout->addWidget(GridRescisoes, 2);
    layout->addLayout(dados);
    layout->addLayout(edicao);
    layout->addLayout(baixo, 2);

    connect(RadioGroup7, &DBRadioGroup::itemChosen, this, [this] { BitBtn61->setVisible(true); });
    connect(BitBtn61, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn61Click(); }); });
    connect(Rescisao_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { Rescisao_DSDataChange(); }); });
    connect(S2250, &QPushButton::clicked, this, [this] { guarded([&] { S2250Click(); }); });
    connect(BT2299, &QPushButton::clicked, this, [this] { guarded([&] { BT2299Click(); }); });
    connect(BTPGR, &QPushButton::clicked, this, [this] { guarded([&] { BTPGRClick(); }); });
    connect(ConsRes, &QPushButton::clicked, this, [this] { guarded([&] { ConsResClick(); }); });
    connect(ExcRes, &QPushButton::clicked, this, [this] { guarded([&] { ExcResClick(); }); });
    connect(AltFol1, &QPushButton::clicked, this, [this] { guarded([&] { AltFol1Click(); }); });
    connect(Sal_Fol, &QPushButton::clicked, this, [this] { guarded([&] { Sal_FolClick(); }); });
    connect(CanFol1, &QPushButton::clicked, this, [this] { guarded([&] { CanFol1Click(); }); });
    connect(fonteRescisao, &DataSource::stateChanged, this, [this] { guarded([&] { Rescisao_DSStateChange(); }); });
    Rescisao_DSStateChange();
    return TabDesligamento;
}

void TFR_GerarEsocial::Rescisao_DSStateChange()
{
    const bool editando = Rescisao_CDS->state() == DataSetState::Edit || Rescisao_CDS->state() == DataSetState::Insert;
    AltFol1->setVisible(!editando);
    Sal_Fol->setVisible(editando);
    CanFol1->setVisible(editando);
    // While a row is edited the list stays on it and no send or consult runs on the
    // unsaved values.
    GridRescisoes->setEnabled(!editando);
    Panel40->setEnabled(!editando);
    ConsRes->setEnabled(!editando);
    ExcRes->setEnabled(!editando);
}

void TFR_GerarEsocial::AltFol1Click()
{
    if (!Rescisao_CDS->active() || Rescisao_CDS->isEmpty())
        return;
    Rescisao_CDS->edit();
    SitRes->setFocus();
}

void TFR_GerarEsocial::Sal_FolClick()
{
    if (!Rescisao_CDS->active())
        return;
    // What was typed goes into the row, posted and written at once; a refused situation
    // leaves the row in edit and nothing written.
    SalvaRegistro(*Rescisao_CDS);
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::CanFol1Click()
{
    if (!Rescisao_CDS->active())
        return;
    FieldDataLink::discardChanges(Rescisao_CDS);
    Rescisao_CDS->cancel();
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::BitBtn61Click()
{
    if (!DMDados || RadioGroup7->itemIndex() < 0)
        return;
    EstadoESocial &e = estadoESocial();
    e.wMesAno = StrZero(RadioGroup7->itemIndex() + 1, 2) + StrZero(SpinEdit3->value(), 4);
    Panel40->setVisible(true);
    Rescisao_CDS->close();
    Rescisao_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    Rescisao_CDS->paramByName(QStringLiteral("wmes")).setValue(e.wMesAno);
    Rescisao_CDS->open();
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::Rescisao_DSDataChange()
{
    GridVerbas->setRowCount(0);
    Edit13->clear();
    MatEsRes->clear();
    const bool temLinha = Rescisao_CDS->active() && !Rescisao_CDS->isEmpty();
    const int matFun = temLinha ? int(Rescisao_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    S2250->setVisible(false);
    BT2299->setVisible(false);
    BTPGR->setVisible(false);
    if (matFun <= 0 || !DMDados)
        return;
    auto &conn = DMDados->TOLV.connection();
    const QString mesAno = Rescisao_CDS->fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    const int viaRes = int(Rescisao_CDS->fieldByName(QStringLiteral("VIARES")).asInteger());
    historicoDe(matFun, mesAno,
                {QStringLiteral("S-2250"), QStringLiteral("S-3000"), QStringLiteral("S-2299"), QStringLiteral("S-1210"),
                 QStringLiteral("S-1200")});
    const auto f = conn.execute(QStringLiteral("select CPF, ES2200_108 from FUNCIONARIOS where CODIGO = ? and EMP = ?"),
                                {matFun, sessao().CodEmpresa});
    if (!f.rows.empty()) {
        Edit13->setText(f.rows[0][0].toString());
        MatEsRes->setText(f.rows[0][1].toString());
    }
    const auto itens = conn.execute(QStringLiteral("select r.CODRDE, t.DESCRICAO, r.QUANT, r.VALOR, t.ES1010_15, "
                                                   "t.ES1010_14 from RDERES r left join TABREMDESC t on "
                                                   "t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA where r.CODIGO = ? "
                                                   "and r.EMPRESA = ? and r.VIARES = ? order by r.CODRDE"),
                                    {matFun, sessao().CodEmpresa, viaRes});
    GridVerbas->setRowCount(int(itens.rows.size()));
    for (int i = 0; i < int(itens.rows.size()); ++i) {
        const auto &row = itens.rows[size_t(i)];
        const QStringList celulas = {row[0].toString(), row[1].toString(),
                                     Currency::fromVariant(row[2]).value_or(Currency()).toBrazilian(2),
                                     Currency::fromVariant(row[3]).value_or(Currency()).toBrazilian(2),
                                     row[4].toString(), row[5].toString()};
        for (int c = 0; c < celulas.size(); ++c)
            GridVerbas->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    QString sit = Rescisao_CDS->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed();
    // Leiaute S-1.3 has no notice event (S-2250): the notice goes in the termination itself
    // (S-2299 infoDeslig/dtAvPrv), which is offered until it is accepted.
    S2250->setVisible(false);
    BT2299->setVisible(sit.isEmpty() || sit == QLatin1String("0") || sit == QLatin1String("1")
                       || sit == QLatin1String("2"));
    BTPGR->setVisible(sit == QLatin1String("3"));
    Panel40->setVisible(sit < QLatin1String("9") && periodoAberto(conn, mesAno));
    // The exclusion is offered while the last send is a termination accepted or awaiting its receipt.
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (c.active() && !c.isEmpty() && c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed() == QLatin1String("S-2299")
        && (!c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty()
            || !c.fieldByName(QStringLiteral("PROTOCOLO")).asString().trimmed().isEmpty()))
        ExcRes->setVisible(true);
}

namespace {

// The current termination's employee and copy; false without a row.
bool rescisaoAtual(ClientDataSet &r, int &matFun, int &viaRes)
{
    if (!r.active() || r.isEmpty())
        return false;
    matFun = int(r.fieldByName(QStringLiteral("CODIGO")).asInteger());
    viaRes = int(r.fieldByName(QStringLiteral("VIARES")).asInteger());
    return matFun > 0;
}

} // namespace

void TFR_GerarEsocial::enviaDaRescisao(ResultadoDesligamento (EnvioDesligamento::*evento)(int, int))
{
    int matFun = 0, viaRes = 0;
    if (!DM_ESocial || !DMDados || !rescisaoAtual(*Rescisao_CDS, matFun, viaRes))
        return;
    EnvioDesligamento d = envioDesligamento(*this);
    d.envia = enviador();
    d.consulta = [this] { ConsultaProtocolo(); };
    (d.*evento)(matFun, viaRes);
    Rescisao_CDS->refresh();
    Rescisao_CDS->locate(QStringLiteral("CODIGO;VIARES"), {matFun, viaRes});
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::S2250Click()
{
    enviaDaRescisao(&EnvioDesligamento::aviso);
}

void TFR_GerarEsocial::BT2299Click()
{
    enviaDaRescisao(&EnvioDesligamento::desligamento);
}

void TFR_GerarEsocial::BTPGRClick()
{
    int matFun = 0, viaRes = 0;
    if (!DM_ESocial || !DMDados || !rescisaoAtual(*Rescisao_CDS, matFun, viaRes))
        return;
    PagamentoS1210 p(*DM_ESocial, DMDados->TOLV.connection());
    p.empresa = sessao().CodEmpresa;
    p.numTabParametros = sessao().NumTabParametros;
    p.indRetif = TipoEnvio->itemIndex() + 1;
    p.verProc = estadoESocial().wVerProc;
    p.valida = [this] { return ValidaEnvioTrabalhador(); };
    p.envia = enviador();
    p.rescisao(matFun, viaRes);
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::ConsResClick()
{
    int matFun = 0, viaRes = 0;
    if (!DM_ESocial || !DMDados || !rescisaoAtual(*Rescisao_CDS, matFun, viaRes))
        return;
    EnvioDesligamento d = envioDesligamento(*this);
    d.consulta = [this] { ConsultaProtocolo(); };
    d.consultaLinha(matFun, viaRes);
    Rescisao_CDS->refresh();
    Rescisao_CDS->locate(QStringLiteral("CODIGO;VIARES"), {matFun, viaRes});
    Rescisao_DSDataChange();
}

void TFR_GerarEsocial::ExcResClick()
{
    int matFun = 0, viaRes = 0;
    if (!DM_ESocial || !DMDados || !rescisaoAtual(*Rescisao_CDS, matFun, viaRes))
        return;
    EnvioDesligamento d = envioDesligamento(*this);
    d.envia = enviador();
    d.exclusao(matFun, viaRes);
    Rescisao_DSDataChange();
}

} // namespace zuzaz
