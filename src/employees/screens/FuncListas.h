#pragma once

// Lists of the employee record's "Dados Funcionais" that follow the employee: the account
// types of his salary bank (TDMDados.CDS_Contas, reloaded when the bank changes) and the
// health plans (PLANO_SAUDE), each shown as a list beside or in place of the code.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBLookupComboBox;
class TFR_Funcionarios;

class ListasRegistro : public QObject {
public:
    explicit ListasRegistro(TFR_Funcionarios &tela);

    ClientDataSet *Planos_CDS;
    DataSource *Planos_DS;
    DBLookupComboBox *LCTIPOCTADEP = nullptr;   // "Tipo Conta" of the bank
    DBLookupComboBox *LCPLANO_SAUDE = nullptr;  // "Plano"

    // On showing the record: the health plans.
    void Abre();
    // On every move or change of the employee row: the account types of his bank, read
    // again only when the bank is another.
    void DadosMudaram();

private:
    TFR_Funcionarios &m_tela;
};

} // namespace zuzaz
