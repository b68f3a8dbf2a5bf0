#pragma once

#include "statutory/LancamentosSIOPE.h"

#include <QDialog>
#include <functional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBGrid;
class MaintenanceBar;

// "TOLV-Informações Educação SIOPE": the payment-order covers of the month to send, the
// professionals added under them from the released payroll of a processing month, their
// check and release, the prints and the remuneration file. The rules are in
// statutory/LancamentosSIOPE.h and statutory/ArquivoSIOPE.h; the handlers only gather
// the choices and show the lists.
class TFR_SIOPE : public QDialog {
    Q_OBJECT

public:
    explicit TFR_SIOPE(db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFR_SIOPE() override;

    QComboBox *CBMesEnv;   // "Mês a Enviar": Jan .. Dez, "13º I", "13º II"
    QSpinBox *SEAnoEnv;    // "Ano Enviar"
    QComboBox *CBMesPro;   // "Mês Proc": Jan .. Dez, "13º II", "13º I"
    QSpinBox *SEAnoPro;    // "Ano"
    QPushButton *BTExecutar, *BTGerar, *BTDesmarcar, *BTFechar;
    QTabWidget *PageControl1, *PageControl2, *PageControl3;

    // "Bases": the covers.
    ClientDataSet *Capa_CDS;
    DataSource *DS_Capa;
    DBGrid *DBGridCapa;
    MaintenanceBar *BarraCapa;
    QComboBox *CBRecurso;  // "Resurso"
    QButtonGroup *RGFiltroServ;  // "Todos", "Ordem "
    QButtonGroup *RGFiltroBases;  // "Todos", "FUNDEB 40% ", "FUNDEB 60%", "A Liberar"
    QLabel *LBSelecionado;

    // The rows of the month to send.
    ClientDataSet *Siope_CDS;
    DataSource *DS_Siope;
    DBGrid *DBGridSiope;
    QLabel *LBQtd;
    QButtonGroup *RGMarcar;  // "Pendência", "Liberado", "Enviado", "Aceito"
    QButtonGroup *RGFiltro;  // the same, and "Todos"
    QPushButton *BTExcluir, *BTMarcar, *BTChecar, *BTImprimir;
    ClientDataSet *Itens_CDS;  // "Detalhado"
    DataSource *DS_Itens;

    // "Zuzaz / Remesas": the payroll rows of the processing month.
    ClientDataSet *Fonte_CDS;
    DataSource *DS_Fonte;
    DBGrid *DBGridFonte;
    QButtonGroup *RGSomar;  // "Normal", "Complementar"
    QLabel *LBSiope;        // the current row's SIOPE gross, deductions and net
    QPushButton *BTSomar, *BTLancar, *BTDesativa;
    ClientDataSet *Resumo_CDS;  // WQTD, LOTE, REMERSSA, WBRUTO, WDESC, WLIQ
    DataSource *DS_Resumo;
    DBGrid *DBGridResumo;

    // "Cadastro": the employee's SIOPE classification.
    QButtonGroup *RGTipo;
    QComboBox *CBCategoria, *CBLocal;
    QLabel *LBServidor;
    QPushButton *BTAltCad, *BTSalvaCad, *BTCanCad;

    // "Locais" and "Funções".
    ClientDataSet *Setores_CDS, *Locais_CDS, *Cargos_CDS, *Cat_CDS;
    QLineEdit *EdPesquisaLocal;

    QString mesEnv() const;  // "MMYYYY"; empty before a "Mês a Enviar" choice
    QString mesPro() const;  // "MMYYYY"; empty before a "Mês Proc" choice

    void BTExecutarClick();
    void capaSalvar();  // "Salvar" of the covers
    void capaExcluir();
    void DBGridFonteDblClick();
    void BTSomarClick();
    void BTLancarClick();
    void BTMarcarClick();
    void BTChecarClick();
    void BTExcluirClick();
    void BTDesmarcarClick();
    void BTGerarClick();
    void DBGridSiopeDblClick();
    void BTSalvaCadClick();
    void imprime(int qual);  // 1 "01 - Por Ordem", 2 "02 - Por Recurso"

    // The file's folder and name are asked for here; a test replaces it.
    std::function<QString(const QString &proposto)> escolheArquivo;

private:
    void abreLinhas();
    void abreFontes();
    void aplicaFiltroLinhas();
    void aplicaFiltroBases();
    void mostraCapa();
    void mostraFonte();
    void mostraDetalhado();
    void mostraCadastro();
    CapaSIOPE capaAtual() const;
    int codigoLinhaAtual() const;

    db::Connection *m_conexao;
    QString m_mesEnv, m_mesPro;
    std::vector<FonteSIOPE> m_fontes;
    QString m_fontesDoMes;  // the processing month of the payroll rows listed
};

} // namespace zuzaz
