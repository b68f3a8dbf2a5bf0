#include "RescisoesPaginas.h"

#include "Rescisoes.h"

#include "data/Dados.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "events/LancaRescisao.h"
#include "events/Rescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QPushButton *botao(QWidget *pai, const char *nome, const char *texto)
{
    auto *b = new QPushButton(S(texto), pai);
    b->setObjectName(S(nome));
    return b;
}

QString chaveMarca(int codigo, int via) { return QStringLiteral("%1/%2").arg(codigo).arg(via); }

} // namespace

// ---------------------------------------------------------------- Arq Banco

PaginaArqBanco::PaginaArqBanco(TFR_Rescisoes &tela, QWidget *parent)
    : QWidget(parent), m_tela(tela)
{
    setObjectName(S("TabArqBanco"));
    Arq_CDS = new ClientDataSet(S("Arq_CDS"), this);
    Arq_CDS->addFieldDef(S("CODIGO"), FieldType::Integer);
    Arq_CDS->addFieldDef(S("VIARES"), FieldType::Integer);
    Arq_CDS->addFieldDef(S("NOME"), FieldType::String, 60);
    Arq_CDS->addFieldDef(S("BCOSAL"), FieldType::String, 5);
    Arq_CDS->addFieldDef(S("SAIDA"), FieldType::Date);
    Arq_CDS->addFieldDef(S("STATUS"), FieldType::Integer);
    Arq_CDS->addFieldDef(S("LIQUIDO"), FieldType::Currency);
    Arq_CDS->addFieldDef(S("IMPRIM"), FieldType::String, 3);
    Arq_CDS->createDataSet();
    Arq_CDS->persistentField(S("STATUS")).onGetText = [](const Field &f) {
        switch (f.asInteger()) {
        case 0: return S("A liberar");
        case 1: return S("Liberada");
        default: return S("Cont Contr");
        }
    };

    CBBanco = new QComboBox(this);
    CBBanco->setObjectName(S("CBBanco"));
    CBBanco->setMinimumWidth(240);
    EdDataCredito = new QDateEdit(QDate::currentDate(), this);
    EdDataCredito->setObjectName(S("EdDataCredito"));
    setupDatePicker(EdDataCredito);
    EdPasta = new QLineEdit(S("C:\\VELMO\\ZUZAZ"), this);
    EdPasta->setObjectName(S("EdPasta"));
    EdPasta->setMinimumWidth(220);
    EdLote = new QLineEdit(this);
    EdLote->setObjectName(S("EdLote"));
    EdLote->setMaxLength(4);
    EdLote->setMaximumWidth(60);
    BTBanco = botao(this, "BTBanco", "Banco");
    BTGerarArq = botao(this, "BTGerarArq", "Gerar Arq.");
    BTGerarArq->setVisible(false);

    DBGridArq = new DBGrid(new DataSource(Arq_CDS, this), this);
    DBGridArq->setObjectName(S("DBGridArq"));
    DBGridArq->setReadOnly(true);
    DBGridArq->addColumn(S("IMPRIM"), S("Crédito"), 60);
    DBGridArq->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridArq->addColumn(S("VIARES"), S("Via"), 40);
    DBGridArq->addColumn(S("NOME"), S("Nome"), 300);
    DBGridArq->addColumn(S("BCOSAL"), S("Banco"), 60);
    DBGridArq->addColumn(S("SAIDA"), S("Saída"), 90);
    DBGridArq->addColumn(S("STATUS"), S("Status"), 90);
    DBGridArq->addColumn(S("LIQUIDO"), S("Líquido"), 110);

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(S("Banco"), this));
    linha1->addWidget(CBBanco);
    linha1->addWidget(new QLabel(S("Data Crédito"), this));
    linha1->addWidget(EdDataCredito);
    linha1->addStretch(1);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(S("Gravar Na Pasta"), this));
    linha2->addWidget(EdPasta);
    linha2->addWidget(new QLabel(S("Lote"), this));
    linha2->addWidget(EdLote);
    linha2->addStretch(1);
    linha2->addWidget(BTBanco);
    linha2->addWidget(BTGerarArq);
    auto *l = new QVBoxLayout(this);
    l->addLayout(linha1);
    l->addLayout(linha2);
    l->addWidget(new QLabel(S("Clique duplo marca ou desmarca o crédito da rescisão"), this));
    l->addWidget(DBGridArq, 1);

    connect(CBBanco, &QComboBox::activated, this, [this] { guarded([this] { filtraBanco(); }); });
    connect(DBGridArq, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridArqDblClick(); }); });
    connect(BTBanco, &QPushButton::clicked, this, [this] { guarded([this] { BTBancoClick(); }); });
    connect(BTGerarArq, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarArqClick(); }); });
}

void PaginaArqBanco::entra()
{
    db::Connection &c = DMDados->TOLV.connection();
    if (CBBanco->count() == 0) {
        CBBanco->addItem(QString(), QString());
        for (const db::Row &b : c.execute(S("SELECT CODIGO, DESCRICAO FROM BANCOS ORDER BY CODIGO")).rows)
            CBBanco->addItem(b[0].toString().trimmed() + S(" - ") + b[1].toString().trimmed(), b[0].toString().trimmed());
    }
    const int empresa = sessao().CodEmpresa;
    m_rescisoes = RescisoesParaCredito(c, empresa, m_tela.DTIni->date(), m_tela.DTFim->date());
    // the deposit list starts with every termination of the period, as the tab shows them
    if (DMRelat && DMRelat->CDS_ArqBco)
        PreencheListaCreditoRescisoes(c, empresa, m_rescisoes, *DMRelat->CDS_ArqBco, false);
    Arq_CDS->disableControls();
    Arq_CDS->setFiltered(false);
    Arq_CDS->emptyDataSet();
    for (const RescisaoCredito &r : m_rescisoes) {
        Arq_CDS->append();
        Arq_CDS->fieldByName(S("CODIGO")).setAsInteger(r.codigo);
        Arq_CDS->fieldByName(S("VIARES")).setAsInteger(r.via);
        Arq_CDS->fieldByName(S("NOME")).setAsString(r.nome);
        Arq_CDS->fieldByName(S("BCOSAL")).setAsString(r.banco);
        Arq_CDS->fieldByName(S("SAIDA")).setAsDate(r.saida);
        Arq_CDS->fieldByName(S("STATUS")).setAsInteger(r.status);
        Arq_CDS->fieldByName(S("LIQUIDO")).setAsCurrency(r.liquido);
        Arq_CDS->fieldByName(S("IMPRIM")).setAsString(r.marca);
        Arq_CDS->post();
    }
    Arq_CDS->enableControls();
    filtraBanco();
}

void PaginaArqBanco::filtraBanco()
{
    const QString banco = CBBanco->currentData().toString();
    BTGerarArq->setVisible(!banco.isEmpty());
    Arq_CDS->setFilter(banco.isEmpty() ? QString() : S("BCOSAL = '") + banco + S("'"));
    Arq_CDS->setFiltered(!banco.isEmpty());
    Arq_CDS->first();
}

void PaginaArqBanco::DBGridArqDblClick()
{
    if (!Arq_CDS->active() || Arq_CDS->isEmpty())
        return;
    const int codigo = int(Arq_CDS->fieldByName(S("CODIGO")).asInteger());
    const int via = int(Arq_CDS->fieldByName(S("VIARES")).asInteger());
    for (RescisaoCredito &r : m_rescisoes) {
        if (r.codigo != codigo || r.via != via)
            continue;
        r.marca = AlternaMarcaCreditoRescisao(r.status, r.marca);
        Arq_CDS->edit();
        Arq_CDS->fieldByName(S("IMPRIM")).setAsString(r.marca);
        Arq_CDS->post();
    }
}

// The marks as the actions take them; with a bank chosen, the terminations of other
// banks are left out.
QVariantMap PaginaArqBanco::argumentos() const
{
    const QString banco = CBBanco->currentData().toString();
    QVariantMap marcas;
    for (const RescisaoCredito &r : m_rescisoes)
        marcas.insert(chaveMarca(r.codigo, r.via),
                      banco.isEmpty() || r.banco == banco ? r.marca : MarcaCreditoNao);
    return {{S("EMPRESA"), sessao().CodEmpresa},
            {S("DATAINI"), m_tela.DTIni->date()},
            {S("DATAFIM"), m_tela.DTFim->date()},
            {S("MARCAS"), marcas}};
}

void PaginaArqBanco::BTBancoClick()
{
    runAction(S("RescisoesImprimeBanco"), this, argumentos());
}

QString PaginaArqBanco::BTGerarArqClick()
{
    QVariantMap a = argumentos();
    a.insert(S("BANCO"), CBBanco->currentData().toString());
    a.insert(S("LOTE"), EdLote->text().trimmed());
    a.insert(S("PASTA"), paths::mapPath(EdPasta->text().trimmed()));
    a.insert(S("DATACREDITO"), EdDataCredito->date());
    return runAction(S("RescisoesGeraArqBanco"), this, a).toString();
}

// ---------------------------------------------------------------- Coletiva

PaginaColetiva::PaginaColetiva(TFR_Rescisoes &tela, QWidget *parent)
    : QWidget(parent), m_tela(tela)
{
    setObjectName(S("TabColetiva"));
    DBGridRescisoes = new DBGrid(DMDados->DS_Rescisoes, this);
    DBGridRescisoes->setObjectName(S("DBGridColetiva"));
    DBGridRescisoes->setReadOnly(true);
    DBGridRescisoes->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridRescisoes->addColumn(S("VIARES"), S("Via"), 40);
    DBGridRescisoes->addColumn(S("NOME"), S("Nome"), 300);
    DBGridRescisoes->addColumn(S("SAIDA"), S("Saída"), 90);
    DBGridRescisoes->addColumn(S("LIQUIDO"), S("Líquido"), 100);

    DBGridItens = new DBGrid(DMDados->DS_RdeRes, this);
    DBGridItens->setObjectName(S("DBGridItensColetiva"));
    DBGridItens->setReadOnly(true);
    DBGridItens->addColumn(S("CTA_CONTABIL"), S("OK"), 40);
    DBGridItens->addColumn(S("CODRDE"), S("Cód"), 50);
    DBGridItens->addColumn(S("DESC_RDE"), S("Descrição"), 200);
    DBGridItens->addColumn(S("OBSERVACAO"), S("Observação"), 160);
    DBGridItens->addColumn(S("QUANT"), S("Quant"), 70);
    DBGridItens->addColumn(S("VALREM"), S("Remuneração"), 100);
    DBGridItens->addColumn(S("VALDES"), S("Desconto"), 100);

    auto *grupoMes = new QGroupBox(S("Mês"), this);
    grupoMes->setObjectName(S("RGMes"));
    RGMes = new QButtonGroup(this);
    auto *lm = new QHBoxLayout(grupoMes);
    static const char *meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int m = 1; m <= 12; ++m) {
        auto *r = new QRadioButton(S(meses[m - 1]), grupoMes);
        RGMes->addButton(r, m);
        lm->addWidget(r);
    }
    EdAno = new QSpinBox(this);
    EdAno->setObjectName(S("EdAno"));
    EdAno->setRange(1990, 2100);
    EdAno->setValue(diaDoProcessamento().year());
    BTGravar = botao(this, "BTGravar", "Gravar");

    auto *grids = new QHBoxLayout;
    grids->addWidget(DBGridRescisoes, 1);
    grids->addWidget(DBGridItens, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(grupoMes);
    baixo->addWidget(new QLabel(S("Ano"), this));
    baixo->addWidget(EdAno);
    baixo->addStretch(1);
    baixo->addWidget(BTGravar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(S("Clique duplo no item marca ou desmarca o OK; Gravar lança o item na folha do mês escolhido"),
                            this));
    l->addLayout(grids, 1);
    l->addLayout(baixo);

    connect(DBGridItens, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridItensDblClick(); }); });
    connect(BTGravar, &QPushButton::clicked, this, [this] { guarded([this] { BTGravarClick(); }); });
}

namespace {
// The current termination and item; false when there is none.
bool itemAtual(ChaveRescisao &chave, QString &codRde, int &tipoLan)
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    ClientDataSet &itens = *DMDados->CDS_RdeRes;
    if (!cds.active() || cds.isEmpty() || !itens.active() || itens.isEmpty())
        return false;
    chave = {int(cds.fieldByName(S("EMPRESA")).asInteger()), int(cds.fieldByName(S("CODIGO")).asInteger()),
             int(cds.fieldByName(S("VIARES")).asInteger())};
    codRde = itens.fieldByName(S("CODRDE")).asString();
    tipoLan = int(itens.fieldByName(S("TIPOLAN")).asInteger());
    return true;
}
} // namespace

void PaginaColetiva::DBGridItensDblClick()
{
    ChaveRescisao chave;
    QString codRde;
    int tipoLan = 0;
    if (!itemAtual(chave, codRde, tipoLan))
        return;
    AlternaOkItemRescisao(DMDados->TOLV.connection(), chave, codRde, tipoLan);
    m_tela.VerRdeRes();
    DMDados->CDS_RdeRes->locate(S("CODRDE;TIPOLAN"), {codRde, tipoLan});
}

bool PaginaColetiva::BTGravarClick()
{
    ChaveRescisao chave;
    QString codRde;
    int tipoLan = 0;
    if (!itemAtual(chave, codRde, tipoLan))
        return false;
    const bool lancou = LancaItemRescisaoHistorico(DMDados->TOLV.connection(), chave, codRde, tipoLan,
                                                   RGMes->checkedId(), EdAno->value());
    if (lancou) {
        // the header's totals follow its items: re-read it, back on the termination
        ClientDataSet &cds = *DMDados->CDS_Rescisoes;
        cds.refresh();
        cds.locate(S("CODIGO;VIARES"), {chave.codigo, chave.via});
        m_tela.VerRdeRes();
    }
    return lancou;
}

// ---------------------------------------------------------------- Importar

PaginaImportar::PaginaImportar(TFR_Rescisoes &tela, QWidget *parent)
    : QWidget(parent), m_tela(tela)
{
    setObjectName(S("TabImportar"));
    Terceiro_CDS = new ClientDataSet(S("Terceiro_CDS"), this);
    Terceiro_CDS->addFieldDef(S("LINHA"), FieldType::Integer);
    Terceiro_CDS->addFieldDef(S("CPF"), FieldType::String, 11);
    Terceiro_CDS->addFieldDef(S("NOME"), FieldType::String, 60);
    Terceiro_CDS->addFieldDef(S("AVISO"), FieldType::Date);
    Terceiro_CDS->addFieldDef(S("DEMISSAO"), FieldType::Date);
    Terceiro_CDS->createDataSet();
    Comparacao_CDS = new ClientDataSet(S("Comparacao_CDS"), this);
    Comparacao_CDS->addFieldDef(S("COD_OUT"), FieldType::String, 10);
    Comparacao_CDS->addFieldDef(S("NOSSOCOD"), FieldType::String, 3);
    Comparacao_CDS->addFieldDef(S("DESC"), FieldType::String, 60);
    Comparacao_CDS->addFieldDef(S("QUANT"), FieldType::Currency);
    Comparacao_CDS->addFieldDef(S("VALOR_OUT"), FieldType::Currency);
    Comparacao_CDS->addFieldDef(S("NOSSO_VALOR"), FieldType::Currency);
    Comparacao_CDS->addFieldDef(S("DIFERECA"), FieldType::Currency);
    Comparacao_CDS->createDataSet();
    Tabela_CDS = new ClientDataSet(S("Tabela_CDS"), this);
    Tabela_CDS->setConnection(&DMDados->TOLV.connection());
    Tabela_CDS->setCommandText(S("select codigo, descricao from tabremdesc where empresa = :WEMP order by codigo"));

    DBGridTerceiro = new DBGrid(new DataSource(Terceiro_CDS, this), this);
    DBGridTerceiro->setObjectName(S("DBGridTerceiro"));
    DBGridTerceiro->setReadOnly(true);
    DBGridTerceiro->addColumn(S("CPF"), S("CPF"), 100);
    DBGridTerceiro->addColumn(S("NOME"), S("Nome"), 260);
    DBGridTerceiro->addColumn(S("AVISO"), S("Aviso"), 90);
    DBGridTerceiro->addColumn(S("DEMISSAO"), S("Demissão"), 90);
    DBGridComparacao = new DBGrid(new DataSource(Comparacao_CDS, this), this);
    DBGridComparacao->setObjectName(S("DBGridComparacao"));
    DBGridComparacao->setReadOnly(true);
    DBGridComparacao->addColumn(S("COD_OUT"), S("Cód Terc"), 60);
    DBGridComparacao->addColumn(S("NOSSOCOD"), S("Nosso Cód"), 70);
    DBGridComparacao->addColumn(S("DESC"), S("Descrição"), 200);
    DBGridComparacao->addColumn(S("QUANT"), S("Quant"), 60);
    DBGridComparacao->addColumn(S("VALOR_OUT"), S("Valor Terc"), 90);
    DBGridComparacao->addColumn(S("NOSSO_VALOR"), S("Nosso Valor"), 90);
    DBGridComparacao->addColumn(S("DIFERECA"), S("Diferença"), 80);
    DBGridTabela = new DBGrid(new DataSource(Tabela_CDS, this), this);
    DBGridTabela->setObjectName(S("DBGridTabela"));
    DBGridTabela->setReadOnly(true);
    DBGridTabela->setColumnSearch(true);
    DBGridTabela->addColumn(S("CODIGO"), S("Cód"), 50);
    DBGridTabela->addColumn(S("DESCRICAO"), S("Descrição"), 260);
    BTImportar = botao(this, "BTImportar", "Importar");
    BTImportar->setVisible(false);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("Rescisões do outro sistema"), this));
    esquerda->addWidget(DBGridTerceiro, 1);
    esquerda->addWidget(new QLabel(S("Verbas Pagas Terceiro"), this));
    esquerda->addWidget(DBGridComparacao, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Nossa Tabela de Rem / Desctos (Localize item clique duplo associar)"), this));
    direita->addWidget(DBGridTabela, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BTImportar);
    direita->addLayout(botoes);
    auto *l = new QHBoxLayout(this);
    l->addLayout(esquerda, 3);
    l->addLayout(direita, 2);

    connect(DBGridTerceiro->dataSource(), &DataSource::currentRowChanged, this,
            [this] { guarded([this] { terceiroMudou(); }); });
    connect(DBGridTabela, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridTabelaDblClick(); }); });
    connect(BTImportar, &QPushButton::clicked, this, [this] { guarded([this] { BTImportarClick(); }); });
}

PaginaImportar::~PaginaImportar() = default;

void PaginaImportar::entra()
{
    Tabela_CDS->close();
    Tabela_CDS->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    Tabela_CDS->open();
    m_rescisoes.clear();
    m_linhas.clear();
    m_montando = true;
    Terceiro_CDS->disableControls();
    Terceiro_CDS->emptyDataSet();
    Comparacao_CDS->emptyDataSet();
    m_outro = ConectaOutroSistema(sessao().BancoOutroSistema, DMDados->TOLV.connection().params());
    if (m_outro)
        m_rescisoes = RescisoesOutroSistema(*m_outro, m_tela.DTIni->date(), m_tela.DTFim->date());
    for (size_t i = 0; i < m_rescisoes.size(); ++i) {
        const RescisaoTerceiro &r = m_rescisoes[i].rescisao;
        Terceiro_CDS->append();
        Terceiro_CDS->fieldByName(S("LINHA")).setAsInteger(qint64(i));
        Terceiro_CDS->fieldByName(S("CPF")).setAsString(r.cpf);
        Terceiro_CDS->fieldByName(S("NOME")).setAsString(r.nome);
        Terceiro_CDS->fieldByName(S("AVISO")).setAsDate(r.aviso);
        Terceiro_CDS->fieldByName(S("DEMISSAO")).setAsDate(r.demissao);
        Terceiro_CDS->post();
    }
    Terceiro_CDS->first();
    Terceiro_CDS->enableControls();
    m_montando = false;
    terceiroMudou();
}

void PaginaImportar::terceiroMudou()
{
    if (m_montando)
        return;
    m_linhas.clear();
    if (m_outro && Terceiro_CDS->active() && !Terceiro_CDS->isEmpty()) {
        const RescisaoOutroSistema &r = m_rescisoes.at(size_t(Terceiro_CDS->fieldByName(S("LINHA")).asInteger()));
        m_linhas = MontaComparacao(DMDados->TOLV.connection(), ItensOutroSistema(*m_outro, r.codFunc, r.idRemessa));
    }
    mostraComparacao(0);
}

// The comparison rows, the cursor on linhaAtual; "Importar" is offered when the
// differences settle and our employee has no termination yet.
void PaginaImportar::mostraComparacao(int linhaAtual)
{
    Comparacao_CDS->disableControls();
    Comparacao_CDS->emptyDataSet();
    for (const LinhaComparacao &l : m_linhas) {
        Comparacao_CDS->append();
        Comparacao_CDS->fieldByName(S("COD_OUT")).setAsString(l.codOut);
        Comparacao_CDS->fieldByName(S("NOSSOCOD")).setAsString(l.nossoCod);
        Comparacao_CDS->fieldByName(S("DESC")).setAsString(l.descricao);
        Comparacao_CDS->fieldByName(S("QUANT")).setAsCurrency(l.quant);
        Comparacao_CDS->fieldByName(S("VALOR_OUT")).setAsCurrency(l.valorOut);
        Comparacao_CDS->fieldByName(S("NOSSO_VALOR")).setAsCurrency(l.nossoValor);
        Comparacao_CDS->fieldByName(S("DIFERECA")).setAsCurrency(l.diferenca());
        Comparacao_CDS->post();
    }
    if (!m_linhas.empty())
        Comparacao_CDS->setRecNo(linhaAtual + 1);
    Comparacao_CDS->enableControls();
    bool pode = !m_linhas.empty() && PodeImportar(m_linhas);
    if (pode) {
        const QString cpf = Terceiro_CDS->fieldByName(S("CPF")).asString();
        const FuncionarioImportacao f = FuncionarioPorCpf(DMDados->TOLV.connection(), sessao().CodEmpresa, cpf);
        pode = !(f.encontrados == 1 && f.temRescisao);
    }
    BTImportar->setVisible(pode);
}

void PaginaImportar::DBGridTabelaDblClick()
{
    if (m_linhas.empty() || !Tabela_CDS->active() || Tabela_CDS->isEmpty())
        return;
    const int atual = Comparacao_CDS->recNo() - 1;
    if (atual < 0 || atual >= int(m_linhas.size()))
        return;
    AssociaCodigo(m_linhas[size_t(atual)], Tabela_CDS->fieldByName(S("CODIGO")).asString().trimmed());
    mostraComparacao(atual);
}

bool PaginaImportar::BTImportarClick()
{
    if (m_linhas.empty() || Terceiro_CDS->isEmpty())
        return false;
    const RescisaoOutroSistema &r = m_rescisoes.at(size_t(Terceiro_CDS->fieldByName(S("LINHA")).asInteger()));
    const bool importou = ImportaRescisaoTerceiro(DMDados->TOLV.connection(), sessao().CodEmpresa, r.rescisao, m_linhas);
    if (importou) {
        BTImportar->setVisible(false);
        DMDados->CDS_Rescisoes->refresh();
        m_tela.BTFiltrarClick();
    }
    return importou;
}

} // namespace zuzaz
