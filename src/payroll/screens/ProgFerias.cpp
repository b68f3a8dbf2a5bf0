/*
 * Runs the vacation dialog, with one tab that plans the year's vacations, one that lists receipts
 * by month and one that lists the month's bank credits. Each tab shows its own dataset in a grid,
 * and the buttons act on that dataset. The planning tab gathers its choices in m_filtro, which
 * both the row filter and the printed schedule read. The credit tab takes its month from the boxes
 * of the receipts tab, and its IMPRIM marks tell the bank file and the bank listing whom to leave
 * unpaid. Each preview of the vacation reports leaves its prepared pages in m_ultimaImpressao.
 */
#include "ProgFerias.h"
#include "PrintProgFerias.h"

#include "data/Sessao.h"
#include "banking/CreditoFerias.h"
#include "payroll/ListasFerias.h"
#include "payroll/ProgramacaoFerias.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/ui/Prompter.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDate>
#include <QGridLayout>
#include <QHash>
#include <QSet>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// Paints each planning row by its limit: green taken, yellow 60 days or less to the
// limit, red from the limit on (the row's STATUS and LIMITE read from the dataset).
class CorLinha : public QStyledItemDelegate {
public:
    CorLinha(ClientDataSet &ds, QObject *pai)
        : QStyledItemDelegate(pai)
        , m_ds(ds)
    {
    }

protected:
    // Runs for each cell the view paints, so it looks the row up by index with valueAt and leaves
    // the dataset's current record alone. All cells of a row get the same brush, because only
    // STATUS and LIMITE are consulted.
    void initStyleOption(QStyleOptionViewItem *op, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(op, i);
        // Both fields are absent while the dataset has no such columns; the cell then keeps its
        // default look.
        const Field *status = m_ds.findField(QStringLiteral("STATUS"));
        const Field *limite = m_ds.findField(QStringLiteral("LIMITE"));
        if (!status || !limite)
            return;
        // fieldNo counts from 1 and valueAt takes a column counted from 0, hence the subtraction.
        // A null STATUS reads as 0 and a null LIMITE as an invalid date, and both go to
        // CorDaProgramacao like that.
        switch (CorDaProgramacao(m_ds.valueAt(i.row(), status->fieldNo() - 1).toInt(),
                                 m_ds.valueAt(i.row(), limite->fieldNo() - 1).toDate(), QDate::currentDate())) {
        case CorProgramacao::Verde:
            op->backgroundBrush = QColor(144, 238, 144);
            break;
        case CorProgramacao::Amarela:
            op->backgroundBrush = QColor(255, 255, 128);
            break;
        case CorProgramacao::Vermelha:
            op->backgroundBrush = QColor(255, 120, 120);
            break;
        case CorProgramacao::Nenhuma:
            break;
        }
    }

private:
    ClientDataSet &m_ds;
};

// The button is created without a parent; the layout gives it to the widget the layout is
// installed on, and that widget then deletes it. Attach the layout to its window before calling
// this, as the constructor does, and do not delete the returned pointer.
QPushButton *botao(const char *nome, const QString &texto, QBoxLayout *l)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

// The session company's row, for the forms' header.
void abreEmpresa(ClientDataSet &empresa, db::Connection &c)
{
    // The caller owns the dataset and declares it before the report form, so it is still open
    // while the form prints from it and is destroyed after it.
    empresa.setConnection(&c);
    empresa.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresa.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    empresa.open();
}

} // namespace

// Defined in a place where PreparedReport is a complete type, which the pointer m_ultimaImpressao
// needs in order to delete the report it holds.
TFR_ProgFerias::~TFR_ProgFerias() = default;

// Builds the widgets and datasets first and connects most signals near the end, so that filling
// the boxes with their starting values does not fire the handlers. No planning rows or receipts
// are queried here: the first come with BTExecutar, the second with a change of year or month, or
// with printing.
TFR_ProgFerias::TFR_ProgFerias(db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
    , m_c(conexao)
{
    setObjectName(QStringLiteral("FR_ProgFerias"));
    setWindowTitle(QStringLiteral("TOLV - Programação de Fériasa"));
    resize(980, 600);

    ProgFerias_CDS = new ClientDataSet(QStringLiteral("CDS_ProgFerias"), this);
    ProgFerias_CDS->setConnection(&conexao);
    // The left join keeps a planned vacation whose employee is not found in FUNCIONARIOS; its NOME
    // and ADMISSAO are then null. WANO and WEMP are filled in by BTExecutarClick before each
    // opening.
    ProgFerias_CDS->setCommandText(QStringLiteral(
        "SELECT P.ANO, P.CODIGO, P.EMPRESA, P.SETOR, P.FUNCAO, P.INIAQU, P.FIMAQU, P.VENCTO, P.LIMITE, P.INICIO, "
        "P.FINAL, P.OBSERV, P.STATUS, F.NOME, F.ADMISSAO FROM FERIAS_PROG P "
        "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = P.CODIGO AND F.EMP = P.EMPRESA "
        "WHERE P.ANO = :WANO AND P.EMPRESA = :WEMP ORDER BY P.SETOR, F.NOME"));
    // The query joins two tables, so the update table and the key say where an edited row is
    // written: FERIAS_PROG, found by year, employee and company. NOME and ADMISSAO belong to the
    // other table and are for display.
    ProgFerias_CDS->setUpdateTable(QStringLiteral("FERIAS_PROG"));
    ProgFerias_CDS->setKeyFields(QStringLiteral("ANO;CODIGO;EMPRESA"));
    // Setting a start date recalculates FINAL at once, overwriting an end typed before it. A
    // different end must therefore be entered after the start. Clearing the start leaves FINAL as
    // it was.
    ProgFerias_CDS->persistentField(QStringLiteral("INICIO")).onChange = [this](Field &f) {
        if (!f.isNull())
            ProgFerias_CDS->fieldByName(QStringLiteral("FINAL")).setAsDate(FimProgramado(f.asDate()));
    };
    // This changes the displayed text only. The field still holds the number, so code that tests
    // for a taken row compares it with 9.
    ProgFerias_CDS->persistentField(QStringLiteral("STATUS")).onGetText = [](const Field &f) {
        return f.asInteger() == 9 ? QStringLiteral("Gozadas") : QStringLiteral("Não Gozadas");
    };
    ProgFerias_DS = new DataSource(ProgFerias_CDS, this);

    auto *corpo = new QVBoxLayout(this);
    auto *abas = new QTabWidget(this);
    corpo->addWidget(abas);
    auto *escala = new QWidget;
    abas->addTab(escala, QStringLiteral("Escala de Férias"));
    auto *l = new QVBoxLayout(escala);

    auto *topo = new QHBoxLayout;
    l->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Ano")));
    SpinEdit2 = new QSpinBox;
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1990, 2100);
    SpinEdit2->setValue(QDate::currentDate().year());
    topo->addWidget(SpinEdit2);
    BTExecutar = botao("BTExecutar", QStringLiteral("Executar"), topo);
    FilSit = new QGroupBox(QStringLiteral("Situação"));
    FilSit->setObjectName(QStringLiteral("FilSit"));
    auto *ls = new QHBoxLayout(FilSit);
    Situacao_BG = new QButtonGroup(FilSit);
    // The ids follow the order of the texts: 0 not taken, 1 taken, 2 all. aplicaFiltro and
    // desativaFiltro rely on these numbers, so a text inserted in the middle would change what
    // they select.
    int n = 0;
    for (const char *t : {"Não Gozadas", "Gozadas", "Todas"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t));
        Situacao_BG->addButton(r, n++);
        ls->addWidget(r);
    }
    Situacao_BG->button(2)->setChecked(true);
    topo->addWidget(FilSit);
    BTDesativar2 = botao("BTDesativar2", QStringLiteral("Desativar Filtro"), topo);
    topo->addStretch();

    GBFiltro = new QGroupBox(QStringLiteral("Filtrar"));
    GBFiltro->setObjectName(QStringLiteral("GBFiltro"));
    // Two rows: the sector and the job, then the enjoyment period. The boxes are as wide as
    // their longest name, which one row would not leave them on a 1366-pixel screen.
    auto *lf = new QVBoxLayout(GBFiltro);
    auto *lfNomes = new QHBoxLayout;
    auto *lfPeriodo = new QHBoxLayout;
    lf->addLayout(lfNomes);
    lf->addLayout(lfPeriodo);
    lfNomes->addWidget(new QLabel(QStringLiteral("Setor")));
    CBSetor = new QComboBox;
    CBSetor->setObjectName(QStringLiteral("CBSetor"));
    CBSetor->setMinimumWidth(160);
    CBSetor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lfNomes->addWidget(CBSetor, 1);
    BTFiltrarSetor = botao("BTFiltrarSetor", QStringLiteral("Filtrar"), lfNomes);
    lfNomes->addWidget(new QLabel(QStringLiteral("Ou Função")));
    CBFuncao = new QComboBox;
    CBFuncao->setObjectName(QStringLiteral("CBFuncao"));
    CBFuncao->setMinimumWidth(160);
    CBFuncao->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lfNomes->addWidget(CBFuncao, 1);
    BTFiltrarFuncao = botao("BTFiltrarFuncao", QStringLiteral("Filtrar"), lfNomes);
    lfPeriodo->addWidget(new QLabel(QStringLiteral("Ou")));
    lfPeriodo->addWidget(new QLabel(QStringLiteral("Inicio Gozo")));
    DTInicioGozo = new QDateEdit;
    DTInicioGozo->setObjectName(QStringLiteral("DTInicioGozo"));
    DTInicioGozo->setCalendarPopup(true);
    lfPeriodo->addWidget(DTInicioGozo);
    lfPeriodo->addWidget(new QLabel(QStringLiteral("Fim Gozo")));
    DTFimGozo = new QDateEdit;
    DTFimGozo->setObjectName(QStringLiteral("DTFimGozo"));
    DTFimGozo->setCalendarPopup(true);
    lfPeriodo->addWidget(DTFimGozo);
    BTFiltrarPeriodo = botao("BTFiltrarPeriodo", QStringLiteral("Filtrar"), lfPeriodo);
    BTDesativar = botao("BTDesativar", QStringLiteral("Desativar Filtro"), lfPeriodo);
    lfPeriodo->addStretch();
    l->addWidget(GBFiltro);

    DBGridProg = new DBGrid(ProgFerias_DS);
    DBGridProg->setObjectName(QStringLiteral("DBGridProg"));
    DBGridProg->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 55);
    DBGridProg->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    DBGridProg->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    DBGridProg->addColumn(QStringLiteral("INIAQU"), QStringLiteral("Início Aquis."), 80);
    DBGridProg->addColumn(QStringLiteral("FIMAQU"), QStringLiteral("Fim Aquis."), 80);
    DBGridProg->addColumn(QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 80);
    DBGridProg->addColumn(QStringLiteral("LIMITE"), QStringLiteral("Dt. Limite"), 80);
    DBGridProg->addColumn(QStringLiteral("INICIO"), QStringLiteral("Dt. Inicio"), 80);
    DBGridProg->addColumn(QStringLiteral("FINAL"), QStringLiteral("Dt. Final"), 80);
    DBGridProg->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 90);
    DBGridProg->addColumn(QStringLiteral("OBSERV"), QStringLiteral("Observações"), 200);
    // A Qt view does not take ownership of its delegate; passing the grid as parent is what gets
    // it deleted.
    DBGridProg->setItemDelegate(new CorLinha(*ProgFerias_CDS, DBGridProg));
    l->addWidget(DBGridProg, 1);
    auto *legenda = new QLabel(QStringLiteral("Verde: Gozadas   Amarelo: Atenção Data Limite  Inferior a 60 Dias   "
                                              "Vermelho: Critico Férias Dobrada"));
    l->addWidget(legenda);

    GBEdicao = new QGroupBox;
    GBEdicao->setObjectName(QStringLiteral("GBEdicao"));
    auto *g = new QGridLayout(GBEdicao);
    auto rotulo = [&](const QString &t, int col) { g->addWidget(new QLabel(t), 0, col); };
    rotulo(QStringLiteral("Dt. Inicio"), 0);
    // The four editors write straight into the dataset's current row, so a date entered here fires
    // the INICIO handler above and DBFINAL shows the new end.
    DBINICIO = new DBDateEdit(ProgFerias_DS, QStringLiteral("INICIO"));
    DBINICIO->setObjectName(QStringLiteral("DBINICIO"));
    g->addWidget(DBINICIO, 1, 0);
    rotulo(QStringLiteral("Dt. Final"), 1);
    DBFINAL = new DBDateEdit(ProgFerias_DS, QStringLiteral("FINAL"));
    DBFINAL->setObjectName(QStringLiteral("DBFINAL"));
    g->addWidget(DBFINAL, 1, 1);
    rotulo(QStringLiteral("Observações"), 2);
    DBOBSERV = new DBEdit(ProgFerias_DS, QStringLiteral("OBSERV"));
    DBOBSERV->setObjectName(QStringLiteral("DBOBSERV"));
    g->addWidget(DBOBSERV, 1, 2);
    rotulo(QStringLiteral("Dt. Limite"), 3);
    DBLIMITE = new DBDateEdit(ProgFerias_DS, QStringLiteral("LIMITE"));
    DBLIMITE->setObjectName(QStringLiteral("DBLIMITE"));
    g->addWidget(DBLIMITE, 1, 3);
    auto *be = new QHBoxLayout;
    g->addLayout(be, 1, 4);
    BTAlterar = botao("BTAlterar", QStringLiteral("Alterar"), be);
    BTSalvar = botao("BTSalvar", QStringLiteral("Salvar"), be);
    BTCancelar = botao("BTCancelar", QStringLiteral("Cancelar"), be);
    g->setColumnStretch(2, 1);
    l->addWidget(GBEdicao);
    auto *impressao = new QHBoxLayout;
    l->addLayout(impressao);
    auto *gbOrdemImp = new QGroupBox(QStringLiteral("Ordem Impessão"));
    gbOrdemImp->setObjectName(QStringLiteral("GBOrdemImp"));
    auto *loi = new QHBoxLayout(gbOrdemImp);
    OrdemImp_BG = new QButtonGroup(gbOrdemImp);
    // Id 0 prints by sector and id 1 by month; BTImprimirClick picks both the row order and the
    // report form from it.
    n = 0;
    for (const char *t : {"Setor", "Mês"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t));
        OrdemImp_BG->addButton(r, n++);
        loi->addWidget(r);
    }
    OrdemImp_BG->button(0)->setChecked(true);
    impressao->addWidget(gbOrdemImp);
    BTImprimir = botao("BTImprimir", QStringLiteral("Imprimir"), impressao);
    impressao->addStretch();

    // "Por Periodo": the company's receipts of a month of the year, or of the year
    Recibos_CDS = new ClientDataSet(QStringLiteral("CDS_Recibos"), this);
    Recibos_CDS->setConnection(&conexao);
    // MESPER1 is text made of a two-digit month and a four-digit year, such as "032024", so
    // characters 3 to 6 are compared with the year and the first two with the month range. The
    // text comparison works because the months are padded with a zero: "09" falls between "01" and
    // "12".
    Recibos_CDS->setCommandText(QStringLiteral(
        "SELECT R.MATFUN, F.NOME, R.INIAQU, R.FIMAQU, R.INIG01, R.FIMG01, R.INIG02, R.FIMG02, R.MESPER1, R.SITREC "
        "FROM RECFER R LEFT JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "WHERE R.EMPRESA = :WEMP AND SUBSTRING(R.MESPER1 FROM 3 FOR 4) = :WANO "
        "AND SUBSTRING(R.MESPER1 FROM 1 FOR 2) BETWEEN :WMESINI AND :WMESFIM "
        "ORDER BY SUBSTRING(R.MESPER1 FROM 1 FOR 2), F.NOME"));
    Recibos_DS = new DataSource(Recibos_CDS, this);
    auto *periodo = new QWidget;
    abas->addTab(periodo, QStringLiteral("Por Periodo"));
    auto *lp = new QVBoxLayout(periodo);
    auto *tp = new QHBoxLayout;
    lp->addLayout(tp);
    tp->addWidget(new QLabel(QStringLiteral("Ano")));
    SEAnoPer = new QSpinBox;
    SEAnoPer->setObjectName(QStringLiteral("SEAnoPer"));
    SEAnoPer->setRange(1990, 2100);
    SEAnoPer->setValue(QDate::currentDate().year());
    tp->addWidget(SEAnoPer);
    tp->addWidget(new QLabel(QStringLiteral("Mês")));
    CBMes = new QComboBox;
    CBMes->setObjectName(QStringLiteral("CBMes"));
    // The position in the list is the month number, with 0 for the whole year. listaRecibos,
    // mesCredito and BTImprimirPerClick use the index directly, so the order must stay.
    for (const char *m : {"Todos", "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"})
        CBMes->addItem(QString::fromUtf8(m));
    tp->addWidget(CBMes);
    BTImprimirPer = botao("BTImprimirPer", QStringLiteral("Imprimir"), tp);
    tp->addStretch();
    DBGridPer = new DBGrid(Recibos_DS);
    DBGridPer->setObjectName(QStringLiteral("DBGridPer"));
    DBGridPer->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 55);
    DBGridPer->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    DBGridPer->addColumn(QStringLiteral("INIAQU"), QStringLiteral("Início Aquis."), 80);
    DBGridPer->addColumn(QStringLiteral("FIMAQU"), QStringLiteral("Fim Aquis."), 80);
    DBGridPer->addColumn(QStringLiteral("INIG01"), QStringLiteral("Início Gozo"), 80);
    DBGridPer->addColumn(QStringLiteral("FIMG01"), QStringLiteral("Fim Gozo"), 80);
    DBGridPer->addColumn(QStringLiteral("INIG02"), QStringLiteral("Início 2º"), 80);
    DBGridPer->addColumn(QStringLiteral("FIMG02"), QStringLiteral("Fim 2º"), 80);
    DBGridPer->addColumn(QStringLiteral("MESPER1"), QStringLiteral("Mês"), 60);
    lp->addWidget(DBGridPer, 1);

    // "Crédito Em Conta"
    CDS_ArqBco = new ClientDataSet(QStringLiteral("CDS_ArqBco"), this);
    CDS_ArqBco->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    for (const auto &[n, t] : {std::pair{"NOME", 60}, {"CPF", 14}, {"BCOSAL", 3}, {"AGESAL", 10}, {"DVAGESAL", 2},
                               {"TIPOCTADEP", 2}, {"CTASAL", 20}, {"DIGCTA", 2}})
        CDS_ArqBco->addFieldDef(QString::fromLatin1(n), FieldType::String, t);
    for (const char *d : {"INIG01", "INIAQU", "FIMAQU", "RETORNO"})
        CDS_ArqBco->addFieldDef(QString::fromLatin1(d), FieldType::Date);
    CDS_ArqBco->addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency, 4);
    CDS_ArqBco->addFieldDef(QStringLiteral("BRUTO"), FieldType::Currency, 4);
    CDS_ArqBco->addFieldDef(QStringLiteral("IMPRIM"), FieldType::String, 1);
    CDS_ArqBco->createDataSet();
    CDS_ArqBco->fieldByName(QStringLiteral("LIQUIDO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    CDS_ArqBco->fieldByName(QStringLiteral("BRUTO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    DS_ArqBco = new DataSource(CDS_ArqBco, this);
    auto *credito = new QWidget;
    abas->addTab(credito, QStringLiteral("Crédito Em Conta"));
    auto *lc = new QVBoxLayout(credito);
    auto *tc = new QHBoxLayout;
    lc->addLayout(tc);
    tc->addWidget(new QLabel(QStringLiteral("Banco")));
    CBBanco = new QComboBox;
    CBBanco->setObjectName(QStringLiteral("CBBanco"));
    tc->addWidget(CBBanco);
    tc->addWidget(new QLabel(QStringLiteral("Data Crédito")));
    DTCredito = new QDateEdit(QDate::currentDate());
    DTCredito->setObjectName(QStringLiteral("DTCredito"));
    DTCredito->setCalendarPopup(true);
    tc->addWidget(DTCredito);
    auto *gbOrdem = new QGroupBox(QStringLiteral("Ordenar"));
    auto *lo = new QHBoxLayout(gbOrdem);
    Ordem_BG = new QButtonGroup(gbOrdem);
    n = 0;
    for (const char *t : {"Alfabetica", "Data Inicio"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t));
        Ordem_BG->addButton(r, n++);
        lo->addWidget(r);
    }
    Ordem_BG->button(0)->setChecked(true);
    tc->addWidget(gbOrdem);
    BTGerarArq = botao("BTGerarArq", QStringLiteral("Gerar Arq."), tc);
    // Hidden until filtraBanco sees a bank chosen, because a file is made for one bank at a time.
    BTGerarArq->setVisible(false);
    tc->addStretch();
    auto *tc2 = new QHBoxLayout;
    lc->addLayout(tc2);
    tc2->addWidget(new QLabel(QStringLiteral("Gravar Na Pasta")));
    EdPasta = new QLineEdit(QStringLiteral("C:\\VELMO\\ZUZAZ"));
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    EdPasta->setMinimumWidth(220);
    tc2->addWidget(EdPasta);
    tc2->addWidget(new QLabel(QStringLiteral("Lote")));
    EdLote = new QLineEdit;
    EdLote->setObjectName(QStringLiteral("EdLote"));
    // With four characters at most, the highest lot that can be entered is 9999; BTGerarArqClick
    // refuses zero and anything that is not a number.
    EdLote->setMaxLength(4);
    EdLote->setMaximumWidth(60);
    tc2->addWidget(EdLote);
    BTBanco = botao("BTBanco", QStringLiteral("Banco"), tc2);
    BTRelatorio = botao("BTRelatorio", QStringLiteral("Relatório"), tc2);
    tc2->addStretch();
    DBGridBco = new DBGrid(DS_ArqBco);
    DBGridBco->setObjectName(QStringLiteral("DBGridBco"));
    DBGridBco->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 55);
    DBGridBco->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    DBGridBco->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    DBGridBco->addColumn(QStringLiteral("BCOSAL"), QStringLiteral("Banco"), 50);
    DBGridBco->addColumn(QStringLiteral("AGESAL"), QStringLiteral("Agência"), 70);
    DBGridBco->addColumn(QStringLiteral("CTASAL"), QStringLiteral("Conta"), 100);
    DBGridBco->addColumn(QStringLiteral("DIGCTA"), QStringLiteral("Dv"), 30);
    DBGridBco->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 90);
    DBGridBco->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("Imprimir"), 60);
    lc->addWidget(DBGridBco, 1);
    // The list is rebuilt on each visit to this tab, which picks up a month changed on the
    // receipts tab. It also puts every IMPRIM mark back to "S" and clears the chosen bank.
    connect(abas, &QTabWidget::currentChanged, this, [this, abas, credito](int) {
        if (abas->currentWidget() == credito)
            guarded([&] { preencheCredito(); });
    });
    // activated fires only when the user picks an entry, so preencheCredito can clear and refill
    // the box without starting the filter. Code that sets the bank itself has to call filtraBanco,
    // as BTGerarArqClick does.
    connect(CBBanco, &QComboBox::activated, this, [this] { guarded([&] { filtraBanco(); }); });
    // "Alfabetica" sorts by bank first and by name within each bank, so with several banks shown
    // the names start again at each one.
    connect(Ordem_BG, &QButtonGroup::idClicked, this, [this](int id) {
        guarded([&] { CDS_ArqBco->setIndexFieldNames(id == 0 ? QStringLiteral("BCOSAL;NOME") : QStringLiteral("INIG01")); });
    });
    connect(DBGridBco, &QAbstractItemView::doubleClicked, this, [this] { guarded([&] { alternaImprim(); }); });
    connect(BTGerarArq, &QPushButton::clicked, this, [this] { guarded([&] { BTGerarArqClick(); }); });
    connect(BTBanco, &QPushButton::clicked, this, [this] { guarded([&] { BTBancoClick(); }); });
    connect(BTRelatorio, &QPushButton::clicked, this, [this] { guarded([&] { BTRelatorioClick(); }); });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([&] { BTImprimirClick(); }); });
    connect(BTImprimirPer, &QPushButton::clicked, this, [this] { guarded([&] { BTImprimirPerClick(); }); });

    auto *rodape = new QHBoxLayout;
    corpo->addLayout(rodape);
    rodape->addStretch();
    BTFechar = botao("BTFechar", QStringLiteral("Fechar"), rodape);

    connect(BTExecutar, &QPushButton::clicked, this, [this] { guarded([&] { BTExecutarClick(); }); });
    connect(BTAlterar, &QPushButton::clicked, this, [this] { guarded([&] { BTAlterarClick(); }); });
    connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([&] { BTSalvarClick(); }); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { guarded([&] { BTCancelarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Situacao_BG, &QButtonGroup::idClicked, this, [this] { guarded([&] { aplicaSituacao(); }); });
    // Moving to another row may go from a planned vacation to a taken one, so the edit panel is
    // reconsidered on each scroll.
    connect(ProgFerias_CDS, &ClientDataSet::afterScrolled, this, [this] { mostraEdicao(); });
    connect(BTFiltrarSetor, &QPushButton::clicked, this,
            [this] { guarded([&] { filtra(FiltroProgramacao::Por::Setor); }); });
    connect(BTFiltrarFuncao, &QPushButton::clicked, this,
            [this] { guarded([&] { filtra(FiltroProgramacao::Por::Funcao); }); });
    connect(BTFiltrarPeriodo, &QPushButton::clicked, this,
            [this] { guarded([&] { filtra(FiltroProgramacao::Por::Periodo); }); });
    connect(BTDesativar, &QPushButton::clicked, this, [this] { guarded([&] { desativaFiltro(); }); });
    connect(BTDesativar2, &QPushButton::clicked, this, [this] { guarded([&] { desativaFiltro(); }); });
    // editingFinished waits until the year is complete, whereas valueChanged would also fire on
    // the digits typed along the way. The period boxes are then reset to the new year, replacing
    // dates the user had chosen.
    connect(SpinEdit2, &QSpinBox::editingFinished, this, [this] { periodoDoAno(); });
    connect(SEAnoPer, &QSpinBox::valueChanged, this, [this] { guarded([&] { listaRecibos(); }); });
    connect(CBMes, &QComboBox::currentIndexChanged, this, [this] { guarded([&] { listaRecibos(); }); });
    // The callback reads m_filtro each time it tests a row, so changing m_filtro needs no new
    // callback. It does need the dataset to test its rows again, which aplicaFiltro brings about.
    ProgFerias_CDS->setOnFilterRecord([this](ClientDataSet &d) {
        auto f = [&](const char *n) -> Field & { return d.fieldByName(QString::fromLatin1(n)); };
        return PassaFiltroProgramacao(m_filtro, {f("SETOR").asString(), f("FUNCAO").asString(), f("INICIO").asDate(),
                                                 f("FINAL").asDate(), int(f("STATUS").asInteger())});
    });
    setLeavesWithoutChecks(BTCancelar);
    periodoDoAno();
    guarded([&] { carregaListas(); });
    // The planning dataset is still closed here, so this call hides the edit panel until there is
    // a row to edit.
    mostraEdicao();
}

// Each entry shows the name and carries the trimmed code as its data, and filtra compares by the
// code. The jobs are those of the session's salary table alone. Both boxes are cleared first, so a
// second call does not duplicate entries.
void TFR_ProgFerias::carregaListas()
{
    const int empresa = sessao().CodEmpresa;
    CBSetor->clear();
    for (const auto &r : m_c.execute(QStringLiteral("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? "
                                                    "ORDER BY NOMESETOR"),
                                     {empresa})
                             .rows)
        CBSetor->addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
    CBFuncao->clear();
    for (const auto &r : m_c.execute(QStringLiteral("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? "
                                                    "AND TABELA = ? ORDER BY NOMECARGO"),
                                     {empresa, sessao().NumTabSalarios})
                             .rows)
        CBFuncao->addItem(r[1].toString().trimmed(), r[0].toString().trimmed());
}

// Sets the period to the whole year in SpinEdit2, for example 1 January 2024 to 31 December 2024.
// It only fills the boxes; rows are filtered by them when BTFiltrarPeriodo is pressed.
void TFR_ProgFerias::periodoDoAno()
{
    DTInicioGozo->setDate(QDate(SpinEdit2->value(), 1, 1));
    DTFimGozo->setDate(QDate(SpinEdit2->value(), 12, 31));
}

// Copies all the criteria from the screen and lets "por" say which button was pressed. The values
// are a snapshot: choosing another sector afterwards changes neither the grid nor the printout
// until a filter button is pressed again. With an empty list currentData is invalid and the code
// becomes an empty string.
void TFR_ProgFerias::filtra(FiltroProgramacao::Por por)
{
    m_filtro.por = por;
    m_filtro.setor = CBSetor->currentData().toString();
    m_filtro.funcao = CBFuncao->currentData().toString();
    m_filtro.inicio = DTInicioGozo->date();
    m_filtro.fim = DTFimGozo->date();
    aplicaFiltro();
}

void TFR_ProgFerias::desativaFiltro()
{
    m_filtro = FiltroProgramacao{};
    // setChecked does not emit idClicked, so aplicaSituacao does not run from here and the filter
    // has to be applied explicitly. The button must be set first, because aplicaFiltro reads the
    // situation from it.
    Situacao_BG->button(2)->setChecked(true);
    aplicaFiltro();
}

// Reopens the receipts for the year and month in the boxes. A single month uses the same value for
// both ends of the range, so index 3 gives "03" to "03"; index 0 gives "01" to "12". The dataset
// is closed first so that the new parameters take effect on opening.
void TFR_ProgFerias::listaRecibos()
{
    ClientDataSet &r = *Recibos_CDS;
    r.close();
    r.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    r.paramByName(QStringLiteral("WANO")).setAsString(QString::number(SEAnoPer->value()));
    const int mes = CBMes->currentIndex();
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    r.paramByName(QStringLiteral("WMESINI")).setAsString(mes > 0 ? mm : QStringLiteral("01"));
    r.paramByName(QStringLiteral("WMESFIM")).setAsString(mes > 0 ? mm : QStringLiteral("12"));
    r.open();
}

// ExecutaProgramacao runs before the query is opened, so the grid shows the planning rows as that
// call left them. The current filter is then applied to the new rows instead of being reset.
void TFR_ProgFerias::BTExecutarClick()
{
    ExecutaProgramacao(m_c, SpinEdit2->value());
    ClientDataSet &p = *ProgFerias_CDS;
    p.close();
    p.paramByName(QStringLiteral("WANO")).setAsString(QString::number(SpinEdit2->value()));
    p.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    p.open();
    aplicaFiltro();
}

void TFR_ProgFerias::aplicaSituacao()
{
    // chosen alone, the situation replaces the filter
    m_filtro.por = FiltroProgramacao::Por::Situacao;
    aplicaFiltro();
}

void TFR_ProgFerias::aplicaFiltro()
{
    // The situation is read from the buttons on each call, so a filter by sector, job or period
    // also carries the situation chosen at that moment. Any id other than 0 or 1 counts as all.
    m_filtro.situacao = Situacao_BG->checkedId() == 0   ? SituacaoProgramacao::NaoGozadas
                        : Situacao_BG->checkedId() == 1 ? SituacaoProgramacao::Gozadas
                                                        : SituacaoProgramacao::Todas;
    ClientDataSet &p = *ProgFerias_CDS;
    // With the dataset still closed the choice stays in m_filtro, and BTExecutarClick applies it
    // after opening.
    if (!p.active())
        return;
    // The filter can be left off only when the situation alone is being filtered and it is
    // "Todas". With a sector chosen and "Todas" checked it must stay on, or the sector would be
    // ignored.
    const bool todas = m_filtro.por == FiltroProgramacao::Por::Situacao &&
                       m_filtro.situacao == SituacaoProgramacao::Todas;
    // Switching it off and on again makes the dataset test its rows against the changed m_filtro,
    // even when it was filtered already.
    p.setFiltered(false);
    p.setFiltered(!todas);
    mostraEdicao();
}

// Sets the edit panel and its buttons from the dataset's state: the panel needs a current row, and
// either Alterar or the pair Salvar and Cancelar is shown. It keeps no state of its own, so each
// method that changes the dataset's state or filter calls it at the end.
void TFR_ProgFerias::mostraEdicao()
{
    ClientDataSet &p = *ProgFerias_CDS;
    // Tested before STATUS is read below, as a closed or empty dataset has no row to read it from.
    const bool temLinha = p.active() && !p.isEmpty();
    const bool edita = p.state() == DataSetState::Edit;
    // a taken row keeps the receipt's dates
    GBEdicao->setVisible(temLinha && (edita || p.fieldByName(QStringLiteral("STATUS")).asInteger() != 9));
    BTAlterar->setVisible(!edita);
    BTSalvar->setVisible(edita);
    BTCancelar->setVisible(edita);
}

void TFR_ProgFerias::BTAlterarClick()
{
    ClientDataSet &p = *ProgFerias_CDS;
    // Repeats the panel's own condition, so a taken row is not put into edit even if the click
    // arrives some other way.
    if (!p.active() || p.isEmpty() || p.fieldByName(QStringLiteral("STATUS")).asInteger() == 9)
        return;
    p.edit();
    mostraEdicao();
    DBINICIO->setFocus();
}

void TFR_ProgFerias::BTSalvarClick()
{
    ClientDataSet &p = *ProgFerias_CDS;
    if (p.state() != DataSetState::Edit)
        return;
    // post ends the edit in the local dataset and applyUpdates then sends the change to
    // FERIAS_PROG. The order matters: before post the typed values are not yet a finished change
    // that can be sent.
    p.post();
    p.applyUpdates(0);
    mostraEdicao();
}

void TFR_ProgFerias::BTCancelarClick()
{
    if (ProgFerias_CDS->state() == DataSetState::Edit)
        ProgFerias_CDS->cancel();
    mostraEdicao();
}

QString TFR_ProgFerias::mesCredito() const
{
    const int mes = CBMes->currentIndex();
    if (mes > 0)
        return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(SEAnoPer->value());
    return sessao().MesAno;
}

// Rebuilds the credit list for the month from two sources, the payments and the vacation dates of
// the receipts, joined by MATFUN. It leaves each row marked "S", no bank chosen and the file
// button hidden, so a caller that wants the old marks or bank must save them first.
void TFR_ProgFerias::preencheCredito()
{
    ClientDataSet &l = *CDS_ArqBco;
    // A bank filter left on would still apply to the rows appended below, so it goes off before
    // the list is emptied.
    l.setFiltered(false);
    l.emptyDataSet();
    const QString mes = mesCredito();
    const auto linhas = CarregaCreditoFerias(m_c, sessao().CodEmpresa, mes);
    // The dates are indexed by employee so each payment finds its own in one lookup. If an
    // employee came twice, the later entry would replace the earlier one.
    QHash<int, GozoRecibo> gozos;
    for (const auto &[matFun, g] : GozoDoMes(m_c, mes))
        gozos.insert(matFun, g);
    QStringList bancos;
    for (const LinhaCreditoFerias &x : linhas) {
        const FavorecidoRemessa &f = x.f;
        l.append();
        auto poe = [&](const char *n, const QString &v) { l.fieldByName(QString::fromLatin1(n)).setAsString(v); };
        // An invalid date is skipped, which leaves the field null instead of storing a meaningless
        // value.
        auto data = [&](const char *n, const QDate &d) {
            if (d.isValid())
                l.fieldByName(QString::fromLatin1(n)).setAsDate(d);
        };
        l.fieldByName(QStringLiteral("MATFUN")).setAsInteger(f.matFun);
        poe("NOME", f.nome);
        poe("CPF", f.cpf);
        poe("BCOSAL", f.banco);
        poe("AGESAL", f.agencia);
        poe("DVAGESAL", f.dvAgencia);
        poe("TIPOCTADEP", f.tipoConta);
        poe("CTASAL", f.conta);
        poe("DIGCTA", f.dvConta);
        // A payment with no matching dates stays in the list, with its four date fields null.
        if (const auto g = gozos.constFind(f.matFun); g != gozos.constEnd()) {
            data("INIG01", g->inig01);
            data("INIAQU", g->iniAqu);
            data("FIMAQU", g->fimAqu);
            data("RETORNO", g->retorno);
        }
        l.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(f.liquido);
        poe("IMPRIM", QStringLiteral("S"));
        l.post();
        // Each bank enters the box once, trimmed, in the same form filtraBanco compares. Rows with
        // a blank bank add no entry and are seen only while no bank is chosen.
        if (!f.banco.trimmed().isEmpty() && !bancos.contains(f.banco.trimmed()))
            bancos << f.banco.trimmed();
    }
    bancos.sort();
    CBBanco->clear();
    // The blank first entry stands for all banks and becomes the selected one after the refill.
    CBBanco->addItem(QString());
    CBBanco->addItems(bancos);
    BTGerarArq->setVisible(false);
    l.first();
}

void TFR_ProgFerias::filtraBanco()
{
    const QString banco = CBBanco->currentText();
    // The bank is captured by value, so the filter keeps testing the bank of this call until the
    // method runs again. This also replaces the callback that BTBancoClick installs.
    CDS_ArqBco->setOnFilterRecord(
        [banco](ClientDataSet &d) { return d.fieldByName(QStringLiteral("BCOSAL")).asString().trimmed() == banco; });
    CDS_ArqBco->setFiltered(false);
    CDS_ArqBco->setFiltered(!banco.isEmpty());
    BTGerarArq->setVisible(!banco.isEmpty());
}

void TFR_ProgFerias::alternaImprim()
{
    ClientDataSet &l = *CDS_ArqBco;
    if (l.isEmpty())
        return;
    l.edit();
    Field &f = l.fieldByName(QStringLiteral("IMPRIM"));
    // Anything other than "S" becomes "S". The mark is changed only in the in-memory list.
    f.setAsString(f.asString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    l.post();
}

// Reloads the list, puts the clerk's marks and the bank back, and writes the bank's file. The
// reload comes before the lot is checked, so a missing lot stops the file but leaves the list
// already refreshed.
void TFR_ProgFerias::BTGerarArqClick()
{
    // every receipt of the month must be released before the list is made again
    if (const QString recusa = RecusaCreditoFerias(m_c, mesCredito()); !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    const QString banco = CBBanco->currentText();
    // the clerk's "N" marks outlive the new list: whom he took out is not paid
    ClientDataSet &l = *CDS_ArqBco;
    // The marks are collected with the filter off because the reload resets the rows of all banks,
    // not just those of the chosen one. They are kept by MATFUN, since the old rows themselves are
    // discarded.
    QSet<int> naoPagar;
    l.setFiltered(false);
    for (l.first(); !l.eof(); l.next())
        if (l.fieldByName(QStringLiteral("IMPRIM")).asString() == QLatin1String("N"))
            naoPagar.insert(int(l.fieldByName(QStringLiteral("MATFUN")).asInteger()));
    preencheCredito();
    // preencheCredito left the filter off, so the loop reaches every bank's rows. Neither sort
    // order uses IMPRIM, so changing it does not move a row while the loop is running.
    for (l.first(); !l.eof(); l.next())
        if (naoPagar.contains(int(l.fieldByName(QStringLiteral("MATFUN")).asInteger()))) {
            l.edit();
            l.fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("N"));
            l.post();
        }
    // The refill emptied the box, so the bank is looked up by its text. If it has no rows in the
    // new list, findText gives -1, the blank entry is selected and the method ends without a file.
    const int i = CBBanco->findText(banco);
    CBBanco->setCurrentIndex(i < 0 ? 0 : i);
    filtraBanco();
    if (banco.isEmpty() || i < 0)
        return;
    // toInt gives 0 for an empty or non-numeric text, so "", "abc" and "0" all end in the message,
    // while "0012" passes as 12.
    if (EdLote->text().trimmed().toInt() <= 0) {
        ShowMessage(TextoInformeLote);
        EdLote->setFocus();
        return;
    }

    // the file of the chosen bank, by the vacation credit's writer
    PedidoCreditoFerias p;
    p.empresa = sessao().CodEmpresa;
    p.banco = banco;
    p.mesAno = mesCredito();
    p.lote = EdLote->text().trimmed().toInt();
    p.dataCredito = DTCredito->date();
    p.pasta = paths::mapPath(EdPasta->text().trimmed());
    p.arquivo = NomeArquivoFerias(p.mesAno);
    // filtraBanco has just filtered the list, so this loop sees only the chosen bank's rows. Those
    // marked "N" are handed over too, flagged PagarNao, and it is GravaCreditoFerias that deals
    // with them.
    for (l.first(); !l.eof(); l.next()) {
        LinhaCreditoFerias x;
        auto t = [&](const char *n) { return l.fieldByName(QString::fromLatin1(n)).asString(); };
        x.f.matFun = int(l.fieldByName(QStringLiteral("MATFUN")).asInteger());
        x.f.nome = t("NOME");
        x.f.cpf = t("CPF");
        x.f.banco = t("BCOSAL");
        x.f.agencia = t("AGESAL");
        x.f.dvAgencia = t("DVAGESAL");
        x.f.tipoConta = t("TIPOCTADEP");
        x.f.conta = t("CTASAL");
        x.f.dvConta = t("DIGCTA");
        x.f.liquido = l.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        x.f.mesAno = p.mesAno;
        x.pagar = t("IMPRIM") == QLatin1String("N") ? PagarNao : PagarSim;
        p.linhas.push_back(x);
    }
    l.first();
    // There are three outcomes: the file was written, it failed with reasons, or neither, which is
    // reported as a bank that has no such file. The people left out are added to the message in
    // each case.
    const ResultadoCredito r = GravaCreditoFerias(m_c, p, relogio);
    QString texto;
    if (r.gravado)
        texto = QStringLiteral("Arquivo gerado com sucesso na pasta ") + EdPasta->text().trimmed() +
                QStringLiteral(" Com o nome.: ") + p.arquivo;
    else if (!r.falhas.isEmpty())
        texto = r.falhas.join(QLatin1Char('\n'));
    else
        texto = QStringLiteral("O banco %1 não tem arquivo de crédito de férias; nenhum arquivo foi gerado.").arg(banco);
    if (!r.deixados.isEmpty())
        texto += QStringLiteral("\n\nFicaram fora do arquivo (não enviados):\n") + r.deixados.join(QLatin1Char('\n'));
    ShowMessage(texto.trimmed());
}

// Prints from rows loaded again through the connection, not from the grid. The year is the one in
// the box now, even if BTExecutar has not been pressed for it, and the filter is the last one
// applied.
void TFR_ProgFerias::BTImprimirClick()
{
    const int ano = SpinEdit2->value();
    const bool porMes = OrdemImp_BG->checkedId() == 1;
    ClientDataSet *prog = CriaProgCDS(nullptr);
    // CriaProgCDS got no owner, so this pointer frees the buffer. It is declared before the forms
    // and therefore outlives them, which they need while they print from it.
    const std::unique_ptr<ClientDataSet> dono(prog);
    PreencheProgCDS(*prog, EscalaFerias(m_c, ano, m_filtro, porMes ? OrdemEscala::Mes : OrdemEscala::Setor),
                    NomesDosMeses(m_c));
    ClientDataSet empresa(QStringLiteral("EmpresaProgFerias"));
    abreEmpresa(empresa, m_c);
    // Dropped before the preview, so that a preview that fails does not leave the previous report
    // looking like the latest one.
    m_ultimaImpressao.reset();
    if (porMes) {
        TFR_PrintFerPer form(prog, &empresa, ano);
        form.RLReport1->preview();
        // The form and its report end with this block; the prepared pages are stored in an object
        // of their own so they remain afterwards.
        m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
    } else {
        TFR_PrintProgFerias form(prog, &empresa, ano);
        form.RLReport1->preview();
        m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
    }
}

void TFR_ProgFerias::BTImprimirPerClick()
{
    // The receipts are not loaded when the screen opens, so printing before touching the year or
    // month loads them here.
    if (!Recibos_CDS->active())
        listaRecibos();
    const int mes = CBMes->currentIndex();
    const QString referencia =
        mes > 0 ? QStringLiteral("Férias do Mês..: %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(SEAnoPer->value())
                : QStringLiteral("Férias do Ano..: %1").arg(SEAnoPer->value());
    ClientDataSet empresa(QStringLiteral("EmpresaProgFerias"));
    abreEmpresa(empresa, m_c);
    TFR_PrintFerGoz form(Recibos_CDS, &empresa, referencia);
    m_ultimaImpressao.reset();
    form.RLReport1->preview();
    m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
}

namespace {

// "MMYYYY" as month name + "/" + year.
QString mesPorExtenso(db::Connection &c, const QString &mesAno)
{
    // The names are indexed by month number from 1, so "072024" takes entry 7 and adds "/2024". A
    // text that does not begin with a month from 1 to 12 is returned unchanged, which also keeps
    // the index within the list.
    const int mes = mesAno.left(2).toInt();
    if (mes < 1 || mes > 12)
        return mesAno;
    return NomesDosMeses(c)[mes] + QLatin1Char('/') + mesAno.mid(2);
}

} // namespace

// Passes the live credit list to the bank report, so the filter and order are changed for the call
// and put back afterwards. With no bank chosen it covers all banks; rows marked "N" are left out
// either way.
void TFR_ProgFerias::BTBancoClick()
{
    ClientDataSet &l = *CDS_ArqBco;
    // the rows to credit of the list as shown, by bank and name
    const QString banco = CBBanco->currentText();
    l.setOnFilterRecord([banco](ClientDataSet &d) {
        return (banco.isEmpty() || d.fieldByName(QStringLiteral("BCOSAL")).asString().trimmed() == banco) &&
               d.fieldByName(QStringLiteral("IMPRIM")).asString() != QLatin1String("N");
    });
    l.setFiltered(false);
    l.setFiltered(true);
    // The screen's order is remembered because the report needs the rows grouped by bank, while
    // the clerk may be viewing them by start date.
    const QString ordem = l.indexFieldNames();
    l.setIndexFieldNames(QStringLiteral("BCOSAL;NOME"));
    l.first();
    // The report is run by its registered name, so its class is not needed here. The list travels
    // as a QObject pointer to this same dataset, not as a copy, and must keep its filter and order
    // until the call returns.
    const QVariant r = runAction(
        QStringLiteral("TFR_PrintRelBco"), this,
        {{QStringLiteral("lista"), QVariant::fromValue<QObject *>(&l)},
         {QStringLiteral("titulo"), QStringLiteral("RELAÇÃO BANCÁRIA FÉRIAS DO MES : ") + mesPorExtenso(m_c, mesCredito())}});
    m_ultimaRelacaoBanco = r.toStringList();
    l.setIndexFieldNames(ordem);
    // Puts back the filter by bank alone, so the rows marked "N" reappear in the grid.
    filtraBanco();
}

// Prints the list with the filter and order it has on screen. That filter looks only at the bank,
// so rows marked "N" reach this report, unlike the one of BTBancoClick.
void TFR_ProgFerias::BTRelatorioClick()
{
    ClientDataSet empresa(QStringLiteral("EmpresaProgFerias"));
    abreEmpresa(empresa, m_c);
    TFR_PrintRelFerias form(CDS_ArqBco, &empresa, QStringLiteral("Férias do Mês..: ") + mesPorExtenso(m_c, mesCredito()));
    m_ultimaImpressao.reset();
    form.RLReport1->preview();
    m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
}

} // namespace zuzaz
