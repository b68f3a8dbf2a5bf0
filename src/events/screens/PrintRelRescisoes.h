#pragma once

// The period report of terminations (TFR_PrintRelrescisoes): every termination of the
// company with its exit date in the period, its gross, deductions and net and the bases.
#include <QDate>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Label;
class Report;
} // namespace report

class TFR_PrintRelrescisoes : public QObject {
public:
    explicit TFR_PrintRelrescisoes(db::Connection &conexao, QObject *owner = nullptr);
    void abre(int empresa, const QDate &inicio, const QDate &fim);

    ClientDataSet *Rescisoes_CDS;
    report::Report *RLReport1;
    report::Label *Periodo;

private:
    report::Label *m_empresa = nullptr;
};

} // namespace zuzaz
