#pragma once

#include <QWidget>

class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBGrid;
class TDMDados;
class TFR_CalcZuzaz;

// The calculation screen's totals of the month by pay-item code: the codes grid with
// their totals for the company, and beside it the employees with the current code.
class AbaTotaisCodigo : public QWidget {
    Q_OBJECT

public:
    AbaTotaisCodigo(TFR_CalcZuzaz &tela, TDMDados &dados);

    ClientDataSet *CDS_resRde;   // CODRDE, DESCRICAO, IMPRIM, VL
    ClientDataSet *CDS_rdeFunc;  // MATFUN, NOME, VALOR
    DBGrid *DBGrid4;             // the codes
    DBGrid *GridFunc;            // the employees of the current code
    QPushButton *BitBtn10;       // "Imprimir Código Atual"

    // Reopens the totals for the header's month (the session month without a header).
    void AbreResumo();
    // Reloads the employees of the current code.
    void AtzResumo();

private:
    QString mesAno() const;
    TFR_CalcZuzaz &m_tela;
    TDMDados &m_dados;
};

void instalaTotaisCodigo(TFR_CalcZuzaz &tela, TDMDados &dados);

} // namespace zuzaz
