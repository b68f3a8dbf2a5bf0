#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;

// "Controle de Atualizações do Sistema": the changes made to each module of the system
// (support lists in the support database of the system parameters, or in the client's
// own database), who read each change, and the client's own list of changes received
// (ATUALIZACAO).
class TFR_AtzSistema : public QDialog {
    Q_OBJECT

public:
    explicit TFR_AtzSistema(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_AtzSistema() override;

    QLineEdit *EdBanco;         // the support database ("host:path"; empty: this database)
    QPushButton *BtBanco;       // "Conectar": records it and reopens the lists
    QComboBox *CBSistema;       // "Sistema": the module filter
    QDateEdit *DtDesde;         // changes from this date on
    QPushButton *BitBtn1;       // "Ativar"
    ClientDataSet *CDS_Sistemas, *CDS_manut, *CDS_AtzSistema;
    DBGrid *DBGridManut, *DBGridAtz;
    QTableWidget *GridLido;     // readers of the current change
    QPushButton *BTNov, *BTAlt, *BTExc, *BTSal, *BTCan, *BTFec;
    QTabWidget *PageControl1;

    void FormShow();
    void BitBtn1Click();
    void BTNovClick();
    void BTAltClick();
    void BTExcClick();
    void BTSalClick();
    void BTCanClick();

private:
    void abreListas();
    void ajustaBotoes();
    void mostraLeitores();
    db::Connection *m_conexao;
    db::Connection *m_suporte = nullptr;         // the support lists' database
    std::unique_ptr<db::Connection> m_conexaoSuporte;  // when it is not this one
    DataSource *DS_Sistemas, *DS_manut, *DS_AtzSistema;
};

} // namespace zuzaz
