#pragma once

// The web pay slips of the report centre's "C Cheque PDF" tab: the month's folder under the
// root the system parameter PASTA_WEB names, the employee's registration in the web pay-slip
// database, and the outcome of each pay slip e-mailed through the monitor.
#include <QDate>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

inline const QString TextoPastaWebAusente =
    QString::fromUtf8("Pasta para gravar Contra Cheques no servidor não Localizada");

// What "Executar" found: the root (PASTA_WEB as written) and the month's folder
// root\YYYY\MM as this machine reaches it; a message when either is missing.
struct PreparoContraChequeWeb {
    QString mensagem;   // empty when the folder is there
    QString raiz;       // PASTA_WEB's value
    QString pastaMes;   // root\YYYY\MM (system spelling)
    bool ok() const { return mensagem.isEmpty(); }
};
// mesAno "MMYYYY". The folders are made on the web server, never by the system.
PreparoContraChequeWeb PreparaContraChequeWeb(db::Connection &con, const QString &mesAno);
// root\YYYY\MM of a month "MMYYYY".
QString PastaMesContraChequeWeb(const QString &raiz, const QString &mesAno);
// The message when the month's folder does not exist.
QString TextoPastaMesAusente(const QString &pastaMes);

// The employee as the web pay-slip database keeps him.
struct FuncionarioWeb {
    qint64 matFun = 0;
    int empresa = 0;
    QString cpf;
    QString nome;
    QDate admissao;
    QString email;
};
// Adds the employee to the web database's FUNCIONARIOS unless a row with his number is there
// (it is looked up by number only, and an existing row is never changed). True when added.
bool RegistraFuncionarioWeb(db::Connection &web, const FuncionarioWeb &funcionario);

// FOLGERAL.LIB_WEB of a pay slip sent through the monitor: "1" sent, "2" refused.
inline const QString EmailEnviado = QStringLiteral("1");
inline const QString EmailRejeitado = QStringLiteral("2");
// Records the outcome on the employee's payroll row of the month in the company.
void GravaResultadoEmail(db::Connection &con, int empresa, qint64 matFun, const QString &mesAno,
                         const QString &resultado);

} // namespace zuzaz
