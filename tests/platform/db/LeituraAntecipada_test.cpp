// Reading ahead: the per-employee statement answered from memory gives what the database
// would (rows, their order, the column description), only for the employee being worked on
// and only while no write could have changed it.
#include "platform/currency/Currency.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::db::FormaAntecipada;

namespace {

// Company 1: employee 10 without rows, 11 with one, 12 with several (two on the same code),
// 13 outside the block; company 2 has an employee 11 too, with rows of his own.
class LeituraAntecipadaTest : public ::testing::Test {
protected:
    test::TestDatabase database;
    db::Connection &conn() { return database.connection(); }
    db::LeituraAntecipada &leitura() { return db::leituraAntecipada(conn()); }

    static const QString Itens, Soltos, Soma;

    void SetUp() override
    {
        conn().execute(QStringLiteral("CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, MATFUN INTEGER, "
                                      "EMPRESA INTEGER, COD CHAR(3), VALOR NUMERIC(15,2), NOTA BLOB SUB_TYPE TEXT)"));
        conn().execute(QStringLiteral("CREATE INDEX IDX_ITENS_FUNC ON ITENS (MATFUN, EMPRESA)"));
        conn().execute(QStringLiteral("CREATE PROCEDURE ZERA AS BEGIN UPDATE ITENS SET VALOR = 0; END"));
        const struct {
            int id, matfun, empresa;
            const char *cod, *valor;
        } linhas[] = {{1, 11, 1, "101", "1000.10", }, {2, 12, 1, "530", "12.34"}, {3, 12, 1, "101", "3000.00"},
                      {4, 12, 1, "101", "0.01"},     {5, 13, 1, "101", "777.77"}, {6, 11, 2, "101", "55.55"},
                      {7, 11, 2, "200", "66.66"}};
        for (const auto &l : linhas)
            conn().execute(QStringLiteral("INSERT INTO ITENS (ID, MATFUN, EMPRESA, COD, VALOR, NOTA) VALUES (?, ?, ?, ?, ?, ?)"),
                           {l.id, l.matfun, l.empresa, QString::fromLatin1(l.cod),
                            QVariant::fromValue(*Currency::parse(QString::fromLatin1(l.valor))),
                            QStringLiteral("nota %1").arg(l.id)});
    }
    void TearDown() override { leitura().limpa(); }

    void registraTodas(int empresa)
    {
        leitura().registra({Itens, 0, {empresa},
                            QStringLiteral("SELECT ITENS.*, ITENS.MATFUN AS MATFUN_BLOCO FROM ITENS WHERE MATFUN IN {BLOCO} "
                                           "AND EMPRESA = ? ORDER BY ITENS.MATFUN, ITENS.COD, ITENS.ID"),
                            {QStringLiteral("ITENS")}});
        FormaAntecipada soltos{Soltos, 1, {empresa},
                               QStringLiteral("SELECT COD, VALOR, MATFUN FROM ITENS WHERE EMPRESA = ? AND MATFUN IN {BLOCO} "
                                              "ORDER BY MATFUN, ID"),
                               {QStringLiteral("ITENS")}};
        soltos.semOrdem = true;
        leitura().registra(soltos);
        FormaAntecipada soma{Soma, 0, {empresa},
                             QStringLiteral("SELECT SUM(VALOR) AS TOTAL, MAX(COD) AS MAIOR, MATFUN FROM ITENS "
                                            "WHERE MATFUN IN {BLOCO} AND EMPRESA = ? GROUP BY MATFUN ORDER BY MATFUN"),
                             {}, {QStringLiteral("ITENS")}};
        soma.umaLinhaPorFuncionario = true;
        leitura().registra(soma);
    }

    // Runs the statement; whether it was answered from memory (and then cost no round trip).
    bool daMemoria(const QString &sql, const std::vector<QVariant> &params, db::QueryResult *r = nullptr)
    {
        const long respostas = db::respostasDaMemoria();
        const long viagens = db::viagensAoBanco();
        db::QueryResult resultado = conn().execute(sql, params);
        const bool memoria = db::respostasDaMemoria() > respostas;
        if (memoria)
            EXPECT_EQ(db::viagensAoBanco(), viagens) << sql.toStdString();
        if (r)
            *r = std::move(resultado);
        return memoria;
    }
};

const QString LeituraAntecipadaTest::Itens =
    QStringLiteral("SELECT * FROM ITENS WHERE MATFUN = ? AND EMPRESA = ? ORDER BY COD, ID");
const QString LeituraAntecipadaTest::Soltos = QStringLiteral("SELECT COD, VALOR FROM ITENS WHERE EMPRESA = ? AND MATFUN = ?");
const QString LeituraAntecipadaTest::Soma =
    QStringLiteral("SELECT SUM(VALOR) AS TOTAL, MAX(COD) AS MAIOR FROM ITENS WHERE MATFUN = ? AND EMPRESA = ?");

void esperaIguais(const db::QueryResult &a, const db::QueryResult &b, const std::string &caso)
{
    ASSERT_EQ(a.columns.size(), b.columns.size()) << caso;
    for (size_t i = 0; i < a.columns.size(); ++i) {
        const auto &x = a.columns[i];
        const auto &y = b.columns[i];
        EXPECT_EQ(x.name, y.name) << caso;
        EXPECT_EQ(x.field, y.field) << caso;
        EXPECT_EQ(x.relation, y.relation) << caso;
        EXPECT_EQ(x.type, y.type) << caso;
        EXPECT_EQ(x.scale, y.scale) << caso;
        EXPECT_EQ(x.length, y.length) << caso;
        EXPECT_EQ(x.nullable, y.nullable) << caso;
    }
    ASSERT_EQ(a.rows.size(), b.rows.size()) << caso;
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (size_t c = 0; c < a.rows[r].size(); ++c) {
            EXPECT_EQ(a.rows[r][c].isNull(), b.rows[r][c].isNull()) << caso << " linha " << r << " coluna " << c;
            EXPECT_EQ(a.rows[r][c], b.rows[r][c]) << caso << " linha " << r << " coluna " << c;
        }
}

TEST_F(LeituraAntecipadaTest, AnswersEqualThePlainStatementsForTheEmployeesOfTheBlockAlone)
{
    struct Caso {
        const QString &sql;
        int matfun, empresa;
        bool memoria;  // answered from memory
    };
    const Caso casos[] = {
        {Itens, 10, 1, true},  {Itens, 11, 1, true},  {Itens, 12, 1, true},  {Itens, 13, 1, false},
        {Itens, 11, 2, false}, {Soltos, 10, 1, true}, {Soltos, 11, 1, true}, {Soltos, 12, 1, false},
        {Soltos, 11, 2, false}, {Soma, 10, 1, true},  {Soma, 11, 1, true},   {Soma, 12, 1, true},
        {Soma, 13, 1, false},  {Soma, 11, 2, false},
    };
    const auto params = [](const Caso &c) {
        return &c.sql == &Soltos ? std::vector<QVariant>{c.empresa, c.matfun} : std::vector<QVariant>{c.matfun, c.empresa};
    };
    std::vector<db::QueryResult> esperados;
    for (const Caso &c : casos)
        esperados.push_back(conn().execute(c.sql, params(c)));

    registraTodas(1);
    leitura().antecipa({12, 10, 11});
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        const std::string nome = c.sql.left(30).toStdString() + " func " + std::to_string(c.matfun) + " emp " +
                                 std::to_string(c.empresa);
        leitura().calculando(c.matfun);
        db::QueryResult r;
        EXPECT_EQ(daMemoria(c.sql, params(c), &r), c.memoria) << nome;
        esperaIguais(r, esperados[i], nome);
    }
    // another employee than the one being calculated is not answered, nor anyone when no one is
    leitura().calculando(11);
    EXPECT_FALSE(daMemoria(Itens, {12, 1}));
    leitura().calculando(0);
    EXPECT_FALSE(daMemoria(Itens, {11, 1}));
}

TEST_F(LeituraAntecipadaTest, AWriteDropsTheAnswersItCanMakeStale)
{
    registraTodas(1);
    const long viagens = db::viagensAoBanco();
    leitura().antecipa({10, 11, 12});
    // a block of three forms: start, commit, a prepare and one execute each, and the four
    // text blobs of the block (open, two segment reads, close)
    EXPECT_LE(db::viagensAoBanco() - viagens, 2 + 3 * 2 + 4 * 4);

    leitura().calculando(11);
    ASSERT_TRUE(daMemoria(Itens, {11, 1}));
    conn().execute(QStringLiteral("UPDATE ITENS SET VALOR = 1 WHERE ID = 1"));
    db::QueryResult r;
    EXPECT_FALSE(daMemoria(Itens, {11, 1}, &r));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][r.columnIndex(QStringLiteral("VALOR"))].value<Currency>(), *Currency::parse(QStringLiteral("1")));
    EXPECT_FALSE(daMemoria(Soma, {11, 1}));
    // the others' answers stay, until their calculation ends
    leitura().calculando(12);
    EXPECT_TRUE(daMemoria(Itens, {12, 1}));
    leitura().encerra(12);
    leitura().calculando(12);
    EXPECT_FALSE(daMemoria(Itens, {12, 1}));

    // a write to another table drops nothing; a procedure may write anything
    leitura().calculando(10);
    conn().execute(QStringLiteral("CREATE TABLE OUTRA (ID INTEGER)"));
    conn().execute(QStringLiteral("INSERT INTO OUTRA (ID) VALUES (1)"));
    EXPECT_TRUE(daMemoria(Itens, {10, 1}));
    conn().execute(QStringLiteral("EXECUTE PROCEDURE ZERA"));
    EXPECT_FALSE(daMemoria(Itens, {10, 1}));

    // with no one being calculated, a write drops everybody's answers
    leitura().antecipa({10, 11, 12});
    leitura().calculando(0);
    conn().execute(QStringLiteral("DELETE FROM ITENS WHERE ID = 4"));
    for (int m : {10, 11, 12}) {
        leitura().calculando(m);
        EXPECT_FALSE(daMemoria(Itens, {m, 1})) << m;
    }

    // a write declared harmless for a form leaves its answers
    leitura().limpa();
    FormaAntecipada f{Itens, 0, {1},
                      QStringLiteral("SELECT ITENS.*, ITENS.MATFUN AS MATFUN_BLOCO FROM ITENS WHERE MATFUN IN {BLOCO} "
                                     "AND EMPRESA = ? ORDER BY ITENS.MATFUN, ITENS.COD, ITENS.ID"),
                      {QStringLiteral("ITENS")}};
    const QString semEfeito = QStringLiteral("DELETE FROM ITENS WHERE MATFUN = ? AND COD = 'ZZZ'");
    f.escritasSemEfeito = {semEfeito};
    leitura().registra(f);
    leitura().antecipa({11});
    leitura().calculando(11);
    conn().execute(semEfeito, {11});
    EXPECT_TRUE(daMemoria(Itens, {11, 1}));
}

// A statement ordered by a column that may tie, read after a write of the employee's that
// the block already leaves out: answered only once that write of his was seen, and only for
// an employee without two rows on the same code (the database orders such rows its own way).
TEST_F(LeituraAntecipadaTest, AnAnswerAfterTheEmployeesWriteWithoutTiesInItsOrder)
{
    const QString porCodigo = QStringLiteral("SELECT * FROM ITENS WHERE MATFUN = ? AND EMPRESA = ? ORDER BY COD");
    const QString remove = QStringLiteral("DELETE FROM ITENS WHERE MATFUN = ? AND COD = '530' AND EMPRESA = ?");
    FormaAntecipada f{porCodigo, 0, {1},
                      QStringLiteral("SELECT ITENS.*, ITENS.MATFUN AS MATFUN_BLOCO FROM ITENS WHERE MATFUN IN {BLOCO} "
                                     "AND EMPRESA = ? AND COD <> '530' ORDER BY ITENS.MATFUN, ITENS.COD"),
                      {QStringLiteral("ITENS")}};
    f.ordemSemEmpate = {QStringLiteral("COD")};
    f.depoisDe = db::EscritaDoFuncionario{remove, 0, {1}};
    // employee 12 loses his tie once his "101" rows are told apart by their codes
    conn().execute(QStringLiteral("UPDATE ITENS SET COD = '102' WHERE ID = 4"));
    conn().execute(QStringLiteral("INSERT INTO ITENS (ID, MATFUN, EMPRESA, COD, VALOR) VALUES (8, 11, 1, '530', 9.99)"));
    leitura().registra(f);
    leitura().antecipa({10, 11, 12});

    // before his write: the database answers, with the row the write takes away
    leitura().calculando(11);
    db::QueryResult r;
    EXPECT_FALSE(daMemoria(porCodigo, {11, 1}, &r));
    EXPECT_EQ(r.rows.size(), 2u);
    // the same write of another employee, or of another company, is not his
    conn().execute(remove, {12, 1});
    conn().execute(remove, {11, 2});
    EXPECT_FALSE(daMemoria(porCodigo, {11, 1}));
    conn().execute(remove, {11, 1});
    // after it: what the database gives, and the write dropped nothing
    for (int m : {11, 12, 10}) {
        leitura().calculando(m);
        if (m != 11)
            conn().execute(remove, {m, 1});
        const db::QueryResult doBanco = [&] {
            const long respostas = db::respostasDaMemoria();
            leitura().calculando(0);
            auto x = conn().execute(porCodigo, {m, 1});
            leitura().calculando(m);
            EXPECT_EQ(db::respostasDaMemoria(), respostas);
            return x;
        }();
        const std::string caso = "func " + std::to_string(m);
        EXPECT_TRUE(daMemoria(porCodigo, {m, 1}, &r)) << caso;
        esperaIguais(r, doBanco, caso);
    }
    leitura().calculando(12);
    EXPECT_TRUE(daMemoria(porCodigo, {12, 1}, &r));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][r.columnIndex(QStringLiteral("COD"))].toString(), QStringLiteral("102"));

    // another write of his rows drops his answer; a new block forgets the writes seen
    leitura().calculando(11);
    conn().execute(QStringLiteral("UPDATE ITENS SET VALOR = 2 WHERE ID = 1"));
    EXPECT_FALSE(daMemoria(porCodigo, {11, 1}));
    leitura().antecipa({10, 11, 12});
    leitura().calculando(12);
    EXPECT_FALSE(daMemoria(porCodigo, {12, 1}));

    // a tie on the order's column: that employee goes to the database
    conn().execute(QStringLiteral("UPDATE ITENS SET COD = '101' WHERE ID = 4"));
    leitura().antecipa({10, 11, 12});
    for (int m : {11, 12}) {
        leitura().calculando(m);
        conn().execute(remove, {m, 1});
        EXPECT_EQ(daMemoria(porCodigo, {m, 1}), m == 11) << m;
    }
}

TEST_F(LeituraAntecipadaTest, ABlockStatementThatDoesNotFitHoldsNothing)
{
    // the block's "?"s are the per-employee statement's with the block where the employee's was
    EXPECT_THROW(leitura().registra({Itens, 1, {1},
                                     QStringLiteral("SELECT ITENS.*, MATFUN FROM ITENS WHERE MATFUN IN {BLOCO} AND EMPRESA = ?"),
                                     {QStringLiteral("ITENS")}}),
                 db::DbError);
    EXPECT_THROW(leitura().registra({Itens, 0, {1},
                                     QStringLiteral("SELECT ITENS.*, MATFUN FROM ITENS WHERE MATFUN = ? AND EMPRESA = ?"),
                                     {QStringLiteral("ITENS")}}),
                 db::DbError);
    FormaAntecipada depois{Itens, 0, {1},
                           QStringLiteral("SELECT ITENS.*, MATFUN FROM ITENS WHERE MATFUN IN {BLOCO} AND EMPRESA = ?"),
                           {QStringLiteral("ITENS")}};
    depois.depoisDe = db::EscritaDoFuncionario{QStringLiteral("DELETE FROM ITENS WHERE MATFUN = ? AND EMPRESA = ?"), 0, {}};
    EXPECT_THROW(leitura().registra(depois), db::DbError);
    EXPECT_FALSE(leitura().ativa());

    // a block statement the database refuses holds nothing; the other forms still answer
    const QString codigos = QStringLiteral("SELECT COD FROM ITENS WHERE EMPRESA = ? AND MATFUN = ?");
    leitura().registra({codigos, 1, {1},
                        QStringLiteral("SELECT COD, MATFUN FROM ITENS WHERE EMPRESA = ? AND NAOHA IN {BLOCO}"),
                        {QStringLiteral("ITENS")}});
    registraTodas(1);
    leitura().antecipa({11});
    leitura().calculando(11);
    EXPECT_FALSE(daMemoria(codigos, {1, 11}));
    EXPECT_TRUE(daMemoria(Itens, {11, 1}));
}

} // namespace

// A form whose block statement carries fewer codes: a block that fits is answered (its
// statement with that many markers), a larger one holds none of that form's answers.
TEST_F(LeituraAntecipadaTest, AShorterBlockStatementAnswersOnlyTheBlocksThatFit)
{
    FormaAntecipada curta{Itens, 0, {1},
                          QStringLiteral("SELECT ITENS.*, ITENS.MATFUN AS MATFUN_BLOCO FROM ITENS WHERE MATFUN IN {BLOCO} "
                                         "AND EMPRESA = ? ORDER BY ITENS.MATFUN, ITENS.COD, ITENS.ID"),
                          {QStringLiteral("ITENS")}};
    curta.tamanhoBloco = 2;
    leitura().registra(curta);
    ASSERT_TRUE(leitura().comandosDoBloco().value(0).contains(QStringLiteral("IN (?,?) ")));
    leitura().antecipa({11, 12});
    leitura().calculando(12);
    db::QueryResult r;
    ASSERT_TRUE(daMemoria(Itens, {12, 1}, &r));
    EXPECT_EQ(r.rows.size(), 3u);
    leitura().antecipa({11, 12, 13});
    leitura().calculando(11);
    EXPECT_FALSE(daMemoria(Itens, {11, 1}));
}
