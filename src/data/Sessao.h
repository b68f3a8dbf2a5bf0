#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>

namespace zuzaz {

// The process-wide session values: set by start-up, login and the company
// choice, read by every subsystem. The names are the ones the whole system uses.
struct Sessao {
    // Client database (start-up)
    QString CodCliente;            // five-character client code
    QString CadastroSimplificado;  // "S" when the client-database list asks for it
    QString PermiteIncDesligado;   // "S" when a dismissed employee may be put in a payroll
    QString IPWeb;
    QString PastaWeb;
    QString SenhaWeb;
    QString AliasBanco;            // "P" path mode, "A" server-alias mode
    QString SenhaBanco;
    QString BancoOutroSistema;
    QString ArqBackup;

    // Company and month
    int CodEmpresa = 0;
    QString MesAno;                // "MMYYYY"
    QString MesAnterior;
    int NumTabSalarios = 0;
    int NumTabParametros = 0;
    Currency SalarioMinimo;
    QDate DataHoje;

    // User
    int CodUsuario = 0;
    QString NomeUsuario;
    int NivelUsuario = 0;          // 9: unrestricted
    QString PerfilUsuario;         // the profile letter (ZUZAZ column)
    int MatFunUsuario = 0;
    QString UsuCalculos;           // "S"/"N"

    // Screens
    QString AbertoDoCalculo = QStringLiteral("N");
    Currency AliquotaAtual;
};

// The one session of this process.
Sessao &sessao();

// The month before "MMYYYY": the month minus one, or December of the year before
// for January. The month part is compared as text with "01".
QString mesAnteriorDe(const QString &mesAno);

} // namespace zuzaz
