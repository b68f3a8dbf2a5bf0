#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <map>
#include <optional>

// What the console's importers share: a file another program wrote is read and checked
// whole first; a file with any refused line writes nothing and lists every refused line
// with its number and reason; a clean file is written in one transaction. A line whose
// row is already in the database (each importer says by which key) is passed over, so
// importing the same file twice adds nothing twice.
#include "platform/office/Dbf.h"
#include "platform/textfile/TextoVerificado.h"

namespace zuzaz {

struct LinhaRecusadaArquivo {
    QString arquivo;  // the file's name, for passes that read several
    int linha = 0;    // line of a text file, record of a dBase table (from 1)
    QString motivo;
};

struct ResultadoImportador {
    QString erro;  // the file refused as a whole (missing, code page, truncated); nothing written
    QList<LinhaRecusadaArquivo> recusadas;  // nothing written when any
    std::map<QString, long> incluidas;  // rows inserted per table
    std::map<QString, long> alteradas;  // rows updated per table
    long repetidas = 0;  // lines already in the database, passed over
    bool codigoIncerto = false;  // refused: the text file reads as well in both code pages

    bool gravou() const { return erro.isEmpty() && recusadas.isEmpty(); }
    void recusa(const QString &arquivo, int linha, const QString &motivo) { recusadas << LinhaRecusadaArquivo{arquivo, linha, motivo}; }
    // The clerk's summary: the error, or "Nada foi gravado." and the refused lines, or
    // "Importação concluída." and the rows per table.
    QString mensagem() const;
};

// A text file another program wrote: its path and, when the clerk said which, its code
// page; without one the file's bytes tell (LeTextoDeOutroPrograma), and a file that reads
// as well in both is refused with codigoIncerto set so that the clerk is asked.
struct ArquivoTexto {
    ArquivoTexto(const QString &c) : caminho(c) {}  // NOLINT: a path is a file whose code page is told by its bytes
    ArquivoTexto(const QString &c, CodigoPagina cp) : caminho(c), codigo(cp) {}
    QString caminho;
    std::optional<CodigoPagina> codigo;
};

namespace importacao {

// The lines of a text file another program wrote; on failure r.erro (and
// r.codigoIncerto) set and ok false.
TextoVerificado leTexto(const ArquivoTexto &arquivo, ResultadoImportador &r);

// The IBGE number of each state (the first two digits of its cities' codes), by UF.
const QHash<QString, QString> &ufsIbge();
// A name or text of a file: no control character (a line break, a tab, a NUL) inside.
bool textoLimpo(const QString &t);
// "YYYYMMDD" of a dBase date; an empty text is an empty date (nullopt with *vazia true).
std::optional<QDate> dataDbf(const QString &t, bool *vazia = nullptr);
// A number of a dBase field ("1234.56", "-3"; empty is 0); nullopt when not one.
std::optional<Currency> numero(const QString &t);
// An integer text ("0012"); nullopt when not one.
std::optional<int> inteiro(const QString &t);
// Digits only and of that length.
bool digitos(const QString &t, int tamanho);

// A date whose year was written with two digits: the year of the century that puts the
// date nearest before `hoje`, never after it ("150310" read in December 2026 is
// 15/03/2010, "150385" 15/03/1985, "150327" 15/03/1927). nullopt when day, month and
// year make no date.
std::optional<QDate> dataAnoCurto(int dia, int mes, int ano2, const QDate &hoje);
// "ddmmyy" (six digits) and "dd/mm/yy" read that way; nullopt when not one.
std::optional<QDate> dataAnoCurto(const QString &texto, const QDate &hoje);

// Why an employee's birth and admission dates make no sense (empty when they do): a
// date after `hoje`, a birth a century or more before it, an admission before the birth
// or before the age of 14 (the youngest an apprentice may be hired, CF art. 7º, XXXIII).
// Either date may be null (not checked).
QString datasSemSentido(const QDate &nascimento, const QDate &admissao, const QDate &hoje);

// A person's name holds letters, blanks, "'", "-" and "." only. A name read in the wrong
// code page holds signs ("€", "ƒ", "‡", box-drawing), letters no name has, or a small
// accented letter between capitals ("ARAéJO"): empty when the name is sound, else the
// first such character.
QString caractereEstranhoEmNome(const QString &nome);
// "nome \"X\" tem o caractere \"€\", que nenhum nome tem (código de página do arquivo?)"
QString motivoNomeEstranho(const char *campo, const QString &nome, const QString &caractere);

// A dBase table of the folder (its name in any case) with the fields it must have; on
// failure nullopt and the result's error set.
std::optional<office::DbfTable> abreDbf(const QString &pasta, const QString &nome, const QStringList &campos,
                                        ResultadoImportador &r);

} // namespace importacao

} // namespace zuzaz
