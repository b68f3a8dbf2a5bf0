#pragma once

// A complete risk period of an employee for the work-environment conditions event
// (S-2240): from 02/03/2026, in the company's own workshop, exposed to noise measured at
// 87,5 dB(A) with two hearing protectors (one requirement unticked) and, assessed
// qualitatively, to silica dust with an effective collective protection; the engineer
// answering for the records by CREA.
#include "platform/db/FbConnection.h"

#include <QVariant>

namespace zuzaz::test {

inline int periodoRiscoCompleto(db::Connection &c, int matfun)
{
    const int p = c.execute(QStringLiteral("INSERT INTO ES_2240 (MATFUN, EMPRESA, DATA_INI, OBSERVACAO, CPF_RESP, IDE_OC, "
                                           "NR_OC, UF_OC) VALUES (?, 1, '2026-03-02', 'Medições do PGR de 02/2026', "
                                           "'52998224725', '4', '5061234567', 'SP') RETURNING CODIGO"),
                            {matfun})
                      .rows[0][0]
                      .toInt();
    c.execute(QStringLiteral("INSERT INTO ES_2240AMBIENTE (ID_2240, MATFUN, COD_AMB, DESC_ATV, LOCAL_AMB, TP_INSC, NR_INSC) "
                             "VALUES (?, ?, 'OFICINA MECÂNICA', 'Operar prensa hidráulica e esmerilhadeira', '1', '1', "
                             "'12345678000195')"),
              {p, matfun});
    const int ruido = c.execute(QStringLiteral("INSERT INTO ES_2240AGENTE (ID_2240, MATFUN, COD_AGNOC, TP_AVAL, INT_CONC, "
                                               "UN_MED, TEC_MEDICAO, UTILIZ_EPC, UTILIZ_EPI, EFIC_EPI, MED_PROTECAO, "
                                               "COND_FUNCTO, USO_ININT, PRZ_VALID, PERIODIC_TROCA) VALUES (?, ?, "
                                               "'02.01.001', '1', 87.5, '4', 'NHO 01 - dosimetria', '1', '2', 'S', 'S', "
                                               "'S', 'S', 'S', 'S') RETURNING CODIGO"),
                                {p, matfun})
                          .rows[0][0]
                          .toInt();
    for (const char *ca : {"CA 12345", "CA 40718"})
        c.execute(QStringLiteral("INSERT INTO ES_2240EPI (ID_AGENTE, MATFUN, DOC_AVAL) VALUES (?, ?, ?)"),
                  {ruido, matfun, QString::fromLatin1(ca)});
    c.execute(QStringLiteral("INSERT INTO ES_2240AGENTE (ID_2240, MATFUN, COD_AGNOC, DSC_AGNOC, TP_AVAL, UTILIZ_EPC, "
                             "EFIC_EPC, UTILIZ_EPI) VALUES (?, ?, '01.18.001', 'Poeira de sílica na rebarbação', '2', '2', "
                             "'S', '0')"),
              {p, matfun});
    return p;
}

} // namespace zuzaz::test
