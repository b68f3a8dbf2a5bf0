#pragma once

// A report form's bands written as data: each element is one row of a table, so a
// form's whole layout reads in one short file.
//
//   using namespace zuzaz::report::forma;
//   poe(cabecalho, src, {
//       texto("RLLabel5", {0, 0, 20, 4}, "Matricula"),
//       campo("RLDBText1", {0, 4, 20, 4}, "MATFUN"),
//       soma("RLDBResult1", {150, 0, 25, 4}, "BRUTO"),
//       linha("RLDraw1", 0, 9, 190),
//   });
//
// Geometry is in millimetres from the band's corner; a font size of 0 keeps the band's.
// Hooks are set afterwards on the element found by name (elemento<DBText>(band, "RLDBText1")).
#include "ReportBands.h"

#include <QRectF>
#include <QString>
#include <initializer_list>
#include <utility>

namespace zuzaz::report::forma {

enum Alinha { Esq, Dir, Centro };

struct Item {
    enum Tipo { Texto, Campo, Soma, Conta, Media, Formula, Sistema, Linha, LinhaVertical, Caixa } tipo = Texto;
    QString nome;
    QRectF mm;
    QString valor;            // caption, field or formula
    Alinha alinha = Esq;
    double fonte = 0;         // point size; 0: the band's
    bool negrito = false;
    SystemInfoKind sistema = itDate;
    QString mascara;          // display mask of a field or result
};

// Builds a row member by member, so no member is left to aggregate order.
inline Item novoItem(Item::Tipo tipo, const char *nome, QRectF mm, QString valor = {}, Alinha a = Esq, double fonte = 0,
                 bool negrito = false)
{
    Item i;
    i.tipo = tipo;
    i.nome = QString::fromLatin1(nome);
    i.mm = mm;
    i.valor = std::move(valor);
    i.alinha = a;
    i.fonte = fonte;
    i.negrito = negrito;
    return i;
}

inline Item texto(const char *nome, QRectF mm, const char *valor, Alinha a = Esq, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Texto, nome, mm, QString::fromUtf8(valor), a, fonte, negrito);
}
inline Item campo(const char *nome, QRectF mm, const char *campo, Alinha a = Esq, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Campo, nome, mm, QString::fromLatin1(campo), a, fonte, negrito);
}
inline Item soma(const char *nome, QRectF mm, const char *campo, Alinha a = Dir, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Soma, nome, mm, QString::fromLatin1(campo), a, fonte, negrito);
}
inline Item conta(const char *nome, QRectF mm, const char *campo, Alinha a = Dir, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Conta, nome, mm, QString::fromLatin1(campo), a, fonte, negrito);
}
inline Item media(const char *nome, QRectF mm, const char *campo, Alinha a = Dir, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Media, nome, mm, QString::fromLatin1(campo), a, fonte, negrito);
}
// A result over aggregates: "SUM(BRUTO)-SUM(DESCTO)".
inline Item formula(const char *nome, QRectF mm, const char *f, Alinha a = Dir, double fonte = 0, bool negrito = false)
{
    return novoItem(Item::Formula, nome, mm, QString::fromLatin1(f), a, fonte, negrito);
}
inline Item sistema(const char *nome, QRectF mm, SystemInfoKind k, const char *prefixo = "", Alinha a = Esq)
{
    Item i = novoItem(Item::Sistema, nome, mm, QString::fromUtf8(prefixo), a);
    i.sistema = k;
    return i;
}
inline Item linha(const char *nome, double esquerda, double topo, double largura)
{
    return novoItem(Item::Linha, nome, {esquerda, topo, largura, 0});
}
inline Item vertical(const char *nome, double esquerda, double topo, double altura)
{
    return novoItem(Item::LinhaVertical, nome, {esquerda, topo, 0, altura});
}
inline Item caixa(const char *nome, QRectF mm)
{
    return novoItem(Item::Caixa, nome, mm);
}
// The same row with a display mask ("#,##0.00", "00000").
inline Item mascara(Item i, const char *m)
{
    i.mascara = QString::fromLatin1(m);
    return i;
}

// Places the rows on the band; fields and results read the source given.
void poe(Band *band, ReportSource *source, std::initializer_list<Item> itens);

// The element of that name on the band (null when absent).
template <class T>
T *elemento(Band *band, const QString &nome)
{
    for (Element *e : band->elements())
        if (e->objectName() == nome)
            return qobject_cast<T *>(e);
    return nullptr;
}

} // namespace zuzaz::report::forma
