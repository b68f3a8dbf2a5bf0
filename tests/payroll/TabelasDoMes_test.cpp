// The statutory parameter table checked against the month a calculation is for: which
// table is out of date and what would serve the month, and the one question a screen asks.
#include "payroll/TabelasDoMes.h"

#include "platform/db/FbConnection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

class TabelasDoMes : public ::testing::Test {
protected:
    test::TestDatabase db;
    test::ScopedPrompter prompter;

    void tabela(int numero, const QVariant &inicio, const QVariant &fim)
    {
        db.connection().execute(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, DATAINI, DATAFIM, FAIXA4IRRFI, "
                                               "FAIXA4IRRFF, DEDUC4IRRF, FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, "
                                               "PERCENALIMENT) VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0)"),
                                {numero, inicio, fim});
    }
};

const QString Desatualizada = QStringLiteral("A tabela de parâmetros nº %1 (INSS, IRRF e salário mínimo) %2 e não vale "
                                             "para o mês %3: a tabela do mês está desatualizada.");

TEST_F(TabelasDoMes, SaysWhichTableIsOutOfDateForTheMonth)
{
    tabela(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    tabela(3, QDate(2026, 12, 15), QVariant());  // from mid-December on
    tabela(4, QVariant(), QDate(2025, 12, 31));
    tabela(5, QVariant(), QVariant());           // no dates: nothing to check
    const struct {
        const char *nome;
        int numero;
        QDate dia;
        QString aviso;
    } casos[] = {
        {"December 2026 in the 2026 table", 1, QDate(2026, 12, 1), QString()},
        {"its first month", 1, QDate(2026, 1, 31), QString()},
        {"January 2027 after the 2026 table",
         1,
         QDate(2027, 1, 1),
         Desatualizada.arg(1).arg(QStringLiteral("vale de 01/01/2026 a 31/12/2026"), QStringLiteral("01/2027")) +
             QStringLiteral(" A tabela nº 3 vale para 01/2027: escolha-a no cadastro da empresa.")},
        {"December 2025 before the 2026 table",
         1,
         QDate(2025, 12, 31),
         Desatualizada.arg(1).arg(QStringLiteral("vale de 01/01/2026 a 31/12/2026"), QStringLiteral("12/2025")) +
             QStringLiteral(" Cadastre a tabela de parâmetros em vigor em 12/2025.")},
        {"a table beginning within the month serves it", 3, QDate(2026, 12, 1), QString()},
        {"a table beginning after the month",
         3,
         QDate(2026, 11, 30),
         Desatualizada.arg(3).arg(QStringLiteral("vale a partir de 15/12/2026"), QStringLiteral("11/2026")) +
             QStringLiteral(" A tabela nº 1 vale para 11/2026: escolha-a no cadastro da empresa.")},
        {"a table without a beginning, ended",
         4,
         QDate(2026, 1, 1),
         Desatualizada.arg(4).arg(QStringLiteral("vale até 31/12/2025"), QStringLiteral("01/2026")) +
             QStringLiteral(" A tabela nº 1 vale para 01/2026: escolha-a no cadastro da empresa.")},
        {"a table without dates", 5, QDate(2030, 6, 1), QString()},
        {"a table that does not exist", 9, QDate(2027, 1, 1), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(AvisoTabelaForaDoMes(db.connection(), c.numero, c.dia), c.aviso);
    }
}

// Out of date: asked once; a no stops, a yes is kept for that table and month only.
TEST_F(TabelasDoMes, TheClerkIsAskedOnceForTheTableAndMonth)
{
    tabela(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ConfirmacaoTabelas confirmacao;
    EXPECT_TRUE(confirmacao.confirma(db.connection(), 1, QDate(2026, 12, 1)));
    EXPECT_TRUE(prompter->questions().isEmpty());

    prompter->answerConfirm(false);
    EXPECT_FALSE(confirmacao.confirma(db.connection(), 1, QDate(2027, 1, 1)));
    ASSERT_EQ(prompter->questions().size(), 1);
    EXPECT_TRUE(prompter->questions()[0].startsWith(
        Desatualizada.arg(1).arg(QStringLiteral("vale de 01/01/2026 a 31/12/2026"), QStringLiteral("01/2027"))));
    EXPECT_TRUE(prompter->questions()[0].endsWith(QStringLiteral("\n\nCalcular assim mesmo com a tabela nº 1?")));

    prompter->answerConfirm(true);
    EXPECT_TRUE(confirmacao.confirma(db.connection(), 1, QDate(2027, 1, 1)));
    EXPECT_TRUE(confirmacao.confirma(db.connection(), 1, QDate(2027, 1, 20)));  // the same month: not asked again
    EXPECT_EQ(prompter->questions().size(), 2);

    prompter->answerConfirm(false);
    EXPECT_FALSE(confirmacao.confirma(db.connection(), 1, QDate(2027, 2, 1)));  // another month: asked again
    EXPECT_EQ(prompter->questions().size(), 3);
}

} // namespace
