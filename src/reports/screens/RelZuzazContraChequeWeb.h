#pragma once

// The payroll report centre's "C Cheque PDF" tab: the month's pay slips as one PDF per
// employee in the folder the web server publishes ("Executar", "Salvar PDF"), each employee
// registered once in the web pay-slip database, and the pay slips e-mailed one by one
// through the monitor ("Enviar Email"). The rules are in reports/ContraChequeWeb.h.
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

namespace monitor {
class Espera;
}
class DBRadioGroup;
class TFR_RelZuzaz;

class ContraChequeWebRelZuzaz : public QObject {
    Q_OBJECT

public:
    explicit ContraChequeWebRelZuzaz(TFR_RelZuzaz &centro);
    ~ContraChequeWebRelZuzaz() override;

    // The monitor's exchange folder ("C:\Velmo\Esocial\") and its waits; tests point them
    // at a folder of their own and a monitor they play.
    static QString pastaMonitor;
    static monitor::Espera *esperaMonitor;

    DBRadioGroup *RadioGroup16;  // "Gerar Para Funcionários": "Enviar Email", "Para Web"
    QPushButton *BitBtn39;       // "Executar"
    QLineEdit *PastaRede;        // "Gravar na Pasta:"
    QPushButton *BitBtn10;       // "Salvar PDF", shown once "Executar" found the folder
    QPushButton *BitBtn28;       // "Enviar Email"
    QLabel *Panel11;             // the red notice

    void BitBtn39Click();
    // Returns the files written.
    QStringList BitBtn10Click();
    void BitBtn28Click();

private:
    TFR_RelZuzaz &m_centro;
    QString m_mesAno;  // the month "Executar" prepared
};

} // namespace zuzaz
