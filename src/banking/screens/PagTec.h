#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class MaintenanceBar;

// The self-employed providers and their receipts (caption "KVD - Pagamentos
// Terceiros"): the register of providers ("Cadastro", TDMdados1.TerceiosCDS) and the
// month's receipts of the current company ("Reecibos"), whose ISS, INSS and IRRF are
// worked out by ReciboTerceiro.h as the fields are left.
class TFR_PagTec : public QDialog {
    Q_OBJECT

public:
    // terceiros: TDMdados1.TerceiosCDS.
    TFR_PagTec(db::Connection *conexao, ClientDataSet *terceiros, QWidget *parent = nullptr);
    ~TFR_PagTec() override;

    QTabWidget *PageControl1;
    QWidget *TabRecibos;
    QWidget *TabCadastro;

    // "Reecibos"
    QComboBox *RGMes;  // "Mês"
    QSpinBox *SEAno;   // "Ano"
    ClientDataSet *TerceirosFinCDS;
    DataSource *TerceirosFinDS;
    DBGrid *DBGridRecibos;
    DBEdit *EdBruto, *EdInssPercen, *EdIssPercen, *EdIss, *EdInss, *EdIrrf, *EdDocumento, *EdData;
    MaintenanceBar *BarraRecibos;  // "Novo", "Alterar", "Exclui", "Salvar", "Cancelar"
    QPushButton *BTImprimir;
    // "Fechar" of the receipts, the tab the screen opens on: it closes as "Fechar_Sai" does.
    QPushButton *BTFecharRecibos;

    // "Cadastro"
    DataSource *TerceirosDS;
    DBGrid *DBGridTerceiros;
    DBRadioGroup *RGTipoPessoa;  // "Tipo de Pessoa"
    DBEdit *EdCPF, *EdCNPJ;
    MaintenanceBar *BarraTerceiros;  // "Novo", "Alterar", "Excluir", "Salvar", "Cancela"
    QPushButton *Fechar_Sai;

    void FormShow();
    void RGMesClick();
    void NovoRecibo();
    void BTImprimirClick();  // the month's receipts in the list of services
    void EdBrutoExit();
    void EdInssExit();
    void EdCPFExit();
    void TipoPessoaMudou();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection *m_conexao;
    ClientDataSet *m_terceiros;
    ClientDataSet *m_parametros = nullptr;  // the company's parameter row
    bool m_shown = false;
};

} // namespace zuzaz
