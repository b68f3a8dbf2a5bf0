// A client database made by an older version is brought to the schema of this one at
// login: the scripts it lacks, each recorded, under a lock that keeps two workstations
// from upgrading together; a crash half-way resumes; a newer database is refused.
#include "platform/currency/Currency.h"
#include "platform/db/AtualizaEsquema.h"
#include "platform/db/CopiaBanco.h"
#include "platform/db/Schema.h"
#include "support/ProcessoFilho.h"
#include "support/ServidorTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace zuzaz;
namespace schema = zuzaz::db::schema;

namespace {

const char *const BancoFilho = "ZUZAZ_TESTE_ATUALIZA_FILHO";
const char *const MorteFilho = "ZUZAZ_TESTE_ATUALIZA_MORTE";
const char *const EsperaFilho = "ZUZAZ_TESTE_ATUALIZA_ESPERA";

// The scripts of the main database an older version had: everything before 1100.
QStringList scriptsAntigos()
{
    QStringList nomes;
    for (const QString &f : schema::scriptFiles(schema::MainDatabase)) {
        const QString nome = QFileInfo(f).fileName();
        if (nome < QLatin1String("1100"))
            nomes << nome;
    }
    return nomes;
}

// The demo client's rows that the older schema could hold.
QStringList demoAntigo()
{
    QStringList nomes;
    for (const QString &f : schema::scriptFiles(QStringLiteral("demo"))) {
        const QString nome = QFileInfo(f).fileName();
        if (nome < QLatin1String("0800"))
            nomes << nome;
    }
    return nomes;
}

// A database as the older version left it: its scripts applied, nothing recorded.
void criaBancoAntigo(const QString &arquivo, bool comDemo)
{
    db::ConnectionParams p;
    p.database = arquivo;
    db::Connection::createDatabase(p);
    db::Connection c;
    c.open(p);
    schema::applyScripts(c, schema::MainDatabase, scriptsAntigos());
    if (comDemo)
        schema::applyScripts(c, QStringLiteral("demo"), demoAntigo());
    c.close();
}

using test::linhas;

// The schema as the catalogue tells it: tables and columns with their types, indexes,
// constraints, triggers, procedures and generators. Names the engine makes up
// (RDB$...) are left out; what they stand for is kept.
QStringList esquema(db::Connection &c)
{
    QStringList s;
    s << linhas(c, QStringLiteral(
                       "SELECT 'COL', TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                       "COALESCE(f.RDB$FIELD_SUB_TYPE, 0), f.RDB$FIELD_LENGTH, COALESCE(f.RDB$FIELD_PRECISION, 0), "
                       "f.RDB$FIELD_SCALE, COALESCE(f.RDB$CHARACTER_LENGTH, 0), COALESCE(f.RDB$CHARACTER_SET_ID, 0), "
                       "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
                       "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), "
                       "f.RDB$COMPUTED_SOURCE, "
                       "CASE WHEN rf.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN '' ELSE TRIM(rf.RDB$FIELD_SOURCE) END "
                       "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                       "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"));
    s << linhas(c, QStringLiteral(
                       "SELECT 'IDX', TRIM(i.RDB$RELATION_NAME), "
                       "CASE WHEN i.RDB$INDEX_NAME STARTING WITH 'RDB$' THEN '' ELSE TRIM(i.RDB$INDEX_NAME) END, "
                       "COALESCE(i.RDB$UNIQUE_FLAG, 0), COALESCE(i.RDB$INDEX_TYPE, 0), "
                       "COALESCE(i.RDB$INDEX_INACTIVE, 0), i.RDB$EXPRESSION_SOURCE, "
                       "(SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM "
                       "(SELECT s2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS s2 WHERE s2.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                       "ORDER BY s2.RDB$FIELD_POSITION) s) "
                       "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0"));
    s << linhas(c, QStringLiteral(
                       "SELECT 'CON', TRIM(rc.RDB$RELATION_NAME), TRIM(rc.RDB$CONSTRAINT_TYPE), "
                       "CASE WHEN rc.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_' THEN '' "
                       "ELSE TRIM(rc.RDB$CONSTRAINT_NAME) END, "
                       "(SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM RDB$INDEX_SEGMENTS s "
                       "WHERE s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME) "
                       "FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                       "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND rc.RDB$CONSTRAINT_TYPE <> 'NOT NULL'"));
    s << linhas(c, QStringLiteral(
                       "SELECT 'TRG', TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                       "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), "
                       "RDB$TRIGGER_SOURCE "
                       "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s << linhas(c, QStringLiteral(
                       "SELECT 'PRC', TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE "
                       "FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s << linhas(c, QStringLiteral("SELECT 'PRM', TRIM(RDB$PROCEDURE_NAME), TRIM(RDB$PARAMETER_NAME), "
                                  "RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER FROM RDB$PROCEDURE_PARAMETERS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s << linhas(c, QStringLiteral("SELECT 'GEN', TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s.sort();
    return s;
}

// Every row of every table but the upgrade's own record.
QStringList dados(db::Connection &c)
{
    QStringList s;
    const QStringList tabelas = linhas(c, QStringLiteral(
                                              "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                              "AND RDB$RELATION_NAME NOT STARTING WITH 'ATUALIZACAO_BANCO'"));
    for (const QString &t : tabelas) {
        // Columns by name, so a column added at the end reads like one declared in place.
        QStringList colunas = linhas(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                       "WHERE RDB$RELATION_NAME = '%1'").arg(t));
        colunas.sort();
        for (const QString &linha : linhas(c, QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QLatin1Char(',')), t)))
            s << t + QLatin1Char(':') + linha;
    }
    s.sort();
    return s;
}

void comparaListas(const QStringList &esperado, const QStringList &obtido, const char *oQue)
{
    QStringList faltam, sobram;
    QSet<QString> a(esperado.cbegin(), esperado.cend()), b(obtido.cbegin(), obtido.cend());
    for (const QString &x : esperado)
        if (!b.contains(x))
            faltam << x;
    for (const QString &x : obtido)
        if (!a.contains(x))
            sobram << x;
    EXPECT_TRUE(faltam.isEmpty() && sobram.isEmpty())
        << oQue << ": " << faltam.size() << " missing, " << sobram.size() << " extra\nmissing:\n"
        << faltam.mid(0, 15).join(QLatin1Char('\n')).left(6000).toStdString() << "\nextra:\n"
        << sobram.mid(0, 15).join(QLatin1Char('\n')).left(6000).toStdString();
    EXPECT_EQ(esperado.size(), obtido.size()) << oQue;
}

int contagem(db::Connection &c, const QString &sql)
{
    return c.execute(sql).rows.at(0).at(0).toInt();
}

// --- what a child process runs ----------------------------------------------------------

TEST(ChildProcess, UpgradesAndDiesOrWaits)
{
    const QString banco = qEnvironmentVariable(BancoFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by the upgrade tests only";
    const int morte = qEnvironmentVariableIntValue(MorteFilho);
    const int espera = qEnvironmentVariableIntValue(EsperaFilho);
    db::ConnectionParams p;
    p.database = banco;
    if (schema::isRemote(banco))
        p = test::ServidorTeste::params(banco.mid(banco.indexOf(QLatin1Char(':'), 2) + 1));
    db::Connection c;
    c.open(p);
    int n = 0;
    schema::defineAposComandoAtualizacao([&](const QString &, int) {
        if (++n == morte)
            std::raise(SIGKILL);
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
    });
    schema::OpcoesAtualizacao o;
    bool avisou = false;
    o.progresso = [&](int, int, const QString &) {
        if (!avisou)
            printf("TRAVADO\n");
        fflush(stdout);
        avisou = true;
    };
    const int aplicados = schema::atualiza(c, schema::MainDatabase, o);
    printf("APLICADOS %d\n", aplicados);
    fflush(stdout);
    schema::defineAposComandoAtualizacao(nullptr);
}

std::unique_ptr<QProcess> filho(const QString &banco, int morte, int espera = 0)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(BancoFilho), banco);
    env.insert(QString::fromLatin1(MorteFilho), QString::number(morte));
    env.insert(QString::fromLatin1(EsperaFilho), QString::number(espera));
    test::isolaTravasFirebird(env);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ChildProcess.UpgradesAndDiesOrWaits")});
    p->waitForStarted();
    return p;
}

// --- the guards of each kind of statement ------------------------------------------------

class Guardas : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.database = dir.filePath(QStringLiteral("g.fdb"));
        db::Connection::createDatabase(p);
        c.open(p);
    }
    void roda(const QString &sql, int vezes = 2)
    {
        for (int i = 0; i < vezes; ++i)
            schema::executaGuardado(c, sql);
    }
    QTemporaryDir dir;
    db::ConnectionParams p;
    db::Connection c;
};

TEST_F(Guardas, EveryKindOfStatementRunsTwiceToTheSameResult)
{
    roda(QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL, B VARCHAR(5), CONSTRAINT PK_T PRIMARY KEY (A))"));
    roda(QStringLiteral("CREATE GENERATOR GEN_T"));
    roda(QStringLiteral("CREATE INDEX IDX_T_B ON T (B)"));
    roda(QStringLiteral("CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                        "IF (NEW.A IS NULL) THEN NEW.A = GEN_ID(GEN_T, 1); END"));
    roda(QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'um')"));
    roda(QStringLiteral("INSERT INTO T VALUES (2, NULL)"));
    roda(QStringLiteral("ALTER TABLE T ADD C INTEGER"));
    roda(QStringLiteral("ALTER TABLE T DROP C"));
    roda(QStringLiteral("CREATE TABLE SEMCHAVE (X INTEGER, Y VARCHAR(3))"));
    roda(QStringLiteral("INSERT INTO SEMCHAVE (X, Y) VALUES (1, 'a')"));
    roda(QStringLiteral("INSERT INTO SEMCHAVE (X, Y) VALUES (1, NULL)"));
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM T")), 2);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM SEMCHAVE")), 2);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T'")), 2);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_T_B'")), 1);
}

TEST_F(Guardas, ATableDeclaredWithMoreGetsWhatItLacksAndRowsThereGetTheDefaults)
{
    roda(QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL, B VARCHAR(5), CONSTRAINT PK_T PRIMARY KEY (A))"), 1);
    c.execute(QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'abc')"));
    // The newer version's definition: a wider text, two new columns, a new constraint.
    roda(QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL, B VARCHAR(40), SIT CHAR(1) DEFAULT 'A', "
                        "VALOR NUMERIC(18,4) DEFAULT 0 NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A), "
                        "CONSTRAINT UNQ_T_B UNIQUE (B))"));
    const auto r = c.execute(QStringLiteral("SELECT B, SIT, VALOR FROM T"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("abc"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("A"));
    EXPECT_FALSE(r.rows[0][2].isNull());
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT RDB$CHARACTER_LENGTH FROM RDB$FIELDS f JOIN RDB$RELATION_FIELDS rf "
                                         "ON rf.RDB$FIELD_SOURCE = f.RDB$FIELD_NAME WHERE rf.RDB$RELATION_NAME = 'T' "
                                         "AND rf.RDB$FIELD_NAME = 'B'")),
              40);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ_T_B'")), 1);
    // A row added now by a new version gets what a fresh database gives it.
    roda(QStringLiteral("ALTER TABLE T ADD OBS VARCHAR(10) DEFAULT 'nenhuma'"));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT OBS FROM T")).rows[0][0].toString(), QStringLiteral("nenhuma"));
}

// --- recording, refusal of a newer database, a failing script ---------------------------

class ScriptsDeTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(raiz.filePath(QStringLiteral("teste")));
        schema::defineRaizScripts(raiz.path());
        p.database = raiz.filePath(QStringLiteral("t.fdb"));
        db::Connection::createDatabase(p);
        c.open(p);
    }
    void TearDown() override
    {
        c.close();
        schema::defineRaizScripts(QString());
    }
    void escreve(const QString &nome, const QString &texto) { escreveEm(QStringLiteral("teste"), nome, texto); }
    void escreveEm(const QString &pasta, const QString &nome, const QString &texto)
    {
        QDir().mkpath(raiz.filePath(pasta));
        QFile f(raiz.filePath(pasta + QLatin1Char('/') + nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    QStringList registrados()
    {
        QStringList s;
        for (const auto &l : c.execute(QStringLiteral("SELECT TRIM(SCRIPT) FROM ATUALIZACAO_BANCO ORDER BY 1")).rows)
            s << l[0].toString();
        return s;
    }
    QTemporaryDir raiz;
    db::ConnectionParams p;
    db::Connection c;
};

TEST_F(ScriptsDeTeste, AFailingScriptIsNamedStaysUnrecordedAndRunsWhenMended)
{
    escreve(QStringLiteral("0001_a.sql"), QStringLiteral("CREATE TABLE A (X INTEGER);\nINSERT INTO A (X) VALUES (1);\n"));
    escreve(QStringLiteral("0002_b.sql"), QStringLiteral("CREATE TABLE B (X INTEGER);\nINSERT INTO NAOEXISTE (X) VALUES (1);\n"));
    escreve(QStringLiteral("0003_c.sql"), QStringLiteral("CREATE TABLE C (X INTEGER);\n"));
    QStringList vistos;
    schema::OpcoesAtualizacao o;
    o.progresso = [&](int atual, int total, const QString &nome) {
        vistos << schema::TextoAtualizando(atual, total) + QLatin1Char(' ') + nome;
    };
    try {
        schema::atualiza(c, QStringLiteral("teste"), o);
        FAIL() << "the failing script was not reported";
    } catch (const schema::FalhaAtualizacao &e) {
        EXPECT_EQ(e.script(), QStringLiteral("0002_b.sql"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("0002_b.sql")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAOEXISTE"))) << e.message().toStdString();
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Atualizando o banco de dados do cliente (1 de 3)… 0001_a.sql"),
                                   QStringLiteral("Atualizando o banco de dados do cliente (2 de 3)… 0002_b.sql")}));
    EXPECT_EQ(registrados(), QStringList{QStringLiteral("0001_a.sql")});

    // Mended, the next login applies what is left, and the table the failed half made is not made twice.
    escreve(QStringLiteral("0002_b.sql"), QStringLiteral("CREATE TABLE B (X INTEGER);\nINSERT INTO B (X) VALUES (2);\n"));
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste")), 2);
    EXPECT_EQ(registrados(), (QStringList{QStringLiteral("0001_a.sql"), QStringLiteral("0002_b.sql"),
                                          QStringLiteral("0003_c.sql")}));
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM A")), 1);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM B")), 1);
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste")), 0);

    // A script whose text changed since it was recorded runs again.
    escreve(QStringLiteral("0001_a.sql"), QStringLiteral("CREATE TABLE A (X INTEGER, Y INTEGER DEFAULT 5);\n"
                                                         "INSERT INTO A (X) VALUES (1);\n"));
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste")), 1);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT Y FROM A")), 5);
}

// A database that records a script this program does not have is refused untouched: one
// after its last script was made by a newer version; one before it, by another release
// (not called newer).
TEST_F(ScriptsDeTeste, ADatabaseOfANewerOrAnotherReleaseIsRefusedUntouched)
{
    escreve(QStringLiteral("0002_b.sql"), QStringLiteral("CREATE TABLE B (X INTEGER);\n"));
    schema::garanteTabelaAtualizacao(c);
    const struct {
        const char *registrado;
        const char *diz;
        const char *naoDiz;
    } casos[] = {{"0003_futuro.sql", "versão mais nova", "não traz"}, {"0001_retirado.sql", "não traz", "mais nova"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.registrado);
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO"));
        c.execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO (SCRIPT, HASH) VALUES (?, 'x')"),
                  {QString::fromLatin1(caso.registrado)});
        try {
            schema::atualiza(c, QStringLiteral("teste"));
            ADD_FAILURE() << "the database was opened";
        } catch (const schema::BancoMaisNovo &e) {
            EXPECT_EQ(e.script(), QString::fromLatin1(caso.registrado));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.diz))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QString::fromUtf8(caso.naoDiz))) << e.message().toStdString();
        }
        EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'")), 0);
    }

    // A database whose scripts the program lacks altogether is not a newer database.
    QDir(raiz.filePath(QStringLiteral("teste"))).removeRecursively();
    try {
        schema::atualiza(c, QStringLiteral("teste"));
        FAIL() << "nothing was reported";
    } catch (const schema::BancoMaisNovo &e) {
        ADD_FAILURE() << "reported as a newer database: " << e.message().toStdString();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não estão neste programa"))) << e.message().toStdString();
    }
}

// Complement folders (the demo's rows): recorded under their folder, so two folders hold
// files of the same name; applied after the database's own scripts, each whole or not at
// all; those before where they start running are only recorded. A database upgraded without
// them neither runs them nor takes their records for a newer version's.
TEST_F(ScriptsDeTeste, AComplementsScriptsAreRecordedByFolderAndEachRunsWholeOrNotAtAll)
{
    escreve(QStringLiteral("0001_a.sql"), QStringLiteral("CREATE TABLE A (X INTEGER);\n"));
    escreveEm(QStringLiteral("extra"), QStringLiteral("0001_a.sql"), QStringLiteral("INSERT INTO A (X) VALUES (10);\n"));
    escreveEm(QStringLiteral("extra"), QStringLiteral("0005_b.sql"),
              QStringLiteral("INSERT INTO A (X) SELECT 50 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM A WHERE X = 50);\n"));
    escreveEm(QStringLiteral("extra_b"), QStringLiteral("0005_b.sql"),
              QStringLiteral("INSERT INTO A (X) VALUES (51);\nINSERT INTO NAOEXISTE (X) VALUES (1);\n"));
    QStringList vistos;
    schema::OpcoesAtualizacao o;
    o.complementos = {QStringLiteral("extra"), QStringLiteral("extra_b")};
    o.complementosDesde = QStringLiteral("0005");
    o.progresso = [&](int atual, int total, const QString &nome) {
        vistos << schema::TextoAtualizando(atual, total) + QLatin1Char(' ') + nome;
    };
    const auto valores = [this]() {
        QStringList v;
        for (const auto &l : c.execute(QStringLiteral("SELECT X FROM A ORDER BY X")).rows)
            v << l[0].toString();
        return v;
    };
    try {
        schema::atualiza(c, QStringLiteral("teste"), o);
        FAIL() << "the failing script was not reported";
    } catch (const schema::FalhaAtualizacao &e) {
        EXPECT_EQ(e.script(), QStringLiteral("extra_b/0005_b.sql"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAOEXISTE"))) << e.message().toStdString();
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Atualizando o banco de dados do cliente (1 de 3)… 0001_a.sql"),
                                   QStringLiteral("Atualizando o banco de dados do cliente (2 de 3)… extra/0005_b.sql"),
                                   QStringLiteral("Atualizando o banco de dados do cliente (3 de 3)… extra_b/0005_b.sql")}));
    EXPECT_EQ(registrados(), (QStringList{QStringLiteral("0001_a.sql"), QStringLiteral("extra/0001_a.sql"),
                                          QStringLiteral("extra/0005_b.sql")}));
    EXPECT_EQ(valores(), QStringList{QStringLiteral("50")});  // 10 never ran, 51 went with its failed script

    // Mended, the next login runs it alone; then nothing is left.
    escreveEm(QStringLiteral("extra_b"), QStringLiteral("0005_b.sql"), QStringLiteral("INSERT INTO A (X) VALUES (51);\n"));
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste"), o), 1);
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("50"), QStringLiteral("51")}));
    EXPECT_EQ(registrados().size(), 4);
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste"), o), 0);
    EXPECT_TRUE(schema::temComplemento(c, {QStringLiteral("extra_b")}));
    EXPECT_FALSE(schema::temComplemento(c, {QStringLiteral("extra_c")}));

    // A changed text before where they start running is recorded again, never run.
    escreveEm(QStringLiteral("extra"), QStringLiteral("0001_a.sql"), QStringLiteral("INSERT INTO A (X) VALUES (11);\n"));
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste"), o), 0);
    EXPECT_TRUE(schema::complementosPendentes(c, o.complementos).isEmpty());
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("50"), QStringLiteral("51")}));

    // Without the complements their scripts are not this database's own: nothing to do.
    escreveEm(QStringLiteral("extra"), QStringLiteral("0006_c.sql"), QStringLiteral("INSERT INTO A (X) VALUES (60);\n"));
    EXPECT_EQ(schema::atualiza(c, QStringLiteral("teste")), 0);
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("50"), QStringLiteral("51")}));
}

// The scripts are the program's own: a folder named by the environment or beside the
// installation is never read.
TEST(ScriptsDoPrograma, TheScriptsComeFromTheProgramNeverFromAFolder)
{
    QTemporaryDir pasta;
    QDir().mkpath(pasta.filePath(QStringLiteral("main")));
    QFile f(pasta.filePath(QStringLiteral("main/9999_nivel.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UPDATE USUARIOS SET NIVEL = 9;\n");
    f.close();
    const QByteArray anterior = qgetenv("ZUZAZ_DB_DIR");
    qputenv("ZUZAZ_DB_DIR", pasta.path().toUtf8());
    const QStringList arquivos = schema::scriptFiles(schema::MainDatabase);
    qputenv("ZUZAZ_DB_DIR", anterior);
    EXPECT_EQ(schema::scriptsRoot(), QStringLiteral(":/db"));
    ASSERT_GT(arquivos.size(), 200);
    for (const QString &arquivo : arquivos)
        EXPECT_TRUE(arquivo.startsWith(QStringLiteral(":/db/main/"))) << arquivo.toStdString();
    EXPECT_TRUE(arquivos.contains(QStringLiteral(":/db/main/0010_controle_versao.sql")));
    EXPECT_FALSE(arquivos.contains(QStringLiteral(":/db/main/9999_nivel.sql")));
    // Every folder of db/ ships, the demo's and the other databases' too.
    for (const char *banco : {"out", "log", "demo", "demo_folha", "demo_out", "cep", "cliente", "espelho", "web", "origem"})
        EXPECT_FALSE(schema::scriptFiles(QString::fromLatin1(banco)).isEmpty()) << banco;
}

// --- the real scripts: an older client database comes out as a new one -----------------

TEST(AtualizacaoDoCliente, AnOlderDatabaseWithTheDemoRowsEndsAsAFreshOne)
{
    QTemporaryDir dir;
    const QString antigo = dir.filePath(QStringLiteral("antigo.fdb"));
    criaBancoAntigo(antigo, true);
    db::ConnectionParams p;
    p.database = antigo;
    db::Connection c;
    c.open(p);
    const int aplicados = schema::atualiza(c, schema::MainDatabase);
    EXPECT_EQ(aplicados, schema::scriptFiles(schema::MainDatabase).size());
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);

    test::TestDatabase novo;
    schema::applyScripts(novo.connection(), QStringLiteral("demo"), demoAntigo());
    // The old database's agreement cause gets its rights through the upgrade; a fresh
    // database gets them for the causes it has when that script runs. So do its company
    // and resignation causes the deduction of the notice not worked.
    novo.connection().execute(QStringLiteral("EXECUTE PROCEDURE RESCISOES_DIREITOS_ACORDO"));
    novo.connection().execute(QStringLiteral("EXECUTE PROCEDURE RESCISOES_AVISO_NAO_CUMPRIDO"));
    // So do its companies' catalogues: the items of the 13th's January revision and of the
    // rest day lost with absences.
    novo.connection().execute(QStringLiteral("EXECUTE PROCEDURE TABREMDESC_DIFERENCA_DECIMO"));
    novo.connection().execute(QStringLiteral("EXECUTE PROCEDURE TABREMDESC_REPOUSO_FALTAS"));
    const QStringList esperado = esquema(novo.connection());
    const QStringList linhasEsperadas = dados(novo.connection());
    ASSERT_GT(esperado.size(), 3000);
    ASSERT_GT(linhasEsperadas.size(), 500);
    comparaListas(esperado, esquema(c), "schema");
    comparaListas(linhasEsperadas, dados(c), "rows");
}

// A client's own changes to the delivered reference rows, made on a database of the
// version before the record of scripts: a holiday and a minute deleted, another of each
// changed. The first upgrade keeps them as he left them, while a reference row a newer
// script brings to a table he never had rows in (the notice days) arrives.
void mudancasDoCliente(db::Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM FERIADOS_PADRAO WHERE CODIGO = 9"));
    c.execute(QStringLiteral("UPDATE FERIADOS_PADRAO SET DESCRICAO = 'Ano Novo' WHERE CODIGO = 1"));
    c.execute(QStringLiteral("DELETE FROM TAB_MINUTOS WHERE MINUTO = 59"));
    c.execute(QStringLiteral("UPDATE TAB_MINUTOS SET FATOR = 0.5001 WHERE MINUTO = 30"));
}

void confereMudancasDoCliente(db::Connection &c)
{
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM FERIADOS_PADRAO WHERE CODIGO = 9")), 0);
    EXPECT_EQ(linhas(c, QStringLiteral("SELECT DESCRICAO FROM FERIADOS_PADRAO WHERE CODIGO = 1")),
              QStringList{QStringLiteral("Ano Novo")});
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM TAB_MINUTOS WHERE MINUTO = 59")), 0);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM TAB_MINUTOS WHERE MINUTO = 30 AND FATOR = 0.5001")), 1);
}

TEST(AtualizacaoDoCliente, TheFirstUpgradeKeepsTheClientsDeletedAndChangedReferenceRows)
{
    QTemporaryDir dir;
    const QString antigo = dir.filePath(QStringLiteral("antigo.fdb"));
    criaBancoAntigo(antigo, true);
    db::ConnectionParams p;
    p.database = antigo;
    db::Connection c;
    c.open(p);
    mudancasDoCliente(c);
    ASSERT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM AVISO_DIAS")), 0);

    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), schema::scriptFiles(schema::MainDatabase).size());
    confereMudancasDoCliente(c);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM AVISO_DIAS")), 21);
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO_INICIO")), 0);
    test::TestDatabase novo;
    comparaListas(esquema(novo.connection()), esquema(c), "schema");

    // Later upgrades are ordinary ones: a script of a later release adds its rows.
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
    confereMudancasDoCliente(c);
}

// The database of the previous version, its scripts recorded: at login it takes this
// version's new scripts (an index, a trigger and procedures redefined) and ends as a fresh one.
TEST(AtualizacaoDoCliente, ThePreviousVersionsDatabaseTakesTheNewScriptsAtLogin)
{
    const QString primeiroNovo = QStringLiteral("2100");
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("anterior.fdb"));
    db::Connection::createDatabase(p);
    db::Connection c;
    c.open(p);
    QStringList anteriores;
    int novos = 0;
    const auto scripts = schema::scriptsDoBanco(schema::MainDatabase);
    for (const auto &script : scripts) {
        if (script.nome < primeiroNovo)
            anteriores << script.nome;
        else
            ++novos;
    }
    schema::applyScripts(c, schema::MainDatabase, anteriores);
    schema::garanteTabelaAtualizacao(c);
    for (const auto &script : scripts)
        if (script.nome < primeiroNovo)
            schema::registraScript(c, script);

    ASSERT_GE(novos, 2);
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), novos);
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
    test::TestDatabase novo;
    comparaListas(esquema(novo.connection()), esquema(c), "schema");
}

// The database of the release before this one: the header has neither the waiting-taxes mark
// nor the links' sums, and the connect check counts every record as a script of the database.
// The login's upgrade runs the three newer scripts, once, and the database ends as a new one.
TEST(AtualizacaoDoCliente, TheLastReleasesDatabaseTakesTheMarkAndTheConnectCheckAtLogin)
{
    test::TestDatabase anterior;
    db::Connection &c = anterior.connection();
    test::TestDatabase novo;
    const QStringList esperado = esquema(novo.connection());
    // The report view of the header as the older release made it (before these columns), so
    // that the columns can go; its script runs again with the others.
    c.execute(QStringLiteral("CREATE OR ALTER VIEW RU_FOLMES AS SELECT MATFUN, EMPRESA, MESANO FROM FOLMES"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2198_'"));
    c.execute(QStringLiteral("ALTER TABLE FOLMES DROP IMPOSTOS_PENDENTES"));
    c.execute(QStringLiteral("ALTER TABLE FOLMES DROP BASES_VINCULOS"));
    QString gatilho;
    for (const QString &f : schema::scriptFiles(schema::MainDatabase))
        if (QFileInfo(f).fileName().startsWith(QLatin1String("2110_"))) {
            QFile arquivo(f);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            for (const QString &comando : schema::splitStatements(QString::fromUtf8(arquivo.readAll())))
                if (comando.trimmed().startsWith(QLatin1String("CREATE TRIGGER")))
                    gatilho = comando.trimmed().mid(int(qstrlen("CREATE ")));
        }
    ASSERT_FALSE(gatilho.isEmpty());
    c.execute(QStringLiteral("CREATE OR ALTER ") + gatilho);
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2185_' "
                             "OR SCRIPT STARTING WITH '2186_' OR SCRIPT STARTING WITH '2187_'"));
    ASSERT_NE(esquema(c), esperado);

    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 4);
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
    comparaListas(esperado, esquema(c), "schema");
}

// A client of the release before this one: the headers and terminations kept the employer's
// base (BASEMP) equal to the INSS base, maternity pay included, and the month's header had no
// calculation mark. At login the two newer scripts run once: only the rows with maternity pay
// whose BASEMP is still the INSS base get the employer's base (INSS base less maternity pay,
// never below 0), every other figure of theirs and every other row as it was; the older
// headers keep an empty mark (the release judges them as before); the database ends as a new one.
TEST(AtualizacaoDoCliente, TheLastReleasesRowsTakeTheEmployerBaseWithoutMaternityPayAndTheHeadersTheMark)
{
    test::TestDatabase anterior;
    db::Connection &c = anterior.connection();
    test::TestDatabase novo;
    const QStringList esperado = esquema(novo.connection());
    for (const char *gatilho : {"FOLMES_BASEMP", "FOLGERAL_BASEMP", "RESCISOES_BASEMP"})
        c.execute(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(gatilho)));
    // The report view of the header as the older release made it (before these columns), so
    // that the columns can go; its script runs again with the others.
    c.execute(QStringLiteral("CREATE OR ALTER VIEW RU_FOLMES AS SELECT MATFUN, EMPRESA, MESANO FROM FOLMES"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2198_'"));
    c.execute(QStringLiteral("ALTER TABLE FOLMES DROP CALCULADO"));
    c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2193_' "
                             "OR SCRIPT STARTING WITH '2194_'"));
    ASSERT_NE(esquema(c), esperado);

    struct Linha {
        const char *caso;
        int matFun;
        const char *basInss, *basEmp, *salMat;
        const char *basEmpDepois;
    } casos[] = {
        {"part of the month on maternity leave", 1, "3000.0000", "3000.0000", "1000.0000", "2000.0000"},
        {"the whole month on maternity leave", 2, "1500.0000", "1500.0000", "1500.0000", "0.0000"},
        {"no maternity pay", 3, "2000.0000", "2000.0000", "0.0000", "2000.0000"},
        {"a figure another program wrote stays", 4, "2500.0000", "2400.0000", "500.0000", "2400.0000"},
        {"maternity pay above the INSS base", 5, "800.0000", "800.0000", "900.0000", "0.0000"},
    };
    for (const Linha &l : casos) {
        const std::vector<QVariant> v{l.matFun, QString::fromLatin1(l.basInss), QString::fromLatin1(l.basEmp),
                                      QString::fromLatin1(l.salMat)};
        c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, BASINSS, BASEMP, SALMAT, BRUTO) "
                                 "VALUES (?, 1, '122026', ?, ?, ?, 4321)"), v);
        c.execute(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS, BASEMP, SALMAT, BRUTO) "
                                 "VALUES (?, 1, '112026', ?, ?, ?, 4321)"), v);
        c.execute(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO, BASINSS, BASEMP, SALMAT, "
                                 "BRUTO) VALUES (?, 1, 1, '112026', ?, ?, ?, 4321)"), v);
    }

    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 3);
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
    comparaListas(esperado, esquema(c), "schema");
    const auto valor = [](const QVariant &v) { return zuzaz::Currency::fromVariant(v).value_or(zuzaz::Currency()).toPlainText(2); };
    for (const Linha &l : casos) {
        SCOPED_TRACE(l.caso);
        for (const char *sql : {"SELECT BASINSS, BASEMP, SALMAT, BRUTO FROM FOLMES WHERE MATFUN = ? AND EMPRESA = 1",
                                "SELECT BASINSS, BASEMP, SALMAT, BRUTO FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1",
                                "SELECT BASINSS, BASEMP, SALMAT, BRUTO FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = 1"}) {
            SCOPED_TRACE(sql);
            const auto r = c.execute(QString::fromLatin1(sql), {l.matFun});
            ASSERT_EQ(r.rows.size(), 1u);
            const auto dinheiro = [](const char *t) { return zuzaz::Currency::parse(QString::fromLatin1(t))->toPlainText(2); };
            EXPECT_EQ(valor(r.rows[0][0]), dinheiro(l.basInss));
            EXPECT_EQ(valor(r.rows[0][1]), dinheiro(l.basEmpDepois));
            EXPECT_EQ(valor(r.rows[0][2]), dinheiro(l.salMat));
            EXPECT_EQ(valor(r.rows[0][3]), dinheiro("4321"));
        }
    }
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE CALCULADO IS NOT NULL")), 0);
}

// The demo made by the previous version (complete, nothing recorded) opens in this one:
// every script runs again over what it made and changes nothing.
TEST(AtualizacaoDoCliente, EveryScriptRunsAgainOnACompleteDatabaseChangingNothing)
{
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    schema::applyScripts(c, QStringLiteral("demo"), demoAntigo());
    const QStringList antesEsquema = esquema(c);
    const QStringList antesDados = dados(c);
    // As a version before the record left it: no record, no check at connect.
    c.execute(QStringLiteral("DROP TRIGGER ATUALIZACAO_BANCO_CONEXAO"));
    c.execute(QStringLiteral("DROP TABLE ATUALIZACAO_BANCO"));
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), schema::scriptFiles(schema::MainDatabase).size());
    comparaListas(antesEsquema, esquema(c), "schema");
    comparaListas(antesDados, dados(c), "rows");
}

TEST(AtualizacaoDoCliente, KilledMidWayTheNextLoginEndsWhereAWholeRunDoes)
{
    QTemporaryDir dir;
    test::TestDatabase novo;
    const QStringList esperado = esquema(novo.connection());
    int comandos = 0;
    for (const QString &f : schema::scriptFiles(schema::MainDatabase)) {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        comandos += int(schema::splitStatements(QString::fromUtf8(arquivo.readAll())).size());
    }
    // Killed in the first script, in the middle, and after the last statement of the
    // last script, before its record.
    for (int morte : {3, comandos / 2, comandos}) {
        SCOPED_TRACE(morte);
        const QString antigo = dir.filePath(QStringLiteral("antigo%1.fdb").arg(morte));
        criaBancoAntigo(antigo, false);
        {
            db::ConnectionParams params;
            params.database = antigo;
            db::Connection c;
            c.open(params);
            mudancasDoCliente(c);
        }
        auto p = filho(antigo, morte);
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit) << p->readAllStandardOutput().toStdString();

        db::ConnectionParams params;
        params.database = antigo;
        db::Connection c;
        c.open(params);
        EXPECT_GT(schema::atualiza(c, schema::MainDatabase), 0);
        EXPECT_EQ(schema::atualiza(c, schema::MainDatabase), 0);
        comparaListas(esperado, esquema(c), "schema");
        confereMudancasDoCliente(c);
    }
}

TEST(AtualizacaoDoCliente, TwoWorkstationsAtOnceOneUpgradesTheOtherWaits)
{
    ZUZAZ_EXIGE_SERVIDOR();
    test::BancoNoServidor banco;
    {
        db::Connection c;
        c.open(banco.params());
        // As the previous version left it: nothing recorded.
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO"));
    }
    // The other workstation starts first and works slowly.
    auto outra = filho(banco.caminho(), 0, 5);
    QString saida;
    while (!saida.contains(QLatin1String("TRAVADO")) && outra->state() != QProcess::NotRunning) {
        outra->waitForReadyRead(200);
        saida += QString::fromUtf8(outra->readAllStandardOutput());
    }
    ASSERT_TRUE(saida.contains(QLatin1String("TRAVADO"))) << saida.toStdString();

    db::Connection c;
    c.open(banco.params());
    int esperas = 0;
    schema::OpcoesAtualizacao o;
    o.aguardando = [&]() { ++esperas; };
    o.progresso = [&](int, int, const QString &) { ADD_FAILURE() << "both workstations upgraded"; };
    EXPECT_EQ(schema::atualiza(c, schema::MainDatabase, o), 0);
    EXPECT_GT(esperas, 0);
    ASSERT_TRUE(outra->waitForFinished(300000));
    saida += QString::fromUtf8(outra->readAllStandardOutput());
    EXPECT_EQ(outra->exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("APLICADOS %1").arg(schema::scriptFiles(schema::MainDatabase).size())))
        << saida.toStdString();
    EXPECT_EQ(contagem(c, QStringLiteral("SELECT COUNT(*) FROM ATUALIZACAO_BANCO")),
              schema::scriptFiles(schema::MainDatabase).size());
}

// --- a program older than the database -----------------------------------------------------

bool entra(const db::ConnectionParams &p, QString *motivo = nullptr)
{
    try {
        db::Connection c;
        c.open(p);
        c.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return true;
    } catch (const db::DbError &e) {
        if (motivo)
            *motivo = e.message();
        return false;
    }
}

// The database itself stops at connect a program older than it: one that declares an
// earlier last script, or one of the versions before the record (a workstation on a
// server sends its program's path). This program, other tools and a database that
// records nothing are let in.
TEST(ProgramaAntigo, AProgramOlderThanTheDatabaseIsStoppedAtConnect)
{
    test::TestDatabase banco;
    const db::ConnectionParams p = banco.params();
    EXPECT_TRUE(entra(p));
    EXPECT_TRUE(schema::processoDeclarado().startsWith(QStringLiteral("Zuzaz esquema ")));
    struct Caso {
        const char *processo;
        bool entra;
    };
    const Caso casos[] = {
        {"Zuzaz esquema 0010_controle_versao.sql", false},  // an older release
        {"C:\\Velmo\\ZUZAZ\\zuzaz.exe", false},          // a version before the record, on a server
        {"/opt/velmo/zuzaz", false},
        {"/usr/bin/isql-fb", true},                         // maintenance
        {"Zuzaz esquema 9999_depois.sql", true},            // a newer program
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.processo);
        schema::defineProcessoDeclarado(QString::fromUtf8(caso.processo));
        QString motivo;
        EXPECT_EQ(entra(p, &motivo), caso.entra) << motivo.toStdString();
        if (!caso.entra)
            EXPECT_TRUE(motivo.contains(QStringLiteral("versão mais nova do Zuzaz"))) << motivo.toStdString();
    }
    schema::defineProcessoDeclarado(QString());

    // The demo's rows recorded under their folders sort after every script: they do not
    // make this program an older one.
    banco.connection().execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO (SCRIPT, HASH) VALUES "
                                              "('demo_out/0100_cnae_natureza.sql', 'x')"));
    EXPECT_TRUE(entra(p));

    // The database records a script of a newer release: this program is the older one.
    banco.connection().execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO (SCRIPT, HASH) VALUES ('9990_futuro.sql', 'x')"));
    EXPECT_FALSE(entra(p));
    // A database that records nothing stops nobody.
    banco.connection().execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO"));
    schema::defineProcessoDeclarado(QStringLiteral("/opt/velmo/zuzaz"));
    EXPECT_TRUE(entra(p));
    schema::defineProcessoDeclarado(QString());
}

// --- the copy made before an upgrade ------------------------------------------------------

QStringList copiasNaPasta(const QString &pasta, const QString &filtro)
{
    return QDir(pasta).entryList({filtro}, QDir::Files | QDir::Hidden, QDir::Name);
}

bool soDoDono(const QString &arquivo)
{
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    return (QFileInfo(arquivo).permissions() & outros) == QFileDevice::Permissions();
}

const char *const CopiaFilho = "ZUZAZ_TESTE_COPIA_FILHO";

// The child makes the copy and is killed while the backup service writes it.
TEST(ChildProcess, CopiesAndDies)
{
    const QString banco = qEnvironmentVariable(CopiaFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by the copy tests only";
    db::ConnectionParams p;
    p.database = banco;
    db::Connection c;
    c.open(p);
    int linhasLidas = 0;
    db::defineAoAvancarCopia([&]() {
        if (++linhasLidas == 40)
            std::raise(SIGKILL);
    });
    db::copiaAntesDeAtualizar(c, QStringLiteral("1.0.0"), QDateTime(QDate(2026, 12, 13), QTime(14, 5)));
}

TEST(CopiaDeSeguranca, EachCopyKeepsTheEarlierOnesWholeAndOwnerOnly)
{
    test::TestDatabase banco;
    const QDateTime quando(QDate(2026, 12, 13), QTime(14, 5, 7));
    // The same second twice (a login again right after a fall): both copies kept.
    const QString primeira = db::copiaAntesDeAtualizar(banco.connection(), QStringLiteral("1.0.0"), quando);
    EXPECT_EQ(primeira, banco.folder() + QStringLiteral("/test_20261213-140507_v1.0.0.fbk"));
    const QDateTime horaPrimeira = QFileInfo(primeira).lastModified();
    banco.connection().execute(QStringLiteral("UPDATE FERIADOS_PADRAO SET DESCRICAO = 'meio atualizado'"));
    const QString segunda = db::copiaAntesDeAtualizar(banco.connection(), QStringLiteral("1.0.0"), quando);
    EXPECT_NE(segunda, primeira);
    EXPECT_EQ(QFileInfo(primeira).lastModified(), horaPrimeira);
    EXPECT_EQ(copiasNaPasta(banco.folder(), QStringLiteral("*.fbk")).size(), 2);
    EXPECT_TRUE(copiasNaPasta(banco.folder(), QStringLiteral("*.parcial")).isEmpty());
    for (const QString &copia : {primeira, segunda}) {
        EXPECT_GT(QFileInfo(copia).size(), 100000) << copia.toStdString();
        EXPECT_TRUE(soDoDono(copia)) << copia.toStdString();
    }
    EXPECT_EQ(db::arquivoCopiaAtualizacao(QStringLiteral("C:\\Velmo\\DEMO\\"), QStringLiteral("DAVRIN.FDB"),
                                          QStringLiteral("2.1"), QDateTime(QDate(2027, 1, 2), QTime(8, 0, 3))),
              QStringLiteral("C:\\Velmo\\DEMO\\DAVRIN_20270102-080003_v2.1.fbk"));
}

// Killed while the service writes: no file under a copy's name; the next copy removes
// what was left and is whole.
TEST(CopiaDeSeguranca, AKillDuringTheCopyLeavesNoFileUnderACopysName)
{
    test::TestDatabase banco;  // not attached here: the child opens it
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(CopiaFilho), banco.path());
    auto p = test::iniciaFilho(QStringLiteral("ChildProcess.CopiesAndDies"), extra);
    ASSERT_TRUE(p->waitForFinished(120000));
    ASSERT_EQ(p->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(copiasNaPasta(banco.folder(), QStringLiteral("*.fbk")).isEmpty());
    ASSERT_EQ(copiasNaPasta(banco.folder(), QStringLiteral("*.fbk.parcial")).size(), 1);

    const QString copia = db::copiaAntesDeAtualizar(banco.connection(), QStringLiteral("1.0.0"), QDateTime::currentDateTime());
    EXPECT_EQ(copiasNaPasta(banco.folder(), QStringLiteral("*.fbk")), QStringList{QFileInfo(copia).fileName()});
    EXPECT_TRUE(copiasNaPasta(banco.folder(), QStringLiteral("*.parcial")).isEmpty());
    EXPECT_GT(QFileInfo(copia).size(), 100000);
}

// On a server the copy goes into the folder where the database is, as the server tells
// it, whether the workstation named the file or an alias; never into the server's
// working folder.
TEST(CopiaDeSeguranca, OnAServerTheCopyIsBesideTheDatabaseByPathAndByAlias)
{
    ZUZAZ_EXIGE_SERVIDOR();
    test::BancoNoServidor banco;
    const QString nome = QFileInfo(banco.arquivo()).completeBaseName();
    const QString pasta = QFileInfo(banco.arquivo()).absolutePath();

    db::Connection porCaminho;
    porCaminho.open(banco.params());
    const QDateTime quando(QDate(2026, 12, 13), QTime(14, 5, 7));
    const QString copia = db::copiaAntesDeAtualizar(porCaminho, QStringLiteral("1.0.0"), quando);
    EXPECT_EQ(copia, pasta + QStringLiteral("/%1_20261213-140507_v1.0.0.fbk").arg(nome));
    EXPECT_GT(QFileInfo(copia).size(), 100000);
    EXPECT_TRUE(soDoDono(copia));
    porCaminho.close();

    // An alias of the server's own list of databases.
    const QString alias = QStringLiteral("ZUZAZ_COPIA_%1").arg(QCoreApplication::applicationPid());
    QFile lista(QFileInfo(test::ServidorTeste::pastaDados() + QStringLiteral("/../raiz/databases.conf")).absoluteFilePath());
    ASSERT_TRUE(lista.open(QIODevice::Append)) << lista.fileName().toStdString();
    lista.write(QStringLiteral("%1 = %2\n").arg(alias, banco.arquivo()).toUtf8());
    lista.close();
    db::ConnectionParams p = banco.params();
    p.database = test::ServidorTeste::host() + QLatin1Char(':') + alias;
    db::Connection porAlias;
    porAlias.open(p);
    const QString outra = db::copiaAntesDeAtualizar(porAlias, QStringLiteral("1.0.0"), quando.addSecs(60));
    EXPECT_EQ(outra, pasta + QStringLiteral("/%1_20261213-140607_v1.0.0.fbk").arg(nome));
    EXPECT_GT(QFileInfo(outra).size(), 100000);
    EXPECT_TRUE(soDoDono(outra));
    EXPECT_TRUE(QFileInfo::exists(copia));
    porAlias.close();
    QFile::remove(copia);
    QFile::remove(outra);
}

// What the engine says of a failed copy, said as a clerk reads it: what happened and what
// to do, without the engine's English.
TEST(CopiaDeSeguranca, AFailedCopyIsSaidInPortugueseWithWhatToDo)
{
    const struct {
        const char *caso;
        const char *texto;
        long gds;
        const char *trecho;
    } casos[] = {
        {"full disk", "free disk space exhausted\n-Exiting before completion due to errors", 0L,
         "O disco onde a cópia é gravada (/srv/dados) está cheio"},
        {"full disk, by the system's error", "gbak: ERROR:Error while trying to write to file\n"
                                             "gbak: ERROR:    No space left on device", 0L, "está cheio"},
        {"server restarted during the copy", "Error reading data from the connection.", 335544726L,
         "caiu durante a cópia"},
        {"server down", "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.",
         335544721L, "O servidor do banco de dados não responde"},
        {"no right to write", "gbak: ERROR:cannot open backup file /srv/dados/x.fbk\ngbak: ERROR:    Permission denied",
         0L, "Não há permissão para gravar o arquivo da cópia na pasta (/srv/dados)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString motivo = db::motivoFalhaCopia(QString::fromUtf8(c.texto), c.gds, QStringLiteral("/srv/dados"));
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral("cópia"))) << motivo.toStdString();
        EXPECT_FALSE(motivo.contains(QLatin1String("Error")) || motivo.contains(QLatin1String("ERROR")))
            << motivo.toStdString();
    }
    // Anything else: the engine's own text after a Portuguese opening.
    EXPECT_EQ(db::motivoFalhaCopia(QStringLiteral("something else"), 0L, QString()),
              QStringLiteral("A cópia não foi feita; o servidor do banco de dados respondeu:\nsomething else"));
}

// The server writes over a file of the same name: two copies started in the same second,
// by two workstations, get a name each, and the first is left whole.
TEST(CopiaDeSeguranca, OnAServerTwoCopiesOfTheSameSecondGetTheirOwnNames)
{
    ZUZAZ_EXIGE_SERVIDOR();
    test::BancoNoServidor banco;
    const QString nome = QFileInfo(banco.arquivo()).completeBaseName();
    const QString pasta = QFileInfo(banco.arquivo()).absolutePath();
    const QDateTime quando(QDate(2026, 12, 16), QTime(9, 30, 11));
    db::Connection primeira, segunda;
    primeira.open(banco.params());
    segunda.open(banco.params());
    const QString copia = db::copiaAntesDeAtualizar(primeira, QStringLiteral("1.0.0"), quando);
    EXPECT_EQ(copia, pasta + QStringLiteral("/%1_20261216-093011_v1.0.0.fbk").arg(nome));
    const qint64 tamanho = QFileInfo(copia).size();
    const QDateTime escrita = QFileInfo(copia).lastModified();
    segunda.execute(QStringLiteral("UPDATE FERIADOS_PADRAO SET DESCRICAO = 'entre as copias'"));
    const QString outra = db::copiaAntesDeAtualizar(segunda, QStringLiteral("1.0.0"), quando);
    EXPECT_EQ(outra, pasta + QStringLiteral("/%1_20261216-093011_v1.0.0-2.fbk").arg(nome));
    EXPECT_GT(QFileInfo(outra).size(), 100000);
    EXPECT_EQ(QFileInfo(copia).size(), tamanho);
    EXPECT_EQ(QFileInfo(copia).lastModified(), escrita);
    // And a third, from the first workstation again.
    EXPECT_EQ(db::copiaAntesDeAtualizar(primeira, QStringLiteral("1.0.0"), quando),
              pasta + QStringLiteral("/%1_20261216-093011_v1.0.0-3.fbk").arg(nome));
    for (const QString &f : copiasNaPasta(pasta, nome + QStringLiteral("_*.fbk")))
        QFile::remove(pasta + QLatin1Char('/') + f);
}

} // namespace
