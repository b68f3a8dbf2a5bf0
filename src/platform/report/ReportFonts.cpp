/*
 * Swaps a requested family for its counterpart in a fixed table and builds the report's QFont from
 * the result.
 */
#include "ReportFonts.h"

#include <QHash>

namespace zuzaz::report {

QString mapFontFamily(const QString &family)
{
    static const QHash<QString, QString> families = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    // The keys are lower case, so " Arial " is trimmed and lowered before the lookup. A name
    // without an entry comes back exactly as passed.
    return families.value(family.trimmed().toLower(), family);
}

QFont reportFont(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(mapFontFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    // The same glyph metrics on screen, printer and PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning, letter pairs do not change the advance between glyphs.
    font.setKerning(false);
    return font;
}

} // namespace zuzaz::report
