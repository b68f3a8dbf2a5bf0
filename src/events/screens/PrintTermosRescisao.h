#pragma once

// The discharge term (TFR_PrintTermoQuitacaoRescisao) and the homologation term
// (TFR_PrintTermoHomologacaoRescisao) of one termination copy: employer, worker and
// contract blocks, the statement with the net paid and the numbered signature boxes.
#include "events/Rescisao.h"

#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class TermoRescisaoBase : public QObject {
public:
    // Reads the copy; false when it is not found.
    bool abre(const ChaveRescisao &chave);

    ClientDataSet *Linha_CDS;
    report::Report *RLReport1;

protected:
    TermoRescisaoBase(db::Connection &conexao, bool homologacao, QObject *owner);

private:
    db::Connection &m_conexao;
    bool m_homologacao;
    report::Band *m_pagina = nullptr;
};

class TFR_PrintTermoQuitacaoRescisao : public TermoRescisaoBase {
public:
    explicit TFR_PrintTermoQuitacaoRescisao(db::Connection &conexao, QObject *owner = nullptr);
};

class TFR_PrintTermoHomologacaoRescisao : public TermoRescisaoBase {
public:
    explicit TFR_PrintTermoHomologacaoRescisao(db::Connection &conexao, QObject *owner = nullptr);
};

} // namespace zuzaz
