#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

namespace report {
class Group;
class Report;
} // namespace report

// "CONTROLE DE EMPRESTIMOS CONSIGNADOS": the loan control's list as it stands (its creditor
// filter and order), one group per creditor bank headed by its code and name, each loan with
// the employee, the deduction, the instalments paid of the total, the instalment's value, the
// status and the remarks.
class TFR_PrintConsig : public QObject {
public:
    TFR_PrintConsig(ClientDataSet *emprestimos, ClientDataSet *empresa, db::Connection &conexao,
                    QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Group *RLGroup1;

private:
    db::Connection &m_conexao;
};

} // namespace zuzaz
