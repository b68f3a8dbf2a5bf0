#pragma once

// Writes zip packages part by part for the reader tests: a second, independent
// way of making a workbook (the parts are XML texts the test spells out).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <zip.h>

namespace zuzaz::office::test {

struct ZipPart {
    QString name;
    QByteArray content;
    bool stored = false;  // no compression (the bytes appear as they are in the file)
};

// Writes the parts, in the order given, into a zip file at path.
inline bool writeZip(const QString &path, const QList<ZipPart> &parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const ZipPart &part : parts) {
        // libzip reads the buffer when the archive is closed: hand it a copy it owns.
        void *copy = malloc(size_t(part.content.size()) + 1);
        memcpy(copy, part.content.constData(), size_t(part.content.size()));
        zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(part.content.size()), 1);
        if (!source) {
            free(copy);
            zip_discard(zip);
            return false;
        }
        const zip_int64_t index = zip_file_add(zip, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        if (part.stored)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    return zip_close(zip) == 0;
}

// One part of a zip file; an empty array when it is missing.
inline QByteArray readZipPart(const QString &path, const QString &name)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return QByteArray();
    QByteArray data;
    if (zip_file_t *file = zip_fopen(zip, name.toUtf8().constData(), 0)) {
        char buffer[8192];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            data.append(buffer, qsizetype(n));
        zip_fclose(file);
    }
    zip_discard(zip);
    return data;
}

inline QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace zuzaz::office::test
