#include "PathMapper.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zuzaz::paths {

QString installRoot()
{
    const QString env = qEnvironmentVariable("VELMO_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/Velmo");
}

namespace {

// Windows folders and files are one whatever their letter case ("C:\Velmo\Zuzaz" and
// "C:\VELMO\ZUZAZ"): each part of the path under the root that exists here under another
// case is taken as it exists, so both spellings reach the same folder.
QString comCaixaExistente(const QString &raiz, const QString &resto)
{
    QString atual = raiz;
    const QStringList partes = resto.split(QLatin1Char('/'));
    for (int i = 0; i < partes.size(); ++i) {
        const QString &parte = partes.at(i);
        if (parte.isEmpty()) {
            if (i > 0 && i == partes.size() - 1)
                atual += QLatin1Char('/');  // a trailing separator stays
            continue;
        }
        QString nome = parte;
        const QDir pasta(atual);
        if (parte != QLatin1String(".") && parte != QLatin1String("..") && pasta.exists()
            && !QFileInfo::exists(pasta.filePath(parte))) {
            const QStringList entradas = pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &e : entradas)
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    nome = e;
                    break;
                }
        }
        atual += QLatin1Char('/') + nome;
    }
    return atual;
}

} // namespace

QString mapPath(const QString &windowsPath)
{
    static const QRegularExpression rootPattern(QStringLiteral("^[A-Za-z]:[\\\\/]velmo(?=[\\\\/]|$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString path = windowsPath;
    // Both patterns below begin with a drive ("C:"): a path without one, as every path
    // of this machine's own, skips them.
    if (path.size() < 3 || path.at(1) != QLatin1Char(':')) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return path;
    }
    const auto match = rootPattern.match(path);
    if (match.hasMatch()) {
        QString resto = path.mid(match.capturedLength());
        resto.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return comCaixaExistente(installRoot(), resto);
    } else {
        static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
        const auto m = drive.match(path);
        if (m.hasMatch())
            path = QStringLiteral("/") + path.mid(m.capturedLength());
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString localPath(const QString &windowsPath)
{
    return QDir::toNativeSeparators(mapPath(windowsPath));
}

QString mapDatabasePath(const QString &databasePath)
{
    const QString trimmed = databasePath.trimmed();
    // "host:path", but "C:\..." alone is a drive letter, not a host.
    // A host may carry its server's port: "10.0.0.5/3051:folder\\FILE.FDB".
    static const QRegularExpression hostPattern(QStringLiteral("^([^:/\\\\]*(?:/\\d+)?):(.*)$"));
    const auto m = hostPattern.match(trimmed);
    if (m.hasMatch() && m.captured(1).size() != 1) {
        const QString host = m.captured(1).trimmed();
        const QString rest = m.captured(2);
        if (host.isEmpty() || host.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
            return mapPath(rest);
        QString remote = rest;
        if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':'))
            return host + QLatin1Char(':') + rest;  // a Windows server keeps its own path
        remote.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return host + QLatin1Char(':') + remote;
    }
    return mapPath(trimmed);
}

} // namespace zuzaz::paths
