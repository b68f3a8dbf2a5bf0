#pragma once

#include "reports/Darf.h"

#include <QObject>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBRadioGroup;

// The "DARF IR/PIS" tab of the payroll report centre: the month's collection row of
// GUIAS_REC (IRRF and PIS side by side on a DARF facsimile), its generation for the year
// ('Gerar'), its amounts ('Calcular'), its editing, and a DARF prepared per kind ("Tipo de
// DARF") and printed ('Imprimir DARF', TFR_PrintDARF). Built into the page given; the
// month is the centre's (MesRelatorio), the company the session's.
class AbaGuiasDarf : public QObject {
public:
    AbaGuiasDarf(QTabWidget *abas, QWidget *pagina);

    ClientDataSet *Guias_CDS;   // the month's collection row
    DataSource *Guias_DS;
    ClientDataSet *DARF_CDS;    // the prepared DARF, in memory
    DataSource *DARF_DS;

    DBRadioGroup *RadioGroup3;  // "Tipo de DARF"
    QPushButton *GerGuia, *ImpGuia, *CalGuia, *AltGuia, *SalGuia, *CanGuia;
    QLabel *NomeEmpresa, *CnpjEmpresa;

    void PageControl1Change();   // entering the tab
    void RadioGroup3Click(int escolha);
    void ImpGuiaClick();
    void GerGuiaClick();
    void CalGuiaClick();
    void AltGuiaClick();
    void SalGuiaClick();
    void CanGuiaClick();
    void Guias_DSStateChange();
    void Guias_DSDataChange();
    void DARF_DSStateChange();

    // What 'Imprimir DARF' prints.
    DadosDarf darfParaImprimir() const;

private:
    void montaFacsimile(QWidget *pai);
    QString mes() const;
    QWidget *m_pagina;
};

} // namespace zuzaz
