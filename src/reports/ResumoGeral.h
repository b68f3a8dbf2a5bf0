#pragma once

// The general payment summary of a month ("RESUMO GERAL ZUZAZ  DE PAGAMENTO ") and the
// employer-charge table of the analytic sheets: contribution bases of the payroll and of the
// terminations (by how their FGTS is collected), the FGTS to collect, the social-security
// guide (GPS) and the charges computed from the company's rates. Exact in Currency; each
// percentage rounded once to four places, printed with two decimals.
#include "platform/currency/Currency.h"

#include <QHash>
#include <QString>
#include <optional>

namespace zuzaz {
namespace db {
class Connection;
}

// The company's rates (percent).
struct TaxasEmpresa {
    Currency incEmpresa;   // employer INSS (INCEMPRESA)
    Currency terceiros;    // other entities (TERCEIROS)
    Currency ratAjustado;  // adjusted RAT (ALQ_RATAJUST)
};
TaxasEmpresa TaxasDaEmpresa(db::Connection &conexao, int empresa);

// One line of the bases band.
struct LinhaBases {
    qint64 qtd = 0;
    Currency bfgts, birrf, decimo, smat, sfam, inss, inssDec;
    LinhaBases &operator+=(const LinhaBases &o);
};

// The summary's figures after the item lines.
struct ResumoGeralMes {
    LinhaBases folha;          // "ZUZAZ/FÉRIAS- SEFIP"
    LinhaBases rescisoesSefip; // "RESCISÕES - SEFIP" (RECFGTS 1)
    LinhaBases rescisoesGrrf;  // "RESCISÕES - GRRF" (RECFGTS 0)
    LinhaBases totais;         // "TOTAIS"
    bool temRescisaoSefip = false, temRescisaoGrrf = false;
    // FGTS band
    Currency bfgtsSef, bdecSef, bfgtsGrf, bdecGrf, recSef, recGrf;
    Currency fgtsFolha;        // "A RECOLHER" of SEFIP: the payroll FGTS at each category's rate
    // GPS band
    Currency gpsSeg, gpsEmp, gpsRat, gpsAjus, gpsFam, gpsMat, gpsRec;
};

// The month's bases, FGTS and GPS for the user's ticked sectors (payroll and terminations).
// nocivos: the RAT for harmful agents of the month (per-occurrence summary).
ResumoGeralMes CalculaResumoGeral(db::Connection &conexao, int empresa, int usuario, const QString &mesAno,
                                  const TaxasEmpresa &taxas, const Currency &nocivos);

// The GPS table of the analytic sheets with charges (one row, the TOTAIS of the form).
struct TotaisGps {
    Currency gr01, gr02, gr03, gr04, gr05, gr01p, gr02p, gr06, gr07, grTot;
    Currency fgtsRecolher;     // "FGTS A RECOLHER": 8 % of the payroll's FGTS base
};
// Over the month's payroll and terminations of the company (all sectors, or the sectors
// the user ticked) and its self-employed payments.
TotaisGps CalculaTotaisGps(db::Connection &conexao, int empresa, const QString &mesAno, const TaxasEmpresa &taxas,
                           const Currency &nocivos, std::optional<int> usuario = std::nullopt);

// The older general summary's figures below its item lines, for the user's ticked sectors.
struct ResumoGeralAntigo {
    LinhaBases folha;          // "ZUZAZ/FÉRIAS- SEFIP" (decimo: none)
    LinhaBases rescisoes;      // "RESCISÕES - SEFIP" (inss with the INSS on the 13th)
    LinhaBases totais;         // "TOTAIS"
    TotaisGps gps;
    Currency fgtsRescSefip;    // "NA SEFIP": terminations' FGTS base x the employee's rate (RECFGTS 1)
    Currency fgtsRescGrrf;     // "GRRF" (RECFGTS 0)
    Currency pis;              // "P I S": 1 % of the items that count for PIS, payroll and terminations
    Currency irrf;             // "IRRF ZUZAZ/RESCISÕES"
    Currency irrfIndividual, issIndividual;  // "IRRF C IND.", "ISS C IND"
    Currency provFerias, provDecimo, outrosImpostos;  // "PROVISÕES ==>"
    // "NR FUNC" of each item line, by ChaveLinhaResumo.
    QHash<QString, qint64> funcionarios;
};
QString ChaveLinhaResumo(const QString &tipo, qint64 tipoRde, const QString &codRde);
ResumoGeralAntigo CalculaResumoGeralAntigo(db::Connection &conexao, int empresa, int usuario, const QString &mesAno,
                                           const TaxasEmpresa &taxas, const Currency &nocivos);

} // namespace zuzaz
