#pragma once

#include "RemessaCNAB240.h"

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// Banco do Brasil's own fixed layout: detail lines only, one per payroll row, in one of
// two forms: "Completo" (registration of the account holder, 125 characters) and
// "Pagamento" (payment, 176 characters). The layout only; every input is checked before
// the first byte is written and a file is written whole or not at all.

enum class FormaRemessaBB { Completo, Pagamento };

struct DadosRemessaBB {
    FormaRemessaBB forma = FormaRemessaBB::Pagamento;
    QDate dataCredito;
    // Each payroll row: the amount to credit and, from the employee register, the code
    // (matFun), name, CPF, bank, agency and its digit, account and its digit, account
    // type, address, city, postal code and state.
    std::vector<FavorecidoRemessa> favorecidos;
};

class RemessaBB {
public:
    explicit RemessaBB(DadosRemessaBB dados);

    // The first fault of the inputs as the message the user reads ("" when the file
    // can be written).
    QString valida() const;

    // Every line in file order (inputs assumed valid).
    QStringList registros() const;

    // Validates and writes the file (Windows-1252, CR LF), replacing an existing one.
    // On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro) const;

    QString completo(const FavorecidoRemessa &f) const;
    QString pagamento(const FavorecidoRemessa &f) const;

    // The width of a line of the chosen form.
    int largura() const;

private:
    DadosRemessaBB m_dados;
};

// The file name: for "Completo" "C:\VELMO\CAD" + month + the year's last two digits of
// the first row's MESANO ("MMYYYY") + its batch as two digits + ".REM" (under the install
// root); for "Pagamento" folder + "/" + file name.
QString NomeArquivoRemessaBB(FormaRemessaBB forma, const QString &pasta, const QString &arquivo,
                             const QString &mesAnoPrimeiro, int lotePrimeiro);

// The text noted on a payroll row credited through this file.
QString InfPagtoBancoBrasil(const QString &conta, const QDate &dataCredito);

// The payroll rows that the screen's filter lets through, in their order, each with
// its employee register row (found by MATFUN in the company) and the amount
// (LIQUIDOCOMP for the complementary payroll, LIQUIDO otherwise). A row whose employee
// is not found stops with a message in erro. The dataset is left on the row it was on.
bool FavorecidosBancoBrasil(db::Connection &con, int empresa, ClientDataSet &folha, bool complementar,
                            std::vector<FavorecidoRemessa> *favorecidos, QString *erro);

// The credit screen's "Gravar Arquivo" for Banco do Brasil: writes the file whole, then
// notes on each written payroll row (in the same order) its INF_PAGTO and its line
// number LINHA, applying row by row (faults go to the dataset's reconcile handling),
// and says "Arquivo gerado em :" + the file name. On a fault shows its message, writes
// nothing and touches no row.
bool GravaRemessaBancoBrasil(db::Connection &con, int empresa, ClientDataSet &folha, bool complementar,
                             FormaRemessaBB forma, const QDate &dataCredito, const QString &pasta,
                             const QString &arquivo);

} // namespace zuzaz
