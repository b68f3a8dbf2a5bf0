#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;

// The help desk (caption "TOLV - Modulo de Suporte ao Cliente", the main form's "Suporte"
// button): the user's tickets and, under the current one, its dated follow-ups with an
// optional attached file; a follow-up may close the ticket. An ordinary user sees only his
// own tickets, the support level (9) everybody's. The rules are in tools/Suporte.h.
class TFR_Suporte : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Suporte(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_Suporte() override;

    // The file attached to a follow-up (a file dialog; tests answer it).
    static std::function<QString(QWidget *parent)> escolheArquivo;
    // The employee the ticket concerns (the employee search; tests answer it): his code,
    // or 0 when none was chosen.
    static std::function<int(QWidget *parent)> escolheFuncionario;

    ClientDataSet *Chamados_CDS;
    ClientDataSet *ChamadosDet_CDS;
    ClientDataSet *Assuntos_CDS;
    DataSource *DS_Chamados;
    DataSource *DS_ChamadosDet;
    DataSource *DS_Assuntos;

    QTabWidget *PageControl1;
    QWidget *TabChamados;
    QWidget *TabAssuntos;

    DBGrid *DBGrid1;  // tickets
    QGroupBox *PanelChamado;
    DBEdit *EdFuncionario;
    DBEdit *EdAssunto;
    DBEdit *EdUsuario;
    DBDateEdit *DBEdit2;  // due date
    DBRadioGroup *RGUrgencia;
    QPushButton *BTLocFun;
    QPushButton *BTNov;
    QPushButton *BtExc;
    QPushButton *BTSal;
    QPushButton *BTCan;
    QPushButton *BitBtn11;  // "Imprimir"
    DBRadioGroup *RGSituacao;  // "Filtro Situação"
    QComboBox *CBUsuario;       // "Filtrar Usuário"
    QLabel *LbUsuario;
    QPushButton *BitBtn1;       // "Filtrar"

    DBGrid *DBGrid2;  // follow-ups
    DBMemo *DBMemo1;
    DBRadioGroup *RGFechar;  // "Fechar ?"
    QPushButton *NovD;
    QPushButton *ExcD;
    QPushButton *SalD;
    QPushButton *CanD;
    QPushButton *BTAnexa;
    QPushButton *BTVer;

    QLineEdit *Edit1;  // subject typed, in capitals
    DBGrid *DBGrid3;   // subjects
    QPushButton *NovAss;
    QPushButton *BTSel;
    QPushButton *BTFec;  // "Voltar"

    QPushButton *BitBtn10;  // "Fechar"

    void FormShow();
    void BTNovClick();
    void Edit1Change();
    void BTSelClick();
    void NovAssClick();
    void BTFecClick();
    void BTLocFunClick();
    void DBEdit2Exit();
    void BTSalClick();
    void BTCanClick();
    void BtExcClick();
    void NovDClick();
    void BTAnexaClick();
    void SalDClick();
    void CanDClick();
    void ExcDClick();
    void BTVerClick();
    void BitBtn1Click();
    void BitBtn11Click();
    void BitBtn10Click();

    // Esc and the title bar's close: as "Fechar".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abreChamados(int nivel, int usuarioLogado, int usuarioEscolhido, int situacao);
    void mostraBotoes();
    void selecionaAssunto();
    bool chamadoAberto() const;
    bool podeFechar();
    QString nomeUsuarioLogado() const;
    // Shows why the current ticket takes no follow-up (or cannot be deleted) and answers
    // true; false when it may.
    bool recusaDoChamadoAtual(bool exclusao);
    db::Connection *m_conexao;
    bool m_shown = false;
};

} // namespace zuzaz
