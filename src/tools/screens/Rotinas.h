#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include "tools/ImportaPlanilhas.h"
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QVBoxLayout;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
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
class DBRadioGroup;
struct CopiaWeb;
enum class CargaPlanilha;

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
    QScrollArea *RolagemAbas;  // holds PageControl1: scrolls on a screen smaller than the tabs
    QWidget *TabLancar;        // "Lançar"
    QTabWidget *PageControl2;  // the sub-tabs of "Lançar"
    QWidget *TabZuzaz;         // "Zuzaz"
    QWidget *TabFerias;        // "Férias": the other system's vacation receipt
    QWidget *TabAfastamentos;  // "Afastamentos": the employee's leaves
    QWidget *TabRescisao;      // "Rescisão": the other system's termination
    QWidget *TabTabelaRde;     // "Tabela Rde": the other system's code map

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
    QPushButton *BtBasesAtualizar;  // "Bases de Calculos" > "Atualizar": the month's incidence restamped
    QPushButton *BtFechar;   // "&Fechar"

    // "Zuzaz", below the month's items: the selected item changed ("Alterar", with "Somar"
    // adding the value typed to the stored one), deleted ("Excluir") or saved again
    // ("Atualiza"); each is one pass.
    QPushButton *BtItemAlterar = nullptr, *BtItemExcluir = nullptr, *BtItemAtualiza = nullptr;
    QGroupBox *GrupoItem = nullptr;  // the item being altered
    QLineEdit *EdItemQuant = nullptr, *EdItemValor = nullptr;
    DBRadioGroup *RgSomar = nullptr;  // "Somar": "Sim", "Não"
    QPushButton *BtItemSalvar = nullptr, *BtItemCancelar = nullptr;
    // "Informações Cadastrais": the loaded employee, a new one ("Incluir"), his leave and exit
    // ("Alterar"), the month's header deleted ("Excluir").
    QGroupBox *GrupoCadastro = nullptr;
    QLineEdit *EdCadCodigo = nullptr, *EdCadNome = nullptr, *EdCadCPF = nullptr, *EdCadCTPS = nullptr, *EdCadSerie = nullptr,
              *EdCadPIS = nullptr;
    QDateEdit *DtCadNasc = nullptr, *DtCadAdmissao = nullptr, *DtCadDeslig = nullptr;
    QCheckBox *CkCadSemDeslig = nullptr;
    QComboBox *CBCadSetor = nullptr, *CBCadFuncao = nullptr, *CBCadAft = nullptr;
    QLabel *LbCadTotais = nullptr;  // the header's gross, deductions, net and status
    QPushButton *BtCadIncluir = nullptr, *BtCadAlterar = nullptr, *BtCadSalvar = nullptr, *BtCadCancelar = nullptr,
                *BtCadExcluir = nullptr;
    void BtItemAlterarClick();
    void BtItemSalvarClick();
    void BtItemCancelarClick();
    void BtItemExcluirClick();
    void BtItemAtualizaClick();
    void EdCadCodigoExit();
    void BtCadIncluirClick();
    void BtCadAlterarClick();
    void BtCadSalvarClick();
    void BtCadCancelarClick();
    void BtCadExcluirClick();

    // "Zuzaz WEB": copies into the web pay-slip mirror
    QWidget *TabWeb = nullptr;
    QLineEdit *EdBancoWeb = nullptr;
    QComboBox *CBMesWeb = nullptr;
    QSpinBox *SpinAnoWeb = nullptr;
    QPlainTextEdit *MemoWeb = nullptr;
    QLineEdit *EdMesCorrecao = nullptr;  // "E_Social" > "Correções": MM/AAAA
    std::unique_ptr<db::Connection> m_web;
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

    // "Rescisão"
    QGroupBox *GbResManutencao;  // " Manutenção Rescição ": exit and cause of a new termination
    QDateEdit *DtResSaida;
    QComboBox *CBResMotivo;      // termination reasons (codes below 100)
    QTableWidget *GridRes;       // the other system's codes and values
    QPushButton *BtResIncluir, *BtResExcluirLinha, *BtResLancar;
    ClientDataSet *CDS_RdeRes;   // the termination's items
    DBGrid *DBGridRdeRes;
    QLineEdit *EdResValor;       // the value "Alterar" puts on the current item
    QPushButton *BtResAlterar, *BtResExcluir, *BtResLiberar;
    QLabel *LbResTotais;
    // "Tabela Rde"
    ClientDataSet *CDS_RdeOut;       // RDE_OUTROS of the company and shared
    DBGrid *DBGridRdeOut;
    ClientDataSet *CDS_TabRdeNossa;  // our pay items
    DBGrid *DBGridTabRde;
    QLineEdit *EdOutCodigo, *EdOutDescricao;
    QComboBox *CBOutTipo;
    QPushButton *BtOutIncluir, *BtOutAlterar, *BtOutExcluir, *BtOutSalvar, *BtOutCancelar;

    // "E_Social": a worksheet's rows and the loaders of reference tables
    QWidget *TabESocial;
    QTableWidget *GradeES;  // row 0 the column numbers, then the worksheet's rows
    QPushButton *BtESLocalizar;
    QLabel *LbESLinhas;
    QPushButton *BtRetornoBanco;  // the bank return codes of a FEBRABAN text file
    QPushButton *BtAtzControle;   // "Atz Controle ES"
    // The file a loader reads (a workbook, or a text when planilha is false); empty: given up.
    static std::function<QString(QWidget *parent, bool planilha)> escolheArquivo;

    // "Conferência": the released payroll of a month beside the other system's net pay
    QWidget *TabConferencia;
    QComboBox *CBConfMes;  // "Informe Mês e Ano "
    QSpinBox *SpinConfAno;
    QPushButton *BtConfProcessar, *BtConfImprimir;
    QLabel *LbConfResumo, *LbConfBases;
    ClientDataSet *CDS_Conf;       // the month's overview (the report centre's released payroll)
    DBGrid *DBGridConf;
    ClientDataSet *CDS_ConfItens;  // the current employee's items ("Zuzaz Terceiros")
    DBGrid *DBGridConfItens;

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
    QDateEdit *DtRecIniAqu, *DtRecFimAqu, *DtRecIniG, *DtRecFimG;  // the current receipt, edited
    QSpinBox *SpinRecDias;
    QPushButton *BtRecAlterar, *BtRecSalvar, *BtRecCancelar;

    // "Diversas": other systems' reference lists and the DOS version's yearly tables,
    // read from the folder in EdPasta (names in any case)
    QWidget *TabDiversas;
    QLineEdit *EdPasta;        // the folder of the files
    QPushButton *BitBtn31;     // "Tabela de Cidades IBGE": IBGE.TXT
    QPushButton *BitBtn94;     // "Tabelas Teceiros": OCUPPRINCIPAL.TXT, nothing when missing
    QPushButton *BitBtn128;    // "CEPFAT" (tab "SPDATA"): postal-code ranges from a workbook the clerk picks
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
    QPushButton *BitBtn71;     // "Importar Cadastro Novo": the jobs of FICHA2015.TXT
    void BitBtn71Click();
    QPushButton *BitBtn130;    // "CEP Paciente": the billing database's first patient in the postal-code ranges
    void BitBtn130Click();
    void BtTabRdeOutrosClick();
    void BtContraChequeClick();
    // the same listing read with its quantity column; the register fields of a few codes
    QPushButton *BtFixos;                      // "Fixos "
    QLineEdit *EdFixSindicato, *EdFixCnpjSind; // our union-fee code and the union's CNPJ
    QLineEdit *EdFixPlano;                     // our health-plan code
    QLineEdit *EdFixTempo, *EdFixPerc, *EdFixInterv;  // length of service: code, rate, years
    QDateEdit *DtFixVenc;                      // its next increase
    void BtFixosClick();
    QLineEdit *EdPrefixo;               // "Empresa": the first characters of the imported sector
    QPushButton *BtImportaCadastro;     // "Importa Cadastro" (";"-separated register)
    QPushButton *BtDependentes;         // "Dependentes"
    QLabel *LbQtdFunc;                  // the count after the register import
    QPushButton *BtAtzSalario;          // "Atz Salário": the job groups still to map
    QTableWidget *GridGruposCargo;      // Função, Nome, Salário, Qtd
    QComboBox *CBCargoNovo;             // jobs of groups below "98"
    QComboBox *CBNivelGravar;           // "Nivel a Gravar" 1..12
    QPushButton *BtAtualizarCargo;      // "Atualizar"
    void BtImportaCadastroClick();
    void BtDependentesClick();
    void BtAtzSalarioClick();
    void BtAtualizarCargoClick();
    void BitBtn31Click();
    void BitBtn94Click();
    void BitBtn51Click();
    void BitBtn128Click();

    // "Diversas": rebuilds, purges and comparison sheets of the session company (support
    // level only); each asks before writing and ends with the rows changed
    QPushButton *BitBtn14;   // "Gravar Extra Geral"
    QSpinBox *SpinEdit1;     // the year of "Grava Zuzaz Geral/Zuzaz Mes"
    QPushButton *BitBtn17;   // "Grava Zuzaz Geral/Zuzaz Mes"
    QPushButton *BitBtn32;   // "Criar Formulas"
    QPushButton *BitBtn41;   // "Gerar Tab  Férias"
    QPushButton *BitBtn93;   // "Geral Hist Sal Inicial"
    QPushButton *BitBtn7;    // "Dif Abono"
    QLineEdit *EdAbonoMes;   // its history month, shown mm/aaaa (campoMesAno)
    QLineEdit *EdAbonoSetorDe, *EdAbonoSetorAte;  // its range of sectors
    QLineEdit *EdAbonoCodigo, *EdAbonoDesconto;   // the bonus item and the deduction of a bonus paid over
    QPushButton *BitBtn27;   // "Compara RDEGERAL/FOLGERAL"
    QLineEdit *EdEmpDestino; // "Mudar Empresa": the company the sector goes to
    QComboBox *CBSetorMudar; // the sector moved
    QPushButton *BitBtn49;   // "Mudar Empresa"
    QPushButton *BitBtn104;  // "Compara INSS IR"
    QComboBox *CBColuna;     // JAN, FEV, MAR of COMPARA
    QPushButton *BitBtn29;   // "Compara"
    QPushButton *BitBtn10;   // "Relatório": the overtime summary
    QPushButton *BitBtn144;  // "cc cOMPARA": the comparison slip of the month being calculated
    QSpinBox *SpinEdit144;   // its employee (0: every compared employee)
    QLabel *LbDiversas;      // the result of the last pass
    // "Corrigir colunas": one button per column fix, named and captioned as the fix says
    QList<QPushButton *> BotoesCorrecao;
    QLineEdit *EdCorrFuncionario;  // the employee of the fixes that name one
    QSpinBox *SpinCorrAno;         // the year of the fixes that name one
    QLineEdit *EdCorrMesAno;       // the month (mm/aaaa, campoMesAno) of the fixes that name one
    QLineEdit *EdCorrCodigo;       // the pay item of the union fixes
    QLineEdit *EdCorrCnpj;         // the union's CNPJ of the union fixes

    void BitBtn14Click();
    void BitBtn17Click();
    void BitBtn32Click();
    void BitBtn41Click();
    void BitBtn93Click();
    void BitBtn7Click();
    void BitBtn27Click();
    void BitBtn49Click();
    void BitBtn104Click();
    void BitBtn29Click();
    void BitBtn10Click();
    void BitBtn144Click();
    void CorrigeColunaClick(int indice);  // the fix of the button at that place
    // "Ajustes de clientes": fixes whose values the clerk types (RotinasDiversasCliente.cpp)
    QPushButton *BitBtn82, *BitBtn111, *BitBtn64, *BitBtn103, *BitBtn59, *BitBtn115, *BitBtn66;
    QTableWidget *GradeNiveis;  // "Ajustar Niv": admission year, target year, target before 31 July
    QLineEdit *EdNotItem, *EdNotCnpj1, *EdNotCnpj2, *EdNotCodigo1, *EdNotCnpj3, *EdNotCodigo2;  // "Adc. Not."
    void BitBtn82Click();
    void BitBtn111Click();
    void BitBtn64Click();
    void BitBtn103Click();
    void BitBtn59Click();
    void BitBtn115Click();
    void BitBtn66Click();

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
    void BtResLancarClick();
    void BtResAlterarClick();
    void BtResExcluirClick();
    void BtResLiberarClick();
    void BtOutSalvarClick();
    void BtOutExcluirClick();
    void DBGridRdeOutDblClick();
    void BtBasesAtualizarClick();
    void BtConfProcessarClick();
    void ImprimeLiqFol();  // "Imprimir" > "Relatório Simples"
    void CarregaGradeES(CargaPlanilha qual, bool arquivoProprio);  // a loader; arquivoProprio: asks its own worksheet
    void BtRetornoBancoClick();
    void BtLiberarClick();
    void BtRecAlterarClick();
    void BtRecSalvarClick();

    // "Importar ": the registration-form workbook in three steps (page TabSheet12).
    QWidget *TabImportar;
    QTabWidget *PageControlImportar;
    QWidget *TabSheet12;
    QPushButton *BitBtn124;   // "Fichas de Registro": picks and stages a workbook
    QPushButton *BitBtn125;   // "Importar Cargos"
    QPushButton *BitBtn126;   // "Importar Cad"
    QLineEdit *EdFichaSetor;  // the sector of the employees created
    QLineEdit *EdFichaUF;     // their state
    QTableWidget *DBGrid24;   // the staged forms
    // "Tabelas" (page TabSheet15): a workbook picked once, then its plain tables
    QWidget *TabSheet15;
    QLineEdit *EdPlanilhaTabelas;  // the workbook
    QPushButton *BitBtn133;        // picks it
    QLineEdit *EdDepartamento;     // the client's department code (six characters)
    QLineEdit *EdItemPlano;        // the client's health-plan item
    QPushButton *BitBtn134, *BitBtn137, *BitBtn138, *BitBtn139;  // Setores, IBGE, Insabul, P. Saúde
    QPushButton *BitBtn136, *BitBtn140;  // "Funcionários", "Lab"
    QLineEdit *EdItemCliente;      // the client's own percentage item (column 17 of "Funcionários")
    QLineEdit *EdSetorLab;         // the sector of "Lab"
    QPushButton *BitBtn105;        // "Imp Excel Niv" (tab "Diversas")
    void importaTabela(TabelaPlanilha qual, const QString &planilha);
    void BitBtn105Click();
    void carregaFichas(const QString &planilha);  // step 1 on a workbook
    // A column title of the staged forms: ordered by it, the typed value found.
    void DBGrid24TitleClick(int coluna);
    void BitBtn124Click();
    void BitBtn125Click();
    void BitBtn126Click();

    // "TabSheet10": the employees with a birthplace written but no IBGE code (left) beside
    // the IBGE towns (DBGrid23); a double click on a town gives its code to every employee
    // of the company born in the left row's birthplace. Opened when the tab is shown.
    QWidget *TabSheet10;
    ClientDataSet *Funcion_CDS;
    DBGrid *DBGridFuncion;
    ClientDataSet *CDS_CodIbge;  // the register's town list (TDMdados1), or the console's own
    DBGrid *DBGrid23;
    QLabel *LbNaturalidade;
    void abreTabSheet10();
    void DBGrid23DblClick();
    // "SPDATA": the workbook a pass loads, shown in StringGrid2
    QWidget *TabSPDATA;
    QPushButton *BitBtn116;  // "Abrir Cad Func" (a column fix), then a workbook shown
    QPushButton *BitBtn129;  // "CODIBGE Zuzaz": IBGE towns of a workbook
    QTableWidget *StringGrid2;
    QLabel *LbSPDATA;
    void BitBtn129Click();
    QString carregaStringGrid2();  // the workbook picked, shown; empty when given up

private:
    void montaTabSheet10();
    void montaSPDATA();
    void reabreFuncion();
    DataSource *DS_Funcion;
    DataSource *DS_CodIbge;
    // The town list's order before the console sorted it (restored when the console goes).
    std::shared_ptr<std::optional<QString>> m_ordemCidades = std::make_shared<std::optional<QString>>();
    void montaImportar();
    void mostraFichas();
    QList<FichaRegistro> m_fichas;  // staged while the console is open
    void montaDiversas();
    // The rebuilds, purges and comparison sheets, in the tab's right-hand column.
    void montaDiversasPasses(QVBoxLayout *coluna);
    QGroupBox *montaCorrecoesCliente();
    // Runs a pass of "Diversas": the question through the prompter, the result shown and
    // recorded in the audit log; a refusal shown.
    void executaPasse(const QString &nome, const QString &tabela,
                      const std::function<ResultadoLancamento(const PerguntaPasse &)> &passe);
    void montaDiversos();
    void montaFerias();
    void montaGeral();
    void montaWeb();
    // The web mirror named on the tab, opened when a copy needs it (null after a refusal,
    // which is shown naming the database).
    db::Connection *abreEspelhoWeb();
    void copiaWeb(const QString &oque, const std::function<CopiaWeb(db::Connection &)> &copia);
    void montaAfastamentos();
    void montaRescisao();
    void montaConferencia();
    void ImprimeFolhaAlfabetica();
    void montaESocial();
    QGroupBox *montaCorrecoesES();
    void BtBingoClick();
    bool abrePlanilhaES();
    void mostraBasesConferencia();
    void montaTabelaRde();
    void mostraRescisao();
    void mostraTabelaRde();
    void ajustaBotoesOutro();
    void editaCodigoOutro(bool alterar);
    bool confirmaCodigoCompartilhado(int chave);
    void descreveLinhaOutro(QTableWidget *grade, int linha, int colunaDescricao);
    void mostraFeriasAfastamentos();
    void mostraRecibos();
    void mostraRecibo();
    void ajustaBotoesFerias();
    QString mesAno() const;
    void mostraMes();
    void descreveLinha(int linha);
    QWidget *montaItensMes(QWidget *pai);
    QGroupBox *montaCadastro(QWidget *pai);
    void mostraCadastro();
    enum class EdicaoCadastro { Nenhuma, Incluindo, Alterando };
    void ajustaCadastro(EdicaoCadastro modo);
    EdicaoCadastro m_cadastro = EdicaoCadastro::Nenhuma;
    db::Connection *m_conexao;
    DataSource *DS_Rde;
    DataSource *DS_FunFerias;
    DataSource *DS_RecFer;
    DataSource *DS_Geral;
    DataSource *DS_Ocorrencias;
    DataSource *DS_Ferias;
    DataSource *DS_RdeRes;
    DataSource *DS_Conf;
    DataSource *DS_ConfItens;
    DataSource *DS_RdeOut;
    DataSource *DS_TabRdeNossa;
    int m_chaveOutro = 0;  // the code-map row being altered; 0 a new one
    bool m_editandoOutro = false;
    bool m_editandoRecibo = false;
    QDate m_reciboIniG;  // the receipt being altered (its enjoyment start)
    int m_matFunFerias = 0;  // the employee the proposed periods belong to
    int m_matFun = 0;
};

} // namespace zuzaz
