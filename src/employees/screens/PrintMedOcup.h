#pragma once

// "Relatório de Funcionários para Controle Médicina Ocupacional" (landscape): the company's
// active employees by sector, with job, documents, marital status and hours. The form owns
// its list (Lista_CDS, parameters wemp and wtab).
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report { class Report; }

class TFR_PrintMedOcup : public QObject {
public:
    TFR_PrintMedOcup(db::Connection &conexao, QObject *owner = nullptr);

    // Opens the list of the company on the salary table, ordered "SETOR;NOME".
    void abre(int empresa, int tabelaSalarios);

    ClientDataSet *Lista_CDS, *Empresa_CDS;
    report::Report *RLReport1;
};

} // namespace zuzaz
