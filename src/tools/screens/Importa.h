#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;
class ListasOutroSistema;

// "Folhas Outros Sistemas": another payroll system's month, read from that system's
// Firebird database (opened read-only), brought into the payroll history of the session
// company. Header: the database, month and year, the month import and the batch import,
// and the month's totals on both sides (the other system's keyed by hand). Pages: "Zuzaz
// Pagto" (the other system's payroll records and items beside this system's of the same
// employee, and the month's differences), "Tabela RDE" (the other system's event list),
// "Rescisões" and "Férias" (each side's rows of the period and their items).
class TFR_Importa : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Importa(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Importa() override;

    QLineEdit *EdBanco;       // the other system's database (path or host:path)
    QPushButton *BtBanco;     // "..."
    QComboBox *CBMes;         // "Mês": "Jan" .. "Dez"
    QSpinBox *SpinAno;        // "Ano"
    QPushButton *IncFl;       // "Executar": the month import, then the month's lists
    QPushButton *BitBtn3;     // "Importar": the batch as it stands
    QLabel *LbTotais;         // the state of the month's comparison
    // The month's totals (FOL_CONF): this system's, the other system's keyed by hand
    // ("Comparar" opens them for editing, "Salvar" records them with the differences,
    // "Cancelar" drops the editing) and the differences.
    QLabel *LbNrFunc, *LbBruto, *LbDescto, *LbLiquido;
    QSpinBox *SpinNrFunOut;
    QLineEdit *EdBrutOut, *EdDesctoOut, *EdLiquidoOut;
    QLabel *LbNrFuncDif, *LbBrutoDif, *LbDesctoDif, *LbLiquidoDif;
    QPushButton *BitBtn7;     // "Comparar"
    QPushButton *BitBtn8;     // "Salvar"
    QPushButton *BitBtn9;     // "Cancelar"
    QTabWidget *PageControl1;

    // "Zuzaz Pagto"
    ListasOutroSistema *Listas;
    DBGrid *DBGrid7;          // the other system's payroll records of the batch
    DBGrid *DBGrid8;          // their items (double click: brought again for this system's current employee)
    QLabel *LbFichaOutro;     // the current record's vacation or termination in the batch
    DBGrid *DBGrid1;          // this system's payroll history of the month
    DBGrid *DBGrid2;          // the current employee's items
    ClientDataSet *ErrosImp_CDS;  // ERROS_IMPFOL of the month
    DBGrid *DBGridErros;

    // "Tabela RDE"
    QPushButton *BitBtn2;     // "Importar": the event list from a workbook
    DBGrid *DBGridRde;

    // "Rescisões"
    QDateEdit *DtRescIni, *DtRescFim;
    QPushButton *BitBtn4;     // "Executar": the period's terminations on both sides
    QPushButton *BitBtn11;    // "Importar": the period's terminations
    DBGrid *DBGridResc, *DBGridRescItens, *DBGridNossaResc, *DBGridNossaRescItens;

    // "Férias"
    QPushButton *BitBtn5;     // "Excutar": the vacations starting in the month
    QRadioButton *RbTodos, *RbApenasUm;
    QPushButton *BitBtn12;    // "Imp Férias"
    DBGrid *DBGridFerias, *DBGridFeriasItens, *DBGridResumoFer, *DBGridResumoFerItens;

    QProgressBar *ProgressBar1;  // the records of the run going on
    QPushButton *BitBtn1;     // "Fechar"

    void IncFlClick();
    void BitBtn3Click();
    void DBGrid8DblClick();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn11Click();
    void BitBtn5Click();
    void BitBtn12Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void RadioGroup1Click();

private:
    // The other system's database of EdBanco, opened read-only once and kept while the
    // path stays; null (with the message shown) when it cannot be opened.
    db::Connection *bancoOutro();
    void importa(bool lote);
    void mostraMes();
    void editaTotais(bool editando);
    QString mesAno() const;
    db::Connection *m_conexao;
    std::unique_ptr<db::Connection> m_outro;
    QString m_caminhoOutro;
    DataSource *ErrosImp_DS;
};

} // namespace zuzaz
