#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// The rules of the job and salary tables (CARGOSSALARIOS, GRUPOCARGOS, TABCARGOS):
// job codes, the adjustments by group, fixed item and union, the occupied posts, the
// copy of a salary table and the checks before a job is changed or deleted. Every value
// reaches the database as a parameter.
namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

// The code of a new job of a group: the group code + "001" when the group has no job
// yet; otherwise the group code + the sequence of the last job (characters 3 to 5 of its
// code) plus one, in three digits.
QString ProximoCodigoCargo(const QString &grupo, const QString &ultimoCodigo);

// A value raised by a percentage: value + value x percentage / 100, the increase rounded
// once to four decimals, ties to even (the same as value x (1 + percentage / 100)).
Currency ValorReajustado(const Currency &valor, const Currency &percentual);

// The group adjustment on the jobs listed in the dataset: SALARIO01 to SALARIO06 of every
// row raised by the percentage; levels 7 to 12 stay. Each row is posted, nothing applied.
// Returns the number of jobs changed.
int ReajustaSalariosCargos(ClientDataSet &cargos, const Currency &percentual);

// "SALARIO01" to "SALARIO05" for an employee's level 1 to 5 (the levels the union
// adjustment writes into); empty for any other level.
QString ColunaReajusteSindicato(int nivel);

// The payroll lines of the company that name the job (monthly and released months).
bool CargoTemLancamentos(db::Connection &connection, const QString &cargo, int empresa);
// The name of another job (any company, any table) with the same eSocial code; nullopt
// when there is none.
std::optional<QString> CargoComCodigoEsocial(db::Connection &connection, const QString &codigoEsocial,
                                             const QString &cargo);
// Whether the CBO occupation is registered in CBO_CARGOS.
bool CboCadastrado(db::Connection &connection, const QString &codigoCbo);
// The active employees (CODAFT 0) of the job's company who hold the job of that table.
int OcupantesCargo(db::Connection &connection, int empresa, int tabela, const QString &cargo);
// QTD_OCUP of every job listed in the dataset (CODIGO, EMPRESA, TABELA) set to its
// active employees, 0 included; the rows are posted and applied.
void AtualizaOcupacaoCargos(db::Connection &connection, ClientDataSet &cargos);

// A new salary table of the company, valid between the dates, as a copy of the table
// given: the TABCARGOS row (its number given by the database), every job with levels 1
// to 6 and the columns the copy carries (IMPRIM 0), and every group (REAJUS 0). All or
// nothing. Returns the new table's number. The company's current table stays as it was.
int CriaTabelaSalarios(db::Connection &connection, int empresa, int tabelaAtual, const QDate &dataIni,
                       const QDate &dataFim);

// The fixed-item adjustment: VALRDE := VL_NOVO on the RDEFIXAS row (CODIGO) of every row
// of the list that is marked (IMPRIM other than 1), all or nothing. Returns how many.
int GravaReajusteFixos(db::Connection &connection, const ClientDataSet &lista);

// The union adjustment: for every employee of the list (FUNCAO, NIVSAL, NOVOSAL) at level
// 1 to 5, the new salary goes into that level of his job in the table of the company; a
// later employee of the same job and level overwrites an earlier one. All or nothing.
// Returns how many were written.
int GravaReajusteSindicato(db::Connection &connection, const ClientDataSet &funcionarios, int empresa, int tabela);

// The SQL of the screen's lists.
QString SqlCargosDoGrupo(int filtro);   // 0 all, 1 active, 2 inactive; :WGRUPO, :WTAB, :WEMP
QString SqlFuncionariosCargo();          // :WTAB, :WCOD, :WEMP
QString SqlCargosImpressao();            // :WTAB, :WEMP
QString SqlFixasValor();                 // :WEMP
QString SqlFuncionariosFixa(bool porSindicato);  // :WCOD, :WEMP (and :WCNPJ)

inline const QString TextoExistemCargosGrupo = QStringLiteral("Existe(m) Cargo(s) Cadastrados no grupo");
inline const QString TextoCargoComLancamentos = QStringLiteral("Existe lançamentos neste cargo impossivel excluir");
inline const QString TextoCargoEmUso =
    QStringLiteral("Não é possivel excluir este cargo, poís está sendo usado no cadastro de funcionários");
inline const QString TextoCboNaoLocalizado = QStringLiteral("Código CBO Não localizado...");
inline const QString TextoSemPercentual = QStringLiteral("E o percentual para resjuste ??");
inline const QString TextoReajusteNaoCalculado = QStringLiteral("Voce ainda não calculou o reajuste ??...");

} // namespace zuzaz
