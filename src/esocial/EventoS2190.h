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
};

// Writes "S2190.INI": the common header with "[evtAdmPrelim]", mode, version and CNPJ,
// then for each worker a one-blank line, "[infoRegPrelim]", "cpfTrab=", "dtNascto=" and
// "dtAdm=" (dates "dd/mm/yyyy"). No worker: the header alone.
void gravaS2190(ArquivoEvento &arq, const QString &modoLancamento, const QString &verProc, const QString &cnpj,
                const QList<RegistroPreliminar> &registros);

} // namespace zuzaz
