#pragma once

#include "statutory/ListasSEFIP.h"

#include <QObject>
#include <vector>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Label;
class Report;
} // namespace report

// The SEFIP screen's printouts. Each has the company's logo and name in its header
// (empresa: the current company's row, or none) and a heading the caller sets
// (RLLabel1).

// The conference by unit ("Imprimir" at the top): the competence's SEFIP rows, one
// group per secretariat headed by its code, " - " and its name, with the unit's totals
// under "TOTAL DA UNIDADE"; a movement "ZZ" prints blank.
class TFR_PrintSEFIP : public QObject {
public:
    TFR_PrintSEFIP(const std::vector<LinhaConferenciaSEFIP> &linhas, ClientDataSet *empresa,
                   QObject *owner = nullptr);

    ClientDataSet *Conferencia_CDS;  // the lines, in the order given
    report::Report *RLReport1;
    report::Label *RLLabel1;         // "Relação de Conferência SEFIP..: " + month + "/" + year
    report::Group *RLGroup1;         // UNID
    report::Band *RLBand2;           // the unit's heading
    report::Band *RLBand3;           // one worker
    report::Band *RLBand4;           // the unit's totals
};

// The payroll workers left out of the file ("Não Recolher"), over the screen's list
// (CODIGO, NOME, PIS, ADMISSAO, BASE, INSS), with "TOTAIS" of base and contribution.
class TFR_PrintNaoSEFIP : public QObject {
public:
    TFR_PrintNaoSEFIP(ClientDataSet *naoRecolhidos, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel1;  // "Funcionários não lançados no SEFIP - " + MM + "/" + year
    report::Band *RLBand2;    // one worker
    report::Band *RLBand3;    // "TOTAIS"
};

// The workers with missing documents ("Falta Doc"), over the screen's list (CODIGO,
// NOME, PIS, DNASCTO, CTPS, SERIE, NOMESEC).
class TFR_PrintSEFIPDoc : public QObject {
public:
    TFR_PrintSEFIPDoc(ClientDataSet *faltaDocumentos, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel1;  // "Relatório de pedências para gerar SEFIP do mês - " + month + "/" + year
    report::Band *RLBand2;    // one worker
};

} // namespace zuzaz
