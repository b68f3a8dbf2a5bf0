#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's "Adiantamento" tab: the salary advance of the month for the
// listed employees of the session's company (item "141"), its list with the bank
// accounts, the bank file of one bank ("Gerar Arq") and its bank list ("Banco").
class AbaAdiantamento : public QWidget {
    Q_OBJECT

public:
    AbaAdiantamento(TFR_CalcZuzaz &tela, TDMDados &dados);

    QButtonGroup *RadioGroup4;  // "Calcular Sobre": "Apenas Sal Base", "Salário + Fixos"
    QButtonGroup *RadioGroup5;  // "Fazer Calculos Em:": "Dias", "Percentual"
    QLabel *LabelNumero;        // "Qtd Dias" / "% A Calcular"
    QLineEdit *EdNumero;
    QPushButton *BitBtn13;      // "Calcular"
    DBGrid *DBGrid9;
    ClientDataSet *Adiant_CDS;
    DataSource *Adiant_DS;
    QGroupBox *PanelBanco;
    QComboBox *DBLookupComboBox5;  // "Banco" (code - name)
    QLineEdit *EdPasta;         // "Gravar Na Pasta"
    QDateEdit *EdData;          // "Data Crédito"
    QPushButton *BtBco;         // "Gerar Arq"
    QPushButton *Banco;         // "Banco"

    void abre();
    void BitBtn13Click();
    void RadioGroup5Click();
    void DBLookupComboBox5Click();
    void Adiant_DSDataChange();
    void BtBcoClick();
    void BancoClick();

private:
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
};

// Adds the tab to the screen's upper tabs.
AbaAdiantamento *instalaAdiantamentoCalc(TFR_CalcZuzaz &tela, TDMDados &dados);
// Shows the tab only when the company's catalogue has the code "141" (the screen's
// opening).
void mostraAbaAdiantamento(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
