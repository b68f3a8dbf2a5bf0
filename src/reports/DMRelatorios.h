#pragma once

#include "data/DataModule.h"
#include "platform/currency/Currency.h"

namespace zuzaz {

// The report data module: the datasets of the report forms. Created after TDMDados;
// its datasets run on the main module's connections.
class TDMRelat : public DataModule {
    Q_OBJECT

public:
    explicit TDMRelat(QObject *parent = nullptr);

    // The audit snapshots (ESP_LOG) of one audit record, WHERE ID_LOG= :WID, on the
    // yearly log connection TOLV_LOG; fields CODIGO, ID_LOG, CONTEUDO.
    ClientDataSet *Log_CDS = nullptr;
    DataSource *Log_DS = nullptr;

    // The bank-deposit list: who gets how much in which salary account. Kept in memory
    // for the whole run (never stored); each screen that fills it empties it first, and
    // the bank files and bank lists read it. Fields: MATFUN, NOME (50), CPF (11), BCOSAL
    // (3), AGESAL (5), DVAGESAL (1), TIPOCTADEP (4), CTASAL (14), DIGCTA (1), LIQUIDO,
    // IMPRIM (1), LINHA, BRUTO, SETOR (9), MESANO (6). Longer texts are cut to the width.
    ClientDataSet *CDS_ArqBco = nullptr;
    DataSource *DS_ArqBco = nullptr;

    // Appends one row of the deposit list for the employee at the current row of
    // DMDados.CDS_Funcionarios (his salary account, code, name and CPF as they are now)
    // with the amount in LIQUIDO and IMPRIM "S", and posts it. It checks nothing and
    // merges nothing: the caller positions the employee and validates the account.
    void GravaArqBco(const Currency &Valor);

private:
    void criaListaDepositos();
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
