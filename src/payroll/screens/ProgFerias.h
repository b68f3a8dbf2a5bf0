#pragma once

#include "payroll/ProgramacaoFerias.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
namespace db { class Connection; }

// The vacation planning (caption "TOLV - Programação de Fériasa"), tab "Escala de Férias":
// the year's planning rows of the session's company ("Executar" builds and refreshes them,
// payroll/ProgramacaoFerias.h), coloured by their limit, filtered by "Situação", and the
// planned dates and observation of a row not yet taken edited by hand; the rows filtered by
// sector, job or enjoyment period (PassaFiltroProgramacao). Tab "Por Periodo": the company's
// vacation receipts of a month of the year, or of the whole year.
class TFR_ProgFerias : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ProgFerias(db::Connection &conexao, QWidget *parent = nullptr);

    QSpinBox *SpinEdit2;
    QPushButton *BTExecutar, *BTAlterar, *BTSalvar, *BTCancelar, *BTFechar;
    QGroupBox *FilSit, *GBEdicao;
    QButtonGroup *Situacao_BG;  // 0 "Não Gozadas", 1 "Gozadas", 2 "Todas"
    QGroupBox *GBFiltro;
    QComboBox *CBSetor, *CBFuncao;  // item data: the sector's and the job's code
    QDateEdit *DTInicioGozo, *DTFimGozo;
    QPushButton *BTFiltrarSetor, *BTFiltrarFuncao, *BTFiltrarPeriodo, *BTDesativar, *BTDesativar2;
    // "Por Periodo"
    QSpinBox *SEAnoPer;
    QComboBox *CBMes;  // 0 "Todos", 1 .. 12 "Jan" .. "Dez"
    DBGrid *DBGridPer;
    ClientDataSet *Recibos_CDS;
    DataSource *Recibos_DS;
    // "Crédito Em Conta": the deposit list of the month's vacation nets (MATFUN, NOME, CPF,
    // BCOSAL, AGESAL, DVAGESAL, TIPOCTADEP, CTASAL, DIGCTA, LIQUIDO, IMPRIM "S"/"N")
    QComboBox *CBBanco;  // "" every bank
    QDateEdit *DTCredito;
    QButtonGroup *Ordem_BG;  // 0 "Alfabetica" (bank and name), 1 "Data Inicio"
    QPushButton *BTGerarArq;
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
    void BTGerarArqClick();

private:
    void mostraEdicao();
    void carregaListas();
    void periodoDoAno();
    void aplicaFiltro();
    db::Connection &m_c;
    FiltroProgramacao m_filtro;
};

} // namespace zuzaz
