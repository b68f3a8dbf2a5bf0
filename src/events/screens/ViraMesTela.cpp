#include "ViraMesTela.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "events/ViraMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/MachineInfo.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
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

    Oco_CDS = new ClientDataSet(QStringLiteral("Oco_CDS"), this);
    Oco_CDS->setConnection(&m_dados.TOLV.connection());
    Oco_CDS->setCommandText(QStringLiteral(
        "SELECT O.MATFUN, F.NOME, O.CODIGO, T.DESCRICAO AS DESCOCO, O.DATINI, O.DATFIM, O.DIAS_PG, O.DIAS_FGTS, "
        "O.DIAS_PGAFT, O.MES_DECPG, O.MES_DECFGTS FROM OCORRENCIAS O JOIN FUNCIONARIOS F ON F.CODIGO = O.MATFUN "
        "AND F.EMP = O.EMPRESA LEFT JOIN TABOCO T ON T.CODIGO = O.CODIGO WHERE O.EMPRESA = :WEMP AND "
        "O.CODIGO > 100 AND O.STATUS = 0 ORDER BY O.CODIGO, F.NOME"));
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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbMes);
    layout->addWidget(LbPassos);
    layout->addWidget(DBGridOco, 1);
    layout->addLayout(botoes);
    resize(1000, 520);

    connect(BTBackup, &QPushButton::clicked, this, [this] { guarded([this] { BackupClick(); }); });
    connect(BTConferido, &QPushButton::clicked, this, [this] { BTLibera->setVisible(true); });
    connect(BTLibera, &QPushButton::clicked, this, [this] { guarded([this] { LiberaClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TFR_ViraMes::BackupClick()
{
    const ResultadoBackup r = ExecutaBackup(sessao().ArqBackup);
    ShowMessage(r.mensagem);
    Oco_CDS->close();
    Oco_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    Oco_CDS->open();
    BTConferido->setVisible(true);
}

void TFR_ViraMes::LiberaClick()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    if (!prompter().confirm(QStringLiteral("Confirma virada de mês..."), QStringLiteral("Fechar Mês")))
        return;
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
    ShowMessage(QStringLiteral("Mês liberado... acesse o sistema novamente"));
    accept();
    if (encerraPrograma)
        encerraPrograma();
}

} // namespace zuzaz
