#pragma once

// The termination form (TRCT) of one termination copy: the 2013 layout with its numbered
// boxes (TFR_PrintRescisaoNovo) and the earlier layout (TFR_PrintRescisao), which first
// stores each item's form field.
#include "events/Rescisao.h"

#include <QObject>
#include <QVariantMap>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TFR_PrintRescisaoNovo : public QObject {
public:
    explicit TFR_PrintRescisaoNovo(db::Connection &conexao, QObject *owner = nullptr);
    // Reads the copy; false when it is not found.
    bool abre(const ChaveRescisao &chave);

    ClientDataSet *Itens_CDS;
    report::Report *RLReport1;

private:
    db::Connection &m_conexao;
    report::Band *m_cabecalho = nullptr;
    report::Band *m_fim = nullptr;
};

class TFR_PrintRescisao : public QObject {
public:
    explicit TFR_PrintRescisao(db::Connection &conexao, QObject *owner = nullptr);
    bool abre(const ChaveRescisao &chave);

    ClientDataSet *Itens_CDS;
    report::Report *RLReport1;

private:
    db::Connection &m_conexao;
    report::Band *m_cabecalho = nullptr;
    report::Band *m_fim = nullptr;
};

} // namespace zuzaz
