// The admission page "S-2190 Admissão" of the eSocial screen: the employee list with its
// selection, situation filter and hand edit of the eSocial situation and registration,
// the qualification-check batch file and its answer (esocial/QualificacaoCadastral.h),
// the preliminary admission (S-2190) and the admission (S-2200) or start of a worker
// without link (S-2300) with their consult (esocial/Admissao.h).
#include "GerarEsocial.h"
#include "PrintQC.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "esocial/Admissao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/QualificacaoCadastral.h"
#include "esocial/SaudeOcupacional.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

// Kept as a replaceable function object, so the choice of the answer file can come from something
// other than the native dialog. An empty string means the user cancelled, and BitBtn9Click then
// stops without a message; it treats an unset function the same way.
std::function<QString(QWidget *)> TFR_GerarEsocial::escolheRetornoQC = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Retorno da Qualificação Cadastral"), QString(),
                                        QStringLiteral("Arquivos Texto (*.txt);;Todos (*.*)"));
};

namespace {

// Gives the employee list shared through the data module, or null when there is no data module.
// Callers test the pointer first and, before reading rows, also test active(), because the dataset
// exists before a selection has opened it.
ClientDataSet *funcionarios()
{
    return DMDados ? DMDados->CDS_Funcionarios : nullptr;
}

// True only when the list exists, is open and has at least one row. A true result also proves that
// DMDados is not null, which is why the send handlers can dereference funcionarios() and call
// envioAdmissao straight after it.
bool temFuncionario()
{
    ClientDataSet *f = funcionarios();
    return f && f->active() && !f->isEmpty();
}

// Builds the sender of the admission events from the session and the state of the screen at the
// moment of the click. It dereferences DM_ESocial and DMDados unchecked, so the caller must have
// tested both. The values are copied once: a later change of company, month or send type does not
// reach an object already built, so each click builds its own.
EnvioAdmissao envioAdmissao(TFR_GerarEsocial &tela, LoteS1200::Enviador envia)
{
    EnvioAdmissao a(*DM_ESocial, DMDados->TOLV.connection());
    a.empresa = sessao().CodEmpresa;
    a.mesAno = sessao().MesAno;
    a.verProc = estadoESocial().wVerProc;
    a.modoLancamento = estadoESocial().wModoLancamento;
    // The send type is a zero-based index here and a one-based indicator in the event: item 0
    // gives 1, item 1 gives 2, the rectification. With no item chosen the index is -1 and the
    // result would be 0.
    a.indRetif = tela.TipoEnvio->itemIndex() + 1;
    a.envia = std::move(envia);
    // The lambda holds the screen by reference, so the returned object must not outlive it. The
    // handlers keep it as a local variable of the click.
    a.valida = [&tela] { return tela.ValidaEnvioTrabalhador(); };
    return a;
}

// Wraps a label and its fields in one widget, so that a whole criterion is shown or hidden with a
// single setVisible. Adding the items to the layout makes the new widget their parent, whatever
// parent they were created with. The margins are zero so the group lines up with the controls
// placed beside it.
QWidget *linha(QWidget *pai, std::initializer_list<QWidget *> itens)
{
    auto *w = new QWidget(pai);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *i : itens)
        l->addWidget(i);
    return w;
}

} // namespace

// Creates the widgets, then the layouts, then the connections, and last sets the starting state of
// the edit buttons. The order matters: the handlers use the widgets through members without
// testing them, so nothing may fire before they exist. The page is returned without a parent, and
// the caller has to place it in a container that takes ownership.
QWidget *TFR_GerarEsocial::criaPaginaAdmissao()
{
    S2190 = new QWidget;
    S2190->setObjectName(QStringLiteral("S2190"));
    // Without the data module the page is still built, with null sources for the bound controls.
    // The handlers below make their own test for this case.
    DataSource *fonte = DMDados ? DMDados->DS_Funcionarios : nullptr;

    FiltroFun = new DBRadioGroup(QStringLiteral("Filtro"), S2190);
    FiltroFun->setObjectName(QStringLiteral("FiltroFun"));
    // The position of each item is what FiltroFunClick tests: 0 for to be sent, 1 for accepted,
    // anything else for no filter. BitBtn18Click also selects item 1 by number, so reordering the
    // items changes which employees are sent.
    FiltroFun->setItems({QStringLiteral("A Enviar/Devolvido"), QStringLiteral("Aceito"), QStringLiteral("Todos")});
    FiltroFun->setColumns(3);
    FiltroFunc = new DBRadioGroup(QStringLiteral("Filtrar"), S2190);
    FiltroFunc->setObjectName(QStringLiteral("FiltroFunc"));
    // These positions drive both FiltroFuncClick, which shows the matching panel, and BtFuncClick,
    // which picks the query. The three places must keep the same order.
    FiltroFunc->setItems({QStringLiteral("Matriculas"), QStringLiteral("Admitidos"), QStringLiteral("CPF")});
    FiltroFunc->setColumns(3);

    MatI = new QLineEdit(QStringLiteral("0"), S2190);
    MatI->setObjectName(QStringLiteral("MatI"));
    MatF = new QLineEdit(QStringLiteral("0"), S2190);
    MatF->setObjectName(QStringLiteral("MatF"));
    for (QLineEdit *e : {MatI, MatF})
        e->setMaximumWidth(80);
    PanMat = linha(S2190, {new QLabel(QStringLiteral("Matrícula de"), S2190), MatI, new QLabel(QStringLiteral("até"), S2190),
                           MatF});
    DataAdmI = new QDateEdit(QDate::currentDate(), S2190);
    DataAdmI->setObjectName(QStringLiteral("DataAdmI"));
    DataAdmF = new QDateEdit(QDate::currentDate(), S2190);
    DataAdmF->setObjectName(QStringLiteral("DataAdmF"));
    setupDatePicker(DataAdmI);
    setupDatePicker(DataAdmF);
    PanAdm = linha(S2190, {new QLabel(QStringLiteral("Admitidos de"), S2190), DataAdmI,
                           new QLabel(QStringLiteral("até"), S2190), DataAdmF});
    EditCPF = new QLineEdit(S2190);
    EditCPF->setObjectName(QStringLiteral("EditCPF"));
    // Room for a CPF typed with its punctuation: 11 digits plus two dots and a hyphen make 14
    // characters. BtFuncClick reduces the text before it searches.
    EditCPF->setMaxLength(14);
    EditCPF->setMaximumWidth(140);
    PanCPF = linha(S2190, {new QLabel(QStringLiteral("CPF"), S2190), EditCPF});
    BtFunc = new QPushButton(QStringLiteral("Executar"), S2190);
    BtFunc->setObjectName(QStringLiteral("BtFunc"));
    // The same button under a second name, not a panel of its own, so hiding PanExecutar hides
    // BtFunc.
    PanExecutar = BtFunc;
    // No criterion is chosen yet, so all four stay hidden until FiltroFuncClick shows the button
    // and the one panel that belongs to the choice.
    for (QWidget *w : {PanMat, PanAdm, PanCPF, PanExecutar})
        w->setVisible(false);

    DBGrid2 = new DBGrid(fonte, S2190);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid2->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 280);
    DBGrid2->addColumn(QStringLiteral("DNASCTO"), QStringLiteral("Nascto"), 85);
    DBGrid2->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 85);
    DBGrid2->addColumn(QStringLiteral("DESLIG"), QStringLiteral("Deslig"), 85);
    DBGrid2->addColumn(QStringLiteral("ES2200_108"), QStringLiteral("Código Esocial"), 110);
    DBGrid2->addColumn(QStringLiteral("PIS"), QStringLiteral("PIS"), 0, false);
    DBGrid2->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 130);
    // The list is for choosing only; the situation and the registration are changed in the bound
    // controls below it, after AltFunClick has put the record in edit.
    DBGrid2->setReadOnly(true);
    Label92 = new QLabel(S2190);
    Label92->setObjectName(QStringLiteral("Label92"));

    DBRadioGroup42 = new DBRadioGroup(QStringLiteral("Situação"), S2190);
    DBRadioGroup42->setObjectName(QStringLiteral("DBRadioGroup42"));
    DBRadioGroup42->setItems({QStringLiteral("A Enviar/Devolvido"), QStringLiteral("Aceito")});
    // The stored values follow the order of the captions: the first writes '0' to SIT_ES and the
    // second '1'. FiltroFunClick compares with these same strings, so the two must change
    // together.
    DBRadioGroup42->setValues({QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroup42->setColumns(2);
    DBRadioGroup42->setDataSource(fonte);
    DBRadioGroup42->setDataField(QStringLiteral("SIT_ES"));
    MatEsocial = new DBEdit(fonte, QStringLiteral("ES2200_108"), S2190);
    MatEsocial->setObjectName(QStringLiteral("MatEsocial"));
    MatEsocial->setMaxLength(30);
    AltFun = new QPushButton(QStringLiteral("Alterar"), S2190);
    AltFun->setObjectName(QStringLiteral("AltFun"));
    SalFun = new QPushButton(QStringLiteral("Salvar"), S2190);
    SalFun->setObjectName(QStringLiteral("SalFun"));
    CanFun = new QPushButton(QStringLiteral("Cancelar"), S2190);
    CanFun->setObjectName(QStringLiteral("CanFun"));

    PanFun = new QGroupBox(QStringLiteral("Qualificação Cadastral e Admissão"), S2190);
    PanFun->setObjectName(QStringLiteral("PanFun"));
    BT2190 = new QPushButton(QStringLiteral("Cadastro"), PanFun);
    BT2190->setObjectName(QStringLiteral("BT2190"));
    Edit5 = new QLineEdit(PanFun);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaximumWidth(160);
    BitBtn5 = new QPushButton(QStringLiteral("Gerar Q C"), PanFun);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn9 = new QPushButton(QStringLiteral("Retorno TXT"), PanFun);
    BitBtn9->setObjectName(QStringLiteral("BitBtn9"));
    BitBtn20 = new QPushButton(QStringLiteral("Imprimir"), PanFun);
    BitBtn20->setObjectName(QStringLiteral("BitBtn20"));
    BitBtn18 = new QPushButton(QStringLiteral("2190"), PanFun);
    BitBtn18->setObjectName(QStringLiteral("BitBtn18"));
    BitBtn18->setToolTip(QStringLiteral("Admissão preliminar (S-2190) dos funcionários da lista com situação Aceito"));
    RadioGroup11 = new DBRadioGroup(QStringLiteral("Cadastro Trab"), PanFun);
    RadioGroup11->setObjectName(QStringLiteral("RadioGroup11"));
    RadioGroup11->setItems({QStringLiteral("2200"), QStringLiteral("2300")});
    RadioGroup11->setColumns(2);
    // One of the two must be selected from the start, because the handlers ask only whether the
    // index is 1. That means S-2300; any other index is taken as S-2200.
    RadioGroup11->setItemIndex(0);
    BitBtn10 = new QPushButton(QStringLiteral("S 2200"), PanFun);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn10->setToolTip(QStringLiteral("Consultar Resposta do evento enviado"));
    BT2205 = new QPushButton(QStringLiteral("2205"), PanFun);
    BT2205->setObjectName(QStringLiteral("BT2205"));
    BT2205->setToolTip(QStringLiteral("Alteração de dados cadastrais do trabalhador (S-2205)"));
    BT2206 = new QPushButton(QStringLiteral("2206"), PanFun);
    BT2206->setObjectName(QStringLiteral("BT2206"));
    BT2206->setToolTip(QStringLiteral("Alteração contratual do trabalhador (S-2206): cargo, salário, horário, "
                                      "tipo de contrato e local de trabalho"));
    BtExc2206 = new QPushButton(QStringLiteral("Excluir 2206"), PanFun);
    BtExc2206->setObjectName(QStringLiteral("BtExc2206"));
    BtExc2206->setToolTip(QStringLiteral("Exclui no eSocial (S-3000) a alteração contratual (S-2206) escolhida no "
                                         "histórico"));
    BT2240 = new QPushButton(QStringLiteral("2240"), PanFun);
    BT2240->setObjectName(QStringLiteral("BT2240"));
    BT2240->setToolTip(QStringLiteral("Condições ambientais do trabalho (S-2240): o período de exposição a riscos "
                                      "do funcionário, com seus ambientes e agentes nocivos"));
    BtExc2240 = new QPushButton(QStringLiteral("Excluir 2240"), PanFun);
    BtExc2240->setObjectName(QStringLiteral("BtExc2240"));
    BtExc2240->setToolTip(QStringLiteral("Exclui no eSocial (S-3000) as condições ambientais (S-2240) escolhidas no "
                                         "histórico"));
    BitBtn26 = new QPushButton(QStringLiteral("Consultar"), PanFun);
    BitBtn26->setObjectName(QStringLiteral("BitBtn26"));
    BitBtn26->setToolTip(QStringLiteral("Consultar Resposta do evento enviado"));
    // Two rows: the qualification file, then the events; one row would not fit a 1366-pixel
    // desktop.
    auto *linhas = new QVBoxLayout(PanFun);
    auto *qualificacao = new QHBoxLayout;
    qualificacao->addWidget(BT2190);
    qualificacao->addWidget(new QLabel(QStringLiteral("Nome Arq Qualif."), PanFun));
    qualificacao->addWidget(Edit5);
    qualificacao->addWidget(BitBtn5);
    qualificacao->addWidget(BitBtn9);
    qualificacao->addWidget(BitBtn20);
    qualificacao->addStretch(1);
    linhas->addLayout(qualificacao);
    auto *painel = new QHBoxLayout;
    linhas->addLayout(painel);
    painel->addWidget(BitBtn18);
    painel->addWidget(RadioGroup11);
    painel->addWidget(BitBtn10);
    painel->addWidget(BT2205);
    painel->addWidget(BT2206);
    painel->addWidget(BtExc2206);
    painel->addWidget(BT2240);
    painel->addWidget(BtExc2240);
    painel->addWidget(BitBtn26);
    painel->addStretch(1);

    auto *dependentes = new QGroupBox(QStringLiteral("Dependentes"), S2190);
    GridDependentes = new DBGrid(DMDados ? DMDados->DS_Depend : nullptr, dependentes);
    GridDependentes->setObjectName(QStringLiteral("GridDependentes"));
    GridDependentes->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    GridDependentes->addColumn(QStringLiteral("NASCTO"), QStringLiteral("Nascto"), 85);
    GridDependentes->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    GridDependentes->addColumn(QStringLiteral("ES2200_93"), QStringLiteral("Tipo"), 40);
    GridDependentes->setReadOnly(true);
    (new QVBoxLayout(dependentes))->addWidget(GridDependentes);
    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), S2190);
    // Shows the same Controle_CDS whose current row the send and consult handlers read. The row
    // the user selects here therefore decides which receipt goes with a correction and which
    // employee a consult is for.
    GridHistAdm = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistAdm->setObjectName(QStringLiteral("GridHistAdm"));
    colunasHistorico(GridHistAdm);
    (new QVBoxLayout(historico))->addWidget(GridHistAdm);

    // An in-memory table with the inconsistencies of the last answer read: BitBtn9Click refills it
    // and BitBtn20Click prints it. It is created here, empty, so that printing has a dataset even
    // before an answer has been read. It belongs to the screen and not to the page widget.
    ErrosQua_CDS = new ClientDataSet(QStringLiteral("ErrosQua_CDS"), this);
    ErrosQua_CDS->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    ErrosQua_CDS->addFieldDef(QStringLiteral("ERRO"), FieldType::Memo);
    ErrosQua_CDS->addFieldDef(QStringLiteral("CPF"), FieldType::String, 11);
    ErrosQua_CDS->createDataSet();

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(FiltroFun);
    selecao->addWidget(FiltroFunc);
    selecao->addWidget(PanMat);
    selecao->addWidget(PanAdm);
    selecao->addWidget(PanCPF);
    selecao->addWidget(PanExecutar);
    selecao->addStretch(1);
    selecao->addWidget(Label92);
    auto *edicao = new QHBoxLayout;
    edicao->addWidget(DBRadioGroup42);
    edicao->addWidget(new QLabel(QStringLiteral("Mat eSocial"), S2190));
    edicao->addWidget(MatEsocial);
    edicao->addWidget(AltFun);
    edicao->addWidget(SalFun);
    edicao->addWidget(CanFun);
    edicao->addStretch(1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(dependentes, 1);
    baixo->addWidget(historico, 1);
    auto *layout = new QVBoxLayout(S2190);
    layout->addLayout(selecao);
    // Only the employee list and the bottom row have a stretch factor, 3 and 2, so they share the
    // spare height in about that ratio while the rows of controls between them keep their own
    // height.
    layout->addWidget(DBGrid2, 3);
    layout->addLayout(edicao);
    layout->addWidget(PanFun);
    layout->addLayout(baixo, 2);

    // Each handler runs inside guarded because Qt does not support an exception leaving a slot and
    // passing through its event loop. A new button should be connected in the same way.
    connect(FiltroFun, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { FiltroFunClick(); }); });
    connect(FiltroFunc, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { FiltroFuncClick(); }); });
    connect(BtFunc, &QPushButton::clicked, this, [this] { guarded([&] { BtFuncClick(); }); });
    connect(AltFun, &QPushButton::clicked, this, [this] { guarded([&] { AltFunClick(); }); });
    connect(SalFun, &QPushButton::clicked, this, [this] { guarded([&] { SalFunClick(); }); });
    connect(CanFun, &QPushButton::clicked, this, [this] { guarded([&] { CanFunClick(); }); });
    connect(BT2190, &QPushButton::clicked, this, [this] { guarded([&] { BT2190Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn5Click(); }); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn9Click(); }); });
    connect(BitBtn20, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn20Click(); }); });
    connect(BitBtn18, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn18Click(); }); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn10Click(); }); });
    connect(BitBtn26, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn26Click(); }); });
    connect(BT2205, &QPushButton::clicked, this, [this] { guarded([&] { BT2205Click(); }); });
    connect(BT2206, &QPushButton::clicked, this, [this] { guarded([&] { BT2206Click(); }); });
    connect(BtExc2206, &QPushButton::clicked, this, [this] { guarded([&] { excluiDoHistorico(QStringLiteral("S-2206")); }); });
    connect(BT2240, &QPushButton::clicked, this, [this] { guarded([&] { BT2240Click(); }); });
    connect(BtExc2240, &QPushButton::clicked, this, [this] { guarded([&] { excluiDoHistorico(QStringLiteral("S-2240")); }); });
    connect(GridHistAdm, &QAbstractItemView::doubleClicked, this, [this] { guarded([&] { HistoricoDblClick(); }); });
    // With no data module there is neither a dataset nor a source to listen to. Otherwise a move
    // in the list reloads the details of the employee, and a change between browsing and editing
    // switches the buttons.
    if (DMDados) {
        connect(DMDados->CDS_Funcionarios, &ClientDataSet::afterScrolled, this,
                [this] { guarded([&] { Funcionarios_DSDataChange(); }); });
        connect(fonte, &DataSource::stateChanged, this, [this] { guarded([&] { Funcionarios_DSStateChange(); }); });
    }
    // No state signal has arrived yet, so the starting state is set by hand: Alterar visible,
    // Salvar and Cancelar hidden. It has to come after the widgets it touches have been created.
    Funcionarios_DSStateChange();
    return S2190;
}

void TFR_GerarEsocial::FiltroFunClick()
{
    ClientDataSet *f = funcionarios();
    if (!f)
        return;
    f->setFiltered(false);
    // An employee never sent has no situation yet: he is still to be sent.
    if (FiltroFun->itemIndex() == 0) {
        f->setFilter(QStringLiteral("SIT_ES = '0' OR SIT_ES IS NULL"));
        f->setFiltered(true);
    } else if (FiltroFun->itemIndex() == 1) {
        f->setFilter(QStringLiteral("SIT_ES = '1'"));
        f->setFiltered(true);
    }
    // Called directly so the count, the dependants and the history match the rows now visible,
    // without relying on the filter change to report a move of the cursor.
    Funcionarios_DSDataChange();
}

// Shows the panel of the chosen criterion and hides the other two. With no choice the index is -1,
// which matches no panel and hides the button too.
void TFR_GerarEsocial::FiltroFuncClick()
{
    const int i = FiltroFunc->itemIndex();
    PanMat->setVisible(i == 0);
    PanAdm->setVisible(i == 1);
    PanCPF->setVisible(i == 2);
    PanExecutar->setVisible(i >= 0);
    // The event buttons go away while a new selection is being prepared. Funcionarios_DSDataChange
    // brings them back once it finds an employee in the list.
    PanFun->setVisible(false);
    if (i == 2)
        EditCPF->setFocus();
}

// Loads the employee list from the database by the chosen criterion, limited to the company of the
// session. The statement and its values are prepared first and the dataset is closed only
// afterwards, so an early return leaves the current list open as it was.
void TFR_GerarEsocial::BtFuncClick()
{
    ClientDataSet *f = funcionarios();
    if (!f)
        return;
    QString sql;
    // Each case adds a value for every parameter its own statement names, beyond the company that
    // all three share. The names must agree, since the loop below looks each one up in the
    // dataset.
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("WEMP"), sessao().CodEmpresa}};
    switch (FiltroFunc->itemIndex()) {
    case 0: {
        bool ok1 = false, ok2 = false;
        const int de = MatI->text().trimmed().toInt(&ok1), ate = MatF->text().trimmed().toInt(&ok2);
        // Empty or non-numeric text fails the conversion and is refused here. Both ends are
        // inclusive: 10 and 20 select codes 10 to 20, the starting 0 and 0 select only code 0, and
        // a start above the end selects nobody.
        if (!ok1 || !ok2) {
            ShowMessage(QStringLiteral("Informe as matrículas inicial e final em números."));
            return;
        }
        sql = QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = :WEMP AND CODIGO >= :WINI AND CODIGO <= :WFIM "
                             "ORDER BY CODIGO");
        valores.push_back({QStringLiteral("WINI"), de});
        valores.push_back({QStringLiteral("WFIM"), ate});
        break;
    }
    case 1:
        sql = QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = :WEMP AND ADMISSAO >= :WINI AND ADMISSAO <= :WFIM "
                             "ORDER BY CODIGO");
        valores.push_back({QStringLiteral("WINI"), DataAdmI->date()});
        valores.push_back({QStringLiteral("WFIM"), DataAdmF->date()});
        break;
    case 2:
        sql = QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = :WEMP AND CPF = :WCPF ORDER BY CODIGO");
        // The column is compared by equality, so the typed text is first reduced by SoDigitos;
        // otherwise the dots and the hyphen would take part in the comparison.
        valores.push_back({QStringLiteral("WCPF"), SoDigitos(EditCPF->text())});
        break;
    default:
        return;
    }
    // The order is needed: the statement is replaced while the dataset is closed, and the values
    // are set after it because they belong to the parameters it names.
    f->close();
    f->setCommandText(sql);
    for (const auto &[nome, valor] : valores)
        f->paramByName(nome).setValue(valor);
    f->open();
    Funcionarios_DSDataChange();
}

// Switches the page between browsing and editing. During an edit the list is disabled, so a click
// cannot leave the record with changes pending, and the event buttons are disabled, so nothing is
// sent from data not yet saved. A null dataset counts as browsing.
void TFR_GerarEsocial::Funcionarios_DSStateChange()
{
    ClientDataSet *f = funcionarios();
    const bool editando = f && (f->state() == DataSetState::Edit || f->state() == DataSetState::Insert);
    AltFun->setVisible(!editando);
    FiltroFun->setVisible(!editando);
    SalFun->setVisible(editando);
    CanFun->setVisible(editando);
    DBGrid2->setEnabled(!editando);
    PanFun->setEnabled(!editando);
}

// Loads everything that depends on the current employee: count, dependants, CPF and event history.
// It runs when the cursor moves and is also called directly after a query or a filter change, so
// it must accept a closed or an empty list.
void TFR_GerarEsocial::Funcionarios_DSDataChange()
{
    ClientDataSet *f = funcionarios();
    if (!f || !f->active())
        return;
    // Another page of the screen moving the list (never while this page is in front) does
    // not reload what this page shows.
    if (isVisible() && PageNaoPeriodicos->currentWidget() != S2190)
        return;
    // Written before the test for an empty list, so the label also reports a selection that found
    // nobody.
    Label92->setText(StrZero(f->recordCount(), 5) + QStringLiteral(" Funcionários"));
    if (f->isEmpty())
        return;
    const int matFun = int(f->fieldByName(QStringLiteral("CODIGO")).asInteger());
    ClientDataSet &dep = *DMDados->CDS_Depend;
    dep.close();
    // Keeps a dependant when at least one of the two columns is 0: values 1 and 0 pass, 1 and 1 do
    // not. A null matches neither comparison, so a row with both null is left out as well.
    dep.setCommandText(QStringLiteral("select * from DEPENDENTES where MATFUN = :WMAT and EMP = :WEMP "
                                      "and (DEPIR = 0 or DEPSF = 0) order by CODIGO"));
    dep.paramByName(QStringLiteral("WMAT")).setValue(matFun);
    dep.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    dep.open();
    PanFun->setVisible(true);
    CPF_Func->setText(f->fieldByName(QStringLiteral("CPF")).asString());
    historicoDe(matFun, QString(), eventosDoCadastro());
}

// Entering edit makes the source report its new state, and that swaps the buttons through
// Funcionarios_DSStateChange. Nothing is switched by hand here, nor in the handlers that save and
// cancel.
void TFR_GerarEsocial::AltFunClick()
{
    if (!temFuncionario())
        return;
    funcionarios()->edit();
    DBRadioGroup42->setFocus();
}

void TFR_GerarEsocial::SalFunClick()
{
    ClientDataSet *f = funcionarios();
    if (!f || !f->active())
        return;
    SalvaRegistro(*f);
}

void TFR_GerarEsocial::CanFunClick()
{
    ClientDataSet *f = funcionarios();
    if (!f || !f->active())
        return;
    // Text still pending in the bound controls is dropped before the record is cancelled, so that
    // it is not carried into the record afterwards.
    FieldDataLink::discardChanges(f);
    f->cancel();
}

// Opens the employee form over the current list. When no list is open, it first loads the single
// employee of the payroll row; a list already open is left as it is.
void TFR_GerarEsocial::BT2190Click()
{
    ClientDataSet *f = funcionarios();
    if (!f)
        return;
    if (!f->active()) {
        // The employee of the current payroll row of the periodic page.
        const int matFun = matFunFolhaAtual();
        f->setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP = :WEMP AND CODIGO = :WMAT"));
        f->paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
        f->paramByName(QStringLiteral("WMAT")).setValue(matFun);
        f->open();
    }
    // The form is adjusted through the object names of its widgets, which ties this code to those
    // names. If one is renamed there, the lookup gives null and that restriction is silently
    // skipped.
    openScreen(QStringLiteral("TFR_Funcionarios"), this, [](QDialog &tela) {
        if (auto *grupo = tela.findChild<QWidget *>(QStringLiteral("GroupBox16")))
            grupo->setVisible(false);
        if (auto *grade = tela.findChild<QWidget *>(QStringLiteral("DBGrid1")))
            grade->setEnabled(false);
    });
}

// Turns the employees now listed into the batch file for the qualification check. The file name is
// required; the folder comes from the PastaAcbr field, and arquivoQualificacao joins the two.
void TFR_GerarEsocial::BitBtn5Click()
{
    ClientDataSet *f = funcionarios();
    if (!f || !f->active())
        return;
    if (Edit5->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Informe o nome do arquivo de qualificação (Nome Arq Qualif.)."));
        Edit5->setFocus();
        return;
    }
    // The list as it stands (selection and filter), read without moving it.
    QList<TrabalhadorQualificacao> lista;
    for (int i = 0; i < f->recordCount(); ++i)
        f->withRow(i, [&] {
            TrabalhadorQualificacao t;
            t.matFun = int(f->fieldByName(QStringLiteral("CODIGO")).asInteger());
            t.cpf = f->fieldByName(QStringLiteral("CPF")).asString().trimmed();
            t.pis = f->fieldByName(QStringLiteral("PIS")).asString().trimmed();
            t.nome = f->fieldByName(QStringLiteral("NOME")).asString();
            t.nascimento = f->fieldByName(QStringLiteral("DNASCTO")).asDate();
            lista << t;
        });
    const QString arquivo = arquivoQualificacao(PastaAcbr->text(), Edit5->text().trimmed());
    QString erro;
    if (!gravaArquivoQualificacao(lista, arquivo, &erro)) {
        ShowMessage(erro);
        return;
    }
    ShowMessage(QStringLiteral("Arquivo de qualificação gravado: %1 (%2 funcionário(s)).").arg(arquivo).arg(lista.size()));
}

// Reads the answer file, records it in the database and rebuilds the list of inconsistencies for
// printing. A cancelled choice or a failed read returns before anything is written, so the
// inconsistencies of the previous answer can still be printed.
void TFR_GerarEsocial::BitBtn9Click()
{
    if (!DMDados)
        return;
    const QString arquivo = escolheRetornoQC ? escolheRetornoQC(this) : QString();
    if (arquivo.isEmpty())
        return;
    QString erro;
    const auto respostas = leRespostaQualificacao(arquivo, &erro);
    if (!respostas) {
        ShowMessage(erro);
        return;
    }
    db::Connection &conn = DMDados->TOLV.connection();
    const int gravadas = gravaRespostaQualificacao(conn, sessao().CodEmpresa, *respostas, QDate::currentDate());
    ErrosQua_CDS->emptyDataSet();
    const QList<ErroQualificacao> erros = errosQualificacao(conn, sessao().CodEmpresa, *respostas);
    for (const ErroQualificacao &e : erros) {
        ErrosQua_CDS->append();
        // Cut to the size of the field defined in criaPaginaAdmissao: a name of 70 characters
        // keeps its first 60.
        ErrosQua_CDS->fieldByName(QStringLiteral("NOME")).setAsString(e.nome.left(60));
        ErrosQua_CDS->fieldByName(QStringLiteral("ERRO")).setAsString(e.erro);
        ErrosQua_CDS->fieldByName(QStringLiteral("CPF")).setAsString(e.cpf);
        ErrosQua_CDS->post();
    }
    // Appending leaves the cursor on the last record, so it is put back at the start.
    ErrosQua_CDS->first();
    // The answer was written through the connection and not through this dataset, so an open list
    // has to be read again to show it.
    if (ClientDataSet *f = funcionarios(); f && f->active())
        f->refresh();
    ShowMessage(QStringLiteral("Retorno da qualificação lido: %1 registro(s) gravado(s), %2 com inconsistência.")
                    .arg(gravadas)
                    .arg(erros.size()));
}

void TFR_GerarEsocial::BitBtn20Click()
{
    TFR_PrintQC impressao(ErrosQua_CDS, DMDados ? DMDados->CDS_Empresa : nullptr);
    impressao.RLReport1->preview();
}

// Sends the preliminary admission for a whole list, unlike the other event buttons, which work on
// the current employee. The codes are collected before the first send, so the sending does not
// depend on the position of the list or on changes to it.
void TFR_GerarEsocial::BitBtn18Click()
{
    ClientDataSet *f = funcionarios();
    if (!f || !f->active() || !DM_ESocial)
        return;
    // The employees of the list marked "Aceito"; the filter stays so.
    FiltroFun->setItemIndex(1);
    // Called explicitly so the filter is in force before the rows are read, whether or not setting
    // the index reports a choice.
    FiltroFunClick();
    QList<int> matFuns;
    for (int i = 0; i < f->recordCount(); ++i)
        f->withRow(i, [&] { matFuns << int(f->fieldByName(QStringLiteral("CODIGO")).asInteger()); });
    EnvioAdmissao a = envioAdmissao(*this, enviador());
    a.preliminar(matFuns);
    if (!f->isEmpty())
        historicoDe(int(f->fieldByName(QStringLiteral("CODIGO")).asInteger()), QString(),
                    eventosDoCadastro());
}

// The event codes asked for whenever this page reloads the history, on a move in the list as well
// as after a send. An event added to the page needs its code here for its rows to be requested.
QStringList TFR_GerarEsocial::eventosDoCadastro()
{
    return {QStringLiteral("S-2200"), QStringLiteral("S-2300"), QStringLiteral("S-2205"), QStringLiteral("S-2206"),
            QStringLiteral("S-2240")};
}

// Sends the admission of the current employee, as S-2200 or S-2300 according to RadioGroup11, and
// then reloads the history.
void TFR_GerarEsocial::BitBtn10Click()
{
    if (!temFuncionario() || !DM_ESocial) {
        ShowMessage(QStringLiteral("Selecione o funcionário na lista."));
        return;
    }
    ClientDataSet &f = *funcionarios();
    const int matFun = int(f.fieldByName(QStringLiteral("CODIGO")).asInteger());
    // The receipt of the history row chosen: the employee's admission being corrected.
    QString recibo;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    // The history may be closed, empty or on a row of another employee; the receipt then stays
    // empty. The comparison of codes keeps one worker's receipt out of another's event.
    if (c.active() && !c.isEmpty() && c.fieldByName(QStringLiteral("MATFUN")).asInteger() == matFun)
        recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    EnvioAdmissao a = envioAdmissao(*this, enviador());
    a.admissao(matFun, RadioGroup11->itemIndex() == 1, recibo);
    historicoDe(matFun, QString(), eventosDoCadastro());
}

void TFR_GerarEsocial::BT2205Click()
{
    enviaAlteracao(QStringLiteral("S-2205"));
}

void TFR_GerarEsocial::BT2206Click()
{
    enviaAlteracao(QStringLiteral("S-2206"));
}

// Sends the environmental conditions of the current employee. The send type decides twice: first
// which exposure period is looked up, then whether a receipt goes along. An original has index 0,
// indicator 1 and an empty receipt; a rectification has index 1, indicator 2 and the receipt of
// the chosen history row.
void TFR_GerarEsocial::BT2240Click()
{
    if (!temFuncionario() || !DM_ESocial || !DMDados) {
        ShowMessage(QStringLiteral("Selecione o funcionário na lista."));
        return;
    }
    ClientDataSet &f = *funcionarios();
    const int matFun = int(f.fieldByName(QStringLiteral("CODIGO")).asInteger());
    const bool retifica = TipoEnvio->itemIndex() == 1;
    db::Connection &conn = DMDados->TOLV.connection();
    const int periodo = periodoS2240(conn, sessao().CodEmpresa, matFun, retifica);
    // Zero is the answer for no suitable period, and it is handled before the sender is built. The
    // message depends on the send type because a rectification needs a period already sent and an
    // original one still to be sent.
    if (periodo == 0) {
        ShowMessage(retifica ? QStringLiteral("O funcionário não tem período de exposição a riscos enviado ao eSocial "
                                              "para retificar.")
                             : QStringLiteral("O funcionário não tem período de exposição a riscos a enviar: "
                                              "cadastre-o em Dados Complementares eSocial, aba Ambiente/Vinculos."));
        return;
    }
    // A rectification corrects the S-2240 of the history row chosen.
    QString recibo;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    // All the conditions must hold, the event code included, since the history mixes several
    // events of the employee and the receipt of another event would point to the wrong one. A
    // selected S-2206 row, for example, leaves the receipt empty.
    if (retifica && c.active() && !c.isEmpty() && c.fieldByName(QStringLiteral("MATFUN")).asInteger() == matFun
        && c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed() == QLatin1String("S-2240"))
        recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    EnvioSaude envio(*DM_ESocial, conn);
    envio.empresa = sessao().CodEmpresa;
    envio.indRetif = TipoEnvio->itemIndex() + 1;
    envio.verProc = estadoESocial().wVerProc;
    envio.envia = enviador();
    envio.valida = [this] { return ValidaEnvioTrabalhador(); };
    envio.condicaoAmbiental(periodo, recibo);
    historicoDe(matFun, QString(), eventosDoCadastro());
}

// Common path of the registration change and the contract change. Only the exact code S-2206 takes
// the contract branch; any other value is sent as a registration change, so a new event needs its
// own branch here.
void TFR_GerarEsocial::enviaAlteracao(const QString &evento)
{
    if (!temFuncionario() || !DM_ESocial) {
        ShowMessage(QStringLiteral("Selecione o funcionário na lista."));
        return;
    }
    ClientDataSet &f = *funcionarios();
    const int matFun = int(f.fieldByName(QStringLiteral("CODIGO")).asInteger());
    // A rectification corrects the event of the history row chosen.
    QString recibo;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (c.active() && !c.isEmpty() && c.fieldByName(QStringLiteral("MATFUN")).asInteger() == matFun
        && c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed() == evento)
        recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    EnvioAdmissao a = envioAdmissao(*this, enviador());
    if (evento == QLatin1String("S-2206"))
        a.alteracaoContratual(matFun, recibo, dataAlteracaoCadastral());
    else
        a.alteracaoCadastral(matFun, RadioGroup11->itemIndex() == 1, recibo, dataAlteracaoCadastral());
    historicoDe(matFun, QString(), eventosDoCadastro());
}

// Consults the answer for the event on the current history row, which need not be an admission.
// The employee code and the event are copied before the consult, so the callback does not depend
// on where the history stands by then.
void TFR_GerarEsocial::BitBtn26Click()
{
    if (!DM_ESocial || !DMDados)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (!c.active() || c.isEmpty()) {
        ShowMessage(QStringLiteral("Numero de Protocolo não localizado"));
        return;
    }
    const int matFun = int(c.fieldByName(QStringLiteral("MATFUN")).asInteger());
    // Only the admission's receipt accepts the employee; the other events of his history
    // keep the receipt in their log row alone.
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    const bool admissao = arquivo == QLatin1String("S-2200") || arquivo == QLatin1String("S-2300");
    ConsultaProtocolo([&](db::Connection &conn) {
        // An empty receipt means there is no acceptance to record. With a receipt, an S-2200 row
        // marks the employee as accepted, while an S-2205 row leaves his situation untouched.
        if (admissao && !estadoESocial().wRecibo.isEmpty())
            marcaAdmissaoAceita(conn, sessao().CodEmpresa, matFun);
    });
    c.last();
}

} // namespace zuzaz
