#pragma once

// "FICHA FUNCIONAL": the employee's line, his salary history ("HISTORICO SALÁRIAL") and
// his sector moves ("MOVIMENTAÇÃO SETORIAL").
#include <QHash>
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintFicFuncional : public QObject {
public:
    TFR_PrintFicFuncional(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(int empresa, int matfun, int tabelaSalarios);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS, *HistSala_CDS, *MovSetor_CDS;
    report::Report *RLReport1;

private:
    db::Connection &m_conexao;
    report::Band *m_funcionario = nullptr;
    QHash<QString, QString> m_cargos;  // job names of the company's salary table
};

} // namespace zuzaz
