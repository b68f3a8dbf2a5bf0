#pragma once

// A minimal .xls writer for the reader tests: BIFF8 records in a compound file
// with one "Workbook" stream (padded to 4096 bytes, or kept in the mini stream
// when asked). It writes only what a reader needs to find cells: code page, date
// system, number formats, cell formats (XF), the sheet list, the shared string
// table and, per sheet, its dimensions and cells (numbers, RK values, strings,
// booleans, errors, formulas with their results). Strings are written as UTF-16.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>

namespace zuzaz::office::test {

class Biff8Writer {
public:
    struct Sheet {
        QString name;
        QByteArray cells;  // cell records
        int rowMin = -1, rowMax = -1, colMin = -1, colMax = -1;
    };

    bool date1904 = false;
    // When true the sheets' record blocks are stored in reverse order in the
    // stream (the sheet list still gives the order a reader must follow).
    bool reverseSheetStreams = false;
    // Keeps a stream under 4096 bytes in the mini stream, as small files do.
    bool miniStream = false;
    // Name of the stream in the compound file.
    QString streamName = QStringLiteral("Workbook");
    // Marks the workbook as protected by a password (FILEPASS, RC4 header only).
    bool passwordProtected = false;

    Biff8Writer() { m_xfFormats.append(0); }  // XF 0: General

    // A custom number format; returns its format index (164, 165, ...).
    int addFormat(const QString &code)
    {
        const int index = 164 + int(m_formats.size());
        m_formats.append(code);
        return index;
    }
    // A cell format using the given number format index; returns its XF index.
    int addXf(int formatIndex)
    {
        m_xfFormats.append(formatIndex);
        return int(m_xfFormats.size()) - 1;
    }
    int sharedString(const QString &text)
    {
        m_strings.append(text);
        return int(m_strings.size()) - 1;
    }
    int addSheet(const QString &name)
    {
        m_sheets.append(Sheet{name, {}, -1, -1, -1, -1});
        return int(m_sheets.size()) - 1;
    }

    void number(int sheet, int row, int col, int xf, double value)
    {
        QByteArray p = cellHeader(row, col, xf);
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        p += le64(bits);
        addCell(sheet, row, col, record(0x0203, p));
    }
    // An integer as an RK value.
    void rkInteger(int sheet, int row, int col, int xf, qint32 value)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += le32(quint32(value) << 2 | 0x02);
        addCell(sheet, row, col, record(0x027E, p));
    }
    // hundredths as an RK value with the "divide by 100" flag: 123456 is 1234.56.
    void rkHundredths(int sheet, int row, int col, int xf, qint32 hundredths)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += le32(quint32(hundredths) << 2 | 0x03);
        addCell(sheet, row, col, record(0x027E, p));
    }
    void labelSst(int sheet, int row, int col, int xf, int stringIndex)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += le32(quint32(stringIndex));
        addCell(sheet, row, col, record(0x00FD, p));
    }
    // A string stored in the cell record itself (older writers).
    void label(int sheet, int row, int col, int xf, const QString &text)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += unicodeString(text);
        addCell(sheet, row, col, record(0x0204, p));
    }
    // A formula (=21.25*2) with its cached number.
    void formulaNumber(int sheet, int row, int col, int xf, double cached)
    {
        QByteArray p = cellHeader(row, col, xf);
        quint64 bits = 0;
        std::memcpy(&bits, &cached, sizeof bits);
        p += le64(bits);
        p += le16(0) + le32(0);
        const QByteArray tokens("\x1F\x00\x00\x00\x00\x00\x40\x35\x40\x1E\x02\x00\x05", 13);
        p += le16(quint16(tokens.size())) + tokens;
        addCell(sheet, row, col, record(0x0006, p));
    }
    // A formula whose result is text: FORMULA with the "string" mark, then STRING.
    void formulaText(int sheet, int row, int col, int xf, const QString &cached)
    {
        addCell(sheet, row, col, record(0x0006, formulaHead(row, col, xf, 0x00, 0)));
        m_sheets[sheet].cells += record(0x0207, unicodeString(cached));
    }
    void formulaBoolean(int sheet, int row, int col, int xf, bool cached)
    {
        addCell(sheet, row, col, record(0x0006, formulaHead(row, col, xf, 0x01, cached ? 1 : 0)));
    }
    void formulaError(int sheet, int row, int col, int xf, quint8 code)
    {
        addCell(sheet, row, col, record(0x0006, formulaHead(row, col, xf, 0x02, code)));
    }
    void error(int sheet, int row, int col, int xf, quint8 code)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += char(code);
        p += char(1);  // an error code
        addCell(sheet, row, col, record(0x0205, p));
    }
    void boolean(int sheet, int row, int col, int xf, bool value)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += char(value ? 1 : 0);
        p += char(0);  // a boolean, not an error code
        addCell(sheet, row, col, record(0x0205, p));
    }

    QByteArray workbookStream() const
    {
        QByteArray globals;
        globals += bof(0x0005);
        if (passwordProtected)
            globals += record(0x002F, le16(1) + le16(1) + le16(1) + QByteArray(48, '\x5A'));
        globals += record(0x0042, le16(1200));  // CODEPAGE: UTF-16
        globals += record(0x0022, le16(date1904 ? 1 : 0));  // DATEMODE
        for (int i = 0; i < m_formats.size(); ++i)
            globals += record(0x041E, le16(quint16(164 + i)) + unicodeString(m_formats[i]));
        for (int format : m_xfFormats) {
            QByteArray xf;
            xf += le16(0);                // font
            xf += le16(quint16(format));  // number format
            xf += le16(0x0001);           // locked cell XF
            xf += QByteArray(14, '\0');
            globals += record(0x00E0, xf);
        }
        QList<qsizetype> offsetPositions;
        for (const Sheet &s : m_sheets) {
            QByteArray p = le32(0);  // stream position of the sheet's BOF, set below
            p += char(0);            // visible
            p += char(0);            // worksheet
            const QByteArray name = utf16(s.name);
            p += char(s.name.size());
            p += char(1);
            p += name;
            offsetPositions.append(globals.size() + 4);
            globals += record(0x0085, p);
        }
        QByteArray sst = le32(quint32(m_strings.size())) + le32(quint32(m_strings.size()));
        for (const QString &s : m_strings)
            sst += unicodeString(s);
        globals += record(0x00FC, sst);
        globals += record(0x000A, QByteArray());

        QByteArray stream = globals;
        QList<qsizetype> sheetOffsets(m_sheets.size());
        QList<int> order;
        for (int i = 0; i < m_sheets.size(); ++i)
            order.append(reverseSheetStreams ? int(m_sheets.size()) - 1 - i : i);
        for (int i : order) {
            const Sheet &s = m_sheets[i];
            sheetOffsets[i] = stream.size();
            stream += bof(0x0010);
            QByteArray dim;
            dim += le32(quint32(qMax(s.rowMin, 0)));
            dim += le32(quint32(s.rowMax + 1));
            dim += le16(quint16(qMax(s.colMin, 0)));
            dim += le16(quint16(s.colMax + 1));
            dim += le16(0);
            stream += record(0x0200, dim);
            stream += s.cells;
            stream += record(0x000A, QByteArray());
        }
        for (int i = 0; i < m_sheets.size(); ++i)
            qToLittleEndian(quint32(sheetOffsets[i]), stream.data() + offsetPositions[i]);
        return stream;
    }

    QByteArray compoundFile() const
    {
        QByteArray stream = workbookStream();
        const quint32 EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
        const bool mini = miniStream && stream.size() < 4096;
        const quint32 streamSize = quint32(stream.size());

        // Sectors: 0 allocation table, 1 directory, [2 mini allocation table],
        // then the stream (or the mini stream container).
        QByteArray miniFat;
        QByteArray data = stream;
        if (mini) {
            const int miniSectors = (stream.size() + 63) / 64;
            data.append(QByteArray(miniSectors * 64 - stream.size(), '\0'));
            for (int i = 0; i < miniSectors; ++i)
                miniFat += le32(i + 1 < miniSectors ? quint32(i + 1) : EndOfChain);
            while (miniFat.size() < 512)
                miniFat += le32(FreeSector);
        } else {
            const qsizetype padded = qMax<qsizetype>(4096, (data.size() + 511) / 512 * 512);
            data.append(QByteArray(padded - data.size(), '\0'));
        }
        const quint32 dataBytes = quint32(data.size());
        data.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
        const quint32 firstData = mini ? 3 : 2;
        const quint32 dataSectors = quint32(data.size() / 512);

        QByteArray header;
        header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header += QByteArray(16, '\0');
        header += le16(0x003E) + le16(0x0003) + le16(0xFFFE) + le16(9) + le16(6);
        header += QByteArray(6, '\0');
        header += le32(0);                      // directory sectors (always 0 in version 3)
        header += le32(1);                      // allocation table sectors
        header += le32(1);                      // first directory sector
        header += le32(0);                      // transaction signature
        header += le32(4096);                   // mini stream cut-off
        header += le32(mini ? 2 : EndOfChain);  // first mini allocation table sector
        header += le32(mini ? 1 : 0);
        header += le32(EndOfChain);  // first DIFAT sector
        header += le32(0);
        header += le32(0);  // DIFAT[0]: the allocation table is sector 0
        for (int i = 1; i < 109; ++i)
            header += le32(FreeSector);

        QByteArray fat;
        fat += le32(FatSector);
        fat += le32(EndOfChain);  // the directory: one sector
        if (mini)
            fat += le32(EndOfChain);  // the mini allocation table: one sector
        for (quint32 i = 0; i < dataSectors; ++i)
            fat += le32(i + 1 < dataSectors ? firstData + i + 1 : EndOfChain);
        while (fat.size() < 512)
            fat += le32(FreeSector);

        QByteArray directory;
        directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, mini ? firstData : EndOfChain,
                                    mini ? dataBytes : 0);
        directory += directoryEntry(streamName, 2, 0xFFFFFFFF, mini ? 0 : firstData,
                                    mini ? streamSize : dataBytes);
        directory += directoryEntry(QString(), 0, 0xFFFFFFFF, 0, 0);
        directory += directoryEntry(QString(), 0, 0xFFFFFFFF, 0, 0);

        return header + fat + directory + miniFat + data;
    }

    bool save(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = compoundFile();
        return f.write(bytes) == bytes.size();
    }

private:
    static QByteArray le16(quint16 v)
    {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray le32(quint32 v)
    {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray le64(quint64 v)
    {
        QByteArray b(8, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray utf16(const QString &s)
    {
        QByteArray b;
        for (QChar c : s)
            b += le16(c.unicode());
        return b;
    }
    // Character count, flags (UTF-16), characters.
    static QByteArray unicodeString(const QString &s) { return le16(quint16(s.size())) + char(1) + utf16(s); }
    static QByteArray record(quint16 type, const QByteArray &payload)
    {
        return le16(type) + le16(quint16(payload.size())) + payload;
    }
    static QByteArray bof(quint16 kind)
    {
        return record(0x0809, le16(0x0600) + le16(kind) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(0x06));
    }
    // FORMULA with a special result (text, boolean, error) and the tokens of =A1.
    static QByteArray formulaHead(int row, int col, int xf, char kind, char value)
    {
        QByteArray p = cellHeader(row, col, xf);
        p += kind;
        p += char(0);
        p += value;
        p += QByteArray(3, '\0');
        p += le16(0xFFFF);
        p += le16(0) + le32(0);
        const QByteArray tokens("\x24\x00\x00\x00\xC0", 5);
        p += le16(quint16(tokens.size())) + tokens;
        return p;
    }
    static QByteArray cellHeader(int row, int col, int xf)
    {
        return le16(quint16(row)) + le16(quint16(col)) + le16(quint16(xf));
    }
    static QByteArray directoryEntry(const QString &name, char type, quint32 child, quint32 start, quint32 size)
    {
        QByteArray e = utf16(name);
        e.append(QByteArray(64 - e.size(), '\0'));
        e += le16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e += type;
        e += char(type == 0 ? 0 : 1);  // black
        e += le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le32(child);
        e += QByteArray(16 + 4 + 8 + 8, '\0');
        e += le32(start);
        e += le32(size) + le32(0);
        return e;
    }
    void addCell(int sheet, int row, int col, const QByteArray &rec)
    {
        Sheet &s = m_sheets[sheet];
        s.cells += rec;
        s.rowMin = s.rowMin < 0 ? row : qMin(s.rowMin, row);
        s.rowMax = qMax(s.rowMax, row);
        s.colMin = s.colMin < 0 ? col : qMin(s.colMin, col);
        s.colMax = qMax(s.colMax, col);
    }

    QList<QString> m_formats;
    QList<int> m_xfFormats;
    QList<QString> m_strings;
    QList<Sheet> m_sheets;
};

} // namespace zuzaz::office::test
