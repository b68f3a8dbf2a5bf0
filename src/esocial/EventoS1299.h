#pragma once

#include "ArquivoEvento.h"

#include <QString>

namespace zuzaz {

// One closing row (S_1299) as the closing, totalisation and reopening events read it.
struct FechamentoPeriodo {
    QString mesAno;    // MMYYYY, "13" + year for the 13th salary
    QString nomeRes, cpfRes, fone, email;  // the person responsible for the information
    // The six declarations "S"/"N" (ES1299_19 ... ES1299_24): remuneration, payments,
    // rural production bought, production sold, non-port casual workers, payroll relief.
    QString evtRemun = QStringLiteral("N"), evtPgtos = QStringLiteral("N"), evtAqProd = QStringLiteral("N"),
            evtComProd = QStringLiteral("N"), evtContratAvNP = QStringLiteral("N"),
            evtInfoComplPer = QStringLiteral("N");
};

// The period is annual (the 13th salary) when its month compares as text at or above "13".
bool periodoAnual(const QString &mesAno);

// "S1299.INI" ("[evtFechaEvPer]"): the annual period declares the year alone.
// (The totalisation S-1295 left the layout: its send is refused, see eventoNaoRecebido.)
void gravaS1299(ArquivoEvento &arq, const FechamentoPeriodo &f, const QString &cnpj);
// "S1298.INI" ("[evtReabreEvPer]"): the period as the closing writes it (the 13th salary
// the year alone, indApuracao 2); its blank lines are empty.
void gravaS1298(ArquivoEvento &arq, const QString &mesAno, const QString &cnpj);

} // namespace zuzaz
