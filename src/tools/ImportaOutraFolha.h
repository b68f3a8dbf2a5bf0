#pragma once

#include "Importacao.h"

#include <QList>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}

// One client's previous payroll system, read from its printed payslip listing (a
// Windows-1252 text file of fixed columns):
//  - a line whose 4th character is "." starts an employee: the digits of its first ten
//    characters are the registration number (FUNCIONARIOS.CARTAO), characters 12-38
//    the name;
//  - after a line whose characters 2-6 read "CARGO", each line with digits in
//    characters 1-5 is a pay item: code = those digits, description 6-36, earning =
//    the digits and comma of 47-56, deduction = those of 61-70;
//  - a line whose characters 2-5 read "PREF" (a page header) ends the items.
struct ItemContraCheque {
    int linha = 0;
    int codigo = 0;
    QString descricao;
    std::optional<Currency> provento, desconto;
};
struct FuncionarioContraCheque {
    int linha = 0;
    qint64 registro = 0;
    QString nome;
    QList<ItemContraCheque> itens;
};
// The listing's employees and items; lines that do not read as stated are refused in r.
QList<FuncionarioContraCheque> LeContraCheques(const QStringList &linhas, ResultadoImportador &r);

// "Criar Tab Rde Outros": each item code of the listing into the code map RDE_OUTROS
// (COD_OUTRO) of the company, with its description and TIPO "R" (an earning) or "D"
// (a deduction); a code already mapped gets the description again.
ResultadoImportador ImportaCodigosOutros(db::Connection &con, const QString &arquivo, int empresa);

// "Contra Cheque": for each employee of the listing (found by CARTAO in the company)
// and item whose map row has TIPO_FIXO, the employee's fixed item of the mapped code
// (NOSSOCOD) when he has none: INCIDE and TIPRDE from the map row, DATINI today,
// VALRDE the earning for our codes below 501, else the deduction. Refused lines: an
// employee not found, "Codigo - <code> - <description>Não Cadastrado na Tabela
// RDE_OUTROS", "Codigo - <code> - <description>Não Associado a nossa tabela".
ResultadoImportador ImportaContraCheque(db::Connection &con, const QString &arquivo, int empresa, const QDate &hoje);

} // namespace zuzaz
