#include "Embaralha.h"

#include "platform/textfile/Cp1252.h"

namespace zuzaz {

namespace {

QString semBrancosAFinal(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.left(fim);
}

// The typed password without the blanks around it, as the login compares it.
QString semBrancosEmVolta(const QString &texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    return semBrancosAFinal(texto.mid(inicio));
}

} // namespace

QString Embaralha(const QString &texto)
{
    QString resultado = texto;
    for (QChar &ch : resultado) {
        const QString um(ch);
        if (!cp1252::canEncode(um))
            continue;
        QByteArray byte = cp1252::encode(um);
        byte[0] = static_cast<char>(static_cast<unsigned char>(byte[0]) ^ ChaveEmbaralha);
        ch = cp1252::decode(byte).at(0);
    }
    return resultado;
}

bool SenhaConfere(const QString &senhaDigitada, const QString &senhaGravada)
{
    return semBrancosAFinal(Embaralha(semBrancosEmVolta(senhaDigitada))) == semBrancosAFinal(senhaGravada);
}

} // namespace zuzaz
