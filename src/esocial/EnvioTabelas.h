#pragma once

#include "EventoS1030.h"
#include "EventoS1050.h"
#include "EventoS1060.h"
#include "LoteS1200.h"

#include <QList>
#include <QString>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

struct ResultadoTabela {
    int enviados = 0;          // rows whose event was answered and recorded
    bool recusado = false;     // nothing was sent: a row lacks data, nothing is pending, or the check refused
    bool interrompido = false; // the sends stopped at a row (`motivo` says which and why)
    QString motivo;            // as told to the clerk
};

// The sends of the table events of jobs (S-1030, S-1035, S-1040), schedules (S-1050) and
// work environments (S-1060). Every row is checked first: a row that lacks what the
// event requires refuses the whole send, naming the row and what to fill in, and nothing
// is written. Each row then goes in an event file of its own (the monitor reads one
// table entry from a file) and, once the monitor answered, its send-log row (ES_CONTROLE)
// and the row's eSocial situation are written in one transaction: with a protocol the
// row records the log row (ID_ESCONTROLE) and leaves "to send" (SIT_ES "2" sent, "1" not
// to send after an exclusion); without one only the log row is written, the row stays
// as it was and the sends stop there.
class EnvioTabelas {
public:
    EnvioTabelas(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    int tabela = 0;  // the salary table of the jobs
    // The send of one event (the screen's road); tests pass enviadorDaPasta.
    LoteS1200::Enviador envia;
    // The action and version check of the screen (ValidaEnvio), asked first; none: accepted.
    std::function<bool()> valida;

    // S-1030 ("S1030") or S-1035 ("S1035") of the job given: the job records the log row,
    // its situation stays (it is the function event's).
    ResultadoTabela enviaCargo(const QString &evento, const CargoES &cargo);
    // S-1040 of each job given, in order.
    ResultadoTabela enviaFuncoes(const QList<CargoES> &cargos);
    // S-1050 of each schedule given, in order.
    ResultadoTabela enviaHorarios(const QList<HorarioES> &horarios);
    // S-1060 of the environment given.
    ResultadoTabela enviaAmbiente(const AmbienteES &ambiente);

    // How these events take the send's steps: the table senders' variants, except that
    // S-1050 and S-1060 wait for the answer and log the send like the job events (the
    // protocol of an earlier send is emptied first).
    static monitor::VarianteEnvio variante(const QString &evento);

private:
    struct Linha {
        QString quem;                                  // "Cargo 001 - X", as the clerk reads it
        std::function<bool(ArquivoEvento &)> escreve;  // the event's blocks
        std::function<void(int controle)> marca;       // the row's situation, with a protocol
    };
    ResultadoTabela enviaLinhas(const QString &evento, const QString &arquivoLog, const QString &nomeLinhas,
                                const QList<Linha> &linhas);

    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
