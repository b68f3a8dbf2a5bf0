#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Reading dBase III/IV tables (.dbf) of DOS programs through shapelib's DBF API, as
// rows of texts. The texts are decoded in the code page the table's header names
// (byte 29, the language driver): 850 when it names none (the DOS programs' own),
// 850 or Windows-1252 when it names one of them; any other is refused.
namespace zuzaz::office {

struct DbfField {
    QString name;     // as the header has it, in capitals
    char type = 'C';  // 'C' text, 'N'/'F' number, 'D' date, 'L' logical
    int width = 0;
    int decimals = 0;
};

struct DbfTable {
    QString path;
    QString codePage;  // "850" or "1252"
    QList<DbfField> fields;
    // One row per record not marked deleted, each value trimmed: a text decoded, a
    // number as its digits ("1234.56"), a date as "YYYYMMDD" (empty when blank), a
    // logical as "T"/"F"/"".
    std::vector<QStringList> rows;
    std::vector<int> records;  // the record number (from 1) of each row

    // The column of a field, its name matched without regard to case; -1 when missing.
    int column(const QString &name) const;
};

struct DbfReadResult {
    bool ok = false;
    QString error;
    DbfTable table;
};

// The whole table, or a message and no rows:
//   "Arquivo não encontrado: <path>"
//   "Não foi possível abrir a tabela dBase: <path> (<reason>)"  (as textfile::abreArquivoRecebido,
//    or a header cut short or not a dBase table's)
//   "Tabela dBase truncada: <path> (n registros no cabeçalho, m no arquivo)"
//   "Tabela dBase <path> em código de página não suportado (<name>)"
//   "Tabela dBase <path>, registro n, campo F: texto que não está no código de página 850"
// The last for a control character or a screen-drawing character in a text field:
// bytes of another code page.
DbfReadResult readDbf(const QString &path);

// The file of that name in the folder, the name matched without regard to case
// (DOS files come in any case); empty when none.
QString findFileNoCase(const QString &folder, const QString &fileName);

} // namespace zuzaz::office
