#pragma once

#include <QWidget>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Cargos / Funções / Carreiras Pública " of the eSocial screen: the company's
// active jobs of its salary table (TDMDados.CDS_Cargos) edited in place, and their
// events: S-1030 (job) and S-1035 (public career) of the current job, S-1040 (function)
// of every job "A Enviar/Devolvido".
class PaginaCargos : public QWidget {
    Q_OBJECT

public:
    explicit PaginaCargos(TFR_GerarEsocial &tela);

    DBGrid *GridCargos;               // "Código", "Descrição", "Situação"
    DBEdit *EdNomeCargo;              // "18-Nome do Cargo"
    DBEdit *EdCBO;                    // "19-CBO"
    QPushButton *BTCBO;               // "..." (shown while editing)
    DBLookupComboBox *DescCBO;        // "Descrição CBO"
    DBEdit *EdCodES;                  // "Código eSocial" (read-only)
    DBEdit *EdIniValid;               // "Identicação eSocial": start of validity, AAAA-MM
    DBEdit *EdFimValid;               // "Inicio Validade": end of validity, AAAA-MM
    QGroupBox *GrupoPublico;          // "20-Detalhamento de informações exclusivas Cargos e Emprego Públicos"
    DBRadioGroup *RGAcumulo, *RGContagem, *RGDedicacao, *RGSitCarreira;
    DBEdit *EdLei;                    // "25-Numero"
    DBDateEdit *EdDataLei;            // "26-Data"
    DBEdit *EdDescCarreira;           // "1035-18-Descrição da Carreira Pública"
    DBRadioGroup *SitCargo;           // "Situação eSocial"
    QPushButton *AltCargo, *SalCargo, *CanCargo;  // "Alterar", "Salvar", "Cancelar"
    DBRadioGroup *FiltroCargo;        // "Filtro"
    QPushButton *BTS1030, *BTS1035, *BTS1040;     // "S-1030", "S-1035", "S-1040"
    DBGrid *GridHistCargos;           // "Historico de Envios"
    QPlainTextEdit *MemoCargos;       // "Mensagem Envio/Retorno"

    // At the screen's opening: the public-job group shows for a public body (ORGAO_PUB 0).
    void abre();
    void CargoRowChanged();
    void AltCargoClick();
    void SalCargoClick();
    void CanCargoClick();
    void FiltroCargoClick();
    void BTCBOClick();
    void BTS1030Click();
    void BTS1035Click();
    void BTS1040Click();
    // The send history of the job events, on its last row.
    void historico();

private:
    void editando(bool sim);
    // Not while the job is edited; the list read again first.
    bool podeGerar();
    void enviaCargoAtual(const QString &evento);
    ClientDataSet &cargos();
    TFR_GerarEsocial &m_tela;
};

} // namespace zuzaz
