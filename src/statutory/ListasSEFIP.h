#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The lists the SEFIP screen prints, read from the competence's SEFIP rows.

// One line of the conference by unit: a SEFIP row of the competence joined with the
// worker's registry (a provider's row, which has no registry, keeps its own name and
// NIT), its unit (the secretariat, first three characters of the sector) and the
// unit's name.
struct LinhaConferenciaSEFIP {
    QString unidade;      // "" for a row without sector
    QString nomeUnidade;  // SECRETARIAS.NOMESEC, "" when none
    int codigo = 0;       // 0 for a provider
    QString pis, nome, categoria;
    Currency perFgts;     // FUNCIONARIOS.PERFGTS
    Currency basFgts;     // BASFGTS_FOL + BASFGTS_RES
    Currency fgts;        // basFgts x perFgts / 100, in cents
    Currency basInss;     // BASINSS_FOL + BASINSS_RES
    Currency salFam, salMat;
    Currency inss;        // INSS_FOL + INSS_RES
    QString movimento;    // CODMOV
    QString recolhe;      // REC_FGTS
    Currency decimo;      // DECIMO_FOL + DECIMO_RES
    Currency inssDec;     // INSSDEC_FOL + INSSDEC_RES
};

// The competence's SEFIP rows of the company, every one of them (collected or not),
// ordered by unit, movement code and name.
std::vector<LinhaConferenciaSEFIP> ConferenciaSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// The FGTS to collect on a base at a rate (percent), rounded to the cent.
Currency FgtsRecolherSEFIP(const Currency &base, const Currency &percentual);

// The movement code as the conference prints it: "ZZ" (category "07") blank.
QString MovimentoImpressoSEFIP(const QString &codmov);

} // namespace zuzaz
