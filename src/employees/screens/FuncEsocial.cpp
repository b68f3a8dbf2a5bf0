#include "FuncEsocial.h"

#include "FuncPaginas.h"

#include "data/CadeiasPorNome.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "employees/ListasFuncionario.h"
#include "employees/RegrasFuncEsocial.h"
#include "esocial/ESocialDM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

using paginas::editando;
using paginas::funcionarioAtual;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &funcionarios()
{
    return *DMDados->CDS_Funcionarios;
}

DataSource *dsFunc()
{
    return DMDados ? DMDados->DS_Funcionarios : nullptr;
}

QStringList numeros(int de, int ate)
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << QString::number(i);
    return r;
}

QPushButton *botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Bound controls of one group of the employee row, named after their column.
class Grupo {
public:
    Grupo(QGridLayout *grade, int linha, int coluna, const QString &titulo, DataSource *fonte)
        : m_fonte(fonte)
    {
        auto *g = new QGroupBox(titulo);
        m_form = new QFormLayout(g);
        m_form->setLabelAlignment(Qt::AlignRight);
        // Each column stacks its groups at their own heights.
        auto *coluna0 = qobject_cast<QVBoxLayout *>(grade->itemAtPosition(0, coluna)->layout());
        coluna0->insertWidget(qMin(linha, coluna0->count()), g);
    }
    DBEdit *edit(const char *rotulo, const char *coluna, int largura = 0)
    {
        auto *e = new DBEdit(m_fonte, QString::fromLatin1(coluna));
        e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(coluna));
        if (largura > 0)
            e->setMaximumWidth(largura);
        m_form->addRow(S(rotulo), e);
        return e;
    }
    DBDateEdit *data(const char *rotulo, const char *coluna)
    {
        auto *e = new DBDateEdit(m_fonte, QString::fromLatin1(coluna));
        e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(coluna));
        e->setMaximumWidth(120);
        m_form->addRow(S(rotulo), e);
        return e;
    }
    // A Yes/No choice stored "S"/"N".
    DBRadioGroup *simNao(const char *rotulo, const char *coluna)
    {
        return escolha(rotulo, coluna, {S("Sim"), S("Não")}, {QStringLiteral("S"), QStringLiteral("N")}, 2);
    }
    // A choice; without values the item's text is stored.
    DBRadioGroup *escolha(const char *rotulo, const char *coluna, const QStringList &itens,
                          const QStringList &valores = {}, int colunas = 1)
    {
        auto *r = new DBRadioGroup(m_fonte, QString::fromLatin1(coluna), S(rotulo));
        r->setObjectName(QStringLiteral("RG") + QString::fromLatin1(coluna));
        r->setItems(itens);
        r->setValues(valores.isEmpty() ? itens : valores);
        r->setColumns(colunas);
        addRadioRow(m_form, r);
        return r;
    }
    DBMemo *memo(const char *rotulo, const char *coluna)
    {
        auto *m = new DBMemo(m_fonte, QString::fromLatin1(coluna));
        m->setObjectName(QStringLiteral("DB") + QString::fromLatin1(coluna));
        m->setMaximumHeight(60);
        m_form->addRow(S(rotulo), m);
        return m;
    }
    DBLookupComboBox *lista(const char *rotulo, const char *coluna, DataSource *lista, const char *chave,
                            const char *mostra)
    {
        auto *c = new DBLookupComboBox;
        c->setObjectName(QStringLiteral("LC") + QString::fromLatin1(coluna));
        c->setDataSource(m_fonte);
        c->setDataField(QString::fromLatin1(coluna));
        if (lista)
            c->setLookup(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
        c->setShowKey(true);
        m_form->addRow(S(rotulo), c);
        return c;
    }
    void botao(QPushButton *b) { m_form->addRow(QString(), b); }

private:
    DataSource *m_fonte;
    QFormLayout *m_form;
};

// A tab that scrolls, holding a two-column grid of groups.
QGridLayout *paginaRolante(QTabWidget *abas, QWidget *&pagina, const char *nome, const QString &titulo)
{
    pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nome));
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto *corpo = new QWidget;
    auto *grade = new QGridLayout(corpo);
    for (int c = 0; c < 2; ++c) {
        auto *coluna = new QVBoxLayout;
        coluna->setAlignment(Qt::AlignTop);
        grade->addLayout(coluna, 0, c);
        grade->setColumnStretch(c, 1);
    }
    rolagem->setWidget(corpo);
    l->addWidget(rolagem);
    abas->addTab(pagina, titulo);
    return grade;
}

DataSource *esocial(DataSource *TDM_ESocial::*ds)
{
    return DM_ESocial ? DM_ESocial->*ds : nullptr;
}

void abreSeFechado(ClientDataSet *cds)
{
    if (cds && !cds->active())
        cds->open();
}

// The eSocial picker on one of its tables (by its place in the list); on a choice the
// column takes the code of the picked row.
void escolheTabela(QWidget *parent, int tabela, const char *dataSet, const char *campoCodigo, const char *coluna)
{
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), parent, [tabela](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(tabela);
    });
    if (resultado == mrCancel || !DM_ESocial)
        return;
    ClientDataSet *cds = DM_ESocial->dataSet(QString::fromLatin1(dataSet));
    if (!cds || !cds->active() || cds->isEmpty())
        return;
    funcionarios()
        .fieldByName(QString::fromLatin1(coluna))
        .setAsString(cds->fieldByName(QString::fromLatin1(campoCodigo)).asString().trimmed());
}

} // namespace

TFR_FuncEsocial::TFR_FuncEsocial(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_FuncEsocial"));
    setWindowTitle(S("TOLV - Cadastro Funcionários (eSocial)"));
    resize(1280, 720);

    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    for (const auto &[rotulo, coluna, largura] : {std::tuple{"CPF", "CPF", 130}, std::tuple{"PIS", "PIS", 130},
                                                  std::tuple{"Nome", "NOME", 0}}) {
        auto *e = new DBEdit(dsFunc(), QString::fromLatin1(coluna));
        e->setObjectName(QStringLiteral("DB") + QString::fromLatin1(coluna));
        e->setDataReadOnly(true);
        if (largura)
            e->setMaximumWidth(largura);
        cabecalho->addWidget(new QLabel(S(rotulo)));
        cabecalho->addWidget(e, largura ? 0 : 1);
    }
    layout->addLayout(cabecalho);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    Pesq25 = botao("Pesq25", S("... Cidade IBGE"));
    Pesq27 = botao("Pesq27", S("... País"));
    Pesq28 = botao("Pesq28", S("... Nacionalidade"));
    Pesq148 = botao("Pesq148", S("... Processo"));
    Pesq152 = botao("Pesq152", S("... Categoria"));
    BTAfast = botao("BTAfast", S("... Motivo"));
    montaTrabalhador();
    montaInformacoes();
    montaHorarios();
    montaAmbiente();

    auto *barra = new QHBoxLayout;
    BtAlt = botao("BtAlt", S("Alterar"));
    BTSal = botao("BTSal", S("Salvar"));
    BTCan = botao("BTCan", S("Cancelar"));
    BTFec = botao("BTFec", S("Fechar"));
    barra->addStretch();
    for (QPushButton *b : {BtAlt, BTSal, BTCan, BTFec})
        barra->addWidget(b);
    layout->addLayout(barra);

    clique(BtAlt, [this] { BtAltClick(); });
    clique(BTSal, [this] { BTSalClick(); });
    clique(BTCan, [this] { BTCanClick(); });
    clique(BTFec, [this] { done(mrCancel); });
    clique(Pesq25, [this] {
        const int r = openScreen(QStringLiteral("TFR_PesqIBGE"), this);
        if (r == mrCancel || !DMdados1)
            return;
        ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
        if (!ibge.active() || ibge.isEmpty())
            return;
        funcionarios().fieldByName(QStringLiteral("ES2200_25")).setAsString(ibge.fieldByName(QStringLiteral("CODIGO")).asString());
        funcionarios().fieldByName(QStringLiteral("UFNAT")).setAsString(ibge.fieldByName(QStringLiteral("UF")).asString());
    });
    clique(Pesq27, [this] { escolheTabela(this, 2, "TB06_CDS", "TB06_COD", "ES2200_27"); });
    clique(Pesq28, [this] { escolheTabela(this, 2, "TB06_CDS", "TB06_COD", "NACIONALIDADE"); });
    clique(Pesq148, [this] { escolheTabela(this, 24, "ES1070_CDS", "ES1070_15", "ES2200_148"); });
    clique(Pesq152, [this] { escolheTabela(this, 0, "TB01_CDS", "TB01CAT_COD", "ES2200_152"); });
    clique(BTAfast, [this] { escolheTabela(this, 13, "TB18_CDS", "TB18_COD", "ES2200_202"); });
    clique(NovVin, [this] { NovVinClick(); });
    clique(AltVin, [this] { AltVinClick(); });
    clique(ExcVin, [this] { ExcVinClick(); });
    clique(SalVin, [this] { SalVinClick(); });
    clique(CanVin, [this] { CanVinClick(); });
    clique(LocVin, [this] { LocVinClick(); });
    if (DMDados)
        connect(dsFunc(), &DataSource::stateChanged, this, [this] { mostraBotoes(); });
    connect(Vinc_DS, &DataSource::stateChanged, this, [this] { mostraBotoes(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (m_shown)
            guarded([this] { PageControl1Change(); });
    });
    mostraBotoes();
}

void TFR_FuncEsocial::montaTrabalhador()
{
    QGridLayout *grade = paginaRolante(PageControl1, TabTrabalhador, "TabTrabalhador", S("Inf do Trabalahdor"));
    DataSource *f = dsFunc();
    Grupo nasc(grade, 0, 0, QString(), f);
    nasc.simNao("21-1º Emprego", "ES2200_21");
    nasc.lista("25-Cód IBGE", "ES2200_25", DMdados1 ? DMdados1->DS_CodIbge : nullptr, "CODIGO", "CIDADE");
    nasc.botao(Pesq25);
    nasc.edit("26-UF ", "UFNAT", 50);
    nasc.lista("27-Pais Nascimento", "ES2200_27", esocial(&TDM_ESocial::TB06_DS), "TB06_COD", "TB06_DESC");
    nasc.botao(Pesq27);
    nasc.lista("28-Nacionalidade", "NACIONALIDADE", esocial(&TDM_ESocial::TB06_DS), "TB06_COD", "TB06_DESC");
    nasc.botao(Pesq28);

    Grupo rg(grade, 1, 0, S("36-Doc Nacional Identidade"), f);
    rg.edit("37-Número", "ES2200_37", 160);
    rg.edit("38-Orgão UF Emissão", "ES2200_38", 160);
    rg.data("39-Dt. Expedição", "ES2200_39");
    Grupo rne(grade, 2, 0, S("44-Reg Nac Estrangeiro"), f);
    rne.edit("45-Número", "ES2200_45", 160);
    rne.edit("46-Orgão UF Emissão", "ES2200_46", 160);
    rne.data("47-Dt. Expedição", "ES2200_47");
    Grupo classe(grade, 3, 0, S("48-Registro em Orgão de Classe"), f);
    classe.edit("49-Número", "ES2200_49", 160);
    classe.edit("50-Orgão UF de emissão", "ES2200_50", 160);
    classe.data("51-Dt. Expedição", "ES2200_51");
    classe.data("52-Dt. Validade", "ES2200_52");
    Grupo cnh(grade, 4, 0, S("53-Carteira nacional de Habilitação (CNH)"), f);
    cnh.edit("54-Número", "ES2200_54", 160);
    cnh.data("55-Dt. Expedição", "ES2200_55");
    cnh.lista("56-UF", "ES2200_56", DMdados1 ? DMdados1->DS_Estados : nullptr, "UF", "NOME");
    cnh.data("57-Dt. Validade", "ES2200_57");
    cnh.data("58-Dt. Primeira", "ES2200_58");
    cnh.escolha("59-Categoria", "ES2200_59",
                {S("A"), S("B"), S("C"), S("D"), S("E"), S("AB"), S("AC"), S("AD"), S("AE")}, {}, 9);

    Grupo aposent(grade, 0, 1, S("Financiamento da Aposentadoria Especial e redução do tempo de contribuição"), f);
    aposent.escolha("", "ES1200_70",
                    {S("1 - Não"), S("2 - 15 anos (12%)"), S("3 - 20 anos (9%)"), S("4 - 25 anos (6%)")},
                    numeros(1, 4), 4);
    Grupo estrang(grade, 1, 1, QString(), f);
    estrang.data("79-Chegada", "ES2200_79");
    estrang.lista("80-Ingresso no Brasil", "ES2200_80", fontePorNome(DM_ESocial, "TbEstrang_DS"), "CODIGO", "DESCRICAO");
    estrang.simNao("81-Cas C/ Bras", "ES2200_81");
    estrang.simNao("82-Filhos C/ Bras", "ES2200_82");
    Grupo defic(grade, 2, 1, S("83-Pessoa com Deficiência"), f);
    for (const auto &[rotulo, coluna] :
         {std::pair{"84-Fisica", "ES2200_84"}, std::pair{"85-Visual", "ES2200_85"},
          std::pair{"86-Auditiva", "ES2200_86"}, std::pair{"87-Mental", "ES2200_87"},
          std::pair{"88-Intelectual", "ES2200_88"}, std::pair{"89-Reabilitado", "ES2200_89"},
          std::pair{"90-Cota", "ES2200_90"}})
        defic.simNao(rotulo, coluna);
    defic.memo("91-Obs ->", "ES2200_91");
    Grupo vinculo(grade, 3, 1, QString(), f);
    vinculo.simNao("101-É Aposentado", "ES2200_101");
    vinculo.escolha("109-Regime", "ES2200_109", {S("1 - CLT"), S("2 - Estatutário")}, numeros(1, 2), 2);
    vinculo.escolha("110-Regime Previdenciário", "ES2200_110", {S("1 - RGPS"), S("2 - RPPS"), S("3 - Exterior")},
                    numeros(1, 3), 3);
    vinculo.edit("111-Nr Recibo S2190", "ES2200_111");
    vinculo.simNao("112-Cad Incial", "ES2200_112");
    vinculo.escolha("116-Tipo de Admissão ", "ES2200_116",
                    {S("1 - Admissão"), S("2 - Transf. mesmo grupo"), S("3 - Transf. consórcio"),
                     S("4 - Transf. por sucessão"), S("5 - Transf. doméstico")},
                    numeros(1, 5), 2);
    vinculo.escolha("117-Indicativo de Asmissão", "ES2200_117",
                    {S("1 - Normal"), S("2 - Ação Fiscal"), S("3 - Decisão Judicial")}, numeros(1, 3), 3);
    vinculo.escolha("118-Identifica o regime de jornada do empregado", "ES2200_118",
                    {S("1"), S("2"), S("3"), S("4")}, numeros(1, 4), 4);
    vinculo.escolha("119-Natureza Atv", "ES2200_119", {S("1 - Urbano"), S("2 - Rural")}, numeros(1, 2), 2);
    Grupo temp(grade, 4, 1, S("125-Trabalho Temporário"), f);
    temp.escolha("126-Hipótese Legal", "ES2200_126", {S("1 - Substituição"), S("2 - Demanda complementar")},
                 numeros(1, 2), 2);
    temp.memo("127-Descrição do fato determinante", "ES2200_127");
    temp.escolha("128-Tipo de Inclusão Contrato", "ES2200_128",
                 {S("1 - Locais sem filiais"), S("2 - Estudo de mercado"), S("3 - Contratação superior a 3 meses")});
    temp.escolha("130-Tipo Doc", "ES2200_130", {S("1 - CNPJ"), S("2 - CPF")}, numeros(1, 2), 2);
    temp.edit("131-Inscrição", "ES2200_131", 160);
    temp.edit("136-Funcionário Substituido", "ES2200_136");
}

void TFR_FuncEsocial::montaInformacoes()
{
    QGridLayout *grade = paginaRolante(PageControl1, TabInformacoes, "TabInformacoes", S("+ Informações I"));
    DataSource *f = dsFunc();
    Grupo est(grade, 0, 0, S("140-Informações Trabalhador Estatutário "), f);
    est.escolha("141-Tipo", "ES2200_141", {S("1 - Normal"), S("2 - Decisão Judicial")}, numeros(1, 2), 2);
    est.escolha("142-Tipo de Provento", "ES2200_142",
                {S("1 - Cargo efetivo"), S("2 - Cargo em comissão"), S("3 - Cargo eletivo"), S("4 - Contrato temporário"),
                 S("5 - Militar"), S("6 - Empregado público"), S("7 - Outros não relacionados acima.")},
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                 QStringLiteral("6"), QStringLiteral("99")},
                2);
    est.data("143-Data", "ES2200_143");
    est.data("144-Posse", "ES2200_144");
    est.data("145-Entrada ", "ES2200_145");
    // The servant in a regime of his own (RPPS): his plan, the general regime's ceiling and the
    // permanence bonus, as the layout in force codes them (leiaute S-1.3, infoEstatutario).
    est.escolha("146-Tipo de Plano", "ES2200_146",
                {S("0 - Sem segregação da massa"), S("1 - Fundo em capitalização"), S("2 - Fundo em repartição"),
                 S("3 - Mantido pelo Tesouro")},
                numeros(0, 3), 2);
    est.simNao("Sujeito ao Teto do RGPS", "ES2200_TETORGPS");
    est.simNao("Recebe Abono Permanência", "ES2200_ABONOPERM");
    est.data("Início do Abono Permanência", "ES2200_DTABONO");
    est.edit("148-Nr Processo Judicial", "ES2200_148")->setDataReadOnly(true);
    est.botao(Pesq148);
    est.edit("150-Cargo", "ES2200_150");
    est.edit("151-Função", "ES2200_151");
    // Leiaute S-1.3, infoContrato/acumCargo of S-2200 and S-2206: required of a public employer.
    est.simNao("Cargo Público Acumulável", "ES2200_ACUMCARGO");
    est.lista("152-Categoria", "ES2200_152", esocial(&TDM_ESocial::TB01_DS), "TB01CAT_COD", "TB01CAT_DESC");
    est.botao(Pesq152);
    est.edit("153-Carreira Pública", "ES2200_153");
    est.data("154-Data", "ES2200_154");
    est.lista("Lotação Tributária", "ES1200_47", fontePorNome(DM_ESocial, "TabLotTrib_DS"), "CODIGO", "DESCRICAO");

    Grupo rem(grade, 1, 0, S("155-Informações da Remuneração"), f);
    rem.edit("156-Salário", "ES2200_156", 140);
    rem.escolha("157-Und Pagamento", "ES2200_157",
                {S("1 - Hora"), S("2 - Dia"), S("3 - Semana"), S("4 - Quinzena"), S("5 - Mês"), S("6 - Tarefa"),
                 S("7 - Variável")},
                numeros(1, 7), 4);
    rem.memo("158-Descrção do Salário Variável", "ES2200_158");

    Grupo dur(grade, 0, 1, S("15-Duração do Contrato"), f);
    dur.escolha("160-Prazo", "ES2200_160", {S("1 - Indeterminado"), S("2 - Determinado")}, numeros(1, 2), 2);
    dur.data("161-Dt. Término", "ES2200_161");
    dur.simNao("162-Direito Reciproco", "ES2200_162");
    dur.edit("Nr. Contrato", "CONTRATO", 160);
    Grupo local(grade, 1, 1, S("163-Informações do Local de Trabalho"), f);
    local.escolha("165-Tipo", "ES2200_165", {S("1 - CNPJ"), S("2 - CPF"), S("3 - CAEPF"), S("4 - CNO")},
                  numeros(1, 4), 4);
    local.edit("166-Inscrição", "ES2200_166", 160);
    local.edit("167-Descrição", "ES2200_167");
    Grupo hor(grade, 2, 1, S("177-Informações Horário"), f);
    hor.edit("178-Semanal", "ES2200_178", 80);
    hor.escolha("179-Tipo de Jornada", "ES2200_179",
                {S("1 - Dias fixos e folga"), S("2 - 12 x 36"), S("3 - Horário fixo, folga variável"), S("9 - Outros")},
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}, 2);
    hor.edit("180-Descrição do tipo de jornada", "ES2200_180");
    hor.escolha("181-Tipo de Contrato", "ES2200_181",
                {S("0 - Não é parcial"), S("1 - Até 25 h"), S("2 - Até 30 h"), S("3 - Até 26 h")}, numeros(0, 3), 4);
    Grupo alv(grade, 3, 1, S("187-Alvará Judicial Menor 14 ANos"), f);
    alv.edit("190-Observações", "ES2200_190");
    Grupo aft(grade, 2, 0, S("200-Informações de Afastamento"), f);
    aft.data("201-Data", "ES2200_201");
    aft.edit("202-Motivo do Afastamento", "ES2200_202", 60);
    aft.botao(BTAfast);
}

void TFR_FuncEsocial::montaAmbiente()
{
    QGridLayout *grade = paginaRolante(PageControl1, TabAmbiente, "TabAmbiente", S("Ambiente/Vinculos"));
    Vinc_CDS = new ClientDataSet(QStringLiteral("Vinc_CDS"), this);
    Vinc_CDS->setCommandText(QStringLiteral("select * from FUNCIONARIOS_VINC where MATFUN = :WMAT "
                                           "and (EMPRESA = :WEMP or EMPRESA is null) order by DATA_INI"));
    Vinc_CDS->setUpdateTable(QStringLiteral("FUNCIONARIOS_VINC"));
    Vinc_CDS->setKeyFields(QStringLiteral("CODIGO"));
    if (DMDados)
        Vinc_CDS->setConnection(&DMDados->TOLV.connection());
    Vinc_DS = new DataSource(Vinc_CDS, this);

    auto *grupo = new QGroupBox(S("Mais de um Vinculo"));
    grupo->setObjectName(QStringLiteral("GBVinculos"));
    auto *l = new QVBoxLayout(grupo);
    DBGridVinc = new DBGrid(Vinc_DS);
    DBGridVinc->setObjectName(QStringLiteral("DBGridVinc"));
    DBGridVinc->setColumns({{QStringLiteral("TIPOINSC"), S("Tipo")},
                            {QStringLiteral("CNPJ"), S("CNPJ/CPF")},
                            {QStringLiteral("NOME"), S("Nome da Empresa")},
                            {QStringLiteral("ES1200_23"), S("Categoria")},
                            {QStringLiteral("DATA_INI"), S("Data Início")},
                            {QStringLiteral("DATA_FIM"), S("Data Final")},
                            {QStringLiteral("ES1200_24"), S("Remuneração")},
                            {QStringLiteral("INSSDESC"), S("INSS Descontado")}});
    DBGridVinc->setReadOnly(true);
    DBGridVinc->setMinimumHeight(150);
    l->addWidget(DBGridVinc);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto *tipo = new DBRadioGroup(Vinc_DS, QStringLiteral("TIPOINSC"), S("Tipo"));
    tipo->setObjectName(QStringLiteral("RGTIPOINSC"));
    tipo->setItems({S("1 - CNPJ"), S("2 - CPF")});
    tipo->setValues({QStringLiteral("1"), QStringLiteral("2")});
    tipo->setColumns(2);
    addRadioRow(form, tipo);
    auto edit = [&](const char *rotulo, const char *coluna, int largura) {
        auto *e = new DBEdit(Vinc_DS, QString::fromLatin1(coluna));
        e->setObjectName(QStringLiteral("DBVinc") + QString::fromLatin1(coluna));
        if (largura)
            e->setMaximumWidth(largura);
        form->addRow(S(rotulo), e);
        return e;
    };
    auto data = [&](const char *rotulo, const char *coluna) {
        auto *e = new DBDateEdit(Vinc_DS, QString::fromLatin1(coluna));
        e->setObjectName(QStringLiteral("DBVinc") + QString::fromLatin1(coluna));
        e->setMaximumWidth(120);
        form->addRow(S(rotulo), e);
    };
    // Typed with the CNPJ mask, stored as digits only.
    edit("CNPJ/CPF", "CNPJ", 160)->setEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
    edit("Nome da Empresa", "NOME", 0);
    edit("Categoria", "ES1200_23", 60);
    LocVin = botao("LocVin", QStringLiteral("..."));
    form->addRow(QString(), LocVin);
    data("Data Início", "DATA_INI");
    data("Data Final", "DATA_FIM");
    edit("Remuneração", "ES1200_24", 140);
    edit("INSS Descontado", "INSSDESC", 140);
    l->addLayout(form);
    auto *botoes = new QHBoxLayout;
    NovVin = botao("NovVin", S("Novo"));
    AltVin = botao("AltVin", S("Altera"));
    ExcVin = botao("ExcVin", S("Excluir"));
    SalVin = botao("SalVin", S("Salva"));
    CanVin = botao("CanVin", S("Cancela"));
    for (QPushButton *b : {NovVin, AltVin, ExcVin, SalVin, CanVin})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);
    qobject_cast<QVBoxLayout *>(grade->itemAtPosition(0, 0)->layout())->addWidget(grupo);

    qobject_cast<QVBoxLayout *>(grade->itemAtPosition(0, 1)->layout())->addWidget(montaRiscos());
}

void TFR_FuncEsocial::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([&] { FormShow(); });
    }
}

void TFR_FuncEsocial::FormShow()
{
    if (DMdados1)
        abreSeFechado(DMdados1->CDS_CodIbge);
    if (DM_ESocial) {
        for (const char *nome : {"TB01_CDS", "ES1070_CDS", "TB06_CDS", "TB18_CDS", "TbEstrang_CDS"})
            abreSeFechado(DM_ESocial->dataSet(QString::fromLatin1(nome)));
        // The tax allocation units of the session's company, read afresh.
        ClientDataSet &lotacoes = *cadeiaPorNome(DM_ESocial, "TabLotTrib_CDS");
        lotacoes.close();
        lotacoes.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
        lotacoes.open();
    }
    if (DMdados1)
        abreSeFechado(DMdados1->CDS_Estados);
    Vinc_CDS->close();
    const int codigo = DMDados ? funcionarioAtual() : 0;
    Vinc_CDS->paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
    Vinc_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Vinc_CDS->open();
    abreHorarios();
    abreRiscos();
    PageControl1->setCurrentIndex(0);
    mostraBotoes();
}

void TFR_FuncEsocial::mostraBotoes()
{
    const bool edita = DMDados && editando(funcionarios());
    BtAlt->setVisible(!edita);
    BTFec->setVisible(!edita);
    BTSal->setVisible(edita);
    BTCan->setVisible(edita);
    for (QPushButton *b : {Pesq25, Pesq27, Pesq28, Pesq148, Pesq152, BTAfast})
        b->setVisible(edita);
    mostraBotoesHorario();
    mostraBotoesRiscos();
    const bool vinc = Vinc_CDS && editando(*Vinc_CDS);
    for (QPushButton *b : {NovVin, AltVin, ExcVin})
        if (b)
            b->setVisible(!vinc);
    for (QPushButton *b : {SalVin, CanVin, LocVin})
        if (b)
            b->setVisible(vinc);
}

void TFR_FuncEsocial::foca(const QString &campo, QWidget *pagina)
{
    PageControl1->setCurrentWidget(pagina);
    for (const QString &prefixo : {QStringLiteral("DB"), QStringLiteral("RG"), QStringLiteral("LC"),
                                   QStringLiteral("DBVinc")})
        if (auto *w = pagina->findChild<QWidget *>(prefixo + campo)) {
            w->setFocus();
            return;
        }
}

void TFR_FuncEsocial::clique(QPushButton *botao, std::function<void()> handler)
{
    connect(botao, &QPushButton::clicked, this, [handler] { guarded(handler); });
}

void TFR_FuncEsocial::BtAltClick()
{
    if (DMDados && funcionarios().active() && !funcionarios().isEmpty())
        funcionarios().edit();
}

void TFR_FuncEsocial::BTSalClick()
{
    ClientDataSet &f = funcionarios();
    if (!editando(f))
        return;
    if (const auto recusa = RecusaComplementoEsocial([&](const char *c) {
            return f.fieldByName(QString::fromLatin1(c)).value();
        })) {
        ShowMessage(recusa->mensagem);
        foca(recusa->campo, recusa->campo == QStringLiteral("ES2200_131") ? TabTrabalhador : TabInformacoes);
        return;
    }
    // The codes chosen from lists here are checked against them.
    if (const Checagem recusa = ChecaListasFuncionario(DMDados->TOLV.connection(), f,
                                                       {QStringLiteral("ES2200_56"), QStringLiteral("ES2200_80"),
                                                        QStringLiteral("ES1200_47")})) {
        ShowMessage(recusa->mensagem);
        foca(recusa->campo, recusa->aba == TabInformacoes->objectName() ? TabInformacoes : TabTrabalhador);
        return;
    }
    f.post();
    f.applyUpdates(0);
}

void TFR_FuncEsocial::BTCanClick()
{
    funcionarios().cancel();
}

void TFR_FuncEsocial::NovVinClick()
{
    const int codigo = DMDados ? funcionarioAtual() : 0;
    if (codigo <= 0)
        return;
    Vinc_CDS->append();
    Vinc_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(codigo);
    Vinc_CDS->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    PageControl1->setCurrentWidget(TabAmbiente);
}

void TFR_FuncEsocial::AltVinClick()
{
    if (!Vinc_CDS->isEmpty())
        Vinc_CDS->edit();
}

void TFR_FuncEsocial::ExcVinClick()
{
    if (Vinc_CDS->isEmpty() || !ConfirmaExclusao())
        return;
    Vinc_CDS->deleteRecord();
    Vinc_CDS->applyUpdates(0);
}

void TFR_FuncEsocial::SalVinClick()
{
    ClientDataSet &v = *Vinc_CDS;
    if (!editando(v))
        return;
    auto data = [&](const char *c) -> std::optional<QDate> {
        const QVariant x = v.fieldByName(QString::fromLatin1(c)).value();
        return x.isNull() || !x.toDate().isValid() ? std::nullopt : std::optional<QDate>(x.toDate());
    };
    VinculoEmprego vinculo;
    vinculo.tipoInsc = v.fieldByName(QStringLiteral("TIPOINSC")).asString();
    vinculo.inscricao = v.fieldByName(QStringLiteral("CNPJ")).asString();
    vinculo.nome = v.fieldByName(QStringLiteral("NOME")).asString();
    vinculo.dataIni = data("DATA_INI");
    vinculo.dataFim = data("DATA_FIM");
    vinculo.remuneracao = v.fieldByName(QStringLiteral("ES1200_24")).asCurrency();
    vinculo.inssDesc = v.fieldByName(QStringLiteral("INSSDESC")).asCurrency();
    if (const auto recusa = RecusaVinculo(vinculo)) {
        ShowMessage(recusa->mensagem);
        foca(recusa->campo, TabAmbiente);
        return;
    }
    // The number is stored as digits only.
    v.fieldByName(QStringLiteral("CNPJ")).setAsString(SoDigitos(vinculo.inscricao));
    // A link of before the company column is the company's whose record saves it.
    v.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    v.post();
    v.applyUpdates(0);
    v.refresh();
}

void TFR_FuncEsocial::CanVinClick()
{
    Vinc_CDS->cancel();
}

void TFR_FuncEsocial::LocVinClick()
{
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(0);
    });
    if (resultado == mrCancel || !DM_ESocial)
        return;
    ClientDataSet *cds = DM_ESocial->dataSet(QStringLiteral("TB01_CDS"));
    if (cds && cds->active() && !cds->isEmpty())
        Vinc_CDS->fieldByName(QStringLiteral("ES1200_23")).setAsString(cds->fieldByName(QStringLiteral("TB01CAT_COD")).asString().trimmed());
}

} // namespace zuzaz
