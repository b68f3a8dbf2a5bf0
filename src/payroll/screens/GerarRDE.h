#pragma once

#include "payroll/GeracaoItens.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;

// Mass generation of pay items of the open month (caption "TOLV - Gerar Valores"): the
// population chosen by sector, job and contract type; a percentage of a base or a value
// for each ticked employee, written under one pay item; a readjustment on what each
// received under a code in a released month; the difference between this month and a
// released one under a code. What is written is a hand item of the session's company
// and month; released headers are passed over. Two printouts list the differences.
class TFR_GerarRDE : public QDialog {
    Q_OBJECT

public:
    explicit TFR_GerarRDE(TDMDados &dados, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // "Critérios de Seleção"
    DBGrid *GridSetores, *GridCargos, *GridContratos;
    ClientDataSet *Setores_CDS, *Cargos_CDS, *Contratos_CDS;
    QPushButton *BTExecutar;
    // "Funcionários Selecionados"
    DBGrid *GridFunc;
    ClientDataSet *FuncRDE_CDS;
    QButtonGroup *RGBase;   // "Mínimo", "Salário Base", "Bruto", "Selecionar", "Sal Base + Fixos"
    QButtonGroup *RGForma;  // "Percentual ", "Valor", "Calcular %"
    QLineEdit *EdPerVal;    // "Inf % ou Valor"
    QLineEdit *EdCodigo;    // "Gravar como ?"
    QPushButton *BTCalcular, *BTGravar;
    // "Calcular Diferença"
    QLineEdit *EdPercReaj, *EdCodRef, *EdCodReajGravar, *EdObsReaj;
    QSpinBox *EdAnoReaj;
    QComboBox *CBMesReaj, *CBSindicato, *CBTipoReaj;
    QPushButton *BTExecReaj, *BTImpReaj, *BTGravaReaj;
    DBGrid *GridReaj;
    ClientDataSet *Reaj_CDS;
    // "Diferença Entre Códigos"
    QSpinBox *EdAnoDif;
    QComboBox *CBMesDif;
    QLineEdit *EdCodDif, *EdCodDifGravar, *EdObsDif;
    QPushButton *BTExecDif, *BTImpDif, *BTGravaDif;
    QPushButton *BTAltDif, *BTSalDif, *BTCanDif;  // "Alterar", "Salvar", "Cancelar"
    QLineEdit *EdDifPg;  // the difference of the row being altered
    DBGrid *GridDif;
    ClientDataSet *Dif_CDS;
    // "Selecionar RDE Para Base de Calculos"
    DBGrid *GridCodigos;
    ClientDataSet *Codigos_CDS;
    QPushButton *BTFechar;

    void BTExecutarClick();
    void GridFuncDblClick();
    void BTCalcularClick();
    void BTGravarClick();
    void BTExecReajClick();
    void BTGravaReajClick();
    void BTImpReajClick();
    void BTExecDifClick();
    void BTGravaDifClick();
    void BTImpDifClick();
    // "Alterar" the difference to pay of the current row; "Salvar" keeps the typed value
    // for "Gravar", "Cancelar" drops it.
    void BTAltDifClick();
    void BTSalDifClick();
    void BTCanDifClick();
    void GridCodigosDblClick();
    // Toggles the IMPRIM mark of the current row of a criteria grid.
    void alternaMarca(ClientDataSet &cds, const QString &tabela, const QString &chave);

private:
    void mostraEdicaoDif(bool editando);
    void preencheFuncionarios();
    QString mesRef(QComboBox *mes, QSpinBox *ano) const;
    TDMDados &m_dados;
    std::vector<FuncionarioGeracao> m_lista;
    std::vector<DiferencaFuncionario> m_reajuste, m_diferencas;
    bool m_calculado = false;
};

} // namespace zuzaz
