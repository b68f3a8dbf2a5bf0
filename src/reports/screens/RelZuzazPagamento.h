#pragma once

// The payment controls of the payroll report centre: the payment confirmation ("Conf Pag",
// 'Conf. Pagto') beside the payment date, the reversal by double click on a payroll grid,
// the bank document of a batch (tab "Doc Crédito Banco"), the post-closing edits (tab
// "Pós Fechamento") and the credit-in-account manual. The rules are in
// reports/PagamentoFolha.h; this part only gathers the choices and shows the state.
#include <QObject>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class TFR_RelZuzaz;

class PagamentoRelZuzaz : public QObject {
    Q_OBJECT

public:
    explicit PagamentoRelZuzaz(TFR_RelZuzaz &centro);

    // "Normal ": confirmation beside the payment date, manual beside 'Credito Conta'.
    DBRadioGroup *RGConf;        // "Conf Pag": "Apenas Um", "Todos Lote"
    QPushButton *BitBtn3;        // 'Conf. Pagto'
    QPushButton *BitBtn33;       // the credit-in-account manual

    // "Doc Crédito Banco".
    DBGrid *DBGrid9;             // the batch's rows sent to the bank
    QLabel *Label48;             // how many rows the payroll list shows ("00012")
    QGroupBox *DocLote;          // "Documentos do Lote"
    DBEdit *QuantEnv, *QuantAceita, *ValorEnv, *ValorAceita;
    QLabel *DifQuant, *DifValor;
    DBDateEdit *DataPag;
    DBLookupComboBox *Banco;
    QPushButton *BitBtn12;       // 'Salvar'
    QGroupBox *ConfPagto;        // "Conf. Pagto" (hidden on a paid row)
    QPushButton *BTConfPagto;    // 'Conf Pagto': no effect
    QPushButton *BTRejeitado;    // 'Rejeitado': asks, changes nothing
    // "Encontrados na Planilha (Banco)": the batch as the bank's sheet gave it, kept in
    // memory (reports/ListaLoteBanco.h); nothing on this screen fills it.
    ClientDataSet *LibLote;
    DataSource *LibLote_DS;
    QGroupBox *PlanilhaBanco;
    DBGrid *GridPlanilha;        // the list (a title click searches it)
    QLabel *Label49;             // its rows ("00012")
    DBRadioGroup *FiltroPlanilha;  // "Filtro Planilha": "Todos", "Com Dif"
    DBRadioGroup *FiltroPagto;     // "Filtro": "Todos", "Pag = Sim", "Pag = Não"
    DBRadioGroup *Compara;         // "Compara": "Lote x Zuzaz", "Zuzaz x Lote"
    QPushButton *BTImprimeDif;   // 'Imprimir': TFR_PrintDifCalc over the list as filtered
    QPushButton *BTArqExcel;     // 'Arq Excel': no effect
    QPushButton *BTFechaLote;    // 'Fecha Lote': no effect

    // "Pós Fechamento".
    QGroupBox *Remuneracoes;     // "Remunerações"
    DBGrid *DBGrid21;            // the row's items (DMDados.CDS_RdeGeral)
    DBEdit *NovoValor;           // "Novo Valor"
    DBLookupComboBox *TipoLanc;  // "Tipo Lançamento"
    QPushButton *IncRde, *AltRde, *ExcRde, *SalRde, *CanRde;
    QPushButton *ExcFol;         // 'Excluir Da Zuzaz'
    QPushButton *InFol;          // 'Incluir Na Zuzaz'

    void BitBtn3Click();
    void DBGrid1DblClick();
    void BitBtn33Click();
    void DocumentoLote();
    void BitBtn12Click();
    void BTRejeitadoClick();
    void FiltroPlanilhaClick();
    void FiltroPagtoClick();
    // A new current row of the list: its count, and with "Lote x Zuzaz" its employee found
    // in the payroll list.
    void LibLote_DSDataChange();
    void BTImprimeDifClick();
    void LotesPagStateChange();
    void ResLote_DSDataChange();
    void Zuzaz_DSDataChange();
    void RDEGeral_DSStateChange();
    void IncRdeClick();
    void AltRdeClick();
    void ExcRdeClick();
    void SalRdeClick();
    void CanRdeClick();
    void ExcFolClick();
    void InFolClick();

private:
    void montaNormal();
    void montaDocumento();
    QWidget *montaPlanilhaBanco(QWidget *aba);
    void montaPosFechamento();
    void atualizaDiferencas();
    void recarregaFolha();
    TFR_RelZuzaz &m_centro;
};

} // namespace zuzaz
