/*
 * Loads a whole dBase table into memory as trimmed text and finds files by name regardless of
 * case. readDbf first checks the raw header against the file size, then opens the file again
 * through Shapelib, settles the code page, reads the fields and finally the records that are not
 * deleted. A failure returns at once with a message in error, and ok is set only after the last
 * record.
 */
#include "Dbf.h"

#include "platform/textfile/Cp1252.h"
#include "platform/textfile/Cp850.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <memory>

namespace zuzaz::office {

namespace {

// Lets unique_ptr close the Shapelib handle on each early return of readDbf.
struct FechaDbf {
    void operator()(DBFInfo *h) const { DBFClose(h); }
};

// The code page a header names: "LDID/n" (byte 29) or the text of a .cpg file.
// LDID 0 (none) is taken as 850, the DOS programs' code page.
QString codigoDePagina(const char *nome)
{
    const QString t = nome ? QString::fromLatin1(nome).trimmed().toUpper() : QString();
    if (t.isEmpty() || t == QLatin1String("LDID/0") || t == QLatin1String("LDID/2") || t.endsWith(QLatin1String("850")))
        return QStringLiteral("850");
    if (t == QLatin1String("LDID/3") || t == QLatin1String("LDID/87") || t.endsWith(QLatin1String("1252")))
        return QStringLiteral("1252");
    return QString();
}

// Control characters and the characters cp850::isDrawing picks out are taken as a sign that the
// bytes were decoded with the wrong page. Empty text passes.
bool textoValido(const QString &t)
{
    for (const QChar c : t) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || cp850::isDrawing(c))
            return false;
    }
    return true;
}

} // namespace

// Returns the first match, or -1 when no field has the name.
int DbfTable::column(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DbfReadResult readDbf(const QString &path)
{
    DbfReadResult out;
    out.table.path = path;
    const QString naoAbre = QStringLiteral("Não foi possível abrir a tabela dBase");
    QFile arquivo(path);
    if (!textfile::abreArquivoRecebido(arquivo, 0, &out.error, naoAbre))
        return out;
    // The header's counts against the file's size: a copy cut short is refused before
    // a record is read.
    const QByteArray cab = arquivo.read(32);
    const qint64 tamanho = arquivo.size();
    arquivo.close();
    if (cab.size() < 32) {
        out.error = QStringLiteral("%1: %2 (o arquivo termina antes do fim do cabeçalho de uma tabela)")
                        .arg(naoAbre, textfile::caminhoExibido(path));
        return out;
    }
    // A plain char may be signed, so byte 0xC8 could read as -56 instead of 200 and spoil the sums
    // below. The 64-bit type also leaves room for the record count times the record length.
    auto u = [&](int i) { return qint64(static_cast<unsigned char>(cab[i])); };
    // Low byte first: 2C 01 00 00 is 44 + 256 = 300 records.
    const qint64 registros = u(4) | (u(5) << 8) | (u(6) << 16) | (u(7) << 24);
    const qint64 tamCabecalho = u(8) | (u(9) << 8);
    const qint64 tamRegistro = u(10) | (u(11) << 8);
    // With a 97-byte header and 10 records of 50 bytes, 597 bytes are needed; a 400-byte file is
    // refused and reported as holding 6. Extra bytes at the end are accepted. A zero record length
    // skips the check and so the division.
    if (tamRegistro > 0 && tamCabecalho + registros * tamRegistro > tamanho) {
        const qint64 noArquivo = tamanho > tamCabecalho ? (tamanho - tamCabecalho) / tamRegistro : 0;
        out.error = QStringLiteral("Tabela dBase truncada: %1 (%2 registros no cabeçalho, %3 no arquivo)")
                        .arg(path)
                        .arg(registros)
                        .arg(noArquivo);
        return out;
    }

    std::unique_ptr<DBFInfo, FechaDbf> h(DBFOpen(QFile::encodeName(path).constData(), "rb"));
    if (!h) {
        out.error = QStringLiteral("%1: %2 (o cabeçalho não é o de uma tabela dBase)").arg(naoAbre, textfile::caminhoExibido(path));
        return out;
    }
    const char *cp = DBFGetCodePage(h.get());
    out.table.codePage = codigoDePagina(cp);
    if (out.table.codePage.isEmpty()) {
        out.error = QStringLiteral("Tabela dBase %1 em código de página não suportado (%2)")
                        .arg(path, QString::fromLatin1(cp));
        return out;
    }
    const bool dos = out.table.codePage == QLatin1String("850");

    const int campos = DBFGetFieldCount(h.get());
    for (int i = 0; i < campos; ++i) {
        char nome[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbfField f;
        DBFGetFieldInfo(h.get(), i, nome, &f.width, &f.decimals);
        f.name = QString::fromLatin1(nome).trimmed().toUpper();
        f.type = DBFGetNativeFieldType(h.get(), i);
        out.table.fields << f;
    }
    const int total = DBFGetRecordCount(h.get());
    for (int r = 0; r < total; ++r) {
        if (DBFIsRecordDeleted(h.get(), r))
            continue;
        QStringList linha;
        for (int i = 0; i < campos; ++i) {
            // Each field is read as text whatever its type, so numbers and dates reach the caller
            // as the characters stored.
            const char *v = DBFReadStringAttribute(h.get(), r, i);
            if (!v) {
                out.error = QStringLiteral("Tabela dBase truncada: %1 (registro %2 ilegível)").arg(path).arg(r + 1);
                out.table.rows.clear();
                out.table.records.clear();
                return out;
            }
            // The returned buffer belongs to Shapelib and is reused by later reads, so it is
            // copied at once.
            const QByteArray bytes(v);
            QString texto = (dos ? cp850::decode(bytes) : cp1252::decode(bytes)).trimmed();
            if (!textoValido(texto)) {
                out.error = QStringLiteral("Tabela dBase %1, registro %2, campo %3: texto que não está no código de página %4")
                                .arg(path)
                                .arg(r + 1)
                                .arg(out.table.fields[i].name, out.table.codePage);
                // One bad field discards the rows already read, so a caller never gets part of a
                // table; the fields and code page stay filled in.
                out.table.rows.clear();
                out.table.records.clear();
                return out;
            }
            linha << texto;
        }
        out.table.rows.push_back(linha);
        // Runs parallel to rows and keeps the position in the file, counted from 1: with record 2
        // of 3 deleted it holds 1 and 3.
        out.table.records.push_back(r + 1);
    }
    out.ok = true;
    return out;
}

// Returns the path with the name as spelled on disk, which matters on case-sensitive file systems.
// If several names differ only in case, the first listed wins; no match gives an empty string.
QString findFileNoCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QStringList nomes = dir.entryList(QDir::Files);
    for (const QString &n : nomes)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return QString();
}

} // namespace zuzaz::office
