#pragma once

// The five notice letters of the notice tab, one page each from the employee's latest
// notice: indemnified notice from the employer (TFR_PrintAviso) or asked by the
// employee (TFR_PrintAvso1), worked notice asked by the employee (TFR_PrintAviso2) or
// given by the employer with its reduction (TFR_PrintAviso3), and the end of an
// experience contract (TFR_PrintComTerCont).
#include <QObject>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }
namespace report {
class Band;
class Report;
} // namespace report

class CartaAvisoBase : public QObject {
public:
    enum Tipo { IndenizadoEmpregador, IndenizadoEmpregado, TrabalhadoEmpregado, TrabalhadoEmpregador, TerminoExperiencia };

    // Reads the employee's latest notice in the company; false when he has none.
    bool abre(int empresa, int matFun);

    ClientDataSet *Linha_CDS;
    report::Report *RLReport1;

protected:
    CartaAvisoBase(db::Connection &conexao, Tipo tipo, QObject *owner);

private:
    db::Connection &m_conexao;
    Tipo m_tipo;
    report::Band *m_pagina = nullptr;
};

class TFR_PrintAviso : public CartaAvisoBase {
public:
    explicit TFR_PrintAviso(db::Connection &conexao, QObject *owner = nullptr);
};
class TFR_PrintAvso1 : public CartaAvisoBase {
public:
    explicit TFR_PrintAvso1(db::Connection &conexao, QObject *owner = nullptr);
};
class TFR_PrintAviso2 : public CartaAvisoBase {
public:
    explicit TFR_PrintAviso2(db::Connection &conexao, QObject *owner = nullptr);
};
class TFR_PrintAviso3 : public CartaAvisoBase {
public:
    explicit TFR_PrintAviso3(db::Connection &conexao, QObject *owner = nullptr);
};
class TFR_PrintComTerCont : public CartaAvisoBase {
public:
    explicit TFR_PrintComTerCont(db::Connection &conexao, QObject *owner = nullptr);
};

} // namespace zuzaz
