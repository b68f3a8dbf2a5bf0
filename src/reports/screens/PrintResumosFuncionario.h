#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// The month's provisions per employee (relat::sqlProvisoes): "CÓDIGO", "NOME DO FUNCIONÁRIO",
// the base and the vacation, 13th-salary and FGTS-fine provisions, and "TOTAIS". Titulo: the
// caller's title.
class TFR_PrintProvFerDec : public QObject {
public:
    TFR_PrintProvFerDec(ClientDataSet *funcionarios, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *Titulo;
};

// The month's calculation bases per employee ("ANALITICO BASES DE CALCULOS
// (ENCARGOS/PROVISÕES)", landscape, relat::sqlBasesFuncionarios) and their "TOTAIS".
// RLLabel16: the caller's reference.
class TFR_PrintRelBases : public QObject {
public:
    TFR_PrintRelBases(ClientDataSet *funcionarios, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel16;
};

} // namespace zuzaz
