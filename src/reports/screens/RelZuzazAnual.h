#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;

// The "Planilha Anual" tab of the payroll report centre: one value per employee and month
// of the centre's year (salary, gross or net) for the user's ticked sectors, the ticked
// contract types and jobs ('Executar'), printed by sector ('Anual', TFR_PrintCompara) or
// as two months compared ('Comparativo', TFR_PrintComp). The selections it changes hide
// the print panel until the sheet is built again.
class AbaPlanilhaAnual : public QObject {
public:
    AbaPlanilhaAnual(QTabWidget *abas, QWidget *pagina, QWidget *janela);

    ClientDataSet *ResumoAnual1_CDS;
    DataSource *ResumoAnual1_DS;
    DBRadioGroup *RadioGroup9;    // "Valor para Referência"
    QComboBox *Mes1, *Mes2;
    QPushButton *BitBtn20;        // 'Executar'
    QProgressBar *ProgressBar;
    QWidget *PainelImpressao;     // 'Anual', 'Comparativo'
    QPushButton *BTImpi, *BitBtn30;
    DBGrid *DBGrid10;             // the user's sectors
    DBRadioGroup *RadioGroup18;   // "Marcar Desmarcar Setores"
    DBGrid *DBGrid18;             // contract types
    DBGrid *DBGridCargos;         // jobs of the salary table
    DBRadioGroup *RadioGroup13;   // "Marcar" of "Funções"
    DBRadioGroup *RadioGroup14;   // "Desmarcar"
    DBGrid *DBGridPlanilha;       // the sheet built

    void PageControl1Change();    // entering the tab: the jobs of the company's table
    void BitBtn20Click();
    void BTImpiClick();
    void BitBtn30Click();
    void RadioGroup9Click();
    void DBGrid18DblClick();
    void RadioGroup18Click();
    void RadioGroup13Click();
    void RadioGroup14Click();

    // "TIPO DE CONTRATO >> " and each ticked contract type followed by " - ".
    QString linhaContratos() const;
    // The year of the centre.
    QString ano() const;

private:
    void marcaCargos(int valor, int escolha);
    QWidget *m_pagina;
    QWidget *m_janela;
};

// The "Checagem" tab: the month's payroll rows of the centre checked against the sums of
// their items ('...'), one message box per difference.
class AbaChecagem : public QObject {
public:
    AbaChecagem(QWidget *pagina, QWidget *janela);

    QPushButton *BitBtn16;   // '...'
    DBGrid *DBGrid11;        // the centre's payroll list (its double click reverses a payment)

    void BitBtn16Click();
    // The messages of the check of the list loaded in the centre.
    QStringList checa() const;

private:
    QWidget *m_janela;
};

} // namespace zuzaz
