#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TDMDados;

// The month close (form TFR_ViraMes): "Backup" runs the configured backup and shows the
// month's open leave occurrences to review; "Conferido habiliar botão para virada de
// mês" shows "Liberar Novo Mês", which checks the month, shows the net differences and
// the other open sessions (the clerk may stop at each), closes the month in one
// transaction (events/ViraMes.h) and, once committed, ends the program.
class TFR_ViraMes : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ViraMes(TDMDados &dados, QWidget *parent = nullptr);

    QLabel *LbMes = nullptr;
    QLabel *LbPassos = nullptr;
    QPushButton *BTBackup = nullptr;
    QPushButton *BTConferido = nullptr;
    QPushButton *BTLibera = nullptr;
    QPushButton *BTFechar = nullptr;
    DBGrid *DBGridOco = nullptr;
    ClientDataSet *Oco_CDS = nullptr;

    void BackupClick();
    void LiberaClick();

    // What ends the program after a close (the application's quit; tests replace it).
    static std::function<void()> encerraPrograma;

private:
    TDMDados &m_dados;
};

} // namespace zuzaz
