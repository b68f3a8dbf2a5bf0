#pragma once

#include <QWidget>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class MaintenanceBar;

// The employee record's "Contratos" tab: the contract texts (table CONTRATO, common to
// every employee), the marks of the company's employees for the contract run and the
// run itself ("Gerar"), which fills the word-processor contract under the installation's
// DOC folder once for every marked employee. Every save, delete and mark applies at once.
class PainelContratos : public QWidget {
    Q_OBJECT

public:
    // funcionarios: the record's employee grid of the tab (DBGrid12), whose double
    // click toggles the employee's mark.
    explicit PainelContratos(DBGrid *funcionarios, QWidget *parent = nullptr);

    ClientDataSet *Contrato_CDS;
    DataSource *Contrato_DS;
    DBGrid *DBGridContratos;
    DBEdit *EdNumero, *EdDescricao, *EdCidade, *EdLinha1, *EdLinha2, *EdLinha3;
    QLineEdit *EdModelo;  // the template as this machine names it (read-only)
    DBDateEdit *EdData;
    MaintenanceBar *BarraContratos;  // "Novo", "Alterar", "Excluir", "Salvar", "Cancelar"
    QPushButton *BTGerar;
    QRadioButton *RBMarcarTodos, *RBDesmarcarTodos;
    QSpinBox *EdCodDe, *EdCodAte;
    QPushButton *BTExecCodigo;
    QDateEdit *EdAdmDe, *EdAdmAte;
    QPushButton *BTExecAdmissao;
    DBGrid *DBGrid12;

    // The file dialog of "Novo" (tests answer here); empty = cancelled.
    std::function<QString()> escolheModelo;

    void abre();  // loads the contract texts (when the tab is shown)
    void BTGerarClick();
    void marcaTodos(bool marcar);
    void BTExecCodigoClick();
    void BTExecAdmissaoClick();
    void DBGrid12DblClick();
    // The contract template the run fills and the folder of the filled copies.
    static QString pastaContratos();
    static QString modeloContratos();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void recarregaFuncionarios();
    QString m_modeloEscolhido;
};

} // namespace zuzaz
