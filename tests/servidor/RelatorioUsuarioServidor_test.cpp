// A user report on a server: the report user is made in the server's security database
// with a password of the program's, and holds there as embedded: the session company's
// rows of the views, nothing of the users table, every statement stopped at its limit.
#include "platform/db/FbConnection.h"
#include "reports/RelatorioUsuario.h"
#include "support/ServidorTeste.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::test;

TEST(RelatorioUsuarioServidor, TheReportUserSeesOnlyTheCompanyOnTheServerToo)
{
    ZUZAZ_EXIGE_SERVIDOR();
    BancoNoServidor banco;
    db::Connection dono;
    dono.open(banco.params());
    dono.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 1, 'ANA')"));
    dono.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (1, 2, 'ZELIA')"));
    dono.execute(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA_HASH) VALUES (77, 'X', 'HASHSECRETO')"));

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
            QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N"
                           " WHERE I < 1000) SELECT COUNT(*) FROM N A, N B, N C"),
            {}, {20000, 3, 4LL * 1024 * 1024, 48LL * 1024 * 1024});
        ADD_FAILURE() << "accepted";
    } catch (const relat::RelatorioRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("interrompido"))) << e.mensagem().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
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
                     QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N"
                                    " WHERE I < 1000) SELECT COUNT(*) FROM N A, N B, N C"),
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
