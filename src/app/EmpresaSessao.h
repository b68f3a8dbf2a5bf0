#pragma once

#include "platform/currency/Currency.h"

#include <QString>

namespace zuzaz {

class TDMDados;

// The company values of the session, taken from the current row of
// TDMDados.CDS_Empresa: CodEmpresa, NumTabSalarios, NumTabParametros, MesAno (the
// company's MESPROC), MesAnterior and SalarioMinimo. Nothing changes when the dataset
// has no row.
void AplicaEmpresaNaSessao(TDMDados &dados);

// SALMIN of the statutory parameter table with that number (TDMDados.CDS_Parametros,
// indexed by NUMERO). When no table has the number, the lowest-numbered table gives
// it, as the dataset stays on its first row; zero when there is no table at all.
Currency SalarioMinimoDaTabela(TDMDados &dados, int numero);

// Status bar texts of the company and month.
QString TextoEmpresaAtiva(qlonglong codigo, const QString &razaoSocial);  // "   Empresa Ativa.: 001-..."
QString TextoMesInicio(const QString &mesAno);                             // " Mês..: 12/2026"
QString TextoMesProcessamento(const QString &mesAno);                      // "   Mês Processamento..: 12/2026"

} // namespace zuzaz
