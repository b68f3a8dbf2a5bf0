#pragma once

#include "ArquivoEvento.h"
#include "TrocaMonitor.h"

#include <QString>
#include <functional>

namespace zuzaz::monitor {

// How one sender of the eSocial screen takes the steps of a send.
struct VarianteEnvio {
    enum class Apagar {
        SeExistir,     // deletes the old answer when it exists; a failure is ignored
        ApagaArquivo,  // ApagaArquivo: a failure stops the send after its message
    };
    enum class Aguardar {
        Nenhuma,   // returns as soon as the event file and the command are written
        Simples,   // waits for the answer with no count limit
        Limitada,  // the count of unsuccessful checks may not pass `limite`
    };
    Apagar apagar = Apagar::ApagaArquivo;
    Aguardar aguardar = Aguardar::Simples;
    qint64 limite = 0;
    QString mensagemLimite;  // shown when the limit passed
    int pausa = 0;           // idle steps before reading
    // The answer read after "SAI.TXT" appeared: a file of the event ("SAI1000.txt"),
    // read when the monitor wrote it, otherwise "SAI.TXT" itself; empty: "SAI.TXT".
    QString arquivoResposta;
    bool validaAntesDeApagar = false;  // check the action and version first
    // The sender logs the send (ES_CONTROLE): it clears the last protocol before sending.
    bool registraEnvio = true;
    // After reading the answer the "Retorno" page comes to the front.
    bool mostraRetorno = false;
    // The event has no file layout and no command: the send deletes the old
    // answer and runs the checks, then writes nothing and waits for nothing.
    bool semEvento = false;
};

// The variants of the table-event senders ("S1000" ... "S1070"); the others take the
// default (ApagaArquivo, plain wait, no pause) with the pause of pausaDoEvento.
VarianteEnvio varianteTabela(const QString &evento);
// The pause of a sender that is not a table event: 2,500 steps for S-1299, S-1298,
// S-1295, S-2230, S-2250, S-2299 and S-3000; 5,000 for S-1200 and the S-1210 of a
// termination; 15,000 for the S-1210 of the payroll and of a vacation; 0 otherwise.
int pausaDoEvento(const QString &evento, bool s1210DeRescisao = false);
inline constexpr int PausaConsulta = 10000;

enum class ResultadoEnvio {
    Respondido,     // the answer was read
    Entregue,       // written, not awaited (the variant waits for nothing)
    NaoApagou,      // the old answer could not be deleted: nothing was written
    Recusado,       // the action or version check refused: nothing was written
    NaoGravou,      // the event file could not be written (the writer refused or failed)
    ErroComando,    // the command file could not be written
    SemEvento,      // the event has no file: the checks ran, nothing was written
    LimiteEsgotado, // the sender's count of checks passed: nothing read
    TempoEsgotado,  // the time limit of the wait passed: nothing read
    Cancelado,      // the user cancelled the wait: nothing read
    MonitorAusente, // no monitor took the command in time: command and event withdrawn
    SemResposta,    // the answer file appeared but could not be read
    EmCurso,        // an earlier send of the same event has no recorded answer and the
                    // clerk did not send again: nothing was written
};

struct Envio {
    ResultadoEnvio resultado = ResultadoEnvio::Recusado;
    Resposta resposta;
    bool respondido() const { return resultado == ResultadoEnvio::Respondido; }
};

// The refusal of an event eSocial no longer receives (the layouts S-1.x removed it), saying
// where its data now goes; empty for every other event ("S1030" or "S-1030").
QString eventoNaoRecebido(const QString &evento);

// One send from the eSocial screen: an event eSocial no longer receives is refused before
// anything is done (eventoNaoRecebido, Recusado). Otherwise it deletes the old answer "SAI.TXT" of the folder,
// asks `valida` (the action and version check), opens `arq` anew on the event file of the
// folder and lets `escreve` write it (false from it abandons the send, the file not
// written; the data module's shared file, so the writer's GravaCabecalho reaches it), writes
// "ENT.TXT" with the send command, waits for "SAI.TXT", pauses and reads the answer.
// Messages go through the prompter; the answer lines are in the result for the screen's
// memo.
Envio enviaEvento(const QString &pasta, const QString &evento, const VarianteEnvio &variante,
                  const std::function<bool()> &valida, ArquivoEvento &arq,
                  const std::function<bool(ArquivoEvento &)> &escreve, Espera &espera);

// A protocol consult: deletes the old answer ("Não foi possivel excluir o arquivo de
// retorno Consulte novamente" when it cannot), writes the consult command, waits for the
// answer, pauses 10,000 steps and reads it as UTF-8. A consult never taken is withdrawn.
Envio consultaProtocolo(const QString &pasta, const QString &protocolo, Espera &espera);

} // namespace zuzaz::monitor
