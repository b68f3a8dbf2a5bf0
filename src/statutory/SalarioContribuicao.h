#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// A worker's contribution salaries and the company's monthly collection guides
// (GUIASGPSFGTS: the GPS social-security guide and the FGTS guide of a month).

// One contribution month of the worker's statement.
struct MesContribuicao {
    QString mesAno;        // FOLGERAL.MESANO, "MMYYYY" ("13" + year: the 13th salary)
    Currency salario;      // BASINSS
    Currency contribuicao; // INSS
    QDate pagamento;       // DATA_REC of the company's guide of the month; invalid when none

    // "YYYYMM": the statement's order and its "MÊS/ANO" column.
    QString anoMes() const { return mesAno.mid(2, 4) + mesAno.left(2); }
};

// The worker's contribution months in the company, from the released payroll, by
// year and then month; the first 13th-salary instalment ("14" + year) is left out.
// The payment date is that of the company's own guide of the month.
std::vector<MesContribuicao> MesesContribuicao(db::Connection &con, int empresa, int matfun);

// The guide row of a company and month.
struct GuiaGPSFGTS {
    int codigo = 0;  // 0: not stored yet
    QString mesAno;
    int empresa = 0;
    Currency baseInssEmpresa, baseInssFuncionario, baseFgts8, baseFgts2, prolabore, salFam, salMat;
    Currency inssSegurados, inssEmpresa, outrasEntidades, fgts8, fgts2;
    Currency aliquotaFap, aliquotaRat, aliquotaEmpresa, aliquotaOutras;
    Currency totalGps, totalFgts;
    QDate dataRecolhimento, dataVencimento;
};

// The company's rates a new guide starts from (EMPRESA.INCEMPRESA, ALQRAT, ALQFAP, TERCEIROS).
struct AliquotasGuia {
    Currency incidenciaEmpresa, rat, fap, terceiros;
};

// One of the four total rows of a month: the payroll or the terminations, of the
// categories other than "07" ("FG8") or of category "07" ("FG2").
struct TotaisGuia {
    bool fgts2 = false;     // category "07"
    Currency baseFuncionario;  // BASINSS
    Currency baseEmpresa;      // BASEMP (the employer's base: maternity pay out)
    Currency baseFgts;         // BASFGTS
    Currency salFam, salMat;
    Currency inss;             // INSS (a termination: INSS + INSSDEC)
};

// The employer rate: INCEMPRESA + RAT x FAP when the RAT is above zero, otherwise
// INCEMPRESA + FAP.
Currency AliquotaEmpresaGuia(const AliquotasGuia &a);

// A new guide of the company and month from the rates and the month's totals: the
// bases and withheld amounts summed, FGTS at 8 % and 2 %, the employer's contribution on
// the employer's base (BASEMP: maternity pay out) and the other entities' on the INSS base
// (BasesDasSomas), and the totals (the GPS less the family allowance and the maternity pay).
GuiaGPSFGTS CalculaGuia(int empresa, const QString &mesAno, const AliquotasGuia &aliquotas,
                        const std::vector<TotaisGuia> &totais);

// The month's totals of the company: its payroll rows and its terminations, each
// split by category "07" or other (the worker's FUNCIONARIOS.CODCAT).
std::vector<TotaisGuia> TotaisMesGuia(db::Connection &con, int empresa, const QString &mesAno);
AliquotasGuia AliquotasGuiaEmpresa(db::Connection &con, int empresa);

// The stored guide of the company and month, if any.
std::optional<GuiaGPSFGTS> GuiaDoMes(db::Connection &con, int empresa, const QString &mesAno);
// The guide of the month as "Incluir" opens it: the stored one, or a new one worked
// out from the month's totals (not stored until GravaGuia). *nova says which.
GuiaGPSFGTS AbreGuiaDoMes(db::Connection &con, int empresa, const QString &mesAno, bool *nova = nullptr);

// The due date of a month's guide: the 20th of the next month (January 20th of the
// next year for December); the 13th salary's ("13" + year) December 20th of its year.
// Invalid for a competence that is not "MMYYYY".
QDate VencimentoGuia(const QString &mesAno);

// Stores the guide in one transaction: a new guide (codigo 0) is added and gets its
// key, a stored one is rewritten. A new guide of a month that already has one (another
// workstation stored it meanwhile), or a stored one that is no longer there, is refused
// with a message and nothing is written; returns false then.
bool GravaGuia(db::Connection &con, GuiaGPSFGTS &guia);

inline const QString TextoGuiaJaIncluida = QStringLiteral("A guia de %1/%2 já foi incluída por outro usuário. "
                                                          "Abra o mês novamente para alterá-la.");
inline const QString TextoGuiaExcluida = QStringLiteral("A guia de %1/%2 não existe mais: foi excluída por outro "
                                                        "usuário. Nada foi gravado.");

} // namespace zuzaz
