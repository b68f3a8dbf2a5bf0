#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// A worker of the preliminary admission (S-2190).
struct RegistroPreliminar {
    QString cpf;
    QDate nascimento;
    QDate admissao;
    QString matricula;  // FUNCIONARIOS.ES2200_108
    QString codCateg;   // FUNCIONARIOS.ES2200_152
};

// Writes "S2190.INI": the common header with "[evtAdmPrelim]", mode, the program's version
// and CNPJ,
// with "indRetif=1" in "[ideEvento]", then the one worker of the event (leiaute S-1.3:
// infoRegPrelim is required): a one-blank line, "[infoRegPrelim]", "cpfTrab=", "dtNascto=",
// "dtAdm=" (dates "dd/mm/yyyy"), "matricula=" and "codCateg=".
void gravaS2190(ArquivoEvento &arq, const QString &modoLancamento, const QString &cnpj,
                const RegistroPreliminar &registro);

} // namespace zuzaz
