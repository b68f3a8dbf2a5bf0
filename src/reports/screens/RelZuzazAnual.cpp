/*
 * Builds and drives two pages of the payroll report centre: a yearly sheet with one column per
 * month and a difference column, and a check of the loaded payroll rows against the sums of their
 * items. On the yearly page, entering the tab opens the job, contract and sector lists, the user
 * marks rows in them, and the build fills a dataset owned by the tab, which both the grid and the
 * two print screens read. The print buttons appear only after a build and are hidden again when
 * the reference value or a mark changes, so a build has to come before a print. The check page has
 * no data of its own: it walks the payroll dataset shared through DMRelat. Both pages take their
 * month from the same fallback, the report month or else the session month. Event handlers run
 * inside guarded.
 */
#include "RelZuzazAnual.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/PlanilhaAnual.h"
#include "reports/RegrasRelZuzaz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// The name is set as objectName so that the widget can be found by it. Auto-default is switched
// off because in a QDialog an auto-default button could otherwise be pressed by Enter typed in
// another field.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// No item is preselected here: a group that needs a starting choice sets it itself, as RadioGroup9
// does. Handlers that read itemIndex therefore allow for a negative value.
DBRadioGroup *grupo(QWidget *pai, const char *nome, const QString &titulo, const QStringList &itens)
{
    auto *g = new DBRadioGroup(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setItems(itens);
    return g;
}

// Month both pages work on, as month digits followed by a four-digit year. The global MesRelatorio
// wins; while it is empty the session's month stands in.
QString mesCentro()
{
    return MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
}

} // namespace

// The tab object is a child of the page it fills, so it is destroyed with that page. The signals
// are connected last, after the presets, so setting the initial choices does not run a handler.
AbaPlanilhaAnual::AbaPlanilhaAnual(QTabWidget *abas, QWidget *pagina, QWidget *janela)
    : QObject(pagina), m_pagina(pagina), m_janela(janela)
{
    setObjectName(QStringLiteral("AbaPlanilhaAnual"));
    // Owned by this tab and filled by BitBtn20Click. The print screens receive this same object,
    // not a copy made here.
    ResumoAnual1_CDS = new ClientDataSet(QStringLiteral("ResumoAnual1_CDS"), this);
    CriaPlanilhaAnual(*ResumoAnual1_CDS);
    for (int m = 0; m < 12; ++m)
        ResumoAnual1_CDS->persistentField(ColunaMesPlanilha(m)).setDisplayFormat(QStringLiteral("#,##0.00"));
    ResumoAnual1_CDS->persistentField(QStringLiteral("DIF")).setDisplayFormat(QStringLiteral("#,##0.00"));
    ResumoAnual1_DS = new DataSource(ResumoAnual1_CDS, this);

    RadioGroup9 = grupo(pagina, "RadioGroup9", QString::fromUtf8("Valor para Referência"),
                        {QStringLiteral("Sal. Base"), QStringLiteral("Vl. Bruto"), QString::fromUtf8("Vl. Líquido")});
    // Preset, so a build without any click uses index 0, "Sal. Base".
    RadioGroup9->setItemIndex(0);
    const QStringList meses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                               QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                               QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    Mes1 = new QComboBox(pagina);
    Mes1->setObjectName(QStringLiteral("Mes1"));
    Mes1->addItems(meses);
    // Combo positions are zero-based months, January being 0. The presets 0 and 1 compare January
    // with February.
    Mes1->setCurrentIndex(0);
    Mes2 = new QComboBox(pagina);
    Mes2->setObjectName(QStringLiteral("Mes2"));
    Mes2->addItems(meses);
    Mes2->setCurrentIndex(1);
    BitBtn20 = botao(pagina, "BitBtn20", QStringLiteral("Executar"));
    ProgressBar = new QProgressBar(pagina);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    PainelImpressao = new QWidget(pagina);
    PainelImpressao->setObjectName(QStringLiteral("PainelImpressao"));
    BTImpi = botao(PainelImpressao, "BTImpi", QStringLiteral("Anual"));
    BitBtn30 = botao(PainelImpressao, "BitBtn30", QStringLiteral("Comparativo"));
    auto *painel = new QHBoxLayout(PainelImpressao);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(BTImpi);
    painel->addWidget(BitBtn30);
    // Stays hidden until a build has filled the sheet, so nothing can be printed before that.
    PainelImpressao->hide();

    // Without the data module the grid is still created, with a null source, so the layout below
    // does not depend on the modules being there.
    DBGrid10 = new DBGrid(FuncCalc_DM ? FuncCalc_DM->SetUsu_DS : nullptr, pagina);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    DBGrid10->addColumn(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 80);
    DBGrid10->addColumn(QStringLiteral("NOMESETOR"), QStringLiteral("Setor"), 200);
    DBGrid10->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 40);
    DBGrid10->setColumnSearch(true);
    // The item order here is tied to the escolhas table in RadioGroup18Click, which is indexed by
    // position. Moving an item means moving its entry there too.
    RadioGroup18 = grupo(pagina, "RadioGroup18", QStringLiteral("Marcar Desmarcar Setores"),
                         {QStringLiteral("Marcar Todos"), QStringLiteral("Marcar Um Setor"), QStringLiteral("Marcar Uma Sec."),
                          QStringLiteral("Desmar Todos"), QStringLiteral("Desmar Um Setor"), QStringLiteral("Desmar Uma Sec.")});
    DBGrid18 = new DBGrid(DMDados ? DMDados->DS_Contrato : nullptr, pagina);
    DBGrid18->setObjectName(QStringLiteral("DBGrid18"));
    DBGrid18->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Tipo de Contrato"), 180);
    DBGrid18->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 40);
    DBGridCargos = new DBGrid(DMDados ? DMDados->DS_Cargos : nullptr, pagina);
    DBGridCargos->setObjectName(QStringLiteral("DBGridCargos"));
    DBGridCargos->addColumn(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 60);
    DBGridCargos->addColumn(QStringLiteral("NOMECARGO"), QString::fromUtf8("Função"), 200);
    DBGridCargos->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 40);
    DBGridCargos->setColumnSearch(true);
    // In this group and the next, item 0 means the current job and item 1 all jobs; marcaCargos
    // relies on that order.
    RadioGroup13 = grupo(pagina, "RadioGroup13", QStringLiteral("Marcar"), {QStringLiteral("Um"), QStringLiteral("Todos")});
    RadioGroup14 = grupo(pagina, "RadioGroup14", QStringLiteral("Desmarcar"), {QStringLiteral("Um"), QStringLiteral("Todos")});
    DBGridPlanilha = new DBGrid(ResumoAnual1_DS, pagina);
    DBGridPlanilha->setObjectName(QStringLiteral("DBGridPlanilha"));
    DBGridPlanilha->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Mat"), 50);
    DBGridPlanilha->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200);
    for (int m = 0; m < 12; ++m)
        DBGridPlanilha->addColumn(ColunaMesPlanilha(m), meses[m], 75);
    DBGridPlanilha->addColumn(QStringLiteral("DIF"), QStringLiteral("Dif"), 75);
    DBGridPlanilha->setReadOnly(true);

    // Left: choices and the build; middle: sectors and contracts; right: jobs.
    auto *escolhas = new QVBoxLayout;
    escolhas->addWidget(RadioGroup9);
    auto *meses12 = new QGridLayout;
    meses12->addWidget(new QLabel(QString::fromUtf8("Mês 1"), pagina), 0, 0);
    meses12->addWidget(Mes1, 0, 1);
    meses12->addWidget(new QLabel(QString::fromUtf8("Mês 2"), pagina), 1, 0);
    meses12->addWidget(Mes2, 1, 1);
    escolhas->addLayout(meses12);
    escolhas->addWidget(BitBtn20);
    escolhas->addWidget(ProgressBar);
    escolhas->addWidget(PainelImpressao);
    escolhas->addStretch();
    auto *setores = new QGridLayout;
    setores->addWidget(DBGrid10, 0, 0);
    setores->addWidget(RadioGroup18, 0, 1, Qt::AlignTop);
    setores->addWidget(DBGrid18, 1, 0, 1, 2);
    setores->setRowStretch(0, 2);
    setores->setRowStretch(1, 1);
    auto *funcoes = new QGroupBox(QString::fromUtf8("Funções"), pagina);
    funcoes->setObjectName(QStringLiteral("GBFuncoes"));
    auto *funcoesLayout = new QVBoxLayout(funcoes);
    funcoesLayout->addWidget(DBGridCargos);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(RadioGroup13);
    marcas->addWidget(RadioGroup14);
    funcoesLayout->addLayout(marcas);
    auto *topo = new QHBoxLayout;
    topo->addLayout(escolhas);
    topo->addLayout(setores, 3);
    topo->addWidget(funcoes, 2);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(topo, 2);
    layout->addWidget(DBGridPlanilha, 3);

    // Connects a signal to a member handler wrapped in guarded. The lambda takes no parameters, so
    // whatever the signal carries is dropped and handlers read the widgets' state instead. Using
    // this as context ends the connection when the tab object dies.
    auto liga = [this](auto *emissor, auto sinal, void (AbaPlanilhaAnual::*handler)()) {
        connect(emissor, sinal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn20, &QPushButton::clicked, &AbaPlanilhaAnual::BitBtn20Click);
    liga(BTImpi, &QPushButton::clicked, &AbaPlanilhaAnual::BTImpiClick);
    liga(BitBtn30, &QPushButton::clicked, &AbaPlanilhaAnual::BitBtn30Click);
    liga(RadioGroup9, &DBRadioGroup::itemChosen, &AbaPlanilhaAnual::RadioGroup9Click);
    liga(DBGrid18, &DBGrid::rowDoubleClicked, &AbaPlanilhaAnual::DBGrid18DblClick);
    liga(RadioGroup18, &DBRadioGroup::itemChosen, &AbaPlanilhaAnual::RadioGroup18Click);
    liga(RadioGroup13, &DBRadioGroup::itemChosen, &AbaPlanilhaAnual::RadioGroup13Click);
    liga(RadioGroup14, &DBRadioGroup::itemChosen, &AbaPlanilhaAnual::RadioGroup14Click);
    // The signal comes for each tab change of the whole control, so the page is compared first and
    // the lists are loaded only when this one becomes current.
    connect(abas, &QTabWidget::currentChanged, this, [this, abas] {
        if (abas->currentWidget() == m_pagina)
            guarded([this] { PageControl1Change(); });
    });
}

// Skips the two month digits: "032024" gives "2024".
QString AbaPlanilhaAnual::ano() const
{
    return mesCentro().mid(2, 4);
}

// Prepares the three lists to be marked. The jobs are queried again on each entry, while contracts
// and sectors are opened only if they are still closed, which leaves a list already in use
// elsewhere as it is.
void AbaPlanilhaAnual::PageControl1Change()
{
    if (!DMDados)
        return;
    ClientDataSet &cargos = *DMDados->CDS_Cargos;
    cargos.close();
    // CDS_Cargos is shared, so a filter set by another user of it would hide jobs here.
    cargos.setFiltered(false);
    // the look-ups of a job's salary leave the chain on one job
    cargos.setCommandText(
        QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA= :WEMP AND TABELA= :WTAB order by nomecargo"));
    // The parameters belong to the command text just set, so they are filled after it and before
    // the open.
    cargos.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    cargos.paramByName(QStringLiteral("WTAB")).setAsInteger(sessao().NumTabSalarios);
    cargos.open();
    if (!DMDados->CDS_Contrato->active())
        DMDados->CDS_Contrato->open();
    if (FuncCalc_DM && !FuncCalc_DM->SetUsu_CDS->active()) {
        FuncCalc_DM->SetUsu_CDS->paramByName(QStringLiteral("wcod")).setAsInteger(sessao().CodUsuario);
        FuncCalc_DM->SetUsu_CDS->open();
    }
}

// Gathers the keys and choices and has MontaPlanilhaAnual fill the dataset. The filter carries no
// marks, only the company, year, salary table, user, reference value and the two months.
void AbaPlanilhaAnual::BitBtn20Click()
{
    if (!DMDados)
        return;
    const Sessao &s = sessao();
    FiltroPlanilhaAnual f;
    f.empresa = s.CodEmpresa;
    f.ano = ano();
    f.tabela = s.NumTabSalarios;
    f.usuario = s.CodUsuario;
    // The cast needs the enum to follow the group's item order: item 2, "Vl. Líquido", becomes the
    // value 2. A group with nothing chosen reports a negative index, which max turns into 0.
    f.valor = static_cast<ValorPlanilha>(std::max(0, RadioGroup9->itemIndex()));
    f.mes1 = Mes1->currentIndex();
    f.mes2 = Mes2->currentIndex();
    ProgressBar->setValue(0);
    ProgressBar->show();
    MontaPlanilhaAnual(DMDados->TOLV.connection(), f, *ResumoAnual1_CDS, [this](int feitas, int total) {
        // The maximum goes first because QProgressBar ignores a value outside its range: with the
        // default limit of 100, a value of 150 would be dropped.
        ProgressBar->setMaximum(total);
        ProgressBar->setValue(feitas);
    });
    ProgressBar->hide();
    PainelImpressao->show();
}

// Builds the heading line from the marks stored in the database, not from the open grid. IMPRIM =
// 0 is the marked state. Two marked types A and B give "TIPO DE CONTRATO >> A - B - "; with none,
// only the prefix is left.
QString AbaPlanilhaAnual::linhaContratos() const
{
    QString linha = QStringLiteral("TIPO DE CONTRATO >> ");
    if (!DMDados)
        return linha;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select DESCRICAO from TIPOCONTRATO where EMPRESA = ? and IMPRIM = 0 order by CODIGO"),
        {sessao().CodEmpresa});
    for (const auto &l : r.rows)
        linha += l[0].toString().trimmed() + QStringLiteral(" - ");
    return linha;
}

void AbaPlanilhaAnual::BTImpiClick()
{
    // Puts the rows in secretariat, sector and name order before the print screen gets them. The
    // grid on the page shows the same dataset, so its order changes as well.
    ResumoAnual1_CDS->setIndexFieldNames(QStringLiteral("CODSEC;CODSET;NOME"));
    runAction(QStringLiteral("TFR_PrintCompara"), m_janela,
              {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(ResumoAnual1_CDS)},
               {QStringLiteral("Referencia"), QStringLiteral("PLANILHA ZUZAZ DO ANO - ") + ano()},
               {QStringLiteral("Contratos"), linhaContratos()}});
}

// Passes the months as zero-based combo positions, so January against February goes out as 0 and
// 1. The row order is left as it stands.
void AbaPlanilhaAnual::BitBtn30Click()
{
    runAction(QStringLiteral("TFR_PrintComp"), m_janela,
              {{QStringLiteral("Lista"), QVariant::fromValue<QObject *>(ResumoAnual1_CDS)},
               {QStringLiteral("Mes1"), Mes1->currentIndex()},
               {QStringLiteral("Mes2"), Mes2->currentIndex()}});
}

// The sheet on screen was built with the former reference value, so printing is withdrawn until
// the next build.
void AbaPlanilhaAnual::RadioGroup9Click()
{
    PainelImpressao->hide();
}

// Inverts the mark of the current contract type. The print buttons go first, since the sheet no
// longer matches the marks.
void AbaPlanilhaAnual::DBGrid18DblClick()
{
    PainelImpressao->hide();
    if (DMDados && DMDados->CDS_Contrato->active() && !DMDados->CDS_Contrato->isEmpty())
        DMDados->InverteImprim(*DMDados->CDS_Contrato);
}

void AbaPlanilhaAnual::RadioGroup18Click()
{
    const int escolha = RadioGroup18->itemIndex();
    // A cleared group has a negative index, which must not reach the table below.
    if (escolha < 0 || !FuncCalc_DM)
        return;
    // this group lists "Um Setor" before "Uma Sec."
    static const EscolhaSetores escolhas[] = {EscolhaSetores::MarcarTodos,    EscolhaSetores::MarcarSetor,
                                              EscolhaSetores::MarcarSecretaria, EscolhaSetores::DesmarcarTodos,
                                              EscolhaSetores::DesmarcarSetor, EscolhaSetores::DesmarcarSecretaria};
    ClientDataSet &setUsu = *FuncCalc_DM->SetUsu_CDS;
    // Code of the sector the grid stands on, or an empty string when the list is closed or has no
    // rows.
    const QString codigo = setUsu.active() && !setUsu.isEmpty()
                               ? setUsu.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()
                               : QString();
    // Position 1, "Marcar Um Setor", picks MarcarSetor, which together with the current code
    // yields the mark to write and the target it applies to.
    const auto [marca, alvo] = MarcaDaEscolha(escolhas[escolha], codigo);
    FuncCalc_DM->MarcaSetUsu(marca, alvo);
    // Clearing the choice lets the user pick the same item again for another sector. The index was
    // already copied into escolha.
    RadioGroup18->clearItem();
    if (setUsu.active())
        setUsu.refresh();
    PainelImpressao->hide();
}

// Shared by the mark and unmark groups: valor is what goes into IMPRIM, 0 to mark and 1 to unmark.
// An escolha of 0 changes the current job through the dataset, any higher one the whole salary
// table of the company through the connection.
void AbaPlanilhaAnual::marcaCargos(int valor, int escolha)
{
    if (escolha < 0 || !DMDados)
        return;
    ClientDataSet &cargos = *DMDados->CDS_Cargos;
    if (escolha == 0) {
        if (cargos.active() && !cargos.isEmpty()) {
            cargos.edit();
            cargos.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(valor);
            cargos.post();
            // Sends the posted row on to the database, with no errors tolerated.
            cargos.applyUpdates(0);
        }
    } else {
        MarcaCargosTabela(DMDados->TOLV.connection(), sessao().CodEmpresa, sessao().NumTabSalarios, valor);
        // The marks were written past the dataset, so an open list has to be read again to show
        // them.
        if (cargos.active())
            cargos.refresh();
    }
    PainelImpressao->hide();
}

void AbaPlanilhaAnual::RadioGroup13Click()
{
    // The index is read before clearItem resets it; the other order would pass a negative choice
    // and mark nothing.
    marcaCargos(0, RadioGroup13->itemIndex());
    RadioGroup13->clearItem();
}

void AbaPlanilhaAnual::RadioGroup14Click()
{
    marcaCargos(1, RadioGroup14->itemIndex());
    RadioGroup14->clearItem();
}

// The grid shows the payroll rows already loaded in DMRelat; this page never loads them itself.
// Without that module the grid has no source and checa returns nothing.
AbaChecagem::AbaChecagem(QWidget *pagina, QWidget *janela) : QObject(pagina), m_janela(janela)
{
    setObjectName(QStringLiteral("AbaChecagem"));
    BitBtn16 = botao(pagina, "BitBtn16", QStringLiteral("..."));
    BitBtn16->setToolTip(QStringLiteral("Confere cada folha com a soma dos seus itens"));
    DBGrid11 = new DBGrid(DMRelat ? DMRelat->DS_Zuzaz : nullptr, pagina);
    DBGrid11->setObjectName(QStringLiteral("DBGrid11"));
    DBGrid11->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Mat"), 60);
    DBGrid11->addColumn(QStringLiteral("NOME"), QString::fromUtf8("Nome do Funcionário"), 260);
    DBGrid11->addColumn(QStringLiteral("BRUTO"), QStringLiteral("Bruto"), 100);
    DBGrid11->addColumn(QStringLiteral("DESCTO"), QStringLiteral("Desconto"), 100);
    DBGrid11->addColumn(QStringLiteral("LIQUIDO"), QString::fromUtf8("Líquido"), 100);
    DBGrid11->addColumn(QStringLiteral("STATUS"), QString::fromUtf8("Situação"), 80);
    DBGrid11->setReadOnly(true);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QString::fromUtf8("Conferir as folhas do mês com os seus itens:"), pagina));
    linha->addWidget(BitBtn16);
    linha->addStretch();
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linha);
    layout->addWidget(DBGrid11, 1);
    connect(BitBtn16, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn16Click(); }); });
}

// Collects the totals of each payroll row and hands them to ChecaFolha with the item sums of the
// same month; the strings returned are the messages to show. Although const, it moves the shared
// dataset: afterwards that is sorted by MATFUN and stands past its last row, and the grids on it
// follow.
QStringList AbaChecagem::checa() const
{
    if (!DMRelat || !DMDados || !DMRelat->CDS_Zuzaz->active())
        return {};
    ClientDataSet &folha = *DMRelat->CDS_Zuzaz;
    folha.setIndexFieldNames(QStringLiteral("MATFUN"));
    std::vector<CabecalhoFolha> cabecalhos;
    // Used only if the list has no rows; otherwise the rows replace it.
    QString mes = mesCentro();
    for (folha.first(); !folha.eof(); folha.next()) {
        CabecalhoFolha c;
        c.matfun = folha.fieldByName(QStringLiteral("MATFUN")).asInteger();
        c.nome = folha.fieldByName(QStringLiteral("NOME")).asString().trimmed();
        c.bruto = folha.fieldByName(QStringLiteral("BRUTO")).asCurrency();
        c.descto = folha.fieldByName(QStringLiteral("DESCTO")).asCurrency();
        c.liquido = folha.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        // The month comes from the rows, so the sums match the payroll loaded even if the centre's
        // month has changed since. The last row's value is the one kept, which requires the list
        // to hold a single month.
        mes = folha.fieldByName(QStringLiteral("MESANO")).asString();
        cabecalhos.push_back(c);
    }
    return ChecaFolha(std::move(cabecalhos), SomasItensFolha(DMDados->TOLV.connection(), sessao().CodEmpresa, mes));
}

// Shows one message per string, in the order returned. If no payroll is open the list is empty and
// nothing appears.
void AbaChecagem::BitBtn16Click()
{
    for (const QString &m : checa())
        ShowMessage(m);
}

} // namespace zuzaz
