// What FreeXL does not give from an .xls workbook: the results of formulas (it
// skips FORMULA records, so those cells would come back empty), and booleans and
// error values (it turns both into the integers 0 and 1). These are read here
// from the BIFF8 records of the first worksheet; everything else stays FreeXL's.

#include "platform/office/SheetReaders.h"

#include <QHash>
#include <QLocale>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace zuzaz::office::detail {

namespace {

using cellvalues::FormatKind;

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;

quint16 u16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        damaged(QStringLiteral("record too short"));
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        damaged(QStringLiteral("record too short"));
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The compound file (OLE2) container: sectors chained by an allocation table.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file)
    {
        if (file.size() < 512)
            damaged(QStringLiteral("compound file: header cut short"));
        const quint16 sectorShift = u16(file, 0x1E);
        const quint16 miniShift = u16(file, 0x20);
        if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
            damaged(QStringLiteral("compound file: bad sector sizes"));
        m_sectorSize = 1 << sectorShift;
        m_sectorCount = quint32((file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize);
        if (file.size() <= m_sectorSize)
            m_sectorCount = 0;

        // The allocation table's own sectors: 109 in the header, more in DIFAT sectors.
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = u32(file, 0x4C + 4 * i);
            if (s != FreeSector)
                fatSectors.append(s);
        }
        quint32 difat = u32(file, 0x44);
        for (quint32 guard = 0; difat != EndOfChain && difat != FreeSector; ++guard) {
            if (guard > m_sectorCount)
                damaged(QStringLiteral("compound file: DIFAT loops"));
            const QByteArray sector = this->sector(difat);
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector; ++i) {
                const quint32 s = u32(sector, 4 * i);
                if (s != FreeSector)
                    fatSectors.append(s);
            }
            difat = u32(sector, 4 * perSector);
        }
        for (quint32 s : std::as_const(fatSectors)) {
            const QByteArray sector = this->sector(s);
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.append(u32(sector, 4 * i));
        }
        m_miniCutoff = u32(file, 0x38);
        m_firstMiniFat = u32(file, 0x3C);
        m_firstDirectory = u32(file, 0x30);
    }

    bool hasStream(const QString &name) const
    {
        const QByteArray directory = chain(m_firstDirectory, m_fat, std::nullopt);
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            if (quint8(directory[at + 0x42]) == 2 && entryName(directory, at).compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    // The stream of the first stream entry with one of the names (any case);
    // an empty array when there is none.
    QByteArray stream(const QStringList &names) const
    {
        const QByteArray directory = chain(m_firstDirectory, m_fat, std::nullopt);
        quint32 rootStart = EndOfChain;
        quint64 rootSize = 0;
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const quint8 type = quint8(directory[at + 0x42]);
            const quint32 start = u32(directory, at + 0x74);
            const quint64 size = u32(directory, at + 0x78);
            if (type == 5) {
                rootStart = start;
                rootSize = size;
                continue;
            }
            if (type != 2 || !names.contains(entryName(directory, at), Qt::CaseInsensitive))
                continue;
            if (size < m_miniCutoff) {
                const QByteArray miniStream = chain(rootStart, m_fat, rootSize);
                const QByteArray miniFatBytes = chain(m_firstMiniFat, m_fat, std::nullopt);
                QList<quint32> miniFat;
                for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
                    miniFat.append(u32(miniFatBytes, i));
                return chainIn(miniStream, start, miniFat, 64, size);
            }
            return chain(start, m_fat, size);
        }
        return QByteArray();
    }

private:
    // Name of the directory entry at the position (UTF-16, its length in bytes
    // counting the closing zero).
    static QString entryName(const QByteArray &directory, qsizetype at)
    {
        const int nameBytes = qMin<int>(u16(directory, at + 0x40), 64);
        QString name;
        for (int i = 0; i + 1 < nameBytes - 1; i += 2)
            name.append(QChar(u16(directory, at + i)));
        return name;
    }

    QByteArray sector(quint32 index) const
    {
        if (index >= m_sectorCount)
            damaged(QStringLiteral("compound file: sector %1 beyond the file").arg(index));
        return m_file.mid(qsizetype(index + 1) * m_sectorSize, m_sectorSize);
    }

    QByteArray chain(quint32 start, const QList<quint32> &table, std::optional<quint64> length) const
    {
        QByteArray out;
        quint32 s = start;
        for (qsizetype guard = 0; s != EndOfChain; ++guard) {
            if (s == FreeSector || s == FatSector || s == DifatSector || s >= quint32(table.size())
                || guard > table.size())
                damaged(QStringLiteral("compound file: broken chain"));
            out += sector(s);
            if (length && quint64(out.size()) >= *length)
                break;
            s = table[s];
        }
        if (length) {
            if (quint64(out.size()) < *length)
                damaged(QStringLiteral("compound file: stream cut short"));
            out.truncate(qsizetype(*length));
        }
        return out;
    }

    static QByteArray chainIn(const QByteArray &container, quint32 start, const QList<quint32> &table, int size,
                              quint64 length)
    {
        QByteArray out;
        quint32 s = start;
        for (qsizetype guard = 0; s != EndOfChain && quint64(out.size()) < length; ++guard) {
            if (s >= quint32(table.size()) || guard > table.size() || qsizetype(s + 1) * size > container.size())
                damaged(QStringLiteral("compound file: broken mini chain"));
            out += container.mid(qsizetype(s) * size, size);
            s = table[s];
        }
        if (quint64(out.size()) < length)
            damaged(QStringLiteral("compound file: mini stream cut short"));
        out.truncate(qsizetype(length));
        return out;
    }

    const QByteArray &m_file;
    int m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    QList<quint32> m_fat;
    quint32 m_miniCutoff = 4096;
    quint32 m_firstMiniFat = EndOfChain;
    quint32 m_firstDirectory = EndOfChain;
};

struct Record {
    quint16 type = 0;
    QByteArray data;
};

// Walks the records of a BIFF stream from a position.
class RecordReader {
public:
    RecordReader(const QByteArray &stream, qsizetype at) : m_stream(stream), m_at(at) {}

    bool next(Record &record)
    {
        if (m_at + 4 > m_stream.size())
            return false;
        record.type = u16(m_stream, m_at);
        const quint16 length = u16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            damaged(QStringLiteral("BIFF record cut short"));
        record.data = m_stream.mid(m_at + 4, length);
        m_at += 4 + length;
        return true;
    }

    // The CONTINUE records that follow, if any.
    QList<QByteArray> continuations()
    {
        QList<QByteArray> parts;
        while (m_at + 4 <= m_stream.size() && u16(m_stream, m_at) == 0x003C) {
            Record r;
            next(r);
            parts.append(r.data);
        }
        return parts;
    }

private:
    const QByteArray &m_stream;
    qsizetype m_at;
};

// An XLUnicodeString at the position: count, flags, then 8-bit or 16-bit
// characters; a string cut by a record boundary goes on in the CONTINUE parts,
// each starting with its own flags byte.
QString unicodeString(const QByteArray &data, qsizetype at, int countBytes, const QList<QByteArray> &more = {})
{
    const int count = countBytes == 1 ? quint8(data.at(at)) : u16(data, at);
    at += countBytes;
    if (at >= data.size())
        damaged(QStringLiteral("BIFF string cut short"));
    bool wide = data.at(at) & 0x01;
    ++at;
    QString out;
    const QByteArray *part = &data;
    int nextPart = 0;
    while (out.size() < count) {
        if (at >= part->size()) {
            if (nextPart >= more.size())
                damaged(QStringLiteral("BIFF string cut short"));
            part = &more[nextPart++];
            if (part->isEmpty())
                damaged(QStringLiteral("BIFF string cut short"));
            wide = part->at(0) & 0x01;
            at = 1;
            continue;
        }
        if (wide) {
            out.append(QChar(u16(*part, at)));
            at += 2;
        } else {
            out.append(QChar(uchar(part->at(at))));  // the 8-bit form holds Latin-1 characters
            at += 1;
        }
    }
    return out;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

Cell booleanCell(bool value)
{
    Cell cell;
    cell.kind = CellKind::Boolean;
    cell.value = value ? 1.0 : 0.0;
    cell.text = value ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    return cell;
}

Cell errorCell(quint8 code)
{
    Cell cell;
    cell.kind = CellKind::Error;
    cell.text = errorText(code);
    return cell;
}

} // namespace

QByteArray biffWorkbookStream(const QByteArray &file)
{
    const CompoundFile container(file);
    return container.stream({QStringLiteral("Workbook")});
}

bool isEncryptedPackage(const QByteArray &file)
{
    const CompoundFile container(file);
    return container.hasStream(QStringLiteral("EncryptedPackage"));
}

QList<BiffCell> biffFormulaAndBooleanCells(const QByteArray &stream, const QString &sheetName, bool date1904)
{
    QList<BiffCell> cells;
    RecordReader globals(stream, 0);
    Record r;
    if (!globals.next(r) || r.type != 0x0809 || u16(r.data, 0) != 0x0600)
        return cells;  // not BIFF8

    QHash<int, QString> formats;
    QList<int> xfFormats;
    qsizetype sheetAt = -1;
    while (globals.next(r) && r.type != 0x000A) {
        if (r.type == 0x041E) {  // FORMAT
            formats.insert(u16(r.data, 0), unicodeString(r.data, 2, 2, globals.continuations()));
        } else if (r.type == 0x00E0) {  // XF
            xfFormats.append(u16(r.data, 2));
        } else if (r.type == 0x0085) {  // BOUNDSHEET
            if (sheetAt < 0 && unicodeString(r.data, 6, 1) == sheetName)
                sheetAt = qsizetype(u32(r.data, 0));
        }
    }
    if (sheetAt < 0)
        damaged(QStringLiteral("BIFF: no sheet named %1").arg(sheetName));

    auto formatOf = [&](int xf) {
        const int id = xf >= 0 && xf < xfFormats.size() ? xfFormats[xf] : 0;
        const QString code = formats.contains(id) ? formats.value(id) : cellvalues::builtinFormatCode(id);
        return std::pair{cellvalues::classifyFormat(id, formats.value(id)), code};
    };

    RecordReader sheet(stream, sheetAt);
    if (!sheet.next(r) || r.type != 0x0809)
        damaged(QStringLiteral("BIFF: sheet without BOF"));
    int depth = 1;  // embedded charts bring BOF/EOF pairs of their own
    std::optional<BiffCell> pendingString;
    while (depth > 0 && sheet.next(r)) {
        if (r.type == 0x0809) {
            ++depth;
            continue;
        }
        if (r.type == 0x000A) {
            --depth;
            continue;
        }
        if (depth != 1)
            continue;
        if (r.type == 0x0006) {  // FORMULA
            const int row = u16(r.data, 0);
            const int column = u16(r.data, 2);
            const int xf = u16(r.data, 4);
            if (r.data.size() < 14)
                damaged(QStringLiteral("BIFF: FORMULA cut short"));
            const auto [kind, code] = formatOf(xf);
            BiffCell c{row, column, Cell()};
            if (quint8(r.data[12]) == 0xFF && quint8(r.data[13]) == 0xFF) {
                switch (quint8(r.data[6])) {
                case 0:  // text, in the STRING record that follows
                    pendingString = c;
                    continue;
                case 1:
                    c.cell = booleanCell(r.data[8] != 0);
                    break;
                case 2:
                    c.cell = errorCell(quint8(r.data[8]));
                    break;
                default:  // an empty text
                    continue;
                }
            } else {
                double value = 0;
                const quint64 bits = qFromLittleEndian<quint64>(r.data.constData() + 6);
                std::memcpy(&value, &bits, sizeof value);
                c.cell = numberCell(QString::number(value, 'g', QLocale::FloatingPointShortest),
                                    cellvalues::plainDecimal(value), value, kind, date1904);
            }
            c.cell.numberFormat = code;
            cells.append(c);
        } else if (r.type == 0x0207 && pendingString) {  // STRING
            pendingString->cell.kind = CellKind::Text;
            pendingString->cell.text = unicodeString(r.data, 0, 2, sheet.continuations());
            if (!pendingString->cell.text.isEmpty())
                cells.append(*pendingString);
            pendingString.reset();
        } else if (r.type == 0x0205) {  // BOOLERR
            const int row = u16(r.data, 0);
            const int column = u16(r.data, 2);
            if (r.data.size() < 8)
                damaged(QStringLiteral("BIFF: BOOLERR cut short"));
            const quint8 value = quint8(r.data[6]);
            cells.append(BiffCell{row, column, r.data[7] ? errorCell(value) : booleanCell(value != 0)});
        }
    }
    if (depth > 0)
        damaged(QStringLiteral("BIFF: sheet without EOF"));
    return cells;
}

} // namespace zuzaz::office::detail
