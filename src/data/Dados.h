#pragma once

#include "DataModule.h"

namespace zuzaz {

struct RegistroLog;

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
        *CDS_HistSala, *CDS_RatSet, *CDS_CodDepend, *CDS_Contas;
    DataSource *DS_Funcionarios, *DS_Empresa, *DS_Cargos, *DS_TabRde, *DS_Parametros, *DS_FolMes, *DS_RdeMes,
        *DS_RdePrev, *DS_FolGeral, *DS_RdeGeral, *DS_RdeFix, *DS_Ferias, *DS_RdeFer, *DS_Ocorrencias, *DS_Depend,
        *DS_Rescisoes, *DS_RdeRes, *DS_Setores, *DS_Secretarias, *DS_Depart, *DS_TabOco, *DS_Meses, *DS_Horario,
        *DS_Usuarios, *DS_Contrato, *DS_Sindicatos, *DS_Lotes, *DS_ExtMes, *DS_Calend, *DS_Bancos, *DS_CadCEI,
        *DS_SalMin, *DS_Grupos, *DS_TabCargos, *DS_HistSala, *DS_RatSet, *DS_CodDepend, *DS_Contas;
    // Signature stamps (its data source keeps the name the screens use) and the code
    // lists of the company record.
    ClientDataSet *CDS_Carimbo, *CDS_Simples, *CDS_CodReceitaDIRF, *CDS_NaturezaDIRF;
    DataSource *DS_Carimbro, *DS_Simples, *DS_CodReceitaDIRF, *DS_NaturezaDIRF;
    // The reference lists of the employee record: schooling levels, nationalities,
    // disability types and SEFIP occurrences (the admission types are TDMdados1's).
    ClientDataSet *CDS_GrauInst, *CDS_Nacion, *CDS_TipoDef, *CDS_OcoSefip;
    DataSource *DS_GrauInst, *DS_Nacion, *DS_TipoDef, *DS_OcoSefip;
    // The rights each occurrence gives on a termination (RESCISAODIREITOS, by code, with
    // the occurrence's DESCRICAO joined), kept by the rights-table editor.
    ClientDataSet *CDS_DirRes;
    DataSource *DS_DirRes;
    // Annual summary of a base year and company (WANO, WEMP, WEMP1 = the company), one row
    // per CPF with the employee's ADMISSAO, NOME, PIS, DNASCTO, DESLIG, PREV_COMP and
    // health-plan code (CODPLANO), ordered by CPF.
    ClientDataSet *CDS_DIRF;
    DataSource *DS_DIRF;
    // RAIS table of a base year and company (WANO, WEMP, WTAB = the company's salary
    // table), one row per employee whose job is in that table, with the employee's
    // ADMISSAO, NOME, PIS, ANOCHEG, DNASCTO, CPF, NACIONALIDADE, GRAU, CTPS, SERIE,
    // TIPOADMISSAO, RAIS_VINC, RACA, TIPODEFIC and the job's CODCBO (read only).
    ClientDataSet *CDS_Rais;
    DataSource *DS_Rais;
    // The employee's other employment links covering a date (wmat, wdata), one row:
    // INSS_DESC (INSS the other employers withheld) and BASE_INSS (their INSS base),
    // both null when he has no such link.
    ClientDataSet *DuploVinc_CDS;
    DataSource *DuploVinc_DS;

    // Scratch datasets: any SQL text on TOLV (CDS_Geral) and on TOLV_LOG (TB_GeralLog).
    ClientDataSet *CDS_Geral;
    ClientDataSet *TB_GeralLog;

    // The next code of a table: 1 when the field's dataset is not inserting a row or
    // the table is empty; otherwise the greatest value of the field plus one.
    int NovoCod(const QString &table, const QString &fieldName, const Field &field);

    // Before a delete: "Arquivo Vazio Excluir ???" on an empty dataset, else the Yes/No
    // question; on Yes deletes the current row and applies it at once.
    bool ConfirmaExclusao(ClientDataSet &cds);
    // NOME of the MESES row whose MES is the number (the first row's name when none is).
    QString DescricaoMes(int mes);

    // Disconnects the client's connections (before they are re-pointed).
    void disconnectAll();

    // --- audit log (Auditoria.cpp) ---
    // Writes one audit record of the dataset's current row: a TAB_LOG row (table name,
    // employee code or 0, operation 0 inclusion / 1 change / 2 deletion, user, machine,
    // date and time) and its ESP_LOG snapshot, in the audit database of the year. A
    // failure to write reaches the caller (and stops the action that called the hook).
    // Always answers false.
    bool GravaLog(const QString &tabela, ClientDataSet &dataSet, int matFun, int operacao);
    // Writes audit records already taken: in the transaction open on the log connection
    // (one over the changed database and the audit database), otherwise in one of their
    // own, all of them or none.
    void GravaRegistrosLog(const QList<RegistroLog> &registros);

    // --- salary look-ups and print-selection marks (RegrasSalario.cpp) ---
    // The salary of the job at the level in the company's current salary table
    // (SALARIO01 ... SALARIO12; 0 for another level or a job the table lacks). Reopens
    // CDS_Cargos on that job alone. When the current employee's NIVSAL is null: the
    // level message and 0, nothing written. With naoGrava false the result also goes
    // into the employee's SALARIO (salary type 1), posted and applied.
    Currency SalarioNivel(const QString &cargo, int nivel, bool naoGrava);
    // The salary of another job at the current employee's level, levels 1 to 6 only
    // (0 above). Leaves CDS_Cargos on the company's table, filtered on the job.
    Currency SalarioCargo(const QString &cargo);
    // The sum of the employee's earning fixed items not yet exhausted: "V" the value,
    // otherwise the percentage of the minimum wage ("M") or 0; an "S" item the
    // percentage of the base salary. Reopens CDS_RdeFix on those items.
    Currency SomaFixos(int matFun, const Currency &salarioBase);
    // Print marks (IMPRIM 0 selected, 1 not).
    void MarcaTodosCargos(int valor);                          // every job of every company
    void MarcaTodosSetUsu(int valor, ClientDataSet *setUsu);    // the logged user's sectors; refreshes setUsu
    void MarcaCargoAtual(int valor);                           // current job, then the next one
    void MarcaSetUsuAtual(int valor, ClientDataSet &setUsu);   // current SETUSU row, then the next one
    void InverteImprim(ClientDataSet &dataSet);                // 0 -> 1, anything else -> 0
};

// The process-wide instance (created by the main block; null before).
extern TDMDados *DMDados;

} // namespace zuzaz
