#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace zuzaz {

class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's "Importar Excel" tab: "Localizar" reads a workbook's first
// sheet into the grid (titles in row 1, employee, name, code, kind, quantity, value),
// "Gravar" writes its rows as hand items of the month, all of them or, when any row is
// wrong, none (the wrong rows listed with their line and reason).
class AbaImportarItens : public QWidget {
    Q_OBJECT

public:
    AbaImportarItens(TFR_CalcZuzaz &tela, TDMDados &dados);

    QTableWidget *StringGrid1;
    QPushButton *BitBtn16;  // "Localizar"
    QPushButton *BitBtn15;  // "Gravar"

    // Reads the workbook into the grid; false (with the reason shown) when unreadable.
    bool carrega(const QString &arquivo);
    void BitBtn16Click();
    void BitBtn15Click();

private:
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
};

void instalaImportarItens(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
