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
void gravaS1299(ArquivoEvento &arq, const FechamentoPeriodo &f, const QString &verProc, const QString &cnpj);
// "S1295.INI" ("[evtTotConting]"): the period always as YYYY-MM.
void gravaS1295(ArquivoEvento &arq, const FechamentoPeriodo &f, const QString &verProc, const QString &cnpj);
// "S1298.INI" ("[evtReabreEvPer]"): always monthly apuration, YYYY-MM; its blank lines
// are empty.
void gravaS1298(ArquivoEvento &arq, const QString &mesAno, const QString &verProc, const QString &cnpj);

} // namespace zuzaz
