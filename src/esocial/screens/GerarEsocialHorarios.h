#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zuzaz {

class ClientDataSet;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class TFR_GerarEsocial;

// The page "Horários" of the eSocial screen: the working-hour schedules
// (TDMDados.CDS_Horario) edited in place and the schedule event S-1050 of every schedule
// "A Enviar".
class PaginaHorarios : public QWidget {
    Q_OBJECT

public:
    explicit PaginaHorarios(TFR_GerarEsocial &tela);

    DBGrid *GridHorarios;        // "Código", "Descrição", "Situação"
    DBEdit *EdDescricao;         // "Descrição"
    DBEdit *EdCodES;             // "Código Esocial"
    DBEdit *EdIniValid, *EdFimValid;  // "15-Dt. Inicial", "16-Dt. Final"
    DBEdit *EdEntrada, *EdSaida;      // "18-Entrada", "19-Saída"
    DBEdit *EdJorMin;            // "20-Jor Min"
    DBEdit *EdJorDia;            // "Jor Hs Dia"
    DBRadioGroup *RGFlexivel;    // "21-Flexivel"
    DBRadioGroup *RGIntervalo;   // "23-Intervalo"
    DBEdit *EdDurInterv;         // "24-Duração"
    DBEdit *EdIniInterv, *EdFimInterv;  // "25-Início", "26-Termino"
    DBRadioGroup *SitHorario;    // "Situação eSocial"
    QPushButton *AltHor, *SalHor, *CanHor;  // "Alterar", "Salvar", "Cancelar"
    DBRadioGroup *FiltroHor;     // "Filtro"
    QPushButton *GerarHor;       // "Gerar Arq"
    DBGrid *GridHistHor;         // "Historico de Envios"
    QPlainTextEdit *MemoHor;     // "Mensagem Envio/Retorno"

    void abre();
    void AltHorClick();
    void SalHorClick();
    void CanHorClick();
    // Leaving "19-Saída": the day's minutes from its hours ("Jor Hs Dia" × 60).
    void EdSaidaExit();
    void FiltroHorClick();
    void GerarHorClick();
    void historico();

private:
    void editando(bool sim);
    ClientDataSet &horarios();
    TFR_GerarEsocial &m_tela;
};

} // namespace zuzaz
