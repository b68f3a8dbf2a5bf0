#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zuzaz {

class DBGrid;
class TFR_DIRF;

// The "RAIS" tab of the annual returns screen: the base year of the RAIS table,
// the pay item of the confederative contribution, the build ("Executar") and the
// table's rows of the year (CDS_Rais).
class AbaRais : public QWidget {
    Q_OBJECT

public:
    explicit AbaRais(TFR_DIRF &tela);

    QSpinBox *SpinAnoRais;              // "Ano - Base"
    QLineEdit *EdContAssociativa;       // "Cod. Cont Associativa" (code, hyphen, description)
    QLineEdit *EdContAssociativa2;      // "Cod. Cont Associativa 2", filled the same way
    QPushButton *BtnExecutarRAIS;       // "Executar", shown when the year has no RAIS rows
    DBGrid *DBGridRais;
    QRadioButton *RBOriginal, *RBRetificadora;  // "Tipo"
    QLineEdit *EdDataBase;              // "Data Base"
    QPushButton *BtGravaRAIS;           // "Gravar"
    QRadioButton *RBMarcar, *RBDesmarcar;  // " Todos "
    QPushButton *BitBtn1;               // "..." of "Cod. Cont Associativa"
    QPushButton *BitBtn6;               // "..." of "Cod. Cont Associativa 2"
    QPushButton *BTAlt, *BTSal, *BTCan; // "Altera", "Salva", "Cancela"

    // After the screen's "&Executar": takes its base year and shows the build button
    // when that year has no RAIS rows.
    void preparaAno(const QString &ano);
    void BtnExecutarRAISClick();
    // Writes the RAIS file of the marked rows into the screen's folder.
    void BtGravaRAISClick();
    void todosClick(bool marcar);
    void DBGridRaisDblClick();  // marks or unmarks the current row
    void BitBtn1Click();        // the pay item of the confederative contribution
    void BitBtn6Click();        // the second pay item box

private:
    // The pay-item search; the item picked goes into the box as code, "-" and description.
    void escolheRubrica(QLineEdit *caixa);

    TFR_DIRF &m_tela;
};

} // namespace zuzaz
