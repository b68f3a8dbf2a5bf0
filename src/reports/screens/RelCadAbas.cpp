// The registry report centre's side tabs "Etq. Carteira" and "Tipo Contrato", its
// spreadsheets, the salary refresh of the listed employees and the operating cost print.
#include "RelCad.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/PlanilhasRelZuzaz.h"
#include "reports/SelecaoCadastro.h"
#include "reports/screens/ImpressaoRelatorio.h"
#include "reports/screens/PrintRelCad.h"
#include "reports/screens/PrintRelCadResumos.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// Shorthand for QStringLiteral, which needs a literal in the source; a name that arrives as a char
// pointer, as in tabela, goes through QString::fromLatin1 instead. Being a macro, S ignores the
// namespaces and holds to the end of the file.
#define S QStringLiteral

// Builds the read-only, row-selecting grid shared by the label, count, appointment and month tabs.
// It starts with no rows, so a caller must set the row count before placing cells, because
// QTableWidget ignores an item put outside its range.
QTableWidget *tabela(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *t = new QTableWidget(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->verticalHeader()->hide();
    // The count comes before the labels because QTableWidget labels just the columns that already
    // exist; in the other order the titles would be lost.
    t->setColumnCount(int(titulos.size()));
    t->setHorizontalHeaderLabels(titulos);
    // The last column takes whatever width is left, which is why callers set widths for the
    // earlier columns and not for this one.
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The item is created without a parent; setItem hands it to the table, which deletes it when the
// cell is replaced or its row is removed. Pass true for numbers, so that their digits line up on
// the right.
QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Money text for the label grid. carregaNomeados has a local lambda of the same name doing the
// same conversion, so a change of format has to be made in both.
QString dinheiro(const Currency &c)
{
    return c.toBrazilian(2);
}

} // namespace

// Builds the label tab. The grid and m_etiquetas run in parallel: row i shows m_etiquetas[i].
// incluiEtiqueta(int) adds to both, the clear button empties both, and imprimeEtiquetas reads the
// list alone, so any new way of removing a row must remove it from both.
void TFR_RelCad::montaEtiquetas()
{
    QWidget *t = TabEtiqueta;
    GridEtiquetas = tabela(t, "GridEtiquetas",
                           {S("Registro"), S("Nome"), S("Cargo"), S("Cidade"), S("Admissão"), S("Salário"), S("Fixos"),
                            S("Total")});
    GridEtiquetas->setColumnWidth(1, 260);
    GridEtiquetas->setColumnWidth(2, 260);
    GridEtiquetas->setColumnWidth(3, 140);
    BTAqui = botaoNomeado(t, "BTAqui", S("Aqui"));
    BTAqui->setToolTip(S("Escolher um funcionário e incluir a etiqueta dele"));
    // The inner lambda picks the overload without arguments, the one that opens the finder, and
    // drops the bool that clicked carries, which could otherwise convert to an employee code.
    connect(BTAqui, &QPushButton::clicked, this, [this] { guarded([this] { incluiEtiqueta(); }); });
    BTLimparEtq = botaoNomeado(t, "BTLimparEtq", S("Limpar"));
    connect(BTLimparEtq, &QPushButton::clicked, this, [this] {
        // List and grid are emptied together; clearing the grid alone would leave the old labels
        // to be printed.
        m_etiquetas.clear();
        GridEtiquetas->setRowCount(0);
    });
    BTImprimirEtq = botaoNomeado(t, "BTImprimirEtq", S("Imprimir"));
    connect(BTImprimirEtq, &QPushButton::clicked, this, [this] { guarded([this] { imprimeEtiquetas(); }); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(S("Etiquetas de salário para a Carteira de Trabalho: clique em \"Aqui\" para incluir "
                                   "um funcionário."),
                                 t),
                      1);
    botoes->addWidget(BTAqui);
    botoes->addWidget(BTLimparEtq);
    botoes->addWidget(BTImprimirEtq);
    auto *l = new QVBoxLayout(t);
    l->addLayout(botoes);
    l->addWidget(GridEtiquetas, 1);
}

// Builds three columns: sectors, contract types and the resulting count. A double click in either
// list flips a mark in the database and recounts. The sectors get their own dataset, while the
// contract grid is built on m_dsContratos, so that source must exist before this runs.
void TFR_RelCad::montaTipoContrato()
{
    QWidget *t = TabTipoContrato;
    m_setoresTipo = new ClientDataSet(S("CDS_SetoresTipo"), this);
    m_setoresTipo->setConnection(&m_dados.TOLV.connection());
    // The dataset is only prepared here; :wemp still has to receive the company and the dataset
    // has to be opened before the grid shows any sector.
    m_setoresTipo->setCommandText(S("SELECT CODIGO, NOMESETOR, IMPRIM FROM SETORES WHERE EMPRESA = :wemp ORDER BY CODIGO"));
    m_dsSetoresTipo = new DataSource(m_setoresTipo, this);
    GridSetoresTipo = new DBGrid(m_dsSetoresTipo, t);
    GridSetoresTipo->setObjectName(S("GridSetoresTipo"));
    GridSetoresTipo->addColumn(S("CODIGO"), S("Código"), 80);
    GridSetoresTipo->addColumn(S("NOMESETOR"), S("Setor"), 220);
    GridSetoresTipo->addColumn(S("IMPRIM"), S("OK"), 30);
    connect(GridSetoresTipo, &DBGrid::rowDoubleClicked, this, [this] {
        guarded([this] {
            if (m_setoresTipo->isEmpty())
                return;
            // The code is copied before the mark is flipped, since refresh reads the rows again
            // and the cursor may land elsewhere; locate then brings the user back to the sector
            // just clicked.
            const QString codigo = m_setoresTipo->fieldByName(S("CODIGO")).asString();
            relat::inverteSetor(m_dados.TOLV.connection(), sessao().CodEmpresa, codigo);
            m_setoresTipo->refresh();
            m_setoresTipo->locate(S("CODIGO"), {codigo});
            // The count receives no marks as arguments, just the connection and the company, so it
            // has to run after the new mark has been written.
            contaPorTipo();
        });
    });
    // This grid has no dataset of its own: it shares the source, and therefore the cursor and the
    // marks, with whatever else is attached to m_dsContratos. The handler below reads the clicked
    // row from m_contratos, which works as long as that is the dataset behind the source.
    GridContratosTipo = new DBGrid(m_dsContratos, t);
    GridContratosTipo->setObjectName(S("GridContratosTipo"));
    GridContratosTipo->addColumn(S("CODIGO"), S("Código"), 50);
    GridContratosTipo->addColumn(S("DESCRICAO"), S("Tipo de Contrato"), 200);
    GridContratosTipo->addColumn(S("IMPRIM"), S("OK"), 30);
    connect(GridContratosTipo, &DBGrid::rowDoubleClicked, this, [this] {
        guarded([this] {
            if (m_contratos->isEmpty())
                return;
            const int codigo = int(m_contratos->fieldByName(S("CODIGO")).asInteger());
            // Same steps as for the sectors, except that the contract code is handled as an
            // integer and not as text.
            relat::inverteContrato(m_dados.TOLV.connection(), sessao().CodEmpresa, codigo);
            m_contratos->refresh();
            m_contratos->locate(S("CODIGO"), {codigo});
            contaPorTipo();
        });
    });
    GridPorTipo = tabela(t, "GridPorTipo", {S("Tipo de Contrato"), S("Quantidade")});
    GridPorTipo->setColumnWidth(0, 260);
    BTImprimirTipo = botaoNomeado(t, "BTImprimirTipo", S("Imprimir"));
    connect(BTImprimirTipo, &QPushButton::clicked, this, [this] { guarded([this] { imprimeTipoContrato(); }); });

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("Setores (clique duplo marcar/desmarcar)"), t));
    esquerda->addWidget(GridSetoresTipo, 1);
    auto *meio = new QVBoxLayout;
    meio->addWidget(new QLabel(S("Tipo de Contrato (clique duplo marcar/desmarcar)"), t));
    meio->addWidget(GridContratosTipo, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Funcionários ativos por tipo de contrato"), t));
    direita->addWidget(GridPorTipo, 1);
    direita->addWidget(BTImprimirTipo);
    auto *l = new QHBoxLayout(t);
    l->addLayout(esquerda, 3);
    l->addLayout(meio, 3);
    l->addLayout(direita, 3);
}

// Builds the appointments tab with defaults taken from today: the whole current year as the period
// and the current month for the values. Nothing is queried here; the grid stays empty until the
// execute button calls carregaNomeados.
void TFR_RelCad::montaNomeados()
{
    QWidget *t = TabNomeados;
    const QDate hoje = QDate::currentDate();
    DtNomeadosDe = new QDateEdit(QDate(hoje.year(), 1, 1), t);
    DtNomeadosDe->setObjectName(S("DtNomeadosDe"));
    DtNomeadosAte = new QDateEdit(QDate(hoje.year(), 12, 31), t);
    DtNomeadosAte->setObjectName(S("DtNomeadosAte"));
    for (QDateEdit *d : {DtNomeadosDe, DtNomeadosAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(S("dd/MM/yyyy"));
    }
    CBFiltroNomeados = new QComboBox(t);
    CBFiltroNomeados->setObjectName(S("CBFiltroNomeados"));
    CBFiltroNomeados->addItems({S("Ativos"), S("Todos")});
    CBMesNomeados = new QComboBox(t);
    CBMesNomeados->setObjectName(S("CBMesNomeados"));
    // The months must stay in calendar order, because mesAnoNomeados derives the month number from
    // the index, not from the text.
    CBMesNomeados->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                             S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro")});
    CBMesNomeados->setCurrentIndex(hoje.month() - 1);
    SpinAnoNomeados = new QSpinBox(t);
    SpinAnoNomeados->setObjectName(S("SpinAnoNomeados"));
    // The range is set before the value because a QSpinBox starts with a maximum of 99 and would
    // cut the year down to it. These limits also keep the year at four digits, on which the fixed
    // length of mesAnoNomeados depends.
    SpinAnoNomeados->setRange(1990, 2100);
    SpinAnoNomeados->setValue(hoje.year());
    BTExecutarNomeados = botaoNomeado(t, "BTExecutarNomeados", S("Executar"));
    BTImprimirNomeados = botaoNomeado(t, "BTImprimirNomeados", S("Imprimir"));
    GridNomeados = tabela(t, "GridNomeados",
                          {S("Matric"), S("Nome"), S("Função/Setor - Cadastro"), S("Função/Setor - Nomeação"),
                           S("Vl. Cadastro"), S("Vl. Nomeação"), S("Vl. Total")});
    GridNomeados->setColumnWidth(1, 220);
    GridNomeados->setColumnWidth(2, 220);
    GridNomeados->setColumnWidth(3, 220);
    connect(BTExecutarNomeados, &QPushButton::clicked, this, [this] { guarded([this] { carregaNomeados(); }); });
    connect(BTImprimirNomeados, &QPushButton::clicked, this, [this] { guarded([this] { imprimeNomeados(); }); });

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(S("Nomeações de"), t));
    filtros->addWidget(DtNomeadosDe);
    filtros->addWidget(new QLabel(S("até"), t));
    filtros->addWidget(DtNomeadosAte);
    filtros->addWidget(new QLabel(S("Filtro"), t));
    filtros->addWidget(CBFiltroNomeados);
    filtros->addSpacing(16);
    filtros->addWidget(new QLabel(S("Mês para apurar valores"), t));
    filtros->addWidget(CBMesNomeados);
    filtros->addWidget(new QLabel(S("Ano"), t));
    filtros->addWidget(SpinAnoNomeados);
    filtros->addWidget(BTExecutarNomeados);
    filtros->addWidget(BTImprimirNomeados);
    filtros->addStretch();
    auto *l = new QVBoxLayout(t);
    l->addWidget(new QLabel(S("Só entram os funcionários lançados no quadro de nomeação da aba \"Orgão Público\" do "
                              "cadastro."),
                            t));
    l->addLayout(filtros);
    l->addWidget(GridNomeados, 1);
}

// Month and year as six digits, the month padded with a zero: index 2 (Março) and 2024 give
// "032024". The index counts from zero, hence the + 1.
QString TFR_RelCad::mesAnoNomeados() const
{
    return S("%1%2").arg(CBMesNomeados->currentIndex() + 1, 2, 10, QLatin1Char('0')).arg(SpinAnoNomeados->value());
}

// Queries the appointments with the tab's current choices and replaces both m_nomeados and the
// grid. The list is kept because imprimeNomeados prints from it without querying again.
void TFR_RelCad::carregaNomeados()
{
    m_nomeados = relat::Nomeados(m_dados.TOLV.connection(), sessao().CodEmpresa, sessao().NumTabSalarios,
                                 DtNomeadosDe->date(), DtNomeadosAte->date(), CBFiltroNomeados->currentIndex() == 1,
                                 mesAnoNomeados());
    auto dinheiro = [](const Currency &c) { return c.toBrazilian(2); };
    // Shrinking the row count drops what is left of a longer earlier result; in the rows that
    // remain, setItem replaces every cell.
    GridNomeados->setRowCount(int(m_nomeados.size()));
    for (int i = 0; i < int(m_nomeados.size()); ++i) {
        const relat::Nomeado &n = m_nomeados[size_t(i)];
        GridNomeados->setItem(i, 0, celula(QString::number(n.matfun), true));
        GridNomeados->setItem(i, 1, celula(n.nome));
        GridNomeados->setItem(i, 2, celula(n.funAtual + S(" / ") + n.setAtual));
        GridNomeados->setItem(i, 3, celula(n.funNomeia + S(" / ") + n.setNomeia));
        GridNomeados->setItem(i, 4, celula(dinheiro(n.valAtual), true));
        GridNomeados->setItem(i, 5, celula(dinheiro(n.valNomeia), true));
        GridNomeados->setItem(i, 6, celula(dinheiro(n.diferenca), true));
    }
}

// Prints the rows of the last load. The list is empty both before the first load and after one
// that found nothing, so the same message covers the two cases.
void TFR_RelCad::imprimeNomeados()
{
    if (m_nomeados.empty()) {
        prompter().showMessage(S("Nenhuma nomeação no período: clique em Executar."));
        return;
    }
    TFR_PrintNomeados form(empresaAtual(), this);
    // The form is filled before the preview is asked for, and being a local object it is destroyed
    // when this method returns.
    form.preenche(m_nomeados, mesAnoNomeados());
    VisualizaRelatorio(*form.RLReport1, m_dados.TOLV.connection());
}

// Builds the contracts tab. Unlike the other tabs built here, it runs its query while being built,
// so the connection must already be usable; the months are read this once and the grid is not
// filled again here.
void TFR_RelCad::montaContratos()
{
    QWidget *t = TabContratos;
    auto *meses = tabela(t, "GridMesesContrato", {S("Mês"), S("Nome")});
    const db::QueryResult r = m_dados.TOLV.connection().execute(S("SELECT MESANO, NOME FROM MESES ORDER BY MES"));
    meses->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i) {
        // Cells are taken by position in the SELECT, 0 for MESANO and 1 for NOME, so the two must
        // change together. trimmed removes surrounding blanks, such as the padding of fixed-width
        // columns.
        meses->setItem(i, 0, celula(r.rows[size_t(i)][0].toString().trimmed()));
        meses->setItem(i, 1, celula(r.rows[size_t(i)][1].toString().trimmed()));
    }
    // The button has no action of its own: contracts are generated from the employee
    // record's "Contratos" tab ("Gerar").
    auto *incluir = botaoNomeado(t, "BTIncluirContrato", S("Incluir Funcionário"));
    incluir->setEnabled(false);
    incluir->setToolTip(S("Os contratos são gerados na aba \"Contratos\" do cadastro do funcionário (\"Gerar\")."));
    auto *l = new QVBoxLayout(t);
    l->addWidget(meses, 1);
    l->addWidget(incluir, 0, Qt::AlignLeft);
}

// Counts again from the database and rewrites the whole grid. Both double-click handlers of the
// tab call it after storing a mark.
void TFR_RelCad::contaPorTipo()
{
    const std::vector<relat::ContagemTipo> c =
        relat::ContagemPorTipoContrato(m_dados.TOLV.connection(), sessao().CodEmpresa);
    GridPorTipo->setRowCount(int(c.size()));
    for (int i = 0; i < int(c.size()); ++i) {
        GridPorTipo->setItem(i, 0, celula(c[size_t(i)].descricao));
        GridPorTipo->setItem(i, 1, celula(QString::number(c[size_t(i)].qtd), true));
    }
}

// Counts afresh instead of reading GridPorTipo, so the print follows the marks stored at this
// moment. The second count, by ContagemPorSecretaria, runs only when the first found something.
void TFR_RelCad::imprimeTipoContrato()
{
    db::Connection &con = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const std::vector<relat::ContagemTipo> porTipo = relat::ContagemPorTipoContrato(con, empresa);
    if (porTipo.empty()) {
        prompter().showMessage(S("Nenhum funcionário ativo nos setores e tipos de contrato marcados."));
        return;
    }
    TFR_PrintTipoContR form(empresaAtual(), this);
    form.preenche(relat::ResumoTipoContrato(porTipo, relat::ContagemPorSecretaria(con, empresa)));
    VisualizaRelatorio(*form.RLReport1, con);
}

// Combines two reads, the employees and the company's rates, into the cost lines, and stops with a
// message when there are none.
void TFR_RelCad::imprimeCustoOperacional()
{
    db::Connection &con = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const std::vector<relat::LinhaCustoOperacional> linhas =
        relat::CustoOperacional(relat::FuncionariosCusto(con, empresa), relat::TaxasCustoEmpresa(con, empresa));
    if (linhas.empty()) {
        prompter().showMessage(S("Nenhum funcionário ativo na empresa."));
        return;
    }
    // The form receives a function that looks up the text for a code when it needs it. It captures
    // con by reference, which is sound because the connection belongs to m_dados and outlives this
    // local form.
    TFR_PrintCustoOpe form(empresaAtual(), [&con, empresa](const QString &codsec) {
        return TextoSecretaria(con, empresa, codsec);
    });
    form.preenche(linhas);
    VisualizaRelatorio(*form.RLReport1, con);
}

// Lets the user pick an employee and passes the code to the other overload. The finder's return
// value only tells whether it was cancelled; the choice itself is read from the current row of
// CDS_Funcionarios.
void TFR_RelCad::incluiEtiqueta()
{
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        // The company parameter has to be set before opening. A dataset that is already open is
        // used as it stands.
        func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    // The state is checked again after the finder closes, because reading CODIGO needs an open
    // dataset with a current row.
    if (openScreen(S("TFR_PesquisaFunc"), this) == mrCancel || !func.active() || func.isEmpty())
        return;
    incluiEtiqueta(int(func.fieldByName(S("CODIGO")).asInteger()));
}

// Fetches the label data and adds it to the list and the grid. When EtiquetaDoFuncionario returns
// false nothing is added and no message appears. Repeats are not filtered: the same code given
// twice yields two labels.
void TFR_RelCad::incluiEtiqueta(int codigo)
{
    relat::EtiquetaCarteira e;
    if (!relat::EtiquetaDoFuncionario(m_dados.TOLV.connection(), sessao().CodEmpresa, sessao().NumTabSalarios, codigo,
                                      e))
        return;
    m_etiquetas.append(e);
    // The old row count is the index of the new row: with 2 labels present, the count becomes 3
    // and the cells go to row 2, matching m_etiquetas[2].
    const int i = GridEtiquetas->rowCount();
    GridEtiquetas->setRowCount(i + 1);
    GridEtiquetas->setItem(i, 0, celula(QString::number(e.codigo), true));
    GridEtiquetas->setItem(i, 1, celula(e.nome));
    // With a job name the cell reads like "015 - Motorista"; without one it shows the code alone,
    // with no dangling dash.
    GridEtiquetas->setItem(i, 2, celula(e.nomeCargo.isEmpty() ? e.cargo : e.cargo + S(" - ") + e.nomeCargo));
    GridEtiquetas->setItem(i, 3, celula(e.cidade));
    // An invalid QDate turns into empty text, so a missing admission date leaves the cell blank.
    GridEtiquetas->setItem(i, 4, celula(e.admissao.toString(S("dd/MM/yyyy"))));
    GridEtiquetas->setItem(i, 5, celula(dinheiro(e.salario), true));
    GridEtiquetas->setItem(i, 6, celula(dinheiro(e.fixos), true));
    GridEtiquetas->setItem(i, 7, celula(dinheiro(e.salTotal), true));
}

void TFR_RelCad::imprimeEtiquetas()
{
    if (m_etiquetas.isEmpty()) {
        prompter().showMessage(S("Inclua ao menos um funcionário (botão \"Aqui\")."));
        return;
    }
    TFR_EtqCTPS form(empresaAtual(), this);
    form.preenche(m_etiquetas);
    VisualizaRelatorio(*form.RLReport1, m_dados.TOLV.connection());
}

// Writes the employee list to a spreadsheet with the columns and name the caller chooses. A closed
// or empty list ends it silently, before any file is asked for; success is silent too, and only a
// failed write brings a message.
void TFR_RelCad::salvaPlanilha(const std::vector<ColunaPlanilha> &colunas, const QString &nome)
{
    ClientDataSet &lista = *m_relat.CDS_RelCad;
    if (!lista.active() || lista.isEmpty())
        return;
    // The replaceable function and the Qt dialog both answer a cancel with an empty name, so the
    // one test below serves both.
    const QString arquivo = escolheArquivo ? escolheArquivo(S("Salvar planilha"))
                                           : QFileDialog::getSaveFileName(this, S("Salvar planilha"), QString(),
                                                                          S("Planilhas (*.xlsx)"));
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!GravaPlanilha(lista, colunas, nome, arquivo, &erro))
        prompter().showMessage(S("A planilha não foi gravada: ") + erro, Prompter::Icon::Warning);
}

// Saves the kept result without running the report again. The test is for a null pointer, not for
// rows: a run that returned no rows still goes on to the save dialog.
void TFR_RelCad::salvaPlanilhaGerador()
{
    if (!m_resultadoGerador) {
        prompter().showMessage(S("Execute o relatório (clique duplo na lista) antes de salvar a planilha."));
        return;
    }
    const QString arquivo = escolheArquivo ? escolheArquivo(S("Salvar planilha"))
                                           : QFileDialog::getSaveFileName(this, S("Salvar planilha"), QString(),
                                                                          S("Planilhas (*.xlsx)"));
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!GravaPlanilhaConsulta(*m_resultadoGerador, S("Relatorio"), arquivo, &erro))
        prompter().showMessage(S("A planilha não foi gravada: ") + erro, Prompter::Icon::Warning);
}

// Works in three stages: collect the codes of the listed employees, ask for confirmation, then
// update them. Nothing is written before the answer, so refusing leaves the salaries as they were.
void TFR_RelCad::atualizaSalarios()
{
    ClientDataSet &lista = *m_relat.CDS_RelCad;
    if (!lista.active() || lista.isEmpty())
        return;
    QList<int> codigos;
    // Collecting the codes walks the cursor through the live dataset, so the position is saved
    // first and restored afterwards; otherwise the user's current row would be lost.
    const auto marca = lista.bookmark();
    for (lista.first(); !lista.eof(); lista.next())
        codigos << int(lista.fieldByName(S("CODIGO")).asInteger());
    lista.gotoBookmark(marca);
    const Sessao &s = sessao();
    ClientDataSet *empresa = empresaAtual();
    // Reading a field needs a current row, so an empty company dataset gives an empty name; the
    // question still carries the company code and the number of employees.
    const QString nomeEmpresa = empresa->isEmpty() ? QString() : empresa->fieldByName(S("NOME")).asString();
    if (!prompter().confirm(relat::PerguntaAtualizaSalarios(nomeEmpresa, s.CodEmpresa, int(codigos.size())),
                            S("Atualizar salários")))
        return;
    // The early return on an empty list guarantees a maximum of at least 1; with a range of 0 to 0
    // Qt would show a busy indicator instead of progress.
    ProgressBar1->setRange(0, int(codigos.size()));
    ProgressBar1->setValue(0);
    // The update works from the copied codes, not from the dataset's cursor, and reports how many
    // are done through the callback, which moves the bar.
    const relat::ResultadoAtualizacao r = relat::AtualizaSalarios(
        m_dados.TOLV.connection(), s.CodEmpresa, s.NumTabSalarios, codigos, s.SalarioMinimo,
        [this](int feitos) { ProgressBar1->setValue(feitos); });
    QString texto = S("%1 funcionário(s) atualizado(s).").arg(r.atualizados);
    // Employees for whom no table salary was found are listed by name in the closing message, but
    // only when there are some.
    if (!r.semSalario.isEmpty())
        texto += S("\nSem salário na tabela para o nível (mantidos como estavam): ") + r.semSalario.join(S("; "));
    prompter().showMessage(texto);
}

} // namespace zuzaz
