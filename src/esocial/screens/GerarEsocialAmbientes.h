#pragma once

#include <QWidget>

class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Ambientes" of the eSocial screen: the company's work environments
// (TDM_ESocial.Ambiente_CDS) with their risk factors (AmbFat_CDS, eSocial table 23) and
// the environment event S-1060 of the current environment.
class PaginaAmbientes : public QWidget {
    Q_OBJECT

public:
    explicit PaginaAmbientes(TFR_GerarEsocial &tela);

    DBGrid *GridAmbientes;            // "Código", "Descrição", "Situação"
    DBEdit *EdIniValid, *EdFimValid;  // "15-Dt. Inicial", "16-Dt. Final"
    DBMemo *MemoDescricao;            // "18-Descrição"
    DBRadioGroup *RGLocal;            // "19-Local"
    DBRadioGroup *RGTipoInsc;         // "20-Tipo Inscrição"
    DBEdit *EdNrInsc;                 // "21-Numero Inscrição"
    DBRadioGroup *SitAmbiente;        // "Situação eSocial"
    QPushButton *IncAmb, *AltAmb, *GerarAmb;  // "Incluir", "Alterar", "Gerar" (browsing)
    QPushButton *SalAmb, *CanAmb;             // "Salvar", "Cancelar" (editing)
    DBGrid *GridFatores;              // "Fatores de Risco Associados ao Ambiente"
    QPushButton *IncFator, *ExcFator; // "Incluir", "Excluir"

    void abre();
    void fecha();
    void AmbienteRowChanged();
    void IncAmbClick();
    void AltAmbClick();
    void SalAmbClick();
    void CanAmbClick();
    void GerarAmbClick();
    void IncFatorClick();
    void ExcFatorClick();

private:
    void estado();
    ClientDataSet &ambientes();
    TFR_GerarEsocial &m_tela;
};

} // namespace zuzaz
