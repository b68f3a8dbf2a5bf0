#pragma once

#include "ArquivoEvento.h"

#include <QDate>
#include <QString>

namespace zuzaz {

// What the temporary-leave file (S-2230, "[evtAfastTemp]") carries. The vacation hand-off
// and the leave page fill it each their way; the lines are written by gravaS2230 alone.
struct AfastamentoS2230 {
    QString indRetif = QStringLiteral("1");  // 1 original, 2 rectifying
    QString verProc;
    QString cnpj;           // nrInsc: EMPRESA.CNPJ as stored
    QString cpf, pis;       // cpfTrab; the PIS is no longer sent
    QString matricula;      // FUNCIONARIOS.ES2200_108
    QString codCateg;       // FUNCIONARIOS.ES2200_152, empty for a vacation (reason 15)
    QDate dtIniAfast;
    QString codMotAfast;    // eSocial table 18
    QString infoMesmoMtv;   // "S"/"N"
    QString tpAcidTransito; // "1" run over, "2" collision, "3" other
    QString observacao;
    QString codCID;         // the disease code of the medical certificate
    QString qtdDiasAfast;   // days in the certificate, as text (empty when none)
};

// "S2230.INI" in leiaute S-1.3: ideEvento, ideEmpregador, ideVinculo (cpfTrab, matricula,
// the category only without registration) and iniAfastamento, each after the first
// preceded by a line of one blank; optional keys without value are left out; dates
// dd/MM/yyyy. The certificate's CID and days are kept for the screens, not sent.
void gravaS2230(ArquivoEvento &arq, const AfastamentoS2230 &a);

} // namespace zuzaz
