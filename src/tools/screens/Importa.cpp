/*
 * Builds the dialog that compares a month's payroll in another payroll program's Firebird database
 * with the one held here, and imports from it: sheets, vacations, terminations and an event table.
 * A handler takes the other database from bancoOutro(), passes it to an import function or to
 * Listas, which holds the datasets behind the grids, writes an audit record and calls mostraMes()
 * to read the screen again. The month and year boxes and the session's company select what is
 * shown and imported. Refusals arrive as RecusaLancamento and are shown as messages; other
 * exceptions are left to guarded(). No import runs without a click.
 */
#include "Importa.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/ImportaOutroSistema.h"
#include "tools/LancaOutroSistema.h"
#include "tools/ListasOutroSistema.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace zuzaz {

namespace {
// Literals here carry accented Portuguese text, so they are decoded as UTF-8 and not as Latin-1,
// which would break "Mês" or "Férias".
QString S(const char *t) { return QString::fromUtf8(t); }
// QSettings key of the other database's path: the constructor reads it back into EdBanco, and
// bancoOutro() writes it once a path has really opened.
const char *const ChaveBanco = "importa/bancoOutroSistema";

// The bar follows a run from its first report; it goes back to 0 when the run is over.
ProgressoImportacao barra(QProgressBar *bar)
{
    // The callback becomes a copyable function object, which a captured unique_ptr would not
    // allow. The shared_ptr lets its copies work on one ProgressRun, created at the first report
    // and destroyed with the last copy. The total is taken from that first report; totals sent
    // later are ignored.
    auto run = std::make_shared<std::unique_ptr<ProgressRun>>();
    return [bar, run](int feitos, int total) {
        if (!*run)
            *run = std::make_unique<ProgressRun>(bar, total);
        (*run)->setPosition(feitos);
    };
}

// Who ran which import, for which company and month, and the rows it wrote: one record of
// the audit log once the import is committed.
void registraImportacao(const QString &rotina, const QString &tabela, const QString &mesAno, const std::map<QString, long> &incluidas,
                        const std::map<QString, long> &alteradas, const std::map<QString, long> &excluidas = {})
{
    // An import that changed no rows leaves no record, and neither does a run without the data
    // module, as DMDados may be null.
    if (!DMDados || (incluidas.empty() && alteradas.empty() && excluidas.empty()))
        return;
    // The three maps go through a ResultadoLancamento just to reuse the text its mensagem() makes
    // of them.
    ResultadoLancamento r;
    r.incluidas = incluidas;
    r.alteradas = alteradas;
    r.excluidas = excluidas;
    // Drops the first line of the message and keeps the rest: "title\nA\nB" becomes "A\nB". The
    // record has its own heading, so the title would be out of place there.
    QString linhas = r.mensagem().section(QLatin1Char('\n'), 1);
    // The placeholders are filled in steps: the first arg() takes %1 and %2, the company code then
    // lands on %3, the lowest one left, and the last call fills %4 and %5. Changing the order of
    // the calls would move values to the wrong labels. Line ends become \r\n to match the rest of
    // the text.
    DMDados->GravaRegistrosLog({RegistroLog{tabela, 0, LogAlteracao,
                                            S("Rotina: %1\r\nUsuário: %2\r\nEmpresa: %3\r\nMês: %4\r\n%5")
                                                .arg(rotina, sessao().NomeUsuario)
                                                .arg(sessao().CodEmpresa)
                                                .arg(mesAno, linhas.replace(QLatin1Char('\n'), S("\r\n")))}});
}
// Shorthand for imports that return their counts in one object; it hands the three maps to the
// overload above, where the test for an empty result is made.
void registraImportacao(const QString &rotina, const QString &tabela, const QString &mesAno, const ResultadoLancamento &r)
{
    registraImportacao(rotina, tabela, mesAno, r.incluidas, r.alteradas, r.excluidas);
}
} // namespace

// Creates the widgets, then connects the signals, then fills the screen once; the order matters,
// since setting the month and year after connecting would already query the database. Widgets,
// layouts and Listas belong to Qt parents and are not deleted by hand. conexao is not owned and
// may be null, in which case the lists stay unfilled.
TFR_Importa::TFR_Importa(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Importa"));
    setWindowTitle(S("TOLV - Importar Dados DOS"));

    // --- header band: the database, the month and the month's totals ---------------------
    EdBanco = new QLineEdit(this);
    EdBanco->setObjectName(S("EdBanco"));
    // The remembered path is only shown here; the database is opened when an action first asks
    // bancoOutro() for it.
    EdBanco->setText(QSettings().value(QLatin1String(ChaveBanco)).toString());
    BtBanco = botaoNomeado(this, "BtBanco", S("..."));
    CBMes = new QComboBox(this);
    CBMes->setObjectName(S("CBMes"));
    CBMes->addItems({S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"), S("Out"),
                     S("Nov"), S("Dez")});
    // The list index counts from 0 and the month from 1, so March is index 2. The other methods
    // add the 1 back when they read the box.
    CBMes->setCurrentIndex(QDate::currentDate().month() - 1);
    SpinAno = new QSpinBox(this);
    SpinAno->setObjectName(S("SpinAno"));
    // The range has to come before the value: a new QSpinBox stops at 99 and would cut a year such
    // as 2024 down to that.
    SpinAno->setRange(1990, QDate::currentDate().year() + 1);
    SpinAno->setValue(QDate::currentDate().year());
    IncFl = botaoNomeado(this, "IncFl", S("Executar"));
    IncFl->setToolTip(S("Importa o mês (quando ainda não está no histórico) e mostra as folhas dos dois sistemas"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", S("Importar"));
    BitBtn3->setToolTip(S("Importa o lote como está, atualizando o que já está no histórico; rescisões ficam para a aba Rescisões"));
    LbTotais = new QLabel(this);
    LbTotais->setObjectName(S("LbTotais"));

    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(S(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        return l;
    };
    LbNrFunc = rotulo("LbNrFunc");
    LbBruto = rotulo("LbBruto");
    LbDescto = rotulo("LbDescto");
    LbLiquido = rotulo("LbLiquido");
    LbNrFuncDif = rotulo("LbNrFuncDif");
    LbBrutoDif = rotulo("LbBrutoDif");
    LbDesctoDif = rotulo("LbDesctoDif");
    LbLiquidoDif = rotulo("LbLiquidoDif");
    SpinNrFunOut = new QSpinBox(this);
    SpinNrFunOut->setObjectName(S("SpinNrFunOut"));
    // Widens the default limit of 99 before mostraMes() puts a stored head count in; a count above
    // 999999 would be cut to that limit.
    SpinNrFunOut->setRange(0, 999999);
    SpinNrFunOut->setAlignment(Qt::AlignRight);
    auto valor = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(S(nome));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
        return e;
    };
    EdBrutOut = valor("EdBrutOut");
    EdDesctoOut = valor("EdDesctoOut");
    EdLiquidoOut = valor("EdLiquidoOut");
    BitBtn7 = botaoNomeado(this, "BitBtn7", S("Comparar"));
    BitBtn8 = botaoNomeado(this, "BitBtn8", S("Salvar"));
    BitBtn9 = botaoNomeado(this, "BitBtn9", S("Cancelar"));

    auto *banco = new QHBoxLayout;
    banco->addWidget(new QLabel(S("Banco do outro sistema"), this));
    banco->addWidget(EdBanco, 1);
    banco->addWidget(BtBanco);
    auto *mes = new QHBoxLayout;
    mes->addWidget(new QLabel(S("Mês"), this));
    mes->addWidget(CBMes);
    mes->addWidget(new QLabel(S("Ano"), this));
    mes->addWidget(SpinAno);
    mes->addWidget(IncFl);
    mes->addSpacing(16);
    mes->addWidget(BitBtn3);
    mes->addStretch();
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(banco);
    esquerda->addLayout(mes);
    esquerda->addWidget(LbTotais);
    esquerda->addStretch();
    auto *gTotais = new QGroupBox(S("Totais do mês"), this);
    gTotais->setObjectName(S("GBTotais"));
    auto *gt = new QGridLayout(gTotais);
    gt->setVerticalSpacing(2);
    const char *colunas[] = {"Funcionários", "Bruto", "Descontos", "Líquido"};
    // Column 0 is kept for the row captions, so heading c goes to column c + 1.
    for (int c = 0; c < 4; ++c) {
        auto *t = new QLabel(S(colunas[c]), gTotais);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gt->addWidget(t, 0, c + 1);
    }
    gt->addWidget(new QLabel(S("Zuzaz"), gTotais), 1, 0);
    gt->addWidget(new QLabel(S("Outro sistema"), gTotais), 2, 0);
    gt->addWidget(new QLabel(S("Diferença"), gTotais), 3, 0);
    // Rows are our totals, the other system's totals and the difference; columns follow the
    // headings in colunas. Only the middle row holds input widgets. With the offset of one for
    // headings and captions, linhas[1][2], EdDesctoOut, lands at row 2, column 3.
    QWidget *linhas[3][4] = {{LbNrFunc, LbBruto, LbDescto, LbLiquido},
                             {SpinNrFunOut, EdBrutOut, EdDesctoOut, EdLiquidoOut},
                             {LbNrFuncDif, LbBrutoDif, LbDesctoDif, LbLiquidoDif}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c)
            gt->addWidget(linhas[l][c], l + 1, c + 1);
    gt->addWidget(BitBtn7, 1, 5);
    gt->addWidget(BitBtn8, 2, 5);
    gt->addWidget(BitBtn9, 3, 5);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addLayout(esquerda, 1);
    cabecalho->addWidget(gTotais);

    // --- the pages ------------------------------------------------------------------------
    Listas = new ListasOutroSistema(m_conexao, this);
    // Makes a read-only grid over one of the datasets in Listas, which therefore has to exist
    // first. The grid and its DataSource are both children of pai and go away with the page. Each
    // column is given as field name, title and width.
    auto grade = [this](const char *nome, ClientDataSet *d, QWidget *pai, std::initializer_list<std::tuple<const char *, const char *, int>> cols) {
        auto *g = new DBGrid(new DataSource(d, pai), pai);
        g->setObjectName(S(nome));
        for (const auto &[campo, titulo, largura] : cols)
            g->addColumn(S(campo), S(titulo), largura);
        g->setReadOnly(true);
        return g;
    };
    // Puts a bold title over a widget that takes the spare height, with an optional footer label
    // below; the items grid uses the footer for LbFichaOutro.
    auto painel = [](const QString &titulo, QWidget *conteudo, QWidget *pai, QLabel *rodape = nullptr) {
        auto *w = new QWidget(pai);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto *t = new QLabel(titulo, w);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
        l->addWidget(conteudo, 1);
        if (rodape)
            l->addWidget(rodape);
        return w;
    };
    // Two widgets side by side with equal stretch. Neither can be collapsed, so dragging the
    // handle never hides one half of a comparison.
    auto lado = [](QWidget *a, QWidget *b, QWidget *pai) {
        auto *s = new QSplitter(Qt::Horizontal, pai);
        s->setChildrenCollapsible(false);
        s->addWidget(a);
        s->addWidget(b);
        s->setStretchFactor(0, 1);
        s->setStretchFactor(1, 1);
        return s;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    auto *tabPagto = new QWidget(PageControl1);
    tabPagto->setObjectName(S("TabZuzazPagto"));
    // Despite its name, Zuzaz_CDS feeds the list of the other system's sheets; our own sheets come
    // from Folha_CDS, in DBGrid1. The two grids stand side by side, and below each are the items
    // that go with it.
    DBGrid7 = grade("DBGrid7", Listas->Zuzaz_CDS, tabPagto,
                    {{"ID_REMESSA", "Lote", 45}, {"NRO_CPF", "CPF", 100}, {"COD_FUNC", "Código", 55}, {"NOME", "Nome", 210},
                     {"PROVENTOS", "Proventos", 85}, {"DESCONTOS", "Descontos", 85}, {"LIQUIDO", "Liquido", 85}});
    DBGrid7->setColumnSearch(true);
    DBGrid8 = grade("DBGrid8", Listas->RemDesc, tabPagto,
                    {{"COD_EVENTO", "Evento", 55}, {"NOME", "Descrição", 220}, {"TIPO", "Tipo", 40}, {"REFERENCIA", "Referência", 80},
                     {"VR_PROCESSADO", "Valor", 90}, {"INC_INSS", "INSS", 40}, {"FERIAS", "Férias", 45}});
    DBGrid8->setToolTip(S("Duplo clique: estes itens de novo para o funcionário escolhido na folha do Zuzaz"));
    LbFichaOutro = new QLabel(tabPagto);
    LbFichaOutro->setObjectName(S("LbFichaOutro"));
    DBGrid1 = grade("DBGrid1", Listas->Folha_CDS, tabPagto,
                    {{"MATFUN", "Código", 55}, {"CPF", "CPF", 100}, {"NOME", "Nome", 210}, {"BRUTO", "Bruto", 85},
                     {"DESCTO", "Descontos", 85}, {"LIQUIDO", "Líquido", 85}, {"STATUS", "Status", 45}});
    DBGrid1->setColumnSearch(true);
    DBGrid2 = grade("DBGrid2", Listas->RdeGeral_CDS, tabPagto,
                    {{"CODRDE", "Cód", 40}, {"DESCRICAO", "Descrição", 200}, {"TIPORDE", "Tipo", 40}, {"QUANT", "Quant", 70},
                     {"VALREM", "Proventos", 85}, {"VALDES", "Descontos", 85}, {"OBSERVACAO", "Observação", 100}});
    ErrosImp_CDS = new ClientDataSet(S("ErrosImp_CDS"), this);
    ErrosImp_CDS->setConnection(m_conexao);
    // Some rows have no company. They are counted as the session company's when their employee,
    // MATFUN, belongs to it, so such differences still appear. WMES and WEMP are set by
    // mostraMes() before each opening.
    ErrosImp_CDS->setCommandText(S("SELECT MATFUN, COD_OUT, CODRDE, OBSERVACAO, NOSSO_VAL, VALOR_OUT, DIFERENCA FROM ERROS_IMPFOL "
                                   "WHERE MESANO = :WMES AND (EMPRESA = :WEMP OR (EMPRESA IS NULL AND EXISTS (SELECT 1 FROM FUNCIONARIOS F "
                                   "WHERE F.CODIGO = ERROS_IMPFOL.MATFUN AND F.EMP = :WEMP))) ORDER BY CODIGO"));
    ErrosImp_DS = new DataSource(ErrosImp_CDS, this);
    DBGridErros = new DBGrid(ErrosImp_DS, tabPagto);
    DBGridErros->setObjectName(S("DBGridErros"));
    DBGridErros->addColumn(S("MATFUN"), S("Código"), 55);
    DBGridErros->addColumn(S("COD_OUT"), S("Outro Sistema"), 90);
    DBGridErros->addColumn(S("CODRDE"), S("Rde"), 40);
    DBGridErros->addColumn(S("OBSERVACAO"), S("Observação"), 520);
    DBGridErros->addColumn(S("NOSSO_VAL"), S("Nosso Valor"), 95);
    DBGridErros->addColumn(S("VALOR_OUT"), S("Valor Outro"), 95);
    DBGridErros->addColumn(S("DIFERENCA"), S("Diferença"), 95);
    DBGridErros->setReadOnly(true);
    // Three rows one above the other: the two systems' sheets, their items, and the differences.
    // The first two get a larger stretch than the last, and none can be collapsed.
    auto *sPagto = new QSplitter(Qt::Vertical, tabPagto);
    sPagto->setChildrenCollapsible(false);
    sPagto->addWidget(lado(painel(S("Outro sistema: folhas do lote"), DBGrid7, tabPagto),
                           painel(S("Zuzaz: folha do mês"), DBGrid1, tabPagto), tabPagto));
    sPagto->addWidget(lado(painel(S("Itens no outro sistema"), DBGrid8, tabPagto, LbFichaOutro),
                           painel(S("Itens no Zuzaz"), DBGrid2, tabPagto), tabPagto));
    sPagto->addWidget(painel(S("Diferenças e lançamentos não importados do mês"), DBGridErros, tabPagto));
    sPagto->setStretchFactor(0, 3);
    sPagto->setStretchFactor(1, 3);
    sPagto->setStretchFactor(2, 2);
    auto *lPagto = new QVBoxLayout(tabPagto);
    lPagto->setContentsMargins(4, 4, 4, 4);
    lPagto->addWidget(sPagto);
    PageControl1->addTab(tabPagto, S("Zuzaz Pagto"));

    auto *tabRde = new QWidget(PageControl1);
    tabRde->setObjectName(S("TabTabelaRde"));
    BitBtn2 = botaoNomeado(tabRde, "BitBtn2", S("Importar"));
    BitBtn2->setToolTip(S("A lista de eventos do outro sistema (planilha: código, descrição, tipo do item, tipo) para a Tabela RDE"));
    DBGridRde = grade("DBGridRde", Listas->CDS_RdeTerc, tabRde,
                      {{"COD_OUTRO", "Código", 60}, {"DESCRICAO", "Descrição", 320}, {"TIPORDE", "Tipo Rde", 60}, {"TIPO", "Tipo", 45},
                       {"NOSSOCOD", "Nosso Cód", 70}, {"NOSSADESC", "Nossa Descrição", 280}});
    auto *lRde = new QVBoxLayout(tabRde);
    lRde->setContentsMargins(4, 4, 4, 4);
    auto *bRde = new QHBoxLayout;
    bRde->addWidget(new QLabel(S("Eventos do outro sistema"), tabRde));
    bRde->addStretch();
    bRde->addWidget(BitBtn2);
    lRde->addLayout(bRde);
    lRde->addWidget(DBGridRde, 1);
    PageControl1->addTab(tabRde, S("Tabela RDE"));

    auto *tabResc = new QWidget(PageControl1);
    tabResc->setObjectName(S("TabRescisoes"));
    // Both dates are left unset here; RadioGroup1Click() fills them from the month and year at the
    // end of the constructor and again whenever either changes.
    DtRescIni = new QDateEdit(tabResc);
    DtRescIni->setObjectName(S("DtRescIni"));
    setupDatePicker(DtRescIni);
    DtRescFim = new QDateEdit(tabResc);
    DtRescFim->setObjectName(S("DtRescFim"));
    setupDatePicker(DtRescFim);
    BitBtn4 = botaoNomeado(tabResc, "BitBtn4", S("Executar"));
    BitBtn11 = botaoNomeado(tabResc, "BitBtn11", S("Importar"));
    BitBtn11->setToolTip(S("As rescisões do outro sistema com demissão no período"));
    DBGridResc = grade("DBGridResc", Listas->Rescisao, tabResc,
                       {{"COD_FUNC", "Código", 55}, {"NRO_CPF", "CPF", 100}, {"NOME", "Nome", 210}, {"DTA_DEMISSAO", "Demissão", 80},
                        {"MES_PROC", "Mês", 35}, {"ANO_PROC", "Ano", 45}, {"ID_REMESSA", "Lote", 45}});
    DBGridRescItens = grade("DBGridRescItens", Listas->RemDescRes, tabResc,
                            {{"COD_EVENTO", "Evento", 55}, {"NOME", "Descrição", 240}, {"TIPO", "Tipo", 40},
                             {"REFERENCIA", "Referência", 80}, {"VR_PROCESSADO", "Valor", 90}});
    DBGridNossaResc = grade("DBGridNossaResc", Listas->Rescisoes_CDS, tabResc,
                            {{"CODIGO", "Código", 55}, {"CPF", "CPF", 100}, {"NOME", "Nome", 200}, {"VIARES", "Via", 35},
                             {"SAIDA", "Saída", 80}, {"DATA_PAG_VERBAS", "Pagamento", 80}, {"LIQUIDO", "Líquido", 85}});
    DBGridNossaRescItens = grade("DBGridNossaRescItens", Listas->RdeRes_CDS, tabResc,
                                 {{"CODRDE", "Cód", 40}, {"DESCRICAO", "Descrição", 220}, {"QUANT", "Quant", 70},
                                  {"VALREM", "Proventos", 85}, {"VALDES", "Descontos", 85}});
    auto *bResc = new QHBoxLayout;
    bResc->addWidget(new QLabel(S("Demissões de"), tabResc));
    bResc->addWidget(DtRescIni);
    bResc->addWidget(new QLabel(S("até"), tabResc));
    bResc->addWidget(DtRescFim);
    bResc->addWidget(BitBtn4);
    bResc->addSpacing(16);
    bResc->addWidget(BitBtn11);
    bResc->addStretch();
    auto *sResc = new QSplitter(Qt::Vertical, tabResc);
    sResc->setChildrenCollapsible(false);
    sResc->addWidget(lado(painel(S("Outro sistema: rescisões"), DBGridResc, tabResc),
                          painel(S("Zuzaz: rescisões"), DBGridNossaResc, tabResc), tabResc));
    sResc->addWidget(lado(painel(S("Itens no outro sistema"), DBGridRescItens, tabResc),
                          painel(S("Itens no Zuzaz"), DBGridNossaRescItens, tabResc), tabResc));
    auto *lResc = new QVBoxLayout(tabResc);
    lResc->setContentsMargins(4, 4, 4, 4);
    lResc->addLayout(bResc);
    lResc->addWidget(sResc, 1);
    PageControl1->addTab(tabResc, S("Rescisões"));

    auto *tabFer = new QWidget(PageControl1);
    tabFer->setObjectName(S("TabFerias"));
    BitBtn5 = botaoNomeado(tabFer, "BitBtn5", S("Excutar"));
    BitBtn5->setToolTip(S("As férias do outro sistema que começam no mês"));
    RbTodos = new QRadioButton(S("Todos"), tabFer);
    RbTodos->setObjectName(S("RbTodos"));
    RbTodos->setChecked(true);
    RbApenasUm = new QRadioButton(S("Apenas Um"), tabFer);
    RbApenasUm->setObjectName(S("RbApenasUm"));
    RbApenasUm->setToolTip(S("Só as férias escolhidas na lista do outro sistema"));
    BitBtn12 = botaoNomeado(tabFer, "BitBtn12", S("Imp Férias"));
    DBGridFerias = grade("DBGridFerias", Listas->FeriasPer_CDS, tabFer,
                         {{"COD_FUNC", "Código", 55}, {"NOME", "Nome", 200}, {"DTA_INI_PER_AQUIS", "Aquisitivo", 80},
                          {"DTA_FIN_PER_AQUIS", "Até", 80}, {"DTA_INI_GOZO", "Gozo", 80}, {"DTA_FIN_GOZO", "Até", 80},
                          {"NR_DIAS_FERIAS", "Dias", 40}});
    DBGridFerias->setColumnSearch(true);
    DBGridFeriasItens = grade("DBGridFeriasItens", Listas->RemDescFer, tabFer,
                              {{"COD_EVENTO", "Evento", 55}, {"NOME", "Descrição", 220}, {"TIPO", "Tipo", 40},
                               {"REFERENCIA", "Referência", 80}, {"VR_PROCESSADO", "Valor", 90}, {"FERIAS", "Férias", 45}});
    // This grid and the one below it show the outcome of a vacation import: BitBtn12Click() hands
    // the run's summary to Listas->mostraResumoFerias().
    DBGridResumoFer = grade("DBGridResumoFer", Listas->ZuzazFer_CDS, tabFer,
                            {{"MATFUN", "Código", 55}, {"NOME", "Nome", 200}, {"BRUTO", "Bruto", 85}, {"DESCTO", "Descontos", 85},
                             {"LIQUIDO", "Líquido", 85}, {"BINSS", "Base INSS", 85}});
    DBGridResumoFer->setColumnSearch(true);
    DBGridResumoFerItens = grade("DBGridResumoFerItens", Listas->RdeGeralFer_CDS, tabFer,
                                 {{"CODRDE", "Cód", 40}, {"DESCRICAO", "Descrição", 200}, {"TIPORDE", "Tipo", 40},
                                  {"QUANT", "Quant", 70}, {"VALREM", "Proventos", 85}, {"VALDES", "Descontos", 85}});
    auto *bFer = new QHBoxLayout;
    bFer->addWidget(new QLabel(S("Férias que começam no mês"), tabFer));
    bFer->addWidget(BitBtn5);
    bFer->addSpacing(16);
    bFer->addWidget(RbTodos);
    bFer->addWidget(RbApenasUm);
    bFer->addWidget(BitBtn12);
    bFer->addStretch();
    auto *sFer = new QSplitter(Qt::Vertical, tabFer);
    sFer->setChildrenCollapsible(false);
    sFer->addWidget(lado(painel(S("Outro sistema: férias"), DBGridFerias, tabFer),
                         painel(S("Itens no outro sistema"), DBGridFeriasItens, tabFer), tabFer));
    sFer->addWidget(lado(painel(S("Férias importadas"), DBGridResumoFer, tabFer),
                         painel(S("Itens no Zuzaz"), DBGridResumoFerItens, tabFer), tabFer));
    auto *lFer = new QVBoxLayout(tabFer);
    lFer->setContentsMargins(4, 4, 4, 4);
    lFer->addLayout(bFer);
    lFer->addWidget(sFer, 1);
    PageControl1->addTab(tabFer, S("Férias"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();  // shown while a run goes on
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(ProgressBar1, 1);
    rodape->addStretch();  // takes the bar's place while no run goes on
    rodape->addSpacing(16);
    rodape->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);
    l->addLayout(cabecalho);
    l->addWidget(PageControl1, 1);
    l->addLayout(rodape);
    // The window opens maximized; this size is the one it returns to when restored.
    resize(1340, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Choosing a file only fills the edit box, and a cancelled dialog returns an empty name and
    // leaves it alone. The new path takes effect at the next call of bancoOutro().
    connect(BtBanco, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, S("Banco do outro sistema"), EdBanco->text(),
                                                       S("Banco Firebird (*.fdb *.gdb);;Todos (*)"));
        if (!f.isEmpty())
            EdBanco->setText(f);
    });
    // Qt does not support exceptions leaving a slot, so the handlers that work with data are
    // called inside guarded(). They catch RecusaLancamento themselves; a database error, for
    // example, goes on to guarded().
    connect(IncFl, &QPushButton::clicked, this, [this] { guarded([this] { IncFlClick(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(DBGrid8, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid8DblClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn11Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn12Click(); }); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn7Click(); }); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn8Click(); }); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn9Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Tells below the items whether the sheet selected in the other system also has a vacation or
    // a termination in the lot. Both datasets are tested for being open and not empty before a
    // field is read. With both present the texts are joined by "; ", with neither the label
    // becomes empty.
    auto mostraFicha = [this] {
        QStringList t;
        if (Listas->Ferias->active() && !Listas->Ferias->isEmpty())
            t << S("Férias no lote a partir de %1").arg(Listas->Ferias->fieldByName(S("DTA_INI_GOZO")).displayText());
        if (Listas->Rescis->active() && !Listas->Rescis->isEmpty())
            t << S("Rescisão no lote, demissão em %1 (importada pela aba Rescisões)")
                     .arg(Listas->Rescis->fieldByName(S("DTA_DEMISSAO")).displayText());
        LbFichaOutro->setText(t.join(S("; ")));
    };
    // The note is renewed when the current row moves and also when the dataset is reset, so it
    // does not keep describing a row from the earlier list.
    connect(Listas->Zuzaz_CDS, &ClientDataSet::afterScrolled, this, mostraFicha);
    connect(Listas->Zuzaz_CDS, &ClientDataSet::layoutReset, this, mostraFicha);
    // Shared by the month and year boxes: first the termination period follows the new month, then
    // the month's data are read. Totals being typed at that moment are dropped, because
    // mostraMes() ends the editing.
    auto muda = [this] {
        guarded([this] {
            RadioGroup1Click();
            mostraMes();
        });
    };
    connect(CBMes, &QComboBox::currentIndexChanged, this, muda);
    connect(SpinAno, &QSpinBox::valueChanged, this, muda);
    // The first fill, done by hand because the boxes got their values before the signals were
    // connected. The event list depends on the company and not on the month, so it is opened here
    // and after an event import, not in mostraMes().
    guarded([this] {
        RadioGroup1Click();
        mostraMes();
        if (m_conexao)
            Listas->abreEventos(sessao().CodEmpresa);
    });
}

TFR_Importa::~TFR_Importa() = default;

// The month key in the form the tables use. FOL_CONF and ERROS_IMPFOL are queried with it and the
// audit records quote it, so it has to come from this one place.
QString TFR_Importa::mesAno() const { return MesAnoDoLancamento(CBMes->currentIndex() + 1, SpinAno->value()); }

// Sets the termination period to the whole selected month, replacing dates typed by hand. It
// touches no data; the lists of terminations stay as they are until BitBtn4Click() or an import
// opens them again.
void TFR_Importa::RadioGroup1Click()
{
    const QDate de(SpinAno->value(), CBMes->currentIndex() + 1, 1);
    // The last day is the first plus the month's length less one: for February 2024, 1 + 28 gives
    // the 29th.
    DtRescIni->setDate(de);
    DtRescFim->setDate(de.addDays(de.daysInMonth() - 1));
}

// Returns the open connection to the other database, or null after telling the user why, so
// callers just return on null. The dialog owns the connection, Listas borrows it, and callers must
// not keep the pointer: a later call with another path destroys it.
db::Connection *TFR_Importa::bancoOutro()
{
    const QString caminho = EdBanco->text().trimmed();
    if (caminho.isEmpty()) {
        ShowMessage(S("Informe o banco de dados do outro sistema."));
        return nullptr;
    }
    // The connection is reused while it is open and the trimmed path is the same. Editing the path
    // makes the next call open the new database.
    if (m_outro && m_outro->isOpen() && caminho == m_caminhoOutro)
        return m_outro.get();
    // Listas has to let go of the old connection before reset() destroys it; the other way round
    // it would hold a dangling pointer.
    Listas->setBancoOutro(nullptr);
    m_outro.reset();
    // The new connection stays in a local until it has opened. On a refusal it is destroyed on
    // return and m_outro remains empty, so the next call tries again even with an unchanged path.
    auto outro = std::make_unique<db::Connection>();
    try {
        AbreBancoOutroSistema(*outro, caminho);
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return nullptr;
    }
    // Saved only after a successful opening, so a mistyped path does not replace the last one that
    // worked.
    QSettings().setValue(QLatin1String(ChaveBanco), caminho);
    m_outro = std::move(outro);
    m_caminhoOutro = caminho;
    Listas->setBancoOutro(m_outro.get());
    return m_outro.get();
}

// Reads again what the screen shows of the selected month: the differences, the lists and the
// stored totals. It runs after a change of month and after imports, and it also serves as the
// cancel of the totals, since it overwrites the fields with what is stored.
void TFR_Importa::mostraMes()
{
    if (!m_conexao)
        return;
    const int empresa = sessao().CodEmpresa;
    // The dataset is closed first so that opening it runs the query with the new month and
    // company.
    ErrosImp_CDS->close();
    ErrosImp_CDS->paramByName(S("WMES")).setAsString(mesAno());
    ErrosImp_CDS->paramByName(S("WEMP")).setValue(empresa);
    ErrosImp_CDS->open();
    Listas->abreMes(empresa, CBMes->currentIndex() + 1, SpinAno->value());
    // The code below reads this row by position: 0 to 3 are our totals, 4 to 7 the other system's
    // and 8 to 11 the differences. A column added or moved here shifts those indexes.
    const db::QueryResult c = m_conexao->execute(
        S("SELECT NRFUNC, BRUTO, DESCTO, LIQUIDO, NRFUN_OUT, BRUT_OUT, DESCTO_OUT, LIQUIDO_OUT, NRFUNC_DIF, BRUTO_DIF, DESCTO_DIF, "
          "LIQUIDO_DIF FROM FOL_CONF WHERE EMPRESA = ? AND MESANO = ?"),
        {empresa, mesAno()});
    // Must come before the test for a missing row: it enables BitBtn7, which that branch then
    // disables again.
    editaTotais(false);
    QLabel *nossos[] = {LbNrFunc, LbBruto, LbDescto, LbLiquido};
    QLabel *difs[] = {LbNrFuncDif, LbBrutoDif, LbDesctoDif, LbLiquidoDif};
    // No totals row means the month was not imported. The fields are emptied, or they would go on
    // showing the figures of the month selected before.
    if (c.rows.empty()) {
        LbTotais->setText(S("Mês ainda não importado."));
        SpinNrFunOut->setValue(0);
        for (QLineEdit *e : {EdBrutOut, EdDesctoOut, EdLiquidoOut})
            e->clear();
        for (QLabel *l : nossos)
            l->clear();
        for (QLabel *l : difs)
            l->clear();
        // Without a stored row there is nothing to compare, so editing the totals cannot be
        // started for this month.
        BitBtn7->setEnabled(false);
        return;
    }
    const db::Row &r = c.rows[0];
    // Formats a money column in Brazilian style; a null or unreadable value counts as zero. The
    // head counts, columns 0, 4 and 8, are read as plain integers instead.
    auto v = [&](int i) { return Currency::fromVariant(r[size_t(i)]).value_or(Currency()).toBrazilian(); };
    LbNrFunc->setText(QString::number(r[0].toInt()));
    LbBruto->setText(v(1));
    LbDescto->setText(v(2));
    LbLiquido->setText(v(3));
    SpinNrFunOut->setValue(r[4].toInt());
    EdBrutOut->setText(v(5));
    EdDesctoOut->setText(v(6));
    EdLiquidoOut->setText(v(7));
    LbNrFuncDif->setText(QString::number(r[8].toInt()));
    LbBrutoDif->setText(v(9));
    LbDesctoDif->setText(v(10));
    LbLiquidoDif->setText(v(11));
    // The difference is the stored one, LIQUIDO_DIF, and is not worked out from the two figures on
    // the screen.
    LbTotais->setText(S("Mês importado. Diferença no líquido %1 (Zuzaz menos o outro sistema).").arg(v(11)));
}

// Common body of "Executar" (lote false, form Mes) and "Importar" (lote true, form Lote). After a
// successful run it writes the audit record, reads the month again and only then shows the
// message, so the lists behind it already hold the result.
void TFR_Importa::importa(bool lote)
{
    db::Connection *outro = bancoOutro();
    if (!outro)
        return;
    try {
        // The import asks its questions through the Confirma callback and reports progress through
        // barra(), so it needs to know nothing of this dialog.
        const ResultadoFolhaOutroSistema r = ImportaFolhaOutroSistema(
            *m_conexao, *outro, sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value(),
            lote ? FormaImportacao::Lote : FormaImportacao::Mes, [](const QString &t) { return Confirma(t); },
            barra(ProgressBar1));
        registraImportacao(lote ? S("Importar (lote do outro sistema)") : S("Executar (folha do outro sistema)"), S("FOLGERAL"),
                           mesAno(), r.linhas);
        mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        // A month already in the history is shown as it stands.
        mostraMes();
        ShowMessage(e.texto());
    }
}

void TFR_Importa::IncFlClick() { importa(false); }

void TFR_Importa::BitBtn3Click() { importa(true); }

// Imports again the items of one employee: the one selected in our sheet, DBGrid1, although the
// double click is made on the other system's items. The import receives only that employee's code,
// not the item that was clicked.
void TFR_Importa::DBGrid8DblClick()
{
    ClientDataSet *folha = Listas->Folha_CDS;
    // Takes the connection Listas already has instead of calling bancoOutro(), so a double click
    // neither opens a database nor reacts to a path edited since.
    db::Connection *outro = Listas->bancoOutro();
    if (!outro || !folha->active() || folha->isEmpty()) {
        ShowMessage(S("Escolha na folha do Zuzaz o funcionário que recebe os itens."));
        return;
    }
    // Kept before the import because mostraMes() opens the sheet list again and the current row is
    // lost; locate() uses the code afterwards to return to the same employee.
    const int mat = int(folha->fieldByName(S("MATFUN")).asInteger());
    try {
        const ResultadoFolhaOutroSistema r =
            ReimportaItensOutroSistema(*m_conexao, *outro, sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value(), mat,
                                       [](const QString &t) { return Confirma(t); });
        registraImportacao(S("Reimportar itens do funcionário %1").arg(mat), S("RDEGERAL"), mesAno(), r.linhas);
        mostraMes();
        folha->locate(S("MATFUN"), {mat});
        ShowMessage(r.linhas.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

// Only lists the other system's vacations for the month; importing them is left to
// BitBtn12Click(). bancoOutro() is called first because it also hands the connection to Listas.
void TFR_Importa::BitBtn5Click()
{
    if (bancoOutro())
        Listas->abreFerias(sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value());
}

// Imports the month's vacations, for everyone or for the employee selected in the list. On success
// the summary of this run is shown in the lower grids; after a refusal the lists stay as they
// were.
void TFR_Importa::BitBtn12Click()
{
    db::Connection *outro = bancoOutro();
    if (!outro)
        return;
    int cod = 0;
    if (RbApenasUm->isChecked()) {
        ClientDataSet *ferias = Listas->FeriasPer_CDS;
        if (!ferias->active() || ferias->isEmpty()) {
            ShowMessage(S("Abra as férias do mês (Excutar) e escolha as que serão importadas."));
            return;
        }
        // The choice travels as the employee's code: the selected row's dates are not passed to
        // the import.
        cod = int(ferias->fieldByName(S("COD_FUNC")).asInteger());
    }
    const int mes = CBMes->currentIndex() + 1, ano = SpinAno->value();
    try {
        const ResultadoFeriasOutroSistema r =
            ImportaFeriasOutroSistema(*m_conexao, *outro, sessao().CodEmpresa, mes, ano, cod, [](const QString &t) { return Confirma(t); },
                                      barra(ProgressBar1));
        Listas->mostraResumoFerias(sessao().CodEmpresa, mes, ano, r.resumo);
        registraImportacao(S("Imp Férias"), S("RECFER"), mesAno(), r.linhas);
        mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

// Brings the other system's events from a spreadsheet into our table, so it needs no connection to
// the other database.
void TFR_Importa::BitBtn2Click()
{
    const QString planilha =
        QFileDialog::getOpenFileName(this, S("Eventos do outro sistema"), QString(), S("Planilhas (*.xlsx *.xls)"));
    if (planilha.isEmpty())
        return;
    try {
        const ResultadoImportador r = ImportaEventosOutroSistema(*m_conexao, planilha, sessao().CodEmpresa);
        // Events belong to no month, hence the empty month in the record. No removals are passed,
        // so that map takes its empty default.
        registraImportacao(S("Importar (Tabela RDE)"), S("RDE_OUTROS"), QString(), r.incluidas, r.alteradas);
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
    // Outside the try, so the list is opened again after a refusal as well.
    Listas->abreEventos(sessao().CodEmpresa);
}

// Switches the totals between showing and editing. The input fields, "Salvar" and "Cancelar" are
// enabled together, and "Comparar" is their opposite, so an edit cannot be started twice.
void TFR_Importa::editaTotais(bool editando)
{
    SpinNrFunOut->setEnabled(editando);
    for (QLineEdit *e : {EdBrutOut, EdDesctoOut, EdLiquidoOut})
        e->setEnabled(editando);
    BitBtn7->setEnabled(!editando);
    BitBtn8->setEnabled(editando);
    BitBtn9->setEnabled(editando);
}

// Starts the editing of the other system's totals. Nothing is written until BitBtn8Click(), and a
// change of month or an import in between discards what was typed.
void TFR_Importa::BitBtn7Click()
{
    editaTotais(true);
    EdBrutOut->setFocus();
    EdBrutOut->selectAll();
}

// Checks and stores the typed totals, then leaves the editing state through mostraMes(), which
// also brings the stored differences to the screen.
void TFR_Importa::BitBtn8Click()
{
    TotaisOutroSistema t;
    t.nrFunc = SpinNrFunOut->value();
    // Brazilian notation: "1.234,56" has a point for thousands and a comma for decimals. A text
    // that is not a value gives an empty optional instead of zero.
    const std::optional<Currency> b = Currency::parseBrazilian(EdBrutOut->text()), d = Currency::parseBrazilian(EdDesctoOut->text()),
                                  l = Currency::parseBrazilian(EdLiquidoOut->text());
    // One unreadable value is enough to stop. The fields stay in editing with their text, so the
    // user can correct it.
    if (!b || !d || !l) {
        ShowMessage(S("Informe o bruto, os descontos e o líquido do outro sistema como valores (1.234,56)."));
        return;
    }
    t.bruto = *b;
    t.descto = *d;
    t.liquido = *l;
    try {
        // The totals are stored while the arguments are being evaluated, so a refusal thrown there
        // skips the audit record.
        registraImportacao(S("Salvar (totais do outro sistema)"), S("FOL_CONF"), mesAno(),
                           GravaTotaisOutroSistema(*m_conexao, sessao().CodEmpresa, mesAno(), t));
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
    // Runs after a refusal too: the fields then go back to the stored figures and the typed ones
    // are lost.
    mostraMes();
}

// Nothing was written during the editing, so reading the month again is enough to undo it.
void TFR_Importa::BitBtn9Click() { mostraMes(); }

// Lists the terminations of the period without importing them. The dates are checked before
// bancoOutro(), so a wrong period does not open the database.
void TFR_Importa::BitBtn4Click()
{
    // Equal dates pass, which allows a period of a single day.
    if (DtRescFim->date() < DtRescIni->date()) {
        ShowMessage(S("A data final das demissões é anterior à inicial."));
        return;
    }
    if (bancoOutro())
        Listas->abreRescisoes(sessao().CodEmpresa, DtRescIni->date(), DtRescFim->date());
}

// Imports the terminations of the period typed on the page, which need not be the selected month.
// The audit record still carries the month of the header boxes.
void TFR_Importa::BitBtn11Click()
{
    db::Connection *outro = bancoOutro();
    if (!outro)
        return;
    if (DtRescFim->date() < DtRescIni->date()) {
        ShowMessage(S("A data final das demissões é anterior à inicial."));
        return;
    }
    try {
        const ResultadoRescisoesOutroSistema r =
            ImportaRescisoesOutroSistema(*m_conexao, *outro, sessao().CodEmpresa, DtRescIni->date(), DtRescFim->date(),
                                         [](const QString &t) { return Confirma(t); }, barra(ProgressBar1));
        registraImportacao(S("Importar (rescisões do outro sistema)"), S("RDERES"), mesAno(), r.linhas);
        QString texto = r.mensagem();
        // Repeated items are also written to a file in the process's current directory. By then
        // the import has returned and been recorded, so a failure to write the file changes only
        // the closing message.
        if (!r.repetidos.isEmpty()) {
            QString log;
            if (GravaLogRescisoes(QDir::currentPath(), r, &log))
                texto += S("\nItens repetidos gravados em %1.").arg(QDir::toNativeSeparators(log));
            else
                texto += S("\nNão foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(log));
        }
        // Opens both systems' terminations again for the same period, so the new ones are visible
        // before the message appears.
        Listas->abreRescisoes(sessao().CodEmpresa, DtRescIni->date(), DtRescFim->date());
        mostraMes();
        ShowMessage(texto);
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

} // namespace zuzaz
