#pragma once

#include <QDialog>
#include <QMap>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class DBMemo;
class MaintenanceBar;
struct CargaTabelaES;

// The official eSocial code tables (caption "TOLV - Tabelas do E Social", menu "Tabelas
// eSocial"): one button per table loads its file from the tables folder; the return codes and
// the IBGE cities come from spreadsheets, the rubrics from another payroll system; the page
// "Rotinas" keeps the return codes by hand.
class TFR_EsocialTab : public QDialog {
    Q_OBJECT

public:
    explicit TFR_EsocialTab(db::Connection *conexao, QWidget *parent = nullptr);
    ~TFR_EsocialTab() override;

    // The file or spreadsheet the clerk picks (tests answer it); empty when cancelled.
    static std::function<QString(QWidget *parent, const QString &titulo)> escolheArquivo;
    // The folder of the official files (the mapped "D:\Velmo\ES\Tabelas\"; tests point it elsewhere).
    QString pasta;

    QTabWidget *PageControl1;
    ClientDataSet *Retorno_CDS;  // TAB_RETORNO
    DBGrid *DBGrid1;             // "Tabelas": the return codes
    DBMemo *DBMemo1;             // the current return's description
    QPlainTextEdit *Memo1;       // work area
    QTableWidget *StringGrid1;   // the spreadsheet read
    QMap<QString, QPushButton *> botoes;  // the "Importar" buttons by caption
    DBGrid *DBGrid2;             // "Rotinas"
    DBEdit *EdCodigo;
    DBEdit *EdDescricao;
    DBMemo *MemoRetorno;
    MaintenanceBar *Barra;
    QPushButton *BTFechar;

    // The handler of an "Importar" button by its caption ("Tab 08", "Tab Retorno", ...).
    void importa(const QString &botao);
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void informa(const QString &botao, const CargaTabelaES &carga);
    db::Connection *m_conexao;
    DataSource *m_dsRetorno;
    bool m_shown = false;
};

} // namespace zuzaz
