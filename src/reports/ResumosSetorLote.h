#pragma once

#include "platform/currency/Currency.h"

#include <QSet>
#include <QString>

#include <optional>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

namespace relat {

// Pay items of a month per sector, item, launch type and batch, over the sectors the user
// ticked (SETUSU.IMPRIM 0): CODSET, NOMESETOR, CODRDE, DESCRICAO, TIPORDE, LOTE, REMMUN (sum
// of VALREM), DESCTO (sum of VALDES). Parameters :wmes, :wemp, :wusu.
QString sqlResumoSetor();

// The contribution bases of one sector's payroll rows of a month: BEMP, BINSS, BFGTS, SMAT,
// SFAM, VLINSS (sums of BASEMP, BASINSS, BASFGTS, SALMAT, SALFAM, INSS). Parameters :wmes,
// :wemp, :wset.
QString sqlBasesSetor();

// Opens `cds` on `connection` over sqlResumoSetor() ordered "CODSET;CODRDE".
void abreResumoSetor(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                     qint64 usuario);
// Opens `cds` on `connection` over sqlBasesSetor().
void abreBasesSetor(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                    const QString &setor);

// Fields of the batch summary (COD, DESCRICAO, VALREM, VALDES), in memory.
void defineResumoLote(ClientDataSet &cds);

// Fills the batch summary with one line per pay item of the given employees' payroll items
// of the month (complementary payments, launch type 9, left out unless `complementar`,
// which keeps only them), summed, ordered by code; the description comes from the
// company's item table. One read for the whole month.
void preencheResumoLote(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                        const QSet<int> &funcionarios, bool complementar = false);

} // namespace relat
} // namespace zuzaz

namespace zuzaz::relat {

// Fields of the yearly item table (TIPO, CODRDE, DESCRDE, M01V .. M13V, T99V), in memory.
void defineResumoAnual(ClientDataSet &cds);

// Fills the yearly item table of a company and year: one line per item with its sum per month
// ("01" to "13", payroll and termination items of the same month added), T99V their sum, TIPO
// " REMUNERAÇÕES" for codes below "501" and "DESCONTOS" for the others; then the line "999"
// "TOTAIS" of TIPO "LÍQUIDO" with the company's net per month (earnings less deductions of the
// payroll items) and, in T99V, the net of a month part "99" when the year has one. Ordered
// "TIPO;CODRDE".
void preencheResumoAnual(ClientDataSet &cds, db::Connection &connection, const QString &ano, qint64 empresa);

} // namespace zuzaz::relat

namespace zuzaz::relat {

// The month's payroll items per launch type and item, of the employees whose contract type is
// ticked (TIPOCONTRATO.IMPRIM 0), every sector, terminations apart: TIPO (launch type),
// NOMETIPO (its description), CODRDE, DESCRICAO, INCINSS, INCIRRF, INCFGTS, REM, DESCTO.
// Parameters :wmes, :wemp.
QString sqlResumoTipoLancamento();

// The month's payroll items per contract type, sector, item, launch type and batch: CODCON,
// NOMECON (the contract's description), CODSET, CODRDE, DESCRICAO, TIPORDE, LOTE, REMMUN,
// DESCTO. Parameters :wmes, :wemp.
QString sqlResumoTipoContrato();

// Opens `cds` on `connection` over one of the two with the month and the company, ordered
// "TIPO;CODRDE" and "CODCON;CODSET;CODRDE".
void abreResumoTipoLancamento(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa);
void abreResumoTipoContrato(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa);

// The month's complementary payment (launch type 9) per item with its description, the INSS,
// IRRF and FGTS flags and the launch type's description: CODRDE, DESCRICAO, INCINSS, INCIRRF,
// INCFGTS, RDETIPO, REM (sum of VALREM), DESCTO (sum of VALDES). Parameters :wmes, :wemp and,
// for one employee, :wmat.
QString sqlResumoComplementar(bool umFuncionario);
// Opens `cds` on `connection` over it, ordered by item; `matfun` limits it to one employee.
void abreResumoComplementar(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                            std::optional<qint64> matfun = std::nullopt);

} // namespace zuzaz::relat

namespace zuzaz::relat {

// The month's payroll rows of the company with the employee's name, ordered by name: for the
// provisions (MATFUN, NOME, BASFGTS, PROV_FER, PROV_DEC, MULTA_FGTS) and for the bases
// (MATFUN, NOME, BRUTO, BASINSS, BASEMP, INSS, IRRF, BASFGTS, BASDEC, BASFER, BASIRRF, SALMAT,
// SALFAM). Parameters :wmes, :wemp.
QString sqlProvisoes();
QString sqlBasesFuncionarios();
void abreProvisoes(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa);
void abreBasesFuncionarios(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa);

} // namespace zuzaz::relat
