#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// Reading workbooks from files, with no office program: the first worksheet of an
// .xlsx (zip + XML) or an old .xls workbook, as rows of cells.
namespace zuzaz::office {

enum class CellKind { Empty, Number, Date, Text, Boolean, Error };

struct Cell {
    CellKind kind = CellKind::Empty;

    // The text of the cell as the import grid receives it (a Brazilian desktop):
    //  - Text: the string as stored (rich-text runs joined);
    //  - Number: decimal comma, no thousands points, up to 15 significant digits
    //    ("-1234,5678", "0,3"); exponent only beyond 1E+15 or below 1E-05;
    //  - Date: "dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss", or "hh:mm:ss" for a time;
    //  - Boolean: "VERDADEIRO" / "FALSO"; Error: the error as stored ("#N/A").
    QString text;

    // Number and Date: the value exactly as the file holds it ("1.5E-3",
    // "0.30000000000000004"); for an .xls file, the shortest text of its double.
    QString raw;
    // Number and Date: the value as plain decimal text, point as separator, no
    // exponent, rounded to the 15 significant digits the sheet shows
    // ("-1234.5678", "0.0015", "0.3").
    QString number;
    // Number and Date (the date serial): the value as a double; Boolean: 0 or 1.
    double value = 0.0;

    // Date: the day and the time of day (00:00 for a plain date).
    QDate date;
    QTime time;

    // Number format code of the cell ("#,##0.00", "dd/mm/yyyy"); empty for General
    // (and for .xls cells, whose reader does not give it).
    QString numberFormat;

    bool isEmpty() const { return kind == CellKind::Empty; }
    // Date: day and time as a QDateTime in UTC, so that no daylight-saving change
    // moves a value (a sheet holds no time zone); an invalid QDateTime otherwise.
    QDateTime dateTime() const;
    // Number: the exact money value of `number` (ties to even beyond four
    // decimals); nullopt for other kinds or an amount out of range.
    std::optional<Currency> currency() const;
};

// The largest sheet an import reads: more rows, columns or cells in the used range are
// not a payroll table (a stray value in a far cell would otherwise make every import
// build a grid of billions of cells).
inline constexpr int MaxLinhasPlanilha = 100000;
inline constexpr int MaxColunasPlanilha = 500;
inline constexpr qint64 MaxCelulasPlanilha = 2000000;

// A cell's name as the spreadsheet shows it: (0, 0) is "A1", (1048575, 16383) "XFD1048576".
QString nomeCelula(int row, int column);

// The used range of a worksheet: from A1 to the last row and the last column that
// hold a value. Rows and columns count from 0 (row 0 is the sheet's row 1,
// column 0 its column A).
class Sheet {
public:
    QString name;

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }
    // The cell at (row, column); an empty cell for a missing one or outside the range.
    const Cell &at(int row, int column) const;

    // Builds the sheet (readers). An empty cell does not widen the range. A value that
    // takes the range past MaxLinhasPlanilha rows, MaxColunasPlanilha columns or
    // MaxCelulasPlanilha cells stops the reading (the readers' failure, told as a sheet
    // too large, naming the cell).
    void set(int row, int column, Cell cell);

private:
    std::vector<std::vector<Cell>> m_rows;  // each row as long as its last used column + 1
    int m_columnCount = 0;
};

// The whole first worksheet, or an error message in Portuguese and no sheet.
struct ReadResult {
    bool ok = false;
    QString error;
    Sheet sheet;
};

// Reads the first worksheet (in the workbook's own sheet order, hidden sheets
// included, chart sheets skipped) of an .xlsx or .xls workbook. The kind of file
// is told by its content, not by its name. Messages:
//   "Arquivo não encontrado: <path>"
//   "Não foi possível abrir o arquivo: <path> (<reason>)"  (a folder, not a regular file,
//    larger than 256 MB, a path too long, or what the open says: textfile::abreArquivoRecebido)
//   "Planilha protegida por senha: <path>"
//   "Arquivo de planilha inválido ou danificado: <path>"
//   "A planilha tem dados na célula <cell>, fora do tamanho que uma importação lê (até
//    100.000 linhas, 500 colunas e 2.000.000 de células): apague o que estiver fora da
//    tabela e salve a planilha de novo (<path>)."
ReadResult readFirstSheet(const QString &path);

// The sheet in the shape of the import grid: row 0 holds the column numbers "0" to
// C-1, row r (1..R) the texts of the sheet's row r (its row r - 1 counted from 0).
// An empty sheet gives the title row alone, with no columns.
QList<QStringList> toImportGrid(const Sheet &sheet);

} // namespace zuzaz::office
