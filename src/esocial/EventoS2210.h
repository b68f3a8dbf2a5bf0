#pragma once

#include "ArquivoEvento.h"
#include "EventoS2220.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace zuzaz {

// The work-accident communication (S-2210, "[evtCAT]") of one record of S_2210.
struct AcidenteS2210 {
    QString indRetif = QStringLiteral("1");
    QString verProc, cnpj;
    QString cpf, pis, matricula, codCateg;
    // cat
    QDate dtAcid;
    QString tpAcid;           // TIPO_ACIDENTE, eSocial table 24
    QTime hrAcid, hrsTrabAntesAcid;
    QString tpCat;            // "1" initial, "2" reopening, "3" death
    QString indCatObito;      // "S"/"N"
    QDate dtObito;
    QString indComunPolicia;  // COMUNIC_AP "S"/"N"
    QString codSitGeradora;   // COD_ACIDENTE, eSocial table 16
    QString iniciatCAT;       // EMITIDA_POR
    QString obsCAT;
    // localAcidente
    QString tpLocal, dscLocal, codAmb, tpLograd, dscLograd, nrLograd, complemento, bairro, cep, codMunic, uf,
        pais, codPostal;
    QString tpInscLocal, nrInscLocal;  // ideLocalAcid
    QString codParteAting, lateralidade;
    QString codAgntCausador;
    // atestado
    QString codCNES;
    QDate dtAtendimento;
    QTime hrAtendimento;
    QString indInternacao, durTrat, indAfast, dscLesao, dscCompLesao, diagProvavel, codCID, observacao;
    ProfissionalSaude emitente;
    QString nrRecCatOrig;     // RECIBO_CAT: the CAT a reopening or death refers to
};

// "S2210.INI": the official layout's groups in order (ideEvento, ideEmpregador,
// ideVinculo, cat, localAcidente, ideLocalAcid, parteAtingida01, agenteCausador01,
// atestado, emitente, catOrigem), each after the first preceded by a line of one blank;
// dates dd/MM/yyyy, hours HHMM.
// The accident type of leiaute S-1.3 ("1" typical, "2" illness, "3" commuting) of the
// stored type, which may be a code of the older table 24 ("1001" gives "1").
QString tipoAcidenteS13(const QString &tpAcid);

void gravaS2210(ArquivoEvento &arq, const AcidenteS2210 &a);

} // namespace zuzaz
