#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The report data module: the datasets of the report forms. Created after TDMDados;
// its datasets run on the main module's connections.
class TDMRelat : public DataModule {
    Q_OBJECT

public:
    explicit TDMRelat(QObject *parent = nullptr);

    // The audit snapshots (ESP_LOG) of one audit record, WHERE ID_LOG= :WID, on the
    // yearly log connection TOLV_LOG; fields CODIGO, ID_LOG, CONTEUDO.
    ClientDataSet *Log_CDS = nullptr;
    DataSource *Log_DS = nullptr;

    // The members of a union (FUNCIONARIOS.CNPJSIND = :wcnpj) of the company :wemp, with
    // their sector and their job in the salary table :wtab (both of the employee's
    // company), ordered by name: CODIGO, NOME, NOMESETOR, NOMECARGO, CNPJSIND.
    ClientDataSet *CDS_Associados = nullptr;
    DataSource *DS_Associados = nullptr;
    // The union fees of one released month (:wmes "MMYYYY") of the company :wemp: the
    // members' RDEGERAL items of the code :wcod, or of each union's own CODRDE while no
    // code was given; ordered by the union's CNPJ and the employee's name. Fields MATFUN,
    // NOME, CTPS, SERIE, VALOR, CNPJSIND, CODRDE, ADMISSAO, SINDICATO, CNPJ.
    ClientDataSet *CDS_Contrib = nullptr;
    DataSource *DS_Contrib = nullptr;
    // The deduction codes above "502" of the company :wemp, by description.
    ClientDataSet *CDS_RemDesc = nullptr;
    DataSource *DS_RemDesc = nullptr;
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
