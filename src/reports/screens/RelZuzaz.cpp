/*
 * Builds the payroll report dialog and answers its buttons, grids and print menu. The constructor
 * lays out the tabs over the shared data modules; the first showing opens the look-up lists, and a
 * chosen month, a new year or the run button loads that month into CDS_Zuzaz. The print handlers
 * then read that list in its current filter, or run a query of their own, fill a report form and
 * hand it to VisualizaRelatorio. Months travel as text with two digits of month and four of year.
 * Closing the dialog closes shared datasets and lifts filters it had set on them.
 */
#include "RelZuzaz.h"
#include "RelZuzazAnual.h"
#include "RelZuzazGuias.h"
#include "PrintCCheque.h"
#include "PrintResGer.h"
#include "PrintFolhaAnalitica.h"
#include "PrintFolAnalitica.h"
#include "PrintFlPlan.h"
#include "PrintFolhaSiga.h"
#include "PrintListasValores.h"
#include "PrintResumosPagamento.h"
#include "PrintResumosCalculados.h"
#include "RelZuzazComplemento.h"
#include "RelZuzazContraChequeWeb.h"
#include "RelZuzazPagamento.h"
#include "ImpressaoRelatorio.h"
#include "reports/ContraCheque.h"
#include "platform/report/Report.h"

#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"
#include "reports/EntregaCredito.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDatas.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ColunasInteiras.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// A null pointer, a closed dataset and an open one with no rows all give false, so a handler can
// test an optional dataset once before it reads fields of the current row.
bool temLinha(const ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// The close comes first because opening is what runs the query: parameters, filter or order set
// beforehand then count for the new rows. It also opens a dataset that was closed, and a null
// pointer is ignored.
void reabre(ClientDataSet *cds)
{
    if (!cds)
        return;
    cds->close();
    cds->open();
}

// Push buttons inside a QDialog are auto-default in Qt, so Enter in an edit box could press one of
// them. Turning that off keeps Enter in the year box from starting a button's action.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Tabs appear in the order of these calls. The page is returned so that the caller can put its
// widgets and layout on it.
QWidget *pagina(QTabWidget *abas, const char *nome, const QString &titulo)
{
    auto *p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(nome));
    abas->addTab(p, titulo);
    return p;
}

// The print menu: each entry opens its report form by name.
struct EntradaMenu {
    const char *caption;
    const char *tela;            // null: not built yet; empty: an entry with no action
    const char *rde = nullptr;   // the union-fee list: the pay item it lists
};

// In this and the next two tables the order of the rows is the order in the menu. The second text
// is the key that montaMenuImpressao compares to choose the action, so a changed letter there
// sends the entry down another branch.
const EntradaMenu AlfaGeral[] = {
    {"1.01.1 - Alfa Geral", "TFR_PrinFlAnalitica"},
    {"1.01.2 - Alfa Geral II", "TFR_PrintFolAnalitica"},
    {"1.01.3 - Alfa Setor", "TFR_PrintFlSetor"},
    {"1.01.4 - Alfa Setor II", "TFR_PrintFolAnalSetor"},
    {"1.01.5 - Alfa Recurso", "TFR_PrintFolRecurso"},
    {"1.01.6 - Alfa Contrato", "TFR_PrintFolContrato"},
};
// Two rows share TFR_PrintResSet and are told apart by the word "Bases" in the caption, so
// rewording that caption changes which report runs. TFR_PrinsResGer and TFR_PrintResGer differ by
// one letter: the first only shows a message, the second prints.
const EntradaMenu Resumos[] = {
    {"1.04.1 - Geral", "TFR_PrinsResGer"},
    {"1.04.1a- Geral II", "TFR_PrintResGer"},
    {"1.04.2 - Setor ", "TFR_PrintResSet"},
    {"1.04.3 - Setor Com Bases", "TFR_PrintResSet"},
    {"1.04.4 - Por Lote", "TFR_PrintResLote"},
    {"1.04.5 - Por resurso", "TFR_PrintResRecurso"},
    {"1.04.6 - Anual\\Rem Descto", "TFR_PrintResAno"},
    {"1.04.7 - Apenas Zuzaz (Tipo)", "TFR_PrintResgerFol"},
    {"1.04.8 - Por Tipo Contrato", "TFR_PrintResTipo"},
    {"1.04.9 - Anual\\Sec\\Rem Descto", ""},
    {"1.04.10 - Geral Setor Com Engargos", "TFR_PrintResSetEnc"},
};
// TFR_PrintContSin stands twice, and only the pay item in the third column, 510 or 504, separates
// the two lists. Rows without a third column keep it null.
const EntradaMenu Diversos[] = {
    {"1.99.01 - Valores Pagos ou Descontados", "TFR_PrintVlDesc"},
    {"1.99.02 - Mensalidade Sindical", "TFR_PrintContSin", "510"},
    {"1.99.03 - Por Código (Setor)", "TFR_PrintRDESetor"},
    {"1.99.04 - Resumo anual por setor", "TFR_PrintResPgAnual"},
    {"1.99.05 - Base de INSS Diferenciada", "TFR_PrintINSSDif"},
    {"1.99.06 - Relação Crédito Setor", ""},
    {"1.99.07 - Contribuição Sindical(Anual)", "TFR_PrintContSin", "504"},
    {"1.99.08 - Por Tipo de Contrato", "TFR_PrintFolTipCon"},
    {"1.99.09 - Duplo Viculo no Pagamento", "TFR_PrintVinc"},
    {"1.99.10 - Provisão de Férias e Décimo", "TFR_PrintProvFerDec"},
    {"1.99.11 - Resumo com Encargos", "TFR_PrintResEncargos"},
    {"1.99.12 - Analitico com Encargos", "TFR_PrintRelBases"},
    {"1.99.13 - Analitica Tipo Contrato", "TFR_PrintFlContrato"},
    {"1.99.14 - Listagem Valores Bruto", "TFR_PrintVlBruto"},
    {"1.99.15 - IRRF Retido por Lote", "TFR_PrintDescIRLote"},
};

} // namespace

// Widgets are created and preset first and the signals are connected near the end, so that adding
// tabs or presetting a radio group here does not start a handler. The data modules may be null;
// the grids then get no data source. The pdf dataset is kept as a plain pointer and may be null
// too.
TFR_RelZuzaz::TFR_RelZuzaz(ClientDataSet *pdf, QWidget *parent)
    : QDialog(parent)
    , m_pdf(pdf)
{
    setObjectName(QStringLiteral("FR_RelZuzaz"));
    setWindowTitle(QString::fromUtf8("TOLV - Relatórios de folhas de pagamentos"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Normal = pagina(PageControl1, "Normal", QStringLiteral("Normal "));
    EMAIL = pagina(PageControl1, "EMAIL", QStringLiteral("C Cheque PDF"));
    GUIAS = pagina(PageControl1, "GUIAS", QStringLiteral("DARF IR/PIS"));
    TabSheet2 = pagina(PageControl1, "TabSheet2", QString::fromUtf8("Outros Relatórios"));
    DOC = pagina(PageControl1, "DOC", QString::fromUtf8("Doc Crédito Banco"));
    TabSheet4 = pagina(PageControl1, "TabSheet4", QStringLiteral("Planilha Anual"));
    ConfPag = pagina(PageControl1, "ConfPag", QString::fromUtf8("Pedir Liberação"));
    TabSheet9 = pagina(PageControl1, "TabSheet9", QStringLiteral("Checagem"));
    COMP = pagina(PageControl1, "COMP", QStringLiteral("Complemento"));
    // the collection guides, the annual sheet and the check keep their own parts
    new AbaGuiasDarf(PageControl1, GUIAS);
    new AbaPlanilhaAnual(PageControl1, TabSheet4, this);
    new AbaChecagem(TabSheet9, this);

    // --- "Normal ": month, year and load ---
    DBLookupComboBox3 = new QComboBox(Normal);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3->setMinimumWidth(140);
    SpinEdit1 = new QSpinBox(Normal);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Years of the payroll history; the session's month must fit.
    SpinEdit1->setRange(1990, 2099);
    // Without keyboard tracking valueChanged waits until the edit is finished, so a year being
    // typed does not load a month at each keystroke. BitBtn1Click calls interpretText to take in a
    // year that is still being typed.
    SpinEdit1->setKeyboardTracking(false);
    // This label doubles as a flag: "0" until a month has been picked in the box, "1" from then
    // on. RadioGroup2Click reads the text to decide whether ticking sectors should load the
    // payroll again.
    messel = new QLabel(QStringLiteral("0"), Normal);
    messel->setObjectName(QStringLiteral("messel"));
    BitBtn1 = botao(Normal, "BitBtn1", QStringLiteral("&Executar"));
    auto *linhaMes = new QHBoxLayout;
    linhaMes->addWidget(new QLabel(QString::fromUtf8("Mês"), Normal));
    linhaMes->addWidget(DBLookupComboBox3);
    linhaMes->addWidget(new QLabel(QStringLiteral("Ano"), Normal));
    linhaMes->addWidget(SpinEdit1);
    linhaMes->addWidget(BitBtn1);
    linhaMes->addWidget(messel);

    // Sectors of the user.
    DBGrid3 = new DBGrid(FuncCalc_DM ? FuncCalc_DM->SetUsu_DS : nullptr, Normal);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 80);
    DBGrid3->addColumn(QStringLiteral("NOMESETOR"), QString::fromUtf8("Descrição"), 220);
    DBGrid3->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 40);
    RadioGroup2 = new DBRadioGroup(QStringLiteral("Marcar Desmarcar Setores"), Normal);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // The position of each item is cast to EscolhaSetores in RadioGroup2Click, so the order here
    // must stay the same as the values of that enumeration.
    RadioGroup2->setItems({QStringLiteral("Marcar Todos"), QStringLiteral("Marcar Uma Sec."),
                           QStringLiteral("Marcar Um Setor"), QStringLiteral("Desmar Todos"),
                           QStringLiteral("Desmar Uma Sec."), QStringLiteral("Desmar Um Setor")});
    RadioGroup2->setColumns(2);

    // Batch summary.
    DBGrid4 = new DBGrid(DMRelat ? DMRelat->DS_ResLotes : nullptr, Normal);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote"), 50);
    DBGrid4->addColumn(QStringLiteral("REMERSSA"), QStringLiteral("Remerssa"), 90);
    DBGrid4->addColumn(QStringLiteral("NOMELOTE"), QStringLiteral("Nome do Lote"), 160);
    DBGrid4->addColumn(QStringLiteral("WQTD"), QStringLiteral("Nr. Func"), 60);
    DBGrid4->addColumn(QStringLiteral("WLIQ"), QStringLiteral("Liquido"), 100);
    DBGrid4->addColumn(QStringLiteral("SITUACAO"), QStringLiteral("Status"), 70);
    // Hidden until BitBtn1Click finds rows for a month.
    DBGrid4->hide();

    // Contract types.
    BitBtn29 = botao(Normal, "BitBtn29", QStringLiteral("Contrato"));
    GRContrato = new QGroupBox(QStringLiteral("Tipo de Contrato"), Normal);
    GRContrato->setObjectName(QStringLiteral("GRContrato"));
    DBGrid17 = new DBGrid(DMDados ? DMDados->DS_Contrato : nullptr, GRContrato);
    DBGrid17->setObjectName(QStringLiteral("DBGrid17"));
    DBGrid17->addColumn(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 50);
    DBGrid17->addColumn(QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), 200);
    DBGrid17->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 40);
    auto *contratoLayout = new QVBoxLayout(GRContrato);
    contratoLayout->addWidget(DBGrid17);
    // Starts closed; BitBtn29Click opens and closes it.
    GRContrato->hide();

    Panel2 = new QWidget(Normal);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    BitBtn8 = botao(Panel2, "BitBtn8", QStringLiteral("&Desativa Filtro "));
    DataPg = new QDateEdit(Panel2);
    DataPg->setObjectName(QStringLiteral("DataPg"));
    setupDatePicker(DataPg);
    auto *panel2Layout = new QHBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->addWidget(BitBtn8);
    panel2Layout->addWidget(new QLabel(QStringLiteral("Data Pagto"), Panel2));
    panel2Layout->addWidget(DataPg);
    panel2Layout->addStretch();

    auto *setoresLayout = new QVBoxLayout;
    setoresLayout->addWidget(DBGrid3, 1);
    setoresLayout->addWidget(RadioGroup2);
    // The contract types open beside the batches and their button, never below them: the
    // upper part keeps its height and the payroll grid its rows. The grids keep their
    // columns whole; the sector grid gives way.
    auto *lotesLayout = new QGridLayout;
    lotesLayout->setContentsMargins(0, 0, 0, 0);
    lotesLayout->addWidget(DBGrid4, 0, 0);
    lotesLayout->addWidget(BitBtn29, 1, 0);
    // Spans rows 0 and 1 in the second column, beside both the batch grid and the button that
    // opens it. Hidden, it takes no room and the batch grid gets the whole width.
    lotesLayout->addWidget(GRContrato, 0, 1, 2, 1);
    lotesLayout->addWidget(Panel2, 2, 0, 1, 2);
    lotesLayout->setRowStretch(0, 1);
    lotesLayout->setColumnStretch(0, 1);
    mostraColunasInteiras(*DBGrid4);
    mostraColunasInteiras(*DBGrid17);
    auto *superior = new QHBoxLayout;
    superior->addLayout(setoresLayout, 1);
    superior->addLayout(lotesLayout, 1);

    // --- lower panel ---
    Panel3 = new QWidget(Normal);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    DBGrid1 = new DBGrid(DMRelat ? DMRelat->DS_Zuzaz : nullptr, Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The rows give field, title and width, in the order of the columns on screen. The title
    // handlers look up the field name of the clicked column, so columns can be moved without
    // touching them.
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunasFolha[] = {
        {"MATFUN", "Mat", 50},          {"NOME", "Nome do Funcionário", 220}, {"BRUTO", "Bruto", 90},
        {"DESCTO", "Descto", 90},       {"LIQUIDO", "Liquido", 90},          {"NOMCON", "Contrato", 110},
        {"LOTE", "Lote", 40},           {"STATUS", "Situação", 70},          {"REMERSSA", "Remerssa", 80},
        {"CODSET", "Setor", 80},        {"NOMECARGO", "Função", 150},        {"NOMESETOR", "Nome do Setor", 150},
        {"DATALT", "Data Pagto", 80},
    };
    for (const auto &c : colunasFolha)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    Label13 = new QLabel(Panel3);
    Label13->setObjectName(QStringLiteral("Label13"));

    PageControl2 = new QTabWidget(Panel3);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    RemDescontos = pagina(PageControl2, "RemDescontos", QStringLiteral("Rem Descontos"));
    PosFechamento = pagina(PageControl2, "PosFechamento", QString::fromUtf8("Pós Fechamento"));
    DBGrid2 = new DBGrid(DMRelat ? DMRelat->DS_RdeGeral : nullptr, RemDescontos);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("CODRDE"), QString(), 50);
    DBGrid2->addColumn(QStringLiteral("TIPORDE"), QString(), 40);
    DBGrid2->addColumn(QStringLiteral("DESCRICAO"), QString(), 180);
    DBGrid2->addColumn(QStringLiteral("QUANT"), QString(), 50);
    DBGrid2->addColumn(QStringLiteral("VALOR"), QString(), 90);
    DBGrid2->addColumn(QStringLiteral("TIPO_LAN"), QStringLiteral("Tipo"), 90);
    DBGrid2->addColumn(QStringLiteral("STATUS"), QString::fromUtf8("Situação"), 60);
    // Shares its data source with DBGrid2, so it shows the remark of the item on which that grid
    // stands, with no code to keep the two in step.
    DBMemo1 = new DBMemo(DMRelat ? DMRelat->DS_RdeGeral : nullptr, QStringLiteral("OBSERVACAO"), RemDescontos);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(50);

    GravarLote = new QGroupBox(QStringLiteral(" Gravar Lote "), RemDescontos);
    GravarLote->setObjectName(QStringLiteral("GravarLote"));
    DBGrid14 = new DBGrid(DadosTerc ? DadosTerc->Lotes_DS : nullptr, GravarLote);
    DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    DBGrid14->addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote"), 40);
    DBGrid14->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Nome do Lote"), 160);
    DBGrid14->addColumn(QStringLiteral("CODSEC"), QStringLiteral("Sec."), 40);
    DBGrid14->addColumn(QStringLiteral("NOMESEC"), QStringLiteral("Secretaria"), 160);
    RadioGroup1 = new DBRadioGroup(QStringLiteral("Marcar ?"), GravarLote);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // BitBtn4Click casts the chosen position to AcaoLote, so the order of these two items is tied
    // to that enumeration.
    RadioGroup1->setItems({QStringLiteral("Selecionado"), QStringLiteral("Todos Acima")});
    BitBtn4 = botao(GravarLote, "BitBtn4", QStringLiteral("Marcar"));
    auto *loteLayout = new QHBoxLayout(GravarLote);
    loteLayout->addWidget(DBGrid14, 1);
    auto *loteBotoes = new QVBoxLayout;
    loteBotoes->addWidget(RadioGroup1);
    loteBotoes->addWidget(BitBtn4);
    loteBotoes->addStretch();
    loteLayout->addLayout(loteBotoes);

    BitBtn7 = botao(RemDescontos, "BitBtn7", QStringLiteral("&Imprimir"));
    // The print menu is out of reach until a load has found rows; BitBtn1Click shows the button
    // then.
    BitBtn7->hide();
    BTCred = botao(RemDescontos, "BTCred", QStringLiteral("Credito Conta"));
    RadioGroup4 = new DBRadioGroup(QStringLiteral("Só  Lote"), RemDescontos);
    RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));
    RadioGroup4->setItems({QStringLiteral("Sim"), QString::fromUtf8("Não")});
    RadioGroup4->setColumns(2);
    // Position 0, "Sim", limits the list of paid or deducted values and the bank credit to the
    // current batch. It is preset, so the clerk has to choose "Não" to get more than one batch.
    RadioGroup4->setItemIndex(0);
    MeiaFLCC = new DBRadioGroup(QStringLiteral("Meia Zuzaz CC"), RemDescontos);
    MeiaFLCC->setObjectName(QStringLiteral("MeiaFLCC"));
    MeiaFLCC->setItems({QStringLiteral("Grupo 01"), QStringLiteral("Grupo 02")});
    // No position is preset here: N1052Todos1Click marks a half sheet only when one is chosen, and
    // passes position 0 as group 1 and position 1 as group 2.
    MeiaFLCC->setColumns(2);
    MeiaFLCC->setToolTip(QStringLiteral("Permite imprimir um  lado do papel e Virar para imprimir o outro (Meia Zuzaz)"));
    // Two by two: a column of four would set the page's least height.
    auto *impressao = new QGridLayout;
    impressao->addWidget(BitBtn7, 0, 0);
    impressao->addWidget(BTCred, 0, 1);
    impressao->addWidget(RadioGroup4, 1, 0);
    impressao->addWidget(MeiaFLCC, 1, 1);
    // The empty third row takes the spare height, which keeps the buttons and radio groups
    // together at the top.
    impressao->setRowStretch(2, 1);
    // Low least heights: the page's least height is what the payroll grid cannot have.
    DBGrid2->setMinimumHeight(5 * DBGrid2->fontMetrics().height());
    // The employee's items are read whole: the batch grid beside them gives way.
    mostraColunasInteiras(*DBGrid2);
    DBGrid14->setMinimumHeight(5 * DBGrid14->fontMetrics().height());
    auto *itensLayout = new QVBoxLayout;
    itensLayout->addWidget(DBGrid2, 1);
    itensLayout->addWidget(DBMemo1);
    auto *remLayout = new QHBoxLayout(RemDescontos);
    remLayout->addLayout(itensLayout, 2);
    remLayout->addWidget(GravarLote, 2);
    remLayout->addLayout(impressao);

    // The payroll grid is what the clerk reads most: on a 768-pixel screen it takes the
    // larger share, and the splitters let him give the sector and item grids more room.
    auto *folhaComTotais = new QWidget(Panel3);
    auto *folhaLayout = new QVBoxLayout(folhaComTotais);
    folhaLayout->setContentsMargins(0, 0, 0, 0);
    folhaLayout->addWidget(DBGrid1, 1);
    folhaLayout->addWidget(Label13);
    auto *divisaoFolha = new QSplitter(Qt::Vertical, Panel3);
    // BitBtn1Click finds this splitter and the one named DivisaoNormal by these object names. With
    // another name the search gives null and the first sizing is silently left out.
    divisaoFolha->setObjectName(QStringLiteral("DivisaoFolha"));
    // A part cannot be squeezed to nothing. This is also what lets BitBtn1Click ask for a size of
    // 1 and get the least height of that part instead.
    divisaoFolha->setChildrenCollapsible(false);
    divisaoFolha->addWidget(folhaComTotais);
    divisaoFolha->addWidget(PageControl2);
    divisaoFolha->setStretchFactor(0, 1);
    divisaoFolha->setStretchFactor(1, 0);
    auto *panel3Layout = new QVBoxLayout(Panel3);
    panel3Layout->setContentsMargins(0, 0, 0, 0);
    panel3Layout->addWidget(divisaoFolha);
    // The hidden state is also the sign of a first load: BitBtn1Click sizes the splitters only
    // when it finds this panel still hidden.
    Panel3->hide();

    auto *parteSuperior = new QWidget(Normal);
    auto *superiorLayout = new QVBoxLayout(parteSuperior);
    superiorLayout->setContentsMargins(0, 0, 0, 0);
    superiorLayout->addLayout(superior, 1);
    auto *divisao = new QSplitter(Qt::Vertical, Normal);
    divisao->setObjectName(QStringLiteral("DivisaoNormal"));
    divisao->setChildrenCollapsible(false);
    divisao->addWidget(parteSuperior);
    divisao->addWidget(Panel3);
    divisao->setStretchFactor(0, 0);
    divisao->setStretchFactor(1, 1);
    auto *normalLayout = new QVBoxLayout(Normal);
    normalLayout->addLayout(linhaMes);
    normalLayout->addWidget(divisao, 1);

    // --- "C Cheque PDF" ---
    DBGrid8 = new DBGrid(m_pdf ? new DataSource(m_pdf, this) : nullptr, EMAIL);
    DBGrid8->setObjectName(QStringLiteral("DBGrid8"));
    RadioGroup10 = new DBRadioGroup(QStringLiteral("Todos"), EMAIL);
    RadioGroup10->setObjectName(QStringLiteral("RadioGroup10"));
    // Position 0 marks the whole month for PDF and position 1 unmarks it, as RadioGroup10Click
    // passes on the test against 0.
    RadioGroup10->setItems({QStringLiteral("Sim"), QString::fromUtf8("Não")});
    RadioGroup10->setColumns(2);
    auto *emailLayout = new QVBoxLayout(EMAIL);
    emailLayout->addWidget(DBGrid8, 1);
    emailLayout->addWidget(RadioGroup10);

    // --- "Complemento" ---
    DBGrid20 = new DBGrid(DMRelat ? DMRelat->DS_ZuzazComp : nullptr, COMP);
    DBGrid20->setObjectName(QStringLiteral("DBGrid20"));
    // The amounts come from the fields ending in COMP, where the monthly grid shows BRUTO, DESCTO
    // and LIQUIDO; the identifying columns have the same field names in both grids.
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunasComp[] = {
        {"MATFUN", "Mat", 50},          {"NOME", "Nome do Funcionário", 220}, {"BRUTOCOMP", "Bruto", 90},
        {"DESCTOCOMP", "Desconto", 90}, {"LIQUIDOCOMP", "Liquido", 90},      {"NOMCON", "Contrato", 110},
        {"LOTE", "Lote", 40},           {"STATUS", "Situação", 70},          {"REMERSSA", "Remerssa", 80},
        {"CODSET", "Setor", 80},        {"NOMECARGO", "Função", 150},        {"NOMESETOR", "Nome do Setor", 150},
    };
    for (const auto &c : colunasComp)
        DBGrid20->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    FiltroComp = new DBRadioGroup(QStringLiteral("Filtro"), COMP);
    FiltroComp->setObjectName(QStringLiteral("FiltroComp"));
    // The complement's print handlers test for position 1, the employee; any other position counts
    // as the batch, which is also the preset.
    FiltroComp->setItems({QStringLiteral("Lote"), QString::fromUtf8("Funcionário")});
    FiltroComp->setColumns(2);
    FiltroComp->setItemIndex(0);
    BitBtn36 = botao(COMP, "BitBtn36", QStringLiteral("Zuzaz Alfa Geral"));
    BitBtn6 = botao(COMP, "BitBtn6", QStringLiteral("Zuzaz Lote"));
    BitBtn24 = botao(COMP, "BitBtn24", QStringLiteral("Resumo Geral"));
    BitBtn13 = botao(COMP, "BitBtn13", QStringLiteral("Resumo Lote"));
    BitBtn14 = botao(COMP, "BitBtn14", QStringLiteral("Liquido Geral Setor"));
    auto *compBotoes = new QHBoxLayout;
    compBotoes->addWidget(FiltroComp);
    compBotoes->addWidget(BitBtn36);
    compBotoes->addWidget(BitBtn6);
    compBotoes->addWidget(BitBtn24);
    compBotoes->addWidget(BitBtn13);
    compBotoes->addWidget(BitBtn14);
    compBotoes->addStretch();
    auto *compLayout = new QVBoxLayout(COMP);
    compLayout->addWidget(DBGrid20, 1);
    compLayout->addLayout(compBotoes);

    BTFec = botao(this, "BTFec", QStringLiteral("&Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(1340, 760);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    montaMenuImpressao();
    montaOutrosRelatorios();

    // Connects a signal to a handler without parameters. The lambda takes none either, so Qt drops
    // what the signal carries, such as the new year or the tab number, and the handler reads the
    // widget itself. The call goes through guarded, because exceptions must not leave a slot into
    // Qt's event loop.
    auto liga = [this](auto *emissor, auto sinal, void (TFR_RelZuzaz::*handler)()) {
        connect(emissor, sinal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn1, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn1Click);
    liga(SpinEdit1, &QSpinBox::valueChanged, &TFR_RelZuzaz::SpinEdit1Click);
    // activated comes only from a choice by the user, also when he picks the same month again.
    // Filling the box or setting its index in FormShow therefore loads nothing.
    connect(DBLookupComboBox3, &QComboBox::activated, this, [this](int i) { guarded([this, i] { escolheMes(i); }); });
    liga(RadioGroup2, &DBRadioGroup::itemChosen, &TFR_RelZuzaz::RadioGroup2Click);
    liga(BitBtn29, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn29Click);
    liga(DBGrid17, &DBGrid::rowDoubleClicked, &TFR_RelZuzaz::DBGrid17DblClick);
    liga(DBGrid4, &DBGrid::rowDoubleClicked, &TFR_RelZuzaz::DBGrid4DblClick);
    liga(BitBtn8, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn8Click);
    liga(BitBtn4, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn4Click);
    liga(BitBtn7, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn7Click);
    liga(BTCred, &QPushButton::clicked, &TFR_RelZuzaz::BTCredClick);
    liga(DBGrid8, &DBGrid::rowDoubleClicked, &TFR_RelZuzaz::DBGrid8DblClick);
    liga(RadioGroup10, &DBRadioGroup::itemChosen, &TFR_RelZuzaz::RadioGroup10Click);
    liga(PageControl1, &QTabWidget::currentChanged, &TFR_RelZuzaz::PageControl1Change);
    liga(BitBtn36, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn36Click);
    liga(BitBtn6, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn6Click);
    liga(BitBtn24, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn24Click);
    liga(BitBtn13, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn13Click);
    liga(BitBtn14, &QPushButton::clicked, &TFR_RelZuzaz::BitBtn14Click);
    liga(BTFec, &QPushButton::clicked, &TFR_RelZuzaz::BTFecClick);
    // The same wrapping as liga, for handlers that need the number of the clicked column.
    auto titulo = [this](DBGrid *grade, void (TFR_RelZuzaz::*handler)(int)) {
        connect(grade, &DBGrid::titleClicked, this,
                [this, handler](int c) { guarded([this, handler, c] { (this->*handler)(c); }); });
    };
    titulo(DBGrid1, &TFR_RelZuzaz::DBGrid1TitleClick);
    titulo(DBGrid3, &TFR_RelZuzaz::DBGrid3TitleClick);
    titulo(DBGrid4, &TFR_RelZuzaz::DBGrid4TitleClick);
    titulo(DBGrid14, &TFR_RelZuzaz::DBGrid14TitleClick);
    titulo(DBGrid8, &TFR_RelZuzaz::DBGrid8TitleClick);

    // These three receive the dialog itself, which by now has its widgets, menu and connections.
    // Created higher up, they would meet pointers that are not set yet.
    new PagamentoRelZuzaz(*this);
    new ComplementoRelZuzaz(*this);
    new ContraChequeWebRelZuzaz(*this);
}

TFR_RelZuzaz::~TFR_RelZuzaz() = default;

// Turns the menu tables into actions. For each row the lambda entrada tries a chain of name tests,
// and the first match connects the action and returns; a name that none of them knows ends in the
// general branch, which opens a screen by that name. A new report needs its test before that last
// branch.
void TFR_RelZuzaz::montaMenuImpressao()
{
    auto entrada = [this](QMenu *menu, const EntradaMenu &e) {
        const QString caption = QString::fromUtf8(e.caption);
        QAction *a = menu->addAction(caption);
        // The action has already been added, so the caption shows in the menu, but nothing is
        // connected and a click does nothing. The pointer is tested before the first character,
        // since null has a meaning of its own.
        if (e.tela && !*e.tela)
            return;
        if (!e.tela) {
            connect(a, &QAction::triggered, this, [this, caption] { guarded([&] { showNotAvailable(caption, this); }); });
            return;
        }
        const QString nomeTela = QString::fromLatin1(e.tela);
        // The entry stays in the menu and only tells the clerk which report replaces it.
        if (nomeTela == QStringLiteral("TFR_PrinsResGer")) {
            connect(a, &QAction::triggered, this, [] {
                guarded([] { ShowMessage(QStringLiteral("Este Relatório foi substituido pelo modelo 1.04.1a- Geral II")); });
            });
            return;
        }
        using Modelo = TFR_PrintFolhaAnalitica::Modelo;
        // Each analytic sheet with the order its rows need and whether its heading uses the longer
        // "Referente ao Mês" wording. By sector, for instance, the list is sorted by CODSET and
        // then NOME, which keeps the employees of one sector together.
        const struct {
            Modelo modelo;
            const char *ordem;
            bool referente;
        } folhas[] = {{Modelo::PrinFlAnalitica, "NOME", true},
                      {Modelo::PrintFlSetor, "CODSET;NOME", false},
                      {Modelo::PrintFolContrato, "CODCON;NOME", false},
                      {Modelo::PrintFlContrato, "CODCON;NOME", false},
                      {Modelo::PrintFolRecurso, "CONTA;NOME", false}};
        for (const auto &f : folhas)
            if (nomeTela == TFR_PrintFolhaAnalitica::nomeTela(f.modelo)) {
                // The values are copied out of the table because it is local to this call, while
                // the slot runs much later, when the clerk clicks.
                const Modelo modelo = f.modelo;
                const QString ordem = QString::fromLatin1(f.ordem);
                const bool referente = f.referente;
                connect(a, &QAction::triggered, this, [this, modelo, ordem, referente] {
                    guarded([&] { imprimeFolha(int(modelo), ordem, referente); });
                });
                return;
            }
        if (nomeTela == QStringLiteral("TFR_PrintFolAnalitica") || nomeTela == QStringLiteral("TFR_PrintFolAnalSetor")) {
            // One form serves both sheets; the flag chooses the order of the rows and whether the
            // heading is replaced.
            const bool porSetor = nomeTela == QStringLiteral("TFR_PrintFolAnalSetor");
            connect(a, &QAction::triggered, this, [this, porSetor] {
                guarded([this, porSetor] { imprimeFolhaEncargos(porSetor); });
            });
            return;
        }
        if (nomeTela == QStringLiteral("TFR_PrintINSSDif")) {
            // the list as the centre holds it, through the comparison forms' action
            connect(a, &QAction::triggered, this, [this] {
                guarded([this] {
                    // A list that is not open ends the action quietly. An open list without rows
                    // is still passed on.
                    if (!DMRelat || !DMRelat->CDS_Zuzaz->active())
                        return;
                    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
                    // The dataset goes as a pointer, not as a copy, so the action works on the
                    // same list as the grid. The reference text is cut from the six digits:
                    // "032024" becomes "03/2024".
                    runAction(QStringLiteral("TFR_PrintINSSDif"), this,
                              {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(DMRelat->CDS_Zuzaz)},
                               {QStringLiteral("Referencia"),
                                QString::fromUtf8(" Ref. ao Mês..: ") + mes.left(2) + QLatin1Char('/') + mes.mid(2, 4)}});
                });
            });
            return;
        }
        if (nomeTela == QStringLiteral("TFR_PrintResSet")) {
            // The caption is the only thing that separates the two rows with this form name.
            const bool comBases = caption.contains(QStringLiteral("Bases"));
            connect(a, &QAction::triggered, this, [this, comBases] {
                guarded([this, comBases] { comBases ? N103cSetorComBases1Click() : N103bSetor1Click(); });
            });
            return;
        }
        if (nomeTela == QStringLiteral("TFR_PrintResGer")) {
            connect(a, &QAction::triggered, this, [this] { guarded([this] { N1041aGeralII1Click(); }); });
            return;
        }
        // Reports with a handler of their own. The names are compared exactly, and the matching
        // member function is called on this dialog. TFR_PrinLiqGer is not in the three tables
        // above; it comes from the single entry 1.07 added further down.
        const struct {
            const char *tela;
            void (TFR_RelZuzaz::*acao)();
        } listas[] = {{"TFR_PrintVlDesc", &TFR_RelZuzaz::N19901ValoresPagosouDescontados1Click},
                      {"TFR_PrintRDESetor", &TFR_RelZuzaz::N19903PorCdigoRDESetor1Click},
                      {"TFR_PrintVlBruto", &TFR_RelZuzaz::N19914ListagemValoresBruto1Click},
                      {"TFR_PrintResSetEnc", &TFR_RelZuzaz::N10410GeralSetorComEngargos1Click},
                      {"TFR_PrintResLote", &TFR_RelZuzaz::N103dPorLote1Click},
                      {"TFR_PrintResAno", &TFR_RelZuzaz::N104f1Click},
                      {"TFR_PrintResRecurso", &TFR_RelZuzaz::N103ePorresurso1Click},
                      {"TFR_PrintProvFerDec", &TFR_RelZuzaz::N19910ProvisodeFriase13o1Click},
                      {"TFR_PrintRelBases", &TFR_RelZuzaz::N19912AnaliticocomEncargos1Click},
                      {"TFR_PrintResgerFol", &TFR_RelZuzaz::N104gApenasTipo1Click},
                      {"TFR_PrintResTipo", &TFR_RelZuzaz::N104hPorTipoContrato1Click},
                      {"TFR_PrintFolTipCon", &TFR_RelZuzaz::N19908PorTipodeContrato1Click},
                      {"TFR_PrintVinc", &TFR_RelZuzaz::N19909DuplosViculonoPagamento1Click},
                      {"TFR_PrintDescIRLote", &TFR_RelZuzaz::N19915IRRFRetidoporLote1Click},
                      {"TFR_PrinLiqGer", &TFR_RelZuzaz::LiquidosGeralSetor1Click},
                      {"TFR_PrintResPgAnual", &TFR_RelZuzaz::N19904Resumoanualporsetor1Click},
                      {"TFR_PrintResEncargos", &TFR_RelZuzaz::N19911ResumocomEncargos1Click}};
        for (const auto &l : listas)
            if (nomeTela == QLatin1String(l.tela)) {
                // Copied for the same reason as above: the slot outlives this table, so it must
                // not hold a reference into it.
                const auto acao = l.acao;
                connect(a, &QAction::triggered, this, [this, acao] { guarded([this, acao] { (this->*acao)(); }); });
                return;
            }
        // Reached only by names that no earlier test took, so a third column on a row handled
        // above would have no effect.
        if (e.rde) {
            const QString rde = QString::fromLatin1(e.rde);
            connect(a, &QAction::triggered, this, [this, rde] { guarded([&] { imprimeContribuicao(rde); }); });
            return;
        }
        // The menu text becomes the title of the screen only when none is registered under that
        // name, so an existing title is kept.
        const QString tela = QString::fromLatin1(e.tela);
        if (screenCaption(tela).isEmpty())
            setScreenCaption(tela, caption);
        connect(a, &QAction::triggered, this, [this, tela] { guarded([this, tela] { openScreen(tela, this); }); });
    };
    // Takes a table of any length, since the array arrives by reference with its size.
    auto submenu = [&](const char *caption, const auto &entradas) {
        QMenu *m = PopupMenu1->addMenu(QString::fromUtf8(caption));
        for (const EntradaMenu &e : entradas)
            entrada(m, e);
    };
    connect(PopupMenu1->addAction(QStringLiteral("1 - Alfa/Matricula")), &QAction::triggered, this,
            [this] { guarded([this] { imprimeFolhaResumida(); }); });
    submenu("1.01 - Zuzaz Alfa Geral", AlfaGeral);
    submenu("1.04 - Resumos", Resumos);
    QMenu *cc = PopupMenu1->addMenu(QStringLiteral("1.05 -Contra Cheque"));
    connect(cc->addAction(QStringLiteral("1.05.1 - Apenas Selecionado")), &QAction::triggered, this,
            [this] { guarded([this] { N1051ApenasUm1Click(); }); });
    connect(cc->addAction(QStringLiteral("1.05.2 - Todos Selecionados")), &QAction::triggered, this,
            [this] { guarded([this] { N1052Todos1Click(); }); });
    entrada(PopupMenu1, {"1.07 - Liquidos Geral Setor", "TFR_PrinLiqGer"});
    QMenu *excel = PopupMenu1->addMenu(QStringLiteral("1.08 - Em Excel"));
    const char *planilhas[] = {"1.08.1 - Resumo Geral", "1.08.2 - Resumo Setor", "1.08.3 - Zuzaz Alfa"};
    // The position in the array plus one is the number that exportaPlanilha expects: 1 for the
    // general summary, 2 for the sector summary, 3 for the list by name. Reordering the captions
    // would make them open the wrong sheet.
    for (int i = 0; i < 3; ++i)
        connect(excel->addAction(QString::fromUtf8(planilhas[i])), &QAction::triggered, this,
                [this, i] { guarded([this, i] { exportaPlanilha(i + 1); }); });
    connect(PopupMenu1->addAction(QStringLiteral("1.09 - Zuzaz SIGA")), &QAction::triggered, this,
            [this] { guarded([this] { N110ZuzazSIGA1Click(); }); });
    submenu("1.99 - Diversos", Diversos);
}

// Passes month and pay item to an action known by name. The month kept in MesRelatorio wins; while
// that is empty the session's month is used, a rule many handlers here share.
void TFR_RelZuzaz::imprimeContribuicao(const QString &rde)
{
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    runAction(QStringLiteral("ImprimeContribuicao"), this,
              {{QStringLiteral("mes"), mes}, {QStringLiteral("rde"), rde}});
}

// Builds text such as " Ref. ao Mês..: Março/2024". The name comes from the row on which the
// shared month list stands and the year from the box, so the list must be placed on the chosen
// month first, as BitBtn1Click does. Several callers cut the opening words off by their length;
// changing them here means changing them there as well.
QString TFR_RelZuzaz::referenciaMes() const
{
    QString nome;
    // With the month list closed or empty the name stays blank and the text goes straight from the
    // colon to the slash and the year.
    if (DMDados && DMDados->CDS_Meses->active() && !DMDados->CDS_Meses->isEmpty())
        nome = DMDados->CDS_Meses->fieldByName(QStringLiteral("NOME")).asString().trimmed();
    return QString::fromUtf8(" Ref. ao Mês..: ") + nome + QLatin1Char('/') + QString::number(SpinEdit1->value());
}

namespace {

// Gives an invalid QVariant when there is no company row to read, so callers can tell "no answer"
// from a stored value. FormActivate opens the company dataset if it is still closed.
QVariant campoEmpresa(const char *campo)
{
    if (!DMDados || !DMDados->CDS_Empresa->active() || DMDados->CDS_Empresa->isEmpty())
        return {};
    return DMDados->CDS_Empresa->fieldByName(QString::fromLatin1(campo)).value();
}

// The default stands in for a missing company row as well as for a null field. With a default of
// 1, an unset field gives 1, while a stored 0 stays 0.
qint64 ajusteEmpresa(const char *campo, qint64 padrao)
{
    const QVariant v = campoEmpresa(campo);
    return v.isNull() || !v.isValid() ? padrao : v.toLongLong();
}

} // namespace

// Prints the general summary. The form opens its own data for the month, company and user; the
// loaded list only supplies the month, which is why it must have a row.
void TFR_RelZuzaz::N1041aGeralII1Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active() || DMRelat->CDS_Zuzaz->isEmpty())
        return;
    const Sessao &s = sessao();
    // The month is read from the rows on screen and not from the boxes, so the report matches what
    // is loaded even if the year box has been changed since.
    const QString mesAno = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    // Without the calculation module the amount is a default Currency and the report still prints.
    const Currency nocivos = FuncCalc_DM ? FuncCalc_DM->TotalAgNoc(mesAno, s.CodEmpresa) : Currency();
    TFR_PrintResGer form(*DMDados, this);
    form.abre(mesAno, s.CodEmpresa, s.CodUsuario, nocivos);
    form.MesAno->setCaption(DMDados->DescricaoMes(mesAno.left(2).toInt()) + QLatin1Char('/')
                            + QString::number(SpinEdit1->value()));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

namespace {

// The pay item the clerk picks in the item look-up (its code and description); none when
// the look-up was closed.
std::optional<std::pair<QString, QString>> escolheItem(QWidget *pai)
{
    // The tests run from left to right, so the look-up opens only when there is a data module to
    // read afterwards. Once it closes without cancel, the current row of CDS_TabRde is the choice;
    // an empty table counts as no choice.
    if (!DMDados || openScreen(QStringLiteral("TFR_PesqRde"), pai) == mrCancel || !temLinha(DMDados->CDS_TabRde))
        return std::nullopt;
    return std::pair{DMDados->CDS_TabRde->fieldByName(QStringLiteral("CODIGO")).asString().trimmed(),
                     DMDados->CDS_TabRde->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed()};
}

} // namespace

// Lists who was paid or charged one pay item in the month. The clerk picks the item first, and
// closing the look-up ends the action before any query is run.
void TFR_RelZuzaz::N19901ValoresPagosouDescontados1Click()
{
    if (!DMRelat || !DMDados)
        return;
    const auto item = escolheItem(this);
    if (!item)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet &valores = *DMRelat->CDS_VlDesc;
    valores.close();
    // A filter left on would hide rows of the new query, so it goes off before the dataset opens.
    valores.setFiltered(false);
    valores.paramByName(QStringLiteral("wmes")).setAsString(mes);
    valores.paramByName(QStringLiteral("wcod")).setAsString(item->first);
    valores.open();
    // With "Sim" chosen and a batch row to read, the rows are cut down to that batch, for example
    // "LOTE = 7". With no batch row the whole month is printed even though "Sim" is chosen.
    if (RadioGroup4->itemIndex() == 0 && temLinha(DMRelat->CDS_ResLotes)) {
        valores.setFilter(QStringLiteral("LOTE = %1").arg(
            DMRelat->CDS_ResLotes->fieldByName(QStringLiteral("LOTE")).asInteger()));
        valores.setFiltered(true);
    }
    TFR_PrintVlDesc form(&valores, DMDados->CDS_Empresa, this);
    // Takes only the month and year from referenciaMes by skipping as many characters as its
    // opening words have; "Março/2024" is then set after the heading.
    form.RLLabel1->setCaption(QStringLiteral("VALORES PAGOS/DESCONTADOS NO MES..: ")
                              + referenciaMes().mid(QString::fromUtf8(" Ref. ao Mês..: ").size()));
    form.CODIGO->setCaption(item->first);
    form.DESCRICAO->setCaption(item->second);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    // Lifted only after the report has run, since the form reads this same dataset.
    valores.setFiltered(false);
}

// Like the list of paid or deducted values, but from a query by sector and without the batch
// choice: RadioGroup4 has no influence here.
void TFR_RelZuzaz::N19903PorCdigoRDESetor1Click()
{
    if (!DMRelat || !DMDados)
        return;
    const auto item = escolheItem(this);
    if (!item)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet &valores = *DMRelat->CDS_CodRDESetor;
    valores.close();
    // In spite of its name this parameter takes the whole month text, "032024" for March 2024, and
    // not just the year.
    valores.paramByName(QStringLiteral("wano")).setAsString(mes);
    valores.paramByName(QStringLiteral("wcod")).setAsString(item->first);
    valores.open();
    TFR_PrintRDESetor form(&valores, DMDados->CDS_Empresa, this);
    form.RLLabel18->setCaption(item->first + QStringLiteral(" - ") + item->second + referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Prints the loaded list itself, so the current filter and order carry over to the paper. An open
// list without rows is accepted.
void TFR_RelZuzaz::N19914ListagemValoresBruto1Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    TFR_PrintVlBruto form(DMRelat->CDS_Zuzaz, DMDados->CDS_Empresa, this);
    form.RLLabel2->setCaption(referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Runs its own query for the month and company, so neither a batch filter nor the order of the
// payroll grid affects it.
void TFR_RelZuzaz::N10410GeralSetorComEngargos1Click()
{
    if (!DMRelat || !DMDados)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    ClientDataSet &setores = *DMRelat->ResSetEnc_CDS;
    setores.close();
    setores.paramByName(QStringLiteral("wmes")).setAsString(mes);
    setores.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    setores.open();
    // Sorting by WSEC first keeps the rows of one WSEC next to each other, with the sectors by
    // code inside it.
    setores.setIndexFieldNames(QStringLiteral("WSEC;CODIGO"));
    TFR_PrintResSetEnc form(&setores, DMDados->CDS_Empresa, &DMDados->TOLV.connection(), this);
    // NomeMes is given the month counted from zero, so "03" goes in as 2. DescricaoMes, used in
    // other headings, is given the number as it stands.
    form.RLLabel2->setCaption(NomeMes(mes.left(2).toInt() - 1) + QLatin1Char('/') + QString::number(SpinEdit1->value()));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Takes the month from the loaded list, hence the need for a row, and then opens a query of its
// own for the totals by contract type.
void TFR_RelZuzaz::N19908PorTipodeContrato1Click()
{
    if (!DMRelat || !DMDados || !temLinha(DMRelat->CDS_Zuzaz))
        return;
    const QString mes = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    ClientDataSet &tipos = *DMRelat->TipoCont_CDS;
    tipos.close();
    tipos.paramByName(QStringLiteral("wmes")).setAsString(mes);
    tipos.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    // Asks for the user parameter with findParam and sets it only if the query has one, so the
    // same code serves a command text with or without it.
    if (Param *usuario = tipos.params().findParam(QStringLiteral("wusu")))
        usuario->setAsInteger(sessao().CodUsuario);
    tipos.open();
    tipos.setIndexFieldNames(QStringLiteral("CODCON;CODSEC"));
    TFR_PrintFolTipCon form(&tipos, DMDados->CDS_Empresa, this);
    form.RLLabel3->setCaption(QStringLiteral("Resumo Por Tipo de Contrato/Secretarias Mês..: ") + mes.left(2)
                              + QLatin1Char('/') + QString::number(SpinEdit1->value()));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Finds people who hold more than one post in the month. The company's payroll rows are read from
// the database with each person's CPF, the listed rows are copied with their amounts, and the rest
// are added with number and CPF only. DuploVinculo gets the joined list and its result fills the
// form. The batch filter is off from here on, and the payroll grid shows that too.
void TFR_RelZuzaz::N19909DuplosViculonoPagamento1Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    db::Connection &con = DMDados->TOLV.connection();
    // every payroll row of the company's month counts for its CPF, whatever the batch
    BitBtn8Click();
    // The join drops payroll rows whose employee record is missing in the same company. The values
    // are bound by position: month first, company second.
    const auto r = con.execute(
        QStringLiteral("select f.MATFUN, fu.CPF, fu.CODAFT from FOLGERAL f"
                       " inner join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
                       " where f.MESANO = ? and f.EMPRESA = ?"),
        {mes, sessao().CodEmpresa});
    QHash<qint64, std::pair<QString, bool>> pessoas;
    for (const auto &l : r.rows) {
        // A person counts as active when CODAFT is 0 or above 100: 0 and 101 are active, 1 and 100
        // are not. A null code reads as 0 and so counts as active. If a number turns up twice, the
        // later row replaces the earlier one.
        const qint64 aft = l[2].toLongLong();
        pessoas.insert(l[0].toLongLong(), {l[1].toString().trimmed(), aft == 0 || aft > 100});
    }
    // Used as a set: only the presence of a number matters, not the 1 stored with it.
    QHash<qint64, int> naLista;
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    std::vector<FolhaVinculo> linhas;
    // Walks the shared dataset itself, so the grid's current row moves along and ends on the last
    // one.
    for (fol.first(); !fol.eof(); fol.next()) {
        FolhaVinculo f;
        f.matfun = fol.fieldByName(QStringLiteral("MATFUN")).asInteger();
        f.nome = fol.fieldByName(QStringLiteral("NOME")).asString().trimmed();
        f.setor = fol.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed();
        f.funcao = fol.fieldByName(QStringLiteral("FUNCAO")).asString().trimmed();
        f.liquido = fol.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        f.status = int(fol.fieldByName(QStringLiteral("STATUS")).asInteger());
        // A number unknown to the query gives an empty CPF and an inactive mark, the defaults of
        // the pair.
        const auto p = pessoas.value(f.matfun);
        f.cpf = p.first;
        f.ativo = p.second;
        naLista[f.matfun] = 1;
        linhas.push_back(f);
    }
    // the company's rows outside the user's list still count for their CPF, unlisted
    for (auto it = pessoas.begin(); it != pessoas.end(); ++it)
        if (!naLista.contains(it.key())) {
            // Name, sector and amounts stay at their defaults, and the active mark is false
            // whatever CODAFT says. The hash has no fixed order, so these rows are appended in no
            // particular sequence.
            FolhaVinculo f;
            f.matfun = it.key();
            f.cpf = it.value().first;
            f.ativo = false;
            linhas.push_back(f);
        }
    const qint64 empresa = sessao().CodEmpresa;
    // The form asks for the name of a post through this function. The connection is held by
    // reference, which works because it belongs to the data module and outlives the form; the
    // company is copied. An unknown code gives an empty name.
    TFR_PrintVinc form(DMDados->CDS_Empresa, [&con, empresa](const QString &cargo) {
        const auto c = con.execute(
            QStringLiteral("select first 1 NOMECARGO from CARGOSSALARIOS where EMPRESA = ? and CODIGO = ?"),
            {empresa, cargo});
        return c.rows.empty() ? QString() : c.rows[0][0].toString();
    }, this);
    form.preenche(DuploVinculo(linhas));
    form.WMES->setCaption(mes.left(2) + QLatin1Char('/') + mes.mid(2, 4));
    VisualizaRelatorio(*form.RLReport1, con);
}

// Groups the withheld income tax by batch. The rows are copied out of the list first, so the
// grouping works on plain values and the dataset is free again before the form is built.
void TFR_RelZuzaz::N19915IRRFRetidoporLote1Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    db::Connection &con = DMDados->TOLV.connection();
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    std::vector<LinhaIrrfLote> linhas;
    // the list as filtered at this moment
    for (fol.first(); !fol.eof(); fol.next())
        linhas.push_back({fol.fieldByName(QStringLiteral("MATFUN")).asInteger(),
                          fol.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                          fol.fieldByName(QStringLiteral("LIQUIDO")).asCurrency(),
                          fol.fieldByName(QStringLiteral("IRRF")).asCurrency(),
                          fol.fieldByName(QStringLiteral("LOTE")).asInteger(),
                          fol.fieldByName(QStringLiteral("REMERSSA")).asString().trimmed(), {}});
    // payment batches are shared by the companies of the database
    TFR_PrintDescIRLote form(DMDados->CDS_Empresa, [&con](qint64 lote) {
        // Gives an empty text when the batch number has no record, so the report still prints that
        // group.
        const auto c = con.execute(QStringLiteral("select DESCRICAO from LOTES where LOTE = ?"), {lote});
        return c.rows.empty() ? QString() : c.rows[0][0].toString();
    }, this);
    // The rows are handed over without a copy; linhas must not be read after this point.
    form.preenche(IrrfPorLote(std::move(linhas)));
    form.RLLabel22->setCaption(QStringLiteral("IRRF Mês..: ") + DMDados->DescricaoMes(mes.left(2).toInt())
                               + QLatin1Char('/') + QString::number(SpinEdit1->value()));
    VisualizaRelatorio(*form.RLReport1, con);
}

// Writes one of three spreadsheets. The number chooses the dataset, its columns and the sheet
// name; only then is a file name asked for and the data written. The two summaries run their query
// again, while the third uses the list as loaded.
void TFR_RelZuzaz::exportaPlanilha(int modelo)
{
    if (!DMRelat || !DMDados)
        return;
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    // The company row wins when there is one; the session's company is the fallback.
    const qint64 empresa = temLinha(DMDados->CDS_Empresa)
                               ? DMDados->CDS_Empresa->fieldByName(QStringLiteral("CODIGO")).asInteger()
                               : sessao().CodEmpresa;
    // Closing comes before the parameters and opening after them, so the query runs once with the
    // new values. The user parameter is set only where the query has it.
    auto reabreCom = [&](ClientDataSet &cds) {
        cds.close();
        cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
        cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
        if (Param *usuario = cds.params().findParam(QStringLiteral("wusu")))
            usuario->setAsInteger(sessao().CodUsuario);
        cds.open();
    };
    ClientDataSet *dados = nullptr;
    // Points at the column lists that the functions return by reference, so nothing is copied.
    const std::vector<ColunaPlanilha> *colunas = nullptr;
    QString nome;
    if (modelo == 1) {
        dados = DMRelat->CDS_ResGer;
        reabreCom(*dados);
        colunas = &ColunasPlanilhaResumoGeral();
        nome = QStringLiteral("Resumo Geral");
    } else if (modelo == 2) {
        dados = DMRelat->CDS_ResSet;
        reabreCom(*dados);
        colunas = &ColunasPlanilhaResumoSetor();
        nome = QStringLiteral("Resumo Setor");
    } else {
        // This export needs a loaded month. Sorting by name changes the shared list, so the
        // payroll grid shows the new order as well.
        if (!DMRelat->CDS_Zuzaz->active())
            return;
        dados = DMRelat->CDS_Zuzaz;
        dados->setIndexFieldNames(QStringLiteral("NOME"));
        colunas = &ColunasPlanilhaFolhaAlfa();
        nome = QStringLiteral("Zuzaz Alfa");
    }
    // Cancelling gives an empty name and ends without writing. The queries have already run by
    // then, and the sort by name stays.
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar planilha"));
    if (arquivo.isEmpty())
        return;
    QString erro;
    // The error text is shown only when the writer reports failure; a successful export ends
    // without a message.
    if (!GravaPlanilha(*dados, *colunas, nome, arquivo, &erro))
        ShowMessage(erro);
}

// Prints one of the analytic sheets named in the table of montaMenuImpressao. The order set on the
// list remains after printing, so the grid keeps the order of the last sheet.
void TFR_RelZuzaz::imprimeFolha(int modelo, const QString &ordem, bool referente)
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    // the list as the centre shows it (its batch filter included), in the sheet's order
    DMRelat->CDS_Zuzaz->setIndexFieldNames(ordem);
    // Sorting does not promise a position, so the list goes to its first row before the form takes
    // it over.
    DMRelat->CDS_Zuzaz->first();
    // The model travels through the menu as an int and becomes the enumeration again here; only
    // values taken from that enumeration may be passed.
    TFR_PrintFolhaAnalitica form(TFR_PrintFolhaAnalitica::Modelo(modelo), *DMRelat, *DMDados, this);
    QString ref = referenciaMes();
    // Swaps the short opening words for the long ones and keeps month and year: " Ref. ao Mês..:
    // Março/2024" becomes "Referente ao Mês..: Março/2024".
    if (referente)
        ref = QString::fromUtf8("Referente ao Mês..: ") + ref.mid(QString::fromUtf8(" Ref. ao Mês..: ").size());
    form.Referencia->setCaption(ref);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// The three-part order keeps each CODSEC together, its sectors together inside it, and the
// employees by name within a sector.
void TFR_RelZuzaz::N110ZuzazSIGA1Click()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    DMRelat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    DMRelat->CDS_Zuzaz->first();
    TFR_PrintFLSIGA form(*DMRelat, *DMDados, this);
    const QString ref = referenciaMes();
    form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês..: ")
                              + ref.mid(QString::fromUtf8(" Ref. ao Mês..: ").size()));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// The short list by name. The order must be set before preenche, which is called after the form
// has been given the data modules and before the report runs.
void TFR_RelZuzaz::imprimeFolhaResumida()
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return;
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    fol.setIndexFieldNames(QStringLiteral("NOME"));
    TFR_PrintFlPlan form(*DMRelat, *DMDados, this);
    form.preenche();
    const QString mes = MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
    // Month and year both come from the month text here, "03" and "2024" out of "032024", not from
    // the year box.
    form.Titulo->setCaption(QString::fromUtf8("ZUZAZ DE PAGAMENTO RESUMIDA MÊS ") + mes.left(2) + QLatin1Char('/')
                            + mes.mid(2, 4));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

namespace {

// The current batch of the batch summary (the complementary row's own when the summary has none).
std::pair<qint64, QString> loteAtual(ClientDataSet &comp)
{
    // A missing data module gives null, which temLinha accepts, and the choice falls on the
    // complement. That row must exist then; both callers check for it before they call.
    ClientDataSet *lotes = DMRelat ? DMRelat->CDS_ResLotes : nullptr;
    ClientDataSet &fonte = temLinha(lotes) ? *lotes : comp;
    return {fonte.fieldByName(QStringLiteral("LOTE")).asInteger(),
            fonte.fieldByName(QStringLiteral("REMERSSA")).asString()};
}

} // namespace

// Prints the complement by name for one batch or one employee. The filter goes on the dataset that
// also feeds the "Complemento" grid, so the grid is narrowed while the report is open and is whole
// again afterwards.
void TFR_RelZuzaz::BitBtn36Click()
{
    if (!DMRelat || !DMDados || !temLinha(DMRelat->CDS_ZuzazComp))
        return;
    ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
    // Read before the filter is switched on, because filtering can move the dataset to another row
    // or leave it with none.
    const QString mesAno = comp.fieldByName(QStringLiteral("MESANO")).asString();
    // The condition is built from the row that is current now, such as "MATFUN = 123" for the
    // employee or "LOTE = 7" for the batch.
    comp.setFilter(FiltroComp->itemIndex() == 1
                       ? QStringLiteral("MATFUN = %1").arg(comp.fieldByName(QStringLiteral("MATFUN")).asInteger())
                       : QStringLiteral("LOTE = %1").arg(loteAtual(comp).first));
    comp.setFiltered(true);
    {
        // The inner block destroys the form before the filter is lifted, so the report does not
        // see the rows change under it.
        TFR_PrintFolhaAnalitica form(TFR_PrintFolhaAnalitica::Modelo::PritFlCompAlfa, *DMRelat, *DMDados, this);
        form.Referencia->setCaption(QStringLiteral("COMPLEMENTAR - ") + mesAno.left(2) + QLatin1Char('/')
                                    + mesAno.mid(2, 4));
        VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    }
    // Both the switch and the text are cleared, so a later setFiltered(true) cannot bring this
    // condition back.
    comp.setFiltered(false);
    comp.setFilter(QString());
}

// The form opens its own rows through abreLote, so no filter is put on the "Complemento" grid.
// That grid only supplies the month and, when there is no batch summary, the batch.
void TFR_RelZuzaz::BitBtn6Click()
{
    if (!DMRelat || !DMDados || !temLinha(DMRelat->CDS_ZuzazComp))
        return;
    ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
    const Sessao &s = sessao();
    TFR_PrintFolhaAnalitica form(TFR_PrintFolhaAnalitica::Modelo::PrintFolRecursoComp, *DMRelat, *DMDados, this);
    // the batch and remittance of the current batch-summary row
    const auto [lote, remessa] = loteAtual(comp);
    // The flag is true unless the employee is chosen in FiltroComp. Batch and remittance are
    // passed in both cases.
    form.abreLote(comp.fieldByName(QStringLiteral("MESANO")).asString(), s.CodEmpresa, s.NumTabSalarios,
                  FiltroComp->itemIndex() != 1, lote, remessa);
    const QString ref = referenciaMes();
    form.Referencia->setCaption(QString::fromUtf8("Complementar Ref. ao Mês..: ")
                                + ref.mid(QString::fromUtf8(" Ref. ao Mês..: ").size()));
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Prints the sheet with charges, in name order or by sector. The month comes from the first row,
// so an empty list ends the action here.
void TFR_RelZuzaz::imprimeFolhaEncargos(bool porSetor)
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active() || DMRelat->CDS_Zuzaz->isEmpty())
        return;
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    fol.setIndexFieldNames(porSetor ? QStringLiteral("CODSET;NOME") : QStringLiteral("NOME"));
    fol.first();
    const QString mesAno = fol.fieldByName(QStringLiteral("MESANO")).asString();
    // The amount is worked out once for the whole month and company and given to the form; without
    // the calculation module it is a default Currency.
    const Currency nocivos = FuncCalc_DM ? FuncCalc_DM->TotalAgNoc(mesAno, sessao().CodEmpresa) : Currency();
    TFR_PrintFolAnalitica form(porSetor, *DMRelat, *DMDados, nocivos, this);
    // The heading is replaced for the sheet by name only; by sector the form keeps the text it
    // has.
    if (!porSetor) {
        const QString ref = referenciaMes();
        form.RLLabel2->setCaption(QString::fromUtf8("Referente ao Mês..: ")
                                  + ref.mid(QString::fromUtf8(" Ref. ao Mês..: ").size()));
    }
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

// Prints the pay slip of the employee on the current row. The list is filtered down to that one
// person for the print and shown whole afterwards.
void TFR_RelZuzaz::N1051ApenasUm1Click()
{
    if (!DMRelat || !DMDados)
        return;
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    if (!fol.active() || fol.isEmpty())
        return;
    // Number and month are read first, since changing the filter can move the current row.
    const qint64 matfun = fol.fieldByName(QStringLiteral("MATFUN")).asInteger();
    const QString mesAno = fol.fieldByName(QStringLiteral("MESANO")).asString();
    // The filter is off while its text changes, so the dataset does not apply a half-made state;
    // it goes on again with the new condition, such as "MATFUN=123".
    fol.setFiltered(false);
    fol.setFilter(QStringLiteral("MATFUN=") + QString::number(matfun));
    fol.setFiltered(true);
    TFR_PrintCCheque form(*DMRelat, *DMDados, this);
    form.setResumeDecimo(ResumeDecimo(ajusteEmpresa("RESUMIR_DECI", 1), mesAno));
    // A company whose PAPEL_CCHEQUE is "S" gets the half-sheet form. Without a company row the
    // text is empty and the full sheet is used.
    if (campoEmpresa("PAPEL_CCHEQUE").toString().trimmed() == QStringLiteral("S"))
        form.meiaFolha();
    form.RLLabel3->setCaption(referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    // Any filter the list had before is not put back; the whole month shows after a single slip.
    fol.setFiltered(false);
    fol.setFilter(QString());
    // the items as the month load leaves them (complementary items apart)
    DMRelat->CDS_RdeGeral->setFilter(QStringLiteral("TIPORDE <> 9"));
    DMRelat->CDS_RdeGeral->setFiltered(true);
}

// Prints the slips of the current batch. The steps build on each other: the month's print marks
// are reset, the list is read again, rows before a chosen name and the half-sheet group are
// marked, and only then is the batch filter set and the form run. A fresh load of the month ends
// the action.
void TFR_RelZuzaz::N1052Todos1Click()
{
    if (!DMRelat || !DMDados)
        return;
    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    ClientDataSet &lotes = *DMRelat->CDS_ResLotes;
    if (!fol.active() || fol.isEmpty() || !lotes.active() || lotes.isEmpty())
        return;
    const QString mesAno = fol.fieldByName(QStringLiteral("MESANO")).asString();
    // The reset goes through the connection and not through the dataset, so the list must be
    // refreshed before its rows show it.
    ZeraImpressaoMes(DMDados->TOLV.connection(), sessao().CodEmpresa, mesAno);
    fol.refresh();

    // Starting from a name is offered only after a search has left one in NomeLocalizado and while
    // the list is in name order; in any other order "before this name" would not match the
    // sequence on paper.
    if (!NomeLocalizado.isEmpty() && fol.indexFieldNames().compare(QStringLiteral("NOME"), Qt::CaseInsensitive) == 0) {
        // The name on the row that is current now replaces the remembered one, so the question
        // names the row from which printing would start.
        NomeLocalizado = fol.fieldByName(QStringLiteral("NOME")).asString();
        if (prompter().confirm(QString::fromUtf8("Deseja Imprimir A Partir do funcionário(a) - ") + NomeLocalizado
                                   + QLatin1Char('\n')
                                   + QString::fromUtf8(" Se Sim imprime a partir deste nome se Não Imprime do Inicio"),
                               QStringLiteral("Contra Cheque")))
            PulaAntesDoNome(fol, NomeLocalizado);
    }
    // The position counts from zero and the groups from one: "Grupo 01" is passed as 1. With
    // nothing chosen no marking takes place.
    if (MeiaFLCC->itemIndex() >= 0)
        MarcaMeiaFolha(fol, MeiaFLCC->itemIndex() + 1);

    // complementary items (kind 9) stay off the monthly slip, as on the single slip
    DMRelat->CDS_RdeGeral->setFilter(QStringLiteral("TIPORDE <> 9"));
    DMRelat->CDS_RdeGeral->setFiltered(true);
    fol.first();
    const qint64 lote = lotes.fieldByName(QStringLiteral("LOTE")).asInteger();
    // The condition joins the batch number with the company's IMPCCZERO setting, taken as 1 when
    // it is not filled in. It is set after the marking above, which goes over the list before it
    // is cut down to the batch.
    fol.setFilter(FiltroContraChequesLote(lote, ajusteEmpresa("IMPCCZERO", 1)));
    fol.setFiltered(true);
    {
        // The block ends the life of the form before the filter is removed and the month is loaded
        // again.
        TFR_PrintCCheque form(*DMRelat, *DMDados, this);
        form.setResumeDecimo(ResumeDecimo(ajusteEmpresa("RESUMIR_DECI", 1), mesAno));
        form.RLLabel3->setCaption(referenciaMes());
        VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
    }
    fol.setFiltered(false);
    fol.setFilter(QString());
    // Loads the month again, so the list does not stay as this run left it. MesRelatorio wins over
    // the month read from the rows.
    CarregaFolhaRelatorio(*DMRelat, MesRelatorio.isEmpty() ? mesAno : MesRelatorio);
}

// Qt sends a show event each time the window appears again, so m_shown keeps the opening steps to
// the first one. FormShow must come first: it closes the contract types and ticks them in the
// database, and FormActivate then opens them with the new ticks.
void TFR_RelZuzaz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
        guarded([this] { FormActivate(); });
    }
}

// Opens the lists the tabs read and sets the boxes to the session's month. No payroll is loaded
// here; that waits for a month, a year or the run button.
void TFR_RelZuzaz::FormShow()
{
    const Sessao &s = sessao();
    if (DadosTerc) {
        // The secretariats first: the lots show their names as they load.
        ClientDataSet &sec = *DadosTerc->SecLotes_CDS;
        sec.close();
        sec.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        sec.open();
        reabre(DadosTerc->Lotes_CDS);
    }
    if (DMdados1) {
        DMdados1->CDS_TipoLanc->setIndexFieldNames(QStringLiteral("CODIGO"));
        reabre(DMdados1->CDS_TipoLanc);
    }
    if (DMDados) {
        // Stays closed until FormActivate opens it again, after the ticks have been rewritten in
        // the database further down.
        DMDados->CDS_Contrato->close();
        reabre(DMDados->CDS_Carimbo);
        // The company's employees by code, in the order the server gives them (its key): the
        // first ones come at once, the rest as they are needed.
        ClientDataSet &func = *DMDados->CDS_Funcionarios;
        func.close();
        func.setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP ORDER BY CODIGO"));
        func.setQueryOrder(QStringLiteral("CODIGO"));
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        func.setIndexFieldNames(QStringLiteral("CODIGO"));
        func.open();
    }

    // Setting the year would emit valueChanged and load a month before the lists below are ready,
    // so the signal is held back for this one call.
    SpinEdit1->blockSignals(true);
    // Characters 3 to 6 of the month text are the year: "032024" gives 2024.
    SpinEdit1->setValue(s.MesAno.mid(2, 4).toInt());
    SpinEdit1->blockSignals(false);
    // Held back for the same reason: going to the first tab must not run PageControl1Change during
    // the opening.
    PageControl1->blockSignals(true);
    PageControl1->setCurrentWidget(Normal);
    PageControl1->blockSignals(false);

    if (DMDados) {
        ClientDataSet &meses = *DMDados->CDS_Meses;
        meses.close();
        meses.setIndexFieldNames(QStringLiteral("MES"));
        meses.open();
        DBLookupComboBox3->clear();
        // The text of each item is the month's name and its data is the month's number, on which
        // BitBtn1Click relies. The loop leaves the dataset at its end, so it has to be placed
        // again below.
        for (meses.first(); !meses.eof(); meses.next())
            DBLookupComboBox3->addItem(meses.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                                       meses.fieldByName(QStringLiteral("MES")).value());
        // The centre opens on the processing month.
        const int indice = DBLookupComboBox3->findData(s.MesAno.left(2).toInt());
        // If the session's month is not in the list the first item is chosen, and with an empty
        // list none, which is position -1.
        DBLookupComboBox3->setCurrentIndex(indice >= 0 ? indice : (meses.isEmpty() ? -1 : 0));
        // Puts the dataset on the month shown in the box. When that month was not found both stand
        // on the first row, so referenciaMes gives the same name the box shows.
        if (indice < 0 || !meses.locate(QStringLiteral("MES"), {DBLookupComboBox3->itemData(indice)}))
            meses.first();

        ClientDataSet &setores = *DMDados->CDS_Setores;
        setores.close();
        // A filter left on by another user of this dataset would hide sectors of the company.
        setores.setFiltered(false);
        setores.setCommandText(QStringLiteral("SELECT * FROM SETORES WHERE EMPRESA= :WEMP"));
        setores.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        setores.open();
        ClientDataSet &secretarias = *DMDados->CDS_Secretarias;
        secretarias.close();
        secretarias.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        secretarias.open();

        ClientDataSet &cei = *DMDados->CDS_CadCEI;
        cei.setFilter(QStringLiteral("STATUS = 'S'"));
        cei.setFiltered(true);
        // The filter is set whether or not the dataset was open; only the opening is left out when
        // another part already has it open. BTFecClick switches the filter off again.
        if (!cei.active())
            cei.open();

        // Every contract type of the company ticked again at each opening.
        MarcaTodosContratos(DMDados->TOLV.connection(), s.CodEmpresa);
    }

    if (FuncCalc_DM) {
        ClientDataSet &parSis = *FuncCalc_DM->ParSis_CDS;
        parSis.setIndexFieldNames(QStringLiteral("PAR_ID"));
        reabre(&parSis);
        // The user's sectors of this company.
        ClientDataSet &setUsu = *FuncCalc_DM->SetUsu_CDS;
        setUsu.close();
        setUsu.paramByName(QStringLiteral("wcod")).setAsInteger(s.CodUsuario);
        // The query is given only the user's code, so the company is narrowed down by a filter.
        // FormClose removes it.
        setUsu.setFilter(QStringLiteral("EMPRESA = %1").arg(s.CodEmpresa));
        setUsu.setFiltered(true);
        setUsu.setIndexFieldNames(QStringLiteral("CODIGO"));
        setUsu.open();
    }
    DataPg->setDate(QDate::currentDate());
}

// Opens the contract types for the session's company, together with the company and bank data that
// printing needs.
void TFR_RelZuzaz::FormActivate()
{
    if (!DMDados)
        return;
    ClientDataSet &contratos = *DMDados->CDS_Contrato;
    contratos.setFilter(QStringLiteral("EMPRESA = %1").arg(sessao().CodEmpresa));
    contratos.setFiltered(true);
    // Closed and opened so that the ticks written by FormShow are read from the database.
    reabre(&contratos);
    // Opened only if still closed, so rows another screen is using keep their place.
    if (!DMDados->CDS_Empresa->active())
        DMDados->CDS_Empresa->open();
    if (!DMDados->CDS_Bancos->active())
        DMDados->CDS_Bancos->open();
}

// Puts box, month list and payroll on the same month. It can be called from code as well as from
// the box, and with a negative position it changes neither box nor list and just loads.
void TFR_RelZuzaz::escolheMes(int indice)
{
    // setCurrentIndex does not emit activated, so this does not call the method a second time.
    if (indice >= 0 && DBLookupComboBox3->currentIndex() != indice)
        DBLookupComboBox3->setCurrentIndex(indice);
    // Moves the month list by the number stored in the item; the reports take the month's name
    // from that row.
    if (DMDados && indice >= 0)
        DMDados->CDS_Meses->locate(QStringLiteral("MES"), {DBLookupComboBox3->itemData(indice)});
    DBLookupComboBox3Click();
}

// Records that a month has been picked, before loading it. From now on ticking sectors loads the
// payroll again.
void TFR_RelZuzaz::DBLookupComboBox3Click()
{
    messel->setText(QStringLiteral("1"));
    BitBtn1Click();
}

// A new year loads at once, with the month that is in the box.
void TFR_RelZuzaz::SpinEdit1Click()
{
    BitBtn1Click();
}

// Loads the chosen month into the payroll list and shows what depends on it. The month box, the
// year box, the sector ticks, the contract button and the return from the credit screen all end up
// here, so it has to settle month and year by itself each time.
void TFR_RelZuzaz::BitBtn1Click()
{
    if (!DMRelat)
        return;
    // The month chosen in the box: the shared month list may have been moved or reopened
    // by a screen opened from here (the credit screen).
    ClientDataSet *meses = DMDados ? DMDados->CDS_Meses : nullptr;
    // The number stored in the chosen item is used. Only when the box has no choice, which gives
    // 0, does the current row of the month list decide.
    int mes = DBLookupComboBox3->currentIndex() >= 0 ? DBLookupComboBox3->currentData().toInt() : 0;
    if (mes == 0 && temLinha(meses))
        mes = int(meses->fieldByName(QStringLiteral("MES")).asInteger());
    // Puts the shared list back on the month being loaded, since referenciaMes reads the name from
    // there.
    if (mes > 0 && meses && meses->active())
        meses->locate(QStringLiteral("MES"), {mes});
    // The year as typed, also when "Executar" is reached without leaving the box.
    {
        // interpretText can emit valueChanged, which would start SpinEdit1Click and with it this
        // method once more. The block ends the silence right after the call.
        const QSignalBlocker calado(SpinEdit1);
        SpinEdit1->interpretText();
    }
    // Month and year are joined into the month text, and the load gives back the number of rows it
    // found.
    const int linhas = CarregaFolhaRelatorio(*DMRelat, MesRelatorioDe(mes, QString::number(SpinEdit1->value())));
    // Without rows only the totals line is cleared. Panels already on screen stay there, and those
    // still hidden stay hidden.
    if (linhas == 0) {
        ShowMessage(QString::fromUtf8(TextoSemRegistros));
        Label13->clear();
        return;
    }
    if (DMdados1) {
        DMdados1->CDS_TipoLanc->setIndexFieldNames(QStringLiteral("CODIGO"));
        if (!DMdados1->CDS_TipoLanc->active())
            DMdados1->CDS_TipoLanc->open();
    }
    DMRelat->CDS_Zuzaz->first();
    BitBtn7->show();
    DBGrid4->show();
    Label13->setText(TextoTotaisFolha(*DMRelat));
    // Has to be asked before the panel is shown. The splitters are sized on the first load only,
    // so sizes the clerk sets later survive the next one.
    const bool primeiraVez = Panel3->isHidden();
    Panel3->show();
    if (primeiraVez) {
        // The sectors and batches keep their least height, and the payroll grid gets what
        // the items page leaves: sizes below a part's least are raised to it.
        if (auto *d = findChild<QSplitter *>(QStringLiteral("DivisaoNormal")))
            d->setSizes({1, 10000});
        if (auto *d = findChild<QSplitter *>(QStringLiteral("DivisaoFolha")))
            d->setSizes({10000, 1});
    }
}

// Ticks or unticks sectors for printing. The marks are written first, then the payroll is loaded
// if a month has been picked, and last the grid is refreshed to show the new marks.
void TFR_RelZuzaz::RadioGroup2Click()
{
    if (!FuncCalc_DM)
        return;
    const int escolha = RadioGroup2->itemIndex();
    // A position below zero means that no option is chosen, the state in which clearItem leaves
    // the group.
    if (escolha < 0)
        return;
    ClientDataSet &setUsu = *FuncCalc_DM->SetUsu_CDS;
    // With no sector on the current row the code stays empty and is passed on that way.
    const QString codigo = temLinha(&setUsu) ? setUsu.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()
                                             : QString();
    // The position becomes the enumeration value, which gives the mark to write and the code it
    // applies to.
    const auto [marca, alvo] = MarcaDaEscolha(static_cast<EscolhaSetores>(escolha), codigo);
    FuncCalc_DM->MarcaSetUsu(marca, alvo);
    if (messel->text() == QLatin1String("1"))
        BitBtn1Click();
    // Cleared so that the same option can be chosen again, for instance to tick one sector after
    // another.
    RadioGroup2->clearItem();
    if (setUsu.active())
        setUsu.refresh();
}

// Opens or closes the contract types and loads the month in both cases. Ticks changed by
// DBGrid17DblClick cause no load themselves, so the click that closes the group is also what loads
// after them.
void TFR_RelZuzaz::BitBtn29Click()
{
    GRContrato->setVisible(GRContrato->isHidden());
    BitBtn1Click();
}

// Turns the IMPRIM tick of the current contract type around. The payroll is not loaded here.
void TFR_RelZuzaz::DBGrid17DblClick()
{
    if (DMDados && temLinha(DMDados->CDS_Contrato))
        DMDados->InverteImprim(*DMDados->CDS_Contrato);
}

// Narrows the payroll to the batch under the cursor. The sector dataset may be null, and the
// totals line changes only when the filter was applied, so a refused one leaves the old totals.
void TFR_RelZuzaz::DBGrid4DblClick()
{
    if (!DMRelat || !DMDados)
        return;
    QString totais;
    if (FiltraLoteFolha(*DMRelat, *DMDados, FuncCalc_DM ? FuncCalc_DM->SetUsu_CDS : nullptr, totais))
        Label13->setText(totais);
}

// Shows the whole loaded month again and clears FiltroLote along with the filter. The filter's
// text is kept, only the switch goes off. Other methods call it before they need the full list.
void TFR_RelZuzaz::BitBtn8Click()
{
    if (DMRelat)
        DMRelat->CDS_Zuzaz->setFiltered(false);
    FiltroLote = false;
}

// Writes a batch number into the payroll rows, for the current row or for those above as well, as
// RadioGroup1 says.
void TFR_RelZuzaz::BitBtn4Click()
{
    if (!DMRelat)
        return;
    const auto acao = static_cast<AcaoLote>(RadioGroup1->itemIndex());
    ClientDataSet *lotes = DadosTerc ? DadosTerc->Lotes_CDS : nullptr;
    // A batch row is required only when an action is chosen. With none chosen the call still goes
    // on with batch 0, and GravaLoteFolha decides what happens.
    if (acao != AcaoLote::Nenhuma && !temLinha(lotes))
        return;
    const qint64 lote = acao == AcaoLote::Nenhuma ? 0 : lotes->fieldByName(QStringLiteral("LOTE")).asInteger();
    GravaLoteFolha(*DMRelat->CDS_Zuzaz, acao, lote);
}

// popup takes screen coordinates and returns at once; the chosen report runs later from the
// connections made in montaMenuImpressao.
void TFR_RelZuzaz::BitBtn7Click()
{
    PopupMenu1->popup(QPoint(730, 480));
}

// Hands the loaded payroll to the bank credit screen and loads the month again once that screen
// has closed.
void TFR_RelZuzaz::BTCredClick()
{
    if (!DMRelat)
        return;
    QString banco;
    if (DMDados) {
        // Read straight from the company table for the session's company. Without a row the bank
        // stays empty and is passed on so.
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("SELECT BCOSALARIO FROM EMPRESA WHERE CODIGO = ?"), {sessao().CodEmpresa});
        if (!r.rows.empty())
            banco = r.rows[0][0].toString().trimmed();
    }
    // No result means there is nothing to hand over, and the credit screen is not opened.
    const auto entrega = PreparaEntregaCredito(*DMRelat, RadioGroup4->itemIndex() == 0, banco);
    if (!entrega)
        return;
    // The function fills the screen it is given, finding the fields by object name. A field that
    // is not there is skipped, so a renamed one would stay empty without any message.
    openScreen(QStringLiteral("TFR_CredConta"), this, [&](QDialog &tela) {
        if (auto *mes = tela.findChild<QLineEdit *>(QStringLiteral("EdMesAno")))
            mes->setText(entrega->mesAno);
        if (auto *lote = tela.findChild<QSpinBox *>(QStringLiteral("EdLote")))
            lote->setValue(entrega->lote);
        // Bank and remittance have no edit field to go to; they travel as properties, which the
        // other screen has to read under these same names.
        tela.setProperty("wBanco", entrega->banco);
        tela.setProperty("wRemessa", entrega->remessa);
    });
    DMRelat->CDS_Zuzaz->setFiltered(false);
    BitBtn8Click();
    // The load follows the removal of the batch filter. It also puts the month list back on the
    // month in the box.
    BitBtn1Click();
}

void TFR_RelZuzaz::DBGrid1TitleClick(int coluna)
{
    LocalizaFolha(*DBGrid1, coluna);
}

// Searches the payroll by the clicked column. The contract column is refused by field name, so it
// stays closed to searching wherever it stands in the grid.
void TFR_RelZuzaz::LocalizaFolha(DBGrid &grade, int coluna)
{
    if (grade.column(coluna).fieldName.compare(QLatin1String("NOMCON"), Qt::CaseInsensitive) == 0) {
        ShowMessage(QString::fromUtf8(TextoColunaProibida));
        return;
    }
    LocalizaColuna(grade, coluna);
    // Keeps the name of the row on which the search ended. N1052Todos1Click uses it to offer
    // printing the slips from that person on.
    ClientDataSet *folha = grade.dataSet();
    if (temLinha(folha))
        NomeLocalizado = folha->fieldByName(QStringLiteral("NOME")).asString();
}

void TFR_RelZuzaz::DBGrid3TitleClick(int coluna)
{
    LocalizaColuna(*DBGrid3, coluna);
}

// Batches can be searched by number only; any other column gives the message.
void TFR_RelZuzaz::DBGrid4TitleClick(int coluna)
{
    if (DBGrid4->column(coluna).fieldName.compare(QLatin1String("LOTE"), Qt::CaseInsensitive) != 0) {
        ShowMessage(QString::fromUtf8(TextoColunaProibida));
        return;
    }
    LocalizaColuna(*DBGrid4, coluna);
}

void TFR_RelZuzaz::DBGrid14TitleClick(int coluna)
{
    LocalizaColuna(*DBGrid14, coluna);
}

void TFR_RelZuzaz::DBGrid8TitleClick(int coluna)
{
    LocalizaColuna(*DBGrid8, coluna);
}

// Turns around the PDF mark of the employee on the current row. The month comes from the loaded
// payroll, so without one nothing happens.
void TFR_RelZuzaz::DBGrid8DblClick()
{
    if (!temLinha(m_pdf) || !DMRelat || !DMDados || !temLinha(DMRelat->CDS_Zuzaz))
        return;
    // The pdf dataset is handed in from outside and may name the employee number either way;
    // MATFUN is tried first. With neither field there is nobody to mark.
    const Field *mat = m_pdf->findField(QStringLiteral("MATFUN"));
    if (!mat)
        mat = m_pdf->findField(QStringLiteral("CODIGO"));
    const Field *imprim = m_pdf->findField(QStringLiteral("IMPRIM"));
    if (!mat)
        return;
    // The present mark is passed along so that it can be reversed. The write goes through the
    // connection, which is why the dataset is refreshed afterwards.
    InvertePdfFuncionario(DMDados->TOLV.connection(), sessao().CodEmpresa, mat->asInteger(),
                          DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString(),
                          imprim ? imprim->asString() : QString());
    m_pdf->refresh();
}

// Marks or unmarks the whole loaded month for PDF in one step. The pdf dataset is refreshed only
// if it exists and is open; the marks are written in either case.
void TFR_RelZuzaz::RadioGroup10Click()
{
    const int escolha = RadioGroup10->itemIndex();
    if (escolha < 0 || !DMRelat || !DMDados || !temLinha(DMRelat->CDS_Zuzaz))
        return;
    MarcaPdfMes(DMDados->TOLV.connection(), sessao().CodEmpresa,
                DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString(), escolha == 0);
    if (m_pdf && m_pdf->active())
        m_pdf->refresh();
}

void TFR_RelZuzaz::PageControl1Change()
{
    // The check works on the payroll list in name order, so that order is set on entering its tab.
    if (PageControl1->currentWidget() == TabSheet9 && DMRelat && DMRelat->CDS_Zuzaz->active())
        DMRelat->CDS_Zuzaz->setIndexFieldNames(QStringLiteral("NOME"));
    if (PageControl1->currentWidget() == COMP && DMRelat) {
        // the complementary payroll of the month loaded
        const Sessao &s = sessao();
        ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
        // Queried again at each visit to the tab, so a month loaded in between is picked up. The
        // filter goes off as well, since printing by batch or employee uses this same dataset.
        comp.close();
        comp.setFiltered(false);
        comp.paramByName(QStringLiteral("wmes")).setAsString(MesRelatorio.isEmpty() ? s.MesAno : MesRelatorio);
        comp.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        comp.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
        comp.setIndexFieldNames(QStringLiteral("NOME"));
        comp.open();
    }
}

// Releases the look-ups that FormShow opened and then ends through done, which runs FormClose.
void TFR_RelZuzaz::BTFecClick()
{
    if (DMDados)
        DMDados->CDS_CadCEI->setFiltered(false);
    if (DadosTerc)
        DadosTerc->Lotes_CDS->close();
    Panel3->hide();
    if (DMdados1)
        DMdados1->CDS_TipoLanc->close();
    if (DMDados)
        DMDados->CDS_Carimbo->close();
    done(mrCancel);
}

// Leaves the shared datasets as other screens expect them: the payroll, contract types, banks and
// employees closed, and the filters by company taken off. Module pointers are tested one by one,
// because each may be missing on its own.
void TFR_RelZuzaz::FormClose()
{
    if (DMRelat)
        DMRelat->CDS_Zuzaz->close();
    if (DMDados) {
        DMDados->CDS_Contrato->close();
        DMDados->CDS_Contrato->setFiltered(false);
        DMDados->CDS_Contrato->setFilter(QString());
        DMDados->CDS_Bancos->close();
        DMDados->CDS_Funcionarios->close();
    }
    // Only the filter is removed here; the dataset itself stays open.
    if (FuncCalc_DM) {
        FuncCalc_DM->SetUsu_CDS->setFiltered(false);
        FuncCalc_DM->SetUsu_CDS->setFilter(QString());
    }
}

// accept, reject and the window's close button pass through done in a QDialog, so the clean-up
// sits here and not in a button's handler.
void TFR_RelZuzaz::done(int result)
{
    // Set before the clean-up starts, so a second call to done while it runs, or later, does not
    // repeat it.
    if (!m_fechado) {
        m_fechado = true;
        guarded([this] { FormClose(); });
    }
    QDialog::done(result);
}

} // namespace zuzaz
