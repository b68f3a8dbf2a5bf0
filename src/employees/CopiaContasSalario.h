#pragma once

#include <QString>
#include <functional>

namespace zuzaz {

class ClientDataSet;
class TDMDados;

// The one-off copy of every employee's salary account (the bank columns of his row) into
// his list of accounts (FUNCIONARIOS_CTASAL), switched on by the file "CTASAL.TXT" in the
// working folder. The file is left in place, so the copy runs again on every "Ver Contas"
// while it is there: an account the employee already has in his list is never added a
// second time.
inline const QString ArquivoCopiaContas = QStringLiteral("CTASAL.TXT");

// Whether "CTASAL.TXT" is in the folder.
bool CopiaContasLigada(const QString &pasta);

struct ResultadoCopiaContas {
    int comConta = 0;  // employees whose row holds a salary bank
    int copiadas = 0;  // accounts added to the lists
};

// Copies the salary account of every employee of every company whose row names a bank
// (BCOSAL filled) into his list, under his own company (EMP): BANCO, AGENCIA, DVAGENCIA,
// CONTA, DIGITO, TIPOCTA from BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP. An
// account is already there when the employee's list holds one with the same bank, agency
// and account (blanks and letter case aside). The rows go through the accounts dataset
// (audited like the record) in one transaction with their audit records: all are added or,
// on a refusal, none, and the error names the employee. avanca(done, total) follows each
// employee. The accounts dataset is left closed.
ResultadoCopiaContas CopiaContasSalario(TDMDados &dados, ClientDataSet &contas,
                                        const std::function<void(int, int)> &avanca = {});

} // namespace zuzaz
