#include "ViraMesTela.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "events/OcorrenciasMes.h"
#include "events/ViraMes.h"
#include "payroll/TravaCalculo.h"
#include "PrintAftMes.h"
#include "platform/dataset/Manutencao.h"
#include "platform/report/Report.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/MachineInfo.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

// The main form's close ends the session row; then the application ends.
std::function<void()> TFR_ViraMes::encerraPrograma = [] {
    QTimer::singleShot(0, qApp, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(w))
                w->close();
        QCoreApplication::exit(0);
    });
};

std::function<void(TFR_PrintAftMes &)> TFR_ViraMes::mostraImpressao = [](TFR_PrintAftMes &p) {
    p.RLReport1->preview();
};

namespace {

QString mesBarraAno(const QString &mesAno)
{
    return mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
}

} // namespace

TFR_ViraMes::TFR_ViraMes(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("FR_ViraMes"));
    setWindowTitle(QStringLiteral("TOLV - Iniciaização Para Novo Calculo"));
    const Sessao &s = sessao();
    LbMes = new QLabel(QStringLiteral("Mês a fechar: ") + mesBarraAno(s.MesAno) +
                           QStringLiteral("    Novo mês: ") + mesBarraAno(proximoMesAno(s.MesAno)),
                       this);
    LbMes->setObjectName(QStringLiteral("LbMes"));
    QFont f = LbMes->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    LbMes->setFont(f);

    PnMesProc = new QWidget(this);
    PnMesProc->setObjectName(QStringLiteral("PnMesProc"));
    auto *mesProc = new QHBoxLayout(PnMesProc);
    mesProc->setContentsMargins(0, 0, 0, 0);
    mesProc->addWidget(new QLabel(QStringLiteral("Mês Processamento"), PnMesProc));
    EdMesProc = new QLineEdit(PnMesProc);
    EdMesProc->setObjectName(QStringLiteral("EdMesProc"));
    EdMesProc->setReadOnly(true);
    EdMesProc->setMaximumWidth(80);
    mesProc->addWidget(EdMesProc);
    mesProc->addStretch();
    PnMesProc->setVisible(s.NivelUsuario == 9);
    if (s.NivelUsuario == 9) {
        const auto mp = m_dados.TOLV.connection().execute(
            QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = ?"), {s.CodEmpresa});
        const QString mes = mp.rows.empty() ? QString() : mp.rows[0][0].toString().trimmed();
        EdMesProc->setText(mes.size() == 6 ? mesBarraAno(mes) : mes);
    }

    Oco_CDS = new ClientDataSet(QStringLiteral("Oco_CDS"), this);
    Oco_CDS->setConnection(&m_dados.TOLV.connection());
    Oco_CDS->setCommandText(SqlOcorrenciasAbertas);
    auto *ds = new DataSource(Oco_CDS, this);
    DBGridOco = new DBGrid(ds, this);
    DBGridOco->setObjectName(QStringLiteral("DBGridOco"));
    DBGridOco->setReadOnly(true);
    DBGridOco->setColumns({{QStringLiteral("MATFUN"), QStringLiteral("Matric"), 55},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 230},
                           {QStringLiteral("DESCOCO"), QStringLiteral("Ocorrência"), 170},
                           {QStringLiteral("DATINI"), QStringLiteral("Início"), 80},
                           {QStringLiteral("DATFIM"), QStringLiteral("Fim"), 80},
                           {QStringLiteral("DIAS_PG"), QStringLiteral("Dias Pg"), 55},
                           {QStringLiteral("DIAS_FGTS"), QStringLiteral("Dias FGTS"), 65},
                           {QStringLiteral("DIAS_PGAFT"), QStringLiteral("Dias Aft"), 55},
                           {QStringLiteral("MES_DECPG"), QStringLiteral("Meses Dec"), 65},
                           {QStringLiteral("MES_DECFGTS"), QStringLiteral("Meses FGTS"), 70}});
    LbPassos = new QLabel(QStringLiteral("Faça a cópia de segurança (\"Backup\") e confira as ocorrências do mês; "
                                         "depois marque \"Conferido\" e use \"Liberar Novo Mês\". Depois da virada o "
                                         "sistema é encerrado e todos acessam o novo mês."),
                          this);
    LbPassos->setObjectName(QStringLiteral("LbPassos"));
    LbPassos->setWordWrap(true);

    BTBackup = new QPushButton(QStringLiteral("Backup"), this);
    BTBackup->setObjectName(QStringLiteral("BTBackup"));
    BTConferido = new QPushButton(QStringLiteral("Conferido habiliar botão para virada de mês"), this);
    BTConferido->setObjectName(QStringLiteral("BTConferido"));
    BTConferido->setVisible(false);
    BTLibera = new QPushButton(QStringLiteral("Liberar Novo Mês"), this);
    BTLibera->setObjectName(QStringLiteral("BTLibera"));
    BTLibera->setVisible(false);
    BTFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    for (QPushButton *b : {BTBackup, BTConferido, BTLibera, BTFechar})
        b->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BTBackup);
    botoes->addWidget(BTConferido);
    botoes->addWidget(BTLibera);
    botoes->addStretch();
    botoes->addWidget(BTFechar);
    PnOcorrencias = new QWidget(this);
    PnOcorrencias->setObjectName(QStringLiteral("PnOcorrencias"));
    auto *botoesOco = new QHBoxLayout(PnOcorrencias);
    botoesOco->setContentsMargins(0, 0, 0, 0);
    auto botao = [this, botoesOco](QPushButton *&b, const char *nome, const char *texto) {
        b = new QPushButton(QString::fromUtf8(texto), PnOcorrencias);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoesOco->addWidget(b);
    };
    botao(BTBaixar, "BTBaixar", "Baixar");
    botao(BTAlterar, "BTAlterar", "Alterar");
    botao(BTSalvar, "BTSalvar", "Salvar");
    botao(BTCancelar, "BTCancelar", "Cancelar");
    botao(BTAtualizar, "BTAtualizar", "Altualizar");
    botao(BTImprimir, "BTImprimir", "Imprimir");
    botoesOco->addStretch();
    PnOcorrencias->setVisible(false);

    PnEdicao = new QWidget(this);
    PnEdicao->setObjectName(QStringLiteral("PnEdicao"));
    auto *edicao = new QHBoxLayout(PnEdicao);
    edicao->setContentsMargins(0, 0, 0, 0);
    auto campoEd = [this, edicao](QLineEdit *&e, const char *nome, const char *rotulo, int largura) {
        edicao->addWidget(new QLabel(QString::fromUtf8(rotulo), PnEdicao));
        e = new QLineEdit(PnEdicao);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        edicao->addWidget(e);
    };
    campoEd(EdDatFim, "EdDatFim", "Fim", 90);
    campoEd(EdDiasPg, "EdDiasPg", "Inf. Para Calculos: Pagos", 40);
    campoEd(EdDiasFgts, "EdDiasFgts", "FGTS", 40);
    campoEd(EdDiasPgAft, "EdDiasPgAft", "Afast.", 40);
    campoEd(EdMesDecPg, "EdMesDecPg", "Inf. Para Décimo: Pagos", 40);
    campoEd(EdMesDecFgts, "EdMesDecFgts", "FGTS", 40);
    edicao->addStretch();
    PnEdicao->setVisible(false);
    editando(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbMes);
    layout->addWidget(PnMesProc);
    layout->addWidget(LbPassos);
    layout->addWidget(DBGridOco, 1);
    layout->addWidget(PnEdicao);
    layout->addWidget(PnOcorrencias);
    layout->addLayout(botoes);
    resize(1000, 520);

    connect(BTBackup, &QPushButton::clicked, this, [this] { guarded([this] { BackupClick(); }); });
    connect(BTConferido, &QPushButton::clicked, this, [this] { BTLibera->setVisible(true); });
    connect(BTLibera, &QPushButton::clicked, this, [this] { guarded([this] { LiberaClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BTBaixar, &QPushButton::clicked, this, [this] { guarded([this] { BaixarClick(); }); });
    connect(BTAlterar, &QPushButton::clicked, this, [this] { guarded([this] { AlterarClick(); }); });
    connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([this] { SalvarClick(); }); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { guarded([this] { CancelarClick(); }); });
    connect(BTAtualizar, &QPushButton::clicked, this, [this] { guarded([this] { AtualizarClick(); }); });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([this] { ImprimirClick(); }); });
}

void TFR_ViraMes::BackupClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoBackup r = CopiaAntesDaVirada(m_dados.TOLV.connection().params(), machine::executableVersion(),
                                                 QDateTime::currentDateTime());
    QApplication::restoreOverrideCursor();
    ShowMessage(r.mensagem);
    reabreOcorrencias();
    PnOcorrencias->setVisible(true);
    BTConferido->setVisible(true);
}

void TFR_ViraMes::reabreOcorrencias()
{
    Oco_CDS->close();
    Oco_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Oco_CDS->open();
}

void TFR_ViraMes::editando(bool sim)
{
    PnEdicao->setVisible(sim);
    for (QPushButton *b : {BTBaixar, BTAlterar, BTAtualizar, BTImprimir})
        b->setVisible(!sim);
    BTSalvar->setVisible(sim);
    BTCancelar->setVisible(sim);
    DBGridOco->setEnabled(!sim);
    for (QPushButton *b : {BTBackup, BTConferido, BTLibera, BTFechar})
        b->setEnabled(!sim);
}

namespace {

ChaveOcorrencia chaveAtual(ClientDataSet &d)
{
    return {int(d.fieldByName(QStringLiteral("MATFUN")).asInteger()), int(d.fieldByName(QStringLiteral("CODIGO")).asInteger()),
            d.fieldByName(QStringLiteral("DATINI")).asDate()};
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void TFR_ViraMes::BaixarClick()
{
    if (!verificaAcesso(Operacao::Alterar, QStringLiteral("OCORRENCIAS"), Oco_CDS))
        return;
    if (!Oco_CDS->active() || Oco_CDS->isEmpty()) {
        ShowMessage(QStringLiteral("Não existe lançamentos para baixar..."));
        return;
    }
    if (!prompter().confirm(QStringLiteral("Quer realmente baixar este lançamento ?"), QStringLiteral("Ocorrencias")))
        return;
    abreEdicao(true);
}

void TFR_ViraMes::AlterarClick()
{
    if (!verificaAcesso(Operacao::Alterar, QStringLiteral("OCORRENCIAS"), Oco_CDS))
        return;
    if (!Oco_CDS->active() || Oco_CDS->isEmpty())
        return;
    abreEdicao(false);
}

void TFR_ViraMes::abreEdicao(bool baixa)
{
    m_baixando = baixa;
    const QVariant fim = Oco_CDS->fieldByName(QStringLiteral("DATFIM")).value();
    EdDatFim->setText(fim.isNull() ? QString() : fim.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    EdDiasPg->setText(texto(Oco_CDS->fieldByName(QStringLiteral("DIAS_PG")).value()));
    EdDiasFgts->setText(texto(Oco_CDS->fieldByName(QStringLiteral("DIAS_FGTS")).value()));
    EdDiasPgAft->setText(texto(Oco_CDS->fieldByName(QStringLiteral("DIAS_PGAFT")).value()));
    EdMesDecPg->setText(texto(Oco_CDS->fieldByName(QStringLiteral("MES_DECPG")).value()));
    EdMesDecFgts->setText(texto(Oco_CDS->fieldByName(QStringLiteral("MES_DECFGTS")).value()));
    editando(true);
    EdDatFim->setFocus();
    EdDatFim->selectAll();
}

void TFR_ViraMes::SalvarClick()
{
    EdicaoOcorrencia e;
    const QString fim = EdDatFim->text().trimmed();
    if (!fim.isEmpty()) {
        e.datFim = QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));
        if (!e.datFim.isValid()) {
            ShowMessage(QStringLiteral("Data final inválida: ") + fim + QStringLiteral(" (use dd/mm/aaaa)."));
            EdDatFim->setFocus();
            return;
        }
    }
    const struct {
        QLineEdit *ed;
        int *valor;
    } numeros[] = {{EdDiasPg, &e.diasPg},     {EdDiasFgts, &e.diasFgts},   {EdDiasPgAft, &e.diasPgAft},
                   {EdMesDecPg, &e.mesDecPg}, {EdMesDecFgts, &e.mesDecFgts}};
    for (const auto &n : numeros) {
        bool ok = true;
        const QString t = n.ed->text().trimmed();
        *n.valor = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok) {
            ShowMessage(QStringLiteral("Número inválido: ") + t);
            n.ed->setFocus();
            return;
        }
    }
    const ChaveOcorrencia k = chaveAtual(*Oco_CDS);
    const ResultadoOcorrencia r = m_baixando
                                      ? BaixaOcorrencia(m_dados.TOLV.connection(), sessao().CodEmpresa, k, e)
                                      : AlteraOcorrencia(m_dados.TOLV.connection(), sessao().CodEmpresa, k, e);
    if (!r.ok) {
        ShowMessage(r.mensagem);
        return;
    }
    m_dados.GravaLog(QStringLiteral("OCORRENCIAS"), *Oco_CDS, k.matFun, 1);
    editando(false);
    reabreOcorrencias();
}

void TFR_ViraMes::CancelarClick()
{
    editando(false);
}

void TFR_ViraMes::AtualizarClick()
{
    if (!verificaAcesso(Operacao::Alterar, QStringLiteral("OCORRENCIAS"), Oco_CDS))
        return;
    if (!prompter().confirm(QStringLiteral("Confirma Atualização das Ocorrências"), QStringLiteral("Ocorrencias")))
        return;
    const ResultadoOcorrencia r =
        AtualizaOcorrencias(m_dados.TOLV.connection(), sessao().CodEmpresa, proximoMesAno(sessao().MesAno));
    if (!r.ok)
        ShowMessage(r.mensagem);
    reabreOcorrencias();
}

void TFR_ViraMes::ImprimirClick()
{
    TFR_PrintAftMes impressao(m_dados.TOLV.connection());
    impressao.abre(sessao().CodEmpresa, sessao().MesAno);
    if (mostraImpressao)
        mostraImpressao(impressao);
}

void TFR_ViraMes::LiberaClick()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    if (!prompter().confirm(QStringLiteral("Confirma virada de mês..."), QStringLiteral("Fechar Mês")))
        return;
    // The close takes the calculation lock: one left by a workstation that fell may be
    // released here, on the clerk's word, as the monthly calculation offers.
    {
        TravaCalculo trava(c);
        if (const std::optional<TravaDetida> detida = trava.detentor(); detida && !liberaTravaCaida(trava, *detida))
            return;
    }
    const QStringList pendentes = CabecalhosSemLiberar(c, s.CodEmpresa, s.MesAno);
    if (!pendentes.isEmpty()) {
        ShowMessage(QStringLiteral("Existe(m) Funcionário(s) sem liberar calculos\n") + pendentes.join(QLatin1Char('\n')));
        return;
    }
    const auto diferencas = DiferencasLiquido(c, s.CodEmpresa, s.MesAno);
    if (!diferencas.empty()) {
        QStringList linhas;
        for (const DiferencaLiquido &d : diferencas)
            linhas << QStringLiteral("%1 - %2: líquido %3, itens %4, diferença %5")
                          .arg(d.matFun)
                          .arg(d.nome, d.liqFol.toBrazilian(), d.liqRde.toBrazilian(), d.difLiq().toBrazilian());
        ShowMessage(QStringLiteral("Existe divergência entre os valores... Clique em OK Para Visualizar"));
        if (!prompter().confirm(linhas.join(QLatin1Char('\n')) + QStringLiteral("\n\nContinuar a virada do mês?"),
                                QStringLiteral("Fechar Mês")))
            return;
    }
    const QStringList outras =
        OutrasSessoesAbertas(c, s.CodUsuario, machine::networkCardAddress().trimmed());
    if (!outras.isEmpty() &&
        !prompter().confirm(QStringLiteral("Há outras sessões abertas no sistema:\n") + outras.join(QLatin1Char('\n')) +
                                QStringLiteral("\n\nElas continuarão no mês ") + mesBarraAno(s.MesAno) +
                                QStringLiteral(" até acessarem o sistema novamente. Continuar a virada do mês?"),
                            QStringLiteral("Fechar Mês")))
        return;
    const ResultadoVirada r = ViraMes(c, s.CodEmpresa, s.MesAno, s.CodUsuario, machine::ipv4Address());
    if (!r.virou) {
        ShowMessage(r.mensagem);
        return;
    }
    ShowMessage(MensagemVirada(r));
    accept();
    if (encerraPrograma)
        encerraPrograma();
}

} // namespace zuzaz
