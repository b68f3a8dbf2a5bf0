#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Label;
class Report;
} // namespace report

// The CAGED screen's printed movement list: the company's logo and name, the heading
// "Cadastro Geral de Empreagdos e Desempregados - CAGED" with the month the caller sets
// (RLLabel1), and one line per row of the list in its current order (CODIGO, NOME,
// ADMISSAO, DESLIG) with the movement type its record C declares.
class TFR_PrintCAGED : public QObject {
public:
    TFR_PrintCAGED(ClientDataSet *movimentos, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *RLLabel1;  // "Referente ao Mês..: " + MM + "/" + year
    report::Band *RLBand2;    // one movement
};

} // namespace zuzaz
