#include "PesqCEPRegras.h"

#include "platform/textfile/TextFile.h"

#include <QFileInfo>

namespace zuzaz {

std::optional<BancoCep> leBancoCep(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return std::nullopt;
    const auto linhas = TextFileReader::readAll(arquivo);
    if (!linhas)
        return std::nullopt;
    BancoCep banco;
    for (const QString &linha : *linhas) {
        if (!linha.startsWith(QLatin1String("BCOCEP")))
            continue;
        banco.host = columns(linha, 25, 39);
        banco.senha = columns(linha, 56, 66);
        banco.pasta = columns(linha, 73, 92);
    }
    return banco;
}

QString caminhoBancoCep(const BancoCep &banco)
{
    return banco.host.trimmed() + QLatin1Char(':') + banco.pasta + QStringLiteral("\\CEP.FDB");
}

QString formataCep(const QString &cep)
{
    const QString t = cep.trimmed();
    if (t.size() != 8)
        return cep;
    for (const QChar c : t)
        if (!c.isDigit())
            return cep;
    return t.left(5) + QLatin1Char('-') + t.mid(5);
}

} // namespace zuzaz
