// Another payroll system's month, read from its own Firebird database (made here from a
// script of its tables with a few employees), brought into the payroll history with its
// differences listed; a refusal or a failure half-way leaves every table as before.
#include "tools/ImportaOutroSistema.h"
#include "tools/ListasOutroSistema.h"
#include "app/ShellFixture.h"
#include "tools/screens/Importa.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"
#include "support/ScriptedPrompter.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/office/WorkbookWriter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

// The other system's tables, as its database holds them (only the columns read).
const char *const TabelasOutro[] = {
    "CREATE TABLE FPREMESSA (ID_REMESSA INTEGER NOT NULL PRIMARY KEY, MES_PROC SMALLINT, ANO_PROC INTEGER)",
    "CREATE TABLE FPFUNC (COD_FUNC INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(70), NRO_CPF VARCHAR(11), DTA_ADM DATE)",
    "CREATE TABLE FPFICHAF (COD_FUNC INTEGER NOT NULL, ID_REMESSA INTEGER NOT NULL, PROVENTOS NUMERIC(15,3), "
    "DESCONTOS NUMERIC(15,3), LIQUIDO NUMERIC(15,3), SAL_FAM NUMERIC(15,3), BASE_INSS NUMERIC(15,3), BASE_IRRF NUMERIC(15,3))",
    "CREATE TABLE FPEVENTO (ID_EVENTO INTEGER NOT NULL PRIMARY KEY, COD_EVENTO INTEGER, NOME VARCHAR(60), TP_EVENTO CHAR(1))",
    "CREATE TABLE FPFICHA_EVENTO (ID INTEGER NOT NULL PRIMARY KEY, COD_EMP INTEGER, COD_FUNC INTEGER, ID_REMESSA INTEGER, "
    "ID_EVENTO INTEGER, REFERENCIA NUMERIC(15,3), VALOR NUMERIC(15,3), VR_PROCESSADO NUMERIC(15,3), PROCESSADO CHAR(1), "
    "BLOQUEADO CHAR(1), INC_PIS CHAR(1), INC_FGTS CHAR(1), INC_INSS CHAR(1), FERIAS CHAR(1))",
    "CREATE TABLE FPFERIAS (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_INI_PER_AQUIS DATE, DTA_FIN_PER_AQUIS DATE, "
    "DTA_INI_GOZO DATE, DTA_FIN_GOZO DATE, NR_DIAS_FERIAS INTEGER)",
    "CREATE TABLE FPRESCISAO (COD_FUNC INTEGER, ID_REMESSA INTEGER, DTA_DEMISSAO DATE)",
};

class ImportaOutroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<test::TestDatabase>();
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (71, 'EMPRESA 71')"));
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (72, 'EMPRESA 72')"));
        auto func = [&](int cod, int emp, const char *nome, const char *cpf) {
            exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, SETOR, FUNCAO, CODCON) VALUES (?, ?, ?, ?, '01', '01.001', 1)"),
                 {cod, emp, QString::fromUtf8(nome), QString::fromUtf8(cpf)});
        };
        func(10, 71, "ANA SOUZA", "11111111111");
        func(11, 71, "BRUNO LIMA", "22222222222");
        func(12, 71, "CARLA DIAS", "33333333333");
        func(10, 72, "ANA EM OUTRA", "44444444444");  // same code elsewhere, another CPF
        for (const char *cod : {"101", "110", "501", "502"})
            exec(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS) VALUES (?, 71, ?, 'S', 'S', 'S')"),
                 {QString::fromUtf8(cod), S("ITEM %1").arg(QString::fromUtf8(cod))});
        auto mapa = [&](const char *nosso, int outro, int tipolan) {
            exec(S("INSERT INTO TABREMDEPARA (NOSSO_COD, COD_OUT, TIPOLAN) VALUES (?, ?, ?)"), {QString::fromUtf8(nosso), QString::number(outro), tipolan});
        };
        mapa("101", 1, 0);
        mapa("110", 5, 0);
        mapa("501", 90, 0);
        mapa("502", 91, 0);
        mapa("998", 77, 0);  // mapped to a code the item table lacks

        m_outroCaminho = m_dir.filePath(S("OUTRO.FDB"));
        db::ConnectionParams p;
        p.database = m_outroCaminho;
        db::Connection::createDatabase(p);
        db::Connection c;
        c.open(p);
        for (const char *sql : TabelasOutro)
            c.execute(QString::fromUtf8(sql));
        c.execute(S("INSERT INTO FPREMESSA VALUES (7, 3, 2026)"));
        c.execute(S("INSERT INTO FPREMESSA VALUES (8, 3, 2026)"));  // a later batch of the month: not read
        c.execute(S("INSERT INTO FPFUNC VALUES (1, 'ANA SOUZA', '11111111111', '2020-01-01')"));
        c.execute(S("INSERT INTO FPFUNC VALUES (2, 'BRUNO LIMA', '22222222222', '2020-01-01')"));
        c.execute(S("INSERT INTO FPFUNC VALUES (3, 'ZÉ NINGUÉM', '99999999999', '2020-01-01')"));
        c.execute(S("INSERT INTO FPFUNC VALUES (4, 'CARLA DIAS', '33333333333', '2020-01-01')"));
        // Ana: 2000 + 150 - 160 - 40 = 1950, as the other system says.
        c.execute(S("INSERT INTO FPFICHAF VALUES (1, 7, 2150, 200, 1950, 0, 2150, 1990)"));
        // Bruno: an event without a map (77 maps to a missing code, 300 to nothing): 1800 - 144 = 1656 <> 1700.
        c.execute(S("INSERT INTO FPFICHAF VALUES (2, 7, 1844, 144, 1700, 0, 1800, 1656)"));
        c.execute(S("INSERT INTO FPFICHAF VALUES (3, 7, 1000, 0, 1000, 0, 1000, 1000)"));
        c.execute(S("INSERT INTO FPFICHAF VALUES (4, 7, 1000, 0, 1000, 0, 1000, 1000)"));
        c.execute(S("INSERT INTO FPFICHAF VALUES (1, 8, 9999, 0, 9999, 0, 9999, 9999)"));
        const char *eventos[] = {"1, 1, 'SALARIO', 'P'", "2, 5, 'HORA EXTRA', 'P'", "3, 90, 'INSS', 'D'", "4, 91, 'IRRF', 'D'",
                                 "5, 19, 'BASE', 'P'",    "6, 61, 'LIQUIDO', 'P'",   "7, 77, 'PREMIO', 'P'", "8, 300, 'VALE', 'D'"};
        for (const char *e : eventos)
            c.execute(S("INSERT INTO FPEVENTO VALUES (%1)").arg(QString::fromUtf8(e)));
        int id = 0;
        auto item = [&](int func, int evento, const char *ref, const char *valor, int remessa = 7) {
            c.execute(S("INSERT INTO FPFICHA_EVENTO (ID, COD_FUNC, ID_REMESSA, ID_EVENTO, REFERENCIA, VR_PROCESSADO, INC_INSS, FERIAS) "
                        "VALUES (?, ?, ?, ?, ?, ?, 'S', 'N')"),
                      {++id, func, remessa, evento, QString::fromUtf8(ref), QString::fromUtf8(valor)});
        };
        item(1, 1, "30", "2000");
        item(1, 2, "10", "150");
        item(1, 3, "9", "160");
        item(1, 4, "0", "40");
        item(1, 5, "0", "2150");  // event 19: never brought
        item(1, 6, "0", "1950");  // event 61: never brought
        item(2, 1, "30", "1800");
        item(2, 7, "1", "44");
        item(2, 3, "8", "144");
        item(2, 8, "1", "0");     // nothing processed: not brought
        item(4, 1, "30", "1000");
        c.execute(S("INSERT INTO FPRESCISAO VALUES (4, 7, '2026-03-20')"));
        c.close();
    }
    db::Connection &con() { return m_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    QStringList linhas(const QString &sql, const std::vector<QVariant> &p = {})
    {
        QStringList l;
        const db::QueryResult q = exec(sql, p);
        for (const db::Row &r : q.rows) {
            QStringList c;
            for (size_t i = 0; i < r.size(); ++i) {
                const QVariant &v = r[i];
                if (v.isNull())
                    c << S("-");
                else if (q.columns[i].type == db::ColumnType::Numeric)
                    c << Currency::fromVariant(v)->toPlainText(q.columns[i].scale);
                else
                    c << v.toString().trimmed();
            }
            l << c.join(S("|"));
        }
        return l;
    }
    long conta(const QString &tabela) { return long(exec(S("SELECT COUNT(*) FROM ") + tabela).rows.at(0)[0].toLongLong()); }
    std::unique_ptr<test::TestDatabase> m_db;
    QTemporaryDir m_dir;
    QString m_outroCaminho;
};

TEST_F(ImportaOutroTest, TheMonthIsReadBackIntoTheHistoryWithItsDifferencesListed)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    QString pergunta;
    QStringList progresso;
    const ResultadoFolhaOutroSistema r = ImportaFolhaOutroSistema(
        con(), outro, 71, 3, 2026, FormaImportacao::Mes,
        [&](const QString &t) {
            pergunta = t;
            return true;
        },
        [&](int feitos, int total) { progresso << S("%1/%2").arg(feitos).arg(total); });
    EXPECT_EQ(progresso, (QStringList{S("0/4"), S("1/4"), S("2/4"), S("3/4"), S("4/4")}));
    EXPECT_EQ(pergunta, S("Importar a folha de 03/2026 do outro sistema: 4 funcionário(s) para o histórico (FOLGERAL e RDEGERAL) "
                          "da empresa 71. Confirma?"));
    EXPECT_EQ(r.funcionarios, 3);  // the month import brings the terminated one too
    EXPECT_EQ(r.conferidos, 2);
    // The history header carries the sums of its items (the database keeps them); the
    // other system's figures stand beside them in FOL_CONF and in the differences.
    EXPECT_EQ(linhas(S("SELECT MATFUN, EMPRESA, MESANO, STATUS, BRUTO, DESCTO, LIQUIDO, LOTE, CODSET, DATINI, DATFIM "
                       "FROM FOLGERAL ORDER BY MATFUN")),
              (QStringList{S("10|71|032026|9|2150.0000|200.0000|1950.0000|3|01|2026-03-01|2026-03-31"),
                           S("11|71|032026|2|1800.0000|144.0000|1656.0000|3|01|2026-03-01|2026-03-31"),
                           S("12|71|032026|9|1000.0000|0.0000|1000.0000|3|01|2026-03-01|2026-03-31")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, CODRDE, TIPORDE, TIPO, QUANT, VALOR, VALREM, VALDES, OBSERVACAO FROM RDEGERAL "
                       "WHERE MATFUN = 10 ORDER BY CODRDE")),
              (QStringList{S("10|101|0|0|30.0000|2000.0000|2000.0000|0.0000|Imp. SPDATA"),
                           S("10|110|0|0|10.0000|150.0000|150.0000|0.0000|Imp. SPDATA"),
                           S("10|501|0|0|9.0000|160.0000|0.0000|160.0000|Imp. SPDATA"),
                           S("10|502|0|0|0.0000|40.0000|0.0000|40.0000|Imp. SPDATA")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, COD_OUT, CODRDE, OBSERVACAO, NOSSO_VAL, VALOR_OUT, DIFERENCA FROM ERROS_IMPFOL ORDER BY CODIGO")),
              (QStringList{S("11|77|998|Código 998 não está na tabela de rendimentos e descontos da empresa; não importado|0.0000|44.0000|-44.0000"),
                           S("11|2||BRUNO LIMA: o líquido dos itens importados difere do líquido do outro sistema|1656.0000|1700.0000|-44.0000")
                               .replace(S("||"), S("|-|")),
                           S("0|3|-|ZÉ NINGUÉM CPF - 99999999999 Não Localizado em nossa base|0.0000|0.0000|0.0000")}));
    EXPECT_EQ(linhas(S("SELECT EMPRESA, MESANO, NRFUNC, BRUTO, LIQUIDO, NRFUN_OUT, BRUT_OUT, LIQUIDO_OUT, BRUTO_DIF, NRFUNC_DIF FROM FOL_CONF")),
              QStringList{S("71|032026|3|4950.00|4606.00|4|5994.00|5650.00|-1044.00|-1")});
    EXPECT_EQ(linhas(S("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = 72")), QStringList{S("0")});

    // The month is in the history now: the month import refuses it.
    EXPECT_THROW(ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Mes, {}), RecusaLancamento);
}

TEST_F(ImportaOutroTest, TheBatchImportEditsTheSameRowsAndLeavesTerminationsOut)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    const ResultadoFolhaOutroSistema a = ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Lote, {});
    EXPECT_EQ(a.funcionarios, 2);
    EXPECT_EQ(a.linhas.incluidas.at(S("RDEGERAL")), 6);
    const QStringList itens = linhas(S("SELECT MATFUN, CODRDE, TIPORDE, TIPO, VALOR FROM RDEGERAL ORDER BY MATFUN, CODRDE"));
    const ResultadoFolhaOutroSistema b = ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Lote, {});
    EXPECT_EQ(b.linhas.alteradas.at(S("FOLGERAL")), 2);
    EXPECT_EQ(b.linhas.alteradas.at(S("RDEGERAL")), 6);
    EXPECT_EQ(b.linhas.incluidas.count(S("RDEGERAL")), 0u);
    EXPECT_EQ(linhas(S("SELECT MATFUN, CODRDE, TIPORDE, TIPO, VALOR FROM RDEGERAL ORDER BY MATFUN, CODRDE")), itens);
    EXPECT_TRUE(itens.first().startsWith(S("10|101|0|1|")));
    EXPECT_EQ(conta(S("FOLGERAL WHERE MATFUN = 12")), 0);
}

TEST_F(ImportaOutroTest, ANoOrAFailureHalfWayLeavesEveryTableAsBefore)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    EXPECT_THROW(ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Mes, [](const QString &) { return false; }),
                 RecusaLancamento);
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR RDEGERAL BEFORE INSERT AS BEGIN IF (NEW.MATFUN = 12) THEN EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Mes, {}));
    for (const char *t : {"FOLGERAL", "RDEGERAL", "ERROS_IMPFOL", "FOL_CONF"})
        EXPECT_EQ(conta(QString::fromUtf8(t)), 0) << t;
    // A month the other system lacks, a company missing here.
    EXPECT_THROW(ImportaFolhaOutroSistema(con(), outro, 71, 4, 2026, FormaImportacao::Mes, {}), RecusaLancamento);
    EXPECT_THROW(ImportaFolhaOutroSistema(con(), outro, 99, 3, 2026, FormaImportacao::Mes, {}), RecusaLancamento);
}

TEST_F(ImportaOutroTest, TheTerminationsReplaceTheirItemsOnceWithTheRepeatedOnesLogged)
{
    {
        db::ConnectionParams p;
        p.database = m_outroCaminho;
        db::Connection c;
        c.open(p);
        c.execute(S("INSERT INTO FPEVENTO VALUES (9, 2, 'SALDO SALARIO', 'P')"));
        c.execute(S("INSERT INTO FPFICHA_EVENTO (ID, COD_FUNC, ID_REMESSA, ID_EVENTO, REFERENCIA, VR_PROCESSADO, INC_INSS, FERIAS) "
                    "VALUES (20, 4, 7, 9, 2, 50, 'S', 'N')"));
        c.execute(S("INSERT INTO FPFICHA_EVENTO (ID, COD_FUNC, ID_REMESSA, ID_EVENTO, REFERENCIA, VR_PROCESSADO, INC_INSS, FERIAS) "
                    "VALUES (21, 4, 7, 8, 1, 25, 'S', 'N')"));
        // Dismissed on the first day of the month: inside the period.
        c.execute(S("INSERT INTO FPRESCISAO VALUES (2, 7, '2026-03-01')"));
        c.execute(S("INSERT INTO FPRESCISAO VALUES (1, 7, '2026-04-01')"));  // another month
        c.close();
    }
    exec(S("INSERT INTO TABREMDEPARA (NOSSO_COD, COD_OUT, TIPOLAN) VALUES ('101', '2', 0)"));
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (12, 71, 1, '2026-03-20', 11)"));
    exec(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (12, 71, 1, '110', 5)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (12, 71, '032026')"));
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (12, 71, '032026', '101', 700)"));
    const QString consulta = S("SELECT 'R', CAST(DATA_PAG_VERBAS AS VARCHAR(10)), CAST(NULL AS CHAR(6)), CAST(NULL AS NUMERIC(18,4)) FROM RESCISOES "
                               "UNION ALL "
                               "SELECT 'I', CODRDE, MESANO, VALOR FROM RDERES UNION ALL "
                               "SELECT 'G', MESANO, NULL, NULL FROM FOLGERAL UNION ALL SELECT 'E', OBSERVACAO, NULL, NULL FROM ERROS_IMPFOL "
                               "ORDER BY 1, 2");
    const QStringList antes = linhas(consulta);

    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    const QDate de(2026, 3, 1), ate(2026, 3, 31);
    QString pergunta;
    EXPECT_THROW(ImportaRescisoesOutroSistema(con(), outro, 71, de, ate,
                                              [&](const QString &t) {
                                                  pergunta = t;
                                                  return false;
                                              }),
                 RecusaLancamento);
    EXPECT_EQ(pergunta, S("Importar as rescisões de 01/03/2026 a 31/03/2026 do outro sistema: 2 rescisão(ões) para a empresa 71 "
                          "(RESCISOES e RDERES; a folha do mês da rescisão sai do histórico). Confirma?"));
    EXPECT_EQ(linhas(consulta), antes);
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR RDERES BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(ImportaRescisoesOutroSistema(con(), outro, 71, de, ate, {}));
    EXPECT_EQ(linhas(consulta), antes);
    exec(S("DROP TRIGGER T_TESTE_FALHA"));

    const ResultadoRescisoesOutroSistema r = ImportaRescisoesOutroSistema(con(), outro, 71, de, ate, {});
    EXPECT_EQ(r.rescisoes, 1);
    EXPECT_EQ(r.mesAno, S("032026"));
    EXPECT_EQ(linhas(S("SELECT CODIGO, VIARES, CODRDE, MESANO, QUANT, VALREM, VALDES, TIPO FROM RDERES")),
              QStringList{S("12|1|101|032026|30.0000|1000.0000|0.0000|1")});
    EXPECT_EQ(linhas(S("SELECT DATA_PAG_VERBAS FROM RESCISOES")), QStringList{S("2026-03-21")});
    EXPECT_EQ(conta(S("FOLGERAL")), 0);
    EXPECT_EQ(conta(S("RDEGERAL")), 0);
    EXPECT_EQ(r.repetidos, (QStringList{S("00012 - CARLA DIAS"), QString(72, QLatin1Char('-')), S("101 | ITEM 101 | 50,00")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, COD_OUT, OBSERVACAO, VALOR_OUT FROM ERROS_IMPFOL ORDER BY CODIGO")),
              (QStringList{S("11|2|BRUNO LIMA: a rescisão não está cadastrada nesta empresa; itens não importados|0.0000"),
                           S("12|300|Evento 300 - VALE sem código correspondente (TABREMDEPARA); não importado|25.0000")}));
    QString caminho;
    ASSERT_TRUE(GravaLogRescisoes(m_dir.path(), r, &caminho));
    EXPECT_EQ(QFileInfo(caminho).fileName(), S("Rescisao032026.txt"));
    EXPECT_EQ(QFile::permissions(caminho) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile log(caminho);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().split('\n').size(), 4);

    // A period without terminations.
    EXPECT_THROW(ImportaRescisoesOutroSistema(con(), outro, 71, QDate(2025, 1, 1), QDate(2025, 1, 31), {}), RecusaLancamento);
}

TEST_F(ImportaOutroTest, OneEmployeesItemsAreBroughtAgainWithoutTouchingHisHeader)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    auto recusa = [&](int mat) {
        try {
            ReimportaItensOutroSistema(con(), outro, 71, 3, 2026, mat, {});
            return QString();
        } catch (const RecusaLancamento &e) {
            return e.texto();
        }
    };
    EXPECT_EQ(recusa(10), S("O mês 03/2026 não está no histórico do funcionário 10 - ANA SOUZA; importe o mês primeiro. Nada foi gravado."));
    ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Mes, {});
    const QStringList itens = linhas(S("SELECT MATFUN, CODRDE, TIPORDE, TIPO, QUANT, VALOR FROM RDEGERAL ORDER BY MATFUN, CODRDE"));
    exec(S("UPDATE RDEGERAL SET VALOR = 1 WHERE MATFUN = 10 AND CODRDE = '110'"));
    exec(S("DELETE FROM RDEGERAL WHERE MATFUN = 10 AND CODRDE = '502'"));
    exec(S("UPDATE FOLGERAL SET NOME = 'CONFERIDO À MÃO' WHERE MATFUN = 10"));
    exec(S("DELETE FROM ERROS_IMPFOL"));
    QString pergunta;
    EXPECT_THROW(ReimportaItensOutroSistema(con(), outro, 71, 3, 2026, 10,
                                            [&](const QString &t) {
                                                pergunta = t;
                                                return false;
                                            }),
                 RecusaLancamento);
    EXPECT_EQ(pergunta, S("Reimportar os itens de 03/2026 do outro sistema para o funcionário 10 - ANA SOUZA (RDEGERAL da empresa 71): "
                          "4 item(ns). Confirma?"));
    const ResultadoFolhaOutroSistema r = ReimportaItensOutroSistema(con(), outro, 71, 3, 2026, 10, {});
    EXPECT_EQ(r.linhas.alteradas.at(S("RDEGERAL")), 3);
    EXPECT_EQ(r.linhas.incluidas.at(S("RDEGERAL")), 1);
    EXPECT_EQ(linhas(S("SELECT MATFUN, CODRDE, TIPORDE, TIPO, QUANT, VALOR FROM RDEGERAL ORDER BY MATFUN, CODRDE")), itens);
    EXPECT_EQ(linhas(S("SELECT NOME FROM FOLGERAL WHERE MATFUN = 10")), QStringList{S("CONFERIDO À MÃO")});
    EXPECT_EQ(conta(S("ERROS_IMPFOL")), 0);
    // Bruno's unmapped event is listed again; an employee the other system lacks is refused.
    ReimportaItensOutroSistema(con(), outro, 71, 3, 2026, 11, {});
    EXPECT_EQ(conta(S("ERROS_IMPFOL")), 1);
    exec(S("UPDATE FUNCIONARIOS SET CPF = '55555555555' WHERE CODIGO = 11 AND EMP = 71"));
    EXPECT_EQ(recusa(11), S("O funcionário 11 - BRUNO LIMA (CPF 55555555555) não está na folha de 03/2026 do outro sistema; nada foi "
                            "importado."));
    EXPECT_EQ(recusa(99), S("Funcionário 99 não cadastrado na empresa 71."));
}

TEST_F(ImportaOutroTest, TheEventListComesFromAWorkbookOnceAndWhole)
{
    auto planilha = [&](const char *nome, const QList<QStringList> &linhas) {
        office::WorkbookWriter w;
        w.writeText(0, 0, S("CODIGO"));
        w.writeText(0, 1, S("DESCRICAO"));
        for (int i = 0; i < linhas.size(); ++i)
            for (int c = 0; c < linhas[i].size(); ++c) {
                bool numero = false;
                const int v = linhas[i][c].toInt(&numero);
                if (c == 0 && numero)
                    w.writeInteger(i + 1, c, v);
                else
                    w.writeText(i + 1, c, linhas[i][c]);
            }
        const QString p = m_dir.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(w.save(p));
        return p;
    };
    exec(S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, EMPRESA) VALUES (102, 'JA MAPEADO', 71)"));
    const ResultadoImportador ruim =
        ImportaEventosOutroSistema(con(), planilha("ruim.xlsx", {{S("101"), S("SALARIO"), S("P"), S("0")}, {S("X1"), S("?"), S("P"), S("0")}}), 71);
    EXPECT_FALSE(ruim.gravou());
    EXPECT_EQ(conta(S("RDE_OUTROS")), 1);
    const QString p = planilha("eventos.xlsx", {{S("101"), S("SALÁRIO BASE"), S("P"), S("0")},
                                                {S("102"), S("HORAS EXTRAS"), S("P"), S("0")},
                                                {S("90"), S("INSS"), S("D"), S("1")}});
    const ResultadoImportador r = ImportaEventosOutroSistema(con(), p, 71);
    EXPECT_TRUE(r.gravou()) << r.mensagem().toStdString();
    EXPECT_EQ(r.incluidas.at(S("RDE_OUTROS")), 2);
    EXPECT_EQ(r.repetidas, 1);
    EXPECT_EQ(linhas(S("SELECT COD_OUTRO, DESCRICAO, EMPRESA, TIPORDE, TIPO FROM RDE_OUTROS ORDER BY COD_OUTRO")),
              (QStringList{S("90|Inss|71|D|1"), S("101|Salário base|71|P|0"), S("102|JA MAPEADO|71|-|-")}));
    EXPECT_EQ(ImportaEventosOutroSistema(con(), p, 71).repetidas, 3);
    EXPECT_EQ(conta(S("RDE_OUTROS")), 3);
}

TEST_F(ImportaOutroTest, AVacationReplacesTheMonthsReceiptAndHistoryOfItsEmployee)
{
    {
        db::ConnectionParams p;
        p.database = m_outroCaminho;
        db::Connection c;
        c.open(p);
        c.execute(S("INSERT INTO FPFERIAS VALUES (1, 7, '2025-01-01', '2025-12-31', '2026-03-10', '2026-03-29', 20)"));
        c.execute(S("INSERT INTO FPFERIAS VALUES (2, 7, '2025-02-01', '2026-01-31', '2026-03-15', '2026-04-13', 30)"));
        c.execute(S("UPDATE FPFICHA_EVENTO SET FERIAS = 'T' WHERE ID = 1"));  // Ana's salary item is the vacation pay
        c.close();
    }
    // What Ana had for the month: a receipt with its item and a history month with an item.
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1) VALUES (10, 71, '2026-03-02', '032026')"));
    exec(S("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (10, 71, '2026-03-02', '101', 5)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (10, 71, '032026')"));
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (10, 71, '032026', '120', 7)"));
    const QString consulta = S("SELECT 'R', MATFUN, CAST(INIG01 AS VARCHAR(10)), MESPER1 FROM RECFER UNION ALL "
                               "SELECT 'F', MATFUN, CAST(INIG01 AS VARCHAR(10)), CODRDE FROM RDEFER UNION ALL "
                               "SELECT 'G', MATFUN, MESANO, CODRDE FROM RDEGERAL ORDER BY 1, 2, 3, 4");
    const QStringList antes = linhas(consulta);
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    QString pergunta;
    EXPECT_THROW(ImportaFeriasOutroSistema(con(), outro, 71, 3, 2026, 0,
                                           [&](const QString &t) {
                                               pergunta = t;
                                               return false;
                                           }),
                 RecusaLancamento);
    EXPECT_EQ(pergunta, S("Importar as férias de 03/2026 do outro sistema: 2 férias para a empresa 71 (RECFER, RDEFER e o mês no "
                          "histórico, FOLGERAL e RDEGERAL). Confirma?"));
    exec(S("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste'"));
    exec(S("CREATE TRIGGER T_TESTE_FALHA FOR RDEFER BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_FALHA; END"));
    EXPECT_ANY_THROW(ImportaFeriasOutroSistema(con(), outro, 71, 3, 2026, 1, {}));
    EXPECT_EQ(linhas(consulta), antes);
    exec(S("DROP TRIGGER T_TESTE_FALHA"));

    // "Apenas Um": Ana's only.
    const ResultadoFeriasOutroSistema r = ImportaFeriasOutroSistema(con(), outro, 71, 3, 2026, 1, {});
    ASSERT_EQ(r.resumo.size(), 1);
    EXPECT_EQ(r.resumo[0].matFun, 10);
    EXPECT_EQ(r.resumo[0].nome, S("ANA SOUZA"));
    EXPECT_EQ(r.resumo[0].liquido, Currency::fromInt(1950));
    EXPECT_TRUE(r.diferencas.isEmpty());
    EXPECT_EQ(linhas(S("SELECT MATFUN, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1 FROM RECFER")),
              QStringList{S("10|2025-01-01|2025-12-31|2026-03-10|2026-03-29|20|032026")});
    EXPECT_EQ(linhas(S("SELECT INIG01, CODRDE, QUANT, VALOR01 FROM RDEFER")), QStringList{S("2026-03-10|101|30.0000|2000.0000")});
    EXPECT_EQ(linhas(S("SELECT CODRDE, TIPORDE, VALOR FROM RDEGERAL ORDER BY CODRDE")),
              (QStringList{S("101|1|2000.0000"), S("110|0|150.0000"), S("501|0|160.0000"), S("502|0|40.0000")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, CODAFT, STATUS, LIQUIDO FROM FOLGERAL")), QStringList{S("10|21|9|1950.0000")});

    // "Todos": Bruno as well; Ana's month replaced again, not doubled.
    const ResultadoFeriasOutroSistema todos = ImportaFeriasOutroSistema(con(), outro, 71, 3, 2026, 0, {});
    EXPECT_EQ(todos.resumo.size(), 2);
    EXPECT_EQ(linhas(S("SELECT MATFUN, COUNT(*) FROM RECFER GROUP BY MATFUN")), (QStringList{S("10|1"), S("11|1")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, COUNT(*) FROM RDEGERAL GROUP BY MATFUN")), (QStringList{S("10|4"), S("11|2")}));
    EXPECT_EQ(linhas(S("SELECT MATFUN, STATUS FROM FOLGERAL ORDER BY MATFUN")), (QStringList{S("10|9"), S("11|2")}));
    EXPECT_THROW(ImportaFeriasOutroSistema(con(), outro, 71, 4, 2026, 0, {}), RecusaLancamento);
}

TEST_F(ImportaOutroTest, TheOtherDatabaseIsReadOnlyAndAFileItCannotOpenIsRefused)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    EXPECT_ANY_THROW(outro.execute(S("DELETE FROM FPFUNC")));

    const QString lixo = m_dir.filePath(S("ANTIGO.FDB"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(16384, 'x'));
    f.close();
    db::Connection velho;
    try {
        AbreBancoOutroSistema(velho, lixo);
        ADD_FAILURE() << "opened";
    } catch (const RecusaLancamento &e) {
        EXPECT_TRUE(e.texto().contains(S("backup (gbak)"))) << e.texto().toStdString();
    }
}

TEST_F(ImportaOutroTest, TheScreenAsksImportsAndListsTheMonthsDifferences)
{
    const Sessao antes = sessao();
    sessao().CodEmpresa = 71;
    test::ScopedPrompter prompts;
    TFR_Importa tela(&con());
    tela.EdBanco->setText(m_outroCaminho);
    tela.CBMes->setCurrentIndex(2);
    tela.SpinAno->setValue(2026);
    EXPECT_EQ(tela.LbTotais->text(), S("Mês ainda não importado."));
    // Another company's difference of the same month stays on its own screen.
    exec(S("INSERT INTO ERROS_IMPFOL (MATFUN, EMPRESA, MESANO, OBSERVACAO) VALUES (10, 72, '032026', 'DA OUTRA EMPRESA')"));
    prompts->answerConfirm(true);
    tela.IncFlClick();
    ASSERT_EQ(prompts->questions().size(), 1);
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_TRUE(prompts->messages().last().startsWith(S("Importação concluída: 3 funcionário(s), 2 conferido(s)")))
        << prompts->messages().last().toStdString();
    EXPECT_EQ(tela.ErrosImp_CDS->recordCount(), 3);
    EXPECT_EQ(linhas(S("SELECT DISTINCT EMPRESA FROM ERROS_IMPFOL WHERE OBSERVACAO <> 'DA OUTRA EMPRESA'")), QStringList{S("71")});
    // The month's lists side by side: choosing Bruno in this system's list shows his
    // record and items on the other side.
    EXPECT_EQ(tela.Listas->Zuzaz_CDS->recordCount(), 4);
    EXPECT_EQ(tela.Listas->Folha_CDS->recordCount(), 3);
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(tela.Listas->Folha_CDS->fieldByName(S("MATFUN")).asInteger(), 11);
    EXPECT_EQ(tela.Listas->Zuzaz_CDS->fieldByName(S("NOME")).asString(), S("BRUNO LIMA"));
    EXPECT_EQ(tela.Listas->RemDesc->recordCount(), 3);
    EXPECT_EQ(tela.Listas->RdeGeral_CDS->recordCount(), 2);
    // Carla's record carries her termination in the batch.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(2, 0));
    EXPECT_TRUE(tela.LbFichaOutro->text().startsWith(S("Rescisão no lote, demissão em 20/03/2026"))) << tela.LbFichaOutro->text().toStdString();
    // A double click on the other system's items brings them again for the employee chosen here.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    prompts->answerConfirm(true);
    tela.DBGrid8DblClick();
    ASSERT_EQ(prompts->questions().size(), 2);
    EXPECT_TRUE(prompts->questions().last().contains(S("funcionário 11 - BRUNO LIMA"))) << prompts->questions().last().toStdString();
    EXPECT_EQ(tela.Listas->Folha_CDS->fieldByName(S("MATFUN")).asInteger(), 11);
    EXPECT_EQ(tela.ErrosImp_CDS->recordCount(), 4);  // the unmapped event once more
    EXPECT_TRUE(tela.LbTotais->text().contains(S("Diferença no líquido -1.044,00"))) << tela.LbTotais->text().toStdString();
    // The other system's totals keyed by hand: "Comparar", then "Salvar" works the differences out again.
    EXPECT_FALSE(tela.BitBtn8->isEnabled());
    tela.BitBtn7Click();
    EXPECT_TRUE(tela.BitBtn8->isEnabled());
    tela.SpinNrFunOut->setValue(3);
    tela.EdBrutOut->setText(S("5.000,00"));
    tela.BitBtn8Click();
    EXPECT_EQ(linhas(S("SELECT NRFUN_OUT, NRFUNC_DIF, BRUT_OUT, BRUTO_DIF, LIQUIDO_OUT, LIQUIDO_DIF FROM FOL_CONF")),
              QStringList{S("3|0|5000.00|-50.00|5650.00|-1044.00")});
    EXPECT_FALSE(tela.BitBtn8->isEnabled());
    EXPECT_THROW(GravaTotaisOutroSistema(con(), 71, S("042026"), TotaisOutroSistema{}), RecusaLancamento);
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty()) {
        tela.show();
        tela.grab().save(QDir(pasta).filePath(S("Importa.png")));
    }
    sessao() = antes;
}

// On a 1366x768 desktop (less the title bar and the task bar) every page's lists keep
// rows to read and the header band keeps its controls whole.
TEST_F(ImportaOutroTest, TheScreenHoldsItsLayoutOnA1366x768Desktop)
{
    const Sessao antes = sessao();
    sessao().CodEmpresa = 71;
    test::ScopedPrompter prompts;
    {
        db::ConnectionParams p;
        p.database = m_outroCaminho;
        db::Connection c;
        c.open(p);
        c.execute(S("INSERT INTO FPFERIAS VALUES (1, 7, '2025-01-01', '2025-12-31', '2026-03-10', '2026-03-29', 20)"));
        c.close();
    }
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (12, 71, 1, '2026-03-20')"));
    TFR_Importa tela(&con());
    tela.EdBanco->setText(m_outroCaminho);
    tela.CBMes->setCurrentIndex(2);
    tela.SpinAno->setValue(2026);
    prompts->answerConfirm(true);
    tela.IncFlClick();
    tela.BitBtn4Click();
    tela.BitBtn5Click();
    prompts->answerConfirm(true);
    tela.BitBtn12Click();
    EXPECT_EQ(tela.Listas->ZuzazFer_CDS->recordCount(), 1);

    const QSize area(1366, 768 - 30 - 40);
    EXPECT_LE(tela.minimumSizeHint().width(), area.width());
    EXPECT_LE(tela.minimumSizeHint().height(), area.height());
    tela.setWindowState(Qt::WindowNoState);
    tela.resize(area);
    tela.show();
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    for (int i = 0; i < tela.PageControl1->count(); ++i) {
        tela.PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString pagina = tela.PageControl1->tabText(i);
        for (DBGrid *g : tela.PageControl1->widget(i)->findChildren<DBGrid *>()) {
            const int linha = g->verticalHeader()->defaultSectionSize();
            EXPECT_GE(g->viewport()->height(), 4 * linha) << pagina.toStdString() << " " << g->objectName().toStdString();
            EXPECT_GE(g->width(), 400) << pagina.toStdString() << " " << g->objectName().toStdString();
        }
        if (!pasta.isEmpty())
            tela.grab().save(QDir(pasta).filePath(S("Importa_%1.png").arg(i)));
    }
    for (QWidget *w : tela.findChildren<QWidget *>()) {
        if (!w->isVisible() || !(qobject_cast<QPushButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QSpinBox *>(w)
                                 || qobject_cast<QComboBox *>(w)))
            continue;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        const QRect r(w->mapTo(&tela, QPoint(0, 0)), w->size());
        EXPECT_TRUE(tela.rect().contains(r)) << w->objectName().toStdString();
    }
    sessao() = antes;
}

// The rows of a list as "A|B|C" of the fields named, as a grid shows them, without moving it.
QStringList conteudo(const ClientDataSet &d, const QStringList &campos)
{
    QStringList l;
    if (!d.active())
        return l;
    const QStringList nomes = d.fieldNames();
    for (int i = 0; i < d.recordCount(); ++i) {
        QStringList c;
        for (const QString &f : campos)
            c << d.displayTextAt(i, int(nomes.indexOf(f))).trimmed();
        l << c.join(S("|"));
    }
    return l;
}

TEST_F(ImportaOutroTest, TheListsShowBothSidesOfTheEmployeesMonthAndFollowTheCurrentRow)
{
    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    ImportaFolhaOutroSistema(con(), outro, 71, 3, 2026, FormaImportacao::Mes, {});
    // The same employee code in another company, same month: never on this company's side.
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BRUTO) VALUES (10, 72, '032026', 777)"));
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (10, 72, '032026', '999', 777)"));

    ListasOutroSistema l(&con());
    l.setBancoOutro(&outro);
    EXPECT_EQ(l.abreMes(71, 3, 2026), 7);  // the month's first batch
    const QStringList ficha{S("COD_FUNC"), S("NRO_CPF"), S("NOME"), S("PROVENTOS"), S("DESCONTOS"), S("LIQUIDO")};
    EXPECT_EQ(conteudo(*l.Zuzaz_CDS, ficha), (QStringList{S("1|11111111111|ANA SOUZA|2.150,00|200,00|1.950,00"),
                                                         S("2|22222222222|BRUNO LIMA|1.844,00|144,00|1.700,00"),
                                                         S("4|33333333333|CARLA DIAS|1.000,00|0,00|1.000,00"),
                                                         S("3|99999999999|ZÉ NINGUÉM|1.000,00|0,00|1.000,00")}));
    const QStringList folha{S("MATFUN"), S("CPF"), S("NOME"), S("BRUTO"), S("DESCTO"), S("LIQUIDO"), S("STATUS")};
    EXPECT_EQ(conteudo(*l.Folha_CDS, folha), (QStringList{S("10|11111111111|ANA SOUZA|2.150,00|200,00|1.950,00|9"),
                                                         S("11|22222222222|BRUNO LIMA|1.800,00|144,00|1.656,00|2"),
                                                         S("12|33333333333|CARLA DIAS|1.000,00|0,00|1.000,00|9")}));
    const QStringList deles{S("COD_EVENTO"), S("NOME"), S("TIPO"), S("REFERENCIA"), S("VR_PROCESSADO")};
    const QStringList nossos{S("CODRDE"), S("DESCRICAO"), S("QUANT"), S("VALREM"), S("VALDES")};
    // Ana is current on both sides; the other system's events 19 and 61 stay out.
    EXPECT_EQ(l.Zuzaz_CDS->fieldByName(S("COD_FUNC")).asInteger(), 1);
    EXPECT_EQ(conteudo(*l.RemDesc, deles), (QStringList{S("1|SALARIO|0|30,00|2.000,00"), S("5|HORA EXTRA|0|10,00|150,00"),
                                                       S("90|INSS|1|9,00|160,00"), S("91|IRRF|1|0,00|40,00")}));
    EXPECT_EQ(conteudo(*l.RdeGeral_CDS, nossos), (QStringList{S("101|ITEM 101|30,00|2.000,00|0,00"), S("110|ITEM 110|10,00|150,00|0,00"),
                                                             S("501|ITEM 501|9,00|0,00|160,00"), S("502|ITEM 502|0,00|0,00|40,00")}));
    // Moving in this system's list takes the other list to the same CPF, each item list following.
    l.Folha_CDS->next();
    EXPECT_EQ(l.Zuzaz_CDS->fieldByName(S("COD_FUNC")).asInteger(), 2);
    EXPECT_EQ(conteudo(*l.RemDesc, deles),
              (QStringList{S("1|SALARIO|0|30,00|1.800,00"), S("77|PREMIO|0|1,00|44,00"), S("90|INSS|1|8,00|144,00")}));
    EXPECT_EQ(conteudo(*l.RdeGeral_CDS, nossos), (QStringList{S("101|ITEM 101|30,00|1.800,00|0,00"), S("501|ITEM 501|8,00|0,00|144,00")}));
    EXPECT_TRUE(l.Rescis->isEmpty());
    l.Folha_CDS->next();
    EXPECT_EQ(l.Zuzaz_CDS->fieldByName(S("COD_FUNC")).asInteger(), 4);
    EXPECT_EQ(conteudo(*l.Rescis, {S("DTA_DEMISSAO")}), QStringList{S("20/03/2026")});
    // The other list moved by itself: its items follow it, this system's side stays.
    l.Zuzaz_CDS->last();
    EXPECT_EQ(l.Zuzaz_CDS->fieldByName(S("NOME")).asString(), S("ZÉ NINGUÉM"));
    EXPECT_TRUE(l.RemDesc->isEmpty());
    EXPECT_EQ(l.Folha_CDS->fieldByName(S("MATFUN")).asInteger(), 12);

    // Another company's month: its own history only, the other system's list as it is.
    l.abreMes(72, 3, 2026);
    EXPECT_EQ(conteudo(*l.Folha_CDS, {S("MATFUN"), S("NOME")}), QStringList{S("10|ANA EM OUTRA")});
    EXPECT_EQ(conteudo(*l.RdeGeral_CDS, {S("CODRDE"), S("VALOR")}), QStringList{S("999|777,00")});
    EXPECT_EQ(l.Zuzaz_CDS->recordCount(), 4);
    // A month the other system lacks: no batch, its lists empty.
    EXPECT_EQ(l.abreMes(71, 4, 2026), 0);
    EXPECT_TRUE(l.Zuzaz_CDS->isEmpty());
    EXPECT_TRUE(l.RemDesc->isEmpty());
    EXPECT_TRUE(l.Folha_CDS->isEmpty());
    // Without the other database this system's side still opens.
    l.setBancoOutro(nullptr);
    EXPECT_EQ(l.abreMes(71, 3, 2026), 0);
    EXPECT_EQ(l.Folha_CDS->recordCount(), 3);
    EXPECT_FALSE(l.Zuzaz_CDS->active());
}

TEST_F(ImportaOutroTest, TheTerminationAndVacationListsFollowTheirRowsOnBothSides)
{
    {
        db::ConnectionParams p;
        p.database = m_outroCaminho;
        db::Connection c;
        c.open(p);
        c.execute(S("INSERT INTO FPFERIAS VALUES (1, 7, '2025-01-01', '2025-12-31', '2026-03-10', '2026-03-29', 20)"));
        c.execute(S("INSERT INTO FPFERIAS VALUES (2, 7, '2025-02-01', '2026-01-31', '2026-04-15', '2026-05-14', 30)"));  // April
        c.execute(S("INSERT INTO FPRESCISAO VALUES (2, 7, '2026-03-01')"));
        c.close();
    }
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (12, 71, 1, '2026-03-20')"));
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (11, 71, 1, '2026-03-01')"));
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (10, 71, 1, '2026-02-27')"));  // before the period
    exec(S("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA) VALUES (10, 72, 1, '2026-03-20')"));  // another company
    exec(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (12, 71, 1, '110', 5)"));
    exec(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (11, 71, 1, '101', 6)"));
    exec(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR) VALUES (11, 72, 1, '101', 9)"));

    db::Connection outro;
    AbreBancoOutroSistema(outro, m_outroCaminho);
    ListasOutroSistema l(&con());
    l.setBancoOutro(&outro);
    l.abreRescisoes(71, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(conteudo(*l.Rescisao, {S("COD_FUNC"), S("NOME"), S("DTA_DEMISSAO"), S("MES_PROC"), S("ANO_PROC")}),
              (QStringList{S("2|BRUNO LIMA|01/03/2026|3|2026"), S("4|CARLA DIAS|20/03/2026|3|2026")}));
    const QStringList deles{S("COD_EVENTO"), S("VR_PROCESSADO")};
    EXPECT_EQ(conteudo(*l.RemDescRes, deles), (QStringList{S("1|1.800,00"), S("77|44,00"), S("90|144,00")}));
    l.Rescisao->next();
    EXPECT_EQ(conteudo(*l.RemDescRes, deles), QStringList{S("1|1.000,00")});
    EXPECT_EQ(conteudo(*l.Rescisoes_CDS, {S("CODIGO"), S("NOME"), S("SAIDA")}),
              (QStringList{S("11|BRUNO LIMA|01/03/2026"), S("12|CARLA DIAS|20/03/2026")}));
    EXPECT_EQ(conteudo(*l.RdeRes_CDS, {S("CODRDE"), S("VALOR")}), QStringList{S("101|6,00")});
    l.Rescisoes_CDS->next();
    EXPECT_EQ(conteudo(*l.RdeRes_CDS, {S("CODRDE"), S("DESCRICAO"), S("VALOR")}), QStringList{S("110|ITEM 110|5,00")});

    l.abreFerias(71, 3, 2026);
    EXPECT_EQ(conteudo(*l.FeriasPer_CDS, {S("COD_FUNC"), S("NOME"), S("DTA_INI_GOZO"), S("DTA_FIN_GOZO"), S("NR_DIAS_FERIAS")}),
              QStringList{S("1|ANA SOUZA|10/03/2026|29/03/2026|20")});
    EXPECT_EQ(l.RemDescFer->recordCount(), 4);
    const ResultadoFeriasOutroSistema r = ImportaFeriasOutroSistema(con(), outro, 71, 3, 2026, 0, {});
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (10, 72, '032026')"));
    exec(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (10, 72, '032026', '999', 777)"));
    l.mostraResumoFerias(71, 3, 2026, r.resumo);
    EXPECT_EQ(conteudo(*l.ZuzazFer_CDS, {S("MATFUN"), S("NOME"), S("BRUTO"), S("LIQUIDO")}),
              QStringList{S("10|ANA SOUZA|2.150,00|1.950,00")});
    EXPECT_EQ(conteudo(*l.RdeGeralFer_CDS, {S("CODRDE"), S("TIPORDE"), S("VALOR")}),
              (QStringList{S("101|0|2.000,00"), S("110|0|150,00"), S("501|0|160,00"), S("502|0|40,00")}));
    // An empty summary empties the items beside it.
    l.mostraResumoFerias(71, 3, 2026, {});
    EXPECT_TRUE(l.RdeGeralFer_CDS->isEmpty());
}

// Each import is recorded in the audit log with who ran it, the company, the month and the
// rows it wrote.
class ImportaAuditoriaTest : public test::ShellFixture {
protected:
    test::TestDatabase log{QStringLiteral("log")};
    void SetUp() override
    {
        ShellFixture::SetUp();
        dados->TOLV_LOG.setDatabase(log.path());
        dados->TOLV_LOG.connect();
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (71, 'EMPRESA 71')"));
        exec(S("INSERT INTO FOL_CONF (EMPRESA, MESANO, NRFUNC, BRUTO, DESCTO, LIQUIDO) VALUES (71, '032026', 2, 3000, 300, 2700)"));
        sessao().CodEmpresa = 71;
    }
};

TEST_F(ImportaAuditoriaTest, TheOtherSystemsTotalsSavedAreRecordedInTheAuditLog)
{
    TFR_Importa tela(&dados->TOLV.connection());
    tela.CBMes->setCurrentIndex(2);
    tela.SpinAno->setValue(2026);
    tela.BitBtn7Click();
    tela.SpinNrFunOut->setValue(2);
    tela.EdBrutOut->setText(S("3.100,00"));
    tela.EdDesctoOut->setText(S("300,00"));
    tela.EdLiquidoOut->setText(S("2.800,00"));
    tela.BitBtn8Click();
    const db::QueryResult r = log.connection().execute(
        S("SELECT L.NOMETABELA, L.NOMEUSU, E.CONTEUDO FROM TAB_LOG L JOIN ESP_LOG E ON E.ID_LOG = L.CODIGO"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString().trimmed(), S("FOL_CONF"));
    EXPECT_EQ(r.rows[0][1].toString().trimmed(), S("SUPORTE"));
    EXPECT_EQ(r.rows[0][2].toString(), S("Rotina: Salvar (totais do outro sistema)\r\nUsuário: SUPORTE\r\nEmpresa: 71\r\nMês: 032026\r\n"
                                         "FOL_CONF: 1 linha alterada"));
    EXPECT_EQ(exec(S("SELECT LIQUIDO_DIF FROM FOL_CONF")).rows.at(0)[0].value<Currency>(), Currency::fromInt(-100));
}

} // namespace
