#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBGrid;

// The scanned payroll sheets ("TOLV - Gerir Documentos"): the session company's sheets,
// each of a month ("Mês" 01 to 13, "Ano") and pointing to its scanned file, which
// "Ver Doc" opens in the document viewer; under the current sheet, its employee lines.
class TFR_GED : public QDialog {
    Q_OBJECT

public:
    explicit TFR_GED(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_GED() override;

    // The scanned file chosen for a new sheet (a file dialog; tests answer it).
    static std::function<QString(QWidget *parent)> escolheArquivo;

    ClientDataSet *ZuzazDOC_CDS;  // ZUZAZ_DOC of the company
    ClientDataSet *ZuzazPAG_CDS;  // ZUZAZ_PAG of the current sheet
    DBGrid *DBGrid1;              // the sheets
    DBGrid *DBGrid2;              // the sheet's employees
    QGroupBox *PanelFunc;         // the sheet's employee panel
    QComboBox *ComboMes;          // "Mês"
    QSpinBox *SpinAno;            // "Ano"
    QPushButton *NovDoc;          // "Novo"
    QPushButton *SalDoc;          // "Salvar"
    QPushButton *CanDoc;          // "Canclar"
    QPushButton *ExcDoc;          // "Excluir"
    QPushButton *VerDoc;          // "Ver Doc"
    QPushButton *BTFec;           // "Fechar"

    void FormShow();
    void NovDocClick();
    void SalDocClick();
    void CanDocClick();
    void ExcDocClick();
    void VerDocClick();
    void BTFecClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraBotoes();
    void mostraMesAno();
    db::Connection *m_conexao;
    DataSource *m_dsDoc;
    DataSource *m_dsPag;
    bool m_shown = false;
};

} // namespace zuzaz
