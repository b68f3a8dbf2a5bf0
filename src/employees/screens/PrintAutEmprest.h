#pragma once

// "AUTORIZAÇÃO PARA CONCESÃO DE EMPRESTIMO CONSIGNADO": one page that authorises the bank to
// lend to the employee within the share of his monthly income the record's loan area shows.
#include <QDate>
#include <QObject>

#include "platform/currency/Currency.h"

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

// What the loan area shows when "Autorização" is pressed.
struct DadosAutorizacao {
    int empresa = 0;
    int matfun = 0;
    QString banco;         // the lending bank's name
    Currency rendaMensal;  // gross pay of the month the area shows
    QString jaComprometido;
    QString disponivel;
    QDate hoje;
};

class TFR_PrintAutEmprest : public QObject {
public:
    TFR_PrintAutEmprest(db::Connection &conexao, QObject *owner = nullptr);

    // false when the employee is not in the company.
    bool abre(const DadosAutorizacao &dados);

    ClientDataSet *Funcionario_CDS, *Empresa_CDS;
    report::Report *RLReport1;

private:
    report::Band *m_pagina = nullptr;
};

} // namespace zuzaz
