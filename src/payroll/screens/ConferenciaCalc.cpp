#include "ConferenciaCalc.h"

#include "CalcZuzaz.h"
#include "TotaisCodigoCalc.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/ConferenciaCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

struct Campo {
    const char *nome;
    FieldType tipo;
    int tamanho = 0;
};

// An in-memory list with its fields; money fields read "#,##0.00".
ClientDataSet *lista(QObject *dono, const char *nome, std::initializer_list<Campo> campos)
{
    auto *d = new ClientDataSet(QString::fromLatin1(nome), dono);
    for (const Campo &c : campos) {
        d->addFieldDef(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        if (c.tipo == FieldType::Currency)
            d->persistentField(QString::fromLatin1(c.nome)).setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    d->createDataSet();
    return d;
}

void poe(ClientDataSet &d, const char *campo, const QVariant &v)
{
    d.fieldByName(QString::fromLatin1(campo)).setValue(v);
}

void poe(ClientDataSet &d, const char *campo, const Currency &v)
{
    d.fieldByName(QString::fromLatin1(campo)).setAsCurrency(v);
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QVariant objeto(QObject *o)
{
    return QVariant::fromValue(o);
}

// Runs a report form by name; a form not built yet says so under its caption.
void abreForm(QWidget *tela, const QString &nome, const QString &legenda, const QVariantMap &args)
{
    if (!isActionRegistered(nome)) {
        showNotAvailable(legenda, tela);
        return;
    }
    runAction(nome, tela, args);
}

} // namespace

ConferenciaCalc::ConferenciaCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
    : QObject(&tela), m_tela(tela), m_dados(dados)
{
    setObjectName(QStringLiteral("ConferenciaCalc"));

    PopupPrevia = new QMenu(&tela);
    PopupPrevia->setObjectName(QStringLiteral("PopupPrevia"));
    ZuzazAnalitica1 = PopupPrevia->addAction(QStringLiteral("Zuzaz Analitica Setor"));
    ZuzazAnaliticaAlfa1 = PopupPrevia->addAction(QStringLiteral("Zuzaz Analitica Alfa"));
    PopupPrevia->addAction(QStringLiteral("Zuzaz Alfa Mod II"))->setEnabled(false);
    ResumoGeral1 = PopupPrevia->addAction(QStringLiteral("Resumo Geral"));
    PorLote1 = PopupPrevia->addAction(QStringLiteral("Por Lote"));
    ZuzazSintetica1 = PopupPrevia->addAction(QString::fromUtf8("Zuzaz Sintética Setor"));
    PopupPrevia->addAction(QStringLiteral("Planilha Comparativa"))->setEnabled(false);
    connect(ZuzazAnalitica1, &QAction::triggered, this, [this] { guarded([&] { ZuzazAnalitica1Click(); }); });
    connect(ZuzazAnaliticaAlfa1, &QAction::triggered, this, [this] { guarded([&] { ZuzazAnaliticaAlfa1Click(); }); });
    connect(ResumoGeral1, &QAction::triggered, this, [this] { guarded([&] { ResumoGeral1Click(); }); });
    connect(PorLote1, &QAction::triggered, this, [this] { guarded([&] { PorLote1Click(); }); });
    connect(ZuzazSintetica1, &QAction::triggered, this, [this] { guarded([&] { ZuzazSintetica1Click(); }); });

    CDS_Totais = lista(this, "CDS_Totais",
                       {{"QTD", FieldType::Integer}, {"TBRUTO", FieldType::Currency}, {"TDESC", FieldType::Currency},
                        {"LIQ", FieldType::Currency}, {"BINSS", FieldType::Currency}, {"BIRRF", FieldType::Currency},
                        {"BFGTS", FieldType::Currency}, {"INSSEX", FieldType::Currency}, {"BEMP", FieldType::Currency}});
    CDS_ResRdeSet = lista(this, "CDS_ResRdeSet",
                          {{"CODRDE", FieldType::String, 3}, {"DESCRICAO", FieldType::String, 40},
                           {"VLREM", FieldType::Currency}, {"VLDES", FieldType::Currency}});
    PlanConf = lista(this, "PlanConf",
                     {{"MATFUN", FieldType::Integer}, {"NOME", FieldType::String, 50}, {"SALARIO", FieldType::Currency},
                      {"SALFAM", FieldType::Currency}, {"OUTPAG", FieldType::Currency}, {"BRUTO", FieldType::Currency},
                      {"INSS", FieldType::Currency}, {"IRRF", FieldType::Currency}, {"OUTDES", FieldType::Currency},
                      {"DESCTO", FieldType::Currency}, {"LIQUIDO", FieldType::Currency}, {"LOTE", FieldType::Integer},
                      {"DIAS", FieldType::Currency}, {"SALMES", FieldType::Currency}});
    Zuzaz = lista(this, "Zuzaz",
                  {{"MATFUN", FieldType::Integer}, {"NOME", FieldType::String, 50}, {"CODSET", FieldType::String, 9},
                   {"NOMESETOR", FieldType::String, 50}, {"FUNCAO", FieldType::String, 10},
                   {"NOMECARGO", FieldType::String, 50}, {"ADMISSAO", FieldType::Date},
                   {"SALBASE", FieldType::Currency}, {"FIXOS", FieldType::Currency}, {"TOTAL", FieldType::Currency},
                   {"VLBRUTO", FieldType::Currency}, {"VLDESC", FieldType::Currency},
                   {"VLLIQUIDO", FieldType::Currency}});
    ResumoComp_CDS = lista(this, "ResumoComp_CDS",
                           {{"MATFUN", FieldType::Integer}, {"NOME", FieldType::String, 50},
                            {"ADMISSAO", FieldType::Date}, {"DESLIG", FieldType::Date}, {"CODAFT", FieldType::Integer},
                            {"DESCOCO", FieldType::String, 40}, {"NOMEFUN", FieldType::String, 50},
                            {"NOMESET", FieldType::String, 50}, {"TIPOMOV", FieldType::String, 60},
                            {"CODSET", FieldType::String, 9}, {"FUNCAO", FieldType::String, 10}});
    // The comparison list carries the names each of its printouts reads (the synthetic
    // sheet's VLATUAL/VLANT/DIFERENCA, the paid-values report's VL_ATUAL/VL_ANT/DIF, the
    // analytic sheet's VL_ATU/VL_ANT), so all three print the rows the grid shows.
    FLComparativa_CDS = lista(this, "FLComparativa_CDS",
                              {{"MATFUN", FieldType::Integer}, {"NOME", FieldType::String, 50},
                               {"VLATUAL", FieldType::Currency}, {"VLANT", FieldType::Currency},
                               {"DIFERENCA", FieldType::Currency}, {"SETOR", FieldType::String, 50},
                               {"FUNCAO", FieldType::String, 10}, {"SALATU", FieldType::Currency},
                               {"SALANT", FieldType::Currency}, {"VL_ATUAL", FieldType::Currency},
                               {"VL_ATU", FieldType::Currency}, {"VL_ANT", FieldType::Currency},
                               {"DIF", FieldType::Currency}, {"ADMISSAO", FieldType::Date},
                               {"NOMCON", FieldType::String, 40}, {"NOMESETOR", FieldType::String, 50},
                               {"NOMECARGO", FieldType::String, 50}});
    DIFRDE_CDS = lista(this, "DIFRDE_CDS",
                       {{"MATFUN", FieldType::Integer}, {"CODRDE", FieldType::String, 3},
                        {"DESCRDE", FieldType::String, 40}, {"VALANT", FieldType::Currency},
                        {"VALATU", FieldType::Currency}, {"DIFERENCA", FieldType::Currency},
                        {"VL_ANT", FieldType::Currency}, {"VL_ATU", FieldType::Currency},
                        {"MATCOD", FieldType::String, 20}});
    DIFRDE_CDS->setIndexFieldNames(QStringLiteral("MATFUN;CODRDE"));
    DIFRDE_CDS->setMasterSource(FLComparativa_CDS, QStringLiteral("MATFUN"), QStringLiteral("MATFUN"));

    // "Compara Mês Anterior"
    TabCompMes = new QWidget;
    TabCompMes->setObjectName(QStringLiteral("TabCompMes"));
    BitBtn7 = botao(TabCompMes, "BitBtn7", QStringLiteral("Executar"));
    BitBtn12 = botao(TabCompMes, "BitBtn12", QStringLiteral("Imprimir"));
    GridCompMes = new DBGrid(new DataSource(ResumoComp_CDS, this), TabCompMes);
    GridCompMes->setObjectName(QStringLiteral("DBGrid13"));
    const std::tuple<const char *, const char *, int> colunasMov[] = {
        {"MATFUN", "Matric", 56},   {"NOME", "Nome", 220},     {"ADMISSAO", "Admissão", 80},
        {"DESLIG", "Deslig", 80},   {"CODAFT", "Cód", 36},     {"DESCOCO", "Descrição da Ocorrência", 150},
        {"NOMEFUN", "Função", 130}, {"NOMESET", "Setor", 180}, {"TIPOMOV", "Tipo de Mov.", 260}};
    for (const auto &[f, t, w] : colunasMov)
        GridCompMes->addColumn(QString::fromLatin1(f), QString::fromUtf8(t), w);
    WANT = new QLabel(TabCompMes);
    WATU = new QLabel(TabCompMes);
    WENT = new QLabel(TabCompMes);
    WSAI = new QLabel(TabCompMes);
    auto *resumo = new QGroupBox(QString::fromUtf8("Resumo da Movimentação"), TabCompMes);
    auto *resumoLayout = new QVBoxLayout(resumo);
    for (QLabel *l : {WANT, WATU, WENT, WSAI}) {
        l->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
        resumoLayout->addWidget(l);
    }
    auto *botoesMov = new QVBoxLayout;
    botoesMov->addWidget(BitBtn7);
    botoesMov->addWidget(BitBtn12);
    botoesMov->addStretch();
    auto *topoMov = new QHBoxLayout;
    topoMov->addWidget(resumo, 1);
    topoMov->addLayout(botoesMov);
    auto *layoutMov = new QVBoxLayout(TabCompMes);
    layoutMov->addLayout(topoMov);
    layoutMov->addWidget(GridCompMes, 1);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn7Click(); }); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn12Click(); }); });

    // "Comparativa (Cód RDE)"
    TabComparativa = new QWidget;
    TabComparativa->setObjectName(QStringLiteral("TabComparativa"));
    auto *gbMes = new QGroupBox(QString::fromUtf8("Comparar com o mês"), TabComparativa);
    RadioGroup8 = new QButtonGroup(this);
    RadioGroup8->setExclusive(false);  // a choice acts once and is cleared
    auto *mesesLayout = new QHBoxLayout(gbMes);
    const char *meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int i = 0; i < 12; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(meses[i]), gbMes);
        RadioGroup8->addButton(r, i);
        mesesLayout->addWidget(r);
    }
    mesesLayout->addSpacing(12);
    mesesLayout->addWidget(new QLabel(QStringLiteral("Ano"), gbMes));
    EdAno = new QSpinBox(gbMes);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setRange(1990, 2100);
    EdAno->setValue(sessao().MesAno.mid(2, 4).toInt() > 0 ? sessao().MesAno.mid(2, 4).toInt() : 2026);
    mesesLayout->addWidget(EdAno);
    mesesLayout->addStretch();

    PainelComparacao = new QWidget(TabComparativa);
    PainelComparacao->setObjectName(QStringLiteral("PainelComparacao"));
    auto *gbFiltro = new QGroupBox(QStringLiteral("Filtro"), PainelComparacao);
    RadioGroup9 = new QButtonGroup(this);
    auto *filtroLayout = new QHBoxLayout(gbFiltro);
    const QStringList filtros{QStringLiteral("Todos"), QStringLiteral("Atual < Anterior"),
                              QStringLiteral("Atual > Anterior"), QString::fromUtf8("Com Diferença")};
    for (int i = 0; i < filtros.size(); ++i) {
        auto *r = new QRadioButton(filtros[i], gbFiltro);
        r->setChecked(i == 0);
        RadioGroup9->addButton(r, i);
        filtroLayout->addWidget(r);
    }
    filtroLayout->addStretch();
    LabelComparacao = new QLabel(PainelComparacao);
    LabelComparacao->setObjectName(QStringLiteral("LabelComparacao"));
    GridComparativa = new DBGrid(new DataSource(FLComparativa_CDS, this), PainelComparacao);
    GridComparativa->setObjectName(QStringLiteral("DBGrid8"));
    const std::tuple<const char *, const char *, int> colunasComp[] = {
        {"MATFUN", "Código", 56}, {"NOME", "Nome", 220},        {"VLATUAL", "Atual", 90},
        {"VLANT", "Anterior", 90}, {"DIFERENCA", "Diferença", 90}, {"SETOR", "Setor", 160}};
    for (const auto &[f, t, w] : colunasComp)
        GridComparativa->addColumn(QString::fromLatin1(f), QString::fromUtf8(t), w);
    GridComparativa->setToolTip(QString::fromUtf8("Dê um clique duplo para anlisar as diferenças individualmente"));
    GridDifRde = new DBGrid(new DataSource(DIFRDE_CDS, this), PainelComparacao);
    GridDifRde->setObjectName(QStringLiteral("DBGrid9"));
    const std::tuple<const char *, const char *, int> colunasDif[] = {
        {"CODRDE", "Cód", 40}, {"DESCRDE", "Descrição", 200}, {"VALANT", "Anterior", 90},
        {"VALATU", "Atual", 90}, {"DIFERENCA", "Diferença", 90}};
    for (const auto &[f, t, w] : colunasDif)
        GridDifRde->addColumn(QString::fromLatin1(f), QString::fromUtf8(t), w);
    BitBtn19 = botao(PainelComparacao, "BitBtn19", QStringLiteral("Analitica"));
    BitBtn21 = botao(PainelComparacao, "BitBtn21", QString::fromUtf8("Sintética"));
    BitBtn6 = botao(PainelComparacao, "BitBtn6", QStringLiteral("Imprimir"));
    auto *botoesComp = new QHBoxLayout;
    botoesComp->addWidget(LabelComparacao, 1);
    botoesComp->addWidget(BitBtn19);
    botoesComp->addWidget(BitBtn21);
    botoesComp->addWidget(BitBtn6);
    auto *grades = new QHBoxLayout;
    grades->addWidget(GridComparativa, 3);
    grades->addWidget(GridDifRde, 2);
    auto *painelLayout = new QVBoxLayout(PainelComparacao);
    painelLayout->setContentsMargins(0, 0, 0, 0);
    painelLayout->addWidget(gbFiltro);
    painelLayout->addLayout(grades, 1);
    painelLayout->addLayout(botoesComp);
    PainelComparacao->hide();
    auto *layoutComp = new QVBoxLayout(TabComparativa);
    layoutComp->addWidget(gbMes);
    layoutComp->addWidget(PainelComparacao, 1);
    connect(RadioGroup8, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton *b = RadioGroup8->button(id))
            b->setChecked(false);
        guarded([&] { RadioGroup8Click(id); });
    });
    connect(RadioGroup9, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { RadioGroup9Click(id); }); });
    connect(BitBtn19, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn19Click(); }); });
    connect(BitBtn21, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn21Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn6Click(); }); });

    tela.PageControl1->addTab(TabComparativa, QString::fromUtf8("Comparativa (Cód RDE)"));
    tela.PageControl1->addTab(TabCompMes, QString::fromUtf8("Compara Mês Anterior"));
    connect(tela.PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (m_tela.PageControl1->currentWidget() == TabComparativa && FLComparativa_CDS->isEmpty())
            PainelComparacao->hide();
    });

    if (auto *aba = tela.findChild<AbaTotaisCodigo *>())
        connect(aba->BitBtn10, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn10Click(); }); });
}

QString ConferenciaCalc::referenciaMes() const
{
    const QString m = sessao().MesAno;
    return m.left(2) + QLatin1Char('/') + m.mid(2, 4);
}

void ConferenciaCalc::BTPreviaClick()
{
    PopupPrevia->popup(QCursor::pos());
}

bool ConferenciaCalc::modoUmSetor()
{
    if (m_tela.gModoSetor != 2)
        return false;
    ShowMessage(MensagemApenasUmSetor());
    return true;
}

bool ConferenciaCalc::inicioPrevia(bool reabre)
{
    if (reabre)
        m_tela.reabreLista();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.setFilter(QStringLiteral("STATUS=0 or STATUS=1"));
    fol.setFiltered(true);
    fol.first();
    if (fol.recordCount() == 0) {
        fimPrevia();
        ShowMessage(MensagemTodosLiberados());
        return false;
    }
    return true;
}

// The list as the screen shows it again: its order and its own filter.
void ConferenciaCalc::fimPrevia()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    const int escolha = m_tela.RadioGroup1->checkedId();
    m_tela.RadioGroup1Click(escolha < 0 ? 0 : escolha);
}

void ConferenciaCalc::abreTotais()
{
    const TotaisPrevia t = TotaisDaPrevia(m_dados.TOLV.connection(), sessao().CodEmpresa, sessao().MesAno);
    ClientDataSet &d = *CDS_Totais;
    d.emptyDataSet();
    d.append();
    poe(d, "QTD", t.quantidade);
    const std::pair<const char *, Currency> valores[] = {
        {"TBRUTO", t.bruto},      {"TDESC", t.descontos},  {"LIQ", t.liquido},
        {"BINSS", t.baseInss},    {"BIRRF", t.baseIrrf},   {"BFGTS", t.baseFgts},
        {"INSSEX", t.excessoInss}, {"BEMP", t.baseEmpresa}};
    for (const auto &[c, v] : valores)
        poe(d, c, v);
    d.post();
}

void ConferenciaCalc::abreResRdeSet()
{
    ClientDataSet &d = *CDS_ResRdeSet;
    d.emptyDataSet();
    for (const ResumoCodigoPrevia &r : ResumoPorCodigoPrevia(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                                            sessao().MesAno)) {
        d.append();
        poe(d, "CODRDE", r.codigo);
        poe(d, "DESCRICAO", r.descricao);
        poe(d, "VLREM", r.remuneracao);
        poe(d, "VLDES", r.desconto);
        d.post();
    }
    d.first();
}

// The two analytic previews: the unreleased headers in the order given, their items, the
// totals (and the code summary for the one by sector).
void ConferenciaCalc::previaAnalitica(bool porSetor)
{
    if (!inicioPrevia(porSetor))
        return;
    if (modoUmSetor()) {
        fimPrevia();
        return;
    }
    if (porSetor)
        abreResRdeSet();
    abreTotais();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.setIndexFieldNames(porSetor ? QStringLiteral("CODSET;NOMEFUN") : QStringLiteral("NOMEFUN"));
    fol.first();
    m_dados.CDS_RdePrev->open();
    QVariantMap args{{QStringLiteral("Lista"), objeto(&fol)},
                     {QStringLiteral("Itens"), objeto(m_dados.CDS_RdePrev)},
                     {QStringLiteral("Totais"), objeto(CDS_Totais)}};
    if (porSetor) {
        args.insert(QStringLiteral("ResRdeSet"), objeto(CDS_ResRdeSet));
        args.insert(QStringLiteral("Referencia"), QString::fromUtf8("Prévia Para Conferência Zuzaz - ") + referenciaMes());
    } else {
        // The alphabetical preview is the reports' form of an open run: it reads the run
        // of the month given, as the 13th-salary screen gives its own.
        args.insert(QStringLiteral("MESANO"), sessao().MesAno);
        args.insert(QStringLiteral("REFERENCIA"), QString::fromUtf8("Prévia Para Conferência Zuzaz - ") + referenciaMes());
    }
    try {
        abreForm(&m_tela, porSetor ? QStringLiteral("TFR_PrintPrevia") : QStringLiteral("TFR_PrintPreviaAlfa"),
                 porSetor ? QStringLiteral("Zuzaz Analitica Setor") : QStringLiteral("Zuzaz Analitica Alfa"), args);
    } catch (...) {
        fimPrevia();
        throw;
    }
    fimPrevia();
}

void ConferenciaCalc::ZuzazAnalitica1Click()
{
    previaAnalitica(true);
}

void ConferenciaCalc::ZuzazAnaliticaAlfa1Click()
{
    previaAnalitica(false);
}

void ConferenciaCalc::ResumoGeral1Click()
{
    if (!inicioPrevia(false))
        return;
    fimPrevia();
    abreResRdeSet();
    abreForm(&m_tela, QStringLiteral("TFR_PrintResPrevia"), QStringLiteral("Resumo Geral"),
             {{QStringLiteral("Lista"), objeto(CDS_ResRdeSet)},
              {QStringLiteral("Referencia"),
               QString::fromUtf8("RESUMO DE REMUNERÇÃOES E DESCONTOS - Mês...: ") + referenciaMes()}});
}

void ConferenciaCalc::PorLote1Click()
{
    ClientDataSet &d = *PlanConf;
    d.emptyDataSet();
    for (const LinhaConferencia &l : PlanilhaConferencia(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                                         sessao().MesAno)) {
        d.append();
        poe(d, "MATFUN", l.matFun);
        poe(d, "NOME", l.nome);
        poe(d, "LOTE", l.lote);
        const std::pair<const char *, Currency> valores[] = {
            {"DIAS", l.dias},       {"SALMES", l.salMes},           {"SALARIO", l.salario},
            {"SALFAM", l.salarioFamilia}, {"OUTPAG", l.outrosPagamentos}, {"BRUTO", l.bruto},
            {"INSS", l.inss},       {"IRRF", l.irrf},               {"OUTDES", l.outrosDescontos},
            {"DESCTO", l.descontos}, {"LIQUIDO", l.liquido}};
        for (const auto &[c, v] : valores)
            poe(d, c, v);
        d.post();
    }
    d.setIndexFieldNames(QStringLiteral("LOTE;NOME"));
    d.first();
    abreForm(&m_tela, QStringLiteral("TFR_PlanPrevia"), QStringLiteral("Por Lote"),
             {{QStringLiteral("Lista"), objeto(&d)},
              {QStringLiteral("Referencia"), QString::fromUtf8("Prévia Para Conferência Zuzaz - ") + referenciaMes()}});
}

// The synthetic sheet by sector of the headers not released yet.
void ConferenciaCalc::ZuzazSintetica1Click()
{
    if (!inicioPrevia(false))
        return;
    fimPrevia();
    const Sessao &s = sessao();
    ClientDataSet &d = *Zuzaz;
    d.emptyDataSet();
    for (const LinhaSintetica &l : FolhaSinteticaPrevia(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno,
                                                        s.NumTabSalarios)) {
        d.append();
        poe(d, "MATFUN", l.matFun);
        poe(d, "NOME", l.nome);
        poe(d, "CODSET", l.codSet);
        poe(d, "NOMESETOR", l.nomeSetor);
        poe(d, "FUNCAO", l.funcao);
        poe(d, "NOMECARGO", l.nomeCargo);
        poe(d, "ADMISSAO", l.admissao.isValid() ? QVariant(l.admissao) : QVariant());
        const std::pair<const char *, Currency> valores[] = {
            {"SALBASE", l.salarioBase}, {"FIXOS", l.fixos},      {"TOTAL", l.total},
            {"VLBRUTO", l.bruto},       {"VLDESC", l.descontos}, {"VLLIQUIDO", l.liquido}};
        for (const auto &[c, v] : valores)
            poe(d, c, v);
        d.post();
    }
    d.first();
    abreForm(&m_tela, QStringLiteral("TFR_PrintFlSinterica"), QString::fromUtf8("Zuzaz Sintética Setor"),
             {{QStringLiteral("Lista"), objeto(&d)},
              {QStringLiteral("Referencia"), QString::fromUtf8("Prévia Para Conferência Zuzaz - ") + referenciaMes()}});
}

void ConferenciaCalc::BitBtn10Click()
{
    auto *aba = m_tela.findChild<AbaTotaisCodigo *>();
    if (!aba || !aba->CDS_resRde->active() || aba->CDS_resRde->isEmpty())
        return;
    ClientDataSet &cod = *aba->CDS_resRde;
    ClientDataSet &funcs = *aba->CDS_rdeFunc;
    ClientDataSet *d = lista(this, "ConfRde_CDS",
                             {{"MATFUN", FieldType::Integer}, {"NOME", FieldType::String, 60},
                              {"VALOR", FieldType::Currency}, {"CODRDE", FieldType::String, 3},
                              {"DESCRICAO", FieldType::String, 40}});
    const auto volta = funcs.bookmark();
    for (funcs.first(); !funcs.eof(); funcs.next()) {
        d->append();
        poe(*d, "MATFUN", funcs.fieldByName(QStringLiteral("MATFUN")).value());
        poe(*d, "NOME", funcs.fieldByName(QStringLiteral("NOME")).value());
        poe(*d, "VALOR", funcs.fieldByName(QStringLiteral("VALOR")).asCurrency());
        poe(*d, "CODRDE", cod.fieldByName(QStringLiteral("CODRDE")).value());
        poe(*d, "DESCRICAO", cod.fieldByName(QStringLiteral("DESCRICAO")).value());
        d->post();
    }
    funcs.gotoBookmark(volta);
    d->first();
    const QString mes = sessao().MesAno;
    try {
        abreForm(&m_tela, QStringLiteral("TFR_PrintConfRDE"), QString::fromUtf8("Imprimir Código Atual"),
                 {{QStringLiteral("Lista"), objeto(d)},
                  {QStringLiteral("Referencia"), QStringLiteral("Para o Mês - ") + m_dados.DescricaoMes(mes.left(2).toInt()) +
                                                     QLatin1Char('/') + mes.mid(2, 4)}});
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
}

void ConferenciaCalc::preencheMovimentacao(const MovimentacaoMes &m)
{
    ClientDataSet &d = *ResumoComp_CDS;
    d.emptyDataSet();
    for (const MovimentoFolha &f : m.linhas) {
        d.append();
        poe(d, "MATFUN", f.matFun);
        poe(d, "NOME", f.nome);
        poe(d, "ADMISSAO", f.admissao.isValid() ? QVariant(f.admissao) : QVariant());
        poe(d, "DESLIG", f.desligamento.isValid() ? QVariant(f.desligamento) : QVariant());
        poe(d, "CODAFT", f.codAft);
        poe(d, "DESCOCO", f.descricaoOcorrencia);
        poe(d, "NOMEFUN", f.nomeFuncao);
        poe(d, "NOMESET", f.nomeSetor);
        poe(d, "TIPOMOV", f.tipoMovimento);
        poe(d, "CODSET", f.codSet);
        poe(d, "FUNCAO", f.funcao);
        d.post();
    }
    d.first();
    const QStringList linhas = m.linhasResumo();
    QLabel *labels[] = {WANT, WATU, WENT, WSAI};
    for (int i = 0; i < 4; ++i)
        labels[i]->setText(linhas.value(i));
    m_tituloMov = m.titulo();
}

void ConferenciaCalc::BitBtn7Click()
{
    preencheMovimentacao(ComparaMesAnterior(m_dados.TOLV.connection(), sessao().CodEmpresa, sessao().MesAno,
                                            sessao().NumTabSalarios));
}

void ConferenciaCalc::BitBtn12Click()
{
    if (m_tituloMov.isEmpty())
        BitBtn7Click();
    ClientDataSet &d = *ResumoComp_CDS;
    d.setIndexFieldNames(QStringLiteral("TIPOMOV;NOME"));
    d.first();
    abreForm(&m_tela, QStringLiteral("TFR_PrintCompMes"), QStringLiteral("Imprimir"),
             {{QStringLiteral("Lista"), objeto(&d)},
              {QStringLiteral("Referencia"), m_tituloMov},
              {QStringLiteral("Resumo"), QStringList{WANT->text(), WATU->text(), WENT->text(), WSAI->text()}}});
}

void ConferenciaCalc::RadioGroup8Click(int mes)
{
    if (!prompter().confirm(QStringLiteral("Confirma mês para comparar ?"), QStringLiteral("Zuzaz")))
        return;
    const Sessao &s = sessao();
    preencheComparacao(ComparaMeses(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, MesAnoDe(mes + 1, EdAno->value()),
                                    s.NumTabSalarios));
}

void ConferenciaCalc::preencheComparacao(const ComparacaoMeses &c)
{
    m_mesComparado = c.mesComparado;
    ClientDataSet &f = *FLComparativa_CDS;
    ClientDataSet &r = *DIFRDE_CDS;
    f.setFiltered(false);
    r.emptyDataSet();
    f.emptyDataSet();
    for (const ComparacaoFuncionario &x : c.funcionarios) {
        f.append();
        poe(f, "MATFUN", x.matFun);
        poe(f, "NOME", x.nome);
        poe(f, "SETOR", x.setor);
        poe(f, "NOMESETOR", x.setor);
        poe(f, "FUNCAO", x.funcao);
        poe(f, "NOMECARGO", x.nomeCargo);
        poe(f, "NOMCON", x.contrato);
        poe(f, "ADMISSAO", x.admissao.isValid() ? QVariant(x.admissao) : QVariant());
        const std::pair<const char *, Currency> valores[] = {
            {"VLATUAL", x.atual}, {"VL_ATUAL", x.atual}, {"VL_ATU", x.atual},       {"VLANT", x.anterior},
            {"VL_ANT", x.anterior}, {"DIFERENCA", x.diferenca}, {"DIF", x.diferenca}, {"SALATU", x.salarioAtual},
            {"SALANT", x.salarioAnterior}};
        for (const auto &[campo, v] : valores)
            poe(f, campo, v);
        f.post();
    }
    for (const DiferencaCodigo &x : c.codigos) {
        r.append();
        poe(r, "MATFUN", x.matFun);
        poe(r, "CODRDE", x.codigo);
        poe(r, "DESCRDE", x.descricao);
        poe(r, "MATCOD", QStringLiteral("%1%2").arg(x.matFun).arg(x.codigo));
        const std::pair<const char *, Currency> valores[] = {
            {"VALANT", x.anterior}, {"VL_ANT", x.anterior}, {"VALATU", x.atual}, {"VL_ATU", x.atual},
            {"DIFERENCA", x.diferenca}};
        for (const auto &[campo, v] : valores)
            poe(r, campo, v);
        r.post();
    }
    LabelComparacao->setText(QString::fromUtf8("Mês...: %1 X %2   Funcionários com diferença: %3   Diferença: %4")
                                 .arg(referenciaMes(), c.mesComparado.left(2) + QLatin1Char('/') + c.mesComparado.mid(2, 4))
                                 .arg(c.comDiferenca)
                                 .arg(c.totalDiferenca.toBrazilian(2)));
    PainelComparacao->show();
    RadioGroup9Click(RadioGroup9->checkedId() < 0 ? 0 : RadioGroup9->checkedId());
}

void ConferenciaCalc::RadioGroup9Click(int escolha)
{
    static const char *const filtros[] = {"", "DIFERENCA < 0", "DIFERENCA > 0", "DIFERENCA <> 0"};
    ClientDataSet &f = *FLComparativa_CDS;
    const QString filtro = escolha >= 0 && escolha < 4 ? QString::fromLatin1(filtros[escolha]) : QString();
    f.setFilter(filtro);
    f.setFiltered(!filtro.isEmpty());
    f.first();
}

// A printout of the last comparison, over the employees the filter shows.
void ConferenciaCalc::imprimeComparacao(const QString &forma, const QString &legenda, bool comItens)
{
    if (m_mesComparado.isEmpty())
        return;
    FLComparativa_CDS->first();
    QVariantMap args{{QStringLiteral("Lista"), objeto(FLComparativa_CDS)},
                     {QStringLiteral("Referencia"), QStringLiteral("Mês...: ") + referenciaMes() + QStringLiteral(" X ") +
                                                        m_mesComparado.left(2) + QLatin1Char('/') + m_mesComparado.mid(2, 4)}};
    if (comItens)
        args.insert(QStringLiteral("Itens"), objeto(DIFRDE_CDS));
    abreForm(&m_tela, forma, legenda, args);
}

void ConferenciaCalc::BitBtn19Click()
{
    imprimeComparacao(QStringLiteral("TFR_PrintFolCompara"), QStringLiteral("Analitica"), true);
}

void ConferenciaCalc::BitBtn21Click()
{
    imprimeComparacao(QStringLiteral("TFR_PrintFLComparaSint"), QString::fromUtf8("Sintética"), false);
}

void ConferenciaCalc::BitBtn6Click()
{
    imprimeComparacao(QStringLiteral("TFR_PrintComparativo"), QStringLiteral("Imprimir"), false);
}

void instalaConferenciaCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    new ConferenciaCalc(tela, dados);
}

} // namespace zuzaz
