#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// Rules of the banks register, the debit accounts ("recursos") and the payment
// batches: the checks and the sector links, without a screen.

inline const QString TextoBancoComFuncionarios = QStringLiteral("Existe(m) Funcionário(s) com conta neste banco...");
inline const QString TextoConsigJaCadastrado = QStringLiteral("Codigo já cadastrado para este banco");
inline const QString TextoRecursoOutraConta = QStringLiteral("Recurso já definido outra conta altera ?");
inline const QString TituloContas = QStringLiteral("Contas");

// True when some employee (of any company) has his salary account in the bank.
bool BancoTemFuncionarios(db::Connection &con, const QString &banco);

// True when the bank already takes the pay-item code as a consigned deduction.
bool ConsigCadastrado(db::Connection &con, const QString &banco, const QString &codRde);

// The debit account that pays the company's sector (0 = none).
int ContaDebSetor(db::Connection &con, int empresa, const QString &setor);

// Links the company's sector to the debit account (0 unlinks it).
void DefineContaDebSetor(db::Connection &con, int empresa, const QString &setor, int conta);

// Puts the company's sector in the payment batch (0 takes it out of any).
void DefineLoteSetor(db::Connection &con, int empresa, const QString &setor, int lote);

// The company's sectors paid from a debit account, and the employees of those sectors
// who are in the payroll (CODAFT 0, or above 100 while on leave), ordered by name:
// CODIGO, NOME, SETOR, NOMESETOR. Parameters :wconta and :wemp.
QString ConsultaSetoresConta();
QString ConsultaFuncionariosConta();

// The company's sectors of a payment batch (parameters :wlote and :wemp).
QString ConsultaSetoresLote();

// The employees with their salary account in the bank (parameter :wbanco), by name.
QString ConsultaFuncionariosBanco();

} // namespace zuzaz
