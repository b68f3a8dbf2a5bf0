#include "ReguaParagrafo.h"

#include <cmath>

namespace zuzaz {

int pixelsParaPontos(int pixels) { return pixels * 3 / 4; }  // integer division cuts towards zero

int recuoPrimeiraLinha(int esquerda, int deslocamento) { return pixelsParaPontos(esquerda + deslocamento - 6); }

int recuoEsquerdo(int esquerda, int deslocamento, int primeiraLinha)
{
    return pixelsParaPontos(esquerda + deslocamento - 6) - primeiraLinha;
}

int recuoDireito(int largura, int deslocamento, int esquerda) { return pixelsParaPontos(largura + deslocamento - esquerda - 2) - 12; }

namespace {
// Points to pixels rounded away from zero, so that a marker put back where a paragraph's
// indent stands gives that same indent when released.
int pixels(int pontos) { return pontos >= 0 ? (4 * pontos + 2) / 3 : -((-4 * pontos + 2) / 3); }
} // namespace

int posicaoPrimeiraLinha(const RecuosParagrafo &r, int deslocamento) { return pixels(r.primeiraLinha) + 6 - deslocamento; }

int posicaoEsquerda(const RecuosParagrafo &r, int deslocamento)
{
    return pixels(r.primeiraLinha + r.esquerdo) + 6 - deslocamento;
}

int posicaoDireita(const RecuosParagrafo &r, int largura, int deslocamento)
{
    return largura + deslocamento - 2 - pixels(r.direito + 12);
}

MargensParagrafo margensDoParagrafo(const RecuosParagrafo &r)
{
    MargensParagrafo m;
    m.esquerda = (r.primeiraLinha + r.esquerdo) * 4.0 / 3.0;
    m.primeiraLinha = -r.esquerdo * 4.0 / 3.0;
    m.direita = r.direito * 4.0 / 3.0;
    return m;
}

RecuosParagrafo recuosDasMargens(const MargensParagrafo &m)
{
    auto pontos = [](double px) { return int(std::lround(px * 3.0 / 4.0)); };
    RecuosParagrafo r;
    r.esquerdo = pontos(-m.primeiraLinha);
    r.primeiraLinha = pontos(m.esquerda + m.primeiraLinha);
    r.direito = pontos(m.direita);
    return r;
}

} // namespace zuzaz
