#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;
namespace db {
class Connection;
}
namespace report {
class PreparedReport;
}

// Credit in account (caption "TOLV - Credito em Conta Corrente"): the net pay of a
// released payroll batch sent to the banks. The clerk marks who is credited, picks the
// bank and the debit account and writes the bank's file; the selection, the file and
// its record are the engine's (banking/CreditoConta.h).
//
// A caller may propose the bank with the dynamic property "wBanco" (a bank code) set
// before the screen is shown: the chooser then starts on it, as if the clerk chose it.
class TFR_CredConta : public QDialog {
    Q_OBJECT

public:
    TFR_CredConta(db::Connection *con, int empresa, const QString &mesAno, int lote, QWidget *parent = nullptr);
    ~TFR_CredConta() override;

    QLineEdit *EdMesAno;       // "Mês/Ano" of the released payroll, shown "12/2026" (mesAnoDoCampo reads it)
    QSpinBox *EdLote;          // "Lote"
    QPushButton *BTCarrega;    // "Carregar"
    QTabWidget *PageControl1;
    QWidget *TabZuzaz;         // "Zuzaz Pagto"
    QWidget *TabOutros;        // "Outros_Férias_Rescisão"
    QWidget *TabRetorno;       // "Retorno"
    DBGrid *DBGrid1;           // the batch's rows
    QLabel *LbDica;
    DBRadioGroup *RadioGroup3; // "Todos": "Marcar", "Desmarcar"
    QGroupBox *GrContaDeb;     // "Conta Para Débito"
    DBGrid *DBGrid2;           // debit accounts of the bank
    QCheckBox *CkBanco;        // "Selecionar Banco ?"
    QComboBox *DBLookupComboBox4;  // bank chooser
    QLineEdit *EdPasta;
    QLineEdit *EdArquivo;      // "Nome do Arquivo"
    QLineEdit *EdRemessa;      // "Remerssa"
    QPushButton *BitBtn2;      // "Confirmar Remerssa"
    QPushButton *BitBtn5;      // "BitBtn5": checks a remittance file against the payroll shown
    QWidget *PanelGrava;
    QSpinBox *SpinEdit1;       // file sequence number (BANCOS.ARQUIVO)
    DBRadioGroup *RgAmbiente;  // "Ambiente": "Teste", "Produção"
    DBRadioGroup *RgHSBC;      // "Cliente HSBC": "Sim", "Não"
    QPushButton *BTGrv;        // "Gravar Arquivo"
    DBRadioGroup *RgTipoBB;    // "Tipo ": "Completo", "Pagamento"
    QDateEdit *DataCredito;    // "Data Crédito"
    DBRadioGroup *RgZuzaz;     // "Zuzaz": "Normal", "Complementar"
    QLineEdit *EdTotal;        // "Valor Total"
    DBRadioGroup *RgModelo;    // "Modelo A Imprimir": "Alfa Geral", "Alfa Setor"
    DBRadioGroup *RgFiltro;    // "Filtro": "Todos", "A Pagar" (a choice shows "&Imprimir")
    QPushButton *BTImp;        // "&Imprimir"
    QCheckBox *CkPasta;        // "Selecionar Pasta para gravação" (Caixa only)
    QPushButton *BTFec;        // "&Fechar"

    // "Outros_Férias_Rescisão"
    DBGrid *DBGrid5;           // other values
    QPushButton *BTExcluir;    // "&Excluir"
    QPushButton *BTLimpar;     // "Limpar"
    DBGrid *DBGrid6;           // vacation receipts
    DBRadioGroup *RadioGroup6; // "Mês Férias"
    QSpinBox *SpinAno;         // "Ano"
    QPushButton *BitBtn6;      // "Incluir"
    ClientDataSet *CDS_OutrosVl;
    DataSource *DS_OutrosVl;
    ClientDataSet *Ferias_CDS;
    DataSource *DS_Ferias;

    // "Retorno": the bank's return of a CNAB 240 remittance of this batch.
    QLineEdit *EdArqRetorno;   // the return file (read-only)
    QPushButton *BitBtn1;      // "Lear Arquivo"
    QPushButton *BitBtn3;      // "Processar"
    DBGrid *DBGridRet;         // the codes met ("Código", "Retorno")
    DBGrid *DBGridRetFun;      // who got which code
    ClientDataSet *CDS_Retorno;  // MATFUN, NOMEFUN, VALOR, CREDITADO, RESULTADO, CODRET, CONTA, DV, AGE, DVAG
    DataSource *DS_Retorno;
    ClientDataSet *CDS_Ret;      // CODRET, DESCRICAO
    DataSource *DS_Ret;

    ClientDataSet *Folha_CDS;
    DataSource *DS_Folha;
    ClientDataSet *Conta_CDS;
    DataSource *DS_Conta;

    void FormShow();
    void Carrega();
    void DBGrid1DblClick();
    void RadioGroup3Click(int indice);
    void DBLookupComboBox4Exit();
    void BTGrvClick();
    void BitBtn2Click();
    // "&Imprimir": the batch's rows in the deposit list (DMRelat.CDS_ArqBco), by bank
    // ("Alfa Geral", TFR_PrintRelBco) or by sector ("Alfa Setor", TFR_PrintLiqSet), previewed.
    void BTImpClick();
    // The folder the writing goes to when "Selecionar Pasta para gravação" is ticked:
    // the dialog's choice, or "" when the clerk cancels. Tests replace it.
    static std::function<QString(QWidget *parent, const QString &inicial)> escolhePasta;
    // The pages of the last print (for a look without the preview).
    const report::PreparedReport *ultimaImpressao() const { return m_ultimaImpressao.get(); }
    void AtualizaTotal();
    void RadioGroup6Click(int indice);
    void BitBtn6Click();
    void DBGrid6DblClick();

    // "Lear Arquivo": the open dialog's file into the edit.
    void BitBtn1Click();
    // "Processar": the return read whole and checked, applied to the batch (engine
    // banking/RetornoCNAB240.h) and shown; a refused file leaves the lists as they were.
    void BitBtn3Click();
    // Double click on a code: the detail list shows only the rows of that code.
    void DBGridRetDblClick();
    // "BitBtn5": a remittance file checked against the payroll rows shown.
    void BitBtn5Click();
    // The file the open dialog returns ("" when cancelled). Tests replace it.
    static std::function<QString(QWidget *parent, const QString &titulo)> escolheArquivo;

    QString banco() const { return m_banco; }
    QList<int> marcados() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtraBanco();
    void montaRetorno();

    db::Connection *m_con;
    int m_empresa;
    QString m_banco, m_nomeBanco;
    int m_padrao = 0;
    bool m_shown = false;
    std::unique_ptr<report::PreparedReport> m_ultimaImpressao;
};

} // namespace zuzaz
