#pragma once

#include "platform/currency/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The bank's answer to a CNAB 240 salary credit (FEBRABAN CNAB 240 "Pagamentos"): the
// remittance's records sent back with the bank's occurrence codes (field G059) at
// positions 231-240 of each batch header, segment A and batch trailer. The whole file is
// read and checked before anything is shown or changed: every record of 240 positions
// (a blank line or an end-of-file byte after the last record is ignored), one bank in
// all of them, a file header first and a file trailer last whose record count agrees,
// any number of batches, each batch trailer's record count and amount total agreeing
// with its segments, every segment A naming the employee, and every code known to the
// table BANCOS_RETORNO. The segments that go with a credit and carry none of their own
// (B, C, D, E, F and the authentication Z) are counted and skipped. A damaged or
// foreign file is refused with its line and the reason. The company the file and each
// batch header name (its CNPJ at 19-32, its agreement with the bank at 33-52, its name at
// 73-102) is kept for the application to compare with the remittance's.

// A segment A of the return.
struct SegmentoRetorno {
    int linha = 0;          // line of the file, from 1
    int lote = 0;           // its batch's number (4-7)
    int matFun = 0;         // employee code (74-79, or 76-83 after HSBC's "FP")
    QString nome;           // 44-73
    QString agencia, dvAgencia, conta, dvConta;  // 24-28, 29, 30-41, 42
    QString referencia;     // the month the credit is for ("MMYYYY"), where the layout has it
    Currency valor;         // the amount sent (120-134)
    std::optional<Currency> creditado;  // the amount the bank credited (163-177), when it wrote one
                                        // (zeros are an amount: 0,00 credited)
    QStringList codigos;    // the occurrence codes at 231-240, the first always present
    QStringList codigosLote;  // the codes by which the bank refused the whole batch (none when accepted)
};

// The company a header names (FEBRABAN CNAB 240, file header and batch header: G005/G006
// at 18-32, G007 at 33-52, G013 at 73-102).
struct EmpresaRetorno {
    QString inscricao;      // 19-32, the CNPJ (or CPF) as written
    QString convenio;       // 33-52, trimmed
    QString nome;           // 73-102, trimmed
};

// A batch of the return: its number and the codes of its header and trailer.
struct LoteRetorno {
    int linha = 0;          // the batch header's line
    int numero = 0;         // 4-7
    EmpresaRetorno empresa; // as its header names it
    QStringList codigos;    // the header's and the trailer's occurrence codes (231-240)
    bool recusado = false;  // a code refuses the batch whole
};

struct LeituraRetorno {
    QString banco;          // positions 1-3 of every record
    EmpresaRetorno empresa; // as the file header names it
    int sequencia = 0;      // the file header's sequence number (NSA, 158-163): the remittance's number
    int arquivo = 0;        // the first batch's number (4-7): the remittance's number in the files that
                            // carried it there and 000001 as their sequence
    std::vector<LoteRetorno> lotes;
    std::vector<SegmentoRetorno> segmentos;
    QString erro;           // "Linha N: why" when the file is refused (nothing else holds then)
};

// Reads a return file's bytes (Windows-1252; lines end CR LF or LF); `codigos` are the
// known occurrence codes with their texts.
LeituraRetorno LeRetornoCNAB240(const QByteArray &conteudo, const QHash<QString, QString> &codigos);

// The occurrence codes and their texts (table BANCOS_RETORNO).
QHash<QString, QString> CodigosRetorno(db::Connection &con);

// What a segment's codes say of the credit (FEBRABAN CNAB 240 "Pagamentos", field G059,
// "Ocorrências para o Retorno", up to five codes at 231-240): refused when any code is a
// refusal (every code but "00", the inclusion and change accepted "BD" and "BE", the
// exclusion done "BF" and the informative "Z" codes), even beside a "00"; otherwise
// taken out of the bank's schedule ("BF": the credit will not be made), made ("00"),
// accepted and waiting for its date (only "BD" or "BE"), or only informative codes (no
// word on the credit, it stays sent).
enum class SituacaoRetorno { Pago, Agendado, Recusado, Excluido, SemConfirmacao, ValorDiferente };
SituacaoRetorno SituacaoDoRetorno(const QStringList &codigos);

// The codes of a list that refuse the credit, in their order.
QStringList CodigosDeRecusa(const QStringList &codigos);

// What the return says of one segment: refused when its batch was refused (whatever the
// segment carries, often the remittance's own zeros), the codes' word otherwise; a
// credit made for another amount than the one sent (the segment A's "Valor Real da
// Efetivação do Pagamento", 163-177), below or above it, 0,00 included, is not the
// payment sent (ValorDiferente); only a blank field leaves the codes' word.
SituacaoRetorno SituacaoDoSegmento(const SegmentoRetorno &s);

// The word shown for a segment's situation ("Pago", "Recusado", "Crédito a menor" ...).
QString TextoSituacaoSegmento(const SegmentoRetorno &s);

// The codes shown for a segment: its batch's refusal first, then its own (without a
// "00" the refused batch makes meaningless).
QStringList CodigosDoSegmento(const SegmentoRetorno &s);

// Applying a return to the credit of a payroll batch (company, month, batch), as one unit
// of work. The file is read through the shared text-file layer: a pipe, a device or a
// file above the bound of a file received (64 MB, some 130,000 credits) is refused
// before a byte is read. The file must be of the bank and of the company of the
// remittance recorded for the batch: the CNPJ of its file header and of every batch
// header is the one the remittance carried (LOTE_DOCPAG.CNPJ_REMESSA; for a batch sent
// before it was kept, the company's CNPJ or the CNPJ of a debit account its sectors
// use), and so is the file header's agreement with the bank (CONVENIO_REMESSA, where
// kept); a return of another company is refused naming both. The remittance is the one recorded for the
// batch (BANCO and the file number ARQUIVO_BANCO, or REMERSSA for a batch sent before the
// file number was kept): the file header's sequence number (NSA) names it, as the
// standard has it; a file answering a remittance that carried its number in the batch
// field and 000001 as its sequence is matched by its first batch's number. Each segment
// must name an employee whose batch row went in that remittance (REMERSSA) with that
// amount; a segment of the employee's other values (another amount, or another reference
// month) is shown and changes nothing. Then, in one transaction: a row still sent that
// the bank paid in full gets STATUS 9; a row it refused, alone or with its whole batch,
// goes back to STATUS 2 (to pay again) with the refusing occurrences in INF_PAGTO, and so
// does a row an earlier return had marked paid (the bank gave the credit back: its
// amount moves from the accepted to the refused totals of the batch's bank document,
// and the message names the person); a credit the bank took out of its schedule ("BF")
// goes back to STATUS 2 as well, noted as excluded; a credit the bank accepted for a
// later date, or answered only with informative codes, stays sent; a credit made for
// another amount than the one sent, less or more or nothing ("00" with 0,00), stays sent
// with both amounts in INF_PAGTO, for the clerk to settle; the batch's bank document adds
// the paid and refused (excluded included) counts and amounts; the file is recorded by
// the SHA-1 of its bytes. The same file applied again changes nothing.
struct PedidoRetorno {
    int empresa = 0;
    QString mesAno;
    int lote = 0;
    QString caminho;
};

// A person the return concerns by name in its message.
struct PessoaDoRetorno {
    int matFun = 0;
    QString nome;
};

struct ResultadoRetorno {
    bool aplicado = false;      // the file was applied now
    bool jaAplicado = false;    // the file had been applied before: nothing changed
    QDateTime aplicadoEm;       // when it was applied (now or before)
    QString erro;               // why the file was refused: nothing changed
    LeituraRetorno leitura;     // what the file holds (when not refused)
    QHash<QString, QString> textos;  // occurrence code -> text
    int pagos = 0, recusados = 0, agendados = 0;
    int excluidos = 0;          // taken out of the bank's schedule ("BF"): back to pay
    int semConfirmacao = 0;     // only informative codes: still sent
    int diferentes = 0;         // credited for another amount than sent: still sent, noted
    int outros = 0;             // segments of other values: shown, nothing changed
    Currency valorPago, valorRecusado, valorExcluido;  // paid: the amounts the bank credited
    // Refused (or excluded) now after an earlier return had marked them paid: counted
    // among the refused (or excluded) above, and named.
    std::vector<PessoaDoRetorno> pagosRecusados;
};

ResultadoRetorno AplicaRetornoCNAB240(db::Connection &con, const PedidoRetorno &pedido);

// The message that sums up an applied (or already applied) return.
QString TextoResultadoRetorno(const ResultadoRetorno &r);

// Checking a remittance already written against the payroll: every segment A whose
// employee is among `folha` (MATFUN -> LIQUIDO of the rows on the screen) with another
// amount notes the difference in the row's INF_PAGTO ("00" + positions 44-53 + " Fl - "
// + the payroll amount + " Arq - " + positions 120-134), all in one transaction; the
// segments of employees not among them are listed ("Não localizado -" + positions 44-73).
// The file is read whole first; a file that cannot be read, or with a record not of 240
// positions, changes nothing.
struct ConferenciaRemessa {
    QString erro;
    int diferencas = 0;            // rows annotated
    QStringList naoLocalizados;    // "Não localizado -" + name, one per segment
};

ConferenciaRemessa ConfereRemessaCNAB240(db::Connection &con, int empresa, const QString &mesAno, int lote,
                                         const QString &caminho, const QHash<int, Currency> &folha);

} // namespace zuzaz
