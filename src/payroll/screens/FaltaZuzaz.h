#pragma once

#include "payroll/PreparaMes.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class TDMDados;

// An active employee without a payroll header in the month (caption "TOLV-Calculos"):
// four lines describing him, "Incluir" adds his header and closes (modal result mrOk),
// "Fechar" closes without change (mrCancel).
class TFR_FaltaZuzaz : public QDialog {
    Q_OBJECT

public:
    TFR_FaltaZuzaz(TDMDados &dados, const FuncionarioFaltando &funcionario, QWidget *parent = nullptr);

    QLabel *Label1;  // "Funcionário - " + code + "-" + name
    QLabel *Label2;  // "Admissão    - " + date
    QLabel *Label3;  // "Função      - " + job
    QLabel *Label4;  // "Setor       - " + sector
    QPushButton *BTIncluir;
    QPushButton *BTFechar;

    void BTIncluirClick();

private:
    TDMDados &m_dados;
    FuncionarioFaltando m_funcionario;
};

} // namespace zuzaz
