#pragma once

#include "payroll/TabelasDoMes.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFuncCalc_DM;

// The calculation screen of the processing month (caption "TOLV - Calculos Zuzaz Mês -
// " + month ...): the month's headers of the company (DMDados.CDS_FolMes) with their
// bases and situation, the employee's items, the runs "&Calcular Um" and "Calcular
// Todos", the release "Liberar Um" / "Liberar Todos", "&Recalcular", and the links of the
// employee's CPF ("Base IRRF"). The calculation lock is the main menu's: it takes it
// before the screen opens and lets it go when the screen closes.
//
// Its activation (parameter row, list, month preparation) runs when it is first shown
// and again after a dialog or screen opened from it closes, not on every window
// activation.
class TFR_CalcZuzaz : public QDialog {
    Q_OBJECT

public:
    TFR_CalcZuzaz(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent = nullptr);
    ~TFR_CalcZuzaz() override;

    QTabWidget *PageControl1;
    QWidget *TabNormal;
    DBGrid *DBGrid1;             // the month's headers
    QButtonGroup *RadioGroup1;   // " Filtro Geral ": Todos, A Liberar, Liberados, Afastados
    QLabel *LabelTotal;          // count of listed headers
    QLabel *LabelContrato;       // ">> Contrato.: ..."
    QLabel *LabelFuncao;         // ">> Função.: ..."
    QLabel *Label50;             // situation
    QLabel *Label51;             // its period
    QLabel *LabelAut;            // "Precisa Aut P/ Liberar"
    QLabel *Bases;               // "Bases de Calculos"
    QGroupBox *GroupBox2;        // " Para Calcular"
    QPushButton *BTCalcUM;       // "&Calcular Um"
    QPushButton *BTCalcTD;       // "Calcular Todos"
    QGroupBox *GBLibera;         // "Para Liberar Pagto"
    QPushButton *BitBtn2;        // "Liberar Um"
    QPushButton *BitBtn5;        // "Liberar Todos"
    QPushButton *BTRecalc;       // "&Recalcular"
    QPushButton *BTPrevia;       // "Prévia Conf."
    QPushButton *BTFec;          // "&Fechar"
    QProgressBar *ProgressBar1;
    QTabWidget *PageControl2;
    DBGrid *DBGrid2;             // "Lançamentos": the employee's items
    DBGrid *DBGrid5;             // "Base IRRF": the CPF's VINCULOS rows
    QLabel *LabelBasesCpf;       // "Base IRRF": the month's sums of the CPF
    ClientDataSet *Vinculos_CDS;
    DataSource *Vinculos_DS;

    // "Filtro": the company's sectors with their marks, the month's employees of the
    // current sector, the marking choices and the contract types.
    QWidget *TabFiltro;
    DBGrid *DBGrid15;            // sectors: code, name, mark (IMPRIM), LOTE
    DBGrid *DBGrid16;            // the month's headers of the current sector
    QButtonGroup *RadioGroup2;   // "Marcar"
    DBGrid *DBGrid7;             // contract types ("Tipo de Contrato")
    ClientDataSet *Setores_CDS, *FuncSet_CDS, *Contrato_CDS;
    DataSource *Setores_DS, *FuncSet_DS, *Contrato_DS;
    int gModoSetor = 0;          // the "Marcar" choice used last

    // False when the screen must close (no calendar row for the month).
    bool FormShow();
    void FormActivate();
    void BTCalcUMClick();
    void BTCalcTDClick();
    void BitBtn2Click();
    void BitBtn5Click();
    void BTRecalcClick();
    void BTPreviaClick();
    void BTFecClick();
    void RadioGroup1Click(int escolha);
    void RadioGroup2Click(int escolha);
    void DBGrid7DblClick();
    void SetoresDataChange();
    // The active employees without a header in the month, offered one by one when the
    // company asks for the check (once, after the month is prepared). True when one was
    // offered.
    bool ChecaFaltando();
    void DS_FolMesDataChange();

    // Opens a screen by name from this one and runs the activation again afterwards.
    int abreTelaFilha(const QString &nome);
    // Reopens the month's list of the session's company and month, with the screen's filter.
    void reabreLista();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraSituacao();
    void contaLinhas();
    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    bool m_mostrada = false;
    bool m_parametrosOk = false;
    bool m_emExecucao = false;  // a run walks the list: the current-row display waits
    bool m_faltandoChecado = false;
    ConfirmacaoTabelas m_tabelas;  // the parameter table out of date for the month, confirmed once
    // The list's count from the server while its rows are read on demand (-1: to ask), for
    // as long as the list stays as it was opened.
    int m_totalLista = -1;
};

} // namespace zuzaz
