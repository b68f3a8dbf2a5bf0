#pragma once

#include "ArquivoEvento.h"

#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

// One work environment (AMBIENTE) and the codes of its risk factors (AMBIENTE_FATOR,
// eSocial table 23) as the environment event S-1060 declares them.
struct AmbienteES {
    int codigo = 0;       // CODIGO
    QString iniValid;     // ES1060_15
    QString fimValid;     // ES1060_16
    QString descricao;    // ES1060_18
    QString local;        // ES1060_19: 1 the employer's own establishment, 2 a third party's
    QString tpInsc;       // ES1060_20: 1 CNPJ, 3 CAEPF
    QString nrInsc;       // ES1060_21
    QStringList fatores;  // COD_FATOR of the factor rows, in their order
};

// The current row of an environment dataset with the rows of its factor dataset.
AmbienteES ambienteDaLinha(ClientDataSet &ambiente, ClientDataSet &fatores);
// "Ambiente 0001 - SALA DE AULA": the environment as a refusal names it (the first 40
// characters of its description).
QString nomeAmbiente(const AmbienteES &ambiente);
// The environment's code: the company's eSocial prefix and CODIGO in four digits.
QString codigoAmbiente(const QString &prefixoEmpresa, int codigo);

// What the environment event lacks: the validity and, unless it is an exclusion, the
// description, the place, the inscription type and number, and a code on every factor.
QStringList faltasS1060(const AmbienteES &ambiente, const QString &modoLancamento);

// The environment blocks of "S1060.INI", after the common header: "[ideAmbiente]" with
// "codAmb=", "iniValid=", "fimValid=", " ", then "[dadosAmbiente]" with "dscAmb=",
// "localAmb=", "tpInsc=", "nrInsc=" and, for each factor in order, " " and the group
// "[fatorRisco001]", "[fatorRisco002]" ... with "codFatRis=" (a group that repeats up to
// 999 times is numbered in three digits). An exclusion writes the identification alone.
void gravaS1060(ArquivoEvento &arq, const QString &prefixoEmpresa, const AmbienteES &ambiente,
                const QString &modoLancamento);

} // namespace zuzaz
