/*
 * Builds and runs the dialog that gathers teaching payroll amounts into monthly SIOPE entries and
 * writes them to a CSV file. Two month keys steer it, one for the month to send and one for the
 * payroll month the amounts come from. Executar opens the covers and rows of the sending month;
 * the current cover then decides which payroll rows are loaded, and double-clicking or Lançar puts
 * those under it. Handlers that change the database reopen the rows afterwards, so the grids,
 * filters, item list and classification page follow from what is stored. A month must be picked
 * and Executar pressed before covers can be added.
 */
#include "Siope.h"

#include "PrintSIOPE.h"

#include "statutory/ArquivoSIOPE.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// Captions here hold accents, as in "Mês" and "13º", so literals are decoded as UTF-8 whatever the
// local encoding is.
QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The position in the list, not the caption, is what gets stored: index + 1 becomes the two-digit
// month. "13º I" is therefore 13 as a month to send.
const QStringList MesesEnvio = {S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"),
                                S("Ago"), S("Set"), S("Out"), S("Nov"), S("Dez"), S("13º I"), S("13º II")};
// The last two captions stand in the opposite order to MesesEnvio, so here "13º II" gives 13 and
// "13º I" gives 14. The two lists cannot be merged without changing which month is stored.
const QStringList MesesProc = {S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"),
                               S("Ago"), S("Set"), S("Out"), S("Nov"), S("Dez"), S("13º II"), S("13º I")};
// Positions 0 to 3 double as STATUS values: the row filter compares STATUS with the checked
// position, and BTMarcarClick passes that position on. Reordering the captions would change their
// meaning.
const QStringList Situacoes = {S("Pendência"), S("Liberado"), S("Enviado"), S("Aceito")};

// Each button's id is its position in opcoes, and the handlers compare against those ids, so an
// option inserted in the middle shifts the later ones. With marcado at -1 nothing starts checked
// and checkedId() returns -1. The button group does no layout itself; the buttons go into a row
// appended to onde.
QButtonGroup *grupo(QWidget *pai, const QString &titulo, const QStringList &opcoes, QBoxLayout *onde,
                    int marcado = -1)
{
    auto *g = new QButtonGroup(pai);
    auto *caixa = new QHBoxLayout;
    caixa->addWidget(new QLabel(titulo, pai));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], pai);
        b->setChecked(i == marcado);
        g->addButton(b, i);
        caixa->addWidget(b);
    }
    caixa->addStretch();
    onde->addLayout(caixa);
    return g;
}

QPushButton *botao(QWidget *pai, const char *nome, const char *legenda)
{
    auto *b = new QPushButton(S(legenda), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The grids only display data: they are read-only, and changes go through the edits, buttons and
// maintenance bar. Each column is given as field name, title and width, and the field name must
// match the dataset's spelling exactly.
DBGrid *grade(DataSource *ds, QWidget *pai, const char *nome,
              std::initializer_list<std::tuple<const char *, const char *, int>> colunas)
{
    auto *g = new DBGrid(ds, pai);
    g->setObjectName(QString::fromLatin1(nome));
    for (const auto &[campo, titulo, largura] : colunas)
        g->addColumn(QString::fromLatin1(campo), S(titulo), largura);
    g->setReadOnly(true);
    g->setColumnSearch(true);
    return g;
}

QString dinheiro(const Currency &v)
{
    return v.toBrazilian(2);
}

} // namespace

// A null conexao is accepted: the screen is still built, but the datasets get no connection and
// the opening lists are not loaded. Widgets and datasets receive a Qt parent, which deletes them
// with the dialog.
TFR_SIOPE::TFR_SIOPE(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_SIOPE"));
    setWindowTitle(S("TOLV-Informações Educação SIOPE"));
    resize(1300, 720);
    const int ano = QDate::currentDate().year();

    // The months: the one to send and the payroll month the amounts come from. The years
    // go up to the next one (a year past the fields' end would be unreachable).
    CBMesEnv = new QComboBox(this);
    CBMesEnv->setObjectName(S("CBMesEnv"));
    CBMesEnv->addItems(MesesEnvio);
    // No month is preselected, so the user has to choose one and m_mesEnv stays empty until then;
    // the handlers test for that.
    CBMesEnv->setCurrentIndex(-1);
    CBMesPro = new QComboBox(this);
    CBMesPro->setObjectName(S("CBMesPro"));
    CBMesPro->addItems(MesesProc);
    CBMesPro->setCurrentIndex(-1);
    SEAnoEnv = new QSpinBox(this);
    SEAnoEnv->setObjectName(S("SEAnoEnv"));
    SEAnoPro = new QSpinBox(this);
    SEAnoPro->setObjectName(S("SEAnoPro"));
    for (QSpinBox *s : {SEAnoEnv, SEAnoPro}) {
        // The range must come before the value: a QSpinBox starts with 0 to 99 and would clamp a
        // year such as 2024 to 99.
        s->setRange(1997, ano + 1);
        s->setValue(ano);
    }
    BTExecutar = botao(this, "BTExecutar", "Executar");
    BTGerar = botao(this, "BTGerar", "Gerar Arquivo");
    BTDesmarcar = botao(this, "BTDesmarcar", "Desmarcar Tudo");
    BTFechar = botao(this, "BTFechar", "Fechar");
    auto *topo = new QHBoxLayout;
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Mês a Enviar", CBMesEnv}, {"Ano Enviar", SEAnoEnv}, {"Mês Proc", CBMesPro}, {"Ano", SEAnoPro}}) {
        topo->addWidget(new QLabel(S(rotulo), this));
        topo->addWidget(w);
    }
    topo->addStretch();
    for (QPushButton *b : {BTExecutar, BTGerar, BTDesmarcar, BTFechar})
        topo->addWidget(b);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    auto *arquivo = new QWidget(PageControl1);
    PageControl2 = new QTabWidget(arquivo);
    PageControl2->setObjectName(S("PageControl2"));

    // "Bases": the covers of the month to send.
    auto *bases = new QWidget(PageControl2);
    Capa_CDS = new ClientDataSet(S("Capa_CDS"), this);
    if (m_conexao)
        Capa_CDS->setConnection(m_conexao);
    // wemp and wmes are filled in by BTExecutarClick just before opening, so the dataset only
    // holds covers of the session's company and the month to send.
    Capa_CDS->setCommandText(S("SELECT * FROM SIOPE_CAPA WHERE EMPRESA = :wemp AND MESANO = :wmes ORDER BY CODIGO"));
    Capa_CDS->setUpdateTable(S("SIOPE_CAPA"));
    Capa_CDS->setKeyFields(S("CODIGO"));
    // Runs when a cover is inserted and reads m_mesEnv at that moment, not at construction. A new
    // cover starts unreleased, with STATUS 0, and with RECURSO 001; capaSalvar later overwrites
    // the month and RECURSO from the controls.
    Capa_CDS->onNewRecord = [this](ClientDataSet &c) {
        c.fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        c.fieldByName(S("MESANO")).setAsString(m_mesEnv);
        c.fieldByName(S("STATUS")).setAsString(S("0"));
        c.fieldByName(S("RECURSO")).setAsString(S("001"));
    };
    Capa_CDS->addCalculatedField(S("SITUACAO"), FieldType::String, 10);
    Capa_CDS->addCalculatedField(S("RECUR"), FieldType::String, 12);
    // Only "1" counts as released and only "002" as FUNDEB 60%. Other values, an empty one
    // included, fall to "A Liberar" and "FUNDEB 40%". The trim makes the comparison hold for
    // blank-padded columns.
    Capa_CDS->onCalcFields = [](ClientDataSet &c) {
        c.fieldByName(S("SITUACAO"))
            .setAsString(c.fieldByName(S("STATUS")).asString().trimmed() == QLatin1String("1") ? S("Liberado")
                                                                                                 : S("A Liberar"));
        c.fieldByName(S("RECUR"))
            .setAsString(c.fieldByName(S("RECURSO")).asString().trimmed() == QLatin1String("002") ? S("FUNDEB 60%")
                                                                                                    : S("FUNDEB 40%"));
    };
    DS_Capa = new DataSource(Capa_CDS, this);
    DBGridCapa = grade(DS_Capa, bases, "DBGridCapa",
                       {{"RECUR", "Recur", 90}, {"ORDEM", "Ordem", 70}, {"MESPRO", "Mês", 60}, {"BRUTO", "Bruto", 95},
                        {"DESCTO", "Descto", 95}, {"LIQUIDO", "Líquido", 95}, {"SITUACAO", "Situação", 75}});
    // This combo is not bound to the dataset. mostraCapa and the edit hook load it from RECURSO,
    // and capaSalvar writes it back, with index 0 for 001 and 1 for 002.
    CBRecurso = new QComboBox(bases);
    CBRecurso->setObjectName(S("CBRecurso"));
    CBRecurso->addItems({S("FUNDEB 40%"), S("FUNDEB 60%")});
    auto *campos = new QFormLayout;
    campos->addRow(S("Resurso"), CBRecurso);
    for (auto [campo, rotulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ORDEM", "Ordem"}, {"BRUTO", "Bruto"}, {"DESCTO", "Desconto"}}) {
        auto *e = new DBEdit(DS_Capa, QString::fromLatin1(campo), bases);
        e->setObjectName(S("EdCapa") + QString::fromLatin1(campo));
        campos->addRow(S(rotulo), e);
    }
    BarraCapa = new MaintenanceBar(DS_Capa, bases);
    BarraCapa->BTNovo->setText(S("Incluir"));
    LBSelecionado = new QLabel(bases);
    LBSelecionado->setObjectName(S("LBSelecionado"));
    auto *lb = new QVBoxLayout(bases);
    // Id 1, "Ordem ", ties the rows below to the current cover; aplicaFiltroLinhas and mostraCapa
    // both test for it.
    RGFiltroServ = grupo(bases, S("Filtro Servidores"), {S("Todos"), S("Ordem ")}, lb, 0);
    // The ids index the filtros list in aplicaFiltroBases, so the two must keep the same order.
    RGFiltroBases = grupo(bases, S("Filtro Bases"), {S("Todos"), S("FUNDEB 40% "), S("FUNDEB 60%"), S("A Liberar")},
                          lb, 0);
    auto *meio = new QHBoxLayout;
    meio->addWidget(DBGridCapa, 1);
    meio->addLayout(campos);
    lb->addLayout(meio, 1);
    lb->addWidget(BarraCapa);
    lb->addWidget(LBSelecionado);
    PageControl2->addTab(bases, S("Bases"));

    // "Zuzaz / Remesas": the released payroll of the processing month.
    auto *fonte = new QWidget(PageControl2);
    // An in-memory table with no connection, filled by abreFontes. INDICE is not shown in the
    // grid: it holds the row's position in m_fontes, which keeps the full record behind each
    // displayed line.
    Fonte_CDS = new ClientDataSet(S("Fonte_CDS"), this);
    for (auto [campo, tipo, tam] : std::initializer_list<std::tuple<const char *, FieldType, int>>{
             {"INDICE", FieldType::Integer, 0}, {"MATFUN", FieldType::Integer, 0}, {"NOME", FieldType::String, 50},
             {"LOTE", FieldType::Integer, 0}, {"REMERSSA", FieldType::String, 15}, {"BRUTO", FieldType::Currency, 0},
             {"DESCTO", FieldType::Currency, 0}, {"LIQUIDO", FieldType::Currency, 0},
             {"SBRUTO", FieldType::Currency, 0}, {"SDESC", FieldType::Currency, 0},
             {"SLIQ", FieldType::Currency, 0}, {"NOMESETOR", FieldType::String, 50}})
        Fonte_CDS->addFieldDef(QString::fromLatin1(campo), tipo, tam);
    Fonte_CDS->createDataSet();
    DS_Fonte = new DataSource(Fonte_CDS, this);
    DBGridFonte = grade(DS_Fonte, fonte, "DBGridFonte",
                        {{"MATFUN", "Código", 60}, {"NOME", "Nome", 260}, {"LOTE", "Lote", 50},
                         {"REMERSSA", "Remessa", 90}, {"BRUTO", "Bruto", 90}, {"DESCTO", "Descto", 90},
                         {"LIQUIDO", "Liquido", 90}, {"SBRUTO", "Bruto SIOPE", 95}, {"SDESC", "Descto SIOPE", 95},
                         {"SLIQ", "Líquido SIOPE", 95}});
    LBSiope = new QLabel(fonte);
    LBSiope->setObjectName(S("LBSiope"));
    BTSomar = botao(fonte, "BTSomar", "Somar");
    BTLancar = botao(fonte, "BTLancar", "Lançar");
    BTDesativa = botao(fonte, "BTDesativa", "Desativa Filtro");
    // Holds at most one row, the totals written by BTSomarClick.
    Resumo_CDS = new ClientDataSet(S("Resumo_CDS"), this);
    Resumo_CDS->addFieldDef(S("WQTD"), FieldType::Integer);
    Resumo_CDS->addFieldDef(S("LOTE"), FieldType::Integer);
    Resumo_CDS->addFieldDef(S("REMERSSA"), FieldType::String, 15);
    Resumo_CDS->addFieldDef(S("WBRUTO"), FieldType::Currency);
    Resumo_CDS->addFieldDef(S("WDESC"), FieldType::Currency);
    Resumo_CDS->addFieldDef(S("WLIQ"), FieldType::Currency);
    Resumo_CDS->createDataSet();
    DS_Resumo = new DataSource(Resumo_CDS, this);
    DBGridResumo = grade(DS_Resumo, fonte, "DBGridResumo",
                         {{"WQTD", "Qtd", 50}, {"LOTE", "Lote", 50}, {"REMERSSA", "Remessa", 90},
                          {"WBRUTO", "Bruto", 95}, {"WDESC", "Desconto", 95}, {"WLIQ", "Liquido", 95}});
    DBGridResumo->setColumnSearch(false);
    DBGridResumo->setMaximumHeight(70);
    auto *lf = new QVBoxLayout(fonte);
    RGSomar = grupo(fonte, S("Somar Pela Zuzaz "), {S("Normal"), S("Complementar")}, lf, 0);
    lf->addWidget(DBGridFonte, 1);
    auto *bf = new QHBoxLayout;
    bf->addWidget(LBSiope, 1);
    for (QPushButton *b : {BTSomar, BTLancar, BTDesativa})
        bf->addWidget(b);
    lf->addLayout(bf);
    lf->addWidget(DBGridResumo);
    PageControl2->addTab(fonte, S("Zuzaz / Remesas"));

    // "Cadastro": the professional's classification.
    auto *cadastro = new QWidget(PageControl2);
    auto *lc = new QVBoxLayout(cadastro);
    LBServidor = new QLabel(cadastro);
    LBServidor->setObjectName(S("LBServidor"));
    lc->addWidget(LBServidor);
    // Nothing is checked at first. The ids 0 and 1 stand for the stored values 1 and 2, and
    // mostraCadastro and BTSalvaCadClick convert between them.
    RGTipo = grupo(cadastro, S("Tipo"), {S("Profissionais do magistério"), S("Outros Prof. da Educação")}, lc);
    CBCategoria = new QComboBox(cadastro);
    CBCategoria->setObjectName(S("CBCategoria"));
    CBLocal = new QComboBox(cadastro);
    CBLocal->setObjectName(S("CBLocal"));
    auto *fc = new QFormLayout;
    fc->addRow(S("Categoria"), CBCategoria);
    fc->addRow(S("Local"), CBLocal);
    lc->addLayout(fc);
    BTAltCad = botao(cadastro, "BTAltCad", "Alterar");
    BTSalvaCad = botao(cadastro, "BTSalvaCad", "Salvar");
    BTCanCad = botao(cadastro, "BTCanCad", "Cancelar");
    auto *bc = new QHBoxLayout;
    bc->addStretch();
    for (QPushButton *b : {BTAltCad, BTSalvaCad, BTCanCad})
        bc->addWidget(b);
    lc->addStretch();
    lc->addLayout(bc);
    PageControl2->addTab(cadastro, S("Cadastro"));

    // The rows of the month to send, under the pages.
    Siope_CDS = new ClientDataSet(S("Siope_CDS"), this);
    if (m_conexao)
        Siope_CDS->setConnection(m_conexao);
    // The inner join drops a row whose employee is not found in the same company, while the left
    // join keeps a row whose sector is missing, with an empty NOMESETOR. C08 and C09 come from the
    // employee's record, whereas S.* brings the columns stored with the row.
    Siope_CDS->setCommandText(
        S("SELECT S.*, F.NOME, F.CPF, F.JORNADA / 4 AS C08, F.SIOPE_CAT AS C09, T.NOMESETOR, T.CLASSE "
          "FROM SIOPE S JOIN FUNCIONARIOS F ON F.CODIGO = S.MATFUN AND F.EMP = S.EMPRESA "
          "LEFT JOIN SETORES T ON T.CODIGO = S.CODSET AND T.EMPRESA = S.EMPRESA "
          "WHERE S.EMPRESA = :wemp AND S.MESENV = :wmes ORDER BY F.NOME, S.CODIGO"));
    Siope_CDS->setKeyFields(S("CODIGO"));
    Siope_CDS->addCalculatedField(S("SITUACAO"), FieldType::String, 10);
    Siope_CDS->onCalcFields = [](ClientDataSet &c) {
        c.fieldByName(S("SITUACAO")).setAsString(SituacaoSIOPE(c.fieldByName(S("STATUS")).asString()));
    };
    DS_Siope = new DataSource(Siope_CDS, this);
    DBGridSiope = grade(DS_Siope, arquivo, "DBGridSiope",
                        {{"MATFUN", "Código", 55}, {"ORDEM", "Ordem", 60}, {"NOME", "Nome", 230},
                         {"CODSET", "Setor", 60}, {"MESPRO", "Mês Proc", 60}, {"MESENV", "Mês Env", 60},
                         {"C07", "Local", 170}, {"C12", "Categoria", 150}, {"BRUTO", "Bruto", 85},
                         {"DESCTO", "Descto", 85}, {"LIQUIDO", "Líquido", 85}, {"C15", "Bruto Folha", 85},
                         {"SIOPE_LOC", "Loc", 40}, {"SITUACAO", "Situação", 75}});
    Itens_CDS = new ClientDataSet(S("Itens_CDS"), this);
    Itens_CDS->addFieldDef(S("CODRDE"), FieldType::String, 3);
    Itens_CDS->addFieldDef(S("TIPORDE"), FieldType::Integer);
    Itens_CDS->addFieldDef(S("DESCRICAO"), FieldType::String, 40);
    Itens_CDS->addFieldDef(S("QUANT"), FieldType::Currency);
    Itens_CDS->addFieldDef(S("VALOR"), FieldType::Currency);
    Itens_CDS->createDataSet();
    DS_Itens = new DataSource(Itens_CDS, this);
    PageControl3 = new QTabWidget(arquivo);
    PageControl3->setObjectName(S("PageControl3"));
    auto *resumido = new QWidget(PageControl3);
    auto *lr = new QVBoxLayout(resumido);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(DBGridSiope, 1);
    PageControl3->addTab(resumido, S("Resumido"));
    PageControl3->addTab(grade(DS_Itens, PageControl3, "DBGridItens",
                               {{"CODRDE", "Código", 60}, {"TIPORDE", "Tipo", 45}, {"DESCRICAO", "Descrição", 260},
                                {"QUANT", "Quant", 70}, {"VALOR", "Valor", 90}}),
                         S("Detalhado"));
    // Four digits, the same width that aplicaFiltroLinhas gives the count.
    LBQtd = new QLabel(S("0000"), arquivo);
    LBQtd->setObjectName(S("LBQtd"));
    BTExcluir = botao(arquivo, "BTExcluir", "Excluir");
    BTMarcar = botao(arquivo, "BTMarcar", "Marcar");
    BTChecar = botao(arquivo, "BTChecar", "Checar");
    BTImprimir = botao(arquivo, "BTImprimir", "Imprimir");
    auto *menu = new QMenu(BTImprimir);
    connect(menu->addAction(S("01 - Por Ordem")), &QAction::triggered, this, [this] { guarded([this] { imprime(1); }); });
    connect(menu->addAction(S("02 - Por Recurso")), &QAction::triggered, this, [this] { guarded([this] { imprime(2); }); });
    menu->addAction(S("03 - Resumo"));
    BTImprimir->setMenu(menu);
    auto *la = new QVBoxLayout(arquivo);
    la->addWidget(PageControl2, 3);
    auto *barraLinhas = new QHBoxLayout;
    RGMarcar = grupo(arquivo, S("Marcar como"), Situacoes, barraLinhas);
    RGFiltro = grupo(arquivo, S("Filtro"), Situacoes + QStringList{S("Todos")}, barraLinhas, 4);
    barraLinhas->addWidget(LBQtd);
    for (QPushButton *b : {BTExcluir, BTMarcar, BTChecar, BTImprimir})
        barraLinhas->addWidget(b);
    la->addLayout(barraLinhas);
    la->addWidget(PageControl3, 2);
    PageControl1->addTab(arquivo, S("Arquivo CSV"));

    // "Locais" and "Funções".
    const auto lista = [this](const char *nome, const QString &sql) {
        // The datasets made here stay closed; their parameters are set and they are opened
        // together at the end of the constructor.
        auto *c = new ClientDataSet(S(nome), this);
        if (m_conexao)
            c->setConnection(m_conexao);
        c->setCommandText(sql);
        return c;
    };
    // COALESCE keeps sectors whose CLASSE is null: in SQL a null compared with <> is unknown, and
    // the row would be left out.
    Setores_CDS = lista("Setores_CDS", S("SELECT CODIGO, NOMESETOR, CLASSE FROM SETORES WHERE COALESCE(CLASSE, '') <> 'N' "
                                         "AND EMPRESA = :wemp ORDER BY CODIGO"));
    Locais_CDS = lista("Locais_CDS", S("SELECT CODIGO, COD_SIOPE, DESCRICAO FROM SIOPE_LOCAIS "
                                       "WHERE DESCRICAO LIKE :wtexto ORDER BY DESCRICAO"));
    // The salary table condition sits in the ON clause on purpose. In the WHERE it would discard
    // employees whose function has no match in that table; here they are still counted, with an
    // empty NOMECARGO.
    Cargos_CDS = lista("Cargos_CDS", S("SELECT COUNT(*) AS WQTD, F.FUNCAO, C.NOMECARGO, F.SETOR FROM FUNCIONARIOS F "
                                       "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP "
                                       "AND C.TABELA = :wtab WHERE F.EMP = :wemp AND F.CODAFT = 0 "
                                       "GROUP BY F.FUNCAO, C.NOMECARGO, F.SETOR ORDER BY F.SETOR, F.FUNCAO"));
    Cat_CDS = lista("Cat_CDS", S("SELECT CODIGO, ID_CAT, DESCRICAO FROM SIOPE_CAT ORDER BY DESCRICAO"));
    auto *locais = new QWidget(PageControl1);
    EdPesquisaLocal = new QLineEdit(locais);
    EdPesquisaLocal->setObjectName(S("EdPesquisaLocal"));
    auto *ll = new QGridLayout(locais);
    ll->addWidget(grade(new DataSource(Setores_CDS, this), locais, "DBGridSetores",
                        {{"CODIGO", "Código", 70}, {"NOMESETOR", "Setor", 300}, {"CLASSE", "Classe", 50}}),
                  0, 0, 2, 1);
    ll->addWidget(EdPesquisaLocal, 0, 1);
    ll->addWidget(grade(new DataSource(Locais_CDS, this), locais, "DBGridLocais",
                        {{"CODIGO", "Código", 60}, {"COD_SIOPE", "Cód. SIOPE", 90}, {"DESCRICAO", "Descrição", 340}}),
                  1, 1);
    PageControl1->addTab(locais, S("Locais"));
    auto *funcoes = new QWidget(PageControl1);
    auto *lfu = new QHBoxLayout(funcoes);
    lfu->addWidget(grade(new DataSource(Cargos_CDS, this), funcoes, "DBGridCargos",
                         {{"WQTD", "Qtd", 45}, {"FUNCAO", "Função", 60}, {"NOMECARGO", "Cargo", 260},
                          {"SETOR", "Setor", 70}}));
    lfu->addWidget(grade(new DataSource(Cat_CDS, this), funcoes, "DBGridCat",
                         {{"CODIGO", "Código", 60}, {"ID_CAT", "Cod Cat", 70}, {"DESCRICAO", "Descrição", 320}}));
    PageControl1->addTab(funcoes, S("Funções"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(PageControl1, 1);

    // What the handlers do.
    const auto liga = [this](QPushButton *b, void (TFR_SIOPE::*f)()) {
        // Clicks run the member function inside guarded, because an exception must not leave a Qt
        // slot and several handlers report refusal by throwing.
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BTExecutar, &TFR_SIOPE::BTExecutarClick);
    liga(BTGerar, &TFR_SIOPE::BTGerarClick);
    liga(BTDesmarcar, &TFR_SIOPE::BTDesmarcarClick);
    liga(BTSomar, &TFR_SIOPE::BTSomarClick);
    liga(BTLancar, &TFR_SIOPE::BTLancarClick);
    liga(BTMarcar, &TFR_SIOPE::BTMarcarClick);
    liga(BTChecar, &TFR_SIOPE::BTChecarClick);
    liga(BTExcluir, &TFR_SIOPE::BTExcluirClick);
    liga(BTSalvaCad, &TFR_SIOPE::BTSalvaCadClick);
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::close);
    // Shows the whole month again after Somar narrowed the grid, which also widens what Lançar
    // would take.
    connect(BTDesativa, &QPushButton::clicked, this, [this] { guarded([this] { Fonte_CDS->setFiltered(false); }); });
    // Only unlocks the inputs. BTSalvaCadClick later reads the enabled state of CBCategoria as the
    // sign that an edit is under way.
    connect(BTAltCad, &QPushButton::clicked, this, [this] {
        for (QWidget *w : {static_cast<QWidget *>(CBCategoria), static_cast<QWidget *>(CBLocal)})
            w->setEnabled(true);
        for (QAbstractButton *b : RGTipo->buttons())
            b->setEnabled(true);
    });
    // Reloading from the current row discards the pending choices and locks the inputs again.
    connect(BTCanCad, &QPushButton::clicked, this, [this] { guarded([this] { mostraCadastro(); }); });
    connect(DBGridFonte, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridFonteDblClick(); }); });
    connect(DBGridSiope, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridSiopeDblClick(); }); });
    // The key is two digits of month and four of year: March, at index 2, with 2024 gives
    // "032024". activated fires only for a choice by the user, not for setCurrentIndex in code.
    connect(CBMesEnv, &QComboBox::activated, this, [this](int i) {
        m_mesEnv = StrZero(i + 1, 2) + StrZero(SEAnoEnv->value(), 4);
    });
    // Without the check, a combo with nothing chosen would yield month "00". December of 2023
    // gives "122023", and "13º I" of that year gives "142023".
    const auto mesProc = [this] {
        if (CBMesPro->currentIndex() >= 0)
            m_mesPro = StrZero(CBMesPro->currentIndex() + 1, 2) + StrZero(SEAnoPro->value(), 4);
    };
    connect(CBMesPro, &QComboBox::activated, this, mesProc);
    connect(SEAnoPro, &QSpinBox::editingFinished, this, mesProc);
    connect(SEAnoEnv, &QSpinBox::editingFinished, this, mesProc);
    // Both groups feed one filter expression, so each click rebuilds it whole. idClicked does not
    // fire for setChecked, so code that checks a button has to apply the filter itself.
    connect(RGFiltroServ, &QButtonGroup::idClicked, this, [this] { guarded([this] { aplicaFiltroLinhas(); }); });
    connect(RGFiltro, &QButtonGroup::idClicked, this, [this] { guarded([this] { aplicaFiltroLinhas(); }); });
    connect(RGFiltroBases, &QButtonGroup::idClicked, this, [this] { guarded([this] { aplicaFiltroBases(); }); });
    // Moving to another cover can set off more than the label: mostraCapa may refilter the rows
    // and reload the payroll month.
    connect(Capa_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { mostraCapa(); }); });
    connect(Fonte_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { mostraFonte(); }); });
    // Each move in the rows refreshes the item list, which queries the database, and the
    // classification page, which drops an unsaved edit.
    connect(Siope_CDS, &ClientDataSet::afterScrolled, this, [this] {
        guarded([this] {
            mostraDetalhado();
            mostraCadastro();
        });
    });
    // The query matches the text anywhere in DESCRICAO, and an empty box becomes "%%", which lists
    // each place that has a description. CBLocal was filled once at opening, so a search does not
    // narrow it.
    connect(EdPesquisaLocal, &QLineEdit::returnPressed, this, [this] {
        guarded([this] {
            Locais_CDS->close();
            Locais_CDS->paramByName(S("wtexto")).setAsString(S("%") + EdPesquisaLocal->text().trimmed() + S("%"));
            Locais_CDS->open();
        });
    });

    CadastroPadrao &capa = BarraCapa->cadastro();
    // A cover needs a month to belong to and an open dataset to be inserted in, so Novo is refused
    // before Executar has been run.
    capa.setBefore(CadastroPadrao::Novo, [this] {
        if (m_mesEnv.isEmpty()) {
            ShowMessage(S("Marque um mês"));
            return false;
        }
        return Capa_CDS->active();
    });
    capa.setAfter(CadastroPadrao::Novo, [this] { CBMesPro->setFocus(); });
    // Being outside the data binding, the combo has to be enabled along with the bound edits.
    capa.enableWhileEditing(CBRecurso);
    // A released cover is locked against editing; capaExcluir applies the same rule to deletion.
    capa.setBefore(CadastroPadrao::Alterar, [this] {
        if (Capa_CDS->fieldByName(S("STATUS")).asString().trimmed() == QLatin1String("1")) {
            ShowMessage(S("Lançamento já foi liberado"));
            return false;
        }
        return true;
    });
    // The comparison gives false or true, used as index 0 or 1, which is the same order as the
    // combo's captions.
    capa.setAfter(CadastroPadrao::Alterar, [this] {
        CBRecurso->setCurrentIndex(Capa_CDS->fieldByName(S("RECURSO")).asString().trimmed() == QLatin1String("002"));
    });
    // These two replace the bar's own save and delete. They throw Abort to stop the operation,
    // including after the user declines a confirmation.
    capa.setAction(CadastroPadrao::Salvar, [this] { capaSalvar(); });
    capa.setAction(CadastroPadrao::Excluir, [this] { capaExcluir(); });

    // Opening: the lists, and nothing of the company selected for printing.
    if (m_conexao) {
        // Opening the screen already writes: the IMPRIM marks of the session's company are reset
        // in both tables, with 1 for sectors and 'N' for employees. The lists load after that.
        guarded([this] {
            const int empresa = sessao().CodEmpresa;
            m_conexao->execute(S("UPDATE SETORES SET IMPRIM = 1 WHERE EMPRESA = ?"), {empresa});
            m_conexao->execute(S("UPDATE FUNCIONARIOS SET IMPRIM = 'N' WHERE EMP = ?"), {empresa});
            Setores_CDS->paramByName(S("wemp")).setAsInteger(empresa);
            Locais_CDS->paramByName(S("wtexto")).setAsString(S("%"));
            Cargos_CDS->paramByName(S("wemp")).setAsInteger(empresa);
            Cargos_CDS->paramByName(S("wtab")).setAsInteger(sessao().NumTabSalarios);
            for (ClientDataSet *c : {Setores_CDS, Locais_CDS, Cargos_CDS, Cat_CDS})
                c->open();
            // Each item carries the record's CODIGO as its data. mostraCadastro finds the item by
            // that code and BTSalvaCadClick saves it, so the order of the captions does not
            // matter.
            for (Cat_CDS->first(); !Cat_CDS->eof(); Cat_CDS->next())
                CBCategoria->addItem(Cat_CDS->fieldByName(S("DESCRICAO")).asString(),
                                     Cat_CDS->fieldByName(S("CODIGO")).asInteger());
            for (Locais_CDS->first(); !Locais_CDS->eof(); Locais_CDS->next())
                CBLocal->addItem(Locais_CDS->fieldByName(S("DESCRICAO")).asString(),
                                 Locais_CDS->fieldByName(S("CODIGO")).asInteger());
        });
    }
    // Called without a connection too, so the classification inputs start locked while there is no
    // row.
    mostraCadastro();
}

TFR_SIOPE::~TFR_SIOPE() = default;

QString TFR_SIOPE::mesEnv() const
{
    return m_mesEnv;
}

QString TFR_SIOPE::mesPro() const
{
    return m_mesPro;
}

// Reloads the screen for the month to send. The covers open before the rows because the "Ordem "
// filter, applied by abreLinhas, needs the current cover. BTDesmarcarClick calls this as well to
// show its result.
void TFR_SIOPE::BTExecutarClick()
{
    if (m_mesEnv.isEmpty()) {
        ShowMessage(S("Marque um mês"));
        return;
    }
    if (!m_conexao)
        return;
    Capa_CDS->close();
    Capa_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Capa_CDS->paramByName(S("wmes")).setAsString(m_mesEnv);
    Capa_CDS->open();
    abreLinhas();
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    mostraCapa();
}

// Used after each change to the rows, as the parameters and data take effect only on reopening.
// The filter is applied again, but the current row is not restored; a caller that needs it must
// locate it, as BTSalvaCadClick does.
void TFR_SIOPE::abreLinhas()
{
    Siope_CDS->close();
    Siope_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Siope_CDS->paramByName(S("wmes")).setAsString(m_mesEnv);
    Siope_CDS->open();
    aplicaFiltroLinhas();
}

// The rows shown: by situation (or all), and only the current cover's order and share
// with "Ordem ".
void TFR_SIOPE::aplicaFiltroLinhas()
{
    if (!Siope_CDS->active())
        return;
    // Conditions are collected and joined with AND. Situation "Liberado" with cover 15 of FUNDEB
    // 60% gives STATUS = '1' AND ORDEM = '15' AND RECURSO = '002'.
    QStringList partes;
    if (const int s = RGFiltro->checkedId(); s >= 0 && s < 4)
        partes << S("STATUS = '%1'").arg(s);
    // With no cover to compare against, this condition is left out and rows are limited by
    // situation alone.
    if (RGFiltroServ->checkedId() == 1 && Capa_CDS->active() && !Capa_CDS->isEmpty()) {
        // ORDEM is typed by the user, so a quote in it is doubled to stay inside the literal: 7'A
        // becomes '7''A'. The two-argument form of arg replaces both markers in one pass, so a
        // "%2" within the order is left as text.
        const CapaSIOPE c = capaAtual();
        partes << S("ORDEM = '%1' AND RECURSO = '%2'")
                      .arg(QString(c.ordem).replace(QLatin1Char('\''), S("''")), c.recurso);
    }
    Siope_CDS->setFiltered(false);
    if (!partes.isEmpty()) {
        Siope_CDS->setFilter(partes.join(S(" AND ")));
        Siope_CDS->setFiltered(true);
    }
    LBQtd->setText(StrZero(Siope_CDS->recordCount(), 4));
    // Filtering can change the current row or leave none, so the two views that depend on it are
    // refreshed here explicitly.
    mostraDetalhado();
    mostraCadastro();
}

void TFR_SIOPE::aplicaFiltroBases()
{
    if (!Capa_CDS->active())
        return;
    // Indexed by button id. The first entry only keeps the positions aligned, since id 0 just
    // removes the filter.
    static const QStringList filtros = {QString(), S("RECURSO = '001'"), S("RECURSO = '002'"), S("STATUS <> '1'")};
    const int i = RGFiltroBases->checkedId();
    Capa_CDS->setFiltered(false);
    if (i > 0) {
        Capa_CDS->setFilter(filtros[i]);
        Capa_CDS->setFiltered(true);
    }
    mostraCapa();
}

// Takes the current cover as a separate copy, which stays valid when the dataset moves or is
// reopened. When the dataset is closed or empty it returns a default CapaSIOPE, and callers
// recognise that case by codigo being 0. Text is trimmed so that comparisons and displayed values
// carry no padding.
CapaSIOPE TFR_SIOPE::capaAtual() const
{
    CapaSIOPE c;
    if (!Capa_CDS->active() || Capa_CDS->isEmpty())
        return c;
    c.codigo = int(Capa_CDS->fieldByName(S("CODIGO")).asInteger());
    c.mesAno = Capa_CDS->fieldByName(S("MESANO")).asString().trimmed();
    c.ordem = Capa_CDS->fieldByName(S("ORDEM")).asString().trimmed();
    c.recurso = Capa_CDS->fieldByName(S("RECURSO")).asString().trimmed();
    c.mesPro = Capa_CDS->fieldByName(S("MESPRO")).asString().trimmed();
    c.bruto = Capa_CDS->fieldByName(S("BRUTO")).asCurrency();
    c.descto = Capa_CDS->fieldByName(S("DESCTO")).asCurrency();
    c.liquido = Capa_CDS->fieldByName(S("LIQUIDO")).asCurrency();
    c.status = Capa_CDS->fieldByName(S("STATUS")).asString().trimmed();
    return c;
}

// Brings the screen in line with the current cover. Payroll rows are reloaded only when its MESPRO
// differs from m_fontesDoMes, so moving between covers of the same payroll month keeps the loaded
// rows and a filter left by Somar.
void TFR_SIOPE::mostraCapa()
{
    const CapaSIOPE c = capaAtual();
    // During an edit the combo holds the user's choice, not yet in the dataset; reloading it here
    // would lose that choice.
    if (!BarraCapa->cadastro().editing())
        CBRecurso->setCurrentIndex(c.recurso == QLatin1String("002") ? 1 : 0);
    LBSelecionado->setText(c.codigo == 0 ? QString()
                                         : S("Lançamento Selecionado..: ") + c.ordem + S(" Bruto/Descto/Líquido..: ")
                                               + dinheiro(c.bruto) + S(" / ") + dinheiro(c.descto) + S(" / ")
                                               + dinheiro(c.liquido) + S(" Mês..: ") + c.mesPro);
    // Only the "Ordem " filter depends on the cover, so otherwise the rows need no refiltering.
    if (RGFiltroServ->checkedId() == 1)
        aplicaFiltroLinhas();
    // The payroll rows follow the cover's processing month.
    if (c.codigo != 0 && c.mesPro != m_fontesDoMes)
        abreFontes();
}

// Completes the record with what is not bound to an edit: both months, RECURSO and the net amount.
// The throws stop the save before anything is stored.
void TFR_SIOPE::capaSalvar()
{
    if (CBMesPro->currentIndex() < 0) {
        ShowMessage(S("Marque a opção Mês Proc"));
        throw Abort();
    }
    Capa_CDS->fieldByName(S("MESANO")).setAsString(m_mesEnv);
    Capa_CDS->fieldByName(S("MESPRO"))
        .setAsString(StrZero(CBMesPro->currentIndex() + 1, 2) + StrZero(SEAnoPro->value(), 4));
    Capa_CDS->fieldByName(S("RECURSO")).setAsString(CBRecurso->currentIndex() == 1 ? S("002") : S("001"));
    // The net amount is worked out on each save, not typed: BRUTO 1000.00 less DESCTO 110.00
    // stores 890.00.
    Capa_CDS->fieldByName(S("LIQUIDO"))
        .setAsCurrency(Capa_CDS->fieldByName(S("BRUTO")).asCurrency() - Capa_CDS->fieldByName(S("DESCTO")).asCurrency());
    if (!SalvaRegistro(*Capa_CDS))
        throw Abort();
    Capa_CDS->refresh();
}

void TFR_SIOPE::capaExcluir()
{
    const CapaSIOPE c = capaAtual();
    if (c.codigo == 0)
        throw Abort();
    if (c.status == QLatin1String("1")) {
        ShowMessage(S("Lançamento já foi liberado"));
        throw Abort();
    }
    // The second question is asked only after a yes to the first, and a no to either one aborts.
    if (!Confirma(S("Excluir este lançamentos excluir todos servidos do mesmo Continua ?")) || !ConfirmaExclusao())
        throw Abort();
    // An empty text means success; otherwise it is the reason to show, and the cover stays on the
    // screen.
    if (const QString erro = ExcluiCapaSIOPE(*m_conexao, sessao().CodEmpresa, c.codigo); !erro.isEmpty()) {
        ShowMessage(erro);
        throw Abort();
    }
    // The rows of the cover go with it, so both datasets have to be read again.
    Capa_CDS->refresh();
    abreLinhas();
}

// Rebuilds m_fontes and Fonte_CDS together, and they must stay in step because INDICE points from
// one into the other. RGSomar is read here, so the kind of sum is fixed for the rows at the time
// they are loaded.
void TFR_SIOPE::abreFontes()
{
    const CapaSIOPE c = capaAtual();
    m_fontes.clear();
    if (m_conexao && c.codigo != 0)
        m_fontes = FontesSIOPE(*m_conexao, sessao().CodEmpresa, c.mesPro,
                               RGSomar->checkedId() == 1 ? SomaSIOPE::Complementar : SomaSIOPE::Normal);
    // Remembered so that mostraCapa can tell whether a cover needs other payroll rows.
    m_fontesDoMes = c.mesPro;
    // A filter left by Somar would otherwise go on hiding rows of the new load, as its batch and
    // remittance belong to the old one.
    Fonte_CDS->setFiltered(false);
    Fonte_CDS->emptyDataSet();
    for (std::size_t i = 0; i < m_fontes.size(); ++i) {
        const FonteSIOPE &f = m_fontes[i];
        Fonte_CDS->append();
        Fonte_CDS->fieldByName(S("INDICE")).setAsInteger(qint64(i));
        Fonte_CDS->fieldByName(S("MATFUN")).setAsInteger(f.matfun);
        Fonte_CDS->fieldByName(S("NOME")).setAsString(f.nome);
        Fonte_CDS->fieldByName(S("LOTE")).setAsInteger(f.lote);
        Fonte_CDS->fieldByName(S("REMERSSA")).setAsString(f.remessa);
        // Two sets of amounts sit side by side: BRUTO, DESCTO and LIQUIDO show the payroll, while
        // SBRUTO, SDESC and SLIQ show the part for SIOPE. The label and the totals of Somar use
        // only the second set.
        Fonte_CDS->fieldByName(S("BRUTO")).setAsCurrency(f.c15);
        Fonte_CDS->fieldByName(S("DESCTO")).setAsCurrency(f.descto);
        Fonte_CDS->fieldByName(S("LIQUIDO")).setAsCurrency(f.liquido);
        Fonte_CDS->fieldByName(S("SBRUTO")).setAsCurrency(f.siope.bruto);
        Fonte_CDS->fieldByName(S("SDESC")).setAsCurrency(f.siope.descto);
        Fonte_CDS->fieldByName(S("SLIQ")).setAsCurrency(f.siope.liquido());
        Fonte_CDS->fieldByName(S("NOMESETOR")).setAsString(f.nomeSetor);
        Fonte_CDS->post();
    }
    Fonte_CDS->first();
    // Called directly so that the label is cleared as well when the month has no rows.
    mostraFonte();
}

void TFR_SIOPE::mostraFonte()
{
    if (Fonte_CDS->isEmpty()) {
        LBSiope->clear();
        return;
    }
    LBSiope->setText(S("SIOPE Bruto/Descto/Líquido..: ") + dinheiro(Fonte_CDS->fieldByName(S("SBRUTO")).asCurrency())
                     + S(" / ") + dinheiro(Fonte_CDS->fieldByName(S("SDESC")).asCurrency()) + S(" / ")
                     + dinheiro(Fonte_CDS->fieldByName(S("SLIQ")).asCurrency()));
}

// Adds one employee to the current cover, where BTLancarClick adds the rows shown.
void TFR_SIOPE::DBGridFonteDblClick()
{
    const CapaSIOPE c = capaAtual();
    if (c.codigo == 0 || Fonte_CDS->isEmpty())
        return;
    if (!Confirma(S("Confirma Inclusão Deste Serv. Com Ordem..: ") + c.ordem))
        return;
    // The grid shows only some fields, so the full record is fetched through INDICE. at() throws
    // if the index falls outside m_fontes.
    const auto &f = m_fontes.at(std::size_t(Fonte_CDS->fieldByName(S("INDICE")).asInteger()));
    // A false result is taken as the employee already being in the shipment; the rows are reopened
    // only after a real insertion.
    if (!IncluiServidorSIOPE(*m_conexao, sessao().CodEmpresa, c, f)) {
        ShowMessage(S("Serv. Já Consta para envio"));
        return;
    }
    abreLinhas();
}

// "Somar": the current row's batch and remittance, summed.
void TFR_SIOPE::BTSomarClick()
{
    if (Fonte_CDS->isEmpty())
        return;
    // Both values are read before the filter goes on, since filtering may change which row is
    // current.
    const qint64 lote = Fonte_CDS->fieldByName(S("LOTE")).asInteger();
    const QString remessa = Fonte_CDS->fieldByName(S("REMERSSA")).asString();
    Fonte_CDS->setFiltered(false);
    // The values are captured by copy because the predicate is kept by the dataset and used after
    // this function returns. The filter also stays on afterwards, which is what limits a following
    // Lançar to this batch and remittance.
    Fonte_CDS->onFilterRecord = [lote, remessa](ClientDataSet &c) {
        return c.fieldByName(S("LOTE")).asInteger() == lote && c.fieldByName(S("REMERSSA")).asString() == remessa;
    };
    Fonte_CDS->setFilter(QString());
    Fonte_CDS->setFiltered(true);
    Currency bruto, desc;
    int qtd = 0;
    // Two rows with SBRUTO 1500.00 and 2000.00 and SDESC 150.00 and 200.00 give WQTD 2, WBRUTO
    // 3500.00, WDESC 350.00 and WLIQ 3150.00.
    for (Fonte_CDS->first(); !Fonte_CDS->eof(); Fonte_CDS->next()) {
        bruto += Fonte_CDS->fieldByName(S("SBRUTO")).asCurrency();
        desc += Fonte_CDS->fieldByName(S("SDESC")).asCurrency();
        ++qtd;
    }
    Fonte_CDS->first();
    // Emptied first so that pressing Somar again replaces the totals and does not add a second
    // row.
    Resumo_CDS->emptyDataSet();
    Resumo_CDS->append();
    Resumo_CDS->fieldByName(S("WQTD")).setAsInteger(qtd);
    Resumo_CDS->fieldByName(S("LOTE")).setAsInteger(lote);
    Resumo_CDS->fieldByName(S("REMERSSA")).setAsString(remessa);
    Resumo_CDS->fieldByName(S("WBRUTO")).setAsCurrency(bruto);
    Resumo_CDS->fieldByName(S("WDESC")).setAsCurrency(desc);
    Resumo_CDS->fieldByName(S("WLIQ")).setAsCurrency(bruto - desc);
    Resumo_CDS->post();
}

// "Lançar": every payroll row shown goes under the current cover.
void TFR_SIOPE::BTLancarClick()
{
    const CapaSIOPE c = capaAtual();
    if (c.codigo == 0 || Fonte_CDS->isEmpty() || !Confirma(S("Confirma Lote e Remessa")))
        return;
    // The dataset is walked with its filter on, so after Somar this is one batch and remittance;
    // with no filter it is the whole payroll month. The records are gathered first and handed over
    // in a single call.
    std::vector<FonteSIOPE> mostradas;
    for (Fonte_CDS->first(); !Fonte_CDS->eof(); Fonte_CDS->next())
        mostradas.push_back(m_fontes.at(std::size_t(Fonte_CDS->fieldByName(S("INDICE")).asInteger())));
    LancaServidoresSIOPE(*m_conexao, sessao().CodEmpresa, c, mostradas);
    // Removed only after the rows were gathered; earlier, the loop would have taken the whole
    // month.
    Fonte_CDS->setFiltered(false);
    PageControl2->setCurrentIndex(0);
    // Narrows the view to the cover just filled. Checking the button from code does not emit
    // idClicked, so it is abreLinhas that puts the filter into effect.
    RGFiltroServ->button(1)->setChecked(true);
    abreLinhas();
}

void TFR_SIOPE::BTMarcarClick()
{
    const CapaSIOPE c = capaAtual();
    if (c.codigo == 0 || !Confirma(S("Confirma Marcar Ordem ") + c.ordem))
        return;
    // Works on the cover's code and not only on the selected row. The id passed is the position in
    // Situacoes, or -1 while no button is checked. A non-empty result is the reason for refusal,
    // and nothing is reloaded then.
    if (const QString erro = MarcaOrdemSIOPE(*m_conexao, sessao().CodEmpresa, c.codigo, RGMarcar->checkedId());
        !erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    Capa_CDS->refresh();
    abreLinhas();
}

void TFR_SIOPE::BTChecarClick()
{
    if (m_mesEnv.isEmpty() || !m_conexao)
        return;
    // Checks the whole month to send, whatever filter is on the screen; its outcome becomes
    // visible by reopening the rows.
    ChecaSIOPE(*m_conexao, sessao().CodEmpresa, m_mesEnv);
    abreLinhas();
}

// Returns 0 when the rows are closed or none is shown, which the callers take as "nothing
// selected".
int TFR_SIOPE::codigoLinhaAtual() const
{
    return Siope_CDS->active() && !Siope_CDS->isEmpty() ? int(Siope_CDS->fieldByName(S("CODIGO")).asInteger()) : 0;
}

void TFR_SIOPE::BTExcluirClick()
{
    const int codigo = codigoLinhaAtual();
    if (codigo == 0 || !ConfirmaExclusao())
        return;
    // The commit is reached only if the delete did not throw. EMPRESA in the condition keeps the
    // deletion within the session's company, and the cover itself is not touched.
    db::TransactionScope tr(*m_conexao);
    m_conexao->execute(S("DELETE FROM SIOPE WHERE CODIGO = ? AND EMPRESA = ?"), {codigo, sessao().CodEmpresa});
    tr.commit();
    abreLinhas();
}

// Goes by the processing month, unlike the other buttons, which go by the month to send or the
// current cover.
void TFR_SIOPE::BTDesmarcarClick()
{
    if (m_mesPro.isEmpty()) {
        ShowMessage(S("Marque a opção Mês Proc"));
        return;
    }
    if (!Confirma(S("Quer Zerar Lançamentos ?")))
        return;
    ZeraMesSIOPE(*m_conexao, sessao().CodEmpresa, m_mesPro);
    BTExecutarClick();
}

void TFR_SIOPE::BTGerarClick()
{
    if (m_mesEnv.isEmpty()) {
        ShowMessage(S("Marque um mês"));
        return;
    }
    // The lines are read from the database, not from the grid, so a filter on the screen does not
    // shorten the file.
    const auto linhas = LinhasArquivoSIOPE(*m_conexao, sessao().CodEmpresa, m_mesEnv);
    // A single pending line stops the whole file. The view then switches to "Pendência" so the
    // user sees what to correct, and the filter is applied by hand because setChecked emits no
    // idClicked.
    if (!ArquivoSIOPE::pendencias(linhas).empty()) {
        ShowMessage(S("Existe(m) Pendência(s)"));
        RGFiltro->button(0)->setChecked(true);
        aplicaFiltroLinhas();
        return;
    }
    // "032024" splits into position 3 and year 2024; the positions past December, 13 and 14, pass
    // through in the same way.
    const int posicao = m_mesEnv.left(2).toInt();
    const QString proposto = ArquivoSIOPE::nomeArquivo(posicao, m_mesEnv.mid(2).toInt());
    // When escolheArquivo is set it takes the place of the file dialog, so a path can be supplied
    // without user interaction. In both cases an empty path means cancelled and nothing is
    // written.
    const QString caminho =
        escolheArquivo ? escolheArquivo(proposto)
                       : QFileDialog::getSaveFileName(this, S("Arquivo SIOPE"), proposto, S("Arquivos CSV (*.csv)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    // A failure to write comes back as false with the reason in erro.
    if (!ArquivoSIOPE::grava(caminho, posicao, linhas, &erro)) {
        ShowMessage(erro);
        return;
    }
    ShowMessage(S("Arquivo gerado em..: ") + QFileInfo(caminho).absoluteFilePath());
}

// Lists the payroll items behind the current row, looked up by employee and the row's own MESPRO,
// not by the month to send. The list is emptied first, so without a row it stays blank.
void TFR_SIOPE::mostraDetalhado()
{
    Itens_CDS->emptyDataSet();
    const int codigo = codigoLinhaAtual();
    if (codigo == 0 || !m_conexao)
        return;
    for (const auto &i : ItensDetalhadosSIOPE(*m_conexao, sessao().CodEmpresa,
                                              int(Siope_CDS->fieldByName(S("MATFUN")).asInteger()),
                                              Siope_CDS->fieldByName(S("MESPRO")).asString().trimmed())) {
        Itens_CDS->append();
        Itens_CDS->fieldByName(S("CODRDE")).setAsString(i.codigo);
        Itens_CDS->fieldByName(S("TIPORDE")).setAsInteger(i.tipo);
        Itens_CDS->fieldByName(S("DESCRICAO")).setAsString(i.descricao);
        Itens_CDS->fieldByName(S("QUANT")).setAsCurrency(i.quantidade);
        Itens_CDS->fieldByName(S("VALOR")).setAsCurrency(i.valor);
        Itens_CDS->post();
    }
    Itens_CDS->first();
}

// The "Cadastro" page shows the current row's employee, read-only until "Alterar".
void TFR_SIOPE::mostraCadastro()
{
    const bool tem = codigoLinhaAtual() != 0;
    for (QWidget *w : {static_cast<QWidget *>(CBCategoria), static_cast<QWidget *>(CBLocal)})
        w->setEnabled(false);
    for (QAbstractButton *b : RGTipo->buttons())
        b->setEnabled(false);
    // Without a row there is nothing to classify, so editing cannot start.
    BTAltCad->setEnabled(tem);
    if (!tem) {
        LBServidor->clear();
        return;
    }
    LBServidor->setText(Siope_CDS->fieldByName(S("NOME")).asString() + S("  -  Setor: ")
                        + Siope_CDS->fieldByName(S("NOMESETOR")).asString());
    const int tipo = int(Siope_CDS->fieldByName(S("C09")).asInteger());
    // The stored values 1 and 2 select buttons 0 and 1. The check is needed because button()
    // returns null for an id that does not exist.
    if (tipo >= 1 && tipo <= 2)
        RGTipo->button(tipo - 1)->setChecked(true);
    // findData returns -1 for a code missing from the list, which leaves the combo with nothing
    // chosen.
    CBCategoria->setCurrentIndex(CBCategoria->findData(Siope_CDS->fieldByName(S("C11")).asInteger()));
    CBLocal->setCurrentIndex(CBLocal->findData(Siope_CDS->fieldByName(S("SIOPE_LOC")).asInteger()));
}

void TFR_SIOPE::DBGridSiopeDblClick()
{
    if (codigoLinhaAtual() == 0)
        return;
    // Tabs are addressed by the order they were added: 0 is "Bases", 1 "Zuzaz / Remesas" and 2
    // "Cadastro".
    PageControl2->setCurrentIndex(2);
    // Has to come before the click: it locks the inputs and enables BTAltCad, and click() does
    // nothing on a disabled button. The other way round, the page would end up locked.
    mostraCadastro();
    BTAltCad->click();
}

void TFR_SIOPE::BTSalvaCadClick()
{
    const int codigo = codigoLinhaAtual();
    // Disabled inputs mean Alterar was not pressed, so there is no edit to save.
    if (codigo == 0 || !CBCategoria->isEnabled())
        return;
    // Button ids 0 and 1 are stored as 1 and 2, and nothing checked gives -1 + 1 = 0. A combo with
    // no selection has no data, and toInt() turns that into 0 too.
    ClassificaServidorSIOPE(*m_conexao, sessao().CodEmpresa, codigo, RGTipo->checkedId() + 1,
                            CBCategoria->currentData().toInt(), CBLocal->currentData().toInt());
    abreLinhas();
    // Returns to the row just saved, since reopening the dataset lost the position.
    Siope_CDS->locate(S("CODIGO"), {codigo});
}

// qual is 2 for the report by RECURSO; other values give the one by order.
void TFR_SIOPE::imprime(int qual)
{
    if (!Siope_CDS->active())
        return;
    // Keyed by order, so if two covers share one, the later in CODIGO order is kept.
    std::map<QString, CapaSIOPE> capas;
    // capaAtual reads whichever cover the cursor is on, so the dataset itself is moved, and only
    // covers passing the "Filtro Bases" choice are seen. Afterwards the cursor is left on the
    // first cover, not on the one selected before.
    for (Capa_CDS->first(); !Capa_CDS->eof(); Capa_CDS->next()) {
        const CapaSIOPE c = capaAtual();
        capas[c.ordem] = c;
    }
    Capa_CDS->first();
    // The report receives the rows dataset itself, not a copy. The company dataset is optional:
    // null is passed when DMDados does not exist.
    TFR_PrintSIOPE impressao(*Siope_CDS, capas, qual == 2 ? TFR_PrintSIOPE::PorRecurso : TFR_PrintSIOPE::PorOrdem,
                             DMDados ? DMDados->CDS_Empresa : nullptr);
    // Turns "032024" into "03/2024" for the heading, and has to be set before the preview is
    // shown.
    impressao.RLLabel1->setCaption(S("Ref. ao Mês - ") + m_mesEnv.left(2) + S("/") + m_mesEnv.mid(2));
    impressao.RLReport1->preview();
}

} // namespace zuzaz
