#pragma once

#include "CreditoConta.h"

namespace zuzaz {

// The bank credit of the vacation nets of one month, without a screen: the receipts
// whose first enjoyment period is paid in the month, the clerk's choice of who is paid,
// and the generic CNAB 240-style file (a bank whose BANCOS.PADRAO is 1): file header,
// batch header, a segment A per person and the file trailer, 240 characters each,
// written from a layout table per record (data/RegistroFixo.h); or, for HSBC ("399"
// with PADRAO 0), HSBC's CNAB 240 form (RemessaCNAB240) with the batch typed as the
// records' batch number and the chosen month in segment A. Another bank of its own
// layout writes nothing.
//
// As in the credit in account: a row to pay without agency or account, or without a
// net above zero, is left out and listed by name; any other fault refuses the whole
// file, listing every faulty row at once; the file is written whole or not at all.

inline const QString TextoInformeLote = QStringLiteral("Informe um numero de lote...");
inline const QString TextoNenhumDeposito = QStringLiteral("Nenhum funcionário selecionado para deposito");

// PAGAR: 0 pay, 1 do not pay (every row starts unpaid).
inline constexpr int PagarSim = 0;
inline constexpr int PagarNao = 1;

struct LinhaCreditoFerias {
    FavorecidoRemessa f;  // the employee's account as the registry holds it; liquido = the receipt's net
    int pagar = PagarNao;
};

// The company's vacation receipts whose first period is paid in the month ("MMYYYY"),
// by name; the net is the whole receipt's (LIQU01 + LIQU02).
std::vector<LinhaCreditoFerias> CarregaCreditoFerias(db::Connection &con, int empresa, const QString &mesAno);

// The double click: 0 becomes 1, anything else 0.
inline int AlternaPagar(int pagar)
{
    return pagar == PagarSim ? PagarNao : PagarSim;
}

// The proposed file names: "FERIAS_" + MM + YYYY + ".TXT" on "Executar",
// "FERIAS_" + bank name + MM + YYYY + ".TXT" on "Validar".
QString NomeArquivoFerias(const QString &mesAno, const QString &nomeBanco = QString());

// The title of the printed list: "BANCO - " + code + " - " + name + " Mês - " + MM/YYYY.
QString TituloCreditoFerias(const QString &banco, const QString &nomeBanco, const QString &mesAno);

struct PedidoCreditoFerias {
    int empresa = 0;
    QString banco;      // the chosen bank: only its rows are written
    QString mesAno;     // the chosen month ("MMYYYY")
    int lote = 0;       // batch number of the records
    QDate dataCredito;
    QString pasta, arquivo;
    std::vector<LinhaCreditoFerias> linhas;
};

// Writes the file of the rows to pay of the chosen bank; the clock gives the header's
// date and time.
ResultadoCredito GravaCreditoFerias(db::Connection &con, const PedidoCreditoFerias &pedido,
                                    RemessaCNAB240::Relogio relogio = {});

} // namespace zuzaz
