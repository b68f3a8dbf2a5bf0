#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zuzaz {

class DBGrid;
class TDMDados;
class TDMRelat;

// The birthday list ("TOLV - Mala Direta", main menu "9.02 - Mala Direta"): the employees
// at work whose birthday falls in the chosen month, in day order, printed with or
// without photo.
class TFR_MalaDireta : public QDialog {
    Q_OBJECT

public:
    TFR_MalaDireta(TDMRelat *relat, TDMDados *dados, QWidget *parent = nullptr);
    ~TFR_MalaDireta() override;

    QComboBox *DBLookupComboBox1;  // months of DMDados.CDS_Meses (NOME; data MES)
    DBGrid *DBGrid1;               // DMRelat.CDS_Aniversario
    QPushButton *BitBtn2;          // "&Executar"
    QPushButton *BitBtn3;          // "&Imprimir Com Foto"
    QPushButton *BitBtn4;          // "I&mprimir Sem Foto"
    QPushButton *BitBtn1;          // "&Sair"

    void FormShow();
    void FormClose();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn1Click();

    // The chosen month (1..12; 0 when none) and its name.
    int mesEscolhido() const;
    QString nomeMesEscolhido() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool podeImprimir();
    TDMRelat *m_relat;
    TDMDados *m_dados;
    int m_mesListado = 0;
    bool m_shown = false;
};

} // namespace zuzaz
