#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// Mass generation of pay items of the open month: one hand item (RDEMES.TIPO 1) for many
// employees at once, as a percentage of a base or a fixed value, as a readjustment
// difference on what each received under a code in a released month, or as the
// difference between what each has now under a code and what he received then. Only
// the session's company and month are ever written; a released header is passed over.
namespace zuzaz {

namespace db {
class Connection;
}
class TDMDados;

enum class BaseGeracao { Minimo, SalarioBase, Bruto, Selecionar, SalBaseFixos };
enum class FormaGeracao { Percentual, Valor, CalcularPercentual };

// One employee of the selected population (the month's headers whose job, sector and
// contract type are marked).
struct FuncionarioGeracao {
    int matFun = 0;
    QString nome;
    Currency bruto, salFam, salario;  // the header's gross, family allowance and SALMES
    bool selecionado = true;
    Currency base, valor;
};

// The value of one employee: "Percentual " and "Calcular %" the base x percentage / 100,
// "Valor" the typed value whatever the base.
Currency ValorGerado(FormaGeracao forma, const Currency &percentualOuValor, const Currency &base);

// The month's headers of the company whose job (in the salary table), sector and
// contract type are marked (IMPRIM 0), by name.
// Whether the month has been calculated for the company: a payroll header (FOLMES) of
// the month. Without one there is no gross to generate from.
bool MesCalculadoGeracao(db::Connection &c, int empresa, const QString &mesAno);

std::vector<FuncionarioGeracao> PopulacaoGeracao(db::Connection &c, int empresa, const QString &mesAno,
                                                 int tabelaSalarios);

// Fills BASE and VALOR of the selected employees: the minimum wage of the parameter
// table, the header's salary, gross less family allowance, the sum of the month's
// earnings whose codes are marked (TABREMDESC.IMPRIM 0), or the level salary plus the
// fixed earnings valued for 30 days.
void CalculaGeracao(TDMDados &dados, int empresa, const QString &mesAno, int tabelaParametros, BaseGeracao base,
                    FormaGeracao forma, const Currency &percentualOuValor, std::vector<FuncionarioGeracao> &lista);

struct ResultadoGeracao {
    int gravados = 0;
    QStringList avisos;  // employees passed over, with the reason
};

// "&Gravar": each selected employee with a value above 0 gets the code as a hand item of
// kind 0 (quantity 30, the catalogue's flags): his hand item of the code and kind is
// overwritten, else one is added. One transaction.
ResultadoGeracao GravaGeracao(db::Connection &c, int empresa, const QString &mesAno, const QString &codigo,
                              const std::vector<FuncionarioGeracao> &lista);

// One row of a difference list.
struct DiferencaFuncionario {
    int matFun = 0;
    QString nome;
    QString descricao;     // the reference code's description
    Currency percentual;
    Currency valorPago;    // what he received under the code then (or the SALMES for "101")
    Currency valorDevido;  // what he has now (difference between months)
    Currency diferenca;
};

// Readjustment: every active employee (CODAFT 0) paid under the code in the released
// month (mesRef "MMYYYY") of the company, optionally only those of one union (its CNPJ);
// difference = percentage x what he received / 100, on the month's SALMES for "101".
std::vector<DiferencaFuncionario> DiferencasReajuste(db::Connection &c, int empresa, const QString &mesRef,
                                                     const QString &codigo, const Currency &percentual,
                                                     const QString &cnpjSindicato = QString());

// Difference between months: every item of the code in the open month of the company,
// less what the employee received under it in the released month (0 when nothing).
std::vector<DiferencaFuncionario> DiferencasEntreMeses(db::Connection &c, int empresa, const QString &mesAno,
                                                       const QString &mesRef, const QString &codigo);

// Writes the differences above 0 as hand items of the code and kind in the open month;
// an employee who already has an item of the code and kind, or whose header is released
// or missing, is passed over with a message. One transaction.
ResultadoGeracao GravaDiferencas(db::Connection &c, int empresa, const QString &mesAno, const QString &codigo,
                                 int tipoRde, const QString &observacao,
                                 const std::vector<DiferencaFuncionario> &lista);

} // namespace zuzaz
