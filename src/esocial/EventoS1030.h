#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

// One job of the company (CARGOSSALARIOS) as the job, career and function events
// (S-1030, S-1035, S-1040) declare it: the three share the row and differ in the code's
// prefix and in what they write of it.
struct CargoES {
    QString codigo;    // CODIGO
    QString nome;      // NOMECARGO
    QString cbo;       // CODCBO
    QString iniValid;  // ES1030_15
    QString fimValid;  // ES1030_16
    QString lei;       // LEI
    QDate dataLei;     // DATA_LEI
    QString sitCarr;   // ES1030_27: 1 creation, 2 extinction, 3 restructuring
};

// The current row of a job dataset.
CargoES cargoDaLinha(ClientDataSet &cargos);
// "Cargo 00101 - PROFESSOR": the job as a refusal names it.
QString nomeCargo(const CargoES &cargo);

// Captions of the page the refusals name.
inline const QString CampoIniValidCargo = QStringLiteral("Identicação eSocial (início da validade)");
inline const QString CampoFimValidCargo = QStringLiteral("Inicio Validade (fim da validade)");

// What every event of a job lacks alike: the validity and, unless it is an exclusion,
// the name.
QStringList faltasIdentificacaoCargo(const CargoES &cargo, const QString &modoLancamento);
// The identification group of a job's event ("[ideCargo]" with "codCargo=", or the
// career's): the code, "iniValid=", "fimValid=".
void gravaIdeCargo(ArquivoEvento &arq, const QString &secao, const QString &chave, const QString &codigo,
                   const CargoES &cargo);

// What the job event lacks: the validity and, unless it is an exclusion, the name and
// a six-digit CBO. Empty when it can go.
QStringList faltasS1030(const CargoES &cargo, const QString &modoLancamento);

// The job blocks of "S1030.INI", after the common header: "[ideCargo]" with
// "codCargo=S1030_" + the company's eSocial prefix + CODIGO, "iniValid=", "fimValid=",
// then "[dadosCargo]" with "nmCargo=" and "codCBO=" (left out in an exclusion), and an
// empty line.
void gravaS1030(ArquivoEvento &arq, const QString &prefixoEmpresa, const CargoES &cargo,
                const QString &modoLancamento);

} // namespace zuzaz
