#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class DBMemo;
class DBRadioGroup;

// The payroll report centre (caption "TOLV - Relatórios de folhas de pagamentos"): loads
// the released payroll of a month of the current company for the logged user's ticked
// sectors and the ticked contract types ('&Executar'), shows it with its items and the
// batch summary, filters it to one batch, assigns rows to a payment batch, and keeps the
// print selections (the user's sectors, the contract types, the pay-slip PDF flags). The
// print menu, the pay slips and the other tabs' operations are opened from here.
//
// The PDF selection grid shows the dataset its caller passes (the web pay-slip list);
// without one the grid stays empty.
class TFR_RelZuzaz : public QDialog {
    Q_OBJECT

public:
    explicit TFR_RelZuzaz(ClientDataSet *pdf = nullptr, QWidget *parent = nullptr);
    ~TFR_RelZuzaz() override;

    QTabWidget *PageControl1;
    QWidget *Normal, *EMAIL, *GUIAS, *TabSheet2, *DOC, *TabSheet4, *ConfPag, *TabSheet9, *COMP;

    // "Normal ": month, year, load, sectors, batch summary, contracts.
    QComboBox *DBLookupComboBox3;   // months of DMDados.CDS_Meses (NOME; the current row is the month)
    QSpinBox *SpinEdit1;            // year
    QLabel *messel;                 // "1" once a month was chosen in the box
    QPushButton *BitBtn1;           // '&Executar'
    DBGrid *DBGrid3;                // the user's sectors (FuncCalc_DM.SetUsu_CDS)
    DBRadioGroup *RadioGroup2;      // "Marcar Desmarcar Setores"
    DBGrid *DBGrid4;                // batch summary (DMRelat.CDS_ResLotes)
    QPushButton *BitBtn29;          // 'Contrato'
    QGroupBox *GRContrato;          // "Tipo de Contrato"
    DBGrid *DBGrid17;               // contract types (DMDados.CDS_Contrato)
    QWidget *Panel2;
    QPushButton *BitBtn8;           // '&Desativa Filtro '
    QDateEdit *DataPg;              // "Data Pagto"

    // Lower panel: payroll list, totals, items and batch assignment.
    QWidget *Panel3;
    DBGrid *DBGrid1;                // payroll rows (DMRelat.CDS_Zuzaz)
    QLabel *Label13;                // totals
    QTabWidget *PageControl2;
    QWidget *RemDescontos, *PosFechamento;
    DBGrid *DBGrid2;                // items (DMRelat.CDS_RdeGeral)
    DBMemo *DBMemo1;                // the item's OBSERVACAO
    QGroupBox *GravarLote;          // " Gravar Lote "
    DBGrid *DBGrid14;               // payment batches (DadosTerc.Lotes_CDS)
    DBRadioGroup *RadioGroup1;      // "Marcar ?": "Selecionado", "Todos Acima"
    QPushButton *BitBtn4;           // 'Marcar'
    QPushButton *BitBtn7;           // '&Imprimir'
    QPushButton *BTCred;            // 'Credito Conta'
    DBRadioGroup *RadioGroup4;      // "Só  Lote": "Sim", "Não"
    DBRadioGroup *MeiaFLCC;         // "Meia Zuzaz CC": "Grupo 01", "Grupo 02" (none at start)
    QMenu *PopupMenu1;              // the print menu

    // "Complemento": the month's complementary payroll and its sheets.
    DBGrid *DBGrid20;               // DMRelat.CDS_ZuzazComp
    DBRadioGroup *FiltroComp;       // "Filtro": "Lote" (preset), "Funcionário"
    QPushButton *BitBtn36;          // 'Zuzaz Alfa Geral'
    QPushButton *BitBtn6;           // 'Zuzaz Lote'
    void BitBtn36Click();
    void BitBtn6Click();
    QPushButton *BitBtn24;          // 'Resumo Geral'
    QPushButton *BitBtn13;          // 'Resumo Lote'
    QPushButton *BitBtn14;          // 'Liquido Geral Setor'
    void BitBtn24Click();
    void BitBtn13Click();
    void BitBtn14Click();

    // "Outros Relatórios": union deductions ("Sindicatos") and payroll loans ("Consignados").
    QTabWidget *PageControl3;
    QWidget *Sindicatos, *Consignados;
    DBGrid *DBGrid5;                // unions (DMDados.CDS_Sindicatos)
    QPushButton *BitBtn32;          // 'Localizar': the pay item to list
    QLabel *CodigoLista;            // "Código a Lista": the item chosen
    QPushButton *BitBtn2;           // 'Imprimir' of "Sindicatos"
    DBGrid *DBGrid6;                // the month's loan deductions (DMRelat.Consig_CDS)
    DBRadioGroup *Modelo;           // "Modelo": "Por Setor", "Por Banco"
    QPushButton *BitBtn21;          // 'Executar' of "Consignados"
    QPushButton *BitBtn31;          // 'Imprimir' of "Consignados"
    void BitBtn32Click();
    void BitBtn2Click();
    void BitBtn21Click();
    void BitBtn31Click();

    // "C Cheque PDF" (its buttons are ContraChequeWebRelZuzaz's).
    DBGrid *DBGrid8;
    ClientDataSet *listaPdf() const { return m_pdf; }  // Dados2.CCPDF_CDS
    DBRadioGroup *RadioGroup10;     // "Todos": "Sim", "Não"

    QPushButton *BTFec;             // '&Fechar'

    void FormShow();
    void FormActivate();
    void FormClose();
    void BitBtn1Click();
    // "Mensalidade Sindical" / "Contribuição Sindical(Anual)": the union fees of the
    // report's month for the pay item given, previewed.
    void imprimeContribuicao(const QString &rde);
    // The analytic sheets (1.01.x, 1.99.13): the payroll list in the sheet's order, previewed;
    // modelo is a TFR_PrintFolhaAnalitica::Modelo.
    void imprimeFolha(int modelo, const QString &ordem, bool referente);
    // "1.01.2 - Alfa Geral II" / "1.01.4 - Alfa Setor II": the analytic sheets with charges.
    void imprimeFolhaEncargos(bool porSetor);
    // "1.09 - Zuzaz SIGA": the synthetic sheet by secretariat and sector.
    void N110ZuzazSIGA1Click();
    // "1 - Alfa/Matricula": the summarised sheet, one line per employee.
    void imprimeFolhaResumida();
    // "1.04.1a- Geral II": the general summary of the month loaded.
    void N1041aGeralII1Click();
    // The lists of one pay item chosen in the item look-up, and the gross amounts.
    void N19901ValoresPagosouDescontados1Click();
    void N19903PorCdigoRDESetor1Click();
    void N19914ListagemValoresBruto1Click();
    // "1.08 - Em Excel": 1 general summary, 2 summary by sector, 3 payroll list.
    void exportaPlanilha(int modelo);
    void N10410GeralSetorComEngargos1Click();
    void N19908PorTipodeContrato1Click();
    // "1.04.2 - Setor ", "1.04.3 - Setor Com Bases", "1.04.4 - Por Lote" (RelZuzazResumos.cpp).
    void N103bSetor1Click();
    void N103cSetorComBases1Click();
    void N103dPorLote1Click();
    // "1.07 - Liquidos Geral Setor": the net pay per sector of the month or of the batch.
    void LiquidosGeralSetor1Click();
    // "1.99.04 - Resumo anual por setor" and "1.99.11 - Resumo com Encargos".
    void N19904Resumoanualporsetor1Click();
    void N19911ResumocomEncargos1Click();
    // "1.04.6 - Anual\Rem Descto": the year's items month by month.
    void N104f1Click();
    // "1.04.7 - Apenas Zuzaz (Tipo)" and "1.04.8 - Por Tipo Contrato".
    void N104gApenasTipo1Click();
    // "1.04.5 - Por resurso": the year by month and funding account.
    void N103ePorresurso1Click();
    // "1.99.10 - Provisão de Férias e Décimo" and "1.99.12 - Analitico com Encargos".
    void N19910ProvisodeFriase13o1Click();
    void N19912AnaliticocomEncargos1Click();
    void N104hPorTipoContrato1Click();
    void N19909DuplosViculonoPagamento1Click();
    void N19915IRRFRetidoporLote1Click();
    // "1.05.1 - Apenas Selecionado": the slip of the employee the payroll grid stands on.
    void N1051ApenasUm1Click();
    // "1.05.2 - Todos Selecionados": the slips of the current batch-summary row's batch.
    void N1052Todos1Click();
    // " Ref. ao Mês..: " + month name + "/" + year of the centre.
    QString referenciaMes() const;
    void SpinEdit1Click();
    void DBLookupComboBox3Click();
    void RadioGroup2Click();
    void BitBtn29Click();
    void DBGrid17DblClick();
    void DBGrid4DblClick();
    void BitBtn8Click();
    void BitBtn4Click();
    void BitBtn7Click();
    // 'Credito Conta': the credit-in-account screen (by name) on the month loaded and the
    // current batch-summary row's batch; the month is loaded again when it closes.
    void BTCredClick();
    void DBGrid1TitleClick(int coluna);
    // The column search of the payroll list from any grid that shows it (DBGrid1, DBGrid9,
    // DBGrid11): the contract column refused, NomeLocalizado kept.
    void LocalizaFolha(DBGrid &grade, int coluna);
    void DBGrid3TitleClick(int coluna);
    void DBGrid4TitleClick(int coluna);
    void DBGrid14TitleClick(int coluna);
    void DBGrid8TitleClick(int coluna);
    void DBGrid8DblClick();
    void RadioGroup10Click();
    void PageControl1Change();
    void BTFecClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaMenuImpressao();
    void montaOutrosRelatorios();
    // The month of the payroll row the centre stands on (the month loaded when none).
    QString mesDaFolha() const;
    void escolheMes(int indice);
    ClientDataSet *m_pdf;
    bool m_shown = false;
    bool m_fechado = false;
};

} // namespace zuzaz
