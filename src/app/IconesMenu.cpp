/*
 * Draws the toolbar icons in code, from a table that maps each name to a function painting on a 64
 * x 64 canvas. IconeMenu looks the name up and has desenha run the function once per size and
 * state, scaling the painter so that the same coordinates serve each size. The disabled state is
 * the same drawing with its pixels greyed afterwards. The table is built on the first call and
 * kept, and the drawing functions hold no state, so the order of calls does not matter.
 */
#include "IconesMenu.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace zuzaz {

namespace {

const QColor Azul(0x24, 0x46, 0x6e);
const QColor AzulClaro(0x5b, 0x8d, 0xc9);
const QColor Verde(0x2e, 0x8b, 0x57);
const QColor Laranja(0xe0, 0x8a, 0x1e);
const QColor Vermelho(0xc0, 0x39, 0x2b);
const QColor Papel(0xff, 0xff, 0xff);

// Draws on a 64 x 64 canvas.
using Desenho = std::function<void(QPainter &)>;

// Round caps and joins let separate lines meet without notches, which the arrow heads rely on. The
// width is in canvas units and shrinks with the icon: 4 becomes 1.5 pixels at size 24.
QPen traco(const QColor &cor, qreal largura = 4)
{
    return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Paints a sheet whose top right corner is cut off by 12 units, so r must be wider and taller than
// that. The painter keeps this pen and brush afterwards; a caller sets its own before drawing on
// the sheet.
void documento(QPainter &p, const QRectF &r)
{
    QPainterPath folha;
    folha.moveTo(r.left(), r.top());
    folha.lineTo(r.right() - 12, r.top());
    folha.lineTo(r.right(), r.top() + 12);
    folha.lineTo(r.right(), r.bottom());
    folha.lineTo(r.left(), r.bottom());
    folha.closeSubpath();
    p.setPen(traco(Azul, 3.5));
    p.setBrush(Papel);
    p.drawPath(folha);
}

const QHash<QString, Desenho> &desenhos()
{
    // A local static, filled once on first use and shared by later calls, so iterators taken from
    // separate calls belong to the same table and can be compared.
    static const QHash<QString, Desenho> d{
        {QStringLiteral("empresa"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3.5));
             p.setBrush(AzulClaro.lighter(150));
             p.drawRect(QRectF(12, 10, 40, 46));
             p.setPen(Qt::NoPen);
             p.setBrush(Azul);
             // Windows start at x 18, 29 and 40 and at y 16, 26 and 36, each 6 wide. The last row
             // ends at 42, which leaves room for the door at 46.
             for (int linha = 0; linha < 3; ++linha)
                 for (int col = 0; col < 3; ++col)
                     p.drawRect(QRectF(18 + col * 11, 16 + linha * 10, 6, 6));
             p.setBrush(Laranja);
             p.drawRect(QRectF(27, 46, 10, 10));
         }},
        {QStringLiteral("setores"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3));
             // The connecting lines go first so that the boxes cover their ends. The drops at x
             // 12, 32 and 52 are the centres of the lower boxes: 4, 24 and 44 plus half the width
             // of 16.
             p.drawLine(QPointF(32, 22), QPointF(32, 32));
             p.drawLine(QPointF(12, 32), QPointF(52, 32));
             for (int x : {12, 32, 52})
                 p.drawLine(QPointF(x, 32), QPointF(x, 40));
             p.setBrush(Azul);
             p.drawRoundedRect(QRectF(22, 8, 20, 14), 3, 3);
             p.setBrush(AzulClaro);
             for (int x : {4, 24, 44})
                 p.drawRoundedRect(QRectF(x, 40, 16, 13), 3, 3);
         }},
        {QStringLiteral("cargos"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3.5));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(24, 10, 16, 10), 3, 3);
             p.setBrush(QColor(0x8b, 0x5a, 0x2b));
             // The body starts at y 18 and hides the lower edge of the handle, which reaches 20.
             p.drawRoundedRect(QRectF(8, 18, 48, 36), 5, 5);
             p.drawLine(QPointF(8, 32), QPointF(56, 32));
             p.setBrush(Laranja);
             p.drawRect(QRectF(28, 28, 8, 8));
         }},
        {QStringLiteral("tabelas"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3));
             p.setBrush(Papel);
             p.drawRect(QRectF(8, 10, 48, 44));
             p.setPen(Qt::NoPen);
             p.setBrush(AzulClaro);
             // The outline's pen is 3 wide and reaches 1.5 inside the frame, so the band starts at
             // 9.5 and ends at 54.5 to touch the outline without covering it.
             p.drawRect(QRectF(9.5, 11.5, 45, 9));
             p.setPen(traco(Azul, 2));
             for (int y : {21, 32, 43})
                 p.drawLine(QPointF(8, y), QPointF(56, y));
             p.drawLine(QPointF(24, 10), QPointF(24, 54));
             p.drawLine(QPointF(40, 10), QPointF(40, 54));
         }},
        {QStringLiteral("funcionarios"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(AzulClaro);
             // The lighter figure is painted first, so the darker one stands in front where they
             // overlap.
             p.drawEllipse(QPointF(44, 22), 8, 8);
             QPainterPath ombros2;
             ombros2.addRoundedRect(QRectF(32, 32, 26, 22), 11, 11);
             p.drawPath(ombros2);
             p.setBrush(Azul);
             p.drawEllipse(QPointF(26, 20), 10, 10);
             QPainterPath ombros;
             ombros.addRoundedRect(QRectF(10, 33, 32, 24), 13, 13);
             p.drawPath(ombros);
         }},
        {QStringLiteral("calculos"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3));
             p.setBrush(Azul);
             p.drawRoundedRect(QRectF(14, 6, 36, 52), 5, 5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xd8, 0xf0, 0xd0));
             p.drawRect(QRectF(19, 11, 26, 11));
             for (int linha = 0; linha < 3; ++linha)
                 for (int col = 0; col < 3; ++col) {
                     // The last key, bottom right, is the orange one. Columns start at 19, 28.5
                     // and 38, so the third ends at 45, level with the right edge of the display.
                     p.setBrush(col == 2 && linha == 2 ? Laranja : Papel);
                     p.drawRoundedRect(QRectF(19 + col * 9.5, 27 + linha * 9.5, 7, 7), 1.5, 1.5);
                 }
         }},
        {QStringLiteral("magneticos"),
         [](QPainter &p) {
             QPainterPath disco;
             disco.moveTo(10, 8);
             disco.lineTo(46, 8);
             disco.lineTo(56, 18);
             disco.lineTo(56, 56);
             disco.lineTo(10, 56);
             disco.closeSubpath();
             p.setPen(traco(Azul, 3));
             p.setBrush(Azul);
             p.drawPath(disco);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xc8, 0xd3, 0xe0));
             p.drawRect(QRectF(18, 8, 24, 16));
             p.setBrush(Azul);
             p.drawRect(QRectF(33, 11, 6, 10));
             p.setBrush(Papel);
             p.drawRoundedRect(QRectF(16, 32, 34, 20), 2, 2);
             p.setPen(traco(AzulClaro, 2));
             p.drawLine(QPointF(21, 39), QPointF(45, 39));
             p.drawLine(QPointF(21, 45), QPointF(40, 45));
         }},
        {QStringLiteral("relatorios"),
         [](QPainter &p) {
             documento(p, QRectF(12, 6, 40, 52));
             p.setPen(Qt::NoPen);
             p.setBrush(AzulClaro);
             // The three bars have different tops but share a base: 38 + 12, 30 + 20 and 34 + 16
             // all give 50.
             p.drawRect(QRectF(19, 38, 6, 12));
             p.setBrush(Verde);
             p.drawRect(QRectF(29, 30, 6, 20));
             p.setBrush(Laranja);
             p.drawRect(QRectF(39, 34, 6, 16));
             p.setPen(traco(Azul, 2.5));
             p.drawLine(QPointF(19, 16), QPointF(36, 16));
             p.drawLine(QPointF(19, 23), QPointF(44, 23));
         }},
        {QStringLiteral("mudarempresa"),
         [](QPainter &p) {
             p.setPen(traco(Verde, 5));
             p.drawLine(QPointF(10, 22), QPointF(48, 22));
             p.drawLine(QPointF(40, 13), QPointF(49, 22));
             p.drawLine(QPointF(40, 31), QPointF(49, 22));
             p.setPen(traco(Azul, 5));
             // The lower arrow is the upper one turned half round about (32, 33): the tip at (49,
             // 22) becomes (15, 44). A change to one needs the matching change to the other.
             p.drawLine(QPointF(54, 44), QPointF(16, 44));
             p.drawLine(QPointF(24, 35), QPointF(15, 44));
             p.drawLine(QPointF(24, 53), QPointF(15, 44));
         }},
        {QStringLiteral("auditoria"),
         [](QPainter &p) {
             documento(p, QRectF(8, 6, 36, 48));
             p.setPen(traco(AzulClaro, 2.5));
             for (int y : {16, 23, 30})
                 p.drawLine(QPointF(15, y), QPointF(34, y));
             p.setPen(traco(Azul, 4));
             // An alpha of 200 lets the lines of the sheet show faintly through the lens.
             p.setBrush(QColor(255, 255, 255, 200));
             p.drawEllipse(QPointF(38, 38), 11, 11);
             p.setPen(traco(Azul, 6));
             p.drawLine(QPointF(46, 46), QPointF(57, 57));
         }},
        {QStringLiteral("suporte"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Vermelho);
             p.drawEllipse(QPointF(32, 32), 25, 25);
             p.setBrush(Papel);
             // Each turn paints one white wedge. Qt counts pie angles in sixteenths of a degree,
             // so this one runs from 20 to 70 degrees, centred on the diagonal, and 40 degrees of
             // red remain between wedges. Saving and restoring the painter keeps the shifts and
             // turns from adding up.
             for (int angulo = 0; angulo < 360; angulo += 90) {
                 p.save();
                 p.translate(32, 32);
                 p.rotate(angulo);
                 p.drawPie(QRectF(-25, -25, 50, 50), 20 * 16, 50 * 16);
                 p.restore();
             }
             // The inner disc covers the points of the wedges; the outlines come last so that no
             // fill paints over them.
             p.setBrush(QColor(0xf4, 0xf6, 0xf9));
             p.drawEllipse(QPointF(32, 32), 12, 12);
             p.setPen(traco(Azul, 2));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(32, 32), 25, 25);
             p.drawEllipse(QPointF(32, 32), 12, 12);
         }},
        {QStringLiteral("sair"),
         [](QPainter &p) {
             p.setPen(traco(Azul, 3.5));
             p.setBrush(QColor(0xc8, 0xd3, 0xe0));
             p.drawRect(QRectF(10, 8, 26, 48));
             p.setPen(Qt::NoPen);
             p.setBrush(Azul);
             p.drawEllipse(QPointF(30, 33), 2.5, 2.5);
             p.setPen(traco(Vermelho, 5));
             p.drawLine(QPointF(30, 32), QPointF(56, 32));
             p.drawLine(QPointF(47, 23), QPointF(56, 32));
             p.drawLine(QPointF(47, 41), QPointF(56, 32));
         }},
    };
    return d;
}

// Renders one drawing at lado x lado pixels. The pixmap starts transparent because a new one has
// undefined contents, and the scale maps canvas units to pixels: at size 32 a unit is half a
// pixel.
QPixmap desenha(const Desenho &f, int lado, bool apagado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    f(p);
    // The painter has to let go of the pixmap before it is returned or converted.
    p.end();
    if (!apagado)
        return pm;
    // Disabled: the same picture in light grey.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // The conversion above gives 32-bit pixels with colour not multiplied by alpha, so grey and
    // alpha can be set separately. Black becomes 150 and white 235, which keeps some contrast; an
    // opaque pixel drops to alpha 170, and a transparent one stays at 0.
    for (int y = 0; y < img.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int cinza = 150 + qGray(linha[x]) / 3;
            linha[x] = qRgba(cinza, cinza, cinza, qAlpha(linha[x]) * 2 / 3);
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace

QIcon IconeMenu(const QString &nome)
{
    const auto it = desenhos().constFind(nome);
    if (it == desenhos().constEnd())
        return QIcon();
    QIcon icone;
    // Drawing afresh at each size keeps edges sharper than scaling one pixmap. Supplying the
    // disabled pixmaps makes Qt use them in place of a greyed version of its own.
    for (int lado : {24, 32, 48, 64}) {
        icone.addPixmap(desenha(*it, lado, false), QIcon::Normal);
        icone.addPixmap(desenha(*it, lado, true), QIcon::Disabled);
    }
    return icone;
}

} // namespace zuzaz
