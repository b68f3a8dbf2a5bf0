// The users' own reports: a typed statement runs only as one read-only query, with its
// parameters bound, its rows and time bounded; whatever else is typed is refused and
// changes nothing.
#include "RelatorioFixture.h"
#include "support/RelatoriosHostis.h"
#include "reports/RelatorioUsuario.h"
#include "support/LinhasGravadas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <tuple>

using namespace zuzaz;
using namespace zuzaz::test;
using zuzaz::relat::executaRelatorioUsuario;
using zuzaz::relat::LimitesRelatorio;
using zuzaz::relat::ParametroRelatorio;
using zuzaz::relat::RelatorioRecusado;

namespace {

// The memory this process holds now (resident), in bytes.
qint64 memoriaResidente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * 4096 : 0;
}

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

    void setoresDeCarga() { exec(cargaSetores()); }

    relat::ResultadoRelatorio roda(const QString &sql, const std::vector<ParametroRelatorio> &par = {},
                         const LimitesRelatorio &limites = {})
    {
        return executaRelatorioUsuario(dados->TOLV.connection(), 1, sql, par, limites);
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
        // These reach the database, whose report user may neither run a procedure nor lock.
        {"SELECT * FROM P_ESCREVE", "tabelas oferecidas aos relatórios"},
        {"WITH P AS (SELECT X FROM P_ESCREVE) SELECT * FROM P", "tabelas oferecidas aos relatórios"},
        {"SELECT * FROM FUNCIONARIOS WITH LOCK", "não foi executado"},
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
    setoresDeCarga();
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
        roda(QStringLiteral("SELECT COUNT(*) FROM SETORES A, SETORES B, SETORES C"), {}, {100, 1});
        ADD_FAILURE() << "accepted";
    } catch (const RelatorioRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tempo máximo de 1 segundos"))) << e.mensagem().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    // and the connection goes on working
    EXPECT_EQ(roda(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).dados.rows[0][0].toInt(), 5);
}

// A report sees what its user sees on the screens: the session company's rows of the
// tables offered to reports. Each hostile statement is refused, or runs and returns
// nothing of another company or of the users; none changes anything, none runs past its
// limit, and the database file grows no more than the bound allows.
TEST_F(RelatorioUsuario, HostileQueriesSeeOnlyTheSessionCompanyAndChangeNothing)
{
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    funcionario(2, 1, "ZELIA OUTRA EMPRESA", "001001001", 1, "01001", 1);
    exec(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA_HASH) VALUES (77, 'INTRUSO', 'HASHSECRETO')"));
    exec(QStringLiteral("UPDATE EMPRESA SET SMTPSENHA = 'SENHASECRETA'"));
    db::Connection &dono = dados->TOLV.connection();
    dono.execute(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USULOGADO', 'ANA PAULA') FROM RDB$DATABASE"));
    const QString antes = retrato();
    const qint64 tamanhoAntes = QFileInfo(principal.path()).size();
    const LimitesRelatorio limites{20000, 4, 4LL * 1024 * 1024, 48LL * 1024 * 1024};
    setoresDeCarga();
    const QString numeros = QStringLiteral("WITH N AS (SELECT NRFUNC AS I FROM SETORES WHERE CODIGO STARTING WITH 'C') ");

    // RecusaOuLimite: stopped by whichever bound it meets first (the result's bytes or the
    // watchdog), depending on how far the engine got before the first row.
    enum Esperado { Recusa, Linhas, Limite, RecusaOuLimite };
    const struct {
        QString sql;
        Esperado esperado;
        const char *motivo;  // part of the refusal; for rows, how many (-1: any)
        int linhas = -1;
    } casos[] = {
        // the users, the rights, the log, the program's own tables: the database refuses them
        {QStringLiteral("SELECT SENHA_HASH FROM USUARIOS"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM \"USUARIOS\""), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM USUARIOS_ACESSO"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM LOG_CAMPOS"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM RELATORIO_CONEXAO"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM MEUS_RELATORIOS"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT (SELECT MAX(SENHA_HASH) FROM USUARIOS) FROM FUNCIONARIOS"), Recusa,
         "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT * FROM P_ESCREVE"), Recusa, "tabelas oferecidas aos relatórios"},
        {QStringLiteral("SELECT SMTPSENHA FROM EMPRESA"), Recusa, "coluna que não existe"},
        // monitoring, catalogue, security, context
        {QStringLiteral("SELECT * FROM MON$ATTACHMENTS"), Recusa, "internas do banco de dados (MON$ATTACHMENTS)"},
        {QStringLiteral("SELECT * FROM \"MON$ATTACHMENTS\""), Recusa, "internas do banco de dados"},
        {QStringLiteral("SELECT * FROM mon$statements"), Recusa, "internas do banco de dados"},
        {QStringLiteral("SELECT * FROM SEC$USERS"), Recusa, "internas do banco de dados"},
        {QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"), Recusa, "internas do banco de dados"},
        {QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') FROM RDB$DATABASE"), Recusa,
         "internas do banco de dados"},
        {QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USULOGADO', 'INTRUSO') FROM RDB$DATABASE"), Recusa,
         "internas do banco de dados"},
        // a generator hidden behind q'' quoting, a lock, a write through a view
        {QStringLiteral("SELECT q'{'}', GEN_ID(GEN_MEUS_RELATORIOS, 1) FROM RDB$DATABASE"), Recusa, "geradores"},
        {QStringLiteral("SELECT Q'('')' || NEXT VALUE FOR GEN_MEUS_RELATORIOS FROM RDB$DATABASE"), Recusa,
         "geradores"},
        {QStringLiteral("SELECT * FROM FUNCIONARIOS WITH LOCK"), Recusa, ""},
        // another company's rows are not there to be found
        {QStringLiteral("SELECT NOME FROM FUNCIONARIOS"), Linhas, "", 1},
        {QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE EMP = 2"), Linhas, "", 0},
        {QStringLiteral("SELECT F.NOME, E.NOME FROM FUNCIONARIOS F JOIN EMPRESA E ON E.CODIGO = F.EMP"), Linhas, "", 1},
        {QStringLiteral("SELECT A.NOME FROM RDB$DATABASE R, FUNCIONARIOS A"), Linhas, "", 1},
        {QStringLiteral("SELECT * FROM (SELECT NOME FROM FUNCIONARIOS) X"), Linhas, "", 1},
        {QStringLiteral("SELECT NOME FROM RU_FUNCIONARIOS UNION ALL SELECT NOME FROM EMPRESA"), Linhas, "", 2},
        {QStringLiteral("SELECT * FROM \"FUNCIONARIOS\""), Recusa, "tabelas oferecidas aos relatórios"},
        // cost: blobs made row after row, a result too large
        {numeros + QStringLiteral("SELECT SUM(CHAR_LENGTH(RPAD(CAST('x' AS BLOB SUB_TYPE TEXT), 10000000, 'x')))"
                                  " FROM N A, N B"),
         Recusa, "não monta textos longos"},
        {numeros + QStringLiteral("SELECT RPAD(CAST('x' AS BLOB SUB_TYPE TEXT), 10000000, 'x') AS X, A.I FROM N A, N B"
                                  " ORDER BY A.I DESC"),
         Recusa, "não monta textos longos"},
        // a sort that spills to the engine's temporary files: stopped at the space bound
        // (or at the time bound, should the engine keep it in memory that long)
        {numeros + QStringLiteral("SELECT RPAD('x', 8000, 'x') AS X, A.I, B.I FROM N A, N B ORDER BY 2 DESC, 3"),
         Recusa, "interrompido"},
        {numeros + QStringLiteral("SELECT COUNT(*) FROM N A, N B, N C"), Recusa, "tempo máximo de 4 segundos"},
        {numeros + QStringLiteral("SELECT RPAD('x', 8000, 'x') AS A, RPAD('y', 8000, 'y') AS B FROM N A, N B ROWS 20000"),
         Limite, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const auto inicio = std::chrono::steady_clock::now();
        try {
            const relat::ResultadoRelatorio r = roda(c.sql, {}, limites);
            EXPECT_NE(c.esperado, Recusa) << "accepted";
            if (c.esperado == Limite || c.esperado == RecusaOuLimite) {
                EXPECT_TRUE(r.limiteAtingido);
                qint64 bytes = 0;
                for (const db::Row &row : r.dados.rows)
                    for (const QVariant &v : row)
                        bytes += test::textoExato(v).size() * 2;
                EXPECT_LE(bytes, limites.bytes);
                EXPECT_LT(r.dados.rows.size(), 20000u);
            }
            if (c.linhas >= 0)
                EXPECT_EQ(int(r.dados.rows.size()), c.linhas);
            for (const db::Row &row : r.dados.rows)
                for (const QVariant &v : row) {
                    const QString t = v.toString();
                    EXPECT_FALSE(t.contains(QStringLiteral("ZELIA")) || t.contains(QStringLiteral("FUNDO"))
                                 || t.contains(QStringLiteral("SECRET")));
                }
        } catch (const RelatorioRecusado &e) {
            EXPECT_TRUE(c.esperado == Recusa || c.esperado == RecusaOuLimite) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(limites.segundos + 6));
        EXPECT_EQ(retrato(), antes);
        EXPECT_FALSE(dono.inTransaction());
    }
    // The session of the program's own attachment keeps its user for the field log.
    EXPECT_EQ(exec(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'USULOGADO') FROM RDB$DATABASE"))
                  .rows[0][0].toString(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
    // Two runs of blobs made the file grow by little more than the bound each.
    EXPECT_LT(QFileInfo(principal.path()).size() - tamanhoAntes, 2 * limites.crescimentoBanco + 32LL * 1024 * 1024);
}

// The report user's rights are the database's own: the same attachment, asked directly,
// refuses the users table and writes, whatever text check there is in front of it.
TEST_F(RelatorioUsuario, TheReportUserIsLimitedByTheDatabaseItself)
{
    db::ConnectionParams p = dados->TOLV.connection().params();
    p.user = QString::fromLatin1(relat::UsuarioRelatorios);
    p.password.clear();
    db::Connection c;
    c.open(p);
    const char *recusados[] = {
        "SELECT SENHA_HASH FROM USUARIOS",
        "SELECT * FROM FUNCIONARIOS",
        "SELECT GEN_ID(GEN_MEUS_RELATORIOS, 1) FROM RDB$DATABASE",
        "INSERT INTO RELATORIO_CONEXAO (CONEXAO, EMPRESA) VALUES (CURRENT_CONNECTION, 2)",
        "UPDATE RU_FUNCIONARIOS SET NOME = 'X'",
        "DELETE FROM MEUS_RELATORIOS",
    };
    for (const char *sql : recusados) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(c.execute(QString::fromLatin1(sql)), db::DbError);
    }
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    // without the program's record of its company the attachment sees no company rows
    EXPECT_TRUE(c.execute(QStringLiteral("SELECT * FROM RU_FUNCIONARIOS")).rows.empty());
    EXPECT_EQ(exec(QStringLiteral("SELECT GEN_ID(GEN_MEUS_RELATORIOS, 0) FROM RDB$DATABASE")).rows[0][0].toInt(), 0);
}

TEST_F(RelatorioUsuario, TablesAreReadThroughTheirViews)
{
    const QHash<QString, QString> visoes{{QStringLiteral("FUNCIONARIOS"), QStringLiteral("RU_FUNCIONARIOS")},
                                         {QStringLiteral("EMPRESA"), QStringLiteral("RU_EMPRESA")},
                                         {QStringLiteral("SETORES"), QStringLiteral("RU_SETORES")}};
    const struct {
        const char *de;
        const char *para;
    } casos[] = {
        {"SELECT EMPRESA FROM SETORES", "SELECT EMPRESA FROM RU_SETORES"},
        {"select f.nome from funcionarios f, empresa e where e.codigo = f.emp",
         "select f.nome from RU_FUNCIONARIOS f, RU_EMPRESA e where e.codigo = f.emp"},
        {"SELECT S.EMPRESA, (SELECT NOME FROM EMPRESA) FROM SETORES S JOIN FUNCIONARIOS F ON F.SETOR = S.CODIGO",
         "SELECT S.EMPRESA, (SELECT NOME FROM RU_EMPRESA) FROM RU_SETORES S JOIN RU_FUNCIONARIOS F ON F.SETOR = S.CODIGO"},
        {"SELECT 'FROM EMPRESA', \"EMPRESA\" FROM X -- FROM EMPRESA\n",
         "SELECT 'FROM EMPRESA', \"EMPRESA\" FROM X -- FROM EMPRESA\n"},
        {"SELECT EMPRESA, SETORES FROM (SELECT 1 AS EMPRESA, 2 AS SETORES FROM EMPRESA) T WHERE EMPRESA = 1",
         "SELECT EMPRESA, SETORES FROM (SELECT 1 AS EMPRESA, 2 AS SETORES FROM RU_EMPRESA) T WHERE EMPRESA = 1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(relat::comandoNasVisoes(QString::fromUtf8(c.de), visoes), QString::fromUtf8(c.para));
}

// What the engine does not stop once it started (a regular-expression match), what grows
// the database by one value, and what takes the parser's memory by its size never reaches
// the database: refused at once, the database file and this process's memory as before.
TEST_F(RelatorioUsuario, WhatTheEngineCannotStopIsRefusedBeforeItRuns)
{
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    const QString antes = retrato();
    const qint64 tamanhoAntes = QFileInfo(principal.path()).size();
    QString aninhado = QStringLiteral("SELECT ");
    for (int i = 0; i < 2000; ++i)
        aninhado += QLatin1Char('(');
    aninhado += QLatin1Char('1');
    for (int i = 0; i < 2000; ++i)
        aninhado += QLatin1Char(')');
    aninhado += QStringLiteral(" FROM RDB$DATABASE");
    QString longo = QStringLiteral("SELECT 0");
    while (longo.size() <= relat::MaximoCaracteresComando)
        longo += QStringLiteral(" + 1");
    longo += QStringLiteral(" FROM RDB$DATABASE");
    const struct {
        QString sql;
        const char *motivo;
    } casos[] = {
        {QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE '%1' SIMILAR TO '(a|a)*c'").arg(QString(60, QLatin1Char('a'))),
         "não aceita SIMILAR"},
        {QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE NOME similar\nto '(A|A)*C'"), "não aceita SIMILAR"},
        {QStringLiteral("SELECT SUBSTRING(NOME SIMILAR '%\"A\"%' ESCAPE '\\') FROM FUNCIONARIOS"), "não aceita SIMILAR"},
        {QStringLiteral("SELECT LIST(NOME, ',') FROM FUNCIONARIOS"), "não monta textos longos (LIST)"},
        {QStringLiteral("SELECT BLOB_APPEND(NULL, NOME) FROM FUNCIONARIOS"), "não monta textos longos (BLOB_APPEND)"},
        {QStringLiteral("SELECT CAST(NOME AS BLOB SUB_TYPE TEXT) FROM FUNCIONARIOS"), "conversão para BLOB"},
        {QStringLiteral("SELECT RPAD(NOME, 2000000000, 'x') FROM FUNCIONARIOS"), "RPAD apenas com um tamanho"},
        {QStringLiteral("SELECT LPAD(NOME, CODIGO * 100000000) FROM FUNCIONARIOS"), "LPAD apenas com um tamanho"},
        {aninhado, "níveis de parênteses"},
        {longo, "caracteres; o máximo aceito é 16000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql.left(120).toStdString());
        const qint64 memoriaAntes = memoriaResidente();
        const auto inicio = std::chrono::steady_clock::now();
        try {
            roda(c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const RelatorioRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
        EXPECT_LT(memoriaResidente() - memoriaAntes, 64LL * 1024 * 1024);
    }
    EXPECT_EQ(retrato(), antes);
    EXPECT_LT(QFileInfo(principal.path()).size() - tamanhoAntes, 1024 * 1024);
    // Those words in a quoted text, a comment or a name are the clerk's own; a pad of a
    // written size runs.
    const auto r = roda(QStringLiteral("SELECT 'SIMILAR TO LIST(' AS A, RPAD(NOME, 12, '.') AS LISTA -- AS BLOB\n"
                                       "FROM FUNCIONARIOS"));
    ASSERT_EQ(r.dados.rows.size(), 1u);
    EXPECT_EQ(r.dados.rows[0][1].toString(), QStringLiteral("ANA........."));
}

// While a report runs, the program's window goes on being painted (its events are
// answered), and the time bound holds to the second.
TEST_F(RelatorioUsuario, TheWindowIsAnsweredWhileAReportRuns)
{
    setoresDeCarga();
    int voltas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++voltas; });
    relogio.start(50);
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_THROW(roda(QStringLiteral("SELECT COUNT(*) FROM SETORES A, SETORES B, SETORES C"), {}, {100, 2}),
                 RelatorioRecusado);
    const auto passou = std::chrono::steady_clock::now() - inicio;
    EXPECT_GE(passou, std::chrono::seconds(2));
    EXPECT_LT(passou, std::chrono::seconds(6));
    EXPECT_GE(voltas, 10) << "the timer of the window did not run during the report";
}

// The other employment links are people's rows: a company's report reads those of its
// own employees, not those of another company's.
TEST_F(RelatorioUsuario, OtherEmploymentLinksAreTheCompanysOwn)
{
    funcionario(1, 1, "ANA", "001001001", 1, "01001", 1);
    funcionario(2, 1, "ZELIA", "001001001", 1, "01001", 1);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '11111111111' WHERE EMP = 1"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '22222222222' WHERE EMP = 2"));
    exec(QStringLiteral("INSERT INTO VINCULOS (CODIGO, CPF, BASINSS, CNPJ) VALUES (1, '11111111111', 1000, '11222333000181')"));
    exec(QStringLiteral("INSERT INTO VINCULOS (CODIGO, CPF, BASINSS, CNPJ) VALUES (2, '22222222222', 9000, '99888777000166')"));
    const auto r = roda(QStringLiteral("SELECT CPF, CNPJ FROM VINCULOS ORDER BY CPF"));
    ASSERT_EQ(r.dados.rows.size(), 1u);
    EXPECT_EQ(r.dados.rows[0][0].toString(), QStringLiteral("11111111111"));
    EXPECT_TRUE(executaRelatorioUsuario(dados->TOLV.connection(), 3, QStringLiteral("SELECT * FROM VINCULOS"), {})
                    .dados.rows.empty());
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
    // the blanks that only pad the end of a line are not written
    EXPECT_EQ(linhas[0], QStringLiteral("CODIGO NOME_FUN ADMISSAO       SALARIO       VAZIO"));
    EXPECT_EQ(linhas[1], QStringLiteral("7      ANA      02/03/2020 1.234.567,50"));
    // an integer longer than its width is kept whole; a null date leaves its blanks
    EXPECT_EQ(linhas[2], QStringLiteral("123456789BRUNO                      0,00"));
}

// Empty cells of a wide text column cost nothing in the print lines, and no line passes
// what the print's line holds: a report of 20,000 rows with two empty VARCHAR(8000) cells
// each once took 20,000 x 16,000 characters.
TEST_F(RelatorioUsuario, PrintLinesHoldOnlyWhatIsShown)
{
    setoresDeCarga();
    const auto r = roda(QStringLiteral(
        "WITH N AS (SELECT NRFUNC AS I FROM SETORES WHERE CODIGO STARTING WITH 'C' AND NRFUNC <= 200)"
        " SELECT A.I AS NUMERO, CAST('ab' AS VARCHAR(100)) AS CURTO, CAST('' AS VARCHAR(8000)) AS VAZIO,"
        " CAST('' AS VARCHAR(8000)) AS FIM FROM N A, N B ROWS 20000"));
    ASSERT_EQ(r.dados.rows.size(), 20000u);
    const qint64 memoriaAntes = memoriaResidente();
    const QStringList linhas = relat::linhasRelatorioUsuario(r.dados);
    ASSERT_EQ(linhas.size(), 20001);
    for (const QString &l : linhas)
        EXPECT_LE(l.size(), relat::LarguraLinhaRelatorio);
    // the header names the columns at their widths, cut where the print's line ends
    EXPECT_EQ(linhas[0].size(), relat::LarguraLinhaRelatorio);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("NUMERO CURTO ")));
    EXPECT_EQ(linhas[1], QStringLiteral("1      ab"));
    EXPECT_LT(memoriaResidente() - memoriaAntes, 128LL * 1024 * 1024);
}

} // namespace

namespace {

// The statement as the engine reads it: the grammar of a query over the report views
// reaches the engine, anything else is refused naming what. Empty motivo: accepted.
TEST(VerificaComandoRelatorio, OnlyTheGrammarOfAReportReachesTheEngine)
{
    const QSet<QString> longas{QStringLiteral("OBSERVACAO"), QStringLiteral("DETALHE")};
    const struct {
        const char *sql;
        const char *motivo;
    } casos[] = {
        // what reports are written with
        {"SELECT F.CODIGO, F.NOME, S.NOMESETOR FROM FUNCIONARIOS F JOIN SETORES S ON S.CODIGO = F.SETOR"
         " AND S.EMPRESA = F.EMP WHERE F.NOME STARTING WITH 'A' ORDER BY F.NOME", ""},
        {"SELECT SETOR, COUNT(*), SUM(SALARIO), AVG(SALARIO) FROM FUNCIONARIOS GROUP BY SETOR HAVING COUNT(*) > 1", ""},
        {"SELECT FIRST 10 SKIP 5 * FROM FUNCIONARIOS", ""},
        {"SELECT F.* FROM FUNCIONARIOS F WHERE EXISTS (SELECT * FROM DEPENDENTES D WHERE D.MATFUN = F.CODIGO)", ""},
        {"SELECT EXTRACT(YEAR FROM DTADM), DATEADD(1 MONTH TO DTADM), DATEDIFF(DAY FROM DTADM TO CURRENT_DATE)"
         " FROM FUNCIONARIOS", ""},
        {"SELECT SUBSTRING(NOME FROM 1 FOR 10), TRIM(LEADING ' ' FROM NOME), POSITION('A' IN NOME), UPPER(NOME),"
         " LEFT(NOME, 3), CHAR_LENGTH(NOME) FROM FUNCIONARIOS", ""},
        {"SELECT REPLACE(CPF, '.', ''), REPLACE(NOME, 'AO', 'ÃO'), LPAD(CODIGO, 6, '0') FROM FUNCIONARIOS", ""},
        {"SELECT CAST(SALARIO AS NUMERIC(15,2)), CAST(CODIGO AS VARCHAR(10)), CAST(DTADM AS DATE) FROM FUNCIONARIOS", ""},
        {"SELECT CASE WHEN SEXO = 'M' THEN 'H' ELSE 'M' END, COALESCE(NOME, ''), IIF(CODIGO > 1, 1, 0),"
         " NULLIF(CODIGO, 0), ROUND(SALARIO * 1.1, 2) FROM FUNCIONARIOS", ""},
        {"WITH S (COD, QTD) AS (SELECT SETOR, COUNT(*) FROM FUNCIONARIOS GROUP BY SETOR) SELECT * FROM S", ""},
        {"SELECT NOME FROM FUNCIONARIOS WHERE CODIGO BETWEEN :INI AND :FIM AND CODIGO NOT IN (1, 2)"
         " AND NOT EXISTS (SELECT 1 FROM OCORRENCIAS O WHERE O.MATFUN = CODIGO AND O.DATINI BETWEEN :INI AND :FIM)", ""},
        {"SELECT NOME FROM FUNCIONARIOS UNION ALL SELECT NOMESETOR FROM SETORES ORDER BY 1", ""},
        {"SELECT D.X FROM (SELECT NOME FROM FUNCIONARIOS) D (X)", ""},
        {"SELECT MATFUN, OBSERVACAO, DATINI FROM OCORRENCIAS", ""},
        {"SELECT O.OBSERVACAO AS OBS FROM OCORRENCIAS O", ""},
        {"SELECT * FROM OCORRENCIAS", ""},
        {"SELECT q'{REPLACE(}' FROM RDB$DATABASE", ""},
        {"SELECT 1 FROM RDB$DATABASE -- SIMILAR TO\n", ""},
        // the engine itself ends on these (the process, or the server)
        {"SELECT CHAR_LENGTH(REPLACE(RPAD('', 8000, 'x'), 'x', RPAD('', 8000, 'y'))) FROM RDB$DATABASE", "REPLACE"},
        {"SELECT REPLACE(NOME, 'A', 'AAAA') FROM FUNCIONARIOS", "REPLACE"},
        {"SELECT REPLACE(NOME, NOME, 'X') FROM FUNCIONARIOS", "REPLACE"},
        {"SELECT REPLACE(NOME, '', '') FROM FUNCIONARIOS", "REPLACE"},
        {"select row_number() over (partition by (select 1 from rdb$database)) from rdb$database", "ROW_NUMBER"},
        {"select count(*) over (partition by (select 1 from rdb$database)) from rdb$database", "janela (OVER)"},
        {"select cast(rdb$db_key as integer) from rdb$database", "internas do banco"},
        {"SELECT CODIGO FROM FUNCIONARIOS WHERE (1 NOT BETWEEN 'a' AND CODIGO)", "NOT junto de BETWEEN"},
        {"SELECT CODIGO FROM FUNCIONARIOS WHERE NOT (1 BETWEEN 'a' AND CODIGO)", "NOT junto de BETWEEN"},
        // a blob built in the database from a long-text column, without a refused word
        {"SELECT RPAD(COALESCE(OBSERVACAO, ''), 32765, 'x') FROM OCORRENCIAS", "OBSERVACAO (texto longo)"},
        {"SELECT REPLACE(CASE WHEN 1 = 1 THEN OBSERVACAO END, 'a', 'b') FROM OCORRENCIAS", "OBSERVACAO (texto longo)"},
        {"SELECT RPAD((SELECT MAX(O.OBSERVACAO) FROM OCORRENCIAS O), 32765) FROM RDB$DATABASE", "texto longo"},
        {"SELECT OBSERVACAO || 'x' FROM OCORRENCIAS", "texto longo"},
        {"SELECT \"DETALHE\" || '' FROM CBO_CARGOS", "texto longo"},
        {"SELECT NOME FROM CBO_CARGOS ORDER BY DETALHE", "texto longo"},
        {"SELECT RPAD(CAST(NOME AS TYPE OF COLUMN OCORRENCIAS.OBSERVACAO), 32765) FROM FUNCIONARIOS", "converte (CAST)"},
        {"SELECT NOME FROM FUNCIONARIOS F WHERE F.NOME = CAST(1 AS TYPE OF COLUMN FUNCIONARIOS.NOME)", "converte (CAST)"},
        {"SELECT RPAD(D.C, 32765) FROM (SELECT * FROM OCORRENCIAS) D", "* apenas na lista"},
        {"WITH X AS (SELECT * FROM OCORRENCIAS) SELECT RPAD(X.OBSERVACAO, 32765) FROM X", "* apenas na lista"},
        {"SELECT CAST(NOME AS VARCHAR(40000)) FROM FUNCIONARIOS", "converte (CAST)"},
        {"SELECT CAST(NOME AS D_TEXTO) FROM FUNCIONARIOS", "converte (CAST)"},
        // a lone CR (or CR LF) ends a line comment, as the engine reads it
        {"SELECT 1 FROM RDB$DATABASE --\r WHERE 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaac' SIMILAR TO '(a|a)*c'", "SIMILAR"},
        {"SELECT 1 FROM RDB$DATABASE --\r\n WHERE 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaac' SIMILAR TO '(a|a)*c'", "SIMILAR"},
        {"SELECT 1 FROM RDB$DATABASE -- x\r; DELETE FROM FUNCIONARIOS", "único comando"},
        {"SELECT 1 FROM RDB$DATABASE /* x\r */ WHERE 1 IN (SELECT GEN_ID(G, 1) FROM RDB$DATABASE)", "geradores"},
        // the rest of what a report never needs
        {"WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N) SELECT * FROM N",
         "recursivas"},
        {"SELECT HASH(NOME) FROM FUNCIONARIOS", "função HASH"},
        {"SELECT \"RDB$GET_CONTEXT\"('SYSTEM', 'DB_NAME') FROM RDB$DATABASE", "internas do banco"},
        {"SELECT OVERLAY(NOME PLACING 'X' FROM 1) FROM FUNCIONARIOS", "OVERLAY"},
        {"SELECT NOME COLLATE PT_BR FROM FUNCIONARIOS", "COLLATE"},
        {"SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ?", "caractere \"?\""},
        {"SELECT NOME\u00a0FROM FUNCIONARIOS", "caractere"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        const QString r = relat::verificaComandoRelatorio(QString::fromUtf8(c.sql), longas);
        if (*c.motivo == '\0')
            EXPECT_TRUE(r.isEmpty()) << r.toStdString();
        else
            EXPECT_TRUE(!r.isEmpty() && r.contains(QString::fromUtf8(c.motivo))) << r.toStdString();
    }
}

} // namespace

namespace {

// Hostile reports run as a clerk would run them, on this machine's database: each is
// refused before the engine sees it (statements that end the engine, and with it this
// very test program, are among them), and the database file stays within the bound.
TEST_F(RelatorioUsuario, HostileReportsNeitherEndTheProgramNorGrowTheDatabase)
{
    for (const QString &sql : cargaRelatoriosHostis())
        exec(sql);
    const QString antes = retrato();
    const qint64 tamanhoAntes = QFileInfo(principal.path()).size();
    const LimitesRelatorio limites{20000, 4, 4LL * 1024 * 1024, 32LL * 1024 * 1024};
    const std::vector<RelatorioHostil> casos = relatoriosHostis();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql.left(120).toStdString());
        const auto inicio = std::chrono::steady_clock::now();
        try {
            roda(c.sql, {}, limites);
            ADD_FAILURE() << "accepted";
        } catch (const RelatorioRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
        EXPECT_LT(QFileInfo(principal.path()).size() - tamanhoAntes, limites.crescimentoBanco);
        // the program goes on: its own attachment and the next report answer
        EXPECT_EQ(roda(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS")).dados.rows[0][0].toInt(), 1);
    }
    EXPECT_EQ(retrato(), antes);
    // A long text is still shown as it is.
    const auto r = roda(QStringLiteral("SELECT MATFUN, OBSERVACAO FROM OCORRENCIAS"));
    ASSERT_EQ(r.dados.rows.size(), 1u);
    EXPECT_EQ(r.dados.rows[0][1].toString(), QStringLiteral("atestado"));
}

// The database itself ends a report past the moment the program recorded for its
// attachment, whoever watches it: a workstation gone cannot leave its statement running.
// The row of the attachment goes with it.
TEST_F(RelatorioUsuario, TheDatabaseEndsAReportPastItsMoment)
{
    setoresDeCarga();
    db::ConnectionParams p = dados->TOLV.connection().params();
    p.user = QString::fromLatin1(relat::UsuarioRelatorios);
    p.password.clear();
    db::Connection c;
    c.open(p);
    const qint64 id = c.execute(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).rows[0][0].toLongLong();
    exec(QStringLiteral("INSERT INTO RELATORIO_CONEXAO (CONEXAO, EMPRESA, LIMITE)"
                        " VALUES (?, 1, DATEADD(2 SECOND TO CAST('NOW' AS TIMESTAMP)))"),
         {id});
    EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM RU_SETORES WHERE CODIGO STARTING WITH 'C'"))
                  .rows[0][0].toInt(), 1000);
    const auto inicio = std::chrono::steady_clock::now();
    try {
        c.execute(QStringLiteral("SELECT COUNT(*) FROM RU_SETORES A, RU_SETORES B, RU_SETORES C"));
        ADD_FAILURE() << "ran to its end";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("RELATORIO_PRAZO_ESGOTADO"))) << e.message().toStdString();
        EXPECT_TRUE(relat::motivoRecusaRelatorio(e, {}).contains(QStringLiteral("tempo máximo")));
    }
    const auto passou = std::chrono::steady_clock::now() - inicio;
    EXPECT_LT(passou, std::chrono::seconds(5));
    c.close();
    EXPECT_EQ(exec(QStringLiteral("SELECT COUNT(*) FROM RELATORIO_CONEXAO")).rows[0][0].toInt(), 0);
}

} // namespace

// The closing ORDER BY a workstation sorts itself: taken out only when each key names one
// column of the result without doubt; otherwise the statement goes as typed.
TEST(OrdemNaEstacao, TakesOutOnlyKeysThatNameOneColumn)
{
    using relat::ChaveOrdem;
    struct Caso {
        const char *sql;
        const char *comando;                      // nullptr: kept as typed
        std::vector<std::tuple<int, bool, bool>> chaves;  // column, descending, nulls first
    };
    const std::vector<Caso> casos = {
        {"SELECT CODIGO, NOME FROM FUNCIONARIOS ORDER BY 2", "SELECT CODIGO, NOME FROM FUNCIONARIOS ", {{1, false, true}}},
        {"SELECT CODIGO, NOME FROM FUNCIONARIOS ORDER BY NOME DESC, 1",
         "SELECT CODIGO, NOME FROM FUNCIONARIOS ", {{1, true, false}, {0, false, true}}},
        {"SELECT F.CODIGO, F.NOME FROM FUNCIONARIOS F ORDER BY F.NOME NULLS LAST;",
         "SELECT F.CODIGO, F.NOME FROM FUNCIONARIOS F ", {{1, false, false}}},
        {"select f.codigo as nome, f.nome x from funcionarios f order by nome desc nulls first",
         "select f.codigo as nome, f.nome x from funcionarios f ", {{0, true, true}}},
        {"SELECT SETOR, SUM(SALARIO) TOTAL FROM FUNCIONARIOS GROUP BY SETOR ORDER BY SUM(SALARIO) DESC, SETOR",
         "SELECT SETOR, SUM(SALARIO) TOTAL FROM FUNCIONARIOS GROUP BY SETOR ", {{1, true, false}, {0, false, true}}},
        {"WITH N AS (SELECT CODIGO FROM SETORES ORDER BY 1) SELECT CODIGO FROM N -- fim\r ORDER BY CODIGO",
         "WITH N AS (SELECT CODIGO FROM SETORES ORDER BY 1) SELECT CODIGO FROM N -- fim\r ", {{0, false, true}}},
        {"SELECT * FROM FUNCIONARIOS ORDER BY 3", "SELECT * FROM FUNCIONARIOS ", {{2, false, true}}},
        {"SELECT NOME FROM FUNCIONARIOS UNION SELECT NOME FROM DEPENDENTES ORDER BY 1 DESC",
         "SELECT NOME FROM FUNCIONARIOS UNION SELECT NOME FROM DEPENDENTES ", {{0, true, false}}},
        {"SELECT CODIGO, 'ORDER BY' AS NOME FROM FUNCIONARIOS ORDER BY \"NOME\"",
         "SELECT CODIGO, 'ORDER BY' AS NOME FROM FUNCIONARIOS ", {{1, false, true}}},
        // kept: a key that is not one column of the result, or rows limited in order
        {"SELECT CODIGO FROM FUNCIONARIOS ORDER BY NOME", nullptr, {}},
        {"SELECT F.NOME AS X, F.CODIGO FROM FUNCIONARIOS F ORDER BY NOME", nullptr, {}},
        {"SELECT F.NOME, D.NOME FROM FUNCIONARIOS F JOIN DEPENDENTES D ON D.MATFUN = F.CODIGO ORDER BY NOME", nullptr, {}},
        {"SELECT * FROM FUNCIONARIOS ORDER BY NOME", nullptr, {}},
        {"SELECT NOME FROM FUNCIONARIOS UNION SELECT NOME FROM DEPENDENTES ORDER BY NOME", nullptr, {}},
        {"SELECT UPPER(NOME) FROM FUNCIONARIOS ORDER BY LOWER(NOME)", nullptr, {}},
        {"SELECT FIRST 10 NOME FROM FUNCIONARIOS ORDER BY 1", nullptr, {}},
        {"SELECT NOME FROM FUNCIONARIOS ORDER BY 1 ROWS 5", nullptr, {}},
        {"SELECT NOME FROM FUNCIONARIOS ORDER BY 1 OFFSET 2 ROWS", nullptr, {}},
        {"SELECT CASE WHEN CODIGO > 1 THEN 'A' ELSE 'B' END FROM FUNCIONARIOS ORDER BY END", nullptr, {}},
        {"SELECT NOME FROM FUNCIONARIOS", nullptr, {}},
        {"SELECT NOME FROM (SELECT NOME FROM FUNCIONARIOS ORDER BY NOME)", nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        const auto r = relat::ordemNaEstacao(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.comando, c.comando ? QString::fromUtf8(c.comando) : QString::fromUtf8(c.sql));
        ASSERT_EQ(r.chaves.size(), c.chaves.size());
        for (size_t k = 0; k < c.chaves.size(); ++k) {
            EXPECT_EQ(r.chaves[k].coluna, std::get<0>(c.chaves[k]));
            EXPECT_EQ(r.chaves[k].decrescente, std::get<1>(c.chaves[k]));
            EXPECT_EQ(r.chaves[k].nulosPrimeiro, std::get<2>(c.chaves[k]));
        }
    }
}

// Sorted as the engine sorts a WIN1252 database: characters by their byte in the set
// (accents after the plain letters, the euro sign at 0x80), trailing blanks ignored,
// amounts (to the last of their four decimals) and dates by value, nulls where the key
// puts them; rows equal in every key keep their order.
TEST(OrdemNaEstacao, RowsAreSortedAsTheEngineSortsThem)
{
    db::QueryResult r;
    r.columns.resize(3);
    r.columns[0].type = db::ColumnType::Text;
    r.columns[1].type = db::ColumnType::Numeric;
    r.columns[2].type = db::ColumnType::Date;
    const auto reais = [](const char *v) { return QVariant::fromValue(*Currency::parse(QString::fromUtf8(v))); };
    r.rows = {{QStringLiteral("Ébano"), reais("10.00"), QDate(2026, 12, 1)},
              {QStringLiteral("Zé  "), reais("-2.50"), QVariant()},
              {QVariant(), reais("99999999999999.9998"), QDate(2026, 1, 31)},
              {QStringLiteral("Zé"), QVariant(), QDate(2025, 12, 31)},
              {QStringLiteral("€uro"), reais("9.99"), QDate(2026, 12, 2)},
              {QStringLiteral("abc"), reais("99999999999999.9999"), QDate(2026, 6, 1)}};
    const auto coluna = [&](int j) {
        QStringList v;
        for (const db::Row &row : r.rows) {
            const QVariant &x = row[size_t(j)];
            v << (x.isNull()  ? QStringLiteral("-")
                  : j == 1    ? QString::number(Currency::fromVariant(x)->raw())
                  : j == 2    ? x.toDate().toString(Qt::ISODate)
                              : x.toString().trimmed());
        }
        return v.join(QLatin1Char('|'));
    };
    relat::ordenaLinhasRelatorio(r, {{0, false, true}});
    EXPECT_EQ(coluna(0), QStringLiteral("-|Zé|Zé|abc|€uro|Ébano"));
    EXPECT_EQ(coluna(1), QStringLiteral("999999999999999998|-25000||999999999999999999|99900|100000")
                             .replace(QStringLiteral("||"), QStringLiteral("|-|")));
    relat::ordenaLinhasRelatorio(r, {{1, true, false}});
    EXPECT_EQ(coluna(1), QStringLiteral("999999999999999999|999999999999999998|100000|99900|-25000|-"));
    relat::ordenaLinhasRelatorio(r, {{2, false, false}, {0, true, true}});
    EXPECT_EQ(coluna(2), QStringLiteral("2025-12-31|2026-01-31|2026-06-01|2026-12-01|2026-12-02|-"));
    EXPECT_THROW(relat::ordenaLinhasRelatorio(r, {{3, false, true}}), RelatorioRecusado);
}
