#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// What still uses a registry row the user asks to delete. Each returns the refusal the
// user reads, naming the row and what uses it ("" when nothing does, so the delete may
// go on). Employees count while not terminated (their situation is not a termination
// code, 1 to 99).

// A secretariat of the company: its departments, sectors and employees.
QString UsoSecretaria(db::Connection &con, int empresa, const QString &codigo);
// A department of the company: its sectors and employees.
QString UsoDepartamento(db::Connection &con, int empresa, const QString &codigo);
// A payment lot: the sectors and employees paid in it.
QString UsoLote(db::Connection &con, int lote);
// A debit account: the sectors paid from it.
QString UsoContaDebito(db::Connection &con, int conta);
// A union (named by its name, found by its CNPJ): the employees of any company who belong
// to it.
QString UsoSindicato(db::Connection &con, const QString &cnpj, const QString &nome);

// The before-delete answer of a screen: shows the refusal `uso` when there is one and
// says whether the delete may go on.
bool PodeExcluir(const QString &uso);

} // namespace zuzaz
