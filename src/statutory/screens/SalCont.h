#pragma once

#include "statutory/SalarioContribuicao.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBGrid;

// "Salário de Contribuição": one worker's contribution months from the released
// payroll ("Localizar"), the printed statement ("Imprimir"), and the company's guide of
// the month of the current statement line ("Incluir": created from the month's payroll
// and termination totals the first time, otherwise only its payment date is edited;
// "Salvar" stores it in one transaction and shows the statement again).
class TFR_SalCont : public QDialog {
    Q_OBJECT

public:
    explicit TFR_SalCont(db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    QPushButton *BitBtn1;    // "Localizar"
    QLabel *LbFuncionario;   // the worker shown
    ClientDataSet *Extrato_CDS;  // anomes, salcont, vlcont, dtpag, chave
    DataSource *DS_Extrato;
    DBGrid *DBGrid1;
    ClientDataSet *Guias_CDS;    // the guide of the month, in memory while it is edited
    DataSource *DS_Guias;
    QGroupBox *GBGuia;       // the guide's totals and rates (a new guide only)
    QWidget *PnPagto;        // the payment date
    DBDateEdit *EdDataRec;
    QPushButton *BtNov;      // "Incluir"
    QPushButton *BtAlt;      // "Alterar"
    QPushButton *BTSal;      // "Salvar"
    QPushButton *BTCan;      // "Cancelar"
    QPushButton *BitBtn2;    // "Imprimir"
    QPushButton *BTFec;      // "Fechar"

    void BitBtn1Click();
    void BtNovClick();
    void BTSalClick();
    void BTCanClick();
    void BitBtn2Click();
    void BTFecClick();

    // Fills the statement with the worker's contribution months ("Localizar" after the
    // look-up) and shows the guide buttons.
    void mostraFuncionario(int matfun, const QString &nome);
    int funcionario() const { return m_matfun; }

private:
    void preencheExtrato();
    void mostraBotoes();
    void guiaParaTela(const GuiaGPSFGTS &g);
    GuiaGPSFGTS guiaDaTela() const;

    db::Connection *m_conexao;
    int m_matfun = 0;
    GuiaGPSFGTS m_guia;  // the guide being edited (its key and company)
};

} // namespace zuzaz
