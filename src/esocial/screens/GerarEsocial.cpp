#include "GerarEsocial.h"

#include "GerarEsocialAmbientes.h"
#include "GerarEsocialCargos.h"
#include "GerarEsocialHorarios.h"
#include "GerarEsocialEmpregador.h"
#include "GerarEsocialEstabelecimentos.h"
#include "GerarEsocialLotacoes.h"
#include "GerarEsocialProcessos.h"

#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "platform/textfile/TextFile.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/ParametrosSistema.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/DocumentViewer.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/DMRelatorios.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zuzaz {

namespace {

const QString ArquivoSituacao = QStringLiteral("C:\\Velmo\\Esocial\\Ret_Xml\\eSocial-sit.xml");

} // namespace

std::function<QString(QWidget *)> TFR_GerarEsocial::escolheArquivo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Consultar Retorno"), QString(),
                                        QStringLiteral("Arquivos Xml (*.xml);;Todos (*.*)"));
};
int TFR_GerarEsocial::intervaloEsperaMs = 1;
int TFR_GerarEsocial::tempoMaximoEsperaMs = 600000;
int TFR_GerarEsocial::prazoMonitorMs = 10000;

QString nomeRetornoConsulta(const QString &mesAno, int matFun)
{
    return QStringLiteral("C:\\Velmo\\Esocial\\Xml_Ret\\S1210_") + mesAno + QLatin1Char('_') + StrZero(matFun, 5)
        + QStringLiteral(".xml");
}

QString situacaoConsulta(const QString &arquivo)
{
    if (arquivo == QLatin1String("S-1200") || arquivo == QLatin1String("S-1202"))
        return QStringLiteral("1");
    if (arquivo == QLatin1String("S-1210"))
        return QStringLiteral("9");
    return QStringLiteral("0");
}

TFR_GerarEsocial::TFR_GerarEsocial(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_GerarEsocial"));
    setWindowTitle(QStringLiteral("TOLV - eSocial"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    // --- top panel
    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto *pastaLabel = new QLabel(QStringLiteral("Pasta "), topo);
    PastaAcbr = new QLineEdit(QStringLiteral("D:\\"), topo);
    PastaAcbr->setObjectName(QStringLiteral("PastaAcbr"));
    pastaLabel->setBuddy(PastaAcbr);

    TipoEnvio = new DBRadioGroup(QStringLiteral("Tipo de ação"), topo);
    TipoEnvio->setObjectName(QStringLiteral("TipoEnvio"));
    TipoEnvio->setItems({QStringLiteral("Inlusão"), QStringLiteral("Alteração"), QStringLiteral("Exclusão")});
    TipoEnvio->setColumns(3);
    Versao = new DBRadioGroup(QStringLiteral("Versão"), topo);
    Versao->setObjectName(QStringLiteral("Versao"));
    // The layout in force: the events are written in eSocial S-1.3.
    Versao->setItems({QStringLiteral("S-1.3")});
    Versao->setColumns(1);
    Consultar = new DBRadioGroup(QStringLiteral("Conultar Retorno ?"), topo);
    Consultar->setObjectName(QStringLiteral("Consultar"));
    Consultar->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    Consultar->setColumns(2);
    Consultar->setItemIndex(0);

    auto *cpfGrupo = new QWidget(topo);
    auto *cpfLabel = new QLabel(QStringLiteral("CPF Funcionário"), cpfGrupo);
    CPF_Func = new QLineEdit(cpfGrupo);
    CPF_Func->setObjectName(QStringLiteral("CPF_Func"));
    CPF_Func->setMaxLength(14);
    auto *cpfLayout = new QVBoxLayout(cpfGrupo);
    cpfLayout->addWidget(cpfLabel);
    cpfLayout->addWidget(CPF_Func);

    auto *usuGrupo = new QWidget(topo);
    auto *usuLabel = new QLabel(QStringLiteral("Lançado Por"), usuGrupo);
    NomUsu = new QLabel(usuGrupo);
    NomUsu->setObjectName(QStringLiteral("NomUsu"));
    auto *usuLayout = new QVBoxLayout(usuGrupo);
    usuLayout->addWidget(usuLabel);
    usuLayout->addWidget(NomUsu);

    ProgressBar1 = new QProgressBar(topo);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    BTCancelaEspera = new QPushButton(QStringLiteral("Cancelar Espera"), topo);
    BTCancelaEspera->setObjectName(QStringLiteral("BTCancelaEspera"));
    BTCancelaEspera->setEnabled(false);
    BTFechar = new QPushButton(QStringLiteral("Fechar"), topo);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));

    auto *topoLayout = new QHBoxLayout(topo);
    auto *pastaLayout = new QVBoxLayout;
    pastaLayout->addWidget(pastaLabel);
    pastaLayout->addWidget(PastaAcbr);
    topoLayout->addLayout(pastaLayout, 2);
    topoLayout->addWidget(TipoEnvio);
    topoLayout->addWidget(Versao);
    topoLayout->addWidget(Consultar);
    topoLayout->addWidget(cpfGrupo);
    topoLayout->addWidget(usuGrupo);
    auto *barraLayout = new QVBoxLayout;
    barraLayout->addWidget(ProgressBar1);
    barraLayout->addWidget(BTCancelaEspera);
    topoLayout->addLayout(barraLayout, 1);
    topoLayout->addWidget(BTFechar);

    // --- pages
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);

    TabIniciais = new QWidget;
    TabIniciais->setObjectName(QStringLiteral("TabIniciais"));
    PageIniciais = new QTabWidget(TabIniciais);
    PageIniciais->setObjectName(QStringLiteral("PageIniciais"));
    PageIniciais->addTab(TabEmpregador = new PaginaEmpregador(*this), QStringLiteral("Empreagador"));
    PageIniciais->addTab(TabEstabelecimentos = new PaginaEstabelecimentos(*this),
                         QStringLiteral("Estabelecimentos,Obras Ou Orgãos Púb"));
    PageIniciais->addTab(criaPaginaRubricas(), QStringLiteral("Tab de Rubricas"));
    PageIniciais->addTab(TabLotacao = new PaginaLotacoes(*this), QStringLiteral("Lotação Trib"));
    TabCargos = new PaginaCargos(*this);
    PageIniciais->addTab(TabCargos, QStringLiteral("Cargos / Funções / Carreiras Pública "));
    TabHorarios = new PaginaHorarios(*this);
    PageIniciais->addTab(TabHorarios, QStringLiteral("Horários"));
    TabAmbientes = new PaginaAmbientes(*this);
    PageIniciais->addTab(TabAmbientes, QStringLiteral("Ambientes"));
    PageIniciais->addTab(TabProcessos = new PaginaProcessos(*this), QStringLiteral("Processos Adm/Juridico"));
    TabRet = new QWidget;
    TabRet->setObjectName(QStringLiteral("TabRet"));
    Memo1 = new QPlainTextEdit(TabRet);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    BTConsultarRetorno = new QPushButton(QStringLiteral("Consultar Retorno"), TabRet);
    BTConsultarRetorno->setObjectName(QStringLiteral("BTConsultarRetorno"));
    auto *retLayout = new QVBoxLayout(TabRet);
    retLayout->addWidget(Memo1);
    retLayout->addWidget(BTConsultarRetorno, 0, Qt::AlignLeft);
    PageIniciais->addTab(TabRet, QStringLiteral("Retorno"));
    (new QVBoxLayout(TabIniciais))->addWidget(PageIniciais);
    PageControl1->addTab(TabIniciais, QStringLiteral("Iniciais"));

    TabPeriodicos = new QWidget;
    TabPeriodicos->setObjectName(QStringLiteral("TabPeriodicos"));
    PagePeriodicos = new QTabWidget(TabPeriodicos);
    PagePeriodicos->setObjectName(QStringLiteral("PagePeriodicos"));
    PagePeriodicos->addTab(criaPaginaFolha(), QStringLiteral("S-1200/S-1210 Zuzaz/Pagamento"));
    PagePeriodicos->addTab(criaPaginaFerias(), QStringLiteral("S-1210 Férias"));
    (new QVBoxLayout(TabPeriodicos))->addWidget(PagePeriodicos);
    PageControl1->addTab(TabPeriodicos, QStringLiteral("Periódicos"));
    TabNaoPeriodicos = new QWidget;
    TabNaoPeriodicos->setObjectName(QStringLiteral("TabNaoPeriodicos"));
    PageNaoPeriodicos = new QTabWidget(TabNaoPeriodicos);
    PageNaoPeriodicos->setObjectName(QStringLiteral("PageNaoPeriodicos"));
    PageNaoPeriodicos->addTab(criaPaginaDesligamento(), QStringLiteral("S-2250/S-2299 Aviso/Desligamento"));
    PageNaoPeriodicos->addTab(criaPaginaExclusao(), QStringLiteral("S-3000 Exclusão de Evento"));
    PageNaoPeriodicos->addTab(criaPaginaAdmissao(), QStringLiteral("S-2190 Admissão"));
    PageNaoPeriodicos->addTab(criaPaginaSaude(), QStringLiteral("S-2220 Monit Saúde"));
    PageNaoPeriodicos->addTab(criaPaginaCAT(), QStringLiteral("S-2210 CAC"));
    PageNaoPeriodicos->addTab(criaPaginaAfastamento(), QStringLiteral("S-2230 Afast Temp"));
    (new QVBoxLayout(TabNaoPeriodicos))->addWidget(PageNaoPeriodicos);
    PageControl1->addTab(TabNaoPeriodicos, QStringLiteral("Não Periódicos"));
    TabFechamento = criaPaginaFechamento();
    TabFechamento->setObjectName(QStringLiteral("TabFechamento"));
    PageControl1->addTab(TabFechamento, QStringLiteral("Fechamento Eventos"));

    TabXml = new QWidget;
    TabXml->setObjectName(QStringLiteral("TabXml"));
    PageXml = new QTabWidget(TabXml);
    PageXml->setObjectName(QStringLiteral("PageXml"));
    WebEnvio = new DocumentViewer;
    WebEnvio->setObjectName(QStringLiteral("WebEnvio"));
    WebRetorno = new DocumentViewer;
    WebRetorno->setObjectName(QStringLiteral("WebRetorno"));
    PageXml->addTab(WebEnvio, QStringLiteral("Envio"));
    PageXml->addTab(WebRetorno, QStringLiteral("Retorno"));
    (new QVBoxLayout(TabXml))->addWidget(PageXml);
    PageControl1->addTab(TabXml, QStringLiteral("Arquivo Xml"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(topo);
    layout->addWidget(PageControl1, 1);

    connect(TipoEnvio, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { TipoEnvioClick(); }); });
    connect(Versao, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { VersaoClick(); }); });
    connect(BTCancelaEspera, &QPushButton::clicked, this, [this] { m_cancelar = true; });
    connect(BTConsultarRetorno, &QPushButton::clicked, this, [this] { guarded([&] { BTConsultarRetornoClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([&] { BTFecharClick(); }); });
    // The payroll list of the month serves the consult's return name.
    if (DMRelat && DMRelat->CDS_Zuzaz && !DMRelat->CDS_Zuzaz->active())
        DMRelat->CDS_Zuzaz->open();
    if (DM_ESocial)
        connect(DM_ESocial->Controle_CDS, &ClientDataSet::afterScrolled, this,
                [this] { guarded([&] { ControleRowChanged(); }); });
    if (DMDados)
        connect(DMDados->CDS_TabRde, &ClientDataSet::afterScrolled, this,
                [this] { guarded([&] { RubricaRowChanged(); }); });
    if (DMRelat && DMRelat->CDS_Zuzaz)
        connect(DMRelat->CDS_Zuzaz, &ClientDataSet::afterScrolled, this,
                [this] { guarded([&] { ZuzazES_DSDataChange(); }); });
    // Every page's send history opens the event's files on a double click (the admission
    // and closing pages wire their own grids).
    for (DBGrid *g : findChildren<DBGrid *>())
        if (g->objectName().startsWith(QLatin1String("GridHist")) && g != GridHistAdm)
            connect(g, &DBGrid::rowDoubleClicked, this, [this] { guarded([&] { HistoricoDblClick(); }); });
}

TFR_GerarEsocial::~TFR_GerarEsocial() = default;

QWidget *TFR_GerarEsocial::paginaVazia(QTabWidget *pages, const QString &caption)
{
    auto *page = new QWidget;
    auto *aviso = new QLabel(QStringLiteral("Esta página ainda não está disponível nesta versão do sistema."), page);
    aviso->setObjectName(QStringLiteral("AvisoPaginaVazia"));
    aviso->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(page))->addWidget(aviso);
    pages->addTab(page, caption);
    return page;
}

void TFR_GerarEsocial::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([&] { FormShow(); });
    }
}

void TFR_GerarEsocial::FormShow()
{
    if (DMDados) {
        DMDados->CDS_Funcionarios->setFiltered(false);
        // The pages read every active pay item of the company and the active jobs of the company's
        // current salary table.
        ClientDataSet &rde = *DMDados->CDS_TabRde;
        rde.close();
        rde.setFiltered(false);
        rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE ATIVO <> 'N' AND EMPRESA = :wemp"));
        rde.paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
        rde.open();
        ClientDataSet &cargos = *DMDados->CDS_Cargos;
        cargos.close();
        cargos.setCommandText(
            QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA = :WEMP AND TABELA = :WTAB AND ATIVO = 'S'"));
        cargos.paramByName(QStringLiteral("WEMP")).setValue(sessao().CodEmpresa);
        cargos.paramByName(QStringLiteral("WTAB")).setValue(sessao().NumTabSalarios);
        cargos.open();
        if (!DMDados->CDS_Empresa->active())
            DMDados->CDS_Empresa->open();
    }
    showPage(PageControl1, TabPeriodicos);
    if (DM_ESocial) {
        DM_ESocial->ES1010_CDS->open();
        DM_ESocial->ES1010_CDS->setIndexFieldNames(QStringLiteral("CODRDE"));
        DM_ESocial->Eventos_CDS->open();
        DM_ESocial->TB03_CDS->open();
        for (ClientDataSet *lista : {DM_ESocial->TB08_CDS, DM_ESocial->TB21_CDS})
            if (!lista->active())
                lista->open();
    }
    if (DMdados1 && !DMdados1->CDS_Estados->active())
        DMdados1->CDS_Estados->open();
    TabEstabelecimentos->abre();
    TabLotacao->abre();
    TabProcessos->abre();
    if (FuncCalc_DM) {
        ClientDataSet &par = *FuncCalc_DM->ParSis_CDS;
        if (!par.active())
            par.open();
        // The folder as it is on this machine (the parameter keeps the system's own path).
        if (LocalizaParametro(par, QStringLiteral("XML_INI")))
            PastaAcbr->setText(QDir::toNativeSeparators(
                monitor::caminhoLocal(par.fieldByName(QStringLiteral("PAR_VLTEXTO")).asString())));
    }
    estadoESocial().wModoLancamento = QStringLiteral("inclusao");
    TabCargos->abre();
    TabHorarios->abre();
    TabAmbientes->abre();
}

void TFR_GerarEsocial::TipoEnvioClick()
{
    if (TipoEnvio->itemIndex() == 0)
        estadoESocial().wModoLancamento = QStringLiteral("inclusao");
    else if (TipoEnvio->itemIndex() == 1)
        estadoESocial().wModoLancamento = QStringLiteral("alteracao");
    else if (TipoEnvio->itemIndex() == 2)
        estadoESocial().wModoLancamento = QStringLiteral("exclusao");
}

void TFR_GerarEsocial::VersaoClick()
{
    // The choice is still asked before every send; what the files carry as verProc is
    // the version of this system (leiaute S-1.3 ideEvento/verProc: the version of the
    // issuing application), never the old layout number of the choice.
    if (Versao->itemIndex() >= 0)
        estadoESocial().wVerProc = versaoProcessoEmissao();
}

bool TFR_GerarEsocial::ValidaEnvio()
{
    bool ok = true;
    if (TipoEnvio->itemIndex() < 0) {
        ShowMessage(QStringLiteral("Marque o Tipo de Ação: Incusão, Alteração, Exclusão"));
        ok = false;
    }
    if (Versao->itemIndex() < 0) {
        ShowMessage(QStringLiteral("Marque a Versão"));
        ok = false;
    }
    return ok;
}

bool TFR_GerarEsocial::ValidaEnvioTrabalhador()
{
    if (!ValidaEnvio())
        return false;
    if (TipoEnvio->itemIndex() == 2) {
        ShowMessage(QStringLiteral("A exclusão de um evento do trabalhador ou da folha é feita na página "
                                   "\"S-3000 Exclusão de Evento\". Marque Inclusão ou Alteração."));
        return false;
    }
    return true;
}

void TFR_GerarEsocial::emEspera(bool esperando)
{
    PageControl1->setEnabled(!esperando);
    TipoEnvio->setEnabled(!esperando);
    Versao->setEnabled(!esperando);
    BTFechar->setEnabled(!esperando);
    BTCancelaEspera->setEnabled(esperando);
    m_cancelar = false;
    m_esperando = esperando;
}

void TFR_GerarEsocial::reject()
{
    if (!m_esperando)
        QDialog::reject();
}

void TFR_GerarEsocial::closeEvent(QCloseEvent *event)
{
    if (m_esperando) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

TFR_GerarEsocial::Lote::Lote(TFR_GerarEsocial &tela, int total)
    : m_tela(tela)
{
    if (m_tela.m_lotes++ > 0)
        return;
    m_tela.m_monitorParou = false;
    m_tela.m_fimDoLote = QDeadlineTimer(tempoMaximoEsperaMs > 0 ? qint64(tempoMaximoEsperaMs) : -1);
    m_tela.m_inicioDoLote.start();
    QProgressBar *barra = m_tela.ProgressBar1;
    m_tela.m_totalDoLote = total > 1 ? total : 0;
    if (m_tela.m_totalDoLote > 0) {
        barra->setRange(0, total);
        barra->setValue(0);
        barra->setFormat(QStringLiteral("%v de %m funcionários"));
        barra->setToolTip(QStringLiteral("Funcionários desta remessa já tratados e o total"));
    } else {
        barra->setRange(0, 1);
        barra->setValue(0);
        barra->setFormat(QStringLiteral("Aguardando o monitor: 0 s"));
        barra->setToolTip(QStringLiteral("Segundos de espera pela resposta do monitor do eSocial"));
    }
    barra->setTextVisible(true);
    // The text whole on the bar.
    const QString maisLargo = m_tela.m_totalDoLote > 0
        ? QStringLiteral("%1 de %1 funcionários").arg(total)
        : QStringLiteral("Aguardando o monitor: 0000 s");
    barra->setMinimumWidth(barra->fontMetrics().horizontalAdvance(maisLargo) + 24);
    // Shown once the monitor is first awaited: a run refused before any send shows none.
    barra->setVisible(false);
}

void TFR_GerarEsocial::Lote::feitos(int n)
{
    if (m_tela.m_totalDoLote > 0)
        m_tela.ProgressBar1->setValue(std::clamp(n, 0, m_tela.m_totalDoLote));
}

TFR_GerarEsocial::Lote::~Lote()
{
    if (--m_tela.m_lotes > 0)
        return;
    m_tela.m_fimDoLote = QDeadlineTimer(QDeadlineTimer::Forever);
    // A run's count stays to be read; a single wait's seconds mean nothing once it is over.
    if (m_tela.m_totalDoLote == 0)
        m_tela.ProgressBar1->setVisible(false);
}

monitor::Espera TFR_GerarEsocial::novaEspera()
{
    monitor::Espera espera;
    espera.intervaloMs = intervaloEsperaMs;
    espera.tempoMaximoMs = tempoMaximoEsperaMs;
    espera.prazoMonitorMs = prazoMonitorMs;
    if (m_lotes > 0)
        espera.fimDoLote = m_fimDoLote;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    espera.aCadaVerificacao = [this, relogio](qint64 n) {
        if (m_lotes > 0) {
            if (m_totalDoLote == 0)
                ProgressBar1->setFormat(
                    QStringLiteral("Aguardando o monitor: %1 s").arg(m_inicioDoLote.elapsed() / 1000));
            if (ProgressBar1->isHidden())
                ProgressBar1->setVisible(true);
        }
        estadoESocial().wContador = n;
        // Paint and take the cancel button's click now and then, not at every check.
        if (relogio->elapsed() >= 50) {
            QApplication::processEvents();
            relogio->restart();
        }
    };
    espera.cancelada = [this] { return m_cancelar; };
    return espera;
}

void TFR_GerarEsocial::mostraResposta(const monitor::Resposta &r, bool consulta)
{
    EstadoESocial &e = estadoESocial();
    Memo1->clear();
    for (const QString &l : r.linhas)
        Memo1->appendPlainText(l);
    if (r.temProtocolo)
        e.wProtocolo = r.protocolo;
    if (r.temXml)
        e.wXmlGerado = r.xmlGerado;
    if (consulta && r.temRecibo)
        e.wRecibo = r.recibo;
    e.Memo1 = Memo1->toPlainText();
}

monitor::Envio TFR_GerarEsocial::Envia(const QString &evento, const monitor::VarianteEnvio &variante,
                                       const std::function<bool(ArquivoEvento &)> &escreve)
{
    EstadoESocial &e = estadoESocial();
    e.PastaAcbr = PastaAcbr->text();
    // The protocol and the XML name of the last answer are emptied before every send that
    // is logged, so an answer without those lines logs them empty.
    if (variante.registraEnvio) {
        e.wProtocolo.clear();
        e.wXmlGerado.clear();
    }
    ArquivoEvento avulso;
    ArquivoEvento &arq = DM_ESocial ? DM_ESocial->Arquivo : avulso;
    Lote lote(*this);
    monitor::Espera espera = novaEspera();
    emEspera(true);
    monitor::Envio envio;
    try {
        envio = monitor::enviaEvento(PastaAcbr->text(), evento, variante, [this] { return ValidaEnvio(); }, arq,
                                     escreve, espera);
    } catch (...) {
        emEspera(false);
        throw;
    }
    emEspera(false);
    using R = monitor::ResultadoEnvio;
    if (envio.resultado == R::MonitorAusente || envio.resultado == R::TempoEsgotado || envio.resultado == R::Cancelado
        || envio.resultado == R::LimiteEsgotado)
        m_monitorParou = true;
    if (envio.respondido()) {
        mostraResposta(envio.resposta, false);
        if (variante.mostraRetorno)
            showPage(PageIniciais, TabRet);
    }
    return envio;
}

int TFR_GerarEsocial::matFunFolhaAtual() const
{
    ClientDataSet *folha = DMRelat ? DMRelat->dataSet(QStringLiteral("CDS_Zuzaz")) : nullptr;
    if (!folha || !folha->active() || folha->isEmpty())
        return 0;
    return int(folha->fieldByName(QStringLiteral("MATFUN")).asInteger());
}

bool TFR_GerarEsocial::ConsultaProtocolo(const GravaJunto &junto)
{
    EstadoESocial &e = estadoESocial();
    e.wSituacao = QStringLiteral("0");
    e.wRecibo.clear();
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    const QString protocolo = c.active() && !c.isEmpty() ? c.fieldByName(QStringLiteral("PROTOCOLO")).asString()
                                                         : QString();
    if (protocolo.isEmpty()) {
        ShowMessage(QStringLiteral("Numero de Protocolo não localizado"));
        return false;
    }
    e.PastaAcbr = PastaAcbr->text();
    Lote lote(*this);
    monitor::Espera espera = novaEspera();
    emEspera(true);
    monitor::Envio envio;
    try {
        envio = monitor::consultaProtocolo(PastaAcbr->text(), protocolo, espera);
    } catch (...) {
        emEspera(false);
        throw;
    }
    emEspera(false);
    using R = monitor::ResultadoEnvio;
    if (envio.resultado == R::MonitorAusente || envio.resultado == R::TempoEsgotado || envio.resultado == R::Cancelado
        || envio.resultado == R::LimiteEsgotado)
        m_monitorParou = true;
    if (!envio.respondido())
        return false;
    mostraResposta(envio.resposta, true);

    e.wSituacao = situacaoConsulta(c.fieldByName(QStringLiteral("ARQUIVO")).asString());
    const QString retorno = nomeRetornoConsulta(e.wMesAno, matFunFolhaAtual());
    const QString situacao = monitor::caminhoLocal(ArquivoSituacao);
    if (QFileInfo::exists(situacao)) {
        QDir().mkpath(monitor::caminhoLocal(QStringLiteral("C:\\Velmo\\Esocial\\Xml_Ret")));
        const QString destino = monitor::caminhoLocal(retorno);
        QFile::remove(destino);
        if (QFile::copy(situacao, destino))
            protegeArquivo(destino);
    }
    c.edit();
    c.fieldByName(QStringLiteral("RECIBO")).setAsString(e.wRecibo);
    c.fieldByName(QStringLiteral("XML_RETORNO")).setAsString(retorno);
    c.fieldByName(QStringLiteral("SIT_ES")).setAsString(e.wSituacao);
    c.fieldByName(QStringLiteral("MENS_RETORNO")).setAsString(Memo1->toPlainText());
    c.post();
    if (junto && c.connection()) {
        try {
            db::TransactionScope t(*c.connection());
            junto(*c.connection());
            // A refused log row (already shown to the clerk) writes nothing of the page's row either.
            if (c.applyUpdates(0) > 0 || c.changeCount() > 0)
                throw Abort{};
            t.commit();
        } catch (...) {
            // Rolled back: the row shows again what the database keeps.
            c.cancelUpdates();
            c.refresh();
            c.last();
            throw;
        }
    } else {
        c.applyUpdates(0);
    }
    c.last();
    return true;
}

void TFR_GerarEsocial::ControleRowChanged()
{
    botoesHistorico();
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (!c.active() || c.isEmpty())
        return;
    ClientDataSet &ret = *DM_ESocial->ControleRet_CDS;
    ret.close();
    ret.paramByName(QStringLiteral("wid")).setValue(c.fieldByName(QStringLiteral("CODIGO")).asInteger());
    ret.open();
    const qint64 codUsu = c.fieldByName(QStringLiteral("CODUSU")).asInteger();
    if (codUsu > 0 && DMDados) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select nome from usuarios where codusu = ?"), {codUsu});
        if (!r.rows.empty())
            NomUsu->setText(r.rows[0][0].toString().left(20));
    }
}

void TFR_GerarEsocial::HistoricoDblClick()
{
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (!c.active() || c.isEmpty())
        return;
    const QString envio = c.fieldByName(QStringLiteral("PASTA_XML")).asString()
        + c.fieldByName(QStringLiteral("NOME_XML")).asString();
    WebEnvio->navigate(monitor::caminhoLocal(envio));
    WebRetorno->navigate(monitor::caminhoLocal(c.fieldByName(QStringLiteral("XML_RETORNO")).asString()));
    showPage(PageControl1, TabXml);
}

void TFR_GerarEsocial::BTConsultarRetornoClick()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    if (!arquivo.isEmpty())
        WebEnvio->navigate(arquivo);
}

void TFR_GerarEsocial::BTFecharClick()
{
    if (DM_ESocial) {
        for (ClientDataSet *cds : {DM_ESocial->ES1010_CDS, DM_ESocial->Eventos_CDS, DM_ESocial->TB03_CDS,
                                   DM_ESocial->Controle_CDS, DM_ESocial->ControleRet_CDS})
            cds->close();
    }
    if (DMRelat && DMRelat->CDS_Zuzaz)
        DMRelat->CDS_Zuzaz->close();
    TabAmbientes->fecha();
    TabEstabelecimentos->fecha();
    TabProcessos->fecha();
    if (DM_ESocial)
        DM_ESocial->TabLotTrib_CDS->close();
    close();
}

} // namespace zuzaz
