#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TDMDados;

// The month close (form TFR_ViraMes): "Backup" runs the configured backup and shows the
// month's open leave occurrences to review; "Conferido habiliar botão para virada de
// mês" shows "Liberar Novo Mês", which offers to release a calculation lock left by a
// workstation that fell (liberaTravaCaida), checks the month, shows the net differences and
// the other open sessions (the clerk may stop at each), closes the month in one
// transaction (events/ViraMes.h) and, once committed, ends the program.
class TFR_ViraMes : public QDialog {
    Q_OBJECT

public:
    explicit TFR_ViraMes(TDMDados &dados, QWidget *parent = nullptr);

    QLabel *LbMes = nullptr;
    // Level 9 only: the company's processing month as stored (MM/YYYY); the close does not
    // read it.
    QWidget *PnMesProc = nullptr;
    QLineEdit *EdMesProc = nullptr;
    QLabel *LbPassos = nullptr;
    QPushButton *BTBackup = nullptr;
    QPushButton *BTConferido = nullptr;
    QPushButton *BTLibera = nullptr;
    QPushButton *BTFechar = nullptr;
    DBGrid *DBGridOco = nullptr;
    ClientDataSet *Oco_CDS = nullptr;

    // The review of the occurrences: "Baixar" and "Alterar" open the current one's end
    // date and counts (then only "Salvar" and "Cancelar"; "Salvar" after "Baixar" also
    // ends it), "Altualizar" brings all of
    // them up to the new month, "Imprimir" previews the list (events/OcorrenciasMes.h,
    // TFR_PrintAftMes).
    QWidget *PnOcorrencias = nullptr;
    QPushButton *BTBaixar = nullptr;
    QPushButton *BTAlterar = nullptr;
    QPushButton *BTSalvar = nullptr;
    QPushButton *BTCancelar = nullptr;
    QPushButton *BTAtualizar = nullptr;
    QPushButton *BTImprimir = nullptr;
    QWidget *PnEdicao = nullptr;
    QLineEdit *EdDatFim = nullptr;  // dd/mm/aaaa, empty: without an end
    QLineEdit *EdDiasPg = nullptr, *EdDiasFgts = nullptr, *EdDiasPgAft = nullptr;
    QLineEdit *EdMesDecPg = nullptr, *EdMesDecFgts = nullptr;

    void BackupClick();
    void LiberaClick();
    void BaixarClick();
    void AlterarClick();
    void SalvarClick();
    void CancelarClick();
    void AtualizarClick();
    void ImprimirClick();

    // Tests replace the preview (the print is given opened).
    static std::function<void(class TFR_PrintAftMes &)> mostraImpressao;

    // What ends the program after a close (the application's quit; tests replace it).
    static std::function<void()> encerraPrograma;

    // The open occurrences read again into the list.
    void reabreOcorrencias();

private:
    TDMDados &m_dados;
    bool m_baixando = false;  // the edit ends the occurrence ("Baixar")
    void editando(bool sim);
    void abreEdicao(bool baixa);
};

} // namespace zuzaz
