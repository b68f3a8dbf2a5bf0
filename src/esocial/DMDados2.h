#pragma once

#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;

// The data module of the worker events (admission returns, occupational health, leave,
// notice), the health professionals, the closing event, and a few datasets of other
// subsystems (pay-slip list, wage-reduction agreements, payroll comparison, web
// employees, contracts). Its datasets run on the main database (FuncWeb_CDS on the web
// pay-slip database); screens open, edit, post and apply them and may replace a query.
// A stored code of a column below shows as its text; a value not listed as empty text.
class TDados2 : public DataModule {
    Q_OBJECT

public:
    explicit TDados2(TDMDados &dados, QObject *parent = nullptr);

    ClientDataSet *Medicos_CDS;     // MEDICOS, all rows
    ClientDataSet *S2210_CDS;       // S_2210 of one employee (wmat)
    ClientDataSet *S2220_CDS;       // S_2220 of one employee (WMAT)
    ClientDataSet *S2220Exe_CDS;    // S_2220EXAMES of one ASO record (wid)
    ClientDataSet *S2230_CDS;       // S_2230 of one month (wmes) with the employee's name
    ClientDataSet *AvisoPrevio_CDS; // RESCISAO_AVISO of one employee (wmat)
    ClientDataSet *S1299_CDS;       // S_1299 by period; SIT_ES "0" "Aberto", "9" "Fechado "
    ClientDataSet *S2200_CDS;       // S_2200 of one employee (wmat)
    ClientDataSet *S2200Ret_CDS;    // S_2200RETORNO of one send (wid) with the return texts
    ClientDataSet *S1200_CDS;       // S_1200 by send date
    ClientDataSet *S1200Ret_CDS;    // S_1200RETORNO of one send (wid) with the return texts
    ClientDataSet *ES1030_CDS;      // ES_1030
    ClientDataSet *CCPDF_CDS;       // FOLGERAL of one month (wmes) and company (wemp), e-mail columns
    ClientDataSet *FuncMP936_CDS;   // FUNCIONARIOS_MP936 of one employee and month (wmat, wmes)
    ClientDataSet *FuncWeb_CDS;     // web FUNCIONARIOS of one employee (wmat)
    ClientDataSet *FLCompara_CDS;   // FLCOMP of one month (wmes)
    ClientDataSet *RDComp_CDS;      // RDCOMP of one employee and month (wmat, wmes)
    ClientDataSet *Contrato_CDS;    // CONTRATO, all rows

    // The name of a period MMYYYY by its first two characters ("Maio", "Décimo  ").
    static QString nomeDoPeriodo(const QString &mesAno);
};

extern TDados2 *Dados2;

} // namespace zuzaz
