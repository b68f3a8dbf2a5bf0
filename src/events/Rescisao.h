#pragma once

#include "RegrasRescisao.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>

// The header operations of a termination (RESCISOES): opening one for an employee,
// the notice days of its cause, saving, releasing, changing its status and deleting it.
// Each write that touches more than one row runs in one transaction: it all happens
// or nothing does. Refusals go through the prompter and leave the data as it was.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

inline const QString TextoFacaAviso = QStringLiteral("Faça o aviso antes de fazer a rescisão");
inline const QString TextoAfastamentoAtivo =
    QStringLiteral("Existe um afastamento ativo para este funcionário baixe antes...");
inline const QString TextoInformeVencFerias =
    QStringLiteral("Informe a data de vencimento de férias deste funcionário...");
inline const QString TextoInformeSaida = QStringLiteral("Informe a data da saída antes de salvar a rescisão");
inline const QString TextoGrrfAntesSaida = QStringLiteral("Data da GRRF não pode ser inferior a data da saída");
inline const QString TextoJaLiberadaAlterar = QStringLiteral("Rescisão já foi liberada...");
inline const QString TextoJaLiberadaExcluir = QStringLiteral("Rescisão Já foi liberada");
inline const QString TextoConfirmaExclusao = QStringLiteral("Exclui Rewscisão irá Exclui todos lançamentos");
inline const QString TextoFuncionarioNaoLocalizado =
    QStringLiteral("Erro na localização do funcionários contate o suporte...");
inline const QString TextoExcluaFolha =
    QStringLiteral("Exclua os lançamentos da folha deste mês para liberar a rescisão");
inline const QString TextoConfirmaLiberacao = QStringLiteral("Liberando não será possivel fazer alterações nem excluir");
inline const QString TextoConfirmaMudaStatus =
    QStringLiteral("Mudando o status não será possivel fazer alterações nem excluir");
// The caption of the terminations screen's button that opens the header for changes; the
// messages that send the clerk to it quote it without its shortcut mark.
inline const QString LegendaAlterarRescisao = QStringLiteral("&Alterar");

// The key of one termination copy.
struct ChaveRescisao {
    int empresa = 0;
    int codigo = 0;  // employee
    int via = 1;     // copy number
};

// The checks before a termination is opened for the employee (notice given, no open
// leave, vacation due date known): the message, or empty when it may be opened.
QString VerificaNovaRescisao(db::Connection &conexao, int empresa, int matFun);

// The copy number of a new termination of the employee: 1, or the next after the
// copies the employee already has in the company (a later payment of his termination).
int ProximaViaRescisao(db::Connection &conexao, int empresa, int matFun);

// Appends the new header to the terminations dataset (left inserting, not posted):
// CODIGO, VIARES, CODSET, EMPRESA, RECFGTS 1, REMBAS = salary + fixed items.
void AcrescentaRescisao(ClientDataSet &rescisoes, const ChaveRescisao &chave, const QString &setor,
                        const Currency &salario, const Currency &fixos);

// Notice days of the cause: clears the values of the cause's rights (TIPO 0) and
// answers the days from the notice and exit dates, the admission and the notice-days
// table (AVISO_DIAS).
int DiasAvisoCausa(db::Connection &conexao, int causa, const QDate &aviso, const QDate &saida,
                   const QDate &admissao);

// What the cause means for the notice, from its eSocial reason in TABOCO.
AvisoDaCausa LeAvisoDaCausa(db::Connection &conexao, int causa);

// The employee's admission date (invalid when he is not found in the company).
QDate AdmissaoFuncionario(db::Connection &conexao, int empresa, int matFun);

// Payment date of a termination: the exit date of the employee's latest notice + 1 day
// (invalid without a notice).
QDate DataPagamentoVerbas(db::Connection &conexao, int empresa, int matFun);

// The refusal of "Alterar" for a released termination (level 9 may), or empty.
QString VerificaAlteracaoRescisao(int status, int nivelUsuario);

// Save of the header being edited or inserted in the dataset: an exit date is required
// (TextoInformeSaida: its month is the termination's month), the GRRF date check,
// months worked, the remunerations of the exit month and the two before it (the INSS
// base of the employee's payroll history in those months, company scope), MESANO, and
// zero FGTS and INSS bases stored as 1.00, the FGTS fine and its base (MultaFGTSDaRescisao,
// on the base before that 1.00); then post and apply. False when refused
// (message shown, row still editing) or when the database refused the row.
bool GravaRescisao(ClientDataSet &rescisoes, db::Connection &conexao, int empresa);

// The FGTS fine of a termination (CalculaMultaFGTS): the balance typed for the GRRF
// (SALDO_RESCISAO) and the termination's FGTS base at the worker's FGTS rate (RegrasFGTS.h),
// at the rate of the cause's eSocial reason (PercentualMultaFGTS, TABOCO.COD_ES).
MultaFGTS MultaFGTSDaRescisao(db::Connection &conexao, int empresa, int matFun, int causa, const Currency &saldo,
                              const Currency &baseFgts);
// The same for a copy as the database holds it, stored in its MULTAFGTS (the amount) and
// BASE_MULTAFGTS (the base), inside the caller's transaction.
MultaFGTS AtualizaMultaFGTS(db::Connection &conexao, const ChaveRescisao &chave);
// The pay of the exit month (REM_ATUAL, the screen's "Base <mês da saída>", carried by the
// GRRF and the unemployment-insurance form) of a copy as the database holds it: its FGTS
// base, as saving the header takes it, stored inside the caller's transaction.
void AtualizaRemuneracaoMesSaida(db::Connection &conexao, const ChaveRescisao &chave);

// "Excluir": refuses a released termination of the open month, asks, then deletes the
// copy's items and the header and, unless another released copy of the employee's
// termination remains, clears the employee's dismissal. True when deleted.
bool ExcluiRescisao(db::Connection &conexao, const ChaveRescisao &chave, const QString &mesAnoAberto);

// The refusal of a release while the employee is still in the payroll of the
// termination's month: TextoExcluaFolha, then who, which month and what to do there
// (delete him from the month, "Recalcular" first when his month was released) and here.
QString TextoExcluaFolhaDoMes(const QString &funcionario, const QString &mesAno, bool liberado);

// The FGTS fine's rate of a cause: PercentualMultaFGTS on the cause's own eSocial
// reason (TABOCO.COD_ES).
int PercentualMultaDaCausa(db::Connection &conexao, int causa);

// The warning of a termination whose cause pays an FGTS fine while the balance for
// termination purposes ("Sdo Fins rescisão") was not typed: the fine then covers only the
// deposits of the termination itself. Empty when the cause has no fine or the balance is there.
QString AvisoSaldoFgts(int percentualMulta, const Currency &saldo);

// What a termination's calculation left, in one text: the header's inputs of the
// calculation and every item of the copy. The calculation stores it (ASSINATURA_CALCULO);
// a difference later means the termination was changed since it was last calculated.
QString AssinaturaCalculoRescisao(db::Connection &conexao, const ChaveRescisao &chave);
// Stores the copy's current text as its last calculation's, in the caller's transaction.
void GuardaAssinaturaCalculo(db::Connection &conexao, const ChaveRescisao &chave);
// The refusal of printing or releasing (acao: "imprimir", "liberar") a termination still
// to be released that was changed since it was last calculated, or whose month's INSS
// another link of the person (the same CPF) calculated again since then has changed,
// naming the employee; empty when it may go on. A copy never calculated here (imported, or written by another
// program) has nothing to compare with and goes on.
QString VerificaCalculoEmDia(db::Connection &conexao, const ChaveRescisao &chave, const QString &acao);

// "Liberar": refuses a termination changed since its last calculation
// (VerificaCalculoEmDia) and, while the employee has a payroll row of the termination's
// month, TextoExcluaFolhaDoMes; when the cause's FGTS fine lacks the balance for
// termination purposes asks whether to go on (AvisoSaldoFgts); asks, then marks the
// employee gone (CODAFT, DESLIG) and the termination released.
bool LiberaRescisao(db::Connection &conexao, const ChaveRescisao &chave);

// "Muda Status": asks, then makes the employee active again and the termination an
// advance term (STATUS 2).
bool MudaStatusRescisao(db::Connection &conexao, const ChaveRescisao &chave);

} // namespace zuzaz
