#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBGrid;

// "Gerar Arquivo GRRF": the list of dismissed workers (each with a released
// termination) from which the GRRF file and the unemployment-insurance request file
// are written. The list lives while the screen is open; nothing is saved in the
// database. The menu opens it for either file, setting the folder ("Pasta"), the
// name ("Arquivo") and showing the collection date ("DTRec") for the GRRF.
class TFR_GRRF : public QDialog {
    Q_OBJECT

public:
    explicit TFR_GRRF(db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *Pasta;
    QLineEdit *Arquivo;
    QDateEdit *DTRec;         // collection date of the GRRF
    ClientDataSet *WSeguro;   // CODIGO, NOME, ADMISSAO, SAIDA, CATEG, PIS
    DataSource *DS_WSeguro;
    DBGrid *DBGrid1;
    QPlainTextEdit *Memo1;    // the GRRF lines written
    QPushButton *BitBtn2;     // "Incluir"
    QPushButton *BitBtn3;     // "Excluir"
    QPushButton *GrvGRRF;     // "GRRF"
    QPushButton *GRVSeg;      // "Seguro Desemprego"
    QPushButton *FecGRRF;     // "Fechar"

    void FormShow();
    void BitBtn2Click();
    void BitBtn3Click();
    void GrvGRRFClick();
    void GRVSegClick();
    void FecGRRFClick();
    void WSeguroDataChange();

    // Adds a worker to the list: refused without a released termination
    // ("Rescisão não localizada ") or when already listed.
    bool incluiFuncionario(int codigo, const QString &nome, const QDate &admissao, const QString &categoria,
                           const QString &pis);

private:
    db::Connection *m_conexao;
};

} // namespace zuzaz
