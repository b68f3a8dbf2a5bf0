#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuzaz::monitor {

// The exchange with the outside monitor program (ACBrMonitorPLUS): the system writes
// one command line into "ENT.TXT" of the folder the monitor watches, and the monitor
// answers in "SAI.TXT" (and, for the table events, in a file of the event:
// "SAI1000.txt" ...). File names are compared without regard to case, as on the
// monitor's own system. No widget here: the screens pass the folder, show the answer
// lines and keep the screen alive through the wait's tick.

// The folder the monitor knows: named inside every send command, and the folder of the
// e-mail commands.
inline const QString PastaMonitor = QStringLiteral("C:\\Velmo\\Esocial\\");
inline const QString ArquivoComando = QStringLiteral("ENT.TXT");
inline const QString ArquivoResposta = QStringLiteral("SAI.TXT");

// A system path as this machine reaches it ("C:\Velmo\Esocial" under the install root,
// backslashes become "/"), each folder and file found without regard to case as the
// monitor's system finds it: "C:\VELMO\ESocial" and "C:\Velmo\Esocial\" are one folder.
// Parts not there yet keep their spelling.
QString caminhoLocal(const QString &caminhoSistema);
QString pastaLocal(const QString &pasta);
// The path of a file of the folder: the existing file whose name equals the given one
// without regard to case, or the name as given when none does.
QString caminho(const QString &pasta, const QString &nome);
bool existe(const QString &pasta, const QString &nome);

// Deletes the file (every spelling of its name) through TFuncCalc_DM::ApagaArquivo: when
// one exists and cannot be deleted, shows "Não foi possivel excluir o arquivo - " + the
// path and returns false; true when deleted or not there.
bool ApagaArquivo(const QString &pasta, const QString &nome);
// Deletes it when it exists; a failure is ignored (the older senders).
void apagaSeExistir(const QString &pasta, const QString &nome);

// Group digit of the send command: "1" table events and S-2190, "2" worker events and
// S-3000, "3" periodic events; empty for an event the monitor is not sent.
QString grupoDoEvento(const QString &evento);
// "eSocial.CriarEnviareSocial("C:\Velmo\Esocial\S1010.ini",1)" for the event "S1010"
// (or "S-1010").
QString comandoEnvio(const QString &evento);
// "eSocial.ConsultareSocial(" + protocol as stored + ")".
QString comandoConsulta(const QString &protocolo);
// The seven e-mail command lines, in order; each argument on one line (a line break, TAB
// or other control character typed into it becomes a blank), so it can never write a
// command of its own.
QStringList comandosEmail(const QString &para, const QString &assunto, const QString &texto,
                          const QString &anexo);
// The name of an event file: "S1010.INI".
QString nomeArquivoEvento(const QString &evento);

// Writes "ENT.TXT" of the folder anew with the one command line and its line end.
// False (and nothing replaced) when the folder cannot be written.
bool escreveComando(const QString &pasta, const QString &linha, QString *erro = nullptr);

// What the answer lines carried.
struct Resposta {
    QStringList linhas;          // every line, as read, in order
    QString protocolo;           // "Protocolo=...": from column 11, at most 100
    QString xmlGerado;           // "OK: C:\ACBr...": from column 67, at most 100
    QString recibo;              // "nrRecibo=..." (consult only): from column 10, at most 30
    bool emailEnviado = false;   // "E-mail enviado com sucesso!" at columns 5 to 31
    bool temProtocolo = false;
    bool temXml = false;
    bool temRecibo = false;
};

// The bound of an answer file: a few lines, with a consult's events and their
// occurrences; far more than the monitor writes for one command.
inline constexpr qint64 LimiteRespostaMonitor = 4LL * 1024 * 1024;

// Applies the recognition rules to one line. The receipt is taken only on a consult. A
// protocol or a receipt of characters other than digits, letters, dots and dashes (a
// control character, a blank inside) is not taken.
void interpretaLinha(const QString &linha, Resposta &resposta, bool consulta);
// Reads and interprets every line of an answer file: the consult's answer is UTF-8,
// the others in the Windows code page. nullopt when the file cannot be read, is not a
// regular file or is larger than LimiteRespostaMonitor.
std::optional<Resposta> leResposta(const QString &arquivo, bool consulta);

// How a wait ended.
enum class FimEspera {
    Chegou,          // what was awaited happened
    LimiteVerificacoes,  // the sender's count of checks passed
    TempoEsgotado,   // the time limit of every wait passed
    Cancelada,       // the user cancelled
    MonitorAusente,  // the command lay untaken past the monitor's time to take it
};

// The waits and pauses of the exchange. Each check looks at the folder once; the limits
// the senders state are counts of checks, and every wait also ends after a time limit or
// when the user cancels, so a monitor that never answers does not hold the screen.
class Espera {
public:
    // Milliseconds between checks (0: none) and the time limit of one wait.
    int intervaloMs = 1;
    int tempoMaximoMs = 120000;
    // A running monitor takes a command (deletes "ENT.TXT") within a second or two of its
    // writing. While an answer is awaited, a command still lying in the folder this many
    // milliseconds after the wait began means no monitor watches the folder: the wait ends
    // as MonitorAusente at once instead of after the time limit. 0: not checked.
    int prazoMonitorMs = 10000;
    // The end of the batch this wait belongs to (every send and consult of one run shares
    // it): each wait also ends by it, as TempoEsgotado. Forever: the wait's own limit only.
    QDeadlineTimer fimDoLote{QDeadlineTimer::Forever};
    // Called after each unsuccessful check with the count so far (the screen moves its
    // progress bar and processes its events here) and at each pause step.
    std::function<void(qint64 verificacoes)> aCadaVerificacao;
    // Asked after each check: true ends the wait as cancelled.
    std::function<bool()> cancelada;

    // Waits until the file exists. limite 0: no count limit; otherwise the wait ends
    // with LimiteVerificacoes when the count of unsuccessful checks passes it.
    FimEspera aguardaArquivo(const QString &pasta, const QString &nome, qint64 limite = 0);
    // Waits while the file exists (the monitor deletes the command it took). limite as
    // above, but the wait ends when the limite-th check still finds it.
    FimEspera aguardaSumir(const QString &pasta, const QString &nome, qint64 limite = 0);
    // The pause before reading an answer: passos idle steps.
    void pausa(int passos);
    // Milliseconds the answer's size must stay the same before it is read (0: read at
    // once), so that an answer the monitor is still writing is not read in part.
    int estavelMs = 100;
    // Waits until the file's size stayed the same for estavelMs (at most the time limit).
    void aguardaCompleto(const QString &pasta, const QString &nome);

    qint64 verificacoes() const { return m_verificacoes; }

private:
    bool passo();
    qint64 m_verificacoes = 0;
};

// The message shown when a wait ended on its time limit, was cancelled or found no monitor
// (`pasta`: the exchange folder named to the clerk; `prazoMs`: the monitor's time).
QString mensagemFimEspera(FimEspera fim, const QString &arquivo, const QString &pasta = QString(),
                          int prazoMs = 0);

// The e-mail sequence: deletes the old answer, writes the seven commands one after the
// other, each after the monitor took the one before, and waits at most 50,000 checks for
// the last to be taken ("Tempo Esgotado" when it was not). True when the monitor took
// every command. An address, subject, text or attachment with a character the Windows
// code page cannot hold is refused before anything is written, the field named.
bool enviaEmail(const QString &pasta, const QString &para, const QString &assunto, const QString &texto,
                const QString &anexo, Espera &espera);

// The refusal of an e-mail whose fields the command file cannot hold; empty when it can.
QString recusaEmail(const QString &para, const QString &assunto, const QString &texto, const QString &anexo);

// Installs enviaEmail, on the monitor's folder "C:\Velmo\Esocial\", as
// TFuncCalc_DM::EnviaEmailMonitor (the screen stays painted during the waits).
void instalaEnvioEmail();

} // namespace zuzaz::monitor
