#include "GradeTexto.h"

#include <QFileDialog>
#include <QTableWidget>
#include <algorithm>

namespace zuzaz {

void PreencheGrade(QTableWidget *grade, const QList<QStringList> &linhas)
{
    int colunas = 0;
    for (const QStringList &l : linhas)
        colunas = std::max(colunas, int(l.size()));
    grade->clear();
    grade->setRowCount(int(linhas.size()));
    grade->setColumnCount(colunas);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
}

QList<QStringList> LinhasDaGrade(const QTableWidget *grade)
{
    QList<QStringList> linhas;
    for (int r = 0; r < grade->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < grade->columnCount(); ++c) {
            const QTableWidgetItem *item = grade->item(r, c);
            linha << (item ? item->text() : QString());
        }
        linhas << linha;
    }
    return linhas;
}

QString EscolhePlanilha(QWidget *pai)
{
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Localizar"), QString(),
                                        QStringLiteral("Planilhas (*.xlsx *.xls);;Todos (*.*)"));
}

} // namespace zuzaz
