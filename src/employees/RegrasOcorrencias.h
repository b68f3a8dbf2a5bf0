#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// The rules of an employee's occurrences (OCORRENCIAS) and salary history
// (FUNCIONARIOS_SAL), without widgets.

inline constexpr int OcorrenciaAtestado = 111;     // medical certificate, at most 15 days
inline constexpr int OcorrenciaMaternidade = 115;  // maternity leave, 120 days

inline const QString TextoOcoColoqueDataFinal = QStringLiteral("Para este código coloque a data final");
inline const QString TextoOcoAtestadoLongo = QStringLiteral("Atestado não pode ser maior que 15 dias");
inline const QString TextoOcoMesesDecimo = QStringLiteral("A qtd de meses não pode ser superior a 12 meses");
inline const QString TextoOcoAtivaExiste =
    QStringLiteral("Já existe um lançamento com situação ativa baixe antes de lançar um novo");
inline const QString TextoOcoInformeMotivo = QStringLiteral("Informe o motivo e data de inicio do afastamento");
inline const QString TextoOcoAtoSiga = QStringLiteral("Obrigatório Tipo de Ato Siga");
inline const QString TextoOcoSemLancamento = QStringLiteral("Não existe lançamentos para baixar...");
inline const QString TextoOcoJaBaixada = QStringLiteral("Baixa já foi realizada...");
inline const QString TextoOcoNaoExclui = QStringLiteral("Situação não permite excluir registro...");

// The end date proposed when the start is left: a maternity leave ends 120 days after
// its start, a certificate 14 days after (15 days counting the first). Other codes
// propose nothing (an invalid date).
QDate DataFinalSugerida(int codigo, const QDate &inicio);

// Why the end date typed cannot stay: a certificate or maternity leave without end, or a
// certificate of more than 15 days. Empty when it may stay.
QString RecusaDataFinal(int codigo, const QDate &inicio, const QDate &fim);

// Months of 13th salary paid plus months with INSS of 13 or more are refused.
bool MesesDecimoExcedem(int mesesPagos, int mesesInss);

// DIAS_AFTRAIS: the days from start to end (end - start); 0 without an end.
int DiasAfastamentoRais(const QDate &inicio, const QDate &fim);

// A closed occurrence (STATUS above 0) is kept, except a certificate.
bool PodeExcluirOcorrencia(int status, int codigo);

// --- salary history from the payroll history -------------------------------------------------
struct MesFolha {
    QString mesAno;  // "MMYYYY"
    Currency salario;
    QString funcao;
};
struct LinhaHistoricoSalario {
    QDate data;
    Currency salario;
    QString funcao;
    QString motivo;
    friend bool operator==(const LinhaHistoricoSalario &, const LinhaHistoricoSalario &) = default;
};
inline const QString MotivoSalarioInicial = QStringLiteral("Salário Inicial");
inline const QString MotivoReajuste = QStringLiteral("Reajuste data base do Empregado");

// The rows to add to a salary history from the employee's monthly payroll history: the
// months (13th-salary months, 13 and above, left out) in order of year and month; a row
// on the first day of the first month and of every month whose salary (to the cent)
// differs from the salary of the history row last added or found; no row on a date the
// history already has (that row is then the one compared). The first row added to an
// empty history is "Salário Inicial", every other one "Reajuste data base do Empregado".
QList<LinhaHistoricoSalario> HistoricoSalarioAIncluir(QList<MesFolha> meses,
                                                      const QList<LinhaHistoricoSalario> &existentes);

} // namespace zuzaz
