#pragma once

#include "ArquivoEvento.h"

#include <QString>

namespace zuzaz {

// The exclusion event (S-3000): asks eSocial to exclude an event it accepted, named by
// its type and receipt number, with the worker and, for the payroll events and the
// termination, the period it declared.
struct EventoS3000 {
    QString verProc;
    QString cnpj;          // EMPRESA.CNPJ as stored
    QString tpEvento;      // the excluded event, "S-1200"
    QString nrRecEvt;      // its receipt
    QString cpfTrab;
    QString nisTrab;       // kept for the screens; the layout in force identifies by CPF alone
    QString indApuracao;   // S-1200: "1" monthly, "2" annual (13th salary); empty otherwise
    QString perApur;       // "2026-03", or the year alone for the 13th salary's S-1200
};

// The exclusion of one logged send (a send-log row: its ARQUIVO, RECIBO and MESANO) of a
// worker (CPF, PIS, eSocial category):
// - "nisTrab=" stays empty for an S-1210 or S-2190, and for the categories "901", "903"
//   and "904";
// - the payroll period is filled for an S-1200 (the period "13" + year annual:
//   "indApuracao=2" and the year; any other month "indApuracao=1" and YYYY-MM) and for an
//   S-1210 (YYYY-MM alone, the 13th salary's payment in December); not for other events.
// The period of an exclusion of type ev.tpEvento, from MMYYYY ("13" + year: the 13th salary).
void periodoDaExclusao(EventoS3000 &ev, const QString &mesAno);

EventoS3000 exclusaoDoEnvio(const QString &arquivo, const QString &recibo, const QString &mesAno,
                            const QString &cpf, const QString &pis, const QString &categoria);

// Writes "S3000.INI": "[evtExclusao]", "Sequencial=0", then "[ideEvento]" (tpAmb,
// procEmi, verProc), "[ideEmpregador]" (tpInsc, nrInsc), "[infoExclusao]" (tpEvento,
// nrRecEvt), "[ideTrabalhador]" (cpfTrab; for the worker events and S-1200 to S-1210) and
// "[ideFolhaPagto]" (indApuracao when given, perApur; when the period is), each group after
// a one-blank line. Group and key names are those of layout S-1.3.
void gravaS3000(ArquivoEvento &arq, const EventoS3000 &evento);

} // namespace zuzaz
