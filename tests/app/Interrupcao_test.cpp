// A run stopped at any moment (the process killed) leaves nothing half-done: the demo
// client and the schema-update script are started again and end in a working system.
// The stopped runs are this same test program started again as a child process, whose
// child-only tests do the work when the environment tells them to.
#include "app/AtzBanco.h"
#include "app/DemoClient.h"
#include "app/EscCliente.h"
#include "data/Dados.h"
#include "data/SenhaUsuario.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "support/ProcessoFilho.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace zuzaz;

namespace {

const char *const HomeDemoFilho = "ZUZAZ_TESTE_DEMO_FILHO";
const char *const BancoAtzFilho = "ZUZAZ_TESTE_ATZ_FILHO";
const char *const ComandoAtzMorte = "ZUZAZ_TESTE_ATZ_MORTE";

QProcess *filho(const QString &teste, const char *variavel, const QString &valor, const QString &extra = QString())
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variavel), valor);
    if (!extra.isEmpty())
        env.insert(QString::fromLatin1(ComandoAtzMorte), extra);
    test::isolaTravasFirebird(env);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
    p->waitForStarted();
    return p;
}

// --- what the child runs -------------------------------------------------------------

TEST(ChildProcess, CreatesTheDemo)
{
    const QString home = qEnvironmentVariable(HomeDemoFilho);
    if (home.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    EXPECT_EQ(demo::create(home), QString());
}

QString atz(const QString &keyword, const QString &value)
{
    return keyword.leftJustified(24, QLatin1Char(' ')) + value;
}

QStringList roteiro()
{
    QStringList linhas{atz(QStringLiteral("VERSÃO"), QStringLiteral("11")),
                       atz(QStringLiteral("DATAALT"), QStringLiteral("05/12/2026")),
                       atz(QStringLiteral("HORAALT"), QStringLiteral("06:00")),
                       atz(QStringLiteral("TABELA"), QStringLiteral("EXTRA"))};
    for (int i = 1; i <= 3; ++i) {
        linhas << atz(QStringLiteral("CAMPO"), QStringLiteral("C%1").arg(i));
        linhas << atz(QStringLiteral("COMAND_SQL"), QStringLiteral("CREATE TABLE EXTRA%1 (A INTEGER)").arg(i));
    }
    return linhas;
}

TEST(ChildProcess, AppliesTheScriptAndDiesAfterACommand)
{
    const QString banco = qEnvironmentVariable(BancoAtzFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    const int morte = qEnvironmentVariableIntValue(ComandoAtzMorte);
    TDMDados dados;
    TFuncCalc_DM calc(dados);
    dados.TOLV.setDatabase(banco);
    dados.TOLV.connect();
    int n = 0;
    // Killed after the command ran and before its record is written.
    defineAposComandoAtz([&](const AtzComando &) {
        if (++n == morte)
            std::raise(SIGKILL);
    });
    aplicaAtzBanco(parseAtzBanco(roteiro()), dados, calc);
}

// --- the tests -------------------------------------------------------------------------

bool demoEntra(const QString &home)
{
    test::ScopedPrompter prompter;
    TDMDados dados;
    TFuncCalc_DM calc(dados);
    sessao() = Sessao();
    bool ok = false;
    {
        TFR_EscCliente chooser(dados, calc);
        chooser.setPastaTrabalho(home + QStringLiteral("/ZUZAZ"));
        chooser.FormShow();
        chooser.Edit1->setText(QStringLiteral("1"));
        chooser.Edit1Exit();
        chooser.Edit2->setText(QStringLiteral("1234"));
        chooser.BTSelClick();
        ok = chooser.estado() == TFR_EscCliente::Estado::Logado;
        EXPECT_TRUE(ok) << prompter->messages().join(QLatin1Char('|')).toStdString();
    }
    fechaSessao();
    dados.disconnectAll();
    return ok;
}

TEST(DemoInterrupted, KilledAtAnyMomentTheNextRunGivesAWorkingDemo)
{
    for (int espera : {300, 4000}) {
        SCOPED_TRACE(espera);
        QTemporaryDir home;
        std::unique_ptr<QProcess> p(filho(QStringLiteral("ChildProcess.CreatesTheDemo"), HomeDemoFilho, home.path()));
        QThread::msleep(espera);
        p->kill();
        p->waitForFinished();
        // Either nothing under the real name, or a finished demo.
        const QString cliente = home.filePath(QStringLiteral("DEMO"));
        if (QFileInfo::exists(cliente))
            EXPECT_TRUE(demo::completo(cliente));
        ASSERT_EQ(demo::create(home.path()), QString());
        EXPECT_TRUE(demo::completo(cliente));
        EXPECT_FALSE(QFileInfo::exists(cliente + QStringLiteral(".criando")));
        EXPECT_TRUE(demoEntra(home.path()));
    }
    qunsetenv("VELMO_HOME");
}

// A client folder half made by an older run (its main database without the demo user)
// is made again.
TEST(DemoInterrupted, AHalfMadeDemoOfAnOlderRunIsRebuilt)
{
    QTemporaryDir home;
    db::ConnectionParams p;
    p.database = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
    ASSERT_TRUE(db::schema::create(p, db::schema::MainDatabase));
    EXPECT_FALSE(demo::completo(home.filePath(QStringLiteral("DEMO"))));
    ASSERT_EQ(demo::create(home.path()), QString());
    EXPECT_TRUE(demoEntra(home.path()));
    qunsetenv("VELMO_HOME");
}

// The demo made by the previous version's "./run" (nothing recorded, a column of a later
// script missing) is kept by the next "./run" and opens: the login brings it up to date.
TEST(DemoInterrupted, TheDemoOfThePreviousVersionIsKeptAndOpens)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    const QString principal = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
    db::ConnectionParams p;
    p.database = principal;
    int funcionarios = 0;
    {
        db::Connection c;
        c.open(p);
        c.execute(QStringLiteral("DROP TABLE ATUALIZACAO_BANCO"));
        c.execute(QStringLiteral("ALTER TABLE RDEMES DROP VALINF"));
        funcionarios = c.execute(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).rows[0][0].toInt();
    }
    ASSERT_EQ(demo::create(home.path()), QString());
    EXPECT_TRUE(demoEntra(home.path()));
    db::Connection c;
    c.open(p);
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).rows[0][0].toInt(), funcionarios);
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RDEMES' "
                                       "AND RDB$FIELD_NAME = 'VALINF'")).rows[0][0].toInt(),
              1);
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")).rows[0][0].toLongLong(),
              db::schema::scriptFiles(db::schema::MainDatabase).size());
    qunsetenv("VELMO_HOME");
}

TEST(SchemaScriptInterrupted, KilledBetweenACommandAndItsRecordNothingIsLockedOut)
{
    for (int morte = 1; morte <= 3; ++morte) {
        SCOPED_TRACE(morte);
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(QStringLiteral("DAVRIN.FDB"));
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("main")), banco));
        std::unique_ptr<QProcess> p(filho(QStringLiteral("ChildProcess.AppliesTheScriptAndDiesAfterACommand"),
                                          BancoAtzFilho, banco, QString::number(morte)));
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);

        // Started again: every command applied once and recorded once.
        TDMDados dados;
        TFuncCalc_DM calc(dados);
        dados.TOLV.setDatabase(banco);
        dados.TOLV.connect();
        EXPECT_EQ(aplicaAtzBanco(parseAtzBanco(roteiro()), dados, calc), 4 - morte);
        EXPECT_EQ(aplicaAtzBanco(parseAtzBanco(roteiro()), dados, calc), 0);
        db::Connection &c = dados.TOLV.connection();
        EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_VERSAO")).rows[0][0].toInt(), 3);
        EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'EXTRA'"))
                      .rows[0][0]
                      .toInt(),
                  3);
        dados.disconnectAll();
    }
}

} // namespace
