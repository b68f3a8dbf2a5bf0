/*
 * Builds the routines dialog and runs its posting of another system's payroll items for one
 * employee and month. The constructor creates the tabs, lays them out in a scroll area and
 * connects the buttons at the end. Locating an employee sets m_matFun, which the month display and
 * the posting depend on; 0 means that nobody is located. The month and year are read from their
 * controls at the moment of use. A posting goes from the keyed grid through validation to
 * LancaOutroSistema, and the month is then read again from the database.
 */
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/LancaOutroSistema.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TFR_Rotinas::TFR_Rotinas(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Rotinas"));
    setWindowTitle(S("Rotinas"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    montaDiversas();

    TabLancar = new QWidget(PageControl1);
    TabLancar->setObjectName(S("TabLancar"));
    PageControl1->addTab(TabLancar, S("Lançar"));
    montaGeral();
    montaESocial();
    montaImportar();
    montaConferencia();
    montaWeb();
    montaDiversos();
    montaTabSheet10();
    montaSPDATA();

    // "Lançar": month, year and employee
    CBMes = new QComboBox(TabLancar);
    CBMes->setObjectName(S("CBMes"));
    // The position in this list is the month number, counted from 1, that mesAno() and
    // BtLancarClick pass on: Janeiro is 1, Dezembro 12, Dec Parcela II 13 and Dec Parcela I 14.
    // Reordering the entries would post to another month.
    CBMes->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                     S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro"), S("Dec Parcela II"),
                     S("Dec Parcela I")});
    // Calendar months 1 to 12 map to positions 0 to 11, so the two Dec Parcela entries are never
    // preselected.
    CBMes->setCurrentIndex(QDate::currentDate().month() - 1);
    SpinAno = new QSpinBox(TabLancar);
    SpinAno->setObjectName(S("SpinAno"));
    // The range comes before the value, because a spin box clamps its value to the range in force,
    // which by default ends at 99.
    SpinAno->setRange(1990, AnoMaximoLancamento());
    SpinAno->setValue(QDate::currentDate().year());
    CBSetor = new QComboBox(TabLancar);
    CBSetor->setObjectName(S("CBSetor"));
    CBSetor->setMinimumWidth(260);
    // The empty first entry stands for no chosen sector and is there even when the query brings no
    // rows.
    CBSetor->addItem(QString());
    guarded([this] {
        // The text shows code and name joined by a hyphen, while the code alone goes into the
        // item's data, so it can be read without splitting the text.
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY NOMESETOR"),
                                                   {sessao().CodEmpresa})
                                    .rows)
            CBSetor->addItem(r[0].toString().trimmed() + S("-") + r[1].toString().trimmed(), r[0].toString().trimmed());
    });
    EdCodigo = new QLineEdit(TabLancar);
    EdCodigo->setObjectName(S("EdCodigo"));
    EdCodigo->setMaximumWidth(90);
    BitBtn20 = botaoNomeado(TabLancar, "BitBtn20", S("Localizar"));
    LbNome = new QLabel(TabLancar);
    LbNome->setObjectName(S("LbNome"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Mês"), TabLancar));
    topo->addWidget(CBMes);
    topo->addWidget(new QLabel(S("Ano"), TabLancar));
    topo->addWidget(SpinAno);
    topo->addWidget(new QLabel(S("Setor"), TabLancar));
    topo->addWidget(CBSetor);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(S("Funcionário"), TabLancar));
    topo->addWidget(EdCodigo);
    topo->addWidget(BitBtn20);
    topo->addWidget(LbNome, 1);

    PageControl2 = new QTabWidget(TabLancar);
    PageControl2->setObjectName(S("PageControl2"));
    TabZuzaz = new QWidget(PageControl2);
    TabZuzaz->setObjectName(S("TabZuzaz"));
    PageControl2->addTab(TabZuzaz, S("Zuzaz"));
    montaFerias();
    montaRescisao();
    montaTabelaRde();
    montaAfastamentos();

    // "Zuzaz": the other system's items keyed, then the month as it stands
    auto *grupo = new QGroupBox(S("Informações do Outro Sistema"), TabZuzaz);
    // The column numbers are fixed in other methods: 0 to 2 are read by BtLancarClick, a change in
    // 0 triggers the lookup, and 3 receives the description.
    GridOutro = new QTableWidget(0, 4, grupo);
    GridOutro->setObjectName(S("GridOutro"));
    GridOutro->setHorizontalHeaderLabels({S("Código"), S("Quant"), S("Valor"), S("Descrição Nosso Sistema")});
    GridOutro->horizontalHeader()->setStretchLastSection(true);
    // The short columns as wide as their titles and an amount: the description takes the rest.
    GridOutro->setColumnWidth(0, 70);
    GridOutro->setColumnWidth(1, 70);
    GridOutro->setColumnWidth(2, 100);
    BtIncluir = botaoNomeado(grupo, "BtIncluir", S("Incluir"));
    BtExcluir = botaoNomeado(grupo, "BtExcluir", S("Excluir"));
    BtLancar = botaoNomeado(grupo, "BtLancar", S("Lançar"));
    // The buttons under the items, not beside them: the grid keeps the group's whole width.
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtIncluir);
    botoes->addWidget(BtExcluir);
    botoes->addStretch();
    botoes->addWidget(BtLancar);
    auto *lg = new QVBoxLayout(grupo);
    lg->addWidget(GridOutro, 1);
    lg->addLayout(botoes);

    CDS_Rde = new ClientDataSet(S("CDS_Rde"), this);
    CDS_Rde->setConnection(m_conexao);
    // The left join keeps entries whose code has no description in the company's table; they show
    // with an empty description. The three parameters are filled by mostraMes, so the dataset is
    // not opened here.
    CDS_Rde->setCommandText(S("SELECT R.CODRDE, R.TIPORDE, T.DESCRICAO AS DESCRDE, R.QUANT, R.VALOR, R.INCINSS, R.INCIRRF, R.INCFGTS "
                              "FROM RDEGERAL R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                              "WHERE R.MATFUN = :WMAT AND R.MESANO = :WMES AND R.EMPRESA = :WEMP ORDER BY R.CODRDE, R.TIPORDE"));
    DS_Rde = new DataSource(CDS_Rde, this);
    DBGridRde = new DBGrid(DS_Rde, TabZuzaz);
    DBGridRde->setObjectName(S("DBGridRde"));
    DBGridRde->addColumn(S("CODRDE"), S("Código"), 60);
    DBGridRde->addColumn(S("DESCRDE"), S("Descrição"), 280);
    DBGridRde->addColumn(S("QUANT"), S("Quant"), 80);
    DBGridRde->addColumn(S("VALOR"), S("Valor"), 110);
    DBGridRde->addColumn(S("INCINSS"), S("INSS"), 45);
    DBGridRde->addColumn(S("INCIRRF"), S("IRRF"), 45);
    DBGridRde->addColumn(S("INCFGTS"), S("FGTS"), 45);
    // This grid only shows what is stored; new items are keyed in GridOutro.
    DBGridRde->setReadOnly(true);
    auto *bases = new QGroupBox(S("Bases de Calculos"), TabZuzaz);
    LbTotais = new QLabel(bases);
    LbTotais->setObjectName(S("LbTotais"));
    BtBasesAtualizar = botaoNomeado(bases, "BtBasesAtualizar", S("Atualizar"));
    BtBasesAtualizar->setToolTip(S("Refaz as incidências de INSS, IRRF e FGTS dos lançamentos do mês pela tabela de proventos e descontos"));
    auto *lb = new QHBoxLayout(bases);
    lb->addWidget(LbTotais, 1);
    lb->addWidget(BtBasesAtualizar);
    auto *lz = new QVBoxLayout(TabZuzaz);
    auto *acima = new QHBoxLayout;
    acima->addWidget(grupo, 3);
    acima->addWidget(montaCadastro(TabZuzaz), 2);
    lz->addLayout(acima, 2);
    lz->addWidget(new QLabel(S("Lançamentos do mês"), TabZuzaz));
    lz->addWidget(DBGridRde, 3);
    lz->addWidget(montaItensMes(TabZuzaz));
    lz->addWidget(bases);

    auto *ll = new QVBoxLayout(TabLancar);
    ll->addLayout(topo);
    ll->addWidget(PageControl2, 1);

    BtFechar = botaoNomeado(this, "BtFechar", S("&Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtFechar);
    // The tabs scroll up and down when the screen is shorter than the tallest of them (a
    // notebook's 1366x768), never sideways: every tab is laid out to fit that width, so
    // every button stays reachable and "Fechar" stays on the screen.
    RolagemAbas = new QScrollArea(this);
    RolagemAbas->setObjectName(S("RolagemAbas"));
    RolagemAbas->setWidgetResizable(true);
    RolagemAbas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RolagemAbas->setFrameShape(QFrame::NoFrame);
    // The scroll area becomes the parent and owner of PageControl1 here, although it was created
    // as a child of the dialog.
    RolagemAbas->setWidget(PageControl1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RolagemAbas, 1);
    layout->addLayout(rodape);
    // The preferred size is cut to the free screen area less the frame. With 1366x728 available
    // the limit is 1350x688, so the window opens at 1280x688. Without a screen it stays 1280x700.
    QSize tamanho(1280, 700);
    if (const QScreen *tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(16, 40));  // the window's frame and title
    resize(tamanho);
    PageControl1->setCurrentWidget(TabLancar);

    // Connects a button to a handler without arguments and runs it through guarded, so the
    // handlers need no wrapping of their own. The method pointer is captured by value because the
    // click comes long after this constructor has returned.
    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn20, &TFR_Rotinas::BitBtn20Click);
    liga(BtIncluir, &TFR_Rotinas::BtIncluirClick);
    liga(BtExcluir, &TFR_Rotinas::BtExcluirClick);
    liga(BtLancar, &TFR_Rotinas::BtLancarClick);
    // BtGerar and the other buttons not created in this body must already have been set by the
    // monta calls above, since connect needs existing objects.
    liga(BtGerar, &TFR_Rotinas::BtGerarClick);
    liga(BtFerSalvar, &TFR_Rotinas::BtFerSalvarClick);
    liga(BtAftIncluir, &TFR_Rotinas::BtAftIncluirClick);
    liga(BtAftExcluir, &TFR_Rotinas::BtAftExcluirClick);
    liga(BtLiberar, &TFR_Rotinas::BtLiberarClick);
    liga(BtBasesAtualizar, &TFR_Rotinas::BtBasesAtualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Only the code column starts a lookup; typing a quantity or an amount leaves the description
    // as it is.
    connect(GridOutro, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 0)
            guarded([&] { descreveLinha(linha); });
    });
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] { guarded([this] { BitBtn20Click(); }); });
}

TFR_Rotinas::~TFR_Rotinas() = default;

// The list position is counted from 0 and the month number from 1, hence the + 1.
QString TFR_Rotinas::mesAno() const { return MesAnoDoLancamento(CBMes->currentIndex() + 1, SpinAno->value()); }

void TFR_Rotinas::BitBtn20Click()
{
    bool ok = false;
    // Empty or non-numeric text leaves ok false. Zero and negative codes are refused as well,
    // because m_matFun uses 0 for nobody.
    const int codigo = EdCodigo->text().trimmed().toInt(&ok);
    if (!ok || codigo <= 0) {
        ShowMessage(S("Informe o código do funcionário."));
        return;
    }
    // The search is limited to the session's company, so a code that exists only in another
    // company is reported as not registered.
    const db::QueryResult f = m_conexao->execute(S("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                                 {codigo, sessao().CodEmpresa});
    if (f.rows.empty()) {
        // The former employee is dropped and the screen emptied before the message, so
        // BtLancarClick cannot post to someone no longer shown. mostraCadastro is called directly
        // because mostraMes, which normally calls it, is skipped on this path.
        m_matFun = 0;
        LbNome->clear();
        CDS_Rde->close();
        mostraFeriasAfastamentos();
        mostraRescisao();
        LbTotais->clear();
        mostraCadastro();
        ShowMessage(S("Funcionário %1 não cadastrado nesta empresa.").arg(codigo));
        return;
    }
    // Must be set before the displays are refreshed, since mostraMes uses it as the query
    // parameter.
    m_matFun = codigo;
    LbNome->setText(f.rows[0][0].toString().trimmed());
    mostraMes();
    mostraFeriasAfastamentos();
    mostraRescisao();
    mostraTabelaRde();
}

void TFR_Rotinas::mostraMes()
{
    mostraCadastro();
    // The dataset is closed first so that opening it again runs the query with the new employee,
    // month and company.
    CDS_Rde->close();
    CDS_Rde->paramByName(S("WMAT")).setAsInteger(m_matFun);
    CDS_Rde->paramByName(S("WMES")).setAsString(mesAno());
    CDS_Rde->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    CDS_Rde->open();
    // The totals come from the month's row in FOLGERAL, separate from the entries in the grid. If
    // that row is missing, the label says that the month has not been posted.
    const db::QueryResult h = m_conexao->execute(
        S("SELECT BRUTO, DESCTO, LIQUIDO, BASINSS, BASFGTS, BASIRRF, STATUS FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
        {m_matFun, sessao().CodEmpresa, mesAno()});
    if (h.rows.empty()) {
        LbTotais->setText(S("Mês ainda não lançado para este funcionário."));
        return;
    }
    const auto &r = h.rows[0];
    // A column that is null or cannot be converted shows as zero instead of failing.
    auto v = [&](int i) { return Currency::fromVariant(r[size_t(i)]).value_or(Currency()).toBrazilian(); };
    // The numbers 0 to 6 follow the order of the SELECT, with FGTS before IRRF; a column inserted
    // there shifts them. Status 9 reads Conferido and every other value, null included, reads
    // Normal.
    LbTotais->setText(S("Bruto %1   Descontos %2   Líquido %3      I.N.S.S %4   F.G.T.S %5   I.R.R.F %6   %7")
                          .arg(v(0), v(1), v(2), v(3), v(4), v(5),
                               r[6].toInt() == 9 ? S("Conferido") : S("Normal")));
}

void TFR_Rotinas::descreveLinha(int linha) { descreveLinhaOutro(GridOutro, linha, 3); }

// Our item the other system's code of a grid line is mapped to, or why there is none.
void TFR_Rotinas::descreveLinhaOutro(QTableWidget *grade, int linha, int colunaDescricao)
{
    // A cell that was never filled has no item, so the pointer may be null. Then, as with text
    // that is not a number, ok stays false and the description is blanked.
    QTableWidgetItem *c = grade->item(linha, 0);
    bool ok = false;
    const int codigo = c ? c->text().trimmed().toInt(&ok) : 0;
    QString texto;
    if (ok) {
        // A mapping of the session's company wins over a general one without company: nulls sort
        // last and only the first row is taken. If code 50 has both, the company's own is used.
        // The company is passed twice, once for the description and once for the mapping.
        const db::QueryResult r = m_conexao->execute(
            S("SELECT FIRST 1 O.NOSSOCOD, T.DESCRICAO FROM RDE_OUTROS O LEFT JOIN TABREMDESC T ON T.CODIGO = O.NOSSOCOD "
              "AND T.EMPRESA = ? WHERE O.COD_OUTRO = ? AND (O.EMPRESA = ? OR O.EMPRESA IS NULL) ORDER BY O.EMPRESA NULLS LAST"),
            {sessao().CodEmpresa, codigo, sessao().CodEmpresa});
        // No row means the other system's code is not mapped. A row with a null description means
        // it is mapped to a code that gives no description in our table.
        if (r.rows.empty())
            texto = S("Codigo não localizado");
        else if (r.rows[0][1].isNull())
            texto = S("Codigo não localizado em nossa tabela");
        else
            texto = r.rows[0][0].toString().trimmed() + S("-") + r.rows[0][1].toString().trimmed();
    }
    auto *d = new QTableWidgetItem(texto);
    // The description is derived from the code, so the user may not type over it.
    d->setFlags(d->flags() & ~Qt::ItemIsEditable);
    // Setting an item makes the table emit cellChanged, which would call the change handler again
    // from inside this update. The signals resume when the method ends.
    const QSignalBlocker bloqueio(grade);
    grade->setItem(linha, colunaDescricao, d);
}

void TFR_Rotinas::BtIncluirClick()
{
    // The count before the insertion is the index of the new last line, where the cursor is then
    // placed, ready for the code.
    const int linha = GridOutro->rowCount();
    GridOutro->insertRow(linha);
    GridOutro->setCurrentCell(linha, 0);
    GridOutro->setFocus();
}

void TFR_Rotinas::BtExcluirClick()
{
    // The current row is -1 when no cell is current, and then nothing is removed.
    if (GridOutro->currentRow() >= 0)
        GridOutro->removeRow(GridOutro->currentRow());
}

void TFR_Rotinas::BtLancarClick()
{
    if (m_matFun <= 0) {
        ShowMessage(S("Localize o funcionário antes de lançar."));
        return;
    }
    LancamentoOutroSistema l;
    l.empresa = sessao().CodEmpresa;
    l.matFun = m_matFun;
    l.mes = CBMes->currentIndex() + 1;
    l.ano = SpinAno->value();
    l.tabParametros = sessao().NumTabParametros;
    // Reads a cell as trimmed text and treats a cell without an item as empty, as in a line just
    // inserted.
    auto texto = [&](int linha, int coluna) {
        QTableWidgetItem *i = GridOutro->item(linha, coluna);
        return i ? i->text().trimmed() : QString();
    };
    // All lines are checked and collected before anything is written, so one bad line stops the
    // whole posting and leaves the grid as typed.
    for (int linha = 0; linha < GridOutro->rowCount(); ++linha) {
        // Lines with code, quantity and value all empty are skipped; the description does not
        // count.
        if (texto(linha, 0).isEmpty() && texto(linha, 1).isEmpty() && texto(linha, 2).isEmpty())
            continue;
        bool ok = false;
        ItemOutroSistema item;
        item.codigo = texto(linha, 0).toInt(&ok);
        // An empty quantity or value counts as zero, while text that cannot be parsed gives no
        // value and is refused below. A line with code 12, no quantity and 1.234,56 becomes code
        // 12, quantity 0 and value 1234.56.
        const auto quant = texto(linha, 1).isEmpty() ? std::optional<Currency>(Currency()) : Currency::parseBrazilian(texto(linha, 1));
        const auto valor = texto(linha, 2).isEmpty() ? std::optional<Currency>(Currency()) : Currency::parseBrazilian(texto(linha, 2));
        if (!ok || item.codigo <= 0 || !quant || !valor) {
            ShowMessage(S("Linha %1: informe o código do outro sistema (número), a quantidade e o valor. Nada foi gravado.")
                            .arg(linha + 1));
            return;
        }
        item.quant = *quant;
        item.valor = *valor;
        l.itens << item;
    }
    // Whether the month already has its FOLGERAL row decides the two checks that follow.
    const bool existe = !m_conexao
                             ->execute(S("SELECT 1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                                       {m_matFun, l.empresa, mesAno()})
                             .rows.empty();
    // Without a month row the user must agree to create one, and the posting then goes ahead even
    // with no items.
    if (!existe && !Confirma(S("Funcionário não Localizado deseja incluir")))
        return;
    // For a month that already exists, an empty list would add nothing, so it is refused.
    if (existe && l.itens.isEmpty()) {
        ShowMessage(S("Inclua os lançamentos do outro sistema."));
        return;
    }
    try {
        const ResultadoLancamento r = LancaOutroSistema(*m_conexao, l);
        // The keyed lines are cleared only after the posting has returned. A refusal jumps to the
        // handler below, where they stay in the grid to be corrected.
        GridOutro->setRowCount(0);
        mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        // The month is read again after a refusal too, so the screen shows what is stored. Only
        // RecusaLancamento is handled here; other exceptions leave the method and reach guarded.
        mostraMes();
        ShowMessage(e.texto());
    }
}

} // namespace zuzaz
