#include "DIRF.h"

#include "AbaInfComplementar.h"
#include "AbaRais.h"
#include "AbaSindicalRais.h"
#include "annual/AnoBase.h"
#include "annual/ArquivoDIRF.h"
#include "annual/ConversaoDecimo.h"
#include "annual/ResumoAnual.h"

#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasSistema.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "PrintInfRend.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const QStringList &nomesMeses()
{
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

} // namespace

TFR_DIRF::TFR_DIRF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_DIRF"));
    setWindowTitle(QStringLiteral("ZUZAZ - DIRF/RAIS"));
    resize(1000, 680);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The base year due in the processing month (the year before while its returns are
    // being delivered).
    SpinEdit1->setRange(2010, AnoBaseMaximo(diaDoProcessamento()));
    SpinEdit1->setValue(AnoBaseDevido(diaDoProcessamento()));
    CBMes1 = new QComboBox(this);
    CBMes1->setObjectName(QStringLiteral("CBMes1"));
    CBMes1->addItems(nomesMeses());
    CBMes1->setCurrentIndex(10);
    CBMes2 = new QComboBox(this);
    CBMes2->setObjectName(QStringLiteral("CBMes2"));
    CBMes2->addItems(nomesMeses());
    CBMes2->setCurrentIndex(11);
    EdPasta = new QLineEdit(paths::localPath(QStringLiteral("C:\\VELMO\\ZUZAZ\\")), this);
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    BitBtn3 = new QPushButton(QStringLiteral("..."), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setMaximumWidth(30);

    rgDIRF = new QGroupBox(QStringLiteral(" Indicador de retificadora "), this);
    rgDIRF->setObjectName(QStringLiteral("rgDIRF"));
    RBRetificadora = new QRadioButton(QStringLiteral("Retificadora"), rgDIRF);
    RBOriginal = new QRadioButton(QStringLiteral("Original"), rgDIRF);
    auto *lr = new QHBoxLayout(rgDIRF);
    lr->addWidget(RBRetificadora);
    lr->addWidget(RBOriginal);
    GBRecibo = new QGroupBox(QStringLiteral(" Número do recibo "), this);
    GBRecibo->setObjectName(QStringLiteral("GBRecibo"));
    EdRecibo = new QLineEdit(GBRecibo);
    EdRecibo->setObjectName(QStringLiteral("EdRecibo"));
    (new QHBoxLayout(GBRecibo))->addWidget(EdRecibo);
    GBRecibo->setVisible(false);

    BTExec = new QPushButton(QStringLiteral("&Executar"), this);
    BTExec->setObjectName(QStringLiteral("BTExec"));
    BTGravaDIRF = new QPushButton(QStringLiteral("&DIRF"), this);
    BTGravaDIRF->setObjectName(QStringLiteral("BTGravaDIRF"));
    BTGravaDIRF->setVisible(false);
    BTFec = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ano base"), SpinEdit1);
    form->addRow(QStringLiteral("Mês 13º 1º parc."), CBMes1);
    form->addRow(QStringLiteral("Mês 13º 2º parc."), CBMes2);
    auto *pasta = new QHBoxLayout;
    pasta->addWidget(EdPasta, 1);
    pasta->addWidget(BitBtn3);
    form->addRow(QStringLiteral("Gravar na Pasta"), pasta);
    auto *topo = new QHBoxLayout;
    topo->addLayout(form);
    topo->addWidget(rgDIRF);
    topo->addWidget(GBRecibo);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BTExec);
    botoes->addWidget(BTGravaDIRF);
    botoes->addWidget(BTFec);
    topo->addLayout(botoes);

    // "DIRF" tab: the summary, the marking, the months of the current row and its history.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *tabDirf = new QWidget;
    p = new DBGrid(DMDados ? DMDados->DS_DIRF : nullptr, tabDirf);
    p->setObjectName(QStringLiteral("p"));
    p->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("Gerar"), 40);
    p->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    p->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    p->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    p->addColumn(QStringLiteral("DESLIG"), QStringLiteral("Saída"), 80);
    p->addColumn(QStringLiteral("PIS"), QStringLiteral("PIS/PASEP"), 100);
    p->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    p->addColumn(QStringLiteral("RENDTOT"), QStringLiteral("Total DIRF"), 100);
    p->addColumn(QStringLiteral("IRRFTOT"), QStringLiteral("IRRF"), 90);
    p->setReadOnly(true);
    EdLimite = new QLineEdit(tabDirf);
    EdLimite->setObjectName(QStringLiteral("EdLimite"));
    EdLimite->setReadOnly(true);
    BtnExDIRF = new QPushButton(QStringLiteral("Executar"), tabDirf);
    BtnExDIRF->setObjectName(QStringLiteral("BtnExDIRF"));
    BitBtn2 = new QPushButton(QStringLiteral("Inf. Rendimentos"), tabDirf);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    PanelMeses = new QLabel(tabDirf);
    PanelMeses->setObjectName(QStringLiteral("PanelMeses"));
    PanelMeses->setWordWrap(true);  // the twelve months fit the screen in two or three lines
    Zuzaz_CDS = new ClientDataSet(QStringLiteral("Zuzaz_CDS"), this);
    Zuzaz_CDS->setCommandText(QStringLiteral("SELECT * FROM FOLGERAL WHERE MATFUN = :WMAT AND EMPRESA = :WEMP "
                                             "AND SUBSTRING(MESANO FROM 3 FOR 4) = :WANO ORDER BY MESANO"));
    DS_Zuzaz = new DataSource(Zuzaz_CDS, this);
    auto *tabAnalitico = new QWidget;
    tabAnalitico->setObjectName(QStringLiteral("TabAnalitico"));
    DBGrid3 = new DBGrid(DS_Zuzaz, tabAnalitico);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês_ano"), 70);
    DBGrid3->addColumn(QStringLiteral("BASIRRF"), QStringLiteral("Base IRRF"), 90);
    DBGrid3->addColumn(QStringLiteral("BRUTO"), QStringLiteral("Bruto"), 90);
    DBGrid3->addColumn(QStringLiteral("DESCTO"), QStringLiteral("Descto"), 90);
    DBGrid3->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), 90);
    DBGrid3->addColumn(QStringLiteral("SALMES"), QStringLiteral("Salário"), 90);
    DBGrid3->setReadOnly(true);
    auto consulta = [this](const char *nome, const QString &sql) {
        auto *cds = new ClientDataSet(QLatin1String(nome), this);
        cds->setCommandText(sql);
        return cds;
    };
    auto grade = [](DataSource *ds, const char *nome, QWidget *pai,
                    std::initializer_list<std::pair<const char *, const char *>> colunas) {
        auto *g = new DBGrid(ds, pai);
        g->setObjectName(QLatin1String(nome));
        for (const auto &[campo, titulo] : colunas)
            g->addColumn(QLatin1String(campo), QString::fromUtf8(titulo), 80);
        g->setReadOnly(true);
        return g;
    };
    Resc_CDS = consulta("Resc_CDS", QStringLiteral("SELECT * FROM RESCISOES WHERE CODIGO = :WMAT AND EMPRESA = :WEMP "
                                                   "AND SUBSTRING(MESANO FROM 3 FOR 4) = :WANO AND STATUS = 1 "
                                                   "ORDER BY MESANO, VIARES"));
    Resc_DS = new DataSource(Resc_CDS, this);
    DBGrid5 = grade(Resc_DS, "DBGrid5", tabDirf,
                    {{"MESANO", "Mês"}, {"VIARES", "Via"}, {"SAIDA", "Dt Saída"}, {"BASINSS", "Base INSS"},
                     {"BASIRRF", "Base IRRF"}});
    RdeRes_CDS = consulta("RdeRes_CDS", QStringLiteral("SELECT RDERES.*, COALESCE(TABREMDESC.DESCRICAO, RDERES.DESCRDE) AS NOMERDE FROM RDERES "
                                                       "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDERES.CODRDE "
                                                       "AND TABREMDESC.EMPRESA = RDERES.EMPRESA) "
                                                       "WHERE RDERES.CODIGO = :WMAT AND RDERES.EMPRESA = :WEMP "
                                                       "AND RDERES.VIARES = 1 ORDER BY RDERES.CODRDE"));
    RdeRes_DS = new DataSource(RdeRes_CDS, this);
    DBGrid6 = grade(RdeRes_DS, "DBGrid6", tabDirf,
                    {{"CODRDE", "Código"}, {"NOMERDE", "Descrição"}, {"QUANT", "Quant"}, {"VALOR", "Valor"},
                     {"TIPO", "Tipo"}, {"INCINSS", "INSS"}, {"INCIRRF", "IRRF"}, {"INCFGTS", "FGTS"}});
    RdeGeral_CDS = consulta("RdeGeral_CDS", QStringLiteral("SELECT RDEGERAL.*, COALESCE(TABREMDESC.DESCRICAO, RDEGERAL.DESCRDE) AS NOMERDE FROM RDEGERAL "
                                                           "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEGERAL.CODRDE "
                                                           "AND TABREMDESC.EMPRESA = RDEGERAL.EMPRESA) "
                                                           "WHERE RDEGERAL.MATFUN = :WMAT AND RDEGERAL.EMPRESA = :WEMP "
                                                           "AND RDEGERAL.MESANO = :WMES ORDER BY RDEGERAL.CODRDE"));
    RdeGeral_DS = new DataSource(RdeGeral_CDS, this);
    DBGrid7 = grade(RdeGeral_DS, "DBGrid7", tabAnalitico,
                    {{"CODRDE", "Cód"}, {"NOMERDE", "Descrição"}, {"TIPO", "Tipo"}, {"QUANT", "Qtd"},
                     {"VALOR", "Valor"}, {"INCINSS", "INSS"}, {"INCIRRF", "IR"}});
    BitBtn5 = new QPushButton(QStringLiteral("Conv Decimo"), tabAnalitico);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    auto *detalheRescisao = new QHBoxLayout;
    detalheRescisao->addWidget(DBGrid5);
    detalheRescisao->addWidget(DBGrid6);

    auto *marca = new QHBoxLayout;
    marca->addWidget(new QLabel(QStringLiteral("Marcar quem recebeu acima de"), tabDirf));
    marca->addWidget(EdLimite);
    marca->addWidget(BtnExDIRF);
    marca->addWidget(BitBtn2);
    marca->addStretch();
    auto *ld = new QVBoxLayout(tabDirf);
    ld->addLayout(marca);
    ld->addWidget(p, 3);
    ld->addWidget(PanelMeses);
    ld->addLayout(detalheRescisao, 1);
    PageControl1->addTab(tabDirf, QStringLiteral("DIRF"));

    // "Analitico" tab: the payroll months of the current beneficiary and the month's items.
    auto *detalhe = new QHBoxLayout;
    detalhe->addWidget(DBGrid3, 1);
    detalhe->addWidget(DBGrid7, 1);
    auto *la = new QVBoxLayout(tabAnalitico);
    la->addLayout(detalhe, 1);
    la->addWidget(BitBtn5, 0, Qt::AlignLeft);
    PageControl1->addTab(tabAnalitico, QStringLiteral("Analitico"));

    // "Linhas" tab: the lines of the last file written.
    auto *tabLinhas = new QWidget;
    Linha_CDS = new ClientDataSet(QStringLiteral("Linha_CDS"), this);
    Linha_CDS->addFieldDef(QStringLiteral("LINHA"), FieldType::Integer);
    Linha_CDS->addFieldDef(QStringLiteral("TIPOREG"), FieldType::String, 10);
    Linha_CDS->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    Linha_CDS->addFieldDef(QStringLiteral("CPF"), FieldType::String, 11);
    Linha_CDS->addFieldDef(QStringLiteral("NOMEFUN"), FieldType::String, 40);
    Linha_CDS->addFieldDef(QStringLiteral("NOMEDEP"), FieldType::String, 40);
    Linha_CDS->createDataSet();
    Linha_DS = new DataSource(Linha_CDS, this);
    DBGrid2 = new DBGrid(Linha_DS, tabLinhas);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("LINHA"), QStringLiteral("Linha"), 50);
    DBGrid2->addColumn(QStringLiteral("TIPOREG"), QStringLiteral("Tipo"), 60);
    DBGrid2->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Código"), 60);
    DBGrid2->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    DBGrid2->addColumn(QStringLiteral("NOMEFUN"), QStringLiteral("Nome do Funcionário"), 240);
    DBGrid2->addColumn(QStringLiteral("NOMEDEP"), QStringLiteral("Nome Plano Saúde/Dependente"), 240);
    DBGrid2->setReadOnly(true);
    Ocorr_CDS = consulta("Ocorr_CDS", QStringLiteral("SELECT * FROM OCORRENCIAS WHERE MATFUN = :WMAT AND "
                                                     "EMPRESA = :WEMP ORDER BY DATINI"));
    Ocorr_DS = new DataSource(Ocorr_CDS, this);
    DBGrid4 = grade(Ocorr_DS, "DBGrid4", tabLinhas,
                    {{"CODIGO", "Código"}, {"DATINI", "Início"}, {"DATFIM", "Fim"}});
    BitBtn4 = new QPushButton(QStringLiteral("Cadastro"), tabLinhas);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    auto *ll = new QVBoxLayout(tabLinhas);
    ll->addWidget(DBGrid2, 3);
    ll->addWidget(DBGrid4, 1);
    ll->addWidget(BitBtn4, 0, Qt::AlignLeft);
    PageControl1->addTab(tabLinhas, QStringLiteral("Linhas"));
    TabRais = new AbaRais(*this);
    PageControl1->addTab(TabRais, QStringLiteral("RAIS"));
    TabSindical = new AbaSindicalRais(*this);
    PageControl1->addTab(TabSindical, QStringLiteral("Inf Sindical"));
    TabInfComplementar = new AbaInfComplementar;
    PageControl1->addTab(TabInfComplementar, QStringLiteral("Inf. Complentar "));
    PageControl1->setVisible(false);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(ProgressBar1);
    lay->addWidget(PageControl1, 1);

    connect(BTExec, &QPushButton::clicked, this, [this] { guarded([this] { BTExecClick(); }); });
    connect(BTGravaDIRF, &QPushButton::clicked, this, [this] { guarded([this] { BTGravaDIRFClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
    connect(BtnExDIRF, &QPushButton::clicked, this, [this] { guarded([this] { BtnExDIRFClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(RBRetificadora, &QRadioButton::toggled, this, [this] { guarded([this] { rgDIRFClick(); }); });
    connect(RBOriginal, &QRadioButton::toggled, this, [this] { guarded([this] { rgDIRFClick(); }); });
    connect(p, &DBGrid::titleClicked, this, [this](int c) { guarded([this, c] { pTitleClick(c); }); });
    connect(p, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { pDblClick(); }); });
    connect(DBGrid2, &DBGrid::titleClicked, this, [this](int c) { guarded([this, c] { DBGrid2TitleClick(c); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
    connect(Zuzaz_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { DS_ZuzazDataChange(); }); });
    connect(Linha_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { Linha_DSDataChange(); }); });
    if (DMDados)
        connect(DMDados->CDS_DIRF, &ClientDataSet::afterScrolled, this,
                [this] { guarded([this] { DIRF_DSDataChange(); }); });
}

TFR_DIRF::~TFR_DIRF() = default;

void TFR_DIRF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_DIRF::FormShow()
{
    PageControl1->setCurrentIndex(0);
}

void TFR_DIRF::BTExecClick()
{
    m_anoAberto = QString::number(SpinEdit1->value());
    ResumoAnual resumo(*DMDados);
    resumo.progresso = [this](int posicao, int total) {
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(posicao);
    };
    PageControl1->setVisible(true);
    m_construindo = true;
    try {
        resumo.executa({m_anoAberto, sessao().CodEmpresa, CBMes1->currentIndex() + 1, CBMes2->currentIndex() + 1});
    } catch (const RecusaResumoAnual &r) {
        // the beneficiaries written before the refused one are shown
        m_construindo = false;
        ShowMessage(r.mensagem());
        return;
    } catch (...) {
        m_construindo = false;
        throw;
    }
    m_construindo = false;
    BTGravaDIRF->setVisible(true);
    TabRais->preparaAno(m_anoAberto);
    TabSindical->abre(m_anoAberto);
    TabInfComplementar->abre();
    if (!resumo.semCadastro().isEmpty()) {
        QStringList codigos;
        for (int c : resumo.semCadastro())
            codigos << QString::number(c);
        ShowMessage(QStringLiteral("Funcionários da folha sem cadastro ou sem CPF na empresa (valores não incluídos): ") +
                    codigos.join(QStringLiteral(", ")));
    }
    DMDados->CDS_DIRF->first();
    DIRF_DSDataChange();
}

void TFR_DIRF::pTitleClick(int column)
{
    LocalizaColuna(*p, column);
}

void TFR_DIRF::pDblClick()
{
    AlternaSelecao(*DMDados->CDS_DIRF);
}

void TFR_DIRF::BtnExDIRFClick()
{
    ClientDataSet &dirf = *DMDados->CDS_DIRF;
    if (!dirf.active() || dirf.isEmpty())
        return;
    MarcaAcimaDe(*DMDados, m_anoAberto, sessao().CodEmpresa,
                 dirf.fieldByName(QStringLiteral("RENDTOT")).asCurrency());
}

void TFR_DIRF::rgDIRFClick()
{
    GBRecibo->setVisible(RBRetificadora->isChecked());
}

void TFR_DIRF::DIRF_DSDataChange()
{
    ClientDataSet &dirf = *DMDados->CDS_DIRF;
    if (m_construindo || !dirf.active() || dirf.isEmpty() ||
        dirf.fieldByName(QStringLiteral("CODIGO")).asInteger() <= 0)
        return;
    EdLimite->setText(dirf.fieldByName(QStringLiteral("RENDTOT")).asCurrency().toBrazilian());
    Zuzaz_CDS->close();
    Zuzaz_CDS->setConnection(&DMDados->TOLV.connection());
    Zuzaz_CDS->paramByName(QStringLiteral("WMAT")).setValue(dirf.fieldByName(QStringLiteral("CODIGO")).asInteger());
    Zuzaz_CDS->paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    Zuzaz_CDS->paramByName(QStringLiteral("WANO")).setValue(m_anoAberto);
    Zuzaz_CDS->open();
    DS_ZuzazDataChange();
    for (ClientDataSet *cds : {Resc_CDS, RdeRes_CDS}) {
        cds->close();
        cds->setConnection(&DMDados->TOLV.connection());
        cds->paramByName(QStringLiteral("WMAT")).setValue(dirf.fieldByName(QStringLiteral("CODIGO")).asInteger());
        cds->paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    }
    Resc_CDS->paramByName(QStringLiteral("WANO")).setValue(m_anoAberto);
    Resc_CDS->open();
    RdeRes_CDS->open();
    QStringList partes;
    const QString meses[] = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                             QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                             QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                             QStringLiteral("DEC")};
    for (int m = 0; m < 13; ++m)
        partes << QStringLiteral("%1: %2 / %3 / %4")
                      .arg(m == 12 ? QStringLiteral("Décimo") : nomesMeses()[m].left(3),
                           dirf.fieldByName(QStringLiteral("REND") + meses[m]).asCurrency().toBrazilian(),
                           dirf.fieldByName(QStringLiteral("INSS") + meses[m]).asCurrency().toBrazilian(),
                           dirf.fieldByName(QStringLiteral("IRRF") + meses[m]).asCurrency().toBrazilian());
    PanelMeses->setText(partes.join(QStringLiteral("   ")));
}

void TFR_DIRF::DS_ZuzazDataChange()
{
    RdeGeral_CDS->close();
    if (!Zuzaz_CDS->active() || Zuzaz_CDS->isEmpty())
        return;
    RdeGeral_CDS->setConnection(&DMDados->TOLV.connection());
    RdeGeral_CDS->paramByName(QStringLiteral("WMAT")).setValue(Zuzaz_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    RdeGeral_CDS->paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    RdeGeral_CDS->paramByName(QStringLiteral("WMES")).setValue(Zuzaz_CDS->fieldByName(QStringLiteral("MESANO")).asString());
    RdeGeral_CDS->open();
}

void TFR_DIRF::Linha_DSDataChange()
{
    if (Linha_CDS->isEmpty() || Linha_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger() <= 0)
        return;
    Ocorr_CDS->close();
    Ocorr_CDS->setConnection(&DMDados->TOLV.connection());
    Ocorr_CDS->paramByName(QStringLiteral("WMAT")).setValue(Linha_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    Ocorr_CDS->paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    Ocorr_CDS->open();
}

// The income statement of the current summary row, whatever its selection, for
// the current company and the base year typed.
std::unique_ptr<TFR_PrintInfRend> TFR_DIRF::preparaInforme()
{
    auto form = std::make_unique<TFR_PrintInfRend>(DMDados->CDS_DIRF, DMDados->CDS_Empresa);
    form->adicionaPlanoSaude(DMDados->TOLV.connection(), sessao().CodEmpresa);
    form->defineAno(QString::number(SpinEdit1->value()));
    return form;
}

void TFR_DIRF::BitBtn2Click()
{
    if (!DMDados->CDS_DIRF->active() || DMDados->CDS_DIRF->isEmpty())
        return;
    preparaInforme()->RLReport1->preview();
}

// The employee registry on the employee of the current line, of the current company.
void TFR_DIRF::BitBtn4Click()
{
    if (Linha_CDS->isEmpty() || Linha_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger() <= 0)
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    func.close();
    func.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
    func.open();
    func.locate(QStringLiteral("CODIGO"), {Linha_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger()});
    openScreen(QStringLiteral("TFR_Funcionarios"), this, [](QDialog &tela) {
        tela.setProperty("AbertoDoCalculo", QStringLiteral("S"));
        if (auto *grade = tela.findChild<QWidget *>(QStringLiteral("DBGrid1")))
            grade->setEnabled(false);
        if (auto *grupo = tela.findChild<QWidget *>(QStringLiteral("GroupBox16")))
            grupo->setVisible(false);
    });
}

void TFR_DIRF::BTGravaDIRFClick()
{
    Linha_CDS->emptyDataSet();
    if (!RBRetificadora->isChecked() && !RBOriginal->isChecked()) {
        prompter().showMessage(QStringLiteral("Informe o \"Identificador de retificadora\" para gerar o arquivo."), Prompter::Icon::Warning);
        return;
    }
    if (RBRetificadora->isChecked() && EdRecibo->text().trimmed().isEmpty()) {
        prompter().showMessage(QStringLiteral("Informe o \"Número do recibo\", poís o \"Indentificador de retificadora\" é\r"
                                   "selecionado foi \"Retificadora\", sendo obrigatório informar o número\r"
                                   "do recibo para gerar o arquivo."),
                               Prompter::Icon::Warning);
        return;
    }
    const QString pasta = paths::mapPath(EdPasta->text());
    CriaPasta(pasta);
    if (!QDir(pasta).exists()) {
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(pasta) +
                    QStringLiteral(" para gravar o arquivo. Crie manualmente..."));
        return;
    }
    ClientDataSet &dirf = *DMDados->CDS_DIRF;
    if (!dirf.active() || dirf.isEmpty()) {
        ShowMessage(QStringLiteral("Escolha o ano e clique no botão executar antes de gravar"));
        return;
    }
    const QString ano = QString::number(SpinEdit1->value());
    if (!ArquivoDIRF::temLeiaute(ano)) {
        ShowMessage(QStringLiteral("Não há leiaute da DIRF para o ano base ") + ano + QStringLiteral("."));
        return;
    }
    db::Connection *auxiliar = DMDados->TOLV_OUT.connected() ? &DMDados->TOLV_OUT.connection() : nullptr;
    ArquivoDIRF arquivo(DMDados->TOLV.connection(), auxiliar);
    if (!arquivo.grava({ArquivoDIRF::nomeArquivo(pasta, ano), ano, m_anoAberto, sessao().CodEmpresa,
                        RBRetificadora->isChecked(), EdRecibo->text()})) {
        ShowMessage(arquivo.errorString());
        return;
    }
    for (const LinhaDIRF &l : arquivo.linhas()) {
        Linha_CDS->append();
        Linha_CDS->fieldByName(QStringLiteral("LINHA")).setAsInteger(l.linha);
        Linha_CDS->fieldByName(QStringLiteral("TIPOREG")).setAsString(l.tipoReg);
        Linha_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(l.matfun);
        Linha_CDS->fieldByName(QStringLiteral("CPF")).setAsString(l.cpf);
        Linha_CDS->fieldByName(QStringLiteral("NOMEFUN")).setAsString(l.nomeFun);
        Linha_CDS->fieldByName(QStringLiteral("NOMEDEP")).setAsString(l.nomeDep);
        Linha_CDS->post();
    }
    Linha_CDS->first();
    ShowMessage(QStringLiteral("Arquivo DIRF gerado com sucesso na pasta: ") + QDir::toNativeSeparators(pasta));
}

void TFR_DIRF::DBGrid2TitleClick(int column)
{
    LocalizaColuna(*DBGrid2, column);
}

void TFR_DIRF::BTFecClick()
{
    if (DMDados)
        DMDados->CDS_DIRF->close();
    close();
}

std::function<QString(QWidget *, const QString &)> TFR_DIRF::escolheArquivo = [](QWidget *pai,
                                                                                const QString &arquivo) {
    return QFileDialog::getOpenFileName(pai, QString(), arquivo);
};

void TFR_DIRF::BitBtn3Click()
{
    const QString inicial = QDir(paths::mapPath(EdPasta->text()))
                                .filePath(QStringLiteral("DIRF") + QString::number(SpinEdit1->value()) +
                                          QStringLiteral(".TXT"));
    const QString escolhido = escolheArquivo(this, inicial);
    if (escolhido.isEmpty())
        return;
    EdPasta->setText(QDir::toNativeSeparators(QFileInfo(escolhido).absolutePath() + QLatin1Char('/')));
}

void TFR_DIRF::BitBtn5Click()
{
    ClientDataSet &dirf = *DMDados->CDS_DIRF;
    if (m_anoAberto.isEmpty() || !dirf.active() || dirf.isEmpty()) {
        ShowMessage(QStringLiteral("Escolha o Ano e Clique no botão executar antes de converter o décimo."));
        return;
    }
    const int matfun = dirf.fieldByName(QStringLiteral("CODIGO")).asInteger();
    if (matfun <= 0) {
        ShowMessage(QStringLiteral("O beneficiário atual não é funcionário da empresa: nada a converter."));
        return;
    }
    if (!ConfirmaSimNao(QStringLiteral("Confirma Conversão "), QStringLiteral("RAIS")))
        return;
    // The year whose months the tab shows.
    const auto r = ConverteDecimo(DMDados->TOLV.connection(), sessao().CodEmpresa, matfun, m_anoAberto);
    if (r.convertido) {
        DIRF_DSDataChange();
        Zuzaz_CDS->locate(QStringLiteral("MESANO"), {QStringLiteral("13") + m_anoAberto});
    }
    ShowMessage(r.mensagem);
}

} // namespace zuzaz
