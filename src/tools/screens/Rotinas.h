#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace zuzaz {

struct ResultadoLancamento;
using PerguntaPasse = std::function<bool(const QString &pergunta)>;

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;

// The maintenance console ("Utilitários" > "Rotinas"), a support tool: a row of tabs, each
// a set of passes over the client's database. Every pass that writes is one transaction
// and ends with what it changed. The tab "Lançar" keys another payroll system's results of
// one employee and month into the payroll history.
class TFR_Rotinas : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Rotinas(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Rotinas() override;

    QTabWidget *PageControl1;  // the console's tabs
    QWidget *TabLancar;        // "Lançar"
    QTabWidget *PageControl2;  // the sub-tabs of "Lançar"
    QWidget *TabZuzaz;         // "Zuzaz"
    QWidget *TabFerias;        // "Férias": the other system's vacation receipt
    QWidget *TabAfastamentos;  // "Afastamentos": the employee's leaves

    QComboBox *CBMes;        // "Mês": "Janeiro" .. "Dezembro", "Dec Parcela II", "Dec Parcela I"
    QComboBox *CBSetor;      // "Setor": the sector "Zuzaz Geral" stamps and counts
    QSpinBox *SpinAno;       // "Ano"
    QLineEdit *EdCodigo;     // employee code
    QLabel *LbNome;          // the employee found
    QPushButton *BitBtn20;   // "Localizar"
    QTableWidget *GridOutro; // "Informações do Outro Sistema": Código, Quant, Valor, our item
    QPushButton *BtIncluir;  // "Incluir" (a line)
    QPushButton *BtExcluir;  // "Excluir" (a line)
    QPushButton *BtLancar;   // "Lançar": the pass
    ClientDataSet *CDS_Rde;  // RDEGERAL of the loaded employee and month
    DBGrid *DBGridRde;
    QLabel *LbTotais;        // the header's totals and bases
    QPushButton *BtFechar;   // "&Fechar"

    // "Zuzaz Geral": the released payroll of the "Lançar" month
    QWidget *TabGeral;
    QPushButton *BtGeralCarregar;  // loads the month
    QPushButton *BtGeralAtualizar; // "Atualizar": the sector's counts, the grid on that sector
    QPushButton *BtGeralExcluir;   // "Excluir": the current employee's month
    QLabel *LbLiberados, *LbALiberar, *LbTotal;
    ClientDataSet *CDS_Geral;      // the overview (the report centre's released payroll of the month)
    DBGrid *DBGridGeral;

    // "Férias"
    QDateEdit *DtFerIniAqu, *DtFerFimAqu, *DtFerIniG, *DtFerFimG;
    QLabel *LbFerDias;
    QPushButton *BtFerSalvar;
    ClientDataSet *CDS_RecFer;  // the employee's receipts
    DBGrid *DBGridRecFer;
    // "Afastamentos"
    QComboBox *CBAfast;  // leave kinds (codes above 100)
    QDateEdit *DtAftIni, *DtAftFim;
    QCheckBox *CkAftSemFim;
    QPushButton *BtAftIncluir, *BtAftExcluir;
    ClientDataSet *CDS_Ocorrencias;
    DBGrid *DBGridOco;

    // "Diversos": a run of yearly vacation periods of one employee, proposed in memory and
    // written at once as released receipts
    QWidget *TabDiversos;
    ClientDataSet *CDS_FunFerias;  // the company's employees
    DBGrid *DBGridFun;
    QDateEdit *DtIniAqu;           // first acquisition start
    QDateEdit *DtFimAqu;           // first acquisition end
    QLineEdit *EdAnos;             // "Anos"
    QPushButton *BtGerar;          // "Gerar", while no period is proposed
    QPushButton *BtLiberar;        // "Liberar", while periods are proposed
    QPushButton *BtLimpar;         // "Limpar": drops the proposed periods
    QTableWidget *GridPeriodos;    // the proposed periods; the enjoyment dates are typed here
    ClientDataSet *CDS_Ferias;     // "Já Gozadas": the employee's receipts
    DBGrid *DBGridFerias;

    // "Diversas": rebuilds, purges and comparison sheets of the session company (support
    // level only); each asks before writing and ends with the rows changed
    QWidget *TabDiversas;
    QPushButton *BitBtn14;   // "Gravar Extra Geral"
    QSpinBox *SpinEdit1;     // the year of "Grava Zuzaz Geral/Zuzaz Mes"
    QPushButton *BitBtn17;   // "Grava Zuzaz Geral/Zuzaz Mes"
    QPushButton *BitBtn32;   // "Criar Formulas"
    QPushButton *BitBtn41;   // "Gerar Tab  Férias"
    QPushButton *BitBtn93;   // "Geral Hist Sal Inicial"
    QPushButton *BitBtn27;   // "Compara RDEGERAL/FOLGERAL"
    QLineEdit *EdEmpDestino; // "Mudar Empresa": the company the sector goes to
    QComboBox *CBSetorMudar; // the sector moved
    QPushButton *BitBtn49;   // "Mudar Empresa"
    QPushButton *BitBtn104;  // "Compara INSS IR"
    QComboBox *CBColuna;     // JAN, FEV, MAR of COMPARA
    QPushButton *BitBtn29;   // "Compara"
    QPushButton *BitBtn10;   // "Relatório": the overtime summary
    QLabel *LbDiversas;      // the result of the last pass
    // "Corrigir colunas": one button per column fix, named and captioned as the fix says
    QList<QPushButton *> BotoesCorrecao;

    void BitBtn14Click();
    void BitBtn17Click();
    void BitBtn32Click();
    void BitBtn41Click();
    void BitBtn93Click();
    void BitBtn27Click();
    void BitBtn49Click();
    void BitBtn104Click();
    void BitBtn29Click();
    void BitBtn10Click();
    void CorrigeColunaClick(int indice);  // the fix of the button at that place

    void BitBtn20Click();
    void BtIncluirClick();
    void BtExcluirClick();
    void BtLancarClick();
    void BtGeralCarregarClick();
    void BtGeralAtualizarClick();
    void BtGeralExcluirClick();
    void DBGridGeralDblClick();
    void BtFerSalvarClick();
    void BtAftIncluirClick();
    void BtAftExcluirClick();
    void BtGerarClick();
    void BtLiberarClick();

private:
    void montaDiversas();
    // Runs a pass of "Diversas": the question through the prompter, the result shown and
    // recorded in the audit log; a refusal shown.
    void executaPasse(const QString &nome, const QString &tabela,
                      const std::function<ResultadoLancamento(const PerguntaPasse &)> &passe);
    void montaDiversos();
    void montaFerias();
    void montaGeral();
    void montaAfastamentos();
    void mostraFeriasAfastamentos();
    void mostraRecibos();
    void ajustaBotoesFerias();
    QString mesAno() const;
    void mostraMes();
    void descreveLinha(int linha);
    db::Connection *m_conexao;
    DataSource *DS_Rde;
    DataSource *DS_FunFerias;
    DataSource *DS_RecFer;
    DataSource *DS_Geral;
    DataSource *DS_Ocorrencias;
    DataSource *DS_Ferias;
    int m_matFunFerias = 0;  // the employee the proposed periods belong to
    int m_matFun = 0;
};

} // namespace zuzaz
