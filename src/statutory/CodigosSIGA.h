#pragma once

#include <QDate>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// The mapping of the company's jobs to the audit court's job codes (tab
// "Cargos_Sistema" of the SIGA screen).

// A job already reported to SIGA is not edited: the refusal, or empty.
QString CargoInformadoSIGA(const QDate &dataSiga);

// The SIGA code a job gets on save when it has none: Z(5) of its SIGA type followed by
// the job code.
QString CodigoSigaPadrao(int tipoSiga, const QString &codigoCargo);

// "Atz CodSiga": every SIGA job (SIGA_CARGOS) sets the type and code of the company's
// job of the salary table whose code is characters 6 to 15 of its SIGA code; then every
// employee of the company takes his job's SIGA type. One transaction; returns the jobs
// changed.
int AtualizaCodigosSIGA(db::Connection &con, int empresa, int tabela);

// The employee's classification saved from the monthly sheet: SIGA job type, function
// and class; his SIGA body becomes his sector's.
struct ClassificacaoSIGA {
    int tipoCargo = 0;
    int tipoSiga = 0;
    QString classe;
};
void SalvaClassificacaoSIGA(db::Connection &con, int empresa, int matfun, const ClassificacaoSIGA &c);

} // namespace zuzaz
