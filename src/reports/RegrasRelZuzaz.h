#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <utility>

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class TDMDados;
class TDMRelat;
class TFuncCalc_DM;

// The state of the payroll report centre, kept for the whole run and overwritten by its
// next use: the month loaded ("MMYYYY"), the employee name the payroll grid stood on after
// the last column search, and whether the payroll list is filtered to one batch.
extern QString MesRelatorio;
extern QString NomeLocalizado;
extern bool FiltroLote;
// The employee of the last complementary print of one employee ("Complemento").
extern qint64 MatFunComp;

// The month of the centre: the month number in two digits followed by the year typed.
QString MesRelatorioDe(int mes, const QString &ano);

// Loads the released payroll of the month for the logged user's ticked sectors and the
// ticked contract types of the current company (DMRelat.CDS_Zuzaz, without any batch
// filter, ordered by employee number), its items without the complementary ones
// (CDS_RdeGeral filtered "TIPORDE <> 9") and the batch summary (CDS_ResLotes, on its
// first row). Sets MesRelatorio and clears FiltroLote. Returns the number of payroll rows.
int CarregaFolhaRelatorio(TDMRelat &relat, const QString &mesRelatorio);

// "00005 Funcionários -> TOTAIS 1.234,56  100,00  1.134,56": the visible rows of
// CDS_Zuzaz, their gross, deductions and net.
QString TextoTotaisFolha(const TDMRelat &relat);
// "00003 Funcionários Encontrados R$..: 1.134,56": the visible rows and their net.
QString TextoTotaisLote(const TDMRelat &relat);

// The filter of the payroll list on one batch summary row (batch, status, remittance).
// A row not yet sent has no remittance: it matches the rows whose remittance is empty or
// missing.
QString FiltroDoLote(qint64 lote, qint64 status, const QString &remessa);

// The batch double click: batch 0 is refused ("Lote Zero impossivel imprimir..."); otherwise
// every sector of the logged user is ticked (setUsu refreshed) and CDS_Zuzaz is filtered to
// the current row of CDS_ResLotes; FiltroLote becomes true. totais receives the label text
// (empty when no row remains). False when refused or when there is no summary row.
bool FiltraLoteFolha(TDMRelat &relat, TDMDados &dados, ClientDataSet *setUsu, QString &totais);

// The choices of "Marcar Desmarcar Setores" (in this order) as the mark (0 tick, 1 untick)
// and the code MarcaSetUsu takes: "T  " all, the first three characters of the sector (its
// secretariat), or the sector's code.
enum class EscolhaSetores { MarcarTodos, MarcarSecretaria, MarcarSetor, DesmarcarTodos, DesmarcarSecretaria,
                            DesmarcarSetor };
std::pair<int, QString> MarcaDaEscolha(EscolhaSetores escolha, const QString &codigoSetor);

// The batch assignment of " Gravar Lote ": "Selecionado" the current payroll row,
// "Todos Acima" every row of the list as shown (filtered or not), each once. Asks "Confirma
// Lote ?"; refuses when the current row is already in a batch and past status 2. A row paid
// (status 9) or already in a batch past status 2 keeps its batch. Each changed row is posted
// and applied at once. Returns the number of rows written.
enum class AcaoLote { Nenhuma = -1, Selecionado = 0, TodosAcima = 1 };
int GravaLoteFolha(ClientDataSet &zuzaz, AcaoLote acao, qint64 lote);

// The messages of the centre.
extern const char *const TextoSemRegistros;      // load without payroll rows
extern const char *const TextoLoteZero;          // double click on batch 0
extern const char *const TextoSemAcaoLote;       // batch assignment without a choice
extern const char *const TextoColunaProibida;    // search on a column that cannot be searched

// Every contract type of the company ticked again (IMPRIM 0).
void MarcaTodosContratos(db::Connection &conexao, int empresa);

// The pay-slip PDF flag (FOLGERAL.IMPRIM "S" send, "N" do not) of one employee of the
// month in the company: "N" unless it is "N" now, then "S".
void InvertePdfFuncionario(db::Connection &conexao, int empresa, qint64 matFun, const QString &mesAno,
                           const QString &imprimAtual);
// The same flag for every row of the month in the company.
void MarcaPdfMes(db::Connection &conexao, int empresa, const QString &mesAno, bool enviar);

} // namespace zuzaz
