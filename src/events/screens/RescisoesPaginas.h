#pragma once

#include "events/CreditoRescisao.h"
#include "events/ImportaRescisao.h"

#include <QWidget>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TFR_Rescisoes;
namespace db {
class Connection;
}

// "Arq Banco": the terminations of the screen's period with their credit marks (in
// memory), the bank, credit date, folder and batch; "Banco" prints the deposit list of
// the released terminations marked "Sim", "Gerar Arq." writes its file.
class PaginaArqBanco : public QWidget {
    Q_OBJECT
public:
    explicit PaginaArqBanco(TFR_Rescisoes &tela, QWidget *parent = nullptr);
    QComboBox *CBBanco;
    QDateEdit *EdDataCredito;
    QLineEdit *EdPasta, *EdLote;
    QPushButton *BTBanco, *BTGerarArq;
    DBGrid *DBGridArq;
    ClientDataSet *Arq_CDS;  // CODIGO, VIARES, NOME, BCOSAL, SAIDA, STATUS, LIQUIDO, IMPRIM

    void entra();          // entering the tab
    void filtraBanco();    // a bank chosen
    void DBGridArqDblClick();
    void BTBancoClick();
    QString BTGerarArqClick();  // the path written (empty when none)

private:
    QVariantMap argumentos() const;
    TFR_Rescisoes &m_tela;
    std::vector<RescisaoCredito> m_rescisoes;
};

// "Coletiva": the terminations and the current one's items with the "OK" mark; "Gravar"
// posts the current item into the payroll history of the chosen month.
class PaginaColetiva : public QWidget {
    Q_OBJECT
public:
    explicit PaginaColetiva(TFR_Rescisoes &tela, QWidget *parent = nullptr);
    DBGrid *DBGridRescisoes, *DBGridItens;
    QButtonGroup *RGMes;  // ids 1 to 12: "Jan" .. "Dez"
    QSpinBox *EdAno;
    QPushButton *BTGravar;

    void DBGridItensDblClick();
    bool BTGravarClick();

private:
    TFR_Rescisoes &m_tela;
};

// "Importar": the other system's terminations of the period, the comparison of the
// current one's items with ours, our catalogue (double click associates) and "Importar".
class PaginaImportar : public QWidget {
    Q_OBJECT
public:
    explicit PaginaImportar(TFR_Rescisoes &tela, QWidget *parent = nullptr);
    ~PaginaImportar() override;
    DBGrid *DBGridTerceiro, *DBGridComparacao, *DBGridTabela;
    ClientDataSet *Terceiro_CDS, *Comparacao_CDS, *Tabela_CDS;
    QPushButton *BTImportar;

    void entra();             // entering the tab
    void terceiroMudou();     // another of their terminations
    void DBGridTabelaDblClick();
    bool BTImportarClick();

private:
    void mostraComparacao(int linhaAtual);
    TFR_Rescisoes &m_tela;
    std::unique_ptr<db::Connection> m_outro;
    std::vector<RescisaoOutroSistema> m_rescisoes;
    std::vector<LinhaComparacao> m_linhas;
    bool m_montando = false;
};

} // namespace zuzaz
