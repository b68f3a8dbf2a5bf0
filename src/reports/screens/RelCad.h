#pragma once

#include "reports/CadastroRelatorios.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class MaintenanceBar;
class TDMDados;
class TDMRelat;
struct ColunaPlanilha;

namespace db {
struct QueryResult;
}

// The registry report centre: the population narrowed by sector, job and contract type,
// the selected employees and their prints, and the users' own reports ("Gerador").
class TFR_RelCad : public QDialog {
    Q_OBJECT

public:
    TFR_RelCad(TDMDados &dados, TDMRelat &relat, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabCriterios, *TabSelecionados, *TabAniversario, *TabEtiqueta, *TabGerador, *TabNomeados,
        *TabContratos, *TabTipoContrato;

    // "Critérios "
    DBGrid *GridSetores, *GridCargos, *GridContratos, *GridFuncSel;
    QGroupBox *RGMarcar, *RGCargos;
    QPushButton *BTAjuda;

    // "Funcionários Selecionados"
    QLabel *LBTotal;
    QLineEdit *EdTitulo;
    QComboBox *CBFiltro, *CBAtzSal, *CBMes;
    QSpinBox *EdAno;
    QPushButton *BTExecutar, *BTImprimir, *BTExcel, *BTPlanilhaRde, *BTMarcarTodos, *BTDesmarcarTodos;
    QMenu *MenuImprimir;
    QProgressBar *ProgressBar1;
    DBGrid *GridRelCad;

    // "Aniversariantes"
    QComboBox *CBMesAniv;
    DBGrid *GridAniversario;
    QPushButton *BTImprimirAniv;

    // "Gerador"
    QTabWidget *PageGerador;
    DBGrid *GridRelatorios;
    DBEdit *EdTituloRel, *EdTamFonte, *EdPar01, *EdPar02, *EdPar03;
    DBRadioGroup *RGOrientacao, *RGTipoPar01, *RGTipoPar02, *RGTipoPar03;
    DBMemo *MemoSQL;
    MaintenanceBar *BarraGerador;
    QPushButton *BTImprimirGer, *BTExcelGer;
    QLabel *LBResultado;
    QTableWidget *GridResultado;

    // "Etq. Carteira"
    QPushButton *BTAqui, *BTImprimirEtq, *BTLimparEtq;
    QTableWidget *GridEtiquetas;

    // "Tipo Contrato"
    DBGrid *GridSetoresTipo, *GridContratosTipo;
    QTableWidget *GridPorTipo;
    QPushButton *BTImprimirTipo;

    // "Nomeados"
    QDateEdit *DtNomeadosDe = nullptr, *DtNomeadosAte = nullptr;
    QComboBox *CBFiltroNomeados = nullptr, *CBMesNomeados = nullptr;
    QSpinBox *SpinAnoNomeados = nullptr;
    QPushButton *BTExecutarNomeados = nullptr, *BTImprimirNomeados = nullptr;
    QTableWidget *GridNomeados = nullptr;

    QPushButton *BTFechar;

    // The file a spreadsheet is saved under (a save dialog; empty: cancelled). Tests replace it.
    std::function<QString(const QString &titulo)> escolheArquivo;

    // Runs the current user report (the grid's double click).
    void executaRelatorio();
    // Reloads the registry list under the current selection and filter ("Executar").
    void executar();
    // One item of the "&Imprimir" menu: orders the list and previews the form.
    void imprime(const QString &item);
    // The birthdays of the month chosen, and their print.
    void carregaAniversarios();
    void imprimeAniversarios();
    // The last run user report printed as fixed-width lines ("Imprimir" of "Gerador").
    void imprimeGerador();
    // "Salvar Excel" and "Planilha RDE": the listed employees, in the list's order and filter.
    void salvaPlanilha(const std::vector<ColunaPlanilha> &colunas, const QString &nome);
    // "Excel" of "Gerador": the rows of the last run user report under its column names.
    void salvaPlanilhaGerador();
    // "Atz Salários": refreshes the salaries of the listed employees after the question.
    void atualizaSalarios();
    // "Etq. Carteira": the employee chosen in the finder added to the labels, and their print.
    void incluiEtiqueta();
    void incluiEtiqueta(int codigo);
    void imprimeEtiquetas();
    // "Tipo Contrato": the count by contract type and its print.
    void contaPorTipo();
    void imprimeTipoContrato();
    // "Nomeados": the appointments of the period with the month's values, and their print.
    void carregaNomeados();
    void imprimeNomeados();

private:
    void montaNomeados();
    void montaContratos();
    QString mesAnoNomeados() const;
    std::vector<relat::Nomeado> m_nomeados;
    void montaEtiquetas();
    void montaTipoContrato();
    void imprimeCustoOperacional();
    void montaCriterios();
    void montaSelecionados();
    void montaGerador();
    void montaAniversario();
    ClientDataSet *empresaAtual();
    void abre();
    void marcaSetores(int indice);
    void marcaCargos(int indice);
    void inverteContrato();
    void inverteFuncionario();
    void aplicaFiltro();
    void showEvent(QShowEvent *event) override;

    TDMDados &m_dados;
    TDMRelat &m_relat;
    ClientDataSet *m_setores, *m_cargos, *m_contratos, *m_meus;
    DataSource *m_dsSetores, *m_dsCargos, *m_dsContratos, *m_dsMeus, *m_dsRelCad;
    bool m_aberto = false;
    QStringList m_linhasGerador;   // header line, then one per row of the last run
    std::shared_ptr<db::QueryResult> m_resultadoGerador;   // the last run's rows
    QList<relat::EtiquetaCarteira> m_etiquetas;
    ClientDataSet *m_setoresTipo;
    DataSource *m_dsSetoresTipo;
};

} // namespace zuzaz
