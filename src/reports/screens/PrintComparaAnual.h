#pragma once

// The month comparisons over the report centre's annual sheet (one row per employee:
// CODSEC, CODSET, SETOR, MATFUN, NOME, ADMISSAO, JAN ... DEZ, DIF):
// - TFR_PrintCompara (landscape): by secretariat and sector, the twelve months, "TOTAIS
//   SETOR" and "TOTAIS SECRETARIA"; the caller sets the title (RLLabel22) and the contract
//   line (RLLabel4);
// - TFR_PrintComp "RELATÓRIO COMPARATIVO ": two chosen months (positions 0 to 11) side by
//   side with the sheet's DIF, captions and header line named after the months, and the
//   totals of the three columns printed.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintCompAnual : public QObject {
public:
    // comparativo: TFR_PrintComp over months mes1 and mes2 (0 January .. 11 December);
    // otherwise TFR_PrintCompara.
    TFR_PrintCompAnual(TDMDados &dados, ClientDataSet *planilha, bool comparativo, int mes1 = 0, int mes2 = 1,
                       QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel22 = nullptr;  // TFR_PrintCompara: "PLANILHA ZUZAZ DO ANO - " + year
    report::Label *RLLabel4 = nullptr;   // TFR_PrintCompara: "TIPO DE CONTRATO >> " ...

    // "JAN" ... "DEZ" of a position 0 to 11.
    static QString colunaDoMes(int posicao);
};

} // namespace zuzaz
