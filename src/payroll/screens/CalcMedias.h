#pragma once

#include "payroll/MediasVariaveis.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DataSource;
class DBGrid;
namespace db { class Connection; }

// The averages of variable pay (caption "TOLV - Cálculos Médias"): the months of MEDIAS
// of one employee, period and purpose, and their summary per item. "Calcular" copies the
// released history of the period, "Recalcular" (after "Quer Realmente Recalcular ?") does
// it again, "Excluir" leaves the current month out. "Salvar e Gravar" closes accepted,
// "Apenas fechar sem gravar" cancelled. The rules are the payroll engine's
// (payroll/MediasVariaveis.h); the caller sets the period with prepara() before showing.
class TFR_CalcMedias : public QDialog {
    Q_OBJECT

public:
    explicit TFR_CalcMedias(db::Connection &conexao, QWidget *parent = nullptr);

    QDateEdit *DataIni, *DataFim;
    QGroupBox *wpara, *Liberado, *PermCalc;
    QButtonGroup *Para_BG, *Liberado_BG;
    DBGrid *DBGridMeses, *DBGridResumo;
    QPushButton *BTCalcular, *BTRecalcular, *BTExcluir, *BTGrava, *BTFechar;
    QLabel *LBAviso;
    ClientDataSet *Medias_CDS, *CDS_ResMedia;
    DataSource *Medias_DS, *DS_ResMedia;

    // The employee and period: the months and the summary shown, "Calcular" offered when
    // the period has no month yet, "Recalcular" otherwise; a released vacation or
    // termination (liberado) hides PermCalc.
    void prepara(const PeriodoMedia &periodo, bool liberado);
    const PeriodoMedia &periodo() const { return m_periodo; }

    void BTCalcularClick();
    void BTRecalcularClick();
    void BTExcluirClick();

private:
    void recarrega();

    db::Connection &m_c;
    PeriodoMedia m_periodo;
};

} // namespace zuzaz
