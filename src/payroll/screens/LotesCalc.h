#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zuzaz {

class DBEdit;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;
class TFuncCalc_DM;

// The calculation screen's batch entries (tab "Lançamentos" of the lower tabs): the
// company's entries of the month (DMDados.CDS_Lotes); "Incluir" starts one for an
// employee and a pay item, leaving the quantity values it by its formula, "Salvar"
// stores it and, with "Liberar ?" on "Sim", writes it into the month at once; "Liberar"
// releases every waiting entry, each followed by the employee's calculation.
// "Atualizar Calculos" adds the headers of employees admitted after the month was
// prepared.
class AbaLotes : public QWidget {
    Q_OBJECT

public:
    AbaLotes(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc);

    DBGrid *DBGrid10;
    DBEdit *DBEdit29;  // QUANT
    DBEdit *DBEdit30;  // VALOR
    QComboBox *CBLibera;  // "Liberar ?": "Sim", "Não"
    QPushButton *IncLan, *SalLan, *CanLan, *ExcLan, *LibLan, *BitBtn20, *BitBtn18;

    void abre();
    void IncLanClick();
    // The entry of an employee and a pay item, after the two look-ups.
    void novoLancamento(int matFun, const QString &codigo);
    void DBEdit29Exit();
    void SalLanClick();
    void CanLanClick();
    void ExcLanClick();
    void LibLanClick();
    void BitBtn20Click();  // "Imprimir"
    void BitBtn18Click();
    void LancStateChange();

private:
    void calculaFuncionario(int matFun);
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
    TFuncCalc_DM &m_calc;
};

// The calculation screen's "Gerar Fixos" tab: one fixed item written for every ticked
// employee of the month, then "Calcular Todos".
class AbaGerarFixos : public QWidget {
    Q_OBJECT

public:
    AbaGerarFixos(TFR_CalcZuzaz &tela, TDMDados &dados);

    QLineEdit *EdCodigo;       // "Gerar Com o Código"
    QComboBox *CBTipo;         // "Valor" V, "Percentual" P
    QComboBox *CBIncidir;      // "Sal Base" S, "Minimo" M
    QLineEdit *EdOcorre;       // "Pagar Por"
    QLineEdit *EdValor;        // "Valor"
    QComboBox *CBNaAdm, *CBDecimo, *CBFerias, *CBNaRes;
    QListWidget *DBGrid20;     // the month's employees, ticked to generate
    QPushButton *BtGerFix, *BTGravaFix, *BtCanFix;

    void BtGerFixClick();
    void BTGravaFixClick();
    void BtCanFixClick();

private:
    void mostraEdicao(bool editando);
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
};

void instalaLotesCalc(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc);

} // namespace zuzaz
