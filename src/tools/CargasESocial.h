#pragma once

#include "tools/LancaOutroSistema.h"

#include <QList>
#include <QStringList>

namespace zuzaz {

namespace db {
class Connection;
}

// The support console's "E_Social" tab: reference tables loaded from a worksheet, the bank
// return codes loaded from a text file and the rebuild of the eSocial send log from the older
// send table. Each pass is one transaction: whole or nothing, with the rows per table at its
// end. A row whose key the table already holds is brought up to date, not doubled, so a
// load can run again.

enum class CargaPlanilha {
    Minutos,     // "Tab Min": TAB_MINUTOS, MINUTO = column A (whole), FATOR = column D
    MatMed,      // "Gravar": MATMED_ANVISA, CODANVISA = column B, CODTUSS = column A
    Siope,       // "Tabela SIOPE": SIOPE_LOCAIS, COD_SIOPE = column A, DESCRICAO = column B
    SigaTemp,    // "Siga Temp": SIGA_TEMP, CODSIGA = column A (whole), DESCRICAO = column B
    SigaCargos,  // "Cargos SIGA": SIGA_CARGOS, SIGACOD = column A in ten digits, TIPO = column B, SIGADESC = column C
    Ibge,        // "Importa IBGE": CIDADES_IBGE from the second row, UF = A, CODIGO = B followed by C, CIDADE = D
};

// Loads the worksheet's rows (the first element is the worksheet's first row; cells as text).
// Empty rows are skipped. Refuses a cell that should be a number and is not, and an empty
// key, naming the row and column; nothing is written then.
ResultadoLancamento CarregaPlanilha(db::Connection &con, CargaPlanilha qual, const QList<QStringList> &linhas);

// "Bingo": the bingo cards of a worksheet (from its second row: A the card's code, B its
// number, C to AA the 25 numbers) into CARTELAS of the import-source database, the table
// created there when missing. A card already there is brought up to date. Every row is
// checked first (whole numbers; refused rows named); then one transaction.
ResultadoLancamento CarregaCartelas(db::Connection &origem, const QList<QStringList> &linhas);

// The bank return codes (BANCOS_RETORNO) of a FEBRABAN return-code text: per line, the code
// in characters 5-6 and its description in characters 11 to 110; codes already in the table
// are kept as they are. Lines without a code are passed over; a text where no line has one
// is not that list and is refused, nothing written.
ResultadoLancamento CarregaRetornosBanco(db::Connection &con, const QStringList &linhasArquivo);
// The same from the file the clerk chose, read through the text-file layer's checked reader
// (Windows-1252, at most 16 MB and 4,096 characters a line): a file that is not text, too
// large, with a line too long or empty is refused saying so, nothing written.
ResultadoLancamento CarregaRetornosBancoDoArquivo(db::Connection &con, const QString &arquivo);

// "Atz Controle ES": one ES_CONTROLE row (with its return codes in ES_CONTROLERET) for each
// send of the older table S_1200 whose receipt the log does not hold yet, in the order sent.
ResultadoLancamento RefazControleESocial(db::Connection &con);

} // namespace zuzaz
