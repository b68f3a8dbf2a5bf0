#pragma once

// The preview of the month's calculation by sector (TFR_PrintPrevia, "ZUZAZ DE PAGAMENTO
// ANALÍTICA ALFABÉTICA "): the calculation list (DMDados.CDS_FolMes as the calculation
// screen ordered and filtered it) with each employee's items (CDS_RdePrev), a new page
// per sector, and at the end the summary by code (the screen's CDS_ResRdeSet: CODRDE,
// DESCRICAO, VLREM, VLDES) and the general summary (its CDS_Totais: QTD, TBRUTO, TDESC,
// LIQ, BINSS, BIRRF, BFGTS, INSSEX). The calculation screen sets the reference and
// previews; the 13th-salary run may print it the same way.
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include "reports/FolhasPagamento.h"

namespace zuzaz {

class ClientDataSet;
class TDMDados;

namespace report {
class Band;
class Label;
class Report;
} // namespace report

class TFR_PrintPrevia : public QObject {
public:
    // The summary and totals are read when the form is made: fill them first.
    TFR_PrintPrevia(TDMDados &dados, ClientDataSet *folha, ClientDataSet *itens, ClientDataSet *resRdeSet,
                    ClientDataSet *totais, QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;  // RLLabel2: "Prévia Para Conferência Zuzaz - " + month + "/" + year

private:
    void carregaConsultas();
    TDMDados &m_dados;
    ClientDataSet *m_folha;
    QHash<QString, CargoFolha> m_cargos;
    QHash<QString, QString> m_setores;
    QHash<qint64, QString> m_situacao, m_contratos, m_tipos;
    QHash<qint64, QDate> m_nascimentos;
};


} // namespace zuzaz
