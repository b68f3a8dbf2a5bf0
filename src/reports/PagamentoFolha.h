#pragma once

// What the payroll report centre changes in a released month: the payment confirmation of
// one row or of a batch and its reversal, the bank document of a batch (LOTE_DOCPAG), and
// the post-closing edits (pay items of an employee, his payroll row removed or an empty
// one added). Each employee's change is one transaction over the client's database and
// the audit database of the year: the row and its audit record are written together or
// not at all. Nothing is recalculated: charges and bases stay as they were (the database
// keeps the header's gross, deductions and net from its items).
#include <QDate>
#include <QString>
#include <functional>
#include <utility>

namespace zuzaz {

class ClientDataSet;
class TDMDados;
class TDMRelat;

inline const QString TextoConfirmaPagamento = QString::fromUtf8(
    "Confirma Pagamento ?\n"
    "Atenção  ao  confirmar  o pagamento  você não  poderá gerar  \n"
    "o arquivo de pagamento para o Banco. Processo Irreversivel...\n"
    "Continua ?");
inline const QString TituloConfirmaPagamento = QStringLiteral("Pagto ");
inline const QString TextoDesmarcaPagamento = QStringLiteral("Quer realmente desmarcar pagamento");
inline const QString TextoLoteConfirmado = QString::fromUtf8("Lote Já confimado como Pago");
inline const QString TextoExcluiFolha = QStringLiteral("Queer Mesmo Excluir ?");
inline const QString TextoFuncionarioNoCalculo =
    QString::fromUtf8("Antes de incluir exclua o funcionário do modulo calculos");
inline const QString TextoFuncionarioLancado = QString::fromUtf8("Funcionário Já Lançado neste mês");
inline const QString TextoAvisoPosFechamento = QString::fromUtf8(
    "O Sistema não recalcula encargos e outros itens após  o mês ter sido fechado faça os calculos manualmente");
inline const QString TextoManualAusente = QString::fromUtf8("Arquivo de Ajuda não Localizado");

// The month the report centre works on: the one loaded, or the session's before any load.
QString MesDoCentro();

// Payment state of a released payroll row (FOLGERAL.STATUS).
enum StatusPagamento { StatusAPagar = 2, StatusEnviadoBanco = 8, StatusPago = 9 };

// --- payment confirmation ('Conf. Pagto') ------------------------------------------------

enum class ConfirmacaoPagamento { ApenasUm = 0, TodosLote = 1 };

// Asks "Confirma Pagamento ?..." (titled "Pagto "); on Yes sets STATUS 9 and DATALT = data
// on the current row of the payroll list (ApenasUm) or on every row of the current
// batch-summary row's batch, status and remittance (TodosLote), one transaction and one
// audit record (FOLGERAL, change) per employee. A row or batch already paid is left
// alone. After TodosLote the list is unfiltered and the month loaded again. Returns the
// number of rows confirmed.
int ConfirmaPagamento(TDMDados &dados, TDMRelat &relat, ConfirmacaoPagamento modo, const QDate &data);

// The reversal (double click on a payroll grid): only for a current row at status 9, after
// "Quer realmente desmarcar pagamento" (titled "Pagamento"): STATUS back to 2, audited.
bool DesmarcaPagamento(TDMDados &dados, TDMRelat &relat);

// The payroll row of the list changed in one audited transaction: edit, the change, post,
// apply and the audit record of the row as changed (operation 1). A failure rolls both back
// and leaves the row as it was.
void AlteraFolhaAuditada(TDMDados &dados, ClientDataSet &folha, const std::function<void(ClientDataSet &)> &muda);

// --- bank document of a batch ("Doc Crédito Banco") --------------------------------------

// Entering the tab: a batch confirmed as paid is refused ("Lote Já confimado como Pago")
// to a user below level 9. Otherwise the payroll list is filtered to the batch's rows sent
// to the bank (status 8), FiltroLote cleared, and LotePag_CDS opened on the company, month
// and batch; a batch without a document gets a new row (in insert state) with the batch's
// count and net sent from the batch summary, for the user to complete and save.
bool AbreDocumentoLote(TDMRelat &relat, int nivelUsuario);
// 'Salvar': posts and applies the document.
void GravaDocumentoLote(TDMRelat &relat);

// --- post-closing edits ("Pós Fechamento") -----------------------------------------------

// The items of the payroll row (DMDados.CDS_RdeGeral of the employee, month and company,
// by code).
void AbreItensPosFechamento(TDMDados &dados, qint64 matFun, const QString &mesAno);
// 'Incluir' after the pay-item look-up: a new item of the chosen catalogue row (current in
// DMDados.CDS_TabRde) with its incidence flags, quantity 30 and TIPO 1 (by hand); the value
// and the kind are typed before 'Salvar'.
void NovoItemPosFechamento(TDMDados &dados, qint64 matFun, const QString &mesAno, int empresa);
// 'Salvar': VALREM takes the value of an earning (code below "501"), VALDES of a deduction
// (above "500"); posts and applies (the dataset's audit hooks record it in the same
// transaction). The database keeps the other column at zero. False when not written.
bool SalvaItemPosFechamento(TDMDados &dados);
// 'Excluir': rights check (delete, RDEGERAL), then the standard delete.
bool ExcluiItemPosFechamento(TDMDados &dados);

// 'Excluir Da Zuzaz': rights check (delete, RDEGERAL, on the payroll list), "Queer Mesmo
// Excluir ?" titled "Exclusão", then the standard delete of the current payroll row with its
// audit record (FOLGERAL, deletion) in one transaction. A paid row (status 9) is not
// offered. The employee's items are kept.
bool ExcluiFolhaPosFechamento(TDMDados &dados, TDMRelat &relat);

// 'Incluir Na Zuzaz' for the employee chosen (the current row of DMDados.CDS_Funcionarios):
// refused while he still has a header in the open calculation of the month or already has
// a released row; otherwise an empty released row (status 2, the month number as batch,
// the month's first and last day as period, who, when and where) written with its audit
// record (FOLGERAL, inclusion) in one transaction.
bool IncluiFolhaManual(TDMDados &dados, const QString &mesAno);

// The period of a row added by hand: the month's first and last day; for the 13th-salary
// months "13" and "14", December of the year.
std::pair<QDate, QDate> PeriodoFolhaManual(const QString &mesAno);

} // namespace zuzaz
