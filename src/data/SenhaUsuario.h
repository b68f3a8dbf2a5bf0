#pragma once

#include <QString>

// User passwords as the database keeps them: a salted, slow one-way hash in
// USUARIOS.SENHA_HASH (PBKDF2 over SHA-256, a random salt per password, many
// iterations), never a text that can be turned back into the password. Rows written
// before the hash existed keep the scrambled SENHA; they still log in, and the
// login replaces the scrambled value by the hash (SENHA is then cleared).
namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

// Iterations of the key derivation for every new hash.
inline constexpr int IteracoesSenha = 100000;

// The stored form of a password: "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and
// key in Base64). The password is trimmed of the blanks around it, as the login
// compares it.
QString HashSenha(const QString &senha);

// True when the typed password derives the stored hash (blanks around the typed text
// do not count). A stored value of another form never matches.
bool SenhaHashConfere(const QString &senhaDigitada, const QString &hashGravado);

enum class ConferenciaSenha {
    Errada,
    Confere,
    ConfereMigrar,  // right, against the old scrambled value: store the hash now
};

// The login's check of a user row: the hash when the row has one, otherwise the
// scrambled SENHA (case-sensitive, blanks around the typed text ignored).
ConferenciaSenha ConfereSenhaUsuario(const QString &senhaDigitada, const QString &senhaEmbaralhada,
                                     const QString &hashGravado);

// Stores the hash of a password for a user and clears his scrambled SENHA, in one
// statement (values bound).
void GravaSenhaUsuario(db::Connection &connection, int codUsu, const QString &senha);

// The same on the current row of a users dataset being edited or inserted (posted by
// the caller).
void DefineSenhaRegistro(ClientDataSet &usuarios, const QString &senha);

// Adds SENHA_HASH to USUARIOS on a database created before it existed (nothing when
// it is there).
void GaranteColunaSenhaHash(db::Connection &connection);

// Before a company row (EMPRESA) is saved: a typed, plain e-mail password (SMTPSENHA) is
// sealed with the installation's key (cofre::sela); a sealed one stays. A password that
// cannot be sealed, or is too long for the column once sealed, refuses the save saying why
// (Abort after the message). A row stored before sealing existed keeps its plain password
// until it is saved again; cofre::abre reads both forms.
void SelaSenhaEmail(ClientDataSet &empresa);

// Columns that hold a password in any form; they never reach an audit snapshot.
bool CampoDeSenha(const QString &tabela, const QString &campo);

} // namespace zuzaz
