#pragma once

#include <QDialog>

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

    // "Diversas": other systems' reference lists and the DOS version's yearly tables,
    // read from the folder in EdPasta (names in any case)
    QWidget *TabDiversas;
    QLineEdit *EdPasta;        // the folder of the files
    QPushButton *BitBtn31;     // "Tabela de Cidades IBGE": IBGE.TXT
    QPushButton *BitBtn94;     // "Tabelas Teceiros": OCUPPRINCIPAL.TXT, nothing when missing
    QPushButton *BitBtn128;    // "CEPFAT": postal-code ranges from a workbook the clerk picks
    QSpinBox *SpinEdit3;       // the year of "Importar Fl DOS"
    QPushButton *BitBtn51;     // "Executar": FL<ano>.dbf and RD<ano>.dbf
    QPushButton *BtIntDos;     // "Migração do DOS": the DOS migration screen
    QLineEdit *Edit8;          // the number of the register file "CADASTRO<n>.TXT"
    QPushButton *BitBtn33;     // "Importar Cadastro": a former system's employee register
    QPushButton *BitBtn34;     // "Importar Ficha": its pay record cards, FICHA.TXT
    QLineEdit *EdArquivoFolha;    // "Pasta e Nome do Arquivo": the previous system's payslip listing
    QPushButton *BtTabRdeOutros;  // "Criar Tab Rde Outros"
    QPushButton *BtContraCheque;  // "Contra Cheque"
    void BitBtn33Click();
    void BitBtn34Click();
    void BtTabRdeOutrosClick();
    void BtContraChequeClick();
    void BitBtn31Click();
    void BitBtn94Click();
    void BitBtn51Click();
    void BitBtn128Click();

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
