#include "StandardPageHeader.h"

#include "ReportFonts.h"

namespace zuzaz::report {

Label *StandardPageHeader::addCaption(const QString &name, double left, double width, const QString &text,
                                      Qt::Alignment alignment)
{
    Label *l = band->addLabel(name, QRectF(left, captionsTop, width, captionsHeight), text, alignment);
    l->setFont(QStringLiteral("Arial"), 8, true);
    return l;
}

StandardPageHeader addStandardPageHeader(Report &report, const StandardHeaderOptions &options,
                                         const QString &bandName)
{
    StandardPageHeader h;
    h.band = report.addBand(btColumnHeader, 30, bandName);
    Band &b = *h.band;
    const double width = b.width();
    const double infoWidth = 38;           // date, time and page block at the right
    const double textLeft = 25;
    const double textWidth = width - textLeft - infoWidth - 2;
    const int references = qBound(0, options.referenceLines, 2);

    h.logo = b.addDBImage(QStringLiteral("LogoEmpresa"), QRectF(0, 0.5, 22, 16), options.company,
                          QStringLiteral("LOGO"));
    h.companyName = b.addDBText(QStringLiteral("NomeEmpresa"), QRectF(textLeft, 0, textWidth, 6), options.company,
                                QStringLiteral("NOME"));
    h.companyName->setFont(QStringLiteral("Arial"), 11, true);
    h.title = b.addLabel(QStringLiteral("TituloRelatorio"), QRectF(textLeft, 6, textWidth, 5.5), options.title);
    h.title->setFont(QStringLiteral("Arial"), 10, true);
    double y = 11.5;
    if (references >= 1) {
        h.reference1 = b.addLabel(QStringLiteral("Referencia1"), QRectF(textLeft, y, textWidth, 4.5), QString());
        h.reference1->setFont(QStringLiteral("Arial"), 9);
        y += 4.5;
    }
    if (references >= 2) {
        h.reference2 = b.addLabel(QStringLiteral("Referencia2"), QRectF(textLeft, y, textWidth, 4.5), QString());
        h.reference2->setFont(QStringLiteral("Arial"), 9);
        y += 4.5;
    }

    const double infoLeft = width - infoWidth;
    h.date = b.addSystemInfo(QStringLiteral("DataImpressao"), QRectF(infoLeft, 0.5, infoWidth, 4.5), itDate,
                             QStringLiteral("Data...: "));
    h.time = b.addSystemInfo(QStringLiteral("HoraImpressao"), QRectF(infoLeft, 5, infoWidth, 4.5), itTime,
                             QStringLiteral("Hora...: "));
    // "Pag....: 999" at 8 points takes about 15 mm: the last page follows right after.
    const double pageWidth = options.lastPageNumber ? 15.5 : infoWidth;
    h.page = b.addSystemInfo(QStringLiteral("PaginaAtual"), QRectF(infoLeft, 9.5, pageWidth, 4.5), itPageNumber,
                             QStringLiteral("Pag....: "));
    if (options.lastPageNumber)
        h.lastPage = b.addSystemInfo(QStringLiteral("UltimaPagina"),
                                     QRectF(infoLeft + pageWidth, 9.5, infoWidth - pageWidth, 4.5),
                                     itLastPageNumber, QStringLiteral("/ "));
    for (SystemInfo *s : {h.date, h.time, h.page, h.lastPage})
        if (s)
            s->setFont(QStringLiteral("Arial"), 8);

    const double lineY = qMax(y, 17.0) + 0.5;
    b.addHLine(QStringLiteral("LinhaCabecalho"), 0, lineY, width, 0.3);
    h.captionsTop = lineY + 0.5;
    h.captionsHeight = options.captionHeight;
    double height = h.captionsTop;
    if (options.captionHeight > 0) {
        height += options.captionHeight + 0.5;
        b.addHLine(QStringLiteral("LinhaTitulos"), 0, height, width, 0.3);
    }
    b.setHeight(height + 0.5);
    return h;
}

} // namespace zuzaz::report
