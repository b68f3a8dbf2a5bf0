// The "Lançar" sub-tabs "Férias" and "Afastamentos" of the maintenance console: the loaded
// employee's vacation receipt and leaves, keyed beside the month from another system.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/FolhaGeral.h"
#include "tools/LancaFeriasAfastamentos.h"
#include "tools/LancaItensMesOutroSistema.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

QDateEdit *campoData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    setupDatePicker(d);
    return d;
}

// The pass's message, or its refusal; true when it wrote.
template <typename F>
bool executaPasso(F &&passo)
{
    try {
        ShowMessage(passo().mensagem());
        return true;
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return false;
    }
}
} // namespace

void TFR_Rotinas::montaFerias()
{
    TabFerias = new QWidget(PageControl2);
    TabFerias->setObjectName(S("TabFerias"));
    PageControl2->addTab(TabFerias, S("Férias"));
    DtFerIniAqu = campoData(TabFerias, "DtFerIniAqu");
    DtFerFimAqu = campoData(TabFerias, "DtFerFimAqu");
    DtFerIniG = campoData(TabFerias, "DtFerIniG");
    DtFerFimG = campoData(TabFerias, "DtFerFimG");
    LbFerDias = new QLabel(TabFerias);
    LbFerDias->setObjectName(S("LbFerDias"));
    BtFerSalvar = botaoNomeado(TabFerias, "BtFerSalvar", S("Salvar"));
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(S("Inicio Aquisição"), TabFerias), 0, 0);
    campos->addWidget(DtFerIniAqu, 0, 1);
    campos->addWidget(new QLabel(S("Fim Aquisição"), TabFerias), 0, 2);
    campos->addWidget(DtFerFimAqu, 0, 3);
    campos->addWidget(new QLabel(S("Inicio Gozo"), TabFerias), 1, 0);
    campos->addWidget(DtFerIniG, 1, 1);
    campos->addWidget(new QLabel(S("Fim Gozo"), TabFerias), 1, 2);
    campos->addWidget(DtFerFimG, 1, 3);
    campos->addWidget(LbFerDias, 1, 4);
    campos->addWidget(BtFerSalvar, 1, 5);
    campos->setColumnStretch(6, 1);

    CDS_RecFer = new ClientDataSet(S("CDS_RecFer"), this);
    CDS_RecFer->setConnection(m_conexao);
    CDS_RecFer->setCommandText(S("SELECT INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, BRUTO1, DESC01, LIQU01, SITREC FROM RECFER "
                                 "WHERE MATFUN = :WMAT AND EMPRESA = :WEMP ORDER BY INIG01"));
    DS_RecFer = new DataSource(CDS_RecFer, this);
    DBGridRecFer = new DBGrid(DS_RecFer, TabFerias);
    DBGridRecFer->setObjectName(S("DBGridRecFer"));
    DBGridRecFer->addColumn(S("INIAQU"), S("Inicio Aquisição"), 110);
    DBGridRecFer->addColumn(S("FIMAQU"), S("Fim Aquisição"), 110);
    DBGridRecFer->addColumn(S("INIG01"), S("Inicio Gozo"), 100);
    DBGridRecFer->addColumn(S("FIMG01"), S("Fim Gozo"), 100);
    DBGridRecFer->addColumn(S("DIAS01"), S("Dias"), 50);
    DBGridRecFer->addColumn(S("BRUTO1"), S("Bruto 1o Período"), 110);
    DBGridRecFer->addColumn(S("DESC01"), S("Descontos"), 100);
    DBGridRecFer->addColumn(S("LIQU01"), S("Líquido"), 100);
    DBGridRecFer->setReadOnly(true);
    auto *l = new QVBoxLayout(TabFerias);
    l->addLayout(campos);
    l->addWidget(new QLabel(S("Os itens de férias do mês lançado (menos o 521) vão para o recibo."), TabFerias));
    l->addWidget(DBGridRecFer, 1);

    // Enjoyment of 30 days by default; the days follow the dates.
    connect(DtFerIniG, &QDateEdit::dateChanged, this, [this](const QDate &d) { DtFerFimG->setDate(d.addDays(29)); });
    connect(DtFerFimG, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        LbFerDias->setText(S("Dias: %1").arg(DtFerIniG->date().daysTo(d) + 1));
    });
    connect(DtFerIniAqu, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { DtFerFimAqu->setDate(d.addYears(1).addDays(-1)); });
}

void TFR_Rotinas::montaAfastamentos()
{
    TabAfastamentos = new QWidget(PageControl2);
    TabAfastamentos->setObjectName(S("TabAfastamentos"));
    PageControl2->addTab(TabAfastamentos, S("Afastamentos"));
    CBAfast = new QComboBox(TabAfastamentos);
    CBAfast->setObjectName(S("CBAfast"));
    CBAfast->setMinimumWidth(300);
    DtAftIni = campoData(TabAfastamentos, "DtAftIni");
    DtAftFim = campoData(TabAfastamentos, "DtAftFim");
    CkAftSemFim = new QCheckBox(S("Sem fim"), TabAfastamentos);
    CkAftSemFim->setObjectName(S("CkAftSemFim"));
    BtAftIncluir = botaoNomeado(TabAfastamentos, "BtAftIncluir", S("Incluir"));
    BtAftExcluir = botaoNomeado(TabAfastamentos, "BtAftExcluir", S("Excluir"));
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(S("Afastamento"), TabAfastamentos));
    campos->addWidget(CBAfast);
    campos->addWidget(new QLabel(S("Inicio"), TabAfastamentos));
    campos->addWidget(DtAftIni);
    campos->addWidget(new QLabel(S("Fim"), TabAfastamentos));
    campos->addWidget(DtAftFim);
    campos->addWidget(CkAftSemFim);
    campos->addWidget(BtAftIncluir);
    campos->addWidget(BtAftExcluir);
    campos->addStretch();

    CDS_Ocorrencias = new ClientDataSet(S("CDS_Ocorrencias"), this);
    CDS_Ocorrencias->setConnection(m_conexao);
    CDS_Ocorrencias->setCommandText(S("SELECT O.CODIGO, T.DESCRICAO, O.DATINI, O.DATFIM FROM OCORRENCIAS O "
                                      "LEFT JOIN TABOCO T ON T.CODIGO = O.CODIGO "
                                      "WHERE O.MATFUN = :WMAT AND O.EMPRESA = :WEMP ORDER BY O.DATINI"));
    DS_Ocorrencias = new DataSource(CDS_Ocorrencias, this);
    DBGridOco = new DBGrid(DS_Ocorrencias, TabAfastamentos);
    DBGridOco->setObjectName(S("DBGridOco"));
    DBGridOco->addColumn(S("CODIGO"), S("Cód"), 50);
    DBGridOco->addColumn(S("DESCRICAO"), S("Descrição"), 300);
    DBGridOco->addColumn(S("DATINI"), S("Inicio"), 100);
    DBGridOco->addColumn(S("DATFIM"), S("Fim"), 100);
    DBGridOco->setReadOnly(true);
    auto *l = new QVBoxLayout(TabAfastamentos);
    l->addLayout(campos);
    l->addWidget(DBGridOco, 1);
    connect(CkAftSemFim, &QCheckBox::toggled, DtAftFim, &QWidget::setDisabled);
}

void TFR_Rotinas::mostraFeriasAfastamentos()
{
    CDS_RecFer->close();
    CDS_Ocorrencias->close();
    const bool temFuncionario = m_matFun > 0;
    BtFerSalvar->setEnabled(temFuncionario);
    BtAftIncluir->setEnabled(temFuncionario);
    BtAftExcluir->setEnabled(temFuncionario);
    if (!temFuncionario)
        return;
    const int empresa = sessao().CodEmpresa;
    for (ClientDataSet *c : {CDS_RecFer, CDS_Ocorrencias}) {
        c->paramByName(S("WMAT")).setAsInteger(m_matFun);
        c->paramByName(S("WEMP")).setAsInteger(empresa);
        c->open();
    }
    if (CBAfast->count() == 0)
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, DESCRICAO FROM TABOCO WHERE CODIGO > 100 ORDER BY CODIGO")).rows)
            CBAfast->addItem(S("%1 - %2").arg(r[0].toInt()).arg(r[1].toString().trimmed()), r[0].toInt());
    // A new receipt starts from the admission and the first day of the keyed month.
    const db::QueryResult f =
        m_conexao->execute(S("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {m_matFun, empresa});
    if (!f.rows.empty() && f.rows[0][0].toDate().isValid())
        DtFerIniAqu->setDate(f.rows[0][0].toDate());
    const int mes = CBMes->currentIndex() + 1;
    if (mes <= 12) {
        DtFerIniG->setDate(QDate(SpinAno->value(), mes, 1));
        DtAftIni->setDate(QDate(SpinAno->value(), mes, 1));
        DtAftFim->setDate(QDate(SpinAno->value(), mes, 1).addMonths(1).addDays(-1));
    }
}

void TFR_Rotinas::BtFerSalvarClick()
{
    FeriasOutroSistema f;
    f.empresa = sessao().CodEmpresa;
    f.matFun = m_matFun;
    f.mes = CBMes->currentIndex() + 1;
    f.ano = SpinAno->value();
    f.iniAqu = DtFerIniAqu->date();
    f.fimAqu = DtFerFimAqu->date();
    f.iniG = DtFerIniG->date();
    f.fimG = DtFerFimG->date();
    if (executaPasso([&] { return LancaFeriasOutroSistema(*m_conexao, f); }))
        mostraFeriasAfastamentos();
}

void TFR_Rotinas::BtAftIncluirClick()
{
    if (CBAfast->currentIndex() < 0) {
        ShowMessage(S("Escolha o afastamento."));
        return;
    }
    const QDate fim = CkAftSemFim->isChecked() ? QDate() : DtAftFim->date();
    if (executaPasso([&] {
            return LancaAfastamentoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, CBAfast->currentData().toInt(),
                                                DtAftIni->date(), fim);
        }))
        mostraFeriasAfastamentos();
}

void TFR_Rotinas::BtAftExcluirClick()
{
    if (!CDS_Ocorrencias->active() || CDS_Ocorrencias->isEmpty())
        return;
    const int codigo = int(CDS_Ocorrencias->fieldByName(S("CODIGO")).asInteger());
    const QDate inicio = CDS_Ocorrencias->fieldByName(S("DATINI")).asDate();
    if (!ConfirmaExclusao())
        return;
    executaPasso([&] { return ExcluiAfastamentoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, codigo, inicio); });
    mostraFeriasAfastamentos();
}


// ---- "Zuzaz": the month's items and the employee group ------------------------------------

namespace {

QLineEdit *campoTexto(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

QComboBox *lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

void escolhe(QComboBox *c, const QVariant &valor)
{
    const int i = c->findData(valor);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

QWidget *TFR_Rotinas::montaItensMes(QWidget *pai)
{
    auto *painel = new QWidget(pai);
    BtItemAlterar = botaoNomeado(painel, "BtItemAlterar", S("Alterar"));
    BtItemExcluir = botaoNomeado(painel, "BtItemExcluir", S("Excluir"));
    BtItemAtualiza = botaoNomeado(painel, "BtItemAtualiza", S("Atualiza"));
    GrupoItem = new QGroupBox(S("Alterar lançamento"), painel);
    GrupoItem->setObjectName(S("GrupoItem"));
    EdItemQuant = campoTexto(GrupoItem, "EdItemQuant", 12);
    EdItemValor = campoTexto(GrupoItem, "EdItemValor", 16);
    RgSomar = new DBRadioGroup(S("Somar"), GrupoItem);
    RgSomar->setObjectName(S("RgSomar"));
    RgSomar->setItems({S("Sim"), S("Não")});
    RgSomar->setColumns(2);
    BtItemSalvar = botaoNomeado(GrupoItem, "BtItemSalvar", S("Salvar"));
    BtItemCancelar = botaoNomeado(GrupoItem, "BtItemCancelar", S("Cancelar"));
    auto *lg = new QHBoxLayout(GrupoItem);
    lg->addWidget(new QLabel(S("Quant"), GrupoItem));
    lg->addWidget(EdItemQuant);
    lg->addWidget(new QLabel(S("Valor"), GrupoItem));
    lg->addWidget(EdItemValor);
    lg->addWidget(RgSomar);
    lg->addWidget(BtItemSalvar);
    lg->addWidget(BtItemCancelar);
    GrupoItem->setVisible(false);
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(BtItemAlterar);
    l->addWidget(BtItemExcluir);
    l->addWidget(BtItemAtualiza);
    l->addWidget(GrupoItem, 1);
    l->addStretch();

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BtItemAlterar, &TFR_Rotinas::BtItemAlterarClick);
    liga(BtItemExcluir, &TFR_Rotinas::BtItemExcluirClick);
    liga(BtItemAtualiza, &TFR_Rotinas::BtItemAtualizaClick);
    liga(BtItemSalvar, &TFR_Rotinas::BtItemSalvarClick);
    liga(BtItemCancelar, &TFR_Rotinas::BtItemCancelarClick);
    return painel;
}

namespace {

// The selected item of the month's grid, or none.
std::optional<ItemMesOutroSistema> itemEscolhido(ClientDataSet *rde, int matFun, const QString &mesAno)
{
    if (matFun <= 0 || !rde->active() || rde->isEmpty()) {
        ShowMessage(S("Escolha o lançamento na grade do mês."));
        return std::nullopt;
    }
    return ItemMesOutroSistema{sessao().CodEmpresa, matFun, mesAno, rde->fieldByName(S("CODRDE")).asString().trimmed(),
                               int(rde->fieldByName(S("TIPORDE")).asInteger())};
}

} // namespace

void TFR_Rotinas::BtItemAlterarClick()
{
    if (!itemEscolhido(CDS_Rde, m_matFun, mesAno()))
        return;
    EdItemQuant->setText(CDS_Rde->fieldByName(S("QUANT")).asCurrency().toBrazilian());
    EdItemValor->setText(CDS_Rde->fieldByName(S("VALOR")).asCurrency().toBrazilian());
    GrupoItem->setTitle(S("Alterar lançamento %1 - %2")
                            .arg(CDS_Rde->fieldByName(S("CODRDE")).asString().trimmed(),
                                 CDS_Rde->fieldByName(S("DESCRDE")).asString().trimmed()));
    GrupoItem->setVisible(true);
    for (QPushButton *b : {BtItemAlterar, BtItemExcluir, BtItemAtualiza})
        b->setVisible(false);
    DBGridRde->setEnabled(false);
    EdItemValor->setFocus();
    EdItemValor->selectAll();
}

void TFR_Rotinas::BtItemCancelarClick()
{
    GrupoItem->setVisible(false);
    for (QPushButton *b : {BtItemAlterar, BtItemExcluir, BtItemAtualiza})
        b->setVisible(true);
    DBGridRde->setEnabled(true);
}

void TFR_Rotinas::BtItemSalvarClick()
{
    const auto item = itemEscolhido(CDS_Rde, m_matFun, mesAno());
    if (!item)
        return;
    const auto quant = Currency::parseBrazilian(EdItemQuant->text().trimmed().isEmpty() ? S("0") : EdItemQuant->text().trimmed());
    const auto valor = Currency::parseBrazilian(EdItemValor->text().trimmed());
    if (!quant || !valor) {
        ShowMessage(S("Informe a quantidade e o valor em números (ex.: 1.234,56). Nada foi gravado."));
        return;
    }
    AlteracaoItemMes a{*item, *quant, *valor, RgSomar->itemIndex() == 0};
    if (executaPasso([&] { return AlteraItemMesOutroSistema(*m_conexao, a); }))
        BtItemCancelarClick();
    mostraMes();
}

void TFR_Rotinas::BtItemExcluirClick()
{
    const auto item = itemEscolhido(CDS_Rde, m_matFun, mesAno());
    if (!item || !ConfirmaExclusao())
        return;
    executaPasso([&] { return ExcluiItemMesOutroSistema(*m_conexao, *item); });
    mostraMes();
}

void TFR_Rotinas::BtItemAtualizaClick()
{
    const auto item = itemEscolhido(CDS_Rde, m_matFun, mesAno());
    if (!item)
        return;
    executaPasso([&] { return AtualizaItemMesOutroSistema(*m_conexao, *item); });
    mostraMes();
}

QGroupBox *TFR_Rotinas::montaCadastro(QWidget *pai)
{
    GrupoCadastro = new QGroupBox(S("Informações Cadastrais"), pai);
    GrupoCadastro->setObjectName(S("GrupoCadastro"));
    QWidget *g = GrupoCadastro;
    EdCadCodigo = campoTexto(g, "EdCadCodigo", 9);
    EdCadNome = campoTexto(g, "EdCadNome", 50);
    DtCadNasc = campoData(g, "DtCadNasc");
    CBCadSetor = lista(g, "CBCadSetor");
    CBCadFuncao = lista(g, "CBCadFuncao");
    EdCadCPF = campoTexto(g, "EdCadCPF", 11);
    EdCadCTPS = campoTexto(g, "EdCadCTPS", 11);
    EdCadSerie = campoTexto(g, "EdCadSerie", 5);
    EdCadPIS = campoTexto(g, "EdCadPIS", 15);
    DtCadAdmissao = campoData(g, "DtCadAdmissao");
    CBCadAft = lista(g, "CBCadAft");
    DtCadDeslig = campoData(g, "DtCadDeslig");
    CkCadSemDeslig = new QCheckBox(S("Sem"), g);
    CkCadSemDeslig->setObjectName(S("CkCadSemDeslig"));
    LbCadTotais = new QLabel(g);
    LbCadTotais->setObjectName(S("LbCadTotais"));
    BtCadIncluir = botaoNomeado(g, "BtCadIncluir", S("Incluir"));
    BtCadAlterar = botaoNomeado(g, "BtCadAlterar", S("Alterar"));
    BtCadSalvar = botaoNomeado(g, "BtCadSalvar", S("Salvar"));
    BtCadCancelar = botaoNomeado(g, "BtCadCancelar", S("Cancelar"));
    BtCadExcluir = botaoNomeado(g, "BtCadExcluir", S("Excluir"));
    BtCadExcluir->setToolTip(S("Exclui o mês lançado do funcionário (cabeçalho e lançamentos)"));

    auto *f = new QGridLayout;
    int linha = 0;
    auto par = [&](const char *rotulo, QWidget *w, int coluna) {
        f->addWidget(new QLabel(S(rotulo), g), linha, coluna);
        f->addWidget(w, linha, coluna + 1);
    };
    par("Código", EdCadCodigo, 0);
    par("Nome", EdCadNome, 2);
    ++linha;
    par("Nascimento", DtCadNasc, 0);
    par("Setor", CBCadSetor, 2);
    ++linha;
    par("Admissão", DtCadAdmissao, 0);
    par("Função", CBCadFuncao, 2);
    ++linha;
    par("CPF", EdCadCPF, 0);
    par("PIS", EdCadPIS, 2);
    ++linha;
    par("CTPS", EdCadCTPS, 0);
    par("Série", EdCadSerie, 2);
    ++linha;
    // The leave beside the sector and job, the exit date beside the dates: the long choices
    // share one column, so the group leaves the other system's items their room at 1366x768.
    auto *deslig = new QHBoxLayout;
    deslig->addWidget(DtCadDeslig);
    deslig->addWidget(CkCadSemDeslig);
    f->addWidget(new QLabel(S("Desligamento"), g), linha, 0);
    f->addLayout(deslig, linha, 1);
    par("Afastamento", CBCadAft, 2);
    f->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtCadIncluir, BtCadAlterar, BtCadSalvar, BtCadCancelar, BtCadExcluir})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(g);
    l->addLayout(f);
    l->addWidget(LbCadTotais);
    l->addLayout(botoes);

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { guarded([this, fn] { (this->*fn)(); }); });
    };
    liga(BtCadIncluir, &TFR_Rotinas::BtCadIncluirClick);
    liga(BtCadAlterar, &TFR_Rotinas::BtCadAlterarClick);
    liga(BtCadSalvar, &TFR_Rotinas::BtCadSalvarClick);
    liga(BtCadCancelar, &TFR_Rotinas::BtCadCancelarClick);
    liga(BtCadExcluir, &TFR_Rotinas::BtCadExcluirClick);
    connect(EdCadCodigo, &QLineEdit::editingFinished, this, [this] {
        if (m_cadastro == EdicaoCadastro::Incluindo)
            guarded([this] { EdCadCodigoExit(); });
    });
    connect(CkCadSemDeslig, &QCheckBox::toggled, DtCadDeslig, &QWidget::setDisabled);
    ajustaCadastro(EdicaoCadastro::Nenhuma);
    guarded([this] { mostraCadastro(); });  // the choices, for a new employee before any "Localizar"
    return GrupoCadastro;
}

// Which fields and buttons the employee group offers: browsing, a new employee, or the
// loaded one's leave and exit.
void TFR_Rotinas::ajustaCadastro(EdicaoCadastro modo)
{
    m_cadastro = modo;
    const bool editando = modo != EdicaoCadastro::Nenhuma;
    const bool novo = modo == EdicaoCadastro::Incluindo;
    EdCadCodigo->setReadOnly(!novo);
    for (QWidget *w : std::initializer_list<QWidget *>{EdCadNome, DtCadNasc, CBCadSetor, CBCadFuncao, EdCadCPF, EdCadCTPS,
                                                       EdCadSerie, EdCadPIS, DtCadAdmissao})
        w->setEnabled(novo);
    CBCadAft->setEnabled(modo == EdicaoCadastro::Alterando);
    CkCadSemDeslig->setEnabled(modo == EdicaoCadastro::Alterando);
    DtCadDeslig->setEnabled(modo == EdicaoCadastro::Alterando && !CkCadSemDeslig->isChecked());
    BtCadIncluir->setVisible(!editando);
    BtCadAlterar->setVisible(!editando);
    BtCadExcluir->setVisible(!editando);
    BtCadSalvar->setVisible(editando);
    BtCadCancelar->setVisible(editando);
}

// The choices of the group (the company's sectors, jobs and occurrence codes) and the loaded
// employee with his month's header.
void TFR_Rotinas::mostraCadastro()
{
    const int empresa = sessao().CodEmpresa;
    if (CBCadSetor->count() == 0) {
        CBCadSetor->addItem(QString(), QString());
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY NOMESETOR"),
                                                   {empresa})
                                    .rows)
            CBCadSetor->addItem(r[0].toString().trimmed() + S("-") + r[1].toString().trimmed(), r[0].toString().trimmed());
        CBCadFuncao->addItem(QString(), QString());
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? AND TABELA = ? "
                                                     "ORDER BY NOMECARGO"),
                                                   {empresa, sessao().NumTabSalarios})
                                    .rows)
            CBCadFuncao->addItem(r[0].toString().trimmed() + S("-") + r[1].toString().trimmed(), r[0].toString().trimmed());
        CBCadAft->addItem(S("0 - Normal"), 0);
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, DESCRICAO FROM TABOCO WHERE CODIGO > 0 ORDER BY CODIGO")).rows)
            CBCadAft->addItem(S("%1 - %2").arg(r[0].toInt()).arg(r[1].toString().trimmed()), r[0].toInt());
    }
    ajustaCadastro(EdicaoCadastro::Nenhuma);
    const db::QueryResult f = m_conexao->execute(
        S("SELECT CODIGO, NOME, DNASCTO, SETOR, FUNCAO, CPF, CTPS, SERIE, PIS, ADMISSAO, CODAFT, DESLIG FROM FUNCIONARIOS "
          "WHERE CODIGO = ? AND EMP = ?"),
        {m_matFun, empresa});
    const db::Row r = f.rows.empty() ? db::Row(12) : f.rows[0];
    auto t = [&](int i) { return r[size_t(i)].toString().trimmed(); };
    EdCadCodigo->setText(f.rows.empty() ? QString() : t(0));
    EdCadNome->setText(t(1));
    DtCadNasc->setDate(r[2].toDate().isValid() ? r[2].toDate() : QDate(2000, 1, 1));
    escolhe(CBCadSetor, t(3));
    escolhe(CBCadFuncao, t(4));
    EdCadCPF->setText(t(5));
    EdCadCTPS->setText(t(6));
    EdCadSerie->setText(t(7));
    EdCadPIS->setText(t(8));
    DtCadAdmissao->setDate(r[9].toDate().isValid() ? r[9].toDate() : QDate::currentDate());
    escolhe(CBCadAft, r[10].toInt());
    CkCadSemDeslig->setChecked(!r[11].toDate().isValid());
    DtCadDeslig->setDate(r[11].toDate().isValid() ? r[11].toDate() : QDate::currentDate());
    DtCadDeslig->setEnabled(false);
    const db::QueryResult h = m_conexao->execute(
        S("SELECT BRUTO, DESCTO, LIQUIDO, STATUS FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
        {m_matFun, empresa, mesAno()});
    if (h.rows.empty()) {
        LbCadTotais->setText(m_matFun > 0 ? S("Sem mês lançado") : QString());
        return;
    }
    auto v = [&](int i) { return Currency::fromVariant(h.rows[0][size_t(i)]).value_or(Currency()).toBrazilian(); };
    LbCadTotais->setText(S("Bruto %1   Descontos %2   Líquido %3   %4")
                             .arg(v(0), v(1), v(2), h.rows[0][3].toInt() == 9 ? S("Conferido") : S("Normal")));
}

void TFR_Rotinas::BtCadIncluirClick()
{
    ajustaCadastro(EdicaoCadastro::Incluindo);
    for (QLineEdit *e : {EdCadCodigo, EdCadNome, EdCadCPF, EdCadCTPS, EdCadSerie, EdCadPIS})
        e->clear();
    CBCadSetor->setCurrentIndex(0);
    CBCadFuncao->setCurrentIndex(0);
    LbCadTotais->clear();
    EdCadCodigo->setFocus();
}

void TFR_Rotinas::EdCadCodigoExit()
{
    bool ok = false;
    const int codigo = EdCadCodigo->text().trimmed().toInt(&ok);
    if (!ok || codigo <= 0)
        return;
    if (!m_conexao->execute(S("SELECT 1 FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {codigo, sessao().CodEmpresa}).rows.empty()) {
        ShowMessage(S("Codigo Já Cadastrado"));
        EdCadCodigo->setFocus();
        EdCadCodigo->selectAll();
        return;
    }
    EdCadNome->setFocus();
}

void TFR_Rotinas::BtCadAlterarClick()
{
    if (m_matFun <= 0) {
        ShowMessage(S("Localize o funcionário antes de alterar."));
        return;
    }
    ajustaCadastro(EdicaoCadastro::Alterando);
    CBCadAft->setFocus();
}

void TFR_Rotinas::BtCadSalvarClick()
{
    if (m_cadastro == EdicaoCadastro::Incluindo) {
        FuncionarioOutroSistema f;
        f.empresa = sessao().CodEmpresa;
        f.tabSalarios = sessao().NumTabSalarios;
        bool ok = false;
        f.codigo = EdCadCodigo->text().trimmed().toInt(&ok);
        if (!ok || f.codigo <= 0) {
            ShowMessage(S("Informe o código do novo funcionário (número)."));
            EdCadCodigo->setFocus();
            return;
        }
        f.nome = EdCadNome->text();
        f.nascimento = DtCadNasc->date();
        f.setor = CBCadSetor->currentData().toString();
        f.funcao = CBCadFuncao->currentData().toString();
        f.cpf = EdCadCPF->text();
        f.ctps = EdCadCTPS->text();
        f.serie = EdCadSerie->text();
        f.pis = EdCadPIS->text();
        f.admissao = DtCadAdmissao->date();
        if (!executaPasso([&] { return IncluiFuncionarioOutroSistema(*m_conexao, f); }))
            return;
        EdCodigo->setText(QString::number(f.codigo));
        BitBtn20Click();
        return;
    }
    if (m_cadastro == EdicaoCadastro::Alterando) {
        const QDate deslig = CkCadSemDeslig->isChecked() ? QDate() : DtCadDeslig->date();
        if (!executaPasso([&] {
                return AlteraSituacaoFuncionarioOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, mesAno(),
                                                             CBCadAft->currentData().toInt(), deslig);
            }))
            return;
        mostraMes();
    }
}

void TFR_Rotinas::BtCadCancelarClick() { mostraCadastro(); }

void TFR_Rotinas::BtCadExcluirClick()
{
    if (m_matFun <= 0) {
        ShowMessage(S("Localize o funcionário antes de excluir o mês."));
        return;
    }
    if (!ConfirmaExclusao())
        return;
    executaPasso([&] { return ExcluiMesHistorico(*m_conexao, sessao().CodEmpresa, m_matFun, mesAno()); });
    mostraMes();
}

} // namespace zuzaz
