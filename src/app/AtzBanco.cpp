#include "AtzBanco.h"

#include "platform/textfile/TextFile.h"

namespace zuzaz {

QList<AtzComando> parseAtzBanco(const QStringList &lines)
{
    QList<AtzComando> out;
    AtzComando current;
    int number = 0;
    for (const QString &line : lines) {
        ++number;
        if (line.startsWith(QStringLiteral("VERSÃO")))
            current.versao = columns(line, 25, 34);
        else if (line.startsWith(QLatin1String("DATAALT")))
            current.data = columns(line, 25, 34).trimmed();
        else if (line.startsWith(QLatin1String("HORAALT")))
            current.hora = columns(line, 25, 29).trimmed();
        else if (line.startsWith(QLatin1String("TABELA")))
            current.tabela = columns(line, 25, 44).trimmed();
        else if (line.startsWith(QLatin1String("CAMPO")))
            current.campo = columns(line, 25, 44).trimmed();
        else if (line.startsWith(QLatin1String("COMAND_SQL"))) {
            AtzComando cmd = current;
            cmd.sql = columns(line, 25, 224).trimmed();
            cmd.linha = number;
            out << cmd;
        }
    }
    return out;
}

std::optional<QList<AtzComando>> readAtzBanco(const QString &path)
{
    const auto lines = TextFileReader::readAll(path);
    if (!lines)
        return std::nullopt;
    return parseAtzBanco(*lines);
}

} // namespace zuzaz
