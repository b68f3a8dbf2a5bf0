#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QAction;
class QPushButton;
class QWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class MaintenanceBar;

// --- codes of the organisation -------------------------------------------------------
// A secretariat has three digits, a department its secretariat's code + three digits,
// a sector its department's code + three digits.

// The code that follows the last one of a level under its parent: the parent followed by
// the last code's own three digits plus one ("001" when the level is still empty). Empty
// when the level already holds 999 codes under that parent.
QString ProximoCodigoNivel(const QString &pai, const QString &ultimo);

// Text shown when a level has no free code left.
inline const QString TextoSemCodigoLivre =
    QStringLiteral("Não há mais códigos livres neste nível (limite 999)");
inline const QString TextoNaoExcluiSetor = QStringLiteral("Não E permitido excluir um setor coloque como inativo");

// Gives every user of the list who has no SETUSU row for the sector such a row (EMPRESA
// 1, CODDEP the sector's first six characters, name, debit account and lot of the
// sector), applied at once. Answers how many rows it wrote.
int CriaSetUsu(db::Connection &con, ClientDataSet &usuarios, const QString &codigo, const QString &nomeSetor,
               const QVariant &contaDeb, const QVariant &lote);

// --- the screen ------------------------------------------------------------------------
// The organisation units of the company (caption "TOLV - Tabela de Setores"): the
// secretariats, the departments of the current secretariat, the sectors of the current
// department and the active employees of the current sector. Also the sector picker of
// the employee screen (the current CDS_Setores row, unless closed with "&Fechar").
class TFR_Setores : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Setores(QWidget *parent = nullptr);
    ~TFR_Setores() override;

    // The active employees of the current sector, and the print list of active sectors.
    ClientDataSet *FuncSet_CDS;
    DataSource *DS_FuncSet;
    ClientDataSet *ImpSet_CDS;
    DataSource *DS_ImpSet;
    // The lists the sector's payment batch and debit account are chosen from.
    ClientDataSet *Lotes_CDS;
    DataSource *DS_Lotes;
    ClientDataSet *CtaDeb_CDS;
    DataSource *DS_CtaDeb;

    DBGrid *GridSec;
    DBGrid *GridDep;
    DBGrid *GridSet;
    DBGrid *GridFunc;
    DBEdit *EdNomeSec;
    DBEdit *EdNomeDep;
    DBEdit *EdNomeSet;
    DBLookupComboBox *CBLote;      // "Lote Pagamento", by DESCRICAO
    DBEdit *EdOrgaoSiga;
    QLabel *LbOrgaoSiga;
    DBLookupComboBox *CBContaDeb;  // "Pagar Com Recurso", by TITULAR
    DBRadioGroup *RGStatus;   // "Ativo"
    DBRadioGroup *RGClasse;   // "Recurso SIOPE"
    QLabel *LbTotal;          // "00003 Funcionários ativos neste Setor"
    QWidget *GrupoSec;
    QWidget *GrupoDep;
    QWidget *GrupoSet;
    MaintenanceBar *BarraSec;
    MaintenanceBar *BarraDep;
    MaintenanceBar *BarraSet;
    // "Imprimir": a menu of "Tabela de Setores" (the sector table) and "Funcionários do
    // Setor" (the company's employees grouped by sector).
    QPushButton *BTImprimir;
    QAction *TabelaSetores, *FuncionariosSetor;
    QPushButton *BTSelecionar;
    QPushButton *BTFechar;

    // Reloads the departments of the current secretariat (0) or the sectors of the
    // current department (1), and then the employees of the current sector.
    void AtzDepSet(int tipo);

    void FormShow();
    void NovaSecretaria();
    void NovoDepartamento();
    void NovoSetor();
    void BTImprimirClick();
    void FuncionariosSetorClick();
    void BTFecharClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carregaSecretarias();
    void carregaEmpregados();
    void salvaSecretaria();
    void salvaDepartamento();
    void salvaSetor();
    void mostraGrupos();
    bool m_shown = false;
    bool m_carregando = false;
};

} // namespace zuzaz
