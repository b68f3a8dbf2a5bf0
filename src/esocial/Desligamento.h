#pragma once

#include "EventoS2299.h"
#include "LoteS1200.h"

#include <QString>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// The notice (RESCISAO_AVISO, the employee's first row) of an employee; false when he has none.
bool leAvisoS2250(db::Connection &conn, int empresa, int matFun, AvisoS2250 &aviso);
// The termination (RESCISOES copy) with its employee, reason, pay items, health plan and
// dependants in the plan; false when it is missing.
bool leDesligamentoS2299(db::Connection &conn, int empresa, int matFun, int viaRes, DesligamentoS2299 &deslig);

// The termination workflow situation (RESCISOES.SIT_ES) after a consult that found a
// receipt, by the event of the history row: S-2250 "1", S-1200 "2", S-2299 "3", S-1210
// "9"; any other event leaves it as it was.
QString situacaoRescisaoAposConsulta(const QString &arquivo, const QString &situacaoAtual);

// A situation a clerk may type in the hand edit of a termination: "0", "1", "2", "3", "9"
// or empty (blanks around it ignored).
bool situacaoRescisaoValida(const QString &situacao);

struct ResultadoDesligamento {
    bool enviado = false;
    QString motivo;     // the refusal, who and why
    QString situacao;   // RESCISOES.SIT_ES written; empty: unchanged
};

// The notice (S-2250), termination (S-2299) and the termination's exclusion (S-3000)
// sends of the termination page, each logged with the termination's month and employee.
// After the notice and the termination the protocol is consulted at once; a receipt moves
// the termination to "1" (notice accepted) or "3" (termination accepted, its receipt kept
// in NRREC_ES). What eSocial accepted is not sent again: the notice only at "0", the
// termination not once it is at "3" or "9".
class EnvioDesligamento {
public:
    EnvioDesligamento(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;
    std::function<void()> consulta;  // consults the log row just written

    // The notice (S-2250): refused, eSocial no longer receives it (its date goes in the
    // termination).
    ResultadoDesligamento aviso(int matFun, int viaRes);
    // The termination (S-2299): refused, naming the employee and the field, nothing written,
    // when the company's CNPJ or the employee's CPF is missing or has wrong check digits.
    ResultadoDesligamento desligamento(int matFun, int viaRes);
    // The exclusion of the event of the current send-log row (TDM_ESocial::Controle_CDS).
    ResultadoDesligamento exclusao(int matFun, int viaRes);
    // "Consulta": the current log row; a receipt moves the termination by its event.
    ResultadoDesligamento consultaLinha(int matFun, int viaRes);

private:
    bool termino(int matFun, int viaRes, QString &mesAno, QString &situacao);
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
