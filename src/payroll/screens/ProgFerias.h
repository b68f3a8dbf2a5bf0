#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
namespace db { class Connection; }

// The vacation planning (caption "TOLV - Programação de Fériasa"), tab "Escala de Férias":
// the year's planning rows of the session's company ("Executar" builds and refreshes them,
// payroll/ProgramacaoFerias.h), coloured by their limit, filtered by "Situação", and the
// planned dates and observation of a row not yet taken edited by hand.
class TFR_ProgFerias : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ProgFerias(db::Connection &conexao, QWidget *parent = nullptr);

    QSpinBox *SpinEdit2;
    QPushButton *BTExecutar, *BTAlterar, *BTSalvar, *BTCancelar, *BTFechar;
    QGroupBox *FilSit, *GBEdicao;
    QButtonGroup *Situacao_BG;  // 0 "Não Gozadas", 1 "Gozadas", 2 "Todas"
    DBGrid *DBGridProg;
    DBDateEdit *DBINICIO, *DBFINAL, *DBLIMITE;
    DBEdit *DBOBSERV;
    ClientDataSet *ProgFerias_CDS;
    DataSource *ProgFerias_DS;

    void BTExecutarClick();
    void BTAlterarClick();
    void BTSalvarClick();
    void BTCancelarClick();
    void aplicaSituacao();

private:
    void mostraEdicao();
    db::Connection &m_c;
};

} // namespace zuzaz
