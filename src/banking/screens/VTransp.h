#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class MaintenanceBar;
class TDMDados;
class TFR_PrintPedVT;

// Transport vouchers (caption "TOLV - Vale Transporte"): per employee and month the
// vouchers of each fortnight, the days and the month's cost, for the company of the
// session; the transport lines ("Condução") with their unit fare; the month's order file
// for the voucher supplier ("Exportar"), the employee's request form ("Imprimir") and the
// copy of a month into the next ("Duplicar"). The rules and the file are ValeTransporte.h's.
class TFR_VTransp : public QDialog {
    Q_OBJECT

public:
    explicit TFR_VTransp(TDMDados &dados, QWidget *parent = nullptr);
    ~TFR_VTransp() override;

    QTabWidget *PageControl1;
    QButtonGroup *RadioGroup1;  // "Meês": Jan .. Dez (id 1 .. 12)
    QSpinBox *SpinEdit1;        // "Ano"
    QWidget *PainelBotoes;      // shown once a month is chosen
    DBGrid *DBGrid1;            // the month's entries
    DBEdit *EdQuant;            // "1º Quinz"
    DBEdit *EdQuant2;           // "2º Quinz"
    DBEdit *EdDias;             // "Dias"
    QLineEdit *EdCartao;        // "Cartão " (neither loaded nor stored)
    MaintenanceBar *Barra;      // "Novo", "Altera", "Exclui", "Salva", "Cancela"
    QPushButton *BTImprimir;    // the current employee's request form
    QPushButton *BTExportar;
    QLineEdit *Edit2;           // the order file's name
    QPushButton *BTDuplicar;
    DBGrid *DBGrid2;            // transport lines
    DBEdit *EdDescricao;        // "Nome"
    DBEdit *EdValorUm;          // "Valor Unit"
    MaintenanceBar *BarraConducao;
    QPushButton *BTFechar;

    ClientDataSet *Vales_CDS;     // VALETRANSP of the company and month, with the employee
    ClientDataSet *Conducao_CDS;  // VALE_CONDUCAO

    // The month chosen ("MMYYYY"; empty before a choice).
    QString mesAno() const { return m_mesAno; }

    void FormShow();
    void escolheMes(int mes);
    // Previews the request form of the current entry's employee (his entries of the month).
    void BTImprimirClick();
    void BTExportarClick();
    // Writes the chosen month's order file; the message says how it went.
    void Exportar(const QString &caminho);
    void BTDuplicarClick();
    void BTFecharClick();

    // Shows the request form; tests replace it to look at the form instead of a preview.
    std::function<void(TFR_PrintPedVT &)> mostraPedido;

    // The employee finder; tests replace it. Empty when nobody was chosen.
    std::function<std::optional<int>()> escolheFuncionario;

    // Every way out gives the shared employee dataset its filter back.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool antesNovo();
    void novoVale();
    bool antesSalvar();
    void excluiVale();
    bool antesExcluirConducao();
    std::optional<int> pesquisaFuncionario();

    TDMDados &m_dados;
    DataSource *m_dsVales;
    DataSource *m_dsConducao;
    QString m_mesAno;
    int m_novoFuncionario = 0;
    bool m_novoTemCartao = false;
    bool m_shown = false;
    bool m_filtroGuardado = false;
    QString m_filtroAnterior;
    bool m_filtradoAnterior = false;
};

} // namespace zuzaz
