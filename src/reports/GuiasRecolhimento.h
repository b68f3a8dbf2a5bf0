#pragma once

// The federal collection guides of a company's month: the sums the DARFs take (IRRF of
// the payroll and of the terminations, PIS-liable items, IRRF of self-employed
// providers), the DARF prepared for one kind, and the collection rows of GUIAS_REC
// (one per company and month, "13" the 13th salary) with their dates and amounts.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// The month's sums of a company for the DARFs.
struct SomasDarf {
    Currency inss;         // payroll INSS, termination INSS and 13th INSS
    Currency irrf;         // payroll and termination IRRF
    Currency basePis;      // VALOR of the PIS-liable items of the payroll and of the terminations
    Currency decimo;       // 13th salary paid on terminations
    Currency irTerceiros;  // IRRF withheld from self-employed providers
};
SomasDarf SomaDarf(db::Connection &con, qint64 empresa, const QString &mesAno);

// The kinds of the tab's "Tipo de DARF", in its order.
enum class TipoDarf { IrrfFolha, IrrfDecimo, Pis, IrrfPrestadores };
const QStringList &TiposDarf();
// The system parameter holding the kind's due day ("VENC_IRRF", "VENC_PIS", "VENC_IRTERC").
QString ChaveVencimentoDarf(TipoDarf tipo);

// The DARF row prepared for one kind.
struct DarfPreparado {
    QDate periodo;     // last day of the month
    QString cnpj;
    QString codRec;    // "0561", "8301", "0588"
    QDate vencto;      // null when the due day is not set
    Currency valor;
    Currency total;
    QString nome;      // RSOCIAL + " - " + FONE
    QString linha1;
    QString aviso;     // the message when the due day is not set
};
// empresa: the company's CNPJ, RSOCIAL, FONE and PERC_PIS; diaVencimento: the text of the
// kind's due-day parameter (a null text: no such parameter); mesRelatorio "MMYYYY".
// The due date is that day of the month after the centre's month (January of the next
// year after December and the 13th salary), as the collection rows have it.
DarfPreparado PreparaDarf(TipoDarf tipo, const SomasDarf &somas, const QVariantMap &empresa,
                          const QString &diaVencimento, const QString &mesRelatorio);

// Period of assessment and due dates of a collection row of month mesAno ("MMYYYY"):
// the last day of the month; IRRF on the 20th and PIS on the 25th of the next month.
// The 13th salary ("13") takes December's dates, the first instalment ("14") November's.
struct DatasGuia {
    QDate apuracao, irrfVenc, pisVenc;
};
DatasGuia DatasDaGuia(const QString &mesAno);

// The collection rows: select of a company's month (:wemp, :wmes), written to GUIAS_REC.
void ConfiguraGuias(ClientDataSet &guias, db::Connection *con);

// 'Gerar': the rows of months 01 to 13 of the year of mesRelatorio that the company does
// not have yet, each with its own dates and the codes "0561" and "8301", in one
// transaction. Refuses (returns the reason, nothing written) when the month already has
// a row. Returns an empty text when written.
QString GeraGuiasAno(db::Connection &con, qint64 empresa, const QString &mesRelatorio);

// 'Calcular': the PIS base (earnings minus deductions of the PIS-liable payroll items of
// mesRelatorio) and the payroll IRRF of mesFolha; no value when the month has none.
struct ValoresGuia {
    std::optional<Currency> basePis;
    std::optional<Currency> irrf;
};
ValoresGuia CalculaValoresGuia(db::Connection &con, qint64 empresa, const QString &mesRelatorio,
                               const QString &mesFolha);
// Sets them on the collection row being edited: PIS_BASE and, above zero, PIS_VALOR at the
// company's rate; IRRF_VALOR; the totals of IRRF and PIS (principal + interest + fine).
// A value that is absent leaves the row's amount as it was.
void AplicaValoresGuia(ClientDataSet &guia, const ValoresGuia &valores, const Currency &percPis);
// The totals of the row being edited: IRRF_TOTAL and PIS_TOTAL = principal + interest + fine.
void AtualizaTotaisGuia(ClientDataSet &guia);

} // namespace zuzaz
