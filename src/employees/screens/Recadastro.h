#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zuzaz {

class CadastroPadrao;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class TDMDados;

// Re-registration (caption "TOLV - Recadastramento"): a reduced employee record over the
// shared employee list (TDMDados.CDS_Funcionarios, opened on the session company when its
// opener left it closed): personal, document and address columns, a new employee with the
// re-registration defaults and a checked CPF, and the declaration TFR_PrintRecadI.
class TFR_Recadastro : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Recadastro(TDMDados &dados, QWidget *parent = nullptr);

    QLineEdit *EdPesquisa;      // "CPF ou Parte do Nome"
    DBGrid *DBGrid1;            // "Matric", "Nome do Servidor"
    QTabWidget *PageControl1;
    QWidget *TabCadastro;       // "Cadastro"
    QWidget *TabZuzaz;          // "Zuzaz Pagamento"
    QGroupBox *GBMeses;         // "Meses" (empty)
    DBEdit *EdCPF, *EdNome;
    DBDateEdit *EdNascto, *EdAdmissao, *EdDataEmi;
    DBLookupComboBox *CBSetor, *CBFuncao;
    QPushButton *BTLocSetor, *BTLocFuncao;
    DBEdit *EdRG, *EdOrgEmi, *EdTitulo, *EdZona, *EdSecao, *EdPIS, *EdCTPS, *EdSerie;
    DBEdit *EdEndereco, *EdNumero, *EdComplemento, *EdBairro, *EdCidade, *EdCEP, *EdFone, *EdCelular;
    QComboBox *CBUF;
    QPushButton *Incluir, *Alterar, *Salvar, *Cancela, *Imprime, *Fecha;

    CadastroPadrao &cadastro() { return *m_cadastro; }

    void FormShow();
    void EdPesquisaChange();
    void EdCPFExit();
    void BTLocFuncaoClick();
    void BTLocSetorClick();
    void ImprimeClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraUF();
    void gravaUF();

    TDMDados &m_dados;
    CadastroPadrao *m_cadastro;
};

} // namespace zuzaz
