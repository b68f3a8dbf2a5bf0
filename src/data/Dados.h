#pragma once

#include "DataModule.h"

namespace zuzaz {

// The main data module: the connections of the chosen client and the shared
// dataset chains every subsystem reads and writes.
class TDMDados : public DataModule {
    Q_OBJECT

public:
    explicit TDMDados(QObject *parent = nullptr);
    ~TDMDados() override;

    // Connections
    db::Database TOLV{QStringLiteral("TOLV")};          // main database DAVRIN.FDB
    db::Database TOLV_OUT{QStringLiteral("TOLV_OUT")};  // auxiliary reference database
    db::Database TOLV_LOG{QStringLiteral("TOLV_LOG")};  // audit log of the year
    db::Database CC_Web{QStringLiteral("CC_Web")};      // web pay-slip database

    // Shared chains (CDS_X; the data source DS_X beside each)
    ClientDataSet *CDS_Funcionarios, *CDS_Empresa, *CDS_Cargos, *CDS_TabRde, *CDS_Parametros, *CDS_FolMes,
        *CDS_RdeMes, *CDS_RdePrev, *CDS_FolGeral, *CDS_RdeGeral, *CDS_RdeFix, *CDS_Ferias, *CDS_RdeFer,
        *CDS_Ocorrencias, *CDS_Depend, *CDS_Rescisoes, *CDS_RdeRes, *CDS_Setores, *CDS_Secretarias, *CDS_Depart,
        *CDS_TabOco, *CDS_Meses, *CDS_Horario, *CDS_Usuarios, *CDS_Contrato, *CDS_Sindicatos, *CDS_Lotes,
        *CDS_ExtMes, *CDS_Calend, *CDS_Bancos, *CDS_CadCEI, *CDS_SalMin, *CDS_Grupos, *CDS_TabCargos,
        *CDS_HistSala, *CDS_RatSet, *CDS_CodDepend;
    DataSource *DS_Funcionarios, *DS_Empresa, *DS_Cargos, *DS_TabRde, *DS_Parametros, *DS_FolMes, *DS_RdeMes,
        *DS_RdePrev, *DS_FolGeral, *DS_RdeGeral, *DS_RdeFix, *DS_Ferias, *DS_RdeFer, *DS_Ocorrencias, *DS_Depend,
        *DS_Rescisoes, *DS_RdeRes, *DS_Setores, *DS_Secretarias, *DS_Depart, *DS_TabOco, *DS_Meses, *DS_Horario,
        *DS_Usuarios, *DS_Contrato, *DS_Sindicatos, *DS_Lotes, *DS_ExtMes, *DS_Calend, *DS_Bancos, *DS_CadCEI,
        *DS_SalMin, *DS_Grupos, *DS_TabCargos, *DS_HistSala, *DS_RatSet, *DS_CodDepend;

    // Scratch datasets: any SQL text on TOLV (CDS_Geral) and on TOLV_LOG (TB_GeralLog).
    ClientDataSet *CDS_Geral;
    ClientDataSet *TB_GeralLog;

    // The next code of a table: 1 when the field's dataset is not inserting a row or
    // the table is empty; otherwise the greatest value of the field plus one.
    int NovoCod(const QString &table, const QString &fieldName, const Field &field);

    // Disconnects the client's connections (before they are re-pointed).
    void disconnectAll();
};

// The process-wide instance (created by the main block; null before).
extern TDMDados *DMDados;

} // namespace zuzaz
