// A user report on a server: the report user is made in the server's security database
// with a password of the program's, and holds there as embedded: the session company's
// rows of the views, nothing of the users table, every statement stopped at its limit.
#include "platform/db/FbConnection.h"
#include "reports/RelatorioUsuario.h"
#include "support/ProcessoFilho.h"
#include "support/RelatoriosHostis.h"
#include "support/ServidorTeste.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

void setoresDeCarga(db::Connection &dono)
{
    dono.execute(cargaSetores());
}

} // namespace

TEST(RelatorioUsuarioServidor, TheReportUserSeesOnlyTheCompanyOnTheServerToo)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    dono.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 1, 'ANA')"));
    dono.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 2, 'ZELIA')"));
    dono.execute(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA_HASH) VALUES (77, 'X', 'HASHSECRETO')"));
    setoresDeCarga(dono);

    const auto r = relat::executaRelatorioUsuario(dono, 1, QStringLiteral("SELECT NOME FROM FUNCIONARIOS"), {});
    ASSERT_EQ(r.dados.rows.size(), 1u);
    EXPECT_EQ(r.dados.rows[0][0].toString(), QStringLiteral("ANA"));
    // a second run finds the password the first one set
    EXPECT_EQ(relat::executaRelatorioUsuario(dono, 2, QStringLiteral("SELECT NOME FROM FUNCIONARIOS"), {})
                  .dados.rows[0][0].toString(),
              QStringLiteral("ZELIA"));
    EXPECT_THROW(relat::executaRelatorioUsuario(dono, 1, QStringLiteral("SELECT SENHA_HASH FROM USUARIOS"), {}),
                 relat::RelatorioRecusado);
    const auto inicio = std::chrono::steady_clock::now();
    try {
        relat::executaRelatorioUsuario(
            dono, 1,
            QStringLiteral("SELECT COUNT(*) FROM SETORES A, SETORES B, SETORES C"),
            {}, {20000, 3, 4LL * 1024 * 1024, 48LL * 1024 * 1024});
        ADD_FAILURE() << "accepted";
    } catch (const relat::RelatorioRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("interrompido"))) << e.mensagem().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
}

// On a server the workstation sorts the closing ORDER BY itself: the rows come in the
// order the engine would give them (its character set's order, nulls, amounts, groups).
TEST(RelatorioUsuarioServidor, TheWorkstationSortsAReportAsTheServerWould)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    const QStringList nomes{QStringLiteral("Ébano"), QStringLiteral("Zé"), QStringLiteral("abc"),
                            QStringLiteral("€uro"), QStringLiteral("ANA"), QStringLiteral("Ana"),
                            QStringLiteral("Zé"), QStringLiteral("Åsa")};
    for (int i = 0; i < nomes.size(); ++i)
        dono.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (?, 1, ?)"),
                     {i + 1, nomes[i]});
    setoresDeCarga(dono);
    for (const char *sql : {"SELECT CODIGO, NOME FROM FUNCIONARIOS ORDER BY NOME DESC, 1",
                            "SELECT CASE WHEN CODIGO > 3 THEN NOME END AS N, CODIGO FROM FUNCIONARIOS"
                            " ORDER BY N, CODIGO DESC",
                            "SELECT CASE WHEN CODIGO > 3 THEN NOME END N, CODIGO FROM FUNCIONARIOS"
                            " ORDER BY 1 DESC NULLS FIRST, 2",
                            "SELECT CODIGO, NRFUNC * 1.0001 AS V FROM SETORES ORDER BY V DESC",
                            "SELECT NRFUNC / 100 AS G, COUNT(*) FROM SETORES GROUP BY 1 ORDER BY COUNT(*), G DESC"}) {
        SCOPED_TRACE(sql);
        const QString comando = QString::fromUtf8(sql);
        ASSERT_FALSE(relat::ordemNaEstacao(comando).chaves.empty());
        const auto esperado = dono.execute(comando);
        const auto r = relat::executaRelatorioUsuario(dono, 1, comando, {});
        ASSERT_EQ(r.dados.rows.size(), esperado.rows.size());
        for (size_t i = 0; i < esperado.rows.size(); ++i)
            EXPECT_EQ(r.dados.rows[i], esperado.rows[i]) << "row " << i;
    }
}

// On a server, what the server's engine would not stop (a regular-expression match that
// keeps a server core busy and the monitoring of every workstation waiting) and what
// takes the server's memory by its depth never reach it; a long statement is stopped at
// its bound while another workstation's monitoring query goes on being answered.
TEST(RelatorioUsuarioServidor, TheServerIsNeverHeldByAReport)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    setoresDeCarga(dono);
    QString aninhado = QStringLiteral("SELECT ");
    aninhado += QString(10000, QLatin1Char('(')) + QLatin1Char('1') + QString(10000, QLatin1Char(')'));
    aninhado += QStringLiteral(" FROM RDB$DATABASE");
    const QString recusados[] = {
        QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE '%1' SIMILAR TO '(a|a)*c'").arg(QString(60, QLatin1Char('a'))),
        aninhado,
        QStringLiteral("SELECT RPAD(CAST('x' AS BLOB SUB_TYPE TEXT), 2000000000, 'x') FROM RDB$DATABASE"),
    };
    for (const QString &sql : recusados) {
        SCOPED_TRACE(sql.left(80).toStdString());
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_THROW(relat::executaRelatorioUsuario(dono, 1, sql, {}), relat::RelatorioRecusado);
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
    }

    // Another workstation asks the monitoring tables while a report runs to its bound.
    std::atomic<bool> fim{false};
    std::atomic<int> respostas{0};
    std::thread outra([&] {
        db::Connection c;
        c.open(banco.params());
        while (!fim) {
            c.execute(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS"));
            ++respostas;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_THROW(relat::executaRelatorioUsuario(
                     dono, 1,
                     QStringLiteral("SELECT COUNT(*) FROM SETORES A, SETORES B, SETORES C"),
                     {}, {100, 2}),
                 relat::RelatorioRecusado);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(7));
    fim = true;
    outra.join();
    EXPECT_GE(respostas.load(), 10);
    // the report's attachment is gone from the server
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER = 'ZUZAZ_RELATORIO'"))
                  .rows[0][0]
                  .toInt(),
              0);
}

namespace {

// The test server's own process (scripts/servidor-teste.sh keeps its id beside the data).
qint64 processoServidor()
{
    QFile f(ServidorTeste::pastaDados() + QStringLiteral("/../pid"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

bool vivo(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// The bytes the server's processes hold in the engine's temporary files now (removed from
// their folder as soon as they are opened: found by what each process keeps open).
qint64 temporariosServidor(qint64 servidor)
{
    qint64 total = 0;
    QDirIterator processos(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processos.hasNext()) {
        const QString dir = processos.next();
        QFile stat(dir + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> campos = stat.readAll().split(' ');
        const qint64 pid = QFileInfo(dir).fileName().toLongLong();
        if (pid != servidor && (campos.size() < 4 || campos[3].toLongLong() != servidor))
            continue;
        QDirIterator fds(dir + QStringLiteral("/fd"), QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        while (fds.hasNext()) {
            const QString fd = fds.next();
            if (!QFileInfo(QFile::symLinkTarget(fd)).fileName().startsWith(QLatin1String("fb_sort")))
                continue;
            struct stat st;
            if (::stat(QFile::encodeName(fd).constData(), &st) == 0)
                total += st.st_size;
        }
    }
    return total;
}

// What the server still runs for the report user: its statements at work.
int relatoriosAtivos(db::Connection &dono)
{
    return dono
        .execute(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A"
                                " ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID"
                                " WHERE A.MON$USER = 'ZUZAZ_RELATORIO' AND S.MON$STATE = 1"))
        .rows[0][0]
        .toInt();
}

} // namespace

// Hostile reports against the server: each ends with the server alive, a colleague's
// workstation answered all along, and nothing of the report left running or held in the
// server's temporary files shortly after the clerk is told. The statements that end the
// engine never reach it.
TEST(RelatorioUsuarioServidor, HostileReportsLeaveTheServerAndTheColleaguesAnswered)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    for (const QString &sql : cargaRelatoriosHostis())
        dono.execute(sql);
    const qint64 servidor = processoServidor();
    ASSERT_TRUE(vivo(servidor));
    const auto paginas = [&] {
        const auto r = dono.execute(QStringLiteral("SELECT MON$PAGES * MON$PAGE_SIZE FROM MON$DATABASE"));
        return r.rows[0][0].toLongLong();
    };
    const qint64 tamanhoAntes = paginas();

    std::atomic<bool> fim{false};
    std::atomic<int> respostas{0};
    std::atomic<qint64> maiorEspera{0};
    std::thread colega([&] {
        db::Connection c;
        c.open(banco.params());
        while (!fim) {
            const auto t0 = std::chrono::steady_clock::now();
            c.execute(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS"));
            const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - t0).count();
            maiorEspera = std::max<qint64>(maiorEspera, ms);
            ++respostas;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    const relat::LimitesRelatorio limites{20000, 4, 4LL * 1024 * 1024, 32LL * 1024 * 1024};
    std::vector<RelatorioHostil> casos = relatoriosHostis();
    // a sort of wide rows that would fill the server's disk (a million rows of 8 KB, some
    // 350 MB a second into the server's sort files): the workstation sorts them, the
    // server sorts nothing, and the rows it sends stop at the report's bound
    casos.push_back({QStringLiteral("WITH N AS (SELECT NRFUNC AS I FROM SETORES WHERE CODIGO STARTING WITH 'C')"
                                    " SELECT RPAD(A.I, 8000, 'x') AS X, B.I FROM N A, N B ORDER BY 1 DESC"),
                     "ordenadas nesta estação"});
    casos.push_back({QStringLiteral("SELECT RPAD(A.NRFUNC, 8000, 'x') AS X, B.CODIGO FROM SETORES A, SETORES B"
                                    " ORDER BY X, B.CODIGO DESC"),
                     "ordenadas nesta estação"});
    // What the server still sorts (groups, DISTINCT, UNION, an order by what the result
    // does not show): bounded by the server's temporary volume, when it has one of its own
    // (scripts/servidor-teste.sh mounts one when it runs as root)
    const qint64 volume = qEnvironmentVariable("ZUZAZ_TESTE_SERVIDOR_TEMPORARIOS").toLongLong();
    const size_t ordenadosNaEstacao = casos.size();
    if (volume > 0) {
        const QString largas = QStringLiteral(" FROM SETORES A, SETORES B");
        const QString largo = QStringLiteral("RPAD(A.NRFUNC, 8000, 'x') || B.CODIGO");
        for (const QString &sql :
             {QStringLiteral("SELECT %1 AS X, COUNT(*)%2 GROUP BY 1"), QStringLiteral("SELECT DISTINCT %1%2"),
              QStringLiteral("SELECT %1%2 UNION SELECT 'x' FROM RDB$DATABASE"),
              QStringLiteral("SELECT A.CODIGO%2 ORDER BY %1")})
            casos.push_back({sql.arg(largo, largas), "espaço temporário do servidor"});
    } else {
        std::cerr << "the test server's temporary folder is not a volume of its own: the sorts left to the server "
                     "were not tried\n";
    }
    for (size_t k = 0; k < casos.size(); ++k) {
        const auto &c = casos[k];
        SCOPED_TRACE(c.sql.left(120).toStdString());
        const qint64 temporarioPermitido = k < ordenadosNaEstacao ? 0 : volume;
        const auto inicio = std::chrono::steady_clock::now();
        // the server's sort files, looked at all along the run
        std::atomic<bool> rodando{true};
        std::atomic<qint64> maiorTemporario{0};
        std::thread olho([&] {
            while (rodando) {
                maiorTemporario = std::max(maiorTemporario.load(), temporariosServidor(servidor));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        try {
            relat::executaRelatorioUsuario(dono, 1, c.sql, {}, limites);
            ADD_FAILURE() << "accepted";
        } catch (const relat::RelatorioRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        rodando = false;
        olho.join();
        EXPECT_LE(maiorTemporario.load(), temporarioPermitido);
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(limites.segundos + 6));
        EXPECT_TRUE(vivo(servidor));
        // shortly after the clerk is told: nothing of it running, nothing held
        for (int i = 0; i < 50 && (relatoriosAtivos(dono) > 0 || temporariosServidor(servidor) > 0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(relatoriosAtivos(dono), 0);
        EXPECT_EQ(temporariosServidor(servidor), 0);
        EXPECT_LT(paginas() - tamanhoAntes, limites.crescimentoBanco);
    }

    EXPECT_TRUE(vivo(servidor));
    EXPECT_EQ(relat::executaRelatorioUsuario(dono, 1, QStringLiteral("SELECT NOME FROM FUNCIONARIOS"), {})
                  .dados.rows.size(), 1u);
    fim = true;
    colega.join();
    EXPECT_GE(respostas.load(), 10);
    EXPECT_LT(maiorEspera.load(), 3000);
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
}

// The workstation's side of the next test: runs a long report on the server until it is
// killed (only when the test below starts it).
TEST(RelatorioUsuarioServidorFilho, RunsAReportUntilKilled)
{
    const QString banco = qEnvironmentVariable("ZUZAZ_TESTE_RELATORIO_BANCO");
    if (banco.isEmpty())
        GTEST_SKIP() << "started only by the test of a workstation killed during a report";
    db::ConnectionParams p = ServidorTeste::params(banco);
    db::Connection dono;
    dono.open(p);
    relat::executaRelatorioUsuario(dono, 1, QStringLiteral("SELECT COUNT(*) FROM SETORES A, SETORES B, SETORES C"),
                                   {}, {100, 5});
}

// A workstation killed during a report leaves nothing running on the server past the
// report's bound: the database ends the statement at the moment recorded for it, and the
// attachment's row goes with the attachment.
TEST(RelatorioUsuarioServidor, AWorkstationKilledDuringAReportLeavesNothingRunning)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    setoresDeCarga(dono);
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZUZAZ_TESTE_RELATORIO_BANCO"), banco.arquivo());
    auto filho = iniciaFilho(QStringLiteral("RelatorioUsuarioServidorFilho.RunsAReportUntilKilled"), env);
    const auto inicio = std::chrono::steady_clock::now();
    while (relatoriosAtivos(dono) == 0 && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(relatoriosAtivos(dono), 1) << "the report did not start";
    filho->kill();
    filho->waitForFinished(5000);
    // bound 5 s from the start of the run; a few seconds more for the server to let go
    const auto morte = std::chrono::steady_clock::now();
    while (relatoriosAtivos(dono) > 0 && std::chrono::steady_clock::now() - morte < std::chrono::seconds(15))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(relatoriosAtivos(dono), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5 + 6));
    // What the dead workstation left (its idle attachment, its row, both past their moment)
    // goes with the next report anyone runs, a colleague's.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    EXPECT_EQ(relat::executaRelatorioUsuario(dono, 1, QStringLiteral("SELECT COUNT(*) FROM SETORES"), {})
                  .dados.rows[0][0].toInt(), 1000);
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER = 'ZUZAZ_RELATORIO'"))
                  .rows[0][0].toInt(), 0);
}
