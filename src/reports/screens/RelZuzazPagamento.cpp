/*
 * Adds payment confirmation, a batch's bank document and post-closing item edits to the report
 * centre it receives. The constructor builds widgets into the centre's existing pages, connects
 * them and the shared datasets to handlers, then runs three handlers to set the first visible
 * state. After that a click changes a dataset, and the dataset's signals refresh buttons, labels
 * and differences. The current rows of CDS_ResLotes, CDS_Zuzaz, LotePag_CDS and CDS_RdeGeral are
 * the shared state: handlers read the row under the cursor and keep no keys of their own.
 */
#include "RelZuzazPagamento.h"

#include "ImpressaoRelatorio.h"
#include "PrintComparacoes.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/report/Report.h"
#include "reports/DMRelatorios.h"
#include "reports/ListaLoteBanco.h"
#include "reports/PagamentoFolha.h"
#include "reports/RegrasRelZuzaz.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// True when there is a current row to read. Null and closed datasets give false, so handlers can
// pass a module's dataset directly and read fields right after this test.
bool comLinha(const ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// A field that does not exist and a null value both come back as 0, so a caller cannot tell them
// from a stored 0. This lets the status tests and the differences work on rows that are not fully
// filled in.
qint64 inteiro(const ClientDataSet &cds, const char *campo)
{
    const Field *f = cds.findField(QString::fromLatin1(campo));
    return !f || f->isNull() ? 0 : f->asInteger();
}

// Kept as a Windows path: BitBtn33Click maps it with paths::mapPath for the existence test and
// hands the unmapped form to the viewer. The accented file name is why it is built with fromUtf8.
const QString ManualCredito = QString::fromUtf8("C:\\Velmo\\Manuais\\Manual de Instruções Credito em Conta1.pdf");

} // namespace

// The order is fixed. The three build methods come first because the connections use the widgets
// they create; the state handlers come last because they touch those same widgets. The centre is
// the QObject parent and also the reference kept in m_centro, so this object does not outlive it
// through normal ownership.
PagamentoRelZuzaz::PagamentoRelZuzaz(TFR_RelZuzaz &centro)
    : QObject(&centro)
    , m_centro(centro)
{
    setObjectName(QStringLiteral("PagamentoRelZuzaz"));
    montaNormal();
    montaDocumento();
    montaPosFechamento();

    // The slot lambda takes no arguments, so signals with different parameters can share one
    // handler type; Qt drops the values. That is also why titleClicked, whose column is needed, is
    // connected separately below.
    auto liga = [this](auto *emissor, auto sinal, void (PagamentoRelZuzaz::*handler)()) {
        connect(emissor, sinal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn3, &QPushButton::clicked, &PagamentoRelZuzaz::BitBtn3Click);
    liga(BitBtn33, &QPushButton::clicked, &PagamentoRelZuzaz::BitBtn33Click);
    liga(centro.DBGrid1, &DBGrid::rowDoubleClicked, &PagamentoRelZuzaz::DBGrid1DblClick);
    liga(DBGrid9, &DBGrid::rowDoubleClicked, &PagamentoRelZuzaz::DBGrid1DblClick);
    // the payroll list of the "Checagem" tab reverses a payment too, and its titles search it
    DBGrid *checagem = centro.findChild<DBGrid *>(QStringLiteral("DBGrid11"));
    // This grid is looked up by object name and may be missing, in which case its connections are
    // left out. A renamed grid would lose them without a compile error.
    if (checagem)
        liga(checagem, &DBGrid::rowDoubleClicked, &PagamentoRelZuzaz::DBGrid1DblClick);
    for (DBGrid *grade : {DBGrid9, checagem})
        if (grade)
            connect(grade, &DBGrid::titleClicked, this, [this, grade](int coluna) {
                guarded([this, grade, coluna] { m_centro.LocalizaFolha(*grade, coluna); });
            });
    liga(BTRejeitado, &QPushButton::clicked, &PagamentoRelZuzaz::BTRejeitadoClick);
    liga(BTImprimeDif, &QPushButton::clicked, &PagamentoRelZuzaz::BTImprimeDifClick);
    liga(FiltroPlanilha, &DBRadioGroup::itemChosen, &PagamentoRelZuzaz::FiltroPlanilhaClick);
    liga(FiltroPagto, &DBRadioGroup::itemChosen, &PagamentoRelZuzaz::FiltroPagtoClick);
    // Both signals are needed: moving to another row and changing data within a row lead to the
    // same refresh of the count and the same search for the employee.
    liga(LibLote, &ClientDataSet::afterScrolled, &PagamentoRelZuzaz::LibLote_DSDataChange);
    liga(LibLote, &ClientDataSet::dataChanged, &PagamentoRelZuzaz::LibLote_DSDataChange);
    liga(BitBtn12, &QPushButton::clicked, &PagamentoRelZuzaz::BitBtn12Click);
    liga(IncRde, &QPushButton::clicked, &PagamentoRelZuzaz::IncRdeClick);
    liga(AltRde, &QPushButton::clicked, &PagamentoRelZuzaz::AltRdeClick);
    liga(ExcRde, &QPushButton::clicked, &PagamentoRelZuzaz::ExcRdeClick);
    liga(SalRde, &QPushButton::clicked, &PagamentoRelZuzaz::SalRdeClick);
    liga(CanRde, &QPushButton::clicked, &PagamentoRelZuzaz::CanRdeClick);
    liga(ExcFol, &QPushButton::clicked, &PagamentoRelZuzaz::ExcFolClick);
    liga(InFol, &QPushButton::clicked, &PagamentoRelZuzaz::InFolClick);
    // This runs on every tab change of the centre, so it first checks that the document page is
    // the one entered; otherwise each tab switch would open the batch document.
    connect(centro.PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (m_centro.PageControl1->currentWidget() == m_centro.DOC)
            guarded([this] { DocumentoLote(); });
    });
    // The datasets belong to the data modules and can exist without this screen. Using "this" as
    // context in liga ends the connections together with this object, so a later signal does not
    // reach deleted widgets.
    if (DMRelat) {
        liga(DMRelat->CDS_ResLotes, &ClientDataSet::afterScrolled, &PagamentoRelZuzaz::ResLote_DSDataChange);
        liga(DMRelat->CDS_Zuzaz, &ClientDataSet::afterScrolled, &PagamentoRelZuzaz::Zuzaz_DSDataChange);
        liga(DMRelat->CDS_Zuzaz, &ClientDataSet::dataChanged, &PagamentoRelZuzaz::Zuzaz_DSDataChange);
        // a list opened again stands on its first row without a move
        liga(DMRelat->CDS_ResLotes, &ClientDataSet::stateChanged, &PagamentoRelZuzaz::ResLote_DSDataChange);
        liga(DMRelat->CDS_Zuzaz, &ClientDataSet::stateChanged, &PagamentoRelZuzaz::Zuzaz_DSDataChange);
        liga(DMRelat->LotePag_CDS, &ClientDataSet::stateChanged, &PagamentoRelZuzaz::LotesPagStateChange);
        liga(DMRelat->LotePag_CDS, &ClientDataSet::dataChanged, &PagamentoRelZuzaz::LotesPagStateChange);
    }
    if (DMDados)
        liga(DMDados->CDS_RdeGeral, &ClientDataSet::stateChanged, &PagamentoRelZuzaz::RDEGeral_DSStateChange);
    // No dataset signal has fired yet at this point, so the three handlers are called by hand.
    // Without them both sets of edit buttons would show at once, and the labels would stay unset
    // until the first change.
    RDEGeral_DSStateChange();
    LotesPagStateChange();
    LibLote_DSDataChange();
}

// Places the controls into layouts the centre has already built, so it must run after the centre's
// own page construction and depends on Panel2, DataPg and BTCred being there.
void PagamentoRelZuzaz::montaNormal()
{
    QWidget *painel = m_centro.Panel2;
    RGConf = new DBRadioGroup(QStringLiteral("Conf Pag"), painel);
    RGConf->setObjectName(QStringLiteral("RGConf"));
    RGConf->setItems({QStringLiteral("Apenas Um"), QStringLiteral("Todos Lote")});
    RGConf->setColumns(2);
    // "Apenas Um" is preselected, so confirming the whole batch takes a deliberate choice.
    RGConf->setItemIndex(0);
    BitBtn3 = botaoNomeado(painel, "BitBtn3", QStringLiteral("Conf. Pagto"));
    if (auto *linha = qobject_cast<QHBoxLayout *>(painel->layout())) {
        // Places the new controls right after the date. With the date at index 3 they go to 4 and
        // 5. If the date is not directly in this layout, indexOf gives -1, the sum is 0 and they
        // go to the front.
        const int depois = linha->indexOf(m_centro.DataPg) + 1;
        linha->insertWidget(depois, RGConf);
        linha->insertWidget(depois + 1, BitBtn3);
    }

    QWidget *pai = m_centro.BTCred->parentWidget();
    BitBtn33 = botaoNomeado(pai, "BitBtn33", QStringLiteral("?"));
    BitBtn33->setToolTip(QString::fromUtf8("Manual de Instruções Credito em Conta"));
    BitBtn33->setMaximumWidth(30);
    // The button's layout is not known here, so every layout below the parent is searched, nested
    // ones included. The one holding the button gets a small row in its place, made of the button
    // and the "?" beside it.
    for (QLayout *l : pai->findChildren<QLayout *>()) {
        const int i = l->indexOf(m_centro.BTCred);
        if (i < 0)
            continue;
        auto *linha = new QHBoxLayout;
        if (auto *grade = qobject_cast<QGridLayout *>(l)) {
            int linhaGrade = 0, coluna = 0, linhas = 0, colunas = 0;
            // The position must be read before the widget is removed, since removal ends the
            // validity of index i. The row then takes over the same cell and the same spans, so
            // the rest of the grid does not shift.
            grade->getItemPosition(i, &linhaGrade, &coluna, &linhas, &colunas);
            grade->removeWidget(m_centro.BTCred);
            linha->addWidget(m_centro.BTCred, 1);
            linha->addWidget(BitBtn33);
            grade->addLayout(linha, linhaGrade, coluna, linhas, colunas);
        } else if (auto *caixa = qobject_cast<QBoxLayout *>(l)) {
            // After the removal, index i is the gap the button left, so inserting the row there
            // keeps the order of its neighbours.
            caixa->removeWidget(m_centro.BTCred);
            linha->addWidget(m_centro.BTCred, 1);
            linha->addWidget(BitBtn33);
            caixa->insertLayout(i, linha);
        } else {
            // A layout of another kind offers no way used here to insert at a position. The unused
            // row has no parent yet and must be deleted by hand before the search goes on.
            delete linha;
            continue;
        }
        break;
    }
}

// Lays out the batch document page: the payroll list and the bank sheet on the left, the document
// and the confirmation box on the right. It also calls montaPlanilhaBanco, so LibLote and the
// filter groups exist before the constructor connects them.
void PagamentoRelZuzaz::montaDocumento()
{
    QWidget *aba = m_centro.DOC;
    DBGrid9 = new DBGrid(DMRelat ? DMRelat->DS_Zuzaz : nullptr, aba);
    DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {{"MATFUN", "Mat", 50},     {"NOME", "Nome do Funcionário", 240}, {"LIQUIDO", "Liquido", 90},
                   {"LOTE", "Lote", 40},      {"STATUS", "Situação", 80},           {"REMERSSA", "Remerssa", 80},
                   {"DATALT", "Data Pagto", 80}};
    for (const auto &c : colunas)
        DBGrid9->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);

    DataSource *doc = DMRelat ? DMRelat->LotePag_DS : nullptr;
    DocLote = new QGroupBox(QStringLiteral("Documentos do Lote"), aba);
    DocLote->setObjectName(QStringLiteral("DocLote"));
    // Creates an edit bound to one field of the batch document. The last argument makes it
    // read-only: the quantities and values sent are just shown, while the accepted ones are typed
    // in to be compared with them.
    auto edita = [&](const char *nome, const char *campo, bool leitura) {
        auto *e = new DBEdit(doc, QString::fromLatin1(campo), DocLote);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    QuantEnv = edita("QuantEnv", "QUANT_ENV", true);
    QuantAceita = edita("QuantAceita", "QUANT_ACEITA", false);
    ValorEnv = edita("ValorEnv", "VALOR_ENV", true);
    ValorAceita = edita("ValorAceita", "VALOR_ACEITA", false);
    // Plain labels, not bound to a field: the differences are not stored in the document but
    // calculated in atualizaDiferencas.
    DifQuant = new QLabel(DocLote);
    DifQuant->setObjectName(QStringLiteral("DifQuant"));
    DifValor = new QLabel(DocLote);
    DifValor->setObjectName(QStringLiteral("DifValor"));
    for (QLabel *l : {DifQuant, DifValor})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataPag = new DBDateEdit(doc, QStringLiteral("DATA_PAG"), DocLote);
    DataPag->setObjectName(QStringLiteral("DataPag"));
    Banco = new DBLookupComboBox(DocLote);
    Banco->setObjectName(QStringLiteral("Banco"));
    Banco->setDataSource(doc);
    Banco->setDataField(QStringLiteral("BANCO"));
    Banco->setLookup(DMDados ? DMDados->DS_Bancos : nullptr, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    Banco->setShowKey(true);
    BitBtn12 = botaoNomeado(DocLote, "BitBtn12", QStringLiteral("Salvar"));

    auto *grade = new QGridLayout(DocLote);
    // "DESCRIÇÃO      SISTEMA           BANCO     DIFERENÇA", one heading per column
    int coluna = 0;
    for (const char *t : {"DESCRIÇÃO", "SISTEMA", "BANCO", "DIFERENÇA"}) {
        auto *titulo = new QLabel(QString::fromUtf8(t), DocLote);
        titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
        // The first heading stands over the row names and is left-aligned; the others stand over
        // numbers and are right-aligned like the edits below them. The counter is tested here and
        // advanced in the addWidget call.
        titulo->setAlignment(coluna == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grade->addWidget(titulo, 0, coluna++);
    }
    grade->addWidget(new QLabel(QStringLiteral("Quant"), DocLote), 1, 0);
    grade->addWidget(QuantEnv, 1, 1);
    grade->addWidget(QuantAceita, 1, 2);
    grade->addWidget(DifQuant, 1, 3);
    grade->addWidget(new QLabel(QString::fromUtf8("Líquido"), DocLote), 2, 0);
    grade->addWidget(ValorEnv, 2, 1);
    grade->addWidget(ValorAceita, 2, 2);
    grade->addWidget(DifValor, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("Data Pagto"), DocLote), 3, 0);
    grade->addWidget(DataPag, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Banco"), DocLote), 4, 0);
    grade->addWidget(Banco, 4, 1, 1, 3);
    grade->addWidget(BitBtn12, 5, 3);
    // Row 6 has no widgets. It takes the spare height, so the rows above stay together at the top.
    grade->setRowStretch(6, 1);
    DocLote->setMinimumWidth(420);
    // Stays hidden until DocumentoLote manages to open a document for the current batch.
    DocLote->hide();

    ConfPagto = new QGroupBox(QStringLiteral("Conf. Pagto"), aba);
    ConfPagto->setObjectName(QStringLiteral("ConfPagto"));
    BTConfPagto = botaoNomeado(ConfPagto, "BTConfPagto", QStringLiteral("Conf Pagto"));
    BTConfPagto->setEnabled(false);
    BTRejeitado = botaoNomeado(ConfPagto, "BTRejeitado", QStringLiteral("Rejeitado"));
    auto *confLayout = new QHBoxLayout(ConfPagto);
    confLayout->addWidget(BTConfPagto);
    confLayout->addWidget(BTRejeitado);
    confLayout->addStretch();

    Label48 = new QLabel(aba);
    Label48->setObjectName(QStringLiteral("Label48"));
    auto *lista = new QVBoxLayout;
    lista->addWidget(DBGrid9, 3);
    lista->addWidget(Label48);
    lista->addWidget(montaPlanilhaBanco(aba), 2);
    auto *direita = new QVBoxLayout;
    direita->addWidget(DocLote, 1);
    direita->addWidget(ConfPagto);
    auto *layout = new QHBoxLayout(aba);
    layout->addLayout(lista, 1);
    layout->addLayout(direita);
}

// Creates the list dataset and its group box and returns the box, leaving its placement to the
// caller. The dataset is owned by this object, the widgets by the box.
QWidget *PagamentoRelZuzaz::montaPlanilhaBanco(QWidget *aba)
{
    LibLote = new ClientDataSet(QStringLiteral("LibLote"), this);
    // The dataset is prepared here and is not a query of a data module, so the data source and the
    // grid can be bound to it straight away.
    CriaListaLote(*LibLote);
    LibLote_DS = new DataSource(LibLote, this);
    LibLote_DS->setObjectName(QStringLiteral("LibLote_DS"));

    PlanilhaBanco = new QGroupBox(QStringLiteral("Encontrados na Planilha (Banco)"), aba);
    PlanilhaBanco->setObjectName(QStringLiteral("PlanilhaBanco"));
    GridPlanilha = new DBGrid(LibLote_DS, PlanilhaBanco);
    GridPlanilha->setObjectName(QStringLiteral("GridPlanilha"));
    GridPlanilha->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Mat"), 50);
    const struct {
        const char *campo;
        int largura;
    } colunas[] = {{"NOME", 205}, {"CONTA", 85}, {"LIQUIDO", 85}, {"LIQACEITO", 85},
                   {"VLDIF", 80}, {"STATUS", 95}, {"OK", 35}};
    for (const auto &c : colunas)
        GridPlanilha->addColumn(QString::fromLatin1(c.campo), QString(), c.largura);
    GridPlanilha->setColumnSearch(true);
    Label49 = new QLabel(PlanilhaBanco);
    Label49->setObjectName(QStringLiteral("Label49"));

    // The first item is selected while the group is being built. The constructor connects
    // itemChosen afterwards, so this initial choice does not run a filter handler.
    auto escolha = [this](const char *nome, const char *titulo, const QStringList &itens) {
        auto *g = new DBRadioGroup(QString::fromUtf8(titulo), PlanilhaBanco);
        g->setObjectName(QString::fromLatin1(nome));
        g->setItems(itens);
        g->setColumns(int(itens.size()));
        g->setItemIndex(0);
        return g;
    };
    // The order of the items matters here and in the next group: the click handlers cast the index
    // directly to FiltroPlanilhaLote and FiltroPagamentoLote, so items and enumerators must be
    // changed together.
    FiltroPlanilha = escolha("FiltroPlanilha", "Filtro Planilha", {QStringLiteral("Todos"), QStringLiteral("Com Dif")});
    FiltroPagto = escolha("FiltroPagto", "Filtro",
                          {QStringLiteral("Todos"), QStringLiteral("Pag = Sim"), QString::fromUtf8("Pag = Não")});
    // Read in LibLote_DSDataChange at each row change: with index 0 the payroll list follows the
    // sheet's current row, with index 1 it stays where it is.
    Compara = escolha("Compara", "Compara", {QStringLiteral("Lote x Zuzaz"), QStringLiteral("Zuzaz x Lote")});
    BTImprimeDif = botaoNomeado(PlanilhaBanco, "BTImprimeDif", QStringLiteral("Imprimir"));
    BTArqExcel = botaoNomeado(PlanilhaBanco, "BTArqExcel", QStringLiteral("Arq Excel"));
    BTFechaLote = botaoNomeado(PlanilhaBanco, "BTFechaLote", QStringLiteral("Fecha Lote"));
    BTArqExcel->setEnabled(false);
    BTFechaLote->setEnabled(false);

    auto *controles = new QHBoxLayout;
    controles->addWidget(Label49);
    for (QWidget *w : std::initializer_list<QWidget *>{FiltroPlanilha, FiltroPagto, Compara})
        controles->addWidget(w);
    controles->addStretch();
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {BTImprimeDif, BTArqExcel, BTFechaLote})
        botoes->addWidget(b);
    auto *layout = new QGridLayout(PlanilhaBanco);
    layout->addWidget(GridPlanilha, 0, 0);
    layout->addLayout(botoes, 0, 1, Qt::AlignTop);
    layout->addLayout(controles, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
    return PlanilhaBanco;
}

// Builds the item editor bound to CDS_RdeGeral. Grid, value edit and type combo share one data
// source, so they show the same current row, and that row is chosen by Zuzaz_DSDataChange from the
// payroll row selected elsewhere.
void PagamentoRelZuzaz::montaPosFechamento()
{
    QWidget *aba = m_centro.PosFechamento;
    auto *aviso = new QLabel(TextoAvisoPosFechamento, aba);
    aviso->setObjectName(QStringLiteral("AvisoPosFechamento"));
    aviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    aviso->setWordWrap(true);

    Remuneracoes = new QGroupBox(QString::fromUtf8("Remunerações"), aba);
    Remuneracoes->setObjectName(QStringLiteral("Remuneracoes"));
    DataSource *itens = DMDados ? DMDados->DS_RdeGeral : nullptr;
    DBGrid21 = new DBGrid(itens, Remuneracoes);
    DBGrid21->setObjectName(QStringLiteral("DBGrid21"));
    DBGrid21->addColumn(QStringLiteral("CODRDE"), QString::fromUtf8("Código"), 50);
    DBGrid21->addColumn(QStringLiteral("TIPORDE"), QStringLiteral("Tipo"), 110);
    DBGrid21->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 50);
    DBGrid21->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid21->addColumn(QStringLiteral("VALREM"), QStringLiteral("Rem"), 90);
    DBGrid21->addColumn(QStringLiteral("VALDES"), QStringLiteral("Desc"), 90);
    // Edits VALOR of the current item in place; there is no separate buffer. IncRdeClick and
    // AltRdeClick put the focus here once the dataset is ready for typing.
    NovoValor = new DBEdit(itens, QStringLiteral("VALOR"), Remuneracoes);
    NovoValor->setObjectName(QStringLiteral("NovoValor"));
    TipoLanc = new DBLookupComboBox(Remuneracoes);
    TipoLanc->setObjectName(QStringLiteral("TipoLanc"));
    TipoLanc->setDataSource(itens);
    TipoLanc->setDataField(QStringLiteral("TIPORDE"));
    TipoLanc->setLookup(DMdados1 ? DMdados1->DS_TipoLanc : nullptr, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    TipoLanc->setShowKey(true);
    IncRde = botaoNomeado(Remuneracoes, "IncRde", QStringLiteral("Incluir"));
    AltRde = botaoNomeado(Remuneracoes, "AltRde", QStringLiteral("Alterar"));
    ExcRde = botaoNomeado(Remuneracoes, "ExcRde", QStringLiteral("Excluir"));
    SalRde = botaoNomeado(Remuneracoes, "SalRde", QStringLiteral("Salvar"));
    CanRde = botaoNomeado(Remuneracoes, "CanRde", QStringLiteral("Cancelar"));
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Novo Valor"), Remuneracoes));
    NovoValor->setMaximumWidth(140);
    campos->addWidget(NovoValor);
    campos->addSpacing(20);
    campos->addWidget(new QLabel(QString::fromUtf8("Tipo Lançamento"), Remuneracoes));
    TipoLanc->setMinimumWidth(260);
    campos->addWidget(TipoLanc);
    campos->addStretch();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncRde, AltRde, ExcRde, SalRde, CanRde})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *remLayout = new QVBoxLayout(Remuneracoes);
    remLayout->addWidget(DBGrid21, 1);
    remLayout->addLayout(campos);
    remLayout->addLayout(botoes);

    ExcFol = botaoNomeado(aba, "ExcFol", QStringLiteral("Excluir Da Zuzaz"));
    InFol = botaoNomeado(aba, "InFol", QStringLiteral("Incluir Na Zuzaz"));
    auto *folha = new QVBoxLayout;
    folha->addWidget(ExcFol);
    folha->addWidget(InFol);
    folha->addStretch();
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(Remuneracoes, 1);
    corpo->addLayout(folha);
    auto *layout = new QVBoxLayout(aba);
    layout->addWidget(aviso);
    layout->addLayout(corpo, 1);
}

// --- payment confirmation -------------------------------------------------------------

void PagamentoRelZuzaz::BitBtn3Click()
{
    if (!DMDados || !DMRelat)
        return;
    // Any index other than 1, also no choice, means a single payment, so the wider action needs
    // its own explicit selection.
    const auto modo = RGConf->itemIndex() == 1 ? ConfirmacaoPagamento::TodosLote : ConfirmacaoPagamento::ApenasUm;
    // the whole batch: the month is loaded again, unfiltered
    if (ConfirmaPagamento(*DMDados, *DMRelat, modo, m_centro.DataPg->date()) > 0
        && modo == ConfirmacaoPagamento::TodosLote)
        m_centro.Label13->setText(TextoTotaisFolha(*DMRelat));
    // Called in every case, also when nothing was confirmed: the status of the current row may
    // have changed without a row move, and the buttons depend on it.
    Zuzaz_DSDataChange();
}

void PagamentoRelZuzaz::DBGrid1DblClick()
{
    // Reverses the payment of the current payroll row. The grids connected to this handler do not
    // pass themselves in, so the row comes from the dataset's cursor. The controls are refreshed
    // only if the reversal took place.
    if (DMDados && DMRelat && DesmarcaPagamento(*DMDados, *DMRelat))
        Zuzaz_DSDataChange();
}

void PagamentoRelZuzaz::ResLote_DSDataChange()
{
    ClientDataSet *lotes = DMRelat ? DMRelat->CDS_ResLotes : nullptr;
    // Without a batch row "pago" is false, so the confirmation controls stay visible.
    const bool pago = comLinha(lotes) && inteiro(*lotes, "STATUS") == StatusPago;
    RGConf->setVisible(!pago);
    BitBtn3->setVisible(!pago);
    m_centro.DataPg->setVisible(!pago);
    // The date's caption has no member of its own and is found by its text. Changing that text in
    // the centre would leave the caption on screen after the date is hidden.
    for (QLabel *l : m_centro.Panel2->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Data Pagto"))
            l->setVisible(!pago);
}

// Adapts the screen to the current payroll row: a paid row hides confirmation and editing, and a
// row not yet paid also brings its items into the editor. ResLote_DSDataChange sets the visibility
// of RGConf and BitBtn3 too, from the batch's status, so the handler that ran last decides.
void PagamentoRelZuzaz::Zuzaz_DSDataChange()
{
    ClientDataSet *folha = DMRelat ? DMRelat->CDS_Zuzaz : nullptr;
    const bool temFolha = comLinha(folha);
    const bool pago = temFolha && inteiro(*folha, "STATUS") == StatusPago;
    RGConf->setVisible(!pago);
    BitBtn3->setVisible(!pago);
    // A closed list leaves the label blank, which differs from an open list with a count of zero.
    Label48->setText(folha && folha->active() ? StrZero(folha->recordCount(), 5) : QString());
    ConfPagto->setVisible(!pago);
    // post-closing edits only on a row not yet paid
    Remuneracoes->setVisible(temFolha && !pago);
    ExcFol->setVisible(temFolha && !pago);
    const DataSetState estadoItens = DMDados ? DMDados->CDS_RdeGeral->state() : DataSetState::Inactive;
    // While an item is being edited or inserted the items are not reopened, because a signal from
    // the payroll list would otherwise throw away what the user is typing.
    if (temFolha && DMDados && estadoItens != DataSetState::Edit && estadoItens != DataSetState::Insert) {
        const qint64 mat = inteiro(*folha, "MATFUN");
        const QString mes = folha->fieldByName(QStringLiteral("MESANO")).asString();
        ClientDataSet &itens = *DMDados->CDS_RdeGeral;
        // The open query's parameters tell whose items are loaded. With employee 120 and month
        // "052023" loaded, further signals from that row do nothing; moving to employee 121 makes
        // the test false and opens the new items. The parameters are read only when the dataset is
        // active. This also keeps the item selection through repeated signals.
        const bool mesmo = itens.active() && itens.paramByName(QStringLiteral("WMAT")).asInteger() == mat
                           && itens.paramByName(QStringLiteral("WMES")).asString() == mes;
        if (!mesmo)
            AbreItensPosFechamento(*DMDados, mat, mes);
    }
}

void PagamentoRelZuzaz::recarregaFolha()
{
    ClientDataSet *folha = DMRelat ? DMRelat->CDS_Zuzaz : nullptr;
    if (!folha || !folha->active())
        return;
    // The employee number is saved before the refresh, since the cursor's place is not relied on
    // afterwards; locate then returns to the same employee. An empty list gives 0. If the row no
    // longer exists, the cursor stays wherever the refresh and the failed search left it.
    const qint64 mat = comLinha(folha) ? inteiro(*folha, "MATFUN") : 0;
    folha->refresh();
    folha->locate(QStringLiteral("MATFUN"), {mat});
}

// --- bank document of a batch ---------------------------------------------------------

void PagamentoRelZuzaz::DocumentoLote()
{
    if (!DMRelat)
        return;
    // Without a document the group is hidden and, if there are batches, the user is taken to the
    // centre's first tab. With no batches the page stays open without the group. The tab change
    // comes back through the currentChanged handler, which acts only on the document page.
    if (!AbreDocumentoLote(*DMRelat, sessao().NivelUsuario)) {
        DocLote->hide();
        if (comLinha(DMRelat->CDS_ResLotes))
            m_centro.PageControl1->setCurrentIndex(0);
        return;
    }
    DocLote->show();
    // Both handlers are called directly so that the Salvar button, the differences and the payroll
    // controls match the document just opened, whether or not opening it raised a signal.
    LotesPagStateChange();
    Zuzaz_DSDataChange();
}

void PagamentoRelZuzaz::BitBtn12Click()
{
    // No refresh is needed here: when saving takes LotePag_CDS out of Insert, its stateChanged
    // signal leads to LotesPagStateChange, which hides the button.
    if (DMRelat)
        GravaDocumentoLote(*DMRelat);
}

void PagamentoRelZuzaz::BTRejeitadoClick()
{
    // the row is posted as it is: nothing is written
    ConfirmaSimNao(TextoConfirmaRejeitado, TituloConfirmaRejeitado);
}

void PagamentoRelZuzaz::FiltroPlanilhaClick()
{
    FiltraListaLote(*LibLote, FiltroPlanilhaLote(FiltroPlanilha->itemIndex()));
    // the last filter chosen holds: the other choice no longer shows one
    FiltroPagto->clearItem();
    // Brings the row count into line with the filtered list and looks up the employee of the row
    // now current.
    LibLote_DSDataChange();
}

void PagamentoRelZuzaz::FiltroPagtoClick()
{
    FiltraListaLote(*LibLote, FiltroPagamentoLote(FiltroPagto->itemIndex()));
    // The two filters replace each other and do not combine, so the other group is left without a
    // selection.
    FiltroPlanilha->clearItem();
    LibLote_DSDataChange();
}

// Updates the count first, whatever happens next, and then lets the payroll list follow the sheet.
// The search is skipped in the opposite comparison mode, with no rows, during editing and without
// the report module.
void PagamentoRelZuzaz::LibLote_DSDataChange()
{
    Label49->setText(StrZero(LibLote->active() ? LibLote->recordCount() : 0, 5));
    // a row being typed in is not looked for until it is posted
    if (Compara->itemIndex() != 0 || !comLinha(LibLote) || LibLote->state() != DataSetState::Browse || !DMRelat)
        return;
    // Both the number and the name from the sheet are passed to the search. When it moves the
    // payroll cursor, afterScrolled fires and Zuzaz_DSDataChange adjusts the controls to the
    // employee found.
    LocalizaFuncionarioLote(*DMRelat->CDS_Zuzaz, inteiro(*LibLote, "MATFUN"),
                            LibLote->fieldByName(QStringLiteral("NOME")).asString());
}

void PagamentoRelZuzaz::BTImprimeDifClick()
{
    if (!DMDados)
        return;
    // The form receives the sheet's dataset and a null second dataset. It stands on the stack, so
    // the preview has to finish before this method returns.
    TFR_PrintComparacao form(FormaComparacao::DifCalc, LibLote, nullptr, DMDados->CDS_Empresa, &m_centro);
    form.Referencia->setCaption(m_centro.referenciaMes());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void PagamentoRelZuzaz::LotesPagStateChange()
{
    ClientDataSet *doc = DMRelat ? DMRelat->LotePag_CDS : nullptr;
    // Salvar shows only while a new document is being inserted. A document that already exists
    // opens without the button.
    BitBtn12->setVisible(doc && doc->state() == DataSetState::Insert);
    atualizaDiferencas();
}

void PagamentoRelZuzaz::atualizaDiferencas()
{
    ClientDataSet *doc = DMRelat ? DMRelat->LotePag_CDS : nullptr;
    // A record being inserted may not be counted yet, so isEmpty() alone would blank the
    // differences while the user fills in a new document. The Insert state is therefore let
    // through.
    if (!doc || !doc->active() || (doc->isEmpty() && doc->state() != DataSetState::Insert)) {
        DifQuant->clear();
        DifValor->clear();
        return;
    }
    // A null value, or one that does not convert, counts as zero, so the difference can be shown
    // before the accepted amount is typed.
    const auto dinheiro = [doc](const char *campo) {
        return Currency::fromVariant(doc->fieldByName(QString::fromLatin1(campo)).value()).value_or(Currency());
    };
    // Sent minus accepted: 120 sent and 118 accepted gives 2. A negative result means more was
    // accepted than sent.
    DifQuant->setText(QString::number(inteiro(*doc, "QUANT_ENV") - inteiro(*doc, "QUANT_ACEITA")));
    // Subtracts as Currency and not as floating point, so cents stay exact: 15000.50 less 14000.00
    // leaves 1000.50, which the mask shows with two decimals and grouped thousands.
    DifValor->setText(report::formatMask(dinheiro("VALOR_ENV") - dinheiro("VALOR_ACEITA"), QStringLiteral("#,##0.00")));
}

void PagamentoRelZuzaz::BitBtn33Click()
{
    // The file is checked first so that a missing manual gives a message while the centre is still
    // visible, instead of hiding it for a viewer with nothing to show.
    if (!QFileInfo::exists(paths::mapPath(ManualCredito))) {
        ShowMessage(TextoManualAusente);
        return;
    }
    m_centro.hide();
    runAction(QStringLiteral("TFR_VerPDF"), &m_centro,
              {{QStringLiteral("documento"), ManualCredito},
               {QStringLiteral("descricao"), QString::fromUtf8("Manual de Instruções Credito em Conta.pdf")}});
    m_centro.show();
}

// --- post-closing edits ---------------------------------------------------------------

void PagamentoRelZuzaz::RDEGeral_DSStateChange()
{
    const ClientDataSet *itens = DMDados ? DMDados->CDS_RdeGeral : nullptr;
    // Edit and Insert count as editing; every other state, and a missing module, does not. The two
    // button sets below are exact opposites, so Incluir, Alterar and Excluir cannot be pressed
    // while a change is pending.
    const bool editando =
        itens && (itens->state() == DataSetState::Edit || itens->state() == DataSetState::Insert);
    for (QPushButton *b : {IncRde, AltRde, ExcRde})
        b->setVisible(!editando);
    for (QPushButton *b : {SalRde, CanRde})
        b->setVisible(editando);
}

void PagamentoRelZuzaz::IncRdeClick()
{
    ClientDataSet *folha = DMRelat ? DMRelat->CDS_Zuzaz : nullptr;
    if (!DMDados || !comLinha(folha))
        return;
    // Permission is asked before the search screen opens, so a user without it does not pick an
    // item in vain.
    if (!verificaAcesso(Operacao::Incluir, QStringLiteral("RDEGERAL"), DMDados->CDS_RdeGeral))
        return;
    ClientDataSet &cat = *DMDados->CDS_TabRde;
    // The callback receives the search dialog and selects the first option of its filter. If the
    // dialog has no such group, the step is skipped and the search still works.
    const int r = openScreen(QStringLiteral("TFR_PesqRde"), &m_centro, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(0);
    });
    if (r == mrCancel || !comLinha(&cat)) {
        // On cancel, or when nothing is found, the catalogue's filter is switched off, since
        // CDS_TabRde is shared with other screens that would otherwise see a reduced list.
        cat.setFiltered(false);
        return;
    }
    // The employee comes from the current payroll row, the month from the centre and the company
    // from the session. The pay item is not an argument: it is the row the search left current in
    // CDS_TabRde.
    NovoItemPosFechamento(*DMDados, inteiro(*folha, "MATFUN"), MesDoCentro(), sessao().CodEmpresa);
    NovoValor->setFocus();
}

void PagamentoRelZuzaz::AltRdeClick()
{
    if (!DMDados || !comLinha(DMDados->CDS_RdeGeral))
        return;
    // the dataset's audit hook records the values before the change
    DMDados->CDS_RdeGeral->edit();
    NovoValor->setFocus();
}

void PagamentoRelZuzaz::ExcRdeClick()
{
    // The payroll list is read again only after a successful deletion; recarregaFolha then returns
    // to the same employee, so the user can go on with the next item.
    if (DMDados && ExcluiItemPosFechamento(*DMDados))
        recarregaFolha();
}

void PagamentoRelZuzaz::SalRdeClick()
{
    if (DMDados && SalvaItemPosFechamento(*DMDados)) {
        // The order matters: the items are read again first, then the payroll rows, and the totals
        // text comes last because it is made from the report module's data and must see the
        // reloaded rows.
        DMDados->CDS_RdeGeral->refresh();
        recarregaFolha();
        m_centro.Label13->setText(TextoTotaisFolha(*DMRelat));
    }
}

void PagamentoRelZuzaz::CanRdeClick()
{
    // In Browse there is no pending change, so nothing is cancelled. Leaving the editing state
    // fires stateChanged, which brings back the Incluir, Alterar and Excluir buttons.
    if (DMDados && DMDados->CDS_RdeGeral->state() != DataSetState::Browse)
        DMDados->CDS_RdeGeral->cancel();
}

void PagamentoRelZuzaz::ExcFolClick()
{
    // The totals text is rebuilt only when the removal took place; a refusal leaves the label as
    // it was.
    if (DMDados && DMRelat && ExcluiFolhaPosFechamento(*DMDados, *DMRelat))
        m_centro.Label13->setText(TextoTotaisFolha(*DMRelat));
}

void PagamentoRelZuzaz::InFolClick()
{
    if (!DMDados || !DMRelat)
        return;
    if (!verificaAcesso(Operacao::Incluir, QStringLiteral("FOLGERAL"), DMDados->CDS_FolGeral))
        return;
    // The search screen leaves the chosen employee as the current row of this dataset.
    // IncluiFolhaManual receives the data module and the month but no employee number, so nothing
    // may move this cursor between the two calls.
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), &m_centro) == mrCancel || !comLinha(&func))
        return;
    // The inclusion stands first in the condition, so it runs even when the month's list is
    // closed. The list and its totals are refreshed only if something was included and the list is
    // open.
    if (IncluiFolhaManual(*DMDados, MesDoCentro()) && DMRelat->CDS_Zuzaz->active()) {
        recarregaFolha();
        m_centro.Label13->setText(TextoTotaisFolha(*DMRelat));
    }
}

} // namespace zuzaz
