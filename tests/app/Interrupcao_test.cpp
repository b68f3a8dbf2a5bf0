// A run stopped at any moment (the process killed) leaves nothing half-done: the demo
// client and the schema-update script are started again and end in a working system.
// The stopped runs are this same test program started again as a child process, whose
// child-only tests do the work when the environment tells them to.
#include "app/AtzBanco.h"
#include "app/DemoClient.h"
#include "app/EscCliente.h"
#include "app/TransacoesPendentes.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/SenhaUsuario.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Limbo.h"
#include "platform/db/Schema.h"
#include "support/ProcessoFilho.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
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
const char *const DemoAbertoFilho = "ZUZAZ_TESTE_DEMO_ABERTO";
const char *const PastaAuditadaFilho = "ZUZAZ_TESTE_AUDITADA_FILHO";
const QString LogDoAno = QStringLiteral("TOLV_LOG2026.fdb");

QProcess *filho(const QString &teste, const char *variavel, const QString &valor, const QString &extra = QString())
{
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(variavel), valor);
    if (!extra.isEmpty())
        env.insert(QString::fromLatin1(ComandoAtzMorte), extra);
    return test::iniciaFilho(teste, env).release();
}

// --- what the child runs -------------------------------------------------------------

TEST(ChildProcess, CreatesTheDemo)
{
    const QString home = qEnvironmentVariable(HomeDemoFilho);
    if (home.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    EXPECT_EQ(demo::create(home), QString());
}

// A workstation working on the demo: its embedded engine holds the database while it
// writes the clerk's work, until it is killed.
TEST(ChildProcess, WorksOnTheDemo)
{
    const QString home = qEnvironmentVariable(DemoAbertoFilho);
    if (home.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    db::Connection c;
    db::ConnectionParams p;
    p.database = home + QStringLiteral("/DEMO/DAVRIN.FDB");
    p.password = QStringLiteral("masterkey");
    c.open(p);
    c.execute(QStringLiteral("INSERT INTO USUARIOS (NOME, NIVEL) VALUES ('TRABALHO DO DIA', 0)"));
    QFile aberto(home + QStringLiteral("/aberto"));
    aberto.open(QIODevice::WriteOnly);
    aberto.close();
    QThread::sleep(120);
}

// An audited save of the employee record (the change and its audit record, one
// transaction over both databases), killed after both databases prepared it and before
// either committed.
TEST(ChildProcess, SavesAnAuditedChangeAndDiesBetweenThePhases)
{
    const QString pasta = qEnvironmentVariable(PastaAuditadaFilho);
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by the interruption tests only";
    sessao() = Sessao();
    sessao().CodEmpresa = 1;
    sessao().CodUsuario = 1;
    sessao().NomeUsuario = QStringLiteral("SUPORTE");
    sessao().NivelUsuario = 9;
    defineRelogioAuditoria([] { return QDateTime(QDate(2026, 3, 10), QTime(14, 30)); });
    TDMDados dados;
    dados.TOLV.setDatabase(pasta + QStringLiteral("/DAVRIN.FDB"));
    dados.TOLV.connect();
    dados.TOLV_LOG.setDatabase(pasta + QLatin1Char('/') + LogDoAno);
    dados.TOLV_LOG.connect();
    ClientDataSet &f = *dados.CDS_Funcionarios;
    f.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    f.open();
    ASSERT_TRUE(f.locate(QStringLiteral("CODIGO"), {7}));
    f.edit();
    f.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOME NOVO"));
    f.post();
    db::defineEntreFasesDoCommit([] { std::raise(SIGKILL); });
    f.applyUpdates(0);
    ADD_FAILURE() << "the save ended without stopping between its phases";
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
        // As a version before the record left it: no record, no check at connect.
        c.execute(QStringLiteral("DROP TRIGGER ATUALIZACAO_BANCO_CONEXAO"));
        c.execute(QStringLiteral("DROP TABLE ATUALIZACAO_BANCO"));
        c.execute(QStringLiteral("DROP VIEW RU_RDEMES"));  // the report views came later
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
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO WHERE SCRIPT NOT CONTAINING '/'"))
                  .rows[0][0]
                  .toLongLong(),
              db::schema::scriptFiles(db::schema::MainDatabase).size());
    // the demo's own rows are recorded under their folders
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO WHERE SCRIPT CONTAINING '/'"))
                  .rows[0][0]
                  .toLongLong(),
              db::schema::scriptFiles(QStringLiteral("demo")).size()
                  + db::schema::scriptFiles(QStringLiteral("demo_folha")).size());
    qunsetenv("VELMO_HOME");
}

// ./run while a workstation has the demo open: the demo cannot be attached, which says
// nothing about it being half made; it is left as it is and the text says why.
TEST(DemoInterrupted, ADemoInUseIsNeverRemoved)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    std::unique_ptr<QProcess> p(filho(QStringLiteral("ChildProcess.WorksOnTheDemo"), DemoAbertoFilho, home.path()));
    for (int i = 0; i < 600 && !QFileInfo::exists(home.filePath(QStringLiteral("aberto"))); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("aberto"))));

    const QString texto = demo::create(home.path());
    EXPECT_TRUE(texto.contains(QStringLiteral("nada foi apagado"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("DEMO.criando"))));
    p->kill();
    p->waitForFinished();

    // Once the workstation is gone the demo opens, with the work it held.
    ASSERT_EQ(demo::create(home.path()), QString());
    db::Connection c;
    db::ConnectionParams params;
    params.database = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
    c.open(params);
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE NOME = 'TRABALHO DO DIA'")).rows[0][0].toInt(), 1);
    c.close();
    qunsetenv("VELMO_HOME");
}

// A workstation killed between the two phases of an audited save leaves the save
// prepared on both databases (in limbo): every read of the employee list fails from
// then on. The next login ends it by what the other database holds: rolled back when
// neither committed, committed when the commit had reached one of them.
TEST(AuditedSaveInterrupted, KilledBetweenThePhasesTheNextLoginEndsItWholeOrNotAtAll)
{
    for (const bool umConfirmou : {false, true}) {
        SCOPED_TRACE(umConfirmou);
        QTemporaryDir pasta;
        const QString principal = pasta.filePath(QStringLiteral("DAVRIN.FDB"));
        const QString log = pasta.filePath(LogDoAno);
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("main")), principal));
        ASSERT_TRUE(QFile::copy(test::TestDatabase::templatePath(QStringLiteral("log")), log));
        db::ConnectionParams pp;
        pp.database = principal;
        db::ConnectionParams pl;
        pl.database = log;
        {
            db::Connection c;
            c.open(pp);
            c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, TIPO_SALARIO) VALUES (7, 1, 'NOME ANTIGO', 5)"));
        }
        std::unique_ptr<QProcess> p(
            filho(QStringLiteral("ChildProcess.SavesAnAuditedChangeAndDiesBetweenThePhases"), PastaAuditadaFilho, pasta.path()));
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit);

        db::Connection c;
        c.open(pp);
        try {
            c.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 1"));
            ADD_FAILURE() << "the interrupted save left nothing in limbo";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("limbo"))) << e.message().toStdString();
        }
        ASSERT_EQ(db::transacoesEmLimbo(c).size(), 1u);
        if (umConfirmou) {
            // The client library had committed the first database when it stopped.
            const qlonglong id = db::transacoesEmLimbo(c).front();
            const auto participantes = db::participantesDaDescricao(
                c.execute(QStringLiteral("SELECT RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS WHERE RDB$TRANSACTION_ID = ?"),
                          {id})
                    .rows.at(0)
                    .at(0)
                    .toByteArray());
            ASSERT_EQ(participantes.size(), 2u);
            db::Connection primeiro;
            primeiro.open(db::parametrosNoMesmoServidor(pp, participantes[0].caminho));
            db::encerraTransacaoEmLimbo(primeiro, participantes[0].transacao, true);
        }
        c.close();

        // The login: the databases connect and what was left half-committed is ended.
        test::ScopedPrompter prompter;
        TDMDados dados;
        dados.TOLV.setDatabase(principal);
        dados.TOLV.connect();
        dados.TOLV_LOG.setDatabase(log);
        dados.TOLV_LOG.connect();
        resolveTransacoesPendentes(dados);
        EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
        db::Connection &tolv = dados.TOLV.connection();
        db::Connection &tolvLog = dados.TOLV_LOG.connection();
        EXPECT_TRUE(db::transacoesEmLimbo(tolv).empty());
        EXPECT_TRUE(db::transacoesEmLimbo(tolvLog).empty());
        EXPECT_EQ(tolv.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = 7"))
                      .rows.at(0)
                      .at(0)
                      .toString()
                      .trimmed(),
                  umConfirmou ? QStringLiteral("NOME NOVO") : QStringLiteral("NOME ANTIGO"));
        // The change's audit records with it, or none.
        EXPECT_EQ(tolvLog.execute(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE MATFUN = 7")).rows.at(0).at(0).toInt() > 0,
                  umConfirmou);
        dados.disconnectAll();
    }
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
