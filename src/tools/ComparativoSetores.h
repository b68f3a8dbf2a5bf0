#pragma once

#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

// What the sector comparison sums, as the radio "Calcular com Base" offers it.
enum class BaseComparativo { SalarioBase = 0, ValorBruto = 1, ValorLiquido = 2 };

// The month columns of the comparison, January first ("JAN" .. "DEZ").
const QStringList &ColunasMesesComparativo();

// The payroll history summed per sector and month of one company and year: TOTMES,
// CODSET, MESANO, NOMESETOR, CODSEC, NOMESEC, CODIGO (the department), NOMEDEP.
// Parameters :wemp (company) and :wmes ("%" + the year). The summed column follows
// the base: SALMES, BRUTO or LIQUIDO of FOLGERAL.
QString ConsultaComparativoSetores(BaseComparativo base);

// A sector or department code with a dot every three digits ("001001001" -> "001.001.001").
QString CodigoComPontos(const QString &codigo);

// Defines the in-memory comparison list CDS_Setores: CODIGO, SETOR, JAN .. DEZ, TOT,
// CODSEC, NOMSEC, CODDEP, NOMDEP (money columns "#,##0.00", codes shown with dots).
void DefineComparativoSetores(ClientDataSet &setores);

// Fills the list from the opened per-sector-and-month query: one row per sector,
// each month's total in its column (MESANO "MMYYYY"; months outside 1..12, the
// 13th salary, go to no column) and TOT the sum of the twelve months.
void CalculaComparativoSetores(ClientDataSet &calcSet, ClientDataSet &setores);

} // namespace zuzaz
