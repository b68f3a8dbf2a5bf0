#pragma once

// The printouts of the vacation planning screen, on the report engine:
//  - TFR_PrintProgFerias: the yearly schedule by sector (one group per sector name);
//  - TFR_PrintFerPer ("KVD - Escala de Férias Por Período"): the schedule by month of the
//    start, with the legend of the start column ("OK" taken, "PR" planned);
//  - TFR_PrintFerGoz ("Relatório de Fperias Gozadas"): the receipts of the "Por Periodo"
//    tab, by month;
//  - TFR_PrintRelFerias ("RELAÇÃO DE FUNCIONÁRIOS EM GOZO DE FÉRIAS "): the credit list of
//    the month with each one's enjoyment and return date, and its total.
// The two schedules read the print buffer Prog_CDS (CriaProgCDS, PreencheProgCDS).
#include "payroll/ListasFerias.h"

#include <QObject>
#include <vector>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// The print buffer of the schedules (in memory): MATFUN, NOME, ADMISSAO, INIAQU, FIMAQU,
// INICIO, LIMITE, CARGO, SETOR, OBSERVACAO, MES, STATUS, and the texts printed from them:
// GOZO (start with " OK" / " PR"), OBSSETOR (the sector form's observation), TITMES (the
// month's group heading).
ClientDataSet *CriaProgCDS(QObject *owner);
void PreencheProgCDS(ClientDataSet &buffer, const std::vector<LinhaEscalaFerias> &linhas,
                     const std::vector<QString> &nomesMeses);

class TFR_PrintProgFerias : public QObject {
public:
    TFR_PrintProgFerias(ClientDataSet *prog, ClientDataSet *empresa, int ano, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;  // "Programação de Férias Para o Ano..: " + year
};

class TFR_PrintFerPer : public QObject {
public:
    TFR_PrintFerPer(ClientDataSet *prog, ClientDataSet *empresa, int ano, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;
};

// Over the receipts of the "Por Periodo" tab (MATFUN, NOME, INIAQU, FIMAQU, INIG01, FIMG01,
// INIG02, FIMG02, MESPER1), ordered by MESPER1; referencia: the month or year listed.
class TFR_PrintFerGoz : public QObject {
public:
    TFR_PrintFerGoz(ClientDataSet *recibos, ClientDataSet *empresa, const QString &referencia,
                    QObject *owner = nullptr);
    report::Report *RLReport1;
};

// Over the credit list (MATFUN, NOME, INIAQU, FIMAQU, INIG01, RETORNO, LIQUIDO) as the
// screen filters and orders it; referencia: the month of the vacations.
class TFR_PrintRelFerias : public QObject {
public:
    TFR_PrintRelFerias(ClientDataSet *lista, ClientDataSet *empresa, const QString &referencia,
                       QObject *owner = nullptr);
    report::Report *RLReport1;
};

} // namespace zuzaz
