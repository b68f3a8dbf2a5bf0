#pragma once

#include "RemessaCNAB240.h"

namespace zuzaz {

class ClientDataSet;

// Bradesco's own current-account credit remittance, 200 characters a record: a header,
// a detail per payroll row, a detail per extra credit (CRED_CONTA) and a trailer with
// the total. The layout only; every input is checked before the first byte is written
// and a file is written whole or not at all.

struct DadosRemessaBradesco200 {
    // AGESALARIOS, CODPGSAL, CTASALARIOS, DVCTASAL and NOME are the ones used.
    EmpresaRemessa empresa;
    // The batch's payroll rows: agency, account type, account, its digit, name, code
    // and the amount to credit (net pay, or the complementary net pay).
    std::vector<FavorecidoRemessa> favorecidos;
    // The extra credits, written with code 000000.
    std::vector<FavorecidoRemessa> creditosConta;
};

class RemessaBradesco200 {
public:
    // The clock gives the file's date (the current time by default; tests fix it).
    using Relogio = RemessaCNAB240::Relogio;

    explicit RemessaBradesco200(DadosRemessaBradesco200 dados, Relogio relogio = {});

    // The first fault of the inputs as the message the user reads ("" when the file
    // can be written).
    QString valida() const;

    // Every record in file order (inputs assumed valid).
    QStringList registros() const;

    // Validates and writes the file (Windows-1252, CR LF), replacing an existing one.
    // On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro) const;

    QString header() const;
    QString detalhe(const FavorecidoRemessa &f, int numero) const;
    QString trailer(const Currency &total, int numero) const;

    Currency total() const;

private:
    DadosRemessaBradesco200 m_dados;
    Relogio m_relogio;
};

// The file of the credit screen's "Gravar Arquivo" for Bradesco's own layout: writes
// folder + "/" + file name and says "Arquivo gerado com sucesso"; on a fault shows its
// message and writes nothing.
bool GravaRemessaBradesco200(const DadosRemessaBradesco200 &dados, const QString &pasta, const QString &arquivo,
                             RemessaBradesco200::Relogio relogio = {});

// The payroll rows that the screen's filter lets through, in their order (LIQUIDOCOMP
// as the amount for the complementary payroll, LIQUIDO otherwise), and every row of
// the extra credits (none when creditos is null or closed). The datasets are left on
// the rows they were on.
std::vector<FavorecidoRemessa> FavorecidosDaFolha(ClientDataSet &folha, bool complementar);
std::vector<FavorecidoRemessa> CreditosEmConta(ClientDataSet *creditos);

} // namespace zuzaz
