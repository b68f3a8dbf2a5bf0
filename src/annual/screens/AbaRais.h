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
    QPushButton *BtnExecutarRAIS;       // "Executar", shown when the year has no RAIS rows
    DBGrid *DBGridRais;
    QRadioButton *RBOriginal, *RBRetificadora;  // "Tipo"
    QLineEdit *EdDataBase;              // "Data Base"
    QPushButton *BtGravaRAIS;           // "Gravar"

    // After the screen's "&Executar": takes its base year and shows the build button
    // when that year has no RAIS rows.
    void preparaAno(const QString &ano);
    void BtnExecutarRAISClick();
    // Writes the RAIS file of the marked rows into the screen's folder.
    void BtGravaRAISClick();

private:
    TFR_DIRF &m_tela;
};

} // namespace zuzaz
