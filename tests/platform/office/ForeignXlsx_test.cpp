// Workbooks made the way other programs make them: the XML parts are spelled out
// here and zipped with libzip, independently of the layer's own writer.

#include "TestZip.h"
#include "platform/office/Spreadsheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using namespace zuzaz::office;
using zuzaz::office::test::ZipPart;

namespace {

// Only the two defaults by extension are declared, with no entry for the workbook or its sheets.
// The reads below still succeed, so the parts have to be found through the relationships.
const QByteArray ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>)";

// This target starts with a slash and so counts from the root of the package, while those in
// WorkbookRels are relative to the folder of the workbook, xl/.
const QByteArray RootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>)";

// The workbook lists a chart sheet first, then "Dados" (whose part is sheet2.xml),
// then "Ignorar" (sheet1.xml): the first worksheet is "Dados".
QByteArray workbookXml(bool date1904)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr )") + (date1904 ? "date1904=\"1\"" : "defaultThemeVersion=\"124226\"") + R"(/>
<sheets>
<sheet name="Gráfico" sheetId="3" r:id="rId9"/>
<sheet name="Dados" sheetId="2" r:id="rId7"/>
<sheet name="Ignorar" sheetId="1" r:id="rId1"/>
</sheets>
</workbook>)";
}

// The target of rId7 has to be reduced to xl/worksheets/sheet2.xml before the part can be found.
// The chart sheet of rId9 has no part in the package at all, so it must be passed over by its
// relationship type and not opened.
const QByteArray WorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="./worksheets/../worksheets/sheet2.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
</Relationships>)";

// cellStyleXfs come first with xf entries of their own: only cellXfs count.
// cellXfs: 0 General, 1 custom date, 2 built-in 14, 3 money with quoted symbol,
// 4 number with quoted " dias", 5 built-in 22, 6 custom time.
const QByteArray Styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="4">
<numFmt numFmtId="164" formatCode="[$-416]dd/mm/yyyy;@"/>
<numFmt numFmtId="165" formatCode="#,##0.00\ &quot;R$&quot;"/>
<numFmt numFmtId="166" formatCode="0&quot; dias&quot;"/>
<numFmt numFmtId="167" formatCode="h:mm"/>
</numFmts>
<cellStyleXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="7">
<xf numFmtId="0" xfId="0"/>
<xf numFmtId="164" xfId="0" applyNumberFormat="1"><alignment horizontal="left"/></xf>
<xf numFmtId="14" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="165" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="166" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="22" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="167" xfId="0" applyNumberFormat="1"/>
</cellXfs>
</styleSheet>)";

// 0 plain; 1 rich text in runs with a phonetic guide that is not text; 2 an
// escaped carriage return; 3 blanks kept; 4 XML entities.
const QByteArray SharedStrings =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="5" uniqueCount="5">
<si><t>CÓDIGO</t></si>
<si><r><t>Jo</t></r><r><rPr><b/><sz val="11"/></rPr><t>sé da Conceição</t></r><rPh sb="0" eb="2"><t>ジョ</t></rPh><phoneticPr fontId="1"/></si>
<si><t>Linha1_x000D_
Linha2</t></si>
<si><t xml:space="preserve">  dois espaços  </t></si>
<si><t>P&amp;D &lt;ok&gt;</t></si>
</sst>)";

// The sheet to read. Row 3 is missing; rows 2 and 5 and most of their cells have
// no "r"; C2 is missing; D5 and Z5 carry a style and no value.
const QByteArray FirstSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<dimension ref="A1:Z5"/>
<sheetViews><sheetView workbookViewId="0"/></sheetViews>
<sheetData>
<row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Nome</t></is></c><c r="C1" t="inlineStr"><is><r><t>Val</t></r><r><t>or</t></r></is></c></row>
<row><c><v>42</v></c><c t="s"><v>1</v></c><c r="D2" s="3"><v>-1234.5678</v></c></row>
<row r="4">
<c r="A4" s="1"><v>45306</v></c>
<c r="B4" s="2"><v>45306.5</v></c>
<c r="C4"><f>SUM(A2:A2)</f><v>42</v></c>
<c r="D4" t="str"><f>A1&amp;"x"</f><v>CÓDIGOx</v></c>
<c r="E4" t="b"><v>1</v></c>
<c r="F4" t="e"><f>1/0</f><v>#DIV/0!</v></c>
<c r="G4" s="4"><v>3</v></c>
<c r="H4" s="6"><v>0.5</v></c>
<c r="I4"><v>1.5E-3</v></c>
<c r="J4"><v>0.30000000000000004</v></c>
<c r="K4" s="5"><v>43408</v></c>
</row>
<row><c t="s"><v>2</v></c><c t="s"><v>3</v></c><c t="s"><v>4</v></c><c s="1"/><c r="Z5" s="1"/></row>
</sheetData>
<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>
</worksheet>)";

// Reading this sheet by mistake could not go unnoticed: its text differs, and XFD1 lies past the
// 500 columns an import reads, so the whole read would be refused.
const QByteArray IgnoredSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>NÃO LER</t></is></c><c r="XFD1"><v>1</v></c></row></sheetData>
</worksheet>)";

// Tests change this list before zipping it. WorkbookFoundWithoutRootRelationships removes the root
// relationships by position, so the second entry must stay where it is; AFarCellIsRefusedNamingIt
// looks its part up by name.
QList<ZipPart> foreignWorkbook(bool date1904 = false)
{
    // Sheet files in an order different from the workbook's, the workbook last.
    return {
        {QStringLiteral("[Content_Types].xml"), ContentTypes},
        {QStringLiteral("_rels/.rels"), RootRels},
        {QStringLiteral("xl/worksheets/sheet1.xml"), IgnoredSheet},
        {QStringLiteral("xl/worksheets/sheet2.xml"), FirstSheet},
        {QStringLiteral("xl/sharedStrings.xml"), SharedStrings},
        {QStringLiteral("xl/styles.xml"), Styles},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels},
        {QStringLiteral("xl/workbook.xml"), workbookXml(date1904)},
    };
}

class ForeignXlsx : public testing::Test {
protected:
    // Zips the parts to one fixed path and reads them back. A second call in the same test
    // replaces the file, which the loop over far cells relies on. The write is checked with
    // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
    ReadResult read(const QList<ZipPart> &parts)
    {
        const QString path = dir.filePath(QStringLiteral("externa.xlsx"));
        EXPECT_TRUE(test::writeZip(path, parts));
        return readFirstSheet(path);
    }
    QTemporaryDir dir;
};

// Positions given to at() are zero-based, row first: at(3, 0) is cell A4 and at(1, 3) is D2.
TEST_F(ForeignXlsx, FirstWorksheetByWorkbookOrderWithEveryKindOfCell)
{
    const ReadResult r = read(foreignWorkbook());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Sheet &s = r.sheet;
    // The chart sheet listed first is skipped, and the order in the workbook decides, not the
    // number in the part's name: sheet2.xml wins over sheet1.xml.
    EXPECT_EQ(s.name, QStringLiteral("Dados"));
    // The missing row 3 still counts, so later rows keep the positions they have in the
    // spreadsheet.
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.columnCount(), 11);  // A..K: styled cells without a value do not count

    // Shared, inline and rich inline strings.
    EXPECT_EQ(s.at(0, 0).text, QStringLiteral("CÓDIGO"));
    EXPECT_EQ(s.at(0, 1).text, QStringLiteral("Nome"));
    // The runs "Val" and "or" are joined with nothing between them.
    EXPECT_EQ(s.at(0, 2).text, QStringLiteral("Valor"));

    // Row 2 and its cells have no "r": they follow the previous ones.
    EXPECT_EQ(s.at(1, 0).kind, CellKind::Number);
    EXPECT_EQ(s.at(1, 0).text, QStringLiteral("42"));
    EXPECT_EQ(s.at(1, 1).text, QStringLiteral("José da Conceição"));
    // A2 and B2 are placed by counting, then D2 names its own column. The skipped C2 has to read
    // as empty and must not pull D2 one column to the left.
    EXPECT_TRUE(s.at(1, 2).isEmpty());
    // The number keeps the file's decimal point and all four decimals, although the cell's format
    // shows two. Rounding here would lose part of the amount that currency() gives.
    EXPECT_EQ(s.at(1, 3).number, QStringLiteral("-1234.5678"));
    EXPECT_EQ(s.at(1, 3).currency(), Currency::parse(QStringLiteral("-1234.5678")));
    // Style 3 leads to format 165, whose &quot; entities have become real quotes by now; the
    // backslash before the blank is part of the format and stays.
    EXPECT_EQ(s.at(1, 3).numberFormat, QStringLiteral("#,##0.00\\ \"R$\""));

    // Row 3 is missing altogether.
    for (int c = 0; c < s.columnCount(); ++c)
        EXPECT_TRUE(s.at(2, c).isEmpty()) << c;

    const Cell &customDate = s.at(3, 0);
    EXPECT_EQ(customDate.kind, CellKind::Date);
    // Serial 45306 counts days from 30/12/1899, the usual base of the 1900 date system for
    // present-day dates, and gives 15/01/2024.
    EXPECT_EQ(customDate.date, QDate(2024, 1, 15));
    EXPECT_EQ(customDate.text, QStringLiteral("15/01/2024"));
    // The locale prefix in brackets and the ";@" section must not keep the format from being taken
    // as a date, and they are kept in the format text.
    EXPECT_EQ(customDate.numberFormat, QStringLiteral("[$-416]dd/mm/yyyy;@"));
    const Cell &builtinDate = s.at(3, 1);
    EXPECT_EQ(builtinDate.kind, CellKind::Date);
    // The fraction .5 is half a day, so 12:00. The value is in UTC, where no daylight saving
    // change can move it.
    EXPECT_EQ(builtinDate.dateTime(), QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC));
    // Built-in format 14 shows a date only, yet the text includes the time because the value has
    // one.
    EXPECT_EQ(builtinDate.text, QStringLiteral("15/01/2024 12:00:00"));

    // Formulas give their cached values.
    EXPECT_EQ(s.at(3, 2).kind, CellKind::Number);
    // SUM(A2:A2) is not worked out by the reader; the 42 comes from the cell's stored value.
    EXPECT_EQ(s.at(3, 2).text, QStringLiteral("42"));
    EXPECT_EQ(s.at(3, 3).kind, CellKind::Text);
    EXPECT_EQ(s.at(3, 3).text, QStringLiteral("CÓDIGOx"));
    EXPECT_EQ(s.at(3, 4).kind, CellKind::Boolean);
    EXPECT_EQ(s.at(3, 4).text, QStringLiteral("VERDADEIRO"));
    EXPECT_EQ(s.at(3, 5).kind, CellKind::Error);
    EXPECT_EQ(s.at(3, 5).text, QStringLiteral("#DIV/0!"));

    // Letters inside quotes do not make a date; a time is a time.
    EXPECT_EQ(s.at(3, 6).kind, CellKind::Number);
    EXPECT_EQ(s.at(3, 6).text, QStringLiteral("3"));
    EXPECT_EQ(s.at(3, 7).kind, CellKind::Date);
    // Under a time format a serial of 0.5 has no whole days, so it gives 12:00 and no date in the
    // text. Seconds are shown even though the format is h:mm.
    EXPECT_EQ(s.at(3, 7).time, QTime(12, 0));
    EXPECT_EQ(s.at(3, 7).text, QStringLiteral("12:00:00"));

    // Numbers: exact text kept, shown plainly.
    EXPECT_EQ(s.at(3, 8).raw, QStringLiteral("1.5E-3"));
    // The exponent is expanded by moving the decimal point, 1.5E-3 to 0.0015. The text is the same
    // number with a decimal comma, while raw keeps the spelling of the file.
    EXPECT_EQ(s.at(3, 8).number, QStringLiteral("0.0015"));
    EXPECT_EQ(s.at(3, 8).text, QStringLiteral("0,0015"));
    EXPECT_EQ(s.at(3, 9).raw, QStringLiteral("0.30000000000000004"));
    // The 17 digits are what a binary double leaves of 0.3. The text drops that noise, and
    // currency() below also gives exactly 0.3.
    EXPECT_EQ(s.at(3, 9).text, QStringLiteral("0,3"));
    EXPECT_EQ(s.at(3, 9).currency(), Currency::parse(QStringLiteral("0.3")));

    // A midnight that the São Paulo clock skipped is still that day.
    EXPECT_EQ(s.at(3, 10).date, QDate(2018, 11, 4));
    // Serial 43408 has no fraction, so the text is the date alone although built-in format 22 has
    // a time. Going through local time could turn the skipped midnight into another hour or day.
    EXPECT_EQ(s.at(3, 10).text, QStringLiteral("04/11/2018"));

    // The escape _x000D_ becomes a carriage return, and the line feed after it is already in the
    // XML, so together they form one CR LF.
    EXPECT_EQ(s.at(4, 0).text, QStringLiteral("Linha1\r\nLinha2"));
    EXPECT_EQ(s.at(4, 1).text, QStringLiteral("  dois espaços  "));
    EXPECT_EQ(s.at(4, 2).text, QStringLiteral("P&D <ok>"));
    // D5 has a date style but no value; it must come out empty and not as the date of serial 0.
    EXPECT_TRUE(s.at(4, 3).isEmpty());
}

// The grid is the text form of the sheet, every row as wide as the widest one, with a row of
// column numbers put in front.
TEST_F(ForeignXlsx, ImportGridOfAForeignWorkbook)
{
    const ReadResult r = read(foreignWorkbook());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QList<QStringList> grid = toImportGrid(r.sheet);
    // Five sheet rows plus the row of column numbers, so spreadsheet row 4 is found at grid[4].
    ASSERT_EQ(grid.size(), 6);
    EXPECT_EQ(grid[0], (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(grid[1], (QStringList{"CÓDIGO", "Nome", "Valor", "", "", "", "", "", "", "", ""}));
    // The decimal comma is used and all four decimals remain, so nothing of the amount is lost on
    // the way to the import.
    EXPECT_EQ(grid[2], (QStringList{"42", "José da Conceição", "", "-1234,5678", "", "", "", "", "", "", ""}));
    // The missing row 3 becomes eleven empty strings and is not dropped, or every later row would
    // move up by one.
    EXPECT_EQ(grid[3], QStringList(11));
    EXPECT_EQ(grid[4], (QStringList{"15/01/2024", "15/01/2024 12:00:00", "42", "CÓDIGOx", "VERDADEIRO", "#DIV/0!",
                                    "3", "12:00:00", "0,0015", "0,3", "04/11/2018"}));
}

// The same serial read in the 1904 system falls 1462 days later than in the 1900 one: 15/01/2024
// becomes 16/01/2028.
TEST_F(ForeignXlsx, NineteenOhFourWorkbookCountsDatesFrom1904)
{
    const ReadResult r = read(foreignWorkbook(true));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.at(3, 0).date, QDate(1904, 1, 1).addDays(45306));  // 16/01/2028
    EXPECT_EQ(r.sheet.at(3, 0).text, QStringLiteral("16/01/2028"));
    EXPECT_EQ(r.sheet.at(1, 3).number, QStringLiteral("-1234.5678"));  // numbers are not moved
}

TEST_F(ForeignXlsx, WorkbookFoundWithoutRootRelationships)
{
    // Some writers leave out _rels/.rels; the workbook is then at its usual place.
    QList<ZipPart> parts = foreignWorkbook();
    // Index 1 is _rels/.rels in the order foreignWorkbook() builds.
    parts.removeAt(1);
    const ReadResult r = read(parts);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.name, QStringLiteral("Dados"));
}

TEST_F(ForeignXlsx, StrictNamespacesAndIsoDateCells)
{
    // Strict documents use other namespace addresses; cells may hold ISO dates.
    const QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main" xmlns:r="http://purl.oclc.org/ooxml/officeDocument/relationships">
<sheets><sheet name="Única" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // The relationship type also has the strict address, so a reader that compares only the usual
    // address would find no worksheet here.
    const QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet" Target="/xl/worksheets/a.xml"/>
</Relationships>)";
    // These cells name no style, so only t="d" says that they are dates. The data starts at B2,
    // and the empty row 1 and column A still count: 2 rows and 3 columns.
    const QByteArray sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main"><sheetData>
<row r="2"><c r="B2" t="d"><v>2024-03-31T08:30:00</v></c><c r="C2" t="d"><v>2023-12-25</v></c></row>
</sheetData></worksheet>)";
    // This package has no content types, root relationships, styles or shared strings, and must
    // still be read.
    const ReadResult r = read({{QStringLiteral("xl/workbook.xml"), workbook},
                               {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                               {QStringLiteral("xl/worksheets/a.xml"), sheet}});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.name, QStringLiteral("Única"));
    EXPECT_EQ(r.sheet.rowCount(), 2);
    EXPECT_EQ(r.sheet.columnCount(), 3);
    EXPECT_EQ(r.sheet.at(1, 1).kind, CellKind::Date);
    EXPECT_EQ(r.sheet.at(1, 1).text, QStringLiteral("31/03/2024 08:30:00"));
    EXPECT_EQ(r.sheet.at(1, 2).text, QStringLiteral("25/12/2023"));
}

// A stray value in a far cell is refused whole, naming the cell, before any grid is built.
TEST_F(ForeignXlsx, AFarCellIsRefusedNamingIt)
{
    // Each case passes or breaks a limit closely: SF is column 500 and SG is 501. U100000 is
    // within both the row and the column limit and is refused only for the product, 21 x 100,000.
    const struct {
        const char *celula;
        const char *linha;
        bool lida;
    } casos[] = {
        {"XFD1048576", "1048576", false},  // the last cell a sheet has
        {"XFD2", "2", false},
        {"A1048576", "1048576", false},
        {"SG2", "2", false},           // column 501
        {"A100001", "100001", false},  // row 100,001
        {"U100000", "100000", false},  // 21 columns by 100,000 rows: 2,100,000 cells
        {"T100000", "100000", true},   // 20 by 100,000: the most cells an import reads
        {"SF4000", "4000", true},      // 500 by 4,000
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.celula);
        const QByteArray celula(c.celula);
        // Two cells are enough. A1 holds a heading and the far cell a value, and the size of the
        // sheet follows from the furthest cell, not from how many are filled.
        const QByteArray folha = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>NOME</t></is></c></row>
<row r=")" + QByteArray(c.linha) + R"("><c r=")" + celula + R"("><v>1</v></c></row></sheetData>
</worksheet>)";
        QList<ZipPart> parts = foreignWorkbook();
        for (ZipPart &p : parts)
            if (p.name == QLatin1String("xl/worksheets/sheet2.xml"))
                p.content = folha;
        const ReadResult r = read(parts);
        EXPECT_EQ(r.ok, c.lida) << r.error.toStdString();
        if (c.lida) {
            // Both accepted cases reach the limit exactly, 20 x 100,000 and 500 x 4,000. The
            // product is taken in 64 bits so that a larger sheet could not overflow it.
            EXPECT_EQ(qint64(r.sheet.rowCount()) * r.sheet.columnCount(), 2000000);
        } else {
            // The cell and the path go into one arg() call, which fills both places in a single
            // pass; a percent sign in the path is then not taken for a placeholder.
            EXPECT_EQ(r.error, QStringLiteral("A planilha tem dados na célula %1, fora do tamanho que uma importação lê "
                                              "(até 100.000 linhas, 500 colunas e 2.000.000 de células): apague o que "
                                              "estiver fora da tabela e salve a planilha de novo (%2).")
                                   .arg(QString::fromLatin1(c.celula), dir.filePath(QStringLiteral("externa.xlsx"))));
            // A1 was readable and came first, but a refused sheet keeps nothing.
            EXPECT_EQ(r.sheet.rowCount(), 0);
        }
    }
}

// Row and column are zero-based, row first. Column letters have no zero digit, so after Z comes
// AA: 255 is 9 x 26 + 21, the 9th letter and then the 22nd, IV. The last case is the largest cell
// a sheet has.
TEST(NomeCelula, AsTheSpreadsheetShowsIt)
{
    EXPECT_EQ(nomeCelula(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(nomeCelula(9, 25), QStringLiteral("Z10"));
    EXPECT_EQ(nomeCelula(0, 26), QStringLiteral("AA1"));
    EXPECT_EQ(nomeCelula(0, 255), QStringLiteral("IV1"));
    EXPECT_EQ(nomeCelula(1048575, 16383), QStringLiteral("XFD1048576"));
}

} // namespace
