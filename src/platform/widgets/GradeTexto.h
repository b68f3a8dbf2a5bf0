#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace zuzaz {

// A grid of texts, row by row (the import grids of the spreadsheet tabs): shown in the
// table, as wide as its longest row, and read back (an empty cell as an empty text).
void PreencheGrade(QTableWidget *grade, const QList<QStringList> &linhas);
QList<QStringList> LinhasDaGrade(const QTableWidget *grade);

// "Localizar": the workbook the clerk picks (.xlsx, .xls), or empty when he gives up.
QString EscolhePlanilha(QWidget *pai);

} // namespace zuzaz
