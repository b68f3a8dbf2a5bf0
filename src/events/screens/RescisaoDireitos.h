#pragma once

#include "events/DireitosRescisao.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DBEdit;
class DBGrid;
class TDMDados;

// The rights of the current termination's cause (caption "TOLV - Direitos Rescisórios"):
// the salary composition and its base ("Confirmar"), the identification with the counts
// ("Confirmar/Calcular" values the rights), the rights to pay with their hand changes,
// "Fechar" (nothing written, result 2) and "Fechar e Gravar Valores" (the rights written
// as items with INSS and IRRF). The values live in this screen's memory; the rules are
// events/DireitosRescisao.h.
class TFR_RescisaoDireitos : public QDialog {
    Q_OBJECT

public:
    explicit TFR_RescisaoDireitos(TDMDados &dados, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabComposicao, *TabIdentificacao, *TabJaPago, *TabVerbas, *TabMedias;
    ClientDataSet *Composicao_CDS, *Direitos_CDS, *JaPago_CDS, *Medias_CDS, *ResumoMedias_CDS;
    // "Médias a Pagar": the vacation periods not yet enjoyed at the exit, read again on
    // every change of tab.
    ClientDataSet *Ferias_CDS;
    DBGrid *DBGridComposicao, *DBGridDireitos, *DBGridJaPago, *DBGridMedias, *DBGridResumoMedias, *DBGridFerias;
    // "Mostrar ?" of the rights list: "Todos" or "Apenas Com Valor" (VALORPG > 0).
    QGroupBox *RGMostrar;
    QRadioButton *RBTodos, *RBComValor;
    DBEdit *DBQUANT, *DBVALORPG;
    QLabel *LBFuncionario, *LBCausa, *LBSaida, *LBUltFerias, *LBBase, *LBDias, *LBContagens;
    // On a resignation, whether the notice's days not worked are deducted (off unless the
    // clerk ticks it; other causes leave it off and disabled).
    QCheckBox *CBDescontaAviso;
    QPushButton *BTConfirmar, *BTCalcular, *BTAltDir, *BTSalDir, *BTCanDir, *BTFechar, *BTGravar;

    // True once "Fechar e Gravar Valores" wrote the rights.
    bool gravou() const { return m_gravou; }

    void FormShow();
    void BTConfirmarClick();
    void BTCalcularClick();
    void BTAltDirClick();
    void BTSalDirClick();
    void BTGravarClick();
    void RGMostrarClick();
    // Every way of closing lifts the filter of the rights list.
    void done(int r) override;

private:
    void mostraDireitos();
    void leDireitos();
    void mostraJaPago();
    void mostraMedias();
    void mostraFerias();

    TDMDados &m_dados;
    ContagensRescisao m_contagens;
    std::vector<ItemComposicao> m_composicao;
    std::vector<DireitoRescisao> m_direitos;
    Currency m_rembas;
    bool m_gravou = false;
};

} // namespace zuzaz
