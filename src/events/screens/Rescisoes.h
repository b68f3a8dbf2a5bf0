#pragma once

#include "platform/currency/Currency.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class PaginaArqBanco;
class PaginaColetiva;
class PaginaImportar;

// The terminations (caption "Kesh - Rescisões") of the company, over the shared
// TDMDados.CDS_Rescisoes and its items CDS_RdeRes: the list of a period of exit dates
// and the header operations (new, alter, save, cancel, delete, release and, for level 9,
// the status change). The rules live in Rescisao.h and RegrasRescisao.h.
class TFR_Rescisoes : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Rescisoes(QWidget *parent = nullptr);
    ~TFR_Rescisoes() override;

    QTabWidget *PageControl1;
    QWidget *TabRescisoes;          // "Rescisões"
    QWidget *TabFixos;              // "Fixos": the employee's fixed items, read only
    ClientDataSet *Fixos_CDS;       // RDEFIXAS of the current termination's employee
    DBGrid *DBGridFixos;
    QDateEdit *DTIni, *DTFim;       // period of exit dates
    QPushButton *BTFiltrar;         // "Filtrar"
    DBGrid *DBGrid1;                // the terminations
    DBEdit *DBAVISO, *DBSAIDA, *DBCODAFT, *DBDIASAVISO, *DBDIASSALARIO, *DBDATA_GRRF, *DBQTDFAL;
    DBEdit *DBREM_ANT, *DBREM_PENULTIMO, *DBREM_ATUAL;
    QLabel *LBRemAnt, *LBRemPenultimo, *LBRemAtual;  // "Base " + month name
    // "Sdo Fins rescisão": the FGTS balance for termination purposes the GRRF takes.
    DBEdit *DBSALDO_RESCISAO;
    // The FGTS fine of the current termination: the cause's rate, its base and amount.
    QLabel *LBMultaFGTS;
    QPushButton *BTOco;             // "..." occurrence search
    DBGrid *DBGrid2;                // "Descriminação das Verbas Recisorias"
    DBEdit *DBQUANT, *DBVALOR, *DBOBSERVACAO;  // the current item
    QPushButton *BTIncRde, *BTAltRde, *BTExcRde, *BTSalRde, *BTCanRde;  // the items box
    QPushButton *BTNov, *BTAlt, *BTExc, *BTLib, *BTMudaStatus, *BTSal, *BTCan, *BTFec;

    // Calculation, prints, manual, notice from the termination; the items box's extras
    // and absences and averages.
    QPushButton *BtCal1, *BTImprimir, *BTManual, *BTGerarAviso, *BTExtras, *BTMedias;
    QMenu *MenuImprimir;

    // "Aviso Prévio": the notices of a period (Aviso_CDS over RESCISAO_AVISO).
    QWidget *TabAviso;
    ClientDataSet *Aviso_CDS;
    DataSource *Aviso_DS;
    DBGrid *DBGridAviso;
    QDateEdit *DTAvisoIni, *DTAvisoFim;
    QPushButton *BTExecutar, *BTNovAviso, *BTSalAviso, *BTExcAviso, *BTCanAviso, *BTCancelaAviso, *BTGerar,
        *BTImpAviso;
    QMenu *MenuImpAviso;
    QGroupBox *GBAviso, *GBCancelamento;
    DBEdit *DBDATA_AVISO, *DBDATA_SAIDA, *DBDIAS_AVISO, *DBDIAS_ANTES, *DBADMISSAO, *DBIND_CUMP, *DBOBS_AVISO;
    DBEdit *DBDATA_CANC, *DBOBS_CANC;
    DBRadioGroup *RGTipoAviso, *RGTipoES, *RGReducao, *RGMotCanc;

    // "Configuração": the causes and the rights of the one chosen (TIPO 0 paid, 1 not).
    QWidget *TabConfiguracao;
    DBGrid *DBGridOcorrencias, *DBGridDireitos;
    ClientDataSet *Direitos_CDS;

    // "Arq Banco", "Coletiva", "Importar" (RescisoesPaginas.h).
    QWidget *TabArqBanco, *TabColetiva, *TabImportar;
    PaginaArqBanco *PaginaArq;
    PaginaColetiva *PaginaCol;
    PaginaImportar *PaginaImp;

    // Rights and averages still to be run on the next save ("S").
    QString DireitosPendentes;

    void FormShow();
    void FormActivate();
    void BTFiltrarClick();
    void BTNovClick();
    void BTAltClick();
    void BTSalClick();
    void BTCanClick();
    void BTExcClick();
    void BTLibClick();
    void BTMudaStatusClick();
    void BTOcoClick();
    void BTFecClick();
    void DBAVISOExit();
    void DBSAIDAExit();
    void DBCODAFTExit();
    void VerRdeRes();
    void mostraMultaFGTS();
    void DBQUANTExit();
    void BTIncRdeClick();
    void BTAltRdeClick();
    void BTExcRdeClick();
    void BTSalRdeClick();
    void BTCanRdeClick();
    void BtCal1Click();
    void BTMediasClick();
    void BTExtrasClick();
    void BTManualClick();
    void BTGerarAvisoClick();
    // notice tab
    void BTExecutarClick();
    void BTNovAvisoClick();
    void BTSalAvisoClick();
    void BTExcAvisoClick();
    void BTCanAvisoClick();
    void BTCancelaAvisoClick();
    void BTGerarClick();
    void DBDATA_AVISOExit();
    // configuration tab
    void mostraDireitosCausa(int causa);
    void DBGridOcorrenciasDblClick();
    void DBGridDireitosDblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraBotoes();
    void linhaMudou();
    void aplicaFiltroPeriodo();
    void vaiParaFuncionario(int codigo, int via);
    bool editando() const;
    // The employee search on its second mode: the chosen employee's code (current in
    // DMDados.CDS_Funcionarios), 0 when cancelled.
    int escolheFuncionario();
    // The employee (DMDados.CDS_Funcionarios) on the termination's employee and the union
    // (CDS_Sindicatos) on his, for the documents; each opened when closed.
    void posicionaFuncionario(int matFun);
    void montaAviso();
    void montaConfiguracao();
    void montaImpressao();
    void mostraBotoesAviso();
    bool avisoEditando() const;
    void imprime(const QString &tela);
    // The averages screen on the termination's period, the accepted averages written.
    void calculaMedias();
    bool m_shown = false;
    QString m_rsr;            // RSR of the catalogue item being edited by hand
    Currency m_salarioCargo;  // job salary at the employee's level, of the current termination
    Currency m_fixos;         // his fixed-items total
};

} // namespace zuzaz
