#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

// The site administrator's commands beside the demo installation: a new client's
// databases (empty or with the demo rows), on this machine or on a Firebird server,
// and the move of a client from this machine's embedded files to a server. Neither
// ever writes over a database that is already there.
namespace cliente {

// Where a client's databases live: a folder of this machine ("/srv/zuzaz/CLI01",
// "C:\Velmo\CLI01") or "host:folder" on a server ("10.0.0.5:/srv/zuzaz/CLI01", the
// host may carry the server's port: "10.0.0.5/3051:..."). A client written into the
// list must fit its columns: folder 20 characters, host 15, password 12.
struct Destino {
    QString host;   // empty: this machine
    QString pasta;  // as written in the list
    bool remoto() const { return !host.isEmpty(); }
    // The Firebird path of one of the client's files.
    QString caminho(const QString &arquivo) const;
};
// Reads "host:folder" or a local folder; an error text when it cannot be used.
Destino leDestino(const QString &texto, QString *erro);

// The files of a client folder: DAVRIN.FDB, DAVRIN_OUT.FDB and the yearly audit
// databases TOLV_LOG<yyyy>.fdb.
inline const QString ArquivoPrincipal = QStringLiteral("DAVRIN.FDB");
inline const QString ArquivoAuxiliar = QStringLiteral("DAVRIN_OUT.FDB");
QString arquivoLog(int ano);

struct Opcoes {
    QString usuario = QStringLiteral("SYSDBA");  // owner of the new databases (the site user)
    QString senha = QStringLiteral("masterkey");
    QString nome;   // the list's description (12 characters; columns 7-11 are the client code)
    QString lista;  // the client list to write the client's line into; empty: none
};

// The most a password may hold: the database's connection block gives its value one byte
// of length (Firebird DPB, isc_dpb_password), so 255 bytes in UTF-8.
inline constexpr int MaximoBytesSenha = 255;
// Why a password cannot be used (empty when it can), never showing it: longer than the
// connection block takes, or with a control character (a NUL would end it early, a line
// break would add a line to the client list).
QString confereSenha(const QString &senha);
QString textoSenhaLonga();

// Creates the client's main, auxiliary and this year's audit databases, with the
// demo rows (and the demo user 1, password 1234) or empty (user 1 "SUPORTE", who sets
// a password at the first access). Refuses, creating nothing, when any of them is
// already there. Returns an error text, empty on success.
QString criaCliente(const QString &destino, bool demo, const Opcoes &opcoes,
                    const std::function<void(const QString &)> &informa = {});

// Copies a client of this machine to a server: each database is backed up and
// restored with gbak (the restore refuses an existing file), then the rows of every
// table are counted on both sides. Refuses before the first copy when any of the
// databases is already on the server. After a verified move the local files are made
// read-only, so nobody keeps writing where the others no longer read. Returns an error
// text, empty on success.
QString moveParaServidor(const QString &pastaLocal, const QString &destino, const Opcoes &opcoes,
                         const std::function<void(const QString &)> &informa = {});

// Writes the client's line into the list (created when missing): a line with the same
// description is replaced, otherwise the line goes before the list's last line (which is
// never read). The list is written whole or not at all, readable by its owner alone.
QString gravaNaLista(const QString &lista, const QString &linha);

} // namespace cliente
} // namespace zuzaz
