#pragma once

#include <QString>
#include <optional>

namespace zuzaz {

class TDMRelat;

// What the report centre hands to the credit-in-account screen ('Credito Conta'): the
// month loaded, the batch and remittance of the current batch-summary row, and the
// bank the company pays salaries through (EMPRESA.BCOSALARIO, empty when none), which
// the credit screen proposes.
struct EntregaCredito {
    QString mesAno;
    int lote = 0;
    QString remessa;
    QString banco;
};

inline const QString TextoNenhumSelecionado = QStringLiteral("Nenhum funcionário selecionado...");

// The payroll list filtered for the hand-over: the filter removed, and with "Só  Lote"
// "Sim" (soLote) set to the current batch-summary row's batch and remittance (a row not
// yet sent has none: the rows with an empty or missing remittance). When no payroll row
// remains, or no month was loaded, says "Nenhum funcionário selecionado..." and gives
// nothing.
std::optional<EntregaCredito> PreparaEntregaCredito(TDMRelat &relat, bool soLote, const QString &bancoEmpresa);

// The filter of the hand-over on one batch and remittance.
QString FiltroEntregaCredito(qint64 lote, const QString &remessa);

} // namespace zuzaz
