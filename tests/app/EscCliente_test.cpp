#include "app/CadUsu.h"
#include "app/DemoClient.h"
#include "app/EscCliente.h"
#include "data/Dados.h"
#include "data/Embaralha.h"
#include "data/SenhaUsuario.h"
#include "app/AtzBanco.h"
#include "app/ConfVelmo.h"
#include "platform/db/Schema.h"
#include "platform/system/MachineInfo.h"
#include "platform/widgets/ScreenRegistry.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

using namespace zuzaz;

namespace {

void writeLatin1(const QString &path, const QStringList &lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &l : lines)
        f.write(l.toLatin1() + "\r\n");
}

QString atz(const QString &keyword, const QString &value)
{
    return keyword.leftJustified(24, QLatin1Char(' ')) + value;
}

// An install root with one client folder "CLI" holding copies of the template
// databases, the client-database list in the working folder, and the data modules.
class Chooser : public ::testing::Test {
protected:
    QTemporaryDir home;
    test::ScopedPrompter prompter;
    std::unique_ptr<TDMDados> dados;
    std::unique_ptr<TFuncCalc_DM> calc;
    std::unique_ptr<db::Connection> admin;

    QString work() const { return home.filePath(QStringLiteral("ZUZAZ")); }
    QString client() const { return home.filePath(QStringLiteral("CLI")); }

    void SetUp() override
    {
        qputenv("VELMO_HOME", home.path().toLocal8Bit());
        QDir().mkpath(work());
        QDir().mkpath(client());
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("main")),
                                client() + QStringLiteral("/DAVRIN.FDB")));
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("out")),
                                client() + QStringLiteral("/DAVRIN_OUT.FDB")));
        writeList({demo::confVelmoLine(QStringLiteral("Cliente00007"), QStringLiteral("local"), QStringLiteral("P"),
                                       QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\CLI")),
                   QStringLiteral("FIM")});
        admin = std::make_unique<db::Connection>();
        db::ConnectionParams p;
        p.database = client() + QStringLiteral("/DAVRIN.FDB");
        admin->open(p);
        admin->execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO, RSOCIAL, MESPROC) VALUES (3, 'PREFEITURA', '122026')"));
        addUser(1, QStringLiteral("MARIA"), QStringLiteral("Segredo1"));
        dados = std::make_unique<TDMDados>();
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        DMDados = dados.get();
        FuncCalc_DM = calc.get();
        sessao() = Sessao();
    }
    void TearDown() override
    {
        DMDados = nullptr;
        FuncCalc_DM = nullptr;
        calc.reset();
        dados.reset();
        admin.reset();
        qunsetenv("VELMO_HOME");
    }

    void writeList(const QStringList &lines) { writeLatin1(work() + QStringLiteral("/CONFVELMO.TXT"), lines); }
    void addUser(int code, const QString &name, const QString &password, const QString &profile = QStringLiteral("F"))
    {
        admin->execute(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA, NIVEL, STATUS, ZUZAZ) "
                                      "VALUES (?, ?, ?, 9, 0, ?)"),
                       {code, name, Embaralha(password), profile});
    }
    std::unique_ptr<TFR_EscCliente> chooser()
    {
        auto c = std::make_unique<TFR_EscCliente>(*dados, *calc);
        c->setPastaTrabalho(work());
        c->FormShow();
        return c;
    }
    // Types the code, leaves the field, types the password and presses "Entrar".
    bool login(TFR_EscCliente &c, const QString &code, const QString &password)
    {
        c.Edit1->setText(code);
        c.Edit1Exit();
        if (c.encerrarExecucao())
            return false;
        c.Edit2->setText(password);
        c.BTSelClick();
        return c.estado() == TFR_EscCliente::Estado::Logado;
    }
    long long count(const QString &sql)
    {
        return admin->execute(sql).rows.at(0).at(0).toLongLong();
    }
};

TEST_F(Chooser, OneClientHidesTheGridAndConnectsTheEmbeddedDatabases)
{
    auto c = chooser();
    EXPECT_EQ(c->Pastas->recordCount(), 1);
    EXPECT_TRUE(c->DBGrid1->isHidden());
    EXPECT_EQ(sessao().CodCliente, QStringLiteral("e0000"));  // columns 15-19 of the line
    c->Edit1->setText(QStringLiteral("1"));
    c->Edit1Exit();
    EXPECT_TRUE(dados->TOLV.connected());
    EXPECT_TRUE(dados->TOLV_OUT.connected());
    EXPECT_TRUE(dados->TOLV_LOG.connected());
    EXPECT_EQ(dados->TOLV.database(), QStringLiteral("local:C:\\Velmo\\CLI\\DAVRIN.FDB"));
    // the year's audit database was created where the client's databases are
    EXPECT_TRUE(QFile::exists(client() + QStringLiteral("/TOLV_LOG%1.fdb").arg(QDate::currentDate().year())));
    EXPECT_EQ(sessao().CodEmpresa, 3);
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(Chooser, MissingListEndsTheRun)
{
    QFile::remove(work() + QStringLiteral("/CONFVELMO.TXT"));
    auto c = chooser();
    EXPECT_TRUE(c->encerrarExecucao());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Arquivo ConfVelmo.txt não Localizado")});
}

TEST_F(Chooser, TwoClientsSortByNameAndTheClickedRowGivesTheClientCode)
{
    writeList({demo::confVelmoLine(QStringLiteral("Zeta  00002"), QStringLiteral("local"), QStringLiteral("P"),
                                   QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\CLI")),
               demo::confVelmoLine(QStringLiteral("Alfa  00001"), QStringLiteral("local"), QStringLiteral("P"),
                                   QStringLiteral("masterkey"), QStringLiteral("C:\\Velmo\\CLI")),
               QStringLiteral("FIM")});
    auto c = chooser();
    ASSERT_EQ(c->Pastas->recordCount(), 2);
    EXPECT_TRUE(c->Panel2->isHidden());
    EXPECT_EQ(c->Pastas->fieldByName(QStringLiteral("NOME")).asString().trimmed(), QStringLiteral("Alfa  00001"));
    c->Pastas->next();
    c->DBGrid1CellClick();
    EXPECT_FALSE(c->Panel2->isHidden());
    EXPECT_EQ(sessao().CodCliente, QStringLiteral("Zeta "));
}

TEST_F(Chooser, AliasModePointsAtTheServerAliasesAndNoScriptRuns)
{
    writeList({demo::confVelmoLine(QStringLiteral("Remoto00003"), QStringLiteral("127.0.0.9"), QStringLiteral("A"),
                                   QStringLiteral("x"), QString()),
               QStringLiteral("FIM")});
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("1"));
    c->Edit1Exit();
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(dados->TOLV.database(), QStringLiteral("127.0.0.9:ZUZAZ"));
    EXPECT_EQ(dados->TOLV_OUT.database(), QStringLiteral("127.0.0.9:FOLHAOUT"));
    EXPECT_EQ(dados->TOLV_LOG.database(), QStringLiteral("127.0.0.9:TOLV_LOG") + year);
    // no server answers there: the run ends with the connection message, saying why
    EXPECT_TRUE(c->encerrarExecucao());
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages().front(),
              QStringLiteral("Houve erro na conexão do banco de dados.\nNão foi possível conectar o banco de dados "
                             "127.0.0.9:ZUZAZ: o servidor não responde (confira se ele está ligado e se a rede chega "
                             "até ele)."));
}

// A client database that is not where the list says, or is not a database: the
// message says which file and why.
TEST_F(Chooser, AConnectionFailureSaysWhichDatabaseAndWhy)
{
    const struct {
        const char *caso;
        std::function<void()> prepara;
        const char *banco;
        const char *motivo;
    } casos[] = {
        {"auxiliary database not a database",
         [&] {
             QFile f(client() + QStringLiteral("/DAVRIN_OUT.FDB"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(16384, 'x'));
         },
         "local:C:\\Velmo\\CLI\\DAVRIN_OUT.FDB", "o arquivo não é um banco de dados desta versão do Firebird."},
        {"main database missing", [&] { QFile::remove(client() + QStringLiteral("/DAVRIN.FDB")); },
         "local:C:\\Velmo\\CLI\\DAVRIN.FDB", "o arquivo não existe (confira a pasta do cliente no ConfVelmo.txt)."},
    };
    admin.reset();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        prompter->clear();
        caso.prepara();
        auto c = chooser();
        c->Edit1->setText(QStringLiteral("1"));
        c->Edit1Exit();
        EXPECT_TRUE(c->encerrarExecucao());
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_EQ(prompter->messages().front(),
                  QStringLiteral("Houve erro na conexão do banco de dados.\nNão foi possível conectar o banco de dados "
                                 "%1: %2")
                      .arg(QString::fromUtf8(caso.banco), QString::fromUtf8(caso.motivo)));
        dados->disconnectAll();
    }
}

// A client list that is empty, binary, saved as UTF-8 with a byte-order mark, with a line
// no list has or without any client line says so, and the run ends.
TEST_F(Chooser, AListThatCannotBeReadSaysWhy)
{
    const QByteArray linha = demo::confVelmoLine(QStringLiteral("Cliente00007"), QStringLiteral("local"),
                                                 QStringLiteral("P"), QStringLiteral("masterkey"),
                                                 QStringLiteral("C:\\Velmo\\CLI"))
                                 .toLatin1() +
                             "\r\nFIM\r\n";
    const struct {
        const char *caso;
        QByteArray conteudo;
        QString mensagem;
    } casos[] = {
        {"empty", QByteArray(), ConfVelmo::TextoListaVazia},
        {"blank lines only", QByteArray("\r\n  \r\n"), ConfVelmo::TextoListaVazia},
        {"binary", QByteArray("PK\x03\x04\x00\x00\x08\x00", 8) + linha, ConfVelmo::TextoListaBinaria},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + linha, ConfVelmo::TextoListaComBom},
        {"no client line", QByteArray("CAD\r\nFIM\r\n"), ConfVelmo::TextoListaSemCliente},
        {"a 100,000-character line", QByteArray("CAD\r\n") + linha.left(linha.indexOf('\r')) + QByteArray(100000 - linha.indexOf('\r'), 'X') + "\r\nFIM\r\n",
         QStringLiteral("O arquivo ConfVelmo.txt tem uma linha de 100.000 caracteres (linha 2), mais que os 1.000 de uma "
                        "linha da lista: confira o arquivo ou restaure uma cópia dele.")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        prompter->clear();
        {
            QFile f(work() + QStringLiteral("/CONFVELMO.TXT"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(caso.conteudo);
        }
        auto c = chooser();
        EXPECT_TRUE(c->encerrarExecucao());
        EXPECT_EQ(prompter->messages(), QStringList{caso.mensagem});
    }
}

TEST_F(Chooser, CodeFieldTakesDigitsOnly)
{
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("12"));
    for (int key : {int(Qt::Key_A), int(Qt::Key_Backspace)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? QStringLiteral("a") : QString());
        QCoreApplication::sendEvent(c->Edit1, &press);
    }
    EXPECT_EQ(c->Edit1->text(), QStringLiteral("12"));
    // Tab types nothing: it is not swallowed by the digit rule
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_FALSE(c->eventFilter(c->Edit1, &tab));
    EXPECT_TRUE(TFR_EscCliente::Edit1AceitaTecla(QLatin1Char('7')));
    EXPECT_FALSE(TFR_EscCliente::Edit1AceitaTecla(QLatin1Char('-')));
}

TEST_F(Chooser, UnknownCodeIsRefusedAndCleared)
{
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("99"));
    c->Edit1Exit();
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Código não localizado digite novamente...")});
    EXPECT_EQ(c->Edit1->text(), QString());
    EXPECT_FALSE(c->encerrarExecucao());
}

TEST_F(Chooser, SchemaScriptAppliesACommandOncePerKeyOnEveryLogin)
{
    writeLatin1(home.filePath(QStringLiteral("ATZ_BANCO.TXT")),
                {atz(QStringLiteral("VERSÃO"), QStringLiteral("7.1")), atz(QStringLiteral("DATAALT"), QStringLiteral("01/12/2026")),
                 atz(QStringLiteral("HORAALT"), QStringLiteral("10:00")), atz(QStringLiteral("TABELA"), QStringLiteral("NOVA")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("A")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE NOVA1 (A INTEGER)")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE NOVA2 (A INTEGER)"))});
    const QString tables = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('NOVA1', 'NOVA2')");
    for (int run = 0; run < 2; ++run) {
        auto c = chooser();
        c->Edit1->setText(QStringLiteral("1"));
        c->Edit1Exit();
        EXPECT_EQ(count(tables), 1) << "run " << run;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NOVA1'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO")), 1);
    }
}

TEST_F(Chooser, FailingScriptCommandStopsThereUnrecorded)
{
    writeLatin1(home.filePath(QStringLiteral("ATZ_BANCO.TXT")),
                {atz(QStringLiteral("VERSÃO"), QStringLiteral("8")), atz(QStringLiteral("DATAALT"), QStringLiteral("02/12/2026")),
                 atz(QStringLiteral("HORAALT"), QStringLiteral("09:00")), atz(QStringLiteral("TABELA"), QStringLiteral("T")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("A")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE BOA (A INTEGER)")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("B")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE RUIM (")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("C")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE DEPOIS (A INTEGER)"))});
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("1"));
    EXPECT_THROW(c->Edit1Exit(), db::DbError);  // reaches the application-wide handler
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BOA'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DEPOIS'")), 0);
    EXPECT_EQ(sessao().CodEmpresa, 0);  // the user look-up did not run
}

// Text typed into a data-aware edit, as the user types it.
void typeInto(DBEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

struct PasswordCase {
    const char *name;
    const char *typed;
    bool accepted;
};

class ChooserPassword : public Chooser, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(ChooserPassword, ComparesTrimmedAndCaseSensitive)
{
    auto c = chooser();
    const bool ok = login(*c, QStringLiteral("1"), QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(ok, GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Atenção Senha Errada")});
        EXPECT_EQ(c->Edit2->text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Senhas, ChooserPassword, ::testing::Values(
    PasswordCase{"exact", "Segredo1", true},
    PasswordCase{"blanks_around", "  Segredo1 ", true},
    PasswordCase{"other_case", "segredo1", false},
    PasswordCase{"empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Chooser, LoginSetsTheSessionAndTheContextVariableForANameWithAnApostrophe)
{
    addUser(5, QStringLiteral("D'ÁVILA"), QStringLiteral("abc"));
    auto c = chooser();
    ASSERT_TRUE(login(*c, QStringLiteral("5"), QStringLiteral("abc")));
    EXPECT_EQ(sessao().CodUsuario, 5);
    EXPECT_EQ(sessao().NomeUsuario, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(sessao().NivelUsuario, 9);
    const auto r = dados->TOLV.connection().execute(
        QStringLiteral("SELECT rdb$get_context('USER_SESSION','USULOGADO') FROM RDB$DATABASE"));
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 5 AND STATUS = 'A'")), 1);
}

TEST_F(Chooser, TwoLoginsOnOneMachineLeaveTwoOpenRowsAndACloseEndsOne)
{
    for (int i = 0; i < 2; ++i) {
        auto c = chooser();
        ASSERT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 1 AND STATUS = 'A'")), 2);
    fechaSessao();
    EXPECT_FALSE(dados->TOLV.connected());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 1 AND STATUS = 'A'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 1 AND STATUS = 'L' "
                                   "AND DATASAIDA IS NOT NULL")), 1);
}

TEST_F(Chooser, FirstAccessProfileOpensTheUsersScreenAndEndsTheRun)
{
    addUser(6, QStringLiteral("NOVO"), QString(), QStringLiteral("P"));  // no provisional password
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("6"));
    c->Edit1Exit();
    EXPECT_TRUE(c->encerrarExecucao());
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Acesse novamente com sua senha")});
}

TEST_F(Chooser, NewUserRegistration)
{
    addUser(8, QStringLiteral("CADASTRO"), QStringLiteral("velha"));
    const QString oldPassword = admin->execute(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE CODUSU = 8")).rows[0][0].toString();
    prompter->answerModal([](QObject *form) {
        auto *cad = qobject_cast<TFR_CadUsu *>(form);
        EXPECT_NE(cad, nullptr);
        cad->FormShow();
        typeInto(cad->DBEdit1, QStringLiteral("cadu silva"));
        cad->BitBtn1Click();  // refused: the name still begins with "cad"
        typeInto(cad->DBEdit1, QStringLiteral("CARLA SOUZA"));
        cad->Edit1->setText(QStringLiteral("abc"));
        cad->Edit2->setText(QStringLiteral("abd"));
        cad->BitBtn1Click();  // refused: the two passwords differ
        cad->Edit1->clear();
        cad->Edit2->clear();
        cad->BitBtn1Click();  // both empty: the old password stays
        return int(mrOk);
    });
    auto c = chooser();
    EXPECT_FALSE(login(*c, QStringLiteral("8"), QStringLiteral("velha")));
    EXPECT_TRUE(c->encerrarExecucao());
    EXPECT_EQ(prompter->messages(),
              (QStringList{QStringLiteral("Corrija seu nome"), QStringLiteral("Senhas Divergem Corrija"),
                           QStringLiteral("Cadastro Confirmado Acesse Novamente com sua nova senha")}));
    const auto row = admin->execute(QStringLiteral("SELECT NOME, SENHA, SENHA_HASH FROM USUARIOS WHERE CODUSU = 8")).rows[0];
    EXPECT_EQ(row[0].toString(), QStringLiteral("CARLA SOUZA"));
    // the old password stays (as its hash, since this login converted it)
    EXPECT_FALSE(oldPassword.trimmed().isEmpty());
    EXPECT_TRUE(row[1].isNull());
    EXPECT_TRUE(SenhaHashConfere(QStringLiteral("velha"), row[2].toString()));
    // no session was recorded for the placeholder account
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS")), 0);
}

// A password stored scrambled (before the hash) logs in once and is converted on that
// login; afterwards only the hash is kept and checked.
TEST_F(Chooser, AScrambledPasswordIsReplacedByItsHashOnLogin)
{
    auto row = [&] { return admin->execute(QStringLiteral("SELECT SENHA, SENHA_HASH FROM USUARIOS WHERE CODUSU = 1")).rows[0]; };
    ASSERT_FALSE(row()[0].isNull());
    {
        auto c = chooser();
        ASSERT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral(" Segredo1 ")));
    }
    EXPECT_TRUE(row()[0].isNull());
    const QString hash = row()[1].toString();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(hash.contains(QStringLiteral("Segredo1")));
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"Segredo1", true}, {"segredo1", false}, {"Segredo", false}, {"", false}};
    for (const auto &k : cases) {
        prompter->clear();
        auto c = chooser();
        EXPECT_EQ(login(*c, QStringLiteral("1"), QString::fromUtf8(k.typed)), k.accepted) << k.typed;
        EXPECT_EQ(prompter->messages().contains(QStringLiteral("Atenção Senha Errada")), !k.accepted) << k.typed;
    }
    EXPECT_EQ(row()[1].toString(), hash);  // a hash is not rewritten at every login
    // the same password hashes apart for two users (salted)
    EXPECT_NE(HashSenha(QStringLiteral("Segredo1")), HashSenha(QStringLiteral("Segredo1")));
    EXPECT_FALSE(SenhaHashConfere(QStringLiteral("x"), QStringLiteral("Segredo1")));
}

// A database made before the hash column gets it at the next login, and its users
// still log in.
TEST_F(Chooser, ADatabaseWithoutTheHashColumnGetsItAtLogin)
{
    admin->execute(QStringLiteral("ALTER TABLE USUARIOS DROP SENHA_HASH"));
    auto c = chooser();
    ASSERT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1"))) << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto r = admin->execute(QStringLiteral("SELECT SENHA, SENHA_HASH FROM USUARIOS WHERE CODUSU = 1")).rows[0];
    EXPECT_TRUE(r[0].isNull());
    EXPECT_TRUE(SenhaHashConfere(QStringLiteral("Segredo1"), r[1].toString()));
}

// A client database made before the employee record's reference lists gets them at the
// next login: the missing tables are made and filled, a nationality list of an earlier
// delivery gains the codes it lacked and keeps the rows it had (a description the clerk
// changed, a code of its own); a second login changes nothing.
TEST_F(Chooser, ADatabaseMadeBeforeTheReferenceListsGetsThemAtLogin)
{
    for (const char *tabela : {"GRAUINSTRUCAO", "TABNACION", "TIPO_DEFICIENTE", "TIPO_ADMISSAO", "SEFIPTABOCO"})
        admin->execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(tabela)));
    admin->execute(QStringLiteral("CREATE TABLE TABNACION (CODIGO VARCHAR(3) NOT NULL, DESCRICAO VARCHAR(60), "
                                  "CONSTRAINT PK_TABNACION PRIMARY KEY (CODIGO))"));
    admin->execute(QStringLiteral("INSERT INTO TABNACION (CODIGO, DESCRICAO) VALUES ('105', 'BRASILEIRA')"));
    admin->execute(QStringLiteral("INSERT INTO TABNACION (CODIGO, DESCRICAO) VALUES ('10', 'BRASILEIRO (RAIS)')"));

    auto c = chooser();
    ASSERT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")))
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    struct Lista {
        const char *tabela;
        long long linhas;
        const char *amostra;  // one row, as "code|description|extra"
        const char *consulta;
    };
    const Lista listas[] = {
        {"GRAUINSTRUCAO", 11, "07|Ensino Médio completo",
         "SELECT CODIGO || '|' || DESCRICAO FROM GRAUINSTRUCAO WHERE CODIGO = '07'"},
        {"TIPO_DEFICIENTE", 7, "6|Reabilitado",
         "SELECT CODIGO || '|' || DESCRICAO FROM TIPO_DEFICIENTE WHERE CODIGO = 6"},
        {"TIPO_ADMISSAO", 9, "5|Reintegração|35",
         "SELECT CODIGO || '|' || DESCRICAO || '|' || CAGED FROM TIPO_ADMISSAO WHERE CODIGO = 5"},
        {"SEFIPTABOCO", 8, "04|6.00",
         "SELECT CODIGO || '|' || ALQ_RAT FROM SEFIPTABOCO WHERE CODIGO = '04'"},
        // the 281 codes of eSocial table 06 and the list's own code "10"
        {"TABNACION", 282, "105|BRASILEIRA", "SELECT CODIGO || '|' || DESCRICAO FROM TABNACION WHERE CODIGO = '105'"},
        {"TABNACION", 282, "760|Sudão do Sul", "SELECT CODIGO || '|' || DESCRICAO FROM TABNACION WHERE CODIGO = '760'"},
        {"TABNACION", 282, "10|BRASILEIRO (RAIS)",
         "SELECT CODIGO || '|' || DESCRICAO FROM TABNACION WHERE CODIGO = '10'"},
    };
    const auto confere = [&] {
        for (const Lista &l : listas) {
            SCOPED_TRACE(l.consulta);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(l.tabela))), l.linhas);
            const auto r = admin->execute(QString::fromUtf8(l.consulta)).rows;
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0][0].toString(), QString::fromUtf8(l.amostra));
        }
        // the description was widened for the names of the closed countries
        EXPECT_EQ(count(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf "
                                       "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                       "WHERE rf.RDB$RELATION_NAME = 'TABNACION' AND rf.RDB$FIELD_NAME = 'DESCRICAO'")),
                  100);
    };
    confere();

    c.reset();
    dados->disconnectAll();
    auto outra = chooser();
    ASSERT_TRUE(login(*outra, QStringLiteral("1"), QStringLiteral("Segredo1")));
    confere();
}

// Somebody who only knows the code of a user in first access, and not the provisional
// password he was given, cannot claim him.
TEST_F(Chooser, FirstAccessWithAProvisionalPasswordAsksForIt)
{
    addUser(6, QStringLiteral("NOVO"), QStringLiteral("prov123"), QStringLiteral("P"));
    int abertas = 0;
    registerScreen(QStringLiteral("TFR_Usuarios"), [&](QWidget *p) -> QDialog * {
        ++abertas;
        return new QDialog(p);
    });
    prompter->answerModal([](QObject *) { return int(mrOk); });
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("6"));
    c->Edit1Exit();
    EXPECT_EQ(abertas, 0);
    EXPECT_FALSE(c->encerrarExecucao());
    c->Edit2->setText(QStringLiteral("chute"));
    c->BTSelClick();
    EXPECT_EQ(abertas, 0);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Atenção Senha Errada")});
    c->Edit2->setText(QStringLiteral("prov123"));
    c->BTSelClick();
    EXPECT_EQ(abertas, 1);
    EXPECT_TRUE(c->encerrarExecucao());
    EXPECT_NE(c->estado(), TFR_EscCliente::Estado::Logado);
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Acesse novamente com sua senha"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS")), 0);
    unregisterScreen(QStringLiteral("TFR_Usuarios"));
}

// The close of a run ends the session row its login wrote, never another one.
TEST_F(Chooser, ClosingEndsOnlyThisRunsSessionRow)
{
    admin->execute(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (CODUSU, DATAACESSO, HORAACESSO, STATUS, MACACESSO) "
                                  "VALUES (1, CURRENT_DATE, CURRENT_TIME, 'A', ?)"),
                   {machine::networkCardAddress().trimmed()});  // left open by a run that died
    const int antiga = count(QStringLiteral("SELECT MAX(CODIGO) FROM USUARIOS_ACESSOS"));
    auto c = chooser();
    ASSERT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")));
    const int minha = codigoSessaoAberta();
    EXPECT_GT(minha, antiga);
    fechaSessao();
    EXPECT_EQ(admin->execute(QStringLiteral("SELECT STATUS FROM USUARIOS_ACESSOS WHERE CODIGO = ?"), {minha}).rows[0][0].toString(),
              QStringLiteral("L"));
    EXPECT_EQ(admin->execute(QStringLiteral("SELECT STATUS FROM USUARIOS_ACESSOS WHERE CODIGO = ?"), {antiga}).rows[0][0].toString(),
              QStringLiteral("A"));
}

TEST_F(Chooser, AFailingScriptCommandNamesItsLine)
{
    writeLatin1(home.filePath(QStringLiteral("ATZ_BANCO.TXT")),
                {atz(QStringLiteral("VERSÃO"), QStringLiteral("9")), atz(QStringLiteral("DATAALT"), QStringLiteral("03/12/2026")),
                 atz(QStringLiteral("HORAALT"), QStringLiteral("08:00")), atz(QStringLiteral("TABELA"), QStringLiteral("T")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("A")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE ERRADA ("))});
    auto c = chooser();
    c->Edit1->setText(QStringLiteral("1"));
    try {
        c->Edit1Exit();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ATZ_BANCO.TXT, linha 6 (CREATE TABLE ERRADA (): ")))
            << e.message().toStdString();
        EXPECT_NE(e.gdsCode(), 0);  // the server's code stays for the error translation
    }
}

// A command another workstation records while ours runs: ours is undone and skipped,
// the login goes on, and the command is recorded once.
TEST_F(Chooser, ACommandRecordedMeanwhileByAnotherWorkstationIsSkipped)
{
    writeLatin1(home.filePath(QStringLiteral("ATZ_BANCO.TXT")),
                {atz(QStringLiteral("VERSÃO"), QStringLiteral("10")), atz(QStringLiteral("DATAALT"), QStringLiteral("04/12/2026")),
                 atz(QStringLiteral("HORAALT"), QStringLiteral("07:30")), atz(QStringLiteral("TABELA"), QStringLiteral("T")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("A")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE CONCORRENTE (A INTEGER)"))});
    int vezes = 0;
    defineAposComandoAtz([&](const AtzComando &) {
        if (vezes++ == 0)
            admin->execute(QStringLiteral("INSERT INTO CONTROLE_VERSAO (VERSAO, DATA_ALT, HORA_ALT, TABELA, CAMPO) "
                                          "VALUES ('10', '2026-12-04', '07:30', 'T', 'A')"));
    });
    auto c = chooser();
    const bool ok = login(*c, QStringLiteral("1"), QStringLiteral("Segredo1"));
    defineAposComandoAtz(nullptr);
    EXPECT_TRUE(ok) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO")), 1);
}

// Another workstation applying the same command at the same moment, its change of the
// table not yet committed: Firebird refuses ours ("unsuccessful metadata update"); once the
// other commits, ours finds the command recorded and skips it, and the login goes on.
TEST_F(Chooser, ACommandAnotherWorkstationIsApplyingAtTheSameMomentIsSkipped)
{
    admin->execute(QStringLiteral("CREATE TABLE CONCORRENTE (A INTEGER)"));
    writeLatin1(home.filePath(QStringLiteral("ATZ_BANCO.TXT")),
                {atz(QStringLiteral("VERSÃO"), QStringLiteral("11")), atz(QStringLiteral("DATAALT"), QStringLiteral("05/12/2026")),
                 atz(QStringLiteral("HORAALT"), QStringLiteral("07:45")), atz(QStringLiteral("TABELA"), QStringLiteral("T")),
                 atz(QStringLiteral("CAMPO"), QStringLiteral("B")),
                 atz(QStringLiteral("COMAND_SQL"), QStringLiteral("ALTER TABLE CONCORRENTE ADD B INTEGER"))});
    admin->startTransaction();
    admin->execute(QStringLiteral("ALTER TABLE CONCORRENTE ADD B INTEGER"));
    admin->execute(QStringLiteral("INSERT INTO CONTROLE_VERSAO (VERSAO, DATA_ALT, HORA_ALT, TABELA, CAMPO) "
                                  "VALUES ('11', '2026-12-05', '07:45', 'T', 'B')"));
    std::thread outra([this]() {
        QThread::msleep(800);
        admin->commit();
    });
    auto c = chooser();
    bool ok = false;
    try {
        ok = login(*c, QStringLiteral("1"), QStringLiteral("Segredo1"));
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    outra.join();
    EXPECT_TRUE(ok) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONCORRENTE' "
                                   "AND RDB$FIELD_NAME = 'B'")),
              1);
}

// A client database made by the previous version (scripts it lacks, nothing recorded)
// is brought up to date at login, with a backup copy beside it first, and the login
// goes on; the audit database and the auxiliary one are brought up too.
TEST_F(Chooser, AnOlderClientDatabaseIsUpgradedAtLoginAfterABackupCopy)
{
    // As a version before the record left it: no record, no check at connect.
    admin->execute(QStringLiteral("DROP TRIGGER ATUALIZACAO_BANCO_CONEXAO"));
    admin->execute(QStringLiteral("DROP TABLE ATUALIZACAO_BANCO"));
    admin->execute(QStringLiteral("DROP VIEW RU_RDEMES"));  // the report views came later
    admin->execute(QStringLiteral("ALTER TABLE RDEMES DROP VALINF"));
    auto c = chooser();
    EXPECT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1"))) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RDEMES' "
                                   "AND RDB$FIELD_NAME = 'VALINF'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")),
              db::schema::scriptFiles(db::schema::MainDatabase).size());
    const QStringList copias = QDir(client()).entryList({QStringLiteral("DAVRIN_*_v*.fbk")}, QDir::Files);
    EXPECT_EQ(copias.size(), 1) << copias.join(QLatin1Char(',')).toStdString();
}

// The clerk types his code and presses Enter on a database of the previous version: the
// update runs as the code box is left, and the password box comes back empty with the reason
// said (what was typed during the update went to its progress window); typed again, the
// login goes on.
TEST_F(Chooser, AnUpdateOnLeavingTheCodeSaysWhyThePasswordIsAskedAgain)
{
    admin->execute(QStringLiteral("DROP TRIGGER ATUALIZACAO_BANCO_CONEXAO"));
    admin->execute(QStringLiteral("DROP TABLE ATUALIZACAO_BANCO"));
    admin->execute(QStringLiteral("DROP VIEW RU_RDEMES"));
    admin->execute(QStringLiteral("ALTER TABLE RDEMES DROP VALINF"));
    auto c = chooser();
    c->show();
    QApplication::setActiveWindow(c.get());
    c->Edit1->setFocus();
    QApplication::processEvents();
    auto tecla = [](QWidget *w, int key, const QString &texto = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &press);
    };
    tecla(c->Edit1, Qt::Key_1, QStringLiteral("1"));
    c->Edit1->setText(QStringLiteral("1"));  // the key filter lets the digit through; the box takes it
    c->Edit2->setText(QStringLiteral("Segr"));  // typed ahead while the update ran
    tecla(c->Edit1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(c->encerrarExecucao()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter->messages(), QStringList{TFR_EscCliente::TextoBancoAtualizado});
    EXPECT_TRUE(c->Edit2->text().isEmpty());
    EXPECT_EQ(c->focusWidget(), c->Edit2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")),
              db::schema::scriptFiles(db::schema::MainDatabase).size());
    c->Edit2->setText(QStringLiteral("Segredo1"));
    tecla(c->Edit2, Qt::Key_Return);
    EXPECT_EQ(c->estado(), TFR_EscCliente::Estado::Logado) << prompter->messages().join(QLatin1Char('|')).toStdString();

    // an up-to-date database says nothing and keeps what was typed
    c.reset();
    dados->disconnectAll();
    prompter->clear();
    auto d = chooser();
    d->show();
    QApplication::setActiveWindow(d.get());
    d->Edit1->setFocus();
    QApplication::processEvents();
    d->Edit1->setText(QStringLiteral("1"));
    d->Edit2->setText(QStringLiteral("Segredo1"));
    tecla(d->Edit1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d->Edit2->text(), QStringLiteral("Segredo1"));
}

TEST_F(Chooser, TheSiteCanLeaveTheBackupCopyOut)
{
    admin->execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '14'"));
    admin->execute(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_NOME, PAR_TIPO, PAR_VALOR) "
                                  "VALUES ('BKP_ATUALI', 'Cópia', 'L', 'N')"));
    auto c = chooser();
    EXPECT_TRUE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")));
    EXPECT_TRUE(QDir(client()).entryList({QStringLiteral("*.fbk")}, QDir::Files).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")),
              db::schema::scriptFiles(db::schema::MainDatabase).size());
}

// A database a newer version brought up to date is not opened by this one (the database
// itself refuses the attachment), and a script that fails stops the login naming it: the
// program ends without opening.
TEST_F(Chooser, ANewerOrUnupgradableDatabaseIsNotOpened)
{
    admin->execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO (SCRIPT, HASH) VALUES ('9990_futuro.sql', 'x')"));
    {
        auto c = chooser();
        EXPECT_FALSE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")));
        EXPECT_TRUE(c->encerrarExecucao());
        ASSERT_FALSE(prompter->messages().isEmpty());
        EXPECT_TRUE(prompter->messages().last().contains(QStringLiteral("versão mais nova do Zuzaz")))
            << prompter->messages().last().toStdString();
        EXPECT_FALSE(prompter->messages().last().contains(QStringLiteral("exception"))) << prompter->messages().last().toStdString();
    }
    admin->execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT IN ('9990_futuro.sql', '0610_rdemes.sql')"));
    // A row the script's unique index cannot take: the upgrade fails there.
    admin->execute(QStringLiteral("DROP INDEX UNQ_CALCULOS_ABERTO"));
    admin->execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '0990'"));
    admin->execute(QStringLiteral("INSERT INTO CALCULOS (CODUSU, STATUS) VALUES (1, 'A')"));
    admin->execute(QStringLiteral("INSERT INTO CALCULOS (CODUSU, STATUS) VALUES (2, 'A')"));
    auto c = chooser();
    EXPECT_FALSE(login(*c, QStringLiteral("1"), QStringLiteral("Segredo1")));
    EXPECT_TRUE(c->encerrarExecucao());
    const QString ultima = prompter->messages().last();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Não foi possível atualizar o banco de dados do cliente"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("0990"))) << ultima.toStdString();
}

} // namespace
