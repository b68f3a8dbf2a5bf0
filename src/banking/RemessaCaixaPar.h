#pragma once

#include "RemessaCNAB240.h"

namespace zuzaz {

// Caixa's pair of credit files (bank "104" with BANCOS.PADRAO 0): a registration file
// ("CXA_Cadastro...") with one line per person describing the holder and the account,
// and a payment file ("CXA_Pagto...") with one line per credit, the extra credits
// (CRED_CONTA) among them. One layout table per line (data/RegistroFixo.h); every
// input is checked before the first byte, and the two files are written whole or not
// at all.
//
// The registration line ends with the account's operation code as stored (TIPOCTADEP);
// Caixa's codes have three digits, which make the line 261 characters long (its fields
// add up to that): another width is refused, since the bank reads the line by position.

inline constexpr int LarguraCadastroCaixa = 261;
inline constexpr int LarguraPagamentoCaixa = 103;

// An extra credit of the payment file: code, reference ("FPAG" + this), amount.
struct CreditoExtraCaixa {
    int codigo = 0;        // CRED_CONTA.CODIGOCXA
    QString nome;          // who, for a fault
    QString referencia;    // the row's month
    Currency valor;
};

struct DadosRemessaCaixaPar {
    // The people: the registry's name, phone, address, CPF and account; the amount.
    std::vector<FavorecidoRemessa> favorecidos;
    std::vector<CreditoExtraCaixa> extras;
    // The reference after "FPAG" of each person's payment: the payroll month (credit
    // screen) or the deposit list's description; empty: each person's mesAno.
    QString referencia;
    QDate dataCredito;
};

class RemessaCaixaPar {
public:
    explicit RemessaCaixaPar(DadosRemessaCaixaPar dados);

    // The first fault as the message the clerk reads ("" when both files can be written).
    QString valida() const;
    // Every fault, one per faulty row.
    QStringList falhas() const;

    QStringList cadastro() const;   // one line per person
    QStringList pagamento() const;  // one per person, then one per extra credit

    // Writes the two files (Windows-1252, CR LF), replacing them; a fault writes neither.
    bool grava(const QString &caminhoCadastro, const QString &caminhoPagamento, QString *erro) const;

    Currency total() const;

private:
    QStringList monta(bool doCadastro, QStringList *falhas) const;
    DadosRemessaCaixaPar m_dados;
};

// The names of the pair written by the credit screen: folder + "/CXA_Cadastro" (or
// "/CXA_Pagto") + the month's two digits + the year's last two + the batch Z(2) + ".TXT".
std::pair<QString, QString> NomesArquivosCaixa(const QString &pasta, const QString &mesAno, int lote);

// The message of a pair written: "Arquivos " + registration + " e " + payment +
// " Gerados com sucesso na pasta " + folder.
QString TextoCaixaGerado(const QString &cadastro, const QString &pagamento, const QString &pasta);

} // namespace zuzaz
