#pragma once

#include "platform/db/Database.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;

// The locality chosen by the last city search of the run (empty when it found nothing);
// the district search looks inside it, in this dialog and in the next ones.
QString &CidadeEscolhidaCep();

// The postal-code look-up (caption "TOLV - Pesquisa CEP") for the employee being
// edited: the user types a city and a district of the employee's state and picks a
// street of the postal-code database named by the "BCOCEP" line of "CONFVELMO.TXT".
// "Selecionar" closes with the current row's CEP, LOC_NO and UFE_SG in CepEscolhido,
// CidadeEscolhida and UFEscolhida; "Fechar" (or the window's close) leaves the modal
// result 2 and the caller changes nothing. The connection lives with the dialog.
class TFR_PesqCEP : public QDialog {
    Q_OBJECT

public:
    explicit TFR_PesqCEP(QWidget *parent = nullptr);
    ~TFR_PesqCEP() override;

    db::Database BCO_CEP{QStringLiteral("CAD_CEP")};
    ClientDataSet *TabCEP_CDS;
    DataSource *TabCEP_DS;

    QLineEdit *EdEstado;  // "Estado", the employee's UF, read only
    QLineEdit *EdCidade;  // "Cidade", upper case
    QLineEdit *EdBairro;  // "Bairro", upper case
    DBGrid *DBGrid1;
    QLabel *Panel1;       // the street of the district search's first row
    QPushButton *BTSel;   // "Selecionar"
    QPushButton *BTFec;   // "Fechar"

    // The choice, read by the caller when the result is not 2.
    QString CepEscolhido;
    QString CidadeEscolhida;
    QString UFEscolhida;

    // The folder where "CONFVELMO.TXT" is read (the current folder by default).
    void setPastaTrabalho(const QString &pasta) { m_pastaTrabalho = pasta; }

    void FormShow();
    void EdCidadeChange();
    void EdBairroChange();
    void BTSelClick();
    void BTFecClick();

    // The title bar's close counts as "Fechar".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString ufFuncionario() const;
    void fechaCancelado();

    QString m_pastaTrabalho;
    bool m_shown = false;
};

} // namespace zuzaz
