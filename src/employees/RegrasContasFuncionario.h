#pragma once

#include <QString>

namespace zuzaz {

class ClientDataSet;

// The rules of an employee's bank accounts (FUNCIONARIOS_CTASAL), without widgets.

// The caption of the activation button for the account at the cursor:
// "Ativar Conta..: " + account + " Para Receber Salário".
QString LegendaAtivarConta(const QString &conta);

// Reopens the accounts dataset on one employee of one company.
void AbreContasFuncionario(ClientDataSet &contas, int matFun, int empresa);
// Reopens the account-types dataset (TIPOSCONTAS) on the types of one bank.
void AbreTiposConta(ClientDataSet &tipos, const QString &banco);

// Makes the account at the cursor the employee's salary account: puts the employee row
// in edit state unless it already edits and copies CONTA into CTASAL, AGENCIA into
// AGESAL, DVAGENCIA into DVAGESAL, BANCO into BCOSAL, DIGITO into DIGCTA and TIPOCTA into
// TIPOCTADEP. The employee row is left for its own screen to save or cancel. Nothing is
// copied (false) without an account at the cursor (an empty list, or an account still
// being typed and not saved) or without an employee row: the salary account is never
// overwritten with blanks.
bool AtivaContaSalario(ClientDataSet &contas, ClientDataSet &funcionario);

} // namespace zuzaz
