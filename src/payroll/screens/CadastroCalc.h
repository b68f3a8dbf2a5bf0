#pragma once

#include <QWidget>

class QPushButton;

namespace zuzaz {

class DBEdit;
class DBRadioGroup;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's "Cadastro" tab: the employee's transport vouchers
// (VTRANSP, DIASVT, CUSTOVT) and meal allowance (CESTA, DIASALIM), edited on
// DMDados.CDS_Funcionarios. "Salvar" writes the row and calculates the employee again.
class AbaCadastroCalc : public QWidget {
    Q_OBJECT

public:
    AbaCadastroCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

    DBEdit *EdVTransp, *EdDiasVT, *EdCustoVT, *EdDiasAlim;
    DBRadioGroup *RGCesta;
    QPushButton *BTSalVT, *BTCanVt;

    // Opens the employee of the current header.
    void abre();
    void BTSalVTClick();
    void BTCanVtClick();
    // Leaving the voucher days: the cost is the quantity times the company's unit cost.
    void DBEdit40Exit();

private:
    void mostraBotoes();
    void voltaLancamentos();
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
};

void instalaCadastroCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
