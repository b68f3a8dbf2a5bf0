// The users' own reports: a typed statement runs only as one read-only query, with its
// parameters bound, its rows and time bounded; whatever else is typed is refused and
// changes nothing.
#include "RelatorioFixture.h"
#include "reports/RelatorioUsuario.h"

using namespace zuzaz;
using namespace zuzaz::test;
using zuzaz::relat::executaRelatorioUsuario;
using zuzaz::relat::LimitesRelatorio;
using zuzaz::relat::ParametroRelatorio;
using zuzaz::relat::RelatorioRecusado;

namespace {

class RelatorioUsuario : public Relatorio {
protected:
    void SetUp() override
    {
        Relatorio::SetUp();
        // Only the employees each test writes.
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS"));
        exec(QStringLiteral("CREATE PROCEDURE P_ESCREVE RETURNS (X INTEGER) AS BEGIN"
                            " UPDATE FUNCIONARIOS SET NOME = 'ALTERADO'; X = 1; SUSPEND; END"));
        exec(QStringLiteral("CREATE PROCEDURE P_APAGA AS BEGIN DELETE FROM FUNCIONARIOS; END"));
    }

    // What a report must never change: the employees, the reports and a generator.
    QString retrato()
    {
        const auto f = exec(QStringLiteral("SELECT COUNT(*), LIST(NOME, ',') FROM (SELECT NOME FROM FUNCIONARIOS"
                                           " ORDER BY EMP, CODIGO)"));
        const auto g = exec(QStringLiteral("SELECT GEN_ID(GEN_MEUS_RELATORIOS, 0) FROM RDB$DATABASE"));
        const auto r = exec(QStringLiteral("SELECT COUNT(*) FROM MEUS_RELATORIOS"));
        return f.rows[0][0].toString() + QLatin1Char('|') + f.rows[0][1].toString() + QLatin1Char('|')
             + g.rows[0][0].toString() + QLatin1Char('|') + r.rows[0][0].toString();
    }

    relat::ResultadoRelatorio roda(const QString &sql, const std::vector<ParametroRelatorio> &par = {},
                         const LimitesRelatorio &limites = {})
    {
        return executaRelatorioUsuario(dados->TOLV.connection(), sql, par, limites);
    }
};

TEST_F(RelatorioUsuario, WhatIsNotOneQueryIsRefusedAndChangesNothing)
{
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    funcionario(1, 2, "BRUNO", "001001002", 1, "01001", 1);
    const QString antes = retrato();
    ASSERT_TRUE(antes.startsWith(QStringLiteral("2|ANA,BRUNO|0|0")));

    const struct {
        const char *sql;
        const char *motivo;  // part of the refusal
    } tentativas[] = {
        {"DELETE FROM FUNCIONARIOS", "apenas uma consulta"},
        {"  delete from funcionarios;", "apenas uma consulta"},
        {"UPDATE FUNCIONARIOS SET NOME = 'X'; SELECT * FROM FUNCIONARIOS", "apenas uma consulta"},
        {"SELECT * FROM FUNCIONARIOS; DELETE FROM FUNCIONARIOS", "único comando"},
        {"SELECT * FROM FUNCIONARIOS /* only a comment */ ; DELETE FROM FUNCIONARIOS", "único comando"},
        {"SELECT 1 FROM RDB$DATABASE -- ;\n; UPDATE FUNCIONARIOS SET NOME = 'X'", "único comando"},
        {"SELECT 'a' FROM RDB$DATABASE /* ; DELETE FROM FUNCIONARIOS", "não foi fechado"},
        {"SELECT 'a;' FROM RDB$DATABASE'; DELETE FROM FUNCIONARIOS", "não foi fechado"},
        {"/* SELECT */ DELETE FROM FUNCIONARIOS", "apenas uma consulta"},
        {"INSERT INTO MEUS_RELATORIOS (TITULO) VALUES ('X')", "apenas uma consulta"},
        {"UPDATE OR INSERT INTO MEUS_RELATORIOS (CODIGO, TITULO) VALUES (1, 'X') MATCHING (CODIGO)",
         "apenas uma consulta"},
        {"MERGE INTO FUNCIONARIOS F USING RDB$DATABASE ON 1 = 1 WHEN MATCHED THEN DELETE", "apenas uma consulta"},
        {"EXECUTE BLOCK AS BEGIN DELETE FROM FUNCIONARIOS; END", "apenas uma consulta"},
        {"EXECUTE PROCEDURE P_APAGA", "apenas uma consulta"},
        {"DROP TABLE MEUS_RELATORIOS", "apenas uma consulta"},
        {"SET TRANSACTION READ WRITE", "apenas uma consulta"},
        {"SELECT GEN_ID(GEN_MEUS_RELATORIOS, 1) FROM RDB$DATABASE", "geradores"},
        {"SELECT NEXT VALUE FOR GEN_MEUS_RELATORIOS FROM RDB$DATABASE", "geradores"},
        {"", "Informe o comando"},
        // These reach the server, whose read-only transaction refuses the write.
        {"SELECT * FROM P_ESCREVE", "tenta gravar"},
        {"WITH P AS (SELECT X FROM P_ESCREVE) SELECT * FROM P", "tenta gravar"},
        {"SELECT * FROM FUNCIONARIOS WITH LOCK", "tenta gravar"},
        {"SELECT NOME FROM FUNCIONARIOZ", "não existe"},
        {"SELECT NOMEZ FROM FUNCIONARIOS", "coluna que não existe"},
        {"SELECT FROM WHERE", "erro de escrita"},
    };
    for (const auto &t : tentativas) {
        SCOPED_TRACE(t.sql);
        try {
            roda(QString::fromLatin1(t.sql));
            ADD_FAILURE() << "accepted";
        } catch (const RelatorioRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(t.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(retrato(), antes);
        EXPECT_FALSE(dados->TOLV.connection().inTransaction());
    }
    // The connection is left as it was: its ordinary writes still commit.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = 'CARLA' WHERE CODIGO = 2"));
    EXPECT_TRUE(retrato().startsWith(QStringLiteral("2|ANA,CARLA")));
}

TEST_F(RelatorioUsuario, AQueryRunsWithItsParametersBoundAsValues)
{
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    funcionario(1, 2, "BRUNO", "001001002", 1, "01001", 1);
    funcionario(2, 1, "CARLA", "001001001", 1, "01001", 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2020-03-01' WHERE NOME = 'ANA'"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = '2024-07-15' WHERE NOME IN ('BRUNO', 'CARLA')"));
    const QString sql = QStringLiteral(
        "-- admitted since a date\n"
        "SELECT CODIGO, NOME, ADMISSAO FROM FUNCIONARIOS WHERE EMP = :EMPRESA AND ADMISSAO >= :DESDE"
        " AND NOME <> :NOME ORDER BY NOME;");
    const std::vector<ParametroRelatorio> par{{QStringLiteral("empresa"), QLatin1Char('I'), QStringLiteral("1")},
                                              {QStringLiteral("DESDE"), QLatin1Char('D'), QStringLiteral("01/01/2024")},
                                              {QStringLiteral("NOME"), QLatin1Char('V'),
                                               QStringLiteral("X'; DELETE FROM FUNCIONARIOS; --")}};
    const relat::ResultadoRelatorio res = roda(sql, par);
    const db::QueryResult &r = res.dados;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("BRUNO"));
    EXPECT_EQ(r.rows[0][2].toDate(), QDate(2024, 7, 15));
    EXPECT_FALSE(res.limiteAtingido);
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).rows[0][0].toInt(), 3);
    // quoted ";" and ":" are text, not statements or parameters
    EXPECT_EQ(roda(QStringLiteral("SELECT 'a;b:c' FROM RDB$DATABASE")).dados.rows[0][0].toString(), QStringLiteral("a;b:c"));

    const struct {
        std::vector<ParametroRelatorio> par;
        const char *motivo;
    } erros[] = {
        {{{QStringLiteral("EMPRESA"), QLatin1Char('I'), QStringLiteral("um")},
          {QStringLiteral("DESDE"), QLatin1Char('D'), QStringLiteral("01/01/2024")},
          {QStringLiteral("NOME"), QLatin1Char('V'), QString()}},
         "Parâmetro EMPRESA: informe um número inteiro"},
        {{{QStringLiteral("EMPRESA"), QLatin1Char('I'), QStringLiteral("1")},
          {QStringLiteral("DESDE"), QLatin1Char('D'), QStringLiteral("31/02/2024")},
          {QStringLiteral("NOME"), QLatin1Char('V'), QString()}},
         "Parâmetro DESDE: informe uma data"},
        {{{QStringLiteral("EMPRESA"), QLatin1Char('I'), QStringLiteral("1")},
          {QStringLiteral("DESDE"), QLatin1Char('D'), QStringLiteral("01/01/2024")}},
         "parâmetro :NOME, que não foi declarado"},
    };
    for (const auto &e : erros) {
        SCOPED_TRACE(e.motivo);
        try {
            roda(sql, e.par);
            ADD_FAILURE() << "accepted";
        } catch (const RelatorioRecusado &r) {
            EXPECT_TRUE(r.mensagem().contains(QString::fromUtf8(e.motivo))) << r.mensagem().toStdString();
        }
    }
}

TEST_F(RelatorioUsuario, RowsAndTimeAreBounded)
{
    for (int i = 1; i <= 5; ++i)
        funcionario(1, i, "FULANO", "001001001", 1, "01001", 1);
    const auto r = roda(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS ORDER BY CODIGO"), {}, {3, 30});
    ASSERT_EQ(r.dados.rows.size(), 3u);
    EXPECT_TRUE(r.limiteAtingido);
    EXPECT_EQ(r.dados.rows[2][0].toInt(), 3);
    const auto todas = roda(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS"), {}, {5, 30});
    EXPECT_EQ(todas.dados.rows.size(), 5u);
    EXPECT_FALSE(todas.limiteAtingido);

    // A query that would run for hours is stopped by the server at the time limit.
    const auto inicio = std::chrono::steady_clock::now();
    try {
        roda(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D"), {}, {100, 1});
        ADD_FAILURE() << "accepted";
    } catch (const RelatorioRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tempo máximo de 1 segundos"))) << e.mensagem().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    // and the connection goes on working
    EXPECT_EQ(roda(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).dados.rows[0][0].toInt(), 5);
}

TEST_F(RelatorioUsuario, ResultPrintsAsFixedWidthLines)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, ADMISSAO, SALARIO) VALUES"
                        " (7, 1, 'ANA', '2020-03-02', 1234567.5)"));
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, ADMISSAO, SALARIO) VALUES"
                        " (123456789, 1, 'BRUNO', NULL, 0)"));
    const auto r = roda(QStringLiteral(
        "SELECT CODIGO, CAST(NOME AS VARCHAR(8)) AS NOME_FUNCIONARIO, ADMISSAO, SALARIO,"
        " CAST(NULL AS NUMERIC(18,2)) AS VAZIO, CURRENT_TIMESTAMP AS AGORA, 1 AS ordenar"
        " FROM FUNCIONARIOS ORDER BY CODIGO"));
    const QStringList linhas = relat::linhasRelatorioUsuario(r.dados);
    ASSERT_EQ(linhas.size(), 3);
    // integer 7 (nothing after), text of its size 8 + " ", date 10 + " ", numbers 11 + " ";
    // the timestamp and ORDENAR print nothing
    EXPECT_EQ(linhas[0], QStringLiteral("CODIGO NOME_FUN ADMISSAO       SALARIO       VAZIO "));
    EXPECT_EQ(linhas[1], QStringLiteral("7      ANA      02/03/2020 1.234.567,50             "));
    // an integer longer than its width is kept whole; a null date leaves its blanks
    EXPECT_EQ(linhas[2], QStringLiteral("123456789BRUNO                      0,00             "));
}

} // namespace
