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

#include "data/Dados.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/BrDate.h"

namespace zuzaz {

int aplicaAtzBanco(const QList<AtzComando> &comandos, TDMDados &dados, TFuncCalc_DM &calc)
{
    int applied = 0;
    ClientDataSet &cds = *calc.AtzBanco_CDS;
    for (const AtzComando &cmd : comandos) {
        const auto data = brdate::parse(cmd.data);
        if (!data)
            throw db::DbError(QStringLiteral("'%1' não é uma data válida").arg(cmd.data));
        const auto hora = brdate::parseTime(cmd.hora);
        if (!hora)
            throw db::DbError(QStringLiteral("'%1' não é uma hora válida").arg(cmd.hora));

        cds.close();
        cds.paramByName(QStringLiteral("wver")).setAsString(cmd.versao);
        cds.paramByName(QStringLiteral("wdat")).setAsDate(*data);
        cds.paramByName(QStringLiteral("whor")).setValue(*hora);
        cds.paramByName(QStringLiteral("wtab")).setAsString(cmd.tabela);
        cds.paramByName(QStringLiteral("wcam")).setAsString(cmd.campo);
        cds.open();
        if (!cds.isEmpty())
            continue;

        dados.TOLV.connection().execute(cmd.sql);

        cds.append();
        cds.fieldByName(QStringLiteral("CAMPO")).setAsString(cmd.campo);
        cds.fieldByName(QStringLiteral("DATA_ALT")).setAsDate(*data);
        cds.fieldByName(QStringLiteral("HORA_ALT")).setValue(*hora);
        cds.fieldByName(QStringLiteral("TABELA")).setAsString(cmd.tabela);
        cds.fieldByName(QStringLiteral("COMAND_SQL")).setAsString(cmd.sql);
        cds.fieldByName(QStringLiteral("VERSAO")).setAsString(cmd.versao);
        cds.post();
        cds.applyUpdates(0);
        cds.refresh();
        ++applied;
    }
    cds.close();
    return applied;
}

} // namespace zuzaz
