#pragma once

// What the calculation screen opens to check the month before its release: the
// "Prévia Conf." menu (the previews by sector, alphabetical and by code, the conference
// sheet by lot), the print of one code's employees on the "Por Códido Rem/Desc" tab, and
// the tabs "Comparativa (Cód RDE)" (the month's earnings against another month's released
// payroll) and "Compara Mês Anterior" (entries and exits). The figures come from
// payroll/ConferenciaCalculo.h; the report forms are opened by name.
#include <QObject>
#include <QString>

class QButtonGroup;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;
struct ComparacaoMeses;
struct MovimentacaoMes;

class ConferenciaCalc : public QObject {
    Q_OBJECT

public:
    ConferenciaCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

    // "Prévia Conf."
    QMenu *PopupPrevia;
    QAction *ZuzazAnalitica1;       // "Zuzaz Analitica Setor"
    QAction *ZuzazAnaliticaAlfa1;   // "Zuzaz Analitica Alfa"
    QAction *ResumoGeral1;          // "Resumo Geral"
    QAction *PorLote1;              // "Por Lote"
    QAction *ZuzazSintetica1;       // "Zuzaz Sintética Setor"
    ClientDataSet *CDS_Totais;      // QTD, TBRUTO, TDESC, LIQ, BINSS, BIRRF, BFGTS, INSSEX, BEMP
    ClientDataSet *CDS_ResRdeSet;   // CODRDE, DESCRICAO, VLREM, VLDES
    ClientDataSet *PlanConf;        // the conference sheet by lot
    ClientDataSet *Zuzaz;           // the synthetic sheet by sector

    // "Compara Mês Anterior"
    QWidget *TabCompMes;
    QPushButton *BitBtn7;           // "Executar"
    QPushButton *BitBtn12;          // "Imprimir"
    DBGrid *GridCompMes;
    QLabel *WANT, *WATU, *WENT, *WSAI;
    ClientDataSet *ResumoComp_CDS;

    // "Comparativa (Cód RDE)"
    QWidget *TabComparativa;
    QButtonGroup *RadioGroup8;      // "Jan" .. "Dez"
    QSpinBox *EdAno;                // the year of the month chosen
    QWidget *PainelComparacao;
    QButtonGroup *RadioGroup9;      // "Filtro": Todos, Atual < Anterior, Atual > Anterior, Com Diferença
    DBGrid *GridComparativa, *GridDifRde;
    QLabel *LabelComparacao;
    QPushButton *BitBtn19;          // "Analitica"
    QPushButton *BitBtn21;          // "Sintética"
    QPushButton *BitBtn6;           // "Imprimir"
    ClientDataSet *FLComparativa_CDS;
    ClientDataSet *DIFRDE_CDS;

    void BTPreviaClick();
    void ZuzazAnalitica1Click();
    void ZuzazAnaliticaAlfa1Click();
    void ResumoGeral1Click();
    void PorLote1Click();
    void ZuzazSintetica1Click();
    // "Imprimir Código Atual" of the codes tab: the current code's employees.
    void BitBtn10Click();
    void BitBtn7Click();
    void BitBtn12Click();
    // A month chosen (0 January .. 11 December): asks, then compares.
    void RadioGroup8Click(int mes);
    void RadioGroup9Click(int escolha);
    void BitBtn19Click();
    void BitBtn21Click();
    void BitBtn6Click();

    // The figures of the last run, for the printouts.
    void preencheMovimentacao(const MovimentacaoMes &m);
    void preencheComparacao(const ComparacaoMeses &c);

private:
    // The common start of the three previews: false (said why) when nothing is left to check.
    bool inicioPrevia(bool reabre);
    void fimPrevia();
    bool modoUmSetor();
    void previaAnalitica(bool porSetor);
    void imprimeComparacao(const QString &forma, const QString &legenda, bool comItens);
    void abreTotais();
    void abreResRdeSet();
    QString referenciaMes() const;
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    QString m_mesComparado;
    QString m_tituloMov;
};

// Adds the two tabs to the screen and its "Prévia Conf." menu.
void instalaConferenciaCalc(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
