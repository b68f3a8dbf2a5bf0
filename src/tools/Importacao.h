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

    bool gravou() const { return erro.isEmpty() && recusadas.isEmpty(); }
    void recusa(const QString &arquivo, int linha, const QString &motivo) { recusadas << LinhaRecusadaArquivo{arquivo, linha, motivo}; }
    // The clerk's summary: the error, or "Nada foi gravado." and the refused lines, or
    // "Importação concluída." and the rows per table.
    QString mensagem() const;
};

namespace importacao {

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

// A dBase table of the folder (its name in any case) with the fields it must have; on
// failure nullopt and the result's error set.
std::optional<office::DbfTable> abreDbf(const QString &pasta, const QString &nome, const QStringList &campos,
                                        ResultadoImportador &r);

} // namespace importacao

} // namespace zuzaz
