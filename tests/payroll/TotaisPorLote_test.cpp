// Which held writes go inside a run of item writes whose header totals are recomputed once
// at its end: the items' own writes, and the calculation's updates of the fixed items and of
// their formula components between them (they read and write neither items nor headers).
// Anything else closes the run, so the header is recomputed before it.
#include "payroll/TotaisPorLote.h"
#include "platform/db/EscritasAdiadas.h"

#include <gtest/gtest.h>

using namespace zuzaz;

TEST(TotaisPorLote, TheRunTakesItemWritesAndTheFixedItemsValuesAlone)
{
    const auto mes = totaisDoCabecalhoPorLote();
    const auto historico = totaisDoHistoricoPorLote();
    const struct Caso {
        const char *sql;
        bool doMes, doHistorico;
    } casos[] = {
        {"INSERT INTO RDEMES (MATFUN, EMPRESA) VALUES (?, ?)", true, false},
        {"DELETE FROM RDEMES WHERE MATFUN = ? AND TIPO = 0", true, false},
        {"update rdemes set VALOR = ? where MATFUN = ?", true, false},
        {"UPDATE OR INSERT INTO RDEGERAL (MATFUN) VALUES (?) MATCHING (MATFUN)", false, true},
        // the fixed items' values of the month and their formula components
        {"UPDATE FORMULAS_COD SET VLCOD = ? WHERE CODIGO = '101' AND VLCOD IS DISTINCT FROM ?", true, false},
        {"EXECUTE BLOCK (V0 TYPE OF COLUMN RDEFIXAS.VALOR = ?, C0 TYPE OF COLUMN RDEFIXAS.CODIGO = ?, "
         "S TYPE OF COLUMN FORMULAS_COD.VLCOD = ?) AS BEGIN UPDATE RDEFIXAS SET VALOR = :V0 WHERE CODIGO = :C0 "
         "AND VALOR IS DISTINCT FROM :V0; UPDATE FORMULAS_COD SET VLCOD = :S WHERE CODIGO = '101' "
         "AND VLCOD IS DISTINCT FROM :S; END",
         true, false},
        // the header, another table, a row added, anything that may run more
        {"UPDATE FOLMES SET BASFGTS = ? WHERE MATFUN = ?", false, false},
        {"UPDATE FUNCIONARIOS SET SALARIO = ? WHERE CODIGO = ?", false, false},
        {"INSERT INTO RDEFIXAS (MATFUN) VALUES (?)", false, false},
        {"UPDATE RDEFIXAS SET VALOR = (SELECT SUM(VALOR) FROM RDEMES) WHERE CODIGO = ?", false, false},
        {"EXECUTE BLOCK AS BEGIN UPDATE RDEFIXAS SET VALOR = 0; UPDATE FOLMES SET BRUTO = 0; END", false, false},
        {"EXECUTE BLOCK AS BEGIN UPDATE FORMULAS_COD SET VLCOD = 0; EXECUTE PROCEDURE FOLMES_TOTAIS(1, 1, "
         "'032026'); END",
         false, false},
        {"EXECUTE BLOCK AS BEGIN UPDATE FORMULAS_COD SET VLCOD = 0; DELETE FROM RDEFIXAS; END", false, false},
        {"EXECUTE BLOCK AS BEGIN END", false, false},
        {"EXECUTE PROCEDURE FOLMES_TOTAIS(1, 1, '032026')", false, false},
    };
    for (const Caso &c : casos) {
        const QString sql = QString::fromLatin1(c.sql);
        EXPECT_EQ(mes->aceita(sql), c.doMes) << c.sql;
        EXPECT_EQ(historico->aceita(sql), c.doHistorico) << c.sql;
    }
}
