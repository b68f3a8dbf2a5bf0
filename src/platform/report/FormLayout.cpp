/*
 * Turns rows of layout data into elements on a band. poe() goes through the rows in order, calls
 * the band's add method that fits the row's type, and then applies the font settings that the
 * types share.
 */
#include "FormLayout.h"

namespace zuzaz::report::forma {

namespace {

Qt::Alignment alinhamento(Alinha a)
{
    switch (a) {
    case Dir:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Esq:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void fonte(Element *e, const Item &i)
{
    // Zero leaves the element's size alone, and bold is only switched on: a false flag does not
    // remove bold set elsewhere.
    if (i.fonte > 0)
        e->setFontSize(i.fonte);
    if (i.negrito)
        e->setBold(true);
}

} // namespace

void poe(Band *band, ReportSource *source, std::initializer_list<Item> itens)
{
    for (const Item &i : itens) {
        const Qt::Alignment a = alinhamento(i.alinha);
        Element *e = nullptr;
        switch (i.tipo) {
        case Item::Texto:
            e = band->addLabel(i.nome, i.mm, i.valor, a);
            break;
        case Item::Campo: {
            DBText *t = band->addDBText(i.nome, i.mm, source, i.valor, a);
            if (!i.mascara.isEmpty())
                t->setDisplayMask(i.mascara);
            e = t;
            break;
        }
        case Item::Soma:
        case Item::Conta:
        case Item::Media:
        case Item::Formula: {
            // Soma and Formula both pass riSum. A Formula row gives an empty field here and hands
            // its text, such as "SUM(A)-SUM(B)", to setDataFormula() below.
            const ResultInfo info = i.tipo == Item::Conta ? riCount : i.tipo == Item::Media ? riAverage : riSum;
            DBResult *r = band->addDBResult(i.nome, i.mm, source, i.tipo == Item::Formula ? QString() : i.valor,
                                            info, a);
            if (i.tipo == Item::Formula)
                r->setDataFormula(i.valor);
            if (!i.mascara.isEmpty())
                r->setDisplayMask(i.mascara);
            e = r;
            break;
        }
        case Item::Sistema:
            e = band->addSystemInfo(i.nome, i.mm, i.sistema, i.valor, a);
            break;
        case Item::Linha:
            e = band->addHLine(i.nome, i.mm.left(), i.mm.top(), i.mm.width());
            break;
        case Item::LinhaVertical:
            e = band->addVLine(i.nome, i.mm.left(), i.mm.top(), i.mm.height());
            break;
        case Item::Caixa:
            e = band->addBox(i.nome, i.mm);
            break;
        }
        if (e)
            fonte(e, i);
    }
}

} // namespace zuzaz::report::forma
