#pragma once

// The print of a user's own report: the result as fixed-width text in a fixed-pitch font,
// the header line of the column names at the top of every page, one line per row.
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

// The lines to print (the first is the header line) as a dataset of one field, LINHA.
void carregaLinhasProprio(ClientDataSet &linhas, const QStringList &texto);

// Portrait: the title and the contract types selected ("Tipo Contrato " + each type + " - ").
class TFR_PrintProprioVert : public QObject {
public:
    TFR_PrintProprioVert(ClientDataSet *linhas, ClientDataSet *empresa, const QString &cabecalho,
                         QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;   // the title
    report::Label *RLLabel2;   // the contract types
};

// Landscape: the title; the header and detail lines in the report's font size.
class TFR_PrintProprioHor : public QObject {
public:
    TFR_PrintProprioHor(ClientDataSet *linhas, ClientDataSet *empresa, const QString &cabecalho, double tamanhoFonte,
                        QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;   // the title
};

} // namespace zuzaz
