#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBEdit;
class DBGrid;
class MaintenanceBar;

// Whether a stored salary period of the employee of the company contains the whole period given
// (starts on or before its start and ends on or after its end). Reopens the containment
// dataset (parameters wmat, wemp, wdt1, wdt2) on those periods.
bool PeriodoSalarioContido(ClientDataSet &periodosContendo, int matFun, int empresa, const QDate &inicio,
                           const QDate &fim);

inline const QString TextoPeriodoSalarioExiste =
    QStringLiteral("Já existe um salário definido para este funcionário neste periodo");

// The salary periods of the current employee of the shared employee dataset (salary
// kind 7, by period): the list newest first, with new, change, delete, save and cancel.
// A new period contained in a stored one is refused. The two datasets are the
// calculation module's (the list and the containment test).
class TFR_TabSal : public QDialog {
    Q_OBJECT

public:
    TFR_TabSal(ClientDataSet *tabSal, ClientDataSet *tabSal1, QWidget *parent = nullptr);
    ~TFR_TabSal() override;

    ClientDataSet *TabSal_CDS;
    ClientDataSet *TabSal1_CDS;
    DataSource *TabSal_DS;

    QLabel *LBCodigo, *LBNome, *LBAdmissao;  // "Funcionário Selecionado"
    DBGrid *DBGrid1;
    DBEdit *EDDataIni, *EDDataFim, *EDMotivo, *EDValor;
    MaintenanceBar *Barra;  // Novo, Altera, Exclui, Salva, Cancela
    QPushButton *Fecha;

    void FormShow();
    void NovoClick();       // after the append
    bool SalvaAntes();      // the containment test of a new period
    void FechaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int matFun() const;
    bool m_shown = false;
};

} // namespace zuzaz
