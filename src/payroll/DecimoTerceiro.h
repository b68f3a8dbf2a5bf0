#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The thirteenth-salary runs. Each instalment is a run of its own in the month tables:
// headers in FOLMES and items in RDEMES under the key "14" + year (first instalment) or
// "13" + year (second), released to FOLGERAL/RDEGERAL like a month.
//
// One employee's calculation is one transaction on the client database: his calculated
// items (TIPO 0) are removed and written again (each in cents, the header's totals kept by
// the database), hand items (TIPO 1) stay. A refusal rolls the employee back and names him
// and the reason. The item writes are held and go with the next read of his header (or the
// commit), his header's totals worked out once per run of them; a run over many employees
// reads the company's tables once and each employee's own inputs a block of employees at a
// time.
namespace zuzaz {

namespace db { class Connection; }
class LiberacaoFolha;
struct VinculoDoMes;
struct DocumentoVinculo;
struct ImpostosDosVinculos;
class TDMDados;

enum class ParcelaDecimo { Primeira, Segunda };

// "14" + year for the first instalment, "13" + year for the second.
QString chaveDecimo(int ano, ParcelaDecimo parcela);

// The months due, in half months (a first instalment halves them). A month counts when
// the employee works at least 15 of its days: the admission month counts when 15 days or
// more remain in it from the admission day. Second instalment: from January (or the
// admission month) to December, or to the reference date's month with proporcionalData.
// First instalment: to the reference date's month, or for an employee admitted before
// the year, 12 months (the reference date's month with proporcionalData); the
// reference month counts when its day is above 14. Then halved. Never below 0.
int meiosMesesDecimo(const QDate &admissao, int ano, ParcelaDecimo parcela, const QDate &referencia,
                     bool proporcionalData);

// A leave of the year (OCORRENCIAS) for the 13th's months: its occurrence code and days
// (fim invalid while open).
struct AfastamentoDecimo {
    int codigo = 0;
    QDate inicio, fim;
};
// The 13th's whole months of a year up to `fim` (31 December for the run, the exit for a
// termination), with the leaves of the year: the one count of the months of the 13th,
// which the December run and a termination's proportional 13th both take. A day of the
// year in the contract (from the admission to `fim`) counts for the employer when worked,
// on vacation or on a short paid leave, and in the first 15 days of an illness or
// accident leave (116, 113: Lei 8.213/1991 art. 60 §3º); from the 16th day the INSS pays
// the benefit and its own yearly bonus (Lei 8.213/1991 art. 40), so those days are not
// the employer's (Lei 4.090/1962 art. 1º §§1º-2º, art. 3º); a maternity leave's day (115)
// counts too, for the maternity share the employer pays and recovers (Lei 8.213/1991
// art. 72 §1º); the other leaves (unpaid, military service, union mandate, others) do
// not. A month counts with 15 such days or more (Lei 4.090/1962 art. 1º §2º), as
// maternity when most of its days counted are the leave's.
struct MesesDecimoAfastado {
    int empregador = 0;
    int maternidade = 0;
    int total() const { return empregador + maternidade; }
};
MesesDecimoAfastado MesesDecimoComAfastamentos(const QDate &admissao, const QDate &fim, int ano,
                                               const std::vector<AfastamentoDecimo> &afastamentos);
// The employee's leaves of the company that touch the year (OCORRENCIAS but the medical
// certificate 111, which never takes a month away), as both roads read them.
std::vector<AfastamentoDecimo> AfastamentosDoDecimo(db::Connection &c, int empresa, int matFun, int ano);

// The 13th of variable pay of one item code (catalogue DECIMO "M"): Decreto 57.155/1965
// art. 2, carried into Decreto 10.854/2021: 1/11 of the amounts due in the months
// worked up to November; once December's amounts are known (its payroll released) the
// 13th is revised to 1/12 of the year's amounts (art. 2 sole paragraph), so a run or a
// termination calculated with December known pays the revised amount.
struct VariavelDecimo {
    QString codigo;
    Currency soma;    // the amounts of the months counted, as released
    int meses = 0;    // the months with an amount
    int divisor = 11; // 11, or 12 once December's amounts are known
    Currency valor() const { return soma.mulDiv(1, divisor); }
};
// The variable items of the employee's released history in the year, months 1 to ateMes
// (12 for the December run, the month before the exit on a termination); December counts,
// with the divisor 12, only when ateMes is 12 and the employee's December is released.
std::vector<VariavelDecimo> VariaveisDoDecimo(db::Connection &c, int empresa, int matFun, int ano, int ateMes);

struct OpcoesDecimo {
    int empresa = 0;
    int ano = 0;
    ParcelaDecimo parcela = ParcelaDecimo::Segunda;
    QDate referencia;               // "Data Ref Calculos Proporc": 31/12 for the second instalment
    bool proporcionalData = false;  // "Calc Propor Data Todos"
    bool permiteDesligado = false;  // PermiteIncDesligado "S"
    int tabParametros = 0;          // NumTabParametros
    int tabSalarios = 0;            // NumTabSalarios
    QString chave() const { return chaveDecimo(ano, parcela); }
};

// The exit date of the employee's termination in the year (STATUS 0 to release or 1
// released; an advance term, 2, keeps the contract going), nullopt without one. Such an
// employee gets the year's 13th from the termination (Lei 4.090/1962 art. 3º), which
// deducts what a run released before it paid: the runs leave her out.
std::optional<QDate> SaidaDeRescisaoNoAno(db::Connection &c, int empresa, int matFun, int ano);
// The same of every employee of the company with one, by code, in one read (for a run or a
// release of many).
std::map<int, QDate> SaidasDeRescisaoNoAno(db::Connection &c, int empresa, int ano);
// "code - name (saída em dd/mm/yyyy)".
QString ComRescisaoNoAno(int matFun, const QString &nome, const QDate &saida);
// "Fora do 13º salário por terem rescisão no ano (o 13º é pago na rescisão):" and one
// line per employee; empty for none.
QString TextoDeixadosPorRescisao(const QStringList &deixados);

// Creates the run's headers once: when the run has none, every employee of the company
// with CODAFT 0 or above 99 and salary item "101" gets one (STATUS 0); a first
// instalment leaves out whoever had the 13th-salary advance "109" in the year. Returns
// the headers created (0 when the run existed). One transaction.
int CriaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o);

// Adds one employee to the run. Refusals (returned as text, nothing written): not in
// the company, already in the run ("Funcionário já consta nesta folha"), dismissed
// without permission.
QString IncluiNaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun);

class CalculoDecimo {
public:
    CalculoDecimo(db::Connection &c, OpcoesDecimo opcoes);

    // Calculates one employee in one transaction (or in the connection's open one, which
    // the caller then ends); throws RecusaCalculo (rolled back when the transaction is its
    // own) with his code, name and the reason. An employee dismissed (unless the run
    // permits it) or with a termination in the year (SaidaDeRescisaoNoAno) leaves the run
    // instead: false, and the second is named in deixadosPorRescisao().
    bool calcula(int matFun);

    struct Resultado {
        int calculados = 0;  // employees really calculated: those who left the run are not
        bool interrompido = false;
        QString mensagem;
        QStringList deixadosPorRescisao;  // ComRescisaoNoAno of each one left out
        QString avisosVinculos;           // avisosVinculos() at the end of the run
    };
    // Every header of the run with STATUS 0, in MATFUN order, restricted to the given
    // employees when the list is not empty (the screen's selection); stops at the first
    // refusal.
    Resultado calculaTodos(const std::vector<int> &somente = {});

    // The employees with a termination in the year this calculation left out.
    const QStringList &deixadosPorRescisao() const { return m_deixados; }
    // What the calculations said of a person's links, one line each (empty for none): a
    // later link whose taxes wait for an earlier one not calculated, and the later links
    // calculated before an earlier one changed and not calculated again since.
    QString avisosVinculos() const;

private:
    // What a run reads once of the tables the 13th never writes (parameters, catalogue,
    // company, salary table, unions, and in a run the year's terminations).
    struct Tabelas;
    bool calculaDentro(int matFun, Tabelas &tabelas);
    bool calculaCom(int matFun, Tabelas &tabelas);
    void marcaVinculos(int matFun, const QString &nome, const std::vector<VinculoDoMes> &outros,
                       const std::vector<DocumentoVinculo> &documentos, const ImpostosDosVinculos &divisao);

    db::Connection &m_c;
    OpcoesDecimo m_o;
    QStringList m_deixados;
    QStringList m_avisos;
    std::map<std::pair<int, int>, QString> m_desatualizados;  // (company, code) -> its name
};

// Of the given employees, those whose header of the run (mesAno "13"/"14" + year) is not
// released and comes to a gross of 0,00 although they have months of the year that give
// the 13th (MesesDecimoComAfastamentos over their leaves: a month of 15 days or more paid
// by the employer or on maternity leave, Lei 4.090/1962 art. 1º §2º): "code - name (n
// meses)", in code order. A 13th of nothing for such an employee is a calculation to look
// at again, never a release to make unseen.
QStringList DecimosZeradosComMeses(db::Connection &c, int empresa, const QString &mesAno,
                                   const std::vector<int> &matFuns);

// "Não liberado(s), INSS e IRRF do 13º à espera de outro vínculo do mesmo CPF: ..." and a
// line per employee: the release's words for the headers it leaves for that.
inline const QString TextoDecimoAguardaVinculo = QStringLiteral(
    "Não liberado(s), INSS e IRRF do 13º à espera de outro vínculo do mesmo CPF: calcule cada um de novo com "
    "\"Calcula Um\" depois do vínculo anterior e libere-o.\n");

// Releases the run's headers of the given employees to the history, one transaction
// each (LiberacaoFolha::TransfereHistorico on the header, then STATUS 2); the header of
// an employee with a termination in the year is not released, and those are named
// together at the end (TextoDeixadosPorRescisao), nor one whose 13th taxes wait for another
// link of the person (TextoDecimoAguardaVinculo); the payroll
// list DMDados.CDS_FolMes must be open on the run (its parameters wmes and wemp). When
// DecimosZeradosComMeses names anyone, the release first asks, naming them ("Sim" goes
// on with every one, "Não" releases nothing and returns 0). Headers already released are left;
// headers with a negative net are not released and are named together at the end
// ("Líquido negativo"). Stops at the first refusal, naming the employee. Returns how
// many were released.
int LiberaDecimo(TDMDados &dados, LiberacaoFolha &liberacao, const std::vector<int> &matFuns);

// "Recalcular": the history of the run removed and the header back to STATUS 0, one
// transaction. Refused (the text returned) when the history header is paid (STATUS 9),
// and when the employee has a termination in the year (it counts this 13th as paid).
QString DesfazLiberacaoDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun);

} // namespace zuzaz
