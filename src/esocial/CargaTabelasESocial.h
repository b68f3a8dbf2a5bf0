#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zuzaz {

namespace db {
class Connection;
}

// Loading the official eSocial code tables into the database: text files with fixed
// columns (one row per line, the workstation's code page), the return codes and the IBGE
// city codes from spreadsheets, and the rubrics of another payroll system.
//
// Every load is one unit: all of a file's new rows are written in one transaction, or
// none. A code already in the table is left as it is, so loading a table again (a new
// version of the official file) only adds the codes it lacks.
//
// The text files are read through the text-file layer's checked reader, bounded
// (LimitesTabelaES): a file that is not text (a NUL byte), not Windows-1252, larger than
// the bound, with a line longer than the bound, empty, or (tables with numeric codes)
// another table's is refused saying so, and nothing is written.

// One column taken from a line: characters inicio..fim (1 is the first; fim 0 = to the end
// of the line, at most 1,000 characters).
struct ColunaTabelaES {
    enum class Tipo {
        Texto,
        Inteiro,    // the integer value of the characters, as text
        CodigoComSeparador,  // characters inicio..fim-2 followed by fim (the separator before it dropped)
        Fixo,       // the fixed text in `fixo`
    };
    QString coluna;
    int inicio = 1;
    int fim = 0;
    Tipo tipo = Tipo::Texto;
    QString fixo;
};

// A table loaded from a fixed-column text file by its button on the tables screen.
struct TabelaTextoES {
    QString botao;     // "Tab 08"
    QString arquivo;   // "TB08.TXT"
    QString faltando;  // the message when the file is missing
    QString tabela;    // TB08_CLASTRIB
    QString chave;     // the code column: a row whose code the table has is not added again
    QList<ColunaTabelaES> colunas;
    // The codes are digits filling the code column (table 08's "01", table 13's
    // "753030000"): a file whose lines mostly carry no such code is another table's.
    bool codigoNumerico = false;
};

// The text-file tables, in the order of their buttons (table 23 and table 03 apart).
const QList<TabelaTextoES> &TabelasTextoESocial();
const TabelaTextoES *TabelaTextoPorBotao(const QString &botao);

// The folder of the official files: "D:\Velmo\ES\Tabelas\" mapped onto this machine.
QString PastaTabelasESocial();

// The bounds of an official table file: far above the largest table (a few hundred KB,
// lines of at most about 1,100 characters: table 03's description from column 85).
inline constexpr qint64 LimiteTamanhoTabelaES = 16LL * 1024 * 1024;
inline constexpr qsizetype LimiteLinhaTabelaES = 4096;

// The values one line gives (column name -> text).
QVariantMap LinhaTabelaES(const TabelaTextoES &tabela, const QString &linha);

struct CargaTabelaES {
    bool ok = false;
    QString mensagem;  // why nothing was loaded (missing file, bad line, database error)
    int incluidas = 0;
    int existentes = 0;  // lines whose code the table already had
    int ocorrencias = 0; // occurrence codes added (table 19)
};

// Loads one text-file table from the folder. Table 19 also adds each termination reason
// the occurrence codes lack (TABOCO, by COD_ES) under the lowest free code below 100.
CargaTabelaES CarregaTabelaTextoES(db::Connection &con, const TabelaTextoES &tabela, const QString &pasta);
// Table 23: groups ("000" in characters 7-9) and their risk factors, each factor under the
// group listed before it.
CargaTabelaES CarregaTabela23ES(db::Connection &con, const QString &pasta);
// Table 03 (rubric natures) from the file the clerk chose.
CargaTabelaES CarregaTabela03ES(db::Connection &con, const QString &arquivo);
// The return codes: the spreadsheet's rows (the import grid: row 0 the column numbers),
// then the folder's "TbRet.TXT".
CargaTabelaES CarregaRetornosES(db::Connection &con, const QList<QStringList> &grade, const QString &pasta);
// The IBGE cities of a spreadsheet (row 1 a heading; B the state code, C the city code,
// D the name) that the city list lacks.
CargaTabelaES CarregaCidadesIBGE(db::Connection &con, const QList<QStringList> &grade);
// The rubrics of the other payroll system's table fpesocs1010 as ES_1010 rows.
CargaTabelaES CopiaRubricasOutroSistema(db::Connection &con, db::Connection &outro);

} // namespace zuzaz
