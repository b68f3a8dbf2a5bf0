/*
 * Drives a migration from a folder of DOS tables through the work table INTEGDOSWIN. FormShow has
 * MontaListaDos build the rows, carregaPickers fills the combo boxes and recarrega shows the rows.
 * The user then maps DOS sectors, and DOS job and salary pairs, to their counterparts here and
 * runs the import buttons, whose work is done by functions of tools/IntegraDos.h. After an
 * assignment or import the grid is read again, so the database and not the grid holds the state.
 */
#include "IntDosWin.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/IntegraDos.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// Radio buttons with the same parent exclude one another, so pai must be the group box of the
// option's own group: with a shared parent, choosing an order would clear the filter.
QRadioButton *opcao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, bool marcado = false)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setChecked(marcado);
    l->addWidget(b);
    return b;
}

// Reads the raw values stored under Qt::UserRole, so salaries and dates keep their database type.
// A missing cell still adds an invalid QVariant, which keeps list index and grid row equal.
QList<QVariant> valoresDaColuna(const QTableWidget *g, int coluna)
{
    QList<QVariant> l;
    for (int i = 0; i < g->rowCount(); ++i)
        l << (g->item(i, coluna) ? g->item(i, coluna)->data(Qt::UserRole) : QVariant());
    return l;
}

// The order is shared with the SELECT in recarrega, which copies result column c to grid column c.
// Other methods address columns by number: 4 is CODFUN, 5 SALARIO, 8 NOVSAL. The names also go
// into ORDER BY.
const QStringList Colunas = {S("CODIGO"), S("NOME"), S("CODSET"), S("NOVSET"), S("CODFUN"), S("SALARIO"), S("NOVFUN"),
                             S("NIVEL"), S("NOVSAL"), S("DATAIMP"), S("CODAFT"), S("CODCBO"), S("CBOSEFIP")};
} // namespace

TFR_IntDosWin::TFR_IntDosWin(db::Connection *conexao, int empresa, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
    , m_empresa(empresa)
{
    setObjectName(S("FR_IntDosWin"));
    setWindowTitle(S("Importação DOS"));

    EdPasta = new QLineEdit(paths::mapPath(S("C:\\FOLDOS")), this);
    EdPasta->setObjectName(S("EdPasta"));
    BtAbrir = botaoNomeado(this, "BtAbrir", S("Abrir"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Pasta das tabelas do DOS"), this));
    topo->addWidget(EdPasta, 1);
    topo->addWidget(BtAbrir);

    DBGrid1 = new QTableWidget(0, Colunas.size(), this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(Colunas);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();

    auto *gFiltrar = new QGroupBox(S("Filtrar"), this);
    auto *lf = new QHBoxLayout(gFiltrar);
    RbSemSetor = opcao(gFiltrar, lf, "RbSemSetor", S("Sem Setor"));
    RbSemFuncao = opcao(gFiltrar, lf, "RbSemFuncao", S("Sem Função"));
    RbTodos = opcao(gFiltrar, lf, "RbTodos", S("Todos"), true);
    auto *gOrdem = new QGroupBox(S("Ordem"), this);
    auto *lo = new QHBoxLayout(gOrdem);
    RbOrdSetor = opcao(gOrdem, lo, "RbOrdSetor", S("Setor"));
    RbOrdFuncao = opcao(gOrdem, lo, "RbOrdFuncao", S("Função e Salário"), true);
    auto *gFiltro = new QGroupBox(S(" Filtro"), this);
    auto *l4 = new QHBoxLayout(gFiltro);
    RbFTodos = opcao(gFiltro, l4, "RbFTodos", S("Todos"), true);
    RbFAtivos = opcao(gFiltro, l4, "RbFAtivos", S("Ativos"));
    RbFAImportar = opcao(gFiltro, l4, "RbFAImportar", S("A Importar"));
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(gFiltrar);
    filtros->addWidget(gOrdem);
    filtros->addWidget(gFiltro);

    auto *gTabelas = new QGroupBox(S("Tabelas"), this);
    auto *gt = new QGridLayout(gTabelas);
    CBSetorDos = new QComboBox(gTabelas);
    CBSetorDos->setObjectName(S("CBSetorDos"));
    CBSetorNovo = new QComboBox(gTabelas);
    CBSetorNovo->setObjectName(S("CBSetorNovo"));
    BTProSet = botaoNomeado(gTabelas, "BTProSet", S("Processar"));
    LbFuncaoDos = new QLabel(gTabelas);
    LbFuncaoDos->setObjectName(S("LbFuncaoDos"));
    CBFuncaoNova = new QComboBox(gTabelas);
    CBFuncaoNova->setObjectName(S("CBFuncaoNova"));
    CBNivel = new QComboBox(gTabelas);
    CBNivel->setObjectName(S("CBNivel"));
    BTProFun = botaoNomeado(gTabelas, "BTProFun", S("Processar"));
    BitBtn10 = botaoNomeado(gTabelas, "BitBtn10", S("Tabela"));
    BitBtn5 = botaoNomeado(gTabelas, "BitBtn5", S("Tabela"));
    gt->addWidget(new QLabel(S("Setor Atual (DOS)"), gTabelas), 0, 0);
    gt->addWidget(CBSetorDos, 0, 1);
    gt->addWidget(new QLabel(S("Alterar Para Novo Setor (TOLV)"), gTabelas), 0, 2);
    gt->addWidget(CBSetorNovo, 0, 3);
    gt->addWidget(BTProSet, 0, 5);
    gt->addWidget(new QLabel(S("Função Atual (DOS)"), gTabelas), 1, 0);
    gt->addWidget(LbFuncaoDos, 1, 1);
    gt->addWidget(new QLabel(S("Alterar Para Nova Função (TOLV)"), gTabelas), 1, 2);
    gt->addWidget(CBFuncaoNova, 1, 3);
    gt->addWidget(CBNivel, 1, 4);
    gt->addWidget(BTProFun, 1, 5);
    gt->addWidget(BitBtn10, 0, 6);
    gt->addWidget(BitBtn5, 1, 6);
    gt->setColumnStretch(1, 1);
    gt->setColumnStretch(3, 1);

    auto *gImportar = new QGroupBox(S("Importar"), this);
    auto *li = new QHBoxLayout(gImportar);
    BitBtn2 = botaoNomeado(gImportar, "BitBtn2", S("Cadastro"));
    BitBtn6 = botaoNomeado(gImportar, "BitBtn6", S("Fixos"));
    BitBtn4 = botaoNomeado(gImportar, "BitBtn4", S("Tab Rde"));
    BitBtn7 = botaoNomeado(gImportar, "BitBtn7", S("Dependentes"));
    BitBtn8 = botaoNomeado(gImportar, "BitBtn8", S("Atualizar"));
    BitBtn9 = botaoNomeado(gImportar, "BitBtn9", S("Outros"));
    for (QPushButton *b : {BitBtn2, BitBtn6, BitBtn4, BitBtn7, BitBtn8, BitBtn9})
        li->addWidget(b);
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("&Fechar"));
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(gImportar, 1);
    baixo->addWidget(BitBtn1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(filtros);
    v->addWidget(DBGrid1, 1);
    v->addWidget(gTabelas);
    v->addLayout(baixo);
    resize(1000, 640);

    // A change of option emits toggled twice, for the button going off and the one going on; only
    // the second reloads. Connecting after the initial setChecked calls keeps construction free of
    // queries.
    for (QRadioButton *b : {RbSemSetor, RbSemFuncao, RbTodos, RbOrdSetor, RbOrdFuncao, RbFTodos, RbFAtivos, RbFAImportar})
        connect(b, &QRadioButton::toggled, this, [this, b](bool ligado) {
            if (!ligado)
                return;
            // Picking an order here drops the one set by a column title, which would otherwise win
            // in recarrega.
            if (b == RbOrdSetor || b == RbOrdFuncao)
                m_ordemColuna.clear();
            guarded([this] { recarrega(); });
        });
    connect(BtAbrir, &QPushButton::clicked, this, [this] { guarded([this] { FormShow(); }); });
    connect(BTProSet, &QPushButton::clicked, this, [this] { guarded([this] { BTProSetClick(); }); });
    connect(BTProFun, &QPushButton::clicked, this, [this] { guarded([this] { BTProFunClick(); }); });
    connect(CBFuncaoNova, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { mostraNiveis(); }); });
    // Shows the job and salary that BTProFunClick would reassign. The row's cells are
    // dereferenced, so they must be filled before the row becomes current; -1 means no current row
    // and empties the label.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        LbFuncaoDos->setText(linha < 0 ? QString()
                                       : DBGrid1->item(linha, 4)->text() + S("  -  ") + DBGrid1->item(linha, 5)->text());
    });
    // Ties an import step to a button. The folder is read from EdPasta at the click, so a path
    // edited after the list was built counts. passo is captured by copy because the connection
    // outlives this constructor.
    auto importa = [this](QPushButton *b, std::function<ResultadoImportador(const PastaDos &)> passo) {
        connect(b, &QPushButton::clicked, this, [this, passo] {
            guarded([&] {
                ShowMessage(passo(PastaDos{EdPasta->text(), m_empresa}).mensagem());
                recarrega();
            });
        });
    };
    // Only the choice in the group " Filtro" goes to the import; Sem Setor and Sem Função narrow
    // the grid alone.
    importa(BitBtn2, [this](const PastaDos &p) {
        const FiltroListaDos f = RbFAtivos->isChecked() ? FiltroListaDos::Ativos
            : RbFAImportar->isChecked()                 ? FiltroListaDos::AImportar
                                                        : FiltroListaDos::Todos;
        return ImportaCadastroDos(*m_conexao, p, f, QDate::currentDate());
    });
    importa(BitBtn6, [this](const PastaDos &p) { return ImportaFixosDos(*m_conexao, p); });
    importa(BitBtn4, [this](const PastaDos &p) { return ImportaTabRdeDos(*m_conexao, p); });
    importa(BitBtn7, [this](const PastaDos &p) { return ImportaDependentesDos(*m_conexao, p, QDate::currentDate()); });
    importa(BitBtn8, [this](const PastaDos &p) { return AtualizaDos(*m_conexao, p); });
    importa(BitBtn9, [this](const PastaDos &p) { return ImportaCreditosDos(*m_conexao, p); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn10Click(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { guarded([this, coluna] { DBGrid1TitleClick(coluna); }); });
}

// Typing 120 passes 120 as the starting code, while a cancelled box, an empty text, abc or -5 pass
// 0. The pickers and the grid are loaded even when gravou() is false.
void TFR_IntDosWin::FormShow()
{
    // The starting code: a whole number above 0; anything else takes every DOS employee.
    const auto t = InputBox(S("Iniciar importação do Código..:"), S("Informe "), QString());
    bool ok = false;
    const int wcod = t ? t->trimmed().toInt(&ok) : 0;
    const ResultadoImportador r = MontaListaDos(*m_conexao, PastaDos{EdPasta->text(), m_empresa}, ok && wcod > 0 ? wcod : 0);
    if (!r.gravou())
        ShowMessage(r.mensagem());
    carregaPickers();
    recarrega();
}

// Each entry carries its code as item data, which the assignments use instead of the visible text.
// Refilling makes the first entry current, so an earlier choice is lost.
void TFR_IntDosWin::carregaPickers()
{
    CBSetorDos->clear();
    QString erro;
    for (const auto &[cod, nome] : CodigosDos(EdPasta->text(), S("TABSET.DBF"), &erro))
        CBSetorDos->addItem(cod + S(" - ") + nome, cod);
    CBSetorNovo->clear();
    for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY NOMESETOR"),
                                               {m_empresa})
                                .rows)
        CBSetorNovo->addItem(r[1].toString().trimmed() + S(" - ") + r[0].toString().trimmed(), r[0].toString().trimmed());
    // TABELA = 1 must stay the same as in mostraNiveis, which looks up the salaries of the code
    // chosen here.
    CBFuncaoNova->clear();
    for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? AND TABELA = 1 "
                                                 "ORDER BY NOMECARGO"),
                                               {m_empresa})
                                .rows)
        CBFuncaoNova->addItem(r[1].toString().trimmed() + S(" - ") + r[0].toString().trimmed(), r[0].toString().trimmed());
    mostraNiveis();
}

// The level number is the item data: SALARIO03 becomes the entry starting with "3: " and carries
// 3. With no job chosen, as while carregaPickers refills the list, or no matching row, the list
// stays empty and BTProFunClick refuses to go on.
void TFR_IntDosWin::mostraNiveis()
{
    CBNivel->clear();
    if (CBFuncaoNova->currentIndex() < 0)
        return;
    const db::QueryResult q = m_conexao->execute(S("SELECT SALARIO01, SALARIO02, SALARIO03, SALARIO04, SALARIO05, SALARIO06 "
                                                   "FROM CARGOSSALARIOS WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = 1"),
                                                 {CBFuncaoNova->currentData(), m_empresa});
    if (q.rows.empty())
        return;
    for (int n = 0; n < 6; ++n)
        CBNivel->addItem(S("%1: %2").arg(n + 1).arg(Currency::fromVariant(q.rows[0][size_t(n)]).value_or(Currency()).toBrazilian()),
                         n + 1);
}

// Whatever the options, rows with CODAFT from 1 to 99 stay out of the grid. The two filter groups
// add up: Sem Setor with A Importar gives NOVSET IS NULL AND DATAIMP IS NULL.
void TFR_IntDosWin::recarrega()
{
    QString sql = S("SELECT CODIGO, NOME, CODSET, NOVSET, CODFUN, SALARIO, NOVFUN, NIVEL, NOVSAL, DATAIMP, CODAFT, CODCBO, "
                    "CBOSEFIP FROM INTEGDOSWIN WHERE EMPRESA = ? AND (CODAFT = 0 OR CODAFT > 99)");
    if (RbSemSetor->isChecked())
        sql += S(" AND NOVSET IS NULL");
    else if (RbSemFuncao->isChecked())
        sql += S(" AND NOVFUN IS NULL");
    if (RbFAtivos->isChecked())
        sql += S(" AND CODAFT = 0");
    else if (RbFAImportar->isChecked())
        sql += S(" AND DATAIMP IS NULL");
    // A clicked title goes before the order buttons. The name is put into the text because a ?
    // placeholder carries a value, not a column name. CODIGO as last key keeps rows with equal
    // values in a steady order.
    if (!m_ordemColuna.isEmpty())
        sql += S(" ORDER BY %1, CODIGO").arg(m_ordemColuna);  // one of the fixed column names
    else
        sql += RbOrdSetor->isChecked() ? S(" ORDER BY CODSET, CODIGO") : S(" ORDER BY CODFUN, SALARIO, CODIGO");
    const db::QueryResult q = m_conexao->execute(sql, {m_empresa});
    DBGrid1->setRowCount(int(q.rows.size()));
    for (int i = 0; i < int(q.rows.size()); ++i)
        for (int c = 0; c < Colunas.size(); ++c) {
            const QVariant &v = q.rows[size_t(i)][size_t(c)];
            QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(S("dd/MM/yyyy")) : v.toString().trimmed();
            // SALARIO and NOVSAL are shown as amounts. A null stays blank, so a row with no new
            // salary can be told from one with a zero salary.
            if (c == 5 || c == 8)
                t = v.isNull() ? QString() : Currency::fromVariant(v).value_or(Currency()).toBrazilian();
            auto *item = new QTableWidgetItem(t);
            item->setData(Qt::UserRole, v);  // the value itself, for the title search
            DBGrid1->setItem(i, c, item);
        }
    DBGrid1->resizeColumnsToContents();
    // Done after the fill because the currentCellChanged handler reads columns 4 and 5 of the new
    // row. Each reload thus goes back to the first row.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFR_IntDosWin::BTProSetClick()
{
    if (CBSetorDos->currentIndex() < 0 || CBSetorNovo->currentIndex() < 0) {
        ShowMessage(S("Escolha o setor do DOS e o novo setor."));
        return;
    }
    if (!prompter().confirm(S("Confirma alteração Setor"), S("Importação DOS")))
        return;
    // A RecusaIntegracao is shown and the reload still follows; another exception leaves the
    // method, skips the reload and reaches guarded.
    try {
        AtribuiSetorDos(*m_conexao, m_empresa, CBSetorDos->currentData().toString(), CBSetorNovo->currentData().toString());
    } catch (const RecusaIntegracao &e) {
        ShowMessage(e.texto());
    }
    recarrega();
}

// The DOS side comes from the current grid row, the new side from the combo boxes. Job and salary
// go together, so one job code at two salaries takes two runs.
void TFR_IntDosWin::BTProFunClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || CBFuncaoNova->currentIndex() < 0 || CBNivel->currentIndex() < 0) {
        ShowMessage(S("Escolha a linha da função do DOS, a nova função e o nível."));
        return;
    }
    if (!prompter().confirm(S("Confirma alteração Função"), S("Importação DOS")))
        return;
    // Both are copied out before recarrega replaces the cells. The salary is parsed back from the
    // text written with toBrazilian, so display and parsing must keep the same format.
    const QString funcaoDos = DBGrid1->item(linha, 4)->text();
    const Currency salario = Currency::parseBrazilian(DBGrid1->item(linha, 5)->text()).value_or(Currency());
    try {
        AtribuiFuncaoDos(*m_conexao, m_empresa, funcaoDos, salario, CBFuncaoNova->currentData().toString(), 1,
                         CBNivel->currentData().toInt());
    } catch (const RecusaIntegracao &e) {
        ShowMessage(e.texto());
    }
    recarrega();
}

} // namespace zuzaz

namespace zuzaz {

// The reload must come before the search: the row found is an index into valoresDaColuna and fits
// only the grid in its new order. Cancelling the box keeps the new order, until an order button is
// switched on.
void TFR_IntDosWin::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= Colunas.size())
        return;
    m_ordemColuna = Colunas[coluna];
    recarrega();
    const auto t = InputBox(S("Localizar"), S("Informe ") + Colunas[coluna], QString());
    if (!t)
        return;
    QString erro;
    // The typed text is searched in capitals, silva as SILVA. An error text goes before the row,
    // and a negative row leaves the current cell alone.
    const int linha = LinhaMaisProxima(valoresDaColuna(DBGrid1, coluna), t->toUpper(), Colunas[coluna], &erro);
    if (!erro.isEmpty())
        ShowMessage(erro);
    else if (linha >= 0)
        DBGrid1->setCurrentCell(linha, coluna);
}

// The jobs may have changed in that screen, so the lists are read again once openScreen returns.
// The grid itself isn't reloaded.
void TFR_IntDosWin::BitBtn5Click()
{
    openScreen(S("TFR_CargosSal"), this);
    carregaPickers();
}

void TFR_IntDosWin::BitBtn10Click()
{
    openScreen(S("TFR_Setores"), this);
    carregaPickers();
}

} // namespace zuzaz
