#pragma once

#include <QObject>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// The pay prints of the month's SIGA salary rows, one group per employee in the order and
// view the rows are given: "Zuzaz de Pagamento Padrão SIGA" lists the employee's month by
// SIGA item type, "Zuzaz de Pagamento SIGA Nosso Padrão" by the payroll's own items beside
// their SIGA type. Each group closes with "TOTAIS" (earnings, deductions, the row's net).
class TFR_PrintSiga : public QObject {
public:
    enum Modelo { PadraoSiga, NossoPadrao };

    // `linhas` holds the screen's rows (MATFUN, NOME, CPF, CLASSE, TIPO_CARGO, CARGO_SIGA,
    // TIPO_FUNCAO, LIQUIDO); it is walked under its filter and order and left on its row.
    TFR_PrintSiga(Modelo modelo, ClientDataSet &linhas, db::Connection &conexao, int empresa, const QString &mesAno,
                  ClientDataSet *empresaCds, QObject *owner = nullptr);

    ClientDataSet *Relacao_CDS;  // one row per item line; an employee without items gets one blank line
    report::Report *RLReport1;
    report::Label *RLLabel1;     // "Referente ao Mês..: " MM "/" YYYY
    int funcionarios = 0;        // employees printed
};

} // namespace zuzaz
