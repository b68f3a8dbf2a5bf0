#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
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
class DBRadioGroup;

// The users of the client database and their rights: pages "Ficha" (the user's record,
// password), "Acesso as Tabelas" (include, change, delete, print per table) and "Acesso
// aos Menus" (menu entries released or denied); a fourth page stays hidden. Opened from
// the main menu "Usuarios" and, before any login, by the first-access path on the user
// who must set his password (then only his own record is listed and the rights pages are
// not offered).
class TFR_Usuarios : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Usuarios(QWidget *parent = nullptr);
    ~TFR_Usuarios() override;

    // Datasets of the screen (the users and table rights are the data modules' own)
    ClientDataSet *ItemMenu_CDS;  // ITEM_MENU, the menu groups
    DataSource *ItemMenu_DS;
    ClientDataSet *Modulos_CDS;   // the selected user's SISTEMA_MODULOS rows
    DataSource *Modulos_DS;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;

    // "Ficha"
    DBGrid *DBGrid1;
    DBEdit *DBNome, *DBEndereco, *DBFone, *DBCelular, *DBEmail;
    DBDateEdit *DBDatNas, *DBDataBaixa;
    DBRadioGroup *RGNivel, *RGStatus, *RGZuzaz;
    DBCheckBox *CKCalculos;
    QGroupBox *GBAbas;
    DBCheckBox *CKAba[6];
    QGroupBox *GBSenha;
    QLineEdit *Edit1;  // "1a Digitação"
    QLineEdit *Edit2;  // "Conferência"
    QPushButton *BTAltSenha;
    QPushButton *BTNovo, *BTAlterar, *BTSalvar, *BTCancelar, *BTFunc, *BTSetores, *BTFechar;

    // "Acesso as Tabelas"
    QLabel *LBNomeTab;
    DBGrid *DBGrid2;
    QWidget *PanelDireitos;
    DBRadioGroup *RGIncluir, *RGAlterar, *RGExcluir, *RGImprimir;
    QPushButton *BTAltTab, *BTSalTab, *BTCanTab;

    // "Acesso aos Menus"
    DBGrid *DBGrid3;  // groups
    DBGrid *DBGrid4;  // the user's entries
    QLabel *Panel5;

    CadastroPadrao &cadastro() { return *m_cadastro; }
    CadastroPadrao &cadastroTabelas() { return *m_cadastroTabelas; }

    // Handlers
    void FormShow();
    void usuarioMudou();         // moving to another user
    void BTNovoDepois();
    void BTSalvarClick();        // the save of step 7 (throws Abort to stop)
    void BTFuncClick();          // employee pick
    void Edit2Exit();            // leaving "Conferência"
    void BTAltSenhaClick();
    void BTSetoresClick();
    void BTFecharClick();
    void PageControl1Change();
    void TabSheet2Show();        // table rights completed for a user with none
    void TabSheet3Show();        // menu rights copied for a user with none (in the group)
    void DBGrid3Mudou();         // a menu group chosen
    void DBGrid4DblClick();      // release / deny an entry

protected:
    void showEvent(QShowEvent *event) override;

private:
    int usuarioAtual() const;
    void completaSetoresDeTodos();
    void abreDireitos(int codUsu);

    CadastroPadrao *m_cadastro;
    CadastroPadrao *m_cadastroTabelas;
    bool m_shown = false;
    bool m_aberto = false;  // FormShow ran
    bool m_primeiroAcesso = false;
};

} // namespace zuzaz
