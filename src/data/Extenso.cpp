#include "Extenso.h"

#include "platform/ui/Prompter.h"

#include <array>

namespace zuzaz {

namespace {

using Palavras = std::array<const char *, 9>;

constexpr Palavras Unidades = {"Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
constexpr Palavras DezAVinte = {"Onze",      "Doze",      "Treze",   "Quatorze", "Quinze",
                                "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
constexpr Palavras Dezenas = {"Dez",      "Vinte",   "Trinta",  "Quarenta", "Cinquenta",
                              "Sessenta", "Setenta", "Oitenta", "Noventa"};
constexpr Palavras Centenas = {"Cento",      "Duzentos",   "Trezentos",  "Quatrocentos", "Quinhentos",
                               "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

constexpr int LarguraLinha = 80;

QString palavra(const Palavras &tabela, QChar digito)
{
    const int d = digito.digitValue();
    return d >= 1 ? QString::fromLatin1(tabela[d - 1]) : QString();
}

// Words of a group of three digits ("234" -> "Duzentos e Trinta e Quatro").
QString grupoPorExtenso(const QString &grupo)
{
    const QChar c = grupo.at(0);
    const QChar d = grupo.at(1);
    const QChar u = grupo.at(2);

    QString dezena;
    QString unidade;
    if (d == QLatin1Char('1') && u != QLatin1Char('0')) {
        unidade = palavra(DezAVinte, u);
    } else {
        dezena = palavra(Dezenas, d);
        unidade = palavra(Unidades, u);
    }

    QString centena;
    if (c == QLatin1Char('1') && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("cem");
    else
        centena = palavra(Centenas, c);

    QString resultado = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()))
        resultado += QStringLiteral(" e ");
    resultado += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty())
        resultado += QStringLiteral(" e ");
    resultado += unidade;
    return resultado;
}

bool separadorDeLinha(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('-');
}

} // namespace

QString ValorExtenso(const Currency &valor)
{
    static const Currency maximo = Currency::fromRaw(999999'9900);
    if (valor < Currency() || valor > maximo) {
        ShowMessage(TextoValorForaDoIntervalo);
        return QString();
    }
    const std::int64_t centavos = valor.rounded(2, Rounding::HalfAwayZero).raw() / (Currency::Scale / 100);
    if (centavos == 0)
        return QString();

    // "000000.00": thousands, units and "0" + the two decimals.
    const QString digitos = QStringLiteral("%1").arg(centavos, 8, 10, QLatin1Char('0'));
    const QString milhares = digitos.mid(0, 3);
    const QString unidades = digitos.mid(3, 3);
    const QString decimais = digitos.mid(6, 2);

    const QString wt = grupoPorExtenso(milhares);
    const QString wh = grupoPorExtenso(unidades);
    const QString wc = grupoPorExtenso(QLatin1Char('0') + decimais);
    const bool semUnidades = unidades == QLatin1String("000");

    QString resultado = wt;
    if (!wt.isEmpty())
        resultado += semUnidades ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil, ");

    if (!wh.isEmpty()
        && ((unidades.startsWith(QLatin1String("00")) && unidades.at(2) != QLatin1Char('0') && !wt.isEmpty())
            || wc.isEmpty()))
        resultado += QLatin1Char(' ');

    if (!(wt + wh).isEmpty())
        resultado += wh;

    if (wt.isEmpty() && unidades == QLatin1String("001"))
        resultado += QStringLiteral(" Real");
    else if (!semUnidades)
        resultado += QStringLiteral(" Reais");

    if (wc.isEmpty())
        return resultado + QLatin1Char('.');

    if ((wt + wh).isEmpty())
        resultado = wc;
    else
        resultado += QStringLiteral(", e ") + wc;
    resultado += decimais == QLatin1String("01") ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos.");
    return resultado;
}

Textensos QuebraExtenso(const QString &texto)
{
    const QChar estrela = QLatin1Char('*');
    if (texto.size() <= LarguraLinha)
        return {texto + QLatin1Char(' ') + QString(LarguraLinha - texto.size(), estrela),
                QLatin1Char(' ') + QString(LarguraLinha, estrela)};

    QString cheio = texto;
    if (cheio.size() < 2 * LarguraLinha)
        cheio += QString(2 * LarguraLinha - cheio.size(), estrela);

    // The break goes after the last blank, tab or hyphen at or before column 80
    // (never the first character); a first word longer than the line breaks at the
    // first separator after it. A "*" marks the break; the first line is what comes
    // before the first "*", the second line everything after it.
    qsizetype quebra = -1;
    for (qsizetype i = LarguraLinha - 1; i >= 1 && quebra < 0; --i)
        if (separadorDeLinha(cheio.at(i)))
            quebra = i;
    for (qsizetype i = LarguraLinha; i < cheio.size() && quebra < 0; ++i)
        if (separadorDeLinha(cheio.at(i)))
            quebra = i;

    QString quebrado = cheio;
    if (quebra >= 0) {
        qsizetype resto = quebra + 1;
        while (resto < cheio.size() && separadorDeLinha(cheio.at(resto)))
            ++resto;
        quebrado = cheio.left(quebra + 1) + estrela + cheio.mid(resto);
    }
    const qsizetype marca = quebrado.indexOf(estrela);
    if (marca < 0)
        return {quebrado, QString()};
    return {quebrado.left(marca), quebrado.mid(marca + 1)};
}

} // namespace zuzaz
