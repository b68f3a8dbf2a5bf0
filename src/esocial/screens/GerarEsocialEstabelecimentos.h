#pragma once

#include "GerarEsocialCampos.h"

#include <QWidget>

class QPushButton;

namespace zuzaz {

class CadastroPadrao;
class DBGrid;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Estabelecimentos,Obras Ou Orgãos Púb" of the eSocial screen: the current
// company's establishments (TDMDados.CDS_CadCEI, shown for the company alone while the
// screen is open) with their eSocial columns, and the S-1005 send of those marked
// "A Enviar".
class PaginaEstabelecimentos : public QWidget {
    Q_OBJECT

public:
    explicit PaginaEstabelecimentos(TFR_GerarEsocial &tela);
    ~PaginaEstabelecimentos() override;

    DBGrid *GridEstab;                      // "Insc", "Nome"
    DBRadioGroup *SitEstab;                 // "Situação eSocial"
    QPushButton *IncEstab, *ExcEstab, *AltEstab, *SalEstab, *CanEstab, *LimEstab, *GerarS1005;

    // The establishments of the current company: the shared dataset's query becomes the
    // company's while the screen is open, and goes back when it closes.
    void abre();
    void fecha();
    void LimEstabClick();
    void GerarS1005Click();
    CadastroPadrao &cadastro() { return *m_cadastro; }

private:
    TFR_GerarEsocial &m_tela;
    CadastroPadrao *m_cadastro;
    paginaES::ConsultaDaEmpresa m_consulta;
};

} // namespace zuzaz
