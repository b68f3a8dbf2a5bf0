// Reads the first worksheet of an .xlsx package: the zip container through
// libzip, its XML parts through QXmlStreamReader. Parts are found the way the
// package says (relationships), never by guessing file names, so the first sheet
// is the first of the workbook's own list whatever its part is called.

#include "platform/office/SheetReaders.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <zip.h>

namespace zuzaz::office::detail {

namespace {

using cellvalues::FormatKind;

// No part of a payroll workbook comes near this; a larger one is a damaged or
// hostile package.
constexpr qint64 MaxPartBytes = 512LL * 1024 * 1024;
// The largest sheet the spreadsheet format allows.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

class Package {
public:
    explicit Package(const QByteArray &bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source)
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (!m_zip) {
            if (source)
                zip_source_free(source);
            damaged(QStringLiteral("zip: ") + reason);
        }
    }
    ~Package()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool contains(const QString &name) const { return locate(name) >= 0; }

    std::optional<QByteArray> readIfPresent(const QString &name) const
    {
        const zip_int64_t index = locate(name);
        if (index < 0)
            return std::nullopt;
        return read(zip_uint64_t(index), name);
    }

    QByteArray read(const QString &name) const
    {
        std::optional<QByteArray> bytes = readIfPresent(name);
        if (!bytes)
            damaged(QStringLiteral("missing part ") + name);
        return *bytes;
    }

private:
    zip_int64_t locate(const QString &name) const
    {
        if (name.isEmpty())
            return -1;
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    QByteArray read(zip_uint64_t index, const QString &name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, index, 0, &st) != 0)
            damaged(QStringLiteral("cannot stat ") + name);
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(MaxPartBytes))
            damaged(QStringLiteral("part too large ") + name);
        zip_file_t *file = zip_fopen_index(m_zip, index, 0);
        if (!file)
            damaged(QStringLiteral("cannot open ") + name);
        QByteArray data;
        if (st.valid & ZIP_STAT_SIZE)
            data.reserve(qsizetype(st.size));
        char buffer[65536];
        for (;;) {
            // Read to the end: the CRC is checked there.
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                damaged(QStringLiteral("cannot read ") + name);
            }
            if (n == 0)
                break;
            data.append(buffer, qsizetype(n));
            if (data.size() > MaxPartBytes) {
                zip_fclose(file);
                damaged(QStringLiteral("part too large ") + name);
            }
        }
        if (zip_fclose(file) != 0)
            damaged(QStringLiteral("cannot read ") + name);
        return data;
    }

    zip_t *m_zip = nullptr;
};

// A part name from a relationship target: relative to the folder of the source
// part, or from the package root when it starts with "/".
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    QString t = QUrl::fromPercentEncoding(target.toUtf8());
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    if (!t.startsWith(QLatin1Char('/'))) {
        parts = sourcePart.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            parts.removeLast();  // the source part's own name
    }
    for (const QString &segment : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (segment != QLatin1String("."))
            parts.append(segment);
    }
    return parts.join(QLatin1Char('/'));
}

QString relationshipsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    const QString name = slash < 0 ? part : part.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

void checkXml(const QXmlStreamReader &xml, const QString &part)
{
    if (xml.hasError())
        damaged(QStringLiteral("%1: %2 (line %3)").arg(part, xml.errorString()).arg(xml.lineNumber()));
}

struct Relationship {
    QString id;
    QString type;
    QString target;  // resolved part name; empty for external targets
};

QList<Relationship> readRelationships(const Package &package, const QString &sourcePart)
{
    const QString relsPart = relationshipsPartOf(sourcePart);
    const std::optional<QByteArray> bytes = package.readIfPresent(relsPart);
    if (!bytes)
        return {};
    QList<Relationship> rels;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            Relationship r;
            r.id = a.value(QLatin1String("Id")).toString();
            r.type = a.value(QLatin1String("Type")).toString();
            if (a.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) != 0)
                r.target = resolveTarget(sourcePart, a.value(QLatin1String("Target")).toString());
            rels.append(r);
        }
    }
    checkXml(xml, relsPart);
    return rels;
}

const Relationship *findByType(const QList<Relationship> &rels, QLatin1String typeSuffix)
{
    for (const Relationship &r : rels)
        if (r.type.endsWith(typeSuffix) && !r.target.isEmpty())
            return &r;
    return nullptr;
}

bool isTrue(QStringView value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

struct SheetEntry {
    QString name;
    QString relationshipId;
};

struct WorkbookInfo {
    bool date1904 = false;
    QList<SheetEntry> sheets;
};

WorkbookInfo readWorkbook(const QByteArray &bytes, const QString &part)
{
    WorkbookInfo info;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            info.date1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
        } else if (xml.name() == QLatin1String("sheet")) {
            SheetEntry entry;
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("name") && a.namespaceUri().isEmpty())
                    entry.name = a.value().toString();
                else if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                    entry.relationshipId = a.value().toString();
            }
            info.sheets.append(entry);
        }
    }
    checkXml(xml, part);
    return info;
}

// Text of a shared string item or an inline string: plain <t>, or the <t> of each
// rich-text run; phonetic guides (<rPh>) are not part of the text. The reader stands
// on the item's start element and is left on its end element.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText();
            } else {
                ++depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return cellvalues::decodeEscapes(text);
}

QStringList readSharedStrings(const QByteArray &bytes, const QString &part)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(readStringItem(xml));
    }
    checkXml(xml, part);
    return strings;
}

struct CellStyle {
    QString formatCode;
    FormatKind kind = FormatKind::Number;
};

QList<CellStyle> readStyles(const QByteArray &bytes, const QString &part)
{
    QHash<int, QString> customFormats;
    QList<int> formatIds;
    bool inCellXfs = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                customFormats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                     a.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                formatIds.append(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, part);
    QList<CellStyle> styles;
    styles.reserve(formatIds.size());
    for (int id : std::as_const(formatIds)) {
        CellStyle style;
        style.formatCode = customFormats.contains(id) ? customFormats.value(id) : cellvalues::builtinFormatCode(id);
        style.kind = cellvalues::classifyFormat(id, customFormats.value(id));
        styles.append(style);
    }
    return styles;
}

// "B12" -> (11, 1). False for anything else or beyond the sheet's limits.
bool parseCellReference(QStringView ref, int *row, int *column)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > MaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > MaxRows || !ref[i].isDigit())
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

struct RawCell {
    QString type;
    QString value;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    int style = 0;
};

class CellBuilder {
public:
    CellBuilder(const QStringList &sharedStrings, const QList<CellStyle> &styles, bool date1904)
        : m_shared(sharedStrings), m_styles(styles), m_date1904(date1904)
    {
    }

    // `where` names the cell in a failure message; it is only called then.
    template <typename Where>
    Cell build(const RawCell &raw, const Where &where) const
    {
        static const CellStyle general;
        const CellStyle &style = raw.style >= 0 && raw.style < m_styles.size() ? m_styles[raw.style] : general;
        Cell cell;
        const QString &t = raw.type;
        if (t == QLatin1String("s")) {
            if (!raw.hasValue)
                return cell;
            bool ok = false;
            const int index = raw.value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_shared.size())
                damaged(QStringLiteral("shared string %1 out of range at %2").arg(raw.value, where()));
            cell.kind = CellKind::Text;
            cell.text = m_shared[index];
        } else if (t == QLatin1String("inlineStr")) {
            if (!raw.hasInline && !raw.hasValue)
                return cell;
            cell.kind = CellKind::Text;
            cell.text = raw.hasInline ? raw.inlineText : cellvalues::decodeEscapes(raw.value);
        } else if (t == QLatin1String("str")) {
            if (!raw.hasValue)
                return cell;
            cell.kind = CellKind::Text;
            cell.text = cellvalues::decodeEscapes(raw.value);
        } else if (t == QLatin1String("b")) {
            if (!raw.hasValue)
                return cell;
            cell.kind = CellKind::Boolean;
            cell.value = isTrue(QStringView(raw.value).trimmed()) ? 1.0 : 0.0;
            cell.text = cell.value != 0.0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
        } else if (t == QLatin1String("e")) {
            if (!raw.hasValue)
                return cell;
            cell.kind = CellKind::Error;
            cell.text = raw.value.trimmed();
        } else if (t == QLatin1String("d")) {
            if (raw.value.trimmed().isEmpty())
                return cell;
            buildIsoDate(cell, raw.value.trimmed(), style, where());
        } else if (t.isEmpty() || t == QLatin1String("n")) {
            if (raw.value.trimmed().isEmpty())
                return cell;
            if (!buildNumber(cell, raw.value.trimmed(), style))
                damaged(QStringLiteral("bad number %1 at %2").arg(raw.value, where()));
        } else {
            damaged(QStringLiteral("unknown cell type %1 at %2").arg(t, where()));
        }
        cell.numberFormat = style.formatCode;
        return cell;
    }

private:
    bool buildNumber(Cell &cell, const QString &text, const CellStyle &style) const
    {
        const std::optional<QString> plain = cellvalues::plainDecimal(text);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!plain || !ok)
            return false;
        cell = numberCell(text, *plain, value, style.kind, m_date1904);
        return true;
    }

    void buildIsoDate(Cell &cell, const QString &text, const CellStyle &style, const QString &where) const
    {
        QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        QDate date;
        QTime time(0, 0);
        if (dt.isValid()) {
            date = dt.date();
            time = dt.time();
        } else if (QTime t = QTime::fromString(text, Qt::ISODateWithMs); t.isValid()) {
            date = QDate(1899, 12, 30);
            time = t;
        } else {
            date = QDate::fromString(text, Qt::ISODate);
        }
        if (!date.isValid())
            damaged(QStringLiteral("bad date %1 at %2").arg(text, where));
        cell.kind = CellKind::Date;
        cell.date = date;
        cell.time = time;
        cell.value = cellvalues::dateTimeToSerial(date, time, m_date1904);
        cell.raw = text;
        cell.number = cellvalues::plainDecimal(cell.value);
        cell.text = cellvalues::dateDisplayText(date, time, style.kind == FormatKind::Time ? FormatKind::Time
                                                                                        : FormatKind::DateTime);
    }

    const QStringList &m_shared;
    const QList<CellStyle> &m_styles;
    bool m_date1904;
};

Sheet readWorksheet(const QByteArray &bytes, const QString &part, const CellBuilder &builder)
{
    Sheet sheet;
    QXmlStreamReader xml(bytes);
    int currentRow = -1;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            if (r.isEmpty()) {
                ++currentRow;
            } else {
                bool ok = false;
                const int number = r.toInt(&ok);
                if (!ok || number < 1 || number > MaxRows)
                    damaged(QStringLiteral("%1: bad row number %2").arg(part, r.toString()));
                currentRow = number - 1;
            }
            if (currentRow >= MaxRows)
                damaged(QStringLiteral("%1: too many rows").arg(part));
            nextColumn = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            int row = std::max(currentRow, 0);
            int column = nextColumn;
            const QStringView ref = a.value(QLatin1String("r"));
            if (!ref.isEmpty() && !parseCellReference(ref, &row, &column))
                damaged(QStringLiteral("%1: bad cell reference %2").arg(part, ref.toString()));
            if (column >= MaxColumns)
                damaged(QStringLiteral("%1: too many columns").arg(part));
            nextColumn = column + 1;

            RawCell raw;
            raw.type = a.value(QLatin1String("t")).toString();
            raw.style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : 0;
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement)
                    break;  // </c>
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    raw.value = xml.readElementText();
                    raw.hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    raw.inlineText = readStringItem(xml);
                    raw.hasInline = true;
                } else {
                    xml.skipCurrentElement();  // <f> (the cached value is in <v>), <extLst>
                }
            }
            checkXml(xml, part);
            const auto where = [&] { return QStringLiteral("%1 row %2 column %3").arg(part).arg(row + 1).arg(column + 1); };
            sheet.set(row, column, builder.build(raw, where));
        }
    }
    checkXml(xml, part);
    return sheet;
}

} // namespace

Sheet readXlsx(const QByteArray &bytes)
{
    const Package package(bytes);

    // The workbook part, as the package's root relationships name it.
    QString workbookPart;
    const QList<Relationship> rootRels = readRelationships(package, QString());
    if (const Relationship *doc = findByType(rootRels, QLatin1String("/officeDocument")))
        workbookPart = doc->target;
    if (workbookPart.isEmpty() || !package.contains(workbookPart))
        workbookPart = QStringLiteral("xl/workbook.xml");
    const WorkbookInfo workbook = readWorkbook(package.read(workbookPart), workbookPart);
    const QList<Relationship> rels = readRelationships(package, workbookPart);

    // The first sheet of the workbook's list that is a worksheet (chart sheets and
    // dialog sheets are skipped, as the spreadsheet's Worksheets(1) does).
    const SheetEntry *first = nullptr;
    QString sheetPart;
    for (const SheetEntry &entry : workbook.sheets) {
        for (const Relationship &r : rels) {
            if (r.id == entry.relationshipId && r.type.endsWith(QLatin1String("/worksheet")) && !r.target.isEmpty()) {
                first = &entry;
                sheetPart = r.target;
                break;
            }
        }
        if (first)
            break;
    }
    if (!first)
        damaged(QStringLiteral("the workbook lists no worksheet"));

    QStringList sharedStrings;
    if (const Relationship *r = findByType(rels, QLatin1String("/sharedStrings")))
        sharedStrings = readSharedStrings(package.read(r->target), r->target);
    QList<CellStyle> styles;
    if (const Relationship *r = findByType(rels, QLatin1String("/styles")))
        styles = readStyles(package.read(r->target), r->target);

    const CellBuilder builder(sharedStrings, styles, workbook.date1904);
    Sheet sheet = readWorksheet(package.read(sheetPart), sheetPart, builder);
    sheet.name = first->name;
    return sheet;
}

} // namespace zuzaz::office::detail
