// A user report on a server: the report user is made in the server's security database
// with a password of the program's, and holds there as embedded: the session company's
// rows of the views, nothing of the users table, every statement stopped at its limit.
#include "platform/db/FbConnection.h"
#include "reports/RelatorioUsuario.h"
#include "support/ServidorTeste.h"

#include <chrono>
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
                           " WHERE I < 1000) SELECT SUM(CHAR_LENGTH(RPAD(CAST('x' AS BLOB SUB_TYPE TEXT), 10000000,"
                           " 'x'))) FROM N A, N B"),
            {}, {20000, 3, 4LL * 1024 * 1024, 48LL * 1024 * 1024});
        ADD_FAILURE() << "accepted";
    } catch (const relat::RelatorioRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("interrompido"))) << e.mensagem().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_EQ(dono.execute(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
}
