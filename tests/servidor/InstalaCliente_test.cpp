// The administrator's commands: a new client (here or on the server) and the move of
// a client of this machine to the server.
#include "app/ConfVelmo.h"
#include "app/InstalaCliente.h"
#include "data/RegrasIRRF.h"
#include "events/AvisoPrevio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"
#include "platform/textfile/TextFile.h"
#include "support/ServidorTeste.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

QString ano()
{
    return QString::number(QDate::currentDate().year());
}

db::ConnectionParams local(const QString &arquivo)
{
    db::ConnectionParams p;
    p.database = arquivo;
    return p;
}

qlonglong escalar(const db::ConnectionParams &p, const QString &sql)
{
    db::Connection c;
    c.open(p);
    return c.execute(sql).rows[0][0].toLongLong();
}

// The install root in a temporary folder for one test.
struct RaizTemporaria {
    QTemporaryDir dir;
    QByteArray antes = qgetenv("VELMO_HOME");
    RaizTemporaria() { qputenv("VELMO_HOME", dir.path().toLocal8Bit()); }
    ~RaizTemporaria() { qputenv("VELMO_HOME", antes); }
};

TEST(NovoCliente, ADemoClientHereWithItsLineInAListOnlyItsOwnerReads)
{
    RaizTemporaria raiz;
    QTemporaryDir &dir = raiz.dir;
    cliente::Opcoes o;
    o.nome = QStringLiteral("Teste 00042");
    o.lista = dir.filePath(QStringLiteral("CONFVELMO.TXT"));
    // The folder as the list holds it, under the install root.
    ASSERT_EQ(cliente::criaCliente(QStringLiteral("C:\\Velmo\\CLI"), true, o), QString());
    const QString pasta = dir.filePath(QStringLiteral("CLI"));

    for (const QString &a : {QStringLiteral("DAVRIN.FDB"), QStringLiteral("DAVRIN_OUT.FDB"),
                             QStringLiteral("TOLV_LOG") + ano() + QStringLiteral(".fdb")})
        EXPECT_TRUE(QFileInfo::exists(pasta + QLatin1Char('/') + a)) << a.toStdString();
    EXPECT_GT(escalar(local(pasta + QStringLiteral("/DAVRIN.FDB")), QStringLiteral("select count(*) from FUNCIONARIOS")), 0);

    EXPECT_EQ(QFileInfo(o.lista).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    const auto conf = ConfVelmo::read(o.lista);
    ASSERT_TRUE(conf.has_value());
    ASSERT_EQ(conf->pastas.size(), 1);
    EXPECT_EQ(conf->pastas[0].ip.trimmed(), QStringLiteral("local"));
    EXPECT_EQ(conf->pastas[0].pasta.trimmed(), QStringLiteral("C:\\Velmo\\CLI"));
    EXPECT_EQ(conf->pastas[0].usuario, QString());
    EXPECT_EQ(conf->codCliente, QStringLiteral("00042"));
}

TEST(NovoCliente, AnEmptyClientHasOnlyTheSupportUserWhoChoosesAPassword)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("VAZIO"));
    ASSERT_EQ(cliente::criaCliente(pasta, false, {}), QString());
    const auto p = local(pasta + QStringLiteral("/DAVRIN.FDB"));
    EXPECT_EQ(escalar(p, QStringLiteral("select count(*) from FUNCIONARIOS")), 0);
    EXPECT_EQ(escalar(p, QStringLiteral("select count(*) from USUARIOS where CODUSU = 1 and ZUZAZ = 'P'")), 1);
}

TEST(NovoCliente, AnEmptyClientPaysTheNoticeAndTheTaxOf2026)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("NOVO"));
    ASSERT_EQ(cliente::criaCliente(pasta, false, {}), QString());
    db::Connection c;
    c.open(local(pasta + QStringLiteral("/DAVRIN.FDB")));
    // Lei 12.506/2011: 30 days plus 3 per whole year, 90 from 20 years on
    struct Caso {
        QDate admissao;
        int dias;
    } casos[] = {{QDate(2025, 5, 2), 30}, {QDate(2024, 6, 2), 33}, {QDate(2022, 11, 3), 39}, {QDate(2001, 1, 2), 90}};
    for (const Caso &k : casos)
        EXPECT_EQ(CalculaAvisoPrevio(c, k.admissao, QDate(2026, 4, 1)).dias, k.dias) << k.admissao.toString().toStdString();
    // the parameter table 1 of 2026: 6000,00 less INSS 641,51 = 5358,49 x 27,5 % - 908,73 =
    // 564,8548, reduced by 978,62 - 6000 x 13,3145 % (798,87) = 179,75: 385,1048
    ClientDataSet par;
    par.setConnection(&c);
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = 1"));
    par.open();
    ASSERT_FALSE(par.isEmpty());
    const auto dinheiro = [](const char *t) { return *Currency::parse(QString::fromLatin1(t)); };
    EXPECT_EQ(regraIRRF(dinheiro("5358.49"), tabelaIRRF(par), dinheiro("6000")).valor, dinheiro("385.1048"));
    EXPECT_EQ(regraIRRF(dinheiro("4068.49"), tabelaIRRF(par), dinheiro("4500")).valor, Currency());
    par.close();
    c.close();
}

TEST(NovoCliente, NothingIsCreatedOrTouchedWhereAClientIsAlready)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("JA"));
    // Only the auxiliary database is there: the main one is not created either.
    ASSERT_TRUE(db::schema::create(local(pasta + QStringLiteral("/DAVRIN_OUT.FDB")), db::schema::OutDatabase));
    const QString erro = cliente::criaCliente(pasta, true, {});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Já existe"))) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/DAVRIN.FDB")));
}

TEST(NovoCliente, AListLineMustFitItsColumns)
{
    QTemporaryDir dir;
    cliente::Opcoes o;
    o.nome = QStringLiteral("Longo 00001");
    o.lista = dir.filePath(QStringLiteral("CONFVELMO.TXT"));
    const QString erro = cliente::criaCliente(QStringLiteral("servidor:/uma/pasta/longa/demais/CLI"), false, o);
    EXPECT_TRUE(erro.contains(QStringLiteral("mais de 20 caracteres"))) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(o.lista));
}

// A line break in the description or the password would write lines of its own into the
// client list (another client, another password): refused, naming the option and the
// character, before anything is created.
TEST(NovoCliente, ControlCharactersNeverReachTheClientList)
{
    const struct {
        QString nome, senha;
        const char *motivo;
    } casos[] = {
        {QStringLiteral("Cli   00001\nMAU   00002"), QStringLiteral("segredo"), "--nome contém um caractere"},
        {QStringLiteral("Cli   00001"), QStringLiteral("abc\r\nX     00003 local P x /tmp"), "A senha tem um caractere de controle"},
        {QStringLiteral("Cli\t  00001"), QStringLiteral("segredo"), "TAB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motivo);
        QTemporaryDir dir;
        cliente::Opcoes o;
        o.nome = c.nome;
        o.senha = c.senha;
        o.lista = dir.filePath(QStringLiteral("CONFVELMO.TXT"));
        const QString erro = cliente::criaCliente(QStringLiteral("servidor:/srv/CLI"), false, o);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(o.lista));
    }
}

TEST(ListaDeClientes, AClientsLineIsReplacedByNameAndANewOneGoesBeforeTheUnreadLastLine)
{
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("CONFVELMO.TXT"));
    const QString a1 = QStringLiteral("TOLV0   Alfa  00001    local          P        masterkey        /d/A");
    const QString b = QStringLiteral("TOLV0   Beta  00002    local          P        masterkey        /d/B");
    const QString a2 = QStringLiteral("TOLV0   Alfa  00001    srv            P        segredo          /srv/A");
    ASSERT_EQ(cliente::gravaNaLista(lista, a1), QString());
    ASSERT_EQ(cliente::gravaNaLista(lista, b), QString());
    ASSERT_EQ(cliente::gravaNaLista(lista, a2), QString());
    const auto linhas = TextFileReader::readAll(lista);
    ASSERT_TRUE(linhas.has_value());
    EXPECT_EQ(*linhas, (QStringList{a2, b, QStringLiteral("FIM")}));
}

// On the server.
class ClienteNoServidor : public ::testing::Test {
protected:
    QStringList criados;
    QString usuarioSite;

    void SetUp() override { ZUZAZ_EXIGE_SERVIDOR(); }
    void TearDown() override
    {
        for (const QString &c : criados) {
            try {
                db::ConnectionParams p = ServidorTeste::params(c);
                if (db::schema::exists(p))
                    db::Connection::dropDatabase(p);
            } catch (...) {
            }
        }
        if (!usuarioSite.isEmpty())
            sysdba(QStringLiteral("DROP USER %1").arg(usuarioSite));
    }

    QString pastaNova(const QString &nome)
    {
        const QString pasta = ServidorTeste::pastaDados() + QStringLiteral("/%1-%2")
                                                               .arg(nome)
                                                               .arg(QCoreApplication::applicationPid());
        QDir().mkpath(pasta);
        for (const QString &a : {QStringLiteral("DAVRIN.FDB"), QStringLiteral("DAVRIN_OUT.FDB"),
                                 QStringLiteral("TOLV_LOG") + ano() + QStringLiteral(".fdb")})
            criados << pasta + QLatin1Char('/') + a;
        return pasta;
    }

    // A statement as SYSDBA on the server (user management needs a database to talk to).
    void sysdba(const QString &sql)
    {
        const QString arquivo = ServidorTeste::pastaDados() + QStringLiteral("/adm-%1.fdb").arg(QCoreApplication::applicationPid());
        const db::ConnectionParams p = ServidorTeste::params(arquivo);
        if (!db::schema::exists(p))
            db::Connection::createDatabase(p);
        if (!criados.contains(arquivo))
            criados << arquivo;
        db::Connection c;
        c.open(p);
        c.execute(sql);
    }

    // The site user of the README: not SYSDBA, owner of the client databases.
    cliente::Opcoes comUsuarioDoSite()
    {
        usuarioSite = QStringLiteral("ZUZAZ_T%1").arg(QCoreApplication::applicationPid());
        sysdba(QStringLiteral("CREATE USER %1 PASSWORD 'folha123'").arg(usuarioSite));
        sysdba(QStringLiteral("GRANT CREATE DATABASE TO USER %1").arg(usuarioSite));
        cliente::Opcoes o;
        o.usuario = usuarioSite;
        o.senha = QStringLiteral("folha123");
        return o;
    }

    db::ConnectionParams comoUsuario(const QString &arquivo, const cliente::Opcoes &o)
    {
        db::ConnectionParams p = ServidorTeste::params(arquivo);
        p.user = o.usuario;
        p.password = o.senha;
        return p;
    }
};

TEST_F(ClienteNoServidor, ANewClientBelongsToTheSiteUserWhoWorksInItAndIsNeverCreatedTwice)
{
    const cliente::Opcoes o = comUsuarioDoSite();
    const QString pasta = pastaNova(QStringLiteral("novo"));
    const QString destino = ServidorTeste::host() + QLatin1Char(':') + pasta;
    ASSERT_EQ(cliente::criaCliente(destino, true, o), QString());

    db::Connection c;
    c.open(comoUsuario(pasta + QStringLiteral("/DAVRIN.FDB"), o));
    EXPECT_GT(c.execute(QStringLiteral("select count(*) from FUNCIONARIOS")).rows[0][0].toInt(), 0);
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = NOME"));
    c.execute(QStringLiteral("INSERT INTO CALCULOS (CODUSU, STATUS) VALUES (1, 'L')"));
    c.close();
    db::Connection log;
    log.open(comoUsuario(pasta + QStringLiteral("/TOLV_LOG") + ano() + QStringLiteral(".fdb"), o));
    log.execute(QStringLiteral("INSERT INTO TAB_LOG (MATFUN, CODUSU, NOMETABELA) VALUES (0, 1, 'X')"));
    log.close();

    const QString erro = cliente::criaCliente(destino, false, o);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Já existe"))) << erro.toStdString();
    EXPECT_EQ(escalar(comoUsuario(pasta + QStringLiteral("/DAVRIN.FDB"), o),
                      QStringLiteral("select count(*) from CALCULOS")),
              1);
}

TEST_F(ClienteNoServidor, AClientOfThisMachineMovesWholeAndItsLocalCopyIsLeftReadOnly)
{
    QTemporaryDir dir;
    const QString origem = dir.filePath(QStringLiteral("CLI"));
    ASSERT_EQ(cliente::criaCliente(origem, true, {}), QString());
    // An older year's audit database goes along.
    ASSERT_TRUE(db::schema::create(local(origem + QStringLiteral("/TOLV_LOG2020.fdb")), db::schema::LogDatabase));
    const qlonglong funcionarios =
        escalar(local(origem + QStringLiteral("/DAVRIN.FDB")), QStringLiteral("select count(*) from FUNCIONARIOS"));

    const cliente::Opcoes o = comUsuarioDoSite();
    const QString pasta = pastaNova(QStringLiteral("movido"));
    criados << pasta + QStringLiteral("/TOLV_LOG2020.fdb");
    const QString destino = ServidorTeste::host() + QLatin1Char(':') + pasta;
    ASSERT_EQ(cliente::moveParaServidor(origem, destino, o), QString());

    const auto principal = comoUsuario(pasta + QStringLiteral("/DAVRIN.FDB"), o);
    EXPECT_EQ(escalar(principal, QStringLiteral("select count(*) from FUNCIONARIOS")), funcionarios);
    EXPECT_TRUE(db::schema::exists(comoUsuario(pasta + QStringLiteral("/TOLV_LOG2020.fdb"), o)));
    // The site user writes on the server.
    {
        db::Connection c;
        c.open(principal);
        c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = NOME"));
    }
    // Nobody writes into the local copy any more.
    {
        db::Connection c;
        c.open(local(origem + QStringLiteral("/DAVRIN.FDB")));
        EXPECT_THROW(c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = NOME")), db::DbError);
        EXPECT_EQ(c.execute(QStringLiteral("select count(*) from FUNCIONARIOS")).rows[0][0].toLongLong(), funcionarios);
    }

    // A second move finds the client there and copies nothing.
    const QString erro = cliente::moveParaServidor(origem, destino, o);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Já existe no servidor"))) << erro.toStdString();
}

} // namespace
