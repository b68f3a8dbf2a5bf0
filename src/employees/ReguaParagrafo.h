#pragma once

// The paragraph ruler of the template editor: three markers dragged along a line, the
// first-line and left indents at its left end and the right indent at its right end. All
// lengths on the ruler are screen pixels; indents are points (3 points for 4 pixels). The
// rules below turn where a marker was released into the paragraph's indents, and the
// paragraph's indents back into where its markers stand.
namespace zuzaz {

// A paragraph's indents in points, as the rich-text editor keeps them: the first line from
// the left edge, the other lines' left indent counted from the first line's, and the right
// indent from the right edge.
struct RecuosParagrafo {
    int primeiraLinha = 0;
    int esquerdo = 0;
    int direito = 0;
    bool operator==(const RecuosParagrafo &) const = default;
};

// Pixels to points, cut towards zero: trunc(pixels / (4/3)).
int pixelsParaPontos(int pixels);

// The first-line marker released at `esquerda` (its left, pixels) with the drag offset (half
// the marker's width): trunc((esquerda + deslocamento - 6) / (4/3)).
int recuoPrimeiraLinha(int esquerda, int deslocamento);

// The left marker released: trunc((esquerda + deslocamento - 6) / (4/3)) less the first
// line's indent.
int recuoEsquerdo(int esquerda, int deslocamento, int primeiraLinha);

// The right marker released on a ruler `largura` pixels wide:
// trunc((largura + deslocamento - esquerda - 2) / (4/3)) - 12.
int recuoDireito(int largura, int deslocamento, int esquerda);

// Where the markers of a paragraph stand (their left, pixels): the inverse of the rules
// above: a marker released where it stands gives the indent it shows.
int posicaoPrimeiraLinha(const RecuosParagrafo &r, int deslocamento);
int posicaoEsquerda(const RecuosParagrafo &r, int deslocamento);
int posicaoDireita(const RecuosParagrafo &r, int largura, int deslocamento);

// The paragraph's margins for the text document (pixels, 4 for each 3 points): the left
// margin of its lines after the first, the first line's indent relative to that margin
// (negative for a hanging first line) and the right margin.
struct MargensParagrafo {
    double esquerda = 0;
    double primeiraLinha = 0;
    double direita = 0;
};
MargensParagrafo margensDoParagrafo(const RecuosParagrafo &r);
RecuosParagrafo recuosDasMargens(const MargensParagrafo &m);

} // namespace zuzaz
