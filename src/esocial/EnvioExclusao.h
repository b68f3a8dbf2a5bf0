#pragma once

#include "EventoS3000.h"
#include "LoteS1200.h"

#include <QString>
#include <QStringList>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// What an exclusion (S-3000) names of the worker: FUNCIONARIOS.CPF, PIS and the eSocial
// category ES2200_152 of the company's employee. False when he is not found.
struct TrabalhadorExclusao {
    QString cpf, pis, categoria;
};
bool leTrabalhadorExclusao(db::Connection &conn, int empresa, int matFun, TrabalhadorExclusao &t);

// What a sender writes into its own table together with the send-log row, in the log
// row's transaction: both are written or neither.
using GravaJunto = std::function<void(db::Connection &)>;

// One send of a per-employee or per-period event and its log row: the period and worker go
// into the eSocial state (the last protocol and XML name emptied), the event is handed to
// the monitor through `envia` and, once answered, logged as `arquivoLog` with `referencia`
// (and `junto` written in the same transaction before it, `depois` after it). False when the
// monitor did not answer (nothing logged).
// Before the event is handed over, its "being sent" row (ES_ENVIANDO: the session's company,
// `arquivoLog`, `referencia`, the period and the worker) is committed; the log row's
// transaction removes it, and so does a send that handed nothing over. A row found before a
// send (a crash, a dropped server or a monitor that never answered left it) means eSocial may
// already hold the event: the clerk is asked to check the monitor and sends again only on
// "Sim" (otherwise false, ResultadoEnvio::EmCurso, nothing sent).
// `noConjunto` false: the log row is written by a statement (GravaControleNaTransacao), for a
// sender that does not look at it in the log dataset afterwards.
bool enviaERegistra(TDM_ESocial &esocial, const LoteS1200::Enviador &envia, const QString &evento,
                    const monitor::VarianteEnvio &variante, const std::function<bool(ArquivoEvento &)> &escreve,
                    const QString &mesAno, int matFun, const QString &arquivoLog, const QString &referencia,
                    monitor::ResultadoEnvio *resultado = nullptr, const GravaJunto &junto = {},
                    const GravaJunto &depois = {}, bool noConjunto = true);

// Appends the send-log row (TDM_ESocial::GravaControle) with `junto` before it and `depois`
// after it (the log row then current in Controle_CDS) in one transaction on the log's
// connection; a failure writes none of them and leaves no pending log row. `noConjunto`
// false (with `junto` or `depois`): the row is written by a statement in that transaction
// (TDM_ESocial::GravaControleNaTransacao), before `junto`, and Controle_CDS is left as it is.
// One event declared several links of a worker (one event per worker and period): the
// event's log row just written for `matFun` (the last of his rows of `arquivoLog` and the
// period) is written once more under `outro`, the same file, protocol, XML name and answer,
// with `pastaXml` when given; each link's history then shows the send and its consult finds
// the protocol. Held with the caller's writes when it holds them.
void copiaRegistroParaOutroVinculo(db::Connection &c, int matFun, const QString &mesAno, const QString &arquivoLog,
                                   int outro, const QString &pastaXml = QString());
void gravaControleJunto(TDM_ESocial &esocial, const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                        const QString &protocolo, const QString &evento, int matFun, const GravaJunto &junto,
                        const GravaJunto &depois = {}, bool noConjunto = true);

// The one road of every exclusion: the company's CNPJ and the version go into `ev`, the
// period and worker into the eSocial state, the event is handed to the monitor through
// `envia` and, once answered, logged as "S-3000" with `eventoReferencia` (the excluded
// event, or empty). False when the monitor did not answer (nothing logged).
bool enviaExclusao(TDM_ESocial &esocial, db::Connection &conn, const LoteS1200::Enviador &envia, int empresa,
                   const QString &verProc, EventoS3000 &ev, const QString &mesAno, int matFun,
                   const QString &eventoReferencia, monitor::ResultadoEnvio *resultado = nullptr);

// The exclusion (S-3000), from its own page, of a worker event eSocial accepted (the leave
// S-2230, the health monitoring S-2220, the work accident S-2210): the current row of the
// send log (TDM_ESocial::Controle_CDS) names the event (its ARQUIVO, one of `eventos`), its
// receipt and employee. Refused before anything is written, saying who and why, when the
// row is none of those events or has no receipt yet, or the action check refuses. Logged as
// "S-3000" with the excluded event in EVENTO and the month of the excluded send; the page's
// own row keeps its situation (what eSocial did is known only by the exclusion's consult).
struct ResultadoExclusaoTrabalhador {
    bool enviado = false;
    QString motivo;  // the refusal, as told to the clerk
};
ResultadoExclusaoTrabalhador excluiEventoTrabalhador(TDM_ESocial &esocial, db::Connection &conn,
                                          const LoteS1200::Enviador &envia, const std::function<bool()> &valida,
                                          int empresa, const QString &verProc, const QStringList &eventos);

// The consult of the current log row through `consulta` (the screen's, which writes what
// it is given with the log row); when it brings a receipt, `aceito` marks the page's own row
// in that same transaction. True when the receipt came.
bool consultaEMarca(const std::function<void(const GravaJunto &)> &consulta, const GravaJunto &aceito);

} // namespace zuzaz
