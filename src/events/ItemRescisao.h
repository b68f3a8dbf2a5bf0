#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// The items of a termination copy (RDERES): the one writer through which the
// calculation, the rights and the averages write them, and the rest-day reflex.
namespace zuzaz {

class TDMDados;
namespace db {
class Connection;
}

inline const QString TextoCalculadoAlterar = QStringLiteral("Valor calculado impossivel alterar");
inline const QString TextoCalculadoExcluir = QStringLiteral("Valor calculado impossivel excluir");

// A termination item or calculation refused: the Portuguese message names the
// employee. The engine functions that run a whole unit of work catch it, roll the unit
// back and show it.
class RecusaRescisao : public std::runtime_error {
public:
    explicit RecusaRescisao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "<code> - <name>" of the employee of a company (the code alone when he is not found).
QString IdentificaFuncionario(db::Connection &conexao, int empresa, int matFun);

// Sundays among the days 1 to ultimoDia of the date's month.
int DomingosDoMes(const QDate &data, int ultimoDia);

// Rest days of the exit month: the holidays (FERIADOS) of the whole month plus its
// Sundays, all of them (ateSaida false) or those up to the exit day.
int RepousosDaSaida(db::Connection &conexao, const QDate &saida, bool ateSaida);

// The rest-day reflex of a value: valor / W × R with W = exit day − R working days,
// rounded once to four places (halves to even). nullopt when no working day is left.
std::optional<Currency> ValorReflexo(const Currency &valor, int diaSaida, int repousos);

// A calculated item (TIPO 0) of a termination of the open month is not edited or
// deleted by hand: the message, or empty.
QString VerificaItemManual(int tipoItem, const QString &mesAnoRescisao, const QString &mesAnoAberto, bool exclusao);

// Writes or rewrites one item of the current termination (DMDados.CDS_Rescisoes's row)
// through DMDados.CDS_RdeRes: nothing for a value of zero or less; the value stored in
// cents (halves to even); the catalogue's incidence flags copied in; an item of the same
// code and launch kind rewritten. A rest-day item of an employee paid his rest days
// (PGDSR 0) also writes its reflex under the catalogue's COD_REF (launch kind 1,
// calculated); a reflex item writes no reflex of its own. The header is re-read.
// Throws RecusaRescisao naming the employee for a code the company's catalogue lacks
// and for a reflex whose exit day leaves no working day to divide by.
void GravaRdeRes(TDMDados &dados, const QString &codigo, const QString &observacao, const Currency &quant,
                 const Currency &valor, int tipoLan, int tipo);

// The job salary of a termination's employee: SALARIO01 to SALARIO06 of his job
// (CARGOSSALARIOS of the company and salary table) by his NIVSAL, 0 for another level
// or a job the table lacks; for an employee paid by the hour (TIPO_SALARIO 5) with a
// job CARGA_HORARIA above 0, that salary / CARGA_HORARIA × 30.
Currency SalarioCargoRescisao(db::Connection &conexao, int empresa, int tabela, int matFun);

// The value of a hand item from its formula when the quantity is left: only for an
// earning whose code has exactly one FORMULAS row; the whole-number quantity over the base
// of the formula's BASE_CALC (1 the minimum wage, 3 the job salary plus the fixed
// items, any other the job salary). nullopt when no formula applies.
std::optional<Currency> ValorFormulaItem(db::Connection &conexao, const QString &codigo, qint64 quantidade,
                                         int jornada, const Currency &salarioCargo, const Currency &fixos,
                                         const Currency &salarioMinimo);

// Save of a hand item being edited or inserted in DMDados.CDS_RdeRes: its side
// (VALREM or VALDES) and the termination's MESANO, post and apply; for a rest-day item
// (rsr "S") its reflex under the catalogue's COD_REF is rewritten (launch kind 0, by
// hand) from the rest days up to the exit day. One transaction. The header is re-read.
// False when the database refused the item.
bool GravaItemManual(TDMDados &dados, const QString &rsr);

} // namespace zuzaz
