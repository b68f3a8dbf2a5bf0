/*
 * Builds a one-page pay slip from two in-memory tables, lays it out and checks the result at two
 * levels. The prepared report is read first, for its texts, its two amount columns and its loaded
 * pictures; then the page is painted to an image and its size and one pixel are compared. The slip
 * table drives the report and the items table drives a sub-detail inside it. Both tables are
 * declared before the report and so outlive it, which matters because the elements and hooks refer
 * to them by address.
 */
#include "TableSource.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::report;

namespace {

// A pay slip in the shape the payroll forms use: framed heading with the logo,
// a grid of captions and values, items in earnings and deductions columns,
// totals, bases, a signature stamp from a picture file, a rotated label and
// shading. Kept as images in $ZUZAZ_REPORT_PNG_DIR when set, to be looked at.
TEST(ReportVisual, PaySlipShapedPageDrawsEveryKindOfElement)
{
    // Declared first so that it is destroyed last: the signature file stays on disk for as long as
    // the report may need it.
    QTemporaryDir dir;
    QImage signature(120, 40, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this fill the strokes would lie on random
    // content.
    signature.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved; a painter still active on it could
        // leave drawing unfinished.
        QPainter p(&signature);
        p.setPen(QPen(Qt::darkBlue, 3));
        p.drawLine(5, 30, 40, 10);
        p.drawLine(40, 10, 80, 32);
        p.drawLine(80, 32, 115, 8);
    }
    const QString signatureFile = dir.filePath(QStringLiteral("assinatura.png"));
    ASSERT_TRUE(signature.save(signatureFile));
    QImage logo(80, 80, QImage::Format_RGB32);
    // The pixel check near the end compares against exactly this colour, so change both together.
    logo.fill(QColor(0, 90, 160));

    test::TableSource slip(QStringLiteral("CDS_Zuzaz"), {QStringLiteral("MATFUN"), QStringLiteral("NOME"), QStringLiteral("ADMISSAO"),
                                                        QStringLiteral("CPF"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO"),
                                                        QStringLiteral("LIQUIDO")});
    // The figures agree with the items below: 3800.00 + 350.00 = 4150.00 gross, 412.37 + 200.00 =
    // 612.37 deducted, and 4150.00 - 612.37 = 3537.63 net. The report prints these stored totals
    // and does not add up the items.
    slip.addRow({123, QStringLiteral("MARIA DA CONCEIÇÃO D'ÁVILA"), QDate(2015, 3, 2), QStringLiteral("123.456.789-09"),
                 test::money("4150.00"), test::money("612.37"), test::money("3537.63")});
    test::TableSource items(QStringLiteral("CDS_RdeGeral"), {QStringLiteral("CODRDE"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANT"),
                                                            QStringLiteral("VALOR")});
    items.addRow({QStringLiteral("001"), QStringLiteral("SALÁRIO BASE"), QStringLiteral("30,00"), test::money("3800.00")});
    items.addRow({QStringLiteral("050"), QStringLiteral("ADICIONAL NOTURNO"), QStringLiteral("12,00"), test::money("350.00")});
    items.addRow({QStringLiteral("501"), QStringLiteral("INSS"), QStringLiteral("12,00"), test::money("412.37")});
    items.addRow({QStringLiteral("520"), QStringLiteral("EMPRÉSTIMO CONSIGNADO"), QStringLiteral("3/24"), test::money("200.00")});

    Report report;
    report.setTitle(QStringLiteral("Comprovante de Pagamento"));
    report.setPageSetup(PageSetup::custom(210, 279));
    report.setDataSource(&slip);
    Band *head = report.addBand(btColumnHeader, 34, QStringLiteral("RLBand1"));
    head->setBorders(bsAll, 0.3);
    head->addPicture(QStringLiteral("RLImage1"), {2, 2, 18, 18})->setImage(logo);
    Label *title = head->addLabel(QStringLiteral("RLLabel1"), {24, 2, 120, 7}, QStringLiteral("COMPROVANTE DE PAGAMENTO"));
    title->setFont(QStringLiteral("Arial"), 13, true);
    head->addLabel(QStringLiteral("RLLabel3"), {24, 9, 120, 5}, QStringLiteral(" Ref. ao Mês..: Março/2026"));
    head->addLabel(QStringLiteral("RLLabel4"), {24, 14, 120, 5}, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE - C.N.P.J - 12.345.678/0001-95"));
    // The cells touch each other and fill the 190 mm line: 0 + 20 = 20, 20 + 90 = 110, 110 + 25 =
    // 135, 135 + 55 = 190. Widening one means moving those to its right.
    const struct {
        const char *caption;
        const char *field;
        double left, width;
    } grid[] = {{"Matricula", "MATFUN", 0, 20}, {"Nome", "NOME", 20, 90}, {"Admissão ", "ADMISSAO", 110, 25}, {"C.P.F", "CPF", 135, 55}};
    // Each cell gets a small shaded caption with its value below it, both set in by 1 mm on each
    // side, which is why 2 is taken from the width. For NOME that gives left 21 and width 88. The
    // captions are read as UTF-8 because of their accents; the field names are plain ASCII.
    for (const auto &g : grid) {
        Label *c = head->addLabel(QStringLiteral("Cap") + QString::fromLatin1(g.field), {g.left + 1, 21, g.width - 2, 4},
                                  QString::fromUtf8(g.caption));
        c->setFont(QStringLiteral("Arial"), 7);
        c->setBackground(QColor(225, 225, 225));
        DBText *v = head->addDBText(QString::fromLatin1(g.field), {g.left + 1, 25.5, g.width - 2, 5}, &slip, QString::fromLatin1(g.field));
        v->setFont(QStringLiteral("Arial"), 9, true);
        // The first cell starts at 0, where the frame of the band already draws the left edge, so
        // only the other three need a dividing line.
        if (g.left > 0)
            head->addVLine(QStringLiteral("V") + QString::fromLatin1(g.field), g.left, 21, 10);
    }
    head->addHLine(QStringLiteral("H1"), 0, 21, 190);

    Band *caps = report.addBand(btColumnHeader, 6, QStringLiteral("RLBand2"));
    caps->setColor(QColor(200, 215, 235));
    caps->setFont(QStringLiteral("Arial"), 8, true);
    // Positions match the five fields of the item line further down (1, 12, 104, 126 and 158), so
    // a column has to be moved in both places.
    const struct {
        const char *text;
        double left, width;
        bool right;
    } columns[] = {{"CÓD", 1, 10, false}, {"DESCRIÇÃO", 12, 90, false}, {"REF.", 104, 20, true},
                   {"PROVENTO", 126, 30, true}, {"DESCONTO", 158, 30, true}};
    // The caption text also serves as the element name, so the texts have to stay distinct if
    // elements are to be told apart by name.
    for (const auto &c : columns)
        caps->addLabel(QString::fromUtf8(c.text), {c.left, 0.5, c.width, 5}, QString::fromUtf8(c.text),
                       c.right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);

    // The slip has one row and the items have four, so the lines need a source of their own; this
    // sub-detail walks the items within the single slip row.
    SubDetail *sub = report.addSubDetail(&items, QStringLiteral("RLSubDetail1"));
    Band *line = sub->addBand(btDetail, 5, QStringLiteral("RLBand3"));
    line->setFont(QStringLiteral("Calibri"), 9);
    line->addDBText(QStringLiteral("RLDBText1"), {1, 0, 10, 5}, &items, QStringLiteral("CODRDE"));
    line->addDBText(QStringLiteral("RLDBText2"), {12, 0, 90, 5}, &items, QStringLiteral("DESCRICAO"));
    line->addDBText(QStringLiteral("RLDBText3"), {104, 0, 20, 5}, &items, QStringLiteral("QUANT"), Qt::AlignRight | Qt::AlignVCenter);
    // Makes the hook for one amount column. The table is captured by reference, because the hook
    // must see the row being printed at that moment; the flag is captured by value, because the
    // outer call has returned long before the hook runs.
    auto byCode = [&items](bool earnings) {
        return [&items, earnings](Element *, QString &, bool &printIt) {
            // The codes are compared as text, which agrees with their numeric order because all
            // have three digits. "001" and "050" come before "500" and are earnings; "501" and
            // "520" come after it and are deductions.
            const bool isEarning = items.value(QStringLiteral("CODRDE")).toString() <= QLatin1String("500");
            printIt = isEarning == earnings;
        };
    };
    // Both amount fields read VALOR from the same row, and the opposite flags let exactly one of
    // them print. For code "501" this one is suppressed and RLDBText5 shows the amount.
    line->addDBText(QStringLiteral("RLDBText4"), {126, 0, 30, 5}, &items, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter)
        ->setBeforePrint(byCode(true));
    line->addDBText(QStringLiteral("RLDBText5"), {158, 0, 30, 5}, &items, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter)
        ->setBeforePrint(byCode(false));

    Band *totals = report.addBand(btDetail, 24, QStringLiteral("RLBand4"));
    totals->setBorders(bsTop | bsBottom, 0.3);
    totals->addLabel(QStringLiteral("RLLabel20"), {12, 1, 40, 5}, QStringLiteral("TOTAIS"))->setBold(true);
    totals->addDBText(QStringLiteral("RLDBText6"), {126, 1, 30, 5}, &slip, QStringLiteral("BRUTO"), Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    totals->addDBText(QStringLiteral("RLDBText7"), {158, 1, 30, 5}, &slip, QStringLiteral("DESCTO"), Qt::AlignRight | Qt::AlignVCenter)->setBold(true);
    // The shaded box is added before the label and the net value that lie over it; a fill drawn
    // after them would cover them.
    totals->addBox(QStringLiteral("RLDraw1"), {120, 8, 62, 8}, 0.4, QColor(235, 235, 235));
    totals->addLabel(QStringLiteral("RLLabel21"), {122, 9, 25, 6}, QStringLiteral("Líquido"))->setBold(true);
    DBText *net = totals->addDBText(QStringLiteral("RLDBText8"), {144, 9, 36, 6}, &slip, QStringLiteral("LIQUIDO"), Qt::AlignRight | Qt::AlignVCenter);
    net->setFont(QStringLiteral("Arial"), 11, true);
    totals->addLabel(QStringLiteral("RLLabel22"), {1, 17, 120, 5}, QStringLiteral("Assinatura    ___/___/___.  ________________________________"));
    // The rotated label is 5 mm wide and 22 mm tall, since its text runs upright. It starts at 184
    // and ends at 189, just inside the 190 mm line, and fits the 24 mm band.
    totals->addAngleLabel(QStringLiteral("RLAngleLabel1"), {190 - 6, 1, 5, 22}, QStringLiteral("1ª VIA"), 90)->setFont(QStringLiteral("Arial"), 7);

    Band *stamp = report.addBand(btSummary, 26, QStringLiteral("RLBand5"));
    stamp->addBox(QStringLiteral("RLDraw2"), {0, 2, 90, 22}, 0.3);
    // Given by file name, whereas the logo is handed over as an image in memory, so both ways of
    // supplying a picture are exercised.
    stamp->addPicture(QStringLiteral("RLImage2"), {20, 3, 50, 12})->setFileName(signatureFile);
    stamp->addLabel(QStringLiteral("RLLabel30"), {2, 15, 86, 4}, QStringLiteral("JOSÉ DA SILVA"), Qt::AlignCenter)->setBold(true);
    stamp->addLabel(QStringLiteral("RLLabel31"), {2, 19, 86, 4}, QStringLiteral("Secretário de Administração"), Qt::AlignCenter)->setFontSize(8);
    // Created directly with the band as parent, so geometry and name are set in separate calls.
    Draw *ellipse = new Draw(stamp, dkEllipse);
    ellipse->setGeometry(100, 4, 18, 18);
    ellipse->setObjectName(QStringLiteral("RLDraw3"));
    Label *msg = stamp->addLabel(QStringLiteral("RLLabel32"), {122, 2, 68, 22},
                                 QStringLiteral("Parabéns pelo seu aniversário, desejamos a você muita saúde e paz"));
    // The sentence is too long for one line of 68 mm, so it has to wrap inside its 22 mm box.
    msg->setWordWrap(true);
    msg->setBorders(bsAll, 0.3);
    msg->setAlignment(Qt::AlignCenter);

    const PreparedReport r = report.prepare();
    // An assertion that stops the test, because the checks below look only at the first page and
    // would mislead if the slip had spilled onto a second one.
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.pageTexts(1).mid(0, 3), (QStringList{QStringLiteral("COMPROVANTE DE PAGAMENTO"), QStringLiteral(" Ref. ao Mês..: Março/2026"),
                                                    QStringLiteral("PREFEITURA MUNICIPAL DE TESTE - C.N.P.J - 12.345.678/0001-95")}));
    QStringList earnings;
    QStringList deductions;
    // A field suppressed by its hook must leave no entry at all in the text model. If it did, each
    // list would hold four texts instead of two.
    for (const TextEntry &e : r.textModel()) {
        if (e.element == QLatin1String("RLDBText4"))
            earnings << e.text;
        if (e.element == QLatin1String("RLDBText5"))
            deductions << e.text;
    }
    EXPECT_EQ(earnings, (QStringList{"3.800,00", "350,00"}));
    EXPECT_EQ(deductions, (QStringList{"412,37", "200,00"}));
    int pictures = 0;
    // Each true adds one to the count. An item whose image is null is left out, so a signature
    // file that could not be loaded makes the check fail.
    for (const PageItem &item : r.pages.first().items)
        pictures += item.kind == PageItem::Picture && !item.image.isNull();
    EXPECT_EQ(pictures, 2); // the logo and the signature file

    const QImage image = renderPage(r.pages.first(), 120);
    // At 120 dots per inch, 210 mm gives 992.1 and 279 mm gives 1318.1, so the image must measure
    // 992 by 1318 pixels.
    EXPECT_EQ(image.size(), QSize(qRound(210 * 120 / 25.4), qRound(279 * 120 / 25.4)));
    // The blue logo is where it was placed (10 mm + 2 mm from the corner, 18 mm square).
    const double k = 120 / 25.4;
    // The logo covers 12 to 30 mm in both directions and 21 mm is its centre, which is pixel 99.
    // Sampling there keeps clear of edges blurred by scaling.
    EXPECT_EQ(image.pixelColor(int(21 * k), int(21 * k)), QColor(0, 90, 160));
    const QString keep = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR");
    // Runs only on request and checks nothing: the results of saving and of pdftoppm are ignored,
    // so a machine without that tool still passes. The PDF is turned into an image at the same 120
    // dots per inch, so the two pictures can be laid side by side.
    if (!keep.isEmpty()) {
        image.save(QDir(keep).filePath(QStringLiteral("holerite-qimage.png")));
        const QString pdf = QDir(keep).filePath(QStringLiteral("holerite.pdf"));
        report.saveToFile(pdf);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("120"), pdf,
                                                      QDir(keep).filePath(QStringLiteral("holerite-pdf"))});
    }
}

} // namespace
