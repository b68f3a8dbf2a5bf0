#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuzaz {

// One work environment of a risk period (ES_2240AMBIENTE).
struct AmbienteS2240 {
    QString localAmb;   // LOCAL_AMB: "1" the employer's establishment, "2" a third party's
    QString dscSetor;   // COD_AMB, "Nome do Ambiente"
    QString tpInsc;     // TP_INSC: "1" CNPJ, "3" CAEPF, "4" CNO
    QString nrInsc;     // NR_INSC
    QString dscAtivDes; // DESC_ATV, the activities done there
};

// One harmful agent of a risk period (ES_2240AGENTE); numbers as text with a comma.
struct AgenteS2240 {
    QString codAgNoc, dscAgNoc, tpAval, intConc, limTol, unMed, tecMedicao;
    QString nrProcJud;  // NR_PROC_JUD, of an agent included by a judicial decision
    QString utilizEPC, eficEpc, utilizEPI, eficEpi;
    QStringList docAval;  // the EPI's approval certificates (ES_2240EPI), in the order typed
    // The NR-06/NR-09 requirements of the EPI ("S"/"N"), in the layout's order:
    // medProtecao, condFuncto, usoInint, przValid, periodicTroca, higienizacao.
    QString requisitosEpi[6];
};

// Who answers for the environmental records (ES_2240's CPF_RESP ...).
struct ResponsavelS2240 {
    QString cpfResp, ideOC, dscOC, nrOC, ufOC;
};

// The work-environment conditions of one risk period of an employee (S-2240,
// "[evtExpRisco]").
struct CondicaoS2240 {
    QString indRetif = QStringLiteral("1");
    QString nrRecibo;     // of the event corrected, with indRetif 2
    QString cnpj;         // EMPRESA.CNPJ as stored
    QString cpf;          // FUNCIONARIOS.CPF
    QString matricula;    // FUNCIONARIOS.ES2200_108
    QString codCateg;     // FUNCIONARIOS.ES2200_152
    QDate dtIniCondicao;  // DATA_INI
    QDate dtFimCondicao;  // DATA_FIM
    QList<AmbienteS2240> ambientes;
    QList<AgenteS2240> agentes;
    ResponsavelS2240 responsavel;
    QString observacao;   // OBSERVACAO
};

// The code of eSocial table 24 for "no harmful agent".
inline const QString AgenteAusente = QStringLiteral("09.01.001");

// What the event cannot be sent without, named as the employee's eSocial complement
// shows it ("19-Data", "Nome do Ambiente (ambiente 1)", "Código do Agente (agente 2)",
// "CPF do Responsável" ...); the company's CNPJ and the worker's CPF with their check
// digits. Empty when complete.
QStringList faltasS2240(const CondicaoS2240 &c);

// "S2240.INI" in leiaute S-1.3: ideEvento, ideEmpregador, ideVinculo, infoExpRisco,
// "infoAmb01" ..., infoAtiv (the environments' activities, joined), "agNoc001" ... each
// with its "epcEpi001" ("epi00101", "epi00102" ... one a certificate, and "epiCompl001"
// when the EPI is used), "respReg01"
// and obs when there is a note; each group after the first preceded by a line of one
// blank; an optional key without value is left out; dates dd/MM/yyyy.
void gravaS2240(ArquivoEvento &arq, const CondicaoS2240 &c);

} // namespace zuzaz
