#include "ColunasInteiras.h"

#include "DBGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace zuzaz {

int larguraColunasInteiras(const DBGrid &grade)
{
    const int titulos = grade.verticalHeader()->isVisible() ? grade.verticalHeader()->width() : 0;
    return grade.horizontalHeader()->length() + titulos + grade.verticalScrollBar()->sizeHint().width() +
           2 * grade.frameWidth();
}

void mostraColunasInteiras(DBGrid &grade)
{
    DBGrid *g = &grade;
    auto ajusta = [g] { g->setMinimumWidth(larguraColunasInteiras(*g)); };
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionResized, g, ajusta);
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionCountChanged, g, ajusta);
    ajusta();
}

} // namespace zuzaz
