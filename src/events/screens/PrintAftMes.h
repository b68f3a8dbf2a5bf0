#pragma once

// "Funcionários com Ocorrências no mês.." + month/year: the company's open leave
// occurrences as the month close lists them (by code and name), the description cut to
// 20 characters.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintAftMes : public QObject {
public:
    TFR_PrintAftMes(db::Connection &conexao, QObject *owner = nullptr);

    // Opens the company's open occurrences; mesAno ("MMYYYY") is the closing month.
    void abre(int empresa, const QString &mesAno);

    ClientDataSet *CDS_Oco;
    report::Report *RLReport1;
    report::Label *Titulo;
};

} // namespace zuzaz
