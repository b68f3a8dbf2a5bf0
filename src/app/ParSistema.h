#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class CadastroPadrao;
class ClientDataSet;
class DBEdit;
class DBGrid;
class DBRadioGroup;

// The system parameters of the client database (caption "TOLV - Parametros", menu
// "Paramentos Sistema"), on three pages:
// - "Parametros": PAR_SISTEMA (the calculation module's ParSis_CDS), one value field
//   shown by the parameter's kind; "Atualizar" adds the missing parameters with their
//   defaults (data/ParametrosSistema.h).
// - "CamposObrigatórios": the mandatory fields per table (CAMPOS_OBRIG); a double click
//   marks or unmarks a field; level 9 generates, changes and deletes the rows.
// - "Cálculos": the held calculation locks, with the forced release any user who reaches
//   this screen may use.
class TFR_ParSistema : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ParSistema(QWidget *parent = nullptr);
    ~TFR_ParSistema() override;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;

    // "Parametros"
    DBGrid *DBGrid1;                 // PAR_ID, PAR_NOME, PAR_TIPO
    QGroupBox *GBTexto;              // "Texto" (PAR_VLTEXTO)
    DBEdit *DBTexto;
    QGroupBox *GBPercentual;         // "Valor (%)" (PAR_DECIMAL)
    DBEdit *DBPercentual;
    QGroupBox *GBMoeda;              // "Valor (Moeda)" (PAR_VLMOEDA)
    DBEdit *DBMoeda;
    DBRadioGroup *RGRetorno;         // "Retorno" (PAR_VALOR, "Sim" S / "Não" N)
    QPushButton *BTAlterar, *BTSalvar, *BTCancelar, *BTAtualizar;

    // "CamposObrigatórios"
    DBGrid *DBGrid2;                 // the tables ("Nome da Tabela")
    QGroupBox *GBCampos;             // "Clique duplo marcar/desmarcar campo - " + CAMPO
    DBGrid *DBGrid3;                 // "Descrição do campo", "Ogrig"
    QWidget *PanelCampos;            // level 9 only
    QPushButton *BTGerar, *BTAltCampo, *BTExcCampo, *BTSalCampo, *BTCanCampo;

    // "Cálculos"
    DBGrid *DBGrid4;                 // the held locks
    QPushButton *BTLibera;           // "Liberar módulo de cálculos"

    QPushButton *BTFechar;           // "Fechar", under the pages

    CadastroPadrao &cadastroParametros() { return *m_parametros; }
    CadastroPadrao &cadastroCampos() { return *m_campos; }

    // Appends one CAMPOS_OBRIG row per field of the dataset, in field order, for the table.
    void GravaCampoBr(ClientDataSet &dataSet, const QString &tabela);

    void FormShow();
    void parametroMudou();           // shows the value field of the parameter's kind
    void BTAtualizarClick();
    void BTFecharClick();
    void tabelaMudou();              // a table chosen: its fields
    void campoMudou();               // the group's title
    void DBGrid3DblClick();          // marks / unmarks the field
    void BTGerarClick();
    void BTExcCampoClick();
    void BTLiberaClick();
    void mostraLibera();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    CadastroPadrao *m_parametros;
    CadastroPadrao *m_campos;
    bool m_shown = false;
};

} // namespace zuzaz
