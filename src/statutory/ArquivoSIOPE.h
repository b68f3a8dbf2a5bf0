#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The SIOPE remuneration file of a month to send: "T;Dados;", then one ";"-separated
// line per professional whose SIOPE gross is above zero, in the list's order, numbered
// from 0. Amounts "###0.00" with a comma. Windows-1252, CR LF; written whole or not at
// all.
struct LinhaSIOPE {
    int siopeLoc = 0;  // the row's location (0: pending)
    int tipo = 0;      // C09, the employee's professional type (0: pending)
    QString cpf, nome;
    QString c06, c07, c08, c10;
    int c11 = 0;
    QString c12;
    int c13 = 0;
    QString c14;
    Currency bruto, total, fundeb60, fundeb40, outros;
};

class ArquivoSIOPE {
public:
    // "SIOPE_" + Z(2) of the month's position (1 to 14) + the year + ".csv".
    static QString nomeArquivo(int posicaoMes, int ano);

    // C08: the monthly working hours divided by 4, as the number's text ("55", "37,5").
    static QString jornadaSemanal(int jornadaMensal);

    // The rows that block the file: no location or no professional type.
    static std::vector<const LinhaSIOPE *> pendencias(const std::vector<LinhaSIOPE> &linhas);

    // Every line of the file (pending rows are not checked here).
    static QStringList registros(int posicaoMes, const std::vector<LinhaSIOPE> &linhas);

    // Refuses with "Existe(m) Pendência(s)" when a row is pending, and a text with a
    // ";" or a line break (it would move the fields after it), naming the professional;
    // otherwise writes the file. Nothing is written on a refusal.
    static bool grava(const QString &caminho, int posicaoMes, const std::vector<LinhaSIOPE> &linhas,
                      QString *erro);
};

// The month's rows as the file writes them, in the list's order (by name), with the
// employee's CPF, name, hours and type read live.
std::vector<LinhaSIOPE> LinhasArquivoSIOPE(db::Connection &con, int empresa, const QString &mesEnv);

} // namespace zuzaz
