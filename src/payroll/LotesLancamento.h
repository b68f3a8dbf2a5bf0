#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Batch entries (LOTE_LANCTO): pay items prepared for employees of a month before the
// calculation and released into the month's items later; the fixed items generated for
// many employees at once; the headers of employees admitted after the month was
// prepared ("Atualizar Calculos"). Duplicate checks look only at the company's rows.
namespace zuzaz {

namespace db {
class Connection;
}
class TDMDados;
class TFuncCalc_DM;

struct EntradaLote {
    int matFun = 0;
    int empresa = 0;      // the employee's company
    QString mesAno;       // "MMYYYY"; "13....", "14...." the 13th-salary instalments
    QString nome;
    QString codigo;
    int quant = 0;
    Currency valor;
    int parcelas = 1;
    int tipo = 0;         // 1 when entered on the calculation screen
    int codUsu = 0;
    QString observacao;
    bool liberado = false;  // STATUS 9
};

// Why the entry cannot be saved, or empty: "Já existe um lançamento com este código para
// este funcionário" (an entry of the employee, month and code in the company), with more
// than one instalment "Já existe um lançamento fixo com este código para este
// funcionário" (a running fixed item of the code in the company); with naFolha, also
// "Já existe um lançamento na folha deste mês com este mesmo código" when the month
// already has an item of the code for him.
QString RecusaLote(db::Connection &c, const EntradaLote &e, bool naFolha = false);
// Inserts the entry (key from the database); returns its CODIGO.
int GravaLote(db::Connection &c, const EntradaLote &e);
// "Lançamento liberado..." for a released entry, else empty.
QString RecusaExclusaoLote(db::Connection &c, int codigo);

// The month names of the entry screen: "Janeiro" .. "Dezembro", 13 "Décimo Parcela II",
// 14 "Décimo Parcela I".
QString NomeMesLote(int mes);

struct ResultadoLiberacao {
    int liberados = 0;
    QStringList recusas;  // entries left waiting, with the reason
};

// Releases the company's waiting entries (STATUS below 9) of the month into the month's
// items: each becomes a hand item (TIPO 1, kind 0) of its code with its quantity and
// value and is marked released (STATUS 9, who and when) in one transaction; then
// "&Calcular Um" runs for the employee (calcula, given the employee). An entry whose
// employee has no header being calculated in the month, or already an item of the code,
// stays waiting and is listed.
ResultadoLiberacao LiberaLotes(db::Connection &c, int empresa, const QString &mesAno, int codUsu,
                               const std::function<void(int matFun)> &calcula,
                               const std::function<void(int feitos, int total)> &progresso = {});
// Releases one entry (its CODIGO) the same way; empty when released, else the reason.
QString LiberaLote(db::Connection &c, int codigo, int codUsu);

// One fixed item written for many employees ("Gerar Fixos").
struct FixoGerado {
    QString codigo;
    QString tipo;     // "V" value, "P" percentage
    QString incide;   // "S" salary base, "M" minimum wage (percentage only)
    int ocorre = 0;   // months
    Currency valor;
    QString naAdmissao = QStringLiteral("P");
    QString decimo = QStringLiteral("S");
    QString ferias = QStringLiteral("P");
    QString naRescisao = QStringLiteral("P");
};
// The first refusal of the form, or empty: "Obrigatório preencher o campo Tipo", "Valor
// deve ser maior que zero", "Código de Rem/Descto não informado".
QString RecusaFixo(const FixoGerado &f);
struct ResultadoFixos {
    int gravados = 0;
    QStringList jaTinham;  // "Já existe um código lançado para - " + name
};
// Writes the fixed item, in the session's company, for every given employee whose
// header of the month is being calculated (STATUS 0) and who has no fixed item of the
// code in the company; one transaction.
ResultadoFixos GeraFixos(db::Connection &c, int empresa, const QString &mesAno, const FixoGerado &f,
                         const std::vector<int> &funcionarios);

} // namespace zuzaz
