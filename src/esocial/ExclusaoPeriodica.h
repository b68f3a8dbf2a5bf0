#pragma once

#include "LoteS1200.h"

#include <QString>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

struct ResultadoExclusao {
    bool enviado = false;   // the exclusion was handed over and logged
    bool recusado = false;  // nothing was sent; `motivo` says who and why when it was told
    QString motivo;
    QString situacaoFolha;  // the FOLGERAL.SIT_ES written ("0" or "1"); empty: unchanged
};

// The exclusion (S-3000) of a remuneration or payment event from the payroll page: the
// event of the send-log row selected in the employee's history (TDM_ESocial::Controle_CDS)
// is excluded by its receipt number, the send is logged as "S-3000" with the excluded
// event as its reference, its protocol consulted at once, and when the consult brings a
// receipt the employee's payroll row of the period goes back to "0" (S-1200 excluded) or
// "1" (S-1210 excluded); a servant's remuneration in his own regime (S-1202) as an S-1200.
class ExclusaoPeriodica {
public:
    ExclusaoPeriodica(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    QString verProc;
    // The send of one event (the screen's road).
    LoteS1200::Enviador envia;
    // The action and version check of the screen (ValidaEnvio); none: accepted.
    std::function<bool()> valida;
    // The protocol consult of the row just logged (the screen's ConsultaProtocolo, which
    // leaves the receipt it found in the eSocial state's wRecibo).
    std::function<void()> consulta;

    ResultadoExclusao exclui(const LinhaFolhaES &linha, const QString &mesAno);

private:
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
