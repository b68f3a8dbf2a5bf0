// The console's column fixes: each copies or recomputes a column of the session company's
// rows, counts before asking, and a rerun finds nothing to change.
#include "tools/CorrecoesColunas.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class CorrecoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<test::TestDatabase>();
        for (int e : {71, 72})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, 'E')"), {e});
        auto func = [&](int cod, int emp, const char *nome, const char *adm, int codaft) {
            exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, SETOR, FUNCAO, CODCON, ADMISSAO, CODAFT, DEPIR, DEPSF) "
                   "VALUES (?, ?, ?, '01', 'C01', 3, ?, ?, 0, 0)"),
                 {cod, emp, QString::fromUtf8(nome), QString::fromUtf8(adm), codaft});
        };
        func(1, 71, "ANA", "2015-03-10", 0);
        func(2, 71, "BRUNO", "2016-01-05", 0);
        func(3, 71, "CARLA", "2017-01-05", 5);  // terminated
        func(1, 72, "OUTRA ANA", "2015-03-10", 0);
    }
    db::Connection &con() { return m_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    QStringList linhas(const QString &sql)
    {
        QStringList l;
        const db::QueryResult q = exec(sql);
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
    ResultadoCorrecao corrige(CorrecaoColuna c, bool resposta = true)
    {
        m_pergunta.clear();
        return CorrigeColuna(con(), c, 71, S("031990"), 1, [&](const QString &t) {
            m_pergunta = t;
            return resposta;
        });
    }
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_pergunta;
};

TEST_F(CorrecoesTest, EachFixChangesOnlyTheCompanysRowsAndARerunFindsNothing)
{
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 71, 'A', 0, 0)"));
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 71, 'B', 0, 1)"));
    exec(S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 72, 'C', 0, 0)"));
    // The counts drifted from the dependants (as an old import left them).
    exec(S("UPDATE FUNCIONARIOS SET DEPIR = 0, DEPSF = 0"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 71, 1, '41105')"));
    exec(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 71, 2, '99999')"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 71, '011990', NULL, 1)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 71, '021990', 'X99', 3)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO, CODCON) VALUES (1, 72, '011990', NULL, 1)"));
    exec(S("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '031990', '02')"));
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, CODSET) VALUES (1, 71, '031990', '101', 0, 1, '01')"));
    exec(S("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, CODSET) VALUES (1, 71, '021990', '101', 0, 1, '01')"));

    struct Caso {
        CorrecaoColuna correcao;
        const char *consulta;
        QStringList esperado;
        const char *pergunta;
    };
    const Caso casos[] = {
        {CorrecaoColuna::SalarioFamilia, "SELECT CODIGO, EMP, DEPIR, DEPSF FROM FUNCIONARIOS WHERE CODIGO = 1 ORDER BY EMP",
         {S("1|71|2|1"), S("1|72|0|0")}, "Atz. Sal. Familia: na empresa 71 serão alteradas FUNCIONARIOS 1 linha. Confirma?"},
        {CorrecaoColuna::Cbo, "SELECT CODIGO, CBOSEFIP FROM FUNCIONARIOS WHERE EMP = 71 ORDER BY CODIGO",
         {S("1|41105"), S("2|41105"), S("3|41105")}, nullptr},
        {CorrecaoColuna::FuncaoVazia, "SELECT EMPRESA, MESANO, FUNCAO FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|C01"), S("71|021990|X99"), S("72|011990|-")}, nullptr},
        {CorrecaoColuna::FuncaoHistorico, "SELECT EMPRESA, MESANO, FUNCAO FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|C01"), S("71|021990|C01"), S("72|011990|-")}, nullptr},
        {CorrecaoColuna::ContratoHistorico, "SELECT EMPRESA, MESANO, CODCON FROM FOLGERAL ORDER BY EMPRESA, MESANO",
         {S("71|011990|3"), S("71|021990|3"), S("72|011990|1")},
         "Por Tipo Cont Zuzaz: na empresa 71 serão alteradas FOLGERAL 1 linha. Confirma?"},
        {CorrecaoColuna::SetorItensMes, "SELECT MESANO, CODSET FROM RDEMES ORDER BY MESANO",
         {S("021990|01"), S("031990|02")}, nullptr},
    };
    for (const Caso &c : casos) {
        const ResultadoCorrecao r = corrige(c.correcao);
        EXPECT_FALSE(r.linhas.alteradas.empty()) << c.consulta;
        if (c.pergunta)
            EXPECT_EQ(m_pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(linhas(QString::fromUtf8(c.consulta)), c.esperado) << c.consulta;
        const ResultadoCorrecao de_novo = corrige(c.correcao);
        EXPECT_TRUE(de_novo.linhas.alteradas.empty()) << c.consulta;
        EXPECT_TRUE(m_pergunta.isEmpty()) << c.consulta;  // nothing to change: nothing asked
    }
}

TEST_F(CorrecoesTest, TheHistorySyncSetsTheMonthBoundsAndLeavesThe13thAlone)
{
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET) VALUES (2, 71, '022024', 'NOME ANTIGO', NULL)"));
    exec(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET) VALUES (2, 71, '132024', 'NOME ANTIGO', NULL)"));
    // A no keeps everything.
    EXPECT_THROW(corrige(CorrecaoColuna::SincronizaHistorico, false), RecusaLancamento);
    EXPECT_EQ(linhas(S("SELECT NOME FROM FOLGERAL WHERE MESANO = '022024'")), QStringList{S("NOME ANTIGO")});
    corrige(CorrecaoColuna::SincronizaHistorico);
    EXPECT_EQ(linhas(S("SELECT MESANO, NOME, CODSET, DATINI, DATFIM FROM FOLGERAL ORDER BY MESANO")),
              (QStringList{S("022024|BRUNO|01|2024-02-01|2024-02-29"), S("132024|NOME ANTIGO|-|-|-")}));
}

TEST_F(CorrecoesTest, TheVacationDueDateOfTheOnlyReceiptAndTheOnesWithSeveralNamed)
{
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU) VALUES (1, 71, '2016-06-01', '2015-01-01', '2015-12-31')"));
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (2, 71, '2017-02-01')"));
    exec(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (2, 71, '2018-02-01')"));
    const ResultadoCorrecao r = corrige(CorrecaoColuna::VencimentoFerias);
    EXPECT_EQ(r.aviso, S("Funcionários com mais de um recibo de férias, não alterados: 2"));
    EXPECT_EQ(linhas(S("SELECT MATFUN, INIAQU, FIMAQU FROM RECFER ORDER BY MATFUN, INIG01")),
              (QStringList{S("1|2015-03-10|2016-03-09"), S("2|-|-"), S("2|-|-")}));
    EXPECT_EQ(linhas(S("SELECT CODIGO, EMP, VENCFER FROM FUNCIONARIOS ORDER BY EMP, CODIGO")),
              (QStringList{S("1|71|2017-03-09"), S("2|71|-"), S("3|71|-"), S("1|72|-")}));
}

} // namespace
