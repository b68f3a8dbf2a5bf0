#include "platform/office/Spreadsheet.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include "platform/office/SheetReaders.h"

#include <QLocale>
#include <algorithm>
#include <new>

namespace zuzaz::office {

namespace detail {

Q_LOGGING_CATEGORY(lcSpreadsheet, "zuzaz.office.spreadsheet", QtWarningMsg)

void damaged(const QString &detail)
{
    throw ReadFailure{ReadFailure::Reason::Damaged, detail};
}

Cell numberCell(const QString &raw, const QString &plain, double value, cellvalues::FormatKind kind, bool date1904)
{
    Cell cell;
    cell.raw = raw;
    cell.number = plain;
    cell.value = value;
    if (kind != cellvalues::FormatKind::Number) {
        if (const auto dt = cellvalues::serialToDateTime(value, date1904)) {
            cell.kind = CellKind::Date;
            cell.date = dt->date;
            cell.time = dt->time;
            cell.text = cellvalues::dateDisplayText(dt->date, dt->time, kind);
            return cell;
        }
    }
    cell.kind = CellKind::Number;
    cell.text = cellvalues::brazilianNumberText(plain);
    return cell;
}

} // namespace detail

namespace {

// Larger workbooks than this are not payroll imports; refusing them keeps a
// damaged or hostile file from exhausting memory.
constexpr qint64 MaxWorkbookBytes = 256LL * 1024 * 1024;

const QByteArray ZipSignature("PK\x03\x04", 4);
const QByteArray EmptyZipSignature("PK\x05\x06", 4);
const QByteArray CompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

ReadResult failure(const QString &message)
{
    ReadResult r;
    r.ok = false;
    r.error = message;
    return r;
}

const Cell &emptyCell()
{
    static const Cell empty;
    return empty;
}

} // namespace

QDateTime Cell::dateTime() const
{
    if (kind != CellKind::Date || !date.isValid())
        return QDateTime();
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

std::optional<Currency> Cell::currency() const
{
    if (kind != CellKind::Number)
        return std::nullopt;
    return Currency::parse(number, Rounding::HalfEven);
}

const Cell &Sheet::at(int row, int column) const
{
    if (row < 0 || column < 0 || row >= int(m_rows.size()))
        return emptyCell();
    const std::vector<Cell> &cells = m_rows[size_t(row)];
    if (column >= int(cells.size()))
        return emptyCell();
    return cells[size_t(column)];
}

QString nomeCelula(int row, int column)
{
    QString letras;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(qint64(row) + 1);
}

void Sheet::set(int row, int column, Cell cell)
{
    if (row < 0 || column < 0)
        return;
    if (cell.kind != CellKind::Empty
        && (row >= MaxLinhasPlanilha || column >= MaxColunasPlanilha
            || qint64(std::max(rowCount(), row + 1)) * std::max(m_columnCount, column + 1) > MaxCelulasPlanilha))
        throw detail::ReadFailure{detail::ReadFailure::Reason::TooLarge, nomeCelula(row, column)};
    if (cell.kind == CellKind::Empty) {
        // Clearing a cell never shrinks the range; setting nothing never widens it.
        if (row < int(m_rows.size()) && column < int(m_rows[size_t(row)].size()))
            m_rows[size_t(row)][size_t(column)] = Cell();
        return;
    }
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    std::vector<Cell> &cells = m_rows[size_t(row)];
    if (column >= int(cells.size())) {
        // Rows are usually as wide as the ones before: one allocation per row.
        if (cells.capacity() <= size_t(column))
            cells.reserve(size_t(std::max(column + 1, m_columnCount)));
        cells.resize(size_t(column) + 1);
    }
    cells[size_t(column)] = std::move(cell);
    m_columnCount = std::max(m_columnCount, column + 1);
}

ReadResult readFirstSheet(const QString &path)
{
    const QString shown = textfile::caminhoExibido(path);
    const QString invalid = QStringLiteral("Arquivo de planilha inválido ou danificado: ") + shown;
    QString message;
    const std::optional<QByteArray> read = textfile::leArquivoRecebido(path, MaxWorkbookBytes, &message);
    if (!read)
        return failure(message);
    const QByteArray &bytes = *read;

    ReadResult result;
    try {
        if (bytes.startsWith(ZipSignature) || bytes.startsWith(EmptyZipSignature))
            result.sheet = detail::readXlsx(bytes);
        else if (bytes.startsWith(CompoundFileSignature))
            result.sheet = detail::readXls(path, bytes);
        else
            detail::damaged(QStringLiteral("neither a zip package nor a compound file"));
    } catch (const detail::ReadFailure &f) {
        qCDebug(detail::lcSpreadsheet) << path << f.detail;
        if (f.reason == detail::ReadFailure::Reason::PasswordProtected)
            return failure(QStringLiteral("Planilha protegida por senha: ") + shown);
        if (f.reason == detail::ReadFailure::Reason::TooLarge) {
            const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            return failure(QStringLiteral("A planilha tem dados na célula %1, fora do tamanho que uma importação lê (até "
                                          "%2 linhas, %3 colunas e %4 de células): apague o que estiver fora da tabela "
                                          "e salve a planilha de novo (%5).")
                               .arg(f.detail, brasil.toString(MaxLinhasPlanilha), brasil.toString(MaxColunasPlanilha),
                                    brasil.toString(MaxCelulasPlanilha), shown));
        }
        return failure(invalid);
    } catch (const std::bad_alloc &) {
        return failure(invalid);
    }
    result.ok = true;
    return result;
}

QList<QStringList> toImportGrid(const Sheet &sheet)
{
    QList<QStringList> grid;
    grid.reserve(sheet.rowCount() + 1);
    QStringList numbers;
    numbers.reserve(sheet.columnCount());
    for (int c = 0; c < sheet.columnCount(); ++c)
        numbers.append(QString::number(c));
    grid.append(numbers);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList row;
        row.reserve(sheet.columnCount());
        for (int c = 0; c < sheet.columnCount(); ++c)
            row.append(sheet.at(r, c).text);
        grid.append(row);
    }
    return grid;
}

} // namespace zuzaz::office
