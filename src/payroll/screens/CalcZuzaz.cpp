#include "CalcZuzaz.h"

#include "ConferenciaCalc.h"
#include "FichaCalc.h"
#include "LancamentosCalc.h"
#include "AdiantamentoCalc.h"

#include "data/Dados.h"
#include "data/Regras.h"
#include "data/RegrasCalendario.h"
#include "data/RotinasTexto.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FiltroFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/InformacoesCalculo.h"
#include "payroll/LiberaFolha.h"
#include "payroll/PreparaMes.h"
#include "payroll/SituacaoMes.h"
#include "payroll/Vinculos.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "payroll/screens/FaltaZuzaz.h"
#include "data/RotinasDatas.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

QString valor(ClientDataSet &cds, const char *nome)
{
    return campo(cds, nome).asCurrency().toBrazilian(2);
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFR_CalcZuzaz::TFR_CalcZuzaz(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("FR_CalcZuzaz"));
    setWindowTitle(QStringLiteral("TOLV - Calculos Zuzaz"));
    // As large as the desktop allows (a 1366 x 768 screen shows every list column).
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1366, 768);
    resize(std::min(1340, area.width() - 16), std::min(740, area.height() - 16));

    for (const char *f : {"BRUTO", "DESCTO", "LIQUIDO"})
        dados.CDS_FolMes->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    dados.CDS_RdeMes->persistentField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    dados.CDS_RdeMes->persistentField(QStringLiteral("QUANT")).setDisplayFormat(QStringLiteral("#,##0.00"));
    // An item's origin, and its instalment "003010" read "3/10" (none for "000000").
    defineTextoCodigos(dados.CDS_RdeMes->persistentField(QStringLiteral("TIPO")),
                       {{QStringLiteral("1"), QStringLiteral("Digitado")}}, QStringLiteral("Cálculo"));
    // A calculated item the clerk altered: kept by the calculation, and said so.
    Field &origem = dados.CDS_RdeMes->persistentField(QStringLiteral("TIPO"));
    origem.onGetText = [texto = origem.onGetText](const Field &f) {
        const Field *alterado = f.dataSet().findField(QStringLiteral("ALTERADO"));
        if (alterado && alterado->asString().trimmed() == QLatin1String("S") && f.asInteger() == 1)
            return QStringLiteral("Alterado");
        return texto ? texto(f) : f.asString();
    };
    dados.CDS_RdeMes->persistentField(QStringLiteral("TOTPARC")).onGetText = [](const Field &f) {
        const QString p = f.asString().trimmed();
        if (p.size() != 6 || p.mid(3).toInt() == 0)
            return p == QLatin1String("000000") ? QString() : p;
        return QString::number(p.left(3).toInt()) + QLatin1Char('/') + QString::number(p.mid(3).toInt());
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabNormal = new QWidget;
    TabNormal->setObjectName(QStringLiteral("TabNormal"));
    PageControl1->addTab(TabNormal, QStringLiteral("Normal"));

    // the list and its filter
    DBGrid1 = new DBGrid(dados.DS_FolMes, TabNormal);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // ADMISSAO_1: the employee's admission (the header's own ADMISSAO comes first).
    DBGrid1->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 56);
    DBGrid1->addColumn(QStringLiteral("NOMEFUN"), QStringLiteral("Nome do Funcionário"), 250);
    DBGrid1->addColumn(QStringLiteral("SEQCPF"), QStringLiteral("Seq"), 34);
    DBGrid1->addColumn(QStringLiteral("JORNADA"), QStringLiteral("Jorn"), 42);
    DBGrid1->addColumn(QStringLiteral("ADMISSAO_1"), QStringLiteral("Admissão"), 80);
    DBGrid1->addColumn(QStringLiteral("BRUTO"), QStringLiteral("Vl. Bruto"), 86);
    DBGrid1->addColumn(QStringLiteral("DESCTO"), QStringLiteral("Vl. Descto"), 86);
    DBGrid1->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Vl. Liquido"), 86);
    DBGrid1->addColumn({QStringLiteral("STATUS"), QStringLiteral("Status"), 80, true, false,
                        Qt::AlignLeft | Qt::AlignVCenter});
    DBGrid1->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 96);

    auto *filtro = new QGroupBox(QStringLiteral(" Filtro Geral "), TabNormal);
    filtro->setObjectName(QStringLiteral("GBFiltro"));
    RadioGroup1 = new QButtonGroup(this);
    auto *filtroLayout = new QHBoxLayout(filtro);
    const QStringList escolhas{QStringLiteral("Todos"), QStringLiteral("A Liberar"), QStringLiteral("Liberados"),
                               QStringLiteral("Afastados")};
    for (int i = 0; i < escolhas.size(); ++i) {
        auto *r = new QRadioButton(escolhas[i], filtro);
        r->setChecked(i == 0);
        RadioGroup1->addButton(r, i);
        filtroLayout->addWidget(r);
    }
    LabelTotal = new QLabel(TabNormal);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    filtroLayout->addStretch();
    filtroLayout->addWidget(LabelTotal);

    // beside the list: bases, situation, runs and release
    auto *lado = new QWidget(TabNormal);
    lado->setFixedWidth(270);
    auto *gbBases = new QGroupBox(QStringLiteral("Bases de Calculos"), lado);
    Bases = new QLabel(gbBases);
    Bases->setObjectName(QStringLiteral("Bases"));
    Bases->setTextFormat(Qt::RichText);
    (new QVBoxLayout(gbBases))->addWidget(Bases);
    auto *gbSituacao = new QGroupBox(QStringLiteral("Situação"), lado);
    Label50 = new QLabel(gbSituacao);
    Label50->setObjectName(QStringLiteral("Label50"));
    Label51 = new QLabel(gbSituacao);
    Label51->setObjectName(QStringLiteral("Label51"));
    LabelAut = new QLabel(gbSituacao);
    LabelAut->setObjectName(QStringLiteral("LabelAut"));
    auto *situacaoLayout = new QVBoxLayout(gbSituacao);
    situacaoLayout->addWidget(Label50);
    situacaoLayout->addWidget(Label51);
    situacaoLayout->addWidget(LabelAut);

    GroupBox2 = new QGroupBox(QStringLiteral(" Para Calcular"), lado);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    BTCalcUM = botao(GroupBox2, "BTCalcUM", QStringLiteral("&Calcular Um"));
    BTCalcTD = botao(GroupBox2, "BTCalcTD", QStringLiteral("Calcular Todos"));
    auto *calcLayout = new QHBoxLayout(GroupBox2);
    calcLayout->addWidget(BTCalcUM);
    calcLayout->addWidget(BTCalcTD);

    GBLibera = new QGroupBox(QStringLiteral("Para Liberar Pagto"), lado);
    GBLibera->setObjectName(QStringLiteral("GBLibera"));
    BitBtn2 = botao(GBLibera, "BitBtn2", QStringLiteral("Liberar Um"));
    BitBtn5 = botao(GBLibera, "BitBtn5", QStringLiteral("Liberar Todos"));
    auto *liberaLayout = new QHBoxLayout(GBLibera);
    liberaLayout->addWidget(BitBtn2);
    liberaLayout->addWidget(BitBtn5);

    BTRecalc = botao(lado, "BTRecalc", QStringLiteral("&Recalcular"));
    BTPrevia = botao(lado, "BTPrevia", QStringLiteral("Prévia Conf."));
    BTFec = botao(lado, "BTFec", QStringLiteral("&Fechar"));
    ProgressBar1 = new QProgressBar(lado);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    auto *ladoLayout = new QVBoxLayout(lado);
    ladoLayout->setContentsMargins(0, 0, 0, 0);
    ladoLayout->addWidget(gbBases);
    ladoLayout->addWidget(gbSituacao);
    ladoLayout->addWidget(GroupBox2);
    ladoLayout->addWidget(GBLibera);
    ladoLayout->addWidget(BTRecalc);
    ladoLayout->addWidget(BTPrevia);
    ladoLayout->addWidget(ProgressBar1);
    ladoLayout->addStretch();
    ladoLayout->addWidget(BTFec);

    LabelContrato = new QLabel(TabNormal);
    LabelContrato->setObjectName(QStringLiteral("LabelContrato"));
    LabelFuncao = new QLabel(TabNormal);
    LabelFuncao->setObjectName(QStringLiteral("LabelFuncao"));

    // the employee's items and his links
    PageControl2 = new QTabWidget(TabNormal);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Its ten pages side by side within the screen at 1366x768: narrower tabs, no hidden ones.
    PageControl2->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 6px; } QTabBar::tab:selected { "
                                               "background: palette(base); border-bottom: 2px solid palette(highlight); }"));
    DBGrid2 = new DBGrid(dados.DS_RdeMes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    const Qt::Alignment aEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centro = Qt::AlignCenter;
    DBGrid2->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40);
    DBGrid2->addColumn({QStringLiteral("TIPORDE"), QStringLiteral("Tipo Lancto"), 96, true, false, aEsquerda});
    DBGrid2->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 240);
    DBGrid2->addColumn(QStringLiteral("QUANT"), QStringLiteral("Qtd."), 64);
    DBGrid2->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 92);
    DBGrid2->addColumn({QStringLiteral("TIPO"), QStringLiteral("Tipo"), 70, true, false, aEsquerda});
    DBGrid2->addColumn({QStringLiteral("INCINSS"), QStringLiteral("INSS"), 40, true, false, centro});
    DBGrid2->addColumn({QStringLiteral("INCFGTS"), QStringLiteral("FGTS"), 40, true, false, centro});
    DBGrid2->addColumn({QStringLiteral("INCIRRF"), QStringLiteral("IRRF"), 40, true, false, centro});
    DBGrid2->addColumn({QStringLiteral("TOTPARC"), QStringLiteral("Parcela"), 60, true, false, centro});
    PageControl2->addTab(DBGrid2, QStringLiteral("Lançamentos"));

    Vinculos_CDS = new ClientDataSet(QStringLiteral("Vinculos_CDS"), this);
    Vinculos_CDS->setConnection(&dados.TOLV.connection());
    Vinculos_CDS->setCommandText(QStringLiteral("SELECT CODIGO, CPF, CNPJ, BASINSS, BASIRRF, INSS, IRRF FROM VINCULOS "
                                                "WHERE CPF = :WCPF AND DATAINI >= :WINI AND DATAFIN <= :WFIM "
                                                "ORDER BY CODIGO"));
    for (const char *f : {"BASINSS", "BASIRRF", "INSS", "IRRF"})
        Vinculos_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    Vinculos_DS = new DataSource(Vinculos_CDS, this);
    auto *abaBase = new QWidget;
    DBGrid5 = new DBGrid(Vinculos_DS, abaBase);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    LabelBasesCpf = new QLabel(abaBase);
    LabelBasesCpf->setObjectName(QStringLiteral("LabelBasesCpf"));
    auto *abaBaseLayout = new QVBoxLayout(abaBase);
    abaBaseLayout->addWidget(DBGrid5, 1);
    abaBaseLayout->addWidget(LabelBasesCpf);
    PageControl2->addTab(abaBase, QStringLiteral("Base IRRF"));
    instalaLancamentosCalc(*this, dados, calc);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(filtro);
    esquerda->addWidget(DBGrid1, 3);
    esquerda->addWidget(LabelContrato);
    esquerda->addWidget(LabelFuncao);
    esquerda->addWidget(PageControl2, 2);
    auto *normalLayout = new QHBoxLayout(TabNormal);
    normalLayout->addLayout(esquerda, 1);
    normalLayout->addWidget(lado);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // "Filtro": sectors and their marks, the sector's employees, contract types
    db::Connection &conexao = dados.TOLV.connection();
    auto cds = [&](const char *nome, const QString &sql, const QString &tabela, const QString &chave) {
        auto *d = new ClientDataSet(QString::fromLatin1(nome), this);
        d->setConnection(&conexao);
        d->setCommandText(sql);
        if (!tabela.isEmpty()) {
            d->setUpdateTable(tabela);
            d->setKeyFields(chave);
        }
        return d;
    };
    Setores_CDS = cds("Setores_CDS",
                      QStringLiteral("SELECT CODIGO, NOMESETOR, IMPRIM, LOTE FROM SETORES WHERE EMPRESA = :wemp "
                                     "ORDER BY CODIGO"),
                      QString(), QString());
    Setores_DS = new DataSource(Setores_CDS, this);
    // A sector's employees by name, read on demand: the header stays the first table read (the
    // employee joined left, the header kept only when he is found) and the server walks the
    // sector's range of IDX_FOLMES_MES_SETOR, sending the first names without sorting the sector.
    FuncSet_CDS = cds("FuncSet_CDS",
                      QStringLiteral("SELECT FOLMES.MATFUN, FOLMES.NOMEFUN, FUNCIONARIOS.ADMISSAO FROM FOLMES "
                                     "LEFT JOIN FUNCIONARIOS ON (FUNCIONARIOS.CODIGO = FOLMES.MATFUN "
                                     "AND FUNCIONARIOS.EMP = FOLMES.EMPRESA) "
                                     "WHERE FOLMES.MESANO = :wmes AND FOLMES.EMPRESA = :wemp AND FOLMES.CODSET = :wset "
                                     "AND FUNCIONARIOS.CODIGO IS NOT NULL "
                                     "ORDER BY FOLMES.EMPRESA, FOLMES.MESANO, FOLMES.CODSET, FOLMES.NOMEFUN"),
                      QString(), QString());
    FuncSet_CDS->setFetchOnDemand(ClientDataSet::LinhasNaAbertura);
    FuncSet_DS = new DataSource(FuncSet_CDS, this);
    Contrato_CDS = cds("Contrato_CDS",
                       QStringLiteral("SELECT CODIGO, DESCRICAO, IMPRIM FROM TIPOCONTRATO WHERE EMPRESA = :wemp "
                                      "ORDER BY CODIGO"),
                       QString(), QString());
    Contrato_DS = new DataSource(Contrato_CDS, this);
    for (ClientDataSet *marcado : {Setores_CDS, Contrato_CDS})
        defineTextoCodigos(marcado->persistentField(QStringLiteral("IMPRIM")), {{QStringLiteral("1"), QStringLiteral("Não")}},
                           QStringLiteral("Sim"));

    TabFiltro = new QWidget;
    TabFiltro->setObjectName(QStringLiteral("TabFiltro"));
    DBGrid15 = new DBGrid(Setores_DS, TabFiltro);
    DBGrid15->setObjectName(QStringLiteral("DBGrid15"));
    DBGrid15->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Setor"), 90);
    DBGrid15->addColumn(QStringLiteral("NOMESETOR"), QStringLiteral("Nome do Setor"), 260);
    DBGrid15->addColumn({QStringLiteral("IMPRIM"), QStringLiteral("Marca"), 50, true, false, Qt::AlignCenter});
    DBGrid15->addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote"), 50);
    DBGrid15->setReadOnly(true);
    DBGrid16 = new DBGrid(FuncSet_DS, TabFiltro);
    DBGrid16->setObjectName(QStringLiteral("DBGrid16"));
    DBGrid16->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 60);
    DBGrid16->addColumn(QStringLiteral("NOMEFUN"), QStringLiteral("Nome do Funcionário"), 260);
    DBGrid16->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 82);
    DBGrid16->setReadOnly(true);

    auto *gbMarcar = new QGroupBox(QStringLiteral("Marcar"), TabFiltro);
    gbMarcar->setObjectName(QStringLiteral("GBMarcar"));
    RadioGroup2 = new QButtonGroup(this);
    RadioGroup2->setExclusive(false);  // a choice acts once and is cleared
    auto *marcarLayout = new QVBoxLayout(gbMarcar);
    const QStringList marcas{QStringLiteral("Marcar Todos"),  QStringLiteral("Marcar Uma Sec."),
                             QStringLiteral("Marcar Um Setor"), QStringLiteral("Desmar Todos"),
                             QStringLiteral("Desmar Uma Sec."), QStringLiteral("Desmar Um Setor")};
    for (int i = 0; i < marcas.size(); ++i) {
        auto *r = new QRadioButton(marcas[i], gbMarcar);
        RadioGroup2->addButton(r, i);
        marcarLayout->addWidget(r);
    }
    auto *gbContrato = new QGroupBox(QStringLiteral("Tipo de Contrato"), TabFiltro);
    gbContrato->setObjectName(QStringLiteral("GBContrato"));
    gbContrato->setToolTip(
        QStringLiteral("Clique duplo Marcar/Desmarcar contrato (Depois clique em um dos boxes abaixo)"));
    DBGrid7 = new DBGrid(Contrato_DS, gbContrato);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    DBGrid7->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Cód"), 36);
    DBGrid7->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 190);
    DBGrid7->addColumn({QStringLiteral("IMPRIM"), QStringLiteral("Marca"), 48, true, false, Qt::AlignCenter});
    DBGrid7->setReadOnly(true);
    DBGrid7->setToolTip(gbContrato->toolTip());
    (new QVBoxLayout(gbContrato))->addWidget(DBGrid7);

    auto *direita = new QWidget(TabFiltro);
    direita->setFixedWidth(320);
    auto *filtroDireita = new QVBoxLayout(direita);
    filtroDireita->setContentsMargins(0, 0, 0, 0);
    filtroDireita->addWidget(gbMarcar);
    filtroDireita->addWidget(gbContrato, 1);
    auto *filtroEsquerda = new QVBoxLayout;
    filtroEsquerda->addWidget(DBGrid15, 3);
    filtroEsquerda->addWidget(DBGrid16, 2);
    auto *filtroTabLayout = new QHBoxLayout(TabFiltro);
    filtroTabLayout->addLayout(filtroEsquerda, 1);
    filtroTabLayout->addWidget(direita);
    PageControl1->addTab(TabFiltro, QStringLiteral("Filtro"));
    instalaConferenciaCalc(*this, dados);
    instalaFichaCalc(*this, dados);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        if (PageControl1->widget(aba) == TabNormal)
            guarded([&] { reabreLista(); });
    });
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { RadioGroup2Click(id); }); });
    connect(DBGrid7, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { DBGrid7DblClick(); }); });
    connect(Setores_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { SetoresDataChange(); }); });

    connect(BTCalcUM, &QPushButton::clicked, this, [this] { guarded([&] { BTCalcUMClick(); }); });
    connect(BTCalcTD, &QPushButton::clicked, this, [this] { guarded([&] { BTCalcTDClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn2Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn5Click(); }); });
    connect(BTRecalc, &QPushButton::clicked, this, [this] { guarded([&] { BTRecalcClick(); }); });
    connect(BTPrevia, &QPushButton::clicked, this, [this] { guarded([&] { BTPreviaClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([&] { BTFecClick(); }); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { RadioGroup1Click(id); }); });
    connect(dados.CDS_FolMes, &ClientDataSet::afterScrolled, this, [this] { guarded([&] { DS_FolMesDataChange(); }); });
    // reopened, refreshed, a row deleted: the list's count is asked again
    connect(dados.CDS_FolMes, &ClientDataSet::layoutReset, this, [this] { m_totalLista = -1; });
}

TFR_CalcZuzaz::~TFR_CalcZuzaz()
{
    disconnect(m_dados.CDS_FolMes, nullptr, this, nullptr);
}

void TFR_CalcZuzaz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    guarded([&] {
        if (!FormShow()) {
            QTimer::singleShot(0, this, [this] { reject(); });
            return;
        }
        FormActivate();
    });
}

bool TFR_CalcZuzaz::FormShow()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    c.execute(QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = 0 WHERE EMPRESA = ?"), {s.CodEmpresa});
    GBLibera->setVisible(s.UsuCalculos == QLatin1String("S"));
    mostraAbaAdiantamento(*this, m_dados);
    setWindowTitle(QStringLiteral("TOLV - Calculos Zuzaz Mês - ") + CompetenciaLegivel(s.MesAno) +
                   QStringLiteral(" Tabelas Parametros/Salários..: ") + QString::number(s.NumTabParametros) +
                   QStringLiteral("/") + QString::number(s.NumTabSalarios));
    Setores_CDS->close();
    Setores_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    Setores_CDS->open();
    Contrato_CDS->close();
    Contrato_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    Contrato_CDS->open();
    ClientDataSet &cal = *m_dados.CDS_Calend;
    cal.close();
    cal.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    cal.open();
    if (cal.locate(QStringLiteral("MESANO"), {s.MesAno}))
        return true;
    // A year without its calendar (a month closed by an older version): made here from the
    // standard holidays when the clerk says so.
    const QString ano = s.MesAno.mid(2);
    if (!prompter().confirm(QStringLiteral("Tabela de Feríados deste mês e ano não cadastrada.\n\nCriar agora o "
                                           "calendário de %1 com os feriados nacionais?")
                                .arg(ano),
                            QStringLiteral("Feriados"))) {
        ShowMessage(QStringLiteral("Tabela de Feríados deste mês e ano não cadastrada cadastre antes"));
        return false;
    }
    {
        db::TransactionScope t(c);
        CriaCalendarioDoAno(c, s.CodEmpresa, ano.toInt());
        t.commit();
    }
    cal.refresh();
    return cal.locate(QStringLiteral("MESANO"), {s.MesAno});
}

void TFR_CalcZuzaz::FormActivate()
{
    Sessao &s = sessao();
    ClientDataSet &par = *m_dados.CDS_Parametros;
    par.close();
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO= :WNUM"));
    par.paramByName(QStringLiteral("WNUM")).setAsInteger(s.NumTabParametros);
    par.open();
    m_parametrosOk = !par.isEmpty();
    if (!m_parametrosOk) {
        ShowMessage(QStringLiteral("Tabela de Parametros do Mês Não Existe"));
        return;
    }
    s.SalarioMinimo = campo(par, "SALMIN").asCurrency();

    const bool primeira = !m_faltandoChecado;
    bool novos = PreparaMes(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno) > 0;
    if (!m_faltandoChecado) {
        m_faltandoChecado = true;
        novos = ChecaFaltando() || novos;
    }
    // The menu reads the month's headers just before it opens this screen: when the screen
    // opens on those very rows and added none, they are the list, not read a second time (a
    // large company's month is the better part of the opening).
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const bool lidaAgora = primeira && !novos && fol.active() && fol.state() == DataSetState::Browse
                           && fol.changeCount() == 0
                           && fol.paramByName(QStringLiteral("wmes")).value().toString() == s.MesAno
                           && fol.paramByName(QStringLiteral("wemp")).value().toInt() == s.CodEmpresa;
    if (!lidaAgora) {
        reabreLista();
        return;
    }
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    RadioGroup1Click(RadioGroup1->checkedId() < 0 ? 0 : RadioGroup1->checkedId());
    SetoresDataChange();
}

void TFR_CalcZuzaz::reabreLista()
{
    const Sessao &s = sessao();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.close();
    fol.paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    fol.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    fol.open();
    fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    RadioGroup1Click(RadioGroup1->checkedId() < 0 ? 0 : RadioGroup1->checkedId());
    SetoresDataChange();
}

bool TFR_CalcZuzaz::ChecaFaltando()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    if (!ChecaFuncionariosFaltando(c, s.CodEmpresa))
        return false;
    bool oferecido = false;
    for (const FuncionarioFaltando &f : FuncionariosFaltando(c, s.CodEmpresa, s.MesAno, s.NumTabSalarios)) {
        TFR_FaltaZuzaz dialogo(m_dados, f, this);
        ShowModal(&dialogo);
        oferecido = true;
    }
    return oferecido;
}

void TFR_CalcZuzaz::SetoresDataChange()
{
    const Sessao &s = sessao();
    FuncSet_CDS->close();
    if (!Setores_CDS->active() || Setores_CDS->isEmpty())
        return;
    FuncSet_CDS->paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    FuncSet_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    FuncSet_CDS->paramByName(QStringLiteral("wset")).setAsString(campo(*Setores_CDS, "CODIGO").asString());
    FuncSet_CDS->open();
}

void TFR_CalcZuzaz::RadioGroup2Click(int escolha)
{
    if (escolha < MarcarTodos || escolha > DesmarUmSetor)
        return;
    const QString setor =
        Setores_CDS->active() && !Setores_CDS->isEmpty() ? campo(*Setores_CDS, "CODIGO").asString() : QString();
    if (escolha != MarcarTodos && escolha != DesmarTodos && setor.isEmpty())
        return;
    const MarcacaoSetor m = MarcacaoDaEscolha(escolha, setor);
    m_calc.MarcaSetores(m.marca, m.codigo, sessao().CodEmpresa);
    Setores_CDS->refresh();
    if (!setor.isEmpty())
        Setores_CDS->locate(QStringLiteral("CODIGO"), {setor});
    gModoSetor = escolha;
    if (QAbstractButton *b = RadioGroup2->button(escolha))
        b->setChecked(false);
    reabreLista();
}

void TFR_CalcZuzaz::DBGrid7DblClick()
{
    if (!Contrato_CDS->active() || Contrato_CDS->isEmpty())
        return;
    const QVariant codigo = campo(*Contrato_CDS, "CODIGO").value();
    const int marca = campo(*Contrato_CDS, "IMPRIM").asInteger() == 0 ? 1 : 0;
    m_dados.TOLV.connection().execute(
        QStringLiteral("UPDATE TIPOCONTRATO SET IMPRIM = ? WHERE CODIGO = ? AND EMPRESA = ?"),
        {marca, codigo, sessao().CodEmpresa});
    Contrato_CDS->refresh();
    Contrato_CDS->locate(QStringLiteral("CODIGO"), {codigo});
}

int TFR_CalcZuzaz::abreTelaFilha(const QString &nome)
{
    const int r = openScreen(nome, this);
    FormActivate();
    return r;
}

void TFR_CalcZuzaz::contaLinhas()
{
    // Written at every move in the list: a list read on demand is counted by the server once,
    // not at each move.
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    int total = 0;
    if (fol.active() && fol.allFetched()) {
        total = fol.recordCount();
    } else if (fol.active()) {
        if (m_totalLista < 0)
            m_totalLista = fol.queryRecordCount();
        total = m_totalLista;
    }
    LabelTotal->setText(StrZero(total, 4) + QStringLiteral(" funcionários"));
}

void TFR_CalcZuzaz::mostraSituacao()
{
    const std::optional<SituacaoMes> s = MostraSituacao(m_dados);
    if (!s) {
        GroupBox2->setVisible(false);
        Label50->clear();
        Label51->clear();
        return;
    }
    GroupBox2->setVisible(s->grupoCalcular && m_parametrosOk);
    BTRecalc->setVisible(s->recalcular);
    Label50->setText(s->situacao);
    Label51->setText(s->periodo);
    const QString cor = s->destaque ? QStringLiteral("color: #c00000; font-weight: bold;") : QString();
    Label50->setStyleSheet(cor);
    Label51->setStyleSheet(cor);
}

void TFR_CalcZuzaz::DS_FolMesDataChange()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || m_emExecucao)
        return;
    contaLinhas();
    if (fol.isEmpty()) {
        Bases->clear();
        LabelContrato->clear();
        LabelFuncao->clear();
        LabelAut->clear();
        Vinculos_CDS->close();
        mostraSituacao();
        return;
    }
    db::Connection &c = m_dados.TOLV.connection();
    const int empresa = int(campo(fol, "EMPRESA").asInteger());
    const auto contrato = c.execute(QStringLiteral("SELECT DESCRICAO FROM TIPOCONTRATO WHERE CODIGO = ? AND EMPRESA = ?"),
                                    {campo(fol, "CODCON").value(), empresa});
    const auto setor = c.execute(QStringLiteral("SELECT NOMESETOR FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?"),
                                 {campo(fol, "CODSET").value(), empresa});
    const auto cargo = c.execute(QStringLiteral("SELECT FIRST 1 NOMECARGO FROM CARGOSSALARIOS WHERE CODIGO = ? "
                                                "AND EMPRESA = ? AND TABELA = ?"),
                                 {campo(fol, "FUNCAO").value(), empresa, sessao().NumTabSalarios});
    auto texto = [](const db::QueryResult &r) { return r.rows.empty() ? QString() : r.rows[0][0].toString().trimmed(); };
    LabelContrato->setText(QStringLiteral(">> Contrato.: ") + texto(contrato) + QStringLiteral("  >> Setor.: ") +
                           campo(fol, "CODSET").asString() + QStringLiteral(" - ") + texto(setor));
    LabelFuncao->setText(QStringLiteral(">> Função.: ") + campo(fol, "FUNCAO").asString().trimmed() +
                         QStringLiteral(" - ") + texto(cargo));
    LabelAut->setText(QStringLiteral("Precisa Aut P/ Liberar: ") +
                      (campo(fol, "PAG_AUT").asString().trimmed() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                                         : QStringLiteral("Não")));
    Bases->setText(QStringLiteral("<table width=\"100%\">"
                                  "<tr><td>INSS</td><td align=right>%1</td></tr>"
                                  "<tr><td>IRRF</td><td align=right>%2</td></tr>"
                                  "<tr><td>FGTS</td><td align=right>%3</td></tr>"
                                  "<tr><td>Empresa</td><td align=right>%4</td></tr>"
                                  "<tr><td>Extras</td><td align=right>%5</td></tr>"
                                  "<tr><td>Salário Base</td><td align=right>%6</td></tr>"
                                  "<tr><td>Sal. Matern.</td><td align=right>%7</td></tr>"
                                  "<tr><td>13º Salário</td><td align=right>%8</td></tr></table>")
                       .arg(valor(fol, "BASINSS"), valor(fol, "BASIRRF"), valor(fol, "BASFGTS"), valor(fol, "BASEMP"),
                            valor(fol, "BASEXT"), valor(fol, "SALMES"), valor(fol, "SALMAT"), valor(fol, "DECIMO")));

    const QString mesAno = campo(fol, "MESANO").asString();
    const QString cpf = campo(fol, "CPF").asString().trimmed();
    Vinculos_CDS->close();
    Vinculos_CDS->paramByName(QStringLiteral("WCPF")).setAsString(cpf);
    Vinculos_CDS->paramByName(QStringLiteral("WINI")).setValue(PrimeiroDiaDoMes(mesAno));
    Vinculos_CDS->paramByName(QStringLiteral("WFIM")).setValue(UltimoDiaDoMes(mesAno));
    Vinculos_CDS->open();
    const BasesVinculos b = SomaVinculos(c, cpf, mesAno);
    LabelBasesCpf->setText(QStringLiteral("Vínculos no mês: %1   Base INSS: %2   Base IRRF: %3   INSS: %4   IRRF: %5")
                               .arg(b.headers)
                               .arg(b.basInss.toBrazilian(2), b.basIrrf.toBrazilian(2), b.inss.toBrazilian(2),
                                    b.irrf.toBrazilian(2)));
    mostraSituacao();
}

void TFR_CalcZuzaz::RadioGroup1Click(int escolha)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active())
        return;
    const QString setor =
        Setores_CDS->active() && !Setores_CDS->isEmpty() ? campo(*Setores_CDS, "CODIGO").asString() : QString();
    const QString filtro = FiltroListaFolha(escolha, gModoSetor, setor);
    fol.setFilter(filtro);
    fol.setFiltered(!filtro.isEmpty());
    fol.first();
    DS_FolMesDataChange();
}

void TFR_CalcZuzaz::BTCalcUMClick()
{
    if (!m_tabelas.confirma(m_dados.TOLV.connection(), sessao().NumTabParametros, diaDoProcessamento()))
        return;
    CalculoFolha run(m_dados, m_calc);
    if (run.AdiantamentosDoMes() > 0 &&
        prompter().confirm(QStringLiteral("Existem adiantamento gerando pelo sistema deseja descontar ?"),
                           QStringLiteral("Calculos")))
        run.ConverteAdiantamento();
    run.CalculaUm();
    DS_FolMesDataChange();
}

void TFR_CalcZuzaz::BTCalcTDClick()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active())
        return;
    if (!m_tabelas.confirma(m_dados.TOLV.connection(), sessao().NumTabParametros, diaDoProcessamento()))
        return;
    CalculoFolha run(m_dados, m_calc);
    CalculoFolha::Resultado r;
    {
        ProgressRun progresso(ProgressBar1, fol.recordCount());
        m_emExecucao = true;
        try {
            r = run.CalculaTodos([&](int feitos, int) { progresso.setPosition(feitos); });
        } catch (...) {
            m_emExecucao = false;
            throw;
        }
        m_emExecucao = false;
    }
    RadioGroup1->button(0)->setChecked(true);
    // The selected employee's bases as the run left them before anything is said: a message
    // stays over the screen until the clerk closes it.
    DS_FolMesDataChange();
    if (r.liberadosDeixados > 0 && !r.interrompido)
        ShowMessage(QString::number(r.liberadosDeixados) +
                    QStringLiteral(" funcionário(s) já liberado(s) ou aguardando autorização não foram recalculados"));
    if (!r.segundosVinculos.isEmpty() && !r.interrompido)
        ShowMessage(TextoSegundosVinculos(r.segundosVinculos));
}

void TFR_CalcZuzaz::BitBtn2Click()
{
    LiberacaoFolha(m_dados, m_calc).LiberaUm();
    DS_FolMesDataChange();
}

void TFR_CalcZuzaz::BitBtn5Click()
{
    m_emExecucao = true;
    try {
        LiberacaoFolha(m_dados, m_calc).LiberaTodos();
    } catch (...) {
        m_emExecucao = false;
        throw;
    }
    m_emExecucao = false;
    DS_FolMesDataChange();
}

void TFR_CalcZuzaz::BTRecalcClick()
{
    LiberacaoFolha(m_dados, m_calc).Recalcular();
    DS_FolMesDataChange();
}

void TFR_CalcZuzaz::BTPreviaClick()
{
    if (auto *conferencia = findChild<ConferenciaCalc *>())
        conferencia->BTPreviaClick();
}

void TFR_CalcZuzaz::BTFecClick()
{
    Sessao &s = sessao();
    const auto r = m_dados.TOLV.connection().execute(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = ?"),
                                                     {s.CodEmpresa});
    if (!r.rows.empty() && !r.rows[0][0].toString().trimmed().isEmpty())
        s.MesAno = r.rows[0][0].toString().trimmed();
    m_dados.CDS_FolMes->setFiltered(false);
    accept();
}

} // namespace zuzaz
