#pragma once

#include "platform/currency/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The bank's answer to a CNAB 240 salary credit: the remittance's records sent back with
// the bank's occurrence codes at positions 231-240 of each segment A. The whole file is
// read and checked before anything is shown or changed: every record of 240 positions,
// one bank in all of them, a file header first and a file trailer last whose record count
// agrees, each batch trailer's record count and amount total agreeing with its segments,
// every segment A naming the employee and carrying only codes the table BANCOS_RETORNO
// knows. A damaged or foreign file is refused with its line and the reason.

// A segment A of the return.
struct SegmentoRetorno {
    int linha = 0;          // line of the file, from 1
    int matFun = 0;         // employee code (74-79, or 76-83 after HSBC's "FP")
    QString nome;           // 44-73
    QString agencia, dvAgencia, conta, dvConta;  // 24-28, 29, 30-41, 42
    QString referencia;     // the month the credit is for ("MMYYYY"), where the layout has it
    Currency valor;         // the amount credited (120-134)
    QStringList codigos;    // the occurrence codes at 231-240, the first always present
};

struct LeituraRetorno {
    QString banco;          // positions 1-3 of every record
    int arquivo = 0;        // positions 4-7 of the batch records: the remittance's file number
    std::vector<SegmentoRetorno> segmentos;
    QString erro;           // "Linha N: why" when the file is refused (nothing else holds then)
};

// Reads a return file's bytes (Windows-1252; lines end CR LF or LF); `codigos` are the
// known occurrence codes with their texts.
LeituraRetorno LeRetornoCNAB240(const QByteArray &conteudo, const QHash<QString, QString> &codigos);

// The occurrence codes and their texts (table BANCOS_RETORNO).
QHash<QString, QString> CodigosRetorno(db::Connection &con);

// What a segment's codes say of the credit: made ("00"), accepted and waiting for its
// date (only "BD", "BE" or "BF"), or refused (any other code).
enum class SituacaoRetorno { Pago, Agendado, Recusado };
SituacaoRetorno SituacaoDoRetorno(const QStringList &codigos);

// Applying a return to the credit of a payroll batch (company, month, batch), as one unit
// of work. The file must be of the bank and the remittance recorded for the batch
// (LOTE_DOCPAG: BANCO and the file number ARQUIVO_BANCO, or REMERSSA for a batch sent
// before the file number was kept), and each segment must name an employee whose batch
// row went in that remittance (REMERSSA) with that amount; a segment of the employee's
// other values (another amount, or another reference month) is shown and changes
// nothing. Then, in one transaction: a row the bank paid gets STATUS 9; a row it refused
// goes back to STATUS 2 (to pay again) with the occurrence in INF_PAGTO; a credit the
// bank accepted for a later date stays sent; only rows still sent (STATUS 8) change; the
// batch's bank document adds the paid and refused counts and amounts; the file is
// recorded by the SHA-1 of its bytes. The same file applied again changes nothing.
struct PedidoRetorno {
    int empresa = 0;
    QString mesAno;
    int lote = 0;
    QString caminho;
};

struct ResultadoRetorno {
    bool aplicado = false;      // the file was applied now
    bool jaAplicado = false;    // the file had been applied before: nothing changed
    QDateTime aplicadoEm;       // when it was applied (now or before)
    QString erro;               // why the file was refused: nothing changed
    LeituraRetorno leitura;     // what the file holds (when not refused)
    QHash<QString, QString> textos;  // occurrence code -> text
    int pagos = 0, recusados = 0, agendados = 0;
    int outros = 0;             // segments of other values: shown, nothing changed
    Currency valorPago, valorRecusado;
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
