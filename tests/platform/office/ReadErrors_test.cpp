// Files that are not readable workbooks: the read gives the message and no sheet,
// never part of one.

#include "TestZip.h"
#include "platform/office/Dbf.h"
#include "platform/office/PacoteZip.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/WorkbookWriter.h"
#include "platform/textfile/MotivoArquivo.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zuzaz;
using namespace zuzaz::office;
using zuzaz::office::test::ZipPart;

namespace {

class ReadErrors : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // A good workbook of 50 rows written by the layer.
    QString goodWorkbook()
    {
        // Fifty rows give the file enough bytes for the tests that cut it. The save is checked
        // with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
        const QString p = path(QStringLiteral("boa.xlsx"));
        WorkbookWriter w;
        for (int r = 0; r < 50; ++r) {
            w.writeText(r, 0, QStringLiteral("Funcionário %1").arg(r));
            w.writeNumber(r, 1, r * 1.5);
        }
        EXPECT_TRUE(w.save(p));
        return p;
    }

    // Checks the whole result of a refusal: the exact message, and a sheet with no rows, no
    // columns and no name. A reader that stops at a fault but leaves behind what it had read so
    // far fails here.
    static void expectRefused(const ReadResult &r, const QString &message)
    {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, message);
        EXPECT_EQ(r.sheet.rowCount(), 0);
        EXPECT_EQ(r.sheet.columnCount(), 0);
        EXPECT_EQ(r.sheet.name, QString());
    }

    // The one message for a file that opens but is not a readable workbook, whatever the damage;
    // the cases below therefore compare with it alone.
    QString invalid(const QString &p) const
    {
        return QStringLiteral("Arquivo de planilha inválido ou danificado: ") + QDir::toNativeSeparators(p);
    }

    QTemporaryDir dir;
};

TEST_F(ReadErrors, MissingFile)
{
    const QString p = path(QStringLiteral("nao_existe.xlsx"));
    expectRefused(readFirstSheet(p), QStringLiteral("Arquivo não encontrado: ") + QDir::toNativeSeparators(p));
    // An empty path is answered as a missing file, with nothing after the colon.
    expectRefused(readFirstSheet(QString()), QStringLiteral("Arquivo não encontrado: "));
}

TEST_F(ReadErrors, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = test::readFileBytes(goodWorkbook());
    // Makes sure the cut files below still have plenty of content, so that they test truncation
    // and not an almost empty file.
    ASSERT_GT(good.size(), 1000);
    QByteArray random(4096, Qt::Uninitialized);
    // A fixed seed, so every run tests the same bytes.
    QRandomGenerator rng(20240115);
    for (char &b : random)
        b = char(rng.bounded(256));

    // The two signature cases begin as a zip or a compound file does, so they get past a check of
    // the first bytes and fail further in. A zip keeps its directory at the end, so losing the
    // last 10 bytes is enough to spoil it although every part is still there.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"Empty", QByteArray()},
        {"RandomBytes", random},
        {"RandomAfterZipSignature", QByteArray("PK\x03\x04", 4) + random},
        {"RandomAfterCompoundSignature", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + random},
        {"TruncatedZipHalf", good.left(good.size() / 2)},
        {"TruncatedZipLastBytes", good.left(good.size() - 10)},
        {"HtmlNamedXls", QByteArray("<html><body><table><tr><td>1</td></tr></table></body></html>")},
        {"CsvNamedXlsx", QByteArray("CODIGO;NOME\r\n1;JOSÉ\r\n")},
    };
    for (const Case &c : cases) {
        const QString p = path(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(test::writeFileBytes(p, c.bytes));
        SCOPED_TRACE(c.name);
        expectRefused(readFirstSheet(p), invalid(p));
    }
}

TEST_F(ReadErrors, BrokenPackagesAreRefusedWhole)
{
    // The smallest workbook that reads: one sheet, found through rId1. The cases below each spoil
    // one thing in it or leave a part out.
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    const QByteArray strings =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>um</t></si></sst>)";
    // 30 good rows before the fault: none of them may come back.
    QByteArray goodRows;
    // Rows count from 1 in the XML, so these are A1 to A30, each pointing to shared string 0,
    // "um". A faulty row put after them is number 31.
    for (int r = 1; r <= 30; ++r)
        goodRows += QByteArray("<row r=\"") + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
                    + "\" t=\"s\"><v>0</v></c></row>";
    // The tail has to close sheetData and worksheet itself, which lets a case add a faulty row
    // first or cut the XML short.
    auto sheet = [&](const QByteArray &tail) {
        return QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)")
               + goodRows + tail;
    };
    const QByteArray goodSheet = sheet("</sheetData></worksheet>");
    // The order of this list matters: the cases below leave out the worksheet with mid(0, 3) and
    // the relationships by picking indexes 0, 2 and 3.
    auto package = [&](const QByteArray &sheetXml) {
        return QList<ZipPart>{{QStringLiteral("xl/workbook.xml"), workbook},
                              {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                              {QStringLiteral("xl/sharedStrings.xml"), strings},
                              {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}};
    };

    // The package itself reads.
    {
        // If this package did not read, every case below would be refused for the wrong reason and
        // still pass.
        const QString p = path(QStringLiteral("base.xlsx"));
        ASSERT_TRUE(test::writeZip(p, package(goodSheet)));
        const ReadResult r = readFirstSheet(p);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.sheet.rowCount(), 30);
    }

    // Most faults sit in row 31, after good rows. String 7 is asked of a table that has only
    // string 0; 12,5 has a decimal comma where the XML needs a point; XFE is the column just after
    // XFD, the last one; row 1048577 is one past the last. In WorksheetPartMissing the
    // relationships still name a sheet that is not in the package.
    struct Case {
        const char *name;
        QList<ZipPart> parts;
    } cases[] = {
        {"NoWorkbookXml", {{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                           {QStringLiteral("xl/worksheets/sheet1.xml"), goodSheet}}},
        {"WorksheetPartMissing", package(goodSheet).mid(0, 3)},
        {"WorkbookRelationshipsMissing", {package(goodSheet)[0], package(goodSheet)[2], package(goodSheet)[3]}},
        {"WorkbookWithoutSheets", {{QStringLiteral("xl/workbook.xml"),
                                    QByteArray("<workbook><sheets/></workbook>")}}},
        {"SheetXmlCutShort", package(sheet("<row r=\"31\"><c r=\"A31\" t=\"s\"><v>0</v></c></ro"))},
        {"SheetNotXml", package(QByteArray("\x01\x02 not xml at all"))},
        {"SharedStringOutOfRange", package(sheet("<row r=\"31\"><c r=\"A31\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>"))},
        {"NumberNotANumber", package(sheet("<row r=\"31\"><c r=\"A31\"><v>12,5</v></c></row></sheetData></worksheet>"))},
        {"BadCellReference", package(sheet("<row r=\"31\"><c r=\"31A\"><v>1</v></c></row></sheetData></worksheet>"))},
        {"BeyondLastColumn", package(sheet("<row r=\"31\"><c r=\"XFE31\"><v>1</v></c></row></sheetData></worksheet>"))},
        {"BeyondLastRow", package(sheet("<row r=\"1048577\"><c><v>1</v></c></row></sheetData></worksheet>"))},
        {"UnknownCellType", package(sheet("<row r=\"31\"><c r=\"A31\" t=\"zz\"><v>1</v></c></row></sheetData></worksheet>"))},
    };
    for (const Case &c : cases) {
        const QString p = path(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(test::writeZip(p, c.parts)) << c.name;
        // Puts the name of the case into the failures reported from expectRefused, which would
        // otherwise show only a line shared by all cases.
        SCOPED_TRACE(c.name);
        expectRefused(readFirstSheet(p), invalid(p));
    }
}

TEST_F(ReadErrors, AlteredBytesInsideAStoredPartFailTheChecksum)
{
    // The worksheet is stored uncompressed, so its text is in the file as is: one
    // changed digit keeps the XML valid and only the checksum tells.
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>1234.5678</v></c></row></sheetData></worksheet>)";
    const QString p = path(QStringLiteral("alterada.xlsx"));
    // The third value of the worksheet part asks for it to be stored uncompressed; the other two
    // parts do not need it.
    ASSERT_TRUE(test::writeZip(p, {{QStringLiteral("xl/workbook.xml"), workbook},
                                   {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                   {QStringLiteral("xl/worksheets/sheet1.xml"), sheet, true}}));
    // The file has to read before the change, so that the refusal afterwards can come only from
    // the altered byte.
    ASSERT_TRUE(readFirstSheet(p).ok);
    QByteArray bytes = test::readFileBytes(p);
    const qsizetype at = bytes.indexOf("1234.5678");
    // indexOf gives -1 when the text is not there, as it would be if the part were compressed, and
    // the write below would then be out of range.
    ASSERT_GE(at, 0);
    // 1234.5678 becomes 9234.5678: still a number, and of the same length, so no offset or size in
    // the zip is disturbed. Without the checksum this wrong value would be read as good.
    bytes[at] = '9';
    ASSERT_TRUE(test::writeFileBytes(p, bytes));
    expectRefused(readFirstSheet(p), invalid(p));
}

TEST_F(ReadErrors, FolderIsNotAWorkbook)
{
    // A folder exists and so is not reported as missing; it has a reason of its own in the
    // message.
    expectRefused(readFirstSheet(dir.path()), QStringLiteral("Não foi possível abrir o arquivo: %1 (é uma pasta, não um arquivo)")
                                                  .arg(QDir::toNativeSeparators(dir.path())));
}

TEST_F(ReadErrors, UnreadableFileSaysWhy)
{
    // Permissions do not stop root, so the file would open and the test would fail without telling
    // anything about the reader.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString p = goodWorkbook();
    // Replaces all the permissions: the owner may write and nobody may read. The file can still be
    // found, so the failure comes from opening it.
    QFile::setPermissions(p, QFileDevice::WriteOwner);
    const ReadResult r = readFirstSheet(p);
    EXPECT_FALSE(r.ok);
    // Only the start is compared, up to the path; the reason that follows is left open.
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Não foi possível abrir o arquivo: ") + QDir::toNativeSeparators(p)))
        << r.error.toStdString();
}

} // namespace

namespace {

// The readers of other programs' binary files (workbooks, dBase tables, .docx documents)
// refuse a file they cannot open with one message: its path and what happened, in
// Portuguese; a file that is not of their kind with their own message, never a library's
// English.
TEST(ArquivosDeOutrosProgramas, EachReaderNamesTheFileAndSaysWhatHappened)
{
    QTemporaryDir dir;
    const QString pasta = QDir::toNativeSeparators(dir.path());
    const QString fila = dir.filePath(QStringLiteral("fila.xls"));
    // A pipe with no writer makes a plain open for reading wait for ever. The readers must look at
    // the kind of file before opening it, or this test hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    // 300 letters and the extension make 304 characters, over the limit of 255 for one name. No
    // such file is created, as the system would not accept it.
    const QString nomeLongo = dir.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".xls"));
    QString caminhoLongo = dir.path();
    // Each folder name has 200 characters, within the limit for a name, but 25 of them with their
    // slashes make 5,025, so only the path as a whole is too long.
    for (int i = 0; i < 25; ++i)
        caminhoLongo += QLatin1Char('/') + QString(200, QLatin1Char('p'));
    caminhoLongo += QStringLiteral("/FUNC.DBF");
    const QString curto = dir.filePath(QStringLiteral("curto.dbf"));
    // Four bytes are far fewer than the 32 that the fixed part of a dBase header takes.
    ASSERT_TRUE(test::writeFileBytes(curto, QByteArray("\x03\x7A\x01\x01", 4)));
    const QString lixo = dir.filePath(QStringLiteral("contrato.docx"));
    ASSERT_TRUE(test::writeFileBytes(lixo, QByteArray("isto não é um documento")));
    const QString cortado = dir.filePath(QStringLiteral("cortado.docx"));
    // Starting with the zip signature is what sets this file apart from the one above: it is
    // reported as incomplete or damaged, not as being of another format.
    ASSERT_TRUE(test::writeFileBytes(cortado, QByteArray("PK\x03\x04 e o resto se perdeu")));

    // The three lambdas give the readers one shape, a path in and a message out, so that a single
    // table can hold all the cases.
    const auto planilha = [](const QString &p) { return readFirstSheet(p).error; };
    const auto tabela = [](const QString &p) { return readDbf(p).error; };
    // This reader reports failure by throwing, unlike the other two. If it does not throw, the
    // empty string returned matches none of the expected messages and the case fails.
    const auto documento = [](const QString &p) {
        try {
            lePacote(p);
        } catch (const ErroPacote &e) {
            return e.mensagem();
        }
        return QString();
    };
    const QString abreArquivo = QStringLiteral("Não foi possível abrir o arquivo: ");
    const QString abreTabela = QStringLiteral("Não foi possível abrir a tabela dBase: ");
    // The shortened file name is spelled out: the first 25 letters, an ellipsis, the last 21 and
    // the extension. For paths that are too long the expected text calls textfile::caminhoExibido,
    // so how a path is shortened is not fixed here, only that the messages use it.
    const struct {
        const char *caso;
        std::function<QString(const QString &)> le;
        QString caminho;
        QString mensagem;
    } casos[] = {
        {"workbook: a folder", planilha, dir.path(), abreArquivo + pasta + QStringLiteral(" (é uma pasta, não um arquivo)")},
        {"table: a folder", tabela, dir.path(), abreTabela + pasta + QStringLiteral(" (é uma pasta, não um arquivo)")},
        {"document: a folder", documento, dir.path(), abreArquivo + pasta + QStringLiteral(" (é uma pasta, não um arquivo)")},
        {"workbook: a pipe", planilha, fila,
         abreArquivo + pasta + QStringLiteral("/fila.xls (não é um arquivo comum (é uma fila ou um dispositivo))")},
        {"table: a pipe", tabela, fila,
         abreTabela + pasta + QStringLiteral("/fila.xls (não é um arquivo comum (é uma fila ou um dispositivo))")},
        {"workbook: a name too long", planilha, nomeLongo,
         abreArquivo + textfile::caminhoExibido(nomeLongo) + QStringLiteral(" (o nome \"") + QString(25, QLatin1Char('x'))
             + QChar(0x2026) + QString(21, QLatin1Char('x'))
             + QStringLiteral(".xls\" passa dos 255 caracteres que o sistema aceita num nome de arquivo)")},
        {"table: a path too long", tabela, caminhoLongo,
         abreTabela + textfile::caminhoExibido(caminhoLongo)
             + QStringLiteral(" (o caminho passa dos 4.095 caracteres que o sistema aceita)")},
        {"document: a path too long", documento, caminhoLongo,
         abreArquivo + textfile::caminhoExibido(caminhoLongo)
             + QStringLiteral(" (o caminho passa dos 4.095 caracteres que o sistema aceita)")},
        {"table: a header cut short", tabela, curto,
         abreTabela + pasta + QStringLiteral("/curto.dbf (o arquivo termina antes do fim do cabeçalho de uma tabela)")},
        {"document: not a .docx", documento, lixo,
         QStringLiteral("O arquivo %1 não é um documento válido (não está no formato de um documento do Word, .docx).")
             .arg(lixo)},
        {"document: cut short", documento, cortado,
         QStringLiteral("O arquivo %1 não é um documento válido (o arquivo está incompleto ou danificado).").arg(cortado)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The whole message is compared, so any system or library text added to it makes the case
        // fail.
        EXPECT_EQ(c.le(c.caminho), c.mensagem);
    }
}

} // namespace
