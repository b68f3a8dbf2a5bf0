#include "RotinasTela.h"

#include "platform/office/Spreadsheet.h"

#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <stdexcept>

namespace zuzaz {

bool ImportaExcel(QTableWidget *grid, const QString &path)
{
    const office::ReadResult result = office::readFirstSheet(path);
    if (!result.ok)
        throw std::runtime_error(result.error.toStdString());
    // A stray cell far from the table (XFD1048576) was refused by the reader.
    const QList<QStringList> rows = office::toImportGrid(result.sheet);
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    grid->clear();
    grid->setRowCount(int(rows.size()));
    grid->setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    return true;
}

void JustificaTexto(QTextEdit *editor, bool todoTexto)
{
    const QTextCursor saved = editor->textCursor();
    QTextCursor cursor(editor->document());
    if (todoTexto) {
        cursor.select(QTextCursor::Document);
    } else {
        cursor.setPosition(saved.selectionStart());
        cursor.setPosition(saved.selectionEnd(), QTextCursor::KeepAnchor);
    }
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignJustify);
    cursor.mergeBlockFormat(format);
    editor->setTextCursor(saved);
}

} // namespace zuzaz
