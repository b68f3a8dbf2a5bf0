// The "Lançar" sub-tabs "Rescisão" and "Tabela Rde" of the maintenance console: the loaded
// employee's termination keyed from another system, and that system's code map.
#include "Rotinas.h"

#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/LancaRescisaoOutroSistema.h"
#include "tools/TabelaRdeOutros.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// The pass's message, or its refusal; true when it wrote.
template <typename F>
bool executa(F &&passo)
{
    try {
        ShowMessage(passo().mensagem());
        return true;
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return false;
    }
}

QString celula(QTableWidget *g, int linha, int coluna)
{
    QTableWidgetItem *i = g->item(linha, coluna);
    return i ? i->text().trimmed() : QString();
}
} // namespace

void TFR_Rotinas::montaRescisao()
{
    TabRescisao = new QWidget(PageControl2);
    TabRescisao->setObjectName(S("TabRescisao"));
    PageControl2->addTab(TabRescisao, S("Rescisão"));

    GbResManutencao = new QGroupBox(S(" Manutenção Rescição "), TabRescisao);
    GbResManutencao->setObjectName(S("GbResManutencao"));
    DtResSaida = new QDateEdit(GbResManutencao);
    DtResSaida->setObjectName(S("DtResSaida"));
    setupDatePicker(DtResSaida);
    CBResMotivo = new QComboBox(GbResManutencao);
    CBResMotivo->setObjectName(S("CBResMotivo"));
    CBResMotivo->setMinimumWidth(320);
    auto *lm = new QHBoxLayout(GbResManutencao);
    lm->addWidget(new QLabel(S("Data Saída"), GbResManutencao));
    lm->addWidget(DtResSaida);
    lm->addWidget(new QLabel(S("Motivo do Afastamento"), GbResManutencao));
    lm->addWidget(CBResMotivo);
    lm->addStretch();

    auto *grupo = new QGroupBox(S("Informações do Outro Sistema"), TabRescisao);
    GridRes = new QTableWidget(0, 3, grupo);
    GridRes->setObjectName(S("GridRes"));
    GridRes->setHorizontalHeaderLabels({S("Código"), S("Valor"), S("Descrição Nosso Sistema")});
    GridRes->horizontalHeader()->setStretchLastSection(true);
    GridRes->setColumnWidth(0, 90);
    GridRes->setColumnWidth(1, 110);
    BtResIncluir = botaoNomeado(grupo, "BtResIncluir", S("Incluir"));
    BtResExcluirLinha = botaoNomeado(grupo, "BtResExcluirLinha", S("Excluir"));
    BtResLancar = botaoNomeado(grupo, "BtResLancar", S("Lançar"));
    auto *bg = new QVBoxLayout;
    bg->addWidget(BtResIncluir);
    bg->addWidget(BtResExcluirLinha);
    bg->addStretch();
    bg->addWidget(BtResLancar);
    auto *lg = new QHBoxLayout(grupo);
    lg->addWidget(GridRes, 1);
    lg->addLayout(bg);

    auto *verbas = new QGroupBox(S(" Verbas Pagas ou Descontadas"), TabRescisao);
    CDS_RdeRes = new ClientDataSet(S("CDS_RdeRes"), this);
    CDS_RdeRes->setConnection(m_conexao);
    CDS_RdeRes->setCommandText(
        S("SELECT R.CODRDE, T.DESCRICAO AS DESCRDE, R.VALOR FROM RDERES R "
          "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
          "WHERE R.CODIGO = :WMAT AND R.EMPRESA = :WEMP AND R.TIPOLAN = 0 "
          "AND R.VIARES = (SELECT MAX(VIARES) FROM RESCISOES WHERE CODIGO = :WMAT2 AND EMPRESA = :WEMP2) ORDER BY R.CODRDE"));
    DS_RdeRes = new DataSource(CDS_RdeRes, this);
    DBGridRdeRes = new DBGrid(DS_RdeRes, verbas);
    DBGridRdeRes->setObjectName(S("DBGridRdeRes"));
    DBGridRdeRes->addColumn(S("CODRDE"), S("Código"), 60);
    DBGridRdeRes->addColumn(S("DESCRDE"), S("Descrição"), 300);
    DBGridRdeRes->addColumn(S("VALOR"), S("Valor"), 110);
    DBGridRdeRes->setReadOnly(true);
    EdResValor = new QLineEdit(verbas);
    EdResValor->setObjectName(S("EdResValor"));
    EdResValor->setMaximumWidth(110);
    BtResAlterar = botaoNomeado(verbas, "BtResAlterar", S("Alterar"));
    BtResExcluir = botaoNomeado(verbas, "BtResExcluir", S("Excluir"));
    BtResLiberar = botaoNomeado(verbas, "BtResLiberar", S("Liberar"));
    LbResTotais = new QLabel(verbas);
    LbResTotais->setObjectName(S("LbResTotais"));
    auto *bv = new QHBoxLayout;
    bv->addWidget(new QLabel(S("Valor"), verbas));
    bv->addWidget(EdResValor);
    bv->addWidget(BtResAlterar);
    bv->addWidget(BtResExcluir);
    bv->addStretch();
    bv->addWidget(BtResLiberar);
    auto *lv = new QVBoxLayout(verbas);
    lv->addWidget(DBGridRdeRes, 1);
    lv->addWidget(LbResTotais);
    lv->addLayout(bv);

    auto *l = new QVBoxLayout(TabRescisao);
    l->addWidget(GbResManutencao);
    l->addWidget(grupo, 2);
    l->addWidget(verbas, 3);

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    connect(BtResIncluir, &QPushButton::clicked, this, [this] {
        const int linha = GridRes->rowCount();
        GridRes->insertRow(linha);
        GridRes->setCurrentCell(linha, 0);
        GridRes->setFocus();
    });
    connect(BtResExcluirLinha, &QPushButton::clicked, this, [this] {
        if (GridRes->currentRow() >= 0)
            GridRes->removeRow(GridRes->currentRow());
    });
    connect(GridRes, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 0)
            guarded([&] { descreveLinhaOutro(GridRes, linha, 2); });
    });
    liga(BtResLancar, &TFR_Rotinas::BtResLancarClick);
    liga(BtResAlterar, &TFR_Rotinas::BtResAlterarClick);
    liga(BtResExcluir, &TFR_Rotinas::BtResExcluirClick);
    liga(BtResLiberar, &TFR_Rotinas::BtResLiberarClick);
}

void TFR_Rotinas::mostraRescisao()
{
    CDS_RdeRes->close();
    GridRes->setRowCount(0);
    LbResTotais->clear();
    const bool temFuncionario = m_matFun > 0;
    for (QPushButton *b : {BtResLancar, BtResAlterar, BtResExcluir, BtResLiberar})
        b->setEnabled(temFuncionario);
    if (CBResMotivo->count() == 0)
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, DESCRICAO FROM TABOCO WHERE CODIGO < 100 ORDER BY CODIGO")).rows)
            CBResMotivo->addItem(S("%1 - %2").arg(r[0].toInt()).arg(r[1].toString().trimmed()), r[0].toInt());
    if (!temFuncionario) {
        GbResManutencao->setVisible(false);
        return;
    }
    const int empresa = sessao().CodEmpresa;
    CDS_RdeRes->paramByName(S("WMAT")).setAsInteger(m_matFun);
    CDS_RdeRes->paramByName(S("WEMP")).setAsInteger(empresa);
    CDS_RdeRes->paramByName(S("WMAT2")).setAsInteger(m_matFun);
    CDS_RdeRes->paramByName(S("WEMP2")).setAsInteger(empresa);
    CDS_RdeRes->open();
    const db::QueryResult h = m_conexao->execute(
        S("SELECT SAIDA, CODAFT, STATUS, BRUTO, DESCTO, LIQUIDO FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = ? "
          "ORDER BY VIARES DESC ROWS 1"),
        {m_matFun, empresa});
    // A new termination asks for its exit date and cause; one there shows them with its totals.
    GbResManutencao->setVisible(h.rows.empty());
    if (h.rows.empty()) {
        const int mes = CBMes->currentIndex() + 1;
        if (mes <= 12)
            DtResSaida->setDate(QDate(SpinAno->value(), mes, 1).addMonths(1).addDays(-1));
        LbResTotais->setText(S("Sem rescisão: informe a data de saída e o motivo; a rescisão é criada com os lançamentos."));
        return;
    }
    const db::Row &r = h.rows[0];
    auto v = [&](int i) { return Currency::fromVariant(r[size_t(i)]).value_or(Currency()).toBrazilian(); };
    const bool liberada = r[2].toInt() == 1;
    LbResTotais->setText(S("Saída %1   Motivo %2   Bruto %3   Descontos %4   Líquido %5   %6")
                             .arg(r[0].toDate().toString(S("dd/MM/yyyy")))
                             .arg(r[1].toInt())
                             .arg(v(3), v(4), v(5), liberada ? S("Liberada") : S("A liberar")));
    for (QPushButton *b : {BtResLancar, BtResAlterar, BtResExcluir, BtResLiberar})
        b->setEnabled(!liberada);
}

void TFR_Rotinas::BtResLancarClick()
{
    if (m_matFun <= 0) {
        ShowMessage(S("Localize o funcionário antes de lançar."));
        return;
    }
    RescisaoOutroSistema r;
    r.empresa = sessao().CodEmpresa;
    r.matFun = m_matFun;
    if (!GbResManutencao->isHidden()) {
        r.saida = DtResSaida->date();
        r.causa = CBResMotivo->currentData().toInt();
    }
    for (int linha = 0; linha < GridRes->rowCount(); ++linha) {
        if (celula(GridRes, linha, 0).isEmpty() && celula(GridRes, linha, 1).isEmpty())
            continue;
        bool ok = false;
        ItemOutroSistema item;
        item.codigo = celula(GridRes, linha, 0).toInt(&ok);
        const auto valor = Currency::parseBrazilian(celula(GridRes, linha, 1));
        if (!ok || item.codigo <= 0 || !valor) {
            ShowMessage(S("Linha %1: informe o código do outro sistema (número) e o valor. Nada foi gravado.").arg(linha + 1));
            return;
        }
        item.valor = *valor;
        r.itens << item;
    }
    if (r.itens.isEmpty() && GbResManutencao->isHidden()) {
        ShowMessage(S("Inclua os lançamentos do outro sistema."));
        return;
    }
    if (executa([&] { return LancaRescisaoOutroSistema(*m_conexao, r); }))
        mostraRescisao();
}

void TFR_Rotinas::BtResAlterarClick()
{
    if (!CDS_RdeRes->active() || CDS_RdeRes->isEmpty())
        return;
    const auto valor = Currency::parseBrazilian(EdResValor->text().trimmed());
    if (!valor) {
        ShowMessage(S("Informe o valor do lançamento."));
        return;
    }
    const QString cod = CDS_RdeRes->fieldByName(S("CODRDE")).asString().trimmed();
    if (executa([&] { return AlteraItemRescisaoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, cod, *valor); }))
        mostraRescisao();
}

void TFR_Rotinas::BtResExcluirClick()
{
    if (!CDS_RdeRes->active() || CDS_RdeRes->isEmpty())
        return;
    const QString cod = CDS_RdeRes->fieldByName(S("CODRDE")).asString().trimmed();
    if (!ConfirmaExclusao())
        return;
    executa([&] { return ExcluiItemRescisaoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, cod); });
    mostraRescisao();
}

void TFR_Rotinas::BtResLiberarClick()
{
    if (m_matFun <= 0 || !ConfirmaSimNao(S("Confirma Liberação"), S("Rescisão")))
        return;
    executa([&] { return LiberaRescisaoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun); });
    mostraRescisao();
}

void TFR_Rotinas::montaTabelaRde()
{
    TabTabelaRde = new QWidget(PageControl2);
    TabTabelaRde->setObjectName(S("TabTabelaRde"));
    PageControl2->addTab(TabTabelaRde, S("Tabela Rde"));

    CDS_RdeOut = new ClientDataSet(S("CDS_RdeOut"), this);
    CDS_RdeOut->setConnection(m_conexao);
    CDS_RdeOut->setCommandText(S("SELECT CODIGO, COD_OUTRO, DESCRICAO, NOSSOCOD, TIPO, TIPORDE, EMPRESA FROM RDE_OUTROS "
                                 "WHERE EMPRESA = :WEMP OR EMPRESA IS NULL ORDER BY COD_OUTRO"));
    DS_RdeOut = new DataSource(CDS_RdeOut, this);
    DBGridRdeOut = new DBGrid(DS_RdeOut, TabTabelaRde);
    DBGridRdeOut->setObjectName(S("DBGridRdeOut"));
    DBGridRdeOut->addColumn(S("COD_OUTRO"), S("Código"), 70);
    DBGridRdeOut->addColumn(S("DESCRICAO"), S("Descrição"), 260);
    DBGridRdeOut->addColumn(S("NOSSOCOD"), S("Cod Velmo"), 75);
    DBGridRdeOut->addColumn(S("TIPORDE"), S("Tipo"), 45);
    DBGridRdeOut->setReadOnly(true);

    CDS_TabRdeNossa = new ClientDataSet(S("CDS_TabRde"), this);
    CDS_TabRdeNossa->setConnection(m_conexao);
    CDS_TabRdeNossa->setCommandText(S("SELECT CODIGO, DESCRICAO FROM TABREMDESC WHERE EMPRESA = :WEMP ORDER BY CODIGO"));
    DS_TabRdeNossa = new DataSource(CDS_TabRdeNossa, this);
    DBGridTabRde = new DBGrid(DS_TabRdeNossa, TabTabelaRde);
    DBGridTabRde->setObjectName(S("DBGridTabRde"));
    DBGridTabRde->addColumn(S("CODIGO"), S("Codigo"), 60);
    DBGridTabRde->addColumn(S("DESCRICAO"), S("Descrição"), 280);
    DBGridTabRde->setReadOnly(true);

    EdOutCodigo = new QLineEdit(TabTabelaRde);
    EdOutCodigo->setObjectName(S("EdOutCodigo"));
    EdOutCodigo->setMaximumWidth(90);
    EdOutDescricao = new QLineEdit(TabTabelaRde);
    EdOutDescricao->setObjectName(S("EdOutDescricao"));
    EdOutDescricao->setMaxLength(60);
    CBOutTipo = new QComboBox(TabTabelaRde);
    CBOutTipo->setObjectName(S("CBOutTipo"));
    CBOutTipo->addItem(S("P - Provento"), S("P"));
    CBOutTipo->addItem(S("D - Desconto"), S("D"));
    BtOutIncluir = botaoNomeado(TabTabelaRde, "BtOutIncluir", S("Incluir"));
    BtOutAlterar = botaoNomeado(TabTabelaRde, "BtOutAlterar", S("Alterar"));
    BtOutExcluir = botaoNomeado(TabTabelaRde, "BtOutExcluir", S("Excluir"));
    BtOutSalvar = botaoNomeado(TabTabelaRde, "BtOutSalvar", S("Salvar"));
    BtOutCancelar = botaoNomeado(TabTabelaRde, "BtOutCancelar", S("Cancelar"));
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(S("Código"), TabTabelaRde));
    campos->addWidget(EdOutCodigo);
    campos->addWidget(new QLabel(S("Descrição"), TabTabelaRde));
    campos->addWidget(EdOutDescricao, 1);
    campos->addWidget(new QLabel(S("Tipo"), TabTabelaRde));
    campos->addWidget(CBOutTipo);
    for (QPushButton *b : {BtOutIncluir, BtOutAlterar, BtOutExcluir, BtOutSalvar, BtOutCancelar})
        campos->addWidget(b);

    auto *grids = new QGridLayout;
    grids->addWidget(new QLabel(S("Dê clique duplo paa gravar nosso codigo"), TabTabelaRde), 0, 0);
    grids->addWidget(new QLabel(S("Tabela da Ormeda Sistema (Para Incluir va no Menu)"), TabTabelaRde), 0, 1);
    grids->addWidget(DBGridRdeOut, 1, 0);
    grids->addWidget(DBGridTabRde, 1, 1);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 2);
    auto *l = new QVBoxLayout(TabTabelaRde);
    l->addLayout(campos);
    l->addLayout(grids, 1);

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BtOutSalvar, &TFR_Rotinas::BtOutSalvarClick);
    liga(BtOutExcluir, &TFR_Rotinas::BtOutExcluirClick);
    connect(BtOutIncluir, &QPushButton::clicked, this, [this] { editaCodigoOutro(false); });
    connect(BtOutAlterar, &QPushButton::clicked, this, [this] { editaCodigoOutro(true); });
    connect(BtOutCancelar, &QPushButton::clicked, this, [this] {
        m_editandoOutro = false;
        ajustaBotoesOutro();
    });
    connect(DBGridRdeOut, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridRdeOutDblClick(); }); });
    ajustaBotoesOutro();
}

void TFR_Rotinas::mostraTabelaRde()
{
    for (ClientDataSet *c : {CDS_RdeOut, CDS_TabRdeNossa}) {
        const int linha = c->active() ? c->recNo() : 0;
        c->close();
        c->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        c->open();
        if (linha > 1)
            c->setRecNo(std::min(linha, c->recordCount()));
    }
}

void TFR_Rotinas::ajustaBotoesOutro()
{
    for (QPushButton *b : {BtOutIncluir, BtOutAlterar, BtOutExcluir})
        b->setVisible(!m_editandoOutro);
    for (QPushButton *b : {BtOutSalvar, BtOutCancelar})
        b->setVisible(m_editandoOutro);
    for (QWidget *w : std::initializer_list<QWidget *>{EdOutCodigo, EdOutDescricao, CBOutTipo})
        w->setEnabled(m_editandoOutro);
}

void TFR_Rotinas::editaCodigoOutro(bool alterar)
{
    if (!CDS_RdeOut->active())
        mostraTabelaRde();
    m_chaveOutro = 0;
    EdOutCodigo->clear();
    EdOutDescricao->clear();
    CBOutTipo->setCurrentIndex(0);
    if (alterar) {
        if (CDS_RdeOut->isEmpty())
            return;
        m_chaveOutro = int(CDS_RdeOut->fieldByName(S("CODIGO")).asInteger());
        EdOutCodigo->setText(CDS_RdeOut->fieldByName(S("COD_OUTRO")).asString().trimmed());
        EdOutDescricao->setText(CDS_RdeOut->fieldByName(S("DESCRICAO")).asString().trimmed());
        const int t = CBOutTipo->findData(CDS_RdeOut->fieldByName(S("TIPORDE")).asString().trimmed());
        CBOutTipo->setCurrentIndex(t < 0 ? 0 : t);
    }
    m_editandoOutro = true;
    ajustaBotoesOutro();
    EdOutCodigo->setFocus();
}

// A row shared by every company reaches them all: the clerk is told and asked first.
bool TFR_Rotinas::confirmaCodigoCompartilhado(int chave)
{
    return chave <= 0 || !CodigoOutroCompartilhado(*m_conexao, chave)
        || Confirma(S("Este código do outro sistema é comum a todas as empresas: a alteração vale para todas. Confirma?"));
}

void TFR_Rotinas::BtOutSalvarClick()
{
    CodigoOutro c;
    c.chave = m_chaveOutro;
    bool ok = false;
    c.codOutro = EdOutCodigo->text().trimmed().toInt(&ok);
    if (!ok)
        c.codOutro = 0;
    c.descricao = EdOutDescricao->text();
    c.tipoRde = CBOutTipo->currentData().toString();
    c.tipo = S("V");
    if (!confirmaCodigoCompartilhado(c.chave))
        return;
    if (!executa([&] { return GravaCodigoOutro(*m_conexao, sessao().CodEmpresa, c); }))
        return;
    m_editandoOutro = false;
    ajustaBotoesOutro();
    mostraTabelaRde();
    CDS_RdeOut->locate(S("COD_OUTRO"), {c.codOutro});
}

void TFR_Rotinas::BtOutExcluirClick()
{
    if (!CDS_RdeOut->active() || CDS_RdeOut->isEmpty())
        return;
    const int chave = int(CDS_RdeOut->fieldByName(S("CODIGO")).asInteger());
    if (!confirmaCodigoCompartilhado(chave) || !ConfirmaExclusao())
        return;
    executa([&] { return ExcluiCodigoOutro(*m_conexao, chave); });
    mostraTabelaRde();
}

void TFR_Rotinas::DBGridRdeOutDblClick()
{
    if (!CDS_RdeOut->active() || CDS_RdeOut->isEmpty() || !CDS_TabRdeNossa->active() || CDS_TabRdeNossa->isEmpty())
        return;
    const int chave = int(CDS_RdeOut->fieldByName(S("CODIGO")).asInteger());
    const QString nosso = CDS_TabRdeNossa->fieldByName(S("CODIGO")).asString().trimmed();
    if (!confirmaCodigoCompartilhado(chave))
        return;
    executa([&] { return MapeiaCodigoOutro(*m_conexao, sessao().CodEmpresa, chave, nosso); });
    mostraTabelaRde();
}

void TFR_Rotinas::BtBasesAtualizarClick()
{
    const QString mes = mesAno();
    executa([&] { return RecarimbaIncidencias(*m_conexao, sessao().CodEmpresa, mes, [](const QString &t) { return Confirma(t); }); });
    if (m_matFun > 0)
        mostraMes();
}

} // namespace zuzaz
