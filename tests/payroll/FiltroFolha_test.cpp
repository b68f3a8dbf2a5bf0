// The calculation list's general filter and the sector marks, without a screen.
#include "payroll/FiltroFolha.h"

#include <gtest/gtest.h>

using namespace zuzaz;

TEST(FiltroFolha, GeneralFilterNarrowedToTheSectorAfterOneSecretariat)
{
    const QString setor = QStringLiteral("002001002");
    struct Caso {
        int filtro, modo;
        const char *esperado;
    } casos[] = {
        {FiltroTodos, MarcarTodos, ""},
        {FiltroALiberar, MarcarTodos, "(STATUS=0 or (STATUS=1))"},
        {FiltroLiberados, MarcarUmSetor, "STATUS=2"},
        {FiltroAfastados, DesmarUmaSec, "CODAFT>100"},
        {FiltroTodos, MarcarUmaSec, "CODSET='002001002'"},
        {FiltroALiberar, MarcarUmaSec, "(STATUS=0 or (STATUS=1)) AND CODSET='002001002'"},
        {FiltroLiberados, MarcarUmaSec, "STATUS=2 AND CODSET='002001002'"},
        {FiltroAfastados, MarcarUmaSec, "CODAFT>100 AND CODSET='002001002'"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FiltroListaFolha(c.filtro, c.modo, setor), QString::fromLatin1(c.esperado))
            << c.filtro << "/" << c.modo;
    // a quote in a sector code stays inside the literal
    EXPECT_EQ(FiltroListaFolha(FiltroTodos, MarcarUmaSec, QStringLiteral("A'B")), QStringLiteral("CODSET='A''B'"));
}

TEST(FiltroFolha, MarkingChoicesGiveTheMarkAndTheCode)
{
    const QString setor = QStringLiteral("002001002");
    struct Caso {
        int modo, marca;
        const char *codigo;
    } casos[] = {
        {MarcarTodos, 0, "T  "},      {MarcarUmaSec, 0, "002"}, {MarcarUmSetor, 0, "002001002"},
        {DesmarTodos, 1, "T  "},      {DesmarUmaSec, 1, "002"}, {DesmarUmSetor, 1, "002001002"},
    };
    for (const Caso &c : casos) {
        const MarcacaoSetor m = MarcacaoDaEscolha(c.modo, setor);
        EXPECT_EQ(m.marca, c.marca) << c.modo;
        EXPECT_EQ(m.codigo, QString::fromLatin1(c.codigo)) << c.modo;
    }
}
