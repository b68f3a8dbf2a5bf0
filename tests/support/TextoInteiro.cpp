#include "TextoInteiro.h"

#include "platform/ui/Legenda.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>

namespace zuzaz::test {

namespace {

QString nome(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widest line of a text as the widget's font draws it.
int largura(const QWidget *w, const QString &texto)
{
    int maior = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        maior = std::max(maior, w->fontMetrics().horizontalAdvance(linha));
    return maior;
}

void grade(const QTableView *t, QStringList &cortados)
{
    const QAbstractItemModel *m = t->model();
    if (!m)
        return;
    const QHeaderView *h = t->horizontalHeader();
    const int margem = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int margemCelula = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column the grid's width does not reach is cut at its edge.
        if (t->columnViewportPosition(c) + t->columnWidth(c) > t->viewport()->width())
            cortados << QStringLiteral("%1: coluna \"%2\" além da largura da grade (%3 px)")
                            .arg(nome(t), titulo)
                            .arg(t->viewport()->width());
        if (h->isVisible() && h->fontMetrics().horizontalAdvance(titulo) + margem > h->sectionSize(c))
            cortados << QStringLiteral("%1: título \"%2\" (%3 px)").arg(nome(t), titulo).arg(h->sectionSize(c));
        for (int r = 0; r < m->rowCount(); ++r) {
            if (t->isRowHidden(r))
                continue;
            const QString texto = m->data(m->index(r, c), Qt::DisplayRole).toString();
            if (!texto.isEmpty() && t->fontMetrics().horizontalAdvance(texto) + margemCelula > t->columnWidth(c))
                cortados << QStringLiteral("%1: \"%2\" na coluna \"%3\" (%4 px)")
                                .arg(nome(t), texto, titulo)
                                .arg(t->columnWidth(c));
        }
    }
}

} // namespace

QStringList textosCortados(QWidget *raiz)
{
    QStringList cortados;
    QList<QWidget *> widgets = raiz->findChildren<QWidget *>();
    widgets.prepend(raiz);
    for (QWidget *w : widgets) {
        if (!w->isVisible())
            continue;
        if (auto *t = qobject_cast<QTableView *>(w)) {
            grade(t, cortados);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->currentText().isEmpty())
                continue;
            QStyleOptionComboBox opcao;
            opcao.initFrom(c);
            opcao.editable = c->isEditable();
            const QSize conteudo(largura(c, c->currentText()), c->fontMetrics().height());
            const int precisa = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, conteudo, c).width();
            if (c->width() < precisa)
                cortados << QStringLiteral("%1: \"%2\" (%3 de %4 px)").arg(nome(c), c->currentText()).arg(c->width()).arg(precisa);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            QString texto = l->text();
            if (Qt::mightBeRichText(texto)) {
                QTextDocument d;
                d.setHtml(texto);
                texto = d.toPlainText();
            }
            if (l->contentsRect().width() < largura(l, texto))
                cortados << QStringLiteral("%1: \"%2\" (%3 px)").arg(nome(l), texto).arg(l->width());
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            const QString texto = semAtalho(b->text());
            if (!texto.isEmpty() && b->width() < largura(b, texto) + 6)
                cortados << QStringLiteral("%1: \"%2\" (%3 px)").arg(nome(b), texto).arg(b->width());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (!g->title().isEmpty() && g->width() < largura(g, g->title()) + 10)
                cortados << QStringLiteral("%1: \"%2\" (%3 px)").arg(nome(g), g->title()).arg(g->width());
        }
    }
    return cortados;
}

} // namespace zuzaz::test
