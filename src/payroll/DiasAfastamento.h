#pragma once

#include <QDate>

// The day counts of a leave occurrence in a period (the processing month): the days
// the employer pays and the paid days of leave, and from them the days with INSS and
// with FGTS. The monthly calculation, the employee's occurrences and the month opening
// store these counts in OCORRENCIAS and the calculation pays from them.
namespace zuzaz {

class ClientDataSet;
class TDMDados;

struct DiasDoAfastamento {
    int pago = 0;         // DIAS_PG: days of the period the employer pays
    int inss = 0;         // DIAS_INSS: days with INSS
    int fgts = 0;         // DIAS_FGTS: days with FGTS
    int pagoAfast = 0;    // DIAS_PGAFT: paid days of leave (maternity)
    friend bool operator==(const DiasDoAfastamento &, const DiasDoAfastamento &) = default;
};

// The counts of one occurrence in the period inicio..fim (the first and the last day of
// one month). d is the day of the month of datIni; a null datFim is a leave not ended.
//  - 112, 114: paid d - 1; when datFim is filled and not after inicio, d - 1 plus the
//    days from datFim to inicio; INSS and FGTS as paid;
//  - 113 (work accident), 116 (illness): begun before inicio, paid the days after the
//    last day of leave up to fim (0 while the leave runs to fim or is not ended); begun
//    in the period, d plus the days after the last day of leave up to fim when it ends
//    before fim, otherwise (not ended, or running to fim or beyond) d - 1; begun after
//    fim, 0. INSS as paid; FGTS as paid for 116 and every day of the month for 113;
//  - 115 (maternity): begun before inicio, paid the days after the last day of leave up
//    to fim and on leave the days of the period up to it (a leave not ended, or running
//    to fim or beyond, is the whole month on leave); begun in the period, paid d and on
//    leave the rest of the month; begun after fim, nothing. INSS and FGTS on both;
//  - any other code: all zero.
// No count goes below 0 or above the days of the month: a leave that ended before the
// period leaves the whole month paid.
DiasDoAfastamento diasDoAfastamento(int codigo, const QDate &datIni, const QDate &datFim, const QDate &inicio,
                                    const QDate &fim);

// Writes DIAS_PG, DIAS_INSS, DIAS_FGTS and DIAS_PGAFT of the occurrence row current in
// the dataset (CODIGO, DATINI, DATFIM), which the caller has in edit or insert and posts.
// Always returns false.
bool DiasAfastamento(ClientDataSet &ocorrencia, const QDate &inicio, const QDate &fim);
// The same on the shared occurrences dataset DMDados.CDS_Ocorrencias.
bool DiasAfastamento(TDMDados &dados, const QDate &inicio, const QDate &fim);

} // namespace zuzaz
