#pragma once

#include "payroll/ProgramacaoFerias.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
namespace db { class Connection; }
namespace report { class PreparedReport; }

// The vacation planning (caption "TOLV - Programação de Fériasa"), tab "Escala de Férias":
// the year's planning rows of the session's company ("Executar" builds and refreshes them,
// payroll/ProgramacaoFerias.h), coloured by their limit, filtered by "Situação", and the
// planned dates and observation of a row not yet taken edited by hand; the rows filtered by
// sector, job or enjoyment period (PassaFiltroProgramacao). Tab "Por Periodo": the company's
// vacation receipts of a month of the year, or of the whole year. Each tab prints its list
// (payroll/screens/PrintProgFerias.h); "Gerar Arq." writes the vacation credit file of the
// chosen bank (banking/CreditoFerias.h) into the folder "Gravar Na Pasta" with the batch
// "Lote".
class TFR_ProgFerias : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ProgFerias(db::Connection &conexao, QWidget *parent = nullptr);
    ~TFR_ProgFerias() override;

    QSpinBox *SpinEdit2;
    QPushButton *BTExecutar, *BTAlterar, *BTSalvar, *BTCancelar, *BTFechar;
    QGroupBox *FilSit, *GBEdicao;
    QButtonGroup *Situacao_BG;  // 0 "Não Gozadas", 1 "Gozadas", 2 "Todas"
    QGroupBox *GBFiltro;
    QComboBox *CBSetor, *CBFuncao;  // item data: the sector's and the job's code
    QDateEdit *DTInicioGozo, *DTFimGozo;
    QPushButton *BTFiltrarSetor, *BTFiltrarFuncao, *BTFiltrarPeriodo, *BTDesativar, *BTDesativar2;
    QButtonGroup *OrdemImp_BG;  // "Ordem Impessão": 0 "Setor", 1 "Mês"
    QPushButton *BTImprimir;
    // "Por Periodo"
    QSpinBox *SEAnoPer;
    QComboBox *CBMes;  // 0 "Todos", 1 .. 12 "Jan" .. "Dez"
    DBGrid *DBGridPer;
    QPushButton *BTImprimirPer;
    ClientDataSet *Recibos_CDS;
    DataSource *Recibos_DS;
    // "Crédito Em Conta": the deposit list of the month's vacation nets (MATFUN, NOME, CPF,
    // BCOSAL, AGESAL, DVAGESAL, TIPOCTADEP, CTASAL, DIGCTA, LIQUIDO, IMPRIM "S"/"N"), with
    // each receipt's INIG01, INIAQU, FIMAQU and RETORNO (the day back at work)
    QComboBox *CBBanco;  // "" every bank
    QDateEdit *DTCredito;
    QButtonGroup *Ordem_BG;  // 0 "Alfabetica" (bank and name), 1 "Data Inicio"
    QLineEdit *EdPasta;  // "Gravar Na Pasta"
    QLineEdit *EdLote;   // "Lote": the batch number of the file's records
    QPushButton *BTGerarArq, *BTBanco, *BTRelatorio;
    DBGrid *DBGridBco;
    ClientDataSet *CDS_ArqBco;
    DataSource *DS_ArqBco;
    DBGrid *DBGridProg;
    DBDateEdit *DBINICIO, *DBFINAL, *DBLIMITE;
    DBEdit *DBOBSERV;
    ClientDataSet *ProgFerias_CDS;
    DataSource *ProgFerias_DS;

    void BTExecutarClick();
    void BTAlterarClick();
    void BTSalvarClick();
    void BTCancelarClick();
    void aplicaSituacao();
    void filtra(FiltroProgramacao::Por por);
    void desativaFiltro();
    void listaRecibos();
    // The month of the credit: the month chosen on "Por Periodo", or the processing month.
    QString mesCredito() const;
    void preencheCredito();
    void filtraBanco();
    void alternaImprim();
    // Refuses while a receipt of the month is not released; otherwise lists the month's
    // receipts again (the rows marked "N" stay so) and, with a bank chosen, writes its
    // file of the rows marked "S".
    void BTGerarArqClick();
    // "Imprimir" of the schedule, by "Setor" or "Mês" (the rows the filter shows).
    void BTImprimirClick();
    // The print of the "Por Periodo" receipts.
    void BTImprimirPerClick();
    // "Banco": the rows marked "S" of the list as shown, by bank.
    void BTBancoClick();
    // "Relatório": the list of employees on vacation, as the list is shown.
    void BTRelatorioClick();
    // The pages of the last print and what the last "Banco" printed (for a look without the
    // preview).
    const report::PreparedReport *ultimaImpressao() const { return m_ultimaImpressao.get(); }
    QStringList ultimaRelacaoBanco() const { return m_ultimaRelacaoBanco; }
    // The clock written into the credit file's header (tests fix it).
    std::function<QDateTime()> relogio;

private:
    void mostraEdicao();
    void carregaListas();
    void periodoDoAno();
    void aplicaFiltro();
    db::Connection &m_c;
    FiltroProgramacao m_filtro;
    std::unique_ptr<report::PreparedReport> m_ultimaImpressao;
    QStringList m_ultimaRelacaoBanco;
};

} // namespace zuzaz
