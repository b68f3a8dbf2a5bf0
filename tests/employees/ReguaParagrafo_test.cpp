// The template editor's ruler: where a marker is released gives the paragraph's indents, and
// the markers put back where a paragraph's indents stand give those same indents.
#include "employees/ReguaParagrafo.h"

#include <gtest/gtest.h>

using namespace zuzaz;

TEST(ReguaParagrafo, ReleasedMarkersGiveTheIndentsInPoints)
{
    // A ruler 917 pixels wide, right marker released at 907 with offset 4: trunc(12 / (4/3)) - 12.
    EXPECT_EQ(recuoDireito(917, 4, 907), -3);
    // The first-line marker released at 2 with offset 5: trunc(1 / (4/3)) = 0.
    EXPECT_EQ(recuoPrimeiraLinha(2, 5), 0);
    // Negative lengths are cut towards zero, not down.
    EXPECT_EQ(recuoPrimeiraLinha(0, 5), 0);
    EXPECT_EQ(recuoPrimeiraLinha(-5, 5), -4);  // trunc(-6 * 3/4) = trunc(-4.5)
    // The left marker counts from the first line's indent.
    EXPECT_EQ(recuoEsquerdo(43, 5, 12), 31 - 12);  // trunc(42 * 3/4) = 31
    EXPECT_EQ(recuoEsquerdo(1, 5, 12), -12);
}

TEST(ReguaParagrafo, MarkersStandWhereTheirIndentsAreAndGiveThemBack)
{
    const RecuosParagrafo casos[] = {{0, 0, 0}, {10, 0, 0}, {1, 2, 3}, {36, -18, 24}, {0, 27, -3}, {-4, 4, 7}};
    for (const RecuosParagrafo &r : casos) {
        SCOPED_TRACE(testing::Message() << r.primeiraLinha << "/" << r.esquerdo << "/" << r.direito);
        const int d = 5;
        const int primeira = recuoPrimeiraLinha(posicaoPrimeiraLinha(r, d), d);
        EXPECT_EQ(primeira, r.primeiraLinha);
        EXPECT_EQ(recuoEsquerdo(posicaoEsquerda(r, d), d, primeira), r.esquerdo);
        EXPECT_EQ(recuoDireito(917, d, posicaoDireita(r, 917, d)), r.direito);
        // Through the text document's margins (pixels) and back.
        EXPECT_EQ(recuosDasMargens(margensDoParagrafo(r)), r);
    }
    // A hanging first line: the other lines at 36 points, the first at 18.
    const MargensParagrafo m = margensDoParagrafo({18, 18, 0});
    EXPECT_DOUBLE_EQ(m.esquerda, 48.0);
    EXPECT_DOUBLE_EQ(m.primeiraLinha, -24.0);
}
