#include "platform/office/WorkbookWriter.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include "platform/office/CellValues.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <vector>
#include <xlsxwriter.h>

namespace zuzaz::office {

namespace {

constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

struct CellData {
    enum class Kind { Text, Number, DateTime } kind = Kind::Text;
    QString text;
    double number = 0.0;
    QDate date;
    QTime time;
    QString format;
    bool bold = false;
};

struct SheetData {
    QString name;
    std::map<std::pair<int, int>, CellData> cells;  // (row, column), row-major order
    std::map<int, double> widths;
    std::set<int> boldRows;
};

// "A", "Z", "AA" for columns 0, 25, 26.
QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString cellName(int row, int column)
{
    return columnName(column) + QString::number(row + 1);
}

// Whether the spreadsheet takes the name for a sheet.
bool validSheetName(const QString &name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > 31)
        return false;
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return false;
    for (QChar c : name)
        if (forbidden.contains(c))
            return false;
    return true;
}

} // namespace

struct WorkbookWriter::Data {
    std::vector<SheetData> sheets;
    int current = -1;
    QString pendingError;  // a write the workbook cannot hold, reported by save()

    SheetData &sheet()
    {
        if (current < 0) {
            sheets.push_back(SheetData{QStringLiteral("Planilha%1").arg(sheets.size() + 1), {}, {}, {}});
            current = int(sheets.size()) - 1;
        }
        return sheets[size_t(current)];
    }

    CellData *cell(int row, int column)
    {
        if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns) {
            if (pendingError.isEmpty())
                pendingError = QStringLiteral("célula fora dos limites da planilha (linha %1, coluna %2)")
                                   .arg(row + 1)
                                   .arg(column + 1);
            return nullptr;
        }
        CellData &c = sheet().cells[{row, column}];
        c = CellData();
        return &c;
    }
};

WorkbookWriter::WorkbookWriter() : d(std::make_unique<Data>()) {}

WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString &name)
{
    SheetData sheet;
    sheet.name = name.isEmpty() ? QStringLiteral("Planilha%1").arg(d->sheets.size() + 1) : name;
    d->sheets.push_back(std::move(sheet));
    d->current = int(d->sheets.size()) - 1;
    return d->current;
}

void WorkbookWriter::selectSheet(int index)
{
    if (index >= 0 && index < int(d->sheets.size()))
        d->current = index;
}

int WorkbookWriter::sheetCount() const
{
    return int(d->sheets.size());
}

void WorkbookWriter::setColumnWidth(int column, double width)
{
    if (column >= 0 && column < MaxColumns && width >= 0)
        d->sheet().widths[column] = width;
}

void WorkbookWriter::setRowBold(int row)
{
    if (row >= 0 && row < MaxRows)
        d->sheet().boldRows.insert(row);
}

void WorkbookWriter::writeText(int row, int column, const QString &text, bool bold)
{
    if (CellData *c = d->cell(row, column)) {
        c->kind = CellData::Kind::Text;
        c->text = text;
        c->bold = bold;
    }
}

void WorkbookWriter::writeNumber(int row, int column, double value, const QString &numberFormat)
{
    if (CellData *c = d->cell(row, column)) {
        c->kind = CellData::Kind::Number;
        c->number = value;
        c->format = numberFormat;
    }
}

void WorkbookWriter::writeInteger(int row, int column, qint64 value, const QString &numberFormat)
{
    writeNumber(row, column, double(value), numberFormat);
}

void WorkbookWriter::writeCurrency(int row, int column, const Currency &value, const QString &numberFormat)
{
    // Four decimals at most and 18 digits in all: the nearest double prints back
    // as the same decimal.
    writeNumber(row, column, value.toDouble(), numberFormat);
}

void WorkbookWriter::writeDate(int row, int column, const QDate &date, const QString &numberFormat)
{
    writeDateTime(row, column, date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime(), numberFormat);
}

void WorkbookWriter::writeDateTime(int row, int column, const QDateTime &dateTime, const QString &numberFormat)
{
    if (!dateTime.isValid())
        return;
    if (CellData *c = d->cell(row, column)) {
        if (dateTime.date().year() < 1900) {
            // Before the spreadsheet's calendar: kept as text.
            c->kind = CellData::Kind::Text;
            c->text = dateTime.date().toString(QStringLiteral("dd/MM/yyyy"));
            return;
        }
        c->kind = CellData::Kind::DateTime;
        c->date = dateTime.date();
        c->time = dateTime.time();
        c->format = numberFormat.isEmpty() ? DateFormat : numberFormat;
    }
}

bool WorkbookWriter::save(const QString &path, QString *error) const
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(shown, reason);
        return false;
    };
    if (!d->pendingError.isEmpty())
        return fail(d->pendingError);

    const std::vector<SheetData> oneEmptySheet{SheetData{QStringLiteral("Planilha1"), {}, {}, {}}};
    const std::vector<SheetData> &sheets = d->sheets.empty() ? oneEmptySheet : d->sheets;
    QSet<QString> names;
    for (const SheetData &s : sheets) {
        if (!validSheetName(s.name))
            return fail(QStringLiteral("nome de aba inválido \"%1\"").arg(s.name));
        if (names.contains(s.name.toLower()))
            return fail(QStringLiteral("nome de aba repetido \"%1\"").arg(s.name));
        names.insert(s.name.toLower());
    }

    QTemporaryDir temp;
    if (!temp.isValid())
        return fail(QStringLiteral("não foi possível criar a pasta temporária (%1)").arg(textfile::motivoEmPortugues(temp.errorString())));
    const QString tempFile = temp.filePath(QStringLiteral("planilha.xlsx"));
    const QByteArray tempFileName = QFile::encodeName(tempFile);
    QByteArray tempDirName = QFile::encodeName(temp.path());
    lxw_workbook_options options = {};
    options.tmpdir = tempDirName.data();
    lxw_workbook *workbook = workbook_new_opt(tempFileName.constData(), &options);
    if (!workbook)
        return fail(QStringLiteral("não foi possível criar a planilha"));

    QHash<QString, lxw_format *> formats;
    auto formatFor = [&](const QString &numberFormat, bool bold) -> lxw_format * {
        if (numberFormat.isEmpty() && !bold)
            return nullptr;
        const QString key = numberFormat + (bold ? QStringLiteral("\x1f" "b") : QString());
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(workbook);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        formats.insert(key, f);
        return f;
    };

    QString failure;
    for (const SheetData &s : sheets) {
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, s.name.toUtf8().constData());
        if (!sheet) {
            failure = QStringLiteral("nome de aba inválido \"%1\"").arg(s.name);
            break;
        }
        for (const auto &[column, width] : s.widths)
            worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
        for (const auto &[position, cell] : s.cells) {
            const auto [row, column] = position;
            lxw_format *format = formatFor(cell.format, cell.bold || s.boldRows.count(row) > 0);
            lxw_error rc = LXW_NO_ERROR;
            switch (cell.kind) {
            case CellData::Kind::Text:
                rc = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                            cellvalues::encodeEscapes(cell.text).toUtf8().constData(), format);
                break;
            case CellData::Kind::Number:
                rc = worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.number, format);
                break;
            case CellData::Kind::DateTime: {
                lxw_datetime dt = {};
                dt.year = cell.date.year();
                dt.month = cell.date.month();
                dt.day = cell.date.day();
                dt.hour = cell.time.hour();
                dt.min = cell.time.minute();
                dt.sec = cell.time.second() + cell.time.msec() / 1000.0;
                rc = worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(column), &dt, format);
                break;
            }
            }
            if (rc == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
                failure = QStringLiteral("texto com mais de 32767 caracteres na célula %1 da aba \"%2\"")
                              .arg(cellName(row, column), s.name);
            } else if (rc != LXW_NO_ERROR) {
                failure = QStringLiteral("célula %1 da aba \"%2\": %3")
                              .arg(cellName(row, column), s.name, QString::fromUtf8(lxw_strerror(rc)));
            }
            if (!failure.isEmpty())
                break;
        }
        if (!failure.isEmpty())
            break;
    }
    const lxw_error closed = workbook_close(workbook);  // writes the file and frees the workbook
    if (!failure.isEmpty())
        return fail(failure);
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));

    QFile built(tempFile);
    if (!built.open(QIODevice::ReadOnly))
        return fail(textfile::motivoArquivo(built));
    const QByteArray bytes = built.readAll();
    built.close();

    QSaveFile out(path);
    if (!abreSomenteDono(out))
        return fail(textfile::motivoArquivo(out));
    if (out.write(bytes) != bytes.size()) {
        const QString reason = textfile::motivoArquivo(out);
        out.cancelWriting();
        return fail(reason);
    }
    if (!out.commit())
        return fail(textfile::motivoArquivo(out));
    return true;
}

} // namespace zuzaz::office
