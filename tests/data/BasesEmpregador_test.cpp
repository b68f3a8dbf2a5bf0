// The bases of the employer's charges: maternity pay out of the employer's 20 % and the
// RAT (STF RE 576.967, Tema 72), kept for the third parties.
#include "data/BasesEmpregador.h"

#include <gtest/gtest.h>

namespace zuzaz {
namespace {

Currency R(const char *t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

TEST(BasesEmpregador, MaternityPayLeavesTheEmployersAndTheRatBasesOnly)
{
    struct Caso {
        const char *nome;
        const char *baseInss, *maternidade;
        const char *patronal, *rat, *terceiros;
    } casos[] = {
        {"no maternity pay", "5000", "0", "5000", "5000", "5000"},
        {"part of the base", "5000", "3000", "2000", "2000", "5000"},
        {"all of the base", "3000", "3000", "0", "0", "3000"},
        {"more maternity than base (an item without INSS): never below 0", "1000", "1500", "0", "0", "1000"},
        {"a negative maternity sum takes nothing away", "1000", "-200", "1000", "1000", "1000"},
        {"cents", "4321.09", "1234.56", "3086.53", "3086.53", "4321.09"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const BasesEmpregador b = BasesDoEmpregador(R(c.baseInss), R(c.maternidade));
        EXPECT_EQ(b.patronal, R(c.patronal));
        EXPECT_EQ(b.rat, R(c.rat));
        EXPECT_EQ(b.terceiros, R(c.terceiros));
    }
}

} // namespace
} // namespace zuzaz
