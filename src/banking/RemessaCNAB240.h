#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuzaz {

// The FEBRABAN CNAB 240 salary-credit remittance (service "30" salary, form "01"
// current-account credit) as Bradesco takes it: file header, batch header, a segment A
// and a segment B per person, batch trailer and file trailer, 240 characters each.
// The layout only: no dataset, no widget. Every input is checked before the first
// byte is written; a file is written whole or not at all.

// The paying company (its own salary account at the bank).
struct EmpresaRemessa {
    QString cnpj;
    QString codPgSal;  // company code at the bank
    QString agencia, dvAgencia, conta, dvConta;
    QString nome;
    QString endereco, numero, complemento, cidade, cep, uf;
};

// The employer's debit account the credits leave from (CONTA_DEB).
struct ContaDebitoRemessa {
    QString cnpj, convenio, agencia, dvAgencia, conta, dvConta, titular;
    QString parametro, compromisso;  // Caixa's transmission parameter and covenant commitment
};

// The bank's form of the file: Bradesco's (the reference), HSBC's (bank "399", its own
// layout: no batch trailer, a record counter shared by segments A and B) and Caixa's
// (bank "104", from the debit account's covenant).
enum class FormaCNAB240 { Bradesco, HSBC, Caixa };

// One person to credit: a row of the bank-deposit list with his registry address.
struct FavorecidoRemessa {
    int matFun = 0;
    QString nome, cpf;
    QString banco;      // BCOSAL
    QString agencia, dvAgencia, conta, dvConta;
    QString tipoConta;  // TIPOCTADEP
    QString mesAno;  // "MMYYYY"
    Currency liquido;
    QString endereco, numero, complemento, bairro, cidade, cep, uf;
    QString fone;  // read by Caixa's registration file alone
};

struct DadosRemessaCNAB240 {
    QString banco;      // three-digit bank code
    QString nomeBanco;  // BANCOS.DESCRICAO
    int arquivo = 0;    // BANCOS.ARQUIVO, the file sequence (NSA) of the header; HSBC's form also
                        // writes it as the batch number
    QString layout;     // BANCOS.LAYOUT
    EmpresaRemessa empresa;
    std::optional<ContaDebitoRemessa> contaDebito;  // none: the company form of the headers
    bool clienteHSBC = false;                        // "CPGY2K" in the debit-account file header
    QDate dataCredito;
    std::vector<FavorecidoRemessa> favorecidos;
    // The reduced form of the deposit-list remittance (GravaArqBanco): company headers
    // with "0" for the blank of position 72, the bank's file number in the file header,
    // service "1C3001040 2" and no "01" in the batch header, and in segment A the code
    // "A000000", "0" at 43 and this description (16 characters, written as it is) in
    // place of the code, month and time and of "Salario - " + month. An empty list
    // gives the headers and trailers alone.
    std::optional<QString> descricaoDeposito;

    FormaCNAB240 forma = FormaCNAB240::Bradesco;
    QString tipoServico, formaLancamento;  // HSBC: BANCOS.TIPOSERV and FORMALAN (2 each)
    bool ambienteTeste = false;            // Caixa: "T" (test) in place of "P" (production)
};

inline const QString TextoNenhumFuncionario = QStringLiteral("Nenhum funcionário selecionado...");

class RemessaCNAB240 {
public:
    // The clock gives the date and time each record is built with (the current time
    // by default; tests fix it).
    using Relogio = std::function<QDateTime()>;

    explicit RemessaCNAB240(DadosRemessaCNAB240 dados, Relogio relogio = {});

    // The first fault of the inputs, as the message the user reads ("" when the file
    // can be written): no one to credit, an account or amount missing, a value longer
    // than its field.
    QString valida() const;

    // Every record, in file order (inputs assumed valid).
    QStringList registros() const;

    // Validates and writes the file (Windows-1252, CR LF after every record), replacing
    // an existing one. On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro) const;

    // The records one by one.
    QString headerArquivo() const;
    QString headerLote() const;
    QString segmentoA(const FavorecidoRemessa &f, int sequencia) const;
    QString segmentoB(const FavorecidoRemessa &f, int sequencia) const;
    QString trailerLote(int registrosLote, const Currency &total) const;
    QString trailerArquivo(int registrosArquivo, int quantidade) const;

    Currency total() const;

private:
    QDateTime agora() const;
    // HSBC and Caixa: their records built from their layout tables (RemessaCNAB240Bancos.cpp);
    // the faults of every record, each named by the field and whom it is about.
    QStringList registrosDoBanco(QStringList *falhas) const;
    QString validaDoBanco() const;

    DadosRemessaCNAB240 m_dados;
    Relogio m_relogio;
};

// The file of the credit screen's "Gravar Arquivo" for Bradesco CNAB 240: writes the
// folder + "/" + file name and says so ("Arquivo gerado com sucesso na pasta c:\velmo
// com o nome " + the full name); on a fault shows its message and writes nothing.
bool GravaRemessaCNAB240(const DadosRemessaCNAB240 &dados, const QString &pasta, const QString &arquivo,
                         RemessaCNAB240::Relogio relogio = {});

} // namespace zuzaz
