#include "Sefip.h"

#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/PesquisaSetor.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "data/Dados.h"
#include "statutory/ListasSEFIP.h"
#include "statutory/SegundoBancoSEFIP.h"
#include "statutory/screens/PrintSEFIP.h"
#include "statutory/screens/SefipConferencia.h"
#include "payroll/FuncCalc.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

const QStringList &meses()
{
    static const QStringList m{S("Janeiro"), S("Fevereiro"), S("Março"),    S("Abril"),
                               S("Maio"),    S("Junho"),     S("Julho"),    S("Agosto"),
                               S("Setembro"), S("Outubro"),  S("Novembro"), S("Dezembro"),
                               S("Décimo Parcela II")};
    return m;
}

bool vazio(const ClientDataSet &cds)
{
    return !cds.active() || cds.isEmpty();
}

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QComboBox *lista(const char *nome, const std::vector<std::pair<QString, QString>> &opcoes, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &o : opcoes)
        c->addItem(o.first, o.second);
    return c;
}

std::optional<QString> escolha(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return c->currentData().toString();
}

// A grid over an in-memory list of the screen.
DBGrid *gradeDe(ClientDataSet *cds, const char *nome, QWidget *pai,
                std::initializer_list<std::tuple<const char *, const char *, int>> colunas)
{
    auto *ds = new DataSource(cds, pai);
    auto *g = new DBGrid(ds, pai);
    g->setObjectName(QString::fromLatin1(nome));
    for (const auto &[campo, titulo, largura] : colunas)
        g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    g->setReadOnly(true);
    return g;
}

} // namespace

TFR_Sefip::TFR_Sefip(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Sefip"));
    setWindowTitle(S("Davrin - SEFIP"));
    resize(1000, 680);

    CBMes = new QComboBox(this);
    CBMes->setObjectName(S("CBMes"));
    CBMes->addItems(meses());
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(1990, QDate::currentDate().year() + 1);
    CBIndFgts = lista("CBIndFgts", OpcoesIndicadorFgtsSEFIP(), this);
    CBIndFgts->setCurrentIndex(-1);
    CBModalidade = lista("CBModalidade", OpcoesModalidadeSEFIP(), this);
    CBIndPrev = lista("CBIndPrev", OpcoesIndicadorPrevidenciaSEFIP(), this);
    CBIndPrev->setCurrentIndex(-1);
    auto simNao = [this](const char *nome, const QString &titulo, QRadioButton *&sim, QRadioButton *&nao, bool padraoSim) {
        auto *g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        sim = new QRadioButton(S("Sim"), g);
        nao = new QRadioButton(S("Não"), g);
        (padraoSim ? sim : nao)->setChecked(true);
        auto *l = new QHBoxLayout(g);
        l->addWidget(sim);
        l->addWidget(nao);
        return g;
    };
    RGAtualizar = simNao("RGAtualizar", S("Atualizar"), RBAtualizarSim, RBAtualizarNao, true);
    RGZerar = simNao("RGZerar", S("Zerar"), RBZerarSim, RBZerarNao, false);
    // The real folder the file goes to, as this machine names it.
    EdPasta = new QLineEdit(paths::localPath(S("C:\\VELMO\\ZUZAZ")), this);
    EdPasta->setObjectName(S("EdPasta"));
    BitBtn1 = botao("BitBtn1", S("Executar"), this);
    BitBtn3 = botao("BitBtn3", S("Gerar"), this);
    BitBtn3->setVisible(false);
    BitBtn5 = botao("BitBtn5", S("Imprimir"), this);
    BitBtn5->setVisible(false);
    BitBtn11 = botao("BitBtn11", S("Salvar Arq"), this);
    BitBtn12 = botao("BitBtn12", S("Manual"), this);
    DTInicio = new QDateEdit(this);
    DTInicio->setObjectName(S("DTInicio"));
    setupDatePicker(DTInicio);
    DTFim = new QDateEdit(this);
    DTFim->setObjectName(S("DTFim"));
    setupDatePicker(DTFim);
    BitBtn2 = botao("BitBtn2", S("&Fechar"), this);
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(S("LbTotal"));

    auto *escolhas = new QGridLayout;
    escolhas->addWidget(new QLabel(S("Mês"), this), 0, 0);
    escolhas->addWidget(CBMes, 0, 1);
    escolhas->addWidget(new QLabel(S("Ano"), this), 0, 2);
    escolhas->addWidget(SpinEdit1, 0, 3);
    escolhas->addWidget(new QLabel(S("Ind. Recolhimento FGTS"), this), 1, 0);
    escolhas->addWidget(CBIndFgts, 1, 1);
    escolhas->addWidget(new QLabel(S("Modalidade"), this), 1, 2);
    escolhas->addWidget(CBModalidade, 1, 3);
    escolhas->addWidget(new QLabel(S("Ind. Recolhimento GPS"), this), 2, 0);
    escolhas->addWidget(CBIndPrev, 2, 1);
    escolhas->addWidget(new QLabel(S("Pasta"), this), 2, 2);
    escolhas->addWidget(EdPasta, 2, 3);
    escolhas->addWidget(new QLabel(S("Período"), this), 3, 0);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(DTInicio);
    periodo->addWidget(new QLabel(S("a"), this));
    periodo->addWidget(DTFim);
    periodo->addStretch(1);
    escolhas->addLayout(periodo, 3, 1);
    auto *botoes = new QGridLayout;
    int b = 0;
    for (QPushButton *bt : {BitBtn1, BitBtn3, BitBtn5, BitBtn11, BitBtn12, BitBtn2}) {
        botoes->addWidget(bt, b % 3, b / 3);
        ++b;
    }
    auto *topo = new QHBoxLayout;
    topo->addLayout(escolhas, 1);
    topo->addWidget(RGAtualizar);
    topo->addWidget(RGZerar);
    topo->addLayout(botoes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) {
        p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(p, titulo);
        return new QVBoxLayout(p);
    };

    // "Funcionários": the rows of the competence for the user's sectors.
    auto *lf = pagina(TabFuncionarios, "TabFuncionarios", S("Funcionários"));
    Sefip_CDS = new ClientDataSet(S("Sefip_CDS"), this);
    if (m_conexao)
        Sefip_CDS->setConnection(m_conexao);
    Sefip_CDS->setCommandText(
        S("SELECT S.* FROM SEFIP S WHERE S.MESANO = :wmes AND S.EMPRESA = :wemp AND (S.CODSET IS NULL OR EXISTS "
          "(SELECT 1 FROM SETUSU U WHERE U.CODIGO = S.CODSET AND U.EMPRESA = S.EMPRESA AND U.CODUSU = :wusu "
          "AND U.IMPRIM = 0)) ORDER BY S.NUMPIS, S.ADMISSAO, S.CODCAT"));
    Sefip_CDS->setUpdateTable(S("SEFIP"));
    Sefip_CDS->setKeyFields(S("ID_SEFIP"));
    Sefip_CDS->persistentField(S("COD_CEI")).onGetText = [this](const Field &f) {
        const qint64 codigo = f.asInteger();
        if (codigo == 0 || !m_conexao)
            return S("Não Part.");
        const auto r = m_conexao->execute(S("SELECT NOME FROM SEFIP_CADCEI WHERE CODIGO = ? AND EMPRESA = ?"),
                                          {codigo, sessao().CodEmpresa});
        return r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed().left(15);
    };
    Sefip_CDS->persistentField(S("CODMOV")).onGetText = [](const Field &f) {
        return MovimentoImpressoSEFIP(f.asString());
    };
    DS_Sefip = new DataSource(Sefip_CDS, this);
    DBGrid1 = new DBGrid(DS_Sefip, TabFuncionarios);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("REC_FGTS"), S("Recolhe"), 60);
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid1->addColumn(S("NUMPIS"), S("PIS"), 95);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 230);
    DBGrid1->addColumn(S("CODCAT"), S("Cat"), 35);
    DBGrid1->addColumn(S("CBOSEFIP"), S("CBO"), 60);
    DBGrid1->addColumn(S("BASFGTS_FOL"), S("B. FGTS Folha"), 95);
    DBGrid1->addColumn(S("BASFGTS_RES"), S("B. FGTS Resc."), 95);
    DBGrid1->addColumn(S("BASINSS_FOL"), S("B. INSS Folha"), 95);
    DBGrid1->addColumn(S("INSS_FOL"), S("INSS"), 80);
    DBGrid1->addColumn(S("CODMOV"), S("Mov"), 40);
    DBGrid1->addColumn(S("DESLIG"), S("Data Mov."), 80);
    DBGrid1->addColumn(S("COD_CEI"), S("Estabelecimento"), 120);
    DBGrid1->setReadOnly(true);
    Resumo = new QLabel(TabFuncionarios);
    Resumo->setObjectName(S("Resumo"));
    RadioGroup4 = new QGroupBox(S("Recolher"), TabFuncionarios);
    RadioGroup4->setObjectName(S("RadioGroup4"));
    BTMarcarTodos = botao("BTMarcarTodos", S("Marcar Todos"), RadioGroup4);
    BTDesmarcarTodos = botao("BTDesmarcarTodos", S("Desmarcar Todos"), RadioGroup4);
    auto *lr = new QHBoxLayout(RadioGroup4);
    lr->addWidget(BTMarcarTodos);
    lr->addWidget(BTDesmarcarTodos);
    GBBasePrev = new QGroupBox(S("Base Prev. Social"), TabFuncionarios);
    GBBasePrev->setObjectName(S("GBBasePrev"));
    EdBasePrev = new DBEdit(DS_Sefip, S("BASINSS_FOL"), GBBasePrev);
    EdBasePrev->setObjectName(S("EdBasePrev"));
    AltINSS = botao("AltINSS", S("Alterar"), GBBasePrev);
    SalINSS = botao("SalINSS", S("Salvar"), GBBasePrev);
    auto *lb = new QHBoxLayout(GBBasePrev);
    lb->addWidget(EdBasePrev);
    lb->addWidget(AltINSS);
    lb->addWidget(SalINSS);
    GBBasePrev->setVisible(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Resumo, 1);
    rodape->addWidget(LbTotal);
    rodape->addWidget(RadioGroup4);
    rodape->addWidget(GBBasePrev);

    // "Informações Cadastrais": the current worker's registry row, with his job's CBO.
    GBCadastro = new QGroupBox(S("Informações Cadastrais"), TabFuncionarios);
    GBCadastro->setObjectName(S("GBCadastro"));
    Func_CDS = new ClientDataSet(S("Func_CDS"), this);
    if (m_conexao)
        Func_CDS->setConnection(m_conexao);
    Func_CDS->setCommandText(
        S("SELECT F.CODIGO, F.EMP, F.PIS, F.ADMISSAO, F.DATAFGTS, F.CODCAT, F.CTPS, F.SERIE, F.DNASCTO, F.FUNCAO, "
          "C.CODCBO, C.NOMECARGO FROM FUNCIONARIOS F LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO "
          "AND C.EMPRESA = F.EMP AND C.TABELA = :wtab WHERE F.CODIGO = :wcod AND F.EMP = :wemp"));
    Func_CDS->setUpdateTable(S("FUNCIONARIOS"));
    Func_CDS->setKeyFields(S("CODIGO;EMP"));
    DS_Func = new DataSource(Func_CDS, this);
    auto *gc = new QGridLayout(GBCadastro);
    int nc = 0;
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"PIS", "PIS"}, {"ADMISSAO", "Admissão"}, {"DATAFGTS", "Opção FGTS"}, {"CODCAT", "Categoria"},
             {"CODCBO", "CBO"}, {"CTPS", "CTPS"}, {"SERIE", "Série"}, {"DNASCTO", "Nascimento"},
             {"FUNCAO", "Função"}}) {
        auto *e = new DBEdit(DS_Func, QString::fromLatin1(campo), GBCadastro);
        e->setObjectName(S("EdCad") + QString::fromLatin1(campo));
        if (QLatin1String(campo) == QLatin1String("CODCBO"))
            e->setReadOnly(true);  // the job's: changed by "Localizar"
        gc->addWidget(new QLabel(QString::fromUtf8(titulo), GBCadastro), nc / 5 * 2, nc % 5);
        gc->addWidget(e, nc / 5 * 2 + 1, nc % 5);
        ++nc;
    }
    BTAltCad = botao("BTAltCad", S("Alterar"), GBCadastro);
    BTSalCad = botao("BTSalCad", S("Salvar"), GBCadastro);
    BTCanCad = botao("BTCanCad", S("Cancelar"), GBCadastro);
    BitBtn8 = botao("BitBtn8", S("Localizar"), GBCadastro);
    BitBtn8->setToolTip(S("Corrigir o CBO da função"));
    auto *bc = new QHBoxLayout;
    for (QPushButton *bt : {BTAltCad, BTSalCad, BTCanCad, BitBtn8})
        bc->addWidget(bt);
    bc->addStretch(1);
    gc->addLayout(bc, 4, 0, 1, 5);
    BTSalCad->setVisible(false);
    BTCanCad->setVisible(false);

    lf->addWidget(DBGrid1, 1);
    lf->addLayout(rodape);
    lf->addWidget(GBCadastro);

    // "Terceiros": the payroll of the competence kept in a second database.
    auto *lt = pagina(TabTerceiros, "TabTerceiros", S("Terceiros"));
    EdBancoTerc = new QLineEdit(TabTerceiros);
    EdBancoTerc->setObjectName(S("EdBancoTerc"));
    EdBancoTerc->setPlaceholderText(S("servidor:pasta\\BANCO.FDB"));
    BitBtn9 = botao("BitBtn9", S("Executar"), TabTerceiros);
    SegFolha_CDS = new ClientDataSet(S("SegFolha_CDS"), this);
    SegFolha_CDS->addFieldDef(S("MATFUN"), FieldType::Integer);
    SegFolha_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    SegFolha_CDS->addFieldDef(S("PIS"), FieldType::String, 15);
    SegFolha_CDS->addFieldDef(S("BASFGTS"), FieldType::Currency);
    SegFolha_CDS->addFieldDef(S("BASEMP"), FieldType::Currency);
    SegFolha_CDS->addFieldDef(S("INSS"), FieldType::Currency);
    SegFolha_CDS->createDataSet();
    DBGridTerceiros = gradeDe(SegFolha_CDS, "DBGridTerceiros", TabTerceiros,
                              {{"MATFUN", "Código", 60}, {"NOME", "Nome", 260}, {"PIS", "PIS", 100},
                               {"BASFGTS", "B. FGTS", 90}, {"BASEMP", "B. INSS", 90}, {"INSS", "INSS", 80}});
    auto *lbt = new QHBoxLayout;
    lbt->addWidget(new QLabel(S("Banco de dados"), TabTerceiros));
    lbt->addWidget(EdBancoTerc, 1);
    lbt->addWidget(BitBtn9);
    lt->addLayout(lbt);
    lt->addWidget(DBGridTerceiros, 1);

    // "Rescisões": the open terminations that stop the build.
    auto *lres = pagina(TabRescisoes, "TabRescisoes", S("Rescisões"));
    Rescisoes_CDS = new ClientDataSet(S("Rescisoes_CDS"), this);
    Rescisoes_CDS->addFieldDef(S("CODIGO"), FieldType::Integer);
    Rescisoes_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    Rescisoes_CDS->addFieldDef(S("SAIDA"), FieldType::Date);
    Rescisoes_CDS->addFieldDef(S("CODAFT"), FieldType::Integer);
    Rescisoes_CDS->createDataSet();
    DBGridRescisoes = gradeDe(Rescisoes_CDS, "DBGridRescisoes", TabRescisoes,
                              {{"CODIGO", "Código", 60}, {"NOME", "Nome", 260}, {"SAIDA", "Saída", 90},
                               {"CODAFT", "Cód. Afast.", 80}});
    lres->addWidget(new QLabel(S("Rescisões do mês ainda não liberadas"), TabRescisoes));
    lres->addWidget(DBGridRescisoes, 1);

    // "Resp Inf.": the responsible party.
    auto *lresp = pagina(TabResp, "TabResp", S("Resp Inf."));
    Respon_CDS = new ClientDataSet(S("Respon_CDS"), this);
    if (m_conexao)
        Respon_CDS->setConnection(m_conexao);
    Respon_CDS->setCommandText(S("SELECT * FROM SEFIP_RESPON ORDER BY CODIGO"));
    Respon_CDS->setUpdateTable(S("SEFIP_RESPON"));
    Respon_CDS->setKeyFields(S("CODIGO"));
    DS_Respon = new DataSource(Respon_CDS, this);
    DBGridResp = gradeDe(Respon_CDS, "DBGridResp", TabResp, {{"CNPJ", "CNPJ", 120}, {"NOME", "Nome", 300}});
    DBGridResp->setDataSource(DS_Respon);
    auto *fr = new QFormLayout;
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CNPJ", "CNPJ"}, {"NOME", "Nome"}, {"CONTATO", "Contato"}, {"ENDERECO", "Endereço"},
             {"BAIRRO", "Bairro"}, {"CEP", "CEP"}, {"CIDADE", "Cidade"}, {"UF", "UF"}, {"FONE", "Fone"},
             {"HOME", "E-mail"}}) {
        auto *e = new DBEdit(DS_Respon, QString::fromLatin1(campo), TabResp);
        e->setObjectName(S("EdResp") + QString::fromLatin1(campo));
        fr->addRow(QString::fromUtf8(titulo), e);
    }
    BarraResp = new MaintenanceBar(DS_Respon, TabResp);
    BarraResp->setObjectName(S("BarraResp"));
    BarraResp->BTNovo->setObjectName(S("NovR"));
    BarraResp->BTAlterar->setObjectName(S("AltR"));
    BarraResp->BTAlterar->setText(S("Altera"));
    BarraResp->BTExcluir->setObjectName(S("ExcR"));
    BarraResp->BTExcluir->setText(S("Exclui"));
    BarraResp->BTSalvar->setObjectName(S("SalR"));
    BarraResp->BTSalvar->setText(S("Salva"));
    BarraResp->BTCancelar->setObjectName(S("CanR"));
    BarraResp->BTCancelar->setText(S("Cancela"));
    lresp->addWidget(DBGridResp, 1);
    lresp->addLayout(fr);
    lresp->addWidget(BarraResp);

    // "CEI_Tomador": the company's establishments and service takers.
    auto *lcei = pagina(TabCEI, "TabCEI", S("CEI_Tomador"));
    CEI_CDS = new ClientDataSet(S("CEI_CDS"), this);
    if (m_conexao)
        CEI_CDS->setConnection(m_conexao);
    CEI_CDS->setCommandText(S("SELECT * FROM SEFIP_CADCEI WHERE EMPRESA = :wemp ORDER BY CODIGO"));
    CEI_CDS->setUpdateTable(S("SEFIP_CADCEI"));
    CEI_CDS->setKeyFields(S("CODIGO"));
    CEI_CDS->onNewRecord = [](ClientDataSet &c) {
        c.fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        c.fieldByName(S("STATUS")).setAsString(S("S"));
    };
    DS_CEI = new DataSource(CEI_CDS, this);
    DBGrid6 = new DBGrid(DS_CEI, TabCEI);
    DBGrid6->setObjectName(S("DBGrid6"));
    DBGrid6->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid6->addColumn(S("TIPO_INSC"), S("Tipo"), 40);
    DBGrid6->addColumn(S("INSCRICAO"), S("Inscrição"), 120);
    DBGrid6->addColumn(S("NOME"), S("Nome"), 260);
    DBGrid6->addColumn(S("SETOR"), S("Setor"), 80);
    DBGrid6->addColumn(S("STATUS"), S("Ativo"), 45);
    DBGrid6->setReadOnly(true);
    auto *fc = new QGridLayout;
    int linha = 0;
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"TIPO_INSC", "Tipo Inscrição"}, {"INSCRICAO", "Inscrição"}, {"NOME", "Nome"},
             {"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"}, {"CEP", "CEP"}, {"CIDADE", "Cidade"}, {"UF", "UF"},
             {"GPS", "Cód. GPS"}, {"FPAS", "FPAS"}, {"CNAE", "CNAE"}, {"SETOR", "Setor"}, {"STATUS", "Ativo (S/N)"}}) {
        auto *e = new DBEdit(DS_CEI, QString::fromLatin1(campo), TabCEI);
        e->setObjectName(S("EdCEI") + QString::fromLatin1(campo));
        fc->addWidget(new QLabel(QString::fromUtf8(titulo), TabCEI), linha / 2, (linha % 2) * 2);
        fc->addWidget(e, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    BarraCEI = new MaintenanceBar(DS_CEI, TabCEI);
    BarraCEI->setObjectName(S("BarraCEI"));
    BarraCEI->BTNovo->setObjectName(S("IncCEI"));
    BarraCEI->BTNovo->setText(S("Incluir"));
    BarraCEI->BTAlterar->setObjectName(S("AltCEI"));
    BarraCEI->BTExcluir->setObjectName(S("ExcCEI"));
    BarraCEI->BTSalvar->setObjectName(S("SalCEI"));
    BarraCEI->BTCancelar->setObjectName(S("CanCEI"));
    BitBtn4 = BarraCEI->addButton(S("BitBtn4"), S("Atribuir por Setor"), MaintenanceBar::Shown::WhileBrowsing);
    BTSet = BarraCEI->addButton(S("BTSet"), S("Setor"), MaintenanceBar::Shown::WhileEditing);
    FuncCEI_CDS = new ClientDataSet(S("FuncCEI_CDS"), this);
    if (m_conexao)
        FuncCEI_CDS->setConnection(m_conexao);
    FuncCEI_CDS->setCommandText(
        S("SELECT S.CODIGO, S.NOME, S.BASINSS_FOL + S.BASINSS_RES AS BASE, S.INSS_FOL + S.INSS_RES AS INSS, "
          "S.ADMISSAO, C.INSCRICAO FROM SEFIP S JOIN SEFIP_CADCEI C ON C.CODIGO = S.COD_CEI AND C.EMPRESA = S.EMPRESA "
          "WHERE S.MESANO = :wmes AND S.EMPRESA = :wemp AND S.COD_CEI = :wcei ORDER BY S.NOME"));
    DBGrid7 = gradeDe(FuncCEI_CDS, "DBGrid7", TabCEI,
                      {{"CODIGO", "Código", 60}, {"NOME", "Nome", 240}, {"BASE", "Base Prev.", 90},
                       {"INSS", "INSS", 80}, {"ADMISSAO", "Admissão", 80}, {"INSCRICAO", "Inscrição", 120}});
    lcei->addWidget(DBGrid6, 1);
    lcei->addLayout(fc);
    lcei->addWidget(BarraCEI);
    lcei->addWidget(DBGrid7, 1);

    // "Não Recolher": payroll workers the file leaves out.
    auto *lnr = pagina(TabNaoRecolher, "TabNaoRecolher", S("Não Recolher"));
    NaoRec_CDS = new ClientDataSet(S("NaoRec_CDS"), this);
    NaoRec_CDS->addFieldDef(S("CODIGO"), FieldType::Integer);
    NaoRec_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    NaoRec_CDS->addFieldDef(S("PIS"), FieldType::String, 15);
    NaoRec_CDS->addFieldDef(S("ADMISSAO"), FieldType::Date);
    NaoRec_CDS->addFieldDef(S("BASE"), FieldType::Currency);
    NaoRec_CDS->addFieldDef(S("INSS"), FieldType::Currency);
    NaoRec_CDS->createDataSet();
    DBGridNaoRec = gradeDe(NaoRec_CDS, "DBGridNaoRec", TabNaoRecolher,
                           {{"CODIGO", "Código", 60}, {"NOME", "Nome", 260}, {"PIS", "PIS", 100},
                            {"ADMISSAO", "Admissão", 80}, {"BASE", "Base Calc", 90}, {"INSS", "INSS Descto", 90}});
    BitBtn16 = botao("BitBtn16", S("Executar"), TabNaoRecolher);
    BitBtn17 = botao("BitBtn17", S("Imprimir"), TabNaoRecolher);
    BitBtn17->setVisible(false);
    auto *bnr = new QHBoxLayout;
    bnr->addWidget(BitBtn16);
    bnr->addWidget(BitBtn17);
    bnr->addStretch(1);
    lnr->addLayout(bnr);
    lnr->addWidget(DBGridNaoRec, 1);

    // "Prestadores": the month's receipts of self-employed providers, read only.
    auto *lp = pagina(TabPrestadores, "TabPrestadores", S("Prestadores"));
    Prestadores_CDS = new ClientDataSet(S("Prestadores_CDS"), this);
    if (m_conexao)
        Prestadores_CDS->setConnection(m_conexao);
    Prestadores_CDS->setCommandText(
        S("SELECT T.NIS, T.CPF, T.NOME, F.VL_BRUTO, F.ISS_VALOR, F.IR_VALOR, F.INSS_VALOR, F.VL_LIQUIDO "
          "FROM TERCEIROS_FIN F JOIN TERCEIROS T ON T.CODIGO = F.ID_TERCEIRO "
          "WHERE F.MESANO = :wmes AND F.EMPRESA = :wemp ORDER BY T.NOME"));
    DBGridPrestadores = gradeDe(Prestadores_CDS, "DBGridPrestadores", TabPrestadores,
                                {{"NIS", "NIS", 100}, {"CPF", "CPF", 100}, {"NOME", "Nome", 240},
                                 {"VL_BRUTO", "Bruto", 90}, {"ISS_VALOR", "ISS", 80}, {"IR_VALOR", "IRRF", 80},
                                 {"INSS_VALOR", "INSS", 80}, {"VL_LIQUIDO", "Líquido", 90}});
    lp->addWidget(DBGridPrestadores, 1);

    // "Falta Doc": workers with missing documents.
    auto *lfd = pagina(TabFaltaDoc, "TabFaltaDoc", S("Falta Doc"));
    FaltaDoc_CDS = new ClientDataSet(S("FaltaDoc_CDS"), this);
    FaltaDoc_CDS->addFieldDef(S("CODIGO"), FieldType::Integer);
    FaltaDoc_CDS->addFieldDef(S("NOME"), FieldType::String, 50);
    FaltaDoc_CDS->addFieldDef(S("DNASCTO"), FieldType::Date);
    FaltaDoc_CDS->addFieldDef(S("PIS"), FieldType::String, 15);
    FaltaDoc_CDS->addFieldDef(S("CTPS"), FieldType::String, 11);
    FaltaDoc_CDS->addFieldDef(S("SERIE"), FieldType::String, 5);
    FaltaDoc_CDS->addFieldDef(S("NOMESEC"), FieldType::String, 50);
    FaltaDoc_CDS->createDataSet();
    DBGridFaltaDoc = gradeDe(FaltaDoc_CDS, "DBGridFaltaDoc", TabFaltaDoc,
                             {{"CODIGO", "Código", 60}, {"NOME", "Nome", 240}, {"DNASCTO", "Dt Nascto", 80},
                              {"PIS", "PIS", 100}, {"CTPS", "CTPS", 80}, {"SERIE", "Série", 60},
                              {"NOMESEC", "Local de Trabalho", 200}});
    BitBtn6 = botao("BitBtn6", S("Imprimir"), TabFaltaDoc);
    lfd->addWidget(BitBtn6, 0, Qt::AlignLeft);
    lfd->addWidget(DBGridFaltaDoc, 1);

    // "Filtro": the user's sector selection.
    auto *lfi = pagina(TabFiltro, "TabFiltro", S("Filtro"));
    SetUsu_CDS = new ClientDataSet(S("SetUsu_CDS"), this);
    if (m_conexao)
        SetUsu_CDS->setConnection(m_conexao);
    SetUsu_CDS->setCommandText(S("SELECT CODIGO, NOMESETOR, IMPRIM FROM SETUSU WHERE CODUSU = :wusu "
                                 "AND EMPRESA = :wemp ORDER BY CODIGO"));
    DBGridSetores = gradeDe(SetUsu_CDS, "DBGridSetores", TabFiltro,
                            {{"IMPRIM", "Marca", 50}, {"CODIGO", "Setor", 90}, {"NOMESETOR", "Nome do Setor", 300}});
    RadioGroup6 = new QComboBox(TabFiltro);
    RadioGroup6->setObjectName(S("RadioGroup6"));
    RadioGroup6->addItems({S("Marcar Todos"), S("Marcar Uma Sec."), S("Marcar Um Setor"), S("Desmar Todos"),
                           S("Desmar Uma Sec."), S("Desmar Um Setor")});
    RadioGroup6->setCurrentIndex(-1);
    RadioGroup6->setPlaceholderText(S("Marcar Desmarcar Setores"));
    lfi->addWidget(RadioGroup6, 0, Qt::AlignLeft);
    lfi->addWidget(DBGridSetores, 1);

    // The checks of the built competence and the guides.
    const FonteCompetenciaSEFIP competencia = [this] { return MesAnoSEFIP(mes(), ano()); };
    TabConferencia = new AbaConferenciaSEFIP(m_conexao, competencia, PageControl1);
    TabConferencia->setObjectName(S("TabConferencia"));
    PageControl1->insertTab(PageControl1->indexOf(TabTerceiros) + 1, TabConferencia, S("Confrência SEFIP"));
    TabComparacao = new AbaComparacaoSEFIP(m_conexao, competencia, PageControl1);
    TabComparacao->setObjectName(S("TabComparacao"));
    PageControl1->insertTab(PageControl1->indexOf(TabNaoRecolher) + 1, TabComparacao, S("Comp com SEFIP"));
    TabGuias = new AbaGuiasSEFIP(m_conexao, competencia, PageControl1);
    TabGuias->setObjectName(S("TabGuias"));
    PageControl1->insertTab(PageControl1->indexOf(TabFaltaDoc) + 1, TabGuias, S("Guias"));
    GBGuia = new GrupoGuiaRecolhimentoSEFIP(m_conexao, competencia, TabFuncionarios);
    lf->insertWidget(lf->indexOf(GBCadastro), GBGuia);
    GBGuia->aposPagamento = [this] {
        if (Sefip_CDS->active())
            abreLinhas();
    };

    for (QWidget *p : {TabRescisoes, TabFiltro})
        setPageVisible(PageControl1, p, false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(PageControl1, 1);

    auto liga = [this](QPushButton *b, void (TFR_Sefip::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn1, &TFR_Sefip::BitBtn1Click);
    liga(BitBtn3, &TFR_Sefip::BitBtn3Click);
    liga(BitBtn11, &TFR_Sefip::BitBtn11Click);
    liga(BitBtn2, &TFR_Sefip::BitBtn2Click);
    liga(AltINSS, &TFR_Sefip::AltINSSClick);
    liga(SalINSS, &TFR_Sefip::SalINSSClick);
    liga(BitBtn16, &TFR_Sefip::BitBtn16Click);
    liga(BitBtn4, &TFR_Sefip::BitBtn4Click);
    liga(BitBtn5, &TFR_Sefip::BitBtn5Click);
    liga(BitBtn17, &TFR_Sefip::BitBtn17Click);
    liga(BitBtn6, &TFR_Sefip::BitBtn6Click);
    liga(BitBtn12, &TFR_Sefip::BitBtn12Click);
    liga(BitBtn8, &TFR_Sefip::BitBtn8Click);
    liga(BTSet, &TFR_Sefip::BTSetClick);
    liga(BitBtn9, &TFR_Sefip::BitBtn9Click);
    liga(BTAltCad, &TFR_Sefip::BTAltCadClick);
    liga(BTSalCad, &TFR_Sefip::BTSalCadClick);
    liga(BTCanCad, &TFR_Sefip::BTCanCadClick);
    connect(Sefip_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { DS_SefipDataChange(); }); });
    connect(CBMes, &QComboBox::currentIndexChanged, this, [this] { atualizaPeriodo(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { atualizaPeriodo(); });
    atualizaPeriodo();
    auto mostraCompetencia = [this] {
        if (!m_shown || !m_conexao)
            return;
        guarded([this] {
            TabComparacao->mostra();
            TabGuias->mostraGuias();
            GBGuia->mostra();
        });
    };
    connect(CBMes, &QComboBox::currentIndexChanged, this, mostraCompetencia);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, mostraCompetencia);
    connect(BTMarcarTodos, &QPushButton::clicked, this, [this] { guarded([this] { MarcaTodos(true); }); });
    connect(BTDesmarcarTodos, &QPushButton::clicked, this, [this] { guarded([this] { MarcaTodos(false); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1, &DBGrid::titleClicked, this, [this](int c) { guarded([this, c] { LocalizaColuna(*DBGrid1, c); }); });
    connect(DBGrid6, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid6DblClick(); }); });
    connect(DBGrid7, &DBGrid::titleClicked, this, [this](int c) { guarded([this, c] { LocalizaColuna(*DBGrid7, c); }); });
    connect(RadioGroup6, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { RadioGroup6Click(i); }); });

    CadastroPadrao &resp = BarraResp->cadastro();
    resp.setTabela(S("SEFIP_RESPON"));
    resp.setAfter(CadastroPadrao::Novo, [this] {
        // A new responsible party starts from the company's data.
        if (!m_conexao)
            return;
        const auto e = m_conexao->execute(S("SELECT BAIRRO, NUMCEP, CIDADE, CNPJ, RESPON, ENDERECO, FONE, "
                                            "EMAIL_RESPONSAVEL, RSOCIAL FROM EMPRESA WHERE CODIGO = ?"),
                                          {sessao().CodEmpresa});
        if (e.rows.empty())
            return;
        const auto &r = e.rows[0];
        auto poe = [this](const char *campo, const QVariant &v, int largura) {
            Respon_CDS->fieldByName(QString::fromLatin1(campo)).setAsString(v.toString().trimmed().left(largura));
        };
        poe("BAIRRO", r[0], 30);
        poe("CEP", SoDigitos(r[1].toString()), 8);
        poe("CIDADE", r[2], 30);
        poe("CNPJ", r[3], 14);
        poe("CNPJ_DESEN", r[3], 14);
        poe("CONTATO", r[4], 60);
        poe("ENDERECO", r[5], 50);
        poe("FONE", SoDigitos(r[6].toString()), 12);
        poe("HOME", r[7], 60);
        poe("NOME", r[8], 70);
        poe("UF", S("BA"), 2);
        findChild<DBEdit *>(S("EdRespCNPJ"))->setFocus();
    });
    resp.setAfter(CadastroPadrao::Salvar, [this] { Respon_CDS->refresh(); });
    CadastroPadrao &cei = BarraCEI->cadastro();
    cei.setTabela(S("SEFIP_CADCEI"));
    cei.setAfter(CadastroPadrao::Novo, [this] { findChild<DBEdit *>(S("EdCEIINSCRICAO"))->setFocus(); });
    cei.setAfter(CadastroPadrao::Salvar, [this] { CEI_CDS->refresh(); });
}

TFR_Sefip::~TFR_Sefip() = default;

void TFR_Sefip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

int TFR_Sefip::mes() const
{
    return CBMes->currentIndex() + 1;
}

int TFR_Sefip::ano() const
{
    return SpinEdit1->value();
}

void TFR_Sefip::FormShow()
{
    const QString mesAno = sessao().MesAno;
    bool okMes = false, okAno = false;
    const int m = mesAno.left(2).toInt(&okMes);
    const int a = mesAno.mid(2, 4).toInt(&okAno);
    if (okMes && m >= 1 && m <= 13)
        CBMes->setCurrentIndex(m - 1);
    if (okAno)
        SpinEdit1->setValue(a);
    if (!m_conexao)
        return;
    const auto pasta = m_conexao->execute(S("SELECT PAR_VLTEXTO FROM PAR_SISTEMA WHERE PAR_ID = 'PASTA_SEFI'"));
    if (!pasta.rows.empty() && !pasta.rows[0][0].toString().trimmed().isEmpty())
        EdPasta->setText(paths::localPath(pasta.rows[0][0].toString().trimmed()));
    Respon_CDS->close();
    Respon_CDS->open();
    CEI_CDS->close();
    CEI_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    CEI_CDS->open();
    // Every sector of the company is selected for the user each time the screen opens.
    m_conexao->execute(S("UPDATE SETUSU SET IMPRIM = 0 WHERE CODUSU = ? AND EMPRESA = ?"),
                       {sessao().CodUsuario, sessao().CodEmpresa});
    SetUsu_CDS->close();
    SetUsu_CDS->paramByName(S("wusu")).setAsInteger(sessao().CodUsuario);
    SetUsu_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    SetUsu_CDS->open();
    TabGuias->abre();
    TabComparacao->mostra();
    GBGuia->mostra();
}

void TFR_Sefip::abreLinhas()
{
    Sefip_CDS->close();
    Sefip_CDS->paramByName(S("wmes")).setAsString(MesAnoSEFIP(mes(), ano()));
    Sefip_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Sefip_CDS->paramByName(S("wusu")).setAsInteger(sessao().CodUsuario);
    Sefip_CDS->open();
    LbTotal->setText(StrZero(Sefip_CDS->recordCount(), 3) + S(" Funcionários"));
}

void TFR_Sefip::atualizaResumo()
{
    if (m_conexao)
        Resumo->setText(ResumoSEFIP(*m_conexao, sessao().CodEmpresa, MesAnoSEFIP(mes(), ano()), m_folhas));
}

void TFR_Sefip::mostraPrestadores()
{
    Prestadores_CDS->close();
    Prestadores_CDS->paramByName(S("wmes")).setAsString(MesAnoSEFIP(mes(), ano()));
    Prestadores_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Prestadores_CDS->open();
}

void TFR_Sefip::BitBtn1Click()
{
    if (!m_conexao)
        return;
    const Sessao &s = sessao();
    ParametrosSEFIP p;
    p.empresa = s.CodEmpresa;
    p.mes = mes();
    p.ano = ano();
    p.tabelaSalarios = s.NumTabSalarios;
    p.zerar = RBZerarSim->isChecked();
    p.atualizar = RBAtualizarSim->isChecked();
    const ConstrucaoSEFIP c = ConstroiSEFIP(*m_conexao, p);
    using R = ConstrucaoSEFIP::Resultado;
    switch (c.resultado) {
    case R::RescisoesAbertas:
        Rescisoes_CDS->emptyDataSet();
        for (const RescisaoAbertaSEFIP &r : c.rescisoesAbertas) {
            Rescisoes_CDS->append();
            Rescisoes_CDS->fieldByName(S("CODIGO")).setAsInteger(r.codigo);
            Rescisoes_CDS->fieldByName(S("NOME")).setAsString(r.nome);
            if (r.saida.isValid())
                Rescisoes_CDS->fieldByName(S("SAIDA")).setAsDate(r.saida);
            Rescisoes_CDS->fieldByName(S("CODAFT")).setAsInteger(r.codaft);
            Rescisoes_CDS->post();
        }
        Rescisoes_CDS->first();
        BitBtn3->setVisible(false);
        showPage(PageControl1, TabRescisoes);
        return;
    case R::Construida:
    case R::Mostrada:
        break;
    default:
        return;
    }
    FaltaDoc_CDS->emptyDataSet();
    setPageVisible(PageControl1, TabRescisoes, false);
    m_folhas = c.folhas;
    abreLinhas();
    setPageVisible(PageControl1, TabFiltro, true);
    BitBtn3->setVisible(true);
    BitBtn5->setVisible(true);
    GBBasePrev->setVisible(mes() == 13);
    mostraPrestadores();
    atualizaResumo();
    // The workers with missing documents the user asked to see: on their page, the rows
    // built beside them.
    if (!c.faltaDocumentos.empty()) {
        mostraFaltaDocumentos(c.faltaDocumentos);
        showPage(PageControl1, TabFaltaDoc);
    } else {
        showPage(PageControl1, c.resultado == R::Mostrada ? TabFiltro : TabFuncionarios);
    }
}

void TFR_Sefip::mostraFaltaDocumentos(const std::vector<DocumentoFaltandoSEFIP> &lista)
{
    FaltaDoc_CDS->emptyDataSet();
    for (const DocumentoFaltandoSEFIP &d : lista) {
        FaltaDoc_CDS->append();
        FaltaDoc_CDS->fieldByName(S("CODIGO")).setAsInteger(d.codigo);
        FaltaDoc_CDS->fieldByName(S("NOME")).setAsString(d.nome);
        if (d.nascimento.isValid())
            FaltaDoc_CDS->fieldByName(S("DNASCTO")).setAsDate(d.nascimento);
        FaltaDoc_CDS->fieldByName(S("PIS")).setAsString(d.pis);
        FaltaDoc_CDS->fieldByName(S("CTPS")).setAsString(d.ctps);
        FaltaDoc_CDS->fieldByName(S("SERIE")).setAsString(d.serie);
        FaltaDoc_CDS->fieldByName(S("NOMESEC")).setAsString(d.local);
        FaltaDoc_CDS->post();
    }
    FaltaDoc_CDS->first();
}

DadosSEFIP TFR_Sefip::dadosArquivo() const
{
    DadosSEFIP d;
    if (m_conexao)
        d = CarregaDadosSEFIP(*m_conexao, sessao().CodEmpresa, sessao().CodUsuario, mes(), ano());
    d.indicadorFgts = escolha(CBIndFgts);
    d.modalidade = escolha(CBModalidade).value_or(S(" "));
    d.indicadorPrevidencia = escolha(CBIndPrev);
    return d;
}

void TFR_Sefip::BitBtn3Click()
{
    GravaArquivoSEFIP(dadosArquivo(), paths::mapPath(EdPasta->text()));
}

void TFR_Sefip::BitBtn11Click()
{
    if (!m_conexao)
        return;
    if (SalvaArquivoSEFIP(*m_conexao, sessao().CodEmpresa, mes(), ano(), paths::mapPath(EdPasta->text()),
                          EdPasta->text().trimmed()) &&
        Sefip_CDS->active())
        Sefip_CDS->refresh();
}

void TFR_Sefip::BitBtn2Click()
{
    for (ClientDataSet *c : {Sefip_CDS, Func_CDS, Respon_CDS, CEI_CDS, FuncCEI_CDS, Prestadores_CDS, SetUsu_CDS})
        c->close();
    close();
}

void TFR_Sefip::DBGrid1DblClick()
{
    if (vazio(*Sefip_CDS))
        return;
    Field &f = Sefip_CDS->fieldByName(S("REC_FGTS"));
    Sefip_CDS->edit();
    f.setAsString(AlternaRecolhimentoSEFIP(f.asString()));
    Sefip_CDS->post();
    Sefip_CDS->applyUpdates(0);
    atualizaResumo();
}

void TFR_Sefip::MarcaTodos(bool marcar)
{
    if (vazio(*Sefip_CDS))
        return;
    for (Sefip_CDS->first(); !Sefip_CDS->eof(); Sefip_CDS->next()) {
        if (Sefip_CDS->fieldByName(S("NUMPIS")).asString().trimmed().size() <= 10)
            ShowMessage(S("Numero do pis de ") + Sefip_CDS->fieldByName(S("NOME")).asString().trimmed() +
                        S(" Invalido"));
        Sefip_CDS->edit();
        Sefip_CDS->fieldByName(S("REC_FGTS")).setAsString(marcar ? S("Sim") : S("Não"));
        Sefip_CDS->post();
    }
    Sefip_CDS->applyUpdates(0);
    Sefip_CDS->first();
    atualizaResumo();
}

void TFR_Sefip::AltINSSClick()
{
    if (!vazio(*Sefip_CDS))
        Sefip_CDS->edit();
}

void TFR_Sefip::SalINSSClick()
{
    if (Sefip_CDS->active() && Sefip_CDS->state() != DataSetState::Browse) {
        Sefip_CDS->post();
        Sefip_CDS->applyUpdates(0);
    }
}

void TFR_Sefip::BitBtn16Click()
{
    if (!m_conexao)
        return;
    NaoRec_CDS->emptyDataSet();
    for (const NaoRecolhidoSEFIP &n : NaoRecolhidosSEFIP(*m_conexao, sessao().CodEmpresa, MesAnoSEFIP(mes(), ano()))) {
        NaoRec_CDS->append();
        NaoRec_CDS->fieldByName(S("CODIGO")).setAsInteger(n.codigo);
        NaoRec_CDS->fieldByName(S("NOME")).setAsString(n.nome);
        NaoRec_CDS->fieldByName(S("PIS")).setAsString(n.pis);
        if (n.admissao.isValid())
            NaoRec_CDS->fieldByName(S("ADMISSAO")).setAsDate(n.admissao);
        NaoRec_CDS->fieldByName(S("BASE")).setAsCurrency(n.base);
        NaoRec_CDS->fieldByName(S("INSS")).setAsCurrency(n.inss);
        NaoRec_CDS->post();
    }
    NaoRec_CDS->first();
    BitBtn17->setVisible(!NaoRec_CDS->isEmpty());
}

void TFR_Sefip::DBGrid6DblClick()
{
    if (vazio(*CEI_CDS))
        return;
    FuncCEI_CDS->close();
    FuncCEI_CDS->paramByName(S("wmes")).setAsString(MesAnoSEFIP(mes(), ano()));
    FuncCEI_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    FuncCEI_CDS->paramByName(S("wcei")).setAsInteger(CEI_CDS->fieldByName(S("CODIGO")).asInteger());
    FuncCEI_CDS->open();
}

void TFR_Sefip::BitBtn4Click()
{
    if (!m_conexao)
        return;
    AtribuiEstabelecimentosSEFIP(*m_conexao, sessao().CodEmpresa, MesAnoSEFIP(mes(), ano()));
}

void TFR_Sefip::RadioGroup6Click(int escolha)
{
    if (escolha < 0 || !FuncCalc_DM || vazio(*SetUsu_CDS))
        return;
    // "Marcar ..." ticks (0), "Desmar ..." unticks (1): every sector, the current
    // sector's secretariat (its first three characters) or the current sector.
    const QString setor = SetUsu_CDS->fieldByName(S("CODIGO")).asString();
    const QString codigos[] = {S("T  "), setor.left(3), setor};
    FuncCalc_DM->MarcaSetUsu(escolha < 3 ? 0 : 1, codigos[escolha % 3]);
    RadioGroup6->setCurrentIndex(-1);
    SetUsu_CDS->refresh();
    abreLinhas();
}

void TFR_Sefip::atualizaPeriodo()
{
    // A month runs from its first to its last day; the 13th salary over the whole year.
    const int m = mes();
    const QDate inicio = m == 13 ? QDate(ano(), 1, 1) : QDate(ano(), qMax(m, 1), 1);
    DTInicio->setDate(inicio);
    DTFim->setDate(m == 13 ? QDate(ano(), 12, 31) : inicio.addMonths(1).addDays(-1));
}

ClientDataSet *TFR_Sefip::empresaAtual() const
{
    ClientDataSet *empresa = DMDados ? DMDados->CDS_Empresa : nullptr;
    if (empresa && !empresa->active())
        empresa->open();
    return empresa;
}

void TFR_Sefip::BitBtn5Click()
{
    if (!m_conexao)
        return;
    TFR_PrintSEFIP impressao(ConferenciaSEFIP(*m_conexao, sessao().CodEmpresa, MesAnoSEFIP(mes(), ano())),
                             empresaAtual());
    impressao.RLLabel1->setCaption(S("Relação de Conferência SEFIP..: ") + CBMes->currentText() + S("/") +
                                   QString::number(ano()));
    impressao.RLReport1->preview();
}

void TFR_Sefip::BitBtn17Click()
{
    TFR_PrintNaoSEFIP impressao(NaoRec_CDS, empresaAtual());
    impressao.RLLabel1->setCaption(S("Funcionários não lançados no SEFIP - ") + StrZero(mes(), 2) + S("/") +
                                   QString::number(ano()));
    impressao.RLReport1->preview();
}

void TFR_Sefip::BitBtn6Click()
{
    TFR_PrintSEFIPDoc impressao(FaltaDoc_CDS, empresaAtual());
    impressao.RLLabel1->setCaption(S("Relatório de pedências para gerar SEFIP do mês - ") + CBMes->currentText() +
                                   S("/") + QString::number(ano()));
    impressao.RLReport1->preview();
}

void TFR_Sefip::BitBtn12Click()
{
    const QString manual = S("C:\\Velmo\\Manuais\\Manual de Instruções SEFIP.pdf");
    if (!QFileInfo::exists(paths::mapPath(manual))) {
        ShowMessage(S("Arquivo de Ajuda não Localizado"));
        return;
    }
    hide();
    runAction(S("TFR_VerPDF"), this, {{S("documento"), manual}, {S("descricao"), S("Manual de Instruções SEFIP.pdf")}});
    show();
}

void TFR_Sefip::DS_SefipDataChange()
{
    if (Func_CDS->active() && Func_CDS->state() != DataSetState::Browse)
        return;  // the clerk is changing the registry row: it stays until saved or cancelled
    Func_CDS->close();
    if (vazio(*Sefip_CDS) || Sefip_CDS->fieldByName(S("CODIGO")).isNull())
        return;  // a provider's row has no registry
    Func_CDS->paramByName(S("wcod")).setAsInteger(Sefip_CDS->fieldByName(S("CODIGO")).asInteger());
    Func_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Func_CDS->paramByName(S("wtab")).setAsInteger(sessao().NumTabSalarios);
    Func_CDS->open();
}

void TFR_Sefip::BTAltCadClick()
{
    if (vazio(*Func_CDS))
        return;
    Func_CDS->edit();
    for (QPushButton *bt : {BTSalCad, BTCanCad})
        bt->setVisible(true);
    BTAltCad->setVisible(false);
}

void TFR_Sefip::BTSalCadClick()
{
    if (Func_CDS->active() && Func_CDS->state() != DataSetState::Browse) {
        Func_CDS->post();
        Func_CDS->applyUpdates(0);
    }
    for (QPushButton *bt : {BTSalCad, BTCanCad})
        bt->setVisible(false);
    BTAltCad->setVisible(true);
}

void TFR_Sefip::BTCanCadClick()
{
    if (Func_CDS->active() && Func_CDS->state() != DataSetState::Browse)
        Func_CDS->cancel();
    for (QPushButton *bt : {BTSalCad, BTCanCad})
        bt->setVisible(false);
    BTAltCad->setVisible(true);
}

void TFR_Sefip::BitBtn8Click()
{
    if (!m_conexao || vazio(*Func_CDS))
        return;
    QString codCbo, cboSefip;
    bool escolheu = false;
    openScreen(S("TFR_PesqCBO"), this, {}, [&](QDialog &dialogo, int resultado) {
        ClientDataSet *escolha = dialogo.findChild<ClientDataSet *>(S("CDS_TabCBO"));
        if (resultado == mrCancel || !escolha || !escolha->active() || escolha->isEmpty())
            return;
        codCbo = escolha->fieldByName(S("CODIGO")).asString().trimmed();
        cboSefip = escolha->fieldByName(S("CBOSEFIP")).asString().trimmed();
        escolheu = true;
    });
    if (!escolheu)
        return;
    const QString funcao = Func_CDS->fieldByName(S("FUNCAO")).asString().trimmed();
    if (!prompter().confirm(S("Confirma CBO para Função - ") + Func_CDS->fieldByName(S("NOMECARGO")).asString().trimmed(),
                            S("SEFIP")))
        return;
    CorrigeCBOSEFIP(*m_conexao, sessao().CodEmpresa, sessao().NumTabSalarios, funcao, codCbo, cboSefip);
    if (Sefip_CDS->active())
        Sefip_CDS->refresh();
    DS_SefipDataChange();
}

void TFR_Sefip::BTSetClick()
{
    if (!CEI_CDS->active() || CEI_CDS->state() == DataSetState::Browse)
        return;
    const QString setor = EscolheSetor(this);
    if (!setor.isEmpty())
        CEI_CDS->fieldByName(S("SETOR")).setAsString(setor);
}

void TFR_Sefip::BitBtn9Click()
{
    if (!m_conexao)
        return;
    const QString banco = EdBancoTerc->text().trimmed();
    if (banco.isEmpty()) {
        ShowMessage(S("Informe o banco de dados da outra folha"));
        EdBancoTerc->setFocus();
        return;
    }
    db::ConnectionParams parametros = m_conexao->params();
    parametros.database = paths::mapPath(banco);
    db::Connection segundo;
    segundo.open(parametros);
    const QString mesAno = MesAnoSEFIP(mes(), ano());
    const std::vector<FolhaSegundoBanco> folha = FolhaSegundoBancoSEFIP(segundo, mesAno);
    SegFolha_CDS->emptyDataSet();
    for (const FolhaSegundoBanco &f : folha) {
        SegFolha_CDS->append();
        SegFolha_CDS->fieldByName(S("MATFUN")).setAsInteger(f.matfun);
        SegFolha_CDS->fieldByName(S("NOME")).setAsString(f.nome);
        SegFolha_CDS->fieldByName(S("PIS")).setAsString(f.pis);
        SegFolha_CDS->fieldByName(S("BASFGTS")).setAsCurrency(f.basFgts);
        SegFolha_CDS->fieldByName(S("BASEMP")).setAsCurrency(f.basInss);
        SegFolha_CDS->fieldByName(S("INSS")).setAsCurrency(f.inss);
        SegFolha_CDS->post();
    }
    SegFolha_CDS->first();
    ImportaSegundoBancoSEFIP(*m_conexao, folha, sessao().CodEmpresa, sessao().NumTabSalarios, mes(), ano());
    if (Sefip_CDS->active())
        abreLinhas();
    atualizaResumo();
}

} // namespace zuzaz
