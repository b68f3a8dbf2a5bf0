#pragma once

#include <QObject>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Report;
} // namespace report

// The rubric report ("TABELA DE REMUNERAÇÕES E DESCONTOS", "COMPARATIVA COM TAB RUBRICAS
// ESOCIAL."): the pay items as the caller's list shows them (filter and order kept), each
// with the first eSocial rubric row (ES_1010) of its code, read again before each line.
class TFR_PrintTabRub : public QObject {
public:
    TFR_PrintTabRub(ClientDataSet *tabRde, ClientDataSet *empresa, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand3;   // one pay item
    ClientDataSet *ES1010;   // ES_1010 of one pay item (parameter wcod)

    // The type text of a rubric (ES1010_21): "1" "Vencto", "2" "Descto", "3" "Intomat",
    // "4" "Inf Ded", any other value empty.
    static QString textoTipo(const QString &tipo);
};

} // namespace zuzaz
