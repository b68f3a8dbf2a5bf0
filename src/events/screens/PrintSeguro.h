#pragma once

// The unemployment-insurance request of one termination copy (TFR_PrintSeguro): most
// boxes spread over the form's character cells (EspacaTexto).
#include "events/Rescisao.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintSeguro : public QObject {
public:
    explicit TFR_PrintSeguro(db::Connection &conexao, QObject *owner = nullptr);
    // Fills the boxes; false when the copy is not found.
    bool abre(const ChaveRescisao &chave);

    ClientDataSet *Linha_CDS;
    report::Report *RLReport1;
    report::Band *Pagina;

private:
    db::Connection &m_conexao;
};

} // namespace zuzaz
