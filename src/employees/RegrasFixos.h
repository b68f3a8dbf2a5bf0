#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>

namespace zuzaz {

// The rules of an employee's fixed pay items (RDEFIXAS) and payroll loans (EMPRESTIMOS,
// EMPRESTIMO_PULA), without widgets.

inline const QString TextoFixoJaLancadoFuncionario = QStringLiteral("Codigo já lançado para este funcionário");
inline const QString TextoFixoSemFormula = QStringLiteral(
    "Código informado não possui formula de calculos. Definada na tabela de Remunerações/Descontos");
inline const QString TextoFixoDependeQuantidade = QStringLiteral(
    "A formula de cálculos deste código depende de uma quantidade a ser informada,\n"
    " e não pode ser lançado nos fixos. Para os códigos lançados nos fixos, o sistema\n"
    " considera sempre o nr de dias do mês para efetuar os cálculos.");
inline const QString TextoFixoUmaVez = QStringLiteral(
    "Utilize esta opção apenas quando for lançar mais de uma vez na folha\n"
    " para lançar 1 vez lance em Remunerações/Desctos no modulo de calculos ");
inline const QString TextoFixoInformeIncidir = QStringLiteral("Para tipo percentual, Informe o campo Incidir...");
inline const QString TextoEmprestimoAberto = QStringLiteral("Já existe um emprestimo em aberto com este código");
inline const QString TextoEmprestimoImportado =
    QStringLiteral("Registro foi importado pelo sistema imposivel excluir");
inline const QString TextoEmprestimoComParcelas = QStringLiteral("Já existe lançamentos para este emprestimo...");
inline const QString TextoQuitacaoAntecipada =
    QStringLiteral("Você está antecipando a quitação justifique o motivo em observações");
inline const QString TextoPulaJaLancada = QStringLiteral("Pula parcela já lançada");

// --- fixed items ------------------------------------------------------------------------------
// An item the calculation creates by itself (TIPO_LANC beginning "AUTO") is never fixed.
bool ItemAutomatico(const QString &tipoLanc);
// "Este Código - 123 - DESCRIÇÃO Não Pode ser lançado como fixo".
QString TextoItemNaoFixo(const QString &codigo, const QString &descricao);

// Why a fixed item cannot be saved as it is.
enum class RecusaFixo {
    Nenhuma,
    UmaParcela,        // OCORRE 1: a one-time item belongs on the calculation screen; cancel it
    SemIncidencia,     // a percentage without what it applies to
};
RecusaFixo RecusaSalvarFixo(int ocorre, const QString &tipRde, const QString &incide);

// A fixed item already posted (NUMVEZ 1 or more) stays; the text says why.
bool PodeExcluirFixo(int numVez);
QString TextoFixoJaPostado(int numVez);

// The health-plan flag from the employee's fixed item codes in CODRDE order: "552" sets
// 1, "556" sets 2, the last of them wins; without either the flag stays as it was.
int PlanoSaudeDosFixos(const QStringList &codigos, int atual);

// --- loans ------------------------------------------------------------------------------------
struct ValoresEmprestimo {
    Currency total;  // VALOR_EMP = TOTAL_PAR x VALOR_PAR
    Currency pago;   // VALOR_PAG = TOTAL_PAG x VALOR_PAR
    Currency saldo;  // VALOR_SAL = VALOR_EMP - VALOR_PAG
    friend bool operator==(const ValoresEmprestimo &, const ValoresEmprestimo &) = default;
};
ValoresEmprestimo CalculaValoresEmprestimo(int totalPar, int totalPag, const Currency &valorPar);

// A loan loaded by the system (OBSERVACAO beginning "Importado") is never deleted here.
bool EmprestimoImportado(const QString &observacao);
// Paying off before every instalment is paid needs a note in OBSERVACAO.
bool QuitacaoPrecisaJustificativa(int totalPag, int totalPar, const QString &observacao);
// "00004 Parcelas Pagas".
QString TextoParcelasPagas(int quantidade);
// "Aberto", "Checado", "Quitado" for STATUS "A", "C", "Q".
QString DescricaoStatusEmprestimo(const QString &status);

// The room left for loans: BRUTO x PERCEN_EMP / 100 - the instalments of the open loans.
// No open loan (a null sum) commits nothing.
Currency DisponivelEmprestimo(const Currency &bruto, const Currency &percentual, const Currency &comprometido);

// A skipped instalment can only be deleted in the processing month it was entered for.
bool PodeExcluirPulaParcela(const QString &mesAnoPula, const QString &mesAnoProcessamento);

} // namespace zuzaz
