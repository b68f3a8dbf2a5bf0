// "Zuzaz WEB": the copies into the web pay-slip mirror add only what it lacks (a second run
// adds nothing), carry the session company only, take the confirmed months alone, and the
// first passwords never overwrite one an employee chose. The tab reaches the mirror named
// in the system parameters and names it when it cannot be opened.
#include "tools/CopiaWeb.h"
#include "tools/screens/Rotinas.h"

#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// S accepts string literals only, since QStringLiteral builds the string at compile time. SQL held
// in const char * variables goes through QString::fromUtf8 instead, which also keeps the accents
// of names such as ADMINISTRAÇÃO.
#define S QStringLiteral

// Two databases stand side by side: p() is copied from and w() is copied into. GoogleTest builds a
// new fixture object for each test, and the exact counts expected below rely on the mirror
// starting without sectors, pay items or employees of its own.
class CopiaWebTest : public ::testing::Test {
protected:
    test::TestDatabase principal;
    test::TestDatabase espelho{S("espelho")};
    db::Connection &p() { return principal.connection(); }
    db::Connection &w() { return espelho.connection(); }

    void SetUp() override
    {
        // The rows are chosen so that a wrong filter changes a count. Sector 009009009 and
        // employee 9 belong to company 2, job 01002 belongs to salary table 2, employee 8 has no
        // CPF, and his December header has STATUS 2 where employee 7's has 9.
        for (const char *sql : {
                 "INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001001001', 1, 'ADMINISTRAÇÃO')",
                 "INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('001001002', 1, 'TESOURARIA')",
                 "INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('009009009', 2, 'DE OUTRA EMPRESA')",
                 "INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('01001', 1, 1, 'AUXILIAR')",
                 "INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) VALUES ('01002', 1, 2, 'OUTRA TABELA')",
                 "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS) VALUES ('101', 1, 'SALÁRIO', 'S', 'S', 'S')",
                 "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('601', 1, 'INSS')",
                 "INSERT INTO MESES (MESANO, NOME, MES) VALUES ('122026', 'DEZEMBRO', 12)",
                 "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, NIVSAL, SEXO, CODAFT, CPF) "
                 "VALUES (7, 1, 'ANA', '001001001', '01001', 1, 1, 0, '12345678909')",
                 "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, NIVSAL, SEXO, CODAFT, CPF) "
                 "VALUES (8, 1, 'BRUNO', '001001002', '01001', 1, 0, 0, NULL)",
                 "INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, NIVSAL, SEXO, CODAFT, CPF) "
                 "VALUES (9, 2, 'DE OUTRA EMPRESA', '009009009', '01001', 1, 0, 0, '98765432100')",
                 "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, BRUTO, DESCTO, LIQUIDO, STATUS, LOTE) "
                 "VALUES (7, 1, '122026', '001001001', '01001', 1500, 200, 1300, 9, 1)",
                 "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET, FUNCAO, BRUTO, DESCTO, LIQUIDO, STATUS, LOTE) "
                 "VALUES (8, 1, '122026', '001001002', '01001', 1000, 100, 900, 2, 1)",
                 "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR, QUANT) "
                 "VALUES (7, 1, '122026', '101', 0, 1500, 30)",
             })
            p().execute(QString::fromUtf8(sql));
    }
    // Reads the first column of the first row without checking that there is one, so pass it
    // queries that always return a row, such as SELECT COUNT(*). It looks at the mirror, not at
    // the main database.
    int conta(const char *sql) { return w().execute(QString::fromUtf8(sql)).rows[0][0].toInt(); }
};

TEST_F(CopiaWebTest, RegistersAreCopiedOnceAndOnlyTheSessionCompanys)
{
    // This first result is kept until the end of the test, where its summary is compared with the
    // one a rerun gives.
    const CopiaWeb s = CopiaSetoresWeb(p(), w(), 1);
    EXPECT_EQ(s.lidos, 2);
    EXPECT_EQ(s.copiados, 2);
    EXPECT_TRUE(s.falha.isEmpty());
    // In the mirror the main database's sector code is found in CODANT; CODIGO there is the
    // mirror's own number.
    EXPECT_EQ(w().execute(S("SELECT DESC_SETOR, EMPRESA FROM SETORES WHERE CODANT = '001001001'")).rows[0][0].toString(),
              S("ADMINISTRAÇÃO"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SETORES WHERE CODANT = '009009009'"), 0);

    const CopiaWeb c = CopiaCargosWeb(p(), w(), 1, 1);
    // The last argument is the salary table. Company 1 has jobs 01001 in table 1 and 01002 in
    // table 2, so one of the two is copied.
    EXPECT_EQ(c.copiados, 1) << "the salary table's jobs only";
    EXPECT_EQ(w().execute(S("SELECT NOME_FUNCAO, CLASSE, EMPRESA FROM FUNCIONARIOS_FUNCOES")).rows[0][1].toString(), S("A"));

    const CopiaWeb r = CopiaRemDescWeb(p(), w(), 1);
    EXPECT_EQ(r.copiados, 2);
    EXPECT_EQ(w().execute(S("SELECT INSS, DESCRICAO FROM TABREMDESC WHERE CODRDE = '101'")).rows[0][0].toString(), S("S"));

    // the mirror's script runs again over a mirror that has its tables and rows, keeping them
    db::schema::applyScripts(w(), S("espelho"), {S("0020_tabelas_copiadas.sql")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABREMDESC"), 2);

    // a second run adds nothing, and says so
    EXPECT_EQ(CopiaSetoresWeb(p(), w(), 1).resumo(S("Setores")),
              S("Setores: 2 lidos, 0 copiados; o espelho web já tem todos: nada a fazer."));
    EXPECT_EQ(CopiaSetoresWeb(p(), w(), 1).copiados, 0);
    EXPECT_EQ(CopiaCargosWeb(p(), w(), 1, 1).copiados, 0);
    EXPECT_EQ(CopiaRemDescWeb(p(), w(), 1).copiados, 0);
    // These totals have no company filter, so they would also show a row that had slipped in from
    // company 2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SETORES"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABREMDESC"), 2);
    EXPECT_EQ(s.resumo(S("Setores")), S("Setores: 2 lidos, 2 copiados."));
}

TEST_F(CopiaWebTest, EmployeesAndConfirmedMonthsOnceWithTheirSectorAndJobInTheMirrorsCodes)
{
    // Sectors and jobs go first because a copied employee points to the mirror's sector by its own
    // code, which does not exist until the sector has been copied. The join below finds nothing
    // for employee 7 otherwise.
    CopiaSetoresWeb(p(), w(), 1);
    CopiaCargosWeb(p(), w(), 1, 1);
    const CopiaWeb f = CopiaFuncionariosWeb(p(), w(), 1);
    EXPECT_EQ(f.copiados, 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FUNCIONARIOS WHERE CODIGO = 9"), 0);
    // The join succeeds only if the copy turned '001001001' into the CODIGO that the mirror gave
    // the sector. An employee copied with the main database's code as it stands would count 0.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FUNCIONARIOS F JOIN SETORES S ON S.CODIGO = F.SETOR "
                    "WHERE F.CODIGO = 7 AND S.CODANT = '001001001'"),
              1);
    const CopiaWeb f2 = CopiaFuncionariosWeb(p(), w(), 1);
    EXPECT_EQ(f2.copiados, 0);
    EXPECT_EQ(f2.atualizados, 2) << "an employee there has his occurrence code refreshed";

    // The month goes in as MMAAAA and is stored as AAAAMM, so '122026' is looked up below as
    // '202612'.
    const CopiaWeb m = ImportaFolhasWeb(p(), w(), 1, S("122026"));
    EXPECT_EQ(m.lidos, 1) << "STATUS 9 only";
    EXPECT_EQ(m.copiados, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZUZAZ_ESPELHO WHERE MATRICULA = 7 AND MESANO = '202612'"), 1);
    // Employee 7 has a single RDEGERAL row in the month, and it must arrive as a single item
    // beside his header.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZUZAZ_REMDESC WHERE MATRICULA = 7"), 1);
    EXPECT_EQ(ImportaFolhasWeb(p(), w(), 1, S("122026")).copiados, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZUZAZ_ESPELHO"), 1);
}

TEST_F(CopiaWebTest, MonthChoicesFollowTheirNames)
{
    // The first argument is a position counted from zero. For the calendar months the code is
    // position + 1, so 11 gives "12". The last two are crossed: 12 gives 14 and 13 gives 13, where
    // position + 1 would swap the two instalments.
    EXPECT_EQ(MesAnoEscolhaWeb(0, 2026), S("012026"));
    EXPECT_EQ(MesAnoEscolhaWeb(11, 2026), S("122026"));
    EXPECT_EQ(MesAnoEscolhaWeb(12, 2026), S("142026")) << "13-I: the first instalment";
    EXPECT_EQ(MesAnoEscolhaWeb(13, 2026), S("132026")) << "13-II: the second instalment";
}

TEST_F(CopiaWebTest, FirstPasswordsAskedForTheSessionCompanyOnlyFromTheCpfDigits)
{
    // No sectors or jobs are copied here. Employees 7 and 8 still reach the mirror, which the
    // password queries below depend on.
    CopiaFuncionariosWeb(p(), w(), 1);
    w().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMPRESA, NOME, CPF, SENHA) VALUES (50, 1, 'JÁ TEM', '11122233344', 'minha')"));
    w().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMPRESA, NOME, CPF) VALUES (52, 1, 'CPF COM PONTO', '123.456.789')"));
    w().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMPRESA, NOME, CPF) VALUES (53, 1, 'CPF CURTO', '12345')"));
    w().execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMPRESA, NOME, CPF) VALUES (60, 2, 'OUTRA EMPRESA', '99988877766')"));
    // A null password and an empty one both read as "" here. The employee must exist in the
    // mirror, because the first row is taken unchecked.
    auto senha = [&](int codigo) {
        return w().execute(S("SELECT SENHA FROM FUNCIONARIOS WHERE CODIGO = ?"), {codigo}).rows[0][0].toString();
    };
    QStringList perguntas;
    // Makes a question callback with a fixed answer that also records what was asked. The list is
    // captured by reference so that the test sees the texts; sim is captured by value because the
    // parameter is gone by the time the callback runs.
    auto responde = [&](bool sim) {
        return [&perguntas, sim](const QString &t) {
            perguntas << t;
            return sim;
        };
    };

    // "Não" writes nothing.
    CopiaWeb r = GeraSenhasWeb(w(), 1, responde(false));
    // An ASSERT, because the next check indexes the list.
    ASSERT_EQ(perguntas.size(), 1);
    // The first 2 are employees 7 and 52, who have six digits or more. The second 2 are 8, with no
    // CPF, and 53, with five digits. Employee 50 already has a password and is in neither count.
    EXPECT_EQ(perguntas[0], S("Gerar Senha: 2 funcionário(s) da empresa 1 sem senha no espelho web (FUNCIONARIOS) receberão "
                              "a senha inicial, os seis primeiros dígitos do CPF (2 sem CPF de seis dígitos ficam sem senha). "
                              "Confirma?"));
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(r.resumo(S("Senhas")), S("Senhas: Operação cancelada; nada foi gravado."));
    EXPECT_EQ(senha(7), S(""));

    r = GeraSenhasWeb(w(), 1, responde(true));
    EXPECT_EQ(r.copiados, 2);
    EXPECT_EQ(senha(7), S("123456"));
    EXPECT_EQ(senha(8), S("")) << "no CPF, no password";
    EXPECT_EQ(senha(52), S("123456")) << "the CPF's digits, not \"123.45\"";
    EXPECT_EQ(senha(53), S("")) << "a CPF without six digits gives no password";
    EXPECT_EQ(senha(50), S("minha")) << "a password the employee chose is his";
    EXPECT_EQ(senha(60), S("")) << "another company's web employee is not touched";

    // A second run finds nothing to do and says so without asking.
    perguntas.clear();
    // Employees 8 and 53 still have no password, but nobody is left who could get one, so the pass
    // ends before the question and its summary still mentions them.
    r = GeraSenhasWeb(w(), 1, responde(true));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(r.resumo(S("Senhas")), S("Senhas: nenhum funcionário da empresa 1 sem senha no espelho web (2 sem CPF de seis "
                                       "dígitos ficam sem senha): nada a fazer."));
}

TEST_F(CopiaWebTest, TheTabNamesTheMirrorItCannotOpenAndCopiesThroughTheOneItCan)
{
    // The session is shared state that the screen works from, so it is set before the screen is
    // built. The two sectors reported at the end are those of company 1.
    sessao().CodEmpresa = 1;
    sessao().NumTabSalarios = 1;
    // Declared before the screen and therefore destroyed after it, so messages are collected for
    // the screen's whole life.
    test::ScopedPrompter prompts;
    TFR_Rotinas tela(&p());
    auto *banco = tela.findChild<QLineEdit *>(S("EdBancoWeb"));
    ASSERT_NE(banco, nullptr);
    auto *setores = tela.findChild<QPushButton *>(S("BtWebSetores"));
    ASSERT_NE(setores, nullptr);

    setores->click();
    // value(0) gives an empty string when no message came, so a silent button fails the check
    // instead of indexing past the end of the list.
    EXPECT_TRUE(prompts->messages().value(0).startsWith(S("Informe o banco do espelho web")))
        << prompts->messages().join(u'|').toStdString();
    // Cleared after each step so that value(0) is the first message of the next click.
    prompts->clear();

    banco->setText(S("/nao/existe/espelho.fdb"));
    setores->click();
    EXPECT_TRUE(prompts->messages().value(0).startsWith(S("Não foi possível abrir o banco do espelho web \"/nao/existe/espelho.fdb\"")))
        << prompts->messages().join(u'|').toStdString();
    prompts->clear();

    banco->setText(espelho.path());
    // This button stores the typed path in the main database, from which BancoEspelhoWeb reads it
    // back.
    tela.findChild<QPushButton *>(S("BtWebBanco"))->click();
    EXPECT_EQ(BancoEspelhoWeb(p()), espelho.path());
    prompts->clear();
    setores->click();
    EXPECT_EQ(prompts->messages().value(0), S("Setores: 2 lidos, 2 copiados."));

    // ZUZAZ_GRAB_DIR=<folder>: the tab and the E_Social tab's fixes as the clerk sees them.
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    // Without the variable this block is skipped; it saves pictures and checks nothing.
    if (!pasta.isEmpty()) {
        tela.resize(1366, 768);
        tela.show();
        for (const char *aba : {"TabWeb", "TabESocial"}) {
            tela.PageControl1->setCurrentWidget(tela.findChild<QWidget *>(QString::fromLatin1(aba)));
            // Lets Qt handle the pending layout and paint events of the page just chosen before it
            // is grabbed.
            QCoreApplication::processEvents();
            tela.grab().save(QDir(pasta).filePath(S("rotinas-%1.png").arg(QString::fromLatin1(aba))));
        }
    }
}

// A mirror made before the pay-item copy (no TABREMDESC, no code generators) is brought up
// to date when the tab opens it; one that has them is left as it is.
TEST_F(CopiaWebTest, AnOlderMirrorGetsThePayItemTableWhenTheTabOpensIt)
{
    // Users are dropped before what they use: Firebird refuses to drop a generator while a trigger
    // still refers to it.
    for (const char *sql : {"DROP TRIGGER SETORES_BI", "DROP TRIGGER FUNCIONARIOS_FUNCOES_BI", "DROP TABLE TABREMDESC",
                            "DROP GENERATOR GEN_TABREMDESC", "DROP GENERATOR GEN_SETORES", "DROP GENERATOR GEN_FUNCIONARIOS_FUNCOES"})
        w().execute(QString::fromUtf8(sql));
    // The screen opens the mirror by its path, over another connection, so the fixture's is closed
    // first. From here on the test does not go through w().
    espelho.connection().close();

    sessao().CodEmpresa = 1;
    sessao().NumTabSalarios = 1;
    test::ScopedPrompter prompts;
    {
        // The screen has a block of its own, so it is destroyed before the test opens the mirror
        // for itself.
        TFR_Rotinas tela(&p());
        tela.findChild<QLineEdit *>(S("EdBancoWeb"))->setText(espelho.path());
        // The target table was dropped above, so two copied items show that it was created again
        // before the copy ran.
        tela.findChild<QPushButton *>(S("BtWebRemDesc"))->click();
        EXPECT_EQ(prompts->messages().value(0), S("Rem Desc: 2 lidos, 2 copiados.")) << prompts->messages().join(u'|').toStdString();
        prompts->clear();
        tela.findChild<QPushButton *>(S("BtWebSetores"))->click();
        EXPECT_EQ(prompts->messages().value(0), S("Setores: 2 lidos, 2 copiados.")) << prompts->messages().join(u'|').toStdString();
    }
    db::Connection web;
    // The main database's connection settings are reused and only the database path is replaced.
    db::ConnectionParams par = p().params();
    par.database = espelho.path();
    web.open(par);
    const auto antes = web.execute(S("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME LIKE '%_BI'")).rows[0][0].toInt();
    // The mirror is already up to date here, so preparing it again must keep the two pay items
    // copied through the tab.
    PreparaEspelhoWeb(web);
    EXPECT_EQ(web.execute(S("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME LIKE '%_BI'")).rows[0][0].toInt(), antes);
    EXPECT_EQ(web.execute(S("SELECT COUNT(*) FROM TABREMDESC")).rows[0][0].toInt(), 2);
}

} // namespace
