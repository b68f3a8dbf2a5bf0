// The payroll page "S-1200/S-1210 Zuzaz/Pagamento" of the eSocial screen: the released
// payroll list of a month or of the 13th salary, the remuneration items of the current
// employee, his send history, and the remuneration batch (S-1200) with its consult.
#include "GerarEsocial.h"
#include "PainelSuporteHistorico.h"

#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/ExclusaoPeriodica.h"
#include "esocial/LoteS1200.h"
#include "esocial/PeriodoFolha.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "reports/DMRelatorios.h"
#include "data/RotinasDatas.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

ClientDataSet *folhaES()
{
    return DMRelat ? DMRelat->CDS_Zuzaz : nullptr;
}

// The period of the listed payroll, its rows' own: the list may have been loaded before this
// page's "Executar", or another page may have chosen another month since. The page's period
// when the list is empty.
QString periodoDaFolha(ClientDataSet &folha, const QString &daPagina)
{
    if (folha.active() && !folha.isEmpty())
        if (const Field *f = folha.findField(QStringLiteral("MESANO")); f && !f->asString().trimmed().isEmpty())
            return f->asString().trimmed();
    return daPagina;
}

} // namespace

QWidget *TFR_GerarEsocial::criaPaginaFolha()
{
    TabFolhaES = new QWidget;
    TabFolhaES->setObjectName(QStringLiteral("TabFolhaES"));

    TipoZuzaz = new DBRadioGroup(QStringLiteral("Tipo"), TabFolhaES);
    TipoZuzaz->setObjectName(QStringLiteral("TipoZuzaz"));
    TipoZuzaz->setItems({QStringLiteral("Mensal"), QStringLiteral("Décimo")});
    TipoZuzaz->setColumns(2);
    TipoZuzaz->setItemIndex(0);
    MesZuzaz = new QComboBox(TabFolhaES);
    MesZuzaz->setObjectName(QStringLiteral("MesZuzaz"));
    MesZuzaz->addItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                        QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                        QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")});
    MesZuzaz->setCurrentIndex(QDate::currentDate().month() - 1);
    AnoZuzaz = new QSpinBox(TabFolhaES);
    AnoZuzaz->setObjectName(QStringLiteral("AnoZuzaz"));
    AnoZuzaz->setRange(2000, 2100);
    AnoZuzaz->setValue(QDate::currentDate().year());
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TabFolhaES);
    Edit8 = new QLineEdit(QStringLiteral("0"), TabFolhaES);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    Edit8->setValidator(digitos);
    Edit9 = new QLineEdit(QStringLiteral("0"), TabFolhaES);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setValidator(digitos);
    Sequencia = new DBRadioGroup(QStringLiteral("Sequência"), TabFolhaES);
    Sequencia->setObjectName(QStringLiteral("Sequencia"));
    Sequencia->setItems({QStringLiteral("Matriculas"), QStringLiteral("CPF")});
    Sequencia->setItemIndex(0);
    RadioGroup9 = new DBRadioGroup(QStringLiteral("Filtro"), TabFolhaES);
    RadioGroup9->setObjectName(QStringLiteral("RadioGroup9"));
    RadioGroup9->setItems(
        {QStringLiteral("A Enviar"), QStringLiteral("Aceito"), QStringLiteral("Pg Conf."), QStringLiteral("Todos")});
    RadioGroup9->setColumns(4);
    BitBtn28 = new QPushButton(QStringLiteral("Executar"), TabFolhaES);
    BitBtn28->setObjectName(QStringLiteral("BitBtn28"));
    LBContagem = new QLabel(TabFolhaES);
    LBContagem->setObjectName(QStringLiteral("LBContagem"));
    LBPeriodo = new QLabel(TabFolhaES);
    LBPeriodo->setObjectName(QStringLiteral("LBPeriodo"));

    ClientDataSet *folha = folhaES();
    GridFolha = new DBGrid(folha ? new DataSource(folha, this) : nullptr, TabFolhaES);
    GridFolha->setObjectName(QStringLiteral("GridFolha"));
    GridFolha->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"));
    GridFolha->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"));
    GridFolha->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    GridFolha->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"));
    GridFolha->addColumn(QStringLiteral("BRUTO"), QStringLiteral("Bruto"));
    GridFolha->addColumn(QStringLiteral("DESCTO"), QStringLiteral("Desconto"));
    GridFolha->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"));
    GridFolha->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"));
    GridFolha->setReadOnly(true);
    GridFolha->setColumnSearch(true);

    GridItens = new QTableWidget(0, 6, TabFolhaES);
    GridItens->setObjectName(QStringLiteral("GridItens"));
    GridItens->setHorizontalHeaderLabels({QStringLiteral("Cód"), QStringLiteral("Descrição"), QStringLiteral("Quant"),
                                          QStringLiteral("Valor"), QStringLiteral("Cod eSocial"),
                                          QStringLiteral("Id eSocial")});
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItens->verticalHeader()->setVisible(false);

    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), TabFolhaES);
    GridHistFolha = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistFolha->setObjectName(QStringLiteral("GridHistFolha"));
    colunasHistorico(GridHistFolha);
    GridHistFolha->setReadOnly(true);
    (new QVBoxLayout(historico))->addWidget(GridHistFolha);

    GrupoEnvio = new QGroupBox(QStringLiteral("Gerar e Enviar xml"), TabFolhaES);
    GrupoEnvio->setObjectName(QStringLiteral("GrupoEnvio"));
    S1200I = new QPushButton(QStringLiteral("Remuneração S1200"), GrupoEnvio);
    S1200I->setObjectName(QStringLiteral("S1200I"));
    BTRet = new QPushButton(QStringLiteral("Consultar"), GrupoEnvio);
    BTRet->setObjectName(QStringLiteral("BTRet"));
    Exc1200 = new QPushButton(QStringLiteral("Excluir"), GrupoEnvio);
    Exc1200->setObjectName(QStringLiteral("Exc1200"));
    Exc1200->setVisible(false);
    BitBtn50 = new QPushButton(QStringLiteral("Pagamento S1210"), GrupoEnvio);
    BitBtn50->setObjectName(QStringLiteral("BitBtn50"));
    AltFol = new QPushButton(QStringLiteral("Alterar"), TabFolhaES);
    AltFol->setObjectName(QStringLiteral("AltFol"));
    SalFol = new QPushButton(QStringLiteral("Salvar"), TabFolhaES);
    SalFol->setObjectName(QStringLiteral("SalFol"));
    CanFol = new QPushButton(QStringLiteral("Cancelar"), TabFolhaES);
    CanFol->setObjectName(QStringLiteral("CanFol"));
    SalFol->setVisible(false);
    CanFol->setVisible(false);
    SitFolha = new DBRadioGroup(QStringLiteral("Situação"), TabFolhaES);
    SitFolha->setObjectName(QStringLiteral("SitFolha"));
    SitFolha->setItems({QStringLiteral("A Enviar"), QStringLiteral("Aceito"), QStringLiteral("Pg Conf")});
    SitFolha->setColumns(3);
    SitFolha->setEnabled(false);
    IdePgFolha = new QLineEdit(TabFolhaES);
    IdePgFolha->setObjectName(QStringLiteral("IdePgFolha"));
    IdePgFolha->setMaxLength(30);
    IdePgFolha->setEnabled(false);

    PainelHistorico = new PainelSuporteHistorico(QStringLiteral("PainelHistorico"), [this] { botoesHistorico(); }, historico);
    ExcHistorico = PainelHistorico->Excluir;
    AltRecibo = PainelHistorico->AltRecibo;
    EditRecibo = PainelHistorico->EditRecibo;
    ExcHistorico->setObjectName(QStringLiteral("ExcHistorico"));
    AltRecibo->setObjectName(QStringLiteral("AltRecibo"));
    EditRecibo->setObjectName(QStringLiteral("EditRecibo"));
    historico->layout()->addWidget(PainelHistorico);

    auto *envioLayout = new QHBoxLayout(GrupoEnvio);
    envioLayout->addWidget(S1200I);
    envioLayout->addWidget(BitBtn50);
    envioLayout->addWidget(BTRet);
    envioLayout->addWidget(Exc1200);

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(TipoZuzaz);
    selecao->addWidget(new QLabel(QStringLiteral("Mês"), TabFolhaES));
    selecao->addWidget(MesZuzaz);
    selecao->addWidget(new QLabel(QStringLiteral("Ano"), TabFolhaES));
    selecao->addWidget(AnoZuzaz);
    selecao->addWidget(Edit8);
    selecao->addWidget(Edit9);
    selecao->addWidget(Sequencia);
    selecao->addWidget(BitBtn28);
    selecao->addWidget(RadioGroup9);
    selecao->addWidget(LBPeriodo);
    selecao->addWidget(LBContagem);
    selecao->addStretch(1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(GridItens, 1);
    baixo->addWidget(historico, 1);
    auto *layout = new QVBoxLayout(TabFolhaES);
    layout->addLayout(selecao);
    layout->addWidget(GridFolha, 2);
    layout->addLayout(baixo, 1);
    auto *edicao = new QHBoxLayout;
    edicao->addWidget(AltFol);
    edicao->addWidget(SalFol);
    edicao->addWidget(CanFol);
    edicao->addWidget(new QLabel(QStringLiteral("Ident Pg"), TabFolhaES));
    edicao->addWidget(IdePgFolha);
    edicao->addWidget(SitFolha);
    edicao->addStretch(1);
    layout->addLayout(edicao);
    layout->addWidget(GrupoEnvio);

    connect(TipoZuzaz, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { TipoZuzazClick(); }); });
    connect(BitBtn28, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn28Click(); }); });
    connect(RadioGroup9, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { RadioGroup9Click(); }); });
    connect(Edit8, &QLineEdit::editingFinished, this, [this] { guarded([&] { Edit8Exit(); }); });
    connect(AltFol, &QPushButton::clicked, this, [this] { guarded([&] { AltFolClick(); }); });
    connect(SalFol, &QPushButton::clicked, this, [this] { guarded([&] { SalFolClick(); }); });
    connect(CanFol, &QPushButton::clicked, this, [this] { guarded([&] { CanFolClick(); }); });
    connect(S1200I, &QPushButton::clicked, this, [this] { guarded([&] { S1200IClick(); }); });
    connect(BitBtn50, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn50Click(); }); });
    connect(BTRet, &QPushButton::clicked, this, [this] { guarded([&] { BTRetClick(); }); });
    connect(Exc1200, &QPushButton::clicked, this, [this] { guarded([&] { Exc1200Click(); }); });
    return TabFolhaES;
}

void TFR_GerarEsocial::TipoZuzazClick()
{
    // The period changes with the kind: the list is loaded again by "Executar".
    BitBtn28->setVisible(true);
}

void TFR_GerarEsocial::Edit8Exit()
{
    Edit9->setText(Edit8->text());
    Edit9->setFocus();
}

namespace {

const char *const SituacoesFolha[] = {"0", "1", "9"};

} // namespace

void TFR_GerarEsocial::AltFolClick()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active() || folha->isEmpty())
        return;
    const QString sit = folha->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed();
    int indice = 0;
    for (int i = 0; i < 3; ++i)
        if (sit == QLatin1String(SituacoesFolha[i]))
            indice = i;
    SitFolha->setItemIndex(indice);
    IdePgFolha->setText(folha->fieldByName(QStringLiteral("IDEPG_ES")).asString());
    SitFolha->setEnabled(true);
    IdePgFolha->setEnabled(true);
    AltFol->setVisible(false);
    SalFol->setVisible(true);
    CanFol->setVisible(true);
}

void TFR_GerarEsocial::SalFolClick()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active() || folha->isEmpty())
        return;
    folha->edit();
    const int i = SitFolha->itemIndex();
    folha->fieldByName(QStringLiteral("SIT_ES")).setAsString(QLatin1String(SituacoesFolha[i >= 0 && i < 3 ? i : 0]));
    folha->fieldByName(QStringLiteral("IDEPG_ES")).setAsString(IdePgFolha->text());
    folha->post();
    folha->applyUpdates(0);
    CanFolClick();
}

void TFR_GerarEsocial::CanFolClick()
{
    ClientDataSet *folha = folhaES();
    if (folha && folha->active())
        folha->cancel();
    SitFolha->setEnabled(false);
    IdePgFolha->setEnabled(false);
    AltFol->setVisible(true);
    SalFol->setVisible(false);
    CanFol->setVisible(false);
    ZuzazES_DSDataChange();
}

void TFR_GerarEsocial::ExcHistoricoClick() { PainelHistorico->ExcluirClick(); }

void TFR_GerarEsocial::AltReciboClick() { PainelHistorico->AltReciboClick(); }

void TFR_GerarEsocial::BitBtn28Click()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !DMDados)
        return;
    EstadoESocial &e = estadoESocial();
    GrupoEnvio->setVisible(true);
    e.wMesAno = mesAnoPeriodo(TipoZuzaz->itemIndex() == 1, MesZuzaz->currentIndex(), AnoZuzaz->value());
    if (!periodoAberto(DMDados->TOLV.connection(), e.wMesAno))
        GrupoEnvio->setVisible(false);

    folha->close();
    auto param = [&](const char *nome, const QVariant &v) {
        if (Param *p = folha->params().findParam(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    param("wmes", e.wMesAno);
    param("wemp", sessao().CodEmpresa);
    param("wusu", sessao().CodUsuario);
    param("wtab", sessao().NumTabSalarios);
    folha->setFiltered(false);
    folha->open();
    const QString de = Edit8->text().isEmpty() ? QStringLiteral("0") : Edit8->text();
    const QString ate = Edit9->text().isEmpty() ? QStringLiteral("0") : Edit9->text();
    if (de != QLatin1String("0") || ate != QLatin1String("0")) {
        if (Sequencia->itemIndex() == 1)
            folha->setFilter(QStringLiteral("CPF >= '%1' AND CPF <= '%2'").arg(de, ate));
        else
            folha->setFilter(QStringLiteral("MATFUN >= %1 AND MATFUN <= %2").arg(de.toLongLong()).arg(ate.toLongLong()));
        folha->setFiltered(true);
    }
    folha->first();
    LBContagem->setText(StrZero(folha->recordCount(), 5));
    if (folha->isEmpty()) {
        LBPeriodo->clear();
        ShowMessage(QStringLiteral("Nenhum registro encontrado para mês e ano"));
    } else {
        LBPeriodo->setText(CompetenciaLegivel(e.wMesAno));
    }
    ZuzazES_DSDataChange();
}

void TFR_GerarEsocial::RadioGroup9Click()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active())
        return;
    folha->setFiltered(false);
    const int i = RadioGroup9->itemIndex();
    static const char *const situacoes[] = {"0", "1", "9"};
    if (i >= 0 && i < 3) {
        const qint64 de = Edit8->text().toLongLong();
        const qint64 ate = Edit9->text().toLongLong();
        // A released row not yet sent has no situation: it is "A Enviar" too.
        QString filtro = i == 0 ? QStringLiteral("(SIT_ES = '0' OR SIT_ES IS NULL)")
                                : QStringLiteral("SIT_ES = '%1'").arg(QLatin1String(situacoes[i]));
        if (de != 0 || ate != 0)
            filtro += QStringLiteral(" AND MATFUN >= %1 AND MATFUN <= %2").arg(de).arg(ate);
        folha->setFilter(filtro);
        folha->setFiltered(true);
    }
    folha->first();
    LBContagem->setText(StrZero(folha->recordCount(), 4) + QStringLiteral(" Funcionários"));
    ZuzazES_DSDataChange();
}

void TFR_GerarEsocial::historicoFolha(int matFun)
{
    if (!DM_ESocial)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    c.close();
    c.setCommandText(QStringLiteral("select * from ES_CONTROLE where MATFUN = :wmat and MESANO = :wmes order by CODIGO"));
    c.paramByName(QStringLiteral("wmat")).setValue(matFun);
    c.paramByName(QStringLiteral("wmes")).setValue(estadoESocial().wMesAno);
    c.open();
    c.last();
    botoesHistorico();
}

void TFR_GerarEsocial::botoesHistorico()
{
    bool recibo = false;
    if (DM_ESocial) {
        ClientDataSet &c = *DM_ESocial->Controle_CDS;
        recibo = c.active() && !c.isEmpty() && !c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty();
    }
    Exc1200->setVisible(recibo);
}

void TFR_GerarEsocial::ZuzazES_DSDataChange()
{
    ClientDataSet *folha = folhaES();
    GridItens->setRowCount(0);
    m_itens.clear();
    S1200I->setVisible(false);
    if (!folha || !folha->active() || folha->isEmpty() || !DMDados)
        return;
    const int matFun = int(folha->fieldByName(QStringLiteral("MATFUN")).asInteger());
    if (matFun <= 0)
        return;
    const EstadoESocial &e = estadoESocial();
    m_itens = itensRemuneracao(DMDados->TOLV.connection(), sessao().CodEmpresa, matFun,
                               periodoDaFolha(*folha, e.wMesAno),
                               folha->fieldByName(QStringLiteral("BRUTO")).asCurrency());
    mostraItens(GridItens, m_itens);
    historicoFolha(matFun);
    CPF_Func->setText(folha->fieldByName(QStringLiteral("CPF")).asString());
    // A released row not yet sent has no situation: it is "A Enviar" ("0").
    QString sit = folha->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed();
    if (sit.isEmpty())
        sit = QStringLiteral("0");
    S1200I->setVisible(sit == QLatin1String("0"));
    GrupoEnvio->setVisible(sit < QLatin1String("9") && periodoAberto(DMDados->TOLV.connection(), e.wMesAno));
}

void TFR_GerarEsocial::mostraItens(QTableWidget *grade, const QList<ItemRemuneracao> &itens)
{
    grade->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemRemuneracao &i = itens.at(r);
        const QStringList celulas = {i.codRde, i.descRde, i.quant.toBrazilian(2), i.valor.toBrazilian(2), i.codRubr,
                                     i.ideTabRubr};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
}

void TFR_GerarEsocial::S1200IClick()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active() || !DM_ESocial || !DMDados)
        return;
    EstadoESocial &e = estadoESocial();
    LoteS1200 lote(*DM_ESocial, DMDados->TOLV.connection());
    lote.empresa = sessao().CodEmpresa;
    lote.numTabParametros = sessao().NumTabParametros;
    lote.indRetif = TipoEnvio->itemIndex() + 1;
    lote.verProc = e.wVerProc;
    lote.valida = [this] { return ValidaEnvioTrabalhador(); };
    lote.consultar = Consultar->itemIndex() == 0;
    // The consult names its return file after the current payroll row: the employee just sent.
    lote.consulta = [this, folha] {
        folha->locate(QStringLiteral("MATFUN"), {estadoESocial().wMatFun});
        historicoFolha(estadoESocial().wMatFun);
        ConsultaProtocolo();
    };
    lote.envia = [this](const QString &evento, const monitor::VarianteEnvio &variante,
                        const std::function<bool(ArquivoEvento &)> &escreve) {
        return Envia(evento, variante, escreve);
    };
    if (folha->isEmpty()) {
        ShowMessage(QStringLiteral("Nenhum funcionário na lista: escolha o mês e clique em \"Executar\"."));
        return;
    }
    const QString mesAno = periodoDaFolha(*folha, e.wMesAno);
    e.wMesAno = mesAno;
    const QList<LinhaFolhaES> linhas = linhasDaFolha(*folha);
    e.wRecibo.clear();
    Lote espera(*this, int(linhas.size()));  // one time limit for the whole selection
    lote.progresso = [&espera](int enviados) { espera.feitos(enviados); };
    const ResultadoLote r = lote.envia50(linhas, mesAno);
    folha->refresh();
    e.wMesAno = mesAno;
    ZuzazES_DSDataChange();
    // One employee of a monthly payroll whose remuneration came back with a receipt: his
    // payment follows at once.
    if (linhas.size() == 1 && r.enviados == 1 && !ehDecimo(mesAno) && !e.wRecibo.isEmpty())
        BitBtn50Click();
}

void TFR_GerarEsocial::BTRetClick()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active() || folha->isEmpty() || !DM_ESocial || !DMDados)
        return;
    const int total = folha->recordCount();
    if (total > 1
        && !ConfirmaSimNao(QStringLiteral("Confirma seleção de..: ") + StrZero(total, 5)
                               + QStringLiteral(" Funcionários Para Consulta ?"),
                           QStringLiteral("Esocial")))
        return;
    EstadoESocial &e = estadoESocial();
    const QString mesAno = periodoDaFolha(*folha, e.wMesAno);
    e.wMesAno = mesAno;
    // Each row in turn becomes the current one: its history is read and its last row consulted.
    // The consults share one time limit; the first the monitor leaves unanswered ends them.
    Lote espera(*this, total);
    int consultados = 0;
    folha->first();
    while (!folha->eof()) {
        const int matFun = int(folha->fieldByName(QStringLiteral("MATFUN")).asInteger());
        historicoFolha(matFun);
        if (!DM_ESocial->Controle_CDS->isEmpty()) {
            if (!ConsultaProtocolo() && monitorParou())
                break;
            if (!e.wRecibo.isEmpty())
                DMDados->TOLV.connection().execute(QStringLiteral("update FOLGERAL set SIT_ES = ? where MATFUN = ? "
                                                                  "and EMPRESA = ? and MESANO = ?"),
                                                   {e.wSituacao, matFun, sessao().CodEmpresa, mesAno});
        }
        espera.feitos(++consultados);
        folha->next();
    }
    folha->refresh();
    ZuzazES_DSDataChange();
}

void TFR_GerarEsocial::Exc1200Click()
{
    ClientDataSet *folha = folhaES();
    if (!folha || !folha->active() || folha->isEmpty() || !DM_ESocial || !DMDados)
        return;
    EstadoESocial &e = estadoESocial();
    ExclusaoPeriodica exclusao(*DM_ESocial, DMDados->TOLV.connection());
    exclusao.empresa = sessao().CodEmpresa;
    exclusao.verProc = e.wVerProc;
    exclusao.valida = [this] { return ValidaEnvio(); };
    // The exclusion is consulted at once, whatever "Conultar Retorno ?" says.
    exclusao.consulta = [this] { ConsultaProtocolo(); };
    exclusao.envia = [this](const QString &evento, const monitor::VarianteEnvio &variante,
                            const std::function<bool(ArquivoEvento &)> &escreve) {
        return Envia(evento, variante, escreve);
    };
    LinhaFolhaES linha;
    linha.matFun = int(folha->fieldByName(QStringLiteral("MATFUN")).asInteger());
    linha.nome = folha->fieldByName(QStringLiteral("NOME")).asString();
    const QString mesAno = periodoDaFolha(*folha, e.wMesAno);
    e.wMesAno = mesAno;
    const ResultadoExclusao r = exclusao.exclui(linha, mesAno);
    e.wMesAno = mesAno;
    if (!r.enviado)
        return;
    folha->refresh();
    folha->locate(QStringLiteral("MATFUN"), {linha.matFun});
    ZuzazES_DSDataChange();
}

} // namespace zuzaz
