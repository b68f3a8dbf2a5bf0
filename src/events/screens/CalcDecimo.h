#pragma once

#include "payroll/DecimoTerceiro.h"
#include "payroll/TabelasDoMes.h"

#include <QDialog>
#include <QVariantMap>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFuncCalc_DM;

// The thirteenth-salary runs: year and instalment, the run's headers (the shared payroll
// list DMDados.CDS_FolMes opened on the run's key and restored when the screen closes),
// the sector filter, the current employee's items and his hand items ("&Incluir", "&Alterar", "Excluir"),
// "Calcula Um", "Calcula Todos", " Incluir " and "Excluir" of an employee, "Liberar UM",
// "Liberar Todos" and "Recalcular", the views of the item's months ("Médias") and of the
// employee's history of the year ("Ficha Financeira"), the items spreadsheet ("Importar
// Excel"), the contract toggle of "Filtro" and the conference prints ("Conferência", opened
// by name: TFR_PrintPreviaAlfa, TFR_PrintResRde, TFR_PrintFlConf). The rules are in
// payroll/DecimoTerceiro.h, payroll/ItensDecimo.h and events/ConsultasDecimo.h.
class TFR_CalcDecimo : public QDialog {
    Q_OBJECT

public:
    TFR_CalcDecimo(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent = nullptr);
    ~TFR_CalcDecimo() override;

    QSpinBox *SpinEdit1 = nullptr;
    QRadioButton *Primeira = nullptr;
    QRadioButton *Segunda = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QCheckBox *ProporT = nullptr;
    DBGrid *DBGrid1 = nullptr;  // headers
    DBGrid *DBGrid2 = nullptr;  // items of the current employee
    QLabel *LbNrFunc = nullptr;
    QLabel *LbSituacao = nullptr;
    QPushButton *BTCalcUm = nullptr;
    QPushButton *BTCalcTodos = nullptr;
    QPushButton *BTIncluir = nullptr;
    QPushButton *BTExcluirFunc = nullptr;  // "Excluir" of the run group
    QPushButton *BTIncItem = nullptr;
    QPushButton *BTAltItem = nullptr;
    QPushButton *BTExcItem = nullptr;
    QPushButton *BTLiberaUm = nullptr;
    QPushButton *BTLiberaTodos = nullptr;
    QPushButton *BTRecalcular = nullptr;
    QPushButton *BTFechar = nullptr;
    ClientDataSet *Itens_CDS = nullptr;
    DBGrid *GradeSetores = nullptr;  // "Filtro": the company's sectors
    ClientDataSet *Setores_CDS = nullptr;
    DBGrid *GradeContratos = nullptr;  // "Filtro": the contract types, column "Calcular"
    ClientDataSet *Contratos_CDS = nullptr;
    DBGrid *GradeFuncSetor = nullptr;  // "Filtro": the run's employees of the current sector
    ClientDataSet *FuncSetor_CDS = nullptr;

    QTabWidget *PageControl1 = nullptr;  // "Cálculos", "Ficha Financeira", "Filtro"
    QTabWidget *PageControl2 = nullptr;  // "Calculados", "Médias", "Importar Excel"
    // "Médias": the months of the current item's code in the employee's history of the year.
    QLabel *LbMedias = nullptr;
    DBGrid *GradeMedias = nullptr;
    ClientDataSet *Medias_CDS = nullptr;
    // "Ficha Financeira": the employee's history headers of the year and the current one's items.
    QLabel *LbFicha = nullptr;
    DBGrid *GradeFicha = nullptr;
    DBGrid *GradeFichaItens = nullptr;
    ClientDataSet *Ficha_CDS = nullptr;
    ClientDataSet *FichaItens_CDS = nullptr;
    // "Importar Excel"
    QTableWidget *StringGrid1 = nullptr;
    QPushButton *BTLocalizar = nullptr;
    QPushButton *BTGravar = nullptr;
    QPushButton *BTConferencia = nullptr;
    QPushButton *BTCadastro = nullptr;

    // The run of the instalment chosen (created when it has no header yet).
    void EscolheParcela();
    void CalculaUmClick();
    void CalculaTodosClick();
    void IncluirClick();
    void ExcluirFuncClick();
    // Hand items of the current employee: chosen in the item look-up, quantity and value
    // typed; each saved with his recalculation.
    void IncItemClick();
    void AltItemClick();
    void ExcItemClick();
    // "Filtro": marcar (included) or not the current sector, its secretariat (the sectors
    // whose code begins with its three characters) or every sector of the company; the
    // run's list, "Calcula Todos" and "Liberar Todos" see the included sectors only.
    enum class AlcanceSetor { Todos = 0, Secretaria = 1, Um = 2 };
    void MarcaSetorClick(bool marcar, AlcanceSetor alcance);
    void LiberaUmClick();
    void LiberaTodosClick();
    void RecalcularClick();
    // "Cadastro": the employee record (by name) on the current employee, its own list
    // disabled; then "Calcula Um" when he is still the current header.
    void CadastroClick();
    // Double click on a contract: included in the run's list or left out.
    void GradeContratosDblClick();
    void AtualizaMedias();
    void AtualizaFicha();
    void AtualizaFuncSetor();
    // "Importar Excel": the workbook's first sheet into the grid (false, said, when
    // unreadable); "Gravar" writes its rows as hand items of the run, all or none.
    bool CarregaPlanilha(const QString &arquivo);
    void LocalizarClick();
    void GravarClick();
    // "Conferência": 0 "Zuzaz Analitica", 1 "Resumo Setor", 2 "Zuzaz Alfa Mod II". The
    // arguments go to the print by name; extra ones (a PDF file "ARQUIVO") are passed on.
    enum class Impressao { Analitica = 0, ResumoSetor = 1, AlfaModII = 2 };
    void ImprimeClick(Impressao qual, const QVariantMap &extra = {});
    // The items and the situation of the current header.
    void AtualizaRdeDec();

private:
    OpcoesDecimo opcoes() const;
    void reabreContratos(const QVariant &codigo = {});
    int matFunAtual() const;
    void reabreCabecalhos(int matFun = 0);

    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    DataSource *m_itensDS = nullptr;
    bool m_temParametros = false;
    ConfirmacaoTabelas m_tabelas;  // the parameter table out of date for the 13th's month, confirmed once
    // the payroll list as the screen found it
    QString m_mesAnterior;
    int m_empresaAnterior = 0;
    bool m_listaAberta = false;
};

} // namespace zuzaz
