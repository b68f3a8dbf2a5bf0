#pragma once

#include "statutory/TabelaSEFIP.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class AbaComparacaoSEFIP;
class AbaConferenciaSEFIP;
class AbaGuiasSEFIP;
class ClientDataSet;
class DataSource;
class GrupoGuiaRecolhimentoSEFIP;
class DBEdit;
class DBGrid;
class MaintenanceBar;

// The SEFIP screen (caption "Davrin - SEFIP") of the current company: the competence
// and the file's indicators, the build of the competence's rows ("Executar"), the
// rows of the user's sectors with their collection marks, the file ("Gerar") and its
// saving ("Salvar Arq"), and the registers the file draws on: the responsible party
// and the establishments. The rules are in TabelaSEFIP.h and ArquivoSEFIP.h.
class TFR_Sefip : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Sefip(db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFR_Sefip() override;

    QComboBox *CBMes;        // January to December and "Décimo Parcela II"
    QSpinBox *SpinEdit1;     // the year
    QComboBox *CBIndFgts;    // FGTS collection indicator
    QComboBox *CBModalidade; // file modality
    QComboBox *CBIndPrev;    // social-security indicator
    QGroupBox *RGAtualizar;  // "Atualizar"
    QRadioButton *RBAtualizarSim;
    QRadioButton *RBAtualizarNao;
    QGroupBox *RGZerar;      // "Zerar"
    QRadioButton *RBZerarSim;
    QRadioButton *RBZerarNao;
    QLineEdit *EdPasta;
    QDateEdit *DTInicio;     // the competence's period: first day
    QDateEdit *DTFim;        // last day
    QPushButton *BitBtn1;   // "Executar"
    QPushButton *BitBtn3;   // "Gerar"
    QPushButton *BitBtn5;   // "Imprimir": the conference by unit (shown after a build)
    QPushButton *BitBtn11;  // "Salvar Arq"
    QPushButton *BitBtn12;  // the SEFIP manual
    QPushButton *BitBtn2;   // "&Fechar"
    QLabel *LbTotal;        // "nnn Funcionários"

    QTabWidget *PageControl1;
    QWidget *TabFuncionarios;
    QWidget *TabTerceiros;
    QWidget *TabRescisoes;
    QWidget *TabResp;
    QWidget *TabCEI;
    QWidget *TabNaoRecolher;
    QWidget *TabPrestadores;
    QWidget *TabFaltaDoc;
    QWidget *TabFiltro;

    // "Funcionários"
    ClientDataSet *Sefip_CDS;
    DataSource *DS_Sefip;
    DBGrid *DBGrid1;
    QLabel *Resumo;
    QGroupBox *RadioGroup4;  // "Recolher"
    QPushButton *BTMarcarTodos;
    QPushButton *BTDesmarcarTodos;
    QGroupBox *GBBasePrev;   // "Base Prev. Social" (13th salary only)
    DBEdit *EdBasePrev;
    QPushButton *AltINSS;
    QPushButton *SalINSS;
    // "Informações Cadastrais": the registry row of the current worker
    QGroupBox *GBCadastro;
    ClientDataSet *Func_CDS;
    DataSource *DS_Func;
    QPushButton *BTAltCad;
    QPushButton *BTSalCad;
    QPushButton *BTCanCad;
    QPushButton *BitBtn8;    // "Localizar": the CBO of the worker's job

    // "Terceiros": the payroll of a second database
    QLineEdit *EdBancoTerc;  // that database (path or host:path)
    QPushButton *BitBtn9;    // "Executar"
    ClientDataSet *SegFolha_CDS;
    DBGrid *DBGridTerceiros;

    // "Rescisões", "Não Recolher", "Prestadores", "Falta Doc"
    ClientDataSet *Rescisoes_CDS;
    DBGrid *DBGridRescisoes;
    ClientDataSet *NaoRec_CDS;
    DBGrid *DBGridNaoRec;
    QPushButton *BitBtn16;  // "Executar" of "Não Recolher"
    QPushButton *BitBtn17;  // "Imprimir" of "Não Recolher" (shown when the list has rows)
    ClientDataSet *Prestadores_CDS;
    DBGrid *DBGridPrestadores;
    ClientDataSet *FaltaDoc_CDS;
    DBGrid *DBGridFaltaDoc;
    QPushButton *BitBtn6;   // "Imprimir" of "Falta Doc"

    // "Resp Inf."
    ClientDataSet *Respon_CDS;
    DataSource *DS_Respon;
    DBGrid *DBGridResp;
    MaintenanceBar *BarraResp;

    // "CEI_Tomador"
    ClientDataSet *CEI_CDS;
    DataSource *DS_CEI;
    DBGrid *DBGrid6;
    MaintenanceBar *BarraCEI;
    QPushButton *BitBtn4;  // establishments by sector
    QPushButton *BTSet;    // the establishment's sector (while editing)
    ClientDataSet *FuncCEI_CDS;
    DBGrid *DBGrid7;

    // "Confrência SEFIP", "Comp com SEFIP", "Guias" and the guide payment of
    // "Funcionários" (SefipConferencia.h)
    AbaConferenciaSEFIP *TabConferencia;
    AbaComparacaoSEFIP *TabComparacao;
    AbaGuiasSEFIP *TabGuias;
    GrupoGuiaRecolhimentoSEFIP *GBGuia;

    // "Filtro"
    ClientDataSet *SetUsu_CDS;
    DBGrid *DBGridSetores;
    QComboBox *RadioGroup6;  // "Marcar Desmarcar Setores"

    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn11Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void MarcaTodos(bool marcar);
    void AltINSSClick();
    void SalINSSClick();
    void BitBtn16Click();
    void DBGrid6DblClick();
    void BitBtn4Click();
    void RadioGroup6Click(int escolha);
    void BitBtn5Click();    // prints the conference by unit
    void BitBtn17Click();   // prints the workers left out
    void BitBtn6Click();    // prints the workers with missing documents
    void BitBtn12Click();   // the SEFIP manual
    void BitBtn8Click();    // CBO of the current worker's job
    void BTSetClick();      // sector of the establishment being edited
    void BitBtn9Click();    // imports the second database's payroll
    void DS_SefipDataChange();  // loads the current worker's registry row
    void BTAltCadClick();
    void BTSalCadClick();
    void BTCanCadClick();
    void atualizaPeriodo(); // the period pickers follow the competence

    int mes() const;  // 1 to 13
    int ano() const;
    // The file's inputs: the competence's rows of the user's sectors and the screen's
    // indicators (empty when none is chosen).
    DadosSEFIP dadosArquivo() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abreLinhas();
    void atualizaResumo();
    void mostraPrestadores();
    void mostraFaltaDocumentos(const std::vector<DocumentoFaltandoSEFIP> &lista);
    ClientDataSet *empresaAtual() const;
    db::Connection *m_conexao;
    int m_folhas = 0;
    bool m_shown = false;
};

} // namespace zuzaz
