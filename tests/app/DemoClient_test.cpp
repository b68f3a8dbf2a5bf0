#include "app/DemoClient.h"
#include "app/EscCliente.h"
#include "data/AtualizacaoCliente.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ContratoWord.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"
#include "platform/office/PacoteZip.h"
#include "payroll/FuncCalc.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The demo user's login on the chooser of the working folder, as the clerk types it.
bool entraComoDemo(TDMDados &dados, TFuncCalc_DM &calc, const QString &pastaTrabalho)
{
    test::ScopedPrompter prompter;
    sessao() = Sessao();
    TFR_EscCliente chooser(dados, calc);
    chooser.setPastaTrabalho(pastaTrabalho);
    chooser.FormShow();
    chooser.Edit1->setText(QStringLiteral("1"));
    chooser.Edit1Exit();
    chooser.Edit2->setText(QStringLiteral("1234"));
    chooser.BTSelClick();
    EXPECT_EQ(chooser.estado(), TFR_EscCliente::Estado::Logado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    return chooser.estado() == TFR_EscCliente::Estado::Logado;
}

// What ./run creates: the demo user logs in on it and the session row is written.
TEST(DemoInstallation, DemoUserLogsInOnTheEmbeddedDatabases)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    // users added later take the codes after the demo user
    {
        db::Connection c;
        db::ConnectionParams p;
        p.database = home.filePath(QStringLiteral("DEMO/DAVRIN.FDB"));
        c.open(p);
        EXPECT_EQ(c.execute(QStringLiteral("INSERT INTO USUARIOS (NOME, NIVEL) VALUES ('NOVO', 0) RETURNING CODUSU")).rows[0][0].toLongLong(), 2);
    }
    // the contract run's template ships with the demo and carries every key the run fills
    {
        const QString modelo = home.filePath(QStringLiteral("DOC/CONTRATO.DOCX"));
        const QList<office::PartePacote> partes = office::lePacote(modelo);
        const auto doc = std::find_if(partes.begin(), partes.end(),
                                      [](const office::PartePacote &p) { return p.nome == QLatin1String("word/document.xml"); });
        ASSERT_NE(doc, partes.end());
        QString xml = QString::fromUtf8(doc->dados);
        EXPECT_TRUE(preencheDocumentoXml(xml, substituicoesContrato(FuncionarioContrato{}, TextoContrato{})).isEmpty());
    }
    // a second run leaves what exists alone
    ASSERT_EQ(demo::create(home.path()), QString());

    TDMDados dados;
    TFuncCalc_DM calc(dados);
    entraComoDemo(dados, calc, home.filePath(QStringLiteral("ZUZAZ")));
    EXPECT_EQ(sessao().NivelUsuario, 9);
    EXPECT_EQ(sessao().CodEmpresa, 1);
    EXPECT_EQ(dados.TOLV.connection()
                  .execute(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE CODUSU = 1 AND STATUS = 'A'"))
                  .rows[0][0]
                  .toLongLong(),
              1);
    dados.disconnectAll();
    qunsetenv("VELMO_HOME");
}

// --- the demo's own rows at login ------------------------------------------------------

void abre(db::Connection &c, const QString &arquivo)
{
    db::ConnectionParams p;
    p.database = arquivo;
    c.open(p);
}

// The main and the auxiliary database of a client folder.
struct Bancos {
    explicit Bancos(const QString &pasta)
    {
        abre(c, pasta + QStringLiteral("/DAVRIN.FDB"));
        abre(out, pasta + QStringLiteral("/DAVRIN_OUT.FDB"));
    }
    db::Connection c;
    db::Connection out;
};

using test::linhas;

// What the eSocial fill of the demo left in the rows it touches, company 1.
const QString RubricasDemo = QStringLiteral(
    "SELECT CODIGO, ES1010_16, ES1010_20, ES1010_21, ES1010_22, ES1010_23, ES1010_24 FROM TABREMDESC "
    "WHERE EMPRESA = 1 ORDER BY CODIGO");
const QString DependentesDemo =
    QStringLiteral("SELECT MATFUN, NOME, CPF FROM DEPENDENTES WHERE EMP = 1 ORDER BY MATFUN, NOME");
const QString AcumulacaoDemo =
    QStringLiteral("SELECT CODIGO, ES2200_ACUMCARGO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO");
const QString EstabelecimentosDemo = QStringLiteral(
    "SELECT INSCRICAO, NOME, CNAE, ALQ_RAT, SIT_ES FROM SEFIP_CADCEI WHERE EMPRESA = 1 ORDER BY INSCRICAO");
const QString Registro = QStringLiteral("SELECT SCRIPT, HASH, DATA_HORA FROM ATUALIZACAO_BANCO ORDER BY SCRIPT");

// The records a database should hold of the demo's scripts: every one of the folders.
QStringList registroDemo(const QStringList &pastas)
{
    QStringList r;
    for (const QString &pasta : pastas)
        for (const auto &s : db::schema::scriptsDoComplemento(pasta))
            r << s.nome + QLatin1Char('|') + s.hash;
    r.sort();
    return r;
}

QStringList registroDemoNoBanco(db::Connection &c)
{
    return linhas(c, QStringLiteral("SELECT SCRIPT, HASH FROM ATUALIZACAO_BANCO WHERE SCRIPT CONTAINING '/' ORDER BY SCRIPT"));
}

// The demo as the suite makes it, and the same demo as a version before the record of the
// demo's scripts left it and a clerk used it: no demo script recorded, what the newest one
// brings undone (the town hall's seat, the rubric data its rules give, a child's CPF, the
// accumulation mark), and rows of the clerk's own that it must leave alone: a rubric whose
// income-tax code he chose, the other child's CPF he typed, an employee he marked as
// accumulating, parameters he added since (their generator moved on).
class DemoDeVersaoAnterior : public ::testing::Test {
protected:
    QTemporaryDir home;
    QStringList rubricas, dependentes, acumulacao, estabelecimentos;
    qlonglong geradorParametros = 0;

    QString pasta(const QString &nome = QStringLiteral("DEMO")) const { return home.filePath(nome); }

    void SetUp() override
    {
        ASSERT_EQ(demo::create(home.path()), QString());
        {
            Bancos bancos(pasta());
            db::Connection &c = bancos.c;
            db::Connection &out = bancos.out;
            // a new demo records all its scripts
            EXPECT_EQ(registroDemoNoBanco(c), registroDemo(ScriptsDemoPrincipal));
            EXPECT_EQ(registroDemoNoBanco(out), registroDemo(ScriptsDemoAuxiliar));
            c.execute(QStringLiteral("UPDATE TABREMDESC SET ES1010_23 = '12' WHERE EMPRESA = 1 AND CODIGO = '101'"));
            c.execute(QStringLiteral("UPDATE DEPENDENTES SET CPF = '11144477735' WHERE EMP = 1 AND MATFUN = 14 "
                                     "AND NOME = 'LARA MOURA SANTOS'"));
            c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_ACUMCARGO = 'S' WHERE EMP = 1 AND CODIGO = 14"));
            geradorParametros = c.execute(QStringLiteral("SELECT GEN_ID(GEN_PAR_SISTEMA, 5) FROM RDB$DATABASE"))
                                    .rows[0][0].toLongLong();
            rubricas = linhas(c, RubricasDemo);
            dependentes = linhas(c, DependentesDemo);
            acumulacao = linhas(c, AcumulacaoDemo);
            estabelecimentos = linhas(c, EstabelecimentosDemo);
            ASSERT_EQ(estabelecimentos.size(), 1);

            c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT CONTAINING '/'"));
            out.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT CONTAINING '/'"));
            c.execute(QStringLiteral("DELETE FROM SEFIP_CADCEI WHERE EMPRESA = 1 AND INSCRICAO = '13927581000153'"));
            // the fields its rules fill, where they hold what the rule gives
            c.execute(QStringLiteral("UPDATE TABREMDESC SET ES1010_16 = NULL WHERE EMPRESA = 1 AND ES1010_16 = '2026-01'"));
            c.execute(QStringLiteral(
                "UPDATE TABREMDESC SET ES1010_22 = NULL WHERE EMPRESA = 1 "
                "AND ES1010_22 = CASE WHEN INSS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END"));
            c.execute(QStringLiteral(
                "UPDATE TABREMDESC SET ES1010_23 = NULL WHERE EMPRESA = 1 "
                "AND ES1010_23 = CASE WHEN IR = 'S' AND ES1010_21 = '1' THEN '11' ELSE '9' END"));
            c.execute(QStringLiteral(
                "UPDATE TABREMDESC SET ES1010_24 = NULL WHERE EMPRESA = 1 "
                "AND ES1010_24 = CASE WHEN FGTS = 'S' AND ES1010_21 = '1' THEN '11' ELSE '00' END"));
            c.execute(QStringLiteral("UPDATE DEPENDENTES SET CPF = NULL WHERE EMP = 1 AND NOME = 'DAVI MOURA SANTOS'"));
            c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_ACUMCARGO = NULL WHERE EMP = 1 AND CODIGO <> 14"));
            // the undoing took something away
            ASSERT_NE(linhas(c, RubricasDemo), rubricas);
            ASSERT_NE(linhas(c, DependentesDemo), dependentes);
            ASSERT_NE(linhas(c, AcumulacaoDemo), acumulacao);
        }
    }
    void TearDown() override { qunsetenv("VELMO_HOME"); }

    // The client list with one line: the demo's folder, or another.
    void listaCom(const QString &pastaDoCliente)
    {
        escreveLista(home.filePath(QStringLiteral("ZUZAZ/CONFVELMO.TXT")),
                   {demo::confVelmoLine(QStringLiteral("Demo  00001"), QStringLiteral("local"), QStringLiteral("P"),
                                        QStringLiteral("masterkey"), pastaDoCliente),
                    QStringLiteral("FIM")});
    }
    static void escreveLista(const QString &arquivo, const QStringList &texto)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : texto)
            f.write(l.toLatin1() + "\r\n");
    }

    // The clerk's login on the client of the list, as the program does it; then, on the
    // databases it connected, what a second upgrade would apply.
    int entraEReaplica(bool demo = true)
    {
        TDMDados dados;
        TFuncCalc_DM calc(dados);
        int segunda = -1;
        if (entraComoDemo(dados, calc, home.filePath(QStringLiteral("ZUZAZ"))))
            segunda = AtualizaBancosDoCliente(dados, {}, nullptr, demo);
        fechaSessao();
        dados.disconnectAll();
        return segunda;
    }
};

TEST_F(DemoDeVersaoAnterior, TheDemoLoginAddsTheNewestDemoRowsAndKeepsTheClerksOwn)
{
    EXPECT_EQ(entraEReaplica(), 0);  // the login did it all: a second upgrade applies nothing
    QStringList registroPrincipal, registroAuxiliar;
    {
        Bancos bancos(pasta());
        db::Connection &c = bancos.c;
        db::Connection &out = bancos.out;
        // what the newest script brings is there again, the clerk's own rows as he left them
        EXPECT_EQ(linhas(c, RubricasDemo), rubricas);
        EXPECT_EQ(linhas(c, DependentesDemo), dependentes);
        EXPECT_EQ(linhas(c, AcumulacaoDemo), acumulacao);
        EXPECT_EQ(linhas(c, EstabelecimentosDemo), estabelecimentos);
        EXPECT_TRUE(linhas(c, QStringLiteral("SELECT CPF FROM DEPENDENTES WHERE NOME = 'LARA MOURA SANTOS'"))
                        .contains(QStringLiteral("11144477735")));
        // the older scripts were recorded, not run again: a generator one of them restarts kept its value
        EXPECT_EQ(c.execute(QStringLiteral("SELECT GEN_ID(GEN_PAR_SISTEMA, 0) FROM RDB$DATABASE")).rows[0][0].toLongLong(),
                  geradorParametros);
        EXPECT_EQ(registroDemoNoBanco(c), registroDemo(ScriptsDemoPrincipal));
        EXPECT_EQ(registroDemoNoBanco(out), registroDemo(ScriptsDemoAuxiliar));
        registroPrincipal = linhas(c, Registro);
        registroAuxiliar = linhas(out, Registro);
    }
    // The next login finds nothing to do.
    EXPECT_EQ(entraEReaplica(), 0);
    Bancos bancos(pasta());
    db::Connection &c = bancos.c;
    db::Connection &out = bancos.out;
    EXPECT_EQ(linhas(c, Registro), registroPrincipal);
    EXPECT_EQ(linhas(out, Registro), registroAuxiliar);
}

// The same databases as another client's (a folder of the list that is not the demo's):
// its login never adds the demo's rows.
TEST_F(DemoDeVersaoAnterior, AnotherClientsLoginAppliesNoDemoScript)
{
    ASSERT_TRUE(QDir().rename(pasta(), pasta(QStringLiteral("CLI"))));
    listaCom(QStringLiteral("C:\\Velmo\\CLI"));
    QStringList antes;
    {
        db::Connection c;
        abre(c, pasta(QStringLiteral("CLI")) + QStringLiteral("/DAVRIN.FDB"));
        antes = linhas(c, RubricasDemo) + linhas(c, DependentesDemo) + linhas(c, AcumulacaoDemo)
                + linhas(c, EstabelecimentosDemo);
    }
    EXPECT_EQ(entraEReaplica(false), 0);
    Bancos bancos(pasta(QStringLiteral("CLI")));
    db::Connection &c = bancos.c;
    db::Connection &out = bancos.out;
    EXPECT_EQ(linhas(c, RubricasDemo) + linhas(c, DependentesDemo) + linhas(c, AcumulacaoDemo)
                  + linhas(c, EstabelecimentosDemo),
              antes);
    EXPECT_TRUE(registroDemoNoBanco(c).isEmpty());
    EXPECT_TRUE(registroDemoNoBanco(out).isEmpty());
}

// A client's database of the release before this one (the header without the waiting-taxes
// mark and the links' sums, none of the three newer scripts recorded): the clerk's login
// brings them in, keeping every header as it was, and the next login has nothing to do.
TEST_F(DemoDeVersaoAnterior, TheLastReleasesClientGetsTheHeadersNewColumnsAtLogin)
{
    ASSERT_TRUE(QDir().rename(pasta(), pasta(QStringLiteral("CLI"))));
    listaCom(QStringLiteral("C:\\Velmo\\CLI"));
    const QString cabecalhos = QStringLiteral("SELECT MATFUN, EMPRESA, MESANO, STATUS, BRUTO, INSS, IRRF, BASINSS, "
                                              "BASIRRF FROM FOLMES ORDER BY EMPRESA, MATFUN, MESANO");
    const QString novos = QStringLiteral("SELECT SCRIPT FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2185_' "
                                         "OR SCRIPT STARTING WITH '2186_' OR SCRIPT STARTING WITH '2187_' ORDER BY 1");
    QStringList antes, registro;
    {
        db::Connection c;
        abre(c, pasta(QStringLiteral("CLI")) + QStringLiteral("/DAVRIN.FDB"));
        registro = linhas(c, novos);
        ASSERT_EQ(registro.size(), 3);
        // the month the clerk had started: headers with their figures
        c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS, BRUTO, INSS, BASINSS) "
                                 "SELECT FIRST 3 CODIGO, EMP, '122026', 0, 3000, 248.6, 3000 FROM FUNCIONARIOS "
                                 "ORDER BY EMP, CODIGO"));
        // The report view of the header as the older release made it (before these columns), so
        // that the columns can go; its script runs again with the others.
        c.execute(QStringLiteral("CREATE OR ALTER VIEW RU_FOLMES AS SELECT MATFUN, EMPRESA, MESANO FROM FOLMES"));
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2198_'"));
        c.execute(QStringLiteral("ALTER TABLE FOLMES DROP IMPOSTOS_PENDENTES"));
        c.execute(QStringLiteral("ALTER TABLE FOLMES DROP BASES_VINCULOS"));
        c.execute(QStringLiteral("DELETE FROM ATUALIZACAO_BANCO WHERE SCRIPT STARTING WITH '2185_' "
                                 "OR SCRIPT STARTING WITH '2186_' OR SCRIPT STARTING WITH '2187_'"));
        antes = linhas(c, cabecalhos);
        ASSERT_FALSE(antes.isEmpty());
    }
    EXPECT_EQ(entraEReaplica(false), 0);  // the login did it: a second upgrade applies nothing
    db::Connection c;
    abre(c, pasta(QStringLiteral("CLI")) + QStringLiteral("/DAVRIN.FDB"));
    EXPECT_EQ(linhas(c, novos), registro);
    EXPECT_EQ(linhas(c, cabecalhos), antes);
    EXPECT_NO_THROW(c.execute(QStringLiteral("SELECT IMPOSTOS_PENDENTES, BASES_VINCULOS FROM FOLMES")));
}

TEST(DemoInstallation, ANewDemosFirstLoginAppliesNothing)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    QStringList antes, antesAuxiliar;
    {
        Bancos bancos(home.filePath(QStringLiteral("DEMO")));
        db::Connection &c = bancos.c;
        db::Connection &out = bancos.out;
        antes = linhas(c, Registro);
        antesAuxiliar = linhas(out, Registro);
        EXPECT_EQ(registroDemoNoBanco(c), registroDemo(ScriptsDemoPrincipal));
        EXPECT_EQ(registroDemoNoBanco(out), registroDemo(ScriptsDemoAuxiliar));
    }
    {
        TDMDados dados;
        TFuncCalc_DM calc(dados);
        entraComoDemo(dados, calc, home.filePath(QStringLiteral("ZUZAZ")));
        fechaSessao();
        dados.disconnectAll();
    }
    Bancos bancos(home.filePath(QStringLiteral("DEMO")));
    db::Connection &c = bancos.c;
    db::Connection &out = bancos.out;
    EXPECT_EQ(linhas(c, Registro), antes);
    EXPECT_EQ(linhas(out, Registro), antesAuxiliar);
    // no backup copy was made: there was nothing to change
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("DEMO"))).entryList({QStringLiteral("*.fbk")}, QDir::Files).isEmpty());
    qunsetenv("VELMO_HOME");
}

// Every demo script a login may run on a demo a clerk has used is written to run again:
// run a second time on a finished demo, none of its statements touches a row.
TEST(DemoInstallation, EveryDemoScriptALoginRunsChangesNothingTheSecondTime)
{
    QTemporaryDir home;
    ASSERT_EQ(demo::create(home.path()), QString());
    int conferidos = 0;
    const struct {
        const char *banco;
        QStringList pastas;
    } bancos[] = {{"DEMO/DAVRIN.FDB", ScriptsDemoPrincipal}, {"DEMO/DAVRIN_OUT.FDB", ScriptsDemoAuxiliar}};
    for (const auto &banco : bancos) {
        db::Connection c;
        abre(c, home.filePath(QString::fromLatin1(banco.banco)));
        for (const QString &pasta : banco.pastas) {
            for (const auto &script : db::schema::scriptsDoComplemento(pasta)) {
                if (QFileInfo(script.arquivo).fileName() < ScriptsDemoRodamDesde)
                    continue;
                SCOPED_TRACE(script.nome.toStdString());
                QFile f(script.arquivo);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                for (const QString &comando : db::schema::splitStatements(QString::fromUtf8(f.readAll())))
                    EXPECT_EQ(c.execute(comando).rowsAffected, 0) << comando.toStdString();
                ++conferidos;
            }
        }
    }
    EXPECT_GE(conferidos, 2);  // db/demo/2184 and db/demo_folha/2184 at least
    qunsetenv("VELMO_HOME");
}

} // namespace
