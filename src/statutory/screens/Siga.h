#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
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

// "ZUZAZ - Arquivos para Importação SIGA": everything the audit court's personnel system
// needs of a public body. "Zuzaz do Mês" writes the four files of the monthly sheet;
// "Atos" keeps the month's personnel acts; "Cargos_Sistema" and "Setores" map the jobs
// and sectors to the court's codes; "Atos de Pessoal" keeps an employee's act movements
// and writes the acts marker; "Versão 2017" builds the month's SIGA salary table, writes
// its file and follows each row through "A Enviar", "Enviado" and "Aceito". The rules
// are in the engine (TabelaSIGA.h, FolhaMesSIGA.h, CodigosSIGA.h, ArquivoSIGA.h); this
// screen gathers the choices and shows the lists.
class TFR_Siga : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Siga(db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFR_Siga() override;

    QTabWidget *PageControl1;
    QWidget *TabMes, *TabAtos, *TabCargos, *TabSetores, *TabAtoPessoal, *Tab2017, *TabPendencias;
    QPushButton *BTFechar;

    // "Zuzaz do Mês"
    QComboBox *CBMes;
    QSpinBox *EdAno;
    QButtonGroup *RGVersao;  // 0 "Salário", 1 "Salário 2"
    QButtonGroup *RGDecimo;  // 0 "Sim", 1 "Não"
    ClientDataSet *CDS_Pessoal;
    DataSource *DS_Pessoal;
    DBGrid *DBGridPessoal;
    QPushButton *BTMarcarTodos, *BTDesmarcarTodos, *BTMarcar1, *BTDesmarcar1;
    QComboBox *CBTipoCargo, *CBFuncao, *CBClasse;
    QPushButton *BTAlterarFunc, *BTSalvarFunc, *BTCancelarFunc;
    QPushButton *BTExecutarMes, *BTGerarMes;
    QLabel *LBSetor;

    // "Atos", "Cargos_Sistema", "Setores", "Atos de Pessoal"
    ClientDataSet *CDS_CompSiga, *CDS_Cargos, *CDS_CargosSIGA, *CDS_Setores, *CDS_Orgao, *CDS_MovSIGA;
    DataSource *DS_CompSiga, *DS_Cargos, *DS_CargosSIGA, *DS_Setores, *DS_Orgao, *DS_MovSIGA;
    DBGrid *DBGridAtos, *DBGridCargos, *DBGridCargosSIGA, *DBGridSetores, *DBGridOrgao, *DBGridMovAtos;
    MaintenanceBar *BarraAtos, *BarraCargos, *BarraSetores, *BarraMovAtos;
    QPushButton *BTAtzCodSiga, *BTGerarAtos;

    // "Versão 2017"
    QComboBox *CBMes2017;
    QSpinBox *EdAno2017;
    QPushButton *BTExecutar;
    ClientDataSet *SIGA_CDS, *Setores_CDS, *RdeGeral_CDS, *ResSIGA_CDS;
    DataSource *SIGA_DS, *Setores_DS, *RdeGeral_DS, *ResSIGA_DS;
    DBGrid *DBGridSiga, *DBGridSetores2017, *DBGridRde, *DBGridResSiga;
    // "Inf SIGA": the amounts the SIGA file sends for the current row (type, description, value).
    ClientDataSet *InfSiga_CDS;
    DataSource *InfSiga_DS;
    DBGrid *DBGridInfSiga;
    QButtonGroup *RGClique;  // "A Enviar", "Aceito", "Enviado"
    QButtonGroup *RGFiltro;  // "Todos", "Enviados", "Aceitos", "A Enviar", "Protocolo"
    QLabel *LBInfSiga, *LBQtd;
    QGroupBox *GBRegistos;
    QComboBox *CBLinTipoCargo, *CBLinFuncao, *CBLinClasse, *CBLinFuncaoTmp;
    QLineEdit *EdCargoSiga;
    QPushButton *BTPesqCargo, *BTAlterar, *BTSalvar, *BTCancelar;
    QPushButton *BTGerar, *BTAceitos, *BTReenviar, *BTComparar;
    QLineEdit *EdPasta, *EdArquivo, *EdProtocolo;
    // The pay prints of the listed rows: never shown on the tab; reached by name
    // ("TFR_PrintSigaPadrao", "TFR_PrintSigaNossoPadrao") or by these handlers.
    QPushButton *BTPadraoSiga, *BTNossoPadrao;
    QMenu *MenuPadraoSiga;  // "Zuzaz Padrão SIGA", "Zuzaz Nosso Padrão" (no action)

    // The folder of the monthly sheet ("C:\VELMO\SIGA" on the workstation's mapping).
    static QString pastaMes();
    // The file "Comparar" reads; replaceable for tests (empty: cancelled).
    std::function<QString()> escolheArquivo;

    // "Zuzaz do Mês"
    void BTExecutarMesClick();
    void BTGerarMesClick();
    void marcaFuncionarios(bool marca, bool todos);
    void BTAlterarFuncClick();
    void BTSalvarFuncClick();

    // "Versão 2017"
    void BTExecutarClick();
    void acaoSetor(int acao);  // AcaoSetorSIGA
    void acaoRegistos(bool marca, bool todos);
    void RGFiltroClick(int indice);
    void BTGerarClick();
    void BTAceitosClick();
    void BTReenviarClick();
    void DBGridSigaDblClick();
    void BTCompararClick();
    void BTAlterarClick();
    void BTSalvarClick();
    void BTCancelarClick();
    // "Zuzaz Padrão SIGA" and "Nosso Padrão" over the listed rows, in their view and order;
    // previewed, or written to the PDF `arquivo` when given. How many employees printed.
    int imprimePadraoSiga(const QString &arquivo = QString());
    int imprimeNossoPadrao(const QString &arquivo = QString());

    // "Cargos_Sistema" and "Atos de Pessoal"
    void BTAtzCodSigaClick();
    void DBGridCargosSIGADblClick();
    void BTGerarAtosClick();

    QString mesAno2017() const;
    QString mesAnoMes() const;

private:
    void montaMes();
    void montaCadastros();
    void monta2017();
    void carregaPessoal();
    void carregaLinhas(int manterCodigo = 0);
    void carregaSetores2017();
    void linhaMudou();
    void mostraDetalheSiga(int codigo);
    void editaLinha(bool editando);
    void abreCadastros();
    // The file of the folder and name fields, the folder created when missing; empty
    // (the clerk told why) when the name is missing or the folder cannot be made.
    QString caminho2017() const;
    int imprime(bool padrao, const QString &arquivo);

    db::Connection *m_conexao;
    QString m_mes2017;  // the month listed on "Versão 2017"
    bool m_editandoLinha = false;
};

} // namespace zuzaz
