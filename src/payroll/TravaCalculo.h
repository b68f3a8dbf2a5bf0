#pragma once

#include <QString>
#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}

// The refusal shown while another run holds the calculation lock.
QString MensagemCalculoAberto(const QString &ip, qlonglong codUsu);

// Said after the refusal when the attachment that took the lock is gone (the
// workstation fell, or the program ended without letting the lock go).
inline const QString MensagemTravaSemConexao = QStringLiteral(
    "A conexão que abriu o cálculo não existe mais: aquele computador caiu ou o programa foi fechado sem "
    "liberar o cálculo.");
// The offer made then (the server says the attachment is gone, so nothing is running).
inline const QString PerguntaLiberaTrava = QStringLiteral("Deseja liberar o cálculo agora?");
// Said when a release is asked for a row whose attachment is still on the server.
inline const QString MensagemTravaAtiva = QStringLiteral(
    "O cálculo está aberto em outra estação, que continua conectada ao banco de dados: ele só pode ser liberado "
    "por quem o abriu, ou depois que aquela conexão terminar.");

// The held row of the calculation lock (CALCULOS, STATUS "A").
struct TravaDetida {
    int codigo = 0;
    int codUsu = 0;
    QString ip;
    // The database attachment that took it, and whether the server still has it (a
    // row held by a gone attachment is left over from a workstation that fell).
    qlonglong conexao = 0;
    bool conexaoAtiva = true;
};

// The refusal for a held lock: MensagemCalculoAberto, and MensagemTravaSemConexao on
// a line of its own when the attachment that holds it is gone.
QString MensagemTravaDetida(const TravaDetida &trava);

// The cross-workstation lock of the monthly calculation: one CALCULOS row with
// STATUS "A" while a run holds it, turned "L" with the exit date and time when the
// run lets it go. One lock serves every company of the client database.
//
// Taking it is one INSERT of a held row; the database keeps at most one held row
// (a unique index over held rows), so of two workstations that ask at the same
// moment only one gets it and the other is refused as if it had come later. A run
// releases only the row it took (by its CODIGO), and only while that row is still
// held, so a run whose lock was forced free cannot free a lock taken since.
class TravaCalculo {
public:
    explicit TravaCalculo(db::Connection &connection)
        : m_connection(connection)
    {
    }

    // Takes the lock for the user at the machine's address: the new row's CODIGO,
    // or nullopt when another run holds it (or is taking it at this very moment).
    // Other database failures are thrown. The row records the connection's attachment,
    // and the connection keeps it so across a reconnect after a server restart until
    // libera (db::seguraAoReconectar), whatever opened the connection.
    std::optional<int> toma(int codUsu, const QString &ip);

    // The held row, when there is one that this attachment can see, with whether its
    // attachment is still on the server (the lock of a gone attachment stays held
    // until somebody releases it: only a person can tell the run really ended). After a refused
    // toma the other run's row may still be on its way (its INSERT not yet committed):
    // give tentativas > 1 to look again every esperaMs milliseconds.
    std::optional<TravaDetida> detentor(int tentativas = 1, int esperaMs = 50);

    // Releases the row taken: DATASAIDA today, HORASAIDA now, STATUS "L". False when
    // the row was no longer held.
    bool libera(int codigo);

    // Releases a held row left by a workstation that fell: only when the attachment it
    // recorded is no longer on the server (MON$ATTACHMENTS), checked in the same
    // statement that writes, so a row whose attachment is alive is never released.
    // False when the row is not held, its attachment is alive, or it recorded none.
    bool liberaAbandonada(int codigo);

private:
    db::Connection &m_connection;
};

// A held lock met before a run (the monthly calculation, the month close): a live
// holder's is refused with MensagemTravaDetida; one whose attachment the server says is
// gone (its workstation fell) is shown with PerguntaLiberaTrava and, on the clerk's
// word, released (liberaAbandonada, so a holder that came back meanwhile keeps it, said
// with MensagemTravaAtiva). True when the lock was released here, false when the run
// must stop (said).
bool liberaTravaCaida(TravaCalculo &trava, const TravaDetida &detida);

// The row of the lock this program holds now (taken by toma, until libera), if any.
std::optional<int> travaDestaEstacao();

} // namespace zuzaz
