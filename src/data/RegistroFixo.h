#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace zuzaz {

// A fixed-width record described as its published layout: one row per field with
// its name, first and last position, form and value. montaRegistro() writes each
// field at its width, checks that the fields follow one another from position 1 to
// the record's width, and reports the first value that cannot fit. A record is
// then read against the government's or the bank's table line by line.
enum class FormaCampo {
    Texto,        // trimmed, left-aligned, blank-filled on the right, cut at the width
    TextoDireita, // trimmed, right-aligned, blank-filled on the left, cut at the width
    Numero,       // digits only, zero-filled on the left; a longer value does not fit
    NumeroOuBranco, // as Numero, but an empty value is written as blanks
    Data,         // day, month, four-digit year; an empty date is blanks
    Valor,        // amount with two decimals as its digits (cents), zero-filled; negative does not fit
    Fixo,         // the value as it is; it must have the field's width
};

struct CampoFixo {
    QString nome;    // the field's name, as a fault names it
    int de = 0;      // first position, 1-based
    int ate = 0;     // last position, inclusive
    FormaCampo forma = FormaCampo::Fixo;
    QVariant valor;  // text, integer, QDate or Currency
};

// A number typed with its punctuation ("13.927.581/0001-53", "(75)3333-1000",
// "44990-000") reduced to what a zero-filled field takes; any other character
// stays, so that the field refuses it.
QString NumeroSemPontuacao(const QString &digitado);

// A text field holding a control character (TAB, line break, any of 0x00-0x1F or
// 0x7F) does not fit: it is refused, named by its field, never written.
// The record, or an empty text with the fault in *falha ("PIS com mais de 11
// dígitos (informado "123456789012")."). The positions are checked first: a gap,
// an overlap or a record of another width is a fault of the layout itself.
QString montaRegistro(const std::vector<CampoFixo> &campos, int largura, QString *falha);

// A field's value written at its width, or nullopt with the fault in *falha.
std::optional<QString> formataCampo(const CampoFixo &campo, QString *falha);

// Writes the records (Windows-1252, CR LF after every record) whole or not at all,
// replacing an existing file: every record must have the layout's width, and a
// character with no Windows-1252 byte stops the file, naming where to correct it
// (campos: "nome ou endereço").
bool GravaRegistrosFixos(const QStringList &linhas, int largura, const QString &caminho, const QString &campos,
                         QString *erro);

// The same for lines of any width (delimited layouts): Windows-1252, CR LF, whole or
// not at all.
bool GravaLinhasArquivo(const QStringList &linhas, const QString &caminho, const QString &campos, QString *erro);

} // namespace zuzaz
