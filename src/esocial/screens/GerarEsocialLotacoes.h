#pragma once

#include <QWidget>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class DBEdit;
class DBGrid;
class TFR_GerarEsocial;

// The page "Lotação Trib" of the eSocial screen: the company's tax allocation units
// (TDM_ESocial.TabLotTrib_CDS) and the S-1020 send of the current unit.
class PaginaLotacoes : public QWidget {
    Q_OBJECT

public:
    explicit PaginaLotacoes(TFR_GerarEsocial &tela);
    ~PaginaLotacoes() override;

    DBGrid *GridLotacao;                   // "Código", "Descrição", "Situação"
    DBEdit *TipoLotacao;                   // "18-Tipo " (filled by the picker)
    QPushButton *NovoLot, *AlteraLot, *ExcluiLot, *SalvaLot, *CancelaLot, *PesqTipoLot, *GerarS1020;

    // Opens the company's units.
    void abre();
    void PesqTipoLotClick();
    void GerarS1020Click();
    CadastroPadrao &cadastro() { return *m_cadastro; }

private:
    TFR_GerarEsocial &m_tela;
    CadastroPadrao *m_cadastro;
};

} // namespace zuzaz
