#pragma once

#include "RemessaBB.h"
#include "RemessaCNAB240.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The credit in account of a released payroll batch, without a screen: who is credited
// and with what, the bank file written through the bank's layout, and the record of
// what was sent. The credit screen only gathers the clerk's marks and choices.
//
// Who is left out: a marked row whose employee has no agency or account in the
// registry, or is no longer in it, is not written; it is listed by name and its history
// row stays as it was (to pay), so one employee does not hold back a whole bank's
// credit. Every other fault of an input (a CPF, a value longer than its field, the
// company's account) refuses the whole file, listing every faulty row at once.
//
// A file and its record are one unit of work: the file is written whole under a
// temporary name; then, in one transaction, the bank's file number is stored, the
// written history rows are marked as sent (STATUS 8, the remittance number in
// REMERSSA; a complementary credit leaves the rows' status to their net pay) and the
// batch's bank document (LOTE_DOCPAG) is recorded; only then does the
// file take its name. A refusal or a failure leaves the database and any earlier file
// with that name as they were.

// Status of a released payroll row (FOLGERAL.STATUS).
inline constexpr int StatusAPagar = 2;
inline constexpr int StatusCondicionado = 3;
inline constexpr int StatusEnviado = 8;
inline constexpr int StatusPago = 9;

inline const QString MarcaCreditar = QStringLiteral("0");
inline const QString MarcaNaoCreditar = QStringLiteral("1");

inline const QString TextoCondicionado = QStringLiteral("Crédito deste funcionário esta condicionado a liberação");
inline const QString TextoReenviar = QStringLiteral("Quer mesmo reenviar o pagamento de - ");
inline const QString TituloCreditoConta = QStringLiteral("Credito Conta");
inline const QString TextoMarcarTodos = QStringLiteral("Serão alterados apenas situação diferente PAG-OK Continua ??");

// The released payroll rows of a company, month and batch with the employee's salary
// account as the registry holds it now, by name: MATFUN, NOME, BCOSAL, AGESAL,
// DVAGESAL, TIPOCTADEP, CTASAL, DIGCTA, CPF, CODSET, MESANO, LOTE, LIQUIDO,
// LIQUIDOCOMP, BRUTO, BRUTOCOMP, STATUS, REMERSSA, IMPRIM (always "1": nobody is marked
// when the list is read), LINHA, FUNCAO. Parameters :wemp, :wmes and :wlote.
QString ConsultaCreditoConta();

// The double click on a row: the new mark. A row whose credit waits for release
// (STATUS 3) says so and keeps its mark; a row already sent or paid that is not marked
// asks before it is marked again ("Quer mesmo reenviar o pagamento de - " + name).
QString AlternaMarcaCredito(int status, const QString &marca, const QString &nome);

// "Todos" on a row: the new mark, or the row's own when it is skipped (paid, or waiting
// for release: that one says so).
QString MarcaTodosCredito(int status, const QString &marca, const QString &nome, bool marcar);

// A value of the screen's other values (a vacation net, a termination): credited to
// the employee's registry account in the files written from the deposit list (Bradesco
// CNAB 240); it has no payroll row to mark.
struct OutroValorCredito {
    int matFun = 0;
    Currency valor;
    QString mesAno;   // the vacation month ("MMYYYY")
    QString origem;   // "Férias"
};

// The company's vacation receipts whose first period is paid in the month, by start
// date: MATFUN, NOME, CPF, INIG01, LIQU01, LIQU02. Parameters :wemp and :wmes.
QString ConsultaFeriasCredito();

struct PedidoCredito {
    int empresa = 0;
    QString mesAno;   // "MMYYYY" of the released payroll
    int lote = 0;     // payment batch (FOLGERAL.LOTE)
    QString banco;    // BANCOS.CODIGO
    bool complementar = false;  // the complementary net, marks not needed
    QList<int> marcados;        // employees marked to credit (MATFUN)
    int contaDebito = 0;        // CONTA_DEB.CODIGO; 0: the company's own account
    bool clienteHSBC = false;
    bool ambienteTeste = false;  // Caixa's CNAB 240: "Ambiente" "Teste"
    FormaRemessaBB formaBB = FormaRemessaBB::Pagamento;
    int sequencia = 0;          // the bank's file number (BANCOS.ARQUIVO) to store
    QDate dataCredito;
    QString pasta, arquivo;
    QString remessa;            // remittance number; empty: the file number
    std::vector<OutroValorCredito> outros;
};

struct SelecaoCredito {
    std::vector<FavorecidoRemessa> favorecidos;  // in name order
    QStringList deixados;                        // "NAME - why", left out and unsent
};

// The rows of the request that go into the file, each with the registry's account and
// address and its net (LIQUIDO, or LIQUIDOCOMP for the complementary payroll), and the
// rows left out. Normal payroll: marked rows of the bank with net above zero and status
// below 9. Complementary: every row of the bank with a complementary net above zero.
// Then the other values, for the layouts written from the deposit list, of employees
// whose account is at the bank (an account at another bank is left out and listed:
// the file's bank would credit the wrong account).
SelecaoCredito SelecionaCredito(db::Connection &con, const PedidoCredito &pedido);

struct ResultadoCredito {
    bool gravado = false;
    QString caminho;      // the file written
    int enviados = 0;     // people in the file
    Currency total;
    QStringList deixados; // left out, as SelecionaCredito lists them
    QStringList falhas;   // why the file was refused (one line per faulty row)
};

// Writes the file of the bank's layout (BANCOS.PADRAO: "237" 1 CNAB 240, "237" 0
// Bradesco's 200 positions, "001" 0 Banco do Brasil, "399" 0 HSBC's CNAB 240, "104" 1
// Caixa's CNAB 240, which needs the debit account of its covenant) and records it, as described at the
// top. The clock gives the date and time written into the file.
ResultadoCredito GravaCreditoConta(db::Connection &con, const PedidoCredito &pedido,
                                   RemessaCNAB240::Relogio relogio = {});

// "Confirmar Remerssa": every marked row gets the remittance number, STATUS 8 (or 2 and
// no number when the number is empty), and the batch's bank document row is created
// when missing; one transaction. Returns the rows changed.
int ConfirmaRemessa(db::Connection &con, int empresa, const QString &mesAno, int lote, const QList<int> &marcados,
                    const QString &remessa);

// The destination of a file: the folder created when missing ("Não foi possivel criar a
// pasta " + folder + " Crie Manualmente..." when it cannot be) and a file name given;
// "" when the file can be written there.
QString PreparaDestino(const QString &pasta, const QString &arquivo);

// True for the layout written from the deposit list (Bradesco CNAB 240), the only one
// that takes the other values.
bool CreditoPorListaDeDepositos(const QString &banco, int padrao);

// Every faulty row of a file at once: each person checked alone by the layout's check,
// then the file as a whole (the company, the total); a fault of the company shows once.
QStringList FalhasRemessa(const std::function<QString(const std::vector<FavorecidoRemessa> &)> &valida,
                          const std::vector<FavorecidoRemessa> &favorecidos);

// The proposed file name: "CXA_" + batch Z(4) + month + ".REM" for Caixa, otherwise the
// first three letters of the bank's name + "_" + month + "_" + batch Z(3) + ".TXT".
QString NomeArquivoCredito(const QString &banco, const QString &nomeBanco, const QString &mesAno, int lote);

} // namespace zuzaz
