// dBase tables of DOS programs read through shapelib: texts in the code page the header
// names, deleted records left out, a table cut short or in a foreign code page refused.
#include "platform/office/Dbf.h"
#include "support/DbfTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::CampoDbf;

namespace {

// With the deletion flag byte that dBase puts before each record, one record takes 1 + 5 + 20 + 8
// + 10 = 44 bytes. The truncation test below depends on that size.
const std::vector<CampoDbf> Campos = {{"COD", 'N', 5}, {"NOME", 'C', 20}, {"ADM", 'D', 8}, {"SAL", 'N', 10, 2}};

TEST(Dbf, ReadsRowsDecodedInTheHeadersCodePage)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("FUNC.DBF"));
    // "JOÃO" in DOS 850 (0xC7 is "Ã"); the second record is deleted.
    ASSERT_TRUE(test::CriaDbf(p, Campos, {{"1", "JO\xC7O", "20020315", "1234.56"}, {"2", "APAGADO", "", "0"}, {"3", "ANA", "", ""}},
                              "LDID/2", {1}));
    // The {1} given to CriaDbf is a zero-based row index, so it marks APAGADO as deleted.
    const auto r = office::readDbf(p);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.table.codePage, QStringLiteral("850"));
    ASSERT_EQ(r.table.rows.size(), 2u);
    EXPECT_EQ(r.table.rows[0], (QStringList{QStringLiteral("1"), QString::fromUtf8("JOÃO"), QStringLiteral("20020315"),
                                            QStringLiteral("1234.56")}));
    // Record numbers count from 1 and keep their place in the file, so the deleted record leaves a
    // gap: 1, then 3.
    EXPECT_EQ(r.table.records, (std::vector<int>{1, 3}));
    // Field names match whatever their case, and an unknown one gives -1.
    EXPECT_EQ(r.table.column(QStringLiteral("nome")), 1);
    EXPECT_EQ(r.table.column(QStringLiteral("XX")), -1);

    // The same byte under a Windows-1252 header is "Ç".
    const QString w = dir.filePath(QStringLiteral("w.dbf"));
    ASSERT_TRUE(test::CriaDbf(w, Campos, {{"1", "JO\xC7O", "", ""}}, "LDID/87"));
    const auto rw = office::readDbf(w);
    ASSERT_TRUE(rw.ok);
    EXPECT_EQ(rw.table.rows[0][1], QString::fromUtf8("JOÇO"));

    // The search ignores case but returns the name as it is on disk, FUNC.DBF; no match gives an
    // empty string.
    EXPECT_EQ(office::findFileNoCase(dir.path(), QStringLiteral("func.dbf")), p);
    EXPECT_TRUE(office::findFileNoCase(dir.path(), QStringLiteral("tabfun.dbf")).isEmpty());
}

TEST(Dbf, RefusesDamagedTables)
{
    QTemporaryDir dir;
    const std::vector<std::vector<QByteArray>> linhas = {{"1", "ANA", "", ""}, {"2", "BIA", "", ""}, {"3", "CAU", "", ""}};
    const QString truncada = dir.filePath(QStringLiteral("t.dbf"));
    ASSERT_TRUE(test::CriaDbf(truncada, Campos, linhas));
    {
        // Three records take 132 bytes. Losing 30 at the end leaves the third incomplete, hence "3
        // registros no cabeçalho, 2 no arquivo".
        QFile f(truncada);
        ASSERT_TRUE(f.resize(f.size() - 30));
    }
    const QString estranha = dir.filePath(QStringLiteral("cp.dbf"));
    // The texts are plain ASCII, so only the code page named in the header can cause this refusal.
    ASSERT_TRUE(test::CriaDbf(estranha, Campos, linhas, "LDID/100"));
    const QString quebra = dir.filePath(QStringLiteral("q.dbf"));
    ASSERT_TRUE(test::CriaDbf(quebra, Campos, {{"1", "ANA", "", ""}, {"2", "MA\r\nRIA", "", ""}}));
    const QString desenho = dir.filePath(QStringLiteral("d.dbf"));
    // In code page 850 the byte 0xC4 is a line-drawing character, which is refused in a text field
    // just as the line break above is.
    ASSERT_TRUE(test::CriaDbf(desenho, Campos, {{"1", "ANA \xC4\xC4", "", ""}}));

    const std::pair<QString, QString> casos[] = {
        {truncada, QString::fromUtf8("Tabela dBase truncada: %1 (3 registros no cabeçalho, 2 no arquivo)").arg(truncada)},
        {estranha, QString::fromUtf8("Tabela dBase %1 em código de página não suportado (LDID/100)").arg(estranha)},
        {quebra, QString::fromUtf8("Tabela dBase %1, registro 2, campo NOME: texto que não está no código de página 850").arg(quebra)},
        {desenho, QString::fromUtf8("Tabela dBase %1, registro 1, campo NOME: texto que não está no código de página 850").arg(desenho)},
        {dir.filePath(QStringLiteral("x.dbf")), QString::fromUtf8("Arquivo não encontrado: %1").arg(dir.filePath(QStringLiteral("x.dbf")))},
    };
    for (const auto &[caminho, erro] : casos) {
        const auto r = office::readDbf(caminho);
        EXPECT_FALSE(r.ok) << qPrintable(caminho);
        EXPECT_EQ(r.error, erro);
        // Good records before the faulty one are not handed back either.
        EXPECT_TRUE(r.table.rows.empty());
    }
}

} // namespace
