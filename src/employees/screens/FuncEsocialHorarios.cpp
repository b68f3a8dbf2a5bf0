// The "Horários" tab of the eSocial complement: the employee's schedule per weekday and
// the schedule table it is drawn from.
#include "FuncEsocial.h"

#include "FuncPaginas.h"

#include "data/CadeiasPorNome.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "employees/HorarioFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

using paginas::editando;
using paginas::funcionarioAtual;

namespace {

// Decodes captions as UTF-8 because they carry accents: read as Latin-1, the two bytes of an "á"
// would show as two wrong characters. Column and object names are plain ASCII and go through
// QStringLiteral or fromLatin1 instead.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Looks the weekday rows up by name at each call instead of keeping a pointer. The result can be
// null, so each handler tests it before use.
ClientDataSet *dias()
{
    return cadeiaPorNome(DMdados1, "Horario_CDS");
}

// The schedule table, or null while DMDados does not exist; callers then leave without a message.
ClientDataSet *tabela()
{
    return DMDados ? DMDados->CDS_Horario : nullptr;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    return botaoNomeado(pai, nome, texto);
}

// Adds one narrow field to the form and names it "DBHor" plus the column, so ENTRADA01 becomes
// DBHorENTRADA01. The field is returned so that a caller can change it afterwards, as is done for
// the width of ES1050_14.
DBEdit *hora(QFormLayout *form, DataSource *ds, const char *campo, const QString &rotulo)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(campo));
    e->setObjectName(QStringLiteral("DBHor") + QString::fromLatin1(campo));
    e->setMaximumWidth(90);
    form->addRow(rotulo, e);
    return e;
}

} // namespace

// Builds the tab as two panels side by side, the employee's days on the left and the schedule
// table on the right, and adds it to PageControl1, which must exist by then. The data sources may
// be null at this point: the widgets are created all the same, and the signals of the weekday rows
// are connected at the end only if their dataset is found.
void TFR_FuncEsocial::montaHorarios()
{
    TabHorarios = new QWidget;
    TabHorarios->setObjectName(QStringLiteral("TabHorarios"));
    auto *pagina = new QHBoxLayout(TabHorarios);
    DataSource *diasDS = fontePorNome(DMdados1, "Horario_DS");
    DataSource *tabelaDS = DMDados ? DMDados->DS_Horario : nullptr;

    // The employee's weekdays.
    auto *grupo = new QGroupBox(S("Horários do Funcionário"));
    grupo->setObjectName(QStringLiteral("GBHorFunc"));
    auto *l = new QVBoxLayout(grupo);
    auto *topo = new QFormLayout;
    topo->setLabelAlignment(Qt::AlignRight);
    auto *horario = new DBLookupComboBox;
    horario->setObjectName(QStringLiteral("LCHORARIO"));
    // This box belongs to the employee's row, not to the weekday rows below it: it writes the
    // chosen CODIGO into HORARIO of DS_Funcionarios. The Salvar button of this panel therefore
    // does not save it.
    horario->setDataSource(DMDados ? DMDados->DS_Funcionarios : nullptr);
    horario->setDataField(QStringLiteral("HORARIO"));
    if (tabelaDS)
        horario->setLookup(tabelaDS, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    horario->setShowKey(true);
    topo->addRow(S("Tabela de Hórário"), horario);
    l->addLayout(topo);
    DBGridHorFunc = new DBGrid(diasDS);
    DBGridHorFunc->setObjectName(QStringLiteral("DBGridHorFunc"));
    DBGridHorFunc->setColumns({{QStringLiteral("DIA_SEM"), S("Dia"), 45},
                               {QStringLiteral("ENTRADA"), S("Entrada"), 60},
                               {QStringLiteral("INTER_SAI"), S("Saída Int."), 70},
                               {QStringLiteral("INTER_RET"), S("Retorno Int."), 80},
                               {QStringLiteral("SAIDA"), S("Saída"), 60},
                               {QStringLiteral("JOR_DIA"), S("Jornada"), 65},
                               {QStringLiteral("INTER_MIN"), S("Intervalo"), 65},
                               {QStringLiteral("COD_ES"), S("Cód eSocial"), 90}});
    // The times of a day are not typed in the grid. They come from the schedule table when the row
    // is included or generated, and the only field this panel offers for editing is the day, in
    // RGDiaSem.
    DBGridHorFunc->setReadOnly(true);
    l->addWidget(DBGridHorFunc, 1);
    RGDiaSem = new DBRadioGroup(diasDS, QStringLiteral("DIA_SEM"), S("Dia da Semana"));
    RGDiaSem->setObjectName(QStringLiteral("RGDiaSem"));
    RGDiaSem->setItems({S("Seg"), S("Ter"), S("Qua"), S("Qui"), S("Sex"), S("Sab"), S("Dom"), S("Var")});
    // Labels and values pair by position, so both lists must keep the same order and length: "Qua"
    // is third and stores "3", "Var" is last and stores "8".
    RGDiaSem->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    RGDiaSem->setColumns(8);
    l->addWidget(RGDiaSem);
    auto *botoes = new QHBoxLayout;
    BTInc = botao(this, "BTInc", S("Incluir"));
    BTExc = botao(this, "BTExc", S("Excluir"));
    BTSalH = botao(this, "BTSalH", S("Salvar"));
    BTCanH = botao(this, "BTCanH", S("Cancelar"));
    BtGer = botao(this, "BtGer", S("Gerar Horários Do Funcionário"));
    for (QPushButton *b : {BTInc, BTExc, BTSalH, BTCanH, BtGer})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);
    pagina->addWidget(grupo, 1);

    // The schedule table.
    auto *grupoTab = new QGroupBox(S("Tabela de Horários"));
    grupoTab->setObjectName(QStringLiteral("GBHorario"));
    auto *lt = new QVBoxLayout(grupoTab);
    DBGridHorario = new DBGrid(tabelaDS);
    DBGridHorario->setObjectName(QStringLiteral("DBGridHorario"));
    DBGridHorario->setColumns({{QStringLiteral("CODIGO"), S("Cód"), 40},
                               {QStringLiteral("DESCRICAO"), S("Descrição"), 230},
                               {QStringLiteral("ENTRADA01"), S("Entrada"), 60},
                               {QStringLiteral("SAIDA01"), S("Saída"), 60},
                               {QStringLiteral("ENTRADA02"), S("Entrada"), 60},
                               {QStringLiteral("SAIDA02"), S("Saída"), 60},
                               {QStringLiteral("ES1050_14"), S("Código Esocial"), 100}});
    DBGridHorario->setReadOnly(true);
    lt->addWidget(DBGridHorario, 1);
    auto *colunas = new QHBoxLayout;
    auto *f1 = new QFormLayout;
    f1->setLabelAlignment(Qt::AlignRight);
    auto *descricao = new DBEdit(tabelaDS, QStringLiteral("DESCRICAO"));
    descricao->setObjectName(QStringLiteral("DBHorDESCRICAO"));
    f1->addRow(S("Descrição"), descricao);
    hora(f1, tabelaDS, "JORNADA", S("Jornada"));
    hora(f1, tabelaDS, "JORSEMANAL", S("Jor Semanal"));
    // Widens the 90 pixels that hora() gives each field, since this one holds a code and not a
    // time.
    hora(f1, tabelaDS, "ES1050_14", S("Código Esocial"))->setMaximumWidth(160);
    // The day's limits are the first entry and the second exit; the break lies between them, in
    // SAIDA01 and ENTRADA02 of the other column. For a day 08:00-12:00 and 13:00-17:00, ENTRADA01
    // is 08:00, SAIDA01 12:00, ENTRADA02 13:00 and SAIDA02 17:00.
    hora(f1, tabelaDS, "ENTRADA01", S("18-Entrada"));
    hora(f1, tabelaDS, "SAIDA02", S("19-Saída"));
    hora(f1, tabelaDS, "ES1050_20", S("20-Jor Min"));
    hora(f1, tabelaDS, "JORDIA", S("Jor Hs Dia"));
    auto *flexivel = new DBRadioGroup(tabelaDS, QStringLiteral("ES1050_21"), S("21-Flexivel"));
    flexivel->setObjectName(QStringLiteral("RGES1050_21"));
    flexivel->setItems({S("Sim"), S("Não")});
    flexivel->setValues({QStringLiteral("S"), QStringLiteral("N")});
    flexivel->setColumns(2);
    addRadioRow(f1, flexivel);
    colunas->addLayout(f1, 1);
    auto *f2 = new QFormLayout;
    f2->setLabelAlignment(Qt::AlignRight);
    auto *intervalo = new DBRadioGroup(tabelaDS, QStringLiteral("ES1050_23"), S("23-Intervalo"));
    intervalo->setObjectName(QStringLiteral("RGES1050_23"));
    intervalo->setItems({S("Em Horário Fixo"), S("Em Horário Variável")});
    intervalo->setValues({QStringLiteral("1"), QStringLiteral("2")});
    addRadioRow(f2, intervalo);
    // The break starts when the employee leaves the first time and ends at the second entry, hence
    // an exit column under "Início" and an entry column under "Termino".
    hora(f2, tabelaDS, "SAIDA01", S("25-Início"));
    hora(f2, tabelaDS, "ENTRADA02", S("26-Termino"));
    hora(f2, tabelaDS, "ES1050_24", S("24-Duração"));
    Limpa1 = botao(this, "Limpa1", S("Limpar Horários"));
    Limpa1->setToolTip(S("Limpa a entrada (18) e a saída (19)"));
    Limpa2 = botao(this, "Limpa2", S("Limpar Horários"));
    Limpa2->setToolTip(S("Limpa o início (25) e o término (26) do intervalo"));
    f1->addRow(QString(), Limpa1);
    f2->addRow(QString(), Limpa2);
    colunas->addLayout(f2, 1);
    lt->addLayout(colunas);
    auto *botoesTab = new QHBoxLayout;
    Novo = botao(this, "Novo", S("Novo"));
    Alte = botao(this, "Alte", S("Alterar"));
    Excl = botao(this, "Excl", S("Excluir"));
    Salv = botao(this, "Salv", S("Salvar"));
    Canc = botao(this, "Canc", S("Cancelar"));
    for (QPushButton *b : {Novo, Alte, Excl, Salv, Canc})
        botoesTab->addWidget(b);
    botoesTab->addStretch();
    lt->addLayout(botoesTab);
    pagina->addWidget(grupoTab, 1);
    PageControl1->addTab(TabHorarios, S("Horários"));

    // The schedule table's maintenance: the rights on "HORARIO" are the dataset's record
    // rules, asked when it inserts, edits or deletes.
    CadHorario = new CadastroPadrao(tabelaDS, this);
    CadHorario->setButton(CadastroPadrao::Novo, Novo);
    CadHorario->setButton(CadastroPadrao::Alterar, Alte);
    CadHorario->setButton(CadastroPadrao::Excluir, Excl);
    CadHorario->setButton(CadastroPadrao::Salvar, Salv);
    CadHorario->setButton(CadastroPadrao::Cancelar, Canc);
    // The two clearing buttons change the row being typed, so they appear only during an edit.
    // Their handlers test the state again before touching a field.
    CadHorario->showWhileEditing(Limpa1);
    CadHorario->showWhileEditing(Limpa2);
    // With the grid disabled during an edit, a click on another line cannot take the cursor away
    // from the row being typed.
    CadHorario->enableWhileBrowsing(DBGridHorario);
    CadHorario->setAfter(CadastroPadrao::Novo, [descricao] { descricao->setFocus(); });
    // The table is looked up when the action runs, not captured here, so a null is handled at that
    // moment.
    CadHorario->setAfter(CadastroPadrao::Salvar, [] {
        if (ClientDataSet *t = tabela())
            t->refresh();
    });

    // clique() runs each handler under the application-wide handler, which is why BTSalHClick can
    // undo its changes and simply throw the error on.
    clique(BTInc, [this] { BTIncClick(); });
    clique(BTExc, [this] { BTExcClick(); });
    clique(BTSalH, [this] { BTSalHClick(); });
    clique(BTCanH, [this] { BTCanHClick(); });
    clique(BtGer, [this] { BtGerClick(); });
    clique(Limpa1, [this] { Limpa1Click(); });
    clique(Limpa2, [this] { Limpa2Click(); });
    // The buttons depend on two things, whether a row is being edited and whether there are rows
    // at all. stateChanged reports the first and layoutReset the second, so both lead to the same
    // method.
    if (ClientDataSet *d = dias()) {
        connect(diasDS, &DataSource::stateChanged, this, [this] { mostraBotoesHorario(); });
        connect(d, &ClientDataSet::layoutReset, this, [this] { mostraBotoesHorario(); });
    }
}

// Loads both sides of the tab for the current employee. Without DMDados the employee code is 0,
// the value the button handlers take as "no employee".
void TFR_FuncEsocial::abreHorarios()
{
    // The schedule table read afresh: another workstation may have changed it.
    if (ClientDataSet *t = tabela(); t && !editando(*t)) {
        // Left out while a schedule is being typed, because closing the dataset would throw that
        // row away.
        t->close();
        t->open();
    }
    ClientDataSet *d = dias();
    if (!d)
        return;
    // The dataset is closed first because the parameters take effect when it opens. Employee and
    // company are both needed: the rows are written with the two keys MATFUN and EMPRESA.
    d->close();
    d->paramByName(QStringLiteral("wmat")).setAsInteger(DMDados ? funcionarioAtual() : 0);
    d->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    d->open();
    mostraBotoesHorario();
}

// Works out all the buttons from the state of the dataset and keeps nothing of its own, so it may
// be called at any time and any number of times.
void TFR_FuncEsocial::mostraBotoesHorario()
{
    // BTInc is null until montaHorarios has run; a call before that has no buttons to set.
    if (!BTInc)
        return;
    ClientDataSet *d = dias();
    // Despite the name this is true for any state editando accepts, not just a new row.
    // BTSalHClick tells the two apart.
    const bool inserindo = d && editando(*d);
    const bool temDias = d && d->active() && !d->isEmpty();
    BTInc->setVisible(!inserindo);
    BTExc->setVisible(!inserindo);
    // Generating is offered only to an employee without any day. With a single day already there
    // the button is hidden, and the others are added one by one with Incluir.
    BtGer->setVisible(!inserindo && !temDias);
    BTSalH->setVisible(inserindo);
    BTCanH->setVisible(inserindo);
    // Outside an edit the group just shows the day of the current row; a click must not change it.
    RGDiaSem->setEnabled(inserindo);
}

// Opens a new day with its keys and the data PreencheHorarioDia takes from the schedule table,
// then leaves the choice of the day to the clerk. Nothing reaches the database before BTSalHClick.
void TFR_FuncEsocial::BTIncClick()
{
    ClientDataSet *d = dias();
    ClientDataSet *t = tabela();
    const int codigo = DMDados ? funcionarioAtual() : 0;
    if (!d || !t || codigo <= 0)
        return;
    // Tested before append, so that a refusal leaves no half-filled row open.
    if (!t->active() || t->isEmpty()) {
        ShowMessage(S("Cadastre um horário na tabela de horários antes de incluí-lo no funcionário"));
        return;
    }
    d->append();
    // BTSalHClick reads MATFUN back from the row to look for a repeated day, so it must be set
    // here.
    d->fieldByName(QStringLiteral("MATFUN")).setAsInteger(codigo);
    d->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    PreencheHorarioDia(*d, *t);
    RGDiaSem->setFocus();
}

void TFR_FuncEsocial::BTExcClick()
{
    ClientDataSet *d = dias();
    if (!d || !DMDados)
        return;
    DMDados->ConfirmaExclusao(*d);
    // Deleting the last day makes the generate button available again.
    mostraBotoesHorario();
}

// Checks the row, looks for the same day already stored, and only then posts and sends it. Both
// refusals return before post, so the row stays open with what was typed.
void TFR_FuncEsocial::BTSalHClick()
{
    ClientDataSet *d = dias();
    if (!d || !editando(*d))
        return;
    // An empty result means the row is accepted; otherwise it holds the text to show.
    if (const auto recusa = RecusaHorarioDia(*d)) {
        ShowMessage(*recusa);
        return;
    }
    const QString dia = d->fieldByName(QStringLiteral("DIA_SEM")).asString();
    // The row to leave out of the search for a repeated day. Saving row 12 again on day "3" passes
    // 12, so that it does not clash with itself; a new row has no stored code and passes 0.
    const int exceto = d->state() == DataSetState::Insert ? 0 : int(d->fieldByName(QStringLiteral("CODIGO")).asInteger());
    if (HorarioDiaGravado(*d->connection(), int(d->fieldByName(QStringLiteral("MATFUN")).asInteger()),
                          sessao().CodEmpresa, dia, exceto)) {
        // The new row stays open: the clerk picks another day or cancels.
        ShowMessage(TextoHorarioDiaExiste);
        return;
    }
    d->post();
    try {
        d->applyUpdates(0);
    } catch (...) {
        // After post the row is a pending change. If sending fails it is dropped, or it would go
        // out again with the next save; the error then goes on to the handler set by clique().
        d->cancelUpdates();
        throw;
    }
    // Reads the rows again so that the grid shows what is stored.
    d->refresh();
    mostraBotoesHorario();
}

void TFR_FuncEsocial::BTCanHClick()
{
    if (ClientDataSet *d = dias())
        d->cancel();
    mostraBotoesHorario();
}

// Creates the employee's days from the schedule table in one step. That there are no days yet is
// not tested here: it is mostraBotoesHorario that hides the button when there are.
void TFR_FuncEsocial::BtGerClick()
{
    ClientDataSet *d = dias();
    ClientDataSet *t = tabela();
    const int codigo = DMDados ? funcionarioAtual() : 0;
    if (!d || !t || codigo <= 0)
        return;
    if (!t->active() || t->isEmpty()) {
        ShowMessage(S("Cadastre um horário na tabela de horários antes de gerar os horários do funcionário"));
        return;
    }
    GeraHorariosFuncionario(*d, *t, codigo, sessao().CodEmpresa);
    // Once there are days, this call hides the generate button.
    mostraBotoesHorario();
}

void TFR_FuncEsocial::Limpa1Click()
{
    ClientDataSet *t = tabela();
    if (!t || !editando(*t))
        return;
    // The pair is ENTRADA01 and SAIDA02, the two ends of the day; the break stays as typed.
    t->fieldByName(QStringLiteral("ENTRADA01")).clear();
    t->fieldByName(QStringLiteral("SAIDA02")).clear();
}

void TFR_FuncEsocial::Limpa2Click()
{
    ClientDataSet *t = tabela();
    if (!t || !editando(*t))
        return;
    // The counterpart of Limpa1Click: SAIDA01 and ENTRADA02 limit the break, and the ends of the
    // day are kept.
    t->fieldByName(QStringLiteral("SAIDA01")).clear();
    t->fieldByName(QStringLiteral("ENTRADA02")).clear();
}

} // namespace zuzaz
