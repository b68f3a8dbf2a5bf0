#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// A health professional of the register (MEDICOS) as the events name him.
struct ProfissionalSaude {
    QString cpf, nis, nome;
    QString nrOC;   // NR_ORGAO: the council registration
    QString ufOC;   // UF_ORGAO
    QString ideOC;  // the council in eSocial's code: "1" CRM, "2" CRO, "3" RMS
    bool vazio() const { return nome.isEmpty() && nrOC.isEmpty(); }
};
// The eSocial council code of the register's ORG_CLASSE ("0" CRM, "1" CRO, "2" RMS).
QString codigoOrgaoClasse(const QString &orgClasse);

// One clinical exam of an ASO (S_2220EXAMES).
struct ExameS2220 {
    QDate dtExm;
    QString procRealizado;  // COD_PROC, eSocial table 27
    QString obsProc;
    QString ordExame;       // "1" initial, "2" sequential
    QString indResult;      // "1" normal ... "4" worsening
};

// The health monitoring event (S-2220, "[evtMonit]") of one ASO record.
struct MonitoramentoS2220 {
    QString indRetif = QStringLiteral("1");
    QString verProc, cnpj;
    QString cpf, pis, matricula;
    QString tpExameOcup;  // TIPO
    QDate dtAso;
    QString resAso;       // "1" fit, "2" unfit (the record's "A"/"I")
    QList<ExameS2220> exames;
    ProfissionalSaude medico;     // who issued the ASO
    ProfissionalSaude respMonit;  // who answers for the health programme; empty: group left out
};
// The ASO result in eSocial's code: "A" (Apto) "1", "I" (Inapto) "2", otherwise empty.
QString resultadoAso(const QString &resultado);

// "S2220.INI": the official layout's groups in order (ideEvento, ideEmpregador,
// ideVinculo, exMedOcup, aso, one "exame" + NN per exam, medico, respMonit when there is
// one), each after the first preceded by a line of one blank; dates dd/MM/yyyy.
void gravaS2220(ArquivoEvento &arq, const MonitoramentoS2220 &m);

} // namespace zuzaz
