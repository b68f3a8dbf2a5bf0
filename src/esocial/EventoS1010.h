#pragma once

#include "ArquivoEvento.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

// One pay item as the rubric table event declares it (TABREMDESC's eSocial columns).
struct RubricaS1010 {
    QString codigo;      // CODIGO
    QString descricao;   // DESCRICAO
    QString iniValid;    // ES1010_16
    QString fimValid;    // ES1010_17
    QString natRubr;     // ES1010_20
    QString tpRubr;      // ES1010_21
    QString codIncCP;    // ES1010_22
    QString codIncIRRF;  // ES1010_23
    QString codIncFGTS;  // ES1010_24
    QString codIncSIND;  // ES1010_25
    QString observacao;  // ES1010_26
};

// The rubric a pay item is declared under in the employer's rubric table: the company's
// eSocial prefix (EMPRESA.COD_ES) followed by the pay-item code. The rubric table event
// declares it as both its code and its table identifier, and the remuneration event
// names every item by it, so the two always agree.
QString codigoRubrica(const QString &prefixoEmpresa, const QString &codigo);

// The current row of a pay-item dataset.
RubricaS1010 rubricaDaLinha(ClientDataSet &tabRde);

// The required fields of leiaute S-1.3 the rubric lacks ("iniValid", "natRubr", "tpRubr",
// "codIncCP", "codIncIRRF", "codIncFGTS"); empty when it has them all.
QStringList faltasS1010(const RubricaS1010 &rubrica);

// The rubric block of "S1010.INI" (one rubric per event in leiaute S-1.3), written after
// the common header: "[ideRubrica]" with "codRubr=" and "ideTabRubr=" (the company's
// eSocial prefix followed by the pay-item code, both), "iniValid=", "fimValid=" when there
// is an end, " ", "[dadosRubrica]" with "dscRubr=", "natRubr=", "tpRubr=", "codIncCP=",
// "codIncIRRF=", "codIncFGTS=" and "observacao=" when there is one.
void gravaRubricasS1010(ArquivoEvento &arq, const QString &prefixoEmpresa, const QList<RubricaS1010> &rubricas);

} // namespace zuzaz
