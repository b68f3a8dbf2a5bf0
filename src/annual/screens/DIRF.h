#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zuzaz {

class AbaInfComplementar;
class AbaRais;
class AbaSindicalRais;
class ClientDataSet;
class DataSource;
class DBGrid;
class TFR_PrintInfRend;

// The annual returns screen (caption "ZUZAZ - DIRF/RAIS") of the current company:
// builds the annual summary of a base year once ("&Executar"), lets the user pick
// the beneficiaries of the DIRF file (double click, "Marcar quem recebeu acima de")
// and writes the file ("&DIRF"), listing its lines on the "Linhas" tab.
class TFR_DIRF : public QDialog {
    Q_OBJECT

public:
    explicit TFR_DIRF(QWidget *parent = nullptr);
    ~TFR_DIRF() override;

    QSpinBox *SpinEdit1;       // "Ano base"
    QComboBox *CBMes1;         // "Mês 13º 1º parc."
    QComboBox *CBMes2;         // "Mês 13º 2º parc."
    QLineEdit *EdPasta;        // "Gravar na Pasta"
    QPushButton *BitBtn3;      // "..." beside it: the folder chooser
    QGroupBox *rgDIRF;         // " Indicador de retificadora "
    QRadioButton *RBRetificadora;
    QRadioButton *RBOriginal;
    QGroupBox *GBRecibo;       // " Número do recibo "
    QLineEdit *EdRecibo;
    QPushButton *BTExec;       // "&Executar"
    QPushButton *BTGravaDIRF;  // "&DIRF"
    QPushButton *BTFec;        // "&Fechar"
    QProgressBar *ProgressBar1;
    QTabWidget *PageControl1;
    DBGrid *p;                 // the summary
    QLineEdit *EdLimite;       // RENDTOT of the current row
    QPushButton *BtnExDIRF;    // "Executar" of "Marcar quem recebeu acima de"
    QPushButton *BitBtn2;      // "Inf. Rendimentos"
    QLabel *PanelMeses;        // REND, INSS and IRRF of the months of the current row
    ClientDataSet *Zuzaz_CDS;  // payroll history of the current beneficiary
    DataSource *DS_Zuzaz;
    DBGrid *DBGrid3;           // payroll months ("Analitico" tab)
    ClientDataSet *Resc_CDS;    // the beneficiary's final terminations of the year
    DataSource *Resc_DS;
    DBGrid *DBGrid5;
    ClientDataSet *RdeRes_CDS;  // items of the termination's first copy
    DataSource *RdeRes_DS;
    DBGrid *DBGrid6;
    ClientDataSet *RdeGeral_CDS;  // pay items of the current payroll month
    DataSource *RdeGeral_DS;
    DBGrid *DBGrid7;           // pay items of the month ("Analitico" tab)
    QPushButton *BitBtn5;      // "Conv Decimo"
    ClientDataSet *Linha_CDS;  // line log of the last DIRF file
    DataSource *Linha_DS;
    DBGrid *DBGrid2;
    ClientDataSet *Ocorr_CDS;  // occurrences of the employee of the current line
    DataSource *Ocorr_DS;
    DBGrid *DBGrid4;
    QPushButton *BitBtn4;      // "Cadastro"
    AbaRais *TabRais;          // "RAIS" tab
    AbaSindicalRais *TabSindical;  // "Inf Sindical" tab
    AbaInfComplementar *TabInfComplementar;  // "Inf. Complentar " tab

    QString anoAberto() const { return m_anoAberto; }

    void FormShow();
    void BTExecClick();
    void pTitleClick(int column);
    void pDblClick();
    void BtnExDIRFClick();
    void rgDIRFClick();
    void DIRF_DSDataChange();
    void DS_ZuzazDataChange();
    void Linha_DSDataChange();
    void BitBtn4Click();
    void BitBtn2Click();
    // The income statement of the current summary row, filled and ready to preview.
    std::unique_ptr<TFR_PrintInfRend> preparaInforme();
    void BTGravaDIRFClick();
    void DBGrid2TitleClick(int column);
    void BTFecClick();
    // "Conv Decimo": the 13th-salary advances of the current beneficiary become month 13.
    void BitBtn5Click();
    // "..." of "Gravar na Pasta": the file dialog opens on the folder's DIRF file of the
    // base year; the folder of the file accepted becomes the folder.
    void BitBtn3Click();
    // The file dialog (parent, preset file name) -> the file accepted, empty when
    // cancelled; replaceable for tests.
    static std::function<QString(QWidget *, const QString &)> escolheArquivo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_anoAberto;
    bool m_shown = false;
    bool m_construindo = false;  // the summary is being built: no detail reloads on each move
};

} // namespace zuzaz
