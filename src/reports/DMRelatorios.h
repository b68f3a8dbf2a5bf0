#pragma once

#include "data/DataModule.h"
#include "platform/currency/Currency.h"

namespace zuzaz {

class TDMDados;

// The report data module: the selections the printed reports read (the month's
// released payroll with its items, the registry list, summaries by item, sector,
// batch, contract and year), a few selections other screens borrow (loans, salary
// table, dependants, vacation averages), the in-memory lists, the words shown for
// status codes and the audit hooks of the loan tables. Created after TDMDados; its
// datasets run on the main module's connections.
//
// Parameters, filters and index orders stay as the last screen left them: every
// caller sets all three before it opens a chain. Every chain over a company's data
// takes the company as :wemp; the payroll selections keep only the sectors the user
// ticked (SETUSU.IMPRIM 0 of user :wusu) and, where the list says so, the contract
// types and jobs ticked (IMPRIM 0). The SQL texts are in ConsultasRelatorios.h.
class TDMRelat : public DataModule {
    Q_OBJECT

public:
    // On the connections of the process-wide main module (unconnected without one).
    explicit TDMRelat(QObject *parent = nullptr);
    explicit TDMRelat(TDMDados &dados, QObject *parent = nullptr);
    ~TDMRelat() override;

    // Released payroll of a month (:wmes, :wemp, :wusu, :wtab), key MATFUN;EMPRESA;MESANO;
    // its items follow the current row in CDS_RdeGeral. Screens write status, print flag,
    // web release, payment information and batch back through it (apply is theirs).
    ClientDataSet *CDS_Zuzaz, *CDS_RdeGeral;
    // Sums over the rows that pass the current filter of CDS_Zuzaz: TOTAL (net),
    // TBRUTO (gross), TDESC (deductions).
    Currency TOTAL() const;
    Currency TBRUTO() const;
    Currency TDESC() const;

    ClientDataSet *CDS_RelBco, *CDS_resBases, *CDS_BasesRes, *CDS_Cesta, *CDS_Associados, *CDS_Contrib,
        *CDS_RemDesc, *CDS_Aniversario, *CDS_FuncSetor, *CDS_ResLotes, *CDS_ResPrevSet, *CDS_RelCad,
        *CDS_CodRDESetor, *CDS_MedFerias, *CDS_RdeAno, *CDS_TabSal, *CDS_ResPgAnual, *CDS_Decimo, *CDS_FuncDep,
        *CDS_RdeComp, *CDS_ZuzazComp, *CDS_ConfLiq, *CDS_ResGer, *CDS_Bases, *CDS_VlDesc, *CDS_ResSet;
    // Complementary payments (FOLCOMP) of a month paid on a date (:wmes, :wemp, :wdat).
    ClientDataSet *CDS_FolComp;
    DataSource *DS_FolComp;
    ClientDataSet *Emprestimo_CDS, *EmpParc_CDS, *EmprestPP_CDS, *LotePag_CDS, *Consig_CDS, *TipoCont_CDS,
        *ResRecurso_CDS, *ResRdeAno_CDS, *ResSetEnc_CDS;
    DataSource *DS_Zuzaz, *DS_RdeGeral, *DS_RelBco, *DS_resBases, *DS_BasesRes, *DS_Cesta, *DS_Associados,
        *DS_Contrib, *DS_RemDesc, *DS_Aniversario, *DS_FuncSetor, *DS_ResLotes, *DS_ResPrevSet, *DS_RelCad,
        *DS_CodRDESetor, *DS_MedFerias, *DS_RdeAno, *DS_TabSal, *DS_ResPgAnual, *DS_Decimo, *DS_FuncDep,
        *DS_RdeComp, *DS_ZuzazComp, *DS_ConfLiq, *DS_ResGer, *DS_Bases, *DS_VlDesc, *DS_ResSet;
    DataSource *Emprestimo_DS, *EmpParc_DS, *EmprestPP_DS, *LotePag_DS, *Consig_DS, *TipoCont_DS,
        *ResRecurso_DS, *ResRdeAno_DS, *ResSetEnc_DS;

    // In memory: the bases summary by month, the month close's divergent nets, the
    // calculation screen's summary by sector and the bank-deposit list.
    ClientDataSet *CDS_PrintResBases, *CDS_DifLiq, *ResumoSet_CDS, *CDS_ArqBco;
    DataSource *DS_PrintResBases, *DS_DifLiq, *ResumoSet_DS, *DS_ArqBco;

    // The audit snapshots (ESP_LOG) of one audit record, WHERE ID_LOG= :WID, on the
    // yearly log connection TOLV_LOG; fields CODIGO, ID_LOG, CONTEUDO.
    ClientDataSet *Log_CDS = nullptr;
    DataSource *Log_DS = nullptr;

    // Appends one row of the deposit list for the employee at the current row of
    // DMDados.CDS_Funcionarios (his salary account, code, name and CPF as they are now)
    // with the amount in LIQUIDO and IMPRIM "S", and posts it. It checks nothing and
    // merges nothing: the caller positions the employee and validates the account.
    void GravaArqBco(const Currency &Valor);

private:
    void cria(TDMDados *dados);
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
