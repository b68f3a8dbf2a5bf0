#pragma once

#include "payroll/ExtrasMes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class TDMDados;

// Overtime, night work, rest days, delays and absences of one employee in the open month
// (caption "TOLV - Lançamento Extras e Adcionais (Individual)"): opening reads his EXTMES
// row of the month (or starts one), "&Salvar" writes it released and closes (mrOk),
// "&Fechar" closes without change (mrCancel). Leaving a day field recomputes the weekly
// rest days on the month's calendar.
class TFR_ExtraInd : public QDialog {
    Q_OBJECT

public:
    TFR_ExtraInd(TDMDados &dados, int matFun, const QString &nome, QWidget *parent = nullptr);

    QLineEdit *EdFuncionario;  // code + " - " + name
    QLabel *LbExt, *LbExt1;    // "Qtd. Horas Extra " + premium + "%"
    QLineEdit *EdQtdExt, *EdQtdExt1, *EdQtAdcHs, *EdQtAdcH1, *EdDsr, *EdQtdAdc, *EdQtdFolga, *EdQtdRsr, *EdDsrFer,
        *EdQtdAtz, *EdQtdFalta;
    // weeks with an unjustified absence, each losing its paid rest day; saving refuses a
    // part of a week and more weeks than absence days
    QLineEdit *EdSemFalta;
    QPushButton *BTSalvar, *BTFechar;

    void BTSalvarClick();
    // The weekly rest days (DSRFER) from the day fields and the month's calendar.
    void CalculaDSR();

private:
    ExtrasFuncionario lidos() const;
    TDMDados &m_dados;
    int m_matFun;
    QString m_nome;
};

} // namespace zuzaz
