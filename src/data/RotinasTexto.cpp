#include "RotinasTexto.h"

namespace zuzaz {

namespace {

// Amount in whole cents, two decimals rounded as the "0.00" display does.
std::int64_t centavos(const Currency &valor)
{
    return valor.rounded(2, Rounding::HalfAwayZero).raw() / (Currency::Scale / 100);
}

} // namespace

QString TrimBrancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString PreencheEspacos(const QString &texto, int largura, int modo)
{
    const QString limpo = TrimBrancos(texto);
    if (limpo.size() > largura)
        return limpo.left(qMax(largura, 0));
    const QString brancos(largura - limpo.size(), QLatin1Char(' '));
    switch (modo) {
    case 0:
        return limpo + brancos;
    case 1:
        return brancos + limpo;
    default:
        return limpo;
    }
}

QString ZeroEsquerda(const QString &texto, int largura)
{
    const qsizetype zeros = largura - TrimBrancos(texto).size();
    if (zeros <= 0)
        return texto;
    return QString(zeros, QLatin1Char('0')) + texto;
}

QString StrZero(std::int64_t numero, int largura)
{
    const QString digitos = QString::number(numero);
    if (digitos.size() >= largura)
        return digitos;
    return QString(largura - digitos.size(), QLatin1Char('0')) + digitos;
}

QString ValorDigitos(int largura, const Currency &valor)
{
    std::int64_t c = centavos(valor);
    if (c < 0)
        c = -c;
    return StrZero(c, largura);
}

QString RemoveAcentos(const QString &texto)
{
    static const QString comAcento = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString semAcento = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString resultado = texto;
    for (QChar &ch : resultado) {
        const qsizetype i = comAcento.indexOf(ch);
        if (i >= 0)
            ch = semAcento.at(i);
    }
    return resultado;
}

QString SoDigitos(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar ch : texto)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            resultado.append(ch);
    return resultado;
}

QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    if (antigo.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(antigo, novo, Qt::CaseSensitive);
}

QString LetraColuna(int coluna)
{
    if (coluna < 1 || coluna > 26)
        return QString();
    return QString(QChar(u'A' + (coluna - 1)));
}

int HorasSemanais(int horasMensais)
{
    switch (horasMensais) {
    case 220:
        return 44;
    case 180:
        return 36;
    case 150:
        return 30;
    case 120:
        return 24;
    default:
        return 0;
    }
}

int HorasSemanais(const Currency &horasMensais)
{
    if (horasMensais.raw() % Currency::Scale != 0)
        return 0;
    const std::int64_t horas = horasMensais.raw() / Currency::Scale;
    if (horas < 0 || horas > 1000)
        return 0;
    return HorasSemanais(static_cast<int>(horas));
}

int ParteDecimal(const Currency &valor)
{
    std::int64_t c = centavos(valor);
    if (c < 0)
        c = -c;
    return static_cast<int>(c % 100);
}

} // namespace zuzaz
