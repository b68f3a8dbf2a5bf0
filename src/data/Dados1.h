#pragma once

#include "DataModule.h"
#include "platform/currency/Currency.h"

#include <optional>

namespace zuzaz {

class TDMDados;

// The auxiliary data module: code tables, user rights, formulas, templates and
// the audit-log dataset. Its datasets run on the main module's connections.
class TDMdados1 : public DataModule {
    Q_OBJECT

public:
    explicit TDMdados1(TDMDados &dados, QObject *parent = nullptr);
    ~TDMdados1() override;

    ClientDataSet *CDS_TipoLanc, *CDS_NivUsuario, *CDS_TabSistema, *Tabelas_CDS, *CDS_Formula, *CDS_CodForm,
        *CDS_ArqLog, *CDS_TipoSalario, *CDS_Estados, *CDS_CodRes, *CDS_TabCBO;
    DataSource *DS_TipoLanc, *DS_NivUsuario, *DS_TabSistema, *Tabelas_DS, *DS_Formula, *DS_CodForm, *DS_ArqLog,
        *DS_TipoSalario, *DS_Estados, *DS_CodRes, *DS_TabCBO;
    // IBGE cities and the SEFIP, RAIS and CAGED code lists of the company record.
    ClientDataSet *CDS_CodIbge, *CDS_SefipFPAS, *CDS_SefipTabPag, *CDS_SefipTabRec, *CDS_TipoPonto, *CDS_PorteCAGED;
    DataSource *DS_CodIbge, *DS_SefipFPAS, *DS_SefipTabPag, *DS_SefipTabRec, *DS_TipoPonto, *DS_PorteCAGED;
    // Admission types of the employee record, each with its CAGED movement code.
    ClientDataSet *CDS_TipoAdm;
    DataSource *DS_TipoAdm;
    // Address types, DIRF occupation natures and principal occupations, self-employed
    // service providers (the general look-up lists and filters them).
    ClientDataSet *TipoEndCDS, *OcupacaoCDS, *OcupPrinCDS, *TerceiosCDS;
    DataSource *TipoEndDS, *OcupacaoDS, *OcupPrinDS, *TerceiosDS;
    // The fraction of an hour of a number of minutes (TAB_MINUTOS of MINUTO = :wmin).
    ClientDataSet *CDS_Minutos;
    DataSource *DS_Minutos;
    // An employee's bank accounts (FUNCIONARIOS_CTASAL); the employee record reopens it on
    // one employee and company before the accounts screen.
    ClientDataSet *CDS_FuncCtaSal;
    DataSource *DS_FuncCtaSal;

    // Rights check before include (0), change (1), delete (2) or print (3) on a table,
    // by the logged user's USUARIOS_ACESSO row for it (1 in the operation's column
    // refuses; no row allows everything; level 9 is never refused). A refusal shows its
    // message here; the caller stops silently on false. Leaves CDS_TabSistema indexed by
    // NOME on the table's row. The dataset is the caller's (not used).
    bool VerificaAcesso(int operacao, const QString &tabela, ClientDataSet *dataSet = nullptr);

    // The value of overtime hours of pay item "110" on a salary (HoraExtra.h): the hours
    // in h,mm, JORNADA of the employee current in DMDados.CDS_Funcionarios, EXTR110 of
    // the session's company, the minutes' fraction from CDS_Minutos. 0 for any other code.
    Currency ValorHoraExtra(const QString &codigo, const Currency &horas, const Currency &salario);
    // The IRRF on a base, the same rule as CalculaIRRF (RegrasIRRF.h): the bands of the
    // current parameter row, the simplified discount and the reduction on the taxable
    // income the base was taken from (the base itself when not given); sets
    // AliquotaAtual. For the vacation tab.
    Currency CalculaIRRF(const Currency &base, const std::optional<Currency> &rendimento = std::nullopt);
    // The INSS base (FOLGERAL.BASINSS) of a released month of the employee of the current
    // row of DMDados.CDS_Rescisoes, in the current company; 0 without a row or a value.
    Currency BaseINSSMes(int mes, int ano);
    // Appends one pay item entered by hand (TIPO 1) to DMDados.CDS_RdeMes for the
    // employee, in the session's company and the month of the current payroll header
    // (DMDados.CDS_FolMes), with the catalogue's incidence flags; the 13th-salary codes
    // take kind 8. Posted and applied at once, without looking for an existing item: a
    // second item of the same key is refused by the database (reconcile dialog).
    void GravaRdeMes(int matFun, int tipo, int quant, const QString &codigo, const Currency &valor);

private:
    TDMDados &m_dados;
};

extern TDMdados1 *DMdados1;

// The module of third-party and reference data: the auxiliary reference database.
class TDadosTerc : public DataModule {
    Q_OBJECT

public:
    explicit TDadosTerc(TDMDados &dados, QObject *parent = nullptr);
    ~TDadosTerc() override;

    ClientDataSet *CDS_GruCNAE, *CDS_TabCNAE, *CDS_GruCBORais, *CDS_CboRais, *CDS_NatJuridica;
    DataSource *DS_GruCNAE, *DS_TabCNAE, *DS_GruCBORais, *DS_CboRais, *DS_NatJuridica;
    // Payment lots (on the main database).
    ClientDataSet *Lotes_CDS;
    DataSource *Lotes_DS;
    // The session company's secretariats (wemp), behind the lots' "NOMESEC": LOTES
    // carries the secretariat's code without a company.
    ClientDataSet *SecLotes_CDS;
    DataSource *SecLotes_DS;
    // Differences and errors of a payroll imported from another system (ERROS_IMPFOL of
    // an employee and month: wmat, wmes), on the main database.
    ClientDataSet *ErrosImp_CDS;
    DataSource *ErrosImp_DS;
    // The pay-item codes a bank takes as consigned deductions (BANCOS_CONSIG rows of the
    // bank :wbanco, with the item's DESCRICAO from the catalogue of the company :wemp), on
    // the main database.
    ClientDataSet *CodConsig_CDS;
    DataSource *CodConsig_DS;
    // The health-plan operators (PLANO_SAUDE, every row), on the main database.
    ClientDataSet *PlanoSaudeCDS;
    DataSource *PlanoSaudeDS;
};

extern TDadosTerc *DadosTerc;

} // namespace zuzaz
