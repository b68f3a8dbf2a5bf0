#include "EscCliente.h"

#include "data/AtualizacaoCliente.h"

#include "AtzBanco.h"
#include "ConfVelmo.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/SenhaUsuario.h"
#include "employees/ListasFuncionario.h"
#include "data/Sessao.h"
#include "data/TraduzErro.h"
#include "platform/db/Database.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "platform/system/MachineInfo.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"
#include "CadUsu.h"
#include "DemoClient.h"
#include "TransacoesPendentes.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
int &sessaoAberta()
{
    static int codigo = 0;
    return codigo;
}
} // namespace


namespace {

const QString MsgCodigoNaoLocalizado = QStringLiteral("Código não localizado digite novamente...");

} // namespace

TFR_EscCliente::TFR_EscCliente(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("FR_EscCliente"));
    setWindowTitle(QStringLiteral("Zuzaz - Escolha o Cliente"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(560, 420);

    Pastas = new ClientDataSet(QStringLiteral("Pastas"), this);
    Pastas->addFieldDef(QStringLiteral("IP"), FieldType::String, 15);
    Pastas->addFieldDef(QStringLiteral("PASTA"), FieldType::String, 20);
    Pastas->addFieldDef(QStringLiteral("SENHA"), FieldType::String, 12);
    Pastas->addFieldDef(QStringLiteral("ALIAS"), FieldType::String, 1);
    Pastas->addFieldDef(QStringLiteral("NOME"), FieldType::String, 20);
    Pastas->addFieldDef(QStringLiteral("USUARIO"), FieldType::String, 31);
    Pastas->createDataSet();
    DS_Pastas = new DataSource(Pastas, this);

    DBGrid1 = new DBGrid(DS_Pastas, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 170);
    DBGrid1->addColumn(QStringLiteral("IP"), QStringLiteral("Endereço IP"), 120);
    DBGrid1->addColumn(QStringLiteral("PASTA"), QStringLiteral("Pasta"), 160);
    DBGrid1->addColumn(QStringLiteral("ALIAS"), QStringLiteral("Alias"), 50);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *labelCodigo = new QLabel(QStringLiteral("Usuário"), Panel2);
    Edit1 = new QLineEdit(QStringLiteral("0"), Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(6);
    Edit1->setFixedWidth(80);
    auto *labelSenha = new QLabel(QStringLiteral("Senha"), Panel2);
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setMaxLength(10);
    Edit2->setFixedWidth(120);
    BTSel = new QPushButton(QStringLiteral("Entrar"), Panel2);
    BTSel->setObjectName(QStringLiteral("BTSel"));
    auto *panelLayout = new QHBoxLayout(Panel2);
    panelLayout->addWidget(labelCodigo);
    panelLayout->addWidget(Edit1);
    panelLayout->addSpacing(12);
    panelLayout->addWidget(labelSenha);
    panelLayout->addWidget(Edit2);
    panelLayout->addStretch();
    panelLayout->addWidget(BTSel);

    BTFec = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setAutoDefault(false);
    BTSel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BTFec);
    layout->addLayout(buttons);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { guarded([this] { DBGrid1CellClick(); }); });
    connect(BTSel, &QPushButton::clicked, this, [this] { guarded([this] { BTSelClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
}

TFR_EscCliente::~TFR_EscCliente() = default;

QString TFR_EscCliente::listaPath() const
{
    const QString folder = m_pastaTrabalho.isEmpty() ? QDir::currentPath() : m_pastaTrabalho;
    return folder + QLatin1Char('/') + ConfVelmo::FileName;
}

void TFR_EscCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

bool TFR_EscCliente::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Edit2->setFocus();
                return true;
            }
            // Only digits are typed; every other character, Backspace included, is
            // dropped. Keys that type nothing (Tab, arrows, Delete) work as usual.
            if (key->key() == Qt::Key_Backspace)
                return true;
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
                return QDialog::eventFilter(watched, event);
            const QString text = key->text();
            if (!text.isEmpty() && !(key->modifiers() & Qt::ControlModifier))
                return !Edit1AceitaTecla(text.at(0));
        } else if (event->type() == QEvent::FocusOut) {
            guarded([this] {
                m_bancoAtualizado = false;
                Edit1Exit();
                // The keys typed while the update ran went to its progress window: the
                // clerk is told why the password box is empty again and types it there.
                if (m_bancoAtualizado && !m_encerrar && m_dados.TOLV.connected() && !Edit1->text().trimmed().isEmpty()) {
                    m_bancoAtualizado = false;
                    Edit2->clear();
                    ShowMessage(TextoBancoAtualizado);
                    Edit2->setFocus();
                }
            });
        }
    } else if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded([this] { BTSelClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFR_EscCliente::Edit1AceitaTecla(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

void TFR_EscCliente::encerrar()
{
    m_encerrar = true;
    reject();
}

void TFR_EscCliente::FormShow()
{
    const auto conf = ConfVelmo::read(listaPath());
    if (!conf) {
        ShowMessage(ConfVelmo::MissingMessage);
        encerrar();
        return;
    }
    // An empty list, a binary file or one saved as UTF-8 with a byte-order mark: said
    // as such instead of an empty chooser or columns read askew.
    if (const QString problema = ConfVelmo::problema(listaPath(), *conf); !problema.isEmpty()) {
        ShowMessage(problema);
        encerrar();
        return;
    }
    Sessao &s = sessao();
    Pastas->emptyDataSet();
    for (const ConfVelmo::Pasta &p : conf->pastas) {
        Pastas->append();
        Pastas->fieldByName(QStringLiteral("ALIAS")).setAsString(p.alias);
        Pastas->fieldByName(QStringLiteral("IP")).setAsString(p.ip);
        Pastas->fieldByName(QStringLiteral("PASTA")).setAsString(p.pasta);
        Pastas->fieldByName(QStringLiteral("SENHA")).setAsString(p.senha);
        Pastas->fieldByName(QStringLiteral("NOME")).setAsString(p.nome);
        Pastas->fieldByName(QStringLiteral("USUARIO")).setAsString(p.usuario);
        Pastas->post();
    }
    if (!conf->pastas.isEmpty())
        s.CodCliente = conf->codCliente;
    if (conf->temWeb) {
        s.IPWeb = conf->ipWeb;
        s.SenhaWeb = conf->senhaWeb;
        s.PastaWeb = conf->pastaWeb;
    }
    if (conf->cadastroSimplificado)
        s.CadastroSimplificado = QStringLiteral("S");
    if (conf->permiteIncDesligado)
        s.PermiteIncDesligado = QStringLiteral("S");

    Pastas->setIndexFieldNames(QStringLiteral("NOME"));
    Pastas->first();
    if (Pastas->recordCount() == 1) {
        DBGrid1->setVisible(false);
        Panel2->setFixedHeight(85);
        resize(width(), 285);
        Panel2->setVisible(true);
        Edit1->setFocus();
    } else {
        Panel2->setVisible(false);
    }
    m_estado = Estado::SemCodigo;
}

void TFR_EscCliente::DBGrid1CellClick()
{
    Panel2->setVisible(true);
    Edit1->setFocus();
    if (Pastas->recordCount() > 1)
        sessao().CodCliente = Pastas->fieldByName(QStringLiteral("NOME")).asString().left(5);
}

bool TFR_EscCliente::conectaBancos()
{
    Sessao &s = sessao();
    const QString host = Pastas->fieldByName(QStringLiteral("IP")).asString().trimmed();
    const QString folder = Pastas->fieldByName(QStringLiteral("PASTA")).asString().trimmed();
    m_demo = demo::ehDemo(host, folder);
    s.SenhaBanco = Pastas->fieldByName(QStringLiteral("SENHA")).asString().trimmed();
    s.AliasBanco = Pastas->fieldByName(QStringLiteral("ALIAS")).asString().trimmed();
    s.BancoOutroSistema = host + QLatin1Char(':') + folder + QStringLiteral("\\KVDDADOS.180");

    const CaminhosBanco caminhos = caminhosDoCliente(host, folder, s.AliasBanco, QDate::currentDate().year(),
                                                     s.IPWeb, s.PastaWeb, m_dados.CC_Web.database());
    if (caminhos.definidos) {
        m_dados.TOLV.setDatabase(caminhos.tolv);
        m_dados.TOLV_OUT.setDatabase(caminhos.tolvOut);
        m_dados.TOLV_LOG.setDatabase(caminhos.tolvLog);
        m_dados.CC_Web.setDatabase(caminhos.ccWeb);
    }
    if (s.AliasBanco == QLatin1String("A") && QFileInfo::exists(paths::mapPath(QStringLiteral("c:\\velmo\\mostra.txt")))) {
        ShowMessage(QStringLiteral("C:\\velmo\\") + s.CodCliente);
        if (s.CodCliente != QLatin1String("VELMO"))
            ShowMessage(QStringLiteral("C:\\velmo\\") + s.CodCliente);
    }
    // The site's own Firebird user when the list names one, SYSDBA otherwise.
    const QString usuario = Pastas->fieldByName(QStringLiteral("USUARIO")).asString().trimmed();
    for (db::Database *d : {&m_dados.TOLV, &m_dados.TOLV_OUT, &m_dados.TOLV_LOG}) {
        d->setPassword(s.SenhaBanco);
        d->setUser(usuario.isEmpty() ? QStringLiteral("SYSDBA") : usuario);
    }
    m_dados.CC_Web.setPassword(s.SenhaWeb);

    // Each failure says which database and why (file missing or in use, no rights,
    // server not reachable, password refused).
    db::Database *atual = &m_dados.TOLV;
    try {
        m_dados.TOLV.connect();
        atual = &m_dados.TOLV_OUT;
        m_dados.TOLV_OUT.connect();
        // The audit database of a new year is created on its first login, on this
        // machine or on the server.
        atual = &m_dados.TOLV_LOG;
        garanteBancoLog(m_dados.TOLV_LOG);
    } catch (const db::DbError &e) {
        ShowMessage(QStringLiteral("Houve erro na conexão do banco de dados.\n") +
                    MotivoFalhaConexao(e.message(), e.gdsCode(), atual->database()));
        return false;
    } catch (const std::exception &e) {
        ShowMessage(QStringLiteral("Houve erro na conexão do banco de dados.\n") + QString::fromStdString(e.what()));
        return false;
    }
    resolveTransacoesPendentes(m_dados);
    return true;
}

bool TFR_EscCliente::atualizaBancos()
{
    std::unique_ptr<QProgressDialog> progresso;
    auto mostra = [&](const QString &texto, int atual, int total) {
        if (!progresso) {
            progresso = std::make_unique<QProgressDialog>(this);
            progresso->setObjectName(QStringLiteral("ProgressoAtualizacao"));
            progresso->setWindowTitle(QStringLiteral("Zuzaz"));
            progresso->setCancelButton(nullptr);
            progresso->setMinimumDuration(0);
            progresso->setMinimumWidth(480);
            progresso->setWindowModality(Qt::WindowModal);
        }
        progresso->setMaximum(total);
        progresso->setValue(atual);
        progresso->setLabelText(texto);
        progresso->show();
        QCoreApplication::processEvents();
    };
    db::schema::OpcoesAtualizacao opcoes;
    opcoes.progresso = [&](int atual, int total, const QString &script) {
        mostra(db::schema::TextoAtualizando(atual, total) + QStringLiteral("\n") + script, atual - 1, total);
    };
    opcoes.aguardando = [&]() { mostra(db::schema::TextoAguardandoAtualizacao, 0, 0); };
    try {
        AtualizaBancosDoCliente(m_dados, opcoes, nullptr, m_demo);
    } catch (const db::DbError &e) {
        progresso.reset();
        ShowMessage(e.message());
        return false;
    }
    m_bancoAtualizado = progresso != nullptr;
    return true;
}

void TFR_EscCliente::Edit1Exit()
{
    if (m_exitRunning || m_encerrar)
        return;
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    m_exitRunning = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_exitRunning};

    m_dados.disconnectAll();
    m_estado = Estado::CodigoAceito;
    if (!QFileInfo::exists(listaPath())) {
        ShowMessage(ConfVelmo::MissingMessage);
        encerrar();
        return;
    }
    if (!conectaBancos()) {
        encerrar();
        return;
    }
    // A database made by an older version is brought up to date before anything reads
    // it; one that could not be is not opened.
    if (!atualizaBancos()) {
        m_dados.disconnectAll();
        encerrar();
        return;
    }

    // Pending schema-update commands; a failing one reaches the application-wide handler
    // and stops this exit here.
    if (const auto comandos = readAtzBanco(paths::mapPath(AtzBancoPath)))
        aplicaAtzBanco(*comandos, m_dados, m_calc);
    GaranteColunaSenhaHash(m_dados.TOLV.connection());
    // The employee record's reference lists, for a database made before them.
    AtualizaListasFuncionario(m_dados.TOLV.connection());

    if (!localizaUsuario())
        return;

    Sessao &s = sessao();
    ClientDataSet &usuarios = *m_dados.CDS_Usuarios;
    m_primeiroAcessoComSenha = false;
    if (usuarios.fieldByName(QStringLiteral("ZUZAZ")).asString().trimmed() == QLatin1String("P")) {
        // A provisional password given with the first-access profile must be typed
        // first, so that nobody else claims the user by knowing his code.
        const Field *hash = usuarios.findField(QStringLiteral("SENHA_HASH"));
        const bool temSenha = (hash && !hash->asString().trimmed().isEmpty())
                              || !usuarios.fieldByName(QStringLiteral("SENHA")).asString().trimmed().isEmpty();
        if (!temSenha) {
            primeiroAcesso();
            return;
        }
        m_primeiroAcessoComSenha = true;
    }
    ClientDataSet &empresa = *m_dados.CDS_Empresa;
    empresa.close();
    empresa.open();
    empresa.first();
    if (!empresa.isEmpty())
        s.CodEmpresa = int(empresa.fieldByName(QStringLiteral("CODIGO")).asInteger());
    Edit2->setFocus();
}

bool TFR_EscCliente::localizaUsuario()
{
    ClientDataSet &usuarios = *m_dados.CDS_Usuarios;
    usuarios.close();
    usuarios.open();
    usuarios.setIndexFieldNames(QStringLiteral("CODUSU"));
    bool ok = false;
    const qlonglong codigo = Edit1->text().trimmed().toLongLong(&ok);
    if (!ok || !usuarios.findKey({codigo})) {
        ShowMessage(MsgCodigoNaoLocalizado);
        Edit1->clear();
        Edit1->setFocus();
        return false;
    }
    return true;
}

void TFR_EscCliente::BTSelClick()
{
    Sessao &s = sessao();
    s.ArqBackup = Pastas->isEmpty() ? QStringLiteral("\\Backup.bat")
                                    : Pastas->fieldByName(QStringLiteral("PASTA")).asString().trimmed()
                                          + QStringLiteral("\\Backup.bat");
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        ShowMessage(QStringLiteral("Escolha um usuário para acessar o sistema"));
        Edit1->setFocus();
        return;
    }
    if (m_estado == Estado::SemCodigo || !m_dados.TOLV.connected()) {
        // The code was typed without leaving the field: run its exit first.
        Edit1Exit();
        if (m_encerrar || !m_dados.TOLV.connected())
            return;
    }
    if (!localizaUsuario())
        return;

    ClientDataSet &usuarios = *m_dados.CDS_Usuarios;
    const Field *hash = usuarios.findField(QStringLiteral("SENHA_HASH"));
    const ConferenciaSenha conferencia =
        ConfereSenhaUsuario(Edit2->text(), usuarios.fieldByName(QStringLiteral("SENHA")).asString(),
                            hash ? hash->asString() : QString());
    if (conferencia == ConferenciaSenha::Errada) {
        ShowMessage(QStringLiteral("Atenção Senha Errada"));
        Edit2->clear();
        return;
    }
    if (conferencia == ConferenciaSenha::ConfereMigrar && hash) {
        // A password stored before the hash existed: the hash replaces it now.
        const int codUsu = int(usuarios.fieldByName(QStringLiteral("CODUSU")).asInteger());
        GravaSenhaUsuario(m_dados.TOLV.connection(), codUsu, Edit2->text());
        usuarios.close();
        usuarios.open();
        usuarios.setIndexFieldNames(QStringLiteral("CODUSU"));
        usuarios.findKey({qlonglong(codUsu)});
    }
    if (m_primeiroAcessoComSenha
        && usuarios.fieldByName(QStringLiteral("ZUZAZ")).asString().trimmed() == QLatin1String("P")) {
        primeiroAcesso();
        return;
    }
    const QString nome = usuarios.fieldByName(QStringLiteral("NOME")).asString();
    if (nome.left(3) == QLatin1String("CAD")) {
        TFR_CadUsu cadastro(m_dados.DS_Usuarios, this);
        ShowModal(&cadastro);
        encerrar();
        return;
    }

    s.CodUsuario = int(usuarios.fieldByName(QStringLiteral("CODUSU")).asInteger());
    s.NomeUsuario = nome;
    s.NivelUsuario = int(usuarios.fieldByName(QStringLiteral("NIVEL")).asInteger());
    s.MatFunUsuario = int(usuarios.fieldByName(QStringLiteral("MATFUN")).asInteger());
    s.UsuCalculos = usuarios.fieldByName(QStringLiteral("CALCULOS")).asString();
    s.PerfilUsuario = usuarios.fieldByName(QStringLiteral("ZUZAZ")).asString().trimmed();
    s.DataHoje = QDate::currentDate();

    // Who is logged on, for the database's own use; the name is bound, never spliced.
    const auto marcaUsuario = [nome](db::Connection &c) {
        c.execute(QStringLiteral("SELECT rdb$set_context('USER_SESSION','USULOGADO', ?) FROM RDB$DATABASE"), {nome});
    };
    marcaUsuario(m_dados.TOLV.connection());
    // A connection to a server that comes back after a fall is a new attachment: it
    // gets the same mark before its first statement.
    m_dados.TOLV.connection().setAoReconectar(marcaUsuario);

    s.DataHoje = QDate::currentDate();

    ClientDataSet &acessos = *m_calc.UsuCntAcesso_CDS;
    const QString mac = machine::networkCardAddress().trimmed();
    acessos.close();
    acessos.paramByName(QStringLiteral("wcod")).setAsInteger(s.CodUsuario);
    acessos.paramByName(QStringLiteral("wmac")).setAsString(mac);
    acessos.open();
    acessos.append();
    acessos.fieldByName(QStringLiteral("CODUSU")).setAsInteger(s.CodUsuario);
    acessos.fieldByName(QStringLiteral("DATAACESSO")).setAsDate(QDate::currentDate());
    acessos.fieldByName(QStringLiteral("HORAACESSO")).setValue(QTime::currentTime());
    acessos.fieldByName(QStringLiteral("MACACESSO")).setAsString(mac);
    acessos.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("A"));
    acessos.post();
    acessos.applyUpdates(0);
    // The key the database gave this run's row: the close ends this one and no other.
    sessaoAberta() = int(acessos.fieldByName(QStringLiteral("CODIGO")).asInteger());
    acessos.refresh();
    acessos.close();

    m_estado = Estado::Logado;
    accept();
}

void TFR_EscCliente::primeiroAcesso()
{
    openScreen(QStringLiteral("TFR_Usuarios"), this);
    ShowMessage(QStringLiteral("Acesse novamente com sua senha"));
    encerrar();
}

void TFR_EscCliente::BTFecClick()
{
    Edit1->setText(QStringLiteral("0"));
    encerrar();
}

void TFR_EscCliente::closeEvent(QCloseEvent *event)
{
    // Any close other than a login ends the run.
    if (m_estado != Estado::Logado)
        m_encerrar = true;
    QDialog::closeEvent(event);
}

bool executaLogin(QWidget *parent)
{
    if (!DMDados || !FuncCalc_DM)
        return false;
    TFR_EscCliente chooser(*DMDados, *FuncCalc_DM, parent);
    ShowModal(&chooser);
    return chooser.estado() == TFR_EscCliente::Estado::Logado && !chooser.encerrarExecucao();
}

int codigoSessaoAberta()
{
    return sessaoAberta();
}

void fechaSessao()
{
    if (!DMDados || !FuncCalc_DM || !DMDados->TOLV.connected())
        return;
    if (const int codigo = sessaoAberta(); codigo > 0) {
        DMDados->TOLV.connection().execute(
            QStringLiteral("UPDATE USUARIOS_ACESSOS SET DATASAIDA = ?, HORASAIDA = ?, STATUS = 'L' "
                           "WHERE CODIGO = ? AND STATUS = 'A'"),
            {QDate::currentDate(), QTime::currentTime(), codigo});
        sessaoAberta() = 0;
        DMDados->closeAll();
        DMDados->TOLV.disconnect();
        return;
    }
    const Sessao &s = sessao();
    ClientDataSet &acessos = *FuncCalc_DM->UsuCntAcesso_CDS;
    acessos.close();
    acessos.paramByName(QStringLiteral("wcod")).setAsInteger(s.CodUsuario);
    acessos.paramByName(QStringLiteral("wmac")).setAsString(machine::networkCardAddress().trimmed());
    acessos.open();
    acessos.first();
    if (!acessos.isEmpty()) {
        acessos.edit();
        acessos.fieldByName(QStringLiteral("DATASAIDA")).setAsDate(QDate::currentDate());
        acessos.fieldByName(QStringLiteral("HORASAIDA")).setValue(QTime::currentTime());
        acessos.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("L"));
        acessos.post();
        acessos.applyUpdates(0);
    }
    acessos.close();
    DMDados->closeAll();
    DMDados->TOLV.disconnect();
}

} // namespace zuzaz
