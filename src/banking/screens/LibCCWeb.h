#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;

// "TOLV - Lançar Valores de outros meses": the values of other months for the web pay slip.
// The screen shows an employee box and the payroll history as other screens left it; how
// such values are entered is not settled, so it changes nothing.
class TFR_LibCCWeb : public QDialog {
    Q_OBJECT

public:
    // historico: TDMDados.CDS_FolGeral; folhaCentro: the report centre's payroll list, closed
    // by "Fechar".
    TFR_LibCCWeb(ClientDataSet *historico, ClientDataSet *folhaCentro, QWidget *parent = nullptr);

    QLabel *LBCodigo;
    QLabel *LBNome;
    QLabel *LBAdmissao;
    QPushButton *BTPesquisa;  // "..."
    DBGrid *DBGrid1;
    QPushButton *BTFechar;

    void BTFecharClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ClientDataSet *m_historico;
    ClientDataSet *m_folhaCentro;
};

} // namespace zuzaz
