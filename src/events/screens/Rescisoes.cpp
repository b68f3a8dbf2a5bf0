#include "Rescisoes.h"
#include "RescisoesPaginas.h"

#include "events/ItemRescisao.h"
#include "events/Rescisao.h"
#include "events/RegrasRescisao.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString nomeMes(int mes)
{
    static const char *nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                  "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return (mes >= 1 && mes <= 12) ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

} // namespace

TFR_Rescisoes::TFR_Rescisoes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Rescisoes"));
    setWindowTitle(QStringLiteral("Kesh - Rescisões"));
    DataSource *ds = DMDados->DS_Rescisoes;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabRescisoes = new QWidget(PageControl1);
    TabRescisoes->setObjectName(QStringLiteral("TabRescisoes"));
    PageControl1->addTab(TabRescisoes, QStringLiteral("Rescisões"));
    TabFixos = new QWidget(PageControl1);
    TabFixos->setObjectName(QStringLiteral("TabFixos"));
    PageControl1->addTab(TabFixos, QStringLiteral("Fixos"));
    montaAviso();
    montaConfiguracao();
    // The bank credit of the nets, the posting to the history and the import.
    PaginaArq = new PaginaArqBanco(*this, PageControl1);
    TabArqBanco = PaginaArq;
    PageControl1->addTab(TabArqBanco, QStringLiteral("Arq Banco"));
    PaginaCol = new PaginaColetiva(*this, PageControl1);
    TabColetiva = PaginaCol;
    PageControl1->addTab(TabColetiva, QStringLiteral("Coletiva"));
    PaginaImp = new PaginaImportar(*this, PageControl1);
    TabImportar = PaginaImp;
    PageControl1->addTab(TabImportar, QStringLiteral("Importar"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        guarded([this] {
            if (PageControl1->currentWidget() == TabArqBanco)
                PaginaArq->entra();
            else if (PageControl1->currentWidget() == TabImportar)
                PaginaImp->entra();
        });
    });
    Fixos_CDS = new ClientDataSet(QStringLiteral("Fixos_CDS"), this);
    Fixos_CDS->setConnection(&DMDados->TOLV.connection());
    Fixos_CDS->setCommandText(
        QStringLiteral("SELECT * FROM RDEFIXAS WHERE MATFUN= :WMAT AND EMPRESA= :WEMP ORDER BY CODRDE"));
    auto *fixosDS = new DataSource(Fixos_CDS, this);
    DBGridFixos = new DBGrid(fixosDS, TabFixos);
    DBGridFixos->setObjectName(QStringLiteral("DBGridFixos"));
    DBGridFixos->setReadOnly(true);
    DBGridFixos->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 50);
    DBGridFixos->addColumn(QStringLiteral("TIPRDE"), QStringLiteral("Tipo"), 50);
    DBGridFixos->addColumn(QStringLiteral("INCIDE"), QStringLiteral("Incide"), 50);
    DBGridFixos->addColumn(QStringLiteral("VALRDE"), QStringLiteral("Valor"), 100);
    (new QVBoxLayout(TabFixos))->addWidget(DBGridFixos);

    DTIni = new QDateEdit(TabRescisoes);
    DTIni->setObjectName(QStringLiteral("DTIni"));
    setupDatePicker(DTIni);
    DTFim = new QDateEdit(TabRescisoes);
    DTFim->setObjectName(QStringLiteral("DTFim"));
    setupDatePicker(DTFim);
    BTFiltrar = new QPushButton(QStringLiteral("Filtrar"), TabRescisoes);
    BTFiltrar->setObjectName(QStringLiteral("BTFiltrar"));

    DBGrid1 = new DBGrid(ds, TabRescisoes);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("VIARES"), QStringLiteral("Via"), 40);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    DBGrid1->addColumn(QStringLiteral("AVISO"), QStringLiteral("Aviso"), 90);
    DBGrid1->addColumn(QStringLiteral("SAIDA"), QStringLiteral("Saída"), 90);
    DBGrid1->addColumn(QStringLiteral("CODAFT"), QStringLiteral("Causa"), 50);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    DBGrid1->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 100);
    DBGrid1->addColumn(QStringLiteral("STATUS"), QStringLiteral("Status"), 80);

    auto edit = [this, ds](DBEdit *&e, const char *campo) {
        e = new DBEdit(ds, QString::fromLatin1(campo), TabRescisoes);
        e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(campo));
    };
    edit(DBAVISO, "AVISO");
    edit(DBSAIDA, "SAIDA");
    edit(DBCODAFT, "CODAFT");
    edit(DBDIASAVISO, "DIASAVISO");
    edit(DBDIASSALARIO, "DIASSALARIO");
    edit(DBDATA_GRRF, "DATA_GRRF");
    edit(DBQTDFAL, "QTDFAL");
    edit(DBREM_ANT, "REM_ANT");
    edit(DBREM_PENULTIMO, "REM_PENULTIMO");
    edit(DBREM_ATUAL, "REM_ATUAL");
    edit(DBSALDO_RESCISAO, "SALDO_RESCISAO");
    LBMultaFGTS = new QLabel(TabRescisoes);
    LBMultaFGTS->setObjectName(QStringLiteral("LBMultaFGTS"));
    LBMultaFGTS->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBMultaFGTS->setWordWrap(true);
    BTOco = new QPushButton(QStringLiteral("..."), TabRescisoes);
    BTOco->setObjectName(QStringLiteral("BTOco"));
    BTOco->setMaximumWidth(32);
    LBRemAnt = new QLabel(QStringLiteral("Base "), TabRescisoes);
    LBRemPenultimo = new QLabel(QStringLiteral("Base "), TabRescisoes);
    LBRemAtual = new QLabel(QStringLiteral("Base "), TabRescisoes);

    DBGrid2 = new DBGrid(DMDados->DS_RdeRes, TabRescisoes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 50);
    DBGrid2->addColumn(QStringLiteral("DESC_RDE"), QStringLiteral("Descrição"), 200);
    DBGrid2->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 160);
    DBGrid2->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 70);
    DBGrid2->addColumn(QStringLiteral("VALREM"), QStringLiteral("Remuneração"), 100);
    DBGrid2->addColumn(QStringLiteral("VALDES"), QStringLiteral("Desconto"), 100);

    auto editItem = [this](DBEdit *&e, const char *campo) {
        e = new DBEdit(DMDados->DS_RdeRes, QString::fromLatin1(campo), TabRescisoes);
        e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(campo));
    };
    editItem(DBQUANT, "QUANT");
    editItem(DBVALOR, "VALOR");
    editItem(DBOBSERVACAO, "OBSERVACAO");

    auto botao = [this](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
    };
    botao(BTIncRde, "BTIncRde", QStringLiteral("Inc. Rem/Desc"));
    botao(BTAltRde, "BTAltRde", QStringLiteral("Alterar"));
    botao(BTExcRde, "BTExcRde", QStringLiteral("Excluir"));
    botao(BTSalRde, "BTSalRde", QStringLiteral("&Salvar"));
    botao(BTCanRde, "BTCanRde", QStringLiteral("C&ancelar"));
    botao(BTNov, "BTNov", QStringLiteral("&Novo"));
    botao(BTAlt, "BTAlt", LegendaAlterarRescisao);
    botao(BTExc, "BTExc", QStringLiteral("Excluir"));
    botao(BTLib, "BTLib", QStringLiteral("Liberar"));
    botao(BTMudaStatus, "BTMudaStatus", QStringLiteral("Muda Status"));
    botao(BTSal, "BTSal", QStringLiteral("Salvar"));
    botao(BTCan, "BTCan", QStringLiteral("Cancelar"));
    botao(BTFec, "BTFec", QStringLiteral("&Fechar"));
    botao(BtCal1, "BtCal1", QStringLiteral("Calcular"));
    botao(BTImprimir, "BTImprimir", QStringLiteral("&Imprimir"));
    botao(BTManual, "BTManual", QStringLiteral("1"));
    botao(BTGerarAviso, "BTGerarAviso", QStringLiteral("Gerar Aviso"));
    botao(BTExtras, "BTExtras", QStringLiteral("Inc. Extras/Faltas"));
    botao(BTMedias, "BTMedias", QStringLiteral("Médias"));
    BTManual->setMaximumWidth(30);
    BTManual->setToolTip(QStringLiteral("Manual de Instruções"));
    montaImpressao();

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), TabRescisoes));
    periodo->addWidget(DTIni);
    periodo->addWidget(DTFim);
    periodo->addWidget(BTFiltrar);
    periodo->addStretch(1);
    auto *campos = new QGridLayout;
    int col = 0;
    auto poe = [&](const QString &rotulo, QWidget *w, int linha) {
        campos->addWidget(new QLabel(rotulo, TabRescisoes), linha * 2, col);
        campos->addWidget(w, linha * 2 + 1, col);
        ++col;
    };
    poe(QStringLiteral("Data Aviso"), DBAVISO, 0);
    poe(QStringLiteral("Data Saída"), DBSAIDA, 0);
    poe(QStringLiteral("Causa"), DBCODAFT, 0);
    campos->addWidget(BTOco, 1, col++);
    poe(QStringLiteral("Dias Aviso"), DBDIASAVISO, 0);
    poe(QStringLiteral("Dias Salário"), DBDIASSALARIO, 0);
    poe(QStringLiteral("Data GRRF"), DBDATA_GRRF, 0);
    poe(QStringLiteral("Faltas"), DBQTDFAL, 0);
    col = 0;
    campos->addWidget(LBRemAnt, 2, col);
    campos->addWidget(DBREM_ANT, 3, col++);
    campos->addWidget(LBRemPenultimo, 2, col);
    campos->addWidget(DBREM_PENULTIMO, 3, col++);
    campos->addWidget(LBRemAtual, 2, col);
    campos->addWidget(DBREM_ATUAL, 3, col++);
    campos->addWidget(new QLabel(QStringLiteral("Sdo Fins rescisão"), TabRescisoes), 2, col);
    campos->addWidget(DBSALDO_RESCISAO, 3, col++);
    campos->addWidget(LBMultaFGTS, 3, col, 1, 4);
    auto *tab = new QVBoxLayout(TabRescisoes);
    tab->addLayout(periodo);
    tab->addWidget(DBGrid1, 2);
    tab->addLayout(campos);
    tab->addWidget(new QLabel(QStringLiteral("Descriminação das Verbas Recisorias"), TabRescisoes));
    tab->addWidget(DBGrid2, 1);
    auto *itemBox = new QHBoxLayout;
    itemBox->addWidget(new QLabel(QStringLiteral("Quant"), TabRescisoes));
    itemBox->addWidget(DBQUANT);
    itemBox->addWidget(new QLabel(QStringLiteral("Valor"), TabRescisoes));
    itemBox->addWidget(DBVALOR);
    itemBox->addWidget(new QLabel(QStringLiteral("Observação"), TabRescisoes));
    itemBox->addWidget(DBOBSERVACAO, 1);
    for (QPushButton *b : {BTIncRde, BTAltRde, BTExcRde, BTSalRde, BTCanRde, BTExtras, BTMedias})
        itemBox->addWidget(b);
    tab->addLayout(itemBox);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTNov, BTAlt, BTExc, BTLib, BTMudaStatus, BTSal, BTCan, BtCal1, BTImprimir, BTGerarAviso})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BTManual);
    botoes->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);
    resize(1100, 720);

    auto liga = [this](QPushButton *b, void (TFR_Rescisoes::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([this, h] { (this->*h)(); }); });
    };
    liga(BTFiltrar, &TFR_Rescisoes::BTFiltrarClick);
    liga(BTNov, &TFR_Rescisoes::BTNovClick);
    liga(BTAlt, &TFR_Rescisoes::BTAltClick);
    liga(BTSal, &TFR_Rescisoes::BTSalClick);
    liga(BTCan, &TFR_Rescisoes::BTCanClick);
    liga(BTExc, &TFR_Rescisoes::BTExcClick);
    liga(BTLib, &TFR_Rescisoes::BTLibClick);
    liga(BTMudaStatus, &TFR_Rescisoes::BTMudaStatusClick);
    liga(BTOco, &TFR_Rescisoes::BTOcoClick);
    liga(BTFec, &TFR_Rescisoes::BTFecClick);
    liga(BTIncRde, &TFR_Rescisoes::BTIncRdeClick);
    liga(BTAltRde, &TFR_Rescisoes::BTAltRdeClick);
    liga(BTExcRde, &TFR_Rescisoes::BTExcRdeClick);
    liga(BTSalRde, &TFR_Rescisoes::BTSalRdeClick);
    liga(BTCanRde, &TFR_Rescisoes::BTCanRdeClick);
    liga(BtCal1, &TFR_Rescisoes::BtCal1Click);
    liga(BTMedias, &TFR_Rescisoes::BTMediasClick);
    liga(BTExtras, &TFR_Rescisoes::BTExtrasClick);
    liga(BTManual, &TFR_Rescisoes::BTManualClick);
    liga(BTGerarAviso, &TFR_Rescisoes::BTGerarAvisoClick);
    liga(BTExecutar, &TFR_Rescisoes::BTExecutarClick);
    liga(BTNovAviso, &TFR_Rescisoes::BTNovAvisoClick);
    liga(BTSalAviso, &TFR_Rescisoes::BTSalAvisoClick);
    liga(BTExcAviso, &TFR_Rescisoes::BTExcAvisoClick);
    liga(BTCanAviso, &TFR_Rescisoes::BTCanAvisoClick);
    liga(BTCancelaAviso, &TFR_Rescisoes::BTCancelaAvisoClick);
    liga(BTGerar, &TFR_Rescisoes::BTGerarClick);
    onExit(DBDATA_AVISO, [this] { DBDATA_AVISOExit(); });
    ClientDataSet *itens = DMDados->CDS_RdeRes;
    connect(itens, &ClientDataSet::layoutReset, this, [this] { mostraBotoes(); });
    connect(itens, &ClientDataSet::dataChanged, this, [this] { mostraBotoes(); });
    onExit(DBAVISO, [this] { DBAVISOExit(); });
    onExit(DBSAIDA, [this] { DBSAIDAExit(); });
    onExit(DBCODAFT, [this] { DBCODAFTExit(); });
    onExit(DBQUANT, [this] { DBQUANTExit(); });
    ClientDataSet *cds = DMDados->CDS_Rescisoes;
    connect(cds, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { linhaMudou(); }); });
    connect(cds, &ClientDataSet::layoutReset, this, [this] { mostraBotoes(); });
    connect(cds, &ClientDataSet::dataChanged, this, [this] { mostraBotoes(); });
}

TFR_Rescisoes::~TFR_Rescisoes() = default;

void TFR_Rescisoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] {
            FormShow();
            FormActivate();
        });
    }
}

void TFR_Rescisoes::FormShow()
{
    const int ano = diaDoProcessamento().year();  // the processing month's year, not the clock's
    DTIni->setDate(QDate(ano, 1, 1));
    DTFim->setDate(QDate(ano, 12, 31));
    BTMudaStatus->setVisible(sessao().NivelUsuario == 9);
    PageControl1->setCurrentWidget(TabRescisoes);
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    cds.close();
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    cds.open();
    aplicaFiltroPeriodo();
    linhaMudou();
    DTAvisoIni->setDate(QDate(ano, 1, 1));
    DTAvisoFim->setDate(QDate(ano, 12, 31));
    BTExecutarClick();
}

void TFR_Rescisoes::FormActivate()
{
    ClientDataSet &oco = *DMDados->CDS_TabOco;
    if (!oco.active())
        oco.open();
    oco.setFilter(QStringLiteral("CODIGO > 0 AND CODIGO<100"));
    oco.setFiltered(true);
}

bool TFR_Rescisoes::editando() const
{
    const DataSetState s = DMDados->CDS_Rescisoes->state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void TFR_Rescisoes::mostraBotoes()
{
    const bool ed = editando();
    for (QPushButton *b : {BTNov, BTAlt, BTExc, BTLib, BTFec, BtCal1, BTImprimir, BTManual, BTGerarAviso})
        b->setVisible(!ed);
    BTMudaStatus->setVisible(!ed && sessao().NivelUsuario == 9);
    for (QPushButton *b : {BTSal, BTCan, BTOco})
        b->setVisible(ed);
    DBGrid1->setEnabled(!ed);
    const DataSetState si = DMDados->CDS_RdeRes->state();
    const bool itemEd = si == DataSetState::Edit || si == DataSetState::Insert;
    for (QPushButton *b : {BTIncRde, BTAltRde, BTExcRde, BTExtras, BTMedias})
        b->setVisible(!ed && !itemEd);
    for (QPushButton *b : {BTSalRde, BTCanRde})
        b->setVisible(itemEd);
}

void TFR_Rescisoes::aplicaFiltroPeriodo()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    cds.setFilter(QStringLiteral("SAIDA>='") + DTIni->date().toString(formato) + QStringLiteral("' AND SAIDA<='")
                  + DTFim->date().toString(formato) + QStringLiteral("'"));
    cds.setFiltered(true);
}

void TFR_Rescisoes::BTFiltrarClick()
{
    // the item catalogue and the termination-form fields, as they are now
    DMDados->CDS_TabRde->close();
    DMDados->CDS_TabRde->open();
    if (DMdados1) {
        DMdados1->CDS_CodRes->close();
        DMdados1->CDS_CodRes->open();
    }
    aplicaFiltroPeriodo();
    DMDados->CDS_Rescisoes->first();
    linhaMudou();
}

void TFR_Rescisoes::linhaMudou()
{
    mostraBotoes();
    if (editando())
        return;
    VerRdeRes();
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    const int matFun =
        (cds.active() && !cds.isEmpty()) ? int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    const Sessao &s = sessao();
    m_salarioCargo = SalarioCargoRescisao(DMDados->TOLV.connection(), s.CodEmpresa, s.NumTabSalarios, matFun);
    m_fixos = matFun > 0 ? DMDados->SomaFixos(matFun, m_salarioCargo) : Currency();
    Fixos_CDS->close();
    Fixos_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    Fixos_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    Fixos_CDS->open();
    mostraMultaFGTS();
    const QDate saida = (cds.active() && !cds.isEmpty()) ? cds.fieldByName(QStringLiteral("SAIDA")).asDate() : QDate();
    if (!saida.isValid()) {
        for (QLabel *l : {LBRemAnt, LBRemPenultimo, LBRemAtual})
            l->setText(QStringLiteral("Base "));
        return;
    }
    LBRemAnt->setText(QStringLiteral("Base ") + nomeMes(MesAntes(saida, 2).mes));
    LBRemPenultimo->setText(QStringLiteral("Base ") + nomeMes(MesAntes(saida, 1).mes));
    LBRemAtual->setText(QStringLiteral("Base ") + nomeMes(saida.month()));
}

void TFR_Rescisoes::mostraMultaFGTS()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty() || !cds.findField(QStringLiteral("BASE_MULTAFGTS"))) {
        LBMultaFGTS->clear();
        return;
    }
    // Lei 8.036/1990 art. 18 §§1º and 2º, CLT art. 484-A I b: the rate of the cause, by the
    // cause's own eSocial reason (the termination row's COD_ES is its eSocial code, empty
    // on most rows).
    const int percentual = PercentualMultaDaCausa(DMDados->TOLV.connection(),
                                                  int(cds.fieldByName(QStringLiteral("CODAFT")).asInteger()));
    const QString semSaldo = AvisoSaldoFgts(percentual, cds.fieldByName(QStringLiteral("SALDO_RESCISAO")).asCurrency());
    LBMultaFGTS->setText(
        percentual == 0
            ? QStringLiteral("Multa FGTS: a causa não tem multa")
            : QStringLiteral("Multa FGTS %1 %: base %2, valor %3")
                      .arg(percentual)
                      .arg(cds.fieldByName(QStringLiteral("BASE_MULTAFGTS")).asCurrency().toBrazilian(),
                           cds.fieldByName(QStringLiteral("MULTAFGTS")).asCurrency().toBrazilian()) +
                  (semSaldo.isEmpty() ? QString() : QStringLiteral("\n") + semSaldo));
}

void TFR_Rescisoes::VerRdeRes()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    itens.close();
    if (!cds.active() || cds.isEmpty() || cds.fieldByName(QStringLiteral("CODIGO")).asInteger() <= 0)
        return;
    itens.paramByName(QStringLiteral("WMAT")).setAsInteger(cds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    itens.paramByName(QStringLiteral("WVIA")).setAsInteger(cds.fieldByName(QStringLiteral("VIARES")).asInteger());
    itens.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    itens.open();
    posicionaFuncionario(int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger()));
}

void TFR_Rescisoes::vaiParaFuncionario(int codigo, int via)
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.locate(QStringLiteral("CODIGO;VIARES"), {codigo, via}) && !editando()) {
        // The termination just worked on leaves the list never: an exit outside the
        // period shown (a notice ending next year) widens the period to it.
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("SELECT SAIDA FROM RESCISOES WHERE EMPRESA = ? AND CODIGO = ? AND VIARES = ?"),
            {sessao().CodEmpresa, codigo, via});
        const QDate saida = r.rows.empty() ? QDate() : r.rows[0][0].toDate();
        if (saida.isValid()) {
            if (saida < DTIni->date())
                DTIni->setDate(QDate(saida.year(), saida.month(), 1));
            if (saida > DTFim->date())
                DTFim->setDate(QDate(saida.year(), saida.month(), saida.daysInMonth()));
            aplicaFiltroPeriodo();
            cds.locate(QStringLiteral("CODIGO;VIARES"), {codigo, via});
        }
    }
    linhaMudou();
}

void TFR_Rescisoes::BTNovClick()
{
    const Sessao &s = sessao();
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    const int matFun = escolheFuncionario();
    if (matFun == 0)
        return;
    db::Connection &conexao = DMDados->TOLV.connection();
    const QString erro = VerificaNovaRescisao(conexao, s.CodEmpresa, matFun);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    DireitosPendentes = QStringLiteral("S");
    ChaveRescisao chave{s.CodEmpresa, matFun, ProximaViaRescisao(conexao, s.CodEmpresa, matFun)};
    DMDados->CDS_Rescisoes->setFiltered(false);
    AcrescentaRescisao(*DMDados->CDS_Rescisoes, chave, func.fieldByName(QStringLiteral("SETOR")).asString(),
                       func.fieldByName(QStringLiteral("SALARIO")).asCurrency(),
                       func.fieldByName(QStringLiteral("FIXOS")).asCurrency());
    DMDados->CDS_RdeRes->close();
    mostraBotoes();
    DBAVISO->setFocus();
}

void TFR_Rescisoes::BTAltClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty())
        return;
    VerRdeRes();
    if (DMDados->CDS_RdeRes->isEmpty())
        DireitosPendentes = QStringLiteral("S");
    const QString erro =
        VerificaAlteracaoRescisao(int(cds.fieldByName(QStringLiteral("STATUS")).asInteger()), sessao().NivelUsuario);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    cds.edit();
    mostraBotoes();
}

void TFR_Rescisoes::BTSalClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!editando())
        return;
    for (DBEdit *e : {DBAVISO, DBSAIDA, DBCODAFT, DBDIASAVISO, DBDIASSALARIO, DBDATA_GRRF, DBQTDFAL, DBREM_ANT,
                      DBREM_PENULTIMO, DBREM_ATUAL, DBSALDO_RESCISAO})
        if (!e->commit())
            return;
    const int codigo = int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const int via = int(cds.fieldByName(QStringLiteral("VIARES")).asInteger());
    if (!GravaRescisao(cds, DMDados->TOLV.connection(), sessao().CodEmpresa))
        return;
    cds.setFilter(QStringLiteral("CODIGO = %1 and VIARES = %2").arg(codigo).arg(via));
    cds.setFiltered(true);
    cds.refresh();
    if (DireitosPendentes == QLatin1String("S")) {
        // The averages, then the rights of the cause on their own screen; the flag is
        // cleared only when the rights were really written there.
        vaiParaFuncionario(codigo, via);
        calculaMedias();
        VerRdeRes();
        const int resultado = openScreen(QStringLiteral("TFR_RescisaoDireitos"), this);
        if (resultado == mrCancel && editando())
            cds.cancel();
        if (resultado == mrOk)
            DireitosPendentes.clear();
    }
    aplicaFiltroPeriodo();
    vaiParaFuncionario(codigo, via);
    mostraMultaFGTS();
}

void TFR_Rescisoes::BTCanClick()
{
    DMDados->CDS_Rescisoes->cancel();
    aplicaFiltroPeriodo();
    linhaMudou();
}

void TFR_Rescisoes::BTExcClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty())
        return;
    const ChaveRescisao chave{sessao().CodEmpresa, int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                              int(cds.fieldByName(QStringLiteral("VIARES")).asInteger())};
    if (!ExcluiRescisao(DMDados->TOLV.connection(), chave, sessao().MesAno))
        return;
    cds.refresh();
    vaiParaFuncionario(chave.codigo, chave.via);
}

void TFR_Rescisoes::BTLibClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty())
        return;
    const ChaveRescisao chave{sessao().CodEmpresa, int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                              int(cds.fieldByName(QStringLiteral("VIARES")).asInteger())};
    if (!LiberaRescisao(DMDados->TOLV.connection(), chave))
        return;
    cds.refresh();
    vaiParaFuncionario(chave.codigo, chave.via);
}

void TFR_Rescisoes::BTMudaStatusClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (sessao().NivelUsuario != 9 || !cds.active() || cds.isEmpty())
        return;
    const ChaveRescisao chave{sessao().CodEmpresa, int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                              int(cds.fieldByName(QStringLiteral("VIARES")).asInteger())};
    if (!MudaStatusRescisao(DMDados->TOLV.connection(), chave))
        return;
    cds.refresh();
    vaiParaFuncionario(chave.codigo, chave.via);
}

void TFR_Rescisoes::BTOcoClick()
{
    if (!editando())
        return;
    const int resultado = openScreen(QStringLiteral("TFR_PesqOco"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(1);
    });
    ClientDataSet &oco = *DMDados->CDS_TabOco;
    if (resultado == mrCancel || !oco.active() || oco.isEmpty())
        return;
    DMDados->CDS_Rescisoes->fieldByName(QStringLiteral("CODAFT"))
        .setAsInteger(oco.fieldByName(QStringLiteral("CODIGO")).asInteger());
    DBCODAFTExit();
}

void TFR_Rescisoes::DBAVISOExit()
{
    if (!editando() || !DBAVISO->commit())
        return;
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (cds.fieldByName(QStringLiteral("SAIDA")).isNull())
        cds.fieldByName(QStringLiteral("SAIDA"))
            .setAsDate(SaidaPeloAviso(cds.fieldByName(QStringLiteral("AVISO")).asDate()));
}

void TFR_Rescisoes::DBSAIDAExit()
{
    if (!editando() || !DBSAIDA->commit())
        return;
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    const QDate aviso = cds.fieldByName(QStringLiteral("AVISO")).asDate();
    const QDate saida = cds.fieldByName(QStringLiteral("SAIDA")).asDate();
    const int matFun = int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    db::Connection &conexao = DMDados->TOLV.connection();
    const QString erro = ValidaDataSaida(aviso, saida, AdmissaoFuncionario(conexao, sessao().CodEmpresa, matFun));
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        DBSAIDA->setFocus();
        return;
    }
    const QDate pagamento = DataPagamentoVerbas(conexao, sessao().CodEmpresa, matFun);
    if (pagamento.isValid())
        cds.fieldByName(QStringLiteral("DATA_PAG_VERBAS")).setAsDate(pagamento);
    if (const auto dias = DiasSalarioDaSaida(aviso, saida))
        cds.fieldByName(QStringLiteral("DIASSALARIO")).setAsInteger(*dias);
}

void TFR_Rescisoes::DBCODAFTExit()
{
    if (!editando() || !DBCODAFT->commit())
        return;
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (cds.fieldByName(QStringLiteral("CODAFT")).isNull())
        return;
    const int matFun = int(cds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    db::Connection &conexao = DMDados->TOLV.connection();
    cds.fieldByName(QStringLiteral("DIASAVISO"))
        .setAsInteger(DiasAvisoCausa(conexao, int(cds.fieldByName(QStringLiteral("CODAFT")).asInteger()),
                                     cds.fieldByName(QStringLiteral("AVISO")).asDate(),
                                     cds.fieldByName(QStringLiteral("SAIDA")).asDate(),
                                     AdmissaoFuncionario(conexao, sessao().CodEmpresa, matFun)));
}

void TFR_Rescisoes::DBQUANTExit()
{
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    const DataSetState st = itens.state();
    if ((st != DataSetState::Edit && st != DataSetState::Insert) || !DBQUANT->commit())
        return;
    db::Connection &conexao = DMDados->TOLV.connection();
    const auto jornada = conexao.execute(QStringLiteral("select jornada from funcionarios where codigo = ? and emp = ?"),
                                         {itens.fieldByName(QStringLiteral("CODIGO")).asInteger(), sessao().CodEmpresa});
    const auto valor = ValorFormulaItem(conexao, itens.fieldByName(QStringLiteral("CODRDE")).asString(),
                                        itens.fieldByName(QStringLiteral("QUANT")).asInteger(),
                                        jornada.rows.empty() ? 0 : jornada.rows[0][0].toInt(), m_salarioCargo, m_fixos,
                                        sessao().SalarioMinimo);
    if (valor)
        itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(*valor);
}

void TFR_Rescisoes::BTIncRdeClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (editando() || !cds.active() || cds.isEmpty())
        return;
    ClientDataSet &cat = *DMDados->CDS_TabRde;
    const int resultado = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(0);
    });
    if (resultado == mrCancel || !cat.active() || cat.isEmpty()) {
        cat.setFiltered(false);
        return;
    }
    VerRdeRes();
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    if (!itens.active())
        return;
    auto deCat = [&cat](const char *nome) { return cat.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    m_rsr = deCat("RSR");
    itens.append();
    itens.fieldByName(QStringLiteral("CODRDE")).setAsString(deCat("CODIGO"));
    itens.fieldByName(QStringLiteral("CODIGO")).setAsInteger(cds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    itens.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    itens.fieldByName(QStringLiteral("INCEXTRA")).setAsString(deCat("EXTRA"));
    itens.fieldByName(QStringLiteral("INCFGTS")).setAsString(deCat("FGTS"));
    itens.fieldByName(QStringLiteral("INCINSS")).setAsString(deCat("INSS"));
    itens.fieldByName(QStringLiteral("INCIRRF")).setAsString(deCat("IR"));
    itens.fieldByName(QStringLiteral("TIPO")).setAsInteger(1);
    mostraBotoes();
    DBQUANT->setFocus();
}

void TFR_Rescisoes::BTAltRdeClick()
{
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    if (editando() || !itens.active() || itens.isEmpty())
        return;
    const QString erro = VerificaItemManual(int(itens.fieldByName(QStringLiteral("TIPO")).asInteger()),
                                            DMDados->CDS_Rescisoes->fieldByName(QStringLiteral("MESANO")).asString(),
                                            sessao().MesAno, false);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select rsr from tabremdesc where codigo = ? and empresa = ?"),
        {itens.fieldByName(QStringLiteral("CODRDE")).asString().trimmed(), sessao().CodEmpresa});
    m_rsr = r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed();
    itens.edit();
    mostraBotoes();
}

void TFR_Rescisoes::BTExcRdeClick()
{
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    if (editando() || !itens.active() || itens.isEmpty())
        return;
    const QString erro = VerificaItemManual(int(itens.fieldByName(QStringLiteral("TIPO")).asInteger()),
                                            DMDados->CDS_Rescisoes->fieldByName(QStringLiteral("MESANO")).asString(),
                                            sessao().MesAno, true);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    if (DMDados->ConfirmaExclusao(itens))
        DMDados->CDS_Rescisoes->refresh();
    mostraBotoes();
}

void TFR_Rescisoes::BTSalRdeClick()
{
    for (DBEdit *e : {DBQUANT, DBVALOR, DBOBSERVACAO})
        if (!e->commit())
            return;
    const bool gravou = GravaItemManual(*DMDados, m_rsr);
    m_rsr.clear();
    if (gravou)
        BtCal1Click();
    mostraBotoes();
}

void TFR_Rescisoes::BTCanRdeClick()
{
    DMDados->CDS_RdeRes->cancel();
    m_rsr.clear();
    mostraBotoes();
}

void TFR_Rescisoes::BTFecClick()
{
    ClientDataSet &oco = *DMDados->CDS_TabOco;
    oco.setFiltered(false);
    oco.setFilter(QString());
    for (ClientDataSet *c : {DMDados->CDS_Bancos, DMDados->CDS_TabOco, DMDados->CDS_Sindicatos,
                             DMDados->CDS_RdeRes, DMDados->CDS_Rescisoes}) {
        if (c->state() != DataSetState::Browse && c->active())
            c->cancel();
        c->setFiltered(false);
        c->close();
    }
    if (Aviso_CDS->state() != DataSetState::Browse && Aviso_CDS->active())
        Aviso_CDS->cancel();
    Aviso_CDS->close();
    done(mrCancel);
}

} // namespace zuzaz
