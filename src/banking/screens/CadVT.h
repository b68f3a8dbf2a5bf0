#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class TDMDados;

// The older voucher register by supplying company ("TOLV - Cadastro de Empreas Vale
// Trnasportes"), opened by name: the suppliers (EMP_TRANSP) on "Empresas", and on "Vale
// Transporte" the company's entries of a month for one supplier, priced at his fare, with
// the copy of another month's entries into an empty month and the list TFR_PrintVtransp.
class TFR_CadVT : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CadVT(TDMDados &dados, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // "Empresas"
    DBGrid *DBGrid1;
    DBEdit *EdCNPJ, *EdNome, *EdContato, *EdFone, *EdEmail, *EdCusto;
    QPushButton *Incluir, *Alterar, *Excluir, *Salvar, *Cancelar;
    // "Vale Transporte"
    QComboBox *CBFornecedor;  // "Empresa Fornecedora" (the supplier's code as the item's data)
    QComboBox *CBMes;         // "Mês"
    QSpinBox *SpinAno;
    QPushButton *BTExecutar;  // "Executar"
    DBGrid *DBGrid2;
    DBEdit *EdDias, *EdQtdDia, *EdQuant;
    QPushButton *BTNovo, *BTAlterar, *BTSalvar, *BTExcluir, *BTCancelar, *BTAtualiza, *BTImprimir, *BTFechar;
    QGroupBox *GBDuplica;     // "Duplicar Para Mês e Ano"
    QComboBox *CBMesOrigem;
    QSpinBox *SpinAnoOrigem;
    QPushButton *BTDuplica;   // its "Executar"

    ClientDataSet *Fornec_CDS;
    ClientDataSet *Vales_CDS;

    CadastroPadrao &cadastroFornecedores() { return *m_fornecedores; }
    CadastroPadrao &cadastroVales() { return *m_vales; }

    // The month chosen ("MMYYYY") and the supplier (0: none).
    QString mesAno() const;
    int fornecedor() const;

    void BTExecutarClick();
    void EdQtdDiaExit();
    void BTAtualizaClick();
    void BTImprimirClick();
    void BTDuplicaClick();
    // The employee chosen for a new entry (the finder's, or a test's).
    std::function<std::optional<int>()> escolheFuncionario;

private:
    void carregaFornecedores();
    bool antesNovo();
    bool antesSalvar();

    TDMDados &m_dados;
    CadastroPadrao *m_fornecedores;
    CadastroPadrao *m_vales;
    int m_novoFuncionario = 0;
};

} // namespace zuzaz
