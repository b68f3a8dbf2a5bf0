#pragma once

#include "data/DataModule.h"
#include "platform/currency/Currency.h"

#include <QDate>

namespace zuzaz {

class TDMDados;
class TabelasDaExecucao;

// The calculation-support data module: the datasets of the calculation and the
// small session tables (schema updates applied, session rows, the calculation lock,
// menu rights, the user's sectors), the holidays of a period, and the routines the
// calculation, the employee record and the batch entries share: the month's salary
// by period, the fixed items valued for a number of days, formula bases, the
// mandatory-field checks, the sectors' print marks, the value of a batch entry by its
// formula, the progressive INSS, and the helpers of user-defined report columns.
class TFuncCalc_DM : public DataModule {
    Q_OBJECT

public:
    explicit TFuncCalc_DM(TDMDados &dados, QObject *parent = nullptr);
    ~TFuncCalc_DM() override;

    ClientDataSet *AtzBanco_CDS;      // CONTROLE_VERSAO rows of one command
    ClientDataSet *UsuCntAcesso_CDS;  // open session rows of a user on a machine
    ClientDataSet *Calc_CDS;          // the calculation lock rows held
    ClientDataSet *UsuMod_CDS;        // the user's menu rights
    ClientDataSet *SetUsu_CDS;        // the user's sectors
    ClientDataSet *ParSis_CDS;        // the system parameters (PAR_SISTEMA), found by PAR_ID
    ClientDataSet *CamposObr_CDS;     // the mandatory fields of one table (wtb)
    ClientDataSet *Feriados_CDS;      // FERIADOS dated between :di and :df
    ClientDataSet *SIOPECat_CDS;      // the SIOPE categories (SIOPE_CAT), by description
    ClientDataSet *SIOPELocal_CDS;    // the SIOPE work locations (SIOPE_LOCAIS), by description
    DataSource *AtzBanco_DS, *UsuCntAcesso_DS, *Calc_DS, *UsuMod_DS, *SetUsu_DS, *ParSis_DS, *CamposObr_DS,
        *Feriados_DS, *SIOPECat_DS, *SIOPELocal_DS;

    // In memory, one row: f1 .. f4, the contribution of each progressive INSS tier of the
    // last employee computed (a tier his base did not reach is empty).
    ClientDataSet *INSS_CDS;
    // The released month of a person's first registration (SEQCPF 1): wmat, wmes. Kept
    // for a second registration's INSS; no routine opens it, so a second registration
    // is computed like any employee.
    ClientDataSet *DPVinc_CDS;
    DataSource *INSS_DS, *DPVinc_DS;

    ClientDataSet *RdeFix_CDS;     // RDEFIXAS of an employee (wmat); callers replace the SQL
    ClientDataSet *CDS_ResForma;   // BASE: sum of VALOR of an employee's fixed items composing a formula
    ClientDataSet *FormCod_TB;     // FORMULAS_COD of one formula (wcod)
    ClientDataSet *SalBase_TB;     // SAL_BASE: the level salary of an employee (wcod), levels 1 to 12
    ClientDataSet *TabSal1_CDS;    // TAB_SALARIOS of an employee (wmat) covering wdt1 .. wdt2
    ClientDataSet *TabSal_CDS;     // TAB_SALARIOS of an employee (wmat), the salary history screen
    ClientDataSet *MesProc_CDS;    // MES_PROC; callers replace the SQL
    // Per SEFIP occurrence code of a month (wmes, wemp) with an additional RAT above 0:
    // CODOCO, ALIQ, BASFGTS and DIVIDE = BASFGTS * ALIQ / 100.
    ClientDataSet *AgNoc_CDS;
    DataSource *AgNoc_DS;
    // The sum of DIVIDE of the month: the RAT for harmful agents.
    Currency TotalAgNoc(const QString &mesAno, int empresa);
    DataSource *RdeFix_DS, *DS_ResForma, *FormCod_DS, *SalBase_DS, *TabSal1_DS, *TabSal_DS, *MesProc_DS;

    // First and last day of the processing month, as SalarioNoMes set them last.
    QDate PrimeiroDiaMes, UltimoDiaMes;
    // The level salary of the employee CalculaFixos valued last (read by BaseFormula).
    Currency SalarioNivelAtual;

    TDMDados &dados() const { return m_dados; }

    // While "Calcular Todos" runs: the company tables it has read (the run owns them);
    // null otherwise, and each employee's calculation reads them itself.
    TabelasDaExecucao *tabelasDaExecucao = nullptr;

    // The progressive INSS of the current employee (RegrasINSS.h, inssProgressivo) on the
    // current parameter row, with his links of the processing month; refills INSS_CDS.
    // AliquotaAtual is not changed.
    Currency CalcINSSProgressivo(const Currency &base);

    // The mandatory-field checks (data/CamposObrigatorios.h) on CamposObr_CDS: on save,
    // every empty mandatory column of the record's row (one message each); on leaving a
    // field, that field by its kind. True when a message was shown.
    bool ChecaCamposObrig(const QString &tabela, ClientDataSet &registro);
    bool ChecaCampoObrig(const QString &tabela, const QString &campo, const QString &tipo, const QString &valor);

    // The text trimmed and filled with blanks up to the width: after it for mode "F",
    // before it for any other mode; a longer text is returned whole.
    static QString PadColuna(const QString &texto, const QString &modo, int largura);
    // "IN" integer, "NU" floating or exact numeric, "D2" date, "DT" date-time, "ST" the rest.
    static QString TipoColuna(FieldType tipo);

    // The salary of the employee (the current employee row when none is given) from the
    // one TAB_SALARIOS period covering the whole processing month (the first such row
    // when several do); 0 when none does. Sets PrimeiroDiaMes and UltimoDiaMes and leaves
    // TabSal1_CDS on that period.
    Currency SalarioNoMes();
    Currency SalarioNoMes(int matFun);

    // The employee's fixed items valued for a number of days (SalarioNivelFixos,
    // RegrasSalario.h: the same level look-up and message, selections, valuation,
    // proration and writes); the level salary (0 for a level outside 1 to 12) is kept in
    // SalarioNivelAtual. A formula item is valued on the month values of the employee's
    // own items composing it, prorated once.
    Currency CalculaFixos(int matFun, int dias);
    // The current employee's formula base of a pay item: the sum of VALOR of his fixed
    // items of the current company composing the formula (CDS_ResForma), plus
    // SalarioNivelAtual when "101" composes it; 0 when nothing does.
    Currency BaseFormula(const QString &codigo);

    // Print marks (0 selected, 1 not) of the sectors of one company (every company when
    // none is given), or of the logged user's copy of them: code "T  " every sector, a
    // nine-character code that sector, any other code the sectors whose first three
    // characters it is.
    void MarcaSetores(int marca, const QString &codigo, int empresa = 0);
    void MarcaSetUsu(int marca, const QString &codigo);

    // The value of the current batch entry of DMDados.CDS_Lotes by its item's formula
    // (TDMdados1.ValorFormula on the entry's QUANT); 0 unless the item has exactly one
    // formula. The base by BASE_CALC: 0 the month's salary (SALMES) and 2 the gross
    // (BRUTO) of the employee's payroll header of the entry's month, 1 the minimum
    // wage, 3 the level salary (SalBase_TB) plus his fixed items of the formula's codes
    // refreshed for 30 days (then only BASE_OPERACAO 0 or 2 give a value); anything else
    // 0. Leaves DMDados.CDS_Funcionarios on the entry's employee; writes nothing.
    Currency ValorFormulaLote();

    // Appends and applies one import-error row (ERROS_IMPFOL, through
    // DadosTerc.ErrosImp_CDS), then refreshes it.
    void LogErroImporta(int matFun, const QString &codigoOutro, const QString &observacao, const QString &mesAno,
                        const QString &codrde);

    // Deletes the file (a system path, "C:\Velmo\..." mapped). When it exists and cannot
    // be deleted: shows "Não foi possivel excluir o arquivo - " + the path and returns
    // false; true when deleted or not there.
    static bool ApagaArquivo(const QString &arquivo);
    // The deletion itself (QFile::remove); tests replace it to play a locked file. Null
    // restores it.
    static void defineRemocaoArquivo(std::function<bool(const QString &)> remove);

    // Sends one e-mail through the eSocial monitor (the e-mail commands of its exchange
    // folder). The exchange lives in the eSocial library: the main form installs it in
    // enviaEmailMonitor at start-up; without it nothing is sent.
    void EnviaEmailMonitor(const QString &para, const QString &assunto, const QString &texto,
                           const QString &anexo);
    static inline std::function<void(const QString &para, const QString &assunto, const QString &texto,
                                     const QString &anexo)>
        enviaEmailMonitor;

private:
    TDMDados &m_dados;
};

extern TFuncCalc_DM *FuncCalc_DM;

} // namespace zuzaz
