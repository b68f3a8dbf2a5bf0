#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBMemo;
class TDMDados;
class TFuncCalc_DM;

// Pay items entered by lot for a month before its calculation (caption "TOLV -
// Lançameto de Remuneração e Descontos"): the company's batch entries (LOTE_LANCTO,
// DMDados.CDS_Lotes) of the month chosen, one per employee and pay item; new entries
// are valued by the item's formula when the quantity is left; the employee's level
// salary and fixed items; the list printed. Entries are only added or deleted here.
class TFR_LancRde : public QDialog {
    Q_OBJECT

public:
    TFR_LancRde(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent = nullptr);

    QComboBox *CBMes;    // "Janeiro" .. "Dezembro", "Décimo Parcela II" (13), "Décimo Parcela I" (14)
    QSpinBox *EdAno;
    QPushButton *BTExecutar;
    QTabWidget *PageControl1;
    DBGrid *DBGrid1;
    QLabel *LbDescricao;   // "Descrição Rem ou Descto"
    DBEdit *EdQuant, *EdValor, *EdParcelas;
    QComboBox *CBTipoRde;  // "Tipo (RDE)"
    DBMemo *MemoObs;       // "Observações Para Este Lançamento"
    QPushButton *BTIncluir, *BTExcluir, *BTSalvar, *BTCancelar, *BTPesquisar, *BTImprimir, *BTFechar;
    QLabel *LbFuncionario;  // tab "Salário Base/Fixos"
    DBGrid *DBGridFixos;
    ClientDataSet *Fixos_CDS;
    DataSource *Fixos_DS;

    QString mesAnoEscolhido() const;
    void BTExecutarClick();
    void BTIncluirClick();
    // A new entry of the employee in the month chosen.
    void novoLancamento(int matFun);
    void BTPesquisarClick();
    void defineCodigo(const QString &codigo);
    void EdQuantExit();
    void BTSalvarClick();
    void BTCancelarClick();
    void BTExcluirClick();
    void BTImprimirClick();
    void mostraFixos();
    void estado();

private:
    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
};

} // namespace zuzaz
