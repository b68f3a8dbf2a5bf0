#pragma once

#include "statutory/ConferenciaGuiasSEFIP.h"

#include <QGroupBox>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuzaz {

namespace db {
class Connection;
}

class ClientDataSet;
class DataSource;
class DBGrid;

// The competence the SEFIP screen has chosen ("MMYYYY").
using FonteCompetenciaSEFIP = std::function<QString()>;

// "Confrência SEFIP" tab: the collected workers with a subtotal line per page of
// eight, the "Totais" filter and the spreadsheet. Rules in ConferenciaGuiasSEFIP.h.
class AbaConferenciaSEFIP : public QWidget {
    Q_OBJECT

public:
    AbaConferenciaSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent = nullptr);

    QPushButton *BitBtn7;   // "Calcular"
    QPushButton *BitBtn10;  // "Gerar Excel"
    QGroupBox *RadioGroup3; // "Filtro"
    QRadioButton *RBTodos;
    QRadioButton *RBTotais;
    ClientDataSet *Conf_CDS;
    DBGrid *DBGridConf;

    void BitBtn7Click();
    void BitBtn10Click();
    void RadioGroup3Click();

    const std::vector<LinhaListaConferenciaSEFIP> &lista() const { return m_lista; }

private:
    db::Connection *m_conexao;
    FonteCompetenciaSEFIP m_competencia;
    std::vector<LinhaListaConferenciaSEFIP> m_lista;
};

// "Comp com SEFIP" tab: the system's totals of the competence beside the SEFIP
// program's, with the differences; a difference that is not zero shows in red.
class AbaComparacaoSEFIP : public QWidget {
    Q_OBJECT

public:
    AbaComparacaoSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent = nullptr);

    QPushButton *CalcSef;  // "Calcular"
    QPushButton *AltSef;   // "Editar"
    QPushButton *SalSef;   // "Salvar"
    QPushButton *CanSef;   // "Cancelar"
    QLabel *LbSituacao;
    std::array<QLineEdit *, QuantidadesComparadasSEFIP> EdSistema{};
    std::array<QLineEdit *, QuantidadesComparadasSEFIP> EdSefip{};
    std::array<QLineEdit *, QuantidadesComparadasSEFIP> EdDiferenca{};

    void CalcSefClick();
    void AltSefClick();
    void SalSefClick();
    void CanSefClick();
    // Shows the stored row of the competence.
    void mostra();

private:
    void mostra(const ComparacaoSEFIP &c);
    void editando(bool sim);
    db::Connection *m_conexao;
    FonteCompetenciaSEFIP m_competencia;
};

// "Guias" tab: the company's tax allocation units and the FGTS guide rows of the
// competence and of the current unit; "Gerar" adds the competence's guides.
class AbaGuiasSEFIP : public QWidget {
    Q_OBJECT

public:
    AbaGuiasSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent = nullptr);

    ClientDataSet *LotTrib_CDS;
    DBGrid *DBGridLotTrib;
    ClientDataSet *Guias_CDS;
    DBGrid *DBGridGuias;
    QPushButton *GerGuia;  // "Gerar"

    void GerGuiaClick();
    // Opens the units and the guides of the current one.
    void abre();
    void mostraGuias();

private:
    db::Connection *m_conexao;
    FonteCompetenciaSEFIP m_competencia;
};

// "Guia de Recolhimento": the month's collection guide of the company, its payment
// date and the release of the competence when the payment is saved.
class GrupoGuiaRecolhimentoSEFIP : public QGroupBox {
    Q_OBJECT

public:
    GrupoGuiaRecolhimentoSEFIP(db::Connection *conexao, FonteCompetenciaSEFIP competencia, QWidget *parent = nullptr);

    QLabel *LbGuia;         // the guide's bases, rates and workers, or that there is none
    QLabel *LbVencimento;
    QDateEdit *EdDataRec;   // payment date
    QPushButton *BTGuiaE;   // "Inf. Pagto"
    QPushButton *BTGuiaS;   // "Salvar"
    QPushButton *BTGuiaC;   // "Cancelar"

    void BTGuiaEClick();
    void BTGuiaSClick();
    void BTGuiaCClick();
    // Reads the company's guide of the competence.
    void mostra();

    // Called after the payment released the competence.
    std::function<void()> aposPagamento;

private:
    void editando(bool sim);
    db::Connection *m_conexao;
    FonteCompetenciaSEFIP m_competencia;
    std::optional<GuiaRecolhimentoSEFIP> m_guia;
};

} // namespace zuzaz
