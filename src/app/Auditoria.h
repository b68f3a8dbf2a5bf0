#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class DBRadioGroup;

// The audit viewer "TOLV - Auditoria Registro": the audit records of a period (one
// calendar year's database) with their snapshots, filtered by employee and table; and,
// for the support level (NivelUsuario 9), the columns the database-side field audit
// follows (LOG_CAMPOS). Works on the data modules DMDados, DMdados1 and DMRelat.
class TFR_Auditoria : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Auditoria(QWidget *parent = nullptr);
    ~TFR_Auditoria() override;

    QTabWidget *PageControl1;
    QWidget *TabConsulta, *TabManutencao;

    // "Consulta"
    QDateEdit *DTInicial, *DTFinal;
    QPushButton *BTExecutar;      // "Executar"
    QLabel *LBFuncionario;        // "TODOS" or "00012 - NAME"
    DBRadioGroup *RGTabela;       // "Tabela": "Todas", "Selecionar"
    DBGrid *GridTabelas;          // TAB_SISTEMA names
    QPushButton *BTFuncionario;   // "Funcionário"
    QPushButton *BTFiltrar;       // "Filtrar"
    QPushButton *BTDesativa;      // "Desativa"
    QPushButton *BTFec;           // "Fechar"
    DBGrid *DBGrid1;              // the records
    QPlainTextEdit *MemoConteudo; // the current record's snapshot

    // "Manutenção"
    DBGrid *GridSistema;          // the system's tables
    DBGrid *GridCampos;           // the columns configured for the chosen table
    DBGrid *GridTrabalho;         // the work list: column and description
    QPushButton *BTGerar;         // "Gerar"
    QPushButton *BTSalvar;        // "Salvar"

    // The record list of the period (TAB_LOG on the log connection), the configured
    // columns (LOG_CAMPOS) and the work list (in memory: CAMPO, NOME).
    ClientDataSet *CDS_Log, *Campo_CDS, *CDS_Trabalho;
    DataSource *DS_Log, *Campo_DS, *DS_Trabalho;

    // The folder of the client-database list (default: the working folder).
    void setPastaTrabalho(const QString &pasta) { m_pastaTrabalho = pasta; }
    // Ends the program when the client-database list is missing (default: quits the
    // application).
    std::function<void()> encerraPrograma;

    // Handlers.
    void FormShow();
    void BTExecutarClick();
    void BTFuncionarioClick();
    void GridTabelasClick();
    void BTFiltrarClick();
    void BTDesativaClick();
    void BTFecClick();
    void BTGerarClick();
    void BTSalvarClick();
    // The current record changed: its snapshot is shown.
    void MostraConteudo();
    // The chosen table of the maintenance tab changed: its configured columns.
    void AbreCampos();

    static inline const QString TextoPeriodo = QStringLiteral("O Periodo deve ser dentro do mesmo ano");
    static inline const QString TextoSemBancoLog =
        QStringLiteral("Arquivo de configuração não possui definição do banco de log");

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restauraBancoLog();

    QString m_pastaTrabalho;
    QString m_logOriginal;  // the log database before the viewer re-pointed it
    bool m_repontado = false;
    bool m_mostrado = false;
    QHash<QString, QString> m_nomesTabelas;  // TAB_SISTEMA: name -> full name
};

// Registers the viewer in the screen registry under "TFR_Auditoria".
void registraTelaAuditoria();

} // namespace zuzaz
