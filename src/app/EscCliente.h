#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
class TDMDados;
class TFuncCalc_DM;

// The client-database chooser: reads the client-database list, connects the chosen
// client's databases, applies the pending schema-update commands, finds the user by
// code and checks the password. It ends in one of three ways: logged in (start-up
// goes on), run ended (a missing list, a failed connection, "&Fechar", a first
// access or a new user's registration), or closed without a login (run ended too).
class TFR_EscCliente : public QDialog {
    Q_OBJECT

public:
    explicit TFR_EscCliente(TDMDados &dados, TFuncCalc_DM &calc, QWidget *parent = nullptr);
    ~TFR_EscCliente() override;

    enum class Estado { SemCodigo, CodigoAceito, Logado };
    Estado estado() const { return m_estado; }
    // True once a handler asked to end the run.
    bool encerrarExecucao() const { return m_encerrar; }

    // The working folder where "CONFVELMO.TXT" is read (the current folder by default).
    void setPastaTrabalho(const QString &folder) { m_pastaTrabalho = folder; }

    // Components
    DBGrid *DBGrid1;
    QFrame *Panel2;
    QLineEdit *Edit1;  // user code
    QLineEdit *Edit2;  // password
    QPushButton *BTSel;
    QPushButton *BTFec;
    ClientDataSet *Pastas;
    DataSource *DS_Pastas;

    // Handlers
    void FormShow();
    void DBGrid1CellClick();
    // Whether a typed character is accepted by the code field (digits only).
    static bool Edit1AceitaTecla(QChar ch);
    void Edit1Exit();
    void BTSelClick();
    void BTFecClick();

    // The code and password fields' keys (digits only in the code field; Enter moves on).
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Said when leaving the code field brought the client's databases up to this version:
    // what was typed while the update ran went nowhere, so the password is asked again.
    inline static const QString TextoBancoAtualizado =
        QStringLiteral("O banco de dados do cliente foi atualizado para esta versão do Zuzaz. "
                       "Digite a senha novamente e tecle Enter para entrar.");

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void encerrar();
    bool conectaBancos();
    bool atualizaBancos();
    bool localizaUsuario();
    void primeiroAcesso();
    QString listaPath() const;

    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
    Estado m_estado = Estado::SemCodigo;
    bool m_encerrar = false;
    bool m_shown = false;
    bool m_exitRunning = false;
    // A first-access user who has a provisional password: it is asked before his
    // record opens.
    bool m_primeiroAcessoComSenha = false;
    // The last exit of the code field ran the update of the databases.
    bool m_bancoAtualizado = false;
    // The client chosen is the demo this program makes (it gets the demo's rows at login).
    bool m_demo = false;
    QString m_pastaTrabalho;
};

// Shows the chooser modally on the process-wide data modules and returns true when
// the user logged in; false means the run ends. The hook lets tests replace the
// screen.
bool executaLogin(QWidget *parent);

// Closes this user's open session row on this machine (the first one found) and
// disconnects the main database: the main form's close.
void fechaSessao();
// The key of the session row this run's login wrote (0 before a login).
int codigoSessaoAberta();

} // namespace zuzaz
