/*
 * Builds the vacation page of the employee screen in code and runs its buttons: creating, saving,
 * calculating, printing, releasing and deleting a vacation receipt, and adding or removing its pay
 * items. The state sits in the current row of the shared vacation dataset, which the date boxes
 * and the handlers both read and write; leaving a date box fills in the fields derived from it.
 * Saving posts that row to the database first, because the calculation then works through the
 * connection from the employee number and the first start date, after which the datasets are read
 * again. Item changes follow the same route: write through the connection, recalculate, reload.
 * Much of the code needs a current receipt, so handlers first test for an empty dataset or for
 * edit state.
 */
#include "FuncFerias.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "PrintAbono.h"
#include "PrintAvisoFer.h"
#include "PrintPerdaFerias.h"
#include "PrintFerias.h"
#include "data/Dados.h"
#include "employees/AuxiliosFerias.h"
#include "data/Sessao.h"
#include "esocial/FeriasS2230.h"
#include "payroll/FaltasFerias.h"
#include "payroll/MediasVariaveis.h"
#include "payroll/ReciboFerias.h"
#include "platform/dataset/Manutencao.h"
#include "platform/ui/Prompter.h"
#include "platform/currency/Currency.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/report/Report.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace zuzaz {

namespace {

using namespace paginas;

// The captions are UTF-8 literals with accents such as "Período", so they are decoded as UTF-8;
// the Latin-1 conversions elsewhere are for plain ASCII field and object names.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Dereferences DMDados without a test, so a caller that can run without the data module has to
// check it first, as mostraBotoes and BTLimpaAboClick do.
ClientDataSet &ferias()
{
    return *DMDados->CDS_Ferias;
}

// Looks the field up in the row that is current at the moment of the call. After a refresh or a
// move the same call can give another receipt's value, so code that needs the old key copies it
// beforehand.
Field &campo(const char *nome)
{
    return ferias().fieldByName(QString::fromLatin1(nome));
}

db::Connection &conexao()
{
    return DMDados->TOLV.connection();
}

// The object name repeats the member's name, so the button can be found by name among the page's
// widgets. The layout takes the button in, and the widget that holds the layout becomes its
// parent.
QPushButton *botao(QBoxLayout *linha, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

// The averaging period of the current receipt: its acquisition period, for vacations.
PeriodoMedia periodoDoRecibo()
{
    // FIMAQU goes in twice: once as the end of the period to average and once as the closing
    // acquisition date. Null dates are passed on as they are; BTMediasFerClick tests them before
    // it opens the averages screen.
    return {sessao().CodEmpresa, int(campo("MATFUN").asInteger()), campo("INIAQU").asDate(), campo("FIMAQU").asDate(),
            FinalidadeMedia::Ferias, campo("FIMAQU").asDate()};
}

} // namespace

// The order matters: monta creates the widgets that the connections below point to, so nothing may
// be connected before it has run. The page is a child of the screen and holds a reference to it,
// so it must not outlive it.
PaginaFerias::PaginaFerias(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaFerias"));
    monta(tela.GBManutFerias, tela.TabRemDescRecibo);
    // Ties a button to a member function and runs it inside guarded, so the click handlers share
    // one place where their exceptions are dealt with. The member pointer h is copied into the
    // slot, as the local lambda is gone by the time of a click.
    auto clique = [this](QPushButton *b, void (PaginaFerias::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    clique(BTNovaFer, &PaginaFerias::BTNovaFerClick);
    clique(BTSalvarFer, &PaginaFerias::BTSalvarFerClick);
    clique(BTCancelarFer, &PaginaFerias::BTCancelarFerClick);
    clique(BTCalcularFer, &PaginaFerias::BTCalcularFerClick);
    clique(BTExcluirFer, &PaginaFerias::BTExcluirFerClick);
    clique(BTMediasFer, &PaginaFerias::BTMediasFerClick);
    clique(BTLiberar, &PaginaFerias::BTLiberarClick);
    clique(BTIncluirRde, &PaginaFerias::BTIncluirRdeClick);
    clique(BTSalvarRde, &PaginaFerias::BTSalvarRdeClick);
    clique(BTCancelarRde, &PaginaFerias::BTCancelarRdeClick);
    clique(BTExcluirRde, &PaginaFerias::BTExcluirRdeClick);
    clique(BTAjustarEsocial, &PaginaFerias::BTAjustarEsocialClick);
    setLeavesWithoutChecks(BTCancelarRde);
    setLeavesWithoutChecks(BTCancelarFer);
    clique(BTImprimirFer, &PaginaFerias::BTImprimirFerClick);
    onExit(DBINIG01, [this] { DBINIG01Exit(); });
    onExit(DBINIAQU, [this] { DBINIAQUExit(); });
    onExit(DBFIMAQU, [this] { DBFIMAQUExit(); });
    onExit(DBINIABO, [this] { DBINIABOExit(); });
    onExit(DBFIMABO, [this] { DBFIMABOExit(); });
    clique(BTLimpaAbono, &PaginaFerias::BTLimpaAboClick);
    clique(BTAjudaGozo, &PaginaFerias::BTAjudaClick);
    clique(BTAjudaAbono, &PaginaFerias::BTAjudaClick);
    // Entering or leaving edit can start in a handler here or by typing in a bound box, so the
    // buttons follow the data source's signal instead of being switched in each handler.
    if (DMDados)
        connect(DMDados->DS_Ferias, &DataSource::stateChanged, this, [this] { mostraBotoes(); });
    // No state change has been signalled yet at this point, so the first set of visible buttons
    // has to be chosen by hand.
    mostraBotoes();
}

// Creates the controls and places them in layouts the screen already owns. The parent of manut and
// the itens page must both have a QVBoxLayout, and manut some QBoxLayout, because the casts are
// static and would not detect another kind.
void PaginaFerias::monta(QGroupBox *manut, QWidget *itens)
{
    // Without the data module the controls get a null source, which lets the page be built with
    // nothing behind it.
    DataSource *ds = DMDados ? DMDados->DS_Ferias : nullptr;
    QWidget *pagina = manut->parentWidget();
    auto *corpo = static_cast<QVBoxLayout *>(pagina->layout());

    DBGridFerias = new DBGrid(ds);
    DBGridFerias->setObjectName(QStringLiteral("DBGridFerias"));
    DBGridFerias->setColumns({{QStringLiteral("INIAQU"), S("Início Aquis.")},
                              {QStringLiteral("FIMAQU"), S("Fim Aquis.")},
                              {QStringLiteral("INIG01"), S("1º Gozo")},
                              {QStringLiteral("FIMG01"), S("Até")},
                              {QStringLiteral("DIAS01"), S("Dias")},
                              {QStringLiteral("INIG02"), S("2º Gozo")},
                              {QStringLiteral("FIMG02"), S("Até")},
                              {QStringLiteral("DIAS02"), S("Dias")},
                              {QStringLiteral("SITREC"), S("Situação")},
                              {QStringLiteral("LIQU01"), S("Líquido 1º")},
                              {QStringLiteral("LIQU02"), S("Líquido 2º")}});
    DBGridFerias->setMinimumHeight(130);
    // Position 0 here and position 1 for the receipt box below put the grid first and the dates
    // second, above whatever the page layout already held.
    corpo->insertWidget(0, DBGridFerias);

    auto *datas = new QGroupBox(S("Recibo"));
    datas->setObjectName(QStringLiteral("GBRecibo"));
    auto *g = new QGridLayout(datas);
    auto rotulo = [&](int linha, const QString &texto) { g->addWidget(new QLabel(texto), linha, 0); };
    auto dataEd = [&](const char *f, const char *nome, int linha, int coluna) {
        auto *d = new DBDateEdit(ds, QString::fromLatin1(f));
        d->setObjectName(QString::fromLatin1(nome));
        g->addWidget(d, linha, coluna);
        return d;
    };
    auto numero = [&](const char *f, const char *nome, int linha, int coluna) {
        auto *e = new DBEdit(ds, QString::fromLatin1(f));
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(60);
        g->addWidget(e, linha, coluna);
        return e;
    };
    rotulo(0, S("Período Aquisitivo / Faltas"));
    DBINIAQU = dataEd("INIAQU", "DBINIAQU", 0, 1);
    DBFIMAQU = dataEd("FIMAQU", "DBFIMAQU", 0, 2);
    DBFALTAS = numero("FALTAS", "DBFALTAS", 0, 3);
    rotulo(1, S("1º Período de Gozo / Dias"));
    DBINIG01 = dataEd("INIG01", "DBINIG01", 1, 1);
    DBFIMG01 = dataEd("FIMG01", "DBFIMG01", 1, 2);
    DBDIAS01 = numero("DIAS01", "DBDIAS01", 1, 3);
    rotulo(2, S("2º Período de Gozo / Dias"));
    DBINIG02 = dataEd("INIG02", "DBINIG02", 2, 1);
    DBFIMG02 = dataEd("FIMG02", "DBFIMG02", 2, 2);
    DBDIAS02 = numero("DIAS02", "DBDIAS02", 2, 3);
    rotulo(3, S("Dias a Pg No Início/Retorno"));
    DBDIASTRAB_INI = numero("DIASTRAB_INI", "DBDIASTRAB_INI", 3, 1);
    DBDIASTRAB_FIM = numero("DIASTRAB_FIM", "DBDIASTRAB_FIM", 3, 2);
    rotulo(4, S("Abono Pecuniário/Dias"));
    DBINIABO = dataEd("INIABO", "DBINIABO", 4, 1);
    DBFIMABO = dataEd("FIMABO", "DBFIMABO", 4, 2);
    DBDIASABO = numero("DIASABO", "DBDIASABO", 4, 3);
    // Makes a small button inside the date grid. Auto-default is turned off so that Enter in a
    // date box of a dialog does not press it.
    auto botaoGrade = [&](const char *nome, const QString &texto, int linha, int coluna) {
        auto *b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        g->addWidget(b, linha, coluna);
        return b;
    };
    BTAjudaGozo = botaoGrade("BTAjudaGozo", QStringLiteral("?"), 1, 4);
    BTLimpaAbono = botaoGrade("BTLimpaAbono", S("Limpa"), 4, 4);
    BTLimpaAbono->setToolTip(DicaLimpaAbono);
    BTAjudaAbono = botaoGrade("BTAjudaAbono", QStringLiteral("?"), 4, 5);
    for (QPushButton *b : {BTAjudaGozo, BTAjudaAbono})
        b->setMaximumWidth(28);
    // Column 5 is the last one in use, so the empty column 6 takes the spare width and the boxes
    // stay together on the left.
    g->setColumnStretch(6, 1);
    // The days of both periods are worked out from the start date in DBINIG01Exit; typing them by
    // hand would let them disagree with the dates.
    for (DBEdit *e : {DBDIAS01, DBDIAS02})
        e->setDataReadOnly(true);
    corpo->insertWidget(1, datas);

    auto *linha = new QHBoxLayout;
    static_cast<QBoxLayout *>(manut->layout())->addLayout(linha);
    BTNovaFer = botao(linha, "BTNovaFer", S("Nova"));
    BTSalvarFer = botao(linha, "BTSalvarFer", S("Salvar"));
    BTCancelarFer = botao(linha, "BTCancelarFer", S("Cancelar"));
    BTCalcularFer = botao(linha, "BTCalcularFer", S("Calcular"));
    BTExcluirFer = botao(linha, "BTExcluirFer", S("Excluir"));
    BTImprimirFer = botao(linha, "BTImprimirFer", S("Imprimir"));
    BTMediasFer = botao(linha, "BTMediasFer", S("Médias"));
    linha->addStretch();

    auto *col = static_cast<QVBoxLayout *>(itens->layout());
    DBGridRdeFer = new DBGrid(DMDados ? DMDados->DS_RdeFer : nullptr);
    DBGridRdeFer->setObjectName(QStringLiteral("DBGridRdeFer"));
    DBGridRdeFer->setColumns({{QStringLiteral("CODRDE"), S("Código")},
                              {QStringLiteral("DESC_RDE"), S("Descrição")},
                              {QStringLiteral("QUANT"), S("Quant")},
                              {QStringLiteral("VALOR01"), S("Valor")},
                              {QStringLiteral("VALOR02"), S("Valor 2º Período")},
                              {QStringLiteral("TIPO"), S("Tipo")}});
    DBGridRdeFer->setMinimumHeight(200);
    col->addWidget(DBGridRdeFer);
    auto *linhaItens = new QHBoxLayout;
    col->addLayout(linhaItens);
    auto *edicao = new QHBoxLayout;
    col->addLayout(edicao);
    auto edita = [&](const char *nome, const QString &rotulo, int largura) {
        edicao->addWidget(new QLabel(rotulo));
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        edicao->addWidget(e);
        return e;
    };
    EDCodRde = edita("EDCodRde", S("Código"), 50);
    EDDescRde = edita("EDDescRde", S("Descrição"), 260);
    EDQuantRde = edita("EDQuantRde", S("Quant"), 80);
    EDValorRde = edita("EDValorRde", S("Valor"), 110);
    // Code and description are copied from the row picked in the search screen, so the user types
    // just the quantity and the value.
    for (QLineEdit *e : {EDCodRde, EDDescRde})
        e->setReadOnly(true);
    edicao->addStretch();
    BTIncluirRde = botao(linhaItens, "BTIncluirRde", S("Incluir"));
    BTExcluirRde = botao(linhaItens, "BTExcluirRde", S("Excluir"));
    BTSalvarRde = botao(linhaItens, "BTSalvarRde", S("Salvar"));
    BTCancelarRde = botao(linhaItens, "BTCancelarRde", S("Cancelar"));
    BTLiberar = botao(linhaItens, "BTLiberar", S("Liberar"));
    BTAjustarEsocial = botao(linhaItens, "BTAjustarEsocial", S("Ajustar Esocial"));
    linhaItens->addStretch();
    // Must come after the item buttons and boxes exist, since it uses their pointers.
    mostraItem(false);
}

// Switches the item row between two modes: typing an item, with Save and Cancel, and browsing,
// with Include, Delete and Release. It touches widgets only, so cancelling an item needs no undo
// in the database.
void PaginaFerias::mostraItem(bool editando)
{
    for (QPushButton *b : {BTSalvarRde, BTCancelarRde})
        b->setVisible(editando);
    for (QPushButton *b : {BTIncluirRde, BTExcluirRde, BTLiberar})
        b->setVisible(!editando);
    for (QLineEdit *e : {EDQuantRde, EDValorRde})
        e->setEnabled(editando);
    // Emptying the code box also matters to BTSalvarRdeClick, which takes an empty code as "no
    // item being typed" and does nothing.
    if (!editando)
        for (QLineEdit *e : {EDCodRde, EDDescRde, EDQuantRde, EDValorRde})
            e->clear();
}

// Shows Save and Cancel while the receipt is being edited and the other actions otherwise, so
// calculating, printing, releasing or deleting is not offered on a row with unsaved changes. With
// no data module it counts as not editing.
void PaginaFerias::mostraBotoes()
{
    const bool edita = DMDados && editando(ferias());
    for (QPushButton *b : {BTSalvarFer, BTCancelarFer})
        b->setVisible(edita);
    for (QPushButton *b : {BTNovaFer, BTCalcularFer, BTImprimirFer, BTExcluirFer, BTMediasFer, BTLiberar})
        b->setVisible(!edita);
}

// Called after the database was changed through the connection, behind the datasets' back. A
// refresh may lose the position, so the first start date is remembered and looked up again; an
// empty dataset leaves the variant invalid and skips the search. The items are refreshed last,
// once the receipt is the current row.
void PaginaFerias::recarrega()
{
    const QVariant inicio = ferias().isEmpty() ? QVariant() : campo("INIG01").value();
    ferias().refresh();
    if (inicio.isValid())
        ferias().locate(QStringLiteral("INIG01"), {inicio});
    DMDados->CDS_RdeFer->refresh();
}

// Opens a new row with its keys and a proposed acquisition start, and leaves it unsaved until
// Save. An employee number of 0 means nobody is selected, and nothing is appended.
void PaginaFerias::BTNovaFerClick()
{
    const int matFun = funcionarioAtual();
    if (matFun == 0)
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    const QDate vencimento = func.fieldByName(QStringLiteral("VENCFER")).asDate();
    ferias().append();
    campo("MATFUN").setAsInteger(matFun);
    campo("EMPRESA").setAsInteger(sessao().CodEmpresa);
    // Goes back 366 days from the due date: a VENCFER of 31/12/2024 proposes 31/12/2023. With no
    // valid due date the admission date starts the period.
    campo("INIAQU").setAsDate(vencimento.isValid() ? vencimento.addDays(-366)
                                                   : func.fieldByName(QStringLiteral("ADMISSAO")).asDate());
    // Focus goes to the start box so that leaving it runs DBINIAQUExit, which fills in the end of
    // the period.
    DBINIAQU->setFocus();
}

// Counts the absences between the two acquisition dates into FALTAS, which DBINIG01Exit later
// turns into the days of entitlement. Outside edit state it must not write to the row, hence the
// first test.
void PaginaFerias::DBFIMAQUExit()
{
    if (!editando(ferias()) || campo("INIAQU").isNull() || campo("FIMAQU").isNull())
        return;
    // No absence in the history keeps what was typed (a period before the history began).
    if (const auto faltas = FaltasNoPeriodo(conexao(), int(campo("MATFUN").asInteger()), sessao().CodEmpresa,
                                            campo("INIAQU").asDate(), campo("FIMAQU").asDate()))
        campo("FALTAS").setAsInteger(*faltas);
}

// Derives the end of the acquisition period from its start. It overwrites an end typed earlier, so
// a different end has to be entered after leaving this box; the absences are counted when the end
// box is left.
void PaginaFerias::DBINIAQUExit()
{
    if (!editando(ferias()) || campo("INIAQU").isNull())
        return;
    campo("FIMAQU").setAsDate(FimAquisitivo(campo("INIAQU").asDate()));
}

// The end is set first because the day count is taken from both fields.
void PaginaFerias::DBINIABOExit()
{
    if (!editando(ferias()) || campo("INIABO").isNull())
        return;
    campo("FIMABO").setAsDate(FimAbono(campo("INIABO").asDate()));
    campo("DIASABO").setAsInteger(DiasAbono(campo("INIABO").asDate(), campo("FIMABO").asDate()));
}

// Keeps the end that was typed and recounts the days, so a period shorter or longer than the
// proposed one is respected.
void PaginaFerias::DBFIMABOExit()
{
    if (!editando(ferias()) || campo("FIMABO").isNull())
        return;
    campo("DIASABO").setAsInteger(DiasAbono(campo("INIABO").asDate(), campo("FIMABO").asDate()));
}

// Works from browse state too: it opens the edit itself and leaves the row unposted, so the user
// can still cancel. Until Save the stored receipt keeps its allowance.
void PaginaFerias::BTLimpaAboClick()
{
    if (!DMDados || !ferias().active() || ferias().isEmpty())
        return;
    if (!editando(ferias()))
        ferias().edit();
    campo("INIABO").clear();
    campo("FIMABO").clear();
    // no dates, no days sold: the receipt pays no allowance
    campo("DIASABO").setAsInteger(0);
}

// Both "?" buttons lead here and show the same text. The dialog lives on the stack, so the editor
// and layout, being its children, go away with it when the modal call returns.
void PaginaFerias::BTAjudaClick()
{
    QDialog ajuda(&m_tela);
    ajuda.setObjectName(QStringLiteral("FR_AjudaRapida"));
    ajuda.setWindowTitle(TituloAjudaRapida);
    auto *texto = new QPlainTextEdit(&ajuda);
    texto->setObjectName(QStringLiteral("Memo1"));
    texto->setReadOnly(true);
    texto->setPlainText(AjudaRapidaFerias().join(QLatin1Char('\n')));
    auto *layout = new QVBoxLayout(&ajuda);
    layout->addWidget(texto);
    ajuda.resize(560, 160);
    prompter().showModal(&ajuda);
}

// Everything that depends on the first start date is recalculated here: end dates, days, payment
// months, days worked around the vacation and notice date. BTSalvarFerClick calls it as well, so
// it has to work without a real focus change.
void PaginaFerias::DBINIG01Exit()
{
    if (!editando(ferias()) || campo("INIG01").isNull())
        return;
    const QDate inicio = campo("INIG01").asDate();
    // A new row has no stored start, so a null date goes to the check. When editing, the value
    // from before the edit is passed, which lets the check tell this receipt's own start from a
    // changed one.
    const QDate atual = ferias().state() == DataSetState::Insert ? QDate() : campo("INIG01").oldValue().toDate();
    if (const QString recusa = RecusaInicioFerias(conexao(), int(campo("MATFUN").asInteger()), inicio, atual);
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        // The empty start date is also the signal to BTSalvarFerClick that the date was refused:
        // it tests the field after the call and stops without a second message.
        campo("INIG01").clear();
        DBINIG01->setFocus();
        return;
    }
    // FALTAS must be filled in before this point, as it decides the entitlement. When no
    // entitlement is found for that count, 30 days are used.
    const int direito = DiasDeDireito(conexao(), int(campo("FALTAS").asInteger())).value_or(30);
    const auto emp = conexao().execute(QStringLiteral("SELECT PGFERIAS31DIAS FROM EMPRESA WHERE CODIGO = ?"),
                                       {sessao().CodEmpresa});
    // The flag is inverted: 0 in PGFERIAS31DIAS gives true and 1 gives false. A company that is
    // not found also gives false.
    const bool pagaDia31 = !emp.rows.empty() && emp.rows[0][0].toLongLong() == 0;
    const PeriodosGozo p = CalculaPeriodosGozo(inicio, direito, pagaDia31);
    campo("MESPER1").setAsString(p.mesPer1);
    campo("FIMG01").setAsDate(p.fim1);
    campo("DIAS01").setAsInteger(p.dias1);
    campo("DIASTRAB_INI").setAsInteger(p.diasTrabIni);
    campo("DIASTRAB_FIM").setAsInteger(p.diasTrabFim);
    // Thirty calendar days before the start: a vacation from 01/07/2024 gets a notice date of
    // 01/06/2024.
    campo("DATA_AVISO").setAsDate(inicio.addDays(-30));
    campo("DIAS02").setAsInteger(p.dias2);
    // The second period exists when days are left over for it. Otherwise its fields are cleared,
    // or the dates from an earlier start would remain beside a count of 0.
    if (p.dias2 > 0) {
        campo("INIG02").setAsDate(p.inicio2);
        campo("FIMG02").setAsDate(p.fim2);
        campo("MESPER2").setAsString(p.mesPer2);
    } else {
        campo("INIG02").clear();
        campo("FIMG02").clear();
        campo("MESPER2").clear();
    }
}

// Checks the row, posts it and calculates the receipt in one go. The checks run from the dates the
// user types to the values derived from them, and the first failure stops the save with the row
// still in edit, so nothing typed is lost.
void PaginaFerias::BTSalvarFerClick()
{
    if (!editando(ferias()))
        return;
    // Whatever is still in a box counts, as leaving it would.
    FieldDataLink::updateRecord(&ferias());
    // A receipt is saved only with its periods and days: a receipt of 0 days could not be
    // calculated and could only be deleted.
    const struct {
        const char *campo;
        DBDateEdit *caixa;
        const char *aviso;
    } datas[] = {{"INIAQU", DBINIAQU, "Informe o início do período aquisitivo"},
                 {"FIMAQU", DBFIMAQU, "Informe o fim do período aquisitivo"},
                 {"INIG01", DBINIG01, "Informe o início do 1º período de gozo"}};
    // Stops at the first missing date and puts the cursor in its box, so the user sees one message
    // at a time.
    for (const auto &d : datas)
        if (campo(d.campo).isNull()) {
            ShowMessage(S(d.aviso));
            d.caixa->setFocus();
            return;
        }
    // The periods follow the start date typed (its exit may not have run: the start typed
    // last and "Salvar" clicked with the mouse).
    if (campo("DIAS01").asInteger() == 0 || campo("FIMG01").isNull())
        DBINIG01Exit();
    if (campo("INIG01").isNull())
        return;  // refused by the start date's check, already said
    if (campo("FIMG01").isNull()) {
        ShowMessage(S("Informe o fim do 1º período de gozo"));
        DBFIMG01->setFocus();
        return;
    }
    if (campo("DIAS01").asInteger() == 0) {
        ShowMessage(S("Férias não foi calculada dias de gozo = 0"));
        DBINIG01->setFocus();
        return;
    }
    // With no second period there is no second payment month. Repeating the clearing here covers a
    // row whose periods were not recalculated in this edit.
    if (campo("DIAS02").asInteger() == 0)
        campo("MESPER2").clear();
    campo("EMPRESA").setAsInteger(sessao().CodEmpresa);
    // Copied at each save, so IDEPG_ES follows MESPER1 when a new start date moves the payment
    // month.
    campo("IDEPG_ES").setAsString(campo("MESPER1").asString());
    // Posting changes the local dataset and applying sends it to the database. Both must precede
    // calcula, which finds the receipt through the connection, not in the dataset.
    ferias().post();
    ferias().applyUpdates(0);
    calcula();
}

void PaginaFerias::BTCancelarFerClick()
{
    if (editando(ferias()))
        ferias().cancel();
}

// Calculates the stored receipt from the averages of its acquisition period, then reloads whether
// or not the calculation succeeded. The result is false for an empty dataset or a failed
// calculation. Callers must have posted their changes, since the reload reads the rows again.
bool PaginaFerias::calcula()
{
    if (ferias().isEmpty())
        return false;
    const std::vector<ResumoMedia> medias = ResumoMedias(conexao(), periodoDoRecibo());
    const bool feito =
        CalculaReciboFerias(conexao(), int(campo("MATFUN").asInteger()), campo("INIG01").asDate(), medias);
    recarrega();
    return feito;
}

// The move to the items tab belongs to the button alone; saving a receipt or changing an item
// calls calcula directly and leaves the user on the current tab.
void PaginaFerias::BTCalcularFerClick()
{
    if (calcula())
        m_tela.PageControl3->setCurrentWidget(m_tela.TabRemDescRecibo);
}

// Opens the averages screen for the acquisition period. SITREC 0 means the receipt is still open,
// and then the averages may be stored; otherwise the screen is told that it is released and must
// not write.
void PaginaFerias::BTMediasFerClick()
{
    if (ferias().isEmpty())
        return;
    const PeriodoMedia p = periodoDoRecibo();
    if (!p.inicio.isValid() || !p.fim.isValid()) {
        ShowMessage(S("Informe o período aquisitivo"));
        return;
    }
    const bool aberto = campo("SITREC").asInteger() == 0;
    const QVariant aceito = runAction(QStringLiteral("TFR_CalcMedias"), &m_tela,
                                      {{QStringLiteral("MATFUN"), p.matFun},
                                       {QStringLiteral("EMPRESA"), p.empresa},
                                       {QStringLiteral("DATAINI"), p.inicio},
                                       {QStringLiteral("DATAFIM"), p.fim},
                                       {QStringLiteral("PARA"), int(FinalidadeMedia::Ferias)},
                                       {QStringLiteral("LIBERADO"), !aberto},
                                       {QStringLiteral("FIMAQU"), p.fimAquisitivo},
                                       {QStringLiteral("GRAVA"), aberto}});
    // The averages accepted replace the calculated items; those typed by hand stay.
    if (aceito.toBool() && aberto)
        BTCalcularFerClick();
}

// Starts a manual item by letting the user pick a code. It refuses while the receipt itself is in
// edit, because saving the item recalculates and reloads the receipt.
void PaginaFerias::BTIncluirRdeClick()
{
    if (ferias().isEmpty() || editando(ferias()))
        return;
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    rde.close();
    // The code table belongs to a company, so the query is set and its parameter filled before
    // each opening; the parameter exists once the command text has been set.
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    rde.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    rde.open();
    // The search screen works on this same dataset: the row it leaves current is the chosen code.
    // Cancelling, or a company with no codes, ends here with the item row unchanged.
    if (openScreen(QStringLiteral("TFR_PesqRde"), &m_tela) == mrCancel || !rde.active() || rde.isEmpty())
        return;
    mostraItem(true);
    EDCodRde->setText(rde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    EDDescRde->setText(rde.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    EDQuantRde->setFocus();
}

// Checks and stores the typed item, then recalculates so the receipt's totals include it. On a
// refusal the boxes keep their contents, because mostraItem(false), which clears them, runs after
// a successful store.
void PaginaFerias::BTSalvarRdeClick()
{
    if (ferias().isEmpty() || EDCodRde->text().isEmpty())
        return;
    // An empty quantity is accepted and becomes Currency(). It is wrapped in an optional so both
    // branches have one type, and an unreadable text still comes out as no value.
    const auto quant = EDQuantRde->text().trimmed().isEmpty() ? std::optional<Currency>(Currency())
                                                              : Currency::parseBrazilian(EDQuantRde->text().trimmed());
    const auto valor = Currency::parseBrazilian(EDValorRde->text().trimmed());
    if (!quant) {
        ShowMessage(S("Quantidade inválida: ") + EDQuantRde->text());
        EDQuantRde->setFocus();
        return;
    }
    if (!valor) {
        ShowMessage(S("Valor inválido: ") + EDValorRde->text());
        EDValorRde->setFocus();
        return;
    }
    const QString recusa = GravaItemManualFerias(conexao(), int(campo("MATFUN").asInteger()), campo("INIG01").asDate(),
                                                 EDCodRde->text(), *quant, *valor);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    mostraItem(false);
    calcula();
}

void PaginaFerias::BTCancelarRdeClick()
{
    mostraItem(false);
}

// The item's type and the receipt's situation decide whether it may go, and that is tested before
// the user is asked to confirm. The receipt is recalculated afterwards because its totals included
// the item.
void PaginaFerias::BTExcluirRdeClick()
{
    ClientDataSet &itens = *DMDados->CDS_RdeFer;
    if (ferias().isEmpty() || !itens.active() || itens.isEmpty())
        return;
    if (const QString recusa = RecusaExclusaoItemFerias(int(itens.fieldByName(QStringLiteral("TIPO")).asInteger()),
                                                        int(campo("SITREC").asInteger()));
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    if (!prompter().confirm(S("Excluir Este Registro ?"), S("Exclusão de Registro")))
        return;
    ExcluiItemFerias(conexao(), int(campo("MATFUN").asInteger()), campo("INIG01").asDate(),
                     itens.fieldByName(QStringLiteral("CODRDE")).asString().trimmed());
    calcula();
}

// Works on the stored receipt, found by employee and start date. An empty refusal text means
// success, so the user gets a message either way.
void PaginaFerias::BTAjustarEsocialClick()
{
    if (ferias().isEmpty())
        return;
    const QString recusa = AjustaEsocialFerias(conexao(), int(campo("MATFUN").asInteger()), campo("INIG01").asDate());
    ShowMessage(recusa.isEmpty() ? S("Itens das férias copiados para o histórico do mês") : recusa);
}

// Access rights come first, then the rule on payment month and situation against the session's
// month, and the question last, so nobody confirms a deletion that would be refused.
void PaginaFerias::BTExcluirFerClick()
{
    if (ferias().isEmpty() || !verificaAcesso(Operacao::Excluir, QStringLiteral("RECFER"), &ferias()))
        return;
    if (const QString recusa = RecusaExclusaoFerias(campo("MESPER1").asString(), int(campo("SITREC").asInteger()),
                                                    sessao().MesAno);
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    if (!prompter().confirm(S("Excluir Este Registro ?"), S("Exclusão de Registro")))
        return;
    ExcluiReciboFerias(conexao(), int(campo("MATFUN").asInteger()), campo("INIG01").asDate());
    // Plain refreshes are used instead of recarrega, which would search for the start date of the
    // receipt just deleted.
    ferias().refresh();
    DMDados->CDS_RdeFer->refresh();
}

// Releases the receipt and then sends the eSocial event. The two steps are separate: a failed or
// late sending is reported in the final message but does not undo the release.
void PaginaFerias::BTLiberarClick()
{
    if (ferias().isEmpty())
        return;
    // Employee and start date are copied now because recarrega refreshes the dataset, and the
    // sending below must still refer to the receipt that was released.
    const int matFun = int(campo("MATFUN").asInteger());
    const QDate inicio = campo("INIG01").asDate();
    if (!LiberaReciboFerias(conexao(), matFun, inicio))
        return;
    recarrega();
    DMDados->CDS_Funcionarios->refresh();
    // The release stands; the eSocial is told of the vacation through the monitor, with a
    // bounded wait that keeps the screen painted.
    monitor::Espera espera;
    // The wait checks at intervals of 20 ms and gives up after 120000 ms, which is two minutes.
    espera.intervaloMs = 20;
    espera.tempoMaximoMs = 120000;
    // The callback holds its own share of the timer, so the timer lives as long as the copy of the
    // callback that uses it.
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    espera.aCadaVerificacao = [relogio](qint64) {
        // Events are handled once at least 50 ms have passed since the last time, not at each
        // check: with checks 20 ms apart, that is about the third one, near 60 ms.
        if (relogio->elapsed() >= 50) {
            QApplication::processEvents();
            relogio->restart();
        }
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EnvioS2230Ferias envio = EnviaS2230Ferias(conexao(), matFun, inicio, espera);
    QApplication::restoreOverrideCursor();
    ShowMessage(envio.mensagem);
}

// Offers the printouts in a menu under the button and previews the chosen one. Each report reads
// its own data through the connection from the employee and start date; when abre returns false,
// nothing is previewed.
void PaginaFerias::BTImprimirFerClick()
{
    if (ferias().isEmpty())
        return;
    QMenu menu(&m_tela);
    QAction *aviso = menu.addAction(S("Apenas Aviso"));
    QAction *recibo = menu.addAction(S("Aviso, Recibo / Abono"));
    QAction *faltas = menu.addAction(S("Aviso de Faltas no período"));
    QAction *extrato = menu.addAction(S("Extrato Médias"));
    QAction *escolha = menu.exec(BTImprimirFer->mapToGlobal(QPoint(0, BTImprimirFer->height())));
    if (!escolha)
        return;
    if (escolha == aviso) {
        TFR_PrintAvisoFer impressao(conexao());
        if (impressao.abre(int(campo("MATFUN").asInteger()), campo("INIG01").asDate()))
            impressao.RLReport1->preview();
        return;
    }
    if (escolha == faltas) {
        TFR_PerdaFerias impressao(conexao());
        if (impressao.abre(int(campo("MATFUN").asInteger()), campo("INIG01").asDate()))
            impressao.RLReport1->preview();
        return;
    }
    if (escolha == extrato) {
        // Uses the same period as the averages screen and the calculation, so the statement covers
        // the months on which the receipt was averaged.
        const PeriodoMedia p = periodoDoRecibo();
        runAction(QStringLiteral("TFR_PrintMediasRescisao"), &m_tela,
                  {{QStringLiteral("MATFUN"), p.matFun},
                   {QStringLiteral("EMPRESA"), p.empresa},
                   {QStringLiteral("DATAINI"), p.inicio},
                   {QStringLiteral("DATAFIM"), p.fim},
                   {QStringLiteral("PARA"), int(FinalidadeMedia::Ferias)}});
        return;
    }
    if (escolha != recibo) {
        showNotAvailable(escolha->text());
        return;
    }
    // Both values are kept before the first preview, so the receipt and the allowance report that
    // follows it are for the same vacation.
    const int matFun = int(campo("MATFUN").asInteger());
    const QDate inicio = campo("INIG01").asDate();
    TFR_PrintFerias impressao(conexao());
    if (!impressao.abre(matFun, inicio))
        return;
    impressao.RLReport1->preview();
    // The allowance form follows when days were sold. BTLimpaAboClick sets DIASABO to 0, so a
    // cleared and saved allowance is not printed.
    if (campo("DIASABO").asInteger() > 0) {
        TFR_PrintAbono abono(conexao());
        if (abono.abre(matFun, inicio))
            abono.RLReport1->preview();
    }
}

} // namespace zuzaz
