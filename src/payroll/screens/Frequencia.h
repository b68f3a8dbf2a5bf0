#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;

// The time clock ("TOLV - Controle de Frequência"): on "Funcionários" the company's
// employees with a time card and the weekly schedule of the one at the cursor, who is
// the employee "Frequência" works on; there a month's day rows are made ("Executar"),
// a punch file is read into them ("Importar": the whole file checked first, a refused
// file listed line by line and nothing stored), a day is corrected ("Alterar",
// "Salvar", "Cancelar"), the sheet printed ("Imprimir") and the period's overtime and
// absences handed to the month's quantities ("Lançar", "Gravar ", "Cancelar").
class TFR_Frequencia : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Frequencia(TDMDados &dados, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    DBGrid *DBGrid1;             // employees with a time card
    ClientDataSet *Func_CDS;
    DataSource *Func_DS;
    QLabel *LabelHorario;        // the weekly schedule of the employee at the cursor
    QLabel *LabelSelecionado;    // "Funcionário Selecionado"
    QButtonGroup *RadioGroup1;   // "Mês": "Jan" .. "Dez"
    QSpinBox *EdAno;
    QDateEdit *DataIni, *DataFim;
    QPushButton *BitBtn3, *BitBtn1, *BitBtn2;  // "Executar", "Importar", "Imprimir"
    QWidget *AreaDias;
    DBGrid *DBGrid2;             // the day rows
    ClientDataSet *Freq_CDS;
    DataSource *Freq_DS;
    QLineEdit *EdEntM, *EdSaiM, *EdEntT, *EdSaiT, *EdFaltas, *EdObs;
    QComboBox *CBTipoData;
    QPushButton *AltInd, *SalInd, *CanInd;
    QGroupBox *GBResumo;         // "Resumo Para Zuzaz"
    QLabel *LabelApurado;        // "APURADO"
    QLineEdit *EdQtdExt, *EdQtdExt1, *EdQtdFalta;
    QLabel *LabelExt, *LabelExt1;
    QPushButton *LanEx, *SalEx, *CanEx, *BTFec;
    QString ArquivoEscolhido;    // the file "Importar" reads (a test sets it; empty: the file dialog)

    void FormShow();
    void RadioGroup1Click(int mes);
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void AltIndClick();
    void SalIndClick();
    void CanIndClick();
    void LanExClick();
    void SalExClick();
    void CanExClick();
    void FuncDataChange();
    void FreqDataChange();

private:
    int matFun() const;
    void abreDias();
    void mostraEdicaoDia(bool editando);
    void mostraEdicaoExtras(bool editando);
    TDMDados &m_dados;
    QString m_pasta;
};

} // namespace zuzaz
