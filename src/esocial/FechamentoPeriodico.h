#pragma once

#include "EventoS1299.h"
#include "LoteS1200.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

class ClientDataSet;
class TDM_ESocial;

namespace db {
class Connection;
}

// An employee of the period whose remuneration (S-1200, or S-1202 for a servant in a regime
// of his own) or payment (S-1210) eSocial has not accepted, by his payroll row's situation
// ("1": remuneration accepted, "9": payment confirmed).
struct PendenciaFechamento {
    int matFun = 0;
    QString nome;
    bool faltaS1200 = true;   // his remuneration event, whichever it is
    bool faltaS1210 = true;
    QString evento = QStringLiteral("S-1200");  // the remuneration event he owes
};

// The employees of the company's payroll of the period that keep it from closing, in
// employee order: those who owe a remuneration (deveRemuneracao, the batch's rule) and whose
// remuneration or payment is not accepted.
QList<PendenciaFechamento> pendenciasFechamento(db::Connection &conn, int empresa, const QString &mesAno);
// The refusal told to the clerk: the period and one line per employee with what is missing.
QString mensagemPendencias(const QString &mesAno, const QList<PendenciaFechamento> &pendencias);

// The periodic events of the company's period that eSocial accepted, as the send log
// (ES_CONTROLE) holds them: a send with its receipt, of an employee of the company, not
// undone by a later accepted exclusion (S-3000) of the same event. Per event ("S-1200"),
// how many events (receipts); the links of one worker declared in one event count once.
// The 13th salary's payment (an S-1210, which has no annual period: leiaute S-1.3,
// S-1210 ideEvento/perApur "AAAA-MM") belongs to December.
struct EventosDoPeriodo {
    QString mesAno;
    QMap<QString, int> aceitos;  // "S-1200" -> 20

    // Leiaute S-1.3, S-1299 infoFech, each answer's validation: "S" exactly when the
    // period holds an event of its kind.
    static const QStringList &eventosRemuneracao();  // evtRemun: S-1200, S-1202, S-1207, S-2299, S-2399
    bool tem(const QStringList &eventos) const;
    // "S-1200: 20; S-1210: 21" (or "nenhum"), the events in the order of the layout.
    QString descricao() const;
};
EventosDoPeriodo eventosDoPeriodo(db::Connection &conn, int empresa, const QString &mesAno);

// The closing's answers as the period holds them: remuneration (evtRemun), payments
// (evtPgtos), production sold (evtComProd, S-1260), casual workers through a union
// (evtContratAvNP, S-1270) and payroll relief (evtInfoComplPer, S-1280). The rural
// production bought (evtAqProd) left the layout and stays "N".
void respostasDoPeriodo(FechamentoPeriodo &f, const EventosDoPeriodo &eventos);
// Why the closing's answers contradict its period (empty when they do not), said with the
// events the period holds and what to answer: eSocial refuses such a closing (leiaute
// S-1.3, S-1299 infoFech). Remuneration and payments must be "S" exactly when the period
// holds their events, this system's own sends. The other three go by events this system
// does not send (S-1260, S-1270, S-1280, sent by other roads): a "N" is refused only when
// the log holds one, a "S" is the clerk's word.
QString contradicoesFechamento(const FechamentoPeriodo &f, const EventosDoPeriodo &eventos);
// The answers written into the current row of the closing dataset (S1299_CDS).
void respostasNaLinha(ClientDataSet &s1299, const FechamentoPeriodo &f);

// A new closing row of a period the company already has ("Mês e ano já lançado").
bool periodoJaLancado(db::Connection &conn, int empresa, const QString &mesAno);
// The rows the delete refuses ("Evento já lançado no esocial"): a closed period, or one
// whose closing eSocial accepted ("1", "9").
bool fechamentoProtegido(const QString &situacao);

// The closing row's values from the current row of the closing dataset (S1299_CDS).
FechamentoPeriodo fechamentoDaLinha(ClientDataSet &s1299);

// The closing row's situation after a consult of one of its sends that brought a receipt:
// an accepted closing closes the period ("9"), an accepted reopening opens it ("0"); a
// totalisation (S-1295) leaves it as it was.
QString situacaoAposConsulta(const QString &arquivo, const QString &situacaoAtual);

struct ResultadoFechamento {
    bool enviado = false;
    QString motivo;   // the refusal, as told
};

// The closing (S-1299) and reopening (S-1298) sends of one period; the totalisation
// (S-1295), which eSocial no longer receives, is refused saying so.
// None consults by itself nor changes the row's situation. A closing is refused while
// the period has employees without accepted remuneration or payment (listing them), when
// the period is already closed and when its answers contradict the period's events
// (contradicoesFechamento), before anything is written; a reopening when it is open.
class EnvioFechamento {
public:
    EnvioFechamento(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;

    // `evento` "S1299", "S1295" or "S1298"; `situacao` the row's SIT_ES.
    ResultadoFechamento envia1(const QString &evento, const FechamentoPeriodo &f, const QString &situacao);

private:
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
