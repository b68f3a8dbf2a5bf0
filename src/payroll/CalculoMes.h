#pragma once

#include "payroll/LancaFixa.h"
#include "payroll/LancaRde.h"
#include "payroll/TabelasDaExecucao.h"
#include "payroll/Vinculos.h"
#include "platform/currency/Currency.h"

#include <QString>
#include <optional>

// The monthly calculation of one employee: the pay items of the employee of the current
// payroll header (DMDados.CDS_FolMes) for the session's month and company, written in a
// fixed order of steps through the item writer. The database adds the items up into the
// header's totals after every write, so each step sees the totals of the items written
// before it.
//
// Expected in place: CDS_FolMes on the employee's header, CDS_Funcionarios on the
// employee (AbreFuncionario), CDS_Calend on the month's calendar.
namespace zuzaz {

class TDMDados;
class TFuncCalc_DM;

// "Férias do Funcionário - " + code + " - " + name + " Não Foi liberada Calculo Interrompido"
QString textoFeriasNaoLiberadas(int matFun, const QString &nome);
// The refusal of an earlier link's calculation that would change what a later link's month
// of the person, already released, rests on (named; undo its release).
QString TextoVinculoPosteriorLiberado(const QString &liberados);
// The warning of an earlier link calculated with other pay after a later link's termination
// was released: what the termination withheld, what it would withhold now, the difference.
QString TextoRescisaoPosteriorLiberada(const QString &rescisao, const Currency &retido, const Currency &agora);

class CalculoMes {
public:
    CalculoMes(TDMDados &dados, TFuncCalc_DM &calc);

    // How the earnings part of the calculation ended.
    enum class Fim {
        Continua,        // the deductions and taxes follow
        ForaDaFolha,     // terminated employee: his header and items of the month were removed
        AfastadoSemDias  // leave without paid days: only the header's zeroed totals were stored
    };

    // The earnings of the employee: vacation receipt, exclusion of terminated employees,
    // base salary, days, leave, salary, fixed items, month quantities and the
    // length-of-service allowance. A vacation receipt of the month not released shows
    // its message and throws Abort (the whole calculation run stops).
    Fim CalcNovo();
    // The two halves of CalcNovo: the earnings (up to the length-of-service allowance)
    // and, when they end with Continua, the benefits, deductions, INSS, IRRF and the
    // FGTS base of a leave. DMDados.CDS_Parametros must be on the company's statutory row.
    Fim CalculaProventos();
    void CalculaDescontos();

    // The calculation state of the last call (read by the deductions and taxes).
    DiasCalculo dias;                  // days worked, leave days and the leave kind
    int tipoOcorrencia = 0;            // item kind of the first open occurrence
    int codigoOcorrencia = 0;          // code of the first open occurrence (0 without one)
    int ocorrenciasAbertas = 0;
    Currency salarioBase;              // stored by the caller as FOLMES.SALMES
    bool ferias = false;               // the month's receipt was found released
    Currency valorFerias;              // the receipt's earnings of the month
    Currency salarioMesFerias;         // the salary item of a vacation month
    Currency baseFGTSAfastamento;      // the FGTS base of a leave, restored at the end
    // Set by the caller when the employee has a job-retention agreement for the month:
    // the salary and the fixed items are then paid on 30 days at least.
    bool temAcordoNoMes = false;
    // Set by the caller that has just read the employee's month view (MostraSituacao) in
    // the same transaction: the open occurrences and the vacation receipts are taken as
    // CDS_Ocorrencias and CDS_Ferias hold them, and the view is not read again.
    bool situacaoLida = false;
    // The header is read back at the end of the deductions, its totals as the database
    // keeps them. A caller that writes the header next with a RETURNING of every column
    // (the month's run) turns it off: the write brings the header back, the employee's
    // last items travelling with it.
    bool releCabecalhoNoFim = true;

    // The sums of the person's links in the month as the INSS step recorded them last
    // (VerVinculo).
    BasesVinculos bases;

    LancamentoRde &lancamento() { return m_lanca; }

private:
    void abreOcorrencias(int matFun);
    bool feriasDoMes(int matFun);
    bool foraDaFolha(int matFun);
    void calculaSalarioBase();
    void diasDaAdmissao();
    bool afastamento(int matFun);
    void lancaSalario(int matFun);
    void lancaFixos(int matFun);
    void lancaExtras(int matFun);
    void lancaTempoServico(int matFun);
    void lancaPlanoSaude(int matFun);
    void lancaFaltasAtrasos(int matFun);
    void lancaAlimentacao(int matFun);
    void lancaSalarioFamilia(int matFun);
    void lancaContribuicaoSindical(int matFun);
    void lancaRevisaoDecimo(int matFun);
    void lancaINSS(int matFun);
    void lancaIRRF(int matFun);
    void lancaINSSSozinho(int matFun, Currency inss);
    void lancaIRRFSozinho(int matFun);
    void avisaNaoRetido(int matFun, const NaoRetido &naoRetido, bool semIrrf);
    void baseFGTSDoAfastamento();
    void limpaImpostosPendentes(int matFun);
    void verVinculo();
    // The job of the employee's salary table: the run's when one is running, else read
    // once per employee (nothing the calculation writes changes it).
    const CargoTabela &cargoDaTabela(const QString &codigo);
    // SalarioNivelFixos on the level salary of the employee's job as cargoDaTabela has it.
    Currency valorizaFixos(int matFun, int dias);
    int seqCpf(int matFun);
    void confereRescisoesPosteriores(int matFun);
    // True when the person is known to hold no other header of the month than this one.
    bool semOutroVinculo(const QString &cpf, const QString &mesAno);

    // The month's headers of the person's other links (same CPF, every company).
    const std::vector<VinculoDoMes> &outrosVinculos(int matFun);
    Currency rendimentoIRRF(int matFun);
    bool primeiroPeriodoFeriasNoMes() const;
    Currency totalCabecalho(const char *coluna);

    QString parametroSistema(const QString &parId);
    bool admitidoNoMesDepoisDoDia1() const;

    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    LancamentoRde m_lanca;
    // The other links' headers of the month, read once per employee's deductions.
    std::optional<std::vector<VinculoDoMes>> m_outrosVinculos;
    // A person with other links: their month's documents and this link's, last, as the
    // INSS step gave them to DivideImpostosVinculos with the taxes of the parameter row;
    // the IRRF step adds this link's IRRF figures and asks the rule again. Empty for a
    // link alone.
    std::vector<DocumentoVinculo> m_documentos;
    ImpostosDaPessoa m_impostosVinculos;
    // The index in m_documentos of each other link's month document (outrosVinculos' order),
    // and the vacation this header carries (its own document before the month's).
    std::vector<std::size_t> m_documentoMes;
    FeriasNoCabecalho m_feriasProprias;
    // The INSS step found another link not calculated yet: neither INSS nor IRRF is written,
    // and the header is marked (FOLMES.IMPOSTOS_PENDENTES) until it is calculated again.
    bool m_impostosPendentes = false;
    int m_cargaHoraria = 0;
    std::optional<std::pair<QString, CargoTabela>> m_cargo;  // the job read for this employee
    bool m_extrasDoMes = false;  // the month quantities were found released
};

} // namespace zuzaz
