#include "Schema.h"

#include "AtualizaEsquema.h"

#include "platform/textfile/TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zuzaz::db::schema {

namespace {
constexpr long IoError = 335544344L;  // isc_io_error: the file cannot be opened or created

QString &raizDeTeste()
{
    static QString raiz;
    return raiz;
}
} // namespace

QString scriptsRoot()
{
    return raizDeTeste().isEmpty() ? QStringLiteral(":/db") : raizDeTeste();
}

void defineRaizScripts(const QString &raiz)
{
    raizDeTeste() = raiz;
}

QStringList scriptFiles(const QString &database)
{
    QDir dir(scriptsRoot() + QLatin1Char('/') + database);
    QStringList files;
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        files << dir.filePath(name);
    return files;
}

namespace {
QString &processoDeTeste()
{
    static QString processo;
    return processo;
}
} // namespace

void defineProcessoDeclarado(const QString &processo)
{
    processoDeTeste() = processo;
}

QString processoDeclarado()
{
    if (!processoDeTeste().isEmpty())
        return processoDeTeste();
    static const QString processo = []() {
        const QStringList nomes =
            QDir(QStringLiteral(":/db/") + MainDatabase).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        return QStringLiteral("Zuzaz esquema ") + (nomes.isEmpty() ? QString() : nomes.last());
    }();
    return processo;
}

QStringList splitStatements(const QString &script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = script.size();
    int i = 0;
    auto flush = [&]() {
        const QString s = current.trimmed();
        if (!s.isEmpty()) {
            static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const auto m = setTerm.match(s);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                statements << s;
        }
        current.clear();
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i++;
            while (i < n && script.at(i) != c)
                ++i;
            ++i;
            current += script.mid(start, i - start);
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        // "SET TERM x ;" is itself ended by the old terminator; check it whole.
        if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            flush();
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return statements;
}

namespace {

void applyFile(Connection &connection, const QString &file)
{
    const auto lines = TextFileReader::readAll(file, TextEncoding::Utf8);
    if (!lines)
        throw DbError(QStringLiteral("Não foi possível ler %1").arg(file));
    const QStringList statements = splitStatements(lines->join(QLatin1Char('\n')));
    for (const QString &statement : statements) {
        try {
            connection.execute(statement);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("%1: %2\n%3").arg(QFileInfo(file).fileName(), e.message(), statement),
                          e.sqlCode(), e.gdsCode());
        }
    }
}

} // namespace

void apply(Connection &connection, const QString &database)
{
    const QStringList files = scriptFiles(database);
    if (files.isEmpty())
        throw DbError(QStringLiteral("Os scripts do banco \"%1\" não estão neste programa.").arg(database));
    for (const QString &file : files)
        applyFile(connection, file);
}

void applyScripts(Connection &connection, const QString &database, const QStringList &fileNames)
{
    const QDir dir(scriptsRoot() + QLatin1Char('/') + database);
    for (const QString &name : fileNames) {
        const QString file = dir.filePath(name);
        if (!QFileInfo::exists(file))
            throw DbError(QStringLiteral("O script %1 do banco \"%2\" não está neste programa.").arg(name, database));
        applyFile(connection, file);
    }
}

bool isRemote(const QString &path)
{
    return path.indexOf(QLatin1Char(':')) > 1;  // "C:\\..." is a drive, "host:path" a server
}

bool exists(const ConnectionParams &params)
{
    if (!isRemote(params.database))
        return QFileInfo::exists(params.database);
    // A server tells only by trying: a file it cannot open is missing, anything else
    // (a refused password, a server that does not answer) is the caller's to see.
    Connection c;
    try {
        c.open(params);
    } catch (const DbError &e) {
        if (e.gdsCode() == IoError)
            return false;
        throw;
    }
    c.close();
    return true;
}

bool create(const ConnectionParams &params, const QString &database)
{
    const bool remote = isRemote(params.database);
    if (exists(params))
        return false;
    if (remote) {
        try {
            Connection::createDatabase(params);
        } catch (const DbError &) {
            // Another workstation may have created it a moment ago.
            if (exists(params))
                return false;
            throw;
        }
        try {
            Connection c;
            c.open(params);
            atualiza(c, database);
            c.close();
        } catch (...) {
            try {
                Connection::dropDatabase(params);
            } catch (...) {
            }
            throw;
        }
        return true;
    }

    const QFileInfo destino(params.database);
    QDir().mkpath(destino.absolutePath());
    // Built under a name of its own and moved into place only when complete: a run
    // stopped half-way leaves no file under the real name. Leftovers of runs stopped
    // an hour or more ago are removed.
    QDir pasta(destino.absolutePath());
    const QString prefixo = destino.fileName() + QStringLiteral(".criando-");
    for (const QFileInfo &sobra : pasta.entryInfoList(QStringList{QString(prefixo + QLatin1Char('*'))}, QDir::Files | QDir::Hidden))
        if (sobra.lastModified().secsTo(QDateTime::currentDateTime()) > 3600)
            QFile::remove(sobra.absoluteFilePath());
    ConnectionParams temp = params;
    temp.database = pasta.filePath(prefixo + QString::number(QCoreApplication::applicationPid()));
    QFile::remove(temp.database);
    Connection::createDatabase(temp);
    try {
        Connection c;
        c.open(temp);
        atualiza(c, database);
        c.close();
    } catch (...) {
        try {
            Connection::dropDatabase(temp);
        } catch (...) {
        }
        QFile::remove(temp.database);
        throw;
    }
    if (!QFile::rename(temp.database, params.database)) {
        // Another process put a complete one there first.
        QFile::remove(temp.database);
        if (QFileInfo::exists(params.database))
            return false;
        throw DbError(QStringLiteral("Não foi possível criar o banco de dados %1.").arg(params.database));
    }
    return true;
}

} // namespace zuzaz::db::schema
