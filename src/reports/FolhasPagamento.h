#pragma once

// The look-ups of the payroll sheets, each read once for the whole month (a sheet of the
// company costs a fixed number of queries, whatever its size): job names of the salary
// table, sector names, the vacation or leave line of each employee; and the texts a line shows.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace zuzaz {
namespace db {
class Connection;
}

// A job of the company's salary table.
struct CargoFolha {
    QString nome;     // NOMECARGO
    QString codSiga;  // COD_SIGA
};
// The jobs of salary table `tabela` of the company, by code.
QHash<QString, CargoFolha> CargosDaTabela(db::Connection &conexao, int empresa, int tabela);
// The sector names of the company, by code.
QHash<QString, QString> NomesDosSetores(db::Connection &conexao, int empresa);

// The secretariat names of the company, by code.
QHash<QString, QString> NomesDasSecretarias(db::Connection &conexao, int empresa);

// The bases and totals a payroll footer prints.
struct ValoresFolha {
    Currency basInss, basFgts, basIrrf, basEmp, bruto, descto, liquido;
};
// The complementary payments (FOLCOMP) of the company's month paid on a date, by employee.
QHash<qint64, ValoresFolha> PagamentosComplementares(db::Connection &conexao, int empresa, const QString &mesAno,
                                                     const QDate &pagamento);

// The reference of the SIGA sheet: "Referente ao Mês..: MM/YYYY Lote - N".
QString ReferenciaFolhaSiga(const QString &mesAno, qint64 lote);

// One line of the summarised sheet: salary (the earnings of item "101"), other earnings, gross,
// INSS, IRRF, other deductions, deductions, net; others are the header's totals less the parts.
struct LinhaFolhaResumida {
    qint64 matfun = 0;
    QString nome;
    Currency salBase, outRem, totRem, inss, irrf, outDes, totDes, liquido;
};
// The salary item's earnings of each employee in the company's month (one read for the month).
QHash<qint64, Currency> SalariosDoMes(db::Connection &conexao, int empresa, const QString &mesAno);
LinhaFolhaResumida LinhaResumida(qint64 matfun, const QString &nome, const Currency &salario, const Currency &bruto,
                                 const Currency &descto, const Currency &inss, const Currency &irrf,
                                 const Currency &liquido);

// DESCRICAO, with "->Férias     ", "->Maternidade" or "->Afastamento" for launch types 1 to 3;
// the alphabetical sheet appends OBSERVACAO directly.
QString DescricaoItemFolha(const QString &descricao, qint64 tipoRde, const QString &observacao,
                           bool comObservacao);
// "Jornada Mês": the monthly hours, or the job's SIGA code for salary type 5.
QString JornadaDaFolha(const QString &jornada, qint64 tipoSalario, const QString &codSiga);

// The digits of a CPF or CNPJ in their usual mask ("999.999.999-99", "99.999.999/9999-99");
// a text of another length as it is.
QString TextoComMascara(const QString &digitos, const char *mascara);

// Per employee, the second footer line of the alphabetical sheet: "Férias - start - end" when
// exactly one vacation receipt of the company touches the month (first or second period),
// replaced by "DESCRICAO - start - end" when exactly one open occurrence above code 100 exists;
// employees with neither are absent.
QHash<qint64, QString> LinhasFeriasAfastamento(db::Connection &conexao, int empresa, const QString &mesAno);

// The analytic sheets with charges. "REF." of an item: its quantity; for item "101" of an
// ordinary month without a vacation receipt, the hours worked (JORNADA / 30 x QUANT, whole).
QString RefItemComEncargos(const QString &codRde, const Currency &quant, qint64 jornada, int recibosFerias,
                           const QString &mesAno);
// "TIPO": "Avos" for item "101" in a 13th-salary run (month part above "12"), "Dias" with exactly
// one vacation receipt of the month, otherwise the item's unit.
QString TipoItemComEncargos(const QString &codRde, const QString &tipoLanc, int recibosFerias, const QString &mesAno);
// The occurrence descriptions of table TABOCO, by code.
QHash<qint64, QString> DescricoesOcorrencias(db::Connection &conexao);
// "Situação...: Ativo", or "Situação...: " + the description of the current occurrence (CODAFT
// above 0 and found in the table); emAfastamento tells the sheet to print it in red.
QString SituacaoDoFuncionario(qint64 codAft, const QHash<qint64, QString> &ocorrencias, bool *emAfastamento = nullptr);

} // namespace zuzaz
