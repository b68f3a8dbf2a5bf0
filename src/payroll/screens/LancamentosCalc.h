#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;
class TFuncCalc_DM;

// The hand entries of the calculation screen's "Lançamentos" tab, under the employee's
// items: add, alter and delete a hand item, the overtime screen ("Extras"), the mass
// generation ("Gerar Valores"), and the inclusion and removal of an employee in the
// month. Every change ends with "&Calcular Um" of the employee.
class PainelLancamentos : public QWidget {
    Q_OBJECT

public:
    PainelLancamentos(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc, DBGrid *itens);

    QPushButton *BTIncR;    // "&Incluir"
    QPushButton *BTLoc;     // "&Localizar Rem Desc"
    QPushButton *BTAltR;    // "&Alterar"
    QPushButton *BtExcr;    // "Excluir"
    QPushButton *BTIncE;    // "Extras"
    QPushButton *BitBtn11;  // "Gerar Valores"
    QPushButton *BTSal, *BTcan;
    QLineEdit *EdCodigo;    // the item's code
    QComboBox *CBTipoRde;   // "Tipo (RDE)"
    QLineEdit *EdQuant;     // "Qtde."
    QLineEdit *EdValor;     // "Valor"
    QLineEdit *EdObs;       // "Observação"
    QComboBox *CBMes;       // "P/ o Mês ": "Atual", "Próximo"
    QGroupBox *GBFuncionario;
    QPushButton *BitBtn8;   // employee "&Incluir"
    QPushButton *BTExc;     // employee "Excluir"

    void BTIncRClick();
    void BTLocClick();
    void BTAltRClick();
    void BTSalClick();
    void BTcanClick();
    void BtExcrClick();
    void BTIncEClick();
    void BitBtn11Click();
    void BitBtn8Click();
    void BTExcClick();
    void DBEdit2Exit();  // leaving the quantity: the item's formula value
    // Double click on an item: marks it among the differences of an imported payroll.
    void DBGrid2DblClick();

private:
    enum class Modo { Nenhum, Novo, Alterando };
    void mostraEdicao(Modo modo);
    int matFunAtual() const;
    bool emFerias(int matFun) const;
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    Modo m_modo = Modo::Nenhum;
    QString m_codigoOriginal;
    int m_tipoOriginal = 0, m_origemOriginal = 1;
    QWidget *m_entrada = nullptr;
};

// The tabs the hand entries add to the calculation screen, after its own.
void instalaLancamentosCalc(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc);

} // namespace zuzaz
