#pragma once

#include "statutory/ArquivoMANAD.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBGrid;
class MaintenanceBar;

// "TOLV - Arquivo digital MANAD": lists the released payroll rows of a month (or of the
// 13th salary of a year) of the current company ("Executar"), lets the clerk mark the
// workers that go into the file (double click, kept in the worker's flag), keeps the
// accountant and the software house responsible for the file, writes it ("Gerar") and
// shows the written lines, so that a line number the validating program reports leads
// back to its worker. The log collects every generation made while the screen is open.
class TFR_Manad : public QDialog {
    Q_OBJECT

public:
    explicit TFR_Manad(db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFR_Manad() override;

    QTabWidget *PageControl1;
    QComboBox *CBVersao;      // "Versão"
    QComboBox *CBFinalidade;  // "Finalidade do Arquivo"
    QComboBox *CBMes;         // "Jan" .. "Dez", then "Dec" (the 13th salary)
    QSpinBox *SEAno;          // "Ano"
    QDateEdit *DTIni, *DTFim;
    QPushButton *BTExecutar, *BTGerar, *BTFechar;
    ClientDataSet *CDS_Manad;  // the listed payroll rows
    DataSource *DS_Manad;
    DBGrid *DBGrid1;
    ClientDataSet *CDS_Contador, *CDS_Ormeda;
    DataSource *DS_Contador, *DS_Ormeda;
    MaintenanceBar *BarraContador, *BarraOrmeda;
    ClientDataSet *CDS_Linhas;  // LINHA, MATFUN, NOME, BLOCO
    DataSource *DS_Linhas;
    DBGrid *DBGrid2;

    void BTExecutarClick();
    void DBGrid1DblClick();
    void BTGerarClick();

    // The folder of the file ("C:\VELMO\MANAD" on the workstation's mapping).
    QString pasta() const;

private:
    void carregaFolhas();
    void gravalinha(const LinhaMANAD &linha);

    db::Connection *m_conexao;
    int m_mes = 0;  // the period of the rows listed; 13: the 13th salary
    int m_ano = 0;
};

} // namespace zuzaz
