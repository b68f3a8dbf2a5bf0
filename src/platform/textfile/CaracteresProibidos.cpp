#include "CaracteresProibidos.h"

namespace zuzaz {

qsizetype posicaoCaractereProibido(QStringView texto, QStringView separadores)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x20 || c == 0x7F || separadores.contains(texto[i]))
            return i;
    }
    return -1;
}

QString textoEmUmaLinha(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            continue;  // CR LF is one line break
        r += (c < 0x20 || c == 0x7F) ? QChar(u' ') : texto[i];
    }
    return r;
}

QString nomeCaractereProibido(QChar c)
{
    switch (c.unicode()) {
    case 0x09:
        return QStringLiteral("TAB");
    case 0x0A:
    case 0x0D:
        return QStringLiteral("quebra de linha");
    default:
        break;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QStringLiteral("código %1").arg(c.unicode());
    return QStringLiteral("\"") + c + QLatin1Char('"');
}

QString TextoCaractereProibido(const QString &campo, QStringView texto, QStringView separadores)
{
    const qsizetype i = posicaoCaractereProibido(texto, separadores);
    if (i < 0)
        return QString();
    return QStringLiteral("%1 contém um caractere que não pode ir para os arquivos (%2, na posição %3): corrija o "
                          "texto.")
        .arg(campo, nomeCaractereProibido(texto[i]))
        .arg(i + 1);
}

} // namespace zuzaz
