#pragma once

// A workbook of the items spreadsheet as a clerk fills it: the title row, then the rows
// given (employee, name, code, kind, quantity, value), numbers as number cells where they
// read as one (a decimal comma accepted), the name and the code as text.
#include "platform/office/WorkbookWriter.h"

#include <QList>
#include <QStringList>

namespace zuzaz::test {

inline bool gravaPlanilhaItens(const QString &arquivo, const QList<QStringList> &linhas)
{
    office::WorkbookWriter w;
    w.addSheet();
    const QStringList titulos{QStringLiteral("MAT"), QStringLiteral("NOME"), QStringLiteral("COD"),
                              QStringLiteral("TIPO"), QStringLiteral("QTD"), QStringLiteral("VALOR")};
    for (int c = 0; c < titulos.size(); ++c)
        w.writeText(0, c, titulos[c]);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) {
            bool num = false;
            const double v = QString(linhas[r][c]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&num);
            if (num && c != 1 && c != 2)
                w.writeNumber(r + 1, c, v);
            else
                w.writeText(r + 1, c, linhas[r][c]);
        }
    return w.save(arquivo);
}

} // namespace zuzaz::test
