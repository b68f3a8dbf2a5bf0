#pragma once

// "TOLV - Recadastro I": the declaration of non-accumulation of public posts of one employee
// (one page): the company's logo, name and CNPJ, the title, the employee's data over the
// blanks of the first paragraph, the retirement-income and false-statement paragraphs, the
// place-and-date line, "Assinatura do Funcionário" and the employer's address and telephone.
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintRecadI : public QObject {
public:
    TFR_PrintRecadI(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(int empresa, int matfun);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_corpo = nullptr;
};

} // namespace zuzaz
