#pragma once

#include <QString>
#include <optional>

// Secrets the database keeps that the program must read back (the company's e-mail
// password): sealed with a key of this installation (XSalsa20-Poly1305, libsodium's
// secretbox), so a copy of the database, a backup or a report of its rows shows no
// password. The key is 32 random bytes in a file of the install root, owner-only,
// made on first need.
namespace zuzaz::cofre {

// The key file: "<install root>/chave-instalacao.key".
QString arquivoChave();

// True when the stored text is a sealed value ("cofre1:" and the nonce and box in Base64).
bool selado(const QString &gravado);

// The stored form of `texto`: empty stays empty; a sealed text stays as it is. Nothing
// (and the reason, in Portuguese, in `erro`) when the key cannot be read or made.
std::optional<QString> sela(const QString &texto, QString *erro = nullptr);

// The text of a stored value: a sealed one opened with this installation's key; a value
// stored before sealing existed (plain) as it is. Nothing (and the reason in `erro`) when
// the key is missing or another installation's, or the value was tampered with.
std::optional<QString> abre(const QString &gravado, QString *erro = nullptr);

} // namespace zuzaz::cofre
