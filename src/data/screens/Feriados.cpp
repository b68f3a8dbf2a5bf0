#include "Feriados.h"

#include "data/Dados.h"
#include "data/RegrasCalendario.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(const QString &nome, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

bool editando(const ClientDataSet &cds)
{
    return cds.state() == DataSetState::Edit || cds.state() == DataSetState::Insert;
}

} // namespace

TFR_Feriados::TFR_Feriados(ClientDataSet &feriados, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FR_Feriados"));
    setWindowTitle(QStringLiteral("TOLV - Tabela de Feriados"));

    Feriados_CDS = &feriados;
    Feriados_DS = new DataSource(Feriados_CDS, this);
    Feriados_DS->setObjectName(QStringLiteral("Feriados_DS"));
    Feriados_DS->setAutoEdit(true);

    DataSource *calendDs = DMDados ? DMDados->DS_Calend : nullptr;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // --- Resumo
    auto *resumo = new QWidget(PageControl1);
    DBGrid1 = new DBGrid(calendDs, resumo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês Ano"), 70);
    DBGrid1->addColumn(QStringLiteral("SABADOS"), QStringLiteral("Sáb"), 40);
    DBGrid1->addColumn(QStringLiteral("DOMINGOS"), QStringLiteral("Dom"), 40);
    DBGrid1->addColumn(QStringLiteral("FERIASDOS"), QStringLiteral("Fer"), 40);
    DBGrid1->addColumn(QStringLiteral("UTIL"), QStringLiteral("Dias Util"), 60);
    DBGrid1->setReadOnly(true);
    MonthCalendar1 = new QCalendarWidget(resumo);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    setupMonthCalendar(MonthCalendar1);
    MonthCalendar1->setEnabled(false);
    EdDomingos = new DBEdit(calendDs, QStringLiteral("DOMINGOS"), resumo);
    EdDomingos->setObjectName(QStringLiteral("EdDomingos"));
    EdFeriados = new DBEdit(calendDs, QStringLiteral("FERIASDOS"), resumo);
    EdFeriados->setObjectName(QStringLiteral("EdFeriados"));
    BTAlterar = botao(QStringLiteral("BTAlterar"), QStringLiteral("Alterar"), resumo);
    BTSalvar = botao(QStringLiteral("BTSalvar"), QStringLiteral("Salvar"), resumo);
    BTCancelar = botao(QStringLiteral("BTCancelar"), QStringLiteral("Cancelar"), resumo);
    GBFiltro = new QGroupBox(QStringLiteral("Filtro / Gerar "), resumo);
    GBFiltro->setObjectName(QStringLiteral("GBFiltro"));
    EdAno = new QLineEdit(GBFiltro);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    EdAno->setFixedWidth(60);
    BTFiltrar = botao(QStringLiteral("BTFiltrar"), QStringLiteral("Filtrar"), GBFiltro);
    BTDesativar = botao(QStringLiteral("BTDesativar"), QStringLiteral("Desativar"), GBFiltro);
    BTGerar = botao(QStringLiteral("BTGerar"), QStringLiteral("Gerar"), GBFiltro);
    auto *filtroLayout = new QHBoxLayout(GBFiltro);
    filtroLayout->addWidget(new QLabel(QStringLiteral("Ano"), GBFiltro));
    filtroLayout->addWidget(EdAno);
    filtroLayout->addWidget(BTFiltrar);
    filtroLayout->addWidget(BTDesativar);
    filtroLayout->addWidget(BTGerar);

    auto *caixas = new QFormLayout;
    caixas->addRow(QStringLiteral("Domingos"), EdDomingos);
    caixas->addRow(QStringLiteral("Feriados"), EdFeriados);
    auto *botoesResumo = new QHBoxLayout;
    botoesResumo->addWidget(BTAlterar);
    botoesResumo->addWidget(BTSalvar);
    botoesResumo->addWidget(BTCancelar);
    auto *direita = new QVBoxLayout;
    direita->addWidget(MonthCalendar1);
    direita->addLayout(caixas);
    direita->addLayout(botoesResumo);
    direita->addWidget(GBFiltro);
    direita->addStretch();
    auto *resumoLayout = new QHBoxLayout(resumo);
    resumoLayout->addWidget(DBGrid1, 1);
    resumoLayout->addLayout(direita);
    PageControl1->addTab(resumo, QStringLiteral("Resumo"));

    // --- Cadastro
    auto *cadastro = new QWidget(PageControl1);
    auto *grupoAno = new QGroupBox(cadastro);
    EdParaAno = new QLineEdit(grupoAno);
    EdParaAno->setObjectName(QStringLiteral("EdParaAno"));
    EdParaAno->setMaxLength(4);
    EdParaAno->setFixedWidth(60);
    BTExecutar = botao(QStringLiteral("BTExecutar"), QStringLiteral("Executar"), grupoAno);
    auto *anoLayout = new QHBoxLayout(grupoAno);
    anoLayout->addWidget(new QLabel(QStringLiteral("Para o Ano"), grupoAno));
    anoLayout->addWidget(EdParaAno);
    anoLayout->addWidget(BTExecutar);
    anoLayout->addStretch();

    GBFeriados = new QGroupBox(cadastro);
    GBFeriados->setObjectName(QStringLiteral("GBFeriados"));
    GBFeriados->setVisible(false);
    DBGrid2 = new DBGrid(Feriados_DS, GBFeriados);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid2->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    DBGrid2->addColumn(QStringLiteral("INI_FER"), QStringLiteral("Das"), 50);
    DBGrid2->addColumn(QStringLiteral("FIM_FER"), QStringLiteral("As"), 50);
    DBGrid2->addColumn(QStringLiteral("ID_FER"), QString(), 0, false);
    DBGrid2->setReadOnly(true);
    BTIncluir = botao(QStringLiteral("BTIncluir"), QStringLiteral("Incluir"), GBFeriados);
    BTExcluir = botao(QStringLiteral("BTExcluir"), QStringLiteral("Excluir"), GBFeriados);
    BTSalvarFer = botao(QStringLiteral("BTSalvarFer"), QStringLiteral("Salvar"), GBFeriados);
    BTCancelarFer = botao(QStringLiteral("BTCancelarFer"), QStringLiteral("Cancelar"), GBFeriados);
    EdData = new DBEdit(Feriados_DS, QStringLiteral("DATA"), GBFeriados);
    EdData->setObjectName(QStringLiteral("EdData"));
    EdData->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    EdDescricao = new DBEdit(Feriados_DS, QStringLiteral("DESCRICAO"), GBFeriados);
    EdDescricao->setObjectName(QStringLiteral("EdDescricao"));
    EdDescricao->setMaxLength(50);
    RGTipoData = new DBRadioGroup(Feriados_DS, QStringLiteral("TIPO_DATA"), QStringLiteral("Tipo de Data"), GBFeriados);
    RGTipoData->setObjectName(QStringLiteral("RGTipoData"));
    RGTipoData->setItems({QStringLiteral("1 Feriado    "), QStringLiteral("2 1/2 Periodo"), QStringLiteral("3 Facultativo")});
    RGTipoData->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    RGTipoData->setColumns(3);
    GBPeriodo = new QGroupBox(QStringLiteral("Período em Horas"), GBFeriados);
    GBPeriodo->setObjectName(QStringLiteral("GBPeriodo"));
    GBPeriodo->setVisible(false);
    EdIniFer = new DBEdit(Feriados_DS, QStringLiteral("INI_FER"), GBPeriodo);
    EdIniFer->setObjectName(QStringLiteral("EdIniFer"));
    EdIniFer->setEditMask(QStringLiteral("!90:00;1;_"));
    EdFimFer = new DBEdit(Feriados_DS, QStringLiteral("FIM_FER"), GBPeriodo);
    EdFimFer->setObjectName(QStringLiteral("EdFimFer"));
    EdFimFer->setEditMask(QStringLiteral("!90:00;1;_"));
    auto *periodoLayout = new QGridLayout(GBPeriodo);
    periodoLayout->addWidget(new QLabel(QStringLiteral("Das                       As"), GBPeriodo), 0, 0, 1, 2);
    periodoLayout->addWidget(EdIniFer, 1, 0);
    periodoLayout->addWidget(EdFimFer, 1, 1);

    auto *camposFer = new QFormLayout;
    camposFer->addRow(QStringLiteral("Data"), EdData);
    camposFer->addRow(QStringLiteral("Descrição"), EdDescricao);
    auto *botoesFer = new QHBoxLayout;
    botoesFer->addWidget(BTIncluir);
    botoesFer->addWidget(BTExcluir);
    botoesFer->addWidget(BTSalvarFer);
    botoesFer->addWidget(BTCancelarFer);
    botoesFer->addStretch();
    auto *ferLayout = new QVBoxLayout(GBFeriados);
    ferLayout->addWidget(DBGrid2, 1);
    ferLayout->addLayout(camposFer);
    ferLayout->addWidget(RGTipoData);
    ferLayout->addWidget(GBPeriodo);
    ferLayout->addLayout(botoesFer);
    auto *cadLayout = new QVBoxLayout(cadastro);
    cadLayout->addWidget(grupoAno);
    cadLayout->addWidget(GBFeriados, 1);
    PageControl1->addTab(cadastro, QStringLiteral("Cadastro"));

    BTFechar = botao(QStringLiteral("BTFechar"), QStringLiteral("Fechar"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(760, 520);

    auto liga = [this](QPushButton *b, void (TFR_Feriados::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BTFiltrar, &TFR_Feriados::BTFiltrarClick);
    liga(BTDesativar, &TFR_Feriados::BTDesativarClick);
    liga(BTGerar, &TFR_Feriados::BTGerarClick);
    liga(BTAlterar, &TFR_Feriados::BTAlterarClick);
    liga(BTSalvar, &TFR_Feriados::BTSalvarClick);
    liga(BTCancelar, &TFR_Feriados::BTCancelarClick);
    liga(BTExecutar, &TFR_Feriados::BTExecutarClick);
    liga(BTIncluir, &TFR_Feriados::BTIncluirClick);
    liga(BTExcluir, &TFR_Feriados::BTExcluirClick);
    liga(BTSalvarFer, &TFR_Feriados::BTSalvarFerClick);
    liga(BTCancelarFer, &TFR_Feriados::BTCancelarFerClick);
    liga(BTFechar, &TFR_Feriados::BTFecharClick);
    // Every move in the month grid (click, keys, double click) moves the calendar.
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { MoveCalendario(); }); });
    if (calendDs) {
        connect(calendDs, &DataSource::stateChanged, this, [this] { estadoCalend(); });
        connect(calendDs, &DataSource::currentRowChanged, this, [this] { MoveCalendario(); });
    }
    connect(Feriados_DS, &DataSource::stateChanged, this, [this] { estadoFeriados(); });
    connect(Feriados_DS, &DataSource::currentRowChanged, this, [this] { tipoDataMudou(); });
    connect(Feriados_DS, &DataSource::dataChange, this, [this] { tipoDataMudou(); });
    estadoCalend();
    estadoFeriados();
}

TFR_Feriados::~TFR_Feriados() = default;

void TFR_Feriados::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_Feriados::FormShow()
{
    const QString ano = QString::number(diaDoProcessamento().year());  // the processing month's, not the clock's
    EdAno->setText(ano);
    ClientDataSet &calend = *DMDados->CDS_Calend;
    calend.close();
    calend.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    calend.open();
    if (!calend.isEmpty())
        MoveCalendario();
    BTFiltrarClick();
    calend.close();
    calend.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    calend.open();
    EdParaAno->setText(ano);
    Feriados_CDS->close();
    Feriados_CDS->open();  // with the period it already has
    estadoCalend();
    estadoFeriados();
}

void TFR_Feriados::MoveCalendario()
{
    if (!DMDados)
        return;
    ClientDataSet &calend = *DMDados->CDS_Calend;
    if (!calend.active() || calend.isEmpty())
        return;
    const QString mesAno = calend.fieldByName(QStringLiteral("MESANO")).asString();
    const int mes = mesAno.left(2).toInt();
    const int ano = mesAno.mid(2, 4).toInt();
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return;
    // Today's day number, kept inside the month (the 31st shows the last day of a
    // 30-day month).
    const int dia = qMin(QDate::currentDate().day(), primeiro.daysInMonth());
    const QDate data(ano, mes, dia);
    MonthCalendar1->setCurrentPage(ano, mes);
    MonthCalendar1->setSelectedDate(data);
}

void TFR_Feriados::BTFiltrarClick()
{
    ClientDataSet &calend = *DMDados->CDS_Calend;
    calend.setFiltered(false);
    calend.setFilter(FiltroAnoCalendario(EdAno->text()));
    calend.setFiltered(true);
    // the filter puts the cursor on another month without moving it: the calendar follows
    MoveCalendario();
}

void TFR_Feriados::BTDesativarClick()
{
    DMDados->CDS_Calend->setFiltered(false);
    MoveCalendario();
}

void TFR_Feriados::BTGerarClick()
{
    GeraCalendarioAno(DMDados->TOLV.connection(), *DMDados->CDS_Calend, sessao().CodEmpresa, EdAno->text());
}

void TFR_Feriados::BTAlterarClick()
{
    ClientDataSet &calend = *DMDados->CDS_Calend;
    if (!calend.active() || calend.isEmpty())
        return;
    calend.edit();
    EdFeriados->setFocus();
}

void TFR_Feriados::BTSalvarClick()
{
    ClientDataSet &calend = *DMDados->CDS_Calend;
    if (!editando(calend))
        return;
    EdDomingos->commit();
    EdFeriados->commit();
    calend.fieldByName(QStringLiteral("UTIL"))
        .setAsInteger(DiasUteisMesAno(calend.fieldByName(QStringLiteral("MESANO")).asString(),
                                      int(calend.fieldByName(QStringLiteral("DOMINGOS")).asInteger()),
                                      int(calend.fieldByName(QStringLiteral("FERIASDOS")).asInteger())));
    calend.post();
    calend.applyUpdates(0);
}

void TFR_Feriados::BTCancelarClick()
{
    ClientDataSet &calend = *DMDados->CDS_Calend;
    if (editando(calend))
        calend.cancel();
}

void TFR_Feriados::BTExecutarClick()
{
    GeraFeriadosAno(DMDados->TOLV.connection(), *Feriados_CDS, EdParaAno->text());
    GBFeriados->setVisible(true);
    estadoFeriados();
    tipoDataMudou();
}

void TFR_Feriados::BTIncluirClick()
{
    Feriados_CDS->append();
    Feriados_CDS->fieldByName(QStringLiteral("ANO")).setAsString(EdParaAno->text());
    Feriados_CDS->fieldByName(QStringLiteral("INI_FER")).setAsTime(QTime(0, 1));
    Feriados_CDS->fieldByName(QStringLiteral("FIM_FER")).setAsTime(QTime(23, 59));
    EdData->setFocus();
}

void TFR_Feriados::BTExcluirClick()
{
    DMDados->ConfirmaExclusao(*Feriados_CDS);
}

void TFR_Feriados::BTSalvarFerClick()
{
    if (!editando(*Feriados_CDS))
        return;
    for (DBEdit *e : {EdData, EdDescricao, EdIniFer, EdFimFer})
        if (!e->commit())
            return;
    Feriados_CDS->post();
    try {
        Feriados_CDS->applyUpdates(0);
    } catch (...) {
        // A holiday the database refuses is not kept in the list as if it were
        // written: the list goes back to the database and the message is shown.
        Feriados_CDS->cancelUpdates();
        throw;
    }
    Feriados_CDS->refresh();
}

void TFR_Feriados::BTCancelarFerClick()
{
    if (editando(*Feriados_CDS))
        Feriados_CDS->cancel();
}

// Escape: a row being typed is cancelled; otherwise the screen closes as "Fechar" closes
// it (the title bar offers no close).
void TFR_Feriados::reject()
{
    if (DMDados && editando(*DMDados->CDS_Calend)) {
        DMDados->CDS_Calend->cancel();
        return;
    }
    if (editando(*Feriados_CDS)) {
        Feriados_CDS->cancel();
        return;
    }
    BTFecharClick();
}

void TFR_Feriados::BTFecharClick()
{
    if (DMDados) {
        DMDados->CDS_Calend->setFiltered(false);
        DMDados->CDS_Calend->close();
    }
    done(QDialog::Rejected);
}

void TFR_Feriados::estadoCalend()
{
    const bool ed = DMDados && editando(*DMDados->CDS_Calend);
    BTAlterar->setVisible(!ed);
    GBFiltro->setVisible(!ed);
    BTSalvar->setVisible(ed);
    BTCancelar->setVisible(ed);
    DBGrid1->setEnabled(!ed);
}

void TFR_Feriados::estadoFeriados()
{
    const bool ed = editando(*Feriados_CDS);
    BTIncluir->setVisible(!ed);
    BTExcluir->setVisible(!ed);
    BTExecutar->setVisible(!ed);
    BTSalvarFer->setVisible(ed);
    BTCancelarFer->setVisible(ed);
}

void TFR_Feriados::tipoDataMudou()
{
    // Shown on the first half-period row met; nothing hides it again while the screen is open.
    if (Feriados_CDS->active() && !Feriados_CDS->isEmpty()
        && Feriados_CDS->fieldByName(QStringLiteral("TIPO_DATA")).asString().trimmed() == QLatin1String("2"))
        GBPeriodo->setVisible(true);
}

} // namespace zuzaz
