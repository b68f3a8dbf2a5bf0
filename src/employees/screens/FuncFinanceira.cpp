/*
 * Builds the payroll history and termination tabs of the employee record and keeps each item grid
 * in step with the row selected in the grid above it. A row change in the months leads to MesMudou
 * and one in the terminations to RescisaoMudou, and each reopens the matching item dataset. Two
 * pieces of state steer the rest: m_anoFiltro narrows both the month grid and the printed sheet,
 * and m_mesFicha fixes the month whose sector and job the sheet names. The payroll datasets are
 * the shared ones of DMDados, so their cursors can also move from outside this page.
 */
#include "FuncFinanceira.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "PrintFichaFin.h"
#include "data/Dados.h"
#include "data/RegrasSalario.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "employees/FichaFinanceira.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

using paginas::funcionarioAtual;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// An empty string means there is no current month, either because the history is closed or because
// it has no rows, as when the year filter matches nothing. BTContraChequeClick relies on this to
// refuse printing.
QString mesAtual()
{
    ClientDataSet &fol = *DMDados->CDS_FolGeral;
    if (!fol.active() || fol.isEmpty())
        return QString();
    return fol.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
}

// Auto-default is off so that Enter in a field of a dialog, such as the year box, does not press
// one of these buttons.
QPushButton *botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// The field name also makes the object name: BASINSS gives "DBBASINSSFin". The field is display
// only, showing the value of the current month's row.
DBEdit *base(QFormLayout *f, DataSource *ds, const char *campo, const QString &rotulo)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(campo));
    e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(campo) + QStringLiteral("Fin"));
    e->setDataReadOnly(true);
    e->setMaximumWidth(130);
    f->addRow(rotulo, e);
    return e;
}

} // namespace

PaginaFinanceira::PaginaFinanceira(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaFinanceira"));
    // Owned by the page and not local to BTFichaClick, so the rows of the last sheet remain after
    // its preview.
    CDS_Ficha = new ClientDataSet(QStringLiteral("CDS_Ficha"), this);
    DataSource *folGeral = DMDados ? DMDados->DS_FolGeral : nullptr;
    DataSource *rdeGeral = DMDados ? DMDados->DS_RdeGeral : nullptr;

    // The tab is looked up by object name, so the record must have built and named its tabs before
    // this page is created.
    QWidget *ficha = tela.PageControl5->findChild<QWidget *>(QStringLiteral("TabFicha"));
    auto *topo = new QHBoxLayout;
    DBGridMeses = new DBGrid(folGeral);
    DBGridMeses->setObjectName(QStringLiteral("DBGridMeses"));
    DBGridMeses->setColumns({{QStringLiteral("MESANO"), S("Ano/Mês")},
                             {QStringLiteral("SALMES"), S("Sal. Base")},
                             {QStringLiteral("BRUTO"), S("Vl. Bruto")},
                             {QStringLiteral("DESCTO"), S("Desconto")},
                             {QStringLiteral("LIQUIDO"), S("Liquido")}});
    DBGridMeses->setReadOnly(true);
    DBGridMeses->setMinimumHeight(170);
    topo->addWidget(DBGridMeses, 3);

    auto *lado = new QVBoxLayout;
    auto *bases = new QGroupBox(S("Bases"));
    bases->setObjectName(QStringLiteral("GBBases"));
    auto *fb = new QFormLayout(bases);
    base(fb, folGeral, "BASINSS", S("INSS"));
    base(fb, folGeral, "BASFGTS", S("FGTS"));
    base(fb, folGeral, "BASIRRF", S("IRRF"));
    base(fb, folGeral, "SALMES", S("Salário Mês"));
    lado->addWidget(bases);
    auto *filtrar = new QGroupBox(S("Filtrar"));
    filtrar->setObjectName(QStringLiteral("GBFiltrar"));
    auto *ff = new QHBoxLayout(filtrar);
    ff->addWidget(new QLabel(S("Ano")));
    EdAno = new QLineEdit;
    EdAno->setObjectName(QStringLiteral("EdAno"));
    // The mask "0000" accepts only digits but does not require all four, so "20" can still be
    // entered; BTAtivarClick checks the length.
    EdAno->setInputMask(QStringLiteral("0000;_"));
    EdAno->setMaximumWidth(60);
    // Only proposes a year, the last four characters of the session's month: "032024" gives
    // "2024". Nothing is filtered until BTAtivar is pressed.
    EdAno->setText(sessao().MesAno.right(4));
    ff->addWidget(EdAno);
    BTAtivar = botao("BTAtivar", S("Ativar"));
    BTDesativar = botao("BTDesativar", S("Desativar"));
    ff->addWidget(BTAtivar);
    ff->addWidget(BTDesativar);
    lado->addWidget(filtrar);
    BTContraCheque = botao("BTContraCheque", S("&Contra Cheque"));
    BTFicha = botao("BTFicha", S("Ficha Financeira"));
    lado->addWidget(BTContraCheque);
    lado->addWidget(BTFicha);
    LBObservacao = new QLabel(S("Para imprimir na Ficha Financeira o setor e o cargo\n"
                                "da época, dê um duplo clique no mês desejado\n"
                                "antes de clicar em Ficha Financeira."));
    LBObservacao->setObjectName(QStringLiteral("LBObservacao"));
    lado->addWidget(LBObservacao);
    lado->addStretch();
    topo->addLayout(lado, 2);

    DBGridItens = new DBGrid(rdeGeral);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setColumns({{QStringLiteral("CODRDE"), S("Código")},
                             {QStringLiteral("TIPO"), S("Tipo")},
                             {QStringLiteral("DESC_RDE"), S("Descrição")},
                             {QStringLiteral("QUANT"), S("Quant")},
                             {QStringLiteral("VALOR"), S("Valor")},
                             {QStringLiteral("INCINSS"), S("INSS")},
                             {QStringLiteral("INCIRRF"), S("IR")},
                             {QStringLiteral("INCFGTS"), S("FGTS")}});
    DBGridItens->setReadOnly(true);
    DBGridItens->setMinimumHeight(170);
    if (ficha) {
        // The cast is unchecked: the layout of TabFicha must remain a QVBoxLayout, or the calls
        // below have undefined behaviour.
        auto *l = static_cast<QVBoxLayout *>(ficha->layout());
        l->addLayout(topo);
        l->addWidget(DBGridItens, 1);
    }

    QWidget *rescisao = tela.PageControl5->findChild<QWidget *>(QStringLiteral("TabRescisao"));
    DBGridRescisoes = new DBGrid(DMDados ? DMDados->DS_Rescisoes : nullptr);
    DBGridRescisoes->setObjectName(QStringLiteral("DBGridRescisoes"));
    DBGridRescisoes->setColumns({{QStringLiteral("VIARES"), S("Via")},
                                 {QStringLiteral("CODIGO"), S("Código")},
                                 {QStringLiteral("NOME"), S("Nome do Funcionário")},
                                 {QStringLiteral("SAIDA"), S("Dt. Saída")},
                                 {QStringLiteral("BRUTO"), S("Vl. Bruto")},
                                 {QStringLiteral("DESCTO"), S("Descto")},
                                 {QStringLiteral("LIQUIDO"), S("Liquido")},
                                 {QStringLiteral("STATUS"), S("Situação")},
                                 {QStringLiteral("MESANO"), S("MêsAno")}});
    DBGridRescisoes->setReadOnly(true);
    DBGridRescisoes->setMinimumHeight(140);
    DBGridItensRes = new DBGrid(DMDados ? DMDados->DS_RdeRes : nullptr);
    DBGridItensRes->setObjectName(QStringLiteral("DBGridItensRes"));
    DBGridItensRes->setColumns({{QStringLiteral("CODRDE"), S("Código")},
                                {QStringLiteral("DESC_RDE"), S("Descrição")},
                                {QStringLiteral("QUANT"), S("Quant")},
                                {QStringLiteral("VALOR"), S("Valor")},
                                {QStringLiteral("TIPO"), S("Tipo")},
                                {QStringLiteral("INCINSS"), S("INSS")},
                                {QStringLiteral("INCIRRF"), S("IRRF")},
                                {QStringLiteral("INCFGTS"), S("FGTS")}});
    DBGridItensRes->setReadOnly(true);
    if (rescisao) {
        rescisao->layout()->addWidget(DBGridRescisoes);
        rescisao->layout()->addWidget(DBGridItensRes);
    }

    // Connects a button to a member handler, run under guarded like the other handlers of the
    // page. The inner connection copies the method pointer because it outlives this constructor.
    auto clique = [this](QPushButton *b, void (PaginaFinanceira::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    clique(BTAtivar, &PaginaFinanceira::BTAtivarClick);
    clique(BTDesativar, &PaginaFinanceira::BTDesativarClick);
    clique(BTContraCheque, &PaginaFinanceira::BTContraChequeClick);
    clique(BTFicha, &PaginaFinanceira::BTFichaClick);
    connect(DBGridMeses, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { MesDuploClique(); }); });
    // Without a data module there is no source to connect to, and the grids are built on a null
    // source.
    if (folGeral)
        connect(folGeral, &DataSource::currentRowChanged, this, [this] { guarded([&] { MesMudou(); }); });
    if (DMDados)
        connect(DMDados->DS_Rescisoes, &DataSource::currentRowChanged, this,
                [this] { guarded([&] { RescisaoMudou(); }); });
}

// Applies the year filter again to the history, goes to its first row and refreshes both item
// grids. Both filter buttons end here too, after changing m_anoFiltro.
void PaginaFinanceira::Recarrega()
{
    if (!DMDados)
        return;
    ClientDataSet &fol = *DMDados->CDS_FolGeral;
    if (m_anoFiltro.isEmpty()) {
        fol.setFiltered(false);
    } else {
        // MESANO ends with the year, so a filter on 2024 becomes LIKE '%2024' and keeps "012024"
        // as well as "122024". The text goes into the expression unescaped, which is why
        // m_anoFiltro may only hold what BTAtivarClick has checked.
        fol.setFilter(QStringLiteral("MESANO LIKE '%") + m_anoFiltro + QStringLiteral("'"));
        fol.setFiltered(true);
    }
    fol.first();
    // Called directly so that the item grids do not depend on the move to the first row being
    // signalled as a row change.
    MesMudou();
    RescisaoMudou();
}

// Reopens the items for the current employee and month, but only while the ANUAL page is in front.
// Row changes of the shared history under another page are ignored, so the items need a call to
// this method or to Recarrega once the page is showing.
void PaginaFinanceira::MesMudou()
{
    if (!DMDados || m_tela.PageControl1->currentWidget() != m_tela.ANUAL)
        return;
    const int codigo = funcionarioAtual();
    if (codigo > 0)
        AbreRdeGeral(*DMDados, codigo, mesAtual());
}

// Remembers the month for the sheet's sector and job. It holds until another double click replaces
// it; moving the cursor or changing the year filter does not touch it.
void PaginaFinanceira::MesDuploClique()
{
    MesMudou();
    m_mesFicha = mesAtual();
}

void PaginaFinanceira::BTAtivarClick()
{
    const QString ano = EdAno->text().trimmed();
    // The year is part of a filter expression: four digits only.
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(ano).hasMatch()) {
        // A rejected year leaves m_anoFiltro and the month grid as they were.
        ShowMessage(S("Informe o ano com quatro dígitos"));
        EdAno->setFocus();
        return;
    }
    m_anoFiltro = ano;
    Recarrega();
}

void PaginaFinanceira::BTDesativarClick()
{
    // EdAno keeps its text, so BTAtivar can switch the same year on again.
    m_anoFiltro.clear();
    Recarrega();
}

// Prints the month under the cursor, not the one remembered by a double click. The report is
// reached by its registered action name, so this page needs no header of it.
void PaginaFinanceira::BTContraChequeClick()
{
    const int codigo = funcionarioAtual();
    const QString mes = mesAtual();
    if (codigo <= 0 || mes.isEmpty()) {
        ShowMessage(S("Nenhum mês selecionado para impressão"));
        return;
    }
    const QString nome = QStringLiteral("TFR_PrintCCheque");
    // Checked before running so that an absent report gets its own message, distinct from the one
    // for a run that printed nothing.
    if (!isActionRegistered(nome)) {
        showNotAvailable(S("Contra Cheque"), &m_tela);
        return;
    }
    // A false or empty result means nothing was printed and is reported like a missing month.
    const QVariant impresso = runAction(nome, &m_tela,
                                        {{QStringLiteral("MESANO"), mes},
                                         {QStringLiteral("MATFUN"), codigo},
                                         {QStringLiteral("REFERENCIA"), ReferenciaContraChequeHistorico(mes)}});
    if (!impresso.toBool())
        ShowMessage(S("Nenhum mês selecionado para impressão"));
}

// Fills CDS_Ficha first and then builds the report on it, so the preview shows the rows just read.
// The year filter in force limits the sheet as it does the grid.
void PaginaFinanceira::BTFichaClick()
{
    if (!DMDados)
        return;
    const int codigo = funcionarioAtual();
    if (codigo <= 0)
        return;
    const Sessao &s = sessao();
    db::Connection &con = DMDados->TOLV.connection();
    PreencheFicha(*CDS_Ficha, LeFichaFinanceira(con, s.CodEmpresa, codigo, m_anoFiltro));
    // The double-clicked month wins over the cursor: with "032024" remembered and the cursor on
    // "052024", the sector and job are those of "032024". The choice affects only this heading
    // line, as the rows were read without it.
    const QString mes = m_mesFicha.isEmpty() ? mesAtual() : m_mesFicha;
    const SetorCargoFicha sc = LeSetorCargoDoMes(con, s.CodEmpresa, codigo, mes, s.NumTabSalarios);
    // The form is local and destroyed on return, so the captions must be set before preview and
    // the preview must finish within this call.
    TFR_PrintFichaFin form(CDS_Ficha, DMDados->CDS_Empresa);
    form.RLLabel2->setCaption(S("Funcionário..: ") + StrZero(codigo, 5) + S(" - ")
                              + DMDados->CDS_Funcionarios->fieldByName(QStringLiteral("NOME")).asString().trimmed());
    form.RLLabel3->setCaption(S("Setor..: ") + sc.nomeSetor + S("   Cargo..: ") + sc.nomeCargo);
    form.RLReport1->preview();
}

// Reopens the items of the termination under the cursor. Unlike MesMudou it does not look at which
// page is in front, and it takes the employee's code from the termination row itself.
void PaginaFinanceira::RescisaoMudou()
{
    if (!DMDados)
        return;
    ClientDataSet &res = *DMDados->CDS_Rescisoes;
    if (!res.active() || res.isEmpty())
        return;
    const qint64 codigo = res.fieldByName(QStringLiteral("CODIGO")).asInteger();
    if (codigo <= 0)
        return;
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    // Closed before the parameters change so that open runs the query with the new values. Code,
    // VIARES and company are all needed: one employee can have several terminations, told apart by
    // VIARES.
    itens.close();
    itens.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
    itens.paramByName(QStringLiteral("wvia")).setAsInteger(res.fieldByName(QStringLiteral("VIARES")).asInteger());
    itens.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    itens.open();
}

} // namespace zuzaz
