#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// The notice period (aviso prévio, RESCISAO_AVISO) that precedes a termination: its exit
// date and days from the years of service (AVISO_DIAS), the termination made from a
// notice and the notice made from a termination.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

inline const QString TextoJaExisteRescisao = QStringLiteral("Já existe uma rescisão para este Funcionário");

// The notices of the company whose notice date lies in a period (:WINI, :WFIM, :WEMP),
// with the employee's name, admission, work card and job name.
extern const char *const SqlAvisos;

// One AVISO_DIAS row.
struct LinhaAvisoDias {
    int dias = 0;       // DIASPG_DESC
    int diasAntes = 0;  // DIAS_ANTES
};

struct AvisoCalculado {
    QDate saida;
    int dias = 0;
    int diasAntes = 0;
};

// Below 22 years the table's row for the years gives the days (a missing row: the exit
// on the notice date and no days); from 22 years on, 90 days and the last row's
// DIAS_ANTES.
AvisoCalculado AvisoPelosAnos(const QDate &dataAviso, int anos, const std::optional<LinhaAvisoDias> &linha,
                              int diasAntesUltimaLinha);

// The same read from AVISO_DIAS for the years of service at the notice date.
AvisoCalculado CalculaAvisoPrevio(db::Connection &conexao, const QDate &admissao, const QDate &dataAviso);

// "Gerar": refused when the employee already has a termination in the company.
QString VerificaGerarRescisao(db::Connection &conexao, int empresa, int matFun);

// What a termination made from a notice takes from it.
struct AvisoParaRescisao {
    int matFun = 0;
    QDate dataAviso, dataSaida;
    int diasAviso = 0;
    bool indenizado = false;  // TIPO_AVISO "0"/"1" or fulfilment (IND_CUMP) "4"
};
// Whether a notice's type (TIPO_AVISO) or fulfilment (IND_CUMP) says it is indemnified.
bool AvisoIndenizado(const QString &tipoAviso, const QString &indCump);
// Appends the header (left inserting): CODIGO, VIARES 1, EMPRESA, CODSET, RECFGTS 1,
// REMBAS = salary + fixed items, AVISO, SAIDA, DATA_PAG_VERBAS = exit + 1, DATA_GRRF =
// exit, DIASAVISO. The exit is the notice's DATA_SAIDA for a worked notice; for an
// indemnified one the notice date itself: the contract ends when the notice is given, and
// its days are paid and projected (CLT art. 487 §1º), never worked, so no salary is owed
// for them (the projected end is FimProjetadoAviso's).
void AcrescentaRescisaoDoAviso(ClientDataSet &rescisoes, int empresa, const AvisoParaRescisao &aviso,
                               const QString &setor, const Currency &salario, const Currency &fixos);

// "Gerar Aviso": appends a notice (left inserting) with the termination's dates and the
// days between them.
void AcrescentaAvisoDaRescisao(ClientDataSet &avisos, int empresa, int matFun, const QDate &aviso,
                               const QDate &saida);

} // namespace zuzaz
