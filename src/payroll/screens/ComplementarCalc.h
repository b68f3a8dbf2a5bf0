#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's "Complementar" tab: the complementary payroll of a paid
// month of one employee ("Localizar"), its extra items of kind 9 ("Incluir", "Salvar",
// "Excluir"), the INSS and IRRF differences ("Calcular") and their release into the
// history ("Liberar"); what he received beside the complement the database keeps.
class AbaComplementar : public QWidget {
    Q_OBJECT

public:
    AbaComplementar(TFR_CalcZuzaz &tela, TDMDados &dados);

    QComboBox *RadioGroup6;     // "Mês": "Jan" .. "Dez"
    QSpinBox *EdAno;
    QPushButton *BitBtn17;      // "Localizar"
    QLabel *LabelFuncionario;
    QLabel *JaRecebeu;          // "JÁ RECEBEU"
    QLabel *Complemento;        // "COMPLEMENTO"
    QGroupBox *GBItens;         // "Remunerações e Descontos"
    DBGrid *DBGridCom;
    ClientDataSet *ItensCom_CDS;
    DataSource *ItensCom_DS;
    QLineEdit *EdQuant, *EdValor;
    QLabel *LabelCodigo;
    QPushButton *IncCom, *ExcCom, *SalCom, *CalCom, *LibCom;

    void BitBtn17Click();
    // After the employee's look-up (the tests call it with the employee chosen).
    void localiza(int matFun);
    void IncComClick();
    void SalComClick();
    void ExcComClick();
    void CalComClick();
    void LibComClick();

private:
    QString mesPago() const;
    void recarrega();
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    int m_matFun = 0;
    QString m_mes;
    QString m_codigoNovo;
};

AbaComplementar *instalaComplementarCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
