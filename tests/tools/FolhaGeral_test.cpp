// The released payroll of a month on the console: confirming an employee's month and
// stamping its sector, the sector's counts, and deleting a month whole.
#include "tools/FolhaGeral.h"

#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

#define S QStringLiteral

class FolhaGeralTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new test::TestDatabase;
        db::schema::apply(s_db->connection(), S("demo"));
        // May 2026 of employees 1, 2 and 4, keyed as another system's months.
        for (int matfun : {1, 2, 4}) {
            LancamentoOutroSistema l;
            l.empresa = 1;
            l.matFun = matfun;
            l.mes = 5;
            l.ano = 2026;
            l.tabParametros = 1;
            LancaOutroSistema(s_db->connection(), l);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    db::Connection &con() { return s_db->connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    static test::TestDatabase *s_db;
};

test::TestDatabase *FolhaGeralTest::s_db = nullptr;

TEST_F(FolhaGeralTest, ConfirmingTogglesTheMonthAndStampsTheSectorOnHeaderAndItemsAlike)
{
    const QString setor = exec(S("SELECT FIRST 1 CODIGO FROM SETORES WHERE EMPRESA = 1 AND CODIGO <> "
                                 "(SELECT SETOR FROM FUNCIONARIOS WHERE CODIGO = 2 AND EMP = 1) ORDER BY CODIGO"))
                              .rows.at(0)[0]
                              .toString()
                              .trimmed();
    const auto setores = [&](int matfun) {
        QStringList l;
        l << exec(S("SELECT CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '052026'"), {matfun})
                 .rows.at(0)[0].toString().trimmed();
        for (const db::Row &r :
             exec(S("SELECT DISTINCT CODSET FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = '052026'"), {matfun}).rows)
            l << r[0].toString().trimmed();
        return l;
    };
    const QStringList outro = setores(1);
    const ContagemSetor antes = ContaSetor(con(), 1, S("052026"), setor);

    int status = 0;
    const ResultadoLancamento r = AlternaConferenciaMes(con(), 1, 2, S("052026"), setor, &status);
    EXPECT_EQ(status, 9);
    EXPECT_EQ(setores(2), (QStringList{setor, setor}));
    EXPECT_EQ(setores(1), outro);  // another employee's month is left alone
    const long itens = exec(S("SELECT COUNT(*) FROM RDEGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '052026'")).rows.at(0)[0].toInt();
    EXPECT_EQ(r.mensagem(), S("Lançamento concluído.\nFOLGERAL: 1 linha alterada\nRDEGERAL: %1 linhas alteradas").arg(itens));

    const ContagemSetor c = ContaSetor(con(), 1, S("052026"), setor);
    EXPECT_EQ(c.liberados, antes.liberados + 1);
    EXPECT_EQ(c.total, antes.total + 1);
    EXPECT_EQ(c.liberados + c.aLiberar, c.total);

    AlternaConferenciaMes(con(), 1, 2, S("052026"), QString(), &status);
    EXPECT_EQ(status, 2);
    const ContagemSetor d = ContaSetor(con(), 1, S("052026"), setor);
    EXPECT_EQ(d.liberados, antes.liberados);
    EXPECT_EQ(d.aLiberar, antes.aLiberar + 1);

    EXPECT_THROW(AlternaConferenciaMes(con(), 1, 2, S("052026"), S("999999999")), RecusaLancamento);
    EXPECT_THROW(AlternaConferenciaMes(con(), 1, 6, S("052026"), setor), RecusaLancamento);
    EXPECT_EQ(exec(S("SELECT STATUS FROM FOLGERAL WHERE MATFUN = 2 AND EMPRESA = 1 AND MESANO = '052026'")).rows.at(0)[0].toInt(), 2);
}

TEST_F(FolhaGeralTest, DeletingAMonthTakesItsItemsWithIt)
{
    const auto conta = [&](const char *tabela) {
        return exec(S("SELECT COUNT(*) FROM %1 WHERE MATFUN = 4 AND EMPRESA = 1 AND MESANO = '052026'").arg(QString::fromLatin1(tabela)))
            .rows.at(0)[0]
            .toInt();
    };
    const int itens = conta("RDEGERAL");
    ASSERT_GT(itens, 0);
    EXPECT_EQ(ExcluiMesHistorico(con(), 1, 4, S("052026")).mensagem(),
              S("Lançamento concluído.\nFOLGERAL: 1 linha excluída\nRDEGERAL: %1 linhas excluídas").arg(itens));
    EXPECT_EQ(conta("FOLGERAL"), 0);
    EXPECT_EQ(conta("RDEGERAL"), 0);
    EXPECT_EQ(exec(S("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = 1 AND EMPRESA = 1 AND MESANO = '052026'")).rows.at(0)[0].toInt(), 1);
    EXPECT_THROW(ExcluiMesHistorico(con(), 1, 4, S("052026")), RecusaLancamento);
}

} // namespace
