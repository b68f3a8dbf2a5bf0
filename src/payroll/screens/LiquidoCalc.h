#pragma once

#include "platform/currency/Currency.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's "Calc Líquido" tab: the value of one pay item for which the
// current employee receives a wanted net ("Localizar" the code, "Calcular" the search,
// "Salvar" the item as a hand item of the month followed by "&Calcular Um").
class AbaLiquido : public QWidget {
    Q_OBJECT

public:
    AbaLiquido(TFR_CalcZuzaz &tela, TDMDados &dados);

    DBGrid *DBGrid13;          // the employee's items
    QLabel *LabelCodigo;       // "Gravar com o Código" + code
    QLineEdit *EdVlac;         // "Acrescentar"
    QLineEdit *EdLiquido;      // "Valor Liquido"
    QLineEdit *EdBruto;        // "Bruto Calculado"
    QLabel *LabelResultado;    // the net, INSS and IRRF found, or why none
    QPushButton *BitBtn14, *Calcular, *BitBtn9;

    void BitBtn14Click();  // "Localizar"
    // After the look-up: the code the value is saved under.
    void escolheCodigo(const QString &codigo);
    void CalcularClick();
    void BitBtn9Click();   // "Salvar"

private:
    int matFunAtual() const;
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    QString m_codigo;
    Currency m_bruto;
};

// Adds the tab to the screen's lower tabs.
AbaLiquido *instalaLiquidoCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
