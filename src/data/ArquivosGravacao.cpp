#include "ArquivosGravacao.h"

#include "platform/db/FbConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>
#include <system_error>

namespace zuzaz {

namespace {

const QString SufixoProvisorio = QStringLiteral(".gravando");

// Firebird's codes for a row another transaction holds: another workstation finishing
// the same file now.
bool ehConflito(const db::DbError &e)
{
    switch (e.gdsCode()) {
    case 335544345:  // lock_conflict
    case 335544336:  // deadlock
    case 335544451:  // update_conflict
        return true;
    default:
        return false;
    }
}

QString renomeia(const QString &de, const QString &para)
{
    std::error_code ec;
    // Replaces a file left under the final name, as writing it directly would.
    std::filesystem::rename(QFile::encodeName(de).toStdString(), QFile::encodeName(para).toStdString(), ec);
    if (ec)
        return QStringLiteral("Não foi possível dar ao arquivo %1 o nome %2: %3")
            .arg(QDir::toNativeSeparators(de), QDir::toNativeSeparators(para), QString::fromStdString(ec.message()));
    return QString();
}

// Finishes one row in a transaction of its own; the row is taken (deleted) first, so two
// workstations never rename the same file.
QString concluiLinha(db::Connection &con, qlonglong id, const QString &provisorio, const QString &destino)
{
    try {
        db::TransactionScope tx(con);
        const auto r = con.execute(QStringLiteral("DELETE FROM ARQUIVOS_GRAVACAO WHERE ID = ?"), {id});
        if (r.rowsAffected == 0)
            return QString();
        QString problema;
        if (QFileInfo::exists(provisorio)) {
            problema = renomeia(provisorio, destino);
            if (!problema.isEmpty())
                return problema;
        } else if (!QFileInfo::exists(destino)) {
            problema = QStringLiteral("O arquivo %1 consta como gravado, mas não foi encontrado: gere-o de novo.")
                           .arg(QDir::toNativeSeparators(destino));
        }
        tx.commit();
        return problema;
    } catch (const db::DbError &e) {
        if (ehConflito(e))
            return QString();
        return QStringLiteral("Arquivo %1: %2").arg(QDir::toNativeSeparators(destino), e.message());
    }
}

} // namespace

QString NomeProvisorio(const QString &destino)
{
    return destino + SufixoProvisorio;
}

qlonglong RegistraArquivoGravado(db::Connection &con, const QString &provisorio, const QString &destino,
                                 const QString &origem)
{
    return con
        .execute(QStringLiteral("INSERT INTO ARQUIVOS_GRAVACAO (PROVISORIO, DESTINO, ORIGEM) VALUES (?, ?, ?) "
                                "RETURNING ID"),
                 {QFileInfo(provisorio).absoluteFilePath(), QFileInfo(destino).absoluteFilePath(), origem})
        .rows.at(0)
        .at(0)
        .toLongLong();
}

QString ConcluiArquivoGravado(db::Connection &con, qlonglong id)
{
    const auto r = con.execute(QStringLiteral("SELECT PROVISORIO, DESTINO FROM ARQUIVOS_GRAVACAO WHERE ID = ?"), {id});
    if (r.rows.empty())
        return QString();
    return concluiLinha(con, id, r.rows[0][0].toString(), r.rows[0][1].toString());
}

QStringList ConcluiArquivosPendentes(db::Connection &con, const QStringList &pastas, std::chrono::seconds idadeMinima)
{
    QStringList problemas;
    QSet<QString> registrados;
    const auto r = con.execute(QStringLiteral("SELECT ID, PROVISORIO, DESTINO FROM ARQUIVOS_GRAVACAO ORDER BY ID"));
    for (const auto &l : r.rows) {
        registrados.insert(l[1].toString());
        const QString problema = concluiLinha(con, l[0].toLongLong(), l[1].toString(), l[2].toString());
        if (!problema.isEmpty())
            problemas << problema;
    }
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-qint64(idadeMinima.count()));
    for (const QString &pasta : pastas) {
        if (pasta.trimmed().isEmpty())
            continue;
        const QFileInfoList copias =
            QDir(pasta).entryInfoList({QStringLiteral("*") + SufixoProvisorio}, QDir::Files | QDir::Hidden);
        for (const QFileInfo &f : copias) {
            // A copy written and never recorded: its writer stopped before the commit.
            if (registrados.contains(f.absoluteFilePath()) || f.lastModified().toUTC() > limite)
                continue;
            if (!QFile::remove(f.absoluteFilePath()))
                problemas << QStringLiteral("Não foi possível apagar a cópia incompleta %1.")
                                 .arg(QDir::toNativeSeparators(f.absoluteFilePath()));
        }
    }
    return problemas;
}

} // namespace zuzaz
