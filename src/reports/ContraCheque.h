#pragma once

// The rules of the pay slip ("COMPROVANTE DE PAGAMENTO") and of its printing from the
// payroll report centre: which column an item prints in, its description and unit, the
// FGTS of the month, the company's message lines, the PDF file of a slip, the summary line
// of the first 13th-salary instalment and the print flags of "Todos Selecionados".
#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace zuzaz {
namespace db {
class Connection;
}
class ClientDataSet;

// Earnings are the codes up to "500", deductions those above (three-digit codes, as text).
bool ItemDeProvento(const QString &codRde);
// DESCRICAO, with " (" + TIPO_LAN + ")" for a launch type above 0, then a blank and OBSERVACAO.
QString DescricaoItemContraCheque(const QString &descricao, qint64 tipoRde, const QString &tipoLan,
                                  const QString &observacao);
// "Dias" for item "101" when the employee has exactly one vacation receipt of the month;
// otherwise the item's own unit.
QString UnidadeItemContraCheque(const QString &codRde, const QString &tipoLanc, int recibosFeriasDoMes);
// The FGTS deposit of the month: 8 % of the base, 2 % for an apprentice (category "07").
Currency FgtsDoMes(const Currency &basFgts, const QString &codCat);

// The message frame and its two lines.
struct MensagemContraCheque {
    bool visivel = false;
    QString linha1, linha2;
};
extern const char *const TextoAniversario;
// menCC "S": birthday greeting on; the greeting replaces the lines in the month of birth.
MensagemContraCheque MensagemDoContraCheque(const QString &menCC, const QString &lin1, const QString &lin2,
                                           const QDate &nascimento, const QString &mesAno);

// "<pasta>/YYYY/MM/NNNNN.pdf" (the employee number zero-padded to five digits).
QString CaminhoPdfContraCheque(const QString &pasta, const QString &mesAno, qint64 matFun);

// Per employee of the company, the number of vacation receipts whose first period is in the
// month (one query for the whole month).
QHash<qint64, int> RecibosFeriasDoMes(db::Connection &conexao, int empresa, const QString &mesAno);
// Per job code, "CODIGO-NOMECARGO" of the first row of the company's salary tables with that code.
QHash<QString, QString> FuncoesDaEmpresa(db::Connection &conexao, int empresa);

// The first 13th-salary instalment (month "14") printed condensed: the quantity of item
// "101" and the sum of the earnings (codes below "501") of the items the dataset holds.
struct ResumoDecimo {
    Currency quant, total;
};
ResumoDecimo ResumoDecimoDe(ClientDataSet &itens);
// Inserts the summary line "109" "Décimo Terceiro Parcela I" for the payroll row into the
// items dataset, in memory only (never applied), after moving to the first item.
void InsereResumoDecimo(ClientDataSet &itens, ClientDataSet &folha, const ResumoDecimo &resumo);
// Whether the month's slips are condensed: company's RESUMIR_DECI 0 and month "14".
bool ResumeDecimo(qint64 resumirDeci, const QString &mesAno);
// The items filter of a condensed slip (the summary line and the deductions); with an
// employee, only his summary line.
QString FiltroResumoDecimo(qint64 matFun = -1);

// "Todos Selecionados": every slip of the month back to print (IMPRIM "0").
void ZeraImpressaoMes(db::Connection &conexao, int empresa, const QString &mesAno);
// The rows before the located name (by NOME, as text) skipped: IMPRIM "1", each applied.
int PulaAntesDoNome(ClientDataSet &folha, const QString &nome);
// Half sheet: with n rows and h = n / 2, group 1 prints rows 1..h, group 2 the rows after h;
// the others get IMPRIM "1", each applied. Returns the rows skipped.
int MarcaMeiaFolha(ClientDataSet &folha, int grupo);
// The payroll filter of "Todos Selecionados": the batch, or with IMPCCZERO 0 only the rows
// with a net above zero and still to print.
QString FiltroContraChequesLote(qint64 lote, qint64 impCCZero);

// 'Contra Cheque' of "Complemento": the complementary list unfiltered and then narrowed to
// one employee ("MATFUN=" + number) or, with "Lote", left whole on its first row (every
// complementary slip of the list). Returns the slips it holds.
int SelecionaContraChequesComplementares(ClientDataSet &complementar, bool funcionario, qint64 matFun);
// The reference of the complementary slips: " Zuzaz Complementar" before the centre's
// " Ref. ao Mês..: " + month name + "/" + year.
QString ReferenciaComplementar(const QString &referenciaMes);

} // namespace zuzaz
