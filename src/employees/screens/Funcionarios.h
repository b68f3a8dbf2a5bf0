#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class MaintenanceBar;
class ListasRegistro;
class PaginaDependentes;
class PaginaEmprestimos;
class PaginaFixos;
class PaginaFerias;
class PaginaFinanceira;
class FiltrosLista;
class MenusImpressao;
class PaginaHistSalario;
class PaginaOcorrencias;
class PaginaSetorMov;
class PainelContratos;
class PainelDocumentos;
class PainelNomeacoes;

// The employee record (caption "Cadastro de Funcionários - " + name): identification,
// employment data, documents and the public-body data of the current row of the shared
// TDMDados.CDS_Funcionarios, with the employee list and its search on the first tab.
// The tabs re-query the employee's satellite tables whenever the user changes tab.
// Data-aware controls carry the column they show in their object name ("DB" + column for
// edits and dates, "LC" + column for look-up combos, "RG"/"CK" for radio groups and
// check boxes; a column shown twice adds a digit).
//
// It lives with the shell's screens because it reaches the data modules of the
// calculation, statutory and eSocial subsystems; its rules are in
// employees/RegrasFuncionarios.h.
class TFR_Funcionarios : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Funcionarios(QWidget *parent = nullptr);
    ~TFR_Funcionarios() override;

    // The screen's own lists: the company's active sectors (parameter WEMP) and the jobs
    // of the salary table (WTAB, WEMP).
    ClientDataSet *CDS_Setor, *CDS_FunPesq;
    DataSource *DS_Setor, *DS_FunPesq;

    QTabWidget *PageControl1;
    QWidget *IDENT, *DADOS, *FIXOS, *DOCTO, *OCORE, *FERIAS, *ANUAL, *FORMULARIO, *TCM, *DOCPDF, *CONTR;
    // Sub-tabs: fixed items and loans, occurrences, vacations, financial sheet.
    QTabWidget *PageControl2, *PageControl4, *PageControl3, *PageControl5;
    QWidget *TabRemDescRecibo;

    // "Identificação"
    DBGrid *DBGrid1, *DBGrid12;  // the employee list of "Identificação" and of "Contratos"
    PainelNomeacoes *Nomeacoes;  // the nominations of "Orgão Público"
    PainelDocumentos *Documentos;  // the attached files and the document types of "Documento_PDF"
    PainelContratos *Contratos;  // the contract texts, the marks and the run of "Contratos"
    QLabel *LBContagem;
    QLabel *LBSituacao;
    QProgressBar *ProgressBar1;  // the copy of the salary accounts ("CTASAL.TXT")
    DBEdit *DBNOME, *DBENDERECO, *DBNUMERO, *DBBAIRRO, *DBNUMCEP, *DBNOMCID, *DBEMAIL, *DBFONE, *DBCELULAR,
        *DBES2200_62, *DBES2200_27, *DBES2200_25;
    DBEdit *EdCPFNovo;  // "Informe CPF": only while a new employee is inserted
    QLabel *LBInformeCPF, *LBTipoLog;
    DBDateEdit *DBDNASCTO;
    QComboBox *CBUF;
    DBLookupComboBox *LCES2200_25;
    QLabel *Foto;

    // "Dados Funcionais"
    DBDateEdit *DBADMISSAO, *DBDESLIG;
    DBLookupComboBox *LCCODAFT, *LCSETOR, *LCFUNCAO, *LCHORARIO, *LCBCOSAL, *LCLOTE_PAGTO;
    DBEdit *DBFUNCAO, *DBSETOR, *DBTEMPOSER, *DBCTASAL, *DBDIGCTA, *DBAGESAL, *DBTIPOCTADEP, *DBCNPJSIND;
    DBRadioGroup *RGNIVSAL;
    DBLookupComboBox *LCTIPO_SALARIO;  // "Tipo Salário", over the list TIPO_SALARIO
    // "De", "Até" and "Salário" of the variable salary's period valid in the processing month.
    DBEdit *DBSalVarDe, *DBSalVarAte, *DBSalVarValor;
    QLabel *LBSecretaria;
    QGroupBox *GBNivel, *GBSalarioVariavel;

    // "Doc e Dependentes"
    DBEdit *DBCPF, *DBPIS, *DBRG, *DBCTPS, *DBSERIE, *DBUFCTPS, *DBTITTULO;
    DBDateEdit *DBDATAFGTS;
    QGroupBox *GBInssDescontado;

    // "Orgão Público"
    QGroupBox *GBSigaSiope;
    DBLookupComboBox *LCTIPO_CARGO, *LCTIPO_SIGA, *LCSIGA_CLASSE;

    // "Ocorrências"
    QLabel *LBCargoAtual;
    QGroupBox *GBInfMes;

    // Maintenance groups of the sub-tabs (their buttons belong to those tabs' own work).
    QGroupBox *GBManutFixos, *GBManutDepend, *GBManutFerias, *GBManutAtestados, *RGGestante, *GBDependentes,
        *GBPlanoSaude, *GBSalFamiliaIR, *GBAtoSiga;

    // The maintenance bar "Manutenção Cadastro Funcoionário".
    QGroupBox *GroupBox16;
    MaintenanceBar *Barra;
    QPushButton *BTNovo, *BTAlterar, *BTExcluir, *BTSalvar, *BTCancelar, *BTRelatorios, *BTFechar, *BtSimp,
        *BTVale, *BTEs, *BitBtn33;
    // Buttons of the tabs.
    QPushButton *BTCar, *BTTalSal, *BTCta1, *BTCep, *PesqCidade, *PesqIBGE, *BTLog, *Pesq27, *Pesq152, *LocFun,
        *LocSet, *LocLote, *BitBtn30, *BtFoto, *LimpFoto, *BitBtn28, *BTCancFiliacao, *BTTransferir;

    // The dependants of "Doc e Dependentes" (FuncDependentes.h).
    PaginaDependentes *Dependentes = nullptr;
    // The fixed pay items of "Rem_Desc Fixos " (FuncFixos.h).
    PaginaFixos *Fixos = nullptr;
    // The loans of "Rem_Desc Fixos " (FuncEmprestimos.h).
    PaginaEmprestimos *Emprestimos = nullptr;
    // The account types and health plans of "Dados Funcionais" (FuncListas.h).
    ListasRegistro *Listas = nullptr;
    // The occurrences of "Ocorrências" (FuncOcorrencias.h).
    PaginaOcorrencias *Ocorrencias = nullptr;
    // The sector moves of "Historio Funcional" (FuncSetorMov.h).
    PaginaSetorMov *SetorMov = nullptr;
    // The salary history of "Historio Funcional" (FuncHistSalario.h).
    PaginaHistSalario *HistSalario = nullptr;
    // The vacation receipts of "Férias" (FuncFerias.h).
    PaginaFerias *Ferias = nullptr;
    // The payroll history, financial sheet and terminations of "Financeira" (FuncFinanceira.h).
    PaginaFinanceira *Financeira = nullptr;
    // The list's situation and work-unit filters and its search (FuncFiltros.h).
    FiltrosLista *Filtros = nullptr;
    // The "&Relatórios" and the dependants' "Imprimir" menus (FuncRelatorios.h).
    MenusImpressao *Impressao = nullptr;

    CadastroPadrao &cadastro();

    // The first and last day of the processing month ("dd/mm/yyyy"), set on show.
    QString PrimeiroDia, UltimoDia;

    // Handlers.
    void FormActivate();
    void FormShow();
    void DS_FuncionariosDataChange();
    void PageControl1Change();
    void PageControl4Change();
    void BTFecharClick();
    void BTCarClick();
    void BTTalSalClick();
    void BTEsClick();
    void BTCepClick();
    void PesqCidadeClick();
    void PesqIBGEClick();
    void BTLogClick();
    void Pesq27Click();
    void Pesq152Click();
    void LocFunClick();
    void LocSetClick();
    void LocLoteClick();
    void BitBtn30Click();
    void BitBtn33Click();
    void BTValeClick();
    void BtSimpClick();
    void BTCta1Click();
    void BTCancFiliacaoClick();
    // The photo (FuncionariosFoto.cpp): "Anexar Foto" / "Ampliar" and "Limpar".
    void BtFotoClick();
    void LimpFotoClick();
    // "Importar": an employee from another payroll system (FuncionariosImportacao.cpp).
    void BitBtn28Click();

    // The photo file chosen by the clerk (empty when cancelled); tests replace it.
    std::function<QString()> escolheFoto;
    // The folder where "CTASAL.TXT" is looked for (the current folder by default).
    void setPastaTrabalho(const QString &pasta) { m_pastaTrabalho = pasta; }

    // Leaving fields.
    void CampoObrigatorioExit(QWidget *controle, const QString &campo, const QString &tipo, const QString &valor);
    void DBCPFExit();
    void DBPISExit();
    void LCFUNCAOExit();
    void LCBCOSALExit();
    void DBADMISSAOExit();
    void DBTEMPOSERExit();
    void LCTIPO_SALARIOExit();
    void LCTIPO_CARGOExit();
    void LCTIPO_SIGAExit();
    void LCSIGA_CLASSEExit();
    void LCES2200_25Exit();
    void CBUFExit();

    // The company of the session is a public body (EMPRESA.ORGAO_PUB 0).
    bool orgaoPublico() const;

    // The maintenance bar's own steps (FuncionariosManutencao.cpp; rules in
    // employees/GravaFuncionario.h). "Limpar" beside the admission only shows that a user
    // below level 2 cannot change it.
    QPushButton *BTLimpAdmissao = nullptr;
    void BTNovoClick();
    void EdCPFNovoExit();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void montaIdentificacao();
    void montaDadosFuncionais();
    void montaFixos();
    void montaDocumentos();
    void montaOcorrencias();
    void montaFerias();
    void montaFinanceira();
    void montaOrgaoPublico();
    void montaPaginasVazias();
    void montaBarra();
    void ligaSaidas();
    void ligaManutencao();
    void mostraRecusa(const QString &aba, const QString &campo);

    void voltaIdentificacao();
    void mostraNiveis();
    void mostraFoto();
    void mostraSecretaria();
    void mostraSituacao();
    void mostraSalarioVariavel(bool variavel);
    void reabreListasSiga();
    void reabreSatelites();
    void refoca(QWidget *controle);
    bool editando() const;
    bool inserindo() const;

    CadastroPadrao *m_cadastro = nullptr;
    bool m_shown = false;
    bool m_mudandoAba = false;
    bool m_gradeTravada = false;
    QString m_fotoMostrada;  // employee and file of the picture shown
    QString m_pastaTrabalho;
};

} // namespace zuzaz
