#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace zuzaz {

// A dependant of the admitted worker (DEPENDENTES with DEPIR 0 or DEPSF 0).
struct DependenteS2200 {
    QString tpDep;    // ES2200_93
    QString nome;
    QDate nascto;
    QString cpf;
    int depIr = 1;    // DEPIR: 0 counts for income tax
    int depSf = 1;    // DEPSF: 0 counts for family allowance
    QString incTrab;  // ES2200_99
};

// One weekday of the worker's contractual schedule (HORARIO_FUNC).
struct HorarioS2200 {
    QString dia;            // DIA_SEM
    QString codHorContrat;  // COD_ES
};

// The admission of an employee (S-2200, "[evtAdmissao]") or the start of a worker without
// employment link (S-2300, "[evtTSVInicio]"), as the employee row holds it. `campos` has
// the employee columns as text (FUNCIONARIOS: CPF, NOME, the ES2200 series ...), dates as
// "dd/mm/yyyy", blanks around the text dropped; a column it lacks is written empty.
struct AdmissaoS2200 {
    bool semVinculo = false;  // S-2300
    QString indRetif = QStringLiteral("1");  // 1 inclusion, 2 change (the action chosen)
    QString nrRecibo;         // receipt of the employee's last admission send, when any
    QString verProc;
    QString cnpj;             // EMPRESA.CNPJ as stored
    QString natJurid;         // EMPRESA.ES1000_19, the employer's legal nature (eSocial table 21)
    QString codCargo;         // the job's eSocial code (CARGOSSALARIOS.ES1030_14)
    QString codFuncao;        // "S1040_" + company prefix + FUNCAO for a commissioned post, else empty
    QString nmCargo, cboCargo;  // the job's name and CBO (CARGOSSALARIOS.NOMECARGO, CODCBO)
    QString dtBase;           // the month of MES_CONV, "1" to "12" (empty when it is not a month)
    QString vrSalFx;          // ES2200_156 with two decimals
    QHash<QString, QString> campos;
    QList<DependenteS2200> dependentes;
    QList<HorarioS2200> horarios;

    QString campo(const char *nome) const { return campos.value(QString::fromLatin1(nome)); }
};

// The employer belongs to the public administration by his legal nature (eSocial table 21,
// as S-1000 declares it): 1XX-X, 201-1 or 203-8, with or without the hyphen. Leiaute S-1.3
// requires of him the accumulation mark of the post (infoContrato/acumCargo).
bool administracaoPublica(const QString &natJurid);

// The type of plan of a servant in a regime of his own as the layout wants it ("0" to
// "3"): the stored code, or the code of a caption of the older layout's choice.
QString tipoPlanoRP(const QString &armazenado);

// The link's social security regime is one of the servant's own (RPPS, "110-Regime
// Previdenciário" 2): the statutory servant then declares his plan (infoEstatutario).
bool regimeProprio(const AdmissaoS2200 &adm);

// The admission of a statutory servant carries the start of his permanence bonus
// (dtIniAbono): with the bonus, at an initial load when the date is known, otherwise when he
// arrives by redistribution, removal or change of CPF (then it is required).
bool abonoPermanenciaComInicio(const AdmissaoS2200 &adm);

// Writes "S2200.INI" in leiaute S-1.3: "[evtAdmissao]" (S-2200) or "[evtTSVInicio]"
// (S-2300), ideEvento, ideEmpregador, trabalhador with nascimento, address ("brasil" or
// "exterior"), infoDeficiencia, "dependente01" ..., contato; then the S-2200's vinculo,
// infoCeletista (or infoEstatutario), infoContrato with the job's name and CBO and its
// groups, or the S-2300's infoTSVInicio and its groups. Each group after the first is
// preceded by a one-blank line; a group without the column that carries it, and an
// optional key without value, are left out.
void gravaS2200(ArquivoEvento &arq, const AdmissaoS2200 &adm);

// Writes "S2205.INI", the change of the worker's registry data (leiaute S-1.3,
// "[evtAltCadastral]"): ideEvento (indRetif and nrRecibo of `adm`), ideEmpregador,
// ideTrabalhador (cpfTrab), alteracao (dtAlteracao), then the worker's data as S-2200 has
// them (dadosTrabalhador with the nationality, address, infoDeficiencia, dependants,
// contato), with the same rules for groups and optional keys.
void gravaS2205(ArquivoEvento &arq, const AdmissaoS2200 &adm, const QDate &dtAlteracao);

// Writes "S2206.INI" in leiaute S-1.3 ("[evtAltContratual]"): the link (ideVinculo: CPF and
// the registration of the admission), the date of the change (altContratual/dtAlteracao)
// and the contract as the employee record now holds it: the social security regime, the
// labour-law data (working regime, nature, base month, union) or, for a statutory servant
// in a regime of his own, his plan (infoEstatutario), the job's name and CBO, the category,
// the pay, the duration, the workplace and the contractual schedule. A change of job,
// salary, schedule, contract type or workplace is declared by it.
void gravaS2206(ArquivoEvento &arq, const AdmissaoS2200 &adm, const QDate &dtAlteracao);

} // namespace zuzaz
